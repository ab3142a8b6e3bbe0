#pragma once
// The voucher check list `ACC_LIST`: the firm's voucher lines between two dates, narrowed by kind,
// customers, an amount range and one account, with their totals; a double-click opens a voucher
// in the voucher window. The same selection prints as the day list, and "_" rebuilds the daily
// cash balance table.
#include <array>
#include <vector>

#include "accounts/voucher_selection.h"
#include "platform/forms/kit.h"
#include "platform/reports/report_control.h"

namespace tavro {

class ACC_LIST : public Form {
    Q_OBJECT
public:
    ACC_LIST();

    Frame Frame1{this, "Frame1", "Criteria"};
    OptionButton zall{this, "zall", "All Entries"};
    OptionButton zrcpt{this, "zrcpt", "Cash  + Bank Receipts Only"};
    OptionButton zpmt{this, "zpmt", "Cash  + Bank Payments Only"};
    OptionButton zjournal{this, "zjournal", "Journal Only"};
    OptionButton zcashr{this, "zcashr", "Cash  Receipts Only"};
    OptionButton zcashp{this, "zcashp", "Cash Payments Only"};
    OptionButton zcontra{this, "zcontra", "Contra Only"};
    OptionButton zbankr{this, "zbankr", "Bank Receipts Only"};
    OptionButton zbankp{this, "zbankp", "Bank Payments Only"};
    OptionButton PET_cASH{this, "PET_cASH", "Petty Cash Received List"};
    OptionButton zbikri{this, "zbikri", "Bikri Received"};
    CheckBox customer_Chk{this, "customer_Chk", "Only Customers"};
    CheckBox Check3{this, "Check3", "All Acc"};
    Frame ac_frame{this, "ac_frame", "Account"};
    OptionButton dop{this, "dop", "Debit Acc"};
    OptionButton cop{this, "cop", "Credit Acc"};
    OptionButton bop{this, "bop", "Debit or Credit"};
    ComboBox cmb_name1{this, "cmb_name1", vbComboDropdown};
    CheckBox Check2{this, "Check2", "Amount Range"};
    Frame Frame2{this, "Frame2", "Range"};
    TextBox Text5{this, "Text5"};
    Label lbl_to{this, "lbl_to", "To"};
    TextBox Text6{this, "Text6"};
    CheckBox small{this, "small", "Small"};
    TextBox Text1{this, "Text1"};
    TextBox Text2{this, "Text2"};
    CommandButton Command1{this, "Command1", "&DISPLAY"};
    CommandButton Command15{this, "Command15", "&PRINT"};
    CommandButton Command13{this, "Command13", "E&XIT"};
    FlexGrid GRID{this, "GRID"};
    TextBox Text3{this, "Text3"};
    TextBox Text4{this, "Text4"};
    CommandButton Command2{this, "Command2", "_"};
    ReportControl BILL_PRINT;

    std::vector<QString> account_codes;
    int empty_display_count = 0;

    VoucherCriteria criteria() const;
    void Command1_Click();
    void Command15_Click();
    void Command2_Click();
    void GRID_DblClick();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void set_voucher_list_heads();
    void sum_voucher_list();
};

} // namespace tavro
