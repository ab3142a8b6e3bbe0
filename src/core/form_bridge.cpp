#include "core/form_bridge.h"

#include <stdexcept>
#include <typeinfo>

#include "core/state.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/registry.h"

namespace tavro {
namespace {

Control* control_of(Form* f, const QString& control) { return f ? f->control(control) : nullptr; }

} // namespace

Form* loaded_form(const QString& name) {
    for (Form* f : loaded_forms())
        if (registered_name(typeid(*f)).compare(name, Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

bool show_registered_form(const QString& name) { return show_form(name); }

bool load_registered_form(const QString& name) {
    Form* f = form_by_name(name);
    if (!f) return false;
    f->load();
    return true;
}

void unload_registered_form(const QString& name) {
    if (Form* f = loaded_form(name)) f->unload();
}

void set_control_caption(Form& form, const QString& control, const QString& caption) {
    Control* c = form.control(control);
    if (auto* label = qobject_cast<Label*>(c)) label->set_caption(caption);
    else if (auto* frame = qobject_cast<Frame*>(c)) frame->set_caption(caption);
    else if (auto* button = qobject_cast<CommandButton*>(c)) button->set_caption(caption);
    else if (auto* check = qobject_cast<CheckBox*>(c)) check->set_caption(caption);
    else if (auto* option = qobject_cast<OptionButton*>(c)) option->set_caption(caption);
}

void set_control_caption(const QString& form_name, const QString& control, const QString& caption) {
    if (Form* f = loaded_form(form_name)) set_control_caption(*f, control, caption);
}

std::optional<QString> control_text(const QString& form_name, const QString& control) {
    Control* c = control_of(loaded_form(form_name), control);
    if (auto* combo = dynamic_cast<ComboBox*>(c)) return combo->text();
    if (auto* box = dynamic_cast<TextBox*>(c)) return box->text();
    return std::nullopt;
}

void show_main_window() {
    if (!show_form(QStringLiteral("frm_main")))
        throw std::runtime_error("The main window (frm_main) is not part of this build of the program.");
}

void show_main_window_loading_tile() {
    if (show_loading_tile) {
        show_loading_tile();
        return;
    }
    if (Control* tile = control_of(form_by_name(QStringLiteral("frm_main")), QStringLiteral("img_load")))
        tile->set_visible(true);
}

} // namespace tavro
