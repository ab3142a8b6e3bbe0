#include "core/lot_charges.h"

#include "core/balances.h"
#include "core/state.h"
#include "platform/text/vb.h"

namespace tavro {

double recompute_lot_charges_in_firm(int stock_number, int firm, Db& db) {
    const QString stock1 = sql::table(QStringLiteral("stock1"), firm);
    const QString stock2 = sql::table(QStringLiteral("stock2"), firm);
    const bool one = stock_number > 0;
    const QString lots = one ? QStringLiteral(" WHERE s_no = ?") : QString();
    const QVariantList binds = one ? QVariantList{stock_number} : QVariantList{};
    double round_off = 0;
    db.transaction([&] {
        // The net to the paisa first, so that a half is seen exactly whatever the column type.
        const QString net = QStringLiteral("CAST(COALESCE(gross_sale, 0) - COALESCE(tot_Exp, 0) AS DECIMAL(20,2))");
        db.execute(QStringLiteral("UPDATE ") + stock2 + QStringLiteral(" SET agent_charge = FLOOR(") + net +
                       QStringLiteral(" + 0.5) - ") + net + QStringLiteral(", net_sale = FLOOR(") + net +
                       QStringLiteral(" + 0.5)") + lots,
                   binds);
        auto per_arrival = [&](const QString& column, const QString& total) {
            db.execute(QStringLiteral("UPDATE ") + stock1 + QStringLiteral(" h JOIN (SELECT s_no, SUM(") + column +
                           QStringLiteral(") AS amt FROM ") + stock2 + lots +
                           QStringLiteral(" GROUP BY s_no) d ON h.stk_no = d.s_no SET h.") + total +
                           QStringLiteral(" = d.amt"),
                       binds);
        };
        per_arrival(QStringLiteral("agent_charge"), QStringLiteral("f_date_u"));
        per_arrival(QStringLiteral("net_sale"), QStringLiteral("net_sale"));
        if (one) {
            const QVariant sum = db.scalar(QStringLiteral("SELECT SUM(agent_charge) FROM ") + stock2 + lots, binds);
            if (!sum.isNull()) round_off = val(format_number(sum.toDouble(), QStringLiteral("##.00")));
        }
    });
    return round_off;
}

void recompute_lot_charges(int stock_number, Db& db) {
    arrival_round_off = 0;
    arrival_round_off = recompute_lot_charges_in_firm(stock_number, firm_no, db);
}

} // namespace tavro
