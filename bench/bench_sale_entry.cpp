// The sale-line store on a busy year: 100,000 arrivals of three lots and 1,000,000 sale lines.
// Saving a line (line + lot and arrival recount) against the same statements typed by hand
// (insert, lot increment, arrival counters); reading an arrival with its 200-line day grid; a
// buyer's balance on pick; four clerks saving 500 lines each on one arrival at once.
//
//   cmake --build <build> --target bench_sale_entry && <build>/bin/bench_sale_entry [scale]
// scale (default 1) shrinks the year (0.01: 1,000 arrivals, 10,000 lines). The server comes from
// TAVRO_TEST_DB_HOST / _PORT / _USER / _PASSWORD, as for the tests.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "core/balances.h"
#include "core/state.h"
#include "entry/sale_base/line_store.h"
#include "bench_timing.h"
#include "support/test_db.h"

using namespace tavro;
using namespace tavro::sale;

namespace {

QTextStream out(stdout);

using bench::time_ms;

SaleLine bench_line(qint64 stk, const QString& lot, int i) {
    SaleLine l;
    l.client_code = QStringLiteral("C%1").arg(1 + i % 20000);
    l.name = QStringLiteral("Customer");
    l.date = QStringLiteral("02/06/2020");
    l.cash_code = QString();
    l.trade_type = QString();
    l.lot_id = lot;
    l.item_code = QStringLiteral("POTATO");
    l.bags = 1 + i % 3;
    l.gross_wt = 50.0 * l.bags;
    l.net_wt = l.gross_wt;
    l.rate = 20;
    l.amount = l.net_wt * 20;
    l.net_amount = l.amount;
    l.stk_no = stk;
    return l;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // --small (the test run): a small year, so the benchmark keeps working.
    const QString arg = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    const double scale = arg == QLatin1String("--small") ? 0.01 : arg.isEmpty() ? 1.0 : arg.toDouble();
    const int arrivals = std::max(10, int(100000 * scale));
    const int lines = std::max(1000, int(1000000 * scale));
    TestDatabase tdb(QStringLiteral("bench_sale"));
    Db& db = db_conn;
    firm_no = 1;
    QElapsedTimer build;
    build.start();
    db.execute(QStringLiteral("INSERT INTO tbl_client (code, name, client_group) "
                              "SELECT CONCAT('C', seq), CONCAT('Customer ', seq), 'J61' FROM seq_1_to_20000"));
    db.execute(QStringLiteral("INSERT INTO stock11 (stk_no, date, f_name) SELECT seq, '01/06/2020', 'F' FROM seq_1_to_%1")
                   .arg(arrivals));
    db.execute(QStringLiteral("INSERT INTO stock21 (s_no, lot_no, item, party, bag, bal_qty) "
                              "SELECT a.seq, CONCAT('L', l.seq), 'POTATO', 'F', 1000000, 1000000 "
                              "FROM seq_1_to_%1 a, seq_1_to_3 l")
                   .arg(arrivals));
    db.execute(QStringLiteral("INSERT INTO sale1 (date, client_code, name, lot_id, item_code, bag, gwt, nwt, rate, amt, "
                              "net_amt, stk_no, stk_id) SELECT '02/06/2020', CONCAT('C', 1 + seq % 20000), 'Customer', "
                              "CONCAT('L', 1 + seq % 3), 'POTATO', 1, 50, 50, 20, 1000, 1000, 1 + seq % %2, 99 "
                              "FROM seq_1_to_%1")
                   .arg(lines)
                   .arg(arrivals));
    out << QStringLiteral("year built: %1 arrivals, %2 lines in %3 s\n").arg(arrivals).arg(lines).arg(build.elapsed() / 1000.0);
    out.flush();

    // An arrival with a 200-line day grid.
    const qint64 busy = arrivals + 1;
    db.execute(QStringLiteral("INSERT INTO stock11 (stk_no, date, f_name) VALUES (?, '01/06/2020', 'F')"), {busy});
    db.execute(QStringLiteral("INSERT INTO stock21 (s_no, lot_no, item, party, bag, bal_qty) "
                              "SELECT ?, CONCAT('L', seq), 'POTATO', 'F', 1000000, 1000000 FROM seq_1_to_3"),
               {busy});
    SaleLineStore store(db, entry_mode(QStringLiteral("sale")), 1);
    for (int i = 0; i < 200; ++i) store.save(bench_line(busy, QStringLiteral("L%1").arg(1 + i % 3), i));

    int n = 0;
    const double store_ms = time_ms(200, [&] { store.save(bench_line(busy, QStringLiteral("L1"), n++)); });
    // The store's own statements, typed by hand: lock the arrival, check the lot, insert, recount
    // the lots and the arrival from the stored lines.
    const QString insert_sql = QStringLiteral(
        "INSERT INTO sale1 (client_code, name, date, date_stamp, cash_code, cash_name, agent, lot_id, item_code, marka, "
        "fcode, date_r, pursale_type, unique_code, pkg_code, pkg_cd, bag, gwt, dwt, nwt, rate, rate2, amt, mtax, comm, dal, "
        "tulai, loading, disc, bardana, user_charge, other_chg, gross_amt, net_amt_r, net_amt, stk_no, stk_id, sale_type) "
        "VALUES (?, ?, ?, '', '', '', '', ?, ?, '', 'NO SUB PARTY', 'NO-SUB', '', '', '', '', ?, ?, 0, ?, ?, ?, ?, 0, 0, 0, "
        "0, 0, 0, 0, 0, 0, ?, ?, ?, ?, 99, 0)");
    const QString sums = QStringLiteral(
        "SELECT k, SUM(b) AS b FROM (SELECT UPPER(TRIM(lot_id)) AS k, bag AS b FROM sale1 WHERE stk_no = ? UNION ALL "
        "SELECT UPPER(TRIM(lot_id)), bag FROM trans1 WHERE stk_no = ? UNION ALL SELECT UPPER(TRIM(lot_id)), bag FROM load1 "
        "WHERE stk_no = ?) x GROUP BY k");
    const double hand_ms = time_ms(200, [&] {
        const SaleLine l = bench_line(busy, QStringLiteral("L1"), n++);
        const qint64 k = l.stk_no;
        db.transaction([&] {
            db.query(QStringLiteral("SELECT stk_no FROM stock11 WHERE stk_no = ? FOR UPDATE"), {k});
            db.scalar(QStringLiteral("SELECT id FROM stock21 WHERE s_no = ? AND UPPER(TRIM(lot_no)) = UPPER(TRIM(?)) LIMIT 1"),
                      {k, l.lot_id});
            db.execute(insert_sql, {l.client_code, l.name, l.date, l.lot_id, l.item_code, l.bags, l.gross_wt, l.net_wt,
                                    l.rate, l.rate, l.amount, l.amount, l.net_amount, l.net_amount, k});
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM stock21 WHERE s_no = ?"), {k});
            db.execute(QStringLiteral("UPDATE stock21 l LEFT JOIN (") + sums +
                           QStringLiteral(") s ON s.k = UPPER(TRIM(l.lot_no)) SET l.sold = COALESCE(s.b, 0), "
                                          "l.bal_qty = l.bag - COALESCE(s.b, 0), l.bal_wt = l.wt - l.sold_wt WHERE l.s_no = ?"),
                       {k, k, k, k});
            db.execute(QStringLiteral(
                           "UPDATE stock11 h SET h.bag_sold = (SELECT COALESCE(SUM(bag), 0) FROM sale1 WHERE stk_no = ?), "
                           "h.f_date = COALESCE((SELECT DATE_FORMAT(MAX(date_dt), '%d/%m/%Y') FROM sale1 WHERE stk_no = ?), h.f_date), "
                           "h.gross_sale = (SELECT COALESCE(SUM(amt), 0) FROM sale1 WHERE stk_no = ?), "
                           "h.stk_comp = IF(h.bag_sold + h.lot_ret + h.lot_cold + h.lot_load = "
                           "(SELECT COALESCE(SUM(bag), 0) FROM stock21 WHERE s_no = ?), 1, 0), "
                           "h.net_sale = h.gross_sale - h.tot_exp WHERE h.stk_no = ?"),
                       {k, k, k, k, k});
        });
    });
    // The least a save can do: the line and two increments (no recount from the stored lines).
    const double increments_ms = time_ms(200, [&] {
        const SaleLine l = bench_line(busy, QStringLiteral("L1"), n++);
        db.transaction([&] {
            db.execute(insert_sql, {l.client_code, l.name, l.date, l.lot_id, l.item_code, l.bags, l.gross_wt, l.net_wt,
                                    l.rate, l.rate, l.amount, l.amount, l.net_amount, l.net_amount, l.stk_no});
            db.execute(QStringLiteral("UPDATE stock21 SET sold = sold + ?, bal_qty = bag - sold WHERE s_no = ? AND lot_no = ?"),
                       {l.bags, l.stk_no, l.lot_id});
            db.execute(QStringLiteral("UPDATE stock11 SET bag_sold = bag_sold + ?, gross_sale = gross_sale + ?, "
                                      "net_sale = gross_sale - tot_exp WHERE stk_no = ?"),
                       {l.bags, l.amount, l.stk_no});
        });
    });
    out << QStringLiteral("save a line: store %1 ms, its statements by hand %2 ms, ratio %3; "
                          "line and two increments %4 ms (ratio %5)\n")
               .arg(store_ms, 0, 'f', 2).arg(hand_ms, 0, 'f', 2).arg(store_ms / hand_ms, 0, 'f', 2)
               .arg(increments_ms, 0, 'f', 2).arg(store_ms / increments_ms, 0, 'f', 2);

    // Opening the busy arrival: header, lots, day grid.
    const double open_ms = time_ms(20, [&] {
        db.records(QStringLiteral("SELECT * FROM stock11 WHERE stk_no = ? LIMIT 1"), {busy});
        db.records(QStringLiteral("SELECT l.lot_no, l.item, l.bag, l.bal_qty, COALESCE(i.rate_type, 0) FROM stock21 l "
                                  "LEFT JOIN item i ON UPPER(TRIM(i.name)) = UPPER(TRIM(l.item)) WHERE l.s_no = ?"),
                   {busy});
        db.records(QStringLiteral("SELECT * FROM sale1 WHERE stk_no = ? ORDER BY id"), {busy});
    });
    out << QStringLiteral("open an arrival with its day grid (%1 lines): %2 ms\n")
               .arg(db.scalar(QStringLiteral("SELECT COUNT(*) FROM sale1 WHERE stk_no = ?"), {busy}).toInt())
               .arg(open_ms, 0, 'f', 2);

    const double balance_ms = time_ms(20, [&] { party_balance(QStringLiteral("C17"), db); });
    out << QStringLiteral("buyer's balance on pick: %1 ms\n").arg(balance_ms, 0, 'f', 2);

    // Four clerks, 500 lines each, on one arrival at once.
    const qint64 shared = arrivals + 2;
    db.execute(QStringLiteral("INSERT INTO stock11 (stk_no, date, f_name) VALUES (?, '01/06/2020', 'F')"), {shared});
    db.execute(QStringLiteral("INSERT INTO stock21 (s_no, lot_no, item, party, bag, bal_qty) "
                              "SELECT ?, CONCAT('L', seq), 'POTATO', 'F', 1000000, 1000000 FROM seq_1_to_3"),
               {shared});
    std::atomic<int> failures{0};
    QElapsedTimer clerks_timer;
    clerks_timer.start();
    std::vector<std::thread> clerks;
    for (int c = 0; c < 4; ++c)
        clerks.emplace_back([&, c] {
            try {
                Db own(QStringLiteral("clerk%1").arg(c));
                own.open(tdb.params());
                SaleLineStore s(own, entry_mode(QStringLiteral("sale")), 1);
                for (int i = 0; i < 500; ++i) s.save(bench_line(shared, QStringLiteral("L%1").arg(1 + (i + c) % 3), i));
            } catch (...) {
                ++failures;
            }
        });
    for (auto& t : clerks) t.join();
    const int wrong = db.scalar(QStringLiteral(
                                    "SELECT COUNT(*) FROM stock21 l WHERE l.s_no = ? AND l.sold <> "
                                    "(SELECT COALESCE(SUM(bag), 0) FROM sale1 s WHERE s.stk_no = l.s_no AND s.lot_id = l.lot_no)"),
                                {shared})
                          .toInt();
    out << QStringLiteral("4 clerks x 500 lines on one arrival: %1 s, failures %2, lots whose sold differs from their lines %3\n")
               .arg(clerks_timer.elapsed() / 1000.0).arg(failures.load()).arg(wrong);
    out.flush();
    return failures.load() == 0 && wrong == 0 ? 0 : 1;
}
