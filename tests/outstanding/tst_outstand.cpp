// The collection desk `outstand` driven by keys on worked customers: the list, Enter on a kalam
// opening the receipt entry, the receipt printed and the customer gone from the list; F4 on a
// customer with an advance, the detail settled; the day's collection with a deletion.
#include <QTemporaryDir>
#include <QtTest>

#include "core/procedure_fixture.h"
#include "core/state.h"
#include "outstanding/desk_fixture.h"
#include "outstanding/outstand.h"
#include "platform/app/end_program.h"
#include "platform/clock/clock.h"
#include "platform/forms/registry.h"
#include "platform/dbf/dbf.h"
#include "platform/reports/report_control.h"
#include "sms/fake_modem.h"
#include "support/keys.h"
#include "support/test_db.h"
#include "support/test_env.h"

using namespace tavro;
using namespace tavro::fixture;
using namespace tavro::desk_fixture;

namespace {

void worked_customers() {
    party(QStringLiteral("CASH"), QStringLiteral("J2"), {{"name", "CASH IN HAND"}});
    party(QStringLiteral("RAM"), QStringLiteral("J61"), {{"name", "RAM LAL"}, {"short_code", "9800000001"}});
    party(QStringLiteral("SHAM"), QStringLiteral("J61"), {{"name", "SHAM LAL"}});
    sale(QStringLiteral("RAM"), 1, QStringLiteral("10/05/2026"), 3000);
    sale(QStringLiteral("RAM"), 2, QStringLiteral("10/05/2026"), 2500);
    sale(QStringLiteral("RAM"), 1, QStringLiteral("01/04/2026"), 4000);
    for (const char* d : {"08/05/2026", "09/05/2026", "10/05/2026"}) sale(QStringLiteral("SHAM"), 1, QString::fromLatin1(d), 5000);
    line(QStringLiteral("cash"), 1,
         {{"credit_acc", "SHAM"}, {"credit_amt", 9900}, {"debit_amt", 9900}, {"debit_acc", "CASH"}, {"vdate", "12/05/2026"},
          {"vdate_stamp", "1"}, {"type", "CR"}, {"voc_no", 1}});
    insert(QStringLiteral("setup"), {{"tulai_chg", 0}});
    build_all();
}

int grid_row_of(FlexGrid& g, int col, const QString& text) {
    for (int r = 0; r < g.rows(); ++r)
        if (g.text_matrix(r, col).trimmed() == text) return r;
    return -1;
}

int count(const QString& sql) { return db_conn.scalar(sql).toInt(); }

outstand& fresh_desk() {
    delete form_if_exists<outstand>();
    outstand& f = form<outstand>();
    test::show_and_activate(f);
    return f;
}

} // namespace

class TstOutstand : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<TestHome> home;

private slots:
    void initTestCase() {
        tdb = std::make_unique<TestDatabase>(QStringLiteral("outstand"));
        home = std::make_unique<TestHome>();
        clock::fix(QDateTime(kToday, QTime(10, 0)));
        firm_no = login_firm_no = 1;
        fin_year = QStringLiteral("20262027");
        param_int = 18;
        company_name = QStringLiteral("SHREE TRADERS");
        dbf_db.open(home->file(QStringLiteral("c:\\tavrox")));
        for (const char* t : {"rcheck", "orcheck", "archeck", "drcheck"}) {
            QFile tpl(QStringLiteral(TAVRO_SOURCE_DIR "/reports/") + QLatin1String(t) + QStringLiteral(".rpt"));
            QVERIFY(tpl.open(QIODevice::ReadOnly));
            home->write_file(QStringLiteral("c:\\tavrox\\report\\") + QLatin1String(t) + QStringLiteral(".rpt"), tpl.readAll());
        }
    }
    void init() {
        tdb->clear_tables();
        worked_customers();
    }
    void cleanupTestCase() {
        delete form_if_exists<outstand>();
        clock::fix(std::nullopt);
        tdb.reset();
    }

    void receipt_from_the_list() {
        QTemporaryDir pdfs;
        reports::CapturedReports captured(pdfs.path());
        ScriptedDialogs dialogs;
        outstand& f = fresh_desk();
        QCOMPARE(f.g.text_matrix(2, 1), QStringLiteral("RAM LAL"));
        QCOMPARE(f.g.text_matrix(3, 1), QStringLiteral("Mobile : 9800000001"));
        const int row = grid_row_of(f.g, 2, QStringLiteral("10/05/2026"));
        QCOMPARE(f.g.text_matrix(row, 7), QStringLiteral("55"));
        QCOMPARE(f.g.text_matrix(row, 12).trimmed(), QStringLiteral("9500.00"));
        // Enter on RAM's second kalam: both kalams into the entry, then the amount confirmed.
        f.g.set_row(row);
        test::focus(f.g);
        test::enter();
        QVERIFY(f.Frame1.visible());
        QCOMPARE(f.dueamt.text().trimmed(), QStringLiteral("9500.00"));
        QCOMPARE(f.mnet.caption().trimmed(), QStringLiteral("9445.00"));
        QCOMPARE(f.Label10.caption(), QStringLiteral("2"));
        test::enter();   // the payment account: cash
        test::enter();   // the amount as due
        QCOMPARE(f.ccc.caption(), QStringLiteral("Kalam"));
        test::click(f.Command3);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('|'))));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM cash1 WHERE credit_acc = 'RAM' AND credit_amt = 9445 AND disc = 55 "
                                      "AND voc_no = 2 AND multi = 88")),
                 1);
        QCOMPARE(int(captured.runs().size()), 1);
        QVERIFY2(captured.runs()[0].ok, qPrintable(captured.runs()[0].error));
        const QString text = pdf_text(captured.runs()[0].pdf_file);
        for (const char* s : {"RECEIPT", "Receipt No. 2", "RAM LAL", "01/04/2026", "10/05/2026", "9500.00"})
            QVERIFY2(text.contains(QLatin1String(s)), qPrintable(text));
        QCOMPARE(grid_row_of(f.g, 1, QStringLiteral("RAM LAL")), -1);
        QVERIFY(!f.Frame1.visible());
    }

    void detail_settles_the_advance() {
        QTemporaryDir pdfs;
        reports::CapturedReports captured(pdfs.path());
        ScriptedDialogs dialogs;
        outstand& f = fresh_desk();
        const int row = grid_row_of(f.g, 1, QStringLiteral("SHAM LAL"));
        QVERIFY(row > 0);
        f.g.set_row(row + 1);
        test::focus(f.g);
        test::f_key(4);
        QVERIFY(f.adv_frame.visible());
        QCOMPARE(f.npay.caption().trimmed(), QStringLiteral("4950.00"));
        // A double click lists his advance receipts.
        test::dbl_click(f.g);
        QVERIFY(f.agrid.visible());
        QCOMPARE(f.agrid.text_matrix(1, 1), QStringLiteral("12/05/2026"));
        QCOMPARE(f.agrid.text_matrix(3, 2).trimmed(), QStringLiteral("9900.00"));
        QCOMPARE(f.ndisc.caption().trimmed(), QStringLiteral("150.00"));
        test::click(f.Command13);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('|'))));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM cash1 WHERE credit_acc = 'SHAM' AND credit_amt = 4950 AND multi = 99")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM out_view WHERE code = 'SHAM'")), 0);
        QCOMPARE(int(captured.runs().size()), 1);

        // The day's collection lists it; deleting it brings SHAM's kalams back.
        dialogs.answer(vbYes);
        test::click(f.dayc);
        QVERIFY(f.day_frame.visible());
        QCOMPARE(f.dlist.text_matrix(1, 1), QStringLiteral("SHAM LAL"));
        f.dlist.set_row(1);
        test::focus(f.dlist);
        test::press(Qt::Key_Delete);
        QVERIFY(dialogs.messages().contains(QStringLiteral("Deleted")));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM cash1 WHERE credit_acc = 'SHAM' AND multi = 99")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM dbill")), 0);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM out_view WHERE code = 'SHAM'")) > 0);
    }

    // F2 and "&Show": SHAM as a cash discount customer, at 2 percent with his own days. Within
    // 2 days his advance covers only the first kalam at full price and nothing earns a discount;
    // within 4 days it covers two kalams net of 100 each.
    void cash_discount_customer() {
        ScriptedDialogs dialogs;
        outstand& f = fresh_desk();
        f.g.set_row(grid_row_of(f.g, 1, QStringLiteral("SHAM LAL")) + 1);
        test::focus(f.g);
        test::f_key(2);
        QVERIFY(f.cash_customer_frame.visible());
        QCOMPARE(f.cash_Disc_days.text(), QStringLiteral("2"));
        QCOMPARE(f.cash_int_days.text(), QStringLiteral("5"));
        test::click(f.Command15);
        QVERIFY(!f.cash_customer_frame.visible());
        QVERIFY(f.adv_frame.visible());
        QCOMPARE(f.cmb_new_disc.text(), QStringLiteral("2"));
        QCOMPARE(f.cash_customer.value(), 1);
        QCOMPARE(val(f.ndisc.caption()), 0.0);
        QCOMPARE(val(f.npay.caption()), 5100.0);
        QCOMPARE(val(f.txt_new_int.text()), 27.0);   // 6 and 5 days on 5000 at 18 percent: 15 + 12
        f.cash_Disc_days.set_text(QStringLiteral("4"));
        test::click(f.Command15);
        QCOMPARE(val(f.ndisc.caption()), 200.0);
        // F4 goes back to the firm's rule.
        test::focus(f.g);
        test::f_key(4);
        QCOMPARE(f.cash_customer.value(), 0);
        QCOMPARE(f.cmb_new_disc.text(), QStringLiteral("1"));
        QCOMPARE(val(f.ndisc.caption()), 150.0);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('|'))));
    }

    // F3, F8 and F9 hand the customer of the row to the window they open; F7 the cash sale table.
    void openers_take_the_customer_of_the_row() {
        ScriptedDialogs dialogs;
        outstand& f = fresh_desk();
        const int name_row = grid_row_of(f.g, 1, QStringLiteral("SHAM LAL"));
        f.g.set_row(name_row + 2);
        test::focus(f.g);
        preset_party.clear();
        crate_party_code.clear();
        test::f_key(8);
        QCOMPARE(preset_party, QStringLiteral("SHAM LAL"));
        QCOMPARE(crate_party_code, QStringLiteral("SHAM"));
        QCOMPARE(f.party_row, name_row);
        if (!form_by_name(QStringLiteral("led_bill")))
            QCOMPARE(dialogs.last_message(), QStringLiteral("led_bill is not available in this version"));
        entry_table.clear();
        test::f_key(7);
        QCOMPARE(entry_table, QStringLiteral("sale_summ"));
        // Above the first customer there is no one to hand over: nothing opens.
        dialogs.clear();
        f.g.set_row(1);
        test::f_key(9);
        QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Data Error Due to Power Failure")});
        QVERIFY(preset_party.isEmpty());
    }

    // "Add Mobile No" for SHAM, who has none yet (so the list shows no code under his name).
    void add_mobile_no_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        QTest::newRow("ten digits in blanks") << "  9811122233 " << "9811122233" << "Mobile No Update";
        QTest::newRow("a blank among them") << "98111 22233" << "" << "Mobile No Not properly Entered";
        QTest::newRow("cancelled") << "" << "" << "Mobile No Not properly Entered";
    }
    void add_mobile_no() {
        QFETCH(QString, answer);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        ScriptedDialogs dialogs;
        dialogs.type(answer);
        outstand& f = fresh_desk();
        f.g.set_row(grid_row_of(f.g, 1, QStringLiteral("SHAM LAL")) + 1);
        test::click(f.Command17);
        QCOMPARE(dialogs.last_message(), message);
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT COALESCE(short_code, '') FROM tbl_client WHERE code = 'SHAM'")).toString(),
                 stored);
    }

    // Each return to the window: the login firm and the payment list with its two adjustment
    // entries; the description of the detail picks the matching payment entry.
    void activation_and_payment_entries() {
        ScriptedDialogs dialogs;
        outstand& f = fresh_desk();
        QCOMPARE(f.cmb_pname.list_count(), 3);
        QCOMPARE(f.cmb_pname.list(1), QStringLiteral("Advance Adjustment"));
        QCOMPARE(f.cmb_pname.list(2), QStringLiteral("Disc Adjustment"));
        QCOMPARE(f.accounts.back().code, QStringLiteral("ZDISC"));
        test::choose(f.cmb_des, QStringLiteral("Advance Adjustment"));
        QCOMPARE(f.cmb_pname.list_index(), 1);
        QCOMPARE(f.cmb_party.list_index(), 1);
        test::choose(f.cmb_des, QStringLiteral("Pay and Clear"));
        QCOMPARE(f.cmb_pname.list_index(), 0);
        // Another window switched firms; coming back works on the login firm again.
        firm_no = 2;
        Form other;
        test::show_and_activate(other);
        test::show_and_activate(f);
        QCOMPARE(firm_no, 1);
        QCOMPARE(f.cmb_party.list_index(), 0);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('|'))));
    }

    // A search prefix lists only its customers; Esc empties it and lists everyone again.
    void search_and_escape() {
        ScriptedDialogs dialogs;
        outstand& f = fresh_desk();
        test::type(f.Text1, QStringLiteral("RAM"));
        QCOMPARE(grid_row_of(f.g, 1, QStringLiteral("SHAM LAL")), -1);
        QVERIFY(grid_row_of(f.g, 1, QStringLiteral("RAM LAL")) > 0);
        test::esc();
        QVERIFY(f.Text1.text().isEmpty());
        QVERIFY(grid_row_of(f.g, 1, QStringLiteral("SHAM LAL")) > 0);
    }

    // SHAM shows an advance: "Advance" falls back to "Kalam", and "Kalam" warns that the advance
    // goes first. The label "x" closes the entry.
    void receipt_type_with_an_advance() {
        ScriptedDialogs dialogs;
        outstand& f = fresh_desk();
        f.show_adv.set_value(1);
        test::click(f.Command1);
        f.g.set_row(grid_row_of(f.g, 1, QStringLiteral("SHAM LAL")) + 1);
        test::focus(f.g);
        test::enter();
        QVERIFY(f.Frame1.visible());
        QVERIFY(val(f.lbl_adv_amt.caption()) != 0);
        test::click(f.Option2);
        QCOMPARE(f.ccc.caption(), QStringLiteral("Kalam"));
        QVERIFY(!f.Option2.value());
        QVERIFY(dialogs.messages().isEmpty());
        test::click(f.Option1);
        QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("All the Advance will be adjusted first")});
        QCOMPARE(f.ccc.caption(), QStringLiteral("Kalam"));
        test::click(f.Label6);
        QVERIFY(!f.Frame1.visible());
        QVERIFY(!f.Frame2.visible());
    }

    // "E&XIT" ends the program for the logins that work in this window alone; others only close it.
    void exit_button_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("ends");
        QTest::newRow("torvel in blanks") << " torvel " << true;
        QTest::newRow("UV") << "UV" << true;
        QTest::newRow("a clerk") << "RAJU" << false;
    }
    void exit_button() {
        QFETCH(QString, user);
        QFETCH(bool, ends);
        set_end_program_hook([](int) {});
        reset_end_program_requested();
        log_user = user;
        outstand& f = fresh_desk();
        test::click(f.Command2);
        QCOMPARE(end_program_requested(), ends);
        QCOMPARE(f.loaded(), ends);
        log_user.clear();
        reset_end_program_requested();
        set_end_program_hook({});
    }

    // "Other Collection": a customer chosen by name pays on account; the receipt is an advance.
    void other_collection_on_account() {
        QTemporaryDir pdfs;
        reports::CapturedReports captured(pdfs.path());
        ScriptedDialogs dialogs;
        outstand& f = fresh_desk();
        test::click(f.Command11);
        QVERIFY(f.Other_frame.visible());
        test::choose(f.Combo1, f.customer_codes.indexOf(QStringLiteral("SHAM")));
        test::focus(f.Combo1);
        test::choose(f.cmb_party, 0);
        test::focus(f.cmb_party);
        test::enter();          // cash, on to the amount
        QCOMPARE(test::focused(f), static_cast<Control*>(&f.dueamt));
        test::type(QStringLiteral("700"));
        test::enter();          // leaving the amount: not the dues, so the type is asked
        QVERIFY(f.Frame2.visible());
        QCOMPARE(f.ccc.caption(), QStringLiteral("Adv"));
        test::click(f.okay);
        test::click(f.Command3);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('|'))));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM cash1 WHERE credit_acc = 'SHAM' AND credit_amt = 700 "
                                      "AND vdate_stamp = '1' AND ref_no = 'LREC'")),
                 1);
        QCOMPARE(int(captured.runs().size()), 1);
        QVERIFY(captured.runs()[0].template_file.endsWith(QLatin1String("orcheck.rpt")));
    }

    // Reminders of kalams exactly 5 days old: RAM's goes to the modem; a customer without a
    // usable number is counted, and the run does not say "Sent Successfully".
    void reminders_through_the_modem() {
        test::FakeModem modem;
        modem.map_com_port(6);
        sms_port = 6;
        sms_modem::set_second_ms(20);
        party(QStringLiteral("TOM"), QStringLiteral("J61"), {{"name", "TOM DAS"}});
        sale(QStringLiteral("TOM"), 1, QStringLiteral("10/05/2026"), 900);
        build_all();
        ScriptedDialogs dialogs;
        outstand& f = fresh_desk();
        f.due_days.set_text(QStringLiteral("5"));
        f.sms_only.set_value(1);
        test::click(f.Command1);
        QVERIFY(f.sms_frame.visible());
        QCOMPARE(f.sg.text_matrix(1, 1), QStringLiteral("RAM LAL"));
        QCOMPARE(f.sg.text_matrix(1, 3).trimmed(), QStringLiteral("5500.00"));
        QCOMPARE(f.sg.text_matrix(1, 2).trimmed(), QStringLiteral("4000.00"));
        test::click(f.Command6);
        modem.poll();
        const QByteArray sent = modem.received();
        QVERIFY2(sent.contains("9800000001"), sent.constData());
        QVERIFY2(sent.contains("DOLVE :QBT Durori  Kalams till 10/05/2026 of Rs 9500.00 is Overdue."), sent.constData());
        QVERIFY(!dialogs.messages().contains(QStringLiteral("Sent Successfully")));
        QVERIFY2(dialogs.last_message().contains(QLatin1String("TOM DAS")), qPrintable(dialogs.last_message()));
    }
};

QTEST_MAIN(TstOutstand)
#include "tst_outstand.moc"
