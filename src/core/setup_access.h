#pragma once
// The settings that other screens read from the hidden settings form. The form loads the `setup`
// table into this store and shows it in its controls; procedures read and (where the login does so
// in memory) write it here by the control's name, e.g. setup_value("round_paise").
#include <QString>
#include <QVariant>

namespace tavro {

// Text of a text box or the Value (0/1) of a check box or the list index of a combo, by control
// name; a control never loaded reads as the empty text / 0.
QString setup_text(const QString& control);
int setup_int(const QString& control);     // val() of the text: leading numeric part, 0 when none
double setup_number(const QString& control);
// Writes a control's value in memory (the settings form shows it when visible).
void set_setup_value(const QString& control, const QVariant& value);
// Forgets every value (the settings form is unloaded).
void clear_setup_values();

} // namespace tavro
