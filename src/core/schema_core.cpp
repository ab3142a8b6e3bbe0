// Tables read and written at start-up and login: rate parameters, report-group names, the
// activity log, the one-row settings table, the exchange master whose code chooses the exchange
// tables. (The party record is declared by the masters.)
#include "platform/db/schema.h"

namespace {

const char* const kOptions = tavro::schema::kTableOptions;

// Rate parameters, one row per code (STAX, MTAX, COMM, USER, ORDER, LBRU, LBRL, LBRT, DAL, INT).
tavro::schema::Declare t_parameter{"parameter", false, R"(
  `id` INT NOT NULL AUTO_INCREMENT,
  `code` VARCHAR(20) NOT NULL DEFAULT '',
  `field_name` VARCHAR(100) NOT NULL DEFAULT '',
  `field_value` DECIMAL(20,2) NOT NULL,
  `eff_date` VARCHAR(20) NULL,
  PRIMARY KEY (`id`))",
                                   kOptions};

// The installation's names of the report viewer's nine report groups (sno 1 to 9).
tavro::schema::Declare t_rep_name{"rep_name", false, R"(
  `sno` INT NOT NULL DEFAULT 0,
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  KEY `rep_name_sno` (`sno`))",
                                  kOptions};

// Activity log: one row per logged event, every column but id written as text.
tavro::schema::Declare t_logr{"logr", false, R"(
  `id` INT NOT NULL AUTO_INCREMENT,
  `user` VARCHAR(100) NOT NULL DEFAULT '',
  `date` VARCHAR(10) NOT NULL DEFAULT '',
  `time` VARCHAR(20) NOT NULL DEFAULT '',
  `action` VARCHAR(100) NOT NULL DEFAULT '',
  `module_id` VARCHAR(20) NOT NULL DEFAULT '',
  `module_name` VARCHAR(100) NOT NULL DEFAULT '',
  `remark` VARCHAR(200) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `logr_date` (`date`))",
                              kOptions};

// The installation's settings: one row, read into the settings form.
tavro::schema::Declare t_setup{"setup", false, R"(
  `code` INT NOT NULL DEFAULT 1,
  `nwt` INT NOT NULL DEFAULT 1,
  `agent` INT NOT NULL DEFAULT 0,
  `cold` INT NOT NULL DEFAULT 0,
  `sender` INT NOT NULL DEFAULT 0,
  `transport` INT NOT NULL DEFAULT 0,
  `quality` INT NOT NULL DEFAULT 0,
  `lab_tulai_sep` INT NOT NULL DEFAULT 0,
  `lab_tulai_auto` INT NOT NULL DEFAULT 0,
  `multi_farmer` INT NOT NULL DEFAULT 0,
  `cash_sale_here` INT NOT NULL DEFAULT 0,
  `lab_chg` DOUBLE NOT NULL DEFAULT 0,
  `tulai_chg` DOUBLE NOT NULL DEFAULT 0,
  `total_firm` INT NOT NULL DEFAULT 1,
  `lotno` INT NOT NULL DEFAULT 0,
  `comm_agency` INT NOT NULL DEFAULT 0,
  `disc_voc` INT NOT NULL DEFAULT 0,
  `stk_manual` INT NOT NULL DEFAULT 0,
  `sub_bikri` INT NOT NULL DEFAULT 0,
  `billno_show` INT NOT NULL DEFAULT 0,
  `caret_ind` INT NOT NULL DEFAULT 0,
  `rokad_asitis` INT NOT NULL DEFAULT 0,
  `stk_Exp_seperate` INT NOT NULL DEFAULT 0,
  `majuri_two` DECIMAL(10,2) NOT NULL DEFAULT 0,
  `entry_Style` INT NOT NULL DEFAULT 0,
  `f_caret_sale_only` INT NOT NULL DEFAULT 0,
  `cash_sale_manual` INT NOT NULL DEFAULT 0,
  `cash_disc_2` INT NOT NULL DEFAULT 0,
  `load_cust` INT NOT NULL DEFAULT 0,
  `round_off` INT NOT NULL DEFAULT 0,
  `round_paise` DOUBLE NOT NULL DEFAULT 0.5,
  `firm_code` VARCHAR(20) NOT NULL DEFAULT '',
  `comm_agency_no` INT NOT NULL DEFAULT 0,
  `user_right` INT NOT NULL DEFAULT 0,
  `cashsaledisc` INT NOT NULL DEFAULT 0,
  `led_type` INT(1) NOT NULL DEFAULT 1,
  `language` INT(1) NOT NULL DEFAULT 0,
  `split_date` VARCHAR(10) NOT NULL DEFAULT '')",
                               kOptions};

// Exchange master: one row per exchange segment. The name-master editor keeps `name`; the
// exchange choice offers the active rows of a segment in priority order and takes `code` as the
// segment name ("MCX", "NSE-FO"); the parameter editor keeps the file settings of the row whose
// code is the current segment; exchange openings are stored under `name`.
tavro::schema::Declare t_exchange{"exchange", false, R"(
  `id` INT NOT NULL AUTO_INCREMENT,
  `code` VARCHAR(20) NOT NULL DEFAULT '',
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  `priority` SMALLINT NOT NULL DEFAULT 0,
  `active` INT NOT NULL DEFAULT 1,
  `segment` INT NOT NULL DEFAULT 0,
  `exc_code` VARCHAR(50) NOT NULL DEFAULT '',
  `datapath` VARCHAR(255) NOT NULL DEFAULT '',
  `unix_path` VARCHAR(255) NOT NULL DEFAULT '',
  `client_report_path` VARCHAR(255) NOT NULL DEFAULT '',
  `export_path` VARCHAR(255) NOT NULL DEFAULT '',
  `cont_file` VARCHAR(100) NOT NULL DEFAULT '',
  `daily_file` VARCHAR(100) NOT NULL DEFAULT '',
  `close_file` VARCHAR(100) NOT NULL DEFAULT '',
  `client_path_type` INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`),
  KEY `exchange_code` (`code`),
  KEY `exchange_name` (`name`))",
                                  kOptions};

} // namespace
