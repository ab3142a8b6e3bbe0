#include "masters/bardana.h"

#include <QGridLayout>
#include <QLabel>
#include <QSqlRecord>
#include <QVBoxLayout>

#include "masters/party_search.h"
#include "platform/clock/clock.h"
#include "platform/db/db.h"

namespace tavro {

Bardana_set::Bardana_set() {
    set_caption(QStringLiteral("Bardana Set"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(main_frame);
    auto* f = new QGridLayout(main_frame.widget());
    f->addWidget(new QLabel(QStringLiteral("Date")), 0, 0);
    f->addWidget(my_name, 0, 1);
    f->addWidget(new QLabel(QStringLiteral("Rate")), 1, 0);
    f->addWidget(txt_rate, 1, 1);
    f->addWidget(Command3, 2, 0);
    f->addWidget(Command2, 2, 1);
    outer->addWidget(g, 1);
    g.widget()->setMinimumSize(480, 300);

    set_flow({&my_name, &txt_rate, &Command3});
    Command3.on_click([this] { Command3_Click(); });
    Command2.on_click([this] { unload(); });
    g.on_dbl_click([this] { g_DblClick(); });
    g.on_key_down([this](int& k, int s) { g_KeyDown(k, s); });
}

void Bardana_set::Form_Load() {
    my_name.set_text(format_date(clock::today()));
    refresh_bardana_list();
}

void Bardana_set::refresh_bardana_list() {
    g.clear();
    g.set_rows(1000);
    g.set_cols(4);
    const char* heads[] = {"Sno", "ID", "Date", "Rate"};
    for (int c = 0; c < 4; ++c) g.set_text_matrix(0, c, QString::fromLatin1(heads[c]));
    g.set_col_width(0, 800);
    g.set_col_width(1, 800);
    g.set_col_width(2, 2500);
    const auto rows = db_conn.records(
        QStringLiteral("Select id, date, rate from bardana order by str_to_date(Date,'%d/%m/%Y'), id"));
    if (rows.empty()) {
        g.set_rows(2);
        return;
    }
    g.set_rows(fill_party_rows(g, rows, 1, true) + 3);
}

void Bardana_set::Command3_Click() {
    if (editing) update_bardana_rate();
    else add_bardana_rate();
}

void Bardana_set::add_bardana_rate() {
    const QString date = my_name.text();
    if (db_conn.scalar(QStringLiteral("select count(*) from bardana where upper(trim(date)) = ?"), {ucase(trim(date))})
            .toInt() > 0) {
        msg_box(QStringLiteral("Entry Already Exist"), vbOKOnly, vbInformation, QStringLiteral("Duplicate Entry"));
        my_name.set_focus();
        return;
    }
    if (!is_date(date)) {
        msg_box(QStringLiteral("Invalid Date Format"));
        return;
    }
    const double rate = val(txt_rate.text());
    if (rate == 0) {
        msg_box(QStringLiteral("Invalid Rate"));
        return;
    }
    db_conn.execute(QStringLiteral("insert into bardana (date, rate) values (?, ?)"), {date, cstr(rate)});
    refresh_bardana_list();
    clear_entry();
}

void Bardana_set::update_bardana_rate() {
    const int found = db_conn.execute(QStringLiteral("update bardana set date = ?, rate = ? where id = ?"),
                                      {my_name.text(), txt_rate.text(), chosen_id});
    if (found == 0) {
        // The row was deleted meanwhile: say so rather than "Updated"; the boxes stay, so the rate
        // can be saved again as a new one.
        msg_box(QStringLiteral("Entry Not Found"), vbOKOnly, vbCritical, QStringLiteral("Update Error"));
    } else {
        msg_box(QStringLiteral("Updated"), vbOKOnly, vbInformation, QStringLiteral("Update Confirmation"));
    }
    refresh_bardana_list();
    Command3.set_caption(QStringLiteral("&Save"));
    chosen_id = 0;
    editing = false;
    if (found != 0) clear_entry();
    else my_name.set_focus();
}

void Bardana_set::clear_entry() {
    txt_rate.set_text(QString());
    my_name.set_text(QString());
    my_name.set_focus();
}

void Bardana_set::g_DblClick() {
    const int r = g.row();
    const double id = val(g.text_matrix(r, 1));
    if (r < 1 || id == 0) return;   // the heads or an empty row: nothing to change
    editing = true;
    chosen_id = id;
    my_name.set_text(g.text_matrix(r, 2));
    txt_rate.set_text(g.text_matrix(r, 3));
    Command3.set_caption(QStringLiteral("&Update"));
}

void Bardana_set::g_KeyDown(int& key_code, int) {
    if (key_code != vbKeyDelete) return;
    if (msg_box(QStringLiteral("Sure want to delete this entry"), vbYesNo, vbNoIcon, QStringLiteral("Confirm Deletion")) !=
        vbYes)
        return;
    db_conn.execute(QStringLiteral("delete from bardana where id = ?"), {val(g.text_matrix(g.row(), 1))});
    refresh_bardana_list();
}

TAVRO_REGISTER_FORM(Bardana_set)

} // namespace tavro
