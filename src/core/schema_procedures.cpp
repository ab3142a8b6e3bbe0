// Tables read and written by the shared balance, dues, lot-charge and crate procedures: the
// books they sum (party openings, per-firm sale, purchase, crate, voucher and consignment
// tables, the loading book, the packing master) and their work tables.
#include "core/dues.h"
#include "platform/db/schema.h"

#include <string>

namespace {

const char* const kOptions = tavro::schema::kTableOptions;

// ---- Books ----------------------------------------------------------------------------------

// Parties' opening balances, one row per party, firm and opening date (exchange openings carry
// the exchange's name). The year-end work tables copy rows in by position: keep the order.
// The work table nyear_open stages next year's openings with the same columns after its `id`
// and is copied into client_open whole.
const std::string kOpeningColumns = R"(
  `client_id` VARCHAR(50) NOT NULL DEFAULT '',
  `name` VARCHAR(200) NOT NULL DEFAULT '',
  `company` VARCHAR(200) NOT NULL DEFAULT '',
  `amount` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `date` VARCHAR(10) NOT NULL DEFAULT '',
  `date_r` VARCHAR(50) NOT NULL DEFAULT '',
  `date_stamp` VARCHAR(10) NOT NULL DEFAULT '',
  `firm` INT NOT NULL DEFAULT 0,
  `exchange` VARCHAR(50) NOT NULL DEFAULT '',
  `extra` INT(1) NOT NULL DEFAULT 0)";
const std::string kClientOpenBody = "\n  `id` BIGINT NOT NULL AUTO_INCREMENT," + kOpeningColumns + R"(,
  PRIMARY KEY (`id`),
  KEY `client_open_client` (`client_id`, `firm`))";
tavro::schema::Declare t_client_open{"client_open", false, kClientOpenBody.c_str(), kOptions};
// Its `id` is a plain 0, so that the copy into client_open numbers the rows there afresh.
const std::string kNextYearOpenBody = "\n  `id` INT(10) NOT NULL DEFAULT 0," + kOpeningColumns;
tavro::schema::Declare t_nyear_open{"nyear_open", false, kNextYearOpenBody.c_str(), kOptions};

// The sale-line layout shared by the per-firm line tables (sale, pur, careto, careti, caretr,
// ...) and the work tables rows are copied into by position: 48 columns in this order.
const std::string kSaleLineColumns = R"(
  `id` BIGINT(10) NOT NULL AUTO_INCREMENT,
  `date` VARCHAR(25) NOT NULL DEFAULT '',
  `date_r` VARCHAR(50) NOT NULL DEFAULT '',
  `date_stamp` VARCHAR(50) NOT NULL DEFAULT '',
  `client_code` VARCHAR(100) NOT NULL DEFAULT '',
  `name` VARCHAR(200) NOT NULL DEFAULT '',
  `agent` VARCHAR(20) NOT NULL DEFAULT '',
  `lot_id` VARCHAR(100) NOT NULL DEFAULT '',
  `item_code` VARCHAR(20) NOT NULL DEFAULT '',
  `marka` VARCHAR(100) NOT NULL DEFAULT '',
  `fcode` VARCHAR(100) NOT NULL DEFAULT '',
  `pkg_code` VARCHAR(100) NOT NULL DEFAULT '',
  `bag` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `gwt` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `nwt` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `dwt` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `rate` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `rate2` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `amt` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `tulai` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `loading` DECIMAL(15,3) NOT NULL DEFAULT 0,
  `mtax` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `comm` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `dal` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `bardana` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `other_chg` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `gross_amt` DECIMAL(20,3) NOT NULL DEFAULT 0,
  `net_amt` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `disc` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `net_amt_r` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `stk_no` BIGINT(20) NOT NULL DEFAULT 0,
  `stk_id` BIGINT(20) NOT NULL DEFAULT 0,
  `cash_code` VARCHAR(20) NOT NULL DEFAULT '',
  `cash_name` VARCHAR(40) NOT NULL DEFAULT '',
  `unique_code` VARCHAR(50) NOT NULL DEFAULT '',
  `sale_type` INT(1) NOT NULL DEFAULT 0,
  `load_cust` VARCHAR(20) NOT NULL DEFAULT '',
  `ag_code` VARCHAR(10) NOT NULL DEFAULT '',
  `pkg_cd` VARCHAR(10) NOT NULL DEFAULT '',
  `pursale_type` VARCHAR(10) NOT NULL DEFAULT '',
  `billno` INT(10) NOT NULL DEFAULT 0,
  `new_billno` VARCHAR(10) NOT NULL DEFAULT '',
  `user` VARCHAR(20) NOT NULL DEFAULT '',
  `time` VARCHAR(10) NOT NULL DEFAULT '',
  `user_date` VARCHAR(13) NOT NULL DEFAULT '',
  `sub_name` VARCHAR(100) NOT NULL DEFAULT '',
  `link` INT(1) NOT NULL DEFAULT 0,
  `user_charge` DECIMAL(20,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`))";
// The books are searched by party and consignment.
const std::string kSaleLineKeyed = kSaleLineColumns + R"(,
  KEY `line_client` (`client_code`),
  KEY `line_cash` (`cash_code`),
  KEY `line_stock` (`stk_no`),
  KEY `line_lot_key` (`unique_code`))";

tavro::schema::Declare t_sale{"sale", true, kSaleLineKeyed.c_str(), kOptions};
tavro::schema::Declare t_pur{"pur", true, kSaleLineKeyed.c_str(), kOptions};
tavro::schema::Declare t_careto{"careto", true, kSaleLineKeyed.c_str(), kOptions};
tavro::schema::Declare t_careti{"careti", true, kSaleLineKeyed.c_str(), kOptions};
tavro::schema::Declare t_caretr{"caretr", true, kSaleLineKeyed.c_str(), kOptions};
// The other line tables of the transaction-table modes, in the same layout.
tavro::schema::Declare t_load{"load", true, kSaleLineKeyed.c_str(), kOptions};
tavro::schema::Declare t_trans{"trans", true, kSaleLineKeyed.c_str(), kOptions};
tavro::schema::Declare t_bikri{"bikri", true, kSaleLineKeyed.c_str(), kOptions};
tavro::schema::Declare t_challan{"challan", true, kSaleLineKeyed.c_str(), kOptions};
tavro::schema::Declare t_sale_summ{"sale_summ", true, kSaleLineKeyed.c_str(), kOptions};
// Work table of sale rows copied by position.
tavro::schema::Declare t_temp_sale{"temp_sale", false, kSaleLineColumns.c_str(), kOptions};
tavro::schema::Declare t_temp_sale1{"temp_sale1", false, kSaleLineColumns.c_str(), kOptions};
tavro::schema::Declare t_temp_sale2{"temp_sale2", false, kSaleLineColumns.c_str(), kOptions};

// The voucher-line layout of the per-firm voucher tables. vdate_stamp is "0" for a receipt the
// dues count and "1" for an advance; numbers are taken per type (the type-first key).
const char* const kVoucherLineColumns = R"(
  `voc_no` INT NOT NULL DEFAULT 0,
  `vdate` VARCHAR(10) NOT NULL DEFAULT '',
  `ref_no` VARCHAR(50) NOT NULL DEFAULT '',
  `debit_acc` VARCHAR(100) NOT NULL DEFAULT '',
  `credit_acc` VARCHAR(100) NOT NULL DEFAULT '',
  `dname` VARCHAR(200) NOT NULL DEFAULT '',
  `udhar` INT NOT NULL DEFAULT 0,
  `cname` VARCHAR(200) NOT NULL DEFAULT '',
  `f_acc` VARCHAR(100) NOT NULL DEFAULT '',
  `credit_amt` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `debit_amt` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `disc` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `firm` INT NOT NULL DEFAULT 0,
  `type` VARCHAR(10) NOT NULL DEFAULT '',
  `vdate_r` VARCHAR(100) NOT NULL DEFAULT '',
  `narration` VARCHAR(250) NOT NULL DEFAULT '',
  `mtype` VARCHAR(10) NOT NULL DEFAULT '',
  `balance` VARCHAR(50) NOT NULL DEFAULT '',
  `sno` INT NOT NULL DEFAULT 0,
  `comp` DOUBLE NOT NULL DEFAULT 0,
  `exchange` VARCHAR(50) NOT NULL DEFAULT '',
  `multi` INT NOT NULL DEFAULT 0,
  `nift_date` VARCHAR(11) NOT NULL DEFAULT '',
  `d1` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `d2` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `d3` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `d4` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `d5` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `d6` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `l_v_no` INT(1) NOT NULL DEFAULT 0,
  `id` INT NOT NULL AUTO_INCREMENT,
  `no_rec` INT NOT NULL DEFAULT 0,
  `vdate_stamp` VARCHAR(5) NOT NULL DEFAULT '0',
  `extra` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `interest` DECIMAL(20,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`),
  KEY `voucher_debit` (`debit_acc`),
  KEY `voucher_credit` (`credit_acc`),
  KEY `voucher_no` (`voc_no`, `type`),
  KEY `voucher_type_no` (`type`, `voc_no`))";

tavro::schema::Declare t_cash{"cash", true, kVoucherLineColumns, kOptions};
tavro::schema::Declare t_pcash{"pcash", true, kVoucherLineColumns, kOptions};

// Consignment headers (also the stock-load headers lstock1).
const char* const kConsignmentColumns = R"(
  `stk_no` BIGINT NOT NULL DEFAULT 0,
  `date` VARCHAR(10) NOT NULL DEFAULT '',
  `g_ldgr` VARCHAR(100) NOT NULL DEFAULT '',
  `s_code` VARCHAR(100) NOT NULL DEFAULT '',
  `c_code` VARCHAR(100) NOT NULL DEFAULT '',
  `t_code` VARCHAR(100) NOT NULL DEFAULT '',
  `date_r` VARCHAR(10) NOT NULL DEFAULT '',
  `pur_flag` INT(1) NOT NULL DEFAULT 0,
  `pur_exp_auto` INT(1) NOT NULL DEFAULT 0,
  `pur_type` INT(1) NOT NULL DEFAULT 0,
  `bag_sold` DOUBLE NOT NULL DEFAULT 0,
  `lot_ret` DOUBLE NOT NULL DEFAULT 0,
  `lot_cold` DOUBLE NOT NULL DEFAULT 0,
  `lot_load` DOUBLE NOT NULL DEFAULT 0,
  `stk_comp` INT(1) NOT NULL DEFAULT 0,
  `no_print` INT NOT NULL DEFAULT 0,
  `gross_sale` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `tot_exp` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `net_sale` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `f_Date_stamp` VARCHAR(50) NOT NULL DEFAULT '',
  `truck_no` VARCHAR(50) NOT NULL DEFAULT '',
  `gate_pass_no` VARCHAR(50) NOT NULL DEFAULT '',
  `tavro_tax` INT(1) NOT NULL DEFAULT 0,
  `commision` INT(1) NOT NULL DEFAULT 0,
  `multi_f` INT(1) NOT NULL DEFAULT 0,
  `exp_sub` INT(1) NOT NULL DEFAULT 0,
  `bill_sub` INT(1) NOT NULL DEFAULT 0,
  `f_name` VARCHAR(200) NOT NULL DEFAULT '',
  `s_name` VARCHAR(200) NOT NULL DEFAULT '',
  `c_name` VARCHAR(200) NOT NULL DEFAULT '',
  `t_name` VARCHAR(200) NOT NULL DEFAULT '',
  `pur_gross` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `pur_truck` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `pur_majuri` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `pur_other` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `pur_net` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `lot_no` INT NOT NULL DEFAULT 0,
  `f_date_r` VARCHAR(200) NOT NULL DEFAULT '',
  `item` VARCHAR(100) NOT NULL DEFAULT '',
  `f_date_u` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `date_stamp` VARCHAR(50) NOT NULL DEFAULT '',
  `f_date` VARCHAR(10) NOT NULL DEFAULT '',
  `date_u` VARCHAR(10) NOT NULL DEFAULT '',
  KEY `consignment_no` (`stk_no`),
  KEY `consignment_farmer` (`g_ldgr`))";

tavro::schema::Declare t_stock1{"stock1", true, kConsignmentColumns, kOptions};
tavro::schema::Declare t_lstock1{"lstock1", true, kConsignmentColumns, kOptions};

// The lots of a consignment; the lots of the multi-party sale mode (bstock2) have the same
// columns in the same order, since a lot is copied from there whole.
const char* const kLotColumns = R"(
  `id` BIGINT NOT NULL AUTO_INCREMENT,
  `s_no` BIGINT NOT NULL DEFAULT 0,
  `sub_code` VARCHAR(100) NOT NULL DEFAULT '',
  `sub_name` VARCHAR(100) NOT NULL DEFAULT '',
  `item` VARCHAR(100) NOT NULL DEFAULT '',
  `lot_no` VARCHAR(100) NOT NULL DEFAULT '',
  `marka` VARCHAR(100) NOT NULL DEFAULT '',
  `packing` VARCHAR(100) NOT NULL DEFAULT '',
  `quality` VARCHAR(100) NOT NULL DEFAULT '',
  `party` VARCHAR(200) NOT NULL DEFAULT '',
  `truck_no` VARCHAR(50) NOT NULL DEFAULT '',
  `date` VARCHAR(10) NOT NULL DEFAULT '',
  `f_Date` VARCHAR(10) NOT NULL DEFAULT '',
  `bag` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `rate` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `wt` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `unique_code` VARCHAR(50) NOT NULL DEFAULT '',
  `stk_comp` INT(1) NOT NULL DEFAULT 0,
  `gross_sale` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `tot_Exp` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `net_sale` DOUBLE(20,2) NOT NULL DEFAULT 0,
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
  `interst` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `bardana` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `comm_ret` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `truck_rokra` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `agent_charge` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `link` INT(1) NOT NULL DEFAULT 0,
  `bal_qty` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `bal_wt` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `sold` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `sold_wt` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `crate_type` VARCHAR(100) NOT NULL DEFAULT '',
  `pur_rate` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `pur_amt` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `gwt` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `dwt` DECIMAL(20,5) NOT NULL DEFAULT 0,
  `nwt` DECIMAL(20,5) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`),
  KEY `lot_consignment` (`s_no`, `lot_no`),
  KEY `lot_key` (`unique_code`),
  KEY `lot_party` (`sub_code`))";
tavro::schema::Declare t_stock2{"stock2", true, kLotColumns, kOptions};
tavro::schema::Declare t_bstock2{"bstock2", true, kLotColumns, kOptions};

// The loading book: one table whatever the firm.
tavro::schema::Declare t_l1{"l1", false, R"(
  `id` INT NOT NULL AUTO_INCREMENT,
  `date` VARCHAR(10) NOT NULL DEFAULT '',
  `client_code` VARCHAR(100) NOT NULL DEFAULT '',
  `name` VARCHAR(200) NOT NULL DEFAULT '',
  `amt` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `labour` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `transport` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `other` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `bikri` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `bikri_r_date` VARCHAR(10) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `l1_client` (`client_code`))",
                            kOptions};

// The packing master (crates are the packings named CRATE...).
tavro::schema::Declare t_packing{"packing", false, R"(
  `id` INT NOT NULL AUTO_INCREMENT,
  `r_id` INT NOT NULL DEFAULT 0,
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
  KEY `packing_name` (`name`))",
                                 kOptions};

// ---- Work tables ----------------------------------------------------------------------------

// Dues of one party (dddd), its grouping table (dddd1) and the outstanding lines of all parties
// (out_view), in the dues layout.
tavro::schema::Declare t_dddd{"dddd", false, tavro::kDuesLayoutColumns, tavro::kDuesLayoutOptions};
tavro::schema::Declare t_dddd1{"dddd1", false, tavro::kDuesLayoutColumns, tavro::kDuesLayoutOptions};
tavro::schema::Declare t_out_view{"out_view", false, tavro::kDuesLayoutColumns, tavro::kDuesLayoutOptions};

// Per-key sums between a summing insert and the update that applies them.
tavro::schema::Declare t_bal_acc{"bal_acc", false, R"(
  `code` VARCHAR(100) NOT NULL DEFAULT '',
  `amt` DECIMAL(20,5) NOT NULL DEFAULT 0,
  KEY `bal_acc_code` (`code`))",
                                 kOptions};
tavro::schema::Declare t_acc_chk1{"acc_chk1", false, R"(
  `stk_no` VARCHAR(100) NOT NULL DEFAULT '',
  `amt` DECIMAL(20,5) NOT NULL DEFAULT 0,
  KEY `acc_chk1_key` (`stk_no`))",
                                  kOptions};
tavro::schema::Declare t_acrate_bal{"acrate_bal", false, R"(
  `stk_no` VARCHAR(100) NOT NULL DEFAULT '',
  `amt` DECIMAL(20,5) NOT NULL DEFAULT 0)",
                                    kOptions};
tavro::schema::Declare t_client_bal{"client_bal", false, R"(
  `client_code` VARCHAR(100) NOT NULL DEFAULT '',
  `amt` DECIMAL(20,5) NOT NULL DEFAULT 0)",
                                    kOptions};
tavro::schema::Declare t_bal_date{"bal_date", false, R"(
  `code` VARCHAR(100) NOT NULL DEFAULT '',
  `date` VARCHAR(10) NOT NULL DEFAULT '')",
                                  kOptions};

// Party-day sale totals of the daily round-off.
tavro::schema::Declare t_round_sale{"round_sale", false, R"(
  `client_code` VARCHAR(100) NOT NULL DEFAULT '',
  `date` VARCHAR(25) NOT NULL DEFAULT '',
  `net_amt` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `id` INT NOT NULL AUTO_INCREMENT,
  PRIMARY KEY (`id`))",
                                    kOptions};
// Day totals of the dues round-off and their differences.
const char* const kRoundColumns = R"(
  `date` VARCHAR(50) NOT NULL DEFAULT '',
  `client_code` VARCHAR(100) NOT NULL DEFAULT '',
  `net_amt` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `rnd_off` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `rnd_diff` DECIMAL(20,2) NOT NULL DEFAULT 0)";
tavro::schema::Declare t_round{"round", false, kRoundColumns, kOptions};
tavro::schema::Declare t_round1{"round1", false, R"(
  `date` VARCHAR(50) NOT NULL DEFAULT '',
  `rnd_diff` DECIMAL(20,2) NOT NULL DEFAULT 0)",
                                kOptions};
tavro::schema::Declare t_round2{"round2", false, kRoundColumns, kOptions};

// The last crate-sale date of each party (firm variant VQD), "yyyy-mm-dd", refilled with the
// crate balances; the crate balance report shows it beside each party.
tavro::schema::Declare t_crate_sale_date{"crate_sale_date", false, R"(
  `code` VARCHAR(100) NOT NULL DEFAULT '',
  `last_date` VARCHAR(10) NOT NULL DEFAULT '',
  PRIMARY KEY (`code`))",
                                         kOptions};

// One party's crates per crate packing: issued, sold, received, balance.
tavro::schema::Declare t_caret_out{"caret_out", false, R"(
  `name` VARCHAR(200) NOT NULL DEFAULT '',
  `packing` VARCHAR(100) NOT NULL DEFAULT '',
  `issue` DOUBLE NOT NULL DEFAULT 0,
  `sale` DOUBLE NOT NULL DEFAULT 0,
  `rec` DOUBLE NOT NULL DEFAULT 0,
  `balance` DOUBLE NOT NULL DEFAULT 0)",
                                   kOptions};

// The dated crate ledger of one party (caret_dddd) and the callers' copy with ages (caret_view).
const char* const kCrateLedgerColumns = R"(
  `date` VARCHAR(25) NOT NULL DEFAULT '',
  `packing` VARCHAR(100) NOT NULL DEFAULT '',
  `issue` DOUBLE NOT NULL DEFAULT 0,
  `rec` DOUBLE NOT NULL DEFAULT 0,
  `balance` DOUBLE NOT NULL DEFAULT 0,
  `code` VARCHAR(100) NOT NULL DEFAULT '',
  `name` VARCHAR(200) NOT NULL DEFAULT '',
  `id` INT NOT NULL AUTO_INCREMENT,
  `days` BIGINT(10) NOT NULL DEFAULT 0,
  `mark` INT(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`))";
tavro::schema::Declare t_caret_dddd{"caret_dddd", false, kCrateLedgerColumns, kOptions};
tavro::schema::Declare t_caret_view{"caret_view", false, kCrateLedgerColumns, kOptions};

tavro::schema::Declare t_caret_pack{"caret_pack", false, R"(
  `packing` VARCHAR(100) NOT NULL DEFAULT '',
  `qty` DOUBLE NOT NULL DEFAULT 0)",
                                    kOptions};

// Crates out and back per party and crate packing, for the crate statements.
tavro::schema::Declare t_packing_caret{"packing_caret", false, R"(
  `id` INT NOT NULL AUTO_INCREMENT,
  `packing` VARCHAR(100) NOT NULL DEFAULT '',
  `name` VARCHAR(200) NOT NULL DEFAULT '',
  `code` VARCHAR(100) NOT NULL DEFAULT '',
  `wt_per_bag` DOUBLE NOT NULL DEFAULT 0,
  `katt_per_bag` DOUBLE NOT NULL DEFAULT 0,
  `balance` DOUBLE NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`))",
                                       kOptions};

// The year's crates of every customer, with families gathered into their head account.
tavro::schema::Declare t_caret_party{"caret_party", false, R"(
  `id` INT(10) NOT NULL AUTO_INCREMENT,
  `code` VARCHAR(100) NOT NULL DEFAULT '',
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  `city` VARCHAR(100) NOT NULL DEFAULT '',
  `mobile` VARCHAR(15) NOT NULL DEFAULT '',
  `open` INT(10) NOT NULL DEFAULT 0,
  `sale` INT(10) NOT NULL DEFAULT 0,
  `rec` INT(10) NOT NULL DEFAULT 0,
  `iss` INT(10) NOT NULL DEFAULT 0,
  `bal` INT(10) NOT NULL DEFAULT 0,
  `sale1` INT(10) NOT NULL DEFAULT 0,
  `family_code` VARCHAR(20) NOT NULL DEFAULT '',
  `tin` VARCHAR(10) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `caret_party_code` (`code`))",
                                     kOptions};
tavro::schema::Declare t_bal_caret{"bal_caret", false, R"(
  `family_code` VARCHAR(20) NOT NULL DEFAULT '',
  `open` INT(10) NOT NULL DEFAULT 0,
  `sale` INT(10) NOT NULL DEFAULT 0,
  `rec` INT(10) NOT NULL DEFAULT 0,
  `iss` INT(10) NOT NULL DEFAULT 0)",
                                   kOptions};

} // namespace
