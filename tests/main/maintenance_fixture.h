#pragma once
// Shared fixture of the maintenance tests: a year database with the full schema, a private
// installation folder (the settings file that names the other years' databases), scripted
// dialogs, and the logged-in administrator with a known operator code.
#include <QSettings>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

#include "core/setup_access.h"
#include "core/state.h"
#include "main/maintenance_runner.h"
#include "platform/app/end_program.h"
#include "platform/db/db.h"
#include "platform/dialogs/dialogs.h"
#include "platform/files/paths.h"
#include "support/keys.h"
#include "support/test_db.h"
#include "support/test_env.h"

namespace tavro::test {

inline const QString kOperatorCode = QStringLiteral("C0DE4TST");

struct MaintenanceFixture {
    std::unique_ptr<TestHome> home;
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<ScriptedDialogs> dialogs;

    void start(const QString& hint) {
        settle();   // installs the failure hook for unscripted dialogs
        home = std::make_unique<TestHome>();
        tdb = std::make_unique<TestDatabase>(hint);
        set_end_program_hook([](int) {});
    }
    void stop() {
        dialogs.reset();
        set_end_program_hook({});
        tdb.reset();
        home.reset();
    }
    // Empties the tables and puts back the administrator's login on firm 1 of seven.
    void reset() {
        tdb->db();
        tdb->clear_tables();
        dialogs = std::make_unique<ScriptedDialogs>();
        reset_end_program_requested();
        clear_setup_values();
        set_setup_value(QStringLiteral("tot_firms"), QStringLiteral("7"));
        firm_no = 1;
        variant_code.clear();
        fin_start_year = 2020;
        user_is_admin = true;
        user_name = QStringLiteral("ADMIN");
        access_code = kOperatorCode;
        conn_string.clear();
    }
    // Logs in someone else.
    void clerk() {
        user_is_admin = false;
        user_name = QStringLiteral("RAMESH");
    }
    // A second database on the same server (another year), dropped with the test's.
    QString other_database(const QString& suffix) {
        const QString name = tdb->name() + QStringLiteral("_") + suffix;
        db_conn.execute(QStringLiteral("CREATE DATABASE IF NOT EXISTS ") + quoted_identifier(name));
        tdb->also_drop(name);
        return name;
    }
    // Points the settings of the other years' databases at names of the test's choosing.
    void set_other_year(const char* key, const QString& database) {
        QSettings ini(paths::settings_file(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("maintenance/") + QLatin1String(key), database);
        ini.sync();
    }
};

// ---- Looking at the database ---------------------------------------------------------------

inline QVariant scalar(const QString& sql, const QVariantList& binds = {}) { return db_conn.scalar(sql, binds); }
inline int count(const QString& table, const QString& where = {}, const QVariantList& binds = {}) {
    return db_conn
        .scalar(QStringLiteral("select count(*) from ") + table + (where.isEmpty() ? QString() : QStringLiteral(" where ") + where),
                binds)
        .toInt();
}
inline bool has_table(const QString& table, const QString& database = {}) {
    return db_conn
               .scalar(QStringLiteral("select count(*) from information_schema.tables where table_schema = %1 and "
                                      "table_name = lower(?)")
                           .arg(database.isEmpty() ? QStringLiteral("database()") : QStringLiteral("?")),
                       database.isEmpty() ? QVariantList{table} : QVariantList{database, table})
               .toInt() > 0;
}
// The column's type as the server shows it ("varchar(100)"), empty when the table lacks it.
inline QString column_type(const QString& table, const QString& column) {
    return db_conn
        .scalar(QStringLiteral("select lower(column_type) from information_schema.columns where table_schema = database() "
                               "and table_name = lower(?) and lower(column_name) = lower(?)"),
                {table, column})
        .toString();
}
inline QStringList column_names(const QString& table) {
    QStringList out;
    QSqlQuery q = db_conn.query(QStringLiteral("select column_name from information_schema.columns where table_schema = "
                                               "database() and table_name = lower(?) order by ordinal_position"),
                                {table});
    while (q.next()) out << q.value(0).toString();
    return out;
}

} // namespace tavro::test
