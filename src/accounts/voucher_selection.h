#pragma once
// One voucher selection for the voucher check list: the criteria the clerk sets become one
// statement's table, conditions and bound values, so that the list shown and the day list printed
// are the same lines.
#include <QString>
#include <QVariantList>

namespace tavro {

struct VoucherCriteria {
    enum class Kind {
        All, Receipts, Payments, Journal, CashReceipts, CashPayments, Contra, BankReceipts, BankPayments,
        PettyCashReceived, Bikri
    };
    Kind kind = Kind::All;
    QString from;                 // "dd/mm/yyyy"
    QString to;
    int firm = 1;
    bool customers_only = false;
    bool cash_sale_manual = false;   // setting: customers' lines leave out CASHSALE credits
    bool amount_range = false;
    double amount_from = 0;
    double amount_to = 0;
    enum class Side { None, Debit, Credit, Either };
    Side account_side = Side::None;
    QString account;
};

struct VoucherSelection {
    QString table;        // the firm's cash or petty-cash table, quoted
    QString where;        // conditions, joined with AND
    QVariantList binds;
    QString order = QStringLiteral(" ORDER BY vdate_dt, voc_no");
};

VoucherSelection select_vouchers(const VoucherCriteria& c);
// The print's title of a kind ("Cash Receipt", ...; empty for all and for petty cash).
QString voucher_kind_title(VoucherCriteria::Kind kind);

} // namespace tavro
