#pragma once
// The voucher names check `error` ("Data Error"): lists the current firm's voucher lines whose
// stored account name no longer matches the party of their account code, and ("Repair") gives
// every voucher line the code of the party that bears its stored name. Opened modeless from the
// settings form's "Error Report".
#include "platform/forms/kit.h"

namespace tavro {

class error : public Form {
    Q_OBJECT
public:
    error();

    FlexGrid mgrid{this, "mgrid"};
    CommandButton Command1{this, "Command1", "&Show"};
    CommandButton Command3{this, "Command3", "Repair"};
    CommandButton Command2{this, "Command2", "&Exit"};

    void Command1_Click();   // "&Show"
    void Command3_Click();   // "Repair": the administrator and the operator code first
    void Command2_Click();   // "&Exit"
};

} // namespace tavro
