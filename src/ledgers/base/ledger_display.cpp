#include "ledgers/base/ledger_display.h"

#include "ledgers/base/ledger_text.h"
#include "platform/text/vb.h"

namespace tavro::ledgers {

void set_ledger_grid_heads(LedgerGrid& grid) {
    if (grid.cols() != kLedgerCols) grid.set_cols(kLedgerCols);
    static const char* heads[] = {"SNo", "Date", "Type", "Particular", "", "", "Value date", "Debit",
                                  "Credit", "Balance", "Client Name", "Bag", "WT", "Rate", "Narration", ""};
    static const int widths[] = {500, 1200, 800, 2500, 0, 800, 0, 1300, 1300, 1800, 0, 800, 1000, 800, 1500};
    for (int c = 0; c < 16; ++c) grid.set_text_matrix(0, c, QString::fromLatin1(heads[c]));
    for (int c = 0; c < 15; ++c) grid.set_col_width(c, widths[c]);
}

namespace {
QString number_text(double v) { return cstr(v); }
} // namespace

std::vector<QStringList> display_rows(const LedgerResult& res) {
    std::vector<QStringList> out;
    out.reserve(res.rows.size());
    for (size_t i = 0; i < res.rows.size(); ++i) {
        const LedgerRow& r = res.rows[i];
        QStringList cells;
        for (int c = 0; c < kLedgerCols; ++c) cells << QString();
        for (int c = 0; c <= 18; ++c) cells[c] = r[c + 1];
        for (int c : {7, 8}) {
            const double v = val(r[c + 1]);
            cells[c] = v == 0 ? QString() : format_number(v, kCellAmount);
        }
        cells[14] = r[5];
        cells[0] = QString::number(i + 1);
        cells[4] = number_text(val(r[1]));
        cells[9] = balance_text(res.balances[i]);
        cells[15] = number_text(val(r[15]));
        cells[16] = number_text(val(r[14]));
        if (val(r[18]) != 0) {
            cells[17] = number_text(val(r[18]));
            cells[18] = number_text(val(r[10]));
        }
        if (val(r[21]) != 0) cells[20] = number_text(val(r[21]));
        out.push_back(std::move(cells));
    }
    return out;
}

void fill_ledger_grid(LedgerGrid& grid, const LedgerResult& res, const LedgerBuild& b) {
    for (const auto& [c, w] : b.grid.widths) grid.set_col_width(c, w);
    for (const auto& [c, h] : b.grid.headings) grid.set_text_matrix(0, c, h);
    if (res.rows.empty()) {
        grid.clear_rows();
        return;
    }
    grid.fill(display_rows(res));
    for (size_t i = 0; i < res.balances.size(); ++i)
        if (res.balances[i] == 0) grid.set_cell_back_color(int(i) + 1, 9, kNilColour);
    grid.set_col_width(4, 1000);
    if (b.farmer_layout || b.bill_detail_layout) {
        grid.set_col_width(4, 0);
        grid.set_col_width(6, 1500);
        grid.set_text_matrix(0, 6, b.farmer_layout ? QStringLiteral("Bk. Date") : QStringLiteral("Bill Details"));
    }
    if (b.req.summ) {   // one row per date: the detail and balance columns mean nothing
        for (int c = 9; c <= 20; ++c) grid.set_col_width(c, 0);
        grid.set_col_width(5, 1500);
    }
    if (b.sub_party_layout) {
        for (int c : {2, 6, 4, 5, 11, 12, 13}) grid.set_col_width(c, 0);
        grid.set_col_width(3, 6000);
        grid.set_col_width(14, 2000);
    }
}

} // namespace tavro::ledgers
