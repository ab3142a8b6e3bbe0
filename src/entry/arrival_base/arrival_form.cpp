#include "entry/arrival_base/arrival_form.h"

#include <tuple>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/access_code.h"
#include "core/form_bridge.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "core/utils.h"
#include "entry/sale_base/line_store.h"
#include "platform/clock/clock.h"
#include "platform/db/db.h"
#include "platform/text/vb.h"

namespace tavro {

using namespace arrival;

namespace {
const char* const kGridHeads[33] = {"S.no.", "sub-Party", "Item", "Lot No", "Bag", "Wt.", "Packing", "Quality",
                                    "Crate", "unique", "Gross Sale", "Tot. Exp", "Net Sale", "Majuri", "Post", "Sutli",
                                    "bank Exp", "Transport", "Misc", "Adv.", "cold_bhada", "cold_majuri",
                                    "cold_truck_load", "cold_truck_unload", "interst", "bardana", "Agent_chg", " ",
                                    "id", "", "", "Pur Rate", "Amount"};
const QString kMoney = QStringLiteral("##########.#0");
const QString kMoney12 = QStringLiteral("############.#0");
const QString kMoney11 = QStringLiteral("###########.#0");
// Longest text a lot's text columns hold.
constexpr int kMaxText = 100;
} // namespace

ArrivalForm::ArrivalForm(const ArrivalProfile& profile)
    : sms(this, sms_modem::Options{.first_pause = 2, .second_pause = 1}), profile_(profile) {
    for (const auto& e : profile_.expenses) {
        TextBox* found = nullptr;
        for (TextBox* b : {&mjr_Exp, &post_exp, &sutli_exp, &bank_Exp, &tran_exp, &misc_exp, &adv_Exp, &cold_bhada,
                           &cold_majuri, &cold_load, &cold_unload, &interest, &bardana, &agent_chg})
            if (b->name() == QLatin1String(e.box)) found = b;
        expense_boxes_.push_back(found ? found : &misc_exp);
    }
    cmb_prty.set_style(vbComboDropdown);
    set_key_preview(true);
    build_layout();
    connect_handlers();
}

ArrivalForm::~ArrivalForm() = default;

QString ArrivalForm::last_arrival_date;

ArrivalStore ArrivalForm::store() { return ArrivalStore(db_conn, profile_, firm_no); }
bool ArrivalForm::multi_farmer() const { return setup_int(QStringLiteral("multi_farmer")) != 0; }
TextBox& ArrivalForm::expense_box(size_t i) { return *expense_boxes_.at(i); }
double ArrivalForm::box(const TextBox& b) const { return val(b.text()); }

void ArrivalForm::build_layout() {
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(stock1_frame);
    auto* h = new QGridLayout(stock1_frame.widget());
    int c = 0;
    auto put = [&](QGridLayout* g, int row, const QString& label, QWidget* w) {
        g->addWidget(new QLabel(label), row, c);
        g->addWidget(w, row + 1, c);
        ++c;
    };
    put(h, 0, QStringLiteral("Arrival No"), txt_s_no);
    put(h, 0, QStringLiteral("Date"), txt_date);
    put(h, 0, QStringLiteral("Gate Pass No"), txt_gpn);
    put(h, 0, QStringLiteral("Station"), txt_station);
    h->addWidget(lbl_prty1, 0, c);
    h->addWidget(cmb_prty1, 1, c++);
    h->addWidget(lbl_prty2, 0, c);
    h->addWidget(cmb_prty2, 1, c++);
    h->addWidget(lbl_prty3, 0, c);
    h->addWidget(cmb_prty3, 1, c++);
    h->addWidget(lbl_prty4, 0, c);
    h->addWidget(cmb_prty4, 1, c++);
    put(h, 0, QStringLiteral("Truck No"), txt_tno);
    auto* opts = new QHBoxLayout;
    h->addLayout(opts, 2, 0, 1, c);
    for (QWidget* w : std::initializer_list<QWidget*>{chk_pur, pur_frame, MULTI_frame, TAX_FRAME, Command7, exp_but,
                                                      exp_refresh, op_remark, rframe, Stframe})
        opts->addWidget(w);
    auto* pf = new QHBoxLayout(pur_frame.widget());
    pf->addWidget(opt_in);
    pf->addWidget(opt_out);
    auto* mf = new QHBoxLayout(MULTI_frame.widget());
    mf->addWidget(multi_party);
    mf->addWidget(bill_all_party);
    mf->addWidget(Exp_all_party);
    auto* tf = new QHBoxLayout(TAX_FRAME.widget());
    tf->addWidget(commision);
    tf->addWidget(tavro_tax);
    auto* rf = new QHBoxLayout(rframe.widget());
    rf->addWidget(new QLabel(QStringLiteral("Remark")));
    rf->addWidget(txt_remark);
    rf->addWidget(Command10);
    auto* sf = new QVBoxLayout(Stframe.widget());
    sf->addWidget(List1);
    sf->addWidget(Command9);

    outer->addWidget(stock2_frame, 1);
    auto* l = new QGridLayout(stock2_frame.widget());
    c = 0;
    l->addWidget(lbl_prty, 0, c);
    l->addWidget(cmb_prty, 1, c++);
    put(l, 0, QStringLiteral("Item/Zince"), cmb_sym);
    l->addWidget(lbl_lno, 0, c);
    l->addWidget(txt_lno, 1, c++);
    put(l, 0, QStringLiteral("Bags/Nug"), txt_qty);
    put(l, 0, QStringLiteral("Weight"), txt_wt);
    put(l, 0, QStringLiteral("Packing"), cmb_pkg);
    l->addWidget(lbl_qlty, 0, c);
    l->addWidget(cmb_qlty, 1, c++);
    l->addWidget(lbl_crate, 0, c);
    l->addWidget(crate_type, 1, c++);
    l->addWidget(lbl_rate, 0, c);
    l->addWidget(pur_rate, 1, c++);
    l->addWidget(lbl_pamt, 0, c);
    l->addWidget(pur_amt, 1, c++);
    auto* buttons = new QHBoxLayout;
    l->addLayout(buttons, 2, 0, 1, c);
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, cmd_update, cmd_delete, mnusell, Command8, Command2, Command5,
                                                      Command6, mnuprint, milo, sms_check, mbl_text, Command11, txt_sms})
        buttons->addWidget(w);
    l->addWidget(party_frame, 3, 0, 1, c);
    l->addWidget(grid_show, 4, 0, 1, c);
    grid_show.widget()->setMinimumSize(900, 220);
    auto* totals = new QHBoxLayout;
    l->addLayout(totals, 5, 0, 1, c);
    for (QWidget* w : std::initializer_list<QWidget*>{gqty, gwt, gsale, exp, nsale}) totals->addWidget(w);
    auto* side = new QHBoxLayout;
    l->addLayout(side, 6, 0, 1, c);
    side->addWidget(chk_exp);
    side->addWidget(exp_frame);
    side->addWidget(pur_exp);
    side->addWidget(chg_frame);
    side->addWidget(smsframe);

    auto* ef = new QGridLayout(exp_frame.widget());
    const char* captions[] = {"Majuri", "Post", "Sutli/Safai", "Bank Exp", "Transport", "Misc Exp", "Advance", "Cold  Bhada",
                              "Cold  Majuri", "Cold Trnsp Chg", "Cold Tran adv", "Interest", "Bardana", "Agent chg"};
    TextBox* boxes[] = {&mjr_Exp, &post_exp, &sutli_exp, &bank_Exp, &tran_exp, &misc_exp, &adv_Exp, &cold_bhada,
                        &cold_majuri, &cold_load, &cold_unload, &interest, &bardana, &agent_chg};
    for (int i = 0; i < 14; ++i) {
        if (i == 5) ef->addWidget(lbl_exp6, (i / 7) * 2, i % 7);
        else ef->addWidget(new QLabel(QString::fromLatin1(captions[i])), (i / 7) * 2, i % 7);
        ef->addWidget(*boxes[i], (i / 7) * 2 + 1, i % 7);
    }
    ef->addWidget(txt_exp1_tot, 4, 0);
    auto* pe = new QGridLayout(pur_exp.widget());
    pe->addWidget(new QLabel(QStringLiteral("Gross Amount")), 0, 0);
    pe->addWidget(pur_gross, 1, 0);
    pe->addWidget(new QLabel(QStringLiteral("%")), 0, 1);
    pe->addWidget(txt_per1, 1, 1);
    pe->addWidget(Label21, 0, 2);
    pe->addWidget(pur_truck, 1, 2);
    pe->addWidget(new QLabel(QStringLiteral("%")), 0, 3);
    pe->addWidget(txt_per2, 1, 3);
    pe->addWidget(Label22, 0, 4);
    pe->addWidget(pur_majuri, 1, 4);
    pe->addWidget(Label23, 0, 5);
    pe->addWidget(pur_other, 1, 5);
    pe->addWidget(new QLabel(QStringLiteral("Net Amount")), 0, 6);
    pe->addWidget(pur_net, 1, 6);
    pe->addWidget(gcheck, 2, 0);
    pe->addWidget(rounded, 2, 1);
    auto* cf = new QGridLayout(chg_frame.widget());
    cf->addWidget(grid_chg, 0, 0, 1, 4);
    cf->addWidget(txt_entry, 1, 0);
    cf->addWidget(new QLabel(QStringLiteral("Postage")), 2, 0);
    cf->addWidget(post_fix, 2, 1);
    cf->addWidget(new QLabel(QStringLiteral("Maziri Fix")), 3, 0);
    cf->addWidget(sutli_fix, 3, 1);
    cf->addWidget(brd_chk, 4, 0);
    cf->addWidget(Command3, 4, 1);
    auto* sp = new QHBoxLayout(smsframe.widget());
    sp->addWidget(sms.panel());

    auto* pf2 = new QGridLayout(party_frame.widget());
    pf2->addWidget(new QLabel(QStringLiteral("Sale Entry ")), 0, 0);
    int s = 1;
    auto sale = [&](const QString& label, QWidget* w) {
        if (label.isEmpty()) pf2->addWidget(w, 0, s);
        else pf2->addWidget(new QLabel(label), 0, s);
        pf2->addWidget(w, 1, s++);
    };
    sale(QStringLiteral("Customer"), cmb_client_name);
    sale(QStringLiteral("Code"), txt_code);
    sale(QStringLiteral("Agent"), cmb_agent);
    sale(QStringLiteral("Qty"), txt_sale_qty);
    pf2->addWidget(Label9, 0, s);
    pf2->addWidget(cmb_pkg1, 1, s++);
    sale(QStringLiteral("Net Wt."), txt_gwt);
    sale(QStringLiteral("Diff Wt"), txt_dwt);
    sale(QStringLiteral("Net Wt."), txt_nwt);
    sale(QStringLiteral("Rate"), txt_rate);
    sale(QStringLiteral("Labour charges"), txt_lbr);
    sale(QStringLiteral("Bardana"), txt_bardana);
    sale(QStringLiteral("Trans/other"), txt_other);
    s = 1;
    auto sale2 = [&](const QString& label, QWidget* w) {
        pf2->addWidget(new QLabel(label), 2, s);
        pf2->addWidget(w, 3, s++);
    };
    sale2(QStringLiteral("Tulai"), txt_tulai);
    sale2(QStringLiteral("Tavro Tax"), txt_mtax);
    sale2(QStringLiteral("Commision"), txt_comm);
    sale2(QStringLiteral("Dalali"), txt_dal);
    sale2(QStringLiteral("Amt"), lbl_amt);
    sale2(QStringLiteral("Net Amt"), lbl_net_amt);
    sale2(QStringLiteral("Date"), txt_sale_date);
    pf2->addWidget(lbl_cash, 2, s);
    pf2->addWidget(Cash_name, 3, s++);
    pf2->addWidget(cmd_submit, 3, s++);
    pf2->addWidget(sale_update, 3, s++);
    pf2->addWidget(sale_delete, 3, s++);
    pf2->addWidget(Command12, 3, s++);

    // Frames and buttons hidden until their turn.
    for (Control* w : std::initializer_list<Control*>{&MULTI_frame, &exp_frame, &pur_exp, &chg_frame, &rframe, &Stframe,
                                                      &party_frame, &smsframe, &txt_sms, &txt_entry, &crate_type, &lbl_crate,
                                                      &pur_rate, &lbl_rate, &pur_amt, &lbl_pamt, &cmd_update, &cmd_delete,
                                                      &mnusell, &Command8, &mnuprint, &milo, &sale_update, &sale_delete})
        w->set_visible(false);
    txt_sms.set_visible(false);
}

void ArrivalForm::connect_handlers() {
    txt_s_no.on_lost_focus([this] { txt_s_no_LostFocus(); });
    txt_s_no.on_key_down([this](int& k, int) { if (k == vbKeyReturn) txt_date.set_focus(); });
    txt_date.on_key_down([this](int& k, int) { if (k == vbKeyReturn) txt_gpn.set_focus(); });
    txt_gpn.on_key_down([this](int& k, int) { if (k == vbKeyReturn) txt_station.set_focus(); });
    txt_station.on_got_focus([this] { Stframe.set_visible(true); });
    txt_station.on_change([this] {
        const QString typed = ucase(trim(txt_station.text()));
        for (int i = 0; i < List1.list_count() && !typed.isEmpty(); ++i)
            if (ucase(List1.list(i)).startsWith(typed)) {
                List1.set_list_index(i);
                break;
            }
    });
    txt_station.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) cmb_prty1.set_focus();
        else if (k == vbKeyDown && List1.list_count() > 0) {
            List1.set_list_index(std::min(List1.list_index() + 1, List1.list_count() - 1));
            List1.set_focus();
        }
    });
    auto pick_station = [this] {
        if (List1.list_index() < 0) return;
        txt_station.set_text(List1.text());
        Stframe.set_visible(false);
        cmb_prty1.set_focus();
    };
    List1.on_dbl_click(pick_station);
    List1.on_key_down([pick_station](int& k, int) { if (k == vbKeyReturn) pick_station(); });
    Command9.on_click([this] { Stframe.set_visible(false); });

    // Party lists: Enter moves on, skipping hidden lists; F2 opens the quick add (and only that).
    auto chain = [this](ComboBox& list, const QString& kind, std::function<void()> next) {
        list.on_key_down([this, &list, kind, next](int& k, int) {
            if (k == vbKeyReturn) next();
            else party_list_KeyDown(list, kind, k);
        });
    };
    std::function<void()> to_tno = [this] { txt_tno.set_focus(); };
    std::function<void()> to4 = [this, to_tno] { cmb_prty4.visible() ? cmb_prty4.set_focus() : to_tno(); };
    std::function<void()> to3 = [this, to4] { cmb_prty3.visible() ? cmb_prty3.set_focus() : to4(); };
    std::function<void()> to2 = [this, to3] { cmb_prty2.visible() ? cmb_prty2.set_focus() : to3(); };
    chain(cmb_prty1, QStringLiteral("1"), to2);
    chain(cmb_prty2, QStringLiteral("6"), to3);
    chain(cmb_prty3, QStringLiteral("7"), to4);
    chain(cmb_prty4, QStringLiteral("5"), to_tno);
    chain(cmb_prty, QStringLiteral("2"), [this] { cmb_sym.set_focus(); });
    cmb_prty1.on_click([this] { multi_party_Click(); Stframe.set_visible(false); });
    cmb_prty1.on_got_focus([this] { Stframe.set_visible(false); });
    cmb_prty1.on_lost_focus([this] {
        multi_party_Click();
        const int i = cmb_prty1.list_index();
        if (i < 0 || i >= farmer_codes.size()) return;
        auto rows = db_conn.records(QStringLiteral("SELECT intr_per1, intr_per2 FROM tbl_client WHERE code = ? LIMIT 1"),
                                    {farmer_codes[i]});
        if (rows.empty()) return;
        txt_per1.set_text(cstr(rows.front().value(0).toDouble()));
        txt_per2.set_text(cstr(rows.front().value(1).toDouble()));
    });
    cmb_prty.on_click([this] {
        if (multi_farmer()) {
            chk_exp.set_value(0);
        }
    });
    txt_tno.on_key_down([this](int& k, int) {
        if (k != vbKeyReturn) return;
        if (cmb_prty.visible() && cmb_prty.enabled()) cmb_prty.set_focus();
        else cmb_sym.set_focus();
    });
    multi_party.on_click([this] { multi_party_Click(); });
    chk_pur.on_click([this] { chk_pur_Click(); });
    chk_exp.on_click([this] { exp_frame.set_visible(chk_exp.value() == 1); });
    op_remark.on_click([this] { rframe.set_visible(op_remark.value() == 1); });
    Command10.on_click([this] { rframe.set_visible(false); op_remark.set_focus(); });
    Command7.on_click([this] { load_parties(); });

    // Lot line.
    cmb_sym.on_click([this] {
        const int i = cmb_sym.list_index();
        item_rate_type = (i >= 0 && i < int(item_rate_types.size())) ? item_rate_types[i] : 0;
    });
    cmb_sym.on_key_down([this](int& k, int) {
        if (k != vbKeyReturn) return;
        if (multi_farmer()) {
            party_frame.set_visible(true);
            cmb_client_name.set_focus();
        } else if (txt_lno.visible()) {
            txt_lno.set_focus();
        } else {
            txt_qty.set_focus();
        }
    });
    txt_lno.on_change([this] { compute_lot_expenses(); });
    txt_lno.on_key_down([this](int& k, int) { if (k == vbKeyReturn) txt_qty.set_focus(); });
    txt_lno.on_lost_focus([this] { txt_lno_LostFocus(); });
    txt_qty.on_change([this] { compute_lot_expenses(); });
    txt_qty.on_key_down([this](int& k, int) { if (k == vbKeyReturn) txt_wt.set_focus(); });
    txt_qty.on_key_up([this](int&, int) {
        charge_market_fee = tavro_tax.value() == 1;
        charge_commission = commision.value() == 1;
    });
    txt_qty.on_lost_focus([this] { compute_lot_expenses(); });
    txt_wt.on_change([this] { compute_lot_expenses(); });
    txt_wt.on_key_down([this](int& k, int) { if (k == vbKeyReturn) cmb_pkg.set_focus(); });
    txt_wt.on_lost_focus([this] { compute_lot_expenses(); });
    cmb_pkg.on_change([this] { compute_lot_expenses(); });
    cmb_pkg.on_click([this] { cmb_pkg_Click(); });
    // The lot line's Enter chain ends on "&Add Item", which acts as soon as it is reached (on
    // "Update Entry" while a saved lot is open).
    auto reach_add = [this] {
        if (cmd_update.visible()) {
            cmd_update.set_focus();
            return;
        }
        if (!Command1.visible()) return;
        Command1.set_focus();
        if (multi_farmer()) Command8_Click();
        else Command1_Click();
    };
    auto to_pur_rate = [this, reach_add] {
        if (pur_rate.visible()) pur_rate.set_focus();
        else reach_add();
    };
    cmb_pkg.on_key_down([this, to_pur_rate](int& k, int) {
        if (k != vbKeyReturn) return;
        if (cmb_qlty.visible()) cmb_qlty.set_focus();
        else if (crate_type.visible() && crate_type.enabled()) crate_type.set_focus();
        else to_pur_rate();
    });
    cmb_qlty.on_key_down([this, to_pur_rate](int& k, int) {
        if (k != vbKeyReturn) return;
        if (crate_type.visible() && crate_type.enabled()) crate_type.set_focus();
        else to_pur_rate();
    });
    crate_type.on_key_down([to_pur_rate](int& k, int) { if (k == vbKeyReturn) to_pur_rate(); });
    pur_rate.on_change([this] { compute_lot_expenses(); });
    pur_rate.on_key_down([reach_add](int& k, int) {
        if (k == vbKeyReturn) reach_add();
    });

    // Expense and purchase boxes: every change recomputes; Enter moves along the panel.
    for (size_t i = 0; i < expense_boxes_.size(); ++i) {
        TextBox* b = expense_boxes_[i];
        b->on_change([this, b] {
            if (!computing_ && b->has_focus()) {
                if (b == &mjr_Exp) labour_typed = true;
                if (b == &tran_exp) freight_typed = true;
            }
            show_lot_net();
            compute_purchase_net();
        });
    }
    std::vector<Control*> panel = {&mjr_Exp, &post_exp, &sutli_exp, &bank_Exp, &interest, &bardana, &tran_exp,
                                   &misc_exp, &adv_Exp, &cold_bhada, &cold_majuri, &cold_load, &cold_unload, &Command2};
    for (size_t i = 0; i + 1 < panel.size(); ++i) {
        Control* next = panel[i + 1];
        static_cast<TextBox*>(panel[i])->on_key_down([next](int& k, int) { if (k == vbKeyReturn) next->set_focus(); });
    }
    std::vector<TextBox*> purchase = {&pur_gross, &pur_truck, &pur_majuri, &pur_other};
    for (size_t i = 0; i < purchase.size(); ++i) {
        Control* next = i + 1 < purchase.size() ? static_cast<Control*>(purchase[i + 1]) : &Command2;
        purchase[i]->on_key_down([next](int& k, int) { if (k == vbKeyReturn) next->set_focus(); });
        purchase[i]->on_change([this] { compute_purchase_net(); });
    }
    txt_per1.on_change([this] { compute_purchase_net(); });
    txt_per2.on_change([this] { compute_purchase_net(); });
    gcheck.on_click([this] { show_arrival_totals(); compute_purchase_net(); });
    rounded.on_click([this] { compute_purchase_net(); });

    // Commands.
    Command1.on_click([this] { Command1_Click(); });
    cmd_update.on_click([this] { cmd_update_Click(); });
    cmd_delete.on_click([this] { cmd_delete_Click(); });
    Command2.on_click([this] { Command2_Click(); });
    Command5.on_click([this] { unload(); });
    Command6.on_click([this] { Command6_Click(); });
    mnuprint.on_click([this] { mnuprint_Click(); });
    Label9.on_click([this] { Label9_Click(); });
    mnusell.on_click([this] { mnusell_Click(); });
    milo.on_click([this] { milo_Click(); });
    Command8.on_click([this] { Command8_Click(); });
    exp_but.on_click([this] { exp_but_Click(); });
    Command3.on_click([this] { Command3_Click(); });
    grid_chg.on_click([this] { grid_chg_Click(); });
    txt_entry.on_change([this] {
        if (grid_chg.row() > 0 && grid_chg.col() >= 2) grid_chg.set_text_matrix(grid_chg.row(), grid_chg.col(), txt_entry.text());
    });
    grid_show.on_dbl_click([this] { grid_show_DblClick(); });
    grid_show.on_key_down([this](int& k, int s) { grid_show_KeyDown(k, s); });

    // Sale panel.
    cmb_client_name.on_click([this] { cmb_client_name_LostFocus(); });
    cmb_client_name.on_lost_focus([this] { cmb_client_name_LostFocus(); });
    cmb_client_name.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) txt_sale_qty.set_focus();
        else party_list_KeyDown(cmb_client_name, QStringLiteral("3"), k);
    });
    txt_sale_qty.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) cmb_pkg1.set_focus();
        compute_bill_line();
        if (k == vbKeyUp) cmb_client_name.set_focus();
    });
    txt_sale_qty.on_key_up([this](int&, int) { txt_qty.set_text(txt_sale_qty.text()); });
    cmb_pkg1.on_click([this] {
        if (cmb_pkg1.list_index() >= 0 && cmb_pkg1.list_index() < cmb_pkg.list_count()) cmb_pkg.set_list_index(cmb_pkg1.list_index());
    });
    cmb_pkg1.on_key_down([this](int& k, int) { if (k == vbKeyReturn && txt_gwt.visible()) txt_gwt.set_focus(); });
    txt_gwt.on_key_down([this](int& k, int) { if (k == vbKeyReturn) txt_rate.set_focus(); });
    txt_gwt.on_key_up([this](int&, int) {
        compute_bill_line();
        txt_wt.set_text(txt_nwt.text());
    });
    txt_rate.on_change([this] { compute_bill_line(); });
    txt_rate.on_key_down([this](int& k, int) {
        compute_bill_line();
        if (k == vbKeyReturn) txt_lbr.set_focus();
        else if (k == vbKeyUp) txt_nwt.set_focus();
    });
    txt_rate.on_lost_focus([this] { compute_bill_line(); });
    auto step = [this](TextBox& b, Control& next, Control& back) {
        b.on_key_down([&next, &back](int& k, int) {
            if (k == vbKeyReturn) next.set_focus();
            else if (k == vbKeyUp) back.set_focus();
        });
        b.on_key_up([this](int&, int) { compute_bill_line(); });
    };
    step(txt_lbr, txt_bardana, txt_rate);
    step(txt_bardana, txt_other, txt_lbr);
    step(txt_other, cmd_submit, txt_bardana);
    cmd_submit.on_got_focus([this] { compute_bill_line(); });
    cmd_submit.on_click([this] { cmd_submit_Click(); });
    Command12.on_click([this] { party_frame.set_visible(false); });

    // SMS.
    sms_check.on_click([this] { sms_check_Click(); });
    mbl_text.on_key_up([this](int&, int) { mbl_text_KeyUp(); });
    Command11.on_click([this] { Command11_Click(); });
}

void ArrivalForm::party_list_KeyDown(ComboBox& list, const QString& kind, int& key_code) {
    if (key_code != vbKeyF2) return;
    // The quick add only: the arrival being typed is neither saved nor reset.
    key_code = 0;
    search_kind = kind;
    if (&list != &cmb_client_name) reload_parties = false;
    show_registered_form(QStringLiteral("new_code"));
}

// ---- lifecycle -------------------------------------------------------------------------------

void ArrivalForm::Form_Load() {
    if (setup_int(QStringLiteral("agent")) == 0) {
        Label21.set_caption(QStringLiteral("Tavro Tax"));
        Label22.set_caption(QStringLiteral("Commision"));
        Label23.set_caption(QStringLiteral("Bardana/other"));
    }
    arrange_entry_layout();
    if (txt_date.text().isEmpty() || !txt_date.text().at(0).isDigit()) txt_date.set_text(format_date(clock::today()));
    load_parties();
    pur_frame.set_visible(false);
    if (chk_pur.value() != 0) chk_pur.set_value(0);
    set_lot_grid_header();
    load_item_lists();
    lot_row = 1;
    txt_exp1_tot.set_text(QStringLiteral("0"));
    set_caption(profile_.caption + QString(20, QLatin1Char(' ')) + QStringLiteral("(") + company_name +
                QStringLiteral(") - ") + caption_fin_year);
    if (variant_code == QLatin1String("ZU") && !trim(last_arrival_date).isEmpty()) txt_date.set_text(last_arrival_date);
    const qint64 next = store().next_number();
    txt_s_no.set_text(QString::number(next));
    last_arrival_no = next - 1;
    new_arrival = true;
    arrival_stored = false;
    kept = Header{};
    labour_typed = freight_typed = false;
}

void ArrivalForm::Form_Activate() {
    editing_sale_line = false;
    if (reload_parties) load_parties();
    else if (txt_s_no.visible() && txt_s_no.enabled()) txt_s_no.set_focus();
    else load_arrival_lots();
    if (multi_farmer()) milo_Click();
}

void ArrivalForm::Form_KeyDown(int& key_code, int shift) {
    // F2 in a party list belongs to the list (quick add); everywhere else it saves the arrival.
    if (key_code == vbKeyF2) {
        QWidget* fw = QApplication::focusWidget();
        const std::pair<ComboBox*, const char*> lists[] = {{&cmb_prty1, "1"}, {&cmb_prty2, "6"}, {&cmb_prty3, "7"},
                                                           {&cmb_prty4, "5"}, {&cmb_prty, "2"}, {&cmb_client_name, "3"}};
        for (const auto& [list, kind] : lists)
            if (list->has_focus() || list->dropped() || (fw && (fw == list->combo() || fw == list->combo()->view()))) {
                list->close_up();
                party_list_KeyDown(*list, QString::fromLatin1(kind), key_code);
                return;
            }
        key_code = 0;
        Command2_Click();
        return;
    }
    if (key_code == vbKeyF9) {
        key_code = 0;
        unload();
        return;
    }
    if (key_code == 'M' && shift == vbAltMask) mjr_Exp.set_focus();
}

void ArrivalForm::arrange_entry_layout() {
    txt_dwt.set_visible(setup_int(QStringLiteral("netwt")) != 0);
    if (!multi_farmer()) {
        MULTI_frame.set_visible(false);
        multi_party.set_value(0);
        cmb_prty.set_visible(false);
        lbl_prty.set_visible(false);
        chk_exp.set_value(1);
        exp_frame.set_visible(true);
        grid_show.set_visible(true);
    } else {
        MULTI_frame.set_visible(true);
    }
    // A field and its label, hidden when its setting is off.
    const std::tuple<const char*, Control*, Control*> optional_fields[] = {
        {"cold", &cmb_prty3, &lbl_prty3},     {"sender", &cmb_prty2, &lbl_prty2},
        {"transport", &cmb_prty4, &lbl_prty4}, {"lotno", &txt_lno, &lbl_lno},
        {"quality", &cmb_qlty, &lbl_qlty}};
    for (const auto& [setting, field, label] : optional_fields)
        if (setup_int(QLatin1String(setting)) == 0) {
            field->set_visible(false);
            label->set_visible(false);
        }
    if (setup_int(QStringLiteral("agent")) != 0)
        lbl_exp6.set_caption(setup_int(QStringLiteral("comm_agency")) != 0 ? QStringLiteral("Loading chg")
                                                                         : QStringLiteral("Load lBR"));
}

// ---- lists -----------------------------------------------------------------------------------

void ArrivalForm::fill_party_list(ComboBox& list, QStringList& codes, const QString& where, const QVariantList& binds) {
    list.clear();
    codes.clear();
    for (const auto& r : db_conn.records(QStringLiteral("SELECT code, name FROM tbl_client WHERE ") + where +
                                             QStringLiteral(" ORDER BY name"),
                                         binds)) {
        list.add_item(r.value(1).toString());
        codes << r.value(0).toString();
    }
}

void ArrivalForm::load_parties() {
    fill_party_list(cmb_prty1, farmer_codes, QStringLiteral("client_group = 'C54'"), {});
    fill_party_list(cmb_prty, sub_party_codes, QStringLiteral("client_group = 'C541' AND code = 'NO-SUB'"), {});
    fill_party_list(cmb_prty2, sender_codes, QStringLiteral("client_group = 'C57'"), {});
    fill_party_list(cmb_prty3, cold_store_codes, QStringLiteral("client_group = 'C58'"), {});
    fill_party_list(cmb_prty4, transport_codes, QStringLiteral("client_group = 'C56'"), {});
    int found = -1;
    if (val(search_kind) == 1 && reload_parties) found = farmer_codes.indexOf(new_party_code);
    if (cmb_prty1.list_count() > 0) cmb_prty1.set_list_index(found > 0 ? found : 0);
    for (ComboBox* l : {&cmb_prty2, &cmb_prty3, &cmb_prty4, &cmb_prty})
        if (l->list_count() > 0) l->set_list_index(0);
    // A single-farmer arrival's lots belong to the farmer chosen.
    if (multi_party.value() != 1) multi_party_Click();
    load_regions();
    load_customers();
}

void ArrivalForm::load_regions() {
    List1.clear();
    for (const auto& r : db_conn.records(QStringLiteral("SELECT DISTINCT name FROM region WHERE LENGTH(name) > 0 AND "
                                                        "MID(name, 1, 1) <> '<' ORDER BY name")))
        List1.add_item(r.value(0).toString());
    if (List1.list_count() > 0) List1.set_list_index(0);
}

void ArrivalForm::load_customers() {
    const auto rows = db_conn.records(QStringLiteral("SELECT code, name FROM tbl_client WHERE client_group = 'J61' ORDER BY name"));
    if (rows.empty()) {
        msg_box(QStringLiteral("No Customer Available for Sale"), vbOKOnly, vbCritical, QStringLiteral("Customer not Found"));
        return;
    }
    cmb_client_name.clear();
    customer_codes.clear();
    for (const auto& r : rows) {
        if (r.value(1).isNull()) continue;
        cmb_client_name.add_item(r.value(1).toString());
        customer_codes << r.value(0).toString();
    }
    cmb_client_name.set_list_index(0);
}

void ArrivalForm::load_item_lists() {
    cmb_sym.clear();
    item_rate_types.clear();
    item_bag_weights.clear();
    for (const auto& r : db_conn.records(QStringLiteral("SELECT name, rate_type, wt_per_bag FROM item ORDER BY name"))) {
        cmb_sym.add_item(r.value(0).toString());
        item_rate_types.push_back(r.value(1).toInt());
        item_bag_weights.push_back(r.value(2).toDouble());
    }
    cmb_pkg.clear();
    cmb_pkg1.clear();
    for (const auto& r : db_conn.records(QStringLiteral("SELECT name FROM packing ORDER BY name"))) {
        cmb_pkg.add_item(r.value(0).toString());
        cmb_pkg1.add_item(r.value(0).toString());
    }
    cmb_qlty.clear();
    for (const auto& r : db_conn.records(QStringLiteral("SELECT name FROM quality ORDER BY name"))) cmb_qlty.add_item(r.value(0).toString());
    crate_type.clear();
    for (const auto& r : db_conn.records(QStringLiteral("SELECT name FROM crate ORDER BY name"))) crate_type.add_item(r.value(0).toString());
    for (ComboBox* l : {&cmb_sym, &cmb_pkg, &cmb_qlty, &crate_type, &cmb_pkg1})
        if (l->list_count() > 0) l->set_list_index(0);
}

void ArrivalForm::set_lot_grid_header() {
    grid_show.set_visible(true);
    grid_show.set_cols(33);
    if (grid_show.rows() < 1) grid_show.set_rows(1);
    for (int c = 0; c < 33; ++c) grid_show.set_text_matrix(0, c, QString::fromLatin1(kGridHeads[c]));
    grid_show.set_col_width(0, 500);
    grid_show.set_col_width(1, 0);
    grid_show.set_col_width(2, 1500);
    grid_show.set_col_width(9, 0);
    grid_show.set_col_width(10, 0);
    grid_show.set_col_width(6, 2500);
    if (!multi_farmer())
        for (int c = 11; c < 33; ++c) grid_show.set_col_width(c, 0);
}

void ArrivalForm::set_ratio_grid_header() {
    grid_chg.clear();
    grid_chg.set_rows(200);
    grid_chg.set_cols(6);
    const char* heads[] = {"Sno", "Packing", "Majuri chg", "Truck/bag", "Truck/Wt", "Bardana"};
    for (int c = 0; c < 6; ++c) grid_chg.set_text_matrix(0, c, QString::fromLatin1(heads[c]));
    int i = 1;
    for (const auto& r : db_conn.records(QStringLiteral("SELECT name FROM packing ORDER BY name"))) {
        if (i >= grid_chg.rows()) grid_chg.set_rows(i + 1);
        grid_chg.set_text_matrix(i, 0, QString::number(i));
        grid_chg.set_text_matrix(i, 1, r.value(0).toString());
        ++i;
    }
    grid_chg.set_col_width(0, 500);
    grid_chg.set_col_width(1, 1200);
    for (int c = 2; c < 6; ++c) grid_chg.set_col_width(c, 800);
    grid_chg.set_rows(i);
}

// ---- the arrival number ----------------------------------------------------------------------

void ArrivalForm::txt_s_no_LostFocus() {
    txt_s_no.set_enabled(false);
    for (TextBox* b : {&pur_gross, &pur_truck, &pur_majuri, &pur_other}) b->set_text(QString());
    const QString text = trim(txt_s_no.text());
    bool numeric = false;
    text.toDouble(&numeric);
    if (!numeric) {
        txt_s_no.set_text(QString());
        txt_s_no.set_enabled(true);
        txt_s_no.set_focus();
    }
    new_arrival = true;
    mnuprint.set_visible(false);
    mnusell.set_visible(false);
    const double n = val(txt_s_no.text());
    if (n > last_arrival_no + 1) {
        msg_box(QStringLiteral("Please enter Proper number"), vbOKOnly, vbCritical, QStringLiteral("Wrong no selection"));
        return;
    }
    if (n == last_arrival_no + 1) {
        // A new arrival inherits nothing of one shown before.
        kept = Header{};
        arrival_stored = false;
        header_gross = 0;
        return;
    }
    const auto h = (n == std::floor(n)) ? store().header(qint64(n)) : std::nullopt;
    if (!h) {
        msg_box(QStringLiteral("Wrong Selection"));
        txt_s_no.set_enabled(true);
        txt_s_no.set_focus();
        return;
    }
    const QSqlRecord& r = *h;
    new_arrival = false;
    arrival_stored = true;
    mnuprint.set_visible(true);
    if (!multi_farmer()) {
        header_gross = r.value("gross_sale").toDouble();
        gsale.set_caption(QStringLiteral("Gross = ") + format_number(r.value("gross_sale").toDouble(), kMoney12));
        exp.set_caption(QStringLiteral("Exp   = ") + format_number(r.value("tot_exp").toDouble(), kMoney12));
        nsale.set_caption(QStringLiteral("Net   = ") + format_number(r.value("net_sale").toDouble(), kMoney12));
        shown_net = val(format_number(r.value("net_sale").toDouble(), kMoney12));
    }
    kept = Header{};
    kept.bag_sold = r.value("bag_sold").toDouble();
    kept.lot_ret = r.value("lot_ret").toDouble();
    kept.lot_cold = r.value("lot_cold").toDouble();
    kept.lot_load = r.value("lot_load").toDouble();
    kept.stk_comp = r.value("stk_comp").toDouble();
    kept.no_print = r.value("no_print").toDouble();
    kept.gross_sale = r.value("gross_sale").toDouble();
    kept.date_r = r.value("date_r").toString();
    kept.bikri_amount = val(r.value("f_Date_stamp").toString());
    if (kept.bikri_amount != 0)
        msg_box(QStringLiteral("Please Take Care to change as Bikri Has been Already Issued"), vbOKOnly, vbCritical,
                QStringLiteral("Risky Work"));
    if (val(r.value("date_stamp").toString()) == 1) {
        msg_box(QStringLiteral("You Cannot Change Arrival Status as Party Ledger is already Credited"), vbOKOnly,
                vbInformation, QStringLiteral("Access Denied"));
        unload();
        return;
    }
    if (!r.value("f_date_r").isNull()) txt_remark.set_text(r.value("f_date_r").toString());
    select_by_code(cmb_prty1, farmer_codes, r.value("g_ldgr").toString());
    select_by_code(cmb_prty2, sender_codes, r.value("s_code").toString());
    select_by_code(cmb_prty3, cold_store_codes, r.value("c_code").toString());
    select_by_code(cmb_prty4, transport_codes, r.value("t_code").toString());
    txt_date.set_text(r.value("date").toString());
    tavro_tax.set_value(r.value("tavro_tax").toInt());
    commision.set_value(r.value("commision").toInt());
    txt_tno.set_text(r.value("truck_no").toString());
    txt_gpn.set_text(r.value("gate_pass_no").toString());
    multi_party.set_value(r.value("multi_f").toInt());
    Exp_all_party.set_value(r.value("exp_sub").toInt());
    bill_all_party.set_value(r.value("bill_sub").toInt());
    chk_pur.set_value(r.value("pur_flag").toInt());
    gcheck.set_value(r.value("pur_exp_auto").toInt());
    pur_gross.set_text(r.value("pur_gross").toString());
    pur_truck.set_text(r.value("pur_truck").toString());
    pur_majuri.set_text(r.value("pur_majuri").toString());
    pur_other.set_text(r.value("pur_other").toString());
    if (r.value("multi_f").toInt() == 1)
        msg_box(QStringLiteral("This Entry Has been done on Multi Farmer Module\rPlease Open Multi Farmer Module"), vbOKOnly,
                vbCritical, QStringLiteral("Module Selection"));
    if (r.value("pur_type").toInt() == 1) opt_in.set_value(true);
    else opt_out.set_value(true);
    load_arrival_lots();
    if (grid_show.rows() > 1) stripe_grid(grid_show, 0, 0);
    show_arrival_net();
    chk_pur_Click();
    show_arrival_totals();
}

void ArrivalForm::select_by_code(ComboBox& list, const QStringList& codes, const QString& code) {
    const QString want = ucase(trim(code));
    int at = 0;
    for (int i = 0; i < codes.size(); ++i)
        if (ucase(trim(codes[i])) == want) {
            at = i;
            break;
        }
    if (list.list_count() > 0) list.set_list_index(at);
}

void ArrivalForm::multi_party_Click() {
    const bool on = multi_party.value() == 1;
    bill_all_party.set_value(0);
    Exp_all_party.set_value(0);
    bill_all_party.set_enabled(on);
    Exp_all_party.set_enabled(on);
    if (on) {
        if (cmb_prty.list_count() > 0) cmb_prty.set_list_index(0);
        cmb_prty.set_enabled(true);
    } else {
        cmb_prty.set_text(cmb_prty1.text());
        cmb_prty.set_enabled(false);
    }
}

void ArrivalForm::chk_pur_Click() {
    const bool on = chk_pur.value() == 1;
    pur_exp.set_visible(on);
    for (Control* c : std::initializer_list<Control*>{&lbl_rate, &lbl_pamt, &pur_rate, &pur_amt, &pur_frame}) c->set_visible(on);
    grid_show.set_col_width(31, on ? 1000 : 0);
    grid_show.set_col_width(32, on ? 1000 : 0);
    show_arrival_totals();
}

void ArrivalForm::cmb_pkg_Click() {
    compute_lot_expenses();
    const bool crate = ucase(trim(cmb_pkg.text())) == QLatin1String("CRATE");
    lbl_crate.set_visible(crate);
    crate_type.set_visible(crate);
}

bool ArrivalForm::txt_lno_LostFocus() {
    if (!txt_lno.visible()) return true;
    const QString lot = ucase(trim(txt_lno.text()));
    if (lot.isEmpty()) {
        msg_box(QStringLiteral("Lot No Cant be Blank"), vbOKOnly, vbInformation, QStringLiteral("Invalid Lot No"));
        txt_lno.set_focus();
        return false;
    }
    for (int r = 1; r < grid_show.rows(); ++r) {
        if (changing_saved_lot && r == changed_lot_row) continue;
        if (ucase(trim(grid_show.text_matrix(r, 3))) == lot) {
            msg_box(QStringLiteral("Lot No Already Exist"), vbOKOnly, vbInformation, QStringLiteral("Duplicate lot"));
            txt_lno.set_focus();
            return false;
        }
    }
    return true;
}

// ---- figures ---------------------------------------------------------------------------------

void ArrivalForm::show_arrival_totals() {
    double bags = 0, weight = 0, purchase = 0;
    for (int r = 1; r < grid_show.rows(); ++r) {
        bags += val(grid_show.text_matrix(r, 4));
        weight += val(grid_show.text_matrix(r, 5));
        purchase += val(grid_show.text_matrix(r, 32));
    }
    gqty.set_caption(QStringLiteral("Tot Bag = ") + cstr(bags));
    gwt.set_caption(QStringLiteral("Tot Wt. = ") + cstr(weight));
    arrival_bag_total = round_half_even(bags);
    if (new_arrival) {
        computing_ = true;
        const double load = val(setup_text(QStringLiteral("load")));
        if (setup_int(QStringLiteral("agent")) != 0) {
            mjr_Exp.set_text(cstr(bags * load));
            if (setup_int(QStringLiteral("comm_agency")) == 0) post_exp.set_text(QStringLiteral("2"));
        }
        const int item = cmb_sym.list_index();
        if (variant_code == QLatin1String("QF") && setup_int(QStringLiteral("agent")) != 0 && item >= 0 &&
            item < int(item_bag_weights.size()))
            mjr_Exp.set_text(cstr(item_bag_weights[item] * bags));
        if (variant_code == QLatin1String("KT")) {
            mjr_Exp.set_text(cstr(bags * load));
            post_exp.set_text(QStringLiteral("0"));
        }
        computing_ = false;
    }
    show_arrival_net();
    pur_gross.set_text(format_number(purchase, kMoney11));
    compute_purchase_net();
}

void ArrivalForm::show_arrival_net() {
    arrival_gross_total = arrival_expense_total = arrival_net_total = grid_bag_sum = grid_weight_sum = 0;
    lot_key_list = QStringList{QString()};
    for (int i = 1; i < grid_show.rows(); ++i) {
        grid_show.set_text_matrix(i, 0, QString::number(i));
        lot_key_list << grid_show.text_matrix(i, 9);
        arrival_gross_total += val(grid_show.text_matrix(i, 10));
        arrival_expense_total += val(grid_show.text_matrix(i, 11));
        arrival_net_total += val(grid_show.text_matrix(i, 12));
        grid_bag_sum += val(grid_show.text_matrix(i, 4));
        grid_weight_sum += val(grid_show.text_matrix(i, 5));
    }
    if (multi_farmer()) {
        gsale.set_caption(QStringLiteral("Gross = ") + format_number(arrival_gross_total, kMoney12));
        exp.set_caption(QStringLiteral("Exp   = ") + format_number(arrival_expense_total, kMoney12));
        nsale.set_caption(QStringLiteral("Net   = ") + format_number(arrival_net_total, kMoney12));
        shown_net = arrival_net_total;
    }
}

void ArrivalForm::show_lot_net() {
    panel_expense_total = 0;
    for (size_t i = 0; i < expense_boxes_.size(); ++i)
        if (expense_boxes_[i] != &agent_chg) panel_expense_total += box(*expense_boxes_[i]);
    panel_net = header_gross - panel_expense_total;
    gsale.set_caption(QStringLiteral("Gross-> ") + format_number(header_gross, kMoney));
    exp.set_caption(QStringLiteral("Exp-> ") + format_number(panel_expense_total, kMoney));
    nsale.set_caption(QStringLiteral("Net-> ") + format_number(panel_net, kMoney));
    shown_net = panel_net;
}

void ArrivalForm::compute_lot_expenses() {
    if (computing_) return;
    auto s = store();
    const qint64 sno = qint64(val(txt_s_no.text()));
    LotExpenses figures;
    if (auto ratio = s.ratio_for(sno, cmb_pkg.text())) figures = lot_expenses(*ratio, box(txt_qty), box(txt_wt));
    if (!multi_farmer() && (figures.labour || figures.freight)) {
        // The panel holds the whole arrival: its labour and freight are the sum over the lots.
        std::vector<LotExpenses> all{figures};
        for (int r = 1; r < grid_show.rows(); ++r) {
            if (changing_saved_lot && r == changed_lot_row) continue;
            if (auto ratio = s.ratio_for(sno, grid_show.text_matrix(r, 6)))
                all.push_back(lot_expenses(*ratio, val(grid_show.text_matrix(r, 4)), val(grid_show.text_matrix(r, 5))));
        }
        figures = sum_expenses(all);
    }
    computing_ = true;
    if (figures.labour && !labour_typed) mjr_Exp.set_text(cstr(*figures.labour));
    if (figures.freight && !freight_typed) tran_exp.set_text(cstr(*figures.freight));
    computing_ = false;
    if (!pur_rate.visible()) return;
    computing_ = true;
    pur_amt.set_text(format_number(purchase_amount(item_rate_type, box(pur_rate), box(txt_qty), box(txt_wt)), kMoney));
    computing_ = false;
}

double ArrivalForm::purchase_extra() {
    if (variant_code != QLatin1String("ZDV")) return 0;
    return box(mjr_Exp) + box(tran_exp) + box(bardana) + box(bank_Exp) + box(sutli_exp) + box(post_exp);
}

void ArrivalForm::compute_purchase_net() {
    if (computing_) return;
    PurchaseInputs in{box(pur_gross), box(txt_per1), box(pur_truck), box(txt_per2), box(pur_majuri), box(pur_other),
                      purchase_extra(), rounded.value() == 1};
    const PurchaseFigures f = purchase_net(in);
    computing_ = true;
    if (in.per1 != 0) pur_truck.set_text(cstr(f.truck));
    if (in.per2 != 0) pur_majuri.set_text(cstr(f.majuri));
    pur_net.set_text(cstr(f.net));
    computing_ = false;
}

BillLine ArrivalForm::sale_panel_charges(const BillLineInputs& in) { return arrival::compute_bill_line(in); }

void ArrivalForm::compute_bill_line() {
    BillLineInputs in;
    in.bags = box(txt_qty);
    in.gross_wt = box(txt_gwt);
    in.deduction_per_bag = box(txt_dwt);
    in.rate = box(txt_rate);
    in.previous_amount = val(lbl_amt.caption());
    in.agent = setup_int(QStringLiteral("agent")) != 0;
    in.keep_charges = changing_saved_lot;
    in.market_fee = charge_market_fee;
    in.commission = charge_commission;
    in.load_tulai = setup_int(QStringLiteral("Load_tulai")) != 0;
    in.brokerage = cmb_agent.list_index() > 0 && in.agent;
    in.mtax_rate = param_mtax;
    in.comm_rate = param_comm;
    in.lbrl = param_lbrl;
    in.lbrt = param_lbrt;
    in.dal_rate = param_dal;
    in.mtax = box(txt_mtax);
    in.comm = box(txt_comm);
    in.labour = box(txt_lbr);
    in.tulai = box(txt_tulai);
    in.bardana = box(txt_bardana);
    in.dal = box(txt_dal);
    in.other = box(txt_other);
    in.disc = box(txt_disc);
    const BillLine b = sale_panel_charges(in);
    txt_nwt.set_text(cstr(b.net_wt));
    lbl_amt.set_caption(format_number(b.amount, kMoney11));
    if (!in.keep_charges) {
        txt_mtax.set_text(cstr(b.mtax));
        txt_comm.set_text(cstr(b.comm));
        txt_lbr.set_text(cstr(b.labour));
        txt_tulai.set_text(cstr(b.tulai));
        txt_bardana.set_text(cstr(b.bardana));
        txt_dal.set_text(cstr(b.dal));
    }
    lbl_net_amt.set_caption(format_number(b.net, kMoney11));
}

// ---- storing lots ----------------------------------------------------------------------------

Header ArrivalForm::header_from_controls() {
    Header h = kept;
    h.stk_no = qint64(val(txt_s_no.text()));
    h.date = txt_date.text();
    auto code = [](const ComboBox& l, const QStringList& codes) {
        const int i = l.list_index();
        return i >= 0 && i < codes.size() ? codes[i] : QString();
    };
    h.g_ldgr = code(cmb_prty1, farmer_codes);
    h.s_code = code(cmb_prty2, sender_codes);
    h.c_code = code(cmb_prty3, cold_store_codes);
    h.t_code = code(cmb_prty4, transport_codes);
    h.pur_flag = chk_pur.value() == 1 ? 1 : 0;
    h.pur_exp_auto = gcheck.value() == 1 ? 1 : 0;
    h.pur_type = opt_in.value() ? 1 : 0;
    h.tavro_tax = tavro_tax.value();
    h.commision = commision.value();
    h.exp_sub = Exp_all_party.value();
    h.bill_sub = bill_all_party.value();
    h.f_name = cmb_prty1.text();
    h.s_name = cmb_prty2.text();
    h.c_name = cmb_prty3.text();
    h.t_name = cmb_prty4.text();
    h.truck_no = txt_tno.text();
    h.gate_pass_no = txt_gpn.text();
    h.remark = txt_remark.text();
    h.first_item = grid_show.rows() > 1 ? grid_show.text_matrix(1, 2) : QString();
    h.pur_gross = box(pur_gross);
    h.pur_truck = box(pur_truck);
    h.pur_majuri = box(pur_majuri);
    h.pur_other = box(pur_other);
    h.pur_net = box(pur_net);
    h.lot_no = arrival_bag_total;
    show_lot_net();
    h.tot_exp = panel_expense_total;
    h.gross_sale = kept.gross_sale;
    h.net_sale = kept.gross_sale - panel_expense_total;
    h.f_date_u = loose_packing ? 1 : 0;
    h.per1 = box(txt_per1);
    h.per2 = box(txt_per2);
    return h;
}

// The header's guards; true when the header may be written. refused: a message was shown.
bool ArrivalForm::save_arrival(bool& refused) {
    refused = false;
    show_arrival_totals();
    if (grid_weight_sum == 0 && grid_bag_sum == 0) return false;
    if (lot_row < 1) {
        msg_box(QStringLiteral("There is Nothing to Save"), vbOKOnly, vbInformation, QStringLiteral("Save Error"));
        refused = true;
        return false;
    }
    const std::pair<ComboBox*, const char*> lists[] = {{&cmb_prty1, "F"}, {&cmb_prty2, "S"}, {&cmb_prty3, "C"}, {&cmb_prty4, "T"}};
    for (const auto& [list, letter] : lists)
        if (list->list_index() < 0) {
            msg_box(QStringLiteral("Please Select Propoer Entries ") + QLatin1String(letter));
            refused = true;
            return false;
        }
    if (!check_entry_date(txt_date.text())) {
        msg_box(QStringLiteral("Please Enter Proper Date"), vbOKOnly, vbInformation, QStringLiteral("Date Error"));
        txt_date.set_focus();
        refused = true;
        return false;
    }
    return true;
}

QString ArrivalForm::lot_party_code_for_store() {
    if (multi_party.value() == 1) {
        const int i = cmb_prty.list_index();
        if (i < 0 || i >= sub_party_codes.size()) {
            msg_box(QStringLiteral("Please Select sub-party name:"));
            return {};
        }
        return sub_party_codes[i];
    }
    const int i = cmb_prty1.list_index();
    if (i < 0 || i >= farmer_codes.size()) {
        msg_box(QStringLiteral("Please Select Main Farmer Name"));
        return {};
    }
    return farmer_codes[i];
}

Lot ArrivalForm::lot_from_row(int r) {
    Lot lot;
    lot.id = qint64(val(grid_show.text_matrix(r, 28)));
    lot.party = grid_show.text_matrix(r, 1);
    lot.item = grid_show.text_matrix(r, 2);
    lot.lot_no = grid_show.text_matrix(r, 3);
    lot.bags = grid_show.text_matrix(r, 4);
    lot.weight = grid_show.text_matrix(r, 5);
    lot.packing = grid_show.text_matrix(r, 6);
    lot.quality = grid_show.text_matrix(r, 7);
    lot.crate_type = grid_show.text_matrix(r, 8);
    for (size_t i = 0; i < expense_boxes_.size(); ++i) lot.expenses.push_back(box(*expense_boxes_[i]));
    lot.pur_rate = box(pur_rate);
    lot.pur_amt = box(pur_amt);
    lot.row = r;
    lot.truck_no = txt_tno.text();
    lot.party_code = grid_show.text_matrix(r, 29);
    return lot;
}

// Bad input is refused in the screen's words before anything is written; the fields keep their text.
bool ArrivalForm::check_lot_input() {
    auto refuse = [](TextBox& b, const QString& what) {
        msg_box(QStringLiteral("Please enter Proper ") + what, vbOKOnly, vbInformation, QStringLiteral("Invalid Entry"));
        b.set_focus();
        return false;
    };
    auto number_ok = [](const QString& t) {
        const QString s = trim(t);
        if (s.isEmpty()) return true;
        bool ok = false;
        const double v = s.toDouble(&ok);
        return ok && v >= 0 && v < 1e12;
    };
    if (!number_ok(txt_qty.text())) return refuse(txt_qty, QStringLiteral("Bags"));
    if (!number_ok(txt_wt.text())) return refuse(txt_wt, QStringLiteral("Weight"));
    if (pur_rate.visible() && !number_ok(pur_rate.text())) return refuse(pur_rate, QStringLiteral("Rate"));
    if (trim(txt_lno.text()).size() > kMaxText) return refuse(txt_lno, QStringLiteral("Lot No"));
    if (trim(txt_tno.text()).size() > 50) return refuse(txt_tno, QStringLiteral("Truck No"));
    for (TextBox* b : expense_boxes_)
        if (!number_ok(b->text())) return refuse(*b, QStringLiteral("Amount"));
    if (!check_entry_date(txt_date.text())) {
        msg_box(QStringLiteral("Please Enter Proper Date"), vbOKOnly, vbInformation, QStringLiteral("Date Error"));
        txt_date.set_focus();
        return false;
    }
    return true;
}

void ArrivalForm::store_lot_row() {
    const int r = int(lot_row);
    if (grid_show.rows() <= r) grid_show.set_rows(r + 1);
    grid_show.set_text_matrix(r, 0, QString::number(r));
    const QString texts[] = {cmb_prty.text(), cmb_sym.text(), txt_lno.text(), txt_qty.text(), txt_wt.text(),
                             cmb_pkg.text(),  cmb_qlty.text(), crate_type.visible() ? crate_type.text() : QString()};
    for (int c = 0; c < 8; ++c) grid_show.set_text_matrix(r, c + 1, texts[c]);
    loose_packing = ucase(trim(cmb_pkg.text())) == QLatin1String("LOOSE");
    for (size_t i = 0; i < expense_boxes_.size(); ++i)
        grid_show.set_text_matrix(r, profile_.expenses[i].grid_col, expense_boxes_[i]->text());
    if (r > 13) grid_show.set_top_row(std::max(1, grid_show.rows() - 7));
    // A refusal stores nothing; the row written above goes with the next reload.
    auto drop_unsaved_row = [this] {
        if (arrival_stored) load_arrival_lots();
    };
    lot_party_code = lot_party_code_for_store();
    if (lot_party_code.isEmpty()) {
        drop_unsaved_row();
        return;
    }
    grid_show.set_text_matrix(r, 29, lot_party_code);
    grid_show.set_text_matrix(r, 31, cstr(box(pur_rate)));
    grid_show.set_text_matrix(r, 32, cstr(box(pur_amt)));
    show_arrival_totals();
    bool refused = false;
    if (!save_arrival(refused)) {
        // A refused header stores no lot (an orphan lot could not be opened) and the form keeps
        // everything typed.
        if (!refused) msg_box(QStringLiteral("There is Nothing to Save"), vbOKOnly, vbInformation, QStringLiteral("Save Error"));
        drop_unsaved_row();
        return;
    }
    Lot lot = lot_from_row(r);
    if (!changing_saved_lot) lot.id = 0;
    const StoreResult res = store().store_lot(header_from_controls(), !arrival_stored, lot,
                                              changing_saved_lot ? saved_lot_code : QString(), !multi_farmer());
    grid_show.set_text_matrix(r, 9, res.key);
    lot_unique_code = res.key;
    after_store(res);
    stripe_grid(grid_show, 1, r);
    show_arrival_net();
}

void ArrivalForm::after_store(const StoreResult& r) {
    if (r.renumbered) {
        msg_box(QStringLiteral("Arrival No ") + txt_s_no.text() + QStringLiteral(" was taken by another entry; this arrival is No ") +
                    QString::number(r.stk_no),
                vbOKOnly, vbInformation, QStringLiteral("Arrival No"));
        txt_s_no.set_text(QString::number(r.stk_no));
    }
    arrival_stored = true;
    txt_s_no.set_enabled(false);
}

void ArrivalForm::load_arrival_lots() {
    const qint64 sno = qint64(val(txt_s_no.text()));
    const auto rows = store().lots(sno);
    if (rows.empty()) {
        msg_box(QStringLiteral("Wrong Selection "), vbOKOnly, vbCritical, QStringLiteral("Please Enter Items Entry"));
        if (ask_access_code(QStringLiteral("Password Change"))) {
            txt_s_no.set_enabled(false);
            txt_date.set_focus();
        } else {
            txt_s_no.set_enabled(true);
            txt_s_no.set_focus();
        }
        return;
    }
    grid_show.clear();
    grid_show.set_rows(1);
    set_lot_grid_header();
    lot_row = 1;
    const char* cols[] = {"party", "item", "lot_no", "bag", "wt", "packing", "quality", "crate_type", "unique_code",
                          "gross_sale", "tot_exp", "net_sale"};
    for (const auto& rec : rows) {
        const int r = int(lot_row);
        grid_show.set_rows(r + 1);
        for (int c = 0; c < 12; ++c) {
            const QVariant v = rec.value(QLatin1String(cols[c]));
            grid_show.set_text_matrix(r, c + 1, v.isNull() ? QString() : (v.typeId() == QMetaType::QString ? v.toString() : cstr(v.toDouble())));
        }
        for (const auto& e : profile_.expenses) grid_show.set_text_matrix(r, e.grid_col, cstr(rec.value(QLatin1String(e.column)).toDouble()));
        grid_show.set_text_matrix(r, 0, QString::number(r));
        grid_show.set_text_matrix(r, 28, rec.value("id").toString());
        grid_show.set_text_matrix(r, 29, rec.value("sub_code").toString());
        grid_show.set_text_matrix(r, 31, cstr(rec.value("pur_rate").toDouble()));
        grid_show.set_text_matrix(r, 32, cstr(rec.value("pur_amt").toDouble()));
        lot_row += 1;
    }
    if (lot_row > 13) grid_show.set_top_row(std::max(1, grid_show.rows() - 7));
    grid_show.set_row(1);
    if (!multi_farmer()) {
        computing_ = true;
        for (size_t i = 0; i < expense_boxes_.size(); ++i)
            expense_boxes_[i]->set_text(grid_show.text_matrix(1, profile_.expenses[i].grid_col));
        computing_ = false;
    }
    show_arrival_totals();
    show_arrival_net();
}

void ArrivalForm::clear_lot_entry() {
    for (TextBox* b : {&txt_lno, &txt_qty, &txt_wt, &pur_rate, &pur_amt}) b->set_text(QString());
    if (cmb_prty.visible() && cmb_prty.enabled()) cmb_prty.set_focus();
    else cmb_sym.set_focus();
    if (clearing_arrival || multi_farmer()) {
        computing_ = true;
        for (TextBox* b : expense_boxes_)
            if (b != &agent_chg) b->set_text(QString());
        computing_ = false;
        labour_typed = freight_typed = false;
    }
    grid_show.set_visible(true);
    show_arrival_totals();
}

// ---- commands --------------------------------------------------------------------------------

void ArrivalForm::Command1_Click() {
    changing_saved_lot = false;
    clearing_arrival = false;
    if (trim(cmb_prty.text()).isEmpty() || trim(cmb_sym.text()).isEmpty() ||
        (trim(txt_qty.text()).isEmpty() && trim(txt_wt.text()).isEmpty()))
        return;
    for (ComboBox* l : {&cmb_prty1, &cmb_prty2, &cmb_prty3, &cmb_prty4})
        if (l->list_index() < 0) {
            msg_box(QStringLiteral("Please Select Proper Names"));
            return;
        }
    if (multi_party.value() == 1 && cmb_prty.list_index() < 0) {
        msg_box(QStringLiteral("Please Select sub-party name:"));
        return;
    }
    if (multi_party.value() == 0 && cmb_prty.text() != cmb_prty1.text()) {
        msg_box(QStringLiteral("Select Farmer and Sub_farmer Again"));
        return;
    }
    if (!check_lot_input() || !txt_lno_LostFocus()) return;
    grid_show.set_rows(int(lot_row) + 1);
    const QString before = txt_s_no.text();
    const bool was_stored = arrival_stored;
    store_lot_row();
    if (!arrival_stored || (was_stored && before.isEmpty())) return;
    lot_row += 1;
    clear_lot_entry();
    show_arrival_net();
    load_arrival_lots();
}

void ArrivalForm::cmd_update_Click() {
    if (!check_lot_input() || !txt_lno_LostFocus()) return;
    const double keep = lot_row;
    lot_row = changed_lot_row;
    store_lot_row();
    for (Control* c : std::initializer_list<Control*>{&cmd_update, &cmd_delete, &mnusell}) c->set_visible(false);
    Command1.set_visible(true);
    lot_row = keep;
    changing_saved_lot = false;
    if (!editing_sale_line) clear_lot_entry();
    show_arrival_net();
    load_arrival_lots();
}

void ArrivalForm::cmd_delete_Click() {
    changing_saved_lot = false;
    if (msg_box(QStringLiteral("Are u sure want to delete this entry"), vbYesNo, vbNoIcon,
                QStringLiteral("Delete Confirmation")) != vbYes)
        return;
    const int r = changed_lot_row > 0 ? changed_lot_row : grid_show.row();
    const auto result = store().delete_lot(qint64(val(txt_s_no.text())), qint64(val(grid_show.text_matrix(r, 28))));
    if (result == ArrivalStore::DeleteResult::LastLot) {
        msg_box(QStringLiteral("Cannot Delete This Entry"), vbOKOnly, vbInformation);
        return;
    }
    if (result == ArrivalStore::DeleteResult::HasSales) {
        msg_box(QStringLiteral("This lot has sale entries; delete them first"), vbOKOnly, vbInformation,
                QStringLiteral("Cannot Delete This Entry"));
        return;
    }
    for (Control* c : std::initializer_list<Control*>{&cmd_update, &cmd_delete, &mnusell}) c->set_visible(false);
    Command1.set_visible(true);
    clear_lot_entry();
    load_arrival_lots();
}

void ArrivalForm::grid_show_DblClick() {
    const int r = grid_show.row();
    if (r < 1 || r >= grid_show.rows()) return;
    changing_saved_lot = true;
    changed_lot_row = r;
    saved_lot_code = grid_show.text_matrix(r, 9);
    Command1.set_visible(false);
    for (Control* c : std::initializer_list<Control*>{&cmd_update, &cmd_delete, &mnusell}) c->set_visible(true);
    const int sub = std::max<int>(0, sub_party_codes.indexOf(grid_show.text_matrix(r, 29)));
    if (cmb_prty.visible() && cmb_prty.enabled() && cmb_prty.list_count() > sub) cmb_prty.set_list_index(sub);
    computing_ = true;
    cmb_sym.set_text(grid_show.text_matrix(r, 2));
    txt_lno.set_text(grid_show.text_matrix(r, 3));
    txt_qty.set_text(grid_show.text_matrix(r, 4));
    txt_wt.set_text(grid_show.text_matrix(r, 5));
    if (!trim(grid_show.text_matrix(r, 6)).isEmpty()) cmb_pkg.set_text(grid_show.text_matrix(r, 6));
    if (!trim(grid_show.text_matrix(r, 7)).isEmpty()) cmb_qlty.set_text(grid_show.text_matrix(r, 7));
    pur_rate.set_text(grid_show.text_matrix(r, 31));
    pur_amt.set_text(grid_show.text_matrix(r, 32));
    if (multi_farmer())
        for (size_t i = 0; i < expense_boxes_.size(); ++i)
            expense_boxes_[i]->set_text(grid_show.text_matrix(r, profile_.expenses[i].grid_col));
    computing_ = false;
    if (multi_farmer()) {
        const auto rows = db_conn.records(QStringLiteral("SELECT bag, gwt, date, rate, tulai, dal, bardana, amt, mtax, comm, "
                                                         "client_code FROM %1 WHERE unique_code = ? LIMIT 1")
                                              .arg(store().table(profile_.sale_table)),
                                          {saved_lot_code});
        if (!rows.empty()) {
            const auto& s = rows.front();
            party_frame.set_visible(true);
            txt_sale_qty.set_text(cstr(s.value(0).toDouble()));
            txt_gwt.set_text(cstr(s.value(1).toDouble()));
            txt_sale_date.set_text(s.value(2).toString());
            txt_rate.set_text(cstr(s.value(3).toDouble()));
            txt_lbr.set_text(cstr(s.value(4).toDouble()));
            txt_dal.set_text(cstr(s.value(5).toDouble()));
            txt_bardana.set_text(cstr(s.value(6).toDouble()));
            lbl_amt.set_caption(format_number(s.value(7).toDouble(), kMoney11));
            txt_mtax.set_text(cstr(s.value(8).toDouble()));
            txt_comm.set_text(cstr(s.value(9).toDouble()));
            cmd_submit.set_visible(false);
            sale_update.set_visible(true);
            sale_delete.set_visible(true);
            editing_sale_line = true;
            cmb_client_name.set_list_index(std::max<int>(0, customer_codes.indexOf(s.value(10).toString())));
            for (Control* c : std::initializer_list<Control*>{&cmd_update, &cmd_delete, &mnusell}) c->set_visible(false);
        }
    }
    if (txt_lno.visible() && txt_lno.enabled()) txt_lno.set_focus();
}

void ArrivalForm::grid_show_KeyDown(int& key_code, int) {
    if (key_code == vbKeyReturn) {
        key_code = 0;
        grid_show_DblClick();
        return;
    }
    if (key_code != vbKeyDelete) return;
    key_code = 0;
    const int r = grid_show.row();
    if (r < 1 || val(grid_show.text_matrix(r, 28)) == 0) {
        load_arrival_lots();
        return;
    }
    changed_lot_row = r;
    cmd_delete_Click();
    changed_lot_row = 0;
}

void ArrivalForm::find_region() {
    store().add_region_if_missing(txt_station.text());
    load_regions();
    txt_station.set_text(QString());
}

void ArrivalForm::Command2_Click() {
    txt_entry.set_text(QString());
    const qint64 sno = qint64(val(txt_s_no.text()));
    bool refused = false;
    if (!save_arrival(refused)) {
        // A refused header keeps the arrival on the screen as typed.
        if (refused) return;
    } else {
        find_region();
        auto s = store();
        if (!multi_farmer()) {
            std::vector<double> values;
            for (TextBox* b : expense_boxes_) values.push_back(box(*b));
            s.save_lot_expenses(sno, values);
        }
        const StoreResult res = s.save_header(header_from_controls(), !arrival_stored);
        s.set_sale_type(res.stk_no);
        last_arrival_date = txt_date.text();
    }
    reset_for_next_arrival();
}

void ArrivalForm::reset_for_next_arrival() {
    txt_s_no.set_enabled(true);
    clearing_arrival = true;
    clear_lot_entry();
    clearing_arrival = false;
    grid_show.clear();
    grid_show.set_rows(1);
    show_arrival_totals();
    txt_remark.set_text(QString());
    Form_Load();
    set_lot_grid_header();
    if (setup_int(QStringLiteral("agent")) == 0) txt_tno.set_text(QString());
    header_gross = 0;
    txt_s_no.set_focus();
}

// ---- expense ratios --------------------------------------------------------------------------

void ArrivalForm::show_expense_ratios() {
    grid_chg.clear();
    grid_chg.set_rows(200);
    grid_chg.set_cols(7);
    const char* heads[] = {"Sno", "Packing", "Majuri", "Trk/bag", "Trk/Wt", "Bardana"};
    for (int c = 0; c < 6; ++c) grid_chg.set_text_matrix(0, c, QString::fromLatin1(heads[c]));
    const int widths[] = {500, 1200, 800, 800, 800, 800};
    for (int c = 0; c < 6; ++c) grid_chg.set_col_width(c, widths[c]);
    const qint64 sno = qint64(val(txt_s_no.text()));
    auto s = store();
    if (exp_refresh.value() == 1) s.delete_ratios(sno);
    const auto rows = sno > 0 ? s.ratios(sno) : std::vector<QSqlRecord>{};
    if (rows.empty()) {
        set_ratio_grid_header();
        return;
    }
    int i = 1;
    for (const auto& r : rows) {
        if (i >= grid_chg.rows()) grid_chg.set_rows(i + 1);
        grid_chg.set_text_matrix(i, 0, QString::number(i));
        grid_chg.set_text_matrix(i, 1, r.value("name").toString());
        grid_chg.set_text_matrix(i, 2, cstr(r.value("majuri").toDouble()));
        grid_chg.set_text_matrix(i, 3, cstr(r.value("trk_bag").toDouble()));
        grid_chg.set_text_matrix(i, 4, cstr(r.value("trk_wt").toDouble()));
        grid_chg.set_text_matrix(i, 5, cstr(r.value("bardana").toDouble()));
        post_fix.set_text(cstr(r.value("post").toDouble()));
        sutli_fix.set_text(cstr(r.value("sutli").toDouble()));
        brd_chk.set_value(r.value("bardana_this_truck").toInt());
        ++i;
    }
    grid_chg.set_rows(i);
}

void ArrivalForm::exp_but_Click() {
    if (val(txt_s_no.text()) <= 0) {
        msg_box(QStringLiteral("Please enter Proper number"), vbOKOnly, vbCritical, QStringLiteral("Wrong no selection"));
        return;
    }
    show_expense_ratios();
    chg_frame.set_visible(true);
}

void ArrivalForm::grid_chg_Click() {
    if (grid_chg.row() < 1 || grid_chg.col() < 2) return;
    grid_chg.place_over_cell(txt_entry);
    txt_entry.set_visible(true);
    txt_entry.set_text(grid_chg.text_matrix(grid_chg.row(), grid_chg.col()));
    txt_entry.set_focus();
}

void ArrivalForm::Command3_Click() {
    const QString t = trim(txt_s_no.text());
    bool numeric = false;
    const double n = t.toDouble(&numeric);
    // The firm's standing rates (group 0) are never replaced from here.
    if (!numeric || n <= 0 || n != std::floor(n)) {
        msg_box(QStringLiteral("Please enter Proper number"), vbOKOnly, vbCritical, QStringLiteral("Wrong no selection"));
        return;
    }
    chg_frame.set_visible(false);
    std::vector<Ratio> rows;
    for (int i = 1; i < grid_chg.rows(); ++i)
        rows.push_back(Ratio{grid_chg.text_matrix(i, 1), val(grid_chg.text_matrix(i, 2)), val(grid_chg.text_matrix(i, 3)),
                             val(grid_chg.text_matrix(i, 4)), val(grid_chg.text_matrix(i, 5))});
    store().replace_ratios(qint64(n), rows, box(post_fix), box(sutli_fix), brd_chk.value() == 1 ? 1 : 0);
}

// ---- prints ----------------------------------------------------------------------------------

void ArrivalForm::print_lot_statement() {
    store().fill_lot_statement(qint64(val(txt_s_no.text())), cmb_prty1.text(), txt_tno.text());
}

void ArrivalForm::run_print(const QString& templ) {
    print_lot_statement();
    crep.set_report_file_name(templ);
    crep.set_data_files(0, QStringLiteral("c:\\tavrox\\dbill.dbf"));
    crep.set_action(1);
}

void ArrivalForm::Command6_Click() { run_print(profile_.bill_template); }
void ArrivalForm::mnuprint_Click() { run_print(profile_.statement_template); }
void ArrivalForm::Label9_Click() { store().fill_sale_lines(qint64(val(txt_s_no.text()))); }

// ---- selling -----------------------------------------------------------------------------------

void ArrivalForm::mnusell_Click() {
    changing_saved_lot = false;
    const int r = changed_lot_row > 0 ? changed_lot_row : grid_show.row();
    if (r < 1 || r >= lot_key_list.size()) return;
    sell_lot = lot_key_list[r];
    sell_from_arrival = true;
    sell_packing = cmb_pkg.text();
    cmd_update.set_visible(false);
    cmd_delete.set_visible(false);
    clear_lot_entry();
    Command1.set_visible(true);
    entry_table = QStringLiteral("sale");
    if (load_registered_form(QStringLiteral("frm_daily")))
        if (Form* daily = loaded_form(QStringLiteral("frm_daily")))
            if (auto* set_no = daily->findChild<TextBox*>(QStringLiteral("txt_set_no"))) set_no->set_text(txt_s_no.text());
    mnusell.set_visible(false);
    if (!show_registered_form(QStringLiteral("frm_daily")))
        msg_box(QStringLiteral("Daily Sale Entry is not available in this version"));
}

void ArrivalForm::milo_Click() {
    changing_saved_lot = false;
    sale_sub_party = cmb_prty.text();
    sale_marka = txt_lno.text();
    sale_item = cmb_sym.text();
    party_frame.set_visible(true);
}

void ArrivalForm::Command8_Click() {
    if (trim(last_sale_date).isEmpty()) last_sale_date = format_date(clock::today());
    txt_sale_date.set_text(last_sale_date);
    Command1_Click();
    const int last = int(lot_row) - 1;
    if (last >= 1 && last < grid_show.rows()) {
        grid_show.set_row(last);
        changed_lot_row = last;
    }
    if (multi_farmer()) milo_Click();
    else mnusell_Click();
}

void ArrivalForm::cmb_client_name_LostFocus() {
    const int i = cmb_client_name.list_index();
    if (i < 0 || i >= customer_codes.size()) return;
    txt_code.set_text(customer_codes[i]);
    const bool cash = customer_codes[i] == QLatin1String("CASHSALE");
    Cash_name.set_visible(cash);
    lbl_cash.set_visible(cash);
}

void ArrivalForm::cmd_submit_Click() {
    bool q = false, g = false;
    trim(txt_sale_qty.text()).toDouble(&q);
    trim(txt_gwt.text()).toDouble(&g);
    if (!q && !g) {
        msg_box(QStringLiteral("Please enter Qty or Gross wt"));
        return;
    }
    if (!is_date(txt_date.text()) || !check_entry_date(txt_date.text())) {
        msg_box(QStringLiteral("Please Enter Proper Date"), vbOKOnly, vbInformation, QStringLiteral("Date Error"));
        return;
    }
    if (box(txt_rate) == 0) {
        const double a = val(input_box(QStringLiteral("Enter bulk Amount"), QStringLiteral("amount")));
        if (a > 0) {
            if (box(txt_nwt) > 0) txt_rate.set_text(cstr(a / box(txt_nwt)));
            else if (box(txt_qty) > 0) txt_rate.set_text(cstr(a / box(txt_qty)));
        }
    }
    compute_bill_line();
    if (val(lbl_amt.caption()) == 0) {
        msg_box(QStringLiteral("Nothing to Save"));
        return;
    }
    if (trim(txt_code.text()).isEmpty()) {
        msg_box(QStringLiteral("Select Customer Name"));
        return;
    }
    if (!editing_sale_line) {
        Command1_Click();
        if (lot_unique_code.isEmpty()) return;
    }
    // The line, its lot and its arrival are posted together, as the sale form posts a line.
    entry_table = QStringLiteral("SALE");
    const QString date = txt_date.text();
    sale::SaleLine line;
    line.client_code = txt_code.text();
    line.name = cmb_client_name.text();
    line.date = txt_date.text();
    line.date_stamp = txt_date.text();
    line.cash_name = Cash_name.text();
    line.agent = cmb_agent.text();
    // The lot number, so that the lot's recount counts the line.
    line.lot_id = sale_marka.isEmpty() ? txt_lno.text() : sale_marka;
    line.item_code = sale_item.isEmpty() ? cmb_sym.text() : sale_item;
    line.marka = line.lot_id;
    line.loading_customer_name = lot_unique_code;
    line.packing = cmb_pkg.text();
    line.bags = box(txt_sale_qty);
    line.gross_wt = box(txt_gwt);
    line.katt_per_bag = box(txt_dwt);
    line.net_wt = box(txt_nwt);
    line.rate = box(txt_rate);
    line.rate2 = box(txt_Rate2);
    line.amount = val(lbl_amt.caption());
    line.market_fee = box(txt_mtax);
    line.commission = box(txt_comm);
    line.brokerage = box(txt_dal);
    line.weighing = box(txt_tulai);
    line.labour = box(txt_lbr);
    line.bardana = box(txt_bardana);
    line.other_charges = box(txt_other);
    line.discount = box(txt_disc);
    line.net_amount = val(lbl_net_amt.caption());
    line.stk_no = qint64(val(txt_s_no.text()));
    line.origin = sale::kOriginArrivalForm;
    line.purchased_arrival = chk_pur.value() == 1;
    try {
        arrival::sale_line_poster().post_line(db_conn, profile_.sale_table, firm_no, line);
    } catch (const sale::LineRefused& refused) {
        msg_box(refused.message());
        return;
    }
    if (cmb_prty.visible() && cmb_prty.enabled()) cmb_prty.set_focus();
    else txt_qty.set_focus();
    for (TextBox* b : {&txt_sale_qty, &txt_nwt, &txt_dwt, &txt_rate, &txt_lbr, &txt_bardana, &txt_other, &txt_gwt, &Cash_name, &txt_code})
        b->set_text(QString());
    if (cmb_client_name.list_count() > 0) cmb_client_name.set_list_index(0);
}

// ---- SMS ---------------------------------------------------------------------------------------

void ArrivalForm::sms_check_Click() {
    if (auto sums = store().sale_sums(qint64(val(trim(txt_s_no.text()))))) {
        sms_bags = round_half_even(sums->first);
        sms_weight = sums->second;
    }
}

void ArrivalForm::mbl_text_KeyUp() {
    txt_sms.set_text(farmer_sms_text(txt_tno.text(), txt_date.text(), sms_bags, sms_weight, shown_net, company_name));
    txt_sms.set_visible(true);
}

void ArrivalForm::Command11_Click() {
    sms.txtNumber.set_text(mbl_text.text());
    smsframe.set_visible(true);
    const QStringList parts = sms_parts(txt_sms.text());
    sms.txtMessage.set_text(parts.front());
    if (msg_box(QStringLiteral("Want to Send SMS to this Person"), vbYesNo, vbNoIcon, QStringLiteral("SMS Permission")) == vbYes) {
        sms.btnSend_Click();
        if (parts.size() > 1) {
            sms.txtMessage.set_text(parts[1]);
            sms.btnSend_Click();
        }
    }
    smsframe.set_visible(false);
    txt_sms.set_visible(false);
    txt_sms.set_text(QString());
}

} // namespace tavro
