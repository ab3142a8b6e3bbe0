// The PDF writer's graphics: colours, line styles and draw modes, the drawing members, JPEG
// images (made here with QImage) and bookmarks.
#include "pdf_fixture.h"

#include "platform/dialogs/dialogs.h"
#include "platform/text/vb.h"

#include <QImage>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace tavro;
using namespace pdftest;

namespace {

QByteArray read_all(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write_all(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The colour of the rendered page at a point given in points from the top-left corner.
QColor rendered_colour(const QString& pdf_path, double x, double y) {
    const QString base = pdf_path + QStringLiteral("-page");
    if (run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf_path, base}) != 0)
        return {};
    const QImage page(base + QStringLiteral(".png"));
    return page.isNull() ? QColor() : page.pixelColor(int(x), int(y));
}

// Titles of the outline as qpdf reads them, depth first.
QStringList outline_titles(const QString& path) {
    QByteArray out;
    QProcess p;
    p.start(QStringLiteral("qpdf"), {QStringLiteral("--json=2"), QStringLiteral("--json-key=outlines"), path});
    p.waitForFinished(60000);
    const QJsonArray top = QJsonDocument::fromJson(p.readAllStandardOutput()).object().value(QStringLiteral("outlines")).toArray();
    QStringList titles;
    std::function<void(const QJsonArray&)> walk = [&](const QJsonArray& items) {
        for (const auto& v : items) {
            titles << v.toObject().value(QStringLiteral("title")).toString();
            walk(v.toObject().value(QStringLiteral("kids")).toArray());
        }
    };
    walk(top);
    return titles;
}

} // namespace

class TestPdfGraphics : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    int serial = 0;
    QString next_path() { return tmp.filePath(QStringLiteral("gfx%1.pdf").arg(++serial)); }
    QString logo;   // 640 x 480 RGB, pure red

    QString make_jpeg(const QString& name, const QImage& image, bool progressive = false) {
        const QString path = tmp.filePath(name);
        QImageWriter writer(path, "jpg");
        writer.setQuality(90);
        writer.setProgressiveScanWrite(progressive);
        if (!writer.write(image)) qWarning() << writer.errorString();
        return path;
    }

private slots:
    void initTestCase() {
        QVERIFY(tmp.isValid());
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(!afm_dir().isEmpty());
        QImage red(640, 480, QImage::Format_RGB32);
        red.fill(QColor(255, 0, 0));
        logo = make_jpeg(QStringLiteral("logo.jpg"), red);
        QVERIFY(read_all(logo).startsWith("\xFF\xD8"));
    }

    void colours_data() {
        QTest::addColumn<int>("kind");   // 0 text, 1 line, 2 draw
        QTest::addColumn<QVariant>("colour");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("message");
        QTest::newRow("line #0000ff") << 1 << QVariant(QStringLiteral("#0000ff")) << "0.000 0.000 1.000 RG" << QString();
        QTest::newRow("draw 255") << 2 << QVariant(255) << "1.000 0.000 0.000 rg" << QString();
        QTest::newRow("text array") << 0 << QVariant(QVariantList{0, 128, 255}) << "0.000 0.502 1.000 rg" << QString();
        QTest::newRow("text int list") << 0 << QVariant::fromValue(QList<int>{255, 192, 203}) << "1.000 0.753 0.796 rg" << QString();
        QTest::newRow("text rounded halves") << 0 << QVariant(QVariantList{0.5, 1.5, 254.5}) << "0.000 0.008 0.996 rg" << QString();
        QTest::newRow("text white") << 0 << QVariant(0xFFFFFF) << "1.000 1.000 1.000 rg" << QString();
        QTest::newRow("line blue by number") << 1 << QVariant(16711680.7) << "0.000 0.000 1.000 RG" << QString();
        QTest::newRow("upper-case hex") << 2 << QVariant(QStringLiteral("#FF8000")) << "1.000 0.502 0.000 rg" << QString();
        QTest::newRow("longer hex uses its end") << 2 << QVariant(QStringLiteral("#12ff8000")) << "1.000 0.502 0.000 rg" << QString();
        QTest::newRow("text red word") << 0 << QVariant(QStringLiteral("red")) << "0.000 0.000 0.000 rg"
                                       << "Invalid HTMl color setred.\r\nSet color to  black.|Text Color xpvPDF 1.0";
        QTest::newRow("line word") << 1 << QVariant(QStringLiteral("blue")) << "0.000 0.000 0.000 RG"
                                   << "Invalid line color set blue.\r\nSetting line color to black.|Line Color - xpvPDF 1.0";
        QTest::newRow("draw word") << 2 << QVariant(QStringLiteral("x")) << "0.000 0.000 0.000 rg"
                                   << "Invalid Draw Color set x.\r\nUsing black.|Draw Color - xpvPDF 1.0";
    }
    void colours() {
        QFETCH(int, kind);
        QFETCH(QVariant, colour);
        QFETCH(QString, op);
        QFETCH(QString, message);
        ScriptedDialogs dialogs;
        xpvPDF pdf;
        pdf.PDFSetLineColor(QStringLiteral("#111111"));
        pdf.PDFSetDrawColor(QStringLiteral("#111111"));
        pdf.PDFSetTextColor(QStringLiteral("#111111"));
        if (kind == 0) pdf.PDFSetTextColor(colour);
        if (kind == 1) pdf.PDFSetLineColor(colour);
        if (kind == 2) pdf.PDFSetDrawColor(colour);
        const QString got = kind == 0 ? pdf.PDFGetTextColor() : kind == 1 ? pdf.PDFGetLineColor() : pdf.PDFGetDrawColor();
        QCOMPARE(got, op);
        if (message.isEmpty()) {
            QVERIFY(dialogs.shown().empty());
        } else {
            QCOMPARE(dialogs.shown().size(), size_t(1));
            QCOMPARE(dialogs.shown().front().text + QLatin1Char('|') + dialogs.shown().front().title, message);
            QCOMPARE(dialogs.shown().front().icon, int(vbCritical));
        }
    }

    // Colours that cannot be converted are errors, and the colour stays as it was.
    void bad_colours() {
        xpvPDF pdf;
        pdf.PDFSetTextColor(255);
        QVERIFY_THROWS_EXCEPTION(VbError, pdf.PDFSetTextColor(QStringLiteral("#f00")));
        QVERIFY_THROWS_EXCEPTION(VbError, pdf.PDFSetTextColor(QStringLiteral("#-1-1-1")));
        QVERIFY_THROWS_EXCEPTION(VbError, pdf.PDFSetTextColor(QStringLiteral("#+f0 ff")));
        QVERIFY_THROWS_EXCEPTION(VbError, pdf.PDFSetTextColor(0x1000000));
        QVERIFY_THROWS_EXCEPTION(VbError, pdf.PDFSetTextColor(-5));
        QVERIFY_THROWS_EXCEPTION(VbError, pdf.PDFSetTextColor(QVariantList{1, 2}));
        QCOMPARE(pdf.PDFGetTextColor(), QStringLiteral("1.000 0.000 0.000 rg"));
    }

    void line_styles_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("style");
        QTest::addColumn<QByteArray>("pattern");
        QTest::newRow("solid") << 0 << 0 << QByteArray("[] 0 d");
        QTest::newRow("dashed pt") << 0 << 1 << QByteArray("[16 8 ] 0 d");
        QTest::newRow("dash-dot pt") << 0 << 2 << QByteArray("[8 7 2 7 ] 0 d");
        QTest::newRow("dash-dot-dot pt") << 0 << 3 << QByteArray("[8 4 2 4 2 4 ] 0 d");
        QTest::newRow("dashed mm") << 1 << 1 << QByteArray("[45 22 ] 0 d");
        QTest::newRow("bad style") << 0 << 9 << QByteArray("[] 0 d");
    }
    void line_styles() {
        QFETCH(int, unit);
        QFETCH(int, style);
        QFETCH(QByteArray, pattern);
        ScriptedDialogs dialogs;
        const QByteArray content = page_one(next_path(), [&](xpvPDF& pdf) {
            pdf.PDFSetUnit(unit);
            pdf.PDFSetLineStyle(style);
            pdf.PDFDrawLine(1, 1, 5, 5);
        });
        QVERIFY(content.startsWith("%DEBUT_LN/%\r\n" + pattern + "\r\n"));
        QCOMPARE(dialogs.messages(), style == 9 ? QStringList{"Line style set incorrectly : 9.\r\nLine style set to solid."}
                                                : QStringList());
    }

    void lines() {
        const QString path = next_path();
        const QByteArray content = page_one(path, [](xpvPDF& pdf) {
            pdf.PDFSetLineColor(QStringLiteral("#ff0000"));
            pdf.PDFDrawLineHor(10, 20, 100);
            QCOMPARE(pdf.PDFGetDrawColor(), QStringLiteral("1.000 0.000 0.000 rg"));   // fill follows the line
            QCOMPARE(pdf.PDFGetX(), 110);
            pdf.PDFDrawLineVer(10, 20, 50);
            QCOMPARE(pdf.PDFGetY(), 70);
            pdf.PDFDrawLine(10, 20, 30, 5);
            QCOMPARE(pdf.PDFGetX(), 30);
            QCOMPARE(pdf.PDFGetY(), 20);
        });
        QCOMPARE(content, QByteArray("%DEBUT_LNH/%\r\n\r\n10.00 822.00 m\r\n110.00 822.00 l\r\n1.000 0.000 0.000 RG\r\n0.57 w S\r\n%FIN_LNH/%\r\n"
                                     "%DEBUT_LNV/%\r\n\r\n10.00 822.00 m\r\n10.00 772.00 l\r\n1.000 0.000 0.000 RG\r\n0.57 w S\r\n%FIN_LNV/%\r\n"
                                     "%DEBUT_LN/%\r\n\r\n10.00 822.00 m\r\n30.00 837.00 l\r\n1.000 0.000 0.000 RG\r\n0.57 w S\r\n%FIN_LN/%\r\n"));
        QCOMPARE(structure_problem(path), QString());
    }

    void rectangles_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("message");
        QTest::newRow("stroke") << 0 << QByteArray("%DEBUT_RECT/%\r\n0 G\r\n\r\n10.00 780.00 100.00 -50.00 re s\r\n0.57 w S\r\n%FIN_RECT/%\r\n") << false;
        QTest::newRow("fill") << 1 << QByteArray("%DEBUT_RECT/%\r\n0 g\r\n\r\n10.00 780.00 100.00 -50.00 re f\r\n0.57 w S\r\n%FIN_RECT/%\r\n") << false;
        QTest::newRow("fill and stroke") << 2 << QByteArray("%DEBUT_RECT/%\r\n0 g\r\n0 G\r\n\r\n10.00 780.00 100.00 -50.00 re B\r\n0.57 w S\r\n%FIN_RECT/%\r\n") << false;
        QTest::newRow("bad mode") << 7 << QByteArray("%DEBUT_RECT/%\r\n0 G\r\n\r\n10.00 780.00 100.00 -50.00 re s\r\n0.57 w S\r\n%FIN_RECT/%\r\n") << true;
    }
    void rectangles() {
        QFETCH(int, mode);
        QFETCH(QByteArray, expected);
        QFETCH(bool, message);
        ScriptedDialogs dialogs;
        const QString path = next_path();
        const QByteArray content = page_one(path, [&](xpvPDF& pdf) {
            pdf.PDFSetDrawMode(mode);
            pdf.PDFDrawRectangle(10, 62, 100, 50);
            QCOMPARE(pdf.PDFGetTextColor(), QStringLiteral("1.000 1.000 1.000 rg"));   // white text afterwards
            QCOMPARE(pdf.PDFGetY(), 112);
        });
        QCOMPARE(content, expected);
        if (message) {
            QCOMPARE(dialogs.messages(), QStringList{"Draw Mode set incorrectly : 7.\r\nDraw mode set to normal"});
            QCOMPARE(dialogs.shown().front().title, QStringLiteral("Object Rectangle - xpvPDF 1.0"));
        }
        QCOMPARE(structure_problem(path), QString());
    }

    void ellipse_and_polygon() {
        double h = 0;
        const QString path = next_path();
        const QByteArray content = page_one(path, [&](xpvPDF& pdf) {
            pdf.PDFDrawEllipse(10, 20, 40, h);
            QCOMPARE(pdf.PDFGetY(), 40);
            pdf.PDFSetDrawMode(1);
            pdf.PDFDrawPolygon(QList<double>{10, 10, 50, 10, 30, 40});
        });
        QCOMPARE(h, 40.0);   // a circle
        QCOMPARE(content, QByteArray("0 G\r\n\r\n10.00 802.00 m\r\n"
                                     "10.00 813.00 19.00 822.00 30.00 822.00 c\r\n"
                                     "41.00 822.00 50.00 813.00 50.00 802.00 c\r\n"
                                     "50.00 791.00 41.00 782.00 30.00 782.00 c\r\n"
                                     "19.00 782.00 10.00 791.00 10.00 802.00 c\r\n"
                                     "0.57 w s\r\n"
                                     "0 g\r\n%DEBUT_POLY/%\r\n\r\n10.00 832.00 m\r\n50.00 832.00 l\r\n"
                                     "30.00 802.00 l\r\n10.00 832.00 l\r\n0.57 w h f\r\n%FIN_POLY/%\r\n"));
        QCOMPARE(structure_problem(path), QString());
    }

    // A polygon stops at a bad entry, after the lines already written.
    void bad_polygons() {
        xpvPDF pdf;
        pdf.PDFFileName(next_path());
        pdf.PDFLoadAfm(afm_dir());
        pdf.PDFBeginDoc();
        QVERIFY_THROWS_EXCEPTION(VbError, pdf.PDFDrawPolygon(QVariantList{10, 10, 50}));
        QVERIFY_THROWS_EXCEPTION(VbError, pdf.PDFDrawPolygon(QVariantList{10, 10, QStringLiteral("x"), 5}));
        QVERIFY_THROWS_EXCEPTION(VbError, pdf.PDFDrawPolygon(QVariantList{}));
    }

    void shapes_with_links() {
        const QString path = next_path();
        {
            xpvPDF pdf;
            begin_standard(pdf, path);
            pdf.PDFSetFont(1, 10, 0);
            pdf.PDFDrawRectangle(10, 62, 100, 50, QStringLiteral("http://rect"));
            double h = 0;
            pdf.PDFDrawEllipse(100, 200, 40, h, QStringLiteral("http://oval"));
            pdf.PDFEndPage();
            pdf.PDFEndDoc();
        }
        const PdfFile f(path);
        QVERIFY(f.page_content(1).contains("re s\r\n0.57 w S\r\n%DEBUT_LINK/%\r\n"));
        const QByteArray page = f.object(20);
        // Rectangle: at (x + 5, y + h/2), as wide as the rectangle, one font size high.
        QVERIFY(page.contains("/Rect [15 755 115 745] /Border [0 0 0] /A <</S /URI /URI (http://rect)>>>>"));
        // Ellipse: at (x - w/2, y + h/2 - 0.55 h/2), as wide as the text LINK.
        QVERIFY(page.contains("/Rect [80 633 104 623] /Border [0 0 0] /A <</S /URI /URI (http://oval)>>>>"));
        QCOMPARE(structure_problem(path), QString());
    }

    // A page with a JPEG and text: the image object holds the file's bytes unchanged, the page
    // shows it where it was placed, and the text extracts.
    void jpeg_on_a_page() {
        const QString path = next_path();
        double w = 0, h = 0;
        {
            xpvPDF pdf;
            pdf.PDFFileName(path);
            pdf.PDFLoadAfm(afm_dir());
            pdf.PDFBeginDoc();   // centimetres, A4 841.89 high
            pdf.PDFImage(logo, 2, 3, w, h);
            QCOMPARE(pdf.PDFGetX(), 697);   // points, as the image leaves it
            pdf.PDFSetFont(1, 10, 0);
            pdf.PDFTextOut(QStringLiteral("Under the logo"), 2, 21);
            pdf.PDFEndPage();
            pdf.PDFEndDoc();
        }
        QCOMPARE(pdf::format_number(w, 2), QStringLiteral("22.58"));
        QCOMPARE(pdf::format_number(h, 2), QStringLiteral("16.93"));
        const PdfFile f(path);
        QCOMPARE(f.size, 23);
        QVERIFY(f.page_content(1).startsWith("q\r\n640.00 0 0 480.00 56.69 277. cm /ImgJPEG1 Do Q\r\n"));
        const QByteArray jpeg = read_all(logo);
        QCOMPARE(f.object(20), "20 0 obj\r\n<</Type /XObject\r\n/Subtype /Image\r\n/Filter [/DCTDecode ]\r\n/Width 640\r\n"
                               "/Height 480\r\n/ColorSpace /DeviceRGB\r\n/BitsPerComponent 8\r\n/Length " +
                                   QByteArray::number(jpeg.size()) + "\r\n/Name /ImgJPEG1>>\r\nstream\r\n" + jpeg +
                                   "\r\nendstream\r\nendobj");
        QVERIFY(f.object(19).contains("/XObject << \r\n/ImgJPEG1 20 0 R\r\n>>"));
        QVERIFY(f.object(18).contains("/Kids [\r\n21 0 R\r\n]"));
        QVERIFY(f.bytes.mid(f.offsets[21]).startsWith("21 0 obj\r\n<< /Type /Page"));
        QCOMPARE(structure_problem(path), QString());
        QCOMPARE(extract_text(path), QStringLiteral("Under the logo"));
        const QColor c = rendered_colour(path, 56.69 + 320, 841.89 - 277 - 240);
        QVERIFY2(c.isValid() && c.red() > 200 && c.green() < 60 && c.blue() < 60, qPrintable(c.name()));
    }

    void image_sizes() {
        xpvPDF pdf;
        pdf.PDFFileName(next_path());
        pdf.PDFLoadAfm(afm_dir());
        pdf.PDFBeginDoc();
        QCOMPARE(pdf.PDFImageWidth(logo), 640.0);
        QCOMPARE(pdf.PDFImageHeight(logo), 480.0);
        double w = 5, h = 0;
        pdf.PDFImage(logo, 1, 1, w, h);
        QCOMPARE(h, 3.75);
        w = 0;
        h = 3;
        pdf.PDFImage(logo, 1, 1, w, h);
        QCOMPARE(w, 4.0);
    }

    void refused_images_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");   // written to the name first, unless empty
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("upper-case extension") << "logo.JPG" << QByteArray() << "Image format not supported.\r\nOnly JPEG images are supported.\r\nImpossible to include image in PDF file." << "Image File - xpvPDF 1.0";
        QTest::newRow("png") << "logo.png" << QByteArray() << "Image format not supported.\r\nOnly JPEG images are supported.\r\nImpossible to include image in PDF file." << "Image File - xpvPDF 1.0";
        QTest::newRow("no extension") << "logo" << QByteArray() << "File @logo does not have an extension\r\nInvalid filename specified." << "Image File - xpvPDF 1.0";
        QTest::newRow("200 bytes") << "x.jpg" << QByteArray(200, '\xFF') << "File Image is non JPEG\r\nCannot add image to PDF file." << "File Image - xpvPDF 1.0";
        QTest::newRow("missing") << "missing.jpg" << QByteArray() << "File Image is non JPEG\r\nCannot add image to PDF file." << "File Image - xpvPDF 1.0";
        QTest::newRow("no end marker") << "cut.jpg" << QByteArray("cut") << "Invalid JPEG marker\r\nCannot add iamge to PDF file." << "File Image - xpvPDF 1.0";
        QTest::newRow("bad density unit") << "unit.jpeg" << QByteArray("unit") << "Invalid image resolution3Valid resolution is: 0, 1, 2.\r\nCannot add image to PDF file." << "File Image - xpvPDF 1.0";
    }
    void refused_images() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QFETCH(QString, title);
        // "no extension" names a path without a point: the folder must not have one either.
        // (The test runner's own temporary folder may have a point in its name.)
        const QString base = QDir::tempPath().contains(QLatin1Char('.')) ? QStringLiteral("/tmp")
                                                                          : QDir::tempPath();
        QTemporaryDir plain(base + QStringLiteral("/pdfimg-XXXXXX"));
        const QString file = plain.filePath(name);
        message.replace(QStringLiteral("@"), plain.path() + QLatin1Char('/'));
        QByteArray jpeg = read_all(logo);
        if (bytes == "cut") bytes = jpeg.left(jpeg.size() - 2);
        if (bytes == "unit") {
            QCOMPARE(jpeg.mid(2, 2), QByteArray("\xFF\xE0"));
            jpeg[13] = 3;   // the JFIF density unit
            bytes = jpeg;
        }
        if (!bytes.isEmpty()) write_all(file, bytes);
        const QString path = next_path();
        ScriptedDialogs dialogs;
        {
            xpvPDF pdf;
            begin_standard(pdf, path);
            QCOMPARE(pdf.PDFImageWidth(file), 0.0);
            QCOMPARE(pdf.PDFImageHeight(file), 0.0);
            double w = 0, h = 0;
            pdf.PDFImage(file, 1, 1, w, h);
            pdf.PDFEndPage();
            pdf.PDFEndDoc();
        }
        QCOMPARE(dialogs.messages(), (QStringList{message, message, message}));
        QCOMPARE(dialogs.shown().front().title, title);
        const PdfFile f(path);
        QCOMPARE(f.page_content(1), QByteArray());   // nothing drawn
        QCOMPARE(f.size, 22);                        // no image object
    }

    void image_kinds() {
        QImage grey(100, 80, QImage::Format_Grayscale8);
        grey.fill(40);
        const QString grey_file = make_jpeg(QStringLiteral("grey.jpg"), grey);
        QImage blue(120, 90, QImage::Format_RGB32);
        blue.fill(QColor(0, 0, 255));
        const QString progressive = make_jpeg(QStringLiteral("prog.jpeg"), blue, true);
        QVERIFY(read_all(progressive).contains("\xFF\xC2"));
        // A CMYK frame header (the image data is not decoded, only declared).
        QByteArray cmyk = read_all(logo);
        const qsizetype sof = cmyk.indexOf("\xFF\xC0");
        QVERIFY(sof > 0);
        QCOMPARE(int(cmyk[sof + 9]), 3);
        cmyk[sof + 9] = 4;
        const QString cmyk_file = tmp.filePath(QStringLiteral("cmyk.jpg"));
        write_all(cmyk_file, cmyk);

        const QString path = next_path();
        {
            xpvPDF pdf;
            begin_standard(pdf, path);
            double w = 0, h = 0;
            pdf.PDFImage(grey_file, 100, 100, w, h);
            w = h = 0;
            pdf.PDFImage(progressive, 300, 100, w, h);
            pdf.PDFEndPage();
            pdf.PDFEndDoc();
        }
        const PdfFile f(path);
        QCOMPARE(f.size, 24);   // two image objects: resources + 1 and + 2
        QVERIFY(f.object(19).contains("/XObject << \r\n/ImgJPEG1 20 0 R\r\n/ImgJPEG2 21 0 R\r\n>>"));
        QVERIFY(f.object(20).contains("/Width 100\r\n/Height 80\r\n/ColorSpace /DeviceGray\r\n/BitsPerComponent 8\r\n"));
        QVERIFY(f.object(21).contains("/Width 120\r\n/Height 90\r\n/ColorSpace /DeviceRGB\r\n"));
        QVERIFY(f.page_content(1).contains("/ImgJPEG1 Do Q\r\nq\r\n120.00 0 0 90.00 300.00 652. cm /ImgJPEG2 Do Q"));
        QCOMPARE(structure_problem(path), QString());
        const QColor g = rendered_colour(path, 150, 140), b = rendered_colour(path, 360, 145);
        QVERIFY2(g.isValid() && qAbs(g.red() - 40) < 12 && g.red() == g.blue(), qPrintable(g.name()));
        QVERIFY2(b.isValid() && b.blue() > 200 && b.red() < 60, qPrintable(b.name()));

        const QString cmyk_pdf = next_path();
        {
            xpvPDF pdf;
            begin_standard(pdf, cmyk_pdf);
            double w = 0, h = 0;
            pdf.PDFImage(cmyk_file, 10, 10, w, h);
            pdf.PDFEndPage();
            pdf.PDFEndDoc();
        }
        QVERIFY(PdfFile(cmyk_pdf).object(20).contains("/ColorSpace /DeviceCMYK\r\n/BitsPerComponent 8\r\n"));
    }

    void image_with_link() {
        const QString path = next_path();
        {
            xpvPDF pdf;
            begin_standard(pdf, path);
            pdf.PDFSetFont(1, 10, 0);
            double w = 64, h = 0;
            pdf.PDFImage(logo, 10, 20, w, h, QStringLiteral("http://logo"));
            pdf.PDFEndPage();
            pdf.PDFEndDoc();
        }
        const PdfFile f(path);
        QVERIFY(f.object(21).contains("/Rect [10 822 74 774] /Border [0 0 0] /A <</S /URI /URI (http://logo)>>>>"));
        QVERIFY(f.page_content(1).contains("%DEBUT_LINK/%\r\nq 0.000 0.000 1.000 rg "));   // blue
        QCOMPARE(structure_problem(path), QString());
    }

    void one_bookmark() {
        const QString path = next_path();
        page_one(path, [](xpvPDF& pdf) { pdf.PDFSetBookmark(QStringLiteral("Summary"), 0, 100); });
        const PdfFile f(path);
        QCOMPARE(f.size, 24);
        QCOMPARE(f.object(21), QByteArray("21 0 obj\r\n<</Title (Summary)\r\n/Parent 22 0 R\r\n/Dest [20 0 R /XYZ 0 742.00 null]\r\n"
                                          "/Count 0>>\r\nendobj"));
        QCOMPARE(f.object(22), QByteArray("22 0 obj\r\n<</Type /Outlines /First 21 0 R\r\n/Last 21 0 R>>\r\nendobj"));
        QVERIFY(f.object(23).contains("/Pages 18 0 R\r\n/OpenAction [20 0 R /Fit]\r\n/Outlines 22 0 R\r\n/PageMode /UseOutlines\r\n"));
        QCOMPARE(structure_problem(path), QString());
        QCOMPARE(outline_titles(path), QStringList{"Summary"});
    }

    void bookmark_tree() {
        const QString path = next_path();
        {
            xpvPDF pdf;
            begin_standard(pdf, path);
            pdf.PDFSetFont(1, 10, 0);
            pdf.PDFTextOut(QStringLiteral("Top"), 10, 2.5);   // leaves the position at y 12.5
            pdf.PDFSetBookmark(QStringLiteral("A"), 0, -1);
            pdf.PDFSetBookmark(QStringLiteral("B"), 1, 200);
            pdf.PDFEndPage();
            pdf.PDFNewPage();
            pdf.PDFSetBookmark(QStringLiteral("C (old) \\ new"), 1, 300);
            pdf.PDFSetBookmark(QStringLiteral("D"), 0, 400);
            pdf.PDFEndPage();
            pdf.PDFEndDoc();
        }
        const PdfFile f(path);
        // 2 pages: pages tree 20, resources 21, pages 22-23, bookmarks 24-27, root 28, catalog 29.
        QCOMPARE(f.size, 30);
        QCOMPARE(f.object(24), QByteArray("24 0 obj\r\n<</Title (A)\r\n/Parent 28 0 R\r\n/Next 27 0 R\r\n/First 25 0 R\r\n"
                                          "/Last 26 0 R\r\n/Dest [22 0 R /XYZ 0 829.50 null]\r\n/Count 0>>\r\nendobj"));
        QCOMPARE(f.object(25), QByteArray("25 0 obj\r\n<</Title (B)\r\n/Parent 24 0 R\r\n/Next 26 0 R\r\n"
                                          "/Dest [22 0 R /XYZ 0 642.00 null]\r\n/Count 0>>\r\nendobj"));
        QCOMPARE(f.object(26), QByteArray("26 0 obj\r\n<</Title (C \\(old\\) \\\\ new)\r\n/Parent 24 0 R\r\n/Prev 25 0 R\r\n"
                                          "/Dest [23 0 R /XYZ 0 542.00 null]\r\n/Count 0>>\r\nendobj"));
        QCOMPARE(f.object(27), QByteArray("27 0 obj\r\n<</Title (D)\r\n/Parent 28 0 R\r\n/Prev 24 0 R\r\n"
                                          "/Dest [23 0 R /XYZ 0 442.00 null]\r\n/Count 0>>\r\nendobj"));
        QCOMPARE(f.object(28), QByteArray("28 0 obj\r\n<</Type /Outlines /First 24 0 R\r\n/Last 27 0 R>>\r\nendobj"));
        QVERIFY(f.object(29).contains("/Outlines 28 0 R\r\n"));
        QCOMPARE(structure_problem(path), QString());
        QCOMPARE(outline_titles(path), (QStringList{"A", "B", "C (old) \\ new", "D"}));
    }

    // The first bookmark is at level 0 and levels rise by one at most; otherwise the document
    // is refused at its end.
    void bad_bookmark_levels_data() {
        QTest::addColumn<QList<int>>("levels");
        QTest::newRow("first below the top") << QList<int>{1};
        QTest::newRow("skipping a level") << QList<int>{0, 2};
        QTest::newRow("negative") << QList<int>{0, -1};
    }
    void bad_bookmark_levels() {
        QFETCH(QList<int>, levels);
        xpvPDF pdf;
        begin_standard(pdf, next_path());
        for (int level : levels) pdf.PDFSetBookmark(QStringLiteral("x"), level, 10);
        pdf.PDFEndPage();
        bool thrown = false;
        try {
            pdf.PDFEndDoc();
        } catch (const VbError& e) {
            thrown = e.number() == 9;
        }
        QVERIFY(thrown);
    }
};

QTEST_GUILESS_MAIN(TestPdfGraphics)
#include "tst_pdf_graphics.moc"
