// The DATE twins of date texts: strict reading on the server, NULL for what is not a date, the
// filters built on them, positional copies unaffected, and twins added to an older table.
#include "platform/db/date_column.h"
#include "platform/db/db.h"
#include "platform/db/schema.h"
#include "support/test_db.h"

#include <QtTest>

using namespace tavro;

namespace {

const schema::Declare t_dated{"tst_dated", false,
                              "`id` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,\n"
                              "`code` VARCHAR(10) NOT NULL DEFAULT '',\n"
                              "`date` VARCHAR(25) NOT NULL DEFAULT '',\n"
                              "`amt` DOUBLE NOT NULL DEFAULT 0"};
const schema::DateColumns d_dated{"tst_dated", {"date"}, {{"tst_dated_code_date", "code, date_dt, amt"}}};
const schema::Declare t_dated_copy{"tst_dated_copy", false,
                                   "`id` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,\n"
                                   "`code` VARCHAR(10) NOT NULL DEFAULT '',\n"
                                   "`date` VARCHAR(25) NOT NULL DEFAULT '',\n"
                                   "`amt` DOUBLE NOT NULL DEFAULT 0"};
const schema::DateColumns d_dated_copy{"tst_dated_copy", {"date"}};

} // namespace

class TstDateColumn : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;

private slots:
    void initTestCase() { tdb = std::make_unique<TestDatabase>(QStringLiteral("datecol")); }
    void init() { tdb->clear_tables(); }
    void cleanupTestCase() { tdb.reset(); }

    void server_reads_text_strictly_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");   // invalid: NULL
        QTest::newRow("plain") << "01/04/2020" << QDate(2020, 4, 1);
        QTest::newRow("leap day") << "29/02/2020" << QDate(2020, 2, 29);
        QTest::newRow("outer blanks") << " 31/12/2026 " << QDate(2026, 12, 31);
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("no such day") << "31/02/2021" << QDate();
        QTest::newRow("not a leap year") << "29/02/2021" << QDate();
        QTest::newRow("day 31 of a 30-day month") << "31/04/2021" << QDate();
        QTest::newRow("month 13") << "15/13/2020" << QDate();
        QTest::newRow("day 0") << "00/01/2020" << QDate();
        QTest::newRow("zero date") << "00/00/0000" << QDate();
        QTest::newRow("short parts") << "1/4/2020" << QDate();
        QTest::newRow("two-digit year") << "01/04/20" << QDate();
        QTest::newRow("words") << "abc" << QDate();
    }
    void server_reads_text_strictly() {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        db_conn.execute(QStringLiteral("INSERT INTO tst_dated (code, date) VALUES ('A', ?)"), {text});
        const QVariant twin = db_conn.scalar(QStringLiteral("SELECT date_dt FROM tst_dated"));
        if (expected.isValid())
            QCOMPARE(twin.toDate(), expected);
        else
            QVERIFY(twin.isNull());
        // The client-side reading agrees with the server's.
        QCOMPARE(dates::value(text).toDate(), expected);
    }

    void filters_pass_over_rows_without_a_date() {
        db_conn.execute(QStringLiteral("INSERT INTO tst_dated (code, date, amt) VALUES ('A', '01/04/2020', 100), "
                                       "('A', '', 500), ('A', '31/02/2020', 50), ('A', '05/04/2020', 7), "
                                       "('A', '11/04/2020', 3)"));
        auto sum = [](const QString& where, const QVariantList& binds) {
            return db_conn.scalar(QStringLiteral("SELECT COALESCE(SUM(amt), 0) FROM tst_dated WHERE ") + where, binds)
                .toDouble();
        };
        const QVariant d = dates::value(QStringLiteral("05/04/2020"));
        QCOMPARE(sum(dates::up_to("date"), {d}), 107.0);
        QCOMPARE(sum(dates::before("date"), {d}), 100.0);
        QCOMPARE(sum(dates::from("date"), {d}), 10.0);
        QCOMPARE(sum(dates::after("date"), {d}), 3.0);
        QCOMPARE(sum(dates::on("date"), {d}), 7.0);
        QCOMPARE(sum(dates::between("t.date").replace("t.", ""),
                     {dates::value(QStringLiteral("02/04/2020")), dates::value(QDate(2020, 4, 30))}),
                 10.0);
        // An as-of date that is not a date selects nothing rather than everything.
        QCOMPARE(sum(dates::up_to("date"), {dates::value(QStringLiteral("31/02/2020"))}), 0.0);
        QCOMPARE(dates::col(QStringLiteral("s.date")), QStringLiteral("s.date_dt"));
    }

    void whole_row_copies_and_positional_inserts_ignore_the_twin() {
        db_conn.execute(QStringLiteral("INSERT INTO tst_dated VALUES (NULL, 'A', '02/04/2020', 5)"));
        db_conn.execute(QStringLiteral("INSERT INTO tst_dated_copy SELECT * FROM tst_dated"));
        const auto rows = db_conn.records(QStringLiteral("SELECT *, date_dt FROM tst_dated_copy"));
        QCOMPARE(int(rows.size()), 1);
        QCOMPARE(rows[0].count(), 5);
        QCOMPARE(rows[0].value(QStringLiteral("date_dt")).toDate(), QDate(2020, 4, 2));
    }

    void older_table_gets_its_twin_and_key() {
        db_conn.execute(QStringLiteral("DROP TABLE tst_dated"));
        db_conn.execute(QStringLiteral("CREATE TABLE tst_dated (`id` INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
                                       "`code` VARCHAR(10) NOT NULL DEFAULT '', `date` VARCHAR(25) NOT NULL "
                                       "DEFAULT '', `amt` DOUBLE NOT NULL DEFAULT 0)"));
        db_conn.execute(QStringLiteral("INSERT INTO tst_dated (code, date) VALUES ('A', '03/04/2020'), ('B', '')"));
        schema::ensure_date_columns(db_conn);
        schema::ensure_date_columns(db_conn);   // a second run finds nothing to do
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT COUNT(*) FROM tst_dated WHERE date_dt = '2020-04-03'")).toInt(),
                 1);
        QCOMPARE(db_conn.records(QStringLiteral("SHOW INDEX FROM tst_dated WHERE Key_name = 'tst_dated_code_date'"))
                     .size(),
                 size_t(3));
    }
};

QTEST_GUILESS_MAIN(TstDateColumn)
#include "tst_date_column.moc"
