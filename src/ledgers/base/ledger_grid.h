#pragma once
// The ledger grid: a row store behind a QTableView, so a ledger of a hundred thousand lines fills
// in one step and draws only what is on screen. It answers the flex grid's members the ledger
// screens use: row 0 is the heading row, text_matrix(row, col), column widths in twips (0 hides),
// rows, and a cell's back colour (the balance cell's red "Nil").
#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <map>
#include <vector>

namespace tavro::ledgers {

class LedgerGrid;
class LedgerGridModel : public QAbstractTableModel {
    friend class LedgerGrid;
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(heads_.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    std::vector<QStringList> rows_;       // data rows (grid rows 1..)
    QStringList heads_;
    std::map<std::pair<int, int>, int> back_colours_;   // (grid row, col) -> old colour value
    void reset(std::vector<QStringList> rows);
};

class LedgerGrid : public QTableView {
public:
    explicit LedgerGrid(QWidget* parent = nullptr, const QString& name = QStringLiteral("grid_show"));

    int cols() const { return int(model_.heads_.size()); }
    void set_cols(int n);
    // Grid rows: the heading row, the data rows and the empty rows after them.
    int rows() const { return 1 + int(model_.rows_.size()) + blank_rows_; }
    int data_rows() const { return int(model_.rows_.size()); }
    QString text_matrix(int row, int col) const;
    void set_text_matrix(int row, int col, const QString& text);
    int col_width(int col) const;
    void set_col_width(int col, int twips);
    int cell_back_color(int row, int col) const;
    void set_cell_back_color(int row, int col, int colour);

    // Replaces the data rows (each a list of cols() texts) and keeps `blank` empty rows after them.
    void fill(std::vector<QStringList> rows, int blank = 7);
    // Empties the data rows (headings and widths stay).
    void clear_rows();

private:
    LedgerGridModel model_;
    std::vector<int> widths_;
    int blank_rows_ = 0;
};

} // namespace tavro::ledgers
