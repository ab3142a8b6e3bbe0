#include "core/kalam_engine.h"

#include "core/dues.h"
#include "core/kalam.h"
#include "platform/db/date_column.h"
#include "platform/db/schema.h"

#include <QHash>
#include <QSqlRecord>
#include <QSqlQuery>
#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>

namespace tavro::kalam {
namespace {

// The complete outstanding of every customer over every firm, in the dues layout.
schema::Declare t_full_view{"full_view", false, kDuesLayoutColumns, kDuesLayoutOptions};
// The views are replaced party by party and read in date order.
schema::DateColumns d_out_view{"out_view", {"expiry"}, {{"out_view_code", "code, expiry_dt"}}};
schema::DateColumns d_full_view{"full_view", {"expiry"}, {{"full_view_code", "code, expiry_dt"}}};
schema::DateColumns d_sin_view{"sin_view", {"expiry"}, {{"sin_view_code", "code, expiry_dt"}}};

const QString kJournal = QStringLiteral("JEB");

// The FROM of a per-party read of `table` (with its alias) by `column`. For one party the code is
// also bound, so that the server reads the table through the party's key whatever it guesses of
// kalam_parties (a voucher column where one account, CASH, fills most rows would otherwise be
// scanned); for every party the server chooses (a scan of the table, as a rule). Appends its bind.
QString from_parties(const Request& rq, const QString& table, const QString& column, QVariantList& binds) {
    if (rq.party.isEmpty()) return table + QStringLiteral(" JOIN kalam_parties p ON p.code = ") + column;
    binds << rq.party;
    return QStringLiteral("kalam_parties p STRAIGHT_JOIN ") + table + QStringLiteral(" ON ") + column +
           QStringLiteral(" = p.code AND ") + column + QStringLiteral(" = ?");
}

// This connection's private table of an all-party run: the parties.
void prepare_parties(Db& db) {
    db.execute(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS kalam_parties ("
                              "code VARCHAR(50) NOT NULL PRIMARY KEY) ENGINE=InnoDB"));
    db.execute(QStringLiteral("DELETE FROM kalam_parties"));
}

// "FROM ... WHERE <the row is a party's of the run>" for a read of `table` (with its alias) by
// `column`; the caller goes on with " AND ...". For one party the code is bound, so that the server
// reads the table through the party's key (a voucher column where one account, CASH, fills most
// rows is never scanned); for every party the server chooses (a scan, as a rule).
QString party_rows(const Request& rq, const QString& table, const QString& column, QVariantList& binds) {
    if (rq.party.isEmpty())
        return QStringLiteral(" FROM ") + table + QStringLiteral(" JOIN kalam_parties p ON p.code = ") + column +
               QStringLiteral(" WHERE 1");
    binds << rq.party;
    return QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") + column + QStringLiteral(" = ?");
}

// " AND <date> < ?" when the request stops before a day.
QString before_filter(const Request& rq, const QString& column, QVariantList& binds) {
    if (!rq.before.isValid()) return {};
    binds << dates::value(rq.before);
    return QStringLiteral(" AND ") + dates::before(column);
}

// Where a piece of a kalam comes from, in the order the pieces of one day are filed: openings,
// then each firm's sales (the day's round-off goes to the first of these), then the loading-bill
// journals, the manual cash sales and the payments taken as kalams.
constexpr int kOpeningRank = 0;
constexpr int kJournalRank = 100;     // + firm
constexpr int kManualRank = 200;
constexpr int kPaymentRank = 300;     // + 2 * firm, + 1 for a receipt's d5 charge
bool rounded_with_day(int rank) { return rank < kJournalRank; }

// One statement reading every piece of the parties' kalams, summed per party, day text, firm and
// source: "code, expiry, firm, rank, day, amt, gross" (amounts to the paisa).
QString pieces_select(const Request& rq, QVariantList& binds) {
    QStringList parts;
    const auto piece = [](const QString& code, const QString& expiry, const QString& firm, int rank, const QString& day,
                          const QString& amt, const QString& gross) {
        return QStringLiteral("SELECT ") + code + QStringLiteral(" AS code, ") + expiry + QStringLiteral(" AS expiry, ") + firm +
               QStringLiteral(" AS firm, %1 AS rnk, ").arg(rank) + day + QStringLiteral(" AS d, ") + amt +
               QStringLiteral(" AS amt, ") + gross + QStringLiteral(" AS gross");
    };
    if (rq.openings) {
        const QString day = dates::strict_date_expression(QStringLiteral("o.date_stamp"));
        QString expiry = QStringLiteral("o.date_stamp");
        QString date = day;
        if (rq.opening_fallback.isValid()) {
            // An opening whose date is not a real day takes the fallback day.
            expiry = QStringLiteral("IF(") + day + QStringLiteral(" IS NULL, ?, o.date_stamp)");
            date = QStringLiteral("COALESCE(") + day + QStringLiteral(", ?)");
            binds << rq.opening_fallback.toString(QStringLiteral("dd/MM/yyyy")) << dates::value(rq.opening_fallback);
        }
        parts << piece(QStringLiteral("o.client_id"), expiry, QStringLiteral("o.firm"), kOpeningRank, date,
                       QStringLiteral("o.amount"), QStringLiteral("o.amount")) +
                     party_rows(rq, QStringLiteral("client_open o"), QStringLiteral("o.client_id"), binds) +
                     QStringLiteral(" AND o.firm BETWEEN ? AND ?");
        binds << rq.opening_firms.first << rq.opening_firms.last;
    }
    const QString buyer = rq.petty ? QStringLiteral("s.cash_code") : QStringLiteral("s.client_code");
    for (int n = rq.bill_firms.first; n <= rq.bill_firms.last; ++n)
        parts << piece(buyer, QStringLiteral("s.date"), QString::number(n), n, dates::col(QStringLiteral("s.date")),
                       QStringLiteral("s.net_amt"), QStringLiteral("s.amt")) +
                     party_rows(rq, sql::table(QStringLiteral("sale"), n) + QStringLiteral(" s"), buyer, binds);
    if (rq.journals)
        for (int n = rq.bill_firms.first; n <= rq.bill_firms.last; ++n) {
            // A day's journals are one piece, filed under the loading book's day they name.
            parts << QStringLiteral("SELECT code, MIN(expiry), firm, rnk, ") +
                         dates::strict_date_expression(QStringLiteral("MIN(expiry)")) +
                         QStringLiteral(", SUM(amt), SUM(gross) FROM (") +
                         piece(QStringLiteral("c.debit_acc"), QStringLiteral("c.ref_no"), QString::number(n), kJournalRank + n,
                               QStringLiteral("c.vdate"), QStringLiteral("c.debit_amt"), QStringLiteral("c.debit_amt")) +
                         party_rows(rq, sql::table(QStringLiteral("cash"), n) + QStringLiteral(" c"),
                                    QStringLiteral("c.debit_acc"), binds) +
                         QStringLiteral(" AND c.type = ?) j GROUP BY code, d");
            binds << kJournal;
        }
    if (rq.manual_cash_sale) {
        parts << piece(QStringLiteral("c.debit_acc"), QStringLiteral("c.vdate"), QString::number(rq.manual_firm), kManualRank,
                       dates::col(QStringLiteral("c.vdate")), QStringLiteral("c.debit_amt"), QStringLiteral("0")) +
                     party_rows(rq, sql::table(QStringLiteral("cash"), rq.manual_firm) + QStringLiteral(" c"),
                                QStringLiteral("c.debit_acc"), binds) +
                     QStringLiteral(" AND c.type <> ?");
        binds << kJournal;
    }
    if (rq.payments == Payments::AsKalams)
        for (int n = rq.receipt_firms.first; n <= rq.receipt_firms.last; ++n) {
            const QString cash = sql::table(QStringLiteral("cash"), n) + QStringLiteral(" c");
            parts << piece(QStringLiteral("c.debit_acc"), QStringLiteral("c.vdate"), QString::number(n), kPaymentRank + 2 * n,
                           dates::col(QStringLiteral("c.vdate")), QStringLiteral("c.debit_amt"), QStringLiteral("0")) +
                         party_rows(rq, cash, QStringLiteral("c.debit_acc"), binds) + QStringLiteral(" AND c.type <> ?");
            binds << kJournal;
            parts << piece(QStringLiteral("c.credit_acc"), QStringLiteral("c.vdate"), QString::number(n),
                           kPaymentRank + 2 * n + 1, dates::col(QStringLiteral("c.vdate")), QStringLiteral("c.d5"),
                           QStringLiteral("0")) +
                         party_rows(rq, cash, QStringLiteral("c.credit_acc"), binds) + QStringLiteral(" AND c.d5 > 0");
        }
    if (parts.isEmpty()) return {};
    return QStringLiteral("SELECT code, expiry, firm, rnk, MIN(d), ROUND(SUM(amt), 2), ROUND(SUM(gross), 2) FROM (") +
           parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") u GROUP BY code, expiry, firm, rnk");
}

// Receipts (less the payments taken off them) and advance receipts, per party and, when each firm
// settles its own kalams, per firm of the receipt (else firm 0): "code, firm, credit, advance".
QString credit_select(const Request& rq, QVariantList& binds) {
    QStringList parts;
    const QString advance_mark = QStringLiteral("c.vdate_stamp = '1'");
    for (int n = rq.receipt_firms.first; n <= rq.receipt_firms.last; ++n) {
        const QString cash =
            sql::table(rq.petty_receipts ? QStringLiteral("pcash") : QStringLiteral("cash"), n) + QStringLiteral(" c");
        const QString firm = QString::number(rq.per_firm ? n : 0);
        QString receipts = QStringLiteral("SELECT c.credit_acc AS code, ") + firm + QStringLiteral(" AS firm, ") +
                           (rq.advance_apart ? QStringLiteral("IF(") + advance_mark +
                                                   QStringLiteral(", 0, c.credit_amt + c.disc + c.extra)")
                                             : QStringLiteral("c.credit_amt + c.disc + c.extra")) +
                           QStringLiteral(" AS credit, 0 AS advance") +
                           party_rows(rq, cash, QStringLiteral("c.credit_acc"), binds);
        receipts += before_filter(rq, QStringLiteral("c.vdate"), binds);
        parts << receipts;
        if (rq.payments == Payments::ReduceCredit && !(rq.manual_cash_sale && n == rq.manual_firm)) {
            QString payments = QStringLiteral("SELECT c.debit_acc, ") + firm + QStringLiteral(", -(c.debit_amt + c.disc), 0") +
                               party_rows(rq, cash, QStringLiteral("c.debit_acc"), binds) +
                               QStringLiteral(" AND c.type <> ?");
            binds << kJournal;
            payments += before_filter(rq, QStringLiteral("c.vdate"), binds);
            parts << payments;
        }
    }
    const FirmRange advance_firms = rq.advance_firms.value_or(rq.receipt_firms);
    for (int n = advance_firms.first; n <= advance_firms.last; ++n) {
        QString advances = QStringLiteral("SELECT c.credit_acc, 0, 0, c.credit_amt") +
                           party_rows(rq, sql::table(QStringLiteral("cash"), n) + QStringLiteral(" c"),
                                      QStringLiteral("c.credit_acc"), binds) +
                           QStringLiteral(" AND ") + advance_mark;
        advances += before_filter(rq, QStringLiteral("c.vdate"), binds);
        parts << advances;
    }
    if (parts.isEmpty()) return {};
    return QStringLiteral("SELECT code, firm, ROUND(SUM(credit), 2), ROUND(SUM(advance), 2) FROM (") +
           parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") x GROUP BY code, firm");
}

// A piece of a kalam as read: its amounts in paise, so that the day's round-off is exact.
struct Piece {
    QString code;
    QString expiry;
    int firm = 0;
    int rank = 0;
    QDate date;
    qint64 amt = 0;
    qint64 gross = 0;
};

// The server compares codes without regard to case or trailing blanks: so are they matched here.
QString party_key(const QString& code) {
    qsizetype n = code.size();
    while (n > 0 && code.at(n - 1) == QLatin1Char(' ')) --n;
    return code.left(n).toCaseFolded();
}

qint64 paise(const QVariant& v) { return std::llround(v.toDouble() * 100.0); }

qint64 floor_div(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Each party's day of openings and sales to the whole rupee, the difference going to the day's
// first piece: a half upward, or (with a threshold) one rupee more when the paise exceed it, the
// day then one bill of firm 0. `pieces` are one party's.
void round_days(std::vector<Piece>& pieces, const std::optional<double>& threshold) {
    QHash<QString, std::pair<qint64, Piece*>> days;   // day text -> (total, first piece)
    for (Piece& p : pieces) {
        if (!rounded_with_day(p.rank)) continue;
        auto& d = days[p.expiry];
        d.first += p.amt;
        if (!d.second || std::tie(p.rank, p.firm) < std::tie(d.second->rank, d.second->firm)) d.second = &p;
    }
    for (auto& d : days) {
        const qint64 rupees = floor_div(d.first, 100);
        const qint64 cut = d.first - rupees * 100;
        const bool up = threshold ? cut / 100.0 > *threshold : cut >= 50;
        d.second->amt += (rupees + (up ? 1 : 0)) * 100 - d.first;
    }
    if (threshold)
        for (Piece& p : pieces)
            if (rounded_with_day(p.rank)) p.firm = 0;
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

// The nearest rupee, an exact half going to the even rupee (122.5 to 122, 123.5 to 124).
double even_rupee(double v) {
    const qint64 p = std::llround(v * 100.0);
    const qint64 whole = floor_div(p, 100);
    const qint64 rest = p - whole * 100;
    return double(whole + (rest > 50 || (rest == 50 && whole % 2 != 0) ? 1 : 0));
}
double paisa(double v) { return std::round(v * 100.0) / 100.0; }

// Writes the open lines of the parties into the table (its rows of these parties gone first).
// A party whose build stopped on an undated bill keeps the rows it had in a view (its dues are
// not known, so they are not wiped out).
void write(Db& db, const QString& table, bool whole_table, const QString& party, const QStringList& undated,
           const std::vector<const Line*>& lines, const QHash<QString, double>& advance, bool whole_rupees,
           std::optional<double> rupee_paise, bool even_halves) {
    if (whole_table) {
        db.execute(QStringLiteral("DELETE FROM ") + table);
    } else if (!party.isEmpty()) {
        if (undated.isEmpty()) db.execute(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE code = ?"), {party});
    } else {
        if (!undated.isEmpty()) {
            QVariantList codes(undated.cbegin(), undated.cend());
            db.execute(QStringLiteral("DELETE FROM kalam_parties WHERE code IN (%1)")
                           .arg(QStringList(undated.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                       codes);
        }
        db.execute(QStringLiteral("DELETE t FROM ") + table + QStringLiteral(" t JOIN kalam_parties p ON p.code = t.code"));
    }
    constexpr size_t kChunk = 500;
    for (size_t at = 0; at < lines.size(); at += kChunk) {
        QStringList values;
        QVariantList binds;
        for (size_t i = at; i < std::min(lines.size(), at + kChunk); ++i) {
            const Line& l = *lines[i];
            values << QStringLiteral("(?,?,?,?,?,?,?,?,?,?,?,'')");
            const auto money = [&](double v) {
                if (!whole_rupees) return paisa(v);
                if (!rupee_paise) return even_halves ? even_rupee(v) : rupee(v);
                const double whole = std::floor(v);
                return v - whole > *rupee_paise ? whole + 1 : whole;
            };
            binds << l.expiry << l.firm << money(l.amt) << l.name << money(l.final) << money(l.kalam.outstanding)
                  << l.gross << l.days << advance.value(party_key(l.code)) << l.code << l.mobile.left(12);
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
        QVariantList party_binds;
        QString names = QStringLiteral("SELECT code, name, short_code FROM tbl_client WHERE code = ?");
        if (rq.party.isEmpty()) {
            prepare_parties(db);
            db.execute(QStringLiteral("INSERT INTO kalam_parties (code) SELECT DISTINCT code FROM tbl_client "
                                      "WHERE client_group = ? AND code <> '' AND code NOT IN ('CASHSALE', 'SPECIAL') "
                                      "AND (? = '' OR UPPER(TRIM(city)) = UPPER(TRIM(?)))"),
                       {rq.customer_group, rq.city, rq.city});
            names = QStringLiteral("SELECT c.code, MIN(c.name), MIN(c.short_code) FROM tbl_client c "
                                   "JOIN kalam_parties p ON p.code = c.code GROUP BY c.code");
        } else {
            party_binds << rq.party;
        }

        // Credit by party (and by firm when each firm settles its own kalams); advances by party.
        QHash<QString, double> credit, advance;
        const auto credit_key = [&](const QString& key, int firm) {
            return rq.per_firm ? key + QLatin1Char('\x1f') + QString::number(firm) : key;
        };
        QVariantList binds;
        if (const QString sql = credit_select(rq, binds); !sql.isEmpty()) {
            QSqlQuery q = db.query(sql, binds);
            while (q.next()) {
                const QString key = party_key(q.value(0).toString());
                credit[credit_key(key, q.value(1).toInt())] += q.value(2).toDouble();
                advance[key] += q.value(3).toDouble();
            }
        }

        // Every piece, per party; then each party's day round-off, split-date firm and cut-off.
        QHash<QString, std::vector<Piece>> pieces;
        binds.clear();
        if (const QString sql = pieces_select(rq, binds); !sql.isEmpty()) {
            QSqlQuery q = db.query(sql, binds);
            while (q.next()) {
                Piece p;
                p.code = q.value(0).toString();
                p.expiry = q.value(1).toString();
                p.firm = q.value(2).toInt();
                p.rank = q.value(3).toInt();
                p.date = q.isNull(4) ? QDate() : q.value(4).toDate();
                p.amt = paise(q.value(5));
                p.gross = paise(q.value(6));
                pieces[party_key(p.code)].push_back(std::move(p));
            }
        }
        struct Party {
            QString code, name, mobile;
        };
        QHash<QString, Party> parties;
        {
            QSqlQuery q = db.query(names, party_binds);
            while (q.next())
                parties.insert(party_key(q.value(0).toString()),
                               {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
        }
        QStringList codes = pieces.keys();
        std::sort(codes.begin(), codes.end());

        // The kalams: one per party, day text and firm, in the order they are paid.
        std::vector<Line> lines;
        for (const QString& key : codes) {
            std::vector<Piece>& mine = pieces[key];
            const Party party = parties.value(key, Party{rq.party.isEmpty() ? mine.front().code : rq.party, {}, {}});
            const QString& code = party.code;
            if (rq.day_bill_paise)
                round_days(mine, rq.day_bill_paise);
            else if (rq.day_round_off)
                round_days(mine, std::nullopt);
            struct Acc {
                Line line;
                int rank = 0;
            };
            QHash<std::pair<QString, int>, size_t> at;   // (day text, firm) -> kalam
            std::vector<Acc> kalams;
            for (const Piece& p : mine) {
                const int firm = rq.split_date.isValid() && p.date.isValid() && p.date <= rq.split_date ? rq.split_firm : p.firm;
                // An undated bill stays: it stops its party's build.
                if (rq.before.isValid() && p.date.isValid() && p.date >= rq.before) continue;
                const auto key = std::make_pair(p.expiry, firm);
                auto it = at.find(key);
                if (it == at.end()) {
                    Acc a;
                    a.line.code = code;
                    a.line.expiry = p.expiry;
                    a.line.firm = firm;
                    a.line.kalam.date = p.date;
                    a.rank = p.rank;
                    it = at.insert(key, kalams.size());
                    kalams.push_back(std::move(a));
                }
                Acc& a = kalams[*it];
                a.line.amt += double(p.amt);
                a.line.gross += double(p.gross);
                a.rank = std::min(a.rank, p.rank);
            }
            std::sort(kalams.begin(), kalams.end(), [](const Acc& x, const Acc& y) {
                // Undated first, as the server orders a NULL day.
                const qint64 dx = x.line.kalam.date.isValid() ? x.line.kalam.date.toJulianDay() : LLONG_MIN;
                const qint64 dy = y.line.kalam.date.isValid() ? y.line.kalam.date.toJulianDay() : LLONG_MIN;
                return std::tie(dx, x.line.firm, x.rank, x.line.expiry) < std::tie(dy, y.line.firm, y.rank, y.line.expiry);
            });
            for (Acc& a : kalams) {
                a.line.amt /= 100.0;
                a.line.gross /= 100.0;
                a.line.kalam.amount = a.line.amt;
                a.line.name = party.name;
                a.line.mobile = party.mobile;
                lines.push_back(std::move(a.line));
            }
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
            const QString key = party_key(lines[first].code);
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
                const Settlement s = knock_off(kalams, credit.value(credit_key(key, pool)));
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
        write(db, table, destination == Destination::Scratch || rq.whole_view, rq.party, run.undated, open, advance,
              rq.whole_rupees, rq.rupee_paise, rq.even_halves);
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
