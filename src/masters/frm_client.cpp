#include "masters/frm_client.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSqlRecord>
#include <QVBoxLayout>
#include <tuple>
#include <utility>

#include "core/setup_access.h"
#include "core/state.h"
#include "masters/party_record.h"
#include "platform/clock/clock.h"
#include "platform/db/db.h"
#include "platform/files/paths.h"
#include "platform/text/vb.h"

namespace tavro {

namespace {

constexpr int kLightGrey = 14737632;
const QString kAgencyPlaceholder = QStringLiteral("<- Select Commision Agency ->");

QString yes_no(const OptionButton& yes) { return yes.value() ? QStringLiteral("yes") : QStringLiteral("no"); }

// The second book of a two-book firm, opened on first use on the same server as db_conn.
Db* other_book() {
    if (other_book_conn.is_open()) return &other_book_conn;
    if (trim(other_book_db).isEmpty()) return nullptr;
    DbParams p = db_conn.params();
    p.database = checked_identifier(other_book_db);
    other_book_conn.open(p);
    return &other_book_conn;
}

} // namespace

frm_client::frm_client() {
    set_caption(QStringLiteral("Account Opening Module"));
    set_key_preview(true);
    set_focus_colours(false);   // the party master paints its own focus colours
    // Each box takes at most what its column of the party table holds.
    for (auto [box, column] : std::initializer_list<std::pair<TextBox*, const char*>>{
             {&txt_code, "code"}, {&txt_name, "name"}, {&txt_address, "address1"}, {&txt_address1, "address2"},
             {&txt_address2, "address3"}, {&txt_address3, "city"}, {&txt_tin, "tin"}, {&txt_ser_tax, "ser_tax_no"},
             {&txt_phone, "phone"}, {&txt_email, "email"}, {&pan, "pan"}, {&exchange, "exchange"},
             {&txt_familycode, "family_code"}, {&txt_short, "short_code"}, {&txt_cd1, "intr_code1"},
             {&txt_cd2, "intr_code2"}, {&txt_cd3, "intr_code3"}, {&txt_nm1, "intr_name1"}, {&txt_nm2, "intr_name2"},
             {&txt_nm3, "intr_name3"}})
        box->bind_column(QStringLiteral("tbl_client"), QLatin1String(column));

    // Two columns: the party's fields in reading order on the left; the card pictures, the
    // city list and the opening grid on the right.
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    outer->addLayout(left, 3);
    outer->addLayout(right, 2);

    left->addWidget(Frame1);
    auto* g = new QGridLayout(Frame1.widget());
    g->setVerticalSpacing(3);
    int r = 0;
    auto pair = [&](Label& l, QWidget* w, int col, int span = 1) {
        g->addWidget(l, r, col);
        g->addWidget(w, r, col + 1, 1, span);
    };
    pair(lbl_code, txt_code, 0);
    auto* hint_box = new QHBoxLayout;
    hint_box->addWidget(hint_image);
    hint_box->addWidget(hint);
    g->addLayout(hint_box, r++, 2, 1, 2);
    pair(lbl_name, txt_name, 0, 3);
    ++r;
    pair(lbl_acc_group, cmb_acc_group, 0, 3);
    ++r;
    pair(lbl_address, txt_address, 0, 3);
    ++r;
    g->addWidget(txt_address1, r++, 1, 1, 3);
    pair(lbl_alias, txt_address2, 0);
    pair(lbl_city, txt_address3, 2);
    ++r;
    pair(lbl_state, cmb_state, 0);
    pair(lbl_phone, txt_phone, 2);
    ++r;
    pair(lbl_short, txt_short, 0);
    pair(lbl_tin, txt_tin, 2);
    ++r;
    pair(lbl_perc, txt_perc, 0);
    g->addWidget(lbl_ser_tax, r, 2);
    auto* opening_box = new QHBoxLayout;
    opening_box->addWidget(txt_ser_tax);
    opening_box->addWidget(dt_acc_open_date);
    g->addLayout(opening_box, r++, 3);
    pair(lbl_familycode, txt_familycode, 0);
    pair(lbl_email, txt_email, 2);
    ++r;

    auto* mf = new QGridLayout(mail_frame.widget());
    mf->setContentsMargins(4, 2, 4, 2);
    mf->addWidget(lbl_mail, 0, 0, 1, 2);
    mf->addWidget(opt_mail_yes, 1, 0);
    mf->addWidget(opt__mail_no, 1, 1);
    mf->addWidget(cmb_name, 2, 0, 1, 2);
    auto* options = new QHBoxLayout;
    options->addWidget(mail_frame, 2);
    for (auto [frame, first, second] : {std::tuple<Frame*, OptionButton*, OptionButton*>{&sms_frame, &opt_sms_yes, &opt_sms_no},
                                        {&alw_frame, &opt_alw_no, &opt_alw_yes},
                                        {&ctcl_frame, &opt_ctcl_no, &opt_ctcl_yes}}) {
        auto* fl = new QHBoxLayout(frame->widget());
        fl->setContentsMargins(4, 2, 4, 2);
        fl->addWidget(*first);
        fl->addWidget(*second);
        options->addWidget(*frame, 1);
    }
    g->addLayout(options, r++, 0, 1, 4);
    pair(lbl_nm1, txt_nm1, 0);
    g->addWidget(txt_font, r++, 2, 1, 2);
    pair(lbl_catg, cmb_catg, 0);
    auto* link_box = new QHBoxLayout;
    link_box->addWidget(link_check);
    link_box->addWidget(only_linked);
    link_box->addWidget(Command4);
    g->addLayout(link_box, r++, 2, 1, 2);
    g->addWidget(link_list, r++, 0, 1, 4);
    link_list.widget()->setMaximumHeight(90);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmd_submit);
    buttons->addWidget(Command1);
    buttons->addStretch(1);
    left->addLayout(buttons);

    auto* cards = new QGridLayout;
    cards->addWidget(lbl_exchange, 0, 0);
    cards->addWidget(exchange, 0, 1);
    cards->addWidget(Command2, 0, 2);
    cards->addWidget(Image1, 1, 0, 1, 3);
    cards->addWidget(lbl_pan, 2, 0);
    cards->addWidget(pan, 2, 1);
    cards->addWidget(Command3, 2, 2);
    cards->addWidget(Image2, 3, 0, 1, 3);
    right->addLayout(cards);
    Image1.set_stretch(true);
    Image2.set_stretch(true);
    Image1.widget()->setFixedHeight(80);
    Image2.widget()->setFixedHeight(80);
    right->addWidget(List1);
    List1.widget()->setMaximumHeight(140);
    auto* of = new QVBoxLayout(opening_frame.widget());
    of->addWidget(grid_opening);
    of->addWidget(txt_entry);
    grid_opening.widget()->setMaximumHeight(130);
    right->addWidget(opening_frame);

    // Controls that stay hidden: they carry stored values from the loader to the save.
    auto* hl = new QVBoxLayout(hidden_lists.widget());
    for (Control* c : std::initializer_list<Control*>{&lbl_cont, &cmb_cont, &cmb_list, &cmb_branch_code,
                                                      &cmb_client_group, &cmb_cst_no})
        hl->addWidget(*c);
    auto* il = new QVBoxLayout(intro_frame.widget());
    for (Control* c : std::initializer_list<Control*>{&intro, &txt_cd1, &txt_cd2, &txt_cd3, &txt_nm2, &txt_nm3,
                                                      &txt_per1, &txt_per2, &txt_per3})
        il->addWidget(*c);
    auto* stl = new QVBoxLayout(stamp_frame.widget());
    for (Control* c : std::initializer_list<Control*>{&txt_per, &txt_max, &txt_min, &txt_fix, &txt_del, &txt_job,
                                                      &txt_eff_dt})
        stl->addWidget(*c);
    auto* fcl = new QVBoxLayout(frame_codes.widget());
    fcl->addWidget(lst_no_acc_cd);
    for (Frame* f : {&hidden_lists, &intro_frame, &stamp_frame, &frame_codes}) {
        right->addWidget(*f);
        f->set_visible(false);
    }
    right->addStretch(1);

    hint.set_visible(false);
    hint_image.set_visible(false);
    List1.set_visible(false);
    link_list.set_visible(false);
    link_list.set_multi_select(vbMultiSelectSimple);
    txt_entry.set_visible(false);
    cmb_name.set_visible(false);
    opt__mail_no.set_value(true);
    opt_alw_no.set_value(true);
    show_party_pictures(false);

    set_flow({&txt_code,     &txt_name,     &cmb_acc_group, &txt_address,     &txt_address1, &txt_address2,
              &txt_address3, &cmb_state,    &txt_phone,     &txt_short,       &txt_tin,      &txt_perc,
              &txt_ser_tax,  &dt_acc_open_date, &txt_familycode, &txt_email,  &opt_mail_yes, &opt__mail_no,
              &opt_sms_yes,  &opt_sms_no,   &cmd_submit,    &Command1,        &opt_alw_no,   &opt_alw_yes,
              &opt_ctcl_no,  &opt_ctcl_yes, &txt_nm1,       &link_check,      &txt_font,     &cmb_name,
              &Command2,     &exchange,     &Command3,      &pan,             &cmb_catg,     &only_linked,
              &Command4});

    connect_focus_family();
    txt_code.on_lost_focus([this] { txt_code_LostFocus(); });
    txt_code.on_key_up([this](int&, int) { txt_code_KeyUp(); });
    txt_code.on_mouse_up([this](int, int, int, int) { txt_code.set_back_color(kLightGrey); });
    txt_name.on_lost_focus([this] { txt_name_LostFocus(); });
    txt_name.on_key_down([this](int& k, int) {
        if (k == vbKeyF2) {
            search_kind = QStringLiteral("99");
            reload_parties = false;
            tavro::show_form(QStringLiteral("new_code"));
        } else if (k == vbKeyF3) {
            tavro::show_form(QStringLiteral("client_edit"));
        } else if (k == vbKeyF12) {
            tavro::show_form(QStringLiteral("search"));
        }
    });
    txt_email.on_lost_focus([this] { txt_email.set_text(lcase(txt_email.text())); });
    txt_short.on_lost_focus([this] { txt_short_LostFocus(); });
    txt_font.on_lost_focus([this] {
        txt_nm1.set_font_name(txt_font.text());
        lbl_nm1.set_caption(QStringLiteral("Ledger Hindi Name (Font") + txt_font.text() + QStringLiteral(")"));
    });
    txt_nm1.on_lost_focus([this] {
        // The ledger name in Hindi cannot be left empty once the field is entered.
        if (txt_nm1.text().isEmpty() && !closing) txt_nm1.set_focus();
    });
    cmb_acc_group.on_lost_focus([this] { cmb_acc_group_LostFocus(); });
    cmb_state.on_got_focus([this] { List1.set_visible(false); });
    txt_address3.on_key_down([this](int& k, int) {
        if (k == vbKeyDown) {
            List1.set_visible(true);
            List1.set_focus();
            k = 0;
        }
    });
    List1.on_key_down([this](int& k, int s) { List1_KeyDown(k, s); });
    opt_ctcl_yes.on_key_down([this](int& k, int) {
        if (k != vbKeyReturn) return;
        opt_alw_yes.set_focus();
        cancel_pending_tab();
    });
    opt_alw_yes.on_key_down([this](int& k, int) {
        if (k != vbKeyReturn) return;
        // Enter on "Block" Yes lands on Save (not past it, on Exit).
        cmd_submit.set_focus();
        cancel_pending_tab();
    });
    opt_mail_yes.on_click([this] { mail_option_rule(); });
    opt__mail_no.on_click([this] { mail_option_rule(); });
    link_check.on_click([this] { link_check_Click(); });
    only_linked.on_click([this] {
        if (link_check.value() != 1) link_check.set_value(1);   // raises its Click
        else link_check_Click();
    });
    Command4.on_click([this] { Command4_Click(); });
    cmd_submit.on_click([this] { cmd_submit_Click(); });
    // Enter on Save: the save itself puts the focus where the next party (or the correction)
    // starts, so the Tab of the same key press must not carry it one field further.
    cmd_submit.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) cancel_pending_tab();
    });
    Command2.on_click([this] { Command2_Click(); });
    Command3.on_click([this] { Command3_Click(); });
    // A click on Exit does not take the focus from the field that has it, so leaving the code
    // field for Exit loads nothing; the keyboard still reaches Exit with Tab.
    Command1.widget()->setFocusPolicy(Qt::TabFocus);
    Command1.on_click([this] { Command1_Click(); });
}

void frm_client::connect_focus_family() {
    auto paint = [this](Control& c, std::function<void()> before, std::function<void()> after) {
        c.on_got_focus([this, &c, before = std::move(before), after = std::move(after)] {
            if (before) before();
            reset_field_colours();
            c.set_back_color(kLightGrey);
            if (after) after();
        });
    };
    paint(txt_code, [this] { closing = false; }, {});
    paint(cmb_acc_group, {}, {});   // its list drops down as it takes the focus
    paint(txt_address3, {}, [this] { List1.set_visible(true); });
    for (Control* c : std::initializer_list<Control*>{&txt_address, &txt_address1, &txt_address2, &cmb_catg,
                                                      &opt_mail_yes, &opt_sms_yes, &txt_email, &txt_phone,
                                                      &cmb_list, &cmb_branch_code, &cmb_cont, &cmb_client_group,
                                                      &cmb_cst_no})
        paint(*c, {}, {});
    paint(txt_name, {}, [this] {
        hint.set_visible(false);
        hint_image.set_visible(false);
    });
}

void frm_client::reset_field_colours() {
    for (Control* c : std::initializer_list<Control*>{
             &txt_code, &txt_address, &txt_address1, &txt_address2, &txt_address3, &txt_phone, &txt_email, &txt_name,
             &cmb_catg, &cmb_list, &cmb_branch_code, &cmb_cont, &cmb_acc_group, &cmb_client_group, &cmb_cst_no,
             &opt_sms_yes, &opt_mail_yes})
        c->set_back_color(vbWhite);
}

void frm_client::Form_Load() {
    fill_city_list();
    if (variant_code == QLatin1String("HKX")) lbl_mail.set_caption(QStringLiteral("Hindi"));
    frame_codes.set_visible(client_form_mode != 1);
    move_twips(2355, 2580);
    fill_master_lists();
    dt_acc_open_date.set_text(format_date(clock::today()));
    fill_opening_grid();
    grid_opening.set_col_width(0, 500);
    grid_opening.set_col_width(1, 0);
    grid_opening.set_col_width(2, 2500);
    party_state = 0;
    closing = false;
    txt_code.set_focus();
}

bool frm_client::form_is_empty() const {
    return trim(txt_code.text()).isEmpty() && trim(txt_name.text()).isEmpty();
}

void frm_client::Form_Activate() {
    // Coming back to the form refreshes the category and agency lists. The choices shown are set
    // back only while the form is empty for a new party: a party being entered or a stored party
    // keeps its category and agency link, so that its save does not overwrite them.
    const bool empty = form_is_empty();
    const QString catg = cmb_catg.text();
    cmb_catg.clear();
    cmb_catg.add_item(QStringLiteral("Nornal"));
    cmb_catg.add_item(QStringLiteral("Rishky"));
    if (empty) cmb_catg.set_list_index(0);
    else cmb_catg.set_text(catg);

    txt_font.set_text(txt_nm1.font_name());

    const int agency = cmb_name.list_index();
    const QString agency_code = agency >= 0 && agency < int(agency_codes.size()) ? agency_codes[size_t(agency)] : QString();
    const QString agency_text = cmb_name.text();
    fill_agency_list();
    if (empty) {
        opt__mail_no.set_value(true);
        mail_option_rule();
    } else if (agency >= 0) {
        // The placeholder stays the placeholder; an agency is found again by its code.
        int found = agency_code.isEmpty() ? 0 : -1;
        for (size_t i = 1; found < 0 && i < agency_codes.size(); ++i)
            if (agency_codes[i] == agency_code) found = int(i);
        if (found >= 0) cmb_name.set_list_index(found);
        else cmb_name.set_text(agency_text);
    } else {
        cmb_name.set_text(agency_text);
    }
}

void frm_client::fill_agency_list() {
    cmb_name.clear();
    agency_codes.clear();
    cmb_name.add_item(kAgencyPlaceholder);
    agency_codes.emplace_back();
    for (const QSqlRecord& rec :
         db_conn.records(QStringLiteral("select `code`, `name` from tbl_client where client_group = 'C51' order by `id`"))) {
        cmb_name.add_item(rec.value(1).toString());
        agency_codes.push_back(rec.value(0).toString());
    }
    cmb_name.set_list_index(0);
}

void frm_client::Form_KeyPress(int& key_ascii) {
    // Every typed character reaches the field in upper case.
    if (key_ascii >= 32) key_ascii = QChar(key_ascii).toUpper().unicode();
}

void frm_client::mail_option_rule() {
    if (opt_mail_yes.value()) {
        cmb_name.set_visible(true);
    } else {
        if (cmb_name.list_count() > 0) cmb_name.set_list_index(0);
        cmb_name.set_visible(false);
    }
}

void frm_client::List1_KeyDown(int& key_code, int) {
    if (key_code != vbKeyReturn) return;
    if (List1.list_index() > 0) {
        txt_address3.set_text(List1.text());
        txt_address3.set_focus();
        send_tab();
        return;
    }
    if (List1.list_index() < 0) return;
    const QString city = input_box(QStringLiteral("Enter New city Name"));
    if (!city.isEmpty()) {
        db_conn.execute(QStringLiteral("insert into region (`name`) values (?)"), {city});
        msg_box(QStringLiteral("Added Successfully"), vbOKOnly, vbInformation, QStringLiteral("New City Added"));
    }
    fill_city_list();
}

void frm_client::Command4_Click() {
    // Without a code there is no party whose link could be removed.
    if (trim(txt_code.text()).isEmpty()) {
        txt_code.set_focus();
        return;
    }
    db_conn.execute(QStringLiteral("update tbl_client set `branch_code` = '' where upper(trim(`code`)) = ?"),
                    {ucase(trim(txt_code.text()))});
    msg_box(QStringLiteral("Linked Removed"), vbOKOnly, vbInformation, QStringLiteral("Linke Removed"));
    unload();
}

void frm_client::Command1_Click() {
    closing = true;
    unload();
}

QString frm_client::selected_group_code() const {
    const int i = cmb_acc_group.list_index();
    return i >= 0 && i < int(group_codes.size()) ? group_codes[size_t(i)] : QString();
}

void frm_client::cmd_submit_Click() {
    if (link_check.value() == 1 && link_list.sel_count() > 1) {
        msg_box(QStringLiteral("Name is linked to more than One Sub-party , Pleas ecorrect"), vbOKOnly, vbInformation,
                QStringLiteral("Invalid Linking of parties"));
        return;
    }
    if (cmb_acc_group.list_index() < 0) {
        msg_box(QStringLiteral("Please Select Account Group"), vbOKOnly, vbInformation,
                QStringLiteral("Account Group Selection Error"));
        return;
    }
    txt_per3.set_text(txt_perc.text());
    if (cmb_state.list_index() < 0) cmb_state.set_focus();
    if (txt_code.text().isEmpty()) {
        txt_code.set_focus();
        return;
    }
    if (txt_name.text().isEmpty()) {
        txt_name.set_focus();
        return;
    }
    // A date that is no date (31/02/2026) would be stored as none without a word: refused here.
    if (!trim(dt_acc_open_date.text()).isEmpty() && party_date_text(dt_acc_open_date.text()).isEmpty()) {
        msg_box(QStringLiteral("Invalid Date"), vbOKOnly, vbExclamation);
        dt_acc_open_date.set_focus();
        return;
    }
    // A new party never takes a code that another party holds; the unique key catches a code
    // another clerk took between this check and the save.
    auto refuse_code = [this] {
        const auto holder = find_party_by_code(db_conn, txt_code.text());
        msg_box(QStringLiteral("The code ") + trim(txt_code.text()) + QStringLiteral(" already belongs to ") +
                    (holder ? holder->name : QStringLiteral("another party")) +
                    QStringLiteral(". Please give another code."),
                vbOKOnly, vbExclamation, QStringLiteral("Duplicate Code"));
        txt_code.set_focus();
    };
    if (party_state != 2 && find_party_by_code(db_conn, txt_code.text())) {
        refuse_code();
        return;
    }
    try {
        write_party_into(db_conn, false);
    } catch (const DuplicatePartyCode&) {
        refuse_code();
        return;
    }

    const bool other = selected_group_code() == QLatin1String("J61") && variant_code == QLatin1String("ZU") &&
                       !trim(db_prefix).isEmpty();
    if (other) save_to_other_book();
    else reset_after_save();
}

bool frm_client::write_party_into(Db& db, bool other_book) {
    // The agency: the selected row of the list, its placeholder when none is selected.
    if (cmb_name.list_index() < 0 && cmb_name.list_count() > 0) cmb_name.set_list_index(0);
    const int agency = cmb_name.list_index();
    const QString agency_code = agency >= 0 && agency < int(agency_codes.size()) ? agency_codes[size_t(agency)] : QString();

    PartyColumns cols{
        {QStringLiteral("code"), txt_code.text()},
        {QStringLiteral("name"), txt_name.text()},
        {QStringLiteral("address1"), txt_address.text()},
        {QStringLiteral("address2"), txt_address1.text()},
        {QStringLiteral("address3"), txt_address2.text()},
        // No state chosen: what was typed into the list is kept.
        {QStringLiteral("state"), cmb_state.text()},
        {QStringLiteral("city"), txt_address3.text()},
        {QStringLiteral("tin"), txt_tin.text()},
        {QStringLiteral("ser_tax_no"), txt_ser_tax.text()},
        {QStringLiteral("phone"), txt_phone.text()},
        {QStringLiteral("email"), txt_email.text()},
    };
    if (!other_book) cols.emplace_back(QStringLiteral("catg"), cmb_catg.text());
    cols.emplace_back(QStringLiteral("acc_open_date"), party_date_text(dt_acc_open_date.text()));
    cols.emplace_back(QStringLiteral("cont_type"), cmb_cont.text());
    cols.emplace_back(QStringLiteral("pan"), pan.text());
    if (!other_book) cols.emplace_back(QStringLiteral("exchange"), exchange.text());
    cols.emplace_back(QStringLiteral("acc_group"), cmb_acc_group.text());
    cols.emplace_back(QStringLiteral("client_group"), selected_group_code());
    cols.emplace_back(QStringLiteral("family_code"), txt_familycode.text());
    cols.emplace_back(QStringLiteral("short_code"), txt_short.text());
    cols.emplace_back(QStringLiteral("intr_code1"), txt_cd1.text());
    cols.emplace_back(QStringLiteral("intr_code2"), txt_cd2.text());
    // The other book keeps the agency link the party had when it was loaded.
    cols.emplace_back(QStringLiteral("intr_code3"), other_book ? txt_cd3.text() : agency_code);
    cols.emplace_back(QStringLiteral("intr_name1"), txt_nm1.text());
    cols.emplace_back(QStringLiteral("intr_name2"), txt_nm2.text());
    cols.emplace_back(QStringLiteral("intr_name3"), other_book ? txt_nm3.text() : cmb_name.text());
    cols.emplace_back(QStringLiteral("intr_per1"), val(txt_per1.text()));
    cols.emplace_back(QStringLiteral("intr_per2"), val(txt_per2.text()));
    cols.emplace_back(QStringLiteral("intr_per3"), val(txt_per3.text()));
    cols.emplace_back(QStringLiteral("ctcl"), yes_no(opt_ctcl_yes));
    cols.emplace_back(QStringLiteral("allow"), yes_no(opt_alw_yes));
    cols.emplace_back(QStringLiteral("enbl_mail"), yes_no(opt_mail_yes));
    cols.emplace_back(QStringLiteral("enbl_sms"), yes_no(opt_sms_yes));
    if (!other_book && link_check.value() == 1) {
        // The sub-party chosen in the list; with none chosen the stored link stays.
        int chosen = -1;
        for (int i = 0; i < link_list.list_count(); ++i)
            if (link_list.selected(i)) chosen = i;
        if (chosen >= 0 && chosen < int(link_codes.size()))
            cols.emplace_back(QStringLiteral("branch_code"), link_codes[size_t(chosen)]);
    }
    if (other_book) return write_party(db, ucase(trim(txt_code.text())), cols);
    if (party_state == 2) {
        update_party(db, loaded_code, cols);
        return false;
    }
    insert_party(db, cols);
    return true;
}

void frm_client::save_to_other_book() {
    if (cmb_state.list_index() < 0) cmb_state.set_focus();
    // The two books are written one after the other; a failure in the second is said plainly.
    try {
        Db* db = other_book();
        if (!db) {
            msg_box(QStringLiteral("The other book is not open: the party is saved in this book only."), vbOKOnly,
                    vbExclamation, QStringLiteral("Other Book"));
        } else {
            write_party_into(*db, true);
        }
    } catch (const std::exception& e) {
        msg_box(QStringLiteral("The party is saved in this book, but not in the other book:\n") +
                    QString::fromLocal8Bit(e.what()),
                vbOKOnly, vbCritical, QStringLiteral("Other Book"));
    }
    reset_after_save();
}

void frm_client::reset_after_save() {
    if (setup_int(QStringLiteral("iscode")) != 0) txt_code.set_focus();
    else txt_name.set_focus();
    grid_opening.clear();
    fill_opening_grid();
    // Neither the card numbers nor any other choice of the saved party pass to the next party.
    reset_party_extras();
    clear_party_form();
}

void frm_client::clear_party_form() {
    for (TextBox* t : {&txt_code, &txt_address, &txt_address1, &txt_address2, &txt_address3, &txt_phone, &txt_email,
                       &txt_tin, &txt_ser_tax, &txt_name, &txt_familycode, &txt_short})
        t->set_text(QString());
    for (ComboBox* c : {&cmb_cont, &cmb_acc_group, &cmb_state})
        if (c->list_count() > 0) c->set_list_index(0);
    for (TextBox* t : {&txt_cd1, &txt_cd2, &txt_cd3, &txt_nm1, &txt_nm2, &txt_nm3, &txt_per1, &txt_per2, &txt_per3,
                       &txt_perc, &txt_per, &txt_max, &txt_min, &txt_fix, &txt_del, &txt_job, &txt_eff_dt})
        t->set_text(QString());
    fill_master_lists();
}

void frm_client::show_party_pictures(bool shown) {
    for (Control* c : std::initializer_list<Control*>{&Command2, &Command3, &Image1, &Image2}) c->set_visible(shown);
}

void frm_client::Command2_Click() {
    photo_is_aadhar = true;
    copy_party_photo();
}

void frm_client::Command3_Click() {
    photo_is_aadhar = false;
    copy_party_photo();
}

void frm_client::copy_party_photo() {
    CommonDialog1.dialog_title = QStringLiteral("Select Image file");
    CommonDialog1.init_dir = paths::map(QStringLiteral("images"));
    CommonDialog1.filter = QStringLiteral("*.jpg");
    CommonDialog1.file_name.clear();
    if (!CommonDialog1.show_open()) return;
    if (!QFileInfo::exists(CommonDialog1.file_name)) return;
    photo_path = QStringLiteral("d:\\client") + QStringLiteral("\\") +
                 (photo_is_aadhar ? QStringLiteral("A") : QStringLiteral("P")) +
                 QString::number(qint64(loaded_id)) + QStringLiteral(".JPG");
    // The picture folder "d:\client" lives under the installation root.
    const QString target = paths::map(photo_path);
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (QFileInfo(target).absoluteFilePath() != QFileInfo(CommonDialog1.file_name).absoluteFilePath()) {
        QFile::remove(target);
        QFile::copy(CommonDialog1.file_name, target);
    }
    Image& picture = photo_is_aadhar ? Image1 : Image2;
    if (QFileInfo::exists(target)) picture.load_picture(target);
    else picture.clear_picture();
}

TAVRO_REGISTER_FORM(frm_client)

} // namespace tavro
