#include "reports/feed_builder.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/report_feeds.h"
#include "core/state.h"
#include "platform/db/db.h"
#include "platform/dbf/dbf.h"

namespace tavro::reports {

namespace {

const QString kCashSale = QStringLiteral("CASHSALE");

QVariant convert(const QVariant& v, Kind kind) {
    switch (kind) {
    case Kind::Number: return v.isNull() ? 0.0 : v.toDouble();
    case Kind::Text: return v.isNull() ? QString() : v.toString();
    case Kind::Trimmed: return v.isNull() ? QString() : v.toString().trimmed();
    case Kind::Date: {
        const QDate d = feed_date(v.toString());
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case Kind::DateOrNone: {
        const QDate d = feed_date(v.toString());
        return d.isValid() ? d : kNoDate;
    }
    case Kind::Key: return v;
    }
    return v;
}

} // namespace

const ColumnMap& sale_line_columns() {
    static const ColumnMap map{
        {"inv_no", "l.stk_no", Kind::Number},     {"cust_name", "l.name", Kind::Text},
        {"cust_code", "l.client_code", Kind::Text}, {"unit", "l.pkg_code", Kind::Text},
        {"inv_date", "l.date", Kind::Date},        {"mit_name", "l.item_code", Kind::Text},
        {"qty", "l.bag", Kind::Number},            {"free", "l.nwt", Kind::Number},
        {"amt", "l.amt", Kind::Number},            {"tot_exp", "l.disc", Kind::Number},
        {"net_amt", "l.net_amt", Kind::Number},    {"tulai", "l.tulai", Kind::Number},
        {"loading", "l.loading", Kind::Number},    {"trans_chg", "l.other_chg", Kind::Number},
        {"bardana", "l.bardana", Kind::Number},    {"dal", "l.dal", Kind::Number},
        {"mtax", "l.mtax", Kind::Number},          {"comm", "l.comm", Kind::Number},
        {"rate", "l.rate", Kind::Number},          {"cname", "l.cash_name", Kind::Text},
        {"agent", "l.agent", Kind::Text},          {"fcode", "l.fcode", Kind::Text},
        {"gwt", "l.gwt", Kind::Number},            {"nwt", "l.nwt", Kind::Number},
        {"_id", "l.id", Kind::Key},                {"_stk", "l.stk_no", Kind::Key},
        {"_firm", "l.firm", Kind::Key},
    };
    return map;
}

ColumnMap operator+(const ColumnMap& a, const ColumnMap& b) {
    ColumnMap all = a;
    all.insert(all.end(), b.begin(), b.end());
    return all;
}

std::vector<int> firm_range(int first, int last) {
    std::vector<int> firms;
    for (int n = first; n <= last; ++n) firms.push_back(n);
    return firms;
}

std::vector<int> existing_firms(Db& db, const QString& base, const std::vector<int>& firms) {
    QSet<QString> present;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT LOWER(table_name) FROM information_schema.tables "
                                                         "WHERE table_schema = DATABASE() AND table_name LIKE ?"),
                                          {base + QLatin1Char('%')}))
        present.insert(r.value(0).toString());
    std::vector<int> out;
    for (int n : firms)
        if (n > 0 && present.contains(firm_table_name(base, n).toLower())) out.push_back(n);
    return out;
}

int copy_lines(Db& db, const QString& base, const std::vector<int>& firms, const QString& condition,
               const QVariantList& binds) {
    // Per connection: two clerks printing at once never see each other's lines. Rows of several
    // firms repeat ids, so the scratch copy has no key of its own.
    db.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS rep_lines"));
    db.execute(QStringLiteral("CREATE TEMPORARY TABLE rep_lines ENGINE=InnoDB AS SELECT CAST(0 AS SIGNED) AS firm, s.*, "
                              "s.date_dt AS day FROM %1 s WHERE 1 = 0")
                   .arg(quoted_identifier(firm_table_name(base, 1))));
    db.execute(QStringLiteral("ALTER TABLE rep_lines ADD KEY rep_lines_stk (stk_no)"));
    int copied = 0;
    for (int n : existing_firms(db, base, firms)) {
        QVariantList b{n};
        b += binds;
        copied += db.execute(QStringLiteral("INSERT INTO rep_lines SELECT ?, s.*, s.date_dt FROM %1 s WHERE %2")
                                 .arg(quoted_identifier(firm_table_name(base, n)), condition),
                             b);
    }
    return copied;
}

FeedRows map_rows(Db& db, const ColumnMap& map, const QString& tail, const QVariantList& binds) {
    QStringList select;
    for (const FeedColumn& c : map)
        select << QStringLiteral("%1 AS `%2`").arg(QLatin1String(c.expr), QLatin1String(c.feed));
    QSqlQuery q = db.query(QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QLatin1Char(' ') + tail, binds);
    FeedRows rows;
    while (q.next()) {
        FeedRow r;
        for (int i = 0; i < int(map.size()); ++i)
            r.insert(QLatin1String(map[size_t(i)].feed), convert(q.value(i), map[size_t(i)].kind));
        rows.push_back(std::move(r));
    }
    return rows;
}

QDate feed_date(const QString& ddmmyyyy) {
    const QString t = ddmmyyyy.trimmed();
    if (t.size() != 10) return {};
    return QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
}

double num(const FeedRow& r, const char* column) { return r.value(QLatin1String(column)).toDouble(); }
QString text(const FeedRow& r, const char* column) { return r.value(QLatin1String(column)).toString(); }

bool same_text(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

void stamp_company_head(FeedRows& rows, const QString& add3, bool own_add3) {
    for (FeedRow& r : rows) {
        r.insert(QStringLiteral("comp_name"), company_name);
        r.insert(QStringLiteral("add1"), company_address1);
        r.insert(QStringLiteral("add2"), company_address2);
        r.insert(QStringLiteral("add3"), own_add3 ? add3 : company_address3);
    }
}

void stamp_joined_head(FeedRows& rows) {
    for (FeedRow& r : rows) {
        r.insert(QStringLiteral("comp_name"), QStringLiteral("Daily Report"));
        r.insert(QStringLiteral("add1"), QString());
        r.insert(QStringLiteral("add2"), QString());
        r.insert(QStringLiteral("add3"), QString());
    }
}

void mark_cash_sales(FeedRows& rows, const CashSaleMarks& marks) {
    for (FeedRow& r : rows) {
        const bool cash = text(r, "cust_code") == kCashSale;
        r.insert(QStringLiteral("s_tax"), cash ? 1.0 : 0.0);
        if (!cash) continue;
        if (marks.discount && (!marks.discount_if || marks.discount_if(r)))
            r.insert(QStringLiteral("discount"), num(r, "amt") * 2 / 100);
        if (!marks.amt_into.isEmpty()) r.insert(marks.amt_into, num(r, "amt"));
        if (!marks.net_into.isEmpty()) r.insert(marks.net_into, num(r, "net_amt"));
    }
}

void clear_no_sub_names(FeedRows& rows) {
    for (FeedRow& r : rows)
        if (text(r, "it_code") == QLatin1String("NO-SUB")) r.insert(QStringLiteral("fcode"), QString());
}

void zero_where(FeedRows& rows, const QStringList& columns, const std::function<bool(const FeedRow&)>& where) {
    for (FeedRow& r : rows)
        if (where(r))
            for (const QString& c : columns) r.insert(c, 0.0);
}

void write_feed(const QString& feed, const FeedRows& rows) {
    ensure_report_feed(feed);
    QSet<QString> layout;
    for (const DbfField& f : dbf_db.fields(feed)) layout.insert(f.name.toLower());
    QStringList columns;
    QSet<QString> seen;
    for (const FeedRow& r : rows)
        for (auto it = r.begin(); it != r.end(); ++it)
            if (!seen.contains(it.key()) && layout.contains(it.key())) {
                seen.insert(it.key());
                columns << it.key();
            }
    std::vector<QVariantList> values;
    values.reserve(rows.size());
    for (const FeedRow& r : rows) {
        QVariantList v;
        v.reserve(columns.size());
        for (const QString& c : columns) v << r.value(c);
        values.push_back(std::move(v));
    }
    dbf_db.clear(feed);
    if (!values.empty()) dbf_db.insert_rows(feed, columns, values);
}

} // namespace tavro::reports
