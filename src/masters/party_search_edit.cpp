#include "masters/party_search_edit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/state.h"
#include "masters/bank_details.h"
#include "platform/db/db.h"

namespace tavro {

namespace {
constexpr const char* kEditColumns = "id, code, name, acc_group, city, short_code, family_code, tin, address3";
} // namespace

client_edit::client_edit() : PartySearchForm(Style{QStringLiteral("Ledger Edit Module"), false, false, true, false}) {
    bind_bank_boxes({txt_bank, txt_accno, txt_branch, txt_ifsc, txt_party, txt_short, txt_remark});
    // The party's boxes take what their columns hold.
    const QString party_table = QStringLiteral("tbl_client");
    txt_mob.bind_column(party_table, QStringLiteral("short_code"));
    txt_family.bind_column(party_table, QStringLiteral("family_code"));
    Txt_no.bind_column(party_table, QStringLiteral("tin"));
    txt_alias.bind_column(party_table, QStringLiteral("address3"));
    setObjectName(QStringLiteral("client_edit"));
    set_caption(QStringLiteral("Ledger Edit Module"));
    newadd.set_caption(QStringLiteral("&Referesh"));

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(client_frame);
    auto* top = new QGridLayout(client_frame.widget());

    auto* m = new QGridLayout(main_frame.widget());
    m->addWidget(new QLabel(QStringLiteral("Name")), 0, 0);
    m->addWidget(txt_name, 0, 1);
    m->addWidget(lbl_code, 1, 0);
    m->addWidget(txt_code, 1, 1);
    m->addWidget(lbl_acc_group, 2, 0);
    m->addWidget(cmb_acc_group, 2, 1);
    m->addWidget(link_check, 3, 0);
    m->addWidget(link_list, 3, 1);
    m->addWidget(code_auto, 4, 0);
    m->addWidget(Option1, 4, 1);
    m->addWidget(Option2, 4, 2);
    top->addWidget(main_frame, 0, 0);

    auto* e = new QGridLayout(edit_frame.widget());
    e->addWidget(new QLabel(QStringLiteral("Mobile")), 0, 0);
    e->addWidget(txt_mob, 0, 1);
    e->addWidget(new QLabel(QStringLiteral("City")), 1, 0);
    e->addWidget(Combo1, 1, 1);
    e->addWidget(txt_city, 1, 2);
    e->addWidget(new QLabel(QStringLiteral("Family code")), 2, 0);
    e->addWidget(txt_family, 2, 1);
    e->addWidget(new QLabel(QStringLiteral("No")), 3, 0);
    e->addWidget(Txt_no, 3, 1);
    e->addWidget(new QLabel(QStringLiteral("Alias")), 4, 0);
    e->addWidget(txt_alias, 4, 1);
    e->addWidget(comm_edit, 4, 2);
    top->addWidget(edit_frame, 0, 1);

    auto* f = new QHBoxLayout(Frame1.widget());
    f->addWidget(viewall);
    f->addWidget(citywise);
    f->addWidget(groupwise);
    f->addWidget(familycode);
    f->addStretch();
    f->addWidget(Command2);
    f->addWidget(newadd);
    f->addWidget(Command1);
    top->addWidget(Frame1, 1, 0, 1, 2);

    auto* b = new QGridLayout(bframe.widget());
    const std::pair<const char*, TextBox*> bank_fields[] = {
        {"Bank Name", &txt_bank}, {"A/c No", &txt_accno}, {"Branch Name", &txt_branch}, {"IFSC Code", &txt_ifsc},
        {"Party Name", &txt_party}, {"Short Name", &txt_short}, {"Remark", &txt_remark}};
    int col = 0;
    for (const auto& [label, box] : bank_fields) {
        b->addWidget(new QLabel(QString::fromLatin1(label)), 0, col);
        b->addWidget(*box, 1, col);
        ++col;
    }
    b->addWidget(Command3, 1, col);
    b->addWidget(Command4, 1, col + 1);
    top->addWidget(bframe, 2, 0, 1, 2);
    top->addWidget(grid_search, 3, 0, 1, 2);
    grid_search.widget()->setMinimumSize(800, 300);

    viewall.set_value(true);
    bframe.set_visible(false);
    comm_edit.set_visible(false);

    txt_family.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) Txt_no.set_focus();
    });
    Txt_no.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) txt_alias.set_focus();
    });
    txt_alias.on_key_down([this](int& k, int) {
        if (k != vbKeyReturn) return;
        comm_edit.set_visible(true);
        comm_edit.set_focus();
    });
    comm_edit.on_click([this] { comm_edit_Click(); });
    Command2.on_click([this] { Command2_Click(); });
    Command3.on_click([this] { Command3_Click(); });
    Command4.on_click([this] { bframe.set_visible(false); });
    set_party_grid_heads();
}

void client_edit::set_party_grid_heads() {
    shape_grid(20000, {{"Id", 700}, {"Code", 700}, {"Name", 3500}, {"Group", 2500}, {"city", 2000}, {"Mobile", 1400},
                       {"Family", 1500}, {"No", 1500}, {"Alias", 1500}});
}

void client_edit::list_parties_for_edit() {
    PartyFilter f = party_list_filter();
    if (citywise.value()) f.add(QStringLiteral("upper(trim(city)) = ?"), ucase(trim(Combo1.text())));
    if (groupwise.value()) {
        const int i = cmb_acc_group.list_index();
        if (i >= 0 && i < int(group_codes.size()))
            f.add(QStringLiteral("upper(trim(client_group)) = ?"), ucase(trim(group_codes[size_t(i)])));
        else   // a group name typed into the list: the parties of the group of that name
            f.add(QStringLiteral("upper(trim(acc_group)) = ?"), ucase(trim(cmb_acc_group.text())));
    }
    if (!trim(txt_mob.text()).isEmpty()) f.add(QStringLiteral("short_code like ?"), like_prefix(txt_mob.text()));
    QString order = QStringLiteral(" order by name");
    if (familycode.value()) {
        f.conditions << QStringLiteral("length(trim(family_code)) > 0");
        order = QStringLiteral(" order by family_code, tin");
    }
    list_parties(kEditColumns, f, order);
}

void client_edit::txt_code_KeyUp() {
    PartyFilter f;
    f.add(QStringLiteral("code like ?"), like_prefix(txt_code.text()));
    list_parties(kEditColumns, f);
}

void client_edit::on_newadd() {
    list_parties_for_edit();
    grid_search.set_focus();
}

void client_edit::on_grid_enter() {
    const int r = grid_search.row();
    const double id = val(grid_search.text_matrix(r, 0));
    if (r < 1 || id == 0) return;   // the head or an empty row: no party to take
    edited_party_id = id;
    txt_name.set_text(grid_search.text_matrix(r, 2));
    txt_code.set_text(grid_search.text_matrix(r, 1));
    txt_city.set_text(grid_search.text_matrix(r, 4));
    txt_mob.set_text(grid_search.text_matrix(r, 5));
    txt_family.set_text(grid_search.text_matrix(r, 6));
    Txt_no.set_text(grid_search.text_matrix(r, 7));
    txt_alias.set_text(grid_search.text_matrix(r, 8));
    main_frame.set_enabled(false);
    edit_frame.set_enabled(true);
    txt_mob.set_focus();
    comm_edit.set_visible(true);
}

void client_edit::comm_edit_Click() {
    // Only the party taken from the list is changed; once changed it is no longer taken, so the
    // emptied boxes cannot be written over it by a second "&Edit".
    const int found =
        edited_party_id == 0
            ? 0
            : db_conn.execute(QStringLiteral("update tbl_client set short_code = ?, family_code = ?, tin = ?, "
                                             "address3 = ? where id = ?"),
                              {ucase(trim(txt_mob.text())), ucase(trim(txt_family.text())),
                               ucase(trim(Txt_no.text())), ucase(trim(txt_alias.text())), edited_party_id});
    if (found == 0) {
        msg_box(QStringLiteral("Record Not Found"), vbOKOnly, vbCritical, QStringLiteral("Record not changed"));
        main_frame.set_enabled(true);
        comm_edit.set_visible(false);
        txt_name.set_focus();
        return;
    }
    edited_party_id = 0;
    txt_city.set_text(QString());
    txt_mob.set_text(QString());
    txt_alias.set_text(QString());
    Txt_no.set_text(QString());
    txt_name.set_text(QString());
    main_frame.set_enabled(true);
    msg_box(QStringLiteral("Record Changed"), vbOKOnly, vbInformation, QStringLiteral("Record changed Successfuly"));
    list_parties_for_edit();
    comm_edit.set_visible(false);
}

void client_edit::Command2_Click() {
    bframe.set_visible(true);
    const auto rows = db_conn.records(
        QStringLiteral("select bank, branch, ifsc, accno, short, remark, party from client_bank where code = ? order by id limit 1"),
        {txt_code.text()});
    if (rows.empty()) return;
    TextBox* boxes[] = {&txt_bank, &txt_branch, &txt_ifsc, &txt_accno, &txt_short, &txt_remark, &txt_party};
    for (int i = 0; i < 7; ++i)
        if (!rows[0].isNull(i)) boxes[i]->set_text(rows[0].value(i).toString());
}

void client_edit::Command3_Click() {
    save_bank_account(txt_code.text(), txt_name.text(),
                      {txt_bank, txt_accno, txt_branch, txt_ifsc, txt_party, txt_short, txt_remark});
}

TAVRO_REGISTER_FORM(client_edit)

} // namespace tavro
