// Workbook: cells kept in memory as the exports write them, and the saved .xlsx read back from
// the zip (sheet XML and shared strings).
#include "platform/app/end_program.h"
#include "platform/sheets/workbook.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace tavro;

namespace {

// One member of the zip, through unzip when present, else python3's zipfile.
QByteArray zip_member(const QString& zip, const QString& member) {
    QProcess p;
    if (!QStandardPaths::findExecutable("unzip").isEmpty()) {
        p.start("unzip", {"-p", zip, member});
    } else {
        p.start("python3", {"-c", "import sys,zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))",
                            zip, member});
    }
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return {};
    return p.readAllStandardOutput();
}

// The saved sheet as cell -> shown text (shared strings resolved), plus which cells are bold.
struct SavedSheet {
    QMap<QString, QString> text;
    QMap<QString, bool> is_number;
    QSet<QString> styled;   // cells with a style (the only style written is bold)
    QStringList merges;
    QByteArray xml;
};

QString xml_unescape(QString t) {
    t.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'");
    return t.replace("&amp;", "&");
}

SavedSheet read_saved(const QString& zip, int sheet_no) {
    SavedSheet s;
    QStringList shared;
    const QByteArray sst = zip_member(zip, "xl/sharedStrings.xml");
    static const QRegularExpression si_re("<si><t(?: [^>]*)?>(.*?)</t></si>", QRegularExpression::DotMatchesEverythingOption);
    for (auto it = si_re.globalMatch(QString::fromUtf8(sst)); it.hasNext();) shared << xml_unescape(it.next().captured(1));
    s.xml = zip_member(zip, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet_no));
    static const QRegularExpression c_re("<c r=\"([A-Z]+[0-9]+)\"([^>]*?)(?:/>|>(.*?)</c>)");
    static const QRegularExpression v_re("<v>(.*?)</v>");
    for (auto it = c_re.globalMatch(QString::fromUtf8(s.xml)); it.hasNext();) {
        const auto m = it.next();
        const QString ref = m.captured(1), attrs = m.captured(2);
        if (attrs.contains(" s=\"")) s.styled << ref;
        const auto v = v_re.match(m.captured(3));
        if (!v.hasMatch()) continue;
        if (attrs.contains("t=\"s\"")) {
            s.text[ref] = shared.value(v.captured(1).toInt());
            s.is_number[ref] = false;
        } else {
            s.text[ref] = v.captured(1);
            s.is_number[ref] = true;
        }
    }
    static const QRegularExpression m_re("<mergeCell ref=\"([A-Z0-9:]+)\"/>");
    for (auto it = m_re.globalMatch(QString::fromUtf8(s.xml)); it.hasNext();) s.merges << it.next().captured(1);
    return s;
}

} // namespace

class TstSheets : public QObject {
    Q_OBJECT
private slots:
    void cell_names_data();
    void cell_names();
    void bad_cell_names_data();
    void bad_cell_names();
    void values_in_memory();
    void merge_keeps_titles();
    void autofit_widths();
    void saved_workbook_reads_back();
    void sheet_order_follows_add();
    void save_failure_leaves_no_file();
    void show_opens_saved_file();
};

void TstSheets::cell_names_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::newRow("A1") << "A1" << 1 << 1;
    QTest::newRow("Z9") << "Z9" << 9 << 26;
    QTest::newRow("AA10") << "AA10" << 10 << 27;
    QTest::newRow("BA2") << "BA2" << 2 << 53;
    QTest::newRow("ZZ3") << "ZZ3" << 3 << 702;
    QTest::newRow("AAA1") << "AAA1" << 1 << 703;
    QTest::newRow("XFD1048576") << "XFD1048576" << 1048576 << 16384;
}

void TstSheets::cell_names() {
    QFETCH(QString, name);
    QFETCH(int, row);
    QFETCH(int, col);
    QCOMPARE(sheets::cell_ref_name(row, col), name);
    const auto c = sheets::parse_cell(name.toLower());   // names are read in either case
    QCOMPARE(c.row, row);
    QCOMPARE(c.col, col);
}

void TstSheets::bad_cell_names_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    QTest::newRow("no row") << "AB";
    QTest::newRow("no column") << "12";
    QTest::newRow("row 0") << "A0";
    QTest::newRow("column past XFD") << "XFE1";
    QTest::newRow("reversed") << "1A";
}

void TstSheets::bad_cell_names() {
    QFETCH(QString, name);
    QVERIFY_THROWS_EXCEPTION(WorkbookError, sheets::parse_cell(name));
    Workbook wb;
    QVERIFY_THROWS_EXCEPTION(WorkbookError, wb.active_sheet().set_value(name, "x"));
}

void TstSheets::values_in_memory() {
    Workbook wb;
    Worksheet& ws = wb.active_sheet();
    QCOMPARE(ws.name(), QString("Sheet1"));
    ws.set_value("a1", "Party");
    ws.set_value(2, 1, 1234.5);
    ws.set_value(2, 2, 7);
    ws.set_value("C2", "0987");
    QCOMPARE(ws.text("A1"), QString("Party"));
    QCOMPARE(ws.value(2, 1).toDouble(), 1234.5);
    QCOMPARE(ws.text("B2"), QString("7"));
    QCOMPARE(ws.text("C2"), QString("0987"));
    QCOMPARE(ws.last_row(), 2);
    QCOMPARE(ws.last_col(), 3);
    // Bold over a range marks empty cells too; an empty write keeps the mark.
    ws.set_bold("a1:z1");
    QVERIFY(ws.is_bold("Z1"));
    QVERIFY(ws.is_bold(1, 1));
    QVERIFY(!ws.is_bold("A2"));
    ws.set_value("A1", QString());
    QVERIFY(!ws.value("A1").isValid());
    QVERIFY(ws.is_bold("A1"));
    QCOMPARE(ws.last_row(), 2);
    QCOMPARE(ws.last_col(), 3);
}

void TstSheets::merge_keeps_titles() {
    // The ledger head: titles written into the middle of ranges merged afterwards.
    Workbook wb;
    Worksheet& ws = wb.active_sheet();
    ws.set_value("F1", "SHREE TRADERS");
    ws.set_value("I4", "Report Date: 05-06-2020");
    ws.merge("E1:G1");
    ws.merge("H4:J4");
    QCOMPARE(ws.text("E1"), QString("SHREE TRADERS"));
    QVERIFY(!ws.value("F1").isValid());
    QCOMPARE(ws.text("H4"), QString("Report Date: 05-06-2020"));
    // Two values in one range join in reading order; later writes inside land on the first cell.
    ws.set_value("A3", "Financial");
    ws.set_value("B3", "Ledger");
    ws.merge("B3:A3");
    QCOMPARE(ws.text("A3"), QString("Financial Ledger"));
    ws.set_value("B3", "Report");
    QCOMPARE(ws.text("A3"), QString("Report"));
    QVERIFY(!ws.value("B3").isValid());
    // An overlapping merge takes the earlier one in.
    ws.merge("F1:H1");
    QCOMPARE(ws.merged().size(), 3);
    QVERIFY(ws.merged().contains(sheets::parse_range("E1:H1")));
    QCOMPARE(ws.text("E1"), QString("SHREE TRADERS"));
}

void TstSheets::autofit_widths() {
    Workbook wb;
    Worksheet& ws = wb.active_sheet();
    ws.set_value("A1", "A long ledger heading text");
    ws.merge("A1:C1");                  // spans columns: does not widen A
    ws.set_value("A2", "x");
    ws.set_value("B2", "Particulars of the line");
    ws.set_value("B3", "short");
    ws.autofit_columns();
    QVERIFY(ws.column_width(2) > ws.column_width(1));
    QVERIFY(ws.column_width(2) >= QString("Particulars of the line").size());
    QVERIFY(ws.column_width(1) < 5);
    QCOMPARE(ws.column_width(4), 0.0);
    // Columns written later keep their width until the next fit.
    ws.set_value("D5", "a new wide column value");
    QCOMPARE(ws.column_width(4), 0.0);
    ws.autofit_columns();
    QVERIFY(ws.column_width(4) > 10);
}

void TstSheets::saved_workbook_reads_back() {
    QTemporaryDir dir;
    const QString path = dir.filePath("ledger.xlsx");
    Workbook wb;
    Worksheet& ws = wb.active_sheet();
    ws.set_bold("a1:z1");
    ws.set_bold("a2:z2");
    ws.set_value("F1", "SHREE TRADERS & Co <Main>");
    ws.set_value("A4", "Exchange: NCDEX");
    ws.merge("E1:G1");
    ws.set_value("A5", "Date");
    ws.set_value("B5", "Debit");
    ws.set_value("A6", "01/04/2020");
    ws.set_value("B6", "1234.50");    // numeric text is saved as a number
    ws.set_value("C6", "0987");       // a leading zero stays text
    ws.set_value("D6", 42);
    ws.set_value("E6", "9876543210123456");   // more than 15 digits stays text
    ws.autofit_columns();
    wb.save_as(path);
    QCOMPARE(wb.saved_path(), path);

    const SavedSheet s = read_saved(path, 1);
    QVERIFY2(!s.xml.isEmpty(), "sheet1.xml could not be read from the saved workbook");
    QCOMPARE(s.text.value("E1"), QString("SHREE TRADERS & Co <Main>"));
    QVERIFY(!s.text.contains("F1"));
    QCOMPARE(s.text.value("A4"), QString("Exchange: NCDEX"));
    QCOMPARE(s.text.value("A6"), QString("01/04/2020"));
    QCOMPARE(s.is_number.value("A6"), false);
    QCOMPARE(s.text.value("B6"), QString("1234.5"));
    QCOMPARE(s.is_number.value("B6"), true);
    QCOMPARE(s.text.value("C6"), QString("0987"));
    QCOMPARE(s.is_number.value("C6"), false);
    QCOMPARE(s.text.value("D6"), QString("42"));
    QCOMPARE(s.is_number.value("D6"), true);
    QCOMPARE(s.is_number.value("E6"), false);
    QCOMPARE(s.merges, QStringList{"E1:G1"});
    QVERIFY(s.styled.contains("A1"));
    QVERIFY(s.styled.contains("Z2"));
    QVERIFY(s.styled.contains("E1"));
    QVERIFY(!s.styled.contains("A4"));
    QVERIFY(!s.styled.contains("B6"));
    QVERIFY(s.xml.contains("<cols>"));
    // The bold style really is bold.
    QVERIFY(zip_member(path, "xl/styles.xml").contains("<b/>"));
}

void TstSheets::sheet_order_follows_add() {
    // A sheet added goes before the active one and becomes active, as the exports expect.
    QTemporaryDir dir;
    const QString path = dir.filePath("two.xlsx");
    Workbook wb;
    Worksheet& added = wb.add_sheet();
    QCOMPARE(added.name(), QString("Sheet2"));
    QCOMPARE(wb.sheet_count(), 2);
    QCOMPARE(&wb.active_sheet(), &added);
    QCOMPARE(wb.sheet(0).name(), QString("Sheet2"));
    added.set_value("A1", "grid");
    wb.sheet(1).set_value("A1", "first");
    wb.save_as(path);
    const QByteArray book = zip_member(path, "xl/workbook.xml");
    QVERIFY(book.indexOf("name=\"Sheet2\"") < book.indexOf("name=\"Sheet1\""));
    QCOMPARE(read_saved(path, 1).text.value("A1"), QString("grid"));
    QCOMPARE(read_saved(path, 2).text.value("A1"), QString("first"));
}

void TstSheets::save_failure_leaves_no_file() {
    QTemporaryDir dir;
    Workbook wb;
    wb.active_sheet().set_value("A1", "x");
    const QString missing = dir.filePath("no/such/folder/book.xlsx");
    QVERIFY_THROWS_EXCEPTION(WorkbookError, wb.save_as(missing));
    QVERIFY(!QFile::exists(missing));
    QVERIFY(wb.saved_path().isEmpty());
    // A sheet name the file format refuses.
    Workbook bad;
    bad.add_sheet("a/b");
    const QString path = dir.filePath("bad.xlsx");
    QVERIFY_THROWS_EXCEPTION(WorkbookError, bad.save_as(path));
    QVERIFY(!QFile::exists(path));
}

void TstSheets::show_opens_saved_file() {
    QStringList opened;
    set_shell_open_hook([&](const QString& p) { opened << p; return true; });
    Workbook wb;
    wb.active_sheet().set_value("B2", "User Log");
    const QString path = wb.show();
    QCOMPARE(opened, QStringList{path});
    QVERIFY(path.endsWith(".xlsx"));
    QCOMPARE(read_saved(path, 1).text.value("B2"), QString("User Log"));
    QFile::remove(path);
    // No program to open it: an error, not silence.
    set_shell_open_hook([](const QString&) { return false; });
    QVERIFY_THROWS_EXCEPTION(WorkbookError, wb.show());
    QFile::remove(wb.saved_path());
    set_shell_open_hook({});
}

QTEST_GUILESS_MAIN(TstSheets)
#include "tst_sheets.moc"
