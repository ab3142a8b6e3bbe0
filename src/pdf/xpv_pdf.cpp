// xpvPDF: state, defaults, the document lifecycle and the file structure (objects, xref,
// trailer, byte bookkeeping), and the shared number and text helpers.
#include "pdf/xpv_pdf.h"
#include "pdf/xpv_pdf_internal.h"

#include "platform/app/end_program.h"
#include "platform/clock/clock.h"
#include "platform/dialogs/dialogs.h"
#include "platform/files/paths.h"
#include "platform/text/vb.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace tavro {

// ---------------------------------------------------------------- shared helpers

namespace pdf {

QString format_number(double value, int d) {
    return tavro::format_number(value, QStringLiteral("###0.") + QString(d, QLatin1Char('0')));
}

QString pad_offset(qint64 offset) {
    return QString::number(offset).rightJustified(10, QLatin1Char('0'));
}

void long_to_rgb(qint64 colour, int& red, int& green, int& blue) {
    if (colour < 0 || colour > 0xFFFFFF) throw VbError(kErrOverflow, QStringLiteral("Overflow"));
    blue = int(colour / 65536);
    green = int((colour - qint64(blue) * 65536) / 256);
    red = int(colour - qint64(blue) * 65536 - qint64(green) * 256);
}

QString escape_text(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('('), QStringLiteral("\\("));
    s.replace(QLatin1Char(')'), QStringLiteral("\\)"));
    return s;
}

QByteArray to_ansi(const QString& text) {
    // Windows-1252 where it differs from Latin-1 (0x80..0x9F).
    static const std::map<char16_t, char> cp1252 = {
        {0x20AC, '\x80'}, {0x201A, '\x82'}, {0x0192, '\x83'}, {0x201E, '\x84'}, {0x2026, '\x85'},
        {0x2020, '\x86'}, {0x2021, '\x87'}, {0x02C6, '\x88'}, {0x2030, '\x89'}, {0x0160, '\x8A'},
        {0x2039, '\x8B'}, {0x0152, '\x8C'}, {0x017D, '\x8E'}, {0x2018, '\x91'}, {0x2019, '\x92'},
        {0x201C, '\x93'}, {0x201D, '\x94'}, {0x2022, '\x95'}, {0x2013, '\x96'}, {0x2014, '\x97'},
        {0x02DC, '\x98'}, {0x2122, '\x99'}, {0x0161, '\x9A'}, {0x203A, '\x9B'}, {0x0153, '\x9C'},
        {0x017E, '\x9E'}, {0x0178, '\x9F'}};
    QByteArray out;
    out.reserve(text.size());
    for (QChar qc : text) {
        const char16_t u = qc.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
        } else {
            const auto it = cp1252.find(u);
            out.append(it != cp1252.end() ? it->second : '?');
        }
    }
    return out;
}

QString plain_number(double value) {
    QString s = QString::number(value, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        s = QString::number(value, 'f', 15);
        while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
            s.chop(1);
    }
    return s;
}

int round_even(double value) { return int(std::nearbyint(value)); }

bool is_drive_path(const QString& path) {
    return path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter();
}

QString local_path(const QString& path) {
    if (is_drive_path(path)) return paths::map(path);
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

void inc16(int& counter) {
    if (counter >= 32767) throw VbError(kErrOverflow, QStringLiteral("Overflow"));
    ++counter;
}

void check16(int value) {
    if (value < -32768 || value > 32767) throw VbError(kErrOverflow, QStringLiteral("Overflow"));
}

void warn(const QString& text, const QString& title_word) {
    msg_box(text, vbOKOnly, vbCritical, title_word + QLatin1String(kVersion));
}

} // namespace pdf

using namespace pdf;

// ---------------------------------------------------------------- creation

xpvPDF::xpvPDF() { Class_Initialize(); }

xpvPDF::~xpvPDF() = default;

void xpvPDF::Class_Initialize() { PDFInit(); }

void xpvPDF::PDFInit() {
    if (afm_folder.isEmpty()) {
        const QString env = qEnvironmentVariable("TAVRO_AFM_DIR");
        afm_folder = env.isEmpty() ? paths::program_dir() : env;
    }
    if (QDir(resolve_folder(afm_folder)).exists()) PDFLoadAfm(afm_folder);

    clear_document_lists();
    offset_slot = font_slot = page_slot = format_index = 1;
    link_count = 0;
    underline = italic = bold = false;

    scale_factor = 72.0 / 2.54;
    PDFSetMargins(1, 1, -1, -1);
    cell_margin = 3;
    current_x = left_margin;
    current_y = top_margin;
    line_width = 0.567;

    object_buffer.clear();
    page_content.clear();
    line_color_op = QStringLiteral("0 G");
    fill_color_op = QStringLiteral("0 g");
    text_color_op = QStringLiteral("0 g");

    format_rows.assign(1, FormatRow{595.28, 841.89, QStringLiteral("p")});

    producer.clear();
    author.clear();
    creator.clear();
    keywords.clear();
    subject.clear();
}

void xpvPDF::clear_document_lists() {
    object_offsets.clear();
    page_contents.clear();
    mediabox_widths.clear();
    mediabox_heights.clear();
    page_has_links.clear();
    page_last_link.clear();
    link_targets.clear();
    font_objects.clear();
}

// ---------------------------------------------------------------- output file

void xpvPDF::PDFFileName(const QString& name) {
    file_name = name;
    out_stream.reset();
    out_error.clear();
    if (name.isEmpty()) return;   // nothing to create

    file_path = local_path(name);
    if (is_drive_path(name)) {
        // The installation's folders ("c:\dataex", "c:\report") live under the installation root.
        QDir().mkpath(QFileInfo(file_path).absolutePath());
    }
    auto f = std::make_unique<QFile>(file_path);
    if (!f->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        out_error = f->errorString();
        return;
    }
    out_stream = std::move(f);
}

QString xpvPDF::PDFGetFileName() const { return file_name; }
void xpvPDF::PDFConfirm(bool b) { confirm_done = b; }
void xpvPDF::PDFView(bool b) { view_after = b; }

void xpvPDF::ensure_stream() const {
    if (out_stream) return;
    QString text = QStringLiteral("Path/File access error");
    if (file_name.isEmpty())
        text += QStringLiteral(": no PDF output file was named");
    else
        text += QStringLiteral(": cannot write ") + file_path +
                (out_error.isEmpty() ? QString() : QStringLiteral(" (") + out_error + QLatin1Char(')'));
    throw VbError(75, text);
}

// ---------------------------------------------------------------- chunks and bookkeeping

void xpvPDF::append_line(QByteArray& buffer, const QByteArray& text) const {
    buffer += text;
    buffer += "\r\n";
}

void xpvPDF::append_content(const QString& text) { append_line(page_content, to_ansi(text)); }

void xpvPDF::record_offset(const QByteArray& chunk) {
    // The entry points at the object's "n 0 obj" line, past any comment line before it.
    qsizetype pos = 0;
    while (pos < chunk.size() && chunk.at(pos) == '%') {
        const qsizetype eol = chunk.indexOf("\r\n", pos);
        if (eol < 0) break;
        pos = eol + 2;
    }
    if (object_offsets.size() < size_t(offset_slot)) object_offsets.resize(offset_slot);
    object_offsets[offset_slot - 1] = file_offset + pos;
    inc16(offset_slot);
}

void xpvPDF::write_chunk(const QByteArray& chunk) {
    ensure_stream();
    QByteArray bytes = chunk;
    bytes += "\r\n";
    if (out_stream->write(bytes) != bytes.size())
        throw VbError(57, QStringLiteral("Device I/O error: ") + out_stream->errorString());
    file_offset += bytes.size();
    if (file_offset > 2147483647LL) throw VbError(kErrOverflow, QStringLiteral("Overflow"));
}

void xpvPDF::write_object() {
    record_offset(object_buffer);
    write_chunk(object_buffer);
    object_buffer.clear();
}

int xpvPDF::next_object() {
    inc16(object_count);
    return object_count;
}

// ---------------------------------------------------------------- document lifecycle

void xpvPDF::PDFBeginDoc() {
    ensure_stream();
    page_count = 1;
    offset_slot = font_slot = page_slot = 1;
    object_count = 0;
    file_offset = 0;
    image_count = font_count = 0;
    clear_document_lists();
    object_buffer.clear();
    // A further document on the same object starts from its own first page: the page slot
    // being set up becomes row 1, and links and bookmarks of the earlier document are dropped.
    if (format_index > 1) {
        grow_format_rows();
        const FormatRow row = format_rows[format_index - 1];
        format_rows.assign(1, row);
        format_index = 1;
    }
    link_count = 0;
    link_areas.clear();
    bookmarks.clear();
    page_objects.clear();
    outlines_root = 0;

    write_header();
    write_info();
    open_first_page();
}

void xpvPDF::write_header() {
    write_chunk(QByteArrayLiteral("%PDF-") + "1.3");
    file_offset = 10;
}

void xpvPDF::write_info() {
    const int n = next_object();
    // Information strings are escaped like page text, so that a ")" or "\" in a title or an
    // author cannot end the string early and break the file.
    auto entry = [this](const char* key, const QString& value) {
        append_line(object_buffer, QByteArray(key) + " (" + to_ansi(escape_text(value)) + ")");
    };
    append_line(object_buffer, QByteArray::number(n) + " 0 obj");
    append_line(object_buffer, "<<");
    entry("/Producer", producer);
    entry("/Author", author);
    append_line(object_buffer, "/CreationDate (D:" +
                                   clock::now().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ")");
    entry("/Creator", creator);
    entry("/Keywords", keywords);
    entry("/Subject", subject);
    entry("/Title", title);
    append_line(object_buffer, "/ModDate ()");
    append_line(object_buffer, ">>");
    append_line(object_buffer, "endobj");
    write_object();
}

void xpvPDF::open_first_page() {
    object_count = 2;
    object_buffer.clear();
    append_line(object_buffer, "2 0 obj");
    append_line(object_buffer, "<< /Length 3 0 R");
    append_line(object_buffer, " >>");
    stream_start = int(object_buffer.size());
    append_line(object_buffer, "stream");
    page_content.clear();
}

void xpvPDF::close_page(bool last) {
    const qsizetype length = page_content.size();
    object_buffer += page_content;
    page_content.clear();
    append_line(object_buffer, "endstream");
    append_line(object_buffer, "endobj");
    if (!last) append_line(object_buffer, "%FIN_OBJ/%");
    write_object();

    const int n = next_object();
    if (!last) append_line(object_buffer, "%DEBUT_OBJ/%");
    append_line(object_buffer, QByteArray::number(n) + " 0 obj");
    append_line(object_buffer, QByteArray::number(length));
    append_line(object_buffer, "endobj");
    if (!last) append_line(object_buffer, "%FIN_OBJ/%");
    write_object();
}

void xpvPDF::PDFNewPage() {
    ensure_stream();
    current_x = left_margin;
    current_y = top_margin;
    link_count = 0;
    inc16(page_count);

    close_page(false);

    const int c = next_object();
    page_content.clear();
    append_line(page_content, "%DEBUT_OBJ/%");
    append_line(object_buffer, QByteArray::number(c) + " 0 obj");
    append_line(object_buffer, "<< /Length " + QByteArray::number(c + 1) + " 0 R");
    append_line(object_buffer, " >>");
    stream_start = int(object_buffer.size());
    append_line(object_buffer, "stream");

    draw_watermark();
}

void xpvPDF::PDFEndPage() {
    inc16(format_index);
    grow_format_rows();
    FormatRow& row = format_rows[format_index - 1];
    if (!row.width.isValid()) row = format_rows[format_index - 2];
    draw_watermark();
}

void xpvPDF::PDFEndDoc() {
    ensure_stream();
    // A bad outline is refused before the rest of the file is written.
    link_bookmarks();

    draw_watermark();
    close_page(true);
    write_font_objects();
    write_pages_tree();
    write_resources();
    for (int n = 1; n <= image_count; ++n) write_image_object(n);
    for (int k = 1; k <= page_count; ++k) write_page_object(k);
    write_outlines();
    write_catalog();
    write_xref();
    write_chunk("%%EOF");
    out_stream->close();
    out_stream.reset();

    if (confirm_done)
        msg_box(QStringLiteral("PDF file generated."), vbOKOnly, vbNoIcon,
                QStringLiteral("Generated PDF file - ") + QLatin1String(kVersion));
    if (view_after) shell_open(QFileInfo(file_path).absoluteFilePath());
}

// ---------------------------------------------------------------- closing objects

void xpvPDF::grow_format_rows() {
    if (format_rows.size() < size_t(format_index)) format_rows.resize(format_index);
}

const xpvPDF::FormatRow& xpvPDF::format_row(int index) const {
    if (index < 1 || format_rows.empty())
        throw VbError(9, QStringLiteral("Subscript out of range"));
    // A page without a row of its own (no PDFEndPage before it) keeps the last format set.
    return format_rows[std::min<size_t>(index, format_rows.size()) - 1];
}

double xpvPDF::row_width(int index) const { return format_row(index).width.toDouble(); }
double xpvPDF::row_height(int index) const { return format_row(index).height.toDouble(); }

void xpvPDF::write_pages_tree() {
    const int n = next_object();
    pages_object = n;
    append_line(object_buffer, "%DEBUT_OBJ/%");
    append_line(object_buffer, QByteArray::number(n) + " 0 obj");
    append_line(object_buffer, "<< /Type /Pages");
    append_line(object_buffer, "/Kids [");
    page_contents.clear();
    mediabox_widths.clear();
    mediabox_heights.clear();
    for (int k = 1; k <= page_count; ++k) {
        append_line(object_buffer, QByteArray::number(n + 1 + image_count + k) + " 0 R");
        page_contents.push_back(2 * k);
        mediabox_widths.push_back(row_width(k));
        mediabox_heights.push_back(row_height(k));
        page_slot = k + 1;
    }
    append_line(object_buffer, "]");
    append_line(object_buffer, "/Count " + QByteArray::number(page_count));
    append_line(object_buffer, ">>");
    append_line(object_buffer, "endobj");
    page_has_links.resize(page_count, false);
    page_last_link.resize(page_count, 0);
    write_object();
}

void xpvPDF::write_resources() {
    const int n = next_object();
    resources_object = n;
    append_line(object_buffer, QByteArray::number(n) + " 0 obj");
    append_line(object_buffer, "<< /ProcSet [ /PDF /Text /ImageC]");
    append_line(object_buffer, "/XObject << ");
    for (int i = 1; i <= image_count; ++i)
        append_line(object_buffer, "/ImgJPEG" + QByteArray::number(i) + " " + QByteArray::number(n + i) + " 0 R");
    append_line(object_buffer, ">>");
    append_line(object_buffer, "/Font << ");
    for (int f = 1; f <= font_count; ++f)
        append_line(object_buffer, "/F" + QByteArray::number(f) + " " + QByteArray::number(font_objects[f - 1]) + " 0 R ");
    append_line(object_buffer, ">>");
    append_line(object_buffer, ">>");
    append_line(object_buffer, "endobj");
    write_object();
}

void xpvPDF::write_page_object(int page) {
    const int n = next_object();
    if (page_objects.size() < size_t(page)) page_objects.resize(page);
    page_objects[page - 1] = n;
    append_line(object_buffer, QByteArray::number(n) + " 0 obj");
    append_line(object_buffer, "<< /Type /Page");
    append_line(object_buffer, "/Parent " + QByteArray::number(pages_object) + " 0 R");
    append_line(object_buffer, "/MediaBox [ 0 0 " + plain_number(mediabox_widths[page - 1]).toLatin1() + " " +
                                   plain_number(mediabox_heights[page - 1]).toLatin1() + "]");
    append_line(object_buffer, "/Resources " + QByteArray::number(resources_object) + " 0 R");
    if (page_has_links[page - 1]) {
        QByteArray annots = "/Annots [";
        for (int i = 1; i <= page_last_link[page - 1]; ++i) {
            const auto it = link_areas.find({page, i});
            if (it == link_areas.end()) continue;
            const LinkArea& a = it->second;
            annots += "<</Type /Annot /Subtype /Link /Rect [" + plain_number(a.x).toLatin1() + " " +
                      plain_number(a.y).toLatin1() + " " + plain_number(a.x + a.w).toLatin1() + " " +
                      plain_number(a.y - a.h).toLatin1() + "] /Border [0 0 0] ";
            if (!a.target.isEmpty())
                annots += "/A <</S /URI /URI (" + to_ansi(escape_text(a.target)) + ")>>>>\r\n";
            else
                annots += ">>\r\n";   // no action: the dictionary is still closed
        }
        annots += "]";
        append_line(object_buffer, annots);
    }
    append_line(object_buffer, "/Contents " + QByteArray::number(page_contents[page - 1]) + " 0 R");
    append_line(object_buffer, ">>");
    append_line(object_buffer, "endobj");
    append_line(object_buffer, "%FIN_OBJ/%");
    write_object();
}

void xpvPDF::write_catalog() {
    const int n = next_object();
    catalog_object = n;
    const QByteArray p1 = QByteArray::number(page_objects.empty() ? 0 : page_objects[0]);
    append_line(object_buffer, QByteArray::number(n) + " 0 obj");
    append_line(object_buffer, "<<");
    append_line(object_buffer, "/Type /Catalog");
    append_line(object_buffer, "/Pages " + QByteArray::number(pages_object) + " 0 R");

    const int zoom = zoom_mode.isValid() ? zoom_mode.toInt() : 0;
    if (zoom == 0)
        append_line(object_buffer, "/OpenAction [" + p1 + " 0 R /Fit]");
    else if (zoom == 1)
        append_line(object_buffer, "/OpenAction [" + p1 + " 0 R /FitH null]");
    else if (zoom == 2)
        append_line(object_buffer, "/OpenAction [" + p1 + " 0 R /XYZ null null 1]");
    else
        append_line(object_buffer, "/OpenAction [" + p1 + " 0 R /XYZ null null " +
                                       format_number(zoom / 100.0, 2).toLatin1() + "]");

    const int layout = layout_mode.isValid() ? layout_mode.toInt() : 0;
    if (layout == 0)
        append_line(object_buffer, "/PageLayout /SinglePage");
    else if (layout == 1)
        append_line(object_buffer, "/PageLayout /OneColumn");
    else if (layout == 2)
        append_line(object_buffer, "/PageLayout /TwoColumnLeft");

    if (use_thumbs) append_line(object_buffer, "/PageMode /UseThumbs");
    if (use_outlines) {
        if (outlines_root != 0)
            append_line(object_buffer, "/Outlines " + QByteArray::number(outlines_root) + " 0 R");
        append_line(object_buffer, "/PageMode /UseOutlines");
    }
    if (viewer_preferences_set) {
        const QString digits = QString::number(viewer_preferences.toLongLong());
        append_line(object_buffer, "/ViewerPreferences<<");
        static const std::pair<char, const char*> prefs[] = {
            {'2', "/HideMenubar true"},     {'1', "/HideToolbar true"},  {'3', "/HideWindowUI true"},
            {'6', "/DisplayDocTitle true"}, {'5', "/CenterWindow true"}, {'4', "/FitWindow true"}};
        for (const auto& [digit, line] : prefs)
            if (digits.contains(QLatin1Char(digit))) append_line(object_buffer, line);
        append_line(object_buffer, ">>");
    }
    append_line(object_buffer, ">>");
    append_line(object_buffer, "endobj");
    write_object();
}

void xpvPDF::write_xref() {
    const int size = object_count + 1;
    QByteArray chunk;
    append_line(chunk, "xref");
    append_line(chunk, "0 " + QByteArray::number(size));
    append_line(chunk, "0000000000 65535 f");
    for (int k = 1; k < size; ++k) append_line(chunk, pad_offset(object_offsets[k - 1]).toLatin1() + " 00000 n");
    append_line(chunk, "trailer");
    append_line(chunk, "<< /Size " + QByteArray::number(size));
    append_line(chunk, "/Root " + QByteArray::number(catalog_object) + " 0 R");
    append_line(chunk, "/Info 1 0 R");
    append_line(chunk, ">>");
    append_line(chunk, "startxref");
    append_line(chunk, QByteArray::number(file_offset));
    write_chunk(chunk);
}

} // namespace tavro
