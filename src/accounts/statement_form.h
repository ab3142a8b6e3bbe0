#pragma once
// What the balance screen (frm_balance) and the trial-balance screen (trial_balance_2) share:
// the statement grid, the options panel with the as-on date, its calendar, the display style and
// "Opening Only", the hidden update panel, "&Show", "&Options", "&Print" and "E&xit". A screen
// supplies its run (run_statement) and adds its own controls; the listing shown in the grid is
// the one the prints and the export read.
#include "accounts/balance_statement.h"
#include "accounts/book_panel.h"
#include "accounts/statement_print.h"
#include "platform/forms/kit.h"
#include "platform/reports/report_control.h"

class QGridLayout;

namespace tavro {

class StatementForm : public Form {
    Q_OBJECT
public:
    StatementForm();

    Frame Frame1{this, "Frame1"};
    FlexGrid grid_show{this, "grid_show"};
    CommandButton Command4{this, "Command4", "&Options"};
    CommandButton Command3{this, "Command3", "&Print"};
    CommandButton Command2{this, "Command2", "E&xit"};
    Frame Frame2{this, "Frame2"};
    Label type_cap{this, "type_cap", "Trial Balance"};
    Label lbl_date{this, "lbl_date", "As on Date"};
    MaskEdBox Text1{this, "Text1", "99/99/9999"};
    MonthView mview{this, "mview"};
    Frame Frame3{this, "Frame3", "Display Style"};
    OptionButton style1{this, "style1", "Single Column"};
    OptionButton style2{this, "style2", "Two Column"};
    CheckBox open_only{this, "open_only", "Opening Only"};
    CommandButton Command1{this, "Command1", "&Show"};
    CommandButton Command8{this, "Command8", ""};
    // The update panel: the run's book options, the book checks and repairs.
    Frame upd_frame{this, "upd_frame"};
    CheckBox open_check{this, "open_check", "Opening"};
    CommandButton Command9{this, "Command9", "&okay"};
    BookPanel books{this};

    ReportControl crep;

    // The statement the grid shows (the prints copy its rows 1 .. listed_rows()).
    const StatementListing& listing() const { return listing_; }
    int listed_rows() const { return listing_.listed_rows; }

    void Command1_Click();   // "&Show"
    void Command3_Click();   // "&Print"

protected:
    void Form_Load() override;
    void Form_Activate() override;

    // The screen's run for the statement the options ask for.
    virtual BalanceStatementResult run_statement(const StatementRequest& request) = 0;
    // Messages after a run (the run itself shows none).
    virtual void report_run(const BalanceStatementResult& result);
    // The statement request of the options panel.
    StatementRequest request() const;
    StatementPrint print_texts() const;
    void show_listing(const StatementListing& l);

    // Where a screen adds its own controls.
    QGridLayout* options_layout() const { return options_; }
    QGridLayout* buttons_layout() const { return buttons_; }
    QGridLayout* update_layout() const { return update_; }
    QString round_off_text;   // the two-column threshold box's text (balance screen)

private:
    StatementListing listing_;
    QGridLayout* options_ = nullptr;
    QGridLayout* buttons_ = nullptr;
    QGridLayout* update_ = nullptr;
};

// The statement kind's caption: "Trial Balance", "Trading Account", "Profit & Loss A/c" (or
// "Income & Expenditure " for an agent firm without commission agency), "Balance sheet".
QString statement_caption(const QString& kind, int agent, int comm_agency);

} // namespace tavro
