#include <QSqlQuery>

#include "core/state.h"
#include "ledgers/base/ledger_builders.h"
#include "ledgers/base/ledger_text.h"
#include "platform/db/date_column.h"
#include "platform/text/vb.h"

namespace tavro::ledgers {

QString firm_table(const LedgerBuild& b, const QString& base) {
    return quoted_identifier(firm_table_name(base, b.req.firm));
}

QStringList cols(std::initializer_list<const char*> names) {
    QStringList out;
    for (const char* n : names) out << QString::fromLatin1(n);
    return out;
}

QString branch_code(int firm) {
    return firm >= 0 && firm < int(firm_branch_code.size()) ? firm_branch_code[size_t(firm)] : QString();
}

void set_head_layout(LedgerBuild& b) {
    for (int c : {2, 4, 6, 10, 11, 12, 13}) b.grid.widths[c] = 0;
    b.grid.widths[3] = 4200;
}

QString window_condition(const LedgerBuild& b, const QString& column, QVariantList& binds) {
    if (b.req.all_range) return {};
    binds << dates::value(b.req.from) << dates::value(b.req.to);
    return QStringLiteral(" AND ") + dates::between(column);
}

void add_opening_line(LedgerBuild& b) {
    b.table.count_statement();
    QSqlQuery q = b.db().query(QStringLiteral("SELECT amount, date_r FROM client_open WHERE client_id = ? AND firm = ? ORDER BY id"),
                               {b.req.party.code, b.req.firm});
    int n = 0;
    double total = 0;
    QString refs;
    while (q.next()) {
        ++n;
        total += q.value(0).toDouble();
        refs = refs.trimmed() + QLatin1Char('/') + q.value(1).toString();
    }
    if (n == 0) return;
    const QDate start = year_start(b.req.year_text);
    b.opening_date = start.isValid() ? format_date(start) : b.req.from;
    b.party_opening = total;
    const Sides s = total > 0 ? Sides{format_number(total, kOpeningAmount), QString()}
                              : Sides{QString(), format_number(-total, kOpeningAmount)};
    b.table.insert({QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("f3"), QStringLiteral("f4"), QStringLiteral("f20"),
                    QStringLiteral("f11"), QStringLiteral("f8"), QStringLiteral("f9")},
                   {refs, b.opening_date, QStringLiteral("Opening"), refs, -100, b.req.party.list_text, s.debit, s.credit});
}

void add_voucher_lines(LedgerBuild& b, const VoucherOptions& o) {
    const LedgerParty& p = b.req.party;
    if (p.family() == QLatin1String("UDHAR")) return;   // credit accounts get their rows elsewhere
    const bool sub_party = p.group == QLatin1String("C541");
    // The code the row is judged against: a sub-party's tagged voucher is the debit account's.
    const QString match = sub_party ? QStringLiteral("IF(vdate_r <> '', debit_acc, ?)") : QStringLiteral("?");
    QString dr = QStringLiteral("debit_amt"), cr = QStringLiteral("credit_amt");
    if (p.group == QLatin1String("J61") && o.customer_discount) {
        if (b.req.variant == QLatin1String("JV")) dr = cr = QStringLiteral("credit_amt");
        else dr = QStringLiteral("(debit_amt + disc)"), cr = QStringLiteral("(credit_amt + disc)");
    }
    const QString m = QStringLiteral("UPPER(TRIM(v.m))");
    const QString is_dr = QStringLiteral("(UPPER(TRIM(debit_acc)) = %1)").arg(m);
    const QString is_cr = QStringLiteral("(UPPER(TRIM(credit_acc)) = %1)").arg(m);
    const QString open_journal = QStringLiteral("(LEFT(type, 2) = 'JE' AND %1 = 'OPEN')").arg(m);
    const QString f8 = QStringLiteral("IF(%1, IF(%2, '', %3), IF(%4, %5, ''))")
                           .arg(open_journal, is_cr, sql_amount(QStringLiteral("v.da")), is_dr, sql_amount(QStringLiteral("v.ca")));
    const QString f9 = QStringLiteral("IF(%1, IF(%2, %3, ''), IF(%4, %5, ''))")
                           .arg(open_journal, is_dr, sql_amount(QStringLiteral("v.ca")), is_cr, sql_amount(QStringLiteral("v.da")));
    const QString other_is_credit = QStringLiteral("(UPPER(TRIM(debit_acc)) = TRIM(v.m))");
    QString f4 = QStringLiteral("UPPER(IF(%1, cname, dname))").arg(other_is_credit);
    if (b.settings.agent) f4 = QStringLiteral("CONCAT(%1, '(', voc_no, ')')").arg(f4);
    const QString table = firm_table(b, b.req.petty ? QStringLiteral("pcash") : QStringLiteral("cash"));
    const QString where = QStringLiteral("(debit_acc = ? OR credit_acc = ?%1)%2")
                              .arg(sub_party ? QStringLiteral(" OR vdate_r = ?") : QString(),
                                   o.skip_jeb ? QStringLiteral(" AND type <> 'JEB'") : QString());
    QVariantList binds{p.code, p.code, p.code};
    if (sub_party) binds << p.code;
    b.table.insert_select(
        {QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("f3"), QStringLiteral("f4"), QStringLiteral("f5"), QStringLiteral("f6"),
         QStringLiteral("f7"), QStringLiteral("f8"), QStringLiteral("f9"), QStringLiteral("f10"), QStringLiteral("f11"), QStringLiteral("f14"),
         QStringLiteral("f15"), QStringLiteral("f19"), QStringLiteral("f20")},
        QStringLiteral("SELECT voc_no, vdate, type, %1, narration, '', vdate, %2, %3, %4, ?, id, vdate_stamp, IF(%5, cname, dname), 1 "
                       "FROM (SELECT c.*, %6 AS m, %7 AS da, %8 AS ca FROM %9 c WHERE %10) v ORDER BY id")
            .arg(f4, f8, f9, sql_number_text(QStringLiteral("v.ca - v.da")), other_is_credit, match, dr, cr, table, where),
        QVariantList{p.list_text} + binds);
}

void add_discount_account_lines(LedgerBuild& b) {
    // Only a firm account has discounts of its own: the voucher's firm index is 0-based, and -1
    // (no firm) belongs to no account.
    const int firm = b.req.party.account_firm();
    if (!b.settings.agent || firm <= 0) return;
    const QString total = sql_amount(QStringLiteral("SUM(disc)"));
    b.table.insert_select({QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("f3"), QStringLiteral("f4"), QStringLiteral("f5"),
                           QStringLiteral("f7"), QStringLiteral("f8"), QStringLiteral("f10"), QStringLiteral("f11"), QStringLiteral("f19"),
                           QStringLiteral("f20")},
                          QStringLiteral("SELECT '0', MIN(vdate), 'JE (0)', 'DISCOUNT', 'Discount', MIN(vdate), %1, %1, ?, 'Discount', 1 "
                                         "FROM %2 WHERE disc > 0 AND firm = ? GROUP BY vdate")
                              .arg(total, firm_table(b, b.req.petty ? QStringLiteral("pcash") : QStringLiteral("cash"))),
                          {b.req.party.list_text, firm - 1});
}

} // namespace tavro::ledgers
