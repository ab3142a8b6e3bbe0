// The login: year list, user check with hashed and older clear-text passwords, and the login
// pane driven as a clerk does it.
#include <QtTest>

#include "main/frm_main.h"
#include "main/login.h"
#include "main_fixture.h"
#include "support/keys.h"

using namespace tavro;

class TstLogin : public QObject {
    Q_OBJECT
    test::MainFixture fx;

    // Types the login as a clerk: from the firm combo, Enter through user, password and year.
    void type_login(frm_main& m, const QString& user, const QString& password) {
        test::focus(m.cmb_company);
        test::enter();
        QVERIFY(m.tuname.has_focus());
        m.tuname.set_text(QString());
        test::type(user);
        test::enter();
        test::type(password);
        test::enter();
        // The year combo has the focus, its list dropped down.
        QVERIFY(m.cmb_fin.has_focus() || m.cmb_fin.dropped());
        test::enter();
    }

private slots:
    void initTestCase() { fx.start(QStringLiteral("login")); }
    void cleanupTestCase() {
        test::discard_main();
        fx.stop();
    }
    void init() {
        fx.reset();
        test::add_firm(QStringLiteral("COMP1"), QStringLiteral("FIRST TRADERS"), 0);
        test::add_firm(QStringLiteral("COMP2"), QStringLiteral("SECOND TRADERS"), 1);
    }

    void year_list_data() {
        QTest::addColumn<QString>("today");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::newRow("last day of a year") << "31/03/2021" << 9 << "20202021" << 2020 << 2021;
        QTest::newRow("first day of the next") << "01/04/2021" << 10 << "20212022" << 2021 << 2022;
        QTest::newRow("years after the old list") << "15/06/2025" << 14 << "20252026" << 2025 << 2026;
        QTest::newRow("first listed year") << "05/01/2013" << 1 << "20122013" << 2012 << 2013;
    }
    void year_list() {
        QFETCH(QString, today);
        QFETCH(int, count);
        QFETCH(QString, last);
        QFETCH(int, start);
        QFETCH(int, end);
        const QDate day = QDate::fromString(today, QStringLiteral("dd/MM/yyyy"));
        const QStringList years = login::financial_years(day);
        QCOMPARE(years.size(), count);
        QCOMPARE(years.first(), QStringLiteral("20122013"));
        QCOMPARE(years.last(), last);
        const login::YearBounds b = login::financial_year_bounds(day);
        QCOMPARE(b.start, start);
        QCOMPARE(b.end, end);
    }

    void other_book() {
        const login::OtherBook one = login::other_book_of(QStringLiteral(" ab1_ "), QStringLiteral("20202021"));
        QCOMPARE(one.other_book_db, QStringLiteral("ab2_20202021"));
        QCOMPARE(one.other_book_no, 2);
        QVERIFY(one.first_book);
        const login::OtherBook two = login::other_book_of(QStringLiteral("ab2_"), QStringLiteral("20202021"));
        QCOMPARE(two.other_book_db, QStringLiteral("ab1_20202021"));
        QCOMPARE(two.other_book_no, 1);
        QVERIFY(!two.first_book);
    }

    void user_check_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("ok");
        QTest::newRow("as stored") << "ADMIN" << "Secret9" << true;
        QTest::newRow("any case, blanks around") << "  admin " << " sECRET9  " << true;
        QTest::newRow("wrong password") << "ADMIN" << "Secret8" << false;
        QTest::newRow("empty password") << "ADMIN" << "" << false;
        QTest::newRow("wrong name") << "ADMIN2" << "Secret9" << false;
        QTest::newRow("another user's password") << "CLERK" << "Secret9" << false;
    }
    void user_check() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, ok);
        const int admin = test::add_user(QStringLiteral("ADMIN"), QStringLiteral("Secret9"));
        test::add_user(QStringLiteral("clerk"), QStringLiteral("ledger"));
        const std::optional<int> id = login::check_user(name, password);
        QCOMPARE(id.has_value(), ok);
        if (ok) QCOMPARE(*id, admin);
        // Nothing is stored in the clear.
        QVERIFY(db_conn.scalar(QStringLiteral("select count(*) from `user` where password not like 'pbkdf2-sha256$%'")).toInt() == 0);
    }

    void legacy_password_is_rehashed() {
        const int id = test::add_user(QStringLiteral("Ramesh"), QStringLiteral("mandi"), true);
        // A wrong password leaves the old row as it was.
        QVERIFY(!login::check_user(QStringLiteral("RAMESH"), QStringLiteral("mandy")));
        QCOMPARE(db_conn.scalar(QStringLiteral("select password from `user` where id = ?"), {id}).toString(),
                 QStringLiteral("mandi"));
        // The right one logs in once and is stored as a hash from then on.
        QCOMPARE(login::check_user(QStringLiteral(" ramesh"), QStringLiteral("MANDI ")), std::optional<int>(id));
        const QString stored = db_conn.scalar(QStringLiteral("select password from `user` where id = ?"), {id}).toString();
        QVERIFY2(stored.startsWith(QStringLiteral("pbkdf2-sha256$")), qPrintable(stored));
        QVERIFY(!stored.contains(QStringLiteral("MANDI"), Qt::CaseInsensitive));
        QCOMPARE(login::check_user(QStringLiteral("RAMESH"), QStringLiteral("mandi")), std::optional<int>(id));
        QVERIFY(!login::check_user(QStringLiteral("RAMESH"), QStringLiteral("mandi2")));
    }

    void login_pane_success() {
        FixedClock clock(QStringLiteral("15/02/2021"));
        test::add_user(QStringLiteral("ADMIN"), QStringLiteral("Secret9"));
        db_conn.execute(QStringLiteral("insert into cash2 (vdate_stamp) values ('2'), ('1')"));
        // An older firm table without the expense-ratio flags: the login adds them.
        db_conn.execute(QStringLiteral("alter table exp_ratio2 drop column bank_Exp, drop column trk_on_gross, drop column union_Exp"));
        ScriptedDialogs dialogs;
        frm_main& m = test::fresh_main();
        QCOMPARE(m.cmb_fin.list_count(), 9);
        QCOMPARE(m.cmb_fin.text(), QStringLiteral("20202021"));
        QCOMPARE(fin_year, QStringLiteral("20202021"));

        test::choose(m.cmb_company, QStringLiteral("SECOND TRADERS"));
        QCOMPARE(firm_no, 2);
        QCOMPARE(login_company_code, QStringLiteral("COMP2"));
        type_login(m, QStringLiteral("admin"), QStringLiteral("secret9"));

        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(" | ")));
        QVERIFY(!m.login_frame.visible());
        QVERIFY(m.master_frame.visible());
        QVERIFY(m.menu_left.visible() && m.low_frame.visible());
        QVERIFY(user_is_admin);
        QCOMPARE(user_name, QStringLiteral("ADMIN"));
        QCOMPARE(log_user, QStringLiteral("ADMIN"));
        QCOMPARE(login_firm_no, 2);
        QCOMPARE(login_count, 1);
        QCOMPARE(fin_start_year, 2020);
        QCOMPARE(fin_end_year, 2021);
        QCOMPARE(company_code, QStringLiteral("COMP2"));
        QCOMPARE(db_conn.database_name(), fx.prefix + test::kYear);
        QVERIFY2(conn_string.contains(QStringLiteral(" ;DATABASE=") + fx.prefix + test::kYear + QLatin1Char(';')),
                 qPrintable(conn_string.section(QStringLiteral(";UID="), 0, 0)));
        // A prefix without the two-book firm code: no second book.
        QVERIFY(!two_book_firm);
        QVERIFY(other_book_db.isEmpty());
        QVERIFY(!other_book_conn.is_open());
        QCOMPARE(from_date, QStringLiteral("08/02/2021"));
        QCOMPARE(to_date, QStringLiteral("15/02/2021"));
        // The login's touch-ups: voucher flags 2 back to 0, the firm's expense-ratio columns.
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from cash2 where vdate_stamp = '2'")).toInt(), 0);
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from cash2 where vdate_stamp = '0'")).toInt(), 1);
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from information_schema.columns where table_schema = "
                                               "database() and table_name = 'exp_ratio2' and column_name in "
                                               "('bank_Exp', 'trk_on_gross', 'union_Exp')"))
                     .toInt(),
                 3);
        // Not an order-book firm: the tile says "Sale Entry".
        QCOMPARE(qobject_cast<Label*>(m.tile(QStringLiteral("Label40")))->caption(), QStringLiteral("Sale Entry"));
    }

    void login_pane_failure() {
        FixedClock clock(QStringLiteral("15/02/2021"));
        test::add_user(QStringLiteral("ADMIN"), QStringLiteral("Secret9"));
        ScriptedDialogs dialogs;
        frm_main& m = test::fresh_main();
        for (int attempt = 1; attempt <= 2; ++attempt) {
            type_login(m, QStringLiteral("ADMIN"), QStringLiteral("wrong"));
            QCOMPARE(dialogs.shown().size(), size_t(attempt));
            const ShownDialog& d = dialogs.shown().back();
            QCOMPARE(d.text, QStringLiteral("Invalid User"));
            QCOMPARE(d.title, QStringLiteral("Login Attempt Failed"));
            QCOMPARE(d.icon, int(vbCritical));
            QVERIFY(m.login_frame.visible());
            QVERIFY(m.tuname.text().isEmpty());
            QVERIFY(m.TPASS.text().isEmpty());
            QVERIFY(m.tuname.has_focus());
            QCOMPARE(login_count, 0);
        }
        // The same pane then logs the right user in.
        type_login(m, QStringLiteral("ADMIN"), QStringLiteral("Secret9"));
        QVERIFY(!m.login_frame.visible());
        QCOMPARE(login_count, 1);
    }

    void year_without_books() {
        // A day of the next year: the list offers it, but its books are not on the server yet.
        FixedClock clock(QStringLiteral("02/04/2021"));
        test::add_user(QStringLiteral("ADMIN"), QStringLiteral("Secret9"));
        ScriptedDialogs dialogs;
        frm_main& m = test::fresh_main();
        QCOMPARE(m.cmb_fin.text(), QStringLiteral("20212022"));
        type_login(m, QStringLiteral("ADMIN"), QStringLiteral("Secret9"));
        QCOMPARE(dialogs.messages().size(), 1);
        QVERIFY(dialogs.messages().first().contains(QStringLiteral("20212022")));
        QVERIFY(m.login_frame.visible());
        QCOMPARE(db_conn.database_name(), fx.prefix + test::kYear);
        // Choosing the year that has books logs in.
        test::choose(m.cmb_fin, QStringLiteral("20202021"));
        test::enter();
        QVERIFY(!m.login_frame.visible());
    }

    void working_period_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("y2k") << "y2k" << "01/04/1980" << "01/04/2025";
        QTest::newRow("y2k with blanks keeps the boxes") << " y2k " << "08/02/2021" << "15/02/2021";
        QTest::newRow("another user") << "CLERK" << "08/02/2021" << "15/02/2021";
    }
    void working_period() {
        QFETCH(QString, user);
        QFETCH(QString, from);
        QFETCH(QString, to);
        FixedClock clock(QStringLiteral("15/02/2021"));
        test::add_user(user.trimmed().toUpper(), QStringLiteral("pw"));
        ScriptedDialogs dialogs;   // Y2K's own menu may not be in this version: its message
        frm_main& m = test::fresh_main();
        test::log_in(m, user, QStringLiteral("pw"));
        QVERIFY2(!m.login_frame.visible(), qPrintable(dialogs.messages().join(" | ")));
        QCOMPARE(login_name, user);
        QCOMPARE(from_date, from);
        QCOMPARE(to_date, to);
    }

    void order_book_firm_opens_order() {
        FixedClock clock(QStringLiteral("15/02/2021"));
        db_conn.execute(QStringLiteral("update company set cont_type = 6 where code = 'COMP1'"));
        test::add_user(QStringLiteral("ADMIN"), QStringLiteral("Secret9"));
        ScriptedDialogs dialogs;
        frm_main& m = test::fresh_main();
        type_login(m, QStringLiteral("ADMIN"), QStringLiteral("Secret9"));
        QVERIFY(!m.login_frame.visible());
        QCOMPARE(entry_table, QStringLiteral("sale"));
        if (!form_by_name(QStringLiteral("order")))
            QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Order Book is not available in this version")});
        else
            QVERIFY(form_by_name(QStringLiteral("order"))->isVisible());
        QCOMPARE(qobject_cast<Label*>(m.tile(QStringLiteral("Label40")))->caption(), QStringLiteral("Order Book"));
    }
};

QTEST_MAIN(TstLogin)
#include "tst_login.moc"
