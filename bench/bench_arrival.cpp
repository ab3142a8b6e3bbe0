// The arrival store on a busy market's year: 100,000 arrivals (300 a day), 300,000 lots and
// 20,000 parties. Opening an arrival of 30 lots and storing a lot are timed against the same
// statements typed by hand; the next-number read is timed on the full book and on a nearly empty
// one; two clerks then save arrivals at once for a while and the numbers and lots are counted.
//
//   cmake --build <build> --target bench_arrival && <build>/bench/bench_arrival [--small] [seconds]
// The server comes from TAVRO_TEST_DB_HOST / _PORT / _USER / _PASSWORD, as for the tests.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <atomic>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include "entry/arrival/stk_arrival.h"
#include "entry/arrival_base/arrival_store.h"
#include "bench_timing.h"
#include "support/test_db.h"

using namespace tavro;
using namespace tavro::arrival;

namespace {

QTextStream out(stdout);

using bench::time_ms;

void report(const QString& what, double ms, double by_hand_ms) {
    out << qSetFieldWidth(40) << Qt::left << what << qSetFieldWidth(0)
        << QStringLiteral(" store %1 ms, by hand %2 ms, ratio %3\n").arg(ms, 0, 'f', 2).arg(by_hand_ms, 0, 'f', 2).arg(ms / by_hand_ms, 0, 'f', 2);
    out.flush();
}

Header header(qint64 no) {
    Header h;
    h.stk_no = no;
    h.date = QStringLiteral("01/12/2026");
    h.g_ldgr = QStringLiteral("F1");
    h.f_name = QStringLiteral("Farmer 1");
    h.lot_no = 30;
    return h;
}

Lot lot(int row) {
    Lot l;
    l.party = QStringLiteral("Farmer 1");
    l.party_code = QStringLiteral("F1");
    l.item = QStringLiteral("ONION");
    l.lot_no = QStringLiteral("L%1").arg(row);
    l.bags = QStringLiteral("10");
    l.weight = QStringLiteral("500");
    l.packing = QStringLiteral("JUTE");
    l.row = row;
    l.expenses.assign(14, 0.0);
    return l;
}

void build_year(Db& db, int arrivals, int parties) {
    QElapsedTimer timer;
    timer.start();
    db.execute(QStringLiteral("INSERT INTO tbl_client (code, name, client_group) SELECT CONCAT('F', seq), CONCAT('Farmer ', seq), "
                              "'C54' FROM seq_1_to_%1").arg(parties));
    db.execute(QStringLiteral("INSERT INTO stock11 (stk_no, date, g_ldgr, f_name, lot_no, item) SELECT seq, "
                              "DATE_FORMAT(DATE('2026-04-01') + INTERVAL (seq DIV 300) DAY, '%d/%m/%Y'), CONCAT('F', seq % %2 + 1), "
                              "CONCAT('Farmer ', seq % %2 + 1), 30, 'ONION' FROM seq_1_to_%1").arg(arrivals).arg(parties));
    db.execute(QStringLiteral("INSERT INTO stock21 (s_no, party, sub_code, item, lot_no, bag, bal_qty, wt, bal_wt, packing, comm_ret, "
                              "unique_code) SELECT a.seq, 'Farmer', 'NO-SUB', 'ONION', CONCAT('L', l.seq), 10, 10, 500, 500, 'JUTE', "
                              "l.seq, CONCAT(a.seq, '-F-ONION-L', l.seq, '-10-500-JUTE-', l.seq) FROM seq_1_to_%1 a, seq_1_to_3 l")
                   .arg(arrivals));
    out << QStringLiteral("year built: %1 arrivals, %2 lots, %3 parties in %4 s\n")
               .arg(arrivals).arg(arrivals * 3).arg(parties).arg(timer.elapsed() / 1000.0, 0, 'f', 1);
    out.flush();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool small = app.arguments().contains(QStringLiteral("--small"));
    int seconds = small ? 3 : 60;
    for (const QString& a : app.arguments())
        if (a.toInt() > 0) seconds = a.toInt();
    const int arrivals = small ? 2000 : 100000;
    const int parties = small ? 500 : 20000;

    TestDatabase tdb(QStringLiteral("bench_arrival"));
    Db& db = tdb.db();
    build_year(db, arrivals, parties);
    const ArrivalProfile& profile = stk_arrival::stock_profile();
    ArrivalStore store(db, profile, 1);

    // An arrival of 30 lots, stored through the store.
    const qint64 big = store.next_number();
    for (int r = 1; r <= 30; ++r) store.store_lot(header(big), r == 1, lot(r), {}, true);

    // Opening it: header and lots.
    const double open_ms = time_ms(30, [&] {
        store.header(big);
        store.lots(big);
    });
    const double open_hand = time_ms(30, [&] {
        db.records(QStringLiteral("SELECT * FROM stock11 WHERE stk_no = ? LIMIT 1"), {big});
        db.records(QStringLiteral("SELECT * FROM stock21 WHERE s_no = ? ORDER BY id"), {big});
    });
    report(QStringLiteral("open an arrival of 30 lots"), open_ms, open_hand);

    // Storing one more lot (header rewritten, lot inserted, expense lot kept, items listed).
    int row = 31;
    const double store_ms = time_ms(30, [&] { store.store_lot(header(big), false, lot(row++), {}, true); });
    const double store_hand = time_ms(30, [&] {
        db.transaction([&] {
            db.execute(QStringLiteral("UPDATE stock11 SET date = ?, g_ldgr = ?, lot_no = ? WHERE stk_no = ?"),
                       {QStringLiteral("01/12/2026"), QStringLiteral("F1"), 30, big});
            db.execute(QStringLiteral("INSERT INTO stock21 (s_no, party, item, lot_no, bag, bal_qty, wt, bal_wt, packing) "
                                      "VALUES (?, 'Farmer', 'ONION', 'X', 10, 10, 500, 500, 'JUTE')"),
                       {big});
        });
    });
    report(QStringLiteral("store a lot"), store_ms, store_hand);

    // The next number on the full book and on a book of ten arrivals.
    const double next_full = time_ms(50, [&] { store.next_number(); });
    db.execute(QStringLiteral("INSERT INTO stock12 (stk_no) SELECT seq FROM seq_1_to_10"));
    ArrivalStore small_book(db, profile, 2);
    const double next_small = time_ms(50, [&] { small_book.next_number(); });
    out << QStringLiteral("next number: full book %1 ms, ten arrivals %2 ms, ratio %3\n")
               .arg(next_full, 0, 'f', 3).arg(next_small, 0, 'f', 3).arg(next_full / next_small, 0, 'f', 2);

    // Two clerks saving new arrivals at once.
    std::atomic<bool> stop{false};
    std::atomic<int> failures{0};
    std::vector<std::vector<qint64>> got(2);
    const DbParams params = tdb.params();
    std::vector<std::thread> clerks;
    for (int c = 0; c < 2; ++c)
        clerks.emplace_back([&, c] {
            Db conn(QStringLiteral("clerk%1").arg(c));
            try {
                conn.open(params);
                ArrivalStore s(conn, profile, 1);
                while (!stop) {
                    const qint64 offered = s.next_number();
                    const qint64 n = s.store_lot(header(offered), true, lot(1), {}, true).stk_no;
                    s.store_lot(header(n), false, lot(2), {}, true);
                    got[c].push_back(n);
                }
            } catch (...) {
                ++failures;
            }
            conn.close();
        });
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    stop = true;
    for (auto& t : clerks) t.join();
    std::set<qint64> numbers;
    size_t saved = 0;
    for (const auto& v : got) {
        numbers.insert(v.begin(), v.end());
        saved += v.size();
    }
    const int lots_missing = db.scalar(QStringLiteral("SELECT COUNT(*) FROM stock11 h WHERE h.stk_no > ? AND "
                                                      "(SELECT COUNT(*) FROM stock21 l WHERE l.s_no = h.stk_no) <> 2"),
                                       {big})
                                 .toInt();
    out << QStringLiteral("two clerks for %1 s: %2 arrivals saved, %3 distinct numbers, %4 with a lot missing, %5 failures\n")
               .arg(seconds).arg(saved).arg(numbers.size()).arg(lots_missing).arg(failures.load());
    out.flush();
    return (numbers.size() == saved && lots_missing == 0 && failures == 0) ? 0 : 1;
}
