#pragma once
// Repairs of the firms' books: the arrival and sale-line recount, the net amounts of sale lines,
// the multi-lot mark, the sub-parties of lots from their sale lines, the lots' sale totals per
// sub-party, the per-arrival expense summaries (stk_exp) and the restore of one month of
// vouchers from their copy. Each repair works firm by firm, each firm in one transaction: a
// firm either takes every change or none (a refused statement, a lost server), and the report
// says, per firm, what changed or why nothing did. Nothing here shows a message.
//
//   RepairReport r = recount_stock(RecountOptions::current(), books::firms_upto(tot_firms), db);
//   msg_box(r.text());
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/db.h"

namespace tavro::books {

struct FirmOutcome {
    int firm = 0;
    QStringList changes;      // "12 sale line(s): sale type set", ...
    QString error;            // the server's text when the firm's transaction was undone
};

struct RepairReport {
    QString title;
    std::vector<FirmOutcome> firms;
    QStringList notes;        // for the whole run ("nothing to do: ...")
    bool completed() const;   // no firm was refused
    QString text() const;     // what the operator is told
};

// The settings and codes the recount reads.
struct RecountOptions {
    QString variant;          // variant_code: TQZ and ZU recount the sale-mode lots (bstock2) too
    QString firm_code;        // setup.firm_code
    int fin_end_year = 0;
    bool cash_disc_2 = false; // "Flat Cash Discount 2%"
    static RecountOptions current();
};

// Lots' expense totals and net sale, arrivals' gross sale (from their sale lines), expense total
// (from their lots), net sale (0 while open, and for a purchase), bikri proceeds (f_date_stamp),
// the sale lines' sale type and, with "Flat Cash Discount 2%", the cash sales' discount.
RepairReport recount_stock(const RecountOptions& o, const std::vector<int>& firms, Db& db);

// Sale lines whose net amount is not the sum of their parts take that sum (net_amt, net_amt_r).
RepairReport repair_net_amounts(const std::vector<int>& firms, Db& db);

// multi_f of every arrival: 1 when it has more than one lot, else 0.
RepairReport mark_multi_lot_arrivals(const std::vector<int>& firms, Db& db);

// The lots of arrivals numbered from `start` on take the sub-party of the sale lines they match
// (by bags, then weight or amount), and the sold bags, sold weight and gross sale of their
// sub-party's lines; a single-lot arrival takes all its sale lines' figures. The bags and weight
// received stay as entered. Lots left empty (no bags, weight, sale, unmatched) are deleted only
// when confirm_delete(count) says so. One firm, one transaction.
RepairReport correct_sub_parties(int firm, qint64 start, const std::function<bool(int)>& confirm_delete, Db& db);

// Each lot takes the sold bags, sold weight and gross sale of the bikri lines and then of the
// sale lines of its sub-party tag (the sale lines win), and net sale = gross sale - expenses.
// An arrival whose tag names several lots is left as it is and named in the report.
RepairReport rebuild_stock_lines(const std::vector<int>& firms, Db& db);

// stk_exp of each firm rebuilt from the lots (one row per arrival, expense heads summed), the
// arrivals' headers and the sale lines; with update_headers ("Stk_Exp_update") the arrivals' expense
// total and net sale follow the lots. Nothing is changed when expenses are not kept apart.
RepairReport rebuild_stock_expenses(const std::vector<int>& firms, bool kept_apart, bool update_headers, Db& db);

// One month of the voucher table cash<firm>, in the given year, replaced by the rows of the copy
// table cash<firm>_temp dated in that month: the counts before, and the restore itself.
struct MonthRestore {
    int month = 0, year = 0;
    int in_books = 0;         // rows of the month now in cash<firm>
    int in_copy = 0;          // rows of the month in the copy
};
// nullopt when the month is not 1..12 or the copy table does not exist.
std::optional<MonthRestore> voucher_month_counts(int firm, int month, int year, Db& db);
RepairReport restore_voucher_month(int firm, int month, int year, Db& db);
// The year of a month in the financial year that starts in April of fin_start_year.
int year_of_month(int month, int fin_start_year);

} // namespace tavro::books
