#pragma once
// A fresh year database for one test program: a uniquely named database on the test server,
// created with the full schema, with the shared connection `db_conn` opened on it, and dropped
// again when the object goes. The server comes from TAVRO_TEST_DB_HOST / _PORT / _USER /
// _PASSWORD (default 127.0.0.1:3307, root / kandelup).
//
//   class TstSale : public QObject {
//       Q_OBJECT
//       std::unique_ptr<tavro::TestDatabase> tdb;
//   private slots:
//       void initTestCase() { tdb = std::make_unique<tavro::TestDatabase>("sale"); }
//       void init() { tdb->clear_tables(); }
//       void cleanupTestCase() { tdb.reset(); }
//   };
#include "platform/db/db.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace tavro {

// The test server (no database chosen).
DbParams test_server_params();

// A database name not used by any other test program running now: "tvt_<hint>_<pid>_<random>",
// lower case, at most 64 characters. hint may be empty; anything but letters, digits and _ is
// dropped from it.
QString unique_test_database_name(const QString& hint = {});

struct TestDatabaseOptions {
    QString name;              // empty: unique_test_database_name(hint)
    bool with_schema = true;   // create every declared table (per-firm ones for firms 1..7)
    bool open_db_conn = true;  // open the shared db_conn on the new database
};

class TestDatabase {
public:
    // Creates the database (failing the test program with a clear message when the server
    // cannot be reached). hint goes into the name, to tell the databases apart on the server.
    explicit TestDatabase(const QString& hint = {});
    explicit TestDatabase(const TestDatabaseOptions& options, const QString& hint = {});
    // Closes db_conn when it is on this database, and drops this database and every database
    // handed to also_drop.
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    QString name() const { return name_; }
    // Server plus this database, for opening further connections.
    DbParams params() const;
    // The shared connection (reopened on this database when something switched it elsewhere).
    Db& db();
    // Another connection on the same database (for two-workstation tests). Each call opens a
    // new one with a name of its own.
    std::unique_ptr<Db> second_connection();
    // Empties every table of the database (keeps the tables), for a clean start per test.
    void clear_tables();
    // Drops and recreates the database with the full schema, and reopens db_conn on it.
    void recreate();
    // A database the test made itself (a second year, a second book) is dropped with this one.
    void also_drop(const QString& database);

private:
    void create();
    TestDatabaseOptions options_;
    QString name_;
    QStringList extra_;
    int connections_made_ = 0;
};

} // namespace tavro
