// The bulk SMS form: the party list with its group and name filters, the marks, and a send run
// to the fake modem that says "Sent Successfully" only when every marked party's message went.
#include <QtTest>

#include "core/state.h"
#include "fake_modem.h"
#include "platform/db/db.h"
#include "sms/bulk_sms.h"
#include "support/keys.h"
#include "support/test_db.h"
#include "support/test_env.h"

using namespace tavro;
using tavro::test::FakeModem;

namespace {
constexpr int kPort = 4;

QStringList names(const sms& f) {
    QStringList out;
    for (int i = 0; i < f.cash_list.list_count(); ++i) out << f.cash_list.list(i).left(50).trimmed();
    return out;
}
} // namespace

class TstBulkSms : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<TestHome> home;

    sms& open_form() {
        if (auto* f = form_if_exists<sms>()) {
            f->hide();
            delete f;
        }
        auto& f = form<sms>();
        test::show_and_activate(f);
        return f;
    }

private slots:
    void initTestCase() {
        tdb = std::make_unique<TestDatabase>(QStringLiteral("bulk_sms"));
        home = std::make_unique<TestHome>();
        sms_modem::set_second_ms(5);
    }
    void cleanupTestCase() {
        delete form_if_exists<sms>();
        tdb.reset();
        home.reset();
    }
    void init() {
        tdb->clear_tables();
        db_conn.execute(QStringLiteral("insert into acgroup (parnam, ordno) values ('SUPPLIERS', 'C5'), (' clients ', 'J61')"));
        db_conn.execute(QStringLiteral(
            "insert into tbl_client (code, name, client_group, short_code) values "
            "('R1', 'Ram Lal', 'J61', '9876543210'), ('R2', 'raju', 'J61', ' 9123456789 '), "
            "('R3', 'RAVI', 'J61', '09876543210'), ('B1', 'BABU', 'C5', '9000000001'), "
            "('X1', '', 'J61', '9000000002'), ('R4', 'RATAN', 'J61', '98765ABCDE')"));
    }

    void list_and_filters() {
        ScriptedDialogs dialogs;
        sms& f = open_form();
        QCOMPARE(f.caption(), QStringLiteral("Message(SMS)"));
        // Right after loading every group is listed though CLIENTS is chosen.
        QCOMPARE(f.cmb_acc_group.text(), QStringLiteral(" clients "));
        QCOMPARE(names(f), (QStringList{"BABU", "RAJU", "RAM LAL", "RATAN"}));
        QCOMPARE(f.cash_list.list(2), QStringLiteral("RAM LAL") + QString(43, ' ') + "9876543210");
        test::click(f.Command4);
        QCOMPARE(names(f), (QStringList{"RAJU", "RAM LAL", "RATAN"}));
        f.stext.set_text(QStringLiteral(" raj "));
        QCOMPARE(names(f), QStringList{"RAJU"});
        QCOMPARE(f.party_mobiles, std::vector<QString>{" 9123456789 "});
        f.stext.set_text(QStringLiteral("zz"));
        QCOMPARE(f.cash_list.list_count(), 0);
    }

    void send_run_reports_each_party() {
        FakeModem modem;
        modem.map_com_port(kPort);
        sms_port = kPort;
        ScriptedDialogs dialogs;
        sms& f = open_form();
        test::click(f.Command4);
        f.Text1.set_text(QStringLiteral("abc"));
        test::click(f.Command13);
        QCOMPARE(dialogs.last_message(), QStringLiteral("Please Enter Proper Message"));
        QCOMPARE(dialogs.shown().back().title, QStringLiteral("Fail to Send"));
        QVERIFY(modem.received().isEmpty());

        f.Text1.set_text(QStringLiteral("Dues pending"));
        // RAJU and RAM LAL marked: both go.
        f.cash_list.set_selected(0, true);
        f.cash_list.set_selected(1, true);
        test::click(f.Command13);
        QCOMPARE(dialogs.last_message(), QStringLiteral("Sent Successfully"));
        QCOMPARE(dialogs.shown().back().title, QStringLiteral("Message Status"));
        QTRY_VERIFY_WITH_TIMEOUT(modem.received().contains("AT+CMGS=\"9876543210\""), 5000);
        QVERIFY(modem.received().contains("AT+CMGS=\"9123456789\""));
        QVERIFY(!f.mframe.visible());

        // RATAN's stored number is no number: refused, and the run says so.
        test::click(f.Command3);
        f.cash_list.set_selected(2, true);
        f.cash_list.set_selected(1, true);
        test::click(f.Command13);
        QCOMPARE(dialogs.shown().back().title, QStringLiteral("Message Status"));
        QCOMPARE(dialogs.last_message(), QStringLiteral("Sent to 1 of 2 parties. Not sent:\nRATAN (98765ABCDE)"));
    }
};

QTEST_MAIN(TstBulkSms)
#include "tst_bulk_sms.moc"
