#include "sms/modem_test_form.h"

#include <QGridLayout>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace tavro {

TAVRO_REGISTER_FORM(frmSendSMS)

frmSendSMS::frmSendSMS() {
    setObjectName(QStringLiteral("frmSendSMS"));
    set_caption(QStringLiteral("Send SMS"));
    txtNumber.set_text(QStringLiteral("8888"));
    if (auto* edit = txtMessage.text_edit()) edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblNumber, 0, 0);
    grid->addWidget(txtNumber, 0, 1, 1, 3);
    grid->addWidget(lblMessage, 1, 0);
    grid->addWidget(txtMessage, 1, 1, 1, 3);
    grid->addWidget(btnSend, 2, 2);
    grid->addWidget(btnQuit, 2, 3);
    grid->addWidget(txtLog, 3, 0, 1, 4);
    grid->addWidget(txtNomor, 4, 0);
    grid->addWidget(cmdRead, 4, 1);
    grid->addWidget(Command1, 4, 2);
    grid->addWidget(Command2, 4, 3);
    grid->setRowStretch(3, 1);
    set_flow({&txtNumber, &txtMessage, &btnSend});
    set_enter_moves(true);

    cmdRead.on_click([this] { cmdRead_Click(); });
    Command1.on_click([this] { Command1_Click(); });
    Command2.on_click([this] { Command2_Click(); });
}

void frmSendSMS::Form_Load() {
    txtNumber.set_sel_start(0);
    txtNumber.set_sel_length(int(txtNumber.text().size()));
}

void frmSendSMS::cmdRead_Click() {
    // The index goes into a modem command: digits only, like the number of a send.
    const QString index = txtNomor.text().trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(index).hasMatch()) {
        modem.log_refusal(QStringLiteral("Message index"), txtNomor.text(), QStringLiteral("only digits"));
        return;
    }
    modem.set_controls_enabled(false);
    try {
        modem.open_port(5);
        modem.modem_send(QStringLiteral("AT+CMGF=1\r\n"));
        modem.wait_seconds(1);
        modem.modem_send(QStringLiteral("AT+CMGR=") + index + QStringLiteral("\r\n"));
        const QString reply = modem.modem_read();
        if (modem.modem_expect_end(reply, QStringLiteral("> "), true)) modem.wait_seconds(1);
    } catch (const std::exception&) {
        // The bench reports nothing here: the port is closed and the controls come back.
    }
    modem.close_port();
    modem.set_controls_enabled(true);
}

void frmSendSMS::Command1_Click() {
    fixed_test_send(3, QStringLiteral("115200,n,8,1"), QString::fromLatin1(kTestNumberPort3));
}

void frmSendSMS::Command2_Click() {
    fixed_test_send(5, QStringLiteral("9600,n,8,1"), QString::fromLatin1(kTestNumberPort5));
}

void frmSendSMS::fixed_test_send(int port, const QString& settings, const QString& number) {
    try {
        MSComm1.set_comm_port(port);
        MSComm1.set_settings(settings);
        MSComm1.set_input_len(0);
        MSComm1.set_port_open(true);
        MSComm1.output("AT\r\n");
        MSComm1.output("AT+CMGF=1\r\n");
        MSComm1.output("AT+CMGS=\"" + number.toLatin1() + "\"\r\n");
        MSComm1.output(QByteArray(kTestGreeting) + '\x1a');
        MSComm1.set_port_open(false);
    } catch (const SerialError& e) {
        // A port that cannot be opened or written: closed again, and said once.
        modem.close_port();
        sms_modem::show_port_error(e.number(), e.text());
    }
}

} // namespace tavro
