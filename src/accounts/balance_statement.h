#pragma once
// The year's statements as the accountant closes them: the balance screen's Show run (every
// account's opening, debit, credit and balance recomputed from one firm's books up to a date,
// then listed as a trial balance, trading account, profit and loss account or balance sheet) and
// the trial-balance screen's run (the entered trial-balance openings alone, listed the same way).
//
// Plain code: the screens gather the inputs into a request, call the run and show the result.
// Each run holds the tbl_client balance lock and works in one transaction from the reset to the
// end of the listing, so two desks wait for each other and a failure leaves the previous figures.
// The statement listing (marking by group sets, tidying of special accounts, one- and two-column
// rows, totals and result rows) is one engine for both screens; the tidying steps that only the
// balance screen takes are switches of StatementRules.
#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "core/balances.h"
#include "platform/db/db.h"

namespace tavro {

// ---- Settings and the request ----------------------------------------------------------------

// The settings the runs read, as they stood when the run was asked for.
// The procedures' settings and the four the statement also reads.
struct BalanceSettings : ProcedureSettings {
    int cashsaledisc = 0;     // "Cash Sale discount 2% auto IN Cash Book"
    int majuri_two = 0;       // "Majuri Has Seperate two Accounts"
    int load_tulai = 0;       // "Load Tulai Seperate"
    int stk_exp_seperate = 0; // "Stock Exp Seperate"
    static BalanceSettings current();
};

// One statement: its kind ("T" trial balance, "R" trading, "P" profit and loss, "B" balance
// sheet), the firm, the as-on date and how it is laid out.
struct StatementRequest {
    QChar kind = QLatin1Char('T');
    QString as_on;              // "dd/mm/yyyy"
    int firm = 1;
    QString variant;            // variant_code
    bool commission_firm = false;
    BalanceSettings settings;
    bool open_only = false;     // "Opening Only": each opening as a debit or credit, nothing else
    bool two_column = false;    // "Two Column"
    QString round_off_text;     // "Round Off": smallest balance of the two-column listing
    // From the public state and the settings (the boxes stay as given).
    static StatementRequest from_state(QChar kind, const QString& as_on);
};

// The balance screen's run: the statement and the boxes of its options and update panels.
struct BalanceStatementRun {
    StatementRequest statement;
    QString split_date;          // used when setup has no row (the form's last value)
    bool update = false;         // "Update": post the books
    bool open_check = true;      // "Opening"
    bool farmer_check = true;    // lots
    bool sale_check = true;      // "Sale Part"
    bool cash_check = true;      // "Cash"
    bool only_gross = false;     // "Only_gross": farmers at gross sale
};

// ---- The listing -----------------------------------------------------------------------------

constexpr int kStatementCols = 10;
using StatementRow = std::array<QString, kStatementCols>;

// What a listing puts into the statement grid: row 0 the headings, then the rows as the grid
// shows them; the rows the prints copy are 1 .. listed_rows.
struct StatementListing {
    bool two_column = false;
    QChar kind = QLatin1Char('T');
    std::vector<StatementRow> rows;   // rows.size() is the grid's row count
    std::array<int, kStatementCols> widths{};
    int listed_rows = 0;              // 0 when nothing was listed
    int accounts = 0;                 // accounts listed (both sides together)
    double debit_total = 0;           // debit balances listed (left side)
    double credit_total = 0;          // credit balances listed (right side)
};

// ---- Results ---------------------------------------------------------------------------------

struct BalanceStatementResult {
    WorkTableLock lock;               // held until the screen has read what it shows
    StatementListing listing;
    QString split_date;               // the split date the run used
    QStringList created_heads;        // head accounts the run had to create, as the list writes them
    std::optional<double> opening_difference;   // openings not adding up to 0, posted to DIFF_OPEN
    double round_off_posted = 0;      // imbalance moved to ROUND (variant VQD with day round-off)
    double books_difference = 0;      // debits less credits over every account after the run
    int ungrouped_accounts = 0;       // accounts with a balance whose group is not in acgroup
};

// Rejects an as-on text that is not a real date "dd/mm/yyyy" (std::invalid_argument).
void check_as_on_date(const QString& as_on);

// The balance screen's Show run.
[[nodiscard]] BalanceStatementResult run_balance_statement(const BalanceStatementRun& run, Db& db);
// The trial-balance screen's Show run: reset, the trial-balance openings (when open_check),
// their split and the listing; no posting from the books.
[[nodiscard]] BalanceStatementResult run_trial_statement(const StatementRequest& request, bool open_check, Db& db);

// The "New" command: every account from the firm's whole books, with no date limit and none of
// the boxes: openings, the consignments, sale lines and vouchers as they stand, the balances and
// the listing.
[[nodiscard]] BalanceStatementResult run_balance_books(const StatementRequest& request, Db& db);
// The balances and the listing again from the figures the accounts hold, posting nothing.
[[nodiscard]] BalanceStatementResult relist_balance_statement(const StatementRequest& request, Db& db);

// ---- Engine pieces (also used by the tests) --------------------------------------------------

// The heads that the posting passes post to; a missing one is created (code, family and name the
// head in capitals, group "Q", "Direct Expenses"). Returns the list's entries that were missing.
QStringList ensure_family_accounts(Db& db);
// Adds amount to the debit ("DR") or credit ("CR") of the accounts chosen by code (mode "R") or
// by family (mode "A"); CASHSALE stands for CA3 when the firm is no commission agency.
void post_amount(Db& db, double amount, const QString& code, const QString& mode, const QString& side,
                 int comm_agency);
// Balance sheet: the year's result (trading and profit and loss groups) into NPRFLOSS.
void carry_net_profit(Db& db, QChar kind);

// The group codes a statement kind lists (empty for "T": every group of acgroup), and whether a
// code is of the trading or profit and loss groups.
QStringList statement_groups(QChar kind);
QStringList result_groups();

// Tidying steps of the listing that differ between the two screens.
struct StatementRules {
    bool empty_sub_parties = false;     // VQD: sub-parties (C541) carry nothing
    bool empty_closing_heads = false;   // CLOSING, GPRF and TRF emptied (trial balance; TRF in B)
    bool empty_special_in_last_firm = false;
    bool small_balances_to_round = false;   // VQD: customers' balances under 2 moved to ROUND
    bool cash_sale_rule_of_balance = false; // which listing rule leaves CASHSALE out
    bool round_off_threshold = false;   // two-column listing leaves out balances under "Round Off"
    static StatementRules balance_screen(const StatementRequest& r);
    static StatementRules trial_screen();
};

// Marks, tidies and lists the statement from the computed figures of tbl_client.
StatementListing list_statement(const StatementRequest& request, const StatementRules& rules, Db& db);

// The one-column grid's headings and widths, the layout before a listing.
StatementListing empty_statement_listing(QChar kind);

} // namespace tavro
