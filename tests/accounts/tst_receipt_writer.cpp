// The receipt writer: refusals before anything is written, the stored columns, consecutive
// numbers of a multi-row posting, a proposal taken meanwhile, kept slips under the first number,
// roll-back of the whole posting, and two desks posting at once.
#include <QtTest>
#include <atomic>
#include <thread>

#include "accounts/receipt_writer.h"
#include "platform/clock/clock.h"
#include "support/test_db.h"

using namespace tavro;

namespace {

ReceiptRow cash_receipt(double amount, const QString& party = QStringLiteral("C1")) {
    ReceiptRow r;
    r.type = QStringLiteral("CR");
    r.ref_no = QStringLiteral("LREC");
    r.debit_code = QStringLiteral("CASH");
    r.debit_name = QStringLiteral("CASH IN HAND");
    r.credit_code = party;
    r.credit_name = party + QStringLiteral(" NAME");
    r.amount = amount;
    r.udhar = 1;
    r.multi = 88;
    r.mtype = QStringLiteral("CR");
    return r;
}

ReceiptPosting posting(std::vector<ReceiptRow> rows, int proposed = 0) {
    ReceiptPosting p;
    p.firm = 1;
    p.vdate = QStringLiteral("15/05/2026");
    p.proposed_no = proposed;
    p.rows = std::move(rows);
    return p;
}

int count(const QString& sql) { return db_conn.scalar(sql).toInt(); }

} // namespace

class TstReceiptWriter : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;

private slots:
    void initTestCase() {
        tdb = std::make_unique<TestDatabase>(QStringLiteral("receipt_writer"));
        clock::fix(QDateTime(QDate(2026, 5, 15), QTime(10, 30, 5)));
    }
    void init() { tdb->clear_tables(); }
    void cleanupTestCase() {
        clock::fix(std::nullopt);
        tdb.reset();
    }

    void refusals_write_nothing_data() {
        QTest::addColumn<int>("field");   // what is spoiled
        QTest::addColumn<int>("outcome");
        QTest::newRow("negative amount") << 0 << int(ReceiptOutcome::BadAmount);
        QTest::newRow("not a number") << 1 << int(ReceiptOutcome::BadAmount);
        QTest::newRow("beyond the limit") << 2 << int(ReceiptOutcome::BadAmount);
        QTest::newRow("no party") << 3 << int(ReceiptOutcome::NoParty);
        QTest::newRow("no account") << 4 << int(ReceiptOutcome::NoParty);
        QTest::newRow("no type") << 5 << int(ReceiptOutcome::BadType);
        QTest::newRow("impossible date") << 6 << int(ReceiptOutcome::BadDate);
        QTest::newRow("no rows") << 7 << int(ReceiptOutcome::NoRows);
    }
    void refusals_write_nothing() {
        QFETCH(int, field);
        QFETCH(int, outcome);
        ReceiptPosting p = posting({cash_receipt(100)});
        ReceiptRow& r = p.rows[0];
        switch (field) {
        case 0: r.amount = -1; break;
        case 1: r.amount = std::nan(""); break;
        case 2: r.amount = 2e12; break;
        case 3: r.credit_code = QStringLiteral("  "); break;
        case 4: r.debit_code.clear(); break;
        case 5: r.type = QStringLiteral("XX"); break;
        case 6: p.vdate = QStringLiteral("31/02/2026"); break;
        case 7: p.rows.clear(); break;
        }
        if (field != 7) p.slips.push_back(KeptSlipRow{.amt = 100});
        QCOMPARE(int(post_receipt(p, db_conn).outcome), outcome);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM cash1")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM dbill")), 0);
    }

    void stored_columns() {
        ReceiptRow r = cash_receipt(950);
        r.disc = -50;
        r.narration = QStringLiteral("CHQ 12    BANK OF X");
        r.d[0] = 20;
        r.d[4] = 7;
        r.extra = 3;
        r.nift_date = QStringLiteral("16/05/2026");
        ReceiptPosting p = posting({r}, 4);
        p.slips.push_back(KeptSlipRow{.amt = 600, .mit_name = QStringLiteral("C1 NAME"), .expiry = QStringLiteral("01/05/2026"), .days = 14});
        p.slips.push_back(KeptSlipRow{.amt = 400, .mit_name = QStringLiteral("C1 NAME"), .expiry = QStringLiteral("03/05/2026"), .days = 12});
        const ReceiptPosted s = post_receipt(p, db_conn);
        QCOMPARE(int(s.outcome), int(ReceiptOutcome::Stored));
        QCOMPARE(s.voc_no, 4);
        const auto row = load_voucher_line(1, false, s.ids.at(0), db_conn);
        QVERIFY(row);
        const VoucherRow& v = row->row;
        QCOMPARE(v.voc_no, 4);
        QCOMPARE(v.vdate, QStringLiteral("15/05/2026"));
        QCOMPARE(v.ref_no, QStringLiteral("LREC"));
        QCOMPARE(v.debit_acc + QLatin1Char('/') + v.credit_acc + QLatin1Char('/') + v.f_acc, QStringLiteral("CASH/C1/C1"));
        QCOMPARE(v.dname + QLatin1Char('/') + v.cname, QStringLiteral("CASH IN HAND/C1 NAME"));
        QCOMPARE(v.credit_amt, 950.0);
        QCOMPARE(v.debit_amt, 950.0);
        QCOMPARE(v.disc, 50.0);
        QCOMPARE(v.firm, 1);
        QCOMPARE(v.type + v.mtype, QStringLiteral("CRCR"));
        QCOMPARE(v.udhar, 1);
        QCOMPARE(v.sno, 1);
        QCOMPARE(v.multi, 88);
        QCOMPARE(v.exchange, QStringLiteral("10:30:05"));
        QCOMPARE(v.narration, QStringLiteral("CHQ 12    BANK OF X"));
        QCOMPARE(v.d[0], 20.0);
        QCOMPARE(v.d[4], 7.0);
        QCOMPARE(v.extra, 3.0);
        QCOMPARE(v.nift_date, QStringLiteral("16/05/2026"));
        QCOMPARE(v.vdate_stamp, QStringLiteral("0"));
        const auto slips = db_conn.records(
            QStringLiteral("SELECT firm, inv_no, inv_date, amt, expiry, days FROM dbill ORDER BY id"));
        QCOMPARE(int(slips.size()), 2);
        QCOMPARE(slips[0].value(0).toInt(), 1);
        QCOMPARE(slips[0].value(1).toInt(), 4);
        QCOMPARE(slips[0].value(2).toString(), QStringLiteral("15/05/2026"));
        QCOMPARE(slips[0].value(4).toString(), QStringLiteral("01/05/2026"));
        QCOMPARE(slips[1].value(3).toDouble(), 400.0);
        QCOMPARE(slips[1].value(5).toInt(), 12);
    }

    // Numbers per type; a proposal taken meanwhile moves to the next free one.
    void numbering() {
        QCOMPARE(proposed_receipt_number(1, QStringLiteral("CR"), db_conn), 1);
        QCOMPARE(post_receipt(posting({cash_receipt(10)}, 1), db_conn).voc_no, 1);
        // Another desk showed 1 as well: it gets 2.
        QCOMPARE(post_receipt(posting({cash_receipt(20)}, 1), db_conn).voc_no, 2);
        // A bank receipt counts on its own.
        ReceiptRow bank = cash_receipt(30);
        bank.type = QStringLiteral("BR");
        QCOMPARE(post_receipt(posting({bank}), db_conn).voc_no, 1);
        QCOMPARE(proposed_receipt_number(1, QStringLiteral("CR"), db_conn), 3);
    }

    // The legs of an advance adjustment take consecutive numbers; when any of the run is taken
    // for its type, the whole run moves past the largest of the types.
    void consecutive_legs() {
        ReceiptRow d = cash_receipt(0);
        d.type = QStringLiteral("JEC");
        ReceiptRow rev = cash_receipt(1500);
        rev.type = QStringLiteral("JED");
        ReceiptRow cr = cash_receipt(1500);
        cr.type = QStringLiteral("JEC");
        ReceiptPosted a = post_receipt(posting({d, rev, cr}, 1), db_conn);
        QCOMPARE(a.numbers, (std::vector<int>{1, 2, 3}));
        ReceiptPosted b = post_receipt(posting({rev, cr}, 2), db_conn);   // JED 2 is taken
        QCOMPARE(b.numbers, (std::vector<int>{4, 5}));
    }

    // A failure of the desk's own statements rolls the rows and slips back.
    void failure_rolls_back() {
        ReceiptPosting p = posting({cash_receipt(10)});
        p.slips.push_back(KeptSlipRow{.amt = 10});
        p.within = [](Db& db, int) { db.execute(QStringLiteral("UPDATE no_such_table SET x = 1")); };
        QVERIFY_THROWS_EXCEPTION(DbError, post_receipt(p, db_conn));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM cash1")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM dbill")), 0);
    }

    // Two desks proposing the same number at once never store one number twice.
    void two_desks() {
        const DbParams params = tdb->params();
        std::atomic<int> failures{0};
        std::thread t([&] {
            try {
                Db second(QStringLiteral("second_receipt_desk"));
                second.open(params);
                for (int i = 0; i < 15; ++i) post_receipt(posting({cash_receipt(1)}, i + 1), second);
            } catch (...) {
                ++failures;
            }
        });
        for (int i = 0; i < 15; ++i) post_receipt(posting({cash_receipt(1)}, i + 1), db_conn);
        t.join();
        QCOMPARE(failures.load(), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(DISTINCT voc_no) FROM cash1 WHERE type = 'CR'")), 30);
    }
};

QTEST_MAIN(TstReceiptWriter)
#include "tst_receipt_writer.moc"
