#pragma once
// The completion of an arrival from the expense panel of the sale form: the expenses go onto the
// arrival's one expense lot (zeros on its other lots), the arrival's expense summary row is
// rebuilt and its truly empty lots removed (when the firm keeps the summary apart), and the
// header takes its status, its "Issued Bikri" mark and its figures recounted from the lines.
// Everything in one transaction, queued behind the sale-line savers of the same arrival.
//
//   CompletionRequest rq{stk_no, firm_no, mode(), expenses, complete, issued_bikri, stk_exp_separate};
//   CompletionResult r = complete_arrival(db_conn, rq);
#include <QString>

#include "entry/sale_base/entry_mode.h"
#include "entry/settlement/arrival_figures.h"

namespace tavro {
class Db;
}

namespace tavro::settle {

struct CompletionRequest {
    qint64 stk_no = 0;
    int firm = 1;
    sale::EntryMode mode;
    ArrivalExpenses expenses;
    bool complete = false;          // the status chosen: Complete, else Pending
    bool issued_bikri = false;      // the arrival's bikri is issued to the party ledger
    bool stk_exp_separate = false;  // the firm keeps one expense summary row per arrival
};

enum class CompletionOutcome {
    Saved,
    NotSettledInMode,   // only the sale and bikri modes complete an arrival: nothing written
    NoArrival,          // no header of that number: nothing written
    NoLots,             // the arrival has no lot: nothing written
};

struct CompletionResult {
    CompletionOutcome outcome = CompletionOutcome::NoArrival;
    qint64 expense_lot = 0;   // id of the lot that carries the expenses
    int lots_removed = 0;
    double gross = 0, total_expense = 0, net = 0;   // as written into the header
};

// Whether a mode completes arrivals at all (sale and bikri).
bool mode_settles(const sale::EntryMode& mode);

CompletionResult complete_arrival(Db& db, const CompletionRequest& rq);

// The statement that inserts expense summary rows from the lots: one per arrival with the sums
// of the lots' expense columns and their count. With one_arrival it binds the arrival number.
QString stock_expense_rows_sql(const QString& stk_exp_table, const QString& lot_table, bool one_arrival);

} // namespace tavro::settle
