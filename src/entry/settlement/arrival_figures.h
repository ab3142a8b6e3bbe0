#pragma once
// What an arrival's settlement is worked out from, read from the stored rows (never from a
// screen's grid): the expense boxes of the expense panel and the expense lot that stores them,
// the arrival's sale figures in a mode's line table, its completion status and the checks of the
// bikri (the farmer's sale issue) against the sale.
#include <QString>
#include <array>
#include <optional>

#include "entry/sale_base/entry_mode.h"

namespace tavro {
class Db;
}

namespace tavro::settle {

// One box of the expense panel: its control, its lot column and whether it counts in the total.
struct ExpenseBox {
    const char* box;
    const char* column;
    bool counted;
};
inline constexpr int kExpenseBoxCount = 14;
// The boxes in panel order; the agent's extra charge is stored but never counted.
inline constexpr std::array<ExpenseBox, kExpenseBoxCount> kExpenseBoxes{{
    {"mjr_Exp", "majuri", true},
    {"tran_exp", "transport", true},
    {"post_exp", "post", true},
    {"sutli_exp", "sutli", true},
    {"bank_Exp", "bank_exp", true},
    {"misc_exp", "misc", true},
    {"adv_Exp", "advance", true},
    {"cold_bhada", "cold_bhada", true},
    {"cold_majuri", "cold_majuri", true},
    {"cold_load", "cold_truck_load", true},
    {"cold_unload", "cold_truck_unload", true},
    {"interest", "interst", true},
    {"txt_bardana_Exp", "bardana", true},
    {"agent_chg", "agent_charge", false},
}};

// The arrival's own expenses, in the order of kExpenseBoxes.
struct ArrivalExpenses {
    std::array<double, kExpenseBoxCount> values{};
    // The thirteen counted boxes.
    double total() const;
    double of(const char* column) const;
};

// The expense lot's figures: the lowest-id lot of the arrival marked comm_ret = 1; nothing when
// the arrival has no marked lot.
std::optional<ArrivalExpenses> load_lot_expenses(Db& db, int firm, qint64 stk_no);

// An arrival's figures in the line table of a mode (what the sale form's day grid lists).
struct ArrivalFigures {
    bool found = false;        // the arrival's header exists
    double lot_bags = 0;       // bags of its lots
    double bags = 0;           // bags of its lines in the mode's table
    double gross = 0;          // amount of those lines
    QString last_date;         // the latest day of those lines, dd/mm/yyyy ("" with none)
    int lines = 0;
    double bikri_gross = 0;    // sale mode: amount of its bikri lines; 0 in every other mode
    double bikri_bags = 0, bikri_weight = 0;
    int bikri_lines = 0;
};
ArrivalFigures arrival_figures(Db& db, int firm, const sale::EntryMode& mode, qint64 stk_no);

// Bikri against sale: both less the same expenses, so they differ when the grosses differ. A
// mismatch is only where the bikri's net is above 0.
bool bikri_mismatch(const ArrivalFigures& f, double total_expense);

// Completion status from the lines: complete when the listed bags, or those plus the bags the
// transfer lines took (shortage, short and returned), equal the arrival's lot bags.
struct CompletionStatus {
    bool complete = false;
    std::optional<double> returned;   // transfer bags, when they were looked at and there are any
};
CompletionStatus completion_status(Db& db, int firm, const ArrivalFigures& f, qint64 stk_no);

// Why the "Issued Bikri" tick may not be set (empty text: it may).
QString issued_bikri_refusal(const ArrivalFigures& f, double total_expense, bool complete);

} // namespace tavro::settle
