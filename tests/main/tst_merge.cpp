// The account merge: rows moved onto the retained account in the seven columns of every firm,
// the merged accounts marked, everything else left; and the form driven as the operator does.
#include <QtTest>

#include "main/merge.h"
#include "maintenance_fixture.h"

using namespace tavro;
using test::count;
using test::scalar;

namespace {

void exec(const QString& sql, const QVariantList& binds = {}) { db_conn.execute(sql, binds); }

// Lines of A and B spread over the firms, and lines that a merge must leave alone.
void fill() {
    exec(QStringLiteral("insert into tbl_client (code, name) values ('A', 'ANIL'), ('B', 'ANIL K'), ('R', 'ANIL KUMAR'), "
                        "('Z', 'ZAKIR')"));
    exec(QStringLiteral("insert into sale1 (client_code) values ('A'), ('B'), (''), ('Z')"));
    exec(QStringLiteral("insert into careti3 (client_code) values ('B')"));
    exec(QStringLiteral("insert into caretr7 (client_code) values ('A')"));
    exec(QStringLiteral("insert into cash2 (debit_acc, credit_acc) values ('A', 'B'), ('CA3', 'A')"));
    exec(QStringLiteral("insert into stock15 (g_ldgr, s_code) values ('B', 'B')"));
    exec(QStringLiteral("insert into stock26 (sub_code) values ('A')"));
    exec(QStringLiteral("insert into bikri1 (client_code) values ('B')"));
    exec(QStringLiteral("insert into careto1 (client_code) values ('A')"));
    exec(QStringLiteral("insert into client_open (client_id) values ('B')"));
}

// The party codes of the moved columns, in a fixed order.
QString moved_columns() {
    return scalar(QStringLiteral(
                      "select concat_ws('|', (select group_concat(client_code order by id) from sale1), "
                      "(select group_concat(client_code) from careti3), (select group_concat(client_code) from caretr7), "
                      "(select group_concat(concat(debit_acc, '>', credit_acc) order by id) from cash2), "
                      "(select group_concat(g_ldgr) from stock15), (select group_concat(sub_code) from stock26))"))
        .toString();
}

// What a merge never touches.
QString untouched_columns() {
    return scalar(QStringLiteral("select concat_ws('|', (select group_concat(s_code) from stock15), "
                                 "(select group_concat(client_code) from bikri1), (select group_concat(client_code) from careto1), "
                                 "(select group_concat(client_id) from client_open))"))
        .toString();
}

} // namespace

class TstMerge : public QObject {
    Q_OBJECT
    test::MaintenanceFixture fx;

private slots:
    void initTestCase() { fx.start(QStringLiteral("merge")); }
    void cleanupTestCase() {
        delete form_if_exists<merge>();
        fx.stop();
    }
    void init() {
        fx.reset();
        fill();
    }

    void merge_moves_rows_data() {
        QTest::addColumn<QString>("retained");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("moved");
        QTest::addColumn<QString>("marked");
        QTest::newRow("retained among the two") << "A" << QStringList{"A", "B"} << "A,A,,Z|A|A|A>A,CA3>A|A|A" << "B";
        QTest::newRow("retained outside the list") << "R" << QStringList{"A", "B"} << "R,R,,Z|R|R|R>R,CA3>R|R|R" << "A,B";
        QTest::newRow("one account") << "R" << QStringList{"B"} << "A,R,,Z|R|A|A>R,CA3>A|R|A" << "B";
        QTest::newRow("three accounts, all moved") << "R" << QStringList{"A", "B", "Z"} << "R,R,,R|R|R|R>R,CA3>R|R|R"
                                                   << "A,B,Z";
    }
    void merge_moves_rows() {
        QFETCH(QString, retained);
        QFETCH(QStringList, codes);
        QFETCH(QString, moved);
        QFETCH(QString, marked);
        const MergeResult r = merge_accounts(retained, codes);
        QVERIFY(r.report.completed());
        QCOMPARE(moved_columns(), moved);
        QCOMPARE(untouched_columns(), QStringLiteral("B|B|A|B"));
        QCOMPARE(scalar(QStringLiteral("select group_concat(code order by code) from tbl_client where catg = 'H'")).toString(), marked);
        QCOMPARE(r.marked.join(QLatin1Char(',')), marked);
        QVERIFY(r.rows_moved > 0);
    }

    void nothing_to_merge_changes_nothing() {
        const QString before = moved_columns();
        QCOMPARE(merge_accounts(QString(), {QStringLiteral("A")}).rows_moved, 0);
        QCOMPARE(merge_accounts(QStringLiteral("R"), {}).rows_moved, 0);
        QCOMPARE(merge_accounts(QStringLiteral("R"), {QString()}).rows_moved, 0);
        QCOMPARE(moved_columns(), before);
        QCOMPARE(count(QStringLiteral("tbl_client"), QStringLiteral("catg = 'H'")), 0);
    }

    void missing_firm_tables_passed_over() {
        exec(QStringLiteral("rename table careti4 to careti4_away"));
        const MergeResult r = merge_accounts(QStringLiteral("R"), {QStringLiteral("A"), QStringLiteral("B")});
        exec(QStringLiteral("rename table careti4_away to careti4"));
        QVERIFY(r.report.completed());
        QVERIFY(r.report.passed_over.contains(QStringLiteral("no table careti4")));
        QCOMPARE(count(QStringLiteral("sale1"), QStringLiteral("client_code = 'R'")), 2);
    }

    // A refused statement undoes the whole merge.
    void refusal_undoes_the_merge() {
        exec(QStringLiteral("alter table stock17 change g_ldgr g_ldgr_old varchar(100) not null default ''"));
        const MergeResult r = merge_accounts(QStringLiteral("R"), {QStringLiteral("A"), QStringLiteral("B")});
        exec(QStringLiteral("alter table stock17 change g_ldgr_old g_ldgr varchar(100) not null default ''"));
        QVERIFY(r.report.refused);
        QVERIFY(r.report.error_text.contains(QStringLiteral("g_ldgr")));
        QVERIFY(r.report.ran.isEmpty());
        QCOMPARE(moved_columns(), QStringLiteral("A,B,,Z|B|A|A>B,CA3>A|B|A"));
        QCOMPARE(count(QStringLiteral("tbl_client"), QStringLiteral("catg = 'H'")), 0);
        QVERIFY(maintenance::refusal_text(r.report).contains(QStringLiteral("Nothing was changed")));
    }

    void form_as_the_operator_uses_it() {
        delete form_if_exists<merge>();
        auto& f = form<merge>();
        f.load();
        QCOMPARE(f.List1.list_count(), 4);
        QCOMPARE(f.List1.list(0), QStringLiteral("ANIL"));
        QCOMPARE(f.party_codes, (QStringList{"A", "B", "R", "Z"}));

        f.List1.set_selected(0, true);
        f.List1.set_selected(1, true);
        f.Check1.set_value(1);   // raises Click
        QCOMPARE(f.List3.list_count(), 2);
        QCOMPARE(f.merge_codes, (QStringList{"A", "B"}));
        f.Check1.set_value(0);
        QCOMPARE(f.List3.list_count(), 0);
        f.Check1.set_value(1);

        f.List1.set_list_index(2);
        f.Command1_Click();
        QCOMPARE(f.List2.list(0), QStringLiteral("ANIL KUMAR"));
        f.List1.set_list_index(3);
        f.Command1_Click();   // the final account is chosen already
        QCOMPARE(f.List2.list_count(), 1);
        QCOMPARE(f.retained_code, QStringLiteral("R"));

        // A clerk cannot start it.
        fx.clerk();
        f.Command3_Click();
        QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("You are not authorise to use this module")});
        QCOMPARE(count(QStringLiteral("sale1"), QStringLiteral("client_code = 'R'")), 0);

        fx.dialogs->clear();
        user_is_admin = true;
        user_name = QStringLiteral("ADMIN");
        fx.dialogs->type(test::kOperatorCode);
        f.Command3_Click();
        QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("Merged ")});
        QCOMPARE(fx.dialogs->shown().back().title, QStringLiteral("Merge Account"));
        QCOMPARE(count(QStringLiteral("sale1"), QStringLiteral("client_code = 'R'")), 2);
        QCOMPARE(count(QStringLiteral("tbl_client"), QStringLiteral("catg = 'H'")), 2);

        // "&Delete" empties the final account: Start then merges nothing.
        f.List2.set_list_index(0);
        f.Command2_Click();
        QCOMPARE(f.List2.list_count(), 0);
        fx.dialogs->clear();
        f.Command3_Click();
        QCOMPARE(fx.dialogs->shown().size(), size_t(1));
        QCOMPARE(fx.dialogs->shown()[0].kind, ShownDialog::Message);
        QCOMPARE(count(QStringLiteral("tbl_client"), QStringLiteral("catg = 'H'")), 2);
    }
};

QTEST_MAIN(TstMerge)
#include "tst_merge.moc"
