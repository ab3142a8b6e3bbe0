#pragma once
// Users and rights `frm_user_ryts`: the login users of the year's database (`user`) and one row
// of twelve rights flags per user (`user_rights`, recorded only). Passwords are stored as salted
// hashes (core/passwords.h) and never shown; a name that another user has, without regard to
// case or surrounding blanks, and an empty name or password are refused.
#include "platform/forms/kit.h"

namespace tavro {

class frm_user_ryts : public Form {
    Q_OBJECT
public:
    frm_user_ryts();

    Label lbl_name{this, "lbl_name", "User Name"};
    TextBox txt_name{this, "txt_name"};
    Label lbl_pwd{this, "lbl_pwd", "Password"};
    TextBox txt_pwd{this, "txt_pwd"};
    Label lbl_cpwd{this, "lbl_cpwd", "Confirm Password"};
    TextBox txt_cpwd{this, "txt_cpwd"};
    Frame Shape2{this, "Shape2"};   // drawn round the entry boxes
    Frame Shape1{this, "Shape1"};   // drawn round the buttons

    CommandButton cmd_add{this, "cmd_add", "Add New"};
    CommandButton cmd_save{this, "cmd_save", "Save"};
    CommandButton cmd_update{this, "cmd_update", "Update"};
    CommandButton cmd_exit{this, "cmd_exit", "E&xit"};
    FlexGrid grid_show{this, "grid_show"};

    // The rights, four groups under a group box each.
    CheckBox Check1{this, "Check1", "Master Entries"};
    Frame mframe{this, "mframe"};
    CheckBox m1{this, "m1", "Ledger"};
    CheckBox m2{this, "m2", "Item"};
    CheckBox m3{this, "m3", "Packing"};
    CheckBox m4{this, "m4", "Account Group"};
    Frame m_op{this, "m_op", "Operation Type"};
    CheckBox m_add{this, "m_add", "Add/New"};
    CheckBox m_change{this, "m_change", "Change/Modify"};
    CheckBox Check2{this, "Check2", "Arrival && Sale Entry"};
    Frame sframe{this, "sframe"};
    CheckBox s1{this, "s1", "Arrival Entry"};
    CheckBox s2{this, "s2", "Sale Entry"};
    CheckBox s3{this, "s3", "Bikri Entry"};
    Frame s_op{this, "s_op", "Operation Type"};
    CheckBox s_add{this, "s_add", "Add/New"};
    CheckBox s_change{this, "s_change", "Change/Modify"};
    CheckBox Check3{this, "Check3", "Accounting Entries"};
    Frame cframe{this, "cframe"};
    CheckBox c1{this, "c1", "Payments"};
    CheckBox c2{this, "c2", "Recipts"};
    CheckBox c3{this, "c3", "Contra"};
    CheckBox c_journal{this, "c_journal", "Journal"};
    Frame c_op{this, "c_op", "Operation Type"};
    CheckBox c_add{this, "c_add", "Add/New"};
    CheckBox c_change{this, "c_change", "Change/Modify"};
    CheckBox Check23{this, "Check23", "Report options"};
    Frame rframe{this, "rframe"};
    CheckBox r1{this, "r1", "Arrrival && Sale Analysis"};
    CheckBox r2{this, "r2", "Purchase && Sale Analysisi"};
    CheckBox r_payments{this, "r_payments", "Payments"};

    // 0 while a new user is entered, 1 while "Update" writes the chosen user.
    int edit_mode = 0;
    int edit_user_id = 0;

    void cmd_add_Click();
    void cmd_save_Click();
    void cmd_update_Click();
    void Check1_Click();
    void txt_name_LostFocus();
    void txt_cpwd_LostFocus();
    void grid_show_KeyDown(int& key_code, int shift);

protected:
    void Form_Load() override;

private:
    void lay_out();
    void clear_user_entry();
    void show_user_entry();
    void set_user_entry_visible(bool on);
    void set_user_grid_heads();
    void fill_user_grid();
    // Another user (not the one being changed) already has this name, without regard to case.
    bool name_taken(const QString& name) const;
    // The checks made before anything is written; false (with the message shown) to stop.
    bool entry_acceptable();
};

} // namespace tavro
