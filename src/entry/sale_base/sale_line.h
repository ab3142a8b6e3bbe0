#pragma once
// One sale line as the sale-entry screens write it: named fields, mapped to the columns of the
// sale-line tables (sale, trans, load, bikri, careti/r/o, ...) in one place. A screen fills the
// fields; SaleLineStore writes them. Fields that a screen leaves "not given" (std::nullopt) stay
// out of the statement, so a new row takes the column's default and a changed row keeps its value.
#include <QString>
#include <QVariantList>
#include <QStringList>
#include <optional>

namespace tavro::sale {

// Origin marks of `stk_id`: lines written by the sale-entry form, and by the arrival form.
inline constexpr int kOriginSaleForm = 99;
inline constexpr int kOriginArrivalForm = 0;
// The sub-party texts of a line entered without a sub-party.
inline const QString kNoSubParty = QStringLiteral("NO SUB PARTY");
inline const QString kNoSubTag = QStringLiteral("NO-SUB");

struct SaleLine {
    QString client_code;              // buyer's account code (or CASHSALE, SPECIAL, LOAD)
    QString name;                     // buyer's name as chosen
    QString date;                     // "dd/mm/yyyy"
    QString date_stamp;               // hidden stamp box: empty from the sale form
    std::optional<QString> cash_code; // not given: left out (firm KT and crate modes)
    QString cash_name;                // cash party's name, or the crate-reason text
    QString agent;
    std::optional<QString> ag_code;   // not given when no agent is chosen
    QString lot_id;                   // lot number of the lot sold from
    QString item_code;
    QString marka;
    // `pursale_type`: PURSALE, COLD, LOAD; "" for an ordinary buyer; not given for a trading line
    // whose trade type is not chosen.
    std::optional<QString> trade_type;
    std::optional<QString> loading_customer;  // `load_cust` (trade type LOAD only)
    QString loading_customer_name;            // `unique_code`
    QString packing;                  // `pkg_code`; `pkg_cd` keeps its first 10 characters
    double bags = 0;
    double gross_wt = 0;
    double katt_per_bag = 0;          // `dwt`
    double net_wt = 0;
    double rate = 0;
    double rate2 = 0;
    double amount = 0;                // `amt` and `gross_amt`
    double market_fee = 0;            // `mtax`
    double commission = 0;            // `comm`
    double brokerage = 0;             // `dal`
    double weighing = 0;              // `tulai`
    double labour = 0;                // `loading`
    double discount = 0;              // `disc` (load mode: the line's profit)
    double bardana = 0;
    double user_charge = 0;
    double other_charges = 0;         // `other_chg`
    double net_amount = 0;            // `net_amt` and `net_amt_r`
    qint64 stk_no = 0;                // arrival number
    int origin = kOriginSaleForm;     // `stk_id`
    bool purchased_arrival = false;   // `sale_type` 1
};

// The columns and values of a line for an insert (with the new line's sub-party texts) or an
// update (which keeps them). Column names come back quoted.
struct LineColumns {
    QStringList columns;
    QVariantList values;
};
LineColumns line_columns(const SaleLine& line, bool insert);

} // namespace tavro::sale
