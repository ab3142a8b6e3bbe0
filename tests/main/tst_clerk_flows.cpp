// A clerk's day across the main window and the masters: the program's main window opened as
// start-up opens it, a keyboard login, and the master tiles driven through to the rows they
// write, the settings form, a tile whose screen is not in this version, and the quick party
// search of an entry screen. The books are the demonstration books of a fresh installation.
#include <QtTest>

#include "core/demo.h"
#include "core/form_bridge.h"
#include "main/company.h"
#include "main/setup_form.h"
#include "main/users.h"
#include "main_fixture.h"
#include "masters/account_groups.h"
#include "masters/frm_client.h"
#include "masters/entry_stand_in.h"
#include "masters/frm_entry.h"
#include "masters/masters_fixture.h"
#include "masters/party_search_quick.h"
#include "platform/dialogs/dialogs.h"

using namespace tavro;
namespace t = tavro::test;

namespace {

int count(const QString& sql, const QVariantList& binds = {}) { return db_conn.scalar(sql, binds).toInt(); }

// Throws away the default instance of a screen, so that the next test opens it afresh.
template <class F>
void discard() {
    if (auto* f = form_if_exists<F>()) {
        f->hide();
        delete f;
    }
}

// The screen a tile opened: shown, made the active window as the clerk's click makes it.
template <class F>
F* opened() {
    F* f = form_if_exists<F>();
    if (!f || !f->isVisible()) return nullptr;
    t::show_and_activate(*f);
    return f;
}

} // namespace

class TstClerkFlows : public QObject {
    Q_OBJECT
    t::MainFixture fx;

    // The main window as start-up opens it: the settings form loaded hidden, then the main
    // window through the form registry.
    frm_main& start_program() {
        t::discard_main();
        unload_setup_form();
        setup_hide_on_load = true;
        load_setup_form();
        show_main_window();
        frm_main* m = form_if_exists<frm_main>();
        if (!m) qFatal("no main window");
        t::show_and_activate(*m);
        return *m;
    }

    // Firm, user, password and year as typed at the login pane, each left with Enter.
    static void key_login(frm_main& m, const QString& user, const QString& password) {
        QVERIFY(m.login_frame.visible());
        QVERIFY(t::wait_until([&] { return t::combo_has_keys(m.cmb_company); }));
        t::enter();
        QVERIFY(m.tuname.has_focus());
        // The name of the last login stays in the box: the clerk rubs it out.
        t::press(Qt::Key_End);
        for (qsizetype i = m.tuname.text().size(); i > 0; --i) t::backspace();
        t::type(user);
        t::enter();
        QVERIFY(m.TPASS.has_focus());
        t::type(password);
        t::enter();
        QVERIFY(t::combo_has_keys(m.cmb_fin));
        t::enter();
    }

    frm_main& admin() {
        frm_main& m = start_program();
        key_login(m, QStringLiteral("ADMIN"), QStringLiteral("ADMIN"));
        if (m.login_frame.visible()) QTest::qFail("ADMIN could not log in", __FILE__, __LINE__);
        return m;
    }

    static void tile(frm_main& m, const char* name) {
        Control* c = m.tile(QString::fromLatin1(name));
        QVERIFY2(c, name);
        t::click(*c);
    }

private slots:
    void initTestCase() {
        fx.start(QStringLiteral("clerk"));
        fx.clock = std::make_unique<FixedClock>(QStringLiteral("15/02/2021"));
        create_demo_database(db_conn, fx.tdb->name());
        QCOMPARE(count(QStringLiteral("select count(*) from company")), 1);
    }
    void cleanupTestCase() {
        cleanup();
        t::discard_main();
        unload_setup_form();
        fx.stop();
    }
    void cleanup() {
        discard<frm_client>();
        discard<frm_accgroup>();
        discard<frm_entry>();
        discard<company>();
        discard<frm_user_ryts>();
        discard<new_code>();
        t::settle();
    }

    // --- start and login ----------------------------------------------------------------------

    void start_up_and_keyboard_login() {
        ScriptedDialogs dialogs;
        frm_main& m = start_program();
        // Start-up leaves the settings form loaded and out of sight.
        auto* s = form_if_exists<setup>();
        QVERIFY(s && s->loaded() && !s->isVisible());
        QCOMPARE(m.cmb_company.list(0), QStringLiteral("DEMO COMMISSION AGENT"));
        key_login(m, QStringLiteral("admin"), QStringLiteral("admin"));
        QVERIFY(!m.login_frame.visible());
        QVERIFY(m.master_frame.visible() && m.menu_left.visible());
        QVERIFY(user_is_admin);
        QCOMPARE(firm_no, 1);
        // The login reloaded the settings form, hidden again.
        s = form_if_exists<setup>();
        QVERIFY(s && s->loaded() && !s->isVisible());
        QVERIFY(dialogs.messages().isEmpty());
    }

    // --- masters ------------------------------------------------------------------------------

    void ledger_adds_and_edits_a_party() {
        ScriptedDialogs dialogs;
        frm_main& m = admin();
        tile(m, "Image51");   // "&Ledger"
        frm_client* f = opened<frm_client>();
        QVERIFY(f);
        // The form opens in the code box; Enter on it empty starts a new party.
        QVERIFY(f->txt_code.has_focus());
        t::enter();
        QVERIFY(f->txt_name.has_focus());
        const int parties = count(QStringLiteral("select count(*) from tbl_client"));
        t::type(QStringLiteral("gopal fruits"));
        t::enter();
        const QString code = f->txt_code.text();
        QCOMPARE(code, QStringLiteral("G%1").arg(parties + 1));   // its initial, then one past the parties held
        QVERIFY(t::combo_has_keys(f->cmb_acc_group));
        t::choose(f->cmb_acc_group, QStringLiteral("SUNDRY DEBTORS"));
        t::type(QStringLiteral("station road"));
        // Enter through the rest of the form to Save, and Enter on it.
        for (int i = 0; i < 40 && t::focused(*f) != &f->cmd_submit; ++i) t::enter();
        QCOMPARE(t::focused(*f), &f->cmd_submit);
        t::enter();
        QCOMPARE(dialogs.messages(), QStringList());
        QCOMPARE(t::party_count(code), 1);
        QCOMPARE(t::party_value(code, "name").toString(), QStringLiteral("GOPAL FRUITS"));
        QCOMPARE(t::party_value(code, "client_group").toString(), QStringLiteral("J61"));
        QCOMPARE(t::party_value(code, "acc_group").toString(), QStringLiteral("SUNDRY DEBTORS"));
        QCOMPARE(t::party_value(code, "address1").toString(), QStringLiteral("STATION ROAD"));

        // Closed and opened again from the tile: typing the stored name opens the party.
        t::click(f->Command1);
        QVERIFY(t::wait_until([] { return !form_if_exists<frm_client>() || !form_if_exists<frm_client>()->isVisible(); }));
        t::show_and_activate(m);
        tile(m, "cap_client");
        f = opened<frm_client>();
        QVERIFY(f);
        t::type(f->txt_name, QStringLiteral("gopal fruits"));
        t::enter();
        QCOMPARE(f->party_state, 2);
        QCOMPARE(f->loaded_code, code);
        QCOMPARE(f->cmb_acc_group.text(), QStringLiteral("SUNDRY DEBTORS"));
        // Enter keeps the stored group and moves on to the address, whose text is selected.
        QVERIFY(t::combo_has_keys(f->cmb_acc_group));
        t::enter();
        QVERIFY(f->txt_address.has_focus());
        t::type(QStringLiteral("new mandi"));
        t::click(f->cmd_submit);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join("|")));
        QCOMPARE(t::party_count(code), 1);
        QCOMPARE(t::party_value(code, "address1").toString(), QStringLiteral("NEW MANDI"));
        QCOMPARE(t::party_value(code, "name").toString(), QStringLiteral("GOPAL FRUITS"));
    }

    void account_group_under_current_assets() {
        ScriptedDialogs dialogs;
        frm_main& m = admin();
        tile(m, "Image2");   // "Account Group"
        frm_accgroup* f = opened<frm_accgroup>();
        QVERIFY(f);
        t::type(f->txt_name, QStringLiteral("bank accounts"));
        t::enter();
        QVERIFY(t::combo_has_keys(f->cmb_name));
        t::choose(f->cmb_name, QStringLiteral("CURRENT ASSETS"));
        t::click(f->cmd_save);
        QCOMPARE(dialogs.messages(), QStringList());
        const auto rows = db_conn.records(QStringLiteral("select ordno, grup from acgroup where parnam = 'BANK ACCOUNTS'"));
        QCOMPARE(int(rows.size()), 1);
        QCOMPARE(rows[0].value(1).toString(), QStringLiteral("J6"));
        const QString code = rows[0].value(0).toString();
        QVERIFY2(code.startsWith(QStringLiteral("J6")) && code != QStringLiteral("J61"), qPrintable(code));
        // The party master offers the new group at once.
        t::show_and_activate(m);
        tile(m, "Image51");
        frm_client* p = opened<frm_client>();
        QVERIFY(p);
        bool listed = false;
        for (int i = 0; i < p->cmb_acc_group.list_count(); ++i)
            listed = listed || p->cmb_acc_group.list(i) == QStringLiteral("BANK ACCOUNTS");
        QVERIFY(listed);
    }

    void name_master_tiles_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        QTest::newRow("Items") << "Image8" << "item" << "Item Module" << "POMEGRANATE";
        QTest::newRow("Packing type") << "Image6" << "packing" << "Packing" << "JUTE BAG";
        QTest::newRow("Quality Types") << "Image12" << "quality" << "Quality" << "EXPORT";
        QTest::newRow("City Master") << "Image5" << "region" << "Region Module" << "UJJAIN";
    }
    void name_master_tiles() {
        QFETCH(QString, picture);
        QFETCH(QString, table);
        QFETCH(QString, caption);
        QFETCH(QString, name);
        ScriptedDialogs dialogs;
        frm_main& m = admin();
        tile(m, qPrintable(picture));
        frm_entry* f = opened<frm_entry>();
        QVERIFY(f);
        QCOMPARE(master_table, table);
        QCOMPARE(f->caption(), caption);
        const QString sql = QStringLiteral("select count(*) from ") + quoted_identifier(table) + QStringLiteral(" where name = ?");
        QCOMPARE(count(sql, {name}), 0);
        t::click(f->Image3);   // "&New"
        QVERIFY(f->txt_name.has_focus());
        t::type(name);
        t::click(f->save_img);
        QCOMPARE(count(sql, {name}), 1);
        bool listed = false;
        for (int i = 0; i < f->lst_data.list_count(); ++i) listed = listed || f->lst_data.list(i) == name;
        QVERIFY(listed);
        QCOMPARE(dialogs.messages(), QStringList());
    }

    void company_details_adds_a_firm() {
        ScriptedDialogs dialogs;
        frm_main& m = admin();
        tile(m, "Image10");   // the picture is refused
        QCOMPARE(dialogs.last_message(), QStringLiteral("You are not authorise to use this module"));
        QVERIFY(!form_if_exists<company>() || !form_if_exists<company>()->isVisible());
        tile(m, "Label9");    // the caption opens the firm master
        company* c = opened<company>();
        QVERIFY(c);
        t::type(c->txt_code, QStringLiteral("fresh"));
        t::enter();
        QVERIFY(c->txt_name.has_focus());
        t::type(QStringLiteral("FRESH FRUIT CO"));
        t::enter();
        t::choose(c->cmb_type, 0);
        t::enter();
        QVERIFY(c->txt_address.has_focus());
        t::type(QStringLiteral("12 Mandi Road"));
        t::click(c->cmd_submit);
        QCOMPARE(count(QStringLiteral("select count(*) from company where code = 'FRESH' and active = 1 and priority = 1")), 1);

        // Logging out keeps the firm list as it was read; the next start lists the new firm.
        t::show_and_activate(m);
        t::f_key(1);
        QVERIFY(m.login_frame.visible());
        QCOMPARE(m.cmb_company.list_count(), 1);
        frm_main& again = start_program();
        QCOMPARE(again.cmb_company.list_count(), 2);
        QCOMPARE(again.cmb_company.list(1), QStringLiteral("FRESH FRUIT CO"));
        QVERIFY(t::wait_until([&] { return t::combo_has_keys(again.cmb_company); }));
        t::down();
        t::enter();
        QVERIFY(again.tuname.has_focus());
        t::type(QStringLiteral("ADMIN"));
        t::enter();
        t::type(QStringLiteral("ADMIN"));
        t::enter();
        t::enter();
        QVERIFY(!again.login_frame.visible());
        QCOMPARE(firm_no, 2);
        QVERIFY(again.caption().contains(QStringLiteral("FRESH FRUIT CO")));
        db_conn.execute(QStringLiteral("delete from company where code = 'FRESH'"));
    }

    void users_add_and_log_in() {
        ScriptedDialogs dialogs;
        frm_main& m = admin();
        tile(m, "Image7");   // "&Users"
        frm_user_ryts* f = opened<frm_user_ryts>();
        QVERIFY(f);
        t::click(f->cmd_add);
        QVERIFY(f->txt_name.has_focus());
        t::type(QStringLiteral(" ravi "));   // kept as typed, blanks and all
        t::enter();
        QVERIFY(f->txt_pwd.has_focus());
        t::type(QStringLiteral("Secret1"));
        t::enter();
        t::type(QStringLiteral("Secret1"));
        t::click(f->cmd_save);
        QCOMPARE(count(QStringLiteral("select count(*) from `user` where name = ' ravi '")), 1);
        const QString stored = db_conn.scalar(QStringLiteral("select password from `user` where name = ' ravi '")).toString();
        QVERIFY(!stored.contains(QStringLiteral("SECRET1"), Qt::CaseInsensitive));
        f->hide();

        // F1, then the new user logs in with the password (any case, as typed before).
        t::show_and_activate(m);
        t::f_key(1);
        QVERIFY(m.login_frame.visible());
        QVERIFY(m.TPASS.text().isEmpty());
        dialogs.clear();
        key_login(m, QStringLiteral("RAVI"), QStringLiteral("secret1"));
        QVERIFY(!m.login_frame.visible());
        QCOMPARE(dialogs.messages(), QStringList());
        QCOMPARE(user_name, QStringLiteral("RAVI"));
        QVERIFY(!user_is_admin);
        // Not the administrator: the Users tile is refused.
        tile(m, "Image7");
        QCOMPARE(dialogs.last_message(), QStringLiteral("You are not authorise to use this module"));

        // A wrong password is refused and the pane waits for the next try.
        t::f_key(1);
        dialogs.clear();
        key_login(m, QStringLiteral("RAVI"), QStringLiteral("secret2"));
        QVERIFY(m.login_frame.visible());
        QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Invalid User")});
        QCOMPARE(dialogs.shown().back().title, QStringLiteral("Login Attempt Failed"));
        QVERIFY(m.tuname.has_focus());
        QVERIFY(m.tuname.text().isEmpty() && m.TPASS.text().isEmpty());
        // An unknown user likewise.
        dialogs.clear();
        t::type(QStringLiteral("NOBODY"));
        t::enter();
        t::type(QStringLiteral("x"));
        t::enter();
        t::enter();
        QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Invalid User")});
        QVERIFY(m.login_frame.visible());
    }

    // --- settings -----------------------------------------------------------------------------

    void setup_change_in_force_and_kept() {
        ScriptedDialogs dialogs;
        frm_main& m = admin();
        const int before = setup_int(QStringLiteral("iscode"));
        tile(m, "Image11");   // the picture is refused
        QCOMPARE(dialogs.last_message(), QStringLiteral("You are not authorise to use this module"));
        tile(m, "Label10");   // "Setup"
        setup* s = opened<setup>();
        QVERIFY(s);
        QCOMPARE(s->iscode.value(), before);
        t::click(s->iscode);
        const int changed = before == 0 ? 1 : 0;
        QCOMPARE(setup_int(QStringLiteral("iscode")), changed);   // in force at once
        // A reader sees it: after a save the party master waits in the code box when a code is
        // required, else in the name box.
        t::show_and_activate(m);
        tile(m, "Image51");
        frm_client* p = opened<frm_client>();
        QVERIFY(p);
        t::enter();
        t::type(QStringLiteral("setup check"));
        t::enter();
        t::choose(p->cmb_acc_group, QStringLiteral("FARMERS"));
        t::click(p->cmd_submit);
        QCOMPARE(count(QStringLiteral("select count(*) from tbl_client where name = 'SETUP CHECK'")), 1);
        QCOMPARE(p->txt_code.has_focus(), changed == 1);
        QCOMPARE(p->txt_name.has_focus(), changed == 0);
        discard<frm_client>();

        s = form_if_exists<setup>();
        QVERIFY(s);
        t::show_and_activate(*s);
        t::click(s->Command1);   // "&Apply"
        QVERIFY(t::wait_until([] { return !form_if_exists<setup>() || !form_if_exists<setup>()->isVisible(); }));
        QCOMPARE(setup_int(QStringLiteral("iscode")), changed);
        // Logged out and in again: read back from the table.
        t::show_and_activate(m);
        t::f_key(1);
        key_login(m, QStringLiteral("ADMIN"), QStringLiteral("ADMIN"));
        QVERIFY(!m.login_frame.visible());
        QCOMPARE(setup_int(QStringLiteral("iscode")), changed);
        s = form_if_exists<setup>();
        QVERIFY(s && s->loaded() && !s->isVisible());
        QCOMPARE(s->iscode.value(), changed);

        // Changed and left by E&xit: the table's value is back in force.
        tile(m, "Label10");
        s = opened<setup>();
        QVERIFY(s);
        t::click(s->iscode);
        QCOMPARE(setup_int(QStringLiteral("iscode")), before);
        t::click(s->Command4);
        QVERIFY(t::wait_until([] { return !form_if_exists<setup>() || !form_if_exists<setup>()->isVisible(); }));
        QCOMPARE(setup_int(QStringLiteral("iscode")), changed);
        QCOMPARE(dialogs.messages(),
                 (QStringList{QStringLiteral("You are not authorise to use this module"), QStringLiteral("Applied")}));

        // Put back for the other flows.
        set_setup_value(QStringLiteral("iscode"), before);
        db_conn.execute(QStringLiteral("update setup set code = ?"), {before});
    }

    // --- screens not in this version ----------------------------------------------------------

    void unbuilt_screen_is_reported_data() {
        QTest::addColumn<QString>("side_menu");   // the side-menu picture that shows the tile's frame
        QTest::addColumn<QString>("tile_name");   // empty: the shortcut Ctrl+S
        QTest::newRow("Ctrl+S") << "Image34" << "";
        QTest::newRow("Sale Entry picture") << "Image45" << "sale_image";
        QTest::newRow("Sale Entry caption") << "Image45" << "Label16";
    }
    void unbuilt_screen_is_reported() {
        QFETCH(QString, side_menu);
        QFETCH(QString, tile_name);
        ScriptedDialogs dialogs;
        frm_main& m = admin();
        if (form_by_name(QStringLiteral("frm_daily"))) QSKIP("the sale entry screen is built now");
        tile(m, qPrintable(side_menu));
        if (tile_name.isEmpty()) t::press(Qt::Key_S, Qt::ControlModifier);
        else tile(m, qPrintable(tile_name));
        QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Sale Entry is not available in this version")});
        // The main window goes on: another tile still opens its screen.
        QVERIFY(m.isVisible() && !m.login_frame.visible());
        tile(m, "Image34");   // "Masters"
        QVERIFY(m.master_frame.visible());
        tile(m, "Image2");
        QVERIFY(opened<frm_accgroup>());
    }

    // --- quick party search -------------------------------------------------------------------

    void quick_search_party_found_by_party_master() {
        ScriptedDialogs dialogs;
        frm_main& m = admin();
        t::EntryStandIn entry;
        t::show_and_activate(entry);
        t::type(entry.cmb_party, QStringLiteral("Hari"));
        t::f_key(2);
        new_code* d = form_if_exists<new_code>();
        QVERIFY(d && d->isVisible());
        QVERIFY(t::wait_until([&] { return d->txt_name.has_focus(); }));
        QCOMPARE(d->txt_name.text(), QStringLiteral("Hari"));
        const QString code = d->txt_code.text();
        QVERIFY(!code.isEmpty());
        t::type(QStringLiteral(" om"));
        t::type(d->txt_mob, QStringLiteral("9812345678"));
        t::click(d->newadd);
        QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Added Sucsessfully")});
        QCOMPARE(entry.added, QStringList{code});
        QCOMPARE(t::party_value(code, "name").toString(), QStringLiteral("Hari om"));
        t::esc();
        entry.hide();

        // The party master finds the party by its name.
        dialogs.clear();
        t::show_and_activate(m);
        tile(m, "Image51");
        frm_client* f = opened<frm_client>();
        QVERIFY(f);
        t::type(f->txt_name, QStringLiteral("hari om"));
        t::enter();
        QCOMPARE(f->party_state, 2);
        QCOMPARE(f->loaded_code, code);
        QCOMPARE(f->txt_short.text(), QStringLiteral("9812345678"));
        QCOMPARE(f->cmb_acc_group.text(), QStringLiteral("SUNDRY DEBTORS"));
        QCOMPARE(dialogs.messages(), QStringList());
    }
};

QTEST_MAIN(TstClerkFlows)
#include "tst_clerk_flows.moc"
