#include "masters/party_record.h"

#include <QSqlRecord>

#include "platform/db/db.h"
#include "platform/text/vb.h"

namespace tavro {

namespace {

std::optional<PartyRow> first_party(Db& db, const QString& condition, const QVariantList& binds) {
    const auto rows = db.records(QStringLiteral("select `id`, `code`, `name` from tbl_client where ") + condition +
                                     QStringLiteral(" order by `id` limit 1"),
                                 binds);
    if (rows.empty()) return std::nullopt;
    return PartyRow{rows[0].value(0).toInt(), rows[0].value(1).toString(), rows[0].value(2).toString()};
}

} // namespace

std::optional<PartyRow> find_party_by_code(Db& db, const QString& code) {
    return first_party(db, QStringLiteral("`code` = ?"), {ucase(trim(code))});
}

std::optional<PartyRow> find_party_by_name(Db& db, const QString& name) {
    return first_party(db, QStringLiteral("upper(trim(`name`)) = ?"), {ucase(trim(name))});
}

std::optional<PartyRow> find_mobile_holder(Db& db, const QString& mobile, const QString& except_code) {
    const QString m = ucase(trim(mobile));
    if (trim(except_code).isEmpty())
        return first_party(db, QStringLiteral("(`code` = ? or `short_code` = ?)"), {m, m});
    return first_party(db, QStringLiteral("(`code` = ? or `short_code` = ?) and `code` <> ?"),
                       {m, m, ucase(trim(except_code))});
}

int count_codes_with_prefix(Db& db, const QString& prefix) {
    const QString p = trim(prefix);
    return db
        .scalar(QStringLiteral("select count(*) from tbl_client where upper(left(trim(`code`), ?)) = ?"),
                {int(p.size()), ucase(p)})
        .toInt();
}

QString next_free_party_code(Db& db, const QString& name, const QString& firm_code, const QString& suffix) {
    const QString n = trim(name);
    if (n.isEmpty()) return {};
    const QString head = firm_code + n.left(1);
    // The row count gives the usual number; after parties were removed it can name a code that
    // is still held, so move on to the first free one.
    qint64 number = db.scalar(QStringLiteral("select count(*) as mno  from tbl_client ")).toLongLong() + 1;
    QString code = head + QString::number(number) + suffix;
    while (find_party_by_code(db, code)) code = head + QString::number(++number) + suffix;
    return code;
}

bool write_party(Db& db, const QString& key_code, const PartyColumns& columns) {
    QStringList names;
    QVariantList values;
    for (const auto& [column, value] : columns) {
        names << quoted_identifier(column);
        values << value;
    }
    const QVariant id =
        db.scalar(QStringLiteral("select `id` from tbl_client where `code` = ? order by `id` limit 1"), {key_code});
    if (id.isValid()) {
        values << id;
        db.execute(QStringLiteral("update tbl_client set ") + names.join(QStringLiteral(" = ?, ")) +
                       QStringLiteral(" = ? where `id` = ?"),
                   values);
        return false;
    }
    QStringList marks;
    for (int i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
    db.execute(QStringLiteral("insert into tbl_client (") + names.join(QStringLiteral(", ")) +
                   QStringLiteral(") values (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
               values);
    return true;
}

QString party_date_text(const QString& text) {
    const QString t = trim(text);
    if (auto d = parse_date_text(t)) return d->toString(QStringLiteral("yyyy-MM-dd"));
    const QDate iso = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    return iso.isValid() ? iso.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace tavro
