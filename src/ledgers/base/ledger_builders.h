#pragma once
// The line builders the ledger screens share. Each appends rows to the View's work table in a
// fixed number of statements (per firm at most), following the row convention: one row per
// source row, amount on the side the builder names (a negative amount on the other side without
// its sign), f20 = 3 for party rows, f11 the party's name or list text.
#include "ledgers/base/ledger_base.h"

namespace tavro::ledgers {

// The party's opening of the current firm: one row dated 1 April of the year, the sum of its
// client_open rows, "/"-joined references. Sets party_opening and opening_date.
void add_opening_line(LedgerBuild& b);

// One row per voucher of the current firm (cash, or pcash in petty mode) in which the party is
// the debit or the credit account (a sub-party also by vdate_r); JEB journals are left out.
struct VoucherOptions {
    bool skip_jeb = true;
    bool customer_discount = true;    // J61: disc added to both amounts (not under variant JV)
};
void add_voucher_lines(LedgerBuild& b, const VoucherOptions& options = {});

// Agent mode: a firm account's day totals of voucher discounts of its firm, as debits.
void add_discount_account_lines(LedgerBuild& b);

// Party lines by group.
void add_customer_sale_lines(LedgerBuild& b);   // J61 over the firm range
void add_loading_lines(LedgerBuild& b);         // J61 loading-book lines over the firm range
void add_petty_sale_lines(LedgerBuild& b);      // J611 by cash_code
void add_farmer_lines(LedgerBuild& b);          // C54 arrivals and advances
void add_agent_lines(LedgerBuild& b);           // C55 brokerage by agent name
void add_cold_store_lines(LedgerBuild& b);      // C58 cold rent
void add_sender_lines(LedgerBuild& b);          // C57 misc charges
void add_sub_party_lines(LedgerBuild& b);       // C541 lot proceeds

// Head accounts by family code: the expense heads of the arrival lots (and PUR's purchases).
struct ExpenseHead {
    const char* family;     // family code, upper case
    const char* column;     // stock2 column
    bool daily;             // one row per day with "Stock Entry."
};
const std::vector<ExpenseHead>& expense_heads();
void add_stock_expense_lines(LedgerBuild& b);
void add_purchase_flag_lines(LedgerBuild& b);
// The same heads from the per-arrival expense summary stk_Exp ("Stock Exp Seperate").
void add_stk_exp_lines(LedgerBuild& b);
// A commission firm's loading-book sales (l1 bikri) to the customer within the window.
void add_bikri_party_lines(LedgerBuild& b);

// Charge heads by family code: each day's sum of a sale-line expression, as data.
struct ChargeHead {
    const char* family;       // family code, upper case
    const char* expression;   // summed per day (":manual", ":disc2", ":here" stand for the settings)
    const char* filter;       // further condition on the sale lines, or ""
    bool negated;             // the day's sales show as debits
    bool account_firm;        // read the sale table of the firm the account stands for
};
const std::vector<ChargeHead>& charge_heads();
void add_sale_charge_lines(LedgerBuild& b);

// The credit-sale account rebuilt whole with "Round off": the J61 openings of the firm dated the
// year's first day, each day's credit sales rounded customer by customer, the customers'
// receipts and journal debits per day. Empties the rows built before.
void add_rounded_udhar_ledger(LedgerBuild& b);

// Loading customers (J612): one "Loading Sale" row per loading arrival of the firm.
void add_loading_sale_lines(LedgerBuild& b);

// Heads of the loading book and the discounts: LOAD_MJR / LOAD_TRAN / LOAD_OTHER day sums of the
// loading book, CRDISC the voucher discounts, CASHDISC 2 % of each day's cash sales.
struct LoadingHead {
    const char* family;
    const char* column;   // l1 column
};
const std::vector<LoadingHead>& loading_heads();
void add_loading_expense_lines(LedgerBuild& b);
void add_cr_discount_lines(LedgerBuild& b);
void add_cash_sale_discount_lines(LedgerBuild& b);

// Trading accounts by family code: day totals of the SPECIAL purchases, of the general sales and
// of the loading book's bikri, and the purchase-flag arrivals.
void add_trading_lines(LedgerBuild& b);
void add_bikri_day_lines(LedgerBuild& b);

// The grid layout of a head ledger: the party columns hidden, "Particular" widened.
void set_head_layout(LedgerBuild& b);

// " AND " + the window on a date column with its binds appended; empty with "All Range".
QString window_condition(const LedgerBuild& b, const QString& column, QVariantList& binds);

// Column names of a builder's INSERT.
QStringList cols(std::initializer_list<const char*> names);

// The branch code of a firm number ("" outside the list).
QString branch_code(int firm);

// The current firm's per-firm table name.
QString firm_table(const LedgerBuild& b, const QString& base);

} // namespace tavro::ledgers
