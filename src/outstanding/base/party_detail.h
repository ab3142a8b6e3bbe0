#pragma once
// The party detail ("advance cut"): a customer's open kalams by date with the cash discount each
// earns, the advance receipts set against them oldest first, the discount, the interest and the
// amount to pay. compute_detail is pure; load_detail_input reads its input from the books.
//
//   DetailInput in = load_detail_input(profile, firm, code, advance, today, db);
//   in.rate = 2;  in.cash_customer = true;
//   Detail d = compute_detail(in);            // d.amount_to_pay, d.kalams[i].disc_earned ...
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "outstanding/base/outstanding_list.h"
#include "outstanding/base/profile.h"

namespace tavro::outstanding {

struct AdvanceReceipt {
    QString date;                 // the receipt's date (its cheque's date when it has one)
    double amount = 0;
};

struct DetailKalam {
    QString date;
    int age = 0;                  // days as the outstanding table holds them
    std::vector<FirmPart> parts;  // the date's firm rows
    double day_gross = 0;         // the date's gross over every row, paid or not
    // Filled by compute_detail:
    double gross = 0;
    std::vector<double> disc;     // per discount firm, whole rupees
    double disc_total = 0;
    double net = 0;               // the date's balance
    double total_due = 0;         // running
    bool cleared = false;         // the advance covered it
    QString rec_date;             // the receipt that cleared it
    int rec_days = 0;             // days to that receipt, or to today while open
    double disc_earned = 0;
    double net_due = 0;           // running
    double running_disc = 0;
    double interest = 0;
    double bal = 0;               // what is left of the advance, or still owed
};

struct DetailInput {
    QString party_code, party_name;
    std::vector<DetailKalam> kalams;           // oldest first
    std::vector<AdvanceReceipt> receipts;      // in date order
    double advance = 0;                        // the customer's advance
    double rate = 1;                           // discount percent chosen (1, 0 or 2)
    bool cash_customer = false;
    int cash_disc_days = 2;
    int cash_int_days = 5;
    double interest_rate = 0;                  // yearly percent
    QDate today;
    double extra = 0;                          // the extra difference the clerk types
    bool with_interest = false;
    int cut = -1;                              // the kalam the detail is cut at; -1: the last
};

struct Detail {
    std::vector<DetailKalam> kalams;
    double total = 0;                          // all kalams' balances
    double advance = 0;
    double kalam_amount = 0;                   // total due at the cut
    double net_balance = 0;                    // kalam_amount - advance
    double discount = 0;                       // discount earned up to the cut
    std::vector<double> firm_discount;         // per discount firm, over earning kalams up to the cut
    double interest = 0;                       // interest up to the cut
    double leftover = 0;                       // advance left after the cleared kalams
    double amount_to_pay = 0;                  // net_balance - discount - extra (+ interest)
    int cut = -1;
};

Detail compute_detail(const DetailInput& input, const OutstandingProfile& profile);

// The customer's advance receipts of the firm (stamped '1'), by date.
std::vector<AdvanceReceipt> party_advances(int firm, const QString& code, Db& db = db_conn);

// The set-off of the advances on the list (F5): the customer's kalams taken oldest first against
// his advance receipts; a kalam the advances cover within 11 days of its date is shown as 10
// days old (so it earns the cash discount). Only the age changes. Returns the rows so marked.
int apply_advances(const QString& source_table, int firm, const QString& code, Db& db = db_conn);

// "Print Detail": the detail's kalam rows up to the cut stored in adv_cut under the receipt's
// number (the table emptied first), in the caller's transaction when there is one.
void store_detail_cut(const Detail& detail, int voucher_no, Db& db = db_conn);

// The customer's kalams from the outstanding table and advance receipts (stamped '1') of the
// firm's cash table. nullopt when the customer has no open kalam.
std::optional<DetailInput> load_detail_input(const OutstandingProfile& profile, int firm, const QString& code,
                                             Db& db = db_conn);

} // namespace tavro::outstanding
