// Head accounts: the expense heads charged on the arrival lots, as a table of data, and the
// purchase account's purchases.
#include "ledgers/base/ledger_builders.h"
#include "ledgers/base/ledger_text.h"
#include "platform/db/date_column.h"

namespace tavro::ledgers {

const std::vector<ExpenseHead>& expense_heads() {
    static const std::vector<ExpenseHead> heads{
        {"MAJURI", "majuri", true},
        {"POST", "post", true},
        {"SUTLI", "sutli", true},
        {"LBRF", "majuri", false},
        {"TRUCK", "transport", false},
        {"BANK_EXP", "bank_exp", false},
        {"MISC", "misc", false},
        {"ADVANCE", "advance", false},
        {"COLD_BHADA", "cold_bhada", false},
        {"COLD_MAJURI", "cold_majuri", false},
        {"COLD_TRUCK_LOAD", "cold_truck_load", false},
        {"COLD_TRUCK_UNLOAD", "cold_truck_unload", false},
        {"INTERST", "interst", false},
        {"BARDANA", "bardana", false},
        {"AGENT_CHARGE", "agent_charge", false},
    };
    return heads;
}

void add_purchase_flag_lines(LedgerBuild& b) {
    b.report_template = QStringLiteral("gled");
    const Sides s = sql_sides(QStringLiteral("pur_net"), false);
    b.table.insert_select({QStringLiteral("f8"), QStringLiteral("f9"), QStringLiteral("f2"), QStringLiteral("f4")},
                          QStringLiteral("SELECT %1, %2, date, f_name FROM %3 WHERE pur_flag = 1 ORDER BY ")
                                  .arg(s.debit, s.credit, firm_table(b, QStringLiteral("stock1"))) +
                              dates::col(QStringLiteral("date")));
}

void add_stock_expense_lines(LedgerBuild& b) {
    if (b.settings.stk_exp_separate) return;   // the completed-stock expense table lists them instead
    for (int c : {2, 4, 6, 10, 11, 12, 13}) b.grid.widths[c] = 0;
    b.grid.widths[3] = 4200;
    const QString family = b.req.party.family();
    if (family == QLatin1String("PUR")) {
        add_purchase_flag_lines(b);
        return;
    }
    const ExpenseHead* head = nullptr;
    for (const ExpenseHead& h : expense_heads())
        if (family == QLatin1String(h.family)) head = &h;
    if (!head) return;
    b.report_template = QStringLiteral("gled");
    const bool wkh = b.req.variant == QLatin1String("WKH"), ux = b.req.variant == QLatin1String("UX");
    const QString column = QStringLiteral("l.") + QLatin1String(head->column);
    const QString shown = wkh ? QStringLiteral("h.date") : QStringLiteral("h.date_r");
    const QString order = wkh ? dates::col(QStringLiteral("h.date")) : dates::col(QStringLiteral("h.date_r"));
    const QString from = QStringLiteral("%1 h JOIN %2 l ON l.s_no = h.stk_no WHERE l.comm_ret = 1 AND %3 <> 0")
                             .arg(firm_table(b, QStringLiteral("stock1")), firm_table(b, QStringLiteral("stock2")), column);
    QString select;
    if (head->daily) {
        const QString group = wkh || ux ? QStringLiteral("h.date") : QStringLiteral("h.date_r");
        const QString sum = QStringLiteral("SUM(%1)").arg(column);
        const Sides s = sql_sides(sum, true);
        select = QStringLiteral("SELECT %1, %2, MIN(%3), 'Stock Entry.' FROM %4 GROUP BY %5 ORDER BY MIN(%6)")
                     .arg(s.debit, s.credit, shown, from, group, order);
    } else {
        const Sides s = sql_sides(column, true);
        select = QStringLiteral("SELECT %1, %2, %3, l.party FROM %4 ORDER BY %5, l.id").arg(s.debit, s.credit, shown, from, order);
    }
    b.table.insert_select({QStringLiteral("f8"), QStringLiteral("f9"), QStringLiteral("f2"), QStringLiteral("f4")}, select);
}

} // namespace tavro::ledgers
