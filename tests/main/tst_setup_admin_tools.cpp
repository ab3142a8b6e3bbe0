// The settings form's maintenance tools as a clerk meets them: which buttons each user sees, the
// administrator-and-operator-code guard before a tool that deletes or rewrites data, a wrong code
// that does nothing and shows nothing, the right code that runs the tool with its own closing
// message and its change in the database, and every button of the form wired to an operation.
#include <QtTest>

#include <functional>

#include "core/access_code.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "main/data_corrupt.h"
#include "main/error_form.h"
#include "main/merge.h"
#include "main/setup_form.h"
#include "maintenance_fixture.h"
#include "settings_form.h"
#include "platform/clock/clock.h"

using namespace tavro;
using test::count;
using test::scalar;

namespace {

const QString kRefused = QStringLiteral("You are not authorise to use this module");

void exec(const QString& sql, const QVariantList& binds = {}) { db_conn.execute(sql, binds); }

// Unloads every loaded form (the settings form re-reads its table as it goes).
void drop_forms() {
    for (Form* f : loaded_forms())
        if (f && f->loaded()) f->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <class T>
T* loaded_instance() {
    T* f = form_if_exists<T>();
    return f && f->loaded() ? f : nullptr;
}

// A clerk clicks what is on the screen; a button hidden from him can only be pressed from code,
// which is what a stray shortcut would do.
void press(CommandButton& b) {
    if (b.widget()->isVisible())
        test::click(b);
    else
        b.press();
}

// One button of the form and what it does.
struct ButtonCase {
    const char* name;
    const char* caption;
    bool on_form;       // on the form itself (every user); else in an administrator frame
    bool guarded;       // a clerk is refused; the administrator gives the operator code
    int code_prompts;   // operator-code prompts met on the way to the change
    const char* code_title;
    int yes_answers;    // confirmations answered Yes with the right code
    QStringList messages;   // shown by a run with the right code, in order
    std::function<void()> seed;
    // Clicks the button and, for a launcher, works the form it opens.
    std::function<void(setup&)> act;
    // The tool's change is there.
    std::function<bool()> done;
};

void click_named(setup& f, const char* name) { press(*f.button(QLatin1String(name))); }

const QString kQuery = QStringLiteral("update tbl_client set name = 'NEW NAME' where code = 'Q1'");
const QString kConnString =
    QStringLiteral("DRIVER={MySQL ODBC 3.51 Driver};SERVER=127.0.0.1;DATABASE=tavro_mis_20202021;UID=root;PWD=s3cret;");

const std::vector<ButtonCase>& cases() {
    static const std::vector<ButtonCase> table = {
        {"Command20", "bal_stk", false, false, 0, "", 0, {},
         [] { exec(QStringLiteral("drop table if exists bal_stk")); },
         [](setup& f) { click_named(f, "Command20"); },
         [] { return test::has_table(QStringLiteral("bal_stk")); }},
        {"Command34", "stk_exp_all_table_recreate", false, true, 1, "", 0, {QStringLiteral("Over")},
         [] { exec(QStringLiteral("insert into stk_exp1 (stk_no) values (9)")); },
         [](setup& f) { click_named(f, "Command34"); },
         [] { return test::has_table(QStringLiteral("stk_exp1")) && count(QStringLiteral("stk_exp1")) == 0; }},
        {"Command10", "Sale Type", false, true, 1, "", 0, {},
         [] {
             exec(QStringLiteral("insert into stock11 (stk_no, pur_flag) values (5, 1)"));
             exec(QStringLiteral("insert into sale1 (stk_no, sale_type) values (5, 0)"));
         },
         [](setup& f) { click_named(f, "Command10"); },
         [] { return scalar(QStringLiteral("select sale_type from sale1")).toInt() == 1; }},
        {"Command12", "Blank", false, true, 1, "Password Change", 1,
         {QStringLiteral("DRIVER={MySQL ODBC 3.51 Driver};SERVER=127.0.0.1;DATABASE=tavro_mis_20202021;UID=root;PWD=********;"),
          QStringLiteral("confirm")},
         [] {
             conn_string = kConnString;
             exec(QStringLiteral("insert into sale1 (client_code) values ('A')"));
             exec(QStringLiteral("insert into stock23 (s_no) values (1)"));
             exec(QStringLiteral("insert into tbl_client (code, name) values ('A', 'ANIL')"));
         },
         [](setup& f) { click_named(f, "Command12"); },
         [] {
             return count(QStringLiteral("sale1")) == 0 && count(QStringLiteral("stock23")) == 0 &&
                    count(QStringLiteral("tbl_client")) == 1;
         }},
        {"Command19", "Query", false, true, 1, "", 1, {kQuery, QStringLiteral("update query"), QStringLiteral("Done")},
         [] { exec(QStringLiteral("insert into tbl_client (code, name) values ('Q1', 'OLD NAME')")); },
         [](setup& f) {
             f.Text1.set_text(kQuery);
             click_named(f, "Command19");
         },
         [] { return scalar(QStringLiteral("select name from tbl_client where code = 'Q1'")).toString() == QLatin1String("NEW NAME"); }},
        {"Command21", "Repair", true, true, 1, "", 0, {},
         [] { exec(QStringLiteral("insert into tbl_client (code, name) values ('', 'NO CODE'), ('X', ''), ('K', 'KEPT')")); },
         [](setup& f) { click_named(f, "Command21"); },
         [] { return count(QStringLiteral("tbl_client")) == 1 && count(QStringLiteral("tbl_client"), QStringLiteral("code = 'K'")) == 1; }},
        {"Command7", "Merge Accounts", true, true, 2, "", 0, {QStringLiteral("Merged ")},
         [] {
             exec(QStringLiteral("insert into tbl_client (code, name) values ('A', 'ANIL'), ('B', 'ANIL K')"));
             exec(QStringLiteral("insert into sale1 (client_code) values ('B')"));
             exec(QStringLiteral("insert into cash3 (debit_acc, credit_acc) values ('B', 'A')"));
         },
         [](setup& f) {
             press(f.Command7);
             auto* m = loaded_instance<merge>();
             if (!m) return;
             m->List1.set_selected(0, true);   // ANIL
             m->List1.set_selected(1, true);   // ANIL K
             test::click(m->Check1);
             m->List1.set_list_index(0);
             test::click(m->Command1);          // ANIL is retained
             test::click(m->Command3);          // Start MergeProcess
         },
         [] {
             return count(QStringLiteral("sale1"), QStringLiteral("client_code = 'A'")) == 1 &&
                    count(QStringLiteral("cash3"), QStringLiteral("debit_acc = 'A' and credit_acc = 'A'")) == 1 &&
                    scalar(QStringLiteral("select catg from tbl_client where code = 'B'")).toString() == QLatin1String("H");
         }},
        {"Command3", "Data Corrupt Report", false, false, 1, "", 0, {},
         [] { exec(QStringLiteral("insert into stock21 (s_no) values (1), (2), (3), (7), (8)")); },
         [](setup& f) {
             press(f.Command3);
             if (auto* d = loaded_instance<data_corrupt>()) test::click(d->Command1);   // &Show
         },
         [] {
             auto* d = loaded_instance<data_corrupt>();
             return d && d->mgrid.text_matrix(3, 1) == QLatin1String("3") && d->mgrid.text_matrix(3, 2) == QLatin1String("456");
         }},
        {"Command6", "Error Report", true, true, 1, "", 0, {QStringLiteral("Repaired")},
         [] {
             exec(QStringLiteral("insert into tbl_client (code, name) values ('P1', 'PREM')"));
             exec(QStringLiteral("insert into cash1 (debit_acc, dname, credit_acc, cname) values ('OLD', 'PREM', 'CASH', 'NOBODY')"));
         },
         [](setup& f) {
             press(f.Command6);
             if (auto* e = loaded_instance<error>()) test::click(e->Command3);   // Repair
         },
         [] { return scalar(QStringLiteral("select debit_acc from cash1")).toString() == QLatin1String("P1"); }},
        {"Command66", "Name Update", true, true, 1, "", 0, {QStringLiteral("over")},
         [] {
             exec(QStringLiteral("insert into tbl_client (code, name) values ('N1', '')"));
             exec(QStringLiteral("insert into sale2 (client_code, name) values ('N1', 'NAVEEN')"));
         },
         [](setup& f) { click_named(f, "Command66"); },
         [] { return scalar(QStringLiteral("select name from tbl_client where code = 'N1'")).toString() == QLatin1String("NAVEEN"); }},
        {"Command77", "All Customer", true, false, 0, "", 0, {QStringLiteral("Done")},
         [] {
             const QString other = maintenance::other_year_databases().all_customer;
             exec(QStringLiteral("drop table if exists ") + maintenance::qualified_table(other, QStringLiteral("cust_all")));
             if (!test::column_type(QStringLiteral("cust_all"), QStringLiteral("f9")).isEmpty())
                 exec(QStringLiteral("alter table cust_all drop column f9, drop column total"));
         },
         [](setup& f) { click_named(f, "Command77"); },
         [] {
             return test::has_table(QStringLiteral("cust_all"), maintenance::other_year_databases().all_customer) &&
                    test::column_type(QStringLiteral("cust_all"), QStringLiteral("total")) == QLatin1String("decimal(20,2)");
         }},
        {"Command33", "stk exp all", true, true, 1, "", 0, {QStringLiteral("Over Today Work")},
         [] {
             exec(QStringLiteral("update setup set stk_Exp_seperate = 1"));
             exec(QStringLiteral("insert into stock11 (stk_no, f_name) values (4, 'FARMER')"));
             exec(QStringLiteral("insert into stock21 (s_no, majuri) values (4, 10)"));
             exec(QStringLiteral("insert into sale1 (stk_no, amt, `date`) values (4, 100, '01/02/2021')"));
         },
         [](setup& f) { click_named(f, "Command33"); },
         [] {
             return count(QStringLiteral("stk_exp1"),
                          QStringLiteral("stk_no = 4 and party = 'FARMER' and gross_sale = 100 and tot_Exp = 10 and "
                                         "net_sale = 90 and date_comp = '01/02/2021'")) == 1;
         }},
        {"Command52", "Command52", true, true, 1, "", 0, {QStringLiteral("Over")},
         [] { exec(QStringLiteral("insert into adv_src (Adv_Src_Code) values ('X'), ('X'), ('Y')")); },
         [](setup& f) { click_named(f, "Command52"); },
         [] { return count(QStringLiteral("adv_src")) == 2 && count(QStringLiteral("adv_src"), QStringLiteral("Adv_Src_Code = 'X'")) == 1; }},
    };
    return table;
}

const ButtonCase& case_named(const QString& name) {
    for (const ButtonCase& c : cases())
        if (name == QLatin1String(c.name)) return c;
    qFatal("no case %s", qPrintable(name));
}

} // namespace

class TstSetupAdminTools : public QObject {
    Q_OBJECT
    test::MaintenanceFixture fx;
    std::unique_ptr<FixedClock> clock;
    QString day_code;

    void log_in(bool admin) {
        if (admin) {
            user_is_admin = true;
            user_name = QStringLiteral("ADMIN");
        } else {
            fx.clerk();
        }
    }
    // Loads the settings form as start-up does (hidden), then shows it as "Setup" does.
    setup& open_settings(bool admin) {
        log_in(admin);
        return test::open_settings_form();
    }
    void add_cases() {
        QTest::addColumn<QString>("button");
        for (const ButtonCase& c : cases())
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(c.caption), QLatin1String(c.name))))
                << QString::fromLatin1(c.name);
    }
    // The settings form opened afresh on a seeded database.
    setup& prepared(const ButtonCase& c, bool admin) {
        c.seed();
        return open_settings(admin);
    }

private slots:
    void initTestCase() {
        fx.start(QStringLiteral("setupadmin"));
        clock = std::make_unique<FixedClock>(QStringLiteral("15/02/2021"));
        // The other years' databases that single buttons name are the test's own.
        fx.set_other_year("new_pur_database", fx.other_database(QStringLiteral("pur")));
        fx.set_other_year("all_customer_database", fx.other_database(QStringLiteral("cust")));
        fx.set_other_year("sub_code_database", fx.other_database(QStringLiteral("sub")));
        const QString opening = fx.other_database(QStringLiteral("open"));
        exec(QStringLiteral("create table %1 (client_id varchar(100) not null default '', date_stamp varchar(50) not null default '')")
                 .arg(maintenance::qualified_table(opening, QStringLiteral("client_open"))));
        fx.set_other_year("opening_stamp_database", opening);
    }
    void cleanupTestCase() {
        drop_forms();
        clock.reset();
        fx.stop();
    }
    void init() {
        drop_forms();
        fx.reset();
        // As start-up computes it: the day's code.
        day_code = access_code_for(clock::today());
        access_code = day_code;
        exec(QStringLiteral("insert into parameter (code, field_name, field_value) values ('MTAX', 'Market fee', 1)"));
        exec(QStringLiteral("insert into setup (code, total_firm, stk_Exp_seperate) values (1, 7, 1)"));
    }
    void cleanup() { drop_forms(); }

    void the_days_code_is_the_operator_code() {
        QCOMPARE(day_code.size(), 8);
        QCOMPARE(access_code_for(QDate(2021, 2, 15)), day_code);
        QVERIFY(access_code_for(QDate(2021, 2, 16)) != day_code);
    }

    // The administrator sees every button; anyone else only those on the form itself.
    void who_sees_the_button_data() { add_cases(); }
    void who_sees_the_button() {
        QFETCH(QString, button);
        const ButtonCase& c = case_named(button);
        for (bool admin : {true, false}) {
            drop_forms();
            setup& f = open_settings(admin);
            CommandButton* b = f.button(button);
            QVERIFY(b);
            QCOMPARE(b->caption(), QLatin1String(c.caption));
            QVERIFY2(b->widget()->isVisible() == (admin || c.on_form),
                     qPrintable(QStringLiteral("%1 as %2").arg(button, admin ? "ADMIN" : "clerk")));
        }
    }

    // A clerk who reaches a tool that deletes or rewrites data is told it is not for him.
    void clerk_is_refused_data() {
        QTest::addColumn<QString>("button");
        for (const ButtonCase& c : cases())
            if (c.guarded) QTest::newRow(c.caption) << QString::fromLatin1(c.name);
    }
    void clerk_is_refused() {
        QFETCH(QString, button);
        const ButtonCase& c = case_named(button);
        setup& f = prepared(c, false);
        QVERIFY(!c.done());
        c.act(f);
        QCOMPARE(fx.dialogs->messages(), QStringList{kRefused});
        QCOMPARE(fx.dialogs->shown().size(), size_t(1));
        QVERIFY(!c.done());
        QVERIFY(!loaded_instance<merge>());
    }

    // The administrator with a wrong or no code: nothing happens and only the prompt is shown.
    void wrong_code_does_nothing_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed");
        for (const ButtonCase& c : cases()) {
            if (c.code_prompts == 0) continue;
            const QString caption = QLatin1String(c.caption);
            QTest::newRow(qPrintable(caption + QStringLiteral(", wrong"))) << QString::fromLatin1(c.name) << "WRONG123";
            // The other ways of not giving the code, on the titled prompt and on a launcher.
            if (caption != QLatin1String("Blank") && caption != QLatin1String("Merge Accounts")) continue;
            // The answer must be the day's code exactly: in other letter case it is wrong too.
            QTest::newRow(qPrintable(caption + QStringLiteral(", not exact"))) << QString::fromLatin1(c.name) << "<inexact>";
            QTest::newRow(qPrintable(caption + QStringLiteral(", cancelled"))) << QString::fromLatin1(c.name) << "";
        }
    }
    void wrong_code_does_nothing() {
        QFETCH(QString, button);
        QFETCH(QString, typed);
        const ButtonCase& c = case_named(button);
        setup& f = prepared(c, true);
        QVERIFY(!c.done());
        if (typed == QLatin1String("<inexact>")) {
            // A code of digits only has no other case: a trailing blank makes it inexact instead.
            typed = day_code.toLower() != day_code ? day_code.toLower() : day_code + QLatin1Char(' ');
        }
        fx.dialogs->type(typed);
        c.act(f);
        QCOMPARE(fx.dialogs->pending(), 0);
        QCOMPARE(fx.dialogs->shown().size(), size_t(1));
        const ShownDialog& prompt = fx.dialogs->shown().front();
        QCOMPARE(prompt.kind, ShownDialog::Masked);
        QCOMPARE(prompt.text, QStringLiteral("Enter Password"));
        if (*c.code_title) QCOMPARE(prompt.title, QLatin1String(c.code_title));
        QVERIFY(!prompt.text.contains(day_code) && !prompt.title.contains(day_code));
        QVERIFY(!c.done());
        QVERIFY(!loaded_instance<merge>());
        QVERIFY(!loaded_instance<data_corrupt>());
    }

    // With the right code the tool runs, says what its Part says and the change is there.
    void right_code_runs_the_tool_data() { add_cases(); }
    void right_code_runs_the_tool() {
        QFETCH(QString, button);
        const ButtonCase& c = case_named(button);
        setup& f = prepared(c, true);
        QVERIFY(!c.done());
        for (int i = 0; i < c.code_prompts; ++i) fx.dialogs->type(day_code);
        for (int i = 0; i < c.yes_answers; ++i) fx.dialogs->answer(vbYes);
        c.act(f);
        QCOMPARE(fx.dialogs->pending(), 0);
        QVERIFY(fx.dialogs->unexpected().empty());
        QCOMPARE(fx.dialogs->messages(), c.messages);
        int prompts = 0;
        for (const ShownDialog& d : fx.dialogs->shown())
            if (d.kind == ShownDialog::Masked) ++prompts;
        QCOMPARE(prompts, c.code_prompts);
        QVERIFY(c.done());
        for (const QString& m : fx.dialogs->messages()) QVERIFY(!m.contains(QStringLiteral("s3cret")));
    }

    // Every button of the form reaches an operation and none of them fails unhandled. Run last:
    // the schema buttons change the test database's tables.
    void every_button_is_connected() {
        QStringList names;
        {
            setup& f = open_settings(true);
            for (Control* c : f.controls())
                if (qobject_cast<CommandButton*>(c)) names << c->name();
        }
        QCOMPARE(names.size(), 76);
        const QString unavailable = QStringLiteral(" is not available in this version");
        for (const QString& name : names) {
            drop_forms();
            fx.dialogs = std::make_unique<ScriptedDialogs>();
            // The code for the first prompt; a further input box is cancelled; every Yes/No is No.
            fx.dialogs->type(day_code);
            for (int i = 0; i < 4; ++i) fx.dialogs->type(QString());
            for (int i = 0; i < 40; ++i) fx.dialogs->answer(vbNo);
            setup& f = open_settings(true);
            f.Text1.set_text(QStringLiteral("select 1"));
            CommandButton* b = f.button(name);
            QVERIFY(b);
            const QString caption = b->caption();
            try {
                test::click(*b);
            } catch (const std::exception& e) {
                QFAIL(qPrintable(QStringLiteral("%1 \"%2\" threw: %3").arg(name, caption, QString::fromLocal8Bit(e.what()))));
            }
            QVERIFY2(fx.dialogs->unexpected().empty(), qPrintable(name));
            for (const QString& m : fx.dialogs->messages()) {
                QVERIFY2(!m.endsWith(unavailable), qPrintable(QStringLiteral("%1 \"%2\": %3").arg(name, caption, m)));
                QVERIFY2(!m.startsWith(QStringLiteral("Run-time error")),
                         qPrintable(QStringLiteral("%1 \"%2\": %3").arg(name, caption, m)));
            }
            // What the button did not ask for is not left over for the next.
            fx.dialogs->msg_answers.clear();
            fx.dialogs->input_answers.clear();
            reset_end_program_requested();
        }
    }
};

QTEST_MAIN(TstSetupAdminTools)
#include "tst_setup_admin_tools.moc"
