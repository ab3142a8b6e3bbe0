#include "core/balances.h"

#include "core/setup_access.h"
#include "core/state.h"
#include "platform/db/date_column.h"
#include "platform/db/schema.h"
#include "platform/text/vb.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace tavro {

// ---- Shared work tables ---------------------------------------------------------------------

QString WorkTableLock::lock_name(WorkTables tables) {
    switch (tables) {
    case WorkTables::ClientBalances: return QStringLiteral("tbl_client_balances");
    case WorkTables::Dues: return QStringLiteral("dddd");
    case WorkTables::CrateOut: return QStringLiteral("caret_out");
    case WorkTables::CrateStatement: return QStringLiteral("caret_statement");
    case WorkTables::CrateParty: return QStringLiteral("caret_party");
    }
    return QStringLiteral("work_tables");
}

WorkTableLock::WorkTableLock(Db& db, WorkTables tables, int timeout_seconds)
    : lock_(std::make_unique<NamedLock>(db, lock_name(tables), timeout_seconds)) {}

void prepare_scratch_table(Db& db, const QString& table) {
    const QString name = checked_identifier(table).toLower();
    const schema::TableDecl* decl = nullptr;
    for (const schema::TableDecl& t : schema::tables())
        if (!t.per_firm && t.name == name) decl = &t;
    if (!decl)
        throw std::invalid_argument(
            QStringLiteral("\"%1\" is not a work table of the schema").arg(name).toStdString());
    QString create = QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS ") + quoted_identifier(name) +
                     QStringLiteral(" (\n") + schema::full_body(*decl) + QStringLiteral("\n)");
    if (!decl->options.trimmed().isEmpty()) create += QLatin1Char(' ') + decl->options.trimmed();
    db.execute(create);
    db.execute(QStringLiteral("DELETE FROM ") + quoted_identifier(name));
}

// ---- Settings -------------------------------------------------------------------------------

ProcedureSettings ProcedureSettings::current() {
    ProcedureSettings s;
    s.firm_code = setup_text(QStringLiteral("firm_code"));
    s.comm_agency = setup_int(QStringLiteral("comm_agency"));
    s.tot_firms = setup_int(QStringLiteral("tot_firms"));
    s.round_off = setup_int(QStringLiteral("round_off"));
    s.agent = setup_int(QStringLiteral("agent"));
    s.cash_sale_manual = setup_int(QStringLiteral("cash_sale_manual"));
    s.caret_ind = setup_int(QStringLiteral("caret_ind"));
    s.round_paise = val(setup_text(QStringLiteral("round_paise")));
    return s;
}

// ---- SQL building blocks --------------------------------------------------------------------
namespace sql {

QString table(const QString& base, int firm) { return firm_table_name(base, firm); }

QString sums_per(const QString& key, const QString& amount, const QString& from, const QString& condition) {
    return QStringLiteral("SELECT ") + key + QStringLiteral(" AS code, SUM(") + amount + QStringLiteral(") AS amt FROM ") +
           from + (condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition) + QStringLiteral(" GROUP BY ") +
           key;
}

double total(Db& db, const QString& sql, const QVariantList& binds) {
    const QVariant v = db.scalar(sql, binds);
    return v.isNull() ? 0.0 : v.toDouble();
}

void post(Db& db, const QString& column, const QString& code_amt_select, const QVariantList& binds,
          const QString& condition) {
    const QString col = quoted_identifier(column);
    // The sums are made in one pass over their table: left to itself the server would look them
    // up party by party (a "lateral" derived table), several times slower on a busy year.
    db.execute(QStringLiteral("SET STATEMENT optimizer_switch = 'split_materialized=off' FOR "
                              "UPDATE tbl_client c JOIN (") + code_amt_select +
                   QStringLiteral(") b ON c.code = b.code SET c.") + col + QStringLiteral(" = c.") + col +
                   QStringLiteral(" + b.amt WHERE ") + condition,
               binds);
}

void pump_events() {
    QCoreApplication* app = QCoreApplication::instance();
    // Repaint only: a click must not start other work on the connection in the middle of ours.
    if (app && QThread::currentThread() == app->thread())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace sql

// ---- Balance recomputation ------------------------------------------------------------------

BalanceRun BalanceRun::from_state() {
    BalanceRun r;
    r.group = balance_group;
    r.as_of = balance_date;
    r.firm = firm_no;
    r.from_bikri = tavro::from_bikri;
    r.only_opening = tavro::only_opening;
    r.settings = ProcedureSettings::current();
    return r;
}

namespace {

const QString kCashSale = QStringLiteral("CASHSALE");

// The sums a run adds to the party table's balance columns. Staged, every post goes to this
// connection's private bal_post (one row per party and post, at the columns' precision, so the
// figures are those of posting one by one) and apply() writes opening, debit, credit and balance
// of every party in one pass; direct, each post updates the party table at once (for the runs that
// add to figures already there).
class Postings {
public:
    Postings(Db& db, bool staged) : db_(db), staged_(staged) {
        if (!staged_) return;
        // Dropped and made anew: neither commits the transaction, and the table starts clean.
        db_.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS bal_post"));
        db_.execute(QStringLiteral("CREATE TEMPORARY TABLE bal_post (code VARCHAR(100) NOT NULL, "
                                   "opening DECIMAL(20,2) NOT NULL DEFAULT 0, debit_amt DECIMAL(20,2) NOT NULL DEFAULT 0, "
                                   "credit_amt DECIMAL(20,2) NOT NULL DEFAULT 0, KEY (code)) ENGINE=InnoDB"));
    }

    // As sql::post: the amounts of a "code, amt" select (one row per code) to the parties (c) with
    // that code where the condition on b.amt and c holds.
    void add(const QString& column, const QString& code_amt_select, const QVariantList& binds = {},
             const QString& condition = QStringLiteral("b.amt <> 0")) {
        if (!staged_) return sql::post(db_, column, code_amt_select, binds, condition);
        // As in sql::post: the sums in one pass over their table, not looked up party by party.
        db_.execute(QStringLiteral("SET STATEMENT optimizer_switch = 'split_materialized=off' FOR "
                                   "INSERT INTO bal_post (code, ") +
                        quoted_identifier(column) +
                        QStringLiteral(") SELECT c.code, b.amt FROM tbl_client c JOIN (") + code_amt_select +
                        QStringLiteral(") b ON c.code = b.code WHERE ") + condition,
                    binds);
    }

    // One amount to every party the condition on the party table picks.
    void add_to_each(const QString& column, double amount, const QString& where, const QVariantList& binds = {}) {
        const QVariantList all = QVariantList{amount} + binds;
        if (!staged_) {
            const QString col = quoted_identifier(column);
            db_.execute(QStringLiteral("UPDATE tbl_client SET ") + col + QStringLiteral(" = ") + col +
                            QStringLiteral(" + ? WHERE ") + where,
                        all);
            return;
        }
        db_.execute(QStringLiteral("INSERT INTO bal_post (code, ") + quoted_identifier(column) +
                        QStringLiteral(") SELECT code, ? FROM tbl_client WHERE ") + where,
                    all);
    }

    // The staged run's figures, every party's four columns in one pass (no post: zero).
    void apply() {
        if (!staged_) return;
        db_.execute(QStringLiteral(
            "UPDATE tbl_client c LEFT JOIN (SELECT code, SUM(opening) AS o, SUM(debit_amt) AS d, SUM(credit_amt) AS cr "
            "FROM bal_post GROUP BY code) b ON c.code = b.code SET c.opening = COALESCE(b.o, 0), "
            "c.debit_amt = COALESCE(b.d, 0), c.credit_amt = COALESCE(b.cr, 0), "
            "c.balance = COALESCE(b.o, 0) + COALESCE(b.d, 0) - COALESCE(b.cr, 0)"));
    }

private:
    Db& db_;
    bool staged_;
};

void zero_balance_columns(Db& db) {
    db.execute(QStringLiteral("UPDATE tbl_client SET debit_amt = 0, credit_amt = 0, balance = 0, opening = 0"));
}

QString openings_select() {
    return QStringLiteral("SELECT client_id AS code, SUM(amount) AS amt FROM client_open WHERE firm = ? GROUP BY client_id");
}

// Direct: the parties with openings in the firm get them (the others keep theirs).
void set_openings(Db& db, int firm) {
    db.execute(QStringLiteral("UPDATE tbl_client c JOIN (") + openings_select() +
                   QStringLiteral(") o ON c.code = o.code SET c.opening = o.amt"),
               {firm});
}

void post_openings(Postings& p, int firm) { p.add(QStringLiteral("opening"), openings_select(), {firm}, QStringLiteral("1")); }

QString split_date(Db& db) {
    const QVariant v = db.scalar(QStringLiteral("SELECT split_date FROM setup LIMIT 1"));
    return v.isNull() ? QString() : v.toString();
}

// Sum per party of the day totals rounded by round_amount, over the given sale rows (a select of
// client_code, day, net_amt with the day a DATE). A day total is taken to the paisa first, as the
// party-day table keeps it, and rounded exactly. Binds the threshold first.
QString rounded_day_sales(const QString& rows) {
    return QStringLiteral("SELECT client_code AS code, SUM(FLOOR(t) + (t - FLOOR(t) > ?)) AS amt FROM ("
                          " SELECT client_code, day, ROUND(SUM(net_amt), 2) AS t FROM (") +
           rows + QStringLiteral(") s GROUP BY client_code, day) g GROUP BY client_code");
}

// Posts the per-party day-rounded sales, the sums made first into this connection's private
// bal_acc: with a grouping per party and day the server is several times faster filling a table
// than inside the UPDATE's join.
void post_day_rounded(Db& db, Postings& p, const QString& rows, const QVariantList& binds) {
    prepare_scratch_table(db, QStringLiteral("bal_acc"));
    db.execute(QStringLiteral("INSERT INTO bal_acc (code, amt) ") + rounded_day_sales(rows), binds);
    p.add(QStringLiteral("debit_amt"), QStringLiteral("SELECT code, amt FROM bal_acc"));
}

void post_vouchers(Postings& p, const BalanceRun& run, bool customers) {
    const QString cash = sql::table(QStringLiteral("cash"), run.firm);
    QString where = dates::up_to(QStringLiteral("vdate"));
    if (run.settings.firm_code == QLatin1String("VQD")) where += QStringLiteral(" AND l_v_no = 0");
    const QString debit = customers ? QStringLiteral("debit_amt + disc + extra") : QStringLiteral("debit_amt");
    const QString credit =
        customers ? QStringLiteral("credit_amt + disc + extra - d5") : QStringLiteral("credit_amt + disc");
    p.add(QStringLiteral("debit_amt"), sql::sums_per(QStringLiteral("debit_acc"), debit, cash, where), {dates::value(run.as_of)});
    p.add(QStringLiteral("credit_amt"), sql::sums_per(QStringLiteral("credit_acc"), credit, cash, where),
          {dates::value(run.as_of)});
}

// Customers' sales: every firm of the range up to the as-of date, or, with the daily round-off,
// the day totals of the rows on the right side of the split date, rounded.
void post_customer_sales(Db& db, Postings& p, const BalanceRun& run) {
    const ProcedureSettings& s = run.settings;
    const QString split = split_date(db);
    bool after_split = s.comm_agency != 1;
    int first = run.firm;
    int range_last = run.firm;
    if (s.tot_firms == run.firm) {
        first = 1;
        range_last = s.tot_firms;
        after_split = false;
    }
    if (s.round_off == 0) {
        for (int i = first; i <= range_last; ++i) {
            sql::pump_events();
            p.add(QStringLiteral("debit_amt"),
                  sql::sums_per(QStringLiteral("client_code"), QStringLiteral("net_amt"), sql::table(QStringLiteral("sale"), i),
                                dates::up_to(QStringLiteral("date"))),
                  {dates::value(run.as_of)});
        }
        return;
    }
    if (s.round_off != 1) return;
    QStringList parts;
    QVariantList binds{s.round_paise};
    for (int i = first; i <= range_last; ++i) {
        QString part = QStringLiteral("SELECT client_code, ") + dates::col(QStringLiteral("date")) +
                       QStringLiteral(" AS day, net_amt FROM ") + sql::table(QStringLiteral("sale"), i) +
                       QStringLiteral(" WHERE ") + dates::up_to(QStringLiteral("date"));
        binds << dates::value(run.as_of);
        if (after_split) {
            part += QStringLiteral(" AND ") + dates::after(QStringLiteral("date"));
            binds << dates::value(split);
        } else if (i != s.tot_firms) {
            part += QStringLiteral(" AND ") + dates::up_to(QStringLiteral("date"));
            binds << dates::value(split);
        }
        parts << part;
    }
    if (parts.isEmpty()) return;
    sql::pump_events();
    post_day_rounded(db, p, parts.join(QStringLiteral(" UNION ALL ")), binds);
}

void post_farmers(Db& db, Postings& p, const BalanceRun& run) {
    const ProcedureSettings& s = run.settings;
    const QString stock1 = sql::table(QStringLiteral("stock1"), run.firm);
    const QString stock2 = sql::table(QStringLiteral("stock2"), run.firm);
    const bool net_of_rate_difference = s.agent == 1 && s.comm_agency != 1;
    if (net_of_rate_difference) update_rate_difference(run.firm, db);

    // Consignment value, by completion date.
    QString value;
    QString where = QStringLiteral(" WHERE ") + dates::up_to(QStringLiteral("date_r"));
    if (run.from_bikri == 1) {
        value = QStringLiteral("SUM(CAST(f_Date_stamp AS DECIMAL(20,0))) - SUM(tot_Exp)");
    } else {
        value = net_of_rate_difference ? QStringLiteral("SUM(net_sale - pur_other)") : QStringLiteral("SUM(net_sale)");
        if (run.from_bikri == 0) where += QStringLiteral(" AND stk_comp = 1 AND net_sale > 0 AND pur_flag = 0");
    }
    p.add(QStringLiteral("credit_amt"),
          QStringLiteral("SELECT g_ldgr AS code, ") + value + QStringLiteral(" AS amt FROM ") + stock1 + where +
              QStringLiteral(" GROUP BY g_ldgr"),
          {dates::value(run.as_of)}, QStringLiteral("b.amt > 0 AND c.client_group = 'C54'"));
    // Loss-making consignments go to the debit side.
    p.add(QStringLiteral("debit_amt"),
          QStringLiteral("SELECT g_ldgr AS code, -SUM(net_sale) AS amt FROM ") + stock1 + QStringLiteral(" WHERE ") +
              dates::up_to(QStringLiteral("date")) +
              QStringLiteral(" AND stk_comp = 1 AND net_sale < 0 AND pur_flag = 0 GROUP BY g_ldgr"),
          {dates::value(run.as_of)});
    // Consignments bought outright.
    p.add(QStringLiteral("credit_amt"),
          sql::sums_per(QStringLiteral("g_ldgr"), QStringLiteral("pur_net"), stock1,
                        dates::up_to(QStringLiteral("date")) + QStringLiteral(" AND pur_flag = 1")),
          {dates::value(run.as_of)});
    // Lot advances and cold-store unloading, whatever their date.
    for (const QString& column : {QStringLiteral("advance"), QStringLiteral("cold_truck_unload")})
        p.add(QStringLiteral("credit_amt"), sql::sums_per(QStringLiteral("sub_code"), column, stock2));
    // Unfinished consignments' gross sale to the GOOD accounts.
    const double unfinished = sql::total(db,
                                         QStringLiteral("SELECT SUM(gross_sale) FROM ") + stock1 +
                                             QStringLiteral(" WHERE ") + dates::up_to(QStringLiteral("date")) +
                                             QStringLiteral(" AND stk_comp = 0"),
                                         {dates::value(run.as_of)});
    if (unfinished != 0) p.add_to_each(QStringLiteral("credit_amt"), unfinished, QStringLiteral("family_code = 'GOOD'"));
}

// Inter-firm accounts: the credit sale of the firm the account stands for, and the discounts of
// this firm's vouchers carried for it. One pass per firm named, however many accounts name it.
void post_inter_firm(Db& db, Postings& p, const BalanceRun& run) {
    std::set<int> firms;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT DISTINCT tin FROM tbl_client WHERE family_code = 'FIRM'"))) {
        const double t = val(r.value(0).toString());
        if (t >= 1) firms.insert(static_cast<int>(std::trunc(std::min(t, 1e6))));
    }
    const QString cash = sql::table(QStringLiteral("cash"), run.firm);
    for (int t : firms) {
        const double sales = sql::total(db, QStringLiteral("SELECT SUM(net_amt) FROM ") + sql::table(QStringLiteral("sale"), t) +
                                                QStringLiteral(" WHERE client_code <> ?"),
                                        {kCashSale});
        const double disc = sql::total(db, QStringLiteral("SELECT SUM(disc) FROM ") + cash +
                                               QStringLiteral(" WHERE disc > 0 AND firm = ?"),
                                       {t - 1});
        const QString accounts = QStringLiteral("tin = ? AND UPPER(TRIM(family_code)) = 'FIRM'");
        p.add_to_each(QStringLiteral("credit_amt"), sales, accounts, {QString::number(t)});
        p.add_to_each(QStringLiteral("debit_amt"), disc, accounts, {QString::number(t)});
    }
}

void group_passes(Db& db, Postings& p, const BalanceRun& run) {
    const QString sale = sql::table(QStringLiteral("sale"), run.firm);
    // The firm's whole credit sale to the CMF accounts (a pass over the sale lines only when
    // there is such an account).
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_client WHERE family_code = 'CMF'")).toInt() > 0) {
        const double credit_sale = sql::total(db,
                                              QStringLiteral("SELECT SUM(net_amt) FROM ") + sale +
                                                  QStringLiteral(" WHERE client_code <> ? AND ") +
                                                  dates::up_to(QStringLiteral("date")),
                                              {kCashSale, dates::value(run.as_of)});
        if (credit_sale != 0) p.add_to_each(QStringLiteral("debit_amt"), credit_sale, QStringLiteral("family_code = 'CMF'"));
    }
    post_openings(p, run.firm);

    if (run.group == QLatin1String("J61")) post_customer_sales(db, p, run);
    if (run.group == QLatin1String("C57"))
        p.add(QStringLiteral("credit_amt"),
              QStringLiteral("SELECT s1.s_code AS code, SUM(s2.misc) AS amt FROM ") + sql::table(QStringLiteral("stock1"), run.firm) +
                  QStringLiteral(" s1 JOIN ") + sql::table(QStringLiteral("stock2"), run.firm) +
                  QStringLiteral(" s2 ON s1.stk_no = s2.s_no WHERE ") + dates::up_to(QStringLiteral("s1.date")) +
                  QStringLiteral(" GROUP BY s1.s_code"),
              {dates::value(run.as_of)});
    if (run.group == QLatin1String("C55"))
        // Agents are named on the sale lines, not coded: matched by the first 20 characters. The
        // lines are summed per name as matched, so that spellings of one name all reach the agent.
        p.add(QStringLiteral("credit_amt"),
              QStringLiteral("SELECT a.code, b.amt FROM tbl_client a JOIN (SELECT UPPER(TRIM(LEFT(agent, 20))) AS agent, "
                             "SUM(dal) AS amt FROM ") +
                  sale + QStringLiteral(" WHERE ") + dates::up_to(QStringLiteral("date")) +
                  QStringLiteral(" GROUP BY UPPER(TRIM(LEFT(agent, 20)))) b ON UPPER(TRIM(LEFT(a.name, 20))) = "
                                 "UPPER(TRIM(LEFT(b.agent, 20))) WHERE a.client_group = 'C55'"),
              {dates::value(run.as_of)}, QStringLiteral("b.amt <> 0 AND c.client_group = 'C55'"));
    if (run.group == QLatin1String("C54")) post_farmers(db, p, run);
    post_inter_firm(db, p, run);
    post_vouchers(p, run, run.group == QLatin1String("J61"));
}

} // namespace

WorkTableLock recompute_group_balances(const BalanceRun& run, Db& db) {
    sql::pump_events();
    if (run.group == QLatin1String("J611")) return recompute_petty_balances(run, db);
    if (run.group == QLatin1String("J612")) return recompute_loading_balances(run, db);
    if (run.group == QLatin1String("C51")) return recompute_supplier_balances(run, db);
    WorkTableLock hold(db, WorkTables::ClientBalances);
    db.transaction([&] {
        if (run.group == QLatin1String("J61") && run.settings.firm_code == QLatin1String("VQD")) {
            zero_balance_columns(db);
            WorkTableLock inner = recompute_rounded_balances(run, db);
            return;
        }
        Postings p(db, true);
        group_passes(db, p, run);
        p.apply();
    });
    return hold;
}

WorkTableLock recompute_group_balances(Db& db) { return recompute_group_balances(BalanceRun::from_state(), db); }

namespace {
// The procedure's own passes, then every party's opening, sides and balance written in one pass
// and what comes after them, in one transaction.
WorkTableLock rebuild_balances(Db& db, int firm, const std::function<void(Postings&)>& passes,
                               const std::function<void()>& after = {}) {
    WorkTableLock hold(db, WorkTables::ClientBalances);
    db.transaction([&] {
        Postings p(db, true);
        post_openings(p, firm);
        passes(p);
        p.apply();
        if (after) after();
    });
    return hold;
}

// Vouchers of the firm's cash table as the petty, loading and supplier books count them.
void post_plain_vouchers(Postings& p, const BalanceRun& run, const QString& base, bool skip_jeb_debits) {
    const QString t = sql::table(base, run.firm);
    const QString where = dates::up_to(QStringLiteral("vdate"));
    p.add(QStringLiteral("debit_amt"),
          sql::sums_per(QStringLiteral("debit_acc"), QStringLiteral("debit_amt + disc"), t,
                        where + (skip_jeb_debits ? QStringLiteral(" AND type <> 'JEB'") : QString())),
          {dates::value(run.as_of)});
    p.add(QStringLiteral("credit_amt"), sql::sums_per(QStringLiteral("credit_acc"), QStringLiteral("credit_amt + disc"), t, where),
          {dates::value(run.as_of)});
}
} // namespace

WorkTableLock recompute_petty_balances(const BalanceRun& run, Db& db) {
    return rebuild_balances(db, run.firm, [&](Postings& p) {
        const int last = run.settings.comm_agency == 1 ? 7 : run.firm;
        for (int i = 1; i <= last; ++i)
            p.add(QStringLiteral("debit_amt"),
                  sql::sums_per(QStringLiteral("cash_code"), QStringLiteral("net_amt"), sql::table(QStringLiteral("sale"), i),
                                dates::up_to(QStringLiteral("date"))),
                  {dates::value(run.as_of)});
        post_plain_vouchers(p, run, QStringLiteral("pcash"), false);
    });
}

WorkTableLock recompute_loading_balances(const BalanceRun& run, Db& db) {
    return rebuild_balances(db, run.firm, [&](Postings& p) {
        p.add(QStringLiteral("debit_amt"),
              sql::sums_per(QStringLiteral("client_code"), QStringLiteral("bikri"), QStringLiteral("l1"),
                            QStringLiteral("bikri <> 0 AND ") + dates::up_to(QStringLiteral("date"))),
              {dates::value(run.as_of)});
        post_plain_vouchers(p, run, QStringLiteral("cash"), true);
        if (run.settings.cash_sale_manual == 0)
            p.add(QStringLiteral("debit_amt"),
                  sql::sums_per(QStringLiteral("g_ldgr"), QStringLiteral("net_sale"), sql::table(QStringLiteral("lstock1"), run.firm),
                                dates::up_to(QStringLiteral("date")) + QStringLiteral(" AND stk_comp = 1 AND net_sale > 0")),
                  {dates::value(run.as_of)}, QStringLiteral("b.amt > 0"));
    });
}

WorkTableLock recompute_supplier_balances(const BalanceRun& run, Db& db) {
    return rebuild_balances(
        db, run.firm,
        [&](Postings& p) {
            for (int i = 1; i <= run.firm; ++i)
                p.add(QStringLiteral("credit_amt"),
                      sql::sums_per(QStringLiteral("client_code"), QStringLiteral("net_amt"), sql::table(QStringLiteral("pur"), i),
                                    dates::up_to(QStringLiteral("date"))),
                      {dates::value(run.as_of)});
            post_plain_vouchers(p, run, QStringLiteral("cash"), true);
        },
        [&] {
            // Sub-accounts add into the account they belong to (one level), and those marked for
            // it are cleared.
            db.execute(QStringLiteral(
                "UPDATE tbl_client p JOIN (SELECT intr_code3 AS code, SUM(opening) AS o, SUM(debit_amt) AS d, "
                "SUM(credit_amt) AS c FROM tbl_client WHERE intr_code3 <> '' AND intr_code3 <> code GROUP BY intr_code3) s "
                "ON p.code = s.code SET p.opening = p.opening + s.o, p.debit_amt = p.debit_amt + s.d, "
                "p.credit_amt = p.credit_amt + s.c"));
            db.execute(QStringLiteral(
                "UPDATE tbl_client SET debit_amt = 0, credit_amt = 0, balance = 0, opening = 0 "
                "WHERE intr_code3 <> '' AND UPPER(enbl_mail) = 'YES' AND code <> intr_code3"));
            db.execute(QStringLiteral("UPDATE tbl_client SET balance = opening + debit_amt - credit_amt"));
        });
}

WorkTableLock recompute_rounded_balances(const BalanceRun& run, Db& db) {
    WorkTableLock hold(db, WorkTables::ClientBalances);
    db.transaction([&] {
        set_openings(db, run.firm);
        if (run.only_opening) {
            db.execute(QStringLiteral("UPDATE tbl_client SET balance = opening, debit_amt = 0, credit_amt = 0"));
            return;
        }
        sql::pump_events();
        // The year's sales of the firm, per party and day, each day rounded; added to the figures
        // already there.
        Postings direct(db, false);
        post_day_rounded(db, direct,
                         QStringLiteral("SELECT client_code, ") + dates::col(QStringLiteral("date")) +
                             QStringLiteral(" AS day, net_amt FROM ") + sql::table(QStringLiteral("sale"), run.firm),
                         {run.settings.round_paise});
        post_vouchers(direct, run, true);
        // The balance is what the outstanding lines still show, less the party's advance.
        db.execute(QStringLiteral("UPDATE tbl_client c JOIN (SELECT code, SUM(balance) AS amt FROM out_view "
                                  "WHERE balance > 2 AND firm = ? GROUP BY code) o ON c.code = o.code SET c.balance = o.amt"),
                   {run.firm});
        db.execute(QStringLiteral("UPDATE tbl_client c JOIN (SELECT code, SUM(advance) AS amt FROM (SELECT DISTINCT code, "
                                  "advance FROM out_view WHERE advance > 0 AND balance > 0 AND firm = ?) d GROUP BY code) a "
                                  "ON c.code = a.code SET c.balance = c.balance - a.amt"),
                   {run.firm});
    });
    return hold;
}

void update_rate_difference(int firm, Db& db) {
    db.execute(QStringLiteral("UPDATE ") + sql::table(QStringLiteral("stock1"), firm) +
               QStringLiteral(" s JOIN (SELECT stk_no, SUM((rate - rate2) * (nwt / 40)) AS amt FROM ") +
               sql::table(QStringLiteral("sale"), firm) +
               QStringLiteral(" WHERE rate2 > 0 AND rate2 <> rate GROUP BY stk_no) d ON s.stk_no = d.stk_no "
                              "SET s.pur_other = d.amt"));
}

void update_rate_difference(Db& db) { update_rate_difference(firm_no, db); }

// ---- Balance of one account -----------------------------------------------------------------

double account_balance(const QString& code, int firm, const QString& kind, const ProcedureSettings& settings, Db& db) {
    auto sum = [&](const QString& base, int f, const QString& expr, const QString& where, const QVariantList& binds) {
        return sql::total(db,
                          QStringLiteral("SELECT SUM(") + expr + QStringLiteral(") FROM ") + sql::table(base, f) +
                              (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                          binds);
    };
    const double opening = sql::total(
        db, QStringLiteral("SELECT SUM(amount) FROM client_open WHERE client_id = ? AND firm = ?"), {code, firm});
    double sales = 0;
    const QString by_buyer = QStringLiteral("client_code = ?");
    if (settings.comm_agency == 1) {
        for (int n = 1; n <= settings.tot_firms; ++n)
            sales += sum(QStringLiteral("sale"), n, QStringLiteral("net_amt"), by_buyer, {code});
    } else {
        sales = sum(QStringLiteral("sale"), firm, QStringLiteral("net_amt"), by_buyer, {code});
    }
    const double debits = sum(QStringLiteral("cash"), firm, QStringLiteral("debit_amt"), QStringLiteral("debit_acc = ?"), {code});
    const double credits =
        sum(QStringLiteral("cash"), firm, QStringLiteral("credit_amt + disc"), QStringLiteral("credit_acc = ?"), {code}) +
        sum(QStringLiteral("stock1"), firm, QStringLiteral("net_sale"), QStringLiteral("g_ldgr = ? AND stk_comp = 1"), {code});
    // The account's lots as sub-party: only lots of completed consignments, like the
    // consignments themselves, so that a lot is credited once, when its consignment completes.
    const double lots =
        sum(QStringLiteral("stock2"), firm, QStringLiteral("net_sale"), QStringLiteral("sub_code = ? AND stk_comp = 1"), {code});

    double head = 0;
    const QString k = trim(kind).toUpper();
    auto lot_charge = [&](const QString& column) { return sum(QStringLiteral("stock2"), firm, column, {}, {}); };
    auto sale_charge = [&](const QString& column) { return sum(QStringLiteral("sale"), firm, column, {}, {}); };
    if (kind == QLatin1String("BARDANA"))
        head = lot_charge(QStringLiteral("bardana")) + sale_charge(QStringLiteral("bardana"));
    else if (k == QLatin1String("SUTLI"))
        head = lot_charge(QStringLiteral("sutli"));
    else if (k == QLatin1String("POST"))
        head = lot_charge(QStringLiteral("post"));
    else if (k == QLatin1String("TRUCK"))
        head = lot_charge(QStringLiteral("transport"));
    else if (k == QLatin1String("COLD_BHADA"))
        head = lot_charge(QStringLiteral("cold_bhada"));
    else if (k == QLatin1String("COLD_MAJURI"))
        head = lot_charge(QStringLiteral("cold_majuri"));
    else if (k == QLatin1String("MAJURI"))
        head = lot_charge(QStringLiteral("majuri")) + sale_charge(QStringLiteral("loading"));
    return opening + debits + sales - credits - lots - head;
}

void party_balance(const QString& code, Db& db) { party_balance_in_firm(code, firm_no, db); }

void party_balance_in_firm(const QString& code, int firm, Db& db) {
    const double amount = account_balance(code, firm, party_balance_kind, ProcedureSettings::current(), db);
    party_balance_amount = amount;
}

} // namespace tavro
