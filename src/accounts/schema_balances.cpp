// Tables of the balance and trial-balance runs: each firm's day round-off rows of its customers'
// sales (written by the firm's own balance run, read by its round-off posting), and the
// trial-balance openings entered per firm.
#include "platform/db/schema.h"

namespace {

const char* const kOptions = tavro::schema::kTableOptions;

// t_round1 .. t_round7: one row per sale day and customer of the firm's last balance run: the
// day's total, the total rounded to the whole rupee and the difference. Copied by position.
tavro::schema::Declare t_t_round{"t_round", true, R"(
  `date` VARCHAR(50) NOT NULL DEFAULT '',
  `client_code` VARCHAR(100) NOT NULL DEFAULT '',
  `net_amt` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `rnd_off` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `rnd_diff` DECIMAL(20,2) NOT NULL DEFAULT 0,
  KEY `t_round_client` (`client_code`))",
                                 kOptions};

// The trial-balance openings: several rows of one account and firm are summed.
tavro::schema::Declare t_client_open_2{"client_open_2", false, R"(
  `client_id` VARCHAR(50) NOT NULL DEFAULT '',
  `amount` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `firm` INT NOT NULL DEFAULT 0,
  `date` VARCHAR(10) NOT NULL DEFAULT '',
  KEY `client_open_2_firm` (`firm`, `client_id`))",
                                       kOptions};

} // namespace
