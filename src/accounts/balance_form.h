#pragma once
// The balance screen (frm_balance): the firm's trial balance, trading account, profit and loss
// account or balance sheet as on a date, recomputed from the books by its Show run; printed,
// printed as a trial balance ("Print New") and exported to a spreadsheet.
#include <memory>

#include "accounts/statement_form.h"

namespace tavro {

class Workbook;

class frm_balance : public StatementForm {
    Q_OBJECT
public:
    frm_balance();
    ~frm_balance() override;

    CommandButton Command29{this, "Command29", "Print New"};
    CommandButton Command27{this, "Command27", "Export to Excel"};
    CommandButton show_comp{this, "show_comp", "Show Compararion"};
    CheckBox update{this, "update", "Update"};
    CheckBox Check1{this, "Check1", "Check1"};
    Label lbl_round{this, "lbl_round", "Round Off"};
    MaskEdBox txt_round{this, "txt_round"};
    Frame Frame4{this, "Frame4", "Sorting Style"};
    OptionButton Option1{this, "Option1", "Alphabatical"};
    OptionButton Option2{this, "Option2", "Group wise"};
    OptionButton Option3{this, "Option3", "Group Wise summary"};
    CheckBox farmer_check{this, "farmer_check", "farmer_check"};
    CheckBox sale_check{this, "sale_check", "Sale Part"};
    CheckBox cash_check{this, "cash_check", "Cash"};
    CheckBox Only_gross{this, "Only_gross", "Only_gross"};
    // Hidden: the whole-books posting and the listing again without posting.
    Frame Frame5{this, "Frame5", "Frame5"};
    CommandButton Command5{this, "Command5", "New"};
    CommandButton Command6{this, "Command6", "Command6"};

    // The split date of the last run (kept when setup has no row).
    QString split_date;
    // The workbook of the last "Export to Excel".
    std::unique_ptr<Workbook> exported;

    void Command29_Click();   // "Print New"
    void Command27_Click();   // "Export to Excel"
    void Command5_Click();    // "New"
    void Command6_Click();

protected:
    BalanceStatementResult run_statement(const StatementRequest& request) override;
    // Which run "&Show" and the hidden commands start.
    enum class RunKind { Show, Books, Relist } run_kind = RunKind::Show;
    void report_run(const BalanceStatementResult& result) override;
};

} // namespace tavro
