#pragma once
// Crate prints fed through the report feeds: the one-line crate voucher (`dbill` -> crt_voc) and
// the crate statement of a date (`dbill` -> crt_Rep, or the firm cross table `CRALL` -> CRALL).
#include <QString>

namespace tavro {
class Db;
class DbfDatabase;
}

namespace tavro::crates {

// Empties `dbill` and writes the one row of a crate voucher: number, date (read day first from
// "dd/mm/yyyy"; empty when it is no date), party, crate packing, crates, the crates in words (or
// what the caller puts there) and the company.
void write_crate_voucher_row(DbfDatabase& feeds, double number, const QString& date_text, const QString& party,
                             const QString& packing, double crates, const QString& city, const QString& company);

// The kinds of line the crate statement reads, as listed on the crate entry form.
enum class CrateStatementKind { Sale = 0, Issue = 1, Receive = 2, Opening = 3 };

struct CrateStatementRequest {
    QString date;              // "dd/mm/yyyy"
    CrateStatementKind kind = CrateStatementKind::Sale;
    bool all_firms = false;    // firms 1 to 7; else the current firm only
    int firm = 1;
    QString variant;           // firm code: "JV" keeps the cross-firm table CRALL
    QString company_name;
    QString branch_code;       // of the current firm, for the title
};

struct CrateStatementPrint {
    bool no_crates = false;    // no crate packing is defined: nothing was written
    QString report_file;       // the template to run
    QString data_file;         // its data file 0
    QString formula;           // its formula 0
    int rows = 0;              // rows written into dbill
};

// Writes the crate statement of a date into the feeds: per firm, one row per party and crate
// packing with the crates of the kind's lines of that date (parties, loading customers marked
// "*", cash sales marked "#"), and for firm code JV with the kind Sale the cross-firm rows of
// CRALL (emptied first when all firms are asked). Returns what to print.
CrateStatementPrint write_crate_statement(Db& db, DbfDatabase& feeds, const CrateStatementRequest& rq);

} // namespace tavro::crates
