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

namespace {
using tavro::schema::DateColumns;
// The lines of an arrival by lot, with the figures its recount sums: the recount after each
// saved line reads this key alone.
DateColumns k_sale{"sale", {"date"}, {{"line_arrival_figures", "stk_no, lot_id, bag, amt, date_dt"}}};
DateColumns k_trans{"trans", {"date"}, {{"line_arrival_figures", "stk_no, lot_id, bag, amt, date_dt"}}};
DateColumns k_load{"load", {"date"}, {{"line_arrival_figures", "stk_no, lot_id, bag, amt, date_dt"}}};
} // namespace
