#pragma once
// The ledger's outputs over what the last View left: the printed ledger through the report feed
// out and a template by party group, the text report and workbook of the visible grid columns,
// and the rows handed to the PDF statement.
#include <QString>
#include <QStringList>
#include <vector>

#include "ledgers/base/ledger_base.h"
#include "ledgers/base/ledger_grid.h"
#include "ledgers/statement_pdf.h"

namespace tavro {
class Workbook;
class DbfDatabase;
}

namespace tavro::ledgers {

// What the print needs to know of the party and the company.
struct PrintHead {
    QString party_group;
    QString family_code;
    QString party_name;
    bool monthly = false;      // "Mnthy Bal": month order and name kept for the template's totals
    QString comp_name;
    QString comp_add1;
    QString comp_add2;
};

// One row of the feed out per ledger row, in ledger order (f2's date, f20, f17); the company
// head on every row. A farmer's rows first take their lot's packing into f16 (the LOOSE rule).
// Returns the rows written.
int write_ledger_feed(LedgerTable& table, const PrintHead& head, int firm, DbfDatabase& dbf);

// The feed row of one ledger row (pure): column name -> value.
QVariantList ledger_feed_values(const LedgerRow& r, int ordno, const PrintHead& head);
QStringList ledger_feed_columns();

// The purchase-sale statement: one out row per arrival of the period (from..to inclusive) of the
// firm with its purchase, lot transport and labour, gross sale and bags. Returns the rows.
int write_purchase_sale_feed(Db& db, int firm, const QString& from, const QString& to, const PrintHead& head, DbfDatabase& dbf);

// The visible columns (width not 0) from column 1 on, with their headings.
struct ExportColumns {
    std::vector<int> cols;
    QStringList heads;
};
ExportColumns export_columns(const LedgerGrid& grid);

// The text report: head lines, the headings (20 characters each), one line per grid row (15
// characters per cell) up to the first row whose date cell is empty.
QStringList ledger_text_report(const LedgerGrid& grid, const QString& exchange, const QDate& today,
                               const QString& comp_name, const QString& comp_address);
// The workbook sheet of the same rows (titles F1..F3, A4, I4; headings row 5; rows from 6).
void fill_ledger_workbook(Workbook& wb, const LedgerGrid& grid, const QString& exchange, const QDate& today,
                          const QString& comp_name, const QString& comp_address);

// The statement of the View's rows: the opening row (first, type "Opening") gives the opening
// amount, credit-positive, and is not repeated among the lines.
Statement statement_of(const LedgerResult& result, const StatementParty& party, const QString& exchange, const QDate& today);

} // namespace tavro::ledgers
