// The account group entry window: codes of new primary groups and of groups under a parent, the
// row written, and the refusal of a name already held.
#include <QtTest>

#include <memory>

#include "masters/group_tree.h"
#include "masters_fixture.h"
#include "support/keys.h"
#include "support/test_db.h"

using namespace tavro;

namespace {

QStringList group_row(const QString& name) {
    const auto r = db_conn.records(QStringLiteral("select ordno, grup, `primary`, opening, grp_code from acgroup "
                                                  "where parnam = ?"),
                                   {name});
    if (r.empty()) return {};
    QStringList out;
    for (int i = 0; i < 5; ++i) out << r[0].value(i).toString();
    return out;
}

} // namespace

class TstGroupTree : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;

private slots:
    void initTestCase() { tdb = std::make_unique<TestDatabase>(QStringLiteral("group_tree")); }
    void cleanupTestCase() {
        delete form_if_exists<acc_grp>();
        tdb.reset();
    }
    void init() {
        tdb->db();
        tdb->clear_tables();
        test::add_group(QStringLiteral("ASSETS"), QStringLiteral("J"), QString());
        test::add_group(QStringLiteral("DEBTORS"), QStringLiteral("J6"), QStringLiteral("J"));
        test::add_group(QStringLiteral("CUSTOMERS"), QStringLiteral("J61"), QStringLiteral("J6"));
        test::add_group(QStringLiteral("PETTY CUSTOMERS"), QStringLiteral("J611"), QStringLiteral("J61"));
        test::add_group(QStringLiteral("LIABILITIES"), QStringLiteral("C"), QString());
        test::add_group(QStringLiteral("CREDITORS"), QStringLiteral("C5"), QStringLiteral("C"));
    }

    void codes_data() {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("code");
        QTest::newRow("primary: after the highest letter") << "" << "K";
        QTest::newRow("first child") << "C5" << "C51";
        QTest::newRow("after the last child") << "J" << "J7";
        QTest::newRow("grandchildren do not count") << "J6" << "J62";
    }
    void codes() {
        QFETCH(QString, parent);
        QFETCH(QString, code);
        QCOMPARE(parent.isEmpty() ? next_primary_group_code(db_conn) : next_child_group_code(db_conn, parent), code);
    }

    void window_adds_groups() {
        auto& f = test::fresh_form<acc_grp>();
        QCOMPARE(f.caption(), QStringLiteral("GROUP ENTRY"));
        QVERIFY(f.Option2.value());
        QVERIFY(f.Text1.has_focus());
        QCOMPARE(f.Combo2.list(0), QStringLiteral("ASSETS"));

        // A group under DEBTORS: Enter on the name goes to the parent list, Enter there to "&Save".
        test::type(QStringLiteral(" wholesale buyers "));
        test::enter();
        QCOMPARE(test::focused(f), &f.Combo2);
        test::choose(f.Combo2, QStringLiteral("DEBTORS"));
        QCOMPARE(test::focused(f), &f.Command1);
        test::enter();
        QCOMPARE(group_row(QStringLiteral("WHOLESALE BUYERS")), (QStringList{"J62", "J6", "N", "0", "68"}));
        QVERIFY(f.Text1.text().isEmpty());
        QCOMPARE(f.Combo2.list_count(), 7);

        // A primary group: no parent asked for.
        test::click(f.Option1);
        QVERIFY(!f.Combo2.visible() && !f.Label2.visible());
        test::type(f.Text1, QStringLiteral("Capital"));
        test::enter();
        QCOMPARE(test::focused(f), &f.Command1);
        test::enter();
        QCOMPARE(group_row(QStringLiteral("CAPITAL")), (QStringList{"K", "", "Y", "0", "68"}));

        // A name held already (trimmed, any case) is refused on Enter and on "&Save".
        ScriptedDialogs dialogs;
        test::type(f.Text1, QStringLiteral("debtors "));
        test::enter();
        QVERIFY(f.Text1.has_focus());
        test::click(f.Command1);
        QCOMPARE(dialogs.messages(),
                 (QStringList{QStringLiteral("THIS NAME ALREADY EXIST"), QStringLiteral("THIS NAME ALREADY EXIST")}));
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from acgroup")).toInt(), 8);
    }
};

QTEST_MAIN(TstGroupTree)
#include "tst_group_tree.moc"
