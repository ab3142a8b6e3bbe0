#pragma once
// The management panel `manage`: a launcher of the management's views (ledgers over all firms,
// the complete outstanding preparation, group and all-firm balances, final accounts, the parties'
// bank details, the combined cash book, the multi-party arrival) with the presets each needs,
// and one view of its own: the all-firm cash-sale summary of a day.
#include <array>
#include <memory>
#include <vector>

#include "platform/forms/kit.h"

namespace tavro {

// One firm's line of the cash-sale summary.
struct FirmCashSale {
    double sale = 0;        // sum of net_amt of the day's CASHSALE lines
    double disc = 0;        // 2 % of their goods amount (amt)
    double net = 0;         // sale - disc
    double udhar_rec = 0;   // cash_rec + receipt disc
    double rec_disc = 0;    // sum of disc of the day's "CR" vouchers
    double cash_rec = 0;    // sum of their debit_amt
};
// Firms 1 to 7 (index 0 is firm 1) for the day typed as "dd/mm/yyyy"; a text that is no date
// matches nothing, so every figure is 0.
std::array<FirmCashSale, 7> all_firm_cash_sale(const QString& day_text);

class manage : public Form {
    Q_OBJECT
public:
    manage();
    ~manage() override;

    Label lbl_heading{this, "lbl_heading", "Management Report Console"};
    // Tiles whose caption reacts too.
    Image Image51{this, "Image51"};
    Label cap_client{this, "cap_client", "&Complete  Outstanding Preperation"};
    Image Image8{this, "Image8"};
    Label Label2{this, "Label2", "All Firm Cash Sale"};
    Image Image18{this, "Image18"};
    Label Label1{this, "Label1", "&Ledger (Clubbed)"};
    Image Image1{this, "Image1"};
    Label Label4{this, "Label4", "&Ledger (With)Sub PArty"};
    Image Image2{this, "Image2"};
    Label Label5{this, "Label5", "&Grp Balance"};
    Image Image3{this, "Image3"};
    Label Label6{this, "Label6", "IFSC CODE Details"};
    // Tiles whose picture alone reacts.
    Image Image6{this, "Image6"};
    Image Image7{this, "Image7"};
    Image Image5{this, "Image5"};
    Image Image29{this, "Image29"};
    Image Image39{this, "Image39"};
    Image Image31{this, "Image31"};
    Image Image28{this, "Image28"};
    CommandButton Command2{this, "Command2", "Multi    Arrival && &Sale entry"};
    CommandButton Command8{this, "Command8", "Cash Book New Style"};

    // The cash-sale panel.
    Frame Frame1{this, "Frame1"};
    TextBox Text1{this, "Text1"};
    TextBox Text2{this, "Text2"};
    CommandButton Command6{this, "Command6", "&View"};
    CommandButton Command5{this, "Command5", "Okay"};
    FlexGrid g{this, "g"};

    void Command1_Click();   // the complete outstanding preparation
    void Command6_Click();   // "&View": the cash-sale summary
    void show_cash_sale_panel();

protected:
    void Form_Load() override;

private:
    void lay_out();
    void open_balance(const QString& mode);
    void open_multi_arrival();
    void open_cash_book();

    std::vector<std::unique_ptr<Label>> captions_;
};

} // namespace tavro
