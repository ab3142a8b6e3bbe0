#pragma once
// The settlement controls of a sale-entry screen, for the arrival open in it: the expense panel
// (expenses, totals, status, "Issued Bikri", completion, the farmer bill and its format), the
// balance-stock list, the lot recount, Ctrl+D re-dating of the lines, the rate-wise or lot-wise
// sale summary with its SMS, the bikri comparison, the per-arrival bardana rates and the crate
// statement of a day. The work is done by the settlement services (entry/settlement); this class
// only reads and fills controls. A sale-entry screen holds one and passes on its arrival hooks.
#include <QObject>
#include <QSqlRecord>
#include <array>
#include <memory>

#include "entry/settlement/arrival_figures.h"
#include "platform/forms/kit.h"
#include "platform/reports/report_control.h"
#include "sms/sms_modem.h"

namespace tavro::sale {

class SaleEntryForm;

class SettlementPanel : public QObject {
    Q_OBJECT
public:
    explicit SettlementPanel(SaleEntryForm* host);
    ~SettlementPanel() override;

    // Expense panel.
    CheckBox Check2;
    Frame exp_frame;
    std::array<std::unique_ptr<TextBox>, settle::kExpenseBoxCount> boxes;   // kExpenseBoxes order
    std::array<std::unique_ptr<Label>, settle::kExpenseBoxCount> box_labels;  // lbl_exp1 ... in box order
    Label Ggross, txt_exp1_tot, nsale, khot;
    ComboBox stk_comp;
    CheckBox sale_goes_to_acc;
    Label bikri_gross, bikri_exp, bikri_net;
    Frame Frame4;
    OptionButton bill1, bill2, bill3, bill4;
    CommandButton Command7, Command8, Command9, Command2;
    // Arrival summaries (bikri comparison).
    Label Gbag, gnwt, gamt, gavg_rate, GBIKRI, bikri_wt, label_bkiri;
    CommandButton Command4;   // "&Bikri" / "&Modify Bikri"
    // Balance stock and lot recount.
    CommandButton Command3, Command13;
    CommandButton Command12, Command11;   // "&refresh" (to the arrival box), "Cold"
    Frame bal_frame;
    FlexGrid bal_grid;
    // Sale summary and SMS.
    CommandButton bik_btn;
    Frame rate_frame;
    FlexGrid avg_grid;
    CheckBox bikri_check;
    TextBox mbl_text, txt_sms;
    CommandButton Command6, Command5;
    Frame smsframe;
    sms_modem sms;
    // Bardana rates of the arrival.
    CommandButton expset;
    Frame chg_frame;
    FlexGrid grid_chg;
    CheckBox exp_refresh;
    TextBox txt_entry;
    CommandButton Command14;
    // Crate statement (crate modes).
    Frame crate_Frame;
    TextBox txt_pdate;
    ComboBox cmb_crt_type;
    CheckBox Check3;
    CommandButton Command10;
    ReportControl crep;

    TextBox& box(const char* name) const;

    // State of the arrival the panel works on.
    qint64 current_arrival_no = 0;
    int bill_print_count = 0;
    bool arrival_saved_complete = false;
    bool pending_bill_confirmed = false;
    double total_expense = 0, net_sale_amount = 0;
    settle::ArrivalFigures figures;   // of the open arrival, as last read

    // Hooks of the host.
    void arrival_opened(const QSqlRecord& header);
    void arrival_closed();

    // "E&xit && Set Expenses" (and F7) of the host: the panel opened on the open arrival, and
    // its save.
    void open_for_expenses();
    bool save_expenses() { return Command7_Click(); }

    // Handlers and procedures.
    void Check2_Click();
    bool Command7_Click();   // Save: completion; false when nothing was saved
    void Command8_Click();   // Print: completion, then the bill
    void Command9_Click();   // Cancel
    void Command2_Click();   // the bill
    void show_expense_totals();
    void load_lot_expenses();
    void clear_arrival_expenses();
    void misc_exp_percentage();
    void sale_goes_to_acc_Click();
    void Command3_Click();   // balance stock
    void Command13_Click();  // lot recount
    void dt_Edit_KeyDown(int& key_code, int shift);
    void bik_btn_Click();
    void Command6_Click();   // send the summary
    void show_arrival_sale_summary();
    void Command4_Click();
    void expset_Click();
    void Command14_Click();
    void show_bardana_ratios();
    void Command10_Click();  // crate statement
    void fill_crate_kinds();  // the crate statement's kinds, the first chosen

private:
    settle::ArrivalExpenses expenses_from_boxes() const;
    void refresh_figures();
    void lay_out();
    SaleEntryForm* host_;
    bool loading_ = false;   // the panel itself is setting its controls
};

// A sale-entry screen with the settlement controls of its open arrival: the panel follows the
// screen's arrival and serves its "E&xit && Set Expenses" and F7.
template <class Screen>
class WithSettlement : public Screen {
public:
    using Screen::Screen;

    SettlementPanel settlement{this};

protected:
    void arrival_opened(const QSqlRecord& header) override { settlement.arrival_opened(header); }
    void arrival_closed() override { settlement.arrival_closed(); }
    void open_expense_panel() override { settlement.open_for_expenses(); }
    void save_expense_panel() override { settlement.save_expenses(); }
};

} // namespace tavro::sale
