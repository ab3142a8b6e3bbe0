#pragma once
// The one way the report viewer's registers fill a report feed:
//
//   period and firms  -> one set-based copy of the source lines into the per-connection scratch
//                        table rep_lines (copy_lines)
//   scratch + joins   -> one declarative column map, read with one query (map_rows)
//   rows in memory    -> the register's own walk (first lines, groups, passes)
//   closing steps     -> the shared named steps below (company head, cash-sale marks, ...)
//   feed              -> written once (write_feed)
//
// A FeedRow holds the feed's columns by lower-case name; names beginning with "_" are the
// builder's own keys (arrival number, firm, ...) and never reach the feed.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <vector>

namespace tavro {
class Db;
}

namespace tavro::reports {

using FeedRow = QVariantMap;
using FeedRows = std::vector<FeedRow>;

// The date a feed shows when it has none to show.
inline const QDate kNoDate{1111, 11, 11};

// How a source value is written into the feed.
enum class Kind {
    Number,      // a number (empty or NULL is 0)
    Text,        // the text as stored
    Trimmed,     // the text without outer blanks
    Date,        // "dd/mm/yyyy" text as a date; empty when it is none
    DateOrNone,  // the same, kNoDate when it is none
    Key,         // kept as read (the builder's own columns)
};

struct FeedColumn {
    const char* feed;   // feed column (lower case) or "_key"
    const char* expr;   // source expression of the snapshot query
    Kind kind;
};
using ColumnMap = std::vector<FeedColumn>;

// The sale-line columns every day feed copies the same way (inv_no ... nwt).
const ColumnMap& sale_line_columns();
// A map plus further columns.
ColumnMap operator+(const ColumnMap& a, const ColumnMap& b);

// The firms among `firms` whose table base+n exists in the current database, in the same order.
std::vector<int> existing_firms(Db& db, const QString& base, const std::vector<int>& firms);
std::vector<int> firm_range(int first, int last);

// Empties the per-connection scratch table rep_lines (columns: firm, the sale-line layout, day)
// and copies into it the rows of base+n (sale, pur, caretr ...) of each existing firm that the
// condition keeps. The condition names the source table "s"; its binds are repeated per firm.
// Returns the rows copied.
int copy_lines(Db& db, const QString& base, const std::vector<int>& firms, const QString& condition,
               const QVariantList& binds);

// Reads "SELECT <map> " + tail and converts every value to its kind.
FeedRows map_rows(Db& db, const ColumnMap& map, const QString& tail, const QVariantList& binds = {});

// ---- Shared closing steps ---------------------------------------------------------------------

QDate feed_date(const QString& ddmmyyyy);   // invalid when the text is no date
double num(const FeedRow& r, const char* column);
QString text(const FeedRow& r, const char* column);
// Text compared as the feed database compares: without regard to case or outer blanks.
bool same_text(const QString& a, const QString& b);

// comp_name, add1, add2, add3 := the logged-in company's head (add3 may be given).
void stamp_company_head(FeedRows& rows, const QString& add3 = {}, bool own_add3 = false);
// "Join firms": comp_name "Daily Report", add1..add3 empty.
void stamp_joined_head(FeedRows& rows);

// s_tax 0, and 1 on cash sales; with the options also the cash sales' 2 % discount (on the rows
// discount_if accepts) and their amt and net_amt copied into the named columns.
struct CashSaleMarks {
    bool discount = false;
    std::function<bool(const FeedRow&)> discount_if;   // empty: every cash sale
    QString amt_into;                                  // e.g. "rate1"; empty: none
    QString net_into;                                  // e.g. "rate2"; empty: none
};
void mark_cash_sales(FeedRows& rows, const CashSaleMarks& marks);

// fcode := "" where it_code is "NO-SUB".
void clear_no_sub_names(FeedRows& rows);
// Sets the columns to 0 on the rows the predicate accepts.
void zero_where(FeedRows& rows, const QStringList& columns, const std::function<bool(const FeedRow&)>& where);

// Empties the feed and writes the rows (only the feed's own columns), in one pass.
void write_feed(const QString& feed, const FeedRows& rows);

} // namespace tavro::reports
