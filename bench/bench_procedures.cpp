// The balance and dues procedures on a busy firm's year: 20,000 parties, 1,000,000 sale lines
// and 200,000 vouchers. Each balance procedure is timed against the best single query for the
// same sale figures on the same server, in one run (in turns, the fastest of each kept), and the
// ratio printed; one party's dues are timed and their statements counted.
//
//   <build>/bin/bench_procedures            the full year (minutes to build)
//   <build>/bin/bench_procedures --small    a small year (seconds; what ctest runs)
// The server comes from TAVRO_TEST_DB_HOST / _PORT / _USER / _PASSWORD, as for the tests.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "core/balances.h"
#include "core/dues.h"
#include "core/setup_access.h"
#include "platform/db/date_column.h"
#include "bench_common.h"
#include "support/test_db.h"

using namespace tavro;

namespace {

bench::Size size;
const QString kAsOf = QStringLiteral("31/03/2021");

QTextStream out(stdout);

using bench::time_ms;

void report(const QString& what, double procedure_ms, double best_ms) {
    out << qSetFieldWidth(64) << Qt::left << what << qSetFieldWidth(0)
        << QStringLiteral(" procedure %1 ms, best queries %2 ms, ratio %3\n")
               .arg(procedure_ms, 0, 'f', 1)
               .arg(best_ms, 0, 'f', 1)
               .arg(procedure_ms / best_ms, 0, 'f', 2);
    out.flush();
}

void build_year(Db& db) {
    QElapsedTimer timer;
    timer.start();
    db.execute(QStringLiteral("INSERT INTO tbl_client (code, name, client_group, intr_code3, intr_name3) "
                              "SELECT CONCAT('C', seq), CONCAT('Customer ', seq), 'J61', '', '' FROM seq_1_to_%1")
                   .arg(size.parties));
    db.execute(QStringLiteral("INSERT INTO client_open (client_id, amount, firm, date_stamp) "
                              "SELECT CONCAT('C', seq), seq % 500, 1, '01/04/2020' FROM seq_1_to_%1")
                   .arg(size.parties));
    // A year of sale lines: each party buys on about fifty days.
    db.execute(QStringLiteral("INSERT INTO sale1 (date, client_code, pkg_code, bag, amt, net_amt) "
                              "SELECT DATE_FORMAT(DATE '2020-04-01' + INTERVAL (seq DIV %2) % 365 DAY, '%d/%m/%Y'), "
                              "CONCAT('C', 1 + seq % %2), 'CRATE 10', 1 + seq % 7, 100 + seq % 900, "
                              "100 + seq % 900 + (seq % 100) / 100 FROM seq_1_to_%1")
                   .arg(size.sale_lines)
                   .arg(size.parties));
    db.execute(QStringLiteral("INSERT INTO cash1 (vdate, type, debit_acc, credit_acc, debit_amt, credit_amt, disc) "
                              "SELECT DATE_FORMAT(DATE '2020-04-01' + INTERVAL seq % 365 DAY, '%d/%m/%Y'), 'CR', 'CASH', "
                              "CONCAT('C', 1 + seq % %2), 1000 + seq % 5000, 1000 + seq % 5000, seq % 3 FROM seq_1_to_%1")
                   .arg(size.vouchers)
                   .arg(size.parties));
    db.execute(QStringLiteral("ANALYZE TABLE tbl_client, client_open, sale1, cash1"));
    out << QStringLiteral("year built: %1 parties, %2 sale lines, %3 vouchers in %4 s\n")
               .arg(size.parties)
               .arg(size.sale_lines)
               .arg(size.vouchers)
               .arg(timer.elapsed() / 1000.0, 0, 'f', 1);
    out.flush();
}

// The best single query for the customers' sale totals as of the date, per party: one pass over
// the key (client_code, date, net_amt), rows fetched. With the daily round-off, per party and day.
// Returns the total of the figures.
double best_sales_query(Db& db, bool rounded) {
    const QVariant as_of = dates::value(kAsOf);
    const auto rows =
        rounded ? db.records(QStringLiteral("SELECT client_code, SUM(FLOOR(t) + (t - FLOOR(t) > 0.5)) FROM (SELECT "
                                            "client_code, date_dt, ROUND(SUM(net_amt), 2) AS t FROM sale1 WHERE date_dt <= ? "
                                            "GROUP BY client_code, date_dt) d GROUP BY client_code"),
                             {as_of})
                : db.records(QStringLiteral("SELECT client_code, SUM(net_amt) FROM sale1 WHERE date_dt <= ? GROUP BY client_code"),
                             {as_of});
    double total = 0;
    for (const QSqlRecord& r : rows) total += r.value(1).toDouble();
    return total;
}

// The rest of the balances' figures by the best single query of each source (per party, rows
// fetched): openings, and the vouchers' debit and credit sides. Returns openings + debits - credits.
double best_other_queries(Db& db) {
    const QVariant as_of = dates::value(kAsOf);
    double total = 0;
    auto sum_rows = [&](const QString& sql, const QVariantList& binds, double sign) {
        for (const QSqlRecord& r : db.records(sql, binds))
            if (r.value(0).toString() != QLatin1String("CASH")) total += sign * r.value(1).toDouble();
    };
    sum_rows(QStringLiteral("SELECT client_id, SUM(amount) FROM client_open WHERE firm = 1 GROUP BY client_id"), {}, 1);
    sum_rows(QStringLiteral("SELECT debit_acc, SUM(debit_amt + disc + extra) FROM cash1 WHERE vdate_dt <= ? GROUP BY debit_acc"),
             {as_of}, 1);
    sum_rows(QStringLiteral("SELECT credit_acc, SUM(credit_amt + disc + extra - d5) FROM cash1 WHERE vdate_dt <= ? "
                            "GROUP BY credit_acc"),
             {as_of}, -1);
    return total;
}

// Statements the server received on this connection.
long long statements_so_far(Db& db) {
    return db.records(QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'")).front().value(1).toLongLong();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    size = bench::year_size(app.arguments());
    TestDatabase tdb(QStringLiteral("bench_procedures"));
    Db& db = tdb.db();
    build_year(db);
    bool failed = false;

    set_setup_value(QStringLiteral("tot_firms"), QStringLiteral("1"));
    set_setup_value(QStringLiteral("round_paise"), QStringLiteral("0.50"));
    for (const bool rounded : {false, true}) {
        set_setup_value(QStringLiteral("round_off"), rounded ? 1 : 0);
        BalanceRun run;
        run.group = QStringLiteral("J61");
        run.as_of = kAsOf;
        run.firm = 1;
        run.settings = ProcedureSettings::current();
        double sales_total = 0, other_total = 0;
        // The three are timed in turns, and each keeps its fastest run: on a shared machine a burst
        // of other work then slows one run of each rather than all the runs of one.
        double best_sales = 1e300, best_all = 1e300, procedure = 1e300;
        for (int round = 0; round < size.runs + 2; ++round) {
            best_sales = std::min(best_sales, time_ms(1, [&] { sales_total = best_sales_query(db, rounded); }));
            best_all = std::min(best_all, time_ms(1, [&] {
                                    sales_total = best_sales_query(db, rounded);
                                    other_total = best_other_queries(db);
                                }));
            procedure = std::min(procedure, time_ms(1, [&] { WorkTableLock hold = recompute_group_balances(run, db); }));
        }
        const QString what = rounded ? QStringLiteral("recompute_group_balances J61, daily round-off")
                                     : QStringLiteral("recompute_group_balances J61");
        report(what + QStringLiteral(" / sales"), procedure, best_sales);
        report(what + QStringLiteral(" / all figures"), procedure, best_all);
        // The vouchers' other side, CASH, is no account of the party table.
        const double balances = db.scalar(QStringLiteral("SELECT SUM(balance) FROM tbl_client")).toDouble();
        const double expected = sales_total + other_total;
        if (std::llround(balances * 100) != std::llround(expected * 100)) {
            out << QStringLiteral("  results differ: %1 by the procedure, %2 by the best queries\n")
                       .arg(balances, 0, 'f', 2)
                       .arg(expected, 0, 'f', 2);
            failed = true;
        }
    }

    // One party's dues: time and statements, for a party with a year of bills and for one with two.
    const QString date = QStringLiteral("01/03/2021");
    auto dues_of = [&](const QString& party) {
        PartyDuesRequest rq;
        rq.party = party;
        rq.as_of = date;
        rq.firm = 1;
        rq.settings = ProcedureSettings::current();
        DuesBuild b = build_party_dues(rq, db);
        return b.total;
    };
    const int parties = std::min(50, size.parties);
    // The first round reads the parties' pages from disk; the fastest round is the server's work.
    double first_round = 0, per_party = 1e300;
    for (int round = 0; round < size.runs + 2; ++round) {
        const double t = time_ms(1, [&] {
                             for (int p = 1; p <= parties; ++p) dues_of(QStringLiteral("C%1").arg(1 + (p * 397) % size.parties));
                         }) /
                         parties;
        if (round == 0) first_round = t;
        per_party = std::min(per_party, t);
    }
    const int bills = db.scalar(QStringLiteral("SELECT COUNT(*) FROM dddd")).toInt();
    long long before = statements_so_far(db);
    dues_of(QStringLiteral("C1"));
    const long long busy = statements_so_far(db) - before - 1;
    db.execute(QStringLiteral("INSERT INTO sale1 (date, client_code, amt, net_amt) VALUES ('02/04/2020', 'FEW', 10, 10), "
                              "('03/04/2020', 'FEW', 20, 20)"));
    before = statements_so_far(db);
    dues_of(QStringLiteral("FEW"));
    const long long idle = statements_so_far(db) - before - 1;
    out << QStringLiteral("build_party_dues: %1 ms per party (%2 parties; %6 ms the first time); statements: %3 for a "
                          "party with a year of bills (%4 open), %5 for a party with two\n")
               .arg(per_party, 0, 'f', 2)
               .arg(parties)
               .arg(busy)
               .arg(bills)
               .arg(idle)
               .arg(first_round, 0, 'f', 2);
    out.flush();
    if (busy != idle) failed = true;
    return failed ? 1 : 0;
}
