#include "reports/day_feeds.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <map>

#include "core/report_feeds.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "platform/db/date_column.h"
#include "platform/db/db.h"
#include "platform/dbf/dbf.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/vb.h"

namespace tavro::reports {

namespace {

const QString kCashSale = QStringLiteral("CASHSALE");
const QString kDbill = QStringLiteral("dbill");
const QString kNoRecordFound = QStringLiteral("No Record found");

QString T(const char* base, int firm) { return quoted_identifier(firm_table_name(QLatin1String(base), firm)); }
QString key_of(const QString& code) { return code.trimmed().toUpper(); }
QVariantList period_binds(const FeedRequest& rq) { return {dates::value(rq.date1), dates::value(rq.date2)}; }

FeedResult finish(const FeedRows& rows, const QString& message = kNoRecordFound, int icon = vbNoIcon,
                  const QString& title = {}) {
    write_feed(kDbill, rows);
    return {int(rows.size()), message, icon, title};
}

// The expense lot of each arrival of the scratch lines: its first lot with comm_ret = 1 (or, for
// the firm variant JV of the lot detail, its first lot whatever comm_ret).
QString expense_lot_join(int firm, bool any_lot = false) {
    return QStringLiteral(" LEFT JOIN (SELECT x.* FROM %1 x JOIN (SELECT s_no, MIN(id) AS id FROM %1 WHERE %2 s_no IN "
                          "(SELECT stk_no FROM rep_lines) GROUP BY s_no) f ON f.id = x.id) e ON e.s_no = l.stk_no ")
        .arg(T("stock2", firm), any_lot ? QString() : QStringLiteral("comm_ret = 1 AND"));
}
QString header_join(int firm) {
    return QStringLiteral(" LEFT JOIN %1 h ON h.stk_no = l.stk_no AND l.stk_no > 0 ").arg(T("stock1", firm));
}

// The eight expense heads a line carries from its arrival's expense lot: feed column <- lot column.
const std::vector<std::pair<const char*, const char*>> kLineExpenses = {
    {"majuri", "majuri"}, {"post", "post"},     {"sutli", "sutli"},       {"bank_exp", "bank_exp"},
    {"truck_exp", "transport"}, {"misc", "misc"}, {"fbardana", "bardana"}, {"interest", "interst"}};
ColumnMap expense_keys() {
    static const std::vector<std::pair<QByteArray, QByteArray>> names = [] {
        std::vector<std::pair<QByteArray, QByteArray>> v;
        for (const auto& [feed, lot] : kLineExpenses)
            v.emplace_back("_x_" + QByteArray(feed), "IFNULL(e." + QByteArray(lot) + ", 0)");
        return v;
    }();
    ColumnMap m;
    for (const auto& [name, expr] : names) m.push_back({name.constData(), expr.constData(), Kind::Number});
    return m;
}
void take_line_expenses(FeedRow& r, bool take) {
    for (const auto& [feed, lot] : kLineExpenses) {
        Q_UNUSED(lot);
        r.insert(QLatin1String(feed), take ? r.value(QStringLiteral("_x_") + QLatin1String(feed)).toDouble() : 0.0);
    }
}

// The buyer's name as the firm variant JV prints it.
QString jv_name(const FeedRow& r) {
    const QString tail = text(r, "cust_code") == kCashSale ? text(r, "_cash_name").trimmed() : text(r, "_unique").trimmed();
    return text(r, "_name").trimmed() + QStringLiteral(" -> ") + tail;
}

// Columns the day sale register and the sartau summary share beyond the common line columns.
ColumnMap day_register_columns() {
    return sale_line_columns() + ColumnMap{
        {"sno", "l.id", Kind::Number},            {"lot_no", "l.marka", Kind::Text},
        {"company", "l.marka", Kind::Text},       {"it_code", "l.date_r", Kind::Text},
        {"packing", "l.pursale_type", Kind::Text}, {"transporte", "l.cash_name", Kind::Text},
        {"document", "l.unique_code", Kind::Text}, {"lr_no", "l.lot_id", Kind::Text},
        {"itm_disc", "l.user_charge", Kind::Number}, {"dwt", "l.dwt * l.bag", Kind::Number},
        {"farmer", "IFNULL(h.f_name, '')", Kind::Text}, {"truck_no", "IFNULL(h.truck_no, '')", Kind::Text},
        {"st_date", "h.date", Kind::DateOrNone},  {"_name", "l.name", Kind::Key},
        {"_cash_name", "l.cash_name", Kind::Key}, {"_unique", "l.unique_code", Kind::Key},
        {"_date_r", "l.date_r", Kind::Key},       {"_h_comp", "IFNULL(h.stk_comp, 0)", Kind::Key},
        {"_h_date_r", "IFNULL(h.date_r, '')", Kind::Key},
    };
}

// The completion date of an arrival for the day registers: its stored text when it was completed
// on the from-date, else empty; then expiry and tax from it.
QString completion_on(const FeedRow& r, const QString& from) {
    const QString done = text(r, "_h_date_r");
    if (r.value(QStringLiteral("_h_comp")).toInt() == 1 && feed_date(done).isValid() && feed_date(done) == feed_date(from))
        return done;
    return {};
}
void set_completion(FeedRow& r, const QString& completion) {
    r.insert(QStringLiteral("expiry"), completion.isEmpty() ? kNoDate : feed_date(completion));
    r.insert(QStringLiteral("tax"), completion.isEmpty() ? 0.0 : 1.0);
}

// A lot of an arrival, as the expense passes read it.
struct Lot {
    qint64 s_no = 0;
    QString sub_code;
    bool expense_lot = false;
    QVariantMap v;   // lot column -> number
};
const char* const kLotColumns[] = {"majuri", "transport", "post", "bank_exp", "misc", "sutli", "bardana",
                                   "cold_bhada", "cold_majuri", "agent_charge"};

// One lot per arrival and sub-party: the sub-party's expense lot (comm_ret = 1), which the
// arrival's completion left the expenses on; else its last lot, whose expenses are 0.
std::map<std::pair<qint64, QString>, Lot> sub_party_lots(Db& db, int firm) {
    std::map<std::pair<qint64, QString>, Lot> lots;
    QSqlQuery q = db.query(QStringLiteral("SELECT s_no, sub_code, comm_ret, majuri, transport, post, bank_exp, misc, sutli, "
                                          "bardana, cold_bhada, cold_majuri, agent_charge FROM %1 WHERE s_no IN "
                                          "(SELECT stk_no FROM rep_lines) ORDER BY id")
                               .arg(T("stock2", firm)));
    while (q.next()) {
        Lot lot;
        lot.s_no = q.value(0).toLongLong();
        lot.sub_code = q.value(1).toString();
        lot.expense_lot = q.value(2).toDouble() == 1;
        for (int i = 0; i < 10; ++i) lot.v.insert(QLatin1String(kLotColumns[i]), q.value(3 + i).toDouble());
        Lot& slot = lots[{lot.s_no, key_of(lot.sub_code)}];
        if (!slot.expense_lot) slot = lot;
    }
    return lots;
}
void apply_lot(FeedRow& r, const Lot& lot, bool with_agent_and_labour) {
    r.insert(QStringLiteral("majuri"), lot.v.value("majuri"));
    r.insert(QStringLiteral("cold_load"), lot.v.value("transport"));
    r.insert(QStringLiteral("post"), lot.v.value("post"));
    r.insert(QStringLiteral("bank_exp"), lot.v.value("bank_exp"));
    r.insert(QStringLiteral("misc"), lot.v.value("misc"));
    r.insert(QStringLiteral("sutli"), lot.v.value("sutli"));
    r.insert(QStringLiteral("fbardana"), lot.v.value("bardana"));
    r.insert(QStringLiteral("cold_bhada"), lot.v.value("cold_bhada"));
    if (with_agent_and_labour) {
        r.insert(QStringLiteral("cold_lbr"), lot.v.value("cold_majuri"));
        r.insert(QStringLiteral("agent_chg"), lot.v.value("agent_charge"));
    }
}

// Sums of amt per key over the firm's sale lines of the scratch arrivals dated before the
// from-date: per arrival, or per arrival and sub-party.
QHash<QString, double> earlier_sales(Db& db, int firm, const QString& from, bool per_sub_party) {
    QHash<QString, double> sums;
    const QString group = per_sub_party ? QStringLiteral("stk_no, UPPER(TRIM(date_r))") : QStringLiteral("stk_no");
    QSqlQuery q = db.query(QStringLiteral("SELECT stk_no, %1, SUM(amt) FROM %2 WHERE stk_no IN (SELECT stk_no FROM rep_lines) "
                                          "AND %3 GROUP BY %4")
                               .arg(per_sub_party ? QStringLiteral("UPPER(TRIM(date_r))") : QStringLiteral("''"),
                                    T("sale", firm), dates::before(QStringLiteral("date")), group),
                           {dates::value(from)});
    while (q.next()) sums.insert(q.value(0).toString() + QLatin1Char('|') + q.value(1).toString(), q.value(2).toDouble());
    return sums;
}
QString arrival_key(const FeedRow& r, const QString& sub = {}) {
    return QString::number(r.value(QStringLiteral("_stk")).toLongLong()) + QLatin1Char('|') + sub;
}

std::vector<int> firms_1_to(int last) { return firm_range(1, last); }

} // namespace

FeedRequest FeedRequest::current(int report_no, const QString& date1, const QString& date2) {
    FeedRequest rq;
    rq.report_no = report_no;
    rq.date1 = date1;
    rq.date2 = date2;
    rq.firm = firm_no;
    rq.variant = variant_code;
    return rq;
}

double round_total(double net, double threshold) {
    double w = std::floor(net);
    if (net - w > threshold + 1e-9) w += 1;
    return w;
}

// ---- Day sale register -------------------------------------------------------------------------

FeedResult build_day_sale_feed(Db& db, const FeedRequest& rq) {
    if (rq.report_no == 6 || rq.report_no == 66) return {1, {}, 0, {}};
    const int n = rq.firm;
    copy_lines(db, QStringLiteral("sale"), {n}, dates::between(QStringLiteral("s.date")), period_binds(rq));
    FeedRows rows = map_rows(db, day_register_columns() + expense_keys(),
                             QStringLiteral("FROM rep_lines l") + header_join(n) + expense_lot_join(n) +
                                 QStringLiteral("ORDER BY l.stk_no, l.date_r, l.id"));
    if (rows.empty()) return finish(rows);

    // The walk: the arrival's first line carries its expense lot's eight heads.
    QHash<qint64, QString> completion;
    qint64 previous = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        FeedRow& r = rows[i];
        const qint64 stk = r.value(QStringLiteral("_stk")).toLongLong();
        const bool starts = i == 0 || stk != previous;
        previous = stk;
        const QString done = stk > 0 ? completion_on(r, rq.date1) : QString();
        completion.insert(stk, done);
        set_completion(r, done);
        take_line_expenses(r, starts && stk > 0);
        if (rq.variant == QLatin1String("JV")) r.insert(QStringLiteral("cust_name"), jv_name(r));
        else r.insert(QStringLiteral("cust_name"), text(r, "cust_name").trimmed());
    }

    // The lot expense pass: each sub-party's first line (smallest id) takes its lot's expenses.
    QHash<QString, size_t> first_line;
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString k = arrival_key(rows[i], key_of(text(rows[i], "_date_r")));
        const auto it = first_line.constFind(k);
        if (it == first_line.cend() || rows[i].value("_id").toLongLong() < rows[*it].value("_id").toLongLong())
            first_line.insert(k, i);
    }
    for (const auto& [key, lot] : sub_party_lots(db, n)) {
        const auto it = first_line.constFind(QString::number(key.first) + QLatin1Char('|') + key.second);
        if (it == first_line.cend()) continue;
        FeedRow& r = rows[*it];
        const QString done = completion.value(key.first);
        apply_lot(r, lot, true);
        if (rq.report_no != 12 && done.size() == 10) r.insert(QStringLiteral("inv_date"), feed_date(done));
        r.insert(QStringLiteral("tax"), done.size() == 10 && feed_date(done) == feed_date(rq.date1) ? 1.0 : 0.0);
    }

    stamp_company_head(rows);
    mark_cash_sales(rows, {true, {}, QStringLiteral("rate1"), QStringLiteral("rate2")});
    clear_no_sub_names(rows);
    zero_where(rows, {"majuri", "cold_load", "post", "bank_exp", "misc", "sutli", "agent_chg", "fbardana", "cold_bhada"},
               [](const FeedRow& r) { return num(r, "tax") == 0; });
    const QHash<QString, double> before = earlier_sales(db, n, rq.date1, false);
    for (FeedRow& r : rows) r.insert(QStringLiteral("credit"), before.value(arrival_key(r, QString())));
    return finish(rows);
}

// ---- Sartau summary ----------------------------------------------------------------------------

FeedResult build_sartau_summary_feed(Db& db, const FeedRequest& rq) {
    const int n = rq.firm;
    copy_lines(db, QStringLiteral("sale"), {n}, dates::between(QStringLiteral("s.date")), period_binds(rq));
    FeedRows rows = map_rows(db, day_register_columns(),
                             QStringLiteral("FROM rep_lines l") + header_join(n) + QStringLiteral("ORDER BY l.stk_no, l.date_r, l.id"));
    if (rows.empty()) return finish(rows);

    // Groups: arrival, then sub-party (the line's date_r, exact text); rate1 counts inside each.
    struct Group { qint64 stk; QString sub; size_t first; };
    std::vector<Group> groups;
    for (size_t i = 0; i < rows.size(); ++i) {
        FeedRow& r = rows[i];
        const qint64 stk = r.value(QStringLiteral("_stk")).toLongLong();
        const QString sub = text(r, "_date_r");
        if (groups.empty() || groups.back().stk != stk || groups.back().sub != sub) groups.push_back({stk, sub, i});
        r.insert(QStringLiteral("rate1"), double(i - groups.back().first + 1));
        set_completion(r, stk > 0 ? completion_on(r, rq.date1) : QString());
        take_line_expenses(r, false);
        if (rq.variant == QLatin1String("JV")) r.insert(QStringLiteral("cust_name"), jv_name(r));
        else r.insert(QStringLiteral("cust_name"), text(r, "cust_name").trimmed());
    }

    // Each group's lot expenses on its first row, dated by the group's last sale.
    QHash<QString, QString> last_sale;
    QSqlQuery q = db.query(QStringLiteral("SELECT stk_no, UPPER(TRIM(date_r)), DATE_FORMAT(MAX(%1), '%d/%m/%Y') FROM %2 "
                                          "WHERE stk_no IN (SELECT stk_no FROM rep_lines) GROUP BY stk_no, UPPER(TRIM(date_r))")
                               .arg(dates::col(QStringLiteral("date")), T("sale", n)));
    while (q.next()) last_sale.insert(q.value(0).toString() + QLatin1Char('|') + q.value(1).toString(), q.value(2).toString());
    const auto lots = sub_party_lots(db, n);
    for (const Group& g : groups) {
        const auto it = lots.find({g.stk, key_of(g.sub)});
        if (it == lots.end()) continue;
        FeedRow& r = rows[g.first];
        const QString last = last_sale.value(QString::number(g.stk) + QLatin1Char('|') + key_of(g.sub));
        apply_lot(r, it->second, false);
        r.insert(QStringLiteral("inv_date"), feed_date(last).isValid() ? QVariant(feed_date(last)) : QVariant());
        r.insert(QStringLiteral("tax"), rq.date1 == last ? 1.0 : 0.0);
    }

    stamp_company_head(rows);
    mark_cash_sales(rows, {});
    zero_where(rows, {"majuri", "cold_load", "post", "bank_exp", "misc", "sutli", "other_chg", "fbardana", "cold_bhada"},
               [](const FeedRow& r) { return num(r, "tax") == 0; });
    const QHash<QString, double> by_arrival = earlier_sales(db, n, rq.date1, false);
    const QHash<QString, double> by_sub = earlier_sales(db, n, rq.date1, true);
    for (FeedRow& r : rows) {
        r.insert(QStringLiteral("credit"), by_arrival.value(arrival_key(r, QString())));
        const QString k = arrival_key(r, key_of(text(r, "_date_r")));
        if (num(r, "rate1") == 1 && by_sub.contains(k)) r.insert(QStringLiteral("rate3"), by_sub.value(k));
    }
    return finish(rows);
}

// ---- Lot detail ---------------------------------------------------------------------------------

FeedResult build_lot_detail_feed(Db& db, const FeedRequest& rq) {
    const int n = rq.firm;
    const bool jv = rq.variant == QLatin1String("JV");
    const bool hkx = !jv && rq.variant == QLatin1String("HKX");
    const QString day = rq.date1;
    copy_lines(db, QStringLiteral("sale"), {n},
               QStringLiteral("s.stk_no IN (SELECT stk_no FROM %1 WHERE %2) AND %3")
                   .arg(T("sale", n), dates::on(QStringLiteral("date")), dates::up_to(QStringLiteral("s.date"))),
               {dates::value(day), dates::value(day)});
    const bool separate = setup_int(QStringLiteral("stk_Exp_seperate")) == 1 &&
                          !existing_firms(db, QStringLiteral("stk_exp"), {n}).empty();
    ColumnMap map = sale_line_columns() + ColumnMap{
        {"dwt", "l.dwt", Kind::Number},         {"itm_disco", "l.user_charge", Kind::Number},
        {"_rate2", "l.rate2", Kind::Number},    {"_sale_type", "l.sale_type", Kind::Key},
        {"_h", "h.stk_no IS NOT NULL", Kind::Key}, {"_f_name", "IFNULL(h.f_name, '')", Kind::Key},
        {"_truck", "IFNULL(h.truck_no, '')", Kind::Key}, {"_arrived", "IFNULL(h.date, '')", Kind::Key},
        {"_done", "IFNULL(h.date_r, '')", Kind::Key},   {"_comp", "IFNULL(h.stk_comp, 0)", Kind::Key},
        {"_gross", "IFNULL(h.gross_sale, 0)", Kind::Number}, {"_texp", "IFNULL(h.tot_exp, 0)", Kind::Number},
        {"_net", "IFNULL(h.net_sale, 0)", Kind::Number}, {"_lots", "IFNULL(h.lot_no, 0)", Kind::Number},
        {"_pur", "IFNULL(h.pur_flag, 0)", Kind::Key},   {"_pur_net", "IFNULL(h.pur_net, 0)", Kind::Number},
        {"_e", "e.id IS NOT NULL", Kind::Key},
    };
    static const char* const kLotHeads[][2] = {
        {"majuri", "majuri"}, {"post", "post"}, {"sutli", "sutli"}, {"bank_exp", "bank_exp"},
        {"truck_exp", "transport"}, {"misc", "misc"}, {"fbardana", "bardana"}, {"interest", "interst"},
        {"advance", "advance"}, {"cold_bhada", "cold_bhada"}, {"cold_lbr", "cold_majuri"},
        {"cold_load", "cold_truck_load"}, {"cold_unl", "cold_truck_unload"}, {"op", "bag"}};
    static const char* const kSeparateHeads[][2] = {
        {"majuri", "majuri"}, {"post", "post"}, {"sutli", "sutli"}, {"misc", "misc"},
        {"bank_exp", "bank_exp"}, {"cold_bhada", "cold_bhada"}, {"fbardana", "bardana"}, {"truck_exp", "transport"}};
    static std::vector<QByteArray> keep;
    if (keep.empty()) {
        for (const auto& h : kLotHeads) {
            keep.push_back("_l_" + QByteArray(h[0]));
            keep.push_back("IFNULL(e." + QByteArray(h[1]) + ", 0)");
        }
        for (const auto& h : kSeparateHeads) {
            keep.push_back("_s_" + QByteArray(h[0]));
            keep.push_back("IFNULL(x." + QByteArray(h[1]) + ", 0)");
        }
    }
    for (size_t i = 0; i < keep.size(); i += 2) {
        if (!separate && keep[i].startsWith("_s_")) continue;
        map.push_back({keep[i].constData(), keep[i + 1].constData(), Kind::Number});
    }
    if (separate) map.push_back({"_x", "x.stk_no IS NOT NULL", Kind::Key});
    QString tail = QStringLiteral("FROM rep_lines l") + header_join(n) + expense_lot_join(n, jv);
    if (separate)
        tail += QStringLiteral(" LEFT JOIN (SELECT y.* FROM %1 y JOIN (SELECT stk_no, MIN(id) AS id FROM %1 GROUP BY stk_no) f "
                               "ON f.id = y.id) x ON x.stk_no = l.stk_no ")
                    .arg(T("stk_exp", n));
    FeedRows rows = map_rows(db, map, tail + QStringLiteral("ORDER BY l.stk_no, l.id"));
    if (rows.empty()) return finish(rows, QStringLiteral("No Record Available"));

    const bool wkh = rq.variant == QLatin1String("WKH");
    qint64 previous = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        FeedRow& r = rows[i];
        const qint64 stk = r.value(QStringLiteral("_stk")).toLongLong();
        const bool first = i == 0 || stk != previous;
        previous = stk;
        const bool known = stk != 0 && r.value(QStringLiteral("_h")).toBool();
        // Per consignment (every row): farmer, truck, arrival date, the two statuses.
        const bool today = known && r.value("_comp").toInt() == 1 && text(r, "_done") == day;
        r.insert(QStringLiteral("farmer"), known ? text(r, "_f_name") : QString());
        r.insert(QStringLiteral("truck_no"), known ? text(r, "_truck") : QString());
        r.insert(QStringLiteral("st_date"), known && feed_date(text(r, "_arrived")).isValid() ? QVariant(feed_date(text(r, "_arrived"))) : QVariant());
        r.insert(QStringLiteral("packing"), !known ? QString()
                                            : text(r, "_arrived") == day ? QStringLiteral("Arrival Today") : QStringLiteral("Balance Gaddi"));
        r.insert(QStringLiteral("company"), today ? QStringLiteral("Completed Today") : QStringLiteral("Pending"));
        r.insert(QStringLiteral("itm_disc"), today ? 1.0 : 0.0);
        if (!jv) r.insert(QStringLiteral("rate2"), num(r, "_rate2"));
        // Per row, on the consignment's first row only.
        for (const auto& h : kLotHeads) r.insert(QLatin1String(h[0]), 0.0);
        for (const char* c : {"gross_amt", "sales_tax", "net_amt_r", "prate", "taxable", "taxfree"}) r.insert(QLatin1String(c), 0.0);
        r.insert(QStringLiteral("lot_no"), QStringLiteral("0"));
        if (hkx && r.value("_sale_type").toInt() == 1) r.insert(QStringLiteral("taxable"), 1.0);
        if (!first || !known) continue;
        const bool purchase = r.value("_pur").toInt() == 1;
        r.insert(QStringLiteral("prate"), num(r, "_lots"));
        r.insert(QStringLiteral("taxable"), purchase ? 1.0 : 0.0);
        r.insert(QStringLiteral("taxfree"), purchase ? num(r, "_pur_net") : 0.0);
        if (today && (!purchase || wkh)) {
            r.insert(QStringLiteral("gross_amt"), num(r, "_gross"));
            r.insert(QStringLiteral("sales_tax"), num(r, "_texp"));
            r.insert(QStringLiteral("net_amt_r"), num(r, "_net"));
        }
        if (!today || purchase) continue;
        if (separate && r.value("_x").toBool()) {
            for (const auto& h : kSeparateHeads) r.insert(QLatin1String(h[0]), r.value(QStringLiteral("_s_") + QLatin1String(h[0])));
        } else if (r.value("_e").toBool()) {
            for (const auto& h : kLotHeads) r.insert(QLatin1String(h[0]), r.value(QStringLiteral("_l_") + QLatin1String(h[0])));
            r.insert(QStringLiteral("lot_no"), QString::number(num(r, "op")));
        }
    }

    const QDate report_day = feed_date(day);
    const auto other_day = [report_day](const FeedRow& r) { return r.value("inv_date").toDate() != report_day; };
    stamp_company_head(rows);
    mark_cash_sales(rows, {true, [&](const FeedRow& r) { return !other_day(r); }, QStringLiteral("rate1"), QStringLiteral("rate2")});
    for (FeedRow& r : rows)
        if (!other_day(r)) r.insert(QStringLiteral("trade_rate"), num(r, "amt"));
    zero_where(rows, {"mtax", "comm", "bardana", "loading", "trans_chg", "net_amt", "itm_disco"}, other_day);
    if (rq.report_no == 2) zero_where(rows, {"dal", "gross_amt", "amt", "qty"}, other_day);
    if (rq.report_no == 7 && setup_int(QStringLiteral("agent")) == 1)
        std::erase_if(rows, [](const FeedRow& r) { return same_text(text(r, "company"), QStringLiteral("PENDING")); });
    return finish(rows, QStringLiteral("No Record Available"));
}

// ---- Customer summary and loading list ------------------------------------------------------------

FeedResult build_customer_day_feed(Db& db, const FeedRequest& rq) {
    const bool loading_list = rq.report_no == 14;
    const int tot = setup_int(QStringLiteral("tot_firms"));
    std::vector<int> firms;
    if (setup_int(QStringLiteral("comm_agency")) == 1) firms = firms_1_to(tot);
    else if (!rq.join_firm) firms = {rq.firm};
    else firms = loading_list ? firms_1_to(tot) : firm_range(rq.firm, tot);

    QString condition = dates::on(QStringLiteral("s.date"));
    condition += loading_list ? QStringLiteral(" AND ((LEFT(s.client_code, 7) = 'SPECIAL' AND UPPER(TRIM(s.pursale_type)) = 'LOAD') "
                                               "OR s.client_code = 'LOAD')")
                              : QStringLiteral(" AND s.client_code <> 'CASHSALE' AND s.client_code <> 'LOAD'");
    if (rq.mtax_paid) condition += QStringLiteral(" AND s.mtax = 0");
    copy_lines(db, QStringLiteral("sale"), firms, condition, {dates::value(rq.date1)});

    FeedRows rows;
    QDate arrival_date;   // kept from firm to firm, as the walk keeps it
    for (int n : existing_firms(db, QStringLiteral("sale"), firms)) {
        FeedRows lines = map_rows(
            db,
            sale_line_columns() + expense_keys() + ColumnMap{
                {"dwt", "l.dwt", Kind::Number},          {"lot_no", "l.marka", Kind::Text},
                {"company", "l.pursale_type", Kind::Text}, {"it_code", "l.load_cust", Kind::Text},
                {"itm_disc", "l.user_charge", Kind::Number},
                {"city", "IFNULL(c.city, '.')", Kind::Text},
                {"_load_name", "IFNULL(lc.name, '.')", Kind::Key},
                {"_f_name", "IFNULL(h.f_name, '')", Kind::Key}, {"_truck", "IFNULL(h.truck_no, '')", Kind::Key},
                {"_arrived", "IFNULL(h.date, '')", Kind::Key}},
            QStringLiteral("FROM rep_lines l") + header_join(n) + expense_lot_join(n) +
                QStringLiteral(" LEFT JOIN tbl_client c ON c.code = l.client_code LEFT JOIN tbl_client lc ON lc.code = l.load_cust "
                               "WHERE l.firm = ? ORDER BY l.id"),
            {n});
        if (lines.empty()) continue;
        bool due = true;
        qint64 previous = lines.front().value("_stk").toLongLong();
        QString farmer, truck;
        for (FeedRow& r : lines) {
            const qint64 stk = r.value("_stk").toLongLong();
            if (stk != previous) {
                due = true;
                previous = stk;
            }
            const bool lookup = due && stk != 0;
            if (lookup) {
                farmer = text(r, "_f_name");
                truck = text(r, "_truck");
                arrival_date = feed_date(text(r, "_arrived"));
                due = false;
            }
            take_line_expenses(r, lookup);
            r.insert(QStringLiteral("farmer"), farmer);
            r.insert(QStringLiteral("truck_no"), truck);
            r.insert(QStringLiteral("st_date"), arrival_date.isValid() ? QVariant(arrival_date) : QVariant());
            r.insert(QStringLiteral("iscash"), double(n));
            r.insert(QStringLiteral("packing"), loading_list ? text(r, "_load_name") : QStringLiteral("."));
            r.insert(QStringLiteral("net_amt_r"), std::nearbyint(num(r, "net_amt")));
            for (const char* c : {"rate1", "rate2", "rate3"}) r.insert(QLatin1String(c), 0.0);
            rows.push_back(std::move(r));
        }
    }

    if (loading_list && !rows.empty()) {
        QSqlQuery q = db.query(QStringLiteral("SELECT client_code, SUM(labour), SUM(transport), SUM(other) FROM l1 WHERE %1 "
                                              "GROUP BY client_code")
                                   .arg(dates::on(QStringLiteral("date"))),
                               {dates::value(rq.date1)});
        double labour = 0, transport = 0, other = 0;
        bool any = false;
        while (q.next()) {
            any = true;
            const QString code = q.value(0).toString();
            labour += q.value(1).toDouble();
            transport += q.value(2).toDouble();
            other += q.value(3).toDouble();
            for (FeedRow& r : rows)
                if (same_text(text(r, "it_code"), code)) {
                    r.insert(QStringLiteral("rate1"), q.value(1).toDouble());
                    r.insert(QStringLiteral("rate2"), q.value(2).toDouble());
                    r.insert(QStringLiteral("rate3"), q.value(3).toDouble());
                }
        }
        if (any)
            for (FeedRow& r : rows) {
                r.insert(QStringLiteral("taxpaid"), labour + transport);
                r.insert(QStringLiteral("taxfree"), other);
                r.insert(QStringLiteral("other_p"), labour);
                r.insert(QStringLiteral("other_m"), transport);
            }
    }
    stamp_company_head(rows);
    for (FeedRow& r : rows) r.insert(QStringLiteral("s_tax"), 0.0);
    return finish(rows);
}

// ---- Udhar collection ---------------------------------------------------------------------------

FeedResult build_udhar_collection_feed(Db& db, const FeedRequest& rq) {
    std::vector<int> firms = firms_1_to(setup_text(QStringLiteral("firm_code")) == QLatin1String("WKH") ? 9 : 7);
    if (rq.sartau_summary && setup_int(QStringLiteral("comm_agency")) == 0) firms = {rq.firm};
    copy_lines(db, QStringLiteral("sale"), firms, dates::between(QStringLiteral("s.date")), period_binds(rq));

    const bool round_off = setup_int(QStringLiteral("round_off")) == 1;
    QHash<QString, double> rounded;
    double differences = 0;
    if (round_off) {
        const double threshold = val(setup_text(QStringLiteral("round_paise")));
        QSqlQuery q = db.query(QStringLiteral("SELECT client_code, SUM(net_amt) FROM rep_lines GROUP BY client_code"));
        while (q.next()) {
            const double net = q.value(1).toDouble();
            const double w = round_total(net, threshold);
            differences += net - w;
            rounded.insert(key_of(q.value(0).toString()), w);
        }
        if (rounded.isEmpty())
            return finish({}, QStringLiteral("No Record Found"), vbCritical, QStringLiteral("No Record Found"));
    }
    FeedRows rows = map_rows(db,
                             sale_line_columns() + ColumnMap{
                                 {"lot_no", "l.marka", Kind::Text},   {"rate1", "l.firm", Kind::Number},
                                 {"iscash", "l.firm", Kind::Number},  {"dwt", "l.dwt", Kind::Number},
                                 {"itm_disc", "l.user_charge", Kind::Number}, {"_net_r", "l.net_amt_r", Kind::Number}},
                             QStringLiteral("FROM rep_lines l ORDER BY l.client_code, l.firm, l.id"));
    QString buyer;
    for (size_t i = 0; i < rows.size(); ++i) {
        FeedRow& r = rows[i];
        const QString code = key_of(text(r, "cust_code"));
        const bool first = i == 0 || code != buyer;
        buyer = code;
        const double own = round_off ? rounded.value(code) : num(r, "_net_r");
        r.insert(QStringLiteral("net_amt_r"), first ? own : 0.0);
        const double disc = round_off ? differences : num(r, "tot_exp");
        r.insert(QStringLiteral("tot_exp"), disc);
        r.insert(QStringLiteral("itm_disco"), disc);
        const int firm = r.value("_firm").toInt();
        r.insert(QStringLiteral("company"), firm >= 0 && firm < int(firm_branch_code.size()) ? firm_branch_code[size_t(firm)] : QString());
    }
    stamp_company_head(rows);
    mark_cash_sales(rows, {true, {}, QStringLiteral("rate2"), QStringLiteral("rate3")});
    for (FeedRow& r : rows)
        if (same_text(text(r, "cust_code"), QStringLiteral("SPECIAL"))) r.insert(QStringLiteral("itm_disco"), num(r, "net_amt"));
    return finish(rows);
}

// ---- Purchase and crate registers ---------------------------------------------------------------

FeedResult build_purchase_register_feed(Db& db, const FeedRequest& rq) {
    const int n = rq.firm;
    FeedRows rows = map_rows(db,
                             {{"inv_no", "h.stk_no", Kind::Number}, {"cust_name", "h.f_name", Kind::Trimmed},
                              {"cust_code", "h.g_ldgr", Kind::Text}, {"inv_date", "h.date", Kind::Date},
                              {"mit_name", "h.item", Kind::Text},   {"qty", "h.lot_no", Kind::Number},
                              {"free", "h.lot_no", Kind::Number},   {"amt", "h.pur_gross", Kind::Number},
                              {"mtax", "h.pur_truck", Kind::Number}, {"comm", "h.pur_majuri", Kind::Number},
                              {"bardana", "h.pur_other", Kind::Number}, {"net_amt", "h.pur_net", Kind::Number},
                              {"cname", "h.truck_no", Kind::Text}},
                             QStringLiteral("FROM %1 h WHERE h.pur_flag = 1 AND %2 ORDER BY h.stk_no")
                                 .arg(T("stock1", n), dates::between(QStringLiteral("h.date"))),
                             period_binds(rq));
    // The day totals of every firm's sales to the special party.
    for (int i : existing_firms(db, QStringLiteral("sale"), firms_1_to(setup_int(QStringLiteral("tot_firms"))))) {
        FeedRows days = map_rows(db,
                                 {{"inv_no", "MIN(s.billno)", Kind::Number}, {"inv_date", "s.date", Kind::Date},
                                  {"net_amt", "SUM(s.net_amt)", Kind::Number}},
                                 QStringLiteral("FROM %1 s WHERE s.client_code = 'SPECIAL' AND %2 GROUP BY s.date ORDER BY MIN(%3)")
                                     .arg(T("sale", i), dates::between(QStringLiteral("s.date")), dates::col(QStringLiteral("s.date"))),
                                 period_binds(rq));
        for (FeedRow& r : days) {
            r.insert(QStringLiteral("cust_name"), i < int(company_list_name.size()) ? company_list_name[size_t(i)] : QString());
            rows.push_back(std::move(r));
        }
    }
    stamp_company_head(rows);
    return finish(rows);
}

FeedResult build_purchase_lot_register_feed(Db& db, const FeedRequest& rq) {
    const int n = rq.firm;
    // The lots' purchase rate and amount, where the lot table carries them; else its rate, and
    // the rate times the weight.
    const bool purchase_columns =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = DATABASE() "
                                 "AND table_name = ? AND column_name IN ('pur_rate', 'pur_amt')"),
                  {firm_table_name(QStringLiteral("stock2"), n)})
            .toInt() == 2;
    FeedRows rows = map_rows(db,
                             {{"inv_no", "h.stk_no", Kind::Number}, {"cust_name", "h.f_name", Kind::Trimmed},
                              {"cust_code", "h.g_ldgr", Kind::Text}, {"inv_date", "h.date", Kind::Date},
                              {"mit_name", "t.item", Kind::Text},   {"qty", "t.bag", Kind::Number},
                              {"free", "t.wt", Kind::Number},
                              {"rate", purchase_columns ? "t.pur_rate" : "t.rate", Kind::Number},
                              {"amt", purchase_columns ? "t.pur_amt" : "t.rate * t.wt", Kind::Number},
                              {"gross_amt", "h.pur_gross", Kind::Number},
                              {"net_amt", "h.pur_net", Kind::Number}},
                             QStringLiteral("FROM %1 h JOIN %2 t ON t.s_no = h.stk_no WHERE h.pur_flag = 1 AND %3 ORDER BY h.stk_no, t.id")
                                 .arg(T("stock1", n), T("stock2", n), dates::between(QStringLiteral("h.date"))),
                             period_binds(rq));
    stamp_company_head(rows);
    return finish(rows);
}

FeedResult build_crate_receive_register_feed(Db& db, const FeedRequest& rq) {
    const int n = rq.firm;
    FeedRows rows = map_rows(db,
                             {{"inv_no", "l.stk_no", Kind::Number},   {"sno", "l.id", Kind::Number},
                              {"cust_name", "l.name", Kind::Trimmed}, {"cust_code", "l.client_code", Kind::Text},
                              {"inv_date", "l.date", Kind::Date},     {"mit_name", "l.item_code", Kind::Text},
                              {"qty", "l.bag", Kind::Number},         {"free", "l.nwt", Kind::Number},
                              {"rate", "l.rate", Kind::Number},       {"packing", "l.pkg_code", Kind::Text},
                              {"company", "l.cash_name", Kind::Text}, {"rate1", "p.crate", Kind::Number}},
                             QStringLiteral("FROM %1 l JOIN packing p ON p.name = l.pkg_code WHERE %2 ORDER BY l.stk_no, l.id")
                                 .arg(T("caretr", n), dates::between(QStringLiteral("l.date"))),
                             period_binds(rq));
    stamp_company_head(rows, rq.date1 + QStringLiteral(" to  ") + rq.date2, true);
    return finish(rows);
}

// ---- Labour reports -----------------------------------------------------------------------------

namespace {
FeedResult build_labour_feed(Db& db, const FeedRequest& rq, bool today) {
    // Per connection, with the firm on every row: each firm's rows take that firm's arrival alone,
    // and the truck number takes its firm's tag once.
    db.execute(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS lbr_data (`firm` INT NOT NULL DEFAULT 0, "
                              "`stk_no` INT(10) NOT NULL DEFAULT 0, `pkg_code` VARCHAR(50) NOT NULL DEFAULT '', "
                              "`qty` INT(10) NOT NULL DEFAULT 0, `t_no` VARCHAR(80) NOT NULL DEFAULT '', "
                              "`arr_date` VARCHAR(10) NOT NULL DEFAULT '', `sale_date` VARCHAR(10) NOT NULL DEFAULT '')"));
    db.execute(QStringLiteral("DELETE FROM lbr_data"));
    static const char* const kTags[] = {"", "-(VQD)", "-(HMV)", "-(QBT)"};
    for (int n : existing_firms(db, QStringLiteral("sale"), {1, 2, 3}))
        db.execute(QStringLiteral("INSERT INTO lbr_data SELECT ?, s.stk_no, s.pkg_code, SUM(s.bag), IFNULL(CONCAT(h.truck_no, ?), ''), "
                                  "IFNULL(h.date, ''), IF(h.stk_no IS NULL, '', ?) FROM %1 s LEFT JOIN (SELECT stk_no, MAX(truck_no) AS truck_no, "
                                  "MAX(date) AS date FROM %2 GROUP BY stk_no) h ON h.stk_no = s.stk_no "
                                  "WHERE s.id > 0 AND s.stk_no > 0 AND %3 GROUP BY s.stk_no, s.pkg_code")
                       .arg(T("sale", n), T("stock1", n), dates::on(QStringLiteral("s.date"))),
                   {n, QLatin1String(kTags[n]), rq.date1, dates::value(rq.date1)});
    db.execute(today ? QStringLiteral("DELETE FROM lbr_data WHERE arr_date <> sale_date")
                     : QStringLiteral("DELETE FROM lbr_data WHERE arr_date = sale_date"));
    FeedRows rows = map_rows(db,
                             {{"packing", "pkg_code", Kind::Text}, {"qty", "qty", Kind::Number},
                              {"it_code", "t_no", Kind::Text},     {"mit_name", "sale_date", Kind::Text}},
                             QStringLiteral("FROM lbr_data ORDER BY firm, stk_no, pkg_code"));
    return finish(rows);
}
} // namespace

FeedResult build_labour_today_feed(Db& db, const FeedRequest& rq) { return build_labour_feed(db, rq, true); }
FeedResult build_labour_pending_feed(Db& db, const FeedRequest& rq) { return build_labour_feed(db, rq, false); }

// ---- Market fee and user charge day totals ------------------------------------------------------

FeedResult build_tax_day_totals(Db& db, const FeedRequest& rq, bool only_taxed) {
    const bool user_charge = rq.report_no == 66;
    const QString tax = user_charge ? QStringLiteral("user_charge") : QStringLiteral("mtax");
    QString condition = QStringLiteral("s.id > 0 AND ") + dates::between(QStringLiteral("s.date"));
    if (user_charge) condition += QStringLiteral(" AND s.sale_type = 0");
    if (only_taxed) condition += QStringLiteral(" AND s.%1 > 0").arg(tax);
    FeedRows rows = map_rows(db,
                             {{"inv_date", "s.date", Kind::Date}, {"amt", "SUM(s.amt)", Kind::Number},
                              {"mtax", user_charge ? "SUM(s.user_charge)" : "SUM(s.mtax)", Kind::Number}},
                             QStringLiteral("FROM %1 s WHERE %2 GROUP BY s.date ORDER BY MIN(%3)")
                                 .arg(T("sale", rq.firm), condition, dates::col(QStringLiteral("s.date"))),
                             period_binds(rq));
    // Nothing found: the feed is left as it is and no template runs.
    if (rows.empty()) return {0, QStringLiteral("No Entry Found"), vbInformation, {}};
    stamp_company_head(rows);
    return finish(rows);
}

// ---- Arrival sales copy -------------------------------------------------------------------------

FeedResult build_arrival_sales_copy(Db& db, const FeedRequest& rq) {
    const int n = rq.firm;
    const QString arrivals = QStringLiteral("FROM %1 h WHERE h.stk_no <> 0 AND h.stk_comp = 1 AND %2")
                                 .arg(T("stock1", n), dates::between(QStringLiteral("h.date")));
    const FeedRows heads = map_rows(db,
                                    {{"inv_no", "h.stk_no", Kind::Number}, {"inv_date", "h.date", Kind::Date},
                                     {"gross_amt", "h.gross_sale", Kind::Number}, {"other_m", "h.tot_exp", Kind::Number},
                                     {"net_amt", "h.net_sale", Kind::Number}, {"cust_name", "h.f_name", Kind::Text},
                                     {"truck_no", "h.truck_no", Kind::Text}},
                                    arrivals + QStringLiteral(" ORDER BY h.stk_no"), period_binds(rq));
    if (heads.empty()) return finish({}, QStringLiteral("No Record Found"));
    // Every sale day of those arrivals, over their whole life, in one grouped read.
    QHash<qint64, FeedRows> days;
    for (FeedRow& d : map_rows(db,
                               {{"inv_no", "s.stk_no", Kind::Number}, {"expiry", "s.date", Kind::Date},
                                {"amt", "SUM(s.amt)", Kind::Number}},
                               QStringLiteral("FROM %1 s WHERE s.stk_no IN (SELECT h.stk_no %2) GROUP BY s.stk_no, s.date "
                                              "ORDER BY s.stk_no, MIN(%3), s.date")
                                   .arg(T("sale", n), arrivals, dates::col(QStringLiteral("s.date"))),
                               period_binds(rq)))
        days[qint64(num(d, "inv_no"))].push_back(d);
    FeedRows rows;
    for (const FeedRow& h : heads) {
        rows.push_back(h);
        for (const FeedRow& d : days.value(qint64(num(h, "inv_no")))) rows.push_back(d);
    }
    stamp_company_head(rows);
    return finish(rows);
}

// ---- Helpers of the dispatcher ------------------------------------------------------------------

int build_customer_sums(const QString& report_date) {
    ensure_report_feed(QStringLiteral("csumm"));
    std::vector<QString> order;
    QHash<QString, double> sums;
    for (const DbfRecord& r : dbf_db.rows(kDbill)) {
        const QString name = r.value(QStringLiteral("cust_name")).toString();
        if (!sums.contains(name)) order.push_back(name);
        sums[name] += r.value(QStringLiteral("net_amt")).toDouble();
    }
    FeedRows rows;
    for (const QString& name : order)
        rows.push_back({{QStringLiteral("name"), name}, {QStringLiteral("amt"), sums.value(name)},
                        {QStringLiteral("mdate"), report_date}});
    stamp_company_head(rows);
    write_feed(QStringLiteral("csumm"), rows);
    return int(rows.size());
}

std::vector<double> credit_sale_totals(Db& db, const QString& day) {
    std::vector<double> totals(8, 0.0);
    for (int n : existing_firms(db, QStringLiteral("sale"), firms_1_to(7)))
        totals[size_t(n)] = db.scalar(QStringLiteral("SELECT IFNULL(SUM(net_amt), 0) FROM %1 WHERE client_code <> 'CASHSALE' "
                                                     "AND client_code <> 'SPECIAL' AND %2")
                                          .arg(T("sale", n), dates::on(QStringLiteral("date"))),
                                      {dates::value(day)})
                                .toDouble();
    return totals;
}

std::vector<double> loading_book_sums(Db& db, const QString& day) {
    const auto r = db.records(QStringLiteral("SELECT IFNULL(SUM(labour), 0), IFNULL(SUM(transport), 0), IFNULL(SUM(other), 0) "
                                             "FROM l1 WHERE %1")
                                  .arg(dates::on(QStringLiteral("date"))),
                              {dates::value(day)});
    if (r.empty()) return {0, 0, 0};
    return {r[0].value(0).toDouble(), r[0].value(1).toDouble(), r[0].value(2).toDouble()};
}

} // namespace tavro::reports
