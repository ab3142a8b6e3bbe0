#include "entry/sale_base/charges.h"

#include "platform/db/db.h"
#include "platform/text/vb.h"

#include <cmath>

namespace tavro::sale {

namespace {

const QString kAmountFormat = QStringLiteral("###########.#0");
const QString kBrokerageFormat = QStringLiteral("########.#0");

// A figure as the screen shows it in a two-decimal box.
double shown(double v, const QString& pattern = kAmountFormat) { return val(format_number(v, pattern)); }

// Net weight and amount (per weight, per 40 units, or per bag), labour per bag, amount as shown.
void weigh(const ChargeInputs& in, const ChargeRules& r, ChargeFigures& f) {
    f.net_wt = in.gross - in.bags * in.katt;
    f.amount = in.previous_amount;
    f.rate_caption = in.previous_rate_caption;
    if (f.net_wt > 0) {
        const bool per_40 = r.agent_setting || in.rate_type == 2;
        f.amount = per_40 ? in.rate * f.net_wt / 40 : in.rate * f.net_wt;
        f.rate_caption = per_40 ? QStringLiteral("Rate/40") : QStringLiteral("Rate");
    } else if (f.net_wt == 0) {
        f.amount = in.rate * in.bags;
    }
    f.labour = in.labour_per_bag > 0 ? in.bags * in.labour_per_bag : in.labour;
    f.weighing = in.weighing;
    f.amount = shown(f.amount);
}

// Market fee on a base: the dated bracket the entry date falls in, else the MTAX parameter.
void market_fee(const ChargeInputs& in, const ChargeRules& r, double base, ChargeFigures& f) {
    if (!in.charge_mtax) {
        f.market_fee = 0;
        return;
    }
    double rate = r.mtax;
    if (in.tax_ticked) {
        if (const RateBracket* b = bracket_for(r.fee_brackets, in.date)) {
            rate = b->rate;
            f.fee_notice = b->notice;
        }
    }
    f.market_fee = shown(base * rate / 100);
}

void labour_from_parameters(const ChargeInputs& in, const ChargeRules& r, ChargeFigures& f) {
    if (!r.load_tulai) return;
    f.labour = in.bags * r.lbrl;
    f.weighing = in.bags * r.lbrt;
}

} // namespace

const RateBracket* bracket_for(const std::vector<RateBracket>& brackets, const QDate& date) {
    if (!date.isValid()) return nullptr;
    for (const RateBracket& b : brackets)
        if ((!b.from.isValid() || date >= b.from) && (!b.to.isValid() || date <= b.to)) return &b;
    return nullptr;
}

QString fee_notice_text(const QString& rate_line) {
    return QStringLiteral("Warning For this entry Tavro tax will be charged\n") + rate_line +
           QStringLiteral("\nShow this Messege again");
}

ChargeFigures compute_general(const ChargeInputs& in, const ChargeRules& r) {
    ChargeFigures f;
    f.user_rate = r.user;
    if (const RateBracket* b = bracket_for(r.user_brackets, in.date)) {
        f.user_rate = b->rate;
        f.user_notice = true;
    }
    if (in.purchased_arrival || !in.tax_ticked) f.user_rate = 0;

    weigh(in, r, f);
    market_fee(in, r, f.amount, f);
    f.commission = in.charge_comm ? shown(f.amount * r.comm / 100) : 0;
    f.user_charge = (in.imported ? in.imported_amount : f.amount) * f.user_rate / 100;
    f.brokerage = 0;
    if ((r.agent_setting && in.agent_chosen) || r.kt) f.brokerage = shown(f.amount * r.dal / 100, kBrokerageFormat);
    labour_from_parameters(in, r, f);

    f.bardana = in.bardana;
    if (!in.editing) {
        f.bardana_look = BardanaLook::Typed;
        if (in.bardana_ticked && in.packing_chosen) {
            f.bardana = in.bags * in.bardana_per_bag;
            f.bardana_look = BardanaLook::Computed;
        }
    }

    double base = f.amount + f.market_fee + f.commission;
    if (in.imported_amount != 0 && in.imported_amount != base) base = in.imported_amount;
    const double net = base + f.labour + f.weighing + f.bardana + f.brokerage + in.other + f.user_charge - in.discount;
    f.net = r.vwq ? std::nearbyint(net) : shown(net);   // nearbyint: halves to the even rupee

    if (in.net_rate) {
        f.amount = f.net - f.bardana;
        f.user_charge = 0;
        f.market_fee = 0;
        f.commission = 0;
    }
    return f;
}

ChargeFigures compute_zdv(const ChargeInputs& in, const ChargeRules& r) {
    ChargeFigures f;
    f.user_rate = r.user;
    const bool early_half = in.date.isValid() && in.date.month() < 7 && in.date.year() <= 2015;
    if (early_half || in.purchased_arrival || !in.tax_ticked) f.user_rate = 0;

    weigh(in, r, f);
    f.bardana = in.bardana;
    if (!in.editing) {
        f.bardana_look = BardanaLook::Typed;
        if (in.packing_chosen) {
            f.bardana = in.bags * 3;
            f.bardana_look = BardanaLook::Computed;
        }
    }
    const double base = f.amount + f.bardana;
    market_fee(in, r, base, f);
    f.commission = in.charge_comm ? shown(base * r.comm / 100) : 0;
    f.user_charge = (in.imported ? in.imported_amount : base) * f.user_rate / 100;
    f.brokerage = shown(base * 1.0 / 100, kBrokerageFormat);   // the firm's fixed 1 %, whatever DAL holds
    labour_from_parameters(in, r, f);

    double net = base + f.market_fee + f.commission;
    if (in.imported_amount != 0) net = in.imported_amount;
    f.net = shown(net + f.labour + f.weighing + f.brokerage + in.other + f.user_charge);
    return f;
}

ChargeFigures compute_load(const ChargeInputs& in, const ChargeRules& r) {
    ChargeFigures f;
    f.net_wt = in.gross - in.bags * in.katt;
    f.amount = in.previous_amount;
    f.rate_caption = in.previous_rate_caption;
    if (f.net_wt > 0) f.amount = r.agent_setting ? in.rate * f.net_wt / 40 : in.rate * f.net_wt;
    else if (f.net_wt == 0) f.amount = in.rate * in.bags;
    f.labour = in.labour_per_bag > 0 ? in.bags * in.labour_per_bag : in.labour;
    f.amount = shown(f.amount);
    double received = 0;
    if (in.received_net_wt > 0)
        received = r.agent_setting ? in.received_rate * in.received_net_wt / 40 : in.received_rate * in.received_net_wt;
    else if (in.received_net_wt == 0)
        received = in.received_rate * in.received_bags;
    f.received_amount = shown(received + in.other);
    f.net = f.received_amount;
    f.profit = f.received_amount - f.amount;
    // The received side keeps its boxes as typed.
    f.weighing = in.weighing;
    f.market_fee = in.received_bags;
    f.commission = in.received_net_wt;
    f.bardana = in.received_rate;
    return f;
}

void load_charge_rates(Db& db, ChargeRules& rules) {
    db.transaction([&] {
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM `charge_rates` FOR UPDATE")).toInt() == 0) {
            const char* rows[][5] = {
                {"MTAX", "", "05/08/2013", "1.6", " Tavro Tax = 1.6 %"},
                {"MTAX", "06/08/2013", "30/06/2015", "0.01", " Tavro Tax = .01 %"},
                {"USER", "", "06/08/2019", "1.5", "Prevous Day entry"},
            };
            for (const auto& row : rows)
                db.execute(QStringLiteral("INSERT INTO `charge_rates` (`kind`, `from_date`, `to_date`, `rate`, `notice`) "
                                          "VALUES (?, ?, ?, ?, ?)"),
                           {QString::fromLatin1(row[0]), QString::fromLatin1(row[1]), QString::fromLatin1(row[2]),
                            QString::fromLatin1(row[3]).toDouble(), QString::fromLatin1(row[4])});
        }
    });
    rules.fee_brackets.clear();
    rules.user_brackets.clear();
    for (const auto& rec : db.records(QStringLiteral(
             "SELECT `kind`, `from_date`, `to_date`, `rate`, `notice` FROM `charge_rates` ORDER BY `id`"))) {
        RateBracket b;
        b.from = parse_date_text(rec.value(1).toString()).value_or(QDate());
        b.to = parse_date_text(rec.value(2).toString()).value_or(QDate());
        b.rate = rec.value(3).toDouble();
        b.notice = rec.value(4).toString();
        const QString kind = rec.value(0).toString().trimmed().toUpper();
        if (kind == QLatin1String("MTAX")) rules.fee_brackets.push_back(b);
        else if (kind == QLatin1String("USER")) rules.user_brackets.push_back(b);
    }
}

} // namespace tavro::sale
