#include "sms/sms_modem.h"

#include "core/state.h"
#include "platform/clock/clock.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/form.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGridLayout>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

namespace tavro {
namespace {

int g_second_ms = 1000;

constexpr QChar kCtrlZ(0x1A);
constexpr QChar kEsc(0x1B);
const QString kLineSettings = QStringLiteral("19200,N,8,1");
const QString kCrLf = QStringLiteral("\r\n");

// A text with its control characters made visible, for log lines about refused input.
QString shown(const QString& text) {
    QString out;
    for (QChar ch : text) {
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            out += QStringLiteral("<%1>").arg(ch.unicode(), 2, 16, QChar('0')).toUpper();
        else
            out += ch;
    }
    return out;
}

// The text of the log box: the log's lines, CR LF pairs as line breaks.
QString log_display(const QString& log) {
    QString s = log;
    s.replace(kCrLf, QStringLiteral("\n"));
    return s;
}

} // namespace

void sms_modem::set_second_ms(int ms) { g_second_ms = std::max(1, ms); }
int sms_modem::second_ms() { return g_second_ms; }

sms_modem::sms_modem(Form* host) : sms_modem(host, Options{}) {}

sms_modem::sms_modem(Form* host, const Options& options)
    : txtNumber(host, QStringLiteral("txtNumber")),
      txtMessage(host, QStringLiteral("txtMessage"), options.message_multi_line),
      txtLog(host, QStringLiteral("txtLog"), true),
      btnSend(host, QStringLiteral("btnSend"), QStringLiteral("Send")),
      btnQuit(host, QStringLiteral("btnQuit"), QStringLiteral("Quit")),
      host_(host),
      options_(options) {
    MSComm1.setObjectName(QStringLiteral("MSComm1"));
    QFont fixed(QStringLiteral("Lucida Console"));
    fixed.setStyleHint(QFont::Monospace);
    txtLog.widget()->setFont(fixed);
    txtLog.set_locked(true);
    btnSend.on_click([this] { btnSend_Click(); });
    btnQuit.on_click([this] { btnQuit_Click(); });
    connect(&MSComm1, &CommPort::on_comm, this, [this] { MSComm1_OnComm(); });
    if (host_) {
        hooked_host_ = host_;
        query_unload_hook_ = host_->add_query_unload_hook([this](int& cancel, int) { Form_QueryUnload(cancel); });
    }
}

sms_modem::~sms_modem() {
    if (hooked_host_) host_->remove_query_unload_hook(query_unload_hook_);
}

QWidget* sms_modem::panel() {
    if (panel_) return panel_;
    panel_ = new QWidget(host_);
    lblNumber_ = std::make_unique<Label>(host_, QStringLiteral("lblNumber"), QStringLiteral("Mobile No"));
    lblMessage_ = std::make_unique<Label>(host_, QStringLiteral("lblMessage"), QStringLiteral("Message:"));
    auto* grid = new QGridLayout(panel_);
    grid->addWidget(*lblNumber_, 0, 0);
    grid->addWidget(txtNumber, 0, 1, 1, 2);
    grid->addWidget(*lblMessage_, 1, 0);
    grid->addWidget(txtMessage, 1, 1, 1, 2);
    grid->addWidget(btnSend, 2, 1);
    grid->addWidget(btnQuit, 2, 2);
    grid->addWidget(txtLog, 3, 0, 1, 3);
    return panel_;
}

// --- input that goes into modem commands ------------------------------------------------------

std::optional<QString> sms_modem::checked_number(const QString& number) {
    // Digits only, with an optional leading "+"; outer blanks (as numbers are often stored)
    // are dropped. Anything else could close the quotes or the command line and add commands.
    static const QRegularExpression re(QStringLiteral("^\\+?[0-9]+$"));
    const QString n = number.trimmed();
    if (!re.match(n).hasMatch()) return std::nullopt;
    return n;
}

QString sms_modem::clean_message(const QString& text) {
    QString s = text;
    s.remove(kCtrlZ);
    s.remove(kEsc);
    return s;
}

void sms_modem::log_refusal(const QString& what, const QString& text, const QString& rule) {
    modem_log(QStringLiteral("%1 \"%2\" refused: %3. Nothing sent.").arg(what, shown(text), rule));
}

// --- port ---------------------------------------------------------------------------------------

int sms_modem::port_number() const { return options_.fixed_port ? *options_.fixed_port : sms_port; }

void sms_modem::open_port(int port_number) {
    MSComm1.set_comm_port(port_number);
    MSComm1.set_settings(kLineSettings);
    MSComm1.set_handshaking(CommPort::comRTS);
    MSComm1.set_rts_enable(true);
    MSComm1.set_dtr_enable(true);
    MSComm1.set_rthreshold(1);
    MSComm1.set_sthreshold(1);
    MSComm1.set_input_mode(1);
    MSComm1.set_input_len(0);
    MSComm1.set_port_open(true);
}

void sms_modem::close_port() {
    if (!MSComm1.port_open()) return;
    try {
        MSComm1.set_port_open(false);
    } catch (const std::exception&) {
        // Closing does not fail in practice; whoever calls this must carry on regardless.
    }
}

void sms_modem::show_port_error(int number, const QString& description) {
    msg_box(QStringLiteral("Error: %1 - %2").arg(number).arg(description), vbOKOnly, vbCritical);
}

void sms_modem::set_controls_enabled(bool on) {
    txtNumber.set_enabled(on);
    txtMessage.set_enabled(on);
    btnSend.set_enabled(on);
    btnQuit.set_enabled(on);
}

// --- send ---------------------------------------------------------------------------------------

void sms_modem::btnSend_Click() {
    last_send_ok_ = false;
    const std::optional<QString> number = checked_number(txtNumber.text());
    if (!number) {
        log_refusal(QStringLiteral("Number"), txtNumber.text(), QStringLiteral("only digits, with an optional leading \"+\""));
        return;
    }
    set_controls_enabled(false);
    try {
        open_port(port_number());
        modem_send(QStringLiteral("AT+CMGF=1") + kCrLf);
        wait_seconds(options_.first_pause);
        modem_send(QStringLiteral("AT+CMGS=\"") + *number + QStringLiteral("\"") + kCrLf);
        wait_seconds(options_.second_pause);
        modem_send(clean_message(txtMessage.text()) + kCtrlZ);
        last_send_ok_ = true;
    } catch (const SerialError& e) {
        show_port_error(e.number(), e.text());
    } catch (const std::exception& e) {
        show_port_error(0, QString::fromLocal8Bit(e.what()));
    }
    close_port();
    set_controls_enabled(true);
}

void sms_modem::wait_seconds(int seconds) {
    if (seconds <= 0) return;
    QPointer<sms_modem> alive(this);
    const QDateTime shown_deadline = clock::now().addSecs(seconds);
    const QDeadlineTimer deadline(qint64(seconds) * second_ms());
    while (!deadline.hasExpired()) {
        if (options_.caption_countdown && host_)
            host_->set_caption(shown_deadline.toString(QStringLiteral("ss")) + QStringLiteral(" / ") +
                               clock::now().toString(QStringLiteral("ss")));
        // One pass of the event loop, at most a short slice, so the countdown moves.
        QEventLoop loop;
        QTimer::singleShot(std::clamp<qint64>(deadline.remainingTime(), 0, 100), &loop, &QEventLoop::quit);
        loop.exec();
        if (!alive) return;
    }
}

void sms_modem::modem_send(const QString& text) {
    modem_buffer.clear();
    modem_log(QStringLiteral("<< ") + text);
    MSComm1.output(text.toLatin1());
}

void sms_modem::modem_log(const QString& text) {
    log_text_ += clock::now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QLatin1Char(' ') + text + kCrLf;
    const QString shown_text = log_display(log_text_);
    txtLog.set_text(shown_text);
    txtLog.set_sel_start(int(shown_text.size()));
}

// --- receive ------------------------------------------------------------------------------------

void sms_modem::MSComm1_OnComm() {
    switch (MSComm1.comm_event()) {
    case CommPort::comEvReceive: modem_buffer += QString::fromLatin1(MSComm1.input()); break;
    case CommPort::comEventBreak: modem_buffer += QStringLiteral("[Break Received]"); break;
    case CommPort::comEventCDTO: modem_buffer += QStringLiteral("[Carrier Detect Timeout]"); break;
    case CommPort::comEventCTSTO: modem_buffer += QStringLiteral("[CTS Timeout]"); break;
    case CommPort::comEventDCB: modem_buffer += QStringLiteral("[Error retrieving DCB]"); break;
    case CommPort::comEventDSRTO: modem_buffer += QStringLiteral("[DSR Timeout]"); break;
    case CommPort::comEventFrame: modem_buffer += QStringLiteral("[Framing Error]"); break;
    case CommPort::comEventOverrun: modem_buffer += QStringLiteral("[Overrun Error]"); break;
    case CommPort::comEventRxOver: modem_buffer += QStringLiteral("[Receive Buffer Overflow]"); break;
    case CommPort::comEventRxParity: modem_buffer += QStringLiteral("[Parity Error]"); break;
    case CommPort::comEventTxFull: modem_buffer += QStringLiteral("[Transmit Buffer Full]"); break;
    default: break;
    }
}

QString sms_modem::modem_read() {
    QString result;
    for (;;) {
        wait_seconds(1);
        const QString taken = modem_buffer;
        modem_buffer.clear();
        if (taken.isEmpty()) break;
        result += taken;
    }
    if (!result.isEmpty()) modem_log(QStringLiteral(">> ") + result);
    return result;
}

bool sms_modem::modem_wait_reply(QString& reply) {
    QString collected;
    for (int pass = 0; pass < 5; ++pass) {
        const QString got = modem_read();
        collected += got;
        if (modem_reply_ok(collected) || modem_reply_failed(collected)) break;
        if (got.isEmpty()) {
            modem_log(QStringLiteral("Nothing new received, waiting 2s..."));
            wait_seconds(1);
        }
    }
    reply = collected;
    return modem_reply_ok(collected);
}

bool sms_modem::modem_reply_ok(const QString& reply) { return reply.contains(QStringLiteral("\r\nOK\r\n")); }
bool sms_modem::modem_reply_error(const QString& reply) { return reply.contains(QStringLiteral("\r\nERROR\r\n")); }
bool sms_modem::modem_reply_cms_error(const QString& reply) { return reply.contains(QStringLiteral("\r\n+CMS ERROR:")); }
bool sms_modem::modem_reply_failed(const QString& reply) { return modem_reply_error(reply) || modem_reply_cms_error(reply); }

void sms_modem::report_modem_reply(const QString& reply, bool show_box) {
    QString report;
    if (reply.isEmpty())
        report = QStringLiteral("No answer from phone");
    else if (modem_reply_error(reply))
        report = QStringLiteral("Phone returned an error.");
    else if (modem_reply_cms_error(reply))
        report = QStringLiteral("A network error occurred.");
    else
        report = QStringLiteral("Unexpected response: \"") + reply + QLatin1Char('"');
    modem_log(report);
    if (show_box) msg_box(report, vbOKOnly, vbCritical);
}

bool sms_modem::modem_expect_ok(const QString& reply, bool show_box) {
    if (modem_reply_ok(reply)) return true;
    report_modem_reply(reply, show_box);
    return false;
}

bool sms_modem::modem_expect_end(const QString& reply, const QString& ending, bool show_box) {
    const qsizetype first = reply.indexOf(ending);
    if (first >= 0 && first == reply.size() - ending.size()) return true;
    report_modem_reply(reply, show_box);
    return false;
}

// --- host -----------------------------------------------------------------------------------

void sms_modem::Form_QueryUnload(int& cancel) {
    if (!btnQuit.enabled()) cancel = 1;
}

void sms_modem::btnQuit_Click() {
    switch (options_.quit) {
    case Quit::CloseHostThenHideFrame:
        if (host_) host_->unload();
        if (frame_) frame_->set_visible(false);
        break;
    case Quit::CloseHost:
        if (host_) host_->unload();
        break;
    case Quit::Nothing:
        break;
    }
}

} // namespace tavro
