// Crate issue and journal vouchers keyed as the crate ledger's clerk does, the voucher print, the
// numbering of two clerks at once, the journal kept whole, and a family's crate balances.
#include <QProcess>
#include <QSqlRecord>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <thread>

#include "core/state.h"
#include "crates/crate_lines.h"
#include "crates/crate_prints.h"
#include "crates/crate_vouchers.h"
#include "platform/dbf/dbf.h"
#include "platform/reports/report_control.h"
#include "crate_test_helpers.h"
#include "support/keys.h"
#include "support/test_db.h"
#include "support/test_env.h"

using namespace tavro;

namespace {

int count(const QString& sql) { return db_conn.scalar(sql).toInt(); }

using test::pdf_text;
using test::rows;

template <class F>
F& fresh() {
    if (auto* f = form_if_exists<F>()) {
        f->hide();
        delete f;
    }
    auto& f = form<F>();
    test::show_and_activate(f);
    return f;
}

} // namespace

class TstCrateVouchers : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<TestHome> home;

private slots:
    void initTestCase() {
        tdb = std::make_unique<TestDatabase>(QStringLiteral("crate_voc"));
        home = std::make_unique<TestHome>();
    }
    void cleanupTestCase() {
        delete form_if_exists<caret_issue>();
        delete form_if_exists<caret_Journal>();
        tdb.reset();
        home.reset();
    }
    void cleanup() {
        delete form_if_exists<caret_issue>();
        delete form_if_exists<caret_Journal>();
        test::settle();
    }
    void init() {
        tdb->clear_tables();
        firm_no = 1;
        variant_code.clear();
        crate_save_only = true;
        preset_crate_packing.clear();
        crate_party_code = QStringLiteral("A1");
        crate_party_name = QStringLiteral("ANIL");
        for (const char* p : {"CRATE 20KG", "CRATE BIG", "BORI 50"})
            db_conn.execute(QStringLiteral("insert into packing (name) values (?)"), {QString::fromLatin1(p)});
        db_conn.execute(QStringLiteral("insert into tbl_client (code, name, acc_group, family_code) values "
                                       "('A1', 'ANIL', 'CUSTOMERS', 'FAM'), ('B1', 'BABU', 'CUSTOMERS', ''), "
                                       "('F1', 'ANIL FARM', 'FARMERS', 'FAM')"));
    }

    void issue_numbers_leave_journals_out() {
        QCOMPARE(crates::next_issue_number(db_conn, 1), 1);
        QCOMPARE(crates::next_journal_number(db_conn, 1), 99999);
        db_conn.execute(QStringLiteral("insert into careti1 (stk_no, sale_type) values (7, 0), (150000, 99)"));
        db_conn.execute(QStringLiteral("insert into caretr1 (stk_no, sale_type) values (200000, 0), (100003, 99)"));
        QCOMPARE(crates::next_issue_number(db_conn, 1), 8);
        QCOMPARE(crates::next_journal_number(db_conn, 1), 100004);
    }

    void issue_voucher_saves_lines_under_one_number() {
        ScriptedDialogs dialogs;
        preset_crate_packing = QStringLiteral(" crate big ");
        caret_issue& f = fresh<caret_issue>();
        QCOMPARE(f.caption(), QStringLiteral("Caret Issue Voucher"));
        QCOMPARE(f.lrct_no.caption(), QStringLiteral("1"));
        QCOMPARE(f.mlabel.caption(), QStringLiteral("ANIL"));
        QCOMPARE(f.Command2.caption(), QStringLiteral("&Save"));
        QCOMPARE(f.Combo1.list_count(), 2);   // crate packings only
        QCOMPARE(f.Combo1.text(), QStringLiteral("CRATE BIG"));
        f.rct_Date.set_text(QStringLiteral("05/04/2020"));
        for (const char* qty : {"10", "-3", "2.5"}) {
            f.txt_qty.set_text(QString::fromLatin1(qty));
            test::click(f.Command2);
            QCOMPARE(dialogs.last_message(), QStringLiteral("saved"));
            QCOMPARE(f.txt_qty.text(), QString());
        }
        // After each saved line the first crate type is chosen again.
        QCOMPARE(rows(QStringLiteral("select stk_no, client_code, name, bag, pkg_code, date, sale_type from careti1 "
                                     "order by id")),
                 QStringLiteral("1:A1:ANIL:10:CRATE BIG:05/04/2020:0;1:A1:ANIL:-3:CRATE 20KG:05/04/2020:0;"
                                "1:A1:ANIL:2.5:CRATE 20KG:05/04/2020:0"));
    }

    void wrong_entries_store_nothing_data() {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("crate");
        QTest::addColumn<QString>("focus");
        QTest::newRow("empty quantity") << "" << "CRATE BIG" << "txt_qty";
        QTest::newRow("zero") << "0" << "CRATE BIG" << "txt_qty";
        QTest::newRow("letters after digits") << "5x" << "CRATE BIG" << "txt_qty";
        QTest::newRow("crate type not listed") << "5" << "CRATE SMALL" << "Combo1";
        QTest::newRow("no crate type") << "5" << "" << "Combo1";
    }
    void wrong_entries_store_nothing() {
        QFETCH(QString, qty);
        QFETCH(QString, crate);
        QFETCH(QString, focus);
        ScriptedDialogs dialogs;
        caret_issue& f = fresh<caret_issue>();
        f.Combo1.set_text(crate);
        f.txt_qty.set_text(qty);
        f.Command2_Click();
        QCOMPARE(dialogs.shown().back().title, QStringLiteral("Wrong Entry"));
        QCOMPARE(dialogs.last_message(), QStringLiteral("Wrong Entry"));
        QCOMPARE(count(QStringLiteral("select count(*) from careti1")), 0);
        QVERIFY(!f.voucher_saved);
        test::settle();
        QVERIFY(f.control(focus)->has_focus());
    }

    void journal_writes_both_sides_data() {
        QTest::addColumn<bool>("ledger_party_debit");
        QTest::addColumn<QString>("issue_row");
        QTest::addColumn<QString>("receipt_row");
        QTest::newRow("Debit/Issue") << true << "99999:A1:ANIL:5:BABU:99" << "99999:B1:BABU:5:ANIL:99";
        QTest::newRow("Credit/Receive") << false << "99999:B1:BABU:5:ANIL:99" << "99999:A1:ANIL:5:BABU:99";
    }
    void journal_writes_both_sides() {
        QFETCH(bool, ledger_party_debit);
        QFETCH(QString, issue_row);
        QFETCH(QString, receipt_row);
        ScriptedDialogs dialogs;
        caret_Journal& f = fresh<caret_Journal>();
        QCOMPARE(f.caption(), QStringLiteral("Caret Journal"));
        QCOMPARE(f.lrct_no.caption(), QStringLiteral("99999"));
        QVERIFY(f.Option1.value());
        QCOMPARE(f.drcr.caption(), QStringLiteral("Credit"));
        if (!ledger_party_debit) {
            test::click(f.Option2);
            QCOMPARE(f.drcr.caption(), QStringLiteral("Debit"));
        }
        QCOMPARE(f.cmb_name.list_count(), 3);
        const auto b1 = std::find(f.party_codes.begin(), f.party_codes.end(), QStringLiteral("B1"));
        f.cmb_name.set_list_index(int(b1 - f.party_codes.begin()));
        QVERIFY(f.cmb_name.text().startsWith(QStringLiteral("BABU")));
        f.txt_qty.set_text(QStringLiteral("5"));
        test::click(f.Command2);
        QCOMPARE(dialogs.last_message(), QStringLiteral("saved"));
        const QString cols = QStringLiteral("stk_no, client_code, name, bag, cash_name, sale_type");
        QCOMPARE(rows(QStringLiteral("select ") + cols + QStringLiteral(" from careti1")), issue_row);
        QCOMPARE(rows(QStringLiteral("select ") + cols + QStringLiteral(" from caretr1")), receipt_row);
        // Deleted as a whole, though its number is above 99998; other rows stay.
        db_conn.execute(QStringLiteral("insert into careti1 (stk_no, sale_type, bag) values (99999, 0, 1)"));
        QCOMPARE(crates::delete_crate_journal(db_conn, 1, 99999), 2);
        QCOMPARE(count(QStringLiteral("select count(*) from careti1")), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from caretr1")), 0);
    }

    void journal_needs_a_listed_counter_party() {
        ScriptedDialogs dialogs;
        caret_Journal& f = fresh<caret_Journal>();
        f.cmb_name.set_text(QStringLiteral("NOBODY"));
        f.txt_qty.set_text(QStringLiteral("5"));
        f.Command2_Click();
        QCOMPARE(dialogs.last_message(), QStringLiteral("Wrong Entry"));
        QCOMPARE(count(QStringLiteral("select count(*) from careti1")) + count(QStringLiteral("select count(*) from caretr1")),
                 0);
    }

    void printed_voucher_names_the_crates_in_words() {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) QSKIP("pdftotext is not installed");
        crate_save_only = false;
        company_name = QStringLiteral("SHREE TRADERS");
        dbf_db.open(home->file(QStringLiteral("c:\\tavrox")));
        QFile tpl(QStringLiteral(TAVRO_SOURCE_DIR "/reports/crt_voc.rpt"));
        QVERIFY(tpl.open(QIODevice::ReadOnly));
        home->write_file(QStringLiteral("c:\\tavrox\\report\\crt_voc.rpt"), tpl.readAll());
        QTemporaryDir pdfs;
        reports::CapturedReports captured(pdfs.path());
        ScriptedDialogs dialogs;
        caret_issue& f = fresh<caret_issue>();
        QCOMPARE(f.Command2.caption(), QStringLiteral("&Print"));
        f.rct_Date.set_text(QStringLiteral("05/04/2020"));
        f.txt_qty.set_text(QStringLiteral("25"));
        test::click(f.Command2);
        QCOMPARE(int(captured.runs().size()), 1);
        QVERIFY2(captured.runs()[0].ok, qPrintable(captured.runs()[0].error));
        const DbfRows feed = dbf_db.rows(QStringLiteral("dbill"));
        QCOMPARE(int(feed.size()), 1);
        QCOMPARE(feed[0]["city"].toString().trimmed(), QStringLiteral("Twenty Five Only"));
        const QString text = pdf_text(captured.runs()[0].pdf_file);
        for (const char* s : {"SHREE TRADERS", "Crate Voucher", "ANIL", "CRATE 20KG", "Twenty Five Only", "05/04/2020"})
            QVERIFY2(text.contains(QLatin1String(s)), qPrintable(text));
        // The form is ready for the next voucher.
        QCOMPARE(f.lrct_no.caption(), QStringLiteral("2"));
        QCOMPARE(f.txt_qty.text(), QString());
    }

    void two_clerks_never_share_a_voucher_number() {
        constexpr int kEach = 15;
        std::atomic<int> ready{0};
        QStringList failures;
        auto clerk = [&](int who) {
            try {
                Db db(QStringLiteral("crate_clerk_%1").arg(who));
                db.open(tdb->params());
                ++ready;
                while (ready < 2) std::this_thread::yield();
                for (int i = 0; i < kEach; ++i) {
                    // Both open a voucher at once: the same number is proposed to both.
                    crates::CrateVoucher v(db, crates::CrateVoucher::Kind::Issue, 1);
                    for (double bag : {1.0, 2.0})
                        v.save_issue({QStringLiteral("C%1").arg(who), QString(), bag, QStringLiteral("CRATE BIG"),
                                      QStringLiteral("05/04/2020"), QString()});
                }
            } catch (const std::exception& e) {
                failures << QString::fromUtf8(e.what());
            }
        };
        std::thread a(clerk, 0), b(clerk, 1);
        a.join();
        b.join();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
        QCOMPARE(count(QStringLiteral("select count(distinct stk_no) from careti1")), 2 * kEach);
        // Each voucher holds the two lines of one clerk.
        QCOMPARE(count(QStringLiteral("select count(*) from (select stk_no from careti1 group by stk_no "
                                      "having count(distinct client_code) > 1 or count(*) <> 2) x")),
                 0);
    }

    void crate_statement_of_a_date_data() {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("all_firms");
        QTest::addColumn<QString>("feed");      // dbill rows: party/packing/qty/firm
        QTest::addColumn<QString>("crall");     // CRALL rows: party and its filled columns
        QTest::addColumn<QString>("formula");
        const QString sale_rows = "RAM/20 KG/5/;*LOADER/20 KG/4/1;*XX/BIG/1/1;#Cash Sale ../BIG/2/";
        QTest::newRow("sale, one firm") << "" << 0 << false << sale_rows << ""
                                        << "mtype = 'Sale Details     Date =    05/04/2020 Firm  K1'";
        QTest::newRow("issue prints the packing whole")
            << "" << 1 << false << "RAM/CRATE 20 KG/6/" << "" << "mtype = 'Crate Issue Details     Date =    05/04/2020 Firm  K1'";
        QTest::newRow("JV, all firms: the cross table")
            << "JV" << 0 << true
            << "RAM/CRATE 20 KG/5/;*LOADER/CRATE 20 KG/4/1;*XX/CRATE BIG/1/1;#Cash Sale ../CRATE BIG/2/;RAM/CRATE BIG/7/"
            << "RAM:A1=5;*LOADER:A1=4;*XX:A3=1;#Cash Sale ..:A3=2;RAM:B3=7" << "MDATE = '05/04/2020'";
    }
    void crate_statement_of_a_date() {
        QFETCH(QString, variant);
        QFETCH(int, kind);
        QFETCH(bool, all_firms);
        QFETCH(QString, feed);
        QFETCH(QString, crall);
        QFETCH(QString, formula);
        dbf_db.open(home->file(QStringLiteral("c:\\tavrox")));
        db_conn.execute(QStringLiteral("delete from packing"));
        db_conn.execute(QStringLiteral("insert into packing (name, brd_per_bag) values ('CRATE 20 KG', 1), "
                                       "('CRATE BIG', 5), ('BORI', 1)"));
        db_conn.execute(QStringLiteral("insert into tbl_client (code, name) values ('L1', 'LOADER')"));
        db_conn.execute(QStringLiteral(
            "insert into sale1 (date, client_code, name, pkg_code, bag, load_cust, cash_name, pursale_type) values "
            "('05/04/2020', 'R1', 'RAM', 'CRATE 20 KG', 3, '', '', ''), ('05/04/2020', 'R1', 'RAM', 'CRATE 20 KG', 2, '', '', ''), "
            "('05/04/2020', 'LOAD', '', 'CRATE 20 KG', 4, 'L1', '', ''), "
            "('05/04/2020', 'SPECIAL', '', 'CRATE BIG', 1, 'ZZ', '', 'LOAD'), "
            "('05/04/2020', 'CASHSALE', '', 'CRATE BIG', 2, '', ' ', ''), "
            "('06/04/2020', 'R1', 'RAM', 'CRATE 20 KG', 9, '', '', ''), ('05/04/2020', 'R1', 'RAM', 'BORI', 9, '', '', '')"));
        db_conn.execute(QStringLiteral("insert into sale2 (date, client_code, name, pkg_code, bag) values "
                                       "('05/04/2020', 'R1', 'RAM', 'CRATE BIG', 7)"));
        db_conn.execute(QStringLiteral("insert into careti1 (date, client_code, name, pkg_code, bag) values "
                                       "('05/04/2020', 'R1', 'RAM', 'CRATE 20 KG', 6)"));
        crates::CrateStatementRequest rq;
        rq.date = QStringLiteral("05/04/2020");
        rq.kind = crates::CrateStatementKind(kind);
        rq.all_firms = all_firms;
        rq.variant = variant;
        rq.company_name = QStringLiteral("SHREE TRADERS");
        rq.branch_code = QStringLiteral("K1");
        const crates::CrateStatementPrint p = crates::write_crate_statement(db_conn, dbf_db, rq);
        QCOMPARE(p.formula, formula);
        QStringList got;
        for (const auto& r : dbf_db.rows(QStringLiteral("dbill"))) {
            got << QStringList{r["cust_name"].toString().trimmed(), r["packing"].toString().trimmed(),
                               QString::number(r["qty"].toDouble()),
                               r["rate1"].toDouble() ? QString::number(r["rate1"].toDouble()) : QString()}
                       .join('/');
            QCOMPARE(r["comp_name"].toString().trimmed(), QStringLiteral("SHREE TRADERS"));
            QCOMPARE(r["address1"].toString().trimmed(), QStringLiteral("05/04/2020"));
        }
        QCOMPARE(got.join(';'), feed);
        if (!crall.isEmpty()) {
            QStringList cross;
            for (const auto& r : dbf_db.rows(QStringLiteral("CRALL"))) {
                QStringList filled;
                for (char firm = 'A'; firm <= 'G'; ++firm)
                    for (int k = 1; k <= 3; ++k) {
                        const QString col = QString(QChar(firm)) + QString::number(k);
                        if (r[col].toDouble() != 0) filled << col + '=' + QString::number(r[col].toDouble());
                    }
                cross << r["name"].toString().trimmed() + ':' + filled.join(',');
            }
            QCOMPARE(cross.join(';'), crall);
            QCOMPARE(p.report_file, QStringLiteral("c:\\tavrox\\report\\CRALL.rpt"));
        } else {
            QCOMPARE(p.report_file, QStringLiteral("c:\\tavrox\\report\\crt_Rep.rpt"));
        }
        // Printed through its template.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) return;
        const QString base = QFileInfo(QString(p.report_file).replace('\\', '/')).fileName();
        QFile tpl(QStringLiteral(TAVRO_SOURCE_DIR "/reports/") + base);
        QVERIFY(tpl.open(QIODevice::ReadOnly));
        home->write_file(QStringLiteral("c:\\tavrox\\report\\") + base, tpl.readAll());
        QTemporaryDir pdfs;
        reports::CapturedReports captured(pdfs.path());
        ScriptedDialogs dialogs;
        ReportControl crep;
        crep.set_report_file_name(p.report_file);
        crep.set_data_files(0, p.data_file);
        crep.set_formulas(0, p.formula);
        QVERIFY(crep.set_action(1));
        const QString text = pdf_text(captured.runs().back().pdf_file);
        QVERIFY2(text.contains(QStringLiteral("RAM")) && text.contains(QStringLiteral("05/04/2020")), qPrintable(text));
    }

    void crate_statement_without_crate_packings_writes_nothing() {
        dbf_db.open(home->file(QStringLiteral("c:\\tavrox")));
        db_conn.execute(QStringLiteral("delete from packing"));
        crates::CrateStatementRequest rq;
        rq.date = QStringLiteral("05/04/2020");
        QVERIFY(crates::write_crate_statement(db_conn, dbf_db, rq).no_crates);
    }

    void family_crate_balances_data() {
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QStringList>("lines");
        const QString dashes(37, QLatin1Char('-'));
        QTest::newRow("family of two") << "A1" << "FAM"
                                       << QStringList{"CRATE 20KG -> 0", "CRATE BIG -> 12", "", dashes, "Total      -> 12"};
        QTest::newRow("blank family: the party alone") << "B1" << " "
                                                       << QStringList{"CRATE BIG -> -2", "", dashes, "Total      -> -2"};
        QTest::newRow("no crates") << "ZZ" << "" << QStringList{};
    }
    void family_crate_balances() {
        QFETCH(QString, party);
        QFETCH(QString, family);
        QFETCH(QStringList, lines);
        db_conn.execute(QStringLiteral(
            "insert into sale1 (client_code, load_cust, cash_code, pkg_code, bag) values "
            "('A1', '', '', 'CRATE BIG', 4), ('X', 'F1', '', 'CRATE BIG', 3), ('X', '', 'A1', 'BORI 50', 9), "
            "('X', '', '', 'CRATE BIG', 50)"));
        db_conn.execute(QStringLiteral("insert into careto2 (client_code, pkg_code, bag) values ('F1', 'CRATE BIG', 5)"));
        db_conn.execute(QStringLiteral("insert into careti1 (client_code, pkg_code, bag) values ('A1', 'CRATE 20KG', 5), "
                                       "('A1', 'CRATE LOST', 7)"));
        db_conn.execute(QStringLiteral("insert into caretr1 (client_code, pkg_code, bag) values ('A1', 'CRATE 20KG', 5), "
                                       "('B1', 'CRATE BIG', 2)"));
        const QStringList codes = crates::family_party_codes(db_conn, party, family);
        QCOMPARE(crates::crate_balance_lines(crates::family_crate_balances(db_conn, codes, {1, 2})), lines);
        // One firm only: the opening of firm 2 is not counted.
        if (party == QLatin1String("A1"))
            QCOMPARE(crates::crate_balance_lines(crates::family_crate_balances(db_conn, codes, {1})).at(1),
                     QStringLiteral("CRATE BIG -> 7"));
    }
};

QTEST_MAIN(TstCrateVouchers)
#include "tst_crate_vouchers.moc"
