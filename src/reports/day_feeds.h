#pragma once
// The feed builders of the report viewer: each fills the report feed dbill (or csumm) for one
// register of a period, through the shared steps of feed_builder.h, on the given connection.
// They show nothing: an empty result comes back with the message the viewer shows for it.
#include <QString>
#include <vector>

#include "reports/feed_builder.h"

namespace tavro {
class Db;
}

namespace tavro::reports {

// What the viewer hands to a builder: its report number, date boxes and option boxes, and the
// firm and variant in use.
struct FeedRequest {
    int report_no = 0;
    QString date1;          // from-date, "dd/mm/yyyy"
    QString date2;          // to-date
    int firm = 0;           // firm_no
    QString variant;        // variant_code
    bool join_firm = false;        // "Join firms"
    bool mtax_paid = false;        // "Tax Paid Only"
    bool sartau_summary = false;   // "Sale Register Summary"

    // The viewer's request with the public state's firm and variant.
    static FeedRequest current(int report_no, const QString& date1, const QString& date2);
};

// What a build wrote; a build with no row carries the message the viewer shows.
struct FeedResult {
    int rows = 0;
    QString empty_message;
    int empty_icon = 0;
    QString empty_title;
    bool empty() const { return rows == 0; }
};

// Each builder empties its feed first, so an empty period never leaves another report's rows.
FeedResult build_day_sale_feed(Db& db, const FeedRequest& rq);              // reports 1 3 4 5 12 15
FeedResult build_lot_detail_feed(Db& db, const FeedRequest& rq);            // 2, 7
FeedResult build_customer_day_feed(Db& db, const FeedRequest& rq);          // 1 customer summary, 14
FeedResult build_sartau_summary_feed(Db& db, const FeedRequest& rq);        // "Sartau Summary"
FeedResult build_udhar_collection_feed(Db& db, const FeedRequest& rq);      // 8
FeedResult build_purchase_register_feed(Db& db, const FeedRequest& rq);     // 201
FeedResult build_purchase_lot_register_feed(Db& db, const FeedRequest& rq); // 202
FeedResult build_crate_receive_register_feed(Db& db, const FeedRequest& rq);// 701
FeedResult build_labour_today_feed(Db& db, const FeedRequest& rq);          // 666
FeedResult build_labour_pending_feed(Db& db, const FeedRequest& rq);        // 6666
FeedResult build_tax_day_totals(Db& db, const FeedRequest& rq, bool only_taxed); // 6 (mtax), 66 (user charge)
FeedResult build_arrival_sales_copy(Db& db, const FeedRequest& rq);         // "New Nakal"
// The customer sums feed csumm of the customer summary (from the current dbill).
int build_customer_sums(const QString& report_date);
// The credit-sale totals of firms 1..7 on the day (the sartau report's amt1..amt7); a firm
// without a sale table counts 0.
std::vector<double> credit_sale_totals(Db& db, const QString& day);
// The loading book's sums of the day: labour, transport, other.
std::vector<double> loading_book_sums(Db& db, const QString& day);

// A customer's total rounded to the rupee: the fraction above the threshold rounds up.
double round_total(double net, double threshold);

} // namespace tavro::reports
