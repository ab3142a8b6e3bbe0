// Heads whose ledger is made of day totals taken elsewhere: the loading book's charges, the
// voucher discounts, the 2 % cash-sale discount and the trading accounts of the firm's own
// purchases and sales.
#include "ledgers/base/ledger_builders.h"
#include "ledgers/base/ledger_text.h"
#include "platform/db/date_column.h"

namespace tavro::ledgers {

namespace {

bool family_is(const LedgerBuild& b, const char* code) { return b.req.party.family() == QLatin1String(code); }

} // namespace

const std::vector<LoadingHead>& loading_heads() {
    static const std::vector<LoadingHead> heads{{"LOAD_MJR", "labour"}, {"LOAD_TRAN", "transport"}, {"LOAD_OTHER", "other"}};
    return heads;
}

void add_loading_expense_lines(LedgerBuild& b) {
    set_head_layout(b);
    const LoadingHead* head = nullptr;
    for (const LoadingHead& h : loading_heads())
        if (family_is(b, h.family)) head = &h;
    if (!head) return;
    b.report_template = QStringLiteral("gled");
    const QString column = QLatin1String(head->column);
    QVariantList binds;
    const QString window = window_condition(b, QStringLiteral("date"), binds);
    // A negative day goes to the debit side without its sign.
    const Sides s = sql_sides(QStringLiteral("SUM(%1)").arg(column), true);
    b.table.insert_select(cols({"f8", "f9", "f2", "f4"}),
                          QStringLiteral("SELECT %1, %2, MIN(date), 'Loading ' FROM l1 WHERE %3 <> 0%4 GROUP BY date ORDER BY MIN(%5)")
                              .arg(s.debit, s.credit, column, window, dates::col(QStringLiteral("date"))),
                          binds);
}

void add_cr_discount_lines(LedgerBuild& b) {
    if (!family_is(b, "CRDISC")) return;
    const QString table = firm_table(b, b.req.petty ? QStringLiteral("pcash") : QStringLiteral("cash"));
    const QString side = QStringLiteral("IF(UPPER(TRIM(debit_acc)) = TRIM(?), dname, cname)");
    b.table.insert_select(cols({"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f14", "f15", "f19", "f20"}),
                          QStringLiteral("SELECT voc_no, vdate, type, UPPER(%1), narration, '', vdate, '.00', %2, %3, ?, '', vdate_stamp, %1, 1 "
                                         "FROM %4 WHERE disc <> 0 ORDER BY id")
                              .arg(side, sql_amount(QStringLiteral("disc")), sql_amount(QStringLiteral("-disc")), table),
                          {b.req.party.code, b.req.party.list_text, b.req.party.code});
}

void add_cash_sale_discount_lines(LedgerBuild& b) {
    if (!family_is(b, "CASHDISC")) return;
    if (b.firms_with(QStringLiteral("sale"), b.req.firm, b.req.firm).empty()) return;
    QVariantList binds;
    const QString window = window_condition(b, QStringLiteral("date"), binds);
    b.table.insert_select(cols({"f8", "f2", "f4"}),
                          QStringLiteral("SELECT %1, MIN(date), 'CASH SALE DISC' FROM %2 WHERE client_code = 'CASHSALE'%3 "
                                         "GROUP BY date ORDER BY MIN(%4)")
                              .arg(sql_amount(QStringLiteral("SUM(amt * 2 / 100)")), firm_table(b, QStringLiteral("sale")), window,
                                   dates::col(QStringLiteral("date"))),
                          binds);
}

void add_bikri_day_lines(LedgerBuild& b) {
    if (b.settings.agent) return;
    QVariantList binds{QStringLiteral("SALE (") + branch_code(b.req.firm) + QStringLiteral(" )")};
    const QString window = window_condition(b, QStringLiteral("date"), binds);
    b.table.insert_select(cols({"f9", "f2", "f4"}),
                          QStringLiteral("SELECT %1, MIN(date), ? FROM l1 WHERE 1 = 1%2 GROUP BY date ORDER BY MIN(%3)")
                              .arg(sql_amount(QStringLiteral("SUM(bikri)")), window, dates::col(QStringLiteral("date"))),
                          binds);
}

void add_trading_lines(LedgerBuild& b) {
    static const QStringList trading{"PUR_SALE", "SALE_PUR", "PUR_COLD", "SALE_COLD", "PUR_LOAD",
                                     "SALE_LOAD", "PUR_GEN", "SALE_GEN", "LOAD"};
    const QString family = b.req.party.family();
    if (!trading.contains(family)) return;
    const bool commission = b.req.commission_firm;
    if (family.startsWith(QLatin1String("SALE")) && !commission) return;
    if (b.settings.agent) return;
    set_head_layout(b);
    b.report_template = QStringLiteral("gled");
    if (family == QLatin1String("SALE_LOAD")) add_bikri_day_lines(b);

    const bool pur_gen = family == QLatin1String("PUR_GEN"), sale_gen = family == QLatin1String("SALE_GEN");
    int first = b.req.firm, last = b.req.firm;
    bool credit = false;
    if (commission) {
        credit = !pur_gen;
        first = 1;
        if (sale_gen) {
            first = b.req.firm;
        } else if (!pur_gen) {
            // A trading account of a commission firm reads the firm it stands for; none without one.
            const int account = b.req.party.account_firm();
            if (account == 0) return;
            first = last = account;
        }
    }
    const std::vector<int> sale_firms = b.firms_with(QStringLiteral("sale"), first, last);
    const QString items = QStringLiteral("GROUP_CONCAT(DISTINCT item_code ORDER BY item_code SEPARATOR ',')");
    const QString side = credit ? QStringLiteral("f9") : QStringLiteral("f8");
    const QString label = credit ? QStringLiteral("SALE (") : QStringLiteral("Purchase (");
    for (int n = first; n <= last; ++n) {
        QVariantList binds;
        if (pur_gen && n == b.req.firm) {
            // The firm's own purchases: the arrivals that carry the purchase flag.
            QString f4 = QStringLiteral("CONCAT('Purchase (', f_name, ' )')");
            if (!commission) {
                f4 = QStringLiteral("?");
                binds << label + branch_code(n) + QStringLiteral(" )");
            }
            const QString window = window_condition(b, QStringLiteral("date"), binds);
            b.table.insert_select({side, QStringLiteral("f2"), QStringLiteral("f4"), QStringLiteral("f5")},
                                  QStringLiteral("SELECT %1, date, %2, item FROM %3 WHERE pur_flag = 1%4 ORDER BY stk_no")
                                      .arg(sql_amount(QStringLiteral("pur_net")), f4,
                                           quoted_identifier(firm_table_name(QStringLiteral("stock1"), n)), window),
                                  binds);
            continue;
        }
        if (std::find(sale_firms.begin(), sale_firms.end(), n) == sale_firms.end()) continue;
        binds << label + branch_code(n) + QStringLiteral(" )");
        const QString window = window_condition(b, QStringLiteral("date"), binds);
        const QString which = sale_gen ? QStringLiteral("sale_type = 1") : QStringLiteral("client_code = 'SPECIAL'");
        b.table.insert_select({side, QStringLiteral("f2"), QStringLiteral("f4"), QStringLiteral("f5")},
                              QStringLiteral("SELECT %1, MIN(date), ?, %2 FROM %3 WHERE %4 AND net_amt <> 0%5 GROUP BY date ORDER BY MIN(%6)")
                                  .arg(sql_amount(QStringLiteral("SUM(net_amt)")), items,
                                       quoted_identifier(firm_table_name(QStringLiteral("sale"), n)), which, window,
                                       dates::col(QStringLiteral("date"))),
                              binds);
    }
}

} // namespace tavro::ledgers
