// The schema maintenance buttons: harmless a second time on a new database, bringing missing
// columns to old tables, confirmations, firm ranges, and refusals reported with what ran.
#include <QtTest>

#include <functional>

#include "main/maintenance.h"
#include "main/maintenance_schema.h"
#include "maintenance_fixture.h"

using namespace tavro;
namespace m = tavro::maintenance;

namespace {

struct Button {
    const char* name;
    std::function<m::RunReport()> run;
    int answers = 0;   // Yes/No questions a run asks on a new database (answered No)
};

const std::vector<Button>& buttons() {
    static const std::vector<Button> all = {
        {"rnd table", [] { return m::rnd_table(); }},
        {"bal_stk", [] { return m::bal_stk(); }},
        {"stk_exp_all_table_recreate", [] { return m::stk_exp_all_table_recreate(); }},
        {"sub code table", [] { return m::sub_code_table(); }},
        {"sub pmt", [] { return m::sub_pmt(); }},
        {"Client Bank", [] { return m::client_bank(); }},
        {"SMS setting", [] { return m::sms_setting(); }},
        {"Lbr data", [] { return m::lbr_data(); }},
        {"New Pur", [] { return m::new_pur(); }},
        {"Command63", [] { return m::drop_area(); }},
        {"Command62", [] { return m::make_area(); }},
        {"All Customer", [] { return m::all_customer(); }},
        {"Command2", [] { return m::add_agent_codes(); }},
        {"pursale", [] { return m::pursale(); }},
        {"Interest", [] { return m::interest(); }},
        {"cash load", [] { return m::cash_load(); }, 7},
        {"stk exp tr", [] { return m::stk_exp_truck_no(); }},
        {"crate open", [] { return m::crate_open(); }},
        {"Command22", [] { return m::widen_arrival_item(); }},
        {"f17", [] { return m::f17(); }},
        {"Advance", [] { return m::advance(); }},
        {"Cold Rent", [] { return m::cold_rent(); }},
        {"csah extra", [] { return m::cash_extra(); }},
        {"Cash nift", [] { return m::cash_nift(); }},
        {"Led_type", [] { return m::led_type(); }},
        {"f22", [] { return m::f22(); }},
        {"client Open", [] { return m::client_open_amount(); }},
        {"link code", [] { return m::link_code(); }},
        {"Link", [] { return m::sub_led_link(); }},
        {"Update User  Charge", [] { return m::add_user_charge(); }},
        {"Pur Exp Auto", [] { return m::pur_exp_auto(); }},
        {"Disc Decimal", [] { return m::disc_decimal(); }},
        {"Language", [] { return m::language(); }},
        {"Item wise tax", [] { return m::item_wise_tax(); }},
        {"Command54", [] { return m::dues_columns(); }},
        {"Caret_View days", [] { return m::caret_view_days(); }},
        {"majuri_two", [] { return m::majuri_two(); }},
        {"Marka_width", [] { return m::marka_width(); }},
        {"Split_date", [] { return m::split_date(); }},
        {"Aadhar", [] { return m::aadhar(); }},
        {"Mobile Width", [] { return m::mobile_width(); }},
        {"caret_party", [] { return m::caret_party(); }},
        {"Update New Multi", [] { return m::update_new_multi(); }},
        {"Create Width", [] { return m::create_width(); }},
        {"New year Open", [] { return m::new_year_open(); }},
    };
    return all;
}

const Button& button(const QString& name) {
    for (const Button& b : buttons())
        if (name == QLatin1String(b.name)) return b;
    qFatal("no button %s", qPrintable(name));
}

} // namespace

class TstMaintenanceSchema : public QObject {
    Q_OBJECT
    test::MaintenanceFixture fx;

    m::RunReport run(const QString& name, int yes = 0, int no = 0) {
        for (int i = 0; i < yes; ++i) fx.dialogs->answer(vbYes);
        for (int i = 0; i < no; ++i) fx.dialogs->answer(vbNo);
        return button(name).run();
    }
    static void expect_completed(const m::RunReport& r) {
        QVERIFY2(r.completed(), qPrintable(r.error_text + QStringLiteral(" / ") + r.refused_statement));
    }

private slots:
    void initTestCase() {
        fx.start(QStringLiteral("mschema"));
        fx.set_other_year("new_pur_database", fx.other_database(QStringLiteral("qd")));
        fx.set_other_year("all_customer_database", fx.other_database(QStringLiteral("qyr")));
        fx.set_other_year("sub_code_database", fx.other_database(QStringLiteral("sub")));
    }
    void cleanupTestCase() { fx.stop(); }
    void init() {
        fx.reset();
        db_conn.execute(QStringLiteral("insert into setup (code) values (1)"));
    }

    void harmless_twice_on_new_database_data() {
        QTest::addColumn<QString>("name");
        for (const Button& b : buttons()) QTest::newRow(b.name) << QString::fromLatin1(b.name);
    }
    void harmless_twice_on_new_database() {
        QFETCH(QString, name);
        const Button& b = button(name);
        for (int pass = 0; pass < 2; ++pass) {
            const m::RunReport r = run(name, 0, b.answers);
            expect_completed(r);
        }
        QCOMPARE(fx.dialogs->pending(), 0);
        QVERIFY(fx.dialogs->unexpected().empty());
    }

    // An old table without the column gets it, with the button's type; a second press is harmless.
    void old_table_gets_the_column_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("make_old");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("yes");
        auto row = [](const char* tag, const char* name, QStringList old, const char* table, const char* column,
                      const char* type, int yes = 0) {
            QTest::newRow(tag) << QString::fromLatin1(name) << old << QString::fromLatin1(table) << QString::fromLatin1(column)
                               << QString::fromLatin1(type) << yes;
        };
        row("bill number on sale3", "pursale", {"alter table sale3 drop column billno"}, "sale3", "billno", "int(10)");
        row("user charge on trans5", "Update User  Charge", {"alter table trans5 drop column user_charge"}, "trans5",
            "user_charge", "decimal(20,2)");
        row("sub name on bikri2", "link code", {"alter table bikri2 drop column sub_name, drop column link"}, "bikri2",
            "sub_name", "varchar(100)");
        row("agent code on load6", "Command2", {"alter table load6 drop column ag_code"}, "load6", "ag_code", "varchar(10)");
        row("nift date on cash4", "Cash nift", {"alter table cash4 drop column nift_date"}, "cash4", "nift_date", "varchar(11)");
        row("extra on cash6", "csah extra", {"alter table cash6 drop column extra"}, "cash6", "extra", "decimal(20,2)");
        row("purchase expenses on stock17", "Pur Exp Auto", {"alter table stock17 drop column pur_exp_auto"}, "stock17",
            "pur_Exp_auto", "int(1)");
        row("rate on stock23", "Update New Multi", {"alter table stock23 drop column rate"}, "stock23", "rate",
            "decimal(20,2)");
        row("truck on stk_exp2", "stk exp tr", {"alter table stk_exp2 drop column truck_no"}, "stk_exp2", "truck_no",
            "varchar(50)");
        row("market tax on packing", "Item wise tax", {"alter table packing drop column mtax"}, "packing", "mtax",
            "decimal(10,2)");
        row("crate opening on item", "crate open", {"alter table item drop column opening"}, "item", "opening", "int(10)", 1);
        row("aadhar", "Aadhar", {"alter table tbl_client drop column aadhar"}, "tbl_client", "aadhar", "varchar(20)");
        row("caret party tin", "caret_party", {"alter table caret_party drop column tin"}, "caret_party", "tin", "varchar(10)");
        row("crate view days", "Caret_View days", {"alter table caret_view drop column days, drop column mark"},
            "caret_view", "days", "bigint(10)");
        row("majuri two", "majuri_two", {"alter table setup drop column majuri_two"}, "setup", "majuri_two",
            "decimal(10,2)");
        row("sub ledger link code", "Link", {"alter table sub_led drop column LINK_CODE"}, "sub_led", "LINK_CODE",
            "varchar(50)");
        row("outstanding mobile", "Command54", {"alter table out_view drop column mobile2"}, "out_view", "mobile2",
            "varchar(12)");
        row("openings' extra", "Advance", {"alter table client_open drop column extra"}, "client_open", "extra", "int(1)");
        row("interest of cash2", "Interest", {"alter table cash2 drop column interest"}, "cash2", "interest", "double(20,2)", 1);
        row("crate party mobile widened", "Mobile Width", {"alter table caret_party modify mobile varchar(10) not null"},
            "caret_party", "mobile", "varchar(15)");
        row("opening amount re-typed", "client Open", {"alter table client_open modify amount decimal(10,2) not null"},
            "client_open", "amount", "decimal(20,2)");
        row("arrival item widened", "Command22", {"alter table stock11 modify item varchar(20) not null"}, "stock11", "item",
            "varchar(100)");
        row("day-list discount", "Disc Decimal", {"alter table aprint modify disc decimal(20,2) not null default 0"}, "aprint",
            "disc", "decimal(20,3)");
        row("ledger work columns", "f22", {"alter table led_out drop column f22, drop column f23"}, "led_out", "f23",
            "varchar(10)");
    }
    void old_table_gets_the_column() {
        QFETCH(QString, name);
        QFETCH(QStringList, make_old);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, type);
        QFETCH(int, yes);
        for (const QString& sql : make_old) db_conn.execute(sql);
        QVERIFY(test::column_type(table, column) != type);
        expect_completed(run(name, yes, button(name).answers));
        QCOMPARE(test::column_type(table, column), type);
        expect_completed(run(name, 0, button(name).answers));
        QCOMPARE(test::column_type(table, column), type);
    }

    void columns_keep_their_places() {
        db_conn.execute(QStringLiteral("alter table stock24 drop column rate"));
        db_conn.execute(QStringLiteral("alter table nyear_open drop column id"));
        expect_completed(m::update_new_multi());
        expect_completed(m::new_year_open());
        const QStringList lots = test::column_names(QStringLiteral("stock24"));
        QCOMPARE(lots.indexOf(QStringLiteral("rate")), lots.indexOf(QStringLiteral("bag")) + 1);
        QCOMPARE(test::column_names(QStringLiteral("nyear_open")).first(), QStringLiteral("id"));
    }

    // "Interest" asks before each firm's statement; No leaves that firm's table as it is. "csah
    // extra" afterwards gives firm 3 a DECIMAL interest and leaves the others' DOUBLE.
    void interest_confirmed_per_firm() {
        for (int n = 1; n <= 7; ++n) db_conn.execute(QStringLiteral("alter table cash%1 drop column interest").arg(n));
        for (MsgResult a : {vbYes, vbYes, vbNo, vbYes, vbYes, vbYes, vbYes}) fx.dialogs->answer(a);
        expect_completed(m::interest());
        const QStringList asked = fx.dialogs->messages();
        QCOMPARE(asked.size(), 7);
        QVERIFY(asked[2].contains(QStringLiteral("`cash3`")));
        QVERIFY(asked[2].contains(QStringLiteral("ADD COLUMN `interest` DOUBLE(20,2)")));
        QCOMPARE(test::column_type(QStringLiteral("cash3"), QStringLiteral("interest")), QString());
        QCOMPARE(test::column_type(QStringLiteral("cash4"), QStringLiteral("interest")), QStringLiteral("double(20,2)"));

        expect_completed(m::cash_extra());
        QCOMPARE(test::column_type(QStringLiteral("cash3"), QStringLiteral("interest")), QStringLiteral("decimal(20,2)"));
        QCOMPARE(test::column_type(QStringLiteral("cash1"), QStringLiteral("interest")), QStringLiteral("double(20,2)"));
    }

    // "cash load": No passes one firm's clearing over, Yes clears the cash buyer of lines whose
    // buyer is not the cash-sale party.
    void cash_load_clears_confirmed_firms() {
        for (int n : {1, 2})
            db_conn.execute(QStringLiteral("insert into sale%1 (client_code, cash_code, cash_name) values "
                                           "('C1', 'X', 'X NAME'), ('CASHSALE', 'Y', 'Y NAME')")
                                .arg(n));
        fx.dialogs->answer(vbYes);
        fx.dialogs->answer(vbNo);
        for (int i = 0; i < 5; ++i) fx.dialogs->answer(vbYes);
        expect_completed(m::cash_load());
        QCOMPARE(fx.dialogs->shown().front().title, QStringLiteral("D"));
        QCOMPARE(test::count(QStringLiteral("sale1"), QStringLiteral("cash_code = ''")), 1);
        QCOMPARE(test::scalar(QStringLiteral("select cash_code from sale1 where client_code = 'CASHSALE'")).toString(),
                 QStringLiteral("Y"));
        QCOMPARE(test::count(QStringLiteral("sale2"), QStringLiteral("cash_code = ''")), 0);
    }

    void link_code_reaches_firm_eight_for_wkh() {
        const QStringList bases = {"stock2", "sale", "careto", "careti", "caretr", "bikri"};
        for (const QString& b : bases) db_conn.execute(QStringLiteral("create table %1 like %2").arg(b + QLatin1Char('8'), b + QLatin1Char('1')));
        db_conn.execute(QStringLiteral("alter table sale8 drop column sub_name, drop column link"));
        variant_code = QStringLiteral("wkh");   // another letter case is another code
        expect_completed(m::link_code());
        QCOMPARE(test::column_type(QStringLiteral("sale8"), QStringLiteral("sub_name")), QString());
        variant_code = QStringLiteral("WKH");
        expect_completed(m::link_code());
        QCOMPARE(test::column_type(QStringLiteral("sale8"), QStringLiteral("sub_name")), QStringLiteral("varchar(100)"));
        for (const QString& b : bases) db_conn.execute(QStringLiteral("drop table ") + b + QLatin1Char('8'));
    }

    void marka_width_follows_the_number_of_firms() {
        for (int n = 1; n <= 7; ++n)
            for (const char* t : {"sale", "load"})
                db_conn.execute(QStringLiteral("alter table %1%2 modify marka varchar(20) not null").arg(QLatin1String(t)).arg(n));
        set_setup_value(QStringLiteral("tot_firms"), QStringLiteral("3"));
        expect_completed(m::marka_width());
        QCOMPARE(test::column_type(QStringLiteral("sale3"), QStringLiteral("marka")), QStringLiteral("varchar(100)"));
        QCOMPARE(test::column_type(QStringLiteral("load1"), QStringLiteral("marka")), QStringLiteral("varchar(100)"));
        QCOMPARE(test::column_type(QStringLiteral("sale4"), QStringLiteral("marka")), QStringLiteral("varchar(20)"));
        set_setup_value(QStringLiteral("tot_firms"), QStringLiteral("7"));
        expect_completed(m::marka_width());
        QCOMPARE(test::column_type(QStringLiteral("load7"), QStringLiteral("marka")), QStringLiteral("varchar(100)"));
    }

    // A widening button never narrows a column that is wider already.
    void wider_column_is_left_alone() {
        db_conn.execute(QStringLiteral("alter table caret_party modify mobile varchar(40) not null default ''"));
        db_conn.execute(QStringLiteral("insert into caret_party (code, mobile) values ('P1', '98765432109876543210')"));
        const m::RunReport r = m::mobile_width();
        expect_completed(r);
        QVERIFY(r.ran.isEmpty());
        QCOMPARE(test::column_type(QStringLiteral("caret_party"), QStringLiteral("mobile")), QStringLiteral("varchar(40)"));
        QCOMPARE(test::scalar(QStringLiteral("select mobile from caret_party")).toString(), QStringLiteral("98765432109876543210"));
        db_conn.execute(QStringLiteral("alter table caret_party modify mobile varchar(15) not null default ''"));
    }

    void agent_codes_from_party_names() {
        db_conn.execute(QStringLiteral("insert into tbl_client (code, name) values ('R1', 'RAMA TRADERS'), ('X0', '')"));
        db_conn.execute(QStringLiteral("insert into sale2 (agent, ag_code) values (' rama traders ', ''), ('', 'OLD'), "
                                       "('NOBODY', 'KEEP')"));
        expect_completed(m::add_agent_codes());
        QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("sdf")});
        QCOMPARE(test::scalar(QStringLiteral("select ag_code from sale2 where agent like '%rama%'")).toString(), QStringLiteral("R1"));
        QCOMPARE(test::scalar(QStringLiteral("select ag_code from sale2 where agent = ''")).toString(), QStringLiteral("OLD"));
        QCOMPARE(test::scalar(QStringLiteral("select ag_code from sale2 where agent = 'NOBODY'")).toString(), QStringLiteral("KEEP"));
    }

    void crate_receipts_take_codes_by_name() {
        db_conn.execute(QStringLiteral("alter table caretr2 modify client_code varchar(10) not null, modify name varchar(50) not null"));
        db_conn.execute(QStringLiteral("insert into tbl_client (code, name) values ('S1', 'SITA RAM'), ('N0', '')"));
        db_conn.execute(QStringLiteral("insert into caretr2 (client_code, name) values ('OLD', 'SITA RAM'), ('KEEP', ''), ('ALSO', 'UNKNOWN')"));
        expect_completed(m::create_width());
        QCOMPARE(test::column_type(QStringLiteral("caretr2"), QStringLiteral("name")), QStringLiteral("varchar(200)"));
        QCOMPARE(test::count(QStringLiteral("caretr2"), QStringLiteral("client_code = 'S1'")), 1);
        QCOMPARE(test::count(QStringLiteral("caretr2"), QStringLiteral("client_code = 'KEEP'")), 1);
        QCOMPARE(test::count(QStringLiteral("caretr2"), QStringLiteral("client_code = 'ALSO'")), 1);
    }

    void stock_expense_tables_made_anew() {
        db_conn.execute(QStringLiteral("drop table stk_exp5"));
        db_conn.execute(QStringLiteral("insert into stk_exp1 (stk_no) values (1), (2)"));
        db_conn.execute(QStringLiteral("insert into temp_stk_exp (stk_no) values (9)"));
        const m::RunReport r = m::stk_exp_all_table_recreate();
        expect_completed(r);
        QVERIFY(r.passed_over.join(QLatin1Char('|')).contains(QStringLiteral("stk_exp5")));
        QVERIFY(test::has_table(QStringLiteral("stk_exp5")));
        QCOMPARE(test::count(QStringLiteral("stk_exp1")), 0);
        QCOMPARE(test::count(QStringLiteral("temp_stk_exp")), 0);
        QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("Over")});
    }

    // Fixed firm ranges do not follow the number of firms; "Command22" reaches the login's firm only.
    void fixed_firms_and_the_login_firm() {
        set_setup_value(QStringLiteral("tot_firms"), QStringLiteral("3"));
        for (int n : {5, 7}) db_conn.execute(QStringLiteral("drop table if exists sub_pmt%1").arg(n));
        expect_completed(m::sub_pmt());
        for (int n = 1; n <= 7; ++n) QVERIFY2(test::has_table(QStringLiteral("sub_pmt%1").arg(n)), qPrintable(QString::number(n)));

        for (int n : {1, 2, 3})
            db_conn.execute(QStringLiteral("alter table stock1%1 modify item varchar(20) not null").arg(n));
        firm_no = 2;
        expect_completed(m::widen_arrival_item());
        QCOMPARE(test::column_type(QStringLiteral("stock12"), QStringLiteral("item")), QStringLiteral("varchar(100)"));
        QCOMPARE(test::column_type(QStringLiteral("stock11"), QStringLiteral("item")), QStringLiteral("varchar(20)"));
        QCOMPARE(test::column_type(QStringLiteral("stock13"), QStringLiteral("item")), QStringLiteral("varchar(20)"));
        for (int n : {1, 3}) {
            firm_no = n;
            expect_completed(m::widen_arrival_item());
        }
    }

    void area_counts_from_73_when_made_again() {
        expect_completed(m::drop_area());
        QVERIFY(!test::has_table(QStringLiteral("area")));
        expect_completed(m::drop_area());
        expect_completed(m::make_area());
        db_conn.execute(QStringLiteral("insert into area (name) values ('NORTH')"));
        QCOMPARE(test::scalar(QStringLiteral("select id from area")).toInt(), 73);
    }

    void settings_values_set_at_every_press() {
        db_conn.execute(QStringLiteral("update setup set split_date = '01/01/2020', led_type = 0, language = 5"));
        expect_completed(m::split_date());
        expect_completed(m::led_type());
        expect_completed(m::language());
        QCOMPARE(test::scalar(QStringLiteral("select split_date from setup")).toString(), QStringLiteral("31/03/2017"));
        QCOMPARE(test::scalar(QStringLiteral("select led_type from setup")).toInt(), 1);
        QCOMPARE(test::scalar(QStringLiteral("select language from setup")).toInt(), 0);
    }

    // Older tables: led_out's f17 a plain number, due_new without id and advance.
    void key_columns_number_the_rows() {
        db_conn.execute(QStringLiteral("alter table led_out modify f17 int not null, drop primary key"));
        db_conn.execute(QStringLiteral("insert into led_out (f16, f17) values ('a', 0), ('b', 0), ('c', 0)"));
        db_conn.execute(QStringLiteral("alter table due_new drop column id, drop column advance"));
        db_conn.execute(QStringLiteral("insert into due_new (name, amt) values ('x', 1), ('y', 2)"));
        for (int pass = 0; pass < 2; ++pass) {
            expect_completed(m::f17());
            expect_completed(m::advance());
        }
        QCOMPARE(test::scalar(QStringLiteral("select group_concat(f17 order by f17) from led_out")).toString(), QStringLiteral("1,2,3"));
        const QStringList ledger = test::column_names(QStringLiteral("led_out"));
        QCOMPARE(ledger.indexOf(QStringLiteral("f17")), ledger.indexOf(QStringLiteral("f16")) + 1);
        QCOMPARE(ledger.size(), 23);
        QCOMPARE(test::scalar(QStringLiteral("select group_concat(id order by id) from due_new")).toString(), QStringLiteral("1,2"));
        QCOMPARE(test::column_type(QStringLiteral("due_new"), QStringLiteral("advance")), QStringLiteral("double(20,2)"));
        // The columns were added at the end: the dues layout goes back for the later tests.
        expect_completed(m::run_steps(db_conn, [](m::Steps& s) {
            s.drop_table(QStringLiteral("due_new"));
            s.create_declared(QStringLiteral("due_new"), QStringLiteral("due_new"));
        }));
    }

    // The other years' databases come from the installation settings.
    void other_year_databases_from_settings() {
        const QString qd = fx.tdb->name() + QStringLiteral("_qd");
        db_conn.execute(QStringLiteral("drop table if exists ") + m::qualified_table(qd, QStringLiteral("pur4")));
        expect_completed(m::new_pur());
        QVERIFY(test::has_table(QStringLiteral("pur4"), qd));

        const QString qyr = fx.tdb->name() + QStringLiteral("_qyr");
        db_conn.execute(QStringLiteral("drop table if exists ") + m::qualified_table(qyr, QStringLiteral("cust_all")));
        expect_completed(m::all_customer());
        QVERIFY(test::has_table(QStringLiteral("cust_all"), qyr));
        QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("Done")});
    }

    // A database the server lacks: the refusal ends the run, nothing is made, no closing message.
    void refused_statement_reported() {
        fx.set_other_year("all_customer_database", fx.tdb->name() + QStringLiteral("_missing"));
        const m::RunReport r = m::all_customer();
        QVERIFY(r.refused);
        QVERIFY(r.error_text.contains(QStringLiteral("Unknown database"), Qt::CaseInsensitive));
        QVERIFY(r.refused_statement.startsWith(QStringLiteral("CREATE TABLE")));
        QVERIFY(fx.dialogs->messages().isEmpty());

        // Through the button: the server's text and the statement, no "Done".
        fx.set_other_year("new_pur_database", fx.tdb->name() + QStringLiteral("_missing"));
        QVERIFY(run_maintenance_action(QStringLiteral("command60")));
        QCOMPARE(fx.dialogs->shown().size(), size_t(1));
        QCOMPARE(fx.dialogs->shown()[0].title, QStringLiteral("Statement Refused"));
        QVERIFY(fx.dialogs->last_message().contains(QStringLiteral("Unknown database"), Qt::CaseInsensitive));
        QVERIFY(fx.dialogs->last_message().contains(QStringLiteral("Nothing was changed")));

        // A setting that is not a plain name is never sent.
        fx.set_other_year("new_pur_database", QStringLiteral("x`; drop table sale1; --"));
        const m::RunReport bad = m::new_pur();
        QVERIFY(bad.refused);
        QVERIFY(bad.ran.isEmpty());
        QVERIFY(test::has_table(QStringLiteral("sale1")));

        fx.set_other_year("new_pur_database", fx.tdb->name() + QStringLiteral("_qd"));
        fx.set_other_year("all_customer_database", fx.tdb->name() + QStringLiteral("_qyr"));
    }

    // A table that the database does not hold is no change in place: the server's refusal ends
    // the run there, what ran before stays, and the closing message is not shown.
    void missing_table_ends_the_run() {
        // "All Customer" makes cust_all in the other year, then finds none in the open year.
        const QString qyr = fx.tdb->name() + QStringLiteral("_qyr");
        db_conn.execute(QStringLiteral("drop table if exists ") + m::qualified_table(qyr, QStringLiteral("cust_all")));
        db_conn.execute(QStringLiteral("rename table cust_all to cust_all_away"));
        const m::RunReport all = m::all_customer();
        db_conn.execute(QStringLiteral("rename table cust_all_away to cust_all"));
        QVERIFY(all.refused);
        QVERIFY(all.refused_statement.contains(QStringLiteral("`cust_all` ADD COLUMN `f9`")));
        QVERIFY(test::has_table(QStringLiteral("cust_all"), qyr));
        QVERIFY(fx.dialogs->messages().isEmpty());

        // A per-firm table: "Cash nift" reaches firms 1 to 6 and stops at the seventh.
        for (int n = 1; n <= 7; ++n) db_conn.execute(QStringLiteral("alter table cash%1 drop column nift_date").arg(n));
        db_conn.execute(QStringLiteral("rename table cash7 to cash7_away"));
        const m::RunReport nift = m::cash_nift();
        db_conn.execute(QStringLiteral("rename table cash7_away to cash7"));
        QVERIFY(nift.refused);
        QVERIFY(nift.refused_statement.contains(QStringLiteral("`cash7`")));
        QCOMPARE(nift.ran.size(), 6);
        QCOMPARE(test::column_type(QStringLiteral("cash6"), QStringLiteral("nift_date")), QStringLiteral("varchar(11)"));
        expect_completed(m::cash_nift());
    }

    // Schema buttons need no code; the summaries' re-creation is for the administrator.
    void which_buttons_ask_for_the_administrator() {
        fx.clerk();
        QVERIFY(run_maintenance_action(QStringLiteral("Command20")));
        QVERIFY(fx.dialogs->shown().empty());
        db_conn.execute(QStringLiteral("insert into stk_exp1 (stk_no) values (1)"));
        QVERIFY(run_maintenance_action(QStringLiteral("Command34")));
        QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("You are not authorise to use this module")});
        QCOMPARE(test::count(QStringLiteral("stk_exp1")), 1);
        QVERIFY(!run_maintenance_action(QStringLiteral("Command99")));
    }
};

QTEST_MAIN(TstMaintenanceSchema)
#include "tst_maintenance_schema.moc"
