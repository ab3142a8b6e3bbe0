#pragma once
// Driving screens as a clerk would: keys and clicks go through QTest to the real widgets (to the
// widget that has the keyboard focus, or to an open drop-down list), so every handler fires as it
// does at the desk. Posted events are processed after each action.
#include "platform/forms/kit.h"
#include <QString>
#include <Qt>
#include <functional>

namespace tavro::test {

// Shows the form (loading it), makes it the active window and waits until it is.
void show_and_activate(Form& form);
// Gives a control the focus as a click into it would (focus events and colours follow).
void focus(Control& control);
// The control of the form that has the focus (null when none).
Control* focused(Form& form);
// The widget that receives typed keys now: an open drop-down list, else the focus widget.
QWidget* key_target();

// Types text into the focused widget, one key per character (KeyDown, KeyPress, KeyUp each).
void type(const QString& text);
// Focuses the control, then types.
void type(Control& control, const QString& text);
// One key (with modifiers) to the key target.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void enter();
void tab();
void back_tab();
void esc();
void up();
void down();
void left();
void right();
void backspace();
void f_key(int n);   // F1..F12

// A mouse click on the control (buttons, check boxes, options, labels, pictures).
void click(Control& control);
void dbl_click(Control& control);
// Chooses a combo's item as a clerk does: focus, open the list, move to the item, Enter.
void choose(ComboBox& combo, int index);
void choose(ComboBox& combo, const QString& text);   // QFAIL-style failure when not listed
// Clicks and double-clicks a grid cell.
void click_cell(FlexGrid& grid, int row, int col);
void dbl_click_cell(FlexGrid& grid, int row, int col);

// Runs fn once the event loop turns again: drive a modal form from here, before showing it.
void later(std::function<void()> fn);
// Processes posted events once.
void settle();
// Waits (processing events) until cond is true or the time is up; returns cond's last value.
bool wait_until(const std::function<bool()>& cond, int timeout_ms = 3000);

} // namespace tavro::test
