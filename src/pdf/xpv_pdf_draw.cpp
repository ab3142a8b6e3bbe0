// xpvPDF: colours, line width and style, draw mode, and the drawing members (lines,
// rectangles, ellipses, polygons).
#include "pdf/xpv_pdf.h"
#include "pdf/xpv_pdf_internal.h"

#include "platform/text/vb.h"

#include <QSequentialIterable>
#include <cctype>
#include <cmath>

namespace tavro {

using namespace pdf;

namespace {
const QString kCrLf = QStringLiteral("\r\n");
enum ColourKind { kText, kLine, kBorder };

[[noreturn]] void type_mismatch() { throw VbError(13, QStringLiteral("Type mismatch")); }

QString color_op(int red, int green, int blue, ColourKind kind) {
    auto part = [](int c) { return tavro::format_number(c / 255.0, QStringLiteral("0.000")); };
    return part(red) + QLatin1Char(' ') + part(green) + QLatin1Char(' ') + part(blue) +
           (kind == kLine ? QStringLiteral(" RG") : QStringLiteral(" rg"));
}

bool is_text(const QVariant& v) {
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray ||
           v.typeId() == QMetaType::QChar;
}

bool is_list(const QVariant& v) { return !is_text(v) && v.canView<QSequentialIterable>(); }
} // namespace

void xpvPDF::set_colour(const QVariant& c, int kind_number) {
    const auto kind = ColourKind(kind_number);
    int red = 0, green = 0, blue = 0;
    if (is_text(c)) {
        const QString s = c.toString();
        if (!s.startsWith(QLatin1Char('#'))) {
            if (kind == kText)
                warn(QStringLiteral("Invalid HTMl color set") + s + QLatin1Char('.') + kCrLf +
                         QStringLiteral("Set color to  black."),
                     QStringLiteral("Text Color "));
            else if (kind == kLine)
                warn(QStringLiteral("Invalid line color set ") + s + QLatin1Char('.') + kCrLf +
                         QStringLiteral("Setting line color to black."),
                     QStringLiteral("Line Color - "));
            else
                warn(QStringLiteral("Invalid Draw Color set ") + s + QLatin1Char('.') + kCrLf +
                         QStringLiteral("Using black."),
                     QStringLiteral("Draw Color - "));
        } else {
            const QString hex = (QStringLiteral("000000") + s).right(6);
            // Six hexadecimal digits exactly: no sign or blank may pass as part of a pair.
            for (QChar ch : hex)
                if (!isxdigit(ch.unicode() < 128 ? ch.toLatin1() : 0)) type_mismatch();   // colour unchanged
            red = hex.mid(0, 2).toInt(nullptr, 16);
            green = hex.mid(2, 2).toInt(nullptr, 16);
            blue = hex.mid(4, 2).toInt(nullptr, 16);
        }
    } else if (is_list(c)) {
        const QSequentialIterable items = c.value<QSequentialIterable>();
        if (items.size() < 3) throw VbError(9, QStringLiteral("Subscript out of range"));
        int rgb[3];
        for (int k = 0; k < 3; ++k) {
            bool ok = false;
            const double v = items.at(k).toDouble(&ok);
            if (!ok) type_mismatch();
            rgb[k] = cint(v);
        }
        red = rgb[0];
        green = rgb[1];
        blue = rgb[2];
    } else {
        bool ok = false;
        const double v = c.toDouble(&ok);
        if (!ok) type_mismatch();
        long_to_rgb(qint64(std::floor(v)), red, green, blue);
    }
    const QString op = color_op(red, green, blue, kind);
    if (kind == kText)
        text_color_op = op;
    else if (kind == kLine)
        line_color_op = op;
    else
        fill_color_op = op;
}

void xpvPDF::PDFSetTextColor(const QVariant& c) { set_colour(c, kText); }
void xpvPDF::PDFSetLineColor(const QVariant& c) { set_colour(c, kLine); }
void xpvPDF::PDFSetDrawColor(const QVariant& c) { set_colour(c, kBorder); }
QString xpvPDF::PDFGetTextColor() const { return text_color_op; }
QString xpvPDF::PDFGetLineColor() const { return line_color_op; }
QString xpvPDF::PDFGetDrawColor() const { return fill_color_op; }

void xpvPDF::PDFSetLineWidth(double w) { line_width = w; }

QString xpvPDF::dash_pattern_for(qint32 style) const {
    const double k = scale_factor;
    auto dashes = [k](std::initializer_list<int> lengths) {
        QString s = QStringLiteral("[");
        bool first = true;
        for (int m : lengths) {
            if (!first) s += QLatin1Char(' ');
            s += QString::number(qint64(std::floor(m * k)));
            first = false;
        }
        return s + QStringLiteral(" ] 0 d");
    };
    switch (style) {
    case 0: return QStringLiteral("[] 0 d");
    case 1: return dashes({16, 8});
    case 2: return dashes({8, 7, 2, 7});
    case 3: return dashes({8, 4, 2, 4, 2, 4});
    default: return {};
    }
}

void xpvPDF::PDFSetLineStyle(qint32 n) {
    if (n < 0 || n > 3) {
        warn(QStringLiteral("Line style set incorrectly : ") + QString::number(n) + QLatin1Char('.') + kCrLf +
                 QStringLiteral("Line style set to solid."),
             QStringLiteral("Line Style - "));
        n = 0;
    }
    dash_pattern = dash_pattern_for(n);
}

void xpvPDF::PDFSetDrawMode(qint32 n) {
    const QString text = QString::number(n);
    if (text == QLatin1String("0")) {
        draw_mode.clear();
    } else if (text == QLatin1String("1")) {
        draw_mode = QStringLiteral("D");
    } else if (text == QLatin1String("2")) {
        draw_mode = QStringLiteral("DB");
    } else {
        warn(QStringLiteral("Draw Mode set incorrectly : ") + text + QLatin1Char('.') + kCrLf +
                 QStringLiteral("Draw mode set to normal"),
             QStringLiteral("Object Rectangle - "));
        draw_mode.clear();
    }
}

QString xpvPDF::line_width_text() const { return format_number(line_width * scale_factor, 2); }

void xpvPDF::append_paint_colours() {
    if (draw_mode == QLatin1String("D")) {
        append_content(fill_color_op);
    } else if (draw_mode == QLatin1String("DB")) {
        append_content(fill_color_op);
        append_content(line_color_op);
    } else {
        append_content(line_color_op);
    }
}

QString xpvPDF::paint_operator(bool rectangle) const {
    if (draw_mode == QLatin1String("D")) return rectangle ? QStringLiteral("f") : QStringLiteral("h f");
    if (draw_mode == QLatin1String("DB")) return QStringLiteral("B");
    return QStringLiteral("s");
}

void xpvPDF::derive_fill_from_line() {
    if (line_color_op.endsWith(QLatin1String("RG")))
        fill_color_op = line_color_op.chopped(2) + QStringLiteral("rg");
    else
        fill_color_op = line_color_op.left(std::max<qsizetype>(0, line_color_op.size() - 1)) + QStringLiteral("g");
}

void xpvPDF::PDFDrawLineHor(double x, double y, double w) {
    derive_fill_from_line();
    append_content(QStringLiteral("%DEBUT_LNH/%"));
    append_content(dash_pattern);
    append_content(X(x) + QLatin1Char(' ') + Y(y) + QStringLiteral(" m"));
    append_content(X(x + w) + QLatin1Char(' ') + Y(y) + QStringLiteral(" l"));
    append_content(line_color_op);
    append_content(line_width_text() + QStringLiteral(" w S"));
    append_content(QStringLiteral("%FIN_LNH/%"));
    current_x = x + w;
    current_y = y;
}

void xpvPDF::PDFDrawLineVer(double x, double y, double h) {
    derive_fill_from_line();
    append_content(QStringLiteral("%DEBUT_LNV/%"));
    append_content(dash_pattern);
    append_content(X(x) + QLatin1Char(' ') + Y(y) + QStringLiteral(" m"));
    append_content(X(x) + QLatin1Char(' ') + Y(y + h) + QStringLiteral(" l"));
    append_content(line_color_op);
    append_content(line_width_text() + QStringLiteral(" w S"));
    append_content(QStringLiteral("%FIN_LNV/%"));
    current_x = x;
    current_y = y + h;
}

void xpvPDF::PDFDrawLine(double x1, double y1, double x2, double y2) {
    append_content(QStringLiteral("%DEBUT_LN/%"));
    append_content(dash_pattern);
    append_content(X(x1) + QLatin1Char(' ') + Y(y1) + QStringLiteral(" m"));
    append_content(X(x2) + QLatin1Char(' ') + Y(y2) + QStringLiteral(" l"));
    append_content(line_color_op);
    append_content(line_width_text() + QStringLiteral(" w S"));
    append_content(QStringLiteral("%FIN_LN/%"));
    current_x = std::max(x1, x2);
    current_y = std::max(y1, y2);
}

void xpvPDF::PDFDrawRectangle(double x, double y, double w, double h, const QString& url) {
    append_content(QStringLiteral("%DEBUT_RECT/%"));
    append_paint_colours();
    append_content(dash_pattern);
    append_content(X(x) + QLatin1Char(' ') + Y(y) + QLatin1Char(' ') + format_number(w * scale_factor, 2) +
                   QLatin1Char(' ') + format_number(-h * scale_factor, 2) + QStringLiteral(" re ") +
                   paint_operator(true));
    append_content(line_width_text() + QStringLiteral(" w S"));
    PDFSetTextColor(0xFFFFFF);
    link_text = QStringLiteral("LINK");
    link_object = QStringLiteral("RECTANGLE");
    link_rect_width = clng(w);
    attach_object_link(url, QStringLiteral("RECTANGLE"), std::floor(x + 5), std::floor(y + h / 2));
    append_content(QStringLiteral("%FIN_RECT/%"));
    link_object.clear();
    current_x = x;
    current_y = y + h;
}

QString xpvPDF::bezier_op(double x1, double y1, double x2, double y2, double x3, double y3) const {
    return X(x1) + QLatin1Char(' ') + Y(y1) + QLatin1Char(' ') + X(x2) + QLatin1Char(' ') + Y(y2) +
           QLatin1Char(' ') + X(x3) + QLatin1Char(' ') + Y(y3) + QStringLiteral(" c");
}

void xpvPDF::PDFDrawEllipse(double x, double y, double w, InOut<double> h, const QString& url) {
    if (h.get() == 0) h.set(w);   // a circle
    const double hv = h.get();
    const double rx = w / 2, ry = hv / 2;
    const double cx = x + rx, cy = y + ry;
    const double ox = rx * 11 / 20, oy = ry * 11 / 20;   // control offsets, 0.55 of the radius
    append_paint_colours();
    append_content(dash_pattern);
    append_content(X(x) + QLatin1Char(' ') + Y(cy) + QStringLiteral(" m"));
    append_content(bezier_op(x, cy - oy, cx - ox, y, cx, y));
    append_content(bezier_op(cx + ox, y, x + w, cy - oy, x + w, cy));
    append_content(bezier_op(x + w, cy + oy, cx + ox, y + hv, cx, y + hv));
    append_content(bezier_op(cx - ox, y + hv, x, cy + oy, x, cy));
    append_content(line_width_text() + QStringLiteral(" w ") + paint_operator(false));
    PDFSetTextColor(0xFFFFFF);
    link_text = QStringLiteral("LINK");
    link_object = QStringLiteral("ELLIPSE");
    attach_object_link(url, QStringLiteral("ELLIPSE"), std::floor(x - rx), std::floor(cy - oy));
    link_object.clear();
    current_x = x;
    current_y = cy;
}

void xpvPDF::PDFDrawPolygon(const QVariantList& points) {
    append_paint_colours();
    append_content(QStringLiteral("%DEBUT_POLY/%"));
    append_content(dash_pattern);
    auto number = [&points](qsizetype i) {
        if (i >= points.size()) throw VbError(9, QStringLiteral("Subscript out of range"));
        bool ok = false;
        const double v = points[i].toDouble(&ok);
        if (!ok) type_mismatch();
        return v;
    };
    const double x0 = number(0), y0 = number(1);
    append_content(X(x0) + QLatin1Char(' ') + Y(y0) + QStringLiteral(" m"));
    for (qsizetype i = 2; i < points.size(); i += 2) {
        const double px = number(i), py = number(i + 1);
        append_content(X(px) + QLatin1Char(' ') + Y(py) + QStringLiteral(" l"));
    }
    append_content(X(x0) + QLatin1Char(' ') + Y(y0) + QStringLiteral(" l"));
    append_content(line_width_text() + QStringLiteral(" w ") + paint_operator(false));
    append_content(QStringLiteral("%FIN_POLY/%"));
}

void xpvPDF::PDFDrawPolygon(const QList<double>& points) {
    QVariantList list;
    for (double p : points) list << p;
    PDFDrawPolygon(list);
}

} // namespace tavro
