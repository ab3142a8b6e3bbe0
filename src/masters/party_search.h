#pragma once
// The party search family: one form design shared by the quick party dialog `new_code`, the party
// search and edit form `client_edit` and the party search and listing form `search`. The base
// holds the controls, lists and keys the three have in common; each screen adds its own grid
// columns, list procedure and buttons.
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/forms/kit.h"

namespace tavro {

// Light grey of the "&Add New" / "&Referesh" button when it does not have the focus.
inline constexpr int kButtonIdleColour = 0xE0E0E0;

// search_kind read as the forms compare it: numerically.
int party_kind();

// A LIKE pattern that matches the texts beginning with text, taken literally (%, _ and \ in the
// text match themselves).
QString like_prefix(const QString& text);

// Writes rows into the grid from row 1: the query's column i into grid column i + first_col, and
// the row number into column 0 when number_rows is set; a null value leaves its cell empty. The
// grid grows when the rows do not fit. Returns the number of rows written.
int fill_party_rows(FlexGrid& grid, const std::vector<QSqlRecord>& rows, int first_col, bool number_rows);

// Conditions of a party list, each value bound.
struct PartyFilter {
    QStringList conditions;
    QVariantList binds;
    void add(const QString& condition, const QVariant& value) {
        conditions << condition;
        binds << value;
    }
    QString where() const { return conditions.join(QStringLiteral(" and ")); }
};

class PartySearchForm : public Form {
    Q_OBJECT
public:
    TextBox txt_name{this, "txt_name"};
    Label lbl_code{this, "lbl_code", "Code"};
    TextBox txt_code{this, "txt_code"};
    ComboBox Combo1{this, "Combo1", vbComboDropdown};
    TextBox txt_city{this, "txt_city"};
    TextBox txt_mob{this, "txt_mob"};
    Label lbl_acc_group{this, "lbl_acc_group", "A/C Group"};
    ComboBox cmb_acc_group{this, "cmb_acc_group", vbComboDropdown};
    CheckBox link_check{this, "link_check", "Link"};
    ListBox link_list{this, "link_list"};
    CheckBox code_auto{this, "code_auto", "Automatic"};
    OptionButton Option1{this, "Option1", "Add New"};
    OptionButton Option2{this, "Option2", "Search Only"};
    CommandButton newadd{this, "newadd"};
    CommandButton Command1{this, "Command1", "E&xit"};
    FlexGrid grid_search{this, "grid_search"};
    Frame client_frame{this, "client_frame"};

    // tbl_client.client_group of the current kind; the codes of the account-group list and of
    // the sub-party list, by list position.
    QString kind_group_code;
    std::vector<QString> group_codes;
    std::vector<QString> link_party_codes;

    // Sets kind_group_code from search_kind; for the pick kind (99) also hides the add options
    // and the code box.
    void set_kind_group_code();
    virtual void set_party_grid_heads() = 0;

protected:
    // What the three screens do differently in the shared parts.
    struct Style {
        QString caption;                 // empty: the quick dialog's caption by kind
        bool all_groups_entry = false;   // "<ALL>" (code "DD") heads the account-group list
        bool all_cities_entry = false;   // "<All>" heads the city list, else "< Add New City ->"
        bool link_by_family = false;     // the Link list holds only parent_party_code's sub-parties
        bool purchase_kinds = false;     // kinds 51 (supplier) and 303 (agent) have a group
    };
    explicit PartySearchForm(Style style);

    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& key_code, int shift) override;

    void fill_group_list();
    void fill_city_list();
    // Clears the grid and gives it the heads and shape of set_party_grid_heads.
    void reset_grid();
    // Gives the grid its rows, its columns, their heads and widths (twips; below 0 keeps the
    // column's width).
    void shape_grid(int rows, std::initializer_list<std::pair<const char*, int>> heads);
    // The parties of a list: id > 0 and, when the name box holds a name, the names beginning
    // with it.
    PartyFilter party_list_filter() const;
    // Clears the grid and lists the columns of the parties that pass f into it, one party a row
    // from row 1; the grid then holds the head row, the parties and two empty rows.
    void list_parties(const char* columns, const PartyFilter& f, const QString& order = {});

    // Hooks of the screens.
    virtual void after_load() {}
    virtual void on_f3() {}
    virtual void on_f12() {}
    virtual void on_newadd() = 0;
    virtual void on_grid_enter() {}
    virtual void on_grid_click() {}
    virtual void on_group_lost_focus() {}
    virtual void txt_name_KeyUp() {}
    virtual void txt_code_KeyUp() {}
    virtual void txt_mob_KeyUp() {}
    virtual void txt_mob_Enter() {}
    // The pick kind hides the add button of the quick dialog only.
    virtual bool hides_newadd_for_pick() const { return false; }

    void txt_name_KeyDown(int& key_code, int shift);
    void Combo1_KeyDown(int& key_code, int shift);
    void link_check_Click();
    void code_auto_Click();
    // Moves the focus to the add / refresh button when it is shown.
    void focus_newadd();
    // Moves the focus once the focus change under way has finished (from a LostFocus handler).
    void focus_after_change(Control& control);

    Style style_;
};

} // namespace tavro
