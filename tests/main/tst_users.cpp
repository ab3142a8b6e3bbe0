// Users and rights: adding a user (hashed password, refused duplicates and empty passwords), the
// rights row replaced per name, changing a chosen user, the confirmation check.
#include <QtTest>

#include "core/passwords.h"
#include "main/users.h"
#include "main_fixture.h"
#include "fresh_form.h"
#include "support/keys.h"

using namespace tavro;

class TstUsers : public QObject {
    Q_OBJECT
    test::MainFixture fx;

    static frm_user_ryts& fresh_form() { return test::fresh_form<frm_user_ryts>(); }
    // "Add New", then the three boxes as a clerk types them.
    static void enter_new_user(frm_user_ryts& f, const QString& name, const QString& pwd, const QString& cpwd) {
        test::click(f.cmd_add);
        QVERIFY(f.txt_name.has_focus());
        test::type(name);
        test::enter();
        QVERIFY(f.txt_pwd.has_focus());
        test::type(pwd);
        test::enter();
        test::type(cpwd);
    }
    static int count(const QString& sql, const QVariantList& binds = {}) { return db_conn.scalar(sql, binds).toInt(); }
    static QString rights_of(const QString& name) {
        const auto rows = db_conn.records(
            QStringLiteral("select concat(m1, m2, m3, m4, s1, s2, s3, c1, c2, c3, r1, r2) from user_rights where name = ?"),
            {name});
        return rows.empty() ? QString() : rows.front().value(0).toString();
    }

private slots:
    void initTestCase() { fx.start(QStringLiteral("users")); }
    void cleanupTestCase() {
        if (auto* f = form_if_exists<frm_user_ryts>()) f->unload();
        fx.stop();
    }
    void init() {
        fx.reset();
        test::add_user(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"));
    }

    void browsing_state_and_list() {
        frm_user_ryts& f = fresh_form();
        QVERIFY(!f.txt_name.visible());
        QVERIFY(!f.cmd_save.enabled());
        QVERIFY(!f.cmd_update.visible());
        QVERIFY(f.cmd_add.enabled());
        QCOMPARE(f.grid_show.text_matrix(0, 1), QStringLiteral("User Name"));
        QCOMPARE(f.grid_show.text_matrix(2, 0), QStringLiteral("1"));
        QCOMPARE(f.grid_show.text_matrix(2, 1), QStringLiteral("ADMIN"));
        QCOMPARE(f.txt_pwd.password_char(), QStringLiteral("*"));
    }

    void add_a_user_with_rights() {
        ScriptedDialogs dialogs;
        frm_user_ryts& f = fresh_form();
        enter_new_user(f, QStringLiteral("  ravi "), QStringLiteral("secret"), QStringLiteral("secret"));
        test::click(f.Check1);   // Master Entries: all four
        test::click(f.s2);
        test::click(f.cmd_save);
        QVERIFY(dialogs.last_message().startsWith(QStringLiteral("insert into user_rights")));
        QVERIFY(dialogs.last_message().contains(QStringLiteral("'RAVI', 1, 1, 1, 1, 0, 1, 0")));
        const auto rows = db_conn.records(QStringLiteral("select name, password, l_login from `user` where id > 1"));
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].value(0).toString(), QStringLiteral("  ravi "));
        const QString stored = rows[0].value(1).toString();
        QVERIFY(!stored.contains(QStringLiteral("secret"), Qt::CaseInsensitive));
        QVERIFY(check_password(stored, QStringLiteral("SECRET")));
        QVERIFY(check_password(rows[0].value(2).toString(), QStringLiteral("secret")));
        QCOMPARE(rights_of(QStringLiteral("RAVI")), QStringLiteral("111101000000"));
        // Back to browsing, the new user listed.
        QVERIFY(!f.txt_name.visible());
        QCOMPARE(f.grid_show.text_matrix(3, 1), QStringLiteral("  ravi "));
    }

    void saving_again_replaces_the_rights_row() {
        ScriptedDialogs dialogs;
        frm_user_ryts& f = fresh_form();
        enter_new_user(f, QStringLiteral("Mohan"), QStringLiteral("a"), QStringLiteral("a"));
        test::click(f.c1);
        test::click(f.cmd_save);
        QCOMPARE(rights_of(QStringLiteral("MOHAN")), QStringLiteral("000000010000"));
        // The user chosen in the grid and saved again with other rights.
        test::click_cell(f.grid_show, 3, 1);
        test::enter();
        QVERIFY(f.cmd_update.visible() && f.cmd_update.enabled());
        QVERIFY(!f.cmd_add.visible());
        QCOMPARE(f.txt_name.text(), QStringLiteral("Mohan"));
        test::click(f.r2);
        test::type(f.txt_pwd, QStringLiteral("b"));
        test::type(f.txt_cpwd, QStringLiteral("b"));
        test::click(f.cmd_update);
        QCOMPARE(count(QStringLiteral("select count(*) from user_rights where name = 'MOHAN'")), 1);
        QCOMPARE(rights_of(QStringLiteral("MOHAN")), QStringLiteral("000000010001"));
        QCOMPARE(count(QStringLiteral("select count(*) from `user`")), 2);
        const QString stored =
            db_conn.scalar(QStringLiteral("select password from `user` where name = 'Mohan'")).toString();
        QVERIFY(check_password(stored, QStringLiteral("B")));
        QVERIFY(f.cmd_add.visible());
        // The next new user: "Save" is the button on that place again, not a disabled "Update".
        test::click(f.cmd_add);
        QVERIFY(f.cmd_save.enabled());
        QWidget* save = f.cmd_save.widget();
        QCOMPARE(save->parentWidget()->childAt(save->geometry().center()), save);
    }

    void a_change_under_a_new_name_keeps_the_old_rights_row() {
        ScriptedDialogs dialogs;
        const int id = test::add_user(QStringLiteral("SITA"), QStringLiteral("x"));
        db_conn.execute(QStringLiteral("insert into user_rights (name, m1) values ('SITA', 1)"));
        frm_user_ryts& f = fresh_form();
        test::click_cell(f.grid_show, 3, 1);
        test::enter();
        // The chosen user's own name is no duplicate.
        test::focus(f.txt_name);
        test::focus(f.txt_pwd);
        QVERIFY(!dialogs.messages().contains(QStringLiteral("User Name Already Exists")));
        f.txt_name.set_text(QStringLiteral("GITA"));
        test::type(f.txt_pwd, QStringLiteral("y"));
        test::type(f.txt_cpwd, QStringLiteral("y"));
        test::click(f.cmd_update);
        QCOMPARE(db_conn.scalar(QStringLiteral("select name from `user` where id = ?"), {id}).toString(),
                 QStringLiteral("GITA"));
        QCOMPARE(count(QStringLiteral("select count(*) from user_rights where name in ('SITA', 'GITA')")), 2);
    }

    void refused_entries_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pwd");
        QTest::addColumn<QString>("cpwd");
        QTest::addColumn<QString>("message");
        QTest::newRow("same name in small letters") << " admin" << "p" << "p" << "User Name Already Exists";
        QTest::newRow("empty password") << "NEWUSER" << "" << "" << "Enter the password";
        QTest::newRow("blank password") << "NEWUSER" << "  " << "  " << "Enter the password";
        QTest::newRow("empty name") << "" << "p" << "p" << "Enter the user name";
        QTest::newRow("confirmation in other case") << "NEWUSER" << "pass" << "PASS" << " Confirm Password not same";
    }
    void refused_entries() {
        QFETCH(QString, name);
        QFETCH(QString, pwd);
        QFETCH(QString, cpwd);
        QFETCH(QString, message);
        ScriptedDialogs dialogs;
        frm_user_ryts& f = fresh_form();
        test::click(f.cmd_add);
        f.txt_name.set_text(name);
        f.txt_pwd.set_text(pwd);
        f.txt_cpwd.set_text(cpwd);
        test::click(f.cmd_save);
        QVERIFY2(dialogs.messages().contains(message), qPrintable(dialogs.messages().join(QLatin1Char('|'))));
        QCOMPARE(count(QStringLiteral("select count(*) from `user`")), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from user_rights")), 0);
    }

    void duplicate_name_on_leaving_the_box() {
        ScriptedDialogs dialogs;
        frm_user_ryts& f = fresh_form();
        test::click(f.cmd_add);
        test::type(QStringLiteral("Admin"));
        test::enter();
        QCOMPARE(dialogs.last_message(), QStringLiteral("User Name Already Exists"));
        QCOMPARE(dialogs.shown().back().title, QStringLiteral("Duplicate Name"));
        QCOMPARE(dialogs.shown().back().icon, int(vbCritical));
        QVERIFY(f.txt_name.text().isEmpty());
        QVERIFY(f.txt_name.has_focus());
    }

    void master_entries_group_box() {
        frm_user_ryts& f = fresh_form();
        test::click(f.Check1);
        for (CheckBox* b : {&f.m1, &f.m2, &f.m3, &f.m4}) QCOMPARE(b->value(), 1);
        QVERIFY(f.mframe.enabled());
        test::click(f.Check1);
        for (CheckBox* b : {&f.m1, &f.m2, &f.m3, &f.m4}) QCOMPARE(b->value(), 0);
        QVERIFY(!f.mframe.enabled());
        test::click(f.Check2);
        QCOMPARE(f.s1.value(), 0);
    }

    void enter_on_an_empty_row_does_nothing() {
        frm_user_ryts& f = fresh_form();
        test::click_cell(f.grid_show, 5, 1);
        test::enter();
        QVERIFY(!f.cmd_update.visible());
        QVERIFY(!f.txt_name.visible());
    }
};

QTEST_MAIN(TstUsers)
#include "tst_users.moc"
