#pragma once
// The daily cash balance table `cbalance`: one row per day of the financial year with the
// opening, the cash received, the cash paid, the cash sales and the closing of the firm's cash
// account, each day's opening the day before's closing.
#include <QString>

namespace tavro {
class Db;

struct CashBalanceRun {
    int firm = 1;
    int fin_start_year = 0;    // the year runs 01/04/fin_start_year to 31/03/fin_start_year + 1
    QString cash_account = QStringLiteral("CA3");
};

// Replaces every row of cbalance with the run's firm and year, in one transaction. Returns the
// days written.
int rebuild_cash_balance(Db& db, const CashBalanceRun& run);

} // namespace tavro
