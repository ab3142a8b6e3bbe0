#include "entry/settlement/completion.h"

#include <QSqlRecord>
#include <QStringList>

#include "platform/db/db.h"
#include "platform/text/vb.h"

namespace tavro::settle {

namespace {

// The expense columns of a lot as the summary row sums them: (summary column, lot column).
const std::pair<const char*, const char*> kSummedExpenses[] = {
    {"majuri", "majuri"},           {"post", "post"},
    {"sutli", "sutli"},             {"bank_exp", "bank_exp"},
    {"transport", "transport"},     {"misc", "misc"},
    {"advance", "advance"},         {"cold_bhada", "cold_bhada"},
    {"cold_majuri", "cold_majuri"}, {"cold_truck_load", "cold_truck_load"},
    {"cold_truck_unload", "cold_truck_unload"}, {"interest", "interst"},
    {"bardana", "bardana"},         {"truck_rokra", "truck_rokra"},
    {"agent_charge", "agent_charge"},
};

QString T(const char* base, int firm) { return quoted_identifier(firm_table_name(QLatin1String(base), firm)); }

} // namespace

bool mode_settles(const sale::EntryMode& mode) { return mode.is("SALE") || mode.is("BIKRI"); }

QString stock_expense_rows_sql(const QString& stk_exp_table, const QString& lot_table, bool one_arrival) {
    QStringList into = {QStringLiteral("stk_no"), QStringLiteral("no_sub_party")};
    QStringList from = {QStringLiteral("s_no"), QStringLiteral("count(*)")};
    for (const auto& [summary, lot] : kSummedExpenses) {
        into << QLatin1String(summary);
        from << QStringLiteral("sum(%1)").arg(QLatin1String(lot));
    }
    into << QStringLiteral("manual_sno");
    from << QStringLiteral("s_no");
    return QStringLiteral("insert into %1 (%2) select %3 from %4%5 group by s_no")
        .arg(stk_exp_table, into.join(QStringLiteral(", ")), from.join(QStringLiteral(", ")), lot_table,
             one_arrival ? QStringLiteral(" where s_no = ?") : QString());
}

CompletionResult complete_arrival(Db& db, const CompletionRequest& rq) {
    CompletionResult out;
    if (!mode_settles(rq.mode)) {
        out.outcome = CompletionOutcome::NotSettledInMode;
        return out;
    }
    const QString stock1 = T("stock1", rq.firm), stock2 = T("stock2", rq.firm);
    db.transaction([&] {
        // The header row first, as the line savers take it: a completion waits for a line being
        // saved on the same arrival and reads what it wrote.
        if (db.records(QStringLiteral("SELECT `stk_no` FROM %1 WHERE `stk_no` = ? FOR UPDATE").arg(stock1), {rq.stk_no})
                .empty()) {
            out.outcome = CompletionOutcome::NoArrival;
            return;
        }
        const auto lots = db.records(
            QStringLiteral("SELECT `id`, `comm_ret` FROM %1 WHERE `s_no` = ? ORDER BY `id` FOR UPDATE").arg(stock2),
            {rq.stk_no});
        if (lots.empty()) {
            out.outcome = CompletionOutcome::NoLots;
            return;
        }
        // Exactly one expense lot: the lowest marked one, else the lowest lot. Other lots that
        // carried the mark become ordinary lots numbered after the last.
        qint64 expense_lot = 0;
        QList<qint64> extra_marks;
        double highest_serial = 0;
        for (const QSqlRecord& l : lots) {
            highest_serial = std::max(highest_serial, l.value(1).toDouble());
            if (l.value(1).toDouble() != 1) continue;
            if (expense_lot == 0) expense_lot = l.value(0).toLongLong();
            else extra_marks << l.value(0).toLongLong();
        }
        if (expense_lot == 0) {
            expense_lot = lots.front().value(0).toLongLong();
            db.execute(QStringLiteral("UPDATE %1 SET `comm_ret` = 1 WHERE `id` = ?").arg(stock2), {expense_lot});
        }
        for (qint64 id : extra_marks)
            db.execute(QStringLiteral("UPDATE %1 SET `comm_ret` = ? WHERE `id` = ?").arg(stock2), {++highest_serial, id});
        out.expense_lot = expense_lot;

        // The panel onto the expense lot, zeros onto the others; truck cash is 0 everywhere.
        QStringList sets;
        QVariantList values;
        for (int i = 0; i < kExpenseBoxCount; ++i) {
            sets << QStringLiteral("`%1` = IF(`id` = ?, ?, 0)").arg(QLatin1String(kExpenseBoxes[size_t(i)].column));
            values << expense_lot << rq.expenses.values[size_t(i)];
        }
        sets << QStringLiteral("`truck_rokra` = 0");
        values << rq.stk_no;
        db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE `s_no` = ?").arg(stock2, sets.join(QStringLiteral(", "))), values);

        const ArrivalFigures f = arrival_figures(db, rq.firm, rq.mode, rq.stk_no);
        if (rq.stk_exp_separate) {
            const QString stk_exp = T("stk_exp", rq.firm);
            db.execute(QStringLiteral("DELETE FROM %1 WHERE `stk_no` = ?").arg(stk_exp), {rq.stk_no});
            db.execute(stock_expense_rows_sql(stk_exp, stock2, true), {rq.stk_no});
            // Only a lot with no bags, no weight and no line of any table is empty; the expense
            // lot stays whatever it holds, since the bill reads the expenses from it.
            QStringList used;
            QVariantList binds{rq.stk_no, expense_lot};
            const bool single = lots.size() == 1;
            for (const char* t : {"sale", "bikri", "trans", "load"}) {
                used << QStringLiteral("EXISTS (SELECT 1 FROM %1 x WHERE x.`stk_no` = l.`s_no`%2)")
                            .arg(T(t, rq.firm), single ? QString()
                                                       : QStringLiteral(" AND UPPER(TRIM(x.`lot_id`)) = UPPER(TRIM(l.`lot_no`))"));
            }
            out.lots_removed = db.execute(QStringLiteral("DELETE l FROM %1 l WHERE l.`s_no` = ? AND l.`id` <> ? AND "
                                                         "l.`bag` = 0 AND l.`wt` = 0 AND NOT (%2)")
                                              .arg(stock2, used.join(QStringLiteral(" OR "))),
                                          binds);
            // Gross from the sale lines whatever the mode; expenses without the agent's charge.
            db.execute(QStringLiteral("UPDATE %1 SET `gross_sale` = (SELECT COALESCE(SUM(`amt`), 0) FROM %2 WHERE `stk_no` = ?), "
                                      "`tot_Exp` = `majuri` + `post` + `sutli` + `bank_exp` + `transport` + `misc` + "
                                      "`advance` + `cold_bhada` + `cold_majuri` + `cold_truck_load` + `cold_truck_unload` + "
                                      "`interest` + `bardana` + `truck_rokra`, `net_sale` = `gross_sale` - `tot_Exp` "
                                      "WHERE `stk_no` = ?")
                           .arg(stk_exp, T("sale", rq.firm)),
                       {rq.stk_no, rq.stk_no});
        }

        const double total = rq.expenses.total();
        double net = f.gross - total;
        if (!rq.complete || total == 0) net = 0;
        QStringList head = {QStringLiteral("`stk_comp` = ?"), QStringLiteral("`date_Stamp` = ?"),
                            QStringLiteral("`lot_no` = ?"),   QStringLiteral("`bag_sold` = ?"),
                            QStringLiteral("`gross_sale` = ?"), QStringLiteral("`tot_Exp` = ?")};
        QVariantList hv = {rq.complete ? 1 : 0, rq.issued_bikri ? QStringLiteral("1") : QStringLiteral("0"),
                           f.lot_bags, f.bags, f.gross, total};
        if (f.bikri_gross != 0) {
            head << QStringLiteral("`f_Date_Stamp` = ?");
            hv << cstr(f.bikri_gross);
        }
        if (rq.mode.is("SALE")) {
            head << QStringLiteral("`net_sale` = ?");
            hv << net;
        }
        head << QStringLiteral("`date_r` = ?");
        hv << (rq.complete ? f.last_date : QString());
        hv << rq.stk_no;
        db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE `stk_no` = ?").arg(stock1, head.join(QStringLiteral(", "))), hv);
        out.outcome = CompletionOutcome::Saved;
        out.gross = f.gross;
        out.total_expense = total;
        out.net = net;
    });
    return out;
}

} // namespace tavro::settle
