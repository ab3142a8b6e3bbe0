#pragma once
// The voucher confirmation list (`voc_show`, "Cash Show"): one day's lines of the exchange-mode
// cash table, optionally of one type and one confirmation state, with their totals; a checker
// marks each line confirmed "yes" or "no", and Enter opens the line's voucher on the voucher form.
#include "platform/forms/kit.h"

namespace tavro {

class voc_show : public Form {
    Q_OBJECT
public:
    voc_show();

    Frame cash_show_frame{this, "cash_show_frame"};
    Label lbl_date{this, "lbl_date", "Date"};
    TextBox txt_date{this, "txt_date"};
    Label lbl_type{this, "lbl_type", "Type"};
    ComboBox cmb_type{this, "cmb_type", vbComboDropdownList};
    Frame confirm_frame{this, "confirm_frame"};
    Label lbl_confirm{this, "lbl_confirm", "Confirm Record"};
    OptionButton opt_yes{this, "opt_yes", "YES"};
    OptionButton opt_no{this, "opt_no", "NO"};
    FlexGrid grid_show{this, "grid_show"};
    TextBox txt_debit{this, "txt_debit"};
    TextBox txt_credit{this, "txt_credit"};

    void set_confirm_list_heads();
    void list_day_vouchers();
    void save_confirm_mark();
    void grid_show_Click();
    void grid_show_KeyDown(int& key_code, int shift);
    // The exchange cash table ("cash" or "cash<n>"), with its confirm_y_n column made sure of;
    // empty (after a message) when the login chose no exchange that has one.
    QString confirm_table();

protected:
    void Form_Load() override;
    void Form_Activate() override;
};

} // namespace tavro
