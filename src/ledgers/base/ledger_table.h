#pragma once
// The work table of a ledger (led_out and its fold table led_outs, or a variant's own pair): a
// per-connection TEMPORARY table of the declared shape, so two clerks viewing ledgers at once
// never see each other's rows, with a DATE twin of f2 that the window, the opening sum and the
// order use. Rows: f1..f16, f18, f19, f21 text; f17 the row key in insertion order; f20 the order
// within a date (-100 openings, 1 vouchers, 3 party rows, 0 when a builder sets none).
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <map>
#include <vector>

#include "platform/db/db.h"

namespace tavro::ledgers {

// One row as read back: fields f1..f23 (index 0 unused), text as stored.
struct LedgerRow {
    std::array<QString, 24> f;
    const QString& operator[](int i) const { return f[size_t(i)]; }
    QString& operator[](int i) { return f[size_t(i)]; }
    int order() const { return f[20].toInt(); }
    int key() const { return f[17].toInt(); }
};

class LedgerTable {
public:
    explicit LedgerTable(Db& db, QString table = QStringLiteral("led_out"),
                         QString fold_table = QStringLiteral("led_outs"));

    Db& db() const { return db_; }
    const QString& name() const { return table_; }
    const QString& fold_name() const { return fold_; }

    // Makes this connection's private copies (once) and empties the rows.
    void prepare();
    // Empties the rows (the View's first step).
    void clear();
    // Empties this table or its fold table.
    void empty(const QString& table);

    // Inserts one row: the columns named ("f1", "f4", ...) with their values.
    void insert(const QStringList& columns, const QVariantList& values);
    // INSERT INTO <table> (columns) <select>: a builder's whole source in one statement.
    int insert_select(const QStringList& columns, const QString& select, const QVariantList& binds = {});
    int execute(const QString& sql, const QVariantList& binds = {});

    // Every row in ledger order: f2's date, f20, f17.
    std::vector<LedgerRow> rows() const;
    int row_count() const;

    // Statements run on the table since it was made (the benchmark's statement count).
    int statements() const { return statements_; }
    void count_statement() { ++statements_; }

    // ORDER BY of the ledger order, for statements of the builders and outputs.
    static QString order_by();

    // The firm numbers whose per-firm table `base` exists, looked up once per kind until forgotten
    // (a screen forgets at every View; a run over many parties looks once).
    const std::vector<int>& firm_tables(const QString& base);
    void forget_catalogue() { catalogue_.clear(); }

private:
    Db& db_;
    QString table_;
    QString fold_;
    bool made_ = false;
    mutable int statements_ = 0;
    std::map<QString, std::vector<int>> catalogue_;
};

} // namespace tavro::ledgers
