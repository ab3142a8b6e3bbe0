#include "platform/db/schema.h"

#include "platform/db/date_column.h"
#include "platform/db/db.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>

#include <map>

#include <stdexcept>

namespace tavro::schema {
namespace {

// Constructed on first use: the registrars of the areas run during static initialisation.
std::vector<TableDecl>& registry() {
    static std::vector<TableDecl> r;
    return r;
}

struct Twins {
    QStringList columns;
    std::vector<std::pair<QString, QString>> keys;   // name, column list
};

std::map<QString, Twins>& twin_registry() {
    static std::map<QString, Twins> r;
    return r;
}

const Twins* twins_of(const QString& base) {
    auto it = twin_registry().find(base.toLower());
    return it == twin_registry().end() ? nullptr : &it->second;
}

QString key_clause(const std::pair<QString, QString>& k) {
    return QStringLiteral("KEY ") + quoted_identifier(k.first) + QStringLiteral(" (") + k.second + QLatin1Char(')');
}

TableDecl* find(const QString& base) {
    for (auto& t : registry())
        if (t.name.compare(base, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

QString create_statement(const QString& table, const TableDecl& t) {
    const QString body = full_body(t);
    QString sql = QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quoted_identifier(table) +
                  QStringLiteral(" (\n") + body + QStringLiteral("\n)");
    if (!t.options.trimmed().isEmpty()) sql += QLatin1Char(' ') + t.options.trimmed();
    return sql;
}

} // namespace

QString full_body(const TableDecl& t) {
    QString body = t.body;
    if (const Twins* tw = twins_of(t.name)) {
        for (const QString& c : tw->columns) body += QStringLiteral(",\n  ") + dates::twin_definition(c);
        for (const auto& k : tw->keys) body += QStringLiteral(",\n  ") + key_clause(k);
    }
    return body;
}

void declare(const TableDecl& decl) {
    TableDecl d = decl;
    d.name = checked_identifier(d.name.trimmed()).toLower();
    if (d.body.trimmed().isEmpty())
        throw std::logic_error(QStringLiteral("Table \"%1\" is declared without columns").arg(d.name).toStdString());
    if (TableDecl* old = find(d.name)) {
        // Two areas may declare a table they share, provided they agree on it exactly.
        if (old->per_firm == d.per_firm && old->body.simplified() == d.body.simplified() &&
            old->options.simplified() == d.options.simplified())
            return;
        throw std::logic_error(
            QStringLiteral("Table \"%1\" is declared twice with different definitions").arg(d.name).toStdString());
    }
    registry().push_back(std::move(d));
}

Declare::Declare(const char* name, bool per_firm, const char* body, const char* options) {
    declare(TableDecl{QString::fromUtf8(name), per_firm, QString::fromUtf8(body), QString::fromUtf8(options)});
}

DateColumns::DateColumns(const char* table, std::initializer_list<const char*> columns,
                         std::initializer_list<DateKey> keys) {
    Twins& tw = twin_registry()[checked_identifier(QString::fromUtf8(table).trimmed()).toLower()];
    for (const char* c : columns) {
        const QString name = checked_identifier(QString::fromUtf8(c).trimmed());
        if (!tw.columns.contains(name, Qt::CaseInsensitive)) tw.columns << name;
    }
    for (const DateKey& k : keys) {
        const QString name = checked_identifier(QString::fromUtf8(k.name).trimmed());
        const QString cols = QString::fromUtf8(k.columns).simplified();
        bool known = false;
        for (const auto& old : tw.keys) {
            if (old.first.compare(name, Qt::CaseInsensitive) != 0) continue;
            if (old.second != cols)
                throw std::logic_error(
                    QStringLiteral("Key \"%1\" is declared twice with different columns").arg(name).toStdString());
            known = true;
        }
        if (!known) tw.keys.emplace_back(name, cols);
    }
}

QStringList date_columns(const QString& base) {
    const Twins* tw = twins_of(base);
    return tw ? tw->columns : QStringList{};
}

void ensure_date_columns(Db& db, int firms) {
    for (const auto& [base, tw] : twin_registry()) {
        const TableDecl* t = find(base);
        if (!t) continue;
        QStringList names;
        if (t->per_firm) {
            for (int f = 1; f <= firms; ++f) names << base + QString::number(f);
        } else {
            names << base;
        }
        for (const QString& table : names) {
            if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                                         "DATABASE() AND table_name = LOWER(?)"),
                          {table})
                    .toInt() == 0)
                continue;
            QStringList have_columns, have_keys;
            for (const QSqlRecord& r : db.records(QStringLiteral("SHOW COLUMNS FROM ") + quoted_identifier(table)))
                have_columns << r.value(0).toString().toLower();
            for (const QSqlRecord& r : db.records(QStringLiteral("SHOW INDEX FROM ") + quoted_identifier(table)))
                have_keys << r.value(QStringLiteral("Key_name")).toString().toLower();
            QStringList adds;
            for (const QString& c : tw.columns)
                if (!have_columns.contains(dates::col(c).toLower()))
                    adds << QStringLiteral("ADD COLUMN ") + dates::twin_definition(c);
            for (const auto& k : tw.keys)
                if (!have_keys.contains(k.first.toLower())) adds << QStringLiteral("ADD ") + key_clause(k);
            if (!adds.isEmpty())
                db.execute(QStringLiteral("ALTER TABLE ") + quoted_identifier(table) + QLatin1Char(' ') +
                           adds.join(QStringLiteral(", ")));
        }
    }
}

// The column definitions of a declaration's body: one per line that starts with a quoted name
// (keys start with KEY, PRIMARY, UNIQUE ...). "name" -> the definition as written.
std::vector<std::pair<QString, QString>> declared_columns(const TableDecl& t) {
    std::vector<std::pair<QString, QString>> out;
    for (QString line : t.body.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (!line.startsWith(QLatin1Char('`'))) continue;
        const qsizetype close = line.indexOf(QLatin1Char('`'), 1);
        if (close < 0) continue;
        if (line.endsWith(QLatin1Char(','))) line.chop(1);
        out.emplace_back(line.mid(1, close - 1).toLower(), line);
    }
    return out;
}

void ensure_declared_columns(Db& db, int firms) {
    QHash<QString, QSet<QString>> have;
    for (const QSqlRecord& r : db.records(QStringLiteral(
             "SELECT LOWER(table_name), LOWER(column_name) FROM information_schema.columns WHERE table_schema = DATABASE()")))
        have[r.value(0).toString()].insert(r.value(1).toString());
    for (const TableDecl& t : registry()) {
        QStringList names;
        if (t.per_firm) {
            for (int f = 1; f <= firms; ++f) names << t.name + QString::number(f);
        } else {
            names << t.name;
        }
        const auto columns = declared_columns(t);
        for (const QString& table : names) {
            const auto found = have.constFind(table.toLower());
            if (found == have.constEnd()) continue;
            QStringList adds;
            for (const auto& [name, definition] : columns)
                // A counter column needs a key of its own; a table without it is not ours to rebuild.
                if (!found->contains(name) && !definition.contains(QLatin1String("AUTO_INCREMENT"), Qt::CaseInsensitive))
                    adds << QStringLiteral("ADD COLUMN ") + definition;
            if (!adds.isEmpty())
                db.execute(QStringLiteral("ALTER TABLE ") + quoted_identifier(table) + QLatin1Char(' ') +
                           adds.join(QStringLiteral(", ")));
        }
    }
}

const std::vector<TableDecl>& tables() { return registry(); }

bool knows(const QString& base) { return find(base) != nullptr; }

bool is_per_firm(const QString& base) {
    const TableDecl* t = find(base);
    return t && t->per_firm;
}

int column_width(const QString& table, const QString& column) {
    const TableDecl* t = find(table);
    if (!t) {
        // "sale1": the per-firm table sale of firm 1.
        QString base = table;
        while (!base.isEmpty() && base.back().isDigit()) base.chop(1);
        t = base.size() < table.size() ? find(base) : nullptr;
        if (!t || !t->per_firm) return 0;
    }
    const QRegularExpression re(QStringLiteral("`%1`\\s+(?:VAR)?CHAR\\s*\\(\\s*(\\d+)\\s*\\)")
                                    .arg(QRegularExpression::escape(column)),
                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(t->body);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

void create_all(Db& db, int firms) {
    if (firms < 0 || firms > 99)
        throw std::invalid_argument(QStringLiteral("Firm count %1 is out of range").arg(firms).toStdString());
    for (const TableDecl& t : registry()) {
        if (t.per_firm) {
            for (int f = 1; f <= firms; ++f) db.execute(create_statement(t.name + QString::number(f), t));
        } else {
            db.execute(create_statement(t.name, t));
        }
    }
}

void create_year_database(Db& db, const QString& database, int firms) {
    // Texts in any script (a rupee sign in a narration) whatever the server's own default.
    db.execute(QStringLiteral("CREATE DATABASE IF NOT EXISTS ") + quoted_identifier(database) +
               QStringLiteral(" CHARACTER SET %1 COLLATE %2").arg(QLatin1String(kTextCharset), QLatin1String(kTextCollation)));
    db.use_database(database);
    create_all(db, firms);
}

QStringList convert_text_columns(Db& db) {
    const QString collation = QLatin1String(kTextCollation);
    const QString charset = QLatin1String(kTextCharset);
    // Temporary tables created later take the database's default: it must match the tables'.
    if (db.scalar(QStringLiteral("SELECT default_collation_name FROM information_schema.schemata "
                                 "WHERE schema_name = DATABASE()")).toString() != collation)
        db.execute(QStringLiteral("ALTER DATABASE CHARACTER SET %1 COLLATE %2").arg(charset, collation));
    QStringList pending;
    for (const QSqlRecord& r : db.records(
             QStringLiteral("SELECT t.table_name FROM information_schema.tables t WHERE t.table_schema = DATABASE() "
                            "AND t.table_type = 'BASE TABLE' AND (t.table_collation <> ? OR EXISTS ("
                            "SELECT 1 FROM information_schema.columns c WHERE c.table_schema = t.table_schema "
                            "AND c.table_name = t.table_name AND c.collation_name <> ?)) ORDER BY t.table_name"),
             {collation, collation}))
        pending << r.value(0).toString();
    QStringList converted;
    QStringList refused;
    QString first_error;
    for (const QString& table : pending) {
        try {
            db.execute(QStringLiteral("ALTER TABLE %1 CONVERT TO CHARACTER SET %2 COLLATE %3")
                           .arg(quoted_identifier(table), charset, collation));
            converted << table;
        } catch (const DbError& e) {
            refused << table;
            if (first_error.isEmpty()) first_error = e.text();
        }
    }
    if (!refused.isEmpty())
        throw DbError(0, QStringLiteral("The text of %1 could not be converted to Unicode (%2); the table is kept as "
                                        "it was.").arg(refused.join(QStringLiteral(", ")), first_error));
    return converted;
}

} // namespace tavro::schema
