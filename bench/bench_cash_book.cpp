// The cash book on a busy year of vouchers (about 550 a day): one day of the cash book against its
// statements typed by hand; a month built day by day (each day's opening read from the year's
// start, as a single day is) against the same month read at once with a running opening;
// "Display &All" over a month and over the year through the window; the print feed of the year;
// a month's voucher book; the renumbering of the year's vouchers. Ratios are from one run.
//
//   cmake --build <build> --target bench_cash_book && <build>/bin/bench_cash_book [--small]
// The server comes from TAVRO_TEST_DB_HOST / _PORT / _USER / _PASSWORD, as for the tests.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <vector>

#include "accounts/cash_book.h"
#include "accounts/cash_book_audit.h"
#include "accounts/cash_book_form.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "platform/db/date_column.h"
#include "platform/dbf/dbf.h"
#include "support/test_db.h"
#include "bench_common.h"

using namespace tavro;
using bench::time_ms;

namespace {

const QString kDay = QStringLiteral("15/10/2020");
QTextStream out(stdout);

void line(const QString& text) {
    out << text << '\n';
    out.flush();
}

void build_year(Db& db, const bench::Size& size) {
    QElapsedTimer timer;
    timer.start();
    db.execute(QStringLiteral("INSERT INTO tbl_client (code, name, client_group) SELECT CONCAT('C', seq), CONCAT('Customer ', seq), "
                              "IF(seq % 3 = 0, 'J61', 'S1') FROM seq_1_to_%1")
                   .arg(size.parties));
    // Cash receipts and payments, bank receipts and payments, contras and journals over the year,
    // with discounts and a firm on some.
    db.execute(QStringLiteral("INSERT INTO cash1 (voc_no, vdate, type, debit_acc, dname, credit_acc, cname, debit_amt, credit_amt, "
                              "disc, extra, narration, udhar, firm) SELECT seq, DATE_FORMAT(DATE '2020-04-01' + INTERVAL seq % 365 DAY, "
                              "'%d/%m/%Y'), ELT(1 + seq % 6, 'CR', 'CP', 'BR', 'BP', 'CT', 'JEC'), "
                              "IF(seq % 6 IN (0, 4), 'CA3', IF(seq % 6 = 2, 'B1', CONCAT('C', seq % %2))), 'Debit', "
                              "IF(seq % 6 IN (1, 4), 'CA3', IF(seq % 6 = 3, 'B1', CONCAT('C', seq % %2))), 'Credit', "
                              "100 + seq % 500, 100 + seq % 500, seq % 3, 0, 'bench', 0, seq % 3 FROM seq_1_to_%1")
                   .arg(size.vouchers)
                   .arg(size.parties));
    // Sale lines, 5 % of them cash sales.
    db.execute(QStringLiteral("INSERT INTO sale1 (date, client_code, amt, comm, net_amt) SELECT "
                              "DATE_FORMAT(DATE '2020-04-01' + INTERVAL seq % 365 DAY, '%d/%m/%Y'), "
                              "IF(seq % 20 = 0, 'CASHSALE', CONCAT('C', seq % %2)), 100, 5, 106 FROM seq_1_to_%1")
                   .arg(size.sale_lines)
                   .arg(size.parties));
    db.execute(QStringLiteral("INSERT INTO client_open (client_id, amount, firm) VALUES ('CA3', 5000, 1)"));
    db.execute(QStringLiteral("ANALYZE TABLE cash1, sale1, tbl_client"));
    line(QStringLiteral("year built: %1 vouchers, %2 sale lines, %3 parties in %4 s")
             .arg(size.vouchers)
             .arg(size.sale_lines)
             .arg(size.parties)
             .arg(timer.elapsed() / 1000.0, 0, 'f', 1));
}

// The day's statements by hand: the running sums of the cash account and of the cash sales up to
// the day, and the day's voucher rows.
void day_by_hand(Db& db) {
    const QDate day(2020, 10, 15);
    for (const char* side : {"debit", "credit"})
        db.records(QStringLiteral("SELECT d, SUM(s) OVER (ORDER BY d) FROM (SELECT vdate_dt AS d, SUM(%1_amt) AS s FROM cash1 "
                                  "WHERE %1_acc = 'CA3' AND vdate_dt <= ? GROUP BY vdate_dt) x")
                       .arg(QLatin1String(side)),
                   {day});
    db.records(QStringLiteral("SELECT d, SUM(s) OVER (ORDER BY d) FROM (SELECT date_dt AS d, SUM(net_amt) AS s FROM sale1 "
                              "WHERE client_code = 'CASHSALE' AND date_dt <= ? GROUP BY date_dt) x"),
               {day});
    db.records(QStringLiteral("SELECT * FROM cash1 WHERE vdate_dt = ? ORDER BY voc_no, id"), {day});
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Size size = bench::year_size(app.arguments());
    const bool small = app.arguments().contains(QStringLiteral("--small"));
    TestDatabase tdb(QStringLiteral("bench_cash_book"));
    Db& db = tdb.db();
    line(QStringLiteral("server: buffer pool %1 MB, tmp tables %2 MB")
             .arg(db.scalar(QStringLiteral("SELECT @@innodb_buffer_pool_size / 1048576")).toInt())
             .arg(db.scalar(QStringLiteral("SELECT @@tmp_table_size / 1048576")).toInt()));
    build_year(db, size);
    firm_no = 1;
    cash_book_kind = 1;
    set_setup_value(QStringLiteral("cash_here"), 1);

    CashBookOptions o = CashBookOptions::current();
    o.combined = true;
    const int runs = small ? 1 : 5;
    const double hand = time_ms(runs, [&] { day_by_hand(db); });
    const double day = time_ms(runs, [&] { build_cash_book_day(db, o, kDay); });
    line(QStringLiteral("cash book of one day (combined): %1 ms, by hand %2 ms, ratio %3")
             .arg(day, 0, 'f', 1)
             .arg(hand, 0, 'f', 1)
             .arg(day / hand, 0, 'f', 2));

    // A month: each day alone (its opening from the year's start) against the month at once.
    const QString from = QStringLiteral("01/10/2020"), to = QStringLiteral("31/10/2020");
    const double per_day = time_ms(1, [&] {
        for (QDate d(2020, 10, 1); d <= QDate(2020, 10, 31); d = d.addDays(1))
            build_cash_book_day(db, o, d.toString(QStringLiteral("dd/MM/yyyy")));
    });
    const double at_once = time_ms(runs, [&] { build_cash_book_days(db, o, from, to, [](const CashBookDay&) {}); });
    line(QStringLiteral("a month of days: day by day %1 ms, at once %2 ms, ratio %3")
             .arg(per_day, 0, 'f', 0)
             .arg(at_once, 0, 'f', 0)
             .arg(per_day / at_once, 0, 'f', 1));

    // "Display &All" through the window: a month and the year, into the grid.
    gNEWCASHBK& w = form<gNEWCASHBK>();
    w.load();
    w.Check1.set_value(1);
    w.moredate.set_value(1);
    w.moredate_Click();
    for (const QString& last : {to, QStringLiteral("31/03/2021")}) {
        w.Text1.set_text(last == to ? from : QStringLiteral("01/04/2020"));
        const QString first = w.Text1.text();
        w.Text2.set_text(last);
        const double all = time_ms(1, [&] { w.multi_click_Click(); });
        const int days = int(parse_date_text(first)->daysTo(*parse_date_text(last))) + 1;
        line(QStringLiteral("Display All, %1 to %2: %3 ms, %4 grid rows (%5 ms a day)")
                 .arg(first, last)
                 .arg(all, 0, 'f', 0)
                 .arg(w.receipt_row)
                 .arg(all / days, 0, 'f', 1));
    }
    // The print feed of the year's grid.
    QTemporaryDir feeds;
    dbf_db.open(feeds.path());
    const double feed = time_ms(1, [&] {
        write_cash_book_feed(dbf_db, w.g, std::max(w.receipt_row, w.payment_row), 0, 0, QStringLiteral("Bench"),
                             QStringLiteral("Cash Book"));
    });
    line(QStringLiteral("print feed of the year: %1 ms, %2 rows").arg(feed, 0, 'f', 0).arg(std::max(w.receipt_row, w.payment_row)));

    // A month's cash voucher book, and the renumbering of the year's vouchers.
    VoucherBookRun run;
    run.from = from;
    run.to = to;
    run.account = QStringLiteral("CA3");
    int rows = 0;
    const double book = time_ms(runs, [&] { rows = fill_voucher_book(db, run).rows; });
    line(QStringLiteral("cash voucher book of a month: %1 ms, %2 rows").arg(book, 0, 'f', 1).arg(rows));
    db.execute(QStringLiteral("UPDATE cash1 SET voc_no = 1000000 - voc_no"));
    AuditRenumber renumbered;
    const double renumber = time_ms(1, [&] { renumbered = renumber_audit_vouchers(db, 1); });
    line(QStringLiteral("renumbering the year: %1 ms, %2 vouchers, %3 rows")
             .arg(renumber, 0, 'f', 0)
             .arg(renumbered.vouchers)
             .arg(renumbered.changed));
    delete form_if_exists<gNEWCASHBK>();
    return 0;
}
