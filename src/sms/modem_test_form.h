#pragma once
// The modem test bench "Send SMS": sends a typed message through its own SMS block on port 5,
// reads one message stored in the modem by its index ("ReadAll"), and makes two fixed test
// sends at other line settings. No menu opens it; it is reached by name (form registry).
#include "platform/forms/kit.h"
#include "sms/sms_modem.h"

namespace tavro {

class frmSendSMS : public Form {
    Q_OBJECT
public:
    frmSendSMS();

    // The fixed test sends: number and text (the two buttons use different numbers).
    static constexpr const char* kTestNumberPort3 = "8888";
    static constexpr const char* kTestNumberPort5 = "9999";
    static constexpr const char* kTestGreeting = "Tavro modem test";

    sms_modem modem{this, {.first_pause = 2, .second_pause = 1, .fixed_port = 5, .quit = sms_modem::Quit::CloseHost,
                           .message_multi_line = true}};
    // The block's controls under the names the bench uses.
    TextBox& txtNumber = modem.txtNumber;
    TextBox& txtMessage = modem.txtMessage;
    TextBox& txtLog = modem.txtLog;
    CommandButton& btnSend = modem.btnSend;
    CommandButton& btnQuit = modem.btnQuit;
    CommPort& MSComm1 = modem.MSComm1;

    Label lblNumber{this, "lblNumber", "Recipient (Phone number):"};
    Label lblMessage{this, "lblMessage", "Message:"};
    TextBox txtNomor{this, "txtNomor"};
    CommandButton cmdRead{this, "cmdRead", "ReadAll"};
    CommandButton Command1{this, "Command1", "Command1"};
    CommandButton Command2{this, "Command2", "my check"};

    void cmdRead_Click();
    void Command1_Click();
    void Command2_Click();

protected:
    void Form_Load() override;

private:
    // A fixed test send: port and line settings only, four writes with no pause and no log.
    void fixed_test_send(int port, const QString& settings, const QString& number);
};

} // namespace tavro
