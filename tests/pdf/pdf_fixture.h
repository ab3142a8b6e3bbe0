#pragma once
// Shared helpers of the PDF writer tests: a folder of the 14 base-font metric files, reading a
// written file back by its cross-reference table, and the external checkers (qpdf, pdftotext).
#include "pdf/xpv_pdf.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <map>

namespace pdftest {

// The metric folder: TAVRO_AFM_DIR when it holds the set, otherwise the set installed once by
// tools/install-afm.sh into a folder of this test program.
inline QString afm_dir() {
    static QString dir;
    static QTemporaryDir installed;
    if (!dir.isEmpty()) return dir;
    const QString env = qEnvironmentVariable("TAVRO_AFM_DIR");
    if (!env.isEmpty() && QFile::exists(env + QStringLiteral("/Courier.afm"))) return dir = env;
    QString src = qEnvironmentVariable("TAVRO_SOURCE_DIR");
    if (src.isEmpty()) src = QStringLiteral(TAVRO_SOURCE_DIR);
    QProcess p;
    p.start(QStringLiteral("sh"), {src + QStringLiteral("/tools/install-afm.sh"), installed.path()});
    p.waitForFinished(60000);
    if (p.exitCode() != 0) qFatal("install-afm.sh failed: %s", p.readAllStandardError().constData());
    return dir = installed.path();
}

// Runs a program; returns its exit code, its output in out.
inline int run(const QString& program, const QStringList& args, QByteArray* out = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(60000)) return -1;
    if (out) *out = p.readAll();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

inline bool have(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

// qpdf --check without errors or warnings (falls back to pdfinfo where qpdf is missing).
inline QString structure_problem(const QString& path) {
    QByteArray out;
    if (have(QStringLiteral("qpdf"))) {
        const int rc = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}, &out);
        if (rc != 0 || !out.contains("No syntax or stream encoding errors")) return QString::fromUtf8(out);
        return {};
    }
    if (have(QStringLiteral("pdfinfo"))) {
        const int rc = run(QStringLiteral("pdfinfo"), {path}, &out);
        if (rc != 0 || out.contains("Syntax Error")) return QString::fromUtf8(out);
        return {};
    }
    return {};
}

// The text of the file (or of one page) as pdftotext reads it; blanks and line ends collapsed.
inline QString extract_text(const QString& path, int page = 0) {
    QStringList args;
    if (page > 0) args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << path << QStringLiteral("-");
    QByteArray out;
    run(QStringLiteral("pdftotext"), args, &out);
    return QString::fromUtf8(out).simplified();
}

inline QString pdfinfo_field(const QString& path, const QString& field) {
    QByteArray out;
    run(QStringLiteral("pdfinfo"), {path}, &out);
    for (const QString& line : QString::fromUtf8(out).split(QLatin1Char('\n')))
        if (line.startsWith(field + QLatin1Char(':'))) return line.mid(field.size() + 1).trimmed();
    return {};
}

// A written file read back through its own cross-reference table.
struct PdfFile {
    QByteArray bytes;
    std::vector<qint64> offsets;   // [n] = offset of object n (index 0 unused)
    int size = 0;                  // trailer /Size
    int root = 0;
    qint64 startxref = -1;
    qint64 xref_at = -1;

    explicit PdfFile(const QString& path) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
        xref_at = bytes.lastIndexOf("\r\nxref\r\n");
        if (xref_at < 0) return;
        xref_at += 2;
        const QList<QByteArray> lines = bytes.mid(xref_at).split('\n');
        size = lines.value(1).trimmed().split(' ').value(1).toInt();
        offsets.assign(size_t(std::max(size, 1)), -1);
        for (int k = 1; k < size; ++k) offsets[k] = lines.value(2 + k).left(10).toLongLong();
        const QRegularExpression root_re(QStringLiteral("/Root (\\d+) 0 R"));
        const auto m = root_re.match(QString::fromLatin1(bytes.mid(xref_at)));
        root = m.hasMatch() ? m.captured(1).toInt() : 0;
        const qsizetype sx = bytes.lastIndexOf("startxref\r\n");
        if (sx >= 0) startxref = bytes.mid(sx + 11).split('\r').value(0).toLongLong();
    }
    // Object n from its "n 0 obj" line up to and including "endobj".
    QByteArray object(int n) const {
        if (n < 1 || n >= size) return {};
        const qint64 at = offsets[n];
        const qsizetype end = bytes.indexOf("endobj", at);
        return end < 0 ? QByteArray() : bytes.mid(at, end + 6 - at);
    }
    // The stream bytes of object n (between "stream" CR LF and "endstream").
    QByteArray stream(int n) const {
        const QByteArray obj = object(n);
        const qint64 at = offsets[n];
        const qsizetype s = bytes.indexOf("stream\r\n", at);
        const qsizetype e = bytes.indexOf("endstream", s);
        if (obj.isEmpty() || s < 0 || e < 0) return {};
        return bytes.mid(s + 8, e - s - 8);
    }
    // Content stream of page k (object 2k).
    QByteArray page_content(int k) const { return stream(2 * k); }
};

// Lines of a text, split at CR LF.
inline QList<QByteArray> crlf_lines(const QByteArray& text) {
    QList<QByteArray> out;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype e = text.indexOf("\r\n", pos);
        if (e < 0) {
            out << text.mid(pos);
            break;
        }
        out << text.mid(pos, e - pos);
        pos = e + 2;
    }
    return out;
}

// The settings every caller of the system makes, in their order, up to PDFBeginDoc.
inline void begin_standard(tavro::xpvPDF& pdf, const QString& path, const QString& title = QStringLiteral("Client Ledger")) {
    pdf.PDFTitle(title);
    pdf.PDFFileName(path);
    pdf.PDFLoadAfm(afm_dir());
    pdf.PDFView(false);
    pdf.PDFUseOutlines(true);
    pdf.PDFSetLayoutMode(3);
    pdf.PDFFormatPage(qint32(0));
    pdf.PDFOrientation(1);
    pdf.PDFSetUnit(0);
    pdf.PDFBeginDoc();
}

// A one-page document made the callers' way (points, A4 portrait: 842 high) with body drawing
// on the page; returns the page's content stream.
template <class Body>
QByteArray page_one(const QString& path, Body body) {
    {
        tavro::xpvPDF pdf;
        begin_standard(pdf, path);
        body(pdf);
        pdf.PDFEndPage();
        pdf.PDFEndDoc();
    }
    return PdfFile(path).page_content(1);
}

} // namespace pdftest
