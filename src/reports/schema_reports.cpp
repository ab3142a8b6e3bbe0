// The date twins and keys the daily registers filter by: a day's sale lines, a day's vouchers,
// the arrivals of a period and the loading book's day.
#include "platform/db/schema.h"

namespace {
using tavro::schema::DateColumns;

DateColumns d_sale_day{"sale", {"date"}, {{"sale_day", "date_dt, stk_no"}}};
DateColumns d_pur_day{"pur", {"date"}, {{"pur_day", "date_dt"}}};
DateColumns d_caretr_day{"caretr", {"date"}, {{"caretr_day", "date_dt"}}};
DateColumns d_cash_day{"cash", {"vdate"}, {{"cash_day", "vdate_dt"}}};
DateColumns d_stock1_day{"stock1", {"date"}, {{"stock1_day", "date_dt"}}};
DateColumns d_l1_day{"l1", {"date"}, {{"l1_day", "date_dt"}}};

} // namespace
