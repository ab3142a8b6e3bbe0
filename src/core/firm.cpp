#include "core/firm.h"

#include <QRegularExpression>
#include <stdexcept>

#include "core/state.h"
#include "platform/db/db.h"

namespace tavro {

QString firm_table(const QString& base) { return firm_table_name(base, firm_no); }

QString checked_year_text(const QString& year_text) {
    static const QRegularExpression re(QStringLiteral("^(\\d{4})(\\d{4})$"));
    const auto m = re.match(year_text);
    if (!m.hasMatch() || m.captured(2).toInt() != m.captured(1).toInt() + 1)
        throw std::invalid_argument("not a financial-year text: " + year_text.toStdString());
    return year_text;
}

QString checked_db_prefix(const QString& prefix) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]*$"));
    if (!re.match(prefix).hasMatch())
        throw std::invalid_argument("not a database-name prefix: " + prefix.toStdString());
    return prefix;
}

QString year_database_name(const QString& year_text) {
    const QString prefix = db_prefix.isEmpty() ? kStandardDbPrefix : checked_db_prefix(db_prefix);
    return checked_identifier(prefix + checked_year_text(year_text));
}

QString firm_database_name(const QString& list_no, const QString& year_text) {
    return checked_identifier(checked_db_prefix(list_no) + "_" + checked_year_text(year_text));
}

QString financial_year_of(int year, int month) {
    const int start = month >= 4 ? year : year - 1;
    return QString::number(start) + QString::number(start + 1);
}

} // namespace tavro
