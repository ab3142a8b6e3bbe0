// The update panel's checks and the recount on a busy firm's year (1,000,000 sale lines,
// 100,000 arrivals with two lots each, 200,000 vouchers). The recount is timed against its own
// statements typed by hand (no transaction, no report), and check "2" against the best single
// query that finds the same arrivals (a count over the same join).
//
//   cmake --build <build> --target bench_book_checks && <build>/bin/bench_book_checks [--small]
// The server comes from TAVRO_TEST_DB_HOST / _PORT / _USER / _PASSWORD, as for the tests.
#include <QCoreApplication>
#include <QTextStream>

#include "accounts/book_checks.h"
#include "accounts/book_repairs.h"
#include "bench_common.h"
#include "support/test_db.h"

using namespace tavro;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const bench::Size s = bench::year_size(app.arguments());
    const int arrivals = s.sale_lines / 10;
    TestDatabase tdb(QStringLiteral("bench_books"));
    Db& db = tdb.db();
    db.execute(QStringLiteral("INSERT INTO stock11 (stk_no, date, g_ldgr, f_name, stk_comp, pur_flag, gross_sale, tot_exp) "
                              "SELECT seq, '01/05/2020', CONCAT('F', seq % 500), CONCAT('Farmer ', seq), seq % 10 < 7, seq % 20 = 0, "
                              "IF(seq % 50 = 0, 1, 1000), 0 FROM seq_1_to_%1")
                   .arg(arrivals));
    db.execute(QStringLiteral("INSERT INTO stock21 (s_no, sub_code, comm_ret, majuri, transport, bag) "
                              "SELECT 1 + seq DIV 2, CONCAT('S', seq % 2), seq % 2, 100, 50, 10 FROM seq_0_to_%1")
                   .arg(2 * arrivals - 1));
    db.execute(QStringLiteral("INSERT INTO sale1 (date, client_code, stk_no, date_r, amt, gross_amt, mtax, net_amt, bag, nwt) "
                              "SELECT '02/05/2020', CONCAT('C', seq % %2), 1 + seq % %3, CONCAT('S', seq % 2), 100, 100, 1, "
                              "IF(seq % 997 = 0, 90, 101), 1, 40 FROM seq_1_to_%1")
                   .arg(s.sale_lines)
                   .arg(s.parties)
                   .arg(arrivals));
    db.execute(QStringLiteral("INSERT INTO cash1 (voc_no, vdate, type, debit_acc, debit_amt, credit_amt) "
                              "SELECT seq, '03/05/2020', 'CR', 'CA3', 10, 10 FROM seq_1_to_%1")
                   .arg(s.vouchers));
    db.execute(QStringLiteral("ANALYZE TABLE stock11, stock21, sale1, cash1"));
    out << QStringLiteral("year: %1 sale lines, %2 arrivals, %3 lots, %4 vouchers\n")
               .arg(s.sale_lines).arg(arrivals).arg(2 * arrivals).arg(s.vouchers);

    // Check "2" against the best single query over the same join.
    int listed = 0;
    const double check_ms = bench::time_ms(s.runs, [&] { listed = int(books::arrival_sale_check({1}, db).rows.size()); });
    const double best_ms = bench::time_ms(s.runs, [&] {
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM stock11 a JOIN (SELECT stk_no, SUM(gross_amt) AS amt FROM sale1 GROUP BY stk_no) b "
                                 "ON a.stk_no = b.stk_no WHERE a.pur_flag <> 1 AND ABS(a.gross_sale - b.amt) >= 0.005"));
    });
    out << QStringLiteral("check \"2\": %1 ms for %2 arrivals listed; best single query %3 ms; ratio %4\n")
               .arg(check_ms, 0, 'f', 0).arg(listed).arg(best_ms, 0, 'f', 0).arg(check_ms / best_ms, 0, 'f', 2);
    const double system_ms = bench::time_ms(s.runs, [&] { books::system_check(1, db); });
    out << QStringLiteral("system check: %1 ms\n").arg(system_ms, 0, 'f', 0);

    // The recount against its statements by hand.
    books::RecountOptions o;
    const double recount_ms = bench::time_ms(s.runs, [&] { books::recount_stock(o, {1}, db); });
    const QString expenses = books::lot_expense_total();
    const QStringList by_hand = {
        QStringLiteral("UPDATE stock21 SET tot_exp = %1, net_sale = gross_sale - tot_exp").arg(expenses),
        QStringLiteral("UPDATE stock11 h LEFT JOIN (SELECT stk_no, SUM(amt) AS amt FROM sale1 GROUP BY stk_no) s ON s.stk_no = h.stk_no "
                       "LEFT JOIN (SELECT s_no, SUM(tot_exp) AS e FROM stock21 GROUP BY s_no) l ON l.s_no = h.stk_no "
                       "SET h.gross_sale = COALESCE(s.amt, 0), h.tot_exp = COALESCE(l.e, 0)"),
        QStringLiteral("UPDATE stock11 h LEFT JOIN (SELECT stk_no, SUM(amt) AS amt FROM bikri1 GROUP BY stk_no) b ON b.stk_no = h.stk_no "
                       "SET h.net_sale = IF(stk_comp = 0, 0, gross_sale - tot_exp), h.f_date_stamp = ROUND(COALESCE(b.amt, 0), 2)"),
        QStringLiteral("UPDATE sale1 s LEFT JOIN (SELECT DISTINCT stk_no FROM stock11 WHERE pur_flag = 1) p ON p.stk_no = s.stk_no "
                       "SET s.sale_type = IF(s.stk_no = 0 OR p.stk_no IS NOT NULL, 1, 0)"),
        QStringLiteral("UPDATE stock11 SET net_sale = 0, tot_exp = 0, gross_sale = 0 WHERE pur_flag = 1")};
    const double hand_ms = bench::time_ms(s.runs, [&] {
        for (const QString& st : by_hand) db.execute(st);
    });
    out << QStringLiteral("recount of the firm: %1 ms; the same statements by hand %2 ms; ratio %3\n")
               .arg(recount_ms, 0, 'f', 0).arg(hand_ms, 0, 'f', 0).arg(recount_ms / hand_ms, 0, 'f', 2);
    const bool clean = books::arrival_sale_check({1}, db).clean() && books::arrival_expense_check({1}, db).clean() &&
                       books::net_amount_check({1}, db).rows.size() == size_t(s.sale_lines / 997);
    out << QStringLiteral("after the recount checks \"1\" (arrivals), \"2\" and \"3\" are %1\n").arg(clean ? QStringLiteral("clean") : QStringLiteral("NOT clean"));
    out.flush();
    return clean ? 0 : 1;
}
