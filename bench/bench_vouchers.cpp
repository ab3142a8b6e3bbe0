// The voucher store on a busy firm's year: next number and a line insert on a small book and on
// 200,000 vouchers (the figures must not grow with the book), each against the same statement
// typed by hand; then two desks saving 500 receipts each at once.
//
//   <build>/bin/bench_vouchers [vouchers]     (--small: 20,000 vouchers, two desks of 100; ctest runs it so)
// The server comes from TAVRO_TEST_DB_HOST / _PORT / _USER / _PASSWORD, as for the tests.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

#include "accounts/voucher_store.h"
#include "bench_timing.h"
#include "support/test_db.h"

using namespace tavro;

namespace {

QTextStream out(stdout);

using bench::time_ms;

VoucherLine receipt(const QString& party) {
    VoucherLine l;
    l.type = QStringLiteral("CR");
    l.vdate = QStringLiteral("15/05/2026");
    l.main_code = QStringLiteral("CASH");
    l.main_name = QStringLiteral("CASH IN HAND");
    l.party_code = party;
    l.party_name = party;
    l.party_group = QStringLiteral("J61");
    l.amount = 1000;
    return l;
}

void fill(int vouchers) {
    db_conn.execute(QStringLiteral("DELETE FROM cash1"));
    db_conn.execute(QStringLiteral("INSERT INTO cash1 (voc_no, vdate, type, sno, debit_acc, credit_acc, debit_amt, credit_amt) "
                                   "SELECT 1 + seq DIV 2, '15/05/2026', ELT(1 + seq % 4, 'CR', 'CP', 'BR', 'BP'), 1, 'CASH', "
                                   "CONCAT('C', seq % 20000), 100, 100 FROM seq_1_to_%1")
                        .arg(vouchers));
}

struct Figures {
    double next = 0, insert = 0, next_hand = 0, insert_hand = 0;
};

Figures measure() {
    Figures f;
    f.next = time_ms(51, [] { (void)next_voucher_number(1, false, QStringLiteral("CR"), db_conn); });
    f.next_hand = time_ms(51, [] {
        (void)db_conn.scalar(QStringLiteral("SELECT COALESCE(MAX(voc_no), 0) + 1 FROM cash1 WHERE type = 'CR'"));
    });
    f.insert = time_ms(51, [] {
        VoucherLine l = receipt(QStringLiteral("C1"));
        l.voc_no = next_voucher_number(1, false, l.type, db_conn);
        (void)store_voucher_line({l, true}, db_conn);
    });
    f.insert_hand = time_ms(51, [] {
        db_conn.execute(QStringLiteral("INSERT INTO cash1 (voc_no, vdate, type, sno, debit_acc, credit_acc, debit_amt, "
                                       "credit_amt) VALUES (999999, '15/05/2026', 'CR', 1, 'CASH', 'C1', 1000, 1000)"));
    });
    return f;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString arg = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool small_run = arg == QLatin1String("--small");
    const int big = small_run ? 20000 : arg.toInt() > 0 ? arg.toInt() : 200000;
    const int per_desk = small_run ? 100 : 500;
    TestDatabase tdb(QStringLiteral("bench_vouchers"));

    fill(2000);
    const Figures small = measure();
    fill(big);
    const Figures large = measure();
    out << QStringLiteral("next number   2,000: %1 ms  %2: %3 ms  (by hand %4 ms; large/small %5)\n")
               .arg(small.next, 0, 'f', 2).arg(big).arg(large.next, 0, 'f', 2).arg(large.next_hand, 0, 'f', 2)
               .arg(large.next / small.next, 0, 'f', 2);
    out << QStringLiteral("line insert   2,000: %1 ms  %2: %3 ms  (plain INSERT %4 ms; large/small %5)\n")
               .arg(small.insert, 0, 'f', 2).arg(big).arg(large.insert, 0, 'f', 2).arg(large.insert_hand, 0, 'f', 2)
               .arg(large.insert / small.insert, 0, 'f', 2);

    // Two desks, 500 receipts each, at once: every receipt a voucher of its own number.
    db_conn.execute(QStringLiteral("DELETE FROM cash1 WHERE type = 'BR'"));
    const DbParams params = tdb.params();
    QElapsedTimer t;
    t.start();
    auto desk = [&](const QString& name) {
        Db db(name);
        db.open(params);
        for (int i = 0; i < per_desk; ++i) {
            VoucherLine l = receipt(name);
            l.type = QStringLiteral("BR");
            l.voc_no = next_voucher_number(1, false, l.type, db);
            (void)store_voucher_line({l, true}, db);
        }
    };
    std::thread a([&] { desk(QStringLiteral("desk_a")); });
    std::thread b([&] { desk(QStringLiteral("desk_b")); });
    a.join();
    b.join();
    const int distinct = db_conn.scalar(QStringLiteral("SELECT COUNT(DISTINCT voc_no) FROM cash1 WHERE type = 'BR'")).toInt();
    const int rows = db_conn.scalar(QStringLiteral("SELECT COUNT(*) FROM cash1 WHERE type = 'BR'")).toInt();
    out << QStringLiteral("two desks x %1 receipts: %2 rows, %3 distinct vouchers, %4 ms\n")
               .arg(per_desk).arg(rows).arg(distinct).arg(t.elapsed());
    out.flush();
    return distinct == 2 * per_desk && rows == 2 * per_desk ? 0 : 1;
}
