// The settings form: loaded hidden from the table, one truth with the settings store, "&Apply"
// into the table (keeping the receipt number another workstation stored), the administrator's
// frames, the launchers' operator code and the user-charge update.
#include <QtTest>

#include "core/form_bridge.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "main/setup_form.h"
#include "main_fixture.h"
#include "settings_form.h"
#include "platform/app/end_program.h"
#include "support/keys.h"

using namespace tavro;

class TstSetupForm : public QObject {
    Q_OBJECT
    test::MainFixture fx;

    static setup* loaded_setup() {
        auto* f = form_if_exists<setup>();
        return f && f->loaded() ? f : nullptr;
    }
    static void drop_setup_form() {
        if (auto* f = form_if_exists<setup>()) {
            if (f->loaded()) f->unload();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The settings row as the form's readers need it.
    static void store_row(const QString& assignments) {
        db_conn.execute(QStringLiteral("update setup set ") + assignments);
    }
    static QVariant column(const QString& name) {
        return db_conn.scalar(QStringLiteral("select `%1` from setup limit 1").arg(name));
    }
    // Loads the form as start-up does (hidden), then shows it as the main window's "Setup".
    static setup& open_setup() { return test::open_settings_form(); }

private slots:
    void initTestCase() { fx.start(QStringLiteral("setupform")); }
    void cleanupTestCase() {
        drop_setup_form();
        fx.stop();
    }
    void init() {
        drop_setup_form();
        fx.reset();
        access_code = QStringLiteral("C0DE1234");
        user_is_admin = false;
    }

    void loads_hidden_from_the_table() {
        store_row(QStringLiteral("code = 0, nwt = 1, agent = 5, cold = 5, lotno = 2, entry_Style = 3, "
                                 "tulai_chg = 17, lab_chg = 2.5, firm_code = 'KT', total_firm = 3"));
        db_conn.execute(QStringLiteral("update parameter set field_value = 1.50 where code = 'MTAX'"));
        db_conn.execute(QStringLiteral("insert into parameter (code, field_name, field_value) values ('USER', 'u', 0.25)"));
        setup_hide_on_load = true;
        load_setup_form();
        setup* f = loaded_setup();
        QVERIFY(f);
        QVERIFY(!f->isVisible());
        QCOMPARE(f->iscode.value(), 0);
        QCOMPARE(f->netwt.value(), 1);
        QCOMPARE(f->agent.value(), 1);
        QCOMPARE(f->cold.value(), 1);
        QCOMPARE(f->lotno.value(), 2);
        QCOMPARE(f->ent_style.list_index(), 3);
        QCOMPARE(f->ent_style.text(), QStringLiteral("G+M"));
        QCOMPARE(f->tulai.text(), QStringLiteral("17"));
        QCOMPARE(f->load.text(), QStringLiteral("2.5"));
        QCOMPARE(f->tot_firms.text(), QStringLiteral("3"));
        QCOMPARE(f->txt_mtax.text(), QStringLiteral("1.5"));
        QCOMPARE(f->nuser.text(), QStringLiteral("0.25"));
        QCOMPARE(variant_code, QStringLiteral("KT"));
        QCOMPARE(param_mtax, 1.5);
        // The readers see what the controls show.
        QCOMPARE(setup_int(QStringLiteral("agent")), 1);
        QCOMPARE(setup_int(QStringLiteral("lotno")), 2);
        QCOMPARE(setup_int(QStringLiteral("ent_style")), 3);
        QCOMPARE(setup_text(QStringLiteral("tot_firms")), QStringLiteral("3"));
    }

    void a_change_is_in_force_at_once_and_exit_forgets_it() {
        setup& f = open_setup();
        QCOMPARE(setup_int(QStringLiteral("agent")), 0);
        test::click(f.agent);
        QCOMPARE(f.agent.value(), 1);
        QCOMPARE(setup_int(QStringLiteral("agent")), 1);
        test::type(f.load, QStringLiteral("4"));
        QCOMPARE(setup_number(QStringLiteral("load")), 4.0);
        test::choose(f.ent_style, QStringLiteral("All"));
        QCOMPARE(setup_int(QStringLiteral("ent_style")), 4);

        // Another part writes a setting in memory: the open form shows it.
        set_setup_value(QStringLiteral("multi_farmer"), 1);
        QCOMPARE(f.multi_farmer.value(), 1);

        test::click(f.Command4);   // E&xit
        QVERIFY(!loaded_setup());
        QCOMPARE(setup_int(QStringLiteral("agent")), 0);
        QCOMPARE(setup_text(QStringLiteral("load")), QStringLiteral("0"));
        QCOMPARE(setup_int(QStringLiteral("multi_farmer")), 0);
        QCOMPARE(column(QStringLiteral("agent")).toInt(), 0);
    }

    void a_failed_reload_keeps_the_settings_in_force() {
        store_row(QStringLiteral("agent = 5, total_firm = 3"));
        setup& f = open_setup();
        QCOMPARE(setup_int(QStringLiteral("agent")), 1);
        QCOMPARE(setup_text(QStringLiteral("tot_firms")), QStringLiteral("3"));
        ScriptedDialogs dialogs;
        db_conn.execute(QStringLiteral("rename table setup to setup_away"));
        test::click(f.Command4);   // E&xit: the row cannot be read again
        db_conn.execute(QStringLiteral("rename table setup_away to setup"));
        QVERIFY(!loaded_setup());
        QCOMPARE(dialogs.shown().back().title, QStringLiteral("Settings"));
        QVERIFY(dialogs.last_message().startsWith(QStringLiteral("The settings could not be read again")));
        // Agent mode and the number of firms stay in force instead of reading 0.
        QCOMPARE(setup_int(QStringLiteral("agent")), 1);
        QCOMPARE(setup_text(QStringLiteral("tot_firms")), QStringLiteral("3"));
    }

    void apply_stores_the_controls_and_keeps_the_receipt_number() {
        store_row(QStringLiteral("agent = 5, cold = 5, lotno = 2, tulai_chg = 10, firm_code = 'KT'"));
        ScriptedDialogs dialogs;
        setup& f = open_setup();
        // Another workstation's collection desk prints a receipt meanwhile.
        auto other = fx.tdb->second_connection();
        other->execute(QStringLiteral("update setup set tulai_chg = 42"));

        test::click(f.iscode);       // 1 -> 0
        test::click(f.transport);    // 0 -> 1
        f.firm_code.set_text(QStringLiteral("ZU"));
        test::click(f.Command1);     // &Apply
        QCOMPARE(dialogs.last_message(), QStringLiteral("Applied"));
        QCOMPARE(dialogs.shown().back().title, QStringLiteral("System Parameters"));
        QCOMPARE(dialogs.shown().back().icon, int(vbInformation));
        QVERIFY(!loaded_setup());

        QCOMPARE(column(QStringLiteral("code")).toInt(), 0);
        QCOMPARE(column(QStringLiteral("agent")).toInt(), 1);      // ticked from 5: stored as 1
        QCOMPARE(column(QStringLiteral("cold")).toInt(), 1);
        QCOMPARE(column(QStringLiteral("lotno")).toInt(), 2);      // greyed stays 2
        QCOMPARE(column(QStringLiteral("transport")).toInt(), 1);
        QCOMPARE(column(QStringLiteral("firm_code")).toString(), QStringLiteral("ZU"));
        QCOMPARE(column(QStringLiteral("tulai_chg")).toInt(), 42);
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from setup")).toInt(), 1);
        // The next reader sees the table.
        QCOMPARE(setup_int(QStringLiteral("transport")), 1);
        QCOMPARE(setup_int(QStringLiteral("tulai")), 42);
        QCOMPARE(variant_code, QStringLiteral("ZU"));
    }

    void apply_stores_a_receipt_number_changed_on_the_form() {
        store_row(QStringLiteral("tulai_chg = 10"));
        ScriptedDialogs dialogs;
        setup& f = open_setup();
        fx.tdb->second_connection()->execute(QStringLiteral("update setup set tulai_chg = 42"));
        f.tulai.set_text(QString());
        test::type(f.tulai, QStringLiteral("100"));
        test::click(f.Command1);
        QCOMPARE(column(QStringLiteral("tulai_chg")).toInt(), 100);
    }

    void optional_columns_are_found_or_passed_over_data() {
        QTest::addColumn<QString>("alter");
        QTest::addColumn<bool>("present");
        QTest::newRow("absent") << "alter table setup drop column user_right, drop column cashsaledisc" << false;
        QTest::newRow("in capitals")
            << "alter table setup change user_right USER_RIGHT int not null default 0, "
               "change cashsaledisc CASHSALEDISC int not null default 0"
            << true;
    }
    void optional_columns_are_found_or_passed_over() {
        QFETCH(QString, alter);
        QFETCH(bool, present);
        fx.tdb->recreate();
        fx.reset();
        db_conn.execute(alter);
        if (present) store_row(QStringLiteral("cashsaledisc = 1"));
        ScriptedDialogs dialogs;
        setup& f = open_setup();
        QCOMPARE(f.cashsaledisc.value(), present ? 1 : 0);
        test::click(f.user_right);
        test::click(f.agent);
        test::click(f.Command1);
        QCOMPARE(dialogs.last_message(), QStringLiteral("Applied"));
        QCOMPARE(column(QStringLiteral("agent")).toInt(), 1);
        if (present) {
            QCOMPARE(column(QStringLiteral("user_right")).toInt(), 1);
            QCOMPARE(column(QStringLiteral("cashsaledisc")).toInt(), 1);
        }
        fx.tdb->recreate();
    }

    void apply_on_an_empty_table_makes_the_row() {
        db_conn.execute(QStringLiteral("delete from setup"));
        ScriptedDialogs dialogs;
        setup& f = open_setup();
        test::click(f.agent);
        test::type(f.tulai, QStringLiteral("7"));
        test::click(f.Command1);
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from setup")).toInt(), 1);
        QCOMPARE(column(QStringLiteral("agent")).toInt(), 1);
        QCOMPARE(column(QStringLiteral("tulai_chg")).toInt(), 7);
    }

    void administrator_frames_and_receipt_label_data() {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QString>("firm_code");
        QTest::addColumn<QString>("label");
        QTest::newRow("clerk") << false << "KT" << "tulai";
        QTest::newRow("administrator, ZU") << true << "ZU" << "voc No";
        QTest::newRow("administrator, VQD") << true << "VQD" << "voc No";
    }
    void administrator_frames_and_receipt_label() {
        QFETCH(bool, admin);
        QFETCH(QString, firm_code);
        QFETCH(QString, label);
        store_row(QStringLiteral("firm_code = '%1'").arg(firm_code));
        user_is_admin = admin;
        setup& f = open_setup();
        QCOMPARE(f.op_frame.visible(), admin);
        QCOMPARE(f.Frame1.visible(), admin);
        QCOMPARE(f.Label2.caption(), label);
        QVERIFY(f.Command1.visible());
        QVERIFY(f.button(QStringLiteral("Command21"))->visible());
        QCOMPARE(f.button(QStringLiteral("Command74"))->caption(), QStringLiteral("Create Width"));
    }

    void launchers_ask_the_operator_code() {
        ScriptedDialogs dialogs;
        user_is_admin = true;
        setup& f = open_setup();
        dialogs.type(QStringLiteral("wrong"));
        test::click(f.Command3);   // Data Corrupt Report: nothing happens
        QVERIFY(loaded_setup());
        QCOMPARE(dialogs.shown().back().kind, ShownDialog::Masked);
        QCOMPARE(dialogs.shown().back().text, QStringLiteral("Enter Password"));
        QCOMPARE(dialogs.messages().size(), 0);

        dialogs.type(QStringLiteral("wrong"));
        test::click(f.Command7);   // Merge Accounts: closes the form and opens nothing
        QVERIFY(!loaded_setup());
        QCOMPARE(dialogs.messages().size(), 0);
        QVERIFY(!loaded_form(QStringLiteral("merge")));
    }

    void user_charge_update_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");   // -1: refused, nothing stored
        QTest::newRow("a number") << "0.5" << 0.5;
        QTest::newRow("not a number") << "abc" << -1.0;
        QTest::newRow("a number with letters after it") << "2.5x" << -1.0;
        QTest::newRow("empty") << "" << -1.0;
    }
    void user_charge_update() {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        db_conn.execute(QStringLiteral("insert into parameter (code, field_name, field_value) values "
                                       "('USER', 'u', 3), (' user', 'u2', 3), ('USERX', 'x', 3)"));
        ScriptedDialogs dialogs;
        setup& f = open_setup();
        QCOMPARE(f.nuser.text(), QStringLiteral("3"));
        f.nuser.set_text(QString());
        test::type(f.nuser, typed);
        test::click(f.Command76);
        if (stored < 0) {
            // Refused with the parameter rows' own message; every USER row keeps its charge.
            QCOMPARE(dialogs.last_message(), QStringLiteral(" Enter the value "));
            QVERIFY(!end_program_requested());
            QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from parameter where field_value = 3")).toInt(), 3);
            return;
        }
        QCOMPARE(dialogs.last_message(), QStringLiteral("New User Charge = ") + typed);
        QCOMPARE(dialogs.shown().back().title, QStringLiteral("User charge Reset Succesfully"));
        QVERIFY(end_program_requested());
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from parameter where field_value = ?"), {stored}).toInt(),
                 2);
        QCOMPARE(db_conn.scalar(QStringLiteral("select field_value from parameter where code = 'USERX'")).toDouble(),
                 3.0);
    }
};

QTEST_MAIN(TstSetupForm)
#include "tst_setup_form.moc"
