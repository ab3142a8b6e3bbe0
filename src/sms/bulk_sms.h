#pragma once
// The bulk SMS form `sms` ("Message(SMS)"): one typed message to every marked party with a
// 10-digit mobile number, narrowed by account group and the first letters of the name, sent
// one by one through the form's own SMS block.
#include <vector>

#include "platform/forms/kit.h"
#include "sms/sms_modem.h"

namespace tavro {

// The row text of a party in the list: the name in capitals, cut to 50 characters, padded so the
// mobile numbers stand in one column, then the number as stored.
QString sms_party_row(const QString& name, const QString& mobile);

class sms : public Form {
    Q_OBJECT
public:
    sms();

    Frame cash_party{this, "cash_party", "Customer Details"};
    Label lbl_group{this, "lbl_group", "Account Group"};
    ComboBox cmb_acc_group{this, "cmb_acc_group", vbComboDropdown};
    Label lbl_search{this, "lbl_search", "Search"};
    TextBox stext{this, "stext"};
    CommandButton Command4{this, "Command4", ">"};
    ListBox cash_list{this, "cash_list"};
    CommandButton Command2{this, "Command2", "Select <ALL>"};
    CommandButton Command3{this, "Command3", "De-Select<All>"};
    TextBox Text1{this, "Text1", true};
    CommandButton Command13{this, "Command13", "Send SMS"};
    CommandButton Command1{this, "Command1", "E &X I T"};
    Frame mframe{this, "mframe", ""};
    sms_modem modem{this, {.first_pause = 3, .second_pause = 1, .quit = sms_modem::Quit::CloseHost}};

    std::vector<QString> group_codes;     // code of each group entry (position 0, "<<- All ->>": none)
    std::vector<QString> party_mobiles;   // mobile number of each row of cash_list

    void list_sms_parties();
    void Command13_Click();

protected:
    void Form_Load() override;
};

} // namespace tavro
