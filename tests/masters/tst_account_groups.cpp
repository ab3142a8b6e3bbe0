// The account group master: a new group's code is its parent's code and the next number, never a
// code that a group already has; the name is stored upper-cased; blank names are refused.
#include <QtTest>

#include <memory>

#include "masters/account_groups.h"
#include "masters_fixture.h"
#include "support/test_db.h"

using namespace tavro;

class TstAccountGroups : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;

    QVariant group_value(const QString& code, const QString& column) {
        return db_conn.scalar(QStringLiteral("select ") + quoted_identifier(column) +
                                  QStringLiteral(" from acgroup where ordno = ?"),
                              {code});
    }

private slots:
    void initTestCase() { tdb = std::make_unique<TestDatabase>(QStringLiteral("acgroup")); }
    void cleanupTestCase() {
        delete form_if_exists<frm_accgroup>();
        tdb.reset();
    }
    void init() {
        tdb->clear_tables();
        // A parent with two children, one with one child, a lone group, and a parent whose
        // first child has a child of its own (A11 under A1).
        test::add_group(QStringLiteral("PARENT"), QStringLiteral("P"), QString());
        test::add_group(QStringLiteral("CHILD ONE"), QStringLiteral("P1"), QStringLiteral("P"));
        test::add_group(QStringLiteral("CHILD TWO"), QStringLiteral("P2"), QStringLiteral("P"));
        test::add_group(QStringLiteral("ONLY"), QStringLiteral("O"), QString());
        test::add_group(QStringLiteral("ONLY CHILD"), QStringLiteral("O1"), QStringLiteral("O"));
        test::add_group(QStringLiteral("LONE"), QStringLiteral("L"), QString());
        test::add_group(QStringLiteral("ASSETS"), QStringLiteral("A"), QString());
        for (int i = 1; i <= 9; ++i)
            test::add_group(QStringLiteral("ASSET %1").arg(i), QStringLiteral("A%1").arg(i), QStringLiteral("A"));
        test::add_group(QStringLiteral("ASSET ONE SUB"), QStringLiteral("A11"), QStringLiteral("A1"));
    }

    void new_group_code_data() {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<bool>("enter");   // Enter in the parent list (recount) or a mouse choice
        QTest::addColumn<QString>("code");
        QTest::newRow("no children, mouse") << "LONE" << false << "L1";
        QTest::newRow("no children, Enter") << "LONE" << true << "L1";
        QTest::newRow("one child, Enter counts two") << "ONLY" << true << "O2";
        QTest::newRow("one child, mouse") << "ONLY" << false << "O2";
        QTest::newRow("two children, mouse") << "PARENT" << false << "P3";
        QTest::newRow("two children, Enter") << "PARENT" << true << "P3";
        QTest::newRow("grandchild counted, Enter") << "ASSETS" << true << "A12";
    }
    void new_group_code() {
        QFETCH(QString, parent);
        QFETCH(bool, enter);
        QFETCH(QString, code);
        ScriptedDialogs dialogs;
        auto& f = test::fresh_form<frm_accgroup>();
        QCOMPARE(f.cmb_name.list_index(), 0);
        QVERIFY(!f.cmb_name.visible());
        test::type(f.txt_name, QStringLiteral(" new grp"));
        test::enter();
        QVERIFY(f.cmb_name.visible() && f.lbl_name.visible());
        QVERIFY(test::combo_has_keys(f.cmb_name));
        if (enter) {
            test::choose(f.cmb_name, parent);
        } else {
            int i = 0;
            while (f.cmb_name.list(i) != parent) ++i;
            f.cmb_name.close_up();
            f.cmb_name.set_list_index(i);
        }
        test::click(f.cmd_save);

        const int groups = db_conn.scalar(QStringLiteral("select count(*) from acgroup")).toInt();
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from acgroup where ordno = ?"), {code}).toInt(), 1);
        QCOMPARE(group_value(code, QStringLiteral("parnam")).toString(), QStringLiteral(" NEW GRP"));
        QCOMPARE(group_value(code, QStringLiteral("primary")).toString(), QStringLiteral("N"));
        QCOMPARE(group_value(code, QStringLiteral("date")).toString(), QStringLiteral("23-11-2011"));
        QCOMPARE(group_value(code, QStringLiteral("last")).toString(), QStringLiteral("4"));
        // Every code is still held once.
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(distinct ordno) from acgroup")).toInt(), groups);

        // The window is ready for the next group; the new one is listed and may be a parent.
        QVERIFY(f.txt_name.text().isEmpty());
        QCOMPARE(f.cmb_name.list_count(), groups);
        QCOMPARE(f.cmb_name.list_index(), 0);
        bool listed = false;
        for (int r = 1; r < f.grid_show.rows(); ++r)
            listed = listed || f.grid_show.text_matrix(r, 2) == QStringLiteral(" %1 ( NEW GRP)").arg(code);
        QVERIFY(listed);
        QVERIFY(dialogs.messages().isEmpty());
    }

    void parent_of_the_new_group_is_stored() {
        ScriptedDialogs dialogs;
        auto& f = test::fresh_form<frm_accgroup>();
        test::type(f.txt_name, QStringLiteral("petty"));
        test::enter();
        test::choose(f.cmb_name, QStringLiteral("PARENT"));
        test::click(f.cmd_save);
        QCOMPARE(group_value(QStringLiteral("P3"), QStringLiteral("grup")).toString(), QStringLiteral("P"));
        QCOMPARE(group_value(QStringLiteral("P3"), QStringLiteral("parnam")).toString(), QStringLiteral("PETTY"));
        // The list is back on its first group: the next group goes under it unless another is chosen.
        QCOMPARE(f.cmb_name.list_index(), 0);
        const QString first = f.group_ordnos[0];
        QCOMPARE(f.parent_code, first);
        test::type(f.txt_name, QStringLiteral("second"));
        test::click(f.cmd_save);
        QCOMPARE(db_conn.scalar(QStringLiteral("select grup from acgroup where parnam = 'SECOND'")).toString(), first);
    }

    void grid_lists_groups_by_code() {
        ScriptedDialogs dialogs;
        auto& f = test::fresh_form<frm_accgroup>();
        QCOMPARE(f.grid_show.rows(), 160);
        QCOMPARE(f.grid_show.text_matrix(0, 2), QStringLiteral("subgroup"));
        QCOMPARE(f.grid_show.text_matrix(5, 0), QStringLiteral("5"));
        // Ordered by code: A, A1, A11, A2 ...; the parent column only where it changes.
        QCOMPARE(f.grid_show.text_matrix(1, 2), QStringLiteral(" A (ASSETS)"));
        QCOMPARE(f.grid_show.text_matrix(2, 2), QStringLiteral(" A1 (ASSET 1)"));
        QCOMPARE(f.grid_show.text_matrix(2, 1), QStringLiteral("A"));
        QCOMPARE(f.grid_show.text_matrix(3, 1), QStringLiteral("A1"));
        QCOMPARE(f.grid_show.text_matrix(4, 1), QStringLiteral("A"));
        QCOMPARE(f.grid_show.text_matrix(5, 1), QString());
    }

    void blank_name_is_refused() {
        ScriptedDialogs dialogs;
        auto& f = test::fresh_form<frm_accgroup>();
        const int before = db_conn.scalar(QStringLiteral("select count(*) from acgroup")).toInt();
        test::type(f.txt_name, QStringLiteral("   "));
        test::enter();
        QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Please enter value")});
        test::click(f.cmd_save);
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from acgroup")).toInt(), before);
    }

    void no_group_can_be_added_to_an_empty_table() {
        tdb->clear_tables();
        ScriptedDialogs dialogs;
        auto& f = test::fresh_form<frm_accgroup>();
        QCOMPARE(f.cmb_name.list_count(), 0);
        f.txt_name.set_text(QStringLiteral("FIRST"));
        test::click(f.cmd_save);
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from acgroup")).toInt(), 0);
    }
};

QTEST_MAIN(TstAccountGroups)
#include "tst_account_groups.moc"
