#include "platform/db/schema.h"

#include "platform/db/db.h"

#include <stdexcept>

namespace tavro::schema {
namespace {

// Constructed on first use: the registrars of the areas run during static initialisation.
std::vector<TableDecl>& registry() {
    static std::vector<TableDecl> r;
    return r;
}

TableDecl* find(const QString& base) {
    for (auto& t : registry())
        if (t.name.compare(base, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

QString create_statement(const QString& table, const TableDecl& t) {
    QString sql = QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quoted_identifier(table) +
                  QStringLiteral(" (\n") + t.body + QStringLiteral("\n)");
    if (!t.options.trimmed().isEmpty()) sql += QLatin1Char(' ') + t.options.trimmed();
    return sql;
}

} // namespace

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

const std::vector<TableDecl>& tables() { return registry(); }

bool knows(const QString& base) { return find(base) != nullptr; }

bool is_per_firm(const QString& base) {
    const TableDecl* t = find(base);
    return t && t->per_firm;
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
               QStringLiteral(" CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"));
    db.use_database(database);
    create_all(db, firms);
}

} // namespace tavro::schema
