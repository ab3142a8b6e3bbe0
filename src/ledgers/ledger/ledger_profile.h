#pragma once
// The party ledger's profile: led_out, the opening of the current firm, the vouchers without
// JEB journals, the party lines dispatched by group and the head builders for the rest.
#include "ledgers/base/ledger_base.h"

namespace tavro::ledgers {
const LedgerProfile& party_ledger_profile();
} // namespace tavro::ledgers
