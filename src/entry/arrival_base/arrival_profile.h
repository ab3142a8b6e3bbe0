#pragma once
// What an arrival screen works on, as data: its tables (header, lots, ratios, the panel's sale
// lines), the expense columns of its panel, its print templates and caption. The stock arrival
// and the later copies (parallel tables, stock load, multi-party, bikri lots) differ here.
#include <QString>
#include <vector>

namespace tavro::arrival {

// One box of the expense panel: the control's name, its lot-table column and its lot-grid column.
struct ExpenseColumn {
    const char* box;
    const char* column;
    int grid_col;
};

// The fourteen expense boxes of the stock arrival, in grid order (columns 13 to 26).
const std::vector<ExpenseColumn>& standard_expense_columns();

struct ArrivalProfile {
    QString header_table = QStringLiteral("stock1");
    QString lot_table = QStringLiteral("stock2");
    QString ratio_table = QStringLiteral("exp_ratio");
    QString sale_table = QStringLiteral("sale");
    std::vector<ExpenseColumn> expenses = standard_expense_columns();
    QString bill_template = QStringLiteral("c:\\tavrox\\report\\sp.rpt");
    QString statement_template = QStringLiteral("c:\\tavrox\\report\\spstat.rpt");
    QString caption = QStringLiteral("Stock Arrival Entry");
    // Marks a header as entered on this screen (0) or the multi-party screen (1).
    int multi_f = 0;
};

} // namespace tavro::arrival
