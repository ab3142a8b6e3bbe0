#pragma once
// The one voucher store: every screen that books money outside the sale and arrival screens
// (the voucher form, the receipt desks of the outstanding views, the crate screens) writes its
// voucher_line rows through these functions, so numbers, sides and the loading book stay right.
//
//   VoucherLine line{.firm = 1, .type = "CR", .voc_no = proposed, .vdate = "15/05/2026", ...};
//   VoucherSave s = store_voucher_line({.line = line, .starts_voucher = true}, db);
//   if (s.outcome == VoucherOutcome::Stored) show(s.voc_no);       // the number actually taken
//
// A voucher is the set of rows of one table (cash<firm> or pcash<firm>) with one voc_no and one
// type. Numbers are per firm, table and type. The first line of a new voucher takes its number
// inside the save's transaction under a named lock: when the proposed number was taken meanwhile,
// the next free one is used and returned. Every write runs in one transaction; a refusal leaves
// the books exactly as they were. Nothing here shows a message or touches a control.
#include <QString>
#include <optional>
#include <vector>

#include "platform/db/db.h"

namespace tavro {

// Receipt side: the main account is the debit account of every row, the party the credit one.
bool is_receipt_type(const QString& type);
// The seven types the voucher form offers, and the bikri receipt.
bool is_voucher_type(const QString& type);

// What the receipt is for (the voucher form's receipt kind): a kalam receipt, an advance (stamped
// "1" so the dues views list it apart), or a collection (reference "LREC").
enum class ReceiptKind { Kalam = 0, Advance = 1, Collection = 2 };

// One line as the clerk (or a desk) gives it; voucher_row turns it into the stored columns.
struct VoucherLine {
    int firm = 1;                 // firm of the tables (cash<firm>)
    bool petty = false;           // pcash instead of cash
    QString type;                 // "CR", "BR", "JED", "CP", "BP", "CT", "JEC", "JEB"
    int voc_no = 0;
    QString vdate;                // "dd/mm/yyyy"
    QString main_code;            // the voucher's cash, bank or journal account
    QString main_name;
    QString party_code;           // the line's account
    QString party_name;
    QString party_group;          // the party's own client_group (J61: udhar on receipts)
    double amount = 0;            // before discount
    double disc = 0;
    int disc_firm = 0;            // firm carrying the discount; 0: the voucher's firm
    QString reference;            // txt_ref; on a JEB line the bikri date
    ReceiptKind kind = ReceiptKind::Kalam;
    bool sub_party_split = false; // paid out to several sub-parties (sub_pmt rows): "MIX"
    QString sub_party_code;       // one sub-party named on the line (vdate_r), when not split
    QString narration;
    QString balance_text;         // free text of the balance column
    QString nift_date;
    double d[6] = {0, 0, 0, 0, 0, 0};   // the per-firm discount parts d1..d6
    int sno = 0;                  // 0: after the voucher's last line
    bool comp_written = false;    // comp = 0 written (a sub-party beyond the first chosen)
};

// The stored columns of one line, in the table's order (without id, no_rec, extra, interest).
struct VoucherRow {
    int voc_no = 0;
    QString vdate, ref_no, debit_acc, credit_acc, dname;
    int udhar = 0;
    QString cname, f_acc;
    double credit_amt = 0, debit_amt = 0, disc = 0;
    int firm = 0;
    QString type, vdate_r, narration, mtype, balance;
    int sno = 0;
    double comp = 0;
    QString exchange;
    int multi = 1;
    QString nift_date;
    double d[6] = {0, 0, 0, 0, 0, 0};
    int l_v_no = 0;
    QString vdate_stamp;          // "0" kalam or collection, "1" advance
    double extra = 0;             // extra deduction of a receipt desk
    double interest = 0;
};

// Pure: sides, net amount into both amount columns, udhar, reference, sub-party mark, stamp.
VoucherRow voucher_row(const VoucherLine& line);
// The line's net amount (amount less discount).
inline double line_net(double amount, double disc) { return amount - disc; }

// The refusals a line can meet before anything is written.
enum class VoucherOutcome {
    Stored,
    BadType,           // not a voucher type
    NoParty,           // party code empty
    BadDate,           // voucher date not a real dd/mm/yyyy date
    BadAmount,         // not finite, or beyond 1e12
    BadBikriDate,      // JEB with a reference that is no date
    NoBikri,           // JEB: the loading book has no such customer and day
    BikriReceived,     // JEB: the day is already received (received_amount says how much)
    LineMissing,       // replace/delete: no row with that id in the voucher's table
};

struct VoucherSave {
    VoucherOutcome outcome = VoucherOutcome::Stored;
    int voc_no = 0;               // the number the line went under
    int id = 0;                   // the new row's id
    int sno = 0;
    double received_amount = 0;   // BikriReceived: amount of the earlier receipt
};

struct VoucherSaveRequest {
    VoucherLine line;
    // The line opens a voucher the clerk has not saved yet: its number is taken now (the
    // proposed one when still free, else the next after the largest of the type).
    bool starts_voucher = false;
};

// The table of a line: "cash<firm>" or "pcash<firm>".
QString voucher_table(int firm, bool petty);

// The named lock under which a new voucher of the table and type takes its number.
QString voucher_number_lock(const QString& table, const QString& type);
// Inserts one stored row as it stands (number and sno included); returns the new id.
int insert_voucher_row(Db& db, const QString& table, const VoucherRow& row);

// Largest number of the type + 1, or 1 (a proposal: the save takes the number for good).
int next_voucher_number(int firm, bool petty, const QString& type, Db& db);

// Checks, then (JEB) records the receipt in the loading book, then inserts the row: one
// transaction.
VoucherSave store_voucher_line(const VoucherSaveRequest& request, Db& db);

// "Update": deletes row `id` (undoing a JEB receipt's loading-book marks) and stores the line in
// its place, in one transaction; any refusal leaves the old row and the marks as they were. The
// new row keeps the old row's number and line number unless the line names its own.
VoucherSave replace_voucher_line(int id, const VoucherSaveRequest& request, Db& db);

// Deletes row `id`; a JEB row whose reference is a date first clears the loading-book marks of
// that customer and day (l1) and deletes the l3 receipt. Then renumbers the voucher's other lines.
// Returns LineMissing when no row has that id.
VoucherOutcome delete_voucher_line(int firm, bool petty, int id, Db& db);

// The bikri duplicate correction: deletes the day's l3 receipt of the customer, the earlier JEB
// voucher rows that booked it (reference = that day) and clears the l1 marks, in one
// transaction, so the day can be received again and is never booked twice. Returns the number of
// voucher rows removed.
int delete_bikri_receipt(int firm, const QString& customer, const QString& bikri_date, Db& db);

// Rewrites sno 1, 2, 3 ... over the voucher's rows in their sno order (ties by id).
void renumber_voucher_lines(int firm, bool petty, int voc_no, const QString& type, Db& db);

// Renumbers the vouchers of one type 1, 2, 3 ... in the order of their first date (undated ones
// last), then their first row. A voucher of several lines keeps one number for all of them, and
// its sub-party payments follow it. With `keep_credit_receipts`, a voucher holding a line of a
// credit customer (udhar other than 0) keeps its number and the new numbers pass over it, so no
// two vouchers ever share a number. The type is compared without outer blanks and letter case.
// Runs under the type's numbering lock, in one transaction.
struct RenumberCount {
    int vouchers = 0;   // vouchers renumbered
    int changed = 0;    // rows whose number changed
};
RenumberCount renumber_vouchers_by_date(int firm, bool petty, const QString& type, bool keep_credit_receipts, Db& db);

// no_rec := the voucher's number of lines, on every row of the voucher. Returns that number.
int store_line_count(int firm, bool petty, int voc_no, const QString& type, Db& db);

// Re-dates every row of the voucher. The new date must be a real date inside [first, last]
// (either bound may be invalid: no bound); it is stored as dd/mm/yyyy. Returns the rows changed,
// or nullopt when the date is refused.
std::optional<int> redate_voucher(int firm, bool petty, int voc_no, const QString& type, const QString& new_date,
                                  const QDate& first, const QDate& last, Db& db);

// ---- Reading -------------------------------------------------------------------------------

struct StoredVoucherLine {
    int id = 0;
    VoucherRow row;
    QString vdate_stamp;
};
// The voucher's rows in sno order (then id).
std::vector<StoredVoucherLine> load_voucher_lines(int firm, bool petty, int voc_no, const QString& type, Db& db);
std::optional<StoredVoucherLine> load_voucher_line(int firm, bool petty, int id, Db& db);

// ---- Sub-party payments (sub_pmt<firm>) ------------------------------------------------------

struct SubPayment {
    int id = 0;
    int vno = 0;
    QString vtype, date, sub_code, name, fcode, fname;
    double dramt = 0, cramt = 0;
    QString old_voc;
    double old_amt = 0;
};
// Adds one amount (above 0: dramt, below 0: cramt); refuses 0. Returns the new id, or 0.
int add_sub_payment(int firm, const SubPayment& p, Db& db);
std::vector<SubPayment> sub_payments(int firm, int vno, const QString& vtype, Db& db);
void delete_sub_payment(int firm, int id, Db& db);
// The voucher numbers of a merge list ("12, 15,18"): nullopt when any entry is not a whole
// number above 0, or when the list is empty.
std::optional<std::vector<int>> parse_voucher_list(const QString& text);
// Sum of debit_amt over the listed vouchers of the type (CP or BP) in cash<firm>; nullopt when no
// row matched.
std::optional<double> merged_voucher_amount(int firm, const std::vector<int>& numbers, const QString& type, Db& db);

} // namespace tavro
