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

namespace {

constexpr int kDuplicateKey = 1062;   // the server's "duplicate entry" error

QString insert_statement(const PartyColumns& columns, QVariantList& values) {
    QStringList names, marks;
    for (const auto& [column, value] : columns) {
        names << quoted_identifier(column);
        marks << QStringLiteral("?");
        values << value;
    }
    return QStringLiteral("insert into tbl_client (") + names.join(QStringLiteral(", ")) + QStringLiteral(") values (") +
           marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QVariant column_value(const PartyColumns& columns, const QString& name) {
    for (const auto& [column, value] : columns)
        if (column.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
}

} // namespace

DuplicatePartyCode::DuplicatePartyCode(const QString& c)
    : std::runtime_error(QStringLiteral("Party code %1 is held by another party").arg(c).toStdString()), code(c) {}

QString insert_party(Db& db, PartyColumns columns, const std::function<QString()>& next_code,
                     const std::function<void()>& also) {
    // A few clerks may race for the next codes; give up after a bounded number of tries.
    for (int attempt = 0; attempt < 50; ++attempt) {
        const QString code = column_value(columns, QStringLiteral("code")).toString();
        QVariantList values;
        const QString sql = insert_statement(columns, values);
        try {
            db.transaction([&] {
                db.execute(sql, values);
                if (also) also();
            });
            return code;
        } catch (const DbError& e) {
            if (e.number() != kDuplicateKey) throw;
            const QString next = next_code ? next_code() : QString();
            if (trim(next).isEmpty() || next == code) throw DuplicatePartyCode(code);
            for (auto& [column, value] : columns)
                if (column.compare(QStringLiteral("code"), Qt::CaseInsensitive) == 0) value = next;
        }
    }
    throw DuplicatePartyCode(column_value(columns, QStringLiteral("code")).toString());
}

void update_party(Db& db, const QString& key_code, const PartyColumns& columns) {
    QStringList names;
    QVariantList values;
    for (const auto& [column, value] : columns) {
        names << quoted_identifier(column) + QStringLiteral(" = ?");
        values << value;
    }
    values << key_code;
    try {
        db.transaction([&] {
            db.execute(QStringLiteral("update tbl_client set ") + names.join(QStringLiteral(", ")) +
                           QStringLiteral(" where `code` = ?"),
                       values);
        });
    } catch (const DbError& e) {
        if (e.number() == kDuplicateKey) throw DuplicatePartyCode(column_value(columns, QStringLiteral("code")).toString());
        throw;
    }
}

QStringList duplicate_codes(Db& db, const QString& table, const QString& column, int limit) {
    QStringList out;
    const QString c = quoted_identifier(checked_identifier(column));
    for (const QSqlRecord& r : db.records(QStringLiteral("select ") + c + QStringLiteral(" from ") +
                                              quoted_identifier(checked_identifier(table)) + QStringLiteral(" group by ") +
                                              c + QStringLiteral(" having count(*) > 1 order by ") + c +
                                              QStringLiteral(" limit ?"),
                                          {limit}))
        out << r.value(0).toString();
    return out;
}

QStringList ensure_unique_code_key(Db& db, const QString& table, const QString& key, const QString& column) {
    const QString t = quoted_identifier(checked_identifier(table));
    for (const QSqlRecord& r : db.records(QStringLiteral("show index from ") + t))
        if (r.value(QStringLiteral("Non_unique")).toInt() == 0 && r.value(QStringLiteral("Seq_in_index")).toInt() == 1 &&
            r.value(QStringLiteral("Column_name")).toString().compare(column, Qt::CaseInsensitive) == 0)
            return {};
    const QStringList twice = duplicate_codes(db, table, column, 20);
    if (!twice.isEmpty()) return twice;
    const QString k = quoted_identifier(checked_identifier(key));
    db.execute(QStringLiteral("alter table ") + t + QStringLiteral(" drop key if exists ") + k +
               QStringLiteral(", add unique key ") + k + QStringLiteral(" (") +
               quoted_identifier(checked_identifier(column)) + QLatin1Char(')'));
    return {};
}

QString party_date_text(const QString& text) {
    const QString t = trim(text);
    if (auto d = parse_date_text(t)) return d->toString(QStringLiteral("yyyy-MM-dd"));
    const QDate iso = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    return iso.isValid() ? iso.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace tavro
