#pragma once
// The GSM-modem SMS block that every SMS-sending screen embeds: the panel's controls (number,
// message, log, Send, Quit and the serial port) and the operations around them.
//
// A host screen holds one as a member and lays its controls out (or puts panel() into its frame):
//     sms_modem sms{this, {.first_pause = 5, .second_pause = 5, .quit = sms_modem::Quit::CloseHost}};
// The block takes part in closing the host by itself (closing is refused while a send runs,
// before the host's own Form_QueryUnload is asked); the host forwards nothing.
// The host sends by filling sms.txtNumber and sms.txtMessage, showing its frame and calling
// sms.btnSend_Click(). The send writes the text-mode command, the send command with the number
// and the text closed by Ctrl-Z, with the host's two pauses between, and closes the port; it
// reads none of the modem's answers. Failures of the port are shown in one message box.
//
// The number must be digits with an optional leading "+" (outer blanks are dropped); any other
// number is refused with a line in the log and nothing is sent, so that no text typed or stored
// as a number can slip further commands to the modem. Ctrl-Z and Esc, which would end or abort
// the message early, are taken out of the message text.
//
// Text goes to the modem in Latin-1 (characters outside it as "?"); received bytes are read
// back the same way.
#include "platform/forms/controls.h"
#include "platform/serial/comm_port.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

namespace tavro {

class Form;

class sms_modem : public QObject {
    Q_OBJECT
public:
    // What Quit does.
    enum class Quit {
        CloseHostThenHideFrame,   // unload the host screen, then hide the frame (set_frame)
        CloseHost,                // unload the host screen
        Nothing                   // no action
    };
    struct Options {
        int first_pause = 2;               // seconds after the text-mode command
        int second_pause = 1;              // seconds after the send command
        std::optional<int> fixed_port;     // a port number of the host's own, in place of sms_port
        Quit quit = Quit::CloseHostThenHideFrame;
        bool caption_countdown = false;    // waits show "deadline ss / now ss" in the host's caption
        bool message_multi_line = false;   // txtMessage as a multi-line box with a scroll bar
    };

    explicit sms_modem(Form* host, const Options& options);
    explicit sms_modem(Form* host);
    ~sms_modem() override;

    // --- the panel's controls ----------------------------------------------------------------
    TextBox txtNumber;
    TextBox txtMessage;
    TextBox txtLog;          // fixed-pitch, read-only; newest entry at the end
    CommandButton btnSend;   // "Send"
    CommandButton btnQuit;   // "Quit"
    CommPort MSComm1;

    // The standard panel: "Mobile No" and txtNumber, "Message:" and txtMessage, Send and Quit,
    // the log below. Made on first call; the host puts it into its frame. Hosts with a layout of
    // their own place the controls themselves instead.
    QWidget* panel();
    // The host's frame that Quit hides (Quit::CloseHostThenHideFrame).
    void set_frame(Control* frame) { frame_ = frame; }
    const Options& options() const { return options_; }
    void set_pauses(int first, int second) { options_.first_pause = first; options_.second_pause = second; }

    // --- operations --------------------------------------------------------------------------
    // The send sequence: see above. Returns when the port has been closed again.
    void btnSend_Click();
    // Whether the last send went out to the modem whole: false when its number was refused or the
    // port failed. The modem's own answer is not read, so true says the modem was given the text.
    bool last_send_ok() const { return last_send_ok_; }
    // Waits n seconds while the event loop keeps running.
    void wait_seconds(int seconds);
    // Empties the receive buffer, logs "<< " and the text, writes the text to the port.
    void modem_send(const QString& text);
    // Appends "<date time> <text>" and CR LF to the log and shows the end of the log.
    void modem_log(const QString& text);
    // The receive handler: appends what the port reports to the receive buffer.
    void MSComm1_OnComm();
    // Refuses closing the host while a send runs (Quit disabled). Runs by itself whenever the
    // host is asked to close.
    void Form_QueryUnload(int& cancel);
    void btnQuit_Click();
    // Collects what arrives, a second at a time, until a second brings nothing; logs it (">> ").
    QString modem_read();
    // Up to five reads until the reply holds OK or an error; gives the reply, true for OK.
    bool modem_wait_reply(QString& reply);
    // Reports a reply that is not the one expected: in the log, and in a message box when asked.
    void report_modem_reply(const QString& reply, bool show_box);
    bool modem_expect_ok(const QString& reply, bool show_box);
    // True when the reply ends with `ending` and holds it nowhere earlier.
    bool modem_expect_end(const QString& reply, const QString& ending, bool show_box);

    static bool modem_reply_ok(const QString& reply);
    static bool modem_reply_error(const QString& reply);
    static bool modem_reply_cms_error(const QString& reply);
    static bool modem_reply_failed(const QString& reply);

    // The receive buffer (what the port sent since the last write).
    QString modem_buffer;
    // The log as written, CR LF and control characters included (the box shows it line by line).
    const QString& log_text() const { return log_text_; }
    Form* host() const { return host_; }

    // --- shared helpers ----------------------------------------------------------------------
    // The number as it goes into the send command, or nothing when it is refused.
    static std::optional<QString> checked_number(const QString& number);
    // The message text with Ctrl-Z and Esc taken out.
    static QString clean_message(const QString& text);
    // Sets the port up exactly as a send does (port number, "19200,N,8,1", RTS/CTS, lines,
    // thresholds, byte input, read all) and opens it. Throws SerialError.
    void open_port(int port_number);
    // Closes the port when it is open; never fails.
    void close_port();
    // The message of a failed send: "Error: <number> - <description>", error icon, OK.
    static void show_port_error(int number, const QString& description);
    // The port number a send uses (the host's own, or sms_port).
    int port_number() const;
    // Disables or enables txtNumber, txtMessage, btnSend and btnQuit, in this order.
    void set_controls_enabled(bool on);
    // Logs that a text meant for a modem command was refused and nothing was sent.
    void log_refusal(const QString& what, const QString& text, const QString& rule);

    // Length of one second of the waits in milliseconds (1000); tests shorten it.
    static void set_second_ms(int ms);
    static int second_ms();

private:
    Form* host_ = nullptr;
    QPointer<QObject> hooked_host_;   // the host while it lives, to take the hook off again
    int query_unload_hook_ = 0;
    Options options_;
    Control* frame_ = nullptr;
    bool last_send_ok_ = false;
    QString log_text_;
    QPointer<QWidget> panel_;
    std::unique_ptr<Label> lblNumber_;
    std::unique_ptr<Label> lblMessage_;
};

} // namespace tavro
