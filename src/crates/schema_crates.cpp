// Keys of the crate reads on the shared sale-line tables: a family's crates are looked up by the
// loading customer of a sale line as well as by its buyer and cash party (those have keys of
// their own). Declared through the twin registry, which also adds the key to older databases.
#include "platform/db/schema.h"

namespace {
tavro::schema::DateColumns d_sale_crate_keys{"sale", {}, {{"sale_load_cust", "load_cust"}}};
} // namespace
