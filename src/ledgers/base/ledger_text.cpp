#include "ledgers/base/ledger_text.h"

#include <QLocale>
#include <cmath>

#include "platform/text/vb.h"

namespace tavro::ledgers {

Sides sides_of(double amount, bool positive_is_credit, const QString& pattern) {
    const bool negative = amount < 0;
    const QString text = format_number(std::fabs(amount), pattern);
    const bool credit = negative ? !positive_is_credit : positive_is_credit;
    return credit ? Sides{QString(), text} : Sides{text, QString()};
}

QString balance_text(double balance) {
    if (balance == 0) return QStringLiteral("Nil");
    return format_number(std::fabs(balance), kBalanceAmount) +
           (balance > 0 ? QStringLiteral("  Dr") : QStringLiteral("  Cr"));
}

QString closing_text(double net) {
    if (net == 0) return {};
    return format_number(std::fabs(net), kCellAmount);
}

QDate year_start(const QString& year_text) {
    bool ok = false;
    const int y = year_text.left(4).toInt(&ok);
    return ok && y > 1900 ? QDate(y, 4, 1) : QDate();
}

QDate year_end(const QString& year_text) {
    const QDate s = year_start(year_text);
    return s.isValid() ? QDate(s.year() + 1, 3, 31) : QDate();
}

int month_order(const QDate& date) {
    if (!date.isValid()) return 0;
    return date.month() <= 3 ? date.month() + 12 : date.month();
}

QString month_name(const QDate& date) {
    return date.isValid() ? QLocale(QLocale::English).monthName(date.month()) : QString();
}

QString sql_amount(const QString& expr) {
    // CAST to DECIMAL rounds half away from zero, as the pattern does; "0.50" loses its zero.
    const QString d = QStringLiteral("CAST(CAST(ROUND(%1, 2) AS DECIMAL(22,2)) AS CHAR)").arg(expr);
    return QStringLiteral("REGEXP_REPLACE(%1, '^(-?)0\\\\.', '\\\\1.')").arg(d);
}

Sides sql_sides(const QString& amount_expr, bool positive_is_credit) {
    const QString neg = QStringLiteral("(%1) < 0").arg(amount_expr);
    const QString abs = sql_amount(QStringLiteral("ABS(%1)").arg(amount_expr));
    const QString on_credit = positive_is_credit ? QStringLiteral("NOT (%1)").arg(neg) : neg;
    return {QStringLiteral("IF(%1, '', %2)").arg(on_credit, abs), QStringLiteral("IF(%1, %2, '')").arg(on_credit, abs)};
}

QString sql_number_text(const QString& expr) {
    return QStringLiteral("CAST(CAST(%1 AS DOUBLE) AS CHAR)").arg(expr);
}

QString sql_value(const QString& text_column) {
    // The leading number of the text, as the old val() read it; empty and text-only give 0.
    return QStringLiteral("COALESCE(CAST(NULLIF(REGEXP_SUBSTR(TRIM(%1), '^[-+]?[0-9]*\\\\.?[0-9]+'), '') AS DOUBLE), 0)").arg(text_column);
}

} // namespace tavro::ledgers
