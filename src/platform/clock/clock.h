#pragma once
// Today's date and time come from here, so tests can fix the day.
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <optional>

namespace tavro::clock {

QDateTime now();
QDate today();
QTime time_of_day();
// Tests: fix the clock at a moment (std::nullopt returns to the system clock).
void fix(std::optional<QDateTime> at);

} // namespace tavro::clock
