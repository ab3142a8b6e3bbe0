// The report viewer on a worked day: every register printed to PDF and its figures checked
// against totals worked out by hand; the feeds' own columns; empty periods; bad dates.
#include <QFileInfo>
#include <QProcess>

#include "platform/forms/registry.h"
#include "reports/day_feeds.h"
#include "reports/gen_rep.h"
#include "reports/register_screen.h"
#include "reports/registers_fixture.h"
#include "support/keys.h"

using namespace tavro;
namespace t = tavro::test;

namespace {

const reports::Tile& tile_of(const char* control) {
    for (const reports::Tile& tile : reports::viewer_tiles())
        if (QLatin1String(tile.control) == QLatin1String(control)) return tile;
    throw std::invalid_argument(control);
}

DbfRecord feed_row(const QString& column, double value) {
    for (const DbfRecord& r : dbf_db.rows(QStringLiteral("dbill")))
        if (r.value(column).toDouble() == value) return r;
    return {};
}

} // namespace

class TestDayRegisters : public QObject {
    Q_OBJECT
    t::RegistersFixture fx;

    gen_rep& viewer() {
        gen_rep& v = form<gen_rep>();
        t::show_and_activate(v);
        return v;
    }
    // A tile chosen and Show pressed, as the clerk does.
    void show(gen_rep& v, const char* tile, const QStringList& ticks = {}) {
        v.tile_Click(tile_of(tile));
        for (const QString& name : ticks)
            if (auto* box = qobject_cast<CheckBox*>(v.control(name))) box->set_value(1);
        if (QLatin1String(tile).startsWith(QLatin1String("Command"))) return;   // ran at once
        t::click(v.cmd_show);
    }

private slots:
    void initTestCase() { fx.start(QStringLiteral("registers")); }
    void init() { fx.reset(); }
    void cleanup() {
        if (gen_rep* v = form_if_exists<gen_rep>()) v->unload();
    }
    void cleanupTestCase() { fx.stop(); }

    void every_register_of_the_day_data() {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("figures");
        // Hand totals of 15/04/2020 in firm 1: amounts 1000 + 500 + 800 + 200 + 400, nets
        // 1060 + 500 + 808 + 200 + 400, bags 10 + 5 + 8 + 2 + 4; the completed arrival 101 puts
        // its lot's majuri 50 on its sub-party S1's first line.
        QTest::newRow("day sale register") << "Image45" << QStringList{} << "daily1"
                                           << QStringList{"Daily Sale Register", "Ram Singh", "2900.00", "2968.00", "50.00", "29"};
        QTest::newRow("khadada") << "Image20" << QStringList{} << "daily3" << QStringList{"Khadada Reprot", "2900.00", "Bala Ji"};
        QTest::newRow("deshawar") << "Image1" << QStringList{} << "daily4" << QStringList{"Deshawar Report", "2900.00", "Mohan Lal"};
        QTest::newRow("sartau") << "Image24" << QStringList{} << "daily5" << QStringList{"Sartau Report", "2900.00", "50.00"};
        QTest::newRow("sartau, summary template") << "Image24" << QStringList{"sar_summ"} << "daily5s" << QStringList{"2900.00"};
        QTest::newRow("narration") << "Image27" << QStringList{} << "mtaxsumm" << QStringList{"Daily Narration", "2900.00", "18.00"};
        QTest::newRow("labour summary") << "Image80" << QStringList{} << "lbrsumm" << QStringList{"Labour Report", "BAG50", "29"};
        QTest::newRow("market fee") << "Image16" << QStringList{} << "mtax" << QStringList{"Tavro Tax Report", "15/04/2020", "2900.00", "18.00"};
        QTest::newRow("user charge") << "Image3" << QStringList{} << "utax" << QStringList{"User Charge Report", "2900.00", "5.00"};
        // Lot detail: consignments 0, 101 and 102 with all their sales so far; the 14/04 line of
        // 102 keeps no amount in the summary; 101 was completed today: gross 1500, net 1350.
        QTest::newRow("daily sale summary") << "Image17" << QStringList{} << "dksumm"
                                            << QStringList{"Date 15/04/2020", "2900.00", "2968.00", "1500.00", "150.00", "1350.00",
                                                           "Completed Today", "Balance Gaddi"};
        QTest::newRow("mal khata") << "Image17" << QStringList{"malkhata"} << "sale_new" << QStringList{"Mal Khata", "2900.00"};
        QTest::newRow("mal khata summary") << "Image17" << QStringList{"malkhata", "malkhata_summary"} << "salens"
                                           << QStringList{"Mal Khata Summary"};
        QTest::newRow("complete lot detail") << "Image33" << QStringList{} << "comp" << QStringList{"3200.00", "1500.00", "1350.00"};
        // Udhar collection: firms 1 to 7, so firm 2's 100 (net 100.50) joins.
        QTest::newRow("udhar collection") << "Image34" << QStringList{} << "nnund"
                                          << QStringList{"Udhar Collection", "3000.00", "3068.50", "TS"};
        QTest::newRow("customer summary") << "Image45" << QStringList{"all_cust"} << "dailycst"
                                          << QStringList{"Customer Summary", "2400.00", "Delhi", "Agra"};
        QTest::newRow("customer summary, special parties") << "Image45" << QStringList{"all_cust", "pur_check"} << "dailypur"
                                                           << QStringList{"Labour 40", "400.00"};
        QTest::newRow("customer new summary") << "Image45" << QStringList{"all_cust", "pur_check", "process_flow"} << "dailyrec"
                                              << QStringList{"400.00"};
        QTest::newRow("loading list") << "Image2" << QStringList{"detailed"} << "loading"
                                      << QStringList{"Daily Report", "Loader One", "400.00", "40.00", "60.00"};
        QTest::newRow("loading list summary") << "Image2" << QStringList{} << "loadings" << QStringList{"Loader One", "400.00"};
        QTest::newRow("labour today") << "Label6" << QStringList{} << "lbr_vqd_new" << QStringList{"HR01-(VQD)", "HR09-(HMV)", "16"};
        QTest::newRow("labour pending") << "Label7" << QStringList{} << "lbr_vqd_new_pend" << QStringList{"PB02-(VQD)", "12"};
        QTest::newRow("crate register") << "Image71" << QStringList{} << "crt_regi"
                                        << QStringList{"15/04/2020 to", "Amit Traders", "CRATE20"};
        QTest::newRow("purchase register") << "Command3" << QStringList{} << "pur_regi"
                                           << QStringList{"Kishan", "3830.00", "Tavro Traders", "4230.00"};
        QTest::newRow("purchase lot register") << "Command5" << QStringList{} << "pur_reg2" << QStringList{"ONION", "4000.00"};
    }

    void every_register_of_the_day() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) QSKIP("pdftotext is not installed");
        QFETCH(QString, tile);
        QFETCH(QStringList, ticks);
        QFETCH(QString, report);
        QFETCH(QStringList, figures);
        gen_rep& v = viewer();
        if (report.startsWith(QLatin1String("loading")) && !ticks.contains(QStringLiteral("detailed"))) v.summ.set_value(true);
        if (ticks.contains(QStringLiteral("detailed"))) v.detailed.set_value(true);
        show(v, tile.toLatin1().constData(), ticks);
        QVERIFY2(!fx.captured->runs().empty(), qPrintable(fx.dialogs->messages().join(" | ")));
        const ReportRun& run = fx.captured->runs().back();
        QVERIFY2(run.ok, qPrintable(run.error));
        QCOMPARE(QFileInfo(run.template_file).completeBaseName(), report);
        const QString text = t::pdf_text(run.pdf_file);
        for (const QString& f : figures) QVERIFY2(text.contains(f), qPrintable(f + " not in:\n" + text));
        QVERIFY(text.contains(QStringLiteral("Page 1 of 1")));
        QVERIFY(fx.dialogs->messages().isEmpty());
        if (!QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
            QCOMPARE(QProcess::execute(QStringLiteral("qpdf"), {QStringLiteral("--check"), run.pdf_file}), 0);
    }

    // The club form of the sartau summary, and the customer sums of the variant edVQD.
    void club_summary_and_customer_sums() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) QSKIP("pdftotext is not installed");
        gen_rep& v = viewer();
        v.Club.set_value(1);
        t::click(v.Command6);
        QCOMPARE(QFileInfo(fx.captured->runs().back().template_file).completeBaseName(), QStringLiteral("daily5cs"));
        QVERIFY(fx.last_pdf_text().contains(QStringLiteral("2900.00")));
        set_setup_value(QStringLiteral("firm_code"), QStringLiteral("edVQD"));
        show(v, "Image45", {"all_cust"});
        QCOMPARE(QFileInfo(fx.captured->runs().back().template_file).completeBaseName(), QStringLiteral("csumm"));
        // Amit Traders 1060 + 200, Bala Ji 808, Special Party 400.
        const QString text = fx.last_pdf_text();
        for (const char* f : {"Amit Traders", "1260.00", "808.00", "2468.00", "Date 15/04/2020"})
            QVERIFY2(text.contains(QLatin1String(f)), qPrintable(text));
    }

    // The day sale feed's own columns: arrival heads, the lot expense pass, cash marks, earlier sales.
    void day_sale_feed_columns() {
        // A second, empty lot of sub-party S1 read after its expense lot hides nothing.
        db_conn.execute(QStringLiteral("INSERT INTO stock21 (s_no, sub_code, comm_ret, bag) VALUES (101, 's1 ', 0, 5)"));
        reports::FeedRequest rq = reports::FeedRequest::current(1, t::kDay, t::kDay);
        QCOMPARE(reports::build_day_sale_feed(db_conn, rq).rows, 5);
        const DbfRecord s1 = feed_row(QStringLiteral("amt"), 1000);
        QCOMPARE(s1.value("farmer").toString(), QStringLiteral("Ram Singh"));
        QCOMPARE(s1.value("majuri").toDouble(), 50.0);
        QCOMPARE(s1.value("cold_load").toDouble(), 20.0);
        QCOMPARE(s1.value("agent_chg").toDouble(), 4.0);
        QCOMPARE(s1.value("tax").toDouble(), 1.0);
        QCOMPARE(s1.value("expiry").toDate(), QDate(2020, 4, 15));
        QCOMPARE(s1.value("itm_disc").toDouble(), 5.0);
        QCOMPARE(s1.value("dwt").toDouble(), 0.0);
        QCOMPARE(s1.value("comp_name").toString(), QStringLiteral("Tavro Traders"));
        const DbfRecord cash = feed_row(QStringLiteral("amt"), 500);
        QCOMPARE(cash.value("s_tax").toDouble(), 1.0);
        QCOMPARE(cash.value("discount").toDouble(), 10.0);
        QCOMPARE(cash.value("rate1").toDouble(), 500.0);
        QCOMPARE(cash.value("rate2").toDouble(), 500.0);
        QCOMPARE(cash.value("majuri").toDouble(), 0.0);   // sub-party S2's lot holds nothing
        // Arrival 102 is still open: no expenses; 300 sold before the day.
        const DbfRecord open = feed_row(QStringLiteral("amt"), 800);
        QCOMPARE(open.value("majuri").toDouble(), 0.0);
        QCOMPARE(open.value("tax").toDouble(), 0.0);
        QCOMPARE(open.value("credit").toDouble(), 300.0);
        QCOMPARE(open.value("fcode").toString(), QString());
        QCOMPARE(open.value("st_date").toDate(), QDate(2020, 4, 14));
        // A line sold from no arrival.
        const DbfRecord none = feed_row(QStringLiteral("amt"), 200);
        QCOMPARE(none.value("farmer").toString(), QString());
        QCOMPARE(none.value("st_date").toDate(), QDate(1111, 11, 11));
    }

    // Lot detail of report 2: earlier days' lines keep weights but lose the day's figures.
    void lot_detail_feed_of_the_day() {
        reports::FeedRequest rq = reports::FeedRequest::current(2, t::kDay, t::kDay);
        QCOMPARE(reports::build_lot_detail_feed(db_conn, rq).rows, 6);
        const DbfRecord earlier = feed_row(QStringLiteral("qty"), 0);
        QCOMPARE(earlier.value("inv_date").toDate(), QDate(2020, 4, 14));
        QCOMPARE(earlier.value("amt").toDouble(), 0.0);
        QCOMPARE(earlier.value("net_amt").toDouble(), 0.0);
        QCOMPARE(earlier.value("packing").toString(), QStringLiteral("Balance Gaddi"));
        QCOMPARE(earlier.value("company").toString(), QStringLiteral("Pending"));
        const DbfRecord first = feed_row(QStringLiteral("gross_amt"), 1500);
        QCOMPARE(first.value("majuri").toDouble(), 50.0);
        QCOMPARE(first.value("op").toDouble(), 20.0);
        QCOMPARE(first.value("lot_no").toString(), QStringLiteral("20"));
        QCOMPARE(first.value("itm_disc").toDouble(), 1.0);
        QCOMPARE(first.value("packing").toString(), QStringLiteral("Arrival Today"));
        QCOMPARE(first.value("trade_rate").toDouble(), first.value("amt").toDouble());
    }

    void udhar_collection_rounds_each_buyer_data() {
        QTest::addColumn<QString>("paise");
        QTest::addColumn<double>("c1");        // C1: 1060 + 200 + 100.50 over two firms
        QTest::addColumn<double>("difference");
        QTest::newRow("any fraction rounds up") << "" << 1361.0 << -0.5;
        QTest::newRow("half stays") << "0.50" << 1360.0 << 0.5;
    }
    void udhar_collection_rounds_each_buyer() {
        QFETCH(QString, paise);
        QFETCH(double, c1);
        QFETCH(double, difference);
        set_setup_value(QStringLiteral("round_off"), QStringLiteral("1"));
        set_setup_value(QStringLiteral("round_paise"), paise);
        QCOMPARE(reports::build_udhar_collection_feed(db_conn, reports::FeedRequest::current(8, t::kDay, t::kDay)).rows, 6);
        const DbfRows rows = dbf_db.rows(QStringLiteral("dbill"));
        double printed = 0;
        for (const DbfRecord& r : rows) {
            QCOMPARE(r.value("tot_exp").toDouble(), difference);
            if (r.value("cust_code").toString() == QLatin1String("C1")) printed += r.value("net_amt_r").toDouble();
        }
        QCOMPARE(printed, c1);   // on the buyer's first line only
        QCOMPARE(reports::round_total(-10.30, 0.50), -10.0);
        QCOMPARE(reports::round_total(100.51, 0.50), 101.0);
    }

    // Each firm's labour rows take that firm's arrival: firm 2's own arrival 101 changes nothing
    // of firm 1's, and each truck carries its tag once.
    void labour_rows_keep_their_own_firm() {
        QCOMPARE(reports::build_labour_today_feed(db_conn, reports::FeedRequest::current(666, t::kDay, t::kDay)).rows, 2);
        QStringList trucks;
        for (const DbfRecord& r : dbf_db.rows(QStringLiteral("dbill"))) trucks << r.value("it_code").toString();
        QCOMPARE(trucks, (QStringList{"HR01-(VQD)", "HR09-(HMV)"}));
        QCOMPARE(reports::build_labour_pending_feed(db_conn, reports::FeedRequest::current(6666, t::kDay, t::kDay)).rows, 1);
        QCOMPARE(dbf_db.rows(QStringLiteral("dbill")).front().value("it_code").toString(), QStringLiteral("PB02-(VQD)"));
    }

    // A period without rows says so and runs no template: the previous report's rows are never
    // printed under another title.
    void empty_period_prints_nothing_data() {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("message");
        QTest::newRow("day sale register") << "Image45" << "No Record found";
        QTest::newRow("lot detail") << "Image17" << "No Record Available";
        QTest::newRow("market fee") << "Image16" << "No Entry Found";
        QTest::newRow("udhar collection") << "Image34" << "No Record found";
        QTest::newRow("labour today") << "Label6" << "No Record found";
        QTest::newRow("crate register") << "Image71" << "No Record found";
    }
    void empty_period_prints_nothing() {
        QFETCH(QString, tile);
        QFETCH(QString, message);
        gen_rep& v = viewer();
        show(v, "Image45");   // a full feed first
        QCOMPARE(fx.captured->runs().size(), size_t(1));
        v.date1.set_text(QStringLiteral("01/05/2020"));
        v.date2.set_text(QStringLiteral("01/05/2020"));
        show(v, tile.toLatin1().constData());
        QCOMPARE(fx.captured->runs().size(), size_t(1));
        QCOMPARE(fx.dialogs->last_message(), message);
        if (message != QLatin1String("No Entry Found")) QCOMPARE(dbf_db.count(QStringLiteral("dbill")), 0);
    }

    void show_needs_a_report_and_real_dates() {
        report_no = 5;   // kept from an earlier visit
        gen_rep& v = viewer();
        t::click(v.cmd_show);
        QCOMPARE(fx.dialogs->last_message(), QStringLiteral("Please Select Report Option"));
        v.tile_Click(tile_of("Image45"));
        v.date1.set_text(QStringLiteral("31/02/2020"));
        t::click(v.cmd_show);
        QCOMPARE(fx.dialogs->last_message(), QStringLiteral("Please enter the date as dd/mm/yyyy"));
        QVERIFY(fx.captured->runs().empty());
    }

    // Loading: the variant VWQ ticks cust_stat, and the names table captions the tiles' labels.
    void load_and_the_buttons_that_open_screens() {
        set_setup_value(QStringLiteral("firm_code"), QStringLiteral("VWQ"));
        db_conn.execute(QStringLiteral("INSERT INTO rep_name (sno, name) VALUES (7, 'Bills'), (2, 'Day Summary')"));
        gen_rep& v = viewer();
        QVERIFY(v.caption().startsWith(QStringLiteral("Report Viwer")));
        QCOMPARE(v.cust_stat.value(), 1);
        QCOMPARE(v.Label46.caption(), QStringLiteral("Bills"));
        QCOMPARE(qobject_cast<Label*>(v.control(QStringLiteral("Label19")))->caption(), QStringLiteral("Day Summary"));
        QCOMPARE(v.date1.text(), t::kDay);
        t::click(v.Command2);
        QVERIFY(form_if_exists<sale_summ>() && form_if_exists<sale_summ>()->isVisible());
        form_if_exists<sale_summ>()->unload();
    }

    void date_keys_move_the_day() {
        gen_rep& v = viewer();
        v.date1.set_text(QStringLiteral("28/02/2020"));
        int key = vbKeyPageDown;
        v.date1_KeyDown(key, 0);
        QCOMPARE(v.date1.text(), QStringLiteral("29/03/2020"));
        QCOMPARE(v.date2.text(), QStringLiteral("29/03/2020"));
        v.date1.set_text(QStringLiteral("01/03/2020"));
        key = vbKeyUp;
        v.date1_KeyDown(key, 0);
        QCOMPARE(v.date1.text(), QStringLiteral("29/02/2020"));
        v.date1.set_text(QStringLiteral("next week"));
        v.date1_KeyDown(key, 0);
        QCOMPARE(v.date1.text(), QStringLiteral("next week"));
    }

    void sale_register_summary_runs_two_templates() {
        gen_rep& v = viewer();
        show(v, "Image45", {"sartau_summary"});
        QCOMPARE(fx.captured->runs().size(), size_t(2));
        QCOMPARE(QFileInfo(fx.captured->runs()[0].template_file).completeBaseName(), QStringLiteral("daily1n"));
        QCOMPARE(QFileInfo(fx.captured->runs()[1].template_file).completeBaseName(), QStringLiteral("cashsumm"));
        QCOMPARE(feed_row(QStringLiteral("amt"), 500).value("days").toDouble(), 1.0);
        QCOMPARE(feed_row(QStringLiteral("amt"), 800).value("days").toDouble(), 2.0);
        QCOMPARE(feed_row(QStringLiteral("amt"), 400).value("days").toDouble(), 3.0);   // SPECIAL, LOAD
        if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QVERIFY(t::pdf_text(fx.captured->runs()[0].pdf_file).contains(QStringLiteral("2900.00")));
    }

    void sartau_summary_and_nakal_buttons() {
        gen_rep& v = viewer();
        t::click(v.Command6);
        QCOMPARE(QFileInfo(fx.captured->runs().back().template_file).completeBaseName(), QStringLiteral("daily5s"));
        const DbfRecord s1 = feed_row(QStringLiteral("amt"), 1000);
        QCOMPARE(s1.value("rate1").toDouble(), 1.0);
        QCOMPARE(s1.value("majuri").toDouble(), 50.0);
        QCOMPARE(s1.value("city").toString(), t::kDay);
        QCOMPARE(feed_row(QStringLiteral("amt"), 400).value("rate1").toDouble(), 2.0);   // second line of 102's NO-SUB
        t::click(v.Command4);
        QCOMPARE(QFileInfo(fx.captured->runs().back().template_file).completeBaseName(), QStringLiteral("nakal"));
        QCOMPARE(dbf_db.count(QStringLiteral("dbill")), 2);   // arrival 101 and its one sale day
        if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            const QString text = fx.last_pdf_text();
            QVERIFY2(text.contains(QStringLiteral("1350.00")) && text.contains(QStringLiteral("1500.00")), qPrintable(text));
        }
    }

    // Two clerks: the scratch lines belong to the connection that built them; the shared work
    // table temp_sale is not touched.
    void scratch_lines_are_per_connection() {
        reports::build_day_sale_feed(db_conn, reports::FeedRequest::current(1, t::kDay, t::kDay));
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT COUNT(*) FROM rep_lines")).toInt(), 5);
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT COUNT(*) FROM temp_sale")).toInt(), 0);
        auto other = fx.tdb->second_connection();
        QVERIFY_THROWS_EXCEPTION(DbError, other->scalar(QStringLiteral("SELECT COUNT(*) FROM rep_lines")));
    }

    void feed_is_readable_by_dbfdump() {
        if (QStandardPaths::findExecutable(QStringLiteral("dbfdump")).isEmpty()) QSKIP("dbfdump is not installed");
        reports::build_day_sale_feed(db_conn, reports::FeedRequest::current(1, t::kDay, t::kDay));
        QProcess p;
        p.start(QStringLiteral("dbfdump"), {dbf_db.file_path(QStringLiteral("dbill"))});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QString out = QString::fromLatin1(p.readAllStandardOutput());
        QVERIFY(out.contains(QStringLiteral("Ram Singh")));
        QCOMPARE(out.count(QStringLiteral("Tavro Traders")), 5);
    }
};

QTEST_MAIN(TestDayRegisters)
#include "tst_day_registers.moc"
