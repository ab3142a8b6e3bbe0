#pragma once
// Small fixtures for the tests of the shared balance, dues and crate procedures: rows put
// straight into the year's tables, the settings form's values, and figures read back.
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <initializer_list>
#include <utility>

#include "core/setup_access.h"
#include "platform/db/db.h"

namespace tavro::fixture {

inline void insert(Db& db, const QString& table, const QVariantMap& row) {
    QStringList cols;
    QStringList marks;
    QVariantList values;
    for (auto it = row.begin(); it != row.end(); ++it) {
        cols << quoted_identifier(it.key());
        marks << QStringLiteral("?");
        values << it.value();
    }
    db.execute(QStringLiteral("INSERT INTO ") + quoted_identifier(table) + QStringLiteral(" (") +
                   cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) +
                   QStringLiteral(")"),
               values);
}
inline void insert(const QString& table, const QVariantMap& row) { insert(db_conn, table, row); }

// A line of a per-firm table ("sale", 2 -> sale2).
inline void line(const QString& base, int firm, const QVariantMap& row) { insert(base + QString::number(firm), row); }

// A day's sale to a party in a firm (net and gross amount alike).
inline void sale_to(const QString& party, int firm, const QString& date, double net) {
    line(QStringLiteral("sale"), firm, {{"client_code", party}, {"date", date}, {"net_amt", net}, {"amt", net}});
}
// A receipt from a party in a firm; stamp '1' makes it an advance.
inline void receipt_from(const QString& party, int firm, const QString& date, double amount,
                         const QString& stamp = QStringLiteral("0")) {
    line(QStringLiteral("cash"), firm,
         {{"credit_acc", party}, {"credit_amt", amount}, {"vdate", date}, {"vdate_stamp", stamp}, {"type", "BR"}});
}

// A party of the party master; more columns may be given.
inline void party(const QString& code, const QString& group, QVariantMap more = {}) {
    more.insert(QStringLiteral("code"), code);
    more.insert(QStringLiteral("client_group"), group);
    if (!more.contains(QStringLiteral("name"))) more.insert(QStringLiteral("name"), QStringLiteral("Party ") + code);
    insert(QStringLiteral("tbl_client"), more);
}

// The settings form's values for this test (everything else reads as empty / 0).
inline void settings(std::initializer_list<std::pair<const char*, QVariant>> values) {
    clear_setup_values();
    for (const auto& [control, value] : values) set_setup_value(QString::fromLatin1(control), value);
}

// A number read back (0 when there is no row or it is NULL).
inline double number(const QString& sql, const QVariantList& binds = {}) {
    const QVariant v = db_conn.scalar(sql, binds);
    return v.isNull() ? 0.0 : v.toDouble();
}

// opening, debit_amt, credit_amt, balance of one party as "o/d/c/b" with whole or decimal figures.
inline QString figures(const QString& code, Db& db = db_conn) {
    const auto rows = db.records(
        QStringLiteral("SELECT opening, debit_amt, credit_amt, balance FROM tbl_client WHERE code = ?"), {code});
    if (rows.empty()) return QStringLiteral("missing");
    QStringList parts;
    for (int i = 0; i < 4; ++i) parts << QString::number(rows.front().value(i).toDouble(), 'g', 12);
    return parts.join(QLatin1Char('/'));
}

} // namespace tavro::fixture
