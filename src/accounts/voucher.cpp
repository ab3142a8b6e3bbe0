// The voucher form: layout, opening, the type buttons and the form's keys.
#include "accounts/voucher.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/setup_access.h"
#include "core/state.h"
#include "platform/clock/clock.h"

namespace tavro {

QString last_voucher_date;

namespace {

struct TypeLook {
    const char* type;
    const char* band;
    int colour;
    int sub_click;   // 1 enabled, 0 disabled, -1 unchanged
};
const TypeLook kTypes[] = {
    {"CR", "Cash Receipt", rgb(255, 255, 128), 0},  {"BR", "Bank Receipt", rgb(255, 192, 128), 0},
    {"CP", "Cash Payment", rgb(128, 255, 128), 1},  {"BP", "Bank Payment", rgb(128, 255, 255), 1},
    {"CT", "Contra Entry", rgb(255, 128, 0), -1},   {"JEC", "Journal Entry", rgb(255, 255, 255), 1},
    {"JED", "Journal Entry", rgb(192, 192, 255), 1}, {"JEB", "Bikri Entry", rgb(0, 192, 192), -1},
};

} // namespace

voucher::voucher() {
    set_caption(QStringLiteral("Account Entry Module"));
    set_key_preview(true);
    set_enter_moves(false);
    for (int i = 0; i < 6; ++i) {
        dsc[size_t(i)] = std::make_unique<TextBox>(this, QStringLiteral("dsc(%1)").arg(i));
        firm_name[size_t(i)] = std::make_unique<Label>(this, QStringLiteral("firm_name(%1)").arg(i));
    }
    lay_out();
    connect_handlers();
}

void voucher::lay_out() {
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(cash_frame);
    auto* types = new QHBoxLayout(cash_frame.widget());
    for (Control* c : std::initializer_list<Control*>{&cmd_cr, &cmd_br, &cmd_cp, &cmd_bp, &cmd_jec, &cmd_jed, &cmd_ct,
                                                      &Command3, &parcha_check, &Command9, &Command2})
        types->addWidget(*c);
    outer->addWidget(voc_show_frame);
    auto* body = new QVBoxLayout(voc_show_frame.widget());
    auto* head = new QGridLayout;
    body->addLayout(head);
    head->addWidget(voc_cap, 0, 0, 1, 6);
    head->addWidget(lbl_voc_no, 1, 0);
    head->addWidget(txt_voc_no, 1, 1);
    head->addWidget(lbl_date, 1, 2);
    head->addWidget(txt_date, 1, 3);
    head->addWidget(nift_check, 1, 4);
    head->addWidget(txt_nift_date, 1, 5);
    head->addWidget(lbl_name, 2, 0);
    head->addWidget(cmb_name, 2, 1, 1, 3);
    head->addWidget(lbl_cd, 2, 4);
    head->addWidget(txt_cd, 2, 5);
    head->addWidget(cmb_type, 3, 0);
    body->addWidget(entry_frame);
    auto* e = new QGridLayout(entry_frame.widget());
    e->addWidget(lbl_Code, 0, 0);
    e->addWidget(cmb_name1, 0, 1, 1, 3);
    e->addWidget(txt_code, 0, 4);
    e->addWidget(lbl_group, 0, 5);
    e->addWidget(txt_group, 0, 6);
    e->addWidget(lbl_bal_cap, 0, 7);
    e->addWidget(lbl_bal_amt, 0, 8);
    e->addWidget(lbl_Credit, 1, 0);
    e->addWidget(txt_credit_amt, 1, 1);
    e->addWidget(lbl_debit, 1, 2);
    e->addWidget(txt_dbt, 1, 3);
    e->addWidget(disc_frame, 1, 4, 1, 2);
    auto* d = new QHBoxLayout(disc_frame.widget());
    for (Control* c : std::initializer_list<Control*>{&Label1, &txt_disc, &Label2, &cmb_firm, &mnet}) d->addWidget(*c);
    e->addWidget(lbl_ref, 1, 6);
    e->addWidget(txt_ref, 1, 7);
    e->addWidget(rct_type, 1, 8);
    e->addWidget(lbl_narr, 2, 0);
    e->addWidget(txt_narr, 2, 1, 1, 5);
    e->addWidget(narcopy, 2, 6);
    e->addWidget(sub_click, 2, 7);
    e->addWidget(acc_type, 2, 8);
    e->addWidget(cmd_submit, 3, 0);
    e->addWidget(cmd_update, 3, 1);
    e->addWidget(Check1, 3, 2);
    e->addWidget(Label3, 3, 3);
    e->addWidget(lbl_fname1, 3, 4);
    e->addWidget(txt_amnt, 3, 5);
    e->addWidget(dframe, 4, 0, 1, 9);
    auto* df = new QHBoxLayout(dframe.widget());
    for (int i = 0; i < 6; ++i) {
        df->addWidget(*firm_name[size_t(i)]);
        df->addWidget(*dsc[size_t(i)]);
    }
    body->addWidget(grid_show);
    grid_show.widget()->setMinimumSize(700, 220);
    auto* foot = new QHBoxLayout;
    body->addLayout(foot);
    for (Control* c : std::initializer_list<Control*>{&txt_debit, &cmd_print, &print_preview, &cmd_exit}) foot->addWidget(*c);
    body->addWidget(sub_frame);
    auto* s = new QGridLayout(sub_frame.widget());
    s->addWidget(cmb_sub, 0, 0);
    s->addWidget(txt_amt, 0, 1);
    s->addWidget(Command5, 0, 2);
    s->addWidget(all_sub, 0, 3);
    s->addWidget(subg, 1, 0, 1, 4);
    s->addWidget(sub_amt, 2, 0);
    s->addWidget(old_amt_adjust, 2, 1);
    s->addWidget(Command6, 2, 2);
    s->addWidget(Command7, 2, 3);
    s->addWidget(mframe, 3, 0, 1, 4);
    auto* m = new QHBoxLayout(mframe.widget());
    for (Control* c : std::initializer_list<Control*>{&old_voc, &Option1, &Option2, &Command8}) m->addWidget(*c);
    Option1.set_value(true);
    for (Control* c : std::initializer_list<Control*>{&sub_frame, &mframe, &txt_nift_date, &dframe, &txt_amt, &cmb_sub})
        c->set_visible(false);
    // Codes the form writes itself: no key reaches them.
    for (Control* c : std::initializer_list<Control*>{&txt_cd, &txt_code, &txt_amnt}) c->set_enabled(false);
    print_preview.set_visible(false);
}

void voucher::connect_handlers() {
    cmd_cr.on_click([this] { cmd_cr_Click(); });
    cmd_br.on_click([this] { cmd_br_Click(); });
    cmd_cp.on_click([this] { cmd_cp_Click(); });
    cmd_bp.on_click([this] { cmd_bp_Click(); });
    cmd_ct.on_click([this] { cmd_ct_Click(); });
    cmd_jec.on_click([this] { cmd_jec_Click(); });
    cmd_jed.on_click([this] { cmd_jed_Click(); });
    Command3.on_click([this] { Command3_Click(); });
    Command2.on_click([this] { exit_form(); });
    cmd_exit.on_click([this] { exit_form(); });
    Command9.on_click([this] {
        preset_party.clear();
        if (!tavro::show_form(QStringLiteral("led_bill"))) msg_box(QStringLiteral("led_bill is not available in this version"));
    });
    cmd_print.on_click([this] { print_voucher_receipt(); });
    cmb_type.on_click([this] { next_line_row = 1; });

    txt_voc_no.on_key_down([this](int& k, int s) { txt_voc_no_KeyDown(k, s); });
    txt_voc_no.on_lost_focus([this] {
        sub_payment_added = false;
        sub_parties_loaded = false;
        if (cmb_type.text() == QLatin1String("BP") || cmb_type.text() == QLatin1String("CP")) show_sub_payments();
    });
    txt_date.on_key_down([this](int& k, int s) { txt_date_KeyDown(k, s); });
    txt_date.on_lost_focus([this] { txt_date_LostFocus(); });
    cmb_name.on_click([this] { cmb_name_Click(); });
    cmb_name.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) cmb_name1.set_focus();
    });
    cmb_name1.on_click([this] { cmb_name1_Click(); });
    cmb_name1.on_key_down([this](int& k, int s) { cmb_name1_KeyDown(k, s); });
    cmb_name1.on_lost_focus([this] { cmb_name1_LostFocus(); });
    txt_credit_amt.set_back_color(33023);

    // Amount mirror and net amount.
    txt_dbt.on_change([this] {
        if (txt_credit_amt.text() != txt_dbt.text()) txt_credit_amt.set_text(txt_dbt.text());
        show_line_net();
    });
    txt_credit_amt.on_change([this] {
        if (txt_dbt.text() != txt_credit_amt.text()) txt_dbt.set_text(txt_credit_amt.text());
        show_line_net();
    });
    txt_disc.on_change([this] { show_line_net(); });
    auto amount_next = [this] {
        if (disc_frame.visible()) txt_disc.set_focus();
        else if (txt_ref.visible() && txt_ref.enabled()) txt_ref.set_focus();
        else txt_narr.set_focus();
    };
    txt_credit_amt.on_key_down([this, amount_next](int& k, int) {
        if (k == vbKeyReturn && !txt_credit_amt.text().isEmpty()) amount_next();
        else if (k == vbKeyUp) cmb_name1.set_focus();
    });
    txt_dbt.on_key_down([amount_next](int& k, int) {
        if (k == vbKeyReturn) amount_next();
    });
    txt_disc.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn && cmb_firm.visible()) cmb_firm.set_focus();
    });
    cmb_firm.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) txt_narr.set_focus();
    });
    auto ref_up = [this] {
        if (txt_credit_amt.visible() && txt_credit_amt.enabled()) txt_credit_amt.set_focus();
        else txt_dbt.set_focus();
    };
    txt_ref.on_key_down([this, ref_up](int& k, int) {
        if (k == vbKeyReturn) txt_narr.set_focus();
        else if (k == vbKeyUp) ref_up();
    });
    txt_ref.on_lost_focus([this] { txt_ref_LostFocus(); });
    txt_narr.on_key_down([this, ref_up](int& k, int) {
        if (k == vbKeyReturn) {
            if (cmb_type.text() == QLatin1String("BP") && sub_click.value() == 1 && sub_frame.visible()) Command6.set_focus();
            else if (cmb_sub.visible()) cmb_sub.set_focus();
            else if (cmd_submit.enabled() && cmd_submit.visible()) {
                cmd_submit.set_back_color(vbYellow);
                cmd_submit.set_focus();
            } else {
                cmd_update.set_back_color(vbYellow);
                cmd_update.set_focus();
            }
        } else if (k == vbKeyUp) {
            if (txt_ref.visible() && txt_ref.enabled()) txt_ref.set_focus();
            else ref_up();
        }
    });
    cmd_submit.on_click([this] { cmd_submit_Click(); });
    cmd_submit.on_lost_focus([this] { cmd_submit.set_back_color(vbWhite); });
    cmd_update.on_click([this] { cmd_update_Click(); });
    cmd_update.on_lost_focus([this] {
        cmd_update.set_back_color(vbWhite);
        cmd_submit.set_visible(true);
    });
    grid_show.on_dbl_click([this] { grid_show_DblClick(); });
    grid_show.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) grid_show_DblClick();
        else if (k == vbKeyDelete && cmb_type.text() != QLatin1String("JEB")) delete_line_by_key();
    });
    for (int i = 0; i < 6; ++i) dsc[size_t(i)]->on_lost_focus([this, i] { dsc_LostFocus(i); });
    nift_check.on_click([this] { txt_nift_date.set_visible(nift_check.value() == 1); });
    Check1.on_click([this] { dframe.set_visible(Check1.value() == 1); });
    Label3.on_click([this] { build_account_lists(); });

    sub_click.on_click([this] { sub_frame.set_visible(sub_click.value() == 1); });
    all_sub.on_click([this] {
        if (all_sub.value() == 1) load_all_sub_parties();
    });
    cmb_sub.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) {
            txt_amt.set_visible(true);
            txt_amt.set_focus();
        }
    });
    txt_amt.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) Command5.set_focus();
    });
    Command5.on_click([this] { Command5_Click(); });
    Command6.on_click([this] { Command6_Click(); });
    Command7.on_click([this] { mframe.set_visible(true); });
    Command8.on_click([this] { Command8_Click(); });
    subg.on_key_down([this](int& k, int) {
        if (k != vbKeyDelete) return;
        if (msg_box(QStringLiteral("Are u Sure to Delete this Entry"), vbYesNo, vbQuestion, QStringLiteral("Confirm Deleteion Entry")) !=
            vbYes)
            return;
        delete_sub_payment(firm_no, int(val(subg.text_matrix(subg.row(), 3))), db_conn);
        show_sub_payments();
    });
}

void voucher::Form_Load() {
    reload_lists = false;
    lbl_bal_cap.set_value(setup_int(QStringLiteral("comm_agency")) != 0 ? 1 : 0);
    acc_type.clear();
    for (const char* t : {"<- All ->", "<- Customers ->", "<- Farmers ->"}) acc_type.add_item(QString::fromLatin1(t));
    acc_type.set_list_index(0);
    rct_type.clear();
    for (const char* t : {"Kalam", "Advance", "Collection"}) rct_type.add_item(QString::fromLatin1(t));
    rct_type.set_list_index(0);
    set_caption(QStringLiteral("Account Entry Module") + QStringLiteral("   (  ") + company_name + QStringLiteral(" ) "));
    cmb_type.set_visible(false);
    if (setup_int(QStringLiteral("discount")) != 0) {
        // The discount layout: the reference box shows the line's net amount.
        lbl_ref.set_caption(QStringLiteral("Net Amt"));
        txt_ref.set_enabled(false);
        disc_frame.set_visible(true);
    } else {
        disc_frame.set_visible(false);
        txt_ref.set_enabled(true);
    }
    set_voucher_grid_heads();
    cmb_name1.set_visible(true);
    for (const char* t : {"CR", "CP", "BR", "BP", "CT", "JED", "JEC"}) cmb_type.add_item(QString::fromLatin1(t));
    next_line_row = 1;
    cmd_update.set_enabled(false);
    voc_show_frame.set_visible(false);
    entry_frame.set_visible(false);
}

void voucher::Form_Activate() {
    Command3.set_visible(true);
    for (int i = 0; i < 5; ++i) {
        firm_name[size_t(i)]->set_visible(false);
        dsc[size_t(i)]->set_visible(false);
    }
    if (setup_int(QStringLiteral("tot_firms")) > 0) {
        for (int i = 0; i < 4; ++i) {
            firm_name[size_t(i)]->set_caption(firm_branch_code[size_t(i + 1)]);
            firm_name[size_t(i)]->set_visible(true);
            dsc[size_t(i)]->set_visible(true);
        }
    }
    firm_name[4]->set_caption(QStringLiteral("int"));
    firm_name[4]->set_visible(true);
    dsc[4]->set_visible(true);
    firm_name[5]->set_visible(false);
    dsc[5]->set_visible(false);
    load_voucher();
    set_side_captions();
    if (reload_lists) build_account_lists();
    reload_lists = false;
    if (open_voucher) {
        open_voucher = false;
        press_type_button(open_voucher_type);
        txt_voc_no.set_text(QString::number(open_voucher_no));
        int enter = vbKeyReturn;
        txt_voc_no_KeyDown(enter, 0);
    }
    open_voucher = false;
}

void voucher::Form_KeyDown(int& key_code, int) {
    switch (key_code) {
    case vbKeyF6: cmd_cr_Click(); break;
    case vbKeyF7: cmd_br_Click(); break;
    case vbKeyF8: cmd_cp_Click(); break;
    case vbKeyF9: cmd_bp_Click(); break;
    case vbKeyF10: cmd_ct_Click(); break;
    default: return;
    }
    key_code = 0;
}

void voucher::press_type_button(const QString& type) {
    if (type == QLatin1String("JEB")) Command3_Click();
    else if (is_voucher_type(type)) start_type(type);
}

void voucher::start_type(const QString& type) {
    const bool bikri = type == QLatin1String("JEB");
    if (type == QLatin1String("CP") && setup_text(QStringLiteral("firm_code")) == QLatin1String("WX")) {
        lbl_bal_cap.set_value(1);
        lbl_ref.set_caption(QStringLiteral("Due_date"));
    }
    petty_voucher = false;
    for (const TypeLook& t : kTypes) {
        if (type != QLatin1String(t.type)) continue;
        voc_cap.set_caption(QString::fromLatin1(t.band));
        voc_cap.set_back_color(t.colour);
        if (t.sub_click >= 0) sub_click.set_enabled(t.sub_click == 1);
    }
    if (bikri) {
        disc_frame.set_visible(false);
        txt_ref.set_enabled(true);
        txt_ref.set_text(format_date(clock::today()));
    }
    voc_show_frame.set_visible(true);
    entry_frame.set_visible(true);
    next_line_row = 1;
    cmb_type.set_text(type);
    next_voucher_number();
    // The party filter: a commission firm's cash receipt offers customers; firm JV offers all.
    if (type == QLatin1String("CR") && commission_firm) acc_type.set_list_index(1);
    if (type != QLatin1String("CT") && !bikri && variant_code == QLatin1String("JV")) acc_type.set_list_index(0);
    build_account_lists();
    if (accounts_missing) return;
    cmd_submit.set_enabled(true);
    if (type == QLatin1String("BP")) cmd_update.set_visible(false);
    else cmd_update.set_enabled(false);
    if (cmb_name.list_count() > 0) cmb_name.set_list_index(0);
    if (bikri) lbl_ref.set_caption(QStringLiteral("Bik. Date"));
    txt_cd.set_text(account_code);
}

void voucher::exit_form() {
    store_line_count();
    unload();
}

TAVRO_REGISTER_FORM(voucher)

} // namespace tavro
