#pragma once
// The crate issue voucher `caret_issue` and the crate journal voucher `caret_Journal`, opened by
// the crate ledger for its party (crate_party_code, crate_party_name). One small base holds what
// both do: the date, the crate types, the quantity, the checks, the voucher button that saves and
// then confirms (save-only mode) or prints the voucher.
#include <QGridLayout>
#include <memory>
#include <vector>

#include "crates/crate_lines.h"
#include "platform/forms/kit.h"
#include "platform/reports/report_control.h"

namespace tavro {

// True while the crate ledger opened the voucher forms to save only (no print).
extern bool crate_save_only;
// The crate packing last picked in the crate outstanding register: preselects the crate type.
extern QString preset_crate_packing;

class CrateVoucherForm : public Form {
    Q_OBJECT
public:
    Label lbl_date{this, "lbl_date", "Date"};
    TextBox rct_Date{this, "rct_Date"};
    Label lbl_no{this, "lbl_no", "Rct No"};
    Label lrct_no{this, "lrct_no", ""};
    Label mlabel{this, "mlabel", ""};
    Label lbl_type{this, "lbl_type", "Caret Type"};
    ComboBox Combo1{this, "Combo1", vbComboDropdown};
    Label lbl_qty{this, "lbl_qty", "Qty"};
    TextBox txt_qty{this, "txt_qty"};
    CommandButton Command2{this, "Command2", "&Print"};
    CommandButton Command1{this, "Command1", "&Save"};
    CommandButton Command3{this, "Command3", "E&xit"};
    ReportControl crep;

    bool voucher_saved = false;

    void Form_Load() override;
    void Form_Activate() override;
    void Command1_Click();
    void Command2_Click();

protected:
    CrateVoucherForm(crates::CrateVoucher::Kind kind, const QString& caption);
    // Writes the line under the voucher's number; the checks have passed.
    virtual void write_line(double qty) = 0;
    // A voucher of this form may be saved (the journal needs its counter-party).
    virtual bool line_complete() { return true; }
    void wrong_entry(Control& field);
    QGridLayout* grid() const { return grid_; }
    crates::CrateVoucher& voucher();

private:
    bool crate_type_valid() const;
    void fill_crate_types();
    void clear_for_next_line();

    crates::CrateVoucher::Kind kind_;
    std::unique_ptr<crates::CrateVoucher> voucher_;
    QGridLayout* grid_ = nullptr;
};

class caret_issue : public CrateVoucherForm {
    Q_OBJECT
public:
    caret_issue();
protected:
    void write_line(double qty) override;
};

class caret_Journal : public CrateVoucherForm {
    Q_OBJECT
public:
    caret_Journal();

    OptionButton Option1{this, "Option1", "Debit/Issue"};
    OptionButton Option2{this, "Option2", "Credit/Receive"};
    Label drcr{this, "drcr", ""};
    ComboBox cmb_name{this, "cmb_name", vbComboDropdown};
    std::vector<QString> party_codes;
    std::vector<QString> party_names;

    void Form_Activate() override;
    void show_journal_side();
    void load_journal_parties();

protected:
    void write_line(double qty) override;
    bool line_complete() override;
};

} // namespace tavro
