// The DATE twins of the shared transaction tables' date texts, and the keys the as-of filters use
// (see platform/db/date_column.h). Areas add the twins of their own tables beside their schema.
#include "platform/db/schema.h"

namespace {
using tavro::schema::DateColumns;

// Sale-line tables: the day of the line.
DateColumns d_sale{"sale", {"date"}};
DateColumns d_pur{"pur", {"date"}};
DateColumns d_careto{"careto", {"date"}};
DateColumns d_careti{"careti", {"date"}};
DateColumns d_caretr{"caretr", {"date"}};
DateColumns d_load{"load", {"date"}};
DateColumns d_trans{"trans", {"date"}};
DateColumns d_bikri{"bikri", {"date"}};
DateColumns d_challan{"challan", {"date"}};
// Vouchers: the voucher date.
DateColumns d_cash{"cash", {"vdate"}};
DateColumns d_pcash{"pcash", {"vdate"}};
// Arrivals and lots.
DateColumns d_stock1{"stock1", {"date", "date_r"}};   // date_r: the day the expense heads list by
DateColumns d_lstock1{"lstock1", {"date"}};
DateColumns d_stock2{"stock2", {"date"}};
DateColumns d_bstock2{"bstock2", {"date"}};
// The loading book and the per-arrival expense summary (the ledger's bikri rows and expense heads).
DateColumns d_l1{"l1", {"date"}};
DateColumns d_stk_exp{"stk_exp", {"date"}};
// Openings.
DateColumns d_client_open{"client_open", {"date"}};

} // namespace
