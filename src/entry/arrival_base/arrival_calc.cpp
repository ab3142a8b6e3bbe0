#include "entry/arrival_base/arrival_calc.h"

#include <cmath>

#include "platform/text/vb.h"

namespace tavro::arrival {

QString lot_key(const QString& arrival_no, const QString& party_code, const QString& item, const QString& lot_no,
                const QString& bags, const QString& weight, const QString& packing, const QString& row) {
    QStringList parts;
    for (const QString* p : {&arrival_no, &party_code, &item, &lot_no, &bags, &weight, &packing, &row}) parts << trim(*p);
    return parts.join(QLatin1Char('-'));
}

LotExpenses lot_expenses(const Ratio& ratio, double bags, double weight) {
    LotExpenses e;
    if (ratio.majuri > 0) e.labour = ratio.majuri * bags;
    if (ratio.trk_bag > 0) e.freight = ratio.trk_bag * bags;
    if (ratio.trk_wt > 0) e.freight = ratio.trk_wt * weight;
    return e;
}

LotExpenses sum_expenses(const std::vector<LotExpenses>& lots) {
    LotExpenses sum;
    for (const auto& l : lots) {
        if (l.labour) sum.labour = sum.labour.value_or(0) + *l.labour;
        if (l.freight) sum.freight = sum.freight.value_or(0) + *l.freight;
    }
    return sum;
}

double purchase_amount(int rate_type, double rate, double bags, double weight) {
    if (rate_type == 2) return rate * weight / 40;
    if (weight == 0) return bags * rate;
    return weight * rate;
}

double round_half_even(double value) {
    // Work on the two-decimal form so that 10400.5 computed as 10400.4999999 still counts as a half.
    const double cents = std::round(value * 100);
    const double whole = std::floor(cents / 100);
    const double frac = cents - whole * 100;
    if (frac > 50) return whole + 1;
    if (frac < 50) return whole;
    return std::fmod(whole, 2) == 0 ? whole : whole + 1;
}

PurchaseFigures purchase_net(const PurchaseInputs& in) {
    PurchaseFigures f;
    f.truck = in.per1 != 0 ? in.gross * in.per1 / 100 : in.truck;
    f.majuri = in.per2 != 0 ? in.gross * in.per2 / 100 : in.majuri;
    f.net = in.gross + f.majuri + f.truck + in.other + in.extra;
    if (in.rounded) f.net = round_half_even(f.net);
    return f;
}

BillLine compute_bill_line(const BillLineInputs& in) {
    BillLine b;
    b.net_wt = in.gross_wt - in.bags * in.deduction_per_bag;
    if (b.net_wt > 0) b.amount = in.agent ? in.rate * b.net_wt / 40 : in.rate * b.net_wt;
    else if (b.net_wt == 0) b.amount = in.rate * in.bags;
    else b.amount = in.previous_amount;
    // The amount goes on as shown, to the paisa.
    b.amount = val(format_number(b.amount, QStringLiteral("###########.#0")));
    b.mtax = in.mtax;
    b.comm = in.comm;
    b.labour = in.labour;
    b.tulai = in.tulai;
    b.bardana = in.bardana;
    b.dal = in.dal;
    if (!in.keep_charges) {
        b.mtax = in.market_fee ? b.amount * in.mtax_rate / 100 : 0;
        b.comm = in.commission ? b.amount * in.comm_rate / 100 : 0;
        if (in.load_tulai) {
            b.labour = in.bags * in.lbrl;
            b.tulai = in.bags * in.lbrt;
        }
        b.bardana = 0;
        b.dal = in.brokerage ? b.amount * in.dal_rate / 100 : 0;
    }
    // The discount saved with the line is taken off its net, as the sale form does.
    b.net = b.amount + b.mtax + b.comm + b.labour + b.tulai + b.bardana + b.dal + in.other - in.disc;
    return b;
}

QString farmer_sms_text(const QString& truck, const QString& date, double bags, double weight, double net,
                        const QString& company) {
    const QString f = QStringLiteral("############.#0");
    return QStringLiteral("Sale Detail for Truck no ") + truck + QStringLiteral("  Date ") + date + QStringLiteral(" is ") +
           QStringLiteral("Bags ") + format_number(bags, f) + QStringLiteral("  Wt ") + format_number(weight, f) +
           QStringLiteral("  Net Sale ") + format_number(net, f) + QStringLiteral(" Thanks ") + company;
}

QStringList sms_parts(const QString& message) {
    if (trim(message).size() <= 120) return {message};
    return {message.left(120), message.mid(120, 220)};
}

} // namespace tavro::arrival
