#pragma once
// The arrival's figures without widgets: the lot key, the lot's labour, freight and purchase
// amount from its packing's ratios, the purchase net, the expense-panel total, the panel sale
// line's charges, and the farmer's SMS text with its two-part split.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tavro::arrival {

// "125-F102-POTATO-A12-50-2500-JUTE-1": arrival number, party code, item, lot number, bags,
// weight, packing and grid row, each trimmed, joined by "-" (empty parts keep their separators).
QString lot_key(const QString& arrival_no, const QString& party_code, const QString& item, const QString& lot_no,
                const QString& bags, const QString& weight, const QString& packing, const QString& row);

// One packing's rates in an arrival's ratio group.
struct Ratio {
    QString name;
    double majuri = 0;
    double trk_bag = 0;
    double trk_wt = 0;
    double bardana = 0;
};

// Labour and freight of one lot; a rate not above 0 gives nothing (the box keeps its value).
// Freight by weight, when its rate is above 0, replaces freight by bags.
struct LotExpenses {
    std::optional<double> labour;
    std::optional<double> freight;
};
LotExpenses lot_expenses(const Ratio& ratio, double bags, double weight);

// Sums of lot_expenses over several lots (the whole arrival's labour and freight): a figure is
// present when at least one lot gave it.
LotExpenses sum_expenses(const std::vector<LotExpenses>& lots);

// Purchase amount of a lot: rate type 2 is per 40 units of weight; else by weight, or by bags
// when the weight is 0.
double purchase_amount(int rate_type, double rate, double bags, double weight);

// The purchase side of a bought arrival. A percentage of 0 keeps the amount typed.
struct PurchaseInputs {
    double gross = 0, per1 = 0, truck = 0, per2 = 0, majuri = 0, other = 0;
    double extra = 0;        // the lot expense boxes a firm adds to the net (ZDV), else 0
    bool rounded = false;    // whole rupees, halves to the even neighbour
};
struct PurchaseFigures {
    double truck = 0, majuri = 0, net = 0;
};
PurchaseFigures purchase_net(const PurchaseInputs& in);

// Half to the even neighbour (2.5 -> 2, 3.5 -> 4), on the value's two-decimal form.
double round_half_even(double value);

// The panel sale line of the arrival screen.
struct BillLineInputs {
    double bags = 0, gross_wt = 0, deduction_per_bag = 0, rate = 0;
    double previous_amount = 0;   // kept when the net weight comes out below 0
    bool agent = false;           // setup.agent: rate per 40 units of weight
    bool keep_charges = false;    // a saved lot open for change keeps its loaded charges
    bool market_fee = false, commission = false;
    bool load_tulai = false;      // setup.Load_tulai
    bool brokerage = false;       // an agent chosen (not the first entry) and setup.agent
    double mtax_rate = 0, comm_rate = 0, lbrl = 0, lbrt = 0, dal_rate = 0;
    // The charges as they stand (typed or loaded).
    double mtax = 0, comm = 0, labour = 0, tulai = 0, bardana = 0, dal = 0, other = 0, disc = 0;
};
struct BillLine {
    double net_wt = 0, amount = 0, mtax = 0, comm = 0, labour = 0, tulai = 0, bardana = 0, dal = 0, net = 0;
};
BillLine compute_bill_line(const BillLineInputs& in);

// "Sale Detail for Truck no <truck>  Date <date> is Bags <b>  Wt <w>  Net Sale <n> Thanks <firm>".
QString farmer_sms_text(const QString& truck, const QString& date, double bags, double weight, double net,
                        const QString& company);
// The parts an SMS goes out in: the text whole when its trimmed form is at most 120 characters,
// else its first 120 characters and then at most 220 more.
QStringList sms_parts(const QString& message);

} // namespace tavro::arrival
