// The serial layer under the SMS block: settings text, COM number to device, open and close,
// writes that reach the modem whole and in order, received bytes raising the receive event.
#include "platform/serial/comm_port.h"
#include "sms/fake_modem.h"
#include "support/test_env.h"

#include <QSettings>
#include <QtTest>

using namespace tavro;
using tavro::test::FakeModem;

class TstSmsPort : public QObject {
    Q_OBJECT
private slots:
    void settings_text_data();
    void settings_text();
    void device_mapping();
    void missing_device_is_an_error();
    void write_and_receive();
    void read_with_timeout();
    void reopen_after_close();
};

void TstSmsPort::settings_text_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("good");
    QTest::newRow("modem") << "19200,N,8,1" << true;
    QTest::newRow("lower parity") << "9600,n,8,1" << true;
    QTest::newRow("fast") << "115200,n,8,1" << true;
    QTest::newRow("even 7 2") << "2400,E,7,2" << true;
    QTest::newRow("one and half") << "300,O,5,1.5" << true;
    QTest::newRow("three fields") << "9600,N,8" << false;
    QTest::newRow("bad parity") << "9600,X,8,1" << false;
    QTest::newRow("bad data bits") << "9600,N,9,1" << false;
    QTest::newRow("bad stop") << "9600,N,8,3" << false;
    QTest::newRow("zero baud") << "0,N,8,1" << false;
    QTest::newRow("empty") << "" << false;
}

void TstSmsPort::settings_text() {
    QFETCH(QString, text);
    QFETCH(bool, good);
    CommPort port;
    if (good) {
        port.set_settings(text);
        QCOMPARE(port.settings(), text);
    } else {
        try {
            port.set_settings(text);
            QFAIL("accepted bad settings");
        } catch (const SerialError& e) {
            QCOMPARE(e.number(), kCommBadSettings);
            QVERIFY(e.text().contains(text));
        }
        QCOMPARE(port.settings(), QString("9600,N,8,1"));   // the old settings stay
    }
}

void TstSmsPort::device_mapping() {
    TestHome home;
    QCOMPARE(serial::device_for_port(1), QString("/dev/ttyS0"));
    QCOMPARE(serial::device_for_port(5), QString("/dev/ttyS4"));
    {
        QSettings ini(paths::settings_file(), QSettings::IniFormat);
        ini.setValue("serial/com5", " /dev/ttyUSB0 ");
    }
    QCOMPARE(serial::device_for_port(5), QString("/dev/ttyUSB0"));
    QCOMPARE(serial::device_for_port(3), QString("/dev/ttyS2"));
}

void TstSmsPort::missing_device_is_an_error() {
    TestHome home;
    {
        QSettings ini(paths::settings_file(), QSettings::IniFormat);
        ini.setValue("serial/com7", home.path() + "/no-such-tty");
    }
    CommPort port;
    port.set_comm_port(7);
    port.set_settings("19200,N,8,1");
    try {
        port.set_port_open(true);
        QFAIL("opened a missing device");
    } catch (const SerialError& e) {
        QCOMPARE(e.number(), kCommInvalidPort);
        QVERIFY2(e.text().contains("COM7"), qPrintable(e.text()));
    }
    QVERIFY(!port.port_open());
    // Port numbers outside 1..255 are refused before any device is tried.
    port.set_comm_port(0);
    QVERIFY_THROWS_EXCEPTION(SerialError, port.set_port_open(true));
    // Writing to a closed port is an error, not silence.
    try {
        port.output("AT\r\n");
        QFAIL("wrote to a closed port");
    } catch (const SerialError& e) {
        QCOMPARE(e.number(), kCommNotOpen);
    }
}

void TstSmsPort::write_and_receive() {
    TestHome home;
    FakeModem modem;
    modem.map_com_port(4);
    CommPort port;
    QByteArray got;
    QList<int> kinds;
    connect(&port, &CommPort::on_comm, &port, [&] {
        kinds << port.comm_event();
        if (port.comm_event() == CommPort::comEvReceive) got += port.input();
    });
    port.set_comm_port(4);
    port.set_settings("19200,N,8,1");
    port.set_handshaking(CommPort::comRTS);
    port.set_rts_enable(true);
    port.set_dtr_enable(true);
    port.set_rthreshold(1);
    port.set_input_len(0);
    port.set_port_open(true);
    QVERIFY(port.port_open());
    QCOMPARE(port.device(), modem.device());
    // The port number cannot change while open.
    QVERIFY_THROWS_EXCEPTION(SerialError, port.set_comm_port(5));

    port.output("AT+CMGF=1\r\n");
    port.output(QByteArray("8-bit \xe9 text\x1a"));
    QTRY_COMPARE_WITH_TIMEOUT(modem.received(), QByteArray("AT+CMGF=1\r\n8-bit \xe9 text\x1a"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(got.contains("\r\nOK\r\n"), 5000);
    QVERIFY(kinds.contains(CommPort::comEvReceive));
    port.set_port_open(false);
    QVERIFY(!port.port_open());
    port.set_port_open(false);   // closing a closed port is harmless
}

void TstSmsPort::read_with_timeout() {
    TestHome home;
    FakeModem modem;
    modem.map_com_port(2);
    CommPort port;
    port.set_comm_port(2);
    port.set_settings("9600,n,8,1");
    port.set_port_open(true);
    QElapsedTimer t;
    t.start();
    QCOMPARE(port.read(150), QByteArray());   // nothing comes: empty after the timeout
    QVERIFY(t.elapsed() >= 100);
    port.output("AT\r");
    modem.poll();   // the fake answers without the event loop
    QByteArray got;
    QDeadlineTimer deadline(5000);
    while (!got.contains("OK") && !deadline.hasExpired()) got += port.read(100);
    QCOMPARE(got, QByteArray("\r\nOK\r\n"));
    port.set_port_open(false);
    QCOMPARE(port.read(10), QByteArray());
}

void TstSmsPort::reopen_after_close() {
    // The block opens and closes the port once per message.
    TestHome home;
    FakeModem modem;
    modem.map_com_port(9);
    CommPort port;
    port.set_comm_port(9);
    port.set_settings("19200,N,8,1");
    for (int k = 0; k < 3; ++k) {
        port.set_port_open(true);
        port.output(QByteArray::number(k));
        port.set_port_open(false);
    }
    QTRY_COMPARE_WITH_TIMEOUT(modem.received(), QByteArray("012"), 5000);
}

QTEST_GUILESS_MAIN(TstSmsPort)
#include "tst_sms_port.moc"
