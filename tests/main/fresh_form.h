#pragma once
// A screen opened afresh for one test: the previous instance (if any) is unloaded and thrown
// away, and a new one is shown and made the active window.
#include <QCoreApplication>

#include "platform/forms/form.h"
#include "support/keys.h"

namespace tavro::test {

template <class T>
T& fresh_form() {
    if (auto* f = form_if_exists<T>()) {
        if (f->loaded()) f->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    auto& f = form<T>();
    show_and_activate(f);
    return f;
}

} // namespace tavro::test
