// xpvPDF: unit, page format and orientation, margins, position, viewer settings, document
// information and the watermark.
#include "pdf/xpv_pdf.h"
#include "pdf/xpv_pdf_internal.h"

#include "platform/text/vb.h"

#include <cmath>

namespace tavro {

using namespace pdf;

namespace {
const QString kCrLf = QStringLiteral("\r\n");
constexpr double kA4Width = 595.28;
constexpr double kA4Height = 841.89;
} // namespace

void xpvPDF::PDFSetUnit(qint32 n) {
    switch (n) {
    case 0: scale_factor = 1.0; break;
    case 1: scale_factor = 72.0 / 25.4; break;
    case 2: scale_factor = 72.0 / 2.54; break;
    default:
        warn(QStringLiteral("Incorrect Unit of Measure : ") + QString::number(n) + QLatin1Char('.') + kCrLf +
                 QStringLiteral("Using centimeter "),
             QStringLiteral("Error in measurement unit - "));
        scale_factor = 72.0 / 2.54;
    }
}

QString xpvPDF::PDFGetUnit() const {
    if (scale_factor == 1.0) return QStringLiteral("pt");
    if (scale_factor == 72.0 / 25.4) return QStringLiteral("mm");
    if (scale_factor == 72.0 / 2.54) return QStringLiteral("cm");
    return {};
}

void xpvPDF::PDFFormatPage(const QVariant& v) {
    grow_format_rows();
    FormatRow& row = format_rows[format_index - 1];
    auto set_a4 = [&row] {
        row.width = kA4Width;
        row.height = kA4Height;
    };
    if (v.typeId() == QMetaType::Int) {
        static const double sizes[][2] = {
            {595.28, 841.89}, {841.89, 1190.55}, {420.94, 595.28}, {612, 792}, {612, 1008}};
        const int code = v.toInt();
        if (code >= 0 && code <= 4) {
            row.width = sizes[code][0];
            row.height = sizes[code][1];
        } else {
            warn(QStringLiteral("Format page set incorrectly : ") + QString::number(code) + QLatin1Char('.') + kCrLf +
                     QStringLiteral("Format page set to A4."),
                 QStringLiteral("Format Page - "));
            set_a4();
        }
        return;
    }
    // An array of doubles: width and height in points, unchanged.
    QList<double> size;
    bool doubles = false;
    if (v.typeId() == QMetaType::fromType<QList<double>>().id()) {
        size = v.value<QList<double>>();
        doubles = true;
    } else if (v.typeId() == QMetaType::QVariantList) {
        doubles = true;
        for (const QVariant& e : v.toList()) {
            if (e.typeId() != QMetaType::Double) {
                doubles = false;
                break;
            }
            size << e.toDouble();
        }
    }
    if (doubles && size.size() >= 2) {
        row.width = size[0];
        row.height = size[1];
        return;
    }
    warn(QStringLiteral("Format page set incorrectly : ") + v.toString() + QLatin1Char('.') + kCrLf +
             QStringLiteral("Format page set to A4"),
         QStringLiteral("Format Page - "));
    set_a4();
}

void xpvPDF::PDFFormatPage(const QList<double>& size) { PDFFormatPage(QVariant::fromValue(size)); }

void xpvPDF::PDFOrientation(qint32 n) {
    grow_format_rows();
    FormatRow& row = format_rows[format_index - 1];
    const int w = cint(row.width.toDouble());
    const int h = cint(row.height.toDouble());
    if (n == 0) {
        row.width = h;
        row.height = w;
        row.orientation = QStringLiteral("l");
        return;
    }
    if (n != 1)
        warn(QStringLiteral("Orientation set incorrectly: ") + QString::number(n) + QLatin1Char('.') + kCrLf +
                 QStringLiteral("Orientation set to portrait."),
             QStringLiteral("Error in orientation - "));
    row.width = w;
    row.height = h;
    row.orientation = QStringLiteral("p");
}

void xpvPDF::PDFPageWidth(double w) {
    if (format_rows.size() < size_t(format_index)) throw VbError(9, QStringLiteral("Subscript out of range"));
    format_rows[format_index - 1].width = w;
}

void xpvPDF::PDFPageHeight(double h) {
    if (format_rows.size() < size_t(format_index)) throw VbError(9, QStringLiteral("Subscript out of range"));
    format_rows[format_index - 1].height = h;
}

double xpvPDF::PDFGetPageWidth() const {
    if (format_rows.size() < size_t(format_index)) throw VbError(9, QStringLiteral("Subscript out of range"));
    return format_rows[format_index - 1].width.toDouble();
}

double xpvPDF::PDFGetPageHeight() const {
    if (format_rows.size() < size_t(format_index)) throw VbError(9, QStringLiteral("Subscript out of range"));
    return format_rows[format_index - 1].height.toDouble();
}

int xpvPDF::round_margin(double m) { return cint(m); }

void xpvPDF::PDFSetLeftMargin(double m) { left_margin = round_margin(m); }
void xpvPDF::PDFSetRightMargin(double m) { right_margin = round_margin(m); }
void xpvPDF::PDFSetTopMargin(double m) { top_margin = round_margin(m); }
void xpvPDF::PDFSetBottomMargin(double m) { bottom_margin = round_margin(m); }
void xpvPDF::PDFSetCellMargin(double m) { cell_margin = round_margin(m); }
double xpvPDF::PDFGetLeftMargin() const { return left_margin; }
double xpvPDF::PDFGetRightMargin() const { return right_margin; }
double xpvPDF::PDFGetTopMargin() const { return top_margin; }
double xpvPDF::PDFGetBottomMargin() const { return bottom_margin; }
double xpvPDF::PDFGetCellMargin() const { return cell_margin; }

void xpvPDF::PDFSetMargins(InOut<int> left, InOut<int> top, InOut<int> right, InOut<int> bottom) {
    for (int v : {left.get(), top.get(), right.get(), bottom.get()}) check16(v);
    left_margin = left.get();
    top_margin = top.get();
    if (right.get() == -1) right.set(left.get());
    if (bottom.get() == -1) bottom.set(top.get());
    right_margin = right.get();
    bottom_margin = bottom.get();
}

int xpvPDF::PDFGetX() const { return cint(current_x); }
int xpvPDF::PDFGetY() const { return cint(current_y); }

void xpvPDF::PDFSetZoomMode(qint32 n) { zoom_mode = n; }
QVariant xpvPDF::PDFGetZoomMode() const { return zoom_mode; }

void xpvPDF::PDFSetLayoutMode(qint32 n) {
    if (n >= 0 && n <= 3) {
        layout_mode = n;
        return;
    }
    warn(QStringLiteral("Layout incorrect : ") + QString::number(n) + QLatin1Char('.') + kCrLf +
             QStringLiteral("Layout will be set to simple single page."),
         QStringLiteral("Layout Mode - "));
    layout_mode = 0;
}

QVariant xpvPDF::PDFGetLayoutMode() const { return layout_mode; }
void xpvPDF::PDFUseThumbs(bool b) { use_thumbs = b; }
void xpvPDF::PDFUseOutlines(bool b) { use_outlines = b; }

void xpvPDF::PDFSetViewerPreferences(qint32 n) {
    viewer_preferences = n;
    viewer_preferences_set = true;
}

void xpvPDF::PDFTitle(const QString& s) { title = s; }
void xpvPDF::PDFAuthor(const QString& s) { author = s; }
void xpvPDF::PDFCreator(const QString& s) { creator = s; }
void xpvPDF::PDFKeywords(const QString& s) { keywords = s; }
void xpvPDF::PDFSubject(const QString& s) { subject = s; }
void xpvPDF::PDFProducer(const QString& s) { producer = s; }
int xpvPDF::PDFPageNumber() const { return page_count; }
int xpvPDF::PDFNbPage() const { return int(page_contents.size()); }
void xpvPDF::PDFPathConfiguration(const QString& folder) { afm_folder = resolve_folder(folder); }

void xpvPDF::PDFWatermark(const QString& text) {
    watermark_text = text;
    watermark_on = true;
}

void xpvPDF::draw_watermark() {
    if (!watermark_on) return;
    PDFSetFont(0, 50, 2);
    PDFSetTextColor(QVariantList{255, 192, 203});
    const double w = PDFGetStringWidth(watermark_text, QString(), 50);
    const double y = (std::sin(45.0) * w + page_height()) / 2.15;
    const double x = (page_width() - std::cos(45.0) * w) / 2.75;
    write_rotated_text(x, y, watermark_text, 45);
}

void xpvPDF::write_rotated_text(double x, double y, const QString& text, double angle) {
    PDFSetRotation(angle);
    PDFTextOut(text, x, y);
    PDFSetRotation(0);
}

} // namespace tavro
