// The outstanding list: one ordered query, grouped into customer blocks in memory.
#include "outstanding/base/outstanding_list.h"

#include <QSqlRecord>
#include <cmath>

#include "core/kalam_engine.h"
#include "platform/db/date_column.h"
#include "platform/text/vb.h"

namespace tavro::outstanding {

double round_even(double x) {
    // The amounts are money with at most a few decimals: settle the binary noise first.
    const double r = std::round(x * 100.0) / 100.0;
    return std::nearbyint(r);   // the default rounding mode: halves to even
}

std::vector<double> kalam_discounts(const std::vector<FirmPart>& parts, double day_gross, int days,
                                    const DiscountRule& rule, double rate) {
    std::vector<double> disc(size_t(std::max(rule.last_firm, 0)), 0.0);
    if (days > rule.window_days) return disc;
    double running = 0;
    for (const FirmPart& p : parts) {
        running += p.gross;
        const bool earns = running >= rule.min_gross || day_gross >= rule.min_gross;
        if (earns && p.firm >= 1 && p.firm <= rule.last_firm) disc[size_t(p.firm - 1)] += rate * p.gross / 100.0;
    }
    return disc;
}

int OutstandingList::block_of(int row) const {
    for (int r = std::min(row, int(rows.size()) - 1); r >= 0; --r)
        if (rows[size_t(r)].kind == RowKind::Name) return r;
    return -1;
}

std::vector<const ListRow*> OutstandingList::kalams_of(const QString& code) const {
    std::vector<const ListRow*> out;
    for (const ListRow& r : rows)
        if (r.kind == RowKind::Kalam && r.code == code) out.push_back(&r);
    return out;
}

namespace {

struct SourceRow {
    QString code, name, expiry, mobile;
    int firm = 0, days = 0;
    double gross = 0, balance = 0, advance = 0, day_gross = 0;
};

// The reminder marks: every customer unmarked, then those with a qualifying kalam marked.
void mark_reminders(const QString& table, const ListFilter& f, Db& db) {
    const char* op = f.days_rule == DaysRule::Exactly ? " = ?" : f.days_rule == DaysRule::Other ? " <> ?" : " >= ?";
    db.transaction([&] {
        db.execute(QStringLiteral("UPDATE tbl_client SET intr_per3 = 0"));
        db.execute(QStringLiteral("UPDATE tbl_client c SET c.intr_per3 = 1 WHERE c.code IN (SELECT o.code FROM ") + table +
                       QStringLiteral(" o WHERE o.balance <> 0 AND o.days") + QLatin1String(op) + QLatin1Char(')'),
                   {f.due_days});
    });
}

std::vector<SourceRow> read_rows(const OutstandingProfile& profile, const ListFilter& f, Db& db) {
    const QString table = checked_identifier(profile.source_table);
    QString where;
    QVariantList binds;
    if (f.marked) {
        where = QStringLiteral(" WHERE o.code IN (SELECT code FROM tbl_client WHERE UPPER(ctcl) = 'YES')");
    } else if (!trim(f.prefix).isEmpty()) {
        where = QStringLiteral(" WHERE o.name LIKE ?");
        QString p = trim(f.prefix);
        p.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('%'), QStringLiteral("\\%"))
            .replace(QLatin1Char('_'), QStringLiteral("\\_"));
        binds << p + QLatin1Char('%');
    } else if (f.due_days != 0) {
        mark_reminders(table, f, db);
        where = QStringLiteral(" WHERE o.code IN (SELECT code FROM tbl_client WHERE intr_per3 = 1)");
    }
    const QString sql =
        QStringLiteral("SELECT code, name, expiry, firm, gross_amt, balance, days, advance, COALESCE(mobile1, ''), day_gross "
                       "FROM (SELECT o.*, SUM(o.gross_amt) OVER (PARTITION BY o.code, o.expiry) AS day_gross, o.expiry_dt FROM ") +
        table + QStringLiteral(" o") + where + QStringLiteral(") t WHERE balance <> 0 ORDER BY name, ") +
        dates::col(QStringLiteral("expiry")) + QStringLiteral(", code, firm, id");
    std::vector<SourceRow> out;
    QSqlQuery q = db.query(sql, binds);
    while (q.next()) {
        SourceRow r;
        r.code = q.value(0).toString();
        r.name = q.value(1).toString();
        r.expiry = q.value(2).toString();
        r.firm = q.value(3).toInt();
        r.gross = q.value(4).toDouble();
        r.balance = q.value(5).toDouble();
        r.days = q.value(6).toInt();
        r.advance = q.value(7).toDouble();
        r.mobile = q.value(8).toString();
        r.day_gross = q.value(9).toDouble();
        out.push_back(r);
    }
    return out;
}

} // namespace

OutstandingList build_outstanding_list(const OutstandingProfile& profile, const ListRequest& request, Db& db) {
    const ListFilter& f = request.filter;
    const std::vector<SourceRow> src = read_rows(profile, f, db);
    OutstandingList list;
    if (src.empty()) return list;
    const size_t nb = profile.bucket_starts.size() + 1;
    std::vector<double> grand(nb, 0.0);
    const QString opening = request.opening_day.isValid() ? format_date(request.opening_day) : QString();

    // The customers' codes in list order, for the crate lines.
    QStringList codes;
    for (const SourceRow& r : src)
        if (codes.isEmpty() || codes.back() != r.code) codes << r.code;
    const std::map<QString, CrateLines> crates = request.crates ? request.crates(codes) : std::map<QString, CrateLines>{};

    size_t i = 0;
    while (i < src.size()) {
        const QString code = src[i].code;
        ListRow head;
        head.kind = RowKind::Name;
        head.code = code;
        head.name = src[i].name;
        head.mobile = src[i].mobile;
        list.rows.push_back(head);
        ++list.customers;
        const double advance = src[i].advance;
        if (advance != 0) list.advances[code] = advance;
        std::vector<double> sub(nb, 0.0);
        double due = 0;
        while (i < src.size() && src[i].code == code) {
            ListRow k;
            k.kind = RowKind::Kalam;
            k.code = code;
            k.name = src[i].name;
            k.date = src[i].expiry;
            k.opening_mark = !opening.isEmpty() && trim(k.date) == opening;
            k.days = src[i].days;
            const double day_gross = src[i].day_gross;
            while (i < src.size() && src[i].code == code && src[i].expiry == k.date) {
                k.parts.push_back({src[i].firm, src[i].gross, src[i].balance});
                k.gross += src[i].gross;
                k.balance += src[i].balance;
                ++i;
            }
            k.disc = kalam_discounts(k.parts, day_gross, k.days, profile.discount, profile.discount.rate);
            for (double& d : k.disc) {
                d = round_even(d);
                k.disc_total += d;
            }
            k.bucket = kalam::age_bucket(k.days, profile.bucket_starts);
            sub[size_t(k.bucket)] += k.balance;
            grand[size_t(k.bucket)] += k.balance;
            due += k.balance;
            k.total_due = due;
            list.rows.push_back(k);
        }
        ListRow st;
        st.kind = RowKind::Subtotal;
        st.code = code;
        st.name = head.name;
        st.buckets = sub;
        st.total_due = due;
        st.balance = due;
        list.rows.push_back(st);
        if (auto c = crates.find(code); c != crates.end()) {
            if (c->second.debit != 0) {
                ListRow cr{.kind = RowKind::CrateDebit, .code = code, .name = head.name};
                cr.balance = c->second.debit;
                list.rows.push_back(cr);
            }
            if (c->second.credit != 0) {
                ListRow cr{.kind = RowKind::CrateCredit, .code = code, .name = head.name};
                cr.balance = c->second.credit;
                list.rows.push_back(cr);
            }
        }
        if (f.show_advance && advance > 0) {
            ListRow a{.kind = RowKind::Advance, .code = code, .name = head.name};
            a.balance = advance;
            list.rows.push_back(a);
            ListRow n{.kind = RowKind::NetBalance, .code = code, .name = head.name};
            n.balance = due - advance;
            list.rows.push_back(n);
        }
    }
    if (trim(f.prefix).isEmpty()) {
        ListRow g;
        g.kind = RowKind::GrandTotal;
        g.buckets = grand;
        for (double b : grand) g.total_due += b;
        g.balance = g.total_due;
        list.rows.push_back(g);
    }
    return list;
}

} // namespace tavro::outstanding
