#include "support/test_db.h"

#include "platform/db/schema.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtGlobal>

namespace tavro {

const QString& test_program_home();   // test_env.cpp

namespace {

QString env_or(const char* name, const QString& fallback) {
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? fallback : QString::fromLocal8Bit(v);
}

[[noreturn]] void fail(const QString& what, const DbParams& p, const std::exception& e) {
    qFatal("TestDatabase: %s on the test server %s:%d as %s failed: %s\n"
           "Run the tests with ./tavro test, or point TAVRO_TEST_DB_HOST/PORT/USER/PASSWORD at a "
           "MariaDB server started with lower_case_table_names=1.",
           qPrintable(what), qPrintable(p.host), p.port, qPrintable(p.user), e.what());
}

// A short-lived connection for creating and dropping databases.
void on_server(const std::function<void(Db&)>& fn) {
    static int serial = 0;
    Db admin(QStringLiteral("tvt_admin_%1").arg(++serial));
    admin.open(test_server_params());
    fn(admin);
    admin.close();
}

void drop_database(const QString& name) {
    on_server([&](Db& admin) {
        admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + quoted_identifier(name));
    });
}

} // namespace

DbParams test_server_params() {
    DbParams p;
    p.host = env_or("TAVRO_TEST_DB_HOST", QStringLiteral("127.0.0.1"));
    bool ok = false;
    p.port = env_or("TAVRO_TEST_DB_PORT", QStringLiteral("3307")).toInt(&ok);
    if (!ok) p.port = 3307;
    p.user = env_or("TAVRO_TEST_DB_USER", QStringLiteral("root"));
    p.password = env_or("TAVRO_TEST_DB_PASSWORD", QStringLiteral("kandelup"));
    return p;
}

QString unique_test_database_name(const QString& hint) {
    QString h = hint.toLower();
    h.remove(QRegularExpression(QStringLiteral("[^a-z0-9_]")));
    const QString tail = QStringLiteral("%1_%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QRandomGenerator::system()->bounded(1u << 30), 0, 36);
    QString name = QStringLiteral("tvt_");
    if (!h.isEmpty()) name += h.left(64 - 5 - tail.size()) + QLatin1Char('_');
    return name + tail;
}

TestDatabase::TestDatabase(const QString& hint) : TestDatabase(TestDatabaseOptions{}, hint) {}

TestDatabase::TestDatabase(const TestDatabaseOptions& options, const QString& hint)
    : options_(options), name_(options.name.isEmpty() ? unique_test_database_name(hint) : options.name) {
    (void)test_program_home();
    checked_identifier(name_);
    create();
}

TestDatabase::~TestDatabase() {
    if (db_conn.is_open() && db_conn.database_name().compare(name_, Qt::CaseInsensitive) == 0) db_conn.close();
    QStringList all = extra_;
    all.prepend(name_);
    try {
        for (const QString& d : all) drop_database(d);
    } catch (const std::exception& e) {
        qWarning("TestDatabase: could not drop %s: %s", qPrintable(all.join(", ")), e.what());
    }
}

void TestDatabase::create() {
    const DbParams server = test_server_params();
    try {
        on_server([&](Db& admin) {
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + quoted_identifier(name_));
            if (options_.with_schema) {
                schema::create_year_database(admin, name_);
            } else {
                admin.execute(QStringLiteral("CREATE DATABASE ") + quoted_identifier(name_));
            }
        });
        if (options_.open_db_conn) db_conn.open(params());
    } catch (const std::exception& e) {
        fail(QStringLiteral("creating the database %1").arg(name_), server, e);
    }
}

DbParams TestDatabase::params() const {
    DbParams p = test_server_params();
    p.database = name_;
    return p;
}

Db& TestDatabase::db() {
    if (!db_conn.is_open() || db_conn.database_name().compare(name_, Qt::CaseInsensitive) != 0)
        db_conn.open(params());
    return db_conn;
}

std::unique_ptr<Db> TestDatabase::second_connection() {
    auto d = std::make_unique<Db>(QStringLiteral("tvt_conn_%1_%2").arg(name_).arg(++connections_made_));
    d->open(params());
    return d;
}

void TestDatabase::clear_tables() {
    Db& d = db();
    const auto rows = d.records(QStringLiteral("SELECT table_name FROM information_schema.tables "
                                               "WHERE table_schema = ? AND table_type = 'BASE TABLE'"),
                                {name_});
    for (const QSqlRecord& r : rows) {
        const QString t = quoted_identifier(r.value(0).toString());
        // Numbering starts again at 1 where rows were removed, as in a fresh database.
        if (d.execute(QStringLiteral("DELETE FROM ") + t) > 0)
            d.execute(QStringLiteral("ALTER TABLE ") + t + QStringLiteral(" AUTO_INCREMENT = 1"));
    }
}

void TestDatabase::recreate() {
    if (db_conn.is_open() && db_conn.database_name().compare(name_, Qt::CaseInsensitive) == 0) db_conn.close();
    create();
}

void TestDatabase::also_drop(const QString& database) {
    checked_identifier(database);
    if (!extra_.contains(database, Qt::CaseInsensitive)) extra_.append(database);
}

} // namespace tavro
