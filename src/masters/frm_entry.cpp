#include "masters/frm_entry.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSqlRecord>
#include <QStyle>
#include <QVBoxLayout>

#include "core/state.h"
#include "platform/db/db.h"
#include "platform/text/vb.h"

namespace tavro {

namespace {

const QStringList kMasterTables{
    QStringLiteral("quality"), QStringLiteral("region"),   QStringLiteral("packing"),   QStringLiteral("item"),
    QStringLiteral("crate"),   QStringLiteral("symbol"),   QStringLiteral("city"),      QStringLiteral("state"),
    QStringLiteral("bank"),    QStringLiteral("branch"),   QStringLiteral("sub_branch"), QStringLiteral("symbol_gp"),
    QStringLiteral("unit"),    QStringLiteral("warehouse"), QStringLiteral("exchange"),
};

// Items and packings carry the eleven columns of their record.
bool has_item_fields(const QString& table) {
    return table == QLatin1String("item") || table == QLatin1String("packing");
}
bool has_parent(const QString& table) {
    return table == QLatin1String("city") || table == QLatin1String("symbol");
}

void set_picture(Image& img, QStyle::StandardPixmap which) {
    img.label()->setPixmap(QApplication::style()->standardIcon(which).pixmap(32, 32));
    img.widget()->setCursor(Qt::PointingHandCursor);
}

QString number_text(const QVariant& v) { return cstr(v.toDouble()); }

} // namespace

QString known_master_table(const QString& name) {
    const QString t = trim(name).toLower();
    return kMasterTables.contains(t) ? t : QString();
}

frm_entry::frm_entry() {
    set_caption(QStringLiteral("Entry Form"));
    set_key_preview(true);

    set_picture(Image3, QStyle::SP_FileIcon);
    set_picture(img_Edit, QStyle::SP_FileDialogDetailedView);
    set_picture(img_del, QStyle::SP_TrashIcon);
    set_picture(Image5, QStyle::SP_DialogCloseButton);
    set_picture(save_img, QStyle::SP_DialogSaveButton);
    Image5.set_tool_tip(QStringLiteral("Exit"));

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(common_frame);
    auto* cf = new QGridLayout(common_frame.widget());
    cf->addWidget(lst_data, 0, 0, 3, 1);
    lst_data.widget()->setMinimumWidth(220);

    auto* commands = new QHBoxLayout;
    for (auto [img, cap] : {std::pair<Image*, Label*>{&Image3, &Label2}, {&img_Edit, &Label1}, {&img_del, &Label3}}) {
        auto* v = new QVBoxLayout;
        v->addWidget(*img);
        v->addWidget(*cap);
        commands->addLayout(v);
    }
    commands->addStretch(1);
    commands->addWidget(Image5);
    cf->addLayout(commands, 0, 1);

    auto* ie = new QGridLayout(item_Extra.widget());
    ie->addWidget(lbl_comm, 0, 0);
    ie->addWidget(txt_comm, 0, 1);
    ie->addWidget(lbl_mtax, 1, 0);
    ie->addWidget(txt_mtax, 1, 1);
    ie->addWidget(lbl_brd, 2, 0);
    ie->addWidget(txt_brd, 2, 1);
    cf->addWidget(item_Extra, 1, 1);

    auto* c = new QGridLayout(center_frame.widget());
    int r = 0;
    c->addWidget(lbl_name, r, 0);
    c->addWidget(txt_name, r++, 1);
    c->addWidget(lbl_hname, r, 0);
    c->addWidget(hname, r++, 1);
    c->addWidget(lbl_bardana, r, 0);
    c->addWidget(txt_brdnug, r++, 1);
    c->addWidget(Label7, r, 0);
    c->addWidget(Combo1, r++, 1);
    c->addWidget(copening, r, 0);
    c->addWidget(copen, r++, 1);
    auto* rf = new QGridLayout(rate_frame.widget());
    rf->addWidget(Option1, 0, 0);
    rf->addWidget(Option2, 0, 1);
    rf->addWidget(Option3, 1, 0);
    rf->addWidget(Option4, 1, 1);
    rf->addWidget(lbl_wtnug, 2, 0);
    rf->addWidget(txt_wtnug, 2, 1);
    rf->addWidget(lbl_katnug, 3, 0);
    rf->addWidget(txt_katnug, 3, 1);
    c->addWidget(rate_frame, r++, 0, 1, 2);
    auto* sf = new QGridLayout(stamp.widget());
    int sr = 0;
    for (auto [l, t] : {std::pair<Label*, TextBox*>{&lbl_per, &txt_per}, {&lbl_max, &txt_max}, {&lbl_min, &txt_min},
                        {&lbl_fix, &txt_fix}, {&lbl_del, &txt_del}, {&lbl_job, &txt_job}, {&lbl_eff_dt, &txt_eff_dt}}) {
        sf->addWidget(*l, sr, 0);
        sf->addWidget(*t, sr++, 1);
    }
    c->addWidget(stamp, r++, 0, 1, 2);
    auto* uf = new QVBoxLayout(under_frame.widget());
    uf->addWidget(cmb_under);
    c->addWidget(under_frame, r++, 0, 1, 2);
    auto* sv = new QHBoxLayout;
    sv->addWidget(save_img);
    sv->addWidget(save_caption);
    sv->addStretch(1);
    c->addLayout(sv, r++, 0, 1, 2);
    cf->addWidget(center_frame, 2, 1);
    cf->addWidget(lbl_msg, 3, 0, 1, 2);
    lbl_msg.set_fore_color(vbRed);

    center_frame.set_visible(false);
    item_Extra.set_visible(false);
    under_frame.set_visible(false);

    Image3.on_click([this] { Image3_Click(); });
    img_Edit.on_click([this] { img_Edit_Click(); });
    img_del.on_click([this] { img_del_Click(); });
    Label2.on_click([this] { center_frame.set_visible(true); });
    lst_data.on_click([this] {
        txt_name.set_text(lst_data.text());
        center_frame.set_visible(false);
    });
    save_img.on_click([this] { save_img_Click(); });
    save_caption.on_click([this] { save_img_Click(); });
    cmb_under.on_click([this] {
        const int i = cmb_under.list_index();
        if (i >= 0 && i < int(parent_ids.size())) parent_id = QString::number(parent_ids[size_t(i)]);
    });
    txt_name.on_got_focus([this] { lbl_msg.set_caption(QString()); });
    txt_name.on_key_up([this](int&, int) { lbl_msg.set_caption(QString()); });
    // Enter walks the stamp-duty boxes and stops at the effective date.
    const std::vector<TextBox*> stamp_boxes{&txt_per, &txt_max, &txt_min, &txt_fix, &txt_del, &txt_job, &txt_eff_dt};
    for (size_t i = 0; i + 1 < stamp_boxes.size(); ++i) {
        TextBox* next = stamp_boxes[i + 1];
        stamp_boxes[i]->on_key_down([next](int& k, int) {
            if (k == vbKeyReturn) next->set_focus();
        });
    }
    Image5.on_click([this] { Image5_Click(); });
}

void frm_entry::Form_Load() {
    prepare();
    move_twips(2355, 2580);
}

// Prepares the window for the table in master_table: its extra fields, the list and the parents.
void frm_entry::prepare() {
    table_ = known_master_table(master_table);
    // The name boxes hold what the chosen master's columns hold.
    txt_name.bind_column(table_, QStringLiteral("name"));
    hname.bind_column(table_, QStringLiteral("hname"));
    Combo1.clear();
    for (const char* t : {"Large", "Small", "Mix", "Fold", "Kela"}) Combo1.add_item(QString::fromLatin1(t));
    Combo1.set_list_index(0);

    const bool packing = table_ == QLatin1String("packing");
    for (Control* ctl : std::initializer_list<Control*>{&lbl_bardana, &txt_brdnug, &copen, &copening, &Combo1, &Label7})
        ctl->set_visible(packing);

    stamp.set_visible(false);
    lst_data.clear();
    fill_name_list();
    lbl_msg.set_caption(table_.isEmpty() ? QStringLiteral("No such master: ") + master_table : QString());

    cmb_under.clear();
    parent_ids.clear();
    parent_id.clear();
    stamp.set_visible(table_ == QLatin1String("state"));
    rate_frame.set_visible(table_ == QLatin1String("item"));
    // A city sits under a state; a symbol under a symbol group.
    QString parents;
    if (table_ == QLatin1String("city")) parents = QStringLiteral("select `id`, `name` from state");
    else if (table_ == QLatin1String("symbol")) parents = QStringLiteral("select `id`, `name` from symbol_gp");
    if (!parents.isEmpty()) {
        for (const QSqlRecord& rec : db_conn.records(parents + QStringLiteral(" order by `id`"))) {
            cmb_under.add_item(rec.value(1).toString());
            parent_ids.push_back(rec.value(0).toInt());
        }
    } else {
        under_frame.set_visible(false);
    }
    txt_name.set_text(QString());
}

void frm_entry::Form_Activate() {
    // An opener that changed master_table while the window was open gets the window prepared for
    // the new table, so that the list and the saves agree.
    if (known_master_table(master_table) != table_) {
        entry_action = 0;
        center_frame.set_visible(false);
        item_Extra.set_visible(false);
        prepare();
    }
}

void frm_entry::Form_KeyDown(int& key_code, int shift) {
    // The captions' access keys work the pictures.
    if (shift != vbAltMask) return;
    switch (key_code) {
    case 'N': Image3_Click(); break;
    case 'E': img_Edit_Click(); break;
    case 'D': img_del_Click(); break;
    case 'S':
        if (!save_img.widget()->isVisibleTo(this)) return;
        save_img_Click();
        break;
    default: return;
    }
    key_code = 0;
}

void frm_entry::fill_name_list() {
    if (table_.isEmpty()) return;
    QString sql = QStringLiteral("select `name` from ") + quoted_identifier(table_);
    if (table_ == QLatin1String("state")) sql += QStringLiteral(" where upper(trim(`client_code`)) = 'ALL'");
    sql += QStringLiteral(" order by `name`");
    for (const QSqlRecord& rec : db_conn.records(sql)) lst_data.add_item(rec.value(0).toString());
}

void frm_entry::show_item_extra() { item_Extra.set_visible(table_ == QLatin1String("item")); }

void frm_entry::Image3_Click() {
    show_item_extra();
    entry_action = 1;
    save_caption.set_caption(QStringLiteral("Add.."));
    txt_name.set_text(QString());
    center_frame.set_visible(true);
    txt_name.set_enabled(true);
    txt_name.set_focus();
}

void frm_entry::img_Edit_Click() {
    show_item_extra();
    if (lst_data.list_index() < 0) return;
    entry_action = 2;
    save_caption.set_caption(QStringLiteral("Edit.."));
    center_frame.set_visible(true);
    if (table_ == QLatin1String("packing"))
        msg_box(QStringLiteral("Changing Packing Name is very Risky"), vbOKOnly, vbInformation,
                QStringLiteral("Change entry"));
    txt_name.set_enabled(true);
    txt_name.set_focus();
    if (table_ == QLatin1String("state")) load_state_rates();
    else if (has_item_fields(table_)) load_item_fields();
}

void frm_entry::img_del_Click() {
    show_item_extra();
    if (lst_data.list_index() < 0) return;
    entry_action = 3;
    save_caption.set_caption(QStringLiteral("Delete.."));
    center_frame.set_visible(true);
    txt_name.set_enabled(false);
}

void frm_entry::load_state_rates() {
    const auto rows = db_conn.records(
        QStringLiteral("select `perc`, `max`, `min`, `fix`, `delivery`, `jobbing`, `effct_date` from state "
                       "where `name` = ? and upper(trim(`client_code`)) = 'ALL' limit 1"),
        {lst_data.text()});
    if (!rows.empty()) {
        const QSqlRecord& rec = rows[0];
        TextBox* boxes[] = {&txt_per, &txt_max, &txt_min, &txt_fix, &txt_del, &txt_job};
        for (int i = 0; i < 6; ++i)
            if (!rec.isNull(i)) boxes[i]->set_text(number_text(rec.value(i)));
        if (!rec.isNull(6)) txt_eff_dt.set_text(rec.value(6).toString());
    }
    stamp.set_visible(true);
}

void frm_entry::load_item_fields() {
    const auto rows = db_conn.records(
        QStringLiteral("select `rate_type`, `wt_per_bag`, `katt_per_bag`, `brd_per_bag`, `hname`, `opening`, `comm`, "
                       "`mtax`, `bardana`, `crate` from ") +
            quoted_identifier(table_) + QStringLiteral(" where `name` = ? limit 1"),
        {txt_name.text()});
    if (rows.empty()) return;
    const QSqlRecord& rec = rows[0];
    if (!rec.isNull(0)) {
        switch (rec.value(0).toInt()) {
        case 1: Option1.set_value(true); break;
        case 2: Option2.set_value(true); break;
        case 3: Option3.set_value(true); break;
        case 4: Option4.set_value(true); break;
        default: break;
        }
    }
    TextBox* numbers[] = {&txt_wtnug, &txt_katnug, &txt_brdnug};
    for (int i = 0; i < 3; ++i)
        if (!rec.isNull(i + 1)) numbers[i]->set_text(number_text(rec.value(i + 1)));
    if (!rec.isNull(4)) hname.set_text(rec.value(4).toString());
    TextBox* more[] = {&copen, &txt_comm, &txt_mtax, &txt_brd};
    for (int i = 0; i < 4; ++i)
        if (!rec.isNull(i + 5)) more[i]->set_text(number_text(rec.value(i + 5)));
    if (!rec.isNull(9)) {
        const int crate = rec.value(9).toInt();
        if (crate >= 0 && crate < Combo1.list_count()) Combo1.set_list_index(crate);
    }
}

void frm_entry::save_img_Click() {
    switch (entry_action) {
    case 1: save_new_entry(); break;
    case 2: save_changed_entry(); break;
    case 3: delete_entry(); break;
    default: break;
    }
    txt_name.set_text(QString());
    lst_data.clear();
    fill_name_list();
    // The keyboard stays with the window, not with whatever field would take it next when the
    // panel goes (the list would take it and choose its first name).
    if (center_frame.widget()->isAncestorOf(QApplication::focusWidget())) setFocus();
    center_frame.set_visible(false);
    item_Extra.set_visible(false);
}

int frm_entry::rate_type() const {
    if (Option2.value()) return 2;
    if (Option3.value()) return 3;
    if (Option4.value()) return 4;
    return 1;
}

// The ten columns after the name of an item or packing, in table order.
QVariantList frm_entry::item_values() const {
    return {rate_type(),
            val(txt_wtnug.text()),
            val(txt_katnug.text()),
            val(txt_brdnug.text()),
            std::max(0, Combo1.list_index()),
            hname.text(),
            int(val(copen.text())),
            val(txt_comm.text()),
            val(txt_mtax.text()),
            val(txt_brd.text())};
}

QVariantList frm_entry::stamp_values() const {
    return {val(txt_per.text()), val(txt_max.text()), val(txt_min.text()), val(txt_fix.text()),
            val(txt_del.text()), val(txt_job.text()), txt_eff_dt.text()};
}

void frm_entry::save_new_entry() {
    if (table_.isEmpty()) return;
    const QString t = quoted_identifier(table_);
    const QString name = txt_name.text();
    if (db_conn.scalar(QStringLiteral("select count(*) from ") + t + QStringLiteral(" where `name` = ?"), {name}).toInt() > 0) {
        lbl_msg.set_caption(QStringLiteral("Cannot Save Duplicate Entries"));
        return;
    }
    if (name.isEmpty()) {
        lbl_msg.set_caption(QStringLiteral("Cannot Save Blank Entries"));
        return;
    }
    if (has_parent(table_)) {
        // An entry without its parent would be lost from every list that goes by the parent.
        if (parent_id.isEmpty()) {
            lbl_msg.set_caption(QStringLiteral("Please Select the ") +
                                (table_ == QLatin1String("city") ? QStringLiteral("State") : QStringLiteral("Symbol Group")));
            return;
        }
        db_conn.execute(QStringLiteral("insert into ") + t + QStringLiteral(" (`name`, `r_id`) values (?, ?)"),
                        {name, int(val(parent_id))});
    } else if (has_item_fields(table_)) {
        QVariantList values{name};
        values += item_values();
        db_conn.execute(QStringLiteral("insert into ") + t +
                            QStringLiteral(" (`name`, `rate_type`, `wt_per_bag`, `katt_per_bag`, `brd_per_bag`, `crate`, "
                                           "`hname`, `opening`, `comm`, `mtax`, `bardana`) "
                                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        values);
    } else if (table_ == QLatin1String("state")) {
        // A new state: its own rates row; it becomes active only through the firm's own choice.
        QVariantList values{name};
        values += stamp_values();
        db_conn.execute(QStringLiteral("insert into state (`name`, `perc`, `max`, `min`, `fix`, `delivery`, `jobbing`, "
                                       "`effct_date`, `client_code`, `active`) values (?, ?, ?, ?, ?, ?, ?, ?, 'ALL', 0)"),
                        values);
    } else {
        db_conn.execute(QStringLiteral("insert into ") + t + QStringLiteral(" (`name`) values (?)"), {name});
    }
    copen.set_text(QString());
    lbl_msg.set_caption(QStringLiteral("Data has been saved"));
}

void frm_entry::save_changed_entry() {
    if (table_.isEmpty() || lst_data.list_index() < 0) return;
    const QString t = quoted_identifier(table_);
    const QString old_name = lst_data.text();
    // A rename onto a name another entry holds would leave two entries of one name, and later
    // edits and deletes by name would hit both.
    if (db_conn.scalar(QStringLiteral("select count(*) from ") + t + QStringLiteral(" where `name` = ? and `name` <> ?"),
                       {txt_name.text(), old_name})
            .toInt() > 0) {
        lbl_msg.set_caption(QStringLiteral("Cannot Save Duplicate Entries"));
        return;
    }
    if (has_item_fields(table_)) {
        QVariantList values{txt_name.text()};
        values += item_values();
        values << old_name;
        db_conn.execute(QStringLiteral("update ") + t +
                            QStringLiteral(" set `name` = ?, `rate_type` = ?, `wt_per_bag` = ?, `katt_per_bag` = ?, "
                                           "`brd_per_bag` = ?, `crate` = ?, `hname` = ?, `opening` = ?, `comm` = ?, "
                                           "`mtax` = ?, `bardana` = ? where `name` = ?"),
                        values);
    } else if (table_ == QLatin1String("state")) {
        // The state's own rates change; the parties' rows of the state follow its new name.
        db_conn.transaction([&] {
            QVariantList values = stamp_values();
            values << old_name;
            db_conn.execute(QStringLiteral("update state set `perc` = ?, `max` = ?, `min` = ?, `fix` = ?, `delivery` = ?, "
                                           "`jobbing` = ?, `effct_date` = ? "
                                           "where `name` = ? and upper(trim(`client_code`)) = 'ALL'"),
                            values);
            db_conn.execute(QStringLiteral("update state set `name` = ? where `name` = ?"), {txt_name.text(), old_name});
        });
    } else {
        db_conn.execute(QStringLiteral("update ") + t + QStringLiteral(" set `name` = ? where `name` = ?"),
                        {txt_name.text(), old_name});
    }
    lbl_msg.set_caption(QStringLiteral("Record  is updated"));
    lst_data.clear();
    fill_name_list();
}

void frm_entry::delete_entry() {
    if (table_.isEmpty() || lst_data.list_index() < 0) return;
    if (msg_box(QStringLiteral("Are You Confirm to Delete this Entry"), vbYesNo, vbCritical,
                QStringLiteral("Confirmation")) != vbYes)
        return;
    db_conn.execute(QStringLiteral("delete from ") + quoted_identifier(table_) + QStringLiteral(" where `name` = ?"),
                    {txt_name.text()});
    lbl_msg.set_caption(QStringLiteral("Record  is Deleted"));
}

void frm_entry::Image5_Click() { unload(); }

TAVRO_REGISTER_FORM(frm_entry)

} // namespace tavro
