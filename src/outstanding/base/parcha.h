#pragma once
// The firm parcha of one customer (his open kalams with his advance, on the report feed dddd)
// and the customer's outstanding summary in msumm / mdet (four age bands), both by code.
#include <QString>

#include "platform/db/db.h"

namespace tavro::outstanding {

enum class ParchaRounding { AsStored, HalfEven, RoundAmount };

// The customer's receipts of the firm (amount and discount); only those marked advance when
// advances stand apart.
double parcha_advance(int firm, const QString& code, bool advance_apart, Db& db = db_conn);

// Empties the feed dddd and writes one line per kalam row of the customer, oldest first, with
// the advance on every line. Returns the lines written.
int write_firm_parcha(const QString& source_table, const QString& code, double advance, ParchaRounding rounding,
                      Db& db = db_conn);

// Replaces the customer's rows of msumm and mdet from his kalams in the outstanding table: one
// summary row with the due in the bands up to 11 days, 12-20, 21-30 and over 30; one detail row
// per open kalam. One transaction.
void save_party_summary(const QString& source_table, const QString& code, const QString& today, Db& db = db_conn);

} // namespace tavro::outstanding
