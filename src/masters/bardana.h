#pragma once
// The bardana (gunny-bag) rate table `Bardana_set`: adds a rate for a date, changes or deletes a
// stored one, and lists the rates in date order.
#include "platform/forms/kit.h"

namespace tavro {

class Bardana_set : public Form {
    Q_OBJECT
public:
    Bardana_set();

    Frame main_frame{this, "main_frame"};
    TextBox my_name{this, "my_name"};
    TextBox txt_rate{this, "txt_rate"};
    CommandButton Command3{this, "Command3", "&SAVE"};
    CommandButton Command2{this, "Command2", "E&xit"};
    FlexGrid g{this, "g"};

    // On while a chosen row is being changed; the id of that row (0 when none).
    bool editing = false;
    double chosen_id = 0;

    void refresh_bardana_list();
    void Command3_Click();
    void update_bardana_rate();
    void g_DblClick();
    void g_KeyDown(int& key_code, int shift);

protected:
    void Form_Load() override;

private:
    void add_bardana_rate();
    void clear_entry();
};

} // namespace tavro
