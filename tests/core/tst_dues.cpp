// Bill-wise dues of one party: receipts knocked off the oldest bills first, the daily
// round-off, firms and split date, and the messages that stop a build.
#include <QtTest>

#include "core/dues.h"
#include "core/state.h"
#include "platform/dialogs/dialogs.h"
#include "procedure_fixture.h"
#include "support/test_db.h"
#include "support/test_env.h"

using namespace tavro;
using namespace tavro::fixture;

namespace {
const QString kParty = QStringLiteral("P");
const QString kDate = QStringLiteral("10/04/2020");

// dddd in date order as "dd/mm/yyyy/firm:balance:final;..."
QString dues_rows(const QString& extra = {}) {
    QStringList out;
    const auto rows = db_conn.records(QStringLiteral("SELECT expiry, firm, balance, final") +
                                      (extra.isEmpty() ? QString() : QStringLiteral(", ") + extra) +
                                      QStringLiteral(" FROM dddd ORDER BY expiry_dt, id"));
    for (const QSqlRecord& r : rows) {
        QString row = r.value(0).toString() + QLatin1Char('/') + r.value(1).toString();
        for (int i = 2; i < r.count(); ++i) row += QLatin1Char(':') + QString::number(r.value(i).toDouble(), 'g', 12);
        out << row;
    }
    return out.join(QLatin1Char(';'));
}

// Lines given as "firm:dd/mm/yyyy:amount;..." into a per-firm table (sale) or client_open.
void lines(const QString& spec, const QString& base) {
    for (const QString& item : spec.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList f = item.split(QLatin1Char(':'));
        const int firm = f[0].toInt();
        if (base == QLatin1String("client_open"))
            insert(base, {{"client_id", kParty}, {"firm", firm}, {"date_stamp", f[1]}, {"amount", f[2].toDouble()}});
        else
            line(base, firm, {{"client_code", kParty}, {"date", f[1]}, {"net_amt", f[2].toDouble()}, {"amt", f[2].toDouble()}});
    }
}

void receipt(int firm, double amount, const QString& date = QStringLiteral("05/04/2020"), const QVariantMap& more = {}) {
    QVariantMap row = more;
    row.insert(QStringLiteral("credit_acc"), kParty);
    row.insert(QStringLiteral("credit_amt"), amount);
    row.insert(QStringLiteral("vdate"), date);
    line(QStringLiteral("cash"), firm, row);
}

double build_before(const QString& date = kDate) {
    statement_party_code = kParty;
    statement_date = date;
    firm_no = 1;
    party_dues_total = -1;
    DuesBuild b = build_party_dues();
    return party_dues_total;
}
} // namespace

class TstDues : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<ScriptedDialogs> dialogs;

private slots:
    void initTestCase() { tdb = std::make_unique<TestDatabase>(QStringLiteral("dues")); }
    void init() {
        tdb->clear_tables();
        settings({{"tot_firms", "1"}, {"round_paise", "0.50"}});
        variant_code.clear();
        dialogs = std::make_unique<ScriptedDialogs>();
    }
    void cleanup() { dialogs.reset(); }
    void cleanupTestCase() { tdb.reset(); }

    // Bills of 100, 50 and 70; receipts before the date knock off the oldest first. A bill and a
    // receipt dated on the date itself are left out.
    void knock_off_oldest_first_data() {
        QTest::addColumn<double>("receipts");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<double>("total");
        QTest::newRow("no receipts") << 0.0 << "01/04/2020/1:100:100;02/04/2020/1:50:150;03/04/2020/1:70:220" << 220.0;
        QTest::newRow("first bill and part of the second") << 120.0 << "02/04/2020/1:30:30;03/04/2020/1:70:100" << 100.0;
        QTest::newRow("two bills") << 150.0 << "03/04/2020/1:70:70" << 70.0;
        QTest::newRow("everything, no advance shown") << 250.0 << "" << 0.0;
        QTest::newRow("payments exceed receipts") << -40.0 << "01/04/2020/1:100:100;02/04/2020/1:50:150;03/04/2020/1:70:220"
                                                  << 220.0;
    }
    void knock_off_oldest_first() {
        QFETCH(double, receipts);
        QFETCH(QString, rows);
        QFETCH(double, total);
        lines(QStringLiteral("1:02/04/2020:50;1:01/04/2020:100;1:03/04/2020:70;1:10/04/2020:999"), QStringLiteral("sale"));
        if (receipts > 0) receipt(1, receipts);
        if (receipts < 0)
            line(QStringLiteral("cash"), 1, {{"debit_acc", kParty}, {"debit_amt", -receipts}, {"vdate", "05/04/2020"}, {"type", "CP"}});
        receipt(1, 999, kDate);
        petty_mode = true;
        QCOMPARE(build_before(), total);
        QCOMPARE(dues_rows(), rows);
        QVERIFY(!petty_mode);
    }

    // Bills of one date in two firms: the first is partly paid, the other keeps its own amount;
    // a credit opening lowers the running totals after it.
    void firms_and_credit_opening_data() {
        QTest::addColumn<QString>("openings");
        QTest::addColumn<QString>("sales");
        QTest::addColumn<double>("receipts");
        QTest::addColumn<QString>("rows");
        QTest::newRow("same date in firms 1 and 3") << "" << "1:01/04/2020:100;1:02/04/2020:200;3:02/04/2020:200" << 150.0
                                                   << "02/04/2020/1:150:150;02/04/2020/3:200:350";
        QTest::newRow("credit opening") << "1:01/04/2020:-50" << "1:02/04/2020:100;1:03/04/2020:100" << 0.0
                                        << "02/04/2020/1:50:50;03/04/2020/1:100:150";
    }
    void firms_and_credit_opening() {
        QFETCH(QString, openings);
        QFETCH(QString, sales);
        QFETCH(double, receipts);
        QFETCH(QString, rows);
        lines(openings, QStringLiteral("client_open"));
        lines(sales, QStringLiteral("sale"));
        if (receipts > 0) receipt(1, receipts);
        build_before();
        QCOMPARE(dues_rows(), rows);
    }

    // Variant QJ: the opening and sales of a date are one bill of firm 0 rounded by round_amount;
    // the loading-bill journal of that date stays apart, dated by its loading-book day.
    void day_round_off() {
        variant_code = QStringLiteral("QJ");
        settings({{"round_off", "1"}, {"round_paise", "0.50"}});
        lines(QStringLiteral("1:01/04/2020:10.30"), QStringLiteral("client_open"));
        lines(QStringLiteral("1:01/04/2020:100.40;2:01/04/2020:50.50"), QStringLiteral("sale"));
        line(QStringLiteral("cash"), 2,
             {{"debit_acc", kParty}, {"debit_amt", 30.55}, {"vdate", "05/04/2020"}, {"ref_no", "01/04/2020"}, {"type", "JEB"}});
        QCOMPARE(build_before(), 191.55);
        QCOMPARE(dues_rows(QStringLiteral("amt")), QStringLiteral("01/04/2020/0:161:161:161;01/04/2020/2:30.55:191.55:30.55"));
    }

    // Cash sales fed by hand: the party's debit vouchers are bills and its receipts are not
    // reduced by them; a loading-bill journal is one bill, by its loading-book day.
    void manual_cash_sales() {
        settings({{"cash_sale_manual", "1"}});
        line(QStringLiteral("cash"), 1, {{"debit_acc", kParty}, {"debit_amt", 80}, {"vdate", "03/04/2020"}, {"type", "CP"}});
        line(QStringLiteral("cash"), 1,
             {{"debit_acc", kParty}, {"debit_amt", 30}, {"vdate", "04/04/2020"}, {"ref_no", "02/04/2020"}, {"type", "JEB"}});
        receipt(1, 50);
        QCOMPARE(build_before(), 60.0);
        QCOMPARE(dues_rows(), QStringLiteral("03/04/2020/1:60:60"));
    }

    void undated_bill_stops_the_build() {
        lines(QStringLiteral("1::100"), QStringLiteral("client_open"));
        lines(QStringLiteral("1:01/04/2020:100"), QStringLiteral("sale"));
        party_dues_total = 12345;
        statement_party_code = kParty;
        statement_date = kDate;
        firm_no = 1;
        {
            DuesBuild b = build_party_dues();
            QVERIFY(b.lock.held());
            QCOMPARE(b.outcome, DuesOutcome::UndatedBill);
            const std::optional<Notice> n = dues_notice(b.outcome);
            QVERIFY(n);
            QCOMPARE(n->text, QStringLiteral("Error in Above customer"));
            QCOMPARE(n->title, QStringLiteral("Error Processing"));
            QCOMPARE(n->icon, int(vbInformation));
        }
        QCOMPARE(party_dues_total, 12345.0);
        QVERIFY(dialogs->shown().empty());   // the screen shows it, not the procedure
    }

    // A bill whose date is not a real day stops the build like an empty one; a receipt or a
    // payment without a real date is never "before the date".
    void dates_that_do_not_parse() {
        lines(QStringLiteral("1:01/04/2020:100;1:02/04/2020:50"), QStringLiteral("sale"));
        receipt(1, 300, QString());
        receipt(1, 30, QStringLiteral("31/02/2020"));
        line(QStringLiteral("cash"), 1, {{"debit_acc", kParty}, {"debit_amt", 70}, {"vdate", ""}, {"type", "CP"}});
        QCOMPARE(build_before(), 150.0);
        lines(QStringLiteral("1:31/02/2020:40"), QStringLiteral("sale"));
        statement_party_code = kParty;
        DuesBuild b = build_party_dues();
        QCOMPARE(b.outcome, DuesOutcome::UndatedBill);
    }

    // Receipts settle the kalams strictly oldest first; a negative kalam (a return day, a credit
    // opening) adds to what is available. A loading-bill journal is one bill, by its loading-book
    // day, in both builds.
    void oldest_first_in_both_builds_data() {
        QTest::addColumn<bool>("rounded");
        QTest::addColumn<QString>("openings");
        QTest::addColumn<QString>("sales");
        QTest::addColumn<double>("receipts");
        QTest::addColumn<bool>("journal");
        QTest::addColumn<QString>("rows");
        for (const bool rounded : {false, true}) {
            const QByteArray b = rounded ? "kalams: " : "before a date: ";
            QTest::newRow(b + "return day between bills") << rounded << "" << "1:01/04/2020:500;1:02/04/2020:-400;1:03/04/2020:300"
                                                       << 200.0 << false << "03/04/2020/1:200:200";
            QTest::newRow(b + "credit opening after the bills") << rounded << "1:04/04/2020:-30" << "1:01/04/2020:100;1:02/04/2020:50"
                                                             << 50.0 << false << "01/04/2020/1:20:20;02/04/2020/1:50:70";
            QTest::newRow(b + "return day beyond what is due") << rounded << "" << "1:01/04/2020:100;1:02/04/2020:-150" << 0.0
                                                            << false << "";
            QTest::newRow(b + "journal counted once") << rounded << "" << "1:01/04/2020:100" << 0.0 << true
                                                   << "01/04/2020/1:100:100;02/04/2020/1:40:140";
        }
    }
    void oldest_first_in_both_builds() {
        QFETCH(bool, rounded);
        QFETCH(QString, openings);
        QFETCH(QString, sales);
        QFETCH(double, receipts);
        QFETCH(bool, journal);
        QFETCH(QString, rows);
        FixedClock clock(QStringLiteral("15/04/2020"));
        insert(QStringLiteral("setup"), {{"split_date", ""}});
        lines(openings, QStringLiteral("client_open"));
        lines(sales, QStringLiteral("sale"));
        if (receipts > 0) receipt(1, receipts);
        if (journal)
            line(QStringLiteral("cash"), 1,
                 {{"debit_acc", kParty}, {"debit_amt", 40}, {"vdate", "07/04/2020"}, {"ref_no", "02/04/2020"}, {"type", "JEB"}});
        double total = 0;
        if (rounded) {
            firm_no = 1;
            DuesBuild b = build_rounded_dues(kParty);
            QCOMPARE(b.outcome, DuesOutcome::Built);
            total = number(QStringLiteral("SELECT SUM(balance) FROM dddd"));
        } else {
            total = build_before();
        }
        QCOMPARE(dues_rows(), rows);
        QCOMPARE(total, number(QStringLiteral("SELECT SUM(balance) FROM dddd")));
    }

    // ---- Kalams over firms --------------------------------------------------------------------

    void kalams_data() {
        QTest::addColumn<int>("firms");
        QTest::addColumn<QString>("openings");
        QTest::addColumn<QString>("sales");
        QTest::addColumn<double>("credits");
        QTest::addColumn<QString>("rows");
        QTest::newRow("worked knock-off") << 1 << "" << "1:01/04/2020:100;1:02/04/2020:200;1:03/04/2020:300" << 150.0
                                          << "02/04/2020/1:150:150:13;03/04/2020/1:300:450:12";
        QTest::newRow("two firms") << 2 << "" << "1:01/04/2020:100;1:02/04/2020:200;2:02/04/2020:200" << 150.0
                                   << "02/04/2020/1:150:150:13;02/04/2020/2:200:350:13";
        QTest::newRow("no credits") << 1 << "" << "1:01/04/2020:100;1:02/04/2020:100;1:03/04/2020:100" << 0.0
                                    << "01/04/2020/1:100:100:14;02/04/2020/1:100:200:13;03/04/2020/1:100:300:12";
        QTest::newRow("credit opening") << 1 << "1:01/04/2020:-50" << "1:02/04/2020:100;1:03/04/2020:100" << 0.0
                                        << "02/04/2020/1:50:50:13;03/04/2020/1:100:150:12";
        QTest::newRow("credits cover everything") << 1 << "" << "1:01/04/2020:100" << 100.0 << "";
    }
    void kalams() {
        QFETCH(int, firms);
        QFETCH(QString, openings);
        QFETCH(QString, sales);
        QFETCH(double, credits);
        QFETCH(QString, rows);
        FixedClock clock(QStringLiteral("15/04/2020"));
        settings({{"tot_firms", firms}});
        insert(QStringLiteral("setup"), {{"split_date", ""}});
        lines(openings, QStringLiteral("client_open"));
        lines(sales, QStringLiteral("sale"));
        if (credits > 0) receipt(1, credits);
        firm_no = 1;
        {
            DuesBuild b = build_rounded_dues(kParty);
            QVERIFY(b.lock.held());
            QCOMPARE(b.outcome, DuesOutcome::Built);
        }
        QCOMPARE(dues_rows(QStringLiteral("days")), rows);
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM dddd WHERE code <> ? OR name <> ''"), {kParty}), 0.0);
    }

    // Each date's opening and sales total becomes a whole rupee, a half always upward; the
    // difference goes to the date's first row (the lowest firm's).
    void kalam_round_off() {
        settings({{"tot_firms", "2"}, {"round_off", "1"}});
        insert(QStringLiteral("setup"), {{"split_date", ""}});
        lines(QStringLiteral("1:01/04/2020:1000;1:03/04/2020:-12.50"), QStringLiteral("client_open"));
        lines(QStringLiteral("1:01/04/2020:234.50;1:02/04/2020:1234.49;1:04/04/2020:5.60;2:04/04/2020:5.60"),
              QStringLiteral("sale"));
        firm_no = 1;
        DuesBuild b = build_rounded_dues(kParty);
        // The credit opening of the 3rd settles the oldest kalam's first 12.
        QCOMPARE(dues_rows(QStringLiteral("amt")),
                 QStringLiteral("01/04/2020/1:1223:1223:1235;02/04/2020/1:1234:2457:1234;"
                                "04/04/2020/1:5:2462:5;04/04/2020/2:6:2468:6"));
    }

    // Dues up to the split date are filed under the logged-in firm; the advance receipts of firms
    // 1 to 3 show on every row.
    void split_date_and_advance() {
        settings({{"tot_firms", "4"}});
        insert(QStringLiteral("setup"), {{"split_date", "30/04/2020"}});
        lines(QStringLiteral("1:01/04/2020:100;3:01/04/2020:50;3:05/05/2020:70"), QStringLiteral("sale"));
        receipt(1, 25, QStringLiteral("06/05/2020"), {{"vdate_stamp", "1"}});
        receipt(4, 40, QStringLiteral("06/05/2020"), {{"vdate_stamp", "1"}});
        firm_no = 1;
        DuesBuild b = build_rounded_dues(kParty);
        QCOMPARE(dues_rows(QStringLiteral("advance")), QStringLiteral("01/04/2020/1:85:85:25;05/05/2020/3:70:155:25"));
    }

    void one_firm_files_under_the_login_firm() {
        settings({{"tot_firms", "3"}});
        insert(QStringLiteral("setup"), {{"split_date", "30/04/2020"}});
        lines(QStringLiteral("1:01/04/2020:100;2:01/04/2020:40;2:05/05/2020:60"), QStringLiteral("sale"));
        firm_no = 1;
        DuesBuild b = build_rounded_dues_in_firm(kParty, 2);
        QCOMPARE(dues_rows(), QStringLiteral("01/04/2020/1:40:40;05/05/2020/2:60:100"));
    }

    void no_settings_row() {
        insert(QStringLiteral("dddd"), {{"expiry", "01/04/2020"}, {"amt", 5}});
        lines(QStringLiteral("1:01/04/2020:100"), QStringLiteral("sale"));
        firm_no = 1;
        DuesBuild b = build_rounded_dues(kParty);
        QCOMPARE(b.outcome, DuesOutcome::NoSetupRow);
        QCOMPARE(dues_notice(b.outcome)->text, QStringLiteral("Error Contract Developer"));
        QVERIFY(dialogs->shown().empty());
        QCOMPARE(dues_rows(), QString());
    }
};

QTEST_GUILESS_MAIN(TstDues)
#include "tst_dues.moc"
