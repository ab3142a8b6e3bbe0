#include "ledgers/dues/grid_marks.h"

#include "platform/text/vb.h"

#include <cmath>

namespace tavro::ledgers::dues {
namespace {
constexpr int kDate = 1, kDebit = 7, kCredit = 8, kBalance = 9, kNarration = 14, kKind = 15, kAge = 17, kAmount = 18,
              kMark = 19, kFirm = 20;
constexpr int kRed = 255, kWhite = 16777215;   // the grid's own background
double cell(const LedgerGrid& g, int row, int col) { return val(g.text_matrix(row, col)); }
} // namespace

HoldingLabels mark_holding(LedgerGrid& g, Holding& state) {
    HoldingLabels labels;
    state.amount = 0;
    state.advance = 0;
    const int last = g.data_rows() + 1;   // the walk ends on the empty row after the ledger
    if (g.data_rows() == 0) return labels;
    double receipts = 0;
    for (int r = 1; r <= last; ++r) {
        g.set_text_matrix(r, kBalance, QString());
        const double kind = cell(g, r, kKind);
        if (kind == 0) {
            receipts += cell(g, r, kCredit);
        } else if (kind == 1) {
            state.advance += cell(g, r, kCredit);
            g.set_text_matrix(r, kBalance, QStringLiteral("Advance"));
        }
    }
    if (state.advance != 0) labels.advance = QStringLiteral("Advance : ") + format_number(state.advance, QStringLiteral("#########.#0"));

    // Each day's debits into the narration of its last row.
    QString previous = g.text_matrix(1, kDate);
    double day_total = 0;
    for (int r = 1; r <= last; ++r) {
        if (g.text_matrix(r, kDate) != previous) {
            g.set_text_matrix(r - 1, kNarration, QLatin1Char(' ') + format_number(day_total, QStringLiteral("##########.#0")));
            g.set_text_matrix(r, kNarration, QString());
            day_total = cell(g, r, kDebit);
            previous = g.text_matrix(r, kDate);
        } else {
            day_total += cell(g, r, kDebit);
            g.set_text_matrix(r, kNarration, QString());
        }
    }

    // The receipts against the days, oldest first.
    double uncovered = 0;
    for (int r = 1; r <= last; ++r) {
        const double total = cell(g, r, kNarration);
        if (total == 0) continue;
        if (std::nearbyint(total) <= std::nearbyint(receipts)) {
            receipts -= total;
            g.set_text_matrix(r, kBalance, QStringLiteral("Paid"));
            continue;
        }
        uncovered += total;
        g.set_text_matrix(r, kBalance, QStringLiteral("P-") + format_number(uncovered, QStringLiteral("##########.#0")));
        if (receipts != 0) {
            labels.holding = QStringLiteral("Holding : ") + format_number(receipts, QStringLiteral("##########.0#"));
            state.amount = receipts;
            state.date = g.text_matrix(r, kDate);
            state.row = r;
            receipts = 0;
        }
    }
    return labels;
}

std::pair<double, double> grid_totals(const LedgerGrid& g, int row) {
    double debit = 0, credit = 0;
    for (int r = 1; r <= row && r <= g.data_rows(); ++r) debit += cell(g, r, kDebit);
    for (int r = 1; r <= g.data_rows(); ++r)
        if (cell(g, r, kKind) == 0) credit += cell(g, r, kCredit);
    return {debit, credit};
}

void toggle_mark(LedgerGrid& g, int row, Marks& m) {
    if (row < 1 || row > g.data_rows()) return;
    const double amount = cell(g, row, kAmount);
    if (amount <= 0) return;
    const double age = cell(g, row, kAge);
    const double discount = age <= 11 ? amount / 100 : 0;
    const double interest = age >= 16 ? amount * 24 / 100 / 365 * age : 0;
    const bool marking = cell(g, row, kMark) == 0;
    const double sign = marking ? 1 : -1;
    g.set_text_matrix(row, kMark, marking ? QStringLiteral("1") : QStringLiteral("0"));
    m.total += sign * amount;
    m.interest += sign * interest;
    m.discount += sign * discount;
    m.last_discount = discount;
    m.last_marked = marking;
    for (int c : {kDate, kDebit}) g.set_cell_back_color(row, c, marking ? kRed : kWhite);
    const int firm = int(cell(g, row, kFirm));
    if (firm >= 1 && firm <= 5) {
        m.firm_amount[size_t(firm - 1)] += sign * cell(g, row, kDebit);
        m.firm_discount[size_t(firm - 1)] += sign * discount;
    }
}

} // namespace tavro::ledgers::dues
