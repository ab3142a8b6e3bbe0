// The PDF writer's fonts, metrics and text: the font list of a metric folder, the choice of
// font, widths, text lines, underlines, rotation, cells and links.
#include "pdf_fixture.h"

#include "platform/dialogs/dialogs.h"
#include "platform/text/vb.h"
#include "support/test_env.h"

using namespace tavro;
using namespace pdftest;

namespace {

// Writes a metric file whose character metrics run over the given codes, all of one width.
void write_afm(const QString& path, int from, int to, int width, const QByteArray& before = {},
               const QByteArray& stop = "C -1 ; WX 500 ; N .notdef ; B 0 0 0 0 ;\nEndCharMetrics\nEndFontMetrics\n") {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("StartFontMetrics 3.0\nFontName Mini\n" + before + "StartCharMetrics 99\n");
    for (int c = from; c <= to; ++c) f.write("C " + QByteArray::number(c) + " ; WX " + QByteArray::number(width) + " ; N g ; B 0 0 1 1 ;\n");
    f.write(stop);
}

// The current font's name, as PDFGetStringWidth writes it back for an empty name.
QString current_font(xpvPDF& pdf) {
    QString name;
    pdf.PDFGetStringWidth(QString(), name, 10);
    return name;
}

struct EnvVar {
    QByteArray name, saved;
    bool had;
    EnvVar(const char* n, const QString& value) : name(n), saved(qgetenv(n)), had(qEnvironmentVariableIsSet(n)) {
        if (value.isNull())
            qunsetenv(n);
        else
            qputenv(n, value.toLocal8Bit());
    }
    ~EnvVar() {
        if (had)
            qputenv(name.constData(), saved);
        else
            qunsetenv(name.constData());
    }
};

} // namespace

class TestPdfText : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    int serial = 0;
    QString next_path() { return tmp.filePath(QStringLiteral("text%1.pdf").arg(++serial)); }

private slots:
    void initTestCase() {
        QVERIFY(tmp.isValid());
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(!afm_dir().isEmpty());
    }

    void set_font_data() {
        QTest::addColumn<int>("font");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("underlined");
        QTest::newRow("courier bold") << 1 << 2 << "Courier-Bold" << false;
        QTest::newRow("courier") << 1 << 0 << "Courier" << false;
        QTest::newRow("arial bold italic") << 0 << 12 << "Helvetica-BoldOblique" << false;
        QTest::newRow("times italic") << 2 << 1 << "Times-Italic" << false;
        QTest::newRow("times") << 2 << 0 << "Times-Roman" << false;
        QTest::newRow("times bold italic") << 2 << 21 << "Times-BoldItalic" << false;
        QTest::newRow("courier underlined") << 1 << 3 << "Courier" << true;
        QTest::newRow("helvetica oblique") << 0 << 1 << "Helvetica-Oblique" << false;
        QTest::newRow("zapf") << 4 << 0 << "ZapfDingbats" << false;
    }
    void set_font() {
        QFETCH(int, font);
        QFETCH(int, style);
        QFETCH(QString, name);
        QFETCH(bool, underlined);
        const QByteArray content = page_one(next_path(), [&](xpvPDF& pdf) {
            pdf.PDFSetFont(font, 8, style);
            QCOMPARE(current_font(pdf), name);
            pdf.PDFTextOut(QStringLiteral("x"), 20, 30);
        });
        QCOMPARE(content.contains(" re f\r\n"), underlined);
        QVERIFY(content.contains(" 8.00 Tf\r\n"));
    }

    void bad_font_code() {
        ScriptedDialogs dialogs;
        const QString path = next_path();
        const QByteArray content = page_one(path, [&](xpvPDF& pdf) {
            pdf.PDFSetFont(7, 8, 0);
            QCOMPARE(current_font(pdf), QStringLiteral("Times-Roman"));
            pdf.PDFTextOut(QStringLiteral("Fallback"), 20, 30);
        });
        QCOMPARE(dialogs.messages(), QStringList{"Font name set incorrectly : 7.\r\nFont set to Times New Roman."});
        QCOMPARE(dialogs.shown().front().title, QStringLiteral("Font name - xpvPDF 1.0"));
        QVERIFY(content.contains("/F13 8.00 Tf\r\n"));   // Times-Roman in the folder's order
        QCOMPARE(extract_text(path), QStringLiteral("Fallback"));
    }

    void widths() {
        xpvPDF pdf;
        pdf.PDFLoadAfm(afm_dir());
        pdf.PDFSetFont(1, 8, 0);
        QCOMPARE(pdf.PDFGetStringWidth(QStringLiteral("Total"), QStringLiteral("Courier"), 8), 24.0);
        QString name;
        QCOMPARE(pdf.PDFGetStringWidth(QString(), name, 8), 0.0);
        QCOMPARE(name, QStringLiteral("Courier"));
        QCOMPARE(pdf.PDFGetStringWidth(QStringLiteral("AV"), QStringLiteral("Helvetica"), 10), 13.34);   // 667 + 667
        QCOMPARE(pdf.PDFGetStringWidth(QStringLiteral("1"), QStringLiteral("Times-Roman"), 1000), 500.0);
        QVERIFY_THROWS_EXCEPTION(VbError, pdf.PDFGetStringWidth(QStringLiteral("x"), QStringLiteral("Garamond"), 10));
        // A character of code 0 is outside the width table.
        QVERIFY_THROWS_EXCEPTION(VbError, pdf.PDFGetStringWidth(QString(QChar(0)), QStringLiteral("Courier"), 10));
    }

    void metric_file_reading() {
        QTemporaryDir dir;
        write_afm(dir.filePath(QStringLiteral("Mini.afm")), 32, 126, 500);
        write_afm(dir.filePath(QStringLiteral("NoStop.afm")), 32, 126, 500, {}, {});
        write_afm(dir.filePath(QStringLiteral("EarlyStop.afm")), 32, 126, 500, "Comment bad -1 ; line\n");
        xpvPDF pdf;
        pdf.PDFLoadAfm(dir.path());
        auto width = [&pdf](const QString& text, const char* font) {
            return pdf.PDFGetStringWidth(text, QString::fromLatin1(font), 10);
        };
        QCOMPARE(width(QStringLiteral("A~ "), "Mini"), 15.0);
        QCOMPARE(width(QString(QChar(31)), "Mini"), 0.0);
        QCOMPARE(width(QString(QChar(127)), "Mini"), 0.0);
        QCOMPARE(width(QString(QChar(0xE9)), "Mini"), 0.0);
        QCOMPARE(width(QStringLiteral("abc"), "NoStop"), 0.0);   // no stop line: every width 0
        QVERIFY_THROWS_EXCEPTION(VbError, width(QStringLiteral("a"), "EarlyStop"));
        // A changed metric file is read again.
        write_afm(dir.filePath(QStringLiteral("Mini.afm")), 32, 126, 250);
        {
            QFile touched(dir.filePath(QStringLiteral("Mini.afm")));
            QVERIFY(touched.open(QIODevice::ReadWrite));
            QVERIFY(touched.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        }
        QCOMPARE(width(QStringLiteral("ab"), "Mini"), 5.0);
    }

    void font_list_of_a_folder() {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(afm_dir() + QStringLiteral("/Courier.afm"), dir.filePath(QStringLiteral("Courier.afm"))));
        QVERIFY(QFile::copy(afm_dir() + QStringLiteral("/Courier-Bold.afm"), dir.filePath(QStringLiteral("Courier-Bold.afm"))));
        QFile notes(dir.filePath(QStringLiteral("notes.txt")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("not a metric file");
        notes.close();
        const QString path = next_path();
        {
            xpvPDF pdf;
            pdf.PDFFileName(path);
            pdf.PDFLoadAfm(dir.path());
            pdf.PDFSetUnit(0);
            pdf.PDFBeginDoc();
            pdf.PDFSetFont(1, 10, 0);
            pdf.PDFTextOut(QStringLiteral("Two fonts"), 20, 30);
            // A font the folder has no metrics for: named F0, and measuring it fails.
            pdf.PDFSetFont(0, 10, 0);
            QVERIFY_THROWS_EXCEPTION(VbError, pdf.PDFTextOut(QStringLiteral("Helv"), 20, 60));
            pdf.PDFEndPage();
            pdf.PDFEndDoc();
        }
        const PdfFile f(path);
        QCOMPARE(f.size, 10);   // info, content, length, 2 fonts, tree, resources, page, catalog
        QVERIFY(f.object(4).contains("/Name /F1\r\n/BaseFont /Courier-Bold\r\n"));
        QVERIFY(f.object(5).contains("/Name /F2\r\n/BaseFont /Courier\r\n"));
        QVERIFY(f.object(7).contains("/F2 5 0 R \r\n>>"));
        QVERIFY(!f.object(7).contains("/F3"));
        QVERIFY(f.page_content(1).contains("/F2 10.00 Tf\r\n(Two fonts) Tj"));
        QVERIFY(f.page_content(1).contains("/F0 10.00 Tf\r\n(Helv) Tj"));

        // A folder without metric files changes nothing.
        xpvPDF pdf;
        pdf.PDFLoadAfm(dir.path());
        QTemporaryDir empty;
        pdf.PDFLoadAfm(empty.path());
        pdf.PDFSetFont(1, 10, 0);
        QCOMPARE(pdf.PDFGetStringWidth(QStringLiteral("ab"), QString(), 10), 12.0);
    }

    void metric_file_names_ignore_case() {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(afm_dir() + QStringLiteral("/Times-Roman.afm"), dir.filePath(QStringLiteral("Times-Roman.AFM"))));
        const QString path = next_path();
        const QByteArray content = page_one(path, [&](xpvPDF& pdf) {
            pdf.PDFLoadAfm(dir.path());
            pdf.PDFSetFont(2, 10, 0);
            QCOMPARE(pdf.PDFGetStringWidth(QStringLiteral("1"), QString(), 10), 5.0);
            pdf.PDFTextOut(QStringLiteral("Roman"), 20, 30);
        });
        QVERIFY(content.contains("/F1 10.00 Tf\r\n(Roman) Tj"));
        QVERIFY(PdfFile(path).object(4).contains("/BaseFont /Times-Roman\r\n"));
        QCOMPARE(extract_text(path), QStringLiteral("Roman"));
    }

    // "c:\fonts" is looked for under the installation root; where the installation has no such
    // folder, the metric folder named by TAVRO_AFM_DIR serves; without either it is an error.
    void metric_folder_lookup() {
        TestHome home;
        {
            EnvVar env("TAVRO_AFM_DIR", QString());
            xpvPDF pdf;
            bool thrown = false;
            try {
                pdf.PDFLoadAfm(QStringLiteral("c:\\fonts"));
            } catch (const VbError& e) {
                thrown = e.number() == 76;
            }
            QVERIFY(thrown);
        }
        {
            EnvVar env("TAVRO_AFM_DIR", afm_dir());
            xpvPDF pdf;   // a new object already holds the font list of the default folder
            QCOMPARE(pdf.PDFGetStringWidth(QStringLiteral("abc"), QStringLiteral("Courier"), 10), 18.0);
            pdf.PDFLoadAfm(QStringLiteral("c:\\fonts"));
            QCOMPARE(pdf.PDFGetStringWidth(QStringLiteral("abc"), QStringLiteral("Helvetica"), 10), 16.12);
        }
        // An installed folder wins: install the set with the script into the installation.
        const QString fonts = home.file(QStringLiteral("c:\\fonts"));
        QByteArray out;
        QCOMPARE(run(QStringLiteral("sh"), {QStringLiteral(TAVRO_SOURCE_DIR) + QStringLiteral("/tools/install-afm.sh"), fonts}, &out), 0);
        QCOMPARE(QDir(fonts).entryList({QStringLiteral("*.afm")}).size(), 14);
        QFile::remove(fonts + QStringLiteral("/Symbol.afm"));
        EnvVar env("TAVRO_AFM_DIR", afm_dir());
        const QString path = next_path();
        {
            xpvPDF pdf;
            pdf.PDFFileName(path);
            pdf.PDFLoadAfm(QStringLiteral("C:\\Fonts"));
            pdf.PDFBeginDoc();
            pdf.PDFEndDoc();
        }
        QCOMPARE(PdfFile(path).size, 21);   // 13 fonts
    }

    // With points, A4 portrait and the first font at 10 points: nine lines.
    void text_line() {
        const QString path = next_path();
        const QByteArray content = page_one(path, [](xpvPDF& pdf) {
            pdf.PDFSetFont(1, 10, 2);   // Courier-Bold, /F1 of the folder
            pdf.PDFTextOut(QStringLiteral("Total"), 100, 50);
        });
        QCOMPARE(content, QByteArray("q 0 g \r\n%DEBUT_TEXT/%\r\nBT\r\n101.00 792.00 Td\r\n/F1 10.00 Tf\r\n(Total) Tj\r\n"
                                     "ET\r\nQ\r\n%FIN_TEXT/%\r\n"));
        QCOMPARE(extract_text(path), QStringLiteral("Total"));
    }

    void text_escaping() {
        const QString path = next_path();
        const QByteArray content = page_one(path, [](xpvPDF& pdf) {
            pdf.PDFSetFont(1, 10, 0);
            pdf.PDFTextOut(QStringLiteral("a\\(b) 5%"), 100, 50);
        });
        QVERIFY(content.contains("(a\\\\\\(b\\) 5%) Tj\r\n"));
        QCOMPARE(extract_text(path), QStringLiteral("a\\(b) 5%"));
        QCOMPARE(structure_problem(path), QString());
    }

    // A 0 position stands for the current one, which is written back to the caller.
    void current_position() {
        double x = 0, y = 0;
        const QString path = next_path();
        const QByteArray content = page_one(path, [&](xpvPDF& pdf) {
            pdf.PDFSetFont(1, 10, 0);
            pdf.PDFTextOut(QStringLiteral("abc"), 50, 100);
            pdf.PDFTextOut(QStringLiteral("de"), x, y);
            QCOMPARE(pdf.PDFGetX(), 80);
            QCOMPARE(pdf.PDFGetY(), 120);
        });
        QCOMPARE(x, 68.0);   // 50 + 3 x 6
        QCOMPARE(y, 110.0);  // 100 + 10
        QVERIFY(content.contains("69.00 732.00 Td\r\n/F4 10.00 Tf\r\n(de) Tj"));
        QCOMPARE(extract_text(path), QStringLiteral("abc de"));
    }

    void underline() {
        // Courier 10, left margin 1, centimetres, page height 841.89.
        const QString path = next_path();
        {
            xpvPDF pdf;
            pdf.PDFFileName(path);
            pdf.PDFLoadAfm(afm_dir());
            pdf.PDFBeginDoc();
            const double sf = 72 / 2.54;
            pdf.PDFSetFont(1, 10, 3);
            pdf.PDFTextOut(QStringLiteral("ab"), 10 / sf, 100 / sf);
            pdf.PDFTextOut(QStringLiteral("cd"), 20 / sf, 200 / sf);   // the underline was used up
            pdf.PDFEndPage();
            pdf.PDFEndDoc();
        }
        const QByteArray content = PdfFile(path).page_content(1);
        QVERIFY(content.contains("(ab) Tj\r\nET\r\n38.00 740.01 12.00 -0.02 re f\r\nQ\r\n"));
        QCOMPARE(content.count(" re f"), 1);
        QCOMPARE(structure_problem(path), QString());
    }

    void rotation() {
        const QString path = next_path();
        const QByteArray content = page_one(path, [](xpvPDF& pdf) {
            pdf.PDFSetFont(1, 10, 0);
            pdf.PDFSetRotation(90);
            pdf.PDFTextOut(QStringLiteral("Up"), 100, 200);
            pdf.PDFTextOut(QStringLiteral("Flat"), 100, 300);
            QCOMPARE(pdf.PDFTextHeight(), 10.0);
        });
        QVERIFY(content.contains("BT\r\n0.00000 1.00000 -1.00000 0.00000 100.00 642.00 Tm\r\n/F4 10.00 Tf\r\n(Up) Tj"));
        QVERIFY(content.contains("BT\r\n101.00 542.00 Td\r\n/F4 10.00 Tf\r\n(Flat) Tj"));
        QCOMPARE(structure_problem(path), QString());
        QVERIFY(extract_text(path).contains(QStringLiteral("Flat")));
    }

    void alignment_setting() {
        ScriptedDialogs dialogs;
        xpvPDF pdf;
        QCOMPARE(pdf.PDFGetAlignement(), QStringLiteral("Left"));
        const QList<std::pair<int, QString>> cases = {{0, "Center"}, {1, "Left"}, {2, "Right"}, {3, "Left"}, {9, "Left"}};
        for (const auto& [n, shown] : cases) {
            pdf.PDFSetAlignement(n);
            QCOMPARE(pdf.PDFGetAlignement(), shown);
        }
        QCOMPARE(dialogs.messages(), QStringList{"Invalid alignment set. : 9.\r\nUsing left alignment."});
        QCOMPARE(dialogs.shown().front().title, QStringLiteral("Alignment - xpvPDF 1.0"));
    }

    void one_line_cell() {
        const QString path = next_path();
        const QByteArray content = page_one(path, [](xpvPDF& pdf) {
            pdf.PDFSetFont(1, 10, 0);
            pdf.PDFSetBorder(1);
            pdf.PDFCell(QStringLiteral("abc"), 10, 20, 100, 12);
        });
        QCOMPARE(content, QByteArray("%DEBUT_CELL/%\r\n0 G\r\n0 g\r\n0.57 w\r\n"
                                     "7.00 822.00 m 7.00 810.00 l S\r7.00 822.00 m 107.00 822.00 l S \r"
                                     "107.00 822.00 m 107.00 810.00 l S \r7.00 810.00 m 107.00 810.00 l S \r\r\n"
                                     "q 0 g \r\nBT\r\n/F4 10 Tf\r\n13.00 813.00 Td\r\n(abc) Tj\r\nET\r\nQ\r\n%FIN_CELL/%\r\n"));
        QCOMPARE(extract_text(path), QStringLiteral("abc"));
        QCOMPARE(structure_problem(path), QString());
    }

    void cells_data() {
        QTest::addColumn<int>("border");   // -1: not set
        QTest::addColumn<bool>("fill");
        QTest::addColumn<int>("align");    // -1: not set
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("strokes");         // side strokes " l S"
        QTest::addColumn<int>("width_lines");     // " w" lines
        QTest::addColumn<QList<QByteArray>>("must");
        QTest::newRow("framed and filled") << 1 << true << -1 << "abc" << 100.0 << 4 << 1
                                           << QList<QByteArray>{"7.00 822.00 100.00 -12.00 re f\r7.00 822.00 m"};
        QTest::newRow("narrower than the margins") << 0 << false << -1 << "abc" << 5.0 << 0 << 3
                                                   << QList<QByteArray>{"(a) Tj", "(b) Tj", "(c) Tj", "16.00 813.00 Td\r\n(a)",
                                                                        "16.00 801.00 Td\r\n(b)", "16.00 789.00 Td\r\n(c)"};
        QTest::newRow("two lines, no border") << 0 << false << -1 << "aaaa bbbb" << 40.0 << 0 << 1
                                              << QList<QByteArray>{"13.00 813.00 Td\r\n(aaaa) Tj", "13.00 801.00 Td\r\n(bbbb) Tj"};
        QTest::newRow("three lines framed") << 1 << false << -1 << "aaaa bbbb cccc" << 40.0 << 8 << 3
                                            << QList<QByteArray>{"(aaaa) Tj", "(bbbb) Tj", "(cccc) Tj"};
        QTest::newRow("left and right") << 45 << false << -1 << "abc" << 100.0 << 2 << 1
                                        << QList<QByteArray>{"7.00 822.00 m 7.00 810.00 l S\r107.00 822.00 m 107.00 810.00 l S \r\r\n"};
        QTest::newRow("top and bottom letters over lines") << 23 << false << -1 << "aaaa bbbb" << 40.0 << 2 << 2
                                                           << QList<QByteArray>{"7.00 822.00 m 47.00 822.00 l S \r\r\n",
                                                                                "7.00 798.00 m 47.00 798.00 l S \r\r\n"};
        QTest::newRow("no digit of a side") << 7 << false << -1 << "abc" << 100.0 << 0 << 0 << QList<QByteArray>{"(abc) Tj"};
        QTest::newRow("border never set") << -1 << false << -1 << "abc" << 100.0 << 0 << 0 << QList<QByteArray>{"(abc) Tj"};
        QTest::newRow("right aligned") << 0 << false << 2 << "abc" << 100.0 << 0 << 0
                                       << QList<QByteArray>{"86.00 813.00 Td\r\n(abc)"};   // 7 + (100 - 3 - 18)
        QTest::newRow("centred") << 0 << false << 0 << "abc" << 100.0 << 0 << 0
                                 << QList<QByteArray>{"48.00 813.00 Td\r\n(abc)"};   // 7 + (100 - 18) / 2
        QTest::newRow("justified") << 0 << false << 3 << "a b" << 100.0 << 0 << 0
                                   << QList<QByteArray>{"76.000 Tw\r\n", "13.00 813.00 Td\r\n(a b)", "0 Tw\r\n%FIN_CELL/%"};
    }
    void cells() {
        QFETCH(int, border);
        QFETCH(bool, fill);
        QFETCH(int, align);
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(int, strokes);
        QFETCH(int, width_lines);
        QFETCH(QList<QByteArray>, must);
        const QString path = next_path();
        const QByteArray content = page_one(path, [&](xpvPDF& pdf) {
            pdf.PDFSetFont(1, 10, 0);
            if (border >= 0) pdf.PDFSetBorder(border);
            pdf.PDFSetFill(fill);
            if (align >= 0) pdf.PDFSetAlignement(align);
            pdf.PDFCell(text, 10, 20, width, 12);
        });
        QCOMPARE(content.count(" l S"), strokes);
        QCOMPARE(content.count(" w\r\n"), width_lines);
        for (const QByteArray& m : must) QVERIFY2(content.contains(m), m.constData());
        QCOMPARE(structure_problem(path), QString());
        QCOMPARE(extract_text(path).remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' ')));
    }

    void cell_with_no_font_size() {
        xpvPDF pdf;
        pdf.PDFFileName(next_path());
        pdf.PDFLoadAfm(afm_dir());
        pdf.PDFBeginDoc();
        QVERIFY_THROWS_EXCEPTION(VbError, pdf.PDFCell(QStringLiteral("x"), 1, 1, 5, 1));
    }

    void links() {
        const QString path = next_path();
        QString link;
        {
            xpvPDF pdf;
            begin_standard(pdf, path);
            pdf.PDFSetFont(1, 10, 0);
            pdf.PDFLink(20, 100, QStringLiteral("site"), link);
            QString target = QStringLiteral("http://x/a(b)\\c");
            pdf.PDFLink(20, 200, QStringLiteral("odd"), target);
            QString none;
            pdf.PDFLink(20, 300, QString(), none);   // no target: a closed annotation, no action
            pdf.PDFEndPage();
            pdf.PDFNewPage();
            pdf.PDFLink(30, 100, QStringLiteral("page two"), QStringLiteral("http://two"));
            pdf.PDFEndPage();
            pdf.PDFEndDoc();
        }
        QCOMPARE(link, QStringLiteral("site"));
        const PdfFile f(path);
        const QByteArray content = f.page_content(1);
        QVERIFY(content.startsWith("%DEBUT_LINK/%\r\nq 0 g \r\n%DEBUT_TEXT/%\r\nBT\r\n21.00 742.00 Td"));
        QVERIFY(content.contains("(site) Tj\r\nET\r\n"));
        QVERIFY(content.contains(" re f\r\nQ\r\n%FIN_TEXT/%\r\n%FIN_LINK/%\r\n"));   // underlined
        const QByteArray page1 = f.object(22), page2 = f.object(23);
        QVERIFY(page1.contains("/Annots [<</Type /Annot /Subtype /Link /Rect [20 742 44 732] /Border [0 0 0] "
                               "/A <</S /URI /URI (site)>>>>\r\n"
                               "<</Type /Annot /Subtype /Link /Rect [20 642 38 632] /Border [0 0 0] "
                               "/A <</S /URI /URI (http://x/a\\(b\\)\\\\c)>>>>\r\n"
                               "<</Type /Annot /Subtype /Link /Rect [20 542 20 532] /Border [0 0 0] >>\r\n]\r\n"
                               "/Contents 2 0 R"));
        QVERIFY(page2.contains("/Annots [<</Type /Annot /Subtype /Link /Rect [30 742 78 732] /Border [0 0 0] "
                               "/A <</S /URI /URI (http://two)>>>>\r\n]\r\n/Contents 4 0 R"));
        QCOMPARE(structure_problem(path), QString());
        QCOMPARE(extract_text(path, 1), QStringLiteral("site odd"));
        QCOMPARE(extract_text(path, 2), QStringLiteral("page two"));
    }
};

QTEST_GUILESS_MAIN(TestPdfText)
#include "tst_pdf_text.moc"
