#include "accounts/cash_book.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/report_feeds.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "platform/db/date_column.h"
#include "platform/db/db.h"
#include "platform/db/schema.h"
#include "platform/dbf/dbf.h"
#include "platform/forms/flex_grid.h"
#include "platform/text/vb.h"

namespace tavro {

namespace {

// The book reads a run of days' vouchers in date and voucher order, and the cash account's day
// sums from keys that hold the amounts too.
tavro::schema::DateColumns d_cash_day{"cash", {"vdate"},
                                      {{"voucher_day", "vdate_dt, voc_no"},
                                       {"cash_book_debit", "debit_acc, vdate_dt, debit_amt"},
                                       {"cash_book_credit", "credit_acc, vdate_dt, credit_amt"}}};

const char* const kEntry = "###########.#0";
const char* const kOpeningRow = "###########.##0";
const char* const kTotal = "############.##0";
const char* const kClosing = "###############.##0";

QString money(double v, const char* pattern) { return format_number(v, QLatin1String(pattern)); }

QString cash_table(int firm) { return quoted_identifier(firm_table_name(QStringLiteral("cash"), firm)); }

bool table_exists(Db& db, const QString& name) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = DATABASE() "
                                    "AND table_name = ?"),
                     {name})
               .toInt() > 0;
}

QDate day_of(const QString& text) {
    const auto d = parse_date_text(text.trimmed());
    return d ? *d : QDate();
}

// Where the book's cash sales come from: the same sources feed the opening and the day, so a day's
// closing is always the next day's opening.
struct CashSales {
    std::vector<int> firms;
    bool flat = false;              // commission lines less 2 % of their amount
    bool commission_only = false;   // lines without commission left out
};

CashSales cash_sale_sources(const CashBookOptions& o) {
    CashSales s;
    if (o.older) {
        // Commission firms take the commission cash sales of every firm, others their own.
        if (o.commission_firm && !o.agent) {
            s.flat = s.commission_only = true;
            for (int k = 1; k <= 7; ++k) s.firms.push_back(k);
        } else if (!o.commission_firm && o.cash_here && !o.cash_sale_manual) {
            s.firms = {o.firm};
        }
        return s;
    }
    s.flat = o.cash_disc_2;
    if (o.cash_sale_manual) return s;                  // booked as vouchers instead
    if (o.commission_firm && o.agent) return s;
    if (o.cash_here) s.firms = {o.firm};
    else if (o.commission_firm)
        for (int k = 1; k <= 7; ++k) s.firms.push_back(k);
    return s;
}

// A day's sums of one source and the sums of every day up to and including it, as the server adds
// them (exact decimals), so that an opening read for one day and the running opening of a range
// are the same figure to the paisa.
struct DaySums {
    QDate day;
    double value[2] = {0, 0};
    double running[2] = {0, 0};
};

class RunningSums {
public:
    // `sums` is "SELECT day, s0, s1 ... GROUP BY day" (one or two sums); rows up to `last`.
    void read(Db& db, const QString& sql, const QVariantList& binds) {
        QSqlQuery q = db.query(QStringLiteral("SELECT d, s0, s1, SUM(s0) OVER (ORDER BY d ROWS UNBOUNDED PRECEDING), "
                                              "SUM(s1) OVER (ORDER BY d ROWS UNBOUNDED PRECEDING) FROM (%1) x ORDER BY d")
                                   .arg(sql),
                               binds);
        while (q.next()) {
            DaySums s;
            s.day = q.value(0).toDate();
            for (int i = 0; i < 2; ++i) {
                s.value[i] = q.value(1 + i).toDouble();
                s.running[i] = q.value(3 + i).toDouble();
            }
            rows_.push_back(s);
        }
    }
    // Sum i of the days before `day`.
    double before(const QDate& day, int i = 0) const {
        auto it = std::lower_bound(rows_.begin(), rows_.end(), day, [](const DaySums& s, const QDate& d) { return s.day < d; });
        return it == rows_.begin() ? 0.0 : std::prev(it)->running[i];
    }
    // Sum i of the day itself.
    double on(const QDate& day, int i = 0) const {
        auto it = std::lower_bound(rows_.begin(), rows_.end(), day, [](const DaySums& s, const QDate& d) { return s.day < d; });
        return it != rows_.end() && it->day == day ? it->value[i] : 0.0;
    }

private:
    std::vector<DaySums> rows_;
};

// The cash account's figures of every day up to the end of a range: the year's opening, cash in,
// cash out and the cash sales of each source, each by day with its running sum. One grouped pass
// per figure, whatever the number of days.
class CashFigures {
public:
    CashFigures(Db& db, const CashBookOptions& o, const QDate& last) : flat_(cash_sale_sources(o).flat) {
        open_ = db.scalar(QStringLiteral("SELECT COALESCE(amount, 0) FROM client_open WHERE client_id = ? AND firm = ? "
                                         "ORDER BY id LIMIT 1"),
                          {o.cash_account, o.firm})
                    .toDouble();
        const QVariant end = dates::value(last);
        const QString vdate = dates::col(QStringLiteral("vdate"));
        received_.read(db,
                       QStringLiteral("SELECT %1 AS d, SUM(debit_amt) AS s0, 0 AS s1 FROM %2 WHERE debit_acc = ? AND %1 <= ? "
                                      "GROUP BY %1")
                           .arg(vdate, cash_table(o.firm)),
                       {o.cash_account, end});
        paid_.read(db,
                   QStringLiteral("SELECT %1 AS d, SUM(credit_amt) AS s0, 0 AS s1 FROM %2 WHERE credit_acc = ? AND %1 <= ? "
                                  "GROUP BY %1")
                       .arg(vdate, cash_table(o.firm)),
                   {o.cash_account, end});
        const CashSales s = cash_sale_sources(o);
        const QString date = dates::col(QStringLiteral("date"));
        for (int k : s.firms) {
            const QString name = firm_table_name(QStringLiteral("sale"), k);
            if (!table_exists(db, name)) continue;   // a firm without sales this year
            sales_.emplace_back();
            sales_.back().read(db,
                               // Without the flat discount the key (client_code, date, net_amt) answers alone.
                               QStringLiteral("SELECT %1 AS d, SUM(net_amt) AS s0, %4 AS s1 FROM %2 WHERE client_code = ? AND "
                                              "%1 <= ?%3 GROUP BY %1")
                                   .arg(date, quoted_identifier(name),
                                        s.commission_only ? QStringLiteral(" AND comm > 0") : QString(),
                                        s.flat ? QStringLiteral("SUM(CASE WHEN comm > 0 THEN amt * 2 / 100 ELSE 0 END)")
                                               : QStringLiteral("0")),
                               {o.cash_sale_account, end});
        }
    }

    // The balance at the start of a day: opening of the year, cash received less cash paid before
    // it, and the cash sales the book counts.
    double opening(const QDate& day) const {
        double gross = 0, discount = 0;
        for (const RunningSums& s : sales_) {
            gross += s.before(day, 0);
            if (flat_) discount += s.before(day, 1);
        }
        return round_money(round_money(open_) + round_money(received_.before(day)) - round_money(paid_.before(day)) +
                           round_money(round_money(gross) - round_money(discount)));
    }
    // The day's cash sales: gross and flat discount of all sources, and each source's net.
    std::pair<double, double> day_sales(const QDate& day, std::vector<double>* per_firm = nullptr) const {
        double gross = 0, discount = 0;
        for (const RunningSums& s : sales_) {
            gross += s.on(day, 0);
            if (flat_) discount += s.on(day, 1);
            if (per_firm) per_firm->push_back(round_money(s.on(day, 0) - (flat_ ? s.on(day, 1) : 0)));
        }
        return {round_money(gross), round_money(discount)};
    }

private:
    bool flat_;
    double open_ = 0;
    RunningSums received_, paid_;
    std::vector<RunningSums> sales_;
};

// The customer groups whose vouchers carry the udhar mark.
QStringList customer_groups(const CashBookOptions& o) {
    if (o.variant_code.left(2) == QLatin1String("JV") || o.login_name.trimmed().toUpper() == QLatin1String("HKX"))
        return {QStringLiteral("J61")};
    return {QStringLiteral("J61"), QStringLiteral("J612")};
}

// One voucher row as the book reads it. Type is upper-cased without trailing blanks; the
// account tests are the server's own comparisons.
struct BookVoucher {
    QDate day;
    int id = 0;
    QString vno, type, dname, cname, narration, vdate_r;
    bool has_narration = false;
    double debit = 0, credit = 0, disc = 0, extra = 0, d1 = 0, d2 = 0, d3 = 0, d5 = 0;
    int firm = 0;
    int umark = 0;
    bool debits_cash = false, credits_cash = false, credits_cash_sale = false;
    bool upto_split = false;   // dated on or before the split date
    bool after_split = false;  // dated after it (every row when there is no split date)

    bool is(const char* t) const { return type == QLatin1String(t); }
    bool journal() const { return type.startsWith(QLatin1String("JE")); }
};

// The vouchers of a run of days, read in one statement in date and voucher order. The udhar mark
// is either the stored one or derived in the query from the parties (3 debited to a customer, 1
// credited to one, else 0); the display never rewrites the books.
class RangeVouchers {
public:
    RangeVouchers(Db& db, const CashBookOptions& o, const QDate& from, const QDate& to) {
        QString mark;
        QVariantList binds;
        if (o.older && o.commission_firm) {
            // The older book marks the receipts credited to group J61 alone.
            mark = QStringLiteral("CASE WHEN credit_acc IN (SELECT code FROM tbl_client WHERE client_group = ?) THEN 1 "
                                  "ELSE 0 END");
            binds << QStringLiteral("J61");
        } else if (o.remark_udhar) {
            const QStringList g = customer_groups(o);
            const QString in = QStringLiteral("(SELECT code FROM tbl_client WHERE client_group IN (%1))")
                                   .arg(QStringList(g.size(), QStringLiteral("?")).join(QLatin1Char(',')));
            mark = QStringLiteral("CASE WHEN debit_acc IN %1 THEN 3 WHEN credit_acc IN %1 THEN 1 ELSE 0 END").arg(in);
            for (const QString& x : g) binds << x;
            for (const QString& x : g) binds << x;
        } else {
            mark = QStringLiteral("COALESCE(udhar, 0)");
        }
        const QVariant split = o.split_date.isEmpty() ? QVariant() : dates::value(o.split_date);
        const QString vdate = dates::col(QStringLiteral("vdate"));
        binds << o.cash_account << o.cash_account << o.cash_sale_account << split << split << split
              << dates::value(from) << dates::value(to);
        QSqlQuery q = db.query(
            QStringLiteral("SELECT %2, id, voc_no, UPPER(RTRIM(type)), dname, cname, narration, vdate_r, "
                           "COALESCE(debit_amt, 0), COALESCE(credit_amt, 0), COALESCE(disc, 0), COALESCE(extra, 0), "
                           "COALESCE(d1, 0), COALESCE(d2, 0), COALESCE(d3, 0), COALESCE(d5, 0), COALESCE(firm, -1), %1, "
                           "debit_acc = ?, credit_acc = ?, credit_acc = ?, COALESCE(%2 <= ?, 0), "
                           "CASE WHEN ? IS NULL THEN 1 ELSE COALESCE(%2 > ?, 0) END "
                           "FROM %3 WHERE %2 BETWEEN ? AND ? ORDER BY %2, voc_no, id")
                .arg(mark, vdate, cash_table(o.firm)),
            binds);
        while (q.next()) {
            BookVoucher v;
            v.day = q.value(0).toDate();
            v.id = q.value(1).toInt();
            v.vno = q.value(2).toString();
            v.type = q.value(3).toString();
            v.dname = q.value(4).toString();
            v.cname = q.value(5).toString();
            v.has_narration = !q.value(6).isNull();
            v.narration = q.value(6).toString();
            v.vdate_r = q.value(7).toString();
            v.debit = q.value(8).toDouble();
            v.credit = q.value(9).toDouble();
            v.disc = q.value(10).toDouble();
            v.extra = q.value(11).toDouble();
            v.d1 = q.value(12).toDouble();
            v.d2 = q.value(13).toDouble();
            v.d3 = q.value(14).toDouble();
            v.d5 = q.value(15).toDouble();
            v.firm = q.value(16).toInt();
            v.umark = q.value(17).toInt();
            v.debits_cash = q.value(18).toInt() == 1;
            v.credits_cash = q.value(19).toInt() == 1;
            v.credits_cash_sale = q.value(20).toInt() == 1;
            v.upto_split = q.value(21).toInt() == 1;
            v.after_split = q.value(22).toInt() == 1;
            rows_.push_back(std::move(v));
        }
    }

    // The rows of one day; days must be asked in order.
    std::vector<BookVoucher> take_day(const QDate& day) {
        std::vector<BookVoucher> out;
        while (next_ < rows_.size() && rows_[next_].day < day) ++next_;
        while (next_ < rows_.size() && rows_[next_].day == day) out.push_back(std::move(rows_[next_++]));
        return out;
    }

private:
    std::vector<BookVoucher> rows_;
    size_t next_ = 0;
};

// A day's vouchers with the filters the sections use, in voucher order.
class DayVouchers {
public:
    explicit DayVouchers(std::vector<BookVoucher> rows) : rows_(std::move(rows)) {}
    template <class Pred>
    std::vector<const BookVoucher*> rows(Pred keep) const {
        std::vector<const BookVoucher*> out;
        for (const BookVoucher& v : rows_)
            if (keep(v)) out.push_back(&v);
        return out;
    }
    template <class Pred, class Value>
    double sum(Pred keep, Value value) const {
        double total = 0;
        for (const BookVoucher& v : rows_)
            if (keep(v)) total += value(v);
        return total;
    }
    const std::vector<BookVoucher>& all() const { return rows_; }

private:
    std::vector<BookVoucher> rows_;
};

CashBookLine line(double amount, const QString& particulars, const QString& narration = {}, const QString& vno = {}) {
    CashBookLine l;
    l.blank = false;
    l.amount = round_money(amount);
    l.particulars = particulars;
    l.narration = narration;
    l.has_narration = !narration.isEmpty();
    l.vno = vno;
    return l;
}

CashBookLine voucher_line(double amount, const QString& particulars, const BookVoucher& v) {
    CashBookLine l = line(amount, particulars, {}, v.vno);
    l.has_narration = v.has_narration;
    l.narration = v.narration;
    return l;
}

QString firm_caption(const CashBookOptions& o, int index) {
    if (index >= 0 && index < int(o.firm_names.size()) && !o.firm_names[size_t(index)].isEmpty())
        return o.firm_names[size_t(index)].toUpper();
    return QStringLiteral("FIRM %1").arg(index);
}

// Two independent sides.
struct Sides {
    std::vector<CashBookLine>& r;
    std::vector<CashBookLine>& p;
    void receipt(CashBookLine l) { r.push_back(std::move(l)); }
    void payment(CashBookLine l) { p.push_back(std::move(l)); }
    void receipt_blank() { r.push_back({}); }
    void payment_blank() { p.push_back({}); }
};

// The day's discounts per firm on the payment side, the receipt side keeping a blank row beside
// each; a firm without a name in the list is named by its number. The older book lists only
// positive sums and firm 0 too.
void add_firm_discounts(const CashBookOptions& o, const DayVouchers& v, Sides& s, int lowest_firm, bool positive_only) {
    std::map<int, double> groups;
    for (const BookVoucher& r : v.all())
        if (r.firm >= lowest_firm) groups[r.firm] += r.disc;
    for (const auto& [firm, total] : groups) {
        const double sum = round_money(total);
        if (sum == 0 || (positive_only && sum < 0)) continue;
        s.payment(line(sum, firm_caption(o, firm + 1), QStringLiteral("DISCOUNT")));
        s.receipt_blank();
    }
}

// Contra entries: cash paid into a bank on the payment side, cash drawn on the receipt side, and
// a contra between two other accounts on both.
void add_contras(const DayVouchers& v, Sides& s) {
    for (const BookVoucher* r : v.rows([](const BookVoucher& x) { return x.is("CT") && x.credits_cash; }))
        s.payment(voucher_line(r->credit, r->dname, *r));
    for (const BookVoucher* r : v.rows([](const BookVoucher& x) { return x.is("CT") && x.debits_cash; }))
        s.receipt(voucher_line(r->debit, r->cname, *r));
    for (const BookVoucher* r :
         v.rows([](const BookVoucher& x) { return x.is("CT") && !x.debits_cash && !x.credits_cash; })) {
        s.payment(voucher_line(r->credit, r->dname, *r));
        s.receipt(voucher_line(r->debit, r->cname, *r));
    }
}

// Totals of the sides and the closing: the cash account closes at the next day's opening,
// whatever the sides show; other books close at what their sides show.
void finish_day(const CashFigures& cash, const QDate& d, CashBookDay& day) {
    for (const CashBookLine& l : day.receipts) day.receipt_total += l.amount;
    for (const CashBookLine& l : day.payments) day.payment_total += l.amount;
    day.receipt_total = round_money(day.receipt_total);
    day.payment_total = round_money(day.payment_total);
    if (day.shows_opening)
        day.closing = cash.opening(d.addDays(1));
    else
        day.closing = round_money(day.receipt_total - day.payment_total);
}

// The older daily cash book: the cash account's day with the commission cash sales of each firm,
// one collection row for a commission firm's customers, every voucher on the sides it touches and
// the discounts by firm.
void build_older_day(const CashBookOptions& o, const CashFigures& cash, const DayVouchers& v, const QDate& d,
                     CashBookDay& day) {
    Sides s{day.receipts, day.payments};
    day.shows_opening = true;
    day.opening = cash.opening(d);
    if (day.opening != 0) s.receipt(line(day.opening, QStringLiteral("Opening Balance ")));
    std::vector<double> per_firm;
    cash.day_sales(d, &per_firm);
    if (o.commission_firm) {
        for (double amount : per_firm)
            if (amount > 0) s.receipt(line(amount, QStringLiteral("Cash Sale ")));
        const auto rows = v.rows([](const BookVoucher& r) { return r.is("CR") && r.umark == 1; });
        if (!rows.empty()) {
            double total = 0;
            for (const BookVoucher* r : rows) total += r->debit + r->disc;
            s.receipt(line(total, QStringLiteral("UDHAR COLLECTION CASH")));
        }
    } else if (!per_firm.empty() && per_firm.front() > 0) {
        s.receipt(line(per_firm.front(), QStringLiteral("Cash Sale ")));
    }
    const bool commission = o.commission_firm;
    for (const BookVoucher* r : v.rows([&](const BookVoucher& x) { return x.is("CR") && (!commission || x.umark == 0); }))
        s.receipt(voucher_line(r->debit + r->disc, r->cname, *r));
    for (const BookVoucher* r : v.rows([](const BookVoucher& x) { return x.is("BR"); })) {
        s.receipt(voucher_line(r->debit + r->disc, r->cname, *r));
        s.payment(voucher_line(r->credit, r->dname, *r));
    }
    for (const BookVoucher* r : v.rows([](const BookVoucher& x) { return x.is("CP") || x.is("BP"); })) {
        if (r->is("BP")) s.receipt(voucher_line(r->debit, r->cname, *r));
        s.payment(voucher_line(r->credit, r->dname, *r));
    }
    for (const BookVoucher* r : v.rows([](const BookVoucher& x) { return x.journal(); })) {
        s.receipt(voucher_line(r->debit, r->cname, *r));
        s.payment(voucher_line(r->credit, r->dname, *r));
    }
    add_contras(v, s);
    add_firm_discounts(o, v, s, 0, true);
}

// The books of gNEWCASHBK: cash, bank or journal, or the three combined.
void build_day(Db& db, const CashBookOptions& o, const CashFigures& cash_figures, const DayVouchers& v, const QDate& d,
               CashBookDay& day) {
    Sides s{day.receipts, day.payments};
    const QString date = day.date;
    const bool cash = o.mode == CashBookMode::Cash;
    const bool bank = o.mode == CashBookMode::Bank;
    const bool collection = o.udhar_collection || o.club_cash_only;
    const QString tag = date.mid(0, 2) + QLatin1Char('-') + date.mid(3, 2);

    if (o.combined || cash) {
        // Opening, the summarised collections and the day's cash sales.
        day.shows_opening = true;
        day.opening = cash_figures.opening(d);
        if (day.opening != 0) s.receipt(line(day.opening, QStringLiteral("Opening Balance ")));
        if (collection && cash) {
            const bool all_kinds = o.udhar_collection && o.combined && !o.club_cash_only;
            const double total = v.sum(
                [&](const BookVoucher& r) {
                    const bool kind = r.is("CR") || (all_kinds && (r.is("BR") || r.is("JEC") || r.is("JED")));
                    return kind && r.umark == 1 && !(o.cash_sale_manual && r.credits_cash_sale);
                },
                [](const BookVoucher& r) { return r.debit + r.disc; });
            if (round_money(total) != 0)
                s.receipt(line(total,
                               o.club_cash_only ? QStringLiteral("UDHAR COLLECTION (Cash)")
                                                : QStringLiteral("UDHAR COLLECTION C+B"),
                               {}, QStringLiteral("UC(") + tag + QLatin1Char(')')));
            if (o.cash_sale_manual) {
                const auto rows = v.rows([](const BookVoucher& r) { return r.credits_cash_sale; });
                if (!rows.empty()) {
                    double sum = 0;
                    for (const BookVoucher* r : rows) sum += r->debit + r->disc + r->extra;
                    s.receipt(line(sum, QStringLiteral("DAY CASH SALE "), {}, QStringLiteral("CS(") + tag + QLatin1Char(')')));
                }
            }
        }
        const auto [gross, discount] = cash_figures.day_sales(d);
        if (gross > 0) {
            if (!cash_sale_sources(o).flat) {
                s.receipt(line(gross, QStringLiteral("Cash Sale ")));
            } else if (discount > 0 && o.cashsaledisc) {
                s.receipt(line(gross, QStringLiteral("Cash Sale  ")));
                s.payment(line(discount, QStringLiteral("Cash Sale disc  ")));
            } else {
                s.receipt(line(gross - discount, QStringLiteral("Cash Sale  ")));
            }
        }
    }

    // Cash receipts.
    if (o.combined || cash) {
        for (const BookVoucher* r : v.rows([&](const BookVoucher& x) { return x.is("CR") && (!collection || x.umark == 0); }))
            s.receipt(voucher_line(r->debit + r->disc + r->extra, r->cname, *r));
    }
    // Bank receipts: each takes one row on both sides.
    if (o.combined || bank) {
        for (const BookVoucher* r : v.rows([](const BookVoucher& x) { return x.is("BR"); })) {
            const double gross = r->debit + r->disc + r->extra;
            bool receipt = false, payment = false;
            if (r->umark == 0) {
                s.receipt(voucher_line(gross, r->cname, *r));
                receipt = true;
            } else if (r->umark == 1 && !o.udhar_collection) {
                const double net = round_money(gross - r->d5);
                if (net >= 0) {
                    s.receipt(voucher_line(gross, r->cname, *r));
                    receipt = true;
                } else {
                    s.payment(voucher_line(-net, r->cname, *r));
                    s.payment_blank();
                    payment = true;
                }
            }
            if (r->credit != 0 && !payment) {
                s.payment(voucher_line(r->credit, r->dname, *r));
                payment = true;
            } else if (r->credit != 0) {
                s.p.back() = voucher_line(r->credit, r->dname, *r);
            }
            if (!receipt) s.receipt_blank();
            if (!payment) s.payment_blank();
        }
    }
    // Payments; a payment split over several parties shows one line per party.
    if (o.combined || cash || bank) {
        bool cp = true, bp = true;
        if (!o.combined && cash && o.cash_sale_manual) bp = false;
        if (!o.combined && bank) cp = false;
        const QString sub = quoted_identifier(firm_table_name(QStringLiteral("sub_pmt"), o.firm));
        for (const BookVoucher* r : v.rows([&](const BookVoucher& x) { return (cp && x.is("CP")) || (bp && x.is("BP")); })) {
            bool split = false;
            if (r->vdate_r == QLatin1String("MIX")) {
                const auto parts = db.records(QStringLiteral("SELECT name, dramt, vno FROM %1 WHERE vno = ? AND vtype = ? "
                                                             "ORDER BY id")
                                                  .arg(sub),
                                              {r->vno, r->type});
                if (parts.empty())
                    day.warnings << QStringLiteral("Mix PArty PAyment Error");
                for (const QSqlRecord& p : parts) {
                    s.payment(line(p.value(1).toDouble(),
                                   r->dname.trimmed() + QStringLiteral(" ( ") + p.value(0).toString() + QStringLiteral(" )"),
                                   QStringLiteral("Multi"), p.value(2).toString()));
                    split = true;
                }
            }
            if (split) s.payment_blank();   // the row after the parties stays empty
            else s.payment(voucher_line(r->credit, r->dname, *r));
            if (r->is("BP")) s.receipt(voucher_line(r->debit, r->cname, *r));
        }
    }
    // Journals.
    if (o.combined || o.mode == CashBookMode::Journal) {
        for (const BookVoucher* r : v.rows([](const BookVoucher& x) { return x.journal() && x.credit != 0; })) {
            s.payment(voucher_line(r->credit, r->dname, *r));
            if (!o.udhar_collection) s.receipt(voucher_line(r->debit, r->cname, *r));
        }
    }
    // Contra entries (cash and bank books).
    if (cash || bank) add_contras(v, s);
    // Discounts by firm (agents): the receipt side keeps a blank row beside each.
    if (o.agent) add_firm_discounts(o, v, s, 1, false);
    const bool has_split = !o.split_date.isEmpty();
    const auto cr_only = [&](const BookVoucher& r) { return o.combined || r.is("CR"); };
    // The manual cash-sale summaries: credit discounts, farak and interest.
    if (o.cash_sale_manual) {
        if (has_split) {
            const auto upto = [&](const BookVoucher& r) { return cr_only(r) && r.upto_split; };
            const double d1 = round_money(v.sum(upto, [](const BookVoucher& r) { return r.d1; }));
            const double d2 = round_money(v.sum(upto, [](const BookVoucher& r) { return r.d2; }));
            const double d3 = round_money(v.sum(upto, [](const BookVoucher& r) { return r.d3; }));
            if (d1 != 0) s.payment(line(d1, QStringLiteral("CREDIT DISCOUNT VQD"), firm_caption(o, 1), tag));
            if (d2 != 0) s.payment(line(d2, firm_caption(o, 2), QStringLiteral("CREDIT DISCOUNT HMV"), tag));
            if (d3 != 0) s.payment(line(d3, QStringLiteral("CREDIT DISCOUNT "), firm_caption(o, 3), tag));
        }
        for (const BookVoucher* r : v.rows(cr_only)) {
            if (r->extra > 0) s.payment(line(r->extra, QStringLiteral("Farak A/c"), r->cname, tag));
            else if (r->extra < 0) s.receipt(line(-r->extra, QStringLiteral("Farak A/c"), r->cname, tag));
        }
        for (const BookVoucher* r : v.rows([](const BookVoucher& x) { return x.d5 != 0; })) {
            s.receipt(line(r->d5, QStringLiteral("Interest A/c"), r->cname, tag));
            s.payment(line(r->d5, r->cname, QStringLiteral("Interest A/c"), tag));
        }
    }
    // The discount of the collections after the split date.
    {
        const double sum = v.sum([&](const BookVoucher& r) { return cr_only(r) && r.after_split; },
                                 [](const BookVoucher& r) { return r.disc; });
        if (round_money(sum) != 0)
            s.payment(line(sum, QStringLiteral("CREDIT DISCOUNT"),
                           o.combined ? QStringLiteral("CASH+CHEQUE COLLECTION") : QStringLiteral("CASH  COLLECTION")));
    }
}

} // namespace

double round_money(double v) { return std::nearbyint(v * 100.0) / 100.0; }

CashBookOptions CashBookOptions::current() {
    CashBookOptions o;
    o.firm = firm_no;
    o.mode = cash_book_kind == 2 ? CashBookMode::Bank : cash_book_kind == 3 ? CashBookMode::Journal : CashBookMode::Cash;
    o.cash_here = setup_int(QStringLiteral("cash_here")) != 0;
    o.cash_sale_manual = setup_int(QStringLiteral("cash_sale_manual")) != 0;
    o.cash_disc_2 = setup_int(QStringLiteral("cash_disc_2")) != 0;
    o.cashsaledisc = setup_int(QStringLiteral("cashsaledisc")) != 0;
    o.agent = setup_int(QStringLiteral("agent")) != 0;
    o.commission_firm = tavro::commission_firm;
    o.variant_code = tavro::variant_code;
    o.login_name = tavro::login_name;
    o.firm_names = firm_name;
    const QVariant split = db_conn.scalar(QStringLiteral("SELECT split_date FROM setup LIMIT 1"));
    o.split_date = split.toString().trimmed();
    return o;
}

double cash_opening(Db& db, const CashBookOptions& o, const QString& date) {
    const QDate d = day_of(date);
    if (!d.isValid()) return 0;
    return CashFigures(db, o, d.addDays(-1)).opening(d);
}

int build_cash_book_days(Db& db, const CashBookOptions& o, const QString& from, const QString& to,
                         const std::function<void(const CashBookDay&)>& each) {
    const QDate first = day_of(from), last = day_of(to);
    if (!first.isValid() || !last.isValid() || last < first) return 0;
    // The cash account's running figures up to the range's last day, and the range's vouchers,
    // each read once; the opening of every later day runs on from the first.
    const CashFigures cash(db, o, last);
    RangeVouchers vouchers(db, o, first, last);
    int days = 0;
    for (QDate d = first; d <= last; d = d.addDays(1), ++days) {
        CashBookDay day;
        day.date = format_date(d, QStringLiteral("dd/mm/yyyy"));
        const DayVouchers v(vouchers.take_day(d));
        if (o.older) build_older_day(o, cash, v, d, day);
        else build_day(db, o, cash, v, d, day);
        finish_day(cash, d, day);
        each(day);
    }
    return days;
}

CashBookDay build_cash_book_day(Db& db, const CashBookOptions& o, const QString& date) {
    CashBookDay out;
    out.date = date;
    build_cash_book_days(db, o, date, date, [&](const CashBookDay& day) { out = day; });
    return out;
}

void set_cash_book_heads(FlexGrid& g) {
    g.clear();
    g.set_cols(10);
    g.set_fixed_cols(1);
    g.set_fixed_rows(1);
    if (g.rows() < 700) g.set_rows(700);
    static const std::array<std::pair<const char*, int>, 10> heads{{{"Sno", 500}, {"Amt.", 1500}, {"Particulars", 3000},
                                                                    {"Narration", 2000}, {"Vno", 500}, {"", 500},
                                                                    {"Amt.", 1200}, {"Particulars", 3000},
                                                                    {"Narration", 2000}, {"Vno", 500}}};
    for (int c = 0; c < 10; ++c) {
        g.set_col_width(c, heads[size_t(c)].second);
        g.set_text_matrix(0, c, QString::fromLatin1(heads[size_t(c)].first));
    }
}

namespace {
void ensure_rows(FlexGrid& g, int row) {
    // Grows by half again, so a long range does not resize the grid at every day.
    if (row >= g.rows()) g.set_rows(std::max(row + 100, g.rows() * 3 / 2));
}

void write_side(FlexGrid& g, const std::vector<CashBookLine>& lines, int& row, int first_col, bool opening_first) {
    for (size_t i = 0; i < lines.size(); ++i, ++row) {
        const CashBookLine& l = lines[i];
        if (l.blank) continue;
        ensure_rows(g, row);
        g.set_text_matrix(row, first_col, money(l.amount, opening_first && i == 0 ? kOpeningRow : kEntry));
        g.set_text_matrix(row, first_col + 1, l.particulars);
        if (l.has_narration) g.set_text_matrix(row, first_col + 2, l.narration);
        if (!l.vno.isEmpty()) g.set_text_matrix(row, first_col + 3, l.vno);
    }
}

void colour_row(FlexGrid& g, int row, int back, int fore) {
    for (int c = 1; c <= 9; ++c) {
        g.set_row(row);
        g.set_col(c);
        g.set_cell_back_color(back);
        g.set_cell_fore_color(fore);
    }
}
} // namespace

void write_cash_book_day(FlexGrid& g, const CashBookDay& day, int& receipt_row, int& payment_row, bool block) {
    const bool opening_row = day.shows_opening && day.opening != 0;
    write_side(g, day.receipts, receipt_row, 1, opening_row);
    write_side(g, day.payments, payment_row, 6, false);
    if (!block) return;
    const int total = std::max(receipt_row, payment_row);
    ensure_rows(g, total + 1);
    g.set_text_matrix(total, 1, money(day.receipt_total, kTotal));
    g.set_text_matrix(total, 2, QStringLiteral("Total"));
    g.set_text_matrix(total, 6, money(day.payment_total, kTotal));
    g.set_text_matrix(total, 7, QStringLiteral("Total"));
    colour_row(g, total, 0, 65535);
    g.set_text_matrix(total + 1, 6, money(day.closing, kClosing));
    g.set_text_matrix(total + 1, 7, QStringLiteral("Closing Balance"));
    colour_row(g, total + 1, 0, 65535);
    receipt_row = payment_row = total + 1;
}

void write_cash_book_heading(FlexGrid& g, int row, const QString& date) {
    ensure_rows(g, row);
    g.set_text_matrix(row, 2, QStringLiteral("Date = ") + date);
    g.set_text_matrix(row, 7, QStringLiteral("Date = ") + date);
    colour_row(g, row, 33023, 0);
}

void write_cash_book_feed(DbfDatabase& feeds, const FlexGrid& g, int rows, double opening, double closing,
                          const QString& company, const QString& title) {
    const QString feed = QStringLiteral("cashbk");
    ensure_report_feed(feed, feeds);
    feeds.clear(feed);
    const QStringList columns{"dramt", "drname", "drnarr", "cramt", "crname", "crnarr", "dropen",
                              "cropen", "drclose", "left_vno", "rht_vno", "comp_name", "title"};
    std::vector<QVariantList> out;
    for (int i = 1; i <= rows; ++i) {
        const auto cell = [&](int c) { return i < g.rows() ? g.text_matrix(i, c) : QString(); };
        const double right = val(cell(9));
        out.push_back({val(cell(1)), cell(2), cell(3), val(cell(6)), cell(7), cell(8), opening, 0.0, closing, cell(4),
                       (right < 0 ? QString() : QStringLiteral(" ")) + QString::number(right), company, title});
    }
    feeds.insert_rows(feed, columns, out);
}

} // namespace tavro
