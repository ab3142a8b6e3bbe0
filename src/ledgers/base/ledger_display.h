#pragma once
// The standard ledger grid of 21 columns: headings and widths, and the cells of each row as the
// display writes them from the work table's fields.
#include <QStringList>
#include <vector>

#include "ledgers/base/ledger_base.h"
#include "ledgers/base/ledger_grid.h"

namespace tavro::ledgers {

inline constexpr int kLedgerCols = 21;
inline constexpr int kNilColour = 255;   // red

// Headings of columns 0..15 and widths of 0..14 (twips).
void set_ledger_grid_heads(LedgerGrid& grid);

// The grid cells of every row of a View, in order.
std::vector<QStringList> display_rows(const LedgerResult& result);

// Fills the grid from the View: rows, the red "Nil" balance cells, the layout flags and the
// builders' column changes.
void fill_ledger_grid(LedgerGrid& grid, const LedgerResult& result, const LedgerBuild& build);

} // namespace tavro::ledgers
