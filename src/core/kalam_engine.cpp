#include "core/kalam_engine.h"

#include "core/dues.h"
#include "core/kalam.h"
#include "platform/db/date_column.h"
#include "platform/db/schema.h"

#include <QHash>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace tavro::kalam {
namespace {

// The complete outstanding of every customer over every firm, in the dues layout.
schema::Declare t_full_view{"full_view", false, kDuesLayoutColumns, kDuesLayoutOptions};
// The views are replaced party by party and read in date order.
schema::DateColumns d_out_view{"out_view", {"expiry"}, {{"out_view_code", "code, expiry_dt"}}};
schema::DateColumns d_full_view{"full_view", {"expiry"}, {{"full_view_code", "code, expiry_dt"}}};
schema::DateColumns d_sin_view{"sin_view", {"expiry"}, {{"sin_view_code", "code, expiry_dt"}}};

const QString kJournal = QStringLiteral("JEB");

// This connection's private tables of a run: the parties, their kalam lines, their credit.
void prepare_work(Db& db) {
    db.execute(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS kalam_parties ("
                              "code VARCHAR(50) NOT NULL PRIMARY KEY) ENGINE=InnoDB"));
    db.execute(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS kalam_lines ("
                              "id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, code VARCHAR(50) NOT NULL, "
                              "expiry VARCHAR(50) NOT NULL DEFAULT '', firm INT NOT NULL DEFAULT 0, "
                              "amt DECIMAL(20,2) NOT NULL DEFAULT 0, gross DECIMAL(20,2) NOT NULL DEFAULT 0, "
                              "dayfirst TINYINT NOT NULL DEFAULT 0, ") +
               dates::twin_definition(QStringLiteral("expiry")) +
               QStringLiteral(", KEY (code, expiry)) ENGINE=InnoDB"));
    db.execute(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS kalam_credit ("
                              "code VARCHAR(50) NOT NULL, firm INT NOT NULL DEFAULT 0, credit DECIMAL(20,2) NOT NULL DEFAULT 0, "
                              "advance DECIMAL(20,2) NOT NULL DEFAULT 0, KEY (code)) ENGINE=InnoDB"));
    for (const char* t : {"kalam_parties", "kalam_lines", "kalam_credit"})
        db.execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
}

// Appends "SELECT code, expiry, firm, amt, gross" rows to kalam_lines.
void stage(Db& db, const QString& select, const QVariantList& binds) {
    db.execute(QStringLiteral("INSERT INTO kalam_lines (code, expiry, firm, amt, gross) ") + select, binds);
}

// " AND <date> < ?" when the request stops before a day.
QString before_filter(const Request& rq, const QString& column, QVariantList& binds) {
    if (!rq.before.isValid()) return {};
    binds << dates::value(rq.before);
    return QStringLiteral(" AND ") + dates::before(column);
}

void stage_kalams(const Request& rq, Db& db) {
    const QString parties = QStringLiteral(" JOIN kalam_parties p ON p.code = ");
    QStringList openings_sales;
    QVariantList binds;
    if (rq.openings) {
        openings_sales << QStringLiteral("SELECT o.client_id, o.date_stamp, o.firm, o.amount, o.amount FROM client_open o") +
                              parties + QStringLiteral("o.client_id WHERE o.firm BETWEEN ? AND ?");
        binds << rq.opening_firms.first << rq.opening_firms.last;
        if (rq.opening_fallback.isValid()) {
            // The openings first, so that only they take the fallback day.
            stage(db, openings_sales.takeFirst(), binds);
            binds.clear();
            db.execute(QStringLiteral("UPDATE kalam_lines SET expiry = ? WHERE expiry_dt IS NULL"),
                       {rq.opening_fallback.toString(QStringLiteral("dd/MM/yyyy"))});
        }
    }
    const QString buyer = rq.petty ? QStringLiteral("s.cash_code") : QStringLiteral("s.client_code");
    for (int n = rq.bill_firms.first; n <= rq.bill_firms.last; ++n)
        openings_sales << QStringLiteral("SELECT %2, s.date, %1, SUM(s.net_amt), SUM(s.amt) FROM ").arg(n).arg(buyer) +
                              sql::table(QStringLiteral("sale"), n) + QStringLiteral(" s") + parties +
                              buyer + QStringLiteral(" GROUP BY ") + buyer + QStringLiteral(", s.date");
    if (!openings_sales.isEmpty()) stage(db, openings_sales.join(QStringLiteral(" UNION ALL ")), binds);

    if (rq.day_bill_paise) {
        // Openings and sales of a day as one bill of firm 0, to the rupee by the threshold.
        db.execute(QStringLiteral("UPDATE kalam_lines SET firm = 0"));
        db.execute(QStringLiteral(
                       "UPDATE kalam_lines t JOIN (SELECT MIN(id) AS id, FLOOR(SUM(amt)) + (SUM(amt) - FLOOR(SUM(amt)) > ?) "
                       "- SUM(amt) AS diff FROM kalam_lines GROUP BY code, expiry) r ON t.id = r.id SET t.amt = t.amt + r.diff"),
                   {*rq.day_bill_paise});
    } else if (rq.day_round_off)
        // Each party's day (openings and sales of every firm) to the whole rupee, a half upward;
        // the difference goes to the day's first line.
        db.execute(QStringLiteral(
            "UPDATE kalam_lines t JOIN (SELECT MIN(id) AS id, FLOOR(SUM(amt) + 0.5) - SUM(amt) AS diff "
            "FROM kalam_lines GROUP BY code, expiry) r ON t.id = r.id SET t.amt = t.amt + r.diff"));

    QStringList later;
    binds.clear();
    if (rq.journals)
        for (int n = rq.bill_firms.first; n <= rq.bill_firms.last; ++n) {
            later << QStringLiteral("SELECT c.debit_acc, MIN(c.ref_no), %1, SUM(c.debit_amt), SUM(c.debit_amt) FROM ").arg(n) +
                         sql::table(QStringLiteral("cash"), n) + QStringLiteral(" c") + parties +
                         QStringLiteral("c.debit_acc WHERE c.type = ? GROUP BY c.debit_acc, c.vdate");
            binds << kJournal;
        }
    if (rq.manual_cash_sale) {
        later << QStringLiteral("SELECT c.debit_acc, c.vdate, %1, c.debit_amt, 0 FROM ").arg(rq.manual_firm) +
                     sql::table(QStringLiteral("cash"), rq.manual_firm) + QStringLiteral(" c") + parties +
                     QStringLiteral("c.debit_acc WHERE c.type <> ?");
        binds << kJournal;
    }
    if (rq.payments == Payments::AsKalams)
        for (int n = rq.receipt_firms.first; n <= rq.receipt_firms.last; ++n) {
            const QString cash = sql::table(QStringLiteral("cash"), n);
            later << QStringLiteral("SELECT c.debit_acc, c.vdate, %1, c.debit_amt, 0 FROM ").arg(n) + cash +
                         QStringLiteral(" c") + parties + QStringLiteral("c.debit_acc WHERE c.type <> ?");
            later << QStringLiteral("SELECT c.credit_acc, c.vdate, %1, c.d5, 0 FROM ").arg(n) + cash +
                         QStringLiteral(" c") + parties + QStringLiteral("c.credit_acc WHERE c.d5 > 0");
            binds << kJournal;
        }
    if (!later.isEmpty()) stage(db, later.join(QStringLiteral(" UNION ALL ")), binds);

    if (rq.split_date.isValid())
        db.execute(QStringLiteral("UPDATE kalam_lines SET firm = ? WHERE ") + dates::up_to(QStringLiteral("expiry")),
                   {rq.split_firm, dates::value(rq.split_date)});
    if (rq.before.isValid())
        // An undated bill stays: it stops its party's build.
        db.execute(QStringLiteral("DELETE FROM kalam_lines WHERE NOT ") + dates::before(QStringLiteral("expiry")),
                   {dates::value(rq.before)});
}

// Receipts (and payments taken off them) and advance receipts, per party.
void stage_credit(const Request& rq, Db& db) {
    QStringList parts;
    QVariantList binds;
    const QString advance_mark = QStringLiteral("c.vdate_stamp = '1'");
    for (int n = rq.receipt_firms.first; n <= rq.receipt_firms.last; ++n) {
        const QString cash = sql::table(QStringLiteral("cash"), n);
        const QString firm = QString::number(rq.per_firm ? n : 0);
        QString receipts = QStringLiteral("SELECT c.credit_acc AS code, ") + firm + QStringLiteral(" AS firm, ") +
                           (rq.advance_apart ? QStringLiteral("IF(") + advance_mark +
                                                   QStringLiteral(", 0, c.credit_amt + c.disc + c.extra)")
                                             : QStringLiteral("c.credit_amt + c.disc + c.extra")) +
                           QStringLiteral(" AS credit, 0 AS advance FROM ") + cash +
                           QStringLiteral(" c JOIN kalam_parties p ON p.code = c.credit_acc WHERE 1");
        receipts += before_filter(rq, QStringLiteral("c.vdate"), binds);
        parts << receipts;
        if (rq.payments == Payments::ReduceCredit && !(rq.manual_cash_sale && n == rq.manual_firm)) {
            QString payments = QStringLiteral("SELECT c.debit_acc, ") + firm + QStringLiteral(", -(c.debit_amt + c.disc), 0 FROM ") + cash +
                               QStringLiteral(" c JOIN kalam_parties p ON p.code = c.debit_acc WHERE c.type <> ?");
            binds << kJournal;
            payments += before_filter(rq, QStringLiteral("c.vdate"), binds);
            parts << payments;
        }
    }
    const FirmRange advance_firms = rq.advance_firms.value_or(rq.receipt_firms);
    for (int n = advance_firms.first; n <= advance_firms.last; ++n) {
        QString advances = QStringLiteral("SELECT c.credit_acc, 0, 0, c.credit_amt FROM ") +
                           sql::table(QStringLiteral("cash"), n) +
                           QStringLiteral(" c JOIN kalam_parties p ON p.code = c.credit_acc WHERE ") + advance_mark;
        advances += before_filter(rq, QStringLiteral("c.vdate"), binds);
        parts << advances;
    }
    if (parts.isEmpty()) return;
    db.execute(QStringLiteral("INSERT INTO kalam_credit (code, firm, credit, advance) SELECT code, firm, SUM(credit), SUM(advance) FROM (") +
                   parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") x GROUP BY code, firm"),
               binds);
}

struct Line {
    QString code;
    QString expiry;
    int firm = 0;
    double amt = 0;
    double gross = 0;
    QString name;
    QString mobile;
    Kalam kalam;
    int days = 0;
    double final = 0;
};

double rupee(double v) { return std::round(v); }
double paisa(double v) { return std::round(v * 100.0) / 100.0; }

// Writes the open lines of the parties into the table (its rows of these parties gone first).
void write(Db& db, const QString& table, bool whole_table, const std::vector<const Line*>& lines,
           const QHash<QString, double>& advance, bool whole_rupees, std::optional<double> rupee_paise) {
    if (whole_table)
        db.execute(QStringLiteral("DELETE FROM ") + table);
    else
        db.execute(QStringLiteral("DELETE t FROM ") + table +
                   QStringLiteral(" t JOIN kalam_parties p ON p.code = t.code"));
    constexpr size_t kChunk = 500;
    for (size_t at = 0; at < lines.size(); at += kChunk) {
        QStringList values;
        QVariantList binds;
        for (size_t i = at; i < std::min(lines.size(), at + kChunk); ++i) {
            const Line& l = *lines[i];
            values << QStringLiteral("(?,?,?,?,?,?,?,?,?,?,?,'')");
            const auto money = [&](double v) {
                if (!whole_rupees) return paisa(v);
                if (!rupee_paise) return rupee(v);
                const double whole = std::floor(v);
                return v - whole > *rupee_paise ? whole + 1 : whole;
            };
            binds << l.expiry << l.firm << money(l.amt) << l.name << money(l.final) << money(l.kalam.outstanding)
                  << l.gross << l.days << advance.value(l.code) << l.code << l.mobile.left(12);
        }
        db.execute(QStringLiteral("INSERT INTO ") + table +
                       QStringLiteral(" (expiry, firm, amt, name, final, balance, gross_amt, days, advance, code, "
                                      "mobile1, mobile2) VALUES ") +
                       values.join(QLatin1Char(',')),
                   binds);
    }
}

} // namespace

QString table_of(Destination destination) {
    switch (destination) {
    case Destination::Scratch: return QStringLiteral("dddd");
    case Destination::OutView: return QStringLiteral("out_view");
    case Destination::FullView: return QStringLiteral("full_view");
    case Destination::SinView: return QStringLiteral("sin_view");
    }
    return QStringLiteral("dddd");
}

Run build(const Request& rq, Destination destination, Db& db) {
    Run run;
    const QString table = table_of(destination);
    // dddd keeps the Dues lock until the caller has read it; a view only while it is replaced.
    std::unique_ptr<NamedLock> view_lock;
    if (destination == Destination::Scratch)
        run.lock = WorkTableLock(db, WorkTables::Dues);
    else
        view_lock = std::make_unique<NamedLock>(db, table);

    db.transaction([&] {
        prepare_work(db);
        if (rq.party.isEmpty())
            db.execute(QStringLiteral("INSERT INTO kalam_parties (code) SELECT DISTINCT code FROM tbl_client "
                                      "WHERE client_group = ? AND code <> '' AND code NOT IN ('CASHSALE', 'SPECIAL') "
                                      "AND (? = '' OR UPPER(TRIM(city)) = UPPER(TRIM(?)))"),
                       {rq.customer_group, rq.city, rq.city});
        else
            db.execute(QStringLiteral("INSERT INTO kalam_parties (code) VALUES (?)"), {rq.party});
        stage_kalams(rq, db);
        stage_credit(rq, db);

        QHash<QString, double> credit, advance;
        // Credit by party (and by firm when each firm settles its own kalams); advances by party.
        const auto credit_key = [&](const QString& code, int firm) {
            return rq.per_firm ? code + QLatin1Char('\x1f') + QString::number(firm) : code;
        };
        for (const QSqlRecord& r : db.records(QStringLiteral("SELECT code, firm, credit, advance FROM kalam_credit"))) {
            const QString code = r.value(0).toString();
            credit[credit_key(code, r.value(1).toInt())] += r.value(2).toDouble();
            advance[code] += r.value(3).toDouble();
        }

        // The kalams: one per party, day and firm, in the order they are paid.
        const auto rows = db.records(QStringLiteral(
            "SELECT l.code, l.expiry, MIN(l.expiry_dt), l.firm, SUM(l.amt), SUM(l.gross), "
            "COALESCE(MIN(c.name), ''), COALESCE(MIN(c.short_code), '') FROM kalam_lines l "
            "LEFT JOIN tbl_client c ON c.code = l.code "
            "GROUP BY l.code, l.expiry, l.firm ORDER BY l.code, MIN(l.expiry_dt), l.firm, MIN(l.id)"));
        std::vector<Line> lines;
        lines.reserve(rows.size());
        for (const QSqlRecord& r : rows) {
            Line l;
            l.code = r.value(0).toString();
            l.expiry = r.value(1).toString();
            l.kalam.date = r.isNull(2) ? QDate() : r.value(2).toDate();
            l.firm = r.value(3).toInt();
            l.amt = r.value(4).toDouble();
            l.gross = r.value(5).toDouble();
            l.name = r.value(6).toString();
            l.mobile = r.value(7).toString();
            l.kalam.amount = l.amt;
            lines.push_back(std::move(l));
        }

        std::vector<const Line*> open;
        for (size_t first = 0; first < lines.size();) {
            size_t end = first;
            while (end < lines.size() && lines[end].code == lines[first].code) ++end;
            bool dated = true;
            for (size_t i = first; i < end; ++i) dated = dated && lines[i].kalam.date.isValid();
            if (!dated) {
                run.undated << lines[first].code;
                first = end;
                continue;
            }
            // The party's kalams settle as one pool, or firm by firm; final runs within the pool.
            std::vector<int> pools;
            for (size_t i = first; i < end; ++i) {
                const int pool = rq.per_firm ? lines[i].firm : 0;
                if (std::find(pools.begin(), pools.end(), pool) == pools.end()) pools.push_back(pool);
            }
            for (int pool : pools) {
                std::vector<size_t> at;
                std::vector<Kalam> kalams;
                for (size_t i = first; i < end; ++i)
                    if (!rq.per_firm || lines[i].firm == pool) {
                        at.push_back(i);
                        kalams.push_back(lines[i].kalam);
                    }
                const Settlement s = knock_off(kalams, credit.value(credit_key(lines[first].code, pool)));
                double running = 0;
                for (size_t k = 0; k < at.size(); ++k) {
                    Line& l = lines[at[k]];
                    l.kalam = kalams[k];
                    if (!l.kalam.open) continue;
                    running += l.kalam.outstanding;
                    l.final = running;
                    l.days = rq.as_of.isValid() ? static_cast<int>(l.kalam.date.daysTo(rq.as_of)) : 0;
                }
                run.outstanding += s.outstanding;
            }
            bool any = false;
            for (size_t i = first; i < end; ++i)
                if (lines[i].kalam.open) {
                    open.push_back(&lines[i]);
                    any = true;
                }
            if (any) ++run.parties;
            first = end;
        }
        run.outstanding = paisa(run.outstanding);
        run.rows = static_cast<int>(open.size());
        write(db, table, destination == Destination::Scratch || rq.whole_view, open, advance, rq.whole_rupees, rq.rupee_paise);
    });
    return run;
}

int age_bucket(int days, std::span<const int> starts) {
    int bucket = 0;
    for (int s : starts)
        if (days >= s) ++bucket;
    return bucket;
}

std::vector<double> age_totals(std::span<const Aged> lines, std::span<const int> starts) {
    std::vector<double> totals(starts.size() + 1, 0.0);
    for (const Aged& a : lines) totals[size_t(age_bucket(a.days, starts))] += a.amount;
    for (double& t : totals) t = paisa(t);
    return totals;
}

} // namespace tavro::kalam
