// Tables of the masters: the party record, the account groups, the items and the small name
// lists kept by the name-master editor. All are held once per year database.
#include "platform/db/schema.h"

namespace {

const char* const kOptions = tavro::schema::kTableOptions;

// Every account of the books, shared by the firms of the year database. Parties are found by
// `code`, a unique key: two clerks adding parties at once can never share a code.
tavro::schema::Declare t_tbl_client{"tbl_client", false, R"(
  `id` INT NOT NULL AUTO_INCREMENT,
  `code` VARCHAR(50) NOT NULL DEFAULT '',
  `name` VARCHAR(200) NOT NULL DEFAULT '',
  `address1` VARCHAR(200) NOT NULL DEFAULT '',
  `address2` VARCHAR(200) NOT NULL DEFAULT '',
  `address3` VARCHAR(200) NOT NULL DEFAULT '',
  `state` VARCHAR(100) NOT NULL DEFAULT '',
  `city` VARCHAR(100) NOT NULL DEFAULT '',
  `tin` VARCHAR(50) NOT NULL DEFAULT '',
  `ser_tax_no` VARCHAR(50) NOT NULL DEFAULT '',
  `phone` VARCHAR(100) NOT NULL DEFAULT '',
  `email` VARCHAR(100) NOT NULL DEFAULT '',
  `catg` VARCHAR(20) NOT NULL DEFAULT '',
  `acc_open_date` VARCHAR(10) NOT NULL DEFAULT '',
  `acc_open_date_stamp` VARCHAR(20) NOT NULL DEFAULT '',
  `cont_type` VARCHAR(20) NOT NULL DEFAULT '',
  `pan` VARCHAR(20) NOT NULL DEFAULT '',
  `exchange` VARCHAR(50) NOT NULL DEFAULT '',
  `acc_group` VARCHAR(100) NOT NULL DEFAULT '',
  `client_group` VARCHAR(20) NOT NULL DEFAULT '',
  `family_code` VARCHAR(50) NOT NULL DEFAULT '',
  `short_code` VARCHAR(20) NOT NULL DEFAULT '',
  `intr_code1` VARCHAR(50) NOT NULL DEFAULT '',
  `intr_code2` VARCHAR(50) NOT NULL DEFAULT '',
  `intr_code3` VARCHAR(100) NOT NULL,
  `intr_name1` VARCHAR(200) NOT NULL DEFAULT '',
  `intr_name2` VARCHAR(200) NOT NULL DEFAULT '',
  `intr_name3` VARCHAR(200) NOT NULL,
  `intr_per1` DOUBLE NOT NULL DEFAULT 0,
  `intr_per2` DOUBLE NOT NULL DEFAULT 0,
  `intr_per3` DOUBLE NOT NULL DEFAULT 0,
  `ctcl` VARCHAR(5) NOT NULL DEFAULT 'no',
  `allow` VARCHAR(5) NOT NULL DEFAULT 'no',
  `enbl_mail` VARCHAR(5) NOT NULL DEFAULT 'no',
  `enbl_sms` VARCHAR(5) NOT NULL DEFAULT 'no',
  `branch_code` VARCHAR(50) NOT NULL DEFAULT '',
  `opening` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `debit_amt` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `credit_amt` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `balance` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `list_no` INT NOT NULL DEFAULT 0,
  `cus_no` INT(10) NOT NULL DEFAULT 0,
  `dupl` INT(20) NOT NULL DEFAULT 0,
  `aadhar` VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  UNIQUE KEY `tbl_client_code` (`code`),
  KEY `tbl_client_name` (`name`),
  KEY `tbl_client_group` (`client_group`),
  KEY `tbl_client_mobile` (`short_code`))",
                                    kOptions};

// The account group tree: `ordno` is the group's code (its parent's code and a number), `grup`
// the parent's code, `parnam` the group's name. The other columns carry fixed texts.
tavro::schema::Declare t_acgroup{"acgroup", false, R"(
  `parnam` VARCHAR(100) NOT NULL DEFAULT '',
  `ordno` VARCHAR(30) NOT NULL DEFAULT '',
  `grup` VARCHAR(30) NOT NULL DEFAULT '',
  `primary` VARCHAR(5) NOT NULL DEFAULT '',
  `ac_type` VARCHAR(5) NOT NULL DEFAULT '',
  `seq` VARCHAR(10) NOT NULL DEFAULT '',
  `disp_side` VARCHAR(5) NOT NULL DEFAULT '',
  `visible` VARCHAR(5) NOT NULL DEFAULT '',
  `type` VARCHAR(5) NOT NULL DEFAULT '',
  `opening` VARCHAR(10) NOT NULL DEFAULT '',
  `debit` VARCHAR(10) NOT NULL DEFAULT '',
  `credit` VARCHAR(10) NOT NULL DEFAULT '',
  `balance` VARCHAR(10) NOT NULL DEFAULT '',
  `pay_dr` VARCHAR(5) NOT NULL DEFAULT '',
  `pay_cr` VARCHAR(5) NOT NULL DEFAULT '',
  `rec_dr` VARCHAR(5) NOT NULL DEFAULT '',
  `rec_cr` VARCHAR(5) NOT NULL DEFAULT '',
  `sal_dr` VARCHAR(5) NOT NULL DEFAULT '',
  `sal_cr` VARCHAR(5) NOT NULL DEFAULT '',
  `pur_dr` VARCHAR(5) NOT NULL DEFAULT '',
  `pur_cr` VARCHAR(5) NOT NULL DEFAULT '',
  `con` VARCHAR(5) NOT NULL DEFAULT '',
  `cin` VARCHAR(10) NOT NULL DEFAULT '',
  `cout` VARCHAR(10) NOT NULL DEFAULT '',
  `budget` VARCHAR(10) NOT NULL DEFAULT '',
  `single` VARCHAR(10) NOT NULL DEFAULT '',
  `opening_d` VARCHAR(10) NOT NULL DEFAULT '',
  `debit_d` VARCHAR(10) NOT NULL DEFAULT '',
  `credit_d` VARCHAR(10) NOT NULL DEFAULT '',
  `balance_d` VARCHAR(10) NOT NULL DEFAULT '',
  `date` VARCHAR(20) NOT NULL DEFAULT '',
  `c_credit` VARCHAR(10) NOT NULL DEFAULT '',
  `c_debit` VARCHAR(10) NOT NULL DEFAULT '',
  `side` VARCHAR(10) NOT NULL DEFAULT '',
  `grp_code` VARCHAR(10) NOT NULL DEFAULT '',
  `last` VARCHAR(10) NOT NULL DEFAULT '',
  `id` INT NOT NULL AUTO_INCREMENT,
  PRIMARY KEY (`id`),
  UNIQUE KEY `acgroup_ordno` (`ordno`),
  KEY `acgroup_grup` (`grup`))",
                                 kOptions};

// The commodity master.
tavro::schema::Declare t_item{"item", false, R"(
  `id` INT NOT NULL AUTO_INCREMENT,
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  `rate_type` INT NOT NULL DEFAULT 0,
  `wt_per_bag` DOUBLE NOT NULL DEFAULT 0,
  `katt_per_bag` DOUBLE NOT NULL DEFAULT 0,
  `brd_per_bag` DOUBLE NOT NULL DEFAULT 0,
  `crate` INT NOT NULL DEFAULT 0,
  `hname` VARCHAR(100) NOT NULL DEFAULT '',
  `opening` INT(10) NOT NULL DEFAULT 0,
  `comm` DECIMAL(10,2) NOT NULL DEFAULT 0,
  `mtax` DECIMAL(10,2) NOT NULL DEFAULT 0,
  `bardana` DECIMAL(10,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`),
  KEY `item_name` (`name`))",
                              kOptions};

// The states with their stamp-duty rates: the state's own row has client_code 'ALL', a party's
// own rates carry its code.
tavro::schema::Declare t_state{"state", false, R"(
  `id` INT NOT NULL AUTO_INCREMENT,
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  `active` INT NOT NULL DEFAULT 0,
  `perc` DOUBLE NOT NULL DEFAULT 0,
  `max` DOUBLE NOT NULL DEFAULT 0,
  `min` DOUBLE NOT NULL DEFAULT 0,
  `fix` DOUBLE NOT NULL DEFAULT 0,
  `delivery` DOUBLE NOT NULL DEFAULT 0,
  `jobbing` DOUBLE NOT NULL DEFAULT 0,
  `effct_date` VARCHAR(20) NOT NULL DEFAULT '',
  `client_code` VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `state_name` (`name`))",
                                kOptions};

// Plain name lists.
const char* const kNameList = R"(
  `id` INT NOT NULL AUTO_INCREMENT,
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `name_key` (`name`))";

tavro::schema::Declare t_quality{"quality", false, kNameList, kOptions};
tavro::schema::Declare t_region{"region", false, kNameList, kOptions};
tavro::schema::Declare t_crate{"crate", false, kNameList, kOptions};
tavro::schema::Declare t_bank{"bank", false, kNameList, kOptions};
tavro::schema::Declare t_branch{"branch", false, kNameList, kOptions};
tavro::schema::Declare t_sub_branch{"sub_branch", false, kNameList, kOptions};
tavro::schema::Declare t_symbol_gp{"symbol_gp", false, kNameList, kOptions};
tavro::schema::Declare t_unit{"unit", false, kNameList, kOptions};
tavro::schema::Declare t_warehouse{"warehouse", false, kNameList, kOptions};

// Name lists whose entries sit under a parent entry (`r_id`: a city's state, a symbol's group).
const char* const kChildList = R"(
  `id` INT NOT NULL AUTO_INCREMENT,
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  `r_id` INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`),
  KEY `name_key` (`name`))";

tavro::schema::Declare t_city{"city", false, kChildList, kOptions};
tavro::schema::Declare t_symbol{"symbol", false, kChildList, kOptions};

} // namespace
