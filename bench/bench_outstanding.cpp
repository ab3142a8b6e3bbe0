// The collection desk on a busy firm's year: 20,000 customers and 1,000,000 sale lines with
// 200,000 receipts. Times the outstanding list over every customer (the model built from the
// outstanding table, what the window shows after a key), a receipt posted with the customer
// rebuilt (median over a run of receipts), and the year-end transfer into a next year's
// database, run twice (the second run must leave the next year as the first left it).
//
//   <build>/bin/bench_outstanding            the full year
//   <build>/bin/bench_outstanding --small    a small year (seconds; what ctest runs)
// The server comes from TAVRO_TEST_DB_HOST / _PORT / _USER / _PASSWORD, as for the tests.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlRecord>
#include <QTextStream>

#include "accounts/receipt_writer.h"
#include "bench_common.h"
#include "core/kalam_engine.h"
#include "outstanding/base/outstanding_list.h"
#include "outstanding/base/receipt_desk.h"
#include "outstanding/base/year_end.h"
#include "support/test_db.h"

using namespace tavro;
using namespace tavro::outstanding;

namespace {

bench::Size size;
const QDate kAsOf(2021, 3, 31);
QTextStream out(stdout);

void build_year(Db& db) {
    QElapsedTimer timer;
    timer.start();
    db.execute(QStringLiteral("INSERT INTO tbl_client (code, name, client_group, short_code) "
                              "SELECT CONCAT('C', seq), CONCAT('Customer ', seq), 'J61', '9876500000' FROM seq_1_to_%1")
                   .arg(size.parties));
    db.execute(QStringLiteral("INSERT INTO tbl_client (code, name, client_group) VALUES ('CASH', 'CASH IN HAND', 'J2')"));
    db.execute(QStringLiteral("INSERT INTO sale1 (date, client_code, amt, net_amt) "
                              "SELECT DATE_FORMAT(DATE '2020-04-01' + INTERVAL (seq DIV %2) % 365 DAY, '%d/%m/%Y'), "
                              "CONCAT('C', 1 + seq % %2), 100 + seq % 900, 100 + seq % 900 FROM seq_1_to_%1")
                   .arg(size.sale_lines)
                   .arg(size.parties));
    db.execute(QStringLiteral("INSERT INTO cash1 (vdate, type, debit_acc, credit_acc, debit_amt, credit_amt, vdate_stamp, voc_no) "
                              "SELECT DATE_FORMAT(DATE '2020-04-01' + INTERVAL seq % 365 DAY, '%d/%m/%Y'), 'CR', 'CASH', "
                              "CONCAT('C', 1 + seq % %2), 1000 + seq % 5000, 1000 + seq % 5000, '0', seq FROM seq_1_to_%1")
                   .arg(size.vouchers)
                   .arg(size.parties));
    db.execute(QStringLiteral("ANALYZE TABLE tbl_client, sale1, cash1"));
    kalam::Request rq;
    rq.as_of = kAsOf;
    rq.whole_rupees = true;
    (void)kalam::build(rq, kalam::Destination::OutView, db);
    out << QStringLiteral("year built: %1 customers, %2 sale lines, %3 receipts, %4 open kalams in %5 s\n")
               .arg(size.parties)
               .arg(size.sale_lines)
               .arg(size.vouchers)
               .arg(db.scalar(QStringLiteral("SELECT COUNT(*) FROM out_view")).toInt())
               .arg(timer.elapsed() / 1000.0, 0, 'f', 1);
    out.flush();
}

QString next_year_rows(Db& db, const QString& next) {
    return db.scalar(QStringLiteral("SELECT CONCAT(COUNT(*), '/', SUM(amount), '/', SUM(LENGTH(date_stamp)), '/', "
                                    "MAX(client_id)) FROM ") +
                     quoted_identifier(next) + QStringLiteral(".client_open"))
        .toString();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    size = bench::year_size(app.arguments());
    TestDatabase tdb(QStringLiteral("bench_outstanding"));
    Db& db = tdb.db();
    build_year(db);
    const OutstandingProfile profile = outstand_profile();
    bool failed = false;

    // The list of every customer.
    OutstandingList list;
    const double list_ms = bench::time_ms(size.runs, [&] { list = build_outstanding_list(profile, {}, db); });
    out << QStringLiteral("outstanding list: %1 customers, %2 rows in %3 ms\n")
               .arg(list.customers)
               .arg(list.rows.size())
               .arg(list_ms, 0, 'f', 1);

    // Receipts posted from the list, each customer rebuilt after the commit.
    const PartyRebuild rebuild = one_firm_rebuild(profile, 1, true, kAsOf);
    SingleReceiptDesk desk(profile, {});   // the rebuild timed apart below
    const PaymentAccount cash{QStringLiteral("CASH"), QStringLiteral("CASH IN HAND"), AccountKind::Cash};
    std::vector<double> each, posting, rebuilding;
    int posted = 0;
    for (size_t i = 0; i < list.rows.size() && posted < std::min(100, size.parties); ++i) {
        if (list.rows[i].kind != RowKind::Kalam || (i + 1 < list.rows.size() && list.rows[i + 1].kind == RowKind::Kalam)) continue;
        auto e = entry_from_list(list, int(i), profile, 18, 1, QStringLiteral("31/03/2021"));
        if (!e) continue;
        e->account = cash;
        e->choice = ReceiptChoice::Kalam;
        e->disc = 0;
        e->received_text = QString::number(e->entry_due, 'f', 2);
        QElapsedTimer t;
        t.start();
        const DeskResult r = desk.post(*e, db);
        const double posted_ms = double(t.nsecsElapsed()) / 1e6;
        if (r.saved) (void)rebuild(e->party_code, db);
        each.push_back(double(t.nsecsElapsed()) / 1e6);
        posting.push_back(posted_ms);
        rebuilding.push_back(each.back() - posted_ms);
        if (!r.saved) {
            out << QStringLiteral("  receipt refused: %1\n").arg(r.message);
            failed = true;
            break;
        }
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM out_view WHERE code = ?"), {e->party_code}).toInt() != 0) {
            out << QStringLiteral("  %1 still outstanding after paying everything\n").arg(e->party_code);
            failed = true;
        }
        ++posted;
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    if (!each.empty())
        out << QStringLiteral("receipt posted and customer rebuilt: median %1 ms over %2 receipts (posting %3 ms, rebuild %4 ms)\n")
                   .arg(median(each), 0, 'f', 1)
                   .arg(each.size())
                   .arg(median(posting), 0, 'f', 1)
                   .arg(median(rebuilding), 0, 'f', 1);

    // The year-end transfer into a next year made here, twice.
    const QString this_year = tdb.name().left(40) + QStringLiteral("_20202021");
    const QString next_year = tdb.name().left(40) + QStringLiteral("_20212022");
    tdb.also_drop(next_year);
    db.execute(QStringLiteral("CREATE DATABASE ") + quoted_identifier(next_year));
    db.execute(QStringLiteral("CREATE TABLE ") + quoted_identifier(next_year) + QStringLiteral(".client_open LIKE client_open"));
    YearEndRequest rq;
    rq.fin_year = QStringLiteral("20202021");
    rq.database = this_year;
    rq.company = QStringLiteral("BENCH");
    rq.today = kAsOf;
    int last_progress = 0;
    rq.progress = [&](int done, int) { last_progress = done; };
    YearEndResult first;
    const double year_ms = bench::time_ms(1, [&] { first = transfer_kalams_to_next_year(rq, db); });
    const QString after_first = next_year_rows(db, next_year);
    const double again_ms = bench::time_ms(1, [&] { (void)transfer_kalams_to_next_year(rq, db); });
    const QString after_second = next_year_rows(db, next_year);
    out << QStringLiteral("year-end transfer: %1 kalams in %2 ms; again in %3 ms; progress to %4\n")
               .arg(first.carried)
               .arg(year_ms, 0, 'f', 1)
               .arg(again_ms, 0, 'f', 1)
               .arg(last_progress);
    if (first.outcome != YearEndOutcome::Transferred || after_first != after_second) {
        out << QStringLiteral("  the second transfer changed the next year: %1 / %2 (%3)\n").arg(after_first, after_second, first.message);
        failed = true;
    }
    out.flush();
    return failed ? 1 : 0;
}
