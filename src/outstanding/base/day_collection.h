#pragma once
// The day's collection: the receipts the outstanding desks saved on a date (reference LREC...)
// with their totals, and the deletion of one receipt: the whole posting it belongs to (the legs
// of an advance adjustment together) and its kept slip rows, in one transaction.
#include <QString>
#include <vector>

#include "platform/db/db.h"

namespace tavro::outstanding {

struct CollectionRow {
    int id = 0;
    int voc_no = 0;
    QString type, ref_no;
    QString party;                // cname
    QString party_code;           // credit_acc
    double received = 0;          // credit_amt; negative on the advance reversal (credited to ZADV)
    double disc = 0, interest = 0, extra = 0;
    double credited = 0;          // received + disc - interest + extra (negated on the reversal)
    QString time;                 // exchange
    QString via;                  // dname, two blanks, narration
};

struct DayCollection {
    std::vector<CollectionRow> rows;   // type descending, then number
    double received = 0, disc = 0, interest = 0, credited = 0, extra = 0;
};

DayCollection day_collection(int firm, const QString& date, Db& db = db_conn);

struct DeletedReceipt {
    int rows = 0;                 // voucher rows removed
    int slips = 0;                // kept slip rows removed
    QString party_code;           // the customer to rebuild
};

// Deletes the receipt of row id and the rows posted with it; nothing when no such receipt row.
DeletedReceipt delete_collection_receipt(int firm, int id, Db& db = db_conn);

// The day's receipt summary: the desk's receipts of the date (cash and bank receipts, and
// journal rows with a discount) copied into aprint and into the report feed dbill with the day's
// discount and interest totals and the head. Returns the rows written.
int write_receipt_summary(int firm, const QString& date, const QString& company, const QString& address,
                          Db& db = db_conn);

} // namespace tavro::outstanding
