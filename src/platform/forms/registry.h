#pragma once
// The form registry: every screen registers its class under its name, so a form can be opened by
// name (menus, tests) and the program can list its screens. Registration runs when the shared
// library holding the screen is loaded:
//     TAVRO_REGISTER_FORM(frm_daily)          // at namespace scope of frm_daily's .cpp
#include "platform/forms/form.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <typeindex>

namespace tavro {

namespace detail {
bool register_form(const QString& name, std::type_index type, std::function<Form*()> instance);
} // namespace detail

template <class T>
bool register_form_class(const QString& name)
{
    return detail::register_form(name, typeid(T), [] { return static_cast<Form*>(&form<T>()); });
}

// Names of the registered forms, sorted.
QStringList registered_forms();
// The default instance of the named form (names compare without regard to case); created on
// first touch, not loaded. Null for an unknown name.
Form* form_by_name(const QString& name);
// Loads and shows the named form (an open one comes to the front); false for an unknown name.
bool show_form(const QString& name, bool modal = false);
// The registered name of a form class (empty when not registered).
QString registered_name(std::type_index type);

} // namespace tavro

#define TAVRO_REGISTER_FORM(cls) \
    [[maybe_unused]] static const bool tavro_form_registered_##cls = \
        ::tavro::register_form_class<cls>(QStringLiteral(#cls));
