#pragma once
// The pure computations of every ledger: the row convention (which side an amount takes), the
// amount patterns, the balance text with Dr/Cr/"Nil", the financial year's first day and the
// month order of the "Mnthy Bal" prints. Server-side twins of the amount rules are given as SQL
// expressions, so that the line builders write the same text the screen would.
#include <QDate>
#include <QString>

namespace tavro::ledgers {

// Amount patterns: two decimals, no thousands separator, no digit before the point below one.
inline const QString kRowAmount = QStringLiteral("#############.#0");     // rows of the line builders
inline const QString kOpeningAmount = QStringLiteral("#########.#0");     // opening rows, statement
inline const QString kCellAmount = QStringLiteral("############.#0");      // grid debit/credit cells
inline const QString kBalanceAmount = QStringLiteral("###########.#0");    // balance cells, totals

// A row's two amount texts: debit (f8) and credit (f9).
struct Sides {
    QString debit;
    QString credit;
};
// The row convention: a positive or zero amount goes to the side the builder names, a negative
// one to the other side without its sign.
Sides sides_of(double amount, bool positive_is_credit, const QString& pattern = kRowAmount);

// The running balance as the grid shows it: "Nil" for 0, else the absolute amount, two blanks and
// "Dr" (debit balance, above 0) or "Cr".
QString balance_text(double balance);

// The closing box: the absolute net in the closing pattern; empty for a net of 0.
QString closing_text(double net);

// The first day of a financial year written "yyyyyyyy" (start year first), 1 April; invalid
// when the text does not start with a year.
QDate year_start(const QString& year_text);
QDate year_end(const QString& year_text);

// Month order within the financial year: April 4 ... December 12, January 13, February 14,
// March 15; 0 for an invalid date. And the month's full name.
int month_order(const QDate& date);
QString month_name(const QDate& date);

// SQL: the amount pattern of an expression (".50", "12.00", "-3.25"), and the row convention
// of an amount expression into (f8, f9) expressions.
QString sql_amount(const QString& expr);
Sides sql_sides(const QString& amount_expr, bool positive_is_credit);
// SQL: a number written as plain text ("10", "12.5").
QString sql_number_text(const QString& expr);
// SQL: the leading number of a text column (0 when there is none).
QString sql_value(const QString& text_column);

} // namespace tavro::ledgers
