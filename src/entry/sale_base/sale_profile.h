#pragma once
// What tells one sale-entry screen from another, as data: the party groups of its buyer list,
// the day grid's heads and widths per mode, the keyboard flow, the form-wide keys, and which
// charge computation a line gets. The base form (SaleEntryForm) reads nothing else; a later copy
// of the screen is a new profile plus the few hooks it overrides.
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "entry/sale_base/charges.h"
#include "entry/sale_base/entry_mode.h"

namespace tavro::sale {

using ChargeFunction = ChargeFigures (*)(const ChargeInputs&, const ChargeRules&);

// A width of the day grid that follows the other modes' width.
inline constexpr int kSameWidth = -2;

struct GridHead {
    const char* head;        // all modes but LOAD
    const char* load_head;   // LOAD mode; nullptr: not written
    int width;               // twips, every mode but bikri and the crate modes; -1 the grid's default
    int bikri_width = kSameWidth;
    int crate_width = kSameWidth;
    // A setting ("iscode", "netwt", "agent") that, when off, hides the column outside the crate modes.
    const char* needs_setting = nullptr;
};

// A set of column widths a look option puts on the day grid (column, twips).
using GridLook = std::vector<std::pair<int, int>>;

// The keyboard flow. A key in a field takes the first step whose condition holds and whose
// target can take it; no step taken leaves the focus where it is.
enum class FlowWhen {
    Always,
    StockAsk,       // "Stk Ask" ticked: the buyer leads to the lot
    CheckPacking,   // "Pkg" ticked: the bags lead to the packing
    CrateMode,
    RateOnly,       // Ctrl+N: the weights are skipped
    ModeLoad,       // the mode, trimmed and in capitals, is LOAD
    ModeSale,       // ... is SALE
    ModeBikri,      // ... is BIKRI
    SpecialBuyer,   // the buyer code is SPECIAL or LOAD: the trade type is asked
    LoadingTrade,   // the trade type chosen is "Loading A/c"
    FieldFilled,    // the field the key was pressed in holds text
};
enum class FlowReach {
    Visible,          // the target takes the focus when visible
    VisibleEnabled,   // ... when visible and enabled
    Any,              // the target takes the focus (a hidden one cannot: the step is then passed)
    Show,             // the target is shown, then takes the focus
    AsEnter,          // the target's own Enter runs, as if Enter had been pressed there
};
struct FlowStep {
    FlowWhen when;
    const char* target;
    FlowReach reach;
    bool red = false;   // the target is painted red with white text as it takes the focus
};
struct FocusRule {
    const char* field;
    int key;   // vbKeyReturn, vbKeyUp, vbKeyLeft
    std::vector<FlowStep> steps;
};

// Form-wide keys (seen before the field that has the focus).
enum class FormAction {
    FocusPacking,      // F5
    FocusLot,          // F6
    ExitAndExpenses,   // F7: "E&xit && Set Expenses", then the expense save
    DaySummary,        // F11: the lot day summary of the arrival
    HideBalance,       // Ctrl+H: the balance-stock frame
    RateOnly,          // Ctrl+N: rate first, weights skipped
    RateAndWeights,    // Ctrl+W: back to the weights
    CrateDayCollection,   // F3 in the crate statement's date: the crate register of that day
};
struct FormKey {
    int key;
    int shift;
    FormAction action;
    const char* field = nullptr;   // only while this control has the focus
};

struct SaleEntryProfile {
    QString form_caption = QStringLiteral("Entry");
    QStringList customer_groups{QStringLiteral("J61")};
    QString cash_party_group = QStringLiteral("J611");
    QString loading_customer_group = QStringLiteral("J612");
    QString farmer_group = QStringLiteral("C54");   // crate modes' "Farmer" list
    QString agent_group = QStringLiteral("C55");
    std::vector<GridHead> grid_heads;
    GridLook look1, look2;
    // The line fields in keyboard order (control names); hidden or disabled ones are passed over.
    // Enter follows it in a field that focus_rules do not name.
    QStringList focus_chain;
    std::vector<FocusRule> focus_rules;
    std::vector<FormKey> form_keys;
    // The charge computation of a line in a mode, for a firm code.
    std::function<ChargeFunction(const EntryMode&, const QString& firm_code)> charges;
};

// The daily sale entry's profile (frm_daily).
const SaleEntryProfile& daily_sale_profile();

} // namespace tavro::sale
