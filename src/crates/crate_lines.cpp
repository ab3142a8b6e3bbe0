#include "crates/crate_lines.h"

#include <QSqlRecord>

#include "platform/db/db.h"

namespace tavro::crates {

namespace {

QString table(const char* base, int firm) { return quoted_identifier(firm_table_name(QLatin1String(base), firm)); }

QVariant max_number(Db& db, const QString& sql) { return db.scalar(sql); }

void insert_line(Db& db, const QString& table_name, const CrateLine& l, qint64 number, int sale_type) {
    db.execute(QStringLiteral("INSERT INTO ") + table_name +
                   QStringLiteral(" (stk_no, client_code, name, bag, pkg_code, date, item_code, cash_name, sale_type) "
                                  "VALUES (?, ?, ?, ?, ?, ?, '', ?, ?)"),
               {number, l.client_code, l.name, l.bag, l.pkg_code, l.date, l.cash_name, sale_type});
}

} // namespace

qint64 next_crate_number(Db& db, const QString& table_base, int firm) {
    // The index on stk_no answers this from its end.
    const QVariant v = max_number(db, QStringLiteral("SELECT stk_no FROM ") +
                                          quoted_identifier(firm_table_name(table_base, firm)) +
                                          QStringLiteral(" WHERE sale_type <> 99 ORDER BY stk_no DESC LIMIT 1"));
    return (v.isNull() ? 0 : v.toLongLong()) + 1;
}

qint64 next_issue_number(Db& db, int firm) { return next_crate_number(db, QStringLiteral("careti"), firm); }

QString crate_series_lock(const QString& table_base, int firm) {
    return QStringLiteral("tavro_crate_voucher_") + firm_table_name(table_base, firm);
}

qint64 next_journal_number(Db& db, int firm) {
    const QVariant v = max_number(db, QStringLiteral("SELECT MAX(stk_no) FROM ") + table("caretr", firm) +
                                          QStringLiteral(" WHERE sale_type = 99"));
    const qint64 last = v.isNull() ? 0 : v.toLongLong();
    return (last == 0 ? kFirstJournalNo - 1 : last) + 1;
}

CrateVoucher::CrateVoucher(Db& db, Kind kind, int firm) : db_(db), kind_(kind), firm_(firm) { start(); }

void CrateVoucher::start() {
    taken_ = false;
    number_ = kind_ == Kind::Issue ? next_issue_number(db_, firm_) : next_journal_number(db_, firm_);
}

template <typename Write>
qint64 CrateVoucher::save(Write&& write) {
    // The number is taken at the first save: under the series' lock, so that a clerk who opened a
    // voucher at the same moment moves on to the next number instead of joining this one.
    NamedLock lock(db_, crate_series_lock(kind_ == Kind::Issue ? QStringLiteral("careti") : QStringLiteral("caretr"), firm_));
    qint64 number = number_;
    db_.transaction([&] {
        if (!taken_) number = kind_ == Kind::Issue ? next_issue_number(db_, firm_) : next_journal_number(db_, firm_);
        write(number);
    });
    number_ = number;
    taken_ = true;
    return number;
}

qint64 CrateVoucher::save_issue(const CrateLine& line) {
    return save([&](qint64 number) { insert_line(db_, table("careti", firm_), line, number, 0); });
}

qint64 CrateVoucher::save_journal(const CrateLine& debit, const CrateLine& credit) {
    return save([&](qint64 number) {
        CrateLine d = debit, c = credit;
        d.cash_name = credit.name;
        c.cash_name = debit.name;
        insert_line(db_, table("careti", firm_), d, number, kJournalSaleType);
        insert_line(db_, table("caretr", firm_), c, number, kJournalSaleType);
    });
}

int delete_crate_journal(Db& db, int firm, qint64 number) {
    int rows = 0;
    db.transaction([&] {
        for (const char* base : {"careti", "caretr"})
            rows += db.execute(QStringLiteral("DELETE FROM ") + table(base, firm) +
                                   QStringLiteral(" WHERE stk_no = ? AND sale_type = 99"),
                               {number});
    });
    return rows;
}

QStringList family_party_codes(Db& db, const QString& party_code, const QString& family_code) {
    if (family_code.trimmed().isEmpty()) return {party_code};
    QStringList codes;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT code FROM tbl_client WHERE family_code = ?"), {family_code}))
        codes << r.value(0).toString();
    return codes.isEmpty() ? QStringList{party_code} : codes;
}

std::vector<PackingBalance> family_crate_balances(Db& db, const QStringList& codes, const std::vector<int>& firms) {
    if (codes.isEmpty() || firms.empty()) return {};
    QStringList marks;
    for (qsizetype i = 0; i < codes.size(); ++i) marks << QStringLiteral("?");
    const QString set = QStringLiteral("(") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    QStringList parts;
    QVariantList binds;
    auto part = [&](const char* base, int firm, const QString& who, int copies, bool back) {
        parts << QStringLiteral("SELECT pkg_code, %1 AS o, %2 AS b FROM %3 WHERE UPPER(LEFT(pkg_code, 5)) = 'CRATE' AND (%4)")
                     .arg(back ? QStringLiteral("0") : QStringLiteral("bag"), back ? QStringLiteral("bag") : QStringLiteral("0"),
                          table(base, firm), who);
        for (int i = 0; i < copies; ++i)
            for (const QString& c : codes) binds << c;
    };
    for (int firm : firms) {
        // A sale line counts once when its buyer, cash party or loading customer is of the
        // family: three keyed lookups, each leaving out what an earlier one took.
        part("sale", firm, QStringLiteral("client_code IN %1").arg(set), 1, false);
        part("sale", firm, QStringLiteral("cash_code IN %1 AND client_code NOT IN %1").arg(set), 2, false);
        part("sale", firm, QStringLiteral("load_cust IN %1 AND client_code NOT IN %1 AND cash_code NOT IN %1").arg(set), 3,
             false);
        part("careto", firm, QStringLiteral("client_code IN %1").arg(set), 1, false);
        part("careti", firm, QStringLiteral("client_code IN %1").arg(set), 1, false);
        part("caretr", firm, QStringLiteral("client_code IN %1").arg(set), 1, true);
    }
    // Only packings of the master count, each name once.
    const QString sql = QStringLiteral("SELECT p.name, SUM(u.o), SUM(u.b) FROM (") +
                        parts.join(QStringLiteral(" UNION ALL ")) +
                        QStringLiteral(") u JOIN (SELECT DISTINCT name FROM packing) p ON p.name = u.pkg_code "
                                       "GROUP BY p.name HAVING SUM(u.o) <> 0 OR SUM(u.b) <> 0 ORDER BY p.name");
    std::vector<PackingBalance> out;
    for (const QSqlRecord& r : db.records(sql, binds))
        out.push_back({r.value(0).toString(), r.value(1).toDouble(), r.value(2).toDouble()});
    return out;
}

QString plain_number(double value) {
    QString s = QString::number(value, 'f', 6);
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.')))) s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QStringList crate_balance_lines(const std::vector<PackingBalance>& balances) {
    QStringList lines;
    double total = 0;
    for (const PackingBalance& b : balances) {
        lines << b.packing + QStringLiteral(" -> ") + plain_number(b.balance());
        total += b.balance();
    }
    if (lines.isEmpty()) return lines;
    lines << QString() << QString(37, QLatin1Char('-')) << QStringLiteral("Total     ") + QStringLiteral(" -> ") + plain_number(total);
    return lines;
}

} // namespace tavro::crates
