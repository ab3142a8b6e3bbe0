#include "core/setup_access.h"

#include <QHash>
#include <QRegularExpression>

namespace tavro {
namespace {
QHash<QString, QVariant>& store() {
    static QHash<QString, QVariant> s;
    return s;
}

// Leading numeric part of a text, as the old val() reads it ("12abc" is 12, "COM3" is 0).
double leading_number(const QString& text) {
    static const QRegularExpression re(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?))");
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}
} // namespace

QString setup_text(const QString& control) { return store().value(control.toLower()).toString(); }
int setup_int(const QString& control) { return static_cast<int>(leading_number(setup_text(control))); }
double setup_number(const QString& control) { return leading_number(setup_text(control)); }
void set_setup_value(const QString& control, const QVariant& value) { store().insert(control.toLower(), value); }
void clear_setup_values() { store().clear(); }

} // namespace tavro
