#include "platform/db/date_column.h"

#include "platform/db/db.h"

namespace tavro::dates {

QString col(const QString& text_column) {
    return text_column.trimmed() + QStringLiteral("_dt");
}

QVariant value(const QString& ddmmyyyy) {
    const QDate d = QDate::fromString(ddmmyyyy.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

QVariant value(const QDate& date) {
    return date.isValid() ? QVariant(date) : QVariant(QMetaType::fromType<QDate>());
}

QString up_to(const QString& c) { return col(c) + QStringLiteral(" <= ?"); }
QString before(const QString& c) { return col(c) + QStringLiteral(" < ?"); }
QString from(const QString& c) { return col(c) + QStringLiteral(" >= ?"); }
QString after(const QString& c) { return col(c) + QStringLiteral(" > ?"); }
QString on(const QString& c) { return col(c) + QStringLiteral(" = ?"); }
QString between(const QString& c) { return col(c) + QStringLiteral(" BETWEEN ? AND ?"); }

QString strict_date_expression(const QString& sql_text) {
    // The server's own STR_TO_DATE accepts "1/4/2020" and turns 31/02 into a zero date; this reads
    // exactly dd/mm/yyyy and checks the day exists by building the date from its parts (only
    // functions a generated column may use).
    const QString t = QStringLiteral("TRIM(%1)").arg(sql_text);
    const QString y = QStringLiteral("SUBSTRING(%1, 7, 4)").arg(t);
    const QString m = QStringLiteral("SUBSTRING(%1, 4, 2)").arg(t);
    const QString d = QStringLiteral("SUBSTRING(%1, 1, 2)").arg(t);
    const QString built =
        QStringLiteral("(MAKEDATE(%1, 1) + INTERVAL (%2 - 1) MONTH + INTERVAL (%3 - 1) DAY)").arg(y, m, d);
    return QStringLiteral("IF(%1 REGEXP '^[0-9]{2}/[0-9]{2}/[0-9]{4}$' AND %2 >= 1000 AND MONTH(%4) = %3 "
                          "AND DAYOFMONTH(%4) = %5, %4, NULL)")
        .arg(t, y, m, built, d);
}

QString twin_definition(const QString& text_column) {
    const QString c = checked_identifier(text_column.trimmed());
    return quoted_identifier(col(c)) + QStringLiteral(" DATE AS (") + strict_date_expression(quoted_identifier(c)) +
           QStringLiteral(") PERSISTENT INVISIBLE");
}

} // namespace tavro::dates
