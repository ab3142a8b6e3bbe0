#pragma once
// The one receipt writer: every desk that takes a customer's money (the ledger's receipt frame,
// the outstanding desks) posts through post_receipt, so a receipt is checked, numbered and stored
// the same way everywhere.
//
//   ReceiptPosting p{.firm = 1, .vdate = "15/05/2026", .proposed_no = shown_no};
//   p.rows.push_back(receipt_row(side, party, amount));   // one or more voucher rows
//   p.slips = ...;                                          // kept slip rows, optional
//   ReceiptPosted r = post_receipt(p, db);
//   if (r.outcome == ReceiptOutcome::Stored) print_slip(r.voc_no);
//
// A posting is one transaction: its voucher rows (each its own voucher: a receipt, or the legs of
// an advance adjustment under consecutive numbers), the kept slip rows under the first number,
// and whatever the desk adds in `within` (marks, counters). The numbers are taken inside that
// transaction under the voucher store's named locks of each type used: the proposed number when
// it is still free for every row, else the next free run after the largest of those types. A
// posting without voucher rows (slips and the desk's statements only) keeps the proposed number.
// A refusal or a failure leaves the books exactly as they were. Receipts live in cash<firm>.
#include <QString>
#include <functional>
#include <vector>

#include "accounts/voucher_store.h"
#include "platform/db/db.h"

namespace tavro {

// One voucher row of a posting. Its number and date come from the posting.
struct ReceiptRow {
    QString type;                 // "CR", "BR", "CP", "BP", "JEC", "JED"
    QString ref_no;               // "LREC", "LREC-0", ...
    QString debit_code, debit_name;
    QString credit_code, credit_name;
    QString f_acc;                // empty: the credit code
    double amount = 0;            // into credit_amt and debit_amt (already net)
    double disc = 0;
    int firm = 0;                 // the firm column; 0: the posting's firm
    int udhar = 0;
    QString vdate_stamp = QStringLiteral("0");
    QString narration;
    QString mtype;                // empty: the type
    int multi = 0;                // which desk saved it (88 receipt entry, 99 party detail, ...)
    QString nift_date;
    double d[6] = {0, 0, 0, 0, 0, 0};
    double extra = 0;
    double interest = 0;
};

// One kept slip row (the table `dbill` of the year's database), for a reprint by firm, voucher
// type, number and date. inv_no, inv_date, firm and type are filled by the writer.
struct KeptSlipRow {
    double amt = 0;
    QString mit_name;             // the customer
    QString cust_name;            // the narration
    double discount = 0;
    QString city;                 // the amount in words
    double rate1 = 0, rate2 = 0, rate3 = 0;
    double other_p = 0;           // interest
    QString expiry;               // the kalam's date text
    double advance = 0;
    double free = 0;              // the extra deduction
    int days = 0;
};

struct ReceiptPosting {
    int firm = 1;                 // cash<firm>
    QString vdate;                // "dd/mm/yyyy": every row's date and the slips' date
    int proposed_no = 0;          // the number the desk showed; 0: none
    std::vector<ReceiptRow> rows; // numbered proposed_no, proposed_no + 1, ... in this order
    std::vector<KeptSlipRow> slips;
    QString slip_type;            // type the slips are kept under; empty: the first row's type
    // Runs inside the transaction after the rows and slips are in; throwing rolls all back.
    std::function<void(Db&, int first_no)> within;
};

enum class ReceiptOutcome {
    Stored,
    NoRows,       // nothing to write (no rows, slips or statements of the desk)
    BadType,      // a row's type is no voucher type
    NoParty,      // a row without its credit or debit account
    BadDate,      // the date is no real dd/mm/yyyy date
    BadAmount,    // negative, not finite, or beyond 1e12 (amount or discount)
};

struct ReceiptPosted {
    ReceiptOutcome outcome = ReceiptOutcome::Stored;
    int voc_no = 0;               // number of the first row (and of the kept slips)
    std::vector<int> numbers;     // each row's number
    std::vector<int> ids;         // each row's id
};

// The checks alone (no database): what post_receipt would refuse.
ReceiptOutcome check_posting(const ReceiptPosting& posting);

// Checks, numbers and writes the posting in one transaction (see above).
ReceiptPosted post_receipt(const ReceiptPosting& posting, Db& db);

// The number a desk shows for the next receipt of the type: the largest + 1, or 1. A proposal:
// post_receipt takes the number for good.
int proposed_receipt_number(int firm, const QString& type, Db& db);

// A clerk-facing text for a refusal.
QString receipt_refusal_text(ReceiptOutcome outcome);

} // namespace tavro
