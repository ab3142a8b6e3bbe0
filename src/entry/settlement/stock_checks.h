#pragma once
// Looking at and repairing an arrival's stock figures from the sale form: the sold bags of every
// arrival recounted from the sale lines, the list of arrivals that still have bags, the sold bags
// of one arrival's lots recounted, and the date of all of an arrival's lines changed at once.
#include <QString>
#include <QVariant>
#include <vector>

#include "entry/sale_base/entry_mode.h"

namespace tavro {
class Db;
}

namespace tavro::settle {

// Every arrival's bags sold := the bags of its sale lines (0 when it has none). One statement.
void recount_arrival_bags(Db& db, int firm);

// An arrival with bags not accounted for (sold, returned, sent to cold, loaded).
struct BalanceRow {
    qint64 stk_no = 0;
    QString farmer;
    QVariant lot_bags, bag_sold, lot_ret, lot_cold, lot_load;   // as stored
    double balance = 0;
};
// Recounts the bags sold of every arrival, then lists those whose balance is not 0 (a negative
// balance too), in arrival-number order; both in one transaction.
std::vector<BalanceRow> balance_stock(Db& db, int firm);

// The lots of one arrival: sold := the bags of their stored lines (0 for a lot that has none
// left), balances from it; the arrival's counters follow. Only that arrival's rows are touched.
void recount_lot_sold(Db& db, int firm, qint64 stk_no);

// The date of every line of the open arrival in the mode's table.
struct DateChange {
    enum Outcome { Changed, NoArrival, NotADate, OutsideYear, NotInMode } outcome = NoArrival;
    QString date;   // as stored, dd/mm/yyyy
    int lines = 0;
};
inline const QString kDateChangeTitle = QStringLiteral("Date Updation");
// Refuses without an open arrival (stk_no above 0), a text that is no date of the financial year
// (day and month may be typed with one digit) and modes other than sale and bikri. The new date is
// stored as dd/mm/yyyy; in the sale mode the arrival's counters are recounted with it, in one
// transaction.
DateChange change_line_dates(Db& db, int firm, const sale::EntryMode& mode, qint64 stk_no, const QString& text);
// The message of a date change (empty for a mode that changes nothing).
QString date_change_message(const DateChange& c);

} // namespace tavro::settle
