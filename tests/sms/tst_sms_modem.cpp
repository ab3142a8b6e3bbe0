// The SMS block driven against a fake modem on a pseudo-terminal: the exact bytes of a send and
// their order and pauses, refused numbers, port failures, the receive handler, the reply
// readers and the host's Quit and closing rules. One "second" of the block is shortened.
#include "core/state.h"
#include "platform/forms/kit.h"
#include "sms/fake_modem.h"
#include "sms/sms_modem.h"
#include "support/test_env.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QGroupBox>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace tavro;
using tavro::test::FakeModem;

namespace {

constexpr int kSecondMs = 40;
constexpr int kPort = 6;

class Host : public Form {
public:
    explicit Host(const sms_modem::Options& options = {}) : sms(this, options) {
        sms.set_frame(&smsframe);
        auto* box = new QVBoxLayout(smsframe.group_box());
        box->addWidget(sms.panel());
    }
    sms_modem sms;
    Frame smsframe{this, "smsframe"};
};

// A host with a closing question of its own, holding the block so that the block can go first.
class AskingHost : public Form {
public:
    std::unique_ptr<sms_modem> sms = std::make_unique<sms_modem>(this);
    int asked = 0;    // times the host's own Form_QueryUnload ran
    int refuse = 0;   // what it answers

protected:
    void Form_QueryUnload(int& cancel, int) override {
        ++asked;
        cancel = refuse;
    }
};

// Everything a test of the block needs: installation folder, fake modem on COM kPort, short
// seconds, scripted dialogs, a fixed clock for the log lines.
struct Bench {
    TestHome home;
    FakeModem modem;
    ScriptedDialogs dialogs;
    FixedClock clock{QDateTime(QDate(2020, 6, 5), QTime(10, 0, 0))};
    Bench() {
        modem.map_com_port(kPort);
        sms_port = kPort;
        sms_modem::set_second_ms(kSecondMs);
    }
};

QString log_line(const QString& text) { return QStringLiteral("05/06/2020 10:00:00 ") + text + "\r\n"; }

} // namespace

class TstSmsModem : public QObject {
    Q_OBJECT
private slots:
    void send_writes_exact_bytes_data();
    void send_writes_exact_bytes();
    void refused_number_sends_nothing_data();
    void refused_number_sends_nothing();
    void port_failure_is_shown_data();
    void port_failure_is_shown();
    void receive_handler_data();
    void receive_handler();
    void read_and_wait_for_reply();
    void reply_checks_data();
    void reply_checks();
    void expect_end_data();
    void expect_end();
    void quit_variants();
    void closing_the_host_data();
    void closing_the_host();
    void countdown_caption();
};

void TstSmsModem::send_writes_exact_bytes_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("sent_number");
    QTest::addColumn<QByteArray>("sent_message");
    QTest::newRow("plain") << "9876543210" << "Dues Rs 1500.00 as on 05/06/2020" << QByteArray("9876543210")
                           << QByteArray("Dues Rs 1500.00 as on 05/06/2020");
    QTest::newRow("country code") << "+919876543210" << "Hi" << QByteArray("+919876543210") << QByteArray("Hi");
    QTest::newRow("stored with blanks") << " 9876543210 " << "Hi" << QByteArray("9876543210") << QByteArray("Hi");
    // Ctrl-Z would end the message early and Esc abort it: both are taken out of the text.
    QTest::newRow("ctrl-z and esc in text") << "9876543210" << QString("Pay\x1a now\x1b\r\nAT+CMGD=1,4")
                                            << QByteArray("9876543210") << QByteArray("Pay now\r\nAT+CMGD=1,4");
    QTest::newRow("long text whole") << "9876543210" << QString(200, 'x') << QByteArray("9876543210") << QByteArray(200, 'x');
    QTest::newRow("8-bit text") << "9876543210" << QString("caf\u00e9 \u20b9") << QByteArray("9876543210")
                                << QByteArray("caf\xe9 ?");
}

void TstSmsModem::send_writes_exact_bytes() {
    QFETCH(QString, number);
    QFETCH(QString, message);
    QFETCH(QByteArray, sent_number);
    QFETCH(QByteArray, sent_message);
    Bench b;
    Host host;
    host.load();
    host.sms.txtNumber.set_text(number);
    host.sms.txtMessage.set_text(message);

    // Halfway through the first pause: everything disabled, closing refused.
    bool checked = false, send_enabled = true, number_enabled = true, quit_enabled = true, unloaded = true;
    QTimer::singleShot(kSecondMs, &host, [&] {
        checked = true;
        send_enabled = host.sms.btnSend.enabled();
        number_enabled = host.sms.txtNumber.enabled();
        quit_enabled = host.sms.btnQuit.enabled();
        unloaded = host.unload(vbFormControlMenu);
    });
    QElapsedTimer t;
    t.start();
    const qint64 t0 = b.modem.now_ms();
    host.sms.btnSend_Click();
    QVERIFY(t.elapsed() >= 3 * kSecondMs);   // pauses of 2 and 1 seconds

    QVERIFY(checked);
    QVERIFY(!send_enabled);
    QVERIFY(!number_enabled);
    QVERIFY(!quit_enabled);
    QVERIFY(!unloaded);
    QVERIFY(host.loaded());

    const QByteArray cmgf = "AT+CMGF=1\r\n";
    const QByteArray cmgs = "AT+CMGS=\"" + sent_number + "\"\r\n";
    const QByteArray all = cmgf + cmgs + sent_message + '\x1a';
    QTRY_COMPARE_WITH_TIMEOUT(b.modem.received(), all, 5000);
    // The send command only after the first pause, the text only after both.
    const qint64 t2 = b.modem.time_at_length(cmgf.size() + cmgs.size());
    const qint64 t3 = b.modem.time_at_length(all.size());
    QVERIFY2(t2 - t0 >= 2 * kSecondMs, qPrintable(QString("send command after %1 ms").arg(t2 - t0)));
    QVERIFY2(t3 - t0 >= 3 * kSecondMs, qPrintable(QString("text after %1 ms").arg(t3 - t0)));

    QCOMPARE(host.sms.log_text(), log_line("<< AT+CMGF=1\r\n") + log_line("<< " + QString::fromLatin1(cmgs)) +
                                      log_line("<< " + QString(message).remove(QChar(0x1A)).remove(QChar(0x1B)) + QChar(0x1A)));
    QVERIFY(host.sms.txtLog.text().contains("<< AT+CMGF=1"));
    QVERIFY(b.dialogs.shown().empty());
    QVERIFY(!host.sms.MSComm1.port_open());
    QVERIFY(host.sms.btnSend.enabled());
    QVERIFY(host.sms.txtNumber.enabled());
    QVERIFY(host.sms.txtMessage.enabled());
    QVERIFY(host.sms.btnQuit.enabled());
    // After the send the host closes normally.
    QVERIFY(host.unload(vbFormControlMenu));
}

void TstSmsModem::refused_number_sends_nothing_data() {
    QTest::addColumn<QString>("number");
    QTest::newRow("quote and command") << QString("98765\"\r\nAT+CMGD=1,4\r\n");
    QTest::newRow("ctrl-z") << QString("98765\x1a");
    QTest::newRow("esc") << QString("98765\x1b");
    QTest::newRow("semicolon") << "9876543210;";
    QTest::newRow("inner blank") << "98765 43210";
    QTest::newRow("letters") << "abc";
    QTest::newRow("plus only") << "+";
    QTest::newRow("plus inside") << "91+98765";
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
}

void TstSmsModem::refused_number_sends_nothing() {
    QFETCH(QString, number);
    Bench b;
    Host host;
    host.load();
    host.sms.txtNumber.set_text(number);
    host.sms.txtMessage.set_text("Dues reminder");
    host.sms.btnSend_Click();
    b.modem.poll();   // a write would be waiting in the terminal by now
    QCOMPARE(b.modem.received(), QByteArray());
    QVERIFY(!host.sms.MSComm1.port_open());
    QVERIFY(b.dialogs.shown().empty());
    const QString log = host.sms.log_text();
    QVERIFY2(log.startsWith("05/06/2020 10:00:00 Number \""), qPrintable(log));
    QVERIFY2(log.contains("refused") && log.contains("Nothing sent"), qPrintable(log));
    QVERIFY(!log.contains(QChar(0x1A)) && !log.contains(QChar('\r') + QString("AT")));   // shown, not replayed
    QCOMPARE(log.count("\r\n"), 1);
    QVERIFY(host.sms.btnSend.enabled());
    QVERIFY(host.sms.btnQuit.enabled());
}

void TstSmsModem::port_failure_is_shown_data() {
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("device");   // mapped device; empty: no mapping
    QTest::addColumn<QString>("message_start");
    QTest::newRow("missing device") << 7 << "/nonexistent/tty-none" << "Error: 8002 - COM7 (/nonexistent/tty-none): ";
    QTest::newRow("no such port number") << 0 << "" << "Error: 8002 - Invalid port number 0";
}

void TstSmsModem::port_failure_is_shown() {
    QFETCH(int, port);
    QFETCH(QString, device);
    QFETCH(QString, message_start);
    Bench b;
    if (!device.isEmpty()) {
        QSettings ini(paths::settings_file(), QSettings::IniFormat);
        ini.setValue(QString("serial/com%1").arg(port), device);
    }
    sms_port = port;
    Host host;
    host.load();
    host.sms.txtNumber.set_text("9876543210");
    host.sms.txtMessage.set_text("Hi");
    host.sms.btnSend_Click();
    QCOMPARE(int(b.dialogs.shown().size()), 1);
    const ShownDialog& d = b.dialogs.shown()[0];
    QVERIFY2(d.text.startsWith(message_start), qPrintable(d.text));
    QCOMPARE(d.icon, int(vbCritical));
    QCOMPARE(d.buttons, int(vbOKOnly));
    QVERIFY(host.sms.log_text().isEmpty());   // failed before the first write
    QVERIFY(!host.sms.MSComm1.port_open());
    QVERIFY(host.sms.btnSend.enabled());
    QVERIFY(host.sms.btnQuit.enabled());
    QVERIFY(host.sms.txtNumber.enabled());
    QVERIFY(host.sms.txtMessage.enabled());
    // The next send on a good port works: nothing of the failure stays behind.
    sms_port = kPort;
    host.sms.btnSend_Click();
    QTRY_COMPARE_WITH_TIMEOUT(b.modem.received(), QByteArray("AT+CMGF=1\r\nAT+CMGS=\"9876543210\"\r\nHi\x1a"), 5000);
    QCOMPARE(int(b.dialogs.shown().size()), 1);
}

void TstSmsModem::receive_handler_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("break") << 1001 << "[Break Received]";
    QTest::newRow("cd timeout") << 1007 << "[Carrier Detect Timeout]";
    QTest::newRow("cts timeout") << 1002 << "[CTS Timeout]";
    QTest::newRow("dcb") << 1011 << "[Error retrieving DCB]";
    QTest::newRow("dsr timeout") << 1003 << "[DSR Timeout]";
    QTest::newRow("framing") << 1004 << "[Framing Error]";
    QTest::newRow("overrun") << 1006 << "[Overrun Error]";
    QTest::newRow("rx overflow") << 1008 << "[Receive Buffer Overflow]";
    QTest::newRow("parity") << 1009 << "[Parity Error]";
    QTest::newRow("tx full") << 1010 << "[Transmit Buffer Full]";
    QTest::newRow("send event") << 1 << "";
    QTest::newRow("ring") << 6 << "";
    QTest::newRow("unknown") << 4242 << "";
}

void TstSmsModem::receive_handler() {
    QFETCH(int, kind);
    QFETCH(QString, text);
    Bench b;
    Host host;
    host.sms.modem_buffer = "x";
    host.sms.MSComm1.raise_event(kind);
    QCOMPARE(host.sms.modem_buffer, "x" + text);
    // Bytes from the modem, as 8-bit text.
    host.sms.open_port(kPort);
    b.modem.send("\r\nRING\xe9\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(host.sms.modem_buffer, "x" + text + QString::fromLatin1("\r\nRING\xe9\r\n"), 5000);
    host.sms.close_port();
    QVERIFY(!host.sms.MSComm1.port_open());
}

void TstSmsModem::read_and_wait_for_reply() {
    Bench b;
    Host host;
    sms_modem& sms = host.sms;
    // Nothing arrives: empty after one second, nothing logged.
    QElapsedTimer t;
    t.start();
    QCOMPARE(sms.modem_read(), QString());
    QVERIFY(t.elapsed() >= kSecondMs);
    QVERIFY(sms.log_text().isEmpty());

    // A silent modem: five passes, five notes, an empty reply, false.
    QString reply = "old";
    QVERIFY(!sms.modem_wait_reply(reply));
    QCOMPARE(reply, QString());
    QCOMPARE(sms.log_text(), log_line("Nothing new received, waiting 2s...").repeated(5));

    // An answering modem: the reply is read, logged and judged.
    sms.open_port(kPort);
    sms.modem_send("AT\r\n");
    QVERIFY(sms.modem_wait_reply(reply));
    QCOMPARE(reply, QString("\r\nOK\r\n"));
    QVERIFY(sms.log_text().endsWith(log_line("<< AT\r\n") + log_line(">> \r\nOK\r\n")));
    // A refusal ends the wait too, with false.
    b.modem.answer = [](const QByteArray&) { return QByteArray("\r\n+CMS ERROR: 500\r\n"); };
    sms.modem_send("AT+CMGS=\"1\"\r\n");
    QVERIFY(!sms.modem_wait_reply(reply));
    QCOMPARE(reply, QString("\r\n+CMS ERROR: 500\r\n"));
    QVERIFY(!sms.log_text().endsWith(log_line("Nothing new received, waiting 2s...")));
    sms.close_port();
}

void TstSmsModem::reply_checks_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("error");
    QTest::addColumn<bool>("cms");
    QTest::addColumn<QString>("report");
    QTest::newRow("ok") << "AT\r\r\nOK\r\n" << true << false << false << "";
    QTest::newRow("ok without line ends") << "OK" << false << false << false << "Unexpected response: \"OK\"";
    QTest::newRow("lower ok") << "\r\nok\r\n" << false << false << false << "Unexpected response: \"\r\nok\r\n\"";
    QTest::newRow("error") << "\r\nERROR\r\n" << false << true << false << "Phone returned an error.";
    QTest::newRow("cms") << "\r\n+CMS ERROR: 38\r\n" << false << false << true << "A network error occurred.";
    QTest::newRow("empty") << "" << false << false << false << "No answer from phone";
}

void TstSmsModem::reply_checks() {
    QFETCH(QString, reply);
    QFETCH(bool, ok);
    QFETCH(bool, error);
    QFETCH(bool, cms);
    QFETCH(QString, report);
    QCOMPARE(sms_modem::modem_reply_ok(reply), ok);
    QCOMPARE(sms_modem::modem_reply_error(reply), error);
    QCOMPARE(sms_modem::modem_reply_cms_error(reply), cms);
    QCOMPARE(sms_modem::modem_reply_failed(reply), error || cms);

    Bench b;
    Host host;
    // Not shown in a box unless asked; always logged.
    QCOMPARE(host.sms.modem_expect_ok(reply, false), ok);
    QCOMPARE(host.sms.log_text(), ok ? QString() : log_line(report));
    QVERIFY(b.dialogs.shown().empty());
    QCOMPARE(host.sms.modem_expect_ok(reply, true), ok);
    QCOMPARE(b.dialogs.messages(), ok ? QStringList() : QStringList{report});
    if (!ok) QCOMPARE(b.dialogs.shown()[0].icon, int(vbCritical));
}

void TstSmsModem::expect_end_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("result");
    QTest::newRow("prompt at end") << "\r\n> " << true;
    QTest::newRow("only the prompt") << "> " << true;
    QTest::newRow("twice") << "> \r\n> " << false;
    QTest::newRow("earlier only") << "> abc" << false;
    QTest::newRow("shorter than ending") << "x" << false;
    QTest::newRow("empty") << "" << false;
}

void TstSmsModem::expect_end() {
    QFETCH(QString, reply);
    QFETCH(bool, result);
    Bench b;
    Host host;
    QCOMPARE(host.sms.modem_expect_end(reply, "> ", true), result);
    QCOMPARE(int(b.dialogs.shown().size()), result ? 0 : 1);
    QCOMPARE(host.sms.log_text().isEmpty(), result);
}

void TstSmsModem::quit_variants() {
    Bench b;
    {
        Host host;   // the usual: close the host, then hide the frame
        host.load();
        host.sms.btnQuit.raise_click();
        QVERIFY(!host.loaded());
        QVERIFY(!host.smsframe.visible());
    }
    {
        Host host({.quit = sms_modem::Quit::CloseHost});
        host.load();
        host.sms.btnQuit.raise_click();
        QVERIFY(!host.loaded());
        QVERIFY(host.smsframe.visible());
    }
    {
        Host host({.quit = sms_modem::Quit::Nothing});
        host.load();
        host.sms.btnQuit.raise_click();
        QVERIFY(host.loaded());
    }
}

void TstSmsModem::closing_the_host_data() {
    QTest::addColumn<bool>("sending");
    QTest::addColumn<bool>("block_gone");
    QTest::addColumn<int>("host_refuses");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("host_asked");
    QTest::newRow("idle") << false << false << 0 << true << 1;
    QTest::newRow("idle, host says no") << false << false << 1 << false << 1;
    // Refused by the block alone: the host's own question is not even asked.
    QTest::newRow("sending") << true << false << 0 << false << 0;
    // A block that has gone takes no part any more.
    QTest::newRow("block gone") << false << true << 0 << true << 1;
}

void TstSmsModem::closing_the_host() {
    QFETCH(bool, sending);
    QFETCH(bool, block_gone);
    QFETCH(int, host_refuses);
    QFETCH(bool, closed);
    QFETCH(int, host_asked);
    Bench b;
    AskingHost host;
    host.load();
    host.refuse = host_refuses;
    if (sending) host.sms->set_controls_enabled(false);   // as from the first step of a send
    if (block_gone) host.sms.reset();
    QCOMPARE(host.unload(vbFormControlMenu), closed);
    QCOMPARE(host.loaded(), !closed);
    QCOMPARE(host.asked, host_asked);
    QVERIFY(b.dialogs.shown().empty());
    if (sending) {
        // Once the send is over the host closes normally.
        host.sms->set_controls_enabled(true);
        QVERIFY(host.unload(vbFormControlMenu));
        QCOMPARE(host.asked, 1);
    }
}

void TstSmsModem::countdown_caption() {
    Bench b;
    b.clock.set(QDateTime(QDate(2020, 6, 5), QTime(10, 0, 58)));
    Host plain;
    plain.set_caption("Ledger");
    plain.sms.wait_seconds(2);
    QCOMPARE(plain.caption(), QString("Ledger"));
    Host counting({.caption_countdown = true});
    counting.sms.wait_seconds(3);
    QCOMPARE(counting.caption(), QString("01 / 58"));   // deadline seconds / current seconds
}

QTEST_MAIN(TstSmsModem)
#include "tst_sms_modem.moc"
