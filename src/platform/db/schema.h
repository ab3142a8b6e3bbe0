#pragma once
// The canonical schema registry. Each area declares the tables it owns (columns in the order the
// Parts give, since several statements copy rows by position); a year database is created from it.
// Declarations are idempotent (CREATE TABLE IF NOT EXISTS) and may be run on old databases.
#include <QString>
#include <QStringList>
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

// The table options of the program's own tables: transactional, in the old character set.
inline constexpr const char* kTableOptions = "ENGINE=InnoDB DEFAULT CHARSET=latin1";

// Adds a declaration. A second declaration of the same name replaces the first only when its
// body is identical; otherwise it is a programming error (the two areas must agree).
void declare(const TableDecl& decl);

// Static registrar, for a .cpp file of an area:
//   static tavro::schema::Declare t_sale{"sale", true, R"(`id` INT ... )"};
struct Declare {
    Declare(const char* name, bool per_firm, const char* body, const char* options = "");
};

const std::vector<TableDecl>& tables();
bool knows(const QString& base);          // any declared table (case-insensitive)
bool is_per_firm(const QString& base);    // declared per firm (case-insensitive)

// CREATE TABLE IF NOT EXISTS for every declaration (per-firm ones for firms 1..firms).
void create_all(Db& db, int firms = kFirmCount);
// CREATE DATABASE IF NOT EXISTS name, switch db to it, create_all.
void create_year_database(Db& db, const QString& database, int firms = kFirmCount);

} // namespace tavro::schema
