// The PDF writer's document: object numbering, the byte layout (CR LF, markers, xref table,
// trailer), the catalog's viewer settings, the information dictionary, the page formats and the
// output file. Every file written is checked with qpdf and read back with pdftotext.
#include "pdf_fixture.h"

#include "platform/app/end_program.h"
#include "platform/clock/clock.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/vb.h"
#include "support/test_env.h"

#include <QLocale>
#include <clocale>
#include <string>

using namespace tavro;
using namespace pdftest;

class TestPdfDocument : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    int serial = 0;
    QString next_path() { return tmp.filePath(QStringLiteral("doc%1.pdf").arg(++serial)); }

    // Checks what holds for every file: xref entries point at their "n 0 obj" lines, startxref
    // at "xref", each length object holds its stream's byte count, all line ends are CR LF,
    // qpdf finds nothing wrong.
    static void check_file(const QString& path, int pages) {
        const PdfFile f(path);
        QVERIFY2(f.size > 0, "no xref table");
        QVERIFY(f.bytes.startsWith("%PDF-1.3\r\n"));
        QVERIFY(f.bytes.endsWith("%%EOF\r\n"));
        QCOMPARE(f.startxref, f.xref_at);
        for (int n = 1; n < f.size; ++n)
            QVERIFY2(f.bytes.mid(f.offsets[n]).startsWith(QByteArray::number(n) + " 0 obj\r\n"),
                     qPrintable(QStringLiteral("object %1").arg(n)));
        for (int k = 1; k <= pages; ++k) {
            const QByteArray length = f.object(2 * k + 1);
            QCOMPARE(length, QByteArray::number(2 * k + 1) + " 0 obj\r\n" +
                                 QByteArray::number(f.page_content(k).size()) + "\r\nendobj");
        }
        // No bare LF or CR outside the page streams.
        QByteArray outside = f.bytes;
        for (int k = pages; k >= 1; --k) {
            const qsizetype s = outside.indexOf("stream\r\n", f.offsets[2 * k]) + 8;
            outside.remove(s, f.page_content(k).size());
        }
        for (qsizetype i = 0; i < outside.size(); ++i) {
            if (outside[i] == '\n') QVERIFY2(i > 0 && outside[i - 1] == '\r', "bare LF");
            if (outside[i] == '\r') QVERIFY2(i + 1 < outside.size() && outside[i + 1] == '\n', "bare CR");
        }
        const QString problem = structure_problem(path);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

private slots:
    void initTestCase() {
        QVERIFY(tmp.isValid());
        // Numbers must come out with "." whatever the locale says.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(!afm_dir().isEmpty());
    }

    void one_page_fourteen_fonts() {
        const QString path = next_path();
        page_one(path, [](xpvPDF& pdf) {
            pdf.PDFSetFont(1, 8, 0);
            pdf.PDFTextOut(QStringLiteral("Statement of account"), 20, 30);
        });
        check_file(path, 1);
        const PdfFile f(path);
        QCOMPARE(f.size, 22);
        QCOMPARE(f.root, 21);
        QVERIFY(f.object(2).startsWith("2 0 obj\r\n<< /Length 3 0 R\r\n >>\r\nstream\r\n"));
        // Fonts 4..17 as /F1../F14, in the order the folder lists the metric files.
        const QStringList names = {"Courier-Bold", "Courier-BoldOblique", "Courier-Oblique", "Courier",
                                   "Helvetica-Bold", "Helvetica-BoldOblique", "Helvetica-Oblique", "Helvetica",
                                   "Symbol", "Times-Bold", "Times-BoldItalic", "Times-Italic", "Times-Roman",
                                   "ZapfDingbats"};
        for (int i = 0; i < 14; ++i)
            QCOMPARE(f.object(4 + i), QByteArray::number(4 + i) + " 0 obj\r\n<< /Type /Font\r\n/Subtype /Type1\r\n/Name /F" +
                                          QByteArray::number(i + 1) + "\r\n/BaseFont /" + names[i].toLatin1() +
                                          "\r\n/Encoding /WinAnsiEncoding\r\n>>\r\nendobj");
        QCOMPARE(f.object(18), QByteArray("18 0 obj\r\n<< /Type /Pages\r\n/Kids [\r\n20 0 R\r\n]\r\n/Count 1\r\n>>\r\nendobj"));
        QByteArray resources = "19 0 obj\r\n<< /ProcSet [ /PDF /Text /ImageC]\r\n/XObject << \r\n>>\r\n/Font << \r\n";
        for (int i = 1; i <= 14; ++i) resources += "/F" + QByteArray::number(i) + " " + QByteArray::number(3 + i) + " 0 R \r\n";
        resources += ">>\r\n>>\r\nendobj";
        QCOMPARE(f.object(19), resources);
        QCOMPARE(f.object(20), QByteArray("20 0 obj\r\n<< /Type /Page\r\n/Parent 18 0 R\r\n/MediaBox [ 0 0 595 842]\r\n"
                                          "/Resources 19 0 R\r\n/Contents 2 0 R\r\n>>\r\nendobj"));
        QCOMPARE(f.object(21), QByteArray("21 0 obj\r\n<<\r\n/Type /Catalog\r\n/Pages 18 0 R\r\n/OpenAction [20 0 R /Fit]\r\n"
                                          "/PageMode /UseOutlines\r\n>>\r\nendobj"));
        // The table: 22 entries of 20 bytes, the free head first.
        const qsizetype table = f.bytes.indexOf("0 22\r\n", f.xref_at) + 6;
        QCOMPARE(f.bytes.mid(table, 20), QByteArray("0000000000 65535 f\r\n"));
        QCOMPARE(f.bytes.mid(table + 20, 20), QByteArray("0000000010 00000 n\r\n"));
        QVERIFY(f.bytes.mid(table + 22 * 20).startsWith("trailer\r\n<< /Size 22\r\n/Root 21 0 R\r\n/Info 1 0 R\r\n>>\r\nstartxref\r\n"));
        // Every object chunk is followed by one empty line.
        QVERIFY(f.bytes.contains("endobj\r\n%FIN_OBJ/%\r\n\r\n21 0 obj"));
        QCOMPARE(extract_text(path), QStringLiteral("Statement of account"));
    }

    void two_pages_and_markers() {
        const QString path = next_path();
        {
            xpvPDF pdf;
            begin_standard(pdf, path);
            pdf.PDFSetFont(1, 8, 2);
            pdf.PDFTextOut(QStringLiteral("First page"), 20, 30);
            pdf.PDFEndPage();
            pdf.PDFNewPage();
            QCOMPARE(pdf.PDFPageNumber(), 2);
            pdf.PDFTextOut(QStringLiteral("Second page"), 20, 30);
            pdf.PDFEndPage();
            pdf.PDFEndDoc();
            QCOMPARE(pdf.PDFNbPage(), 2);
        }
        check_file(path, 2);
        const PdfFile f(path);
        QCOMPARE(f.size, 25);
        QCOMPARE(f.root, 24);
        QVERIFY(f.object(2).contains("/Length 3 0 R"));
        QVERIFY(f.object(4).contains("/Length 5 0 R"));
        QVERIFY(f.object(6).contains("/BaseFont /Courier-Bold\r\n"));
        QVERIFY(f.object(19).contains("/BaseFont /ZapfDingbats\r\n"));
        QVERIFY(f.object(20).contains("/Kids [\r\n22 0 R\r\n23 0 R\r\n]\r\n/Count 2"));
        QVERIFY(f.object(21).startsWith("21 0 obj\r\n<< /ProcSet"));
        QVERIFY(f.object(22).contains("/Contents 2 0 R"));
        QVERIFY(f.object(23).contains("/Contents 4 0 R"));
        QVERIFY(f.object(24).contains("/Pages 20 0 R"));
        // The second page's stream opens with the marker line, the first page's does not.
        QVERIFY(!f.page_content(1).startsWith("%DEBUT_OBJ/%"));
        QVERIFY(f.page_content(2).startsWith("%DEBUT_OBJ/%\r\nq 0 g \r\n%DEBUT_TEXT/%"));

        // The comment lines outside the page streams, and nothing else.
        QByteArray outside = f.bytes;
        for (int k = 2; k >= 1; --k) {
            const qsizetype s = outside.indexOf("stream\r\n", f.offsets[2 * k]) + 8;
            outside.remove(s, f.page_content(k).size());
        }
        QList<QByteArray> comments;
        for (const QByteArray& line : crlf_lines(outside))
            if (line.startsWith('%')) comments << line;
        QCOMPARE(comments, (QList<QByteArray>{"%PDF-1.3", "%FIN_OBJ/%", "%DEBUT_OBJ/%", "%FIN_OBJ/%", "%DEBUT_OBJ/%",
                                              "%FIN_OBJ/%", "%FIN_OBJ/%", "%%EOF"}));
        QVERIFY(f.bytes.contains("endobj\r\n%FIN_OBJ/%\r\n\r\n%DEBUT_OBJ/%\r\n3 0 obj\r\n"));
        QVERIFY(f.bytes.contains("\r\n\r\n%DEBUT_OBJ/%\r\n20 0 obj\r\n"));
        QVERIFY(f.bytes.contains("\r\n\r\n5 0 obj\r\n"));   // the last page's length: no markers
        QCOMPARE(extract_text(path, 1), QStringLiteral("First page"));
        QCOMPARE(extract_text(path, 2), QStringLiteral("Second page"));
    }

    void empty_document() {
        const QString path = next_path();
        {
            xpvPDF pdf;
            begin_standard(pdf, path);
            pdf.PDFEndDoc();
        }
        check_file(path, 1);
        const PdfFile f(path);
        QCOMPARE(f.page_content(1), QByteArray());
        QCOMPARE(f.object(3), QByteArray("3 0 obj\r\n0\r\nendobj"));
        QVERIFY(f.bytes.contains("stream\r\nendstream\r\n"));
    }

    // A stream holding only the lines "BT" and "ET" measures 8 bytes on page 1 and 22 on a
    // later page, whose stream starts with the marker line.
    void stream_lengths_count_every_byte() {
        const QString path = next_path();
        {
            xpvPDF pdf;
            begin_standard(pdf, path);
            pdf.PDFSetFont(1, 8, 0);
            for (int i = 1; i <= 40; ++i) pdf.PDFTextOut(QStringLiteral("Line %1 (a\\b)").arg(i), 20, 20.0 + i * 10);
            pdf.PDFEndPage();
            pdf.PDFNewPage();
            pdf.PDFEndPage();
            pdf.PDFNewPage();
            pdf.PDFTextOut(QStringLiteral("Third"), 20, 30);
            pdf.PDFEndPage();
            pdf.PDFEndDoc();
        }
        check_file(path, 3);
        const PdfFile f(path);
        QCOMPARE(f.page_content(2), QByteArray("%DEBUT_OBJ/%\r\n"));
        QCOMPARE(f.object(5), QByteArray("5 0 obj\r\n14\r\nendobj"));
        QCOMPARE(extract_text(path, 3), QStringLiteral("Third"));
    }

    void catalog_settings_data() {
        QTest::addColumn<int>("zoom");          // -1: not set
        QTest::addColumn<int>("layout");        // -99: not set
        QTest::addColumn<bool>("thumbs");
        QTest::addColumn<int>("prefs");         // -1: not set
        QTest::addColumn<QByteArray>("expected");   // catalog lines after /Pages
        QTest::addColumn<bool>("layout_message");
        QTest::newRow("defaults") << -1 << -99 << false << -1
                                  << QByteArray("/OpenAction [P 0 R /Fit]\r\n/PageLayout /SinglePage\r\n") << false;
        QTest::newRow("fit width, one column") << 1 << 1 << false << -1
                                  << QByteArray("/OpenAction [P 0 R /FitH null]\r\n/PageLayout /OneColumn\r\n") << false;
        QTest::newRow("actual size, two columns") << 2 << 2 << false << -1
                                  << QByteArray("/OpenAction [P 0 R /XYZ null null 1]\r\n/PageLayout /TwoColumnLeft\r\n") << false;
        QTest::newRow("zoom 150, layout 3") << 150 << 3 << false << -1
                                  << QByteArray("/OpenAction [P 0 R /XYZ null null 1.50]\r\n") << false;
        QTest::newRow("layout -1") << 0 << -1 << false << -1
                                  << QByteArray("/OpenAction [P 0 R /Fit]\r\n/PageLayout /SinglePage\r\n") << true;
        QTest::newRow("thumbs") << 0 << 3 << true << -1
                                  << QByteArray("/OpenAction [P 0 R /Fit]\r\n/PageMode /UseThumbs\r\n") << false;
        QTest::newRow("preferences 135") << 0 << 3 << false << 135
                                  << QByteArray("/OpenAction [P 0 R /Fit]\r\n/ViewerPreferences<<\r\n/HideToolbar true\r\n"
                                                "/HideWindowUI true\r\n/CenterWindow true\r\n>>\r\n") << false;
        QTest::newRow("preferences 642") << 0 << 3 << false << 642
                                  << QByteArray("/OpenAction [P 0 R /Fit]\r\n/ViewerPreferences<<\r\n/HideMenubar true\r\n"
                                                "/DisplayDocTitle true\r\n/FitWindow true\r\n>>\r\n") << false;
        QTest::newRow("preferences 0") << 0 << 3 << false << 0
                                  << QByteArray("/OpenAction [P 0 R /Fit]\r\n/ViewerPreferences<<\r\n>>\r\n") << false;
    }
    void catalog_settings() {
        QFETCH(int, zoom);
        QFETCH(int, layout);
        QFETCH(bool, thumbs);
        QFETCH(int, prefs);
        QFETCH(QByteArray, expected);
        QFETCH(bool, layout_message);
        const QString path = next_path();
        ScriptedDialogs dialogs;
        {
            xpvPDF pdf;
            QVERIFY(!pdf.PDFGetZoomMode().isValid());
            QVERIFY(!pdf.PDFGetLayoutMode().isValid());
            pdf.PDFFileName(path);
            pdf.PDFLoadAfm(afm_dir());
            if (zoom >= 0) pdf.PDFSetZoomMode(zoom);
            if (layout != -99) pdf.PDFSetLayoutMode(layout);
            pdf.PDFUseThumbs(thumbs);
            if (prefs >= 0) pdf.PDFSetViewerPreferences(prefs);
            if (zoom >= 0) QCOMPARE(pdf.PDFGetZoomMode().toInt(), zoom);
            pdf.PDFBeginDoc();
            pdf.PDFEndPage();
            pdf.PDFEndDoc();
        }
        if (layout_message) {
            QCOMPARE(dialogs.messages(), QStringList{"Layout incorrect : -1.\r\nLayout will be set to simple single page."});
            QCOMPARE(dialogs.shown().front().title, QStringLiteral("Layout Mode - xpvPDF 1.0"));
            QCOMPARE(dialogs.shown().front().icon, int(vbCritical));
        } else {
            QVERIFY(dialogs.messages().isEmpty());
        }
        check_file(path, 1);
        const PdfFile f(path);
        expected.replace("[P ", "[20 ");
        QCOMPARE(f.object(f.root), "21 0 obj\r\n<<\r\n/Type /Catalog\r\n/Pages 18 0 R\r\n" + expected + ">>\r\nendobj");
    }

    // Information strings are escaped, so a ")" or "\" in a title cannot break the file.
    void information_dictionary() {
        const QString path = next_path();
        FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(9, 30, 5)));
        {
            xpvPDF pdf;
            pdf.PDFAuthor(QStringLiteral("Ram (Sons)"));
            pdf.PDFSubject(QStringLiteral("Dues \\ 2024"));
            pdf.PDFKeywords(QStringLiteral("ledger"));
            pdf.PDFCreator(QStringLiteral("Tavro"));
            pdf.PDFProducer(QStringLiteral("xpvPDF"));
            begin_standard(pdf, path, QStringLiteral("Ledger of A(1) :) \\ end"));
            pdf.PDFSetFont(1, 8, 0);
            pdf.PDFTextOut(QStringLiteral("Body"), 20, 30);
            pdf.PDFEndPage();
            pdf.PDFEndDoc();
        }
        check_file(path, 1);
        const PdfFile f(path);
        QCOMPARE(f.object(1), QByteArray("1 0 obj\r\n<<\r\n/Producer (xpvPDF)\r\n/Author (Ram \\(Sons\\))\r\n"
                                         "/CreationDate (D:20240305093005)\r\n/Creator (Tavro)\r\n/Keywords (ledger)\r\n"
                                         "/Subject (Dues \\\\ 2024)\r\n/Title (Ledger of A\\(1\\) :\\) \\\\ end)\r\n"
                                         "/ModDate ()\r\n>>\r\nendobj"));
        QCOMPARE(pdfinfo_field(path, QStringLiteral("Title")), QStringLiteral("Ledger of A(1) :) \\ end"));
        QCOMPARE(pdfinfo_field(path, QStringLiteral("Author")), QStringLiteral("Ram (Sons)"));
        QCOMPARE(extract_text(path), QStringLiteral("Body"));
    }

    // PDFInit clears the information strings but the title.
    void init_keeps_the_title() {
        const QString path = next_path();
        {
            xpvPDF pdf;
            pdf.PDFTitle(QStringLiteral("Kept"));
            pdf.PDFAuthor(QStringLiteral("Dropped"));
            pdf.PDFInit();
            begin_standard(pdf, path, QStringLiteral("Kept"));
            pdf.PDFEndDoc();
        }
        const PdfFile f(path);
        QVERIFY(f.object(1).contains("/Author ()\r\n"));
        QVERIFY(f.object(1).contains("/Title (Kept)\r\n"));
    }

    void output_file_names() {
        TestHome home;
        // A Windows path of the installation lands under the installation root.
        {
            xpvPDF pdf;
            pdf.PDFFileName(QStringLiteral("c:\\dataex\\ledger.pdf"));
            QCOMPARE(pdf.PDFGetFileName(), QStringLiteral("c:\\dataex\\ledger.pdf"));
            pdf.PDFLoadAfm(afm_dir());
            pdf.PDFBeginDoc();
            pdf.PDFEndDoc();
        }
        const QString mapped = home.file(QStringLiteral("c:\\dataex\\ledger.pdf"));
        QVERIFY(QFile::exists(mapped));
        QCOMPARE(structure_problem(mapped), QString());
        // A bare name is created in the current folder.
        const QString saved = QDir::currentPath();
        QDir::setCurrent(tmp.path());
        {
            xpvPDF pdf;
            pdf.PDFFileName(QStringLiteral("ledger.pdf"));
            pdf.PDFLoadAfm(afm_dir());
            pdf.PDFBeginDoc();
            pdf.PDFEndDoc();
        }
        QDir::setCurrent(saved);
        QVERIFY(QFile::exists(tmp.filePath(QStringLiteral("ledger.pdf"))));
        // An empty name creates nothing, and the document cannot start.
        {
            xpvPDF pdf;
            pdf.PDFFileName(QString());
            bool thrown = false;
            try {
                pdf.PDFBeginDoc();
            } catch (const VbError& e) {
                thrown = e.number() == 75;
            }
            QVERIFY(thrown);
        }
        // A file that cannot be created is reported when the document starts, not lost.
        {
            xpvPDF pdf;
            pdf.PDFFileName(tmp.filePath(QStringLiteral("no/such/folder/x.pdf")));
            bool thrown = false;
            try {
                pdf.PDFBeginDoc();
            } catch (const VbError& e) {
                thrown = e.number() == 75 && e.text().contains(QStringLiteral("x.pdf"));
            }
            QVERIFY(thrown);
        }
        // The file is created (emptied) by PDFFileName itself.
        const QString path = next_path();
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old content");
        }
        xpvPDF pdf;
        pdf.PDFFileName(path);
        QCOMPARE(QFileInfo(path).size(), 0);
    }

    void confirm_and_view() {
        const QString path = next_path();
        ScriptedDialogs dialogs;
        QStringList opened;
        set_shell_open_hook([&opened](const QString& p) {
            opened << p;
            return true;
        });
        {
            xpvPDF pdf;
            pdf.PDFConfirm(true);
            pdf.PDFFileName(path);
            pdf.PDFLoadAfm(afm_dir());
            pdf.PDFView(true);
            pdf.PDFBeginDoc();
            pdf.PDFEndDoc();
        }
        set_shell_open_hook({});
        QCOMPARE(dialogs.messages(), QStringList{"PDF file generated."});
        QCOMPARE(dialogs.shown().front().title, QStringLiteral("Generated PDF file - xpvPDF 1.0"));
        QCOMPARE(opened, QStringList{QFileInfo(path).absoluteFilePath()});
    }

    // A second document on the same object numbers its objects from 1 again, declares the same
    // fonts and takes the page format set for it.
    void second_document_on_the_same_object() {
        const QString first = next_path(), second = next_path();
        {
            xpvPDF pdf;
            pdf.PDFTitle(QStringLiteral("One"));
            pdf.PDFFileName(first);
            pdf.PDFLoadAfm(afm_dir());
            pdf.PDFFormatPage(qint32(0));
            pdf.PDFOrientation(0);
            pdf.PDFSetUnit(0);
            pdf.PDFBeginDoc();
            pdf.PDFSetFont(1, 8, 0);
            pdf.PDFTextOut(QStringLiteral("One A"), 20, 30);
            pdf.PDFEndPage();
            pdf.PDFNewPage();
            pdf.PDFTextOut(QStringLiteral("One B"), 20, 30);
            pdf.PDFSetBookmark(QStringLiteral("Mark"), 0, 30);
            pdf.PDFEndPage();
            pdf.PDFEndDoc();

            pdf.PDFTitle(QStringLiteral("Two"));
            pdf.PDFFileName(second);
            pdf.PDFFormatPage(qint32(0));
            pdf.PDFOrientation(1);
            pdf.PDFBeginDoc();
            pdf.PDFSetFont(1, 8, 0);
            pdf.PDFTextOut(QStringLiteral("Two A"), 20, 30);
            pdf.PDFEndPage();
            pdf.PDFEndDoc();
        }
        check_file(first, 2);
        check_file(second, 1);
        const PdfFile a(first), b(second);
        QVERIFY(a.object(a.size - 2).contains("/Type /Outlines"));
        QCOMPARE(b.size, 22);
        QVERIFY(b.object(20).contains("/MediaBox [ 0 0 595 842]"));
        QVERIFY(a.object(22).contains("/MediaBox [ 0 0 842 595]"));
        QVERIFY(b.object(19).contains("/F1 4 0 R \r\n"));
        QVERIFY(!b.object(21).contains("/Outlines"));
        QCOMPARE(extract_text(second), QStringLiteral("Two A"));
    }

    void page_formats_data() {
        QTest::addColumn<QVariant>("format");
        QTest::addColumn<int>("orientation");   // -1: not set
        QTest::addColumn<QByteArray>("mediabox");
        QTest::addColumn<QString>("message");
        QTest::newRow("A4 as given") << QVariant(qint32(0)) << -1 << QByteArray("595.28 841.89") << QString();
        QTest::newRow("A4 portrait") << QVariant(qint32(0)) << 1 << QByteArray("595 842") << QString();
        QTest::newRow("A4 landscape") << QVariant(qint32(0)) << 0 << QByteArray("842 595") << QString();
        QTest::newRow("A3 portrait") << QVariant(qint32(1)) << 1 << QByteArray("842 1191") << QString();
        QTest::newRow("A5 portrait") << QVariant(qint32(2)) << 1 << QByteArray("421 595") << QString();
        QTest::newRow("Letter") << QVariant(qint32(3)) << -1 << QByteArray("612 792") << QString();
        QTest::newRow("Legal") << QVariant(qint32(4)) << -1 << QByteArray("612 1008") << QString();
        QTest::newRow("code 7") << QVariant(qint32(7)) << -1 << QByteArray("595.28 841.89")
                                << QStringLiteral("Format page set incorrectly : 7.\r\nFormat page set to A4.");
        QTest::newRow("16-bit code") << QVariant::fromValue<short>(0) << -1 << QByteArray("595.28 841.89")
                                     << QStringLiteral("Format page set incorrectly : 0.\r\nFormat page set to A4");
        QTest::newRow("doubles") << QVariant::fromValue(QList<double>{300.5, 400.25}) << -1
                                 << QByteArray("300.5 400.25") << QString();
        QTest::newRow("doubles portrait") << QVariant::fromValue(QList<double>{300.5, 400.25}) << 1
                                          << QByteArray("300 400") << QString();
        QTest::newRow("bad orientation") << QVariant(qint32(0)) << 5 << QByteArray("595 842")
                                         << QStringLiteral("Orientation set incorrectly: 5.\r\nOrientation set to portrait.");
    }
    void page_formats() {
        QFETCH(QVariant, format);
        QFETCH(int, orientation);
        QFETCH(QByteArray, mediabox);
        QFETCH(QString, message);
        const QString path = next_path();
        ScriptedDialogs dialogs;
        {
            xpvPDF pdf;
            pdf.PDFFileName(path);
            pdf.PDFLoadAfm(afm_dir());
            pdf.PDFFormatPage(format);
            if (orientation >= 0) pdf.PDFOrientation(orientation);
            pdf.PDFBeginDoc();
            pdf.PDFEndPage();
            pdf.PDFEndDoc();
        }
        QCOMPARE(dialogs.messages(), message.isEmpty() ? QStringList() : QStringList{message});
        check_file(path, 1);
        QVERIFY(PdfFile(path).object(20).contains("/MediaBox [ 0 0 " + mediabox + "]"));
    }

    // Each page takes its own page-format row; a page keeps the previous format unless set.
    void format_per_page() {
        const QString path = next_path();
        {
            xpvPDF pdf;
            begin_standard(pdf, path);
            pdf.PDFEndPage();
            pdf.PDFOrientation(0);   // page 2 landscape
            pdf.PDFNewPage();
            pdf.PDFEndPage();
            pdf.PDFNewPage();        // page 3 keeps it
            pdf.PDFEndPage();
            pdf.PDFEndDoc();
        }
        check_file(path, 3);
        const PdfFile f(path);
        const int pages = 2 * 3 + 14 + 2;   // page tree number
        QVERIFY(f.object(pages + 2).contains("/MediaBox [ 0 0 595 842]"));
        QVERIFY(f.object(pages + 3).contains("/MediaBox [ 0 0 842 595]"));
        QVERIFY(f.object(pages + 4).contains("/MediaBox [ 0 0 842 595]"));
    }

    void units_and_margins() {
        ScriptedDialogs dialogs;
        xpvPDF pdf;
        QCOMPARE(pdf.PDFGetUnit(), QStringLiteral("cm"));
        pdf.PDFSetUnit(0);
        QCOMPARE(pdf.PDFGetUnit(), QStringLiteral("pt"));
        pdf.PDFSetUnit(1);
        QCOMPARE(pdf.PDFGetUnit(), QStringLiteral("mm"));
        pdf.PDFSetUnit(2);
        QCOMPARE(pdf.PDFGetUnit(), QStringLiteral("cm"));
        pdf.PDFSetUnit(9);
        QCOMPARE(pdf.PDFGetUnit(), QStringLiteral("cm"));
        QCOMPARE(dialogs.messages(), QStringList{"Incorrect Unit of Measure : 9.\r\nUsing centimeter "});
        QCOMPARE(dialogs.shown().front().title, QStringLiteral("Error in measurement unit - xpvPDF 1.0"));

        pdf.PDFSetLeftMargin(2.5);
        QCOMPARE(pdf.PDFGetLeftMargin(), 2.0);
        pdf.PDFSetLeftMargin(3.5);
        QCOMPARE(pdf.PDFGetLeftMargin(), 4.0);
        pdf.PDFSetCellMargin(4.5);
        QCOMPARE(pdf.PDFGetCellMargin(), 4.0);
        int left = 10, top = 20, right = -1, bottom = -1;
        pdf.PDFSetMargins(left, top, right, bottom);
        QCOMPARE(right, 10);
        QCOMPARE(bottom, 20);
        QCOMPARE(pdf.PDFGetRightMargin(), 10.0);
        QCOMPARE(pdf.PDFGetBottomMargin(), 20.0);
        pdf.PDFSetMargins(1, 2, 3, 4);
        QCOMPARE(pdf.PDFGetTopMargin(), 2.0);
        QCOMPARE(pdf.PDFGetBottomMargin(), 4.0);

        QCOMPARE(pdf.PDFGetPageWidth(), 595.28);
        pdf.PDFPageWidth(500.5);
        pdf.PDFPageHeight(700.25);
        QCOMPARE(pdf.PDFGetPageWidth(), 500.5);
        QCOMPARE(pdf.PDFGetPageHeight(), 700.25);
        QCOMPARE(pdf.PDFGetX(), 1);
        QCOMPARE(pdf.PDFGetY(), 1);
    }

    void number_helpers_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("a4 width") << 595.28 << 2 << "595.28";
        QTest::newRow("whole") << 10.0 << 2 << "10.00";
        QTest::newRow("negative") << -3.5 << 2 << "-3.50";
        QTest::newRow("five places") << 0.707107 << 5 << "0.70711";
        QTest::newRow("no places") << 700.4 << 0 << "700.";
        QTest::newRow("no grouping") << 1234.5 << 2 << "1234.50";
        QTest::newRow("small") << 0.004 << 2 << "0.00";
    }
    void number_helpers() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(pdf::format_number(value, decimals), text);
        // Also under a C library locale whose decimal separator is ",", where one is installed.
        const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
            if (!std::setlocale(LC_NUMERIC, name)) continue;
            const QString got = pdf::format_number(value, decimals);
            std::setlocale(LC_NUMERIC, saved.c_str());
            QCOMPARE(got, text);
            break;
        }
        std::setlocale(LC_NUMERIC, saved.c_str());
    }

    void offsets_and_colours() {
        QCOMPARE(pdf::pad_offset(17), QStringLiteral("0000000017"));
        QCOMPARE(pdf::pad_offset(12345678901LL), QStringLiteral("12345678901"));
        int r = -1, g = -1, b = -1;
        pdf::long_to_rgb(255, r, g, b);
        QCOMPARE((QList<int>{r, g, b}), (QList<int>{255, 0, 0}));
        pdf::long_to_rgb(65280, r, g, b);
        QCOMPARE((QList<int>{r, g, b}), (QList<int>{0, 255, 0}));
        pdf::long_to_rgb(0xFF0000, r, g, b);
        QCOMPARE((QList<int>{r, g, b}), (QList<int>{0, 0, 255}));
        QVERIFY_THROWS_EXCEPTION(VbError, pdf::long_to_rgb(0x1000000, r, g, b));
        QVERIFY_THROWS_EXCEPTION(VbError, pdf::long_to_rgb(-1, r, g, b));
    }

    // The watermark: pink Helvetica-Bold at 45 degrees, drawn by PDFNewPage, PDFEndPage and
    // PDFEndDoc while a page is open.
    void watermark() {
        const QString path = next_path();
        {
            xpvPDF pdf;
            pdf.PDFWatermark(QStringLiteral("COPY"));
            begin_standard(pdf, path);
            pdf.PDFSetFont(1, 8, 0);
            pdf.PDFSetTextColor(0);
            pdf.PDFTextOut(QStringLiteral("Body one"), 20, 30);
            pdf.PDFEndPage();
            pdf.PDFNewPage();
            pdf.PDFSetFont(1, 8, 0);
            pdf.PDFSetTextColor(0);
            pdf.PDFTextOut(QStringLiteral("Body two"), 20, 30);
            pdf.PDFEndPage();
            pdf.PDFEndDoc();
        }
        check_file(path, 2);
        const PdfFile f(path);
        const QByteArray p1 = f.page_content(1), p2 = f.page_content(2);
        QCOMPARE(p1.count("(COPY) Tj"), 1);   // page 1: PDFEndPage
        QCOMPARE(p2.count("(COPY) Tj"), 3);   // page 2: PDFNewPage, PDFEndPage, PDFEndDoc
        QVERIFY(p1.contains("q 1.000 0.753 0.796 rg \r\n%DEBUT_TEXT/%\r\nBT\r\n0.70711 0.70711 -0.70711 0.70711 "));
        QVERIFY(p1.contains("/F5 50.00 Tf\r\n(COPY) Tj"));   // Helvetica-Bold
        // Always at the same place.
        const QRegularExpression tm(QStringLiteral("0\\.70711 0\\.70711 -0\\.70711 0\\.70711 [0-9.]+ [0-9.]+ Tm"));
        QSet<QString> places;
        for (const QByteArray& content : {p1, p2})
            for (auto it = tm.globalMatch(QString::fromLatin1(content)); it.hasNext();) places << it.next().captured();
        QCOMPARE(places.size(), 1);
        QVERIFY(extract_text(path, 2).contains(QStringLiteral("Body two")));
    }
};

QTEST_GUILESS_MAIN(TestPdfDocument)
#include "tst_pdf_document.moc"
