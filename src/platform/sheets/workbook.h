#pragma once
// Spreadsheet workbooks: where the old program drove a running spreadsheet application, the
// screens build a Workbook here, cell by cell, and hand it to the desktop's spreadsheet program
// (show) as a real .xlsx file. The cells stay in memory, so tests read back what a screen wrote.
//
// Rows and columns count from 1; cells are named as in the spreadsheet program ("A1", "aa10").
// A value is text or a number. Text that reads as a plain decimal number ("1234.50", "-7") is
// saved as a number, as the spreadsheet program would have taken it when typed, unless it has a
// leading zero ("0987") or more than 15 digits, which stay text so that nothing is lost.
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tavro {

// A failure to save or to open a workbook.
class WorkbookError : public std::runtime_error {
public:
    explicit WorkbookError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    QString text() const { return text_; }
private:
    QString text_;
};

namespace sheets {

struct CellRef {
    int row = 0;
    int col = 0;
    bool operator==(const CellRef&) const = default;
};

struct Range {
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;   // inclusive, row1 <= row2, col1 <= col2
    bool contains(int r, int c) const { return r >= row1 && r <= row2 && c >= col1 && c <= col2; }
    bool operator==(const Range&) const = default;
};

// Column letters: 1 -> "A", 26 -> "Z", 27 -> "AA", 16384 -> "XFD".
QString column_letters(int col);
// "A1" for (1, 1).
QString cell_ref_name(int row, int col);
// "b7" -> {7, 2}; throws WorkbookError for text that is no cell name.
CellRef parse_cell(const QString& name);
// "a1:z1", "E3:H3" or a single cell "C5"; corners in any order. Throws WorkbookError.
Range parse_range(const QString& text);
// "E1:G1" (or "C5" for one cell).
QString range_name(const Range& r);

} // namespace sheets

class Worksheet {
public:
    explicit Worksheet(QString name) : name_(std::move(name)) {}

    QString name() const { return name_; }

    // Writes a value: a QString (or QByteArray) as text, any numeric type as a number; an
    // invalid QVariant or empty text empties the cell (its bold mark stays). A write into a merged
    // range that is not its first cell goes to the first cell, which is the one the range shows.
    void set_value(int row, int col, const QVariant& value);
    void set_value(const QString& cell, const QVariant& value);
    // The value as written (QString or double); invalid when empty.
    QVariant value(int row, int col) const;
    QVariant value(const QString& cell) const;
    // The value as shown: text as written, numbers in the general form ("12.5", "100").
    QString text(int row, int col) const;
    QString text(const QString& cell) const;

    // Bold for every cell of the range, written or not ("a1:z1").
    void set_bold(const QString& range, bool bold = true);
    void set_bold(const sheets::Range& range, bool bold = true);
    bool is_bold(int row, int col) const;
    bool is_bold(const QString& cell) const;

    // Merges the range into one cell, shown by its first cell. Where the spreadsheet program
    // kept only the first cell's value, the merged cell here keeps every value of the range: one
    // value moves into the first cell as it is (so a title written into the middle of the range
    // is still shown); several are joined, in reading order, by a space. A range overlapping an
    // earlier merge joins it into one merged area.
    void merge(const QString& range);
    void merge(const sheets::Range& range);
    const QList<sheets::Range>& merged() const { return merged_; }

    // Fits the width of every column to what it holds now (an estimate in character widths;
    // cells of ranges merged across columns do not count, as in the spreadsheet program).
    // Columns written later keep the width they had.
    void autofit_columns();
    // Width of a column in characters; 0 means the default width.
    double column_width(int col) const { return widths_.value(col, 0.0); }

    // The last used row and column (0 when the sheet is empty).
    int last_row() const;
    int last_col() const;

    struct Cell {
        QVariant value;   // QString or double; invalid when empty
        bool bold = false;
    };
    // Row-major map (row, col) -> cell, for saving and tests.
    const QMap<std::pair<int, int>, Cell>& cells() const { return cells_; }

private:
    friend class Workbook;
    sheets::CellRef anchor_of(int row, int col) const;

    QString name_;
    QMap<std::pair<int, int>, Cell> cells_;
    QList<sheets::Range> merged_;
    QMap<int, double> widths_;
};

class Workbook {
public:
    // A new workbook with one sheet, "Sheet1", which is the active sheet.
    Workbook();
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // Adds a sheet before the active one and makes it active, as the spreadsheet program's
    // Worksheets.Add does; its name is the next free "SheetN" unless one is given.
    Worksheet& add_sheet(const QString& name = {});
    Worksheet& sheet(int index);             // 0-based, in tab order
    const Worksheet& sheet(int index) const;
    int sheet_count() const { return int(sheets_.size()); }
    Worksheet& active_sheet() { return *sheets_[active_]; }
    int active_index() const { return active_; }

    // Writes the workbook as an .xlsx file (replacing one that exists). Throws WorkbookError.
    void save_as(const QString& path) const;
    // Saves the workbook to a new file in the temporary folder and opens it in the desktop's
    // spreadsheet program (shell open); returns the file's path. Throws WorkbookError when the
    // file cannot be written or no program opens it.
    QString show();
    // Where show() or save_as() last put the workbook (empty before).
    QString saved_path() const { return saved_path_; }

private:
    std::vector<std::unique_ptr<Worksheet>> sheets_;
    int active_ = 0;
    mutable QString saved_path_;
};

} // namespace tavro
