#pragma once
// The cash book windows: `gNEWCASHBK` shows the cash, bank or journal book of a date, or of a run
// of dates one below the other, in the two-sided grid; `aNEWCASHBK` is the older daily cash book,
// the same window with fewer choices and a way to the newer one. Both build their days with the
// day builder of accounts/cash_book and print the grid through the feed `cashbk`.
#include <QHBoxLayout>

#include "accounts/cash_book.h"
#include "platform/forms/kit.h"
#include "platform/reports/report_control.h"

namespace tavro {

class CashBookWindow : public Form {
    Q_OBJECT
public:
    CashBookWindow();

    Label Label1{this, "Label1", "Cash Book Date"};
    CheckBox Check2{this, "Check2", ""};
    TextBox Text1{this, "Text1"};
    TextBox Text2{this, "Text2"};
    MonthView mview{this, "mview"};
    CommandButton Command1{this, "Command1", "&DISPLAY"};
    CommandButton Command8{this, "Command8", "&PRINT"};
    CommandButton Command2{this, "Command2", "E&XIT"};
    Label lopen{this, "lopen"};
    Label Label2{this, "Label2", "Debit"};
    Label Label3{this, "Label3", "Credit"};
    FlexGrid g{this, "g"};
    Label LDTOT{this, "LDTOT"};
    Label LCTOT{this, "LCTOT"};
    Label mclose{this, "mclose"};
    ReportControl crep;

    int receipt_row = 1;
    int payment_row = 1;
    double opening_balance = 0;
    bool audit_run = false;
    CashBookDay last_day;

    // The options of a display: the firm's settings with this window's tick boxes.
    virtual CashBookOptions options() const;
    void Command1_Click();
    void Command8_Click();

protected:
    void Form_Load() override;
    virtual QString print_template() const;
    virtual bool preview() const { return true; }
    void show_day(const QString& date, bool block);
    void show_built_day(const CashBookDay& day, bool block);
    QHBoxLayout* top_row = nullptr;
    QHBoxLayout* bottom_row = nullptr;
};

class gNEWCASHBK : public CashBookWindow {
    Q_OBJECT
public:
    gNEWCASHBK();

    CheckBox moredate{this, "moredate", "Check3"};
    CommandButton multi_click{this, "multi_click", "Display &All"};
    CheckBox print_view{this, "print_view", "Preview"};
    CheckBox Check1{this, "Check1", "Cash + Bank Book + Journal"};
    CheckBox udhar_collection{this, "udhar_collection", "Udhar Collection Combined (Cash + Bank)"};
    CheckBox club_cash_only{this, "club_cash_only", "Udhar Collection Combined (Only Cash)"};
    CheckBox Check3{this, "Check3", "Audit"};
    ProgressBar progress{this, "progress"};

    // The audit frame: voucher books of a date range, voucher renumbering, the day-by-day run.
    Frame aframe{this, "aframe", "Audit Printing Program"};
    Label Label4{this, "Label4", "Date Range"};
    TextBox audit_Date1{this, "audit_Date1"};
    TextBox audit_Date2{this, "audit_Date2"};
    OptionButton Option1{this, "Option1", "Cash book"};
    OptionButton Option2{this, "Option2", "Bank Book"};
    OptionButton Option3{this, "Option3", "Jounal"};
    ComboBox cmb_bank{this, "cmb_bank", vbComboDropdownList};
    CommandButton Command5{this, "Command5", "Print"};
    CommandButton Command4{this, "Command4", "Re-Generate  Voc No"};
    CommandButton Command3{this, "Command3", "Start"};
    std::vector<QString> bank_codes;   // code of each entry of the bank list

    CashBookOptions options() const override;
    void multi_click_Click();
    void moredate_Click();
    void Check3_Click();
    void Option2_Click();
    void Command5_Click();
    void Command4_Click();
    void Command3_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& key_code, int shift) override;
    QString print_template() const override;
    bool preview() const override { return print_view.value() == 1; }
};

class aNEWCASHBK : public CashBookWindow {
    Q_OBJECT
public:
    aNEWCASHBK();

    CommandButton Command3{this, "Command3", "New Style Cash Book"};

    CashBookOptions options() const override;
    void Command3_Click();

protected:
    QString print_template() const override;
};

} // namespace tavro
