// The balance and dues procedures on a busy firm's year: 20,000 parties, 1,000,000 sale lines
// and 200,000 vouchers. Each procedure is timed against the same statements run by hand on the
// connection, and the ratio printed.
//
//   cmake --build <build> --target bench_procedures && <build>/bin/bench_procedures
// The server comes from TAVRO_TEST_DB_HOST / _PORT / _USER / _PASSWORD, as for the tests.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <vector>

#include "core/balances.h"
#include "core/dues.h"
#include "core/setup_access.h"
#include "bench_timing.h"
#include "support/test_db.h"

using namespace tavro;

namespace {

constexpr int kParties = 20000;
constexpr int kSaleLines = 1000000;
constexpr int kVouchers = 200000;
const QString kAsOf = QStringLiteral("31/03/2021");

QTextStream out(stdout);

using bench::time_ms;

void report(const QString& what, double procedure_ms, double by_hand_ms) {
    out << qSetFieldWidth(48) << Qt::left << what << qSetFieldWidth(0) << QStringLiteral(" procedure %1 ms, by hand %2 ms, ratio %3\n")
                                                        .arg(procedure_ms, 0, 'f', 1)
                                                        .arg(by_hand_ms, 0, 'f', 1)
                                                        .arg(procedure_ms / by_hand_ms, 0, 'f', 2);
    out.flush();
}

void build_year(Db& db) {
    QElapsedTimer timer;
    timer.start();
    db.execute(QStringLiteral("INSERT INTO tbl_client (code, name, client_group, intr_code3, intr_name3) "
                              "SELECT CONCAT('C', seq), CONCAT('Customer ', seq), 'J61', '', '' FROM seq_1_to_%1")
                   .arg(kParties));
    db.execute(QStringLiteral("INSERT INTO client_open (client_id, amount, firm, date_stamp) "
                              "SELECT CONCAT('C', seq), seq % 500, 1, '01/04/2020' FROM seq_1_to_%1")
                   .arg(kParties));
    // A year of sale lines: each party buys on about fifty days.
    db.execute(QStringLiteral("INSERT INTO sale1 (date, client_code, pkg_code, bag, amt, net_amt) "
                              "SELECT DATE_FORMAT(DATE '2020-04-01' + INTERVAL (seq DIV %2) % 365 DAY, '%d/%m/%Y'), "
                              "CONCAT('C', 1 + seq % %2), 'CRATE 10', 1 + seq % 7, 100 + seq % 900, "
                              "100 + seq % 900 + (seq % 100) / 100 FROM seq_1_to_%1")
                   .arg(kSaleLines)
                   .arg(kParties));
    db.execute(QStringLiteral("INSERT INTO cash1 (vdate, type, debit_acc, credit_acc, debit_amt, credit_amt, disc) "
                              "SELECT DATE_FORMAT(DATE '2020-04-01' + INTERVAL seq % 365 DAY, '%d/%m/%Y'), 'CR', 'CASH', "
                              "CONCAT('C', 1 + seq % %2), 1000 + seq % 5000, 1000 + seq % 5000, seq % 3 FROM seq_1_to_%1")
                   .arg(kVouchers)
                   .arg(kParties));
    db.execute(QStringLiteral("ANALYZE TABLE tbl_client, client_open, sale1, cash1"));
    out << QStringLiteral("year built: %1 parties, %2 sale lines, %3 vouchers in %4 s\n")
               .arg(kParties)
               .arg(kSaleLines)
               .arg(kVouchers)
               .arg(timer.elapsed() / 1000.0, 0, 'f', 1);
    out.flush();
}

// The customers' recomputation written out by hand: the same statements, no lock, no
// transaction, no helpers.
void customers_by_hand(Db& db, bool rounded) {
    const QString upto = QStringLiteral("STR_TO_DATE(%1, '%d/%m/%Y') <= STR_TO_DATE(?, '%d/%m/%Y')");
    db.execute(QStringLiteral("UPDATE tbl_client SET debit_amt = 0, credit_amt = 0, balance = 0, opening = 0"));
    db.scalar(QStringLiteral("SELECT SUM(net_amt) FROM sale1 WHERE client_code <> 'CASHSALE' AND ") + upto.arg("date"),
              {kAsOf});
    db.execute(QStringLiteral("UPDATE tbl_client c JOIN (SELECT client_id, SUM(amount) AS amt FROM client_open WHERE firm = 1 "
                              "GROUP BY client_id) o ON c.code = o.client_id SET c.opening = o.amt"));
    if (rounded)
        db.execute(QStringLiteral("UPDATE tbl_client c JOIN (SELECT client_code AS code, SUM(r) AS amt FROM (SELECT client_code, "
                                  "date, FLOOR(t) + (t - FLOOR(t) > 0.5) AS r FROM (SELECT client_code, date, SUM(net_amt) AS t "
                                  "FROM sale1 GROUP BY client_code, date) g) d WHERE ") +
                       upto.arg("date") +
                       QStringLiteral(" GROUP BY client_code) b ON c.code = b.code SET c.debit_amt = c.debit_amt + b.amt "
                                      "WHERE b.amt <> 0"),
                   {kAsOf});
    else
        db.execute(QStringLiteral("UPDATE tbl_client c JOIN (SELECT client_code AS code, SUM(net_amt) AS amt FROM sale1 WHERE ") +
                       upto.arg("date") +
                       QStringLiteral(" GROUP BY client_code) b ON c.code = b.code SET c.debit_amt = c.debit_amt + b.amt "
                                      "WHERE b.amt <> 0"),
                   {kAsOf});
    db.records(QStringLiteral("SELECT DISTINCT tin FROM tbl_client WHERE family_code = 'FIRM'"));
    db.execute(QStringLiteral("UPDATE tbl_client c JOIN (SELECT debit_acc AS code, SUM(debit_amt + disc + extra) AS amt FROM cash1 "
                              "WHERE ") +
                   upto.arg("vdate") +
                   QStringLiteral(" GROUP BY debit_acc) b ON c.code = b.code SET c.debit_amt = c.debit_amt + b.amt WHERE b.amt <> 0"),
               {kAsOf});
    db.execute(QStringLiteral("UPDATE tbl_client c JOIN (SELECT credit_acc AS code, SUM(credit_amt + disc + extra - d5) AS amt "
                              "FROM cash1 WHERE ") +
                   upto.arg("vdate") +
                   QStringLiteral(" GROUP BY credit_acc) b ON c.code = b.code SET c.credit_amt = c.credit_amt + b.amt "
                                  "WHERE b.amt <> 0"),
               {kAsOf});
    db.execute(QStringLiteral("UPDATE tbl_client SET balance = opening + debit_amt - credit_amt"));
}

// One party's dues by hand: gather, group, cut, knock off, running total.
void dues_by_hand(Db& db, const QString& party, const QString& date) {
    db.execute(QStringLiteral("DELETE FROM dddd"));
    QStringList parts{QStringLiteral("SELECT date_stamp AS expiry, firm, amount AS amt, amount AS gross FROM client_open "
                                     "WHERE client_id = ? AND firm = 1")};
    QVariantList binds{party};
    for (int n = 1; n <= 7; ++n) {
        parts << QStringLiteral("SELECT date, %1, SUM(net_amt), SUM(amt) FROM sale%1 WHERE client_code = ? GROUP BY date").arg(n)
              << QStringLiteral("SELECT MIN(ref_no), %1, SUM(debit_amt), SUM(debit_amt) FROM cash%1 WHERE debit_acc = ? AND "
                                "type = 'JEB' GROUP BY vdate")
                     .arg(n);
        binds << party << party;
    }
    db.execute(QStringLiteral("INSERT INTO dddd (expiry, firm, amt, name, gross_amt) SELECT expiry, firm, SUM(amt), ' ', "
                              "SUM(gross) FROM (") +
                   parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") x GROUP BY expiry, firm ORDER BY expiry, firm"),
               binds);
    db.execute(QStringLiteral("DELETE FROM dddd WHERE STR_TO_DATE(expiry, '%d/%m/%Y') >= STR_TO_DATE(?, '%d/%m/%Y')"), {date});
    const double r =
        db.scalar(QStringLiteral("SELECT COALESCE(SUM(credit_amt + disc + extra), 0) FROM cash1 WHERE credit_acc = ? AND "
                                 "STR_TO_DATE(vdate, '%d/%m/%Y') < STR_TO_DATE(?, '%d/%m/%Y')"),
                  {party, date})
            .toDouble() -
        db.scalar(QStringLiteral("SELECT COALESCE(SUM(debit_amt + disc + extra), 0) FROM cash1 WHERE debit_acc = ? AND "
                                 "STR_TO_DATE(vdate, '%d/%m/%Y') < STR_TO_DATE(?, '%d/%m/%Y') AND type <> 'JEB'"),
                  {party, date})
            .toDouble();
    db.execute(QStringLiteral("UPDATE dddd d JOIN (SELECT id, SUM(amt) OVER (ORDER BY STR_TO_DATE(expiry, '%d/%m/%Y'), id) AS run "
                              "FROM dddd) s ON d.id = s.id SET d.balance = s.run, d.days = DATEDIFF(STR_TO_DATE(?, '%d/%m/%Y'), "
                              "STR_TO_DATE(d.expiry, '%d/%m/%Y'))"),
               {date});
    db.execute(QStringLiteral("DELETE FROM dddd WHERE balance <= ?"), {r});
    const auto first = db.records(QStringLiteral("SELECT id, expiry FROM dddd ORDER BY balance, id LIMIT 1"));
    if (r > 0 && !first.empty()) {
        db.execute(QStringLiteral("UPDATE dddd SET balance = balance - ?, name = 'XX' WHERE id = ?"), {r, first.front().value(0)});
        db.execute(QStringLiteral("UPDATE dddd SET balance = 0, name = 'X' WHERE expiry = ? AND id <> ?"),
                   {first.front().value(1), first.front().value(0)});
    }
    db.execute(QStringLiteral("UPDATE dddd SET balance = amt WHERE name <> 'XX' AND balance > amt"));
    db.execute(QStringLiteral("UPDATE dddd SET balance = amt WHERE name = 'X' AND balance = 0"));
    db.execute(QStringLiteral("UPDATE dddd d JOIN (SELECT id, SUM(balance) OVER (ORDER BY STR_TO_DATE(expiry, '%d/%m/%Y'), id) "
                              "AS run FROM dddd) s ON d.id = s.id SET d.final = s.run, d.name = ''"));
    db.scalar(QStringLiteral("SELECT final FROM dddd ORDER BY STR_TO_DATE(expiry, '%d/%m/%Y') DESC, id DESC LIMIT 1"));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TestDatabase tdb(QStringLiteral("bench_procedures"));
    Db& db = tdb.db();
    build_year(db);

    set_setup_value(QStringLiteral("tot_firms"), QStringLiteral("1"));
    set_setup_value(QStringLiteral("round_paise"), QStringLiteral("0.50"));
    for (const bool rounded : {false, true}) {
        set_setup_value(QStringLiteral("round_off"), rounded ? 1 : 0);
        BalanceRun run;
        run.group = QStringLiteral("J61");
        run.as_of = kAsOf;
        run.firm = 1;
        run.settings = ProcedureSettings::current();
        const double by_hand = time_ms(3, [&] { customers_by_hand(db, rounded); });
        const QString hand_result = db.scalar(QStringLiteral("SELECT SUM(balance) FROM tbl_client")).toString();
        const double procedure = time_ms(3, [&] { WorkTableLock hold = recompute_group_balances(run, db); });
        const QString result = db.scalar(QStringLiteral("SELECT SUM(balance) FROM tbl_client")).toString();
        report(rounded ? QStringLiteral("recompute_group_balances J61, daily round-off")
                       : QStringLiteral("recompute_group_balances J61"),
               procedure, by_hand);
        if (result != hand_result) out << QStringLiteral("  results differ: %1 by hand, %2 by the procedure\n").arg(hand_result, result);
    }

    // Dues of 50 parties, each about fifty bills over the year.
    const QString date = QStringLiteral("01/03/2021");
    const int parties = 50;
    const double by_hand = time_ms(3, [&] {
        for (int p = 1; p <= parties; ++p) dues_by_hand(db, QStringLiteral("C%1").arg(p * 397), date);
    });
    const double procedure = time_ms(3, [&] {
        for (int p = 1; p <= parties; ++p) {
            PartyDuesRequest rq;
            rq.party = QStringLiteral("C%1").arg(p * 397);
            rq.as_of = date;
            rq.firm = 1;
            rq.settings = ProcedureSettings::current();
            DuesBuild b = build_party_dues(rq, db);
        }
    });
    report(QStringLiteral("build_party_dues, %1 parties").arg(parties), procedure, by_hand);
    out << QStringLiteral("  per party: procedure %1 ms, by hand %2 ms\n")
               .arg(procedure / parties, 0, 'f', 2)
               .arg(by_hand / parties, 0, 'f', 2);
    return 0;
}
