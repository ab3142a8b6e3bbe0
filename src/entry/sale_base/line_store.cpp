#include "entry/sale_base/line_store.h"

#include "platform/db/date_column.h"
#include "platform/db/db.h"

#include <QStringList>

namespace tavro::sale {

LineRefused::LineRefused(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

SaleLineStore::SaleLineStore(Db& db, EntryMode mode, int firm) : db_(db), mode_(std::move(mode)), firm_(firm) {
    if (mode_.table_base.isEmpty())
        throw std::invalid_argument("sale-line store: the mode \"" + mode_.text.toStdString() + "\" has no line table");
    line_table_ = firm_table_name(mode_.table_base, firm_);
    lot_table_ = firm_table_name(QStringLiteral("stock2"), firm_);
    arrival_table_ = firm_table_name(QStringLiteral("stock1"), firm_);
}

// Bags of the stored lines of one arrival per lot key (lot number trimmed, in capitals), over
// every line table whose lines leave the lots. Binds: the arrival number once per table.
// A single-lot arrival gives every line to its lot: one sum under the empty key.
QString SaleLineStore::lot_sums_sql(bool by_lot) const {
    const QString key = by_lot ? QStringLiteral("UPPER(TRIM(`lot_id`))") : QStringLiteral("''");
    QStringList parts;
    for (const QString& base : posting_line_tables())
        parts << QStringLiteral("SELECT %1 AS k, `bag` AS b FROM %2 WHERE `stk_no` = ?")
                     .arg(key, quoted_identifier(firm_table_name(base, firm_)));
    return QStringLiteral("SELECT k, SUM(b) AS b FROM (") + parts.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(") x GROUP BY k");
}

// Takes the arrivals' header rows in number order (the same order for every saver, so two savers
// never wait on each other crosswise). Reads made after this see every line committed before.
void SaleLineStore::lock_arrivals(qint64 a, qint64 b) {
    if (a > b) std::swap(a, b);
    db_.query(QStringLiteral("SELECT `stk_no` FROM %1 WHERE `stk_no` = ? FOR UPDATE").arg(arrival_table_), {a});
    if (b != a)
        db_.query(QStringLiteral("SELECT `stk_no` FROM %1 WHERE `stk_no` = ? FOR UPDATE").arg(arrival_table_), {b});
}

void SaleLineStore::check_lot(const SaleLine& line) {
    if (!mode_.posts_to_lots) return;
    const QVariant found = db_.scalar(
        QStringLiteral("SELECT `id` FROM %1 WHERE `s_no` = ? AND UPPER(TRIM(`lot_no`)) = UPPER(TRIM(?)) LIMIT 1")
            .arg(lot_table_),
        {line.stk_no, line.lot_id});
    if (!found.isValid() || line.lot_id.trimmed().isEmpty()) throw LineRefused(kLotNotChosen);
}

qint64 SaleLineStore::save(const SaleLine& line, std::optional<qint64> id, bool transfer_is_return) {
    qint64 result = 0;
    db_.transaction([&] {
        qint64 old_stk = line.stk_no;
        if (id) {
            const auto old = db_.records(
                QStringLiteral("SELECT `stk_no` FROM %1 WHERE `id` = ? FOR UPDATE").arg(line_table_), {*id});
            if (old.empty()) throw LineRefused(QStringLiteral("This entry is no longer stored; it was deleted meanwhile."));
            old_stk = old.front().value(0).toLongLong();
        }
        if (mode_.posts_to_lots) lock_arrivals(old_stk, line.stk_no);
        check_lot(line);
        const LineColumns c = line_columns(line, !id);
        if (id) {
            QStringList sets;
            for (const QString& col : c.columns) sets << col + QStringLiteral(" = ?");
            QVariantList binds = c.values;
            binds << *id;
            db_.execute(QStringLiteral("UPDATE %1 SET %2 WHERE `id` = ?").arg(line_table_, sets.join(QStringLiteral(", "))),
                        binds);
            result = *id;
        } else {
            QStringList marks;
            for (int i = 0; i < c.columns.size(); ++i) marks << QStringLiteral("?");
            const QSqlQuery q = db_.query(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                              .arg(line_table_, c.columns.join(QStringLiteral(", ")),
                                                   marks.join(QStringLiteral(", "))),
                                          c.values);
            result = q.lastInsertId().toLongLong();
        }
        if (mode_.posts_to_lots) {
            recount_arrival(line.stk_no, transfer_is_return);
            if (old_stk != line.stk_no) recount_arrival(old_stk, transfer_is_return);
        }
    });
    return result;
}

bool SaleLineStore::remove(qint64 id) {
    bool removed = false;
    db_.transaction([&] {
        const auto old =
            db_.records(QStringLiteral("SELECT `stk_no` FROM %1 WHERE `id` = ? FOR UPDATE").arg(line_table_), {id});
        if (old.empty()) return;
        const qint64 stk = old.front().value(0).toLongLong();
        if (mode_.posts_to_lots) lock_arrivals(stk, stk);
        removed = db_.execute(QStringLiteral("DELETE FROM %1 WHERE `id` = ?").arg(line_table_), {id}) > 0;
        if (mode_.posts_to_lots) recount_arrival(stk);
    });
    return removed;
}

void SaleLineStore::recount_arrival(qint64 stk_no, bool transfer_is_return) {
    if (!mode_.posts_to_lots) return;
    db_.transaction([&] {
        // Lots: sold = bags of the lot's stored lines; a single-lot arrival counts all its lines.
        const int lot_count =
            db_.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE `s_no` = ?").arg(lot_table_), {stk_no}).toInt();
        QVariantList binds;
        for (int i = 0; i < posting_line_tables().size(); ++i) binds << stk_no;
        const bool by_lot = lot_count != 1;
        const QString join_on = by_lot ? QStringLiteral("s.k = UPPER(TRIM(l.`lot_no`))") : QStringLiteral("1 = 1");
        const QString sums = lot_sums_sql(by_lot);
        binds << stk_no;
        db_.execute(QStringLiteral("UPDATE %1 l LEFT JOIN (%2) s ON %3 "
                                   "SET l.`sold` = COALESCE(s.b, 0), l.`bal_qty` = l.`bag` - COALESCE(s.b, 0), "
                                   "l.`bal_wt` = l.`wt` - l.`sold_wt` WHERE l.`s_no` = ?")
                        .arg(lot_table_, sums, join_on),
                    binds);

        // Arrival: the mode's counter, its last sale date and gross from the mode's stored lines.
        if (mode_.counter == ArrivalCounter::None) return;
        const QString t = line_table_;
        const QString total = QStringLiteral("(SELECT COALESCE(SUM(`bag`), 0) FROM %1 WHERE `stk_no` = ?)").arg(t);
        QString counter;
        QVariantList b;
        switch (mode_.counter) {
        case ArrivalCounter::BagSold: counter = QStringLiteral("h.`bag_sold` = ") + total; b << stk_no; break;
        case ArrivalCounter::Load: counter = QStringLiteral("h.`lot_load` = ") + total; b << stk_no; break;
        case ArrivalCounter::Transfer:
            // Returns and sends to cold share the transfer lines: the column of this line's reason
            // takes what the other does not hold.
            if (transfer_is_return)
                counter = QStringLiteral("h.`lot_ret` = GREATEST(%1 - h.`lot_cold`, 0), h.`lot_cold` = %1 - h.`lot_ret`")
                              .arg(total);
            else
                counter = QStringLiteral("h.`lot_cold` = GREATEST(%1 - h.`lot_ret`, 0), h.`lot_ret` = %1 - h.`lot_cold`")
                              .arg(total);
            b << stk_no << stk_no;
            break;
        case ArrivalCounter::None: break;
        }
        b << stk_no << stk_no << stk_no << stk_no;
        // Single-table UPDATE assigns left to right, each assignment seeing the ones before.
        db_.execute(
            QStringLiteral("UPDATE %1 h SET %2, "
                           "h.`f_date` = COALESCE((SELECT `date` FROM %3 WHERE `stk_no` = ? ORDER BY %4 DESC, `id` DESC LIMIT 1), h.`f_date`), "
                           "h.`gross_sale` = (SELECT COALESCE(SUM(`amt`), 0) FROM %3 WHERE `stk_no` = ?), "
                           "h.`stk_comp` = IF(h.`bag_sold` + h.`lot_ret` + h.`lot_cold` + h.`lot_load` = "
                           "(SELECT COALESCE(SUM(`bag`), 0) FROM %5 WHERE `s_no` = ?), 1, 0), "
                           "h.`net_sale` = h.`gross_sale` - h.`tot_exp` WHERE h.`stk_no` = ?")
                .arg(arrival_table_, counter, t, dates::col(QStringLiteral("date")), lot_table_),
            b);
    });
}

std::optional<double> SaleLineStore::lot_balance(qint64 stk_no, const QString& lot_no) {
    const auto lot = db_.records(
        QStringLiteral("SELECT `bag` FROM %1 WHERE `s_no` = ? AND UPPER(TRIM(`lot_no`)) = UPPER(TRIM(?)) LIMIT 1")
            .arg(lot_table_),
        {stk_no, lot_no});
    if (lot.empty()) return std::nullopt;
    const int lot_count =
        db_.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE `s_no` = ?").arg(lot_table_), {stk_no}).toInt();
    QVariantList binds;
    for (int i = 0; i < posting_line_tables().size(); ++i) binds << stk_no;
    QString sql = QStringLiteral("SELECT COALESCE(SUM(b), 0) FROM (") + lot_sums_sql(lot_count != 1) + QStringLiteral(") s");
    if (lot_count != 1) {
        sql += QStringLiteral(" WHERE s.k = UPPER(TRIM(?))");
        binds << lot_no;
    }
    const double gone = db_.scalar(sql, binds).toDouble();
    return lot.front().value(0).toDouble() - gone;
}

} // namespace tavro::sale
