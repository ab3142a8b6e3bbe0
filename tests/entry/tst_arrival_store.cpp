// The arrival's rows without a screen: numbering under two clerks, the one-transaction lot store,
// balances, key carry-over, lot delete refusals, expense ratios, the lot statement feed and the
// panel sale line's postings.
#include <QtTest>
#include <atomic>
#include <set>
#include <thread>

#include "core/report_feeds.h"
#include "entry/arrival/stk_arrival.h"
#include "entry/arrival_base/arrival_store.h"
#include "entry/arrival_fixture.h"
#include "platform/dbf/dbf.h"
#include "support/test_db.h"
#include "support/test_env.h"

using namespace tavro;
using namespace tavro::arrival;

namespace {
Header header(qint64 no) {
    Header h;
    h.stk_no = no;
    h.date = "01/12/2026";
    h.g_ldgr = "F102";
    h.f_name = "RAMESH PATIL";
    h.truck_no = "MH15";
    h.lot_no = 50;
    h.per1 = 2;
    return h;
}
Lot lot(const QString& no, const QString& bags, int row, double majuri = 0) {
    Lot l;
    l.party = "RAMESH PATIL";
    l.party_code = "F102";
    l.item = "ONION";
    l.lot_no = no;
    l.bags = bags;
    l.weight = "";
    l.packing = "JUTE";
    l.row = row;
    l.expenses.assign(14, 0.0);
    l.expenses[0] = majuri;
    return l;
}
} // namespace

class TstArrivalStore : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<TestHome> home;
    ArrivalStore s() { return ArrivalStore(db_conn, stk_arrival::stock_profile(), 1); }

private slots:
    void initTestCase() {
        tdb = std::make_unique<TestDatabase>("arrival_store");
        home = std::make_unique<TestHome>();
    }
    void init() {
        tdb->clear_tables();
        test::add_arrival_parties();
    }
    void cleanupTestCase() {
        tdb.reset();
        home.reset();
    }

    void next_number_is_max_plus_one() {
        QCOMPARE(s().next_number(), 1);
        db_conn.execute("INSERT INTO stock11 (stk_no) VALUES (7), (41), (3)");
        QCOMPARE(s().next_number(), 42);
    }

    // A second clerk offered the same number gets the next one; the first header stays.
    void taken_number_moves_on() {
        auto store = s();
        const StoreResult a = store.store_lot(header(1), true, lot("A1", "10", 1), {}, true);
        QCOMPARE(a.stk_no, 1);
        QVERIFY(!a.renumbered);
        Header other = header(1);
        other.g_ldgr = "F103";
        const StoreResult b = store.store_lot(other, true, lot("B1", "5", 1), {}, true);
        QVERIFY(b.renumbered);
        QCOMPARE(b.stk_no, 2);
        QCOMPARE(test::cell("SELECT g_ldgr FROM stock11 WHERE stk_no = 1").toString(), QString("F102"));
        QCOMPARE(test::cell("SELECT COUNT(*) FROM stock21 WHERE s_no = 1").toInt(), 1);
        QCOMPARE(test::cell("SELECT unique_code FROM stock21 WHERE s_no = 2").toString(), QString("2-F102-ONION-B1-5--JUTE-1"));
    }

    void clerks_at_once_get_distinct_numbers() {
        const DbParams params = tdb->params();
        std::atomic<int> failures{0};
        std::vector<std::vector<qint64>> got(3);
        std::vector<std::thread> threads;
        for (int t = 0; t < 3; ++t)
            threads.emplace_back([&, t] {
                Db db(QStringLiteral("clerk%1").arg(t));
                try {
                    db.open(params);
                    ArrivalStore store(db, stk_arrival::stock_profile(), 1);
                    for (int i = 0; i < 15; ++i) {
                        const qint64 offered = store.next_number();
                        got[t].push_back(store.store_lot(header(offered), true, lot("L", "1", 1), {}, true).stk_no);
                    }
                } catch (...) {
                    ++failures;
                }
                db.close();
            });
        for (auto& th : threads) th.join();
        QCOMPARE(failures.load(), 0);
        std::set<qint64> all;
        for (const auto& v : got) all.insert(v.begin(), v.end());
        QCOMPARE(int(all.size()), 45);
        QCOMPARE(test::cell("SELECT COUNT(*) FROM stock11").toInt(), 45);
        QCOMPARE(test::cell("SELECT COUNT(DISTINCT s_no) FROM stock21").toInt(), 45);
    }

    // A re-save updates in place: what other screens keep in the header stays.
    void resave_keeps_other_columns() {
        auto store = s();
        store.store_lot(header(1), true, lot("A1", "10", 1), {}, true);
        db_conn.execute("UPDATE stock11 SET date_stamp = '0', f_date = '05/12/2026', date_u = '06/12/2026', bag_sold = 3");
        Header h = header(1);
        h.truck_no = "MH99";
        h.bag_sold = 3;
        store.save_header(h, false);
        QCOMPARE(test::cell("SELECT COUNT(*) FROM stock11").toInt(), 1);
        QCOMPARE(test::cell("SELECT CONCAT(truck_no, '|', f_date, '|', date_u, '|', bag_sold) FROM stock11").toString(),
                 QString("MH99|05/12/2026|06/12/2026|3"));
        QCOMPARE(test::cell("SELECT intr_per1 FROM tbl_client WHERE code = 'F102'").toDouble(), 2.0);
    }

    void items_listed_and_purchase_flag() {
        auto store = s();
        Lot b = lot("A1", "10", 1);
        b.item = "POTATO";
        store.store_lot(header(1), true, b, {}, false);
        store.store_lot(header(1), false, lot("A2", "10", 2), {}, false);
        QCOMPARE(test::cell("SELECT item FROM stock11").toString(), QString("ONION,POTATO"));
        // With "Purchase" unticked the save leaves pur_exp_auto at its default.
        Header h = header(1);
        h.pur_exp_auto = 1;
        store.save_header(h, false);
        QCOMPARE(test::cell("SELECT pur_exp_auto FROM stock11").toInt(), 0);
    }

    // Updating a sold lot keeps what is sold; its sale lines follow a changed key.
    void update_keeps_balance_and_moves_key() {
        auto store = s();
        const StoreResult a = store.store_lot(header(1), true, lot("A1", "50", 1), {}, true);
        QCOMPARE(test::cell("SELECT bal_qty FROM stock21").toDouble(), 50.0);
        db_conn.execute("UPDATE stock21 SET sold = 20, sold_wt = 0");
        db_conn.execute("INSERT INTO sale1 (stk_no, unique_code, bag) VALUES (1, ?, 20)", {a.key});
        Lot changed = lot("A1", "60", 1);
        changed.id = a.lot_id;
        const StoreResult b = store.store_lot(header(1), false, changed, a.key, true);
        QCOMPARE(test::cell("SELECT CONCAT(bag, '|', sold, '|', bal_qty) FROM stock21").toString(),
                 QString("60.00000|20.00000|40.00000"));
        QCOMPARE(test::cell("SELECT unique_code FROM sale1").toString(), b.key);
        QCOMPARE(test::cell("SELECT COUNT(*) FROM stock21").toInt(), 1);
    }

    // A failure half way leaves nothing of the store behind.
    void store_is_one_transaction() {
        auto store = s();
        const StoreResult a = store.store_lot(header(1), true, lot("A1", "50", 1), {}, true);
        db_conn.execute("RENAME TABLE sale1 TO sale1_away");
        Header h = header(1);
        h.truck_no = "CHANGED";
        Lot changed = lot("A1", "70", 1);
        changed.id = a.lot_id;
        QVERIFY_THROWS_EXCEPTION(DbError, store.store_lot(h, false, changed, a.key, true));
        db_conn.execute("RENAME TABLE sale1_away TO sale1");
        QCOMPARE(test::cell("SELECT bag FROM stock21").toDouble(), 50.0);
        QCOMPARE(test::cell("SELECT truck_no FROM stock11").toString(), QString("MH15"));
    }

    // In single-farmer mode the panel stands on the expense lot only.
    void expenses_on_expense_lot_only() {
        auto store = s();
        store.store_lot(header(1), true, lot("A1", "40", 1, 140), {}, true);
        store.store_lot(header(1), false, lot("A2", "20", 2, 210), {}, true);
        QCOMPARE(test::cell("SELECT GROUP_CONCAT(majuri ORDER BY id) FROM stock21").toString(), QString("210.00,0.00"));
        QCOMPARE(test::cell("SELECT GROUP_CONCAT(comm_ret ORDER BY id) FROM stock21").toString(), QString("1.00,2.00"));
        store.save_lot_expenses(1, std::vector<double>(14, 5.0));
        QCOMPARE(test::cell("SELECT GROUP_CONCAT(agent_charge ORDER BY id) FROM stock21").toString(), QString("5.00,0.00"));
    }

    void delete_refusals() {
        auto store = s();
        const StoreResult a = store.store_lot(header(1), true, lot("A1", "40", 1), {}, true);
        QCOMPARE(store.delete_lot(1, a.lot_id), ArrivalStore::DeleteResult::LastLot);
        const StoreResult b = store.store_lot(header(1), false, lot("A2", "20", 2), {}, true);
        db_conn.execute("INSERT INTO sale1 (stk_no, lot_id, bag) VALUES (1, 'a2 ', 3)");
        QCOMPARE(store.delete_lot(1, b.lot_id), ArrivalStore::DeleteResult::HasSales);
        db_conn.execute("DELETE FROM sale1");
        db_conn.execute("UPDATE stock11 SET lot_no = 60");
        QCOMPARE(store.delete_lot(1, b.lot_id), ArrivalStore::DeleteResult::Deleted);
        QCOMPARE(store.delete_lot(1, b.lot_id), ArrivalStore::DeleteResult::NotFound);
        QCOMPARE(test::cell("SELECT lot_no FROM stock11").toInt(), 40);
    }

    void ratio_groups() {
        auto store = s();
        db_conn.execute("INSERT INTO exp_ratio1 (sno, name, bardana) VALUES (0, 'JUTE', 3)");
        QVERIFY(!store.replace_ratios(0, {Ratio{"JUTE", 1, 0, 0, 0}}, 0, 0, 0));
        QVERIFY(!store.delete_ratios(0));
        QVERIFY(store.replace_ratios(5, {Ratio{"JUTE", 3.5, 0, 0, 0}, Ratio{"CRATE", 0, 2, 0, 0}}, 10, 20, 1));
        QVERIFY(store.replace_ratios(5, {Ratio{"JUTE", 4, 0, 0, 0}}, 10, 20, 1));
        QCOMPARE(test::cell("SELECT COUNT(*) FROM exp_ratio1 WHERE sno = 5").toInt(), 1);
        QCOMPARE(test::cell("SELECT bardana FROM exp_ratio1 WHERE sno = 0").toDouble(), 3.0);
        QCOMPARE(store.ratio_for(5, " jute ")->majuri, 4.0);
        QVERIFY(!store.ratio_for(5, "CRATE"));
    }

    void lot_statement_feed() {
        auto store = s();
        store.store_lot(header(1), true, lot("A1", "40", 1), {}, true);
        db_conn.execute("UPDATE stock21 SET wt = 800, sold_wt = 500");
        store.store_lot(header(2), true, lot("B1", "9", 1), {}, true);
        QCOMPARE(store.fill_lot_statement(1, "RAMESH PATIL", "MH15"), 1);
        const DbfRows rows = dbf_db.rows("dbill");
        QCOMPARE(int(rows.size()), 1);
        auto col = [&](const char* name) { return rows[0].value(QString::fromLatin1(name)); };
        QCOMPARE(col("inv_no").toInt(), 1);
        QCOMPARE(col("free").toDouble(), 800.0);
        QCOMPARE(col("nwt").toDouble(), 500.0);
        QCOMPARE(col("comp_name").toString().trimmed(), QString("SHREE TRADERS"));
        QCOMPARE(col("cname").toString().trimmed(), QString("RAMESH PATIL"));
        QCOMPARE(col("truck_no").toString().trimmed(), QString("MH15"));
    }

    // The "Packing" fill: the arrival's sale lines with no expenses, the head on every row; a
    // print after it replaces them.
    void sale_line_feed() {
        auto store = s();
        QCOMPARE(store.fill_sale_lines(1), 0);
        db_conn.execute("INSERT INTO sale1 (stk_no, name, bag, nwt, gross_amt, net_amt, cash_name) VALUES "
                        "(1, 'BUYER ONE', 3, 150, 300, 310, ''), (1, 'CASH SALE', 2, 100, 200, 205, 'RAMU'), (2, 'X', 1, 1, 1, 1, '')");
        QCOMPARE(store.fill_sale_lines(1), 2);
        const DbfRows rows = dbf_db.rows("dbill");
        QCOMPARE(int(rows.size()), 2);
        for (const auto& r : rows) {
            QCOMPARE(r.value("tot_exp").toDouble(), 0.0);
            QCOMPARE(r.value("comp_name").toString().trimmed(), QString("SHREE TRADERS"));
            QCOMPARE(r.value("inv_no").toInt(), 1);
        }
        QCOMPARE(rows[1].value("cash_name").toString().trimmed(), QString("RAMU"));
        store.store_lot(header(1), true, lot("A1", "40", 1), {}, true);
        QCOMPARE(store.fill_lot_statement(1, "RAMESH PATIL", "MH15"), 1);
        QCOMPARE(dbf_db.count("dbill"), 1);
    }

    // The panel's line posts to its lot and arrival from the stored lines.
    void panel_line_posts() {
        auto store = s();
        store.store_lot(header(1), true, lot("A1", "40", 1), {}, true);
        db_conn.execute("UPDATE stock11 SET tot_exp = 100");
        sale::SaleLine line;
        line.client_code = "B1";
        line.lot_id = "A1";
        line.bags = 15;
        line.amount = 1500;
        line.stk_no = 1;
        line.origin = sale::kOriginArrivalForm;
        sale_line_poster().post_line(db_conn, "sale", 1, line);
        line.bags = 5;
        line.amount = 500;
        sale_line_poster().post_line(db_conn, "sale", 1, line);
        QCOMPARE(test::cell("SELECT CONCAT(sold, '|', bal_qty) FROM stock21").toString(), QString("20.00000|20.00000"));
        QCOMPARE(test::cell("SELECT CONCAT(bag_sold, '|', gross_sale, '|', net_sale) FROM stock11").toString(),
                 QString("20|2000.00|1900.00"));
    }
};

QTEST_MAIN(TstArrivalStore)
#include "tst_arrival_store.moc"
