#pragma once
// The posting passes of the balance screen's Show run. Each carries one kind of business row of
// the firm's books, up to the as-on date, into the debit or credit of the accounts: one grouped
// select joined into one update of tbl_client (a pass never walks rows on the client). Sums whose
// key matches no account are not posted; the run's closing balance check shows what that leaves.
#include <QString>

#include "accounts/balance_statement.h"

namespace tavro::balance_passes {

struct PassContext {
    Db& db;
    const BalanceStatementRun& run;
    QString split_date;
    const StatementRequest& st() const { return run.statement; }
    const BalanceSettings& set() const { return run.statement.settings; }
    int firm() const { return run.statement.firm; }
    bool last_firm() const { return set().tot_firms == firm(); }
    QString table(const QString& base) const;     // base + firm number
    QString table(const QString& base, int firm) const;
};

// The current firm's arrivals as they stood on the as-on date, in this connection's
// temp_stk_exp: completion date from the latest sale, reopened when completed later, gross sale
// from the sales up to the date, farmer from the arrival header. The stored tables are not
// changed. prepare_stock_expense_table makes the connection's private table (before the run's
// transaction).
void prepare_stock_expense_table(Db& db);
void rebuild_stock_expense(const PassContext& c);

// Openings of one firm from an opening table ("client_open" or "client_open_2"), added to
// tbl_client.opening; sub-parties (C541) are left out when skip_sub_parties.
void add_openings(Db& db, const QString& table, int firm, bool skip_sub_parties);
// The openings' total when it is not 0 to the paisa: posted to the DIFF_OPEN accounts.
std::optional<double> post_opening_difference(Db& db);

void post_lot_sales(const PassContext& c);
void post_stock_sales(const PassContext& c);
void post_stock_sales_with_rate_difference(const PassContext& c);
void post_sender_lots(const PassContext& c);
void post_lot_purchases(const PassContext& c);
void post_lot_expenses(const PassContext& c);
// Customers' sales as day totals rounded to the rupee; the day rows go into the firm's t_round.
void post_customer_sales(const PassContext& c);
void post_sale_charges(const PassContext& c);
void post_agent_commission(const PassContext& c);
void post_special_firm_purchases(const PassContext& c);
void post_voucher_totals(const PassContext& c);
void post_sale_round_off(const PassContext& c);
void post_arrival_round_off(const PassContext& c);
void post_firm_discounts(const PassContext& c);
void post_voucher_discounts(const PassContext& c);
void post_discount_columns(const PassContext& c);
void post_bikri_and_sale_totals(const PassContext& c);
void post_farak(const PassContext& c);
void post_interest(const PassContext& c);
void post_cash_sale_discount(const PassContext& c);

// Books posted line by line with no date limit (the "New" command): the same sums as the
// consignment, sale and voucher amounts of post_amount, taken set-based.
void post_books_to_accounts(const PassContext& c);

// Every balance from its opening, debit and credit; "Opening Only" first turns the openings into
// debits and credits. Labour heads emptied by the settings when empty_labour_heads.
void split_openings(Db& db, bool open_only, bool empty_labour_heads, int majuri_two);
// Debits less credits over every account.
double books_difference(Db& db);

} // namespace tavro::balance_passes
