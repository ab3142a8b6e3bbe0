// The report runner: templates laid out on a feed, written to PDF and read back with pdftotext;
// missing or broken templates give one clear message and no crash.
#include "platform/dbf/dbf.h"
#include "platform/dialogs/dialogs.h"
#include "platform/files/paths.h"
#include "platform/reports/report_control.h"
#include "support/test_db.h"
#include "support/test_env.h"

#include <QDir>
#include <QFontDatabase>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tavro;

namespace {

// A day register: head from the feed's company columns and a formula, grouped by customer.
const char* register_template = R"(# test register
[report]
title = Day register
sort = cust_name, inv_no

[head]
center bold = {comp_name}
center = {add1}
left = Date: {rdate}

[columns]
inv_no    | Bill     | 6  |       | 0
cust_name | Customer | 14
amt       | Amount   | 10 | right | #,##0.00 | sum
qty       | Qty      | 5  |       |      | sum

[group]
field = cust_name
head = Customer {cust_name}
foot = Total {cust_name}
)";

void write_text(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// The feed c:\tavrox\dbill.dbf with rows (cust_name, amt, qty).
void fill_dbill(const std::vector<QVariantList>& rows) {
    dbf_db.ensure("dbill", {DbfField::number("inv_no", 6), DbfField::text("cust_name", 20), DbfField::number("amt", 12, 2),
                            DbfField::number("qty", 6), DbfField::date("inv_date"), DbfField::text("comp_name", 30),
                            DbfField::text("add1", 30)});
    dbf_db.clear("dbill");
    int n = 0;
    for (const auto& r : rows) dbf_db.insert("dbill", {"inv_no", "cust_name", "amt", "qty"}, {++n, r[0], r[1], r[2]});
    dbf_db.update("dbill", {{"comp_name", "Shree Traders"}, {"add1", "Market Yard"}});
}

void install_generic(const TestHome& home) {
    const QString dir = home.file("c:\\tavrox\\report");
    QDir().mkpath(dir);
    QVERIFY(QFile::copy(QStringLiteral(TAVRO_SOURCE_DIR) + "/reports/generic.rpt", dir + "/generic.rpt"));
}

QString pdf_text(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestReports : public QObject {
    Q_OBJECT
private slots:
    void grouped_report_to_pdf();
    void hindi_names_in_pdf();
    void pages_repeat_head_and_carry_totals();
    void properties_kept_between_runs();
    void missing_template_message_data();
    void missing_template_message();
    void broken_template_or_data_message_data();
    void broken_template_or_data_message();
    void template_found_by_base_name();
    void generic_listing_of_a_wide_feed();
    void formulas_data();
    void formulas();
    void export_pdf_without_capture();
    void template_reading_a_year_database_table();
};

void TestReports::grouped_report_to_pdf() {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) QSKIP("pdftotext is not installed (package poppler-utils)");
    TestHome home;
    ScriptedDialogs dialogs;
    QTemporaryDir out;
    reports::CapturedReports captured(out.path());
    write_text(home.file("c:\\tavrox\\report") + "/daily1.rpt", register_template);
    fill_dbill({{"Ram Lal", 100, 2}, {"Mohan", 50.5, 1}, {"Ram Lal", 200, 3}});

    ReportControl crep;
    crep.set_report_file_name("c:\\tavrox\\DAILY1.rpt");   // looked up in the report folder by base name
    crep.set_data_files(0, "c:\\tavrox\\dbill.dbf");
    crep.set_formulas(0, "rdate = '01/04/2024'");
    crep.set_destination(0);
    QVERIFY(crep.set_action(1));
    QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join('\n')));
    QCOMPARE(int(captured.runs().size()), 1);
    const ReportRun& run = captured.runs().front();
    QVERIFY(run.ok);
    QCOMPARE(run.document.title, QString("Day register"));
    QVERIFY(QFile::exists(run.pdf_file));

    const QString text = pdf_text(run.pdf_file);
    auto has = [&](const QString& re) { return text.contains(QRegularExpression(re)); };
    QVERIFY2(has("Shree Traders"), qPrintable(text));
    QVERIFY(has("Market Yard"));
    QVERIFY(has("Date: 01/04/2024"));
    QVERIFY(has("Bill\\s+Customer\\s+Amount\\s+Qty"));
    // Groups in customer order, rows in bill order within them, totals per group and overall.
    QVERIFY(has("Customer Mohan[\\s\\S]*2\\s+Mohan\\s+50\\.50\\s+1[\\s\\S]*Total Mohan\\s+50\\.50\\s+1"
                "[\\s\\S]*Customer Ram Lal[\\s\\S]*1\\s+Ram Lal\\s+100\\.00\\s+2[\\s\\S]*3\\s+Ram Lal\\s+200\\.00\\s+3"
                "[\\s\\S]*Total Ram Lal\\s+300\\.00\\s+5[\\s\\S]*Grand Total\\s+350\\.50\\s+6"));
    QVERIFY(has("Page 1 of 1"));
}

// Names in Hindi come out in the PDF as written (with a Devanagari font installed, as ./tavro does).
void TestReports::hindi_names_in_pdf() {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) QSKIP("pdftotext is not installed (package poppler-utils)");
    if (QFontDatabase::families(QFontDatabase::Devanagari).isEmpty()) QSKIP("no Devanagari font (package fonts-lohit-deva)");
    TestHome home;
    ScriptedDialogs dialogs;
    QTemporaryDir out;
    reports::CapturedReports captured(out.path());
    write_text(home.file("c:\\tavrox\\report") + "/daily1.rpt", register_template);
    fill_dbill({{QStringLiteral("रमेश"), 100, 2}, {"Mohan", 50.5, 1}});

    ReportControl crep;
    crep.set_report_file_name("c:\\tavrox\\daily1.rpt");
    crep.set_data_files(0, "c:\\tavrox\\dbill.dbf");
    crep.set_formulas(0, "rdate = '01/04/2024'");
    crep.set_destination(0);
    QVERIFY(crep.set_action(1));
    QCOMPARE(int(captured.runs().size()), 1);
    const QString text = pdf_text(captured.runs().front().pdf_file);
    QVERIFY2(text.contains(QStringLiteral("रमेश")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Mohan")));
}

void TestReports::pages_repeat_head_and_carry_totals() {
    TestHome home;
    ScriptedDialogs dialogs;
    reports::CapturedReports captured;
    write_text(home.file("c:\\tavrox\\report") + "/daily1.rpt", register_template);
    std::vector<QVariantList> rows;
    for (int i = 0; i < 150; ++i) rows.push_back({i % 2 ? "Ram" : "Shyam", 10, 1});
    fill_dbill(rows);

    ReportControl crep;
    crep.set_report_file_name("c:\\tavrox\\report\\daily1.rpt");
    crep.set_data_files(0, "c:\\tavrox\\dbill.dbf");
    QVERIFY(crep.print_report());
    const ReportDocument& doc = crep.last_run().document;
    const int pages = int(doc.pages.size());
    QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
    int body = 0;
    for (int p = 0; p < pages; ++p) {
        const QStringList lines = doc.page_text(p);
        QCOMPARE(lines.front().trimmed(), QString("Shree Traders"));
        QVERIFY(lines.filter(QRegularExpression("^\\s*Bill\\s+Customer")).size() == 1);
        QCOMPARE(lines.back().trimmed(), QString("Page %1 of %2").arg(p + 1).arg(pages));
        body += lines.filter(QRegularExpression("^\\s+\\d+ (Ram|Shyam)\\s")).size();
    }
    QCOMPARE(body, 150);   // every row once, none lost at a page break
    const QString all = doc.text();
    QVERIFY(all.contains(QRegularExpression("Total Ram\\s+750\\.00\\s+75")));
    QVERIFY(all.contains(QRegularExpression("Total Shyam\\s+750\\.00\\s+75")));
    QVERIFY(doc.page_text(pages - 1).filter(QRegularExpression("Grand Total\\s+1,500\\.00\\s+150")).size() == 1);
    QVERIFY(dialogs.messages().isEmpty());
}

void TestReports::properties_kept_between_runs() {
    TestHome home;
    ScriptedDialogs dialogs;
    reports::CapturedReports captured;
    write_text(home.file("c:\\tavrox\\report") + "/daily1.rpt", register_template);
    write_text(home.file("c:\\tavrox\\report") + "/names.rpt", "[report]\ngrand_total =\n[columns]\ncust_name | Name\n");
    fill_dbill({{"Ram", 1, 1}});

    ReportControl crep;
    crep.set_report_file_name("c:\\tavrox\\report\\daily1.rpt");
    QCOMPARE(crep.report_file_name(), QString("c:\\tavrox\\report\\daily1.rpt"));
    crep.set_data_files(0, "c:\\tavrox\\dbill.dbf");
    crep.set_destination(1);
    crep.set_copies_to_printer(2);
    crep.set_formulas(0, "rdate = '05/05/2024'");
    QVERIFY(crep.set_action(1));
    crep.set_report_file_name("c:\\tavrox\\report\\names.rpt");
    QVERIFY(crep.set_action(1));
    QCOMPARE(int(captured.runs().size()), 2);
    const ReportRun& second = captured.runs()[1];
    QCOMPARE(QFileInfo(second.template_file).fileName(), QString("names.rpt"));
    QCOMPARE(second.data_file, QString("c:\\tavrox\\dbill.dbf"));
    QCOMPARE(second.destination, 1);
    QCOMPARE(second.copies, 2);
    QCOMPARE(second.formulas.value(0), QString("rdate = '05/05/2024'"));
    QVERIFY(second.document.text().contains(QRegularExpression("\\nRam\\n")));
    QVERIFY(!crep.set_action(0));   // only action 1 runs
    QCOMPARE(int(captured.runs().size()), 2);
}

void TestReports::missing_template_message_data() {
    QTest::addColumn<bool>("generic_installed");
    QTest::addColumn<int>("destination");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("tail");
    QTest::newRow("preview: plain listing") << true << 0 << true << "The data is shown in a plain listing.";
    QTest::newRow("printer: nothing printed") << true << 1 << false << "Nothing was printed.";
    QTest::newRow("no generic template") << false << 0 << false << "Nothing was printed.";
}

void TestReports::missing_template_message() {
    QFETCH(bool, generic_installed);
    QFETCH(int, destination);
    QFETCH(bool, listed);
    QFETCH(QString, tail);
    TestHome home;
    ScriptedDialogs dialogs;
    reports::CapturedReports captured;
    if (generic_installed)
        install_generic(home);
    fill_dbill({{"Ram", 12.5, 3}});

    ReportControl crep;
    crep.set_report_file_name("c:\\tavrox\\report\\xyz.rpt");
    crep.set_destination(destination);   // no data file: the viewer's way
    QCOMPARE(crep.set_action(1), listed);
    QCOMPARE(dialogs.messages().size(), 1);
    const QString msg = dialogs.messages().front();
    QVERIFY2(msg.startsWith("Report template \"xyz.rpt\" was not found in "), qPrintable(msg));
    QVERIFY2(msg.endsWith(tail), qPrintable(msg));
    QCOMPARE(int(captured.runs().size()), 1);
    QCOMPARE(captured.runs()[0].ok, listed);
    if (listed) {
        const QString text = captured.runs()[0].document.text();
        QVERIFY2(text.contains(QRegularExpression("INV_NO\\s+CUST_NAME\\s+AMT\\s+QTY\\s+COMP_NAME\\s+ADD1")), qPrintable(text));
        QVERIFY(text.contains(QRegularExpression("1\\s+Ram\\s+12\\.50\\s+3\\s+Shree Traders\\s+Market Yard")));
        QVERIFY(!text.contains("INV_DATE"));   // an empty column is left out
        QCOMPARE(captured.runs()[0].document.title, QString("xyz (plain listing)"));
    }
}

void TestReports::broken_template_or_data_message_data() {
    QTest::addColumn<QByteArray>("tpl");
    QTest::addColumn<QString>("data_file");
    QTest::addColumn<QString>("message");
    const QByteArray ok = "[columns]\ncust_name\n";
    QTest::newRow("unknown section") << QByteArray("[report]\n[body]\n") << "" << "daily1.rpt, line 2: unknown section [body]";
    QTest::newRow("bad width") << QByteArray("[columns]\namt | Amount | wide\n") << "" << "line 2: width 'wide' is not 1 to 250";
    QTest::newRow("no columns") << QByteArray("[report]\nfeed = dbill\n") << "" << "has no [columns]";
    QTest::newRow("feed with a path") << QByteArray("[report]\nfeed = ../x\n") + ok << "" << "line 2: feed '../x' is not a plain table name";
    QTest::newRow("column not in feed") << QByteArray("[columns]\nno_such\n") << "" << "the data has no column 'no_such'";
    QTest::newRow("sort column not in feed") << QByteArray("[report]\nsort = nope desc\n") + ok << "" << "no column 'nope' to sort by";
    QTest::newRow("old binary template") << QByteArray("\xD0\xCF\x11\xE0\x00\x01", 6) << "" << "Report template \"daily1.rpt\" was not found";
    QTest::newRow("data file missing") << ok << "c:\\tavrox\\nofile.dbf" << "Report data file \"c:\\tavrox\\nofile.dbf\" was not found.";
    QTest::newRow("data file damaged") << ok << "c:\\tavrox\\bad.dbf" << "The report data could not be read: Damaged table file";
    QTest::newRow("template's feed missing") << QByteArray("[report]\nfeed = csumm\n") + ok << "" << "Report data \"csumm.dbf\" was not found";
}

void TestReports::broken_template_or_data_message() {
    QFETCH(QByteArray, tpl);
    QFETCH(QString, data_file);
    QFETCH(QString, message);
    TestHome home;
    ScriptedDialogs dialogs;
    reports::CapturedReports captured;
    fill_dbill({{"Ram", 1, 1}});
    write_text(home.file("c:\\tavrox\\report") + "/daily1.rpt", tpl);
    write_text(home.file("c:\\tavrox") + "/bad.dbf", "not a table");

    ReportControl crep;
    crep.set_report_file_name("c:\\tavrox\\report\\daily1.rpt");
    crep.set_data_files(0, data_file.isEmpty() ? "c:\\tavrox\\dbill.dbf" : data_file);
    if (QTest::currentDataTag() == QString("template's feed missing")) crep.set_data_files(0, {});
    QVERIFY(!crep.set_action(1));
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY2(dialogs.messages().front().contains(message), qPrintable(dialogs.messages().front()));
    QVERIFY(!crep.last_run().ok);
}

void TestReports::template_found_by_base_name() {
    TestHome home;
    ScriptedDialogs dialogs;
    reports::CapturedReports captured;
    fill_dbill({{"Ram", 1, 1}});
    // An old binary template where the form points, ours in the report folder (other case).
    write_text(home.file("c:\\tavrox") + "/dksumm.rpt", QByteArray("\xD0\xCF\x11\xE0", 4));
    write_text(home.file("c:\\tavrox\\report") + "/DKSumm.RPT", "[report]\nfeed = DBILL\n[columns]\ncust_name\n");
    // The audit folder's own template wins over the report folder's of the same name.
    write_text(home.file("c:\\tavrox\\report\\audit") + "/names.rpt", "[head]\nleft = audit\n[columns]\ncust_name\n");
    write_text(home.file("c:\\tavrox\\report") + "/names.rpt", "[head]\nleft = plain\n[columns]\ncust_name\n");

    QCOMPARE(QFileInfo(reports::find_template("c:\\tavrox\\dksumm.rpt")).fileName(), QString("DKSumm.RPT"));
    QCOMPARE(reports::find_template("c:\\tavrox\\report\\audit\\NAMES.rpt"), home.file("c:\\tavrox\\report\\audit") + "/names.rpt");
    QVERIFY(reports::find_template("c:\\tavrox\\new\\other.rpt").isEmpty());

    ReportControl crep;
    crep.set_report_file_name("c:\\tavrox\\dksumm.rpt");   // no data file: the template's feed
    QVERIFY(crep.print_report());
    QVERIFY(crep.last_run().document.text().contains(QRegularExpression("\\nRam\\n")));
    QVERIFY(dialogs.messages().isEmpty());
}

void TestReports::generic_listing_of_a_wide_feed() {
    TestHome home;
    ScriptedDialogs dialogs;
    reports::CapturedReports captured;
    install_generic(home);
    DbfFields wide;
    QStringList names;
    QVariantList values;
    for (int i = 0; i < 30; ++i) {
        names << QString("col%1").arg(i);
        wide.push_back(DbfField::text(names.back(), 12));
        values << QString("v%1-abcdefgh").arg(i);
    }
    dbf_db.ensure("wide", wide);
    dbf_db.insert("wide", names, values);

    ReportControl crep;
    crep.set_report_file_name("c:\\tavrox\\report\\generic.rpt");
    crep.set_data_files(0, "c:\\tavrox\\wide.dbf");
    QVERIFY(crep.print_report());
    const ReportDocument& doc = crep.last_run().document;
    QCOMPARE(doc.font_size, 6.0);   // shrunk to the floor, then the row takes several lines
    QVERIFY(doc.landscape);
    const QString text = doc.text();
    for (int i = 0; i < 30; ++i) {
        QVERIFY2(text.contains(QString("v%1-abcdefgh").arg(i)), qPrintable(text));
        QVERIFY(text.contains(QString("COL%1").arg(i)));
    }
    for (const auto& line : doc.page_text(0)) QVERIFY(line.size() <= doc.chars_per_line);
    QVERIFY(text.contains("wide"));   // the data file's name in the head
}

void TestReports::formulas_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("shown");
    QTest::newRow("quoted") << "rdate = '01/04/2024'" << "[01/04/2024]";
    QTest::newRow("doubled quote inside") << "rdate='Ram''s day'" << "[Ram's day]";
    QTest::newRow("number without quotes") << "rdate = 1234.5" << "[1234.5]";
    QTest::newRow("double quotes") << "RDATE = \"x\"" << "[x]";
    QTest::newRow("only quotes: ignored") << "''" << "[]";
    QTest::newRow("empty clears") << "" << "[]";
}

void TestReports::formulas() {
    QFETCH(QString, formula);
    QFETCH(QString, shown);
    TestHome home;
    ScriptedDialogs dialogs;
    reports::CapturedReports captured;
    fill_dbill({{"Ram", 1, 1}});
    write_text(home.file("c:\\tavrox\\report") + "/f.rpt", "[head]\nleft = [{rdate}]\n[columns]\ncust_name\n");
    ReportControl crep;
    crep.set_report_file_name("c:\\tavrox\\report\\f.rpt");
    crep.set_data_files(0, "c:\\tavrox\\dbill.dbf");
    crep.set_formulas(0, "rdate = 'earlier'");
    crep.set_formulas(0, formula);
    QVERIFY(crep.print_report());
    QCOMPARE(crep.last_run().document.page_text(0).front(), shown);
}

void TestReports::export_pdf_without_capture() {
    TestHome home;
    ScriptedDialogs dialogs;
    write_text(home.file("c:\\tavrox\\report") + "/daily1.rpt", register_template);
    fill_dbill({{"Ram", 1, 1}});
    ReportControl crep;
    crep.set_report_file_name("c:\\tavrox\\report\\daily1.rpt");
    crep.set_data_files(0, "c:\\tavrox\\dbill.dbf");
    const QString pdf = home.path() + "/out/daily1.pdf";
    QVERIFY(crep.export_pdf(pdf));
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.read(5) == "%PDF-");
    QVERIFY(!crep.export_pdf(pdf + "/x.pdf"));   // under a file: cannot be written
    QCOMPARE(dialogs.messages().size(), 1);
}

void TestReports::template_reading_a_year_database_table() {
    TestDatabaseOptions options;
    options.with_schema = false;
    TestDatabase tdb(options, "reports");
    tdb.db().execute("create table rep_rows (name varchar(20), amt decimal(20,5), day date, n int)");
    tdb.db().execute("insert into rep_rows values (?, ?, ?, ?), (?, ?, ?, ?)",
                     {"Ram", "12.5", QDate(2024, 4, 2), 3, "Alok", QVariant(), QVariant(), 4});
    TestHome home;
    ScriptedDialogs dialogs;
    reports::CapturedReports captured;
    write_text(home.file("c:\\tavrox\\report") + "/lbr.rpt",
               "[report]\ntable = rep_rows\nsort = name\n[columns]\nname | Name\namt | Amount | 8 | | 0.00 | sum\n"
               "day | Day\nn | N | 3 | | | sum\n");
    ReportControl crep;
    crep.set_report_file_name("c:\\tavrox\\report\\lbr.rpt");
    QVERIFY2(crep.print_report(), qPrintable(dialogs.messages().join('\n')));
    const QString text = crep.last_run().document.text();
    QVERIFY2(text.contains(QRegularExpression("Alok\\s+4\\n")), qPrintable(text));
    QVERIFY(text.contains(QRegularExpression("Ram\\s+12\\.50\\s+02/04/2024\\s+3\\n")));
    QVERIFY(text.contains(QRegularExpression("Grand Total\\s+12\\.50\\s+7\\n")));

    // A table that is not there: a message, no crash.
    write_text(home.file("c:\\tavrox\\report") + "/lbr.rpt", "[report]\ntable = no_such\n[columns]\nname\n");
    QVERIFY(!crep.print_report());
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY(dialogs.messages().front().startsWith("The report data could not be read"));
}

QTEST_MAIN(TestReports)
#include "tst_reports.moc"
