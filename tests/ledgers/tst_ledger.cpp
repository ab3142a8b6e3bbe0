// The party ledger: the pure rules, worked ledgers of a customer, a farmer, an agent and an
// expense head against hand figures (opening, every line, running balance, totals), the window,
// the printed ledger through its template, the PDF statement and the workbook read back.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "core/report_feeds.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "ledgers/base/exchange_lines.h"
#include "ledgers/base/ledger_display.h"
#include "ledgers/base/ledger_outputs.h"
#include "ledgers/base/ledger_text.h"
#include "ledgers/base/statement_batch.h"
#include "ledgers/ledger/ledger_profile.h"
#include "ledgers/ledger/ledger.h"
#include "ledgers/statement_pdf.h"
#include "pdf/pdf_fixture.h"
#include "platform/dbf/dbf.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/vb.h"
#include "support/test_db.h"
#include "support/test_env.h"

using namespace tavro;
using namespace tavro::ledgers;

namespace {

QString pdf_text(const QString& path) {
    QByteArray out;
    pdftest::run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}, &out);
    return QString::fromUtf8(out);
}

// One member of a saved workbook (xlsx is a zip).
QByteArray zip_member(const QString& zip, const QString& member) {
    QProcess p;
    p.start(QStringLiteral("python3"), {QStringLiteral("-c"),
                                        QStringLiteral("import sys,zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))"),
                                        zip, member});
    p.waitForFinished(20000);
    return p.readAllStandardOutput();
}

void exec(const QString& sql, const QVariantList& binds = {}) { db_conn.execute(sql, binds); }

void party(const char* code, const char* name, const char* group, const char* family = "") {
    exec("INSERT INTO tbl_client (code, name, client_group, family_code, acc_group, intr_code3, intr_name3, phone, email, pan) "
         "VALUES (?, ?, ?, ?, 'GRP', '', '', '98100', 'a@b.in', 'PAN1')",
         {code, name, group, family});
}

} // namespace

class TstLedger : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<TestHome> home;
    std::unique_ptr<FixedClock> fixed;
    ScriptedDialogs* dialogs = nullptr;

    ledger& open_ledger() {
        ledger& f = form<ledger>();
        f.load();
        return f;
    }
    // Chooses the party by code and views it.
    void view(ledger& f, const QString& code, bool all_range = true, const QString& from = {}, const QString& to = {}) {
        int i = -1;
        for (size_t k = 0; k < f.parties.size(); ++k)
            if (f.parties[k].code == code) i = int(k);
        QVERIFY2(i >= 0, qPrintable(code));
        f.cmb_name.set_list_index(i);
        f.Check1.set_value(all_range ? 1 : 0);
        if (!all_range) {
            f.txt_dt1.set_text(from);
            f.txt_dt2.set_text(to);
        }
        f.cmd_save_Click();
    }
    // The grid rows as "date|type|particular|debit|credit|balance".
    static QStringList shown(const ledger& f) {
        QStringList out;
        for (int r = 1; r <= f.grid_show->data_rows(); ++r)
            out << QStringList{f.grid_show->text_matrix(r, 1), f.grid_show->text_matrix(r, 2), f.grid_show->text_matrix(r, 3),
                               f.grid_show->text_matrix(r, 7), f.grid_show->text_matrix(r, 8), f.grid_show->text_matrix(r, 9)}
                       .join('|');
        return out;
    }

private slots:
    void initTestCase() {
        tdb = std::make_unique<TestDatabase>(QStringLiteral("ledger"));
        home = std::make_unique<TestHome>();
        QDir().mkpath(home->file("c:\\tavrox\\report"));
        for (const QString& t : {"gled", "fled", "CLED_D", "pCLED_D", "subled", "lled", "led_old", "pursale", "pursaler"})
            QFile::copy(QStringLiteral(TAVRO_SOURCE_DIR "/reports/") + t + ".rpt", home->file("c:\\tavrox\\report") + "/" + t + ".rpt");
        dbf_db.open(home->file("c:\\tavrox"));
        declare_report_feeds();
        fixed = std::make_unique<FixedClock>(QStringLiteral("17/12/2026"));
        fin_year = QStringLiteral("20262027");
        login_fin_year = fin_year;
        firm_no = 1;
        petty_mode = false;
        commission_firm = false;
        company_name = QStringLiteral("SHREE TRADERS");
        company_address1 = QStringLiteral("Market Yard");
    }
    void init() {
        tdb->clear_tables();
        dialogs = new ScriptedDialogs;
    }
    void cleanup() {
        if (form_if_exists<ledger>()) form<ledger>().unload();
        delete dialogs;
        dialogs = nullptr;
    }
    void cleanupTestCase() {
        fixed.reset();
        home.reset();
        tdb.reset();
    }

    void amount_rules_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("credit");
        QTest::addColumn<QString>("debit_text");
        QTest::addColumn<QString>("credit_text");
        QTest::newRow("positive credit") << 1234.5 << true << "" << "1234.50";
        QTest::newRow("negative credit") << -20.0 << true << "20.00" << "";
        QTest::newRow("zero like positive") << 0.0 << false << ".00" << "";
        QTest::newRow("under one") << 0.5 << false << ".50" << "";
        QTest::newRow("half paisa") << 2.005 << false << "2.01" << "";
    }
    void amount_rules() {
        QFETCH(double, amount);
        QFETCH(bool, credit);
        QFETCH(QString, debit_text);
        QFETCH(QString, credit_text);
        const Sides s = sides_of(amount, credit);
        QCOMPARE(s.debit, debit_text);
        QCOMPARE(s.credit, credit_text);
        // The server writes the same texts as the screen.
        const Sides q = sql_sides(QString::number(amount, 'f', 3), credit);
        QCOMPARE(db_conn.scalar("SELECT " + q.debit).toString(), debit_text);
        QCOMPARE(db_conn.scalar("SELECT " + q.credit).toString(), credit_text);
    }

    void balance_and_month_texts() {
        QCOMPARE(balance_text(0), QString("Nil"));
        QCOMPARE(balance_text(1234.5), QString("1234.50  Dr"));
        QCOMPARE(balance_text(-0.5), QString(".50  Cr"));
        QCOMPARE(month_order(QDate(2021, 2, 15)), 14);
        QCOMPARE(month_order(QDate(2021, 4, 1)), 4);
        QCOMPARE(month_name(QDate(2021, 2, 15)), QString("February"));
        QCOMPARE(year_start("20262027"), QDate(2026, 4, 1));
        QVERIFY(!year_start("").isValid());
    }

    void customer_ledger_by_hand() {
        party("C1", "Ram Lal", "J61");
        exec("INSERT INTO client_open (client_id, amount, date_r, firm) VALUES ('C1', 100, 'A', 1), ('C1', -30, 'B', 1), ('C1', 999, 'X', 2)");
        exec("INSERT INTO sale1 (date, client_code, net_amt, amt, bag, nwt, rate, stk_no, item_code) VALUES "
             "('05/04/2026', 'C1', 500, 480, 10, 100, 4.8, 7, 'APPLE'), ('10/05/2026', 'C1', -20, -20, 0, 0, 0, 8, 'APPLE')");
        exec("INSERT INTO cash1 (voc_no, vdate, type, debit_acc, credit_acc, dname, cname, debit_amt, credit_amt, disc) VALUES "
             "(1, '20/04/2026', 'CR', 'CA3', 'C1', 'CASH', 'Ram Lal', 950, 950, 50), "
             "(2, '21/04/2026', 'JEB', 'CA3', 'C1', 'CASH', 'Ram Lal', 77, 77, 0)");
        ledger& f = open_ledger();
        view(f, "C1");
        QCOMPARE(shown(f), QStringList({"01/04/2026|Opening|/A/B|70.00||70.00  Dr", "05/04/2026|Sale| (7)|500.00||570.00  Dr",
                                        "20/04/2026|CR|CASH|1000.00||430.00  Cr", "10/05/2026|Sale| (8)||20.00|450.00  Cr"})
                     .replaceInStrings("|1000.00||", "||1000.00|"));
        QCOMPARE(f.txt_debt.text(), QString("570.00"));
        QCOMPARE(f.txt_cred.text(), QString("1020.00"));
        QCOMPARE(f.txt_balnce.text(), QString("450.00"));
        QVERIFY(f.lbl_Credit.visible() && !f.lbl_debit.visible());
        QCOMPARE(f.report_template, QString("CLED_D"));
        // The running balance is in the work table too, for the print.
        QCOMPARE(f.last_result.rows.back()[16], QString("-450"));

        // A window: the earlier rows fold into one opening row dated the from-date.
        view(f, "C1", false, "15/04/2026", "30/04/2026");
        QCOMPARE(shown(f), QStringList({"15/04/2026|Opening|Opening|570.00||570.00  Dr", "20/04/2026|CR|CASH||1000.00|430.00  Cr"}));

        // "Summ": one row per date with the day's debit and credit.
        f.Option1.set_value(true);
        view(f, "C1");
        QCOMPARE(shown(f), QStringList({"01/04/2026|||70.00||70.00  Dr", "05/04/2026|||500.00||570.00  Dr",
                                        "20/04/2026||||1000.00|430.00  Cr", "10/05/2026||||20.00|450.00  Cr"}));
        QCOMPARE(f.grid_show->col_width(9), 0);
        // "Detail" gives the grid its columns back.
        f.Option2.set_value(true);
        QCOMPARE(f.grid_show->col_width(9), 1800);

        // Printed through the customer template; the PDF of the run holds the lines.
        QTemporaryDir out;
        reports::CapturedReports captured(out.path());
        f.print_view.set_value(1);
        view(f, "C1");
        f.Command2_Click();
        QCOMPARE(int(captured.runs().size()), 1);
        const ReportRun& run = captured.runs().front();
        QVERIFY2(run.ok, qPrintable(run.error));
        QVERIFY(run.template_file.endsWith("CLED_D.rpt"));
        QCOMPARE(run.formulas.value(0), QString("mdate = '15/04/2026 To 30/04/2026'"));
        const DbfRows rows = dbf_db.rows("out");
        QCOMPARE(int(rows.size()), 4);
        if (pdftest::have("pdftotext")) {
            const QString text = pdf_text(run.pdf_file);
            QVERIFY2(text.contains("Customer Ledger") && text.contains("SHREE TRADERS"), qPrintable(text));
            QVERIFY2(text.contains(QRegularExpression("01/04/2026\\s+/A/B[\\s\\S]*70\\.00")), qPrintable(text));
            QVERIFY2(text.contains(QRegularExpression("Total[\\s\\S]*570\\.00\\s+1020\\.00")), qPrintable(text));
        }
    }

    void farmer_agent_and_expense_head_by_hand() {
        party("F1", "Shyam Farmer", "C54");
        party("AG", "Ram Agent", "C55");
        party("MJ", "Labour", "G1", " majuri ");
        exec("INSERT INTO stock11 (stk_no, date, date_r, g_ldgr, stk_comp, gross_sale, net_sale, tot_exp, f_Date_stamp, lot_no, bag_sold, truck_no) "
             "VALUES (11, '02/04/2026', '02/04/2026', 'F1', 1, 1000, 800, 200, '200', 5, 40, 'RJ14'), "
             "(12, '03/04/2026', '02/04/2026', 'F1', 0, 0, 0, 0, '', 6, 0, 'RJ15'), "
             "(13, '04/04/2026', '04/04/2026', 'F1', 1, 500, 450, 50, '', 7, 10, 'RJ16')");
        exec("INSERT INTO stock21 (s_no, comm_ret, advance, majuri, packing) VALUES (11, 1, 100, 40, 'BOX'), (12, 1, 0, 60, 'BOX'), (12, 0, 0, 99, 'BOX')");
        exec("INSERT INTO cash1 (voc_no, vdate, type, debit_acc, credit_acc, dname, cname, debit_amt, credit_amt) VALUES "
             "(5, '03/04/2026', 'CP', 'F1', 'CA3', 'Shyam Farmer', 'CASH', 300, 300)");
        exec("INSERT INTO sale1 (date, client_code, name, agent, dal, net_amt) VALUES ('06/04/2026', 'C9', 'Buyer', ' ram agent ', 25, 0), "
             "('06/04/2026', 'C9', 'Buyer', 'RAM AGENT', 0, 0)");
        ledger& f = open_ledger();

        view(f, "F1");
        // Arrival 12 is pending (left out); 13 carries no issued proceeds, so its expenses make it a
        // "Bikri" row of its net sale.
        QCOMPARE(shown(f), QStringList({"02/04/2026|SP|Sale Proceed||800.00|800.00  Cr",
                                        "02/04/2026|(11)|Advance Given Cash||100.00|900.00  Cr",
                                        "03/04/2026|CP|CASH|300.00||600.00  Cr",
                                        "04/04/2026|SP|Bikri(Sale Proceed >>)||450.00|1050.00  Cr"}));
        // "Amanti " ticked: the pending arrival is listed too, with nothing to carry.
        f.Amanat.set_value(1);
        view(f, "F1");
        QVERIFY(shown(f).contains("03/04/2026|SP|Amanati Sale Proceed|||600.00  Cr"));
        f.Amanat.set_value(0);
        QCOMPARE(f.report_template, QString("fled"));
        QCOMPARE(f.grid_show->text_matrix(0, 6), QString("Bk. Date"));

        view(f, "AG");
        QCOMPARE(shown(f), QStringList({"06/04/2026|Buyer(0)|||25.00|25.00  Cr"}));

        view(f, "MJ");
        QCOMPARE(shown(f), QStringList({"02/04/2026||Stock Entry.||100.00|100.00  Cr"}));
        QCOMPARE(f.report_template, QString("gled"));
        QCOMPARE(f.grid_show->col_width(2), 0);
    }

    void loading_lines_follow_the_sales() {
        party("C1", "Ram Lal", "J61");
        exec("INSERT INTO sale1 (date, client_code, net_amt, stk_no) VALUES ('05/04/2026', 'C1', 500, 7)");
        exec("INSERT INTO load1 (date, client_code, net_amt, stk_no, item_code, disc, bag) VALUES "
             "('05/04/2026', 'C1', 40, 9, ' KELA ', 2, 3), ('06/04/2026', 'C1', -15, 9, 'KELA', 0, 1)");
        ledger& f = open_ledger();
        view(f, "C1");
        QCOMPARE(shown(f), QStringList({"05/04/2026|Sale| (7)|500.00||500.00  Dr", "05/04/2026|Loading|(9)|40.00||540.00  Dr",
                                        "06/04/2026|Loading|(9)||15.00|525.00  Dr"}));
        QCOMPARE(f.grid_show->text_matrix(2, 5), QString("P->  2"));
        QCOMPARE(f.grid_show->text_matrix(3, 5), QString("L-> 0"));
        QCOMPARE(f.grid_show->text_matrix(2, 14), QString("KELA"));
    }

    void purchase_sale_statement() {
        party("PS", "Trading", "G1", "pursale");
        exec("INSERT INTO stock11 (stk_no, date, s_name, lot_no, bag_sold, pur_net, gross_sale) VALUES "
             "(21, '05/04/2026', 'Sender A', 3, 40, 1000, 1300), (22, '01/03/2026', 'Old', 1, 1, 1, 1)");
        exec("INSERT INTO stock21 (s_no, comm_ret, transport, majuri) VALUES (21, 1, 50, 10), (21, 1, 25, 5), (21, 0, 99, 99)");
        ledger& f = open_ledger();
        reports::CapturedReports captured;
        view(f, "PS");
        QCOMPARE(int(captured.runs().size()), 2);
        QVERIFY(captured.runs()[0].template_file.endsWith("pursale.rpt") && captured.runs()[0].ok);
        QVERIFY(captured.runs()[1].template_file.endsWith("pursaler.rpt") && captured.runs()[1].ok);
        const DbfRows rows = dbf_db.rows("out");
        QCOMPARE(int(rows.size()), 1);
        QCOMPARE(rows[0]["particular"].toString(), QString(" Sender A"));
        QCOMPARE(rows[0]["credit"].toDouble(), 75.0);
        QCOMPARE(rows[0]["rate"].toDouble(), 15.0);
        QCOMPARE(rows[0]["balance"].toDouble(), 1300.0);
    }

    void discount_account_in_agent_mode() {
        party("F2", "Firm Two", "G1", "FIRM");
        party("C1", "Ram Lal", "J61");
        exec("UPDATE tbl_client SET tin = '2' WHERE code = 'F2'");
        exec("INSERT INTO cash1 (voc_no, vdate, type, debit_acc, credit_acc, disc, firm) VALUES "
             "(1, '07/04/2026', 'CR', 'CA3', 'X', 5, 1), (2, '07/04/2026', 'CR', 'CA3', 'Y', 2.5, 1), "
             "(3, '08/04/2026', 'CR', 'CA3', 'Z', 9, 0), (4, '08/04/2026', 'CR', 'CA3', 'C1', 4, -1)");
        set_setup_value("agent", 1);
        ledger& f = open_ledger();
        view(f, "F2");
        QCOMPARE(shown(f), QStringList({"07/04/2026|JE (0)|DISCOUNT|7.50||7.50  Dr"}));
        // A receipt with no discount firm (-1) belongs to no account's discounts.
        view(f, "C1");
        QVERIFY(!shown(f).join('\n').contains("DISCOUNT"));
        set_setup_value("agent", 0);
        view(f, "F2");
        QCOMPARE(shown(f), QStringList());
    }

    void bikri_rows_and_separate_stock_expenses() {
        party("C1", "Ram Lal", "J61");
        party("BF", "Gunny", "G1", "bardanaf");
        exec("INSERT INTO l1 (date, client_code, bikri) VALUES ('05/04/2026', 'C1', 120), ('06/04/2026', 'C1', 0), ('01/06/2026', 'C1', 9)");
        exec("INSERT INTO stk_exp1 (stk_no, party, date, bardana) VALUES (4, 'Mohan', '03/04/2026', 12), (5, 'Sohan', '02/04/2026', -2), "
             "(0, 'None', '02/04/2026', 50)");
        commission_firm = true;
        ledger& f = open_ledger();
        view(f, "C1", false, "01/04/2026", "30/04/2026");
        commission_firm = false;
        QCOMPARE(shown(f), QStringList({"05/04/2026|BIKRI|Bk.Sale(05/04/2026)|120.00||120.00  Dr"}));
        set_setup_value("stk_Exp_seperate", 1);
        view(f, "BF");
        set_setup_value("stk_Exp_seperate", 0);
        QCOMPARE(shown(f), QStringList({"02/04/2026||Sohan|2.00||2.00  Dr", "03/04/2026||Mohan||12.00|10.00  Cr"}));
    }

    void charge_heads_by_hand() {
        party("MT", "Market Fee", "G1", "mtax");
        party("UD", "Credit Sales", "G1", "UDHAR");
        party("C1", "Ram Lal", "J61");
        exec("INSERT INTO sale1 (date, client_code, mtax, net_amt) VALUES ('05/04/2026', 'C1', 10, 500), ('05/04/2026', 'C1', 2.5, 100), "
             "('06/04/2026', 'CASHSALE', 4, 80), ('06/04/2026', 'C1', 0, 40)");
        exec("INSERT INTO cash1 (voc_no, vdate, type, debit_acc, credit_acc, debit_amt, credit_amt, disc, udhar) VALUES "
             "(1, '07/04/2026', 'CR', 'CA3', 'C1', 300, 300, 10, 7), (2, '07/04/2026', 'CP', 'C1', 'CA3', 50, 50, 0, 7), "
             "(3, '08/04/2026', 'JEC', 'X', 'UDHAR', 20, 20, 0, 7)");
        ledger& f = open_ledger();
        view(f, "MT");
        QCOMPARE(shown(f), QStringList({"05/04/2026||Sale||12.50|12.50  Cr", "06/04/2026||Sale||4.00|16.50  Cr"}));
        // The credit-sale account: customers' daily sales as debits, their receipts and payments,
        // and the journals crediting it; the voucher table is only read.
        view(f, "UD");
        QCOMPARE(shown(f), QStringList({"05/04/2026||Sale|600.00||600.00  Dr", "06/04/2026||Sale|40.00||640.00  Dr",
                                        "07/04/2026||Udhar Receipt ||310.00|330.00  Dr", "07/04/2026||Udhar Receipt |50.00||380.00  Dr",
                                        "08/04/2026||Opening |20.00||400.00  Dr"}));
        QCOMPARE(db_conn.scalar("SELECT COUNT(*) FROM cash1 WHERE udhar <> 7").toInt(), 0);
    }

    void bad_input_and_refusals() {
        party("C1", "Ram Lal", "J61");
        party("CA3", "Cash", "J2");
        party("FM", "Firm One", "G", "FIRM");
        exec("UPDATE tbl_client SET tin = '1' WHERE code = 'FM'");
        ledger& f = open_ledger();
        // A reversed window is refused before anything is emptied.
        view(f, "C1", false, "30/04/2026", "01/04/2026");
        QVERIFY(dialogs->messages().join('\n').contains("The From date is after the To date"));
        view(f, "C1", false, "31/02/2026", "01/04/2026");
        QVERIFY(dialogs->messages().join('\n').contains("INVALID DATE"));
        // A party with no lines shows nothing and no totals.
        view(f, "C1");
        QCOMPARE(f.grid_show->data_rows(), 0);
        QCOMPARE(f.txt_balnce.text(), QString());
        view(f, "CA3");
        QVERIFY(dialogs->messages().join('\n').contains("Please Check Cash Book for this Account"));
        view(f, "FM");
        QVERIFY(dialogs->messages().join('\n').contains("This Account is not working in this firm"));
    }

    void statement_layout_and_pdf() {
        // Pure layout: both amounts of a row count; 66 rows fill the first page.
        Statement s;
        s.report_date = QDate(2026, 12, 17);
        s.party = {"C1", "O'Brien (Ltd) \"Q\"", "", "", ""};
        s.opening = -70;
        s.lines.push_back({"01/04/2026", "both", "1", 10, 25});
        for (int i = 0; i < 65; ++i) s.lines.push_back({"02/04/2026", "x", "", 1, 0});
        const std::vector<PlacedText> placed = lay_out_statement(s);
        double last_balance_y = 0;
        int last_page = 0;
        for (const PlacedText& t : placed)
            if (t.text == " -55.00") last_balance_y = t.y;
            else if (t.page > last_page) last_page = t.page;
        QCOMPARE(last_balance_y, 110.0);
        QCOMPARE(s.closing(), -70 + 25 - 10 - 65.0);
        QCOMPARE(last_page, 1);   // the 66th row ends the page at 760; the closing block goes over

        // The written file: whole, checked by qpdf, its text read back.
        if (!pdftest::have("pdftotext")) QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath("ledger.pdf");
        write_statement_pdf(s, path, pdftest::afm_dir());
        QCOMPARE(pdftest::structure_problem(path), QString());
        const QString text = pdf_text(path);
        QVERIFY2(text.contains("STATEMENT OF ACCOUNT") && text.contains("O'Brien (Ltd) \"Q\""), qPrintable(text));
        QVERIFY(text.contains(QRegularExpression("Closing Balance\\s+75\\.00\\s+25\\.00\\s+-120\\.00")));
        // Missing metrics: nothing is written and the old file stays.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, write_statement_pdf(s, path, dir.filePath("nofonts")));
        QVERIFY(QFile::exists(path));
    }

    void statements_of_many_parties() {
        // A code never leaves the folder nor clashes with another.
        QCOMPARE(statement_file_name("C-12"), QString("ledger_C-12.pdf"));
        QCOMPARE(statement_file_name("../x"), QString("ledger__2e_2e_2fx.pdf"));
        QCOMPARE(statement_file_name("a_b"), QString("ledger_a_5fb.pdf"));
        QVERIFY(statement_file_name("a b") != statement_file_name("a_20b"));
        party("C1", "Ram Lal", "J61");
        party("C2", "O'Brien \u0930\u093e\u092e", "J61");
        party("C3", "Third", "J61");
        exec("INSERT INTO client_open (client_id, amount, firm) VALUES ('C1', 100, 1)");
        exec("INSERT INTO sale1 (date, client_code, net_amt, stk_no) VALUES ('05/04/2026', 'C1', 500, 7), ('06/04/2026', 'C2', 40, 8)");
        std::vector<LedgerParty> list;
        for (const char* c : {"C1", "C2", "C3"}) {
            QSqlQuery q = db_conn.query(QStringLiteral("SELECT %1 FROM tbl_client WHERE code = ?").arg(kPartyColumns), {QString(c)});
            QVERIFY(q.next());
            list.push_back(party_from_row(q));
        }
        LedgerTable table(db_conn);
        LedgerRequest req;
        req.all_range = true;
        req.year_text = fin_year;
        req.firm = 1;
        QTemporaryDir dir;
        QList<int> seen;
        const StatementBatch batch{dir.path(), pdftest::afm_dir(), {}, QDate(2026, 12, 17)};
        QCOMPARE(write_party_statements(table, party_ledger_profile(), req, list, batch, [&](int done, int total) {
                     seen << done * 10 + total;
                     return true;
                 }),
                 3);
        QCOMPARE(seen, QList<int>({13, 23, 33}));
        if (pdftest::have("pdftotext")) {
            const QString one = dir.filePath(statement_file_name("C1")), two = dir.filePath(statement_file_name("C2"));
            QCOMPARE(pdftest::structure_problem(one), QString());
            QVERIFY(pdf_text(one).contains(QRegularExpression("Closing Balance\\s+500\\.00\\s+\\.00\\s+-600\\.00")));
            QVERIFY2(pdf_text(two).contains(QRegularExpression("O'Brien[\\s\\S]*Closing Balance\\s+40\\.00")), qPrintable(pdf_text(two)));
        }
        // Stopped after the first party.
        QTemporaryDir dir2;
        const StatementBatch stop{dir2.path(), pdftest::afm_dir(), {}, QDate(2026, 12, 17)};
        QCOMPARE(write_party_statements(table, party_ledger_profile(), req, list, stop, [](int, int) { return false; }), 1);
        QCOMPARE(QDir(dir2.path()).entryList(QDir::Files).size(), 1);
    }

    void view_inside_a_transaction_commits_nothing() {
        party("C1", "Ram Lal", "J61");
        exec("INSERT INTO sale1 (date, client_code, net_amt, stk_no) VALUES ('05/04/2026', 'C1', 500, 7)");
        LedgerTable table(db_conn);
        LedgerRequest req;
        req.all_range = true;
        req.summ = true;   // the fold empties both tables
        req.year_text = fin_year;
        req.party.code = "C1";
        req.party.group = "J61";
        db_conn.begin();
        exec("INSERT INTO tbl_client (code, name, intr_code3, intr_name3) VALUES ('T9', 'Uncommitted', '', '')");
        LedgerBuild b(table, req);
        build_ledger(b, party_ledger_profile());
        QCOMPARE(int(show_ledger(table, req).rows.size()), 1);
        db_conn.rollback();
        QCOMPARE(db_conn.scalar("SELECT COUNT(*) FROM tbl_client WHERE code = 'T9'").toInt(), 0);
        // Outside a transaction the same View runs as before.
        LedgerBuild again(table, req);
        build_ledger(again, party_ledger_profile());
        QCOMPARE(int(show_ledger(table, req).rows.size()), 1);
    }

    void statement_and_workbook_from_the_form() {
        party("C1", "Ram Lal \u0930\u093e\u092e", "J61");
        exec("INSERT INTO client_open (client_id, amount, date_r, firm) VALUES ('C1', 100, 'A', 1)");
        exec("INSERT INTO sale1 (date, client_code, net_amt, stk_no) VALUES ('05/04/2026', 'C1', 500, 7)");
        QDir(home->file("c:\\fonts")).removeRecursively();
        QDir().mkpath(home->file("c:\\fonts"));
        for (const QString& n : QDir(pdftest::afm_dir()).entryList({"*.afm"}))
            QFile::copy(pdftest::afm_dir() + "/" + n, home->file("c:\\fonts") + "/" + n);
        ledger& f = open_ledger();
        view(f, "C1");
        // Choosing another party after the View does not change whose statement it is.
        f.cmb_name.set_list_index(-1);
        f.cmd_pdf_Click();
        const QString pdf = statement_pdf_path();
        QVERIFY2(QFile::exists(pdf), qPrintable(dialogs->messages().join('\n')));
        QCOMPARE(pdftest::structure_problem(pdf), QString());
        if (pdftest::have("pdftotext")) {
            const QString text = pdf_text(pdf);
            QVERIFY2(text.contains(QRegularExpression("Opening Balance\\s+-100\\.00")), qPrintable(text));
            QVERIFY(text.contains(QRegularExpression("05/04/2026\\s+\\(7\\)\\s+7\\s+500\\.00\\s+\\.00\\s+-600\\.00")));
            QVERIFY(text.contains(QRegularExpression("Closing Balance\\s+500\\.00\\s+\\.00\\s+-600\\.00")));
        }

        f.exl_rpt_Click();
        QVERIFY(f.last_workbook);
        QTemporaryDir dir;
        const QString xlsx = dir.filePath("ledger.xlsx");
        f.last_workbook->save_as(xlsx);
        const QByteArray strings = zip_member(xlsx, "xl/sharedStrings.xml");
        QVERIFY2(strings.contains("Financial Ledger Report") && strings.contains("Particular"), strings.constData());
        QVERIFY(strings.contains("05/04/2026"));
        QVERIFY(QString::fromUtf8(strings).contains(QString::fromUtf8("Ram Lal \u0930\u093e\u092e")) || strings.contains("(7)"));
        const QStringList text = f.last_text_report;
        QCOMPARE(text.size(), 9 + 2);
        QVERIFY(text[10].startsWith("05/04/2026"));
        QFile written(home->file("c:\\TAVROX\\ledger_rpt.txt"));
        QVERIFY(written.exists());
    }

    void two_sided_views_and_their_print() {
        party("C1", "Ram Lal", "J61");
        exec("INSERT INTO client_open (client_id, amount, date_r, firm) VALUES ('C1', 100, 'A', 1)");
        exec("INSERT INTO sale1 (date, client_code, net_amt, stk_no, item_code, pkg_code, bag, nwt, rate) VALUES "
             "('05/04/2026', 'C1', 500, 7, 'APPLE', 'BOX', 10, 100, 5), ('05/04/2026', 'C1', 50, 8, 'PEAR', 'BOX', 1, 10, 5), "
             "('07/04/2026', 'C1', 30, 9, 'FIG', 'BOX', 1, 3, 10)");
        exec("INSERT INTO cash1 (voc_no, vdate, type, debit_acc, credit_acc, dname, cname, debit_amt, credit_amt) VALUES "
             "(3, '06/04/2026', 'CR', 'CA3', 'C1', 'CASH', 'Ram Lal', 200, 200)");
        ledger& f = open_ledger();
        view(f, "C1", false, "01/04/2026", "30/04/2026");
        f.show_ledger_detail();
        QVERIFY(f.alternate_view);
        // Detail: the blocks stack independently; customers' debits carry the sale detail.
        QCOMPARE(f.grid_show->text_matrix(1, 3), QString("Opening//A/////"));
        QCOMPARE(f.grid_show->text_matrix(2, 3), QString("Sale/ (7)/APPLE/BOX/10/100/5"));
        QCOMPARE(f.grid_show->text_matrix(1, 7), QString("200.00"));
        QCOMPARE(f.grid_show->text_matrix(2, 6), QString());
        QCOMPARE(f.old_ledger_rows, 5);
        QCOMPARE(f.txt_balnce.text(), QString("480.00"));
        QVERIFY(f.lbl_debit.visible());

        // Day-wise: each day starts level on both sides.
        f.show_ledger_daywise();
        QCOMPARE(f.grid_show->text_matrix(1, 1), QString("01/04/2026"));
        QCOMPARE(f.grid_show->text_matrix(2, 1), QString("05/04/2026"));
        QCOMPARE(f.grid_show->text_matrix(3, 3), QString("Sale(8)->"));
        QCOMPARE(f.grid_show->text_matrix(4, 6), QString("06/04/2026"));
        QCOMPARE(f.grid_show->text_matrix(5, 1), QString("07/04/2026"));
        QCOMPARE(f.old_ledger_rows, 6);

        // The two-column print: one record per grid row, the last one blank.
        reports::CapturedReports captured;
        f.Command2_Click();
        QCOMPARE(int(captured.runs().size()), 1);
        QVERIFY2(captured.runs().front().ok, qPrintable(captured.runs().front().error));
        const DbfRows rows = dbf_db.rows("old_led");
        QCOMPARE(int(rows.size()), 6);
        QCOMPARE(rows[3]["rbamt"].toDouble(), 200.0);
        QCOMPARE(rows[3]["ldate"].toDate(), QDate(1111, 11, 11));
        QCOMPARE(rows[5]["lbname"].toString(), QString());
        QCOMPARE(rows[0]["add1"].toString(), QString("As On Date   Text1"));

        // A new View prints the normal ledger again.
        view(f, "C1");
        QVERIFY(!f.alternate_view);
    }

    // Trading accounts in a firm that is not a commission firm and in one that is.
    void trading_accounts_by_hand_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("commission");
        QTest::addColumn<QStringList>("rows");   // date|particular|debit|credit|item list
        const QStringList none;
        QTest::newRow("purchase-sale, own firm") << "PS" << false << QStringList{"05/04/2026|Purchase (AB )|150.00||A,B"};
        QTest::newRow("loading as purchase-sale") << "LD" << false << QStringList{"05/04/2026|Purchase (AB )|150.00||A,B"};
        QTest::newRow("sale-purchase, own firm") << "SP" << false << none;
        QTest::newRow("general sale, own firm") << "SG" << false << none;
        QTest::newRow("general purchase, own firm") << "PG" << false << QStringList{"09/04/2026|Purchase (AB )|700.00||APPLE"};
        QTest::newRow("purchase-sale of firm 2") << "PS" << true
                                                 << QStringList{"07/04/2026|SALE (CD )||300.00|K", "08/04/2026|SALE (CD )|||K"};
        QTest::newRow("sale-purchase of firm 2") << "SP" << true
                                                 << QStringList{"07/04/2026|SALE (CD )||300.00|K", "08/04/2026|SALE (CD )|||K"};
        QTest::newRow("general purchase over the firms below")
            << "PG" << true << QStringList{"05/04/2026|Purchase (AB )|150.00||A,B", "09/04/2026|Purchase (Kisan Two )|400.00||PEAR"};
        QTest::newRow("general sale") << "SG" << true << QStringList{"09/04/2026|SALE (CD )||80.00|A"};
        QTest::newRow("loading-book sale without a firm") << "SL" << true << QStringList{"10/04/2026|SALE (CD )||150.00|"};
        QTest::newRow("loading account of a commission firm") << "LD" << true << none;
    }
    void trading_accounts_by_hand() {
        QFETCH(QString, code);
        QFETCH(bool, commission);
        QFETCH(QStringList, rows);
        party("PS", "Purchase Sale", "G1", "pur_sale");
        party("SP", "Sale Purchase", "G1", "SALE_PUR");
        party("PG", "General Purchase", "G1", "PUR_GEN");
        party("SG", "General Sale", "G1", "SALE_GEN");
        party("SL", "Loading Sale", "G1", "SALE_LOAD");
        party("LD", "Loading", "G1", "LOAD");
        exec("UPDATE tbl_client SET tin = '2' WHERE code IN ('PS', 'SP')");
        firm_branch_code[1] = "AB";
        firm_branch_code[2] = "CD";
        exec("INSERT INTO sale1 (date, client_code, net_amt, item_code, sale_type) VALUES ('05/04/2026', 'SPECIAL', 100, 'B', 0), "
             "('05/04/2026', 'SPECIAL', 50, 'A', 0), ('05/04/2026', 'SPECIAL', 0, 'Z', 0), ('05/04/2026', 'SPECIAL', 7, 'B', 0), "
             "('05/04/2026', 'SPECIAL', -7, 'A', 0), ('06/04/2026', 'C1', 200, 'A', 1), ('01/05/2026', 'SPECIAL', 5, 'A', 0)");
        exec("INSERT INTO sale2 (date, client_code, net_amt, item_code, sale_type) VALUES ('07/04/2026', 'SPECIAL', 300, 'K', 0), "
             "('08/04/2026', 'SPECIAL', 20, 'K', 0), ('08/04/2026', 'SPECIAL', -20, 'K', 0), ('09/04/2026', 'C1', 80, 'A', 1)");
        exec("INSERT INTO sale3 (date, client_code, net_amt, item_code) VALUES ('07/04/2026', 'SPECIAL', 999, 'Q')");
        exec("INSERT INTO stock11 (stk_no, date, f_name, pur_flag, pur_net, item) VALUES (1, '09/04/2026', 'Kisan', 1, 700, 'APPLE'), "
             "(2, '09/04/2026', 'Other', 0, 55, 'X')");
        exec("INSERT INTO stock12 (stk_no, date, f_name, pur_flag, pur_net, item) VALUES (1, '09/04/2026', 'Kisan Two', 1, 400, 'PEAR')");
        exec("INSERT INTO l1 (date, client_code, bikri) VALUES ('10/04/2026', 'C1', 120), ('10/04/2026', 'C2', 30)");
        commission_firm = commission;
        firm_no = commission ? 2 : 1;
        ledger& f = open_ledger();
        // Only the window's days: May's purchase stays out, and no opening row is made of it.
        view(f, code, false, "01/04/2026", "30/04/2026");
        commission_firm = false;
        firm_no = 1;
        firm_branch_code[1].clear();
        firm_branch_code[2].clear();
        QStringList got;
        for (int r = 1; r <= f.grid_show->data_rows(); ++r)
            got << QStringList{f.grid_show->text_matrix(r, 1), f.grid_show->text_matrix(r, 3), f.grid_show->text_matrix(r, 7),
                               f.grid_show->text_matrix(r, 8), f.grid_show->text_matrix(r, 14)}
                       .join('|');
        QCOMPARE(got, rows);
        QCOMPARE(f.report_template, QString("gled"));
        QCOMPARE(f.grid_show->col_width(2), 0);
    }

    void loading_book_and_discount_heads() {
        party("LT", "Loading Transport", "G1", "LOAD_TRAN");
        party("CD", "Cr Discount", "G1", "CRDISC");
        party("CS", "Cash Discount", "G1", "cashdisc");
        exec("INSERT INTO l1 (date, client_code, transport, labour) VALUES ('05/04/2026', 'C1', -100, 5), ('05/04/2026', 'C2', -50, 0), "
             "('06/04/2026', 'C1', 0, 9), ('07/04/2026', 'C1', 40, 0)");
        exec("INSERT INTO cash1 (voc_no, vdate, type, debit_acc, credit_acc, dname, cname, disc, narration, vdate_stamp) VALUES "
             "(1, '08/04/2026', 'CR', 'CA3', 'X1', 'Cash', 'Mohan', 5, 'n1', '1'), (2, '09/04/2026', 'CP', ' cd', 'Y', 'Cr discount', 'Y', 2.5, '', '0'), "
             "(3, '09/04/2026', 'CR', 'CA3', 'X2', 'Cash', 'Sohan', 0, '', '0')");
        exec("INSERT INTO sale1 (date, client_code, amt) VALUES ('10/04/2026', 'CASHSALE', 12000), ('10/04/2026', 'CASHSALE', 345), "
             "('10/04/2026', 'C1', 800)");
        ledger& f = open_ledger();
        view(f, "LT");
        QCOMPARE(shown(f), QStringList({"05/04/2026||Loading |150.00||150.00  Dr", "07/04/2026||Loading ||40.00|110.00  Dr"}));
        // Every voucher with a discount, whoever its parties: the other side's name, or this account's.
        view(f, "CD");
        QCOMPARE(shown(f), QStringList({"08/04/2026|CR|MOHAN||5.00|5.00  Cr", "09/04/2026|CP|CR DISCOUNT||2.50|7.50  Cr"}));
        QCOMPARE(f.last_result.rows[0][19], QString("Mohan"));
        QCOMPARE(f.last_result.rows[0][15], QString("1"));
        view(f, "CS");
        QCOMPARE(shown(f), QStringList({"10/04/2026||CASH SALE DISC|246.90||246.90  Dr"}));
        QCOMPARE(f.grid_show->col_width(13), 0);
        QCOMPARE(f.grid_show->col_width(3), 4200);
    }

    void rounded_udhar_ledger() {
        party("UD", "Credit Sales", "G1", "UDHAR");
        party("C1", "Ram Lal", "J61");
        party("C2", "Shyam", "J61");
        exec("INSERT INTO client_open (client_id, amount, firm) VALUES ('C1', 100, 1), ('C2', -30, 1), ('C1', 500, 2), ('UD', 999, 1)");
        exec("INSERT INTO sale1 (id, date, client_code, net_amt) VALUES (1, '05/04/2026', 'C1', 60.40), (2, '05/04/2026', 'C1', 40), "
             "(3, '05/04/2026', 'C2', 200.60), (4, '05/04/2026', 'CASHSALE', 77), (5, '06/04/2026', 'C2', 10.51)");
        exec("INSERT INTO cash1 (voc_no, vdate, type, debit_acc, credit_acc, debit_amt, credit_amt, disc, extra, d5, udhar) VALUES "
             "(1, '07/04/2026', 'CR', 'CA3', 'C1', 300, 300, 10, 0, 5, 9), (2, '08/04/2026', 'JEC', 'C2', 'C1', 50, 50, 0, 0, 0, 9), "
             "(3, '08/04/2026', 'CP', 'C1', 'CA3', 20, 20, 0, 0, 0, 9), (4, '09/04/2026', 'CR', 'CA3', 'UD', 1, 1, 0, 0, 0, 9)");
        set_setup_value("round_off", 1);
        set_setup_value("round_paise", "0.50");
        ledger& f = open_ledger();
        view(f, "UD");
        set_setup_value("round_off", 0);
        set_setup_value("round_paise", "");
        // Opening of the customers of the firm on the year's first day; 100.40 rounds to 100 and
        // 200.60 to 201; the account's own opening and vouchers are not rows of this ledger.
        QCOMPARE(shown(f), QStringList({"01/04/2026||Opening|70.00||70.00  Dr", "05/04/2026||Sale|301.00||371.00  Dr",
                                        "06/04/2026||Sale|11.00||382.00  Dr", "07/04/2026||Udhar Receipt ||305.00|77.00  Dr",
                                        "08/04/2026||JEC |70.00||147.00  Dr"}));
        QCOMPARE(db_conn.scalar("SELECT COUNT(*) FROM cash1 WHERE udhar <> 9").toInt(), 0);
    }

    void loading_customer_ledger_and_its_print() {
        party("L1", "Loader", "J612");
        party("L2", "Idle Loader", "J612");
        party("C1", "Ram Lal", "J61");
        exec("INSERT INTO lstock11 (stk_no, date, g_ldgr, pur_flag, pur_net, net_sale, gross_sale, truck_no, f_date_u, date_stamp, date_r, "
             "lot_no, bag_sold, item) VALUES (1, '03/04/2026', 'L1', 0, 0, 400, 400, ' RJ1 ', 12, '5', '04/04/2026', 3, 40, ' KELA '), "
             "(2, '06/04/2026', 'L1', 1, 500, 0, 0, 'RJ2', 0, '', '', 1, 10, 'APPLE'), "
             "(3, '07/04/2026', 'L1', 0, 0, 300, 350, 'RJ3', 0, '', '', 2, 5, 'PEAR'), "
             "(4, '08/04/2026', 'L1', 0, 0, -20, 0, 'RJ4', 0, '', '', 2, 5, 'PEAR')");
        ledger& f = open_ledger();
        view(f, "L1");
        QCOMPARE(shown(f), QStringList({"03/04/2026|LS|Loading Sale|||Nil", "06/04/2026|LS|Loading Sale|500.00||500.00  Dr",
                                        "07/04/2026|LS|Loading Sale|300.00||800.00  Dr", "08/04/2026|LS|Loading Sale||20.00|780.00  Dr"}));
        const LedgerRow& first = f.last_result.rows[0];
        QCOMPARE(QStringList({first[1], first[5], first[7], first[11], first[12], first[13], first[15]}),
                 QStringList({"1", "RJ1", "5 / 04/04/2026", "Loader", "3/40", "3", "KELA"}));
        QCOMPARE(f.report_template, QString("lled"));
        QCOMPARE(f.grid_show->text_matrix(0, 6), QString("Bill Details"));
        QCOMPARE(f.grid_show->text_matrix(0, 13), QString("Chn No"));
        QCOMPARE(f.grid_show->col_width(4), 0);
        // Printed on the loading ledger's template.
        QTemporaryDir out;
        reports::CapturedReports captured(out.path());
        f.Command2_Click();
        QCOMPARE(int(captured.runs().size()), 1);
        QVERIFY(captured.runs()[0].template_file.endsWith("lled.rpt"));
        QVERIFY2(captured.runs()[0].ok, qPrintable(captured.runs()[0].error));
        if (pdftest::have("pdftotext")) {
            const QString text = pdf_text(captured.runs()[0].pdf_file);
            QVERIFY2(text.contains("Loading Sale") && text.contains("500.00"), qPrintable(text));
        }
        // Without loading arrivals the template stays the farmer's.
        view(f, "L2");
        QCOMPARE(f.report_template, QString("fled"));
        QCOMPARE(f.grid_show->text_matrix(0, 13), QString("Rate"));
        // The next party's ledger has its own columns again.
        exec("INSERT INTO sale1 (date, client_code, net_amt) VALUES ('05/04/2026', 'C1', 5)");
        view(f, "C1");
        QCOMPARE(f.grid_show->col_width(4), 1000);
        QCOMPARE(f.grid_show->text_matrix(0, 6), QString("Value date"));
    }

    void family_merge() {
        party("M1", "Member One", "J61", "FAM");
        party("M2", "Member Two", "J61", "FAM");
        party("M3", "Member Three", "C55", "FAM");
        party("C9", "Alone", "J61");
        exec("INSERT INTO client_open (client_id, amount, firm) VALUES ('M1', 10, 1), ('M2', 20, 1)");
        exec("INSERT INTO sale1 (date, client_code, net_amt, stk_no, name, agent, dal) VALUES ('05/04/2026', 'M1', 100, 1, '', '', 0), "
             "('06/04/2026', 'M2', 200, 2, '', '', 0), ('07/04/2026', 'X', 0, 3, 'Buyer', 'Member Three', 15), "
             "('08/04/2026', 'C9', 5, 4, '', '', 0)");
        ledger& f = open_ledger();
        f.merge.set_value(1);
        view(f, "M1");
        QCOMPARE(dialogs->messages(), QStringList({"M2", "M3"}));
        QCOMPARE(shown(f), QStringList({"01/04/2026|Opening|/|10.00||10.00  Dr", "01/04/2026|Opening|/|20.00||30.00  Dr",
                                        "05/04/2026|Sale| (1)|100.00||130.00  Dr", "06/04/2026|Sale| (2)|200.00||330.00  Dr",
                                        "07/04/2026|Buyer(3)|||15.00|315.00  Dr"}));
        // The list is left on the last member; the View's party stays the one chosen.
        QCOMPARE(f.party.code, QString("M3"));
        QCOMPARE(f.selected_party().code, QString("M1"));
        // An account without a family merges nothing.
        view(f, "C9");
        QCOMPARE(dialogs->messages().size(), 2);
        QCOMPARE(shown(f), QStringList({"08/04/2026|Sale| (4)|5.00||5.00  Dr"}));
    }

    void hooks_for_the_dues_side() {
        party("C1", "Ram Lal", "J61");
        ledger& f = open_ledger();
        QStringList seen;
        f.after_view.push_back([&] { seen << f.selected_party().code + " " + f.window_from() + "-" + f.window_to(); });
        CommandButton extra{&f, "cmd_dues", "Dues"};
        f.add_dues_control(extra);
        view(f, "C1");
        view(f, "C1", false, "05/04/2026", "06/04/2026");
        QCOMPARE(seen, QStringList({"C1 01/04/2026-31/03/2027", "C1 05/04/2026-06/04/2026"}));
        QVERIFY(f.isAncestorOf(extra));
    }

    void exchange_client_lines() {
        party("CL", "Trader One", "G1");
        party("CH", "Exchange Charges", "G1");
        party("STAX", "Service Tax", "G1");
        exec("UPDATE tbl_client SET acc_group = 'CLIENTS' WHERE code = 'CL'");
        exec("UPDATE tbl_client SET address1 = 'charges' WHERE code = 'CH'");
        exec("CREATE TEMPORARY TABLE x_chg (chg_code VARCHAR(20), chg_amt DOUBLE, chg_stax DOUBLE, date VARCHAR(10), bill_no INT, client_code VARCHAR(20))");
        exec("CREATE TEMPORARY TABLE x_bill (client_code VARCHAR(20), bill_no INT, date VARCHAR(10), other_stax DOUBLE, stamp_stax DOUBLE, "
             "brk_stax DOUBLE, stamp_chg DOUBLE, trd_brk DOUBLE, cl_brk DOUBLE)");
        exec("CREATE TEMPORARY TABLE x_daily (client_code VARCHAR(20), contract VARCHAR(20), close_qty INT, date VARCHAR(10), sett_no INT, date_stamp BIGINT)");
        exec("INSERT INTO x_chg VALUES ('CH', 100, 12.5, '05/04/2026', 7, 'CL'), ('CH', 10, 0, '06/04/2026', 8, 'NOBODY'), ('ZZ', 1, 1, '06/04/2026', 9, 'CL')");
        exec("INSERT INTO x_bill VALUES ('CL', 3, '07/04/2026', 1, 2, 3, 4, 5, 6), ('NOBODY', 4, '07/04/2026', 9, 9, 9, 9, 9, 9)");
        exec("INSERT INTO x_daily VALUES ('CL', 'GOLD', -5, '08/04/2026', 11, 100), ('CL', 'SILVER', 0, '08/04/2026', 11, 100), "
             "('CL', 'ZINC', 2, '09/04/2026', 12, 999)");
        LedgerTable table(db_conn);
        LedgerRequest req;
        req.all_range = true;
        auto rows_of = [&](const QString& code, const std::function<void(LedgerBuild&)>& builder) {
            QSqlQuery q = db_conn.query(QStringLiteral("SELECT %1 FROM tbl_client WHERE code = ?").arg(kPartyColumns), {code});
            q.next();
            req.party = party_from_row(q);
            table.prepare();
            LedgerBuild b(table, req);
            builder(b);
            QStringList out;
            for (const LedgerRow& r : table.rows()) out << QStringList{r[2], r[4], r[6], r[8], r[9]}.join('|');
            return out;
        };
        // The client's charge is a credit; a client nobody holds is "." and a debit.
        QCOMPARE(rows_of("CH", [](LedgerBuild& b) { add_exchange_charge_lines(b, "x_chg"); }),
                 QStringList({"05/04/2026|Trader One|7||112.50", "06/04/2026|.|8|10.00|"}));
        QCOMPARE(rows_of("CL", [](LedgerBuild& b) { add_exchange_charge_lines(b, "x_chg"); }), QStringList());
        QCOMPARE(rows_of("STAX", [](LedgerBuild& b) { add_brokerage_lines(b, "x_bill"); }), QStringList({"07/04/2026|MTM Bills|3||6.00"}));
        QCOMPARE(rows_of("CL", [](LedgerBuild& b) { add_contract_lines(b, "x_daily", 0, 500); }), QStringList({"08/04/2026|Payin/Out|Sell||"}));
        // A table name is never taken as SQL.
        QVERIFY_THROWS_EXCEPTION(std::exception, rows_of("STAX", [](LedgerBuild& b) { add_brokerage_lines(b, "x_bill; DROP TABLE sale1"); }));

        LedgerGrid grid;
        set_ledger_grid_heads(grid);
        rows_of("CH", [](LedgerBuild& b) { add_exchange_charge_lines(b, "x_chg"); });
        const PlainTotals t = fill_grid_from_ledger(grid, table.rows());
        QCOMPARE(QStringList({t.debit, t.credit, t.balance}), QStringList({"10.00", "112.50", "102.50"}));
        QCOMPARE(grid.text_matrix(1, 1), QString("05/04/2026"));
        show_exchange_lines(grid, table.rows());
        QCOMPARE(grid.text_matrix(2, 8), QString("10"));
        set_contract_grid_heads(grid);
        QCOMPARE(grid.cols(), 20);
        QCOMPARE(grid.text_matrix(0, 14), QString("Isin"));
    }

    void hundred_thousand_lines() {
        party("C1", "Ram Lal", "J61");
        exec("SET SESSION max_recursive_iterations = 200000");
        exec("INSERT INTO sale1 (date, client_code, net_amt, stk_no) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
             "SELECT DATE_FORMAT(DATE_ADD('2026-04-01', INTERVAL i MOD 300 DAY), '%d/%m/%Y'), 'C1', 1, i FROM n");
        ledger& f = open_ledger();
        view(f, "C1");
        QCOMPARE(f.grid_show->data_rows(), 100000);
        QCOMPARE(f.txt_debt.text(), QString("100000.00"));
        QCOMPARE(f.grid_show->text_matrix(100000, 9), QString("100000.00  Dr"));
        QVERIFY(f.table->statements() < 40);
    }
};

QTEST_MAIN(TstLedger)
#include "tst_ledger.moc"
