#include "main/parameters.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSqlRecord>
#include <QVBoxLayout>

#include "core/state.h"
#include "platform/app/end_program.h"
#include "platform/db/db.h"

namespace tavro {

namespace {

const QStringList kDrives{QStringLiteral("D:"), QStringLiteral("E:"), QStringLiteral("F:"),
                          QStringLiteral("G:"), QStringLiteral("H:"), QStringLiteral("I:")};
const int kGridRows = 200;
const int kColumnWidth = 1500;

// A value as the parameter's DECIMAL column takes it: a plain number.
bool is_number(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

void update_user_charge(const QString& nuser_text) {
    // "abc" would be stored as 0 in every USER row.
    if (!is_number(nuser_text)) {
        msg_box(QStringLiteral(" Enter the value "));
        return;
    }
    db_conn.execute(QStringLiteral("update parameter set field_value = ? where upper(trim(code)) = 'USER'"),
                    {nuser_text.trimmed().toDouble()});
    msg_box(QStringLiteral("New User Charge = ") + nuser_text, vbOKOnly, vbNoIcon,
            QStringLiteral("User charge Reset Succesfully"));
    end_program();
}

frm_parameter::frm_parameter() {
    set_caption(QStringLiteral("System Parameters Settings"));
    lay_out();

    grid_parametr.on_click([this] { frm_parameter_grid_parametr_Click(); });
    cmd_save.on_click([this] { frm_parameter_cmd_save_Click(); });
    cmd_del.on_click([this] { frm_parameter_cmd_del_Click(); });
    cmd_ref.on_click([this] { frm_parameter_cmd_ref_Click(); });
    txt_cd.on_lost_focus([this] { frm_parameter_txt_cd_LostFocus(); });
    cmd_save_foldr.on_click([this] { frm_parameter_cmd_save_foldr_Click(); });
    cmd_update.on_click([this] { frm_parameter_cmd_update_Click(); });
    txt_c4.on_lost_focus([this] { assemble_file_name(txt_cont_file, {&txt_c1, &txt_c2, &txt_c3, &txt_c4}); });
    txt_d4.on_lost_focus([this] { assemble_file_name(txt_daily_file, {&txt_d1, &txt_d2, &txt_d3, &txt_d4}); });
    txt_clos4.on_lost_focus(
        [this] { assemble_file_name(txt_close_file, {&txt_clos1, &txt_clos2, &txt_clos3, &txt_clos4}); });
    for (Control* exit : {static_cast<Control*>(&Command1), static_cast<Control*>(&Command2),
                          static_cast<Control*>(&Image5)})
        exit->on_click([this] { unload(); });
    // Enter: code, name, value, effective date, then the store button.
    set_flow({&txt_cd, &txt_particlr_f, &txt_particlr_val, &txt_dt, &cmd_save});
}

TAVRO_REGISTER_FORM(frm_parameter)

void frm_parameter::lay_out() {
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(SSTab1);
    SSTab1.add_tab(QStringLiteral("System Parameters"));
    SSTab1.add_tab(QStringLiteral("Data Locations"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(Command1);
    outer->addLayout(bottom);

    // "System Parameters": the entry boxes above the list.
    auto* p = new QVBoxLayout(SSTab1.page(0));
    p->addWidget(frme_particulr);
    auto* e = new QGridLayout(frme_particulr.widget());
    int r = 0;
    for (auto [label, box] : {std::pair<Label*, TextBox*>{&lbl_cd, &txt_cd}, {&lbl_particlr_f, &txt_particlr_f},
                              {&lbl_particlr_val, &txt_particlr_val}, {&lbl_dt, &txt_dt}}) {
        e->addWidget(*label, r, 0);
        e->addWidget(*box, r++, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmd_save);
    buttons->addWidget(cmd_del);
    buttons->addWidget(cmd_ref);
    buttons->addStretch(1);
    Image5.label()->setText(QStringLiteral("Close"));
    Image5.set_tool_tip(QStringLiteral("Close"));
    buttons->addWidget(Image5);
    e->addLayout(buttons, r, 0, 1, 2);
    p->addWidget(grid_parametr, 1);

    // "Data Locations": four groups of a drive and two root-folder levels.
    auto* d = new QVBoxLayout(SSTab1.page(1));
    d->addWidget(Frame2);
    auto* f2 = new QGridLayout(Frame2.widget());
    int g = 0;
    for (auto [frame, drive, root1, root2] :
         {std::tuple<Frame*, ComboBox*, TextBox*, TextBox*>{&exg_frame, &cmb_exg_drive, &txt_exg1, &txt_exg2},
          {&rep_frame, &cmb_rpt, &txt_rpt1, &txt_rpt2},
          {&sms_frame, &cmb_sms, &txt_sms1, &txt_sms2},
          {&data_frame, &cmb_data, &txt_data1, &txt_data2}}) {
        auto* fl = new QGridLayout(frame->widget());
        const QString name = frame->name();
        fl->addWidget(new QLabel(QStringLiteral("Drive")), 0, 0);
        fl->addWidget(new QLabel(QStringLiteral("Root Folder")), 0, 1, 1, 2);
        fl->addWidget(new QLabel(QStringLiteral("1")), 1, 1);
        fl->addWidget(new QLabel(QStringLiteral("2")), 1, 2);
        fl->addWidget(*drive, 2, 0);
        fl->addWidget(*root1, 2, 1);
        fl->addWidget(*root2, 2, 2);
        if (frame == &rep_frame) {
            fl->addWidget(lbl_type, 3, 0, 1, 2);
            fl->addWidget(cmb_type, 3, 2);
        }
        f2->addWidget(*frame, g / 2, g % 2);
        ++g;
    }
    auto* folder_buttons = new QHBoxLayout;
    folder_buttons->addStretch(1);
    folder_buttons->addWidget(cmd_save_foldr);
    folder_buttons->addWidget(Command2);
    f2->addLayout(folder_buttons, 2, 0, 1, 2);

    // The exchange's file settings: frames reduced to a sliver, as they always were.
    auto* ex = new QGridLayout(Frame1.widget());
    int x = 0;
    for (auto [caption, box] : {std::pair<const char*, TextBox*>{"Exchange Code", &txt_exc_cd}, {"Name", &txt_name},
                                {"Data Path", &txt_datapath}, {"Unix Path", &txt_unix},
                                {"Client Report Path", &txt_rpt}, {"Export Path", &txt_export}}) {
        ex->addWidget(new QLabel(QLatin1String(caption)), x, 0);
        ex->addWidget(*box, x++, 1);
    }
    ex->addWidget(cmd_update, x, 1);
    auto* ff = new QGridLayout(file_frame.widget());
    for (int c = 0; c < 4; ++c) ff->addWidget(new QLabel(QStringLiteral("T%1").arg(c + 1)), 0, c + 1);
    int fr = 1;
    for (auto [caption, pieces, name_caption, name] :
         {std::tuple<const char*, std::array<TextBox*, 4>, const char*, TextBox*>{
              "Contract", {&txt_c1, &txt_c2, &txt_c3, &txt_c4}, "Contract-File", &txt_cont_file},
          {"Daily", {&txt_d1, &txt_d2, &txt_d3, &txt_d4}, "Daily-File", &txt_daily_file},
          {"Closing", {&txt_clos1, &txt_clos2, &txt_clos3, &txt_clos4}, "Closing-File", &txt_close_file}}) {
        ff->addWidget(new QLabel(QLatin1String(caption)), fr, 0);
        for (int c = 0; c < 4; ++c) ff->addWidget(*pieces[c], fr, c + 1);
        ff->addWidget(new QLabel(QLatin1String(name_caption)), fr, 5);
        ff->addWidget(*name, fr++, 6);
    }
    auto* slivers = new QHBoxLayout;
    slivers->addWidget(Frame1);
    slivers->addWidget(file_frame);
    slivers->addStretch(1);
    d->addLayout(slivers);
    d->addStretch(1);
    Frame1.widget()->setFixedSize(twips_to_px(495), twips_to_px(135));
    file_frame.widget()->setFixedSize(twips_to_px(1455), twips_to_px(15));
}

void frm_parameter::Form_Load() {
    grid_parametr.set_col_width(1, 0);
    load_param_grid();
    cmd_save.set_caption(QStringLiteral("Add Parameters"));
    cmb_type.clear();
    cmb_type.add_item(QStringLiteral("Client Wise"));
    cmb_type.add_item(QStringLiteral("Date Wise"));
    cmb_type.set_list_index(0);
    txt_name.set_enabled(false);
    cmd_del.set_visible(false);
    for (ComboBox* drive : {&cmb_exg_drive, &cmb_rpt, &cmb_sms, &cmb_data}) {
        drive->clear();
        for (const QString& d : kDrives) drive->add_item(d);
        drive->set_list_index(-1);   // nothing chosen: the list shows empty
    }
}

void frm_parameter::set_param_grid_heads() {
    grid_parametr.set_rows(kGridRows);
    grid_parametr.set_cols(6);
    const QStringList heads{QStringLiteral("sno"), QStringLiteral("Id"), QStringLiteral("Code"),
                            QStringLiteral("Name"), QStringLiteral("Value"), QStringLiteral("Eff Date")};
    for (int c = 0; c < heads.size(); ++c) grid_parametr.set_text_matrix(0, c, heads[c]);
}

void frm_parameter::load_param_grid() {
    grid_parametr.clear();
    set_param_grid_heads();
    const auto rows = db_conn.records(
        QStringLiteral("select id, code, field_name, field_value, eff_date from parameter order by code"));
    // More parameters than the grid's rows: the grid grows to hold them all.
    if (int(rows.size()) >= kGridRows) grid_parametr.set_rows(int(rows.size()) + 1);
    int n = 0;
    for (const QSqlRecord& r : rows) {
        ++n;
        grid_parametr.set_text_matrix(n, 0, QString::number(n));
        grid_parametr.set_text_matrix(n, 1, r.value(0).toString());
        grid_parametr.set_text_matrix(n, 2, r.value(1).toString());
        grid_parametr.set_text_matrix(n, 3, r.value(2).toString());
        grid_parametr.set_text_matrix(n, 4, cstr(r.value(3).toDouble()));
        if (!r.isNull(4)) grid_parametr.set_text_matrix(n, 5, r.value(4).toString());
    }
}

void frm_parameter::clear_param_entry() {
    for (TextBox* b : {&txt_cd, &txt_particlr_f, &txt_particlr_val, &txt_dt}) b->set_text(QString());
    picked_id.clear();
    cmd_save.set_caption(QStringLiteral("Add Parameters"));
    cmd_del.set_visible(false);
}

void frm_parameter::show_picked_param() {
    if (picked_id.isEmpty()) {
        cmd_del.set_visible(false);
        cmd_save.set_caption(QStringLiteral("Add Parameters"));
        clear_param_entry();
        return;
    }
    cmd_save.set_caption(QStringLiteral("Update"));
    cmd_del.set_visible(true);
    const int row = grid_parametr.row();
    txt_cd.set_text(grid_parametr.text_matrix(row, 2));
    txt_particlr_f.set_text(grid_parametr.text_matrix(row, 3));
    txt_particlr_val.set_text(grid_parametr.text_matrix(row, 4));
    txt_dt.set_text(grid_parametr.text_matrix(row, 5));
}

void frm_parameter::frm_parameter_grid_parametr_Click() {
    picked_id = grid_parametr.text_matrix(grid_parametr.row(), 1);
    show_picked_param();
    for (int c = 2; c <= 5; ++c) grid_parametr.set_col_width(c, kColumnWidth);
}

void frm_parameter::frm_parameter_cmd_ref_Click() {
    clear_param_entry();
    txt_cd.set_focus();
}

void frm_parameter::frm_parameter_cmd_save_Click() {
    if (txt_cd.text().isEmpty() || txt_particlr_f.text().isEmpty() || txt_particlr_val.text().isEmpty() ||
        !is_number(txt_particlr_val.text())) {
        msg_box(QStringLiteral(" Enter the value "));
        txt_cd.set_focus();
        return;
    }
    // The changed row replaces the picked one: both statements or neither.
    db_conn.transaction([this] {
        if (!picked_id.isEmpty())
            db_conn.execute(QStringLiteral("delete from parameter where id = ?"), {picked_id.toInt()});
        db_conn.execute(
            QStringLiteral("insert into parameter (code, field_name, field_value, eff_date) values (?, ?, ?, ?)"),
            {txt_cd.text(), txt_particlr_f.text(), txt_particlr_val.text().trimmed().toDouble(), txt_dt.text()});
    });
    msg_box(QStringLiteral("Saved"));
    clear_param_entry();
    load_param_grid();
    txt_cd.set_focus();
}

void frm_parameter::frm_parameter_cmd_del_Click() {
    if (picked_id.isEmpty()) {
        msg_box(QStringLiteral("Please select record"));
        return;
    }
    if (msg_box(QStringLiteral("Are you sure you want to remove this record"), vbYesNo, vbNoIcon,
                QStringLiteral("Confrim Record Delete")) != vbYes)
        return;
    db_conn.execute(QStringLiteral("delete from parameter where id = ?"), {picked_id.toInt()});
    load_param_grid();
    clear_param_entry();
    txt_cd.set_focus();
}

void frm_parameter::frm_parameter_txt_cd_LostFocus() {
    const QString typed = txt_cd.text();
    // Exact comparison (case and blanks count). The picked row's own code is no duplicate.
    const auto rows = db_conn.records(QStringLiteral("select id, code from parameter"));
    for (const QSqlRecord& r : rows) {
        if (r.value(1).toString() != typed) continue;
        if (!picked_id.isEmpty() && r.value(0).toString() == picked_id) continue;
        msg_box(QStringLiteral("duplicate Code"));
        txt_cd.set_text(QString());
        txt_cd.set_focus();
        return;
    }
}

void frm_parameter::frm_parameter_cmd_save_foldr_Click() {
    const std::array<TextBox*, 8> roots{&txt_exg1, &txt_exg2, &txt_rpt1, &txt_rpt2,
                                        &txt_sms1, &txt_sms2, &txt_data1, &txt_data2};
    if (std::all_of(roots.begin(), roots.end(), [](TextBox* b) { return b->text().isEmpty(); })) {
        msg_box(QStringLiteral("Empty Entry"));
    } else {
        // The one row of folder locations is replaced whole.
        db_conn.transaction([&] {
            db_conn.execute(QStringLiteral("delete from data_folders"));
            db_conn.execute(QStringLiteral("insert into data_folders (exg_drive, exg_root1, exg_root2, "
                                           "report_drive, report_root1, report_root2, sms_drive, sms_root1, "
                                           "sms_root2, data_drive, data_root1, data_root2) "
                                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {cmb_exg_drive.text(), txt_exg1.text(), txt_exg2.text(), cmb_rpt.text(),
                             txt_rpt1.text(), txt_rpt2.text(), cmb_sms.text(), txt_sms1.text(), txt_sms2.text(),
                             cmb_data.text(), txt_data1.text(), txt_data2.text()});
        });
        msg_box(QStringLiteral("Updated"));
    }
    clear_folder_boxes();
}

void frm_parameter::clear_folder_boxes() {
    for (TextBox* b : {&txt_exg1, &txt_exg2, &txt_rpt1, &txt_rpt2, &txt_sms1, &txt_sms2, &txt_data1, &txt_data2})
        b->set_text(QString());
    for (ComboBox* drive : {&cmb_exg_drive, &cmb_rpt, &cmb_sms, &cmb_data}) drive->set_list_index(0);
}

void frm_parameter::assemble_file_name(TextBox& name, std::initializer_list<TextBox*> pieces) {
    QString joined;
    for (TextBox* p : pieces) joined += p->text();
    if (!joined.isEmpty()) name.set_text(joined);
}

void frm_parameter::frm_parameter_cmd_update_Click() { save_exchange_files(); }

void frm_parameter::save_exchange_files() {
    db_conn.execute(QStringLiteral("update exchange set datapath = ?, unix_path = ?, client_report_path = ?, "
                                   "cont_file = ?, exc_code = ?, export_path = ?, daily_file = ?, close_file = ?, "
                                   "client_path_type = ? where code = ?"),
                    {txt_datapath.text(), txt_unix.text(), txt_rpt.text(), txt_cont_file.text(), txt_exc_cd.text(),
                     txt_export.text(), txt_daily_file.text(), txt_close_file.text(), cmb_type.list_index(),
                     exchange_name});
    clear_exchange_boxes();
}

void frm_parameter::clear_exchange_boxes() {
    for (TextBox* b : {&txt_c1, &txt_c2, &txt_c3, &txt_c4, &txt_d1, &txt_d2, &txt_d3, &txt_d4, &txt_clos1,
                       &txt_clos2, &txt_clos3, &txt_clos4, &txt_name, &txt_datapath, &txt_unix, &txt_rpt,
                       &txt_export, &txt_exc_cd})
        b->set_text(QString());
    cmb_type.set_list_index(0);
}

} // namespace tavro
