#pragma once
// The busy window shown while a long computation runs, and the developers' trial form `temp`
// (reached by no menu).
#include "platform/forms/kit.h"

namespace tavro {

class splash : public Form {
    Q_OBJECT
public:
    splash();
    Frame mframe{this, "mframe", ""};
    Image Image1{this, "Image1"};
    Label Label1{this, "Label1", "Cash Exchanges"};
    Label Label3{this, "Label3", "F&&O  Exchanges"};
    Label Label4{this, "Label4", "Spot Exchanges"};
    Label lbl_quit{this, "lbl_quit", "Quit"};
    Image img_quit{this, "img_quit"};

protected:
    void Form_Load() override;
};

// Where the busy window goes: centred on a screen of the given size (all in twips).
struct TwipsPoint {
    int left = 0;
    int top = 0;
};
TwipsPoint centred_position(int screen_width, int screen_height, int width, int height);

class temp : public Form {
    Q_OBJECT
public:
    temp();
    CommandButton Command1{this, "Command1", "Command1"};
    CommandButton Command2{this, "Command2", "read"};
    CommandButton Command3{this, "Command3", "write"};
    CommandButton Command4{this, "Command4", "rtf"};
    CommandButton Command5{this, "Command5", "Command5"};
    ListBox List1{this, "List1"};
    ListBox List2{this, "List2"};

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
};

} // namespace tavro
