#include "core/loaders.h"

#include <QSqlRecord>

#include "core/firm.h"
#include "core/form_bridge.h"
#include "core/setup_access.h"
#include "core/startup.h"
#include "core/state.h"
#include "platform/db/db.h"
#include "platform/text/vb.h"

namespace tavro {
namespace {

// A column's value as the old recordset gave it: null stays null.
bool is_null(const QSqlRecord& r, const char* column) { return r.isNull(QLatin1String(column)); }
QString text_of(const QSqlRecord& r, const char* column) { return r.value(QLatin1String(column)).toString(); }

void copy_if_set(const QSqlRecord& r, const char* column, QString& target) {
    if (!is_null(r, column)) target = text_of(r, column);
}

struct ParamSlot {
    const char* code;
    double* target;
};

} // namespace

std::optional<Notice> load_parameters() {
    param_stax = param_mtax = param_comm = param_user = param_lbrl = param_lbru = param_lbrt = param_dal = param_order = 0;
    const auto rows = db_conn.records(QStringLiteral("select * from parameter "));
    if (rows.empty()) {
        return Notice{QStringLiteral("No Parameters Defined"), vbOKOnly, vbCritical, QStringLiteral("Parameter Error")};
    }
    const ParamSlot targets[] = {{"STAX", &param_stax}, {"MTAX", &param_mtax}, {"COMM", &param_comm},
                               {"USER", &param_user}, {"ORDER", &param_order}, {"LBRU", &param_lbru},
                               {"LBRL", &param_lbrl}, {"LBRT", &param_lbrt}, {"DAL", &param_dal},
                               {"INT", &param_int}};
    for (const QSqlRecord& r : rows) {
        const QString code = ucase(trim(text_of(r, "code")));
        for (const ParamSlot& s : targets) {
            if (code == QLatin1String(s.code)) {
                if (is_null(r, "field_value")) throw VbError(94, QStringLiteral("Invalid use of Null"));
                *s.target = val(text_of(r, "field_value"));
            }
        }
    }
    return std::nullopt;
}

std::optional<Notice> load_company() {
    company_allow = false;
    const auto rows = db_conn.records(QStringLiteral("select * from company where code = ?"), {company_code});
    if (rows.empty()) {
        show_registered_form(QStringLiteral("company"));
        return Notice{QStringLiteral("No Company Defined"), vbOKOnly, vbCritical, QStringLiteral("Company Details")};
    }
    const QSqlRecord& r = rows.front();
    copy_if_set(r, "name", company_name);
    copy_if_set(r, "address1", company_address1);
    copy_if_set(r, "address2", company_address2);
    copy_if_set(r, "address3", company_address3);
    copy_if_set(r, "city", company_city);
    copy_if_set(r, "intr_name1", company_contact1);
    copy_if_set(r, "intr_name2", company_contact2);

    company_allow = false;
    if (!is_null(r, "allow")) {
        bool numeric = false;
        const double allow = text_of(r, "allow").trimmed().toDouble(&numeric);
        company_allow = numeric && allow == 1;
    }

    commission_firm = false;
    if (!is_null(r, "catg")) {
        const double catg = val(text_of(r, "catg"));
        commission_firm = catg == 1;
        if (catg >= 1) show_main_window_loading_tile();
    }

    if (!is_null(r, "list_no") && trim(text_of(r, "list_no")).size() > 1) {
        const QString year = control_text(QStringLiteral("frm_main"), QStringLiteral("cmb_fin")).value_or(fin_year);
        // The connection text carries list_no as stored; the driver passed over blanks before a
        // value, so a list_no with leading blanks names the same database.
        const QString list_no = text_of(r, "list_no");
        const QString database = firm_database_name(ltrim(list_no), year);
        conn_string = conn_string_for(server_address, list_no + QStringLiteral("_") + year, DatabaseKeySpacing::NoBlank);
        db_conn.open(server_params(database));
        std::optional<Notice> parameters = load_parameters();
        reload_setup_form();
        return parameters;
    }
    return std::nullopt;
}

std::optional<Notice> load_report_names() {
    const auto rows = db_conn.records(QStringLiteral("select * from rep_name order by sno  "));
    if (rows.empty()) {
        return Notice{QStringLiteral("No Reports Name Defined"), vbOKOnly, vbCritical,
                      QStringLiteral("Name Defination Error")};
    }
    for (const QSqlRecord& r : rows) {
        const double sno = val(text_of(r, "sno"));
        if (sno >= 1 && sno <= 9 && sno == static_cast<int>(sno))
            report_group_names[static_cast<size_t>(sno)] = text_of(r, "name");
    }
    report_names_loaded = true;
    for (size_t i = 1; i < kReportGroupLabels.size(); ++i)
        set_control_caption(QStringLiteral("gen_rep"), QLatin1String(kReportGroupLabels[i]), report_group_names[i]);
    return std::nullopt;
}

std::optional<Notice> set_exchange_tables() {
    QString suffix;
    std::optional<Notice> notice;
    if (exchange_name == QLatin1String("MCX")) {
        notice = Notice{QStringLiteral("MCX")};
    } else if (exchange_name == QLatin1String("NSE-FO")) {
        suffix = QStringLiteral("3");
    } else {
        return std::nullopt;
    }
    exch_mrg_trns_fee_table = QStringLiteral("mrg_trns_fee") + suffix;
    exch_daily_table = QStringLiteral("daily") + suffix;
    exch_cash_table = QStringLiteral("cash") + suffix;
    exch_charges_table = QStringLiteral("charges") + suffix;
    exch_client_chg_table = QStringLiteral("client_chg") + suffix;
    exch_parameter_table = QStringLiteral("parameter") + suffix;
    exch_open_close_table = QStringLiteral("daily_open_close") + suffix;
    entry_table = QStringLiteral("bill") + suffix;
    exch_bill_chg_table = QStringLiteral("bill_chg") + suffix;
    exch_contract_table = QStringLiteral("contract") + suffix;
    exch_margin_table = QStringLiteral("margin") + suffix;
    exch_close_table = QStringLiteral("close") + suffix;
    exch_sett_type_table = QStringLiteral("Sett_type") + suffix;
    exch_sett_sch_table = QStringLiteral("sett_sch") + suffix;
    exch_user_table = QStringLiteral("user") + suffix;
    return notice;
}

} // namespace tavro
