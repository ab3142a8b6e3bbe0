#pragma once
// The dues side of the party ledger: the options of the bill-wise dues ("View", "SMS", "Show Adv
// Seperate"), the parcha grid "Outstanding List" shown by a View with "Parcha" ticked, the short
// parcha (sent as one SMS or printed), and the bulk frame's complete and mobile outstanding.
// The ledger form owns one and lays its widgets out; it tells it the party and the as-on date.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "ledgers/base/ledger_grid.h"
#include "ledgers/base/ledger_table.h"
#include "ledgers/dues/dues_build.h"
#include "ledgers/dues/grid_marks.h"
#include "platform/forms/kit.h"
#include "platform/reports/report_control.h"
#include "sms/sms_modem.h"

namespace tavro::ledgers {

class LedgerDues {
public:
    // The party the ledger has chosen (code, name, mobile) and its as-on date.
    struct Party {
        QString code;
        QString name;
        QString mobile;
        QString box_text;     // the party box's text: empty for "every customer"
    };
    // The ledger's own controls the dues side works with.
    struct Hooks {
        ReportControl& crep;
        CheckBox& chk_parcha;        // "Parcha"
        CheckBox& ind_firm_udhar;    // "ind firm udhar": each firm's receipts settle its own kalams
        CommandButton& comp_udhar_btn;
        std::function<Party()> party;
        std::function<QDate()> as_of;
        LedgerGrid* grid = nullptr;  // the ledger grid, for the holding walk and the grid actions
        std::function<LedgerTable*()> table = {};   // the rows of the last View (none before one)
    };
    LedgerDues(Form* host, Hooks hooks);

    CheckBox out_view;        // "View": the party's rows of out_view replaced
    CheckBox check_sms;       // "SMS": the short parcha is sent, not printed
    CheckBox adv_cut;         // "Show Adv Seperate": advance receipts are not knocked off
    Frame pframe;             // "Outstanding List"
    LedgerGrid* pgrid = nullptr;
    // The bulk frame's controls.
    CommandButton mclick;
    CheckBox cmobile;
    CheckBox Rishky;
    ComboBox cmb_city;
    CheckBox bulk_summary;
    CheckBox parity_check;
    ListBox List1;
    CommandButton Command15;  // "Kalam Print (All Firm)"
    CommandButton Command16;  // "Kalam Print (Firm Wise)"
    CommandButton Command17;  // "Summary Firm Wise"
    CommandButton Command19;  // "Summary Firm Wise New"
    CommandButton Command5;   // "Test": the dues ageing of customers
    CommandButton Command13;  // "Caret Outstanding Old"
    CommandButton Command18;  // "Caret Outstanding New"
    CheckBox Crate_clieck;    // "Crate": the chosen party's crates still out
    ListBox crate_list;
    Frame smsframe;
    sms_modem sms;

    // The receipt frame.
    CheckBox vcheck;          // "Voucher": the receipt frame is open
    CommandButton Command12;  // "&Recive Pmt", beside the parcha grid
    Frame vframe;
    TextBox txt_date;
    TextBox txt_vno;
    ComboBox cmb_party;       // the bank and cash accounts (the debit)
    TextBox txt_amt;
    ComboBox rct_type;        // "Kalam", "Advance"
    TextBox txt_narr;
    Label lbl_disc;
    TextBox txt_disc;
    ComboBox cmb_firm;
    Frame disc_frame;         // "Discount Details": firm k's amount and discount boxes
    std::array<std::unique_ptr<Label>, 5> cap_firm;
    std::array<std::unique_ptr<TextBox>, 5> tamt;
    std::array<std::unique_ptr<TextBox>, 5> tdisc;
    CommandButton Command4;   // "&Save"
    CommandButton Command8;   // "&Print"
    CommandButton Command9;   // "&Exit"
    std::vector<QString> cash_account_codes;
    QString receipt_kalam_date;

    // Advance and holding, the marks of the grid.
    CheckBox vxq_date;        // "Check3": the detailed parcha starts at the grid's current row
    CommandButton Command7;   // "Command7": the holding walk
    CommandButton Command14;  // "Bank Statemenet"
    Label Adv_deposit;
    Label advance_kat;
    Label mnarr, drtotal, crtotal, lpayment, ldisc, lint;
    dues::Holding holding;
    dues::Marks marks;

    // The option boxes, the parcha frame and the SMS frame; the bulk controls.
    QWidget* options_widget();
    QWidget* bulk_widget();

    // The form's state of the last build.
    dues::PartyDues last;
    QString dues_message;
    QString last_payment_note;
    QDate split_date;         // from the settings, once a complete outstanding has run

    // The View with "Parcha" ticked: the party's dues into the grid (false: nothing pending).
    bool show_parcha();
    // The short parcha button: "Nothing Pending", or the dues sent as an SMS or printed.
    void Command3_Click();
    // Asks before each part of the message and sends it to the party's mobile; the outcome is
    // told once: "Sent Successfully" only when every part asked for went out.
    void ask_send_sms(const QString& message, const QString& number);
    void comp_udhar_btn_Click();
    void mclick_Click();
    // The bulk prints of what the complete outstanding gathered.
    void Command15_Click();
    void Command16_Click();
    void Command17_Click();
    void Command19_Click();
    // The dues ageing of every customer, or of the chosen one, printed as "age".
    void Command5_Click();
    // The crate outstanding of every customer; the crate balance statement; the crate list.
    void Command13_Click();
    // "PARCHA DTL": the ledger rows from the first unpaid day on, headed by the holding and the
    // advance deposits, printed as "CPARCHA".
    void Command10_Click();
    // "PARCHA VXQ": the kalam-wise parcha printed as "parchak".
    void Command11_Click();
    void Command18_Click();
    void Crate_clieck_Click();
    void fill_cities();

    // ---- Receipt entry --------------------------------------------------------------------
    void fill_cash_accounts();
    void vcheck_Click();
    void cmb_party_Click();
    void next_receipt_voucher_no();
    // Checks and saves the receipt in one transaction with a number no other desk takes; false
    // (after a message) when it is refused.
    bool Command4_Click();
    // Saves, then prints what was saved when asked.
    void Command8_Click();
    void Command9_Click();
    void Command12_Click();
    void add_kalam_firm_discounts();
    int last_receipt_no = 0;

    // ---- Grid actions ---------------------------------------------------------------------
    void Command7_Click();
    void grid_show_Click(int row);
    void grid_show_DblClick(int row);
    void grid_show_KeyDown(int key_code, int row);
    void pgrid_Click();

private:
    dues::DuesOptions options() const;
    void build_receipt_frame(Form* host);
    void install_grid_events();
    dues::PartyDues build(bool to_view);
    void fill_grid(const dues::PartyDues& d);
    void run_report(const QString& file, const QString& data);

    Hooks h_;
};

} // namespace tavro::ledgers
