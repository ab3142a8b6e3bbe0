// Charge heads: each day's sum of a sale-line charge (or the sales themselves) as one row of the
// head's ledger, from a table of data; the credit-sale account also gets its customers' daily
// receipts and payments, and the journals that credit it.
#include "ledgers/base/ledger_builders.h"
#include "ledgers/base/ledger_text.h"
#include "platform/db/date_column.h"

namespace tavro::ledgers {

const std::vector<ChargeHead>& charge_heads() {
    // Expressions and filters use the settings as parameters: ? is bound in order from `binds`.
    static const std::vector<ChargeHead> heads{
        {"BARDANA", "bardana", "", false, false},
        {"MAJURI", "loading", "", false, false},
        {"LBRS", "loading", "", false, false},
        {"TULAI", "tulai", "", false, false},
        {"USER", "user_charge", "", false, false},
        {"USER_CHARGE", "user_charge", "", false, false},
        {"COMM", "IF(:manual, comm, comm - disc)", "", false, false},
        {"MTAX", "mtax", "", false, false},
        {"DALALI", "dal", "", false, false},
        {"TRKLOAD", "other_chg", "", false, false},
        {"SALE", "gross_amt", "sale_type = 1", false, false},
        {"UDHAR", "net_amt", "client_code <> 'CASHSALE'", true, false},
        {"CASHSALE", "net_amt", "client_code = 'CASHSALE'", true, false},
        {"CMF", "IF(:disc2, net_amt - disc, net_amt)", "client_code <> 'SPECIAL' AND NOT (:here AND client_code = 'CASHSALE')", true, false},
        {"FIRM", "IF(:disc2, net_amt - disc, net_amt)", "client_code <> 'SPECIAL' AND NOT (:here AND client_code = 'CASHSALE')", false, true},
        {"PURFIRM", "net_amt - disc", "client_code = 'SPECIAL'", false, true},
    };
    return heads;
}

namespace {

// The settings named in a head's text, as literals (they are 0 or 1, never typed text).
QString with_settings(QString text, const LedgerSettings& s) {
    text.replace(QLatin1String(":manual"), s.cash_sale_manual ? QStringLiteral("1") : QStringLiteral("0"));
    text.replace(QLatin1String(":disc2"), s.cash_disc_2 ? QStringLiteral("1") : QStringLiteral("0"));
    text.replace(QLatin1String(":here"), s.cash_here ? QStringLiteral("1") : QStringLiteral("0"));
    return text;
}

// The credit-sale account's receipts (credits to customers), payments (debits to customers that
// are no journals) and openings (journals crediting UDHAR), day by day. The marks are worked out
// in the query: a View writes nothing into the voucher table.
void add_udhar_lines(LedgerBuild& b) {
    const QString cash = firm_table(b, QStringLiteral("cash"));
    const QString j61 = QStringLiteral("(SELECT code FROM tbl_client WHERE client_group = 'J61')");
    const QString mark = QStringLiteral("CASE WHEN debit_acc IN %1 AND LEFT(type, 2) <> 'JE' THEN 2 WHEN credit_acc IN %1 THEN 1 ELSE 0 END").arg(j61);
    const QString sum = QStringLiteral("SUM(debit_amt + disc + extra)");
    // A negative day's sum goes to the other side, as every row of the ledger does.
    const Sides receipt = sql_sides(sum, true), payment = sql_sides(sum, false);
    const QStringList cols{QStringLiteral("f8"), QStringLiteral("f9"), QStringLiteral("f4"), QStringLiteral("f2"), QStringLiteral("f20")};
    for (auto [m, sides] : {std::pair{1, receipt}, std::pair{2, payment}})
        b.table.insert_select(cols,
                              QStringLiteral("SELECT %1, %2, 'Udhar Receipt ', MIN(vdate), 3 FROM %3 WHERE %4 = ? GROUP BY vdate")
                                  .arg(sides.debit, sides.credit, cash, mark),
                              {m});
    b.table.insert_select(cols,
                          QStringLiteral("SELECT %1, %2, 'Opening ', MIN(vdate), 3 FROM %3 WHERE LEFT(type, 2) = 'JE' AND credit_acc = 'UDHAR' "
                                         "GROUP BY vdate")
                              .arg(payment.debit, payment.credit, cash));
}

} // namespace

void add_sale_charge_lines(LedgerBuild& b) {
    for (int c : {2, 4, 6, 10, 11, 12, 13}) b.grid.widths[c] = 0;
    b.grid.widths[3] = 4200;
    const QString family = b.req.party.family();
    const ChargeHead* head = nullptr;
    for (const ChargeHead& h : charge_heads())
        if (family == QLatin1String(h.family)) head = &h;
    if (!head) return;
    b.report_template = QStringLiteral("gled");
    const int firm = head->account_firm ? b.req.party.firm_number : b.req.firm;
    if (b.firms_with(QStringLiteral("sale"), firm, firm).empty()) return;
    const QString expr = with_settings(QString::fromLatin1(head->expression), b.settings);
    QString filter = QStringLiteral("id > 0 AND (%1) <> 0").arg(expr);
    if (*head->filter) filter += QStringLiteral(" AND ") + with_settings(QString::fromLatin1(head->filter), b.settings);
    QString sum = QStringLiteral("SUM(%1)").arg(expr);
    if (family == QLatin1String("UDHAR") && b.req.variant == QLatin1String("QJ"))
        sum = QStringLiteral("IF(%1 - FLOOR(%1) > ?, FLOOR(%1) + 1, FLOOR(%1))").arg(sum);
    const Sides s = sql_sides(head->negated ? QStringLiteral("-(%1)").arg(sum) : sum, true);
    QVariantList binds;
    if (family == QLatin1String("UDHAR") && b.req.variant == QLatin1String("QJ")) binds << b.settings.round_paise << b.settings.round_paise;
    const int days = b.table.insert_select({QStringLiteral("f8"), QStringLiteral("f9"), QStringLiteral("f2"), QStringLiteral("f4")},
                                           QStringLiteral("SELECT %1, %2, MIN(date), 'Sale' FROM %3 WHERE %4 GROUP BY date ORDER BY MIN(%5)")
                                               .arg(s.debit, s.credit, quoted_identifier(firm_table_name(QStringLiteral("sale"), firm)), filter,
                                                    dates::col(QStringLiteral("date"))),
                                           binds);
    if (days == 0 || family != QLatin1String("UDHAR")) return;
    add_udhar_lines(b);
}

} // namespace tavro::ledgers
