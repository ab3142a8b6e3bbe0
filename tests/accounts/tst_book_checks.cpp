// The book checks and repairs of the update panel: each fault planted in a small book is listed
// by its check, put right by its repair, and the check then comes back clean. Repairs go firm by
// firm, all or nothing per firm; a firm without its tables is named once and the others go on.
#include <QtTest>

#include "accounts/balance_form.h"
#include "accounts/book_checks.h"
#include "accounts/book_repairs.h"
#include "accounts/trial_balance.h"
#include "core/procedure_fixture.h"
#include "core/state.h"
#include "platform/dialogs/dialogs.h"
#include "support/keys.h"
#include "support/test_db.h"
#include "support/test_env.h"

using namespace tavro;
using namespace tavro::fixture;
namespace b = tavro::books;

namespace {

const QString kCode = QStringLiteral("C0DE4TST");

void exec(const QString& sql, const QVariantList& binds = {}) { db_conn.execute(sql, binds); }
QString text(const QString& sql, const QVariantList& binds = {}) { return db_conn.scalar(sql, binds).toString(); }

// The listed keys (column "Stk no" / "Client") of a check, gaps as "-".
QStringList keys(const b::BookCheck& c) {
    QStringList k;
    for (const b::CheckRow& r : c.rows) k << (r.gap ? QStringLiteral("-") : r.key);
    return k;
}

void arrival(int firm, qint64 stk, QVariantMap more = {}) {
    more.insert(QStringLiteral("stk_no"), stk);
    if (!more.contains(QStringLiteral("f_name"))) more.insert(QStringLiteral("f_name"), QStringLiteral("Farmer %1").arg(stk));
    line(QStringLiteral("stock1"), firm, more);
}
void lot(int firm, qint64 stk, QVariantMap more = {}) {
    more.insert(QStringLiteral("s_no"), stk);
    line(QStringLiteral("stock2"), firm, more);
}
void sale(int firm, qint64 stk, double amt, QVariantMap more = {}) {
    more.insert(QStringLiteral("stk_no"), stk);
    more.insert(QStringLiteral("amt"), amt);
    if (!more.contains(QStringLiteral("gross_amt"))) more.insert(QStringLiteral("gross_amt"), amt);
    if (!more.contains(QStringLiteral("net_amt"))) more.insert(QStringLiteral("net_amt"), amt);
    line(QStringLiteral("sale"), firm, more);
}

// Moves a firm's table out of the way for one test and puts it back.
struct TableAway {
    QString table;
    explicit TableAway(const QString& t) : table(t) { exec(QStringLiteral("RENAME TABLE %1 TO %1_away").arg(t)); }
    ~TableAway() { exec(QStringLiteral("RENAME TABLE %1_away TO %1").arg(table)); }
};

} // namespace

class TstBookChecks : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<TestHome> home;

private slots:
    void initTestCase() {
        home = std::make_unique<TestHome>();
        tdb = std::make_unique<TestDatabase>(QStringLiteral("bookchk"));
    }
    void init() {
        tdb->clear_tables();
        settings({{"tot_firms", "1"}});
        firm_no = 1;
        variant_code.clear();
        fin_start_year = 2020;
        fin_end_year = 2021;
        user_is_admin = true;
        user_name = QStringLiteral("ADMIN");
        access_code = kCode;
    }
    void cleanupTestCase() {
        delete form_if_exists<frm_balance>();
        delete form_if_exists<trial_balance_2>();
        tdb.reset();
        home.reset();
    }

    // "1": whole rupees; the arrivals follow the sale lines after one empty row, or from the top.
    void net_amounts_listed_in_two_halves() {
        arrival(1, 9, {{"gross_sale", 100}, {"tot_exp", 10}, {"net_sale", 50}});
        QCOMPARE(keys(b::net_amount_check({1}, db_conn)), QStringList{QStringLiteral("9")});
        for (int stk : {3, 1, 2}) sale(1, stk, 100, {{"mtax", 5}, {"net_amt", 100}});
        sale(1, 4, 100, {{"mtax", 0.03}, {"net_amt", 100}});   // paise only: not listed here
        const b::BookCheck c = b::net_amount_check({1}, db_conn);
        QCOMPARE(keys(c), (QStringList{"1", "2", "3", "-", "9"}));
        QCOMPARE(c.rows.back().amount.toDouble(), 50.0);

        // The repair gives every line the sum of its parts, to the paisa, and says how many.
        const b::RepairReport r = b::repair_net_amounts({1}, db_conn);
        QVERIFY(r.completed());
        QCOMPARE(r.firms.front().changes, QStringList{QStringLiteral("4 sale line(s) given the sum of their parts")});
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM sale1 WHERE net_amt_r <> net_amt OR %1").arg(b::sale_net_differs())), 0.0);
        QCOMPARE(number(QStringLiteral("SELECT net_amt FROM sale1 WHERE stk_no = 4")), 100.03);
        QCOMPARE(keys(b::net_amount_check({1}, db_conn)), QStringList{QStringLiteral("9")});
        QCOMPARE(b::repair_net_amounts({1}, db_conn).firms.front().changes, QStringList());
    }

    // "2", "3", the system check and the recount that puts them right.
    void arrivals_recounted_from_lots_and_sales() {
        settings({{"tot_firms", "1"}, {"cash_disc_2", "1"}});
        arrival(1, 1, {{"gross_sale", 900}, {"stk_comp", 1}});                     // sales say 1000
        arrival(1, 2, {{"gross_sale", 300}, {"tot_exp", 5}, {"stk_comp", 1}});     // lots say 30
        arrival(1, 3, {{"gross_sale", 777}});                                      // no sale line: never in "2"
        arrival(1, 4, {{"gross_sale", 50}, {"tot_exp", 9}, {"net_sale", 41}, {"pur_flag", 1}, {"stk_comp", 1}});
        arrival(1, 5, {{"gross_sale", 200}, {"net_sale", 200}});                   // open
        lot(1, 1, {{"comm_ret", 1}, {"majuri", 10}, {"tot_exp", 10}});
        lot(1, 2, {{"comm_ret", 1}, {"majuri", 20}, {"cold_bhada", 10}, {"tot_exp", 30}});
        lot(1, 5, {{"comm_ret", 1}, {"interst", 7}, {"tot_exp", 0}});              // its total is stale
        lot(1, 4, {{"comm_ret", 1}, {"majuri", 3}, {"tot_exp", 3}});               // a purchase's lot
        sale(1, 1, 600);
        sale(1, 1, 400, {{"sale_type", 1}});
        sale(1, 2, 300);
        sale(1, 4, 50);
        sale(1, 5, 200);
        sale(1, 0, 1000, {{"client_code", "CASHSALE"}});
        line(QStringLiteral("bikri"), 1, {{"stk_no", 2}, {"amt", 120}});

        QCOMPARE(keys(b::arrival_sale_check({1}, db_conn)), QStringList{QStringLiteral("1")});
        QCOMPARE(b::arrival_sale_check({1}, db_conn).rows.front().amount.toDouble(), 1000.0);
        QCOMPARE(keys(b::arrival_expense_check({1}, db_conn)), (QStringList{"1", "2"}));
        QCOMPARE(keys(b::net_amount_check({1}, db_conn)), (QStringList{"1", "2", "5"}));   // 5 is open: no net sale yet
        const QStringList before = b::system_check(1, db_conn);
        QVERIFY(before.contains(QStringLiteral("Part 4 Diff = -26.00")));

        const b::RepairReport r = b::recount_stock(b::RecountOptions::current(), {1}, db_conn);
        QVERIFY2(r.completed(), qPrintable(r.text()));
        QVERIFY(b::arrival_sale_check({1}, db_conn).clean());
        QVERIFY(b::arrival_expense_check({1}, db_conn).clean());
        QVERIFY(b::net_amount_check({1}, db_conn).clean());   // open arrivals and purchases included
        QCOMPARE(number(QStringLiteral("SELECT tot_exp FROM stock21 WHERE s_no = 5")), 7.0);
        const auto header = [](int stk) {
            const auto rows = db_conn.records(QStringLiteral("SELECT gross_sale, tot_exp, net_sale, f_date_stamp FROM stock11 WHERE stk_no = ?"), {stk});
            return QStringLiteral("%1/%2/%3/%4").arg(rows.front().value(0).toDouble()).arg(rows.front().value(1).toDouble())
                .arg(rows.front().value(2).toDouble()).arg(rows.front().value(3).toDouble());
        };
        QCOMPARE(header(1), QStringLiteral("1000/10/990/0"));
        QCOMPARE(header(2), QStringLiteral("300/30/270/120"));
        QCOMPARE(header(3), QStringLiteral("0/0/0/0"));   // open, no sale line
        QCOMPARE(header(4), QStringLiteral("0/0/0/0"));   // a purchase carries no sale
        QCOMPARE(header(5), QStringLiteral("200/7/0/0")); // open: no net sale yet
        QCOMPARE(text(QStringLiteral("SELECT GROUP_CONCAT(sale_type ORDER BY id) FROM sale1")), QStringLiteral("0,0,0,1,0,1"));
        QCOMPARE(number(QStringLiteral("SELECT disc FROM sale1 WHERE client_code = 'CASHSALE'")), 20.0);

        const QStringList after = b::system_check(1, db_conn);
        QVERIFY(after.contains(QStringLiteral("Part 4 okay")));
        QVERIFY(after.contains(QStringLiteral("Part 1 okay")));
    }

    // The system check's lines, read-only.
    void system_check_lines() {
        party(QStringLiteral("F1"), QStringLiteral("C54"));
        party(QStringLiteral("X"), QStringLiteral("J61"), {{"name", "Xavier"}});
        party(QStringLiteral("Y"), QStringLiteral("C54"), {{"name", "Yusuf"}});
        arrival(1, 1, {{"g_ldgr", "F1"}, {"gross_sale", 100}, {"stk_comp", 1}, {"tot_exp", 4}});
        arrival(1, 2, {{"g_ldgr", "X"}, {"f_name", "Wrong Farmer"}, {"gross_sale", 50}, {"stk_comp", 1}, {"tot_exp", 0}});
        lot(1, 1, {{"tot_exp", 4}, {"stk_comp", 0}});
        sale(1, 1, 100, {{"client_code", "X"}, {"name", "Xavier"}});
        sale(1, 2, 49.99, {{"client_code", "Y"}, {"name", "Yusuf"}, {"net_amt", 50}});
        sale(1, 0, 30, {{"client_code", "X"}, {"sale_type", 1}});
        line(QStringLiteral("cash"), 1, {{"voc_no", 7}, {"vdate", "15/06/2020"}, {"debit_amt", 10}, {"credit_amt", 10}});
        line(QStringLiteral("cash"), 1, {{"voc_no", 8}, {"vdate", "02/05/2020"}, {"debit_amt", 10}, {"credit_amt", 10}});
        line(QStringLiteral("cash"), 1, {{"voc_no", 9}, {"vdate", ""}, {"debit_amt", 10}, {"credit_amt", 10}});
        const QString sep = b::kCheckSeparator;
        const QString id = text(QStringLiteral("SELECT id FROM sale1 WHERE stk_no = 2"));
        QCOMPARE(b::system_check(1, db_conn),
                 (QStringList{"Sale Gross = 149.99", "Stock Gross = 150.00", "Part 1 Diff = -.01", sep, "2 /// " + id,
                              "Part 3 okay", sep, "sTOCK1 eXP = 4.00", "Stock2 eXP = 4.00", "Part 4 okay", sep, "Wrong Farmer", sep,
                              "Yusuf", sep, "Start02/05/2020", "End 15/06/2020", sep, "Direct Sale A/c from own firms stk_no(0) 30.00",
                              "Sale A/c from purchase other stk_no(0) .00"}));
        // Reading only: the lots' completion flags stay as they were.
        QCOMPARE(number(QStringLiteral("SELECT stk_comp FROM stock21")), 0.0);
    }

    // A firm whose tables are missing: one message for it, the other firms checked; a repair
    // refused half-way in a firm leaves that firm exactly as it was.
    void missing_tables_and_refusals_stay_within_their_firm() {
        settings({{"tot_firms", "2"}});
        for (int f : {1, 2}) {
            arrival(f, 1, {{"gross_sale", 1}, {"stk_comp", 1}});
            lot(f, 1, {{"majuri", 5}, {"tot_exp", 0}});
            sale(f, 1, 80);
        }
        {
            TableAway away(QStringLiteral("sale2"));
            const b::BookCheck c = b::arrival_sale_check(b::firms_upto(2), db_conn);
            QCOMPARE(keys(c), QStringList{QStringLiteral("1")});
            QCOMPARE(c.rows.front().firm, 1);
            QCOMPARE(c.skipped.size(), 1);
            QVERIFY(c.skipped.front().startsWith(QStringLiteral("Firm 2: ")));
            // On the panel: the findings in the grid, one message for the firm not checked.
            ScriptedDialogs dialogs;
            frm_balance& f = form<frm_balance>();
            test::click(f.books.Command11);
            QCOMPARE(f.books.ugrid.text_matrix(1, 4), QStringLiteral("1"));
            QCOMPARE(dialogs.messages().size(), 1);
            QVERIFY(dialogs.messages().front().startsWith(QStringLiteral("Not checked:\nFirm 2: ")));
        }
        {
            // The recount of firm 2 stops at its bikri lines, after its lots were written.
            TableAway away(QStringLiteral("bikri2"));
            const b::RepairReport r = b::recount_stock(b::RecountOptions::current(), b::firms_upto(2), db_conn);
            QVERIFY(!r.completed());
            QVERIFY(r.firms[0].error.isEmpty());
            QVERIFY(!r.firms[1].error.isEmpty());
            QVERIFY(r.text().contains(QStringLiteral("Firm 2: nothing changed - ")));
        }
        QCOMPARE(number(QStringLiteral("SELECT tot_exp FROM stock21")), 5.0);
        QCOMPARE(number(QStringLiteral("SELECT gross_sale FROM stock11")), 80.0);
        QCOMPARE(number(QStringLiteral("SELECT tot_exp FROM stock22")), 0.0);
        QCOMPARE(number(QStringLiteral("SELECT gross_sale FROM stock12")), 1.0);
        QCOMPARE(keys(b::arrival_sale_check(b::firms_upto(2), db_conn)), QStringList{QStringLiteral("1")});
    }

    // "Load Check": a JEB journal against the loading book's proceeds of its party and day.
    void loading_journals_against_the_loading_book() {
        for (double bikri : {100.0, 50.0}) insert(QStringLiteral("l1"), {{"client_code", "P"}, {"date", "01/05/2020"}, {"bikri", bikri}});
        const auto journal = [](const QString& type, const QString& ref, double amt) {
            line(QStringLiteral("cash"), 1, {{"type", type}, {"debit_acc", "P"}, {"dname", "Prakash"}, {"ref_no", ref},
                                            {"vdate", "03/05/2020"}, {"debit_amt", amt}});
        };
        journal(QStringLiteral("JEB"), QStringLiteral("01/05/2020"), 140);
        journal(QStringLiteral("JEB"), QStringLiteral("02/05/2020"), 999);   // no loading-book day
        journal(QStringLiteral("CR"), QStringLiteral("01/05/2020"), 999);    // not a journal of the book
        const b::BookCheck c = b::loading_journal_check({1}, db_conn);
        QCOMPARE(c.heads, (QStringList{"Sno", "Client", "Date", "Amt"}));
        QCOMPARE(keys(c), QStringList{QStringLiteral("Prakash")});
        QCOMPARE(c.rows.front().amount.toDouble(), 140.0);
        exec(QStringLiteral("UPDATE cash1 SET debit_amt = 150 WHERE type = 'JEB' AND debit_amt = 140"));
        QVERIFY(b::loading_journal_check({1}, db_conn).clean());
    }

    // Lots without an arrival header are listed once per arrival number; "Multi" marks arrivals.
    void lots_without_header_and_the_multi_mark() {
        for (int i = 0; i < 2; ++i) lot(1, 7);
        lot(1, 1);
        arrival(1, 1, {{"multi_f", 1}});   // one lot: not multi
        arrival(1, 2, {{"multi_f", 1}});   // no lot
        arrival(1, 3);                      // two lots
        lot(1, 3);
        lot(1, 3);
        QCOMPARE(keys(b::lots_without_header({1}, db_conn)), QStringList{QStringLiteral("7")});
        const b::RepairReport r = b::mark_multi_lot_arrivals({1}, db_conn);
        QCOMPARE(r.firms.front().changes, QStringList{QStringLiteral("3 arrival(s) changed their mark")});
        QCOMPARE(text(QStringLiteral("SELECT GROUP_CONCAT(multi_f ORDER BY stk_no) FROM stock11")), QStringLiteral("0,0,1"));
        arrival(1, 7);
        QVERIFY(b::lots_without_header({1}, db_conn).clean());
    }

    // The duplicate-key list: an arrival number held twice, a voucher number of one type used
    // on two dates (the lines of one voucher share their number and date and are not listed).
    void duplicate_keys() {
        arrival(1, 4);
        arrival(1, 4);
        arrival(1, 5);
        for (const char* date : {"01/05/2020", "01/05/2020"})
            line(QStringLiteral("cash"), 1, {{"voc_no", 1}, {"type", "CR"}, {"vdate", date}});
        for (const char* date : {"01/05/2020", "02/05/2020"})
            line(QStringLiteral("cash"), 1, {{"voc_no", 2}, {"type", "CP"}, {"vdate", date}});
        line(QStringLiteral("cash"), 1, {{"voc_no", 2}, {"type", "CR"}, {"vdate", "03/05/2020"}});
        const b::BookCheck c = b::duplicate_keys(1, db_conn);
        QCOMPARE(keys(c), (QStringList{"4", "CP 2"}));
        QCOMPARE(c.rows.front().name, QStringLiteral("arrival number"));
        frm_balance& f = form<frm_balance>();
        QVERIFY(!f.books.Frame6.visible());
        test::click(f.books.Command7);
        QCOMPARE(f.books.egrid.text_matrix(2, 1), QStringLiteral("CP 2"));
    }

    // "Sub party corr": sub-parties and sold figures from the sale lines; received bags and
    // weights stay; only empty, unmatched lots of the arrivals worked on go, and only when confirmed.
    void sub_parties_from_the_sale_lines_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("delete confirmed") << true;
        QTest::newRow("delete refused") << false;
    }
    void sub_parties_from_the_sale_lines() {
        QFETCH(bool, confirm);
        arrival(1, 5);
        lot(1, 5, {{"sub_code", "OLD"}, {"bag", 3}, {"wt", 90}});      // below the start number
        lot(1, 5, {{"sub_code", "OLD"}, {"bag", 0}, {"wt", 0}});
        arrival(1, 10);
        lot(1, 10, {{"lot_no", "A"}, {"bag", 10}, {"wt", 400}});
        lot(1, 10, {{"lot_no", "B"}, {"bag", 4}, {"wt", 150}, {"gross_sale", 300}});
        lot(1, 10, {{"lot_no", "C"}, {"bag", 0}, {"wt", 0}});          // empty: may go
        lot(1, 10, {{"lot_no", "D"}, {"bag", 6}, {"wt", 60}});         // unsold: stays
        arrival(1, 11);
        lot(1, 11, {{"bag", 20}, {"wt", 800}});
        sale(1, 10, 1000, {{"date_r", "S1"}, {"bag", 10}, {"nwt", 400.4}});
        sale(1, 10, 300, {{"date_r", "S2"}, {"bag", 4}, {"nwt", 160}});
        sale(1, 11, 700, {{"date_r", "NO-SUB"}, {"bag", 7}, {"nwt", 280}});
        sale(1, 11, 500, {{"date_r", "NO-SUB"}, {"bag", 5}, {"nwt", 200}});
        QList<int> asked;
        const b::RepairReport r = b::correct_sub_parties(1, 10, [&](int n) { asked << n; return confirm; }, db_conn);
        QVERIFY2(r.completed(), qPrintable(r.text()));
        QCOMPARE(asked, QList<int>{1});
        const auto lot_of = [](const QString& where) {
            const auto rows = db_conn.records(QStringLiteral("SELECT sub_code, bag, wt, sold, sold_wt, gross_sale FROM stock21 WHERE ") + where);
            if (rows.empty()) return QStringLiteral("gone");
            QStringList p{rows.front().value(0).toString()};
            for (int i = 1; i < 6; ++i) p << QString::number(rows.front().value(i).toDouble());
            return p.join(QLatin1Char('/'));
        };
        QCOMPARE(lot_of(QStringLiteral("s_no = 10 AND lot_no = 'A'")), QStringLiteral("S1/10/400/10/400.4/1000"));
        QCOMPARE(lot_of(QStringLiteral("s_no = 10 AND lot_no = 'B'")), QStringLiteral("S2/4/150/4/160/300"));
        QCOMPARE(lot_of(QStringLiteral("s_no = 10 AND lot_no = 'C'")), confirm ? QStringLiteral("gone") : QStringLiteral("/0/0/0/0/0"));
        QCOMPARE(lot_of(QStringLiteral("s_no = 10 AND lot_no = 'D'")), QStringLiteral("/6/60/0/0/0"));
        QCOMPARE(lot_of(QStringLiteral("s_no = 11")), QStringLiteral("NO-SUB/20/800/12/480/1200"));
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM stock21 WHERE s_no = 5")), 2.0);
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM stock21 WHERE dwt <> 0 OR nwt <> 0")), 0.0);
        QVERIFY(r.text().contains(confirm ? QStringLiteral("1 empty lot(s) deleted") : QStringLiteral("lot(s) left unmatched")));
    }

    // Lots' sold figures per sub-party tag: bikri lines, then sale lines over them; a tag naming
    // several lots of an arrival leaves that arrival alone.
    void stock_lines_from_the_sales() {
        lot(1, 12, {{"sub_code", "S1"}, {"bag", 20}, {"wt", 700}, {"tot_exp", 100}});
        lot(1, 12, {{"sub_code", "S2"}, {"bag", 5}, {"wt", 100}});
        lot(1, 12, {{"sub_code", "S3"}, {"bag", 2}, {"gross_sale", 55}, {"sold", 1}});
        lot(1, 13, {{"sub_code", "NO-SUB"}, {"bag", 3}, {"gross_sale", 9}});
        lot(1, 13, {{"sub_code", "NO-SUB"}, {"bag", 4}, {"gross_sale", 9}});
        sale(1, 12, 1000, {{"date_r", "S1"}, {"bag", 10}, {"nwt", 400.4}});
        sale(1, 12, 500, {{"date_r", "S1"}, {"bag", 5}, {"nwt", 200.3}});
        sale(1, 12, 300, {{"date_r", "S2"}, {"bag", 4}});
        line(QStringLiteral("bikri"), 1, {{"stk_no", 12}, {"date_r", "S2"}, {"amt", 999}, {"bag", 1}});
        line(QStringLiteral("bikri"), 1, {{"stk_no", 12}, {"date_r", "S3"}, {"amt", 40}, {"bag", 1}});
        sale(1, 13, 100, {{"date_r", "NO-SUB"}, {"bag", 3}});
        const b::RepairReport r = b::rebuild_stock_lines({1}, db_conn);
        QVERIFY2(r.completed(), qPrintable(r.text()));
        QVERIFY(r.text().contains(QStringLiteral("arrival(s) 13 left as they were")));
        const auto lot_of = [](const QString& tag) {
            const auto row = db_conn.records(QStringLiteral("SELECT bag, sold, sold_wt, gross_sale, net_sale FROM stock21 WHERE sub_code = ?"), {tag}).front();
            QStringList p;
            for (int i = 0; i < 5; ++i) p << QString::number(row.value(i).toDouble());
            return p.join(QLatin1Char('/'));
        };
        QCOMPARE(lot_of(QStringLiteral("S1")), QStringLiteral("20/15/600.7/1500/1400"));
        QCOMPARE(lot_of(QStringLiteral("S2")), QStringLiteral("5/4/0/300/300"));
        QCOMPARE(lot_of(QStringLiteral("S3")), QStringLiteral("2/1/0/40/40"));
        QCOMPARE(text(QStringLiteral("SELECT GROUP_CONCAT(ROUND(gross_sale)) FROM stock21 WHERE s_no = 13")), QStringLiteral("9,9"));
    }

    // The expense summaries: nothing at all when expenses are not kept apart; else one row per
    // arrival with its lots' heads, and ("Stk_Exp_update") the arrivals' expense totals from them.
    void stock_expense_summaries() {
        for (int f : {1, 2}) line(QStringLiteral("stk_exp"), f, {{"stk_no", 99}});
        settings({{"tot_firms", "2"}});
        const b::RepairReport none = b::rebuild_stock_expenses(b::firms_upto(2), false, true, db_conn);
        QVERIFY(none.firms.empty());
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM stk_exp1")) + number(QStringLiteral("SELECT COUNT(*) FROM stk_exp2")), 2.0);

        arrival(1, 1, {{"date", "02/04/2020"}, {"gross_sale", 500}, {"tot_exp", 1}, {"stk_comp", 1}, {"truck_no", "T1"}});
        arrival(1, 2, {{"gross_sale", 80}, {"tot_exp", 30}});   // no lots: keeps its total
        lot(1, 1, {{"majuri", 10}, {"cold_bhada", 4}, {"interst", 3}, {"cold_truck_load", 2}, {"tot_exp", 19}});
        lot(1, 1, {{"bardana", 1}, {"advance", 5}, {"truck_rokra", 8}, {"tot_exp", 6}});
        sale(1, 1, 450);
        QVERIFY(!b::arrival_expense_check({1}, db_conn).clean());
        const b::RepairReport r = b::rebuild_stock_expenses(b::firms_upto(2), true, true, db_conn);
        QVERIFY2(r.completed(), qPrintable(r.text()));
        const auto row = db_conn.records(QStringLiteral("SELECT no_sub_party, `date`, party, truck_no, gross_sale, majuri, cold_bhada, "
                                                        "interest, cold_truck_load, truck_rokra, advance, manual_sno FROM stk_exp1")).front();
        QStringList p;
        for (int i = 0; i < 12; ++i) p << (i >= 1 && i <= 3 ? row.value(i).toString() : QString::number(row.value(i).toDouble()));
        QCOMPARE(p.join(QLatin1Char('/')), QStringLiteral("2/02/04/2020/Farmer 1/T1/450/10/4/3/2/8/5/1"));
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM stk_exp2")), 0.0);
        QCOMPARE(number(QStringLiteral("SELECT tot_exp FROM stock11 WHERE stk_no = 1")), 25.0);
        QCOMPARE(number(QStringLiteral("SELECT net_sale FROM stock11 WHERE stk_no = 1")), 475.0);
        QCOMPARE(number(QStringLiteral("SELECT net_sale FROM stock11 WHERE stk_no = 2")), 50.0);
        QVERIFY(b::arrival_expense_check({1}, db_conn).clean());
    }

    // "CC": one month of the login year put back from the copy, for the administrator with the
    // day's code, after a confirmation that gives the counts.
    void voucher_month_restored() {
        exec(QStringLiteral("DROP TABLE IF EXISTS cash3_temp"));
        exec(QStringLiteral("CREATE TABLE cash3_temp LIKE cash3"));
        const auto voucher = [](const QString& table, int no, const QString& date) {
            insert(table, {{"voc_no", no}, {"vdate", date}, {"type", "CR"}, {"debit_amt", no}, {"credit_amt", no}});
        };
        voucher(QStringLiteral("cash3"), 1, QStringLiteral("05/04/2020"));
        voucher(QStringLiteral("cash3"), 2, QStringLiteral("30/04/2020"));
        voucher(QStringLiteral("cash3"), 3, QStringLiteral("01/05/2020"));
        voucher(QStringLiteral("cash3_temp"), 11, QStringLiteral("02/04/2020"));
        voucher(QStringLiteral("cash3_temp"), 12, QStringLiteral("03/04/2020"));
        voucher(QStringLiteral("cash3_temp"), 13, QStringLiteral("04/04/2020"));
        voucher(QStringLiteral("cash3_temp"), 14, QStringLiteral("04/04/2019"));   // another year's April
        voucher(QStringLiteral("cash3_temp"), 15, QStringLiteral("04/05/2020"));
        const auto books = [] { return text(QStringLiteral("SELECT GROUP_CONCAT(voc_no ORDER BY voc_no) FROM cash3")); };

        frm_balance& f = form<frm_balance>();
        struct Case { bool admin; QStringList typed; MsgResult answer; QString after; QStringList messages; };
        const QString untouched = QStringLiteral("1,2,3");
        const QString confirm = QStringLiteral("Firm 3, 04/2020: the 2 voucher line(s) of the month will be replaced by the 3 line(s) of the copy. Go on?");
        const std::vector<Case> cases = {
            {false, {}, vbOK, untouched, {"You are not authorise to use this module"}},
            {true, {"WRONG"}, vbOK, untouched, {}},
            {true, {kCode, "13"}, vbOK, untouched, {"The month must be a number from 1 to 12: nothing was changed."}},
            {true, {kCode, "4"}, vbNo, untouched, {confirm}},
            {true, {kCode, "4"}, vbYes, QStringLiteral("3,11,12,13"),
             {confirm, "Vouchers of 04/2020 restored\nFirm 3: 2 voucher line(s) of the month removed, 3 put back from the copy"}},
        };
        for (const Case& c : cases) {
            ScriptedDialogs dialogs;
            user_is_admin = c.admin;
            user_name = c.admin ? QStringLiteral("ADMIN") : QStringLiteral("RAMESH");
            for (const QString& t : c.typed) dialogs.type(t);
            dialogs.answer(c.answer);
            test::click(f.books.Command28);
            QCOMPARE(books(), c.after);
            QCOMPARE(dialogs.messages(), c.messages);
        }
        // Without a copy nothing changes.
        exec(QStringLiteral("DROP TABLE cash3_temp"));
        ScriptedDialogs dialogs;
        dialogs.type(kCode);
        dialogs.type(QStringLiteral("4"));
        test::click(f.books.Command28);
        QCOMPARE(books(), QStringLiteral("3,11,12,13"));
        QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("There is no copy of firm 3's vouchers to restore from: nothing was changed.")});
    }

    // Both screens carry the one panel: its grid lists every finding, and a repair says what it did.
    void both_screens_host_the_panel() {
        settings({{"tot_firms", "1"}});
        for (int stk = 1; stk <= 600; ++stk) arrival(1, stk, {{"gross_sale", 1}});
        exec(QStringLiteral("INSERT INTO sale1 (stk_no, amt, gross_amt, net_amt) SELECT stk_no, 2, 2, 2 FROM stock11"));
        ScriptedDialogs dialogs;
        balance_mode = QStringLiteral("T");
        trial_balance_2& t = form<trial_balance_2>();
        test::show_and_activate(t);
        QVERIFY(!t.upd_frame.visible());
        test::click(t.Command8);
        QVERIFY(t.upd_frame.visible());
        test::click(t.books.Command11);
        QCOMPARE(t.books.ugrid.rows(), 601);
        QCOMPARE(t.books.ugrid.text_matrix(0, 1), QStringLiteral("Stk no"));
        QCOMPARE(t.books.ugrid.text_matrix(600, 0), QStringLiteral("600"));
        QCOMPARE(t.books.ugrid.text_matrix(600, 1), QStringLiteral("600"));
        QVERIFY(!t.books.Command28.visible());
        t.unload();

        frm_balance& f = form<frm_balance>();
        test::show_and_activate(f);
        test::click(f.books.new_upd);
        QCOMPARE(dialogs.messages().size(), 1);
        QVERIFY(dialogs.messages().front().startsWith(QStringLiteral("Arrivals and sale lines recounted\nFirm 1: ")));
        test::click(f.books.Command11);
        QCOMPARE(f.books.ugrid.rows(), 2);
        QCOMPARE(f.books.ugrid.text_matrix(1, 1), QString());
        test::click(f.books.Command21);
        QVERIFY(f.books.eframe.visible());
        test::click(f.books.Command22);
        QCOMPARE(f.books.List2.list(0), QStringLiteral("Sale Gross = 1200.00"));
        f.unload();
    }
};

QTEST_MAIN(TstBookChecks)
#include "tst_book_checks.moc"
