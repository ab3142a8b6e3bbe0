// Tables of the administration forms: users' rights flags, the module names of the log book's
// filter, and the data-folder locations of the parameter editor.
#include "platform/db/schema.h"

namespace {

const char* const kOptions = tavro::schema::kTableOptions;

// One row of twelve 0/1 flags per user, keyed by the user name trimmed and upper-cased.
tavro::schema::Declare t_user_rights{"user_rights", false, R"(
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  `m1` INT NOT NULL DEFAULT 0,
  `m2` INT NOT NULL DEFAULT 0,
  `m3` INT NOT NULL DEFAULT 0,
  `m4` INT NOT NULL DEFAULT 0,
  `s1` INT NOT NULL DEFAULT 0,
  `s2` INT NOT NULL DEFAULT 0,
  `s3` INT NOT NULL DEFAULT 0,
  `c1` INT NOT NULL DEFAULT 0,
  `c2` INT NOT NULL DEFAULT 0,
  `c3` INT NOT NULL DEFAULT 0,
  `r1` INT NOT NULL DEFAULT 0,
  `r2` INT NOT NULL DEFAULT 0,
  KEY `user_rights_name` (`name`))",
                                     kOptions};

// Module names offered by the log book's module filter.
tavro::schema::Declare t_log_module{"log_module", false, R"(
  `name` VARCHAR(100) NOT NULL DEFAULT '')",
                                    kOptions};

// The folder locations of the parameter editor's "Data Locations" tab: one row.
tavro::schema::Declare t_data_folders{"data_folders", false, R"(
  `exg_drive` VARCHAR(10) NOT NULL DEFAULT '',
  `exg_root1` VARCHAR(200) NOT NULL DEFAULT '',
  `exg_root2` VARCHAR(200) NOT NULL DEFAULT '',
  `report_drive` VARCHAR(10) NOT NULL DEFAULT '',
  `report_root1` VARCHAR(200) NOT NULL DEFAULT '',
  `report_root2` VARCHAR(200) NOT NULL DEFAULT '',
  `sms_drive` VARCHAR(10) NOT NULL DEFAULT '',
  `sms_root1` VARCHAR(200) NOT NULL DEFAULT '',
  `sms_root2` VARCHAR(200) NOT NULL DEFAULT '',
  `data_drive` VARCHAR(10) NOT NULL DEFAULT '',
  `data_root1` VARCHAR(200) NOT NULL DEFAULT '',
  `data_root2` VARCHAR(200) NOT NULL DEFAULT '')",
                                      kOptions};

} // namespace
