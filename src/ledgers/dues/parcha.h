#pragma once
// The parcha of a party as the ledger shows and sends it: the grid of its open kalams with the
// age buckets and a totals row, the dues message for an SMS, and the last-payment note of the
// printed parcha.
#include <QString>
#include <QStringList>
#include <vector>

#include "ledgers/dues/dues_build.h"

namespace tavro::ledgers::dues {

// The grid's eleven headings and widths (twips) as laid out, and after it is filled (a width of
// 0 hides a column: Sno, Date and Net Amt stay).
QStringList parcha_heads();
std::vector<int> parcha_widths(bool filled);

struct ParchaGrid {
    std::vector<QStringList> rows;   // one per line, eleven cells
    QStringList totals;              // the totals row ("Total", the outstanding, the bucket totals)
    std::vector<double> buckets;     // the four bucket totals
    double outstanding = 0;          // what the party still owes over every firm
};

struct Rounding {
    bool round_off = false;          // setup.round_off
    double round_paise = 0;          // setup.round_paise: a fraction above it rounds up
};

// The grid of the lines (in bill-date order). A line's amount goes to its age bucket (up to 10
// days, 11-20, 21-30, 31 and more); with round-off the net amount is rounded as bills are and the
// gross, deposit and running outstanding to the nearest rupee.
ParchaGrid parcha_grid(const std::vector<DuesLine>& lines, const Rounding& rounding);

// "Dear sir, Your Balance is (dd/mm Rs amt)  ..." over the lines.
QString dues_message(const std::vector<DuesLine>& lines);
// The message as sent: with " Net Bal. = " the outstanding, " Thanks." and the company name.
QString dues_sms(const std::vector<DuesLine>& lines, double outstanding, const QString& company);
// The parts an SMS goes in: the whole text when it is at most 120 characters (trimmed), else
// characters 1-116 and 117-336 of the text.
QStringList sms_parts(const QString& message);

// "Last Pmt Recv on ..dd/mm/yyyy" with the date of the party's latest receipt in the firm; two
// blanks when it has none.
QString last_payment_note(const QString& party, int firm, Db& db = db_conn);

} // namespace tavro::ledgers::dues
