#pragma once
// The daily sale entry `frm_daily`: the sale-entry base with the daily sale's profile, in the
// mode its opener passes (entry_table at the time it is first touched), and the settlement
// controls of the arrival open in it.
#include "entry/sale_base/sale_entry_form.h"
#include "entry/settlement_panel.h"

namespace tavro {

class frm_daily : public sale::WithSettlement<sale::SaleEntryForm> {
    Q_OBJECT
public:
    frm_daily();
};

} // namespace tavro
