#include "accounts/voucher_parcha.h"

#include <QSqlRecord>
#include <algorithm>
#include <map>

#include "accounts/voucher_store.h"
#include "core/kalam.h"
#include "platform/text/vb.h"

namespace tavro {

std::vector<ParchaRow> party_parcha_rows(const ParchaRequest& rq, Db& db) {
    // Kalams: the opening on the year's first day, then each day's sales over the firms; one
    // kalam per date.
    std::map<QDate, double> by_day;
    const QVariant opening = db.scalar(
        QStringLiteral("SELECT amount FROM client_open WHERE client_id = ? AND firm = ? ORDER BY id LIMIT 1"),
        {rq.party, rq.firm});
    if (opening.isValid() && opening.toDouble() != 0 && rq.first_year > 0)
        by_day[QDate(rq.first_year, 4, 1)] += opening.toDouble();
    const QString party_column = rq.petty ? QStringLiteral("cash_code") : QStringLiteral("client_code");
    for (int n = 1; n <= rq.firms; ++n)
        for (const QSqlRecord& r :
             db.records(QStringLiteral("SELECT date, SUM(net_amt) FROM ") + firm_table_name(QStringLiteral("sale"), n) +
                            QStringLiteral(" WHERE ") + party_column + QStringLiteral(" = ? GROUP BY date"),
                        {rq.party})) {
            // An undated sale has no place in the oldest-first order: it is kept as the oldest.
            const auto d = parse_date_text(r.value(0).toString());
            by_day[d ? *d : QDate(1900, 1, 1)] += r.value(1).toDouble();
        }

    // What the party has paid, less what was paid to it: the receipts of the same firms as the
    // sales (kalam receipts only; a petty customer's book is the firm's petty cash).
    double credit = 0;
    auto net_paid = [&](const QString& table, const QString& stamp_condition) {
        credit += db.scalar(QStringLiteral("SELECT COALESCE(SUM(credit_amt + disc), 0) FROM ") + table +
                                QStringLiteral(" WHERE credit_acc = ?") + stamp_condition,
                            {rq.party})
                      .toDouble();
        credit -= db.scalar(QStringLiteral("SELECT COALESCE(SUM(debit_amt + disc), 0) FROM ") + table +
                                QStringLiteral(" WHERE debit_acc = ?") + stamp_condition,
                            {rq.party})
                      .toDouble();
    };
    if (rq.petty)
        net_paid(voucher_table(rq.firm, true), QString());
    else
        for (int n = 1; n <= rq.firms; ++n) net_paid(voucher_table(n, false), QStringLiteral(" AND TRIM(vdate_stamp) = '0'"));

    std::vector<kalam::Kalam> kalams;
    for (const auto& [day, amount] : by_day) kalams.push_back({day, amount});
    kalam::knock_off(kalams, credit);

    std::vector<ParchaRow> rows;
    double running = 0;
    for (const kalam::Kalam& k : kalams) {
        if (!k.open) continue;
        running += k.outstanding;
        rows.push_back({k.date, k.amount, k.outstanding, running, false});
    }
    // Advances of every firm, listed in their place by date; they settle nothing here.
    std::vector<ParchaRow> advances;
    for (int n = 1; n <= rq.firms; ++n)
        for (const QSqlRecord& r : db.records(QStringLiteral("SELECT vdate, credit_amt + disc FROM ") + voucher_table(n, false) +
                                                  QStringLiteral(" WHERE credit_acc = ? AND TRIM(vdate_stamp) = '1'"),
                                              {rq.party})) {
            const auto d = parse_date_text(r.value(0).toString());
            advances.push_back({d ? *d : QDate(1900, 1, 1), -r.value(1).toDouble(), 0, 0, true});
        }
    rows.insert(rows.end(), advances.begin(), advances.end());
    std::stable_sort(rows.begin(), rows.end(), [](const ParchaRow& a, const ParchaRow& b) { return a.date < b.date; });
    return rows;
}

} // namespace tavro
