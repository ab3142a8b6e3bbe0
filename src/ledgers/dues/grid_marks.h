#pragma once
// The clerk's work on the ledger grid: the holding walk (how far the receipts cover the days,
// oldest first, with the advance deposits apart), the totals of a double-click and the marking
// of sale lines for collection (marked amount, cash discount, interest, per-firm boxes).
// Grid columns are those the ledger display fills: 1 date, 2 type, 4 reference, 7 debit,
// 8 credit, 9 balance, 14 narration, 15 receipt kind (1 advance), 16 voucher id, 17 age,
// 18 sale amount, 19 mark, 20 firm.
#include <QString>
#include <array>

#include "ledgers/base/ledger_grid.h"

namespace tavro::ledgers::dues {

// ---- Advance and holding ------------------------------------------------------------------

struct Holding {
    double amount = 0;       // receipts left over at the first day they do not cover
    QString date;            // that day
    double advance = 0;      // the advance deposits of the grid
    int row = 0;             // that day's grid row (kept from an earlier walk when none now)
};

struct HoldingLabels {
    QString advance;         // "Advance : ..." or empty (hidden)
    QString holding;         // "Holding : ..." or empty (hidden)
};

// Marks each day's last row with its debit total (narration), each day "Paid" or "P-" with the
// running uncovered total (balance), the advance deposits "Advance".
HoldingLabels mark_holding(LedgerGrid& grid, Holding& state);

// ---- Totals and marks ---------------------------------------------------------------------

// Debits of rows 1 to the row; credits of every kalam receipt (not advances) of the grid.
std::pair<double, double> grid_totals(const LedgerGrid& grid, int row);

struct Marks {
    double total = 0;         // marked sale amounts
    double discount = 0;      // 1 % of the marked lines up to 11 days old
    double interest = 0;      // 24 % a year on the marked lines 16 days old or more
    double last_discount = 0;
    bool last_marked = false;
    std::array<double, 5> firm_amount{};    // per firm 1-5: the marked lines' debits
    std::array<double, 5> firm_discount{};  //              and their discounts
};

// Space on a row: marks or unmarks a sale line (amount above 0) and updates the totals and the
// per-firm boxes; other lines change nothing. The row's date and debit cells go red while marked.
void toggle_mark(LedgerGrid& grid, int row, Marks& marks);

} // namespace tavro::ledgers::dues
