#pragma once
// The two-sided ledger layouts (Ctrl+2 detail, Ctrl+9 day-wise): debits in a left block (date,
// amount, particulars in grid columns 1-3), credits in a right block (columns 6-8, the day-wise
// view adds a reference in column 9), and their two-column print through the feed old_led.
#include <QDate>
#include <QStringList>
#include <vector>

#include "ledgers/base/ledger_grid.h"
#include "ledgers/base/ledger_table.h"

namespace tavro {
class DbfDatabase;
}

namespace tavro::ledgers {

struct TwoSided {
    std::vector<QStringList> rows;   // grid rows 1.. (21 cells each)
    int old_ledger_rows = 1;         // one past the last filled row of the longer block
    double debit_total = 0;
    double credit_total = 0;
};

// Detail: each block stacked from the top in ledger order.
TwoSided detail_view(const std::vector<LedgerRow>& rows, const QString& party_group);
// Day-wise: day by day from first_day to last_day, both blocks starting level each day; rows of
// other days are neither shown nor counted.
TwoSided daywise_view(const std::vector<LedgerRow>& rows, const QDate& first_day, const QDate& last_day);

// Headings and widths of the two-sided grid (column 9 shown for the day-wise view).
void set_two_sided_heads(LedgerGrid& grid, bool daywise);

// The two-column print: one old_led record per grid row up to old_ledger_rows − 1 inclusive.
int write_old_ledger_feed(const LedgerGrid& grid, int old_ledger_rows, const QString& comp_name, const QString& as_on,
                          DbfDatabase& dbf);

} // namespace tavro::ledgers
