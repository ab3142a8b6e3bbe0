#pragma once
// The login's work that needs no window: the financial-year list, the year database and the other
// book of a two-book firm, the user check against the `user` table, and the firm-table touch-ups
// run at every login.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavro::login {

// The first year the login offers.
inline constexpr int kFirstListedYear = 2012;

// First and second calendar year of the financial year (April to March) that holds day:
// 31/03/2021 -> (2020, 2021), 01/04/2021 -> (2021, 2022).
struct YearBounds {
    int start = 0;
    int end = 0;
};
YearBounds financial_year_bounds(const QDate& day);

// Year texts "20122013", "20132014", ... up to the financial year that holds today (inclusive).
QStringList financial_years(const QDate& today);

// The year database of the login: "tavro_mis_" + year, or the MYDATA.TXT prefix + year when one
// is set. Checked before it reaches a statement (throws std::invalid_argument otherwise).
QString year_database(const QString& year_text);
// Whether the server holds that database.
bool database_exists(const QString& database);

// The other book of a two-book firm, from the trimmed prefix P (ends with the book digit and one
// more character, "ab1_"): other_book_no 2 and first_book for digit 1, else 1; other_book_db is
// P without its last two characters, the other book's digit, "_" and the year text.
struct OtherBook {
    int other_book_no = 0;
    bool first_book = false;
    QString other_book_db;
};
OtherBook other_book_of(const QString& prefix, const QString& year_text);

// The user check: the first `user` row whose name matches the typed name (trimmed, without regard
// to case) and whose password matches the typed password (trimmed, without regard to case; the
// stored value is a salted hash, or clear text in older books, which is then rehashed at once).
// Returns the row's id, or nothing when no row matches.
std::optional<int> check_user(const QString& typed_name, const QString& typed_password);

// Sets the voucher flag vdate_stamp "2" back to "0" in the voucher tables of firms 1 to 3.
void reset_voucher_stamps();

// Adds bank_Exp, trk_on_gross and union_Exp (INT(1) NOT NULL) to the firm's exp_ratio table when
// it lacks them.
void check_exp_ratio_columns(int firm);

} // namespace tavro::login
