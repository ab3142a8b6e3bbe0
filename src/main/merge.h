#pragma once
// The account merge `merge` ("Merge Account"): the transactions of duplicate party accounts are
// moved onto the account that is retained, and the accounts merged away are marked 'H' in the
// party master. Opened modeless from the settings form's "Merge Accounts" once the operator code
// has been given there; "Start MergeProcess" asks for the administrator and the code again.
#include <QStringList>

#include "main/maintenance_runner.h"
#include "platform/forms/kit.h"

namespace tavro {

struct MergeResult {
    maintenance::RunReport report;   // refused: the merge was undone whole
    int rows_moved = 0;              // lines whose party code now is the retained one
    QStringList marked;              // codes marked 'H'
};

// Moves the rows of every merge code onto `retained` in the sale, crate-issue and crate-receipt
// lines (client_code), the vouchers (debit_acc, credit_acc) and the arrivals (stock1.g_ldgr,
// stock2.sub_code) of firms 1 to 7 (and later firms up to tot_firms), then marks each merge code
// other than the retained one 'H' in tbl_client. Empty codes are ignored; a firm whose tables the
// database lacks is passed over. One transaction: a refusal leaves every row as it was.
MergeResult merge_accounts(const QString& retained, const QStringList& merge_codes, Db& db = db_conn);

class merge : public Form {
    Q_OBJECT
public:
    merge();

    Label lbl_list1{this, "lbl_list1", "Acc List"};
    ListBox List1{this, "List1"};
    CheckBox Check1{this, "Check1", "Move Names to Merge A/c List"};
    Label lbl_list3{this, "lbl_list3", "Account List to Merged"};
    ListBox List3{this, "List3"};
    CommandButton Command1{this, "Command1", "Select Account to Retain"};
    Label lbl_list2{this, "lbl_list2", "Final Accoount Name"};
    ListBox List2{this, "List2"};
    CommandButton Command2{this, "Command2", "&Delete"};
    CommandButton Command3{this, "Command3", "Start MergeProcess"};
    CommandButton Command4{this, "Command4", "Exit"};

    // Form state: codes parallel to List1 and List3, and the retained account's code.
    QStringList party_codes;
    QStringList merge_codes;
    QString retained_code;

    void Check1_Click();
    void Command1_Click();   // "Select Account to Retain"
    void Command2_Click();   // "&Delete"
    void Command3_Click();   // "Start MergeProcess"
    void Command4_Click();   // "Exit"

protected:
    void Form_Load() override;
};

} // namespace tavro
