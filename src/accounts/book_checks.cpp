#include "accounts/book_checks.h"

#include <QSqlRecord>

#include "platform/db/date_column.h"
#include "platform/text/vb.h"

namespace tavro::books {
namespace {

QString T(const char* base, int firm) { return quoted_identifier(firm_table_name(QLatin1String(base), firm)); }

// Two amounts differ when they are a paisa or more apart.
QString differ(const QString& a, const QString& b) { return QStringLiteral("ABS((%1) - (%2)) >= 0.005").arg(a, b); }

QString text_of(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Appends the rows of a query (three columns: key, name, amount) for one firm.
void list_rows(Db& db, BookCheck& out, int firm, const QString& sql) {
    QSqlQuery q = db.query(sql);
    while (q.next()) out.rows.push_back({firm, text_of(q.value(0)), text_of(q.value(1)), text_of(q.value(2))});
}

BookCheck listing(const std::vector<int>& firms, Db& db, const std::function<QString(int)>& sql) {
    BookCheck out{{QStringLiteral("Sno"), QStringLiteral("Stk no"), QStringLiteral("name"), QStringLiteral("amt")}, {}, {}};
    for_each_firm(firms, out.skipped, [&](int n) { list_rows(db, out, n, sql(n)); });
    return out;
}

double total(Db& db, const QString& sql) { return db.scalar(sql).toDouble(); }

} // namespace

bool BookCheck::clean() const {
    for (const CheckRow& r : rows)
        if (!r.gap) return false;
    return true;
}

std::vector<int> firms_upto(int last) {
    std::vector<int> f;
    for (int n = 1; n <= std::max(1, last); ++n) f.push_back(n);
    return f;
}

void for_each_firm(const std::vector<int>& firms, QStringList& skipped, const std::function<void(int)>& fn) {
    for (int n : firms) {
        try {
            fn(n);
        } catch (const DbError& e) {
            skipped << QStringLiteral("Firm %1: %2").arg(n).arg(e.text());
        }
    }
}

QString sale_line_parts() {
    return QStringLiteral("amt + mtax + comm + dal + bardana + other_chg + tulai + loading + user_charge");
}
QString sale_net_differs() { return differ(QStringLiteral("net_amt"), sale_line_parts()); }

QString arrival_net_sale() { return QStringLiteral("IF(stk_comp = 0, 0, gross_sale - tot_exp)"); }

const QStringList& lot_expense_heads() {
    static const QStringList heads = {
        QStringLiteral("majuri"),          QStringLiteral("post"),          QStringLiteral("sutli"),
        QStringLiteral("bank_exp"),        QStringLiteral("misc"),          QStringLiteral("transport"),
        QStringLiteral("advance"),         QStringLiteral("interst"),       QStringLiteral("cold_bhada"),
        QStringLiteral("cold_majuri"),     QStringLiteral("cold_truck_load"), QStringLiteral("cold_truck_unload"),
        QStringLiteral("bardana")};
    return heads;
}

QString lot_expense_total(const QString& alias) {
    QStringList parts;
    for (const QString& h : lot_expense_heads()) parts << (alias.isEmpty() ? h : alias + QLatin1Char('.') + h);
    return parts.join(QStringLiteral(" + "));
}

BookCheck net_amount_check(const std::vector<int>& firms, Db& db) {
    BookCheck out = listing(firms, db, [](int n) {
        return QStringLiteral("SELECT stk_no, name, amt FROM %1 WHERE ROUND(net_amt, 0) <> ROUND(%2, 0) ORDER BY stk_no, id")
            .arg(T("sale", n), sale_line_parts());
    });
    const bool first_half = !out.rows.empty();
    BookCheck arrivals = listing(firms, db, [](int n) {
        return QStringLiteral("SELECT stk_no, f_name, net_sale FROM %1 WHERE ROUND(net_sale, 0) <> ROUND(%2, 0) ORDER BY stk_no")
            .arg(T("stock1", n), arrival_net_sale());
    });
    if (first_half && !arrivals.rows.empty()) out.rows.push_back({0, {}, {}, {}, true});
    out.rows.insert(out.rows.end(), arrivals.rows.begin(), arrivals.rows.end());
    for (const QString& s : arrivals.skipped)
        if (!out.skipped.contains(s)) out.skipped << s;
    return out;
}

BookCheck arrival_sale_check(const std::vector<int>& firms, Db& db) {
    return listing(firms, db, [](int n) {
        return QStringLiteral("SELECT a.stk_no, a.f_name, b.amt FROM %1 a JOIN (SELECT stk_no, SUM(gross_amt) AS amt FROM %2 "
                              "GROUP BY stk_no) b ON a.stk_no = b.stk_no WHERE a.pur_flag <> 1 AND %3 ORDER BY a.stk_no")
            .arg(T("stock1", n), T("sale", n), differ(QStringLiteral("a.gross_sale"), QStringLiteral("b.amt")));
    });
}

BookCheck arrival_expense_check(const std::vector<int>& firms, Db& db) {
    return listing(firms, db, [](int n) {
        return QStringLiteral("SELECT a.stk_no, a.f_name, b.amt FROM %1 a JOIN (SELECT s_no, SUM(tot_exp) AS amt FROM %2 "
                              "GROUP BY s_no) b ON a.stk_no = b.s_no WHERE a.pur_flag <> 1 AND %3 ORDER BY a.stk_no")
            .arg(T("stock1", n), T("stock2", n), differ(QStringLiteral("a.tot_exp"), QStringLiteral("b.amt")));
    });
}

BookCheck loading_journal_check(const std::vector<int>& firms, Db& db) {
    BookCheck out = listing(firms, db, [](int n) {
        return QStringLiteral("SELECT a.dname, a.vdate, a.debit_amt FROM %1 a JOIN (SELECT client_code, `date`, SUM(bikri) AS amt "
                              "FROM l1 GROUP BY client_code, `date`) b ON a.debit_acc = b.client_code AND a.ref_no = b.`date` "
                              "WHERE a.type = 'JEB' AND %2 ORDER BY %3, a.id")
            .arg(T("cash", n), differ(QStringLiteral("a.debit_amt"), QStringLiteral("b.amt")), dates::col(QStringLiteral("a.vdate")));
    });
    out.heads = QStringList{QStringLiteral("Sno"), QStringLiteral("Client"), QStringLiteral("Date"), QStringLiteral("Amt")};
    return out;
}

BookCheck lots_without_header(const std::vector<int>& firms, Db& db) {
    BookCheck out = listing(firms, db, [](int n) {
        return QStringLiteral("SELECT DISTINCT l.s_no, COUNT(*), '' FROM %1 l WHERE NOT EXISTS (SELECT 1 FROM %2 h "
                              "WHERE h.stk_no = l.s_no) GROUP BY l.s_no ORDER BY l.s_no")
            .arg(T("stock2", n), T("stock1", n));
    });
    out.heads = QStringList{QStringLiteral("Sno"), QStringLiteral("Stk no"), QStringLiteral("Lots"), QString()};
    return out;
}

BookCheck duplicate_keys(int firm, Db& db) {
    BookCheck out{{QStringLiteral("Sno"), QStringLiteral("Particular"), QStringLiteral("Kind"), QStringLiteral("Times")}, {}, {}};
    const std::vector<std::pair<QString, QString>> keys = {
        {QStringLiteral("account code"), QStringLiteral("SELECT code, COUNT(*) FROM tbl_client GROUP BY code HAVING COUNT(*) > 1 ORDER BY code")},
        {QStringLiteral("arrival number"), QStringLiteral("SELECT stk_no, COUNT(*) FROM %1 GROUP BY stk_no HAVING COUNT(*) > 1 "
                                                          "ORDER BY stk_no").arg(T("stock1", firm))},
        {QStringLiteral("voucher number"), QStringLiteral("SELECT CONCAT(type, ' ', voc_no), COUNT(DISTINCT vdate) FROM %1 "
                                                          "GROUP BY type, voc_no HAVING COUNT(DISTINCT vdate) > 1 ORDER BY type, voc_no")
                                               .arg(T("cash", firm))}};
    for_each_firm({firm}, out.skipped, [&](int n) {
        for (const auto& [kind, sql] : keys) {
            QSqlQuery q = db.query(sql);
            while (q.next()) out.rows.push_back({n, q.value(0).toString(), kind, q.value(1).toString()});
        }
    });
    return out;
}

QStringList stray_lot_expenses(int firm, Db& db) {
    QStringList lines;
    QSqlQuery q = db.query(QStringLiteral("SELECT s_no, party FROM %1 WHERE comm_ret <> 1 AND (majuri > 0 OR transport > 0 "
                                          "OR post > 0) ORDER BY s_no, id")
                               .arg(T("stock2", firm)));
    while (q.next()) lines << q.value(0).toString() + QStringLiteral(" -> ") + q.value(1).toString();
    return lines;
}

QStringList system_check(int firm, Db& db) {
    QStringList out;
    const QString sale = T("sale", firm), stock1 = T("stock1", firm), stock2 = T("stock2", firm), cash = T("cash", firm);
    const QString p11 = QStringLiteral("###########.#0"), p10 = QStringLiteral("##########.#0"),
                  p14 = QStringLiteral("##############.#0");
    const auto paisa_equal = [](double a, double b) { return std::abs(a - b) < 0.005; };

    // The sale lines' three totals in one pass: commission sales, direct sales of the firm's own
    // stock and sales of purchased stock.
    const auto sums = db.records(QStringLiteral("SELECT SUM(IF(sale_type = 0, amt, 0)), SUM(IF(stk_no = 0 AND sale_type = 1, gross_amt, 0)), "
                                                "SUM(IF(stk_no <> 0 AND sale_type = 1, gross_amt, 0)) FROM %1")
                                     .arg(sale))
                          .front();

    // Sale against arrivals.
    const double s = sums.value(0).toDouble();
    out << QStringLiteral("Sale Gross = ") + format_number(s, p11);
    const double k = total(db, QStringLiteral("SELECT SUM(gross_sale) FROM %1 WHERE stk_comp = 1 AND pur_flag = 0").arg(stock1));
    out << QStringLiteral("Stock Gross = ") + format_number(k, p11);
    const QVariant open = db.scalar(QStringLiteral("SELECT SUM(gross_sale) FROM %1 WHERE stk_comp = 0 AND pur_flag = 0").arg(stock1));
    const double a = open.isNull() ? 0 : open.toDouble();
    if (!open.isNull()) out << QStringLiteral("Amanti Gross = ") + format_number(a, p11);
    out << (paisa_equal(k + a, s) ? QStringLiteral("Part 1 okay") : QStringLiteral("Part 1 Diff = ") + format_number(s - (k + a), p10));
    out << kCheckSeparator;

    // Sale lines not equal to their parts.
    {
        QSqlQuery q = db.query(QStringLiteral("SELECT stk_no, id FROM %1 WHERE %2 ORDER BY stk_no, id").arg(sale, sale_net_differs()));
        bool any = false;
        while (q.next()) {
            any = true;
            out << q.value(0).toString() + QStringLiteral(" /// ") + q.value(1).toString();
        }
        if (!any) out << QStringLiteral("Part 2 okay") << kCheckSeparator;
    }
    // Unbalanced vouchers.
    {
        QSqlQuery q = db.query(QStringLiteral("SELECT voc_no, id FROM %1 WHERE %2 ORDER BY voc_no, id")
                                   .arg(cash, differ(QStringLiteral("debit_amt"), QStringLiteral("credit_amt"))));
        bool any = false;
        while (q.next()) {
            any = true;
            out << q.value(0).toString() + QStringLiteral(" /// ") + q.value(1).toString();
        }
        if (!any) out << QStringLiteral("Part 3 okay") << kCheckSeparator;
    }
    // Expenses of arrivals against their lots.
    const double e1 = total(db, QStringLiteral("SELECT SUM(tot_exp) FROM %1").arg(stock1));
    out << QStringLiteral("sTOCK1 eXP = ") + format_number(e1, p11);
    const double e2 = total(db, QStringLiteral("SELECT SUM(l.tot_exp) FROM %1 l WHERE NOT EXISTS (SELECT 1 FROM %2 h "
                                               "WHERE h.stk_no = l.s_no AND h.pur_flag = 1)")
                                    .arg(stock2, stock1));
    out << QStringLiteral("Stock2 eXP = ") + format_number(e2, p11);
    out << (paisa_equal(e1, e2) ? QStringLiteral("Part 4 okay") : QStringLiteral("Part 4 Diff = ") + format_number(e1 - e2, p10));
    out << kCheckSeparator;

    // Arrivals booked to a party that is not a farmer, sale lines to one that is not a customer.
    const auto first_name = [&](const QString& sql) {
        const auto rows = db.records(sql);
        return rows.empty() ? std::optional<QString>() : std::optional<QString>(rows.front().value(0).toString());
    };
    const auto farmer = first_name(QStringLiteral("SELECT a.f_name FROM %1 a JOIN tbl_client b ON a.g_ldgr = b.code "
                                                  "WHERE b.client_group <> 'C54' ORDER BY a.stk_no LIMIT 1")
                                       .arg(stock1));
    out << farmer.value_or(QStringLiteral("PArt 5 Okay")) << kCheckSeparator;
    const auto buyer = first_name(QStringLiteral("SELECT a.name FROM %1 a JOIN tbl_client b ON a.client_code = b.code "
                                                 "WHERE b.client_group <> 'J61' ORDER BY a.id LIMIT 1")
                                      .arg(sale));
    out << buyer.value_or(QStringLiteral("Part 6 Okay")) << kCheckSeparator;

    // The span of voucher dates (only dates that read as dates).
    const QString dated = dates::col(QStringLiteral("vdate"));
    const auto first = first_name(QStringLiteral("SELECT vdate FROM %1 WHERE %2 IS NOT NULL ORDER BY %2 LIMIT 1").arg(cash, dated));
    if (first) {
        const auto last =
            first_name(QStringLiteral("SELECT vdate FROM %1 WHERE %2 IS NOT NULL ORDER BY %2 DESC LIMIT 1").arg(cash, dated));
        out << QStringLiteral("Start") + *first << QStringLiteral("End ") + last.value_or(QString());
    }
    out << kCheckSeparator;

    // Direct sales of the firm's own stock, and sales of purchased stock.
    out << QStringLiteral("Direct Sale A/c from own firms stk_no(0) ") +
               format_number(sums.value(1).toDouble(), p14);
    out << QStringLiteral("Sale A/c from purchase other stk_no(0) ") + format_number(sums.value(2).toDouble(), p14);
    return out;
}

} // namespace tavro::books
