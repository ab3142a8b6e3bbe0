#include "accounts/book_repairs.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>

#include "accounts/book_checks.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "platform/db/date_column.h"

namespace tavro::books {
namespace {

QString T(const char* base, int firm) { return quoted_identifier(firm_table_name(QLatin1String(base), firm)); }

// Runs fn for each firm in a transaction of its own; a refusal undoes that firm's changes only.
RepairReport per_firm(const QString& title, const std::vector<int>& firms, Db& db,
                      const std::function<void(int, QStringList&)>& fn) {
    RepairReport report;
    report.title = title;
    for (int n : firms) {
        FirmOutcome out;
        out.firm = n;
        try {
            db.transaction([&] { fn(n, out.changes); });
        } catch (const DbError& e) {
            out.changes.clear();
            out.error = e.text();
        }
        report.firms.push_back(out);
    }
    return report;
}

// A private scratch table of this connection, made empty.
void scratch(Db& db, const QString& name, const QString& body) {
    db.execute(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS %1 (%2) ENGINE=InnoDB").arg(quoted_identifier(name), body));
    db.execute(QStringLiteral("DELETE FROM %1").arg(quoted_identifier(name)));
}

int count(Db& db, const QString& sql, const QVariantList& binds = {}) { return db.scalar(sql, binds).toInt(); }

// The expense heads of a summary row that make an arrival's expense total: the lots' heads,
// with the lots' interst kept under `interest`.
QString summary_expense_total() {
    QStringList parts;
    for (const QString& h : lot_expense_heads())
        parts << QStringLiteral("a.") + (h == QLatin1String("interst") ? QStringLiteral("interest") : h);
    return parts.join(QStringLiteral(" + "));
}

// Sold bags, weight and amount per arrival and sub-party tag of a line table.
QString tag_sums(const QString& table) {
    return QStringLiteral("(SELECT stk_no, date_r, SUM(amt) AS amt, SUM(bag) AS bag, SUM(nwt) AS wt FROM %1 GROUP BY stk_no, date_r)")
        .arg(table);
}

} // namespace

bool RepairReport::completed() const {
    for (const FirmOutcome& f : firms)
        if (!f.error.isEmpty()) return false;
    return true;
}

QString RepairReport::text() const {
    QStringList lines{title};
    lines << notes;
    for (const FirmOutcome& f : firms) {
        if (!f.error.isEmpty())
            lines << QStringLiteral("Firm %1: nothing changed - %2").arg(f.firm).arg(f.error);
        else if (f.changes.isEmpty())
            lines << QStringLiteral("Firm %1: nothing to change").arg(f.firm);
        else
            lines << QStringLiteral("Firm %1: ").arg(f.firm) + f.changes.join(QStringLiteral("; "));
    }
    return lines.join(QLatin1Char('\n'));
}

RecountOptions RecountOptions::current() {
    RecountOptions o;
    o.variant = variant_code;
    o.firm_code = setup_text(QStringLiteral("firm_code"));
    o.fin_end_year = tavro::fin_end_year;
    o.cash_disc_2 = setup_int(QStringLiteral("cash_disc_2")) == 1;
    return o;
}

RepairReport recount_stock(const RecountOptions& o, const std::vector<int>& firms, Db& db) {
    const bool sale_mode_lots = o.variant == QLatin1String("TQZ") || o.variant == QLatin1String("ZU");
    return per_firm(QStringLiteral("Arrivals and sale lines recounted"), firms, db, [&](int n, QStringList& changes) {
        const QString stock1 = T("stock1", n), stock2 = T("stock2", n), sale = T("sale", n);
        // Lots: expense total from the thirteen heads, net sale from it.
        const int lots = db.execute(QStringLiteral("UPDATE %1 SET tot_exp = %2, net_sale = gross_sale - tot_exp")
                                        .arg(stock2, lot_expense_total()));
        if (sale_mode_lots)
            db.execute(QStringLiteral("UPDATE %1 SET tot_exp = %2, net_sale = gross_sale - tot_exp")
                           .arg(T("bstock2", n), lot_expense_total()));
        // Arrivals: gross sale from the sale lines, expenses from the lots (0 for none of either).
        const int arrivals = db.execute(
            QStringLiteral("UPDATE %1 h LEFT JOIN (SELECT stk_no, SUM(amt) AS amt FROM %2 GROUP BY stk_no) s ON s.stk_no = h.stk_no "
                           "LEFT JOIN (SELECT s_no, SUM(tot_exp) AS e FROM %3 GROUP BY s_no) l ON l.s_no = h.stk_no "
                           "SET h.gross_sale = COALESCE(s.amt, 0), h.tot_exp = COALESCE(l.e, 0)")
                .arg(stock1, sale, stock2));
        // One year's books of firm code ZU kept the expenses of some arrivals on their sale-mode lots.
        if (o.firm_code == QLatin1String("ZU") && o.fin_end_year == 2016 && n == 1)
            db.execute(QStringLiteral("UPDATE %1 h JOIN (SELECT s_no, SUM(tot_exp) AS e FROM %2 GROUP BY s_no) b ON b.s_no = h.stk_no "
                                      "SET h.tot_exp = b.e WHERE h.tot_exp = 0")
                           .arg(stock1, T("bstock2", n)));
        // Net sale (nothing while open); the bikri proceeds in f_date_stamp.
        db.execute(QStringLiteral("UPDATE %1 h LEFT JOIN (SELECT stk_no, SUM(amt) AS amt FROM %2 GROUP BY stk_no) b ON b.stk_no = h.stk_no "
                                  "SET h.net_sale = %3, h.f_date_stamp = ROUND(COALESCE(b.amt, 0), 2)")
                       .arg(stock1, T("bikri", n), arrival_net_sale()));
        // Sale type: 1 for a sale not drawn on an arrival or drawn on a purchase, else 0.
        const int lines = db.execute(
            QStringLiteral("UPDATE %1 s LEFT JOIN (SELECT DISTINCT stk_no FROM %2 WHERE pur_flag = 1) p ON p.stk_no = s.stk_no "
                           "SET s.sale_type = IF(s.stk_no = 0 OR p.stk_no IS NOT NULL, 1, 0)")
                .arg(sale, stock1));
        int discounts = 0;
        if (o.cash_disc_2)
            discounts = db.execute(QStringLiteral("UPDATE %1 SET disc = amt * 2 / 100 WHERE client_code = 'CASHSALE'").arg(sale));
        // A purchase carries no sale of its own.
        const int purchases =
            db.execute(QStringLiteral("UPDATE %1 SET net_sale = 0, tot_exp = 0, gross_sale = 0 WHERE pur_flag = 1").arg(stock1));
        changes << QStringLiteral("%1 lot(s), %2 arrival(s) (%3 purchase(s)) and %4 sale line(s) recounted")
                       .arg(lots)
                       .arg(arrivals)
                       .arg(purchases)
                       .arg(lines);
        if (o.cash_disc_2) changes << QStringLiteral("%1 cash sale discount(s) set to 2%").arg(discounts);
    });
}

RepairReport repair_net_amounts(const std::vector<int>& firms, Db& db) {
    return per_firm(QStringLiteral("Net amounts of sale lines"), firms, db, [&](int n, QStringList& changes) {
        const int changed = db.execute(QStringLiteral("UPDATE %1 SET net_amt = %2, net_amt_r = net_amt WHERE %3")
                                           .arg(T("sale", n), sale_line_parts(), sale_net_differs()));
        if (changed) changes << QStringLiteral("%1 sale line(s) given the sum of their parts").arg(changed);
    });
}

RepairReport mark_multi_lot_arrivals(const std::vector<int>& firms, Db& db) {
    return per_firm(QStringLiteral("Arrivals with several lots marked"), firms, db, [&](int n, QStringList& changes) {
        const QString counted =
            QStringLiteral("%1 h LEFT JOIN (SELECT s_no, COUNT(*) AS c FROM %2 GROUP BY s_no) l ON l.s_no = h.stk_no")
                .arg(T("stock1", n), T("stock2", n));
        const QString mark = QStringLiteral("IF(COALESCE(l.c, 0) > 1, 1, 0)");
        const int changed = count(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE h.multi_f <> %2").arg(counted, mark));
        db.execute(QStringLiteral("UPDATE %1 SET h.multi_f = %2").arg(counted, mark));
        if (changed) changes << QStringLiteral("%1 arrival(s) changed their mark").arg(changed);
    });
}

RepairReport correct_sub_parties(int firm, qint64 start, const std::function<bool(int)>& confirm_delete, Db& db) {
    // The marks live in this connection's scratch tables: the lots' own columns are not touched.
    scratch(db, QStringLiteral("lot_marks"),
            QStringLiteral("id BIGINT NOT NULL PRIMARY KEY, s_no BIGINT NOT NULL, multi INT NOT NULL, matched INT NOT NULL"));
    scratch(db, QStringLiteral("stk_src"),
            QStringLiteral("stk_no BIGINT NOT NULL, date_r VARCHAR(100) NOT NULL, tbag DECIMAL(20,5) NOT NULL, "
                           "twt DECIMAL(20,5) NOT NULL, tamt DECIMAL(20,5) NOT NULL, no_rec INT NOT NULL, KEY (stk_no, date_r)"));
    scratch(db, QStringLiteral("sub_pending"), QStringLiteral("s_no BIGINT NOT NULL PRIMARY KEY"));
    return per_firm(QStringLiteral("Sub-parties of lots corrected"), {firm}, db, [&](int n, QStringList& changes) {
        const QString stock1 = T("stock1", n), stock2 = T("stock2", n), sale = T("sale", n);
        db.execute(QStringLiteral("DELETE FROM lot_marks"));
        db.execute(QStringLiteral("DELETE FROM stk_src"));
        db.execute(QStringLiteral("DELETE FROM sub_pending"));
        db.execute(QStringLiteral("INSERT INTO lot_marks SELECT l.id, l.s_no, IF(c.n > 1, 1, 0), 0 FROM %1 l JOIN "
                                  "(SELECT s_no, COUNT(*) AS n FROM %1 GROUP BY s_no) c ON c.s_no = l.s_no WHERE l.s_no >= ?")
                       .arg(stock2),
                   {start});
        // The sale groups: per arrival and sub-party tag, the bags, net weight and amount sold.
        db.execute(QStringLiteral("INSERT INTO stk_src SELECT stk_no, date_r, SUM(bag), SUM(nwt), SUM(amt), COUNT(*) FROM %1 "
                                  "WHERE stk_no >= ? GROUP BY stk_no, date_r")
                       .arg(sale),
                   {start});
        const QString has_header = QStringLiteral("EXISTS (SELECT 1 FROM %1 h WHERE h.stk_no = a.s_no)").arg(stock1);
        const QString sold = QStringLiteral("a.sold = b.tbag, a.sold_wt = b.twt, a.gross_sale = b.tamt, "
                                            "a.bal_qty = a.bag - b.tbag, a.bal_wt = a.wt - b.twt");
        // Lots of several-lot arrivals: bags and weight (or amount) agree, then bags alone.
        for (const QString& also : {QStringLiteral(" AND (ROUND(a.wt) = ROUND(b.twt) OR ROUND(a.gross_sale) = ROUND(b.tamt))"),
                                    QString()})
            db.execute(QStringLiteral("UPDATE %1 a JOIN lot_marks m ON m.id = a.id JOIN stk_src b ON b.stk_no = a.s_no "
                                      "SET a.sub_code = b.date_r, m.matched = 1 WHERE m.multi = 1 AND m.matched = 0 AND a.bag = b.tbag%2 "
                                      "AND %3")
                           .arg(stock2, also, has_header));
        // The lot of a one-lot arrival sold everything its sale lines sold; its tag when they carry one.
        db.execute(QStringLiteral("UPDATE %1 a JOIN lot_marks m ON m.id = a.id JOIN (SELECT stk_no, MIN(date_r) AS tag, COUNT(*) AS g, "
                                  "SUM(tbag) AS tbag, SUM(twt) AS twt, SUM(tamt) AS tamt FROM stk_src GROUP BY stk_no) b "
                                  "ON b.stk_no = a.s_no SET a.sub_code = IF(b.g = 1, b.tag, a.sub_code), m.matched = 1, %2 "
                                  "WHERE m.multi = 0 AND %3")
                       .arg(stock2, sold, has_header));
        // Arrivals with a lot still unmatched: every lot whose tag has sale lines takes their figures.
        db.execute(QStringLiteral("INSERT INTO sub_pending SELECT DISTINCT s_no FROM lot_marks WHERE matched = 0"));
        const int pending = count(db, QStringLiteral("SELECT COUNT(*) FROM sub_pending"));
        db.execute(QStringLiteral("UPDATE %1 a JOIN sub_pending p ON p.s_no = a.s_no JOIN lot_marks m ON m.id = a.id "
                                  "JOIN stk_src b ON b.stk_no = a.s_no AND b.date_r = a.sub_code SET m.matched = 1, %2")
                       .arg(stock2, sold));
        const int matched = count(db, QStringLiteral("SELECT COUNT(*) FROM lot_marks WHERE matched = 1"));
        const int unmatched = count(db, QStringLiteral("SELECT COUNT(*) FROM lot_marks WHERE matched = 0"));
        if (matched) changes << QStringLiteral("%1 lot(s) matched with their sale lines").arg(matched);
        if (pending) changes << QStringLiteral("%1 arrival(s) had lots to match by their tag").arg(pending);
        // Lots that hold nothing (no bags, weight or sale) and matched nothing: deleted when confirmed.
        const QString empty = QStringLiteral("%1 a JOIN lot_marks m ON m.id = a.id WHERE m.matched = 0 AND a.bag = 0 AND a.wt = 0 "
                                             "AND a.gross_sale = 0 AND a.sold = 0")
                                  .arg(stock2);
        const int empties = count(db, QStringLiteral("SELECT COUNT(*) FROM ") + empty);
        int deleted = 0;
        if (empties > 0 && confirm_delete && confirm_delete(empties))
            deleted = db.execute(QStringLiteral("DELETE a FROM ") + empty);
        if (deleted) changes << QStringLiteral("%1 empty lot(s) deleted").arg(deleted);
        if (unmatched - deleted > 0) changes << QStringLiteral("%1 lot(s) left unmatched").arg(unmatched - deleted);
    });
}

RepairReport rebuild_stock_lines(const std::vector<int>& firms, Db& db) {
    scratch(db, QStringLiteral("lot_tags"), QStringLiteral("id BIGINT NOT NULL PRIMARY KEY"));
    return per_firm(QStringLiteral("Lots' sales rebuilt from the sale lines"), firms, db, [&](int n, QStringList& changes) {
        const QString stock2 = T("stock2", n);
        db.execute(QStringLiteral("DELETE FROM lot_tags"));
        // Only a tag that names one lot of its arrival says where the sales went.
        db.execute(QStringLiteral("INSERT INTO lot_tags SELECT MIN(id) FROM %1 GROUP BY s_no, sub_code HAVING COUNT(*) = 1").arg(stock2));
        QStringList shared;
        for (const QSqlRecord& r : db.records(QStringLiteral("SELECT DISTINCT s_no FROM %1 GROUP BY s_no, sub_code HAVING COUNT(*) > 1 "
                                                             "ORDER BY s_no")
                                                  .arg(stock2)))
            shared << r.value(0).toString();
        // Bikri lines first, sale lines second: where both sold under a tag, the sale lines' figures stay.
        int lots = 0;
        for (const char* lines : {"bikri", "sale"})
            lots += db.execute(QStringLiteral("UPDATE %1 l JOIN lot_tags u ON u.id = l.id JOIN %2 g ON g.stk_no = l.s_no "
                                              "AND g.date_r = l.sub_code SET l.gross_sale = g.amt, l.sold = g.bag, l.sold_wt = g.wt, "
                                              "l.bal_qty = l.bag - g.bag, l.bal_wt = l.wt - g.wt")
                                   .arg(stock2, tag_sums(T(lines, n))));
        db.execute(QStringLiteral("UPDATE %1 SET net_sale = gross_sale - tot_exp").arg(stock2));
        if (lots) changes << QStringLiteral("%1 lot figure(s) written").arg(lots);
        if (!shared.isEmpty())
            changes << QStringLiteral("arrival(s) %1 left as they were: one tag names several lots").arg(shared.join(QStringLiteral(", ")));
    });
}

RepairReport rebuild_stock_expenses(const std::vector<int>& firms, bool kept_apart, bool update_headers, Db& db) {
    const QString title = QStringLiteral("Stock expense summaries rebuilt");
    if (!kept_apart) {
        RepairReport r;
        r.title = title;
        r.notes << QStringLiteral("\"Stock Exp Seperate\" is not ticked: no summary was changed.");
        return r;
    }
    return per_firm(title, firms, db, [&](int n, QStringList& changes) {
        const QString stk = T("stk_exp", n), stock1 = T("stock1", n);
        db.execute(QStringLiteral("DELETE FROM %1").arg(stk));
        QStringList into{QStringLiteral("stk_no"), QStringLiteral("no_sub_party"), QStringLiteral("manual_sno")};
        QStringList from{QStringLiteral("s_no"), QStringLiteral("COUNT(*)"), QStringLiteral("s_no")};
        QStringList heads = lot_expense_heads();
        heads << QStringLiteral("truck_rokra") << QStringLiteral("agent_charge");
        for (const QString& h : heads) {
            into << (h == QLatin1String("interst") ? QStringLiteral("interest") : h);
            from << QStringLiteral("SUM(%1)").arg(h);
        }
        const int rows = db.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 GROUP BY s_no")
                                        .arg(stk, into.join(QStringLiteral(", ")), from.join(QStringLiteral(", ")), T("stock2", n)));
        db.execute(QStringLiteral("UPDATE %1 a JOIN %2 b ON a.stk_no = b.stk_no SET a.`date` = b.`date`, a.party = b.f_name, "
                                  "a.truck_no = b.truck_no, a.item = b.item, a.stk_comp = b.stk_comp, a.pur_flag = b.pur_flag")
                       .arg(stk, stock1));
        db.execute(QStringLiteral("UPDATE %1 a JOIN (SELECT stk_no, SUM(amt) AS amt FROM %2 GROUP BY stk_no) d ON d.stk_no = a.stk_no "
                                  "SET a.gross_sale = d.amt")
                       .arg(stk, T("sale", n)));
        changes << QStringLiteral("%1 arrival summar(ies)").arg(rows);
        if (update_headers) {
            // The arrival's expense total is its lots' (the same heads as a lot's total); an
            // arrival without lots keeps its own.
            const int headers = db.execute(QStringLiteral("UPDATE %1 b JOIN %2 a ON a.stk_no = b.stk_no SET b.tot_exp = %3")
                                               .arg(stock1, stk, summary_expense_total()));
            db.execute(QStringLiteral("UPDATE %1 SET net_sale = gross_sale - tot_exp").arg(stock1));
            changes << QStringLiteral("%1 arrival expense total(s)").arg(headers);
        }
    });
}

int year_of_month(int month, int fin_start_year) { return month >= 4 ? fin_start_year : fin_start_year + 1; }

namespace {
QString copy_table(int firm) { return quoted_identifier(checked_identifier(firm_table_name(QStringLiteral("cash"), firm) + QStringLiteral("_temp"))); }
QVariantList month_bounds(int month, int year) {
    const QDate first(year, month, 1);
    return {dates::value(first), dates::value(first.addMonths(1).addDays(-1))};
}
// The stored columns (not id, not the server's own generated ones) that both tables have, quoted.
QString shared_columns(Db& db, const QString& a, const QString& b) {
    const auto columns = [&db](const QString& t) {
        QStringList names;
        for (const QSqlRecord& r : db.records(QStringLiteral("SHOW COLUMNS FROM %1").arg(quoted_identifier(t)))) {
            const QString extra = r.value(5).toString().toUpper();
            const QString name = r.value(0).toString();
            if (name.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0 || extra.contains(QLatin1String("GENERATED")) ||
                extra.contains(QLatin1String("INVISIBLE")) || extra.contains(QLatin1String("VIRTUAL")) ||
                extra.contains(QLatin1String("PERSISTENT")) || extra.contains(QLatin1String("STORED")))
                continue;
            names << name.toLower();
        }
        return names;
    };
    const QStringList in_copy = columns(b);
    QStringList both;
    for (const QString& c : columns(a))
        if (in_copy.contains(c)) both << quoted_identifier(c);
    return both.join(QStringLiteral(", "));
}
QString copy_in_month() { return dates::strict_date_expression(QStringLiteral("vdate")) + QStringLiteral(" BETWEEN ? AND ?"); }
} // namespace

std::optional<MonthRestore> voucher_month_counts(int firm, int month, int year, Db& db) {
    if (month < 1 || month > 12) return std::nullopt;
    MonthRestore m{month, year, 0, 0};
    const QVariantList b = month_bounds(month, year);
    try {
        m.in_copy = count(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(copy_table(firm), copy_in_month()), b);
    } catch (const DbError&) {
        return std::nullopt;
    }
    m.in_books = count(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(T("cash", firm), dates::between(QStringLiteral("vdate"))), b);
    return m;
}

RepairReport restore_voucher_month(int firm, int month, int year, Db& db) {
    const QString title = QStringLiteral("Vouchers of %1 restored").arg(QDate(year, std::clamp(month, 1, 12), 1).toString(QStringLiteral("MM/yyyy")));
    if (month < 1 || month > 12) {
        RepairReport r;
        r.title = title;
        r.notes << QStringLiteral("No such month: nothing was changed.");
        return r;
    }
    return per_firm(title, {firm}, db, [&](int n, QStringList& changes) {
        const QVariantList b = month_bounds(month, year);
        const int removed = db.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(T("cash", n), dates::between(QStringLiteral("vdate"))), b);
        // The copy's rows come back under new ids (the copy may be older than rows added since);
        // the columns are those both tables have.
        const QString cols = shared_columns(db, firm_table_name(QStringLiteral("cash"), n),
                                            firm_table_name(QStringLiteral("cash"), n) + QStringLiteral("_temp"));
        const int copied = db.execute(QStringLiteral("INSERT INTO %1 (%4) SELECT %4 FROM %2 WHERE %3")
                                          .arg(T("cash", n), copy_table(n), copy_in_month(), cols),
                                      b);
        changes << QStringLiteral("%1 voucher line(s) of the month removed, %2 put back from the copy").arg(removed).arg(copied);
    });
}

} // namespace tavro::books
