#include "accounts/cash_balance.h"

#include <QDate>

#include "platform/db/date_column.h"
#include "platform/db/db.h"
#include "platform/db/schema.h"

namespace tavro {

namespace {

// One row per day; one table for all firms and desks, replaced whole by each rebuild.
tavro::schema::Declare t_cbalance{"cbalance", false, R"(
  `date` VARCHAR(10) NOT NULL DEFAULT '',
  `open` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `debit` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `credit` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `sale` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `balance` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `firm` INT NOT NULL DEFAULT 0,
  `firm_name` VARCHAR(100) NOT NULL DEFAULT '')",
                                       tavro::schema::kTableOptions};

} // namespace

int rebuild_cash_balance(Db& db, const CashBalanceRun& run) {
    // Every day of the financial year, 365 or 366, whatever year it is run for.
    const QDate first(run.fin_start_year, 4, 1);
    const QDate last(run.fin_start_year + 1, 3, 31);
    const QString cash = quoted_identifier(firm_table_name(QStringLiteral("cash"), run.firm));
    const QString sale = quoted_identifier(firm_table_name(QStringLiteral("sale"), run.firm));
    const QString vdate = dates::col(QStringLiteral("vdate"));
    const QString sdate = dates::col(QStringLiteral("date"));
    // The day sums of each kind in one grouped statement each, the running balance in one pass.
    const QString sql = QStringLiteral(
        "INSERT INTO cbalance (`date`, `open`, debit, credit, sale, balance, firm, firm_name) "
        "WITH RECURSIVE days(day) AS (SELECT CAST(? AS DATE) UNION ALL SELECT day + INTERVAL 1 DAY FROM days "
        "WHERE day < ?), "
        "rec AS (SELECT %3 AS day, SUM(debit_amt) AS amt FROM %1 WHERE debit_acc = ? AND %3 BETWEEN ? AND ? GROUP BY %3), "
        "pay AS (SELECT %3 AS day, SUM(debit_amt) AS amt FROM %1 WHERE credit_acc = ? AND %3 BETWEEN ? AND ? GROUP BY %3), "
        "cs AS (SELECT %4 AS day, SUM(net_amt) AS amt FROM %2 WHERE client_code = ? AND %4 BETWEEN ? AND ? GROUP BY %4), "
        "x AS (SELECT d.day, COALESCE(rec.amt, 0) AS debit, COALESCE(pay.amt, 0) AS credit, COALESCE(cs.amt, 0) AS sale "
        "FROM days d LEFT JOIN rec ON rec.day = d.day LEFT JOIN pay ON pay.day = d.day LEFT JOIN cs ON cs.day = d.day), "
        "y AS (SELECT day, debit, credit, sale, ? + SUM(debit - credit + sale) OVER (ORDER BY day ROWS UNBOUNDED "
        "PRECEDING) AS closing FROM x) "
        "SELECT DATE_FORMAT(day, '%d/%m/%Y'), closing - (debit - credit + sale), debit, credit, sale, closing, 0, '' "
        "FROM y ORDER BY day")
                            .arg(cash, sale, vdate, sdate);
    int days = 0;
    db.transaction([&] {
        // The cash account's opening of the firm (its first row, as the opening form keeps one).
        const double opening = db.scalar(QStringLiteral("SELECT amount FROM client_open WHERE client_id = ? AND firm = ? "
                                                        "ORDER BY id LIMIT 1"),
                                         {run.cash_account, run.firm})
                                   .toDouble();
        db.execute(QStringLiteral("DELETE FROM cbalance"));
        const QVariant f = dates::value(first), l = dates::value(last);
        days = db.execute(sql, {f, l, run.cash_account, f, l, run.cash_account, f, l, run.cash_account, f, l, opening});
    });
    return days;
}

} // namespace tavro
