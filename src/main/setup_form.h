#pragma once
// The settings form `setup`: one instance, loaded hidden at start-up and after every close, whose
// controls show the one `setup` row. Every reader in the program reads the settings through the
// store of core/setup_access.h; while this form is loaded the store and its controls are kept as
// one: a clerk's change on the form is written into the store at once, and a write into the
// store by another part is shown in the control. "&Apply" stores the controls into the table and
// closes the form; any close re-reads the store from the table, so edits left unapplied are gone.
//
// The form also carries the user-charge box, the launchers of the data-check forms and of the
// parameter editor, and the maintenance buttons (main/maintenance.h), most of them in the two
// frames that only the administrator sees.
#include <memory>
#include <vector>

#include "platform/forms/kit.h"

namespace tavro {

class setup : public Form {
    Q_OBJECT
public:
    setup();
    ~setup() override;

    // --- settings (columns of the `setup` row) ------------------------------------------
    CheckBox iscode{this, "iscode", "Code Required"};
    CheckBox netwt{this, "netwt", "Net Wt Req"};
    CheckBox agent{this, "agent", "Agent"};
    CheckBox cold{this, "cold", "Cold"};
    CheckBox sender{this, "sender", "Sender"};
    CheckBox transport{this, "transport", "Transport"};
    CheckBox quality{this, "quality", "Quality"};
    CheckBox Load_tulai{this, "Load_tulai", "Load Tulai Seperate"};
    CheckBox load_tulai_auto{this, "load_tulai_auto", "Load Tulai Automatic"};
    CheckBox multi_farmer{this, "multi_farmer", "Multi Farmer Required"};
    CheckBox cash_here{this, "cash_here", "Cash Sale Here"};
    Label lbl_load{this, "lbl_load", "Load"};
    TextBox load{this, "load"};
    Label Label2{this, "Label2", "tulai"};
    TextBox tulai{this, "tulai"};
    CheckBox lotno{this, "lotno", "Lotno"};
    CheckBox comm_agency{this, "comm_agency", "Commision Agency"};
    CheckBox discount{this, "discount", "Show discount in voucher"};
    CheckBox chk_stk_manual{this, "chk_stk_manual", "Stock No Manual"};
    CheckBox sub_farmer_bikri{this, "sub_farmer_bikri", "S-Farmer Stat from Bikri"};
    CheckBox chk_show_billno{this, "chk_show_billno", "Show Bill No"};
    CheckBox caret_ind{this, "caret_ind", "Caret in Individual Firm"};
    CheckBox rokad_asitis{this, "rokad_asitis", "Show Udhar Collectrion as it is"};
    CheckBox stk_Exp_seperate{this, "stk_Exp_seperate", "Stock Exp Seperate"};
    CheckBox majuri_two{this, "majuri_two", "Majuri Has Seperate two Accounts"};
    Label lbl_ent_style{this, "lbl_ent_style", "Entry Style"};
    ComboBox ent_style{this, "ent_style", vbComboDropdownList};
    CheckBox f_caret_sale_only{this, "f_caret_sale_only", "Farmer Caret Entry  from Sale only"};
    CheckBox cash_sale_manual{this, "cash_sale_manual", "Cash Sale Manual Feed"};
    CheckBox cash_disc_2{this, "cash_disc_2", "Flat Cash Discount 2%"};
    CheckBox load_cust{this, "load_cust", "Loading Customer Seperate"};
    CheckBox round_off{this, "round_off", "Round off "};
    TextBox round_paise{this, "round_paise"};
    CheckBox user_right{this, "user_right", "user rights"};
    CheckBox cashsaledisc{this, "cashsaledisc", "Cash Sale discount 2% auto IN Cash Book"};

    // --- values that are not columns of `setup` -----------------------------------------
    Frame user_Frame{this, "user_Frame", "Update User Charge"};
    Label lbl_nuser{this, "lbl_nuser", "User Charge value"};
    TextBox nuser{this, "nuser"};
    CommandButton Command76{this, "Command76", "&Update"};
    Label lbl_mtax{this, "lbl_mtax", "Tavro Tax"};
    TextBox txt_mtax{this, "txt_mtax"};

    // --- buttons of the form itself -------------------------------------------------------
    CommandButton Command1{this, "Command1", "&Apply"};
    CommandButton Command4{this, "Command4", "E&xit"};
    CommandButton Command6{this, "Command6", "Error Report"};
    CommandButton Command7{this, "Command7", "Merge Accounts"};

    // --- the administrator's frames -------------------------------------------------------
    // Both carry the caption "Frame1", as they always did.
    Frame op_frame{this, "op_frame", "Frame1"};
    TextBox firm_code{this, "firm_code"};
    TextBox tot_firms{this, "tot_firms"};
    TextBox Text1{this, "Text1"};
    CommandButton Command3{this, "Command3", "Data Corrupt Report"};
    Frame Frame1{this, "Frame1", "Frame1"};
    ListBox zulist{this, "zulist"};
    CommandButton Command46{this, "Command46", "Parameter"};

    // A button of the form by control name (maintenance buttons included); null when none.
    CommandButton* button(const QString& name) const;

    // Handlers (public: the main window and tests press them as a clerk would).
    void setup_Command1_Click();    // "&Apply"
    void setup_Command4_Click();    // "E&xit"
    void setup_Command3_Click();    // "Data Corrupt Report"
    void setup_Command6_Click();    // "Error Report"
    void setup_Command7_Click();    // "Merge Accounts"
    void setup_Command46_Click();   // "Parameter"
    void setup_Command76_Click();   // "&Update" of the user charge

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

private:
    void lay_out();
    void connect_settings();
    // The store wrote a value: show it in the control of that name.
    void mirror(const QString& control, const QVariant& value);
    // A clerk changed a control: the store takes its value.
    void note_change(Control& c);
    QVariant control_value(Control& c) const;
    void run_maintenance(CommandButton& b);
    // Writes the controls into the first `setup` row (one transaction).
    void store_settings();

    // Maintenance buttons made from the button table (main/setup_form_layout.cpp).
    std::vector<std::unique_ptr<CommandButton>> maintenance_;
    int mirroring_ = 0;          // >0 while a store write is being shown
    bool tulai_edited_ = false;  // the clerk changed the receipt number on this form
};

} // namespace tavro
