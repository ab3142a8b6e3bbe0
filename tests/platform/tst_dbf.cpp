// The report-feed database: .dbf files written here must read in other programs (shapelib's
// dbfdump) and theirs here; values are fitted to the columns; names cannot leave the folder.
#include "platform/dbf/dbf.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace tavro;

namespace {

// Runs a command-line tool and returns its standard output; skips the test when the tool is
// not installed.
#define RUN_TOOL(out, program, args)                                                           \
    do {                                                                                      \
        if (QStandardPaths::findExecutable(program).isEmpty())                                \
            QSKIP(qPrintable(QStringLiteral("%1 is not installed (package shapelib)").arg(program))); \
        QProcess p;                                                                           \
        p.start(program, args);                                                               \
        QVERIFY2(p.waitForFinished(30000), program);                                          \
        QCOMPARE(p.exitCode(), 0);                                                            \
        out = QString::fromUtf8(p.readAllStandardOutput());                                   \
    } while (0)

const DbfFields feed_layout = {
    DbfField::number("inv_no", 6),          DbfField::text("cust_name", 12), DbfField::number("amt", 10, 2),
    DbfField::date("inv_date"),             DbfField::logical("paid"),       DbfField::floating("rate", 8, 3),
};

} // namespace

class TestDbf : public QObject {
    Q_OBJECT
private slots:
    void written_rows_read_by_dbfdump();
    void table_made_by_shapelib_is_read();
    void values_fitted_to_columns_data();
    void values_fitted_to_columns();
    void wrong_values_refused_and_file_untouched_data();
    void wrong_values_refused_and_file_untouched();
    void update_all_or_matching_rows();
    void clear_update_if_remove_if_append_from();
    void names_case_insensitive_and_checked();
    void missing_feed_created_from_declared_layout();
    void ensure_adds_missing_columns_keeping_rows();
    void deleted_and_cut_off_rows();
};

void TestDbf::written_rows_read_by_dbfdump() {
    TestHome home;
    DbfDatabase db;   // the installation folder c:\tavrox
    db.ensure("dbill", feed_layout);
    db.insert("dbill", {"inv_no", "cust_name", "amt", "inv_date", "paid", "rate"},
              {17, "Ram Lal", 1234.5, QDate(2024, 4, 1), true, 12.3456});
    db.insert("dbill", {"cust_name", "amt"}, {"A name longer than twelve", -3});

    const QString path = home.file("c:\\tavrox\\dbill.dbf");
    QVERIFY(QFile::exists(path));
    QString header, raw;
    RUN_TOOL(header, "dbfdump", (QStringList{"-h", path}));
    QVERIFY2(header.contains("Title=`INV_NO', Width=6, Decimals=0"), qPrintable(header));
    QVERIFY(header.contains("Title=`AMT', Width=10, Decimals=2"));
    QVERIFY(header.contains("Type=D") || header.contains("INV_DATE"));
    RUN_TOOL(raw, "dbfdump", (QStringList{"-m", "-r", path}));
    QVERIFY2(raw.contains("INV_NO: 17 "), qPrintable(raw));
    QVERIFY(raw.contains("CUST_NAME: Ram Lal "));
    QVERIFY(raw.contains("AMT: 1234.50 "));
    QVERIFY(raw.contains("INV_DATE: 20240401"));
    QVERIFY(raw.contains("PAID: T"));
    QVERIFY(raw.contains("RATE: 12.346 "));
    QVERIFY(raw.contains("CUST_NAME: A name longe\n"));
    QVERIFY(raw.contains("AMT: -3.00 "));
    // The bytes of the first record: numbers right-aligned, text padded to the width.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    const int start = uchar(data[8]) | uchar(data[9]) << 8;
    QCOMPARE(data.mid(start, 1 + 6 + 12 + 10 + 8 + 1 + 8),
             QByteArray("     17Ram Lal        1234.5020240401T  12.346"));
    QCOMPARE(db.count("dbill"), 2);
}

void TestDbf::table_made_by_shapelib_is_read() {
    TestHome home;
    const QString base = home.file("c:\\tavrox") + "/OUT";
    QString ignored;
    RUN_TOOL(ignored, "dbfcreate", (QStringList{base, "-s", "NAME", "15", "-n", "AMT", "12", "2", "-n", "QTY", "5", "0"}));
    RUN_TOOL(ignored, "dbfadd", (QStringList{base + ".dbf", "Sita Ram", "99.5", "4"}));
    RUN_TOOL(ignored, "dbfadd", (QStringList{base + ".dbf", "Gopal", "-0.25", ""}));

    DbfDatabase db("c:\\tavrox");
    const DbfFields fields = db.fields("out");   // the file is OUT.dbf
    QCOMPARE(int(fields.size()), 3);
    QCOMPARE(fields[1].type, 'N');
    QCOMPARE(fields[1].length, 12);
    QCOMPARE(fields[1].decimals, 2);
    DbfRows rows = db.rows("out");
    QCOMPARE(int(rows.size()), 2);
    QCOMPARE(rows[0]["name"].toString(), QString("Sita Ram"));
    QCOMPARE(rows[0]["AMT"].toDouble(), 99.5);
    QCOMPARE(rows[0]["qty"].toDouble(), 4.0);
    QCOMPARE(rows[1]["amt"].toDouble(), -0.25);
    QVERIFY(!rows[1]["qty"].isValid());   // shapelib's empty number

    // Our writes on their file: they still read it.
    db.insert("out", {"name", "amt", "qty"}, {"Hari", "10", 2});
    db.update("out", {{"qty", 9}}, "name", "gopal");
    QString dump;
    RUN_TOOL(dump, "dbfdump", (QStringList{base + ".dbf"}));
    QVERIFY2(dump.contains(QRegularExpression("Hari\\s+10.00\\s+2")), qPrintable(dump));
    QVERIFY2(dump.contains(QRegularExpression("Gopal\\s+-0.25\\s+9")), qPrintable(dump));
}

void TestDbf::values_fitted_to_columns_data() {
    QTest::addColumn<DbfField>("field");
    QTest::addColumn<QVariant>("given");
    QTest::addColumn<QVariant>("read");
    const DbfField c5 = DbfField::text("t", 5), n82 = DbfField::number("n", 8, 2), n4 = DbfField::number("n", 4),
                   d = DbfField::date("d"), l = DbfField::logical("l");
    QTest::newRow("text padded") << c5 << QVariant("ab") << QVariant("ab");
    QTest::newRow("text cut to width") << c5 << QVariant("abcdefgh") << QVariant("abcde");
    QTest::newRow("text cut on a character boundary") << c5 << QVariant("abcdé") << QVariant("abcd");
    QTest::newRow("number into text") << c5 << QVariant(12.5) << QVariant("12.5");
    QTest::newRow("null text") << c5 << QVariant() << QVariant("");
    QTest::newRow("number rounded to decimals") << n82 << QVariant(2.345) << QVariant(2.35);
    QTest::newRow("half rounds up on the decimal form") << n82 << QVariant(1.005) << QVariant(1.01);
    QTest::newRow("negative rounds away from zero") << n82 << QVariant(-2.345) << QVariant(-2.35);
    QTest::newRow("no minus zero") << n82 << QVariant(-0.001) << QVariant(0.0);
    QTest::newRow("number from text") << n82 << QVariant(" 15.5 ") << QVariant(15.5);
    QTest::newRow("empty text is an empty number") << n82 << QVariant("") << QVariant();
    QTest::newRow("bool as number") << n4 << QVariant(true) << QVariant(1.0);
    QTest::newRow("widest number") << n4 << QVariant(-999) << QVariant(-999.0);
    QTest::newRow("date from dd/mm/yyyy") << d << QVariant("05/04/2024") << QVariant(QDate(2024, 4, 5));
    QTest::newRow("date from d/m/yyyy") << d << QVariant("5/4/2024") << QVariant(QDate(2024, 4, 5));
    QTest::newRow("date from ISO") << d << QVariant("2024-04-05") << QVariant(QDate(2024, 4, 5));
    QTest::newRow("no-date placeholder") << d << QVariant(QDate(1111, 11, 11)) << QVariant(QDate(1111, 11, 11));
    QTest::newRow("invalid date is empty") << d << QVariant(QDate()) << QVariant();
    QTest::newRow("logical from text") << l << QVariant(".F.") << QVariant(false);
    QTest::newRow("logical from number") << l << QVariant(2) << QVariant(true);
    QTest::newRow("empty logical") << l << QVariant() << QVariant();
}

void TestDbf::values_fitted_to_columns() {
    QFETCH(DbfField, field);
    QFETCH(QVariant, given);
    QFETCH(QVariant, read);
    TestHome home;
    DbfDatabase db;
    db.ensure("feed", {field});
    db.insert("feed", {field.name}, {given});
    const QVariant got = db.rows("feed").at(0).value(field.name);
    QCOMPARE(got.isValid(), read.isValid());
    if (read.isValid()) QCOMPARE(got, read);
}

void TestDbf::wrong_values_refused_and_file_untouched_data() {
    QTest::addColumn<DbfField>("field");
    QTest::addColumn<QVariant>("given");
    QTest::newRow("number too wide") << DbfField::number("n", 6, 2) << QVariant(1000.0);
    QTest::newRow("negative too wide") << DbfField::number("n", 4) << QVariant(-1000);
    QTest::newRow("text for a number") << DbfField::number("n", 6) << QVariant("12a");
    QTest::newRow("date for a number") << DbfField::number("n", 6) << QVariant(QDate(2024, 1, 1));
    QTest::newRow("not a date") << DbfField::date("d") << QVariant("31/02/2024");
    QTest::newRow("not a logical") << DbfField::logical("l") << QVariant("maybe");
}

void TestDbf::wrong_values_refused_and_file_untouched() {
    QFETCH(DbfField, field);
    QFETCH(QVariant, given);
    TestHome home;
    DbfDatabase db;
    db.ensure("feed", {DbfField::text("k", 3), field});
    db.insert("feed", {"k"}, {"one"});
    const QByteArray before = [&] { QFile f(db.file_path("feed")); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    // Of two rows the second is wrong: neither is written.
    QVERIFY_THROWS_EXCEPTION(DbfError, db.insert_rows("feed", {"k", field.name}, {{"two", QVariant()}, {"bad", given}}));
    QVERIFY_THROWS_EXCEPTION(DbfError, db.update("feed", {{field.name, given}}));
    QFile f(db.file_path("feed"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

void TestDbf::update_all_or_matching_rows() {
    TestHome home;
    DbfDatabase db;
    db.ensure("dbill", feed_layout);
    db.insert_rows("dbill", {"inv_no", "cust_name", "amt", "inv_date"},
                   {{1, "CASHSALE", 100, "01/04/2024"}, {2, "Ram", 200, "02/04/2024"}, {3, "cashsale ", 50, QVariant()}});
    // Every row, as the company head is stamped.
    QCOMPARE(db.update("dbill", {{"rate", 0}}), 3);
    // Text compared without regard to case or trailing blanks.
    QCOMPARE(db.update("dbill", {{"rate", 1}, {"PAID", true}}, "cust_name", "CASHSALE"), 2);
    // Numbers as numbers, dates as dates, empty matches empty.
    QCOMPARE(db.update("dbill", {{"cust_name", "Two"}}, "inv_no", "2.0"), 1);
    QCOMPARE(db.update("dbill", {{"amt", 51}}, "inv_date", QVariant()), 1);
    QCOMPARE(db.update("dbill", {{"amt", 101}}, "inv_date", QDate(2024, 4, 1)), 1);
    QCOMPARE(db.update("dbill", {{"amt", 0}}, "cust_name", "nobody"), 0);
    QVERIFY_THROWS_EXCEPTION(DbfError, db.update("dbill", {{"no_such", 1}}));
    QVERIFY_THROWS_EXCEPTION(DbfError, db.update("dbill", {{"amt", 1}}, "no_such", 1));

    const DbfRows rows = db.rows("dbill");
    QCOMPARE(rows[0].to_map().value("rate").toDouble(), 1.0);
    QCOMPARE(rows[0]["amt"].toDouble(), 101.0);
    QCOMPARE(rows[0]["paid"].toBool(), true);
    QCOMPARE(rows[1]["cust_name"].toString(), QString("Two"));
    QCOMPARE(rows[1]["rate"].toDouble(), 0.0);
    QVERIFY(!rows[1]["paid"].isValid());
    QCOMPARE(rows[2]["amt"].toDouble(), 51.0);
    QCOMPARE(rows[2].names().first(), QString("inv_no"));
}

void TestDbf::clear_update_if_remove_if_append_from() {
    TestHome home;
    DbfDatabase db;
    db.ensure("dbill", feed_layout);
    db.ensure("scratch", {DbfField::text("cust_name", 20), DbfField::number("AMT", 12, 2), DbfField::text("other", 4)});
    db.insert_rows("dbill", {"inv_no", "amt"}, {{1, 10}, {2, 20}, {3, 30}});
    QCOMPARE(db.update_if("dbill", [](const DbfRecord& r) { return r["amt"].toDouble() > 15; },
                          [](DbfRecord& r) { r.set("amt", r["amt"].toDouble() * 2); }), 2);
    QCOMPARE(db.remove_if("dbill", [](const DbfRecord& r) { return r["inv_no"].toInt() == 1; }), 1);
    QCOMPARE(db.count("dbill"), 2);
    QCOMPARE(db.rows("dbill")[1]["amt"].toDouble(), 60.0);

    db.insert("scratch", QVariantMap{{"cust_name", "Mohan"}, {"amt", 7.5}, {"other", "x"}});
    QCOMPARE(db.append_from("dbill", "scratch"), 1);   // columns of the same name only
    const DbfRecord last = db.rows("dbill").back();
    QCOMPARE(last["cust_name"].toString(), QString("Mohan"));
    QCOMPARE(last["amt"].toDouble(), 7.5);

    db.clear("dbill");
    QCOMPARE(db.count("dbill"), 0);
    QCOMPARE(int(db.fields("dbill").size()), int(feed_layout.size()));
    db.insert("dbill", {"inv_no"}, {5});   // appending after a clear
    QCOMPARE(db.count("dbill"), 1);
}

void TestDbf::names_case_insensitive_and_checked() {
    TestHome home;
    DbfDatabase db;
    QVERIFY(QDir().mkpath(db.folder()));
    dbf::write_file(db.folder() + "/DBILL.DBF", {DbfField::text("Cust_Name", 10)}, {{"x"}});
    QVERIFY(db.exists("dbill"));
    QCOMPARE(QFileInfo(db.file_path("dBill")).fileName(), QString("DBILL.DBF"));
    db.insert("dbill", {"CUST_NAME"}, {"y"});
    QCOMPARE(db.rows("DBILL")[1]["cust_name"].toString(), QString("y"));
    QCOMPARE(QDir(db.folder()).entryList(QDir::Files), QStringList{"DBILL.DBF"});   // no second file

    for (const QString bad : {"../dbill", "sub/dbill", "dbill.dbf", "c:\\tavrox\\dbill", "", "a b"}) {
        QVERIFY_THROWS_EXCEPTION(DbfError, db.exists(bad));
        QVERIFY_THROWS_EXCEPTION(DbfError, db.ensure(bad, feed_layout));
    }
    for (const DbfField& bad : {DbfField::text("name_too_long", 5), DbfField::text("a-b", 5), DbfField::text("x", 0),
                                DbfField::text("x", 255), DbfField::number("x", 21), DbfField::number("x", 4, 3),
                                DbfField{"x", 'M', 10, 0}})
        QVERIFY_THROWS_EXCEPTION(DbfError, db.ensure("other", {bad}));
    QVERIFY_THROWS_EXCEPTION(DbfError, db.ensure("other", {DbfField::text("a", 1), DbfField::text("A", 1)}));
    QVERIFY(!db.exists("other"));
}

void TestDbf::missing_feed_created_from_declared_layout() {
    TestHome home;
    DbfDatabase db;
    QVERIFY_THROWS_EXCEPTION(DbfError, db.insert("dddd", {"name"}, {"x"}));   // neither file nor layout
    QVERIFY(!db.exists("dddd"));
    db.declare("dddd", {DbfField::date("expiry"), DbfField::number("amt", 12, 2), DbfField::text("name", 40)});
    QVERIFY(!db.exists("dddd"));
    db.clear("dddd");   // the first use makes the file
    QVERIFY(db.exists("dddd"));
    db.insert("dddd", {"name", "expiry"}, {"Ram", "01/01/2025"});
    QCOMPARE(db.rows("dddd")[0]["expiry"].toDate(), QDate(2025, 1, 1));
}

void TestDbf::ensure_adds_missing_columns_keeping_rows() {
    TestHome home;
    DbfDatabase db;
    db.ensure("out", {DbfField::text("name", 30), DbfField::number("amt", 8)});
    db.insert("out", {"name", "amt"}, {"Ram", 5});
    // The installation's widths win; only the lacking column is added.
    db.ensure("out", {DbfField::text("name", 10), DbfField::number("amt", 8), DbfField::date("expiry")});
    const DbfFields f = db.fields("out");
    QCOMPARE(int(f.size()), 3);
    QCOMPARE(f[0].length, 30);
    QCOMPARE(f[2].name.toLower(), QString("expiry"));
    const DbfRows rows = db.rows("out");
    QCOMPARE(int(rows.size()), 1);
    QCOMPARE(rows[0]["name"].toString(), QString("Ram"));
    QVERIFY(!rows[0]["expiry"].isValid());
}

void TestDbf::deleted_and_cut_off_rows() {
    TestHome home;
    DbfDatabase db;
    db.ensure("feed", {DbfField::text("k", 2)});
    db.insert_rows("feed", {"k"}, {{"a"}, {"b"}, {"c"}});
    const QString path = db.file_path("feed");
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    const QByteArray data = f.readAll();
    const int header = uchar(data[8]) | uchar(data[9]) << 8;
    f.seek(header + 3);   // second record's deletion flag (records are 3 bytes)
    f.write("*");
    f.resize(header + 3 * 3 - 1);   // the last record cut short, as by an interrupted write
    f.close();

    DbfRows rows = db.rows("feed");
    QCOMPARE(int(rows.size()), 1);
    QCOMPARE(rows[0]["k"].toString(), QString("a"));
    db.insert("feed", {"k"}, {"d"});   // overwrites the broken tail
    rows = db.rows("feed");
    QCOMPARE(int(rows.size()), 2);
    QCOMPARE(rows[1]["k"].toString(), QString("d"));
    QCOMPARE(QFileInfo(path).size(), header + 3 * 3 + 1);
}

QTEST_GUILESS_MAIN(TestDbf)
#include "tst_dbf.moc"
