#include "core/setup_access.h"

#include <QHash>
#include <QSqlRecord>
#include <cmath>

#include "core/form_bridge.h"
#include "core/state.h"
#include "platform/db/db.h"
#include "platform/text/vb.h"

namespace tavro {
namespace {

QHash<QString, QVariant>& store() {
    static QHash<QString, QVariant> s;
    return s;
}

using Rule = SetupRule;
using Column = SetupColumn;

std::function<void(const QString&, const QVariant&)>& watcher() {
    static std::function<void(const QString&, const QVariant&)> w;
    return w;
}

// Columns `code` to `firm_code` of the settings row, in the order the form reads them.
const Column kColumns[] = {
    {"code", "iscode", Rule::ZeroTest},
    {"nwt", "netwt", Rule::ZeroTest},
    {"agent", "agent", Rule::ZeroTest},
    {"cold", "cold", Rule::ZeroTest},
    {"sender", "sender", Rule::ZeroTest},
    {"transport", "transport", Rule::ZeroTest},
    {"quality", "quality", Rule::ZeroTest},
    {"lab_tulai_sep", "Load_tulai", Rule::ZeroTest},
    {"lab_tulai_auto", "load_tulai_auto", Rule::Value},
    {"multi_farmer", "multi_farmer", Rule::Value},
    {"cash_sale_here", "cash_here", Rule::Value},
    {"lab_chg", "load", Rule::Text},
    {"tulai_chg", "tulai", Rule::Text},
    {"total_firm", "tot_firms", Rule::Text},
    {"lotno", "lotno", Rule::Value},
    {"comm_agency", "comm_agency", Rule::Value},
    {"disc_voc", "discount", Rule::Value},
    {"stk_manual", "chk_stk_manual", Rule::Value},
    {"sub_bikri", "sub_farmer_bikri", Rule::Value},
    {"billno_show", "chk_show_billno", Rule::Value},
    {"caret_ind", "caret_ind", Rule::Value},
    {"rokad_asitis", "rokad_asitis", Rule::Value},
    {"stk_Exp_seperate", "stk_Exp_seperate", Rule::Value},
    {"majuri_two", "majuri_two", Rule::Value},
    {"entry_Style", "ent_style", Rule::ListIndex},
    {"f_caret_sale_only", "f_caret_sale_only", Rule::Value},
    {"cash_sale_manual", "cash_sale_manual", Rule::Value},
    {"cash_disc_2", "cash_disc_2", Rule::Value},
    {"load_cust", "load_cust", Rule::Value},
    {"round_off", "round_off", Rule::Value},
    {"round_paise", "round_paise", Rule::Text},
    {"firm_code", "firm_code", Rule::Text},
};

// Columns that older books may lack; read only when present.
const Column kOptionalColumns[] = {
    {"user_right", "user_right", Rule::Value},
    {"cashsaledisc", "cashsaledisc", Rule::Value},
};

int field_index(const QSqlRecord& r, const char* column) {
    for (int i = 0; i < r.count(); ++i)
        if (r.fieldName(i).compare(QLatin1String(column), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// A number as the old text box showed it: no trailing zeros (1.50 shows as 1.5).
QString number_text(const QVariant& v) { return cstr(val(v.toString())); }

QVariant loaded_value(const QVariant& v, Rule rule) {
    switch (rule) {
    case Rule::ZeroTest:
        return (v.isNull() || val(v.toString()) != 0) ? 1 : 0;
    case Rule::Value:
    case Rule::ListIndex:
        return static_cast<int>(val(v.toString()));
    case Rule::Text: {
        if (v.isNull()) return QString();
        const QMetaType::Type t = static_cast<QMetaType::Type>(v.typeId());
        if (t == QMetaType::Double || t == QMetaType::Float) return number_text(v);
        return v.toString();
    }
    }
    return {};
}

} // namespace

QString setup_text(const QString& control) { return store().value(control.toLower()).toString(); }
int setup_int(const QString& control) { return static_cast<int>(std::trunc(val(setup_text(control)))); }
double setup_number(const QString& control) { return val(setup_text(control)); }
void set_setup_value(const QString& control, const QVariant& value) {
    store().insert(control.toLower(), value);
    if (watcher()) watcher()(control, value);
}
void clear_setup_values() { store().clear(); }
void set_setup_watcher(std::function<void(const QString&, const QVariant&)> w) { watcher() = std::move(w); }
std::span<const SetupColumn> setup_columns() { return kColumns; }
std::span<const SetupColumn> setup_optional_columns() { return kOptionalColumns; }

void load_setup_values() {
    const QVariant user_charge =
        db_conn.scalar(QStringLiteral("select field_value as nn from parameter where code = 'USER'"));
    if (user_charge.isValid()) set_setup_value(QStringLiteral("nuser"), number_text(user_charge));

    set_setup_value(QStringLiteral("ent_style"), 0);
    const auto rows = db_conn.records(QStringLiteral("select * from setup"));
    if (!rows.empty()) {
        const QSqlRecord& row = rows.front();
        for (const Column& c : kColumns) {
            const int i = field_index(row, c.column);
            if (i >= 0) set_setup_value(QLatin1String(c.control), loaded_value(row.value(i), c.rule));
        }
        for (const Column& c : kOptionalColumns) {
            const int i = field_index(row, c.column);
            if (i >= 0) set_setup_value(QLatin1String(c.control), loaded_value(row.value(i), c.rule));
        }
        variant_code = setup_text(QStringLiteral("firm_code"));
    }

    const QVariant mtax = db_conn.scalar(QStringLiteral("select field_value from parameter where code = 'MTAX'"));
    if (mtax.isValid() && !mtax.isNull()) {
        set_setup_value(QStringLiteral("txt_mtax"), number_text(mtax));
        param_mtax = val(setup_text(QStringLiteral("txt_mtax")));
    }
}

void reload_setup_values() {
    const QHash<QString, QVariant> in_use = store();
    store().clear();
    try {
        load_setup_values();
    } catch (...) {
        // Every setting reading 0 would turn amounts wrong without a word: keep what was in force.
        store() = in_use;
        throw;
    }
}

void load_setup_form() {
    if (!load_registered_form(QStringLiteral("setup"))) load_setup_values();
}

void unload_setup_form() {
    unload_registered_form(QStringLiteral("setup"));
    clear_setup_values();
}

void reload_setup_form() {
    unload_setup_form();
    load_setup_form();
}

} // namespace tavro
