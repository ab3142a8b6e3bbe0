#include "ledgers/base/ledger_outputs.h"

#include <QSqlQuery>

#include "core/report_feeds.h"
#include "ledgers/base/ledger_text.h"
#include "platform/db/date_column.h"
#include "platform/dbf/dbf.h"
#include "platform/sheets/workbook.h"
#include "platform/text/vb.h"

namespace tavro::ledgers {

QStringList ledger_feed_columns() {
    return {QStringLiteral("ldate"), QStringLiteral("ordno"), QStringLiteral("particular"), QStringLiteral("debit"),
            QStringLiteral("credit"), QStringLiteral("balance"), QStringLiteral("days"), QStringLiteral("bags"),
            QStringLiteral("wt"), QStringLiteral("rate"), QStringLiteral("pkg"), QStringLiteral("firm"),
            QStringLiteral("name"), QStringLiteral("narr"), QStringLiteral("cash_type"), QStringLiteral("day_name"),
            QStringLiteral("tempacc"), QStringLiteral("comp_name"), QStringLiteral("comp_add1"), QStringLiteral("comp_add2")};
}

QVariantList ledger_feed_values(const LedgerRow& r, int ordno, const PrintHead& h) {
    const QString family = h.family_code.trimmed().toUpper();
    const bool farmer = h.party_group == QLatin1String("C54");
    QString particular = r[4];
    if (family != QLatin1String("PUR_GEN") && family != QLatin1String("SALE_GEN") && farmer) particular = r[5];
    const std::optional<QDate> d = parse_date_text(r[2]);
    const QDate date = d ? *d : QDate();
    const bool loose = r[16].trimmed().toUpper() == QLatin1String("LOOSE");
    return {date.isValid() ? QVariant(date) : QVariant(), ordno, QLatin1Char(' ') + particular, val(r[8]), val(r[9]), val(r[16]), 0,
            val(r[12]), val(r[13]), val(r[14]), r[6], r[4], h.party_name, farmer ? r[14] : r[5],
            h.monthly ? month_order(date) : 0, h.monthly ? month_name(date) : QStringLiteral(" "), loose ? r[16] : r[13],
            h.comp_name, h.comp_add1, h.comp_add2};
}

int write_ledger_feed(LedgerTable& t, const PrintHead& head, int firm, DbfDatabase& dbf) {
    if (head.party_group == QLatin1String("C54"))
        t.execute(QStringLiteral("UPDATE %1 d JOIN (SELECT s_no, MIN(packing) AS packing FROM %2 GROUP BY s_no) l "
                                 "ON l.s_no = d.f14 AND d.f14 <> '' SET d.f16 = l.packing")
                      .arg(quoted_identifier(t.name()), quoted_identifier(firm_table_name(QStringLiteral("stock2"), firm))));
    ensure_report_feed(QStringLiteral("out"), dbf);
    dbf.clear(QStringLiteral("out"));
    std::vector<QVariantList> rows;
    int n = 0;
    for (const LedgerRow& r : t.rows()) rows.push_back(ledger_feed_values(r, n++, head));
    dbf.insert_rows(QStringLiteral("out"), ledger_feed_columns(), rows);
    return n;
}

int write_purchase_sale_feed(Db& db, int firm, const QString& from, const QString& to, const PrintHead& head, DbfDatabase& dbf) {
    ensure_report_feed(QStringLiteral("out"), dbf);
    dbf.clear(QStringLiteral("out"));
    QSqlQuery q = db.query(QStringLiteral("SELECT h.stk_no, TRIM(h.lot_no), h.bag_sold, h.date, h.s_name, h.pur_net, h.gross_sale, "
                                          "COALESCE(SUM(IF(l.comm_ret = 1, l.transport, 0)), 0), COALESCE(SUM(IF(l.comm_ret = 1, l.majuri, 0)), 0) "
                                          "FROM %1 h LEFT JOIN %2 l ON l.s_no = h.stk_no WHERE ")
                               .arg(quoted_identifier(firm_table_name(QStringLiteral("stock1"), firm)),
                                    quoted_identifier(firm_table_name(QStringLiteral("stock2"), firm))) +
                               dates::between(QStringLiteral("h.date")) + QStringLiteral(" GROUP BY h.stk_no, h.lot_no, h.bag_sold, h.date, ") +
                               QStringLiteral("h.s_name, h.pur_net, h.gross_sale, h.date_dt ORDER BY h.date_dt"),
                           {dates::value(from), dates::value(to)});
    std::vector<QVariantList> rows;
    while (q.next()) {
        const auto d = parse_date_text(q.value(3).toString());
        rows.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toDouble(), d ? QVariant(*d) : QVariant(),
                        QLatin1Char(' ') + q.value(4).toString(), q.value(5).toDouble(), q.value(7).toDouble(), q.value(6).toDouble(),
                        q.value(8).toDouble(), head.comp_name, head.comp_add1, head.comp_add2});
    }
    dbf.insert_rows(QStringLiteral("out"),
                    {"ordno", "pkg", "bags", "ldate", "particular", "debit", "credit", "balance", "rate", "comp_name", "comp_add1", "comp_add2"},
                    rows);
    return int(rows.size());
}

ExportColumns export_columns(const LedgerGrid& grid) {
    ExportColumns e;
    for (int c = 1; c < grid.cols(); ++c)
        if (grid.col_width(c) != 0) {
            e.cols.push_back(c);
            e.heads << grid.text_matrix(0, c);
        }
    return e;
}

namespace {
QString pad(const QString& t, int n) { return t.size() >= n ? t : t + QString(n - t.size(), QLatin1Char(' ')); }
} // namespace

QStringList ledger_text_report(const LedgerGrid& grid, const QString& exchange, const QDate& today, const QString& comp_name,
                               const QString& comp_address) {
    const ExportColumns e = export_columns(grid);
    QStringList lines;
    lines << QString(50, QLatin1Char(' ')) + comp_name << QString(50, QLatin1Char(' ')) + comp_address
          << QString(50, QLatin1Char(' ')) + QStringLiteral("Check List") << QStringLiteral("  Exchange: ") + exchange
          << QString(100, QLatin1Char(' ')) + QStringLiteral("Report Date: ") + today.toString(QStringLiteral("dd-MM-yyyy"))
          << QString(165, QLatin1Char('-'));
    QString heads;
    for (const QString& h : e.heads) heads += pad(h, 20);
    lines << heads << QString(165, QLatin1Char('-')) << QString();
    for (int r = 1; r <= grid.data_rows() && !grid.text_matrix(r, 1).isEmpty(); ++r) {
        QString line;
        for (int c : e.cols) line += pad(grid.text_matrix(r, c), 15);
        lines << line;
    }
    return lines;
}

void fill_ledger_workbook(Workbook& wb, const LedgerGrid& grid, const QString& exchange, const QDate& today,
                          const QString& comp_name, const QString& comp_address) {
    Worksheet& ws = wb.active_sheet();
    ws.set_bold(QStringLiteral("a1:z1"));
    ws.set_bold(QStringLiteral("a2:z2"));
    ws.set_value(QStringLiteral("F1"), comp_name);
    ws.set_value(QStringLiteral("F2"), comp_address);
    ws.set_value(QStringLiteral("F3"), QStringLiteral("Financial Ledger Report"));
    ws.set_value(QStringLiteral("A4"), QStringLiteral("Exchange: ") + exchange);
    ws.set_value(QStringLiteral("I4"), QStringLiteral("Report Date: ") + today.toString(QStringLiteral("dd-MM-yyyy")));
    const ExportColumns e = export_columns(grid);
    for (int i = 0; i < e.heads.size(); ++i) ws.set_value(5, i + 1, e.heads[i]);
    for (const char* m : {"E1:G1", "E2:G2", "E3:H3", "E4:G4", "H4:J4"}) ws.merge(QString::fromLatin1(m));
    int row = 6;
    for (int r = 1; r <= grid.data_rows() && !grid.text_matrix(r, 1).isEmpty(); ++r, ++row)
        for (size_t i = 0; i < e.cols.size(); ++i) ws.set_value(row, int(i) + 1, grid.text_matrix(r, e.cols[i]));
    ws.autofit_columns();
}

Statement statement_of(const LedgerResult& res, const StatementParty& party, const QString& exchange, const QDate& today) {
    Statement s;
    s.exchange = exchange;
    s.report_date = today;
    s.party = party;
    size_t first = 0;
    if (!res.rows.empty() && res.rows.front()[3] == QLatin1String("Opening")) {
        s.opening = val(res.rows.front()[9]) - val(res.rows.front()[8]);
        first = 1;
    }
    for (size_t i = first; i < res.rows.size(); ++i) {
        const LedgerRow& r = res.rows[i];
        s.lines.push_back({r[2], r[4], r[1], std::round(val(r[8]) * 100) / 100, std::round(val(r[9]) * 100) / 100});
    }
    return s;
}

} // namespace tavro::ledgers
