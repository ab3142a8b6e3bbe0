// Tables of the main window, the login and the firm master.
#include "platform/db/schema.h"

namespace {

// The firms of the installation; one row per firm, priority + 1 is the firm number.
tavro::schema::Declare t_company{"company", false, R"(
  `id` INT NOT NULL AUTO_INCREMENT,
  `code` VARCHAR(50) NOT NULL DEFAULT '',
  `name` VARCHAR(200) NOT NULL DEFAULT '',
  `address1` VARCHAR(200) NOT NULL DEFAULT '',
  `address2` VARCHAR(200) NOT NULL DEFAULT '',
  `address3` VARCHAR(200) NOT NULL DEFAULT '',
  `state` VARCHAR(100) NOT NULL DEFAULT '',
  `city` VARCHAR(100) NOT NULL DEFAULT '',
  `tin` VARCHAR(50) NOT NULL DEFAULT '',
  `phone` VARCHAR(100) NOT NULL DEFAULT '',
  `email` VARCHAR(100) NOT NULL DEFAULT '',
  `type` VARCHAR(100) NOT NULL DEFAULT '',
  `cont_type` INT NOT NULL DEFAULT -1,
  `pan` VARCHAR(50) NOT NULL DEFAULT '',
  `intr_code1` VARCHAR(100) NOT NULL DEFAULT '',
  `intr_code2` VARCHAR(100) NOT NULL DEFAULT '',
  `intr_code3` VARCHAR(100) NOT NULL DEFAULT '',
  `intr_name1` VARCHAR(100) NOT NULL DEFAULT '',
  `intr_name2` VARCHAR(100) NOT NULL DEFAULT '',
  `intr_name3` VARCHAR(100) NOT NULL DEFAULT '',
  `active` INT NOT NULL DEFAULT 1,
  `priority` INT NOT NULL DEFAULT 0,
  `branch_code` VARCHAR(50) NULL,
  `allow` VARCHAR(10) NULL,
  `catg` INT NULL,
  `list_no` VARCHAR(50) NULL,
  PRIMARY KEY (`id`),
  KEY `company_code` (`code`),
  KEY `company_priority` (`priority`))",
                                     tavro::schema::kTableOptions};

// Login users. password (and its confirmation l_login) hold salted hashes, or the clear text of
// older books until the user's next login.
tavro::schema::Declare t_user{"user", false, R"(
  `id` INT NOT NULL AUTO_INCREMENT,
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  `password` VARCHAR(200) NOT NULL DEFAULT '',
  `l_login` VARCHAR(200) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `user_name` (`name`))",
                                  tavro::schema::kTableOptions};

} // namespace
