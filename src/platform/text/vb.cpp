#include "platform/text/vb.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <algorithm>
#include <limits>

namespace tavro {

VbError::VbError(int number, const QString& text)
    : std::runtime_error(text.toStdString()), number_(number), text_(text) {}

namespace {
bool is_blank_in_number(QChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

int round_half_even_checked(double value, double lo, double hi) {
    if (std::isnan(value)) throw VbError(kErrOverflow, QStringLiteral("Overflow"));
    const double r = std::nearbyint(value);   // default rounding mode: halves to even
    if (r < lo || r > hi) throw VbError(kErrOverflow, QStringLiteral("Overflow"));
    return static_cast<int>(r);
}

// |value| rounded half away from zero to `decimals` places, on its 15-significant-digit decimal
// form; returns the integer digits (no leading zeros, may be empty) and exactly `decimals`
// fraction digits.
void decimal_round(double absval, int decimals, QString& int_digits, QString& frac_digits) {
    // QString::number ignores the C locale, which QCoreApplication takes from the environment.
    const QString s = QString::number(absval, 'e', 14);
    const int e_pos = s.indexOf('e');
    QString digits = s.left(e_pos).remove('.');            // 15 digits
    int point = s.mid(e_pos + 1).toInt() + 1;               // integer digits in `digits`
    if (point <= 0) {
        digits.prepend(QString(-point, '0'));
        point = 0;
    }
    const int keep = point + decimals;
    if (digits.size() < keep) digits.append(QString(keep - digits.size(), '0'));
    bool up = digits.size() > keep && digits.at(keep) >= '5';
    digits.truncate(keep);
    if (up) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        if (i < 0) {
            digits.prepend('1');
            ++point;
        }
    }
    int_digits = digits.left(point);
    frac_digits = digits.mid(point);
    int lead = 0;
    while (lead < int_digits.size() && int_digits[lead] == '0') ++lead;
    int_digits = int_digits.mid(lead);
}
} // namespace

double val(const QString& text) {
    QString num;
    int i = 0;
    const int n = text.size();
    auto skip = [&] { while (i < n && is_blank_in_number(text[i])) ++i; };
    skip();
    if (i < n && (text[i] == '+' || text[i] == '-')) num += text[i++];
    bool digits = false, point = false;
    for (;;) {
        skip();
        if (i >= n) break;
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            num += c;
            digits = true;
            ++i;
        } else if (c == '.' && !point) {
            num += c;
            point = true;
            ++i;
        } else {
            break;
        }
    }
    if (!digits) return 0.0;
    // Exponent: E or D, optional sign, at least one digit.
    if (i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        int j = i + 1;
        QString ex = QStringLiteral("e");
        while (j < n && is_blank_in_number(text[j])) ++j;
        if (j < n && (text[j] == '+' || text[j] == '-')) ex += text[j++];
        bool exp_digits = false;
        for (;;) {
            while (j < n && is_blank_in_number(text[j])) ++j;
            if (j < n && text[j].isDigit() && text[j].unicode() < 128) {
                ex += text[j++];
                exp_digits = true;
            } else {
                break;
            }
        }
        if (exp_digits) num += ex;
    }
    bool ok = false;
    const double v = num.toDouble(&ok);
    return ok ? v : 0.0;
}

int cint(double value) { return round_half_even_checked(value, -32768.0, 32767.0); }

int clng(double value) {
    return round_half_even_checked(value, static_cast<double>(std::numeric_limits<int>::min()),
                                   static_cast<double>(std::numeric_limits<int>::max()));
}

QString cstr(double value) {
    if (!std::isfinite(value)) return QString::number(value);
    if (value == 0.0) return QStringLiteral("0");
    QString s = QString::number(value, 'g', 15);
    if (!s.contains('e')) return s;
    // Very large or small: spell it out in plain digits as well.
    const int mag = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    s = QString::number(value, 'f', std::max(0, 14 - mag));
    if (s.contains('.')) {
        while (s.endsWith('0')) s.chop(1);
        if (s.endsWith('.')) s.chop(1);
    }
    return s;
}

QString format_number(double value, const QString& pattern) {
    const int dot = pattern.indexOf('.');
    const QString int_pat = dot < 0 ? pattern : pattern.left(dot);
    QString frac_pat;
    if (dot >= 0)
        for (QChar c : pattern.mid(dot + 1))
            if (c == '0' || c == '#') frac_pat += c;
    const int min_int = int_pat.count('0');
    const bool grouping = int_pat.contains(',');

    if (!std::isfinite(value)) return QString::number(value);
    QString int_digits, frac;
    decimal_round(std::fabs(value), frac_pat.size(), int_digits, frac);
    const bool nonzero = !int_digits.isEmpty() || frac.contains(QRegularExpression("[1-9]"));

    if (int_digits.size() < min_int) int_digits.prepend(QString(min_int - int_digits.size(), '0'));
    if (grouping) {
        for (int pos = int_digits.size() - 3; pos > 0; pos -= 3) int_digits.insert(pos, ',');
    }
    // Trailing '#' places show no zeros.
    int keep = frac.size();
    while (keep > 0 && frac_pat[keep - 1] == '#' && frac[keep - 1] == '0') --keep;
    frac.truncate(keep);

    QString out = int_digits;
    if (dot >= 0) out += '.' + frac;
    if (value < 0 && nonzero) out.prepend('-');
    return out;
}

QString format_date(const QDate& date, const QString& pattern) {
    if (!date.isValid()) return {};
    const QString p = pattern.toLower();
    QString out;
    for (int i = 0; i < p.size();) {
        if (p.mid(i, 4) == QLatin1String("yyyy")) {
            out += QStringLiteral("%1").arg(date.year(), 4, 10, QChar('0'));
            i += 4;
        } else if (p.mid(i, 2) == QLatin1String("yy")) {
            out += QStringLiteral("%1").arg(date.year() % 100, 2, 10, QChar('0'));
            i += 2;
        } else if (p.mid(i, 2) == QLatin1String("dd")) {
            out += QStringLiteral("%1").arg(date.day(), 2, 10, QChar('0'));
            i += 2;
        } else if (p.mid(i, 2) == QLatin1String("mm")) {
            out += QStringLiteral("%1").arg(date.month(), 2, 10, QChar('0'));
            i += 2;
        } else {
            out += pattern[i];
            ++i;
        }
    }
    return out;
}

std::optional<QDate> parse_date_text(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4})$"));
    const auto m = re.match(trim(text));
    if (!m.hasMatch()) return std::nullopt;
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid()) return std::nullopt;
    return d;
}

bool is_date(const QString& text) { return parse_date_text(text).has_value(); }

int weekday(const QDate& date) { return date.dayOfWeek() % 7 + 1; }

QString ltrim(const QString& text) {
    int i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    return text.mid(i);
}

QString rtrim(const QString& text) {
    int n = text.size();
    while (n > 0 && text[n - 1] == ' ') --n;
    return text.left(n);
}

QString trim(const QString& text) { return ltrim(rtrim(text)); }
QString ucase(const QString& text) { return text.toUpper(); }
QString lcase(const QString& text) { return text.toLower(); }
QString left(const QString& text, int count) { return count <= 0 ? QString() : text.left(count); }
QString right(const QString& text, int count) { return count <= 0 ? QString() : text.right(count); }

QString mid(const QString& text, int start, int count) {
    if (start < 1) start = 1;
    if (count == 0) return {};
    return count < 0 ? text.mid(start - 1) : text.mid(start - 1, count);
}

} // namespace tavro
