#pragma once
// The all-party crate balance list of the main window: every party's crate balance per crate
// packing, over the year's openings, sales, issues and receipts, optionally for one city, written
// into the report feed dbill and printed.
#include <QString>
#include <functional>
#include <vector>

namespace tavro {

struct CrateBalanceLine {
    QString code;
    QString name;
    QString pkg_code;
    double rec = 0;      // crates received back
    double issue = 0;    // crates issued
    double sale = 0;     // crates out with sales and openings
    double balance() const { return sale + issue - rec; }
};

// Sums the crate lines of the firm range (every firm 1..setup tot_firms when the settings'
// "Commision Agency" is ticked, else the current firm) per party and packing into the work table
// crate_bal1, leaving out the codes CASHSALE and NOPETTY. Openings and sales (to the buyer and
// again to the cash buyer) count as crates out, issues as issued, receipts as received.
void sum_crate_balances();

// Names the summed lines from the party master, only parties of `city` (compared trimmed and
// without regard to case) when it is not empty, else every party found, and returns the lines
// that got a name.
std::vector<CrateBalanceLine> named_crate_balances(const QString& city);

// The packing as printed: the code from its 7th character on, at most 100 characters.
QString printed_crate_packing(const QString& pkg_code);

// Empties the feed dbill and writes one row per line (cust_name, packing, qty = balance, rate1..3
// = 0), skipping names that begin with "*". progress(n, total) follows each line.
void write_crate_balance_feed(const std::vector<CrateBalanceLine>& lines,
                              const std::function<void(int, int)>& progress = {});

// The report template: cr_bal.rpt, or crbalnew.rpt for the new format.
QString crate_balance_template(bool new_format);

} // namespace tavro
