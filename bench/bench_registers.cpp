// The day registers and the cash book summary on a busy firm's year: a year of sale lines and
// vouchers, and one busy day of 2,000 sale lines from 300 arrivals. Each register is timed from
// its feed builder to the PDF, against its snapshot statements typed by hand; the cash book
// summary of the year against its grouped reads by hand.
//
//   cmake --build <build> --target bench_registers && <build>/bin/bench_registers [lines of the year]
// The server comes from TAVRO_TEST_DB_HOST / _PORT / _USER / _PASSWORD, as for the tests.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <vector>

#include "core/setup_access.h"
#include "core/state.h"
#include "platform/reports/report_control.h"
#include "reports/day_feeds.h"
#include "reports/register_screen.h"
#include "bench_common.h"
#include "support/test_db.h"
#include "platform/files/paths.h"

using namespace tavro;

namespace {

const QString kDay = QStringLiteral("15/10/2020");
QTextStream out(stdout);

using bench::time_ms;

void report(const QString& what, double ms, double by_hand_ms) {
    out << qSetFieldWidth(44) << Qt::left << what << qSetFieldWidth(0)
        << QStringLiteral(" %1 ms, by hand %2 ms, ratio %3\n").arg(ms, 0, 'f', 1).arg(by_hand_ms, 0, 'f', 1).arg(ms / by_hand_ms, 0, 'f', 2);
    out.flush();
}

void build_year(Db& db, int lines) {
    QElapsedTimer timer;
    timer.start();
    db.execute(QStringLiteral("INSERT INTO tbl_client (code, name, city, client_group) SELECT CONCAT('C', seq), CONCAT('Customer ', seq), "
                              "'City', 'J61' FROM seq_1_to_2000"));
    // The year: lines spread over the other days, arrivals of 10 lines each.
    db.execute(QStringLiteral("INSERT INTO sale1 (date, date_r, stk_no, client_code, name, pkg_code, item_code, bag, nwt, rate, amt, mtax, "
                              "comm, net_amt) SELECT DATE_FORMAT(DATE '2020-04-01' + INTERVAL IF(seq % 365 = 197, 198, seq % 365) DAY, '%d/%m/%Y'), "
                              "CONCAT('S', seq % 3), 1000 + seq DIV 10, IF(seq % 9 = 0, 'CASHSALE', CONCAT('C', 1 + seq % 2000)), "
                              "'Buyer', 'BAG50', 'POTATO', 1 + seq % 7, 50, 20, 100 + seq % 900, 1, 5, 106 + seq % 900 FROM seq_1_to_%1")
                   .arg(lines));
    // The busy day: 2,000 lines from 300 arrivals (some arrived earlier and sold before).
    db.execute(QStringLiteral("INSERT INTO sale1 (date, date_r, stk_no, client_code, name, pkg_code, item_code, bag, nwt, rate, amt, mtax, "
                              "comm, net_amt, pursale_type, load_cust) SELECT ?, CONCAT('S', seq % 3), 900000 + seq % 300, "
                              "CASE WHEN seq % 9 = 0 THEN 'CASHSALE' WHEN seq % 50 = 0 THEN 'SPECIAL' ELSE CONCAT('C', 1 + seq % 2000) END, "
                              "'Buyer', 'BAG50', 'POTATO', 1 + seq % 7, 50, 20, 100 + seq % 900, 1, 5, 106 + seq % 900, "
                              "IF(seq % 50 = 0, 'LOAD', ''), 'C1' FROM seq_1_to_2000"),
               {kDay});
    db.execute(QStringLiteral("INSERT INTO sale1 (date, date_r, stk_no, client_code, name, amt, net_amt) SELECT '10/10/2020', 'S1', "
                              "900000 + seq % 300, 'C1', 'Buyer', 50, 50 FROM seq_1_to_600"));
    db.execute(QStringLiteral("INSERT INTO stock11 (stk_no, date, f_name, truck_no, stk_comp, date_r, gross_sale, tot_exp, net_sale, lot_no) "
                              "SELECT 900000 + seq, IF(seq % 2 = 0, ?, '10/10/2020'), CONCAT('Farmer ', seq), CONCAT('TR', seq), seq % 2, "
                              "IF(seq % 2 = 1, ?, ''), 5000, 500, 4500, 40 FROM seq_0_to_299"),
               {kDay, kDay});
    db.execute(QStringLiteral("INSERT INTO stock11 (stk_no, date, f_name, truck_no) SELECT 1000 + seq, '01/04/2020', 'Farmer', 'TR' "
                              "FROM seq_0_to_%1")
                   .arg(lines / 10));
    db.execute(QStringLiteral("INSERT INTO stock21 (s_no, sub_code, comm_ret, majuri, post, transport, bag) SELECT 900000 + seq DIV 3, "
                              "CONCAT('S', seq % 3), seq % 3 = 0, 50, 10, 20, 10 FROM seq_0_to_899"));
    db.execute(QStringLiteral("INSERT INTO cash1 (vdate, debit_acc, credit_acc, credit_amt, disc) SELECT "
                              "DATE_FORMAT(DATE '2020-04-01' + INTERVAL seq % 365 DAY, '%d/%m/%Y'), IF(seq % 2 = 0, 'CA3', CONCAT('C', seq % 2000)), "
                              "IF(seq % 2 = 1, 'CA3', CONCAT('C', seq % 2000)), 100 + seq % 500, seq % 3 FROM seq_1_to_%1")
                   .arg(lines / 5));
    db.execute(QStringLiteral("INSERT INTO client_open (client_id, amount, firm) VALUES ('CA3', 5000, 1)"));
    db.execute(QStringLiteral("INSERT INTO l1 (date, client_code, labour, transport, other) VALUES (?, 'C1', 40, 60, 10)"), {kDay});
    db.execute(QStringLiteral("ANALYZE TABLE sale1, stock11, stock21, cash1"));
    out << QStringLiteral("year built: %1 + 2,600 sale lines, %2 vouchers, busy day %3 (2,000 lines, 300 arrivals) in %4 s\n")
               .arg(lines)
               .arg(lines / 5)
               .arg(kDay)
               .arg(timer.elapsed() / 1000.0, 0, 'f', 1);
    out.flush();
}

// The day sale register's snapshot by hand: the copy and the one joined read.
void day_sale_by_hand(Db& db) {
    db.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS hand_lines"));
    db.execute(QStringLiteral("CREATE TEMPORARY TABLE hand_lines AS SELECT * FROM sale1 WHERE date_dt BETWEEN ? AND ?"),
               {QDate(2020, 10, 15), QDate(2020, 10, 15)});
    db.records(QStringLiteral("SELECT l.*, h.f_name, h.truck_no, h.date, e.majuri FROM hand_lines l LEFT JOIN stock11 h ON h.stk_no = l.stk_no "
                              "LEFT JOIN stock21 e ON e.s_no = l.stk_no AND e.comm_ret = 1 ORDER BY l.stk_no, l.date_r, l.id"));
    db.records(QStringLiteral("SELECT s_no, sub_code, majuri FROM stock21 WHERE s_no IN (SELECT stk_no FROM hand_lines)"));
    db.records(QStringLiteral("SELECT stk_no, SUM(amt) FROM sale1 WHERE stk_no IN (SELECT stk_no FROM hand_lines) AND date_dt < ? "
                              "GROUP BY stk_no"),
               {QDate(2020, 10, 15)});
}

void cash_book_by_hand(Db& db) {
    const QVariantList year{QDate(2020, 4, 1), QDate(2021, 3, 31)};
    db.records(QStringLiteral("SELECT vdate, SUM(credit_amt + disc) FROM cash1 WHERE debit_acc = 'CA3' AND vdate_dt BETWEEN ? AND ? GROUP BY vdate"), year);
    db.records(QStringLiteral("SELECT vdate, SUM(credit_amt) FROM cash1 WHERE credit_acc = 'CA3' AND vdate_dt BETWEEN ? AND ? GROUP BY vdate"), year);
    db.records(QStringLiteral("SELECT date, SUM(net_amt) FROM sale1 WHERE client_code = 'CASHSALE' AND date_dt BETWEEN ? AND ? GROUP BY date"), year);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // --small: a small year, so the test run keeps the benchmark working; a number: that many lines.
    const QString size = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    const int lines = size == QLatin1String("--small") ? 5000 : size.isEmpty() ? 1000000 : size.toInt();
    // A private installation folder with the templates that ship with the program.
    QTemporaryDir home;
    paths::set_home(home.path());
    QDir(home.path()).mkpath(QStringLiteral("tavrox/report"));
    const QDir shipped(QStringLiteral(TAVRO_SOURCE_DIR "/reports"));
    for (const QString& f : shipped.entryList({QStringLiteral("*.rpt")}, QDir::Files))
        QFile::copy(shipped.filePath(f), home.path() + QStringLiteral("/tavrox/report/") + f);
    TestDatabase tdb(QStringLiteral("bench_registers"));
    Db& db = tdb.db();
    build_year(db, lines);
    firm_no = 1;
    fin_start_year = 2020;
    company_name = QStringLiteral("Bench Traders");
    set_setup_value(QStringLiteral("tot_firms"), QStringLiteral("1"));
    QTemporaryDir pdfs;
    ReportControl crep;

    struct Register {
        const char* name;
        int report_no;
        reports::FeedResult (*build)(Db&, const reports::FeedRequest&);
        const char* tpl;
    };
    const Register registers[] = {
        {"day sale register (daily1)", 1, reports::build_day_sale_feed, "c:\\tavrox\\daily1.rpt"},
        {"lot detail (dksumm)", 2, reports::build_lot_detail_feed, "c:\\tavrox\\dksumm.rpt"},
        {"customer summary (dailycst)", 1, reports::build_customer_day_feed, "c:\\tavrox\\dailycst.rpt"},
        {"sartau summary (daily5s)", 5, reports::build_sartau_summary_feed, "c:\\tavrox\\daily5s.rpt"},
        {"udhar collection (nnund)", 8, reports::build_udhar_collection_feed, "c:\\tavrox\\report\\nnund.rpt"},
    };
    const double by_hand = time_ms(3, [&] { day_sale_by_hand(db); });
    for (const Register& r : registers) {
        const reports::FeedRequest rq = reports::FeedRequest::current(r.report_no, kDay, kDay);
        int rows = 0;
        const double feed = time_ms(3, [&] { rows = r.build(db, rq).rows; });
        crep.set_report_file_name(QLatin1String(r.tpl));
        const double pdf = time_ms(3, [&] { crep.export_pdf(pdfs.filePath(QStringLiteral("r.pdf"))); });
        report(QStringLiteral("%1, %2 rows: feed").arg(QLatin1String(r.name)).arg(rows), feed, by_hand);
        out << QStringLiteral("    feed to PDF %1 ms, Show to PDF %2 ms\n").arg(pdf, 0, 'f', 1).arg(feed + pdf, 0, 'f', 1);
    }

    cashsumm& screen = form<cashsumm>();
    screen.load();
    const double hand = time_ms(3, [&] { cash_book_by_hand(db); });
    const double cash_book = time_ms(3, [&] { screen.Command1_Click(); });
    report(QStringLiteral("cash book summary, whole year"), cash_book, hand);
    return 0;
}
