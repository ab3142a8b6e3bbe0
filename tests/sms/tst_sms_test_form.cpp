// The modem test bench "Send SMS" against fake modems on pseudo-terminals mapped to COM 3 and 5.
#include "core/state.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/registry.h"
#include "sms/fake_modem.h"
#include "sms/modem_test_form.h"
#include "support/test_env.h"

#include <QSettings>
#include <QtTest>

using namespace tavro;
using tavro::test::FakeModem;

namespace {

constexpr int kSecondMs = 30;

struct Bench {
    TestHome home;
    FakeModem com3;
    FakeModem com5;
    ScriptedDialogs dialogs;
    Bench() {
        com3.map_com_port(3);
        com5.map_com_port(5);
        sms_port = 9;   // the bench never uses it
        sms_modem::set_second_ms(kSecondMs);
    }
    void unmap(int port) {
        QSettings ini(paths::settings_file(), QSettings::IniFormat);
        ini.setValue(QString("serial/com%1").arg(port), home.path() + "/no-such-tty");
    }
};

} // namespace

class TstSmsTestForm : public QObject {
    Q_OBJECT
private slots:
    void opens_by_name();
    void send_goes_to_port_5();
    void read_stored_message_data();
    void read_stored_message();
    void read_refuses_bad_index();
    void read_on_missing_port_is_quiet();
    void fixed_test_sends_data();
    void fixed_test_sends();
    void fixed_test_send_on_missing_port();
};

void TstSmsTestForm::opens_by_name() {
    QVERIFY(registered_forms().contains("frmSendSMS"));
    Form* f = form_by_name("frmsendsms");
    QVERIFY(f);
    auto* bench = qobject_cast<frmSendSMS*>(f);
    QVERIFY(bench);
    bench->load();
    QCOMPARE(bench->caption(), QString("Send SMS"));
    QCOMPARE(bench->txtNumber.text(), QString("8888"));
    QCOMPARE(bench->txtNumber.sel_start(), 0);
    QCOMPARE(bench->txtNumber.sel_length(), 4);
    QCOMPARE(bench->Command2.caption(), QString("my check"));
    QVERIFY(bench->unload());
}

void TstSmsTestForm::send_goes_to_port_5() {
    Bench b;
    frmSendSMS f;
    f.load();
    f.txtNumber.set_text("9876543210");
    f.txtMessage.set_text("Test line one");
    // Closing during the send is refused.
    bool tried = false, closed = true;
    QTimer::singleShot(kSecondMs, &f, [&] {
        tried = true;
        closed = f.unload(vbFormControlMenu);
    });
    QElapsedTimer t;
    t.start();
    f.btnSend.raise_click();
    QVERIFY(t.elapsed() >= 3 * kSecondMs);   // pauses of 2 and 1 seconds
    QVERIFY(tried);
    QVERIFY(!closed);
    QVERIFY(f.loaded());
    QTRY_COMPARE_WITH_TIMEOUT(b.com5.received(), QByteArray("AT+CMGF=1\r\nAT+CMGS=\"9876543210\"\r\nTest line one\x1a"), 5000);
    b.com3.poll();
    QCOMPARE(b.com3.received(), QByteArray());
    QVERIFY(b.dialogs.shown().empty());
}

void TstSmsTestForm::read_stored_message_data() {
    QTest::addColumn<QByteArray>("answer");   // the modem's answer to AT+CMGR
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("ends with prompt") << QByteArray("\r\n> ") << QStringList();
    QTest::newRow("stored message") << QByteArray("\r\n+CMGR: \"REC READ\"\r\nHello\r\n\r\nOK\r\n")
                                    << QStringList{"Unexpected response: \"\r\n+CMGR: \"REC READ\"\r\nHello\r\n\r\nOK\r\n\""};
    QTest::newRow("error") << QByteArray("\r\n+CMS ERROR: 321\r\n") << QStringList{"A network error occurred."};
}

void TstSmsTestForm::read_stored_message() {
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, boxes);
    Bench b;
    b.com5.answer = [answer](const QByteArray& cmd) {
        return cmd.startsWith("AT+CMGR=") ? answer : QByteArray("\r\nOK\r\n");
    };
    frmSendSMS f;
    f.load();
    f.txtNomor.set_text(" 3 ");
    f.cmdRead.raise_click();
    QTRY_COMPARE_WITH_TIMEOUT(b.com5.received(), QByteArray("AT+CMGF=1\r\nAT+CMGR=3\r\n"), 5000);
    QCOMPARE(b.dialogs.messages(), boxes);
    // The reply is read and logged (the answer to the text-mode command was dropped by the write).
    QVERIFY2(f.modem.log_text().contains("<< AT+CMGR=3\r\n\r\n"), qPrintable(f.modem.log_text()));
    QVERIFY2(f.modem.log_text().contains(" >> " + QString::fromLatin1(answer) + "\r\n"), qPrintable(f.modem.log_text()));
    QVERIFY(!f.MSComm1.port_open());
    QVERIFY(f.btnSend.enabled());
    QVERIFY(f.btnQuit.enabled());
    QVERIFY(f.txtNumber.enabled());
    QVERIFY(f.txtMessage.enabled());
}

void TstSmsTestForm::read_refuses_bad_index() {
    Bench b;
    frmSendSMS f;
    f.load();
    f.txtNomor.set_text("3\r\nAT+CMGD=1,4");
    f.cmdRead.raise_click();
    b.com5.poll();
    QCOMPARE(b.com5.received(), QByteArray());
    QVERIFY(f.modem.log_text().contains("Message index \"3<0D><0A>AT+CMGD=1,4\" refused"));
    QVERIFY(b.dialogs.shown().empty());
}

void TstSmsTestForm::read_on_missing_port_is_quiet() {
    Bench b;
    b.unmap(5);
    frmSendSMS f;
    f.load();
    f.txtNomor.set_text("1");
    f.cmdRead.raise_click();
    QVERIFY(b.dialogs.shown().empty());
    QVERIFY(!f.MSComm1.port_open());
    QVERIFY(f.btnSend.enabled());
    QVERIFY(f.btnQuit.enabled());
}

void TstSmsTestForm::fixed_test_sends_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QByteArray>("number");
    QTest::newRow("Command1") << 1 << 3 << "115200,n,8,1" << QByteArray(frmSendSMS::kTestNumberPort3);
    QTest::newRow("my check") << 2 << 5 << "9600,n,8,1" << QByteArray(frmSendSMS::kTestNumberPort5);
}

void TstSmsTestForm::fixed_test_sends() {
    QFETCH(int, button);
    QFETCH(int, port);
    QFETCH(QString, settings);
    QFETCH(QByteArray, number);
    Bench b;
    frmSendSMS f;
    f.load();
    (button == 1 ? f.Command1 : f.Command2).raise_click();
    FakeModem& used = port == 3 ? b.com3 : b.com5;
    FakeModem& other = port == 3 ? b.com5 : b.com3;
    QTRY_COMPARE_WITH_TIMEOUT(used.received(), "AT\r\nAT+CMGF=1\r\nAT+CMGS=\"" + number + "\"\r\n" +
                                                   QByteArray(frmSendSMS::kTestGreeting) + '\x1a',
                              5000);
    other.poll();
    QCOMPARE(other.received(), QByteArray());
    QCOMPARE(f.MSComm1.comm_port(), port);
    QCOMPARE(f.MSComm1.settings(), settings);
    QVERIFY(!f.MSComm1.port_open());
    QVERIFY(f.modem.log_text().isEmpty());   // no log lines
    QVERIFY(b.dialogs.shown().empty());
}

void TstSmsTestForm::fixed_test_send_on_missing_port() {
    Bench b;
    b.unmap(3);
    frmSendSMS f;
    f.load();
    f.Command1.raise_click();
    QCOMPARE(int(b.dialogs.shown().size()), 1);
    QVERIFY2(b.dialogs.shown()[0].text.startsWith("Error: 8002 - COM3"), qPrintable(b.dialogs.shown()[0].text));
    QVERIFY(!f.MSComm1.port_open());
}

QTEST_MAIN(TstSmsTestForm)
#include "tst_sms_test_form.moc"
