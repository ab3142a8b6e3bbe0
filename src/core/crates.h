#pragma once
// Crate accounts: the crates a party holds are openings (careto) + crates out (sale lines of a
// crate packing, issues careti) - crates back (receipts caretr, purchases, consignments).
// Crate packings are recognised by their name: the broad test takes "CARATE", "CRATE" and
// "KRATE" (trimmed, any case); the CRATE test the first five characters "CRATE".
//
// What the crate reports read later (the balance columns of tbl_client and crate_sale_date,
// caret_out, caret_dddd / caret_pack / packing_caret, caret_party) is filled under the lock of
// its group, returned to the caller: keep it until the tables have been read.
#include <QString>

#include "core/balances.h"

namespace tavro {

// ---- Crate balances of all parties ----------------------------------------------------------

struct CrateBalanceRun {
    QString packing;          // empty or blanks: every crate packing; else that packing only
    QString as_of;            // "dd/mm/yyyy"
    int firm = 1;             // firm_no
    QString company_name;     // a company named PERTO... counts only its own "CRATE KK" crates
    int fin_start_year = 0;
    QString variant;          // variant_code: "VQD" records the last crate-sale dates
    ProcedureSettings settings;
    // packing from balance_group, as_of from balance_date, the rest from the public state.
    static CrateBalanceRun from_state();
};

// Writes every tbl_client row's crate counts up to the as-of date into opening (openings),
// debit_amt (crates out), credit_amt (crates back) and balance. For variant VQD the last crate
// sale date of each party goes to crate_sale_date (code, last_date "yyyy-mm-dd"), emptied first;
// the party master's own columns are not touched. One transaction.
[[nodiscard]] WorkTableLock recompute_crate_balances(const CrateBalanceRun& run, Db& db = db_conn);
[[nodiscard]] WorkTableLock recompute_crate_balances(Db& db = db_conn);

// ---- Crate balance of one party by packing --------------------------------------------------

struct CratePackingText {
    QString text;             // "CRATE 10 = 5," per crate packing with a balance, largest first
    double total = 0;
};

// The party's crates per packing up to the date (sales + openings + issues - receipts, firms 1
// to 7); next_line -1 ends each entry with a carriage return, otherwise a comma; short_names
// not 0 drops the first five characters of each packing name.
CratePackingText crate_balance_by_packing(const QString& party, const QString& as_of, int next_line,
                                          int short_names, Db& db = db_conn);
// From statement_party_code, statement_date, crate_text_next_line, crate_text_short_names;
// sets petty_mode False, crate_balance_text and crate_balance_total.
void crate_balance_by_packing(Db& db = db_conn);

struct CrateOut {
    WorkTableLock lock;       // hold while reading caret_out
    double debit_total = 0;   // total of the positive balances
    double credit_total = 0;  // total of the negative balances
};

// caret_out: one row per crate packing of the master (issued, sold, received, balance) over the
// whole year of firms 1 to firm, named party_name.
[[nodiscard]] CrateOut build_crate_out(const QString& party, const QString& party_name, int firm, Db& db = db_conn);
// From crate_out_party_code, preset_party (the name) and firm_no; sets crate_debit_total and
// crate_credit_total.
[[nodiscard]] WorkTableLock build_crate_out(Db& db = db_conn);

// ---- Crate ledger of one party --------------------------------------------------------------

// caret_dddd: the party's issues per date and crate packing (sales as buyer, cash buyer or
// loading customer, issues and positive openings of firms 1 to 7), each with the crates still
// out after the receipts of the firm (and negative openings) are set against the oldest issues.
// caret_pack: the crate packings of the master.
[[nodiscard]] WorkTableLock build_crate_ledger(const QString& party, const QString& party_name, int firm,
                                               Db& db = db_conn);
[[nodiscard]] WorkTableLock build_crate_ledger(Db& db = db_conn);   // crate_party_code/_name, firm_no

// Sets received crates against the caret_dddd issues of one packing, oldest first; quantity is
// left holding what no issue took. The caller holds the crate statement lock.
void settle_crate_issues(const QString& packing, double& quantity, Db& db = db_conn);

// Adds to packing_caret one row per crate packing of the master that the party has crates of:
// packing (name), name (party_name), code (party), wt_per_bag (crates out: openings, sales as
// buyer and cash buyer, issues), katt_per_bag (crates back) and balance (out - back). Firms: the
// current firm when setup.caret_ind is ticked, else 1 to setup.tot_firms. Rows of other
// parties stay; callers hold the lock across their parties.
[[nodiscard]] WorkTableLock crate_totals_by_packing(const QString& party, const QString& party_name, int firm,
                                                    const ProcedureSettings& settings, Db& db = db_conn);
[[nodiscard]] WorkTableLock crate_totals_by_packing(Db& db = db_conn);   // crate_party_code/_name, firm_no

// ---- Crate party statement ------------------------------------------------------------------

// caret_party: one row per customer (groups J61..., J62...) with the year's crates of firms 1 to
// tot_firms; a family's crates are gathered into its head account (tin "1").
[[nodiscard]] WorkTableLock build_crate_party(int tot_firms, Db& db = db_conn);
[[nodiscard]] WorkTableLock build_crate_party(Db& db = db_conn);   // setup.tot_firms
// The family roll-up on caret_party; the caller holds the crate party lock.
void roll_up_family_crates(Db& db = db_conn);

} // namespace tavro
