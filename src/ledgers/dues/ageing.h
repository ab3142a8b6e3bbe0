#pragma once
// The dues ageing of customers: for every credit customer of the firm (or one), what it still
// owes after its net receipts, oldest first, split into six age buckets (up to 7 days, 8-14,
// 15-21, 22-30, 31-45, over 45) into the table `due`, then the feed due.dbf for the print "age".
#include <QDate>
#include <QString>

#include "platform/db/db.h"
#include "platform/dbf/dbf.h"

namespace tavro::ledgers::dues {

// The first day of every bucket after the first.
inline constexpr int kDuesAgeing[] = {8, 15, 22, 31, 46};

struct AgeingOptions {
    QString party;           // empty: every customer
    int firm_no = 1;         // the opening, and the sales and receipts without Commision Agency
    bool comm_agency = false;
    int tot_firms = 1;       // with Commision Agency: the sales and receipts of firms 1 to it
    QDate today;             // ages are counted to this day
    QDate year_start;        // the day of an opening without a date of its own
    static AgeingOptions from_state();
};

// Empties `due` and writes one row per customer with dues; returns the rows written.
int build_dues_ageing(const AgeingOptions& options, Db& db = db_conn);

// Totals `due` and writes it to due.dbf with the company head, by name; false when `due` is empty
// (the feed is left empty).
bool write_ageing_feed(Db& db = db_conn, DbfDatabase& dbf = dbf_db);

// The firm-wise summary feed comp_ud.dbf from out_view: one row per party name (trimmed, upper
// case) with the balances of firms 1 to 7 and their total; returns the rows written.
int write_firm_summary_feed(Db& db = db_conn, DbfDatabase& dbf = dbf_db);

} // namespace tavro::ledgers::dues
