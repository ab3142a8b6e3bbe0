#pragma once
// The quick party search and add dialog `new_code`: an entry screen opens it with F2 on a party
// field, the clerk finds the party by name, mobile number or code, or adds it with a suggested
// code; the party added is handed back to the screen.
//
// From an entry screen:
//     void frm_x::cmb_party_KeyDown(int& key_code, int) {
//         if (key_code == vbKeyF2)
//             quick_party_search(this, {"1", cmb_party.text(), true, {},
//                                       [this](const QString& code, const QString&) { reload_and_select(code); }});
//     }
// The public state (search_kind, reload_parties, new_party_code, new_party_name,
// parent_party_code) is kept as the older screens read it.
#include <QPointer>
#include <functional>

#include "masters/party_record.h"
#include "masters/party_search.h"

namespace tavro {

using PartyAdded = std::function<void(const QString& code, const QString& name)>;

struct QuickPartyCall {
    QString kind;                // search_kind: "1" farmer, "2" sub-farmer, "3" customer, ... "99" pick
    QString initial_text;        // typed into the name box and searched at once (may be empty)
    bool reset_reload = true;    // reload_parties := False first (the screens that reload on activation)
    QString parent_code;         // sub-farmers of the multi-party screens: the farmer's code
    PartyAdded on_added;         // called after every party the dialog adds, while the caller is open
};

class new_code;

// Opens the dialog for a party field of caller (modeless; an open dialog comes to the front).
new_code& quick_party_search(Form* caller, const QuickPartyCall& call);

class new_code : public PartySearchForm {
    Q_OBJECT
public:
    new_code();

    void set_party_grid_heads() override;
    // The name, mobile and code searches (as on a key release in their boxes).
    void search_by_name();
    void search_by_mobile();
    void search_by_code();
    // Puts a suggested code into the code box (after a name or mobile search).
    void suggest_party_code();
    // The next free automatic code for the typed name.
    QString next_suggested_code() const;
    // "&Add New".
    void newadd_Click();
    // Adds the party of the boxes to the other book of a two-book firm.
    void add_party_to_other_book();

    // Who gets the parties added (set by quick_party_search).
    QPointer<Form> caller;
    PartyAdded on_added;

protected:
    void on_f3() override;
    void on_f12() override;
    void on_newadd() override { newadd_Click(); }
    void on_grid_click() override;
    void txt_name_KeyUp() override;
    void txt_code_KeyUp() override { search_by_code(); }
    void txt_mob_KeyUp() override { search_by_mobile(); }
    void txt_mob_Enter() override { focus_newadd(); }
    void Form_Activate() override;
    bool hides_newadd_for_pick() const override { return true; }

private:
    bool two_book_customer() const;
    // The group code a new party takes: the kind's, or the chosen account group's for kind 101.
    QString new_party_group();
    void run_search(const QString& sql, const QVariantList& binds);
    // The parties whose column begins with text, of the kind's group (all groups for the pick and
    // any-account kinds), then a suggested code.
    void search_kind_parties(const QString& column, const QString& text, const char* columns,
                             const char* pick_columns, const QString& order);
    // The columns of the new party from the boxes; without acc_group (the other book) neither the
    // group's name nor the mobile number is written.
    PartyColumns party_columns(const QString& group, const QVariant& acc_group) const;
};

} // namespace tavro
