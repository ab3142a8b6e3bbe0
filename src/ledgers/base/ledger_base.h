#pragma once
// The ledger base: what every ledger screen of the program shares. A View runs a profile's
// builders into the work table (opening, vouchers, the party's own lines chosen by its group,
// the head accounts chosen by family code), then the display applies the window, makes the
// opening row, folds by date when asked, writes the running balance and reads the rows back.
// A ledger screen is a profile (data and small builder functions) plus its form; the builders
// only append rows, always in set-based statements whose count does not grow with the rows.
#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "ledgers/base/ledger_table.h"

namespace tavro::ledgers {

// One account of the party list.
struct LedgerParty {
    QString code;
    QString group;          // client_group: J61, J611, J612, C54, C541, C55, C57, C58 ...
    QString family_code;
    QString name;
    QString list_text;      // as listed: the name fitted to 40 characters, four blanks, acc_group
    QString address;
    QString mobile;
    int firm_number = 0;    // the leading number of tin (firm and trading accounts)
    QString open_date;
    QString lock = QStringLiteral("NO");   // "YES" refuses the party
    QString family() const { return family_code.trimmed().toUpper(); }
    // The firm a firm or trading account stands for (its tin); 0 for every other account.
    int account_firm() const;
};

// The settings the builders read.
struct LedgerSettings {
    bool comm_agency = false;
    bool agent = false;
    bool cash_sale_manual = false;
    bool stk_exp_separate = false;
    bool cash_disc_2 = false;
    bool cash_here = false;
    bool round_off = false;
    double round_paise = 0;
    int tot_firms = 1;
    static LedgerSettings current();
};

// What a View is asked for.
struct LedgerRequest {
    LedgerParty party;
    QString from;            // window "dd/mm/yyyy"; ignored with all_range
    QString to;
    bool all_range = false;
    bool summ = false;       // one row per date
    bool petty = false;      // pcash vouchers
    bool merge = false;
    bool without = false;    // "Without A/cing"
    bool amanat = false;     // pending arrivals too
    int firm = 1;            // the current firm
    QString year_text;       // financial year "yyyyyyyy"
    QString variant;         // client-firm variant code, compared exactly
    bool commission_firm = false;
    QDate today;
};

// Column changes a builder asks of the grid: width (twips) and heading by column.
struct GridTweaks {
    std::map<int, int> widths;
    std::map<int, QString> headings;
};

// The state of one View while its builders run.
struct LedgerBuild {
    LedgerBuild(LedgerTable& t, const LedgerRequest& r, LedgerSettings s = LedgerSettings::current())
        : table(t), req(r), settings(s) {}
    LedgerTable& table;
    const LedgerRequest& req;
    LedgerSettings settings;
    QString report_template = QStringLiteral("gled");
    bool farmer_layout = false;
    bool sub_party_layout = false;
    bool bill_detail_layout = false;   // loading sale rows: bill details in column 6
    GridTweaks grid;
    QString message;            // shown by the screen; a builder that sets it also stops the View
    QString notice;             // shown by the screen after the display; the View goes on
    double party_opening = 0;
    QString opening_date;
    Db& db() const { return table.db(); }
    // The firms of first..last whose table `base` exists (an office with fewer than seven firms).
    std::vector<int> firms_with(const QString& base, int first, int last);
};

using Builder = std::function<void(LedgerBuild&)>;

// A party-line branch: the first whose condition holds runs.
struct GroupBranch {
    std::function<bool(const LedgerBuild&)> applies;
    Builder run;
};

// A screen's ledger: its work tables and builders.
struct LedgerProfile {
    QString table = QStringLiteral("led_out");
    QString fold_table = QStringLiteral("led_outs");
    Builder opening;                      // first, right after the table is emptied
    Builder vouchers;
    std::vector<GroupBranch> groups;      // party lines by group, in dispatch order
    std::vector<Builder> heads;           // every other account: the head builders in order
    std::vector<Builder> after;           // further rows after the party lines
};

// The ledger as shown: rows in order (opening row first when there is one) with their running
// balance written into f16, and the totals.
struct LedgerResult {
    std::vector<LedgerRow> rows;
    std::vector<double> balances;      // running balance after each row
    double debit_total = 0;
    double credit_total = 0;
    double net() const;                // debit − credit of the formatted totals
};

// A refusal of the View before anything is built (message, title); empty when it may run.
struct Refusal {
    QString text;
    QString title;
    bool refused() const { return !text.isEmpty(); }
};
Refusal view_refusal(const LedgerRequest& req);

// Runs the builders of a profile for the request (table emptied first). Stops early, with
// build.message set, when a builder refuses.
void build_ledger(LedgerBuild& build, const LedgerProfile& profile);

// The party master's columns a party list reads, and a party from such a row.
extern const QString kPartyColumns;
LedgerParty party_from_row(const QSqlQuery& q);

// The other accounts of the party's family (same family code), in the master's order.
std::vector<LedgerParty> family_members(Db& db, const LedgerParty& party);

// "Merge": appends each other family member's opening, voucher and party rows to the View, the
// member's own rows under the party's one opening and running balance. on_member runs before each
// member's rows (the screen shows which member is added). The layout and template of the last
// member's rows hold.
void merge_family_ledgers(LedgerBuild& build, const LedgerProfile& profile,
                          const std::function<void(const LedgerParty&)>& on_member = {});

// The window: the rows before the from-date become one opening row dated the from-date, the
// rows outside the window go; then the fold by date when asked. Nothing with "All Range".
void apply_window(LedgerTable& table, const LedgerRequest& req);

// The display: window and opening row, fold by date, running balance; reads the rows back. The
// balance is written into f16 for the print unless the caller only reads the rows.
LedgerResult show_ledger(LedgerTable& table, const LedgerRequest& req, bool write_balances = true);

} // namespace tavro::ledgers
