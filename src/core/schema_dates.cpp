// The DATE twins of the shared transaction tables' date texts, and the keys the as-of filters use
// (see platform/db/date_column.h). Areas add the twins of their own tables beside their schema.
#include "platform/db/schema.h"

namespace {
using tavro::schema::DateColumns;

// Sale-line tables: the day of the line. The customers' balances and dues read the sale lines
// per party up to a date (and per party and day with the daily round-off) from one key alone.
DateColumns d_sale{"sale", {"date"}, {{"sale_party_date", "client_code, date_dt, net_amt"}}};
DateColumns d_pur{"pur", {"date"}};
DateColumns d_careto{"careto", {"date"}};
DateColumns d_careti{"careti", {"date"}};
DateColumns d_caretr{"caretr", {"date"}};
DateColumns d_load{"load", {"date"}};
DateColumns d_trans{"trans", {"date"}};
DateColumns d_bikri{"bikri", {"date"}};
DateColumns d_challan{"challan", {"date"}};
// Vouchers: the voucher date; a party's vouchers before a date come from these keys.
DateColumns d_cash{"cash", {"vdate"},
                   {{"voucher_debit_date", "debit_acc, vdate_dt"}, {"voucher_credit_date", "credit_acc, vdate_dt"}}};
DateColumns d_pcash{"pcash", {"vdate"}};
// Arrivals and lots; a consignment is credited by its completion date, its farmer bill dated.
DateColumns d_stock1{"stock1", {"date", "date_r", "f_date"}};
DateColumns d_lstock1{"lstock1", {"date"}};
DateColumns d_stock2{"stock2", {"date"}};
// A lot's completion date (its last sale).
DateColumns d_stock2_done{"stock2", {"f_Date"}};
// Per-arrival expense summaries and their work copy: arrival and completion dates.
DateColumns d_stk_exp{"stk_exp", {"date", "date_comp"}};
DateColumns d_temp_stk_exp{"temp_stk_exp", {"date", "date_comp"}};
DateColumns d_bstock2{"bstock2", {"date"}};
// Receipts against loading sales, by day.
DateColumns d_l3{"l3", {"date"}};
// Openings.
DateColumns d_client_open{"client_open", {"date"}};
// The loading book.
DateColumns d_l1{"l1", {"date"}};
// Work tables read in date order: the dues and the crate ledger.
DateColumns d_dddd{"dddd", {"expiry"}};
DateColumns d_dddd1{"dddd1", {"expiry"}};
DateColumns d_caret_dddd{"caret_dddd", {"date"}};

} // namespace
