// The daily cash balance table over a worked fortnight: every day of the year it is run for,
// receipts, payments and cash sales of the cash account, each opening the day before's closing.
#include <QSqlRecord>
#include <QtTest>

#include "accounts/cash_balance.h"
#include "platform/db/db.h"
#include "support/test_db.h"

using namespace tavro;

class TstCashBalance : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;

    static QString day(const QString& date) {
        const auto rows = db_conn.records(QStringLiteral("select `open`, debit, credit, sale, balance from cbalance "
                                                         "where `date` = ?"),
                                          {date});
        if (rows.size() != 1) return QStringLiteral("%1 rows").arg(rows.size());
        QStringList cells;
        for (int i = 0; i < 5; ++i) cells << QString::number(rows[0].value(i).toDouble());
        return cells.join(QLatin1Char('/'));
    }

private slots:
    void initTestCase() { tdb = std::make_unique<TestDatabase>(QStringLiteral("cash_balance")); }
    void cleanupTestCase() { tdb.reset(); }
    void init() { tdb->clear_tables(); }

    void days_of_the_year_with_their_balances_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("days");
        QTest::newRow("ordinary year") << 2021 << 365;
        QTest::newRow("leap year") << 2023 << 366;
    }
    void days_of_the_year_with_their_balances() {
        QFETCH(int, year);
        QFETCH(int, days);
        const QString y = QString::number(year);
        db_conn.execute(QStringLiteral("insert into client_open (client_id, amount, firm) values ('CA3', 1000, 1), "
                                       "('CA3', 77, 2)"));
        db_conn.execute(
            QStringLiteral("insert into cash1 (vdate, debit_acc, credit_acc, debit_amt, credit_amt) values "
                           "('01/04/%1', 'CA3', 'R1', 500, 500), ('01/04/%1', 'CA3', 'R2', 250, 250), "
                           "('03/04/%1', 'P1', 'CA3', 100, 90), ('31/03/%1', 'CA3', 'R1', 999, 999), "
                           "('', 'CA3', 'R1', 5000, 5000), ('31/03/%2', 'CA3', 'R3', 40, 40), "
                           "('03/04/%1', 'R9', 'B1', 60, 60)")
                .arg(y, QString::number(year + 1)));
        db_conn.execute(QStringLiteral("insert into sale1 (date, client_code, net_amt) values ('02/04/%1', 'CA3', 30.5), "
                                       "('02/04/%1', 'C1', 700)")
                            .arg(y));
        QCOMPARE(rebuild_cash_balance(db_conn, {1, year}), days);
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from cbalance")).toInt(), days);
        QCOMPARE(day("01/04/" + y), QStringLiteral("1000/750/0/0/1750"));
        QCOMPARE(day("02/04/" + y), QStringLiteral("1750/0/0/30.5/1780.5"));
        // A payment counts its debit amount.
        QCOMPARE(day("03/04/" + y), QStringLiteral("1780.5/0/100/0/1680.5"));
        QCOMPARE(day("04/04/" + y), QStringLiteral("1680.5/0/0/0/1680.5"));
        // The last day of the year is there, with its receipt; the day before the year and undated
        // lines are not.
        QCOMPARE(day("31/03/" + QString::number(year + 1)), QStringLiteral("1680.5/40/0/0/1720.5"));
        QCOMPARE(day("31/03/" + y), QStringLiteral("0 rows"));
        // A second run replaces the table.
        QCOMPARE(rebuild_cash_balance(db_conn, {2, year}), days);
        QCOMPARE(day("01/04/" + y), QStringLiteral("77/0/0/0/77"));
    }
};

QTEST_GUILESS_MAIN(TstCashBalance)
#include "tst_cash_balance.moc"
