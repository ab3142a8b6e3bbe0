#pragma once
// The PDF statement of account: one definition for every ledger screen. The screen hands the
// party (found by code), the opening amount (credit-positive) and the lines by field; the
// statement lays out the head block, one line per row with a running balance (credit − debit of
// every row), page breaks below 750 points, and the closing block, in Courier 8 on A4 portrait.
// The file is written under a temporary name and put in place only when complete.
#include <QDate>
#include <QString>
#include <vector>

#include "platform/db/db.h"

namespace tavro::ledgers {

struct StatementParty {
    QString code;
    QString name;
    QString phone;
    QString email;
    QString pan;
};

struct StatementLine {
    QString date;
    QString particulars;
    QString reference;    // bill, cheque or voucher number
    double debit = 0;
    double credit = 0;
};

struct Statement {
    QString exchange;
    QDate report_date;
    StatementParty party;
    double opening = 0;   // credit-positive
    std::vector<StatementLine> lines;
    double total_debit() const;
    double total_credit() const;
    double closing() const { return opening + total_credit() - total_debit(); }
};

// One text placed on a page: page from 0, x from the left margin, y down from the top edge.
struct PlacedText {
    int page = 0;
    double x = 0;
    double y = 0;
    bool bold = false;
    QString text;
};

// The layout, without writing anything (pure).
std::vector<PlacedText> lay_out_statement(const Statement& s);

// The party's master row by code; false when no row has the code.
bool find_statement_party(Db& db, const QString& code, StatementParty& party);

// Writes the statement to path with the font metrics of afm_folder. Throws std::runtime_error
// with a clear text when the folder, the metrics or the file cannot be written; the file at
// path is then left as it was.
void write_statement_pdf(const Statement& s, const QString& path, const QString& afm_folder);

// The statement's paths: c:\dataex\ledger.pdf and the metric folder c:\fonts, mapped.
QString statement_pdf_path();
QString statement_font_folder();

} // namespace tavro::ledgers
