#pragma once
// The dues side of the party ledger: the options of the bill-wise dues ("View", "SMS", "Show Adv
// Seperate"), the parcha grid "Outstanding List" shown by a View with "Parcha" ticked, the short
// parcha (sent as one SMS or printed), and the bulk frame's complete and mobile outstanding.
// The ledger form owns one and lays its widgets out; it tells it the party and the as-on date.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "ledgers/base/ledger_grid.h"
#include "ledgers/dues/dues_build.h"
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
    // "PARCHA VXQ": the kalam-wise parcha printed as "parchak".
    void Command11_Click();
    void Command18_Click();
    void Crate_clieck_Click();
    void fill_cities();

private:
    dues::DuesOptions options() const;
    dues::PartyDues build(bool to_view);
    void fill_grid(const dues::PartyDues& d);
    void run_report(const QString& file, const QString& data);

    Hooks h_;
};

} // namespace tavro::ledgers
