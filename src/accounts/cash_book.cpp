#include "accounts/cash_book.h"

#include <cmath>

#include <QDate>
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

// The book reads a day's vouchers in voucher order.
tavro::schema::DateColumns d_cash_day{"cash", {"vdate"}, {{"voucher_day", "vdate_dt, voc_no"}}};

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

// Sum of the cash-sale lines of the sources whose date satisfies `predicate` (binding `date`);
// the gross sum and the flat discount apart; `per_firm` gets each source's value.
std::pair<double, double> cash_sale_sums(Db& db, const CashBookOptions& o, const QString& predicate,
                                         const QString& date, std::vector<double>* per_firm = nullptr) {
    const CashSales s = cash_sale_sources(o);
    double gross = 0, discount = 0;
    for (int k : s.firms) {
        const QString name = firm_table_name(QStringLiteral("sale"), k);
        if (!table_exists(db, name)) continue;   // a firm without sales this year
        const auto r = db.records(QStringLiteral("SELECT COALESCE(SUM(net_amt), 0), COALESCE(SUM(CASE WHEN comm > 0 "
                                                 "THEN amt * 2 / 100 ELSE 0 END), 0) FROM %1 WHERE client_code = ? "
                                                 "AND %2%3")
                                      .arg(quoted_identifier(name), predicate,
                                           s.commission_only ? QStringLiteral(" AND comm > 0") : QString()),
                                  {o.cash_sale_account, dates::value(date)});
        gross += r.at(0).value(0).toDouble();
        if (s.flat) discount += r.at(0).value(1).toDouble();
        if (per_firm)
            per_firm->push_back(round_money(r.at(0).value(0).toDouble() - (s.flat ? r.at(0).value(1).toDouble() : 0)));
    }
    return {round_money(gross), round_money(discount)};
}

// The customer groups whose vouchers carry the udhar mark.
QStringList customer_groups(const CashBookOptions& o) {
    if (o.variant_code.left(2) == QLatin1String("JV") || o.login_name.trimmed().toUpper() == QLatin1String("HKX"))
        return {QStringLiteral("J61")};
    return {QStringLiteral("J61"), QStringLiteral("J612")};
}

// Reads the day's vouchers for the sections. The udhar mark is either the stored one or derived in
// the query from the parties (3 debited to a customer, 1 credited to one, else 0); the display
// never rewrites the books.
class DayVouchers {
public:
    DayVouchers(Db& db, const CashBookOptions& o, const QString& date) : db_(db), o_(o), date_(date) {
        if (o.older && o.commission_firm) {
            // The older book marks the receipts credited to group J61 alone.
            mark_ = QStringLiteral("CASE WHEN credit_acc IN (SELECT code FROM tbl_client WHERE client_group = ?) THEN 1 "
                                   "ELSE 0 END");
            mark_binds_ << QStringLiteral("J61");
        } else if (o.remark_udhar) {
            const QStringList g = customer_groups(o);
            const QString in = QStringLiteral("(SELECT code FROM tbl_client WHERE client_group IN (%1))")
                                   .arg(QStringList(g.size(), QStringLiteral("?")).join(QLatin1Char(',')));
            mark_ = QStringLiteral("CASE WHEN debit_acc IN %1 THEN 3 WHEN credit_acc IN %1 THEN 1 ELSE 0 END").arg(in);
            for (const QString& x : g) mark_binds_ << x;
            for (const QString& x : g) mark_binds_ << x;
        } else {
            mark_ = QStringLiteral("COALESCE(udhar, 0)");
        }
    }

    std::vector<QSqlRecord> rows(const QString& where, const QVariantList& binds = {}) const {
        QVariantList all = mark_binds_;
        all << dates::value(date_) << binds;
        return db_.records(QStringLiteral("SELECT * FROM (SELECT id, voc_no, type, debit_acc, credit_acc, dname, "
                                          "cname, COALESCE(debit_amt, 0) AS debit_amt, COALESCE(credit_amt, 0) AS "
                                          "credit_amt, COALESCE(disc, 0) AS disc, COALESCE(extra, 0) AS extra, "
                                          "COALESCE(d5, 0) AS d5, narration, vdate_r, firm, %1 AS umark FROM %2 "
                                          "WHERE %3) v WHERE %4 ORDER BY voc_no, id")
                               .arg(mark_, cash_table(o_.firm), dates::on(QStringLiteral("vdate")), where),
                           all);
    }
    QVariant sum(const QString& what, const QString& where, const QVariantList& binds = {}) const {
        QVariantList all;
        all << dates::value(date_) << binds;
        return db_.scalar(QStringLiteral("SELECT SUM(%1) FROM %2 WHERE %3 AND %4")
                              .arg(what, cash_table(o_.firm), dates::on(QStringLiteral("vdate")), where),
                          all);
    }

private:
    Db& db_;
    const CashBookOptions& o_;
    QString date_;
    QString mark_;
    QVariantList mark_binds_;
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

CashBookLine voucher_line(double amount, const QString& particulars, const QSqlRecord& r) {
    CashBookLine l = line(amount, particulars, {}, r.value(QStringLiteral("voc_no")).toString());
    const QVariant n = r.value(QStringLiteral("narration"));
    l.has_narration = !n.isNull();
    l.narration = n.toString();
    return l;
}

QString firm_caption(const CashBookOptions& o, int index) {
    if (index >= 0 && index < int(o.firm_names.size()) && !o.firm_names[size_t(index)].isEmpty())
        return o.firm_names[size_t(index)].toUpper();
    return QStringLiteral("FIRM %1").arg(index);
}

// Two independent sides; `both` moves the shorter counter so a pair shares its starting rows.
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
// positive sums.
void add_firm_discounts(Db& db, const CashBookOptions& o, const QString& date, Sides& s, const QString& firms,
                        bool positive_only) {
    const auto groups = db.records(QStringLiteral("SELECT firm, SUM(disc) FROM %1 WHERE %2 AND %3 GROUP BY firm "
                                                  "ORDER BY firm")
                                       .arg(cash_table(o.firm), dates::on(QStringLiteral("vdate")), firms),
                                   {dates::value(date)});
    for (const QSqlRecord& g : groups) {
        const double sum = round_money(g.value(1).toDouble());
        if (g.value(1).isNull() || sum == 0 || (positive_only && sum < 0)) continue;
        s.payment(line(sum, firm_caption(o, g.value(0).toInt() + 1), QStringLiteral("DISCOUNT")));
        s.receipt_blank();
    }
}

// Totals of the sides and the closing: the cash account closes at the next day's opening,
// whatever the sides show; other books close at what their sides show.
void finish_day(Db& db, const CashBookOptions& o, CashBookDay& day) {
    for (const CashBookLine& l : day.receipts) day.receipt_total += l.amount;
    for (const CashBookLine& l : day.payments) day.payment_total += l.amount;
    day.receipt_total = round_money(day.receipt_total);
    day.payment_total = round_money(day.payment_total);
    const QDate d = QDate::fromString(day.date, QStringLiteral("dd/MM/yyyy"));
    if (day.shows_opening && d.isValid())
        day.closing = cash_opening(db, o, d.addDays(1).toString(QStringLiteral("dd/MM/yyyy")));
    else
        day.closing = round_money(day.receipt_total - day.payment_total);
}

// The older daily cash book: the cash account's day with the commission cash sales of each firm,
// one collection row for a commission firm's customers, every voucher on the sides it touches and
// the discounts by firm.
CashBookDay build_older_day(Db& db, const CashBookOptions& o, const QString& date) {
    CashBookDay day;
    day.date = date;
    Sides s{day.receipts, day.payments};
    const DayVouchers v(db, o, date);
    const auto str = [](const QSqlRecord& r, const char* c) { return r.value(QLatin1String(c)).toString(); };
    const auto num = [](const QSqlRecord& r, const char* c) { return r.value(QLatin1String(c)).toDouble(); };
    day.shows_opening = true;
    day.opening = cash_opening(db, o, date);
    if (day.opening != 0) s.receipt(line(day.opening, QStringLiteral("Opening Balance ")));
    std::vector<double> per_firm;
    cash_sale_sums(db, o, dates::on(QStringLiteral("date")), date, &per_firm);
    if (o.commission_firm) {
        for (double amount : per_firm)
            if (amount > 0) s.receipt(line(amount, QStringLiteral("Cash Sale ")));
        const auto rows = v.rows(QStringLiteral("type = 'CR' AND umark = 1"));
        if (!rows.empty()) {
            double total = 0;
            for (const QSqlRecord& r : rows) total += num(r, "debit_amt") + num(r, "disc");
            s.receipt(line(total, QStringLiteral("UDHAR COLLECTION CASH")));
        }
    } else if (!per_firm.empty() && per_firm.front() > 0) {
        s.receipt(line(per_firm.front(), QStringLiteral("Cash Sale ")));
    }
    const QString cr = o.commission_firm ? QStringLiteral("type = 'CR' AND umark = 0") : QStringLiteral("type = 'CR'");
    for (const QSqlRecord& r : v.rows(cr)) s.receipt(voucher_line(num(r, "debit_amt") + num(r, "disc"), str(r, "cname"), r));
    for (const QSqlRecord& r : v.rows(QStringLiteral("type = 'BR'"))) {
        s.receipt(voucher_line(num(r, "debit_amt") + num(r, "disc"), str(r, "cname"), r));
        s.payment(voucher_line(num(r, "credit_amt"), str(r, "dname"), r));
    }
    for (const QSqlRecord& r : v.rows(QStringLiteral("type IN ('CP','BP')"))) {
        if (str(r, "type") == QLatin1String("BP")) s.receipt(voucher_line(num(r, "debit_amt"), str(r, "cname"), r));
        s.payment(voucher_line(num(r, "credit_amt"), str(r, "dname"), r));
    }
    for (const QSqlRecord& r : v.rows(QStringLiteral("type LIKE 'JE%'"))) {
        s.receipt(voucher_line(num(r, "debit_amt"), str(r, "cname"), r));
        s.payment(voucher_line(num(r, "credit_amt"), str(r, "dname"), r));
    }
    for (const QSqlRecord& r : v.rows(QStringLiteral("type = 'CT' AND credit_acc = ?"), {o.cash_account}))
        s.payment(voucher_line(num(r, "credit_amt"), str(r, "dname"), r));
    for (const QSqlRecord& r : v.rows(QStringLiteral("type = 'CT' AND debit_acc = ?"), {o.cash_account}))
        s.receipt(voucher_line(num(r, "debit_amt"), str(r, "cname"), r));
    for (const QSqlRecord& r : v.rows(QStringLiteral("type = 'CT' AND debit_acc <> ? AND credit_acc <> ?"),
                                      {o.cash_account, o.cash_account})) {
        s.receipt(voucher_line(num(r, "debit_amt"), str(r, "cname"), r));
        s.payment(voucher_line(num(r, "credit_amt"), str(r, "dname"), r));
    }
    add_firm_discounts(db, o, date, s, QStringLiteral("firm >= 0"), true);
    finish_day(db, o, day);
    return day;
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
    const double open = db.scalar(QStringLiteral("SELECT COALESCE(amount, 0) FROM client_open WHERE client_id = ? AND "
                                                 "firm = ? ORDER BY id LIMIT 1"),
                                  {o.cash_account, o.firm})
                            .toDouble();
    const QString before = dates::before(QStringLiteral("vdate"));
    const double received = db.scalar(QStringLiteral("SELECT COALESCE(SUM(debit_amt), 0) FROM %1 WHERE debit_acc = ? "
                                                     "AND %2")
                                          .arg(cash_table(o.firm), before),
                                      {o.cash_account, dates::value(date)})
                                .toDouble();
    const double paid = db.scalar(QStringLiteral("SELECT COALESCE(SUM(credit_amt), 0) FROM %1 WHERE credit_acc = ? AND "
                                                 "%2")
                                      .arg(cash_table(o.firm), before),
                                  {o.cash_account, dates::value(date)})
                            .toDouble();
    const auto [gross, discount] = cash_sale_sums(db, o, dates::before(QStringLiteral("date")), date);
    return round_money(round_money(open) + round_money(received) - round_money(paid) + round_money(gross - discount));
}

CashBookDay build_cash_book_day(Db& db, const CashBookOptions& o, const QString& date) {
    if (o.older) return build_older_day(db, o, date);
    CashBookDay day;
    day.date = date;
    Sides s{day.receipts, day.payments};
    const DayVouchers v(db, o, date);
    const bool cash = o.mode == CashBookMode::Cash;
    const bool bank = o.mode == CashBookMode::Bank;
    const bool collection = o.udhar_collection || o.club_cash_only;
    const QString tag = date.mid(0, 2) + QLatin1Char('-') + date.mid(3, 2);

    if (o.combined || cash) {
        // Opening, the summarised collections and the day's cash sales.
        day.shows_opening = true;
        day.opening = cash_opening(db, o, date);
        if (day.opening != 0) s.receipt(line(day.opening, QStringLiteral("Opening Balance ")));
        if (collection && cash) {
            const QString types = o.udhar_collection && o.combined && !o.club_cash_only
                                      ? QStringLiteral("('CR','BR','JEC','JED')")
                                      : QStringLiteral("('CR')");
            QString where = QStringLiteral("type IN %1 AND umark = 1").arg(types);
            QVariantList binds;
            if (o.cash_sale_manual) {
                where += QStringLiteral(" AND credit_acc <> ?");
                binds << o.cash_sale_account;
            }
            double total = 0;
            for (const QSqlRecord& r : v.rows(where, binds))
                total += r.value(QStringLiteral("debit_amt")).toDouble() + r.value(QStringLiteral("disc")).toDouble();
            if (round_money(total) != 0)
                s.receipt(line(total,
                               o.club_cash_only ? QStringLiteral("UDHAR COLLECTION (Cash)")
                                                : QStringLiteral("UDHAR COLLECTION C+B"),
                               {}, QStringLiteral("UC(") + tag + QLatin1Char(')')));
            if (o.cash_sale_manual) {
                const auto rows = v.rows(QStringLiteral("credit_acc = ?"), {o.cash_sale_account});
                if (!rows.empty()) {
                    double sum = 0;
                    for (const QSqlRecord& r : rows)
                        sum += r.value(QStringLiteral("debit_amt")).toDouble() +
                               r.value(QStringLiteral("disc")).toDouble() + r.value(QStringLiteral("extra")).toDouble();
                    s.receipt(line(sum, QStringLiteral("DAY CASH SALE "), {}, QStringLiteral("CS(") + tag + QLatin1Char(')')));
                }
            }
        }
        const auto [gross, discount] = cash_sale_sums(db, o, dates::on(QStringLiteral("date")), date);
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
        const QString where = collection ? QStringLiteral("type = 'CR' AND umark = 0") : QStringLiteral("type = 'CR'");
        for (const QSqlRecord& r : v.rows(where))
            s.receipt(voucher_line(r.value(QStringLiteral("debit_amt")).toDouble() + r.value(QStringLiteral("disc")).toDouble() +
                                       r.value(QStringLiteral("extra")).toDouble(),
                                   r.value(QStringLiteral("cname")).toString(), r));
    }
    // Bank receipts: each takes one row on both sides.
    if (o.combined || bank) {
        for (const QSqlRecord& r : v.rows(QStringLiteral("type = 'BR'"))) {
            const double gross = r.value(QStringLiteral("debit_amt")).toDouble() + r.value(QStringLiteral("disc")).toDouble() +
                                 r.value(QStringLiteral("extra")).toDouble();
            const int mark = r.value(QStringLiteral("umark")).toInt();
            bool receipt = false, payment = false;
            if (mark == 0) {
                s.receipt(voucher_line(gross, r.value(QStringLiteral("cname")).toString(), r));
                receipt = true;
            } else if (mark == 1 && !o.udhar_collection) {
                const double net = round_money(gross - r.value(QStringLiteral("d5")).toDouble());
                if (net >= 0) {
                    s.receipt(voucher_line(gross, r.value(QStringLiteral("cname")).toString(), r));
                    receipt = true;
                } else {
                    s.payment(voucher_line(-net, r.value(QStringLiteral("cname")).toString(), r));
                    s.payment_blank();
                    payment = true;
                }
            }
            const double credit = r.value(QStringLiteral("credit_amt")).toDouble();
            if (credit != 0 && !payment) {
                s.payment(voucher_line(credit, r.value(QStringLiteral("dname")).toString(), r));
                payment = true;
            } else if (credit != 0) {
                s.p.back() = voucher_line(credit, r.value(QStringLiteral("dname")).toString(), r);
            }
            if (!receipt) s.receipt_blank();
            if (!payment) s.payment_blank();
        }
    }
    // Payments; a payment split over several parties shows one line per party.
    if (o.combined || cash || bank) {
        QString types = QStringLiteral("('CP','BP')");
        if (!o.combined && cash && o.cash_sale_manual) types = QStringLiteral("('CP')");
        if (!o.combined && bank) types = QStringLiteral("('BP')");
        const QString sub = quoted_identifier(firm_table_name(QStringLiteral("sub_pmt"), o.firm));
        for (const QSqlRecord& r : v.rows(QStringLiteral("type IN ") + types)) {
            const QString dname = r.value(QStringLiteral("dname")).toString();
            bool split = false;
            if (r.value(QStringLiteral("vdate_r")).toString() == QLatin1String("MIX")) {
                const auto parts = db.records(QStringLiteral("SELECT name, dramt, vno FROM %1 WHERE vno = ? AND vtype = ? "
                                                             "ORDER BY id")
                                                  .arg(sub),
                                              {r.value(QStringLiteral("voc_no")), r.value(QStringLiteral("type"))});
                if (parts.empty())
                    day.warnings << QStringLiteral("Mix PArty PAyment Error");
                for (const QSqlRecord& p : parts) {
                    s.payment(line(p.value(1).toDouble(),
                                   dname.trimmed() + QStringLiteral(" ( ") + p.value(0).toString() + QStringLiteral(" )"),
                                   QStringLiteral("Multi"), p.value(2).toString()));
                    split = true;
                }
            }
            if (split) s.payment_blank();   // the row after the parties stays empty
            else s.payment(voucher_line(r.value(QStringLiteral("credit_amt")).toDouble(), dname, r));
            if (r.value(QStringLiteral("type")).toString() == QLatin1String("BP"))
                s.receipt(voucher_line(r.value(QStringLiteral("debit_amt")).toDouble(),
                                       r.value(QStringLiteral("cname")).toString(), r));
        }
    }
    // Journals.
    if (o.combined || o.mode == CashBookMode::Journal) {
        for (const QSqlRecord& r : v.rows(QStringLiteral("type LIKE 'JE%' AND credit_amt <> 0"))) {
            s.payment(voucher_line(r.value(QStringLiteral("credit_amt")).toDouble(), r.value(QStringLiteral("dname")).toString(), r));
            if (!o.udhar_collection)
                s.receipt(voucher_line(r.value(QStringLiteral("debit_amt")).toDouble(),
                                       r.value(QStringLiteral("cname")).toString(), r));
        }
    }
    // Contra entries (cash and bank books).
    if (cash || bank) {
        for (const QSqlRecord& r : v.rows(QStringLiteral("type = 'CT' AND credit_acc = ?"), {o.cash_account}))
            s.payment(voucher_line(r.value(QStringLiteral("credit_amt")).toDouble(), r.value(QStringLiteral("dname")).toString(), r));
        for (const QSqlRecord& r : v.rows(QStringLiteral("type = 'CT' AND debit_acc = ?"), {o.cash_account}))
            s.receipt(voucher_line(r.value(QStringLiteral("debit_amt")).toDouble(), r.value(QStringLiteral("cname")).toString(), r));
        for (const QSqlRecord& r : v.rows(QStringLiteral("type = 'CT' AND debit_acc <> ? AND credit_acc <> ?"),
                                          {o.cash_account, o.cash_account})) {
            s.payment(voucher_line(r.value(QStringLiteral("credit_amt")).toDouble(), r.value(QStringLiteral("dname")).toString(), r));
            s.receipt(voucher_line(r.value(QStringLiteral("debit_amt")).toDouble(), r.value(QStringLiteral("cname")).toString(), r));
        }
    }
    // Discounts by firm (agents): the receipt side keeps a blank row beside each.
    if (o.agent) add_firm_discounts(db, o, date, s, QStringLiteral("firm > 0"), false);
    const QVariant split = o.split_date.isEmpty() ? QVariant() : dates::value(o.split_date);
    const QString cr_only = o.combined ? QStringLiteral("1 = 1") : QStringLiteral("type = 'CR'");
    // The manual cash-sale summaries: credit discounts, farak and interest.
    if (o.cash_sale_manual) {
        if (!split.isNull()) {
            const auto r = db.records(QStringLiteral("SELECT SUM(d1), SUM(d2), SUM(d3) FROM %1 WHERE %2 AND %3 AND %4 <= ?")
                                          .arg(cash_table(o.firm), dates::on(QStringLiteral("vdate")), cr_only,
                                               dates::col(QStringLiteral("vdate"))),
                                      {dates::value(date), split});
            const double d1 = round_money(r.at(0).value(0).toDouble()), d2 = round_money(r.at(0).value(1).toDouble()),
                         d3 = round_money(r.at(0).value(2).toDouble());
            if (d1 != 0) s.payment(line(d1, QStringLiteral("CREDIT DISCOUNT VQD"), firm_caption(o, 1), tag));
            if (d2 != 0) s.payment(line(d2, firm_caption(o, 2), QStringLiteral("CREDIT DISCOUNT HMV"), tag));
            if (d3 != 0) s.payment(line(d3, QStringLiteral("CREDIT DISCOUNT "), firm_caption(o, 3), tag));
        }
        for (const QSqlRecord& r : v.rows(cr_only)) {
            const double extra = r.value(QStringLiteral("extra")).toDouble();
            const QString name = r.value(QStringLiteral("cname")).toString();
            if (extra > 0) s.payment(line(extra, QStringLiteral("Farak A/c"), name, tag));
            else if (extra < 0) s.receipt(line(-extra, QStringLiteral("Farak A/c"), name, tag));
        }
        for (const QSqlRecord& r : v.rows(QStringLiteral("d5 <> 0"))) {
            const double d5 = r.value(QStringLiteral("d5")).toDouble();
            const QString name = r.value(QStringLiteral("cname")).toString();
            s.receipt(line(d5, QStringLiteral("Interest A/c"), name, tag));
            s.payment(line(d5, name, QStringLiteral("Interest A/c"), tag));
        }
    }
    // The discount of the collections after the split date.
    {
        QString where = cr_only;
        QVariantList binds;
        if (!split.isNull()) {
            where += QStringLiteral(" AND ") + dates::col(QStringLiteral("vdate")) + QStringLiteral(" > ?");
            binds << split;
        }
        const QVariant sum = v.sum(QStringLiteral("disc"), where, binds);
        if (!sum.isNull() && round_money(sum.toDouble()) != 0)
            s.payment(line(sum.toDouble(), QStringLiteral("CREDIT DISCOUNT"),
                           o.combined ? QStringLiteral("CASH+CHEQUE COLLECTION") : QStringLiteral("CASH  COLLECTION")));
    }

    finish_day(db, o, day);
    return day;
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
