#include "main/merge.h"

#include <QGridLayout>
#include <QSqlQuery>

#include "core/setup_access.h"

namespace tavro {

MergeResult merge_accounts(const QString& retained, const QStringList& merge_codes, Db& db) {
    MergeResult result;
    QStringList codes;
    for (const QString& c : merge_codes)
        if (!c.trimmed().isEmpty() && !codes.contains(c)) codes << c;
    if (retained.trimmed().isEmpty() || codes.isEmpty()) return result;

    const QString in_list = QStringList(codes.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    const int last = std::max(7, setup_int(QStringLiteral("tot_firms")));
    result.report = maintenance::run_steps(db, [&](maintenance::Steps& s) {
        db.transaction([&] {
            for (int n = 1; n <= last; ++n) {
                const std::pair<const char*, const char*> columns[] = {
                    {"sale", "client_code"}, {"careti", "client_code"}, {"caretr", "client_code"}, {"cash", "debit_acc"},
                    {"cash", "credit_acc"},  {"stock1", "g_ldgr"},      {"stock2", "sub_code"}};
                for (const auto& [base, column] : columns) {
                    const QString table = maintenance::per_firm_table(QLatin1String(base), n);
                    if (!s.table_exists(table)) {
                        s.pass_over(QStringLiteral("no table %1").arg(table));
                        continue;
                    }
                    QVariantList binds{retained};
                    for (const QString& c : codes) binds << c;
                    result.rows_moved += s.exec(QStringLiteral("update %1 set %2 = ? where %2 in (%3)")
                                                    .arg(quoted_identifier(table), QLatin1String(column), in_list),
                                                binds);
                }
            }
            for (const QString& c : codes) {
                if (c == retained) continue;
                s.exec(QStringLiteral("update tbl_client set catg = 'H' where code = ?"), {c});
                result.marked << c;
            }
        });
    });
    if (result.report.refused) {
        // Rolled back: nothing that ran stays.
        result.report.ran.clear();
        result.rows_moved = 0;
        result.marked.clear();
    }
    return result;
}

merge::merge() {
    set_caption(QStringLiteral("Merge Account"));
    List1.set_multi_select(vbMultiSelectSimple);
    auto* g = new QGridLayout(this);
    g->addWidget(lbl_list1, 0, 0);
    g->addWidget(List1, 1, 0, 4, 1);
    g->addWidget(Check1, 0, 1);
    g->addWidget(lbl_list3, 1, 1);
    g->addWidget(List3, 2, 1);
    g->addWidget(Command1, 3, 1);
    g->addWidget(lbl_list2, 4, 1);
    g->addWidget(List2, 5, 1);
    g->addWidget(Command2, 6, 1);
    g->addWidget(Command3, 7, 0);
    g->addWidget(Command4, 7, 1);
    Check1.on_click([this] { Check1_Click(); });
    Command1.on_click([this] { Command1_Click(); });
    Command2.on_click([this] { Command2_Click(); });
    Command3.on_click([this] { Command3_Click(); });
    Command4.on_click([this] { Command4_Click(); });
    set_flow({&List1, &Check1, &Command1, &List2, &Command2, &Command3, &Command4});
}

void merge::Form_Load() {
    List1.clear();
    party_codes.clear();
    QSqlQuery q = db_conn.query(QStringLiteral("select code, name from tbl_client order by name"));
    while (q.next()) {
        party_codes << q.value(0).toString();
        List1.add_item(q.value(1).toString());
    }
}

void merge::Check1_Click() {
    List3.clear();
    merge_codes.clear();
    if (Check1.value() != 1) return;
    for (int i = 0; i < List1.list_count(); ++i) {
        if (!List1.selected(i)) continue;
        List3.add_item(List1.list(i));
        merge_codes << party_codes.value(i);
    }
}

void merge::Command1_Click() {
    if (List2.list_count() > 0) return;
    const int i = List1.list_index();
    if (i < 0) return;
    List2.add_item(List1.list(i));
    retained_code = party_codes.value(i);
}

void merge::Command2_Click() {
    const int i = List2.list_index();
    if (i < 0) return;
    List2.remove_item(i);
    retained_code.clear();
}

void merge::Command3_Click() {
    if (List2.list_count() == 0 || retained_code.isEmpty() || merge_codes.isEmpty()) {
        msg_box(QStringLiteral("Choose the accounts to merge and the account to retain first"), vbOKOnly, vbExclamation,
                QStringLiteral("Merge Account"));
        return;
    }
    // Moves every transaction of the accounts: for the administrator only.
    if (!maintenance::operator_allowed()) return;
    const MergeResult result = merge_accounts(retained_code, merge_codes);
    if (result.report.refused) {
        maintenance::show_refusal(result.report);
        return;
    }
    msg_box(QStringLiteral("Merged "), vbOKOnly, vbInformation, QStringLiteral("Merge Account"));
}

void merge::Command4_Click() { unload(); }

TAVRO_REGISTER_FORM(merge)

} // namespace tavro
