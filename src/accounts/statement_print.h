#pragma once
// The statement prints and the spreadsheet export: the listed rows (1 .. listed_rows) of a
// statement listing copied into a report feed, the company head stamped on every row, and the
// kind's template run. A print follows the layout the statement was listed in.
#include <QString>
#include <memory>

#include "accounts/balance_statement.h"
#include "platform/reports/report_control.h"
#include "platform/sheets/workbook.h"

namespace tavro {

class FlexGrid;

// What a print needs besides the rows: the as-on date and "Round Off" texts as the screen shows
// them, and the settings that choose the profit and loss title.
struct StatementPrint {
    QString as_on;
    QString round_off_text;
    int agent = 0;
    int comm_agency = 0;
};

// "&Print": a one-column listing into the feed out and the kind's template (trial, trading, prf,
// balsht); a two-column listing into final and the kind's FINACCO template. Returns whether
// the report ran.
bool print_statement(const StatementListing& listing, const StatementPrint& p, ReportControl& crep);
// "Print New": a one-column listing into trial_p with each opening split into Dr and Cr, and
// the template trialn titled by the kind.
bool print_trial_statement(const StatementListing& listing, const StatementPrint& p, ReportControl& crep);

// The statement's texts of a kind: one-column title ("Trial Balance as on date = " ...), the
// two-column headings and title, and the templates.
QString statement_report_name(QChar kind);
QString one_column_template(QChar kind);
QString two_column_template(QChar kind);

// Every cell of the grid, row r and column c from 0, into cell (r + 1, c + 1) of a new workbook's
// added sheet (the caller shows it; the cells stay readable).
std::unique_ptr<Workbook> export_grid_to_excel(const FlexGrid& grid);

} // namespace tavro
