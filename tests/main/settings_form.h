#pragma once
// The settings form as the program shows it: loaded hidden at start-up, then shown and made the
// active window by the main window's "Setup" entry.
#include "core/setup_access.h"
#include "core/state.h"
#include "main/setup_form.h"
#include "support/keys.h"

namespace tavro::test {

inline setup& open_settings_form() {
    setup_hide_on_load = true;
    load_setup_form();   // a form already loaded stays as it is
    setup_hide_on_load = false;
    auto& f = form<setup>();
    show_and_activate(f);
    return f;
}

} // namespace tavro::test
