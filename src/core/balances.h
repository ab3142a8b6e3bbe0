#pragma once
// Balance recomputations of the party table (opening, debit, credit and balance of every
// tbl_client row) for one account group and as-of date, the balance of one account, and the
// building blocks that the dues, lot-charge and crate procedures share with them: the named
// server locks over shared work tables, per-connection scratch tables and the settings read.
//
// Every procedure has two forms: one that takes all its inputs as arguments and a connection
// (safe to run on any connection and thread), and one that reads the public state and the
// settings form as the screens expect. Whatever another workstation may read later (the
// balance columns of tbl_client, dddd, the crate work tables) is filled and read under a named
// lock: the procedure returns the held lock, and the caller keeps it until it has read.
//
//   {
//       WorkTableLock hold = recompute_group_balances();   // fills tbl_client
//       ... read tbl_client ...
//   }                                                      // the next workstation may run
#include <QString>
#include <QVariantList>
#include <memory>

#include "platform/db/db.h"

namespace tavro {

// ---- Shared work tables ---------------------------------------------------------------------

// The groups of shared tables that are refilled by one workstation and read later. Each has one
// named server lock; a connection may take the same lock again while it holds it.
enum class WorkTables {
    ClientBalances,   // the four balance columns of tbl_client, crate_sale_date
    Dues,             // dddd
    CrateOut,         // caret_out
    CrateStatement,   // caret_dddd, caret_pack, packing_caret
    CrateParty,       // caret_party
};

// A hold on one group's lock, from the fill to the last read. Empty when default-made.
class WorkTableLock {
public:
    WorkTableLock() = default;
    // Waits up to timeout_seconds for the lock; DbError when another workstation keeps it.
    WorkTableLock(Db& db, WorkTables tables, int timeout_seconds = 60);
    WorkTableLock(WorkTableLock&&) noexcept = default;
    WorkTableLock& operator=(WorkTableLock&&) noexcept = default;
    bool held() const { return lock_ != nullptr; }
    void release() { lock_.reset(); }
    static QString lock_name(WorkTables tables);

private:
    std::unique_ptr<NamedLock> lock_;
};

// Makes this connection's private (TEMPORARY) copy of a declared work table, with the same
// name and columns, and empties it. Statements of this connection then see only the private
// copy, so a scratch table filled and read inside one procedure is never shared.
void prepare_scratch_table(Db& db, const QString& table);

// ---- Settings read by the procedures --------------------------------------------------------

// The settings form's values that the balance, dues and crate procedures read.
struct ProcedureSettings {
    QString firm_code;        // setup.firm_code, compared exactly
    int comm_agency = 0;      // setup.comm_agency (1 = ticked)
    int tot_firms = 0;        // setup.tot_firms, as a number
    int round_off = 0;        // setup.round_off
    int agent = 0;            // setup.agent
    int cash_sale_manual = 0; // setup.cash_sale_manual
    int caret_ind = 0;        // setup.caret_ind
    double round_paise = 0;   // setup.round_paise (threshold of round_amount)
    // The settings form's current values.
    static ProcedureSettings current();
};

// ---- SQL building blocks shared by the procedures -------------------------------------------
namespace sql {

// Dates are filtered through platform/db/date_column.h (dates::up_to and its kin).
// Firm table name: "sale" + 3 -> "sale3" (checked against the schema).
QString table(const QString& base, int firm);
// A total (first column of the first row), 0 when there is no row or the total is NULL.
double total(Db& db, const QString& sql, const QVariantList& binds = {});
// "SELECT <key> AS code, SUM(<amount>) AS amt FROM <from> [WHERE <condition>] GROUP BY <key>":
// the per-key sums that post() applies.
QString sums_per(const QString& key, const QString& amount, const QString& from, const QString& condition = {});
// Adds the amounts of a "code, amt" select (one row per code) to a balance column of the
// tbl_client rows (c) with that code, where the condition on b.amt and c holds (by default:
// amounts of 0 are not posted).
void post(Db& db, const QString& column, const QString& code_amt_select, const QVariantList& binds = {},
          const QString& condition = QStringLiteral("b.amt <> 0"));
// Lets the screen repaint during long work (only on the user-interface thread).
void pump_events();

} // namespace sql

// ---- Balance recomputation ------------------------------------------------------------------

// One run of the group balance recomputation.
struct BalanceRun {
    QString group;            // account group code (balance_group), compared exactly
    QString as_of;            // "dd/mm/yyyy" (balance_date)
    int firm = 1;             // firm_no
    int from_bikri = 0;       // 1 when "From bikri" is ticked (group C54 only)
    bool only_opening = false;
    ProcedureSettings settings;
    // From balance_group, balance_date, firm_no, from_bikri, only_opening and the settings form.
    static BalanceRun from_state();
};

// Rebuilds opening, debit_amt, credit_amt and balance of every tbl_client row from the books of
// the run's firm, as the group asks (petty customers J611, loading customers J612 and suppliers
// C51 have books of their own; customers J61 of variant VQD are rounded per day). The whole
// recomputation is one transaction: a failure leaves the previous figures.
[[nodiscard]] WorkTableLock recompute_group_balances(const BalanceRun& run, Db& db = db_conn);
[[nodiscard]] WorkTableLock recompute_group_balances(Db& db = db_conn);

// The procedures that recompute_group_balances hands over to; each zeroes and rebuilds every row.
[[nodiscard]] WorkTableLock recompute_petty_balances(const BalanceRun& run, Db& db = db_conn);
[[nodiscard]] WorkTableLock recompute_loading_balances(const BalanceRun& run, Db& db = db_conn);
[[nodiscard]] WorkTableLock recompute_supplier_balances(const BalanceRun& run, Db& db = db_conn);
// Customers of variant VQD: sales rounded per day, balance from the outstanding lines of
// out_view less the advance. Expects the balance columns to be 0 (recompute_group_balances
// zeroes them first).
[[nodiscard]] WorkTableLock recompute_rounded_balances(const BalanceRun& run, Db& db = db_conn);

// Agent mode: stores in pur_other of the firm's consignment headers the difference between the
// sale rate and the second rate of their sale lines ((rate - rate2) x nwt / 40).
void update_rate_difference(int firm, Db& db = db_conn);
void update_rate_difference(Db& db = db_conn);   // firm_no

// ---- Balance of one account -----------------------------------------------------------------

// The balance of one account over everything the firm's books hold (no date limit): opening +
// debits + sales - credits - completed consignments and lots - the expense head of the kind.
// kind is party_balance_kind: "BARDANA", "SUTLI", "POST", "TRUCK", "COLD_BHADA", "COLD_MAJURI",
// "MAJURI" select an expense head; anything else none.
double account_balance(const QString& code, int firm, const QString& kind, const ProcedureSettings& settings,
                       Db& db = db_conn);
// Both set party_balance_amount (left as it was when a query fails).
void party_balance(const QString& code, Db& db = db_conn);                 // firm_no
void party_balance_in_firm(const QString& code, int firm, Db& db = db_conn);

} // namespace tavro
