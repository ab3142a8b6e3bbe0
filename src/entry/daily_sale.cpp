#include "entry/daily_sale.h"

#include "core/state.h"

namespace tavro {

// The mode is taken once, when the form is made: a later opener's mode does not move its lines.
frm_daily::frm_daily()
    : WithSettlement(sale::daily_sale_profile(), entry_table.trimmed().isEmpty() ? QStringLiteral("sale") : entry_table) {}

TAVRO_REGISTER_FORM(frm_daily)

} // namespace tavro
