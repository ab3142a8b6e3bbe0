#include "ledgers/ledger/ledger_profile.h"

#include "ledgers/base/ledger_builders.h"

namespace tavro::ledgers {

namespace {
bool group_is(const LedgerBuild& b, const char* g) { return b.req.party.group == QLatin1String(g); }
} // namespace

const LedgerProfile& party_ledger_profile() {
    static const LedgerProfile p = [] {
        LedgerProfile p;
        p.opening = add_opening_line;
        p.vouchers = [](LedgerBuild& b) { add_voucher_lines(b); };
        p.groups = {
            {[](const LedgerBuild& b) { return group_is(b, "J612"); }, add_loading_sale_lines},
            {[](const LedgerBuild& b) { return group_is(b, "C54"); }, add_farmer_lines},
            {[](const LedgerBuild& b) { return group_is(b, "C55"); }, add_agent_lines},
            {[](const LedgerBuild& b) { return group_is(b, "J61") && b.req.party.family() != QLatin1String("CASHSALE"); },
             add_customer_sale_lines},
            {[](const LedgerBuild& b) { return group_is(b, "J611"); }, add_petty_sale_lines},
            {[](const LedgerBuild& b) { return group_is(b, "C58") && b.settings.comm_agency; }, add_cold_store_lines},
            {[](const LedgerBuild& b) { return group_is(b, "C57") && b.settings.agent && b.settings.comm_agency; }, add_sender_lines},
            {[](const LedgerBuild& b) { return group_is(b, "C541"); }, add_sub_party_lines},
        };
        p.heads = {add_stock_expense_lines,   add_sale_charge_lines,        add_loading_expense_lines,
                   add_cr_discount_lines,     add_cash_sale_discount_lines, add_trading_lines};
        p.after = {add_discount_account_lines};
        return p;
    }();
    return p;
}

} // namespace tavro::ledgers
