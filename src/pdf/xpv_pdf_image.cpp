// xpvPDF: JPEG images. The file is not decoded: its markers give the size and colour model,
// and its bytes go unchanged into a DCT-filtered image object.
#include "pdf/xpv_pdf.h"
#include "pdf/xpv_pdf_internal.h"

#include "platform/text/vb.h"

#include <QFile>

namespace tavro {

using namespace pdf;

namespace {
const QString kCrLf = QStringLiteral("\r\n");

void refuse(const QString& text, const QString& title_word) { warn(text, title_word); }
} // namespace

bool xpvPDF::check_image_name(const QString& file) {
    if (!file.contains(QLatin1Char('.'))) {
        refuse(QStringLiteral("File ") + file + QStringLiteral(" does not have an extension") + kCrLf +
                   QStringLiteral("Invalid filename specified."),
               QStringLiteral("Image File - "));
        return false;
    }
    if (!file.endsWith(QLatin1String("jpg")) && !file.endsWith(QLatin1String("jpeg"))) {
        refuse(QStringLiteral("Image format not supported.") + kCrLf + QStringLiteral("Only JPEG images are supported.") +
                   kCrLf + QStringLiteral("Impossible to include image in PDF file."),
               QStringLiteral("Image File - "));
        return false;
    }
    return true;
}

bool xpvPDF::read_jpeg(const QString& file) {
    if (images.size() < size_t(image_count + 1)) images.resize(image_count + 1);
    const QString title_word = QStringLiteral("File Image - ");

    QFile f(local_path(file));
    const qint64 size = f.open(QIODevice::ReadOnly) ? f.size() : -1;
    if (size <= 249) {
        refuse(QStringLiteral("File Image is non JPEG") + kCrLf + QStringLiteral("Cannot add image to PDF file."),
               title_word);
        return false;
    }
    const QByteArray data = f.readAll();
    f.close();
    const qint64 s = data.size();

    // Positions count from 1; bytes past the end read as 0.
    auto byte_at = [&data, s](qint64 p) -> int { return p >= 1 && p <= s ? static_cast<unsigned char>(data[p - 1]) : 0; };
    auto word_at = [&byte_at](qint64 p) { return byte_at(p) * 256 + byte_at(p + 1); };
    auto marker_at = [&word_at](qint64 p) { return QStringLiteral("%1").arg(word_at(p), 4, 16, QLatin1Char('0')).toUpper(); };

    if (marker_at(1) != QLatin1String("FFD8") || marker_at(s - 1) != QLatin1String("FFD9")) {
        refuse(QStringLiteral("Invalid JPEG marker") + kCrLf + QStringLiteral("Cannot add iamge to PDF file."),
               title_word);
        return false;
    }

    ImageRecord rec;
    static const QStringList frames = {QStringLiteral("FFC0"), QStringLiteral("FFC1"), QStringLiteral("FFC2"),
                                       QStringLiteral("FFC3"), QStringLiteral("FFC5"), QStringLiteral("FFC6"),
                                       QStringLiteral("FFC7")};
    qint64 p = 3;
    while (p < s - 1) {
        const QString m = marker_at(p);
        qint64 len = word_at(p + 2);
        if (m == QLatin1String("FFFF")) {   // fill bytes
            while (byte_at(p + 1) == 255) ++p;
            len = word_at(p + 2);
        }
        if (m == QLatin1String("FFE0")) {   // JFIF header: density unit
            const int unit = byte_at(p + 11);
            if (unit == 0)
                rec.units = QStringLiteral("Dots");
            else if (unit == 1)
                rec.units = QStringLiteral("Dots/inch (DPI)");
            else if (unit == 2)
                rec.units = QStringLiteral("Dots/cm");
            else {
                refuse(QStringLiteral("Invalid image resolution") + QString::number(unit) +
                           QStringLiteral("Valid resolution is: 0, 1, 2.") + kCrLf +
                           QStringLiteral("Cannot add image to PDF file."),
                       title_word);
                return false;
            }
        }
        if (frames.contains(m)) {   // frame header
            rec.width = word_at(p + 7);
            rec.height = word_at(p + 5);
            const int components = byte_at(p + 9);
            if (components == 1)
                rec.colour_space = QStringLiteral("DeviceGray");
            else if (components == 3)
                rec.colour_space = QStringLiteral("DeviceRGB");
            else if (components == 4)
                rec.colour_space = QStringLiteral("DeviceCMYK");
            else {
                rec.colour_space.clear();
                rec.bits = 8 * components;
            }
        }
        p = p + len + 2;
    }
    if (rec.bits == 0) rec.bits = 8;
    rec.filter = QStringLiteral("DCTDecode");
    rec.data = data;
    rec.size = s;
    images[image_count] = rec;
    return true;
}

double xpvPDF::PDFImageWidth(const QString& file) {
    if (!check_image_name(file) || !read_jpeg(file)) return 0;
    return images[image_count].width;
}

double xpvPDF::PDFImageHeight(const QString& file) {
    if (!check_image_name(file) || !read_jpeg(file)) return 0;
    return images[image_count].height;
}

void xpvPDF::PDFImage(const QString& file, double x, double y, InOut<double> w, InOut<double> h,
                      const QString& link) {
    if (!check_image_name(file) || !read_jpeg(file)) return;
    const ImageRecord& rec = images[image_count];
    double wv = w.get(), hv = h.get();
    if (wv == 0 && hv == 0) {   // one pixel per point
        wv = rec.width / scale_factor;
        hv = rec.height / scale_factor;
    }
    if (wv == 0) {
        if (rec.height == 0) throw VbError(11, QStringLiteral("Division by zero"));
        wv = hv * rec.width / rec.height;
    }
    if (hv == 0) {
        if (rec.width == 0) throw VbError(11, QStringLiteral("Division by zero"));
        hv = wv * rec.height / rec.width;
    }
    w.set(wv);
    h.set(hv);
    inc16(image_count);
    append_content(QStringLiteral("q"));
    append_content(format_number(wv * scale_factor, 2) + QStringLiteral(" 0 0 ") + format_number(hv * scale_factor, 2) +
                   QLatin1Char(' ') + format_number(x * scale_factor, 2) + QLatin1Char(' ') +
                   format_number(page_height() - (y + hv) * scale_factor, 0) + QStringLiteral(" cm /ImgJPEG") +
                   QString::number(image_count) + QStringLiteral(" Do Q"));
    image_width = wv;
    image_height = hv;
    attach_object_link(link, QStringLiteral("IMAGE"), x, y);
    current_x = (x + wv) * scale_factor;
    current_y = (y + hv) * scale_factor;
}

void xpvPDF::write_image_object(int n) {
    const ImageRecord& rec = images[n - 1];
    const int k = next_object();
    append_line(object_buffer, QByteArray::number(k) + " 0 obj");
    append_line(object_buffer, "<</Type /XObject");
    append_line(object_buffer, "/Subtype /Image");
    append_line(object_buffer, "/Filter [/DCTDecode ]");
    append_line(object_buffer, "/Width " + QByteArray::number(rec.width));
    append_line(object_buffer, "/Height " + QByteArray::number(rec.height));
    append_line(object_buffer, "/ColorSpace /" + to_ansi(rec.colour_space));
    append_line(object_buffer, "/BitsPerComponent " + QByteArray::number(rec.bits));
    append_line(object_buffer, "/Length " + QByteArray::number(rec.data.size()));
    append_line(object_buffer, "/Name /ImgJPEG" + QByteArray::number(n) + ">>");
    append_line(object_buffer, "stream");
    append_line(object_buffer, rec.data);
    append_line(object_buffer, "endstream");
    append_line(object_buffer, "endobj");
    write_object();
}

} // namespace tavro
