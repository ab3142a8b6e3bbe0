// xpvPDF: the font list from a folder of .afm metric files, the current font, the font objects
// and text widths.
#include "pdf/xpv_pdf.h"
#include "pdf/xpv_pdf_internal.h"

#include "platform/text/vb.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <mutex>

namespace tavro {

using namespace pdf;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

[[noreturn]] void subscript_error() { throw VbError(9, QStringLiteral("Subscript out of range")); }

// The code table of one metric file: the widths of codes 1..255 (thousandths of the size).
std::vector<int> parse_metrics(QFile& file) {
    std::vector<int> widths(256, 0);
    QStringList lines;
    while (!file.atEnd()) {
        QByteArray raw = file.readLine();
        while (raw.endsWith('\n') || raw.endsWith('\r')) raw.chop(1);
        lines << QString::fromLatin1(raw);
    }
    bool metric = false, any = false, stopped = false;
    int first = 0, last = 0, code = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.contains(QLatin1String("StartCharMetrics"))) {
            metric = true;
            if (++i >= lines.size()) throw VbError(kErrInputPastEnd, QStringLiteral("Input past end of file"));
            line = lines[i];
        }
        if (line.contains(QLatin1String("-1 ;")) || line.contains(QLatin1String("EndCharMetrics"))) {
            if (!any) subscript_error();   // no metric line before the stop line
            last = code;
            stopped = true;
            break;
        }
        if (!metric) continue;
        const QStringList parts = line.split(QLatin1Char(';'));
        if (parts.size() < 2) subscript_error();
        const QStringList code_words = parts[0].trimmed().split(QLatin1Char(' '));
        const QStringList width_words = parts[1].trimmed().split(QLatin1Char(' '));
        if (code_words.size() < 2 || width_words.size() < 2) subscript_error();
        bool code_ok = false, width_ok = false;
        code = code_words[1].toInt(&code_ok);
        const double width = width_words[1].toDouble(&width_ok);
        if (!code_ok || !width_ok) throw VbError(13, QStringLiteral("Type mismatch"));
        if (code < 1 || code > 255) subscript_error();
        widths[code] = int(std::floor(width));
        if (!any) first = code;
        any = true;
    }
    if (!stopped) last = 0;   // no stop line: every width counts as 0
    for (int c = 1; c <= 255; ++c)
        if (c < first || c > last) widths[c] = 0;
    return widths;
}

// Metric files are parsed once per version of the file (path, time, size), not once per call.
struct CachedMetrics {
    QDateTime modified;
    qint64 size = -1;
    std::vector<int> widths;
};
std::mutex cache_mutex;
std::map<QString, CachedMetrics>& metrics_cache() {
    static std::map<QString, CachedMetrics> cache;
    return cache;
}

// A file of the folder whose name matches without regard to case (as on Windows).
QString find_file(const QString& folder, const QString& name) {
    QDir dir(folder);
    if (dir.exists(name)) return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return {};
}

} // namespace

QString xpvPDF::resolve_folder(const QString& folder) const {
    QString dir = local_path(folder);
    if (!QDir(dir).exists()) {
        const QString env = qEnvironmentVariable("TAVRO_AFM_DIR");
        if (!env.isEmpty() && QDir(env).exists()) return env;
    }
    return dir;
}

void xpvPDF::PDFLoadAfm(const QString& folder) {
    const QString dir = resolve_folder(folder);
    if (!QDir(dir).exists()) throw VbError(kErrPathNotFound, QStringLiteral("Path not found"));
    QFileInfoList files = QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    // Listed as the Windows file system lists a folder: by name, without regard to case.
    std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.fileName().toUpper() < b.fileName().toUpper();
    });
    QStringList found;
    for (const QFileInfo& fi : files) {
        if (!fi.absoluteFilePath().toLower().contains(QLatin1String(".afm"))) continue;
        const QString name = fi.fileName();
        found << name.left(std::max<qsizetype>(0, name.size() - 4));
    }
    if (found.isEmpty()) return;
    afm_fonts = found;
    afm_folder = dir;
}

void xpvPDF::PDFSetFont(qint32 font, int size, qint32 style) {
    static const char* families[] = {"Helvetica", "Courier", "Times", "Symbol", "ZapfDingbats"};
    check16(size);
    if (font < 0 || font > 4) {
        warn(QStringLiteral("Font name set incorrectly : ") + QString::number(font) + QLatin1Char('.') + kCrLf +
                 QStringLiteral("Font set to Times New Roman."),
             QStringLiteral("Font name - "));
        italic = bold = false;
        font_name = QStringLiteral("Times-Roman");
        font_size = size;
        return;
    }
    font_family = QLatin1String(families[font]);
    italic = bold = false;
    const QString digits = QString::number(style);
    if (digits.contains(QLatin1Char('1'))) italic = true;
    if (digits.contains(QLatin1Char('2'))) bold = true;
    if (digits.contains(QLatin1Char('3'))) underline = true;

    if (font_family == QLatin1String("Times")) {
        if (italic && bold)
            font_name = QStringLiteral("Times-BoldItalic");
        else if (bold)
            font_name = QStringLiteral("Times-Bold");
        else if (italic)
            font_name = QStringLiteral("Times-Italic");
        else
            font_name = QStringLiteral("Times-Roman");
    } else {
        if (italic && bold)
            font_name = font_family + QStringLiteral("-BoldOblique");
        else if (bold)
            font_name = font_family + QStringLiteral("-Bold");
        else if (italic)
            font_name = font_family + QStringLiteral("-Oblique");
        else
            font_name = font_family;
    }
    font_size = size;
}

xpvPDF::Widths xpvPDF::load_widths(const QString& name) {
    const QString path = find_file(afm_folder, name + QStringLiteral(".afm"));
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) throw VbError(kErrFileNotFound, QStringLiteral("File not found"));
    {
        std::lock_guard lock(cache_mutex);
        const auto it = metrics_cache().find(info.absoluteFilePath());
        if (it != metrics_cache().end() && it->second.modified == info.lastModified() &&
            it->second.size == info.size())
            return it->second.widths;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw VbError(kErrFileNotFound, QStringLiteral("File not found"));
    Widths widths = parse_metrics(file);
    std::lock_guard lock(cache_mutex);
    metrics_cache()[info.absoluteFilePath()] = CachedMetrics{info.lastModified(), info.size(), widths};
    return widths;
}

double xpvPDF::PDFGetStringWidth(const QString& text, InOut<QString> name, int size) {
    if (name.get().isEmpty()) name.set(font_name);
    check16(size);
    const Widths widths = load_widths(name.get());
    qint64 sum = 0;
    for (char c : to_ansi(text)) {
        const auto code = static_cast<unsigned char>(c);
        if (code == 0) subscript_error();
        sum += widths[code];
        if (sum > 2147483647LL) throw VbError(kErrOverflow, QStringLiteral("Overflow"));
    }
    return double(size) * double(sum) / 1000.0;
}

QString xpvPDF::measure_font() const {
    // Text written before any PDFSetFont goes out in /F1, the first font of the list; it is
    // measured in that font too.
    if (font_name.isEmpty() && !afm_fonts.isEmpty()) return afm_fonts.first();
    return font_name;
}

double xpvPDF::text_width(const QString& text) { return PDFGetStringWidth(text, measure_font(), font_size); }

int xpvPDF::font_number() const {
    if (font_name.isEmpty()) return 1;
    return int(afm_fonts.indexOf(font_name)) + 1;   // 0 when the font is not in the list
}

void xpvPDF::write_font_objects() {
    for (const QString& name : afm_fonts)
        write_font_object(QStringLiteral("Type1"), name, QStringLiteral("WinAnsiEncoding"));
}

void xpvPDF::write_font_object(const QString& subtype, const QString& base_name, const QString& encoding) {
    ++font_count;
    const int n = next_object();
    if (font_objects.size() < size_t(font_slot)) font_objects.resize(font_slot);
    font_objects[font_slot - 1] = n;
    inc16(font_slot);
    append_line(object_buffer, QByteArray::number(n) + " 0 obj");
    append_line(object_buffer, "<< /Type /Font");
    append_line(object_buffer, "/Subtype /" + to_ansi(subtype));
    append_line(object_buffer, "/Name /F" + QByteArray::number(font_count));
    append_line(object_buffer, "/BaseFont /" + to_ansi(base_name));
    append_line(object_buffer, "/Encoding /" + to_ansi(encoding));
    append_line(object_buffer, ">>");
    append_line(object_buffer, "endobj");
    write_object();
}

QString xpvPDF::underline_op(bool in_cell, const QString& text, double x, double y) {
    const QString font = measure_font();
    const int up = round_even(PDFGetStringWidth(QStringLiteral("up"), font, font_size));
    const int blanks = int(text.count(QLatin1Char(' ')));
    const double sw = PDFGetStringWidth(QStringLiteral(" "), font, font_size);
    const double tw = PDFGetStringWidth(text, font, font_size);
    double width = blanks * sw + tw + blanks * word_spacing;
    if (word_spacing != 0) width -= (blanks + 1) * cell_margin;
    const QString h = format_number(width * -2 / 1000, 2);
    QString xs, ys, ws;
    if (in_cell) {
        xs = format_number(x, 2);
        ys = format_number(y - 3, 2);
        ws = format_number(width - cell_margin, 2);
    } else {
        xs = format_number(round_even(left_margin * scale_factor + x), 2);
        ys = format_number(page_height() - (y - up / 1000.0 * font_size) - 2, 2);
        ws = format_number(width, 2);
    }
    return xs + QLatin1Char(' ') + ys + QLatin1Char(' ') + ws + QLatin1Char(' ') + h + QStringLiteral(" re f");
}

} // namespace tavro
