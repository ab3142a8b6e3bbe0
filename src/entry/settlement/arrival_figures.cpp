#include "entry/settlement/arrival_figures.h"

#include <QSqlRecord>
#include <cmath>

#include "platform/db/date_column.h"
#include "platform/db/db.h"

namespace tavro::settle {

namespace {
// Figures of the panel are shown with two decimals: smaller differences are no difference.
bool same_amount(double a, double b) { return std::fabs(a - b) < 0.005; }
} // namespace

double ArrivalExpenses::total() const {
    double sum = 0;
    for (int i = 0; i < kExpenseBoxCount; ++i)
        if (kExpenseBoxes[size_t(i)].counted) sum += values[size_t(i)];
    return sum;
}

double ArrivalExpenses::of(const char* column) const {
    for (int i = 0; i < kExpenseBoxCount; ++i)
        if (qstrcmp(kExpenseBoxes[size_t(i)].column, column) == 0) return values[size_t(i)];
    return 0;
}

std::optional<ArrivalExpenses> load_lot_expenses(Db& db, int firm, qint64 stk_no) {
    QStringList cols;
    for (const ExpenseBox& b : kExpenseBoxes) cols << QStringLiteral("COALESCE(`%1`, 0)").arg(QLatin1String(b.column));
    const auto rows = db.records(QStringLiteral("SELECT %1 FROM %2 WHERE `s_no` = ? AND `comm_ret` = 1 ORDER BY `id` LIMIT 1")
                                     .arg(cols.join(QStringLiteral(", ")),
                                          quoted_identifier(firm_table_name(QStringLiteral("stock2"), firm))),
                                 {stk_no});
    if (rows.empty()) return std::nullopt;
    ArrivalExpenses e;
    for (int i = 0; i < kExpenseBoxCount; ++i) e.values[size_t(i)] = rows.front().value(i).toDouble();
    return e;
}

ArrivalFigures arrival_figures(Db& db, int firm, const sale::EntryMode& mode, qint64 stk_no) {
    ArrivalFigures f;
    f.found = db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE `stk_no` = ? LIMIT 1")
                            .arg(quoted_identifier(firm_table_name(QStringLiteral("stock1"), firm))),
                        {stk_no})
                  .isValid();
    f.lot_bags = db.scalar(QStringLiteral("SELECT COALESCE(SUM(`bag`), 0) FROM %1 WHERE `s_no` = ?")
                               .arg(quoted_identifier(firm_table_name(QStringLiteral("stock2"), firm))),
                           {stk_no})
                     .toDouble();
    if (!mode.table_base.isEmpty()) {
        const auto r = db.records(QStringLiteral("SELECT COALESCE(SUM(`bag`), 0), COALESCE(SUM(`amt`), 0), COUNT(*), "
                                                 "DATE_FORMAT(MAX(%2), '%d/%m/%Y') FROM %1 WHERE `stk_no` = ?")
                                      .arg(quoted_identifier(firm_table_name(mode.table_base, firm)),
                                           dates::col(QStringLiteral("date"))),
                                  {stk_no});
        f.bags = r.front().value(0).toDouble();
        f.gross = r.front().value(1).toDouble();
        f.lines = r.front().value(2).toInt();
        f.last_date = r.front().value(3).toString();
    }
    if (mode.kind == sale::ModeKind::Sale) {
        const auto r = db.records(QStringLiteral("SELECT COALESCE(SUM(`bag`), 0), COALESCE(SUM(`nwt`), 0), "
                                                 "COALESCE(SUM(`amt`), 0), COUNT(*) FROM %1 WHERE `stk_no` = ?")
                                      .arg(quoted_identifier(firm_table_name(QStringLiteral("bikri"), firm))),
                                  {stk_no});
        f.bikri_bags = r.front().value(0).toDouble();
        f.bikri_weight = r.front().value(1).toDouble();
        f.bikri_gross = r.front().value(2).toDouble();
        f.bikri_lines = r.front().value(3).toInt();
    }
    return f;
}

bool bikri_mismatch(const ArrivalFigures& f, double total_expense) {
    if (f.bikri_gross == 0) return false;
    const double bikri_net = f.bikri_gross - total_expense;
    return bikri_net > 0 && !same_amount(bikri_net, f.gross - total_expense);
}

CompletionStatus completion_status(Db& db, int firm, const ArrivalFigures& f, qint64 stk_no) {
    CompletionStatus s;
    if (same_amount(f.bags, f.lot_bags)) {
        s.complete = true;
        return s;
    }
    const QVariant moved = db.scalar(QStringLiteral("SELECT SUM(`bag`) FROM %1 WHERE `stk_no` = ?")
                                         .arg(quoted_identifier(firm_table_name(QStringLiteral("trans"), firm))),
                                     {stk_no});
    if (moved.isValid() && !moved.isNull()) s.returned = moved.toDouble();
    s.complete = same_amount(f.bags + s.returned.value_or(0), f.lot_bags);
    return s;
}

QString issued_bikri_refusal(const ArrivalFigures& f, double total_expense, bool complete) {
    if (total_expense == 0) return QStringLiteral("You cant transfer Bikri to Party Ledger without Expenses");
    if (bikri_mismatch(f, total_expense))
        return QStringLiteral("You cant transfer Bikri to Party Ledger Sale and Bikri Amount Not Match");
    if (!complete) return QStringLiteral("You cant transfer Pending Arrival to Party Ledger ");
    return {};
}

} // namespace tavro::settle
