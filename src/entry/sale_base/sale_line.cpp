#include "entry/sale_base/sale_line.h"

namespace tavro::sale {

LineColumns line_columns(const SaleLine& l, bool insert) {
    LineColumns c;
    auto put = [&c](const char* column, const QVariant& value) {
        c.columns << QStringLiteral("`%1`").arg(QLatin1String(column));
        c.values << value;
    };
    put("client_code", l.client_code);
    put("name", l.name);
    put("date", l.date);
    put("date_stamp", l.date_stamp);
    if (l.cash_code) put("cash_code", *l.cash_code);
    put("cash_name", l.cash_name);
    put("agent", l.agent);
    if (l.ag_code) put("ag_code", *l.ag_code);
    put("lot_id", l.lot_id);
    put("item_code", l.item_code);
    put("marka", l.marka);
    if (insert) {
        put("fcode", kNoSubParty);
        put("date_r", kNoSubTag);
    }
    if (l.trade_type) {
        put("pursale_type", *l.trade_type);
        // A loading line names its loading customer; an ordinary buyer's line clears the name;
        // a purchase-sale or cold line leaves it as it is.
        if (*l.trade_type == QLatin1String("LOAD")) {
            put("unique_code", l.loading_customer_name);
            if (l.loading_customer) put("load_cust", *l.loading_customer);
        } else if (l.trade_type->isEmpty()) {
            put("unique_code", QString());
        }
    }
    put("pkg_code", l.packing);
    put("pkg_cd", l.packing.left(10));
    put("bag", l.bags);
    put("gwt", l.gross_wt);
    put("dwt", l.katt_per_bag);
    put("nwt", l.net_wt);
    put("rate", l.rate);
    put("rate2", l.rate2);
    put("amt", l.amount);
    put("mtax", l.market_fee);
    put("comm", l.commission);
    put("dal", l.brokerage);
    put("tulai", l.weighing);
    put("loading", l.labour);
    put("disc", l.discount);
    put("bardana", l.bardana);
    put("user_charge", l.user_charge);
    put("other_chg", l.other_charges);
    put("gross_amt", l.amount);
    put("net_amt_r", l.net_amount);
    put("net_amt", l.net_amount);
    put("stk_no", l.stk_no);
    put("stk_id", l.origin);
    put("sale_type", l.purchased_arrival ? 1 : 0);
    return c;
}

} // namespace tavro::sale
