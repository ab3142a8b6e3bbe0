#pragma once
// Small shared procedures: amount in words, rounding to the rupee, fixed-width and repeated text,
// spreadsheet cell names, grid striping, entry-date checks, keeping a window on top, the company
// head of the bill report feed.
#include <QString>

class QWidget;

namespace tavro {

class FlexGrid;

// "Rupees One Lakh Only", "Rupees And Seventy Five Paise Only" (Indian units, crore and lakh).
QString amount_in_words(const double& amount);
// 1..999 in words, every word followed by one blank; 0 or less gives the empty text.
QString hundreds_in_words(int n);
// The whole rupee below x, plus one when the fraction exceeds the settings' round_paise
// (empty or non-numeric counts as 0). The result is also stored back into amount.
double round_amount(double& amount);
// The same for a computed amount (nothing to store back into).
double round_amount(double&& amount);
// The text trimmed and padded with blanks to width; when it does not fit, the first width
// characters of the untrimmed text.
QString fit_text(const QString& text, int width);
// s repeated n times; empty for n <= 0.
QString repeat_text(int n, const QString& s);
// Spreadsheet cell name: (5, 3) -> "C5", (10, 27) -> "AA10"; columns 1..702.
QString cell_name(int row, int col);
inline constexpr int kStripeOdd = 16777215;    // white
inline constexpr int kStripeEven = 14349263;   // light green (red 207, green 243, blue 218)
// Colours column 4 of the grid: odd rows white, even rows light green; all rows from 1 to the
// last, or only `row` when one_row is 1. Pending events run before each cell. Leaves the current
// cell at the last coloured.
void stripe_grid(FlexGrid& grid, int one_row, int row);
// True when the date text ("dd/mm/yyyy") lies within the financial year fin_year; always True for
// the login name Y2K.
bool check_entry_date(const QString& date_text);
// Keeps the window above other windows without moving or resizing it.
void make_topmost(QWidget* form);
// Writes the current firm's head into every row of the report feed dbill.
void set_report_header();
// Does nothing (kept for the ledger forms that call it).
void no_op(QWidget* control, int number);

} // namespace tavro
