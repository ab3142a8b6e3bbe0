#include "accounts/voucher_selection.h"

#include <QStringList>

#include "platform/db/date_column.h"
#include "platform/db/db.h"

namespace tavro {

VoucherSelection select_vouchers(const VoucherCriteria& c) {
    using K = VoucherCriteria::Kind;
    VoucherSelection s;
    s.table = quoted_identifier(firm_table_name(c.kind == K::PettyCashReceived ? QStringLiteral("pcash")
                                                                               : QStringLiteral("cash"),
                                                c.firm));
    QStringList where{dates::between(QStringLiteral("vdate"))};
    s.binds << dates::value(c.from) << dates::value(c.to);
    switch (c.kind) {
    case K::All: break;
    case K::Receipts:
    case K::PettyCashReceived: where << QStringLiteral("type IN ('CR', 'BR')"); break;
    case K::CashReceipts: where << QStringLiteral("type = 'CR'"); break;
    case K::BankReceipts: where << QStringLiteral("type = 'BR'"); break;
    case K::Payments: where << QStringLiteral("type IN ('CP', 'BP')"); break;
    case K::CashPayments: where << QStringLiteral("type = 'CP'"); break;
    case K::BankPayments: where << QStringLiteral("type = 'BP'"); break;
    case K::Journal: where << QStringLiteral("LEFT(type, 2) = 'JE'"); break;
    case K::Contra: where << QStringLiteral("type = 'CT'"); break;
    case K::Bikri: where << QStringLiteral("type = 'JEB'"); break;
    }
    if (c.customers_only) {
        where << QStringLiteral("udhar = 1");
        if (c.cash_sale_manual) where << QStringLiteral("credit_acc <> 'CASHSALE'");
    }
    if (c.amount_range) {
        where << QStringLiteral("debit_amt BETWEEN ? AND ?");
        s.binds << c.amount_from << c.amount_to;
    }
    switch (c.account_side) {
    case VoucherCriteria::Side::None: break;
    case VoucherCriteria::Side::Debit:
        where << QStringLiteral("debit_acc = ?");
        s.binds << c.account;
        break;
    case VoucherCriteria::Side::Credit:
        where << QStringLiteral("credit_acc = ?");
        s.binds << c.account;
        break;
    case VoucherCriteria::Side::Either:
        where << QStringLiteral("(credit_acc = ? OR debit_acc = ?)");
        s.binds << c.account << c.account;
        break;
    }
    s.where = where.join(QStringLiteral(" AND "));
    return s;
}

QString voucher_kind_title(VoucherCriteria::Kind kind) {
    using K = VoucherCriteria::Kind;
    switch (kind) {
    case K::Receipts: return QStringLiteral("Cash and Bank Receipt");
    case K::CashReceipts: return QStringLiteral("Cash Receipt");
    case K::BankReceipts: return QStringLiteral("Bank Receipt");
    case K::Payments: return QStringLiteral("Cash and Bank Payment");
    case K::CashPayments: return QStringLiteral("Cash Payment");
    case K::BankPayments: return QStringLiteral("Bank Payment ");
    case K::Journal: return QStringLiteral("General Entry");
    case K::Contra: return QStringLiteral("Contra Entry");
    case K::Bikri: return QStringLiteral("Bikri Received");
    case K::All:
    case K::PettyCashReceived: return {};
    }
    return {};
}

} // namespace tavro
