#include "accounts/balance_passes.h"

#include "platform/db/date_column.h"
#include "platform/db/schema.h"

#include <vector>

namespace tavro::balance_passes {

QString PassContext::table(const QString& base) const { return firm_table_name(base, firm()); }
QString PassContext::table(const QString& base, int f) const { return firm_table_name(base, f); }

namespace {

QVariant as_on(const PassContext& c) { return dates::value(c.st().as_on); }
QVariant split(const PassContext& c) { return dates::value(c.split_date); }

// Adds the amounts of a "code, amt" select to a column of the accounts that the join picks
// (by default the account with that code), where keep holds.
void post_per_key(Db& db, const QString& column, const QString& code_amt_select, const QVariantList& binds,
                  const QString& keep = QStringLiteral("b.amt <> 0"),
                  const QString& join = QStringLiteral("c.code = b.code")) {
    const QString col = quoted_identifier(column);
    db.execute(QStringLiteral("UPDATE tbl_client c JOIN (") + code_amt_select + QStringLiteral(") b ON ") + join +
                   QStringLiteral(" SET c.") + col + QStringLiteral(" = c.") + col + QStringLiteral(" + b.amt WHERE ") +
                   keep,
               binds);
}

QString sums_per(const QString& key, const QString& amount, const QString& from, const QString& where) {
    return QStringLiteral("SELECT ") + key + QStringLiteral(" AS code, SUM(") + amount + QStringLiteral(") AS amt FROM ") +
           from + QStringLiteral(" WHERE ") + where + QStringLiteral(" GROUP BY ") + key;
}

// Adds one total ("SELECT SUM(..) AS amt ...") to a column of the accounts chosen by a condition
// on c; a total over no rows (NULL) posts nothing.
void post_total(Db& db, const QString& column, const QString& total_select, QVariantList binds,
                const QString& accounts, const QVariantList& account_binds,
                const QString& keep = QStringLiteral("b.amt IS NOT NULL")) {
    const QString col = quoted_identifier(column);
    binds << account_binds;
    db.execute(QStringLiteral("UPDATE tbl_client c CROSS JOIN (") + total_select + QStringLiteral(") b SET c.") + col +
                   QStringLiteral(" = c.") + col + QStringLiteral(" + b.amt WHERE ") + keep + QStringLiteral(" AND ") +
                   accounts,
               binds);
}

const QString kFamily = QStringLiteral("UPPER(TRIM(c.family_code)) = ?");
const QString kCode = QStringLiteral("c.code = ?");

// Several sums of one scan, each to the accounts of its head (by family): one select, one update.
struct HeadSum {
    QString amount;   // expression summed
    QString head;     // family code in capitals
};
void post_heads(Db& db, const QString& column, const std::vector<HeadSum>& heads, const QString& from,
                const QString& where, QVariantList binds) {
    if (heads.empty()) return;
    QStringList sums;
    QStringList cases;
    QStringList marks;
    QVariantList case_binds;
    QVariantList in_binds;
    for (size_t i = 0; i < heads.size(); ++i) {
        const QString a = QStringLiteral("a") + QString::number(i);
        sums << QStringLiteral("COALESCE(SUM(") + heads[i].amount + QStringLiteral("), 0) AS ") + a;
        cases << QStringLiteral("WHEN ? THEN b.") + a;
        case_binds << heads[i].head;
        marks << QStringLiteral("?");
        in_binds << heads[i].head;
    }
    // One head may take several sums (a column posted twice): the CASE adds the first; the others
    // follow by a second statement, so each sum is added once.
    QStringList seen;
    std::vector<HeadSum> first;
    std::vector<HeadSum> again;
    for (const HeadSum& h : heads) (seen.contains(h.head) ? again : first).push_back(h), seen << h.head;
    if (!again.empty()) {
        post_heads(db, column, first, from, where, binds);
        post_heads(db, column, again, from, where, binds);
        return;
    }
    const QString col = quoted_identifier(column);
    binds << case_binds << in_binds;
    db.execute(QStringLiteral("UPDATE tbl_client c CROSS JOIN (SELECT ") + sums.join(QStringLiteral(", ")) +
                   QStringLiteral(" FROM ") + from + QStringLiteral(" WHERE ") + where + QStringLiteral(") b SET c.") + col +
                   QStringLiteral(" = c.") + col + QStringLiteral(" + CASE UPPER(TRIM(c.family_code)) ") +
                   cases.join(QLatin1Char(' ')) + QStringLiteral(" ELSE 0 END WHERE UPPER(TRIM(c.family_code)) IN (") +
                   marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
               binds);
}

QString in_date(const QString& column) { return dates::up_to(column); }

} // namespace

// ---- Stock valuation as on the date ----------------------------------------------------------

void prepare_stock_expense_table(Db& db) {
    // The connection's own copy, with the date twins the passes filter on.
    const schema::TableDecl* decl = nullptr;
    for (const schema::TableDecl& t : schema::tables())
        if (t.name == QLatin1String("temp_stk_exp")) decl = &t;
    if (!decl) throw std::logic_error("temp_stk_exp is not declared");
    db.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_stk_exp"));
    db.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_stk_exp (\n") + schema::full_body(*decl) +
               QStringLiteral("\n) ") + decl->options);
}

void rebuild_stock_expense(const PassContext& c) {
    Db& db = c.db;
    const QVariant d = as_on(c);
    const QString sale = c.table(QStringLiteral("sale"));
    db.execute(QStringLiteral("DELETE FROM temp_stk_exp"));
    // Arrivals dated after the date are left out; an undated one stays (it is never "after").
    db.execute(QStringLiteral("INSERT INTO temp_stk_exp SELECT * FROM ") + c.table(QStringLiteral("stk_exp")) +
                   QStringLiteral(" WHERE NOT (") + dates::after(QStringLiteral("date")) + QStringLiteral(") OR ") +
                   dates::col(QStringLiteral("date")) + QStringLiteral(" IS NULL"),
               {d});
    // Completion: the latest sale of the arrival, whatever its date.
    db.execute(QStringLiteral("UPDATE temp_stk_exp t JOIN (SELECT stk_no, MAX(") + dates::col(QStringLiteral("date")) +
               QStringLiteral(") AS last FROM ") + sale +
               QStringLiteral(" GROUP BY stk_no) s ON t.stk_no = s.stk_no "
                              "SET t.date_comp = DATE_FORMAT(s.last, '%d/%m/%Y') WHERE s.last IS NOT NULL"));
    // Completed after the date: not yet completed on it.
    db.execute(QStringLiteral("UPDATE temp_stk_exp SET stk_comp = 0, gross_sale = 0, tot_Exp = 0, net_sale = 0 WHERE ") +
                   dates::after(QStringLiteral("date_comp")),
               {d});
    db.execute(QStringLiteral("UPDATE temp_stk_exp t JOIN (SELECT stk_no, SUM(amt) AS amt FROM ") + sale +
                   QStringLiteral(" WHERE ") + in_date(QStringLiteral("date")) +
                   QStringLiteral(" GROUP BY stk_no) s ON t.stk_no = s.stk_no SET t.gross_sale = s.amt"),
               {d});
    db.execute(QStringLiteral("UPDATE temp_stk_exp t JOIN ") + c.table(QStringLiteral("stock1")) +
               QStringLiteral(" b ON t.stk_no = b.stk_no SET t.party = b.g_ldgr"));
}

// ---- Openings --------------------------------------------------------------------------------

void add_openings(Db& db, const QString& table, int firm, bool skip_sub_parties) {
    db.execute(QStringLiteral("UPDATE tbl_client c JOIN (SELECT client_id AS code, SUM(amount) AS amt FROM ") +
                   quoted_identifier(checked_identifier(table)) +
                   QStringLiteral(" WHERE firm = ? GROUP BY client_id) b ON c.code = b.code SET c.opening = c.opening + b.amt") +
                   (skip_sub_parties ? QStringLiteral(" WHERE c.client_group <> 'C541'") : QString()),
               {firm});
}

std::optional<double> post_opening_difference(Db& db) {
    const QVariant v = db.scalar(QStringLiteral("SELECT ROUND(SUM(opening), 2) FROM tbl_client"));
    if (v.isNull()) return std::nullopt;
    const double t = v.toDouble();
    if (qAbs(t) < 0.005) return std::nullopt;
    // The whole difference, to the paisa: the opening side then agrees exactly.
    db.execute(QStringLiteral("UPDATE tbl_client SET opening = 0, debit_amt = ?, credit_amt = ? "
                              "WHERE UPPER(family_code) = 'DIFF_OPEN'"),
               {t < 0 ? -t : 0.0, t < 0 ? 0.0 : t});
    return t;
}

// ---- Lots and purchases ----------------------------------------------------------------------

namespace {
// GOOD: the gross sale of the arrivals not completed on the date (set, not added).
void set_unsold_stock(const PassContext& c) {
    c.db.execute(QStringLiteral("UPDATE tbl_client c CROSS JOIN (SELECT SUM(gross_sale) AS amt FROM temp_stk_exp WHERE ") +
                     in_date(QStringLiteral("date")) +
                     QStringLiteral(" AND stk_comp = 0 AND pur_flag = 0) b SET c.credit_amt = b.amt "
                                    "WHERE b.amt IS NOT NULL AND c.code = 'GOOD'"),
                 {as_on(c)});
}
} // namespace

void post_lot_sales(const PassContext& c) {
    if (c.st().variant == QLatin1String("ZU")) {
        post_stock_sales(c);
        return;
    }
    if (c.set().agent == 1 && c.set().comm_agency != 1) {
        post_stock_sales_with_rate_difference(c);
        return;
    }
    const QString amount = c.run.only_gross ? QStringLiteral("gross_sale") : QStringLiteral("net_sale");
    post_per_key(c.db, QStringLiteral("credit_amt"),
                 sums_per(QStringLiteral("g_ldgr"), amount, c.table(QStringLiteral("stock1")),
                          in_date(QStringLiteral("date_r")) + QStringLiteral(" AND stk_comp = 1 AND pur_flag = 0")),
                 {as_on(c)});
    set_unsold_stock(c);
}

void post_stock_sales(const PassContext& c) {
    post_per_key(c.db, QStringLiteral("credit_amt"),
                 sums_per(QStringLiteral("party"), QStringLiteral("net_sale"), QStringLiteral("temp_stk_exp"),
                          in_date(QStringLiteral("date_comp")) + QStringLiteral(" AND stk_comp = 1 AND pur_flag = 0")),
                 {as_on(c)});
    set_unsold_stock(c);
}

void post_stock_sales_with_rate_difference(const PassContext& c) {
    Db& db = c.db;
    const QString lines = QStringLiteral(" FROM ") + c.table(QStringLiteral("sale")) +
                          QStringLiteral(" WHERE rate2 > 0 AND rate2 <> rate AND ") + in_date(QStringLiteral("date"));
    const QString diff = QStringLiteral("(rate - rate2) * (nwt / 40)");
    // The difference comes off the arrivals' gross sale (the run's own copy) ...
    db.execute(QStringLiteral("UPDATE temp_stk_exp t JOIN (SELECT stk_no, SUM(") + diff + QStringLiteral(") AS amt") +
                   lines + QStringLiteral(" GROUP BY stk_no) s ON t.stk_no = s.stk_no SET t.gross_sale = t.gross_sale - s.amt"),
               {as_on(c)});
    db.execute(QStringLiteral("UPDATE temp_stk_exp SET net_sale = gross_sale - tot_Exp"));
    // ... and goes to the accounts of the line's marka.
    post_per_key(db, QStringLiteral("credit_amt"),
                 QStringLiteral("SELECT marka AS code, SUM(") + diff + QStringLiteral(") AS amt") + lines +
                     QStringLiteral(" GROUP BY marka"),
                 {as_on(c)}, QStringLiteral("b.amt <> 0"), QStringLiteral("c.family_code = b.code"));
    post_stock_sales(c);
    const QString v = c.set().firm_code;
    if (v == QLatin1String("JV") || v == QLatin1String("VQD") || v == QLatin1String("TQZ") || v == QLatin1String("UX"))
        return;
    // Sub-parties: each lot counts for its arrival's farmer (read through the header; the lots'
    // stored sub-party codes are left as they are).
    const QString lots = c.table(QStringLiteral("stock2")) + QStringLiteral(" l JOIN ") +
                         c.table(QStringLiteral("stock1")) + QStringLiteral(" h ON l.s_no = h.stk_no");
    const QString where = dates::up_to(QStringLiteral("l.f_Date")) +
                          QStringLiteral(" AND l.comm_ret = 1 AND h.g_ldgr NOT IN ('NO-SUB', 'NO_SUB')");
    post_per_key(db, QStringLiteral("credit_amt"), sums_per(QStringLiteral("h.g_ldgr"), QStringLiteral("l.advance"), lots, where),
                 {as_on(c)});
    post_per_key(db, QStringLiteral("credit_amt"),
                 sums_per(QStringLiteral("h.g_ldgr"), QStringLiteral("l.cold_truck_unload"), lots, where), {as_on(c)},
                 QStringLiteral("b.amt > 0"));
}

void post_sender_lots(const PassContext& c) {
    post_per_key(c.db, QStringLiteral("credit_amt"),
                 sums_per(QStringLiteral("a.s_code"), QStringLiteral("b.misc"),
                          c.table(QStringLiteral("stock1")) + QStringLiteral(" a JOIN ") + c.table(QStringLiteral("stock2")) +
                              QStringLiteral(" b ON a.stk_no = b.s_no"),
                          dates::up_to(QStringLiteral("a.date_r")) + QStringLiteral(" AND a.stk_comp = 1 AND a.pur_flag = 0")),
                 {as_on(c)});
}

void post_lot_purchases(const PassContext& c) {
    Db& db = c.db;
    const QString stock1 = c.table(QStringLiteral("stock1"));
    const QString bought = in_date(QStringLiteral("date")) + QStringLiteral(" AND pur_net <> 0 AND pur_flag = 1");
    post_per_key(db, QStringLiteral("credit_amt"), sums_per(QStringLiteral("g_ldgr"), QStringLiteral("pur_net"), stock1, bought),
                 {as_on(c)}, QStringLiteral("b.amt > 0"));
    post_total(db, QStringLiteral("debit_amt"), QStringLiteral("SELECT SUM(pur_net) AS amt FROM ") + stock1 +
                                                    QStringLiteral(" WHERE ") + bought,
               {as_on(c)}, kCode, {QStringLiteral("PUR")}, QStringLiteral("b.amt > 0"));
    post_total(db, QStringLiteral("credit_amt"),
               QStringLiteral("SELECT SUM(gross_amt) AS amt FROM ") + c.table(QStringLiteral("sale")) + QStringLiteral(" WHERE ") +
                   in_date(QStringLiteral("date")) + QStringLiteral(" AND net_amt > 0 AND sale_type = 1"),
               {as_on(c)}, kCode, {QStringLiteral("SALE")}, QStringLiteral("b.amt > 0"));
    if (c.st().commission_firm && c.set().agent != 1) {
        // Receipts against loading sales, up to the date like every other posting.
        post_total(db, QStringLiteral("credit_amt"),
                   QStringLiteral("SELECT SUM(amt) AS amt FROM l3 WHERE amt > 0 AND ") + in_date(QStringLiteral("date")),
                   {as_on(c)}, kCode, {QStringLiteral("OLD-LOADSALE")}, QStringLiteral("b.amt > 0"));
    }
}

// ---- Lot expenses ----------------------------------------------------------------------------

void post_lot_expenses(const PassContext& c) {
    const bool skip_misc = c.set().agent == 1 && c.set().comm_agency == 1;
    std::vector<HeadSum> heads;
    auto add = [&](const char* amount, const char* head) {
        if (skip_misc && QLatin1String(amount) == QLatin1String("misc")) return;
        heads.push_back({QString::fromLatin1(amount), QString::fromLatin1(head)});
    };
    if (c.set().stk_exp_seperate == 1) {
        // From the arrivals as on the date; the gunny bags once, to BARDANAF.
        add("majuri", "MAJURI");
        add("post", "POST");
        add("transport", "TRUCK");
        add("sutli", "SUTLI");
        add("bank_exp", "BANK_EXP");
        add("misc", "MISC");
        add("bardana", "BARDANAF");
        add("cold_bhada", "COLD_BHADA");
        add("cold_majuri", "COLD_MAJURI");
        add("cold_truck_load", "COLD_TRUCK_LOAD");
        add("cold_truck_unload", "OLD_COLD_TRUCK_UNLOAD");
        add("interest", "INTERST");
        add("agent_charge", "AGENT_CHARGE");
        add("majuri", "LBRF");
        post_heads(c.db, QStringLiteral("credit_amt"), heads, QStringLiteral("temp_stk_exp"),
                   in_date(QStringLiteral("date")) + QStringLiteral(" AND stk_comp = 1"), {as_on(c)});
        return;
    }
    add("majuri", "MAJURI");
    add("post", "POST");
    add("transport", "TRUCK");
    add("sutli", "SUTLI");
    add("bank_exp", "BANK_EXP");
    add("misc", "MISC");
    add("advance", "OLD_ADVANCE");
    add("cold_bhada", "COLD_BHADA");
    add("cold_majuri", "COLD_MAJURI");
    add("cold_truck_load", "COLD_TRUCK_LOAD");
    add("cold_truck_unload", "OLD_COLD_TRUCK_UNLOAD");
    add("interst", "INTERST");
    add("bardana", "BARDANA");
    const QString finished =
        c.set().firm_code == QLatin1String("VQD") ? QStringLiteral("l.stk_comp = 1") : QStringLiteral("l.comm_ret = 1");
    const QString lots = c.table(QStringLiteral("stock2")) + QStringLiteral(" l");
    const QString where = finished + QStringLiteral(" AND ") + dates::up_to(QStringLiteral("l.date"));
    for (HeadSum& h : heads) h.amount = QStringLiteral("l.") + h.amount;
    post_heads(c.db, QStringLiteral("credit_amt"), heads, lots, where, {as_on(c)});
    // The expenses of arrivals not yet completed on the date stay with the unsold stock: the
    // same lots, debited to GOOD_EXP, so both sides of the books take them.
    QStringList amounts;
    for (const HeadSum& h : heads) amounts << h.amount;
    post_total(c.db, QStringLiteral("debit_amt"),
               QStringLiteral("SELECT SUM(") + amounts.join(QStringLiteral(" + ")) + QStringLiteral(") AS amt FROM ") + lots +
                   QStringLiteral(" JOIN temp_stk_exp t ON t.stk_no = l.s_no WHERE ") + where +
                   QStringLiteral(" AND t.stk_comp = 0 AND t.pur_flag = 0"),
               {as_on(c)}, kCode, {QStringLiteral("GOOD_EXP")}, QStringLiteral("b.amt IS NOT NULL AND b.amt <> 0"));
}

// ---- Customers' sales ------------------------------------------------------------------------

void post_customer_sales(const PassContext& c) {
    Db& db = c.db;
    const QString sale = c.table(QStringLiteral("sale"));
    const QString t_round = c.table(QStringLiteral("t_round"));
    const QString customers = QStringLiteral("client_code <> 'CASHSALE' AND client_code <> 'SPECIAL'");
    if (c.set().cash_sale_manual == 1)
        post_total(db, QStringLiteral("debit_amt"),
                   QStringLiteral("SELECT SUM(net_amt) AS amt FROM ") + sale +
                       QStringLiteral(" WHERE client_code = 'CASHSALE' AND ") + in_date(QStringLiteral("date")),
                   {as_on(c)}, kCode, {QStringLiteral("CASHSALE")}, QStringLiteral("b.amt > 0"));
    // Sales up to the split date are carried onto the customers in the last firm's books; a
    // bound of the split date never reaches past the as-on date.
    const QString upto_split = in_date(QStringLiteral("date")) + QStringLiteral(" AND ") + in_date(QStringLiteral("date"));
    QStringList day_rows;
    QVariantList binds;
    if (c.last_firm()) {
        QStringList firms;
        QVariantList firm_binds;
        for (int i = 1; i < c.firm(); ++i) {
            const QString other = c.table(QStringLiteral("sale"), i);
            firms << QStringLiteral("SELECT ") + QString::number(i) + QStringLiteral(" AS firm, SUM(net_amt) AS amt FROM ") +
                         other + QStringLiteral(" WHERE ") + customers + QStringLiteral(" AND ") + upto_split;
            firm_binds << as_on(c) << split(c);
            day_rows << QStringLiteral("SELECT date, client_code, net_amt FROM ") + other + QStringLiteral(" WHERE ") + customers +
                            QStringLiteral(" AND ") + upto_split;
            binds << as_on(c) << split(c);
        }
        if (!firms.isEmpty())
            post_per_key(db, QStringLiteral("credit_amt"), firms.join(QStringLiteral(" UNION ALL ")), firm_binds,
                         QStringLiteral("b.amt > 0 AND UPPER(TRIM(c.family_code)) = 'FIRM'"),
                         QStringLiteral("TRIM(c.tin) = CAST(b.firm AS CHAR)"));
        day_rows << QStringLiteral("SELECT date, client_code, net_amt FROM ") + sale + QStringLiteral(" WHERE ") + customers +
                        QStringLiteral(" AND ") + in_date(QStringLiteral("date"));
        binds << as_on(c);
    } else {
        post_total(db, QStringLiteral("debit_amt"),
                   QStringLiteral("SELECT SUM(net_amt) AS amt FROM ") + sale + QStringLiteral(" WHERE ") + customers +
                       QStringLiteral(" AND ") + upto_split,
                   {as_on(c), split(c)}, kFamily, {QStringLiteral("CMF")}, QStringLiteral("b.amt > 0"));
        day_rows << QStringLiteral("SELECT date, client_code, net_amt FROM ") + sale + QStringLiteral(" WHERE ") + customers +
                        QStringLiteral(" AND ") + dates::after(QStringLiteral("date")) + QStringLiteral(" AND ") +
                        in_date(QStringLiteral("date"));
        binds << split(c) << as_on(c);
        day_rows << QStringLiteral("SELECT date, client_code, net_amt FROM ") + sale +
                        QStringLiteral(" WHERE client_code = 'SPECIAL' AND ") + in_date(QStringLiteral("date"));
        binds << as_on(c);
    }
    // Day totals rounded to the rupee, a half always upwards; the differences stay in t_round.
    db.execute(QStringLiteral("DELETE FROM ") + t_round);
    db.execute(QStringLiteral("INSERT INTO ") + t_round +
                   QStringLiteral(" (date, client_code, net_amt, rnd_off, rnd_diff) "
                                  "SELECT date, client_code, t, FLOOR(t + 0.5), t - FLOOR(t + 0.5) FROM ("
                                  "SELECT date, client_code, ROUND(SUM(net_amt), 2) AS t FROM (") +
                   day_rows.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") s GROUP BY date, client_code) g"),
               binds);
    post_per_key(db, QStringLiteral("debit_amt"),
                 QStringLiteral("SELECT client_code AS code, SUM(rnd_off) AS amt FROM ") + t_round +
                     QStringLiteral(" GROUP BY client_code"),
                 {}, QStringLiteral("b.amt > 0"));
}

void post_sale_charges(const PassContext& c) {
    post_heads(c.db, QStringLiteral("credit_amt"),
               {{QStringLiteral("loading"), QStringLiteral("MAJURI")},
                {QStringLiteral("tulai"), QStringLiteral("TULAI")},
                {QStringLiteral("comm"), QStringLiteral("COMM")},
                {QStringLiteral("mtax"), QStringLiteral("MTAX")},
                {QStringLiteral("other_chg"), QStringLiteral("TRKLOAD")},
                {QStringLiteral("bardana"), QStringLiteral("BARDANA")},
                {QStringLiteral("loading"), QStringLiteral("LBRS")},
                {QStringLiteral("user_charge"), QStringLiteral("USER")}},
               c.table(QStringLiteral("sale")), in_date(QStringLiteral("date")), {as_on(c)});
}

void post_agent_commission(const PassContext& c) {
    const BalanceSettings& s = c.set();
    const QString sale = c.table(QStringLiteral("sale"));
    const QString lines = QStringLiteral(" FROM ") + sale + QStringLiteral(" WHERE dal <> 0 AND ") + in_date(QStringLiteral("date"));
    const bool jox = c.st().variant == QLatin1String("JOX");
    if (jox || (s.agent == 1 && s.comm_agency == 1)) {
        // Each agent once, by the first 20 characters of the name.
        post_per_key(c.db, QStringLiteral("credit_amt"),
                     QStringLiteral("SELECT UPPER(TRIM(SUBSTRING(agent, 1, 20))) AS code, SUM(dal) AS amt") + lines +
                         QStringLiteral(" GROUP BY UPPER(TRIM(SUBSTRING(agent, 1, 20)))"),
                     {as_on(c)}, QStringLiteral("b.amt <> 0 AND c.client_group = 'C55'"),
                     QStringLiteral("UPPER(TRIM(SUBSTRING(c.name, 1, 20))) = b.code"));
    } else if (s.agent == 1 && s.comm_agency != 1) {
        post_total(c.db, QStringLiteral("credit_amt"), QStringLiteral("SELECT SUM(dal) AS amt") + lines, {as_on(c)},
                   QStringLiteral("UPPER(TRIM(c.code)) = ?"), {QStringLiteral("DALALI")}, QStringLiteral("b.amt <> 0"));
    }
}

void post_special_firm_purchases(const PassContext& c) {
    if (!c.last_firm()) return;
    QStringList firms;
    QVariantList binds;
    for (int i = 1; i <= c.set().tot_firms; ++i) {
        firms << QStringLiteral("SELECT ") + QString::number(i) + QStringLiteral(" AS firm, SUM(net_amt) AS amt FROM ") +
                     c.table(QStringLiteral("sale"), i) + QStringLiteral(" WHERE client_code = 'SPECIAL' AND ") +
                     in_date(QStringLiteral("date"));
        binds << as_on(c);
    }
    const QString per_firm = firms.join(QStringLiteral(" UNION ALL "));
    post_per_key(c.db, QStringLiteral("credit_amt"), per_firm, binds,
                 QStringLiteral("b.amt > 0 AND UPPER(TRIM(c.family_code)) = 'PUR_FIRM'"),
                 QStringLiteral("TRIM(c.tin) = CAST(b.firm AS CHAR)"));
    post_total(c.db, QStringLiteral("debit_amt"),
               QStringLiteral("SELECT SUM(amt) AS amt FROM (") + per_firm + QStringLiteral(") f WHERE amt > 0"), binds,
               kFamily, {QStringLiteral("PUR_GEN")});
}

// ---- Vouchers and the small passes -----------------------------------------------------------

void post_voucher_totals(const PassContext& c) {
    QString where = in_date(QStringLiteral("vdate"));
    if (c.set().firm_code == QLatin1String("VQD")) where += QStringLiteral(" AND l_v_no = 0");
    const QString cash = c.table(QStringLiteral("cash"));
    post_per_key(c.db, QStringLiteral("credit_amt"),
                 sums_per(QStringLiteral("credit_acc"), QStringLiteral("credit_amt + disc + extra"), cash, where), {as_on(c)},
                 QStringLiteral("TRUE"));
    post_per_key(c.db, QStringLiteral("debit_amt"), sums_per(QStringLiteral("debit_acc"), QStringLiteral("debit_amt"), cash, where),
                 {as_on(c)}, QStringLiteral("TRUE"));
}

void post_sale_round_off(const PassContext& c) {
    c.db.execute(QStringLiteral("UPDATE tbl_client c CROSS JOIN (SELECT SUM(rnd_diff) AS s FROM ") +
                 c.table(QStringLiteral("t_round")) +
                 QStringLiteral(") b SET c.credit_amt = c.credit_amt + IF(b.s < 0, -b.s, 0), "
                                "c.debit_amt = c.debit_amt + IF(b.s < 0, 0, b.s) WHERE b.s IS NOT NULL AND c.code = 'ROUND'"));
}

void post_arrival_round_off(const PassContext& c) {
    post_total(c.db, QStringLiteral("debit_amt"),
               QStringLiteral("SELECT SUM(f_date_u) AS amt FROM ") + c.table(QStringLiteral("stock1")) + QStringLiteral(" WHERE ") +
                   in_date(QStringLiteral("f_date")),
               {as_on(c)}, kFamily, {QStringLiteral("RND_FAR")});
}

void post_firm_discounts(const PassContext& c) {
    if (c.firm() < 1 || c.firm() > 6) return;   // the voucher table has discount columns d1 to d6
    // The discount column of this firm in firm 3's vouchers, which carry the split discounts.
    const QString column = quoted_identifier(QStringLiteral("d") + QString::number(c.firm()));
    const QString where = in_date(QStringLiteral("vdate")) + QStringLiteral(" AND ") + in_date(QStringLiteral("vdate"));
    const QString from = firm_table_name(QStringLiteral("cash"), 3);
    c.db.execute(QStringLiteral("UPDATE tbl_client c CROSS JOIN (SELECT SUM(") + column + QStringLiteral(") AS amt FROM ") + from +
                     QStringLiteral(" WHERE ") + where +
                     QStringLiteral(") b SET c.credit_amt = c.credit_amt + IF(UPPER(TRIM(c.family_code)) = 'COMMFIRMDISC', b.amt, 0), "
                                    "c.debit_amt = c.debit_amt + IF(UPPER(TRIM(c.family_code)) = 'CUSTDISC', b.amt, 0) "
                                    "WHERE b.amt IS NOT NULL AND UPPER(TRIM(c.family_code)) IN ('COMMFIRMDISC', 'CUSTDISC')"),
                 {as_on(c), split(c)});
}

void post_voucher_discounts(const PassContext& c) {
    QString where = in_date(QStringLiteral("vdate"));
    QVariantList binds{as_on(c)};
    if (c.last_firm()) {
        where += QStringLiteral(" AND ") + dates::after(QStringLiteral("vdate"));
        binds << split(c);
    }
    post_total(c.db, QStringLiteral("debit_amt"),
               QStringLiteral("SELECT SUM(disc) AS amt FROM ") + c.table(QStringLiteral("cash")) + QStringLiteral(" WHERE ") + where,
               binds, kFamily, {QStringLiteral("DISC")});
}

void post_discount_columns(const PassContext& c) {
    c.db.execute(
        QStringLiteral("UPDATE tbl_client c CROSS JOIN (SELECT SUM(d1) AS a1, SUM(d2) AS a2, SUM(d3) AS a3 FROM ") +
            firm_table_name(QStringLiteral("cash"), 3) + QStringLiteral(" WHERE ") + in_date(QStringLiteral("vdate")) +
            QStringLiteral(" AND ") + in_date(QStringLiteral("vdate")) +
            QStringLiteral(") b SET c.debit_amt = c.debit_amt + COALESCE(CASE "
                           "WHEN UPPER(TRIM(c.family_code)) = 'CUSTDISC' THEN b.a3 "
                           "WHEN TRIM(c.tin) = '1' THEN b.a1 WHEN TRIM(c.tin) = '2' THEN b.a2 END, 0) "
                           "WHERE UPPER(TRIM(c.family_code)) = 'CUSTDISC' "
                           "OR (UPPER(TRIM(c.family_code)) = 'FIRMDISC' AND TRIM(c.tin) IN ('1', '2'))"),
        {as_on(c), split(c)});
}

void post_bikri_and_sale_totals(const PassContext& c) {
    Db& db = c.db;
    const QString bikri = sums_per(QStringLiteral("client_code"), QStringLiteral("amt"), c.table(QStringLiteral("bikri")),
                                   in_date(QStringLiteral("date")));
    post_per_key(db, QStringLiteral("credit_amt"), bikri, {as_on(c)}, QStringLiteral("b.amt > 0"));
    post_total(db, QStringLiteral("debit_amt"), QStringLiteral("SELECT SUM(amt) AS amt FROM (") + bikri + QStringLiteral(") p WHERE amt > 0"),
               {as_on(c)}, kFamily, {QStringLiteral("PUR")});
    const QString sales = sums_per(QStringLiteral("client_code"), QStringLiteral("amt"), c.table(QStringLiteral("sale")),
                                   in_date(QStringLiteral("date")));
    post_total(db, QStringLiteral("credit_amt"), QStringLiteral("SELECT SUM(amt) AS amt FROM (") + sales + QStringLiteral(") p WHERE amt > 0"),
               {as_on(c)}, kFamily, {QStringLiteral("SALE")});
}

void post_farak(const PassContext& c) {
    post_total(c.db, QStringLiteral("debit_amt"),
               QStringLiteral("SELECT SUM(extra) AS amt FROM ") + c.table(QStringLiteral("cash")) + QStringLiteral(" WHERE ") +
                   in_date(QStringLiteral("vdate")),
               {as_on(c)}, kFamily, {QStringLiteral("FARAK")});
}

void post_interest(const PassContext& c) {
    // The interest head and the paying parties take the same voucher lines, so both sides agree.
    const QString cash = c.table(QStringLiteral("cash"));
    const QString where = in_date(QStringLiteral("vdate")) + QStringLiteral(" AND (d5 > 0 OR interest > 0)");
    QStringList columns{QStringLiteral("d5")};
    if (c.set().firm_code == QLatin1String("VQD")) columns << QStringLiteral("interest");
    for (const QString& col : columns) {
        post_total(c.db, QStringLiteral("credit_amt"),
                   QStringLiteral("SELECT SUM(") + col + QStringLiteral(") AS amt FROM ") + cash + QStringLiteral(" WHERE ") + where,
                   {as_on(c)}, kFamily, {QStringLiteral("INTERST")});
        post_per_key(c.db, QStringLiteral("debit_amt"), sums_per(QStringLiteral("credit_acc"), col, cash, where), {as_on(c)},
                     QStringLiteral("TRUE"));
    }
}

void post_cash_sale_discount(const PassContext& c) {
    post_total(c.db, QStringLiteral("debit_amt"),
               QStringLiteral("SELECT SUM(amt) * 2 / 100 AS amt FROM ") + c.table(QStringLiteral("sale")) +
                   QStringLiteral(" WHERE client_code = 'CASHSALE' AND ") + in_date(QStringLiteral("date")),
               {as_on(c)}, kFamily, {QStringLiteral("CASHDISC")});
}

// ---- The whole books, no date limit ----------------------------------------------------------

void post_books_to_accounts(const PassContext& c) {
    Db& db = c.db;
    // Codes as post_amount reads them: trimmed, in capitals, CASHSALE the cash account outside a
    // commission agency.
    const QString key_of = c.set().comm_agency == 1
                               ? QStringLiteral("UPPER(TRIM(%1))")
                               : QStringLiteral("IF(UPPER(TRIM(%1)) = 'CASHSALE', 'CA3', UPPER(TRIM(%1)))");
    const QString by_code = QStringLiteral("UPPER(TRIM(c.code)) = b.code");
    auto per_code = [&](const QString& column, const QString& key, const QString& amount, const QString& from) {
        const QString k = key_of.arg(key);
        post_per_key(db, column,
                     QStringLiteral("SELECT ") + k + QStringLiteral(" AS code, SUM(") + amount + QStringLiteral(") AS amt FROM ") +
                         from + QStringLiteral(" GROUP BY ") + k,
                     {}, QStringLiteral("TRUE"), by_code);
    };
    const QString stock1 = c.table(QStringLiteral("stock1"));
    const QString stock2 = c.table(QStringLiteral("stock2"));
    // The first expense line (comm_ret = 1) of each arrival.
    const QString first_lot = stock2 + QStringLiteral(" l JOIN (SELECT s_no, MIN(id) AS id FROM ") + stock2 +
                              QStringLiteral(" WHERE comm_ret = 1 GROUP BY s_no) f ON l.id = f.id JOIN ") + stock1 +
                              QStringLiteral(" h ON h.stk_no = l.s_no");
    per_code(QStringLiteral("credit_amt"), QStringLiteral("g_ldgr"), QStringLiteral("net_sale"), stock1);
    per_code(QStringLiteral("credit_amt"), QStringLiteral("h.g_ldgr"), QStringLiteral("l.advance + l.cold_truck_unload"), first_lot);
    post_heads(db, QStringLiteral("credit_amt"),
               {{QStringLiteral("l.majuri"), QStringLiteral("MAJURI")},
                {QStringLiteral("l.post"), QStringLiteral("POST")},
                {QStringLiteral("l.sutli"), QStringLiteral("SUTLI")},
                {QStringLiteral("l.bank_exp"), QStringLiteral("BANK_EXP")},
                {QStringLiteral("l.transport"), QStringLiteral("TRUCK")},
                {QStringLiteral("l.misc"), QStringLiteral("MISC")},
                {QStringLiteral("l.cold_bhada"), QStringLiteral("COLD_BHADA")},
                {QStringLiteral("l.cold_majuri"), QStringLiteral("COLD_MAJURI")},
                {QStringLiteral("l.cold_truck_load"), QStringLiteral("COLD_TRUCK_LOAD")},
                {QStringLiteral("l.interst"), QStringLiteral("INTERST")},
                {QStringLiteral("l.bardana"), QStringLiteral("BARDANA")},
                {QStringLiteral("l.agent_charge"), QStringLiteral("AGENT_CHARGE")}},
               first_lot, QStringLiteral("TRUE"), {});
    const QString sale = c.table(QStringLiteral("sale"));
    per_code(QStringLiteral("debit_amt"), QStringLiteral("client_code"), QStringLiteral("net_amt"), sale);
    post_heads(db, QStringLiteral("credit_amt"),
               {{QStringLiteral("mtax"), QStringLiteral("MTAX")},
                {QStringLiteral("comm"), QStringLiteral("COMM")},
                {QStringLiteral("tulai"), QStringLiteral("TULAI")},
                {QStringLiteral("loading"), QStringLiteral("MAJURI")},
                {QStringLiteral("bardana"), QStringLiteral("BARDANA")},
                {QStringLiteral("other_chg"), QStringLiteral("TRKLOAD")}},
               sale, QStringLiteral("TRUE"), {});
    const QString cash = c.table(QStringLiteral("cash"));
    per_code(QStringLiteral("credit_amt"), QStringLiteral("credit_acc"), QStringLiteral("credit_amt"), cash);
    per_code(QStringLiteral("debit_amt"), QStringLiteral("debit_acc"), QStringLiteral("debit_amt"), cash);
}

// ---- Balances --------------------------------------------------------------------------------

void split_openings(Db& db, bool open_only, bool empty_labour_heads, int majuri_two) {
    if (open_only)
        db.execute(QStringLiteral("UPDATE tbl_client SET debit_amt = IF(opening >= 0, opening, 0), "
                                  "credit_amt = IF(opening < 0, -opening, 0), opening = 0"));
    db.execute(QStringLiteral("UPDATE tbl_client SET balance = opening + debit_amt - credit_amt"));
    if (!empty_labour_heads) return;
    if (majuri_two == 1)
        db.execute(QStringLiteral("UPDATE tbl_client SET balance = 0, debit_amt = 0, credit_amt = 0 WHERE family_code = 'MAJURI'"));
    else
        db.execute(QStringLiteral(
            "UPDATE tbl_client SET balance = 0, debit_amt = 0, credit_amt = 0 WHERE family_code IN ('LBRS', 'LBRF')"));
}

double books_difference(Db& db) {
    const QVariant v = db.scalar(QStringLiteral("SELECT ROUND(SUM(opening + debit_amt - credit_amt), 2) FROM tbl_client"));
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace tavro::balance_passes
