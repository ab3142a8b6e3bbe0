#include "ledgers/dues/crate_outstanding.h"

#include "core/crates.h"
#include "core/utils.h"
#include "platform/db/date_column.h"
#include "platform/db/schema.h"

#include <QSqlRecord>

namespace tavro::ledgers::dues {
namespace {
// The issues are aged by their day.
schema::DateColumns d_caret_view{"caret_view", {"date"}};
} // namespace

CrateOutstanding build_crate_outstanding(int firm, const ProcedureSettings& settings, const QDate& today, Db& db) {
    CrateOutstanding out;
    const auto customers = db.records(QStringLiteral(
        "SELECT code, name FROM tbl_client WHERE LEFT(client_group, 3) IN ('J61', 'J62') AND code NOT IN ('CASHSALE', 'SPECIAL') "
        "AND COALESCE(family_code, '') <> 'NOPETTY' ORDER BY name"));
    if (customers.empty()) return out;
    NamedLock view(db, QStringLiteral("caret_view"));
    WorkTableLock statement(db, WorkTables::CrateStatement);
    db.execute(QStringLiteral("DELETE FROM caret_dddd"));
    db.execute(QStringLiteral("DELETE FROM caret_view"));
    db.execute(QStringLiteral("DELETE FROM packing_caret"));
    for (const QSqlRecord& c : customers) {
        const QString code = c.value(0).toString(), name = c.value(1).toString();
        (void)build_crate_ledger(code, name, firm, db);
        (void)crate_totals_by_packing(code, name, firm, settings, db);
        db.execute(QStringLiteral("INSERT INTO caret_view (date, packing, issue, rec, balance, code, name, days, mark) "
                                  "SELECT date, packing, issue, rec, balance, code, name, 0, 0 FROM caret_dddd"));
        db.execute(QStringLiteral("DELETE FROM caret_dddd"));
        ++out.customers;
    }
    db.execute(QStringLiteral("UPDATE packing_caret SET balance = wt_per_bag - katt_per_bag"));
    out.rows = db.execute(QStringLiteral("UPDATE caret_view SET mark = 1, days = COALESCE(DATEDIFF(?, ") +
                              dates::col(QStringLiteral("date")) + QStringLiteral("), 0)"),
                          {dates::value(today)});
    return out;
}

QStringList crate_list(const QString& party, int firm, bool individual_firm, Db& db) {
    const int first = individual_firm ? firm : 1, last = individual_firm ? firm : 7;
    QStringList parts;
    QVariantList binds;
    for (int n = first; n <= last; ++n)
        for (const auto& [base, sign] : {std::pair{QStringLiteral("sale"), 1}, std::pair{QStringLiteral("careti"), 1},
                                         std::pair{QStringLiteral("caretr"), -1}}) {
            parts << QStringLiteral("SELECT UPPER(TRIM(pkg_code)) AS k, %1 * SUM(bag) AS o, %2 * SUM(bag) AS b FROM ")
                         .arg(sign > 0 ? 1 : 0)
                         .arg(sign > 0 ? 0 : 1) +
                         sql::table(base, n) + QStringLiteral(" WHERE client_code = ? GROUP BY UPPER(TRIM(pkg_code))");
            binds << party;
        }
    QStringList out;
    for (const QSqlRecord& r : db.records(
             QStringLiteral("SELECT p.name, SUM(x.o) - SUM(x.b) FROM packing p JOIN (") + parts.join(QStringLiteral(" UNION ALL ")) +
                 QStringLiteral(") x ON x.k = UPPER(TRIM(p.name)) WHERE UPPER(LEFT(p.name, 5)) = 'CRATE' GROUP BY p.name "
                                "HAVING SUM(x.o) <> 0 OR SUM(x.b) <> 0 ORDER BY p.name"),
             binds))
        out << r.value(0).toString() + QStringLiteral(" -> ") + QString::number(r.value(1).toDouble(), 'g', 15);
    return out;
}

} // namespace tavro::ledgers::dues
