#pragma once
// Text, number and date conversions that behave as the old platform's did, so that figures and
// dates match what the system always produced. No business rules here.
#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>

namespace tavro {

// A run-time error of the old platform's kind (Overflow, File not found, ...): its number and
// text travel to the one message that ends the operation.
class VbError : public std::runtime_error {
public:
    VbError(int number, const QString& text);
    int number() const { return number_; }
    QString text() const { return text_; }
private:
    int number_;
    QString text_;
};

// Old error numbers used here and by callers.
inline constexpr int kErrOverflow = 6;             // "Overflow"
inline constexpr int kErrFileNotFound = 53;        // "File not found"
inline constexpr int kErrInputPastEnd = 62;        // "Input past end of file"
inline constexpr int kErrPathNotFound = 76;        // "Path not found"

// The leading numeric part of a text: "12abc" 12, "COM3" 0, " 3 " 3, "-1.5e2x" -150, "" 0.
// Blanks, tabs and line feeds inside the number are skipped ("1 000" is 1000).
double val(const QString& text);

// 16-bit conversion: rounds halves to the even neighbour (4.5 -> 4, 5.5 -> 6); outside
// -32768..32767 throws VbError(6, "Overflow").
int cint(double value);
// 32-bit conversion, same rounding; throws VbError(6, "Overflow") outside the 32-bit range.
int clng(double value);

// A number as the old platform wrote it as text: the shortest decimal form of up to 15
// significant digits, no leading blank, no trailing zeros ("1.5", "0.75", "-12.5", "100").
QString cstr(double value);

// Number formatting by a pattern of the old kind: '0' and '#' digit placeholders, '.' decimal
// point, ',' thousands grouping. "##########.#0" (no leading zero: 0.5 -> ".50"), "0.00",
// "#0.00", "0", "#,##0.00", "##########.0#" (trailing '#' places drop zeros: 1.5 -> "1.5").
// Rounds half away from zero on the value's 15-digit decimal form.
QString format_number(double value, const QString& pattern);

// Date text "dd/mm/yyyy" (other orders: "dd-mm-yyyy", "yyyy-mm-dd"; letters in either case).
QString format_date(const QDate& date, const QString& pattern = QStringLiteral("dd/mm/yyyy"));
// Strict "dd/mm/yyyy" (blanks around allowed): two-digit day and month, four-digit year, a real
// day of the calendar. "1/4/2020" and "31/02/2021" are not dates.
std::optional<QDate> parse_date_text(const QString& text);
bool is_date(const QString& text);
// Day of the week, Sunday = 1 ... Saturday = 7.
int weekday(const QDate& date);

// Removes leading and trailing blanks (spaces only, as the old Trim did).
QString trim(const QString& text);
QString ltrim(const QString& text);
QString rtrim(const QString& text);
QString ucase(const QString& text);
QString lcase(const QString& text);
// Character slices, 1-based start as of old; out-of-range parts give what exists.
QString left(const QString& text, int count);
QString right(const QString& text, int count);
QString mid(const QString& text, int start, int count = -1);

} // namespace tavro
