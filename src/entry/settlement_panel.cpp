#include "entry/settlement_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <cmath>

#include "core/access_code.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "core/utils.h"
#include "crates/crate_prints.h"
#include "entry/sale_base/sale_entry_form.h"
#include "entry/settlement/bardana_rates.h"
#include "entry/settlement/completion.h"
#include "entry/settlement/farmer_bill.h"
#include "entry/settlement/sale_summary.h"
#include "entry/settlement/stock_checks.h"
#include "platform/dbf/dbf.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/vb.h"

namespace tavro::sale {

namespace {
const QString kFigure = QStringLiteral("##########.#0");
// The boxes' labels (in box order): caption and control name.
const std::pair<const char*, const char*> kBoxLabels[settle::kExpenseBoxCount] = {
    {"Majuri", "lbl_exp1"},        {"Transport", "lbl_exp5"},      {"Postage", "lbl_exp2"},
    {"Sutli/Safai", "lbl_exp3"},   {"Bank Exp", "lbl_exp4"},       {"Misc Exp", "lbl_exp6"},
    {"Advance", "lbl_exp7"},       {"Cold  Bhada", "lbl_exp8"},    {"Cold  Majuri", "lbl_exp9"},
    {"Cold Trnsp Chg", "lbl_exp10"}, {"Cold Tran adv", "lbl_exp11"}, {"Interest", "lbl_exp12"},
    {"Bardana", "lbl_exp13"},      {"Agent(extra) chg", "lbl_exp14"}};

// An entry from the firm's lists by firm number, empty outside them.
template <size_t N>
QString listed(const std::array<QString, N>& list, int firm) {
    return firm >= 0 && size_t(firm) < N ? list[size_t(firm)] : QString();
}
} // namespace

SettlementPanel::SettlementPanel(SaleEntryForm* host)
    : QObject(host),
      Check2{host, "Check2", "&E x p e n s e"},
      exp_frame{host, "exp_frame"},
      Ggross{host, "Ggross"}, txt_exp1_tot{host, "txt_exp1_tot"}, nsale{host, "nsale"}, khot{host, "khot"},
      stk_comp{host, "stk_comp", vbComboDropdownList},
      sale_goes_to_acc{host, "sale_goes_to_acc", "Issued Bikri"},
      bikri_gross{host, "bikri_gross"}, bikri_exp{host, "bikri_exp"}, bikri_net{host, "bikri_net"},
      Frame4{host, "Frame4", "Bill Format"},
      bill1{host, "bill1", "Detailed"}, bill2{host, "bill2", "Rate wise"}, bill3{host, "bill3", "Avg"},
      bill4{host, "bill4", "Lot and Rate Wise"},
      Command7{host, "Command7", "Save"}, Command8{host, "Command8", "Print"}, Command9{host, "Command9", "&Cancel"},
      Command2{host, "Command2", "&Print "},
      Gbag{host, "Gbag"}, gnwt{host, "gnwt"}, gamt{host, "gamt"}, gavg_rate{host, "gavg_rate"}, GBIKRI{host, "GBIKRI"},
      bikri_wt{host, "bikri_wt"}, label_bkiri{host, "label_bkiri"},
      Command4{host, "Command4", "&Bikri"},
      Command3{host, "Command3", "Show Ba&lance Stock"}, Command13{host, "Command13", "Re&fresh"},
      Command12{host, "Command12", "&refresh"}, Command11{host, "Command11", "Cold"},
      bal_frame{host, "bal_frame", "ctrl + H (To Hide)"}, bal_grid{host, "bal_grid"},
      bik_btn{host, "bik_btn", "<"},
      rate_frame{host, "rate_frame", "Avg Rates Detail"}, avg_grid{host, "avg_grid"},
      bikri_check{host, "bikri_check", "Check2"}, mbl_text{host, "mbl_text"}, txt_sms{host, "txt_sms"},
      Command6{host, "Command6", "Send Sms"}, Command5{host, "Command5", "hide"},
      smsframe{host, "smsframe"}, sms{host, {.first_pause = 2, .second_pause = 1, .quit = sms_modem::Quit::CloseHost}},
      expset{host, "expset", "Set Bardana Exp"},
      chg_frame{host, "chg_frame", "Expense "}, grid_chg{host, "grid_chg"}, exp_refresh{host, "exp_refresh", "Check4"},
      txt_entry{host, "txt_entry"}, Command14{host, "Command14", "Okay"},
      crate_Frame{host, "crate_Frame", "Print Gateway"}, txt_pdate{host, "txt_pdate"},
      cmb_crt_type{host, "cmb_crt_type", vbComboDropdownList}, Check3{host, "Check3", "All Firm"},
      Command10{host, "Command10", "Print"},
      crep{host},
      host_(host) {
    for (int i = 0; i < settle::kExpenseBoxCount; ++i) {
        boxes[size_t(i)] = std::make_unique<TextBox>(host, QLatin1String(settle::kExpenseBoxes[size_t(i)].box));
        boxes[size_t(i)]->on_change([this] { show_expense_totals(); });
        box_labels[size_t(i)] =
            std::make_unique<Label>(host, QLatin1String(kBoxLabels[i].second), QLatin1String(kBoxLabels[i].first));
    }
    for (const char* s : {"Pending", "Complete"}) stk_comp.add_item(QLatin1String(s));
    fill_crate_kinds();
    lay_out();

    Check2.on_click([this] { Check2_Click(); });
    Command7.on_click([this] { Command7_Click(); });
    Command8.on_click([this] { Command8_Click(); });
    Command9.on_click([this] { Command9_Click(); });
    Command2.on_click([this] { Command2_Click(); });
    sale_goes_to_acc.on_click([this] { sale_goes_to_acc_Click(); });
    Command3.on_click([this] { Command3_Click(); });
    Command13.on_click([this] { Command13_Click(); });
    Command12.on_click([this] { host_->txt_set_no.set_focus(); });
    Command11.on_click([this] {
        // The cold-store screen on the arrival in the number box, where this version has it.
        cold_stk_no = val(host_->txt_set_no.text());
        if (cold_stk_no <= 0) return;
        if (!::tavro::show_form(QStringLiteral("cold_form")))
            msg_box(QStringLiteral("cold_form is not available in this version"), vbOKOnly, vbInformation);
    });
    bal_grid.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) bal_frame.set_visible(false);
    });
    host_->dt_Edit.on_key_down([this](int& k, int shift) { dt_Edit_KeyDown(k, shift); });
    bik_btn.on_click([this] { bik_btn_Click(); });
    Command6.on_click([this] { Command6_Click(); });
    Command5.on_click([this] { rate_frame.set_visible(false); });
    Command4.on_click([this] { Command4_Click(); });
    expset.on_click([this] { expset_Click(); });
    Command14.on_click([this] { Command14_Click(); });
    grid_chg.on_click([this] {
        if (grid_chg.row() < 1 || grid_chg.col() < 2) return;
        grid_chg.place_over_cell(txt_entry);
        txt_entry.set_visible(true);
        txt_entry.set_text(grid_chg.text());
        txt_entry.set_focus();
    });
    txt_entry.on_change([this] {
        if (txt_entry.visible() && grid_chg.row() >= 1) grid_chg.set_text(txt_entry.text());
    });
    txt_entry.on_lost_focus([this] { txt_entry.set_visible(false); });
    Command10.on_click([this] { Command10_Click(); });
    // Enter walks the expense boxes to Save (firm ZU starts with transport); P in the
    // miscellaneous box asks for a percentage of the gross.
    const bool zu = variant_code == QLatin1String("ZU");
    const std::vector<const char*> walk = zu ? std::vector<const char*>{"tran_exp", "mjr_Exp", "post_exp", "sutli_exp",
                                                                      "bank_Exp", "misc_exp", "adv_Exp"}
                                             : std::vector<const char*>{"mjr_Exp", "tran_exp", "post_exp", "sutli_exp",
                                                                      "bank_Exp", "misc_exp", "adv_Exp"};
    for (size_t i = 0; i < walk.size(); ++i) {
        Control* next = i + 1 < walk.size() ? static_cast<Control*>(&box(walk[i + 1])) : &Command7;
        TextBox& b = box(walk[i]);
        const bool misc = qstrcmp(walk[i], "misc_exp") == 0;
        b.on_key_down([this, next, misc](int& k, int) {
            if (k == vbKeyReturn) {
                next->set_focus();
                k = 0;
            } else if (misc && k == 'P') {
                k = 0;
                misc_exp_percentage();
            }
        });
    }
    const bool crate = host_->mode().is_crate();
    crate_Frame.set_visible(crate);
    // Crate lines settle nothing: no expense panel in the crate modes.
    Check2.set_visible(!crate);
    txt_pdate.set_text(today_text);
    exp_frame.set_visible(false);
    bal_frame.set_visible(false);
    rate_frame.set_visible(false);
    chg_frame.set_visible(false);
    smsframe.set_visible(false);
    txt_sms.set_visible(false);
    txt_entry.set_visible(false);
    khot.set_visible(false);
    label_bkiri.set_visible(false);
    expset.set_visible(!host_->mode().is("BIKRI"));
}

SettlementPanel::~SettlementPanel() = default;

TextBox& SettlementPanel::box(const char* name) const {
    for (int i = 0; i < settle::kExpenseBoxCount; ++i)
        if (qstrcmp(settle::kExpenseBoxes[size_t(i)].box, name) == 0) return *boxes[size_t(i)];
    throw std::invalid_argument(std::string("no expense box ") + name);
}

void SettlementPanel::lay_out() {
    auto* panel = new QWidget(host_);
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(0, 0, 0, 0);
    // Buttons along the top of the panel.
    auto* buttons = new QHBoxLayout;
    for (Control* c : std::initializer_list<Control*>{&Check2, &Command2, &Command3, &Command13, &Command12, &Command11, &bik_btn, &Command4,
                                                       &expset, &Gbag, &gnwt, &gamt, &gavg_rate, &GBIKRI, &bikri_wt,
                                                       &label_bkiri})
        buttons->addWidget(*c);
    g->addLayout(buttons, 0, 0, 1, 4);

    auto* e = new QGridLayout(exp_frame.group_box());
    for (int i = 0; i < settle::kExpenseBoxCount; ++i) {
        e->addWidget(*box_labels[size_t(i)], (i / 7) * 2, i % 7);
        e->addWidget(*boxes[size_t(i)], (i / 7) * 2 + 1, i % 7);
    }
    int r = 4;
    e->addWidget(new QLabel(QStringLiteral("Gross Sale ")), r, 0);
    e->addWidget(Ggross, r, 1);
    e->addWidget(new QLabel(QStringLiteral("Less  Expenses")), r, 2);
    e->addWidget(txt_exp1_tot, r, 3);
    e->addWidget(new QLabel(QStringLiteral("Net Sale")), r, 4);
    e->addWidget(nsale, r, 5);
    e->addWidget(khot, r, 6);
    ++r;
    e->addWidget(new QLabel(QStringLiteral("Complete Status")), r, 0);
    e->addWidget(stk_comp, r, 1);
    e->addWidget(sale_goes_to_acc, r, 2);
    e->addWidget(bikri_gross, r, 3);
    e->addWidget(bikri_exp, r, 4);
    e->addWidget(bikri_net, r, 5);
    ++r;
    auto* f = new QHBoxLayout(Frame4.group_box());
    for (OptionButton* o : {&bill1, &bill2, &bill3, &bill4}) f->addWidget(*o);
    e->addWidget(Frame4, r, 0, 1, 4);
    e->addWidget(Command7, r, 4);
    e->addWidget(Command8, r, 5);
    e->addWidget(Command9, r, 6);
    g->addWidget(exp_frame, 1, 0, 1, 4);

    (new QVBoxLayout(bal_frame.group_box()))->addWidget(bal_grid);
    g->addWidget(bal_frame, 2, 0);
    auto* rl = new QGridLayout(rate_frame.group_box());
    rl->addWidget(avg_grid, 0, 0, 1, 4);
    rl->addWidget(bikri_check, 1, 0);
    rl->addWidget(mbl_text, 1, 1);
    rl->addWidget(Command6, 1, 2);
    rl->addWidget(Command5, 1, 3);
    rl->addWidget(txt_sms, 2, 0, 1, 4);
    (new QVBoxLayout(smsframe.group_box()))->addWidget(sms.panel());
    rl->addWidget(smsframe, 3, 0, 1, 4);
    g->addWidget(rate_frame, 2, 1);
    auto* cl = new QGridLayout(chg_frame.group_box());
    cl->addWidget(grid_chg, 0, 0, 1, 3);
    cl->addWidget(txt_entry, 1, 0);
    cl->addWidget(exp_refresh, 1, 1);
    cl->addWidget(Command14, 1, 2);
    g->addWidget(chg_frame, 2, 2);
    auto* pl = new QHBoxLayout(crate_Frame.group_box());
    pl->addWidget(new QLabel(QStringLiteral("Date"), crate_Frame.group_box()));
    for (Control* c : std::initializer_list<Control*>{&txt_pdate, &cmb_crt_type, &Check3, &Command10}) pl->addWidget(*c);
    g->addWidget(crate_Frame, 2, 3);
    if (auto* host_layout = qobject_cast<QGridLayout*>(host_->layout()))
        host_layout->addWidget(panel, host_layout->rowCount(), 0, 1, host_layout->columnCount());
}

// ---- The open arrival ------------------------------------------------------------------------

void SettlementPanel::arrival_opened(const QSqlRecord& header) {
    clear_arrival_expenses();
    loading_ = true;
    // The tick and the print count are the arrival's own, never the previous arrival's.
    sale_goes_to_acc.set_value(val(header.value(QStringLiteral("date_Stamp")).toString().trimmed()) == 1 ? 1 : 0);
    loading_ = false;
    bill_print_count = header.value(QStringLiteral("no_print")).toInt();
    arrival_saved_complete = header.value(QStringLiteral("stk_comp")).toInt() == 1;
    current_arrival_no = host_->open_arrival;
    const QVariant mobile = db_conn.scalar(QStringLiteral("SELECT short_code FROM tbl_client WHERE code = ? LIMIT 1"),
                                           {header.value(QStringLiteral("g_ldgr")).toString()});
    mbl_text.set_text(mobile.toString());
    show_arrival_sale_summary();
    show_bardana_ratios();
}

void SettlementPanel::arrival_closed() {
    // The panel closes with the arrival; ticking it again loads the next arrival's expenses.
    Check2.set_value(0);
    clear_arrival_expenses();
    loading_ = true;
    sale_goes_to_acc.set_value(0);
    loading_ = false;
    bill_print_count = 0;
    arrival_saved_complete = false;
    figures = {};
    for (Label* l : {&Gbag, &gnwt, &gamt, &gavg_rate, &GBIKRI, &bikri_wt, &bikri_gross, &bikri_exp, &bikri_net})
        l->set_caption(QString());
    label_bkiri.set_visible(false);
    Command4.set_caption(QStringLiteral("&Bikri"));
}

void SettlementPanel::refresh_figures() {
    figures = settle::arrival_figures(db_conn, firm_no, host_->mode(), host_->open_arrival);
}

settle::ArrivalExpenses SettlementPanel::expenses_from_boxes() const {
    settle::ArrivalExpenses e;
    for (int i = 0; i < settle::kExpenseBoxCount; ++i) e.values[size_t(i)] = val(boxes[size_t(i)]->text());
    return e;
}

// ---- Expense panel ---------------------------------------------------------------------------

void SettlementPanel::show_expense_totals() {
    total_expense = expenses_from_boxes().total();
    net_sale_amount = val(Ggross.caption()) - total_expense;
    txt_exp1_tot.set_caption(format_number(total_expense, kFigure));
    if (figures.bikri_gross != 0) {
        bikri_exp.set_caption(cstr(total_expense));
        bikri_gross.set_caption(cstr(figures.bikri_gross));
        bikri_net.set_caption(format_number(figures.bikri_gross - total_expense, kFigure));
    }
    nsale.set_caption(format_number(net_sale_amount, kFigure));
}

// Every box empty: leaving an arrival leaves nothing of it for the next one to save.
void SettlementPanel::clear_arrival_expenses() {
    loading_ = true;
    for (auto& b : boxes) b->set_text(QString());
    loading_ = false;
    Ggross.set_caption(QString());
    khot.set_caption(QString());
    khot.set_visible(false);
    show_expense_totals();
}

void SettlementPanel::load_lot_expenses() {
    if (variant_code == QLatin1String("ZU")) box_labels[5]->set_caption(QStringLiteral("Union"));
    if (host_->mode().is_crate() || host_->open_arrival == 0) return;
    refresh_figures();
    clear_arrival_expenses();
    Ggross.set_caption(format_number(figures.gross, kFigure));
    if (const auto e = settle::load_lot_expenses(db_conn, firm_no, host_->open_arrival)) {
        for (int i = 0; i < settle::kExpenseBoxCount; ++i) {
            const double v = e->values[size_t(i)];
            // Zero labour, transport, postage and twine show as empty boxes.
            boxes[size_t(i)]->set_text(v == 0 && i <= 3 ? QString() : cstr(v));
        }
    }
    const settle::CompletionStatus s = settle::completion_status(db_conn, firm_no, figures, host_->open_arrival);
    if (s.returned) {
        khot.set_caption(QStringLiteral("Khot/Shot/Ret. = ") + cstr(*s.returned));
        khot.set_visible(true);
    }
    stk_comp.set_list_index(s.complete ? 1 : 0);
    if (arrival_saved_complete && !s.complete) {
        const int a = msg_box(QStringLiteral("This Entry was Saved with (<- Complete Status ->) \rNow According to Entry This "
                                             "is Pending\r Please Saved Correct Status\r\r Please Select Status\r\r Complete Yes/No "),
                              vbYesNo, vbCritical, QStringLiteral("Status Error"));
        stk_comp.set_list_index(a == vbYes ? 1 : 0);
    }
    show_expense_totals();
    box(variant_code == QLatin1String("ZU") ? "tran_exp" : "mjr_Exp").set_focus();
}

void SettlementPanel::open_for_expenses() {
    if (host_->open_arrival == 0) return;
    current_arrival_no = host_->open_arrival;
    if (Check2.value() == 1) Check2_Click();
    else Check2.set_value(1);
}

void SettlementPanel::Check2_Click() {
    if (host_->open_arrival == 0) {
        exp_frame.set_visible(false);
        if (host_->txt_set_no.visible() && host_->txt_set_no.enabled()) host_->txt_set_no.set_focus();
        return;
    }
    show_expense_totals();
    exp_frame.set_visible(true);
    if (Check2.value() != 1) return;
    Command8.set_caption(QStringLiteral("Pri&nt"));
    if (variant_code == QLatin1String("ZW")) {
        // The ZW firm uses three of the boxes for other charges.
        box_labels[3]->set_caption(QStringLiteral("Sutli/Brd"));
        box_labels[5]->set_caption(QStringLiteral("Cash/Chq"));
        box_labels[6]->set_caption(QStringLiteral("NFT/RTGS"));
    }
    load_lot_expenses();
}

void SettlementPanel::Command9_Click() {
    Check2.set_value(0);
    Command8.set_caption(QStringLiteral("Print"));
}

void SettlementPanel::misc_exp_percentage() {
    const QString answer = input_box(QStringLiteral("Enter Percentage"), QStringLiteral("Percentage"));
    refresh_figures();
    box("misc_exp").set_text(cstr(figures.gross * val(answer) / 100));
}

void SettlementPanel::sale_goes_to_acc_Click() {
    if (loading_ || sale_goes_to_acc.value() != 1) return;
    refresh_figures();
    show_expense_totals();
    const QString refusal = settle::issued_bikri_refusal(figures, total_expense, stk_comp.list_index() == 1);
    if (refusal.isEmpty()) return;
    msg_box(refusal, vbOKOnly, vbInformation, QStringLiteral("Bikri Transfer Status"));
    sale_goes_to_acc.set_value(0);
}

bool SettlementPanel::Command7_Click() {
    const qint64 stk = host_->open_arrival;
    if (stk == 0) {
        // A mode that settles nothing (crates) has nothing to ask for.
        if (settle::mode_settles(host_->mode()))
            msg_box(QStringLiteral("Please open an arrival first"), vbOKOnly, vbInformation);
        return false;
    }
    refresh_figures();
    const settle::ArrivalExpenses e = expenses_from_boxes();
    const bool complete = stk_comp.list_index() == 1;
    if (complete && settle::bikri_mismatch(figures, e.total())) {
        msg_box(QStringLiteral("Please Check Entry "), vbOKOnly, vbInformation, QStringLiteral("Bikri and Sale Mismatch"));
        if (!ask_access_code(QStringLiteral("Password Change"))) return false;
    }
    if (!settle::mode_settles(host_->mode())) return false;
    if (e.total() == 0 && complete)
        msg_box(QStringLiteral("Stock Arrival is Complete Please Fill the Expenses"), vbOKOnly, vbCritical);
    current_arrival_no = stk;
    settle::CompletionRequest rq;
    rq.stk_no = stk;
    rq.firm = firm_no;
    rq.mode = host_->mode();
    rq.expenses = e;
    rq.complete = complete;
    rq.issued_bikri = sale_goes_to_acc.value() == 1;
    rq.stk_exp_separate = setup_int(QStringLiteral("stk_Exp_seperate")) == 1;
    const settle::CompletionResult r = settle::complete_arrival(db_conn, rq);
    if (r.outcome == settle::CompletionOutcome::NoLots) {
        msg_box(QStringLiteral("No Lot Entry Defined"), vbOKOnly, vbInformation);
        return false;
    }
    if (r.outcome != settle::CompletionOutcome::Saved) return false;
    // The arrival is settled: the form waits for the next one.
    host_->txt_set_no.set_text(QString());
    host_->close_arrival();
    host_->txt_set_no.set_focus();
    return true;
}

void SettlementPanel::Command8_Click() {
    show_expense_totals();
    if (total_expense == 0) {
        msg_box(QStringLiteral("No Expenses Deducted Cannot Print Sale Procedd Bill"), vbOKOnly, vbCritical,
                QStringLiteral("Bill Print Error"));
        return;
    }
    pending_bill_confirmed = false;
    if (stk_comp.list_index() == 0) {
        if (msg_box(QStringLiteral("Sure Want to Print Pending Bill"), vbYesNo, vbQuestion,
                    QStringLiteral("Confirm Pending Bill printing")) != vbYes)
            return;
        if (!ask_access_code(QStringLiteral("Password Change"))) return;
        pending_bill_confirmed = true;
    }
    if (host_->open_arrival == 0) return;
    current_arrival_no = host_->open_arrival;
    const int printed_before = bill_print_count;
    // A save that was refused (wrong operator code, no lot, a mode that settles nothing) prints
    // no bill: the bill would show expenses that were never stored.
    if (!Command7_Click()) return;
    bill_print_count = printed_before;
    Check2.set_value(0);
    Command2_Click();
}

void SettlementPanel::Command2_Click() {
    // The open arrival, else the one the Print button has just settled.
    const qint64 stk = host_->open_arrival != 0 ? host_->open_arrival : current_arrival_no;
    if (stk == 0) {
        msg_box(QStringLiteral("Please open an arrival first"), vbOKOnly, vbInformation);
        return;
    }
    if (bill_print_count > 0 &&
        msg_box(QStringLiteral("Bill has been Already Printed\rWant to Print one more time"), vbYesNo, vbQuestion,
                QStringLiteral("Print Printing confirmation")) != vbYes)
        return;
    settle::FarmerBillRequest rq;
    rq.stk_no = stk;
    rq.firm = firm_no;
    rq.mode = host_->mode();
    rq.agent_setting = setup_int(QStringLiteral("agent")) == 1;
    rq.company_name = company_name;
    rq.address1 = company_address1;
    rq.address2 = company_address2;
    rq.address3 = company_address3;
    rq.contact1 = listed(company_list_contact1, firm_no);
    rq.contact2 = listed(company_list_contact2, firm_no);
    rq.contact3 = listed(company_list_contact3, firm_no);
    rq.branch_code = listed(firm_branch_code, firm_no);
    const settle::FarmerBill bill = settle::write_farmer_bill(db_conn, dbf_db, rq);
    if (!bill.ok) {
        msg_box(bill.error, vbOKOnly, vbInformation, settle::kBillErrorTitle);
        return;
    }
    settle::BillFormat format = settle::BillFormat::Detailed;
    if (bill2.value()) format = settle::BillFormat::RateWise;
    if (bill3.value()) format = settle::BillFormat::Average;
    if (bill4.value()) format = settle::BillFormat::LotAndRate;
    crep.set_report_file_name(settle::farmer_bill_template(
        {host_->mode(), format, company_allow, firm_no, pending_bill_confirmed, rq.agent_setting}));
    crep.set_data_files(0, QString());
    crep.set_formulas(0, QStringLiteral("gross = '%1'").arg(format_number(bill.gross, QStringLiteral("0.00"))));
    crep.set_formulas(1, QStringLiteral("expenses = '%1'").arg(format_number(bill.expenses, QStringLiteral("0.00"))));
    crep.set_formulas(2, QStringLiteral("net = '%1'").arg(format_number(bill.net, QStringLiteral("0.00"))));
    crep.set_destination(0);
    crep.set_window_state(2);
    // Counters and the print count only for a bill that was produced.
    if (crep.set_action(1)) settle::count_bill_print(db_conn, firm_no, host_->mode().table_base, stk);
}

// ---- Stock checks ----------------------------------------------------------------------------

void SettlementPanel::Command3_Click() {
    static const char* const heads[] = {"Sno", "Stk No", "Party", "Lot no", "Bag", "Sold", "Ret/Cold/load", "Balance"};
    bal_frame.set_visible(true);
    bal_grid.clear();
    bal_grid.set_cols(10);
    bal_grid.set_rows(1);
    for (int c = 0; c < 8; ++c) bal_grid.set_text_matrix(0, c, QLatin1String(heads[c]));
    bal_grid.set_col_width(0, 700);
    bal_grid.set_col_width(2, 2500);
    const auto rows = settle::balance_stock(db_conn, firm_no);
    if (rows.empty()) {
        msg_box(QStringLiteral("Nothing is pending"), vbOKOnly, vbInformation);
        return;
    }
    bal_grid.set_rows(int(rows.size()) + 1);
    int r = 1;
    auto cell = [](const QVariant& v) { return v.isNull() ? QString() : cstr(v.toDouble()); };
    for (const settle::BalanceRow& b : rows) {
        bal_grid.set_text_matrix(r, 0, QString::number(r));
        bal_grid.set_text_matrix(r, 1, QString::number(b.stk_no));
        bal_grid.set_text_matrix(r, 2, b.farmer);
        bal_grid.set_text_matrix(r, 3, cell(b.lot_bags));
        bal_grid.set_text_matrix(r, 4, cell(b.lot_bags));
        bal_grid.set_text_matrix(r, 5, cell(b.bag_sold));
        if (!b.lot_ret.isNull())
            bal_grid.set_text_matrix(r, 6, cstr(b.lot_ret.toDouble() + b.lot_cold.toDouble() + b.lot_load.toDouble()));
        bal_grid.set_text_matrix(r, 7, cstr(b.balance));
        ++r;
    }
    bal_grid.set_focus();
}

void SettlementPanel::Command13_Click() {
    if (host_->open_arrival == 0) return;
    settle::recount_lot_sold(db_conn, firm_no, host_->open_arrival);
    host_->show_arrival_lots();
}

void SettlementPanel::dt_Edit_KeyDown(int& key_code, int shift) {
    if (key_code != 'D' || shift != 2) return;
    key_code = 0;
    const settle::DateChange c =
        settle::change_line_dates(db_conn, firm_no, host_->mode(), host_->open_arrival, host_->dt_Edit.text());
    const QString text = settle::date_change_message(c);
    if (text.isEmpty()) return;
    if (c.outcome != settle::DateChange::Changed) {
        msg_box(text, vbOKOnly, vbInformation);
        return;
    }
    host_->dt_Edit.set_text(c.date);
    host_->show_entry_lines();
    msg_box(text, vbOKOnly, vbInformation, settle::kDateChangeTitle);
}

// ---- Sale summary, SMS, bikri comparison -----------------------------------------------------

void SettlementPanel::bik_btn_Click() {
    static const char* const heads[] = {"Sno", "Bag", "Wt", "Rate", "Amt"};
    const bool per_lot = bikri_check.value() == 1;
    rate_frame.set_visible(true);
    avg_grid.clear();
    avg_grid.set_cols(5);
    avg_grid.set_rows(1);
    for (int c = 0; c < 5; ++c) avg_grid.set_text_matrix(0, c, QLatin1String(heads[c]));
    if (per_lot) avg_grid.set_text_matrix(0, 0, QStringLiteral("Lot"));
    avg_grid.set_col_width(0, per_lot ? 1400 : 400);
    for (int c = 1; c <= 3; ++c) avg_grid.set_col_width(c, 1000);
    const settle::SaleSummary s = settle::arrival_sale_summary(db_conn, firm_no, host_->open_arrival, per_lot, company_name);
    if (s.groups.empty()) {
        msg_box(QStringLiteral("No sale entry fround"), vbOKOnly, vbInformation);
        return;
    }
    const int n = int(s.groups.size());
    avg_grid.set_rows(n + 3);
    for (int i = 0; i < n; ++i) {
        const settle::SummaryGroup& g = s.groups[size_t(i)];
        avg_grid.set_text_matrix(i + 1, 0, per_lot ? g.key : QString::number(i + 1));
        avg_grid.set_text_matrix(i + 1, 1, cstr(g.bags));
        avg_grid.set_text_matrix(i + 1, 2, cstr(g.weight));
        avg_grid.set_text_matrix(i + 1, 3, per_lot ? format_number(g.rate, kFigure) : cstr(g.rate));
        avg_grid.set_text_matrix(i + 1, 4, cstr(g.amount));
    }
    avg_grid.set_text_matrix(n + 2, 0, QStringLiteral("Total"));
    avg_grid.set_text_matrix(n + 2, 1, cstr(s.bags));
    avg_grid.set_text_matrix(n + 2, 2, cstr(s.weight));
    avg_grid.set_text_matrix(n + 2, 4, cstr(s.amount));
    txt_sms.set_text(s.sms);
    txt_sms.set_visible(false);
}

void SettlementPanel::Command6_Click() {
    sms.txtNumber.set_text(mbl_text.text());
    const QStringList parts = settle::summary_sms_parts(txt_sms.text());
    smsframe.set_visible(true);
    sms.txtMessage.set_text(parts.front());
    if (msg_box(QStringLiteral("Want to Send SMS to this Person"), vbYesNo, vbQuestion, QStringLiteral("SMS Permission")) != vbYes) {
        smsframe.set_visible(false);
        return;
    }
    int sent = 0;
    for (const QString& part : parts) {
        sms.txtMessage.set_text(part);
        sms.btnSend_Click();
        if (!sms.last_send_ok()) break;
        ++sent;
    }
    smsframe.set_visible(false);
    // "Sent" only when the modem took every part.
    if (sent == parts.size())
        msg_box(QStringLiteral("SMS Sent"), vbOKOnly, vbInformation, QStringLiteral("SMS Status"));
    else
        msg_box(QStringLiteral("SMS not sent: %1 of %2 parts went to the modem").arg(sent).arg(parts.size()), vbOKOnly,
                vbExclamation, QStringLiteral("SMS Status"));
}

void SettlementPanel::show_arrival_sale_summary() {
    label_bkiri.set_visible(false);
    Frame4.set_visible(true);
    const bool bikri_mode = host_->mode().text.trimmed().toUpper().startsWith(QLatin1String("BI"));
    refresh_figures();
    const auto t = settle::arrival_side_totals(db_conn, firm_no, bikri_mode ? QStringLiteral("sale") : QStringLiteral("bikri"),
                                               host_->open_arrival);
    if (bikri_mode) {
        if (!t) {
            msg_box(QStringLiteral("No Sale entry Found for this Stock Code"), vbOKOnly, vbInformation);
            for (Label* l : {&Gbag, &gnwt, &gamt, &gavg_rate}) l->set_caption(QString());
            return;
        }
        Gbag.set_caption(QStringLiteral("Total Bags = ") + format_number(t->bags, QStringLiteral("########.#0")));
        gnwt.set_caption(QStringLiteral("Total Wt. = ") + format_number(t->weight, QStringLiteral("########.#0")));
        gamt.set_caption(QStringLiteral("Gross Amt = ") + format_number(t->amount, QStringLiteral("#############.#0")));
        if (t->weight > 0)
            gavg_rate.set_caption(QStringLiteral("Avg Rate = ") +
                                  format_number(t->amount / t->weight, QStringLiteral("#############.#0")));
        return;
    }
    if (!t) {
        Command4.set_caption(QStringLiteral("&Bikri"));
        return;
    }
    GBIKRI.set_visible(false);
    bikri_wt.set_visible(false);
    if (!host_->mode().is("SALE")) return;
    GBIKRI.set_caption(QStringLiteral("Bikri = ") + format_number(t->amount, QStringLiteral("########.#0")));
    if (figures.gross > 0 && std::fabs(figures.gross - t->amount) >= 0.005)
        msg_box(QStringLiteral("Sale and Bikri Mismath"), vbOKOnly, vbInformation, QStringLiteral("Please Check"));
    GBIKRI.set_visible(true);
    Command4.set_caption(QStringLiteral("&Modify Bikri"));
    Frame4.set_visible(false);
    label_bkiri.set_caption(QStringLiteral("Bikri Will Print "));
    label_bkiri.set_visible(true);
    bikri_gross.set_caption(cstr(t->amount));
    bikri_wt.set_caption(QStringLiteral("Total Wt. = ") + format_number(t->weight, QStringLiteral("########.#0")));
    bikri_wt.set_visible(true);
}

void SettlementPanel::Command4_Click() {
    if (Command4.caption().trimmed().toUpper().mid(1, 1) == QLatin1String("M")) {
        if (msg_box(QStringLiteral("Sure Want to Change The bikri"), vbYesNo, vbQuestion,
                    QStringLiteral("Confirm Bikri Change entry")) != vbYes)
            return;
        if (!ask_access_code(QStringLiteral("Password Change"))) return;
    }
    issue_table = QStringLiteral("bikri");
    sell_from_arrival = false;
    sell_packing.clear();
    if (!::tavro::show_form(QStringLiteral("frm_bikri"))) {
        msg_box(QStringLiteral("frm_bikri is not available in this version"), vbOKOnly, vbInformation);
        return;
    }
    if (Form* f = form_by_name(QStringLiteral("frm_bikri")))
        if (auto* box = dynamic_cast<TextBox*>(f->control(QStringLiteral("txt_set_no"))))
            box->set_text(host_->txt_set_no.text());
}

// ---- Bardana rates ---------------------------------------------------------------------------

void SettlementPanel::show_bardana_ratios() {
    if (host_->open_arrival == 0) return;
    const settle::BardanaTable t =
        settle::load_bardana_ratios(db_conn, firm_no, host_->open_arrival, exp_refresh.value() == 1);
    grid_chg.clear();
    grid_chg.set_cols(4);
    grid_chg.set_rows(1);
    for (int c = 0; c < 3; ++c) grid_chg.set_text_matrix(0, c, QLatin1String(std::array{"Sno", "Packing", "Bardana"}[size_t(c)]));
    grid_chg.set_col_width(0, t.from_master ? 500 : 200);
    grid_chg.set_col_width(1, 2500);
    grid_chg.set_col_width(2, 1200);
    grid_chg.set_rows(int(t.rows.size()) + 1);
    for (int i = 0; i < int(t.rows.size()); ++i) {
        grid_chg.set_text_matrix(i + 1, 0, QString::number(i + 1));
        grid_chg.set_text_matrix(i + 1, 1, t.rows[size_t(i)].packing);
        grid_chg.set_text_matrix(i + 1, 2, t.rows[size_t(i)].rate);
    }
    if (!t.from_master) host_->brd_chk.set_value(t.this_truck ? 1 : 0);
}

void SettlementPanel::expset_Click() {
    txt_entry.set_visible(false);
    show_bardana_ratios();
    chg_frame.set_visible(true);
}

void SettlementPanel::Command14_Click() {
    chg_frame.set_visible(false);
    if (host_->open_arrival == 0) {
        msg_box(QStringLiteral("Please open an arrival first"), vbOKOnly, vbInformation);
        return;
    }
    std::vector<settle::BardanaRow> rows;
    for (int r = 1; r < grid_chg.rows(); ++r) rows.push_back({grid_chg.text_matrix(r, 1), grid_chg.text_matrix(r, 2)});
    settle::save_bardana_ratios(db_conn, firm_no, host_->open_arrival, rows, host_->brd_chk.value() == 1);
    host_->load_bardana_rates();
}

// ---- Crate statement -------------------------------------------------------------------------

void SettlementPanel::fill_crate_kinds() {
    cmb_crt_type.clear();
    for (const char* s : {"Sale", "Issue", "Receive", "Opening"}) cmb_crt_type.add_item(QLatin1String(s));
    cmb_crt_type.set_list_index(0);
}

void SettlementPanel::Command10_Click() {
    if (!check_entry_date(txt_pdate.text())) {
        msg_box(QStringLiteral("Please Enter Proper Date"), vbOKOnly, vbInformation, QStringLiteral("Date Error"));
        txt_pdate.set_focus();
        return;
    }
    crates::CrateStatementRequest rq;
    rq.date = txt_pdate.text().trimmed();
    rq.kind = crates::CrateStatementKind(std::max(0, cmb_crt_type.list_index()));
    rq.all_firms = Check3.value() == 1;
    rq.firm = firm_no;
    rq.variant = variant_code;
    rq.company_name = company_name;
    rq.branch_code = listed(firm_branch_code, firm_no);
    const crates::CrateStatementPrint p = crates::write_crate_statement(db_conn, dbf_db, rq);
    if (p.no_crates) {
        msg_box(QStringLiteral("No Crate defined"), vbOKOnly, vbInformation);
        return;
    }
    crep.set_report_file_name(p.report_file);
    crep.set_data_files(0, p.data_file);
    crep.set_formulas(0, p.formula);
    crep.set_formulas(1, QString());
    crep.set_formulas(2, QString());
    crep.set_action(1);
}

} // namespace tavro::sale
