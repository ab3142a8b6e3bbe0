#pragma once
// The account group entry window `acc_grp`: a group's name, whether it is a primary group or
// stands under another, and for the latter its parent. Group codes form a tree by prefix: a
// primary group's code is one letter, a group below another takes its parent's code followed by
// one more character (J, J6, J61).
#include <vector>

#include "platform/forms/kit.h"

namespace tavro {

class Db;

// The code of a new primary group: the letter after the highest first letter of the codes held.
QString next_primary_group_code(Db& db);
// The code of a new group under parent_code: the parent's code followed by the character after
// the last character of its last child ("1" for the first child).
QString next_child_group_code(Db& db, const QString& parent_code);

class acc_grp : public Form {
    Q_OBJECT
public:
    acc_grp();

    Label Label1{this, "Label1", "GROUP NAME"};
    TextBox Text1{this, "Text1"};
    OptionButton Option1{this, "Option1", "Primary"};
    OptionButton Option2{this, "Option2", "Secondry"};
    Label Label2{this, "Label2", "UNDER GROUP"};
    ComboBox Combo2{this, "Combo2", vbComboDropdownList};
    ComboBox Combo1{this, "Combo1", vbComboDropdownList};
    CommandButton Command1{this, "Command1", "&Save"};
    CommandButton Command2{this, "Command2", "E&xit"};
    CommandButton Command3{this, "Command3", "Account Group Opening"};

    // Group codes by position in Combo1 and Combo2 (both list the groups by name).
    std::vector<QString> group_codes;

    void fill_group_lists();
    void Command1_Click();

protected:
    void Form_Activate() override;

private:
    bool name_taken(const QString& name);
    void Text1_KeyDown(int& key_code, int shift);
};

} // namespace tavro
