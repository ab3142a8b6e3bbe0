#include "platform/forms/registry.h"

#include <QPointer>
#include <algorithm>
#include <map>

namespace tavro {

namespace {

struct Entry {
    QString name;
    std::type_index type;
    std::function<Form*()> instance;
};

std::vector<Entry>& entries()
{
    static std::vector<Entry> list;
    return list;
}

std::map<std::type_index, QPointer<Form>>& instances()
{
    static std::map<std::type_index, QPointer<Form>> map;
    return map;
}

const Entry* find_entry(const QString& name)
{
    for (const Entry& e : entries())
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) return &e;
    return nullptr;
}

} // namespace

namespace detail {

bool register_form(const QString& name, std::type_index type, std::function<Form*()> instance)
{
    auto& list = entries();
    auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.name.compare(name, Qt::CaseInsensitive) == 0; });
    if (it != list.end())
        *it = Entry{name, type, std::move(instance)};
    else
        list.push_back(Entry{name, type, std::move(instance)});
    return true;
}

Form* default_instance(std::type_index type, const std::function<Form*()>& make)
{
    auto& map = instances();
    auto it = map.find(type);
    if (it != map.end() && it->second) return it->second.data();
    Form* f = make();
    if (f->objectName().isEmpty()) f->setObjectName(registered_name(type));
    map.insert_or_assign(type, QPointer<Form>(f));
    return f;
}

Form* existing_instance(std::type_index type)
{
    auto& map = instances();
    auto it = map.find(type);
    return it != map.end() ? it->second.data() : nullptr;
}

bool forget_instance(Form* form)
{
    auto& map = instances();
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it->second == form) {
            map.erase(it);
            return true;
        }
    }
    return false;
}

} // namespace detail

QStringList registered_forms()
{
    QStringList names;
    for (const Entry& e : entries()) names << e.name;
    names.sort(Qt::CaseInsensitive);
    return names;
}

Form* form_by_name(const QString& name)
{
    const Entry* e = find_entry(name);
    return e ? e->instance() : nullptr;
}

bool show_form(const QString& name, bool modal)
{
    Form* f = form_by_name(name);
    if (!f) return false;
    f->show_form(modal);
    return true;
}

QString registered_name(std::type_index type)
{
    for (const Entry& e : entries())
        if (e.type == type) return e.name;
    return {};
}

} // namespace tavro
