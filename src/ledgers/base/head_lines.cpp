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

namespace {

// The heads of the completed-stock expense summary stk_Exp: the same heads, its own columns.
const std::vector<ExpenseHead>& stk_exp_heads() {
    static const std::vector<ExpenseHead> heads = [] {
        std::vector<ExpenseHead> h = expense_heads();
        for (ExpenseHead& e : h) {
            if (QLatin1String(e.family) == QLatin1String("INTERST")) e.column = "interest";
            if (QLatin1String(e.family) == QLatin1String("BARDANA")) e.family = "BARDANAF";
        }
        return h;
    }();
    return heads;
}

// A head's rows from one source: the lots of the arrivals (dated by the arrival's date_r, or
// date under WKH) or the per-arrival expense summary (dated by its date).
void add_expense_head_rows(LedgerBuild& b, const std::vector<ExpenseHead>& heads, bool summary) {
    set_head_layout(b);
    const QString family = b.req.party.family();
    if (family == QLatin1String("PUR")) {
        add_purchase_flag_lines(b);
        return;
    }
    const ExpenseHead* head = nullptr;
    for (const ExpenseHead& h : heads)
        if (family == QLatin1String(h.family)) head = &h;
    if (!head) return;
    b.report_template = QStringLiteral("gled");
    const bool wkh = b.req.variant == QLatin1String("WKH"), ux = b.req.variant == QLatin1String("UX");
    QString column, shown, group, from;
    if (summary) {
        column = QStringLiteral("l.") + QLatin1String(head->column);
        shown = group = QStringLiteral("l.date");
        from = QStringLiteral("%1 l WHERE l.stk_no > 0 AND %2 <> 0").arg(firm_table(b, QStringLiteral("stk_exp")), column);
    } else {
        column = QStringLiteral("l.") + QLatin1String(head->column);
        shown = wkh ? QStringLiteral("h.date") : QStringLiteral("h.date_r");
        group = wkh || ux ? QStringLiteral("h.date") : QStringLiteral("h.date_r");
        from = QStringLiteral("%1 h JOIN %2 l ON l.s_no = h.stk_no WHERE l.comm_ret = 1 AND %3 <> 0")
                   .arg(firm_table(b, QStringLiteral("stock1")), firm_table(b, QStringLiteral("stock2")), column);
    }
    const QString order = dates::col(shown);
    QString select;
    if (head->daily) {
        const Sides s = sql_sides(QStringLiteral("SUM(%1)").arg(column), true);
        select = QStringLiteral("SELECT %1, %2, MIN(%3), 'Stock Entry.' FROM %4 GROUP BY %5 ORDER BY MIN(%6)")
                     .arg(s.debit, s.credit, shown, from, group, order);
    } else {
        const Sides s = sql_sides(column, true);
        select = QStringLiteral("SELECT %1, %2, %3, l.party FROM %4 ORDER BY %5").arg(s.debit, s.credit, shown, from, order);
    }
    b.table.insert_select({QStringLiteral("f8"), QStringLiteral("f9"), QStringLiteral("f2"), QStringLiteral("f4")}, select);
}

} // namespace

void add_stock_expense_lines(LedgerBuild& b) {
    if (b.settings.stk_exp_separate) add_stk_exp_lines(b);
    else add_expense_head_rows(b, expense_heads(), false);
}

void add_stk_exp_lines(LedgerBuild& b) { add_expense_head_rows(b, stk_exp_heads(), true); }

void add_bikri_party_lines(LedgerBuild& b) {
    if (!b.req.commission_firm || b.settings.agent) return;
    QVariantList binds{b.req.party.code};
    const QString window = window_condition(b, QStringLiteral("date"), binds);
    b.table.insert_select({QStringLiteral("f8"), QStringLiteral("f2"), QStringLiteral("f4"), QStringLiteral("f3")},
                          QStringLiteral("SELECT %1, date, CONCAT('Bk.Sale(', date, ')'), 'BIKRI' FROM l1 WHERE client_code = ? AND bikri <> 0")
                                  .arg(sql_amount(QStringLiteral("bikri"))) +
                              window + QStringLiteral(" ORDER BY ") + dates::col(QStringLiteral("date")),
                          binds);
}

} // namespace tavro::ledgers
