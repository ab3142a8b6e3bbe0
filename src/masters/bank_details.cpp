#include "masters/bank_details.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSqlRecord>
#include <QVBoxLayout>

#include "masters/party_search.h"
#include "platform/db/db.h"

namespace tavro {

namespace {
constexpr int kGridRows = 20000;
constexpr const char* kNotApplicable = "***   Not Applicable ***";
} // namespace

void bind_bank_boxes(const BankBoxes& b) {
    const QString table = QStringLiteral("client_bank");
    b.bank.bind_column(table, QStringLiteral("bank"));
    b.accno.bind_column(table, QStringLiteral("accno"));
    b.branch.bind_column(table, QStringLiteral("branch"));
    b.ifsc.bind_column(table, QStringLiteral("ifsc"));
    b.party.bind_column(table, QStringLiteral("party"));
    b.short_name.bind_column(table, QStringLiteral("short"));
    b.remark.bind_column(table, QStringLiteral("remark"));
}

void save_bank_account(const QString& code, const QString& name, const BankBoxes& b) {
    db_conn.execute(QStringLiteral("insert into client_bank (code, name, bank, accno, ifsc, party, short, remark, branch) "
                                   "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {code, name, b.bank.text(), b.accno.text(), b.ifsc.text(), b.party.text(), b.short_name.text(),
                     b.remark.text(), b.branch.text()});
    b.party.set_text(QString());
    b.accno.set_text(QString());
    b.ifsc.set_text(QString());
    b.remark.set_text(QString());
    b.branch.set_text(QString());
}

IFSC_CODE::IFSC_CODE() {
    set_caption(QStringLiteral("BANK DETAIL of LEDGERS"));
    bind_bank_boxes({txt_bank, txt_accno, txt_branch, txt_ifsc, txt_party, txt_short, txt_remark});
    auto* outer = new QVBoxLayout(this);
    auto* search_line = new QHBoxLayout;
    search_line->addWidget(new QLabel(QStringLiteral("Search By")));
    search_line->addWidget(Combo1);
    search_line->addWidget(Text1, 1);
    search_line->addWidget(new QLabel(QStringLiteral("Sort By")));
    search_line->addWidget(Combo2);
    search_line->addWidget(Command1);
    outer->addLayout(search_line);
    outer->addWidget(g, 1);
    g.widget()->setMinimumSize(800, 300);

    outer->addWidget(bframe);
    auto* f = new QGridLayout(bframe.widget());
    const std::pair<const char*, Control*> fields[] = {
        {"Link Party", &cmb_name},   {"Bank Name", &txt_bank},       {"A/c No", &txt_accno},
        {"Branch Name", &txt_branch}, {"IFSC Code", &txt_ifsc},       {"Main Party Name", &txt_party},
        {"Short Name", &txt_short},   {"Remark", &txt_remark}};
    int col = 0;
    for (const auto& [label, control] : fields) {
        f->addWidget(new QLabel(QString::fromLatin1(label)), 0, col);
        f->addWidget(*control, 1, col);
        ++col;
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command3);
    buttons->addWidget(Command4);
    outer->addLayout(buttons);

    set_flow({&cmb_name, &txt_bank, &txt_accno, &txt_branch, &txt_ifsc, &txt_party, &txt_short, &txt_remark, &Command3});
    Command1.on_click([this] { refresh_bank_list(); });
    Command3.on_click([this] { Command3_Click(); });
    Command4.on_click([this] { unload(); });
}

void IFSC_CODE::Form_Load() {
    const auto ledgers = db_conn.records(QStringLiteral("Select code, name from tbl_client order by name"));
    if (ledgers.empty()) return;
    cmb_name.clear();
    ledger_codes.clear();
    cmb_name.add_item(QString::fromLatin1(kNotApplicable));
    ledger_codes.push_back(QStringLiteral("NA"));
    for (const QSqlRecord& r : ledgers) {
        if (r.isNull(1)) continue;
        cmb_name.add_item(r.value(1).toString());
        ledger_codes.push_back(r.value(0).toString());
    }
    cmb_name.set_list_index(0);
    refresh_bank_list();
    for (const char* entry : kBankListEntries) {
        Combo1.add_item(QString::fromLatin1(entry));
        Combo2.add_item(QString::fromLatin1(entry));
    }
    Combo1.set_list_index(0);
    Combo2.set_list_index(0);
}

void IFSC_CODE::refresh_bank_list() {
    g.clear();
    g.set_rows(kGridRows);
    g.set_cols(10);
    const char* heads[] = {"Sno", "Name", "Bank", "IFSC", "Accno", "Branch", "Link", "short", "remark", ""};
    const int widths[] = {800, 3000, 2500, 1500, 1500, 1500, 2500};
    for (int c = 0; c < 10; ++c) g.set_text_matrix(0, c, QString::fromLatin1(heads[c]));
    for (int c = 0; c < 7; ++c) g.set_col_width(c, widths[c]);

    // Columns come from the fixed lists; only the search text is a value.
    QString sql = QStringLiteral("select party, bank, ifsc, accno, branch, name, short, remark from client_bank "
                                 "where length(party) > 0 ");
    QVariantList binds;
    const int search = Combo1.list_index();
    if (search >= 0 && !trim(Text1.text()).isEmpty()) {
        sql += QStringLiteral(" and ") + QString::fromLatin1(kBankListColumns[search]) + QStringLiteral(" like ?");
        binds << QStringLiteral("%") + Text1.text() + QStringLiteral("%");
    }
    const int sort = Combo2.list_index();
    if (sort >= 0) sql += QStringLiteral(" order by ") + QString::fromLatin1(kBankListColumns[sort]);
    const auto rows = db_conn.records(sql, binds);
    if (rows.empty()) {
        g.set_rows(2);
        return;
    }
    fill_party_rows(g, rows, 1, true);
}

void IFSC_CODE::Command3_Click() {
    const int i = cmb_name.list_index();
    if (i < 0 || i >= int(ledger_codes.size())) {
        // No ledger chosen (none listed): nothing to link the account to.
        cmb_name.set_focus();
        return;
    }
    save_bank_account(ledger_codes[size_t(i)], cmb_name.text(),
                      {txt_bank, txt_accno, txt_branch, txt_ifsc, txt_party, txt_short, txt_remark});
    txt_party.set_focus();
    refresh_bank_list();
}

TAVRO_REGISTER_FORM(IFSC_CODE)

} // namespace tavro
