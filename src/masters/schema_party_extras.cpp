// Tables of the smaller party masters: the date-wise bardana rates, held once per year database.
// (The bank accounts of the ledgers, client_bank, are declared with the maintenance tables that
// the settings form's "Client Bank" button makes.)
#include "platform/db/schema.h"

namespace {

const char* const kOptions = tavro::schema::kTableOptions;

// Bardana (gunny-bag) rates by date: the date as typed ("dd/mm/yyyy"), the rate as the text of a
// number.
tavro::schema::Declare t_bardana{"bardana", false, R"(
  `id` INT NOT NULL AUTO_INCREMENT,
  `date` VARCHAR(20) NOT NULL DEFAULT '',
  `rate` VARCHAR(30) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`))",
                                 kOptions};

} // namespace
