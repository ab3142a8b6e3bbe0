#pragma once
// What one outstanding view is, as data: where its kalams come from, its cash-discount and
// interest rules, its ageing buckets, its slip templates and reminder texts. The one-firm
// collection desk `outstand` is outstand_profile(); the all-firm views take other values.
#include <QString>
#include <map>
#include <vector>

namespace tavro::outstanding {

// The cash discount a young kalam earns: rate % of a firm row's gross when the kalam's day
// (all its firm rows, paid or not) reaches min_gross and the kalam is at most window_days old.
struct DiscountRule {
    double rate = 1;                // percent
    double min_gross = 5000;
    int window_days = 10;
    int last_firm = 3;              // firms 1..last_firm have a discount column
};

// Interest on a kalam whose days reach free_days: days x net x rate / 100 / 365.
struct InterestRule {
    int free_days = 15;
    int cash_customer_days = 5;     // free days of a cash-discount customer
};

// What a slip is printed for; the template of each purpose is data of the view.
enum class SlipPurpose { Kalam, OnAccount, DetailReceipt, AdvanceAdjustment, PayAndClear };

struct OutstandingProfile {
    QString source_table = QStringLiteral("out_view");
    int first_bill_firm = 1, last_bill_firm = 7;      // sales read by the kalam build
    std::vector<int> bucket_starts{11, 20, 30};        // 0-10, 11-19, 20-29, 30+ days
    DiscountRule discount;
    InterestRule interest;
    int entry_mark = 88;                               // `multi` of a receipt entry
    int detail_mark = 99;                              // `multi` of a detail receipt
    std::map<SlipPurpose, QString> slip_templates;     // purpose -> template name
    QString book_variant_template;                     // firm code ZU: one template for all (empty: none)
    QString reminder_overdue_text;                     // "Sms Only": %1 name, %2 date, %3 amount, %4 days
    QString reminder_total_text;                       // "Total Due Sms": %1 name, %2 total due
};

// The one-firm collection desk.
OutstandingProfile outstand_profile(const QString& firm_code = {}, bool first_book = false);

} // namespace tavro::outstanding
