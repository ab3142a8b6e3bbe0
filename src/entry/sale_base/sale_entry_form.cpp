#include "entry/sale_base/sale_entry_form.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QTimer>
#include <cmath>

#include "core/access_code.h"
#include "masters/party_search_quick.h"
#include "core/setup_access.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/utils.h"
#include "platform/db/date_column.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/vb.h"

namespace tavro::sale {

namespace {
const QString kAmountFormat = QStringLiteral("###########.#0");
// Figures beyond this are typing slips, not produce.
constexpr double kLargestFigure = 1e9;
} // namespace

SaleEntryForm::SaleEntryForm(const SaleEntryProfile& profile, const QString& mode_text)
    : profile_(profile), mode_(entry_mode(mode_text)) {
    set_key_preview(true);
    lay_out();
    txt_set_no.on_key_down([this](int& k, int) {
        if (k == 'L' || k == 'S') {
            lot_number_mode = k == 'L';
            txt_set_no.set_back_color(lot_number_mode ? rgb(0, 0, 255) : rgb(255, 255, 0));
            txt_set_no.set_fore_color(lot_number_mode ? rgb(255, 0, 0) : vbBlack);
            lbl_Set_no.set_caption(lot_number_mode ? QStringLiteral("Lot No") : QStringLiteral("Arrival No"));
            txt_set_no.set_text(QString());
            k = 0;
        } else if (k == vbKeyReturn) {
            if (lot_number_mode) find_lot_by_number();
            else open_arrival_box();
            k = 0;
        } else if (k == vbKeyEscape && val(txt_set_no.text()) == 0) {
            k = 0;
            QTimer::singleShot(0, this, [this] { unload(); });
        }
    });
    // The arrival box taking the focus lays the day grid out afresh for the mode.
    txt_set_no.on_got_focus([this] { set_bill_grid_header(); });
    cmb_client_name.on_click([this] {
        const int i = cmb_client_name.list_index();
        if (i >= 0 && i < static_cast<int>(customer_codes.size())) txt_clnt_code.set_text(customer_codes[i]);
        const bool every_account = mode_.is_crate() && Option3.value();
        lbl_group.set_visible(every_account);
        if (every_account && i >= 0 && i < static_cast<int>(customer_acc_groups.size()))
            lbl_group.set_caption(customer_acc_groups[i]);
        customer_picked();
        if (variant_code == QLatin1String("KT")) {
            crate_reason.set_visible(true);
            crate_reason.set_caption(QStringLiteral("Truck no"));
        }
        const bool cash = txt_clnt_code.text() == QLatin1String("CASHSALE");
        Cash_name.set_visible(cash);
        lbl_cash.set_visible(cash);
        if (!cash && Cash_name.list_count() > 0) Cash_name.set_list_index(0);
        const int l = cmb_stock.list_index();
        if (mode_.is("LOAD") && l >= 0 && l < static_cast<int>(lots.size())) txt_rate.set_text(cstr(lots[l].pur_rate));
    });
    cmb_client_name.on_got_focus([this] {
        cmb_stock.set_visible(!mode_.is_crate());
        cmb_agent.set_width(2000);
    });
    cmb_client_name.on_lost_focus([this] { cmb_client_name_LostFocus(); });
    cmb_stock.on_key_up([this](int&, int) { take_lot_packing(); });
    cmb_stock.on_lost_focus([this] { take_lot_packing(); });
    // A packing box once entered is not left without a packing.
    cmb_pkg.on_lost_focus([this] {
        if (cmb_pkg.list_index() < 0 && cmb_pkg.list_count() > 0)
            QTimer::singleShot(0, this, [this] { cmb_pkg.set_focus(); });
    });
    trad_type.on_click([this] { trad_type_Click(); });
    mview.on_date_click([this](const QDate& d) { dt_Edit.set_text(d.toString(QStringLiteral("dd/MM/yyyy"))); });
    trd_check.on_click([this] { trd_frame.set_visible(trd_check.value() == 1); });
    chk_marka.on_click([this] { chk_marka_Click(); });
    txt_date.on_got_focus([this] { txt_date.set_back_color(vbYellow); });
    txt_date.on_lost_focus([this] { txt_date.set_back_color(vbWhite); });
    mtax_check.on_click([this] { compute_entry_line(); });
    comm_check.on_click([this] { compute_entry_line(); });
    txt_qty.on_lost_focus([this] { txt_qty_LostFocus(); });
    txt_gwt.on_lost_focus([this] { show_average_weight(); });
    txt_nwt.on_got_focus([this] { compute_entry_line(); });
    txt_nwt.on_lost_focus([this] {
        compute_entry_line();
        show_average_weight();
    });
    for (TextBox* box : {&txt_dwt, &LBR_CHG}) box->on_lost_focus([this] { compute_entry_line(); });
    txt_bardana.on_lost_focus([this] { compute_entry_line(); });
    txt_rate.on_lost_focus([this] { txt_rate_LostFocus(); });
    for (TextBox* box : {&txt_qty, &txt_gwt, &txt_dwt, &txt_rate, &LBR_CHG, &txt_lbr, &txt_tulai, &txt_other,
                         &txt_bardana, &txt_mtax, &txt_comm, &txt_dal})
        box->on_key_up([this](int&, int) { compute_entry_line(); });
    // Fields that keep their own colours as they take and leave the focus.
    for (Control* c : std::initializer_list<Control*>{&cmb_stock, &cmb_pkg, &txt_dwt, &LBR_CHG, &txt_marka, &txt_date})
        c->set_focus_colours(false);
    cmd_submit.on_click([this] { cmd_submit_Click(); });
    cmd_update.on_click([this] { cmd_update_Click(); });
    Command1.on_click([this] { Command1_Click(); });
    Command15.on_click([this] { Command15_Click(); });
    donotrefresh.on_click([this] { donotrefresh_Click(); });
    last_five.on_click([this] { show_entry_lines(); });
    Option4.on_click([this] { apply_look(profile_.look1); });
    Option5.on_click([this] { apply_look(profile_.look2); });
    for (OptionButton* o : {&Option1, &Option2, &Option3}) o->on_click([this] { load_customers(); });
    Label3.on_click([this] { show_entry_lines(); });
    cmb_search.on_key_down([this](int& k, int) {
        if (k != vbKeyReturn) return;
        // The list commits its choice first; the grid follows it.
        QTimer::singleShot(0, this, [this] {
            grid_order = std::max(0, cmb_search.list_index());
            set_bill_grid_header();
            show_entry_lines();
            if (grid_order == 3) Option4.set_value(true);
            else Option5.set_value(true);
        });
    });
    grid_show.on_key_down([this](int& k, int) {
        const int r = grid_show.row();
        if (r < 1 || r >= grid_show.rows()) return;
        const qint64 id = grid_show.text_matrix(r, 1).toLongLong();
        if (id <= 0) return;
        if (k == vbKeyReturn) {
            load_entry_line(id);
            k = 0;
        } else if (k == vbKeyDelete) {
            edit_line_id = id;
            delete_entry_line();
            k = 0;
        }
    });
    grid_show.on_dbl_click([this] {
        const int r = grid_show.row();
        if (r >= 1 && r < grid_show.rows() && grid_show.text_matrix(r, 1).toLongLong() > 0)
            load_entry_line(grid_show.text_matrix(r, 1).toLongLong());
    });
    grid_show.on_click([this] {
        const int r = grid_show.row();
        if (setup_int(QStringLiteral("agent")) == 1 && r >= 1 && r < grid_show.rows())
            grid_show.set_tool_tip(grid_show.text_matrix(r, 24));
    });
    // Every line field's keys go through one place: the field's own action, then the flow. A
    // variant that connects its own key handler to one of these fields takes that field over.
    QStringList keyed{QStringLiteral("txt_clnt_code"), QStringLiteral("cmb_client_name"), QStringLiteral("Cash_name")};
    for (const FocusRule& r : profile_.focus_rules) keyed << QString::fromLatin1(r.field);
    keyed.removeDuplicates();
    for (const QString& name : keyed)
        if (Control* c = control(name)) c->on_key_down([this, c](int& k, int shift) { field_key_down(*c, k, shift); });
    apply_focus_chain();
}

void SaleEntryForm::apply_focus_chain() {
    std::vector<Control*> flow;
    for (const QString& name : profile_.focus_chain)
        if (Control* c = control(name)) flow.push_back(c);
    set_flow(flow);
}

void SaleEntryForm::lay_out() {
    auto* g = new QGridLayout(this);
    g->addWidget(Label5, 0, 0, 1, 8);
    int r = 1;
    g->addWidget(lbl_Set_no, r, 0);
    g->addWidget(txt_set_no, r, 1);
    g->addWidget(lbl_date, r, 2);
    g->addWidget(dt_Edit, r, 3);
    g->addWidget(dfarmer, r, 4);
    g->addWidget(dtransport, r, 5);
    g->addWidget(mtax_check, r, 6);
    g->addWidget(comm_check, r, 7);
    ++r;
    int c = 0;
    for (CheckBox* b : {&STK_ASK, &check_pkg, &qty_check, &chk_marka, &trd_check, &brd_chk, &imported, &net_Rate})
        g->addWidget(*b, r, c++);
    ++r;
    const std::vector<std::pair<Label*, Control*>> fields = {
        {&lbl_date, &txt_date},       {&lbl_Code, &txt_clnt_code},    {&lbl_prty, &cmb_client_name},
        {&lbl_stock, &cmb_stock},     {&lbl_agent, &cmb_agent},       {&lbl_qty, &txt_qty},
        {&Label2, &cmb_pkg},          {&lbl_gwt, &txt_gwt},           {&lbl_dwt, &txt_dwt},
        {&lbl_nwt, &txt_nwt},         {&lbl_rate, &txt_rate},         {&lbl_rate2, &txt_Rate2},
        {&lbl_lbr_chg, &LBR_CHG},     {&lbl_lbr, &txt_lbr},           {&lbl_tulai, &txt_tulai},
        {&lbl_tavrotax, &txt_mtax},   {&lbl_commision, &txt_comm},    {&lbl_dalali, &txt_dal},
        {&lbl_uc, &txt_user_charge},  {&lbl_bardana, &txt_bardana},   {&lbl_other, &txt_other},
        {&lbl_disc, &txt_disc},       {&lbl_cash, &Cash_name},        {&lbl_marka, &txt_marka},
        {&lbl_reason, &cmb_reason}};
    c = 0;
    for (const auto& [caption, control] : fields) {
        // The date's caption sits by the arrival; the line's own date box is captioned by its place.
        if (caption != &lbl_date) g->addWidget(*caption, r, c);
        g->addWidget(*control, r + 1, c);
        if (++c == 8) {
            c = 0;
            r += 2;
        }
    }
    r += 2;
    auto* trade = new QVBoxLayout(trd_frame);
    trade->addWidget(trad_type);
    trade->addWidget(txt_trd_type);
    g->addWidget(trd_frame, r, 0);
    g->addWidget(cmb_load_cust, r, 1);
    auto* crate = new QVBoxLayout(crate_reason);
    crate->addWidget(txt_crt_reason);
    g->addWidget(crate_reason, r, 2);
    auto* parties = new QHBoxLayout(actype);
    for (OptionButton* o : {&Option1, &Option2, &Option3}) parties->addWidget(*o);
    g->addWidget(actype, r, 3, 1, 2);
    g->addWidget(avgwt, r, 5);
    g->addWidget(mview, r + 1, 0, 1, 2);
    g->addWidget(lbl_bal, r, 6);
    g->addWidget(lbl_group, r + 1, 6);

    ++r;
    g->addWidget(Label3, r, 0);
    g->addWidget(lbl_amt, r, 1);
    g->addWidget(Label6, r, 2);
    g->addWidget(lbl_net_amt, r, 3);
    g->addWidget(diff_label, r, 4);
    g->addWidget(cmd_submit, r, 5);
    g->addWidget(cmd_update, r, 6);
    g->addWidget(Command1, r, 7);
    ++r;
    g->addWidget(grid_show, r, 0, 1, 8);
    ++r;
    auto* totals = new QHBoxLayout(Frame3);
    for (Label* l : {&gqty, &ggwt, &gnetwt, &ggamt, &gnetamt, &GLBR, &gmtax, &gcomm, &gbrd})
        totals->addWidget(*l);
    g->addWidget(Frame3, r, 0, 1, 6);
    g->addWidget(bal_label, r, 6);
    g->addWidget(stklabel, r, 7);
    ++r;
    g->addWidget(cmb_search, r, 0);
    g->addWidget(donotrefresh, r, 1);
    g->addWidget(last_five, r, 2);
    auto* looks = new QHBoxLayout(look_frame);
    looks->addWidget(Option4);
    looks->addWidget(Option5);
    g->addWidget(look_frame, r, 3);
    g->addWidget(Command15, r, 4);
    for (const char* item : {"", "Lot No", "Marka", "Party", "Item"}) cmb_search.add_item(QString::fromLatin1(item));
    for (const char* item : {"Purchase Sale A/c", "Cold Storage A/c", "Loading A/c"})
        trad_type.add_item(QString::fromLatin1(item));
    Option1.set_value(true);
    cmd_update.set_visible(false);
    txt_Rate2.set_visible(false);
    lbl_rate2.set_visible(false);
    Cash_name.set_visible(false);
    lbl_cash.set_visible(false);
    last_five.set_visible(false);
    cmb_load_cust.set_visible(false);
    crate_reason.set_visible(false);
    actype.set_visible(false);
    lbl_group.set_visible(false);
}

namespace {
// The layout, the given one or one nested in it, that holds the widget.
QLayout* holder_of(QLayout* layout, QWidget* w) {
    if (!layout) return nullptr;
    if (layout->indexOf(w) >= 0) return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* inner = holder_of(layout->itemAt(i)->layout(), w)) return inner;
    return nullptr;
}
} // namespace

void SaleEntryForm::take_place_of(Control& moving, Control& place) {
    QWidget* a = moving.widget();
    QWidget* b = place.widget();
    const char* kPlace = "tavro_in_place_of";
    if (a->property(kPlace).value<quintptr>() == reinterpret_cast<quintptr>(b)) return;
    QLayout* la = holder_of(a->parentWidget() ? a->parentWidget()->layout() : nullptr, a);
    QLayout* lb = holder_of(b->parentWidget() ? b->parentWidget()->layout() : nullptr, b);
    if (!la || la != lb) return;   // only places of one layout are exchanged
    if (auto* grid = qobject_cast<QGridLayout*>(la)) {
        int ra, ca, rsa, csa, rb, cb, rsb, csb;
        grid->getItemPosition(grid->indexOf(a), &ra, &ca, &rsa, &csa);
        grid->getItemPosition(grid->indexOf(b), &rb, &cb, &rsb, &csb);
        grid->removeWidget(a);
        grid->removeWidget(b);
        grid->addWidget(a, rb, cb, rsb, csb);
        grid->addWidget(b, ra, ca, rsa, csa);
    } else if (auto* row = qobject_cast<QBoxLayout*>(la)) {
        const int ia = row->indexOf(a), ib = row->indexOf(b);
        row->removeWidget(a);
        row->removeWidget(b);
        // Fill the lower place first so the higher index still counts from the same start.
        if (ia < ib) {
            row->insertWidget(ia, b);
            row->insertWidget(ib, a);
        } else {
            row->insertWidget(ib, a);
            row->insertWidget(ia, b);
        }
    } else {
        return;
    }
    a->setProperty(kPlace, QVariant::fromValue(reinterpret_cast<quintptr>(b)));
    b->setProperty(kPlace, QVariant::fromValue(reinterpret_cast<quintptr>(a)));
}

void SaleEntryForm::Form_Load() {
    set_caption(profile_.form_caption + QStringLiteral("          ") + company_name);
    if (!check_ledger_defined()) {
        // Nothing to sell to: the form does not open (the program goes on).
        refused_ = true;
        QTimer::singleShot(0, this, [this] { unload(); });
        return;
    }
    rules.mtax = param_mtax;
    rules.comm = param_comm;
    rules.user = param_user;
    rules.dal = param_dal;
    rules.lbrl = param_lbrl;
    rules.lbrt = param_lbrt;
    rules.agent_setting = setup_int(QStringLiteral("agent")) == 1;
    rules.load_tulai = setup_int(QStringLiteral("Load_tulai")) == 1;
    const QString firm_code = setup_text(QStringLiteral("firm_code")).trimmed();
    rules.kt = firm_code == QLatin1String("KT");
    rules.vwq = firm_code == QLatin1String("VWQ");
    load_charge_rates(db_conn, rules);
    trd_check.set_value(1);
    trd_frame.set_visible(true);
    mview.set_value(QDate::currentDate());
    set_entry_mode_fields();
    txt_date.set_input_mask(QStringLiteral("99/99/9999"));
    set_bill_grid_header();
    show_last_arrival_no();
    set_mode_screen();
    load_customers();
    if (mode_.exactly("trans") || mode_.exactly("load")) {
        if (cmb_client_name.list_count() > 0) cmb_client_name.set_list_index(0);
    }
    trad_type.set_list_index(0);
    // The window names the program, the firm and its year, whoever opened it.
    set_caption(kProgramTitle + QStringLiteral("     ") + company_name + QStringLiteral(" ( ") +
                QString::number(fin_start_year) + QLatin1Char('-') + QString::number(fin_end_year) + QLatin1Char(')'));
    if (firm_code == QLatin1String("ZDV")) lbl_dalali.set_caption(QStringLiteral("Sch"));
}

// The next arrival number: one past the highest the mode's lines carry (1 when none).
void SaleEntryForm::show_last_arrival_no() {
    if (mode_.table_base.isEmpty()) return;
    const QVariant last = db_conn.scalar(
        QStringLiteral("SELECT MAX(stk_no) FROM %1").arg(firm_table_name(mode_.table_base, firm_no)));
    txt_set_no.set_text(QString::number(last.isNull() ? 1 : last.toLongLong() + 1));
}

// The line fields the settings switch off, then the mode's captions.
void SaleEntryForm::set_entry_mode_fields() {
    txt_marka.set_visible(false);
    chk_marka.set_visible(true);
    if (mode_.exactly("bikri")) {
        lbl_Code.set_visible(false);
        lbl_prty.set_visible(false);
    }
    if (setup_int(QStringLiteral("netwt")) == 0) {
        // The one weight typed is then the net weight.
        for (Control* c : std::initializer_list<Control*>{&lbl_dwt, &txt_dwt, &lbl_nwt, &txt_nwt}) c->set_visible(false);
        lbl_gwt.set_caption(QStringLiteral("Net Wt"));
    }
    if (setup_int(QStringLiteral("agent")) == 0) {
        lbl_agent.set_visible(false);
        cmb_agent.set_visible(false);
    }
    LBR_CHG.set_visible(true);
    if (setup_int(QStringLiteral("iscode")) == 0) {
        lbl_Code.set_visible(false);
        txt_clnt_code.set_visible(false);
    }
    if (setup_int(QStringLiteral("Load_tulai")) == 0) {
        lbl_tulai.set_visible(false);
        txt_tulai.set_visible(false);
    }
    set_entry_mode_captions();
}

// Captions, lists and visibility by the mode and the firm variant; run again for every arrival.
void SaleEntryForm::set_entry_mode_captions() {
    if (variant_code == QLatin1String("KT")) {
        LBR_CHG.set_text(setup_text(QStringLiteral("tulai")));
        lbl_dalali.set_caption(QStringLiteral("B.CHG"));
    }
    crate_reason.set_visible(false);
    if (mode_.is_crate()) {
        crate_reason.set_visible(true);
        txt_qty.set_width(1200);
        actype.set_visible(true);   // whose list the buyer box shows
    }
    if (mode_.exactly("trans")) {
        // The buyer box stays: a transfer still names whom the bags go to.
        for (Control* c : std::initializer_list<Control*>{&lbl_agent, &lbl_prty, &Label3, &lbl_rate, &Label2, &cmb_agent, &cmb_pkg})
            c->set_visible(false);
        trd_check.set_value(0);
        trd_frame.set_visible(false);
    }
    if (mode_.exactly("load") || mode_.exactly("trans")) {
        lbl_reason.set_visible(true);
        cmb_reason.set_visible(true);
        cmb_reason.clear();
        cmb_reason.add_item(QStringLiteral("Return / Khot"));
        cmb_reason.add_item(QStringLiteral("Send to Cold"));
        lbl_cash.set_visible(false);
        Cash_name.set_visible(false);
        lbl_reason.set_caption(QStringLiteral("Transfer Reason"));
        if (mode_.exactly("load")) cmb_reason.add_item(QStringLiteral("Sale"));
        cmb_reason.set_list_index(mode_.exactly("load") ? 2 : 0);
    } else {
        lbl_reason.set_visible(false);
        cmb_reason.set_visible(false);
    }
    if (mode_.is_crate()) {
        trd_check.set_value(0);
        trd_frame.set_visible(false);
        for (Control* c : std::initializer_list<Control*>{&lbl_nwt, &txt_nwt, &lbl_gwt, &txt_gwt, &lbl_stock, &cmb_stock,
                                                          &txt_dwt, &lbl_dwt, &lbl_date, &dt_Edit})
            c->set_visible(false);
        const char* set_no = "Crate Issue";
        const char* banner = "Caret Issue Entry";
        if (mode_.kind == ModeKind::CrateReceipt) {
            set_no = "Crate Rec";
            banner = "Caret Receive Entry";
        } else if (mode_.kind == ModeKind::CrateOpening) {
            set_no = "Crate Opening";
            banner = "Caret Opening";
        }
        lbl_Set_no.set_caption(QString::fromLatin1(set_no));
        Label5.set_caption(QString::fromLatin1(banner));
    }
    if (variant_code == QLatin1String("QJ")) {
        STK_ASK.set_value(1);
        check_pkg.set_value(1);
    }
}

// The screen of the mode as the form shows it: the banner, and what each kind of entry asks for.
void SaleEntryForm::set_mode_screen() {
    const bool bikri = mode_.is("BIKRI");
    chk_marka.set_value(bikri ? 1 : 0);
    txt_marka.set_visible(bikri);
    if (mode_.kind == ModeKind::Sale) Label5.set_caption(QStringLiteral("Sale Entry   Sale Entry  Sale Entry   Sale Entry "));
    if (mode_.exactly("bikri")) {
        Label5.set_caption(QStringLiteral("Bikri Entry"));
        trd_check.set_value(0);
        trd_frame.set_visible(false);
        cmb_client_name.set_visible(false);
        txt_date.set_visible(false);
    }
    if (bikri)
        for (Control* c : std::initializer_list<Control*>{&mtax_check, &comm_check, &donotrefresh}) c->set_visible(false);
    if (mode_.exactly("trans") || mode_.exactly("load")) {
        Label5.set_caption(QStringLiteral("Stock Transfer Entry"));
        trd_check.set_value(1);
        trd_frame.set_visible(true);
        for (Control* c : std::initializer_list<Control*>{&cmb_stock, &cmb_client_name, &txt_date}) c->set_visible(true);
        for (Control* c : std::initializer_list<Control*>{&lbl_tavrotax, &lbl_commision, &lbl_dalali, &txt_mtax, &txt_comm, &txt_dal})
            c->set_visible(false);
    }
    if (mode_.is("LOAD")) {
        lbl_tavrotax.set_caption(QStringLiteral("Bags"));
        lbl_commision.set_caption(QStringLiteral("Net Wt."));
        for (Control* c : std::initializer_list<Control*>{&lbl_tavrotax, &lbl_commision, &txt_mtax, &txt_comm}) c->set_visible(true);
        lbl_bardana.set_caption(QStringLiteral("Rate"));
        Label3.set_caption(QStringLiteral("Iss Amt"));
        Label6.set_caption(QStringLiteral("Rec Amt"));
        lbl_lbr.set_visible(false);
        txt_lbr.set_visible(false);
    }
    cmb_reason.on_click([this] { transfer_is_return = cmb_reason.list_index() == 0; });
    transfer_is_return = cmb_reason.list_index() == 0;
}

// Back from the quick party window: on with the buyer. Otherwise, with no arrival open, the
// arrival box (an arrival in hand keeps the field the clerk was in).
void SaleEntryForm::Form_Activate() {
    if (refused_) return;
    if (new_party_requested) {
        new_party_requested = false;
        if (cmb_client_name.visible() && cmb_client_name.enabled()) {
            cmb_client_name.set_focus();
            return;
        }
    }
    if (open_arrival == 0) txt_set_no.set_focus();
}

void SaleEntryForm::Form_Unload(int& cancel) {
    if (refused_) return;
    if (msg_box(QStringLiteral("Are you sure you want to quit?"), vbYesNo, vbQuestion,
                QStringLiteral("Tavro MIS ")) == vbNo)
        cancel = 1;
}

void SaleEntryForm::Form_KeyDown(int& key_code, int shift) {
    const Control* focused = active_control();
    for (const FormKey& fk : profile_.form_keys)
        if (fk.key == key_code && fk.shift == shift &&
            (!fk.field || (focused && focused->name() == QLatin1String(fk.field)))) {
            key_code = 0;
            run_form_action(fk.action);
            return;
        }
}

bool SaleEntryForm::check_ledger_defined() {
    if (db_conn.scalar(QStringLiteral("SELECT 1 FROM tbl_client LIMIT 1")).isValid()) return true;
    msg_box(QStringLiteral("No Ledger Defined"), vbOKOnly, vbInformation, QStringLiteral("Operational Error"));
    return false;
}

void SaleEntryForm::close_arrival() {
    open_arrival = 0;
    lots.clear();
    cmb_stock.clear();
    agent_codes.clear();
    cmb_agent.clear();
    editing_line = false;
    cmd_update.set_visible(false);
    cmd_submit.set_visible(true);
    grid_show.set_rows(1);
    gqty.set_caption(QString());
    ggamt.set_caption(QString());
    stklabel.set_caption(QString());
    dfarmer.set_caption(QString());
    dtransport.set_caption(QString());
    arrival_closed();
}

void SaleEntryForm::open_arrival_box() {
    tax_warning_off = false;
    const QString text = txt_set_no.text().trimmed();
    bool numeric = false;
    const qint64 stk_no = text.toLongLong(&numeric);
    if (!numeric || stk_no <= 0) return;
    close_arrival();
    const auto rows = db_conn.records(
        QStringLiteral("SELECT * FROM %1 WHERE stk_no = ? LIMIT 1").arg(firm_table_name(QStringLiteral("stock1"), firm_no)),
        {stk_no});
    if (rows.empty() && mode_.is_crate()) {
        // Crate lines need no arrival: an empty entry for today with the placeholder lot.
        open_arrival = stk_no;
        txt_date.set_text(today_text);
        load_customers();
        load_bardana_rates();
        lots = {LotEntry{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), 1, 1, 1, 1, 0}};
        cmb_stock.add_item(QStringLiteral("No Item"));
        cmb_stock.set_list_index(0);
        show_entry_lines();
        txt_date.set_focus();
        return;
    }
    if (rows.empty()) {
        msg_box(QStringLiteral("No Arrival entry found"), vbOKOnly, vbInformation, QStringLiteral("No Arrival Defined"));
        txt_set_no.set_focus();
        return;
    }
    const QSqlRecord& h = rows.front();
    if (variant_code == QLatin1String("ZU") && val(h.value(QStringLiteral("date_Stamp")).toString().trimmed()) == 1) {
        msg_box(QStringLiteral("You Cant Change This Entry as Party ledger already credited"), vbOKOnly, vbInformation,
                QStringLiteral("Entry Access Denied"));
        txt_set_no.set_focus();
        return;
    }
    if (h.value(QStringLiteral("multi_f")).toInt() == 1 && !mode_.is_crate()) {
        msg_box(QStringLiteral("This Entry Has been done on Multiple Arrival Module\rPlease Open General Arrival  Module"),
                vbOKOnly, vbCritical, QStringLiteral("Wrong Module Selection"));
        if (msg_box(QStringLiteral("Sure Want to Change The Entry type"), vbYesNo, vbNoIcon,
                    QStringLiteral("Confirm Change entry")) == vbYes &&
            !ask_access_code(QStringLiteral("Password Change"))) {
            // A wrong code refuses the opening; other screens keep their work.
            msg_box(QStringLiteral("Wrong password: the arrival is not opened."), vbOKOnly, vbExclamation,
                    QStringLiteral("Password Change"));
            txt_set_no.set_focus();
            return;
        }
    }
    if (!mode_.is_crate() && h.value(QStringLiteral("no_print")).toInt() > 0 &&
        msg_box(QStringLiteral("Bill has been Already Printed\rWant to Open this entry for modification"), vbYesNo,
                vbNoIcon, QStringLiteral("Entry change/view confirmation")) == vbNo) {
        // Not opened: nothing of an earlier arrival stays behind to be saved under this number.
        txt_set_no.set_focus();
        return;
    }
    open_arrival = stk_no;
    arrival_bags = h.value(QStringLiteral("lot_no")).toDouble();
    arrival_returned = h.value(QStringLiteral("lot_ret")).toDouble();
    arrival_to_cold = h.value(QStringLiteral("lot_cold")).toDouble();
    arrival_loaded = h.value(QStringLiteral("lot_load")).toDouble();
    sale_limit = arrival_sale_limit();
    set_entry_mode_captions();
    dt_Edit.set_text(h.value(QStringLiteral("date")).toString());
    txt_date.set_text(mode_.is_crate() ? today_text : h.value(QStringLiteral("date")).toString());
    dfarmer.set_caption(h.value(QStringLiteral("f_name")).toString());
    dtransport.set_caption(h.value(QStringLiteral("t_name")).toString());
    purchased_arrival = h.value(QStringLiteral("pur_flag")).toInt() == 1;
    mtax_check.set_value(h.value(QStringLiteral("tavro_tax")).toInt() == 1 ? 1 : 0);
    comm_check.set_value(h.value(QStringLiteral("commision")).toInt() == 1 ? 1 : 0);
    stock_warning_off = false;
    load_agents();
    show_entry_lines();
    editing_line = false;
    arrival_opened(h);
    txt_date.set_focus();
}

void SaleEntryForm::find_lot_by_number() {
    lot_candidates.clear();
    for (const auto& r : db_conn.records(
             QStringLiteral("SELECT s_no, party FROM %1 WHERE UPPER(TRIM(lot_no)) = UPPER(TRIM(?)) ORDER BY s_no DESC")
                 .arg(firm_table_name(QStringLiteral("stock2"), firm_no)),
             {txt_set_no.text()}))
        lot_candidates.push_back({r.value(0).toLongLong(), r.value(1).toString()});
    if (lot_candidates.empty()) {
        msg_box(QStringLiteral("Lot No Not Found"), vbOKOnly, vbInformation, QStringLiteral("Lot Not found"));
        return;
    }
    // The pick list reads lot_candidates and answers with lot_chosen.
    if (!::tavro::show_form(QStringLiteral("lot_search")))
        msg_box(QStringLiteral("lot_search is not available in this version"), vbOKOnly, vbInformation);
}

void SaleEntryForm::lot_chosen(qint64 stk_no) {
    lot_number_mode = false;
    lbl_Set_no.set_caption(QStringLiteral("Arrival No"));
    txt_set_no.set_text(QString::number(stk_no));
    txt_set_no.set_focus();
}

// One party list: its names into the box and its codes (and account groups) beside them. Parties
// without a name are passed over, so a code always belongs to the entry at its index.
namespace {
bool fill_party_list(ComboBox& box, std::vector<QString>& codes, std::vector<QString>* groups, const QString& sql,
                     const QVariantList& binds) {
    const auto rows = db_conn.records(sql, binds);
    if (rows.empty()) return false;
    box.clear();
    codes.clear();
    if (groups) groups->clear();
    for (const auto& r : rows) {
        if (r.value(1).toString().trimmed().isEmpty()) continue;   // a party without a name is not listed
        box.add_item(r.value(1).toString());
        codes.push_back(r.value(0).toString());
        if (groups) groups->push_back(r.value(2).toString());
    }
    if (box.list_count() > 0) box.set_list_index(0);
    return true;
}
} // namespace

void SaleEntryForm::load_customers() {
    // The buyers: the screen's groups; in the crate modes the farmers or every account on request.
    QStringList groups = customer_groups();
    if (mode_.is_crate() && Option2.value()) groups = {profile_.farmer_group};
    if (mode_.is_crate() && Option3.value()) groups.clear();
    QString where;
    QVariantList binds;
    if (!groups.isEmpty()) {
        QStringList marks;
        for (const QString& g : groups) {
            marks << QStringLiteral("?");
            binds << g;
        }
        where = QStringLiteral("WHERE client_group IN (%1) ").arg(marks.join(QLatin1Char(',')));
    }
    const QString parties = QStringLiteral("SELECT code, name, acc_group FROM tbl_client %1ORDER BY name");
    if (!fill_party_list(cmb_client_name, customer_codes, &customer_acc_groups, parties.arg(where), binds)) {
        msg_box(QStringLiteral("No Customer Available for Sale"), vbOKOnly, vbCritical, QStringLiteral("Customer not Found"));
        return;
    }
    // Without a list of their own, the loading customers are the buyers.
    cmb_load_cust.clear();
    for (int i = 0; i < cmb_client_name.list_count(); ++i) cmb_load_cust.add_item(cmb_client_name.list(i));
    loading_customer_codes = customer_codes;
    if (cmb_load_cust.list_count() > 0) cmb_load_cust.set_list_index(0);
    if (mode_.is_crate()) cmb_client_name.set_back_color(vbYellow);
    if (mode_.exactly("bikri")) cmb_client_name_LostFocus();
    const QString group = QStringLiteral("SELECT code, name, acc_group FROM tbl_client WHERE client_group = ? ORDER BY name");
    std::vector<QString> cash;
    if (!fill_party_list(Cash_name, cash, nullptr, group, {profile_.cash_party_group})) {
        msg_box(QStringLiteral("No Petty Customer Available for Sale"), vbOKOnly, vbCritical,
                QStringLiteral("Customer not Found"));
        return;
    }
    cash_party_codes = cash;
    if (setup_int(QStringLiteral("load_cust")) == 0) return;
    std::vector<QString> loading;
    if (!fill_party_list(cmb_load_cust, loading, nullptr, group, {profile_.loading_customer_group})) {
        msg_box(QStringLiteral("No Loading Customer Available for Sale"), vbOKOnly, vbCritical,
                QStringLiteral("Loading Customer not Found"));
        return;
    }
    loading_customer_codes = loading;
}

void SaleEntryForm::show_arrival_lots() {
    lots.clear();
    cmb_stock.clear();
    const auto rows = db_conn.records(
        QStringLiteral("SELECT l.lot_no, l.item, l.packing, l.party, l.bag, l.bal_qty, l.wt, 0, "
                       "COALESCE(i.rate_type, 0) FROM %1 l LEFT JOIN item i ON UPPER(TRIM(i.name)) = UPPER(TRIM(l.item)) "
                       "WHERE l.s_no = ? ORDER BY l.comm_ret, l.id")
            .arg(firm_table_name(QStringLiteral("stock2"), firm_no)),
        {open_arrival});
    double listed = 0;
    for (const auto& r : rows) {
        if (r.value(3).toString().isEmpty()) continue;
        LotEntry e{r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                   r.value(4).toDouble(), r.value(5).toDouble(), r.value(6).toDouble(), r.value(7).toDouble(),
                   r.value(8).toInt()};
        listed += e.bags;
        QString text = ::tavro::left(e.item, 11).trimmed();
        text += repeat_text(13 - e.item.trimmed().size(), QStringLiteral(" "));
        const QString q = cstr(mode_.exactly("bikri") ? e.bags : e.balance);
        text += q + repeat_text(6 - q.size(), QStringLiteral(" ")) + e.party;
        cmb_stock.add_item(text);
        lots.push_back(e);
    }
    if (rows.empty())
        msg_box(QStringLiteral("No stock Available for Sale"), vbOKOnly, vbCritical, QStringLiteral("item not Found"));
    if (!lots.empty()) cmb_stock.set_list_index(0);
    stklabel.set_caption(format_number(listed, QStringLiteral("####")));
    arrival_lot_bags = listed;
}

void SaleEntryForm::load_agents() {
    load_customers();
    show_arrival_lots();
    agent_codes = {QString()};
    cmb_agent.clear();
    cmb_agent.add_item(QString());   // the first entry stands for no agent
    for (const auto& r : db_conn.records(
             QStringLiteral("SELECT code, name FROM tbl_client WHERE client_group = ? AND name <> '' ORDER BY name"),
             {profile_.agent_group})) {
        agent_codes.push_back(r.value(0).toString());
        cmb_agent.add_item(r.value(1).toString());
    }
    cmb_agent.set_list_index(0);
    load_bardana_rates();
}

// The packings of the line and their bardana per bag: the arrival's own rates when its first
// rate row says the truck has them, else the packing master with no bardana of its own (crate
// modes: the crate packings only).
void SaleEntryForm::load_bardana_rates() {
    bardana_this_truck = false;
    bardana_per_bag.clear();
    packing_keys.clear();
    cmb_pkg.clear();
    actype.set_visible(false);
    const QString ratios = firm_table_name(QStringLiteral("exp_ratio"), firm_no);
    const QVariant flag = db_conn.scalar(QStringLiteral("SELECT bardana_this_truck FROM %1 WHERE sno = ? LIMIT 1").arg(ratios),
                                         {open_arrival});
    bardana_this_truck = flag.isValid() && flag.toInt() != 0;
    const bool crate = mode_.is_crate();
    if (crate) {
        bardana_this_truck = false;
        cmb_client_name.set_width(4500);
        lbl_prty.set_caption(QStringLiteral("Party"));
        for (Control* c : std::initializer_list<Control*>{&ggwt, &ggamt, &gmtax, &GLBR, &gnetamt, &gbrd, &gcomm, &trd_check})
            c->set_visible(false);
        actype.set_visible(true);
    }
    std::vector<QSqlRecord> rows;
    if (bardana_this_truck) {
        rows = db_conn.records(QStringLiteral("SELECT name, name, bardana FROM %1 WHERE sno = ? ORDER BY name").arg(ratios),
                               {open_arrival});
    } else {
        QString sql = QStringLiteral("SELECT id, name, 0 FROM packing ");
        if (crate) {
            sql += QStringLiteral("WHERE UPPER(LEFT(TRIM(name), 5)) = 'CRATE' ");
            check_pkg.set_value(1);
        }
        rows = db_conn.records(sql + QStringLiteral("ORDER BY name"));
    }
    if (rows.empty()) {
        msg_box(QStringLiteral("No Packnig defined"), vbOKOnly, vbCritical,
                bardana_this_truck ? QStringLiteral("Packing not Found in stock") : QStringLiteral("Packing not Found"));
        return;
    }
    int chosen = 0;
    for (const auto& r : rows) {
        const QString name = r.value(1).toString();
        if (name.trimmed().isEmpty()) continue;
        if (name.trimmed().compare(sell_packing.trimmed(), Qt::CaseInsensitive) == 0)
            chosen = static_cast<int>(packing_keys.size());
        cmb_pkg.add_item(name);
        packing_keys.push_back(r.value(0).toString());
        bardana_per_bag.push_back(r.value(2).toDouble());
    }
    if (cmb_pkg.list_count() > 0) cmb_pkg.set_list_index(chosen);
    // Sold from an arrival's line: the packing stays the one handed over.
    if (sell_from_arrival) cmb_pkg.set_enabled(false);
}

void SaleEntryForm::compute_entry_line() {
    ChargeInputs in;
    in.date = parse_date_text(txt_date.text()).value_or(QDate());
    in.bags = val(txt_qty.text());
    in.gross = val(txt_gwt.text());
    in.katt = val(txt_dwt.text());
    in.rate = val(txt_rate.text());
    in.labour_per_bag = val(LBR_CHG.text());
    in.labour = val(txt_lbr.text());
    in.weighing = val(txt_tulai.text());
    in.bardana = val(txt_bardana.text());
    in.other = val(txt_other.text());
    in.discount = val(txt_disc.text());
    in.previous_amount = val(lbl_amt.caption());
    in.previous_rate_caption = lbl_rate.caption();
    in.tax_ticked = in.charge_mtax = mtax_check.value() == 1;
    in.charge_comm = comm_check.value() == 1;
    in.bardana_ticked = brd_chk.value() == 1;
    in.imported = imported.value() == 1;
    in.net_rate = net_Rate.value() == 1;
    in.agent_chosen = cmb_agent.list_index() > 0;
    const int p = cmb_pkg.list_index();
    in.packing_chosen = p >= 0;
    in.bardana_per_bag = p >= 0 && p < static_cast<int>(bardana_per_bag.size()) ? bardana_per_bag[p] : 0;
    in.editing = editing_line;
    in.purchased_arrival = purchased_arrival;
    const int l = cmb_stock.list_index();
    in.rate_type = l >= 0 && l < static_cast<int>(lots.size()) ? lots[l].rate_type : 0;
    in.imported_amount = imported_amount;
    in.received_bags = val(txt_mtax.text());
    in.received_net_wt = val(txt_comm.text());
    in.received_rate = val(txt_bardana.text());
    const QString firm_code = setup_text(QStringLiteral("firm_code")).trimmed();
    const ChargeFunction fn = profile_.charges(mode_, firm_code);
    const ChargeFigures f = fn(in, rules);

    if (f.user_notice && !user_charge_warned && fn == compute_general) {
        user_charge_warned = true;
        msg_box(kUserNoticeText, vbOKOnly, vbInformation, kUserNoticeTitle);
    }
    if (!f.fee_notice.isEmpty() && !tax_warning_off &&
        msg_box(fee_notice_text(f.fee_notice), vbYesNo, vbNoIcon, kFeeNoticeTitle) == vbNo)
        tax_warning_off = true;

    txt_nwt.set_text(cstr(f.net_wt));
    lbl_amt.set_caption(format_number(f.amount, kAmountFormat));
    lbl_rate.set_caption(f.rate_caption);
    txt_lbr.set_text(cstr(f.labour));
    if (mode_.kind == ModeKind::Load) {
        lbl_net_amt.set_caption(format_number(f.net, kAmountFormat));
        diff_label.set_caption(QStringLiteral("Profit          ") + format_number(f.profit, kAmountFormat));
        return;
    }
    txt_tulai.set_text(cstr(f.weighing));
    txt_mtax.set_text(f.market_fee == 0 ? QStringLiteral("0") : format_number(f.market_fee, kAmountFormat));
    txt_comm.set_text(f.commission == 0 ? QStringLiteral("0") : format_number(f.commission, kAmountFormat));
    txt_user_charge.set_text(cstr(f.user_charge));
    txt_dal.set_text(f.brokerage == 0 ? QStringLiteral("0") : format_number(f.brokerage, QStringLiteral("########.#0")));
    if (f.bardana_look != BardanaLook::Unchanged) {
        txt_bardana.set_text(cstr(f.bardana));
        txt_bardana.set_back_color(f.bardana_look == BardanaLook::Computed ? vbRed : vbGreen);
        if (f.bardana_look == BardanaLook::Computed) txt_bardana.set_fore_color(vbWhite);
    }
    lbl_net_amt.set_caption(rules.vwq ? format_number(f.net, QStringLiteral("#########.#0"))
                                      : format_number(f.net, kAmountFormat));
}

void SaleEntryForm::txt_clnt_code_Enter() {
    const QString code = txt_clnt_code.text().trimmed();
    for (int i = 0; i < static_cast<int>(customer_codes.size()); ++i)
        if (customer_codes[i].compare(code, Qt::CaseInsensitive) == 0) {
            cmb_client_name.set_list_index(i);
            return;
        }
}

void SaleEntryForm::txt_qty_LostFocus() {
    const int l = cmb_stock.list_index();
    const bool lot_chosen = l >= 0 && l < static_cast<int>(lots.size());
    if (variant_code == QLatin1String("WY") && lot_chosen && lots[l].weight != 0)
        txt_gwt.set_text(cstr(val(txt_qty.text()) * lots[l].weight));
    if (qty_check.value() == 1 && txt_qty.text().trimmed().isEmpty()) {
        QTimer::singleShot(0, this, [this] { txt_qty.set_focus(); });
        return;
    }
    if (!lot_chosen || open_arrival == 0) return;
    // Transfers, bikri, loading and crates leave the lots' stock as the arrival's business.
    const bool checked = !(mode_.kind == ModeKind::Trans || mode_.kind == ModeKind::Bikri ||
                           mode_.kind == ModeKind::Load || mode_.is_crate());
    if (!checked || stock_warning_off || editing_line) return;
    // The warning reads the lot's balance now, so another clerk's sales count.
    SaleLineStore store(db_conn, mode_, firm_no);
    const auto balance = store.lot_balance(open_arrival, lots[l].lot_no);
    if (balance && val(txt_qty.text()) > *balance) {
        if (msg_box(QStringLiteral("No Stock Available for sale"), vbOKCancel, vbExclamation,
                    QStringLiteral("Stock Error")) == vbCancel)
            stock_warning_off = true;
        QTimer::singleShot(0, this, [this] { cmb_stock.set_focus(); });
    }
}

// An imported rate is revised down by 5.66447 % (the user charge then falls on the amount at the
// imported rate); a rate left at 0 may come from a bulk amount.
void SaleEntryForm::txt_rate_LostFocus() {
    imported_amount = 0;
    if (imported.value() == 1) {
        const bool revise = !editing_line || msg_box(QStringLiteral("Want to Revise Imported Rate"), vbYesNo, vbNoIcon,
                                                     QStringLiteral("Rate Revision")) == vbYes;
        if (revise) {
            const double rate = val(txt_rate.text());
            imported_amount = rate * val(txt_nwt.text());
            txt_rate.set_text(format_number(rate - rate * 5.66447 / 100, QStringLiteral("#######.#00000")));
            txt_rate.set_back_color(vbRed);
        }
    } else {
        txt_rate.set_back_color(vbWhite);
    }
    if (mode_.exactly("load") || mode_.exactly("trans") || mode_.is_crate()) return;
    if (val(txt_rate.text()) == 0) {
        const double amount = val(input_box(QStringLiteral("Enter bulk Amount"), QStringLiteral("amount")));
        if (amount > 0) {
            const double nwt = val(txt_nwt.text()), qty = val(txt_qty.text());
            if (nwt > 0) txt_rate.set_text(cstr(amount / nwt));
            else if (qty > 0) txt_rate.set_text(cstr(amount / qty));
        }
    }
    compute_entry_line();
}

bool SaleEntryForm::number_box_ok(TextBox& box, const QString& what, bool required) {
    const QString t = box.text().trimmed();
    bool ok = true;
    const double v = t.isEmpty() ? 0 : t.toDouble(&ok);
    QString problem;
    if (!ok) problem = what + QStringLiteral(" must be a number.");
    else if (v < 0) problem = what + QStringLiteral(" cannot be negative.");
    else if (v > kLargestFigure || !std::isfinite(v)) problem = what + QStringLiteral(" is too large.");
    else if (required && v == 0) problem = what + QStringLiteral(" is required.");
    if (problem.isEmpty()) return true;
    msg_box(problem, vbOKOnly, vbExclamation, QStringLiteral("Wrong Figure"));
    box.set_focus();
    return false;
}

bool SaleEntryForm::figures_are_sound() {
    const bool rate_needed = mode_.kind == ModeKind::Sale;
    return number_box_ok(txt_qty, QStringLiteral("Bags"), false) && number_box_ok(txt_gwt, QStringLiteral("Gross weight"), false) &&
           number_box_ok(txt_dwt, QStringLiteral("Katt weight"), false) &&
           number_box_ok(txt_rate, QStringLiteral("Rate"), rate_needed) &&
           number_box_ok(LBR_CHG, QStringLiteral("Labour per bag"), false) &&
           number_box_ok(txt_other, QStringLiteral("Other charges"), false) &&
           number_box_ok(txt_bardana, QStringLiteral("Bardana"), false);
}

SaleLine SaleEntryForm::line_from_fields() const {
    SaleLine l;
    l.client_code = txt_clnt_code.text();
    l.name = cmb_client_name.text();
    l.date = txt_date.text();
    const bool kt = setup_text(QStringLiteral("firm_code")).trimmed() == QLatin1String("KT");
    const int cash = Cash_name.list_index();
    if (!kt && !mode_.is_crate()) {
        const bool cash_sale = l.client_code == QLatin1String("CASHSALE") && cash >= 0 &&
                               cash < static_cast<int>(cash_party_codes.size());
        l.cash_code = cash_sale ? cash_party_codes[cash] : QString();
        l.cash_name = cash_sale ? Cash_name.text() : QString();
    }
    l.agent = cmb_agent.text();
    const int a = cmb_agent.list_index();
    if (a > 0 && a < static_cast<int>(agent_codes.size())) l.ag_code = agent_codes[a];
    const int lot = cmb_stock.list_index();
    if (lot >= 0 && lot < static_cast<int>(lots.size())) {
        l.lot_id = lots[lot].lot_no;
        l.item_code = lots[lot].item;
    }
    l.marka = txt_marka.text();
    const QString u = l.client_code.trimmed().toUpper();
    if (u != QLatin1String("SPECIAL") && u != QLatin1String("LOAD")) {
        l.trade_type = QString();
    } else if (const int t = trad_type.list_index(); t >= 0 && t <= 2) {
        static const char* const kinds[] = {"PURSALE", "COLD", "LOAD"};
        l.trade_type = QString::fromLatin1(kinds[t]);
        const int c = cmb_load_cust.list_index();
        if (t == 2 && c >= 0 && c < static_cast<int>(loading_customer_codes.size())) {
            l.loading_customer = loading_customer_codes[c];
            l.loading_customer_name = cmb_load_cust.text();
        }
    }
    l.packing = cmb_pkg.text();
    l.bags = val(txt_qty.text());
    l.gross_wt = val(txt_gwt.text());
    l.katt_per_bag = val(txt_dwt.text());
    l.net_wt = val(txt_nwt.text());
    l.rate = val(txt_rate.text());
    const double rate2 = val(txt_Rate2.text());
    l.rate2 = !txt_Rate2.visible() || rate2 == 0 ? l.rate : rate2;
    l.amount = val(lbl_amt.caption());
    l.market_fee = val(txt_mtax.text());
    l.commission = val(txt_comm.text());
    l.brokerage = val(txt_dal.text());
    l.weighing = val(txt_tulai.text());
    l.labour = val(txt_lbr.text());
    l.discount = mode_.kind == ModeKind::Load ? val(lbl_net_amt.caption()) - val(lbl_amt.caption()) : val(txt_disc.text());
    l.bardana = val(txt_bardana.text());
    l.user_charge = val(txt_user_charge.text());
    l.other_charges = val(txt_other.text());
    l.net_amount = val(lbl_net_amt.caption());
    l.stk_no = open_arrival;
    l.purchased_arrival = purchased_arrival;
    return l;
}

void SaleEntryForm::cmd_submit_Click() {
    if (open_arrival == 0) {
        msg_box(QStringLiteral("Open an arrival first."), vbOKOnly, vbInformation);
        txt_set_no.set_focus();
        return;
    }
    if (txt_qty.text().trimmed().isEmpty() && txt_gwt.text().trimmed().isEmpty()) return;
    if (!check_entry_date(txt_date.text()) || !is_date(txt_date.text())) {
        msg_box(QStringLiteral("Please Enter Proper Date"), vbOKOnly, vbInformation, QStringLiteral("Date Error"));
        txt_date.set_focus();
        return;
    }
    if (!figures_are_sound()) return;
    compute_entry_line();
    const bool exempt = mode_.exactly("load") || mode_.exactly("trans");
    if (!exempt && val(lbl_amt.caption()) == 0 && val(txt_qty.text()) == 0 && val(txt_nwt.text()) == 0) return;
    const QString code = txt_clnt_code.text().trimmed();
    if (code.isEmpty()) {
        cmb_client_name.set_focus();
        return;
    }
    bool known = false;
    for (const QString& c : customer_codes) known = known || c.compare(code, Qt::CaseInsensitive) == 0;
    if (!known && code != QLatin1String("CASHSALE")) {
        msg_box(QStringLiteral("No buyer has the code ") + code + QStringLiteral("."), vbOKOnly, vbExclamation,
                QStringLiteral("Wrong Code"));
        txt_clnt_code.set_focus();
        return;
    }
    try {
        save_line(line_from_fields(), editing_line ? std::optional<qint64>(edit_line_id) : std::nullopt);
    } catch (const LineRefused& e) {
        msg_box(e.message(), vbOKOnly);
        cmb_stock.set_focus();
        return;
    }
    if (editing_line) {
        editing_line = false;
        edit_line_id = -1;
        cmd_update.set_visible(false);
        cmd_submit.set_visible(true);
    }
    clear_bill_line();
    txt_marka.set_text(QString());
    show_entry_lines();
    const int keep = cmb_stock.list_index();
    show_arrival_lots();
    if (keep >= 0 && keep < cmb_stock.list_count()) cmb_stock.set_list_index(keep);
    if (chk_marka.value() == 1 && mode_.is("BIKRI")) txt_marka.set_focus();
    else if (chk_marka.value() == 1 || cmb_client_name.visible()) cmb_client_name.set_focus();
    else txt_qty.set_focus();
}

qint64 SaleEntryForm::save_line(const SaleLine& line, std::optional<qint64> id) {
    SaleLineStore store(db_conn, mode_, firm_no);
    return store.save(line, id, transfer_is_return);
}

bool SaleEntryForm::remove_line(qint64 id) {
    SaleLineStore store(db_conn, mode_, firm_no);
    return store.remove(id);
}

void SaleEntryForm::cmd_update_Click() {
    if (!editing_line) return;
    cmd_submit_Click();
    // A refused change stays open with what was typed, the focus where the refusal put it.
    if (!editing_line) grid_show.set_focus();
}

void SaleEntryForm::load_entry_line(qint64 id) {
    const auto rows = db_conn.records(
        QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(firm_table_name(mode_.table_base, firm_no)), {id});
    if (rows.empty()) return;
    const QSqlRecord& r = rows.front();
    editing_line = true;
    edit_line_id = id;
    cmd_submit.set_visible(false);
    cmd_update.set_visible(true);
    // The grid row of the line: its rate and weight cells marked while it is open.
    if (const int g = grid_show.row(); g >= 1 && g < grid_show.rows() && grid_show.text_matrix(g, 1).toLongLong() == id) {
        for (int c : {12, 13, 10, 11}) {
            grid_show.set_col(c);
            grid_show.set_cell_back_color(vbYellow);
        }
    }
    auto s = [&r](const char* c) { return r.value(QString::fromLatin1(c)).toString(); };
    auto n = [&r](const char* c) { return cstr(r.value(QString::fromLatin1(c)).toDouble()); };
    txt_clnt_code.set_text(s("client_code"));
    int at = 0;
    for (int i = 0; i < static_cast<int>(customer_codes.size()); ++i)
        if (customer_codes[i] == s("client_code")) at = i;
    if (!customer_codes.empty()) cmb_client_name.set_list_index(at);
    at = 0;
    for (int i = 0; i < static_cast<int>(lots.size()); ++i)
        if (lots[i].lot_no.trimmed().toUpper() == s("lot_id").trimmed().toUpper()) at = i;
    if (!lots.empty()) cmb_stock.set_list_index(at);
    at = 0;
    for (int i = 1; i < cmb_agent.list_count(); ++i)
        if (::tavro::left(cmb_agent.list(i), 15).trimmed().toUpper() == ::tavro::left(s("agent"), 15).trimmed().toUpper()) at = i;
    if (cmb_agent.list_count() > 0) cmb_agent.set_list_index(at);
    at = -1;
    for (int i = 0; i < cmb_pkg.list_count(); ++i)
        if (cmb_pkg.list(i).trimmed().toUpper() == s("pkg_code").trimmed().toUpper()) at = i;
    cmb_pkg.set_list_index(at);
    txt_date.set_text(s("date"));
    txt_marka.set_text(s("marka"));
    txt_qty.set_text(n("bag"));
    txt_gwt.set_text(n("gwt"));
    txt_dwt.set_text(n("dwt"));
    txt_nwt.set_text(n("nwt"));
    txt_rate.set_text(n("rate"));
    txt_Rate2.set_text(n("rate2"));
    txt_tulai.set_text(n("tulai"));
    txt_lbr.set_text(n("loading"));
    txt_mtax.set_text(n("mtax"));
    txt_comm.set_text(n("comm"));
    txt_dal.set_text(n("dal"));
    txt_bardana.set_text(n("bardana"));
    txt_disc.set_text(mode_.kind == ModeKind::Load ? QStringLiteral("0") : n("disc"));
    txt_other.set_text(n("other_chg"));
    txt_user_charge.set_text(n("user_charge"));
    lbl_amt.set_caption(format_number(r.value(QStringLiteral("amt")).toDouble(), kAmountFormat));
    // A trading line brings back its trade type and loading customer.
    trad_type.set_visible(false);
    cmb_load_cust.set_visible(false);
    const QString code = s("client_code").trimmed().toUpper();
    if (code == QLatin1String("SPECIAL") || code == QLatin1String("LOAD")) {
        const QString kind = s("pursale_type").trimmed().toUpper();
        trad_type.set_visible(true);
        if (kind == QLatin1String("PURSALE")) trad_type.set_list_index(0);
        else if (kind == QLatin1String("COLD")) trad_type.set_list_index(1);
        else if (kind == QLatin1String("LOAD")) trad_type.set_list_index(2);
        if (kind == QLatin1String("LOAD")) {
            int at = 0;
            for (int i = 0; i < static_cast<int>(loading_customer_codes.size()) && i < cmb_load_cust.list_count(); ++i)
                if (loading_customer_codes[i] == s("load_cust")) at = i;
            cmb_load_cust.set_visible(true);
            if (cmb_load_cust.list_count() > 0) cmb_load_cust.set_list_index(at);
        }
    }
    compute_entry_line();
    txt_qty.set_focus();
}

void SaleEntryForm::delete_entry_line() {
    if (msg_box(QStringLiteral("Are u sure Want to delete Entry"), vbYesNo, vbNoIcon,
                QStringLiteral("Deletion confirmation")) != vbYes)
        return;
    cmd_update.set_visible(false);
    cmd_submit.set_visible(true);
    remove_line(edit_line_id);
    editing_line = false;
    edit_line_id = -1;
    show_entry_lines();
    show_arrival_lots();
}

void SaleEntryForm::clear_bill_line() {
    for (TextBox* b : {&txt_qty, &txt_rate, &txt_Rate2, &txt_gwt, &txt_nwt, &txt_mtax, &txt_comm, &txt_lbr,
                       &txt_bardana, &txt_other, &txt_dal})
        b->set_text(QString());
    lbl_amt.set_caption(QString());
    lbl_net_amt.set_caption(QString());
    if (cmb_agent.visible() && cmb_agent.enabled() && cmb_agent.list_count() > 0) cmb_agent.set_list_index(0);
}

} // namespace tavro::sale
