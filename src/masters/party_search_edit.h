#pragma once
// The party search and edit form `client_edit`: lists the parties filtered by name, mobile
// number, city, account group or family code, corrects a party's mobile number, family code,
// tax number and alias, and records the party's bank accounts.
#include "masters/party_search.h"

namespace tavro {

class client_edit : public PartySearchForm {
    Q_OBJECT
public:
    client_edit();

    Frame main_frame{this, "main_frame"};
    Frame edit_frame{this, "edit_frame"};
    TextBox txt_family{this, "txt_family"};
    TextBox Txt_no{this, "Txt_no"};
    TextBox txt_alias{this, "txt_alias"};
    CommandButton comm_edit{this, "comm_edit", "&Edit"};
    Frame Frame1{this, "Frame1"};
    OptionButton viewall{this, "viewall", "All"};
    OptionButton citywise{this, "citywise", "City Wise"};
    OptionButton groupwise{this, "groupwise", "Group wise"};
    OptionButton familycode{this, "familycode", "FamilyCode"};
    CommandButton Command2{this, "Command2", "Bank"};
    Frame bframe{this, "bframe", "Client Bank Details"};
    TextBox txt_bank{this, "txt_bank"};
    TextBox txt_accno{this, "txt_accno"};
    TextBox txt_branch{this, "txt_branch"};
    TextBox txt_ifsc{this, "txt_ifsc"};
    TextBox txt_party{this, "txt_party"};
    TextBox txt_short{this, "txt_short"};
    TextBox txt_remark{this, "txt_remark"};
    CommandButton Command3{this, "Command3", "&Save"};
    CommandButton Command4{this, "Command4", "&Okay"};

    // tbl_client.id of the party taken from the grid; 0 until one is taken.
    double edited_party_id = 0;

    void set_party_grid_heads() override;
    void list_parties_for_edit();
    void comm_edit_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void after_load() override { list_parties_for_edit(); }
    void on_newadd() override;
    void on_grid_enter() override;
    // Leaving the account-group list lists again and moves on to the grid.
    void on_group_lost_focus() override {
        list_parties_for_edit();
        focus_after_change(grid_search);
    }
    void txt_name_KeyUp() override { list_parties_for_edit(); }
    void txt_code_KeyUp() override;
    void txt_mob_Enter() override { txt_family.set_focus(); }
};

} // namespace tavro
