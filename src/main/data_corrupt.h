#pragma once
// The arrival-number check `data_corrupt` ("Data Corruption Checkig"): lists the arrival numbers
// that have lot rows in the current firm and, beside the number before each gap, the numbers
// missing from the sequence. Opened modeless by the settings form once the operator code is given.
#include "platform/forms/kit.h"

namespace tavro {

class data_corrupt : public Form {
    Q_OBJECT
public:
    data_corrupt();

    FlexGrid mgrid{this, "mgrid"};
    CommandButton Command1{this, "Command1", "&Show"};
    CommandButton Command2{this, "Command2", "&Exit"};

    void Command1_Click();   // "&Show"
    void Command2_Click();   // "&Exit"
};

} // namespace tavro
