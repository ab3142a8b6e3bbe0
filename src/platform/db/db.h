#pragma once
// The database layer: named connections to the MySQL-family server, statements with bound
// values, transactions, named server locks, and per-firm table names from checked base names.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <stdexcept>
#include <vector>

namespace tavro {

// A database failure: the server's error number and text. Handlers that the old program did not
// trap let it travel up to the event dispatcher, which shows one message and ends the operation.
class DbError : public std::runtime_error {
public:
    DbError(int number, const QString& text);
    int number() const { return number_; }
    QString text() const { return text_; }
private:
    int number_;
    QString text_;
};

// Where and how to reach the server. user/password come from the installation settings.
// The session mode of every connection: lenient as the books were written, except that a date
// which is empty or not a real day converts to NULL rather than to a zero date that would sort
// before every real one (so it never qualifies for an as-of filter).
inline constexpr const char* kSessionSqlMode = "NO_ENGINE_SUBSTITUTION,NO_ZERO_DATE,NO_ZERO_IN_DATE";

struct DbParams {
    QString host;             // server address; "localhost"/"127.0.0.1" may mean our private server
    int port = 3306;
    QString user;
    QString password;
    QString database;         // may be empty: connect to the server only
    QString unix_socket;      // when set, used instead of host/port
};

// One connection. `db_conn` is the shared one; a second book or a test may open others.
class Db {
public:
    explicit Db(QString connection_name);
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    // Opens (closing first when open). Sets the lenient session mode and refuses a server that
    // compares table names by case. Throws DbError on failure. An empty host or "localhost"
    // without a socket means TCP on 127.0.0.1. Affected-row counts are rows found (as the old
    // connection option did), not only rows changed. A lost server is not reconnected silently.
    void open(const DbParams& params);
    void close();
    bool is_open() const;
    // Reopens the same server on another database (the login's database switch).
    void use_database(const QString& database);
    const DbParams& params() const { return params_; }
    QString database_name() const { return params_.database; }
    QString connection_name() const { return name_; }
    QSqlDatabase qt() const;
    // The server's escaping of a text as a quoted SQL literal, for the few statements the server
    // will not take with bound values (account passwords in CREATE/ALTER USER).
    QString quoted_literal(const QString& text) const;

    // Runs one statement; every ? is bound, in order, to binds. Throws DbError. An invalid
    // QVariant binds SQL NULL; a null QString binds the empty text (as a text box gives).
    QSqlQuery query(const QString& sql, const QVariantList& binds = {});
    // Runs one statement and returns the number of rows affected.
    int execute(const QString& sql, const QVariantList& binds = {});
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& binds = {});
    // All rows, as records (column names kept).
    std::vector<QSqlRecord> records(const QString& sql, const QVariantList& binds = {});

    void begin();
    void commit();
    void rollback();
    bool in_transaction() const { return tx_depth_ > 0; }
    // Runs fn in one transaction: commit when it returns, rollback and rethrow when it throws.
    // Nested calls join the outer transaction.
    void transaction(const std::function<void()>& fn);

private:
    QString name_;
    DbParams params_;
    int tx_depth_ = 0;
    bool rollback_only_ = false;   // an inner transaction failed: the outer one must not commit
};

// A server-wide named lock (GET_LOCK) held for the life of the object; used where a shared
// work table is filled and read later. Throws DbError when the lock is not had in time.
// The name is taken within the connection's current database, since the work tables are.
class NamedLock {
public:
    NamedLock(Db& db, const QString& name, int timeout_seconds = 60);
    ~NamedLock();
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;
private:
    Db& db_;
    QString name_;
};

// The one shared connection of the program.
extern Db db_conn;
// Closes and forgets every connection (at the end of the program, while Qt's database layer is
// still there).
void close_all_connections();

// Checks that a name chosen by code (table base name, database prefix, year text) is a plain
// identifier before it becomes part of a statement. Throws std::invalid_argument otherwise.
QString checked_identifier(const QString& name);
// "sale" + firm 1 -> "sale1"; the base name must be a table the schema knows as per-firm.
QString firm_table_name(const QString& base, int firm);
// Backquoted identifier after the check: `name`.
QString quoted_identifier(const QString& name);

// Refuses (DbError) a server whose @@lower_case_table_names is 0: the statements write table
// names in varying letter case and need the server to resolve them without regard to case.
void check_table_name_case(int lower_case_table_names);

} // namespace tavro
