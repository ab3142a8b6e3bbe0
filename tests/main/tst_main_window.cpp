// The main window: the firm list and its globals, the dates and years of the pane, the exits,
// the entry-style tiles, the two-book firm's keyboard path, log-out and the shortcuts' guard.
#include <QtTest>

#include "main/frm_main.h"
#include "main/splash.h"
#include "main/tiles.h"
#include "main_fixture.h"
#include "platform/db/install_settings.h"

using namespace tavro;

class TstMainWindow : public QObject {
    Q_OBJECT
    test::MainFixture fx;

private slots:
    void initTestCase() { fx.start(QStringLiteral("mainwin")); }
    void cleanupTestCase() {
        test::discard_main();
        fx.stop();
    }
    void init() { fx.reset(); }

    void firm_list_fills_the_globals() {
        FixedClock clock(QStringLiteral("05/01/2021"));
        test::add_firm(QStringLiteral("COMP3"), QStringLiteral("THIRD"), 2, 1, 6, QStringLiteral("T3"));
        test::add_firm(QStringLiteral("COMP1"), QStringLiteral("FIRST"), 0, 1, 0, QStringLiteral("F1"));
        test::add_firm(QStringLiteral("OLD"), QStringLiteral("CLOSED FIRM"), 3, 0);
        test::add_firm(QStringLiteral("COMP2"), QStringLiteral("SECOND"), 1);   // no branch code
        firm_branch_code[2] = QStringLiteral("KEPT");
        ScriptedDialogs dialogs;
        frm_main& m = test::fresh_main();

        QCOMPARE(m.cmb_company.list_count(), 3);
        QCOMPARE(m.cmb_company.list(0), QStringLiteral("FIRST"));
        QCOMPARE(m.cmb_company.list(2), QStringLiteral("THIRD"));
        // The first firm is chosen at once.
        QCOMPARE(firm_no, 1);
        QCOMPARE(login_company_code, QStringLiteral("COMP1"));
        QCOMPARE(company_name, QStringLiteral("FIRST"));
        QCOMPARE(company_list_name[3], QStringLiteral("THIRD"));
        QCOMPARE(company_list_cont_type[3], QStringLiteral("6"));
        QCOMPARE(company_list_address1[2], QStringLiteral("SECOND Road"));
        QCOMPARE(company_list_contact1[1], QStringLiteral("Bank of COMP1"));
        QCOMPARE(company_list_code[1], QStringLiteral("COMP2"));
        QCOMPARE(company_list_priority[2], 2);
        QCOMPARE(firm_branch_code[1], QStringLiteral("F1"));
        QCOMPARE(firm_branch_code[2], QStringLiteral("KEPT"));   // a Null branch code leaves it
        QCOMPARE(firm_name[3], QStringLiteral("THIRD"));

        test::choose(m.cmb_company, 1);
        QCOMPARE(firm_no, 2);
        QCOMPARE(login_company_code, QStringLiteral("COMP2"));
        QVERIFY(m.caption().endsWith(QStringLiteral("     SECOND ( 2020-2021)")));

        // The pane's dates: a week ago to today; the years up to today's.
        QCOMPARE(m.gdate1.text(), QStringLiteral("29/12/2020"));
        QCOMPARE(m.gdate2.text(), QStringLiteral("05/01/2021"));
        QCOMPARE(m.cmb_fin.list_count(), 9);
        QCOMPARE(m.cmb_fin.text(), QStringLiteral("20202021"));
        QCOMPARE(m.cmb_lang.text(), QStringLiteral("English"));
        QVERIFY(!m.cmb_lang.enabled());
        QVERIFY(!m.date_Frame.visible());
        QVERIFY(m.login_frame.visible());
        QVERIFY(!m.master_frame.visible() && !m.menu_left.visible());
        QVERIFY(m.tuname.has_focus());   // Enter in the firm combo went on to the user name
        QVERIFY(dialogs.messages().isEmpty());
    }

    void no_active_firm_ends_the_program() {
        test::add_firm(QStringLiteral("OLD"), QStringLiteral("CLOSED FIRM"), 0, 0);
        ScriptedDialogs dialogs;
        test::discard_main();
        auto& m = form<frm_main>();
        m.load();
        QCOMPARE(dialogs.shown().size(), size_t(1));
        QCOMPARE(dialogs.shown()[0].text, QStringLiteral("Please Contact Software Vendor"));
        QCOMPARE(dialogs.shown()[0].title, QStringLiteral("No Active Company Defined"));
        QCOMPARE(dialogs.shown()[0].icon, int(vbCritical));
        QVERIFY(end_program_requested());
        delete &m;
    }

    void quit_question_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("ends");
        QTest::newRow("Exit, No") << "Command3" << int(vbNo) << false;
        QTest::newRow("Exit, Yes") << "Command3" << int(vbYes) << true;
        QTest::newRow("picture, No") << "img_Exit" << int(vbNo) << false;
        QTest::newRow("picture, Yes") << "img_Exit" << int(vbYes) << true;
    }
    void quit_question() {
        QFETCH(QString, way);
        QFETCH(int, answer);
        QFETCH(bool, ends);
        test::add_firm(QStringLiteral("COMP1"), QStringLiteral("FIRST"), 0);
        ScriptedDialogs dialogs;
        frm_main& m = test::fresh_main();
        dialogs.answer(MsgResult(answer));
        test::click(*m.control(way));
        QCOMPARE(dialogs.shown().size(), size_t(1));
        QCOMPARE(dialogs.shown()[0].text, QStringLiteral("Are you sure you want to quit?"));
        QCOMPARE(dialogs.shown()[0].title, QStringLiteral("K.E.R.T.U "));
        QCOMPARE(dialogs.shown()[0].buttons, int(vbYesNo));
        QCOMPARE(end_program_requested(), ends);
        if (!ends) QVERIFY(m.loaded() && m.isVisible());
    }

    void small_x_ends_at_once() {
        test::add_firm(QStringLiteral("COMP1"), QStringLiteral("FIRST"), 0);
        ScriptedDialogs dialogs;
        frm_main& m = test::fresh_main();
        test::click(m.Command1);
        QVERIFY(end_program_requested());
        QVERIFY(dialogs.shown().empty());
    }

    void progress_animation() {
        test::add_firm(QStringLiteral("COMP1"), QStringLiteral("FIRST"), 0);
        frm_main& m = test::fresh_main();
        QCOMPARE(m.Timer1.interval(), 5000);
        QList<int> seen;
        for (int i = 0; i < 7; ++i) {
            m.Timer1.tick();
            seen << m.progress1.value();
        }
        QCOMPARE(seen, (QList<int>{20, 40, 60, 80, 100, 0, 20}));
    }

    void entry_style_tiles_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("general");
        QTest::addColumn<bool>("multi");
        QTest::newRow("General") << 0 << true << false;
        QTest::newRow("Multi") << 1 << false << true;
        QTest::newRow("Bill") << 2 << false << false;
        QTest::newRow("G+M") << 3 << true << true;
        QTest::newRow("All") << 4 << true << true;
    }
    void entry_style_tiles() {
        QFETCH(int, style);
        QFETCH(bool, general);
        QFETCH(bool, multi);
        test::add_firm(QStringLiteral("COMP1"), QStringLiteral("FIRST"), 0);
        test::add_user(QStringLiteral("ADMIN"), QStringLiteral("pw"));
        db_conn.execute(QStringLiteral("update setup set entry_Style = ?"), {style});
        ScriptedDialogs dialogs;
        frm_main& m = test::fresh_main();
        test::log_in(m, QStringLiteral("ADMIN"), QStringLiteral("pw"));
        QVERIFY2(!m.login_frame.visible(), qPrintable(dialogs.messages().join(" | ")));
        // The window comes back to the front: the tiles follow the settings' entry style.
        m.hide();
        test::show_and_activate(m);
        for (const char* n : {"Image15", "sale_image", "Label14", "Label16", "lbl_general"})
            QVERIFY2(m.tile(QString::fromLatin1(n))->visible() == general, n);
        for (const char* n : {"Image19", "Image44", "Label32", "Label51", "lbl_multi"})
            QVERIFY2(m.tile(QString::fromLatin1(n))->visible() == multi, n);
        QVERIFY(m.tile(QStringLiteral("img_load"))->visible());
    }

    void two_book_firm_takes_the_period() {
        test::add_firm(QStringLiteral("COMP1"), QStringLiteral("FIRST"), 0);
        test::add_user(QStringLiteral("CLERK"), QStringLiteral("pw"));
        db_conn.execute(QStringLiteral("update setup set firm_code = 'ZU'"));
        variant_code = QStringLiteral("ZU");
        // The other book of this book-1 prefix, on the test server.
        const QString other = fx.prefix.left(fx.prefix.size() - 2) + QStringLiteral("2_") + test::kYear;
        db_conn.execute(QStringLiteral("create database if not exists ") + quoted_identifier(other));
        fx.tdb->also_drop(other);
        const DbParams server = test_server_params();
        server_address = server.host;
        InstallSettings settings = install_settings();
        settings.db_user = server.user;
        settings.db_password = server.password;
        settings.db_port = server.port;
        save_install_settings(settings);

        ScriptedDialogs dialogs;
        frm_main& m = test::fresh_main();
        QVERIFY(m.date_Frame.visible());
        m.tuname.set_text(QStringLiteral("clerk"));
        m.TPASS.set_text(QStringLiteral("PW"));
        m.gdate1.set_text(QStringLiteral("01/01/2021"));
        test::focus(m.cmb_fin);
        test::enter();
        QVERIFY(m.gdate1.has_focus());
        QVERIFY(m.login_frame.visible());
        test::enter();
        QVERIFY(m.gdate2.has_focus());
        test::enter();
        QVERIFY2(!m.login_frame.visible(), qPrintable(dialogs.messages().join(" | ")));
        QCOMPARE(from_date, QStringLiteral("01/01/2021"));
        QCOMPARE(to_date, QStringLiteral("15/02/2021"));
        QVERIFY(two_book_firm);
        QVERIFY(first_book);
        QCOMPARE(other_book_no, 2);
        QCOMPARE(other_book_db, other);
        QVERIFY(other_book_conn.is_open());
        QCOMPARE(other_book_conn.database_name(), other);
        other_book_conn.close();
        variant_code.clear();
    }

    void busy_window_is_centred() {
        const TwipsPoint p = centred_position(15360, 11520, 6000, 3000);
        QCOMPARE(p.left, 4680);
        QCOMPARE(p.top, 4260);
    }

    void log_out_and_shortcut_guard() {
        test::add_firm(QStringLiteral("COMP1"), QStringLiteral("FIRST"), 0);
        test::add_user(QStringLiteral("CLERK"), QStringLiteral("pw"));
        ScriptedDialogs dialogs;
        frm_main& m = test::fresh_main();
        // Before a login the menu's shortcuts do nothing, nor do the pane's links into the books.
        test::press(Qt::Key_B, Qt::ControlModifier);
        m.date_Frame.set_visible(true);
        test::click(m.Label55);   // "Effective Data": the arrival and sale tiles
        test::click(m.Label15);   // the exchange contract grid
        QVERIFY(!m.daily_transactions.visible());
        QVERIFY(m.login_frame.visible());
        QVERIFY(dialogs.shown().empty());
        m.date_Frame.set_visible(false);

        test::log_in(m, QStringLiteral("CLERK"), QStringLiteral("pw"));
        QVERIFY(!m.login_frame.visible());
        QVERIFY(!user_is_admin);
        test::press(Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);   // with Shift: nothing
        QVERIFY(dialogs.shown().empty());
        test::press(Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Please Select Another Option")});
        QCOMPARE(dialogs.shown()[0].title, QStringLiteral("Access Denied"));

        test::f_key(1);
        QVERIFY(m.login_frame.visible());
        QVERIFY(!m.menu_left.visible() && !m.low_frame.visible() && !m.master_frame.visible());
        QVERIFY(m.TPASS.text().isEmpty());
        QVERIFY(m.cmb_company.has_focus() || m.cmb_company.dropped());
        // A second login counts again.
        test::log_in(m, QStringLiteral("CLERK"), QStringLiteral("pw"));
        QCOMPARE(login_count, 2);
    }
};

QTEST_MAIN(TstMainWindow)
#include "tst_main_window.moc"
