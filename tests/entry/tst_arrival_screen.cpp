// The arrival screen driven as a clerk drives it: a whole truck (header, ratios, three lots,
// expenses, final save, prints to PDF), and the faults it must not repeat: F2 in a party list,
// a refused header, the Delete key on a sold lot, bad input, the expense-ratio defaults.
#include <QtTest>

#include <QProcess>
#include <QStandardPaths>

#include "core/setup_access.h"
#include "core/state.h"
#include "entry/arrival/stk_arrival.h"
#include "entry/arrival_fixture.h"
#include "platform/dialogs/dialogs.h"
#include "platform/reports/report_control.h"
#include "sms/fake_modem.h"
#include "support/keys.h"
#include "support/test_db.h"
#include "support/test_env.h"

using namespace tavro;
namespace t = tavro::test;

namespace {

stk_arrival& fresh_arrival() {
    if (auto* f = form_if_exists<stk_arrival>()) {
        f->hide();
        delete f;
    }
    auto& f = form<stk_arrival>();
    t::show_and_activate(f);
    return f;
}

QString pdf_text(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString row_of(const QString& sql, const QVariantList& binds = {}) { return t::cell(sql, binds).toString(); }

// A drop-down list the program opened by moving the focus closes when the clerk clicks elsewhere.
void close_lists(Form& f) {
    for (Control* c : f.controls())
        if (auto* combo = dynamic_cast<ComboBox*>(c); combo && combo->dropped()) combo->close_up();
}

void put(Form& f, Control& box, const QString& text) {
    close_lists(f);
    t::type(box, text);
}

// Types a lot into the lot line and adds it.
void add_lot(stk_arrival& f, const QString& item, const QString& lot, const QString& bags, const QString& weight,
             const QString& packing) {
    t::choose(f.cmb_sym, item);
    put(f, f.txt_lno, lot);
    t::enter();
    t::type(bags);
    t::enter();
    t::type(weight);
    t::enter();
    t::choose(f.cmb_pkg, packing);   // Enter moves on to the quality
    t::enter();                      // ... and from there to "&Add Item", which adds the lot
}

} // namespace

class TstArrivalScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<TestHome> home;
    std::unique_ptr<FixedClock> clock;

private slots:
    void initTestCase() {
        tdb = std::make_unique<TestDatabase>("arrival_screen");
        home = std::make_unique<TestHome>();
        clock = std::make_unique<FixedClock>(QStringLiteral("01/12/2026"));
        for (const char* name : {"sp.rpt", "spstat.rpt"}) {
            QFile in(QStringLiteral(TAVRO_SOURCE_DIR "/reports/") + QLatin1String(name));
            QVERIFY(in.open(QIODevice::ReadOnly));
            home->write_file(QStringLiteral("c:\\tavrox\\report\\") + QLatin1String(name), in.readAll());
        }
    }
    void init() {
        tdb->db();
        tdb->clear_tables();
        t::add_arrival_parties();
        clear_setup_values();
        for (const char* on : {"sender", "cold", "transport", "lotno", "quality"}) set_setup_value(QLatin1String(on), 1);
        set_setup_value("multi_farmer", 0);
        set_setup_value("agent", 0);
        login_name = "CLERK";
        variant_code.clear();
    }
    void cleanupTestCase() {
        delete form_if_exists<stk_arrival>();
        clock.reset();
        tdb.reset();
        home.reset();
    }

    void whole_truck() {
        ScriptedDialogs dialogs;
        QTemporaryDir out;
        reports::CapturedReports captured(out.path());
        auto& f = fresh_arrival();
        QCOMPARE(f.txt_s_no.text(), QString("1"));
        QVERIFY(f.txt_s_no.has_focus());
        t::enter();   // the next free number: a new arrival
        QVERIFY(f.txt_date.has_focus());
        QCOMPARE(f.txt_date.text(), QString("01/12/2026"));
        t::enter();
        t::type("GP7");
        t::enter();
        QVERIFY(f.txt_station.has_focus());
        t::type("Lasalgaon");
        t::enter();
        QVERIFY(f.cmb_prty1.has_focus() || f.cmb_prty1.dropped());
        t::choose(f.cmb_prty1, "RAMESH PATIL");
        t::choose(f.cmb_prty2, "NASIK SENDER");
        t::choose(f.cmb_prty3, "COLD ONE");
        t::choose(f.cmb_prty4, "ROAD LINES");
        put(f, f.txt_tno, "MH15 AB 1234");
        t::click(f.tavro_tax);
        t::click(f.commision);
        QCOMPARE(f.cmb_prty.text(), QString("RAMESH PATIL"));

        // The arrival's ratios: labour 3.5 a bag on JUTE, freight 0.2 a unit of weight on CRATE.
        t::click(f.exp_but);
        QVERIFY(f.chg_frame.visible());
        QCOMPARE(f.grid_chg.text_matrix(1, 1), QString("CRATE"));
        QCOMPARE(f.grid_chg.text_matrix(2, 1), QString("JUTE"));
        t::click_cell(f.grid_chg, 2, 2);
        t::type("3.5");
        t::click_cell(f.grid_chg, 1, 4);
        t::type("0.2");
        put(f, f.post_fix, "10");
        t::click(f.Command3);
        QCOMPARE(row_of("SELECT GROUP_CONCAT(CONCAT(name, ':', majuri, ':', trk_wt, ':', post) ORDER BY name) FROM exp_ratio1 "
                        "WHERE sno = 1"),
                 QString("CRATE:0:0.2:10,JUTE:3.5:0:10,LOOSE:0:0:10"));

        add_lot(f, "ONION", "A1", "40", "2000", "JUTE");
        QCOMPARE(f.mjr_Exp.text(), QString("140"));
        add_lot(f, "POTATO", "A2", "20", "1000", "JUTE");
        // The whole arrival's labour: the sum over its lots.
        QCOMPARE(f.mjr_Exp.text(), QString("210"));
        t::choose(f.cmb_sym, "ONION");
        put(f, f.txt_lno, "A3");
        put(f, f.txt_qty, "10");
        put(f, f.txt_wt, "500");
        t::choose(f.cmb_pkg, "CRATE");
        QVERIFY(f.crate_type.visible());
        t::enter();
        QVERIFY(f.crate_type.has_focus() || f.crate_type.dropped());
        t::choose(f.crate_type, "BLUE");
        QCOMPARE(f.tran_exp.text(), QString("100"));
        QCOMPARE(f.grid_show.rows(), 4);
        QCOMPARE(f.gqty.caption(), QString("Tot Bag = 70"));
        QCOMPARE(f.gwt.caption(), QString("Tot Wt. = 3500"));

        put(f, f.post_exp, "25");
        put(f, f.adv_Exp, "500");
        QCOMPARE(f.exp.caption(), QString("Exp-> 835.00"));
        t::focus(f.txt_remark);
        t::f_key(2);   // the final save

        // Header.
        const auto h = db_conn.records("SELECT * FROM stock11");
        QCOMPARE(int(h.size()), 1);
        const QSqlRecord& r = h.front();
        QCOMPARE(r.value("stk_no").toInt(), 1);
        QCOMPARE(r.value("date").toString(), QString("01/12/2026"));
        QCOMPARE(r.value("g_ldgr").toString(), QString("F102"));
        QCOMPARE(r.value("s_code").toString(), QString("S1"));
        QCOMPARE(r.value("c_code").toString(), QString("C1"));
        QCOMPARE(r.value("t_code").toString(), QString("T1"));
        QCOMPARE(r.value("f_name").toString(), QString("RAMESH PATIL"));
        QCOMPARE(r.value("truck_no").toString(), QString("MH15 AB 1234"));
        QCOMPARE(r.value("gate_pass_no").toString(), QString("GP7"));
        QCOMPARE(r.value("lot_no").toInt(), 70);
        QCOMPARE(r.value("item").toString(), QString("ONION,POTATO"));
        QCOMPARE(r.value("tavro_tax").toInt(), 1);
        QCOMPARE(r.value("commision").toInt(), 1);
        QCOMPARE(r.value("tot_exp").toDouble(), 835.0);
        QCOMPARE(r.value("net_sale").toDouble(), -835.0);
        QCOMPARE(r.value("f_Date_stamp").toString(), QString("0"));
        QCOMPARE(r.value("multi_f").toInt(), 0);
        // Lots: keys, balances, the expenses on the expense lot alone.
        const auto lots = db_conn.records("SELECT * FROM stock21 ORDER BY id");
        QCOMPARE(int(lots.size()), 3);
        QCOMPARE(lots[0].value("unique_code").toString(), QString("1-F102-ONION-A1-40-2000-JUTE-1"));
        QCOMPARE(lots[2].value("unique_code").toString(), QString("1-F102-ONION-A3-10-500-CRATE-3"));
        QCOMPARE(lots[2].value("crate_type").toString(), QString("BLUE"));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(lots[i].value("sub_code").toString(), QString("NO-SUB"));
            QCOMPARE(lots[i].value("bal_qty").toDouble(), lots[i].value("bag").toDouble());
            QCOMPARE(lots[i].value("bal_wt").toDouble(), lots[i].value("wt").toDouble());
            QCOMPARE(lots[i].value("comm_ret").toInt(), i + 1);
            QCOMPARE(lots[i].value("s_no").toInt(), 1);
            QCOMPARE(lots[i].value("truck_no").toString(), QString("MH15 AB 1234"));
        }
        QCOMPARE(lots[0].value("majuri").toDouble(), 210.0);
        QCOMPARE(lots[0].value("transport").toDouble(), 100.0);
        QCOMPARE(lots[0].value("post").toDouble(), 25.0);
        QCOMPARE(lots[0].value("advance").toDouble(), 500.0);
        QCOMPARE(lots[1].value("majuri").toDouble() + lots[2].value("majuri").toDouble(), 0.0);
        // The station joined the regions; the form is ready for the next truck.
        QCOMPARE(t::cell("SELECT COUNT(*) FROM region WHERE name = 'Lasalgaon'").toInt(), 1);
        QCOMPARE(f.txt_s_no.text(), QString("2"));
        QVERIFY(f.txt_s_no.enabled());
        QCOMPARE(f.grid_show.rows(), 1);
        QVERIFY(f.mjr_Exp.text().isEmpty());

        // Reopen the truck and print it.
        f.txt_s_no.set_text("1");
        t::focus(f.txt_s_no);
        t::tab();
        QVERIFY(!f.new_arrival);
        QCOMPARE(f.grid_show.rows(), 4);
        QCOMPARE(f.cmb_prty1.text(), QString("RAMESH PATIL"));
        QCOMPARE(f.mjr_Exp.text(), QString("210"));
        QVERIFY(f.mnuprint.visible());
        t::click(f.Command6);
        t::click(f.mnuprint);
        QCOMPARE(int(captured.runs().size()), 2);
        QVERIFY(captured.runs()[0].ok);
        QVERIFY(captured.runs()[0].template_file.endsWith("sp.rpt"));
        QVERIFY(captured.runs()[1].template_file.endsWith("spstat.rpt"));
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) QSKIP("pdftotext is not installed");
        for (const auto& run : captured.runs()) {
            const QString text = pdf_text(run.pdf_file);
            QVERIFY2(text.contains("SHREE TRADERS"), qPrintable(text));
            QVERIFY(text.contains("RAMESH PATIL"));
            QVERIFY(text.contains("MH15 AB 1234"));
            QVERIFY(text.contains("POTATO"));
            QVERIFY(text.contains(QRegularExpression("Total\\s+70\\s+3500\\.00")));
        }
        QVERIFY2(dialogs.unexpected().empty(), "no unexpected dialog");
    }

    // F2 in a party list opens the quick add only: nothing is saved and nothing is reset.
    void f2_in_party_list_only_adds() {
        ScriptedDialogs dialogs;
        auto& f = fresh_arrival();
        t::enter();
        t::choose(f.cmb_prty1, "RAMESH PATIL");
        add_lot(f, "ONION", "A1", "40", "", "JUTE");
        f.post_exp.set_text("25");
        close_lists(f);
        f.cmb_prty2.set_drop_on_focus(false);
        t::focus(f.cmb_prty2);
        t::f_key(2);
        QCOMPARE(search_kind, QString("6"));
        if (Form* quick = form_by_name("new_code")) quick->unload();
        QCOMPARE(f.post_exp.text(), QString("25"));
        QCOMPARE(f.grid_show.rows(), 2);
        QCOMPARE(t::cell("SELECT tot_exp FROM stock11").toDouble(), 0.0);
    }

    // A refused header stores no lot, and a refused final save keeps the arrival on screen.
    void refused_header_keeps_the_form() {
        ScriptedDialogs dialogs;
        auto& f = fresh_arrival();
        t::enter();
        f.cmb_prty4.set_list_index(-1);
        add_lot(f, "ONION", "A1", "40", "", "JUTE");
        QCOMPARE(dialogs.last_message(), QString("Please Select Proper Names"));
        QCOMPARE(t::cell("SELECT COUNT(*) FROM stock21").toInt(), 0);
        f.cmb_prty4.set_list_index(0);
        close_lists(f);
        t::click(f.Command1);
        QCOMPARE(t::cell("SELECT COUNT(*) FROM stock21").toInt(), 1);
        f.cmb_prty3.set_list_index(-1);
        t::focus(f.txt_remark);
        t::f_key(2);
        QCOMPARE(dialogs.last_message(), QString("Please Select Propoer Entries C"));
        QCOMPARE(f.txt_s_no.text(), QString("1"));
        QCOMPARE(f.grid_show.rows(), 2);
        QCOMPARE(f.grid_show.text_matrix(1, 3), QString("A1"));
    }

    // The Delete key asks, keeps a lot with sales and the last lot, and deletes the others.
    void delete_key_asks_and_refuses_sold_lots() {
        ScriptedDialogs dialogs;
        auto& f = fresh_arrival();
        t::enter();
        add_lot(f, "ONION", "A1", "40", "", "JUTE");
        add_lot(f, "ONION", "A2", "30", "", "JUTE");
        add_lot(f, "ONION", "A3", "20", "", "JUTE");
        db_conn.execute("INSERT INTO sale1 (stk_no, lot_id, unique_code, bag) VALUES (1, 'A2', ?, 5)",
                        {f.grid_show.text_matrix(2, 9)});
        dialogs.answer(vbNo);
        close_lists(f);
        t::click_cell(f.grid_show, 3, 2);
        t::press(Qt::Key_Delete);
        QCOMPARE(t::cell("SELECT COUNT(*) FROM stock21").toInt(), 3);
        dialogs.answer(vbYes);
        close_lists(f);
        t::click_cell(f.grid_show, 2, 2);
        t::press(Qt::Key_Delete);
        QCOMPARE(dialogs.last_message(), QString("This lot has sale entries; delete them first"));
        QCOMPARE(t::cell("SELECT COUNT(*) FROM stock21").toInt(), 3);
        dialogs.answer(vbYes);
        close_lists(f);
        t::click_cell(f.grid_show, 3, 2);
        t::press(Qt::Key_Delete);
        QCOMPARE(t::cell("SELECT GROUP_CONCAT(lot_no ORDER BY id) FROM stock21").toString(), QString("A1,A2"));
        QCOMPARE(t::cell("SELECT lot_no FROM stock11").toInt(), 70);
        QCOMPARE(f.grid_show.rows(), 3);
    }

    void bad_input_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters in bags") << "txt_qty" << "12abc" << "Please enter Proper Bags";
        QTest::newRow("negative weight") << "txt_wt" << "-5" << "Please enter Proper Weight";
        QTest::newRow("SQL in bags") << "txt_qty" << "1; DROP TABLE stock21" << "Please enter Proper Bags";
        QTest::newRow("over-long lot") << "txt_lno" << QString(150, 'L') << "Please enter Proper Lot No";
        QTest::newRow("impossible date") << "txt_date" << "31/02/2026" << "Please Enter Proper Date";
        QTest::newRow("date outside the year") << "txt_date" << "01/12/2025" << "Please Enter Proper Date";
        QTest::newRow("letters in an expense") << "post_exp" << "ten" << "Please enter Proper Amount";
    }
    void bad_input() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        ScriptedDialogs dialogs;
        auto& f = fresh_arrival();
        t::enter();
        t::choose(f.cmb_sym, "ONION");
        f.txt_lno.set_text("O'Brien \"A1\"");
        f.txt_qty.set_text("40");
        Control* c = f.control(field);
        QVERIFY(c);
        if (auto* b = dynamic_cast<TextBox*>(c)) b->set_text(text);
        else if (auto* m = dynamic_cast<MaskEdBox*>(c)) m->set_text(text);
        t::click(f.Command1);
        QCOMPARE(dialogs.last_message(), message);
        QCOMPARE(t::cell("SELECT COUNT(*) FROM stock21").toInt() + t::cell("SELECT COUNT(*) FROM stock11").toInt(), 0);
        QVERIFY(c->has_focus());
        QCOMPARE(f.cmb_sym.text(), QString("ONION"));
    }

    // Labour typed by hand wins over the ratio figures; a refusal is said once.
    void typed_labour_wins() {
        ScriptedDialogs dialogs;
        auto& f = fresh_arrival();
        t::enter();
        db_conn.execute("INSERT INTO exp_ratio1 (sno, name, majuri) VALUES (1, 'JUTE', 2)");
        add_lot(f, "ONION", "A1", "10", "", "JUTE");
        QCOMPARE(f.mjr_Exp.text(), QString("20"));
        f.mjr_Exp.set_text(QString());
        put(f, f.mjr_Exp, "999");
        add_lot(f, "ONION", "A2", "10", "", "JUTE");
        QCOMPARE(f.mjr_Exp.text(), QString("999"));
        QCOMPARE(t::cell("SELECT SUM(majuri) FROM stock21").toDouble(), 999.0);
        f.cmb_prty2.set_list_index(-1);
        put(f, f.txt_lno, "A3");
        put(f, f.txt_qty, "5");
        close_lists(f);
        t::click(f.Command1);
        QCOMPARE(dialogs.messages().count("Please Select Proper Names"), 1);
    }

    // "Okay" never replaces the firm's standing rates (group 0).
    void ratios_never_touch_group_zero() {
        ScriptedDialogs dialogs;
        db_conn.execute("INSERT INTO exp_ratio1 (sno, name, bardana) VALUES (0, 'JUTE', 3)");
        auto& f = fresh_arrival();
        f.txt_s_no.set_text("");
        t::click(f.Command3);
        QCOMPARE(dialogs.last_message(), QString("Please enter Proper number"));
        f.txt_s_no.set_text("abc");
        t::click(f.exp_but);
        QCOMPARE(t::cell("SELECT COUNT(*) FROM exp_ratio1 WHERE sno = 0").toInt(), 1);
    }

    // The farmer's SMS: sums of the truck's sale lines, sent in two parts when long; No sends nothing.
    void farmer_sms_in_two_parts() {
        ScriptedDialogs dialogs;
        t::FakeModem modem;
        modem.map_com_port(5);
        sms_port = 5;
        auto& f = fresh_arrival();
        f.sms.set_pauses(0, 0);
        db_conn.execute("INSERT INTO sale1 (stk_no, bag, nwt, amt) VALUES (1, 10, 500, 1000), (1, 5, 250.5, 600)");
        f.txt_s_no.set_text("1");
        f.txt_tno.set_text("MH15");
        t::click(f.sms_check);
        QCOMPARE(f.sms_bags, 15.0);
        QCOMPARE(f.sms_weight, 750.5);
        f.shown_net = 1450;
        company_name = QString(60, 'S');
        put(f, f.mbl_text, "9876543210");
        const QString text = f.txt_sms.text();
        QVERIFY(text.startsWith("Sale Detail for Truck no MH15  Date 01/12/2026 is Bags 15.00  Wt 750.50  Net Sale 1450.00"));
        QVERIFY(text.size() > 120);
        dialogs.answer(vbNo);
        t::click(f.Command11);
        modem.poll();
        QCOMPARE(modem.received(), QByteArray());
        t::focus(f.mbl_text);
        t::press(Qt::Key_End);   // any key rebuilds the text
        QCOMPARE(f.txt_sms.text(), text);
        dialogs.answer(vbYes);
        t::click(f.Command11);
        const QByteArray expected = "AT+CMGF=1\r\nAT+CMGS=\"9876543210\"\r\n" + text.left(120).toLatin1() + "\x1a" +
                                    "AT+CMGF=1\r\nAT+CMGS=\"9876543210\"\r\n" + text.mid(120).toLatin1() + "\x1a";
        QTRY_COMPARE_WITH_TIMEOUT(modem.received(), expected, 5000);
        QVERIFY(!f.txt_sms.visible());
        QVERIFY(f.txt_sms.text().isEmpty());
        company_name = "SHREE TRADERS";
    }

    // A quote in a lot number is stored as typed and the sale panel posts its line to the lot.
    void panel_sale_posts_to_lot() {
        ScriptedDialogs dialogs;
        set_setup_value("multi_farmer", 1);
        auto& f = fresh_arrival();
        QVERIFY(f.party_frame.visible());
        t::focus(f.txt_s_no);
        t::enter();
        t::choose(f.cmb_sym, "ONION");
        f.txt_lno.set_text("O'B-1");
        f.txt_qty.set_text("40");
        f.cmb_pkg.set_text("JUTE");
        f.txt_lno.set_focus();
        t::click(f.milo);
        t::choose(f.cmb_client_name, "BUYER ONE");
        f.txt_sale_qty.set_text("15");
        f.txt_qty.set_text("15");
        f.txt_rate.set_text("100");
        t::click(f.cmd_submit);
        QCOMPARE(row_of("SELECT CONCAT(lot_no, '|', bag, '|', sold, '|', bal_qty) FROM stock21"),
                 QString("O'B-1|15.00000|15.00000|0.00000"));
        QCOMPARE(row_of("SELECT CONCAT(client_code, '|', lot_id, '|', amt, '|', stk_id) FROM sale1"),
                 QString("B1|O'B-1|1500.00000|0"));
        QCOMPARE(t::cell("SELECT bag_sold FROM stock11").toDouble(), 15.0);
        set_setup_value("multi_farmer", 0);
    }
};

QTEST_MAIN(TstArrivalScreen)
#include "tst_arrival_screen.moc"
