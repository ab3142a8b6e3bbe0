#pragma once
// Opening balances of one exchange client by exchange (`frm_single_clint_opening`): the client's
// opening for each active exchange, kept in `client_open`, with their total written into the
// party master.
#include <vector>

#include "platform/forms/kit.h"

namespace tavro {

class frm_single_clint_opening : public Form {
    Q_OBJECT
public:
    frm_single_clint_opening();

    Frame Frame1{this, "Frame1"};
    Label lbl_name{this, "lbl_name", "Client Name"};
    ComboBox cmb_name{this, "cmb_name", vbComboDropdownList};
    CommandButton cmd_view{this, "cmd_view", "View"};
    CommandButton cmd_save{this, "cmd_save", "Save"};
    FlexGrid grid_opening{this, "grid_opening"};
    TextBox txt_entry{this, "txt_entry"};

    // The chosen client's code; the client codes by list position; the exchange rows of the grid
    // (rows 1 to exchange_count); the total of the openings shown.
    QString client_code;
    std::vector<QString> client_codes;
    int exchange_count = 0;
    double opening_total = 0;
    // The grid row the editor stands over (0 while hidden): its text goes into that row's cell.
    int editor_row = 0;

    void build_exchange_grid();
    void load_client_openings();
    void cmd_view_Click();
    void cmd_save_Click();
    void grid_opening_Click();

protected:
    void Form_Load() override;

private:
    // Opens the editor over the Opening cell of row (an exchange row whose upper neighbour holds
    // a value), or hides it.
    void open_editor(int row);
    void hide_editor();
    void txt_entry_KeyDown(int& key_code, int shift);
};

} // namespace tavro
