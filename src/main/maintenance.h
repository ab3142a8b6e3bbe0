#pragma once
// The maintenance operations behind the buttons of the settings form (table making and widening,
// data repairs, account merge, year reset and table repair). The settings form lays the buttons
// out and hands each Click here by the button's control name; the operations live beside this
// header (maintenance_schema.h, maintenance_repairs.h, maintenance_reset.h), as plain functions
// on a connection. An operation that needs a control of the settings form (the statement box
// Text1, the list zulist, the caption for progress) reaches it through form_if_exists<setup>().
//
// Tools that delete or rewrite stored data ask for the administrator and the operator code
// before they run; a run that the server stopped shows the server's message and what had run.
#include <QString>

namespace tavro {

// Runs the operation of the settings form's button `button_name` (its control name, "Command14",
// compared without regard to case). Returns false when no operation is built for that button;
// the settings form then says so.
bool run_maintenance_action(const QString& button_name);
// Whether an operation is built for that button.
bool has_maintenance_action(const QString& button_name);

} // namespace tavro
