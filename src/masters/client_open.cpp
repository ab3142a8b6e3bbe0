#include "masters/client_open.h"

#include <QGridLayout>
#include <QSet>
#include <QSqlRecord>
#include <QVBoxLayout>

#include "platform/db/db.h"

namespace tavro {

namespace {
constexpr int kGridRows = 32;
constexpr int kOpeningCol = 3;
} // namespace

frm_single_clint_opening::frm_single_clint_opening() {
    set_caption(QStringLiteral("Single Client Opening"));
    set_enter_moves(false);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Frame1);
    auto* f = new QGridLayout(Frame1.widget());
    f->addWidget(lbl_name, 0, 0);
    f->addWidget(cmb_name, 0, 1);
    f->addWidget(cmd_view, 0, 2);
    f->addWidget(cmd_save, 0, 3);
    f->addWidget(grid_opening, 1, 0, 1, 4);
    grid_opening.widget()->setMinimumSize(420, 420);
    // The editor floats over one Opening cell; it has no place in the layout.
    txt_entry.widget()->setParent(this);
    txt_entry.set_visible(false);

    cmb_name.on_click([this] {
        const int i = cmb_name.list_index();
        if (i >= 0 && i < int(client_codes.size())) client_code = client_codes[size_t(i)];
    });
    cmb_name.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) cmd_view.set_focus();
    });
    cmd_view.on_click([this] { cmd_view_Click(); });
    cmd_save.on_click([this] { cmd_save_Click(); });
    grid_opening.on_click([this] { grid_opening_Click(); });
    txt_entry.on_change([this] {
        if (editor_row > 0) grid_opening.set_text_matrix(editor_row, kOpeningCol, txt_entry.text());
    });
    txt_entry.on_key_down([this](int& k, int s) { txt_entry_KeyDown(k, s); });
}

void frm_single_clint_opening::Form_Load() {
    txt_entry.set_visible(false);
    const auto rows =
        db_conn.records(QStringLiteral("select code,name from tbl_client where acc_group='CLIENTS' order by name"));
    if (rows.empty()) {
        msg_box(QStringLiteral("record not found"));
    } else {
        for (const QSqlRecord& r : rows) {
            cmb_name.add_item(r.value(1).toString());
            client_codes.push_back(r.value(0).toString());
        }
    }
    build_exchange_grid();
    grid_opening.set_col_width(1, 0);
    grid_opening.set_col_width(2, 1200);
}

void frm_single_clint_opening::build_exchange_grid() {
    grid_opening.set_rows(kGridRows);
    grid_opening.set_cols(4);
    const char* heads[] = {"sno", "Exchange Id", "Exchange", "Opening"};
    for (int c = 0; c < 4; ++c) grid_opening.set_text_matrix(0, c, QString::fromLatin1(heads[c]));
    exchange_count = 0;
    const auto rows = db_conn.records(QStringLiteral("select id,name from exchange where active=1"));
    // More exchanges than the grid holds: it grows to keep the "TOTAL" row below them.
    if (int(rows.size()) + 2 > grid_opening.rows()) grid_opening.set_rows(int(rows.size()) + 2);
    for (int r = 1; r < grid_opening.rows(); ++r) grid_opening.set_text_matrix(r, 0, QString::number(r));
    if (rows.empty()) return;
    for (const QSqlRecord& rec : rows) {
        ++exchange_count;
        grid_opening.set_text_matrix(exchange_count, 1, rec.value(0).toString());
        grid_opening.set_text_matrix(exchange_count, 2, rec.value(1).toString());
    }
    grid_opening.set_text_matrix(exchange_count + 1, 2, QStringLiteral("TOTAL"));
}

void frm_single_clint_opening::load_client_openings() {
    opening_total = 0;
    const auto rows = db_conn.records(
        QStringLiteral("select amount, exchange from client_open where client_id = ? order by id"), {client_code});
    for (const QSqlRecord& rec : rows) {
        if (rec.isNull(0)) continue;
        for (int r = 1; r <= exchange_count; ++r) {
            if (grid_opening.text_matrix(r, 2) != rec.value(1).toString()) continue;
            grid_opening.set_text_matrix(r, kOpeningCol, rec.value(0).toString());
            opening_total += val(rec.value(0).toString());
        }
        if (exchange_count > 0) grid_opening.set_text_matrix(exchange_count + 1, kOpeningCol, cstr(opening_total));
    }
}

void frm_single_clint_opening::cmd_view_Click() {
    if (cmb_name.list_index() < 0) {
        msg_box(QStringLiteral("Please Select Name"));
        return;
    }
    grid_opening.clear();
    build_exchange_grid();
    load_client_openings();
    hide_editor();
}

void frm_single_clint_opening::cmd_save_Click() {
    if (client_code.isEmpty()) {
        msg_box(QStringLiteral("Please Select Name"));
        return;
    }
    // The exchanges on the grid and the openings typed for them.
    QSet<QString> shown_exchanges;
    std::vector<std::pair<QString, QString>> openings;
    for (int r = 1; r <= exchange_count; ++r) {
        const QString exchange = grid_opening.text_matrix(r, 2);
        shown_exchanges.insert(exchange);
        const QString amount = grid_opening.text_matrix(r, kOpeningCol);
        if (!amount.isEmpty()) openings.emplace_back(exchange, amount);
    }
    db_conn.transaction([&] {
        // Only the rows this screen shows (the client's openings of the exchanges on the grid,
        // matched as the grid matches them) are replaced: the client's openings of other firms and
        // of the other writers stay.
        const auto stored = db_conn.records(
            QStringLiteral("select id, exchange from client_open where client_id = ? for update"), {client_code});
        for (const QSqlRecord& rec : stored)
            if (shown_exchanges.contains(rec.value(1).toString()))
                db_conn.execute(QStringLiteral("delete from client_open where id = ?"), {rec.value(0)});
        for (const auto& [exchange, amount] : openings)
            db_conn.execute(QStringLiteral("insert into client_open (client_id, amount, `date`, exchange) "
                                           "values (?, ?, date_format(now(), '%Y-%m-%d'), ?)"),
                            {client_code, val(amount), exchange});
        grid_opening.clear();
        build_exchange_grid();
        load_client_openings();
        hide_editor();
        db_conn.execute(QStringLiteral("update tbl_client set opening = ? where code = ?"), {opening_total, client_code});
    });
}

void frm_single_clint_opening::grid_opening_Click() {
    if (grid_opening.col() != kOpeningCol) return;
    const int row = grid_opening.row();
    if (row > exchange_count) hide_editor();
    else open_editor(row);
}

void frm_single_clint_opening::open_editor(int row) {
    // The column is filled from the first exchange downwards: a cell opens only below a value.
    if (row < 1 || row > exchange_count || grid_opening.text_matrix(row - 1, kOpeningCol).isEmpty()) return;
    editor_row = 0;   // placing the editor must not write into the cell it leaves
    grid_opening.set_row(row);
    grid_opening.set_col(kOpeningCol);
    grid_opening.place_over_cell(txt_entry);
    txt_entry.set_visible(true);
    txt_entry.set_focus();
    txt_entry.set_text(grid_opening.text_matrix(row, kOpeningCol));
    editor_row = row;
}

void frm_single_clint_opening::hide_editor() {
    txt_entry.set_visible(false);
    editor_row = 0;
}

void frm_single_clint_opening::txt_entry_KeyDown(int& key_code, int) {
    if (key_code != vbKeyReturn || editor_row < 1) return;
    if (grid_opening.text_matrix(editor_row, kOpeningCol).isEmpty()) return;
    if (editor_row >= exchange_count) hide_editor();
    else open_editor(editor_row + 1);
}

TAVRO_REGISTER_FORM(frm_single_clint_opening)

} // namespace tavro
