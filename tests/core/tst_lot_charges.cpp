// Lot charge recomputation: each lot's net sale to the whole rupee, a half always upward, the
// difference kept in agent_charge and the arrival's sums in its header.
#include <QtTest>

#include "core/lot_charges.h"
#include "core/state.h"
#include "procedure_fixture.h"
#include "support/test_db.h"

using namespace tavro;
using namespace tavro::fixture;

class TstLotCharges : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;

private slots:
    void initTestCase() { tdb = std::make_unique<TestDatabase>(QStringLiteral("lot_charges")); }
    void init() {
        tdb->clear_tables();
        firm_no = 2;
    }
    void cleanupTestCase() { tdb.reset(); }

    void whole_rupee_half_upward_data() {
        QTest::addColumn<double>("gross");
        QTest::addColumn<double>("expenses");
        QTest::addColumn<double>("net_sale");
        QTest::addColumn<double>("charge");
        QTest::newRow("half") << 25000.00 << 3765.50 << 21235.0 << 0.50;
        QTest::newRow("below half") << 21234.49 << 0.0 << 21234.0 << -0.49;
        QTest::newRow("above half") << 21234.51 << 0.0 << 21235.0 << 0.49;
        QTest::newRow("negative half") << 0.0 << 12.50 << -12.0 << 0.50;
        QTest::newRow("odd half") << 13.50 << 0.0 << 14.0 << 0.50;
        QTest::newRow("whole") << 100.0 << 40.0 << 60.0 << 0.0;
        // 20.70 - 10.20 is a little under 10.50 in binary floating point: still a half, upward.
        QTest::newRow("half from a subtraction") << 20.70 << 10.20 << 11.0 << 0.50;
        QTest::newRow("negative below half") << 0.0 << 12.49 << -12.0 << 0.49;
    }
    void whole_rupee_half_upward() {
        QFETCH(double, gross);
        QFETCH(double, expenses);
        QFETCH(double, net_sale);
        QFETCH(double, charge);
        line(QStringLiteral("stock1"), 2, {{"stk_no", 57}});
        line(QStringLiteral("stock2"), 2, {{"s_no", 57}, {"gross_sale", gross}, {"tot_Exp", expenses}});
        recompute_lot_charges(57);
        QCOMPARE(number(QStringLiteral("SELECT net_sale FROM stock22")), net_sale);
        QCOMPARE(number(QStringLiteral("SELECT agent_charge FROM stock22")), charge);
        QCOMPARE(number(QStringLiteral("SELECT net_sale FROM stock12")), net_sale);
        QCOMPARE(arrival_round_off, charge);
    }

    // The arrival's header takes the sums of its lots; other arrivals are left alone unless every
    // arrival is asked for; an arrival without lots changes nothing.
    void arrival_sums() {
        line(QStringLiteral("stock1"), 2, {{"stk_no", 57}, {"f_date_u", 1}});
        line(QStringLiteral("stock1"), 2, {{"stk_no", 58}, {"f_date_u", 1}, {"net_sale", 5}});
        line(QStringLiteral("stock1"), 2, {{"stk_no", 59}, {"f_date_u", 1}, {"net_sale", 7}});
        for (double net : {1000.50, 2000.49, 3000.70})
            line(QStringLiteral("stock2"), 2, {{"s_no", 57}, {"gross_sale", net}, {"tot_Exp", 0}});
        line(QStringLiteral("stock2"), 2, {{"s_no", 58}, {"gross_sale", 10.25}, {"tot_Exp", 0}});

        recompute_lot_charges(57);
        QCOMPARE(arrival_round_off, 0.31);
        QCOMPARE(number(QStringLiteral("SELECT f_date_u FROM stock12 WHERE stk_no = 57")), 0.31);
        QCOMPARE(number(QStringLiteral("SELECT net_sale FROM stock12 WHERE stk_no = 57")), 6002.0);
        QCOMPARE(number(QStringLiteral("SELECT net_sale FROM stock12 WHERE stk_no = 58")), 5.0);
        QCOMPARE(number(QStringLiteral("SELECT agent_charge FROM stock22 WHERE s_no = 58")), 0.0);

        recompute_lot_charges(59);
        QCOMPARE(arrival_round_off, 0.0);
        QCOMPARE(number(QStringLiteral("SELECT f_date_u FROM stock12 WHERE stk_no = 59")), 1.0);

        recompute_lot_charges(0);
        QCOMPARE(arrival_round_off, 0.0);
        QCOMPARE(number(QStringLiteral("SELECT net_sale FROM stock12 WHERE stk_no = 58")), 10.0);
        QCOMPARE(number(QStringLiteral("SELECT f_date_u FROM stock12 WHERE stk_no = 58")), -0.25);
        QCOMPARE(number(QStringLiteral("SELECT net_sale FROM stock12 WHERE stk_no = 59")), 7.0);
    }
};

QTEST_GUILESS_MAIN(TstLotCharges)
#include "tst_lot_charges.moc"
