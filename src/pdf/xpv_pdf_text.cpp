// xpvPDF: text at a position, cells (text broken into lines of a fixed width) and links.
#include "pdf/xpv_pdf.h"
#include "pdf/xpv_pdf_internal.h"

#include "platform/text/vb.h"

#include <cmath>

namespace tavro {

using namespace pdf;

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QChar kCr = QLatin1Char('\r');

// Places where part starts in text, searching again one character after each find.
int count_occurrences(const QString& text, const QString& part) {
    int count = 0;
    for (qsizetype pos = text.indexOf(part); pos >= 0; pos = text.indexOf(part, pos + 1)) ++count;
    return count;
}
} // namespace

QString xpvPDF::X(double x) const { return format_number(x * scale_factor, 2); }
QString xpvPDF::Y(double y) const { return format_number(page_height() - y * scale_factor, 2); }

void xpvPDF::PDFTextOut(const QString& text, InOut<double> x, InOut<double> y) {
    const QString escaped = escape_text(text);
    if (x.get() == 0) x.set(current_x);
    if (y.get() == 0) y.set(current_y);
    const double xv = x.get(), yv = y.get();
    const int n = font_number();
    if (font_size == 0) font_size = 10;
    const bool coloured = !text_color_op.isEmpty();
    if (coloured) append_content(QStringLiteral("q ") + text_color_op + QLatin1Char(' '));
    QString u;
    if (underline) u = underline_op(false, text, xv * scale_factor, yv * scale_factor);
    append_content(QStringLiteral("%DEBUT_TEXT/%"));
    append_content(QStringLiteral("BT"));
    if (rotation != 0) {
        write_text_matrix(rotation, xv, yv);
        rotation = 0;
    } else {
        append_content(format_number((left_margin + xv) * scale_factor, 2) + QLatin1Char(' ') + Y(yv) +
                       QStringLiteral(" Td"));
    }
    append_content(QStringLiteral("/F") + QString::number(n) + QLatin1Char(' ') + format_number(font_size, 2) +
                   QStringLiteral(" Tf"));
    append_content(QLatin1Char('(') + escaped + QStringLiteral(") Tj"));
    append_content(QStringLiteral("ET"));
    if (underline) append_content(u);
    if (coloured) append_content(QStringLiteral("Q"));
    append_content(QStringLiteral("%FIN_TEXT/%"));
    underline = false;
    current_x = xv + text_width(text);
    current_y = yv + font_size;
}

void xpvPDF::write_text_matrix(double angle, double x, double y) {
    if (angle == 0) return;
    const double a = angle * 3.1416 / 180;
    rotation = a;
    append_content(format_number(std::cos(a), 5) + QLatin1Char(' ') + format_number(-std::sin(a), 5) +
                   QLatin1Char(' ') + format_number(std::sin(a), 5) + QLatin1Char(' ') +
                   format_number(std::cos(a), 5) + QLatin1Char(' ') + format_number(x * scale_factor, 2) +
                   QLatin1Char(' ') + Y(y) + QStringLiteral(" Tm"));
}

void xpvPDF::PDFSetRotation(double angle) { rotation = -angle; }
double xpvPDF::PDFTextHeight() const { return font_size * scale_factor; }

void xpvPDF::PDFSetAlignement(qint32 n) {
    static const char* codes[] = {"C", "L", "R", "FJ"};
    if (n >= 0 && n <= 3) {
        alignment = QLatin1String(codes[n]);
        return;
    }
    warn(QStringLiteral("Invalid alignment set. : ") + QString::number(n) + QLatin1Char('.') + kCrLf +
             QStringLiteral("Using left alignment."),
         QStringLiteral("Alignment - "));
    alignment = QStringLiteral("L");
}

QString xpvPDF::PDFGetAlignement() const {
    if (alignment == QLatin1String("C")) return QStringLiteral("Center");
    if (alignment == QLatin1String("R")) return QStringLiteral("Right");
    return QStringLiteral("Left");
}

void xpvPDF::PDFSetBorder(qint32 n) {
    border.clear();
    static const char* simple[] = {"0", "1", "T", "B", "L", "R"};
    if (n >= 0 && n <= 5) {
        border = QLatin1String(simple[n]);
        return;
    }
    const QString digits = QString::number(n);
    if (digits.contains(QLatin1Char('4'))) border += QLatin1Char('L');
    if (digits.contains(QLatin1Char('5'))) border += QLatin1Char('R');
    if (digits.contains(QLatin1Char('2'))) border += QLatin1Char('T');
    if (digits.contains(QLatin1Char('3'))) border += QLatin1Char('B');
}

void xpvPDF::PDFSetFill(bool b) { fill = b; }

void xpvPDF::PDFCell(const QString& text, double x, double y, double w, double h, const QVariant& /*link*/) {
    if (font_size == 0) throw VbError(11, QStringLiteral("Division by zero"));
    const double wmax = (w - 2.0 * cell_margin) * 10 / font_size;
    const qsizetype nb = text.size();

    // Sides of each line. "1" frames the whole cell: top on the first line, bottom on the last.
    // "0" (or no border set) draws none. Letter forms ("LR", "TB", ...) are divided the same
    // way: left and right on every line, top on the first, bottom on the last.
    const QString cell_border = border.isEmpty() ? QStringLiteral("0") : border.toUpper();
    auto line_border = [&cell_border](bool first, bool last) -> QString {
        if (cell_border == QLatin1String("0")) return last ? QStringLiteral("0") : QString();
        const bool all = cell_border == QLatin1String("1");
        QString b;
        if (all || cell_border.contains(QLatin1Char('L'))) b += QLatin1Char('L');
        if (all || cell_border.contains(QLatin1Char('R'))) b += QLatin1Char('R');
        if (first && (all || cell_border.contains(QLatin1Char('T')))) b += QLatin1Char('T');
        if (last && (all || cell_border.contains(QLatin1Char('B')))) b += QLatin1Char('B');
        return b;
    };

    append_content(QStringLiteral("%DEBUT_CELL/%"));
    qsizetype i = 1, j = 1, sep = 0;   // 1-based character positions; sep 0 = no space yet
    double l = 0;
    double line_y = y;
    bool first_line = true;
    while (i <= nb) {
        const QString c = text.mid(i - 1, 1);
        if (c == QLatin1String(" ")) sep = i;
        l = round_even(l + text_width(c));
        if (l <= wmax) {
            ++i;
            continue;
        }
        border = line_border(first_line, false);
        if (sep == 0) {
            if (i == j) ++i;   // a line holds at least one character
            render_cell_line(text.mid(j - 1, i - j), x, line_y, w, h);
        } else {
            render_cell_line(text.mid(j - 1, sep - j), x - cell_margin, line_y, w, h);
            i = sep + 1;
        }
        line_y = current_y;
        j = i;
        sep = 0;
        l = 0;
        first_line = false;
    }
    border = line_border(first_line, true);
    render_cell_line(text.mid(j - 1), x - cell_margin, line_y, w, h);

    underline = false;
    if (alignment == QLatin1String("FJ")) {
        append_content(QStringLiteral("0 Tw"));
        word_spacing = 0;
    }
    append_content(QStringLiteral("%FIN_CELL/%"));
}

void xpvPDF::render_cell_line(const QString& text, double x, double y, double w, double h) {
    const QString escaped = escape_text(text);
    const int n = font_number();
    if (font_size == 0) font_size = 10;
    if (!line_color_op.isEmpty()) append_content(line_color_op.trimmed());
    if (!fill_color_op.isEmpty()) append_content(fill_color_op);

    QString s;
    if (border == QLatin1String("1") || fill) {
        const QString op = fill ? (border == QLatin1String("1") ? QStringLiteral("B") : QStringLiteral("f"))
                                : QStringLiteral("S");
        s = X(x) + QLatin1Char(' ') + Y(y) + QLatin1Char(' ') + format_number(w * scale_factor, 2) + QLatin1Char(' ') +
            format_number(-h * scale_factor, 2) + QStringLiteral(" re ") + op + kCr;
    }
    if (border != QLatin1String("0") && border != QLatin1String("1")) {
        append_content(format_number(line_width * scale_factor, 2) + QStringLiteral(" w"));
        const QString b = border.toUpper();
        auto stroke = [&](double px, double py, double qx, double qy, const char* ending) {
            s += X(px) + QLatin1Char(' ') + Y(py) + QStringLiteral(" m ") + X(qx) + QLatin1Char(' ') + Y(qy) +
                 QLatin1String(ending) + kCr;
        };
        if (b.contains(QLatin1Char('L'))) stroke(x, y, x, y + h, " l S");
        if (b.contains(QLatin1Char('T'))) stroke(x, y, x + w, y, " l S ");
        if (b.contains(QLatin1Char('R'))) stroke(x + w, y, x + w, y + h, " l S ");
        if (b.contains(QLatin1Char('B'))) stroke(x, y + h, x + w, y + h, " l S ");
    }
    border = QStringLiteral("0");
    if (alignment.isEmpty()) alignment = QStringLiteral("L");

    double d = 0;
    if (alignment == QLatin1String("R")) {
        d = round_even(w * scale_factor - cell_margin - round_even(text_width(text)));
    } else if (alignment == QLatin1String("C")) {
        d = round_even((w * scale_factor - round_even(text_width(text))) / 2);
    } else if (alignment == QLatin1String("FJ")) {
        const int ns = count_occurrences(text, QStringLiteral(" "));
        word_spacing = (w * scale_factor - (ns + 1) * cell_margin - text_width(text)) / (ns == 0 ? 1 : ns);
        append_content(format_number(word_spacing * scale_factor, 3) + QStringLiteral(" Tw"));
        d = 2 * cell_margin;
    } else {
        d = 2 * cell_margin;
    }
    if (!s.isEmpty()) append_content(s);

    const double ty = page_height() - (h / 2 * scale_factor + y * scale_factor + 0.3 * font_size);
    QString u;
    if (underline) u = underline_op(true, text, d + x * scale_factor, ty);
    const bool coloured = !text_color_op.isEmpty();
    if (coloured) {
        append_content(QStringLiteral("q ") + text_color_op + QLatin1Char(' '));
        if (underline) append_content(u);
    }
    append_content(QStringLiteral("BT"));
    append_content(QStringLiteral("/F") + QString::number(n) + QLatin1Char(' ') + QString::number(font_size) +
                   QStringLiteral(" Tf"));
    append_content(format_number(d + x * scale_factor, 2) + QLatin1Char(' ') + format_number(ty, 2) +
                   QStringLiteral(" Td"));
    append_content(QLatin1Char('(') + escaped + QStringLiteral(") Tj"));
    append_content(QStringLiteral("ET"));
    if (coloured) append_content(QStringLiteral("Q"));

    current_x = x + w;
    current_y = y + h;
    link_text.clear();
    image_link = false;
}

void xpvPDF::PDFLink(InOut<double> x, InOut<double> y, const QString& text, InOut<QString> link) {
    append_content(QStringLiteral("%DEBUT_LINK/%"));
    underline = true;
    double w = 0, h = 0;
    QString visible;
    if (image_link) {
        PDFSetTextColor(0xFF0000);
        w = std::trunc(image_width);
        h = std::trunc(image_height);
    } else if (link_object == QLatin1String("ELLIPSE")) {
        w = std::trunc(text_width(link_text));
        h = font_size;
    } else if (link_object == QLatin1String("RECTANGLE")) {
        w = link_rect_width;
        h = font_size;
    } else {
        w = std::trunc(text_width(text));
        h = font_size;
        visible = text;
    }
    double xv = x.get(), yv = y.get();
    PDFTextOut(visible, xv, yv);   // a 0 position becomes the current one
    x.set(xv);
    y.set(yv);
    image_link = false;
    underline = false;
    link_object.clear();
    if (link.get().isEmpty()) link.set(text);
    record_link(xv, yv, w, h, text, link.get());
    append_content(QStringLiteral("%FIN_LINK/%"));
}

void xpvPDF::record_link(double x, double y, double w, double h, const QString& /*text*/, const QString& target) {
    // Links are kept per page and link number, 1000 x 1000 at most.
    if (page_count < 1 || page_count > 1000 || link_count >= 1000)
        throw VbError(9, QStringLiteral("Subscript out of range"));
    ++link_count;
    link_targets.resize(link_count);
    link_targets[link_count - 1] = LinkTarget{page_count, y, target};
    link_areas[{page_count, link_count}] =
        LinkArea{x * scale_factor, page_height() - y * scale_factor, w * scale_factor, h * scale_factor, target};
    if (page_has_links.size() < size_t(page_count)) {
        page_has_links.resize(page_count, false);
        page_last_link.resize(page_count, 0);
    }
    page_has_links[page_count - 1] = true;
    page_last_link[page_count - 1] = link_count;
}

void xpvPDF::attach_object_link(const QString& url, const QString& kind, double x, double y) {
    image_link = kind == QLatin1String("IMAGE");
    if (!url.isEmpty()) PDFLink(x, y, url, QString());
    link_text.clear();
    image_link = false;
}

} // namespace tavro
