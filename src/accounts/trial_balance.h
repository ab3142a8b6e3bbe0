#pragma once
// The trial-balance module: its menu (trial), opened directly by the login name "TRIAL", and the
// statement screen trial_balance_2, which lists the trial balance, trading account or profit and
// loss account as on a date from the trial-balance openings entered per firm.
#include "accounts/statement_form.h"

namespace tavro {

class trial : public Form {
    Q_OBJECT
public:
    trial();

    Label Label1{this, "Label1", "Trial Balance Management System"};
    Frame Frame1{this, "Frame1"};
    Image Image1{this, "Image1"};
    Label lbl_feed{this, "lbl_feed", "&Data Feeding"};
    Image Image29{this, "Image29"};
    Label lbl_trial{this, "lbl_trial", "&Trial Balance"};
    Image Image39{this, "Image39"};
    Label lbl_trading{this, "lbl_trading", "Trading A/C"};
    Image Image31{this, "Image31"};
    Label lbl_pl{this, "lbl_pl", "P && L"};
    Image Image28{this, "Image28"};
    Label lbl_bs{this, "lbl_bs", "B&alacne Sheet"};
    Image Image4{this, "Image4"};
    Label lbl_symbol{this, "lbl_symbol", "&Symbol"};
    CommandButton Command3{this, "Command3", "E&xit"};

    void open_statement(const QString& kind);
};

class trial_balance_2 : public StatementForm {
    Q_OBJECT
public:
    trial_balance_2();

protected:
    BalanceStatementResult run_statement(const StatementRequest& request) override;
};

} // namespace tavro
