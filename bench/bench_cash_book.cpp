// The cash book on a busy year of vouchers: one day of the cash book (opening from the books, the
// day's sections, the closing) against its core statements typed by hand, and "Display &All" over
// the whole year through the window.
//
//   cmake --build <build> --target bench_cash_book && <build>/bin/bench_cash_book [vouchers of the year]
// The server comes from TAVRO_TEST_DB_HOST / _PORT / _USER / _PASSWORD, as for the tests.
#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <vector>

#include "accounts/cash_book.h"
#include "accounts/cash_book_form.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "support/test_db.h"
#include "bench_timing.h"

using namespace tavro;
using bench::time_ms;

namespace {

const QString kDay = QStringLiteral("15/10/2020");
QTextStream out(stdout);

void build_year(Db& db, int vouchers) {
    QElapsedTimer timer;
    timer.start();
    db.execute(QStringLiteral("INSERT INTO tbl_client (code, name, client_group) SELECT CONCAT('C', seq), CONCAT('Customer ', seq), "
                              "IF(seq % 3 = 0, 'J61', 'S1') FROM seq_1_to_2000"));
    // Cash receipts and payments, bank receipts and payments, contras and journals over the year.
    db.execute(QStringLiteral("INSERT INTO cash1 (voc_no, vdate, type, debit_acc, dname, credit_acc, cname, debit_amt, credit_amt, "
                              "disc, extra, narration, udhar, firm) SELECT seq, DATE_FORMAT(DATE '2020-04-01' + INTERVAL seq % 365 DAY, "
                              "'%d/%m/%Y'), ELT(1 + seq % 6, 'CR', 'CP', 'BR', 'BP', 'CT', 'JEC'), "
                              "IF(seq % 6 IN (0, 4), 'CA3', IF(seq % 6 = 2, 'B1', CONCAT('C', seq % 2000))), 'Debit', "
                              "IF(seq % 6 IN (1, 4), 'CA3', IF(seq % 6 = 3, 'B1', CONCAT('C', seq % 2000))), 'Credit', "
                              "100 + seq % 500, 100 + seq % 500, seq % 3, 0, 'bench', 0, seq % 3 FROM seq_1_to_%1")
                   .arg(vouchers));
    db.execute(QStringLiteral("INSERT INTO sale1 (date, client_code, amt, comm, net_amt) SELECT "
                              "DATE_FORMAT(DATE '2020-04-01' + INTERVAL seq % 365 DAY, '%d/%m/%Y'), "
                              "IF(seq % 9 = 0, 'CASHSALE', CONCAT('C', seq % 2000)), 100, 5, 106 FROM seq_1_to_%1")
                   .arg(vouchers));
    db.execute(QStringLiteral("INSERT INTO client_open (client_id, amount, firm) VALUES ('CA3', 5000, 1)"));
    db.execute(QStringLiteral("ANALYZE TABLE cash1, sale1, tbl_client"));
    out << QStringLiteral("year built: %1 vouchers, %1 sale lines in %2 s\n").arg(vouchers).arg(timer.elapsed() / 1000.0, 0, 'f', 1);
    out.flush();
}

// The day's core statements by hand: the opening's three sums and the day's voucher rows.
void day_by_hand(Db& db) {
    const QDate day(2020, 10, 15);
    db.scalar(QStringLiteral("SELECT SUM(debit_amt) FROM cash1 WHERE debit_acc = 'CA3' AND vdate_dt < ?"), {day});
    db.scalar(QStringLiteral("SELECT SUM(credit_amt) FROM cash1 WHERE credit_acc = 'CA3' AND vdate_dt < ?"), {day});
    db.scalar(QStringLiteral("SELECT SUM(net_amt) FROM sale1 WHERE client_code = 'CASHSALE' AND date_dt < ?"), {day});
    db.records(QStringLiteral("SELECT * FROM cash1 WHERE vdate_dt = ? ORDER BY voc_no, id"), {day});
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // --small: a small year, so the test run keeps the benchmark working; a number: that many vouchers.
    const QString size = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    const bool small = size == QLatin1String("--small");
    const int vouchers = small ? 3000 : size.isEmpty() ? 200000 : size.toInt();
    TestDatabase tdb(QStringLiteral("bench_cash_book"));
    Db& db = tdb.db();
    build_year(db, vouchers);
    firm_no = 1;
    cash_book_kind = 1;
    set_setup_value(QStringLiteral("cash_here"), 1);

    CashBookOptions o = CashBookOptions::current();
    o.combined = true;
    const double hand = time_ms(5, [&] { day_by_hand(db); });
    const double day = time_ms(5, [&] { build_cash_book_day(db, o, kDay); });
    out << QStringLiteral("cash book of one day (combined): %1 ms, by hand %2 ms, ratio %3\n")
               .arg(day, 0, 'f', 1)
               .arg(hand, 0, 'f', 1)
               .arg(day / hand, 0, 'f', 2);
    out.flush();

    gNEWCASHBK& w = form<gNEWCASHBK>();
    w.load();
    w.Check1.set_value(1);
    w.moredate.set_value(1);
    w.moredate_Click();
    w.Text1.set_text(QStringLiteral("01/04/2020"));
    w.Text2.set_text(small ? QStringLiteral("30/04/2020") : QStringLiteral("31/03/2021"));
    const double all = time_ms(1, [&] { w.multi_click_Click(); });
    out << QStringLiteral("Display All, %1 to %2: %3 ms, %4 grid rows (%5 ms a day)\n")
               .arg(QStringLiteral("01/04/2020"), w.Text2.text())
               .arg(all, 0, 'f', 0)
               .arg(w.receipt_row)
               .arg(all / (small ? 30 : 365), 0, 'f', 1);
    out.flush();
    return 0;
}
