// The voucher form's account lists (main account and party by voucher type) and the choices.
#include <QSqlRecord>

#include "accounts/voucher.h"
#include "core/balances.h"
#include "core/firm.h"
#include "core/state.h"

namespace tavro {

namespace {

// The firm an account stands for: the leading digits of its tin (0 when none).
int tin_firm(const QString& tin) {
    int n = 0;
    for (QChar c : tin) {
        if (!c.isDigit() || n > 100000) break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

const char* const kClientColumns = "SELECT code, name, client_group, acc_group, family_code, tin FROM tbl_client";

} // namespace

void voucher::build_account_lists() {
    const QString type = cmb_type.text();
    cmb_name.clear();
    cmb_name1.clear();
    QString main_where;
    if (type == QLatin1String("CR") || type == QLatin1String("CP")) main_where = QStringLiteral(" WHERE client_group = 'J2'");
    else if (type == QLatin1String("BR") || type == QLatin1String("BP")) main_where = QStringLiteral(" WHERE client_group = 'J1'");
    else if (type == QLatin1String("CT")) main_where = QStringLiteral(" WHERE client_group IN ('J1', 'J2')");
    const auto mains = db_conn.records(QLatin1String(kClientColumns) + main_where + QStringLiteral(" ORDER BY name"));
    accounts_missing = false;
    if (mains.empty()) {
        msg_box(QStringLiteral("Please Define Proper Bank/Cash  Accounts"), vbOKOnly, vbInformation,
                QStringLiteral("Account Defination Error"));
        accounts_missing = true;
        unload();
        return;
    }
    account_codes.clear();
    account_groups.clear();
    account_firms.clear();
    for (const QSqlRecord& r : mains) {
        cmb_name.add_item(r.value(1).toString());
        account_codes.push_back(r.value(0).toString());
        account_groups.push_back(r.value(2).toString());
        account_firms.push_back(tin_firm(r.value(5).toString()));
    }
    // The party list: by type, then the petty and account-kind filters replace it.
    QString party_where;
    if (type == QLatin1String("CR") || type == QLatin1String("CP")) party_where = QStringLiteral(" WHERE client_group <> 'J2'");
    else if (type == QLatin1String("BR") || type == QLatin1String("BP"))
        party_where = QStringLiteral(" WHERE client_group <> 'J1'");
    else if (type == QLatin1String("CT")) party_where = QStringLiteral(" WHERE client_group IN ('J1', 'J2')");
    else if (type == QLatin1String("JEB")) party_where = QStringLiteral(" WHERE client_group = 'J612'");
    if (petty_voucher) party_where = QStringLiteral(" WHERE client_group = 'J611'");
    if (acc_type.list_index() == 1) party_where = QStringLiteral(" WHERE client_group = 'J61'");
    else if (acc_type.list_index() == 2) party_where = QStringLiteral(" WHERE client_group = 'C54'");
    party_codes.clear();
    party_groups.clear();
    party_acc_groups.clear();
    party_families.clear();
    for (const QSqlRecord& r : db_conn.records(QLatin1String(kClientColumns) + party_where + QStringLiteral(" ORDER BY name"))) {
        cmb_name1.add_item(r.value(1).toString());
        party_codes.push_back(r.value(0).toString());
        party_groups.push_back(r.value(2).toString());
        party_acc_groups.push_back(r.value(3).toString());
        party_families.push_back(r.value(4).toString());
    }
    if (cmb_name1.list_count() > 0) cmb_name1.set_list_index(0);
    cmb_firm.clear();
    for (const QSqlRecord& r : db_conn.records(QStringLiteral("SELECT branch_code FROM company ORDER BY priority")))
        cmb_firm.add_item(r.value(0).toString());
    if (firm_no - 1 >= 0 && firm_no - 1 < cmb_firm.list_count()) cmb_firm.set_list_index(firm_no - 1);
    cmb_name.set_list_index(0);
    txt_code.set_text(QString());
}

void voucher::cmb_name_Click() {
    const int i = cmb_name.list_index();
    if (i < 0 || i >= int(account_codes.size())) return;
    account_code = account_codes[size_t(i)];
    txt_cd.set_text(account_code);
    cmd_submit.set_visible(true);
    if (account_firms[size_t(i)] == firm_no) {
        // The account of the logged-in firm itself: no line may be booked against it here.
        msg_box(QStringLiteral("This Account Cannot Be Operated here"), vbOKOnly, vbInformation,
                QStringLiteral("Wrong Account Selection"));
        cmd_submit.set_visible(false);
    }
}

void voucher::cmb_name1_Click() {
    const int i = cmb_name1.list_index();
    if (i < 0 || i >= int(party_codes.size())) return;
    lbl_group.set_caption(party_acc_groups[size_t(i)]);
    txt_group.set_caption(party_acc_groups[size_t(i)]);
    party_group = party_groups[size_t(i)];
}

void voucher::cmb_name1_KeyDown(int& key_code, int) {
    if (key_code == vbKeyF4) sub_click.set_value(1);
    txt_code.set_text(QString());
    if (key_code == vbKeyReturn) {
        if (sub_click.value() == 1) txt_narr.set_focus();
        else if (txt_credit_amt.visible()) txt_credit_amt.set_focus();
        else if (txt_dbt.enabled()) txt_dbt.set_focus();
    } else if (key_code == vbKeyF2) {
        reload_lists = true;
        search_kind = QStringLiteral("101");
        reload_parties = false;
        if (!tavro::show_form(QStringLiteral("new_code"))) msg_box(QStringLiteral("new_code is not available in this version"));
    }
}

void voucher::cmb_name1_LostFocus() {
    const int i = cmb_name1.list_index();
    if (i < 0 || i >= int(party_codes.size())) {
        txt_code.set_text(QString());
        return;
    }
    cmb_sub.set_visible(false);
    sub_party_mode = false;
    txt_code.set_text(party_codes[size_t(i)]);
    if (trim(party_acc_groups[size_t(i)]).toUpper() == QLatin1String("FARMERS") && sub_click.value() == 1) {
        sub_party_mode = true;
        sub_parties_loaded = false;
        load_farmer_sub_parties();
        cmb_sub.set_visible(true);
        txt_narr.set_focus();
    }
    if (parcha_check.value() == 1) print_party_parcha();
    const QString code = trim(txt_code.text());
    if (code.isEmpty()) return;
    const auto r = db_conn.records(QStringLiteral("SELECT name, balance FROM tbl_client WHERE code = ? LIMIT 1"), {code});
    if (r.empty()) return;
    if (trim(cmb_name1.text()).toUpper() != trim(r[0].value(0).toString()).toUpper()) cmb_name1.set_focus();
    if (!r[0].isNull(1)) {
        lbl_bal_amt.set_caption(format_number(r[0].value(1).toDouble(), QStringLiteral("###########.#0")));
        lbl_bal_amt.set_visible(true);
        lbl_bal_cap.set_visible(true);
    }
    if (sub_click.value() != 1) {
        txt_credit_amt.set_enabled(true);
        txt_dbt.set_enabled(true);
    }
    if (sub_click.value() == 1 && cmb_sub.visible()) {
        (txt_credit_amt.visible() ? txt_credit_amt : txt_dbt).set_enabled(false);
        cmb_sub.set_focus();
    } else if (lbl_bal_cap.value() == 1) {
        party_balance(code);
        party_balance_shown = party_balance_amount;
        lbl_bal_amt.set_caption(party_balance_shown >= 0 ? cstr(party_balance_shown) + QStringLiteral(" Dr")
                                                         : cstr(-party_balance_shown) + QStringLiteral(" Cr"));
    } else {
        lbl_bal_amt.set_visible(false);
    }
}

void voucher::load_farmer_sub_parties() {
    cmb_sub.clear();
    sub_party_codes.clear();
    const QString lots = firm_table(sub_from_bikri.value() == 1 ? QStringLiteral("bstock2") : QStringLiteral("stock2"));
    const auto rows = db_conn.records(
        QStringLiteral("SELECT DISTINCT l.sub_code, c.name FROM ") + lots + QStringLiteral(" l JOIN ") +
            firm_table(QStringLiteral("stock1")) +
            QStringLiteral(" h ON h.stk_no = l.s_no LEFT JOIN tbl_client c ON c.code = l.sub_code "
                           "WHERE h.g_ldgr = ? ORDER BY l.sub_code"),
        {txt_code.text()});
    if (rows.empty()) {
        cmb_sub.add_item(QStringLiteral("No-SUB Party"));
        sub_party_codes.push_back(QStringLiteral("NO-SUB"));
    } else {
        for (const QSqlRecord& r : rows) {
            sub_party_codes.push_back(r.value(0).toString());
            cmb_sub.add_item(r.value(1).toString());
        }
        sub_parties_loaded = true;
    }
    cmb_sub.set_list_index(0);
}

void voucher::load_all_sub_parties() {
    cmb_sub.clear();
    sub_party_codes.clear();
    for (const QSqlRecord& r :
         db_conn.records(QStringLiteral("SELECT code, name FROM tbl_client WHERE client_group = 'C541' ORDER BY name"))) {
        sub_party_codes.push_back(r.value(0).toString());
        cmb_sub.add_item(r.value(1).toString());
        sub_parties_loaded = true;
    }
    if (cmb_sub.list_count() > 0) cmb_sub.set_list_index(0);
}

} // namespace tavro
