#pragma once
// xpvPDF: writes one PDF 1.3 document at a time (statements of account, ledgers, exchange
// reports). Core Type 1 fonts only, measured from .afm metric files; text, cells, links, lines,
// rectangles, ellipses, polygons, JPEG images, bookmarks, viewer preferences and the document
// information. The file layout is fixed byte for byte: object numbering, CR LF line ends, "."
// as decimal separator whatever the locale, the comment marker lines and the xref table.
//
// Positions and sizes are in user units (see PDFSetUnit) with y measured downward from the top
// edge of the page. A setter given a bad value shows a critical message and goes on with a
// fallback; run-time failures (missing metric file, overflow, a bad colour text) throw
// tavro::VbError to the caller.
//
// Typical use:
//   xpvPDF pdf;
//   pdf.PDFTitle("Client Ledger"); pdf.PDFFileName("c:\\dataex\\ledger.pdf");
//   pdf.PDFLoadAfm("c:\\fonts"); pdf.PDFView(false); pdf.PDFUseOutlines(true);
//   pdf.PDFSetLayoutMode(3); pdf.PDFFormatPage(0); pdf.PDFOrientation(1); pdf.PDFSetUnit(0);
//   pdf.PDFBeginDoc();
//   pdf.PDFSetFont(1, 8, 0); pdf.PDFTextOut("text", 20, 30);
//   pdf.PDFEndPage(); pdf.PDFNewPage(); ...
//   pdf.PDFEndPage(); pdf.PDFEndDoc();
//
// Windows paths ("c:\fonts", "c:\dataex\ledger.pdf") are mapped under the installation root
// (tavro::paths::map). The metric folder: see PDFLoadAfm.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <type_traits>
#include <memory>
#include <vector>

namespace tavro {

// An argument passed by reference, as the old members took them: a variable passed in receives
// the value the member settles on (a position taken from the current one, a height made equal
// to the width, ...); a literal or expression is simply read.
template <class T>
class InOut {
public:
    InOut(T& var) : var_(&var), value_(var) {}                 // NOLINT: implicit on purpose
    InOut(const T& value) : value_(value) {}                   // NOLINT
    template <class U>
        requires(std::is_same_v<T, QString> && std::is_convertible_v<U, QString>)
    InOut(const U& value) : value_(QString(value)) {}           // NOLINT: "literal" for QString
    const T& get() const { return value_; }
    void set(const T& v) {
        value_ = v;
        if (var_) *var_ = v;
    }
private:
    T* var_ = nullptr;
    T value_;
};

class xpvPDF {
public:
    xpvPDF();   // Class_Initialize
    ~xpvPDF();
    xpvPDF(const xpvPDF&) = delete;
    xpvPDF& operator=(const xpvPDF&) = delete;

    // ---- lifecycle and output file
    void Class_Initialize();
    void PDFInit();
    // Remembers the name and creates (or empties) the output file now. "" creates nothing.
    void PDFFileName(const QString& name);
    QString PDFGetFileName() const;
    void PDFConfirm(bool b);
    void PDFView(bool b);
    void PDFBeginDoc();
    void PDFNewPage();
    void PDFEndPage();
    void PDFEndDoc();

    // ---- document, page and viewer settings
    void PDFSetUnit(qint32 n);        // 0 points, 1 millimetres, 2 centimetres
    QString PDFGetUnit() const;       // "pt", "mm", "cm" or ""
    // A 32-bit format code (0 A4, 1 A3, 2 A5, 3 Letter, 4 Legal), or a list of two doubles
    // (width, height in points).
    void PDFFormatPage(const QVariant& v);
    void PDFFormatPage(const QList<double>& size);
    void PDFOrientation(qint32 n);    // 0 landscape, 1 portrait
    void PDFPageWidth(double w);
    void PDFPageHeight(double h);
    double PDFGetPageWidth() const;
    double PDFGetPageHeight() const;
    void PDFSetLeftMargin(double m);
    void PDFSetRightMargin(double m);
    void PDFSetTopMargin(double m);
    void PDFSetBottomMargin(double m);
    void PDFSetCellMargin(double m);
    double PDFGetLeftMargin() const;
    double PDFGetRightMargin() const;
    double PDFGetTopMargin() const;
    double PDFGetBottomMargin() const;
    double PDFGetCellMargin() const;
    // right = -1 stands for left and bottom = -1 for top (written back).
    void PDFSetMargins(InOut<int> left, InOut<int> top, InOut<int> right, InOut<int> bottom);
    int PDFGetX() const;
    int PDFGetY() const;
    void PDFSetZoomMode(qint32 n);
    QVariant PDFGetZoomMode() const;  // invalid until set
    void PDFSetLayoutMode(qint32 n);
    QVariant PDFGetLayoutMode() const;
    void PDFUseThumbs(bool b);
    void PDFUseOutlines(bool b);
    void PDFSetViewerPreferences(qint32 n);
    void PDFTitle(const QString& s);
    void PDFAuthor(const QString& s);
    void PDFCreator(const QString& s);
    void PDFKeywords(const QString& s);
    void PDFSubject(const QString& s);
    void PDFProducer(const QString& s);
    int PDFPageNumber() const;
    int PDFNbPage() const;
    void PDFPathConfiguration(const QString& folder);
    void PDFWatermark(const QString& text);

    // ---- fonts and metrics
    // Loads the base-font list from the .afm files of a folder. A Windows path is mapped under
    // the installation root. When that folder does not exist and the environment names a metric
    // folder (TAVRO_AFM_DIR), that one is used instead; otherwise "Path not found" is thrown.
    void PDFLoadAfm(const QString& folder);
    // font: 0 Arial (Helvetica), 1 Courier, 2 Times, 3 Symbol, 4 ZapfDingbats; style digits:
    // 1 italic, 2 bold, 3 underline the next text.
    void PDFSetFont(qint32 font, int size, qint32 style);
    // Width in points; an empty name means the current font (written back).
    double PDFGetStringWidth(const QString& text, InOut<QString> name, int size);

    // ---- text, cells and links
    // x = 0 or y = 0 stands for the current position (written back).
    void PDFTextOut(const QString& text, InOut<double> x, InOut<double> y);
    void PDFSetRotation(double angle);
    double PDFTextHeight() const;
    void PDFSetAlignement(qint32 n);  // 0 centre, 1 left, 2 right, 3 full justification
    QString PDFGetAlignement() const;
    void PDFSetBorder(qint32 n);
    void PDFSetFill(bool b);
    void PDFCell(const QString& text, double x, double y, double w, double h, const QVariant& link = {});
    void PDFLink(InOut<double> x, InOut<double> y, const QString& text, InOut<QString> link);

    // ---- drawing, line styles and colours
    // Colour: a number in the &HBBGGRR layout, a list of three numbers (red, green, blue) or a
    // "#rrggbb" text.
    void PDFSetTextColor(const QVariant& c);
    void PDFSetLineColor(const QVariant& c);
    void PDFSetDrawColor(const QVariant& c);
    QString PDFGetTextColor() const;  // the colour operator line in force
    QString PDFGetLineColor() const;
    QString PDFGetDrawColor() const;
    void PDFSetLineWidth(double w);
    void PDFSetLineStyle(qint32 n);   // 0 solid, 1 dashed, 2 dash-dot, 3 dash-dot-dot
    void PDFSetDrawMode(qint32 n);    // 0 stroke, 1 fill, 2 fill and stroke
    void PDFDrawLineHor(double x, double y, double w);
    void PDFDrawLineVer(double x, double y, double h);
    void PDFDrawLine(double x1, double y1, double x2, double y2);
    void PDFDrawRectangle(double x, double y, double w, double h, const QString& url = {});
    void PDFDrawEllipse(double x, double y, double w, InOut<double> h, const QString& url = {});
    void PDFDrawPolygon(const QVariantList& points);
    void PDFDrawPolygon(const QList<double>& points);

    // ---- JPEG images
    double PDFImageWidth(const QString& file);
    double PDFImageHeight(const QString& file);
    void PDFImage(const QString& file, double x, double y, InOut<double> w, InOut<double> h,
                  const QString& link = {});

    // ---- bookmarks
    QVariant PDFSetBookmark(const QString& title, int level = 0, double y = -1);

private:
    struct FormatRow {
        QVariant width, height, orientation;  // empty until set
    };
    struct LinkArea {
        double x = 0, y = 0, w = 0, h = 0;
        QString target;
    };
    struct LinkTarget {
        int page = 0;
        double y = 0;
        QString target;
    };
    struct ImageRecord {
        int width = 0, height = 0;
        QString colour_space;
        int bits = 0;
        QString filter;
        QByteArray data;
        QString units;
        qint64 size = 0;
    };
    struct Bookmark {
        QString title;
        int level = 0;
        double y = 0;
        int page = 0;
        bool has_prev = false, has_next = false, has_first = false, has_last = false;
        int first = 0, next = 0, prev = 0, last = 0, parent = 0;
    };
    using Widths = std::vector<int>;   // index 0..255

    // lifecycle helpers
    void clear_document_lists();
    void append_line(QByteArray& buffer, const QByteArray& text) const;
    void append_content(const QByteArray& text) { append_line(page_content, text); }
    void append_content(const QString& text);
    void record_offset(const QByteArray& chunk);
    void write_chunk(const QByteArray& chunk);
    void write_object();   // record and write object_buffer, then empty it
    void ensure_stream() const;
    int next_object();
    void write_header();
    void write_info();
    void open_first_page();
    void close_page(bool last);
    void write_pages_tree();
    void write_resources();
    void write_page_object(int page);
    void write_catalog();
    void write_xref();
    void grow_format_rows();
    const FormatRow& format_row(int index) const;
    double row_width(int index) const;
    double row_height(int index) const;
    double page_height() const { return row_height(format_index); }
    double page_width() const { return row_width(format_index); }

    // settings
    void draw_watermark();
    void write_rotated_text(double x, double y, const QString& text, double angle);
    static int round_margin(double m);

    // fonts
    QString resolve_folder(const QString& folder) const;
    void write_font_objects();
    void write_font_object(const QString& subtype, const QString& base_name, const QString& encoding);
    QString underline_op(bool in_cell, const QString& text, double x, double y);
    int font_number() const;
    QString measure_font() const;
    double text_width(const QString& text);   // in the current font and size
    Widths load_widths(const QString& name);

    // text, cells, links
    void write_text_matrix(double angle, double x, double y);
    void render_cell_line(const QString& text, double x, double y, double w, double h);
    void record_link(double x, double y, double w, double h, const QString& text, const QString& target);
    void attach_object_link(const QString& url, const QString& kind, double x, double y);
    QString X(double x) const;
    QString Y(double y) const;

    // drawing
    void set_colour(const QVariant& c, int kind);
    QString dash_pattern_for(qint32 style) const;
    QString bezier_op(double x1, double y1, double x2, double y2, double x3, double y3) const;
    QString paint_operator(bool rectangle) const;
    void append_paint_colours();
    QString line_width_text() const;
    void derive_fill_from_line();

    // images
    bool check_image_name(const QString& file);
    bool read_jpeg(const QString& file);
    void write_image_object(int n);

    // bookmarks
    void link_bookmarks();
    void write_outlines();

    // ---- state: lifecycle
    std::unique_ptr<QFile> out_stream;
    QString out_error;
    QString file_name;
    QString file_path;
    bool confirm_done = false;
    bool view_after = false;
    int object_count = 0;
    qint64 file_offset = 0;
    std::vector<qint64> object_offsets;   // [k - 1] = offset of object k
    int offset_slot = 1;
    QByteArray object_buffer;
    QByteArray page_content;
    int stream_start = 0;
    int page_count = 0;
    int page_slot = 1;
    std::vector<int> page_contents;
    std::vector<double> mediabox_widths, mediabox_heights;
    std::vector<int> page_objects;
    int pages_object = 0, resources_object = 0, catalog_object = 0, outlines_root = 0;

    // ---- state: settings
    double scale_factor = 72.0 / 2.54;
    std::vector<FormatRow> format_rows;   // [i - 1] = row i
    int format_index = 1;
    int left_margin = 1, top_margin = 1, right_margin = 1, bottom_margin = 1;
    int cell_margin = 3;
    double current_x = 1, current_y = 1;
    QVariant zoom_mode, layout_mode;
    bool use_thumbs = false, use_outlines = false;
    QVariant viewer_preferences;
    bool viewer_preferences_set = false;
    QString title, author, creator, keywords, subject, producer;
    QString afm_folder;
    bool watermark_on = false;
    QString watermark_text;

    // ---- state: fonts
    QStringList afm_fonts;
    QString font_family;
    QString font_name;
    int font_size = 0;
    bool italic = false, bold = false, underline = false;
    int font_count = 0;
    std::vector<int> font_objects;
    int font_slot = 1;

    // ---- state: text, cells, links
    double rotation = 0;
    QString alignment;
    QString border;
    bool fill = false;
    double word_spacing = 0;
    QString link_text;
    QString link_object;
    qint32 link_rect_width = 0;
    bool image_link = false;
    int link_count = 0;
    std::vector<LinkTarget> link_targets;
    std::map<std::pair<int, int>, LinkArea> link_areas;
    std::vector<bool> page_has_links;
    std::vector<int> page_last_link;

    // ---- state: drawing
    QString text_color_op = QStringLiteral("0 g");
    QString line_color_op = QStringLiteral("0 G");
    QString fill_color_op = QStringLiteral("0 g");
    double line_width = 0.567;
    QString dash_pattern;
    QString draw_mode;

    // ---- state: images
    std::vector<ImageRecord> images;   // [n - 1] = image n
    int image_count = 0;
    double image_width = 0, image_height = 0;

    // ---- state: bookmarks
    std::vector<Bookmark> bookmarks;
    std::vector<int> last_at_level;
};

namespace pdf {
// Helpers shared by the writer's parts (exposed for tests).
// The value with d decimals, no thousands separator, "." whatever the locale; d = 0 keeps a
// trailing point ("700.").
QString format_number(double value, int d);
// Digits left-padded with "0" to 10 characters.
QString pad_offset(qint64 offset);
// &HBBGGRR -> red, green, blue. Throws VbError(6) outside 0..&HFFFFFF.
void long_to_rgb(qint64 colour, int& red, int& green, int& blue);
// "\" -> "\\", "(" -> "\(", ")" -> "\)".
QString escape_text(const QString& text);
// Text to the one-byte Windows code page the fonts are encoded in (unmappable characters "?").
QByteArray to_ansi(const QString& text);
} // namespace pdf

} // namespace tavro
