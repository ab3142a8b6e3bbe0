#include "core/utils.h"

#include <QCoreApplication>
#include <QRect>
#include <QWidget>
#include <cmath>

#include "core/setup_access.h"
#include "core/state.h"
#include "platform/dbf/dbf.h"
#include "platform/forms/flex_grid.h"
#include "platform/text/vb.h"

namespace tavro {
namespace {

// Words of a whole number of rupees by Indian groups (crore, lakh, thousand, hundreds). A group
// of zeros is never worded. The crore count of 1,000 crore and more is worded by the same rule.
QString rupees_in_words(double rupees) {
    QString words;
    QString d = QString::number(rupees, 'f', 0);
    double r = rupees;
    while (r != 0) {
        const int n = d.size();
        if (n >= 8) {
            const double crores = d.left(n - 7).toDouble();
            words += (crores < 1000 ? hundreds_in_words(static_cast<int>(crores)) : rupees_in_words(crores));
            words += crores == 1 ? QStringLiteral("Crore ") : QStringLiteral("Crores ");
            d = d.right(7);
        } else if (n >= 6) {
            const int lakhs = d.left(n - 5).toInt();
            if (lakhs > 0) words += hundreds_in_words(lakhs) + (lakhs == 1 ? "Lakh " : "Lakhs ");
            d = d.right(5);
        } else if (n >= 4) {
            const int thousands = d.left(n - 3).toInt();
            if (thousands > 0) words += hundreds_in_words(thousands) + "Thousand ";
            d = d.right(3);
        } else {
            words += hundreds_in_words(d.toInt());
            d = QStringLiteral("0");
        }
        r = d.toDouble();
        d = QString::number(r, 'f', 0);
    }
    return words;
}

} // namespace

QString hundreds_in_words(int n) {
    static const char* const ones[] = {"",         "One ",      "Two ",      "Three ",   "Four ",
                                       "Five ",    "Six ",      "Seven ",    "Eight ",   "Nine ",
                                       "Ten ",     "Eleven ",   "Twelve ",   "Thirteen ", "Fourteen ",
                                       "Fifteen ", "Sixteen ",  "Seventeen ", "Eighteen ", "Nineteen "};
    static const char* const tens[] = {"", "", "Twenty ", "Thirty ", "Forty ", "Fifty ", "Sixty ",
                                       "Seventy ", "Eighty ", "Ninety "};
    if (n <= 0) return {};
    if (n >= 1000) n %= 1000;   // callers pass under a thousand
    QString out;
    if (n >= 100) {
        out += QLatin1String(ones[n / 100]) + QLatin1String("Hundred ");
        n %= 100;
    }
    if (n >= 20) {
        out += QLatin1String(tens[n / 10]);
        n %= 10;
    }
    if (n > 0) out += QLatin1String(ones[n]);
    return out;
}

QString amount_in_words(const double& amount) {
    const QString text = cstr(amount);
    const int point = text.indexOf('.');
    double rupees = point < 0 ? val(text) : val(text.left(point + 1));
    if (rupees < 0) rupees = 0;
    const double fraction = point < 0 ? 0.0 : val(text.mid(point));
    const double paise = std::nearbyint(fraction * 100);   // halves to the even neighbour

    QString out = QStringLiteral("Rupees ") + rupees_in_words(rupees);
    if (fraction * 100 != 0)
        out += QStringLiteral("And ") + hundreds_in_words(static_cast<int>(paise)) + QStringLiteral("Paise Only");
    else
        out += QStringLiteral("Only");
    return out;
}

double round_amount(double& amount) {
    const double threshold = val(setup_text(QStringLiteral("round_paise")));
    const double whole = std::floor(amount);
    // Up only when the fraction is greater than the threshold; the small margin keeps binary noise
    // (10.30 - 10 is a little over 0.30) from pushing an amount at the threshold upward.
    constexpr double kNoise = 1e-9;
    amount = amount - whole > threshold + kNoise ? whole + 1 : whole;
    return amount;
}

double round_amount(double&& amount) { return round_amount(amount); }

QString fit_text(const QString& text, int width) {
    if (width < 0) width = 0;
    const QString t = trim(text);
    if (t.size() < width) return t + QString(width - t.size(), QLatin1Char(' '));
    return text.left(width);
}

QString repeat_text(int n, const QString& s) {
    if (n <= 0 || s.isEmpty()) return {};
    return s.repeated(n);
}

QString cell_name(int row, int col) {
    const int k = col - 1;
    QString letters;
    if (k / 26 > 0) letters += QChar('A' + k / 26 - 1);
    letters += QChar('A' + k % 26);
    return letters + QString::number(row);
}

void stripe_grid(FlexGrid& grid, int one_row, int row) {
    if (grid.rows() < 2) return;
    const int first = one_row == 1 ? row : 1;
    const int last = one_row == 1 ? row : grid.rows() - 1;
    for (int i = first; i <= last; ++i) {
        grid.set_row(i);
        grid.set_col(4);
        QCoreApplication::processEvents();
        grid.set_cell_back_color(i % 2 == 1 ? kStripeOdd : kStripeEven);
    }
}

bool check_entry_date(const QString& date_text) {
    if (ucase(login_name) == QLatin1String("Y2K")) return true;
    const auto from = parse_date_text(QStringLiteral("01/04/") + mid(fin_year, 1, 4));
    const auto to = parse_date_text(QStringLiteral("31/03/") + mid(fin_year, 5, 4));
    const QString t = trim(date_text);
    if (t.size() != 10) return false;
    const auto day = parse_date_text(t);
    if (!day || !from || !to) return false;
    return *day >= *from && *day <= *to;
}

void make_topmost(QWidget* form) {
    if (!form) return;
    const QRect where = form->geometry();
    const bool shown = form->isVisible();
    form->setWindowFlag(Qt::WindowStaysOnTopHint, true);   // hides the window on some platforms
    form->setGeometry(where);
    if (shown) form->show();
}

void set_report_header() {
    dbf_db.update(QStringLiteral("dbill"), {
                                               {QStringLiteral("comp_name"), company_name},
                                               {QStringLiteral("add1"), company_address1},
                                               {QStringLiteral("add2"), company_address2},
                                               {QStringLiteral("add3"), company_address3},
                                               {QStringLiteral("cont_r"), company_contact1},
                                               {QStringLiteral("cont_f"), company_contact2},
                                               {QStringLiteral("cont_m"), company_contact1},
                                           });
}

void no_op(QWidget*, int) {}

} // namespace tavro
