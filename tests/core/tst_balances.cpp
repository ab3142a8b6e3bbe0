// Group balance recomputation, its hand-over procedures and the balance of one account, on
// small books built row by row.
#include <QtTest>

#include "core/balances.h"
#include "core/state.h"
#include "procedure_fixture.h"
#include "support/test_db.h"

using namespace tavro;
using namespace tavro::fixture;

namespace {
const QString kAsOf = QStringLiteral("31/05/2020");

BalanceRun run_for(const QString& group, int firm) {
    BalanceRun r;
    r.group = group;
    r.as_of = kAsOf;
    r.firm = firm;
    r.settings = ProcedureSettings::current();
    return r;
}

void recompute(const QString& group, int firm, int from_bikri_box = 0, bool openings_only = false) {
    BalanceRun r = run_for(group, firm);
    r.from_bikri = from_bikri_box;
    r.only_opening = openings_only;
    WorkTableLock hold = recompute_group_balances(r);
    QVERIFY(hold.held());
}

void voucher(int firm, const QVariantMap& row) {
    QVariantMap r = row;
    if (!r.contains(QStringLiteral("vdate"))) r.insert(QStringLiteral("vdate"), QStringLiteral("02/05/2020"));
    line(QStringLiteral("cash"), firm, r);
}
} // namespace

class TstBalances : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;

private slots:
    void initTestCase() { tdb = std::make_unique<TestDatabase>(QStringLiteral("balances")); }
    void init() {
        tdb->clear_tables();
        settings({{"tot_firms", "3"}, {"round_paise", "0.50"}});
    }
    void cleanupTestCase() { tdb.reset(); }

    // A group without passes of its own: openings of the firm, the CMF and FIRM accounts and the
    // vouchers by the plain formulas; old figures are replaced; dated sources stop at the date.
    void plain_group() {
        party(QStringLiteral("P1"), QStringLiteral("J1"));
        party(QStringLiteral("P2"), QStringLiteral("J1"), {{"opening", 5}, {"debit_amt", 5}, {"balance", 10}});
        party(QStringLiteral("CMF1"), QStringLiteral("J9"), {{"family_code", "CMF"}});
        party(QStringLiteral("F3"), QStringLiteral("J9"), {{"family_code", "FIRM"}, {"tin", "3"}});
        party(QStringLiteral("F0"), QStringLiteral("J9"), {{"family_code", "FIRM"}, {"tin", "0"}});
        insert(QStringLiteral("client_open"), {{"client_id", "P1"}, {"firm", 2}, {"amount", 100}, {"date_stamp", "01/04/2020"}});
        insert(QStringLiteral("client_open"), {{"client_id", "P1"}, {"firm", 1}, {"amount", 999}, {"date_stamp", "01/04/2020"}});
        line(QStringLiteral("sale"), 2, {{"client_code", "X"}, {"date", "01/05/2020"}, {"net_amt", 300}});
        line(QStringLiteral("sale"), 2, {{"client_code", "CASHSALE"}, {"date", "01/05/2020"}, {"net_amt", 50}});
        line(QStringLiteral("sale"), 2, {{"client_code", "X"}, {"date", "01/06/2020"}, {"net_amt", 70}});
        line(QStringLiteral("sale"), 3, {{"client_code", "Y"}, {"date", "01/06/2020"}, {"net_amt", 400}});
        line(QStringLiteral("sale"), 3, {{"client_code", "CASHSALE"}, {"date", "01/05/2020"}, {"net_amt", 25}});
        voucher(2, {{"debit_acc", "Z"}, {"credit_acc", "Z2"}, {"disc", 10}, {"firm", 2}});
        voucher(2, {{"debit_acc", "P1"}, {"debit_amt", 40}, {"disc", 5}, {"extra", 7}});
        voucher(2, {{"credit_acc", "P1"}, {"credit_amt", 60}, {"disc", 4}, {"extra", 3}, {"d5", 1}});
        voucher(2, {{"credit_acc", "P1"}, {"credit_amt", 1000}, {"vdate", "01/06/2020"}});

        recompute(QStringLiteral("J1"), 2);
        QCOMPARE(figures(QStringLiteral("P1")), QStringLiteral("100/40/64/76"));
        QCOMPARE(figures(QStringLiteral("P2")), QStringLiteral("0/0/0/0"));
        QCOMPARE(figures(QStringLiteral("CMF1")), QStringLiteral("0/300/0/300"));
        QCOMPARE(figures(QStringLiteral("F3")), QStringLiteral("0/10/400/-390"));
        QCOMPARE(figures(QStringLiteral("F0")), QStringLiteral("0/0/0/0"));
    }

    // Customers: sales of the firm range up to the date, vouchers with discount, extra and the
    // interest part.
    void customers_data() {
        QTest::addColumn<int>("firm");
        QTest::addColumn<QString>("expected");
        QTest::newRow("last firm counts every firm") << 2 << QStringLiteral("0/163/22/141");
        QTest::newRow("other firm counts its own") << 1 << QStringLiteral("0/100/0/100");
    }
    void customers() {
        QFETCH(int, firm);
        QFETCH(QString, expected);
        settings({{"tot_firms", "2"}});
        party(QStringLiteral("C1"), QStringLiteral("J61"));
        line(QStringLiteral("sale"), 1, {{"client_code", "C1"}, {"date", "01/04/2020"}, {"net_amt", 100}});
        line(QStringLiteral("sale"), 2, {{"client_code", "C1"}, {"date", "02/04/2020"}, {"net_amt", 50}});
        line(QStringLiteral("sale"), 2, {{"client_code", "C1"}, {"date", "01/06/2020"}, {"net_amt", 999}});
        voucher(2, {{"debit_acc", "C1"}, {"debit_amt", 10}, {"disc", 1}, {"extra", 2}});
        voucher(2, {{"credit_acc", "C1"}, {"credit_amt", 20}, {"disc", 3}, {"extra", 4}, {"d5", 5}});
        recompute(QStringLiteral("J61"), firm);
        QCOMPARE(figures(QStringLiteral("C1")), expected);
    }

    // With the daily round-off each party's day total (over the firms of the range, on the right
    // side of the split date) is rounded once by round_amount.
    void customers_rounded_per_day_data() {
        QTest::addColumn<int>("firm");
        QTest::addColumn<int>("comm_agency");
        QTest::addColumn<double>("debit");
        QTest::newRow("last firm: firm 1 to the split, firm 2 all") << 2 << 0 << 342.0;
        QTest::newRow("other firm: its own after the split") << 1 << 0 << 500.0;
        QTest::newRow("commission agency: its own to the split") << 1 << 1 << 100.0;
    }
    void customers_rounded_per_day() {
        QFETCH(int, firm);
        QFETCH(int, comm_agency);
        QFETCH(double, debit);
        settings({{"tot_firms", "2"}, {"round_off", "1"}, {"round_paise", "0.50"}, {"comm_agency", comm_agency}});
        insert(QStringLiteral("setup"), {{"split_date", "30/04/2020"}});
        party(QStringLiteral("C1"), QStringLiteral("J61"));
        line(QStringLiteral("sale"), 1, {{"client_code", "C1"}, {"date", "01/04/2020"}, {"net_amt", 100.40}});
        line(QStringLiteral("sale"), 2, {{"client_code", "C1"}, {"date", "01/04/2020"}, {"net_amt", 200.70}});
        line(QStringLiteral("sale"), 1, {{"client_code", "C1"}, {"date", "10/05/2020"}, {"net_amt", 500}});
        line(QStringLiteral("sale"), 2, {{"client_code", "C1"}, {"date", "10/05/2020"}, {"net_amt", 40.60}});
        line(QStringLiteral("sale"), 2, {{"client_code", "C1"}, {"date", "10/06/2020"}, {"net_amt", 1000}});
        recompute(QStringLiteral("J61"), firm);
        QCOMPARE(number(QStringLiteral("SELECT debit_amt FROM tbl_client WHERE code = 'C1'")), debit);
    }

    // Agents by name (first 20 characters, any case), senders by the lots' misc.
    void agents_and_senders() {
        party(QStringLiteral("AG"), QStringLiteral("C55"), {{"name", "green valley fruit traders co"}});
        party(QStringLiteral("AG2"), QStringLiteral("J1"), {{"name", "green valley fruit traders co"}});
        line(QStringLiteral("sale"), 1, {{"client_code", "X"}, {"date", "01/04/2020"}, {"agent", "GREEN VALLEY FRUIT TRADERS"}, {"dal", 25}});
        line(QStringLiteral("sale"), 1, {{"client_code", "X"}, {"date", "02/04/2020"}, {"agent", "Green Valley Fruit Traders"}, {"dal", 5}});
        line(QStringLiteral("sale"), 1, {{"client_code", "X"}, {"date", "02/06/2020"}, {"agent", "GREEN VALLEY FRUIT TRADERS"}, {"dal", 99}});
        recompute(QStringLiteral("C55"), 1);
        QCOMPARE(figures(QStringLiteral("AG")), QStringLiteral("0/0/30/-30"));
        QCOMPARE(figures(QStringLiteral("AG2")), QStringLiteral("0/0/0/0"));

        party(QStringLiteral("S1"), QStringLiteral("C57"));
        line(QStringLiteral("stock1"), 1, {{"stk_no", 7}, {"s_code", "S1"}, {"date", "01/04/2020"}});
        line(QStringLiteral("stock1"), 1, {{"stk_no", 8}, {"s_code", "S1"}, {"date", "01/07/2020"}});
        line(QStringLiteral("stock2"), 1, {{"s_no", 7}, {"misc", 30}});
        line(QStringLiteral("stock2"), 1, {{"s_no", 7}, {"misc", 20}});
        line(QStringLiteral("stock2"), 1, {{"s_no", 8}, {"misc", 500}});
        recompute(QStringLiteral("C57"), 1);
        QCOMPARE(figures(QStringLiteral("S1")), QStringLiteral("0/0/50/-50"));
    }

    // Spellings of one agent's name that differ in letter case or blanks around it all reach the
    // agent.
    void agent_spellings() {
        party(QStringLiteral("AG"), QStringLiteral("C55"), {{"name", "Ramu"}});
        line(QStringLiteral("sale"), 1, {{"client_code", "X"}, {"date", "01/04/2020"}, {"agent", "RAMU"}, {"dal", 10}});
        line(QStringLiteral("sale"), 1, {{"client_code", "X"}, {"date", "01/04/2020"}, {"agent", " ramu"}, {"dal", 5}});
        line(QStringLiteral("sale"), 1, {{"client_code", "X"}, {"date", "01/04/2020"}, {"agent", "Ramu "}, {"dal", 2}});
        recompute(QStringLiteral("C55"), 1);
        QCOMPARE(figures(QStringLiteral("AG")), QStringLiteral("0/0/17/-17"));
    }

    // Two inter-firm accounts that stand for one firm each take that firm's credit sale once.
    void two_accounts_for_one_firm() {
        party(QStringLiteral("F3"), QStringLiteral("J9"), {{"family_code", "FIRM"}, {"tin", "3"}});
        party(QStringLiteral("F3B"), QStringLiteral("J9"), {{"family_code", "FIRM"}, {"tin", "3"}});
        line(QStringLiteral("sale"), 3, {{"client_code", "Y"}, {"date", "01/04/2020"}, {"net_amt", 400}});
        voucher(1, {{"debit_acc", "Z"}, {"credit_acc", "Z2"}, {"disc", 10}, {"firm", 2}});
        recompute(QStringLiteral("J1"), 1);
        QCOMPARE(figures(QStringLiteral("F3")), QStringLiteral("0/10/400/-390"));
        QCOMPARE(figures(QStringLiteral("F3B")), QStringLiteral("0/10/400/-390"));
    }

    // A line, voucher or consignment whose date is empty or not a real day never counts as "up to"
    // the as-of date (firm 1 of 2, as of 10/04/2020), whatever the group.
    void dates_that_do_not_parse_never_qualify_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("round_off");
        QTest::addColumn<int>("from_bikri_box");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("customer: sales and receipts") << "J61" << 0 << 0 << "C1" << "0/100/20/80";
        QTest::newRow("customer: no split date, day round-off") << "J61" << 1 << 0 << "C1" << "0/0/20/-20";
        QTest::newRow("farmer: open consignment in bikri mode") << "C54" << 0 << 1 << "FA" << "0/0/100/-100";
        QTest::newRow("petty customer") << "J611" << 0 << 0 << "C1" << "0/100/0/100";
    }
    void dates_that_do_not_parse_never_qualify() {
        QFETCH(QString, group);
        QFETCH(int, round_off);
        QFETCH(int, from_bikri_box);
        QFETCH(QString, code);
        QFETCH(QString, expected);
        settings({{"tot_firms", "2"}, {"round_off", round_off}, {"round_paise", "0.50"}});
        party(QStringLiteral("C1"), QStringLiteral("J61"));
        party(QStringLiteral("FA"), QStringLiteral("C54"));
        for (const auto& [date, amount] : {std::pair{"01/04/2020", 100}, std::pair{"", 500}, std::pair{"31/02/2020", 50},
                                           std::pair{"1/4/2020", 30}})
            line(QStringLiteral("sale"), 1,
                 {{"client_code", "C1"}, {"cash_code", "C1"}, {"date", date}, {"net_amt", amount}});
        voucher(1, {{"credit_acc", "C1"}, {"credit_amt", 20}, {"vdate", "02/04/2020"}});
        voucher(1, {{"credit_acc", "C1"}, {"credit_amt", 300}, {"vdate", ""}});
        line(QStringLiteral("stock1"), 1, {{"stk_no", 1}, {"g_ldgr", "FA"}, {"date", "01/04/2020"}, {"date_r", "05/04/2020"},
                                           {"stk_comp", 1}, {"f_Date_stamp", "100"}});
        line(QStringLiteral("stock1"), 1, {{"stk_no", 2}, {"g_ldgr", "FA"}, {"date", "02/04/2020"}, {"date_r", ""},
                                           {"f_Date_stamp", "700"}});
        BalanceRun r = run_for(group, 1);
        r.as_of = QStringLiteral("10/04/2020");
        r.from_bikri = from_bikri_box;
        WorkTableLock hold = recompute_group_balances(r);
        QCOMPARE(figures(code), expected);
    }

    // Farmers: finished consignments, losses, purchases, lot advances and unloading; unfinished
    // consignments to GOOD; the bikri value; agent mode nets the rate difference.
    void farmers_data() {
        QTest::addColumn<int>("from_bikri_box");
        QTest::addColumn<int>("agent");
        QTest::addColumn<QString>("as_of");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("expected_good");
        QTest::newRow("finished consignments") << 0 << 0 << kAsOf << QStringLiteral("0/500/2370/-1870")
                                               << QStringLiteral("0/0/700/-700");
        QTest::newRow("bikri value") << 1 << 0 << kAsOf << QStringLiteral("0/500/2071/-1571")
                                     << QStringLiteral("0/0/700/-700");
        QTest::newRow("agent mode") << 0 << 1 << kAsOf << QStringLiteral("0/500/1870/-1370")
                                    << QStringLiteral("0/0/700/-700");
        // Without a usable as-of date only the undated lot advance and unloading count.
        QTest::newRow("empty as-of date") << 0 << 0 << QString() << QStringLiteral("0/0/70/-70")
                                          << QStringLiteral("0/0/0/0");
        QTest::newRow("as-of date not a date") << 1 << 0 << QStringLiteral("abc") << QStringLiteral("0/0/70/-70")
                                               << QStringLiteral("0/0/0/0");
    }
    void farmers() {
        QFETCH(int, from_bikri_box);
        QFETCH(int, agent);
        QFETCH(QString, as_of);
        QFETCH(QString, expected);
        QFETCH(QString, expected_good);
        settings({{"tot_firms", "1"}, {"agent", agent}});
        party(QStringLiteral("FA"), QStringLiteral("C54"));
        party(QStringLiteral("GD"), QStringLiteral("J9"), {{"family_code", "GOOD"}});
        const QString s1 = QStringLiteral("stock1");
        line(s1, 1, {{"stk_no", 1}, {"g_ldgr", "FA"}, {"date", "01/04/2020"}, {"date_r", "05/04/2020"}, {"stk_comp", 1},
                     {"net_sale", 2000}, {"tot_exp", 100}, {"f_Date_stamp", "1800.6"}});
        line(s1, 1, {{"stk_no", 2}, {"g_ldgr", "FA"}, {"date", "02/04/2020"}, {"date_r", "06/04/2020"}, {"stk_comp", 1},
                     {"net_sale", -500}});
        line(s1, 1, {{"stk_no", 3}, {"g_ldgr", "FA"}, {"date", "03/04/2020"}, {"pur_flag", 1}, {"pur_net", 300}});
        line(s1, 1, {{"stk_no", 4}, {"g_ldgr", "FA"}, {"date", "04/04/2020"}, {"gross_sale", 700}});
        line(QStringLiteral("stock2"), 1, {{"s_no", 1}, {"sub_code", "FA"}, {"advance", 50}, {"cold_truck_unload", 20}});
        line(QStringLiteral("sale"), 1, {{"stk_no", 1}, {"date", "05/04/2020"}, {"rate", 900}, {"rate2", 850}, {"nwt", 400}});
        BalanceRun r = run_for(QStringLiteral("C54"), 1);
        r.as_of = as_of;
        r.from_bikri = from_bikri_box;
        WorkTableLock hold = recompute_group_balances(r);
        QCOMPARE(figures(QStringLiteral("FA")), expected);
        QCOMPARE(figures(QStringLiteral("GD")), expected_good);
    }

    // The rate difference goes to the consignment of the lines, per 40 units of weight.
    void rate_difference() {
        line(QStringLiteral("stock1"), 1, {{"stk_no", 1}, {"pur_other", 77}});
        line(QStringLiteral("stock1"), 1, {{"stk_no", 2}, {"pur_other", 77}});
        line(QStringLiteral("sale"), 1, {{"stk_no", 1}, {"rate", 900}, {"rate2", 850}, {"nwt", 400}});
        line(QStringLiteral("sale"), 1, {{"stk_no", 1}, {"rate", 900}, {"rate2", 0}, {"nwt", 400}});
        line(QStringLiteral("sale"), 1, {{"stk_no", 2}, {"rate", 900}, {"rate2", 900}, {"nwt", 400}});
        update_rate_difference(1);
        QCOMPARE(number(QStringLiteral("SELECT pur_other FROM stock11 WHERE stk_no = 1")), 500.0);
        QCOMPARE(number(QStringLiteral("SELECT pur_other FROM stock11 WHERE stk_no = 2")), 77.0);
    }

    void petty_customers_data() {
        QTest::addColumn<int>("comm_agency");
        QTest::addColumn<QString>("expected");
        QTest::newRow("firms 1 to the current") << 0 << QStringLiteral("8/66/9/65");
        QTest::newRow("commission agency: all seven") << 1 << QStringLiteral("8/106/9/105");
    }
    void petty_customers() {
        QFETCH(int, comm_agency);
        QFETCH(QString, expected);
        settings({{"comm_agency", comm_agency}});
        party(QStringLiteral("PC"), QStringLiteral("J611"));
        insert(QStringLiteral("client_open"), {{"client_id", "PC"}, {"firm", 3}, {"amount", 8}});
        for (int f = 1; f <= 4; ++f)
            line(QStringLiteral("sale"), f,
                 {{"client_code", "CASHSALE"}, {"cash_code", "PC"}, {"date", "01/04/2020"}, {"net_amt", 10 * f}});
        line(QStringLiteral("pcash"), 3, {{"debit_acc", "PC"}, {"debit_amt", 5}, {"disc", 1}, {"vdate", "01/04/2020"}});
        line(QStringLiteral("pcash"), 3, {{"credit_acc", "PC"}, {"credit_amt", 7}, {"disc", 2}, {"vdate", "01/04/2020"}});
        line(QStringLiteral("cash"), 3, {{"credit_acc", "PC"}, {"credit_amt", 1000}, {"vdate", "01/04/2020"}});
        recompute(QStringLiteral("J611"), 3);
        QCOMPARE(figures(QStringLiteral("PC")), expected);
    }

    // Loading customers: the loading book's bikri, JEB journals left out of the debits only, and
    // the stock-load sales unless cash sales are fed by hand.
    void loading_customers_data() {
        QTest::addColumn<int>("manual");
        QTest::addColumn<QString>("expected");
        QTest::newRow("stock-load sales counted") << 0 << QStringLiteral("0/1300/310/990");
        QTest::newRow("cash sales fed by hand") << 1 << QStringLiteral("0/1000/310/690");
    }
    void loading_customers() {
        QFETCH(int, manual);
        QFETCH(QString, expected);
        settings({{"cash_sale_manual", manual}});
        party(QStringLiteral("LC"), QStringLiteral("J612"));
        insert(QStringLiteral("l1"), {{"client_code", "LC"}, {"date", "01/04/2020"}, {"bikri", 1000}});
        insert(QStringLiteral("l1"), {{"client_code", "LC"}, {"date", "01/06/2020"}, {"bikri", 50}});
        voucher(1, {{"debit_acc", "LC"}, {"debit_amt", 1000}, {"type", "JEB"}});
        voucher(1, {{"credit_acc", "LC"}, {"credit_amt", 200}, {"type", "JEB"}});
        voucher(1, {{"credit_acc", "LC"}, {"credit_amt", 100}, {"disc", 10}, {"type", "CR"}});
        line(QStringLiteral("lstock1"), 1, {{"g_ldgr", "LC"}, {"date", "01/04/2020"}, {"stk_comp", 1}, {"net_sale", 300}});
        line(QStringLiteral("lstock1"), 1, {{"g_ldgr", "LC"}, {"date", "01/04/2020"}, {"stk_comp", 0}, {"net_sale", 70}});
        recompute(QStringLiteral("J612"), 1);
        QCOMPARE(figures(QStringLiteral("LC")), expected);
    }

    // Suppliers: purchases of firms 1 to the current; sub-accounts roll up one level into their
    // account and are cleared when marked.
    void suppliers() {
        party(QStringLiteral("P"), QStringLiteral("C51"), {{"intr_code3", "TOP"}, {"enbl_mail", "no"}});
        party(QStringLiteral("TOP"), QStringLiteral("C51"));
        party(QStringLiteral("S1"), QStringLiteral("C51"), {{"intr_code3", "P"}, {"enbl_mail", "yes"}});
        party(QStringLiteral("S2"), QStringLiteral("C51"), {{"intr_code3", "P"}, {"enbl_mail", "no"}});
        party(QStringLiteral("SELF"), QStringLiteral("C51"), {{"intr_code3", "SELF"}, {"enbl_mail", "yes"}});
        line(QStringLiteral("pur"), 1, {{"client_code", "P"}, {"date", "01/04/2020"}, {"net_amt", 100}});
        line(QStringLiteral("pur"), 2, {{"client_code", "S1"}, {"date", "01/04/2020"}, {"net_amt", 200}});
        line(QStringLiteral("pur"), 2, {{"client_code", "S2"}, {"date", "01/04/2020"}, {"net_amt", 300}});
        line(QStringLiteral("pur"), 3, {{"client_code", "S2"}, {"date", "01/04/2020"}, {"net_amt", 999}});
        line(QStringLiteral("pur"), 1, {{"client_code", "SELF"}, {"date", "01/04/2020"}, {"net_amt", 50}});
        recompute(QStringLiteral("C51"), 2);
        QCOMPARE(figures(QStringLiteral("P")), QStringLiteral("0/0/600/-600"));
        QCOMPARE(figures(QStringLiteral("S1")), QStringLiteral("0/0/0/0"));
        QCOMPARE(figures(QStringLiteral("S2")), QStringLiteral("0/0/300/-300"));
        QCOMPARE(figures(QStringLiteral("SELF")), QStringLiteral("0/0/50/-50"));
        // One level only: P's sub-accounts do not reach TOP.
        QCOMPARE(figures(QStringLiteral("TOP")), QStringLiteral("0/0/100/-100"));
    }

    // Variant VQD customers: sales rounded per day (any date), vouchers with l_v_no 0, balance
    // from the outstanding lines above 2 less the advance; or openings only.
    void rounded_customers_data() {
        QTest::addColumn<bool>("openings_only");
        QTest::addColumn<QString>("c1");
        QTest::addColumn<QString>("c2");
        QTest::newRow("books and outstanding") << false << QStringLiteral("100/323/0/400") << QStringLiteral("0/0/0/-100");
        QTest::newRow("openings only") << true << QStringLiteral("100/0/0/100") << QStringLiteral("0/0/0/0");
    }
    void rounded_customers() {
        QFETCH(bool, openings_only);
        QFETCH(QString, c1);
        QFETCH(QString, c2);
        settings({{"firm_code", "VQD"}, {"round_paise", "0.50"}});
        party(QStringLiteral("C1"), QStringLiteral("J61"));
        party(QStringLiteral("C2"), QStringLiteral("J61"));
        party(QStringLiteral("C3"), QStringLiteral("J61"));
        insert(QStringLiteral("client_open"), {{"client_id", "C1"}, {"firm", 1}, {"amount", 100}});
        line(QStringLiteral("sale"), 1, {{"client_code", "C1"}, {"date", "01/04/2020"}, {"net_amt", 100.40}});
        line(QStringLiteral("sale"), 1, {{"client_code", "C1"}, {"date", "01/04/2020"}, {"net_amt", 200.70}});
        line(QStringLiteral("sale"), 1, {{"client_code", "C1"}, {"date", "02/04/2020"}, {"net_amt", 10.60}});
        line(QStringLiteral("sale"), 1, {{"client_code", "C1"}, {"date", "20/06/2020"}, {"net_amt", 5}});
        voucher(1, {{"debit_acc", "C1"}, {"debit_amt", 5}, {"extra", 1}});
        voucher(1, {{"debit_acc", "C1"}, {"debit_amt", 70}, {"l_v_no", 1}});
        insert(QStringLiteral("out_view"), {{"code", "C1"}, {"firm", 1}, {"balance", 500}, {"advance", 100}});
        insert(QStringLiteral("out_view"), {{"code", "C1"}, {"firm", 1}, {"balance", 1.5}, {"advance", 100}});
        insert(QStringLiteral("out_view"), {{"code", "C1"}, {"firm", 2}, {"balance", 900}, {"advance", 50}});
        insert(QStringLiteral("out_view"), {{"code", "C2"}, {"firm", 1}, {"balance", 1.5}, {"advance", 100}});
        recompute(QStringLiteral("J61"), 1, 0, openings_only);
        QCOMPARE(figures(QStringLiteral("C1")), c1);
        QCOMPARE(figures(QStringLiteral("C2")), c2);
        QCOMPARE(figures(QStringLiteral("C3")), QStringLiteral("0/0/0/0"));
    }

    // A party's day total, rounded by round_amount: up only when the fraction is above the
    // threshold, negative totals by the same rule, the total taken to the paisa first. Both the
    // daily round-off of the customers' pass and the variant's rounded balances.
    void day_rounding_data() {
        QTest::addColumn<QString>("paise");
        QTest::addColumn<QString>("days");   // "dd/mm/yyyy=amount,amount;..."
        QTest::addColumn<double>("debit");
        QTest::newRow("half stays down") << "0.50" << "01/04/2020=10.50" << 10.0;
        QTest::newRow("above the threshold") << "0.50" << "01/04/2020=10.51" << 11.0;
        QTest::newRow("threshold met exactly") << "0.30" << "01/04/2020=10.30" << 10.0;
        QTest::newRow("negative fraction above") << "0.50" << "01/04/2020=-10.30" << -10.0;
        QTest::newRow("negative half") << "0.50" << "01/04/2020=-10.50" << -11.0;
        QTest::newRow("day across zero") << "0.50" << "01/04/2020=10.40,-20.90" << -11.0;
        QTest::newRow("to the paisa first") << "0.50" << "01/04/2020=5.25004,5.25" << 10.0;
        QTest::newRow("each day once") << "0.50" << "01/04/2020=0.30,0.30;02/04/2020=0.30" << 1.0;
        QTest::newRow("empty threshold") << "" << "01/04/2020=10.01;02/04/2020=10" << 21.0;
        QTest::newRow("no sales") << "0.50" << "" << 0.0;
    }
    void day_rounding() {
        QFETCH(QString, paise);
        QFETCH(QString, days);
        QFETCH(double, debit);
        auto fill = [&] {
            party(QStringLiteral("C1"), QStringLiteral("J61"));
            for (const QString& day : days.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const QStringList d = day.split(QLatin1Char('='));
                for (const QString& amount : d[1].split(QLatin1Char(',')))
                    line(QStringLiteral("sale"), 1, {{"client_code", "C1"}, {"date", d[0]}, {"net_amt", amount.toDouble()}});
            }
        };
        // The customers' pass with the daily round-off, one firm.
        settings({{"tot_firms", "1"}, {"round_off", "1"}, {"round_paise", paise}});
        insert(QStringLiteral("setup"), {{"split_date", "31/03/2020"}});
        fill();
        recompute(QStringLiteral("J61"), 1);
        QCOMPARE(number(QStringLiteral("SELECT debit_amt FROM tbl_client WHERE code = 'C1'")), debit);
        // The variant's rounded balances.
        tdb->clear_tables();
        settings({{"firm_code", "VQD"}, {"round_paise", paise}});
        fill();
        recompute(QStringLiteral("J61"), 1);
        QCOMPARE(number(QStringLiteral("SELECT debit_amt FROM tbl_client WHERE code = 'C1'")), debit);
    }

    // A failure half-way (an inter-firm account naming a firm without tables) leaves the figures
    // of the last good run.
    void failure_leaves_previous_figures() {
        party(QStringLiteral("P1"), QStringLiteral("J1"));
        insert(QStringLiteral("client_open"), {{"client_id", "P1"}, {"firm", 1}, {"amount", 100}});
        voucher(1, {{"debit_acc", "P1"}, {"debit_amt", 40}});
        recompute(QStringLiteral("J1"), 1);
        QCOMPARE(figures(QStringLiteral("P1")), QStringLiteral("100/40/0/140"));

        party(QStringLiteral("F9"), QStringLiteral("J9"), {{"family_code", "FIRM"}, {"tin", "9"}});
        voucher(1, {{"debit_acc", "P1"}, {"debit_amt", 1000}});
        QVERIFY_THROWS_EXCEPTION(DbError, (void)recompute_group_balances(run_for(QStringLiteral("J1"), 1)));
        QCOMPARE(figures(QStringLiteral("P1")), QStringLiteral("100/40/0/140"));
        QVERIFY(!db_conn.in_transaction());
    }

    void one_account_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("comm_agency");
        QTest::addColumn<double>("expected");
        QTest::newRow("customer") << "J61" << 0 << 100.0;
        QTest::newRow("commission agency: sales of every firm") << "J61" << 1 << 170.0;
        QTest::newRow("bardana head: lots and sale lines") << "BARDANA" << 0 << 95.0;
        QTest::newRow("bardana with a blank: no head") << " BARDANA" << 0 << 100.0;
        QTest::newRow("bardana in small letters: no head") << "bardana" << 0 << 100.0;
        QTest::newRow("sutli trimmed, any case") << " sutli " << 0 << 96.0;
        QTest::newRow("majuri head: lots and loading") << "MAJURI" << 0 << 93.0;
    }
    void one_account() {
        QFETCH(QString, kind);
        QFETCH(int, comm_agency);
        QFETCH(double, expected);
        settings({{"tot_firms", "2"}, {"comm_agency", comm_agency}});
        insert(QStringLiteral("client_open"), {{"client_id", "A"}, {"firm", 1}, {"amount", 100}});
        insert(QStringLiteral("client_open"), {{"client_id", "A"}, {"firm", 2}, {"amount", 1000}});
        line(QStringLiteral("sale"), 1, {{"client_code", "A"}, {"net_amt", 50}, {"bardana", 2}, {"loading", 1}});
        line(QStringLiteral("sale"), 2, {{"client_code", "A"}, {"net_amt", 70}});
        voucher(1, {{"debit_acc", "A"}, {"debit_amt", 30}});
        voucher(1, {{"credit_acc", "A"}, {"credit_amt", 20}, {"disc", 5}});
        line(QStringLiteral("stock1"), 1, {{"g_ldgr", "A"}, {"stk_comp", 1}, {"net_sale", 40}});
        line(QStringLiteral("stock1"), 1, {{"g_ldgr", "A"}, {"stk_comp", 0}, {"net_sale", 1000}});
        line(QStringLiteral("stock2"), 1, {{"sub_code", "A"}, {"stk_comp", 1}, {"net_sale", 15}, {"bardana", 3}, {"sutli", 4}, {"majuri", 6}});
        line(QStringLiteral("stock2"), 1, {{"sub_code", "A"}, {"stk_comp", 0}, {"net_sale", 99}});

        firm_no = 1;
        party_balance_kind = kind;
        party_balance_amount = -1;
        party_balance(QStringLiteral("A"));
        QCOMPARE(party_balance_amount, expected);
        // Another firm's figures with the same kind: its own opening, commission sales alike.
        party_balance_in_firm(QStringLiteral("A"), 2);
        QCOMPARE(party_balance_amount, comm_agency == 1 ? 1120.0 : 1070.0);
        // An account no table knows: nothing, unless it is the head of a charge.
        party_balance_kind = QStringLiteral("J61");
        party_balance(QStringLiteral("NOBODY"));
        QCOMPARE(party_balance_amount, 0.0);
    }
};

QTEST_GUILESS_MAIN(TstBalances)
#include "tst_balances.moc"
