#pragma once
// The cash book's audit work: the voucher books of a date range (cash, bank or journal) copied
// into this connection's work table `acash` for their templates, the bank list, and the
// renumbering of a firm's vouchers type by type in date order.
#include <QString>
#include <utility>
#include <vector>

namespace tavro {
class Db;
struct CashBookOptions;

enum class VoucherBook { Cash, Bank, Journal };

struct VoucherBookRun {
    int firm = 1;
    VoucherBook book = VoucherBook::Cash;
    QString from, to;             // "dd/mm/yyyy", both days included
    QString account;              // the printed account: the cash account or the bank; empty for the journal
    QString bank_text;            // the bank list's text, printed in every row
    double opening = 0;           // the account's balance at the start of the range
    int discount_firm = 3;        // the firm whose vouchers carry the per-firm discount parts d1..d6
};

struct VoucherBookResult {
    int rows = 0;                 // rows in acash
    QString error;                // a refusal; nothing was printed
};

// The bank accounts (group J1) by name: (name, code).
std::vector<std::pair<QString, QString>> bank_accounts(Db& db);

// An account's balance at the start of a day: its opening of the year for the firm, plus what it
// was debited less what it was credited before that day.
double account_opening(Db& db, int firm, const QString& account, const QString& day);

// Fills `acash` (this connection's own copy, emptied first) with the range's vouchers of the book:
// the cash or bank account's vouchers, or the journals with one credit-discount journal per date
// of the discount firm's receipts. Bank book and journal keep only the account's own side of each
// row. no_rec numbers the dates present 1, 2, 3 ...; balance carries the opening, etype the bank
// text. The stored vouchers are never changed.
VoucherBookResult fill_voucher_book(Db& db, const VoucherBookRun& run);

// The voucher types renumbered by the audit, in their order.
const std::vector<QString>& audit_renumber_types();

struct AuditRenumber {
    int vouchers = 0;
    int changed = 0;              // rows given a new number
};
// Renumbers the firm's vouchers of every audit type in date order, a voucher of several lines as
// one; cash and bank receipts of credit customers keep their numbers. One transaction per type.
AuditRenumber renumber_audit_vouchers(Db& db, int firm);

} // namespace tavro
