// The rules of the statement runs where the books would otherwise stop balancing or a statement
// would change stored data: the opening difference to the paisa, small customer balances moved
// (not dropped), every PUR_LOAD head folded, round-off differences of the run itself, interest on
// the same vouchers on both sides, lots' sub-parties left alone, dates refused, the run's lock,
// a statement grid that grows; and the trial-balance screen on its own openings.
#include <QtTest>

#include <QTemporaryDir>
#include <functional>

#include "accounts/balance_statement.h"
#include "accounts/trial_balance.h"
#include "core/procedure_fixture.h"
#include "core/report_feeds.h"
#include "core/state.h"
#include "platform/dbf/dbf.h"
#include "platform/dialogs/dialogs.h"
#include "support/keys.h"
#include "support/test_db.h"
#include "support/test_env.h"
#include "year_fixture.h"

using namespace tavro;
using namespace tavro::fixture;
using namespace tavro::year;

namespace {

BalanceStatementResult run_t(bool update = false, const QString& as_on = kYearEnd) {
    BalanceStatementRun run = year_run(QLatin1Char('T'), as_on);
    run.update = update;
    return run_balance_statement(run, db_conn);
}

QString listed_balance(const StatementListing& l, const QString& name) {
    for (int r = 1; r <= l.listed_rows; ++r)
        if (l.rows[size_t(r)][2] == name)
            return l.rows[size_t(r)][8].isEmpty() ? QStringLiteral("-") + l.rows[size_t(r)][7] : l.rows[size_t(r)][8];
    return {};
}

void base_accounts() {
    settings({{"tot_firms", "1"}});
    firm_no = 1;
    commission_firm = false;
    variant_code.clear();
    group(QStringLiteral("J61"), QStringLiteral("Sundry Debtors"));
    group(QStringLiteral("Q"), QStringLiteral("Direct Expenses"));
    group(QStringLiteral("R"), QStringLiteral("Indirect Expenses"));
    group(QStringLiteral("L1"), QStringLiteral("Capital"));
    account(QStringLiteral("CAP"), QStringLiteral("Capital"), QStringLiteral("L1"));
    account(QStringLiteral("ROUND"), QStringLiteral("Round Off"), QStringLiteral("R"), QStringLiteral("ROUND"));
}

void opening(const QString& code, double amount, const QString& table = QStringLiteral("client_open")) {
    insert(table, {{"client_id", code}, {"firm", 1}, {"amount", amount}});
}

} // namespace

class TstBalanceRules : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<TestHome> home;

private slots:
    void initTestCase() {
        tdb = std::make_unique<TestDatabase>(QStringLiteral("balrules"));
        home = std::make_unique<TestHome>();
        install_templates(*home);
        declare_report_feeds();
    }
    void init() {
        tdb->clear_tables();
        base_accounts();
    }
    void cleanupTestCase() {
        home.reset();
        tdb.reset();
    }

    void opening_difference_to_the_paisa_data();
    void opening_difference_to_the_paisa();
    void small_customer_balances_move_to_round_off();
    void every_pur_load_head_is_folded();
    void round_off_only_from_the_runs_own_days();
    void interest_takes_the_same_vouchers_on_both_sides();
    void lots_keep_their_sub_parties();
    void date_that_is_not_a_date_is_refused();
    void run_holds_the_balance_lock();
    void statement_grid_grows_with_the_accounts();
    void post_amount_by_code_and_family();
    void trial_screen_lists_its_openings();
    void small_posting_passes();
    void variant_vqd_plugs_the_difference_into_round_off();
    void labour_heads_by_setting_data();
    void labour_heads_by_setting();
};

void TstBalanceRules::opening_difference_to_the_paisa_data() {
    QTest::addColumn<double>("sum");
    QTest::addColumn<double>("debit");
    QTest::addColumn<double>("credit");
    QTest::newRow("credit short by .25") << -0.25 << 0.25 << 0.0;
    QTest::newRow("debit over by .75") << 0.75 << 0.0 << 0.75;
    QTest::newRow("agrees") << 0.0 << 0.0 << 0.0;
}

void TstBalanceRules::opening_difference_to_the_paisa() {
    QFETCH(double, sum);
    QFETCH(double, debit);
    QFETCH(double, credit);
    account(QStringLiteral("C1"), QStringLiteral("Customer One"), QStringLiteral("J61"));
    opening(QStringLiteral("C1"), 1000 + sum);
    opening(QStringLiteral("CAP"), -1000);
    const BalanceStatementResult r = run_t();
    QCOMPARE(r.opening_difference.has_value(), sum != 0);
    QCOMPARE(number(QStringLiteral("SELECT debit_amt FROM tbl_client WHERE family_code = 'DIFF_OPEN'")), debit);
    QCOMPARE(number(QStringLiteral("SELECT credit_amt FROM tbl_client WHERE family_code = 'DIFF_OPEN'")), credit);
    QCOMPARE(r.books_difference, 0.0);
}

void TstBalanceRules::small_customer_balances_move_to_round_off() {
    settings({{"tot_firms", "1"}, {"firm_code", "VQD"}});
    account(QStringLiteral("C1"), QStringLiteral("Customer One"), QStringLiteral("J61"));
    account(QStringLiteral("RENT"), QStringLiteral("Rent"), QStringLiteral("R"));
    opening(QStringLiteral("C1"), 1.50);
    opening(QStringLiteral("RENT"), 1.00);
    opening(QStringLiteral("CAP"), -2.50);
    const StatementListing l = run_t().listing;
    QCOMPARE(listed_balance(l, QStringLiteral("Customer One")), QString());   // moved
    QCOMPARE(listed_balance(l, QStringLiteral("Round Off")), QStringLiteral("1.50"));
    QCOMPARE(listed_balance(l, QStringLiteral("Rent")), QStringLiteral("1.00"));   // not a customer: kept
    QCOMPARE(l.rows[size_t(l.listed_rows + 2)][7], l.rows[size_t(l.listed_rows + 2)][8]);
}

void TstBalanceRules::every_pur_load_head_is_folded() {
    account(QStringLiteral("SPH"), QStringLiteral("Special Head"), QStringLiteral("Q"), QStringLiteral("SPECIAL"));
    account(QStringLiteral("PL1"), QStringLiteral("Load One"), QStringLiteral("Q"), QStringLiteral("PUR_LOAD"));
    account(QStringLiteral("PL2"), QStringLiteral("Load Two"), QStringLiteral("Q"), QStringLiteral("PUR_LOAD"));
    opening(QStringLiteral("PL1"), 100);
    opening(QStringLiteral("PL2"), 50);
    opening(QStringLiteral("CAP"), -150);
    settings({{"tot_firms", "2"}});   // not the last firm: the special head keeps its figures
    const StatementListing l = run_t().listing;
    for (int r = 1; r <= l.listed_rows; ++r)
        if (l.rows[size_t(r)][2] == QLatin1String("Special Head")) QCOMPARE(l.rows[size_t(r)][3], QStringLiteral("150"));
    QCOMPARE(number(QStringLiteral("SELECT opening FROM tbl_client WHERE code = 'SPH'")), 150.0);
}

void TstBalanceRules::round_off_only_from_the_runs_own_days() {
    settings({{"tot_firms", "1"}, {"round_off", "1"}});
    account(QStringLiteral("C1"), QStringLiteral("Customer One"), QStringLiteral("J61"));
    insert(QStringLiteral("t_round1"), {{"date", "01/05/2020"}, {"client_code", "C1"}, {"rnd_diff", -7}});   // an old run's row
    line(QStringLiteral("sale"), 1, {{"date", "01/05/2020"}, {"client_code", "C1"}, {"amt", 100.40}, {"net_amt", 100.40}});
    line(QStringLiteral("sale"), 1, {{"date", "01/05/2020"}, {"client_code", "C1"}, {"amt", 50.30}, {"net_amt", 50.30}});
    BalanceStatementRun run = year_run(QLatin1Char('T'), kYearEnd);
    run.update = false;   // no sale pass: no differences of this run
    (void)run_balance_statement(run, db_conn);
    QCOMPARE(number(QStringLiteral("SELECT debit_amt + credit_amt FROM tbl_client WHERE code = 'ROUND'")), 0.0);
    run.update = true;
    (void)run_balance_statement(run, db_conn);
    QCOMPARE(number(QStringLiteral("SELECT debit_amt FROM tbl_client WHERE code = 'C1'")), 151.0);   // 150.70 in one day
    QCOMPARE(number(QStringLiteral("SELECT credit_amt FROM tbl_client WHERE code = 'ROUND'")), 0.30);
    QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM t_round1")), 1.0);   // the old row is gone
}

void TstBalanceRules::interest_takes_the_same_vouchers_on_both_sides() {
    account(QStringLiteral("C1"), QStringLiteral("Customer One"), QStringLiteral("J61"));
    ensure_family_accounts(db_conn);
    voucher(QStringLiteral("02/05/2020"), QStringLiteral("CAP"), QStringLiteral("C1"), 100, {{"d5", 40}});
    voucher(QStringLiteral("03/05/2020"), QStringLiteral("CAP"), QStringLiteral("C1"), 100, {{"d5", -5}});
    const BalanceStatementResult r = run_t(true);
    QCOMPARE(r.books_difference, 0.0);
    QCOMPARE(number(QStringLiteral("SELECT credit_amt FROM tbl_client WHERE family_code = 'INTERST'")), 40.0);
}

void TstBalanceRules::lots_keep_their_sub_parties() {
    settings({{"tot_firms", "1"}, {"agent", "1"}});
    account(QStringLiteral("F1"), QStringLiteral("Farmer One"), QStringLiteral("J61"));
    line(QStringLiteral("stock1"), 1, {{"stk_no", 7}, {"g_ldgr", "F1"}, {"date", "01/05/2020"}});
    line(QStringLiteral("stock2"), 1,
         {{"s_no", 7}, {"sub_code", "NO-SUB"}, {"comm_ret", 1}, {"f_Date", "02/05/2020"}, {"advance", 25}});
    (void)run_t(true);
    QCOMPARE(db_conn.scalar(QStringLiteral("SELECT sub_code FROM stock21")).toString(), QStringLiteral("NO-SUB"));
    QCOMPARE(number(QStringLiteral("SELECT credit_amt FROM tbl_client WHERE code = 'F1'")), 25.0);
}

void TstBalanceRules::date_that_is_not_a_date_is_refused() {
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)run_t(false, QStringLiteral("31/02/2021")));
    ScriptedDialogs dialogs;
    balance_mode = QStringLiteral("T");
    trial_balance_2& f = form<trial_balance_2>();
    test::show_and_activate(f);
    f.Text1.set_text(QStringLiteral("31/02/2021"));
    test::click(f.Command1);
    QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Please enter the As on Date as dd/mm/yyyy")});
    QVERIFY(f.Frame2.visible());
    f.unload();
}

void TstBalanceRules::run_holds_the_balance_lock() {
    auto other = tdb->second_connection();
    {
        BalanceStatementResult r = run_t();
        QVERIFY(r.lock.held());
        QVERIFY_THROWS_EXCEPTION(DbError, WorkTableLock(*other, WorkTables::ClientBalances, 1));
    }
    WorkTableLock after(*other, WorkTables::ClientBalances, 1);
    QVERIFY(after.held());
}

void TstBalanceRules::statement_grid_grows_with_the_accounts() {
    db_conn.execute(QStringLiteral(
        "INSERT INTO tbl_client (code, name, client_group, acc_group, intr_code3, intr_name3) "
        "SELECT CONCAT('P', n), CONCAT('Party ', LPAD(n, 5, '0')), 'J61', 'Sundry Debtors', '', '' FROM "
        "(SELECT a.d + 10 * b.d + 100 * c.d + 1000 * e.d AS n FROM "
        "(SELECT 0 d UNION SELECT 1 UNION SELECT 2 UNION SELECT 3 UNION SELECT 4 UNION SELECT 5 UNION SELECT 6 "
        "UNION SELECT 7 UNION SELECT 8 UNION SELECT 9) a, (SELECT 0 d UNION SELECT 1 UNION SELECT 2 UNION SELECT 3 "
        "UNION SELECT 4 UNION SELECT 5 UNION SELECT 6 UNION SELECT 7 UNION SELECT 8 UNION SELECT 9) b, (SELECT 0 d "
        "UNION SELECT 1 UNION SELECT 2 UNION SELECT 3 UNION SELECT 4 UNION SELECT 5 UNION SELECT 6 UNION SELECT 7 "
        "UNION SELECT 8 UNION SELECT 9) c, (SELECT 0 d UNION SELECT 1 UNION SELECT 2 UNION SELECT 3 UNION SELECT 4 "
        "UNION SELECT 5 UNION SELECT 6) e) s WHERE n BETWEEN 1 AND 6000"));
    db_conn.execute(QStringLiteral("INSERT INTO client_open_2 (client_id, amount, firm) SELECT code, 10, 1 FROM tbl_client "
                                   "WHERE code LIKE 'P%'"));
    StatementRequest r = StatementRequest::from_state(QLatin1Char('T'), kYearEnd);
    const BalanceStatementResult res = run_trial_statement(r, true, db_conn);
    QCOMPARE(res.listing.accounts, 6000);
    QCOMPARE(int(res.listing.rows.size()), 6000 + 13);
    QCOMPARE(res.listing.rows[6002][8], QStringLiteral("60000.00"));
}

void TstBalanceRules::post_amount_by_code_and_family() {
    account(QStringLiteral("CA3"), QStringLiteral("Cash"), QStringLiteral("L1"));
    account(QStringLiteral("CASHSALE"), QStringLiteral("Cash Sale"), QStringLiteral("J61"));
    account(QStringLiteral("M1"), QStringLiteral("Labour 1"), QStringLiteral("Q"), QStringLiteral("MAJURI"));
    account(QStringLiteral("M2"), QStringLiteral("Labour 2"), QStringLiteral("Q"), QStringLiteral("majuri"));
    post_amount(db_conn, 250.5, QStringLiteral("cashsale"), QStringLiteral("R"), QStringLiteral("DR"), 0);
    post_amount(db_conn, 10, QStringLiteral("cashsale"), QStringLiteral("R"), QStringLiteral("dr"), 1);
    post_amount(db_conn, 30, QStringLiteral("MAJURI"), QStringLiteral("a"), QStringLiteral(" CR "), 0);
    post_amount(db_conn, -40, QStringLiteral("M1"), QStringLiteral("R"), QStringLiteral("CR"), 0);
    post_amount(db_conn, 99, QStringLiteral("M1"), QStringLiteral("X"), QStringLiteral("CR"), 0);   // no such mode
    QCOMPARE(figures(QStringLiteral("CA3")), QStringLiteral("0/250.5/0/0"));
    QCOMPARE(figures(QStringLiteral("CASHSALE")), QStringLiteral("0/10/0/0"));
    QCOMPARE(figures(QStringLiteral("M1")), QStringLiteral("0/0/-10/0"));
    QCOMPARE(figures(QStringLiteral("M2")), QStringLiteral("0/0/30/0"));
}

void TstBalanceRules::trial_screen_lists_its_openings() {
    ScriptedDialogs dialogs;
    QTemporaryDir pdfs;
    reports::CapturedReports captured(pdfs.path());
    FixedClock clock(kYearEnd);
    account(QStringLiteral("A1"), QStringLiteral("Alpha"), QStringLiteral("J61"));
    account(QStringLiteral("B1"), QStringLiteral("Beta"), QStringLiteral("R"));
    opening(QStringLiteral("A1"), 500, QStringLiteral("client_open_2"));
    opening(QStringLiteral("A1"), 100, QStringLiteral("client_open_2"));
    opening(QStringLiteral("B1"), -300, QStringLiteral("client_open_2"));
    opening(QStringLiteral("CAP"), -300, QStringLiteral("client_open_2"));
    opening(QStringLiteral("CAP"), 999, QStringLiteral("client_open"));   // the books' openings play no part
    trial& menu = form<trial>();
    test::show_and_activate(menu);
    menu.open_statement(QStringLiteral("R"));
    trial_balance_2& f = form<trial_balance_2>();
    test::show_and_activate(f);
    QCOMPARE(f.caption(), QStringLiteral("Trading Account"));
    test::show_and_activate(menu);
    menu.open_statement(QStringLiteral("T"));
    test::show_and_activate(f);
    QCOMPARE(f.caption(), QStringLiteral("Trial Balance"));
    QCOMPARE(f.open_only.value(), 1);
    test::click(f.Command1);
    QCOMPARE(f.listed_rows(), 3);
    QCOMPARE(f.grid_show.text_matrix(1, 2), QStringLiteral("Alpha"));
    QCOMPARE(f.grid_show.text_matrix(1, 8), QStringLiteral("600.00"));
    QCOMPARE(f.grid_show.col_width(3), 0);   // "Opening Only" hides the amount columns
    QCOMPARE(f.grid_show.text_matrix(5, 7), QStringLiteral("600.00"));
    QCOMPARE(f.grid_show.text_matrix(5, 8), QStringLiteral("600.00"));
    // Two columns, printed through final and FINACCOT.
    test::click(f.Command4);
    f.style2.set_value(true);
    test::click(f.Command1);
    QCOMPARE(f.grid_show.text_matrix(1, 2), QStringLiteral("Alpha"));
    QCOMPARE(f.grid_show.text_matrix(1, 7), QStringLiteral("Beta"));
    test::click(f.Command3);
    QVERIFY2(captured.runs().back().ok, qPrintable(captured.runs().back().error));
    QVERIFY(captured.runs().back().template_file.endsWith(QStringLiteral("FINACCOT.rpt"), Qt::CaseInsensitive));
    const DbfRows rows = dbf_db.rows(QStringLiteral("final"));
    QCOMPARE(int(rows.size()), f.listed_rows());
    QCOMPARE(rows.front().value(QStringLiteral("lbamt")).toDouble(), 600.0);
    QCOMPARE(rows.front().value(QStringLiteral("title")).toString().trimmed(), QStringLiteral("TRIAL BALANCE"));
    f.unload();
    menu.unload();
}

// The passes that carry one column to a fixed head, each on a few rows: firm and split
// discounts, special-sale purchases of the last firm, bikri and sale totals, the cash-sale
// discount, the agents' brokerage up to the date.
void TstBalanceRules::small_posting_passes() {
    struct Case {
        const char* name;
        std::function<void(BalanceStatementRun&)> books;
        QList<std::pair<const char*, QString>> expected;   // code -> "debit/credit"
    };
    auto head = [](const char* code, const char* family, const char* tin = "") {
        party(QString::fromLatin1(code), QStringLiteral("Q"), {{"family_code", family}, {"tin", tin}});
    };
    auto cash3 = [](const char* date, QVariantMap more) {
        more.insert(QStringLiteral("vdate"), QString::fromLatin1(date));
        line(QStringLiteral("cash"), 3, more);
    };
    const std::vector<Case> cases{
        {"firm discounts of firm 2, up to the split date",
         [&](BalanceStatementRun& r) {
             r.statement.firm = 2;
             r.statement.settings.tot_firms = 3;
             head("CFD", "COMMFIRMDISC");
             head("CUD", "CUSTDISC");
             cash3("01/05/2020", {{"d2", 7}});
             cash3("01/02/2021", {{"d2", 5}});   // after the split date
         },
         {{"CFD", "0/7"}, {"CUD", "7/0"}}},
        {"discount columns of a commission firm",
         [&](BalanceStatementRun& r) {
             r.statement.commission_firm = true;
             head("FD1", "FIRMDISC", "1");
             head("FD2", "FIRMDISC", "2");
             head("CUD", "CUSTDISC");
             cash3("01/05/2020", {{"d1", 1}, {"d2", 2}, {"d3", 3}});
         },
         {{"FD1", "1/0"}, {"FD2", "2/0"}, {"CUD", "3/0"}}},
        {"special-sale purchases in the last of three firms",
         [&](BalanceStatementRun& r) {
             r.update = true;
             r.statement.firm = 3;
             r.statement.settings.tot_firms = 3;
             head("PF1", "PUR_FIRM", "1");
             head("PF3", "PUR_FIRM", "3");
             head("PG", "PUR_GEN");
             line(QStringLiteral("sale"), 1, {{"date", "01/05/2020"}, {"client_code", "SPECIAL"}, {"net_amt", 100}});
             line(QStringLiteral("sale"), 3, {{"date", "01/05/2020"}, {"client_code", "SPECIAL"}, {"net_amt", 50}});
         },
         {{"PF1", "0/100"}, {"PF3", "0/50"}, {"PG", "150/0"}}},
        {"bikri and sale totals of WQP",
         [&](BalanceStatementRun& r) {
             r.statement.settings.firm_code = QStringLiteral("WQP");
             for (const char* p : {"P1", "P2", "P3"}) party(QString::fromLatin1(p), QStringLiteral("J61"));
             for (const auto& [p, a] : {std::pair{"P1", 40}, {"P2", 60}, {"P3", -10}})
                 line(QStringLiteral("bikri"), 1, {{"date", "01/05/2020"}, {"client_code", p}, {"amt", a}});
             for (const auto& [p, a] : {std::pair{"X", 30}, {"Y", 70}})
                 line(QStringLiteral("sale"), 1, {{"date", "01/05/2020"}, {"client_code", p}, {"amt", a}});
         },
         {{"P1", "0/40"}, {"P2", "0/60"}, {"P3", "0/0"}, {"PUR", "100/0"}, {"SALE", "0/100"}}},
        {"cash sale discount",
         [&](BalanceStatementRun& r) {
             r.statement.settings.cashsaledisc = 1;
             head("CSD", "CASHDISC");
             for (const int a : {1500, 500})
                 line(QStringLiteral("sale"), 1, {{"date", "01/05/2020"}, {"client_code", "CASHSALE"}, {"amt", a}});
         },
         {{"CSD", "40/0"}}},
        {"brokerage to DALALI up to the date",
         [&](BalanceStatementRun& r) {
             r.update = true;
             r.statement.settings.agent = 1;
             party(QStringLiteral("DALALI"), QStringLiteral("Q"));
             line(QStringLiteral("sale"), 1, {{"date", "01/05/2020"}, {"client_code", "X"}, {"dal", 10}});
             line(QStringLiteral("sale"), 1, {{"date", "01/05/2021"}, {"client_code", "X"}, {"dal", 5}});
         },
         {{"DALALI", "0/10"}}},
        {"JOX agents once each, by the first 20 characters",
         [&](BalanceStatementRun& r) {
             r.update = true;
             r.statement.variant = QStringLiteral("JOX");
             r.statement.settings.agent = 1;
             r.statement.settings.comm_agency = 1;
             party(QStringLiteral("AG"), QStringLiteral("C55"), {{"name", "Ramesh Kumar Commission Agent"}});
             line(QStringLiteral("sale"), 1,
                  {{"date", "01/05/2020"}, {"client_code", "X"}, {"dal", 12}, {"agent", "ramesh kumar commissXYZ"}});
         },
         {{"AG", "0/12"}}},
    };
    for (const Case& c : cases) {
        tdb->clear_tables();
        base_accounts();
        db_conn.execute(QStringLiteral("INSERT INTO setup (code, split_date) VALUES (1, '31/12/2020')"));
        ensure_family_accounts(db_conn);
        BalanceStatementRun run = year_run(QLatin1Char('T'), kYearEnd);
        c.books(run);
        (void)run_balance_statement(run, db_conn);
        for (const auto& [code, figures] : c.expected) {
            const QString got = QString::number(number(QStringLiteral("SELECT debit_amt FROM tbl_client WHERE code = ?"), {code})) +
                                QLatin1Char('/') +
                                QString::number(number(QStringLiteral("SELECT credit_amt FROM tbl_client WHERE code = ?"), {code}));
            QVERIFY2(got == figures, qPrintable(QStringLiteral("%1: %2 is %3, not %4").arg(c.name, code, got, figures)));
        }
    }
}

void TstBalanceRules::variant_vqd_plugs_the_difference_into_round_off() {
    settings({{"tot_firms", "1"}, {"firm_code", "VQD"}, {"round_off", "1"}});
    account(QStringLiteral("C1"), QStringLiteral("Customer One"), QStringLiteral("J61"));
    insert(QStringLiteral("t_round1"), {{"date", "01/05/2020"}, {"client_code", "C1"}, {"rnd_diff", -0.30}});
    // A voucher whose credit account does not exist leaves the books 50 out.
    voucher(QStringLiteral("02/05/2020"), QStringLiteral("C1"), QStringLiteral("NOSUCH"), 50);
    BalanceStatementRun run = year_run(QLatin1Char('T'), kYearEnd);
    run.update = true;
    run.sale_check = false;
    const BalanceStatementResult r = run_balance_statement(run, db_conn);
    QCOMPARE(r.round_off_posted, 50.0);
    QCOMPARE(r.books_difference, 0.0);
    QCOMPARE(figures(QStringLiteral("ROUND")), QStringLiteral("0/0/50/-50"));
    QCOMPARE(number(QStringLiteral("SELECT rnd_diff FROM t_round1")), -0.30);   // the day rows stay as written
}

void TstBalanceRules::labour_heads_by_setting_data() {
    QTest::addColumn<int>("majuri_two");
    QTest::addColumn<QString>("majuri");
    QTest::addColumn<QString>("lbrs");
    QTest::newRow("one labour account") << 0 << QStringLiteral("0/0/30/-30") << QStringLiteral("0/0/0/0");
    QTest::newRow("two labour accounts") << 1 << QStringLiteral("0/0/0/0") << QStringLiteral("0/0/30/-30");
}

void TstBalanceRules::labour_heads_by_setting() {
    QFETCH(int, majuri_two);
    QFETCH(QString, majuri);
    QFETCH(QString, lbrs);
    settings({{"tot_firms", "1"}, {"majuri_two", majuri_two}});
    ensure_family_accounts(db_conn);
    line(QStringLiteral("sale"), 1, {{"date", "01/05/2020"}, {"client_code", "X"}, {"loading", 30}});
    (void)run_t(true);
    QCOMPARE(figures(QStringLiteral("MAJURI")), majuri);
    QCOMPARE(figures(QStringLiteral("LBRS")), lbrs);
}

QTEST_MAIN(TstBalanceRules)
#include "tst_balance_rules.moc"
