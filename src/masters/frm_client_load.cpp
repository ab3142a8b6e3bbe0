// The party master around its code and name fields: loading a stored party, the code of a new
// party, the mobile-number check, the choice lists, the sub-party list, and the opening grid.
#include <QApplication>
#include <QFileInfo>
#include <QPalette>
#include <QSqlRecord>

#include "core/setup_access.h"
#include "core/state.h"
#include "masters/frm_client.h"
#include "masters/party_record.h"
#include "platform/clock/clock.h"
#include "platform/db/db.h"
#include "platform/files/paths.h"
#include "platform/text/vb.h"

namespace tavro {

namespace {

const QString kNewCityRow = QStringLiteral("<- New City ->");

int button_face() { return from_qcolor(QApplication::palette().color(QPalette::Button)); }

QString picture_file(const QString& kind, double id) {
    return QStringLiteral("d:\\client\\") + kind + QString::number(qint64(id)) + QStringLiteral(".jpg");
}

void show_picture(Image& image, const QString& windows_path) {
    const QString file = paths::map(windows_path);
    if (QFileInfo::exists(file)) image.load_picture(file);
    else image.clear_picture();
}

} // namespace

void frm_client::txt_code_LostFocus() {
    if (closing) return;
    loaded_id = 0;
    show_party_pictures(false);
    party_state = 1;
    const QString typed = txt_code.text();
    const auto rows = db_conn.records(
        QStringLiteral("select * from tbl_client where `code` = ? order by `id` limit 1"), {ucase(trim(typed))});
    clear_party_form();
    reset_party_extras();
    txt_code.set_text(typed);
    if (rows.empty()) {
        // A code not on file: a new party, its own family unless the clerk says otherwise.
        txt_familycode.set_text(typed);
        return;
    }
    const QSqlRecord& rec = rows[0];
    auto has = [&](const char* column) { return !rec.isNull(QString::fromLatin1(column)); };
    auto text = [&](const char* column) { return rec.value(QString::fromLatin1(column)).toString(); };

    loaded_code = ucase(trim(typed));
    txt_name.set_text(ucase(text("name")));
    if (has("address1")) txt_address.set_text(text("address1"));
    if (has("address2")) txt_address1.set_text(text("address2"));
    if (has("address3")) txt_address2.set_text(text("address3"));
    if (has("city")) txt_address3.set_text(text("city"));
    if (has("state")) cmb_state.set_text(text("state"));
    if (has("phone")) txt_phone.set_text(text("phone"));
    if (has("email")) txt_email.set_text(text("email"));
    if (has("tin")) txt_tin.set_text(text("tin"));
    link_check.set_back_color(button_face());
    link_check.set_fore_color(vbBlack);
    if (has("branch_code") && !trim(text("branch_code")).isEmpty()) {
        link_check.set_back_color(vbRed);
        linked_code = text("branch_code");
    }
    if (has("ser_tax_no")) txt_ser_tax.set_text(text("ser_tax_no"));
    loaded_id = rec.value(QStringLiteral("id")).toDouble();
    show_party_pictures(true);
    show_picture(Image1, picture_file(QStringLiteral("A"), loaded_id));
    photo_path = picture_file(QStringLiteral("P"), loaded_id);
    show_picture(Image2, photo_path);
    if (has("pan")) pan.set_text(text("pan"));
    if (has("exchange")) exchange.set_text(text("exchange"));
    if (has("acc_group")) {
        const QString group = ucase(trim(text("acc_group")));
        int found = -1;
        for (int i = 0; i < cmb_acc_group.list_count(); ++i)
            if (ucase(trim(cmb_acc_group.list(i))) == group) found = i;
        // A group that is not listed leaves no row chosen, so that the save asks for one.
        if (found >= 0) cmb_acc_group.set_list_index(found);
        else cmb_acc_group.set_list_index(-1);
    }
    if (has("acc_open_date")) dt_acc_open_date.set_text(text("acc_open_date"));
    if (has("family_code")) txt_familycode.set_text(text("family_code"));
    if (has("short_code")) txt_short.set_text(text("short_code"));
    if (has("catg")) cmb_catg.set_text(text("catg"));
    if (has("cont_type")) cmb_cont.set_text(text("cont_type"));
    auto yes = [&](const char* column, OptionButton& option) {
        if (has(column)) option.set_value(ucase(trim(text(column))) == QLatin1String("YES"));
    };
    yes("enbl_sms", opt_sms_yes);
    yes("enbl_mail", opt_mail_yes);
    yes("ctcl", opt_ctcl_yes);
    yes("allow", opt_alw_yes);
    if (has("intr_code1")) txt_cd1.set_text(text("intr_code1"));
    if (has("intr_code2")) txt_cd2.set_text(text("intr_code2"));
    if (has("intr_code3")) txt_cd3.set_text(text("intr_code3"));
    if (has("intr_name1")) txt_nm1.set_text(text("intr_name1"));
    if (has("intr_name2")) txt_nm2.set_text(text("intr_name2"));
    if (has("intr_name3")) {
        txt_nm3.set_text(text("intr_name3"));
        cmb_name.set_text(text("intr_name3"));
        if (has("intr_code3")) {
            // The agency is found by its code; by its listed name only when the code is not listed.
            const QString code = ucase(trim(text("intr_code3")));
            const QString name = ucase(trim(text("intr_name3")));
            int by_code = -1;
            int by_name = -1;
            for (int i = 0; i < cmb_name.list_count(); ++i) {
                if (i > 0 && !code.isEmpty() && i < int(agency_codes.size()) && ucase(trim(agency_codes[size_t(i)])) == code)
                    by_code = i;
                if (ucase(trim(cmb_name.list(i))) == name) by_name = i;
            }
            const int chosen = by_code >= 0 ? by_code : by_name;
            if (chosen >= 0) cmb_name.set_list_index(chosen);
        }
    }
    if (has("intr_per1")) txt_per1.set_text(cstr(rec.value(QStringLiteral("intr_per1")).toDouble()));
    if (has("intr_per2")) txt_per2.set_text(cstr(rec.value(QStringLiteral("intr_per2")).toDouble()));
    if (has("intr_per3")) txt_per3.set_text(cstr(rec.value(QStringLiteral("intr_per3")).toDouble()));
    txt_perc.set_text(txt_per3.text());
    party_state = 2;
}

void frm_client::reset_party_extras() {
    pan.set_text(QString());
    exchange.set_text(QString());
    dt_acc_open_date.set_text(format_date(clock::today()));
    if (cmb_catg.list_count() > 0) cmb_catg.set_list_index(0);
    opt__mail_no.set_value(true);
    mail_option_rule();
    opt_alw_no.set_value(true);
    for (OptionButton* o : {&opt_sms_yes, &opt_sms_no, &opt_ctcl_yes, &opt_ctcl_no}) o->set_value(false);
    linked_code.clear();
    only_linked.set_value(0);
    link_check.set_value(0);
    link_check.set_back_color(button_face());
    link_check.set_fore_color(vbBlack);
    link_list.set_visible(false);
    Image1.clear_picture();
    Image2.clear_picture();
    show_party_pictures(false);
}

void frm_client::txt_name_LostFocus() {
    if (!trim(txt_name.text()).isEmpty() && txt_code.text().isEmpty()) generate_party_code();
}

void frm_client::generate_party_code() {
    // Without a name there is neither a party to find by it nor a code to make from it.
    if (trim(txt_name.text()).isEmpty()) return;
    if (auto existing = find_party_by_name(db_conn, txt_name.text())) {
        // Typing the name of a stored party opens that party.
        txt_code.set_text(existing->code);
        party_state = 2;
        txt_code_LostFocus();
        return;
    }
    QString suffix;
    if (variant_code == QLatin1String("ZU") && selected_group_code() == QLatin1String("J61"))
        suffix = QStringLiteral("-c") + (other_book_no == 1 ? QStringLiteral("2") : QStringLiteral("1"));
    const QString code = next_free_party_code(db_conn, txt_name.text(), setup_text(QStringLiteral("firm_code")), suffix);
    if (code.isEmpty()) return;
    txt_code.set_text(code);
    party_state = 1;
}

void frm_client::cmb_acc_group_LostFocus() {
    if (cmb_acc_group.list_index() < 0) return;
    if (selected_group_code() == QLatin1String("J61") && variant_code == QLatin1String("ZU") && party_state == 1)
        generate_party_code();
}

void frm_client::txt_code_KeyUp() {
    hint.set_visible(false);
    hint.set_caption(QString());
    hint_image.set_visible(false);
    const QString typed = trim(txt_code.text());
    if (typed.isEmpty() || typed.back().isDigit()) return;
    const int count = count_codes_with_prefix(db_conn, typed);
    hint.set_caption(QStringLiteral(" Next Available Series ") + QString::number(count + 1));
    hint.set_visible(true);
    hint_image.set_visible(true);
}

void frm_client::txt_short_LostFocus() {
    const QString mobile = trim(txt_short.text());
    if (mobile.isEmpty() || txt_short.text() == txt_code.text()) return;
    const auto holder = find_mobile_holder(db_conn, mobile, party_state == 2 ? loaded_code : QString());
    if (!holder) return;
    msg_box(QStringLiteral("This Mobile Number is  Already Registerd for ") + QStringLiteral("\n") + holder->name,
            vbOKOnly, vbCritical, QStringLiteral("Worng Mobile no Entered"));
    txt_short.set_text(QString());
    txt_short.set_focus();
}

void frm_client::fill_master_lists() {
    for (ComboBox* c : {&cmb_branch_code, &cmb_client_group, &cmb_cst_no, &cmb_list})
        c->set_text(QStringLiteral("<--select any-->"));
    cmb_cont.clear();
    cmb_cont.add_item(QStringLiteral("Normal"));
    cmb_cont.add_item(QStringLiteral("Digitial"));
    cmb_cont.set_list_index(0);

    cmb_state.clear();
    int active_row = -1;
    const auto states = db_conn.records(QStringLiteral(
        "Select distinct(name),active from state where upper(trim(client_code)) = 'ALL' order by name"));
    for (const QSqlRecord& rec : states) {
        cmb_state.add_item(rec.value(0).toString());
        if (rec.value(1).toInt() == 1) active_row = cmb_state.list_count() - 1;
    }
    if (!states.empty()) cmb_state.set_list_index(active_row >= 0 ? active_row : 0);

    cmb_acc_group.clear();
    group_codes.clear();
    for (const QSqlRecord& rec :
         db_conn.records(QStringLiteral("Select parnam, ordno from acgroup where length(parnam) > 0   order by parnam "))) {
        cmb_acc_group.add_item(rec.value(0).toString());
        group_codes.push_back(rec.value(1).toString());
    }
    if (!group_codes.empty()) cmb_acc_group.set_list_index(0);
}

void frm_client::fill_city_list() {
    List1.clear();
    // A leading row of its own asks for a new city, so that every listed city can be chosen.
    List1.add_item(kNewCityRow);
    for (const QSqlRecord& rec : db_conn.records(
             QStringLiteral("select DISTINCT(NAME) AS NAME from region  where length(name) > 0  ") +
             QStringLiteral(" order by name")))
        List1.add_item(rec.value(0).toString());
    List1.set_list_index(0);
}

void frm_client::link_check_Click() {
    if (link_check.value() != 1) {
        link_list.set_visible(false);
        return;
    }
    link_list.set_visible(true);
    QString sql = QStringLiteral("select `code`, `name` from tbl_client where client_group = 'C541'");
    QVariantList binds;
    if (only_linked.value() == 1) {
        sql += QStringLiteral(" and upper(trim(`code`)) = ?");
        binds << ucase(trim(linked_code));
    }
    sql += QStringLiteral(" order by `name`");
    const auto rows = db_conn.records(sql, binds);
    if (rows.empty()) return;
    link_list.clear();
    link_codes.clear();
    for (const QSqlRecord& rec : rows) {
        link_list.add_item(rec.value(1).toString());
        link_codes.push_back(rec.value(0).toString());
        if (!trim(linked_code).isEmpty() && ucase(trim(link_codes.back())) == ucase(trim(linked_code)))
            link_list.set_selected(link_list.list_count() - 1, true);
    }
}

void frm_client::fill_opening_grid() {
    grid_opening.set_rows(10);
    grid_opening.set_cols(4);
    grid_opening.set_text_matrix(0, 0, QStringLiteral("sno"));
    grid_opening.set_text_matrix(0, 1, QStringLiteral("Firm Name"));
    grid_opening.set_text_matrix(0, 2, QStringLiteral("Particular"));
    grid_opening.set_text_matrix(0, 3, QStringLiteral("Opening"));
    const auto rows = db_conn.records(
        QStringLiteral("select `id`, `name` from company where `active` = 1 and `priority` = ?"), {firm_no - 1});
    int row = 1;
    for (const QSqlRecord& rec : rows) {
        if (row >= grid_opening.rows()) grid_opening.set_rows(row + 1);
        grid_opening.set_text_matrix(row, 0, QString::number(row));
        grid_opening.set_text_matrix(row, 1, rec.value(0).toString());
        grid_opening.set_text_matrix(row, 2, rec.value(1).toString());
        ++row;
    }
}

} // namespace tavro
