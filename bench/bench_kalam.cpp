// The kalam engine on a busy firm's year: 20,000 customers, 1,000,000 sale lines (with return
// days), openings (some of them credit) and 200,000 receipts over two firms. The all-party
// out_view is timed against the best hand-written single statement for the same rows on the same
// server, in one run, and the ratio printed; then one customer's kalams after a receipt.
//
//   <build>/bin/bench_kalam            the full year (minutes to build)
//   <build>/bin/bench_kalam --small    a small year (seconds; what ctest runs)
//   <build>/bin/bench_kalam --once     the full year, each side timed once
// The server comes from TAVRO_TEST_DB_HOST / _PORT / _USER / _PASSWORD, as for the tests.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlRecord>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "core/kalam_engine.h"
#include "platform/db/date_column.h"
#include "bench_common.h"
#include "support/test_db.h"

using namespace tavro;

namespace {

bench::Size size;
const QDate kAsOf(2021, 3, 31);

QTextStream out(stdout);

using bench::time_ms;

void build_year(Db& db) {
    QElapsedTimer timer;
    timer.start();
    db.execute(QStringLiteral("INSERT INTO tbl_client (code, name, client_group, short_code, intr_code3, intr_name3) "
                              "SELECT CONCAT('C', seq), CONCAT('Customer ', seq), 'J61', '9876500000', '', '' "
                              "FROM seq_1_to_%1")
                   .arg(size.parties));
    // Every seventh customer starts the year in credit.
    db.execute(QStringLiteral("INSERT INTO client_open (client_id, amount, firm, date_stamp) "
                              "SELECT CONCAT('C', seq), IF(seq % 7 = 0, -(seq % 900), seq % 500), 1, '01/04/2020' "
                              "FROM seq_1_to_%1")
                   .arg(size.parties));
    // Each customer buys on about fifty days; one line in forty is a return.
    db.execute(QStringLiteral("INSERT INTO sale1 (date, client_code, pkg_code, bag, amt, net_amt) "
                              "SELECT DATE_FORMAT(DATE '2020-04-01' + INTERVAL (seq DIV %2) % 365 DAY, '%d/%m/%Y'), "
                              "CONCAT('C', 1 + seq % %2), 'CRATE 10', 1 + seq % 7, 100 + seq % 900, "
                              "IF(seq % 40 = 0, -1, 1) * (100 + seq % 900 + (seq % 100) / 100) FROM seq_1_to_%1")
                   .arg(size.sale_lines)
                   .arg(size.parties));
    for (int firm : {1, 2})
        db.execute(QStringLiteral("INSERT INTO cash%3 (vdate, type, debit_acc, credit_acc, debit_amt, credit_amt, disc, "
                                  "vdate_stamp) SELECT DATE_FORMAT(DATE '2020-04-01' + INTERVAL seq % 365 DAY, '%d/%m/%Y'), "
                                  "'CR', 'CASH', CONCAT('C', 1 + seq % %2), 1000 + seq % 5000, 1000 + seq % 5000, seq % 3, "
                                  "'0' FROM seq_1_to_%1")
                       .arg(size.vouchers / 2)
                       .arg(size.parties)
                       .arg(firm));
    db.execute(QStringLiteral("ANALYZE TABLE tbl_client, client_open, sale1, cash1, cash2"));
    out << QStringLiteral("year built: %1 customers, %2 sale lines, %3 receipts in %4 s\n")
               .arg(size.parties)
               .arg(size.sale_lines)
               .arg(size.vouchers)
               .arg(timer.elapsed() / 1000.0, 0, 'f', 1);
    out.flush();
}

kalam::Request all_customers() {
    kalam::Request rq;
    rq.bill_firms = {1, 1};
    rq.receipt_firms = {1, 2};
    rq.opening_firms = {1, 1};
    rq.as_of = kAsOf;
    return rq;
}

// The same open kalams by one hand-written statement: kalams per customer, day and firm; the
// pool (receipts of both firms and the negative kalams) paid into the positive kalams oldest
// first by a running sum; the running due by a second one.
void best_statement(Db& db) {
    db.execute(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS best_out LIKE out_view"));
    db.execute(QStringLiteral("DELETE FROM best_out"));
    const QString opening_day = dates::strict_date_expression(QStringLiteral("o.date_stamp"));
    db.execute(QStringLiteral(
                   "INSERT INTO best_out (expiry, firm, amt, name, final, balance, gross_amt, days, advance, code, mobile1, mobile2) "
                   "SELECT p.expiry, p.firm, p.amt, c.name, SUM(p.bal) OVER (PARTITION BY p.code ORDER BY p.d, p.firm "
                   "ROWS UNBOUNDED PRECEDING), p.bal, p.gross, DATEDIFF(?, p.d), 0, p.code, LEFT(c.short_code, 12), '' FROM ("
                   " SELECT k.*, LEAST(k.amt, k.cum - k.pool) AS bal FROM ("
                   "  SELECT k.*, SUM(GREATEST(k.amt, 0)) OVER (PARTITION BY k.code ORDER BY k.d, k.firm ROWS UNBOUNDED PRECEDING) AS cum, "
                   "   GREATEST(COALESCE(r.credit, 0), 0) - SUM(LEAST(k.amt, 0)) OVER (PARTITION BY k.code) AS pool FROM ("
                   "   SELECT code, expiry, MIN(d) AS d, firm, SUM(amt) AS amt, SUM(gross) AS gross FROM ("
                   "    SELECT o.client_id AS code, o.date_stamp AS expiry, ") +
                   opening_day +
                   QStringLiteral(" AS d, 1 AS firm, o.amount AS amt, o.amount AS gross FROM client_open o WHERE o.firm = 1 "
                                  "    UNION ALL SELECT client_code, date, MIN(date_dt), 1, SUM(net_amt), SUM(amt) FROM sale1 "
                                  "GROUP BY client_code, date) u GROUP BY code, expiry, firm) k "
                                  "  LEFT JOIN (SELECT code, SUM(a) AS credit FROM ("
                                  "   SELECT credit_acc AS code, credit_amt + disc + extra AS a FROM cash1 "
                                  "   UNION ALL SELECT credit_acc, credit_amt + disc + extra FROM cash2) x GROUP BY code) r "
                                  "  ON r.code = k.code) k WHERE k.amt >= 0 AND k.cum > k.pool) p "
                                  "JOIN tbl_client c ON c.code = p.code AND c.client_group = 'J61'"),
               {dates::value(kAsOf)});
}

QString summary(Db& db, const QString& table) {
    const auto r = db.records(QStringLiteral("SELECT COUNT(*), SUM(balance), SUM(days), COUNT(DISTINCT code) FROM ") + table).front();
    return QStringLiteral("%1 rows, %2 due, %3 days, %4 customers")
        .arg(r.value(0).toLongLong())
        .arg(r.value(1).toDouble(), 0, 'f', 2)
        .arg(r.value(2).toLongLong())
        .arg(r.value(3).toLongLong());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    size = bench::year_size(app.arguments());
    if (app.arguments().contains(QStringLiteral("--once"))) size.runs = 1;
    TestDatabase tdb(QStringLiteral("bench_kalam"));
    Db& db = tdb.db();
    build_year(db);
    bool failed = false;

    const double best = time_ms(size.runs, [&] { best_statement(db); });
    const double engine = time_ms(size.runs, [&] { (void)kalam::build(all_customers(), kalam::Destination::OutView, db); });
    out << QStringLiteral("all-party out_view: engine %1 ms, best statement %2 ms, ratio %3\n")
               .arg(engine, 0, 'f', 1)
               .arg(best, 0, 'f', 1)
               .arg(engine / best, 0, 'f', 2);
    const QString by_engine = summary(db, QStringLiteral("out_view"));
    const QString by_best = summary(db, QStringLiteral("best_out"));
    out << QStringLiteral("  engine: %1\n  best:   %2\n").arg(by_engine, by_best);
    if (by_engine != by_best) {
        out << QStringLiteral("  results differ\n");
        failed = true;
    }

    // One customer's kalams after a receipt, its out_view rows replaced.
    const int customers = std::min(50, size.parties);
    const double one = time_ms(size.runs, [&] {
                           for (int p = 1; p <= customers; ++p) {
                               const QString code = QStringLiteral("C%1").arg(1 + (p * 397) % size.parties);
                               db.execute(QStringLiteral("INSERT INTO cash1 (vdate, type, debit_acc, credit_acc, credit_amt, "
                                                         "debit_amt, vdate_stamp) VALUES ('31/03/2021', 'CR', 'CASH', ?, 10, 10, '0')"),
                                          {code});
                               kalam::Request rq = all_customers();
                               rq.party = code;
                               (void)kalam::build(rq, kalam::Destination::OutView, db);
                           }
                       }) /
                       customers;
    out << QStringLiteral("one customer's kalams after a receipt: %1 ms (%2 customers)\n").arg(one, 0, 'f', 2).arg(customers);
    out.flush();
    return failed ? 1 : 0;
}
