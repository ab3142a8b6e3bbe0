// The kalam engine on worked customers: a credit opening, a return day between two sale days,
// receipts over two firms, an advance kept apart; the dues, days and ageing against hand figures;
// one-party and all-party runs giving the same rows; the views replaced, never doubled.
#include <QtTest>
#include <mutex>
#include <thread>

#include "core/kalam_engine.h"
#include "procedure_fixture.h"
#include "support/test_db.h"
#include "support/test_env.h"

using namespace tavro;
using namespace tavro::fixture;

namespace {

QDate day(const char* ddmmyyyy) { return QDate::fromString(QString::fromLatin1(ddmmyyyy), QStringLiteral("dd/MM/yyyy")); }


// The worked customers:
//  A: credit opening -500 (01/04), sale 1000 (03/04, firm 1), return -300 (05/04, firm 1),
//     sale 800 (07/04, firm 2), sale 250.50 (10/04, firm 1); receipts 400 in firm 1 and 200 in
//     firm 2; an advance receipt of 100 in firm 1.
//  B: two sales, no receipts.
//  C: a sale paid in full and more.
//  D: a loading-bill journal without its day: an undated bill.
void worked_customers() {
    for (const char* code : {"A", "B", "C", "D"}) party(QString::fromLatin1(code), QStringLiteral("J61"), {{"short_code", "98765"}});
    party(QStringLiteral("S"), QStringLiteral("J11"));   // a supplier: not a customer of the all-party run
    insert(QStringLiteral("client_open"), {{"client_id", "A"}, {"firm", 1}, {"date_stamp", "01/04/2020"}, {"amount", -500}});
    sale_to("A", 1, "03/04/2020", 1000);
    sale_to("A", 1, "05/04/2020", -300);
    sale_to("A", 2, "07/04/2020", 800);
    sale_to("A", 1, "10/04/2020", 250.5);
    receipt_from("A", 1, "06/04/2020", 400);
    receipt_from("A", 2, "08/04/2020", 200);
    receipt_from("A", 1, "09/04/2020", 100, "1");
    sale_to("B", 1, "20/04/2020", 300);
    sale_to("B", 2, "20/04/2020", 120);
    sale_to("C", 1, "02/04/2020", 90);
    receipt_from("C", 2, "03/04/2020", 150);
    sale_to("D", 1, "02/04/2020", 70);
    line(QStringLiteral("cash"), 1, {{"debit_acc", "D"}, {"debit_amt", 40}, {"vdate", "04/04/2020"}, {"type", "JEB"}, {"ref_no", ""}});
    sale_to("S", 1, "02/04/2020", 10);
}

kalam::Request worked_request(const QString& party = {}) {
    kalam::Request rq;
    rq.party = party;
    rq.bill_firms = {1, 2};
    rq.receipt_firms = {1, 2};
    rq.opening_firms = {1, 2};
    rq.advance_apart = true;
    rq.as_of = day("30/04/2020");
    return rq;
}

// The rows of a table as "code expiry/firm amt:balance:final:days:advance;..." in paying order.
QString rows_of(const QString& table, const QString& where = QStringLiteral("1")) {
    QStringList out;
    for (const QSqlRecord& r : db_conn.records(QStringLiteral("SELECT code, expiry, firm, amt, balance, final, days, advance, name, mobile1 FROM ") +
                                               table + QStringLiteral(" WHERE ") + where +
                                               QStringLiteral(" ORDER BY code, expiry_dt, firm, id"))) {
        QString row = r.value(0).toString() + QLatin1Char(' ') + r.value(1).toString() + QLatin1Char('/') + r.value(2).toString();
        QStringList n;
        for (int i = 3; i < 8; ++i) n << QString::number(r.value(i).toDouble(), 'g', 12);
        out << row + QLatin1Char(' ') + n.join(QLatin1Char(':'));
    }
    return out.join(QLatin1Char(';'));
}

} // namespace

class TstKalamEngine : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;

private slots:
    void initTestCase() { tdb = std::make_unique<TestDatabase>(QStringLiteral("kalam_engine")); }
    void init() {
        tdb->clear_tables();
        settings({{"tot_firms", "2"}});
    }
    void cleanupTestCase() { tdb.reset(); }

    // Customer A by hand: the pool is 400 + 200 received, 500 of opening credit and 300 returned,
    // 1400; it pays the 1000 of 03/04 and 400 of the 800 of 07/04. The advance stays apart
    // unless it is knocked off too (then 1500 is available).
    void worked_customer_dues_data() {
        QTest::addColumn<bool>("advance_apart");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<double>("outstanding");
        QTest::newRow("advance apart") << true << "A 07/04/2020/2 800:400:400:23:100;A 10/04/2020/1 250.5:250.5:650.5:20:100"
                                       << 650.5;
        QTest::newRow("advance knocked off") << false
                                             << "A 07/04/2020/2 800:300:300:23:100;A 10/04/2020/1 250.5:250.5:550.5:20:100"
                                             << 550.5;
    }
    void worked_customer_dues() {
        QFETCH(bool, advance_apart);
        QFETCH(QString, rows);
        QFETCH(double, outstanding);
        worked_customers();
        kalam::Request rq = worked_request(QStringLiteral("A"));
        rq.advance_apart = advance_apart;
        const kalam::Run run = kalam::build(rq, kalam::Destination::Scratch);
        QVERIFY(run.lock.held());
        QCOMPARE(rows_of(QStringLiteral("dddd")), rows);
        QCOMPARE(run.outstanding, outstanding);
        QCOMPARE(run.rows, 2);
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT MIN(name) FROM dddd")).toString(), QStringLiteral("Party A"));
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT MIN(mobile1) FROM dddd")).toString(), QStringLiteral("98765"));
    }

    // Receipts of one firm only: firm 2's 200 does not count, so 200 more of the 07/04 sale is due.
    void receipts_of_one_firm() {
        worked_customers();
        kalam::Request rq = worked_request(QStringLiteral("A"));
        rq.receipt_firms = {1, 1};
        QCOMPARE(kalam::build(rq, kalam::Destination::Scratch).outstanding, 850.5);
        QCOMPARE(rows_of(QStringLiteral("dddd")),
                 QStringLiteral("A 07/04/2020/2 800:600:600:23:100;A 10/04/2020/1 250.5:250.5:850.5:20:100"));
    }

    // The all-party run gives, row for row, what the one-party runs give; a supplier is left out,
    // the undated customer is named and keeps the rows it had (its dues are not known), a paid
    // customer gets none.
    void one_party_and_all_parties_agree() {
        worked_customers();
        insert(QStringLiteral("out_view"), {{"code", "D"}, {"expiry", "01/04/2020"}, {"amt", 5}, {"balance", 5}});
        insert(QStringLiteral("out_view"), {{"code", "S"}, {"expiry", "01/04/2020"}, {"amt", 7}, {"balance", 7}});
        const kalam::Run all = kalam::build(worked_request(), kalam::Destination::OutView);
        QCOMPARE(all.undated, QStringList{QStringLiteral("D")});
        QCOMPARE(all.parties, 2);
        QCOMPARE(all.outstanding, 650.5 + 420);
        const QString together = rows_of(QStringLiteral("out_view"));
        QCOMPARE(together, QStringLiteral("A 07/04/2020/2 800:400:400:23:100;A 10/04/2020/1 250.5:250.5:650.5:20:100;"
                                          "B 20/04/2020/1 300:300:300:10:0;B 20/04/2020/2 120:120:420:10:0;"
                                          "D 01/04/2020/0 5:5:0:0:0;S 01/04/2020/0 7:7:0:0:0"));

        db_conn.execute(QStringLiteral("DELETE FROM out_view WHERE code NOT IN ('S', 'D')"));
        for (const char* code : {"A", "B", "C", "D"}) {
            const kalam::Run one = kalam::build(worked_request(QString::fromLatin1(code)), kalam::Destination::OutView);
            QCOMPARE(one.undated.isEmpty(), QByteArray(code) != "D");
        }
        QCOMPARE(rows_of(QStringLiteral("out_view")), together);
        // A second build of a party replaces its rows.
        (void)kalam::build(worked_request(QStringLiteral("A")), kalam::Destination::OutView);
        QCOMPARE(rows_of(QStringLiteral("out_view")), together);
    }

    // Two desks rebuilding different customers at once, each on its own connection, give what
    // each gives alone: the view's lock keeps one replacement from mixing with the other.
    void two_desks_at_once() {
        worked_customers();
        (void)kalam::build(worked_request(), kalam::Destination::OutView);
        const QString alone = rows_of(QStringLiteral("out_view"));
        db_conn.execute(QStringLiteral("DELETE FROM out_view"));
        QStringList failures;
        std::mutex m;
        auto desk = [&](const QString& code, int n) {
            try {
                Db conn(QStringLiteral("kalam_desk_%1").arg(n));
                conn.open(tdb->params());
                for (int round = 0; round < 5; ++round) (void)kalam::build(worked_request(code), kalam::Destination::OutView, conn);
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> hold(m);
                failures << QString::fromUtf8(e.what());
            }
        };
        std::thread a(desk, QStringLiteral("A"), 1);
        std::thread b(desk, QStringLiteral("B"), 2);
        a.join();
        b.join();
        QCOMPARE(failures, QStringList());
        QCOMPARE(rows_of(QStringLiteral("out_view")), alone);
    }

    // The other views take the same rows; full_view and sin_view are replaced party by party too.
    void views_take_the_same_rows() {
        worked_customers();
        (void)kalam::build(worked_request(), kalam::Destination::OutView);
        for (auto d : {kalam::Destination::FullView, kalam::Destination::SinView}) {
            (void)kalam::build(worked_request(), d);
            (void)kalam::build(worked_request(QStringLiteral("B")), d);
            QCOMPARE(rows_of(kalam::table_of(d)), rows_of(QStringLiteral("out_view")));
        }
    }

    // Options: day round-off (a half upward, on the day's first line), the split date moving
    // early kalams to the login firm, hand-fed cash-sale debits, payments as kalams, whole rupees,
    // and bills and receipts before a day.
    void options_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("rows");
        QTest::newRow("plain") << "" << "E 02/04/2020/2 49.99:30.49:30.49:3:0;E 04/04/2020/1 60:60:90.49:1:0";
        QTest::newRow("day round-off") << "round" << "E 02/04/2020/2 49.99:30:30:3:0;E 04/04/2020/1 60:60:90:1:0";
        QTest::newRow("split date") << "split" << "E 02/04/2020/1 150.49:30.49:30.49:3:0;E 04/04/2020/1 60:60:90.49:1:0";
        QTest::newRow("manual cash sale") << "manual" << "E 02/04/2020/2 49.99:10.49:10.49:3:0;E 03/04/2020/1 20:20:30.49:2:0;"
                                                         "E 04/04/2020/1 60:60:90.49:1:0";
        QTest::newRow("payments as kalams") << "payments" << "E 02/04/2020/2 49.99:10.49:10.49:3:0;E 03/04/2020/1 20:20:30.49:2:0;"
                                                             "E 04/04/2020/1 60:60:90.49:1:0";
        QTest::newRow("whole rupees") << "rupees" << "E 02/04/2020/2 50:30:30:3:0;E 04/04/2020/1 60:60:90:1:0";
        QTest::newRow("before a day") << "before" << "E 02/04/2020/2 49.99:30.49:30.49:2:0";
    }
    void options() {
        QFETCH(QString, option);
        QFETCH(QString, rows);
        party(QStringLiteral("E"), QStringLiteral("J61"));
        sale_to("E", 1, "02/04/2020", 100.5);
        sale_to("E", 2, "02/04/2020", 49.99);
        sale_to("E", 1, "04/04/2020", 60);
        receipt_from("E", 1, "03/04/2020", 140);
        line(QStringLiteral("cash"), 1, {{"debit_acc", "E"}, {"debit_amt", 20}, {"vdate", "03/04/2020"}, {"type", "CP"}});
        kalam::Request rq = worked_request(QStringLiteral("E"));
        rq.as_of = day("05/04/2020");
        if (option == QLatin1String("round")) rq.day_round_off = true;
        if (option == QLatin1String("split")) rq.split_date = day("02/04/2020");
        if (option == QLatin1String("manual")) rq.manual_cash_sale = true;
        if (option == QLatin1String("payments")) rq.payments = kalam::Payments::AsKalams;
        if (option == QLatin1String("rupees")) rq.whole_rupees = true;
        if (option == QLatin1String("before")) {
            rq.before = day("04/04/2020");
            rq.as_of = day("04/04/2020");
        }
        (void)kalam::build(rq, kalam::Destination::Scratch);
        QCOMPARE(rows_of(QStringLiteral("dddd")), rows);
    }

    // Whole rupees: an exact half upward, or to the even rupee (the ledger's dues), or by the
    // paise threshold; the running due is rounded as it stands, not summed from rounded kalams.
    void whole_rupee_roundings_data() {
        QTest::addColumn<QString>("rounding");
        QTest::addColumn<QString>("rows");
        QTest::newRow("half upward") << "up" << "H 02/04/2020/1 123:123:123:3:0;H 03/04/2020/1 124:124:246:2:0";
        QTest::newRow("half to even") << "even" << "H 02/04/2020/1 122:122:122:3:0;H 03/04/2020/1 124:124:246:2:0";
        QTest::newRow("paise threshold") << "threshold" << "H 02/04/2020/1 122:122:122:3:0;H 03/04/2020/1 123:123:246:2:0";
    }
    void whole_rupee_roundings() {
        QFETCH(QString, rounding);
        QFETCH(QString, rows);
        party(QStringLiteral("H"), QStringLiteral("J61"));
        sale_to("H", 1, "02/04/2020", 122.5);
        sale_to("H", 1, "03/04/2020", 123.5);
        kalam::Request rq = worked_request(QStringLiteral("H"));
        rq.as_of = day("05/04/2020");
        rq.whole_rupees = true;
        rq.even_halves = rounding == QLatin1String("even");
        if (rounding == QLatin1String("threshold")) rq.rupee_paise = 0.5;
        (void)kalam::build(rq, kalam::Destination::Scratch);
        QCOMPARE(rows_of(QStringLiteral("dddd")), rows);
    }

    // Each screen's limits, one bucket function: a kalam 11 days old is in the second bucket of
    // the parcha grid but the first of the complete outstanding.
    void ageing_buckets_of_each_screen() {
        const QList<std::array<int, 4>> cases{{0, 0, 0, 0}, {10, 0, 0, 0}, {11, 1, 0, 1}, {12, 1, 1, 1},
                                              {20, 1, 1, 2}, {21, 2, 2, 2}, {30, 2, 2, 3}, {31, 3, 3, 3}};
        for (const auto& c : cases) {
            QCOMPARE(kalam::age_bucket(c[0], kalam::kParchaAgeing), c[1]);
            QCOMPARE(kalam::age_bucket(c[0], kalam::kCompleteOutstandingAgeing), c[2]);
            QCOMPARE(kalam::age_bucket(c[0], kalam::kOutstandingListAgeing), c[3]);
        }
    }

    // The worked customer's open kalams aged on the parcha grid: 20 days and 23 days.
    void worked_customer_ageing() {
        worked_customers();
        (void)kalam::build(worked_request(QStringLiteral("A")), kalam::Destination::Scratch);
        std::vector<kalam::Aged> lines;
        for (const QSqlRecord& r : db_conn.records(QStringLiteral("SELECT days, amt FROM dddd")))
            lines.push_back({r.value(0).toInt(), r.value(1).toDouble()});
        QCOMPARE(kalam::age_totals(lines, kalam::kParchaAgeing), (std::vector<double>{0, 250.5, 800, 0}));
    }
};

QTEST_GUILESS_MAIN(TstKalamEngine)
#include "tst_kalam_engine.moc"
