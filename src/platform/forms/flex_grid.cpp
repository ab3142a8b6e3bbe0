#include "platform/forms/flex_grid.h"

#include "platform/forms/form.h"
#include "platform/text/vb.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>

namespace tavro {

namespace {

// Cell properties of their own, kept on the cell's item.
constexpr int kBackRole = Qt::UserRole + 1;
constexpr int kForeRole = Qt::UserRole + 2;
constexpr int kAlignRole = Qt::UserRole + 3;

[[noreturn]] void out_of_range()
{
    throw VbError(381, QStringLiteral("Subscript out of range"));
}

Qt::Alignment qt_alignment(int flex_align)
{
    Qt::Alignment h = flex_align <= flexAlignLeftBottom ? Qt::AlignLeft
                    : flex_align <= flexAlignCenterBottom ? Qt::AlignHCenter : Qt::AlignRight;
    Qt::Alignment v = Qt::AlignVCenter;
    if (flex_align < flexAlignGeneral) {
        const int row = flex_align % 3;
        v = row == 0 ? Qt::AlignTop : row == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
    }
    return h | v;
}

// Draws fixed cells grey and never highlighted, and each cell with its alignment and colours.
class GridPainter : public QStyledItemDelegate {
public:
    explicit GridPainter(FlexGrid* grid) : QStyledItemDelegate(grid->table()), grid_(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const int r = index.row(), c = index.column();
        option->displayAlignment = qt_alignment(grid_->shown_alignment(r, c));
        const bool own_back = index.data(kBackRole).isValid();
        if (grid_->is_fixed(r, c)) {
            option->state &= ~QStyle::State_Selected;
            option->state &= ~QStyle::State_HasFocus;
            if (!own_back) option->backgroundBrush = to_qcolor(grid_->back_color_fixed());
            if (!index.data(kForeRole).isValid())
                option->palette.setColor(QPalette::Text, to_qcolor(grid_->fore_color_fixed()));
        }
    }

private:
    FlexGrid* grid_;
};

} // namespace

FlexGrid::FlexGrid(Form* form, const QString& name) : Control(form, name, new QTableWidget(2, 2, form))
{
    QTableWidget* t = table();
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setTabKeyNavigation(false);   // Tab leaves the grid, as it did
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    t->horizontalHeader()->setMinimumSectionSize(1);
    t->verticalHeader()->setMinimumSectionSize(1);
    t->horizontalHeader()->setDefaultSectionSize(twips_to_px(960));
    t->verticalHeader()->setDefaultSectionSize(twips_to_px(300));
    t->setItemDelegate(new GridPainter(this));
    back_color_ = vbWhite;
    back_color_fixed_ = rgb(240, 240, 240);
    back_color_sel_ = from_qcolor(t->palette().color(QPalette::Highlight));
    resize_vectors();
    watch(t->viewport());
    ++quiet_;
    t->setCurrentCell(row_, col_);
    --quiet_;

    connect(t, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
        if (quiet_ || r < 0 || c < 0) return;
        if (is_fixed(r, c)) {   // fixed cells never become current by the clerk's hand
            sync_current();
            return;
        }
        move_current(r, c);
    });
    connect(t, &QTableWidget::cellClicked, this, [this] { fire(click_); });
    connect(t->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!quiet_) fire(scroll_);
    });
    connect(t->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!quiet_) fire(scroll_);
    });
}

QTableWidget* FlexGrid::table() const { return static_cast<QTableWidget*>(widget_.data()); }

bool FlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table()->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove
            || event->type() == QEvent::MouseButtonDblClick)) {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        const int r = table()->rowAt(p.y()), c = table()->columnAt(p.x());
        if (r >= 0) mouse_row_ = r;
        if (c >= 0) mouse_col_ = c;
    }
    return Control::eventFilter(watched, event);
}

void FlexGrid::resize_vectors()
{
    const size_t r = size_t(rows()), c = size_t(cols());
    col_align_.resize(c, flexAlignGeneral);
    fixed_align_.resize(c, -1);
    merge_col_.resize(c, false);
    col_data_.resize(c, 0);
    merge_row_.resize(r, false);
    row_data_.resize(r, 0);
}

// --- size -------------------------------------------------------------------------------------

int FlexGrid::rows() const { return table()->rowCount(); }
int FlexGrid::cols() const { return table()->columnCount(); }

void FlexGrid::set_rows(int n)
{
    if (n < 0) out_of_range();
    ++quiet_;
    table()->setRowCount(n);
    --quiet_;
    resize_vectors();
    if (row_ >= n) {
        row_ = std::max(0, std::min(n - 1, std::max(fixed_rows_, n - 1)));
        row_sel_ = row_;
    }
    sync_current();
    schedule_merge();
}

void FlexGrid::set_cols(int n)
{
    if (n < 0) out_of_range();
    ++quiet_;
    table()->setColumnCount(n);
    --quiet_;
    resize_vectors();
    if (col_ >= n) {
        col_ = std::max(0, n - 1);
        col_sel_ = col_;
    }
    sync_current();
    schedule_merge();
}

void FlexGrid::set_fixed_rows(int n)
{
    if (n < 0 || n > rows()) out_of_range();
    fixed_rows_ = n;
    table()->viewport()->update();
}

void FlexGrid::set_fixed_cols(int n)
{
    if (n < 0 || n > cols()) out_of_range();
    fixed_cols_ = n;
    table()->viewport()->update();
}

// --- text -------------------------------------------------------------------------------------

void FlexGrid::check_row(int row) const
{
    if (row < 0 || row >= rows()) out_of_range();
}

void FlexGrid::check_col(int col) const
{
    if (col < 0 || col >= cols()) out_of_range();
}

void FlexGrid::check_cell(int row, int col) const
{
    check_row(row);
    check_col(col);
}

QTableWidgetItem* FlexGrid::existing(int row, int col) const
{
    return table()->item(row, col);
}

QTableWidgetItem* FlexGrid::item(int row, int col) const
{
    QTableWidgetItem* it = table()->item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        table()->setItem(row, col, it);
    }
    return it;
}

QString FlexGrid::text_matrix(int row, int col) const
{
    check_cell(row, col);
    QTableWidgetItem* it = existing(row, col);
    return it ? it->text() : QString();
}

void FlexGrid::set_text_matrix(int row, int col, const QString& text)
{
    check_cell(row, col);
    QTableWidgetItem* it = existing(row, col);
    if (!it && text.isEmpty()) return;
    ++quiet_;
    item(row, col)->setText(text);
    --quiet_;
    schedule_merge();
}

QString FlexGrid::text() const { return text_matrix(row_, col_); }
void FlexGrid::set_text(const QString& text) { set_text_matrix(row_, col_, text); }

// --- current cell -----------------------------------------------------------------------------

void FlexGrid::set_row(int row)
{
    check_row(row);
    move_current(row, col_);
}

void FlexGrid::set_col(int col)
{
    check_col(col);
    move_current(row_, col);
}

void FlexGrid::move_current(int row, int col)
{
    if (row == row_ && col == col_) {
        row_sel_ = row;
        col_sel_ = col;
        return;
    }
    if (in_move_) {   // a LeaveCell/EnterCell handler moving again: just move
        row_ = row_sel_ = row;
        col_ = col_sel_ = col;
        sync_current();
        return;
    }
    in_move_ = true;
    fire(leave_cell_);
    row_ = row_sel_ = row;
    col_ = col_sel_ = col;
    sync_current();
    fire(enter_cell_);
    fire(row_col_change_);
    fire(sel_change_);
    in_move_ = false;
}

// Shows the current cell in the table without scrolling (code moving Row/Col never scrolled).
void FlexGrid::sync_current()
{
    if (!redraw_) return;
    QTableWidget* t = table();
    if (row_ >= rows() || col_ >= cols()) return;
    ++quiet_;
    const bool auto_scroll = t->hasAutoScroll();
    t->setAutoScroll(false);
    const int v = t->verticalScrollBar()->value(), h = t->horizontalScrollBar()->value();
    t->setCurrentCell(row_, col_, QItemSelectionModel::NoUpdate);
    t->verticalScrollBar()->setValue(v);
    t->horizontalScrollBar()->setValue(h);
    t->setAutoScroll(auto_scroll);
    t->clearSelection();
    if (!is_fixed(row_, col_)) {
        const int r0 = std::min(row_, row_sel_), r1 = std::max(row_, row_sel_);
        const int c0 = std::min(col_, col_sel_), c1 = std::max(col_, col_sel_);
        t->setRangeSelected(QTableWidgetSelectionRange(r0, selection_mode_ == flexSelectionByRow ? fixed_cols_ : c0,
                                                       r1, selection_mode_ == flexSelectionByRow ? cols() - 1 : c1),
                            true);
    }
    --quiet_;
}

void FlexGrid::set_row_sel(int row)
{
    check_row(row);
    row_sel_ = row;
    sync_current();
}

void FlexGrid::set_col_sel(int col)
{
    check_col(col);
    col_sel_ = col;
    sync_current();
}

void FlexGrid::set_selection_mode(int mode)
{
    selection_mode_ = mode;
    table()->setSelectionBehavior(mode == flexSelectionByRow      ? QAbstractItemView::SelectRows
                                  : mode == flexSelectionByColumn ? QAbstractItemView::SelectColumns
                                                                  : QAbstractItemView::SelectItems);
    sync_current();
}

int FlexGrid::top_row() const { return std::max(fixed_rows_, table()->verticalScrollBar()->value()); }

void FlexGrid::set_top_row(int row)
{
    check_row(row);
    QTableWidget* t = table();
    ++quiet_;
    t->scrollTo(t->model()->index(row, 0), QAbstractItemView::PositionAtTop);
    t->verticalScrollBar()->setValue(row);
    --quiet_;
}

int FlexGrid::left_col() const { return std::max(fixed_cols_, table()->horizontalScrollBar()->value()); }

void FlexGrid::set_left_col(int col)
{
    check_col(col);
    ++quiet_;
    table()->scrollTo(table()->model()->index(top_row() < rows() ? top_row() : 0, col), QAbstractItemView::PositionAtTop);
    --quiet_;
}

bool FlexGrid::row_is_visible(int row) const
{
    QTableWidget* t = table();
    const int y = t->rowViewportPosition(row);
    return !t->isRowHidden(row) && y + t->rowHeight(row) > 0 && y < t->viewport()->height();
}

bool FlexGrid::col_is_visible(int col) const
{
    QTableWidget* t = table();
    const int x = t->columnViewportPosition(col);
    return !t->isColumnHidden(col) && x + t->columnWidth(col) > 0 && x < t->viewport()->width();
}

// --- widths and alignment -----------------------------------------------------------------------

int FlexGrid::col_width(int col) const
{
    check_col(col);
    return table()->isColumnHidden(col) ? 0 : px_to_twips(table()->columnWidth(col));
}

void FlexGrid::set_col_width(int col, int twips)
{
    check_col(col);
    if (twips < 0) twips = 960;
    table()->setColumnHidden(col, twips == 0);
    if (twips > 0) table()->setColumnWidth(col, std::max(1, twips_to_px(twips)));
}

int FlexGrid::row_height(int row) const
{
    check_row(row);
    return table()->isRowHidden(row) ? 0 : px_to_twips(table()->rowHeight(row));
}

void FlexGrid::set_row_height(int row, int twips)
{
    check_row(row);
    if (twips < 0) twips = 300;
    table()->setRowHidden(row, twips == 0);
    if (twips > 0) table()->setRowHeight(row, std::max(1, twips_to_px(twips)));
}

int FlexGrid::col_alignment(int col) const
{
    check_col(col);
    return col_align_[size_t(col)];
}

void FlexGrid::set_col_alignment(int col, int align)
{
    check_col(col);
    col_align_[size_t(col)] = align;
    table()->viewport()->update();
}

int FlexGrid::fixed_alignment(int col) const
{
    check_col(col);
    const int a = fixed_align_[size_t(col)];
    return a >= 0 ? a : col_align_[size_t(col)];
}

void FlexGrid::set_fixed_alignment(int col, int align)
{
    check_col(col);
    fixed_align_[size_t(col)] = align;
    table()->viewport()->update();
}

int FlexGrid::shown_alignment(int row, int col) const
{
    if (row < 0 || col < 0 || row >= rows() || col >= cols()) return flexAlignLeftCenter;
    if (QTableWidgetItem* it = existing(row, col); it && it->data(kAlignRole).isValid()) return it->data(kAlignRole).toInt();
    int a = row < fixed_rows_ ? fixed_alignment(col) : col_align_[size_t(col)];
    if (a == flexAlignGeneral) {
        // General: numbers to the right, text to the left.
        bool number = false;
        text_matrix(row, col).trimmed().toDouble(&number);
        a = number ? flexAlignRightCenter : flexAlignLeftCenter;
    }
    return a;
}

void FlexGrid::set_format_string(const QString& format)
{
    const QString columns_part = format.section(QLatin1Char(';'), 0, 0);
    const QString rows_part = format.section(QLatin1Char(';'), 1);
    if (!columns_part.isEmpty()) {
        const QStringList parts = columns_part.split(QLatin1Char('|'));
        if (cols() != parts.size()) set_cols(int(parts.size()));
        if (rows() < 1) set_rows(1);
        const QFontMetrics fm(table()->font());
        for (int c = 0; c < parts.size(); ++c) {
            QString p = parts[c];
            int align = -1;
            if (p.startsWith(QLatin1Char('<'))) align = flexAlignLeftCenter;
            else if (p.startsWith(QLatin1Char('^'))) align = flexAlignCenterCenter;
            else if (p.startsWith(QLatin1Char('>'))) align = flexAlignRightCenter;
            if (align >= 0) {
                p = p.mid(1);
                col_align_[size_t(c)] = align;
                fixed_align_[size_t(c)] = align;
            }
            set_text_matrix(0, c, p);
            table()->setColumnWidth(c, fm.horizontalAdvance(p) + 12);
        }
    }
    if (!rows_part.isEmpty()) {
        const QStringList parts = rows_part.split(QLatin1Char('|'));
        if (rows() < parts.size()) set_rows(int(parts.size()));
        for (int r = 0; r < parts.size(); ++r)
            if (!parts[r].isEmpty() || r > 0) set_text_matrix(r, 0, parts[r]);
    }
}

// --- cell properties ------------------------------------------------------------------------------

int FlexGrid::cell_back_color() const
{
    QTableWidgetItem* it = existing(row_, col_);
    if (it && it->data(kBackRole).isValid()) return it->data(kBackRole).toInt();
    return is_fixed(row_, col_) ? back_color_fixed_ : back_color_;
}

void FlexGrid::set_cell_back_color(int colour)
{
    QTableWidgetItem* it = item(row_, col_);
    ++quiet_;
    it->setData(kBackRole, colour);
    it->setBackground(to_qcolor(colour));
    --quiet_;
}

int FlexGrid::cell_fore_color() const
{
    QTableWidgetItem* it = existing(row_, col_);
    if (it && it->data(kForeRole).isValid()) return it->data(kForeRole).toInt();
    return is_fixed(row_, col_) ? fore_color_fixed_ : fore_color_;
}

void FlexGrid::set_cell_fore_color(int colour)
{
    QTableWidgetItem* it = item(row_, col_);
    ++quiet_;
    it->setData(kForeRole, colour);
    it->setForeground(to_qcolor(colour));
    --quiet_;
}

bool FlexGrid::cell_font_bold() const
{
    QTableWidgetItem* it = existing(row_, col_);
    return it ? it->font().bold() : table()->font().bold();
}

void FlexGrid::set_cell_font_bold(bool on)
{
    QTableWidgetItem* it = item(row_, col_);
    QFont f = it->font();
    f.setBold(on);
    ++quiet_;
    it->setFont(f);
    --quiet_;
}

int FlexGrid::cell_alignment() const { return shown_alignment(row_, col_); }

void FlexGrid::set_cell_alignment(int align)
{
    ++quiet_;
    item(row_, col_)->setData(kAlignRole, align);
    --quiet_;
}

int FlexGrid::cell_left() const
{
    const QRect r = table()->visualRect(table()->model()->index(row_, col_));
    return px_to_twips(r.left() + table()->viewport()->x());
}

int FlexGrid::cell_top() const
{
    const QRect r = table()->visualRect(table()->model()->index(row_, col_));
    return px_to_twips(r.top() + table()->viewport()->y());
}

int FlexGrid::cell_width() const { return px_to_twips(table()->visualRect(table()->model()->index(row_, col_)).width()); }
int FlexGrid::cell_height() const { return px_to_twips(table()->visualRect(table()->model()->index(row_, col_)).height()); }

void FlexGrid::place_over_cell(Control& editor) const
{
    QTableWidget* t = table();
    const QRect r = t->visualRect(t->model()->index(row_, col_));
    QWidget* w = editor.widget();
    QWidget* parent = w->parentWidget();
    const QPoint top_left = t->viewport()->mapTo(t->window(), r.topLeft());
    const QPoint in_parent = parent ? parent->mapFrom(t->window(), top_left) : top_left;
    w->setGeometry(QRect(in_parent, r.size()));
    w->show();
    w->raise();
}

void FlexGrid::set_back_color_fixed(int colour)
{
    back_color_fixed_ = colour;
    table()->viewport()->update();
}

void FlexGrid::set_fore_color_fixed(int colour)
{
    fore_color_fixed_ = colour;
    table()->viewport()->update();
}

void FlexGrid::set_back_color_sel(int colour)
{
    back_color_sel_ = colour;
    QPalette pal = table()->palette();
    pal.setColor(QPalette::Highlight, to_qcolor(colour));
    table()->setPalette(pal);
}

void FlexGrid::apply_colours()
{
    QPalette pal = table()->palette();
    pal.setColor(QPalette::Base, to_qcolor(back_color_));
    pal.setColor(QPalette::Text, to_qcolor(fore_color_));
    table()->setPalette(pal);
}

// --- merging --------------------------------------------------------------------------------------

void FlexGrid::set_merge_cells(int mode)
{
    merge_cells_ = mode;
    schedule_merge();
}

bool FlexGrid::merge_row(int row) const
{
    check_row(row);
    return merge_row_[size_t(row)];
}

void FlexGrid::set_merge_row(int row, bool on)
{
    check_row(row);
    merge_row_[size_t(row)] = on;
    schedule_merge();
}

bool FlexGrid::merge_col(int col) const
{
    check_col(col);
    return merge_col_[size_t(col)];
}

void FlexGrid::set_merge_col(int col, bool on)
{
    check_col(col);
    merge_col_[size_t(col)] = on;
    schedule_merge();
}

void FlexGrid::schedule_merge()
{
    if (merge_pending_) return;
    if (merge_cells_ == flexMergeNever && !table()->property("tavro_spans").toBool()) return;
    merge_pending_ = true;
    QTimer::singleShot(0, this, [this] { apply_merge(); });
}

void FlexGrid::apply_merge()
{
    merge_pending_ = false;
    QTableWidget* t = table();
    t->clearSpans();
    t->setProperty("tavro_spans", false);
    if (merge_cells_ == flexMergeNever) return;
    const int nr = rows(), nc = cols();
    std::vector<std::vector<bool>> taken(size_t(nr), std::vector<bool>(size_t(nc), false));
    const bool restrict_cols = merge_cells_ == flexMergeRestrictColumns || merge_cells_ == flexMergeRestrictAll;
    const bool restrict_rows = merge_cells_ == flexMergeRestrictRows || merge_cells_ == flexMergeRestrictAll;
    // Columns: runs of equal text going down (restricted: only while the column to the left
    // holds the same text too).
    for (int c = 0; c < nc; ++c) {
        if (!merge_col_[size_t(c)]) continue;
        int start = 0;
        for (int r = 1; r <= nr; ++r) {
            const bool same = r < nr && !text_matrix(r, c).isEmpty() && text_matrix(r, c) == text_matrix(start, c)
                && (!restrict_cols || c == 0 || text_matrix(r, c - 1) == text_matrix(start, c - 1));
            if (same) continue;
            if (r - start > 1) {
                t->setSpan(start, c, r - start, 1);
                for (int k = start; k < r; ++k) taken[size_t(k)][size_t(c)] = true;
                t->setProperty("tavro_spans", true);
            }
            start = r;
        }
    }
    // Rows: runs of equal text going right, over cells not merged down.
    for (int r = 0; r < nr; ++r) {
        if (!merge_row_[size_t(r)]) continue;
        int start = 0;
        for (int c = 1; c <= nc; ++c) {
            const bool same = c < nc && !taken[size_t(r)][size_t(c)] && !taken[size_t(r)][size_t(start)]
                && !text_matrix(r, c).isEmpty() && text_matrix(r, c) == text_matrix(r, start)
                && (!restrict_rows || r == 0 || text_matrix(r - 1, c) == text_matrix(r - 1, start));
            if (same) continue;
            if (c - start > 1) {
                t->setSpan(r, start, 1, c - start);
                t->setProperty("tavro_spans", true);
            }
            start = c;
        }
    }
}

// --- row and column data --------------------------------------------------------------------------

int FlexGrid::row_data(int row) const
{
    check_row(row);
    return row_data_[size_t(row)];
}

void FlexGrid::set_row_data(int row, int value)
{
    check_row(row);
    row_data_[size_t(row)] = value;
}

int FlexGrid::col_data(int col) const
{
    check_col(col);
    return col_data_[size_t(col)];
}

void FlexGrid::set_col_data(int col, int value)
{
    check_col(col);
    col_data_[size_t(col)] = value;
}

// --- whole grid -------------------------------------------------------------------------------------

void FlexGrid::clear()
{
    QTableWidget* t = table();
    ++quiet_;
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < cols(); ++c)
            if (t->item(r, c)) delete t->takeItem(r, c);
    --quiet_;
    schedule_merge();
}

void FlexGrid::add_item(const QString& tab_separated, int index)
{
    const int n = rows();
    if (index > n) out_of_range();
    const int at = index < 0 ? n : index;
    ++quiet_;
    table()->insertRow(at);
    --quiet_;
    row_data_.insert(row_data_.begin() + at, 0);
    merge_row_.insert(merge_row_.begin() + at, false);
    const QStringList cells = tab_separated.split(QLatin1Char('\t'));
    for (int c = 0; c < cells.size() && c < cols(); ++c)
        if (!cells[c].isEmpty()) set_text_matrix(at, c, cells[c]);
    sync_current();   // the current cell keeps its number, as it did

}

void FlexGrid::remove_item(int index)
{
    check_row(index);
    if (index < fixed_rows_) out_of_range();
    if (rows() - fixed_rows_ <= 1) throw VbError(30015, QStringLiteral("Cannot remove last non-fixed row"));
    ++quiet_;
    table()->removeRow(index);
    --quiet_;
    row_data_.erase(row_data_.begin() + index);
    merge_row_.erase(merge_row_.begin() + index);
    if (row_ >= rows()) row_ = row_sel_ = rows() - 1;
    sync_current();
    schedule_merge();
}

void FlexGrid::set_redraw(bool on)
{
    redraw_ = on;
    table()->setUpdatesEnabled(on);
    if (on) sync_current();
}

bool FlexGrid::word_wrap() const { return table()->wordWrap(); }
void FlexGrid::set_word_wrap(bool on) { table()->setWordWrap(on); }
bool FlexGrid::allow_user_resizing() const { return table()->horizontalHeader()->sectionResizeMode(0) == QHeaderView::Interactive; }
void FlexGrid::set_allow_user_resizing(bool on)
{
    table()->horizontalHeader()->setVisible(false);
    table()->horizontalHeader()->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

} // namespace tavro
