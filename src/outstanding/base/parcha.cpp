// The firm parcha and the outstanding summary of one customer.
#include "outstanding/base/parcha.h"

#include <QSqlRecord>
#include <cmath>

#include "accounts/voucher_store.h"
#include "core/report_feeds.h"
#include "core/utils.h"
#include "outstanding/base/outstanding_list.h"
#include "platform/db/date_column.h"
#include "platform/dbf/dbf.h"
#include "platform/text/vb.h"

namespace tavro::outstanding {

double parcha_advance(int firm, const QString& code, bool advance_apart, Db& db) {
    const QVariant v = db.scalar(QStringLiteral("SELECT SUM(credit_amt + disc) FROM ") + voucher_table(firm, false) +
                                     QStringLiteral(" WHERE credit_acc = ?") +
                                     (advance_apart ? QStringLiteral(" AND vdate_stamp = '1'") : QString()),
                                 {trim(code)});
    return v.isNull() ? 0 : v.toDouble();
}

int write_firm_parcha(const QString& source_table, const QString& code, double advance, ParchaRounding rounding, Db& db) {
    auto rounded = [&](double x) {
        switch (rounding) {
        case ParchaRounding::HalfEven: return round_even(x);
        case ParchaRounding::RoundAmount: return round_amount(x);
        default: return x;
        }
    };
    const QString feed = QStringLiteral("dddd");
    ensure_report_feed(feed);
    dbf_db.clear(feed);
    std::vector<QVariantList> rows;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT expiry, amt, balance, final, name, gross_amt, days, firm FROM ") +
                                          checked_identifier(source_table) + QStringLiteral(" WHERE code = ? ORDER BY ") +
                                          dates::col(QStringLiteral("expiry")) + QStringLiteral(", firm, id"),
                                          {trim(code)})) {
        const auto d = parse_date_text(trim(r.value(0).toString()));
        rows.push_back({d ? QVariant(*d) : QVariant(), rounded(r.value(1).toDouble()), rounded(r.value(2).toDouble()),
                        rounded(r.value(3).toDouble()), r.value(4).toString(), r.value(5).toDouble(), r.value(6).toInt(),
                        r.value(7).toInt(), advance});
    }
    dbf_db.insert_rows(feed,
                       {QStringLiteral("expiry"), QStringLiteral("amt"), QStringLiteral("balance"), QStringLiteral("final"),
                        QStringLiteral("name"), QStringLiteral("gross_amt"), QStringLiteral("days"), QStringLiteral("firm"),
                        QStringLiteral("advance")},
                       rows);
    return int(rows.size());
}

void save_party_summary(const QString& source_table, const QString& code, const QString& today, Db& db) {
    const QString table = checked_identifier(source_table);
    const QString c = trim(code);
    NamedLock lock(db, QStringLiteral("tavro_party_summary"));
    db.transaction([&] {
        db.execute(QStringLiteral("DELETE FROM msumm WHERE code = ?"), {c});
        db.execute(QStringLiteral("DELETE FROM mdet WHERE code = ?"), {c});
        db.execute(QStringLiteral("INSERT INTO msumm (party, amt, code, last_sale, last_pmt, pmt_amt, gross_amt, days, id, "
                                  "advance, d1, d2, d3, d4, mobile1, mobile2) "
                                  "SELECT MIN(name), SUM(balance), code, '', ?, 0, 0, 0, 0, MAX(advance), "
                                  "SUM(IF(days <= 11, balance, 0)), SUM(IF(days > 11 AND days <= 20, balance, 0)), "
                                  "SUM(IF(days > 20 AND days <= 30, balance, 0)), SUM(IF(days > 30, balance, 0)), '', '' FROM ") +
                       table + QStringLiteral(" WHERE code = ? AND balance <> 0 GROUP BY code"),
                   {today, c});
        db.execute(QStringLiteral("INSERT INTO mdet (expiry, firm, amt, balance, final, name, gross_amt, days, advance, code, "
                                  "mobile1, mobile2) SELECT expiry, firm, amt, balance, final, name, gross_amt, days, 0, code, "
                                  "'', '' FROM ") +
                       table + QStringLiteral(" WHERE code = ? AND balance <> 0"),
                   {c});
    });
}

} // namespace tavro::outstanding
