#include "accounts/balance_statement.h"

#include "accounts/balance_passes.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "platform/db/date_column.h"
#include "platform/text/vb.h"

#include <QDate>
#include <QRegularExpression>
#include <QSqlRecord>
#include <stdexcept>

namespace tavro {

namespace bp = balance_passes;

// ---- Settings and requests -------------------------------------------------------------------

BalanceSettings BalanceSettings::current() {
    BalanceSettings s;
    static_cast<ProcedureSettings&>(s) = ProcedureSettings::current();
    s.cashsaledisc = setup_int(QStringLiteral("cashsaledisc"));
    s.majuri_two = setup_int(QStringLiteral("majuri_two"));
    s.load_tulai = setup_int(QStringLiteral("Load_tulai"));
    s.stk_exp_seperate = setup_int(QStringLiteral("stk_Exp_seperate"));
    return s;
}

StatementRequest StatementRequest::from_state(QChar kind, const QString& as_on) {
    StatementRequest r;
    r.kind = kind;
    r.as_on = as_on;
    r.firm = tavro::firm_no;
    r.variant = tavro::variant_code;
    r.commission_firm = tavro::commission_firm;
    r.settings = BalanceSettings::current();
    // Firm variant QF draws its statements as no commission agency; the setting itself stays.
    if (r.variant == QLatin1String("QF")) r.settings.comm_agency = 0;
    return r;
}

void check_as_on_date(const QString& as_on) {
    if (!QDate::fromString(as_on.trimmed(), QStringLiteral("dd/MM/yyyy")).isValid())
        throw std::invalid_argument("Please enter the As on Date as dd/mm/yyyy");
}

// ---- Account upkeep --------------------------------------------------------------------------

namespace {
const char* const kHeads[] = {"majuri", "post",  "truck",   "sutli", "bank_exp", "misc",     "LBRF",
                              "cold_bhada", "cold_majuri", "cold_truck_load", "cold_truck_unload", "interst",
                              "bardana", "LBRS", "tulai", "comm", "mtax", "trkload", "bardanaf", "UDHAR",
                              "SALE", "PUR", "USER", "DIFF_OPEN", "GOOD", "GOOD_EXP"};
} // namespace

QStringList ensure_family_accounts(Db& db) {
    QStringList present;
    for (const QSqlRecord& r :
         db.records(QStringLiteral("SELECT DISTINCT UPPER(TRIM(family_code)) FROM tbl_client WHERE family_code <> ''")))
        present << r.value(0).toString();
    QStringList created;
    for (const char* entry : kHeads) {
        const QString head = QString::fromLatin1(entry).trimmed().toUpper();
        if (present.contains(head)) continue;
        db.execute(QStringLiteral("INSERT INTO tbl_client (code, family_code, name, client_group, acc_group, intr_code3, "
                                  "intr_name3) VALUES (?, ?, ?, 'Q', 'Direct Expenses', '', '')"),
                   {head, head, head});
        present << head;
        created << QString::fromLatin1(entry);
    }
    return created;
}

void post_amount(Db& db, double amount, const QString& code, const QString& mode, const QString& side, int comm_agency) {
    const QString m = mode.trimmed().toUpper();
    const QString s = side.trimmed().toUpper();
    QString key = code.trimmed().toUpper();
    if (comm_agency != 1 && key == QLatin1String("CASHSALE")) key = QStringLiteral("CA3");
    QString column;
    if (s == QLatin1String("CR")) column = QStringLiteral("credit_amt");
    else if (s == QLatin1String("DR")) column = QStringLiteral("debit_amt");
    QString by;
    if (m == QLatin1String("R")) by = QStringLiteral("code");
    else if (m == QLatin1String("A")) by = QStringLiteral("family_code");
    if (column.isEmpty() || by.isEmpty()) return;
    db.execute(QStringLiteral("UPDATE tbl_client SET %1 = %1 + ? WHERE UPPER(TRIM(%2)) = ?").arg(column, by), {amount, key});
}

// ---- Group sets ------------------------------------------------------------------------------

namespace {
const QString kZcaron = QString(QChar(0x017D));   // one-character group codes as stored
const QString kAuml = QString(QChar(0x00C4));

QStringList trading_groups() {
    return {QStringLiteral("Z2"), QStringLiteral("Q"), QStringLiteral("Z1"), QStringLiteral("X2"), QStringLiteral("X1"), kZcaron};
}
QStringList profit_groups() {
    return {QStringLiteral("R"), QStringLiteral("T"), kAuml, QStringLiteral("Y"), QStringLiteral("Q1"), QStringLiteral("ZZ6"),
            QStringLiteral("ZZ5")};
}
QString marks(int n) {
    QStringList m;
    for (int i = 0; i < n; ++i) m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}
QVariantList binds_of(const QStringList& l) {
    QVariantList v;
    for (const QString& s : l) v << s;
    return v;
}
} // namespace

QStringList statement_groups(QChar kind) {
    if (kind == QLatin1Char('R')) return trading_groups();
    if (kind == QLatin1Char('P')) return profit_groups();
    return {};
}

QStringList result_groups() { return profit_groups() + trading_groups(); }

void carry_net_profit(Db& db, QChar kind) {
    if (kind != QLatin1Char('B')) return;
    // The year's result: the trading groups as well as the profit and loss groups, so that the
    // balance sheet's two sides agree.
    const QStringList groups = result_groups();
    const QVariant v = db.scalar(QStringLiteral("SELECT ROUND(SUM(opening + debit_amt - credit_amt), 2) FROM tbl_client "
                                                "WHERE client_group IN (") +
                                     marks(int(groups.size())) + QLatin1Char(')'),
                                 binds_of(groups));
    const double result = v.isNull() ? 0.0 : v.toDouble();
    if (qAbs(result) < 0.005) return;
    db.execute(QStringLiteral("UPDATE tbl_client SET balance = ?, list_no = 1 WHERE code = 'NPRFLOSS'"), {result});
}

// ---- Listing ---------------------------------------------------------------------------------

StatementRules StatementRules::balance_screen(const StatementRequest& r) {
    StatementRules s;
    const bool vqd = r.settings.firm_code == QLatin1String("VQD");
    s.empty_sub_parties = vqd;
    s.empty_closing_heads = true;
    s.empty_special_in_last_firm = true;
    s.small_balances_to_round = vqd;
    s.cash_sale_rule_of_balance = true;
    s.round_off_threshold = true;
    return s;
}

StatementRules StatementRules::trial_screen() { return {}; }

namespace {

const char* const kOneColumnHeads[] = {"Sno", "Group", "Particular", "Opening", "Debit", "Credit", "Balance", "Balance CR ",
                                       "Balance Dr", ""};
const int kOneColumnWidths[] = {500, 1500, 4500, 1200, 1200, 1200, 1200, 1200, 1200, 1200};
const char* const kTwoColumnHeads[] = {"", "Acc Group", "Particular", "Amount", "Code", "", "Acc group", "Name", "Balance",
                                       "Code"};
const int kTwoColumnWidths[] = {700, 0, 4500, 1500, 0, 1000, 0, 4500, 1500, 0};

QString amount_text(double v) { return format_number(v, QStringLiteral("###########.#0")); }
QString total_text(double v) { return format_number(v, QStringLiteral("#############.#0")); }
// An opening as its plain number ("1500.5", "-200").
QString plain_number(double v) { return QString::number(v, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$"))); }

void set_layout(StatementListing& l, bool two_column) {
    l.two_column = two_column;
    if (l.rows.empty()) l.rows.resize(1);
    for (int c = 0; c < kStatementCols; ++c) {
        l.rows[0][size_t(c)] = QString::fromLatin1(two_column ? kTwoColumnHeads[c] : kOneColumnHeads[c]);
        l.widths[size_t(c)] = two_column ? kTwoColumnWidths[c] : kOneColumnWidths[c];
    }
}

StatementRow& row_at(StatementListing& l, int r) {
    if (int(l.rows.size()) <= r) l.rows.resize(size_t(r) + 1);
    return l.rows[size_t(r)];
}

void mark_statement(Db& db, QChar kind) {
    db.execute(QStringLiteral("UPDATE tbl_client SET list_no = 0"));
    QString sql = QStringLiteral("UPDATE tbl_client a JOIN acgroup b ON a.client_group = b.ordno SET a.list_no = 1");
    QStringList groups = statement_groups(kind);
    if (kind == QLatin1Char('B')) {
        groups = result_groups();
        groups << QStringLiteral("FF");
        db.execute(sql + QStringLiteral(" WHERE b.ordno NOT IN (") + marks(int(groups.size())) + QLatin1Char(')'), binds_of(groups));
    } else if (!groups.isEmpty()) {
        db.execute(sql + QStringLiteral(" WHERE b.ordno IN (") + marks(int(groups.size())) + QLatin1Char(')'), binds_of(groups));
    } else {
        db.execute(sql);
    }
}

void empty_accounts(Db& db, const QString& condition) {
    db.execute(QStringLiteral("UPDATE tbl_client SET debit_amt = 0, credit_amt = 0, balance = 0 WHERE ") + condition);
}

// Whether the listing leaves the cash-sale party out.
bool leave_out_cash_sale(const StatementRequest& r, const StatementRules& rules, bool two_column) {
    const BalanceSettings& s = r.settings;
    if (two_column) return s.comm_agency != 1 || r.commission_firm;
    if (rules.cash_sale_rule_of_balance) {
        if (s.cash_sale_manual == 1) return false;
        return !(s.comm_agency == 1 && !r.commission_firm);
    }
    return s.comm_agency != 1 || (r.commission_firm && s.cash_sale_manual != 1);
}

struct Account {
    QString name;
    QString group;
    double opening = 0, debit = 0, credit = 0, balance = 0;
};

std::vector<Account> read_accounts(Db& db, const QString& condition, bool no_cash_sale) {
    std::vector<Account> out;
    const auto rows = db.records(QStringLiteral("SELECT name, acc_group, opening, debit_amt, credit_amt, balance FROM tbl_client "
                                                "WHERE list_no = 1 AND id > 0 AND ") +
                                 condition + (no_cash_sale ? QStringLiteral(" AND code <> 'CASHSALE'") : QString()) +
                                 QStringLiteral(" ORDER BY name"));
    out.reserve(rows.size());
    for (const QSqlRecord& r : rows)
        out.push_back({r.value(0).toString(), r.value(1).toString(), r.value(2).toDouble(), r.value(3).toDouble(),
                       r.value(4).toDouble(), r.value(5).toDouble()});
    return out;
}

// The result rows of the trading and profit and loss statements under the totals row.
void result_rows(StatementListing& l, int row, int profit_col, int loss_col, int left_col, int right_col) {
    if (l.kind != QLatin1Char('P') && l.kind != QLatin1Char('R')) return;
    const bool p = l.kind == QLatin1Char('P');
    const double cr = l.credit_total;
    const double dr = l.debit_total;
    if (qAbs(cr - dr) < 0.005) return;
    StatementRow& a = row_at(l, row);
    const double total = cr > dr ? cr : dr;
    if (cr > dr) {
        a[2] = p ? QStringLiteral("Net Profit ") : QStringLiteral("Gross Profit ");
        a[size_t(profit_col)] = total_text(cr - dr);
    } else {
        a[2] = p ? QStringLiteral("Net Loss ") : QStringLiteral("Gross Loss ");
        a[size_t(loss_col)] = total_text(dr - cr);
    }
    StatementRow& b = row_at(l, row + 1);
    b[size_t(left_col)] = total_text(total);
    b[size_t(right_col)] = total_text(total);
}

StatementListing list_one_column(const StatementRequest& r, const StatementRules& rules, Db& db) {
    StatementListing l = empty_statement_listing(r.kind);
    const std::vector<Account> accounts =
        read_accounts(db, QStringLiteral("balance <> 0"), leave_out_cash_sale(r, rules, false));
    if (accounts.empty()) return l;
    double opening_total = 0;
    int row = 1;
    for (const Account& a : accounts) {
        StatementRow& g = row_at(l, row);
        g[0] = QString::number(row);
        g[1] = a.group;
        g[2] = a.name;
        if (a.opening != 0) {
            g[3] = plain_number(a.opening);
            opening_total += a.opening;
        }
        if (a.debit != 0) g[4] = amount_text(a.debit);
        if (a.credit != 0) g[5] = amount_text(a.credit);
        if (a.balance > 0) {
            g[8] = amount_text(a.balance);
            l.debit_total += a.balance;
        } else {
            g[7] = amount_text(-a.balance);
            l.credit_total -= a.balance;
        }
        ++row;
    }
    const int n = row - 1;
    l.listed_rows = n;
    l.accounts = n;
    StatementRow& t = row_at(l, n + 2);
    t[3] = total_text(opening_total);
    t[7] = total_text(l.credit_total);
    t[8] = total_text(l.debit_total);
    // Credit balances are the income side: profit when they exceed the debits.
    result_rows(l, n + 3, 8, 7, 7, 8);
    row_at(l, n + 12);   // ten spare rows after the result line
    return l;
}

StatementListing list_two_column(const StatementRequest& r, const StatementRules& rules, Db& db) {
    StatementListing l = empty_statement_listing(r.kind);
    set_layout(l, true);
    const bool no_cash = leave_out_cash_sale(r, rules, true);
    const double limit = rules.round_off_threshold ? val(r.round_off_text) : 0.0;
    auto keep = [&](const Account& a) { return qAbs(a.balance) >= limit; };
    const std::vector<Account> debits = read_accounts(db, QStringLiteral("balance > 0"), no_cash);
    const std::vector<Account> credits = read_accounts(db, QStringLiteral("balance < 0"), no_cash);
    if (debits.empty() && credits.empty()) return l;
    int left = 0;
    for (const Account& a : debits) {
        if (!keep(a)) continue;
        StatementRow& g = row_at(l, ++left);
        g[1] = a.group;
        g[2] = a.name;
        g[3] = amount_text(a.balance);
        l.debit_total += a.balance;
    }
    int right = 0;
    for (const Account& a : credits) {
        if (!keep(a)) continue;
        StatementRow& g = row_at(l, ++right);
        g[6] = a.group;
        g[7] = a.name;
        g[8] = amount_text(-a.balance);
        l.credit_total -= a.balance;
    }
    const int m = std::max(left, right);
    l.accounts = left + right;
    StatementRow& t = row_at(l, m + 2);
    t[2] = QStringLiteral("Total");
    t[3] = format_number(l.debit_total, QStringLiteral("#########.#0"));
    t[8] = format_number(l.credit_total, QStringLiteral("#########.#0"));
    l.listed_rows = m + 1;
    result_rows(l, m + 3, 3, 8, 3, 8);
    row_at(l, m + 13);
    return l;
}

} // namespace

StatementListing empty_statement_listing(QChar kind) {
    StatementListing l;
    l.kind = kind;
    set_layout(l, false);
    return l;
}

StatementListing list_statement(const StatementRequest& r, const StatementRules& rules, Db& db) {
    const QChar kind = r.kind;
    if (r.two_column) {
        carry_net_profit(db, kind);
        mark_statement(db, kind);
        return list_two_column(r, rules, db);
    }
    if (rules.empty_sub_parties) empty_accounts(db, QStringLiteral("client_group = 'C541'"));
    mark_statement(db, kind);
    if (rules.empty_closing_heads) {
        if (kind == QLatin1Char('T')) empty_accounts(db, QStringLiteral("family_code IN ('CLOSING', 'GPRF', 'TRF')"));
        else if (kind == QLatin1Char('B')) empty_accounts(db, QStringLiteral("family_code = 'TRF'"));
    }
    if (rules.empty_special_in_last_firm && r.settings.tot_firms == r.firm)
        empty_accounts(db, QStringLiteral("code = 'SPECIAL' OR family_code = 'SPECIAL'"));
    // Every PUR_LOAD head without a tin goes into the special head (all of them, not one).
    db.execute(QStringLiteral(
        "UPDATE tbl_client a CROSS JOIN (SELECT SUM(opening) AS o, SUM(debit_amt) AS d, SUM(credit_amt) AS c FROM tbl_client "
        "WHERE family_code = 'PUR_LOAD' AND LENGTH(tin) = 0) b "
        "SET a.opening = a.opening + b.o, a.debit_amt = a.debit_amt + b.d, a.credit_amt = a.credit_amt + b.c "
        "WHERE a.family_code = 'SPECIAL' AND b.o IS NOT NULL"));
    db.execute(QStringLiteral(
        "UPDATE tbl_client SET opening = 0, debit_amt = 0, credit_amt = 0 WHERE family_code = 'PUR_LOAD' AND LENGTH(tin) = 0"));
    carry_net_profit(db, kind);
    if (r.settings.load_tulai == 1) empty_accounts(db, QStringLiteral("family_code = 'MAJURI'"));
    if (rules.small_balances_to_round) {
        // Customers' balances under 2 rupees move to the round-off account, sign and all; no other
        // account is touched.
        db.execute(QStringLiteral(
            "UPDATE tbl_client c CROSS JOIN (SELECT SUM(balance) AS s FROM tbl_client WHERE client_group = 'J61' AND "
            "ABS(balance) < 2 AND balance <> 0) b SET c.balance = c.balance + b.s WHERE b.s IS NOT NULL AND c.code = 'ROUND'"));
        db.execute(QStringLiteral(
            "UPDATE tbl_client SET balance = 0 WHERE client_group = 'J61' AND ABS(balance) < 2 AND balance <> 0"));
    }
    return list_one_column(r, rules, db);
}

// ---- The runs --------------------------------------------------------------------------------

namespace {

int ungrouped_accounts(Db& db) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_client c WHERE c.balance <> 0 AND NOT EXISTS "
                                    "(SELECT 1 FROM acgroup g WHERE g.ordno = c.client_group)"))
        .toInt();
}

// A desk that finds another's run holding the figures waits for it: a whole year's run takes
// about a minute on a busy database.
constexpr int kRunLockSeconds = 300;
WorkTableLock run_lock(Db& db) { return WorkTableLock(db, WorkTables::ClientBalances, kRunLockSeconds); }

void reset_accounts(Db& db) {
    db.execute(QStringLiteral("UPDATE tbl_client SET credit_amt = 0, debit_amt = 0, balance = 0, opening = 0"));
}

} // namespace

BalanceStatementResult run_balance_statement(const BalanceStatementRun& run, Db& db) {
    const StatementRequest& st = run.statement;
    check_as_on_date(st.as_on);
    BalanceStatementResult res;
    res.split_date = run.split_date;
    const auto setup_rows = db.records(QStringLiteral("SELECT split_date FROM setup LIMIT 1"));
    if (!setup_rows.empty()) res.split_date = setup_rows.front().value(0).toString();
    bp::prepare_stock_expense_table(db);
    const bp::PassContext c{db, run, res.split_date};
    const BalanceSettings& s = st.settings;
    res.lock = run_lock(db);
    db.transaction([&] {
        // The arrivals as on the date, rebuilt by every run in its own copy.
        bp::rebuild_stock_expense(c);
        reset_accounts(db);
        res.created_heads = ensure_family_accounts(db);
        if (run.open_check) {
            bp::add_openings(db, QStringLiteral("client_open"), st.firm, true);
            res.opening_difference = bp::post_opening_difference(db);
        }
        bool sales_rounded = false;
        if (run.update) {
            if (run.farmer_check) {
                bp::post_lot_sales(c);
                bp::post_lot_expenses(c);
            }
            if (run.sale_check) {
                bp::post_customer_sales(c);
                sales_rounded = true;
                bp::post_sale_charges(c);
            }
            bp::post_agent_commission(c);
            bp::post_special_firm_purchases(c);
            if (s.comm_agency == 1 && s.agent == 1) bp::post_sender_lots(c);
            if (run.cash_check) bp::post_voucher_totals(c);
            bp::post_lot_purchases(c);
        }
        // The rounding differences of this run's day totals only.
        if (s.round_off == 1 && !st.commission_firm && sales_rounded) bp::post_sale_round_off(c);
        bp::post_arrival_round_off(c);
        if (!st.commission_firm) bp::post_firm_discounts(c);
        bp::post_voucher_discounts(c);
        if (st.commission_firm) bp::post_discount_columns(c);
        if (s.firm_code == QLatin1String("WQP")) bp::post_bikri_and_sale_totals(c);
        bp::post_farak(c);
        bp::post_interest(c);
        if (s.cashsaledisc == 1) bp::post_cash_sale_discount(c);
        bp::split_openings(db, st.open_only, true, s.majuri_two);
        if (s.firm_code == QLatin1String("VQD") && s.round_off == 1) {
            const double d = bp::books_difference(db);
            if (qAbs(d) >= 0.005) {
                db.execute(QStringLiteral("UPDATE tbl_client SET credit_amt = credit_amt + ?, balance = balance - ? "
                                          "WHERE family_code = 'ROUND'"),
                           {d, d});
                res.round_off_posted = d;
            }
        }
        res.books_difference = bp::books_difference(db);
        res.ungrouped_accounts = ungrouped_accounts(db);
        res.listing = list_statement(st, StatementRules::balance_screen(st), db);
    });
    return res;
}

BalanceStatementResult run_balance_books(const StatementRequest& st, Db& db) {
    BalanceStatementRun run;
    run.statement = st;
    BalanceStatementResult res;
    const bp::PassContext c{db, run, QString()};
    res.lock = run_lock(db);
    db.transaction([&] {
        reset_accounts(db);
        res.created_heads = ensure_family_accounts(db);
        bp::add_openings(db, QStringLiteral("client_open"), st.firm, true);
        res.opening_difference = bp::post_opening_difference(db);
        bp::post_books_to_accounts(c);
        bp::split_openings(db, st.open_only, true, st.settings.majuri_two);
        res.books_difference = bp::books_difference(db);
        res.ungrouped_accounts = ungrouped_accounts(db);
        res.listing = list_statement(st, StatementRules::balance_screen(st), db);
    });
    return res;
}

BalanceStatementResult relist_balance_statement(const StatementRequest& st, Db& db) {
    BalanceStatementResult res;
    res.lock = run_lock(db);
    db.transaction([&] {
        bp::split_openings(db, st.open_only, true, st.settings.majuri_two);
        res.books_difference = bp::books_difference(db);
        res.ungrouped_accounts = ungrouped_accounts(db);
        res.listing = list_statement(st, StatementRules::balance_screen(st), db);
    });
    return res;
}

BalanceStatementResult run_trial_statement(const StatementRequest& st, bool open_check, Db& db) {
    check_as_on_date(st.as_on);
    BalanceStatementResult res;
    res.lock = run_lock(db);
    db.transaction([&] {
        reset_accounts(db);
        if (open_check) bp::add_openings(db, QStringLiteral("client_open_2"), st.firm, false);
        bp::split_openings(db, st.open_only, false, 0);
        res.books_difference = bp::books_difference(db);
        res.ungrouped_accounts = ungrouped_accounts(db);
        res.listing = list_statement(st, StatementRules::trial_screen(), db);
    });
    return res;
}

} // namespace tavro
