#pragma once
// The arrival screen base: header (farmer, sender, cold store, transporter, station, truck,
// dates, options), lot line and lot grid, expense panel, purchase side, expense-ratio editor,
// the panel sale line, prints and the farmer SMS. A variant gives its profile (tables, expense
// columns, templates) and overrides the hooks below; the rows go through ArrivalStore.
#include <QStringList>
#include <memory>
#include <vector>

#include "entry/arrival_base/arrival_store.h"
#include "platform/forms/kit.h"
#include "platform/reports/report_control.h"
#include "sms/sms_modem.h"

namespace tavro {

class ArrivalForm : public Form {
    Q_OBJECT
public:
    explicit ArrivalForm(const arrival::ArrivalProfile& profile);
    ~ArrivalForm() override;

    // ---- header ------------------------------------------------------------------------------
    Frame stock1_frame{this, "stock1_frame"};
    TextBox txt_s_no{this, "txt_s_no"};
    MaskEdBox txt_date{this, "txt_date", "99/99/9999"};
    TextBox txt_gpn{this, "txt_gpn"};
    TextBox txt_station{this, "txt_station"};
    ComboBox cmb_prty1{this, "cmb_prty1", vbComboDropdownList};
    ComboBox cmb_prty2{this, "cmb_prty2", vbComboDropdownList};
    ComboBox cmb_prty3{this, "cmb_prty3", vbComboDropdownList};
    ComboBox cmb_prty4{this, "cmb_prty4", vbComboDropdownList};
    Label lbl_prty1{this, "lbl_prty1", "Main Party/Farmer"};
    Label lbl_prty2{this, "lbl_prty2", "Sender"};
    Label lbl_prty3{this, "lbl_prty3", "Cold Storage"};
    Label lbl_prty4{this, "lbl_prty4", "Transport Name"};
    TextBox txt_tno{this, "txt_tno"};
    CheckBox chk_pur{this, "chk_pur", "Purchase"};
    Frame pur_frame{this, "pur_frame"};
    OptionButton opt_in{this, "opt_in", "Local"};
    OptionButton opt_out{this, "opt_out", "Outside"};
    Frame MULTI_frame{this, "MULTI_frame", "Arrival type"};
    CheckBox multi_party{this, "multi_party", "Multi Party"};
    CheckBox bill_all_party{this, "bill_all_party", "billing all Sub-Party"};
    CheckBox Exp_all_party{this, "Exp_all_party", "Expense All Party Seperate"};
    Frame TAX_FRAME{this, "TAX_FRAME", "Apply"};
    CheckBox commision{this, "commision", "Commision"};
    CheckBox tavro_tax{this, "tavro_tax", "Tavro Chg"};
    CommandButton Command7{this, "Command7", "Refresh"};
    CommandButton exp_but{this, "exp_but", "Exp Sharing"};
    CheckBox exp_refresh{this, "exp_refresh", "Check2"};
    CheckBox op_remark{this, "op_remark", "Remark"};
    Frame rframe{this, "rframe"};
    TextBox txt_remark{this, "txt_remark"};
    CommandButton Command10{this, "Command10", "Okay"};
    Frame Stframe{this, "Stframe", "Station"};
    ListBox List1{this, "List1"};
    CommandButton Command9{this, "Command9", "Ok"};

    // ---- lot line and grid --------------------------------------------------------------------
    Frame stock2_frame{this, "stock2_frame"};
    ComboBox cmb_prty{this, "cmb_prty", vbComboDropdownList};
    Label lbl_prty{this, "lbl_prty", "Sub Party"};
    ComboBox cmb_sym{this, "cmb_sym", vbComboDropdownList};
    TextBox txt_lno{this, "txt_lno"};
    Label lbl_lno{this, "lbl_lno", "Lot No/Marka"};
    TextBox txt_qty{this, "txt_qty"};
    TextBox txt_wt{this, "txt_wt"};
    ComboBox cmb_pkg{this, "cmb_pkg", vbComboDropdownList};
    ComboBox cmb_qlty{this, "cmb_qlty", vbComboDropdownList};
    Label lbl_qlty{this, "lbl_qlty", "Quality"};
    ComboBox crate_type{this, "crate_type", vbComboDropdownList};
    Label lbl_crate{this, "lbl_crate", "Crate type"};
    TextBox pur_rate{this, "pur_rate"};
    Label lbl_rate{this, "lbl_rate", "Pur. Rate"};
    TextBox pur_amt{this, "pur_amt"};
    Label lbl_pamt{this, "lbl_pamt", "Amount"};
    FlexGrid grid_show{this, "grid_show"};
    Label gqty{this, "gqty"};
    Label gwt{this, "gwt"};
    Label gsale{this, "gsale"};
    Label exp{this, "exp"};
    Label nsale{this, "nsale"};
    CommandButton Command1{this, "Command1", "&Add Item"};
    CommandButton cmd_update{this, "cmd_update", "Update Entry"};
    CommandButton cmd_delete{this, "cmd_delete", "Delete Item"};
    CommandButton mnusell{this, "mnusell", "&Sell Item"};
    CommandButton Command8{this, "Command8", "Add && S&ell"};
    CommandButton Command2{this, "Command2", "&Save"};
    CommandButton Command5{this, "Command5", " E&xit "};
    CommandButton Command6{this, "Command6", "Print Bill"};
    CommandButton mnuprint{this, "mnuprint", "Print Statement"};
    CommandButton milo{this, "milo", "Command10"};

    // ---- expense panel ------------------------------------------------------------------------
    Frame exp_frame{this, "exp_frame"};
    CheckBox chk_exp{this, "chk_exp", "E x p e n s e"};
    TextBox mjr_Exp{this, "mjr_Exp"};
    TextBox post_exp{this, "post_exp"};
    TextBox sutli_exp{this, "sutli_exp"};
    TextBox bank_Exp{this, "bank_Exp"};
    TextBox tran_exp{this, "tran_exp"};
    TextBox misc_exp{this, "misc_exp"};
    TextBox adv_Exp{this, "adv_Exp"};
    TextBox cold_bhada{this, "cold_bhada"};
    TextBox cold_majuri{this, "cold_majuri"};
    TextBox cold_load{this, "cold_load"};
    TextBox cold_unload{this, "cold_unload"};
    TextBox interest{this, "interest"};
    TextBox bardana{this, "bardana"};
    TextBox agent_chg{this, "agent_chg"};
    Label lbl_exp6{this, "lbl_exp6", "Misc Exp"};
    TextBox txt_exp1_tot{this, "txt_exp1_tot"};

    // ---- purchase side ------------------------------------------------------------------------
    Frame pur_exp{this, "pur_exp"};
    TextBox pur_gross{this, "pur_gross"};
    TextBox txt_per1{this, "txt_per1"};
    TextBox pur_truck{this, "pur_truck"};
    TextBox txt_per2{this, "txt_per2"};
    TextBox pur_majuri{this, "pur_majuri"};
    TextBox pur_other{this, "pur_other"};
    TextBox pur_net{this, "pur_net"};
    CheckBox gcheck{this, "gcheck", "Automatic"};
    CheckBox rounded{this, "rounded", "Rounded"};
    Label Label21{this, "Label21", "Truck Exp"};
    Label Label22{this, "Label22", "Majuri"};
    Label Label23{this, "Label23", "Other Exp"};

    // ---- expense-ratio editor -----------------------------------------------------------------
    Frame chg_frame{this, "chg_frame", "Expense "};
    FlexGrid grid_chg{this, "grid_chg"};
    TextBox txt_entry{this, "txt_entry"};
    TextBox post_fix{this, "post_fix"};
    TextBox sutli_fix{this, "sutli_fix"};
    CheckBox brd_chk{this, "brd_chk", "Bardana "};
    CommandButton Command3{this, "Command3", "Okay"};

    // ---- sale panel ---------------------------------------------------------------------------
    Frame party_frame{this, "party_frame"};
    ComboBox cmb_client_name{this, "cmb_client_name", vbComboDropdownList};
    TextBox txt_code{this, "txt_code"};
    TextBox Cash_name{this, "Cash_name"};
    Label lbl_cash{this, "lbl_cash", "Cash Party Name"};
    ComboBox cmb_agent{this, "cmb_agent", vbComboDropdownList};
    ComboBox cmb_pkg1{this, "cmb_pkg1", vbComboDropdownList};
    TextBox txt_sale_qty{this, "txt_sale_qty"};
    TextBox txt_gwt{this, "txt_gwt"};
    TextBox txt_dwt{this, "txt_dwt"};
    TextBox txt_nwt{this, "txt_nwt"};
    TextBox txt_rate{this, "txt_rate"};
    TextBox txt_Rate2{this, "txt_Rate2"};
    TextBox txt_disc{this, "txt_disc"};
    TextBox txt_other{this, "txt_other"};
    TextBox txt_bardana{this, "txt_bardana"};
    TextBox txt_lbr{this, "txt_lbr"};
    TextBox txt_tulai{this, "txt_tulai"};
    TextBox txt_mtax{this, "txt_mtax"};
    TextBox txt_comm{this, "txt_comm"};
    TextBox txt_dal{this, "txt_dal"};
    MaskEdBox txt_sale_date{this, "txt_sale_date", "99/99/9999"};
    Label lbl_amt{this, "lbl_amt"};
    Label lbl_net_amt{this, "lbl_net_amt"};
    Label Label9{this, "Label9", "Packing"};
    CommandButton cmd_submit{this, "cmd_submit", "&Save"};
    CommandButton sale_update{this, "sale_update", "&Update"};
    CommandButton sale_delete{this, "sale_delete", "&Delete"};
    CommandButton Command12{this, "Command12", "&Exit"};

    // ---- SMS ----------------------------------------------------------------------------------
    CheckBox sms_check{this, "sms_check"};
    TextBox mbl_text{this, "mbl_text"};
    TextBox txt_sms{this, "txt_sms"};
    CommandButton Command11{this, "Command11", "Send SMS"};
    Frame smsframe{this, "smsframe"};
    sms_modem sms;

    ReportControl crep;

    // ---- form state ---------------------------------------------------------------------------
    double lot_row = 0;                 // the grid row the next store writes
    bool changing_saved_lot = false;    // a saved lot is open for change
    int changed_lot_row = 0;
    QString saved_lot_code;
    QString lot_party_code;
    QString lot_unique_code;
    bool loose_packing = false;
    bool clearing_arrival = false;
    bool new_arrival = true;            // the number shown is the next free one
    bool arrival_stored = false;        // this new arrival has had its first store
    qint64 last_arrival_no = 0;
    bool editing_sale_line = false;
    int item_rate_type = 0;
    bool charge_market_fee = false, charge_commission = false;
    QString sale_item, sale_marka, sale_sub_party;
    QString last_sale_date;
    // The date of the last arrival saved since the program started.
    static QString last_arrival_date;
    double sms_bags = 0, sms_weight = 0;
    // Figures of the totals.
    double arrival_bag_total = 0, grid_bag_sum = 0, grid_weight_sum = 0;
    double arrival_gross_total = 0, arrival_expense_total = 0, arrival_net_total = 0;
    double header_gross = 0, panel_expense_total = 0, panel_net = 0, shown_net = 0;
    QStringList lot_key_list;           // grid row -> lot key (entry 0 unused)
    // Kept from the loaded header.
    arrival::Header kept;
    // Codes parallel to the lists.
    QStringList farmer_codes, sub_party_codes, sender_codes, cold_store_codes, transport_codes, customer_codes;
    std::vector<int> item_rate_types;
    std::vector<double> item_bag_weights;
    // Hand-typed labour or freight: the ratio figures no longer overwrite it.
    bool labour_typed = false, freight_typed = false;

    const arrival::ArrivalProfile& profile() const { return profile_; }
    arrival::ArrivalStore store();
    bool multi_farmer() const;
    TextBox& expense_box(size_t i);

    // ---- procedures ---------------------------------------------------------------------------
    void load_parties();
    void load_regions();
    void load_customers();
    void load_item_lists();
    void set_lot_grid_header();
    void set_ratio_grid_header();
    void txt_s_no_LostFocus();
    bool txt_lno_LostFocus();
    void store_lot_row();
    void load_arrival_lots();
    void clear_lot_entry();
    void show_arrival_totals();
    void show_arrival_net();
    void show_lot_net();
    void compute_lot_expenses();
    void compute_purchase_net();
    void compute_bill_line();
    void show_expense_ratios();
    void find_region();
    bool save_arrival(bool& refused);
    void print_lot_statement();

    // ---- handlers -----------------------------------------------------------------------------
    void Command1_Click();
    void cmd_update_Click();
    void cmd_delete_Click();
    void Command2_Click();
    void Command3_Click();
    void exp_but_Click();
    void Command6_Click();
    void mnuprint_Click();
    void Label9_Click();
    void mnusell_Click();
    void milo_Click();
    void Command8_Click();
    void cmd_submit_Click();
    void sms_check_Click();
    void mbl_text_KeyUp();
    void Command11_Click();
    void grid_show_DblClick();
    void grid_show_KeyDown(int& key_code, int shift);
    void grid_chg_Click();
    void chk_pur_Click();
    void multi_party_Click();
    void cmb_pkg_Click();
    void cmb_client_name_LostFocus();
    void party_list_KeyDown(ComboBox& list, const QString& kind, int& key_code);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& key_code, int shift) override;

    // ---- hooks of the variants ----------------------------------------------------------------
    // Shows, hides and moves fields by the settings.
    virtual void arrange_entry_layout();
    // The account code of the lot's party; empty after a refusal (shown).
    virtual QString lot_party_code_for_store();
    // The panel sale line's charges.
    virtual arrival::BillLine sale_panel_charges(const arrival::BillLineInputs& in);
    // Extra amount the purchase net adds (a firm's own rule), 0 by default.
    virtual double purchase_extra();

private:
    void build_layout();
    void connect_handlers();
    bool check_lot_input();
    arrival::Header header_from_controls();
    arrival::Lot lot_from_row(int r);
    void after_store(const arrival::StoreResult& r);
    void select_by_code(ComboBox& list, const QStringList& codes, const QString& code);
    void fill_party_list(ComboBox& list, QStringList& codes, const QString& where, const QVariantList& binds);
    void reset_for_next_arrival();
    void run_print(const QString& templ);
    double box(const TextBox& b) const;
    arrival::ArrivalProfile profile_;
    std::vector<TextBox*> expense_boxes_;
    bool computing_ = false;   // the program writes a box (not the clerk)
};

} // namespace tavro
