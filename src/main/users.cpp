#include "main/users.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSqlRecord>
#include <QVBoxLayout>

#include "core/passwords.h"
#include "platform/db/db.h"

namespace tavro {

namespace {

const int kGridRows = 20;
const QString kRightsColumns = QStringLiteral("m1, m2, m3, m4, s1, s2, s3, c1, c2, c3, r1, r2");

void refuse(const QString& text) { msg_box(text, vbOKOnly, vbExclamation, QStringLiteral("User Rights")); }

} // namespace

frm_user_ryts::frm_user_ryts() {
    set_caption(QStringLiteral("User Rights"));
    lay_out();
    for (TextBox* b : {&txt_pwd, &txt_cpwd}) b->set_password_char(QStringLiteral("*"));

    cmd_add.on_click([this] { cmd_add_Click(); });
    cmd_save.on_click([this] { cmd_save_Click(); });
    cmd_update.on_click([this] { cmd_update_Click(); });
    cmd_exit.on_click([this] { unload(); });
    Check1.on_click([this] { Check1_Click(); });
    txt_name.on_lost_focus([this] { txt_name_LostFocus(); });
    txt_cpwd.on_lost_focus([this] { txt_cpwd_LostFocus(); });
    txt_name.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) txt_pwd.set_focus();
    });
    txt_pwd.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) txt_cpwd.set_focus();
    });
    grid_show.on_key_down([this](int& k, int shift) { grid_show_KeyDown(k, shift); });
    set_enter_moves(false);
}

TAVRO_REGISTER_FORM(frm_user_ryts)

void frm_user_ryts::lay_out() {
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    outer->addLayout(left, 1);

    auto* entry = new QGridLayout(Shape2.widget());
    entry->addWidget(lbl_name, 0, 0);
    entry->addWidget(txt_name, 0, 1);
    entry->addWidget(lbl_pwd, 1, 0);
    entry->addWidget(txt_pwd, 1, 1);
    entry->addWidget(lbl_cpwd, 2, 0);
    entry->addWidget(txt_cpwd, 2, 1);
    left->addWidget(Shape2);

    auto* buttons = new QGridLayout(Shape1.widget());
    buttons->addWidget(cmd_add, 0, 0);
    left->addWidget(Shape1);
    auto* save_row = new QGridLayout;
    // "Update" stands where "Save" stands.
    save_row->addWidget(cmd_save, 0, 0);
    save_row->addWidget(cmd_update, 0, 0);
    save_row->addWidget(cmd_exit, 0, 1);
    left->addLayout(save_row);
    left->addWidget(grid_show, 1);
    // The three columns side by side with the scroll bar beside them, the ID column never under it.
    grid_show.widget()->setMinimumWidth(twips_to_px(500 + 2500 + 900) + 40);

    auto* rights = new QVBoxLayout;
    outer->addLayout(rights, 1);
    auto group = [&](CheckBox& head, Frame& frame, std::initializer_list<CheckBox*> flags, Frame* op,
                     std::initializer_list<CheckBox*> op_boxes) {
        rights->addWidget(head, 0, Qt::AlignLeft);
        auto* g = new QGridLayout(frame.widget());
        int r = 0;
        for (CheckBox* f : flags) g->addWidget(*f, r++, 0, Qt::AlignLeft);
        if (op) {
            auto* ol = new QVBoxLayout(op->widget());
            for (CheckBox* b : op_boxes) ol->addWidget(*b, 0, Qt::AlignLeft);
            g->addWidget(*op, 0, 1, r, 1);
        }
        rights->addWidget(frame);
    };
    group(Check1, mframe, {&m1, &m2, &m3, &m4}, &m_op, {&m_add, &m_change});
    group(Check2, sframe, {&s1, &s2, &s3}, &s_op, {&s_add, &s_change});
    group(Check3, cframe, {&c1, &c2, &c3, &c_journal}, &c_op, {&c_add, &c_change});
    group(Check23, rframe, {&r1, &r2, &r_payments}, nullptr, {});
    rights->addStretch(1);
}

void frm_user_ryts::Form_Load() {
    cmd_update.set_enabled(false);
    cmd_update.set_visible(false);
    clear_user_entry();
    fill_user_grid();
}

void frm_user_ryts::set_user_entry_visible(bool on) {
    for (Control* c : std::initializer_list<Control*>{&lbl_name, &txt_name, &lbl_pwd, &txt_pwd, &lbl_cpwd, &txt_cpwd})
        c->set_visible(on);
    Shape2.set_visible(on);
}

void frm_user_ryts::clear_user_entry() {
    cmd_save.set_enabled(false);
    cmd_update.set_enabled(false);
    for (TextBox* b : {&txt_name, &txt_pwd, &txt_cpwd}) b->set_text(QString());
    set_user_entry_visible(false);
    cmd_add.set_enabled(true);
    edit_mode = 0;
    edit_user_id = 0;
}

void frm_user_ryts::show_user_entry() { set_user_entry_visible(true); }

void frm_user_ryts::set_user_grid_heads() {
    grid_show.set_rows(kGridRows);
    grid_show.set_cols(3);
    grid_show.set_fixed_rows(2);
    grid_show.set_text_matrix(0, 0, QStringLiteral("S.No."));
    grid_show.set_text_matrix(0, 1, QStringLiteral("User Name"));
    grid_show.set_text_matrix(0, 2, QStringLiteral("ID"));
    grid_show.set_col_width(0, 500);
    grid_show.set_col_width(1, 2500);
    grid_show.set_col_width(2, 900);
}

void frm_user_ryts::fill_user_grid() {
    grid_show.clear();
    set_user_grid_heads();
    const auto rows = db_conn.records(QStringLiteral("select id, name from `user` order by id"));
    // More users than the grid's rows: it grows to hold them all.
    if (int(rows.size()) + 2 > kGridRows) grid_show.set_rows(int(rows.size()) + 2);
    int row = 2;
    for (const QSqlRecord& r : rows) {
        grid_show.set_text_matrix(row, 0, QString::number(row - 1));
        grid_show.set_text_matrix(row, 1, r.value(1).toString());
        grid_show.set_text_matrix(row, 2, r.value(0).toString());
        ++row;
    }
}

void frm_user_ryts::cmd_add_Click() {
    Shape2.set_visible(true);
    // "Update" stands on the place of "Save" since a user was changed: out of the way again.
    cmd_update.set_visible(false);
    clear_user_entry();
    show_user_entry();
    cmd_add.set_enabled(false);
    txt_name.set_focus();
    cmd_save.set_enabled(true);
}

void frm_user_ryts::Check1_Click() {
    const bool on = Check1.value() == 1;
    for (CheckBox* b : {&m1, &m2, &m3, &m4}) b->set_value(on ? 1 : 0);
    mframe.set_enabled(on);
}

bool frm_user_ryts::name_taken(const QString& name) const {
    // The login finds a user by the name trimmed and upper-cased: two such names would be one.
    return db_conn
               .scalar(QStringLiteral("select count(*) from `user` where upper(trim(name)) = upper(trim(?)) and id <> ?"),
                       {name, edit_user_id})
               .toInt() > 0;
}

void frm_user_ryts::txt_name_LostFocus() {
    if (txt_name.text().trimmed().isEmpty() || !name_taken(txt_name.text())) return;
    msg_box(QStringLiteral("User Name Already Exists"), vbOKOnly, vbCritical, QStringLiteral("Duplicate Name"));
    txt_name.set_text(QString());
    txt_name.set_focus();
}

void frm_user_ryts::txt_cpwd_LostFocus() {
    if (txt_cpwd.text() == txt_pwd.text()) return;
    msg_box(QStringLiteral(" Confirm Password not same"), vbOKOnly, vbCritical, QStringLiteral("Password Match Error"));
    txt_pwd.set_text(QString());
    txt_cpwd.set_text(QString());
    txt_pwd.set_focus();
}

bool frm_user_ryts::entry_acceptable() {
    if (txt_name.text().trimmed().isEmpty()) {
        refuse(QStringLiteral("Enter the user name"));
        txt_name.set_focus();
        return false;
    }
    if (name_taken(txt_name.text())) {
        msg_box(QStringLiteral("User Name Already Exists"), vbOKOnly, vbCritical, QStringLiteral("Duplicate Name"));
        txt_name.set_focus();
        return false;
    }
    if (txt_pwd.text().trimmed().isEmpty()) {
        refuse(QStringLiteral("Enter the password"));
        txt_pwd.set_focus();
        return false;
    }
    if (txt_cpwd.text() != txt_pwd.text()) {
        txt_cpwd_LostFocus();
        return false;
    }
    return true;
}

void frm_user_ryts::cmd_save_Click() {
    if (!entry_acceptable()) return;
    const QString name = txt_name.text();
    const QString rights_name = name.trimmed().toUpper();
    QVariantList flags;
    QStringList flag_texts;
    for (CheckBox* b : {&m1, &m2, &m3, &m4, &s1, &s2, &s3, &c1, &c2, &c3, &r1, &r2}) {
        const int on = b->value() == 1 ? 1 : 0;
        flags << on;
        flag_texts << QString::number(on);
    }
    // The clerk sees the rights row before it is written.
    msg_box(QStringLiteral("insert into user_rights (name, %1) values ('%2', %3)")
                .arg(kRightsColumns, QString(rights_name).replace(QLatin1Char('\''), QStringLiteral("''")),
                     flag_texts.join(QStringLiteral(", "))));

    // The user and the rights row together: all of it or nothing.
    db_conn.transaction([&] {
        const QString password = hash_password(txt_pwd.text());
        const QString confirmation = hash_password(txt_cpwd.text());
        if (edit_mode == 0) {
            db_conn.execute(QStringLiteral("insert into `user` (name, password, l_login) values (?, ?, ?)"),
                            {name, password, confirmation});
        } else {
            db_conn.execute(QStringLiteral("update `user` set name = ?, password = ?, l_login = ? where id = ?"),
                            {name, password, confirmation, edit_user_id});
        }
        db_conn.execute(QStringLiteral("delete from user_rights where upper(trim(name)) = ?"), {rights_name});
        QVariantList binds{rights_name};
        binds += flags;
        db_conn.execute(QStringLiteral("insert into user_rights (name, %1) values (?%2)")
                            .arg(kRightsColumns, QStringLiteral(", ?").repeated(flags.size())),
                        binds);
    });
    fill_user_grid();
    clear_user_entry();
    txt_name.set_text(QString());
}

void frm_user_ryts::cmd_update_Click() {
    edit_mode = 1;
    cmd_save_Click();
    if (edit_mode == 1) {   // refused: the chosen user stays open for correction
        edit_mode = 0;
        return;
    }
    cmd_add.set_visible(true);
    Shape1.set_visible(true);
}

void frm_user_ryts::grid_show_KeyDown(int& key_code, int shift) {
    (void)shift;
    if (key_code != vbKeyReturn) return;
    const int row = grid_show.row();
    if (row < 2 || grid_show.text_matrix(row, 1).trimmed().isEmpty()) return;
    txt_name.set_text(grid_show.text_matrix(row, 1));
    edit_user_id = grid_show.text_matrix(row, 2).toInt();
    cmd_update.set_visible(true);
    cmd_update.set_enabled(true);
    cmd_update.widget()->raise();
    cmd_add.set_visible(false);
    Shape1.set_visible(false);
    show_user_entry();
}

} // namespace tavro
