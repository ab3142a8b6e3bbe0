#pragma once
// Receipt slips: the rows of a slip written into the report feed dbill and printed with the
// view's template; the reprint reads the kept rows of a receipt by firm, voucher type, number and
// date (a cash and a bank receipt may share a number on one day).
#include <QString>
#include <vector>

#include "accounts/receipt_writer.h"
#include "platform/db/db.h"

namespace tavro {
class ReportControl;
}

namespace tavro::outstanding {

// Empties the feed and writes the slip rows under the number and date ("dd/mm/yyyy").
void write_slip_feed(const std::vector<KeptSlipRow>& rows, int voc_no, const QString& date);

// Runs the template on the feed: the preview window when view, else the printer. Returns
// whether the slip was produced (a failure has been shown).
bool print_slip(ReportControl& crep, const QString& template_name, bool view);

// The kept rows of a receipt (a reprint), in the order they were written.
std::vector<KeptSlipRow> kept_slip_rows(int firm, const QString& type, int voc_no, const QString& date,
                                        Db& db = db_conn);

} // namespace tavro::outstanding
