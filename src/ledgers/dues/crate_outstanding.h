#pragma once
// The crates customers still hold, from the ledger: the dated crate outstanding of every customer
// (caret_view, with per-packing totals in packing_caret) and the crate list of one party. The
// packing master is only read: crates are counted in the work tables.
#include <QDate>
#include <QString>
#include <QStringList>

#include "core/balances.h"
#include "platform/db/db.h"

namespace tavro::ledgers::dues {

struct CrateOutstanding {
    int customers = 0;   // customers of groups J61 and J62 gone through
    int rows = 0;        // caret_view rows written
};

// caret_view and packing_caret rebuilt for every customer (groups J61 and J62, not CASHSALE,
// SPECIAL or of family NOPETTY), each issue aged to today and marked.
CrateOutstanding build_crate_outstanding(int firm, const ProcedureSettings& settings, const QDate& today, Db& db = db_conn);

// "packing -> crates still out" for each crate packing the party has moved, over the login firm
// (with "Caret in Individual Firm") or firms 1 to 7: sales and issues out, receipts back.
QStringList crate_list(const QString& party, int firm, bool individual_firm, Db& db = db_conn);

} // namespace tavro::ledgers::dues
