#pragma once
// The one-firm collection desk `outstand` ("Outstanding View"): the outstanding list with its
// filters, the receipt entry, the party detail with its settlement, the day's collection with
// reprint and deletion, reminders and the year-end transfer (F12). Everything it computes or
// writes comes from the outstanding base; the window lays it out and takes the keys.
#include "outstanding/base/day_collection.h"
#include "outstanding/base/outstanding_list.h"
#include "outstanding/base/party_detail.h"
#include "outstanding/base/receipt_desk.h"
#include "outstanding/base/reminders.h"
#include "platform/forms/kit.h"
#include "platform/reports/report_control.h"
#include "sms/sms_modem.h"

namespace tavro {

class outstand : public Form {
    Q_OBJECT
public:
    outstand();

    // The list.
    Label Label1{this, "Label1", "Search"};
    TextBox Text1{this, "Text1"};
    Label Label7{this, "Label7", "Days >"};
    TextBox due_days{this, "due_days"};
    CheckBox marked{this, "marked", "Marked"};
    CheckBox sms_only{this, "sms_only", "Sms Only"};
    CheckBox tsms{this, "tsms", "Total Due Sms"};
    CheckBox show_adv{this, "show_adv", "Show Adv"};
    CheckBox adv_cut{this, "adv_cut", "Advance Not Cut"};
    CheckBox ind_firm_udhar{this, "ind_firm_udhar", "ind firm udhar"};
    CommandButton Command1{this, "Command1", "&Show"};
    CommandButton Command4{this, "Command4", "View"};
    CommandButton Command2{this, "Command2", "E&XIT"};
    CommandButton Command11{this, "Command11", "Other Collection"};
    CommandButton dayc{this, "dayc", "&Day Collection"};
    CommandButton Command17{this, "Command17", "Add Mobile No"};
    FlexGrid g{this, "g"};
    FlexGrid agrid{this, "agrid"};
    Label Label11{this, "Label11", "<F8> Ledger Bill Wise    "};
    Label Label12{this, "Label12", "<F9> Ledger Detailed"};
    Label Label13{this, "Label13", "<F11> Parcha Print"};

    // The receipt entry.
    Frame Frame1{this, "Frame1", "Receipt Entry"};
    Label Label2{this, "Label2", "Receipt Entry"};
    Label Label6{this, "Label6", "x"};
    Label kalam_date{this, "kalam_date"};
    ComboBox cmb_party{this, "cmb_party", vbComboDropdownList};
    Label Label10{this, "Label10"};
    Label Label3{this, "Label3", "Amount Due"};
    TextBox dueamt{this, "dueamt"};
    TextBox tot_disc{this, "tot_disc"};
    ComboBox cmb_disc{this, "cmb_disc", vbComboDropdownList};
    TextBox txt_disc1{this, "txt_disc1"};
    TextBox txt_disc2{this, "txt_disc2"};
    TextBox txt_disc3{this, "txt_disc3"};
    TextBox txt_disc4{this, "txt_disc4"};
    CheckBox Check2{this, "Check2", "Interest"};
    TextBox txt_int{this, "txt_int"};
    TextBox txt_net{this, "txt_net"};
    Label Label5{this, "Label5", "Amount (Received)"};
    Label mnet{this, "mnet"};
    Label lbl_adv{this, "lbl_adv", "Advance"};
    Label lbl_adv_amt{this, "lbl_adv_amt"};
    Label Label8{this, "Label8", "Remark"};
    TextBox remark{this, "remark"};
    CheckBox nift_check{this, "nift_check", "Nift Date Seperate"};
    TextBox txt_nift_date{this, "txt_nift_date"};
    CheckBox Check1{this, "Check1", "View"};
    CommandButton Command3{this, "Command3", "&Print"};
    CommandButton Command5{this, "Command5", "&Cancel"};
    Frame Frame2{this, "Frame2", "Payment Receipt Type"};
    OptionButton Option1{this, "Option1", "Kalam"};
    OptionButton Option2{this, "Option2", "Advance"};
    CommandButton okay{this, "okay", "Okay"};
    Label ccc{this, "ccc"};
    Frame Other_frame{this, "Other_frame", "Other Party Receipts"};
    ComboBox Combo1{this, "Combo1", vbComboDropdownList};
    CommandButton Command10{this, "Command10", "Refresh"};

    // The party detail.
    Frame adv_frame{this, "adv_frame", "Advance Cut "};
    FlexGrid adv_grid{this, "adv_grid"};
    ComboBox cmb_new_disc{this, "cmb_new_disc", vbComboDropdownList};
    CheckBox check_int_new{this, "check_int_new", "Interest"};
    TextBox txt_new_int{this, "txt_new_int"};
    CheckBox cash_customer{this, "cash_customer", "Cash"};
    ComboBox cmb_des{this, "cmb_des", vbComboDropdownList};
    ComboBox cmb_pname{this, "cmb_pname", vbComboDropdownList};
    TextBox txt_narr1{this, "txt_narr1"};
    TextBox gextra{this, "gextra"};
    Label madv{this, "madv"};
    Label npay{this, "npay"};
    Label ndisc{this, "ndisc"};
    Label nbal{this, "nbal"};
    CommandButton Command13{this, "Command13", "&Print "};
    CommandButton Command14{this, "Command14", "Recalculate"};
    CommandButton Command12{this, "Command12", "&Cancel"};

    // The cash discount customer: the party detail with its own discount and interest days.
    Frame cash_customer_frame{this, "cash_customer_frame", "Cash Discount Customer "};
    Label cash_disc_label{this, "cash_disc_label", "Disc Days"};
    TextBox cash_Disc_days{this, "cash_Disc_days"};
    Label cash_int_label{this, "cash_int_label", "Interest Days"};
    TextBox cash_int_days{this, "cash_int_days"};
    CommandButton Command15{this, "Command15", "&Show"};

    // The day's collection.
    Frame day_frame{this, "day_frame", "Daily Collection"};
    TextBox Text3{this, "Text3"};
    CommandButton cmd_show{this, "cmd_show", "Refresh"};
    CheckBox small{this, "small", "Small"};
    CommandButton print_summ{this, "print_summ", "Print Summary"};
    FlexGrid dlist{this, "dlist"};
    CommandButton Command9{this, "Command9", "&Hide"};

    // The reminders.
    Frame sms_frame{this, "sms_frame", "SMS Customers"};
    FlexGrid sg{this, "sg"};
    TextBox Text2{this, "Text2"};
    CommandButton Command8{this, "Command8", "Update"};
    CommandButton Command6{this, "Command6", "&Send SMS"};
    CommandButton Command7{this, "Command7", "E&xit"};
    sms_modem sms{this, {.first_pause = 5, .second_pause = 5, .quit = sms_modem::Quit::CloseHost}};

    ReportControl crep_new;

    // State of the window.
    outstanding::OutstandingProfile profile;
    outstanding::OutstandingList list;
    std::vector<int> list_rows;                    // grid row -> model row (-1: none)
    std::vector<outstanding::PaymentAccount> accounts;
    QStringList customer_codes;                    // code of each entry of Combo1
    std::optional<outstanding::ReceiptEntry> entry;
    std::optional<outstanding::Detail> detail;
    outstanding::DayCollection collection;
    int receipt_voucher_no = 0;
    QString receipt_voucher_type;
    int detail_firm = 0;
    std::vector<outstanding::ReminderRow> reminders;
    outstanding::ReminderKind reminder_kind = outstanding::ReminderKind::Kalam;
    int sms_edit_row = 0;
    // The customer of the list row under the cursor (lookup_party).
    int party_row = -1;
    QString party_name, party_code;

    void Command1_Click();
    void open_receipt_entry(int grid_row);
    void cmb_party_LostFocus();
    void dueamt_LostFocus();
    void show_receipt_net();
    void Command3_Click();
    void show_party_detail(int grid_row);
    void open_party_detail(int grid_row, bool cash);
    bool lookup_party();
    void open_for_party(const QString& form);
    void Command17_Click();
    void Command2_Click();
    void fill_payment_accounts();
    void show_detail_total();
    void Command13_Click();
    void list_day_collection();
    void delete_collection_row(int grid_row);
    void reprint_collection_row(int grid_row);
    void transfer_to_next_year();
    void print_firm_parcha(int grid_row);
    void fill_sms_list(outstanding::ReminderKind kind);
    void Command6_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& key_code, int shift) override;

private:
    void render_list();
    outstanding::PartyRebuild rebuild() const;
    void print(const outstanding::DeskResult& r);
    void report_rebuild(const outstanding::DeskResult& r);
    void show_party_advances(int grid_row);
    int party_head(int grid_row) const;          // model row of the customer's name row, or -1
    int grid_row_of(int model_row) const;
};

} // namespace tavro
