// The register screens on the worked day: the cash sale summary, the cash book summary over the
// whole financial year, and the bill register bill-wise and line by line; their workbooks are
// read back from the saved files.
#include <QFile>
#include <QProcess>

#include "platform/app/end_program.h"
#include "reports/register_screen.h"
#include "reports/registers_fixture.h"
#include "support/keys.h"

using namespace tavro;
namespace t = tavro::test;

namespace {

QStringList row_of(const FlexGrid& g, int row, int from, int to) {
    QStringList out;
    for (int c = from; c <= to; ++c) out << g.text_matrix(row, c);
    return out;
}

// The shared strings of a saved workbook (every text the export wrote).
QString workbook_texts(const QString& path, const QString& member = QStringLiteral("xl/sharedStrings.xml")) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, member});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestRegisterScreens : public QObject {
    Q_OBJECT
    t::RegistersFixture fx;
    QStringList opened;

    template <class F> F& screen() {
        F& f = form<F>();
        t::show_and_activate(f);
        return f;
    }

private slots:
    void initTestCase() {
        fx.start(QStringLiteral("register_screens"));
        set_shell_open_hook([this](const QString& p) { opened << p; return true; });
    }
    void init() {
        fx.reset();
        opened.clear();
    }
    void cleanup() {
        for (Form* f : std::initializer_list<Form*>{form_if_exists<sale_summ>(), form_if_exists<cashsumm>(), form_if_exists<pur_regi>()})
            if (f) f->unload();
    }
    void cleanupTestCase() {
        set_shell_open_hook({});
        fx.stop();
    }

    void cash_sale_summary_of_the_day() {
        sale_summ& f = screen<sale_summ>();
        QCOMPARE(f.Text1.text(), t::kDay);
        QCOMPARE(f.view_option.text(), QStringLiteral("All"));
        t::click(f.Command1);
        QCOMPARE(f.g.rows(), 4);
        QCOMPARE(f.g.cols(), 15);
        QCOMPARE(row_of(f.g, 0, 0, 3), (QStringList{"Sno", "DATE", "Gross Amt", "Tavro Tax"}));
        QCOMPARE(row_of(f.g, 1, 0, 10),
                 (QStringList{"1", "15/04/2020", "500.00", ".00", "10.00", ".00", ".00", ".00", "500.00", "5.00", "250.00"}));
        QCOMPARE(row_of(f.g, 2, 0, 2), (QStringList{"", "", "500.00"}));
        // The workbook: N + 3 rows of 15 columns, heads in row 1.
        if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) QSKIP("no unzip program here");
        t::click(f.Command3);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(f.last_workbook()->saved_path(), opened.front());
        const QString texts = workbook_texts(opened.front());
        QVERIFY2(texts.contains(QStringLiteral("Gross Amt")) && texts.contains(QStringLiteral("15/04/2020")), qPrintable(texts));
        // Amount texts land as numbers, as the spreadsheet program reads them.
        QVERIFY(workbook_texts(opened.front(), QStringLiteral("xl/worksheets/sheet1.xml")).contains(QStringLiteral("<v>500</v>")));
        QCOMPARE(f.last_workbook()->sheet(0).text(QStringLiteral("A1")), QStringLiteral("Sno"));
        QCOMPARE(f.last_workbook()->sheet(0).text(QStringLiteral("I3")), QStringLiteral("500.00"));
        QFile::remove(opened.front());
    }

    void no_cash_sale_hides_the_grid() {
        sale_summ& f = screen<sale_summ>();
        f.Text1.set_text(QStringLiteral("01/05/2020"));
        f.Text2.set_text(QStringLiteral("01/05/2020"));
        t::click(f.Command1);
        QCOMPARE(fx.dialogs->last_message(), QStringLiteral("No Record Found"));
        QVERIFY(!f.g.visible());
    }

    // The cash account: opening 600 + 400 of firm 1; on 15/04 received 90 + 10 (discount), the
    // cash sale 500, paid 200 and the discount 10: closing 1390, carried to the next day.
    void cash_book_summary_of_the_year_data() {
        QTest::addColumn<int>("start_year");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("last_day");
        QTest::newRow("2020-21") << 2020 << 365 << "31/03/2021";
        QTest::newRow("leap year 2023-24") << 2023 << 366 << "31/03/2024";
    }
    void cash_book_summary_of_the_year() {
        QFETCH(int, start_year);
        QFETCH(int, days);
        QFETCH(QString, last_day);
        fin_start_year = start_year;
        cashsumm& f = screen<cashsumm>();
        t::click(f.Command1);
        QCOMPARE(f.g.text_matrix(days, 1), last_day);
        QCOMPARE(f.g.text_matrix(days, 0), QString::number(days));
        QCOMPARE(f.g.text_matrix(days + 1, 1), QString());
        QCOMPARE(f.g.text_matrix(1, 2), QStringLiteral("1000.00"));
        QCOMPARE(f.Label1.caption(), QString());
        if (start_year != 2020) return;
        QCOMPARE(row_of(f.g, 15, 1, 9), (QStringList{"15/04/2020", "1000.00", "100.00", "500.00", "210.00", "1390.00", "10.00", "",
                                                     "1390.00"}));
        QCOMPARE(row_of(f.g, 16, 2, 6), (QStringList{"1390.00", "50.00", ".00", ".00", "1440.00"}));
        QCOMPARE(f.g.text_matrix(days, 6), QStringLiteral("1440.00"));
        // The flat 2 % discount on cash sales with commission: 2 % of 500.
        set_setup_value(QStringLiteral("cash_disc_2"), QStringLiteral("1"));
        t::click(f.Command1);
        QCOMPARE(row_of(f.g, 15, 5, 8), (QStringList{"220.00", "1380.00", "10.00", "10.00"}));
    }

    void bill_register_bill_wise() {
        entry_table = QStringLiteral("sale");
        pur_regi& f = screen<pur_regi>();
        f.mfile.set_text(QStringLiteral("sale"));
        QCOMPARE(f.cmb_party.text(), QString());
        t::click(f.Command1);
        // 15/04 in firm 1: Amit Traders (1000 + 200), Bala Ji 800, Cash 500, Special Party 400.
        QCOMPARE(f.grid_show.rows(), 4 + 3);
        QCOMPARE(f.grid_show.text_matrix(5, 2), QStringLiteral("Total"));
        QCOMPARE(f.grid_show.text_matrix(5, 4), QStringLiteral("2900"));
        QCOMPARE(f.grid_show.text_matrix(5, 3), QStringLiteral("29"));
        int amit = 0;
        for (int r = 1; r <= 4; ++r)
            if (f.grid_show.text_matrix(r, 2) == QLatin1String("Amit Traders")) amit = r;
        QVERIFY(amit > 0);
        QCOMPARE(f.grid_show.text_matrix(amit, 4), QStringLiteral("1200"));
        QCOMPARE(f.grid_show.text_matrix(amit, 11), QStringLiteral("TT"));
        QCOMPARE(f.grid_show.text_matrix(amit, 25), QStringLiteral("C1"));
        // All firms: firm 2's bill joins, with its branch code.
        f.Allfirm.set_value(1);
        t::click(f.Command1);
        QCOMPARE(f.grid_show.text_matrix(6, 2), QStringLiteral("Total"));
        QCOMPARE(f.grid_show.text_matrix(5, 11), QStringLiteral("TS"));
        QCOMPARE(f.grid_show.text_matrix(6, 4), QStringLiteral("3000"));
        // Space on the totals row: no party there.
        f.grid_show.set_row(6);
        int space = vbKeySpace;
        f.grid_show_KeyDown(space, 0);
        QCOMPARE(fx.dialogs->last_message(), QStringLiteral("Please Select Proper Line"));
    }

    void bill_register_lines() {
        entry_table = QStringLiteral("sale");
        pur_regi& f = screen<pur_regi>();
        f.mfile.set_text(QStringLiteral("sale"));
        f.Option2.set_value(true);
        t::choose(f.cmb_party, QStringLiteral("Amit Traders"));
        t::click(f.Command1);
        // Two lines of bill 0 for C1: one bill, no separator; totals three rows below.
        QCOMPARE(f.grid_show.text_matrix(1, 4), QStringLiteral("Amit Traders"));
        QCOMPARE(f.grid_show.text_matrix(2, 4), QString());
        QCOMPARE(f.grid_show.text_matrix(1, 14), QStringLiteral("1000.00"));
        const int last = f.grid_show.rows() - 1;
        QCOMPARE(f.grid_show.text_matrix(last, 14), QStringLiteral("1200"));
        QCOMPARE(f.grid_show.text_matrix(last, 21), QStringLiteral("1260"));
        // "<Select>" lists nothing: there is no bill number to list.
        t::choose(f.view_option, QStringLiteral("<Select>"));
        t::click(f.Command1);
        QCOMPARE(fx.dialogs->last_message(), QStringLiteral("Please choose the Criteria: Bill wise or Party wise"));
    }
};

QTEST_MAIN(TestRegisterScreens)
#include "tst_register_screens.moc"
