#pragma once
// The sale-entry base form: open an arrival, pick buyer, lot, agent and packing, type bags,
// weights and rate, see the line's charges, save, change or delete the line, and the day grid of
// the arrival's lines with its totals. Every line goes through the one SaleLineStore; what a
// screen of this family does differently comes from its SaleEntryProfile.
#include <QSqlRecord>
#include <QString>
#include <optional>
#include <vector>

#include "entry/sale_base/charges.h"
#include "entry/sale_base/entry_mode.h"
#include "entry/sale_base/line_store.h"
#include "entry/sale_base/sale_profile.h"
#include "platform/forms/kit.h"

namespace tavro::sale {

// An arrival holding a lot number that the clerk keyed in lot-number mode.
struct LotCandidate {
    qint64 stk_no = 0;
    QString party;
};

// One lot of the open arrival as the lot list holds it.
struct LotEntry {
    QString lot_no, item, packing, party;
    double bags = 0, balance = 0, weight = 0, pur_rate = 0;
    int rate_type = 0;
};

class SaleEntryForm : public Form {
    Q_OBJECT
public:
    SaleEntryForm(const SaleEntryProfile& profile, const QString& mode_text);

    Label Label5{this, "Label5"};   // the mode's banner
    // Arrival box and header.
    Label lbl_Set_no{this, "lbl_Set_no", "Arrival No"};
    TextBox txt_set_no{this, "txt_set_no"};
    TextBox dt_Edit{this, "dt_Edit"};
    Label dfarmer{this, "dfarmer"};
    Label dtransport{this, "dtransport"};
    CheckBox mtax_check{this, "mtax_check", "Tax"};
    CheckBox comm_check{this, "comm_check", "Comm"};
    CheckBox brd_chk{this, "brd_chk", "Bardana "};
    CheckBox imported{this, "imported", "Imported"};
    CheckBox net_Rate{this, "net_Rate", "Net Rate"};
    // Line fields.
    TextBox txt_date{this, "txt_date"};
    TextBox txt_clnt_code{this, "txt_clnt_code"};
    ComboBox cmb_client_name{this, "cmb_client_name", vbComboDropdownList};
    ComboBox Cash_name{this, "Cash_name", vbComboDropdownList};
    ComboBox cmb_stock{this, "cmb_stock", vbComboDropdownList};
    ComboBox cmb_agent{this, "cmb_agent", vbComboDropdownList};
    ComboBox cmb_pkg{this, "cmb_pkg", vbComboDropdownList};
    TextBox txt_qty{this, "txt_qty"};
    TextBox txt_gwt{this, "txt_gwt"};
    TextBox txt_dwt{this, "txt_dwt"};
    TextBox txt_nwt{this, "txt_nwt"};
    Label lbl_rate{this, "lbl_rate", "Rate"};
    TextBox txt_rate{this, "txt_rate"};
    TextBox txt_Rate2{this, "txt_Rate2"};
    TextBox LBR_CHG{this, "LBR_CHG"};
    TextBox txt_lbr{this, "txt_lbr"};
    TextBox txt_tulai{this, "txt_tulai"};
    TextBox txt_mtax{this, "txt_mtax"};
    TextBox txt_comm{this, "txt_comm"};
    TextBox txt_dal{this, "txt_dal"};
    TextBox txt_user_charge{this, "txt_user_charge"};
    TextBox txt_bardana{this, "txt_bardana"};
    TextBox txt_other{this, "txt_other"};
    TextBox txt_disc{this, "txt_disc"};
    TextBox txt_marka{this, "txt_marka"};
    ComboBox cmb_reason{this, "cmb_reason", vbComboDropdownList};   // trans mode: why the bags leave
    Label lbl_amt{this, "lbl_amt"};
    Label lbl_net_amt{this, "lbl_net_amt"};
    Label diff_label{this, "diff_label"};
    CommandButton cmd_submit{this, "cmd_submit", "&Add Entry"};
    CommandButton cmd_update{this, "cmd_update", "&Update"};
    CommandButton Command1{this, "Command1", "E&xit && Set Expenses"};
    // Day grid and totals.
    FlexGrid grid_show{this, "grid_show"};
    ComboBox cmb_search{this, "cmb_search", vbComboDropdownList};   // order of the day grid
    CheckBox last_five{this, "last_five", "show last 5"};
    Label gqty{this, "gqty"};
    Label ggamt{this, "ggamt"};
    Label stklabel{this, "stklabel"};

    // State of the open arrival and the line.
    qint64 open_arrival = 0;                 // 0: none open
    bool purchased_arrival = false;
    bool editing_line = false;
    qint64 edit_line_id = -1;
    bool tax_warning_off = false;
    bool user_charge_warned = false;
    bool stock_warning_off = false;
    double imported_amount = 0;
    bool transfer_is_return = false;          // trans mode: the line returns to the farmer
    std::vector<QString> customer_codes, cash_party_codes, agent_codes;
    std::vector<LotEntry> lots;
    bool lot_number_mode = false;             // txt_set_no takes a lot number (key L; S returns)
    std::vector<LotCandidate> lot_candidates; // newest arrival first, for the lot pick list
    std::vector<double> bardana_per_bag;
    ChargeRules rules;

    const EntryMode& mode() const { return mode_; }

    // Procedures of the screen.
    bool check_ledger_defined();
    void open_arrival_box();                  // Enter in txt_set_no
    void close_arrival();
    void load_customers();
    virtual void show_arrival_lots();
    void load_agents();
    virtual void load_bardana_rates();
    void compute_entry_line();
    virtual void cmd_submit_Click();
    virtual void cmd_update_Click();
    virtual void load_entry_line(qint64 id);
    void delete_entry_line();
    void clear_bill_line();
    void show_entry_lines();
    void show_bill_totals();
    void txt_clnt_code_Enter();
    void txt_qty_LostFocus();
    void txt_rate_LostFocus();
    virtual void set_entry_mode_fields();
    void find_lot_by_number();
    virtual void show_last_arrival_no();
    void Command1_Click();                    // "E&xit && Set Expenses"
    // The pick list's choice: the arrival number, whole, goes into the arrival box.
    void lot_chosen(qint64 stk_no);

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_KeyDown(int& key_code, int shift) override;

    // Hooks for a screen's panels: an arrival was opened (its header row), or the open one closed.
    virtual void arrival_opened(const QSqlRecord&) {}
    virtual void arrival_closed() {}
    // The expense panel of the open arrival (F7, "E&xit && Set Expenses") and its save; the
    // base has no panel.
    virtual void open_expense_panel() {}
    virtual void save_expense_panel() {}

    // The line as the fields hold it, for the store.
    virtual SaleLine line_from_fields() const;
    // Checks of the typed figures before a save: a message and the focus back, false to refuse.
    virtual bool figures_are_sound();
    // The party groups the buyer list offers (empty: every party).
    virtual QStringList customer_groups() const { return profile_.customer_groups; }
    // A buyer was picked in the list (its code is in txt_clnt_code).
    virtual void customer_picked() {}
    // Writes the line (new when id is empty); returns its id. Throws LineRefused or DbError.
    virtual qint64 save_line(const SaleLine& line, std::optional<qint64> id);
    // Removes stored line id; false when nothing was removed.
    virtual bool remove_line(qint64 id);
    // Sets the Enter flow from the profile's focus chain (a variant calls it again once its own
    // controls exist).
    void apply_focus_chain();

    const SaleEntryProfile& profile_;
    EntryMode mode_;
    bool refused_ = false;

private:
    void lay_out();
    bool number_box_ok(TextBox& box, const QString& what, bool required);
};

} // namespace tavro::sale
