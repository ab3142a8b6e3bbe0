#pragma once
// The sale-entry base form: open an arrival, pick buyer, lot, agent and packing, type bags,
// weights and rate, see the line's charges, save, change or delete the line, and the day grid of
// the arrival's lines with its totals. Every line goes through the one SaleLineStore; what a
// screen of this family does differently comes from its SaleEntryProfile.
#include <QSqlRecord>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "entry/sale_base/charges.h"
#include "entry/sale_base/entry_mode.h"
#include "entry/sale_base/line_store.h"
#include "entry/sale_base/sale_profile.h"
#include "platform/forms/kit.h"
#include "platform/sheets/workbook.h"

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
    Label lbl_date{this, "lbl_date", "Date"};
    TextBox dt_Edit{this, "dt_Edit"};
    Label dfarmer{this, "dfarmer"};
    Label dtransport{this, "dtransport"};
    MonthView mview{this, "mview"};   // picks the arrival's date
    CheckBox mtax_check{this, "mtax_check", "Tax"};
    CheckBox comm_check{this, "comm_check", "Comm"};
    CheckBox brd_chk{this, "brd_chk", "Bardana "};
    CheckBox imported{this, "imported", "Imported"};
    CheckBox net_Rate{this, "net_Rate", "Net Rate"};
    // Switches of the keyboard flow.
    CheckBox STK_ASK{this, "STK_ASK", "Stk Ask"};
    CheckBox check_pkg{this, "check_pkg", "Ask Pkg"};
    CheckBox qty_check{this, "qty_check", "Qty Req"};
    CheckBox chk_marka{this, "chk_marka", "Self Marka"};
    // Trade type of a SPECIAL or LOAD buyer, and the loading customer.
    CheckBox trd_check{this, "trd_check", "Trade Type"};
    Frame trd_frame{this, "trd_frame", "Trade Type"};
    ListBox trad_type{this, "trad_type"};
    TextBox txt_trd_type{this, "txt_trd_type"};
    ComboBox cmb_load_cust{this, "cmb_load_cust", vbComboDropdownList};
    // Crate modes: whose list the buyer box shows.
    Frame actype{this, "actype", "Party List"};
    OptionButton Option1{this, "Option1", "Customer"};
    OptionButton Option2{this, "Option2", "Farmer"};
    OptionButton Option3{this, "Option3", "All"};
    // Line fields and their captions.
    Label lbl_Code{this, "lbl_Code", "Code"};
    Label lbl_prty{this, "lbl_prty", "Customer"};
    Label lbl_stock{this, "lbl_stock", "Available Lot/Stock"};
    Label lbl_agent{this, "lbl_agent", "Agent"};
    Label lbl_qty{this, "lbl_qty", "Qty "};
    Label Label2{this, "Label2", "Packing"};
    Label lbl_gwt{this, "lbl_gwt", "Gross. WT"};
    Label lbl_dwt{this, "lbl_dwt", "Katt  Wt"};
    Label lbl_nwt{this, "lbl_nwt", "Net    Wt."};
    Label lbl_rate2{this, "lbl_rate2", "Rate2"};
    Label lbl_lbr_chg{this, "lbl_lbr_chg", "Labour/Bag"};
    Label lbl_lbr{this, "lbl_lbr", "Labour"};
    Label lbl_tulai{this, "lbl_tulai", "Tulai"};
    Label lbl_tavrotax{this, "lbl_tavrotax", "M. Tax"};
    Label lbl_commision{this, "lbl_commision", "Comm."};
    Label lbl_dalali{this, "lbl_dalali", "Dalali"};
    Label lbl_uc{this, "lbl_uc", "User Charge"};
    Label lbl_bardana{this, "lbl_bardana", "Bardana"};
    Label lbl_other{this, "lbl_other", "Other"};
    Label lbl_disc{this, "lbl_disc", "Discount"};
    Label lbl_cash{this, "lbl_cash", "Cash Party Name"};
    Label lbl_marka{this, "lbl_marka", "Marka"};
    Label lbl_reason{this, "lbl_reason", "Reason"};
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
    ComboBox cmb_reason{this, "cmb_reason", vbComboDropdownList};   // trans and load: why the bags leave
    Frame crate_reason{this, "crate_reason", "Rct No/Reason"};
    TextBox txt_crt_reason{this, "txt_crt_reason"};
    Label avgwt{this, "avgwt"};       // average weight per bag, shown only
    Label lbl_bal{this, "lbl_bal"};   // the picked buyer's balance
    Label lbl_group{this, "lbl_group"};   // crate modes, every account listed: the picked party's group
    Label Label3{this, "Label3", "Gross Amt"};
    Label lbl_amt{this, "lbl_amt"};
    Label Label6{this, "Label6", "Net Amt"};
    Label lbl_net_amt{this, "lbl_net_amt"};
    Label diff_label{this, "diff_label"};
    CommandButton cmd_submit{this, "cmd_submit", "&Add Entry"};
    CommandButton cmd_update{this, "cmd_update", "&Update"};
    CommandButton Command1{this, "Command1", "E&xit && Set Expenses"};
    // Day grid, its switches and totals.
    FlexGrid grid_show{this, "grid_show"};
    ComboBox cmb_search{this, "cmb_search", vbComboDropdownList};   // order of the day grid
    CheckBox donotrefresh{this, "donotrefresh", "Dont Refresh"};
    CheckBox last_five{this, "showlast5", "show last 5"};
    Frame look_frame{this, "look_frame", "Look"};
    OptionButton Option4{this, "Option4", "Look1"};
    OptionButton Option5{this, "Option5", "Look2"};
    CommandButton Command15{this, "Command15", "Export to   Excel"};
    // The settlement controls (print button "Command2", gross label "Ggross", balance-stock frame
    // "bal_frame", crate statement date "txt_pdate") belong to the screen's settlement panel; the
    // base reaches them by name where the screen has them.
    Frame Frame3{this, "Frame3", "Total"};
    Label gqty{this, "gqty"};
    Label ggwt{this, "ggwt"};
    Label gnetwt{this, "gnetwt"};
    Label ggamt{this, "ggamt"};
    Label gnetamt{this, "gnetamt"};
    Label GLBR{this, "GLBR"};
    Label gmtax{this, "gmtax"};
    Label gcomm{this, "gcomm"};
    Label gbrd{this, "gbrd"};
    Label bal_label{this, "bal_label"};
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
    bool rate_only_entry = false;             // Ctrl+N: the weights are skipped
    bool new_party_requested = false;         // F2 opened the quick party window from a party box
    std::vector<QString> customer_codes, customer_acc_groups, cash_party_codes, agent_codes, loading_customer_codes;
    std::vector<LotEntry> lots;
    bool lot_number_mode = false;             // txt_set_no takes a lot number (key L; S returns)
    std::vector<LotCandidate> lot_candidates; // newest arrival first, for the lot pick list
    std::vector<double> bardana_per_bag;
    std::vector<QString> packing_keys;        // packing id, or the arrival's rate row name
    bool bardana_this_truck = false;          // the packings and their bardana come from the arrival
    ChargeRules rules;
    // The open arrival's figures for the totals.
    double arrival_bags = 0, arrival_returned = 0, arrival_to_cold = 0, arrival_loaded = 0, arrival_lot_bags = 0;
    double sale_limit = 0;                    // bikri: the arrival's sale gross amount; 0 no limit
    double shown_bags = 0;
    QString last_line_date;
    bool rate2_differs = false;
    int grid_order = 0;                       // list index of cmb_search when Enter was pressed there
    std::unique_ptr<Workbook> exported;       // the last Excel export of the day grid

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
    void set_entry_mode_captions();
    void set_bill_grid_header();
    void apply_look(const GridLook& look);
    void donotrefresh_Click();
    void Command15_Click();                   // the day grid to a workbook
    void Command1_Click();                    // "E&xit && Set Expenses"
    void trad_type_Click();
    void chk_marka_Click();
    // Opens a screen of a later part by its name, its box `box` given `text` first; a message
    // when this version has no such screen.
    void open_with(const QString& form_name, const QString& box, const QString& text);
    // Moves the focus as the keyboard flow says for `key` in `field`; false when no step was taken.
    bool follow_focus_rule(const QString& field, int key);
    void find_lot_by_number();
    virtual void show_last_arrival_no();
    // The pick list's choice: the arrival number, whole, goes into the arrival box.
    void lot_chosen(qint64 stk_no);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void Form_KeyDown(int& key_code, int shift) override;

    // Hooks for a screen's panels: an arrival was opened (its header row), or the open one closed.
    virtual void arrival_opened(const QSqlRecord&) {}
    virtual void arrival_closed() {}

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
    // Whether a condition of the keyboard flow holds now.
    virtual bool flow_condition(FlowWhen when) const;
    // The expense panel of the open arrival (F7, "E&xit && Set Expenses") and its save; the
    // base has no panel.
    virtual void open_expense_panel() {}
    virtual void save_expense_panel() {}
    // The arrival's sale gross amount, the bikri lines' limit (0: none).
    virtual double arrival_sale_limit();
    // Leaving the buyer list: its code, the buyer's balance, the cash party box for a cash sale.
    void cmb_client_name_LostFocus();

    const SaleEntryProfile& profile_;
    EntryMode mode_;
    bool refused_ = false;

private:
    void lay_out();
    // Shows one control where another stood, and that one where the first stood (their cells of
    // the form's layout or places in a row); asking again once they are exchanged changes nothing.
    static void take_place_of(Control& moving, Control& place);
    void set_mode_screen();
    void field_key_down(Control& field, int& key, int shift);
    void run_form_action(FormAction action);
    void take_lot_packing();
    void show_average_weight();
    QString grid_cell(const QSqlRecord& rec, int col) const;
    bool number_box_ok(TextBox& box, const QString& what, bool required);
};

} // namespace tavro::sale
