#pragma once
// The party search and listing form `search`: lists the parties filtered by name, mobile number,
// contact person, village, city and account group with their addresses, and prints the list
// (template listing.rpt on the report feed dbill). It writes nothing to the party table.
#include "masters/party_search.h"
#include "platform/reports/report_control.h"

namespace tavro {

class search : public PartySearchForm {
    Q_OBJECT
public:
    search();

    Frame edit_frame{this, "edit_frame"};
    TextBox txt_alias{this, "txt_alias"};
    TextBox txt_Add1{this, "txt_Add1"};
    TextBox txt_family{this, "txt_family"};
    CommandButton Command2{this, "Command2", "&Print"};
    Frame Frame1{this, "Frame1"};
    OptionButton familycode{this, "familycode", "FamilyCode"};
    OptionButton viewall{this, "viewall", "All"};
    OptionButton groupwise{this, "groupwise", "Group wise"};
    OptionButton citywise{this, "citywise", "City Wise"};
    ReportControl crep;

    void set_party_grid_heads() override;
    void list_parties_for_listing();
    // "&Print": the listed rows into the feed, then the report.
    void Command2_Click();

protected:
    void after_load() override { list_parties_for_listing(); }
    void on_newadd() override;
    void on_grid_enter() override;
    // Leaving the account-group list lists again; the focus goes where the clerk sent it (Enter
    // there moves on to the city list).
    void on_group_lost_focus() override { list_parties_for_listing(); }
    void txt_name_KeyUp() override { list_parties_for_listing(); }
    void txt_mob_Enter() override { txt_family.set_focus(); }
};

} // namespace tavro
