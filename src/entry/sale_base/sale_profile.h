#pragma once
// What tells one sale-entry screen from another, as data: the party groups of its buyer list,
// the day grid's heads, the keyboard flow, and which charge computation a line gets. The base
// form (SaleEntryForm) reads nothing else; a later copy of the screen is a new profile plus the
// few hooks it overrides.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "entry/sale_base/charges.h"
#include "entry/sale_base/entry_mode.h"

namespace tavro::sale {

using ChargeFunction = ChargeFigures (*)(const ChargeInputs&, const ChargeRules&);

struct GridHead {
    const char* head;        // all modes but LOAD
    const char* load_head;   // LOAD mode; nullptr: not written
    int width;               // twips; -1 the grid's default
};

struct SaleEntryProfile {
    QString form_caption = QStringLiteral("Entry");
    QStringList customer_groups{QStringLiteral("J61")};
    QString cash_party_group = QStringLiteral("J611");
    QString agent_group = QStringLiteral("C55");
    std::vector<GridHead> grid_heads;
    // The line fields in keyboard order (control names); hidden or disabled ones are passed over.
    QStringList focus_chain;
    // The charge computation of a line in a mode, for a firm code.
    std::function<ChargeFunction(const EntryMode&, const QString& firm_code)> charges;
};

// The daily sale entry's profile (frm_daily).
const SaleEntryProfile& daily_sale_profile();

} // namespace tavro::sale
