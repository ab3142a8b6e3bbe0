// Tables of the outstanding views.
#include "platform/db/schema.h"

namespace {

// The cut-off of the last party detail printed or settled: its kalam rows under the receipt's
// number, read by the advance print in id order. Emptied before every fill.
tavro::schema::Declare t_adv_cut{"adv_cut", false, R"(
  `id` INT NOT NULL AUTO_INCREMENT,
  `date` VARCHAR(25) NOT NULL DEFAULT '',
  `gross` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `net` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `total_due` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `disc` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `days` INT NOT NULL DEFAULT 0,
  `net_due` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `interest` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `rec_date` VARCHAR(25) NOT NULL DEFAULT '',
  `balance` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `vno` INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`))",
                                   tavro::schema::kTableOptions};

} // namespace
