// The cash book of worked days against hand figures: the opening from the books, cash receipts
// with a discount, a payment, a bank payment on both sides, contras both ways, a cash sale and the
// collection discount; the closing is the next day's opening under the cash-sale settings; the
// range display lays the days one below the other; the print feed holds the grid.
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include "accounts/cash_book.h"
#include "accounts/cash_book_form.h"
#include "accounts/cash_book_prints.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "platform/db/db.h"
#include "platform/dbf/dbf.h"
#include "support/keys.h"
#include "support/test_db.h"
#include "support/test_env.h"

using namespace tavro;

namespace {
// A side as "amount particulars [narration] #vno" entries, blank rows as "-".
QStringList side(const std::vector<CashBookLine>& lines) {
    QStringList out;
    for (const CashBookLine& l : lines) {
        if (l.blank) {
            out << QStringLiteral("-");
            continue;
        }
        QString s = QString::number(l.amount) + QLatin1Char(' ') + l.particulars.trimmed();
        if (l.has_narration && !l.narration.isEmpty()) s += QStringLiteral(" [") + l.narration + QLatin1Char(']');
        if (!l.vno.isEmpty()) s += QStringLiteral(" #") + l.vno;
        out << s;
    }
    return out;
}

CashBookOptions cash_here() {
    CashBookOptions o;
    o.firm = 1;
    o.cash_here = true;
    o.split_date = QStringLiteral("01/04/2013");
    return o;
}
} // namespace

class TstCashBook : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<TestHome> home;
    std::unique_ptr<FixedClock> clock;

    // The cash book window with "Cash Sale Here" set, in one-date or date-range mode.
    gNEWCASHBK& open_book(bool range) {
        set_setup_value(QStringLiteral("cash_here"), 1);
        dbf_db.open(home->file(QStringLiteral("c:\\tavrox")));
        auto& f = form<gNEWCASHBK>();
        test::show_and_activate(f);
        f.moredate.set_value(range ? 1 : 0);
        f.moredate_Click();
        return f;
    }

private slots:
    void initTestCase() {
        tdb = std::make_unique<TestDatabase>(QStringLiteral("cash_book"));
        home = std::make_unique<TestHome>();
        clock = std::make_unique<FixedClock>(QStringLiteral("05/04/2020"));
        firm_no = 1;
        cash_book_kind = 1;
    }
    void cleanupTestCase() {
        delete form_if_exists<gNEWCASHBK>();
        delete form_if_exists<aNEWCASHBK>();
        tdb.reset();
        home.reset();
    }
    void init() {
        tdb->clear_tables();
        db_conn.execute(QStringLiteral("insert into client_open (client_id, amount, firm) values ('CA3', 1000, 1), "
                                       "('CA3', 5, 2)"));
        db_conn.execute(QStringLiteral(
            "insert into cash1 (voc_no, vdate, type, debit_acc, dname, credit_acc, cname, debit_amt, credit_amt, disc, "
            "extra, narration, udhar, firm) values "
            "(1, '04/04/2020', 'CR', 'CA3', 'CASH', 'R1', 'RAM', 200, 200, 0, 0, NULL, 0, 0), "
            "(3, '05/04/2020', 'CR', 'CA3', 'CASH', 'R2', 'SHYAM', 100, 100, 0, 0, NULL, 0, 0), "
            "(2, '05/04/2020', 'CR', 'CA3', 'CASH', 'R1', 'RAM', 500, 500, 20, 0, 'dues', 0, 0), "
            "(4, '05/04/2020', 'CP', 'P1', 'PAVAN', 'CA3', 'CASH', 300, 300, 0, 0, 'rent', 0, 0), "
            "(5, '05/04/2020', 'CT', 'B1', 'SBI', 'CA3', 'CASH', 150, 150, 0, 0, NULL, 0, 0), "
            "(6, '05/04/2020', 'CT', 'CA3', 'CASH', 'B1', 'SBI', 50, 50, 0, 0, NULL, 0, 0), "
            "(7, '05/04/2020', 'BP', 'P2', 'GOPAL', 'B1', 'SBI', 400, 400, 0, 0, NULL, 0, 0), "
            "(8, '5/4/2020', 'CR', 'CA3', 'CASH', 'R2', 'SHYAM', 999, 999, 0, 0, NULL, 0, 0)"));
        // Cash sales: one line without commission the day before, one with commission on the day.
        db_conn.execute(QStringLiteral("insert into sale1 (date, client_code, net_amt, amt, comm) values "
                                       "('04/04/2020', 'CASHSALE', 300, 300, 0), "
                                       "('05/04/2020', 'CASHSALE', 1000, 1000, 10), "
                                       "('05/04/2020', 'R1', 7000, 7000, 10)"));
    }

    void worked_day_against_hand_figures() {
        const CashBookDay day = build_cash_book_day(db_conn, cash_here(), QStringLiteral("05/04/2020"));
        // 1000 of the year + 200 received + 300 of cash sales; the undated-form voucher 8 counts nowhere.
        QCOMPARE(day.opening, 1500.0);
        QCOMPARE(side(day.receipts), (QStringList{"1500 Opening Balance", "1000 Cash Sale", "520 RAM [dues] #2",
                                                  "100 SHYAM #3", "400 SBI #7", "50 SBI #6"}));
        QCOMPARE(side(day.payments), (QStringList{"300 PAVAN [rent] #4", "400 GOPAL #7", "150 SBI #5",
                                                  "20 CREDIT DISCOUNT [CASH  COLLECTION]"}));
        QCOMPARE(day.receipt_total, 3570.0);
        QCOMPARE(day.payment_total, 870.0);
        QCOMPARE(day.closing, 2700.0);

        const CashBookDay next = build_cash_book_day(db_conn, cash_here(), QStringLiteral("06/04/2020"));
        QCOMPARE(next.opening, 2700.0);
        QCOMPARE(side(next.receipts), QStringList{"2700 Opening Balance"});
        QVERIFY(next.payments.empty());
    }

    // Whatever the cash-sale settings, the sides add up to the closing and the closing is the next
    // day's opening.
    void closing_is_next_opening_data() {
        QTest::addColumn<bool>("flat");
        QTest::addColumn<bool>("auto_disc");
        QTest::addColumn<bool>("here");
        QTest::addColumn<bool>("commission");
        QTest::addColumn<bool>("agent");
        QTest::addColumn<double>("closing");
        QTest::newRow("cash sale here") << false << false << true << false << false << 2700.0;
        QTest::newRow("flat 2%, less on the row") << true << false << true << false << false << 2680.0;
        QTest::newRow("flat 2%, discount row") << true << true << true << false << false << 2680.0;
        QTest::newRow("commission firm, sales elsewhere") << false << false << false << true << false << 2700.0;
        QTest::newRow("commission agent, no sales") << false << false << true << true << true << 1400.0;
    }
    void closing_is_next_opening() {
        QFETCH(bool, flat);
        QFETCH(bool, auto_disc);
        QFETCH(bool, here);
        QFETCH(bool, commission);
        QFETCH(bool, agent);
        QFETCH(double, closing);
        CashBookOptions o = cash_here();
        o.cash_disc_2 = flat;
        o.cashsaledisc = auto_disc;
        o.cash_here = here;
        o.commission_firm = commission;
        o.agent = agent;
        const CashBookDay day = build_cash_book_day(db_conn, o, QStringLiteral("05/04/2020"));
        QCOMPARE(day.closing, closing);
        QCOMPARE(round_money(day.receipt_total - day.payment_total), closing);
        QCOMPARE(cash_opening(db_conn, o, QStringLiteral("06/04/2020")), closing);
    }

    // A range read at once gives each day exactly as the day read alone: the running opening,
    // the sides and the closing, in every book, the older one included.
    void range_days_equal_single_days() {
        db_conn.execute(QStringLiteral("insert into tbl_client (code, name, client_group) values ('R1', 'RAM', 'J61')"));
        db_conn.execute(QStringLiteral(
            "insert into cash1 (voc_no, vdate, type, debit_acc, dname, credit_acc, cname, debit_amt, credit_amt, disc, firm) "
            "values (11, '07/04/2020', 'CP', 'P1', 'PAVAN', 'CA3', 'CASH', 33.335, 33.335, 0, 1), "
            "(12, '07/04/2020', 'JEC', 'P1', 'PAVAN', 'R1', 'RAM', 12, 12, 1.5, 2)"));
        db_conn.execute(QStringLiteral("insert into sale1 (date, client_code, net_amt, amt, comm) values "
                                       "('07/04/2020', 'CASHSALE', 100.25, 100.25, 1)"));
        std::vector<CashBookOptions> books(5, cash_here());
        books[1].combined = true;
        books[1].cash_disc_2 = true;
        books[2].mode = CashBookMode::Bank;
        books[3].older = true;
        books[3].commission_firm = true;
        books[4].agent = true;
        books[4].remark_udhar = books[4].udhar_collection = true;
        for (const CashBookOptions& o : books) {
            std::vector<CashBookDay> days;
            const int n = build_cash_book_days(db_conn, o, QStringLiteral("03/04/2020"), QStringLiteral("08/04/2020"),
                                               [&](const CashBookDay& d) { days.push_back(d); });
            QCOMPARE(n, 6);
            for (const CashBookDay& d : days) {
                const CashBookDay alone = build_cash_book_day(db_conn, o, d.date);
                QCOMPARE(d.opening, alone.opening);
                QCOMPARE(side(d.receipts), side(alone.receipts));
                QCOMPARE(side(d.payments), side(alone.payments));
                QCOMPARE(d.closing, alone.closing);
            }
            for (size_t i = 0; i + 1 < days.size(); ++i)
                if (days[i].shows_opening) QCOMPARE(days[i].closing, days[i + 1].opening);
        }
        // Dates that are no dates, or a range that runs backwards: no day.
        const auto none = [](const CashBookDay&) { QFAIL("no day expected"); };
        QCOMPARE(build_cash_book_days(db_conn, cash_here(), QStringLiteral("5/4/2020"), QStringLiteral("06/04/2020"), none), 0);
        QCOMPARE(build_cash_book_days(db_conn, cash_here(), QStringLiteral("06/04/2020"), QStringLiteral("05/04/2020"), none), 0);
    }

    // Udhar marks derived from the parties, the collection summary, split payments, bank book rows.
    void summaries_and_other_books() {
        db_conn.execute(QStringLiteral("insert into tbl_client (code, name, client_group) values ('R1', 'RAM', 'J61'), "
                                       "('R2', 'SHYAM', 'J612')"));
        db_conn.execute(QStringLiteral(
            "insert into cash1 (voc_no, vdate, type, debit_acc, dname, credit_acc, cname, debit_amt, credit_amt, disc, "
            "extra, d5, narration, udhar, vdate_r, firm) values "
            "(9, '05/04/2020', 'CP', 'P3', 'MANY', 'CA3', 'CASH', 90, 90, 0, 0, 0, NULL, 0, 'MIX', 0), "
            "(10, '05/04/2020', 'BR', 'B1', 'SBI', 'R1', 'RAM', 500, 0, 0, 0, 600, NULL, 0, '', 0)"));
        db_conn.execute(QStringLiteral("insert into sub_pmt1 (vno, vtype, name, dramt) values (9, 'CP', 'X', 60), "
                                       "(9, 'CP', 'Y', 30)"));
        CashBookOptions o = cash_here();
        o.remark_udhar = true;
        o.udhar_collection = true;
        o.club_cash_only = true;
        CashBookDay day = build_cash_book_day(db_conn, o, QStringLiteral("05/04/2020"));
        // RAM and SHYAM are customers: their cash receipts go into one row with RAM's discount.
        QCOMPARE(side(day.receipts).mid(0, 3),
                 (QStringList{"1500 Opening Balance", "620 UDHAR COLLECTION (Cash) #UC(05-04)", "1000 Cash Sale"}));
        QCOMPARE(side(day.payments).mid(2, 3), (QStringList{"60 MANY ( X ) [Multi] #9", "30 MANY ( Y ) [Multi] #9", "-"}));
        // The books are not rewritten by the display.
        QCOMPARE(db_conn.scalar(QStringLiteral("select sum(udhar) from cash1")).toInt(), 0);
        QCOMPARE(day.closing, 2610.0);

        // Firm codes beginning JV count group J61 alone: SHYAM's receipt is listed again.
        o.variant_code = QStringLiteral("JV1");
        day = build_cash_book_day(db_conn, o, QStringLiteral("05/04/2020"));
        QCOMPARE(side(day.receipts).mid(1, 3),
                 (QStringList{"520 UDHAR COLLECTION (Cash) #UC(05-04)", "1000 Cash Sale", "100 SHYAM #3"}));

        // Bank book: no opening; a customer's bank receipt whose interest exceeds it shows the excess
        // as a payment and keeps two payment rows; the bank payment follows.
        o = cash_here();
        o.mode = CashBookMode::Bank;
        o.remark_udhar = true;
        day = build_cash_book_day(db_conn, o, QStringLiteral("05/04/2020"));
        QVERIFY(!day.shows_opening);
        QCOMPARE(side(day.receipts), (QStringList{"-", "400 SBI #7", "50 SBI #6"}));
        QCOMPARE(side(day.payments), (QStringList{"100 RAM #10", "-", "400 GOPAL #7", "150 SBI #5", "20 CREDIT DISCOUNT [CASH  COLLECTION]"}));
    }

    // The older daily cash book: receipts with their discount, every voucher on the sides it touches,
    // the discounts by firm; a commission firm sums its customers' cash receipts and takes the
    // commission cash sales less 2 %.
    void older_book() {
        db_conn.execute(QStringLiteral("insert into tbl_client (code, name, client_group) values ('R1', 'RAM', 'J61')"));
        CashBookOptions o = cash_here();
        o.older = true;
        CashBookDay day = build_cash_book_day(db_conn, o, QStringLiteral("05/04/2020"));
        QCOMPARE(side(day.receipts), (QStringList{"1500 Opening Balance", "1000 Cash Sale", "520 RAM [dues] #2",
                                                  "100 SHYAM #3", "400 SBI #7", "50 SBI #6", "-"}));
        QCOMPARE(side(day.payments), (QStringList{"300 PAVAN [rent] #4", "400 GOPAL #7", "150 SBI #5",
                                                  "20 FIRM 1 [DISCOUNT]"}));
        QCOMPARE(day.closing, 2700.0);
        QCOMPARE(round_money(day.receipt_total - day.payment_total), 2700.0);

        o.commission_firm = true;
        day = build_cash_book_day(db_conn, o, QStringLiteral("05/04/2020"));
        QCOMPARE(side(day.receipts).mid(0, 4), (QStringList{"1200 Opening Balance", "980 Cash Sale",
                                                            "520 UDHAR COLLECTION CASH", "100 SHYAM #3"}));
        QCOMPARE(day.closing, 2380.0);
        QCOMPARE(round_money(day.receipt_total - day.payment_total), 2380.0);
        QCOMPARE(build_cash_book_day(db_conn, o, QStringLiteral("06/04/2020")).opening, 2380.0);
    }

    void range_display_and_print_feed() {
        reports::CapturedReports captured;
        ScriptedDialogs dialogs;
        auto& f = open_book(true);
        f.Text1.set_text(QStringLiteral("04/04/2020"));
        f.Text2.set_text(QStringLiteral("05/04/2020"));
        f.multi_click_Click();
        const FlexGrid& g = f.g;
        QCOMPARE(g.text_matrix(1, 2), QStringLiteral("Date = 04/04/2020"));
        // Day one: opening 1000, cash sale 300, RAM 200; its total and closing below.
        QCOMPARE(g.text_matrix(3, 2), QStringLiteral("Opening Balance "));
        QCOMPARE(g.text_matrix(6, 2), QStringLiteral("Total"));
        QCOMPARE(g.text_matrix(7, 7), QStringLiteral("Closing Balance"));
        QCOMPARE(val(g.text_matrix(7, 6)), 1500.0);
        QCOMPARE(g.text_matrix(9, 7), QStringLiteral("Date = 05/04/2020"));
        QCOMPARE(val(g.text_matrix(11, 1)), 1500.0);
        QCOMPARE(g.text_matrix(18, 7), QStringLiteral("Closing Balance"));
        QCOMPARE(val(g.text_matrix(18, 6)), 2700.0);
        QCOMPARE(f.receipt_row, 18);
        QVERIFY(!f.progress.visible());

        // One day, printed: the feed holds the grid rows up to the longer side's next row.
        f.moredate.set_value(0);
        f.moredate_Click();
        f.Text1.set_text(QStringLiteral("05/04/2020"));
        f.Command1_Click();
        QCOMPARE(f.mclose.caption().trimmed(), QStringLiteral("2700.000"));
        f.Command8_Click();
        const DbfRows rows = dbf_db.rows(QStringLiteral("cashbk"));
        QCOMPARE(int(rows.size()), 7);
        QCOMPARE(rows[0]["drname"].toString().trimmed(), QStringLiteral("Opening Balance"));
        QCOMPARE(rows[2]["cramt"].toDouble(), 150.0);
        QCOMPARE(rows[3]["crname"].toString().trimmed(), QStringLiteral("CREDIT DISCOUNT"));
        QCOMPARE(rows[1]["rht_vno"].toString(), QStringLiteral(" 7"));
        QCOMPARE(rows[5]["rht_vno"].toString(), QStringLiteral(" 0"));
        QCOMPARE(rows[6]["dropen"].toDouble(), 1500.0);
        QCOMPARE(rows[6]["drclose"].toDouble(), 2700.0);
        QCOMPARE(f.crep.report_file_name(), QStringLiteral("C:\\tavrox\\REPORT\\CASHBK.RPT"));
    }

    // The day printed through both templates, read back from the PDF.
    void templates_print_the_book() {
        if (!test::can_read_pdf()) QSKIP("pdftotext is not installed (package poppler-utils)");
        company_name = QStringLiteral("Shree Traders");
        QVERIFY(test::install_report_templates(*home, {"CASHBK.rpt", "aCASHBK.rpt"}));
        QTemporaryDir out;
        reports::CapturedReports captured(out.path());
        ScriptedDialogs dialogs;
        auto& f = open_book(false);
        f.Text1.set_text(QStringLiteral("05/04/2020"));
        f.Command1_Click();
        for (bool audit : {false, true}) {
            f.audit_run = audit;
            f.Command8_Click();
            const ReportRun& run = captured.runs().back();
            QVERIFY2(run.ok, qPrintable(run.error));
            const QString text = test::pdf_text(run.pdf_file);
            const auto has = [&](const QString& re) { return text.contains(QRegularExpression(re)); };
            QVERIFY2(has(QStringLiteral("Shree Traders")), qPrintable(text));
            QVERIFY(has(QStringLiteral("Cash Book for The Date = 05/04/2020")));
            QVERIFY(has(QStringLiteral("1500\\.00\\s+Opening Balance[\\s\\S]*300\\.00\\s+PAVAN\\s+rent\\s+4")));
            QVERIFY(has(QStringLiteral("520\\.00\\s+RAM\\s+dues\\s+2\\s+150\\.00\\s+SBI\\s+5")));
            QVERIFY(has(QStringLiteral("20\\.00\\s+CREDIT DISCOUNT\\s+CASH\\s+COLLECTION")));
            QCOMPARE(has(QStringLiteral("Audit Copy")), audit);
        }
        f.audit_run = false;
    }
};

QTEST_MAIN(TstCashBook)
#include "tst_cash_book.moc"
