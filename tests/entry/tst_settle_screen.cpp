// Settling a truck on the daily sale screen as the clerk does it: the expense panel filled and
// the bill printed (the PDF's text checked against the truck worked by hand), the "Issued Bikri"
// tick and the expense boxes never carried to the next arrival, a bill that stops writing
// nothing, Ctrl+D, the balance list, the summary SMS against the fake modem, the bardana rates.
#include <QtTest>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "core/setup_access.h"
#include "core/state.h"
#include "entry/daily_sale.h"
#include "entry/settlement/completion.h"
#include "entry/settlement/farmer_bill.h"
#include "platform/dialogs/dialogs.h"
#include "platform/reports/report_control.h"
#include "settle_fixture.h"
#include "sms/fake_modem.h"
#include "support/keys.h"
#include "support/test_db.h"
#include "support/test_env.h"

using namespace tavro;
using namespace tavro::fixture;
namespace t = tavro::test;
using tavro::test::FakeModem;

namespace {

QString run_tool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdf_text(const QString& pdf) { return run_tool("pdftotext", {"-layout", pdf, "-"}); }

double head(const char* column, qint64 stk = kTruck) {
    return number(QStringLiteral("SELECT `%1` FROM stock11 WHERE stk_no = ?").arg(QLatin1String(column)), {stk});
}

constexpr int kPort = 7;

} // namespace

class TstSettleScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<TestHome> home;

    frm_daily& open_truck(qint64 stk = kTruck) {
        frm_daily& f = form<frm_daily>();
        t::show_and_activate(f);
        f.txt_set_no.set_text(QString());
        t::type(f.txt_set_no, QString::number(stk));
        t::enter();
        return f;
    }

    // The clerk ticks "&E x p e n s e" and types the worked truck's expenses.
    void type_expenses(frm_daily& f) {
        f.settlement.Check2.set_value(1);
        f.settlement.box("mjr_Exp").set_text("1000");
        f.settlement.box("tran_exp").set_text("5000");
        f.settlement.box("post_exp").set_text("50");
        f.settlement.box("misc_exp").set_text("200");
        f.settlement.box("adv_Exp").set_text("2000");
        f.settlement.box("agent_chg").set_text("300");
    }

private slots:
    void initTestCase() {
        tdb = std::make_unique<TestDatabase>(QStringLiteral("settle_screen"));
        home = std::make_unique<TestHome>();
        for (const char* name : {"fbill.rpt", "fbillr.rpt", "fbilla.rpt", "fbill_lr.rpt", "hfbill.rpt", "lbill.rpt",
                                 "fbill2.rpt", "crt_Rep.rpt", "CRALL.rpt"}) {
            QFile in(QStringLiteral(TAVRO_SOURCE_DIR "/reports/") + QLatin1String(name));
            QVERIFY(in.open(QIODevice::ReadOnly));
            home->write_file(QStringLiteral("c:\\tavrox\\report\\") + QLatin1String(name), in.readAll());
        }
        sms_modem::set_second_ms(5);
        fin_year = "20202021";
        firm_no = 1;
        entry_table = "sale";
        company_name = "SHREE TRADERS";
        company_address1 = "MARKET YARD";
        login_name = "CLERK";
    }
    void init() {
        tdb->clear_tables();
        clear_setup_values();
        set_setup_value("stk_Exp_seperate", 1);
        party("B1", "J61", {{"name", "SURESH TRADERS"}});
        party("F1", "C54", {{"name", "RAMESH PATIL"}, {"short_code", "9876543210"}});
        worked_truck();
        db_conn.execute("UPDATE stock11 SET g_ldgr = 'F1' WHERE stk_no = ?", {kTruck});
    }
    void cleanup() {
        if (auto* f = form_if_exists<frm_daily>()) {
            ScriptedDialogs d;
            d.answer(vbYes);
            f->unload();
        }
    }
    void cleanupTestCase() {
        tdb.reset();
        home.reset();
    }

    // The truck settled and its bill printed: status Complete from the lines, the header's
    // figures, the arrival closed, and the bill's text with the expenses, net and words.
    void settle_and_print_the_worked_truck() {
        ScriptedDialogs dialogs;
        QTemporaryDir out;
        reports::CapturedReports captured(out.path());
        frm_daily& f = open_truck();
        QCOMPARE(f.open_arrival, kTruck);
        QCOMPARE(f.settlement.mbl_text.text(), QString("9876543210"));
        type_expenses(f);
        QCOMPARE(f.settlement.stk_comp.list_index(), 1);   // 100 of 100 bags sold
        QCOMPARE(f.settlement.txt_exp1_tot.caption(), QString("8250.00"));
        QCOMPARE(f.settlement.nsale.caption(), QString("49000.00"));
        t::click(f.settlement.Command8);
        QCOMPARE(f.open_arrival, 0);
        QCOMPARE(f.txt_set_no.text(), QString());
        QCOMPARE(head("stk_comp"), 1.0);
        QCOMPARE(head("net_sale"), kTruckNet);
        QCOMPARE(head("no_print"), 1.0);
        QCOMPARE(head("bag_sold"), 100.0);
        QCOMPARE(int(captured.runs().size()), 1);
        const ReportRun& run = captured.runs()[0];
        QVERIFY2(run.ok, qPrintable(run.error));
        QVERIFY(run.template_file.endsWith("fbill.rpt"));
        QVERIFY2(dialogs.unexpected().empty(), "no unexpected dialog");
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) QSKIP("pdftotext is not installed");
        const QString text = pdf_text(run.pdf_file);
        QVERIFY2(text.contains("SHREE TRADERS"), qPrintable(text));
        QVERIFY(text.contains("Sale Bill of Arrival No 501"));
        QVERIFY(text.contains("RAMESH PATIL"));
        QVERIFY(text.contains("MH15 AB 1234"));
        QVERIFY(text.contains("MAHESH & SONS"));
        QVERIFY(text.contains(QRegularExpression("Transport 5000\\.000")));
        QVERIFY(text.contains(QRegularExpression("Gross Sale 57250\\.00\\s+Less Expenses 8250\\.00\\s+Net Amount 49000\\.00")));
        QVERIFY(text.contains("Rupees Forty Nine Thousand Only"));
        QVERIFY(text.contains(QRegularExpression("Gross Sale\\s+100\\s+5000\\.00\\s+57250\\.00")));
    }

    // Pending bill: the question and the operator code; a wrong code prints and writes nothing.
    void pending_bill_needs_the_code() {
        ScriptedDialogs dialogs;
        reports::CapturedReports captured;
        frm_daily& f = open_truck();
        type_expenses(f);
        f.settlement.stk_comp.set_list_index(0);
        dialogs.answer(vbYes);
        dialogs.type("WRONG");
        t::click(f.settlement.Command8);
        QVERIFY(captured.runs().empty());
        QCOMPARE(f.open_arrival, kTruck);
        QCOMPARE(head("no_print"), 0.0);
        QCOMPARE(head("tot_exp"), 0.0);
        dialogs.answer(vbNo);
        t::click(f.settlement.Command8);
        QVERIFY(captured.runs().empty());
        QVERIFY(dialogs.unexpected().empty());
    }

    // No expense lot and "&Print " pressed directly: "Print Error", nothing counted or written.
    void a_bill_that_stops_writes_nothing() {
        ScriptedDialogs dialogs;
        reports::CapturedReports captured;
        db_conn.execute("UPDATE stock21 SET comm_ret = 2 WHERE s_no = ?", {kTruck});
        db_conn.execute("UPDATE stock11 SET bag_sold = 7, date_r = '' WHERE stk_no = ?", {kTruck});
        frm_daily& f = open_truck();
        t::click(f.settlement.Command2);
        QCOMPARE(dialogs.last_message(), QString("Please Re-check and correct this arrival Entry no = 501"));
        QCOMPARE(dialogs.shown().back().title, QString("Print Error"));
        QVERIFY(captured.runs().empty());
        QCOMPARE(head("bag_sold"), 7.0);
        QCOMPARE(head("no_print"), 0.0);
    }

    // "E&xit && Set Expenses" opens the panel on the arrival's stored expenses; its save completes.
    void expenses_opened_and_saved_from_the_host() {
        ScriptedDialogs dialogs;
        db_conn.execute("UPDATE stock21 SET majuri = 400, post = 0, bank_exp = 0 WHERE comm_ret = 1 AND s_no = ?", {kTruck});
        frm_daily& f = open_truck();
        f.settlement.open_for_expenses();
        QVERIFY(f.settlement.exp_frame.visible());
        QCOMPARE(f.settlement.box("mjr_Exp").text(), QString("400"));
        QCOMPARE(f.settlement.box("post_exp").text(), QString());   // a zero shows empty
        QCOMPARE(f.settlement.box("bank_Exp").text(), QString("0"));
        f.settlement.save_expenses();
        QCOMPARE(head("tot_exp"), 400.0);
        QCOMPARE(f.open_arrival, 0);
    }

    // A bill whose report cannot be made is not counted.
    void a_failed_report_is_not_counted() {
        ScriptedDialogs dialogs;
        reports::CapturedReports captured;
        company_allow = true;   // the firm's own template, not installed here
        frm_daily& f = open_truck();
        type_expenses(f);
        t::click(f.settlement.Command8);
        company_allow = false;
        QCOMPARE(int(captured.runs().size()), 1);
        QVERIFY(!captured.runs()[0].ok);
        QVERIFY(captured.runs()[0].report_file_name.endsWith("fbill1.rpt"));
        QCOMPARE(head("no_print"), 0.0);
        QCOMPARE(head("tot_exp"), kTruckExpenses);   // the completion before it stands
    }

    // The tick and the boxes come from the arrival opened, never from the one before.
    void nothing_carries_to_the_next_arrival() {
        ScriptedDialogs dialogs;
        arrival(1, 601, {{"date_stamp", "1"}});
        lot(1, 601, "Z1", 10, 0, {{"comm_ret", 1}, {"advance", 700}});
        frm_daily& f = open_truck();
        type_expenses(f);
        f.settlement.box("interest").set_text("90");
        f.settlement.sale_goes_to_acc.set_value(1);   // complete, expenses in, no bikri: it stays
        QCOMPARE(f.settlement.sale_goes_to_acc.value(), 1);
        f.txt_set_no.set_text(QString());
        t::type(f.txt_set_no, "601");
        t::enter();
        QCOMPARE(f.open_arrival, 601);
        QCOMPARE(f.settlement.sale_goes_to_acc.value(), 1);   // arrival 601's own mark
        for (const auto& b : f.settlement.boxes) QCOMPARE(b->text(), QString());
        f.settlement.Check2.set_value(1);
        QCOMPARE(f.settlement.box("adv_Exp").text(), QString("700"));
        QCOMPARE(f.settlement.box("interest").text(), QString("0"));
        f.txt_set_no.set_text(QString());
        t::type(f.txt_set_no, QString::number(kTruck));
        t::enter();
        QCOMPARE(f.settlement.sale_goes_to_acc.value(), 0);
        // Ticking it on a pending arrival is refused.
        f.settlement.Check2.set_value(1);
        f.settlement.box("post_exp").set_text("10");
        f.settlement.stk_comp.set_list_index(0);
        f.settlement.sale_goes_to_acc.set_value(1);
        QCOMPARE(dialogs.last_message(), QString("You cant transfer Pending Arrival to Party Ledger "));
        QCOMPARE(f.settlement.sale_goes_to_acc.value(), 0);
    }

    // Enter walks the boxes to Save; P in the miscellaneous box takes a percentage of the gross;
    // the ZW firm's labels.
    void keyboard_of_the_expense_panel() {
        ScriptedDialogs dialogs;
        variant_code = "ZW";
        frm_daily& f = open_truck();
        f.settlement.Check2.set_value(1);
        variant_code.clear();
        QCOMPARE(f.settlement.box_labels[3]->caption(), QString("Sutli/Brd"));
        QCOMPARE(t::focused(f), static_cast<Control*>(&f.settlement.box("mjr_Exp")));
        for (const char* next : {"tran_exp", "post_exp", "sutli_exp", "bank_Exp", "misc_exp"}) {
            t::enter();
            QCOMPARE(t::focused(f), static_cast<Control*>(&f.settlement.box(next)));
        }
        dialogs.type("2");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P);
        QCOMPARE(f.settlement.box("misc_exp").text(), QString("1145"));
        QCOMPARE(f.settlement.txt_exp1_tot.caption(), QString("1145.00"));
        t::enter();
        t::enter();
        QCOMPARE(t::focused(f), static_cast<Control*>(&f.settlement.Command7));
    }

    // Bikri lines of another figure: the mismatch is said when the arrival opens, the button turns
    // to "&Modify Bikri", which asks first; the bill then lists the bikri.
    void bikri_against_sale() {
        ScriptedDialogs dialogs;
        truck_line("bikri", "A1", 100, 5000, 11, "RAMESH PATIL", "04/06/2020");
        frm_daily& f = open_truck();
        QCOMPARE(dialogs.last_message(), QString("Sale and Bikri Mismath"));
        QCOMPARE(f.settlement.Command4.caption(), QString("&Modify Bikri"));
        QCOMPARE(f.settlement.GBIKRI.caption(), QString("Bikri = 55000.00"));
        QVERIFY(f.settlement.label_bkiri.visible());
        dialogs.answer(vbNo);
        t::click(f.settlement.Command4);
        QCOMPARE(dialogs.shown().back().title, QString("Confirm Bikri Change entry"));
        // Complete with the bikri unlike the sale: the operator code, refused here.
        type_expenses(f);
        dialogs.type("WRONG");
        t::click(f.settlement.Command7);
        QVERIFY(std::any_of(dialogs.shown().begin(), dialogs.shown().end(),
                            [](const auto& d) { return d.title == QString("Bikri and Sale Mismatch"); }));
        QCOMPARE(dialogs.shown().back().title, QString("Password Change"));
        QCOMPARE(head("tot_exp"), 0.0);
        QCOMPARE(f.open_arrival, kTruck);
        QVERIFY(dialogs.unexpected().empty());
    }

    // "Cold" hands the number box's arrival to the cold-store screen and opens nothing without
    // one; "&Bikri" tells the issue screen which table it works on.
    void cold_and_bikri_buttons_hand_over_the_arrival() {
        ScriptedDialogs dialogs;
        frm_daily& f = open_truck();
        const auto said = dialogs.messages().size();
        f.txt_set_no.set_text(QString());
        t::click(f.settlement.Command11);
        QCOMPARE(cold_stk_no, 0.0);
        QCOMPARE(dialogs.messages().size(), said);
        f.txt_set_no.set_text(QString::number(kTruck));
        t::click(f.settlement.Command11);
        QCOMPARE(cold_stk_no, double(kTruck));
        QCOMPARE(dialogs.last_message(), QString("cold_form is not available in this version"));
        issue_table.clear();
        f.settlement.Command4.set_caption(QStringLiteral("&Bikri"));
        t::click(f.settlement.Command4);
        QCOMPARE(issue_table, QString("bikri"));
        QCOMPARE(dialogs.last_message(), QString("frm_bikri is not available in this version"));
        cold_stk_no = 0;
    }

    void ctrl_d_redates_the_open_arrival() {
        ScriptedDialogs dialogs;
        frm_daily& f = open_truck();
        f.dt_Edit.set_text("7/6/2020");
        t::focus(f.dt_Edit);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(dialogs.last_message(), QString("Date Updated: 3 lines changed to 07/06/2020"));
        QCOMPARE(dialogs.shown().back().title, QString("Date Updation"));
        QCOMPARE(number("SELECT COUNT(*) FROM sale1 WHERE date = '07/06/2020'"), 3.0);
        QCOMPARE(f.dt_Edit.text(), QString("07/06/2020"));
        f.dt_Edit.set_text("31/02/2020");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(dialogs.last_message(), QString("Please Enter Proper Date"));
        QCOMPARE(number("SELECT COUNT(*) FROM sale1 WHERE date = '07/06/2020'"), 3.0);
    }

    void balance_list_and_recount() {
        ScriptedDialogs dialogs;
        arrival(1, 602, {{"lot_no", 20}, {"f_name", "GANESH"}});
        frm_daily& f = open_truck();
        t::click(f.settlement.Command3);
        QVERIFY(f.settlement.bal_frame.visible());
        QCOMPARE(f.settlement.bal_grid.rows(), 2);
        QCOMPARE(f.settlement.bal_grid.text_matrix(1, 2), QString("GANESH"));
        QCOMPARE(f.settlement.bal_grid.text_matrix(1, 7), QString("20"));
        db_conn.execute("UPDATE stock21 SET sold = 99 WHERE s_no = ?", {kTruck});
        t::click(f.settlement.Command13);
        QCOMPARE(number("SELECT SUM(sold) FROM stock21 WHERE s_no = ?", {kTruck}), 100.0);
    }

    // The summary goes in two parts to the fake modem; "SMS Sent" only when both went.
    void summary_sms() {
        FakeModem modem;
        modem.map_com_port(kPort);
        sms_port = kPort;
        ScriptedDialogs dialogs;
        frm_daily& f = open_truck();
        t::click(f.settlement.bik_btn);
        QCOMPARE(f.settlement.avg_grid.rows(), 6);
        QCOMPARE(f.settlement.avg_grid.text_matrix(1, 3), QString("12"));
        QCOMPARE(f.settlement.avg_grid.text_matrix(5, 4), QString("57250"));
        const QString sms = "Sale Detail is(60/3000/12/36000),(25/1250/11/13750),(15/750/10/7500),SHREE TRADERS Thanks";
        QCOMPARE(f.settlement.txt_sms.text(), sms);
        QVERIFY(sms.size() <= 120);
        f.settlement.txt_sms.set_text(sms + QString(40, '.'));
        dialogs.answer(vbYes);
        t::click(f.settlement.Command6);
        QCOMPARE(dialogs.last_message(), QString("SMS Sent"));
        QTRY_VERIFY_WITH_TIMEOUT(modem.received().count("AT+CMGS=\"9876543210\"") == 2, 5000);
        // A number the modem must not be given: nothing goes, and it says so.
        f.settlement.mbl_text.set_text("98765ABCDE");
        dialogs.answer(vbYes);
        t::click(f.settlement.Command6);
        QCOMPARE(dialogs.last_message(), QString("SMS not sent: 0 of 2 parts went to the modem"));
    }

    // Every bill layout prints the worked truck: its lines' total, the expenses, net and words.
    void every_bill_template_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("allow");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QString>("title");
        QTest::newRow("fbill") << "sale" << 0 << false << false << "Sale Bill of Arrival No 501";
        QTest::newRow("fbillr") << "sale" << 1 << false << false << "Rate-wise Sale Bill of Arrival No 501";
        QTest::newRow("fbilla") << "sale" << 2 << false << false << "Sale Bill of Arrival No 501";
        QTest::newRow("fbill_lr") << "sale" << 3 << false << false << "Lot-wise Sale Bill of Arrival No 501";
        QTest::newRow("fbill2") << "sale" << 0 << true << false << "Sale Bill of Arrival No 501";
        QTest::newRow("hfbill") << "sale" << 0 << false << true << "PENDING Sale Bill of Arrival No 501";
        QTest::newRow("lbill") << "load" << 0 << false << false << "Loading Bill of Arrival No 501";
    }
    void every_bill_template() {
        QFETCH(QString, mode);
        QFETCH(int, format);
        QFETCH(bool, allow);
        QFETCH(bool, pending);
        QFETCH(QString, title);
        if (mode == "load") db_conn.execute("INSERT INTO load1 SELECT * FROM sale1");
        settle::CompletionRequest done{kTruck, 1, sale::entry_mode("sale"), truck_expenses(), true, false, false};
        settle::complete_arrival(db_conn, done);
        settle::FarmerBillRequest rq;
        rq.stk_no = kTruck;
        rq.mode = sale::entry_mode(mode);
        rq.company_name = "SHREE TRADERS";
        const settle::FarmerBill bill = settle::write_farmer_bill(db_conn, dbf_db, rq);
        QVERIFY(bill.ok);
        QTemporaryDir out;
        reports::CapturedReports captured(out.path());
        ReportControl crep;
        crep.set_report_file_name(settle::farmer_bill_template({rq.mode, settle::BillFormat(format), allow, 2, pending, true}));
        crep.set_formulas(0, "gross = '57250.00'");
        crep.set_formulas(1, "expenses = '8250.00'");
        crep.set_formulas(2, "net = '49000.00'");
        QVERIFY(crep.set_action(1));
        QVERIFY(captured.runs()[0].template_file.endsWith(QTest::currentDataTag() + QString(".rpt")));
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) QSKIP("pdftotext is not installed");
        const QString text = pdf_text(captured.runs()[0].pdf_file);
        QVERIFY2(text.contains(title), qPrintable(text));
        QVERIFY(text.contains("RAMESH PATIL"));
        QVERIFY(text.contains(QRegularExpression("Majuri 1000\\.000\\s+Transport 5000\\.000")));
        QVERIFY(text.contains(QRegularExpression("Less Expenses 8250\\.00\\s+Net Amount 49000\\.00")));
        QVERIFY(text.contains("Rupees Forty Nine Thousand Only"));
        QVERIFY(text.contains(QRegularExpression("\\b57250\\.00\\s*$", QRegularExpression::MultilineOption)));
    }

    // The crate statement of a day from the crate screen: the feeds as dBase files that
    // shapelib's dbfdump reads, the JV cross table with the firm's column group.
    void crate_statement_of_a_day() {
        ScriptedDialogs dialogs;
        QTemporaryDir out;
        reports::CapturedReports captured(out.path());
        insert("packing", {{"name", "CRATE 20KG"}, {"brd_per_bag", 2}});
        line("sale", 1, {{"stk_no", 9}, {"date", "05/06/2020"}, {"client_code", "B1"}, {"name", "SURESH TRADERS"},
                         {"pkg_code", "CRATE 20KG"}, {"bag", 12}});
        line("sale", 3, {{"stk_no", 9}, {"date", "05/06/2020"}, {"client_code", "B1"}, {"name", "SURESH TRADERS"},
                         {"pkg_code", "CRATE 20KG"}, {"bag", 5}});
        line("sale", 1, {{"stk_no", 9}, {"date", "05/06/2020"}, {"client_code", "CASHSALE"}, {"cash_name", " "},
                         {"pkg_code", "CRATE 20KG"}, {"bag", 2}});
        variant_code = "JV";
        entry_table = "CARETI";
        frm_daily& f = form<frm_daily>();
        entry_table = "sale";
        t::show_and_activate(f);
        QVERIFY(f.settlement.crate_Frame.visible());
        f.settlement.txt_pdate.set_text("05/06/2020");
        f.settlement.cmb_crt_type.set_list_index(0);
        f.settlement.Check3.set_value(1);
        t::click(f.settlement.Command10);
        variant_code.clear();
        QCOMPARE(int(captured.runs().size()), 1);
        QVERIFY(captured.runs()[0].template_file.endsWith("CRALL.rpt"));
        QCOMPARE(captured.runs()[0].formulas.value(0), QString("MDATE = '05/06/2020'"));
        if (QStandardPaths::findExecutable("dbfdump").isEmpty()) QSKIP("dbfdump is not installed (package shapelib)");
        const QString crall = run_tool("dbfdump", {"-m", "-r", home->file("c:\\tavrox\\CRALL.dbf")});
        QVERIFY2(crall.contains(QRegularExpression("NAME: SURESH TRADERS\\s*\\nA1: 0\\s*\\nA2: 12")), qPrintable(crall));
        QVERIFY(crall.contains(QRegularExpression("C2: 5")));
        const QString dbill = run_tool("dbfdump", {"-m", "-r", home->file("c:\\tavrox\\dbill.dbf")});
        QVERIFY2(dbill.contains("CUST_NAME: #Cash Sale .."), qPrintable(dbill));
        QVERIFY(dbill.contains("ADDRESS1: 05/06/2020"));
    }

    void bardana_rates_of_the_arrival() {
        ScriptedDialogs dialogs;
        insert("packing", {{"name", "jute"}});
        frm_daily& f = open_truck();
        t::click(f.settlement.expset);
        QVERIFY(f.settlement.chg_frame.visible());
        QCOMPARE(f.settlement.grid_chg.text_matrix(1, 1), QString("jute"));
        t::click_cell(f.settlement.grid_chg, 1, 2);
        QVERIFY(f.settlement.txt_entry.visible());
        t::type(f.settlement.txt_entry, "2.5");
        QCOMPARE(f.settlement.grid_chg.text_matrix(1, 2), QString("2.5"));
        f.brd_chk.set_value(1);
        t::click(f.settlement.Command14);
        QCOMPARE(number("SELECT bardana FROM exp_ratio1 WHERE sno = ? AND name = 'JUTE'", {kTruck}), 2.5);
        QCOMPARE(number("SELECT bardana_this_truck FROM exp_ratio1 WHERE sno = ?", {kTruck}), 1.0);
    }
};

QTEST_MAIN(TstSettleScreen)
#include "tst_settle_screen.moc"
