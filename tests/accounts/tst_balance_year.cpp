// A small office's year closed through every statement: sales of consignments and of a bought
// lot, lot expenses, vouchers with a discount and interest, openings, and a consignment still
// unsold on one date and completed by the next. The trial balance, trading account, profit and
// loss account and balance sheet are checked against figures worked by hand, each balancing;
// then the balance screen lists, prints (read back as PDF text) and exports the same year.
#include <QtTest>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "accounts/balance_form.h"
#include "accounts/balance_statement.h"
#include "core/procedure_fixture.h"
#include "core/report_feeds.h"
#include "core/state.h"
#include "platform/dbf/dbf.h"
#include "platform/dialogs/dialogs.h"
#include "platform/sheets/workbook.h"
#include "support/keys.h"
#include "support/test_db.h"
#include "support/test_env.h"
#include "year_fixture.h"

using namespace tavro;
using namespace tavro::fixture;
using namespace tavro::year;

namespace {

// name -> "Dr" or "Cr" balance text of a one-column listing; the totals row; the result rows.
struct Listed {
    QMap<QString, QString> debit, credit;
    StatementRow totals, result, closing;
};
Listed read(const StatementListing& l) {
    Listed out;
    for (int r = 1; r <= l.listed_rows; ++r) {
        const StatementRow& g = l.rows[size_t(r)];
        if (!g[8].isEmpty()) out.debit[g[2]] = g[8];
        if (!g[7].isEmpty()) out.credit[g[2]] = g[7];
    }
    out.totals = l.rows[size_t(l.listed_rows + 2)];
    out.result = l.rows[size_t(l.listed_rows + 3)];
    out.closing = l.rows[size_t(l.listed_rows + 4)];
    return out;
}

QString pdf_text(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool qpdf_ok(const QString& pdf) {
    if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty()) return true;
    QProcess p;
    p.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    return p.waitForFinished(30000) && p.exitCode() == 0;
}

} // namespace

class TstBalanceYear : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<TestHome> home;

private slots:
    void initTestCase() {
        tdb = std::make_unique<TestDatabase>(QStringLiteral("balyear"));
        home = std::make_unique<TestHome>();
        install_templates(*home);
        declare_report_feeds();
    }
    void init() {
        tdb->clear_tables();
        build_year();
    }
    void cleanupTestCase() {
        home.reset();
        tdb.reset();
    }

    void trial_balance_of_the_year();
    void trading_and_profit_and_loss();
    void balance_sheet_on_two_dates();
    void two_column_statements_balance();
    void screen_lists_prints_and_exports();
    void whole_books_with_no_date_limit();
};

void TstBalanceYear::trial_balance_of_the_year() {
    BalanceStatementResult res = run_balance_statement(year_run(QLatin1Char('T'), kYearEnd), db_conn);
    QCOMPARE(res.books_difference, 0.0);
    QCOMPARE(res.created_heads.size(), 26);   // the heads are made on the first run
    QVERIFY(!res.opening_difference);
    const Listed t = read(res.listing);
    QCOMPARE(t.debit.value("Cash"), QStringLiteral("44690.00"));
    QCOMPARE(t.debit.value("Customer One"), QStringLiteral("7400.00"));
    QCOMPARE(t.debit.value("Customer Two"), QStringLiteral("3180.50"));   // 4261 rounded + 3180 + 39.50 - 4300
    QCOMPARE(t.debit.value("Customer O'Neil"), QStringLiteral("2120.00"));
    QCOMPARE(t.credit.value("Farmer Two"), QStringLiteral("4750.00"));
    QCOMPARE(t.credit.value("MAJURI"), QStringLiteral("360.50"));
    QCOMPARE(t.credit.value("Round Off"), QStringLiteral(".50"));
    QVERIFY(!t.debit.contains("Farmer One") && !t.credit.contains("Farmer One"));   // paid in full
    QVERIFY(!t.credit.contains("LBRS"));   // loading kept once, on MAJURI
    QCOMPARE(t.totals[7], QStringLiteral("63600.50"));
    QCOMPARE(t.totals[8], QStringLiteral("63600.50"));
    // A second run gives the same figures: nothing accumulates, and the heads exist now.
    BalanceStatementResult again = run_balance_statement(year_run(QLatin1Char('T'), kYearEnd), db_conn);
    QVERIFY(again.created_heads.isEmpty());
    QCOMPARE(read(again.listing).totals, t.totals);
}

void TstBalanceYear::trading_and_profit_and_loss() {
    const Listed r = read(run_balance_statement(year_run(QLatin1Char('R'), kYearEnd), db_conn).listing);
    QCOMPARE(r.totals[8], QStringLiteral("5000.00"));   // PUR
    QCOMPARE(r.totals[7], QStringLiteral("7850.00"));   // SALE, COMM, MTAX, MAJURI, TRUCK, INTERST
    QCOMPARE(r.result[2], QStringLiteral("Gross Profit "));
    QCOMPARE(r.result[8], QStringLiteral("2850.00"));
    QCOMPARE(r.closing[7], QStringLiteral("7850.00"));
    const Listed p = read(run_balance_statement(year_run(QLatin1Char('P'), kYearEnd), db_conn).listing);
    QCOMPARE(p.totals[8], QStringLiteral("1210.00"));   // rent and discount
    QCOMPARE(p.totals[7], QStringLiteral(".50"));       // round off
    QCOMPARE(p.result[2], QStringLiteral("Net Loss "));
    QCOMPARE(p.result[7], QStringLiteral("1209.50"));
}

void TstBalanceYear::balance_sheet_on_two_dates() {
    // Year end: the March consignment is completed and its farmer credited.
    const Listed b = read(run_balance_statement(year_run(QLatin1Char('B'), kYearEnd), db_conn).listing);
    QCOMPARE(b.credit.value("Net Profit and Loss"), QStringLiteral("1640.50"));   // 2850 - 1209.50
    QCOMPARE(b.totals[8], QStringLiteral("57390.50"));
    QCOMPARE(b.totals[7], QStringLiteral("57390.50"));
    // Three days before completion it is unsold stock: its sales so far as GOOD, its expenses as
    // GOOD_EXP; the farmer has nothing yet, and the books still balance.
    BalanceStatementResult t = run_balance_statement(year_run(QLatin1Char('T'), kBeforeCompletion), db_conn);
    QCOMPARE(t.books_difference, 0.0);
    const Listed tl = read(t.listing);
    QCOMPARE(tl.credit.value("GOOD"), QStringLiteral("3000.00"));
    QCOMPARE(tl.debit.value("GOOD_EXP"), QStringLiteral("250.00"));
    QVERIFY(!tl.credit.contains("Farmer Two"));
    QCOMPARE(tl.totals[7], QStringLiteral("61730.50"));
    QCOMPARE(tl.totals[8], QStringLiteral("61730.50"));
    const Listed r = read(run_balance_statement(year_run(QLatin1Char('R'), kBeforeCompletion), db_conn).listing);
    QCOMPARE(r.result[8], QStringLiteral("5480.00"));
    const Listed bs = read(run_balance_statement(year_run(QLatin1Char('B'), kBeforeCompletion), db_conn).listing);
    QCOMPARE(bs.credit.value("Net Profit and Loss"), QStringLiteral("4270.50"));
    QCOMPARE(bs.totals[7], QStringLiteral("55270.50"));
    QCOMPARE(bs.totals[8], QStringLiteral("55270.50"));
    // The stored arrival summaries are not rewritten by a statement.
    QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM stk_exp1 WHERE date_comp = '30/03/2021' AND stk_comp = 1")), 1.0);
}

void TstBalanceYear::two_column_statements_balance() {
    for (const QChar kind : {QLatin1Char('T'), QLatin1Char('B')}) {
        const StatementListing l = run_balance_statement(year_run(kind, kYearEnd, true), db_conn).listing;
        QVERIFY(l.two_column);
        const StatementRow& total = l.rows[size_t(l.listed_rows + 1)];
        QCOMPARE(total[2], QStringLiteral("Total"));
        QCOMPARE(total[3], total[8]);
    }
    const StatementListing p = run_balance_statement(year_run(QLatin1Char('P'), kYearEnd, true), db_conn).listing;
    const StatementRow& result = p.rows[size_t(p.listed_rows + 2)];
    QCOMPARE(result[2], QStringLiteral("Net Loss "));
    QCOMPARE(result[8], QStringLiteral("1209.50"));
}

void TstBalanceYear::screen_lists_prints_and_exports() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) QSKIP("pdftotext is not installed");
    ScriptedDialogs dialogs;
    QTemporaryDir pdfs;
    reports::CapturedReports captured(pdfs.path());
    FixedClock clock(kYearEnd);
    balance_mode = QStringLiteral("B");
    frm_balance& f = form<frm_balance>();
    test::show_and_activate(f);
    QCOMPARE(f.caption(), QStringLiteral("Balance sheet"));
    QCOMPARE(f.Text1.text(), kYearEnd);
    f.update.set_value(1);
    test::click(f.Command1);
    QCOMPARE(dialogs.messages().count(QStringLiteral("Not Defined   -> majuri")), 1);
    const int n = f.listed_rows();
    QVERIFY(n > 0);
    QCOMPARE(f.grid_show.text_matrix(n + 2, 7), QStringLiteral("57390.50"));
    QCOMPARE(f.grid_show.rows(), n + 13);

    // "&Print": the one-column balance sheet through out and balsht.
    test::click(f.Command3);
    QCOMPARE(captured.runs().size(), size_t(1));
    const ReportRun one = captured.runs().back();
    QVERIFY2(one.ok, qPrintable(one.error));
    QVERIFY(one.template_file.endsWith(QStringLiteral("balsht.rpt")));
    QVERIFY(qpdf_ok(one.pdf_file));
    const QString text = pdf_text(one.pdf_file);
    QVERIFY2(text.contains(QStringLiteral("Balance Sheet as on date = 31/03/2021")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Customer O'Neil")));
    QVERIFY(text.contains(QStringLiteral("57390.50")));
    QCOMPARE(dbf_db.count(QStringLiteral("out")), n);

    // "Print New": openings split into Dr and Cr in trial_p.
    test::click(f.Command29);
    const ReportRun trial = captured.runs().back();
    QVERIFY2(trial.ok, qPrintable(trial.error));
    double open_dr = 0, open_cr = 0;
    for (const DbfRecord& r : dbf_db.rows(QStringLiteral("trial_p"))) {
        open_dr += r.value(QStringLiteral("open_dr")).toDouble();
        open_cr += r.value(QStringLiteral("open_cr")).toDouble();
    }
    QCOMPARE(open_dr, 51000.0);    // cash and Customer One
    QCOMPARE(open_cr, -51000.0);   // capital, signed
    QVERIFY(pdf_text(trial.pdf_file).contains(QStringLiteral("Balance Sheet as on date = 31/03/2021")));

    // "Export to Excel": every cell, the heading row in row 1.
    test::click(f.Command27);
    QVERIFY(f.exported);
    const Worksheet& sheet = f.exported->active_sheet();
    QCOMPARE(sheet.text(QStringLiteral("C1")), QStringLiteral("Particular"));
    QCOMPARE(sheet.text(1 + n + 2, 8), QStringLiteral("57390.50"));

    // Two columns: the final accounts print through final and FINACCOB.
    test::click(f.Command4);
    f.style2.set_value(true);
    test::click(f.Command1);
    QVERIFY(f.listing().two_column);
    test::click(f.Command3);
    const ReportRun two = captured.runs().back();
    QVERIFY2(two.ok, qPrintable(two.error));
    QVERIFY(two.template_file.endsWith(QStringLiteral("FINACCOB.rpt"), Qt::CaseInsensitive));
    const QString two_text = pdf_text(two.pdf_file);
    QVERIFY2(two_text.contains(QStringLiteral("BALANCE SHEET")), qPrintable(two_text));
    QVERIFY(two_text.contains(QStringLiteral("Net Profit and Loss")));
    f.unload();
}

// "New": the whole books as they stand, sale lines at their own amounts (no day rounding),
// every consignment's net sale; then the listing again without posting gives the same.
void TstBalanceYear::whole_books_with_no_date_limit() {
    ScriptedDialogs dialogs;
    balance_mode = QStringLiteral("T");
    frm_balance& f = form<frm_balance>();
    test::show_and_activate(f);
    f.Text1.set_text(QStringLiteral("01/04/2020"));   // no date limit: the date plays no part
    f.Command5_Click();
    QCOMPARE(figures(QStringLiteral("C2")), QStringLiteral("0/7440.5/4300/3140.5"));
    QCOMPARE(figures(QStringLiteral("F2")), QStringLiteral("0/0/4750/-4750"));
    QCOMPARE(number(QStringLiteral("SELECT credit_amt FROM tbl_client WHERE code = 'MAJURI'")), 360.5);
    const int n = f.listed_rows();
    const QString totals = f.grid_show.text_matrix(n + 2, 8);
    f.Command6_Click();
    QCOMPARE(f.grid_show.text_matrix(n + 2, 8), totals);
    f.unload();
}

QTEST_MAIN(TstBalanceYear)
#include "tst_balance_year.moc"
