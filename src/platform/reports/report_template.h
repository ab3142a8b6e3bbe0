#pragma once
// Report templates (.rpt): our own small text format, one file per report. See docs/REPORTS.md.
//
//   [report]   title, feed / table, sort, orientation, font_size, grand_total
//   [head]     lines on top of every page: "center|left|right [bold] = text with {names}"
//   [columns]  "field | heading | width | align | format | sum", or "*" for every filled column
//   [group]    field, head, foot, new_page
//
// A template is laid out into pages of plain lines (fixed-pitch), which are then painted on a
// printer, a preview or a PDF file; tests read the lines.
#include "platform/dbf/dbf.h"

#include <QMap>
#include <QPagedPaintDevice>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <stdexcept>
#include <vector>

namespace tavro {

// A template that cannot be read or understood; the text names the file and line.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    QString text() const { return text_; }
private:
    QString text_;
};

struct ReportTemplate {
    enum Align { Left, Center, Right };

    struct HeadLine {
        Align align = Center;
        bool bold = false;
        QString text;              // with {name} placeholders
    };
    struct Column {
        QString field;             // lower case; "*" = every column of the data that has a value
        QString heading;           // empty: the field name in capitals
        int width = 0;             // characters; 0 = from the field
        int align = -1;            // -1 = numbers right, others left
        QString format;            // "" by type; numbers "0.00", "#,##0.00", ...; dates "dd/mm/yyyy"
        bool sum = false;          // group and grand totals
    };

    QString file;                  // where it was read from
    QString title;                 // the preview window's title; empty: the file's base name
    QString feed;                  // .dbf feed in the installation folder, when the run sets none
    QString table;                 // else: a table of the year database
    QStringList sort;              // "field" or "field desc"
    bool landscape = false;
    double font_size = 9;
    QString grand_total = QStringLiteral("Grand Total");   // empty: no grand total line
    std::vector<HeadLine> head;
    std::vector<Column> columns;
    QString group_field;
    QString group_head;            // line before each group ({names} from its first row)
    QString group_foot = QStringLiteral("Total");   // label of the group's total line
    bool group_new_page = false;

    // Reads a template file; throws ReportError.
    static ReportTemplate read(const QString& path);
    static ReportTemplate parse(const QString& text, const QString& file);
};

// One laid-out line of a page.
struct ReportLine {
    enum Kind { Head, ColumnHead, Rule, Body, GroupHead, GroupTotal, GrandTotal, Note, PageFoot };
    Kind kind = Body;
    QString text;                  // fixed-pitch text, already aligned within the page width
    bool bold = false;
};
using ReportPage = std::vector<ReportLine>;

// The report as laid out: pages of lines, the font size and paper direction used.
struct ReportDocument {
    QString title;
    bool landscape = false;
    double font_size = 9;
    int chars_per_line = 0;
    std::vector<ReportPage> pages;

    QStringList page_text(int page) const;   // every line of a page (rules as dashes)
    QString text() const;                    // every page, pages separated by a form feed
};

namespace reports {

// Values available to {name} placeholders besides the formulas and the first data row.
// The program registers the firm head (company name, address) here.
void set_firm_head_source(std::function<QVariantMap()> source);
QVariantMap firm_head();

// Formula text "name = 'value'" -> name (lower case), value; false for a text of another form.
bool parse_formula(const QString& formula, QString* name, QString* value);

// Lays out a template on the rows given (sorted here as the template says). values: the
// formulas and any other {name} values.
ReportDocument lay_out(const ReportTemplate& tpl, const dbf::TableData& data, const QVariantMap& values);

// Sets the paper (A4, the document's direction, the report margins) on a printer or PDF writer;
// call before paint().
void set_up_page(const ReportDocument& doc, QPagedPaintDevice* device);
// Paints a laid-out document on a printer or PDF writer.
void paint(const ReportDocument& doc, QPagedPaintDevice* device);
// Writes a laid-out document to a PDF file; throws ReportError when it cannot be written.
void write_pdf(const ReportDocument& doc, const QString& path);

} // namespace reports
} // namespace tavro
