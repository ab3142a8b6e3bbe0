#include "entry/settlement/stock_checks.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/utils.h"
#include "entry/sale_base/line_store.h"
#include "platform/db/db.h"

namespace tavro::settle {

namespace {
QString T(const char* base, int firm) { return quoted_identifier(firm_table_name(QLatin1String(base), firm)); }

// A typed day, day first: "5/6/2020" and "05/06/2020" are the same day.
std::optional<QDate> typed_day(const QString& text) {
    const QString t = text.trimmed();
    for (const char* format : {"d/M/yyyy", "d-M-yyyy", "d.M.yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(format));
        if (d.isValid()) return d;
    }
    return std::nullopt;
}
} // namespace

void recount_arrival_bags(Db& db, int firm) {
    db.execute(QStringLiteral("UPDATE %1 h LEFT JOIN (SELECT `stk_no`, SUM(`bag`) AS b FROM %2 GROUP BY `stk_no`) s "
                              "ON s.`stk_no` = h.`stk_no` SET h.`bag_sold` = COALESCE(s.b, 0) "
                              "WHERE h.`bag_sold` <> COALESCE(s.b, 0)")
                   .arg(T("stock1", firm), T("sale", firm)));
}

std::vector<BalanceRow> balance_stock(Db& db, int firm) {
    std::vector<BalanceRow> out;
    db.transaction([&] {
        recount_arrival_bags(db, firm);
        QSqlQuery q = db.query(
            QStringLiteral("SELECT `stk_no`, `f_name`, `lot_no`, `bag_sold`, `lot_ret`, `lot_cold`, `lot_load`, "
                           "(`lot_no` - (`bag_sold` + `lot_ret` + `lot_cold` + `lot_load`)) AS bal_qty FROM %1 "
                           "WHERE (`lot_no` - (`bag_sold` + `lot_ret` + `lot_cold` + `lot_load`)) <> 0 ORDER BY `stk_no`")
                .arg(T("stock1", firm)));
        while (q.next())
            out.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2), q.value(3), q.value(4), q.value(5),
                           q.value(6), q.value(7).toDouble()});
    });
    return out;
}

void recount_lot_sold(Db& db, int firm, qint64 stk_no) {
    if (stk_no <= 0) return;
    sale::SaleLineStore store(db, sale::entry_mode(QStringLiteral("sale")), firm);
    store.recount_arrival(stk_no);
}

DateChange change_line_dates(Db& db, int firm, const sale::EntryMode& mode, qint64 stk_no, const QString& text) {
    DateChange c;
    if (stk_no <= 0) return c;
    const auto day = typed_day(text);
    if (!day) {
        c.outcome = DateChange::NotADate;
        return c;
    }
    c.date = day->toString(QStringLiteral("dd/MM/yyyy"));
    if (!check_entry_date(c.date)) {
        c.outcome = DateChange::OutsideYear;
        return c;
    }
    if (!mode.is("SALE") && !mode.is("BIKRI")) {
        c.outcome = DateChange::NotInMode;
        return c;
    }
    db.transaction([&] {
        sale::SaleLineStore store(db, mode, firm);
        c.lines = db.execute(QStringLiteral("UPDATE %1 SET `date` = ? WHERE `stk_no` = ?").arg(quoted_identifier(store.line_table())),
                             {c.date, stk_no});
        if (mode.posts_to_lots) store.recount_arrival(stk_no);
    });
    c.outcome = DateChange::Changed;
    return c;
}

QString date_change_message(const DateChange& c) {
    switch (c.outcome) {
    case DateChange::Changed:
        return c.lines == 1 ? QStringLiteral("Date Updated: 1 line changed to ") + c.date
                            : QStringLiteral("Date Updated: %1 lines changed to %2").arg(c.lines).arg(c.date);
    case DateChange::NoArrival: return QStringLiteral("Please open an arrival first");
    case DateChange::NotADate: return QStringLiteral("Please Enter Proper Date");
    case DateChange::OutsideYear: return QStringLiteral("Please Enter Proper Date: ") + c.date +
                                         QStringLiteral(" is outside this financial year");
    case DateChange::NotInMode: return {};
    }
    return {};
}

} // namespace tavro::settle
