#pragma once
// Per-firm table names and year-database names, built only from names the code knows.
#include <QString>

namespace tavro {

// "sale" -> "sale1" for firm_no 1. The base must be a table the schema knows as per-firm.
QString firm_table(const QString& base);

// The standard prefix of the year databases.
inline const QString kStandardDbPrefix = QStringLiteral("tavro_mis_");

// Eight digits, start year then the year after ("20202021"); throws std::invalid_argument
// otherwise.
QString checked_year_text(const QString& year_text);
// A database-name prefix as written in MYDATA.TXT: letters, digits and "_" only (may be empty).
QString checked_db_prefix(const QString& prefix);
// The year database under the installation's prefix: db_prefix (or "tavro_mis_" when empty)
// followed by the year text.
QString year_database_name(const QString& year_text);
// The year database of a firm kept in its own database: list_no, "_", the year text.
QString firm_database_name(const QString& list_no, const QString& year_text);
// Financial year (April to March) holding a day: 15/02/2021 -> "20202021".
QString financial_year_of(int year, int month);

} // namespace tavro
