// The voucher store without a screen: the row builder, numbering (also from two connections),
// replacing and deleting lines, the bikri receipt in the loading book, re-dating, line counts and
// sub-party payments.
#include <QtTest>
#include <atomic>
#include <thread>

#include "accounts/voucher_parcha.h"
#include "accounts/voucher_store.h"
#include "platform/text/vb.h"
#include "support/test_db.h"

using namespace tavro;

namespace {

VoucherLine line(const QString& type, const QString& party, double amount, double disc = 0) {
    VoucherLine l;
    l.firm = 1;
    l.type = type;
    l.voc_no = 1;
    l.vdate = QStringLiteral("15/05/2026");
    l.main_code = QStringLiteral("CASH");
    l.main_name = QStringLiteral("CASH IN HAND");
    l.party_code = party;
    l.party_name = party + QStringLiteral(" NAME");
    l.party_group = QStringLiteral("J61");
    l.amount = amount;
    l.disc = disc;
    return l;
}

// The voucher's rows as "sno:party:net" in sno order.
QString lines_of(int voc_no, const QString& type) {
    QStringList out;
    for (const auto& s : load_voucher_lines(1, false, voc_no, type, db_conn)) {
        const QString party = is_receipt_type(type) ? s.row.credit_acc : s.row.debit_acc;
        out << QStringLiteral("%1:%2:%3").arg(s.row.sno).arg(party).arg(s.row.debit_amt);
    }
    return out.join(QLatin1Char(' '));
}

QString l1_mark(const QString& customer, const QString& day) {
    const auto r = db_conn.records(QStringLiteral("SELECT bikri, bikri_r_date FROM l1 WHERE client_code = ? AND date = ?"),
                                   {customer, day});
    return r.empty() ? QString() : r[0].value(0).toString() + QLatin1Char('/') + r[0].value(1).toString();
}

int l3_rows(const QString& customer, const QString& day) {
    return db_conn.scalar(QStringLiteral("SELECT COUNT(*) FROM l3 WHERE client_code = ? AND date = ?"), {customer, day})
        .toInt();
}

} // namespace

class TstVoucherStore : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;

private slots:
    void initTestCase() { tdb = std::make_unique<TestDatabase>(QStringLiteral("voucher_store")); }
    void init() { tdb->clear_tables(); }
    void cleanupTestCase() { tdb.reset(); }

    void row_builder_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");   // debit/credit/dname/cname/udhar/net/disc/ref/stamp/l_v_no
        QTest::newRow("cash receipt, customer, discount")
            << "CR" << "J61" << 0 << "CASH/P1/CASH IN HAND/P1 NAME/1/950/50/R9/0/0";
        QTest::newRow("cash payment, same customer") << "CP" << "J61" << 0 << "P1/CASH/P1 NAME/CASH IN HAND/0/950/50/R9/0/0";
        QTest::newRow("bank receipt, farmer: no udhar") << "BR" << "C54" << 0 << "CASH/P1/CASH IN HAND/P1 NAME/0/950/50/R9/0/0";
        QTest::newRow("journal credit side") << "JED" << "J61" << 0 << "CASH/P1/CASH IN HAND/P1 NAME/1/950/50/R9/0/0";
        QTest::newRow("collection") << "CR" << "J61" << 2 << "CASH/P1/CASH IN HAND/P1 NAME/1/950/50/LREC/0/0";
        QTest::newRow("advance") << "CR" << "J61" << 1 << "CASH/P1/CASH IN HAND/P1 NAME/1/950/50/R9/1/0";
        QTest::newRow("sub-party account") << "CP" << "C541" << 0 << "P1/CASH/P1 NAME/CASH IN HAND/0/950/50/R9/0/1";
        QTest::newRow("contra") << "CT" << "J2" << 0 << "P1/CASH/P1 NAME/CASH IN HAND/0/950/50/R9/0/0";
    }
    void row_builder() {
        QFETCH(QString, type);
        QFETCH(QString, group);
        QFETCH(int, kind);
        QFETCH(QString, expected);
        VoucherLine l = line(type, QStringLiteral("P1"), 1000, 50);
        l.party_group = group;
        l.kind = ReceiptKind(kind);
        l.reference = QStringLiteral("R9");
        const VoucherRow r = voucher_row(l);
        const QString got = QStringList{r.debit_acc, r.credit_acc, r.dname, r.cname, QString::number(r.udhar),
                                        QString::number(r.debit_amt), QString::number(r.disc), r.ref_no, r.vdate_stamp,
                                        QString::number(r.l_v_no)}
                                .join(QLatin1Char('/'));
        QCOMPARE(got, expected);
        QCOMPARE(r.credit_amt, r.debit_amt);
        QCOMPARE(r.type, type);
        QCOMPARE(r.mtype, type);
        QCOMPARE(r.multi, 1);
        QCOMPARE(r.f_acc, QStringLiteral("CASH"));
    }

    void row_builder_marks_split_and_discount_firm() {
        VoucherLine l = line(QStringLiteral("CP"), QStringLiteral("F1"), 500);
        l.sub_party_split = true;
        l.disc_firm = 3;
        QCOMPARE(voucher_row(l).vdate_r, QStringLiteral("MIX"));
        QCOMPARE(voucher_row(l).firm, 3);
        l.sub_party_split = false;
        l.sub_party_code = QStringLiteral("S7");
        l.disc_firm = 0;
        QCOMPARE(voucher_row(l).vdate_r, QStringLiteral("S7"));
        QCOMPARE(voucher_row(l).firm, 1);
    }

    void numbers_are_per_type_and_taken_at_the_first_line() {
        QCOMPARE(next_voucher_number(1, false, QStringLiteral("CP"), db_conn), 1);
        for (int i = 0; i < 7; ++i) {
            VoucherLine l = line(QStringLiteral("CP"), QStringLiteral("P1"), 100);
            l.voc_no = next_voucher_number(1, false, QStringLiteral("CP"), db_conn);
            QCOMPARE(store_voucher_line({l, true}, db_conn).outcome, VoucherOutcome::Stored);
        }
        QCOMPARE(next_voucher_number(1, false, QStringLiteral("CP"), db_conn), 8);
        QCOMPARE(next_voucher_number(1, false, QStringLiteral("CR"), db_conn), 1);
        // A clerk who was proposed 3 (taken meanwhile) gets the next free number, and his second
        // line joins that voucher.
        VoucherLine l = line(QStringLiteral("CP"), QStringLiteral("P2"), 100);
        l.voc_no = 3;
        const VoucherSave first = store_voucher_line({l, true}, db_conn);
        QCOMPARE(first.voc_no, 8);
        QCOMPARE(first.sno, 1);
        l.voc_no = first.voc_no;
        const VoucherSave second = store_voucher_line({l, false}, db_conn);
        QCOMPARE(second.voc_no, 8);
        QCOMPARE(second.sno, 2);
        QCOMPARE(lines_of(3, QStringLiteral("CP")), QStringLiteral("1:P1:100"));
    }

    void two_desks_never_share_a_number() {
        const DbParams params = tdb->params();
        std::atomic<int> failures{0};
        auto desk = [&](Db& db, const QString& party) {
            try {
                for (int i = 0; i < 40; ++i) {
                    VoucherLine l = line(QStringLiteral("CR"), party, 10);
                    l.voc_no = next_voucher_number(1, false, QStringLiteral("CR"), db);
                    if (store_voucher_line({l, true}, db).outcome != VoucherOutcome::Stored) ++failures;
                }
            } catch (...) {
                ++failures;
            }
        };
        std::thread t([&] {
            try {
                Db second(QStringLiteral("second_desk"));
                second.open(params);
                desk(second, QStringLiteral("B"));
            } catch (...) {
                ++failures;
            }
        });
        desk(db_conn, QStringLiteral("A"));
        t.join();
        QCOMPARE(failures.load(), 0);
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT COUNT(DISTINCT voc_no) FROM cash1 WHERE type = 'CR'")).toInt(), 80);
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT MAX(sno) FROM cash1 WHERE type = 'CR'")).toInt(), 1);
    }

    void refused_lines_write_nothing_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("outcome");
        QTest::newRow("no party") << 0 << int(VoucherOutcome::NoParty);
        QTest::newRow("31/02") << 1 << int(VoucherOutcome::BadDate);
        QTest::newRow("zero amount") << 2 << int(VoucherOutcome::BadAmount);
        QTest::newRow("negative amount") << 3 << int(VoucherOutcome::BadAmount);
        QTest::newRow("over 1e12") << 4 << int(VoucherOutcome::BadAmount);
        QTest::newRow("not a type") << 5 << int(VoucherOutcome::BadType);
        QTest::newRow("bikri without date") << 6 << int(VoucherOutcome::BadBikriDate);
    }
    void refused_lines_write_nothing() {
        QFETCH(int, field);
        QFETCH(int, outcome);
        VoucherLine l = line(QStringLiteral("CR"), QStringLiteral("P1"), 100);
        switch (field) {
        case 0: l.party_code = QStringLiteral("  "); break;
        case 1: l.vdate = QStringLiteral("31/02/2026"); break;
        case 2: l.amount = 0; break;
        case 3: l.amount = -5; break;
        case 4: l.amount = 2e12; break;
        case 5: l.type = QStringLiteral("XX"); break;
        case 6: l.type = QStringLiteral("JEB"); l.reference = QStringLiteral("soon"); break;
        }
        QCOMPARE(int(store_voucher_line({l, true}, db_conn).outcome), outcome);
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT COUNT(*) FROM cash1")).toInt(), 0);
    }

    void replace_is_atomic() {
        VoucherLine l = line(QStringLiteral("CR"), QStringLiteral("P1"), 100);
        const VoucherSave s = store_voucher_line({l, true}, db_conn);
        store_voucher_line({line(QStringLiteral("CR"), QStringLiteral("P2"), 200), false}, db_conn);
        // A refused edit leaves the old row.
        VoucherLine bad = l;
        bad.party_code.clear();
        QCOMPARE(replace_voucher_line(s.id, {bad, false}, db_conn).outcome, VoucherOutcome::NoParty);
        QCOMPARE(lines_of(1, QStringLiteral("CR")), QStringLiteral("1:P1:100 2:P2:200"));
        // An accepted one keeps the line's place.
        VoucherLine good = l;
        good.amount = 150;
        const VoucherSave r = replace_voucher_line(s.id, {good, false}, db_conn);
        QCOMPARE(r.outcome, VoucherOutcome::Stored);
        QVERIFY(r.id != s.id);
        QCOMPARE(lines_of(1, QStringLiteral("CR")), QStringLiteral("1:P1:150 2:P2:200"));
        QCOMPARE(replace_voucher_line(999999, {good, false}, db_conn).outcome, VoucherOutcome::LineMissing);
    }

    void delete_renumbers_by_id() {
        // Two lines with the same account and amount: each keeps a number of its own.
        std::vector<int> ids;
        for (const auto& [p, a] : {std::pair{"A", 100.0}, {"B", 50.0}, {"A", 100.0}, {"C", 70.0}})
            ids.push_back(store_voucher_line({line(QStringLiteral("CR"), QString::fromLatin1(p), a), ids.empty()}, db_conn).id);
        QCOMPARE(delete_voucher_line(1, false, ids[1], db_conn), VoucherOutcome::Stored);
        QCOMPARE(lines_of(1, QStringLiteral("CR")), QStringLiteral("1:A:100 2:A:100 3:C:70"));
        QCOMPARE(delete_voucher_line(1, false, ids[1], db_conn), VoucherOutcome::LineMissing);
        QCOMPARE(store_line_count(1, false, 1, QStringLiteral("CR"), db_conn), 3);
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT MIN(no_rec) FROM cash1")).toInt(), 3);
        QCOMPARE(store_line_count(1, false, 9, QStringLiteral("CR"), db_conn), 0);
    }

    void bikri_receipt_and_its_correction() {
        const QString day = QStringLiteral("14/05/2026");
        db_conn.execute(QStringLiteral("INSERT INTO l1 (date, client_code, amt) VALUES (?, 'L1', 5000)"), {day});
        VoucherLine l = line(QStringLiteral("JEB"), QStringLiteral("L1"), 4800);
        l.reference = QStringLiteral("13/05/2026");
        QCOMPARE(store_voucher_line({l, true}, db_conn).outcome, VoucherOutcome::NoBikri);
        l.reference = day;
        QCOMPARE(store_voucher_line({l, true}, db_conn).outcome, VoucherOutcome::Stored);
        QCOMPARE(l1_mark(QStringLiteral("L1"), day), QStringLiteral("4800/15/05/2026"));
        QCOMPARE(l3_rows(QStringLiteral("L1"), day), 1);
        // The same day again, from another voucher: refused with the amount, nothing written.
        l.amount = 4700;
        const VoucherSave dup = store_voucher_line({l, true}, db_conn);
        QCOMPARE(dup.outcome, VoucherOutcome::BikriReceived);
        QCOMPARE(dup.received_amount, 4800.0);
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT COUNT(*) FROM cash1 WHERE type = 'JEB'")).toInt(), 1);
        // The correction removes the earlier receipt with its voucher row: the day is booked once.
        QCOMPARE(delete_bikri_receipt(1, QStringLiteral("L1"), day, db_conn), 1);
        QCOMPARE(l3_rows(QStringLiteral("L1"), day), 0);
        QCOMPARE(l1_mark(QStringLiteral("L1"), day), QStringLiteral("0/"));
        QCOMPARE(store_voucher_line({l, true}, db_conn).outcome, VoucherOutcome::Stored);
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT SUM(debit_amt) FROM cash1 WHERE type = 'JEB'")).toDouble(), 4700.0);
        // Deleting the line undoes the loading book.
        const int id = db_conn.scalar(QStringLiteral("SELECT id FROM cash1 WHERE type = 'JEB'")).toInt();
        QCOMPARE(delete_voucher_line(1, false, id, db_conn), VoucherOutcome::Stored);
        QCOMPARE(l3_rows(QStringLiteral("L1"), day), 0);
        QCOMPARE(l1_mark(QStringLiteral("L1"), day), QStringLiteral("0/"));
    }

    void replacing_a_bikri_line_that_is_refused_keeps_the_marks() {
        const QString day = QStringLiteral("14/05/2026");
        db_conn.execute(QStringLiteral("INSERT INTO l1 (date, client_code, amt) VALUES (?, 'L1', 5000)"), {day});
        VoucherLine l = line(QStringLiteral("JEB"), QStringLiteral("L1"), 4800);
        l.reference = day;
        const VoucherSave s = store_voucher_line({l, true}, db_conn);
        VoucherLine moved = l;
        moved.reference = QStringLiteral("10/05/2026");   // no loading-book day there
        QCOMPARE(replace_voucher_line(s.id, {moved, false}, db_conn).outcome, VoucherOutcome::NoBikri);
        QCOMPARE(l3_rows(QStringLiteral("L1"), day), 1);
        QCOMPARE(l1_mark(QStringLiteral("L1"), day), QStringLiteral("4800/15/05/2026"));
        QVERIFY(load_voucher_line(1, false, s.id, db_conn).has_value());
        moved = l;
        moved.amount = 4900;
        QCOMPARE(replace_voucher_line(s.id, {moved, false}, db_conn).outcome, VoucherOutcome::Stored);
        QCOMPARE(l1_mark(QStringLiteral("L1"), day), QStringLiteral("4900/15/05/2026"));
    }

    void redating() {
        store_voucher_line({line(QStringLiteral("BP"), QStringLiteral("P1"), 10), true}, db_conn);
        store_voucher_line({line(QStringLiteral("BP"), QStringLiteral("P2"), 20), false}, db_conn);
        const QDate first(2026, 4, 1), last(2027, 3, 31);
        for (const char* bad : {"abc", "", "31/02/2026", "5/4/2026", "01/04/2027"})
            QVERIFY2(!redate_voucher(1, false, 1, QStringLiteral("BP"), QString::fromLatin1(bad), first, last, db_conn), bad);
        QCOMPARE(redate_voucher(1, false, 1, QStringLiteral("BP"), QStringLiteral(" 05/04/2026 "), first, last, db_conn), 2);
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT COUNT(*) FROM cash1 WHERE vdate = '05/04/2026'")).toInt(), 2);
        QCOMPARE(redate_voucher(1, false, 7, QStringLiteral("BP"), QStringLiteral("05/04/2026"), first, last, db_conn), 0);
    }

    void sub_payments_and_merge_list() {
        QCOMPARE(parse_voucher_list(QStringLiteral("12, 15,18")), std::optional(std::vector<int>{12, 15, 18}));
        for (const char* bad : {"", "12,", "1;DROP TABLE cash1", "x", "0", "-3"})
            QVERIFY2(!parse_voucher_list(QString::fromLatin1(bad)), bad);
        for (int n : {4, 5}) {
            VoucherLine l = line(QStringLiteral("CP"), QStringLiteral("F1"), 600);
            l.voc_no = n;
            store_voucher_line({l, true}, db_conn);
        }
        QCOMPARE(merged_voucher_amount(1, {4, 5}, QStringLiteral("CP"), db_conn), std::optional(1200.0));
        QVERIFY(!merged_voucher_amount(1, {9}, QStringLiteral("CP"), db_conn));
        SubPayment p;
        p.vno = 6;
        p.vtype = QStringLiteral("CP");
        p.old_voc = QStringLiteral("4,5");
        p.dramt = 0;
        QCOMPARE(add_sub_payment(1, p, db_conn), 0);
        p.dramt = 1000;
        const int a = add_sub_payment(1, p, db_conn);
        p.dramt = -500;
        add_sub_payment(1, p, db_conn);
        const auto rows = sub_payments(1, 6, QStringLiteral("CP"), db_conn);
        QCOMPARE(int(rows.size()), 2);
        QCOMPARE(rows[1].cramt, -500.0);
        QCOMPARE(rows[1].dramt, 0.0);
        QCOMPARE(rows[0].old_voc, QStringLiteral("4,5"));
        delete_sub_payment(1, a, db_conn);
        QCOMPARE(int(sub_payments(1, 6, QStringLiteral("CP"), db_conn).size()), 1);
    }

    void parcha_of_a_worked_customer() {
        // Kalams: 01/12 1000 (firm 1), 05/12 300 + 200 (firms 1 and 2, one kalam), 10/12 700;
        // paid 1000 in firm 1 and 200 in firm 2 (both count), less a payment of 0 to him; an
        // advance of 300 in firm 2 is listed, not knocked off; an opening of 0 adds no row.
        const auto sale = [](int firm, const char* day, double amount) {
            db_conn.execute(QStringLiteral("INSERT INTO sale%1 (date, client_code, net_amt) VALUES (?, 'K1', ?)").arg(firm),
                            {QString::fromLatin1(day), amount});
        };
        sale(1, "01/12/2026", 1000);
        sale(1, "05/12/2026", 300);
        sale(2, "05/12/2026", 200);
        sale(3, "10/12/2026", 700);
        db_conn.execute(QStringLiteral("INSERT INTO client_open (client_id, firm, amount) VALUES ('K1', 1, 0)"));
        VoucherLine r = line(QStringLiteral("CR"), QStringLiteral("K1"), 1000);
        store_voucher_line({r, true}, db_conn);
        r.firm = 2;
        r.amount = 200;
        store_voucher_line({r, true}, db_conn);
        r.kind = ReceiptKind::Advance;
        r.amount = 300;
        r.vdate = QStringLiteral("07/12/2026");
        store_voucher_line({r, true}, db_conn);
        // The statement as "date amount due total" rows.
        const auto parcha = [] {
            QStringList got;
            for (const ParchaRow& p : party_parcha_rows({.party = QStringLiteral("K1"), .firm = 1, .first_year = 2026}, db_conn))
                got << QStringLiteral("%1 %2 %3 %4").arg(p.date.toString(QStringLiteral("dd/MM")), cstr(p.amt),
                                                          cstr(p.balance), cstr(p.final_total));
            return got.join(QStringLiteral("; "));
        };
        QCOMPARE(parcha(), QStringLiteral("05/12 500 300 300; 07/12 -300 0 0; 10/12 700 700 1000"));
        // An opening of 250 is the oldest kalam (1 April of the year): it is paid first.
        db_conn.execute(QStringLiteral("UPDATE client_open SET amount = 250"));
        QCOMPARE(parcha(),
                 QStringLiteral("01/12 1000 50 50; 05/12 500 500 550; 07/12 -300 0 0; 10/12 700 700 1250"));
        db_conn.execute(QStringLiteral("DELETE FROM cash1"));
        db_conn.execute(QStringLiteral("DELETE FROM cash2"));
        QCOMPARE(party_parcha_rows({.party = QStringLiteral("K1"), .firm = 1, .first_year = 2026}, db_conn).front().date,
                 QDate(2026, 4, 1));
        QVERIFY(party_parcha_rows({.party = QStringLiteral("NOBODY"), .first_year = 2026}, db_conn).empty());
    }
};

QTEST_MAIN(TstVoucherStore)
#include "tst_voucher_store.moc"
