// The settings form's maintenance buttons by control name. Tools that delete or rewrite stored
// data (the repairs, the year reset, the typed query, the party deletions, the code rewrites)
// first make sure the administrator is at the keyboard and has given the operator code; the
// schema buttons that only make tables or add and widen columns run at once. A run that the
// server stopped is reported with the server's message and what had run before it.
#include "main/maintenance.h"

#include <QCoreApplication>
#include <functional>

#include "main/maintenance_repairs.h"
#include "main/maintenance_reset.h"
#include "main/maintenance_schema.h"
#include "main/setup_form.h"

namespace tavro {
namespace {

using maintenance::RunReport;

struct Action {
    const char* button;
    bool guarded;   // asks for the administrator and the operator code first
    std::function<RunReport()> run;
    const char* code_title = "";   // the code prompt's title, where the button gives one
};

// The settings form's caption shows how far a long run is.
void show_progress(const QString& text) {
    if (auto* f = form_if_exists<setup>()) {
        f->set_caption(text);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

RunReport zu_error_into_list() {
    QStringList listed;
    if (auto* f = form_if_exists<setup>()) f->zulist.clear();
    RunReport report = maintenance::zu_error(listed);
    if (auto* f = form_if_exists<setup>())
        for (const QString& n : listed) f->zulist.add_item(n);
    return report;
}

RunReport typed_statement() {
    const auto* f = form_if_exists<setup>();
    return maintenance::run_typed_statement(f ? f->Text1.text() : QString());
}

const std::vector<Action>& actions() {
    namespace m = maintenance;
    static const std::vector<Action> table = {
        // Tables made.
        {"Command14", false, [] { return m::rnd_table(); }},
        {"Command20", false, [] { return m::bal_stk(); }},
        {"Command34", true, [] { return m::stk_exp_all_table_recreate(); }},
        {"Command40", false, [] { return m::sub_code_table(); }},
        {"Command42", false, [] { return m::sub_pmt(); }},
        {"Command44", false, [] { return m::client_bank(); }},
        {"Command50", false, [] { return m::sms_setting(); }},
        {"Command58", false, [] { return m::lbr_data(); }},
        {"Command60", false, [] { return m::new_pur(); }},
        {"Command62", false, [] { return m::make_area(); }},
        {"Command63", false, [] { return m::drop_area(); }},
        {"Command77", false, [] { return m::all_customer(); }},
        // Columns changed (those that also rewrite stored values are guarded).
        {"Command2", true, [] { return m::add_agent_codes(); }},
        {"Command9", false, [] { return m::pursale(); }},
        {"Command11", false, [] { return m::interest(); }},
        {"Command13", true, [] { return m::cash_load(); }},
        {"Command15", false, [] { return m::stk_exp_truck_no(); }},
        {"Command16", false, [] { return m::crate_open(); }},
        {"Command22", false, [] { return m::widen_arrival_item(); }},
        {"Command24", false, [] { return m::f17(); }},
        {"Command31", false, [] { return m::advance(); }},
        {"Command32", false, [] { return m::cold_rent(); }},
        {"Command35", false, [] { return m::cash_extra(); }},
        {"Command36", false, [] { return m::cash_nift(); }},
        {"Command37", false, [] { return m::led_type(); }},
        {"Command38", false, [] { return m::f22(); }},
        {"Command39", false, [] { return m::client_open_amount(); }},
        {"Command41", false, [] { return m::link_code(); }},
        {"Command43", false, [] { return m::sub_led_link(); }},
        {"Command45", false, [] { return m::add_user_charge(); }},
        {"Command47", false, [] { return m::pur_exp_auto(); }},
        {"Command48", false, [] { return m::disc_decimal(); }},
        {"Command49", false, [] { return m::language(); }},
        {"Command51", false, [] { return m::item_wise_tax(); }},
        {"Command54", false, [] { return m::dues_columns(); }},
        {"Command55", false, [] { return m::caret_view_days(); }},
        {"Command56", false, [] { return m::majuri_two(); }},
        {"Command64", false, [] { return m::marka_width(); }},
        {"Command65", false, [] { return m::split_date(); }},
        {"Command69", false, [] { return m::aadhar(); }},
        {"Command71", false, [] { return m::mobile_width(); }},
        {"Command72", false, [] { return m::caret_party(); }},
        {"Command73", false, [] { return m::update_new_multi(); }},
        {"Command74", true, [] { return m::create_width(); }},
        {"Command75", false, [] { return m::new_year_open(); }},
        // Arrival and sale repairs.
        {"Command10", true, [] { return m::sale_type(); }},
        {"Command17", true, [] { return zu_error_into_list(); }},
        {"Command18", true, [] { return m::load_customer_names(); }},
        {"Command26", true, [] { return m::test_re(); }},
        {"Command23", true, [] { return m::completion_dates(); }},
        {"Command25", true, [] { return m::net_proceeds_stamps(); }},
        {"Command28", true, [] { return m::bags_sold(); }},
        {"Command33", true, [] { return m::stk_exp_all(show_progress); }},
        {"Command53", true, [] { return m::bikri_sale_mis(); }},
        {"Command5", true, [] { return m::cash_discount_2(); }},
        {"Command78", true, [] { return m::special_after_split(); }},
        {"Command8", true, [] { return m::stk_exp_update(); }},
        // Party and opening repairs.
        {"Command27", true, [] { return m::opening_repair(); }},
        {"Command30", true, [] { return m::lost_farmers(); }},
        {"Command52", true, [] { return m::adv_src_duplicates(show_progress); }},
        {"Command59", true, [] { return m::group_update(); }},
        {"Command61", true, [] { return m::all_code(); }},
        {"Command66", true, [] { return m::name_update(); }},
        {"Command67", true, [] { return m::sender(); }},
        {"Command68", true, [] { return m::remove_duplicate(); }},
        {"Command70", true, [] { return m::tel_no_update(); }},
        // Year reset, typed statement, table repair.
        {"Command12", true, [] { return m::blank_year(); }, "Password Change"},
        {"Command19", true, [] { return typed_statement(); }},
        {"Command21", true, [] { return m::repair_tables(); }},
    };
    return table;
}

} // namespace

bool has_maintenance_action(const QString& button_name) {
    for (const Action& a : actions())
        if (button_name.compare(QLatin1String(a.button), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool run_maintenance_action(const QString& button_name) {
    for (const Action& a : actions()) {
        if (button_name.compare(QLatin1String(a.button), Qt::CaseInsensitive) != 0) continue;
        if (a.guarded && !maintenance::operator_allowed(QLatin1String(a.code_title))) return true;
        const RunReport report = a.run();
        if (report.refused) maintenance::show_refusal(report);
        return true;
    }
    return false;
}

} // namespace tavro
