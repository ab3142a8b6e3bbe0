#pragma once
// The party ledger `ledger` ("financial Ledger"): party list, View for a date window, the ledger
// grid with opening row and running balance, the printed ledger by party group, the PDF
// statement, the text report and the workbook.
#include <QHBoxLayout>
#include <functional>
#include <memory>
#include <vector>

#include "ledgers/base/ledger_base.h"
#include "ledgers/base/ledger_grid.h"
#include "platform/forms/kit.h"
#include "platform/reports/report_control.h"
#include "platform/sheets/workbook.h"

namespace tavro {
namespace ledgers {
class LedgerDues;
}

class ledger : public Form {
    Q_OBJECT
public:
    ledger();
    ~ledger() override;

    ComboBox cmb_name{this, "cmb_name", vbComboDropdown};
    TextBox txt_code{this, "txt_code"};
    Label Label1{this, "Label1"};
    Label zmobile{this, "zmobile"};
    MaskEdBox txt_dt1{this, "txt_dt1"};
    MaskEdBox txt_dt2{this, "txt_dt2"};
    CheckBox Check1{this, "Check1", "All Range"};
    CheckBox Check2{this, "Check2"};
    CommandButton cmd_save{this, "cmd_save", "&View"};
    Frame Frame1{this, "Frame1"};
    Frame Frame2{this, "Frame2"};
    OptionButton Option1{this, "Option1", "Summ"};
    OptionButton Option2{this, "Option2", "Detail"};
    CheckBox chk_parcha{this, "chk_parcha", "Parcha"};
    CheckBox merge{this, "merge", "Merge"};
    CheckBox without{this, "without", "Without A/cing"};
    CheckBox Amanat{this, "Amanat", "Amanti "};
    CheckBox ind_firm_udhar{this, "ind_firm_udhar", "ind firm udhar"};
    CommandButton comp_udhar_btn{this, "comp_udhar_btn", "Complete Out Standing"};
    CommandButton Command3{this, "Command3", "Parcha"};
    CommandButton Command10{this, "Command10", "PARCHA DTL"};
    CommandButton Command11{this, "Command11", "PARCHA VXQ"};
    CommandButton Command2{this, "Command2", "&Print Ledger"};
    CommandButton Command1{this, "Command1", "Text"};
    CheckBox mbal_check{this, "mbal_check", "Mnthy Bal"};
    CheckBox print_view{this, "print_view", "Preview"};
    CommandButton cmd_pdf{this, "cmd_pdf", "PDF Report"};
    CommandButton exl_rpt{this, "exl_rpt", "Excel"};
    CommandButton Command6{this, "Command6", "E&xit"};
    Label lbl_debit{this, "lbl_debit", "<<    Debit    >>"};
    Label lbl_Credit{this, "lbl_Credit", "<< Credit  >>"};
    TextBox txt_debt{this, "txt_debt"};
    TextBox txt_cred{this, "txt_cred"};
    TextBox txt_balnce{this, "txt_balnce"};
    TextBox Text1{this, "Text1"};
    ledgers::LedgerGrid* grid_show = nullptr;
    ReportControl crep;
    std::unique_ptr<ledgers::LedgerDues> dues;   // the parcha, short parcha, complete outstanding

    // Form state (the party lists run parallel to cmb_name).
    std::vector<ledgers::LedgerParty> parties;
    ledgers::LedgerParty party;          // the party chosen
    QString report_template = QStringLiteral("gled");
    int view_count = 0;
    bool bulk_mode = false;
    bool alternate_view = false;
    int old_ledger_rows = 0;
    double party_opening = 0;
    QString opening_date;

    // The last View: its party (by code, apart from the list's current choice) and its rows.
    ledgers::LedgerParty viewed_party;
    ledgers::LedgerResult last_result;
    std::unique_ptr<ledgers::LedgerTable> table;
    QStringList last_text_report;        // what the last export wrote
    std::unique_ptr<Workbook> last_workbook;

    void fill_party_list();
    void cmb_name_Click();
    void cmb_name_LostFocus();
    void cmb_name_KeyDown(int& key_code, int shift);
    void Check1_Click();
    void cmd_save_Click();
    void Command2_Click();
    void Command1_Click();
    void cmd_pdf_Click();
    void exl_rpt_Click();
    void Command6_Click();
    void show_ledger_detail();
    void show_ledger_daywise();
    void print_old_ledger();
    void print_purchase_sale_statement();

    // For the dues side of the ledger: the party of the last View (by code, apart from the list's
    // current choice), the View's window (the year's bounds with "All Range"), the rows shown, a
    // row of the form where its buttons go, and hooks run after every View that displayed.
    const ledgers::LedgerParty& selected_party() const { return viewed_party; }
    QString window_from() const;
    QString window_to() const;
    const ledgers::LedgerResult& shown_ledger() const { return last_result; }
    ledgers::LedgerRequest view_request() const;
    void add_dues_control(QWidget* w);
    std::vector<std::function<void()>> after_view;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& key_code, int shift) override;

private:
    QHBoxLayout* dues_bar = nullptr;
    void select_merged_member(const ledgers::LedgerParty& member);
    void show_totals(double debit, double credit);
    void show_two_sided(bool daywise);
};

} // namespace tavro
