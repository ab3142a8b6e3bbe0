// The voucher check list on a worked day: the kinds and narrowing criteria, the totals with the
// discounts, the silent first empty display, and the day list printing exactly what was shown.
#include <QtTest>

#include "accounts/acc_list.h"
#include "core/state.h"
#include "platform/dbf/dbf.h"
#include "support/keys.h"
#include "support/test_db.h"
#include "support/test_env.h"

using namespace tavro;

namespace {
QStringList column(const FlexGrid& g, int c) {
    QStringList out;
    for (int r = 1; r < g.rows(); ++r)
        if (!g.text_matrix(r, 0).isEmpty()) out << g.text_matrix(r, c);
    return out;
}
} // namespace

class TstAccList : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<TestHome> home;
    std::unique_ptr<FixedClock> clock;

    ACC_LIST& open_list() {
        if (auto* f = form_if_exists<ACC_LIST>()) {
            f->hide();
            delete f;
        }
        auto& f = form<ACC_LIST>();
        test::show_and_activate(f);
        return f;
    }

private slots:
    void initTestCase() {
        tdb = std::make_unique<TestDatabase>(QStringLiteral("acc_list"));
        home = std::make_unique<TestHome>();
        clock = std::make_unique<FixedClock>(QStringLiteral("05/04/2020"));
        firm_no = 1;
    }
    void cleanupTestCase() {
        delete form_if_exists<ACC_LIST>();
        tdb.reset();
        home.reset();
    }
    void init() {
        tdb->clear_tables();
        db_conn.execute(QStringLiteral("insert into tbl_client (code, name) values ('R1', 'RAM'), ('CA3', 'CASH')"));
        db_conn.execute(QStringLiteral(
            "insert into cash1 (voc_no, vdate, type, debit_acc, dname, credit_acc, cname, debit_amt, credit_amt, disc, "
            "narration, udhar, firm) values "
            "(2, '05/04/2020', 'CR', 'CA3', 'CASH', 'R1', 'RAM', 100, 100, 5, 'dues', 1, 0), "
            "(1, '05/04/2020', 'CP', 'R1', 'RAM', 'CA3', 'CASH', 40, 40, 0, '', 0, 2), "
            "(3, '05/04/2020', 'JE', 'R1', 'RAM', 'CA3', 'CASH', 0.5, 0.5, 7, 'adj', 0, 2), "
            "(4, '06/04/2020', 'CR', 'CA3', 'CASH', 'R1', 'RAM', 900, 900, 0, '', 1, 0)"));
        db_conn.execute(QStringLiteral("insert into pcash1 (voc_no, vdate, type, debit_acc, dname, credit_acc, cname, "
                                       "debit_amt, credit_amt) values (9, '05/04/2020', 'CR', 'CA3', 'CASH', 'R1', 'RAM', "
                                       "11, 11), (10, '05/04/2020', 'CP', 'CA3', 'CASH', 'R1', 'RAM', 12, 12)"));
    }

    void lists_the_days_lines_with_their_totals() {
        ScriptedDialogs dialogs;
        ACC_LIST& f = open_list();
        QCOMPARE(f.Text1.text(), QStringLiteral("05/04/2020"));
        QCOMPARE(column(f.GRID, 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(f.GRID.text_matrix(2, 6), QStringLiteral("105.00"));   // credit + discount
        QCOMPARE(f.GRID.text_matrix(3, 4), QStringLiteral(".50"));
        QCOMPARE(f.GRID.text_matrix(5, 8), QStringLiteral("12"));         // discounts, two rows below
        QCOMPARE(f.Text3.text(), QStringLiteral("140.5"));
        QCOMPARE(f.Text4.text(), QStringLiteral("152.5"));
        QVERIFY(f.caption().startsWith(QStringLiteral("Account Entry Check List")));
    }

    void criteria_narrow_the_list_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("customers");
        QTest::addColumn<QStringList>("vouchers");
        QTest::newRow("cash receipts") << "zcashr" << false << QStringList{"2"};
        QTest::newRow("journals") << "zjournal" << false << QStringList{"3"};
        QTest::newRow("petty cash received") << "PET_cASH" << false << QStringList{"9"};
        QTest::newRow("customers only") << "zall" << true << QStringList{"2"};
    }
    void criteria_narrow_the_list() {
        QFETCH(QString, option);
        QFETCH(bool, customers);
        QFETCH(QStringList, vouchers);
        ScriptedDialogs dialogs;
        ACC_LIST& f = open_list();
        qobject_cast<OptionButton*>(f.control(option))->set_value(true);
        f.customer_Chk.set_value(customers ? 1 : 0);
        test::click(f.Command1);
        QCOMPARE(column(f.GRID, 0), vouchers);
    }

    void account_and_amount_conditions() {
        ScriptedDialogs dialogs;
        ACC_LIST& f = open_list();
        test::click(f.Check3);   // unticked: the account frame, "Debit Acc"
        QVERIFY(f.ac_frame.visible() && f.dop.value());
        test::choose(f.cmb_name1, QStringLiteral("RAM"));
        test::click(f.Command1);
        QCOMPARE(column(f.GRID, 0), (QStringList{"1", "3"}));
        test::click(f.Check2);
        f.Text5.set_text(QStringLiteral("1"));
        f.Text6.set_text(QStringLiteral("50"));
        test::click(f.Command1);
        QCOMPARE(column(f.GRID, 0), QStringList{"1"});
    }

    void an_empty_display_is_silent_the_first_time() {
        ScriptedDialogs dialogs;
        db_conn.execute(QStringLiteral("delete from cash1"));
        ACC_LIST& f = open_list();
        QVERIFY(dialogs.shown().empty());
        test::click(f.Command1);
        QCOMPARE(dialogs.last_message(), QStringLiteral("NO RECORD TO DISPLAY"));
    }

    void day_list_prints_what_is_shown() {
        dbf_db.open(home->file(QStringLiteral("c:\\tavrox")));
        for (const char* name : {"DAYLIST.rpt", "DAYLISTs.rpt"}) {
            QFile tpl(QStringLiteral(TAVRO_SOURCE_DIR "/reports/") + QLatin1String(name));
            QVERIFY(tpl.open(QIODevice::ReadOnly));
            home->write_file(QStringLiteral("c:\\tavrox\\report\\") + QLatin1String(name), tpl.readAll());
        }
        reports::CapturedReports captured;
        ScriptedDialogs dialogs;
        ACC_LIST& f = open_list();
        f.PET_cASH.set_value(true);
        test::click(f.Command1);
        test::click(f.Command15);
        // Petty cash received is listed and printed alike.
        DbfRows rows = dbf_db.rows(QStringLiteral("dbill"));
        QCOMPARE(int(rows.size()), 1);
        QCOMPARE(rows[0]["inv_no"].toInt(), 9);
        f.zall.set_value(true);
        f.small.set_value(1);
        test::click(f.Command15);
        rows = dbf_db.rows(QStringLiteral("dbill"));
        QCOMPARE(int(rows.size()), 3);
        // The discounts of firm indexes 0 and 2 on every row; the head as typed.
        for (const auto& r : rows) {
            QCOMPARE(r["rate2"].toDouble(), 5.0);
            QCOMPARE(r["trade_rate"].toDouble(), 7.0);
            QCOMPARE(r["add2"].toString().trimmed(), QStringLiteral("Accounts Entry( From 05/04/2020 To 05/04/2020)"));
        }
        QCOMPARE(captured.runs().back().report_file_name, QStringLiteral("c:\\tavrox\\report\\DAYLISTs.rpt"));
        QVERIFY2(captured.runs().back().ok, qPrintable(captured.runs().back().error));
    }

    void cash_balance_button_fills_the_year() {
        fin_start_year = 2020;
        ScriptedDialogs dialogs;
        ACC_LIST& f = open_list();
        test::click(f.Command2);
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from cbalance")).toInt(), 365);
        QCOMPARE(db_conn.scalar(QStringLiteral("select balance from cbalance where `date` = '05/04/2020'")).toDouble(),
                 59.5);
    }
};

QTEST_MAIN(TstAccList)
#include "tst_acc_list.moc"
