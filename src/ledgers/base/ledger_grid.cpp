#include "ledgers/base/ledger_grid.h"

#include <QColor>
#include <QHeaderView>

namespace tavro::ledgers {

namespace {
// The old colour value (blue-green-red) as a colour.
QColor colour_of(int v) { return QColor(v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff); }
} // namespace

QVariant LedgerGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || size_t(index.row()) >= rows_.size()) return {};
    if (role == Qt::DisplayRole) return rows_[size_t(index.row())].value(index.column());
    if (role == Qt::BackgroundRole) {
        auto it = back_colours_.find({index.row() + 1, index.column()});
        if (it != back_colours_.end()) return colour_of(it->second);
    }
    return {};
}

QVariant LedgerGridModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole) return heads_.value(section);
    return QAbstractTableModel::headerData(section, o, role);
}

void LedgerGridModel::reset(std::vector<QStringList> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    back_colours_.clear();
    endResetModel();
}

LedgerGrid::LedgerGrid(QWidget* parent, const QString& name) : QTableView(parent), model_(this) {
    setObjectName(name);
    setModel(&model_);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(20);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void LedgerGrid::set_cols(int n) {
    model_.beginResetModel();
    model_.heads_ = QStringList();
    for (int i = 0; i < n; ++i) model_.heads_ << QString();
    for (QStringList& r : model_.rows_)
        while (r.size() < n) r << QString();
    model_.endResetModel();
    widths_.assign(size_t(n), 960);
}

QString LedgerGrid::text_matrix(int row, int col) const {
    if (col < 0 || col >= cols() || row < 0 || row >= rows()) return {};
    if (row == 0) return model_.heads_.value(col);
    const size_t r = size_t(row - 1);
    return r < model_.rows_.size() ? model_.rows_[r].value(col) : QString();
}

void LedgerGrid::set_text_matrix(int row, int col, const QString& text) {
    if (col < 0 || col >= cols() || row < 0) return;
    if (row == 0) {
        model_.heads_[col] = text;
        emit model_.headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    const size_t r = size_t(row - 1);
    if (r >= model_.rows_.size()) return;   // the empty rows after the ledger stay empty
    model_.rows_[r][col] = text;
    emit model_.dataChanged(model_.index(int(r), col), model_.index(int(r), col));
}

int LedgerGrid::col_width(int col) const { return col >= 0 && size_t(col) < widths_.size() ? widths_[size_t(col)] : 0; }

void LedgerGrid::set_col_width(int col, int twips) {
    if (col < 0 || size_t(col) >= widths_.size()) return;
    widths_[size_t(col)] = twips;
    setColumnHidden(col, twips == 0);
    if (twips > 0) setColumnWidth(col, twips / 15);
}

int LedgerGrid::cell_back_color(int row, int col) const {
    auto it = model_.back_colours_.find({row, col});
    return it == model_.back_colours_.end() ? 16777215 : it->second;
}

void LedgerGrid::set_cell_back_color(int row, int col, int colour) { model_.back_colours_[{row, col}] = colour; }

void LedgerGrid::fill(std::vector<QStringList> rows, int blank) {
    for (QStringList& r : rows)
        while (r.size() < cols()) r << QString();
    model_.reset(std::move(rows));
    blank_rows_ = blank;
}

void LedgerGrid::clear_rows() { fill({}, 0); }

} // namespace tavro::ledgers
