// The collection desk window over the outstanding base.
#include "outstanding/outstand.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/setup_access.h"
#include "core/state.h"
#include "core/utils.h"
#include "outstanding/base/parcha.h"
#include "outstanding/base/slips.h"
#include "outstanding/base/year_end.h"
#include "platform/app/end_program.h"
#include "platform/clock/clock.h"
#include "platform/forms/registry.h"

namespace tavro {

using namespace outstanding;

namespace {

const QString kAmount = QStringLiteral("#########.#0");
constexpr int kSilver = 12632256, kBlue = 16711680, kRed = 255, kWhite = 16777215;

QString desk_day() { return format_date(clock::today()); }
QString amount(double x) { return format_number(x, kAmount); }
QString whole(double x) { return x == 0 ? QString() : format_number(x, QStringLiteral("#####")); }

// Opens a screen of another part of the program by name; one clear message when this build has none.
void open_screen(const QString& form) {
    if (!show_form(form)) msg_box(form + QStringLiteral(" is not available in this version"));
}

// The year's opening day: 1 April of the login year.
QDate opening_day() {
    const int start = fin_year.left(4).toInt();
    return start > 0 ? QDate(start, 4, 1) : QDate();
}
QDate closing_day() {
    const int start = fin_year.left(4).toInt();
    return start > 0 ? QDate(start + 1, 3, 31) : QDate();
}

} // namespace

outstand::outstand() {
    set_caption(QStringLiteral("Outstanding View"));
    set_key_preview(true);
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Text1), static_cast<QWidget*>(Label7),
                       static_cast<QWidget*>(due_days), static_cast<QWidget*>(marked), static_cast<QWidget*>(sms_only),
                       static_cast<QWidget*>(tsms), static_cast<QWidget*>(show_adv), static_cast<QWidget*>(adv_cut),
                       static_cast<QWidget*>(ind_firm_udhar), static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command4),
                       static_cast<QWidget*>(Command11), static_cast<QWidget*>(dayc), static_cast<QWidget*>(Command17),
                       static_cast<QWidget*>(Command2)})
        top->addWidget(w);
    outer->addLayout(top);
    outer->addWidget(g, 1);
    outer->addWidget(agrid);
    agrid.set_visible(false);

    auto* entry_box = new QGridLayout(Frame1.widget());
    int r = 0;
    entry_box->addWidget(Label2, r, 0);
    entry_box->addWidget(kalam_date, r, 1, 1, 2);
    entry_box->addWidget(Label10, r, 3);
    entry_box->addWidget(Label6, r++, 5);
    entry_box->addWidget(cmb_party, r, 0, 1, 2);
    entry_box->addWidget(Label3, r, 2);
    entry_box->addWidget(dueamt, r++, 3);
    entry_box->addWidget(cmb_disc, r, 0);
    entry_box->addWidget(tot_disc, r, 1);
    entry_box->addWidget(txt_disc1, r, 2);
    entry_box->addWidget(txt_disc2, r, 3);
    entry_box->addWidget(txt_disc3, r, 4);
    entry_box->addWidget(txt_disc4, r++, 5);
    entry_box->addWidget(Check2, r, 0);
    entry_box->addWidget(txt_int, r, 1);
    entry_box->addWidget(txt_net, r, 2);
    entry_box->addWidget(Label5, r, 3);
    entry_box->addWidget(mnet, r++, 4);
    entry_box->addWidget(lbl_adv, r, 0);
    entry_box->addWidget(lbl_adv_amt, r, 1);
    entry_box->addWidget(Label8, r, 2);
    entry_box->addWidget(remark, r++, 3, 1, 2);
    entry_box->addWidget(nift_check, r, 0);
    entry_box->addWidget(txt_nift_date, r, 1);
    entry_box->addWidget(Check1, r, 2);
    entry_box->addWidget(Command3, r, 3);
    entry_box->addWidget(Command5, r++, 4);
    entry_box->addWidget(Frame2, r++, 0, 1, 6);
    entry_box->addWidget(Other_frame, r++, 0, 1, 6);
    auto* type_box = new QHBoxLayout(Frame2.widget());
    type_box->addWidget(Option1);
    type_box->addWidget(Option2);
    type_box->addWidget(okay);
    type_box->addWidget(ccc);
    auto* other_box = new QHBoxLayout(Other_frame.widget());
    other_box->addWidget(Combo1);
    other_box->addWidget(Command10);
    outer->addWidget(Frame1);

    auto* detail_box = new QGridLayout(adv_frame.widget());
    detail_box->addWidget(adv_grid, 0, 0, 1, 8);
    int c = 0;
    for (QWidget* w : {static_cast<QWidget*>(cmb_new_disc), static_cast<QWidget*>(check_int_new),
                       static_cast<QWidget*>(txt_new_int), static_cast<QWidget*>(cash_customer), static_cast<QWidget*>(cmb_des),
                       static_cast<QWidget*>(cmb_pname), static_cast<QWidget*>(txt_narr1), static_cast<QWidget*>(gextra)})
        detail_box->addWidget(w, 1, c++);
    c = 0;
    for (QWidget* w : {static_cast<QWidget*>(madv), static_cast<QWidget*>(nbal), static_cast<QWidget*>(ndisc),
                       static_cast<QWidget*>(npay), static_cast<QWidget*>(Command13), static_cast<QWidget*>(Command14),
                       static_cast<QWidget*>(Command12)})
        detail_box->addWidget(w, 2, c++);
    outer->addWidget(adv_frame);
    auto* cash_box = new QHBoxLayout(cash_customer_frame.widget());
    for (QWidget* w : {static_cast<QWidget*>(cash_disc_label), static_cast<QWidget*>(cash_Disc_days),
                       static_cast<QWidget*>(cash_int_label), static_cast<QWidget*>(cash_int_days),
                       static_cast<QWidget*>(Command15)})
        cash_box->addWidget(w);
    outer->addWidget(cash_customer_frame);

    auto* day_box = new QGridLayout(day_frame.widget());
    day_box->addWidget(Text3, 0, 0);
    day_box->addWidget(cmd_show, 0, 1);
    day_box->addWidget(small, 0, 2);
    day_box->addWidget(print_summ, 0, 3);
    day_box->addWidget(Command9, 0, 4);
    day_box->addWidget(dlist, 1, 0, 1, 5);
    outer->addWidget(day_frame);
    auto* sms_box = new QGridLayout(sms_frame.widget());
    sms_box->addWidget(sg, 0, 0, 1, 4);
    sms_box->addWidget(Text2, 1, 0);
    sms_box->addWidget(Command8, 1, 1);
    sms_box->addWidget(Command6, 1, 2);
    sms_box->addWidget(Command7, 1, 3);
    sms_box->addWidget(sms.panel(), 2, 0, 1, 4);
    outer->addWidget(sms_frame);
    auto* keys = new QHBoxLayout;
    keys->addWidget(Label11);
    keys->addWidget(Label12);
    keys->addWidget(Label13);
    keys->addStretch(1);
    outer->addLayout(keys);

    Frame1.set_visible(false);
    Frame2.set_visible(false);
    Other_frame.set_visible(false);
    adv_frame.set_visible(false);
    cash_customer_frame.set_visible(false);
    cash_Disc_days.set_text(QStringLiteral("2"));
    cash_int_days.set_text(QStringLiteral("5"));
    day_frame.set_visible(false);
    sms_frame.set_visible(false);
    Text2.set_visible(false);
    txt_nift_date.set_visible(false);
    for (const char* s : {"1%", "0%", "2%"}) cmb_disc.add_item(QString::fromLatin1(s));
    for (const char* s : {"1", "0", "2"}) cmb_new_disc.add_item(QString::fromLatin1(s));
    for (const char* s : {"Advance Adjustment", "Pay and Clear"}) cmb_des.add_item(QString::fromLatin1(s));

    Command1.on_click([this] { Command1_Click(); });
    Command4.on_click([this] { Command1_Click(); });
    Command2.on_click([this] { Command2_Click(); });
    Command17.on_click([this] { Command17_Click(); });
    g.on_dbl_click([this] { show_party_advances(g.row()); });
    g.on_key_down([this](int& k, int) {
        if (k == vbKeyF4) open_party_detail(g.row(), false);
        else if (k == vbKeyF2) cash_customer_frame.set_visible(true);
        else if (k == vbKeyReturn) open_receipt_entry(g.row());
        else txt_net.set_text(QString());
    });
    cmb_party.on_lost_focus([this] { cmb_party_LostFocus(); });
    cmb_party.on_click([this] { cmb_party_LostFocus(); });
    dueamt.on_lost_focus([this] { dueamt_LostFocus(); });
    cmb_party.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) dueamt.set_focus();
    });
    dueamt.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) remark.set_focus();
    });
    remark.on_key_down([this](int& k, int) {
        if (k != vbKeyReturn) return;
        Command3.set_visible(true);
        Command3.set_focus();
    });
    dueamt.on_key_up([this](int&, int) { show_receipt_net(); });
    tot_disc.on_key_up([this](int&, int) { show_receipt_net(); });
    txt_net.on_key_up([this](int&, int) { show_receipt_net(); });
    Check2.on_click([this] { show_receipt_net(); });
    cmb_disc.on_click([this] {
        if (!entry) return;
        const double f = cmb_disc.list_index() == 1 ? 0 : cmb_disc.list_index() == 2 ? 2 : 1;
        double base = 0, parts[3] = {0, 0, 0};
        for (const EntryKalam& k : entry->kalams) base += k.discount;
        const auto rows = list.kalams_of(entry->party_code);
        for (size_t i = 0; i < entry->kalams.size() && i < rows.size(); ++i)
            for (size_t j = 0; j < 3 && j < rows[i]->disc.size(); ++j) parts[j] += rows[i]->disc[j];
        tot_disc.set_text(cstr(base * f));
        txt_disc1.set_text(cstr(parts[0] * f));
        txt_disc2.set_text(cstr(parts[1] * f));
        txt_disc3.set_text(cstr(parts[2] * f));
        show_receipt_net();
    });
    nift_check.on_click([this] {
        txt_nift_date.set_text(nift_check.value() == 1 ? desk_day() : QString());
        txt_nift_date.set_visible(nift_check.value() == 1);
    });
    Option1.on_click([this] {
        if (!Option1.value()) return;
        if (entry && entry->pending_advance > 0)
            msg_box(QStringLiteral("All the Advance will be adjusted first"), vbOKOnly, vbCritical,
                    QStringLiteral("Prev Advance Adjustment Pending"));
        ccc.set_caption(QStringLiteral("Kalam"));
    });
    Option2.on_click([this] {
        if (!Option2.value()) return;
        ccc.set_caption(QStringLiteral("Adv"));
        // A party showing an advance pays kalams: the advance goes against them first.
        if (val(lbl_adv_amt.caption()) != 0) {
            ccc.set_caption(QStringLiteral("Kalam"));
            Option2.set_value(false);
        }
    });
    for (OptionButton* o : {&Option1, &Option2})
        o->on_key_down([this](int& k, int) {
            if (k == vbKeyReturn) okay.set_focus();
        });
    Label6.on_click([this] {
        Frame1.set_visible(false);
        Frame2.set_visible(false);
        Other_frame.set_visible(false);
    });
    remark.on_got_focus([this] { remark.set_back_color(kRed); });
    remark.on_lost_focus([this] { remark.set_back_color(kWhite); });
    Check1.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) Command3_Click();
    });
    Combo1.set_drop_on_focus(true);
    Text1.on_change([this] { Command1_Click(); });
    Text1.on_key_up([this](int& k, int) {
        if (k != vbKeyUp && k != vbKeyDown) return;
        if (g.rows() > 3) g.set_row(3);
        g.set_focus();
    });
    Text3.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) cmd_show.set_focus();
    });
    cmb_des.on_click([this] {
        // "Advance Adjustment" is the second last payment entry; "Pay and Clear" the first.
        if (cmb_des.list_index() == 0 && cmb_pname.list_count() >= 2) cmb_pname.set_list_index(cmb_pname.list_count() - 2);
        else if (cmb_des.list_index() == 1 && cmb_pname.list_count() > 0) cmb_pname.set_list_index(0);
    });
    cmb_pname.on_click([this] {
        cmb_party.set_list_index(cmb_pname.list_index());
        cmb_party_LostFocus();
    });
    cmb_pname.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) txt_narr1.set_focus();
    });
    gextra.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) Command13.set_focus();
    });
    okay.on_click([this] {
        Frame2.set_visible(false);
        Command3.set_visible(true);
        remark.set_focus();
    });
    Command3.on_click([this] { Command3_Click(); });
    Command5.on_click([this] { Frame1.set_visible(true); });
    Command11.on_click([this] {
        entry = ReceiptEntry{};
        entry->other_party = true;
        Other_frame.set_visible(true);
        Frame1.set_visible(true);
        Combo1.set_focus();
    });
    Command13.on_click([this] { Command13_Click(); });
    Combo1.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn && Frame1.visible()) cmb_party.set_focus();
    });
    Command10.on_click([this] {
        const int k = Combo1.list_index();
        if (k < 0 || k >= customer_codes.size()) return;
        rebuild()(customer_codes[k], db_conn);
        Command1_Click();
    });
    Command12.on_click([this] { adv_frame.set_visible(false); });
    Command14.on_click([this] {
        if (cmb_new_disc.enabled()) show_party_detail(g.row());
    });
    Command15.on_click([this] {
        open_party_detail(g.row(), true);
        cash_customer_frame.set_visible(false);
    });
    gextra.on_key_up([this](int&, int) { show_detail_total(); });
    check_int_new.on_click([this] { show_detail_total(); });
    dayc.on_click([this] {
        Text3.set_text(desk_day());
        list_day_collection();
    });
    cmd_show.on_click([this] { list_day_collection(); });
    print_summ.on_click([this] {
        write_receipt_summary(firm_no, Text3.text(), company_name, company_address1, db_conn);
        crep_new.set_report_file_name(small.value() == 1 ? QStringLiteral("c:\\tavrox\\report\\DAYLISTs.rpt")
                                                         : QStringLiteral("c:\\tavrox\\report\\DAYLIST.rpt"));
        crep_new.set_data_files(0, QString());
        crep_new.set_destination(0);
        crep_new.set_action(1);
    });
    Command9.on_click([this] { day_frame.set_visible(false); });
    Command6.on_click([this] { Command6_Click(); });
    Command7.on_click([this] { sms_frame.set_visible(false); });
    sg.on_dbl_click([this] {
        if (sg.row() < 1 || sg.row() > int(reminders.size())) return;
        sms_edit_row = sg.row();
        Text2.set_text(sg.text_matrix(sms_edit_row, 6));
        Text2.set_visible(true);
    });
    Command8.on_click([this] {
        if (sms_edit_row < 1 || sms_edit_row > int(reminders.size())) return;
        reminders[size_t(sms_edit_row - 1)].mobile = Text2.text();   // for this list only
        sg.set_text_matrix(sms_edit_row, 6, Text2.text());
    });
    sg.on_key_down([this](int& k, int) {
        if (k != vbKeyDelete || sg.row() < 1 || sg.row() > int(reminders.size())) return;
        reminders.erase(reminders.begin() + (sg.row() - 1));
        fill_sms_list(reminder_kind);
    });
    dlist.on_key_down([this](int& k, int shift) {
        if (k == vbKeyDelete) delete_collection_row(dlist.row());
        else if (k == 'P' && shift == 2) reprint_collection_row(dlist.row());
    });
}

void outstand::Form_Load() {
    profile = outstand_profile(variant_code, first_book);
    detail_firm = firm_no;
    Combo1.clear();
    customer_codes.clear();
    for (const QSqlRecord& x : db_conn.records(QStringLiteral("SELECT code, name FROM tbl_client WHERE client_group = 'J61' ORDER BY name"))) {
        customer_codes << x.value(0).toString();
        Combo1.add_item(x.value(1).toString());
    }
    Command1_Click();
}

// Each return to the window works on the login firm again and starts a receipt on the first
// payment account.
void outstand::Form_Activate() {
    if (login_firm_no > 0) firm_no = login_firm_no;
    detail_firm = firm_no;
    fill_payment_accounts();
}

void outstand::fill_payment_accounts() {
    accounts = payment_accounts(db_conn);
    cmb_party.clear();
    cmb_pname.clear();
    if (accounts.size() <= 2) {   // the two adjustment entries alone
        accounts.clear();
        msg_box(QStringLiteral("Please Define Proper Bank/Cash  Accounts"), vbOKOnly, vbInformation,
                QStringLiteral("Account Defination Error"));
        return;
    }
    for (const PaymentAccount& a : accounts) {
        cmb_party.add_item(a.name);
        cmb_pname.add_item(a.name);
    }
    cmb_party.set_list_index(0);
    cmb_pname.set_list_index(0);
    cmb_party_LostFocus();
    Text1.set_focus();
}

PartyRebuild outstand::rebuild() const {
    PartyRebuild build = one_firm_rebuild(profile, firm_no, adv_cut.value() == 1, clock::today());
    if (variant_code.trimmed().toUpper() != QLatin1String("VQD")) return build;
    // The VQD firms keep each customer's summary beside his kalams.
    const QString table = profile.source_table;
    return [build, table](const QString& code, Db& db) {
        const int rows = build(code, db);
        save_party_summary(table, code, format_date(clock::today()), db);
        return rows;
    };
}

void outstand::print_firm_parcha(int grid_row) {
    const int head = party_head(grid_row);
    if (head < 0) return;
    const QString code = list.rows[size_t(head)].code;
    const ParchaRounding rounding = setup_int(QStringLiteral("round_off")) != 1 ? ParchaRounding::AsStored
                                    : variant_code.trimmed().toUpper() == QLatin1String("QJ") ? ParchaRounding::RoundAmount
                                                                                               : ParchaRounding::HalfEven;
    write_firm_parcha(profile.source_table, code, parcha_advance(firm_no, code, adv_cut.value() == 1, db_conn), rounding,
                      db_conn);
    const bool zu = variant_code.trimmed().toUpper() == QLatin1String("ZU");
    crep_new.set_report_file_name(zu && !first_book ? QStringLiteral("C:\\tavrox\\report\\parcha2.rpt")
                                                    : QStringLiteral("C:\\tavrox\\report\\parcha1.rpt"));
    crep_new.set_data_files(0, QStringLiteral("c:\\tavrox\\dddd.dbf"));
    crep_new.set_destination(0);
    crep_new.set_action(1);
}

void outstand::Form_KeyDown(int& key_code, int) {
    if (key_code == vbKeyF3) {
        key_code = 0;
        open_for_party(QStringLiteral("caret_out"));
    } else if (key_code == vbKeyF7) {
        key_code = 0;
        entry_table = QStringLiteral("sale_summ");
        open_screen(QStringLiteral("challan_summ"));
    } else if (key_code == vbKeyF8) {
        key_code = 0;
        open_for_party(QStringLiteral("led_bill"));
    } else if (key_code == vbKeyF9) {
        key_code = 0;
        open_for_party(QStringLiteral("led_vqd"));
    } else if (key_code == vbKeyF5) {
        key_code = 0;
        const int m = g.row() >= 0 && g.row() < int(list_rows.size()) ? list_rows[size_t(g.row())] : -1;
        if (m < 0 || list.rows[size_t(m)].kind != RowKind::Kalam) return;
        apply_advances(profile.source_table, firm_no, list.rows[size_t(m)].code, db_conn);
        Command1_Click();
    } else if (key_code == vbKeyF11) {
        key_code = 0;
        print_firm_parcha(g.row());
    } else if (key_code == vbKeyF12) {
        key_code = 0;
        transfer_to_next_year();
    } else if (key_code == vbKeyEscape) {
        agrid.set_visible(false);
        Text1.set_text(QString());
        Text1.set_focus();
    }
}

void outstand::Command1_Click() {
    ListRequest rq;
    rq.filter.marked = marked.value() == 1;
    rq.filter.prefix = Text1.text();
    rq.filter.due_days = int(val(due_days.text()));
    rq.filter.days_rule = sms_only.value() == 1 ? DaysRule::Exactly : tsms.value() == 1 ? DaysRule::Other : DaysRule::AtLeast;
    rq.filter.show_advance = show_adv.value() == 1;
    rq.opening_day = opening_day();
    list = build_outstanding_list(profile, rq, db_conn);
    if (list.empty()) {
        msg_box(QString::fromLatin1(kNoRecords));
        if (!trim(Text1.text()).isEmpty()) Text1.set_text(QString());
    }
    render_list();
    sms_frame.set_visible(false);
    if (!list.empty() && trim(Text1.text()).isEmpty() && (sms_only.value() == 1 || tsms.value() == 1)) {
        const ReminderKind kind = tsms.value() == 1 ? ReminderKind::LatePayment : ReminderKind::Kalam;
        reminders = reminder_rows(list, int(val(due_days.text())), kind, db_conn);
        fill_sms_list(kind);
    }
}

void outstand::fill_sms_list(ReminderKind kind) {
    reminder_kind = kind;
    const bool late = kind == ReminderKind::LatePayment;
    sg.set_cols(late ? 11 : 9);
    sg.set_rows(int(reminders.size()) + 1);
    const char* heads[] = {"Sno", "Party", "Prev Amt", "Kalam Amt", "Extra", "total", "Mobile No", "Last Date", "kdate", "", ""};
    for (int c = 0; c < sg.cols(); ++c) sg.set_text_matrix(0, c, QString::fromLatin1(heads[c]));
    const QString f = QStringLiteral("##########.#0");
    for (size_t i = 0; i < reminders.size(); ++i) {
        const ReminderRow& x = reminders[i];
        const int r = int(i) + 1;
        sg.set_text_matrix(r, 0, QString::number(r));
        sg.set_text_matrix(r, 1, x.name);
        sg.set_text_matrix(r, 2, format_number(x.prev, f));
        sg.set_text_matrix(r, 3, format_number(x.kalam, f));
        sg.set_text_matrix(r, 4, format_number(x.extra, f));
        sg.set_text_matrix(r, 5, format_number(x.total, f));
        sg.set_text_matrix(r, 6, x.mobile);
        sg.set_text_matrix(r, 7, x.last_date);
        sg.set_text_matrix(r, 8, x.kdate);
        if (late) sg.set_text_matrix(r, 10, x.final_date);
    }
    sms_frame.set_visible(true);
}

void outstand::Command6_Click() {
    const ReminderRun run = send_reminders(reminders, reminder_kind, profile, [this](const QString& number, const QString& text) {
        sms.txtNumber.set_text(number);
        sms.txtMessage.set_text(text);
        sms.btnSend_Click();
        const bool ok = sms.last_send_ok();
        sms.wait_seconds(5);
        return ok;
    });
    msg_box(run.message(), vbOKOnly, vbInformation, QStringLiteral("Message Status"));
}

void outstand::render_list() {
    g.set_rows(2);
    g.set_cols(15);
    const char* heads[] = {"Sno", "Name", "Date", "Gross Amt", "Disc", "", "", "", "Upto 11", "12-20 ", "21-30 ",
                           "31 & Above", "Total Due", "Days", "Interest"};
    const int widths[] = {0, 3200, 1400, 1300, 500, 500, 500, 500, 1200, 1200, 1200, 1200, 1200, 600, 900};
    for (int c = 0; c < 15; ++c) {
        g.set_text_matrix(0, c, QString::fromLatin1(heads[c]));
        g.set_col_width(c, widths[c]);
    }
    for (int f = 1; f <= 3; ++f) g.set_text_matrix(1, 3 + f, firm_branch_code[size_t(f)]);
    g.set_text_matrix(1, 7, QStringLiteral("Total"));
    list_rows.assign(2, -1);
    auto add = [&](int model_row) {
        g.set_rows(g.rows() + 1);
        list_rows.push_back(model_row);
        return g.rows() - 1;
    };
    auto colour = [&](int row, int from, int to, int back, int fore) {
        for (int c = from; c <= to; ++c) {
            g.set_row(row);
            g.set_col(c);
            g.set_cell_back_color(back);
            g.set_cell_fore_color(fore);
        }
    };
    for (size_t i = 0; i < list.rows.size(); ++i) {
        const ListRow& x = list.rows[i];
        switch (x.kind) {
        case RowKind::Name: {
            const int row = add(int(i));
            g.set_text_matrix(row, 1, x.name);
            break;
        }
        case RowKind::Kalam: {
            const int row = add(int(i));
            g.set_text_matrix(row, 2, x.date + (x.opening_mark ? QStringLiteral(" ## ") : QString()));
            g.set_text_matrix(row, 3, amount(x.gross));
            for (int f = 0; f < 3 && f < int(x.disc.size()); ++f) g.set_text_matrix(row, 4 + f, whole(x.disc[size_t(f)]));
            g.set_text_matrix(row, 7, whole(x.disc_total));
            g.set_text_matrix(row, 8 + x.bucket, amount(x.balance));
            g.set_text_matrix(row, 12, amount(x.total_due));
            g.set_text_matrix(row, 13, QString::number(x.days));
            if (x.days == profile.discount.window_days) colour(row, 2, 2, kRed, 0);
            break;
        }
        case RowKind::Subtotal:
        case RowKind::GrandTotal: {
            if (x.kind == RowKind::GrandTotal) add(-1);
            const int row = add(int(i));
            for (size_t b = 0; b < x.buckets.size(); ++b)
                if (x.buckets[b] != 0) g.set_text_matrix(row, 8 + int(b), amount(x.buckets[b]));
            g.set_text_matrix(row, 12, amount(x.total_due));
            if (x.kind == RowKind::Subtotal) colour(row, 0, 12, kSilver, kBlue);
            break;
        }
        default: {
            const int row = add(int(i));
            const char* label = x.kind == RowKind::CrateDebit ? "Caret Dr bal = "
                                : x.kind == RowKind::CrateCredit ? "Caret Cr bal = "
                                : x.kind == RowKind::Advance     ? "Advance = "
                                                                 : "Net Bal = ";
            g.set_text_matrix(row, 11, QString::fromLatin1(label));
            g.set_text_matrix(row, 12, amount(x.balance));
            if (x.kind == RowKind::Advance) colour(row, 11, 12, kRed, kWhite);
            if (x.kind == RowKind::NetBalance) colour(row, 0, 12, kSilver, kBlue);
        }
        }
    }
    // The mobile and the code below each name row, in column 1 of the customer's next two rows.
    for (int row = 2; row + 2 < g.rows(); ++row) {
        const int m = list_rows[size_t(row)];
        if (m < 0 || list.rows[size_t(m)].kind != RowKind::Name || list.rows[size_t(m)].mobile.isEmpty()) continue;
        g.set_text_matrix(row + 1, 1, QStringLiteral("Mobile : ") + list.rows[size_t(m)].mobile);
        g.set_text_matrix(row + 2, 1, list.rows[size_t(m)].code);
    }
    g.set_rows(g.rows() + 3);
    list_rows.resize(size_t(g.rows()), -1);
    if (g.rows() > 2) g.set_row(std::min(3, g.rows() - 1));
}

void outstand::open_receipt_entry(int grid_row) {
    txt_net.set_text(QString());
    if (grid_row < 0 || grid_row >= int(list_rows.size()) || list_rows[size_t(grid_row)] < 0) return;
    entry = entry_from_list(list, list_rows[size_t(grid_row)], profile, param_int, firm_no, desk_day());
    if (!entry) return;
    Other_frame.set_visible(false);
    ccc.set_caption(QString());
    Label2.set_caption(entry->party_name);
    kalam_date.set_caption(QStringLiteral("Receipt Till Date = ") + entry->kalams.back().date);
    dueamt.set_text(amount(entry->entry_due));
    tot_disc.set_text(amount(entry->disc));
    txt_disc1.set_text(cstr(entry->disc_firm[0]));
    txt_disc2.set_text(cstr(entry->disc_firm[1]));
    txt_disc3.set_text(cstr(entry->disc_firm[2]));
    txt_int.set_text(format_number(entry->interest, QStringLiteral("#######.#0")));
    const bool shows_advance = show_adv.value() == 1 && entry->pending_advance != 0;
    lbl_adv.set_visible(shows_advance);
    lbl_adv_amt.set_visible(shows_advance);
    lbl_adv_amt.set_caption(shows_advance ? amount(entry->pending_advance) : QString());
    cmb_disc.set_visible(entry->disc != 0);
    cmb_party.set_list_index(0);
    show_receipt_net();
    Frame1.set_visible(true);
    cmb_party.set_focus();
    cmb_party_LostFocus();
}

void outstand::cmb_party_LostFocus() {
    const int i = cmb_party.list_index();
    if (i < 0 || i >= int(accounts.size())) return;
    receipt_voucher_type = receipt_type(accounts[size_t(i)], cmb_des.list_index() == 1 && adv_frame.visible());
    receipt_voucher_no = proposed_receipt_number(firm_no, receipt_voucher_type, db_conn);
    Label10.set_caption(QString::number(receipt_voucher_no));
}

void outstand::dueamt_LostFocus() {
    if (!entry) return;
    if (std::fabs(val(dueamt.text()) - entry->entry_due) > 1e-9) {
        Frame2.set_visible(true);
        Command3.set_visible(false);
        Option2.set_value(true);
        ccc.set_caption(QStringLiteral("Adv"));
        lbl_adv.set_visible(false);
        lbl_adv_amt.set_caption(QStringLiteral("0"));
        lbl_adv_amt.set_visible(false);
        cmb_disc.set_list_index(1);
    } else {
        Option1.set_value(true);
        ccc.set_caption(QStringLiteral("Kalam"));
    }
}

void outstand::show_receipt_net() {
    double net = val(dueamt.text()) - std::fabs(val(tot_disc.text())) - val(lbl_adv_amt.caption()) - val(txt_net.text());
    if (Check2.value() == 1) net += val(txt_int.text());
    mnet.set_caption(format_number(net, QStringLiteral("############.#0")));
}

void outstand::report_rebuild(const DeskResult& r) {
    if (r.rebuilt_rows < 0)
        msg_box(QString::fromLatin1(kUndatedBill), vbOKOnly, vbInformation, QStringLiteral("Error Processing"));
}

void outstand::show_party_advances(int grid_row) {
    const int head = party_head(grid_row);
    if (head < 0) return;
    const auto receipts = party_advances(firm_no, list.rows[size_t(head)].code, db_conn);
    if (receipts.empty()) return;
    agrid.set_rows(1);
    agrid.set_cols(3);
    agrid.set_text_matrix(0, 0, QStringLiteral("Sno"));
    agrid.set_text_matrix(0, 1, QStringLiteral("Date"));
    agrid.set_text_matrix(0, 2, QStringLiteral("Amount"));
    double total = 0;
    for (const AdvanceReceipt& a : receipts) {
        const int r = agrid.rows();
        agrid.set_rows(r + 1);
        agrid.set_text_matrix(r, 0, QString::number(r));
        agrid.set_text_matrix(r, 1, a.date);
        agrid.set_text_matrix(r, 2, amount(a.amount));
        total += a.amount;
    }
    const int t = agrid.rows() + 1;
    agrid.set_rows(t + 1);
    agrid.set_text_matrix(t, 2, amount(total));
    agrid.set_visible(true);
}

void outstand::print(const DeskResult& r) {
    write_slip_feed(r.slips, r.posted.voc_no, desk_day());
    print_slip(crep_new, r.template_name, Check1.value() == 1);
}

void outstand::Command3_Click() {
    if (!entry) entry = ReceiptEntry{};
    ReceiptEntry e = *entry;
    const int i = cmb_party.list_index();
    if (i >= 0 && i < int(accounts.size())) e.account = accounts[size_t(i)];
    e.first_account = i <= 0;
    e.firm = firm_no;
    e.date = desk_day();
    e.year_from = opening_day();
    e.year_to = closing_day();
    e.proposed_no = receipt_voucher_no;
    e.due_text = dueamt.text();
    e.received_text = QString::number(val(mnet.caption()), 'f', 2);
    e.choice = ccc.caption() == QLatin1String("Kalam") ? ReceiptChoice::Kalam
               : ccc.caption() == QLatin1String("Adv") ? ReceiptChoice::Advance
                                                        : ReceiptChoice::Unset;
    e.disc = val(tot_disc.text());
    e.disc_firm[0] = val(txt_disc1.text());
    e.disc_firm[1] = val(txt_disc2.text());
    e.disc_firm[2] = val(txt_disc3.text());
    e.disc_extra = val(txt_disc4.text());
    e.disc_choice = std::max(0, cmb_disc.list_index());
    e.with_interest = Check2.value() == 1;
    e.interest = val(txt_int.text());
    e.extra = val(txt_net.text());
    e.remark = remark.text();
    e.nift = nift_check.value() == 1;
    e.nift_date = txt_nift_date.text();
    e.advance_shown = val(lbl_adv_amt.caption());
    if (Other_frame.visible()) {
        e.other_party = true;
        const int k = Combo1.list_index();
        e.party_code = k >= 0 && k < customer_codes.size() ? customer_codes[k] : QString();
        e.party_name = Combo1.text();
    }
    SingleReceiptDesk desk(profile, rebuild());
    const DeskResult r = desk.post(e, db_conn);
    if (!r.saved) {
        msg_box(r.message, vbOKOnly, vbExclamation, r.title);
        if (r.message == QLatin1String("Please enter Cheque No")) remark.set_focus();
        return;
    }
    Other_frame.set_visible(false);
    print(r);
    report_rebuild(r);
    Frame1.set_visible(false);
    for (TextBox* t : {&dueamt, &txt_int, &tot_disc, &txt_net, &remark}) t->set_text(QString());
    lbl_adv_amt.set_caption(QString());
    Check2.set_value(0);
    cmb_party.set_list_index(0);
    entry.reset();
    Command1_Click();
}

void outstand::show_party_detail(int grid_row) {
    const int head = party_head(grid_row);
    if (head < 0) return;
    auto in = load_detail_input(profile, firm_no, list.rows[size_t(head)].code, db_conn);
    if (!in) {
        msg_box(QString::fromLatin1(kNoRecords));
        return;
    }
    in->today = clock::today();
    in->rate = cmb_new_disc.list_index() == 1 ? 0 : cmb_new_disc.list_index() == 2 ? 2 : 1;
    in->cash_customer = cash_customer.value() == 1;
    in->cash_disc_days = int(val(cash_Disc_days.text()));
    in->cash_int_days = int(val(cash_int_days.text()));
    in->interest_rate = param_int;
    in->extra = val(gextra.text());
    in->with_interest = check_int_new.value() == 1;
    detail = compute_detail(*in, profile);
    selected_party_code = in->party_code;
    selected_party_name = in->party_name;
    adv_grid.set_rows(3);
    adv_grid.set_cols(22);
    const char* heads[] = {"Sno", "Name", "Date", "Gross Amt", "Disc", "", "", "", "Upto 11", "12-20 ", "21-30 ",
                           "Net Amt", "Total Due", "Days", "Interest", "Rec Date", "Days", "Disc", "Net Due", "Total", "Int", "Bal"};
    for (int c = 0; c < 22; ++c) adv_grid.set_text_matrix(0, c, QString::fromLatin1(heads[c]));
    adv_grid.set_text_matrix(2, 1, in->party_name);
    for (const DetailKalam& k : detail->kalams) {
        const int row = adv_grid.rows();
        adv_grid.set_rows(row + 1);
        adv_grid.set_text_matrix(row, 2, k.date);
        adv_grid.set_text_matrix(row, 3, amount(k.gross));
        for (int f = 0; f < 3 && f < int(k.disc.size()); ++f) adv_grid.set_text_matrix(row, 4 + f, whole(k.disc[size_t(f)]));
        adv_grid.set_text_matrix(row, 7, whole(k.disc_total));
        adv_grid.set_text_matrix(row, 11, amount(k.net));
        adv_grid.set_text_matrix(row, 12, amount(k.total_due));
        adv_grid.set_text_matrix(row, 13, QString::number(k.age));
        adv_grid.set_text_matrix(row, 15, k.rec_date);
        adv_grid.set_text_matrix(row, 16, QString::number(k.rec_days));
        adv_grid.set_text_matrix(row, 17, cstr(k.disc_earned));
        adv_grid.set_text_matrix(row, 18, cstr(k.net_due));
        adv_grid.set_text_matrix(row, 19, cstr(k.running_disc));
        adv_grid.set_text_matrix(row, 20, cstr(k.interest));
        adv_grid.set_text_matrix(row, 21, format_number(k.bal, QStringLiteral("#######.#0")));
    }
    madv.set_caption(format_number(detail->advance, QStringLiteral("###########.#0")));
    nbal.set_caption(format_number(detail->net_balance, QStringLiteral("############.#0")));
    ndisc.set_caption(format_number(detail->discount, QStringLiteral("############.#0")));
    txt_new_int.set_text(format_number(detail->interest, QStringLiteral("#######.#0")));
    npay.set_caption(format_number(detail->amount_to_pay, QStringLiteral("##########.#0")));
    cmb_des.set_list_index(0);
    cmb_des.set_visible(detail->amount_to_pay < 0);
    cmb_pname.set_list_index(detail->amount_to_pay > 0 || accounts.size() < 2 ? 0 : int(accounts.size()) - 2);
    adv_frame.set_visible(true);
}

// F4 (the firm's discount rule) and "&Show" of the cash discount customer (rate 2, its own days).
void outstand::open_party_detail(int grid_row, bool cash) {
    cmb_new_disc.set_enabled(true);
    cmb_new_disc.set_list_index(cash ? 2 : 0);
    cash_customer.set_value(cash ? 1 : 0);
    cmb_pname.set_list_index(0);
    txt_narr1.set_text(QString());
    gextra.set_text(QString());
    show_party_detail(grid_row);
}

// The customer of the list row under the cursor: his name row, name and code. preset_party takes
// the name for the window opened next; a row outside every customer leaves it empty.
bool outstand::lookup_party() {
    const int head = party_head(g.row());
    if (head < 0) {
        party_row = -1;
        preset_party.clear();
        msg_box(QStringLiteral("Data Error Due to Power Failure"));
        return false;
    }
    party_row = grid_row_of(head);
    party_name = list.rows[size_t(head)].name;
    preset_party = party_name;
    const QString code = list.rows[size_t(head)].code;
    const auto found =
        trim(code).isEmpty()
            ? db_conn.records(QStringLiteral("SELECT code FROM tbl_client WHERE UPPER(TRIM(name)) = ? LIMIT 1"),
                              {ucase(trim(party_name))})
            : db_conn.records(QStringLiteral("SELECT code FROM tbl_client WHERE code = ? LIMIT 1"), {trim(code)});
    if (found.empty()) {
        msg_box(QStringLiteral("Data Error Due to Power Failure"));
        return false;
    }
    party_code = found.front().value(0).toString();
    crate_party_code = party_code;
    return true;
}

void outstand::open_for_party(const QString& form) {
    lookup_party();
    if (!trim(preset_party).isEmpty()) open_screen(form);
}

// "Add Mobile No": a ten-character number for the customer of the current row.
void outstand::Command17_Click() {
    const int head = party_head(g.row());
    const QString name = head >= 0 ? list.rows[size_t(head)].name : QString();
    const QString code = head >= 0 ? trim(list.rows[size_t(head)].code) : QString();
    const QString answer =
        trim(input_box(QStringLiteral("Enter Mobile no for Customer = ") + name, QStringLiteral("Enter MobileNo")));
    if (answer.size() != 10) {
        msg_box(QStringLiteral("Mobile No Not properly Entered"), vbOKOnly, vbCritical, QStringLiteral("Mobile No Cannot Be Saved"));
        return;
    }
    if (code.isEmpty() || db_conn.scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_client WHERE code = ?"), {code}).toInt() == 0) {
        msg_box(QStringLiteral("Data Error Due to Power Failure"));
        return;
    }
    party_row = grid_row_of(head);
    db_conn.execute(QStringLiteral("UPDATE tbl_client SET short_code = ? WHERE code = ?"), {answer, code});
    msg_box(QStringLiteral("Mobile No Update"), vbOKOnly, vbInformation);
}

int outstand::party_head(int grid_row) const {
    const int m = grid_row >= 0 && grid_row < int(list_rows.size()) ? list_rows[size_t(grid_row)] : -1;
    return m >= 0 ? list.block_of(m) : -1;
}

int outstand::grid_row_of(int model_row) const {
    return int(std::find(list_rows.begin(), list_rows.end(), model_row) - list_rows.begin());
}

// "E&XIT": the program ends for the logins that work in this window alone.
void outstand::Command2_Click() {
    const QString user = ucase(trim(log_user));
    if (user == QLatin1String("UV") || user == QLatin1String("TORVEL")) {
        end_program();
        return;
    }
    unload();
}

void outstand::show_detail_total() {
    if (!detail) return;
    detail->amount_to_pay = detail->net_balance - detail->discount - val(gextra.text()) +
                            (check_int_new.value() == 1 ? val(txt_new_int.text()) : 0);
    npay.set_caption(format_number(detail->amount_to_pay, QStringLiteral("#########.#0")));
}

void outstand::Command13_Click() {
    if (!detail) return;
    show_detail_total();
    DetailPosting dp;
    dp.firm = detail_firm;
    dp.date = desk_day();
    dp.year_from = opening_day();
    dp.year_to = closing_day();
    dp.accounts = accounts;
    dp.account_index = std::max(0, cmb_pname.list_index());
    const QString type = detail->amount_to_pay >= 0 ? (dp.account_index == 0 ? QStringLiteral("CR") : QStringLiteral("BR"))
                                                    : QStringLiteral("JEC");
    dp.proposed_no = proposed_receipt_number(dp.firm, type, db_conn);
    dp.description = cmb_des.list_index() == 1 ? DetailDescription::PayAndClear : DetailDescription::AdvanceAdjustment;
    dp.remark = txt_narr1.text();
    dp.detail = *detail;
    dp.with_interest = check_int_new.value() == 1;
    dp.extra = val(gextra.text());
    dp.party_code = selected_party_code;
    dp.party_name = selected_party_name;
    const DeskResult r = post_detail_receipt(profile, dp, rebuild(), db_conn);
    if (!r.saved) {
        msg_box(r.message, vbOKOnly, vbExclamation, r.title);
        return;
    }
    print(r);
    report_rebuild(r);
    Frame1.set_visible(false);
    cmb_pname.set_list_index(0);
    txt_new_int.set_text(QString());
    check_int_new.set_value(0);
    Command1_Click();
}

void outstand::list_day_collection() {
    collection = day_collection(firm_no, Text3.text(), db_conn);
    dlist.set_rows(1);
    dlist.set_cols(14);
    const char* heads[] = {"Voc No", "Party", "Rec. Amt", "Disc", "Int", "Cr Amt", "Time", "", "Extra", "Via", "", "", "Id", ""};
    for (int c = 0; c < 14; ++c) dlist.set_text_matrix(0, c, QString::fromLatin1(heads[c]));
    if (collection.rows.empty()) {
        msg_box(QStringLiteral("No Record Found"));
        return;
    }
    const QString f = QStringLiteral("#############.#0");
    for (const CollectionRow& x : collection.rows) {
        const int row = dlist.rows();
        dlist.set_rows(row + 1);
        const bool reversal = x.party_code == QLatin1String("ZADV");
        dlist.set_text_matrix(row, 0, QString::number(x.voc_no));
        dlist.set_text_matrix(row, 1, x.party);
        dlist.set_text_matrix(row, 2, reversal ? cstr(x.received) : format_number(x.received, f));
        dlist.set_text_matrix(row, 3, format_number(x.disc, f));
        dlist.set_text_matrix(row, 4, format_number(x.interest, f));
        dlist.set_text_matrix(row, 5, reversal ? cstr(x.credited) : format_number(x.credited, f));
        dlist.set_text_matrix(row, 6, x.time);
        dlist.set_text_matrix(row, 7, x.party_code);
        dlist.set_text_matrix(row, 8, format_number(x.extra, f));
        dlist.set_text_matrix(row, 9, x.via);
        dlist.set_text_matrix(row, 12, QString::number(x.id));
    }
    const int total = dlist.rows() + 2;
    dlist.set_rows(total + 1);
    const QString t = QStringLiteral("###########.#0");
    dlist.set_text_matrix(total, 2, format_number(collection.received, t));
    dlist.set_text_matrix(total, 3, format_number(collection.disc, t));
    dlist.set_text_matrix(total, 4, format_number(collection.interest, t));
    dlist.set_text_matrix(total, 5, format_number(collection.credited, t));
    dlist.set_text_matrix(total, 8, format_number(collection.extra, t));
    day_frame.set_visible(true);
}

void outstand::delete_collection_row(int row) {
    if (row < 1 || row > int(collection.rows.size())) return;   // headings, blanks and totals carry no receipt
    const CollectionRow& x = collection.rows[size_t(row - 1)];
    if (msg_box(QStringLiteral("Are u Sure want to Delete this Entry") + x.party, vbYesNo, vbQuestion,
                QStringLiteral("Confirm Delete Voc no") + QString::number(x.voc_no)) != vbYes)
        return;
    const DeletedReceipt d = delete_collection_receipt(firm_no, x.id, db_conn);
    if (!d.party_code.isEmpty() && rebuild()(d.party_code, db_conn) < 0)
        msg_box(QString::fromLatin1(kUndatedBill), vbOKOnly, vbInformation, QStringLiteral("Error Processing"));
    msg_box(QStringLiteral("Deleted"), vbOKOnly, vbInformation, QStringLiteral("Deleted Okay"));
    Text3.set_text(desk_day());
    list_day_collection();
}

void outstand::reprint_collection_row(int row) {
    if (row < 1 || row > int(collection.rows.size())) return;
    const CollectionRow& x = collection.rows[size_t(row - 1)];
    auto rows = kept_slip_rows(firm_no, x.type, x.voc_no, Text3.text(), db_conn);
    if (rows.empty()) {
        msg_box(QStringLiteral("No Entry found in Outstanding Previous Printout"));
        if (msg_box(QStringLiteral("Want to Print This Voucher"), vbYesNo, vbQuestion, QStringLiteral("Voucher Print")) != vbYes)
            return;
        KeptSlipRow s;
        s.amt = x.received;
        s.mit_name = s.cust_name = x.party;
        s.discount = x.disc;
        s.city = amount_in_words(x.received);
        rows.push_back(s);
    }
    write_slip_feed(rows, x.voc_no, Text3.text());
    const QString tpl = profile.book_variant_template.isEmpty() ? profile.slip_templates.at(SlipPurpose::Kalam)
                                                                : profile.book_variant_template;
    print_slip(crep_new, tpl, Check1.value() == 1);
}

void outstand::transfer_to_next_year() {
    if (masked_input(QStringLiteral("Enter Password")) != year_end_password()) return;
    msg_box(QStringLiteral("This Option will Transfer Balances to Next Year"));
    YearEndRequest rq;
    rq.fin_year = fin_year;
    rq.database = db_conn.database_name();
    rq.firm = firm_no;
    rq.company = company_name;
    rq.today = clock::today();
    const YearEndResult r = transfer_kalams_to_next_year(rq, db_conn);
    msg_box(r.message);
}

TAVRO_REGISTER_FORM(outstand)

} // namespace tavro
