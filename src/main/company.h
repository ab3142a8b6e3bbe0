#pragma once
// The firm master: adds and changes the `company` rows (one per firm of the installation) and
// lists the active firms.
#include "platform/forms/kit.h"

namespace tavro {

// The firm types of the "Type" list; the position is stored in company.cont_type (6 = order book).
inline const QStringList kFirmTypes{
    QStringLiteral("Commision Agent"),
    QStringLiteral("Traders"),
    QStringLiteral("Commision agent + Trader"),
    QStringLiteral("Recovery Agency"),
    QStringLiteral("Recovery Agency + traders"),
    QStringLiteral("Recovery Agency + traders + Commision Agent"),
    QStringLiteral("Order Booker"),
};

class company : public Form {
    Q_OBJECT
public:
    company();

    Frame Frame1{this, "Frame1", "Client Form"};
    Label lbl_code{this, "lbl_code", "Code"};
    TextBox txt_code{this, "txt_code"};
    Label lbl_name{this, "lbl_name", "Name"};
    TextBox txt_name{this, "txt_name"};
    Label lbl_type{this, "lbl_type", "Type"};
    ComboBox cmb_type{this, "cmb_type", vbComboDropdownList};
    Label lbl_address{this, "lbl_address", "Address"};
    TextBox txt_address{this, "txt_address"};
    TextBox txt_address1{this, "txt_address1"};
    TextBox txt_address2{this, "txt_address2"};
    Label lbl_city{this, "lbl_city", "City"};
    TextBox txt_address3{this, "txt_address3"};
    Label lbl_state{this, "lbl_state", "State"};
    ComboBox cmb_state{this, "cmb_state", vbComboDropdown};
    Label lbl_phone{this, "lbl_phone", "Phone Number"};
    TextBox txt_phone{this, "txt_phone"};
    Label lbl_email{this, "lbl_email", "Email"};
    TextBox txt_email{this, "txt_email"};
    Label lbl_tin{this, "lbl_tin", "GST No"};
    TextBox txt_tin{this, "txt_tin"};
    Label lbl_pan{this, "lbl_pan", "PAN"};
    TextBox txt_pan{this, "txt_pan"};
    Label lbl_bank1{this, "lbl_bank1", "Bank Name 1"};
    TextBox bank1{this, "bank1"};
    Label lbl_ifsc1{this, "lbl_ifsc1", "IFSC"};
    TextBox ifsc1{this, "ifsc1"};
    Label lbl_acno1{this, "lbl_acno1", "A/c No"};
    TextBox acno1{this, "acno1"};
    Label lbl_bank2{this, "lbl_bank2", "Bank Name 2"};
    TextBox bank2{this, "bank2"};
    Label lbl_ifsc2{this, "lbl_ifsc2", "IFSC"};
    TextBox ifsc2{this, "ifsc2"};
    Label lbl_acno2{this, "lbl_acno2", "A/c No"};
    TextBox acno2{this, "acno2"};
    FlexGrid g{this, "g"};
    CommandButton cmd_submit{this, "cmd_submit", "&Save"};
    CommandButton Command1{this, "Command1", "E&xit"};

    // The form's state: the firm shown is a row of the table; F3 pressed in the code box.
    bool firm_exists = false;
    bool search_pending = false;

    void cmd_submit_Click();

protected:
    void Form_Load() override;

private:
    void g_DblClick();
    void txt_code_LostFocus();
    void txt_code_GotFocus();
    void txt_name_GotFocus();
    void txt_name_LostFocus();
    void txt_email_LostFocus();
    void lookup_code();
    void fill_firm_list();
    void reset_field_colours();
    void highlight(TextBox& box);
    void clear_firm_fields();
    void fill_state_list();
    void fill_type_list();
    // Enter moves to `next` when `ok` holds; otherwise the focus stays.
    void enter_to(Control& from, Control& next, std::function<bool()> ok);
};

} // namespace tavro
