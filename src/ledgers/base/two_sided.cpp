#include "ledgers/base/two_sided.h"

#include <map>

#include "core/report_feeds.h"
#include "ledgers/base/ledger_text.h"
#include "platform/dbf/dbf.h"
#include "platform/text/vb.h"

namespace tavro::ledgers {

namespace {

constexpr int kCols = 21;

// Puts a cell into row r (1-based grid row), growing the rows as needed.
void put(TwoSided& t, int r, int c, const QString& text) {
    while (int(t.rows.size()) < r) {
        QStringList row;
        for (int i = 0; i < kCols; ++i) row << QString();
        t.rows.push_back(row);
    }
    t.rows[size_t(r - 1)][c] = text;
}

// One entry of a block: date, amount and particulars from column `col` on, then the next row.
void entry(TwoSided& t, int& counter, int col, const QString& date, double amount, const QString& particulars) {
    put(t, counter, col, date);
    put(t, counter, col + 1, format_number(amount, kCellAmount));
    put(t, counter, col + 2, particulars);
    ++counter;
}

} // namespace

TwoSided detail_view(const std::vector<LedgerRow>& rows, const QString& group) {
    TwoSided t;
    int dr = 1, cr = 1;
    const bool grower = group == QLatin1String("C54") || group == QLatin1String("C541");
    const bool customer = group == QLatin1String("J61") || group == QLatin1String("J611") || group == QLatin1String("J612");
    for (const LedgerRow& r : rows) {
        const double d = val(r[8]), c = val(r[9]);
        t.debit_total += d;
        t.credit_total += c;
        if (c != 0)
            entry(t, cr, 6, r[2], c,
                  grower ? r[4].trimmed() + "(" + r[13].trimmed() + ") > " + r[12].trimmed() + " Trk >." + r[5].trimmed() + "/" : r[4]);
        if (d != 0)
            entry(t, dr, 1, r[2], d, customer ? QStringList{r[3].trimmed(), r[4], r[5], r[6], r[12], r[13], r[14]}.join('/') : r[4]);
    }
    t.old_ledger_rows = std::max(dr, cr);
    return t;
}

TwoSided daywise_view(const std::vector<LedgerRow>& rows, const QDate& first, const QDate& last) {
    // One pass over the rows, grouped by day in memory, in the table's order within a day.
    std::map<QDate, std::vector<const LedgerRow*>> days;
    std::vector<std::pair<int, const LedgerRow*>> keyed;
    for (const LedgerRow& r : rows) keyed.push_back({r.key(), &r});
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [k, r] : keyed) {
        const auto d = parse_date_text((*r)[2]);
        if (d && first.isValid() && last.isValid() && *d >= first && *d <= last) days[*d].push_back(r);
    }
    TwoSided t;
    int dr = 1, cr = 1;
    for (const auto& [day, list] : days) {
        for (const LedgerRow* p : list) {
            const LedgerRow& r = *p;
            const double d = val(r[8]), c = val(r[9]);
            t.credit_total += c;
            t.debit_total += d;
            if (c != 0) {
                put(t, cr, 9, r[13]);
                entry(t, cr, 6, r[2], c, r[4].trimmed() + "(" + r[14].trimmed() + ") > " + r[5].trimmed());
            }
            if (d != 0) entry(t, dr, 1, r[2], d, r[3] + "(" + r[1] + ")->" + r[19]);
        }
        dr = cr = std::max(dr, cr);
    }
    t.old_ledger_rows = std::max(dr, cr);
    return t;
}

void set_two_sided_heads(LedgerGrid& grid, bool daywise) {
    if (grid.cols() != kCols) grid.set_cols(kCols);
    for (int c = 0; c < kCols; ++c) {
        grid.set_col_width(c, 0);
        grid.set_text_matrix(0, c, QString());
    }
    const std::pair<int, int> widths[] = {{1, 1200}, {2, 1500}, {3, 4500}, {6, 1200}, {7, 1500}, {8, 4500}};
    for (auto [c, w] : widths) grid.set_col_width(c, w);
    for (int c : {1, 6}) grid.set_text_matrix(0, c, QStringLiteral("Date"));
    for (int c : {2, 7}) grid.set_text_matrix(0, c, QStringLiteral("Amount"));
    for (int c : {3, 8}) grid.set_text_matrix(0, c, QStringLiteral("Particular"));
    if (daywise) grid.set_col_width(9, 1500);
}

int write_old_ledger_feed(const LedgerGrid& grid, int old_ledger_rows, const QString& comp_name, const QString& as_on,
                          DbfDatabase& dbf) {
    ensure_report_feed(QStringLiteral("old_led"), dbf);
    dbf.clear(QStringLiteral("old_led"));
    const QDate none(1111, 11, 11);
    auto date_of = [&](const QString& text) {
        const auto d = parse_date_text(text.trimmed());
        return text.trimmed().size() > 5 && d ? *d : none;
    };
    std::vector<QVariantList> rows;
    for (int r = 1; r <= old_ledger_rows; ++r) {
        const QString l = grid.text_matrix(r, 1), rd = grid.text_matrix(r, 6);
        rows.push_back({grid.text_matrix(r, 3), grid.text_matrix(r, 8), val(grid.text_matrix(r, 2)), val(grid.text_matrix(r, 7)),
                        QStringLiteral("A M T            "), QStringLiteral("A M T            "), QStringLiteral("LEDGER                 "),
                        date_of(l), date_of(rd), l, rd, val(grid.text_matrix(r, 9)), comp_name,
                        QStringLiteral("As On Date   ") + as_on, QStringLiteral(".")});
    }
    dbf.insert_rows(QStringLiteral("old_led"),
                    {"lbname", "rbname", "lbamt", "rbamt", "lhead", "rhead", "title", "ldate", "rdate", "ldate_name", "rdate_name",
                     "seq", "comp_name", "add1", "add2"},
                    rows);
    return int(rows.size());
}

} // namespace tavro::ledgers
