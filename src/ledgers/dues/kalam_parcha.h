#pragma once
// The kalam-wise parcha of a customer ("PARCHA VXQ"): its day-wise sale totals of every firm and
// its opening, settled oldest first by what it paid in the login firm (advance deposits included),
// with the advance deposits of every firm listed as negative lines; printed as "parchak" from
// the dues feed dddd.dbf.
#include <QDate>
#include <QString>
#include <vector>

#include "ledgers/dues/dues_build.h"

namespace tavro::ledgers::dues {

struct KalamParchaRequest {
    QString party;
    QString name;            // printed on every line
    int firm_no = 1;         // the opening, receipts and payments
    int tot_firms = 1;       // sales and advance deposits of firms 1 to it
    QDate year_start;        // the day of an opening without a day of its own
    bool petty = false;      // a petty customer: sales by cash code, receipts from the petty-cash book
};

struct KalamParcha {
    std::vector<DuesLine> lines;   // open kalams and advance lines, in date order
    int kalams = 0;                // how many of the lines are open kalams
};

KalamParcha kalam_parcha(const KalamParchaRequest& request, Db& db = db_conn);

// dddd.dbf emptied and given the lines: expiry, amt, balance, final, name.
void write_kalam_parcha_feed(const KalamParcha& parcha, DbfDatabase& dbf = dbf_db);

} // namespace tavro::ledgers::dues
