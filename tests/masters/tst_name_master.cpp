// The name-master editor on its tables: New, Edit and Delete through the pictures and Save, the
// refusals of duplicate and blank names, and the extra fields of items, packings, states and the
// parent of a city.
#include <QtTest>

#include <memory>

#include "masters/frm_entry.h"
#include "masters_fixture.h"
#include "support/test_db.h"

using namespace tavro;

class TstNameMaster : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;

    frm_entry& open_editor(const QString& table) {
        master_table = table;
        auto& f = test::fresh_form<frm_entry>();
        if (table == QLatin1String("city") || table == QLatin1String("symbol")) f.under_frame.set_visible(true);
        return f;
    }
    int rows(const QString& table, const QString& name) {
        return db_conn
            .scalar(QStringLiteral("select count(*) from ") + quoted_identifier(table) + QStringLiteral(" where name = ?"),
                    {name})
            .toInt();
    }
    QVariant value(const QString& table, const QString& name, const QString& column) {
        return db_conn.scalar(QStringLiteral("select ") + quoted_identifier(column) + QStringLiteral(" from ") +
                                  quoted_identifier(table) + QStringLiteral(" where name = ? order by id limit 1"),
                              {name});
    }
    void select(frm_entry& f, const QString& name) {
        for (int i = 0; i < f.lst_data.list_count(); ++i)
            if (f.lst_data.list(i) == name) {
                f.lst_data.set_list_index(i);
                test::settle();
                return;
            }
        QFAIL(qPrintable(QStringLiteral("%1 is not listed").arg(name)));
    }
    void add(frm_entry& f, const QString& name) {
        test::click(f.Image3);
        QVERIFY(f.center_frame.visible());
        QVERIFY(f.txt_name.has_focus());
        test::type(name);
        test::click(f.save_img);
    }

private slots:
    void initTestCase() { tdb = std::make_unique<TestDatabase>(QStringLiteral("names")); }
    void cleanupTestCase() {
        delete form_if_exists<frm_entry>();
        tdb.reset();
    }
    void init() {
        tdb->clear_tables();
        db_conn.execute(QStringLiteral("insert into state (name, active, client_code) values ('KERALA', 1, 'ALL')"));
        db_conn.execute(QStringLiteral("insert into symbol_gp (name) values ('METALS')"));
    }

    void add_edit_delete_data() {
        QTest::addColumn<QString>("table");
        QTest::newRow("quality") << "quality";
        QTest::newRow("region") << "region";
        QTest::newRow("item") << "item";
        QTest::newRow("packing") << "packing";
        QTest::newRow("warehouse") << "warehouse";
        QTest::newRow("city") << "city";
        QTest::newRow("symbol") << "symbol";
    }
    void add_edit_delete() {
        QFETCH(QString, table);
        ScriptedDialogs dialogs;
        frm_entry& f = open_editor(table);
        QVERIFY(!f.center_frame.visible());
        if (f.under_frame.visible()) {
            QCOMPARE(f.cmb_under.list_count(), 1);
            f.cmb_under.set_list_index(0);
        }

        add(f, QStringLiteral("First Name"));
        QCOMPARE(f.lbl_msg.caption(), QStringLiteral("Data has been saved"));
        QCOMPARE(rows(table, QStringLiteral("First Name")), 1);   // stored as typed
        QVERIFY(!f.center_frame.visible());
        QCOMPARE(f.lst_data.list_count(), 1);
        // Save repeats New on what is then in the fields: an empty name. ("&New" shows the
        // panel again without choosing a command.)
        test::click(f.Label2);
        QVERIFY(f.center_frame.visible());
        test::click(f.save_img);
        QCOMPARE(f.lbl_msg.caption(), QStringLiteral("Cannot Save Blank Entries"));
        add(f, QStringLiteral("FIRST NAME"));   // the same name to the database
        QCOMPARE(f.lbl_msg.caption(), QStringLiteral("Cannot Save Duplicate Entries"));
        QCOMPARE(rows(table, QStringLiteral("First Name")), 1);

        select(f, QStringLiteral("First Name"));
        QCOMPARE(f.txt_name.text(), QStringLiteral("First Name"));
        test::click(f.img_Edit);
        if (table == QLatin1String("packing"))
            QCOMPARE(dialogs.last_message(), QStringLiteral("Changing Packing Name is very Risky"));
        QVERIFY(f.txt_name.has_focus());
        f.txt_name.set_text(QStringLiteral("Second Name"));
        test::click(f.save_img);
        QCOMPARE(f.lbl_msg.caption(), QStringLiteral("Record  is updated"));
        QCOMPARE(rows(table, QStringLiteral("First Name")), 0);
        QCOMPARE(rows(table, QStringLiteral("Second Name")), 1);
        QCOMPARE(f.lst_data.list(0), QStringLiteral("Second Name"));

        select(f, QStringLiteral("Second Name"));
        test::click(f.img_del);
        QVERIFY(!f.txt_name.enabled());
        dialogs.answer(vbNo);
        test::click(f.save_img);
        QCOMPARE(rows(table, QStringLiteral("Second Name")), 1);
        select(f, QStringLiteral("Second Name"));
        test::click(f.img_del);
        dialogs.answer(vbYes);
        test::click(f.save_caption);
        QCOMPARE(dialogs.shown().back().title, QStringLiteral("Confirmation"));
        QCOMPARE(f.lbl_msg.caption(), QStringLiteral("Record  is Deleted"));
        QCOMPARE(rows(table, QStringLiteral("Second Name")), 0);
        QCOMPARE(f.lst_data.list_count(), 0);
        QCOMPARE(dialogs.pending(), 0);
    }

    void rename_onto_another_name_is_refused_data() {
        QTest::addColumn<QString>("table");
        QTest::newRow("quality") << "quality";
        QTest::newRow("item") << "item";
        QTest::newRow("state") << "state";
    }
    void rename_onto_another_name_is_refused() {
        QFETCH(QString, table);
        ScriptedDialogs dialogs;
        frm_entry& f = open_editor(table);
        add(f, QStringLiteral("ALPHA"));
        add(f, QStringLiteral("BETA"));
        select(f, QStringLiteral("BETA"));
        test::click(f.img_Edit);
        f.txt_name.set_text(QStringLiteral("alpha"));
        test::click(f.save_img);
        QCOMPARE(f.lbl_msg.caption(), QStringLiteral("Cannot Save Duplicate Entries"));
        QCOMPARE(rows(table, QStringLiteral("ALPHA")), 1);
        QCOMPARE(rows(table, QStringLiteral("BETA")), 1);
        // A change of letter case only is the same entry, and is stored.
        select(f, QStringLiteral("BETA"));
        test::click(f.img_Edit);
        f.txt_name.set_text(QStringLiteral("Beta"));
        test::click(f.save_img);
        QCOMPARE(f.lbl_msg.caption(), QStringLiteral("Record  is updated"));
        QCOMPARE(value(table, QStringLiteral("BETA"), QStringLiteral("name")).toString(), QStringLiteral("Beta"));
    }

    void item_fields_are_stored_and_carried() {
        ScriptedDialogs dialogs;
        frm_entry& f = open_editor(QStringLiteral("item"));
        QVERIFY(f.rate_frame.visible() && !f.txt_brdnug.visible() && !f.stamp.visible());
        test::click(f.Image3);
        QVERIFY(f.item_Extra.visible());
        test::type(QStringLiteral("ONION"));
        test::click(f.Option2);
        f.txt_wtnug.set_text(QStringLiteral("50"));
        f.txt_katnug.set_text(QStringLiteral("1.5kg"));   // read by its leading number
        f.hname.set_text(QStringLiteral("प्याज"));
        f.txt_comm.set_text(QStringLiteral("6"));
        f.txt_mtax.set_text(QStringLiteral("1.25"));
        f.txt_brd.set_text(QStringLiteral("10"));
        test::click(f.save_img);
        QVERIFY(!f.item_Extra.visible());
        QCOMPARE(value("item", "ONION", "rate_type").toInt(), 2);
        QCOMPARE(value("item", "ONION", "wt_per_bag").toDouble(), 50.0);
        QCOMPARE(value("item", "ONION", "katt_per_bag").toDouble(), 1.5);
        QCOMPARE(value("item", "ONION", "hname").toString(), QStringLiteral("प्याज"));
        QCOMPARE(value("item", "ONION", "comm").toDouble(), 6.0);
        QCOMPARE(value("item", "ONION", "mtax").toDouble(), 1.25);
        QCOMPARE(value("item", "ONION", "bardana").toDouble(), 10.0);

        // Edit loads the stored values; a rename keeps the rest.
        f.txt_comm.set_text(QString());
        f.Option1.set_value(true);
        select(f, QStringLiteral("ONION"));
        test::click(f.img_Edit);
        QVERIFY(f.Option2.value());
        QCOMPARE(f.txt_comm.text(), QStringLiteral("6"));
        QCOMPARE(f.txt_mtax.text(), QStringLiteral("1.25"));
        f.txt_name.set_text(QStringLiteral("RED ONION"));
        f.txt_mtax.set_text(QStringLiteral("2"));
        test::click(f.save_img);
        QCOMPARE(rows("item", "ONION"), 0);
        QCOMPARE(value("item", "RED ONION", "mtax").toDouble(), 2.0);
        QCOMPARE(value("item", "RED ONION", "comm").toDouble(), 6.0);
        QCOMPARE(value("item", "RED ONION", "rate_type").toInt(), 2);

        // New empties only the name: the next item starts from these rates.
        test::click(f.Image3);
        QVERIFY(f.txt_name.text().isEmpty());
        QCOMPARE(f.txt_comm.text(), QStringLiteral("6"));
    }

    void packing_fields() {
        ScriptedDialogs dialogs;
        frm_entry& f = open_editor(QStringLiteral("packing"));
        QVERIFY(f.txt_brdnug.visible() && f.Combo1.visible() && f.copen.visible());
        QVERIFY(!f.rate_frame.visible());
        QCOMPARE(f.Combo1.list_count(), 5);
        QCOMPARE(f.Combo1.list(4), QStringLiteral("Kela"));
        test::click(f.Image3);
        QVERIFY(!f.item_Extra.visible());
        test::type(QStringLiteral("CRATE BIG"));
        f.txt_brdnug.set_text(QStringLiteral("3"));
        f.Combo1.set_list_index(2);
        f.copen.set_text(QStringLiteral("40"));
        test::click(f.save_img);
        QCOMPARE(value("packing", "CRATE BIG", "brd_per_bag").toDouble(), 3.0);
        QCOMPARE(value("packing", "CRATE BIG", "crate").toInt(), 2);
        QCOMPARE(value("packing", "CRATE BIG", "opening").toInt(), 40);
        QVERIFY(f.copen.text().isEmpty());   // emptied after an insert

        select(f, QStringLiteral("CRATE BIG"));
        f.Combo1.set_list_index(0);
        test::click(f.img_Edit);
        QCOMPARE(dialogs.shown().back().title, QStringLiteral("Change entry"));
        QCOMPARE(f.Combo1.list_index(), 2);
        QCOMPARE(f.copen.text(), QStringLiteral("40"));
    }

    void state_rates() {
        ScriptedDialogs dialogs;
        db_conn.execute(QStringLiteral("insert into state (name, perc, client_code) values ('KERALA', 9, 'P1')"));
        frm_entry& f = open_editor(QStringLiteral("state"));
        QVERIFY(f.stamp.visible());
        QCOMPARE(f.lst_data.list_count(), 1);   // the state's own row only

        test::click(f.Image3);
        test::type(QStringLiteral("GOA"));
        f.txt_per.set_text(QStringLiteral("1.5"));
        f.txt_eff_dt.set_text(QStringLiteral("01/04/2020"));
        test::click(f.save_img);
        QCOMPARE(value("state", "GOA", "client_code").toString(), QStringLiteral("ALL"));
        QCOMPARE(value("state", "GOA", "perc").toDouble(), 1.5);
        QCOMPARE(value("state", "GOA", "effct_date").toString(), QStringLiteral("01/04/2020"));

        // Enter walks the rate boxes and stops at the effective date.
        test::click(f.Image3);
        test::focus(f.txt_job);
        test::enter();
        QVERIFY(f.txt_eff_dt.has_focus());
        test::enter();
        QVERIFY(f.txt_eff_dt.has_focus());

        select(f, QStringLiteral("KERALA"));
        test::click(f.img_Edit);
        f.txt_per.set_text(QStringLiteral("2"));
        f.txt_name.set_text(QStringLiteral("KERALAM"));
        test::click(f.save_img);
        QCOMPARE(db_conn.scalar(QStringLiteral("select perc from state where name = 'KERALAM' and client_code = 'ALL'")).toDouble(), 2.0);
        QCOMPARE(db_conn.scalar(QStringLiteral("select perc from state where name = 'KERALAM' and client_code = 'P1'")).toDouble(), 9.0);

        select(f, QStringLiteral("KERALAM"));
        test::click(f.img_del);
        dialogs.answer(vbYes);
        test::click(f.save_img);
        QCOMPARE(rows("state", "KERALAM"), 0);   // the parties' rows of the state go too
    }

    void city_needs_its_state() {
        ScriptedDialogs dialogs;
        frm_entry& f = open_editor(QStringLiteral("city"));
        add(f, QStringLiteral("KOCHI"));
        QCOMPARE(rows("city", "KOCHI"), 0);
        QVERIFY(f.lbl_msg.caption().startsWith(QStringLiteral("Please Select")));
        f.cmb_under.set_list_index(0);
        add(f, QStringLiteral("KOCHI"));
        QCOMPARE(value("city", "KOCHI", "r_id").toInt(),
                 db_conn.scalar(QStringLiteral("select id from state where name = 'KERALA'")).toInt());
    }

    void save_without_a_command_only_refreshes() {
        db_conn.execute(QStringLiteral("insert into quality (name) values ('A GRADE')"));
        ScriptedDialogs dialogs;
        frm_entry& f = open_editor(QStringLiteral("quality"));
        db_conn.execute(QStringLiteral("insert into quality (name) values ('B GRADE')"));
        select(f, QStringLiteral("A GRADE"));
        test::click(f.save_caption);
        QVERIFY(f.txt_name.text().isEmpty());
        QCOMPARE(f.lst_data.list_count(), 2);
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from quality")).toInt(), 2);
        // Edit and Delete need a name chosen in the list.
        test::click(f.img_Edit);
        test::click(f.img_del);
        QVERIFY(!f.center_frame.visible());
        QCOMPARE(f.entry_action, 0);
        // Enter in the name box saves nothing.
        test::click(f.Image3);
        test::type(QStringLiteral("C GRADE"));
        test::enter();
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from quality")).toInt(), 2);
    }
};

QTEST_MAIN(TstNameMaster)
#include "tst_name_master.moc"
