#include "entry/arrival_base/arrival_profile.h"

namespace tavro::arrival {

const std::vector<ExpenseColumn>& standard_expense_columns() {
    static const std::vector<ExpenseColumn> columns = {
        {"mjr_Exp", "majuri", 13},          {"post_exp", "post", 14},
        {"sutli_exp", "sutli", 15},         {"bank_Exp", "bank_exp", 16},
        {"tran_exp", "transport", 17},      {"misc_exp", "misc", 18},
        {"adv_Exp", "advance", 19},         {"cold_bhada", "cold_bhada", 20},
        {"cold_majuri", "cold_majuri", 21}, {"cold_load", "cold_truck_load", 22},
        {"cold_unload", "cold_truck_unload", 23}, {"interest", "interst", 24},
        {"bardana", "bardana", 25},         {"agent_chg", "agent_charge", 26},
    };
    return columns;
}

} // namespace tavro::arrival
