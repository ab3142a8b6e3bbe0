#include "main/maintenance_runner.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSqlRecord>
#include <stdexcept>

#include "core/access_code.h"
#include "core/state.h"
#include "platform/db/schema.h"
#include "platform/dialogs/dialogs.h"
#include "platform/files/paths.h"

namespace tavro::maintenance {

Column text_column(const QString& name, int length) {
    return {name, QStringLiteral("VARCHAR(%1) NOT NULL DEFAULT ''").arg(length)};
}

Column number_column(const QString& name, const QString& type) {
    return {name, type + QStringLiteral(" NOT NULL DEFAULT 0")};
}

int Steps::exec(const QString& sql, const QVariantList& binds) {
    report_.refused_statement = sql;
    const int n = db_.execute(sql, binds);
    report_.refused_statement.clear();
    report_.ran << sql;
    return n;
}

QSqlQuery Steps::query(const QString& sql, const QVariantList& binds) {
    report_.refused_statement = sql;
    QSqlQuery q = db_.query(sql, binds);
    report_.refused_statement.clear();
    report_.ran << sql;
    return q;
}

// The server keeps table names in lower case (the connection refuses one that does not), so the
// look-ups compare with table_name itself: the server then reads only that table's definition
// instead of opening every table of the database.
bool Steps::table_exists(const QString& table, const QString& database) {
    checked_identifier(table);
    if (!database.isEmpty()) checked_identifier(database);
    const QVariant n = db_.scalar(
        QStringLiteral("select count(*) from information_schema.tables where table_schema = %1 "
                       "and table_name = lower(?)")
            .arg(database.isEmpty() ? QStringLiteral("database()") : QStringLiteral("?")),
        database.isEmpty() ? QVariantList{table} : QVariantList{database, table});
    return n.toInt() > 0;
}

void Steps::create_table(const QString& table, const QString& body, const QString& options, const QString& database) {
    const QString name = database.isEmpty() ? quoted_identifier(table) : qualified_table(database, table);
    if (table_exists(table, database)) {
        pass_over(QStringLiteral("table %1 exists").arg(name));
        return;
    }
    QString sql = QStringLiteral("CREATE TABLE ") + name + QStringLiteral(" (") + body + QStringLiteral("\n)");
    if (!options.trimmed().isEmpty()) sql += QLatin1Char(' ') + options.trimmed();
    exec(sql);
}

void Steps::create_declared(const QString& base, const QString& table, const QString& database) {
    for (const schema::TableDecl& t : schema::tables()) {
        if (t.name.compare(base, Qt::CaseInsensitive) == 0) {
            create_table(table, schema::full_body(t), t.options, database);
            return;
        }
    }
    throw std::logic_error(QStringLiteral("No table \"%1\" is declared").arg(base).toStdString());
}

void Steps::drop_table(const QString& table) {
    if (!table_exists(table)) {
        pass_over(QStringLiteral("no table %1 to drop").arg(table));
        return;
    }
    exec(QStringLiteral("DROP TABLE ") + quoted_identifier(table));
}

QList<Steps::ColumnInfo> Steps::column_info(const QString& table) {
    QList<ColumnInfo> out;
    QSqlQuery q = db_.query(QStringLiteral("select column_name, column_type, character_set_name, is_nullable "
                                           "from information_schema.columns where table_schema = database() "
                                           "and table_name = lower(?) order by ordinal_position"),
                            {checked_identifier(table)});
    while (q.next()) {
        out.push_back({q.value(0).toString().trimmed(), q.value(1).toString().trimmed().toLower(),
                       q.value(2).toString().trimmed().toLower(),
                       q.value(3).toString().compare(QLatin1String("NO"), Qt::CaseInsensitive) == 0});
    }
    return out;
}

namespace {

const Steps::ColumnInfo* find_column(const QList<Steps::ColumnInfo>& cols, const QString& name) {
    for (const auto& c : cols)
        if (c.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// "VARCHAR(100) CHARACTER SET latin1 ..." -> type "varchar(100)", charset "latin1" (empty when
// the definition names none).
void split_definition(const QString& definition, QString& type, QString& charset) {
    const QStringList words = definition.simplified().split(QLatin1Char(' '));
    type = words.value(0).toLower();
    charset.clear();
    for (int i = 0; i + 2 < words.size(); ++i)
        if (words[i].compare(QLatin1String("CHARACTER"), Qt::CaseInsensitive) == 0 &&
            words[i + 1].compare(QLatin1String("SET"), Qt::CaseInsensitive) == 0)
            charset = words[i + 2].toLower();
}

int varchar_length(const QString& type) {
    if (!type.startsWith(QLatin1String("varchar("))) return -1;
    return type.mid(8, type.size() - 9).toInt();
}

} // namespace

// A table that does not exist is no change in place: its statement goes to the server, which
// refuses it, and the run ends there with the server's message.
void Steps::add_columns(const QString& table, const QList<Column>& columns, const QString& place,
                        const Confirm& confirm) {
    const QList<ColumnInfo> have = table_exists(table) ? column_info(table) : QList<ColumnInfo>{};
    QStringList adds;
    for (const Column& c : columns) {
        if (find_column(have, c.name)) {
            pass_over(QStringLiteral("%1.%2 exists").arg(table, c.name));
            continue;
        }
        adds << QStringLiteral("ADD COLUMN ") + quoted_identifier(c.name.trimmed()) + QLatin1Char(' ') + c.definition;
    }
    if (adds.isEmpty()) return;
    if (!place.isEmpty()) adds.last() += QLatin1Char(' ') + place;
    const QString sql = QStringLiteral("ALTER TABLE ") + quoted_identifier(table) + QLatin1Char(' ') +
                        adds.join(QStringLiteral(", "));
    if (confirm && !confirm(sql)) {
        pass_over(QStringLiteral("declined: %1").arg(sql));
        return;
    }
    exec(sql);
}

void Steps::drop_column(const QString& table, const QString& column) {
    if (table_exists(table) && !find_column(column_info(table), column)) {
        pass_over(QStringLiteral("no column %1.%2 to drop").arg(table, column));
        return;
    }
    exec(QStringLiteral("ALTER TABLE ") + quoted_identifier(table) + QStringLiteral(" DROP COLUMN ") +
         quoted_identifier(column));
}

void Steps::change_columns(const QString& table, const QList<Column>& columns) {
    const QList<ColumnInfo> have = table_exists(table) ? column_info(table) : QList<ColumnInfo>{};
    QStringList changes;
    for (const Column& c : columns) {
        if (const ColumnInfo* old = find_column(have, c.name)) {
            QString type, charset;
            split_definition(c.definition, type, charset);
            const bool same_charset = charset.isEmpty() || charset == old->charset;
            const bool same = old->type == type && same_charset && old->not_null;
            const int want = varchar_length(type), is = varchar_length(old->type);
            const bool wider = want > 0 && is > want && same_charset;
            if (same || wider) {
                pass_over(QStringLiteral("%1.%2 is %3 already").arg(table, c.name, old->type));
                continue;
            }
        }
        changes << QStringLiteral("MODIFY COLUMN ") + quoted_identifier(c.name.trimmed()) + QLatin1Char(' ') +
                       c.definition;
    }
    if (changes.isEmpty()) return;
    exec(QStringLiteral("ALTER TABLE ") + quoted_identifier(table) + QLatin1Char(' ') +
         changes.join(QStringLiteral(", ")));
}

RunReport run_steps(Db& db, const std::function<void(Steps&)>& body) {
    RunReport report;
    Steps steps(db, report);
    try {
        body(steps);
        report.refused_statement.clear();
    } catch (const DbError& e) {
        report.refused = true;
        report.error_number = e.number();
        report.error_text = e.text();
    } catch (const std::invalid_argument& e) {
        // A name from a setting that is not a plain name: nothing is sent with it.
        report.refused = true;
        report.error_text = QString::fromStdString(e.what());
    }
    return report;
}

RunReport run_steps(Db& db, const std::function<void(Steps&)>& body, const QString& closing) {
    return run_steps(db, [&](Steps& s) {
        body(s);
        msg_box(closing);
    });
}

QString per_firm_table(const QString& base, int firm) {
    if (firm < 1 || firm > 99)
        throw std::invalid_argument(QStringLiteral("Firm number %1 is out of range").arg(firm).toStdString());
    return checked_identifier(base + QString::number(firm));
}

QString qualified_table(const QString& database, const QString& table) {
    return quoted_identifier(database) + QLatin1Char('.') + quoted_identifier(table);
}

QList<int> firms_upto(int last) {
    QList<int> firms;
    for (int f = 1; f <= last; ++f) firms << f;
    return firms;
}

OtherYearDatabases other_year_databases() {
    const QString file = paths::settings_file();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings ini(file, QSettings::IniFormat);
    auto value = [&](const char* key, const char* fallback) {
        const QString k = QStringLiteral("maintenance/") + QLatin1String(key);
        if (!ini.contains(k)) ini.setValue(k, QLatin1String(fallback));
        return ini.value(k).toString().trimmed();
    };
    OtherYearDatabases d;
    d.new_pur = value("new_pur_database", "qd_tavro_mis_20162017");
    d.all_customer = value("all_customer_database", "qyr_tavro_mis_20192020");
    d.sub_code = value("sub_code_database", "tavro_mis_20142015");
    d.opening_stamp = value("opening_stamp_database", "tavro_mis_20132014");
    ini.sync();
    return d;
}

bool operator_allowed(const QString& title) { return refuse_unless_admin() && ask_access_code(title); }

QString refusal_text(const RunReport& report) {
    QString text = report.error_text;
    if (!report.refused_statement.isEmpty())
        text += QStringLiteral("\n\nStatement refused:\n") + report.refused_statement;
    if (report.ran.isEmpty()) {
        text += QStringLiteral("\n\nNothing was changed before it.");
    } else {
        const int shown = 12;
        text += QStringLiteral("\n\n%1 statement(s) ran before it and stay in force:").arg(report.ran.size());
        const int from = std::max(0, int(report.ran.size()) - shown);
        if (from > 0) text += QStringLiteral("\n...");
        for (int i = from; i < report.ran.size(); ++i) text += QLatin1Char('\n') + report.ran[i].simplified().left(200);
    }
    return text;
}

void show_refusal(const RunReport& report) {
    msg_box(refusal_text(report), vbOKOnly, vbCritical, QStringLiteral("Statement Refused"));
}

} // namespace tavro::maintenance
