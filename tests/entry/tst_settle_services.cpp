// Settling an arrival, without the screen: completion (one expense lot, empty lots, the header's
// figures from the lines, all or nothing), the farmer bill's rows and template, the recounts,
// the balance list, the date change, the sale summary with its SMS text and the bardana rates.
#include <QtTest>

#include <atomic>
#include <thread>

#include "core/report_feeds.h"
#include "core/state.h"
#include "core/utils.h"
#include "entry/settlement/bardana_rates.h"
#include "entry/settlement/completion.h"
#include "entry/settlement/farmer_bill.h"
#include "entry/settlement/sale_summary.h"
#include "entry/settlement/stock_checks.h"
#include "platform/dbf/dbf.h"
#include "settle_fixture.h"
#include "support/test_db.h"
#include "support/test_env.h"

using namespace tavro;
using namespace tavro::fixture;
using namespace tavro::settle;

namespace {

double head(const char* column, qint64 stk = kTruck) {
    return number(QStringLiteral("SELECT `%1` FROM stock11 WHERE stk_no = ?").arg(QLatin1String(column)), {stk});
}
QString head_text(const char* column, qint64 stk = kTruck) {
    return db_conn.scalar(QStringLiteral("SELECT `%1` FROM stock11 WHERE stk_no = ?").arg(QLatin1String(column)), {stk}).toString();
}
double lot_value(const char* column, const QString& lot_no, qint64 stk = kTruck) {
    return number(QStringLiteral("SELECT `%1` FROM stock21 WHERE s_no = ? AND lot_no = ?").arg(QLatin1String(column)),
                  {stk, lot_no});
}
int lot_count(qint64 stk = kTruck) { return int(number("SELECT COUNT(*) FROM stock21 WHERE s_no = ?", {stk})); }

CompletionRequest truck_completion(const char* mode = "sale", bool complete = true) {
    CompletionRequest rq;
    rq.stk_no = kTruck;
    rq.firm = 1;
    rq.mode = sale::entry_mode(QLatin1String(mode));
    rq.expenses = truck_expenses();
    rq.complete = complete;
    rq.issued_bikri = true;
    rq.stk_exp_separate = true;
    return rq;
}

FarmerBillRequest bill_request(const char* mode = "sale") {
    FarmerBillRequest rq;
    rq.stk_no = kTruck;
    rq.firm = 1;
    rq.mode = sale::entry_mode(QLatin1String(mode));
    rq.company_name = "SHREE TRADERS";
    rq.address1 = "MARKET YARD";
    rq.branch_code = "SHT";
    return rq;
}

} // namespace

class TstSettleServices : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<TestHome> home;
    std::unique_ptr<DbfDatabase> feeds;

private slots:
    void initTestCase() {
        tdb = std::make_unique<TestDatabase>(QStringLiteral("settle_services"));
        home = std::make_unique<TestHome>();
        feeds = std::make_unique<DbfDatabase>(home->file("c:\\tavrox"));
        declare_report_feeds(*feeds);
    }
    void init() {
        tdb->clear_tables();
        fin_year = "20202021";
        login_name = "CLERK";
        worked_truck();
        // Another arrival whose figures no settlement of 501 may touch.
        arrival(1, 502, {{"lot_no", 10}, {"bag_sold", 4}});
        lot(1, 502, "A1", 10, 0, {{"comm_ret", 1}, {"majuri", 77}, {"sold", 4}});
    }
    void cleanupTestCase() {
        feeds.reset();
        home.reset();
        tdb.reset();
    }

    // The worked truck completed: the expenses on the one expense lot, the summary row and the
    // header from the lines.
    void completion_of_the_worked_truck() {
        lot(1, kTruck, "A3", 0, 0, {{"comm_ret", 1}, {"majuri", 999}, {"truck_rokra", 40}});   // a second mark, empty
        const CompletionResult r = complete_arrival(db_conn, truck_completion());
        QCOMPARE(int(r.outcome), int(CompletionOutcome::Saved));
        QCOMPARE(r.net, kTruckNet);
        QCOMPARE(lot_value("majuri", "A1"), 1000.0);
        QCOMPARE(lot_value("transport", "A1"), 5000.0);
        QCOMPARE(lot_value("agent_charge", "A1"), 300.0);
        QCOMPARE(lot_value("majuri", "A2"), 0.0);
        QCOMPARE(lot_value("comm_ret", "A2"), 2.0);
        // The second marked lot was empty: it is gone, and it was counted before it went.
        QCOMPARE(r.lots_removed, 1);
        QCOMPARE(lot_count(), 2);
        QCOMPARE(head("stk_comp"), 1.0);
        QCOMPARE(head_text("date_Stamp"), QString("1"));
        QCOMPARE(head("lot_no"), 100.0);
        QCOMPARE(head("bag_sold"), 100.0);
        QCOMPARE(head("gross_sale"), kTruckGross);
        QCOMPARE(head("tot_exp"), kTruckExpenses);
        QCOMPARE(head("net_sale"), kTruckNet);
        QCOMPARE(head_text("date_r"), QString("03/06/2020"));
        const auto s = db_conn.records("SELECT no_sub_party, majuri, agent_charge, truck_rokra, gross_sale, tot_Exp, "
                                       "net_sale, manual_sno FROM stk_exp1 WHERE stk_no = ?", {kTruck});
        QCOMPARE(int(s.size()), 1);
        QCOMPARE(s[0].value(0).toInt(), 3);
        QCOMPARE(s[0].value(1).toDouble(), 1000.0);   // counted once
        QCOMPARE(s[0].value(2).toDouble(), 300.0);
        QCOMPARE(s[0].value(3).toDouble(), 0.0);
        QCOMPARE(s[0].value(4).toDouble(), kTruckGross);
        QCOMPARE(s[0].value(5).toDouble(), kTruckExpenses);
        QCOMPARE(s[0].value(6).toDouble(), kTruckNet);
        QCOMPARE(s[0].value(7).toLongLong(), kTruck);
        // The other arrival is as it was.
        QCOMPARE(head("bag_sold", 502), 4.0);
        QCOMPARE(lot_value("majuri", "A1", 502), 77.0);
    }

    // Two marked lots that both hold bags: the lowest keeps the mark and the expenses, the other
    // becomes an ordinary lot numbered after the last; none marked: the lowest lot is marked.
    void exactly_one_expense_lot() {
        db_conn.execute("UPDATE stock21 SET comm_ret = 1, majuri = 50 WHERE s_no = ?", {kTruck});
        complete_arrival(db_conn, truck_completion());
        QCOMPARE(lot_value("comm_ret", "A1"), 1.0);
        QCOMPARE(lot_value("comm_ret", "A2"), 2.0);
        QCOMPARE(lot_value("majuri", "A2"), 0.0);
        QCOMPARE(number("SELECT SUM(majuri) FROM stock21 WHERE s_no = ?", {kTruck}), 1000.0);
        QCOMPARE(number("SELECT majuri FROM stk_exp1 WHERE stk_no = ?", {kTruck}), 1000.0);

        db_conn.execute("UPDATE stock21 SET comm_ret = 5 WHERE s_no = ?", {kTruck});
        const CompletionResult r = complete_arrival(db_conn, truck_completion());
        QCOMPARE(lot_value("comm_ret", "A1"), 1.0);
        QCOMPARE(r.expense_lot, qint64(number("SELECT MIN(id) FROM stock21 WHERE s_no = ?", {kTruck})));
        QCOMPARE(lot_value("majuri", "A1"), 1000.0);
    }

    // Only lots with no bags, no weight and no line of any table go; a weight-only lot that sold,
    // a lot whose line is in bikri and the expense lot stay. Without the separate summary nothing
    // is removed and no summary row is written.
    void only_truly_empty_lots_are_removed() {
        lot(1, kTruck, "W1", 0, 500);
        truck_line("sale", "W1", 0, 500, 10, "SURESH TRADERS", "03/06/2020");
        lot(1, kTruck, "E1", 0, 0);
        lot(1, kTruck, "E2", 0, 0);
        truck_line("bikri", "E2", 0, 0, 0, "RAMESH PATIL", "03/06/2020");
        CompletionRequest rq = truck_completion();
        rq.stk_exp_separate = false;
        QCOMPARE(complete_arrival(db_conn, rq).lots_removed, 0);
        QCOMPARE(lot_count(), 5);
        QCOMPARE(number("SELECT COUNT(*) FROM stk_exp1"), 0.0);

        db_conn.execute("UPDATE stock21 SET bag = 0, wt = 0 WHERE s_no = ? AND lot_no = 'A1'", {kTruck});
        rq.stk_exp_separate = true;
        QCOMPARE(complete_arrival(db_conn, rq).lots_removed, 1);
        const QStringList left = [] {
            QStringList l;
            for (const auto& r : db_conn.records("SELECT lot_no FROM stock21 WHERE s_no = ? ORDER BY id", {kTruck}))
                l << r.value(0).toString();
            return l;
        }();
        QCOMPARE(left, (QStringList{"A1", "A2", "W1", "E2"}));
    }

    // Pending: no net and no completion date; complete without expenses: net 0; the bikri mode
    // keeps the stored net and counts the bikri lines; the sale mode stores the bikri gross.
    void header_figures_by_status_and_mode() {
        complete_arrival(db_conn, truck_completion("sale", false));
        QCOMPARE(head("stk_comp"), 0.0);
        QCOMPARE(head("net_sale"), 0.0);
        QCOMPARE(head_text("date_r"), QString());
        QCOMPARE(head("tot_exp"), kTruckExpenses);
        QCOMPARE(head_text("f_Date_stamp"), QString());

        CompletionRequest rq = truck_completion();
        rq.expenses = {};
        rq.issued_bikri = false;
        complete_arrival(db_conn, rq);
        QCOMPARE(head("net_sale"), 0.0);
        QCOMPARE(head_text("date_Stamp"), QString("0"));
        QCOMPARE(head_text("date_r"), QString("03/06/2020"));

        db_conn.execute("UPDATE stock11 SET net_sale = 123 WHERE stk_no = ?", {kTruck});
        truck_line("bikri", "A1", 90, 4500, 12, "RAMESH PATIL", "04/06/2020");
        complete_arrival(db_conn, truck_completion("bikri"));
        QCOMPARE(head("net_sale"), 123.0);
        QCOMPARE(head("bag_sold"), 90.0);
        QCOMPARE(head("gross_sale"), 54000.0);
        QCOMPARE(head_text("f_Date_stamp"), QString());
        complete_arrival(db_conn, truck_completion("sale"));
        QCOMPARE(head_text("f_Date_stamp"), QString("54000"));
    }

    void refusals_write_nothing() {
        const QString before = head_text("date_Stamp");
        QCOMPARE(int(complete_arrival(db_conn, truck_completion("load")).outcome), int(CompletionOutcome::NotSettledInMode));
        QCOMPARE(int(complete_arrival(db_conn, truck_completion("trans")).outcome), int(CompletionOutcome::NotSettledInMode));
        CompletionRequest rq = truck_completion();
        rq.stk_no = 999;
        QCOMPARE(int(complete_arrival(db_conn, rq).outcome), int(CompletionOutcome::NoArrival));
        arrival(1, 503);
        rq.stk_no = 503;
        QCOMPARE(int(complete_arrival(db_conn, rq).outcome), int(CompletionOutcome::NoLots));
        QCOMPARE(head_text("date_Stamp"), before);
        QCOMPARE(lot_value("majuri", "A1"), 0.0);
    }

    // A statement that fails half-way leaves the lots as they were.
    void completion_is_all_or_nothing() {
        db_conn.execute("RENAME TABLE stk_exp1 TO stk_exp1_away");
        bool failed = false;
        try {
            complete_arrival(db_conn, truck_completion());
        } catch (const DbError&) {
            failed = true;
        }
        db_conn.execute("RENAME TABLE stk_exp1_away TO stk_exp1");
        QVERIFY(failed);
        QCOMPARE(lot_value("majuri", "A1"), 0.0);
        QCOMPARE(head("tot_exp"), 0.0);
    }

    // A clerk saving a line on the arrival while it is completed: the completion waits for the
    // line and counts it.
    void completion_waits_for_a_line_being_saved() {
        auto clerk = tdb->second_connection();
        clerk->begin();
        clerk->query("SELECT stk_no FROM stock11 WHERE stk_no = ? FOR UPDATE", {kTruck});
        std::atomic<bool> done{false};
        std::atomic<int> failures{0};
        double gross = 0;
        std::thread settler([&] {
            try {
                Db own(QStringLiteral("settler"));
                own.open(tdb->params());
                gross = complete_arrival(own, truck_completion()).gross;
            } catch (...) {
                ++failures;
            }
            done = true;
        });
        QTest::qWait(300);
        const bool waited = !done;
        clerk->execute("INSERT INTO sale1 (stk_no, lot_id, bag, amt, date) VALUES (?, 'A1', 0, 750, '04/06/2020')", {kTruck});
        clerk->commit();
        settler.join();
        QVERIFY(waited);
        QCOMPARE(failures.load(), 0);
        QCOMPARE(gross, kTruckGross + 750);
        QCOMPARE(head("gross_sale"), kTruckGross + 750);
        QCOMPARE(head_text("date_r"), QString("04/06/2020"));
    }

    void expense_lot_and_status() {
        db_conn.execute("UPDATE stock21 SET comm_ret = 2 WHERE s_no = ?", {kTruck});
        QVERIFY(!load_lot_expenses(db_conn, 1, kTruck));
        complete_arrival(db_conn, truck_completion());
        const auto e = load_lot_expenses(db_conn, 1, kTruck);
        QVERIFY(e);
        QCOMPARE(e->total(), kTruckExpenses);
        QCOMPARE(e->of("agent_charge"), 300.0);

        const sale::EntryMode sale_mode = sale::entry_mode("sale");
        ArrivalFigures f = arrival_figures(db_conn, 1, sale_mode, kTruck);
        QCOMPARE(f.bags, 100.0);
        QVERIFY(completion_status(db_conn, 1, f, kTruck).complete);
        // 95 of 100 listed; the transfer lines took 5 (complete) or 3 (pending).
        f.bags = 95;
        truck_line("trans", "A2", 3, 0, 0, "RETURN", "04/06/2020");
        CompletionStatus s = completion_status(db_conn, 1, f, kTruck);
        QVERIFY(!s.complete);
        QCOMPARE(s.returned.value_or(-1), 3.0);
        truck_line("trans", "A2", 2, 0, 0, "RETURN", "04/06/2020");
        QVERIFY(completion_status(db_conn, 1, f, kTruck).complete);

        // Bikri against sale, and the "Issued Bikri" guard.
        QVERIFY(!bikri_mismatch(f, 100));
        f.bikri_gross = 57000;
        f.gross = 57250;
        QVERIFY(bikri_mismatch(f, 100));
        QCOMPARE(issued_bikri_refusal(f, 0, true), QString("You cant transfer Bikri to Party Ledger without Expenses"));
        QCOMPARE(issued_bikri_refusal(f, 100, true),
                 QString("You cant transfer Bikri to Party Ledger Sale and Bikri Amount Not Match"));
        f.bikri_gross = 57250;
        QCOMPARE(issued_bikri_refusal(f, 100, false), QString("You cant transfer Pending Arrival to Party Ledger "));
        QCOMPARE(issued_bikri_refusal(f, 100, true), QString());
    }

    void bill_template_choice_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("allow");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("agent");
        QTest::addColumn<QString>("file");
        QTest::newRow("detailed") << "sale" << 0 << false << false << false << "fbill.rpt";
        QTest::newRow("rate wise") << "sale" << 1 << false << false << false << "fbillr.rpt";
        QTest::newRow("average") << "bikri" << 2 << false << false << false << "fbilla.rpt";
        QTest::newRow("lot and rate") << "sale" << 3 << false << false << false << "fbill_lr.rpt";
        QTest::newRow("firm's own") << "sale" << 1 << true << false << false << "fbill3.rpt";
        QTest::newRow("pending agent") << "sale" << 1 << true << true << true << "hfbill.rpt";
        QTest::newRow("pending no agent") << "sale" << 0 << false << true << false << "fbill.rpt";
        QTest::newRow("load whatever") << " LOAD " << 1 << true << true << true << "lbill.rpt";
    }
    void bill_template_choice() {
        QFETCH(QString, mode);
        QFETCH(int, format);
        QFETCH(bool, allow);
        QFETCH(bool, pending);
        QFETCH(bool, agent);
        QFETCH(QString, file);
        const QString path = farmer_bill_template({sale::entry_mode(mode), BillFormat(format), allow, 3, pending, agent});
        QCOMPARE(path, "c:\\tavrox\\report\\" + file);
    }

    // The bill of the worked truck: a row per line, the header and expense lot on every row, the
    // head with the net in words; the books are touched only by the count after the report.
    void farmer_bill_rows() {
        complete_arrival(db_conn, truck_completion());
        const double printed = head("no_print");
        FarmerBill bill = write_farmer_bill(db_conn, *feeds, bill_request());
        QVERIFY(bill.ok);
        QCOMPARE(bill.rows, 3);
        QCOMPARE(bill.source_table, QString("sale"));
        QCOMPARE(bill.net, kTruckNet);
        QCOMPARE(bill.words, QString("Rupees Forty Nine Thousand Only"));
        QCOMPARE(head("no_print"), printed);
        const auto rows = feeds->rows("dbill");
        QCOMPARE(int(rows.size()), 3);
        const auto& r = rows[2];
        QCOMPARE(r["inv_no"].toLongLong(), kTruck);
        QCOMPARE(r["cust_name"].toString().trimmed(), QString("SURESH TRADERS"));
        QCOMPARE(r["inv_date"].toDate(), QDate(2020, 6, 3));
        QCOMPARE(r["expiry"].toDate(), QDate(2020, 6, 3));
        QCOMPARE(r["st_date"].toDate(), QDate(2020, 6, 1));
        QCOMPARE(r["lot_no"].toString().trimmed(), QString("A2"));   // blank marka: the lot
        QCOMPARE(r["amt"].toDouble(), 7500.0);
        QCOMPARE(r["rate"].toDouble(), 10.0);
        QCOMPARE(r["farmer"].toString().trimmed(), QString("RAMESH PATIL"));
        QCOMPARE(r["truck_exp"].toDouble(), 5000.0);
        QCOMPARE(r["majuri"].toDouble(), 1000.0);
        QCOMPARE(r["s_tax"].toDouble(), 100.0);
        QCOMPARE(r["company"].toString().trimmed(), QString("PATIL FARMS"));
        QCOMPARE(r["tel_mob1"].toString().trimmed(), QString("SENDER CO"));
        QCOMPARE(r["trademark"].toString().trimmed(), QString("SHT"));
        QCOMPARE(r["comp_name"].toString().trimmed(), QString("SHREE TRADERS"));
        QCOMPARE(r["city"].toString().trimmed(), QString("Rupees Forty Nine Thousand Only"));

        db_conn.execute("UPDATE stock11 SET bag_sold = 7, f_date = '', date_r = '' WHERE stk_no = ?", {kTruck});
        count_bill_print(db_conn, 1, "sale", kTruck);
        QCOMPARE(head("no_print"), printed + 1);
        QCOMPARE(head("bag_sold"), 100.0);
        QCOMPARE(head_text("f_date"), QString("03/06/2020"));
        QCOMPARE(head_text("date_r"), QString("03/06/2020"));
    }

    // Second rates unlike the rate print at the second rate (per 40 under the agent setting, per
    // bag without weight); the agent setting puts the expense lot's number on every row.
    void farmer_bill_second_rate() {
        complete_arrival(db_conn, truck_completion());
        db_conn.execute("DELETE FROM sale1");
        truck_line("sale", "A1", 1, 12.5, 70, "SURESH TRADERS", "02/06/2020", {{"rate2", 80}, {"marka", "MK"}});
        truck_line("sale", "A2", 10, 0, 50, "SURESH TRADERS", "02/06/2020", {{"rate2", 55}});
        FarmerBillRequest rq = bill_request();
        FarmerBill bill = write_farmer_bill(db_conn, *feeds, rq);
        QVERIFY(bill.second_rate);
        auto rows = feeds->rows("dbill");
        QCOMPARE(rows[0]["amt"].toDouble(), 1000.0);
        QCOMPARE(rows[0]["rate"].toDouble(), 80.0);
        QCOMPARE(rows[0]["lot_no"].toString().trimmed(), QString("MK"));
        QCOMPARE(rows[1]["amt"].toDouble(), 550.0);
        rq.agent_setting = true;
        write_farmer_bill(db_conn, *feeds, rq);
        rows = feeds->rows("dbill");
        QCOMPARE(rows[0]["amt"].toDouble(), 25.0);
        QCOMPARE(rows[1]["amt"].toDouble(), 550.0);
        QCOMPARE(rows[0]["lot_no"].toString().trimmed(), QString("A1"));
        QCOMPARE(rows[1]["lot_no"].toString().trimmed(), QString("A1"));
    }

    // Bikri lines of the arrival, opened in the sale mode: the bill lists them and the words
    // come from the bikri's net; expenses above the gross print the words of the loss.
    void farmer_bill_source_and_words() {
        complete_arrival(db_conn, truck_completion());
        truck_line("bikri", "A1", 100, 5000, 11, "RAMESH PATIL", "04/06/2020");
        FarmerBill bill = write_farmer_bill(db_conn, *feeds, bill_request());
        QCOMPARE(bill.source_table, QString("bikri"));
        QCOMPARE(bill.rows, 1);
        QCOMPARE(bill.words, amount_in_words(55000 - kTruckExpenses));
        db_conn.execute("DELETE FROM bikri1");
        db_conn.execute("UPDATE stock21 SET advance = 60000 WHERE comm_ret = 1 AND s_no = ?", {kTruck});
        bill = write_farmer_bill(db_conn, *feeds, bill_request());
        QCOMPARE(bill.net, kTruckGross - 66250);
        QCOMPARE(bill.words, amount_in_words(9000));
    }

    // No line, or no expense lot: "Print Error", an empty feed, and nothing written.
    void farmer_bill_print_errors() {
        FarmerBill bill = write_farmer_bill(db_conn, *feeds, bill_request());   // no lot marked? A1 is 1
        QVERIFY(bill.ok);
        db_conn.execute("UPDATE stock21 SET comm_ret = 2 WHERE s_no = ?", {kTruck});
        bill = write_farmer_bill(db_conn, *feeds, bill_request());
        QVERIFY(!bill.ok);
        QCOMPARE(bill.error, QString("Please Re-check and correct this arrival Entry no = 501"));
        QCOMPARE(int(feeds->rows("dbill").size()), 0);
        FarmerBillRequest rq = bill_request();
        rq.stk_no = 777;
        QVERIFY(!write_farmer_bill(db_conn, *feeds, rq).ok);
        QCOMPARE(head("no_print"), 0.0);
        QCOMPARE(head("bag_sold"), 0.0);
    }

    // Every arrival's sold bags from its sale lines (0 with none); the list keeps the arrivals
    // with a balance, a negative one too.
    void balance_stock_list() {
        arrival(1, 504, {{"lot_no", 5}, {"bag_sold", 9}});
        line("sale", 1, {{"stk_no", 504}, {"bag", 6}});
        db_conn.execute("UPDATE stock11 SET bag_sold = 55 WHERE stk_no = ?", {kTruck});
        const auto rows = balance_stock(db_conn, 1);
        QCOMPARE(head("bag_sold"), 100.0);
        QCOMPARE(head("bag_sold", 502), 0.0);
        QCOMPARE(int(rows.size()), 2);
        QCOMPARE(rows[0].stk_no, qint64(502));
        QCOMPARE(rows[0].balance, 10.0);
        QCOMPARE(rows[1].stk_no, qint64(504));
        QCOMPARE(rows[1].balance, -1.0);
        db_conn.execute("DELETE FROM stock11 WHERE stk_no <> ?", {kTruck});
        QVERIFY(balance_stock(db_conn, 1).empty());
    }

    // A lot whose lines were all deleted counts 0; only the open arrival's lots change.
    void lot_recount() {
        db_conn.execute("UPDATE stock21 SET sold = 33 WHERE s_no = ?", {kTruck});
        db_conn.execute("DELETE FROM sale1 WHERE lot_id = 'A2'");
        recount_lot_sold(db_conn, 1, kTruck);
        QCOMPARE(lot_value("sold", "A1"), 60.0);
        QCOMPARE(lot_value("sold", "A2"), 0.0);
        QCOMPARE(lot_value("bal_qty", "A2"), 40.0);
        QCOMPARE(lot_value("sold", "A1", 502), 4.0);
        QCOMPARE(lot_value("bal_qty", "A1", 502), 10.0);
    }

    void date_change_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<qint64>("stk");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("lines");
        QTest::newRow("no arrival") << "sale" << qint64(0) << "05/06/2020" << "Please open an arrival first" << 0;
        QTest::newRow("no day") << "sale" << kTruck << "31/02/2020" << "Please Enter Proper Date" << 0;
        QTest::newRow("other year") << "sale" << kTruck << "05/06/2019"
                                    << "Please Enter Proper Date: 05/06/2019 is outside this financial year" << 0;
        QTest::newRow("short typing") << "sale" << kTruck << "5/6/2020" << "Date Updated: 3 lines changed to 05/06/2020" << 3;
        QTest::newRow("some on that day") << "sale" << kTruck << "02/06/2020" << "Date Updated: 3 lines changed to 02/06/2020" << 3;
        QTest::newRow("bikri has none") << "bikri" << kTruck << "05/06/2020" << "Date Updated: 0 lines changed to 05/06/2020" << 0;
        QTest::newRow("load mode") << "load" << kTruck << "05/06/2020" << "" << 0;
    }
    void date_change() {
        QFETCH(QString, mode);
        QFETCH(qint64, stk);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(int, lines);
        const DateChange c = change_line_dates(db_conn, 1, sale::entry_mode(mode), stk, typed);
        QCOMPARE(date_change_message(c), message);
        QCOMPARE(c.lines, lines);
        const int moved = int(number("SELECT COUNT(*) FROM sale1 WHERE date = ?", {c.date}));
        if (lines == 3) {
            QCOMPARE(moved, 3);
            QCOMPARE(head_text("f_date"), c.date);
        }
        QCOMPARE(int(number("SELECT COUNT(*) FROM sale1 WHERE stk_no = 0")), 0);
    }

    void sale_summary_per_rate_and_lot() {
        truck_line("sale", "A2", 5, 250, 11, "MAHESH & SONS", "03/06/2020");
        SaleSummary s = arrival_sale_summary(db_conn, 1, kTruck, false, "SHREE TRADERS");
        QCOMPARE(int(s.groups.size()), 3);
        QCOMPARE(s.groups[0].rate, 12.0);
        QCOMPARE(s.groups[1].bags, 30.0);
        QCOMPARE(s.amount, kTruckGross + 2750);
        QCOMPARE(s.sms, QString("Sale Detail is(60/3000/12/36000),(30/1500/11/16500),(15/750/10/7500),SHREE TRADERS Thanks"));

        truck_line("sale", "B9", 4, 0, 0, "MAHESH & SONS", "03/06/2020", {{"amt", 1000}});
        s = arrival_sale_summary(db_conn, 1, kTruck, true, "SHREE TRADERS");
        QCOMPARE(int(s.groups.size()), 3);
        QCOMPARE(s.groups[0].key, QString("A1"));
        QCOMPARE(s.groups[1].rate, 24000.0 / 2250.0);
        QCOMPARE(s.groups[2].rate, 250.0);   // no weight: per bag
        QVERIFY(s.sms.contains("(45/2250/10.6666666666667/24000),"));
        QVERIFY(arrival_sale_summary(db_conn, 1, 502, false, "X").sms.isEmpty());
    }

    void sms_parts_at_the_edge() {
        QCOMPARE(summary_sms_parts(QString(120, 'a')).size(), 1);
        const QStringList two = summary_sms_parts(QString(120, 'a') + "b");
        QCOMPARE(two.size(), 2);
        QCOMPARE(two[1], QString("b"));
        QCOMPARE(summary_sms_parts(QString(400, 'c')).at(1).size(), 220);
    }

    void other_side_totals() {
        QVERIFY(!arrival_side_totals(db_conn, 1, "bikri", kTruck));
        const auto t = arrival_side_totals(db_conn, 1, "sale", kTruck);
        QVERIFY(t);
        QCOMPARE(t->bags, 100.0);
        QCOMPARE(t->amount, kTruckGross);
    }

    // No rows yet: the packing master; "Okay" inserts trimmed capitals, later only updates the
    // packings the group has, and the flag stands on every row of the group.
    void bardana_rates() {
        insert("packing", {{"name", " jute bag "}});
        insert("packing", {{"name", "CRATE 20KG"}});
        BardanaTable t = load_bardana_ratios(db_conn, 1, kTruck, false);
        QVERIFY(t.from_master);
        QCOMPARE(int(t.rows.size()), 2);
        t.rows[0].rate = "12.5kg";
        save_bardana_ratios(db_conn, 1, kTruck, t.rows, false);
        t = load_bardana_ratios(db_conn, 1, kTruck, false);
        QVERIFY(!t.from_master);
        QCOMPARE(t.rows[0].packing, QString("CRATE 20KG"));
        QCOMPARE(t.rows[1].packing, QString("JUTE BAG"));
        QCOMPARE(t.rows[1].rate, QString("12.5"));
        QCOMPARE(t.rows[0].rate, QString("0"));
        insert("packing", {{"name", "NEW"}});
        save_bardana_ratios(db_conn, 1, kTruck, {{"jute bag", "3"}, {"NEW", "9"}}, true);
        QCOMPARE(number("SELECT COUNT(*) FROM exp_ratio1 WHERE sno = ?", {kTruck}), 2.0);
        QCOMPARE(number("SELECT SUM(bardana_this_truck) FROM exp_ratio1 WHERE sno = ?", {kTruck}), 2.0);
        QCOMPARE(number("SELECT bardana FROM exp_ratio1 WHERE sno = ? AND name = 'JUTE BAG'", {kTruck}), 3.0);
        t = load_bardana_ratios(db_conn, 1, kTruck, true);
        QVERIFY(t.from_master);
        QCOMPARE(number("SELECT COUNT(*) FROM exp_ratio1 WHERE sno = ?", {kTruck}), 0.0);
    }
};

QTEST_MAIN(TstSettleServices)
#include "tst_settle_services.moc"
