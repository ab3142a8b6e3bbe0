#pragma once
// The charges of a sale line as pure functions over the line's inputs: the general computation,
// the ZDV firm's, and the loading mode's profit. No widgets, no database: the screen reads its
// boxes into ChargeInputs, runs one of these, writes the figures back and shows the notices.
// Amounts come back as the screen shows them (two decimals where it formats them), since every
// later step takes the amount "as shown".
#include <QDate>
#include <QString>
#include <vector>

namespace tavro {
class Db;
}

namespace tavro::sale {

// A dated rate: applies to dates from `from` to `to`, both included; an invalid date leaves that
// end open. `notice` is the line the clerk is warned with when the bracket applies.
struct RateBracket {
    QDate from;
    QDate to;
    double rate = 0;
    QString notice;
};

// The rules of one computation: parameters, settings and the dated rates.
struct ChargeRules {
    double mtax = 0, comm = 0, user = 0, dal = 0, lbrl = 0, lbrt = 0;   // MTAX COMM USER DAL LBRL LBRT
    bool agent_setting = false;   // setup.agent: rates per 40 units, brokerage to agents
    bool load_tulai = false;      // setup.Load_tulai: labour and weighing per bag from LBRL/LBRT
    bool kt = false;              // firm KT: brokerage with any agent or none
    bool vwq = false;             // firm VWQ: net to the whole rupee
    std::vector<RateBracket> fee_brackets;    // market fee by date (else MTAX)
    std::vector<RateBracket> user_brackets;   // user charge by date (else USER)
};

struct ChargeInputs {
    QDate date;                   // invalid: no dated rule applies
    double bags = 0, gross = 0, katt = 0, rate = 0;
    double labour_per_bag = 0;    // LBR_CHG
    double labour = 0;            // txt_lbr as typed (kept unless a rule fixes it)
    double weighing = 0;          // txt_tulai as typed
    double bardana = 0;           // txt_bardana as typed
    double other = 0, discount = 0;
    double previous_amount = 0;   // kept when the net weight is negative
    QString previous_rate_caption = QStringLiteral("Rate");
    bool tax_ticked = false;      // "Tax" check box
    bool charge_mtax = false;     // market fee charged
    bool charge_comm = false;     // commission charged
    bool bardana_ticked = false;  // "Bardana " check box
    bool imported = false;        // "Imported"
    bool net_rate = false;        // "Net Rate"
    bool agent_chosen = false;    // an agent other than the list's first entry
    bool packing_chosen = false;
    double bardana_per_bag = 0;   // of the chosen packing
    bool editing = false;         // a saved line is open for change: its bardana stays
    bool purchased_arrival = false;
    int rate_type = 0;            // the lot item's rate type; 2 = per 40 units
    double imported_amount = 0;
    // Loading mode: the received side (txt_mtax, txt_comm, txt_bardana).
    double received_bags = 0, received_net_wt = 0, received_rate = 0;
};

enum class BardanaLook { Unchanged, Typed, Computed };   // colours: as they were, green, red on white

struct ChargeFigures {
    double net_wt = 0;
    double amount = 0;
    QString rate_caption;
    double labour = 0, weighing = 0;
    double market_fee = 0, commission = 0, user_charge = 0, user_rate = 0, brokerage = 0, bardana = 0;
    BardanaLook bardana_look = BardanaLook::Unchanged;
    double net = 0;
    // Notices to show: the market-fee rate line of the bracket that applied (empty: none), and
    // whether the dated user-charge notice applies.
    QString fee_notice;
    bool user_notice = false;
    // Loading mode.
    double received_amount = 0, profit = 0;
};

ChargeFigures compute_general(const ChargeInputs& in, const ChargeRules& rules);
ChargeFigures compute_zdv(const ChargeInputs& in, const ChargeRules& rules);
ChargeFigures compute_load(const ChargeInputs& in, const ChargeRules& rules);

// The rate of the bracket a date falls in, or nullptr.
const RateBracket* bracket_for(const std::vector<RateBracket>& brackets, const QDate& date);

// The dated rates of the year database (table charge_rates; kind "MTAX" and "USER"), with the
// long-standing figures written in first when the table is empty.
void load_charge_rates(Db& db, ChargeRules& rules);

// Texts of the screen.
inline const QString kFeeNoticeTitle = QStringLiteral("Tavro Tax Percentage");
QString fee_notice_text(const QString& rate_line);
inline const QString kUserNoticeText = QStringLiteral("Prevous Day entry");
inline const QString kUserNoticeTitle = QStringLiteral("User charge Will Apply");

} // namespace tavro::sale
