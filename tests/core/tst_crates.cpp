// Crate balances of all parties, one party's crates by packing, its crate ledger (receipts set
// against the oldest issues) and the crate party statement with its family roll-up.
#include <QtTest>

#include "core/crates.h"
#include "core/state.h"
#include "procedure_fixture.h"
#include "support/test_db.h"

using namespace tavro;
using namespace tavro::fixture;

namespace {
const QString kAsOf = QStringLiteral("31/05/2020");

void crate_line(const QString& base, int firm, const QString& code, const QString& pkg, double bag,
                const QString& date = QStringLiteral("01/04/2020"), QVariantMap more = {}) {
    more.insert(QStringLiteral("client_code"), code);
    more.insert(QStringLiteral("pkg_code"), pkg);
    more.insert(QStringLiteral("bag"), bag);
    more.insert(QStringLiteral("date"), date);
    line(base, firm, more);
}

void packings(const QStringList& names) {
    for (const QString& n : names) insert(QStringLiteral("packing"), {{"name", n}, {"wt_per_bag", 40}});
}

// Rows of a table as "c1:c2:...;..." (numbers without trailing zeros).
QString table_rows(const QString& sql, const QVariantList& binds = {}) {
    QStringList out;
    for (const QSqlRecord& r : db_conn.records(sql, binds)) {
        QStringList cells;
        for (int i = 0; i < r.count(); ++i) {
            bool numeric = false;
            const double v = r.value(i).toString().toDouble(&numeric);
            cells << (numeric ? QString::number(v, 'g', 12) : r.value(i).toString());
        }
        out << cells.join(QLatin1Char(':'));
    }
    return out.join(QLatin1Char(';'));
}
} // namespace

class TstCrates : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;

private slots:
    void initTestCase() { tdb = std::make_unique<TestDatabase>(QStringLiteral("crates")); }
    void init() {
        tdb->clear_tables();
        settings({{"tot_firms", "2"}});
        firm_no = 1;
    }
    void cleanupTestCase() { tdb.reset(); }

    // Crates out with sales (buyer, cash buyer, loading customer) and issues, back with receipts,
    // purchases and consignments; openings; the packing filter; special parties shown as 0.
    void all_parties_data() {
        QTest::addColumn<QString>("packing");
        QTest::addColumn<int>("caret_ind");
        QTest::addColumn<QString>("company");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("buyer");
        QTest::addColumn<QString>("farmers");
        QTest::newRow("every crate packing") << "" << 0 << "Green Traders" << 2020 << "0/24/1/23" << "0/0/9/-9 0/0/4/-4";
        QTest::newRow("blanks mean every packing") << "   " << 0 << "Green Traders" << 2020 << "0/24/1/23"
                                                   << "0/0/9/-9 0/0/4/-4";
        QTest::newRow("one packing") << "CRATE 10" << 0 << "Green Traders" << 2020 << "0/11/1/10" << "0/0/9/-9 0/0/4/-4";
        QTest::newRow("crates per firm") << "" << 1 << "Green Traders" << 2020 << "0/21/1/20" << "0/0/9/-9 0/0/4/-4";
        QTest::newRow("PERTO from 2019: own firm, CRATE KK") << "" << 0 << " perto fruits" << 2019 << "0/8/0/8"
                                                             << "0/0/9/-9 0/0/0/0";
        QTest::newRow("PERTO before 2019 counts as usual") << "" << 0 << "PERTO" << 2018 << "0/24/1/23"
                                                           << "0/0/9/-9 0/0/4/-4";
    }
    void all_parties() {
        QFETCH(QString, packing);
        QFETCH(int, caret_ind);
        QFETCH(QString, company);
        QFETCH(int, year);
        QFETCH(QString, buyer);
        QFETCH(QString, farmers);
        for (const char* code : {"B", "CB", "LC", "FA", "FM", "R", "O", "CASHSALE", "SPECIAL", "NO-PETTY"})
            party(QString::fromLatin1(code), QStringLiteral("J61"));
        party(QStringLiteral("ST"), QStringLiteral("J61"), {{"name", "*Star"}});
        const QString sale = QStringLiteral("sale");
        crate_line(sale, 1, QStringLiteral("B"), QStringLiteral("crate 10"), 5, QStringLiteral("01/04/2020"),
                   {{"cash_code", "CB"}, {"load_cust", "LC"}});
        crate_line(sale, 1, QStringLiteral("B"), QStringLiteral("  CARATE BIG"), 2);
        crate_line(sale, 1, QStringLiteral("B"), QStringLiteral("CARET X"), 100);
        crate_line(sale, 1, QStringLiteral("B"), QStringLiteral("CRATE 10"), 50, QStringLiteral("01/07/2020"));
        crate_line(sale, 1, QStringLiteral("B"), QStringLiteral("crate kk"), 8);
        crate_line(sale, 2, QStringLiteral("B"), QStringLiteral("KRATE"), 3, QStringLiteral("01/05/2020"));
        crate_line(QStringLiteral("pur"), 1, QStringLiteral("B"), QStringLiteral("CRATE 10"), 1);
        crate_line(QStringLiteral("careti"), 1, QStringLiteral("B"), QStringLiteral("CRATE 10"), 6);
        crate_line(QStringLiteral("careto"), 1, QStringLiteral("O"), QStringLiteral("CRATE 10"), -4);
        crate_line(QStringLiteral("caretr"), 1, QStringLiteral("R"), QStringLiteral("CRATE 10"), 7);
        crate_line(sale, 1, QStringLiteral("CASHSALE"), QStringLiteral("CRATE 10"), 1, QStringLiteral("01/04/2020"),
                   {{"cash_code", "CB"}});
        crate_line(QStringLiteral("careti"), 1, QStringLiteral("ST"), QStringLiteral("CRATE 10"), 5);
        crate_line(QStringLiteral("careti"), 1, QStringLiteral("SPECIAL"), QStringLiteral("CRATE 10"), 5);
        // A one-farmer consignment with crate lots; a several-farmer one whose crates are sold.
        line(QStringLiteral("stock1"), 1, {{"stk_no", 1}, {"g_ldgr", "FA"}, {"multi_f", 0}, {"date", "01/04/2020"}});
        line(QStringLiteral("stock2"), 1, {{"s_no", 1}, {"packing", "CRATE 10"}, {"bag", 9}});
        line(QStringLiteral("stock1"), 1, {{"stk_no", 2}, {"g_ldgr", "FM"}, {"multi_f", 1}, {"date", "01/04/2020"}});
        line(QStringLiteral("stock2"), 1, {{"s_no", 2}, {"packing", "CRATE 10"}, {"bag", 20}});
        crate_line(sale, 1, QStringLiteral("X"), QStringLiteral("CRATE 10"), 4, QStringLiteral("03/04/2020"), {{"stk_no", 2}});

        settings({{"tot_firms", "2"}, {"caret_ind", caret_ind}});
        CrateBalanceRun run;
        run.packing = packing;
        run.as_of = kAsOf;
        run.firm = 1;
        run.company_name = company;
        run.fin_start_year = year;
        run.settings = ProcedureSettings::current();
        WorkTableLock hold = recompute_crate_balances(run);
        QVERIFY(hold.held());
        QCOMPARE(figures(QStringLiteral("B")), buyer);
        QCOMPARE(figures(QStringLiteral("FA")) + QLatin1Char(' ') + figures(QStringLiteral("FM")), farmers);
        if (packing.trimmed().isEmpty() && year == 2020 && caret_ind == 0) {
            QCOMPARE(figures(QStringLiteral("CB")), QStringLiteral("0/6/0/6"));
            QCOMPARE(figures(QStringLiteral("LC")), QStringLiteral("0/5/0/5"));
            QCOMPARE(figures(QStringLiteral("R")), QStringLiteral("0/0/7/-7"));
            QCOMPARE(figures(QStringLiteral("O")), QStringLiteral("-4/0/0/-4"));
        }
        for (const char* code : {"CASHSALE", "SPECIAL", "ST"}) QCOMPARE(figures(QString::fromLatin1(code)), QStringLiteral("0/0/0/0"));
    }

    // Crates issued, sold or received on a day that is empty or not a real date never count as
    // up to the as-of date.
    void undated_crate_lines_never_count() {
        party(QStringLiteral("B"), QStringLiteral("J61"));
        crate_line(QStringLiteral("careti"), 1, QStringLiteral("B"), QStringLiteral("CRATE 10"), 3);
        crate_line(QStringLiteral("careti"), 1, QStringLiteral("B"), QStringLiteral("CRATE 10"), 8, QString());
        crate_line(QStringLiteral("sale"), 1, QStringLiteral("B"), QStringLiteral("CRATE 10"), 4, QStringLiteral("30/02/2020"));
        crate_line(QStringLiteral("caretr"), 1, QStringLiteral("B"), QStringLiteral("CRATE 10"), 2, QStringLiteral("00/00/0000"));
        settings({{"tot_firms", "2"}});
        CrateBalanceRun run;
        run.as_of = QStringLiteral("10/04/2020");
        run.firm = 1;
        run.settings = ProcedureSettings::current();
        WorkTableLock hold = recompute_crate_balances(run);
        QCOMPARE(figures(QStringLiteral("B")), QStringLiteral("0/3/0/3"));
    }

    // Variant VQD: the latest crate sale to each party over the firms, year first, in its own
    // table; the party master's agency name stays.
    void last_crate_sale_dates() {
        party(QStringLiteral("B"), QStringLiteral("J61"), {{"intr_name3", "Agency X"}});
        party(QStringLiteral("CB"), QStringLiteral("J61"));
        party(QStringLiteral("N"), QStringLiteral("J61"));
        crate_line(QStringLiteral("sale"), 1, QStringLiteral("B"), QStringLiteral("CRATE 10"), 1, QStringLiteral("01/04/2020"),
                   {{"cash_code", "CB"}});
        crate_line(QStringLiteral("sale"), 2, QStringLiteral("B"), QStringLiteral("CRATE 10"), 1, QStringLiteral("03/05/2020"));
        crate_line(QStringLiteral("sale"), 1, QStringLiteral("B"), QStringLiteral("CRATE 10"), 1, QStringLiteral("09/05/2020"),
                   {{"stk_no", 0}});
        crate_line(QStringLiteral("sale"), 1, QStringLiteral("N"), QStringLiteral("CRATE 10"), 1, QStringLiteral("01/07/2020"));
        insert(QStringLiteral("crate_sale_date"), {{"code", "OLD"}, {"last_date", "2019-01-01"}});
        CrateBalanceRun run;
        run.as_of = kAsOf;
        run.variant = QStringLiteral("VQD");
        run.settings = ProcedureSettings::current();
        WorkTableLock hold = recompute_crate_balances(run);
        QCOMPARE(table_rows(QStringLiteral("SELECT code, last_date FROM crate_sale_date ORDER BY code")),
                 QStringLiteral("B:2020-05-09;CB:2020-04-01"));
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT intr_name3 FROM tbl_client WHERE code = 'B'")).toString(),
                 QStringLiteral("Agency X"));
    }

    void by_packing_text_data() {
        QTest::addColumn<int>("next_line");
        QTest::addColumn<int>("short_names");
        QTest::addColumn<QString>("text");
        QTest::newRow("comma") << 0 << 0 << "CRATE A = 5,CRATE B = 3,CRATE C = -2,";
        QTest::newRow("next line, short names") << -1 << 1 << " A = 5\r B = 3\r C = -2\r";
    }
    void by_packing_text() {
        QFETCH(int, next_line);
        QFETCH(int, short_names);
        QFETCH(QString, text);
        packings({QStringLiteral("CRATE A"), QStringLiteral("CRATE B"), QStringLiteral("CRATE C"), QStringLiteral("CRATE D"),
                  QStringLiteral("BAG")});
        crate_line(QStringLiteral("sale"), 1, QStringLiteral("P"), QStringLiteral("CRATE A"), 5);
        crate_line(QStringLiteral("careti"), 7, QStringLiteral("P"), QStringLiteral("CRATE B"), 3);
        crate_line(QStringLiteral("careto"), 1, QStringLiteral("P"), QStringLiteral("CRATE C"), 1);
        crate_line(QStringLiteral("caretr"), 2, QStringLiteral("P"), QStringLiteral("CRATE C"), 3);
        crate_line(QStringLiteral("sale"), 1, QStringLiteral("P"), QStringLiteral("CRATE D"), 4, QStringLiteral("02/06/2020"));
        crate_line(QStringLiteral("sale"), 1, QStringLiteral("P"), QStringLiteral("BAG"), 10);
        crate_line(QStringLiteral("sale"), 1, QStringLiteral("Q"), QStringLiteral("CRATE A"), 50);

        statement_party_code = QStringLiteral("P");
        statement_date = kAsOf;
        crate_text_next_line = next_line;
        crate_text_short_names = short_names;
        petty_mode = true;
        crate_balance_by_packing();
        QCOMPARE(crate_balance_text, text);
        QCOMPARE(crate_balance_total, 6.0);
        QVERIFY(!petty_mode);
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM packing WHERE r_id <> 0")), 0.0);

        statement_party_code = QStringLiteral("NOBODY");
        crate_balance_by_packing();
        QCOMPARE(crate_balance_text, QString());
        QCOMPARE(crate_balance_total, 0.0);
    }

    // The year's issues, sales and receipts per crate packing of firms 1 to the current one.
    void crate_out() {
        packings({QStringLiteral("CRATE A"), QStringLiteral("CRATE B"), QStringLiteral("CRATE C"), QStringLiteral("BAG")});
        crate_line(QStringLiteral("sale"), 1, QStringLiteral("P"), QStringLiteral("crate a "), 4, QStringLiteral("01/03/2021"));
        crate_line(QStringLiteral("sale"), 3, QStringLiteral("P"), QStringLiteral("CRATE A"), 50);
        crate_line(QStringLiteral("careto"), 1, QStringLiteral("P"), QStringLiteral("CRATE A"), 100);
        crate_line(QStringLiteral("careti"), 2, QStringLiteral("P"), QStringLiteral("CRATE C"), 1);
        crate_line(QStringLiteral("caretr"), 1, QStringLiteral("P"), QStringLiteral("CRATE B"), 2);
        crate_out_party_code = QStringLiteral("P");
        preset_party = QStringLiteral("Party P");
        firm_no = 2;
        WorkTableLock hold = build_crate_out();
        QVERIFY(hold.held());
        QCOMPARE(table_rows(QStringLiteral("SELECT name, packing, issue, sale, rec, balance FROM caret_out ORDER BY packing")),
                 QStringLiteral("Party P:CRATE A:0:4:0:4;Party P:CRATE B:0:0:2:-2;Party P:CRATE C:1:0:0:1"));
        QCOMPARE(crate_debit_total, 5.0);
        QCOMPARE(crate_credit_total, -2.0);

        // A party without crate lines: every crate packing with zeros, both totals 0.
        crate_out_party_code = QStringLiteral("NOBODY");
        preset_party = QStringLiteral("Nobody");
        hold = build_crate_out();
        QCOMPARE(table_rows(QStringLiteral("SELECT name, packing, issue, sale, rec, balance FROM caret_out ORDER BY packing")),
                 QStringLiteral("Nobody:CRATE A:0:0:0:0;Nobody:CRATE B:0:0:0:0;Nobody:CRATE C:0:0:0:0"));
        QCOMPARE(crate_debit_total, 0.0);
        QCOMPARE(crate_credit_total, 0.0);
    }

    // Receipts of the current firm (and openings in the party's favour) are set against the
    // oldest issues of each packing.
    void ledger_oldest_issue_first_data() {
        QTest::addColumn<double>("received");
        QTest::addColumn<double>("opening");
        QTest::addColumn<QString>("still_out");
        QTest::newRow("part of the second issue back") << 7.0 << 0.0 << "01/04/2020:5:0;03/04/2020:4:2";
        QTest::newRow("nothing back") << 0.0 << 0.0 << "01/04/2020:5:5;03/04/2020:4:4";
        QTest::newRow("more back than issued") << 12.0 << 0.0 << "01/04/2020:5:0;03/04/2020:4:0";
        QTest::newRow("opening in the party's favour") << 2.0 << -3.0 << "01/04/2020:5:0;03/04/2020:4:4";
    }
    void ledger_oldest_issue_first() {
        QFETCH(double, received);
        QFETCH(double, opening);
        QFETCH(QString, still_out);
        packings({QStringLiteral("CRATE A")});
        crate_line(QStringLiteral("sale"), 1, QStringLiteral("P"), QStringLiteral("CRATE A"), 4, QStringLiteral("03/04/2020"));
        crate_line(QStringLiteral("careti"), 2, QStringLiteral("P"), QStringLiteral("CRATE A"), 5, QStringLiteral("01/04/2020"));
        if (received != 0) crate_line(QStringLiteral("caretr"), 1, QStringLiteral("P"), QStringLiteral("CRATE A"), received);
        if (opening != 0) crate_line(QStringLiteral("careto"), 1, QStringLiteral("P"), QStringLiteral("CRATE A"), opening);
        crate_line(QStringLiteral("caretr"), 2, QStringLiteral("P"), QStringLiteral("CRATE A"), 100);
        crate_party_code = QStringLiteral("P");
        crate_party_name = QStringLiteral("Party P");
        WorkTableLock hold = build_crate_ledger();
        QCOMPARE(table_rows(QStringLiteral("SELECT date, issue, balance FROM caret_dddd ORDER BY STR_TO_DATE(date, "
                                           "'%d/%m/%Y')")),
                 still_out);
    }

    // Issue rows: a sale to the party as buyer and as cash buyer in one row, an opening in the
    // firm's favour as an issue of its date; caret_pack lists the crate packings.
    void ledger_issue_rows() {
        packings({QStringLiteral("CRATE A"), QStringLiteral("CRATE B"), QStringLiteral("BAG")});
        crate_line(QStringLiteral("sale"), 1, QStringLiteral("P"), QStringLiteral("CRATE A"), 2, QStringLiteral("02/04/2020"));
        crate_line(QStringLiteral("sale"), 1, QStringLiteral("X"), QStringLiteral("CRATE A"), 3, QStringLiteral("02/04/2020"),
                   {{"cash_code", "P"}});
        crate_line(QStringLiteral("sale"), 1, QStringLiteral("X"), QStringLiteral("CRATE A"), 1, QStringLiteral("02/04/2020"),
                   {{"load_cust", "P"}});
        crate_line(QStringLiteral("sale"), 1, QStringLiteral("P"), QStringLiteral("BAG"), 9, QStringLiteral("02/04/2020"));
        crate_line(QStringLiteral("careto"), 3, QStringLiteral("P"), QStringLiteral("CRATE B"), 6, QStringLiteral("01/04/2020"));
        WorkTableLock hold = build_crate_ledger(QStringLiteral("P"), QStringLiteral("Party P"), 1);
        QCOMPARE(table_rows(QStringLiteral("SELECT date, packing, issue, rec, balance, code, name, days, mark FROM caret_dddd "
                                           "ORDER BY packing")),
                 QStringLiteral("02/04/2020:CRATE A:6:0:6:P:Party P:0:0;01/04/2020:CRATE B:6:0:6:P:Party P:0:0"));
        QCOMPARE(table_rows(QStringLiteral("SELECT packing FROM caret_pack ORDER BY packing")),
                 QStringLiteral("CRATE A;CRATE B"));
    }

    // Crates out (openings, sales as buyer and cash buyer, issues) and back per packing, appended
    // per party; the packing master keeps its own figures.
    void totals_by_packing_data() {
        QTest::addColumn<int>("caret_ind");
        QTest::addColumn<QString>("rows");
        QTest::newRow("all firms") << 0 << "CRATE A:Party P:P:17:3:14;CRATE B:Party P:P:0:2:-2;CRATE A:Party Q:Q:1:0:1";
        QTest::newRow("current firm only") << 1 << "CRATE A:Party P:P:10:3:7;CRATE A:Party Q:Q:1:0:1";
    }
    void totals_by_packing() {
        QFETCH(int, caret_ind);
        QFETCH(QString, rows);
        packings({QStringLiteral("CRATE A"), QStringLiteral("CRATE B"), QStringLiteral("BAG")});
        crate_line(QStringLiteral("careto"), 1, QStringLiteral("P"), QStringLiteral("CRATE A"), 1);
        crate_line(QStringLiteral("sale"), 1, QStringLiteral("P"), QStringLiteral("CRATE A"), 2);
        crate_line(QStringLiteral("sale"), 1, QStringLiteral("X"), QStringLiteral("CRATE A"), 3, QStringLiteral("01/04/2020"),
                   {{"cash_code", "P"}});
        crate_line(QStringLiteral("sale"), 1, QStringLiteral("X"), QStringLiteral("CRATE A"), 50, QStringLiteral("01/04/2020"),
                   {{"load_cust", "P"}});
        crate_line(QStringLiteral("careti"), 1, QStringLiteral("P"), QStringLiteral("CRATE A"), 4);
        crate_line(QStringLiteral("careti"), 2, QStringLiteral("P"), QStringLiteral("CRATE A"), 7);
        crate_line(QStringLiteral("caretr"), 1, QStringLiteral("P"), QStringLiteral("CRATE A"), 3);
        crate_line(QStringLiteral("caretr"), 2, QStringLiteral("P"), QStringLiteral("CRATE B"), 2);
        crate_line(QStringLiteral("sale"), 1, QStringLiteral("P"), QStringLiteral("BAG"), 20);
        crate_line(QStringLiteral("sale"), 1, QStringLiteral("Q"), QStringLiteral("CRATE A"), 1);
        settings({{"tot_firms", "2"}, {"caret_ind", caret_ind}});
        {
            WorkTableLock hold(db_conn, WorkTables::CrateStatement);
            crate_party_code = QStringLiteral("P");
            crate_party_name = QStringLiteral("Party P");
            (void)crate_totals_by_packing();
            crate_party_code = QStringLiteral("Q");
            crate_party_name = QStringLiteral("Party Q");
            (void)crate_totals_by_packing();
        }
        QCOMPARE(table_rows(QStringLiteral("SELECT packing, name, code, wt_per_bag, katt_per_bag, balance FROM packing_caret "
                                           "ORDER BY id")),
                 rows);
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM packing WHERE wt_per_bag <> 40 OR katt_per_bag <> 0")), 0.0);
    }

    // Customers' year of crates; families gathered into their head (tin "1"); members with a tin
    // cleared; a family without a head loses its members' crates.
    void crate_party_statement() {
        party(QStringLiteral("H"), QStringLiteral("J61"), {{"name", "A Head"}, {"family_code", "FAM"}, {"tin", "1"}});
        party(QStringLiteral("M1"), QStringLiteral("J61"), {{"name", "B One"}, {"family_code", "fam "}, {"tin", "0"}});
        party(QStringLiteral("M2"), QStringLiteral("J62"), {{"name", "C Two"}, {"family_code", "FAM"}, {"tin", "0"}});
        party(QStringLiteral("M3"), QStringLiteral("J61"), {{"name", "D Three"}, {"family_code", "FAM"}, {"tin", ""}});
        party(QStringLiteral("N1"), QStringLiteral("J61"), {{"name", "E Orphan"}, {"family_code", "NOH"}, {"tin", "0"}});
        party(QStringLiteral("PT"), QStringLiteral("J611"), {{"name", "F Petty"}, {"short_code", "9876543210"}});
        party(QStringLiteral("CASHSALE"), QStringLiteral("J61"));
        party(QStringLiteral("SPECIAL"), QStringLiteral("J61"));
        party(QStringLiteral("FA"), QStringLiteral("C54"));
        crate_line(QStringLiteral("sale"), 1, QStringLiteral("H"), QStringLiteral("CRATE A"), 5);
        crate_line(QStringLiteral("caretr"), 2, QStringLiteral("H"), QStringLiteral("CRATE A"), 1);
        crate_line(QStringLiteral("careto"), 1, QStringLiteral("M1"), QStringLiteral("CRATE A"), 3);
        crate_line(QStringLiteral("careti"), 2, QStringLiteral("M2"), QStringLiteral("CRATE A"), 2);
        crate_line(QStringLiteral("sale"), 1, QStringLiteral("X"), QStringLiteral("CRATE A"), 4, QStringLiteral("01/04/2020"),
                   {{"cash_code", "M3"}});
        crate_line(QStringLiteral("careti"), 1, QStringLiteral("N1"), QStringLiteral("CRATE A"), 7);
        crate_line(QStringLiteral("careti"), 1, QStringLiteral("PT"), QStringLiteral("BAG"), 2);
        crate_line(QStringLiteral("sale"), 1, QStringLiteral("PT"), QStringLiteral("BAG"), 10);
        crate_line(QStringLiteral("careti"), 3, QStringLiteral("PT"), QStringLiteral("CRATE A"), 50);
        {
            WorkTableLock hold = build_crate_party();
            QVERIFY(hold.held());
        }
        QCOMPARE(table_rows(QStringLiteral("SELECT code, mobile, `open`, `sale`, `iss`, `rec`, `bal`, sale1 FROM caret_party ORDER BY id")),
                 QStringLiteral("H::3:9:2:1:13:0;M1::0:0:0:0:0:0;M2::0:0:0:0:0:0;M3::0:4:0:0:4:0;N1::0:0:0:0:0:0;"
                                "PT:9876543210:0:0:2:0:2:0"));
    }

    // Members whose family code is written with other blanks around it or in other letters still
    // add into the head, all of them.
    void family_codes_written_differently() {
        party(QStringLiteral("H"), QStringLiteral("J61"), {{"name", "A Head"}, {"family_code", "FAM"}, {"tin", "1"}});
        party(QStringLiteral("M1"), QStringLiteral("J61"), {{"name", "B One"}, {"family_code", " fam"}, {"tin", "0"}});
        party(QStringLiteral("M2"), QStringLiteral("J61"), {{"name", "C Two"}, {"family_code", "FAM"}, {"tin", "0"}});
        crate_line(QStringLiteral("careti"), 1, QStringLiteral("M1"), QStringLiteral("CRATE A"), 3);
        crate_line(QStringLiteral("careti"), 1, QStringLiteral("M2"), QStringLiteral("CRATE A"), 2);
        WorkTableLock hold = build_crate_party(1);
        QCOMPARE(table_rows(QStringLiteral("SELECT code, `iss`, `bal` FROM caret_party ORDER BY id")),
                 QStringLiteral("H:5:5;M1:0:0;M2:0:0"));
    }
};

QTEST_GUILESS_MAIN(TstCrates)
#include "tst_crates.moc"
