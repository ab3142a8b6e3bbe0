// The cash book's audit frame: voucher books of a date range in the work table and through their
// templates, the renumbering of vouchers in date order (a voucher of several lines kept whole,
// credit customers' receipts kept, sub-party payments carried), and the day-by-day run.
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include "accounts/cash_book.h"
#include "accounts/cash_book_audit.h"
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
// acash as "vdate type voc_no debit credit l_v_no no_rec" lines in date-number and id order.
QStringList acash_rows() {
    QStringList out;
    for (const QSqlRecord& r : db_conn.records(QStringLiteral("select vdate, type, voc_no, debit_amt, credit_amt, l_v_no, "
                                                              "no_rec from acash order by no_rec, id, voc_no")))
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                   .arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString())
                   .arg(r.value(3).toDouble())
                   .arg(r.value(4).toDouble())
                   .arg(r.value(5).toInt())
                   .arg(r.value(6).toInt());
    return out;
}

// "voc_no" of the rows of a type in id order.
QList<int> numbers(const QString& type) {
    QList<int> out;
    for (const QSqlRecord& r : db_conn.records(QStringLiteral("select voc_no from cash1 where type = ? order by id"), {type}))
        out << r.value(0).toInt();
    return out;
}
} // namespace

class TstCashBookAudit : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<TestHome> home;
    std::unique_ptr<FixedClock> clock;

    gNEWCASHBK& open_audit() {
        dbf_db.open(home->file(QStringLiteral("c:\\tavrox")));
        variant_code = QStringLiteral("VQD");
        auto& f = form<gNEWCASHBK>();
        test::show_and_activate(f);
        f.Check3.set_value(1);
        f.Check3_Click();
        return f;
    }

private slots:
    void initTestCase() {
        tdb = std::make_unique<TestDatabase>(QStringLiteral("cash_book_audit"));
        home = std::make_unique<TestHome>();
        clock = std::make_unique<FixedClock>(QStringLiteral("05/04/2020"));
        firm_no = 1;
        cash_book_kind = 1;
    }
    void cleanupTestCase() {
        delete form_if_exists<gNEWCASHBK>();
        tdb.reset();
        home.reset();
    }
    void init() {
        tdb->clear_tables();
        db_conn.execute(QStringLiteral("insert into tbl_client (code, name, client_group) values ('B1', 'SBI', 'J1'), "
                                       "('B0', 'AXIS', 'J1'), ('R1', 'RAM', 'J61')"));
        db_conn.execute(QStringLiteral("insert into client_open (client_id, amount, firm) values ('CA3', 1000, 1), "
                                       "('B1', 5000, 1)"));
        db_conn.execute(QStringLiteral(
            "insert into cash1 (voc_no, vdate, type, debit_acc, dname, credit_acc, cname, debit_amt, credit_amt, narration) "
            "values "
            "(1, '31/03/2020', 'CR', 'CA3', 'CASH', 'R1', 'RAM', 70, 70, ''), "
            "(1, '31/03/2020', 'BR', 'B1', 'SBI', 'R1', 'RAM', 300, 300, ''), "
            "(2, '01/04/2020', 'CR', 'CA3', 'CASH', 'R1', 'RAM', 200, 200, 'first'), "
            "(1, '01/04/2020', 'CT', 'B1', 'SBI', 'CA3', 'CASH', 150, 150, 'deposit'), "
            "(1, '01/04/2020', 'JEC', 'P1', 'PAVAN', 'R1', 'RAM', 40, 40, 'set off'), "
            "(9, '01/04/2020', 'JCC', 'P1', 'PAVAN', 'R1', 'RAM', 10, 10, ''), "
            "(4, '01/04/2020', 'JECD', 'DISC!', 'CREDIT DISCOUNT A/C', 'DISC@', 'QBT DISCOUNT A/C', 99, 99, ''), "
            "(3, '03/04/2020', 'CP', 'P1', 'PAVAN', 'CA3', 'CASH', 80, 80, 'rent'), "
            "(2, '03/04/2020', 'BP', 'P2', 'GOPAL', 'B1', 'SBI', 400, 400, 'cheque'), "
            "(5, '04/04/2020', 'CR', 'CA3', 'CASH', 'R1', 'RAM', 999, 999, 'after'), "
            "(6, '2/4/2020', 'CR', 'CA3', 'CASH', 'R1', 'RAM', 555, 555, 'no date')"));
        // The discount parts of firm 1 on the receipts of firm 3.
        db_conn.execute(QStringLiteral("insert into cash3 (voc_no, vdate, type, debit_acc, credit_acc, debit_amt, credit_amt, "
                                       "d1, d2) values (1, '31/03/2020', 'CR', 'CA3', 'R1', 10, 10, 4, 1), "
                                       "(2, '03/04/2020', 'CR', 'CA3', 'R1', 10, 10, 2.5, 0), "
                                       "(3, '03/04/2020', 'CR', 'CA3', 'R1', 10, 10, 3, 0), "
                                       "(4, '03/04/2020', 'CR', 'CA3', 'R1', 10, 10, -9, 6)"));
    }

    // Each book of 01/04 to 03/04: a day without vouchers gets no number; rows outside the range,
    // undated rows and other accounts' vouchers stay out; bank and journal keep the account's side.
    void voucher_books() {
        VoucherBookRun run;
        run.from = QStringLiteral("01/04/2020");
        run.to = QStringLiteral("03/04/2020");
        run.account = QStringLiteral("CA3");
        run.opening = 1070;
        run.bank_text = QStringLiteral("SBI");
        VoucherBookResult r = fill_voucher_book(db_conn, run);
        QVERIFY(r.error.isEmpty());
        QCOMPARE(acash_rows(), (QStringList{"01/04/2020 CR 2 200 200 0 1", "01/04/2020 CT 1 150 150 0 1",
                                            "03/04/2020 CP 3 80 80 0 2"}));
        QCOMPARE(r.rows, 3);
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(distinct concat(balance, '|', etype)) from acash")).toInt(), 1);
        QCOMPARE(db_conn.scalar(QStringLiteral("select concat(balance, '|', etype) from acash")).toString(),
                 QStringLiteral("1070.00|SBI"));

        // The bank: the deposit only on its debit side (l_v_no 1), the cheque on its credit side.
        run.book = VoucherBook::Bank;
        run.account = QStringLiteral("B1");
        fill_voucher_book(db_conn, run);
        QCOMPARE(acash_rows(), (QStringList{"01/04/2020 CT 1 150 0 1 1", "03/04/2020 BP 2 0 400 0 2"}));
        // Its opening runs on from the year's opening to the range's first day.
        QCOMPARE(account_opening(db_conn, 1, QStringLiteral("B1"), QStringLiteral("01/04/2020")), 5300.0);
        QCOMPARE(account_opening(db_conn, 1, QStringLiteral("B1"), QStringLiteral("04/04/2020")), 5050.0);

        // The journal, twice: the stored journals and one credit-discount journal per discount date,
        // numbered over the year (31/03 is 1, 03/04 is 2); the stored credit-discount journal and
        // the JCC voucher are not printed and the books are left as they were.
        const int stored = db_conn.scalar(QStringLiteral("select count(*) from cash1")).toInt();
        run.book = VoucherBook::Journal;
        run.account.clear();
        for (int pass = 0; pass < 2; ++pass) {
            r = fill_voucher_book(db_conn, run);
            QVERIFY(r.error.isEmpty());
            QCOMPARE(acash_rows(), (QStringList{"01/04/2020 JEC 1 40 40 0 1", "03/04/2020 JECD 2 5.5 5.5 0 2"}));
        }
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from cash1")).toInt(), stored);
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from cash1 where type in ('JCC', 'JECD')")).toInt(), 2);

        // A firm whose discounts the discount firm's vouchers do not carry.
        run.firm = 7;
        r = fill_voucher_book(db_conn, run);
        QVERIFY(r.error.contains(QStringLiteral("d7")));

        // An empty range (to before from) prints nothing.
        run.firm = 1;
        run.book = VoucherBook::Cash;
        run.account = QStringLiteral("CA3");
        run.from = QStringLiteral("03/04/2020");
        run.to = QStringLiteral("01/04/2020");
        QCOMPARE(fill_voucher_book(db_conn, run).rows, 0);
    }

    // Vouchers get 1, 2, 3 ... per type in date order, then first row; a voucher of two lines keeps
    // one number; a credit customer's receipt keeps its number and the others pass over it;
    // sub-party payments follow their voucher; other types are untouched.
    void renumbering() {
        db_conn.execute(QStringLiteral("delete from cash1"));
        db_conn.execute(QStringLiteral(
            "insert into cash1 (id, voc_no, vdate, type, debit_acc, credit_acc, debit_amt, credit_amt, udhar, vdate_r) values "
            "(7, 10, '01/04/2020', 'CR', 'CA3', 'X1', 1, 1, 0, ''), "
            "(3, 11, '01/04/2020', 'CR', 'CA3', 'X2', 1, 1, 0, ''), "
            "(5, 12, '02/04/2020', 'CR', 'CA3', 'X3', 1, 1, 0, ''), "
            "(6, 2, '01/04/2020', 'CR', 'CA3', 'R1', 1, 1, 1, ''), "
            "(8, 1, '05/04/2020', 'CP', 'P1', 'CA3', 1, 1, 0, ''), "
            "(9, 1, '05/04/2020', 'CP', 'P2', 'CA3', 1, 1, 0, ''), "
            "(10, 2, '03/04/2020', 'cp ', 'P3', 'CA3', 1, 1, 0, 'MIX'), "
            "(11, 7, '03/04/2020', 'JEB', 'P3', 'CA3', 1, 1, 0, '')"));
        db_conn.execute(QStringLiteral("insert into sub_pmt1 (vno, vtype, name, dramt) values (2, 'CP', 'X', 1), "
                                       "(1, 'CP', 'Y', 1), (1, 'BP', 'Z', 1)"));
        const AuditRenumber n = renumber_audit_vouchers(db_conn, 1);
        QCOMPARE(n.vouchers, 5);
        // In id order 3, 5, 6, 7: 01/04 gives id 3 number 1 and id 7 the next free (2 is kept).
        QCOMPARE(numbers(QStringLiteral("CR")), (QList<int>{1, 4, 2, 3}));
        // The two-line voucher of 05/04 stays one voucher, after the one of 03/04.
        QCOMPARE(numbers(QStringLiteral("CP")), (QList<int>{2, 2, 1}));
        QCOMPARE(numbers(QStringLiteral("JEB")), QList<int>{7});
        QCOMPARE(db_conn.scalar(QStringLiteral("select group_concat(concat(name, vno) order by name) from sub_pmt1")).toString(),
                 QStringLiteral("X1,Y2,Z1"));
        // A second run changes nothing.
        QCOMPARE(renumber_audit_vouchers(db_conn, 1).changed, 0);
    }

    // The frame on the window: refused to other firms; the day-by-day run shows each date with
    // "Click" and then prints with the audit template; renumbering asks for the operator code
    // and a confirmation.
    void audit_frame() {
        ScriptedDialogs dialogs;
        variant_code = QStringLiteral("ABC");
        auto& f = form<gNEWCASHBK>();
        test::show_and_activate(f);
        f.Check3.set_value(1);
        f.Check3_Click();
        QCOMPARE(dialogs.last_message(), QStringLiteral("You are not Authorised to use this Module"));
        QVERIFY(!f.aframe.visible());
        QCOMPARE(f.Check3.value(), 0);

        open_audit();
        QVERIFY(f.aframe.visible());
        dialogs.clear();
        f.audit_Date1.set_text(QStringLiteral("01/04/2020"));
        f.audit_Date2.set_text(QStringLiteral("1/4/2020"));
        f.Command3_Click();
        QCOMPARE(dialogs.messages(), QStringList{"Please Enter Proper Date format"});
        dialogs.clear();
        f.audit_Date2.set_text(QStringLiteral("03/04/2020"));
        f.Command3_Click();
        QCOMPARE(dialogs.messages(), (QStringList{"Click", "Click", "Click"}));
        QCOMPARE(f.Text1.text(), QStringLiteral("03/04/2020"));
        QCOMPARE(f.last_day.payments.back().particulars, QStringLiteral("PAVAN"));
        QVERIFY(f.audit_run);
        // A range that runs backwards shows nothing.
        dialogs.clear();
        f.audit_Date1.set_text(QStringLiteral("04/04/2020"));
        f.Command3_Click();
        QVERIFY(dialogs.messages().isEmpty());
        f.Check3.set_value(0);
        f.Check3_Click();
        QVERIFY(!f.audit_run);
        QVERIFY(!f.aframe.visible());

        // Renumbering: a wrong code ends it silently; the right one and Yes renumber.
        f.Check3.set_value(1);
        f.Check3_Click();
        access_code = QStringLiteral("C0DE1234");
        dialogs.clear();
        dialogs.type(QStringLiteral("WRONG"));
        f.Command4_Click();
        QVERIFY(dialogs.messages().isEmpty());
        QCOMPARE(numbers(QStringLiteral("CR")), (QList<int>{1, 2, 5, 6}));
        dialogs.type(access_code);
        dialogs.answer(vbYes);
        f.Command4_Click();
        QCOMPARE(dialogs.last_message(), QStringLiteral("Done"));
        QCOMPARE(numbers(QStringLiteral("CR")), (QList<int>{1, 2, 3, 4}));
        QCOMPARE(dialogs.pending(), 0);
        f.Check3.set_value(0);
        f.Check3_Click();
    }

    // "Print" of each book through its template, read back from the PDF.
    void voucher_book_prints() {
        if (!test::can_read_pdf()) QSKIP("pdftotext is not installed (package poppler-utils)");
        QVERIFY(test::install_report_templates(*home, {"ncashbk.rpt", "nbankbk.rpt", "njrnbk.rpt"}));
        QTemporaryDir out;
        reports::CapturedReports captured(out.path());
        ScriptedDialogs dialogs;
        auto& f = open_audit();
        f.audit_Date1.set_text(QStringLiteral("01/04/2020"));
        f.audit_Date2.set_text(QStringLiteral("03/04/2020"));

        // Cash book: the opening before the range (1000 + 70) heads it.
        f.Option1.set_value(true);
        f.Command5_Click();
        QCOMPARE(f.Text1.text(), QStringLiteral("01/04/2020"));
        QCOMPARE(f.opening_balance, 1070.0);
        QCOMPARE(f.g.text_matrix(f.receipt_row - 1, 2), QStringLiteral("Opening Balance "));
        QCOMPARE(int(captured.runs().size()), 1);
        QVERIFY2(captured.runs().back().ok, qPrintable(captured.runs().back().error));
        QString text = test::pdf_text(captured.runs().back().pdf_file);
        QVERIFY2(text.contains(QStringLiteral("Cash Voucher Book")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Opening Balance 1070.00")));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("CR\\s+2\\s+CASH\\s+RAM\\s+first\\s+200\\.00"))));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("CP\\s+3\\s+PAVAN\\s+CASH\\s+rent\\s+80\\.00"))));
        QVERIFY(!text.contains(QStringLiteral("cheque")));

        // Bank book: no bank chosen is refused; SBI's book with its opening on 01/04.
        f.Option2.set_value(true);
        f.Option2_Click();
        QCOMPARE(f.cmb_bank.list_count(), 2);
        f.Command5_Click();
        QCOMPARE(dialogs.last_message(), QStringLiteral("Please select the bank"));
        f.cmb_bank.set_list_index(1);
        f.Command5_Click();
        QCOMPARE(f.crep.report_file_name(), QStringLiteral("c:\\tavrox\\report\\nbankbk.rpt"));
        text = test::pdf_text(captured.runs().back().pdf_file);
        QVERIFY2(text.contains(QStringLiteral("Bank Book SBI")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Opening Balance 5300.00")));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("BP\\s+2\\s+GOPAL\\s+SBI\\s+cheque\\s+\\.00\\s+400\\.00"))),
                 qPrintable(text));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Total\\s+150\\.00\\s+400\\.00"))));

        // Journal.
        f.Option3.set_value(true);
        f.Command5_Click();
        text = test::pdf_text(captured.runs().back().pdf_file);
        QVERIFY2(text.contains(QStringLiteral("Journal Book")), qPrintable(text));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("JECD\\s+2\\s+CREDIT DISCOUNT A/C\\s+QBT DISCOUNT A/C\\s+5\\.50"))));
        QVERIFY(text.contains(QStringLiteral("01/04/2020 To 03/04/2020")));

        // A range without vouchers prints nothing.
        const size_t runs = captured.runs().size();
        f.Option1.set_value(true);
        f.audit_Date1.set_text(QStringLiteral("10/04/2020"));
        f.audit_Date2.set_text(QStringLiteral("12/04/2020"));
        f.Command5_Click();
        QCOMPARE(dialogs.last_message(), QStringLiteral("No voucher in this date range"));
        QCOMPARE(captured.runs().size(), runs);
        f.Check3.set_value(0);
        f.Check3_Click();
    }
};

QTEST_MAIN(TstCashBookAudit)
#include "tst_cash_book_audit.moc"
