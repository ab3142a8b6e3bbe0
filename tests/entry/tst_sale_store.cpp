// The sale-line store: a line and the recount of its lots and arrival in one transaction, from
// the stored lines; moves between lots, deletes, the modes that do not post, and clerks saving
// at once on one arrival.
#include <QtTest>

#include <thread>

#include "entry/sale_base/line_store.h"
#include "sale_fixture.h"
#include "support/test_db.h"

using namespace tavro;
using namespace tavro::fixture;
using namespace tavro::sale;

namespace {

SaleLine a_line(qint64 stk_no, const QString& lot, double bags, double amount, const QString& date = "02/06/2020") {
    SaleLine l;
    l.client_code = QStringLiteral("B1");
    l.name = QStringLiteral("BUYER ONE");
    l.date = date;
    l.cash_code = QString();
    l.trade_type = QString();
    l.lot_id = lot;
    l.item_code = QStringLiteral("POTATO");
    l.packing = QStringLiteral("JUTE");
    l.bags = bags;
    l.amount = amount;
    l.net_amount = amount;
    l.stk_no = stk_no;
    return l;
}

double lot_figure(const char* column, const QString& lot_no, qint64 stk = 125) {
    return number(QStringLiteral("SELECT `%1` FROM stock21 WHERE s_no = ? AND lot_no = ?").arg(QLatin1String(column)),
                  {stk, lot_no});
}
double arrival_figure(const char* column, qint64 stk = 125) {
    return number(QStringLiteral("SELECT `%1` FROM stock11 WHERE stk_no = ?").arg(QLatin1String(column)), {stk});
}

} // namespace

class TstSaleStore : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;

private slots:
    void initTestCase() { tdb = std::make_unique<TestDatabase>(QStringLiteral("sale_store")); }
    void init() {
        tdb->clear_tables();
        arrival(1, 125, {{"tot_exp", 500}});
        lot(1, 125, QStringLiteral("A12"), 50, 2500);
        lot(1, 125, QStringLiteral("B7"), 30, 1500, {{"sold_wt", 100}});
        // Another arrival whose stale balances no save of arrival 125 may touch.
        arrival(1, 126);
        lot(1, 126, QStringLiteral("A12"), 40, 0, {{"bal_qty", 7}, {"sold", 99}});
    }
    void cleanupTestCase() { tdb.reset(); }

    void new_lines_post_lots_and_arrival() {
        SaleLineStore store(db_conn, entry_mode(QStringLiteral("sale")), 1);
        store.save(a_line(125, QStringLiteral("A12"), 10, 1000, QStringLiteral("02/06/2020")));
        store.save(a_line(125, QStringLiteral(" a12 "), 5, 600, QStringLiteral("04/06/2020")));
        store.save(a_line(125, QStringLiteral("B7"), 30, 2000, QStringLiteral("03/06/2020")));
        QCOMPARE(lot_figure("sold", "A12"), 15.0);
        QCOMPARE(lot_figure("bal_qty", "A12"), 35.0);
        QCOMPARE(lot_figure("sold", "B7"), 30.0);
        QCOMPARE(lot_figure("bal_qty", "B7"), 0.0);
        QCOMPARE(lot_figure("bal_wt", "B7"), 1400.0);
        QCOMPARE(arrival_figure("bag_sold"), 45.0);
        QCOMPARE(arrival_figure("gross_sale"), 3600.0);
        QCOMPARE(arrival_figure("net_sale"), 3100.0);
        QCOMPARE(arrival_figure("stk_comp"), 0.0);
        QCOMPARE(db_conn.scalar("SELECT f_date FROM stock11 WHERE stk_no = 125").toString(), QStringLiteral("04/06/2020"));
        // The other arrival's lots are left alone.
        QCOMPARE(lot_figure("bal_qty", "A12", 126), 7.0);
        QCOMPARE(lot_figure("sold", "A12", 126), 99.0);
        // The line as written: origin mark and sub-party texts of a new line.
        const auto rows = db_conn.records("SELECT stk_id, fcode, date_r, pkg_cd FROM sale1 ORDER BY id LIMIT 1");
        QCOMPARE(rows.front().value(0).toInt(), kOriginSaleForm);
        QCOMPARE(rows.front().value(1).toString(), kNoSubParty);
        QCOMPARE(rows.front().value(2).toString(), kNoSubTag);
    }

    void changed_line_recounts_old_and_new_lot() {
        SaleLineStore store(db_conn, entry_mode(QStringLiteral("sale")), 1);
        store.save(a_line(125, QStringLiteral("A12"), 10, 1000));
        const qint64 id = store.save(a_line(125, QStringLiteral("A12"), 8, 800));
        db_conn.execute("UPDATE sale1 SET fcode = 'F9', date_r = 'KEEP' WHERE id = ?", {id});
        store.save(a_line(125, QStringLiteral("B7"), 6, 700), id);
        QCOMPARE(lot_figure("sold", "A12"), 10.0);
        QCOMPARE(lot_figure("bal_qty", "A12"), 40.0);
        QCOMPARE(lot_figure("sold", "B7"), 6.0);
        QCOMPARE(arrival_figure("bag_sold"), 16.0);
        QCOMPARE(arrival_figure("gross_sale"), 1700.0);
        // Saving the same change twice leaves the same figures; the sub-party texts stay.
        store.save(a_line(125, QStringLiteral("B7"), 6, 700), id);
        QCOMPARE(lot_figure("sold", "B7"), 6.0);
        QCOMPARE(db_conn.scalar("SELECT CONCAT(fcode, '/', date_r) FROM sale1 WHERE id = ?", {id}).toString(),
                 QStringLiteral("F9/KEEP"));
    }

    void delete_recounts_lot_and_arrival() {
        SaleLineStore store(db_conn, entry_mode(QStringLiteral("sale")), 1);
        const qint64 id = store.save(a_line(125, QStringLiteral("B7"), 30, 2000));
        store.save(a_line(125, QStringLiteral("A12"), 50, 3000));
        QCOMPARE(arrival_figure("stk_comp"), 1.0);
        QVERIFY(store.remove(id));
        QCOMPARE(lot_figure("sold", "B7"), 0.0);
        QCOMPARE(lot_figure("bal_qty", "B7"), 30.0);
        QCOMPARE(arrival_figure("bag_sold"), 50.0);
        QCOMPARE(arrival_figure("gross_sale"), 3000.0);
        QCOMPARE(arrival_figure("stk_comp"), 0.0);
        QVERIFY(!store.remove(id));
    }

    void line_moved_to_another_arrival_recounts_both() {
        lot(1, 126, QStringLiteral("C1"), 20);
        SaleLineStore store(db_conn, entry_mode(QStringLiteral("sale")), 1);
        const qint64 id = store.save(a_line(125, QStringLiteral("A12"), 10, 1000));
        store.save(a_line(126, QStringLiteral("C1"), 10, 1000), id);
        QCOMPARE(lot_figure("sold", "A12"), 0.0);
        QCOMPARE(arrival_figure("bag_sold"), 0.0);
        QCOMPARE(lot_figure("sold", "C1", 126), 10.0);
        QCOMPARE(arrival_figure("bag_sold", 126), 10.0);
    }

    void lot_of_another_arrival_is_refused() {
        lot(1, 126, QStringLiteral("Z9"), 20);
        SaleLineStore store(db_conn, entry_mode(QStringLiteral("sale")), 1);
        for (const QString& lot_no : {QStringLiteral("Z9"), QString(), QStringLiteral("NOPE")}) {
            try {
                store.save(a_line(125, lot_no, 10, 1000));
                QFAIL("saved a line without a lot of its arrival");
            } catch (const LineRefused& e) {
                QCOMPARE(e.message(), kLotNotChosen);
            }
        }
        QCOMPARE(number("SELECT COUNT(*) FROM sale1"), 0.0);
        QCOMPARE(arrival_figure("bag_sold"), 0.0);
    }

    void failed_save_leaves_nothing() {
        SaleLineStore store(db_conn, entry_mode(QStringLiteral("sale")), 1);
        store.save(a_line(125, QStringLiteral("A12"), 10, 1000));
        // The lot posting fails after the line is written: the line goes too.
        db_conn.execute("CREATE TRIGGER lot_refuses BEFORE UPDATE ON stock21 FOR EACH ROW "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'lot refused'");
        QVERIFY_THROWS_EXCEPTION(DbError, store.save(a_line(125, QStringLiteral("A12"), 5, 500)));
        db_conn.execute("DROP TRIGGER lot_refuses");
        QCOMPARE(number("SELECT COUNT(*) FROM sale1"), 1.0);
        QCOMPARE(lot_figure("sold", "A12"), 10.0);
        QCOMPARE(arrival_figure("bag_sold"), 10.0);
    }

    void single_lot_arrival_counts_every_line() {
        arrival(1, 200);
        lot(1, 200, QStringLiteral("ONLY"), 25);
        SaleLineStore store(db_conn, entry_mode(QStringLiteral("sale")), 1);
        store.save(a_line(200, QStringLiteral("ONLY"), 10, 100));
        db_conn.execute("INSERT INTO sale1 (stk_no, lot_id, bag) VALUES (200, 'old text', 5)");
        store.recount_arrival(200);
        QCOMPARE(lot_figure("sold", "ONLY", 200), 15.0);
    }

    void modes_that_do_not_post() {
        for (const char* mode : {"bikri", "CARETI", "caretr"}) {
            SaleLineStore store(db_conn, entry_mode(QString::fromLatin1(mode)), 1);
            const qint64 id = store.save(a_line(125, QStringLiteral("A12"), 10, 1000));
            QVERIFY(id > 0);
            QVERIFY(store.remove(id));
        }
        QCOMPARE(lot_figure("sold", "A12"), 0.0);
        QCOMPARE(lot_figure("bal_qty", "A12"), 50.0);
        QCOMPARE(arrival_figure("bag_sold"), 0.0);
    }

    void transfer_and_load_counters() {
        SaleLineStore trans(db_conn, entry_mode(QStringLiteral("trans")), 1);
        trans.save(a_line(125, QStringLiteral("A12"), 4, 0), std::nullopt, true);   // returned
        trans.save(a_line(125, QStringLiteral("A12"), 6, 0));                       // sent to cold
        QCOMPARE(arrival_figure("lot_ret"), 4.0);
        QCOMPARE(arrival_figure("lot_cold"), 6.0);
        SaleLineStore load(db_conn, entry_mode(QStringLiteral("LOAD")), 1);
        load.save(a_line(125, QStringLiteral("B7"), 30, 0));
        QCOMPARE(arrival_figure("lot_load"), 30.0);
        SaleLineStore sale(db_conn, entry_mode(QStringLiteral("sale")), 1);
        sale.save(a_line(125, QStringLiteral("A12"), 40, 100));
        // Every bag gone one way or another: complete; every movement left the lots.
        QCOMPARE(lot_figure("sold", "A12"), 50.0);
        QCOMPARE(lot_figure("bal_qty", "B7"), 0.0);
        QCOMPARE(arrival_figure("stk_comp"), 1.0);
        QCOMPARE(sale.lot_balance(125, QStringLiteral("a12")).value(), 0.0);
        QVERIFY(!sale.lot_balance(125, QStringLiteral("X")).has_value());
    }

    void clerks_saving_at_once_lose_no_bags() {
        const int clerks = 4, lines = 40;
        std::vector<std::thread> threads;
        std::atomic<int> failures{0};
        for (int c = 0; c < clerks; ++c) {
            threads.emplace_back([&, c] {
                try {
                    Db db(QStringLiteral("clerk%1").arg(c));
                    db.open(tdb->params());
                    SaleLineStore store(db, entry_mode(QStringLiteral("sale")), 1);
                    for (int i = 0; i < lines; ++i)
                        store.save(a_line(125, (i + c) % 2 ? QStringLiteral("A12") : QStringLiteral("B7"), 1 + (i % 3), 10));
                } catch (...) {
                    ++failures;
                }
            });
        }
        for (auto& t : threads) t.join();
        QCOMPARE(failures.load(), 0);
        for (const QString& lot_no : {QStringLiteral("A12"), QStringLiteral("B7")})
            QCOMPARE(lot_figure("sold", lot_no),
                     number("SELECT SUM(bag) FROM sale1 WHERE stk_no = 125 AND lot_id = ?", {lot_no}));
        QCOMPARE(arrival_figure("bag_sold"), number("SELECT SUM(bag) FROM sale1 WHERE stk_no = 125"));
    }
};

QTEST_MAIN(TstSaleStore)
#include "tst_sale_store.moc"
