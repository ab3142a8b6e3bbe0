// The collection desk's books around the receipts: the slip printed from the kept rows, the day's
// collection with the deletion of a whole adjustment, the reminder run, and the year-end transfer
// into a second year's database on the same server.
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <tuple>

#include "accounts/receipt_writer.h"
#include "core/kalam_engine.h"
#include "core/procedure_fixture.h"
#include "core/state.h"
#include "outstanding/base/day_collection.h"
#include "outstanding/base/outstanding_list.h"
#include "outstanding/base/parcha.h"
#include "outstanding/base/reminders.h"
#include "outstanding/base/slips.h"
#include "outstanding/base/year_end.h"
#include "platform/clock/clock.h"
#include "platform/dbf/dbf.h"
#include "platform/reports/report_control.h"
#include "support/test_db.h"
#include "outstanding/desk_fixture.h"
#include "support/test_env.h"

using namespace tavro;
using namespace tavro::outstanding;
using namespace tavro::fixture;
using namespace tavro::desk_fixture;

namespace {




ReceiptRow leg(const QString& type, const QString& ref, const QString& debit, const QString& credit, double amount,
               double disc = 0) {
    ReceiptRow r;
    r.type = type;
    r.ref_no = ref;
    r.debit_code = debit;
    r.credit_code = credit;
    r.credit_name = credit + QStringLiteral(" NAME");
    r.amount = amount;
    r.disc = disc;
    return r;
}

int count(const QString& sql) { return db_conn.scalar(sql).toInt(); }

} // namespace

class TstOutstandingBooks : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<TestHome> home;
    OutstandingProfile profile = outstand_profile();

private slots:
    void initTestCase() {
        tdb = std::make_unique<TestDatabase>(QStringLiteral("outstanding_books"));
        home = std::make_unique<TestHome>();
        clock::fix(QDateTime(kToday, QTime(9, 15)));
    }
    void init() {
        tdb->clear_tables();
        party(QStringLiteral("RAM"), QStringLiteral("J61"), {{"name", "RAM LAL"}, {"short_code", "9800000001"}});
        party(QStringLiteral("SHAM"), QStringLiteral("J61"), {{"name", "SHAM LAL"}});
        party(QStringLiteral("TOM"), QStringLiteral("J61"), {{"name", "TOM DAS"}, {"short_code", "9800000003"}});
    }
    void cleanupTestCase() {
        clock::fix(std::nullopt);
        tdb.reset();
    }

    // The kept rows of a receipt come back for its firm only and print as the slip.
    void slip_printed_from_kept_rows() {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) QSKIP("pdftotext is not installed");
        for (int firm : {1, 2}) {
            ReceiptPosting p;
            p.firm = firm;
            p.vdate = kTodayText;
            p.proposed_no = 9;
            p.rows = {leg(QStringLiteral("CR"), QStringLiteral("LREC"), QStringLiteral("CASH"), QStringLiteral("RAM"), 5445)};
            p.slips.push_back(KeptSlipRow{.amt = 5500, .mit_name = QStringLiteral("RAM LAL"), .discount = 55,
                                          .city = QStringLiteral("Five Thousand Four Hundred Forty Five Only"),
                                          .expiry = QStringLiteral("10/05/2026")});
            if (firm == 1)
                p.slips.push_back(KeptSlipRow{.amt = 1000, .mit_name = QStringLiteral("RAM LAL"), .expiry = QStringLiteral("04/05/2026")});
            QCOMPARE(post_receipt(p, db_conn).voc_no, 9);
        }
        const auto kept = kept_slip_rows(1, QStringLiteral("CR"), 9, kTodayText);
        QCOMPARE(int(kept.size()), 2);
        QCOMPARE(int(kept_slip_rows(2, QStringLiteral("CR"), 9, kTodayText).size()), 1);

        company_name = QStringLiteral("SHREE TRADERS");
        dbf_db.open(home->file(QStringLiteral("c:\\tavrox")));
        QFile tpl(QStringLiteral(TAVRO_SOURCE_DIR "/reports/rcheck.rpt"));
        QVERIFY(tpl.open(QIODevice::ReadOnly));
        home->write_file(QStringLiteral("c:\\tavrox\\report\\rcheck.rpt"), tpl.readAll());
        QTemporaryDir pdfs;
        reports::CapturedReports captured(pdfs.path());
        ReportControl crep;
        write_slip_feed(kept, 9, kTodayText);
        QVERIFY(print_slip(crep, profile.slip_templates.at(SlipPurpose::Kalam), true));
        QCOMPARE(int(captured.runs().size()), 1);
        QVERIFY2(captured.runs()[0].ok, qPrintable(captured.runs()[0].error));
        const QString text = pdf_text(captured.runs()[0].pdf_file);
        for (const char* s : {"RECEIPT", "Receipt No. 9", "15/05/2026", "RAM LAL", "Five Thousand Four Hundred Forty Five Only",
                              "10/05/2026", "04/05/2026", "5500.00", "6500.00", "55.00"})
            QVERIFY2(text.contains(QLatin1String(s)), qPrintable(text));
    }

    // A cash receipt (discount 50), a bank receipt (interest 30, extra 10) and an advance
    // adjustment of 1500 with a discount of 120; deleting one leg removes the adjustment whole.
    void day_collection_and_deletion() {
        ReceiptPosting cash;
        cash.vdate = kTodayText;
        cash.rows = {leg(QStringLiteral("CR"), QStringLiteral("LREC"), QStringLiteral("CASH"), QStringLiteral("RAM"), 5000, 50)};
        cash.slips = {KeptSlipRow{.amt = 5050}};
        const int cash_no = post_receipt(cash, db_conn).voc_no;
        ReceiptPosting bank = cash;
        bank.rows = {leg(QStringLiteral("BR"), QStringLiteral("LREC"), QStringLiteral("BANK1"), QStringLiteral("TOM"), 2000)};
        bank.rows[0].d[4] = 30;
        bank.rows[0].extra = 10;
        bank.slips.clear();
        (void)post_receipt(bank, db_conn);
        ReceiptPosting adj;
        adj.vdate = kTodayText;
        adj.proposed_no = 5;
        adj.rows = {leg(QStringLiteral("JEC"), QStringLiteral("LREC-0"), QStringLiteral("ZDISC"), QStringLiteral("SHAM"), 0, 120),
                    leg(QStringLiteral("JED"), QStringLiteral("LREC-1"), QStringLiteral("SHAM"), QStringLiteral("ZADV"), 1500),
                    leg(QStringLiteral("JEC"), QStringLiteral("LREC-2"), QStringLiteral("ZADV"), QStringLiteral("SHAM"), 1500)};
        adj.slips = {KeptSlipRow{.amt = 3000}, KeptSlipRow{.amt = 1000}};
        (void)post_receipt(adj, db_conn);
        // Not of the day's collection: another day, and a voucher the desk did not write.
        line(QStringLiteral("cash"), 1, {{"vdate", "14/05/2026"}, {"ref_no", "LREC"}, {"credit_acc", "RAM"}, {"credit_amt", 7}, {"type", "CR"}});
        line(QStringLiteral("cash"), 1, {{"vdate", kTodayText}, {"ref_no", "R1"}, {"credit_acc", "RAM"}, {"credit_amt", 9}, {"type", "CR"}});

        const DayCollection d = day_collection(1, kTodayText);
        QStringList order;
        for (const CollectionRow& r : d.rows) order << r.type + QLatin1Char(':') + r.ref_no + QLatin1Char(':') + QString::number(r.credited);
        QCOMPARE(order.join(QLatin1Char(' ')),
                 QStringLiteral("JED:LREC-1:-1500 JEC:LREC-0:120 JEC:LREC-2:1500 CR:LREC:5050 BR:LREC:1980"));
        QCOMPARE(d.received, 7000.0);
        QCOMPARE(d.disc, 170.0);
        QCOMPARE(d.interest, 30.0);
        QCOMPARE(d.credited, 7150.0);
        QCOMPARE(d.extra, 10.0);

        // One leg of the adjustment: all three rows and its kept slips go, nothing else.
        const int reversal = d.rows[0].id;
        const DeletedReceipt del = delete_collection_receipt(1, reversal);
        QCOMPARE(del.rows, 3);
        QCOMPARE(del.slips, 2);
        QCOMPARE(del.party_code, QStringLiteral("SHAM"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM cash1 WHERE ref_no LIKE 'LREC-%'")), 0);
        // The cash receipt with its kept slip.
        const DeletedReceipt one = delete_collection_receipt(1, d.rows[3].id);
        QCOMPARE(one.rows, 1);
        QCOMPARE(one.slips, 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM dbill")), 0);
        QCOMPARE(int(day_collection(1, kTodayText).rows.size()), 1);
        // A row that is not a desk receipt is never deleted from here.
        const int other = count(QStringLiteral("SELECT id FROM cash1 WHERE ref_no = 'R1'"));
        QCOMPARE(delete_collection_receipt(1, other).rows, 0);
        QCOMPARE(cash_no, 1);
    }

    // The day's receipt summary: cash and bank receipts of the desk, journal rows only with a
    // discount, the day's totals on every row.
    void receipt_summary() {
        ReceiptPosting p;
        p.vdate = kTodayText;
        p.rows = {leg(QStringLiteral("CR"), QStringLiteral("LREC"), QStringLiteral("CASH"), QStringLiteral("RAM"), 5000, 50),
                  leg(QStringLiteral("JEC"), QStringLiteral("LREC-0"), QStringLiteral("ZDISC"), QStringLiteral("SHAM"), 0, 120),
                  leg(QStringLiteral("JEC"), QStringLiteral("LREC-2"), QStringLiteral("ZADV"), QStringLiteral("SHAM"), 1500)};
        p.rows[0].d[0] = 30;
        p.rows[0].d[4] = 12;
        (void)post_receipt(p, db_conn);
        line(QStringLiteral("cash"), 1, {{"vdate", kTodayText}, {"ref_no", "R1"}, {"credit_acc", "RAM"}, {"credit_amt", 9},
                                         {"type", "CR"}, {"d1", 5}});
        dbf_db.open(home->file(QStringLiteral("c:\\tavrox")));
        QCOMPARE(write_receipt_summary(1, kTodayText, QStringLiteral("SHREE TRADERS"), QStringLiteral("MANDI")), 2);
        const DbfRows feed = dbf_db.rows(QStringLiteral("dbill"));
        QCOMPARE(int(feed.size()), 2);
        QCOMPARE(feed[0]["amt"].toDouble(), 5000.0);
        QCOMPARE(feed[1]["discount"].toDouble(), 120.0);
        QCOMPARE(feed[0]["rate2"].toDouble(), 35.0);        // d1 of every line of the day
        QCOMPARE(feed[1]["net_amt_r"].toDouble(), 12.0);    // d5
        QCOMPARE(feed[0]["add2"].toString().trimmed(), QStringLiteral("Receipt Summary For Date =  15/05/2026"));
    }

    // Reminders for 5 days: RAM's kalam of exactly 5 days (with older dues), TOM without a
    // usable number in the middle, SHAM with younger kalams only.
    void reminders_skip_and_count() {
        sale(QStringLiteral("RAM"), 1, QStringLiteral("01/04/2026"), 4000);    // 44 days
        sale(QStringLiteral("RAM"), 1, QStringLiteral("10/05/2026"), 5500);    // 5 days
        sale(QStringLiteral("TOM"), 1, QStringLiteral("10/05/2026"), 700);
        sale(QStringLiteral("SHAM"), 1, QStringLiteral("13/05/2026"), 300);
        db_conn.execute(QStringLiteral("UPDATE tbl_client SET short_code = '12x' WHERE code = 'TOM'"));
        build_all();
        const OutstandingList l = build_outstanding_list(profile, {});
        const auto rows = reminder_rows(l, 5, ReminderKind::Kalam);
        QCOMPARE(int(rows.size()), 3);
        QCOMPARE(rows[0].name, QStringLiteral("RAM LAL"));
        QCOMPARE(rows[0].prev, 4000.0);
        QCOMPARE(rows[0].kalam, 5500.0);
        QCOMPARE(reminder_text(rows[0], ReminderKind::Kalam, profile),
                 QStringLiteral("DOLVE :QBT Durori  Kalams till 10/05/2026 of Rs 9500.00 is Overdue. Total Outstanding is "
                                "9500.00 as on 10/05/2026.Please Pay Urgent to Avoid Interest. E&O.E"));
        QVERIFY(reminder_text(rows[1], ReminderKind::Kalam, profile).isEmpty());   // SHAM: nothing of 5 days
        QStringList sent;
        const ReminderRun run = send_reminders(rows, ReminderKind::Kalam, profile, [&](const QString& n, const QString&) {
            sent << n;
            return true;
        });
        QCOMPARE(sent, QStringList{QStringLiteral("9800000001")});
        QCOMPARE(run.sent, 1);
        QCOMPARE(run.skipped, 1);
        QVERIFY(run.message() != QLatin1String("Sent Successfully"));
        QVERIFY(run.message().contains(QLatin1String("TOM DAS")));
        // A modem that was not given the text is counted, not reported as success.
        db_conn.execute(QStringLiteral("UPDATE tbl_client SET short_code = '9800000003' WHERE code = 'TOM'"));
        const ReminderRun failed = send_reminders(reminder_rows(l, 5, ReminderKind::Kalam), ReminderKind::Kalam, profile,
                                                  [](const QString& n, const QString&) { return n != QLatin1String("9800000003"); });
        QCOMPARE(failed.failed, 1);
        QCOMPARE(failed.sent, 1);
        // The late-payment reminder names the overdue and the whole outstanding.
        const auto late = reminder_rows(l, 30, ReminderKind::LatePayment);
        QCOMPARE(reminder_text(late[0], ReminderKind::LatePayment, profile),
                 QStringLiteral("Dear RAM LAL Total Late Payment Outstanding is Rs 4000.00. Total Outstanding till 10/05/2026 is "
                                "Rs 9500.00. Please Pay Urgently.E&OE"));
        QCOMPARE(send_reminders(late, ReminderKind::LatePayment, profile, [](const QString&, const QString&) { return true; }).message(),
                 QStringLiteral("Sent Successfully"));
    }

    // The firm parcha: one line per kalam row (two firms of one day: two lines), the advance of
    // the firm's receipts on every line, amounts rounded halves to even; printed on parcha1.
    void firm_parcha() {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) QSKIP("pdftotext is not installed");
        for (const auto& [firm, gross, balance] : {std::tuple{1, 3000.0, 1234.5}, std::tuple{2, 2500.0, 1235.5}})
            insert(QStringLiteral("out_view"), {{"code", "RAM"}, {"name", "RAM LAL"}, {"expiry", "10/05/2026"}, {"firm", firm},
                                                {"gross_amt", gross}, {"amt", gross}, {"balance", balance}, {"final", balance}, {"days", 5}});
        line(QStringLiteral("cash"), 1, {{"credit_acc", "RAM"}, {"credit_amt", 400}, {"disc", 10}, {"vdate_stamp", "1"}, {"type", "CR"}});
        line(QStringLiteral("cash"), 1, {{"credit_acc", "RAM"}, {"credit_amt", 100}, {"vdate_stamp", "0"}, {"type", "CR"}});
        QCOMPARE(parcha_advance(1, QStringLiteral("RAM"), false), 510.0);
        QCOMPARE(parcha_advance(1, QStringLiteral("RAM"), true), 410.0);
        dbf_db.open(home->file(QStringLiteral("c:\\tavrox")));
        QCOMPARE(write_firm_parcha(QStringLiteral("out_view"), QStringLiteral("RAM"), 410, ParchaRounding::HalfEven), 2);
        const DbfRows feed = dbf_db.rows(QStringLiteral("dddd"));
        QCOMPARE(feed[0]["balance"].toDouble(), 1234.0);
        QCOMPARE(feed[1]["balance"].toDouble(), 1236.0);
        QCOMPARE(feed[1]["advance"].toDouble(), 410.0);
        QFile tpl(QStringLiteral(TAVRO_SOURCE_DIR "/reports/parcha1.rpt"));
        QVERIFY(tpl.open(QIODevice::ReadOnly));
        home->write_file(QStringLiteral("c:\\tavrox\\report\\parcha1.rpt"), tpl.readAll());
        QTemporaryDir pdfs;
        reports::CapturedReports captured(pdfs.path());
        ReportControl crep;
        crep.set_report_file_name(QStringLiteral("C:\\tavrox\\report\\parcha1.rpt"));
        crep.set_data_files(0, QStringLiteral("c:\\tavrox\\dddd.dbf"));
        QVERIFY(crep.set_action(1));
        const QString text = pdf_text(captured.runs().at(0).pdf_file);
        for (const char* x : {"RAM LAL", "Advance 410", "10/05/2026", "1234.00", "1236.00", "2470.00"})
            QVERIFY2(text.contains(QLatin1String(x)), qPrintable(text));
    }

    // The summary bands by code: two customers of one name keep their own figures.
    void party_summary_by_code() {
        party(QStringLiteral("RAM2"), QStringLiteral("J61"), {{"name", "RAM LAL"}});
        int id = 0;
        for (const auto& [code, days, balance] : {std::tuple{"RAM", 11, 100.0}, std::tuple{"RAM", 12, 200.0}, std::tuple{"RAM", 30, 300.0},
                                                  std::tuple{"RAM", 31, 400.0}, std::tuple{"RAM2", 5, 7.0}})
            insert(QStringLiteral("out_view"), {{"code", code}, {"name", "RAM LAL"}, {"expiry", QStringLiteral("0%1/04/2026").arg(++id)},
                                                {"balance", balance}, {"days", days}, {"advance", 50}});
        save_party_summary(QStringLiteral("out_view"), QStringLiteral("RAM"), kTodayText);
        save_party_summary(QStringLiteral("out_view"), QStringLiteral("RAM2"), kTodayText);
        const auto rows = db_conn.records(QStringLiteral("SELECT code, amt, d1, d2, d3, d4, advance, last_pmt FROM msumm ORDER BY code"));
        QCOMPARE(int(rows.size()), 2);
        QStringList got;
        for (int i = 0; i < rows[0].count(); ++i) got << rows[0].value(i).toString();
        QCOMPARE(got.join(QLatin1Char('|')), QStringLiteral("RAM|1000|100|200|300|400|50|15/05/2026"));
        QCOMPARE(rows[1].value(1).toDouble(), 7.0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM mdet WHERE code = 'RAM'")), 4);
        // A second save replaces, never doubles.
        save_party_summary(QStringLiteral("out_view"), QStringLiteral("RAM"), kTodayText);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM mdet WHERE code = 'RAM'")), 4);
    }

    void next_year_names_data() {
        QTest::addColumn<QString>("db");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("next");
        QTest::newRow("plain") << "tavro_20192020" << "20192020" << "tavro_20202021";
        QTest::newRow("not consecutive") << "tavro_20192021" << "20192021" << "";
        QTest::newRow("name without the year") << "tavro_x" << "20192020" << "";
        QTest::newRow("not digits") << "tavro_2019202a" << "2019202a" << "";
    }
    void next_year_names() {
        QFETCH(QString, db);
        QFETCH(QString, year);
        QFETCH(QString, next);
        QCOMPARE(next_year_database(db, year), next);
    }

    // Open kalams carried by code into the next year; a second run replaces its own rows only;
    // an unknown code is listed and not carried; a missing next year is refused.
    void year_end_transfer() {
        sale(QStringLiteral("RAM"), 1, QStringLiteral("01/04/2026"), 4000);
        sale(QStringLiteral("RAM"), 2, QStringLiteral("10/05/2026"), 5500);
        sale(QStringLiteral("SHAM"), 1, QStringLiteral("12/05/2026"), 800);
        line(QStringLiteral("cash"), 1, {{"credit_acc", "RAM"}, {"credit_amt", 1000}, {"vdate", "02/04/2026"}, {"type", "CR"}});
        build_all();
        insert(QStringLiteral("out_view"), {{"code", "GONE"}, {"name", "NO MASTER"}, {"expiry", "03/05/2026"}, {"firm", 1},
                                            {"balance", 300}, {"gross_amt", 300}});
        const QString base = tdb->name();
        const QString year = QStringLiteral("20262027");
        YearEndRequest rq;
        rq.fin_year = year;
        rq.database = base;   // no year at the end of the test's name
        rq.company = QStringLiteral("SHREE TRADERS");
        rq.today = QDate(2027, 3, 31);
        QCOMPARE(int(transfer_kalams_to_next_year(rq).outcome), int(YearEndOutcome::BadYear));

        // A year database of its own (this year's books) and the next year's, both made here.
        const QString this_year = base.left(40) + QStringLiteral("_") + year;
        const QString next_year = base.left(40) + QStringLiteral("_20272028");
        tdb->also_drop(this_year);
        tdb->also_drop(next_year);
        rq.database = this_year;
        QCOMPARE(int(transfer_kalams_to_next_year(rq).outcome), int(YearEndOutcome::NoNextYear));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM nyear_open")), 0);

        db_conn.execute(QStringLiteral("CREATE DATABASE ") + quoted_identifier(next_year));
        const QString next_open = quoted_identifier(next_year) + QStringLiteral(".client_open");
        db_conn.execute(QStringLiteral("CREATE TABLE ") + next_open + QStringLiteral(" LIKE client_open"));
        // Hand-entered openings and an earlier carry of another firm stay.
        db_conn.execute(QStringLiteral("INSERT INTO ") + next_open +
                        QStringLiteral(" (client_id, name, amount, date_r, firm) VALUES ('RAM', 'RAM LAL', 50, '', 1), "
                                       "('TOM', 'TOM DAS', 70, '99', 2)"));
        int progress_total = 0;
        rq.progress = [&](int, int total) { progress_total = total; };
        const YearEndResult r = transfer_kalams_to_next_year(rq);
        QCOMPARE(int(r.outcome), int(YearEndOutcome::Transferred));
        QCOMPARE(r.carried, 3);
        QCOMPARE(progress_total, 4);
        QCOMPARE(r.not_carried, QStringList{QStringLiteral("NO MASTER (GONE)")});
        auto carried = [&] {
            QStringList out;
            for (const QSqlRecord& x : db_conn.records(QStringLiteral("SELECT client_id, amount, date_stamp, firm, date_r, extra, company, date FROM ") +
                                                       next_open + QStringLiteral(" ORDER BY client_id, firm, date_stamp, amount")))
                out << QStringLiteral("%1 %2 %3 f%4 r%5 x%6 %7 %8")
                           .arg(x.value(0).toString(), x.value(1).toString(), x.value(2).toString(), x.value(3).toString(),
                                x.value(4).toString(), x.value(5).toString(), x.value(6).toString(), x.value(7).toString());
            return out.join(QLatin1Char('\n'));
        };
        const QString first = carried();
        QCOMPARE(first, QStringLiteral("RAM 50  f1 r x0  \n"
                                       "RAM 3000 01/04/2026 f1 r99 x4000 SHREE TRADERS 2027-03-31\n"
                                       "RAM 5500 10/05/2026 f1 r99 x5500 SHREE TRADERS 2027-03-31\n"
                                       "SHAM 800 12/05/2026 f1 r99 x800 SHREE TRADERS 2027-03-31\n"
                                       "TOM 70  f2 r99 x0  "));
        // A second run changes nothing; the next year's ids still number themselves.
        QCOMPARE(transfer_kalams_to_next_year(rq).carried, 3);
        QCOMPARE(carried(), first);
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT COLUMN_TYPE FROM information_schema.columns WHERE table_schema = ? "
                                               "AND table_name = 'client_open' AND column_name = 'id'"),
                                {next_year})
                     .toString(),
                 QStringLiteral("bigint(20)"));
        QVERIFY(!year_end_password().isEmpty());
    }
};

QTEST_MAIN(TstOutstandingBooks)
#include "tst_outstanding_books.moc"
