#pragma once
// The settings that other screens read from the hidden settings form. The form's load fills this
// store from the `setup` row and shows it in its controls; procedures read and (where the login
// does so in memory) write it here by the control's name, e.g. setup_text("round_paise").
#include <QString>
#include <QVariant>
#include <functional>
#include <span>

namespace tavro {

// Text of a text box, the Value (0/1/2) of a check box or the list index of a combo, by control
// name (without regard to case); a control never loaded reads as the empty text / 0.
QString setup_text(const QString& control);
int setup_int(const QString& control);     // val() of the text, whole part
double setup_number(const QString& control);
// Writes a control's value in memory (the settings form shows it when visible).
void set_setup_value(const QString& control, const QVariant& value);
// Forgets every value (the settings form is unloaded).
void clear_setup_values();
// The settings form, while loaded, mirrors every write into its controls (also the writes of
// load_setup_values); an empty function stops it.
void set_setup_watcher(std::function<void(const QString& control, const QVariant& value)> watcher);

// How a column of the settings row reaches its control when the form loads.
enum class SetupRule {
    ZeroTest,   // 0 unticks, anything else (also NULL) ticks
    Value,      // the stored number is the box's value
    Text,       // the stored value as text
    ListIndex,  // a combo's list index
};
struct SetupColumn {
    const char* column;
    const char* control;
    SetupRule rule;
};
// Columns `code` to `firm_code` of the settings row, in the table's order.
std::span<const SetupColumn> setup_columns();
// Columns that older books may lack (user_right, cashsaledisc); read only when present.
std::span<const SetupColumn> setup_optional_columns();

// What the settings form's load reads, on db_conn: `nuser` from parameter USER, the first
// `setup` row into the controls by each column's rule, variant_code from firm_code, `txt_mtax`
// and param_mtax from parameter MTAX. A missing `setup` table throws the server's error.
void load_setup_values();
// Reads the settings row again into a fresh store. When the read fails, the values in force are
// kept and the failure is thrown for the caller to show.
void reload_setup_values();

// The settings form's life as the rest of the program sees it: loaded (hidden while
// setup_hide_on_load is True) through the form registry when the settings form is built in,
// otherwise just the store.
void load_setup_form();
void unload_setup_form();
// Unload, then load: after db_conn moved to another database.
void reload_setup_form();

} // namespace tavro
