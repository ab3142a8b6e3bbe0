#include "masters/party_search_list.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/report_feeds.h"
#include "platform/db/db.h"
#include "platform/dbf/dbf.h"

namespace tavro {

search::search() : PartySearchForm(Style{QStringLiteral("Ledger Edit Module"), true, true, true, false}) {
    setObjectName(QStringLiteral("search"));
    set_caption(QStringLiteral("Ledger Edit Module"));
    newadd.set_caption(QStringLiteral("&Referesh"));

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(client_frame);
    auto* top = new QVBoxLayout(client_frame.widget());
    auto* e = new QGridLayout(edit_frame.widget());
    const std::pair<const char*, Control*> fields[] = {
        {"Name", &txt_name},           {"Mobile", &txt_mob},        {"Contact Person", &txt_alias},
        {"Village", &txt_Add1},        {"Family code", &txt_family}, {"City", &Combo1}};
    int row = 0;
    for (const auto& [label, control] : fields) {
        e->addWidget(new QLabel(QString::fromLatin1(label)), row, 0);
        e->addWidget(*control, row, 1);
        ++row;
    }
    e->addWidget(lbl_acc_group, row, 0);
    e->addWidget(cmb_acc_group, row, 1);
    ++row;
    e->addWidget(lbl_code, row, 0);
    e->addWidget(txt_code, row, 1);
    e->addWidget(txt_city, row, 2);
    ++row;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(link_check);
    buttons->addWidget(code_auto);
    buttons->addWidget(Option1);
    buttons->addWidget(Option2);
    buttons->addStretch();
    buttons->addWidget(newadd);
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    e->addLayout(buttons, row, 0, 1, 3);
    e->addWidget(link_list, 0, 2, row, 1);
    top->addWidget(edit_frame);

    auto* f = new QHBoxLayout(Frame1.widget());
    f->addWidget(familycode);
    f->addWidget(viewall);
    f->addWidget(groupwise);
    f->addWidget(citywise);
    top->addWidget(Frame1);
    top->addWidget(grid_search, 1);
    grid_search.widget()->setMinimumSize(900, 300);

    // As designed: the code and city boxes and the list options are not shown.
    txt_code.set_visible(false);
    lbl_code.set_visible(false);
    txt_city.set_visible(false);
    for (OptionButton* o : {&familycode, &viewall, &groupwise, &citywise}) o->set_visible(false);
    Frame1.set_visible(false);

    // Enter walks on through the filter boxes to "&Referesh".
    txt_family.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) txt_alias.set_focus();
    });
    txt_alias.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) txt_Add1.set_focus();
    });
    txt_Add1.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) focus_newadd();
    });
    Command2.on_click([this] { Command2_Click(); });
    set_party_grid_heads();
}

void search::set_party_grid_heads() {
    shape_grid(20000, {{"Id", 0}, {"Code", 0}, {"Name", 3500}, {"Group", 1500}, {"city", 2000}, {"Mobile", 1500},
                       {"Person", 2000}, {"Address", 2000}, {"address", 2000}, {"State", 2000}});
}

void search::list_parties_for_listing() {
    PartyFilter f = party_list_filter();
    if (Combo1.list_index() > 0) f.add(QStringLiteral("upper(trim(city)) = ?"), ucase(trim(Combo1.text())));
    const int group = cmb_acc_group.list_index();
    if (group > 0 && group < int(group_codes.size()))
        f.add(QStringLiteral("upper(trim(client_group)) = ?"), ucase(trim(group_codes[size_t(group)])));
    if (!trim(txt_mob.text()).isEmpty()) f.add(QStringLiteral("short_code like ?"), like_prefix(txt_mob.text()));
    if (!trim(txt_alias.text()).isEmpty()) f.add(QStringLiteral("address3 like ?"), like_prefix(txt_alias.text()));
    if (!trim(txt_Add1.text()).isEmpty()) f.add(QStringLiteral("address2 like ?"), like_prefix(txt_Add1.text()));
    list_parties("id, code, name, acc_group, city, short_code, address3, address2, address1, state", f,
                 QStringLiteral(" order by name"));
}

void search::on_newadd() {
    list_parties_for_listing();
    grid_search.set_focus();
}

void search::on_grid_enter() {
    const int r = grid_search.row();
    if (r < 1 || val(grid_search.text_matrix(r, 0)) == 0) return;   // no party on this row
    txt_name.set_text(grid_search.text_matrix(r, 2));
    txt_code.set_text(grid_search.text_matrix(r, 1));
    txt_city.set_text(grid_search.text_matrix(r, 4));
    txt_mob.set_text(grid_search.text_matrix(r, 5));
    txt_family.set_text(grid_search.text_matrix(r, 6));
    txt_alias.set_text(grid_search.text_matrix(r, 8));
    edit_frame.set_enabled(true);
    txt_mob.set_focus();
}

void search::Command2_Click() {
    const QString feed = QStringLiteral("dbill");
    ensure_report_feed(feed);
    dbf_db.clear(feed);
    std::vector<QVariantList> rows;
    for (int r = 1; r < grid_search.rows(); ++r)
        rows.push_back({grid_search.text_matrix(r, 2), grid_search.text_matrix(r, 4), grid_search.text_matrix(r, 7),
                        grid_search.text_matrix(r, 8), grid_search.text_matrix(r, 5), grid_search.text_matrix(r, 6)});
    dbf_db.insert_rows(feed,
                       {QStringLiteral("cust_name"), QStringLiteral("city"), QStringLiteral("address1"),
                        QStringLiteral("address2"), QStringLiteral("cont_pers"), QStringLiteral("cont_no")},
                       rows);
    crep.set_report_file_name(QStringLiteral("c:\\tavrox\\report\\listing.rpt"));
    crep.set_action(1);
}

TAVRO_REGISTER_FORM(search)

} // namespace tavro
