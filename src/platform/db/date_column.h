#pragma once
// Dates are stored as text "dd/mm/yyyy" (stored books and peers rely on it). Beside every such
// column that a filter, join or ordering uses, the server keeps a DATE twin "<column>_dt": a
// persistent, invisible generated column (so SELECT * and positional INSERTs see the table as
// before) that is NULL when the text is empty or not a real date. Statements filter and order on
// the twin, through these helpers, so an index can serve them and a row whose date does not parse
// never qualifies for "up to", "before", "after" or "between".
//
//   db.scalar("SELECT SUM(net_amt) FROM sale1 WHERE " + dates::up_to("sale_date"),
//             {dates::value(as_of)});
//
// Declare the twins with schema::DateColumns in the area's schema file (see schema.h).
#include <QDate>
#include <QString>
#include <QVariant>

namespace tavro::dates {

// The twin of a text column, keeping a table qualifier: "s.sale_date" -> "s.sale_date_dt".
QString col(const QString& text_column);

// The value to bind against a twin: the date of a "dd/mm/yyyy" text parsed strictly, or a NULL
// date when it does not parse (a comparison with NULL never qualifies).
QVariant value(const QString& ddmmyyyy);
QVariant value(const QDate& date);

// "<twin> <= ?", "< ?", ">= ?", "> ?", "= ?" and "<twin> BETWEEN ? AND ?".
QString up_to(const QString& text_column);
QString before(const QString& text_column);
QString from(const QString& text_column);
QString after(const QString& text_column);
QString on(const QString& text_column);
QString between(const QString& text_column);

// The twin's definition for a CREATE TABLE or ALTER TABLE: "`x_dt` DATE AS (...) PERSISTENT INVISIBLE".
QString twin_definition(const QString& text_column);

// The server expression that reads a "dd/mm/yyyy" text strictly (NULL when it is not a real date),
// for the rare statement that must read a computed text (a bound value, a CONCAT) as a date.
QString strict_date_expression(const QString& sql_text);

} // namespace tavro::dates
