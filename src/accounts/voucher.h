#pragma once
// The voucher form (`voucher`, "Account Entry Module"): cash, bank, contra and journal vouchers
// and the bikri receipts of loading customers, entered a line at a time. The form gathers a line
// from its fields and hands it to the voucher store (accounts/voucher_store.h), which takes the
// number, writes the row (and the loading book) in one transaction; the form then reloads the
// voucher from the database.
//
// Files: voucher.cpp (layout, opening, type buttons, keys), voucher_accounts.cpp (account lists
// and choices), voucher_lines.cpp (loading, the lines grid, add, update, delete, totals),
// voucher_sub.cpp (sub-party payments), voucher_print.cpp (receipt print and the parcha).
#include <array>
#include <memory>
#include <vector>

#include "accounts/voucher_store.h"
#include "platform/forms/kit.h"
#include "platform/reports/report_control.h"

namespace tavro {

// The date a ZU firm proposes for its next voucher: the date of the voucher saved last since
// the program started (the start-up date until then). Kept here, so the program's day text stays
// the day it is.
extern QString last_voucher_date;

class voucher : public Form {
    Q_OBJECT
public:
    voucher();

    // ---- Type pane
    Frame cash_frame{this, "cash_frame"};
    CommandButton cmd_cr{this, "cmd_cr", "Cash Receipt    (F6)"};
    CommandButton cmd_br{this, "cmd_br", "Bank Receipt     (F7)"};
    CommandButton cmd_cp{this, "cmd_cp", "Cash Payment (F8)"};
    CommandButton cmd_bp{this, "cmd_bp", "Bank Payment (F9)"};
    CommandButton cmd_ct{this, "cmd_ct", "Contra (F10)"};
    CommandButton cmd_jec{this, "cmd_jec", "Journal Entry   C"};
    CommandButton cmd_jed{this, "cmd_jed", "Journal Entry D"};
    CommandButton Command3{this, "Command3", "&BIKRI"};
    CommandButton Command9{this, "Command9", "&Ledger"};
    CommandButton Command2{this, "Command2", "&Exit"};
    CheckBox parcha_check{this, "parcha_check", "Check1"};

    // ---- Voucher head
    Frame voc_show_frame{this, "voc_show_frame"};
    Label voc_cap{this, "voc_cap"};
    Label lbl_voc_no{this, "lbl_voc_no", "Voucher No."};
    TextBox txt_voc_no{this, "txt_voc_no"};
    Label lbl_date{this, "lbl_date", "Date"};
    TextBox txt_date{this, "txt_date"};
    Label lbl_name{this, "lbl_name", "Name"};
    ComboBox cmb_name{this, "cmb_name", vbComboDropdownList};
    Label lbl_cd{this, "lbl_cd"};
    TextBox txt_cd{this, "txt_cd"};
    ComboBox cmb_type{this, "cmb_type", vbComboDropdown};
    CheckBox nift_check{this, "nift_check", "NEFT Date"};
    TextBox txt_nift_date{this, "txt_nift_date"};

    // ---- Line entry
    Frame entry_frame{this, "entry_frame", "Voucher Entry"};
    Label lbl_Code{this, "lbl_Code", "Party"};
    ComboBox cmb_name1{this, "cmb_name1", vbComboDropdownList};
    TextBox txt_code{this, "txt_code"};
    Label lbl_group{this, "lbl_group", "Label3"};
    Label txt_group{this, "txt_group", "Label3"};
    CheckBox lbl_bal_cap{this, "lbl_bal_cap", "Bal"};
    Label lbl_bal_amt{this, "lbl_bal_amt", "Label4"};
    Label lbl_debit{this, "lbl_debit", "Debit Amt"};
    TextBox txt_dbt{this, "txt_dbt"};
    Label lbl_Credit{this, "lbl_Credit", "Credit Amt"};
    TextBox txt_credit_amt{this, "txt_credit_amt"};
    Label lbl_ref{this, "lbl_ref", "Ref No"};
    TextBox txt_ref{this, "txt_ref"};
    Label lbl_narr{this, "lbl_narr", "Narration"};
    TextBox txt_narr{this, "txt_narr"};
    Label mnet{this, "mnet", "NET"};
    Frame disc_frame{this, "disc_frame", "Disc Detail"};
    Label Label1{this, "Label1", "Disc"};
    TextBox txt_disc{this, "txt_disc"};
    Label Label2{this, "Label2", "Firm"};
    ComboBox cmb_firm{this, "cmb_firm", vbComboDropdownList};
    CheckBox Check1{this, "Check1", "Check1"};
    Frame dframe{this, "dframe", "D I S C"};
    std::array<std::unique_ptr<TextBox>, 6> dsc;
    std::array<std::unique_ptr<Label>, 6> firm_name;
    ComboBox rct_type{this, "rct_type", vbComboDropdownList};
    ComboBox acc_type{this, "acc_type", vbComboDropdownList};
    CheckBox sub_click{this, "sub_click", "Check2"};
    CheckBox sub_from_bikri{this, "sub_from_bikri"};
    CheckBox narcopy{this, "narcopy", "Check1"};
    TextBox txt_amnt{this, "txt_amnt"};
    CommandButton cmd_submit{this, "cmd_submit", "Add  "};
    CommandButton cmd_update{this, "cmd_update", "Update"};
    Label lbl_fname1{this, "lbl_fname1", "Label1"};
    FlexGrid grid_show{this, "grid_show"};
    TextBox txt_debit{this, "txt_debit"};
    Label Label3{this, "Label3"};
    CommandButton cmd_print{this, "cmd_print", "Print"};
    CommandButton cmd_exit{this, "cmd_exit", "E&xit"};
    CheckBox print_preview{this, "print_preview"};

    // ---- Sub-party payments
    Frame sub_frame{this, "sub_frame", "Sub Party Payment"};
    ComboBox cmb_sub{this, "cmb_sub", vbComboDropdownList};
    TextBox txt_amt{this, "txt_amt"};
    CommandButton Command5{this, "Command5", "&Add"};
    FlexGrid subg{this, "subg"};
    Label sub_amt{this, "sub_amt"};
    Label old_amt_adjust{this, "old_amt_adjust"};
    CommandButton Command6{this, "Command6", "&Done"};
    CommandButton Command7{this, "Command7", "Merge"};
    CheckBox all_sub{this, "all_sub", "All"};
    Frame mframe{this, "mframe", "Merge Detail"};
    TextBox old_voc{this, "old_voc"};
    OptionButton Option1{this, "Option1", "Cash"};
    OptionButton Option2{this, "Option2", "Bank"};
    CommandButton Command8{this, "Command8", "Show"};

    ReportControl crep{this};

    // ---- Form state
    double party_balance_shown = 0;
    QString party_group;
    double old_voucher_amount = 0;
    bool sub_payment_added = false;
    bool sub_parties_loaded = false;
    bool sub_party_mode = false;
    int new_voucher_no = 0;
    bool reload_lists = false;
    bool petty_voucher = false;
    bool delete_by_key = false;
    bool accounts_missing = false;
    std::vector<QString> sub_party_codes;
    std::vector<QString> account_codes, account_groups, party_codes, party_groups, party_acc_groups,
        party_families;
    std::vector<int> account_firms;
    QString account_code;
    QString loaded_account_name;
    int next_line_row = 1;
    double credit_total = 0, debit_total = 0;
    int loaded_line_id = 0;

    // ---- Procedures
    void start_type(const QString& type);
    void cmd_cr_Click() { start_type(QStringLiteral("CR")); }
    void cmd_br_Click() { start_type(QStringLiteral("BR")); }
    void cmd_cp_Click() { start_type(QStringLiteral("CP")); }
    void cmd_bp_Click() { start_type(QStringLiteral("BP")); }
    void cmd_ct_Click() { start_type(QStringLiteral("CT")); }
    void cmd_jec_Click() { start_type(QStringLiteral("JEC")); }
    void cmd_jed_Click() { start_type(QStringLiteral("JED")); }
    void Command3_Click() { start_type(QStringLiteral("JEB")); }
    void press_type_button(const QString& type);
    void exit_form();

    void build_account_lists();
    void cmb_name_Click();
    void cmb_name1_Click();
    void cmb_name1_KeyDown(int& key_code, int shift);
    void cmb_name1_LostFocus();
    void load_farmer_sub_parties();
    void load_all_sub_parties();

    void set_voucher_grid_heads();
    void load_voucher();
    void select_main_account();
    void set_side_captions();
    void clear_line_fields();
    void next_voucher_number();
    void store_line_count();
    void show_voucher_total();
    void show_line_net();
    void cmd_submit_Click();
    void cmd_update_Click();
    void grid_show_DblClick();
    void delete_voucher_line();
    void delete_line_by_key();
    void txt_voc_no_KeyDown(int& key_code, int shift);
    void txt_date_KeyDown(int& key_code, int shift);
    void txt_date_LostFocus();
    void txt_ref_LostFocus();
    void dsc_LostFocus(int index);

    void show_sub_payments();
    void set_sub_grid_heads();
    void Command5_Click();
    void Command6_Click();
    void Command8_Click();

    void print_voucher_receipt();
    void print_party_parcha();

    bool receipt_side() const { return is_receipt_type(cmb_type.text()); }
    // The line in the entry fields, as the store takes it.
    VoucherLine gather_line() const;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& key_code, int shift) override;

private:
    void lay_out();
    void connect_handlers();
    // Shows the refusal of a line (the submit's messages) and puts the focus where it belongs.
    void show_refusal(const VoucherSave& s);
    // The entry fields' checks that the store cannot make (NEFT date, the financial year).
    bool check_entry_fields();
    void after_save();
    bool in_update_ = false;
};

} // namespace tavro
