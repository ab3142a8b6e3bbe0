// Settling arrivals on a busy year: the farmer bill of a 200-line arrival from the lines to
// PDF, the completion of an arrival of 30 lots, and the balance-stock list (every arrival's sold
// bags recounted, then the arrivals with a balance) over 100,000 arrivals, each beside the same
// work done by hand (the plain statements, or the correlated recount as the old screen ran it).
//
//   cmake --build <build> --target bench_settlement && <build>/bin/bench_settlement [--small]
// The server comes from TAVRO_TEST_DB_HOST / _PORT / _USER / _PASSWORD, as for the tests.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include "bench_common.h"
#include "core/report_feeds.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "entry/settlement/completion.h"
#include "entry/settlement/farmer_bill.h"
#include "entry/settlement/stock_checks.h"
#include "platform/dbf/dbf.h"
#include "platform/files/paths.h"
#include "platform/reports/report_control.h"
#include "support/test_db.h"

using namespace tavro;
using bench::time_ms;

namespace {

QTextStream out(stdout);

void report(const QString& what, double ms, double by_hand) {
    out << QStringLiteral("%1: %2 ms (by hand %3 ms, ratio %4)\n")
               .arg(what).arg(ms, 0, 'f', 1).arg(by_hand, 0, 'f', 1).arg(by_hand > 0 ? ms / by_hand : 0, 0, 'f', 2);
    out.flush();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Size size = bench::year_size(app.arguments());
    const bool small = app.arguments().contains(QStringLiteral("--small"));
    const int arrivals = small ? 1000 : 100000;
    QTemporaryDir home;
    paths::set_home(home.path());
    QDir(home.path()).mkpath(QStringLiteral("tavrox/report"));
    const QDir shipped(QStringLiteral(TAVRO_SOURCE_DIR "/reports"));
    for (const QString& f : shipped.entryList({QStringLiteral("fbill*.rpt")}, QDir::Files))
        QFile::copy(shipped.filePath(f), home.path() + QStringLiteral("/tavrox/report/") + f);
    TestDatabase tdb(QStringLiteral("bench_settlement"));
    Db& db = tdb.db();
    firm_no = 1;
    declare_report_feeds();

    // The year: arrivals of three lots with three sale lines each; one of 200 lines (and its 30
    // lots) to settle and print.
    db.execute(QStringLiteral("INSERT INTO stock11 (stk_no, date, f_name, lot_no) SELECT seq, '01/06/2020', "
                              "CONCAT('Farmer ', seq), 30 FROM seq_1_to_%1").arg(arrivals));
    db.execute(QStringLiteral("INSERT INTO stock21 (s_no, lot_no, item, bag, wt, comm_ret) SELECT a.seq, CONCAT('L', l.seq), "
                              "'POTATO', 10, 500, l.seq FROM seq_1_to_%1 a, seq_1_to_3 l").arg(arrivals));
    db.execute(QStringLiteral("INSERT INTO sale1 (date, client_code, name, lot_id, item_code, pkg_code, bag, nwt, rate, amt, "
                              "net_amt, stk_no) SELECT '02/06/2020', 'C1', 'Customer', CONCAT('L', l.seq), 'POTATO', 'JUTE', "
                              "3, 150, 20, 3000, 3000, a.seq FROM seq_1_to_%1 a, seq_1_to_3 l").arg(arrivals));
    const qint64 truck = arrivals + 1;
    db.execute(QStringLiteral("INSERT INTO stock11 (stk_no, date, f_name, truck_no, lot_no) VALUES (?, '01/06/2020', "
                              "'RAMESH PATIL', 'MH15 AB 1234', 300)"), {truck});
    db.execute(QStringLiteral("INSERT INTO stock21 (s_no, lot_no, item, bag, wt, comm_ret) SELECT ?, CONCAT('L', seq), "
                              "'POTATO', 10, 500, seq FROM seq_1_to_30"), {truck});
    db.execute(QStringLiteral("INSERT INTO sale1 (date, client_code, name, lot_id, item_code, pkg_code, bag, nwt, rate, amt, "
                              "net_amt, stk_no) SELECT '02/06/2020', CONCAT('C', seq), CONCAT('Buyer ', seq), "
                              "CONCAT('L', 1 + seq % 30), 'POTATO', 'JUTE', 1.5, 75, 20 + seq % 7, 75 * (20 + seq % 7), "
                              "75 * (20 + seq % 7), ? FROM seq_1_to_200"), {truck});
    out << QStringLiteral("year: %1 arrivals, %2 sale lines\n").arg(arrivals + 1).arg(arrivals * 3 + 200);

    // Completion of the 30-lot arrival, with the firm's separate expense summary.
    set_setup_value(QStringLiteral("stk_Exp_seperate"), 1);
    settle::CompletionRequest rq;
    rq.stk_no = truck;
    rq.mode = sale::entry_mode(QStringLiteral("sale"));
    rq.complete = true;
    rq.stk_exp_separate = true;
    rq.expenses.values = {1000, 5000, 50, 0, 0, 200, 2000, 0, 0, 0, 0, 0, 0, 300};
    const double complete_ms = time_ms(std::max(size.runs, 5), [&] { settle::complete_arrival(db, rq); });
    const double complete_hand = time_ms(std::max(size.runs, 5), [&] {
        db.transaction([&] {
            db.execute(QStringLiteral("UPDATE stock21 SET majuri = IF(comm_ret = 1, 1000, 0), transport = IF(comm_ret = 1, 5000, 0), "
                                      "truck_rokra = 0 WHERE s_no = ?"), {truck});
            db.execute(QStringLiteral("DELETE FROM stk_exp1 WHERE stk_no = ?"), {truck});
            db.execute(settle::stock_expense_rows_sql(QStringLiteral("stk_exp1"), QStringLiteral("stock21"), true), {truck});
            db.execute(QStringLiteral("UPDATE stock11 SET stk_comp = 1, bag_sold = (SELECT SUM(bag) FROM sale1 WHERE stk_no = ?), "
                                      "gross_sale = (SELECT SUM(amt) FROM sale1 WHERE stk_no = ?) WHERE stk_no = ?"),
                       {truck, truck, truck});
        });
    });
    report(QStringLiteral("completion of an arrival of 30 lots"), complete_ms, complete_hand);

    // The farmer bill of 200 lines: the feed, then the template to PDF.
    settle::FarmerBillRequest bill;
    bill.stk_no = truck;
    bill.mode = rq.mode;
    bill.company_name = QStringLiteral("Bench Traders");
    QTemporaryDir pdfs;
    ReportControl crep;
    crep.set_report_file_name(QStringLiteral("c:\\tavrox\\report\\fbill.rpt"));
    int rows = 0;
    const double feed_ms = time_ms(size.runs, [&] { rows = settle::write_farmer_bill(db, dbf_db, bill).rows; });
    const double pdf_ms = time_ms(size.runs, [&] { crep.export_pdf(pdfs.filePath(QStringLiteral("bill.pdf"))); });
    const double read_hand = time_ms(size.runs, [&] {
        db.records(QStringLiteral("SELECT * FROM sale1 WHERE stk_no = ? ORDER BY id"), {truck});
    });
    report(QStringLiteral("farmer bill of %1 lines: feed").arg(rows), feed_ms, read_hand);
    out << QStringLiteral("    feed to PDF %1 ms, bill to PDF %2 ms\n").arg(pdf_ms, 0, 'f', 1).arg(feed_ms + pdf_ms, 0, 'f', 1);

    // The balance-stock list: set-based recount and list, against the old correlated recount.
    size_t listed = 0;
    const double list_ms = time_ms(size.runs, [&] { listed = settle::balance_stock(db, 1).size(); });
    const double list_hand = time_ms(size.runs, [&] {
        db.execute(QStringLiteral("UPDATE stock11 SET bag_sold = (SELECT SUM(bag) FROM sale1 WHERE sale1.stk_no = stock11.stk_no)"));
        db.records(QStringLiteral("SELECT stk_no, f_name, lot_no, bag_sold, lot_ret, lot_cold, lot_load, "
                                  "(lot_no - (bag_sold + lot_ret + lot_cold + lot_load)) FROM stock11 WHERE "
                                  "(lot_no - (bag_sold + lot_ret + lot_cold + lot_load)) <> 0"));
    });
    report(QStringLiteral("balance-stock list over %1 arrivals (%2 listed)").arg(arrivals + 1).arg(listed), list_ms, list_hand);
    const double recount_ms = time_ms(size.runs, [&] { settle::recount_arrival_bags(db, 1); });
    out << QStringLiteral("    of which the recount of every arrival's sold bags %1 ms\n").arg(recount_ms, 0, 'f', 1);
    return rows == 200 ? 0 : 1;
}
