// Charge heads: each day's sum of a sale-line charge (or the sales themselves) as one row of the
// head's ledger, from a table of data; the credit-sale account also gets its customers' daily
// receipts and payments, and the journals that credit it.
#include "ledgers/base/ledger_builders.h"
#include "ledgers/base/ledger_text.h"
#include "platform/db/date_column.h"
#include "platform/text/vb.h"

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

const QString kJ61 = QStringLiteral("(SELECT code FROM tbl_client WHERE client_group = 'J61')");

// One row per voucher date of the firm's vouchers carrying a mark (worked out in the query: a
// View writes nothing into the voucher table), the day's sum on the side given; a negative day's
// sum goes to the other side, as every row of the ledger does.
void add_voucher_days(LedgerBuild& b, const QString& where, const QString& sum, const QString& particulars, bool credit) {
    const Sides sides = sql_sides(QStringLiteral("SUM(%1)").arg(sum), credit);
    b.table.insert_select({QStringLiteral("f8"), QStringLiteral("f9"), QStringLiteral("f4"), QStringLiteral("f2"), QStringLiteral("f20")},
                          QStringLiteral("SELECT %1, %2, ?, MIN(vdate), 3 FROM %3 WHERE %4 GROUP BY vdate")
                              .arg(sides.debit, sides.credit, firm_table(b, QStringLiteral("cash")), where),
                          {particulars});
}

// The credit-sale account's receipts (credits to customers), payments (debits to customers that
// are no journals) and openings (journals crediting UDHAR), day by day.
void add_udhar_lines(LedgerBuild& b) {
    const QString mark = QStringLiteral("CASE WHEN debit_acc IN %1 AND LEFT(type, 2) <> 'JE' THEN 2 WHEN credit_acc IN %1 THEN 1 ELSE 0 END").arg(kJ61);
    const QString sum = QStringLiteral("debit_amt + disc + extra");
    add_voucher_days(b, mark + QStringLiteral(" = 1"), sum, QStringLiteral("Udhar Receipt "), true);
    add_voucher_days(b, mark + QStringLiteral(" = 2"), sum, QStringLiteral("Udhar Receipt "), false);
    add_voucher_days(b, QStringLiteral("LEFT(type, 2) = 'JE' AND credit_acc = 'UDHAR'"), sum, QStringLiteral("Opening "), false);
}

} // namespace

void add_sale_charge_lines(LedgerBuild& b) {
    set_head_layout(b);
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
    if (b.settings.round_off) add_rounded_udhar_ledger(b);
    else add_udhar_lines(b);
}

void add_rounded_udhar_ledger(LedgerBuild& b) {
    set_head_layout(b);
    b.table.clear();
    b.report_template = QStringLiteral("gled");
    // The customers' openings of the firm, dated the financial year's first day.
    b.table.count_statement();
    const QVariant opening = b.db().scalar(
        QStringLiteral("SELECT SUM(amount) FROM client_open WHERE firm = ? AND client_id IN %1").arg(kJ61), {b.req.firm});
    if (!opening.isNull()) {
        const Sides s = sides_of(opening.toDouble(), false);
        b.table.insert({QStringLiteral("f2"), QStringLiteral("f4"), QStringLiteral("f8"), QStringLiteral("f9")},
                       {format_date(year_start(b.req.year_text)), QStringLiteral("Opening"), s.debit, s.credit});
    }
    // Each customer's day rounded to the rupee by "round_paise" (up only above it), then the day's sum.
    const QString sale = firm_table(b, QStringLiteral("sale"));
    const QString rounded = QStringLiteral("IF(SUM(net_amt) - FLOOR(SUM(net_amt)) > ?, FLOOR(SUM(net_amt)) + 1, FLOOR(SUM(net_amt)))");
    const Sides day = sql_sides(QStringLiteral("SUM(r)"), false);
    const int days = b.table.insert_select(
        {QStringLiteral("f8"), QStringLiteral("f9"), QStringLiteral("f2"), QStringLiteral("f4")},
        QStringLiteral("SELECT %1, %2, MIN(date), 'Sale' FROM (SELECT MIN(date) AS date, MIN(date_dt) AS date_dt, %3 AS r FROM %4 "
                       "WHERE id > 0 AND client_code <> 'CASHSALE' AND net_amt <> 0 GROUP BY date, client_code) c "
                       "GROUP BY date ORDER BY MIN(date_dt)")
            .arg(day.debit, day.credit, rounded, sale),
        {b.settings.round_paise + 1e-9});
    if (days == 0) {
        b.notice = QStringLiteral("No Sale entry Exist");
        return;
    }
    // A voucher with customers on both sides counts as a journal debit only.
    const QString sum = QStringLiteral("debit_amt + disc + extra - d5");
    add_voucher_days(b, QStringLiteral("credit_acc IN %1 AND debit_acc NOT IN %1").arg(kJ61), sum, QStringLiteral("Udhar Receipt "), true);
    add_voucher_days(b, QStringLiteral("debit_acc IN %1").arg(kJ61), sum, QStringLiteral("JEC "), false);
}

} // namespace tavro::ledgers
