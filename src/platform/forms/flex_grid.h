#pragma once
// The flex grid: a matrix of text cells (QTableWidget underneath). Fixed rows and columns are
// ordinary rows and columns of the matrix (row 0 is usually the heading), drawn grey and not
// selectable. The current cell (row, col) is what text(), cell_back_color() and the other cell_*
// members work on. Sizes are in twips.
#include "platform/forms/control.h"
#include <QStringList>
#include <vector>

#include <QTableWidget>

namespace tavro {

// Column and cell alignments of the old grid.
enum FlexAlign {
    flexAlignLeftTop = 0, flexAlignLeftCenter = 1, flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3, flexAlignCenterCenter = 4, flexAlignCenterBottom = 5,
    flexAlignRightTop = 6, flexAlignRightCenter = 7, flexAlignRightBottom = 8, flexAlignGeneral = 9
};
enum FlexMerge { flexMergeNever = 0, flexMergeFree = 1, flexMergeRestrictRows = 2,
                 flexMergeRestrictColumns = 3, flexMergeRestrictAll = 4 };
enum FlexSelection { flexSelectionFree = 0, flexSelectionByRow = 1, flexSelectionByColumn = 2 };

class FlexGrid : public Control {
    Q_OBJECT
public:
    explicit FlexGrid(Form* form, const QString& name = {});

    int rows() const;
    void set_rows(int n);                 // new rows are empty; fewer rows drop the last ones
    int cols() const;
    void set_cols(int n);
    int fixed_rows() const { return fixed_rows_; }
    void set_fixed_rows(int n);
    int fixed_cols() const { return fixed_cols_; }
    void set_fixed_cols(int n);

    // Text of any cell; outside the grid: the old "Subscript out of range" error (381).
    QString text_matrix(int row, int col) const;
    void set_text_matrix(int row, int col, const QString& text);
    // The current cell's text.
    QString text() const;
    void set_text(const QString& text);

    // Current cell. Changing it (by the clerk or from code) raises LeaveCell, then EnterCell,
    // then RowColChange.
    int row() const { return row_; }
    void set_row(int row);
    int col() const { return col_; }
    void set_col(int col);
    // Selection end (the current cell is one corner).
    int row_sel() const { return row_sel_; }
    void set_row_sel(int row);
    int col_sel() const { return col_sel_; }
    void set_col_sel(int col);
    int selection_mode() const { return selection_mode_; }
    void set_selection_mode(int mode);
    // First non-fixed row shown at the top; first non-fixed column shown at the left.
    int top_row() const;
    void set_top_row(int row);
    int left_col() const;
    void set_left_col(int col);
    bool row_is_visible(int row) const;
    bool col_is_visible(int col) const;
    int mouse_row() const { return mouse_row_; }
    int mouse_col() const { return mouse_col_; }

    int col_width(int col) const;
    void set_col_width(int col, int twips);   // 0 hides the column
    int row_height(int row) const;
    void set_row_height(int row, int twips);
    int col_alignment(int col) const;
    void set_col_alignment(int col, int align);
    int fixed_alignment(int col) const;
    void set_fixed_alignment(int col, int align);
    // "<Code|^Name|>Amount": heading texts of row 0 with their alignments (< left, ^ centre,
    // > right); a ";" part gives the fixed column's texts.
    void set_format_string(const QString& format);

    // Cell properties of the current cell.
    int cell_back_color() const;
    void set_cell_back_color(int colour);
    int cell_fore_color() const;
    void set_cell_fore_color(int colour);
    bool cell_font_bold() const;
    void set_cell_font_bold(bool on);
    int cell_alignment() const;
    void set_cell_alignment(int align);
    // Geometry of the current cell, relative to the grid (for an editor placed over it).
    int cell_left() const;
    int cell_top() const;
    int cell_width() const;
    int cell_height() const;
    // Places an editor control exactly over the current cell (whatever its parent) and shows it.
    void place_over_cell(Control& editor) const;

    // Grid colours (cells without a colour of their own).
    int back_color_fixed() const { return back_color_fixed_; }
    void set_back_color_fixed(int colour);
    int fore_color_fixed() const { return fore_color_fixed_; }
    void set_fore_color_fixed(int colour);
    int back_color_sel() const { return back_color_sel_; }
    void set_back_color_sel(int colour);

    // Merging of neighbouring cells with equal text: merge_cells switches it on, merge_row /
    // merge_col choose the rows and columns that merge.
    int merge_cells() const { return merge_cells_; }
    void set_merge_cells(int mode);
    bool merge_row(int row) const;
    void set_merge_row(int row, bool on);
    bool merge_col(int col) const;
    void set_merge_col(int col, bool on);

    int row_data(int row) const;
    void set_row_data(int row, int value);
    int col_data(int col) const;
    void set_col_data(int col, int value);

    // Empties every cell's text and cell colours (rows and cols stay).
    void clear();
    // Adds a row whose cells take the tab-separated texts, at index or at the end.
    void add_item(const QString& tab_separated, int index = -1);
    // Removes one row; a fixed row or the last non-fixed row cannot go (an error, as before).
    void remove_item(int index);
    bool redraw() const { return redraw_; }
    void set_redraw(bool on);
    bool word_wrap() const;
    void set_word_wrap(bool on);
    bool allow_user_resizing() const;
    void set_allow_user_resizing(bool on);

    void on_enter_cell(Handler h) { enter_cell_ = std::move(h); }
    void on_leave_cell(Handler h) { leave_cell_ = std::move(h); }
    void on_row_col_change(Handler h) { row_col_change_ = std::move(h); }
    void on_sel_change(Handler h) { sel_change_ = std::move(h); }
    void on_scroll(Handler h) { scroll_ = std::move(h); }

    QTableWidget* table() const;

    // How a cell is drawn (used by the grid's painter).
    int shown_alignment(int row, int col) const;
    bool is_fixed(int row, int col) const { return row < fixed_rows_ || col < fixed_cols_; }

protected:
    void apply_colours() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableWidgetItem* item(int row, int col) const;        // creates on demand
    QTableWidgetItem* existing(int row, int col) const;    // null when never touched
    void check_row(int row) const;
    void check_col(int col) const;
    void check_cell(int row, int col) const;
    void move_current(int row, int col);
    void sync_current();
    void schedule_merge();
    void apply_merge();
    void resize_vectors();

    int fixed_rows_ = 1;
    int fixed_cols_ = 1;
    int row_ = 1;
    int col_ = 1;
    int row_sel_ = 1;
    int col_sel_ = 1;
    int selection_mode_ = flexSelectionFree;
    int mouse_row_ = 0;
    int mouse_col_ = 0;
    int back_color_fixed_ = 0;
    int fore_color_fixed_ = vbBlack;
    int back_color_sel_ = 0;
    int merge_cells_ = flexMergeNever;
    bool merge_pending_ = false;
    bool redraw_ = true;
    int quiet_ = 0;
    bool in_move_ = false;
    std::vector<int> col_align_;
    std::vector<int> fixed_align_;
    std::vector<bool> merge_row_;
    std::vector<bool> merge_col_;
    std::vector<int> row_data_;
    std::vector<int> col_data_;
    Handler enter_cell_, leave_cell_, row_col_change_, sel_change_, scroll_;
};

} // namespace tavro
