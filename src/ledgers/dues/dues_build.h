#pragma once
// The ledger's dues side: a customer's bill-wise dues (its kalams with what is still due, the
// running outstanding and the age) and the complete outstanding of every customer, both built by
// the kalam engine and written to the dues feed dddd.dbf and the shared table out_view; the
// mobile outstanding condensed from out_view.
//
//   dues::DuesOptions o = dues::DuesOptions::from_state();
//   o.as_of = as_on_date;
//   const dues::PartyDues d = dues::build_party(code, o);      // d.lines in bill-date order
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/kalam_engine.h"
#include "platform/db/db.h"
#include "platform/dbf/dbf.h"

namespace tavro::ledgers::dues {

// What a dues build takes from the settings, the login and the ledger form's boxes.
struct DuesOptions {
    int tot_firms = 1;            // setup.tot_firms
    bool comm_agency = false;     // sales of every firm, else of the login firm only
    int firm_no = 1;              // the login firm: kalams up to the split date are filed under it
    bool per_firm = true;         // "ind firm udhar": each firm's receipts settle its own kalams
    bool advance_apart = true;    // "Show Adv Seperate": advance receipts are not knocked off
    bool round_off = false;       // setup.round_off: each day to the rupee, amounts in whole rupees
    std::optional<double> round_paise;   // variant QJ: whole rupees by setup.round_paise
    QDate split_date;             // the settings' split date (none: nothing moves)
    QDate as_of;                  // the as-on date the age is counted to
    bool to_out_view = true;      // "View": the party's rows of out_view replaced
    bool petty = false;           // petty mode: sales by the cash code, no loading-bill journals
    // The settings form's values and the login firm.
    static DuesOptions from_state();
};

// The engine request of a dues build (one party, or every customer when party is empty).
kalam::Request dues_request(const QString& party, const DuesOptions& options);

// One open kalam as the dues tables hold it.
struct DuesLine {
    QString expiry;               // "dd/mm/yyyy"
    QDate date;
    int firm = 0;
    double amt = 0;
    double balance = 0;           // still due on it
    double final = 0;             // running outstanding (within its firm when firms settle apart)
    double gross = 0;
    int days = 0;
    double advance = 0;
    QString code;
    QString name;
    QString mobile;
};

struct PartyDues {
    std::vector<DuesLine> lines;  // in bill-date order
    double total = 0;             // what the party still owes over every firm
    double advance = 0;           // its advance receipts
    bool undated = false;         // a bill without a real date stopped the build
};

// The dues lines of a table of the dues layout, in the order given (an ORDER BY list).
std::vector<DuesLine> read_dues_lines(const QString& table, const QString& order, Db& db = db_conn);
// The dues feed dddd.dbf given the lines (emptied first unless appending).
void write_dues_feed(const std::vector<DuesLine>& lines, bool append, DbfDatabase& dbf = dbf_db);

// The party's dues into dddd (under the Dues lock, released on return), the dues feed dddd.dbf
// (emptied first unless append_feed) and, with to_out_view, its rows of out_view replaced.
PartyDues build_party(const QString& party, const DuesOptions& options, bool append_feed = false,
                      Db& db = db_conn, DbfDatabase& dbf = dbf_db);

// ---- Complete outstanding -----------------------------------------------------------------

struct CompleteOptions {
    DuesOptions dues;             // comm_agency is ignored: every firm's sales count
    QString city;                 // empty: every city
    bool parity_check = false;    // list customers whose stored balance disagrees with their dues
    bool risky_marks = false;     // "Mark Rishky Customer"
    QString variant;              // firm variant: VQD and ZU copy out_view to sin_view
    QString firm_code;            // TQZ copies out_view to full_view
};

struct CompleteResult {
    int customers = 0;            // customers of the run
    int rows = 0;                 // open kalams written
    double outstanding = 0;
    QStringList undated;          // customers left out: a bill without a real date
    QStringList disagreeing;      // parity check: list texts of the customers whose balance differs
};

// Every customer of the run (group J61, not CASHSALE or SPECIAL, of the city) into out_view in
// one engine run over every firm; each row carries the customer's advance receipts of all firms;
// the dues feed takes the same rows. No setting of the settings form is changed.
CompleteResult complete_outstanding(const CompleteOptions& options, Db& db = db_conn, DbfDatabase& dbf = dbf_db);

// The template of the bulk outstanding print.
QString bulk_template(bool summary, const QString& variant, bool first_book);

// The mobile outstanding: msumm (one row per party with the age buckets) and mdet (its open
// bills) from what out_view holds; the last payment from the login firm's vouchers.
int mobile_outstanding(int firm_no, Db& db = db_conn);

} // namespace tavro::ledgers::dues
