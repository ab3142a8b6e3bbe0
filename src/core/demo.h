#pragma once
// The demonstration year database of a fresh installation: the full schema, one firm, the rate
// parameters, the settings row, the report-group names, the user ADMIN (first password from the
// installation setting demo/admin_password, "ADMIN" unless changed) and a
// few parties, so that the program can be logged into and tried at once.
#include <QString>

namespace tavro {

class Db;

// Creates database (when missing) with every declared table, and fills it when it holds no firm
// yet. Leaves db on that database.
void create_demo_database(Db& db, const QString& database);

} // namespace tavro
