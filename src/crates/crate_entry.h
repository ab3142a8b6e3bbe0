#pragma once
// Crate entries on the sale-entry screen: crate openings, issues and receipts (modes CARETO,
// CARETI, CARETR) keyed as lines under a voucher number into the firm's crate tables.
//
// CrateEntryForm is the sale-entry base (which already gives the crate modes their captions, the
// remark box, the Customer / Farmer / All party lists and the crate packings) with what crates
// need beside it: the remark / manual receipt number raised by one after each save, "Small
// Packing", the crate keyboard flow, the family crate balances shown when a party is picked, a voucher
// number taken for good at the first save (under the series lock, so two clerks never share one),
// and the journal kept whole when one of its lines is deleted. In the sale modes the screen is
// the sale entry unchanged.
//
//   caret_entry     the crate entry screen (crate statement of a date, one-line crate voucher);
//                   in the sale modes it settles arrivals with the sale entry's settlement panel
//   caret_voc_new   the crate entries form (voucher print with the crates in words and each
//                   party's crate balance; a new party starts a new voucher)
#include <QGridLayout>

#include "entry/sale_base/sale_entry_form.h"
#include "entry/settlement_panel.h"
#include "platform/reports/report_control.h"

namespace tavro::crates {

// Crate lines carry no charges: the amount is crates (or net weight) times the rate.
sale::ChargeFigures compute_crate_line(const sale::ChargeInputs& in, const sale::ChargeRules& rules);

class CrateEntryForm : public sale::SaleEntryForm {
    Q_OBJECT
public:
    CheckBox small_packing{this, "small_packing", "Small Packing"};
    ListBox crate_list{this, "crate_list"};
    CommandButton print_voc{this, "print_voc", "&Print"};
    ReportControl crep;

    // The voucher number proposed and not yet taken by a save (0: none).
    qint64 proposed_number = 0;

    virtual void print_voc_Click() = 0;
    void show_family_crate_balances();

protected:
    CrateEntryForm(const sale::SaleEntryProfile& profile, const QString& mode_text);

    void Form_Load() override;
    // Every return to the screen: the title line, the party list afresh, the number box.
    void Form_Activate() override;
    void set_entry_mode_fields() override;
    void show_last_arrival_no() override;
    void load_bardana_rates() override;
    void show_arrival_lots() override;
    void load_entry_line(qint64 id) override;
    void customer_picked() override;
    sale::SaleLine line_from_fields() const override;
    qint64 save_line(const sale::SaleLine& line, std::optional<qint64> id) override;
    bool remove_line(qint64 id) override;

    // Starts a new voucher under the next free number (nothing is reserved until a save).
    void start_new_voucher();
    void print_voucher_feed(const QString& report);
    QGridLayout* extra_row();
};

class caret_entry : public sale::WithSettlement<CrateEntryForm> {
    Q_OBJECT
public:
    caret_entry();

    CommandButton cmd_voc_style{this, "cmd_voc_style", "&Caret Rcpt Voc Style"};

    void print_voc_Click() override;

protected:
    void Form_Activate() override;
};

class caret_voc_new : public CrateEntryForm {
    Q_OBJECT
public:
    caret_voc_new();

    CommandButton Command4{this, "Command4", "E&xit"};
    QString last_party_name;

    void print_voc_Click() override;

protected:
    void Form_Activate() override;
    void Form_KeyDown(int& key_code, int shift) override;

private:
    void txt_set_no_Enter();
};

} // namespace tavro::crates

namespace tavro {
using crates::caret_entry;
using crates::caret_voc_new;
}
