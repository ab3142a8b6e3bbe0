#pragma once
// The kalam engine: every bill-wise dues build of the program (a party's parcha, the dues of the
// ledgers, the outstanding views) gathers a party's kalams from the books, knocks its receipts
// off them oldest first (kalam::knock_off) and writes the open kalams with their unpaid part,
// running due and age. A request names one party or every customer; the all-party run is the
// same statements as the one-party run, partitioned by party, so both give the same rows.
//
//   kalam::Request rq;
//   rq.party = code;
//   rq.bill_firms = {1, tot_firms};
//   rq.receipt_firms = {firm_no, firm_no};
//   rq.as_of = clock::today();
//   kalam::Run r = kalam::build(rq, kalam::Destination::OutView);   // the party's rows replaced
#include <QDate>
#include <QString>
#include <QStringList>

#include "core/balances.h"
#include "platform/db/db.h"

#include <optional>
#include <span>
#include <vector>

namespace tavro::kalam {

struct FirmRange {
    int first = 1;
    int last = 1;
};

// What a party's debit vouchers (other than loading-bill journals) do.
enum class Payments {
    ReduceCredit,   // they are taken off the receipts (the outstanding desks)
    AsKalams,       // each is a kalam of its voucher date, and so is each receipt's d5 charge
    Ignored,
};

struct Request {
    QString party;                        // empty: every customer of customer_group
    QString customer_group = QStringLiteral("J61");
    QString city;                         // every customer: only those of this city (any when empty)
    FirmRange bill_firms{1, 7};           // sales and loading-bill journals
    FirmRange receipt_firms{1, 1};        // receipts, pooled over these firms
    bool per_firm = false;                // each firm's receipts settle that firm's kalams only
    bool openings = true;
    FirmRange opening_firms{1, 1};        // client_open rows of these firms
    QDate opening_fallback;               // when valid: the day of an opening whose date_stamp is not a real day
    bool journals = true;                 // loading-bill journals (type JEB), by their loading-book day
    bool petty = false;                   // petty customers: their sales are those of their cash code
    bool petty_receipts = false;          // their receipts and payments from the petty-cash book (pcash)
    bool manual_cash_sale = false;        // hand-fed cash sales: the debits of manual_firm are kalams
    int manual_firm = 1;                  //   and no longer taken off the receipts
    Payments payments = Payments::ReduceCredit;
    bool day_round_off = false;           // each day's openings and sales to the whole rupee, a half upward
    std::optional<double> day_bill_paise; // each day's openings and sales as one kalam of firm 0, in whole
                                          //   rupees and one more when its paise exceed this
    QDate split_date;                     // kalams up to this day are filed under split_firm
    int split_firm = 1;
    bool advance_apart = false;           // advance receipts (vdate_stamp '1') are not knocked off
    std::optional<FirmRange> advance_firms;   // whose advance receipts each row shows: the receipt firms when unset
    QDate before;                         // when valid: only bills and receipts before this day
    QDate as_of;                          // the age of each kalam is counted to this day
    bool whole_view = false;              // a view destination is emptied first, not only the run's parties
    bool whole_rupees = false;            // amt, balance and final rounded to the rupee
    std::optional<double> rupee_paise;    //   when set: the whole rupee, one more when the paise exceed this
    bool even_halves = false;             //   else the nearest rupee, an exact half to the even one (else upward)
};

enum class Destination {
    Scratch,    // dddd (held under the Dues lock the run returns), emptied first
    OutView,    // the parties' rows of out_view replaced
    FullView,
    SinView,
};

struct Run {
    WorkTableLock lock;          // for Scratch: hold while reading dddd
    int rows = 0;                // open kalams written
    int parties = 0;             // parties with open kalams
    double outstanding = 0;      // the total still due over every party of the run
    QStringList undated;         // parties whose bill has no real date: nothing written for them
};

// Builds the kalams of the request and writes them to the destination in one transaction
// (the shared views under their named lock). A fixed number of statements for one party or all.
[[nodiscard]] Run build(const Request& request, Destination destination, Db& db = db_conn);

// The table a destination writes.
QString table_of(Destination destination);

// ---- Ageing -----------------------------------------------------------------------------------
// A screen's age buckets are given by the first day of every bucket after the first: {11, 21, 31}
// puts 0-10 days in bucket 0, 11-20 in 1, 21-30 in 2 and 31 or more in 3.
inline constexpr int kParchaAgeing[] = {11, 21, 31};          // the parcha grid
inline constexpr int kCompleteOutstandingAgeing[] = {12, 21, 31};
inline constexpr int kOutstandingListAgeing[] = {11, 20, 30};

int age_bucket(int days, std::span<const int> starts);

// Amounts summed per bucket (starts.size() + 1 totals).
struct Aged {
    int days = 0;
    double amount = 0;
};
std::vector<double> age_totals(std::span<const Aged> lines, std::span<const int> starts);

} // namespace tavro::kalam
