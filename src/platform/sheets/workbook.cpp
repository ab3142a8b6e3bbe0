#include "platform/sheets/workbook.h"

#include "platform/app/end_program.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>

#include <xlsxwriter.h>

namespace tavro {
namespace sheets {

QString column_letters(int col) {
    QString s;
    while (col > 0) {
        const int rem = (col - 1) % 26;
        s.prepend(QChar('A' + rem));
        col = (col - 1) / 26;
    }
    return s;
}

QString cell_ref_name(int row, int col) { return column_letters(col) + QString::number(row); }

CellRef parse_cell(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^\\s*([A-Za-z]{1,3})([0-9]{1,7})\\s*$"));
    const auto m = re.match(name);
    if (!m.hasMatch()) throw WorkbookError(QStringLiteral("\"%1\" is not a cell name").arg(name));
    int col = 0;
    for (QChar ch : m.captured(1).toUpper()) col = col * 26 + (ch.unicode() - 'A' + 1);
    const int row = m.captured(2).toInt();
    if (row < 1 || row > 1048576 || col > 16384)
        throw WorkbookError(QStringLiteral("\"%1\" is outside the sheet").arg(name));
    return {row, col};
}

Range parse_range(const QString& text) {
    const QStringList parts = text.split(':');
    if (parts.size() > 2 || parts.isEmpty())
        throw WorkbookError(QStringLiteral("\"%1\" is not a range").arg(text));
    const CellRef a = parse_cell(parts[0]);
    const CellRef b = parts.size() == 2 ? parse_cell(parts[1]) : a;
    return {std::min(a.row, b.row), std::min(a.col, b.col), std::max(a.row, b.row), std::max(a.col, b.col)};
}

QString range_name(const Range& r) {
    const QString first = cell_ref_name(r.row1, r.col1);
    if (r.row1 == r.row2 && r.col1 == r.col2) return first;
    return first + ':' + cell_ref_name(r.row2, r.col2);
}

} // namespace sheets

namespace {

QVariant normalise(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar: {
        const QString s = v.toString();
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case QMetaType::Bool:
        return QVariant(v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    default:
        break;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok) return QVariant(d);
    const QString s = v.toString();
    return s.isEmpty() ? QVariant() : QVariant(s);
}

QString general_text(double d) {
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

QString shown_text(const QVariant& v) {
    if (!v.isValid()) return {};
    if (v.typeId() == QMetaType::Double) return general_text(v.toDouble());
    return v.toString();
}

// Text that the spreadsheet program would take as a plain number when typed; leading zeros and
// more than 15 digits stay text (account numbers, phone numbers, codes).
bool numeric_text(const QString& s, double* out) {
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!re.match(s).hasMatch()) return false;
    QString digits = s;
    if (digits.startsWith('+') || digits.startsWith('-')) digits.remove(0, 1);
    if (digits.size() > 1 && digits[0] == '0' && digits[1].isDigit()) return false;
    int count = 0;
    for (QChar ch : digits)
        if (ch.isDigit()) ++count;
    if (count > 15) return false;
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (!ok) return false;
    *out = d;
    return true;
}

// Rough width of a text in the spreadsheet's character units.
double text_width(const QString& s, bool bold) {
    int longest = 0;
    for (const auto& line : s.split('\n')) longest = std::max(longest, int(line.size()));
    if (longest == 0) return 0;
    const double w = longest * (bold ? 1.1 : 1.0) + 1.3;
    return std::min(w, 255.0);
}

} // namespace

// --- Worksheet ---

sheets::CellRef Worksheet::anchor_of(int row, int col) const {
    for (const auto& r : merged_)
        if (r.contains(row, col)) return {r.row1, r.col1};
    return {row, col};
}

void Worksheet::set_value(int row, int col, const QVariant& value) {
    if (row < 1 || col < 1) throw WorkbookError(QStringLiteral("cell (%1, %2) is outside the sheet").arg(row).arg(col));
    const auto a = anchor_of(row, col);
    const QVariant v = normalise(value);
    auto it = cells_.find({a.row, a.col});
    if (it == cells_.end()) {
        if (!v.isValid()) return;
        cells_.insert({a.row, a.col}, Cell{v, false});
    } else {
        it->value = v;
        if (!v.isValid() && !it->bold) cells_.erase(it);
    }
}

void Worksheet::set_value(const QString& cell, const QVariant& value) {
    const auto c = sheets::parse_cell(cell);
    set_value(c.row, c.col, value);
}

QVariant Worksheet::value(int row, int col) const {
    const auto it = cells_.find({row, col});
    return it == cells_.end() ? QVariant() : it->value;
}

QVariant Worksheet::value(const QString& cell) const {
    const auto c = sheets::parse_cell(cell);
    return value(c.row, c.col);
}

QString Worksheet::text(int row, int col) const { return shown_text(value(row, col)); }

QString Worksheet::text(const QString& cell) const { return shown_text(value(cell)); }

void Worksheet::set_bold(const QString& range, bool bold) { set_bold(sheets::parse_range(range), bold); }

void Worksheet::set_bold(const sheets::Range& r, bool bold) {
    for (int row = r.row1; row <= r.row2; ++row)
        for (int col = r.col1; col <= r.col2; ++col) {
            auto it = cells_.find({row, col});
            if (it != cells_.end()) {
                it->bold = bold;
                if (!bold && !it->value.isValid()) cells_.erase(it);
            } else if (bold) {
                cells_.insert({row, col}, Cell{QVariant(), true});
            }
        }
}

bool Worksheet::is_bold(int row, int col) const {
    const auto it = cells_.find({row, col});
    return it != cells_.end() && it->bold;
}

bool Worksheet::is_bold(const QString& cell) const {
    const auto c = sheets::parse_cell(cell);
    return is_bold(c.row, c.col);
}

void Worksheet::merge(const QString& range) { merge(sheets::parse_range(range)); }

void Worksheet::merge(const sheets::Range& r) {
    if (r.row1 == r.row2 && r.col1 == r.col2) return;
    // A range that overlaps an earlier merge takes it in, as one merged area.
    sheets::Range area = r;
    for (auto it = merged_.begin(); it != merged_.end();) {
        const bool overlap = !(it->row2 < area.row1 || it->row1 > area.row2 || it->col2 < area.col1 || it->col1 > area.col2);
        if (overlap) {
            area = {std::min(area.row1, it->row1), std::min(area.col1, it->col1), std::max(area.row2, it->row2),
                    std::max(area.col2, it->col2)};
            it = merged_.erase(it);
        } else {
            ++it;
        }
    }
    QList<QVariant> values;
    for (int row = area.row1; row <= area.row2; ++row)
        for (int col = area.col1; col <= area.col2; ++col) {
            auto it = cells_.find({row, col});
            if (it == cells_.end()) continue;
            if (it->value.isValid()) values << it->value;
            if (row != area.row1 || col != area.col1) {
                it->value = QVariant();
                if (!it->bold) cells_.erase(it);
            }
        }
    QVariant shown;
    if (values.size() == 1) {
        shown = values.first();
    } else if (values.size() > 1) {
        QStringList texts;
        for (const auto& v : values) texts << shown_text(v);
        shown = texts.join(' ');
    }
    auto first = cells_.find({area.row1, area.col1});
    if (first != cells_.end())
        first->value = shown;
    else if (shown.isValid())
        cells_.insert({area.row1, area.col1}, Cell{shown, false});
    merged_ << area;
}

void Worksheet::autofit_columns() {
    QMap<int, double> fitted;
    for (auto it = cells_.cbegin(); it != cells_.cend(); ++it) {
        if (!it->value.isValid()) continue;
        const int row = it.key().first, col = it.key().second;
        bool spans = false;
        for (const auto& r : merged_)
            if (r.contains(row, col) && r.col1 != r.col2) spans = true;
        if (spans) continue;
        const double w = text_width(shown_text(it->value), it->bold);
        fitted[col] = std::max(fitted.value(col, 0.0), w);
    }
    for (auto it = fitted.cbegin(); it != fitted.cend(); ++it) widths_[it.key()] = it.value();
}

int Worksheet::last_row() const {
    int last = 0;
    for (auto it = cells_.cbegin(); it != cells_.cend(); ++it)
        if (it->value.isValid()) last = std::max(last, it.key().first);
    return last;
}

int Worksheet::last_col() const {
    int last = 0;
    for (auto it = cells_.cbegin(); it != cells_.cend(); ++it)
        if (it->value.isValid()) last = std::max(last, it.key().second);
    return last;
}

// --- Workbook ---

Workbook::Workbook() { sheets_.push_back(std::make_unique<Worksheet>(QStringLiteral("Sheet1"))); }

Workbook::~Workbook() = default;

Worksheet& Workbook::add_sheet(const QString& name) {
    QString n = name;
    if (n.isEmpty()) {
        for (int k = 1;; ++k) {
            n = QStringLiteral("Sheet%1").arg(k);
            const bool taken = std::any_of(sheets_.begin(), sheets_.end(), [&](const auto& s) {
                return s->name().compare(n, Qt::CaseInsensitive) == 0;
            });
            if (!taken) break;
        }
    }
    sheets_.insert(sheets_.begin() + active_, std::make_unique<Worksheet>(n));
    return *sheets_[active_];
}

Worksheet& Workbook::sheet(int index) {
    if (index < 0 || index >= sheet_count()) throw WorkbookError(QStringLiteral("no sheet %1").arg(index + 1));
    return *sheets_[index];
}

const Worksheet& Workbook::sheet(int index) const {
    if (index < 0 || index >= sheet_count()) throw WorkbookError(QStringLiteral("no sheet %1").arg(index + 1));
    return *sheets_[index];
}

void Workbook::save_as(const QString& path) const {
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* wb = workbook_new(file.constData());
    if (!wb) throw WorkbookError(QStringLiteral("Cannot create the workbook \"%1\"").arg(path));
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);

    auto fail = [&](const QString& what) {
        // Closing writes what it has; remove the half-made file.
        workbook_close(wb);
        QFile::remove(path);
        throw WorkbookError(what);
    };

    for (int i = 0; i < sheet_count(); ++i) {
        const Worksheet& s = *sheets_[i];
        const QByteArray name = s.name().toUtf8();
        lxw_worksheet* ws = workbook_add_worksheet(wb, name.constData());
        if (!ws) fail(QStringLiteral("\"%1\" cannot be a sheet name").arg(s.name()));
        if (i == active_) worksheet_activate(ws);

        const auto& widths = s.widths_;
        for (auto it = widths.cbegin(); it != widths.cend(); ++it)
            worksheet_set_column(ws, lxw_col_t(it.key() - 1), lxw_col_t(it.key() - 1), it.value(), nullptr);

        for (const auto& r : s.merged()) {
            const auto first = s.cells().value({r.row1, r.col1});
            worksheet_merge_range(ws, lxw_row_t(r.row1 - 1), lxw_col_t(r.col1 - 1), lxw_row_t(r.row2 - 1),
                                  lxw_col_t(r.col2 - 1), "", first.bold ? bold : nullptr);
        }

        for (auto it = s.cells().cbegin(); it != s.cells().cend(); ++it) {
            const auto row = lxw_row_t(it.key().first - 1);
            const auto col = lxw_col_t(it.key().second - 1);
            lxw_format* fmt = it->bold ? bold : nullptr;
            const QVariant& v = it->value;
            lxw_error err = LXW_NO_ERROR;
            double number = 0;
            if (!v.isValid()) {
                if (fmt) err = worksheet_write_blank(ws, row, col, fmt);
            } else if (v.typeId() == QMetaType::Double) {
                err = worksheet_write_number(ws, row, col, v.toDouble(), fmt);
            } else if (numeric_text(v.toString(), &number)) {
                err = worksheet_write_number(ws, row, col, number, fmt);
            } else {
                const QByteArray text = v.toString().toUtf8();
                err = worksheet_write_string(ws, row, col, text.constData(), fmt);
            }
            if (err != LXW_NO_ERROR)
                fail(QStringLiteral("Cannot write cell %1 of \"%2\": %3")
                         .arg(sheets::cell_ref_name(it.key().first, it.key().second), s.name(),
                              QString::fromUtf8(lxw_strerror(err))));
        }
    }
    const lxw_error err = workbook_close(wb);
    if (err != LXW_NO_ERROR)
        throw WorkbookError(QStringLiteral("Cannot save the workbook \"%1\": %2").arg(path, QString::fromUtf8(lxw_strerror(err))));
    saved_path_ = path;
}

QString Workbook::show() {
    QTemporaryFile tmp(QDir::tempPath() + QStringLiteral("/tavro-book-XXXXXX.xlsx"));
    tmp.setAutoRemove(false);
    if (!tmp.open()) throw WorkbookError(QStringLiteral("Cannot create a workbook file in \"%1\"").arg(QDir::tempPath()));
    const QString path = tmp.fileName();
    tmp.close();
    save_as(path);
    if (!shell_open(path))
        throw WorkbookError(QStringLiteral("No spreadsheet program opened the workbook \"%1\"").arg(path));
    return path;
}

} // namespace tavro
