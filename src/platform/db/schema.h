#pragma once
// The canonical schema registry. Each area declares the tables it owns (columns in the order the
// Parts give, since several statements copy rows by position); a year database is created from it.
// Declarations are idempotent (CREATE TABLE IF NOT EXISTS) and may be run on old databases.
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace tavro {
class Db;
}

namespace tavro::schema {

struct TableDecl {
    QString name;       // base name, lower case ("sale" for the per-firm sale1..sale7)
    bool per_firm;      // created once per firm: name + firm number
    QString body;       // the text inside CREATE TABLE `x` ( ... ), columns and keys
    QString options;    // after the closing parenthesis, e.g. "ENGINE=InnoDB DEFAULT CHARSET=latin1"
};

// Firms for which per-firm tables are created.
inline constexpr int kFirmCount = 7;

// Text in any script: every text column of a year database is utf8mb4 in one collation, so that
// any two columns compare without a collation mix. It ignores letter case (codes are found as
// typed in any case, as before) but not accents: "Ä" and "A" are two group codes.
inline constexpr const char* kTextCharset = "utf8mb4";
inline constexpr const char* kTextCollation = "utf8mb4_uca1400_as_ci";
// The table options of the program's own tables: transactional, text as above.
inline constexpr const char* kTableOptions = "ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_uca1400_as_ci";

// Adds a declaration. A second declaration of the same name replaces the first only when its
// body is identical; otherwise it is a programming error (the two areas must agree).
void declare(const TableDecl& decl);

// Static registrar, for a .cpp file of an area:
//   static tavro::schema::Declare t_sale{"sale", true, R"(`id` INT ... )"};
struct Declare {
    Declare(const char* name, bool per_firm, const char* body, const char* options = "");
};

// The DATE twins (platform/db/date_column.h) of a table's date text columns, and the keys that
// use them. Several areas may add twins and keys to one table; the table's own declaration may come
// before or after. New tables are created with them; ensure_date_columns adds what an older
// database lacks.
//   static tavro::schema::DateColumns d_sale{"sale", {"sale_date"},
//                                            {{"sale_party_date", "client_code, sale_date_dt, net_amt"}}};
struct DateKey {
    const char* name;
    const char* columns;   // column list as written inside KEY (...)
};
struct DateColumns {
    DateColumns(const char* table, std::initializer_list<const char*> columns,
                std::initializer_list<DateKey> keys = {});
};
QStringList date_columns(const QString& base);
// A declaration's body with its date twins and their keys: what CREATE TABLE takes.
QString full_body(const TableDecl& t);   // the text columns of a table that have a twin
// Adds the missing twins and keys to the tables of the current database (firms 1..firms for
// per-firm tables); tables the database does not have are passed over.
void ensure_date_columns(Db& db, int firms = kFirmCount);

// Adds to the tables of the current database the columns their declarations name and they lack
// (books made by an earlier version), each with its declared type and default; keys are left as
// they are. Tables the database does not have are passed over.
void ensure_declared_columns(Db& db, int firms = kFirmCount);

const std::vector<TableDecl>& tables();
bool knows(const QString& base);          // any declared table (case-insensitive)
bool is_per_firm(const QString& base);    // declared per firm (case-insensitive)
// The width in characters of a text column as declared (CHAR(n)/VARCHAR(n)); a per-firm table may
// be named with its firm number ("sale1"). 0 when the table or column is not declared, or the
// column is not text of a fixed width.
int column_width(const QString& table, const QString& column);

// CREATE TABLE IF NOT EXISTS for every declaration (per-firm ones for firms 1..firms).
void create_all(Db& db, int firms = kFirmCount);
// CREATE DATABASE IF NOT EXISTS name, switch db to it, create_all.
void create_year_database(Db& db, const QString& database, int firms = kFirmCount);

// Brings every table of the current database whose text is in another character set or
// collation (books of older versions: latin1) to kTextCharset/kTextCollation, and the database's
// own default with it. latin1 text maps to Unicode character for character, so nothing is lost.
// Returns the tables converted. A table that cannot be converted (two keys that only the old
// collation told apart) is left as it was; the others are converted, then DbError names it.
QStringList convert_text_columns(Db& db);

} // namespace tavro::schema
