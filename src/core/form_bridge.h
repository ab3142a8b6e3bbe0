#pragma once
// How the shared procedures reach screens that other areas build: by their registered names,
// so that a procedure works (and is tested) whether or not the screen is part of the build.
#include <QString>
#include <optional>

namespace tavro {

class Form;

// The loaded form registered under name (without regard to case), or null.
Form* loaded_form(const QString& name);
// Loads and shows the named form modeless; false when no such form is registered.
bool show_registered_form(const QString& name);
// Loads the named form without showing it; false when no such form is registered.
bool load_registered_form(const QString& name);
// Unloads the named form when it is loaded.
void unload_registered_form(const QString& name);
// Sets the caption of a label, frame, button, check box or option button of a form; nothing when
// the form has no such control.
void set_control_caption(Form& form, const QString& control, const QString& caption);
// The same on the loaded form of that name; nothing when it is not loaded.
void set_control_caption(const QString& form_name, const QString& control, const QString& caption);
// The text of a text or combo box of a loaded form.
std::optional<QString> control_text(const QString& form_name, const QString& control);

// Shows the main window (start-up); throws when the main window is not part of the build.
void show_main_window();
// Makes the main window's loading tile img_load visible (creating the main window first).
void show_main_window_loading_tile();

} // namespace tavro
