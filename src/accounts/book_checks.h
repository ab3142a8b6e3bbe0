#pragma once
// Checks of the firms' books that feed the statements: sale lines whose net amount is not the
// sum of its parts, arrivals whose sale, expense or net totals disagree with their lines and
// sales, lots without an arrival, loading-book journals that disagree with the loading book,
// and the system check's summary lines. Every check only reads; amounts are compared to the
// paisa. A check runs over the firms it is given: a firm whose tables are missing is named in
// `skipped` and the other firms are still checked.
//
//   BookCheck c = arrival_sale_check(all_firms(), db);   // rows for the update panel's grid
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/db/db.h"

namespace tavro::books {

// One listed row: the arrival (or party), the name and the amount shown; `gap` marks the empty
// row between the two halves of a listing.
struct CheckRow {
    int firm = 0;
    QString key, name, amount;
    bool gap = false;
};

struct BookCheck {
    QStringList heads;          // the grid's four heads ("Sno" first)
    std::vector<CheckRow> rows;
    QStringList skipped;        // "Firm 4: <the server's text>"
    bool clean() const;         // nothing listed
};

// Firms 1 .. last (at least firm 1).
std::vector<int> firms_upto(int last);

// Runs fn for each firm; a refused statement (a missing table) names the firm in skipped and
// the next firm is taken.
void for_each_firm(const std::vector<int>& firms, QStringList& skipped, const std::function<void(int firm)>& fn);

// The sum of the parts of a sale line (its amount and charges), and the test that the stored
// net amount is not that sum to the paisa.
QString sale_line_parts();
QString sale_net_differs();
// The thirteen expense heads of a lot whose sum is the lot's expense total.
const QStringList& lot_expense_heads();
QString lot_expense_total(const QString& alias = {});

// An arrival's net sale as the recount makes it: gross sale less expenses once complete, 0 while
// open (a purchase's figures are all 0).
QString arrival_net_sale();

// "1": sale lines whose net amount, in whole rupees, is not their parts', then (after one empty
// row) arrivals whose net sale in whole rupees is not arrival_net_sale().
BookCheck net_amount_check(const std::vector<int>& firms, Db& db);
// "2": arrivals with sale lines whose gross sale is not the sum of the lines' gross amounts
// (the sum is shown). Purchases are left out: their own gross sale is 0 by rule.
BookCheck arrival_sale_check(const std::vector<int>& firms, Db& db);
// "3": arrivals with lots whose expense total is not the sum of the lots' (the sum is shown);
// purchases are left out (their expense total is 0 by rule).
BookCheck arrival_expense_check(const std::vector<int>& firms, Db& db);
// "Load Check": JEB journals whose amount is not the loading book's proceeds of their party and
// day (ref_no).
BookCheck loading_journal_check(const std::vector<int>& firms, Db& db);
// Arrival numbers of lots that have no arrival header.
BookCheck lots_without_header(const std::vector<int>& firms, Db& db);

// Keys held more than once: account codes, arrival numbers and voucher numbers (a voucher
// number within its type, held by rows of more than one date: the lines of one voucher share it).
BookCheck duplicate_keys(int firm, Db& db);

// Lots other than the arrival's expense lot that carry labour, transport or postage:
// "<s_no> -> <party>", in arrival order.
QStringList stray_lot_expenses(int firm, Db& db);

// The system check of one firm, line by line: sale against arrivals ("Part 1"), sale lines not
// equal to their parts, unbalanced vouchers, expenses of arrivals against lots, arrivals and sale
// lines booked to the wrong kind of party (the lots of purchases are left out of the lots'
// expenses, as purchases carry none), the span of voucher dates and the direct sales.
QStringList system_check(int firm, Db& db);
inline const QString kCheckSeparator = QStringLiteral("------------------");

} // namespace tavro::books
