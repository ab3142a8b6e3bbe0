#include "entry/settlement/sale_summary.h"

#include <QSqlRecord>

#include "entry/arrival_base/arrival_calc.h"
#include "platform/db/db.h"
#include "platform/text/vb.h"

namespace tavro::settle {

SaleSummary arrival_sale_summary(Db& db, int firm, qint64 stk_no, bool per_lot, const QString& company_name) {
    SaleSummary s;
    const QString table = quoted_identifier(firm_table_name(QStringLiteral("sale"), firm));
    const QString sql =
        per_lot ? QStringLiteral("SELECT `lot_id`, SUM(`amt`), SUM(`nwt`), SUM(`bag`) FROM %1 WHERE `stk_no` = ? "
                                 "GROUP BY `lot_id` ORDER BY `lot_id`")
                : QStringLiteral("SELECT `rate`, SUM(`amt`), SUM(`nwt`), SUM(`bag`) FROM %1 WHERE `stk_no` = ? "
                                 "GROUP BY `rate` ORDER BY `rate` DESC");
    QString text = QStringLiteral("Sale Detail is");
    for (const QSqlRecord& r : db.records(sql.arg(table), {stk_no})) {
        SummaryGroup g;
        g.amount = r.value(1).toDouble();
        g.weight = r.value(2).toDouble();
        g.bags = r.value(3).toDouble();
        if (per_lot) {
            g.key = r.value(0).toString();
            const double by = g.weight != 0 ? g.weight : g.bags;
            g.rate = by != 0 ? g.amount / by : 0;
        } else {
            g.rate = r.value(0).toDouble();
            g.key = cstr(g.rate);
        }
        s.bags += g.bags;
        s.weight += g.weight;
        s.amount += g.amount;
        text += QStringLiteral("(%1/%2/%3/%4),").arg(cstr(g.bags), cstr(g.weight), cstr(g.rate), cstr(g.amount));
        s.groups.push_back(g);
    }
    if (!s.groups.empty()) s.sms = text + company_name + QStringLiteral(" Thanks");
    return s;
}

QStringList summary_sms_parts(const QString& text) { return arrival::sms_parts(text); }

std::optional<SideTotals> arrival_side_totals(Db& db, int firm, const QString& table_base, qint64 stk_no) {
    const auto r = db.records(QStringLiteral("SELECT SUM(`bag`), SUM(`nwt`), SUM(`amt`) FROM %1 WHERE `stk_no` = ? "
                                             "GROUP BY `stk_no`")
                                  .arg(quoted_identifier(firm_table_name(table_base, firm))),
                              {stk_no});
    if (r.empty()) return std::nullopt;
    return SideTotals{r.front().value(0).toDouble(), r.front().value(1).toDouble(), r.front().value(2).toDouble()};
}

} // namespace tavro::settle
