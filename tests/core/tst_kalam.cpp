// The one knock-off: credit set against kalams strictly oldest first, negative kalams adding to
// what is available.
#include <QtTest>

#include "core/kalam.h"

using namespace tavro;

class TstKalam : public QObject {
    Q_OBJECT

private slots:
    void knock_off_data() {
        QTest::addColumn<QList<double>>("amounts");
        QTest::addColumn<double>("credit");
        QTest::addColumn<QList<double>>("outstanding");   // -1: not open
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("advance");
        QTest::newRow("nothing paid") << QList<double>{100, 50} << 0.0 << QList<double>{100, 50} << 150.0 << 0.0;
        QTest::newRow("first paid, second part paid") << QList<double>{100, 50, 70} << 120.0 << QList<double>{-1, 30, 70}
                                                      << 100.0 << 0.0;
        QTest::newRow("exactly two bills") << QList<double>{100, 50, 70} << 150.0 << QList<double>{-1, -1, 70} << 70.0 << 0.0;
        QTest::newRow("paid ahead") << QList<double>{100} << 130.0 << QList<double>{-1} << 0.0 << 30.0;
        QTest::newRow("payments exceed receipts") << QList<double>{100, 50} << -40.0 << QList<double>{100, 50} << 150.0
                                                  << 0.0;
        QTest::newRow("negative between positives") << QList<double>{500, -400, 300} << 200.0 << QList<double>{-1, -1, 200}
                                                    << 200.0 << 0.0;
        QTest::newRow("negative first") << QList<double>{-50, 100, 100} << 0.0 << QList<double>{-1, 50, 100} << 150.0 << 0.0;
        QTest::newRow("negative last") << QList<double>{100, -30} << 50.0 << QList<double>{20, -1} << 20.0 << 0.0;
        QTest::newRow("zero bill after one due") << QList<double>{100, 0} << 40.0 << QList<double>{60, 0} << 60.0 << 0.0;
        QTest::newRow("zero bill covered") << QList<double>{100, 0, 10} << 100.0 << QList<double>{-1, -1, 10} << 10.0 << 0.0;
        QTest::newRow("paise add up exactly") << QList<double>{0.1, 0.2, 0.3} << 0.3 << QList<double>{-1, -1, 0.3} << 0.3
                                              << 0.0;
        QTest::newRow("no kalams") << QList<double>{} << 25.0 << QList<double>{} << 0.0 << 25.0;
    }
    void knock_off() {
        QFETCH(QList<double>, amounts);
        QFETCH(double, credit);
        QFETCH(QList<double>, outstanding);
        QFETCH(double, total);
        QFETCH(double, advance);
        std::vector<kalam::Kalam> k;
        QDate day(2020, 4, 1);
        for (double a : amounts) k.push_back({day = day.addDays(1), a});
        const kalam::Settlement s = kalam::knock_off(k, credit);
        for (int i = 0; i < amounts.size(); ++i) {
            QCOMPARE(k[size_t(i)].open, outstanding[i] >= 0);
            QCOMPARE(k[size_t(i)].outstanding, std::max(outstanding[i], 0.0));
        }
        QCOMPARE(s.outstanding, total);
        QCOMPARE(s.advance, advance);
    }
};

QTEST_GUILESS_MAIN(TstKalam)
#include "tst_kalam.moc"
