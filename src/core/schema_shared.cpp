// Tables that several areas read and write: the ledger work tables, the copies of the dues
// layout, the outstanding summaries, the day-list table, the expense ratios of the arrivals,
// the billing tables and the loading book's cost and receipt tables. The settings form's
// maintenance buttons add columns to older copies of several of them; a new year database gets
// them complete from here.
#include "core/dues.h"
#include "platform/db/schema.h"

namespace {

const char* const kOptions = tavro::schema::kTableOptions;

// ---- Ledger work tables ---------------------------------------------------------------------

// One ledger at a time, shared by every ledger form: the builders write text into f1 to f16,
// f18, f19 and f21; f17 numbers the rows (a single row is updated through it); f20 orders the
// rows of one date (-100 the opening row, 1 vouchers, 3 stock and sale rows); f22 and f23 carry
// the firm number and its branch code. led_outs, the fold by date, has the same columns: rows
// go back and forth by position.
#define TAVRO_LEDGER_TEXT(n) "`f" #n "` VARCHAR(255) NOT NULL DEFAULT '',"
const char* const kLedgerColumns =
    TAVRO_LEDGER_TEXT(1) TAVRO_LEDGER_TEXT(2) TAVRO_LEDGER_TEXT(3) TAVRO_LEDGER_TEXT(4) TAVRO_LEDGER_TEXT(5)
    TAVRO_LEDGER_TEXT(6) TAVRO_LEDGER_TEXT(7) TAVRO_LEDGER_TEXT(8) TAVRO_LEDGER_TEXT(9) TAVRO_LEDGER_TEXT(10)
    TAVRO_LEDGER_TEXT(11) TAVRO_LEDGER_TEXT(12) TAVRO_LEDGER_TEXT(13) TAVRO_LEDGER_TEXT(14) TAVRO_LEDGER_TEXT(15)
    TAVRO_LEDGER_TEXT(16)
    "`f17` INT(4) NOT NULL AUTO_INCREMENT,"
    TAVRO_LEDGER_TEXT(18) TAVRO_LEDGER_TEXT(19)
    "`f20` INT NOT NULL DEFAULT 0,"
    TAVRO_LEDGER_TEXT(21)
    "`f22` VARCHAR(10) NOT NULL DEFAULT '',"
    "`f23` VARCHAR(10) NOT NULL DEFAULT '',"
    "PRIMARY KEY (`f17`)";
#undef TAVRO_LEDGER_TEXT

tavro::schema::Declare t_led_out{"led_out", false, kLedgerColumns, kOptions};
tavro::schema::Declare t_led_outs{"led_outs", false, kLedgerColumns, kOptions};

// ---- Copies of the dues layout --------------------------------------------------------------

// One party's kalams while its advances are set off (copied from out_view and back).
tavro::schema::Declare t_due_new{"due_new", false, tavro::kDuesLayoutColumns, tavro::kDuesLayoutOptions};
// The outstanding of the single-party outstanding form: a copy of out_view.
tavro::schema::Declare t_sin_view{"sin_view", false, tavro::kDuesLayoutColumns, tavro::kDuesLayoutOptions};
// The open bills behind the mobile outstanding summary msumm: out_view's rows, copied whole.
tavro::schema::Declare t_mdet{"mdet", false, tavro::kDuesLayoutColumns, tavro::kDuesLayoutOptions};

// ---- Outstanding summary ----------------------------------------------------------------------

// One row per party with an outstanding: the total, four ageing buckets (up to 11 days, 12 to
// 20, 21 to 30, over 30), the advance, the last payment's date; last_sale holds the city.
// Inserted by position: keep the order.
tavro::schema::Declare t_msumm{"msumm", false, R"(
  `party` VARCHAR(100) NOT NULL DEFAULT '',
  `amt` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `code` VARCHAR(50) NOT NULL DEFAULT '',
  `last_sale` VARCHAR(100) NOT NULL DEFAULT '',
  `last_pmt` VARCHAR(10) NOT NULL DEFAULT '',
  `pmt_amt` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `gross_amt` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `days` INT NOT NULL DEFAULT 0,
  `id` INT NOT NULL DEFAULT 0,
  `advance` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `d1` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `d2` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `d3` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `d4` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `mobile1` VARCHAR(12) NOT NULL DEFAULT '',
  `mobile2` VARCHAR(12) NOT NULL DEFAULT '',
  KEY `msumm_code` (`code`))",
                               kOptions};

// ---- Day lists --------------------------------------------------------------------------------

// The rows of a day list or receipt summary before they go to the report feed: voucher lines
// (or crate receipts) filled by a select without a column list, so the 19 columns keep this
// order. d5 takes the voucher's advance mark, interest the voucher's d5.
tavro::schema::Declare t_aprint{"aprint", false, R"(
  `inv_no` BIGINT NOT NULL DEFAULT 0,
  `inv_date` VARCHAR(25) NOT NULL DEFAULT '',
  `qty` DECIMAL(20,3) NOT NULL DEFAULT 0,
  `mit_name` VARCHAR(250) NOT NULL DEFAULT '',
  `it_code` VARCHAR(100) NOT NULL DEFAULT '',
  `batch` VARCHAR(100) NOT NULL DEFAULT '',
  `amt` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `dname` VARCHAR(200) NOT NULL DEFAULT '',
  `cname` VARCHAR(200) NOT NULL DEFAULT '',
  `firm` INT NOT NULL DEFAULT 0,
  `disc` DECIMAL(20,3) NOT NULL DEFAULT 0,
  `type` VARCHAR(10) NOT NULL DEFAULT '',
  `d1` DECIMAL(10,2) NOT NULL DEFAULT 0,
  `d2` DECIMAL(10,2) NOT NULL DEFAULT 0,
  `d3` DECIMAL(10,2) NOT NULL DEFAULT 0,
  `d4` DECIMAL(10,2) NOT NULL DEFAULT 0,
  `d5` DECIMAL(10,2) NOT NULL DEFAULT 0,
  `interest` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `extra` DECIMAL(20,2) NOT NULL DEFAULT 0)",
                                kOptions};

// ---- Expense ratios ---------------------------------------------------------------------------

// Per firm, rates per packing grouped by `sno`: an arrival's own ratios under its stock number,
// the firm's standing rates under 0, the sale bills' rates under -101 (in firm 1's table). post,
// sutli and bardana_this_truck hold the same value in every row of a group.
tavro::schema::Declare t_exp_ratio{"exp_ratio", true, R"(
  `sno` BIGINT NOT NULL DEFAULT 0,
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  `majuri` DOUBLE NOT NULL DEFAULT 0,
  `trk_bag` DOUBLE NOT NULL DEFAULT 0,
  `trk_wt` DOUBLE NOT NULL DEFAULT 0,
  `bardana` DOUBLE NOT NULL DEFAULT 0,
  `post` DOUBLE NOT NULL DEFAULT 0,
  `sutli` DOUBLE NOT NULL DEFAULT 0,
  `bardana_this_truck` INT(1) NOT NULL DEFAULT 0,
  `cold_rent` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `bank_Exp` INT(1) NOT NULL DEFAULT 0,
  `trk_on_gross` INT(1) NOT NULL DEFAULT 0,
  `union_Exp` INT(1) NOT NULL DEFAULT 0,
  KEY `exp_ratio_sno` (`sno`))",
                                   kOptions};

// ---- Billing --------------------------------------------------------------------------------

// Per firm, a day's bills rebuilt from the sale lines (b1_): a cash-sale bill per line (sale_id
// the line's id, 0 for every other bill), one per credit party, one per purchase type (firm
// "PURSALE", "COLD" or "LOAD"); their numbers are kept apart (b2_), one row per bill, so that a
// rebuilt day gets them back.
tavro::schema::Declare t_b1{"b1_", true, R"(
  `client_code` VARCHAR(100) NOT NULL DEFAULT '',
  `date` VARCHAR(25) NOT NULL DEFAULT '',
  `amt` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `sale_id` BIGINT NOT NULL DEFAULT 0,
  `tot_item` INT(10) NOT NULL DEFAULT 0,
  `firm` VARCHAR(10) NOT NULL DEFAULT '',
  `billno` INT(10) NOT NULL DEFAULT 0,
  `new_billno` VARCHAR(10) NOT NULL DEFAULT '',
  `name` VARCHAR(200) NOT NULL DEFAULT '',
  KEY `bill_date` (`date`))",
                            kOptions};
tavro::schema::Declare t_b2{"b2_", true, R"(
  `date` VARCHAR(25) NOT NULL DEFAULT '',
  `client_code` VARCHAR(100) NOT NULL DEFAULT '',
  `sale_id` BIGINT NOT NULL DEFAULT 0,
  `firm` VARCHAR(10) NOT NULL DEFAULT '',
  `billno` INT(10) NOT NULL DEFAULT 0,
  `new_billno` VARCHAR(10) NOT NULL DEFAULT '',
  KEY `bill_no_date` (`date`, `client_code`))",
                            kOptions};

// ---- Loading book ---------------------------------------------------------------------------

// Beside the day rows l1: a loading customer's costs of a day (l2) and what was received for
// the day's load (l3), at most one row each per customer and day (l3's key keeps two desks from
// receiving one day twice).
tavro::schema::Declare t_l2{"l2", false, R"(
  `date` VARCHAR(10) NOT NULL DEFAULT '',
  `client_code` VARCHAR(100) NOT NULL DEFAULT '',
  `labour` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `transport` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `other` DECIMAL(20,2) NOT NULL DEFAULT 0,
  KEY `l2_client` (`client_code`, `date`))",
                            kOptions};
tavro::schema::Declare t_l3{"l3", false, R"(
  `client_code` VARCHAR(100) NOT NULL DEFAULT '',
  `date` VARCHAR(10) NOT NULL DEFAULT '',
  `rec_date` VARCHAR(20) NOT NULL DEFAULT '',
  `amt` DECIMAL(20,2) NOT NULL DEFAULT 0,
  UNIQUE KEY `l3_client` (`client_code`, `date`))",
                            kOptions};

} // namespace
