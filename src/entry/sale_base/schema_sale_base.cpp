// Tables of the sale-entry screens: the dated market-fee and user-charge rates.
#include "platform/db/schema.h"

namespace {
// One row per dated rate: kind "MTAX" (market fee) or "USER" (user charge), the dates it holds
// from and to (both included, "dd/mm/yyyy"; empty = open), the percentage, and the line the
// clerk is warned with.
tavro::schema::Declare t_charge_rates{"charge_rates", false, R"(
  `id` INT NOT NULL AUTO_INCREMENT,
  `kind` VARCHAR(10) NOT NULL DEFAULT '',
  `from_date` VARCHAR(10) NOT NULL DEFAULT '',
  `to_date` VARCHAR(10) NOT NULL DEFAULT '',
  `rate` DECIMAL(10,4) NOT NULL DEFAULT 0,
  `notice` VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`))",
                                      tavro::schema::kTableOptions};
} // namespace
