#include "platform/clock/clock.h"

namespace tavro::clock {
namespace {
std::optional<QDateTime> fixed_at;
}

QDateTime now() { return fixed_at ? *fixed_at : QDateTime::currentDateTime(); }
QDate today() { return now().date(); }
QTime time_of_day() { return now().time(); }
void fix(std::optional<QDateTime> at) { fixed_at = std::move(at); }

} // namespace tavro::clock
