#include "accounts/cash_book_audit.h"

#include <cmath>

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "accounts/voucher_store.h"
#include "platform/db/date_column.h"
#include "platform/db/db.h"

namespace tavro {

namespace {

QString cash_table(int firm) { return quoted_identifier(firm_table_name(QStringLiteral("cash"), firm)); }

bool has_column(Db& db, const QString& table, const QString& column) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = DATABASE() "
                                    "AND table_name = ? AND column_name = ?"),
                     {table, column})
               .toInt() > 0;
}

// This connection's own `acash`: the voucher layout with the print's text column `etype`, made
// once per connection and emptied for each print.
QStringList prepare_acash(Db& db, int firm) {
    db.execute(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS acash (`etype` VARCHAR(100) NOT NULL DEFAULT '') "
                              "ENGINE=InnoDB SELECT * FROM %1 LIMIT 0")
                   .arg(cash_table(firm)));
    db.execute(QStringLiteral("DELETE FROM acash"));
    const QSqlRecord shape = db.query(QStringLiteral("SELECT * FROM acash LIMIT 0")).record();
    QStringList columns;
    for (int i = 0; i < shape.count(); ++i) {
        const QString c = shape.fieldName(i);
        if (c.compare(QLatin1String("etype"), Qt::CaseInsensitive) != 0 && c.compare(QLatin1String("no_rec"), Qt::CaseInsensitive) != 0)
            columns << QLatin1Char('`') + c + QLatin1Char('`');
    }
    return columns;
}

} // namespace

std::vector<std::pair<QString, QString>> bank_accounts(Db& db) {
    std::vector<std::pair<QString, QString>> out;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT name, code FROM tbl_client WHERE client_group = ? "
                                                         "ORDER BY name, code"),
                                          {QStringLiteral("J1")}))
        out.emplace_back(r.value(0).toString(), r.value(1).toString());
    return out;
}

double account_opening(Db& db, int firm, const QString& account, const QString& day) {
    const double open = db.scalar(QStringLiteral("SELECT COALESCE(amount, 0) FROM client_open WHERE client_id = ? AND "
                                                 "firm = ? ORDER BY id LIMIT 1"),
                                  {account, firm})
                            .toDouble();
    const QString before = dates::before(QStringLiteral("vdate"));
    const auto r = db.records(QStringLiteral("SELECT (SELECT COALESCE(SUM(debit_amt), 0) FROM %1 WHERE debit_acc = ? AND %2), "
                                             "(SELECT COALESCE(SUM(credit_amt), 0) FROM %1 WHERE credit_acc = ? AND %2)")
                                  .arg(cash_table(firm), before),
                              {account, dates::value(day), account, dates::value(day)});
    return std::nearbyint((open + r.at(0).value(0).toDouble() - r.at(0).value(1).toDouble()) * 100.0) / 100.0;
}

VoucherBookResult fill_voucher_book(Db& db, const VoucherBookRun& run) {
    VoucherBookResult result;
    const QString cash = cash_table(run.firm);
    const QString vdate = dates::col(QStringLiteral("vdate"));
    const QVariant from = dates::value(run.from), to = dates::value(run.to);
    const QString dn = QStringLiteral("d%1").arg(run.firm);
    const QString discounts = firm_table_name(QStringLiteral("cash"), run.discount_firm);
    if (run.book == VoucherBook::Journal && !has_column(db, discounts, dn)) {
        result.error = QStringLiteral("The discounts of firm %1 are not kept in %2 (no column %3).")
                           .arg(run.firm)
                           .arg(discounts, dn);
        return result;
    }
    db.transaction([&] {
        const QStringList columns = prepare_acash(db, run.firm);
        const QString list = columns.join(QStringLiteral(", "));
        if (run.book != VoucherBook::Journal) {
            db.execute(QStringLiteral("INSERT INTO acash (%1, no_rec) SELECT %1, DENSE_RANK() OVER (ORDER BY %2) FROM %3 "
                                      "WHERE %4 AND (credit_acc = ? OR debit_acc = ?)")
                           .arg(list, vdate, cash, dates::between(QStringLiteral("vdate"))),
                       {from, to, run.account, run.account});
        } else {
            // The stored journals of the range, and one credit-discount journal per date of the
            // discount firm's receipts, numbered in date order over the year. The credit-discount
            // journals live in the print alone; stored ones of that type are left out so that
            // none is counted twice. Dates are numbered over both.
            const QString with = QStringLiteral(
                "WITH disc AS (SELECT vdate, %1 AS day, SUM(%4) AS tdisc, ROW_NUMBER() OVER (ORDER BY %1, vdate) AS n "
                "FROM %5 WHERE %4 > 0 GROUP BY vdate, %1), "
                "stored AS (SELECT *, %1 AS day FROM %2 WHERE %3 AND UPPER(type) LIKE 'JE%' AND UPPER(RTRIM(type)) <> 'JECD'), "
                "days AS (SELECT day, DENSE_RANK() OVER (ORDER BY day) AS r FROM (SELECT day FROM stored UNION "
                "SELECT day FROM disc WHERE day BETWEEN ? AND ?) u) ")
                                     .arg(vdate, cash, dates::between(QStringLiteral("vdate")), quoted_identifier(dn),
                                          quoted_identifier(discounts));
            const QVariantList binds{from, to, from, to};
            db.execute(QStringLiteral("INSERT INTO acash (%1, no_rec) ").arg(list) + with +
                           QStringLiteral("SELECT %1, days.r FROM stored JOIN days ON days.day = stored.day").arg(list),
                       binds);
            db.execute(QStringLiteral("INSERT INTO acash (type, dname, debit_acc, cname, credit_acc, debit_amt, credit_amt, "
                                      "vdate, voc_no, no_rec) ") +
                           with +
                           QStringLiteral("SELECT 'JECD', 'CREDIT DISCOUNT A/C', 'DISC!', 'QBT DISCOUNT A/C', 'DISC@', tdisc, "
                                          "tdisc, vdate, n, days.r FROM disc JOIN days ON days.day = disc.day"),
                       binds);
        }
        if (run.book != VoucherBook::Cash) {
            // Only the account's own side of each row.
            db.execute(QStringLiteral("UPDATE acash SET debit_amt = 0 WHERE credit_acc = ?"), {run.account});
            db.execute(QStringLiteral("UPDATE acash SET credit_amt = 0 WHERE debit_acc = ?"), {run.account});
            db.execute(QStringLiteral("UPDATE acash SET l_v_no = 1 WHERE debit_acc = ?"), {run.account});
            db.execute(QStringLiteral("UPDATE acash SET l_v_no = 0 WHERE credit_acc = ?"), {run.account});
        }
        db.execute(QStringLiteral("UPDATE acash SET balance = ?, etype = ?"),
                   {QString::number(run.opening, 'f', 2), run.bank_text});
        result.rows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM acash")).toInt();
    });
    return result;
}

const std::vector<QString>& audit_renumber_types() {
    static const std::vector<QString> types{QStringLiteral("CP"),  QStringLiteral("BP"), QStringLiteral("JEC"),
                                            QStringLiteral("JED"), QStringLiteral("CT"), QStringLiteral("CR"),
                                            QStringLiteral("BR")};
    return types;
}

AuditRenumber renumber_audit_vouchers(Db& db, int firm) {
    AuditRenumber total;
    for (const QString& type : audit_renumber_types()) {
        const bool receipts = type == QLatin1String("CR") || type == QLatin1String("BR");
        const RenumberCount c = renumber_vouchers_by_date(firm, false, type, receipts, db);
        total.vouchers += c.vouchers;
        total.changed += c.changed;
    }
    return total;
}

} // namespace tavro
