#pragma once
// The one knock-off of the program: what a party has paid, set against its kalams (the bills of
// a day) strictly oldest first. The dues of a party, the voucher parcha, the ledgers' dues and the
// outstanding views all settle kalams through here, so they agree on what is still due.
//
//   std::vector<kalam::Kalam> k = ...;              // in date order
//   const kalam::Settlement s = kalam::knock_off(k, receipts - payments);
//   for (const kalam::Kalam& x : k) if (x.open) show(x.date, x.amount, x.outstanding);
#include <QDate>
#include <vector>

namespace tavro::kalam {

struct Kalam {
    QDate date;               // the kalam's day (the caller keeps the kalams in date order)
    double amount = 0;        // the bill; negative for a return day or a credit opening
    // Set by knock_off:
    double outstanding = 0;   // still due on it: 0 when paid, its whole amount when untouched
    bool open = false;        // still shown as due (a paid kalam and a negative one are not)
};

struct Settlement {
    double outstanding = 0;   // the total still due over the open kalams
    double advance = 0;       // credit that no kalam took (paid ahead)
};

// Settles the kalams, given in date order (kalams of one day in the order they were filed):
// the credit available is `credit` (receipts less payments; a negative credit settles nothing)
// plus every negative kalam's amount; the positive kalams take from it strictly oldest first.
// The first kalam it does not cover is left partly paid; the later ones keep their whole amount.
// A kalam of 0 stays open when a kalam before it is still due.
Settlement knock_off(std::vector<Kalam>& kalams, double credit);

} // namespace tavro::kalam
