#pragma once
// Helpers shared by the source files of the PDF writer (not part of its interface).
#include <QString>

namespace tavro::pdf {

inline constexpr const char* kVersion = "xpvPDF 1.0";

// A number with as many digits as it needs (up to 15 significant), "." as separator.
QString plain_number(double value);
// Nearest whole number, halves to the even neighbour (no range limit).
int round_even(double value);
// "c:\..." style path?
bool is_drive_path(const QString& path);
// A caller's path on this machine: Windows drive paths mapped under the installation root,
// other paths kept (relative ones stay relative to the current folder).
QString local_path(const QString& path);
// 16-bit counters: raise Overflow past 32767.
void inc16(int& counter);
void check16(int value);
// The critical message of a setter given a bad value; the title is the topic word followed by
// the writer's name and version.
void warn(const QString& text, const QString& title_word);

} // namespace tavro::pdf
