// The collection desk's base on worked customers: the list model (discounts of same-day
// kalams, buckets, filters, reminder marks), the party detail (discount window, advance
// set-off, interest), receipts posted from the entry and from the detail with every stored row
// checked, and each customer rebuilt to what is left.
#include <QtTest>

#include "accounts/receipt_writer.h"
#include "core/kalam_engine.h"
#include "core/procedure_fixture.h"
#include "outstanding/base/day_collection.h"
#include "outstanding/base/outstanding_list.h"
#include "outstanding/base/party_detail.h"
#include "outstanding/base/receipt_desk.h"
#include "outstanding/base/slips.h"
#include "platform/clock/clock.h"
#include "support/test_db.h"
#include "outstanding/desk_fixture.h"

using namespace tavro;
using namespace tavro::outstanding;
using namespace tavro::fixture;
using namespace tavro::desk_fixture;

namespace {


void advance(const QString& party, const QString& date, double amount) {
    line(QStringLiteral("cash"), 1,
         {{"credit_acc", party}, {"credit_amt", amount}, {"debit_amt", amount}, {"debit_acc", "CASH"}, {"vdate", date},
          {"vdate_stamp", "1"}, {"type", "CR"}, {"voc_no", 1}});
}

// RAM: a same-day kalam over two firms (3000 + 2500, 5 days), one of 11 days and one of 44.
// SHAM: three kalams of 5000 (7, 6 and 5 days) and an advance of 9900 on 12/05.
// TOM: a small kalam of 4000, 3 days old, and 1500 of firm 2 that day already paid.
void worked_customers() {
    party(QStringLiteral("CASH"), QStringLiteral("J2"), {{"name", "CASH IN HAND"}});
    party(QStringLiteral("BANK1"), QStringLiteral("J1"), {{"name", "STATE BANK"}});
    party(QStringLiteral("RAM"), QStringLiteral("J61"), {{"name", "RAM LAL"}, {"short_code", "9800000001"}, {"ctcl", "yes"}});
    party(QStringLiteral("SHAM"), QStringLiteral("J61"), {{"name", "SHAM LAL"}});
    party(QStringLiteral("TOM"), QStringLiteral("J61"), {{"name", "TOM DAS"}});
    sale(QStringLiteral("RAM"), 1, QStringLiteral("10/05/2026"), 3000);
    sale(QStringLiteral("RAM"), 2, QStringLiteral("10/05/2026"), 2500);
    sale(QStringLiteral("RAM"), 1, QStringLiteral("04/05/2026"), 1000);
    sale(QStringLiteral("RAM"), 1, QStringLiteral("01/04/2026"), 4000);
    for (const char* d : {"08/05/2026", "09/05/2026", "10/05/2026"}) sale(QStringLiteral("SHAM"), 1, QString::fromLatin1(d), 5000);
    advance(QStringLiteral("SHAM"), QStringLiteral("12/05/2026"), 9900);
    sale(QStringLiteral("TOM"), 1, QStringLiteral("12/05/2026"), 4000);
    insert(QStringLiteral("setup"), {{"tulai_chg", 4}});
}

// TOM's firm-2 row of the same day, paid already (as an all-firm run leaves it).
void build_with_paid_row() {
    build_all();
    insert(QStringLiteral("out_view"), {{"code", "TOM"}, {"name", "TOM DAS"}, {"expiry", "12/05/2026"}, {"firm", 2},
                                        {"gross_amt", 1500}, {"amt", 1500}, {"balance", 0}, {"days", 3}});
}

QString list_text(const OutstandingList& l) {
    QStringList out;
    for (const ListRow& r : l.rows) {
        switch (r.kind) {
        case RowKind::Name: out << QStringLiteral("N:") + r.name; break;
        case RowKind::Kalam:
            out << QStringLiteral("K:%1 d%2 g%3 disc%4/%5/%6=%7 b%8:%9 due%10")
                       .arg(r.date)
                       .arg(r.days)
                       .arg(r.gross)
                       .arg(r.disc[0])
                       .arg(r.disc[1])
                       .arg(r.disc[2])
                       .arg(r.disc_total)
                       .arg(r.bucket)
                       .arg(r.balance)
                       .arg(r.total_due);
            break;
        case RowKind::Subtotal: out << QStringLiteral("S:%1").arg(r.total_due); break;
        case RowKind::Advance: out << QStringLiteral("A:%1").arg(r.balance); break;
        case RowKind::NetBalance: out << QStringLiteral("NB:%1").arg(r.balance); break;
        case RowKind::GrandTotal:
            out << QStringLiteral("G:%1/%2/%3/%4=%5")
                       .arg(r.buckets[0])
                       .arg(r.buckets[1])
                       .arg(r.buckets[2])
                       .arg(r.buckets[3])
                       .arg(r.total_due);
            break;
        default: out << QStringLiteral("C:%1").arg(r.balance);
        }
    }
    return out.join(QLatin1Char('\n'));
}

int rows_of(const QString& sql, const QVariantList& binds = {}) { return db_conn.scalar(sql, binds).toInt(); }

PaymentAccount cash_account() { return {QStringLiteral("CASH"), QStringLiteral("CASH IN HAND"), AccountKind::Cash}; }

// The receipt entry as the list fills it for all of RAM's kalams.
ReceiptEntry ram_entry(const OutstandingList& l) {
    ReceiptEntry e;
    e.firm = 1;
    e.date = kTodayText;
    e.account = cash_account();
    e.proposed_no = proposed_receipt_number(1, QStringLiteral("CR"), db_conn);
    e.party_code = QStringLiteral("RAM");
    e.party_name = QStringLiteral("RAM LAL");
    for (const ListRow* k : l.kalams_of(QStringLiteral("RAM"))) {
        e.kalams.push_back({k->date, k->balance, k->disc_total, 0});
        e.entry_due += k->balance;
        e.disc += k->disc_total;
        for (int f = 0; f < 3; ++f) e.disc_firm[f] += k->disc[size_t(f)];
    }
    e.due_text = QString::number(e.entry_due);
    e.received_text = QString::number(e.entry_due - e.disc);
    e.choice = ReceiptChoice::Kalam;
    return e;
}

} // namespace

class TstOutstandingDesk : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    OutstandingProfile profile = outstand_profile();

private slots:
    void initTestCase() {
        tdb = std::make_unique<TestDatabase>(QStringLiteral("outstanding_desk"));
        clock::fix(QDateTime(kToday, QTime(11, 0)));
    }
    void init() {
        tdb->clear_tables();
        try {
            worked_customers();
            build_with_paid_row();
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.text()));
        }
    }
    void cleanupTestCase() {
        clock::fix(std::nullopt);
        tdb.reset();
    }

    void list_of_all_customers() {
        const OutstandingList l = build_outstanding_list(profile, {.filter = {.show_advance = true}});
        QCOMPARE(l.customers, 3);
        QCOMPARE(list_text(l).split(QLatin1Char('\n')), QStringLiteral("N:RAM LAL\n"
                                              "K:01/04/2026 d44 g4000 disc0/0/0=0 b3:4000 due4000\n"
                                              "K:04/05/2026 d11 g1000 disc0/0/0=0 b1:1000 due5000\n"
                                              "K:10/05/2026 d5 g5500 disc30/25/0=55 b0:5500 due10500\n"
                                              "S:10500\n"
                                              "N:SHAM LAL\n"
                                              "K:08/05/2026 d7 g5000 disc50/0/0=50 b0:5000 due5000\n"
                                              "K:09/05/2026 d6 g5000 disc50/0/0=50 b0:5000 due10000\n"
                                              "K:10/05/2026 d5 g5000 disc50/0/0=50 b0:5000 due15000\n"
                                              "S:15000\n"
                                              "A:9900\n"
                                              "NB:5100\n"
                                              "N:TOM DAS\n"
                                              "K:12/05/2026 d3 g4000 disc40/0/0=40 b0:4000 due4000\n"
                                              "S:4000\n"
                                              "G:24500/1000/0/4000=29500")
                                                                   .split(QLatin1Char('\n')));
    }

    void list_filters_data() {
        QTest::addColumn<bool>("marked");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("names");     // listed customers; '+' when the grand total is there
        QTest::addColumn<QString>("reminders"); // customers marked for reminders afterwards
        QTest::newRow("marked") << true << "" << 0 << 0 << "RAM LAL+" << "";
        QTest::newRow("prefix") << false << "SH" << 0 << 0 << "SHAM LAL" << "";
        QTest::newRow("prefix with a wildcard") << false << "%" << 0 << 0 << "" << "";
        QTest::newRow("11 days or more") << false << "" << 11 << int(DaysRule::AtLeast) << "RAM LAL+" << "RAM";
        QTest::newRow("exactly 6 days") << false << "" << 6 << int(DaysRule::Exactly) << "SHAM LAL+" << "SHAM";
        QTest::newRow("any age but 3") << false << "" << 3 << int(DaysRule::Other) << "RAM LAL,SHAM LAL+" << "RAM,SHAM";
    }
    void list_filters() {
        QFETCH(bool, marked);
        QFETCH(QString, prefix);
        QFETCH(int, days);
        QFETCH(int, rule);
        QFETCH(QString, names);
        QFETCH(QString, reminders);
        const OutstandingList l = build_outstanding_list(
            profile, {.filter = {.marked = marked, .prefix = prefix, .due_days = days, .days_rule = DaysRule(rule)}});
        QStringList listed;
        bool grand = false;
        for (const ListRow& r : l.rows) {
            if (r.kind == RowKind::Name) listed << r.name;
            grand = grand || r.kind == RowKind::GrandTotal;
        }
        QCOMPARE(listed.join(QLatin1Char(',')) + (grand ? QStringLiteral("+") : QString()), names);
        QStringList marks;
        for (const QSqlRecord& r : db_conn.records(QStringLiteral("SELECT code FROM tbl_client WHERE intr_per3 = 1 ORDER BY code")))
            marks << r.value(0).toString();
        QCOMPARE(marks.join(QLatin1Char(',')), reminders);
    }

    void discounts_and_rounding_data() {
        QTest::addColumn<QString>("parts");    // firm:gross,...
        QTest::addColumn<double>("day_gross");
        QTest::addColumn<int>("days");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("expected"); // per firm, rounded
        QTest::newRow("two firms reach 5000") << "1:3000,2:2500" << 5500.0 << 5 << 1.0 << "30/25/0";
        QTest::newRow("eleven days") << "1:3000,2:2500" << 5500.0 << 11 << 1.0 << "0/0/0";
        QTest::newRow("paid row of the day counts") << "1:4000" << 5500.0 << 5 << 1.0 << "40/0/0";
        QTest::newRow("firm 4 never") << "4:9000" << 9000.0 << 1 << 1.0 << "0/0/0";
        QTest::newRow("4999 earns nothing") << "1:4999" << 4999.0 << 1 << 1.0 << "0/0/0";
        QTest::newRow("rate 2") << "1:5000" << 5000.0 << 1 << 2.0 << "100/0/0";
        QTest::newRow("half to even down") << "1:12250" << 12250.0 << 1 << 1.0 << "122/0/0";
        QTest::newRow("half to even up") << "1:12350" << 12350.0 << 1 << 1.0 << "124/0/0";
    }
    void discounts_and_rounding() {
        QFETCH(QString, parts);
        QFETCH(double, day_gross);
        QFETCH(int, days);
        QFETCH(double, rate);
        QFETCH(QString, expected);
        std::vector<FirmPart> ps;
        for (const QString& p : parts.split(QLatin1Char(','))) ps.push_back({p.section(':', 0, 0).toInt(), p.section(':', 1).toDouble(), 0});
        QStringList got;
        for (double d : kalam_discounts(ps, day_gross, days, profile.discount, rate)) got << QString::number(round_even(d));
        QCOMPARE(got.join(QLatin1Char('/')), expected);
    }

    // SHAM's advance of 9900 clears the first two kalams (4950 each within the window); the
    // third stays open, its discount earned as if paid today.
    void detail_sets_the_advance_against_the_kalams() {
        auto in = load_detail_input(profile, 1, QStringLiteral("SHAM"));
        QVERIFY(in);
        in->today = kToday;
        in->interest_rate = 18;
        const Detail d = compute_detail(*in, profile);
        QCOMPARE(int(d.kalams.size()), 3);
        QVERIFY(d.kalams[0].cleared && d.kalams[1].cleared && !d.kalams[2].cleared);
        QCOMPARE(d.kalams[0].rec_date, QStringLiteral("12/05/2026"));
        QCOMPARE(d.kalams[0].bal, 4950.0);
        QCOMPARE(d.kalams[1].bal, 0.0);
        QCOMPARE(d.kalams[2].bal, 4950.0);
        QCOMPARE(d.kalams[2].rec_days, 5);
        QCOMPARE(d.discount, 150.0);
        QCOMPARE(d.firm_discount[0], 150.0);
        QCOMPARE(d.net_balance, 5100.0);
        QCOMPARE(d.amount_to_pay, 4950.0);
        QCOMPARE(d.interest, 0.0);
    }

    // F5: SHAM's advance of 9900 covers his first kalam (5000) on 12/05, 4 days after it, and
    // not the second whole: the first shows 10 days old, the others keep their age.
    void advances_set_off_on_the_list() {
        QCOMPARE(apply_advances(QStringLiteral("out_view"), 1, QStringLiteral("SHAM")), 1);
        QStringList ages;
        for (const QSqlRecord& r : db_conn.records(QStringLiteral("SELECT days FROM out_view WHERE code = 'SHAM' ORDER BY expiry_dt")))
            ages << r.value(0).toString();
        QCOMPARE(ages.join(QLatin1Char(',')), QStringLiteral("10,6,5"));
        QCOMPARE(rows_of(QStringLiteral("SELECT SUM(balance) FROM out_view WHERE code = 'SHAM'")), 15000);
        QCOMPARE(apply_advances(QStringLiteral("out_view"), 1, QStringLiteral("RAM")), 0);   // no advance
    }

    void detail_windows_and_interest_data() {
        QTest::addColumn<QString>("kalam_date");
        QTest::addColumn<QString>("receipt_date");   // empty: no receipt
        QTest::addColumn<bool>("cash_customer");
        QTest::addColumn<double>("disc");
        QTest::addColumn<double>("interest");
        // One kalam of 10000 on firm 1 at rate 1 (discount 100), interest 18 %.
        QTest::newRow("paid on day 10") << "01/05/2026" << "11/05/2026" << false << 100.0 << 0.0;
        QTest::newRow("paid on day 11") << "01/05/2026" << "12/05/2026" << false << 0.0 << 0.0;
        QTest::newRow("paid before the kalam") << "10/05/2026" << "08/05/2026" << false << 100.0 << 0.0;
        QTest::newRow("cash customer, day 3") << "01/05/2026" << "04/05/2026" << true << 0.0 << 0.0;
        QTest::newRow("open 14 days") << "01/05/2026" << "" << false << 0.0 << 0.0;
        QTest::newRow("open 15 days") << "30/04/2026" << "" << false << 0.0 << 74.0;
        QTest::newRow("open 30 days") << "15/04/2026" << "" << false << 0.0 << 148.0;
        QTest::newRow("cash customer open 5 days") << "10/05/2026" << "" << true << 0.0 << 25.0;
    }
    void detail_windows_and_interest() {
        QFETCH(QString, kalam_date);
        QFETCH(QString, receipt_date);
        QFETCH(bool, cash_customer);
        QFETCH(double, disc);
        QFETCH(double, interest);
        DetailInput in;
        in.today = kToday;
        in.interest_rate = 18;
        in.cash_customer = cash_customer;
        in.advance = receipt_date.isEmpty() ? 0 : 10000;
        DetailKalam k;
        k.date = kalam_date;
        k.parts = {{1, 10000, 10000}};
        k.day_gross = 10000;
        in.kalams = {k};
        if (!receipt_date.isEmpty()) in.receipts = {{receipt_date, 10000}};
        const Detail d = compute_detail(in, profile);
        QCOMPARE(d.discount, disc);
        QCOMPARE(d.interest, interest);
        in.with_interest = true;
        in.extra = 10;
        QCOMPARE(compute_detail(in, profile).amount_to_pay, 10000 - in.advance - disc - 10 + interest);
    }

    // All of RAM's kalams received in cash: one voucher row, three kept slip rows oldest first,
    // and RAM rebuilt to nothing outstanding.
    void kalam_receipt_posted_and_party_rebuilt() {
        const OutstandingList l = build_outstanding_list(profile, {});
        SingleReceiptDesk desk(profile, one_firm_rebuild(profile, 1, true, kToday));
        ReceiptEntry e = ram_entry(l);
        e.remark = QStringLiteral("thanks");
        const DeskResult r = desk.post(e, db_conn);
        QVERIFY2(r.saved, qPrintable(r.message));
        QCOMPARE(r.template_name, QStringLiteral("rcheck"));
        QCOMPARE(r.posted.voc_no, 2);   // SHAM's advance holds CR 1
        const auto rows = db_conn.records(QStringLiteral(
            "SELECT voc_no, vdate, ref_no, debit_acc, dname, credit_acc, f_acc, cname, credit_amt, debit_amt, disc, firm, "
            "type, udhar, vdate_stamp, narration, mtype, sno, multi, d1, d2, d3 FROM cash1 WHERE credit_acc = 'RAM'"));
        QCOMPARE(int(rows.size()), 1);
        QStringList got;
        for (int i = 0; i < rows[0].count(); ++i) got << rows[0].value(i).toString();
        QCOMPARE(got.join(QLatin1Char('|')),
                 QStringLiteral("2|15/05/2026|LREC|CASH|CASH IN HAND|RAM|RAM|RAM LAL|10445|10445|55|1|CR|1|0|thanks|CR|1|88|30|25|0"));
        const auto slips = db_conn.records(QStringLiteral("SELECT firm, inv_no, expiry, amt, discount FROM dbill ORDER BY id"));
        QCOMPARE(int(slips.size()), 3);
        QCOMPARE(slips[0].value(2).toString(), QStringLiteral("01/04/2026"));
        QCOMPARE(slips[2].value(4).toDouble(), 55.0);
        QCOMPARE(rows_of(QStringLiteral("SELECT COUNT(*) FROM out_view WHERE code = 'RAM'")), 0);
        QCOMPARE(rows_of(QStringLiteral("SELECT COUNT(*) FROM out_view WHERE code = 'SHAM'")), 3);
    }

    // A bill without a real date stops the customer's rebuild: the receipt stays saved and the
    // desk says so.
    void rebuild_stopped_by_an_undated_bill() {
        sale(QStringLiteral("RAM"), 3, QString(), 700);
        SingleReceiptDesk desk(profile, one_firm_rebuild(profile, 1, true, kToday));
        const DeskResult r = desk.post(ram_entry(build_outstanding_list(profile, {})), db_conn);
        QVERIFY(r.saved);
        QCOMPARE(r.rebuilt_rows, -1);
        QCOMPARE(rows_of(QStringLiteral("SELECT COUNT(*) FROM cash1 WHERE credit_acc = 'RAM'")), 1);
    }

    void receipt_entry_refusals_data() {
        QTest::addColumn<int>("spoil");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty amount") << 0 << "Please enter the Amount Received";
        QTest::newRow("zero amount") << 1 << "Please enter the Amount Received";
        QTest::newRow("negative amount") << 2 << "Please enter the Amount Received";
        QTest::newRow("not a number") << 3 << "Please enter the Amount Received";
        QTest::newRow("discount above the dues") << 4 << "Discount is more than the Amount Due";
        QTest::newRow("no receipt type") << 5 << "Cannot Save This Stataus Unknown";
        QTest::newRow("bank without cheque") << 6 << "Please enter Cheque No";
        QTest::newRow("nift date today") << 7 << "Cannot Save This entry as Nift Date and Current Date is same";
        QTest::newRow("nift date impossible") << 8 << "Invalid Nift Date ";
        QTest::newRow("no payment account") << 9 << "Please Select Payment Mode Cash or bank again";
        QTest::newRow("other party not chosen") << 10 << "Please Select Party Name";
        QTest::newRow("advance not adjusted") << 11 << "Please Adjust Advance ";
        QTest::newRow("date outside the calendar") << 12 << "Invalid Date";
        QTest::newRow("date outside the year") << 13 << "Invalid Date";
    }
    void receipt_entry_refusals() {
        QFETCH(int, spoil);
        QFETCH(QString, message);
        SingleReceiptDesk desk(profile, one_firm_rebuild(profile, 1, true, kToday));
        ReceiptEntry e = ram_entry(build_outstanding_list(profile, {}));
        switch (spoil) {
        case 0: e.received_text = QString(); break;
        case 1: e.received_text = QStringLiteral("0"); break;
        case 2: e.received_text = QStringLiteral("-50"); break;
        case 3: e.received_text = QStringLiteral("12abc"); break;
        case 4: e.disc = e.entry_due + 1; break;
        case 5: e.choice = ReceiptChoice::Unset; break;
        case 6: e.account = {QStringLiteral("BANK1"), QStringLiteral("STATE BANK"), AccountKind::Bank}; e.first_account = false; break;
        case 7: e.nift = true; e.nift_date = kTodayText; break;
        case 8: e.nift = true; e.nift_date = QStringLiteral("31/02/2026"); break;
        case 9: e.account = {}; break;
        case 10: e.other_party = true; e.party_code.clear(); break;
        case 11: e.advance_shown = 500; break;
        case 12: e.date = QStringLiteral("32/05/2026"); break;
        case 13:
            e.year_from = QDate(2025, 4, 1);
            e.year_to = QDate(2026, 3, 31);
            break;
        }
        const DeskResult r = desk.post(e, db_conn);
        QVERIFY(!r.saved);
        QCOMPARE(r.message, message);
        QCOMPARE(rows_of(QStringLiteral("SELECT COUNT(*) FROM cash1 WHERE credit_acc = 'RAM'")), 0);
        QCOMPARE(rows_of(QStringLiteral("SELECT COUNT(*) FROM dbill")), 0);
    }

    // More than the dues, or "Advance" chosen: an on-account receipt; a bank receipt carries
    // the cheque and the bank in its narration.
    void on_account_receipts() {
        SingleReceiptDesk desk(profile, one_firm_rebuild(profile, 1, true, kToday));
        ReceiptEntry e = ram_entry(build_outstanding_list(profile, {}));
        e.account = {QStringLiteral("BANK1"), QStringLiteral("STATE BANK"), AccountKind::Bank};
        e.first_account = false;
        e.proposed_no = proposed_receipt_number(1, QStringLiteral("BR"), db_conn);
        e.remark = QStringLiteral("CHQ 4711");
        e.due_text = QStringLiteral("20000");
        e.received_text = QStringLiteral("20000");
        e.disc = 0;
        e.choice = ReceiptChoice::Advance;
        const DeskResult r = desk.post(e, db_conn);
        QVERIFY2(r.saved, qPrintable(r.message));
        QCOMPARE(r.template_name, QStringLiteral("orcheck"));
        QCOMPARE(r.posted.voc_no, 1);   // the first bank receipt
        const auto row = db_conn.records(QStringLiteral("SELECT type, vdate_stamp, narration, credit_amt FROM cash1 WHERE credit_acc = 'RAM'"));
        QCOMPARE(row[0].value(0).toString() + QLatin1Char('|') + row[0].value(1).toString() + QLatin1Char('|') +
                     row[0].value(2).toString() + QLatin1Char('|') + row[0].value(3).toString(),
                 QStringLiteral("BR|1|CHQ 4711    STATE BANK|20000"));
        QCOMPARE(rows_of(QStringLiteral("SELECT COUNT(*) FROM dbill")), 0);   // on-account slips are not kept
        QCOMPARE(int(r.slips.size()), 1);
        // The advance stands apart: RAM's kalams stay, his advance shows on them.
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT MAX(advance) FROM out_view WHERE code = 'RAM'")).toDouble(), 20000.0);
    }

    // SHAM pays what the detail says: one receipt, the advance marked as a kalam payment, the
    // counter up, SHAM rebuilt to nothing outstanding.
    void detail_receipt_clears_the_party() {
        auto in = load_detail_input(profile, 1, QStringLiteral("SHAM"));
        in->today = kToday;
        DetailPosting dp;
        dp.firm = 1;
        dp.date = kTodayText;
        dp.accounts = payment_accounts(db_conn);
        dp.proposed_no = 7;
        dp.detail = compute_detail(*in, profile);
        dp.party_code = QStringLiteral("SHAM");
        dp.party_name = QStringLiteral("SHAM LAL");
        const DeskResult r = post_detail_receipt(profile, dp, one_firm_rebuild(profile, 1, true, kToday), db_conn);
        QVERIFY2(r.saved, qPrintable(r.message));
        QCOMPARE(r.posted.voc_no, 7);
        const auto rows = db_conn.records(QStringLiteral(
            "SELECT type, ref_no, debit_acc, credit_amt, disc, multi, vdate_stamp, d1 FROM cash1 WHERE voc_no = 7"));
        QCOMPARE(int(rows.size()), 1);
        QStringList got;
        for (int i = 0; i < rows[0].count(); ++i) got << rows[0].value(i).toString();
        QCOMPARE(got.join(QLatin1Char('|')), QStringLiteral("CR|LREC|CASH|4950|150|99|0|150"));
        QCOMPARE(rows_of(QStringLiteral("SELECT COUNT(*) FROM cash1 WHERE credit_acc = 'SHAM' AND vdate_stamp = '1'")), 0);
        QCOMPARE(rows_of(QStringLiteral("SELECT COUNT(*) FROM dbill WHERE inv_no = 7 AND firm = 1")), 3);
        QCOMPARE(rows_of(QStringLiteral("SELECT tulai_chg FROM setup")), 5);
        // The cut is kept for the advance print under the receipt's number.
        QCOMPARE(rows_of(QStringLiteral("SELECT COUNT(*) FROM adv_cut WHERE vno = 7")), 3);
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT rec_date FROM adv_cut ORDER BY id LIMIT 1")).toString(),
                 QStringLiteral("12/05/2026"));
        QCOMPARE(rows_of(QStringLiteral("SELECT COUNT(*) FROM out_view WHERE code = 'SHAM'")), 0);
    }

    // A cash and a bank receipt that took the same number on the same day keep their slips apart:
    // each reprints its own, and deleting one leaves the other's.
    void kept_slips_of_cash_and_bank_receipts_of_one_number() {
        auto post = [](const QString& type, const QString& account, const QString& party, double amount) {
            ReceiptPosting p{.firm = 1, .vdate = kTodayText, .proposed_no = 5};
            ReceiptRow row;
            row.type = type;
            row.ref_no = QStringLiteral("LREC");
            row.debit_code = account;
            row.credit_code = party;
            row.amount = amount;
            p.rows.push_back(row);
            KeptSlipRow s;
            s.amt = amount;
            s.mit_name = party;
            p.slips = {s, s};
            return post_receipt(p, db_conn);
        };
        const ReceiptPosted cash = post(QStringLiteral("CR"), QStringLiteral("CASH"), QStringLiteral("RAM"), 700);
        const ReceiptPosted bank = post(QStringLiteral("BR"), QStringLiteral("BANK1"), QStringLiteral("TOM"), 900);
        QCOMPARE(cash.voc_no, 5);
        QCOMPARE(bank.voc_no, 5);
        const auto cash_slips = kept_slip_rows(1, QStringLiteral("CR"), 5, kTodayText);
        const auto bank_slips = kept_slip_rows(1, QStringLiteral("br"), 5, kTodayText);
        QCOMPARE(int(cash_slips.size()), 2);
        QCOMPARE(int(bank_slips.size()), 2);
        QCOMPARE(cash_slips[0].mit_name, QStringLiteral("RAM"));
        QCOMPARE(bank_slips[1].amt, 900.0);
        QVERIFY(kept_slip_rows(2, QStringLiteral("CR"), 5, kTodayText).empty());

        const DeletedReceipt d = delete_collection_receipt(1, cash.ids.front());
        QCOMPARE(d.slips, 2);
        QVERIFY(kept_slip_rows(1, QStringLiteral("CR"), 5, kTodayText).empty());
        QCOMPARE(int(kept_slip_rows(1, QStringLiteral("BR"), 5, kTodayText).size()), 2);
    }

    // An advance larger than the dues: the journals of the adjustment under consecutive
    // numbers (with and without a discount), the surplus staying an advance; "Pay and Clear"
    // books nothing.
    void advance_adjustment_data() {
        QTest::addColumn<double>("advance_amount");
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("description");
        QTest::addColumn<QString>("rows");     // type:ref:amount:disc:stamp per row in number order
        QTest::addColumn<QString>("tmpl");
        QTest::newRow("with discount") << 16500.0 << 1.0 << int(DetailDescription::AdvanceAdjustment)
                                       << "JEC:LREC-0:0:150:0 JED:LREC-1:1650:0:0 JEC:LREC-2:1650:0:1" << "archeck";
        QTest::newRow("rate 0") << 16500.0 << 0.0 << int(DetailDescription::AdvanceAdjustment)
                                << "JED:LREC-1:1500:0:0 JEC:LREC-2:1500:0:1" << "archeck";
        QTest::newRow("pay and clear") << 16500.0 << 1.0 << int(DetailDescription::PayAndClear) << "" << "drcheck";
    }
    void advance_adjustment() {
        QFETCH(double, advance_amount);
        QFETCH(double, rate);
        QFETCH(int, description);
        QFETCH(QString, rows);
        QFETCH(QString, tmpl);
        db_conn.execute(QStringLiteral("DELETE FROM cash1 WHERE credit_acc = 'SHAM'"));
        advance(QStringLiteral("SHAM"), QStringLiteral("12/05/2026"), advance_amount);
        build_with_paid_row();
        auto in = load_detail_input(profile, 1, QStringLiteral("SHAM"));
        in->today = kToday;
        in->rate = rate;
        DetailPosting dp;
        dp.firm = 1;
        dp.date = kTodayText;
        dp.accounts = payment_accounts(db_conn);
        dp.account_index = int(dp.accounts.size()) - 2;
        dp.proposed_no = 3;
        dp.description = DetailDescription(description);
        dp.detail = compute_detail(*in, profile);
        dp.party_code = QStringLiteral("SHAM");
        dp.party_name = QStringLiteral("SHAM LAL");
        const DeskResult r = post_detail_receipt(profile, dp, one_firm_rebuild(profile, 1, true, kToday), db_conn);
        QVERIFY2(r.saved, qPrintable(r.message));
        QCOMPARE(r.template_name, tmpl);
        QStringList got;
        int expect_no = 3;
        for (const QSqlRecord& x : db_conn.records(QStringLiteral(
                 "SELECT voc_no, type, ref_no, credit_amt, disc, vdate_stamp FROM cash1 WHERE ref_no LIKE 'LREC-%' ORDER BY voc_no"))) {
            QCOMPARE(x.value(0).toInt(), expect_no++);
            got << QStringLiteral("%1:%2:%3:%4:%5").arg(x.value(1).toString(), x.value(2).toString(), x.value(3).toString(),
                                                    x.value(4).toString(), x.value(5).toString());
        }
        QCOMPARE(got.join(QLatin1Char(' ')), rows);
        QCOMPARE(rows_of(QStringLiteral("SELECT COUNT(*) FROM dbill WHERE inv_no = 3")), 3);
        QCOMPARE(rows_of(QStringLiteral("SELECT COUNT(*) FROM out_view WHERE code = 'SHAM'")), 0);
        if (description == int(DetailDescription::AdvanceAdjustment))
            QCOMPARE(rows_of(QStringLiteral("SELECT SUM(credit_amt) FROM cash1 WHERE credit_acc = 'SHAM' AND vdate_stamp = '1'")),
                     int(std::fabs(dp.detail.amount_to_pay)));
    }
};

QTEST_MAIN(TstOutstandingDesk)
#include "tst_outstanding_desk.moc"
