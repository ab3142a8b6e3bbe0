#include "main/company.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSqlRecord>

#include "platform/db/db.h"
#include "platform/text/vb.h"

namespace tavro {

namespace {
const int kLightGrey = 14737632;   // RGB 224, 224, 224

QString text_of(const QSqlRecord& r, const QString& column) { return r.value(column).toString(); }
} // namespace

company::company() {
    set_caption(QStringLiteral("Company Informatin"));
    set_focus_colours(false);   // the firm master colours its boxes itself
    set_enter_moves(false);

    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    outer->addLayout(left, 1);
    left->addWidget(Frame1);
    auto* f = new QGridLayout(Frame1.widget());
    int r = 0;
    auto row = [&](Label& l, QWidget* w) {
        f->addWidget(l, r, 0);
        f->addWidget(w, r++, 1);
    };
    row(lbl_code, txt_code);
    row(lbl_name, txt_name);
    row(lbl_type, cmb_type);
    row(lbl_address, txt_address);
    f->addWidget(txt_address1, r++, 1);
    f->addWidget(txt_address2, r++, 1);
    row(lbl_city, txt_address3);
    row(lbl_state, cmb_state);
    row(lbl_phone, txt_phone);
    row(lbl_email, txt_email);
    row(lbl_tin, txt_tin);
    row(lbl_pan, txt_pan);
    row(lbl_bank1, bank1);
    row(lbl_ifsc1, ifsc1);
    row(lbl_acno1, acno1);
    row(lbl_bank2, bank2);
    row(lbl_ifsc2, ifsc2);
    row(lbl_acno2, acno2);
    f->addWidget(g, 0, 2, r, 1);
    f->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmd_submit);
    buttons->addWidget(Command1);
    left->addLayout(buttons);

    txt_code.on_lost_focus([this] { txt_code_LostFocus(); });
    txt_code.on_got_focus([this] { txt_code_GotFocus(); });
    txt_code.on_mouse_up([this](int, int, int, int) { txt_code.set_back_color(kLightGrey); });
    txt_name.on_got_focus([this] { txt_name_GotFocus(); });
    txt_name.on_lost_focus([this] { txt_name_LostFocus(); });
    txt_email.on_lost_focus([this] { txt_email_LostFocus(); });
    for (TextBox* b : {&txt_address, &txt_address1, &txt_address2, &txt_address3, &txt_phone, &txt_email})
        b->on_got_focus([this, b] { highlight(*b); });
    g.on_dbl_click([this] { g_DblClick(); });
    cmd_submit.on_click([this] { cmd_submit_Click(); });
    Command1.on_click([this] { unload(); });

    // The Enter order; the bank fields take no part in it.
    enter_to(txt_code, txt_name, [this] { return !txt_code.text().isEmpty(); });
    enter_to(txt_name, cmb_type, [this] { return !txt_name.text().isEmpty(); });
    enter_to(cmb_type, txt_address, [this] { return cmb_type.list_index() >= 0; });
    enter_to(txt_address, txt_address1, [this] { return !txt_address.text().isEmpty(); });
    enter_to(txt_address1, txt_address2, [] { return true; });
    enter_to(txt_address2, txt_address3, [] { return true; });
    enter_to(txt_address3, cmb_state, [this] { return !txt_address3.text().isEmpty(); });
    enter_to(cmb_state, txt_phone, [this] { return !cmb_state.text().isEmpty(); });
    enter_to(txt_phone, txt_email, [this] { return !txt_phone.text().isEmpty(); });
    enter_to(txt_email, txt_tin, [this] { return !txt_email.text().isEmpty(); });
    enter_to(txt_tin, txt_pan, [this] { return !txt_tin.text().isEmpty(); });
    // The last field of the order leads to the save button.
    enter_to(txt_pan, cmd_submit, [] { return true; });
}

void company::enter_to(Control& from, Control& next, std::function<bool()> ok) {
    from.on_key_down([this, &from, &next, ok](int& k, int) {
        if (k == vbKeyF3 && &from == &txt_code) search_pending = true;
        if (k == vbKeyReturn && ok()) next.set_focus();
    });
}

void company::Form_Load() {
    fill_firm_list();
    firm_exists = false;
    fill_type_list();
    move_twips(2355, 2580);
    fill_state_list();
}

void company::fill_firm_list() {
    const auto rows = db_conn.records(QStringLiteral("select * from company where active = 1 order by priority "));
    if (rows.empty()) return;
    g.clear();
    g.set_fixed_rows(1);
    g.set_fixed_cols(1);
    g.set_rows(std::max<int>(100, static_cast<int>(rows.size()) + 1));
    g.set_cols(5);
    const QStringList heads{QStringLiteral("Sno"), QStringLiteral("FIMR ID"), QStringLiteral("Code"), QStringLiteral("Name")};
    for (int c = 0; c < heads.size(); ++c) g.set_text_matrix(0, c, heads[c]);
    int n = 0;
    for (const QSqlRecord& r : rows) {
        ++n;
        g.set_text_matrix(n, 0, QString::number(n));
        g.set_text_matrix(n, 1, text_of(r, QStringLiteral("id")));
        g.set_text_matrix(n, 2, text_of(r, QStringLiteral("code")));
        g.set_text_matrix(n, 3, text_of(r, QStringLiteral("name")));
    }
    g.set_col_width(3, 5000);
    g.set_rows(n + 1);
}

void company::fill_type_list() {
    for (const QString& t : kFirmTypes) cmb_type.add_item(t);
}

void company::fill_state_list() {
    cmb_state.clear();
    const auto rows = db_conn.records(QStringLiteral("Select * from state where active = 1 order by name"));
    for (const QSqlRecord& r : rows) cmb_state.add_item(text_of(r, QStringLiteral("name")));
    if (!rows.empty()) cmb_state.set_list_index(cmb_state.list_count() - 1);
}

void company::reset_field_colours() {
    for (TextBox* b : {&txt_code, &txt_address, &txt_address1, &txt_address2, &txt_address3, &txt_phone, &txt_email,
                       &txt_name})
        b->set_back_color(vbWhite);
}

void company::highlight(TextBox& box) {
    reset_field_colours();
    box.set_back_color(kLightGrey);
}

void company::txt_code_GotFocus() {
    search_pending = false;
    highlight(txt_code);
}

void company::txt_name_GotFocus() {
    if (trim(txt_code.text()).isEmpty()) {
        txt_code.set_focus();
        return;
    }
    highlight(txt_name);
}

void company::txt_name_LostFocus() {
    if (trim(txt_code.text()).isEmpty()) txt_code.set_focus();
    else if (txt_name.text().isEmpty()) txt_name.set_focus();
}

void company::txt_email_LostFocus() { txt_email.set_text(lcase(txt_email.text())); }

void company::txt_code_LostFocus() { lookup_code(); }

void company::g_DblClick() {
    // The row double-clicked (the current row when the list is used from the keyboard).
    const int r = g.mouse_row() > 0 ? g.mouse_row() : g.row();
    if (r < 1 || r >= g.rows()) return;
    txt_code.set_text(g.text_matrix(r, 2));
    lookup_code();
}

void company::lookup_code() {
    if (search_pending) return;
    if (trim(txt_code.text()).isEmpty()) {
        txt_code.set_focus();
        return;
    }
    const QString typed = txt_code.text();
    const auto rows = db_conn.records(QStringLiteral("select * from company where code = ?"), {ucase(trim(typed))});
    if (rows.empty()) {
        clear_firm_fields();
        txt_code.set_text(typed);
        firm_exists = false;
        return;
    }
    const QSqlRecord& r = rows.front();
    txt_name.set_text(ucase(text_of(r, QStringLiteral("name"))));
    const std::vector<std::pair<const char*, Control*>> fields{
        {"address1", &txt_address}, {"address2", &txt_address1}, {"address3", &txt_address2},
        {"city", &txt_address3},    {"state", &cmb_state},       {"intr_name1", &bank2},
        {"intr_name2", &ifsc2},     {"intr_name3", &acno2},      {"intr_code1", &bank1},
        {"intr_code2", &ifsc1},     {"intr_code3", &acno1},      {"phone", &txt_phone},
        {"email", &txt_email},      {"tin", &txt_tin},           {"pan", &txt_pan}};
    for (const auto& [column, control] : fields) {
        const QVariant v = r.value(QString::fromLatin1(column));
        if (v.isNull()) continue;
        if (auto* t = qobject_cast<TextBox*>(control)) t->set_text(v.toString());
        else if (auto* c = qobject_cast<ComboBox*>(control)) c->set_text(v.toString());
    }
    const QVariant ct = r.value(QStringLiteral("cont_type"));
    if (!ct.isNull()) {
        const int pos = ct.toInt();
        cmb_type.set_list_index(pos >= 0 && pos < kFirmTypes.size() ? pos : -1);
    }
    firm_exists = true;
}

void company::clear_firm_fields() {
    for (TextBox* b : {&txt_code, &txt_address, &txt_address1, &txt_address2, &txt_address3, &txt_phone, &txt_email,
                       &txt_tin, &txt_name, &txt_pan})
        b->set_text(QString());
    fill_state_list();
}

void company::cmd_submit_Click() {
    // A code of blanks is no code: it would be stored empty.
    if (trim(txt_code.text()).isEmpty()) {
        txt_code.set_focus();
        return;
    }
    if (txt_name.text().isEmpty()) {
        txt_name.set_focus();
        return;
    }
    const QString code = ucase(trim(txt_code.text()));
    const QVariantList values{code,
                              txt_name.text(),
                              txt_address.text(),
                              txt_address1.text(),
                              txt_address2.text(),
                              cmb_state.text(),
                              txt_address3.text(),
                              txt_tin.text(),
                              txt_phone.text(),
                              txt_email.text(),
                              cmb_type.list_index() >= 0 ? cmb_type.text() : QString(),
                              cmb_type.list_index(),
                              txt_pan.text(),
                              bank1.text(),
                              ifsc1.text(),
                              acno1.text(),
                              bank2.text(),
                              ifsc2.text(),
                              acno2.text()};
    static const QString columns = QStringLiteral(
        "`code`, `name`, `address1`, `address2`, `address3`, `state`, `city`, `tin`, `phone`, `email`, `type`, "
        "`cont_type`, `pan`, `intr_code1`, `intr_code2`, `intr_code3`, `intr_name1`, `intr_name2`, `intr_name3`");
    db_conn.transaction([&] {
        // The row of the code, whatever the form believed: a code is never stored twice.
        const QVariant id = db_conn.scalar(
            QStringLiteral("select `id` from company where upper(trim(`code`)) = ? order by `id` limit 1 for update"),
            {code});
        if (id.isValid()) {
            QString set;
            for (const QString& c : columns.split(QStringLiteral(", "))) set += (set.isEmpty() ? "" : ", ") + c + " = ?";
            QVariantList binds = values;
            binds << id;
            db_conn.execute(QStringLiteral("update company set ") + set + QStringLiteral(" where `id` = ?"), binds);
        } else {
            // A new firm is listed at login and takes the next firm number.
            db_conn.execute(QStringLiteral("insert into company (") + columns +
                                QStringLiteral(", `active`, `priority`) select ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                               "?, ?, ?, ?, ?, 1, coalesce(max(`priority`), -1) + 1 from company"),
                            values);
        }
    });
    firm_exists = true;
    clear_firm_fields();
    txt_code.set_focus();
}

TAVRO_REGISTER_FORM(company)

} // namespace tavro
