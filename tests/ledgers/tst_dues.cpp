// The ledger's dues side on worked customers: a credit opening, a return day between two sale
// days, receipts over two firms settled firm by firm or pooled, an advance kept apart; the parcha
// grid's ageing and totals, the dues message and its SMS parts; the short parcha printed and sent
// from the ledger; the complete outstanding of every customer (agreeing row for row with the
// one-party builds) and the mobile outstanding summary.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <map>

#include "core/procedure_fixture.h"
#include "core/report_feeds.h"
#include "core/state.h"
#include "ledgers/dues/ageing.h"
#include "ledgers/dues/crate_outstanding.h"
#include "ledgers/dues/grid_marks.h"
#include "ledgers/dues/kalam_parcha.h"
#include "ledgers/dues/dues_build.h"
#include "ledgers/dues/ledger_dues.h"
#include "ledgers/dues/parcha.h"
#include "ledgers/ledger/ledger.h"
#include "pdf/pdf_fixture.h"
#include "platform/dbf/dbf.h"
#include "platform/dialogs/dialogs.h"
#include "sms/fake_modem.h"
#include "support/test_db.h"
#include "support/test_env.h"

using namespace tavro;
using namespace tavro::fixture;
using namespace tavro::ledgers;
using namespace tavro::ledgers::dues;

namespace {

constexpr int kPort = 6;

QDate day(const char* ddmmyyyy) { return QDate::fromString(QString::fromLatin1(ddmmyyyy), QStringLiteral("dd/MM/yyyy")); }

QString pdf_text(const QString& path) {
    QByteArray out;
    pdftest::run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}, &out);
    return QString::fromUtf8(out);
}


// A: credit opening -500 (01/04, firm 1), sale 1000 (03/04, firm 1), return -300 (05/04, firm 1),
//    sale 800 (07/04, firm 2), sale 250.50 (10/04, firm 1); receipts 400 in firm 1 and 200 in
//    firm 2; advances 100 in firm 1 and 50 in firm 2.
// B: sales in both firms, no receipts.  C: paid in full.
void worked_customers() {
    party(QStringLiteral("A"), QStringLiteral("J61"), {{"short_code", "9876543210"}, {"city", "Pune"}, {"catg", " r1"}, {"balance", 700}});
    party(QStringLiteral("B"), QStringLiteral("J61"), {{"short_code", "9123456789"}, {"city", "Nasik"}, {"balance", 420}});
    party(QStringLiteral("C"), QStringLiteral("J61"), {{"city", "Pune"}});
    insert(QStringLiteral("client_open"), {{"client_id", "A"}, {"firm", 1}, {"date_stamp", "01/04/2020"}, {"amount", -500}});
    sale_to("A", 1, "03/04/2020", 1000);
    sale_to("A", 1, "05/04/2020", -300);
    sale_to("A", 2, "07/04/2020", 800);
    sale_to("A", 1, "10/04/2020", 250.5);
    receipt_from("A", 1, "06/04/2020", 400);
    receipt_from("A", 2, "08/04/2020", 200);
    receipt_from("A", 1, "09/04/2020", 100, "1");
    receipt_from("A", 2, "09/04/2020", 50, "1");
    sale_to("B", 1, "20/04/2020", 300);
    sale_to("B", 2, "20/04/2020", 120);
    sale_to("C", 1, "02/04/2020", 90);
    receipt_from("C", 1, "03/04/2020", 150);
}

DuesOptions worked_options() {
    DuesOptions o;
    o.tot_firms = 2;
    o.comm_agency = true;
    o.firm_no = 1;
    o.as_of = day("30/04/2020");
    return o;
}

QString text_of(const std::vector<DuesLine>& lines) {
    QStringList out;
    for (const DuesLine& l : lines)
        out << QStringLiteral("%1 %2/%3 %4:%5:%6:%7:%8")
                   .arg(l.code, l.expiry)
                   .arg(l.firm)
                   .arg(l.amt)
                   .arg(l.balance)
                   .arg(l.final)
                   .arg(l.days)
                   .arg(l.advance);
    return out.join(QLatin1Char(';'));
}

QString table_rows(const QString& table) {
    QStringList out;
    for (const QSqlRecord& r : db_conn.records(QStringLiteral("SELECT code, expiry, firm, amt, balance, final, days, advance FROM ") +
                                               table + QStringLiteral(" ORDER BY code, expiry_dt, firm, id")))
        out << QStringLiteral("%1 %2/%3 %4:%5:%6:%7:%8")
                   .arg(r.value(0).toString(), r.value(1).toString())
                   .arg(r.value(2).toInt())
                   .arg(r.value(3).toDouble())
                   .arg(r.value(4).toDouble())
                   .arg(r.value(5).toDouble())
                   .arg(r.value(6).toInt())
                   .arg(r.value(7).toDouble());
    return out.join(QLatin1Char(';'));
}

QString feed_rows() {
    QStringList out;
    for (const DbfRecord& r : dbf_db.rows(QStringLiteral("dddd")))
        out << QStringLiteral("%1 %2/%3 %4:%5:%6:%7:%8")
                   .arg(r.value(QStringLiteral("code")).toString().trimmed(),
                        r.value(QStringLiteral("expiry")).toDate().toString(QStringLiteral("dd/MM/yyyy")))
                   .arg(r.value(QStringLiteral("firm")).toInt())
                   .arg(r.value(QStringLiteral("amt")).toDouble())
                   .arg(r.value(QStringLiteral("balance")).toDouble())
                   .arg(r.value(QStringLiteral("final")).toDouble())
                   .arg(r.value(QStringLiteral("days")).toInt())
                   .arg(r.value(QStringLiteral("advance")).toDouble());
    return out.join(QLatin1Char(';'));
}

// A ledger grid of 21 columns with rows given as {column, text} cells.
void fill_grid(LedgerGrid& g, const std::vector<std::map<int, QString>>& rows) {
    g.set_cols(21);
    std::vector<QStringList> out;
    for (const auto& cells : rows) {
        QStringList r;
        for (int c = 0; c < 21; ++c) r << (cells.count(c) ? cells.at(c) : QString());
        out.push_back(r);
    }
    g.fill(out, 1);
}

DuesLine dues_line(const char* expiry, double amt, double balance, double final, int days) {
    DuesLine l;
    l.expiry = QString::fromLatin1(expiry);
    l.amt = amt;
    l.balance = balance;
    l.final = final;
    l.days = days;
    l.gross = amt;
    return l;
}

} // namespace

class TstDues : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<TestHome> home;
    std::unique_ptr<FixedClock> fixed;
    std::unique_ptr<ScriptedDialogs> dialogs;

    ledger& open_ledger(const QString& code) {
        ledger& f = form<ledger>();
        f.load();
        f.txt_dt2.set_text(QStringLiteral("30/04/2020"));
        for (size_t k = 0; k < f.parties.size(); ++k)
            if (f.parties[k].code == code) f.cmb_name.set_list_index(int(k));
        return f;
    }

private slots:
    void initTestCase() {
        tdb = std::make_unique<TestDatabase>(QStringLiteral("ledger_dues"));
        home = std::make_unique<TestHome>();
        QDir().mkpath(home->file("c:\\tavrox\\report"));
        for (const char* t : {"parcha", "bulk_ud", "bulk_uds", "bulk_ud1", "bulk_ud2", "bulk_Det", "bulk_new", "blk_all", "age", "parchak", "ncheck", "CPARCHA"})
            QFile::copy(QStringLiteral(TAVRO_SOURCE_DIR "/reports/") + QLatin1String(t) + QStringLiteral(".rpt"),
                        home->file("c:\\tavrox\\report") + QLatin1Char('/') + QLatin1String(t) + QStringLiteral(".rpt"));
        dbf_db.open(home->file("c:\\tavrox"));
        declare_report_feeds();
        fixed = std::make_unique<FixedClock>(QStringLiteral("30/04/2020"));
        fin_year = QStringLiteral("20202021");
        login_fin_year = fin_year;
        firm_no = 1;
        petty_mode = false;
        commission_firm = true;
        company_name = QStringLiteral("ABC");
    }
    void init() {
        tdb->clear_tables();
        settings({{"tot_firms", "2"}, {"comm_agency", 1}});
        dialogs = std::make_unique<ScriptedDialogs>();
    }
    void cleanup() {
        if (form_if_exists<ledger>()) form<ledger>().unload();
        dialogs.reset();
    }
    void cleanupTestCase() {
        fixed.reset();
        home.reset();
        tdb.reset();
    }

    // Customer A by hand. Firm by firm: firm 1 has 400 received, 500 of opening credit and 300
    // returned (1200) against 1000 and 250.50, 50.50 due; firm 2 has 200 against 800, 600 due. Pooled:
    // 1400 pays the 1000 and 400 of the 800. Advance receipts of both firms (150) on every row;
    // knocked off as well, they pay 150 more.
    void party_dues_data() {
        QTest::addColumn<bool>("per_firm");
        QTest::addColumn<bool>("advance_apart");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<double>("total");
        QTest::newRow("firm by firm") << true << true << "A 07/04/2020/2 800:600:600:23:150;A 10/04/2020/1 250.5:50.5:50.5:20:150"
                                      << 650.5;
        QTest::newRow("pooled") << false << true << "A 07/04/2020/2 800:400:400:23:150;A 10/04/2020/1 250.5:250.5:650.5:20:150"
                                << 650.5;
        QTest::newRow("advances knocked off") << false << false
                                              << "A 07/04/2020/2 800:250:250:23:150;A 10/04/2020/1 250.5:250.5:500.5:20:150"
                                              << 500.5;
    }
    void party_dues() {
        QFETCH(bool, per_firm);
        QFETCH(bool, advance_apart);
        QFETCH(QString, lines);
        QFETCH(double, total);
        worked_customers();
        DuesOptions o = worked_options();
        o.per_firm = per_firm;
        o.advance_apart = advance_apart;
        const PartyDues d = build_party(QStringLiteral("A"), o);
        QVERIFY(!d.undated);
        QCOMPARE(text_of(d.lines), lines);
        QCOMPARE(d.total, total);
        QCOMPARE(d.advance, 150.0);
        QCOMPARE(feed_rows(), lines);
        QCOMPARE(table_rows(QStringLiteral("out_view")), lines);
        // A second View of the party replaces its rows of out_view instead of doubling them.
        (void)build_party(QStringLiteral("A"), o);
        QCOMPARE(table_rows(QStringLiteral("out_view")), lines);
    }

    // "View" unticked leaves out_view alone; a paid customer has no lines; the feed is emptied
    // by a single build and appended to when asked.
    void view_box_and_feed() {
        worked_customers();
        insert(QStringLiteral("out_view"), {{"code", "Z"}, {"expiry", "01/04/2020"}, {"amt", 5}, {"balance", 5}});
        DuesOptions o = worked_options();
        o.to_out_view = false;
        QCOMPARE(int(build_party(QStringLiteral("B"), o).lines.size()), 2);
        QCOMPARE(table_rows(QStringLiteral("out_view")), QStringLiteral("Z 01/04/2020/0 5:5:0:0:0"));
        QVERIFY(build_party(QStringLiteral("C"), o).lines.empty());
        QCOMPARE(dbf_db.count(QStringLiteral("dddd")), 0);
        (void)build_party(QStringLiteral("B"), o);
        (void)build_party(QStringLiteral("A"), o, true);
        QCOMPARE(dbf_db.count(QStringLiteral("dddd")), 4);
    }

    // A petty customer's sales are those of its cash code; its loading-bill journals do not count.
    void petty_customer() {
        party(QStringLiteral("PT"), QStringLiteral("J611"));
        line(QStringLiteral("sale"), 1, {{"client_code", "CASHSALE"}, {"cash_code", "PT"}, {"date", "02/04/2020"}, {"net_amt", 70}, {"amt", 70}});
        line(QStringLiteral("cash"), 1,
             {{"debit_acc", "PT"}, {"debit_amt", 40}, {"vdate", "04/04/2020"}, {"type", "JEB"}, {"ref_no", "03/04/2020"}});
        DuesOptions o = worked_options();
        o.petty = true;
        QCOMPARE(text_of(build_party(QStringLiteral("PT"), o).lines), QStringLiteral("PT 02/04/2020/1 70:70:70:28:0"));
        o.petty = false;
        QCOMPARE(text_of(build_party(QStringLiteral("PT"), o).lines), QStringLiteral("PT 03/04/2020/1 40:40:40:27:0"));
    }

    // A split date files the kalams up to it under the login firm, where that firm's receipts
    // settle them; a day round-off takes a day to the whole rupee (a half upward).
    void split_date_and_round_off() {
        party(QStringLiteral("E"), QStringLiteral("J61"));
        sale_to("E", 2, "02/04/2020", 100.5);
        sale_to("E", 2, "05/04/2020", 60.25);
        receipt_from("E", 1, "03/04/2020", 100);
        DuesOptions o = worked_options();
        o.split_date = day("02/04/2020");
        QCOMPARE(text_of(build_party(QStringLiteral("E"), o).lines),
                 QStringLiteral("E 02/04/2020/1 100.5:0.5:0.5:28:0;E 05/04/2020/2 60.25:60.25:60.25:25:0"));
        o.split_date = QDate();
        o.round_off = true;
        QCOMPARE(text_of(build_party(QStringLiteral("E"), o).lines),
                 QStringLiteral("E 02/04/2020/2 101:101:101:28:0;E 05/04/2020/2 60:60:161:25:0"));
        // Variant QJ writes whole rupees by the paise threshold: 40.40 received leaves 60.60 of
        // the first day, 61 above a threshold of 0.50, 60 above 0.70.
        receipt_from("E", 2, "03/04/2020", 40.4);
        o.round_paise = 0.5;
        QCOMPARE(text_of(build_party(QStringLiteral("E"), o).lines),
                 QStringLiteral("E 02/04/2020/2 101:61:61:28:0;E 05/04/2020/2 60:60:121:25:0"));
        o.round_paise = 0.7;
        QCOMPARE(text_of(build_party(QStringLiteral("E"), o).lines),
                 QStringLiteral("E 02/04/2020/2 101:60:60:28:0;E 05/04/2020/2 60:60:120:25:0"));
    }

    // The grid: each line's amount under its age bucket (up to 10 days, 11-20, 21-30, 31 on; a
    // bill after the as-on date in the first), the deposit only where part is paid, the totals
    // row with the party's whole outstanding over both firms.
    void parcha_grid_cells() {
        std::vector<DuesLine> lines{dues_line("01/03/2020", 100, 100, 100, 31), dues_line("02/03/2020", 200, 150, 250, 30),
                                    dues_line("03/03/2020", 10, 10, 260, 21), dues_line("04/03/2020", 20, 20, 280, 20),
                                    dues_line("05/03/2020", 30, 30, 310, 11), dues_line("06/03/2020", 40, 40, 350, 10),
                                    dues_line("07/03/2020", 50.5, 50.5, 50.5, -2)};
        lines.back().firm = 2;
        const ParchaGrid g = parcha_grid(lines, {});
        QCOMPARE(g.rows.size(), size_t(7));
        QCOMPARE(g.rows[1], (QStringList{"2", "02/03/2020", "200.00", "200.00", "50.00", "250.00", "30", "", "", "200.00", ""}));
        QCOMPARE(g.rows[0][10], QStringLiteral("100.00"));
        QCOMPARE(g.rows[0][4], QString());
        QCOMPARE(g.rows[4][8], QStringLiteral("30.00"));
        QCOMPARE(g.rows[5][7], QStringLiteral("40.00"));
        QCOMPARE(g.rows[6][7], QStringLiteral("50.50"));
        QCOMPARE(g.buckets, (std::vector<double>{90.5, 50, 210, 100}));
        QCOMPARE(g.totals[1], QStringLiteral("Total"));
        QCOMPARE(g.totals[3], QStringLiteral("400.50"));
        QCOMPARE(parcha_heads().size(), 11);
        QCOMPARE(parcha_widths(true), (std::vector<int>{500, 1200, 0, 1200, 0, 0, 0, 0, 0, 0, 0}));

        // Round-off: the net amount as a bill is rounded (paise above the threshold go up), the
        // deposit and the outstanding to the nearest rupee; the buckets stay unrounded.
        const ParchaGrid r = parcha_grid({dues_line("01/04/2020", 100.4, 50.4, 50.4, 3)}, {true, 0.3});
        QCOMPARE(r.rows[0][3], QStringLiteral("101.00"));
        QCOMPARE(r.rows[0][4], QStringLiteral("50.00"));
        QCOMPARE(r.rows[0][5], QStringLiteral("50.00"));
        QCOMPARE(r.rows[0][7], QStringLiteral("100.40"));
        QCOMPARE(r.totals[3], QStringLiteral("50.00"));
    }

    void dues_message_and_sms_parts() {
        const std::vector<DuesLine> lines{dues_line("05/04/2020", 1500, 1500, 1500, 0), dues_line("10/04/2020", 2000.5, 2000.5, 3500.5, 0)};
        QCOMPARE(dues_sms(lines, 3500.5, QStringLiteral("ABC")),
                 QStringLiteral("Dear sir, Your Balance is (05/04 Rs 1500)  (10/04 Rs 2000.5)   Net Bal. = 3500.50 Thanks.ABC"));
        QCOMPARE(sms_parts(QStringLiteral(" ") + QString(120, 'x') + QStringLiteral(" ")).size(), 1);
        const QStringList two = sms_parts(QString(121, 'y'));
        QCOMPARE(two.size(), 2);
        QCOMPARE(two[0].size(), 116);
        QCOMPARE(two[1].size(), 5);
        const QStringList cut = sms_parts(QString(400, 'z'));
        QCOMPARE(cut[0].size() + cut[1].size(), 336);
    }

    // The View with "Parcha" ticked fills the grid; the short parcha prints the party's dues
    // with its last payment, and says "Nothing Pending" from the party's own dues.
    void ledger_parcha_and_print() {
        worked_customers();
        ledger& f = open_ledger(QStringLiteral("A"));
        f.chk_parcha.set_value(1);
        f.cmd_save_Click();
        QCOMPARE(dialogs->messages().join("|"), QString());
        QVERIFY(f.dues->pframe.visible());
        QCOMPARE(f.dues->pgrid->text_matrix(1, 1), QStringLiteral("07/04/2020"));
        QCOMPARE(f.dues->pgrid->text_matrix(1, 3), QStringLiteral("800.00"));
        QCOMPARE(f.dues->pgrid->text_matrix(2, 8), QStringLiteral("250.50"));
        QCOMPARE(f.dues->pgrid->text_matrix(5, 1), QStringLiteral("Total"));
        QCOMPARE(f.dues->pgrid->text_matrix(5, 3), QStringLiteral("650.50"));
        QCOMPARE(f.dues->pgrid->text_matrix(5, 9), QStringLiteral("800.00"));

        QTemporaryDir out;
        reports::CapturedReports captured(out.path());
        f.chk_parcha.set_value(0);
        f.dues->Command3_Click();
        QCOMPARE(int(captured.runs().size()), 1);
        const ReportRun& run = captured.runs().front();
        QVERIFY2(run.ok, qPrintable(run.error));
        QVERIFY(run.template_file.endsWith(QStringLiteral("parcha.rpt")));
        QCOMPARE(run.formulas.value(0), QStringLiteral("last_pmt = 'Last Pmt Recv on ..09/04/2020'"));
        if (pdftest::have(QStringLiteral("pdftotext"))) {
            const QString text = pdf_text(run.pdf_file);
            QVERIFY2(text.contains(QStringLiteral("Party A")) && text.contains(QStringLiteral("Last Pmt Recv on ..09/04/2020")),
                     qPrintable(text));
            QVERIFY2(text.contains(QRegularExpression(QStringLiteral("07/04/2020\\s+800\\.00\\s+600\\.00\\s+600\\.00\\s+23"))),
                     qPrintable(text));
        }

        for (size_t k = 0; k < f.parties.size(); ++k)
            if (f.parties[k].code == QLatin1String("C")) f.cmb_name.set_list_index(int(k));
        f.dues->Command3_Click();
        QCOMPARE(dialogs->last_message(), QStringLiteral("Nothing Pending"));
        QCOMPARE(int(captured.runs().size()), 1);
    }

    // "SMS" ticked: the short parcha asks before each part and sends it to the party's mobile;
    // "Sent Successfully" only when every part went, never for a number the modem block refuses.
    void ledger_sms_data() {
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<int>("answers_yes");
        QTest::addColumn<QString>("told");
        QTest::newRow("sent") << "9876543210" << 1 << "Sent Successfully";
        QTest::newRow("declined") << "9876543210" << 0 << "";
        QTest::newRow("no number") << "" << 1 << "0 of 1 messages sent; 1 not sent";
    }
    void ledger_sms() {
        QFETCH(QString, mobile);
        QFETCH(int, answers_yes);
        QFETCH(QString, told);
        test::FakeModem modem;
        modem.map_com_port(kPort);
        sms_port = kPort;
        sms_modem::set_second_ms(5);
        worked_customers();
        db_conn.execute(QStringLiteral("UPDATE tbl_client SET short_code = ? WHERE code = 'A'"), {mobile});
        ledger& f = open_ledger(QStringLiteral("A"));
        f.dues->check_sms.set_value(1);
        dialogs->answer(answers_yes ? vbYes : vbNo);
        f.dues->Command3_Click();
        QCOMPARE(dialogs->messages().first(), QStringLiteral("Want to Send SMS to this Person"));
        QCOMPARE(dialogs->messages().size(), told.isEmpty() ? 1 : 2);
        if (!told.isEmpty()) QCOMPARE(dialogs->last_message(), told);
        if (told == QLatin1String("Sent Successfully")) {
            QTRY_VERIFY_WITH_TIMEOUT(modem.received().contains("Thanks.ABC"), 5000);
            QVERIFY(modem.received().contains("AT+CMGS=\"9876543210\""));
            QVERIFY(modem.received().contains("(07/04 Rs 800)  (10/04 Rs 250.5)   Net Bal. = 650.50 Thanks.ABC"));
        }
        QVERIFY(!f.dues->smsframe.visible());
    }

    // A long message goes in two parts, each asked for; "No" to the first still asks for the second.
    void sms_in_two_parts() {
        test::FakeModem modem;
        modem.map_com_port(kPort);
        sms_port = kPort;
        sms_modem::set_second_ms(5);
        party(QStringLiteral("A"), QStringLiteral("J61"));
        ledger& f = open_ledger(QStringLiteral("A"));
        dialogs->answer(vbNo);
        dialogs->answer(vbYes);
        f.dues->ask_send_sms(QString(116, 'a') + QString(30, 'b'), QStringLiteral("9876543210"));
        QCOMPARE(dialogs->messages(), (QStringList{"Want to Send SMS to this Person", "Want to Send SMS to this Person",
                                                   "Sent Successfully"}));
        QTRY_VERIFY_WITH_TIMEOUT(modem.received().contains(QByteArray(30, 'b') + '\x1a'), 5000);
        QVERIFY(!modem.received().contains("aaaa"));
    }

    // Every customer in one run agrees row for row with the one-party builds; each row carries
    // the advances of every firm, in out_view and in the feed; the "Commision Agency" setting is
    // never touched; risky customers are marked; the variants' copies are made.
    void complete_outstanding_run() {
        worked_customers();
        settings({{"tot_firms", "2"}, {"comm_agency", 0}});
        DuesOptions o = worked_options();
        o.comm_agency = true;
        for (const char* code : {"A", "B", "C"}) (void)build_party(QString::fromLatin1(code), o);
        const QString one_by_one = table_rows(QStringLiteral("out_view"));
        insert(QStringLiteral("out_view"), {{"code", "GONE"}, {"expiry", "01/04/2020"}, {"amt", 5}, {"balance", 5}});

        CompleteOptions co;
        co.dues = worked_options();
        co.dues.comm_agency = false;   // the run takes every firm's sales whatever the setting
        co.parity_check = true;
        co.risky_marks = true;
        co.variant = QStringLiteral("VQD");
        co.firm_code = QStringLiteral("TQZ");
        const CompleteResult r = complete_outstanding(co);
        QCOMPARE(r.customers, 3);
        QCOMPARE(table_rows(QStringLiteral("out_view")), one_by_one);
        QCOMPARE(one_by_one, QStringLiteral("A 07/04/2020/2 800:600:600:23:150;A 10/04/2020/1 250.5:50.5:50.5:20:150;"
                                            "B 20/04/2020/1 300:300:300:10:0;B 20/04/2020/2 120:120:120:10:0"));
        QCOMPARE(r.outstanding, 1070.5);
        QCOMPARE(feed_rows(), one_by_one);
        QCOMPARE(ProcedureSettings::current().comm_agency, 0);
        // A's stored 700 against 650.50 due less 100 of advance in the login firm: 149.50 apart.
        QCOMPARE(r.disagreeing.size(), 1);
        QVERIFY(r.disagreeing.first().startsWith(QStringLiteral("Party A")));
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM out_view WHERE mobile2 = 'R'")), 2.0);
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT MIN(code) FROM out_view WHERE mobile2 = 'R'")).toString(), QStringLiteral("A"));
        QCOMPARE(table_rows(QStringLiteral("sin_view")), one_by_one);
        QCOMPARE(table_rows(QStringLiteral("full_view")), one_by_one);

        co.city = QStringLiteral(" pune");
        co.variant.clear();
        QCOMPARE(complete_outstanding(co).customers, 2);
        QCOMPARE(table_rows(QStringLiteral("out_view")),
                 QStringLiteral("A 07/04/2020/2 800:600:600:23:150;A 10/04/2020/1 250.5:50.5:50.5:20:150"));
    }

    // From the ledger's bulk frame: the report over the feed, the mobile outstanding after it.
    void complete_outstanding_from_the_ledger() {
        worked_customers();
        ledger& f = open_ledger(QStringLiteral("A"));
        QTemporaryDir out;
        reports::CapturedReports captured(out.path());
        f.dues->cmobile.set_value(1);
        f.dues->comp_udhar_btn_Click();
        QCOMPARE(dialogs->last_message(), QStringLiteral("Error Contract Developer"));
        QCOMPARE(int(captured.runs().size()), 0);
        insert(QStringLiteral("setup"), {{"split_date", ""}});
        f.dues->comp_udhar_btn_Click();
        QCOMPARE(dialogs->last_message(), QStringLiteral("Over"));
        QCOMPARE(f.chk_parcha.value(), 1);
        QCOMPARE(int(captured.runs().size()), 1);
        const ReportRun& run = captured.runs().front();
        QVERIFY2(run.ok, qPrintable(run.error));
        QVERIFY(run.template_file.endsWith(QStringLiteral("bulk_ud.rpt")));
        if (pdftest::have(QStringLiteral("pdftotext"))) {
            const QString text = pdf_text(run.pdf_file);
            QVERIFY2(text.contains(QStringLiteral("Complete Outstanding")), qPrintable(text));
            QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Party A\\s+9876543210\\s+Advance 150"))), qPrintable(text));
            QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Grand Total\\s+1070\\.50"))), qPrintable(text));
        }
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM msumm")), 2.0);
        // Every bulk template lays the gathered feed out.
        for (const char* t : {"bulk_uds", "bulk_ud1", "bulk_ud2", "bulk_Det", "bulk_new"}) {
            f.crep.set_report_file_name(QStringLiteral("c:\\tavrox\\report\\") + QLatin1String(t) + QStringLiteral(".rpt"));
            f.crep.set_data_files(0, QStringLiteral("c:\\tavrox\\dddd.dbf"));
            QVERIFY2(f.crep.set_action(1), t);
            const QString text = pdftest::have(QStringLiteral("pdftotext")) ? pdf_text(captured.runs().back().pdf_file) : QString();
            QVERIFY2(text.isEmpty() || text.contains(QStringLiteral("Party B")), qPrintable(text));
        }
        QCOMPARE(bulk_template(true, QStringLiteral("ZU"), false), QStringLiteral("c:\\tavrox\\report\\bulk_ud2.rpt"));
        QCOMPARE(bulk_template(true, QStringLiteral("QJ"), true), QStringLiteral("c:\\tavrox\\report\\bulk_uds.rpt"));
    }

    // msumm: one row per party by code with the buckets up to 11 days, 12-20, 21-30 and over 30,
    // credit balances summed in; two parties of one name keep their own sums; the last payment of
    // the login firm; mdet holds the open rows with the master's name.
    void mobile_outstanding_summary() {
        party(QStringLiteral("P"), QStringLiteral("J61"), {{"name", "Same"}, {"short_code", "999"}, {"city", "Pune"}});
        party(QStringLiteral("Q"), QStringLiteral("J61"), {{"name", "Same"}});
        int id = 0;
        for (int days : {11, 12, 20, 21, 30, 31})
            insert(QStringLiteral("out_view"), {{"code", "P"}, {"name", "old"}, {"expiry", "01/04/2020"}, {"balance", days}, {"days", days},
                                                {"advance", 7}, {"id", ++id}});
        insert(QStringLiteral("out_view"), {{"code", "P"}, {"expiry", "01/04/2020"}, {"balance", -5}, {"days", 3}});
        insert(QStringLiteral("out_view"), {{"code", "Q"}, {"expiry", "01/04/2020"}, {"balance", 40}, {"days", 40}});
        insert(QStringLiteral("out_view"), {{"code", "R"}, {"expiry", "01/04/2020"}, {"balance", 0}, {"days", 40}});
        receipt_from("P", 1, "05/04/2020", 1);
        receipt_from("P", 1, "15/03/2020", 1);
        receipt_from("P", 2, "25/04/2020", 1);
        QCOMPARE(mobile_outstanding(1), 2);
        const auto rows = db_conn.records(QStringLiteral(
            "SELECT code, party, amt, d1, d2, d3, d4, advance, mobile1, last_pmt, last_sale FROM msumm ORDER BY code"));
        QCOMPARE(int(rows.size()), 2);
        QStringList got;
        for (const QSqlRecord& r : rows) {
            QStringList cells;
            for (int i = 0; i < 11; ++i) cells << (i >= 2 && i <= 7 ? QString::number(r.value(i).toDouble()) : r.value(i).toString());
            got << cells.join(QLatin1Char('|'));
        }
        QCOMPARE(got, (QStringList{"P|Same|120|6|32|51|31|7|999|05/04/2020|Pune", "Q|Same|40|0|0|0|40|0|||"}));
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM mdet WHERE name = 'Same'")), 8.0);
    }

    // The ageing by hand, on 30/04/2020. G: an opening of 100 without a day (taken as the
    // year's first), 200 on 03/04 in firm 1 and 50 the same day in firm 2; 150 received in firm 1
    // and 40 in firm 2. In the firm alone 150 of the 200 is due (27 days); with Commision Agency
    // the receipts of both firms count and 160 is due. H: bills 7, 8, 45 and 46 days old and one
    // after today. K is paid in full; L has nothing.
    void dues_ageing_data() {
        QTest::addColumn<bool>("comm_agency");
        QTest::addColumn<QString>("g_row");
        QTest::newRow("the firm alone") << false << "G|Party G|0|0|0|150|0|0|03/04/2020";
        QTest::newRow("Commision Agency") << true << "G|Party G|0|0|0|160|0|0|03/04/2020";
    }
    void dues_ageing() {
        QFETCH(bool, comm_agency);
        QFETCH(QString, g_row);
        for (const char* code : {"G", "H", "K", "L"}) party(QString::fromLatin1(code), QStringLiteral("J61"));
        insert(QStringLiteral("client_open"), {{"client_id", "G"}, {"firm", 1}, {"date_stamp", ""}, {"amount", 100}});
        sale_to("G", 1, "03/04/2020", 200);
        sale_to("G", 2, "03/04/2020", 50);
        receipt_from("G", 1, "04/04/2020", 150);
        receipt_from("G", 2, "04/04/2020", 40);
        sale_to("H", 1, "23/04/2020", 1);
        sale_to("H", 1, "22/04/2020", 2);
        sale_to("H", 1, "16/03/2020", 4);
        sale_to("H", 1, "15/03/2020", 8);
        sale_to("H", 1, "01/05/2020", 16);
        sale_to("K", 1, "01/04/2020", 10);
        receipt_from("K", 1, "02/04/2020", 10);
        AgeingOptions o;
        o.firm_no = 1;
        o.comm_agency = comm_agency;
        o.tot_firms = 2;
        o.today = day("30/04/2020");
        o.year_start = day("01/04/2020");
        QCOMPARE(build_dues_ageing(o), 2);
        QStringList got;
        for (const QSqlRecord& r : db_conn.records(QStringLiteral(
                 "SELECT code, name, d0_7, d7_14, d14_21, d21_30, d30_45, d45_abv, last_sale_date FROM due ORDER BY code"))) {
            QStringList cells;
            for (int i = 0; i < r.count(); ++i)
                cells << (i >= 2 && i <= 7 ? QString::number(r.value(i).toDouble()) : r.value(i).toString());
            got << cells.join(QLatin1Char('|'));
        }
        QCOMPARE(got, (QStringList{g_row, "H|Party H|17|2|0|0|4|8|01/05/2020"}));

        // One customer from the ledger: its row only, printed as "age" with the totals.
        ledger& f = open_ledger(QStringLiteral("H"));
        QTemporaryDir out;
        reports::CapturedReports captured(out.path());
        f.dues->Command5_Click();
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM due")), 1.0);
        QCOMPARE(int(captured.runs().size()), 1);
        const ReportRun& run = captured.runs().front();
        QVERIFY2(run.ok, qPrintable(run.error));
        const DbfRows rows = dbf_db.rows(QStringLiteral("due"));
        QCOMPARE(int(rows.size()), 1);
        QCOMPARE(rows.front().value(QStringLiteral("tot_amt")).toDouble(), 31.0);
        if (pdftest::have(QStringLiteral("pdftotext"))) {
            const QString text = pdf_text(run.pdf_file);
            QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Party H\\s+17\\.00\\s+2\\.00\\s+\\.00\\s+\\.00\\s+4\\.00\\s+8\\.00\\s+31\\.00"))),
                     qPrintable(text));
        }
        // A customer with nothing due: "No Record", nothing printed.
        for (size_t k = 0; k < f.parties.size(); ++k)
            if (f.parties[k].code == QLatin1String("K")) f.cmb_name.set_list_index(int(k));
        f.dues->Command5_Click();
        QCOMPARE(dialogs->last_message(), QStringLiteral("No Record"));
        QCOMPARE(int(captured.runs().size()), 1);
    }

    // The firm-wise summary: one row per name (case and blanks aside) with the balances of firms
    // 1 to 7 side by side, credit balances as they are, firms 0 and 8 left out.
    void firm_wise_summary() {
        insert(QStringLiteral("out_view"), {{"name", "Ram"}, {"firm", 2}, {"balance", 100}});
        insert(QStringLiteral("out_view"), {{"name", " ram "}, {"firm", 5}, {"balance", 50}});
        insert(QStringLiteral("out_view"), {{"name", "Ram"}, {"firm", 8}, {"balance", 999}});
        insert(QStringLiteral("out_view"), {{"name", "Ram"}, {"firm", 0}, {"balance", 7}});
        insert(QStringLiteral("out_view"), {{"name", "Shyam"}, {"firm", 1}, {"balance", -20}});
        party(QStringLiteral("A"), QStringLiteral("J61"));
        ledger& f = open_ledger(QStringLiteral("A"));
        QTemporaryDir out;
        reports::CapturedReports captured(out.path());
        f.dues->Command19_Click();
        QStringList got;
        for (const DbfRecord& r : dbf_db.rows(QStringLiteral("comp_ud"))) {
            QStringList cells{r.value(QStringLiteral("name")).toString().trimmed()};
            for (const char* c : {"bal1", "bal2", "bal5", "totak"}) cells << QString::number(r.value(QLatin1String(c)).toDouble());
            got << cells.join(QLatin1Char('|'));
        }
        QCOMPARE(got, (QStringList{"ram|0|100|50|150", "Shyam|-20|0|0|-20"}));
        QCOMPARE(int(captured.runs().size()), 1);
        QVERIFY2(captured.runs().front().ok, qPrintable(captured.runs().front().error));
        if (pdftest::have(QStringLiteral("pdftotext"))) {
            const QString text = pdf_text(captured.runs().front().pdf_file);
            QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Grand Total\\s+-20\\.00\\s+100\\.00"))), qPrintable(text));
        }
        // The kalam prints run on the dues feed as the last build left it.
        f.dues->Command16_Click();
        f.dues->Command17_Click();
        QCOMPARE(int(captured.runs().size()), 3);
        QVERIFY(captured.runs()[1].template_file.endsWith(QStringLiteral("bulk_Det.rpt")));
        QVERIFY(captured.runs()[2].template_file.endsWith(QStringLiteral("bulk_new.rpt")));
    }

    // Crates: A took 5 crates on 01/04 with a sale and 3 on 03/04 by an issue, and returned 6;
    // the first issue is back, 2 of the second are out. The packing master's weights stay as
    // they are and the run ends with a message, the program going on.
    void crate_outstanding() {
        insert(QStringLiteral("packing"), {{"name", "CRATE 10"}, {"wt_per_bag", 25}, {"katt_per_bag", 1}});
        insert(QStringLiteral("packing"), {{"name", "BOX"}, {"wt_per_bag", 10}});
        party(QStringLiteral("A"), QStringLiteral("J61"));
        party(QStringLiteral("N"), QStringLiteral("J62"), {{"family_code", "NOPETTY"}});
        party(QStringLiteral("R"), QStringLiteral("J61"));
        line(QStringLiteral("sale"), 1, {{"client_code", "A"}, {"date", "01/04/2020"}, {"pkg_code", "CRATE 10"}, {"bag", 5}});
        line(QStringLiteral("sale"), 1, {{"client_code", "A"}, {"date", "01/04/2020"}, {"pkg_code", "BOX"}, {"bag", 9}});
        line(QStringLiteral("careti"), 1, {{"client_code", "A"}, {"date", "03/04/2020"}, {"pkg_code", "CRATE 10"}, {"bag", 3}});
        line(QStringLiteral("caretr"), 1, {{"client_code", "A"}, {"date", "05/04/2020"}, {"pkg_code", "CRATE 10"}, {"bag", 6}});
        line(QStringLiteral("careti"), 1, {{"client_code", "N"}, {"date", "03/04/2020"}, {"pkg_code", "CRATE 10"}, {"bag", 4}});
        line(QStringLiteral("caretr"), 2, {{"client_code", "R"}, {"date", "05/04/2020"}, {"pkg_code", "CRATE 10"}, {"bag", 2}});
        const CrateOutstanding r = build_crate_outstanding(1, ProcedureSettings::current(), day("30/04/2020"));
        QCOMPARE(r.customers, 2);
        QStringList got;
        for (const QSqlRecord& row : db_conn.records(
                 QStringLiteral("SELECT code, date, issue, balance, days, mark FROM caret_view ORDER BY code, id")))
            got << QStringLiteral("%1 %2 %3:%4:%5:%6")
                       .arg(row.value(0).toString(), row.value(1).toString())
                       .arg(row.value(2).toDouble())
                       .arg(row.value(3).toDouble())
                       .arg(row.value(4).toInt())
                       .arg(row.value(5).toInt());
        QCOMPARE(got, (QStringList{"A 01/04/2020 5:0:29:1", "A 03/04/2020 3:2:27:1"}));
        QCOMPARE(number(QStringLiteral("SELECT SUM(wt_per_bag) FROM packing")), 35.0);
        QCOMPARE(number(QStringLiteral("SELECT SUM(katt_per_bag) FROM packing")), 1.0);
        QCOMPARE(number(QStringLiteral("SELECT balance FROM packing_caret WHERE code = 'A'")), 2.0);

        // The crate list: the login firm or firms 1 to 7; more back than out is negative.
        QCOMPARE(crate_list(QStringLiteral("A"), 1, true), QStringList{QStringLiteral("CRATE 10 -> 2")});
        QCOMPARE(crate_list(QStringLiteral("R"), 1, true), QStringList());
        QCOMPARE(crate_list(QStringLiteral("R"), 1, false), QStringList{QStringLiteral("CRATE 10 -> -2")});

        ledger& f = open_ledger(QStringLiteral("A"));
        f.dues->Command13_Click();
        QCOMPARE(dialogs->last_message(), QStringLiteral("Done"));
        QVERIFY(f.loaded());
        f.dues->Crate_clieck.set_value(1);
        f.dues->Crate_clieck_Click();
        QVERIFY(f.dues->crate_list.visible());
        QCOMPARE(f.dues->crate_list.list(0), QStringLiteral("CRATE 10 -> 2"));
        f.dues->Crate_clieck.set_value(0);
        f.dues->Crate_clieck_Click();
        QVERIFY(!f.dues->crate_list.visible());
    }

    // The kalam-wise parcha's worked knock-offs (kalams 400, 500, 300; 1000, 200, 300), receipts
    // of the login firm with its advance deposits counted; the advance deposits of every firm as
    // negative lines; printed as "parchak".
    void kalam_parcha_prints_data() {
        QTest::addColumn<QString>("kalams");
        QTest::addColumn<double>("received");
        QTest::addColumn<QString>("lines");
        QTest::newRow("300 received") << "400,500,300" << 300.0 << "100:100;500:600;300:900;-25:0";
        QTest::newRow("1000 received") << "400,500,300" << 1000.0 << "200:200;-25:0";
        QTest::newRow("100 against a large first") << "1000,200,300" << 100.0 << "900:900;200:1100;300:1400;-25:0";
    }
    void kalam_parcha_prints() {
        QFETCH(QString, kalams);
        QFETCH(double, received);
        QFETCH(QString, lines);
        party(QStringLiteral("V"), QStringLiteral("J61"));
        int d = 1;
        for (const QString& a : kalams.split(QLatin1Char(',')))
            sale_to("V", d % 2 + 1, QStringLiteral("%1/04/2020").arg(d++, 2, 10, QLatin1Char('0')), a.toDouble());
        receipt_from("V", 1, "10/04/2020", received - 20);
        receipt_from("V", 1, "11/04/2020", 20, "1");        // counts in what was paid, and is listed
        receipt_from("V", 2, "12/04/2020", 5, "1");         // listed only
        KalamParchaRequest rq{QStringLiteral("V"), QStringLiteral("Party V"), 1, 2, day("01/04/2020")};
        const KalamParcha k = kalam_parcha(rq);
        QStringList got;
        double advances = 0;
        for (const DuesLine& l : k.lines) {
            if (l.amt < 0) {
                advances += l.amt;
                continue;
            }
            got << QStringLiteral("%1:%2").arg(l.balance).arg(l.final);
        }
        got << QStringLiteral("%1:0").arg(advances);
        QCOMPARE(got.join(QLatin1Char(';')), lines);

        ledger& f = open_ledger(QStringLiteral("V"));
        QTemporaryDir out;
        reports::CapturedReports captured(out.path());
        f.dues->Command11_Click();
        QCOMPARE(int(captured.runs().size()), 1);
        QVERIFY2(captured.runs().front().ok, qPrintable(captured.runs().front().error));
        QVERIFY(captured.runs().front().template_file.endsWith(QStringLiteral("parchak.rpt")));
        QCOMPARE(dbf_db.count(QStringLiteral("dddd")), int(k.lines.size()));
        if (pdftest::have(QStringLiteral("pdftotext"))) {
            const QString text = pdf_text(captured.runs().front().pdf_file);
            QVERIFY2(text.contains(QStringLiteral("Party V")) && text.contains(QStringLiteral("-20.00")), qPrintable(text));
        }
    }

    // A petty customer's kalam parcha: the sales under its cash code, what it paid from the
    // petty-cash book (a receipt in the cash book is not its).
    void petty_kalam_parcha() {
        party(QStringLiteral("P"), QStringLiteral("J611"));
        for (const auto& [date, amount] : {std::pair{"01/04/2020", 400.0}, std::pair{"02/04/2020", 500.0}})
            line(QStringLiteral("sale"), 1,
                 {{"client_code", "CASHSALE"}, {"cash_code", "P"}, {"date", date}, {"net_amt", amount}, {"amt", amount}});
        line(QStringLiteral("pcash"), 1, {{"credit_acc", "P"}, {"credit_amt", 300}, {"vdate", "05/04/2020"}, {"type", "CR"}});
        receipt_from("P", 1, "06/04/2020", 450);
        KalamParchaRequest rq{QStringLiteral("P"), QStringLiteral("Party P"), 1, 1, day("01/04/2020"), true};
        QStringList got;
        for (const DuesLine& l : kalam_parcha(rq).lines) got << QStringLiteral("%1:%2").arg(l.balance).arg(l.final);
        QCOMPARE(got.join(QLatin1Char(';')), QStringLiteral("100:100;500:600"));
    }

    // The holding walk: receipts of 1000 against days of 400, 500 and 300, oldest first; an
    // advance deposit of 50 apart. A day of 400.50 against 400.40 left counts as paid (whole
    // rupees both).
    void advance_and_holding() {
        LedgerGrid g;
        fill_grid(g, {{{1, "01/04/2020"}, {7, "400"}},
                      {{1, "02/04/2020"}, {7, "300"}},
                      {{1, "02/04/2020"}, {7, "200"}},
                      {{1, "03/04/2020"}, {7, "300"}},
                      {{1, "04/04/2020"}, {8, "1000"}, {15, "0"}},
                      {{1, "05/04/2020"}, {8, "50"}, {15, "1"}}});
        Holding h;
        const HoldingLabels l = mark_holding(g, h);
        QStringList balance, narration;
        for (int r = 1; r <= g.data_rows(); ++r) {
            balance << g.text_matrix(r, 9);
            narration << g.text_matrix(r, 14);
        }
        QCOMPARE(balance, (QStringList{"Paid", "", "Paid", "P-300.00", "", "Advance"}));
        QCOMPARE(narration, (QStringList{" 400.00", "", " 500.00", " 300.00", " .00", " .00"}));
        QCOMPARE(l.advance, QStringLiteral("Advance : 50.00"));
        QCOMPARE(l.holding, QStringLiteral("Holding : 100.0"));
        QCOMPARE(h.amount, 100.0);
        QCOMPARE(h.date, QStringLiteral("03/04/2020"));
        QCOMPARE(h.row, 4);

        fill_grid(g, {{{1, "01/04/2020"}, {7, "400.50"}}, {{1, "02/04/2020"}, {8, "400.40"}, {15, "0"}}});
        const HoldingLabels r = mark_holding(g, h);
        QCOMPARE(g.text_matrix(1, 9), QStringLiteral("Paid"));
        QVERIFY(r.holding.isEmpty() && r.advance.isEmpty());
        QCOMPARE(h.row, 4);   // kept from the walk before

        // The double-click totals: debits up to the row, every kalam receipt's credit.
        fill_grid(g, {{{7, "100"}}, {{7, "50"}, {8, "30"}, {15, "0"}}, {{7, "20"}, {8, "70"}, {15, "1"}}, {{8, "5"}}});
        QCOMPARE(grid_totals(g, 2), (std::pair<double, double>{150, 35}));
    }

    // Marking sale lines: 1 % discount up to 11 days, 24 % a year of interest from 16 days, none
    // between; the firm's boxes follow; a second press takes everything back; other lines
    // mark nothing.
    void marking_sale_lines() {
        LedgerGrid g;
        fill_grid(g, {{{7, "5000"}, {17, "5"}, {18, "5000"}, {20, "2"}},
                      {{7, "10000"}, {17, "20"}, {18, "10000"}, {20, "1"}},
                      {{7, "700"}, {17, "13"}, {18, "700"}, {20, "5"}},
                      {{8, "300"}, {18, "0"}}});
        Marks m;
        toggle_mark(g, 1, m);
        QCOMPARE(m.total, 5000.0);
        QCOMPARE(m.discount, 50.0);
        QCOMPARE(m.interest, 0.0);
        QCOMPARE(m.firm_amount[1], 5000.0);
        QCOMPARE(m.firm_discount[1], 50.0);
        QCOMPARE(g.text_matrix(1, 19), QStringLiteral("1"));
        QCOMPARE(g.cell_back_color(1, 7), 255);
        toggle_mark(g, 2, m);
        QVERIFY(qAbs(m.interest - 10000.0 * 24 / 100 / 365 * 20) < 1e-9);
        toggle_mark(g, 3, m);
        QCOMPARE(m.discount, 50.0);
        QCOMPARE(m.firm_amount[4], 700.0);
        toggle_mark(g, 4, m);
        QCOMPARE(m.total, 15700.0);
        for (int r : {1, 2, 3}) toggle_mark(g, r, m);
        QCOMPARE(m.total, 0.0);
        QVERIFY(qAbs(m.interest) < 1e-9 && qAbs(m.discount) < 1e-9);
        QCOMPARE(m.firm_amount[1], 0.0);
        QCOMPARE(g.cell_back_color(1, 7), 16777215);
    }

    // The receipt frame: refused without a usable amount; saved in one step with a number no
    // other desk has taken, the date of the date box, the receipt type; printed after saving
    // with what was saved.
    void receipt_from_the_ledger() {
        worked_customers();
        party(QStringLiteral("CASH"), QStringLiteral("J1"), {{"name", "Cash A/c"}});
        party(QStringLiteral("BANK"), QStringLiteral("J2"), {{"name", "Bank A/c"}});
        ledger& f = open_ledger(QStringLiteral("A"));
        LedgerDues& d = *f.dues;
        d.vcheck.set_value(1);
        d.vcheck_Click();
        QVERIFY(d.vframe.visible());
        QCOMPARE(d.txt_vno.text(), QStringLiteral("1"));
        for (const char* bad : {"", "abc", "-5", "0"}) {
            d.txt_amt.set_text(QString::fromLatin1(bad));
            QVERIFY(!d.Command4_Click());
        }
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM cash1 WHERE ref_no = 'LREC'")), 0.0);

        // Another desk takes number 1 meanwhile.
        line(QStringLiteral("cash"), 1, {{"voc_no", 1}, {"type", "CR"}, {"vdate", "29/04/2020"}, {"credit_acc", "B"}, {"credit_amt", 1}});
        d.txt_amt.set_text(QStringLiteral("500"));
        d.txt_date.set_text(QStringLiteral("28/04/2020"));
        d.txt_narr.set_text(QStringLiteral("by hand"));
        d.rct_type.set_list_index(1);
        QTemporaryDir out;
        reports::CapturedReports captured(out.path());
        dialogs->answer(vbYes);
        d.Command8_Click();
        QVERIFY(!d.vframe.visible());
        const auto rows = db_conn.records(QStringLiteral(
            "SELECT voc_no, vdate, type, debit_acc, credit_acc, credit_amt, debit_amt, firm, vdate_stamp, narration "
            "FROM cash1 WHERE ref_no = 'LREC'"));
        QCOMPARE(int(rows.size()), 1);
        QStringList got;
        for (int i = 0; i < 10; ++i) got << rows.front().value(i).toString();
        QCOMPARE(got.join(QLatin1Char('|')), QStringLiteral("2|28/04/2020|CR|BANK|A|500|500|-1|1|by hand"));
        QCOMPARE(int(captured.runs().size()), 1);
        const ReportRun& run = captured.runs().front();
        QVERIFY2(run.ok, qPrintable(run.error));
        QCOMPARE(run.destination, 1);
        if (pdftest::have(QStringLiteral("pdftotext"))) {
            const QString text = pdf_text(run.pdf_file);
            QVERIFY2(text.contains(QStringLiteral("Receipt No. 2")) && text.contains(QStringLiteral("28/04/2020")) &&
                         text.contains(QStringLiteral("Party A")),
                     qPrintable(text));
        }

        // The first account of the list takes the CR series, any other the BR series; "No" to the
        // print still saves.
        d.vcheck.set_value(1);
        d.vcheck_Click();
        d.cmb_party.set_list_index(1);
        d.cmb_party_Click();
        QCOMPARE(d.txt_vno.text(), QStringLiteral("1"));
        d.txt_amt.set_text(QStringLiteral("75.5"));
        dialogs->answer(vbNo);
        d.Command8_Click();
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM cash1 WHERE ref_no = 'LREC' AND type = 'BR' AND debit_acc = 'CASH'")), 1.0);
        QCOMPARE(int(captured.runs().size()), 1);
    }

    // F6 switches only a receipt of this party; F7 makes every advance of the party a payment;
    // Enter opens nothing for a sale line.
    void grid_keys_on_receipts() {
        worked_customers();
        ledger& f = open_ledger(QStringLiteral("A"));
        const QString a_receipt = db_conn.scalar(QStringLiteral("SELECT id FROM cash1 WHERE credit_acc = 'A' AND vdate_stamp = '0'")).toString();
        const QString c_receipt = db_conn.scalar(QStringLiteral("SELECT id FROM cash1 WHERE credit_acc = 'C'")).toString();
        fill_grid(*f.grid_show, {{{1, "06/04/2020"}, {2, "BR"}, {15, "0"}, {16, a_receipt}},
                                 {{1, "03/04/2020"}, {2, "BR"}, {15, "0"}, {16, c_receipt}},
                                 {{1, "03/04/2020"}, {2, "Sale"}, {4, "40000"}}});
        dialogs->answer(vbYes);
        f.dues->grid_show_KeyDown(vbKeyF6, 1);
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT vdate_stamp FROM cash1 WHERE id = ?"), {a_receipt}).toString(), QStringLiteral("1"));
        QCOMPARE(f.grid_show->text_matrix(1, 15), QStringLiteral("1"));
        dialogs->answer(vbYes);
        f.dues->grid_show_KeyDown(vbKeyF6, 2);
        QCOMPARE(dialogs->last_message(), QStringLiteral("This line is not a receipt of this party."));
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT vdate_stamp FROM cash1 WHERE id = ?"), {c_receipt}).toString(), QStringLiteral("0"));
        dialogs->answer(vbYes);
        f.dues->grid_show_KeyDown(vbKeyF7, 1);
        QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM cash1 WHERE credit_acc = 'A' AND vdate_stamp <> '0'")), 0.0);
        open_voucher = false;
        f.dues->grid_show_KeyDown(vbKeyReturn, 3);
        QVERIFY(!open_voucher);
        f.dues->grid_show_DblClick(2);
        f.dues->grid_show_Click(1);
    }

    // The detailed parcha: the View's rows from the holding day on, headed by the credit carried
    // and the advance deposits; a second press prints the same; from the grid's row without them.
    void detailed_parcha() {
        worked_customers();
        ledger& f = open_ledger(QStringLiteral("A"));
        f.cmd_save_Click();
        QVERIFY(f.grid_show->data_rows() > 0);
        LedgerDues& d = *f.dues;
        d.holding.amount = 100;
        d.holding.advance = 150;
        d.holding.date = QStringLiteral("07/04/2020");
        QTemporaryDir out;
        reports::CapturedReports captured(out.path());
        const auto feed = [] {
            QStringList rows;
            for (const DbfRecord& r : dbf_db.rows(QStringLiteral("out")))
                rows << r.value(QStringLiteral("ldate")).toDate().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
                            r.value(QStringLiteral("firm")).toString().trimmed() + QLatin1Char(' ') +
                            QString::number(r.value(QStringLiteral("debit")).toDouble());
            return rows;
        };
        d.Command10_Click();
        const QStringList first = feed();
        QVERIFY2(first.size() >= 3, qPrintable(first.join(QLatin1Char(';'))));
        QCOMPARE(first[0], QStringLiteral("07/04/2020 Cr Bal. Last Kalam -100"));
        QCOMPARE(first[1], QStringLiteral("07/04/2020 Advance Deposit -150"));
        for (const QString& r : first) QVERIFY2(QDate::fromString(r.left(10), "dd/MM/yyyy") >= day("07/04/2020"), qPrintable(r));
        QVERIFY2(first.join(QLatin1Char(';')).contains(QStringLiteral("10/04/2020")), qPrintable(first.join(QLatin1Char(';'))));
        d.Command10_Click();
        QCOMPARE(feed(), first);
        QCOMPARE(int(captured.runs().size()), 2);
        QVERIFY2(captured.runs().back().ok, qPrintable(captured.runs().back().error));
        QCOMPARE(captured.runs().back().formulas.value(0), QStringLiteral("''"));
        if (pdftest::have(QStringLiteral("pdftotext"))) {
            const QString text = pdf_text(captured.runs().back().pdf_file);
            QVERIFY2(text.contains(QStringLiteral("Cr Bal. Last Kalam")) && text.contains(QStringLiteral("-150.00")), qPrintable(text));
        }
        d.vxq_date.set_value(1);
        d.Command10_Click();
        QVERIFY(!feed().join(QLatin1Char(';')).contains(QStringLiteral("Advance Deposit")));
    }
};

QTEST_MAIN(TstDues)
#include "tst_dues.moc"
