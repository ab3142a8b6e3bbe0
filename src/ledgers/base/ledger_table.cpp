#include "ledgers/base/ledger_table.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>

#include "platform/db/date_column.h"
#include "platform/db/schema.h"

namespace tavro::ledgers {

LedgerTable::LedgerTable(Db& db, QString table, QString fold_table)
    : db_(db), table_(checked_identifier(table).toLower()), fold_(checked_identifier(fold_table).toLower()) {}

void LedgerTable::prepare() {
    if (!made_) {
        for (const QString& t : {table_, fold_}) {
            const schema::TableDecl* decl = nullptr;
            for (const schema::TableDecl& d : schema::tables())
                if (!d.per_firm && d.name == t) decl = &d;
            if (!decl) throw std::invalid_argument(("\"" + t + "\" is not a ledger work table").toStdString());
            // Same columns as declared, plus the date twin of f2 and the ledger order's key.
            const QString body = schema::full_body(*decl) + QStringLiteral(",\n  ") + dates::twin_definition(QStringLiteral("f2")) +
                                 QStringLiteral(",\n  KEY `ledger_order` (`f2_dt`, `f20`, `f17`)");
            db_.execute(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS ") + quoted_identifier(t) + QStringLiteral(" (\n") +
                        body + QStringLiteral("\n) ") + decl->options);
            ++statements_;
        }
        made_ = true;
    }
    clear();   // the fold table is emptied by the fold itself
}

void LedgerTable::clear() { empty(table_); }

void LedgerTable::empty(const QString& table) {
    // A temporary table emptied by DELETE again and again slows every later statement on it (its
    // deleted rows are never purged); TRUNCATE starts it afresh, but it ends a transaction, so
    // inside one the rows are deleted.
    execute((db_.in_transaction() ? QStringLiteral("DELETE FROM ") : QStringLiteral("TRUNCATE TABLE ")) + quoted_identifier(table));
}

void LedgerTable::insert(const QStringList& columns, const QVariantList& values) {
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(quoted_identifier(table_), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            values);
}

int LedgerTable::insert_select(const QStringList& columns, const QString& select, const QVariantList& binds) {
    return execute(QStringLiteral("INSERT INTO %1 (%2) ").arg(quoted_identifier(table_), columns.join(QStringLiteral(", "))) + select,
                   binds);
}

int LedgerTable::execute(const QString& sql, const QVariantList& binds) {
    ++statements_;
    return db_.execute(sql, binds);
}

const std::vector<int>& LedgerTable::firm_tables(const QString& base) {
    const QString key = base.toLower();
    auto it = catalogue_.find(key);
    if (it != catalogue_.end()) return it->second;
    std::vector<int> have;
    ++statements_;
    QSqlQuery q = db_.query(QStringLiteral("SELECT LOWER(TABLE_NAME) FROM information_schema.TABLES "
                                           "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME REGEXP ?"),
                            {QStringLiteral("^%1[0-9]+$").arg(key)});
    while (q.next()) {
        bool ok = false;
        const int n = q.value(0).toString().mid(key.size()).toInt(&ok);
        if (ok) have.push_back(n);
    }
    return catalogue_.emplace(key, have).first->second;
}

QString LedgerTable::order_by() { return QStringLiteral(" ORDER BY `f2_dt`, `f20`, `f17`"); }

std::vector<LedgerRow> LedgerTable::rows() const {
    ++statements_;
    QSqlQuery q = db_.query(QStringLiteral("SELECT f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, "
                                           "f18, f19, f20, f21, f22, f23 FROM ") +
                            quoted_identifier(table_) + order_by());
    std::vector<LedgerRow> out;
    while (q.next()) {
        LedgerRow r;
        for (int i = 1; i <= 23; ++i) r.f[size_t(i)] = q.value(i - 1).toString();
        out.push_back(std::move(r));
    }
    return out;
}

int LedgerTable::row_count() const {
    ++statements_;
    return db_.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + quoted_identifier(table_)).toInt();
}

} // namespace tavro::ledgers
