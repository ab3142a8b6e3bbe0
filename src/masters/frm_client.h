#pragma once
// The party master `frm_client`: creates a party of `tbl_client` or changes one, one party at a
// time. Leaving the code field loads a stored party or prepares a new one; a new party's code is
// made from its name; the save checks the group and the link, writes the party (and, in a
// two-book firm, a customer into the other book too) and clears the form for the next party.
//
// frm_client.cpp holds the form, its keyboard rules and the save; frm_client_load.cpp the
// loading, numbering, lists and checks, and the firm opening grid.
#include <vector>

#include "platform/forms/kit.h"

namespace tavro {

class Db;

class frm_client : public Form {
    Q_OBJECT
public:
    frm_client();

    // --- the "Client Form" frame ------------------------------------------------------------
    Label lbl_code{this, "lbl_code", "Code"};
    TextBox txt_code{this, "txt_code"};
    Label hint{this, "hint", {}};
    Image hint_image{this, "hint_image"};
    Label lbl_name{this, "lbl_name", "Name"};
    TextBox txt_name{this, "txt_name"};
    Label lbl_acc_group{this, "lbl_acc_group", "A/C Group"};
    ComboBox cmb_acc_group{this, "cmb_acc_group", vbComboDropdown};
    Label lbl_address{this, "lbl_address", "Address"};
    TextBox txt_address{this, "txt_address"};
    TextBox txt_address1{this, "txt_address1"};
    Label lbl_alias{this, "lbl_alias", "Alias"};
    TextBox txt_address2{this, "txt_address2"};
    Label lbl_city{this, "lbl_city", "City"};
    TextBox txt_address3{this, "txt_address3"};
    ListBox List1{this, "List1"};
    Label lbl_state{this, "lbl_state", "State"};
    ComboBox cmb_state{this, "cmb_state", vbComboDropdown};
    Label lbl_phone{this, "lbl_phone", "Phone Number"};
    TextBox txt_phone{this, "txt_phone"};
    Label lbl_short{this, "lbl_short", "Mobile"};
    TextBox txt_short{this, "txt_short"};
    Label lbl_tin{this, "lbl_tin", "T NO"};
    TextBox txt_tin{this, "txt_tin"};
    Label lbl_perc{this, "lbl_perc", "Perc"};
    TextBox txt_perc{this, "txt_perc"};
    Label lbl_ser_tax{this, "lbl_ser_tax", "Opening"};
    TextBox txt_ser_tax{this, "txt_ser_tax"};
    TextBox dt_acc_open_date{this, "dt_acc_open_date"};
    Label lbl_familycode{this, "lbl_familycode", "Family Code"};
    TextBox txt_familycode{this, "txt_familycode"};
    Label lbl_email{this, "lbl_email", "Email"};
    TextBox txt_email{this, "txt_email"};
    Label lbl_mail{this, "lbl_mail", "Comm Agency Link"};
    OptionButton opt_mail_yes{this, "opt_mail_yes", "Yes"};
    OptionButton opt__mail_no{this, "opt__mail_no", "No"};
    ComboBox cmb_name{this, "cmb_name", vbComboDropdown};
    OptionButton opt_sms_yes{this, "opt_sms_yes", "Yes"};
    OptionButton opt_sms_no{this, "opt_sms_no", "No"};
    OptionButton opt_alw_no{this, "opt_alw_no", "No"};
    OptionButton opt_alw_yes{this, "opt_alw_yes", "Yes"};
    OptionButton opt_ctcl_no{this, "opt_ctcl_no", "No"};
    OptionButton opt_ctcl_yes{this, "opt_ctcl_yes", "Yes"};
    Label lbl_nm1{this, "lbl_nm1", "Ledger Hindi Name"};
    TextBox txt_nm1{this, "txt_nm1"};
    TextBox txt_font{this, "txt_font"};
    CheckBox link_check{this, "link_check", "Link"};
    CheckBox only_linked{this, "only_linked", "Show Only Linked"};
    ListBox link_list{this, "link_list"};
    CommandButton Command4{this, "Command4", "Remove Sub Party Link"};
    Label lbl_catg{this, "lbl_catg", "Catagory"};
    ComboBox cmb_catg{this, "cmb_catg", vbComboDropdown};

    // --- on the form: the card fields, the buttons, the opening grid ------------------------
    Label lbl_exchange{this, "lbl_exchange", "Aadhar Card No"};
    TextBox exchange{this, "exchange"};
    CommandButton Command2{this, "Command2", "Upload Photo"};
    Image Image1{this, "Image1"};
    Label lbl_pan{this, "lbl_pan", "Pan Card No"};
    TextBox pan{this, "pan"};
    CommandButton Command3{this, "Command3", "Upload Photo"};
    Image Image2{this, "Image2"};
    CommandButton cmd_submit{this, "cmd_submit", "&Save"};
    CommandButton Command1{this, "Command1", "E&xit"};
    FlexGrid grid_opening{this, "grid_opening"};
    TextBox txt_entry{this, "txt_entry"};
    CommonDialog CommonDialog1{this, "CommonDialog1"};

    // --- hidden fields that carry stored values from the loader to the save ----------------
    Label lbl_cont{this, "lbl_cont", "Contract Type"};
    ComboBox cmb_cont{this, "cmb_cont", vbComboDropdown};
    ComboBox cmb_list{this, "cmb_list", vbComboDropdown};
    ComboBox cmb_branch_code{this, "cmb_branch_code", vbComboDropdown};
    ComboBox cmb_client_group{this, "cmb_client_group", vbComboDropdown};
    ComboBox cmb_cst_no{this, "cmb_cst_no", vbComboDropdown};
    CheckBox intro{this, "intro", {}};
    TextBox txt_cd1{this, "txt_cd1"};
    TextBox txt_cd2{this, "txt_cd2"};
    TextBox txt_cd3{this, "txt_cd3"};
    TextBox txt_nm2{this, "txt_nm2"};
    TextBox txt_nm3{this, "txt_nm3"};
    TextBox txt_per1{this, "txt_per1"};
    TextBox txt_per2{this, "txt_per2"};
    TextBox txt_per3{this, "txt_per3"};
    TextBox txt_per{this, "txt_per"};
    TextBox txt_max{this, "txt_max"};
    TextBox txt_min{this, "txt_min"};
    TextBox txt_fix{this, "txt_fix"};
    TextBox txt_del{this, "txt_del"};
    TextBox txt_job{this, "txt_job"};
    TextBox txt_eff_dt{this, "txt_eff_dt"};
    ListBox lst_no_acc_cd{this, "lst_no_acc_cd"};

    // --- frames: declared after the fields they hold, so that the field with the focus is found
    // before its frame when the form looks up its active control.
    Frame Frame1{this, "Frame1", "Client Form"};
    Frame mail_frame{this, "mail_frame", {}};
    Frame sms_frame{this, "sms_frame", "Sms"};
    Frame alw_frame{this, "alw_frame", "Block"};
    Frame ctcl_frame{this, "ctcl_frame", "Mark"};
    Frame opening_frame{this, "opening_frame", {}};
    Frame hidden_lists{this, "hidden_lists", {}};
    Frame intro_frame{this, "intro_frame", "Introduction Information"};
    Frame stamp_frame{this, "stamp_frame", "Stamp Duty "};
    Frame frame_codes{this, "frame_codes", "New Account  Codes"};

    // --- form variables ---------------------------------------------------------------------
    int party_state = 0;          // 1 new party, 2 stored party loaded, 0 neither yet
    QString loaded_code;          // the loaded party's code, trimmed and upper-cased
    double loaded_id = 0;         // id of the loaded party; 0 when none
    QString linked_code;          // branch_code of the loaded party
    std::vector<QString> group_codes;    // acgroup.ordno of each row of cmb_acc_group
    std::vector<QString> agency_codes;   // code of each row of cmb_name (row 0: the placeholder)
    std::vector<QString> link_codes;     // code of each row of link_list
    QString photo_path;
    bool photo_is_aadhar = false;
    bool closing = false;

    // --- handlers and procedures (frm_client.cpp) -------------------------------------------
    void cmd_submit_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void List1_KeyDown(int& key_code, int shift);
    void reset_field_colours();
    void clear_party_form();
    void save_to_other_book();
    void copy_party_photo();
    void mail_option_rule();

    // --- loading, numbering and checks (frm_client_load.cpp) --------------------------------
    void txt_code_LostFocus();
    void txt_code_KeyUp();
    void txt_name_LostFocus();
    void txt_short_LostFocus();
    void cmb_acc_group_LostFocus();
    void link_check_Click();
    void generate_party_code();
    void fill_master_lists();
    void fill_city_list();
    void fill_opening_grid();
    // The fields that clear_party_form leaves alone, set back for the next party.
    void reset_party_extras();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyPress(int& key_ascii) override;

private:
    void connect_focus_family();
    void fill_agency_list();
    // The code of the selected group row; empty when none is selected.
    QString selected_group_code() const;
    // Writes the party into one book: the form's columns, less those the other book does not take.
    bool write_party_into(Db& db, bool other_book);
    void reset_after_save();
    void show_party_pictures(bool shown);
    bool form_is_empty() const;
};

} // namespace tavro
