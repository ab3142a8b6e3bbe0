// The arrival's figures without a screen: lot key, lot expenses, purchase side, panel sale line,
// farmer SMS text and its parts.
#include <QtTest>

#include "entry/arrival_base/arrival_calc.h"

using namespace tavro::arrival;

class TstArrivalCalc : public QObject {
    Q_OBJECT
private slots:
    void key_keeps_empty_parts() {
        QCOMPARE(lot_key("125", "F102", "POTATO", "A12", "50", "2500", "JUTE", "1"),
                 QString("125-F102-POTATO-A12-50-2500-JUTE-1"));
        QCOMPARE(lot_key(" 125 ", "F102", "POTATO", "", "50", "", " JUTE", "2"), QString("125-F102-POTATO--50--JUTE-2"));
        QVERIFY(lot_key("1", "F", "I", "L", "5", "6", "P", "1") != lot_key("1", "F", "I", "L", "5", "6", "P", "2"));
    }

    void expenses_data() {
        QTest::addColumn<double>("majuri");
        QTest::addColumn<double>("trk_bag");
        QTest::addColumn<double>("trk_wt");
        QTest::addColumn<double>("bags");
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("labour");   // -1: none
        QTest::addColumn<double>("freight");  // -1: none
        QTest::newRow("12 bags at 3.5") << 3.5 << 0.0 << 0.0 << 12.0 << 0.0 << 42.0 << -1.0;
        QTest::newRow("7 bags at 2.25") << 2.25 << 0.0 << 0.0 << 7.0 << 0.0 << 15.75 << -1.0;
        QTest::newRow("weight rate wins") << 0.0 << 5.0 << 0.5 << 10.0 << 800.0 << -1.0 << 400.0;
        QTest::newRow("bag freight") << 0.0 << 5.0 << 0.0 << 10.0 << 800.0 << -1.0 << 50.0;
        QTest::newRow("no rates") << 0.0 << -1.0 << 0.0 << 10.0 << 800.0 << -1.0 << -1.0;
    }
    void expenses() {
        QFETCH(double, majuri);
        QFETCH(double, trk_bag);
        QFETCH(double, trk_wt);
        QFETCH(double, bags);
        QFETCH(double, weight);
        QFETCH(double, labour);
        QFETCH(double, freight);
        const LotExpenses e = lot_expenses(Ratio{"JUTE", majuri, trk_bag, trk_wt, 0}, bags, weight);
        QCOMPARE(e.labour.has_value(), labour >= 0);
        if (e.labour) QCOMPARE(*e.labour, labour);
        QCOMPARE(e.freight.has_value(), freight >= 0);
        if (e.freight) QCOMPARE(*e.freight, freight);
    }

    // The whole arrival's labour is the sum over its lots, not the last lot's figure.
    void arrival_labour_sums_lots() {
        const Ratio r{"JUTE", 3.5, 0, 0, 0};
        const LotExpenses sum = sum_expenses({lot_expenses(r, 40, 0), lot_expenses(r, 20, 0), LotExpenses{}});
        QCOMPARE(*sum.labour, 210.0);
        QVERIFY(!sum.freight);
    }

    void purchase_amounts() {
        QCOMPARE(purchase_amount(0, 10, 12, 0), 120.0);
        QCOMPARE(purchase_amount(2, 10, 12, 0), 0.0);
        QCOMPARE(purchase_amount(2, 400, 12, 80), 800.0);
        QCOMPARE(purchase_amount(1, 10, 12, 50), 500.0);
    }

    void purchase_figures_data() {
        QTest::addColumn<double>("extra");
        QTest::addColumn<double>("other");
        QTest::addColumn<bool>("rounded");
        QTest::addColumn<double>("net");
        QTest::newRow("plain") << 0.0 << 50.0 << false << 10400.0;
        QTest::newRow("ZDV extra") << 420.0 << 50.0 << false << 10820.0;
        QTest::newRow("half down to even") << 0.0 << 50.5 << true << 10400.0;
        QTest::newRow("half up to even") << 0.0 << 51.5 << true << 10402.0;
    }
    void purchase_figures() {
        QFETCH(double, extra);
        QFETCH(double, other);
        QFETCH(bool, rounded);
        QFETCH(double, net);
        const PurchaseFigures f = purchase_net({10000, 2, 0, 1.5, 0, other, extra, rounded});
        QCOMPARE(f.truck, 200.0);
        QCOMPARE(f.majuri, 150.0);
        QCOMPARE(f.net, net);
    }
    void purchase_zero_percentage_keeps_typed() {
        const PurchaseFigures f = purchase_net({1000, 0, 77, 0, 33, 0, 0, false});
        QCOMPARE(f.truck, 77.0);
        QCOMPARE(f.majuri, 33.0);
        QCOMPARE(f.net, 1110.0);
    }

    void bill_line() {
        BillLineInputs in;
        in.bags = 10;
        in.gross_wt = 500;
        in.deduction_per_bag = 1;
        in.rate = 20;
        BillLine b = compute_bill_line(in);
        QCOMPARE(b.net_wt, 490.0);
        QCOMPARE(b.amount, 9800.0);
        in.agent = true;
        QCOMPARE(compute_bill_line(in).amount, 245.0);
        // No weights: rate x bags; negative net weight keeps the previous amount.
        in = BillLineInputs{};
        in.bags = 4;
        in.rate = 30;
        QCOMPARE(compute_bill_line(in).amount, 120.0);
        in.gross_wt = 5;
        in.bags = 10;
        in.deduction_per_bag = 1;
        in.previous_amount = 77;
        QCOMPARE(compute_bill_line(in).amount, 77.0);
    }
    void bill_line_charges() {
        BillLineInputs in;
        in.bags = 10;
        in.rate = 100;
        in.market_fee = true;
        in.mtax_rate = 1;
        in.commission = true;
        in.comm_rate = 6;
        in.load_tulai = true;
        in.lbrl = 2;
        in.lbrt = 1;
        in.bardana = 99;   // typed bardana goes back to 0
        in.dal = 5;        // no agent: no brokerage
        in.other = 10;
        in.disc = 20;
        const BillLine b = compute_bill_line(in);
        QCOMPARE(b.mtax, 10.0);
        QCOMPARE(b.comm, 60.0);
        QCOMPARE(b.labour, 20.0);
        QCOMPARE(b.tulai, 10.0);
        QCOMPARE(b.bardana, 0.0);
        QCOMPARE(b.dal, 0.0);
        // The saved discount is taken off the net.
        QCOMPARE(b.net, 1000.0 + 10 + 60 + 20 + 10 + 10 - 20);
        in.keep_charges = true;
        in.mtax = 1;
        QCOMPARE(compute_bill_line(in).mtax, 1.0);
    }

    void sms() {
        const QString t = farmer_sms_text("MH12", "01/12/2026", 100, 0.5, 12345.5, "SHREE");
        QCOMPARE(t, QString("Sale Detail for Truck no MH12  Date 01/12/2026 is Bags 100.00  Wt .50  Net Sale 12345.50 "
                            "Thanks SHREE"));
        QCOMPARE(sms_parts(QString(120, 'a')).size(), 1);
        const QStringList two = sms_parts(QString(120, 'a') + "b");
        QCOMPARE(two.size(), 2);
        QCOMPARE(two[1], QString("b"));
        const QStringList long_one = sms_parts(QString(400, 'x'));
        QCOMPARE(long_one[1].size(), 220);
    }

    void half_even() {
        QCOMPARE(round_half_even(2.5), 2.0);
        QCOMPARE(round_half_even(3.5), 4.0);
        QCOMPARE(round_half_even(3.49), 3.0);
        QCOMPARE(round_half_even(40000.5), 40000.0);
    }
};

QTEST_MAIN(TstArrivalCalc)
#include "tst_arrival_calc.moc"
