// The voucher form driven as a clerk keys a day's vouchers: a cash receipt with discount, a bank
// payment, a journal, a contra, a farmer's payment split among his sub-parties, a bikri receipt
// and its duplicate; then line editing, deleting, bad input and the presets of other screens.
#include <QSqlRecord>
#include <QtTest>

#include "accounts/voc_show.h"
#include "accounts/voucher.h"
#include "core/setup_access.h"
#include "core/utils.h"
#include "core/state.h"
#include "platform/dbf/dbf.h"
#include "platform/reports/report_control.h"
#include "support/keys.h"
#include "support/test_db.h"
#include "support/test_env.h"

using namespace tavro;
using namespace tavro::test;

namespace {

void add_party(const QString& code, const QString& name, const QString& group, const QString& acc_group = {},
               const QString& tin = {}) {
    db_conn.execute(QStringLiteral("INSERT INTO tbl_client (code, name, client_group, acc_group, tin) VALUES (?, ?, ?, ?, ?)"),
                    {code, name, group, acc_group, tin});
}

// One stored row as "voc/type/sno/debit/credit/net/disc/udhar/ref/vdate_r/stamp".
QString row_of(const QString& where) {
    const auto r = db_conn.records(QStringLiteral("SELECT voc_no, type, sno, debit_acc, credit_acc, debit_amt, credit_amt, "
                                                  "disc, udhar, ref_no, vdate_r, vdate_stamp FROM cash1 WHERE ") +
                                   where + QStringLiteral(" ORDER BY id"));
    QStringList out;
    for (const QSqlRecord& rec : r) {
        QStringList c;
        for (int i : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11})
            c << (i == 5 || i == 7 ? QString::number(rec.value(i).toDouble()) : rec.value(i).toString());
        if (rec.value(5).toDouble() != rec.value(6).toDouble()) c << QStringLiteral("credit differs");
        out << c.join(QLatin1Char('/'));
    }
    return out.join(QLatin1Char(' '));
}

} // namespace

class TstVoucherForm : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<TestHome> home;
    std::unique_ptr<FixedClock> clock;

    voucher& fresh() {
        if (auto* f = form_if_exists<voucher>()) {
            f->hide();
            delete f;
        }
        auto& f = form<voucher>();
        show_and_activate(f);
        return f;
    }

    // The feeds in the test installation, and a shipped template in its report folder.
    void install_template(const QString& name) {
        dbf_db.open(home->file(QStringLiteral("c:\\tavrox")));
        QFile tpl(QStringLiteral(TAVRO_SOURCE_DIR "/reports/") + name + QStringLiteral(".rpt"));
        QVERIFY(tpl.open(QIODevice::ReadOnly));
        home->write_file(QStringLiteral("c:\\tavrox\\report\\") + name + QStringLiteral(".rpt"), tpl.readAll());
    }

    // Chooses the party and leaves the party box, as Enter does.
    static void pick_party(voucher& v, const QString& name) {
        choose(v.cmb_name1, name);
        focus(v.txt_narr);
    }

private slots:
    void initTestCase() {
        tdb = std::make_unique<TestDatabase>(QStringLiteral("voucher_form"));
        home = std::make_unique<TestHome>();
        clock = std::make_unique<FixedClock>(QStringLiteral("17/12/2026"));
    }
    void init() {
        tdb->clear_tables();
        firm_no = 1;
        fin_year = QStringLiteral("20262027");
        login_name = QStringLiteral("CLERK");
        variant_code.clear();
        commission_firm = false;
        access_code = QStringLiteral("AB12CD34");
        open_voucher = false;
        today_text = QStringLiteral("01/12/2026");
        set_setup_value(QStringLiteral("discount"), QStringLiteral("1"));
        set_setup_value(QStringLiteral("comm_agency"), QStringLiteral("0"));
        db_conn.execute(QStringLiteral("INSERT INTO company (code, name, priority, branch_code, active) VALUES "
                                       "('F1', 'FIRST', 0, 'B1', 1), ('F2', 'SECOND', 1, 'B2', 1)"));
        add_party(QStringLiteral("CASH"), QStringLiteral("CASH IN HAND"), QStringLiteral("J2"));
        add_party(QStringLiteral("BANK"), QStringLiteral("STATE BANK"), QStringLiteral("J1"));
        add_party(QStringLiteral("C1"), QStringLiteral("CUSTOMER ONE"), QStringLiteral("J61"), QStringLiteral("CUSTOMERS"));
        add_party(QStringLiteral("F1"), QStringLiteral("FARMER ONE"), QStringLiteral("C54"), QStringLiteral("FARMERS"));
        add_party(QStringLiteral("S1"), QStringLiteral("SUB ONE"), QStringLiteral("C541"));
        add_party(QStringLiteral("S2"), QStringLiteral("SUB TWO"), QStringLiteral("C541"));
        add_party(QStringLiteral("L1"), QStringLiteral("LOADER ONE"), QStringLiteral("J612"));
        add_party(QStringLiteral("OWN"), QStringLiteral("OWN FIRM ACCOUNT"), QStringLiteral("J61"), {}, QStringLiteral("1"));
        db_conn.execute(QStringLiteral("INSERT INTO stock11 (stk_no, g_ldgr) VALUES (7, 'F1')"));
        db_conn.execute(QStringLiteral("INSERT INTO stock21 (s_no, sub_code) VALUES (7, 'S1'), (7, 'S2')"));
        db_conn.execute(QStringLiteral("INSERT INTO l1 (date, client_code, amt) VALUES ('16/12/2026', 'L1', 5000)"));
    }
    void cleanupTestCase() {
        if (auto* f = form_if_exists<voucher>()) delete f;
        tdb.reset();
    }

    void a_day_of_vouchers() {
        ScriptedDialogs dialogs;
        voucher& v = fresh();

        // Cash receipt with discount from a customer.
        f_key(6);
        QCOMPARE(v.cmb_type.text(), QStringLiteral("CR"));
        QCOMPARE(v.voc_cap.caption(), QStringLiteral("Cash Receipt"));
        QCOMPARE(v.txt_voc_no.text(), QStringLiteral("1"));
        pick_party(v, QStringLiteral("CUSTOMER ONE"));
        QCOMPARE(v.txt_code.text(), QStringLiteral("C1"));
        type(v.txt_credit_amt, QStringLiteral("1000"));
        QCOMPARE(v.txt_dbt.text(), QStringLiteral("1000"));
        type(v.txt_disc, QStringLiteral("50"));
        QCOMPARE(v.mnet.caption(), QStringLiteral("950"));
        QCOMPARE(v.caption(), QStringLiteral("1000 / 50/950(1000-1000)"));
        click(v.cmd_submit);
        QCOMPARE(row_of(QStringLiteral("type = 'CR'")), QStringLiteral("1/CR/1/CASH/C1/950/50/1/950//0"));
        QCOMPARE(v.txt_debit.text(), QStringLiteral("1000.00"));
        QCOMPARE(v.grid_show.text_matrix(1, 1), QStringLiteral("C1"));
        QCOMPARE(today_text, QStringLiteral("01/12/2026"));   // the program's day text is left alone

        // Bank payment.
        f_key(9);
        QCOMPARE(v.cmb_name.text(), QStringLiteral("STATE BANK"));
        pick_party(v, QStringLiteral("FARMER ONE"));
        type(v.txt_dbt, QStringLiteral("2000"));
        click(v.cmd_submit);
        QCOMPARE(row_of(QStringLiteral("type = 'BP'")), QStringLiteral("1/BP/1/F1/BANK/2000/0/0/2000//0"));

        // Journal: every account on both sides; a second line joins the voucher.
        click(v.cmd_jec);
        choose(v.cmb_name, QStringLiteral("CUSTOMER ONE"));
        pick_party(v, QStringLiteral("FARMER ONE"));
        type(v.txt_dbt, QStringLiteral("300"));
        click(v.cmd_submit);
        pick_party(v, QStringLiteral("SUB ONE"));
        type(v.txt_dbt, QStringLiteral("200"));
        click(v.cmd_submit);
        QCOMPARE(row_of(QStringLiteral("type = 'JEC'")),
                 QStringLiteral("1/JEC/1/F1/C1/300/0/0/300//0 1/JEC/2/S1/C1/200/0/0/200//0"));
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT l_v_no FROM cash1 WHERE debit_acc = 'S1'")).toInt(), 1);

        // Contra: cash deposited in the bank.
        f_key(10);
        QCOMPARE(v.cmb_name1.list_count(), 2);
        choose(v.cmb_name, QStringLiteral("CASH IN HAND"));
        pick_party(v, QStringLiteral("STATE BANK"));
        type(v.txt_dbt, QStringLiteral("5000"));
        click(v.cmd_submit);
        QCOMPARE(row_of(QStringLiteral("type = 'CT'")), QStringLiteral("1/CT/1/BANK/CASH/5000/0/0/5000//0"));

        // A farmer paid in cash through his sub-parties.
        f_key(8);
        v.sub_click.set_value(1);
        pick_party(v, QStringLiteral("FARMER ONE"));
        QVERIFY(v.sub_party_mode);
        QCOMPARE(v.cmb_sub.list(0), QStringLiteral("SUB ONE"));
        for (const auto& [sub, amount] : {std::pair{0, "1000"}, {1, "2500"}}) {
            v.cmb_sub.set_list_index(sub);
            v.txt_amt.set_visible(true);
            v.txt_amt.set_text(QString::fromLatin1(amount));
            click(v.Command5);
        }
        QCOMPARE(v.sub_amt.caption(), QStringLiteral("3500.00"));
        click(v.Command6);
        QCOMPARE(row_of(QStringLiteral("type = 'CP'")), QStringLiteral("1/CP/1/F1/CASH/3500/0/0/3500/MIX/0"));
        QCOMPARE(v.txt_voc_no.text(), QStringLiteral("2"));   // a fresh cash payment follows

        // The bikri receipt of a loading customer's day, then the same day again.
        click(v.Command3);
        QCOMPARE(v.lbl_ref.caption(), QStringLiteral("Bik. Date"));
        v.txt_ref.set_text(QStringLiteral("16/12/2026"));
        pick_party(v, QStringLiteral("LOADER ONE"));
        type(v.txt_dbt, QStringLiteral("4800"));
        click(v.cmd_submit);
        QCOMPARE(row_of(QStringLiteral("type = 'JEB'")), QStringLiteral("1/JEB/1/L1/CASH/4800/0/0/16/12/2026//0"));
        click(v.Command3);
        v.txt_ref.set_text(QStringLiteral("16/12/2026"));
        pick_party(v, QStringLiteral("LOADER ONE"));
        type(v.txt_dbt, QStringLiteral("4700"));
        dialogs.answer(vbYes);
        dialogs.type(QStringLiteral("AB12CD34"));
        click(v.cmd_submit);
        QVERIFY(dialogs.messages().contains(QStringLiteral("Bikri Already Received of Amount -> 4800")));
        // The correction took the earlier receipt away with its voucher row; the line goes in again.
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT COUNT(*) FROM cash1 WHERE type = 'JEB'")).toInt(), 0);
        click(v.cmd_submit);
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT SUM(debit_amt) FROM cash1 WHERE type = 'JEB'")).toDouble(), 4700.0);
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT COUNT(*) FROM l3")).toInt(), 1);
        QVERIFY(dialogs.unexpected().empty());
    }

    void editing_and_deleting_lines() {
        ScriptedDialogs dialogs;
        voucher& v = fresh();
        f_key(6);
        for (const char* amount : {"100", "200", "300"}) {
            pick_party(v, QStringLiteral("CUSTOMER ONE"));
            type(v.txt_credit_amt, QString::fromLatin1(amount));
            click(v.cmd_submit);
        }
        // Line 2 changed to 250: it keeps its place.
        click_cell(v.grid_show, 2, 2);
        dbl_click_cell(v.grid_show, 2, 2);
        QVERIFY(v.cmd_update.enabled());
        v.txt_credit_amt.set_text(QStringLiteral("250"));
        click(v.cmd_update);
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT GROUP_CONCAT(debit_amt ORDER BY sno) FROM cash1")).toString(),
                 QStringLiteral("100.00,250.00,300.00"));
        // Delete line 1: the others are numbered 1 and 2.
        v.cmb_name1.close_up();   // the last save left the party box with its list open
        click_cell(v.grid_show, 1, 2);
        focus(v.grid_show);
        dialogs.answer(vbYes);
        press(Qt::Key_Delete);
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(sno, ':', debit_amt) ORDER BY sno) FROM cash1"))
                     .toString(),
                 QStringLiteral("1:250.00,2:300.00"));
        QCOMPARE(v.txt_debit.text(), QStringLiteral("550.00"));
        // A refused edit keeps the saved row.
        click_cell(v.grid_show, 1, 2);
        dbl_click_cell(v.grid_show, 1, 2);
        v.txt_code.set_text(QString());
        click(v.cmd_update);
        QCOMPARE(dialogs.last_message(), QStringLiteral("Please Select Account Name properly Again"));
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT COUNT(*) FROM cash1")).toInt(), 2);
        click(v.cmd_exit);
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT MIN(no_rec) FROM cash1")).toInt(), 2);
    }

    void bad_input_stores_nothing_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty amount") << "" << "17/12/2026" << "Please Enter Proper Amount (above 0, below 1,00,00,00,00,00,000)";
        QTest::newRow("zero") << "0" << "17/12/2026" << "Please Enter Proper Amount (above 0, below 1,00,00,00,00,00,000)";
        QTest::newRow("letters") << "abc" << "17/12/2026" << "Please Enter Proper Amount (above 0, below 1,00,00,00,00,00,000)";
        QTest::newRow("negative") << "-5" << "17/12/2026" << "Please Enter Proper Amount (above 0, below 1,00,00,00,00,00,000)";
        QTest::newRow("over 1e12") << "2000000000000" << "17/12/2026"
                                   << "Please Enter Proper Amount (above 0, below 1,00,00,00,00,00,000)";
        QTest::newRow("31/02") << "100" << "31/02/2027" << "Please Enter Proper Date ";
        QTest::newRow("outside the year") << "100" << "01/04/2027" << "Please Enter Proper Date ";
    }
    void bad_input_stores_nothing() {
        QFETCH(QString, amount);
        QFETCH(QString, date);
        QFETCH(QString, message);
        ScriptedDialogs dialogs;
        voucher& v = fresh();
        f_key(8);
        v.txt_date.set_text(date);
        pick_party(v, QStringLiteral("CUSTOMER ONE"));
        v.txt_dbt.set_text(amount);
        click(v.cmd_submit);
        QCOMPARE(dialogs.last_message(), message);
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT COUNT(*) FROM cash1")).toInt(), 0);
    }

    void own_firm_account_is_refused() {
        ScriptedDialogs dialogs;
        voucher& v = fresh();
        click(v.cmd_jed);
        choose(v.cmb_name, QStringLiteral("OWN FIRM ACCOUNT"));
        QCOMPARE(dialogs.last_message(), QStringLiteral("This Account Cannot Be Operated here"));
        QVERIFY(!v.cmd_submit.visible());
    }

    void opened_on_a_voucher_by_another_screen() {
        ScriptedDialogs dialogs;
        VoucherLine l;
        l.type = QStringLiteral("BR");
        l.voc_no = 4;
        l.vdate = QStringLiteral("10/12/2026");
        l.main_code = QStringLiteral("BANK");
        l.main_name = QStringLiteral("STATE BANK");
        l.party_code = QStringLiteral("C1");
        l.party_name = QStringLiteral("CUSTOMER ONE");
        l.amount = 700;
        l.kind = ReceiptKind::Advance;
        QCOMPARE(store_voucher_line({l, true}, db_conn).outcome, VoucherOutcome::Stored);
        open_voucher = true;
        open_voucher_type = QStringLiteral("BR");
        open_voucher_no = 4;
        voucher& v = fresh();
        QVERIFY(!open_voucher);
        QCOMPARE(v.txt_voc_no.text(), QStringLiteral("4"));
        QCOMPARE(v.txt_date.text(), QStringLiteral("10/12/2026"));
        QCOMPARE(v.grid_show.text_matrix(1, 1), QStringLiteral("C1"));
        QCOMPARE(v.grid_show.text_matrix(1, 14), QStringLiteral("ADvance"));
        QCOMPARE(v.grid_show.text_matrix(0, 1), QStringLiteral("Credit ACC"));
        // Page Down stops at the number proposed last; Page Up steps back.
        focus(v.txt_voc_no);
        press(Qt::Key_PageUp);
        QCOMPARE(v.txt_voc_no.text(), QStringLiteral("3"));
    }

    void receipt_print_of_the_current_line() {
        ScriptedDialogs dialogs;
        install_template(QStringLiteral("rcheck1"));
        reports::CapturedReports captured;
        voucher& v = fresh();
        f_key(7);
        pick_party(v, QStringLiteral("CUSTOMER ONE"));
        type(v.txt_credit_amt, QStringLiteral("1000"));
        type(v.txt_disc, QStringLiteral("25"));
        click(v.cmd_submit);
        click_cell(v.grid_show, 1, 2);
        dialogs.answer(vbNo);
        click(v.cmd_print);
        QVERIFY(captured.runs().empty());
        dialogs.answer(vbYes);
        click(v.cmd_print);
        QCOMPARE(int(captured.runs().size()), 1);
        QVERIFY(captured.runs()[0].report_file_name.endsWith(QStringLiteral("rcheck1.rpt")));
        QVERIFY2(captured.runs()[0].ok, qPrintable(captured.runs()[0].error));
        const auto rows = dbf_db.rows(QStringLiteral("dbill"));
        QCOMPARE(int(rows.size()), 1);
        QCOMPARE(rows[0][QStringLiteral("amt")].toDouble(), 1000.0);
        QCOMPARE(rows[0][QStringLiteral("discount")].toDouble(), 25.0);
        QCOMPARE(rows[0][QStringLiteral("mit_name")].toString().trimmed(), QStringLiteral("CUSTOMER ONE"));
        QCOMPARE(rows[0][QStringLiteral("city")].toString().trimmed(), amount_in_words(975));
        QCOMPARE(rows[0][QStringLiteral("inv_date")].toDate(), QDate(2026, 12, 17));
        QCOMPARE(v.cmb_type.text(), QStringLiteral("CR"));   // a fresh cash receipt follows
    }

    void parcha_on_leaving_the_party() {
        ScriptedDialogs dialogs;
        install_template(QStringLiteral("parcha"));
        reports::CapturedReports captured;
        voucher& v = fresh();
        f_key(6);
        v.parcha_check.set_value(1);
        pick_party(v, QStringLiteral("CUSTOMER ONE"));
        QCOMPARE(dialogs.last_message(), QStringLiteral("No Record"));
        QVERIFY(captured.runs().empty());
        db_conn.execute(QStringLiteral("INSERT INTO sale1 (date, client_code, net_amt) VALUES ('02/12/2026', 'C1', 800)"));
        pick_party(v, QStringLiteral("CUSTOMER ONE"));
        QCOMPARE(int(captured.runs().size()), 1);
        QVERIFY2(captured.runs()[0].ok, qPrintable(captured.runs()[0].error));
        const auto rows = dbf_db.rows(QStringLiteral("dddd"));
        QCOMPARE(int(rows.size()), 1);
        QCOMPARE(rows[0][QStringLiteral("expiry")].toDate(), QDate(2026, 12, 2));
        QCOMPARE(rows[0][QStringLiteral("final")].toDouble(), 800.0);
    }

    void redating_and_the_zu_period() {
        ScriptedDialogs dialogs;
        voucher& v = fresh();
        f_key(8);
        for (const char* amount : {"10", "20"}) {
            pick_party(v, QStringLiteral("CUSTOMER ONE"));
            type(v.txt_dbt, QString::fromLatin1(amount));
            click(v.cmd_submit);
        }
        v.cmb_name1.close_up();   // the save left the party box with its list open
        focus(v.txt_date);
        dialogs.type(QStringLiteral("abc"));
        f_key(2);
        dialogs.type(QStringLiteral("05/04/2027"));   // after the year
        f_key(2);
        QCOMPARE(dialogs.last_message(), QStringLiteral("Please Enter Proper Date "));
        dialogs.type(QStringLiteral("05/12/2026"));
        f_key(2);
        QCOMPARE(dialogs.last_message(), QStringLiteral("Over please reopen the voucher (2 lines re-dated)"));
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT vdate) FROM cash1")).toString(),
                 QStringLiteral("05/12/2026"));
        // Firm ZU keeps the clerk in the date box while the date is outside the chosen period.
        variant_code = QStringLiteral("ZU");
        from_date = QStringLiteral("01/12/2026");
        to_date = QStringLiteral("31/12/2026");
        v.txt_date.set_text(QStringLiteral("30/11/2026"));
        focus(v.txt_date);
        focus(v.txt_narr);
        QCOMPARE(dialogs.last_message(), QStringLiteral("Date is Out of Selected Date Range"));
        dialogs.clear();
        v.txt_date.set_text(QStringLiteral("01/12/2026"));
        focus(v.txt_date);
        focus(v.txt_narr);
        QVERIFY(dialogs.messages().isEmpty());
        // The next voucher proposes the date of the voucher saved last.
        f_key(6);
        QCOMPARE(v.txt_date.text(), QStringLiteral("17/12/2026"));
        variant_code.clear();
    }

    void confirmation_list_marks_one_row() {
        ScriptedDialogs dialogs;
        // The same number, line and type on two days: a mark touches the listed one only.
        for (const char* day : {"16/12/2026", "17/12/2026"})
            db_conn.execute(QStringLiteral("INSERT INTO cash1 (voc_no, vdate, type, sno, debit_acc, credit_acc, debit_amt, "
                                           "credit_amt) VALUES (3, ?, 'CR', 1, 'CASH', 'C1', 120.5, 120.5)"),
                            {QString::fromLatin1(day)});
        exch_cash_table.clear();
        auto& list = form<voc_show>();
        show_and_activate(list);
        QCOMPARE(dialogs.last_message().left(24), QStringLiteral("No exchange cash book is"));
        exch_cash_table = QStringLiteral("cash1");
        list.txt_date.set_text(QStringLiteral("17/12/2026"));
        list.grid_show.clear();
        list.set_confirm_list_heads();
        list.list_day_vouchers();
        QCOMPARE(list.grid_show.text_matrix(1, 1), QStringLiteral("3"));
        QCOMPARE(list.grid_show.text_matrix(2, 1), QString());
        QCOMPARE(list.txt_debit.text(), QStringLiteral("120.50"));
        dialogs.answer(vbYes);
        click_cell(list.grid_show, 1, 2);
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(vdate, ':', confirm_y_n) ORDER BY vdate_dt) "
                                               "FROM cash1")).toString(),
                 QStringLiteral("16/12/2026:no,17/12/2026:yes"));
        list.unload();
        exch_cash_table.clear();
    }
};

QTEST_MAIN(TstVoucherForm)
#include "tst_voucher_form.moc"
