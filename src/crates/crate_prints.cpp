#include "crates/crate_prints.h"

#include <QDate>
#include <QSqlRecord>
#include <cmath>
#include <vector>

#include "core/report_feeds.h"
#include "platform/db/date_column.h"
#include "platform/db/db.h"
#include "platform/dbf/dbf.h"

namespace tavro::crates {

namespace {

struct Kind {
    const char* table;
    const char* title;
};
const Kind kKinds[] = {{"sale", "Sale Details"},
                       {"careti", "Crate Issue Details"},
                       {"caretr", "Crate Receive Details"},
                       {"careto", "Crate Opening Details"}};

struct Crate {
    QString name;   // trimmed, upper-cased
    int kind = 1;   // 1, 2 or 3: the place within a firm's three CRALL columns
};

// A count as the statement keeps it: a whole number, halves to even.
double whole_count(double sum) { return std::nearbyint(sum); }

} // namespace

void write_crate_voucher_row(DbfDatabase& feeds, double number, const QString& date_text, const QString& party,
                             const QString& packing, double crates, const QString& city, const QString& company) {
    const QString feed = QStringLiteral("dbill");
    ensure_report_feed(feed, feeds);
    feeds.clear(feed);
    const QDate date = QDate::fromString(date_text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    feeds.insert(feed,
                 {QStringLiteral("inv_no"), QStringLiteral("inv_date"), QStringLiteral("cname"), QStringLiteral("packing"),
                  QStringLiteral("qty"), QStringLiteral("city"), QStringLiteral("comp_name")},
                 {number, date.isValid() ? QVariant(date) : QVariant(), party, packing, crates, city, company});
}

CrateStatementPrint write_crate_statement(Db& db, DbfDatabase& feeds, const CrateStatementRequest& rq) {
    CrateStatementPrint out;
    const bool jv = rq.variant == QLatin1String("JV");
    const bool sale = rq.kind == CrateStatementKind::Sale;
    const QString crall = QStringLiteral("CRALL");
    if (jv) ensure_report_feed(crall, feeds);
    if (jv && rq.all_firms) feeds.clear(crall);

    std::vector<Crate> crates;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT name, brd_per_bag FROM packing WHERE "
                                                         "UPPER(LEFT(TRIM(name), 5)) = 'CRATE'")))
        crates.push_back({r.value(0).toString().trimmed().toUpper(), std::min(3, r.value(1).toInt())});
    if (crates.empty()) {
        out.no_crates = true;
        return out;
    }

    const QString feed = QStringLiteral("dbill");
    ensure_report_feed(feed, feeds);
    feeds.clear(feed);
    const Kind& kind = kKinds[int(rq.kind)];
    const int first = rq.all_firms ? 1 : rq.firm;
    const int last = rq.all_firms ? 7 : rq.firm;
    const QVariant day = dates::value(rq.date);
    const QString where = dates::on(QStringLiteral("s.date")) + QStringLiteral(" AND UPPER(LEFT(s.pkg_code, 5)) = 'CRATE'");
    std::vector<QVariantList> rows;

    for (int f = first; f <= last; ++f) {
        const QString t = quoted_identifier(firm_table_name(QLatin1String(kind.table), f)) + QStringLiteral(" s");
        // Parties; loading customers ("*" and their name, "XX" when no party holds the code);
        // cash sales ("#" and the cash name).
        const QString summaries[3] = {
            QStringLiteral("SELECT s.name, s.pkg_code, SUM(s.bag) FROM %1 WHERE %2 AND s.client_code NOT IN "
                           "('SPECIAL', 'CASHSALE', 'LOAD') GROUP BY s.name, s.pkg_code ORDER BY s.name, s.pkg_code"),
            QStringLiteral("SELECT CONCAT('*', COALESCE((SELECT c.name FROM tbl_client c WHERE c.code = s.load_cust "
                           "LIMIT 1), 'XX')), s.pkg_code, SUM(s.bag) FROM %1 WHERE %2 AND ((s.client_code = 'SPECIAL' AND "
                           "s.pursale_type = 'LOAD') OR s.client_code = 'LOAD') GROUP BY s.load_cust, s.pkg_code "
                           "ORDER BY s.load_cust, s.pkg_code"),
            QStringLiteral("SELECT CONCAT('#', IF(TRIM(s.cash_name) = '', 'Cash Sale ..', s.cash_name)), s.pkg_code, "
                           "SUM(s.bag) FROM %1 WHERE %2 AND s.client_code = 'CASHSALE' GROUP BY s.cash_name, s.pkg_code "
                           "ORDER BY s.cash_name, s.pkg_code"),
        };
        for (int k = 0; k < 3; ++k) {
            for (const QSqlRecord& r : db.records(summaries[k].arg(t, where), {day})) {
                const QString party = r.value(0).toString();
                const QString pkg = r.value(1).toString();
                const QString packing = !jv && sale ? pkg.mid(6, 40).toUpper() : pkg;
                const double count = whole_count(r.value(2).toDouble());
                rows.push_back({party, packing, count, k == 1 ? QVariant(f) : QVariant()});
                if (!(jv && sale) || f > 7) continue;
                // The firm's three CRALL columns; a packing that is no crate of the master is left out.
                const Crate* match = nullptr;
                for (const Crate& c : crates)
                    if (c.name == packing.trimmed().toUpper()) match = &c;
                if (!match || match->kind < 1) continue;
                const QString letter = QString(QChar('A' + f - 1));
                QVariantMap row{{QStringLiteral("name"), party}};
                for (int col = 1; col <= 3; ++col)
                    row.insert(letter + QString::number(col), col == match->kind ? count : 0.0);
                feeds.insert(crall, row);
            }
        }
    }
    QString title = QString::fromLatin1(kind.title) + QStringLiteral("     Date =    ") + rq.date;
    if (!rq.all_firms) title += QStringLiteral(" Firm  ") + rq.branch_code;
    for (QVariantList& r : rows) r << rq.company_name << rq.date;
    feeds.insert_rows(feed,
                      {QStringLiteral("cust_name"), QStringLiteral("packing"), QStringLiteral("qty"), QStringLiteral("rate1"),
                       QStringLiteral("comp_name"), QStringLiteral("address1")},
                      rows);
    out.rows = int(rows.size());
    if (jv && rq.all_firms) {
        out.report_file = QStringLiteral("c:\\tavrox\\report\\CRALL.rpt");
        out.data_file = QStringLiteral("c:\\tavrox\\CRALL.dbf");
        out.formula = QStringLiteral("MDATE = '") + rq.date + QLatin1Char('\'');
    } else {
        out.report_file = QStringLiteral("c:\\tavrox\\report\\crt_Rep.rpt");
        out.data_file = QStringLiteral("c:\\tavrox\\dbill.dbf");
        out.formula = QStringLiteral("mtype = '") + title + QLatin1Char('\'');
    }
    return out;
}

} // namespace tavro::crates
