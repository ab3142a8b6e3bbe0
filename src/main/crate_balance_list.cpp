#include "main/crate_balance_list.h"

#include <QSqlRecord>

#include "core/report_feeds.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "platform/db/db.h"
#include "platform/dbf/dbf.h"
#include "platform/text/vb.h"

namespace tavro {
namespace {

// The broad crate test: CARATE..., CRATE..., KRATE... (trimmed, upper-cased).
const QString kBroadCrateTest = QStringLiteral(
    "(left(upper(trim(pkg_code)), 6) = 'CARATE' or left(upper(trim(pkg_code)), 5) = 'CRATE' "
    "or left(upper(trim(pkg_code)), 5) = 'KRATE')");

// One source's crate lines of every firm of the range, as one derived table of
// (code, pkg_code, bag).
QString source_union(const QString& base, const QString& party_column, const std::vector<int>& firms) {
    QStringList parts;
    for (int f : firms)
        parts << QStringLiteral("select %1 as code, pkg_code, bag from %2 where %3")
                     .arg(party_column, quoted_identifier(firm_table_name(base, f)), kBroadCrateTest);
    return parts.join(QStringLiteral(" union all "));
}

std::vector<int> firm_range() {
    std::vector<int> firms;
    if (setup_int(QStringLiteral("comm_agency")) != 0) {
        const int last = setup_int(QStringLiteral("tot_firms"));
        for (int f = 1; f <= last; ++f) firms.push_back(f);
    } else {
        firms.push_back(firm_no);
    }
    return firms;
}

// The sums are scratch work of this list alone: per-connection tables, so that two clerks
// running the list at once do not mix their rows.
void make_work_tables() {
    static const QString shape = QStringLiteral(
        " (`code` VARCHAR(50) NOT NULL DEFAULT '', `pkg_code` VARCHAR(100) NOT NULL DEFAULT '', "
        "`rec` DOUBLE NOT NULL DEFAULT 0, `issue` DOUBLE NOT NULL DEFAULT 0, `sale` DOUBLE NOT NULL DEFAULT 0, "
        "`name` VARCHAR(200) NOT NULL DEFAULT '')");
    for (const QString t : {QStringLiteral("crate_bal"), QStringLiteral("crate_bal1")}) {
        db_conn.execute(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS `") + t + "`" + shape);
        db_conn.execute(QStringLiteral("delete from `") + t + "`");
    }
}

// Adds one source's sums per party and packing to crate_bal, into the column given.
void add_source(const QString& base, const QString& party_column, const QString& into,
                const std::vector<int>& firms) {
    if (firms.empty()) return;
    const QString rec = into == QLatin1String("rec") ? QStringLiteral("sum(bag)") : QStringLiteral("0");
    const QString issue = into == QLatin1String("issue") ? QStringLiteral("sum(bag)") : QStringLiteral("0");
    const QString sale = into == QLatin1String("sale") ? QStringLiteral("sum(bag)") : QStringLiteral("0");
    db_conn.execute(QStringLiteral("insert into crate_bal (code, pkg_code, rec, issue, sale, name) "
                                   "select code, pkg_code, %1, %2, %3, '' from (%4) src group by code, pkg_code")
                        .arg(rec, issue, sale, source_union(base, party_column, firms)));
}

} // namespace

void sum_crate_balances() {
    const std::vector<int> firms = firm_range();
    make_work_tables();
    add_source(QStringLiteral("careto"), QStringLiteral("client_code"), QStringLiteral("sale"), firms);
    add_source(QStringLiteral("sale"), QStringLiteral("client_code"), QStringLiteral("sale"), firms);
    add_source(QStringLiteral("sale"), QStringLiteral("cash_code"), QStringLiteral("sale"), firms);
    add_source(QStringLiteral("careti"), QStringLiteral("client_code"), QStringLiteral("issue"), firms);
    add_source(QStringLiteral("caretr"), QStringLiteral("client_code"), QStringLiteral("rec"), firms);

    db_conn.execute(QStringLiteral(
        "insert into crate_bal1 (code, pkg_code, rec, issue, sale, name) "
        "select code, pkg_code, sum(rec), sum(issue), sum(sale), '' from crate_bal group by code, pkg_code"));
    db_conn.execute(QStringLiteral("delete from crate_bal1 where code = 'CASHSALE' or code = 'NOPETTY'"));
}

std::vector<CrateBalanceLine> named_crate_balances(const QString& city) {

    if (!city.isEmpty()) {
        db_conn.execute(QStringLiteral("update crate_bal1 c join tbl_client t on c.code = t.code set c.name = t.name "
                                       "where upper(trim(t.city)) = ?"),
                        {city});
    } else {
        db_conn.execute(QStringLiteral("update crate_bal1 c join tbl_client t on c.code = t.code set c.name = t.name"));
    }

    std::vector<CrateBalanceLine> lines;
    for (const QSqlRecord& r : db_conn.records(QStringLiteral(
             "select code, pkg_code, rec, issue, sale, name from crate_bal1 where length(name) > 0 order by name, code, pkg_code"))) {
        CrateBalanceLine l;
        l.code = r.value(0).toString();
        l.pkg_code = r.value(1).toString();
        l.rec = r.value(2).toDouble();
        l.issue = r.value(3).toDouble();
        l.sale = r.value(4).toDouble();
        l.name = r.value(5).toString();
        lines.push_back(l);
    }
    return lines;
}

QString printed_crate_packing(const QString& pkg_code) { return mid(pkg_code, 7, 100); }

void write_crate_balance_feed(const std::vector<CrateBalanceLine>& lines,
                              const std::function<void(int, int)>& progress) {
    // A fresh installation has no feed file yet; an older one may lack columns.
    ensure_report_feed(QStringLiteral("dbill"));
    dbf_db.clear(QStringLiteral("dbill"));
    const QStringList columns{QStringLiteral("cust_name"), QStringLiteral("packing"), QStringLiteral("qty"),
                              QStringLiteral("rate1"), QStringLiteral("rate2"), QStringLiteral("rate3")};
    std::vector<QVariantList> rows;
    const int total = static_cast<int>(lines.size());
    int n = 0;
    for (const CrateBalanceLine& l : lines) {
        ++n;
        if (!l.name.startsWith(QLatin1Char('*')))
            rows.push_back({l.name, printed_crate_packing(l.pkg_code), l.balance(), 0, 0, 0});
        if (progress) progress(n, total);
    }
    if (!rows.empty()) dbf_db.insert_rows(QStringLiteral("dbill"), columns, rows);
}

QString crate_balance_template(bool new_format) {
    return new_format ? QStringLiteral("c:\\tavrox\\report\\crbalnew.rpt") : QStringLiteral("c:\\tavrox\\report\\cr_bal.rpt");
}

} // namespace tavro
