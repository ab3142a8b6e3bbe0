#include "main/user_log.h"

#include <QGridLayout>
#include <QSqlRecord>
#include <QVBoxLayout>

#include "platform/clock/clock.h"
#include "platform/db/db.h"

namespace tavro {

namespace {

const int kGridRows = 200;
const int kCols = 9;
const QStringList kActions{QStringLiteral("New"), QStringLiteral("Edit"), QStringLiteral("Del"),
                           QStringLiteral("View"), QStringLiteral("Print"), QStringLiteral("Email"),
                           QStringLiteral("Sms")};

} // namespace

logr::logr() {
    set_caption(QStringLiteral("User Log Book"));
    lay_out();

    txt_date1.on_got_focus([this] {
        for (ComboBox* c : {&cmb_action, &cmb_mod_name, &cmb_user}) c->set_list_index(-1);
        fill_log_grid();
    });
    txt_date1.on_key_up([this](int&, int) { fill_log_grid(); });
    txt_date1.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) cmb_action.set_focus();
    });
    cmb_action.on_got_focus([this] { fill_log_grid(); });
    cmb_action.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) cmb_mod_name.set_focus();
    });
    cmb_mod_name.on_got_focus([this] {
        cmb_action.set_list_index(-1);
        cmb_user.set_list_index(-1);
        fill_log_grid();
    });
    cmb_mod_name.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) cmb_user.set_focus();
    });
    cmb_user.on_got_focus([this] {
        cmb_action.set_list_index(-1);
        cmb_mod_name.set_list_index(-1);
        fill_log_grid();
    });
    cmb_user.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) txt_date1.set_focus();
    });
    for (ComboBox* c : {&cmb_action, &cmb_mod_name, &cmb_user}) c->on_click([this] { fill_log_grid(); });
    cmd_rpt.on_click([this] { cmd_rpt_Click(); });
    img_Exit.on_click([this] { unload(); });
    set_enter_moves(false);
}

logr::~logr() = default;

TAVRO_REGISTER_FORM(logr)

void logr::lay_out() {
    auto* outer = new QVBoxLayout(this);
    lbl_heading.set_font_bold(true);
    outer->addWidget(lbl_heading);
    auto* filters = new QGridLayout;
    filters->addWidget(lbl_date, 0, 0);
    filters->addWidget(txt_date1, 1, 0);
    filters->addWidget(lbl_action, 0, 1);
    filters->addWidget(cmb_action, 1, 1);
    filters->addWidget(lbl_mod_name, 0, 2);
    filters->addWidget(cmb_mod_name, 1, 2);
    filters->addWidget(lbl_user, 0, 3);
    filters->addWidget(cmb_user, 1, 3);
    filters->addWidget(cmd_rpt, 1, 4);
    img_Exit.label()->setText(QStringLiteral("Exit"));
    img_Exit.set_tool_tip(QStringLiteral("Exit"));
    filters->addWidget(img_Exit, 1, 5);
    outer->addLayout(filters);
    outer->addWidget(grid_log, 1);
}

void logr::Form_Load() {
    txt_date1.set_mask(QStringLiteral("99/99/9999"));
    txt_date1.set_text(format_date(clock::today()));
    fill_log_grid();
    fill_log_filters();
}

void logr::set_log_grid_heads() {
    grid_log.set_rows(kGridRows);
    grid_log.set_cols(kCols);
    const QStringList heads{QStringLiteral("S. No."), QStringLiteral("User"),   QStringLiteral("Date"),
                            QStringLiteral("Time"),   QStringLiteral("Action"), QStringLiteral("Module_id"),
                            QStringLiteral("Module_Name"), QStringLiteral("Remark"), QStringLiteral("id")};
    for (int c = 0; c < kCols; ++c) grid_log.set_text_matrix(0, c, heads[c]);
    grid_log.set_col_width(0, 500);
    for (int c : {1, 4, 6, 7}) grid_log.set_col_width(c, 1500);
    grid_log.set_col_width(8, 0);
}

void logr::fill_log_grid() {
    grid_log.clear();
    set_log_grid_heads();
    QString sql = QStringLiteral("select `user`, `date`, `time`, `action`, module_id, module_name, remark, id "
                                 "from logr where id > 0");
    QVariantList binds;
    // An empty date box narrows nothing; a date still being typed matches no row.
    if (!txt_date1.clip_text().isEmpty()) {
        sql += QStringLiteral(" and `date` = ?");
        binds << txt_date1.text();
    }
    if (cmb_user.list_index() >= 0) {
        sql += QStringLiteral(" and `user` = ?");
        binds << cmb_user.text();
    }
    if (cmb_mod_name.list_index() >= 0) {
        sql += QStringLiteral(" and module_name = ?");
        binds << cmb_mod_name.text();
    }
    if (cmb_action.list_index() >= 0) {
        sql += QStringLiteral(" and `action` = ?");
        binds << cmb_action.text();
    }
    sql += QStringLiteral(" order by id");
    const auto rows = db_conn.records(sql, binds);
    // More rows than the grid holds: it grows to hold them all.
    if (int(rows.size()) >= kGridRows) grid_log.set_rows(int(rows.size()) + 1);
    int n = 0;
    for (const QSqlRecord& r : rows) {
        ++n;
        grid_log.set_text_matrix(n, 0, QString::number(n));
        for (int c = 0; c < 8; ++c) grid_log.set_text_matrix(n, c + 1, r.value(c).toString());
    }
}

void logr::fill_log_filters() {
    cmb_user.clear();
    for (const QSqlRecord& r : db_conn.records(QStringLiteral("select name from `user` order by name")))
        cmb_user.add_item(r.value(0).toString());
    cmb_mod_name.clear();
    for (const QSqlRecord& r : db_conn.records(QStringLiteral("select name from log_module order by name")))
        cmb_mod_name.add_item(r.value(0).toString());
    cmb_action.clear();
    for (const QString& a : kActions) cmb_action.add_item(a);
}

void logr::cmd_rpt_Click() { export_log_excel(); }

void logr::start_log_workbook() { workbook_ = std::make_unique<Workbook>(); }

void logr::export_log_excel() {
    start_log_workbook();
    Worksheet& ws = workbook_->active_sheet();
    ws.set_value(1, 5, QString(50, QLatin1Char(' ')) + QStringLiteral("User Log"));
    ws.merge(QStringLiteral("a1:h1"));
    ws.set_bold(QStringLiteral("a1:z1"));
    ws.set_bold(QStringLiteral("a2:z2"));
    // The columns shown in the grid ("S. No." and the hidden id are left out).
    QList<int> shown;
    for (int c = 1; c <= 8; ++c)
        if (grid_log.col_width(c) != 0) shown << c;
    for (int i = 0; i < shown.size(); ++i) ws.set_value(2, i + 1, grid_log.text_matrix(0, shown[i]));
    int sheet_row = 3;
    for (int r = 1; r < grid_log.rows(); ++r) {
        if (grid_log.text_matrix(r, 1).isEmpty()) break;
        for (int i = 0; i < shown.size(); ++i) ws.set_value(sheet_row, i + 1, grid_log.text_matrix(r, shown[i]));
        ++sheet_row;
    }
    ws.autofit_columns();
    workbook_->show();
}

} // namespace tavro
