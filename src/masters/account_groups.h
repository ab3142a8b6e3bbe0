#pragma once
// The account group master `frm_accgroup`: adds groups to the tree of `acgroup` (a group's code is
// its parent's code followed by a number) and lists them.
#include <functional>
#include <vector>

#include "platform/forms/kit.h"

namespace tavro {

class Db;

// Number of groups directly under parent_code (grup equal to it); below 2 gives 1.
int direct_child_number(Db& db, const QString& parent_code);
// Number of groups whose trimmed code begins with parent_code trimmed (the parent and all below
// it); below 2 gives 1.
int subtree_child_number(Db& db, const QString& parent_code);
// The code parent_code + number, moving number on while a group already holds the code, so a
// new group never takes an existing group's code. The number used is left in number.
QString free_group_code(Db& db, const QString& parent_code, int& number);
// Adds a group: name upper-cased (not trimmed), the code parent_code + number, the fixed texts.
void insert_group(Db& db, const QString& name, const QString& parent_code, int number);

// Chooses a new group's code and stores the group as one step: under a named lock that every
// group master takes, in one transaction, so two clerks adding groups at once never choose one
// code (the unique key on `ordno` is the last guard). choose reads the free code; store inserts
// the group with it. Returns the code stored.
QString add_group(Db& db, const std::function<QString()>& choose, const std::function<void(const QString&)>& store);

class frm_accgroup : public Form {
    Q_OBJECT
public:
    frm_accgroup();

    Frame Frame1{this, "Frame1", {}};
    Label lbl_nw_name{this, "lbl_nw_name", "New Group Name"};
    TextBox txt_name{this, "txt_name"};
    Label lbl_name{this, "lbl_name", "Under Sub Group"};
    ComboBox cmb_name{this, "cmb_name", vbComboDropdownList};
    CommandButton cmd_save{this, "cmd_save", "Add"};
    FlexGrid grid_show{this, "grid_show"};

    // The code of each entry of cmb_name, by position; the chosen parent and the number that
    // follows its code in the next group's code.
    std::vector<QString> group_ordnos;
    QString parent_code;
    int child_number = 0;

    void cmd_save_Click();
    void fill_parent_list();
    void format_group_grid();
    void fill_group_grid();

protected:
    void Form_Load() override;

private:
    void txt_name_KeyDown(int& key_code, int shift);
    void cmb_name_Click();
    void cmb_name_KeyDown(int& key_code, int shift);
};

} // namespace tavro
