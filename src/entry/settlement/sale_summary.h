#pragma once
// The sale of an arrival summed up for its farmer: per rate (highest first) or per lot (with
// the lot's average rate), with totals and the SMS text "Sale Detail is(bags/wt/rate/amt),...
// <firm> Thanks"; and the other side of the sale/bikri cycle totalled for an arrival.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tavro {
class Db;
}

namespace tavro::settle {

struct SummaryGroup {
    QString key;        // the rate (per rate) or the lot
    double bags = 0, weight = 0, rate = 0, amount = 0;   // rate: the lot's average per lot
};

struct SaleSummary {
    std::vector<SummaryGroup> groups;
    double bags = 0, weight = 0, amount = 0;
    QString sms;        // empty when there is no group
};

// The arrival's sale lines (always the sale table) grouped per rate or per lot. The average
// rate of a lot is its amount over its weight, over its bags when it has no weight, 0 when it
// has neither.
SaleSummary arrival_sale_summary(Db& db, int firm, qint64 stk_no, bool per_lot, const QString& company_name);

// The parts the SMS goes out in: whole up to 120 characters, else 120 and then up to 220 more.
QStringList summary_sms_parts(const QString& text);

// Totals of an arrival's lines in one table (bags, net weight, amount); nothing without lines.
struct SideTotals {
    double bags = 0, weight = 0, amount = 0;
};
std::optional<SideTotals> arrival_side_totals(Db& db, int firm, const QString& table_base, qint64 stk_no);

} // namespace tavro::settle
