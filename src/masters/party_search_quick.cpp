#include "masters/party_search_quick.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/form_bridge.h"
#include "core/state.h"
#include "masters/party_record.h"
#include "platform/db/db.h"

namespace tavro {

namespace {

// A party of the same code or the same name (both trimmed, without regard to case), any group.
bool party_exists(Db& db, const QString& code, const QString& name) {
    return db.scalar(QStringLiteral("select count(*) from tbl_client where upper(trim(code)) = ? or "
                                    "upper(trim(name)) = ?"),
                     {ucase(trim(code)), ucase(trim(name))})
               .toInt() > 0;
}

// Adds the party and, when a new city was typed, the city, in one transaction. A code another
// clerk took meanwhile moves on to the next free code when next_code gives one. Returns the
// code stored.
QString store_new_party(Db& db, const PartyColumns& columns, const QString& new_city,
                        const std::function<QString()>& next_code) {
    return insert_party(db, columns, next_code, [&] {
        if (!trim(new_city).isEmpty()) db.execute(QStringLiteral("insert into region (name) values (?)"), {new_city});
    });
}

} // namespace

new_code& quick_party_search(Form* caller, const QuickPartyCall& call) {
    search_kind = call.kind;
    if (call.reset_reload) reload_parties = false;
    if (!call.parent_code.isEmpty()) parent_party_code = call.parent_code;
    new_code& dialog = form<new_code>();
    dialog.caller = caller;
    dialog.on_added = call.on_added;
    dialog.show_form();
    if (!call.initial_text.isEmpty()) {
        dialog.txt_name.set_text(call.initial_text);
        dialog.search_by_name();
    }
    return dialog;
}

new_code::new_code() : PartySearchForm(Style{{}, false, false, false, true}) {
    setObjectName(QStringLiteral("new_code"));
    set_caption(QStringLiteral("Client Searching"));
    newadd.set_caption(QStringLiteral("&Add New"));

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(client_frame);
    auto* g = new QGridLayout(client_frame.widget());
    g->addWidget(new QLabel(QStringLiteral("Name")), 0, 0);
    g->addWidget(txt_name, 0, 1, 1, 3);
    g->addWidget(lbl_code, 1, 0);
    g->addWidget(txt_code, 1, 1);
    g->addWidget(code_auto, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Mobile")), 2, 0);
    g->addWidget(txt_mob, 2, 1);
    g->addWidget(lbl_acc_group, 3, 0);
    g->addWidget(cmb_acc_group, 3, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("City")), 4, 0);
    g->addWidget(Combo1, 4, 1);
    g->addWidget(txt_city, 4, 2, 1, 2);
    g->addWidget(link_check, 5, 0);
    g->addWidget(link_list, 5, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Option1);
    buttons->addWidget(Option2);
    buttons->addStretch();
    buttons->addWidget(newadd);
    buttons->addWidget(Command1);
    g->addLayout(buttons, 6, 0, 1, 4);
    g->addWidget(grid_search, 7, 0, 1, 4);
    grid_search.widget()->setMinimumSize(640, 300);

    txt_name.set_tab_index(0);
    Combo1.set_tab_index(1);
    txt_city.set_tab_index(2);
    newadd.set_tab_index(3);
    set_party_grid_heads();
}

void new_code::set_party_grid_heads() {
    shape_grid(15000, {{"sno", 0}, {"Id", 0}, {"Code", 1500}, {"Name", 3500}, {"Group", 2500}, {"City", 2500},
                       {"Mobile", -1}});
}

void new_code::Form_Activate() {
    const bool any_account = party_kind() == 101;
    cmb_acc_group.set_visible(any_account);
    lbl_acc_group.set_visible(any_account);
    PartySearchForm::Form_Activate();
}

void new_code::run_search(const QString& sql, const QVariantList& binds) {
    fill_party_rows(grid_search, db_conn.records(sql, binds), 1, true);
}

void new_code::txt_name_KeyUp() {
    if (txt_name.text().isEmpty()) return;
    search_by_name();
}

void new_code::search_by_name() {
    reset_grid();
    search_kind_parties(QStringLiteral("name"), txt_name.text(), "id, code, name, address1, city, short_code",
                        "id, code, name, acc_group, City, short_code", QStringLiteral(" order by name"));
}

void new_code::search_by_mobile() {
    reset_grid();
    grid_search.set_text_matrix(0, 5, QStringLiteral("Mobile No"));
    grid_search.set_col_width(5, 2500);
    grid_search.set_col_width(4, 1500);
    search_kind_parties(QStringLiteral("short_code"), txt_mob.text(), "id, code, name, short_code, address1",
                        "id, code, name, acc_group, short_code, address1", QString());
}

void new_code::search_kind_parties(const QString& column, const QString& text, const char* columns,
                                   const char* pick_columns, const QString& order) {
    set_kind_group_code();
    const int kind = party_kind();
    PartyFilter f;
    f.add(column + QStringLiteral(" like ?"), like_prefix(text));
    // The pick and any-account kinds search every group.
    if (kind != 99 && kind != 101) f.add(QStringLiteral("client_group = ?"), kind_group_code);
    run_search(QStringLiteral("select ") + QLatin1String(kind == 99 ? pick_columns : columns) +
                   QStringLiteral(" from tbl_client where ") + f.where() + order,
               f.binds);
    suggest_party_code();
}

void new_code::search_by_code() {
    reset_grid();
    run_search(QStringLiteral("select id, code, name, address1 from tbl_client where code like ?"),
               {like_prefix(txt_code.text())});
}

bool new_code::two_book_customer() const {
    return kind_group_code == QLatin1String("J61") && variant_code == QLatin1String("ZU");
}

void new_code::suggest_party_code() {
    const QString name = trim(txt_name.text());
    if (code_auto.value() != 1 || name.isEmpty() || name.at(0).isDigit()) return;
    // The count of parties gives the number; a code already held moves on to the next free one,
    // so the suggestion can always be added.
    txt_code.set_text(next_suggested_code());
}

QString new_code::next_suggested_code() const {
    QString suffix;
    if (two_book_customer()) suffix = QStringLiteral("-c") + (other_book_no == 1 ? QStringLiteral("2") : QStringLiteral("1"));
    return next_free_party_code(db_conn, trim(txt_name.text()), QString(), suffix);
}

QString new_code::new_party_group() {
    const int i = cmb_acc_group.list_index();
    if (party_kind() == 101 && i >= 0 && i < int(group_codes.size())) kind_group_code = group_codes[size_t(i)];
    return kind_group_code;
}

PartyColumns new_code::party_columns(const QString& group, const QVariant& acc_group) const {
    PartyColumns columns{{QStringLiteral("code"), txt_code.text()}, {QStringLiteral("name"), txt_name.text()}};
    if (!trim(txt_city.text()).isEmpty()) columns.emplace_back(QStringLiteral("city"), txt_city.text());
    if (acc_group.isValid() && !trim(txt_mob.text()).isEmpty())
        columns.emplace_back(QStringLiteral("short_code"), txt_mob.text());
    columns.emplace_back(QStringLiteral("client_group"), group);
    if (acc_group.isValid()) columns.emplace_back(QStringLiteral("acc_group"), acc_group);
    if (party_kind() == 2) {
        columns.emplace_back(QStringLiteral("family_code"), parent_party_code);
        const int link = link_list.list_index();
        if (link_check.value() == 1 && link >= 0 && link < int(link_party_codes.size()))
            columns.emplace_back(QStringLiteral("branch_code"), link_party_codes[size_t(link)]);
    }
    return columns;
}

void new_code::newadd_Click() {
    const QString code = txt_code.text();
    const QString name = txt_name.text();
    if (trim(name).isEmpty()) {
        msg_box(QStringLiteral("Cannot Save Blank Name:"), vbOKOnly);
        txt_name.set_focus();
        return;
    }
    const bool new_city_chosen = Combo1.list_index() == 0 && Combo1.list_count() > 0;
    if (trim(code).isEmpty()) {
        // A party without a code cannot be reached by any other table.
        msg_box(QStringLiteral("Cannot Save blank entries"), vbOKOnly, vbInformation, QStringLiteral("Save Error"));
        txt_code.set_focus();
        return;
    }
    if (party_exists(db_conn, code, name)) {
        msg_box(QStringLiteral("Name or code already Exist"), vbOKOnly);
    } else {
        const QString group = new_party_group();
        const QVariant acc_group =
            db_conn.scalar(QStringLiteral("select parnam from acgroup where ordno = ? limit 1"), {group});
        if (!acc_group.isValid()) {
            // Without its account group the party would be missing from every group list: not stored.
            msg_box(QStringLiteral("Error Occured Pl Contact Service Provider"), vbOKOnly, vbCritical,
                    QStringLiteral("Acc Group Not Found"));
            txt_name.set_focus();
            return;
        }
        // An automatic code that another clerk took meanwhile moves on to the next free one; a
        // typed code is the clerk's to change.
        std::function<QString()> next_code;
        if (code_auto.value() == 1) next_code = [this] { return next_suggested_code(); };
        QString stored;
        try {
            stored = store_new_party(db_conn, party_columns(group, acc_group),
                                     new_city_chosen ? txt_city.text() : QString(), next_code);
        } catch (const DuplicatePartyCode&) {
            msg_box(QStringLiteral("Name or code already Exist"), vbOKOnly);
            txt_code.set_focus();
            return;
        }
        txt_code.set_text(stored);
        new_party_name = name;
        msg_box(QStringLiteral("Added Sucsessfully"), vbOKOnly);
        reload_parties = true;
        new_party_code = stored;
        if (caller && on_added) on_added(stored, name);
        if (variant_code != QLatin1String("ZU")) {
            txt_code.set_text(QString());
            txt_name.set_text(QString());
        }
        if (new_city_chosen) fill_city_list();
    }
    txt_name.set_focus();
    if (two_book_customer()) add_party_to_other_book();
}

void new_code::add_party_to_other_book() {
    const QString code = txt_code.text();
    const QString name = txt_name.text();
    if (trim(code).isEmpty() || trim(name).isEmpty()) {
        msg_box(QStringLiteral("Cannot Save blank entries"), vbOKOnly, vbInformation, QStringLiteral("Save Error"));
        return;
    }
    if (party_exists(other_book_conn, code, name)) {
        msg_box(QStringLiteral("Name or code already Exist"), vbOKOnly);
        return;
    }
    const bool new_city_chosen = Combo1.list_index() == 0 && Combo1.list_count() > 0;
    // The other book keeps neither the mobile number nor the group's name.
    try {
        store_new_party(other_book_conn, party_columns(new_party_group(), QVariant()),
                        new_city_chosen ? txt_city.text() : QString(), {});
    } catch (const DuplicatePartyCode&) {
        msg_box(QStringLiteral("Name or code already Exist"), vbOKOnly);
        return;
    }
    new_party_name = name;
    msg_box(QStringLiteral("Added Sucsessfully 2"), vbOKOnly);
    reload_parties = true;
    new_party_code = code;
    txt_code.set_text(QString());
    txt_name.set_text(QString());
}

void new_code::on_grid_click() {
    if (party_kind() != 99) return;
    const QString code = grid_search.text_matrix(grid_search.row(), 2);
    if (code.isEmpty()) return;   // a row without a party
    if (Form* client = loaded_form(QStringLiteral("frm_client"))) {
        if (auto* box = qobject_cast<TextBox*>(client->control(QStringLiteral("txt_code")))) {
            box->set_text(code);
            box->set_focus();
        }
    }
    unload();
}

void new_code::on_f3() { tavro::show_form(QStringLiteral("client_edit")); }
void new_code::on_f12() { tavro::show_form(QStringLiteral("client_edit")); }

TAVRO_REGISTER_FORM(new_code)

} // namespace tavro
