// Tables that the settings form's maintenance buttons make: declared here so that a fresh year
// database has them, and made from these same declarations by the buttons on older databases.
#include "platform/db/schema.h"

namespace {

const char* const kOptions = tavro::schema::kTableOptions;

// Per arrival (stock number): its expenses and sale totals, rebuilt from the lots and sale lines.
// The work table temp_stk_exp has the same columns.
const char* const kStockExpenseColumns = R"(
  `stk_no` INT(10) NOT NULL DEFAULT 0,
  `party` VARCHAR(180) NOT NULL DEFAULT '',
  `truck_no` VARCHAR(180) NOT NULL DEFAULT '',
  `date` VARCHAR(12) NOT NULL DEFAULT '',
  `date_comp` VARCHAR(12) NOT NULL DEFAULT '',
  `item` VARCHAR(80) NOT NULL DEFAULT '',
  `gross_sale` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `tot_Exp` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `net_sale` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `no_sub_party` INT(3) NOT NULL DEFAULT 0,
  `stk_comp` INT(1) NOT NULL DEFAULT 0,
  `pur_flag` INT(1) NOT NULL DEFAULT 0,
  `total_bags` INT(1) NOT NULL DEFAULT 0,
  `bags_sold` INT(1) NOT NULL DEFAULT 0,
  `bikri_gross` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `lock` INT(1) NOT NULL DEFAULT 0,
  `majuri` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `post` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `sutli` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `bank_exp` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `transport` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `misc` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `advance` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `cold_bhada` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `cold_majuri` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `cold_truck_load` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `cold_truck_unload` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `interest` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `bardana` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `comm_ret` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `truck_rokra` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `agent_charge` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `manual_no` VARCHAR(20) NOT NULL DEFAULT '',
  `manual_sno` INT(10) NOT NULL DEFAULT 0,
  `exp_auto` INT(1) NOT NULL DEFAULT 0,
  KEY `stk_exp_no` (`stk_no`))";
tavro::schema::Declare t_stk_exp{"stk_exp", true, kStockExpenseColumns, kOptions};
tavro::schema::Declare t_temp_stk_exp{"temp_stk_exp", false, kStockExpenseColumns, kOptions};

// Sub-party payments. The voucher form and the sub-party journal also write vtype, old_voc,
// old_amt and remark; old_voc holds the merged voucher numbers as the clerk listed them ("12,15").
tavro::schema::Declare t_sub_pmt{"sub_pmt", true, R"(
  `vno` INT(10) NOT NULL DEFAULT 0,
  `vno1` INT(10) NOT NULL DEFAULT 0,
  `date` VARCHAR(10) NOT NULL DEFAULT '',
  `sub_code` VARCHAR(100) NOT NULL DEFAULT '',
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  `dramt` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `cramt` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `fcode` VARCHAR(50) NOT NULL DEFAULT '',
  `fname` VARCHAR(100) NOT NULL DEFAULT '',
  `id` INT(10) NOT NULL AUTO_INCREMENT,
  `vtype` VARCHAR(10) NOT NULL DEFAULT '',
  `old_voc` VARCHAR(200) NOT NULL DEFAULT '',
  `old_amt` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `remark` VARCHAR(200) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `sub_pmt_sub` (`sub_code`))",
                                 kOptions};

// Parties' bank accounts.
tavro::schema::Declare t_client_bank{"client_bank", false, R"(
  `code` VARCHAR(100) NOT NULL DEFAULT '',
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  `bank` VARCHAR(100) NOT NULL DEFAULT '',
  `branch` VARCHAR(100) NOT NULL DEFAULT '',
  `ifsc` VARCHAR(100) NOT NULL DEFAULT '',
  `party` VARCHAR(100) NOT NULL DEFAULT '',
  `short` VARCHAR(100) NOT NULL DEFAULT '',
  `remark` VARCHAR(100) NOT NULL DEFAULT '',
  `accno` VARCHAR(100) NOT NULL DEFAULT '',
  `id` BIGINT NOT NULL AUTO_INCREMENT,
  PRIMARY KEY (`id`),
  KEY `client_bank_code` (`code`))",
                                     kOptions};

// The SMS queues and their logs: a log has its queue's columns in the same order, so that a
// queue's rows can be copied into it whole.
#define TAVRO_SMS_COLUMNS \
    "`mobile` VARCHAR(10) NOT NULL DEFAULT '', `message` VARCHAR(250) NOT NULL DEFAULT '', " \
    "`status` INT(1) NOT NULL DEFAULT 0, `client_name` VARCHAR(250) NOT NULL DEFAULT ''"
#define TAVRO_GROUP_SMS_COLUMNS TAVRO_SMS_COLUMNS ", `balance` DECIMAL(20,2) NOT NULL DEFAULT 0"
#define TAVRO_FARMER_SMS_COLUMNS \
    TAVRO_GROUP_SMS_COLUMNS ", `truck_no` VARCHAR(20) NOT NULL DEFAULT '', `stk_no` VARCHAR(20) NOT NULL DEFAULT '', " \
    "`date` VARCHAR(10) NOT NULL DEFAULT '', `bags` VARCHAR(10) NOT NULL DEFAULT '', " \
    "`item` VARCHAR(50) NOT NULL DEFAULT '', `detail` VARCHAR(200) NOT NULL DEFAULT ''"
#define TAVRO_KEYED_ID "`id` BIGINT NOT NULL AUTO_INCREMENT, "
#define TAVRO_ID_KEY ", PRIMARY KEY (`id`)"

tavro::schema::Declare t_sms{"sms", false, TAVRO_KEYED_ID TAVRO_SMS_COLUMNS TAVRO_ID_KEY, kOptions};
tavro::schema::Declare t_sms_log{"sms_log", false, "`id` BIGINT NOT NULL DEFAULT 0, " TAVRO_SMS_COLUMNS, kOptions};
tavro::schema::Declare t_group_sms{"group_sms", false, TAVRO_KEYED_ID TAVRO_GROUP_SMS_COLUMNS TAVRO_ID_KEY, kOptions};
tavro::schema::Declare t_group_sms_log{"group_sms_log", false, TAVRO_KEYED_ID TAVRO_GROUP_SMS_COLUMNS TAVRO_ID_KEY,
                                       kOptions};
tavro::schema::Declare t_farmer_sms{"farmer_sms", false, TAVRO_KEYED_ID TAVRO_FARMER_SMS_COLUMNS TAVRO_ID_KEY,
                                    kOptions};
tavro::schema::Declare t_farmer_sms_log{"farmer_sms_log", false,
                                        TAVRO_KEYED_ID TAVRO_FARMER_SMS_COLUMNS TAVRO_ID_KEY, kOptions};

#undef TAVRO_SMS_COLUMNS
#undef TAVRO_GROUP_SMS_COLUMNS
#undef TAVRO_FARMER_SMS_COLUMNS
#undef TAVRO_KEYED_ID
#undef TAVRO_ID_KEY

// Per-party sale totals and their rounding differences, for a day report.
tavro::schema::Declare t_temp_round{"temp_round", false, R"(
  `client_code` VARCHAR(100) NOT NULL DEFAULT '',
  `net` DECIMAL(20,3) NOT NULL DEFAULT 0,
  `rnd` DECIMAL(20,3) NOT NULL DEFAULT 0,
  `rnd_amt` DECIMAL(20,3) NOT NULL DEFAULT 0)",
                                    kOptions};

// Sums per key (family balances, sale issue per date) for the balance recomputations.
tavro::schema::Declare t_bal_stk{"bal_stk", false, R"(
  `sub_code` VARCHAR(20) NOT NULL DEFAULT '',
  `amt` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `bag` INT(10) NOT NULL DEFAULT 0,
  `wt` INT(10) NOT NULL DEFAULT 0)",
                                 kOptions};

// Bags per arrival and packing, for the day's labour report.
tavro::schema::Declare t_lbr_data{"lbr_data", false, R"(
  `stk_no` INT(10) NOT NULL DEFAULT 0,
  `pkg_code` VARCHAR(50) NOT NULL DEFAULT '',
  `qty` INT(10) NOT NULL DEFAULT 0,
  `t_no` VARCHAR(15) NOT NULL DEFAULT '',
  `arr_date` VARCHAR(10) NOT NULL DEFAULT '',
  `sale_date` VARCHAR(10) NOT NULL DEFAULT '')",
                                  kOptions};

// Area names; the first row added gets id 73.
tavro::schema::Declare t_area{"area", false, R"(
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`))",
                              "ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_as_ci AUTO_INCREMENT=73"};

// Sub-party ledger balances, for the petty ledger.
tavro::schema::Declare t_sub_led{"sub_led", false, R"(
  `code` VARCHAR(25) NOT NULL DEFAULT '',
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  `credit` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `debit` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `balance` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `link` INT(1) NOT NULL DEFAULT 0,
  `LINK_CODE` VARCHAR(50) NOT NULL DEFAULT '')",
                                 kOptions};

// Work table of the arrival-summary rebuild, which drops its row number `id` and adds it again
// in front; nothing else reads it.
tavro::schema::Declare t_mtemp_sale_led{"mtemp_sale_led", false, R"(
  `id` BIGINT(10) NOT NULL DEFAULT 0,
  `date` VARCHAR(25) NOT NULL DEFAULT '',
  `client_code` VARCHAR(100) NOT NULL DEFAULT '',
  `name` VARCHAR(200) NOT NULL DEFAULT '',
  `amt` DECIMAL(20,5) NOT NULL DEFAULT 0)",
                                        kOptions};

// Advance-source codes, kept free of duplicates by the settings form's "Command52"; nothing else
// of the system reads them. Only the row key and the code are known of its layout.
tavro::schema::Declare t_adv_src{"adv_src", false, R"(
  `id` INT NOT NULL AUTO_INCREMENT,
  `Adv_Src_Code` VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `adv_src_code` (`Adv_Src_Code`))",
                                 kOptions};

// Customer balances over all firms, for the all-firm balance list.
tavro::schema::Declare t_cust_all{"cust_all", false, R"(
  `id` INT NOT NULL AUTO_INCREMENT,
  `code` VARCHAR(100) NOT NULL DEFAULT '',
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  `mobile` VARCHAR(10) NOT NULL DEFAULT '',
  `city` VARCHAR(100) NOT NULL DEFAULT '',
  `f1` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `f2` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `f3` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `f4` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `f5` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `f6` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `f7` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `f8` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `f9` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `total` DECIMAL(20,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`))",
                                  kOptions};

} // namespace
