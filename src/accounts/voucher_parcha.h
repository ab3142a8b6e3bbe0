#pragma once
// A party's dues statement (the parcha) as rows: its opening and day-wise sale totals (kalams)
// of firms 1 to 7, settled oldest first by what it has paid (kalam::knock_off), with its
// advances listed beside them. The voucher form feeds the rows to dddd.dbf and parcha.rpt.
#include <QDate>
#include <QString>
#include <vector>

#include "platform/db/db.h"

namespace tavro {

struct ParchaRequest {
    QString party;
    int firm = 1;               // the logged-in firm: the opening (and the petty book)
    bool petty = false;         // a petty customer: sales by cash_code, receipts of pcash<firm>
    int first_year = 0;         // the financial year's first year: the opening is dated 1 April
    int firms = 7;              // the firms whose sales, receipts and advances count
};

struct ParchaRow {
    QDate date;
    double amt = 0;             // the kalam, or a negative advance
    double balance = 0;         // still due on the kalam (0 on an advance)
    double final_total = 0;     // running total of the balances (0 on an advance)
    bool advance = false;
};

// The open kalams and the advances, in date order (a day's advances after its kalam).
std::vector<ParchaRow> party_parcha_rows(const ParchaRequest& request, Db& db);

} // namespace tavro
