// Loaders of parameters, firm row, report names and exchange tables; the settings store; the
// schema touch-up and the activity log; against a fresh year database.
#include <QtTest>

#include "core/activity_log.h"
#include "core/form_bridge.h"
#include "core/loaders.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "platform/db/install_settings.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/registry.h"
#include "support/test_db.h"
#include "support/test_env.h"

using namespace tavro;

namespace {

void add_parameter(const QString& code, double value) {
    db_conn.execute("insert into parameter (code, field_name, field_value) values (?, ?, ?)", {code, code, value});
}

QString column_type(const QString& table, const QString& column) {
    const auto rows = db_conn.records(
        "select column_type, character_set_name, is_nullable from information_schema.columns "
        "where table_schema = database() and table_name = ? and column_name = ?",
        {table, column});
    if (rows.empty()) return {};
    return rows[0].value(0).toString() + ' ' + rows[0].value(1).toString() + ' ' + rows[0].value(2).toString();
}

} // namespace

class TstLoaders : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;

private slots:
    void initTestCase() { tdb = std::make_unique<TestDatabase>("loaders"); }
    void init() {
        tdb->db();
        tdb->clear_tables();
    }
    void cleanupTestCase() { tdb.reset(); }

    void parameters_by_trimmed_code() {
        add_parameter(" mtax ", 1.5);
        add_parameter("MTAX2", 9);
        add_parameter("COMM", 5);
        add_parameter("COMM", 6);   // the last row of a code wins
        add_parameter("INT", 18);
        add_parameter("dal", 1.25);
        param_stax = 7;
        ScriptedDialogs dialogs;
        QVERIFY(!load_parameters());
        QCOMPARE(param_mtax, 1.5);
        QCOMPARE(param_comm, 6.0);
        QCOMPARE(param_dal, 1.25);
        QCOMPARE(param_int, 18.0);
        QCOMPARE(param_stax, 0.0);   // no row: back to 0
        QVERIFY(dialogs.shown().empty());

        db_conn.execute("delete from parameter where code = 'INT'");
        load_parameters();
        QCOMPARE(param_int, 18.0);   // kept from the previous load
    }

    void empty_parameter_table_is_reported() {
        param_mtax = 3;
        ScriptedDialogs dialogs;
        const std::optional<Notice> n = load_parameters();
        QVERIFY(dialogs.shown().empty());   // handed back for the screen to show
        QVERIFY(n);
        const Notice& d = *n;
        QCOMPARE(d.text, QString("No Parameters Defined"));
        QCOMPARE(d.title, QString("Parameter Error"));
        QCOMPARE(d.icon, int(vbCritical));
        QCOMPARE(param_mtax, 0.0);
    }

    void company_row_into_the_globals() {
        // Older books allow nulls in the address lines.
        db_conn.execute("alter table company modify address2 VARCHAR(200) NULL");
        db_conn.execute("insert into company (code, name, address1, address2, address3, city, intr_name1, intr_name2, "
                        "allow, catg, list_no) values ('F1', 'FIRM ONE', 'L1', NULL, 'L3', 'INDORE', 'PH 1', 'PH 2', "
                        "'1', 2, ' q ')");
        db_conn.execute("insert into company (code, name, address2, allow, catg) values ('F2', 'FIRM TWO', 'KEPT', "
                        "'0', 1)");
        int tile_shown = 0;
        show_loading_tile = [&] { ++tile_shown; };
        const QString database = db_conn.database_name();

        company_code = "F2";
        load_company();
        QCOMPARE(company_address2, QString("KEPT"));
        QVERIFY(commission_firm);
        QVERIFY(!company_allow);
        QCOMPARE(tile_shown, 1);

        company_code = "F1";
        load_company();
        QCOMPARE(company_name, QString("FIRM ONE"));
        QCOMPARE(company_address1, QString("L1"));
        QCOMPARE(company_address2, QString("KEPT"));   // null leaves the previous firm's line
        QCOMPARE(company_address3, QString("L3"));
        QCOMPARE(company_city, QString("INDORE"));
        QCOMPARE(company_contact1, QString("PH 1"));
        QCOMPARE(company_contact2, QString("PH 2"));
        QVERIFY(company_allow);
        QVERIFY(!commission_firm);   // catg 2: not a commission firm, but the tile shows
        QCOMPARE(tile_shown, 2);
        QCOMPARE(db_conn.database_name(), database);   // one-character list_no keeps the books here
        show_loading_tile = {};
    }

    void missing_company_is_reported() {
        company_code = "NONE";
        company_name = "STAYS";
        ScriptedDialogs dialogs;
        const std::optional<Notice> n = load_company();
        QVERIFY(dialogs.shown().empty());
        QVERIFY(n);
        QCOMPARE(n->text, QString("No Company Defined"));
        QCOMPARE(n->title, QString("Company Details"));
        QCOMPARE(n->icon, int(vbCritical));
        if (registered_forms().contains("company", Qt::CaseInsensitive)) {   // the firm master opens
            Form* firm_master = loaded_form("company");
            QVERIFY(firm_master);
            QVERIFY(firm_master->isVisible());
            firm_master->unload();
        }
        QCOMPARE(company_name, QString("STAYS"));
    }

    void firm_with_own_database_moves_the_connection() {
        const QString list_no = unique_test_database_name("own");
        TestDatabaseOptions options;
        options.name = list_no + "_20202021";
        options.open_db_conn = false;
        TestDatabase own(options);
        {
            auto db = own.second_connection();
            db->execute("insert into parameter (code, field_name, field_value) values ('MTAX', 'm', 2.5)");
            db->execute("insert into setup (firm_code) values ('OWN')");
        }
        const QString home_db = db_conn.database_name();
        db_conn.execute("insert into company (code, name, list_no) values ('F9', 'OWN BOOKS', ?)", {list_no});
        fin_year = "20202021";
        server_address = test_server_params().host;
        TestHome home;
        const DbParams server = test_server_params();
        save_install_settings({server.user, server.password, server.port, false});

        company_code = "F9";
        load_company();
        QCOMPARE(db_conn.database_name(), list_no + "_20202021");
        QVERIFY(conn_string.contains(" ;DATABASE=" + list_no + "_20202021;"));
        QCOMPARE(param_mtax, 2.5);
        QCOMPARE(variant_code, QString("OWN"));

        // Blanks before the stored list_no name the same books.
        db_conn.use_database(home_db);
        db_conn.execute("insert into company (code, name, list_no) values ('F8', 'OWN BOOKS', ?)", {"  " + list_no});
        company_code = "F8";
        load_company();
        QCOMPARE(db_conn.database_name(), list_no + "_20202021");
        QVERIFY(conn_string.contains(" ;DATABASE=  " + list_no + "_20202021;"));
        db_conn.use_database(home_db);
    }

    void report_names_by_sno() {
        db_conn.execute("insert into rep_name (sno, name) values (2, 'Summary A'), (1, 'Details'), (10, 'Ignored'), "
                        "(2, 'Summary B'), (9, 'Udhar')");
        report_group_names = {};
        ScriptedDialogs dialogs;
        QVERIFY(!load_report_names());
        QVERIFY(dialogs.shown().empty());
        QCOMPARE(report_group_names[1], QString("Details"));
        QCOMPARE(report_group_names[2], QString("Summary B"));   // a later row overwrites
        QCOMPARE(report_group_names[9], QString("Udhar"));
        QCOMPARE(report_group_names[3], QString());
        QVERIFY(report_names_loaded);
    }

    void empty_report_names_are_reported() {
        ScriptedDialogs dialogs;
        const std::optional<Notice> n = load_report_names();
        QVERIFY(dialogs.shown().empty());
        QCOMPARE(n.value().text, QString("No Reports Name Defined"));
        QCOMPARE(n.value().title, QString("Name Defination Error"));
    }

    void exchange_tables_by_segment() {
        ScriptedDialogs dialogs;
        entry_table = "sale";
        exchange_name = "mcx";   // case matters: nothing changes
        QVERIFY(!set_exchange_tables());
        QCOMPARE(entry_table, QString("sale"));
        QVERIFY(dialogs.shown().empty());

        exchange_name = "NSE-FO";
        QVERIFY(!set_exchange_tables());
        QCOMPARE(entry_table, QString("bill3"));
        QCOMPARE(exch_sett_type_table, QString("Sett_type3"));
        QCOMPARE(exch_open_close_table, QString("daily_open_close3"));
        QCOMPARE(exch_user_table, QString("user3"));
        QVERIFY(dialogs.shown().empty());

        exchange_name = "MCX";
        QCOMPARE(set_exchange_tables().value().text, QString("MCX"));
        QVERIFY(dialogs.shown().empty());
        QCOMPARE(entry_table, QString("bill"));
        QCOMPARE(exch_mrg_trns_fee_table, QString("mrg_trns_fee"));
        QCOMPARE(exch_parameter_table, QString("parameter"));
    }

    void exchange_master_serves_its_readers() {
        // The name-master editor writes the name only; such an exchange is offered at once.
        db_conn.execute("insert into exchange (name) values ('COMMODITY')");
        db_conn.execute("insert into exchange (code, name, priority, active, segment) values "
                        "('NSE-FO', 'NSE F&O', 2, 1, 0), ('MCX', 'MCX', 1, 1, 0), ('OLD', 'OLD', 3, 0, 0)");
        QCOMPARE(db_conn.records("select id,name from exchange where active=1").size(), size_t(3));
        const auto offered =
            db_conn.records("Select * from exchange where active = 1 and segment = 0 order by priority");
        QCOMPARE(offered.front().value("name").toString(), QString("COMMODITY"));   // priority 0 first
        QCOMPARE(offered.back().value("code").toString(), QString("NSE-FO"));

        db_conn.execute("update exchange set datapath = ?, unix_path = ?, client_report_path = ?, cont_file = ?, "
                        "exc_code = ?, export_path = ?, daily_file = ?, close_file = ?, client_path_type = ? "
                        "where code = ?",
                        {"d:\\mcx", "/mcx", "d:\\rep", "cont.txt", "M1", "d:\\exp", "daily.txt", "close.txt", 1,
                         "MCX"});
        const auto row = db_conn.records("select * from exchange where code = 'MCX'");
        QCOMPARE(row.front().value("cont_file").toString(), QString("cont.txt"));
        QCOMPARE(row.front().value("client_path_type").toInt(), 1);
    }

    void settings_store_loads_by_column_rules() {
        add_parameter("MTAX", 1.50);
        add_parameter("USER", 0.25);
        db_conn.execute("insert into setup (code, agent, cold, lotno, entry_Style, round_paise, firm_code, total_firm, "
                        "tulai_chg) values (0, 5, 5, 2, 3, 0.5, 'VQD', 4, 17)");
        db_conn.execute("insert into setup (firm_code) values ('SECOND')");   // never read
        clear_setup_values();
        load_setup_values();
        QCOMPARE(setup_int("iscode"), 0);
        QCOMPARE(setup_int("agent"), 1);       // zero test
        QCOMPARE(setup_int("cold"), 1);
        QCOMPARE(setup_int("lotno"), 2);       // value: greyed stays 2
        QCOMPARE(setup_int("ent_style"), 3);
        QCOMPARE(setup_text("round_paise"), QString("0.5"));
        QCOMPARE(setup_text("tulai"), QString("17"));
        QCOMPARE(setup_int("tot_firms"), 4);
        QCOMPARE(setup_text("firm_code"), QString("VQD"));
        QCOMPARE(variant_code, QString("VQD"));
        QCOMPARE(setup_text("txt_mtax"), QString("1.5"));
        QCOMPARE(setup_text("nuser"), QString("0.25"));
        QCOMPARE(param_mtax, 1.5);
        QCOMPARE(setup_text("Load_tulai"), setup_text("load_tulai"));   // names without regard to case
    }

    void settings_of_older_books_without_optional_columns() {
        db_conn.execute("insert into setup (user_right, cashsaledisc, firm_code) values (1, 1, 'X')");
        db_conn.execute("alter table setup drop column user_right, drop column cashsaledisc");
        clear_setup_values();
        set_setup_value("user_right", 0);
        load_setup_values();
        QCOMPARE(setup_text("firm_code"), QString("X"));
        db_conn.execute("alter table setup add column `user_right` INT NOT NULL DEFAULT 0 after `comm_agency_no`, "
                        "add column `cashsaledisc` INT NOT NULL DEFAULT 0 after `user_right`");
    }

    void upgrade_schema_widens_and_repeats_safely() {
        db_conn.execute("insert into tbl_client (code, name, intr_code3, intr_name3) values ('A1', 'ONE', 'C51X', 'AGENCY')");
        add_parameter("MTAX", 1.25);
        db_conn.execute("alter table tbl_client modify intr_code3 VARCHAR(20) NOT NULL, modify intr_name3 VARCHAR(30) "
                        "NOT NULL");
        db_conn.execute("alter table parameter modify field_value DECIMAL(10,4) NULL");

        upgrade_schema();
        upgrade_schema();
        QCOMPARE(column_type("tbl_client", "intr_code3"), QString("varchar(100) utf8mb4 NO"));
        QCOMPARE(column_type("tbl_client", "intr_name3"), QString("varchar(200) utf8mb4 NO"));
        QCOMPARE(column_type("parameter", "field_value"), QString("decimal(20,2)  NO"));
        QCOMPARE(db_conn.scalar("select intr_name3 from tbl_client where code = 'A1'").toString(), QString("AGENCY"));
        QCOMPARE(db_conn.scalar("select field_value from parameter where code = 'MTAX'").toDouble(), 1.25);
    }

    void upgrade_schema_stops_at_a_missing_column() {
        db_conn.execute("alter table tbl_client drop column intr_code3");
        QVERIFY_THROWS_EXCEPTION(DbError, upgrade_schema());
        db_conn.execute("alter table tbl_client add column `intr_code3` VARCHAR(100) NOT NULL after `intr_code2`");
    }

    void write_log_appends_one_row() {
        log_user = "ADMIN";
        log_date = "15/02/2021";
        log_time = "10:15:00";
        log_action = "New Entry";
        log_module_id = "37";
        log_module_name = "Purchase Sale analysis";
        log_remark = "No Remark";
        write_log();
        for (QString* v : {&log_user, &log_date, &log_time, &log_action, &log_module_id, &log_module_name, &log_remark})
            v->clear();
        write_log();

        const auto rows = db_conn.records("select * from logr order by id");
        QCOMPARE(int(rows.size()), 2);
        QCOMPARE(rows[0].value("user").toString(), QString("ADMIN"));
        QCOMPARE(rows[0].value("module_id").toString(), QString("37"));
        QCOMPARE(rows[0].value("module_name").toString(), QString("Purchase Sale analysis"));
        QCOMPARE(rows[0].value("remark").toString(), QString("No Remark"));
        QVERIFY(rows[0].value("id").toInt() > 0);
        for (const char* c : {"user", "date", "time", "action", "module_id", "module_name", "remark"})
            QCOMPARE(rows[1].value(c).toString(), QString());
    }
};

QTEST_MAIN(TstLoaders)
#include "tst_loaders.moc"
