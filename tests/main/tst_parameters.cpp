// The system parameters editor: the list, add and update (one transaction), delete, the
// duplicate-code check, the folder locations and the exchange's file names.
#include <QtTest>

#include "core/state.h"
#include "main/parameters.h"
#include "main_fixture.h"
#include "fresh_form.h"
#include "support/keys.h"

using namespace tavro;

class TstParameters : public QObject {
    Q_OBJECT
    test::MainFixture fx;

    static frm_parameter& fresh_editor() { return test::fresh_form<frm_parameter>(); }
    static int grid_row_of(frm_parameter& f, const QString& code) {
        for (int r = 1; r < f.grid_parametr.rows(); ++r)
            if (f.grid_parametr.text_matrix(r, 2) == code) return r;
        return -1;
    }
    static int parameter_id(const QString& code) {
        return db_conn.scalar(QStringLiteral("select id from parameter where binary code = ?"), {code}).toInt();
    }

private slots:
    void initTestCase() { fx.start(QStringLiteral("parameters")); }
    void cleanupTestCase() {
        if (auto* f = form_if_exists<frm_parameter>()) f->unload();
        fx.stop();
    }
    void init() {
        fx.reset();   // MTAX 1
        db_conn.execute(QStringLiteral("insert into parameter (code, field_name, field_value, eff_date) values "
                                       "('COMM', 'Commission', 6, '01/04/2020'), ('DAL', 'Dalali', 1.5, NULL)"));
    }

    void lists_the_rows_by_code() {
        frm_parameter& f = fresh_editor();
        QCOMPARE(f.grid_parametr.text_matrix(0, 2), QStringLiteral("Code"));
        QCOMPARE(f.grid_parametr.col_width(1), 0);
        QCOMPARE(f.grid_parametr.text_matrix(1, 0), QStringLiteral("1"));
        QCOMPARE(f.grid_parametr.text_matrix(1, 2), QStringLiteral("COMM"));
        QCOMPARE(f.grid_parametr.text_matrix(1, 5), QStringLiteral("01/04/2020"));
        QCOMPARE(f.grid_parametr.text_matrix(2, 2), QStringLiteral("DAL"));
        QCOMPARE(f.grid_parametr.text_matrix(2, 4), QStringLiteral("1.5"));
        QCOMPARE(f.grid_parametr.text_matrix(2, 5), QString());   // NULL date
        QCOMPARE(f.grid_parametr.text_matrix(3, 2), QStringLiteral("MTAX"));
        QCOMPARE(f.cmd_save.caption(), QStringLiteral("Add Parameters"));
        QVERIFY(!f.cmd_del.visible());
    }

    void add_a_parameter_through_the_keyboard() {
        ScriptedDialogs dialogs;
        frm_parameter& f = fresh_editor();
        test::type(f.txt_cd, QStringLiteral("LBRU"));
        test::enter();
        test::type(QStringLiteral("Labour unloading"));
        test::enter();
        test::type(QStringLiteral("2.25"));
        test::enter();
        test::enter();   // empty effective date, on to the store button
        QVERIFY(f.cmd_save.has_focus());
        test::enter();
        QCOMPARE(dialogs.last_message(), QStringLiteral("Saved"));
        const auto rows = db_conn.records(
            QStringLiteral("select field_name, field_value, eff_date from parameter where code = 'LBRU'"));
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].value(1).toDouble(), 2.25);
        QCOMPARE(rows[0].value(2).toString(), QString());
        QVERIFY(!rows[0].isNull(2));
        QVERIFY(grid_row_of(f, QStringLiteral("LBRU")) > 0);
        QVERIFY(f.txt_cd.text().isEmpty());
    }

    void update_replaces_the_picked_row() {
        ScriptedDialogs dialogs;
        frm_parameter& f = fresh_editor();
        const int old_id = parameter_id(QStringLiteral("MTAX"));
        test::click_cell(f.grid_parametr, grid_row_of(f, QStringLiteral("MTAX")), 2);
        QCOMPARE(f.picked_id, QString::number(old_id));
        QCOMPARE(f.cmd_save.caption(), QStringLiteral("Update"));
        QVERIFY(f.cmd_del.visible());
        QCOMPARE(f.txt_cd.text(), QStringLiteral("MTAX"));
        // Straight into the value box: the code box keeps the picked row's code.
        f.txt_particlr_val.set_text(QString());
        test::type(f.txt_particlr_val, QStringLiteral("1.75"));
        test::click(f.cmd_save);
        QCOMPARE(dialogs.last_message(), QStringLiteral("Saved"));
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from parameter where code = 'MTAX'")).toInt(), 1);
        QVERIFY(parameter_id(QStringLiteral("MTAX")) != old_id);
        QCOMPARE(db_conn.scalar(QStringLiteral("select field_value from parameter where code = 'MTAX'")).toDouble(),
                 1.75);
        QCOMPARE(f.cmd_save.caption(), QStringLiteral("Add Parameters"));
    }

    void a_failed_insert_keeps_the_picked_row() {
        ScriptedDialogs dialogs;
        frm_parameter& f = fresh_editor();
        test::click_cell(f.grid_parametr, grid_row_of(f, QStringLiteral("COMM")), 2);
        // The insert fails after the delete: the whole change is undone.
        db_conn.execute(QStringLiteral("alter table parameter add column must_have int not null"));
        db_conn.execute(QStringLiteral("set session sql_mode = 'STRICT_ALL_TABLES'"));
        f.txt_particlr_val.set_text(QStringLiteral("9"));
        test::click(f.cmd_save);
        db_conn.execute(QStringLiteral("set session sql_mode = '%1'").arg(QLatin1String(kSessionSqlMode)));
        db_conn.execute(QStringLiteral("alter table parameter drop column must_have"));
        QCOMPARE(db_conn.scalar(QStringLiteral("select field_value from parameter where code = 'COMM'")).toDouble(),
                 6.0);
        QVERIFY(!dialogs.messages().contains(QStringLiteral("Saved")));
    }

    void refresh_then_add_keeps_the_picked_row() {
        ScriptedDialogs dialogs;
        frm_parameter& f = fresh_editor();
        test::click_cell(f.grid_parametr, grid_row_of(f, QStringLiteral("DAL")), 2);
        test::click(f.cmd_ref);
        QVERIFY(f.picked_id.isEmpty());
        QVERIFY(f.txt_cd.has_focus());
        test::type(QStringLiteral("INT"));
        f.txt_particlr_f.set_text(QStringLiteral("Interest"));
        f.txt_particlr_val.set_text(QStringLiteral("18"));
        test::click(f.cmd_save);
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from parameter")).toInt(), 4);
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from parameter where code = 'DAL'")).toInt(), 1);
    }

    void entries_refused_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("no code") << "" << "n" << "1";
        QTest::newRow("no name") << "X1" << "" << "1";
        QTest::newRow("no value") << "X1" << "n" << "";
        QTest::newRow("not a number") << "X1" << "n" << "abc";
    }
    void entries_refused() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, value);
        ScriptedDialogs dialogs;
        frm_parameter& f = fresh_editor();
        f.txt_cd.set_text(code);
        f.txt_particlr_f.set_text(name);
        f.txt_particlr_val.set_text(value);
        test::click(f.cmd_save);
        QCOMPARE(dialogs.last_message(), QStringLiteral(" Enter the value "));
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from parameter")).toInt(), 3);
    }

    void duplicate_code_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("duplicate");
        QTest::newRow("same code") << "MTAX" << true;
        QTest::newRow("other letter case") << "mtax" << false;
        QTest::newRow("trailing blank") << "MTAX " << false;
    }
    void duplicate_code() {
        QFETCH(QString, typed);
        QFETCH(bool, duplicate);
        ScriptedDialogs dialogs;
        frm_parameter& f = fresh_editor();
        test::type(f.txt_cd, typed);
        test::focus(f.txt_particlr_f);
        QCOMPARE(dialogs.messages().contains(QStringLiteral("duplicate Code")), duplicate);
        QCOMPARE(f.txt_cd.text(), duplicate ? QString() : typed);
        if (duplicate) QVERIFY(f.txt_cd.has_focus());
    }

    void the_picked_rows_own_code_is_no_duplicate() {
        ScriptedDialogs dialogs;
        frm_parameter& f = fresh_editor();
        test::click_cell(f.grid_parametr, grid_row_of(f, QStringLiteral("COMM")), 2);
        test::focus(f.txt_cd);
        test::focus(f.txt_particlr_val);
        QVERIFY(dialogs.messages().isEmpty());
        QCOMPARE(f.txt_cd.text(), QStringLiteral("COMM"));
        // Another row's code still is.
        f.txt_cd.set_text(QStringLiteral("DAL"));
        test::focus(f.txt_cd);
        test::focus(f.txt_dt);
        QCOMPARE(dialogs.last_message(), QStringLiteral("duplicate Code"));
    }

    void delete_the_picked_row() {
        ScriptedDialogs dialogs;
        frm_parameter& f = fresh_editor();
        f.frm_parameter_cmd_del_Click();
        QCOMPARE(dialogs.last_message(), QStringLiteral("Please select record"));
        test::click_cell(f.grid_parametr, grid_row_of(f, QStringLiteral("DAL")), 2);
        dialogs.answer(vbNo);
        test::click(f.cmd_del);
        QCOMPARE(dialogs.shown().back().title, QStringLiteral("Confrim Record Delete"));
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from parameter")).toInt(), 3);
        dialogs.answer(vbYes);
        test::click(f.cmd_del);
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from parameter where code = 'DAL'")).toInt(), 0);
        QCOMPARE(grid_row_of(f, QStringLiteral("DAL")), -1);
        QVERIFY(!f.cmd_del.visible());
    }

    void folder_locations() {
        ScriptedDialogs dialogs;
        frm_parameter& f = fresh_editor();
        // The drive lists open with nothing chosen.
        QCOMPARE(f.cmb_exg_drive.list_index(), -1);
        QCOMPARE(f.cmb_data.text(), QString());
        test::click(f.cmd_save_foldr);
        QCOMPARE(dialogs.last_message(), QStringLiteral("Empty Entry"));
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from data_folders")).toInt(), 0);
        f.SSTab1.set_tab(1);
        test::type(f.txt_exg1, QStringLiteral("exch"));
        test::click(f.cmd_save_foldr);
        // Every column is stored: the drives as the lists show them ("D:" after the refused save).
        QCOMPARE(dialogs.last_message(), QStringLiteral("Updated"));
        {
            const auto first = db_conn.records(QStringLiteral("select * from data_folders"));
            QCOMPARE(first.size(), size_t(1));
            QCOMPARE(first[0].value(QStringLiteral("exg_root1")).toString(), QStringLiteral("exch"));
            QCOMPARE(first[0].value(QStringLiteral("exg_drive")).toString(), QStringLiteral("D:"));
            QCOMPARE(first[0].value(QStringLiteral("data_root2")).toString(), QString());
            QVERIFY(!first[0].isNull(QStringLiteral("data_root2")));
        }
        QVERIFY(f.txt_exg1.text().isEmpty());
        QCOMPARE(f.cmb_data.text(), QStringLiteral("D:"));
        test::type(f.txt_rpt2, QStringLiteral("rep"));
        test::click(f.cmd_save_foldr);
        QCOMPARE(dialogs.last_message(), QStringLiteral("Updated"));
        const auto rows = db_conn.records(QStringLiteral("select * from data_folders"));
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].value(QStringLiteral("exg_root1")).toString(), QString());
        QCOMPARE(rows[0].value(QStringLiteral("report_root2")).toString(), QStringLiteral("rep"));
        QCOMPARE(rows[0].value(QStringLiteral("exg_drive")).toString(), QStringLiteral("D:"));
        QVERIFY(f.txt_rpt2.text().isEmpty());
    }

    void exchange_file_names() {
        db_conn.execute(QStringLiteral(
            "create table if not exists exchange (code varchar(20), datapath varchar(200), unix_path varchar(200), "
            "client_report_path varchar(200), cont_file varchar(100), exc_code varchar(20), export_path varchar(200), "
            "daily_file varchar(100), close_file varchar(100), client_path_type int)"));
        db_conn.execute(QStringLiteral("delete from exchange"));
        db_conn.execute(QStringLiteral("insert into exchange (code, cont_file) values ('NSE-FO', 'old')"));
        exchange_name = QStringLiteral("NSE-FO");
        frm_parameter& f = fresh_editor();
        f.SSTab1.set_tab(1);
        f.txt_c1.set_text(QStringLiteral("NSE"));
        f.txt_c2.set_text(QStringLiteral("_"));
        f.txt_c4.set_text(QStringLiteral("TRD"));
        test::focus(f.txt_c4);
        test::focus(f.txt_d4);   // leaves the contract's fourth piece
        QCOMPARE(f.txt_cont_file.text(), QStringLiteral("NSE_TRD"));
        f.txt_daily_file.set_text(QStringLiteral("kept"));
        test::focus(f.txt_clos4);   // leaves the daily's fourth piece, all pieces empty
        QCOMPARE(f.txt_daily_file.text(), QStringLiteral("kept"));
        f.cmb_type.set_list_index(1);
        f.txt_datapath.set_text(QStringLiteral("/data"));
        f.frm_parameter_cmd_update_Click();
        const auto rows = db_conn.records(QStringLiteral("select cont_file, daily_file, datapath, client_path_type "
                                                         "from exchange where code = 'NSE-FO'"));
        QCOMPARE(rows[0].value(0).toString(), QStringLiteral("NSE_TRD"));
        QCOMPARE(rows[0].value(1).toString(), QStringLiteral("kept"));
        QCOMPARE(rows[0].value(2).toString(), QStringLiteral("/data"));
        QCOMPARE(rows[0].value(3).toInt(), 1);
        QVERIFY(f.txt_c1.text().isEmpty());
        QVERIFY(f.txt_datapath.text().isEmpty());
        QCOMPARE(f.cmb_type.list_index(), 0);
        db_conn.execute(QStringLiteral("drop table exchange"));
    }
};

QTEST_MAIN(TstParameters)
#include "tst_parameters.moc"
