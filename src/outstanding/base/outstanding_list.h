#pragma once
// The outstanding list as a model: one block per customer (name, kalam lines, subtotal, crate,
// advance and net lines) and the grand total, built from the outstanding table in one query
// (the day's gross of every kalam over all its firm rows, paid or not, comes from the same
// query). Screens render the rows; the desk, the detail and the reminders read the model, never
// grid cells.
//
//   ListFilter f;  f.prefix = "RAM";
//   OutstandingList l = build_outstanding_list(outstand_profile(), f, db);
//   for (const ListRow& r : l.rows) ...
#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "outstanding/base/profile.h"
#include "platform/db/db.h"

namespace tavro::outstanding {

// How the days filter picks customers (and marks them for reminders).
enum class DaysRule { AtLeast, Exactly, Other };

struct ListFilter {
    bool marked = false;          // only customers marked in the party master (ctcl 'yes')
    QString prefix;               // names beginning with this text
    int due_days = 0;             // 0: no days filter
    DaysRule days_rule = DaysRule::AtLeast;
    bool show_advance = false;    // advance and net lines
};

enum class RowKind { Name, Kalam, Subtotal, CrateDebit, CrateCredit, Advance, NetBalance, GrandTotal };

struct FirmPart {
    int firm = 0;
    double gross = 0;
    double balance = 0;
};

struct ListRow {
    RowKind kind = RowKind::Kalam;
    QString code;                 // the customer's code on every row of its block
    QString name;
    QString mobile;               // Name rows
    QString date;                 // Kalam rows: the kalam date
    bool opening_mark = false;    // the kalam dated on the year's opening day
    int days = 0;
    double gross = 0;             // the kalam's listed firm rows
    std::vector<FirmPart> parts;  // the kalam's firm rows, in the order read
    std::vector<double> disc;     // per discount firm 1..last_firm, whole rupees (halves to even)
    double disc_total = 0;
    int bucket = -1;              // Kalam rows
    std::vector<double> buckets;  // Subtotal and GrandTotal rows: totals per bucket
    double balance = 0;           // Kalam: its balance; others: the line's amount
    double total_due = 0;         // running due of the customer (Kalam), total due (Subtotal)
};

struct CrateLines {
    double debit = 0;
    double credit = 0;
};

struct OutstandingList {
    std::vector<ListRow> rows;
    int customers = 0;
    bool empty() const { return rows.empty(); }
    // The first row of the customer's block (its Name row), or -1.
    int block_of(int row) const;
    // The customer's kalam rows, oldest first.
    std::vector<const ListRow*> kalams_of(const QString& code) const;
    // The customer's advance (from the table), 0 when none.
    std::map<QString, double> advances;
};

struct ListRequest {
    ListFilter filter;
    QDate opening_day;            // kalams of this date carry the opening mark
    // Crate balances of the listed customers (one call for the whole list); none: no crate lines.
    std::function<std::map<QString, CrateLines>(const QStringList& codes)> crates;
};

// The message of an empty list.
inline constexpr const char* kNoRecords = "No Record Exist , Please run outstanding with View Options";

// Pure: the cash discount of one kalam's firm rows (gross of the day over all its rows given).
std::vector<double> kalam_discounts(const std::vector<FirmPart>& parts, double day_gross, int days,
                                    const DiscountRule& rule, double rate);

// Rounds to whole rupees, a half to the even rupee (122.5 -> 122, 123.5 -> 124).
double round_even(double x);

// Builds the list. A days filter first rewrites the reminder marks (tbl_client.intr_per3) in
// one transaction.
OutstandingList build_outstanding_list(const OutstandingProfile& profile, const ListRequest& request, Db& db = db_conn);

} // namespace tavro::outstanding
