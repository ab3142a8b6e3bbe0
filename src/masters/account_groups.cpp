#include "masters/account_groups.h"

#include <QGridLayout>
#include <QSqlRecord>
#include <QVBoxLayout>

#include "platform/db/db.h"
#include "platform/text/vb.h"

namespace tavro {

namespace {
constexpr int kGridRows = 160;
}

int direct_child_number(Db& db, const QString& parent_code) {
    const int n = db.scalar(QStringLiteral("select count(*) from acgroup where `grup` = ?"), {parent_code}).toInt();
    return n < 2 ? 1 : n;
}

int subtree_child_number(Db& db, const QString& parent_code) {
    const QString p = trim(parent_code);
    const int n = db.scalar(QStringLiteral("select count(*) from acgroup where left(trim(`ordno`), ?) = ?"),
                            {int(p.size()), p})
                      .toInt();
    return n < 2 ? 1 : n;
}

QString free_group_code(Db& db, const QString& parent_code, int& number) {
    // Both counts can name a code already held (a parent with children chosen without a recount,
    // or grandchildren counted with the children): take the next number that is free.
    auto taken = [&](const QString& code) {
        return db.scalar(QStringLiteral("select count(*) from acgroup where trim(`ordno`) = ?"), {trim(code)}).toInt() > 0;
    };
    if (number < 1) number = 1;
    while (taken(parent_code + QString::number(number))) ++number;
    return parent_code + QString::number(number);
}

void insert_group(Db& db, const QString& name, const QString& parent_code, int number) {
    db.execute(QStringLiteral(
                   "insert into acgroup (`parnam`, `ordno`, `grup`, `primary`, `ac_type`, `seq`, `disp_side`, "
                   "`visible`, `type`, `opening`, `debit`, `credit`, `balance`, `pay_dr`, `pay_cr`, `rec_dr`, "
                   "`rec_cr`, `sal_dr`, `sal_cr`, `pur_dr`, `pur_cr`, `con`, `cin`, `cout`, `budget`, `single`, "
                   "`opening_d`, `debit_d`, `credit_d`, `balance_d`, `date`, `c_credit`, `c_debit`, `side`, "
                   "`grp_code`, `last`) values (?, ?, ?, 'N', 'B', '2', 'L', '0', 'Y', '168', '168', '168', '123', "
                   "'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', '1', '2', '3', '5', '1', '2', '3', '2', "
                   "'23-11-2011', '2', '3', '5', '12', '4')"),
               {ucase(name), parent_code + QString::number(number), parent_code});
}

QString add_group(Db& db, const std::function<QString()>& choose, const std::function<void(const QString&)>& store) {
    NamedLock lock(db, QStringLiteral("tavro_acgroup_code"));
    QString code;
    db.transaction([&] {
        code = choose();
        store(code);
    });
    return code;
}

frm_accgroup::frm_accgroup() {
    set_caption(QStringLiteral("Acc Group"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Frame1);
    auto* g = new QGridLayout(Frame1.widget());
    g->addWidget(lbl_nw_name, 0, 0);
    g->addWidget(txt_name, 0, 1);
    g->addWidget(lbl_name, 1, 0);
    g->addWidget(cmb_name, 1, 1);
    g->addWidget(cmd_save, 2, 1);
    g->addWidget(grid_show, 3, 0, 1, 2);
    grid_show.widget()->setMinimumSize(360, 300);
    lbl_name.set_visible(false);
    cmb_name.set_visible(false);

    txt_name.on_key_down([this](int& k, int s) { txt_name_KeyDown(k, s); });
    txt_name.on_lost_focus([this] { cmb_name.set_visible(true); });
    cmb_name.on_click([this] { cmb_name_Click(); });
    cmb_name.on_key_down([this](int& k, int s) { cmb_name_KeyDown(k, s); });
    cmb_name.on_lost_focus([this] { cmd_save.set_focus(); });
    cmd_save.on_click([this] { cmd_save_Click(); });
}

void frm_accgroup::Form_Load() {
    fill_parent_list();
    format_group_grid();
    fill_group_grid();
}

void frm_accgroup::txt_name_KeyDown(int& key_code, int) {
    if (key_code != vbKeyReturn) return;
    if (trim(txt_name.text()).isEmpty()) {
        msg_box(QStringLiteral("Please enter value"), vbOKOnly);
        return;
    }
    lbl_name.set_visible(true);
    cmb_name.set_visible(true);
    cmb_name.set_focus();
}

void frm_accgroup::cmb_name_Click() {
    const int i = cmb_name.list_index();
    if (i < 0 || i >= int(group_ordnos.size())) return;
    parent_code = group_ordnos[size_t(i)];
    child_number = direct_child_number(db_conn, parent_code);
}

void frm_accgroup::cmb_name_KeyDown(int& key_code, int) {
    if (key_code != vbKeyReturn) return;
    child_number = subtree_child_number(db_conn, parent_code);
}

void frm_accgroup::cmd_save_Click() {
    if (trim(txt_name.text()).isEmpty() || cmb_name.list_index() < 0) return;
    add_group(
        db_conn, [this] { return free_group_code(db_conn, parent_code, child_number); },
        [this](const QString&) { insert_group(db_conn, txt_name.text(), parent_code, child_number); });
    txt_name.set_text(QString());
    fill_parent_list();
    grid_show.clear();
    format_group_grid();
    fill_group_grid();
}

void frm_accgroup::fill_parent_list() {
    cmb_name.clear();
    group_ordnos.clear();
    const auto rows = db_conn.records(QStringLiteral("select `parnam`, `ordno` from acgroup order by `id`"));
    for (const QSqlRecord& r : rows) {
        cmb_name.add_item(r.value(0).toString());
        group_ordnos.push_back(r.value(1).toString());
    }
    if (!rows.empty()) cmb_name.set_list_index(0);
}

void frm_accgroup::format_group_grid() {
    grid_show.set_rows(kGridRows);
    grid_show.set_cols(4);
    grid_show.set_text_matrix(0, 0, QStringLiteral("sno"));
    grid_show.set_text_matrix(0, 1, QStringLiteral("group"));
    grid_show.set_text_matrix(0, 2, QStringLiteral("subgroup"));
    grid_show.set_text_matrix(0, 3, QString());
    for (int r = 1; r < grid_show.rows(); ++r) grid_show.set_text_matrix(r, 0, QString::number(r));
    grid_show.set_col_width(1, 500);
    grid_show.set_col_width(2, 4500);
}

void frm_accgroup::fill_group_grid() {
    const auto rows = db_conn.records(QStringLiteral("select `ordno`, `grup`, `parnam` from acgroup order by `ordno`"));
    // More groups than the grid's rows: the grid grows, numbered like the rest.
    if (int(rows.size()) >= grid_show.rows()) {
        const int from = grid_show.rows();
        grid_show.set_rows(int(rows.size()) + 1);
        for (int r = from; r < grid_show.rows(); ++r) grid_show.set_text_matrix(r, 0, QString::number(r));
    }
    QString previous_grup;
    int row = 1;
    for (const QSqlRecord& r : rows) {
        const QString grup = r.value(1).toString();
        grid_show.set_text_matrix(row, 2, QStringLiteral(" ") + r.value(0).toString() + QStringLiteral(" (") +
                                              r.value(2).toString() + QStringLiteral(")"));
        if (row == 1 || grup != previous_grup) grid_show.set_text_matrix(row, 1, grup);
        previous_grup = grup;
        ++row;
    }
}

TAVRO_REGISTER_FORM(frm_accgroup)

} // namespace tavro
