#include "core/startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include "core/access_code.h"
#include "core/demo.h"
#include "core/firm.h"
#include "core/form_bridge.h"
#include "core/loaders.h"
#include "core/report_feeds.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "platform/app/end_program.h"
#include "platform/clock/clock.h"
#include "platform/db/install_settings.h"
#include "platform/db/local_server.h"
#include "platform/dbf/dbf.h"
#include "platform/dialogs/dialogs.h"
#include "platform/files/paths.h"
#include "platform/forms/control.h"
#include "platform/reports/report_template.h"
#include "platform/text/vb.h"

namespace tavro {
namespace {

// The year that start-up opens before the login chooses one.
const QString kStartupYear = QStringLiteral("20202021");

// Reads a whole configuration file as the old program opened it: a missing folder is "Path not
// found", a missing file "File not found".
QByteArray read_config_file(const QString& path) {
    const QFileInfo info(path);
    if (!info.dir().exists()) throw VbError(kErrPathNotFound, QStringLiteral("Path not found"));
    QFile f(path);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly))
        throw VbError(kErrFileNotFound, QStringLiteral("File not found"));
    return f.readAll();
}

// The first line of a file's text; an empty file has none ("Input past end of file").
QString first_line(const QByteArray& content) {
    if (content.isEmpty()) throw VbError(kErrInputPastEnd, QStringLiteral("Input past end of file"));
    qsizetype end = 0;
    while (end < content.size() && content[end] != '\r' && content[end] != '\n') ++end;
    return QString::fromLatin1(content.left(end));
}

// MYDATA.TXT beside the program, matched without regard to case as on Windows.
QString prefix_file_path() {
    const QDir dir(paths::program_dir());
    const auto entries = dir.entryList(QDir::Files);
    for (const auto& e : entries)
        if (e.compare(kPrefixFileName, Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return dir.filePath(kPrefixFileName);
}

bool database_exists(Db& server, const QString& name) {
    return server.scalar(QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"),
                         {name})
        .isValid();
}

void write_text_file(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw VbError(75, QStringLiteral("Path/File access error"));
    f.write(content);
}

void startup_steps() {
    search_kind = QStringLiteral("0");
    const bool first_run = is_first_run();
    if (first_run) create_installation_files();

    read_server_address();

    sms_text.clear();
    sms_text = first_line(read_config_file(paths::map(kSmsMessageFile)));
    sms_port = port_from_text(first_line(read_config_file(paths::map(kSmsPortFile))));

    today_text = format_date(clock::today());

    db_prefix.clear();
    QString database;
    const QString prefix_file = prefix_file_path();
    const bool prefix_present = file_exists(prefix_file);
    if (prefix_present) {
        db_prefix = checked_db_prefix(trim(first_line(read_config_file(prefix_file))));
        database = startup_database_for(clock::today(), true, db_prefix);
        startup_db_name = database;
    } else {
        database = startup_database_for(clock::today(), false, {});
    }
    checked_identifier(database);

    const InstallSettings settings = install_settings();
    conn_string = build_conn_string(server_address, database, settings.db_user, settings.db_password,
                                    DatabaseKeySpacing::BlankAfterEquals);

    const QString folder = paths::map(kInstallFolder);
    if (!QFileInfo(folder).isDir()) throw VbError(kErrPathNotFound, QStringLiteral("Path not found"));
    dbf_db.open(kInstallFolder);

    if (settings.manage_local_server && is_local_address(server_address))
        ensure_local_server(server_address, settings.db_port, settings.db_user, settings.db_password);
    if (first_run) {
        db_conn.open(server_params(QString()));
        if (!database_exists(db_conn, database)) create_demo_database(db_conn, database);
        // The login offers the financial year holding today first: the demo books are there too.
        const QDate today = clock::today();
        const QString this_year = year_database_name(financial_year_of(today.year(), today.month()));
        if (this_year != database && !database_exists(db_conn, this_year)) create_demo_database(db_conn, this_year);
    }
    db_conn.open(server_params(database));

    exchange_id = 0;
    login_count = 0;
    load_parameters();
    date_format = QStringLiteral("dd/mm/yyyy");
    access_code = access_code_for(clock::today());

    setup_hide_on_load = true;
    load_setup_form();

    show_main_window();
}

} // namespace

QStringList delimited_values(const QByteArray& content) {
    const QString text = QString::fromLatin1(content);
    QStringList values;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto is_line_end = [&](qsizetype k) { return text[k] == '\r' || text[k] == '\n'; };
    for (;;) {
        // Blanks and empty lines before a value are passed over.
        while (i < n && (text[i] == ' ' || text[i] == '\t' || is_line_end(i))) ++i;
        if (i >= n) break;
        QString value;
        if (text[i] == '"') {
            const qsizetype close = text.indexOf('"', i + 1);
            const qsizetype stop = close < 0 ? n : close;
            value = text.mid(i + 1, stop - i - 1);
            i = stop < n ? stop + 1 : n;
            while (i < n && text[i] != ',' && !is_line_end(i)) ++i;   // anything after the quote
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != ',' && !is_line_end(i)) ++i;
            value = text.mid(start, i - start).trimmed();
        }
        values << value;
        if (i < n && text[i] == ',') {
            ++i;
        } else if (i < n && text[i] == '\r') {
            ++i;
            if (i < n && text[i] == '\n') ++i;
        } else if (i < n) {
            ++i;
        }
    }
    return values;
}

void read_server_address() {
    const QStringList values = delimited_values(read_config_file(paths::map(kIpFile)));
    for (const QString& v : values) server_address = v;
}

bool file_exists(const QString& path) {
    if (trim(path).isEmpty()) return false;
    const bool windows_form = path.contains('\\') || (path.size() >= 2 && path[1] == ':');
    const QString real = windows_form ? paths::map(path) : path;
    const QFileInfo info(real);
    if (!info.isFile()) return false;
    QFile f(real);
    return f.open(QIODevice::ReadOnly);
}

int port_from_text(const QString& first_line_text) { return cint(val(trim(first_line_text))); }

QString startup_database_for(const QDate& today, bool prefix_file_present, const QString& prefix) {
    if (prefix_file_present) return prefix + kStartupYear;
    if (today.month() > 3 || today.year() > 2015) return kStandardDbPrefix + kStartupYear;
    return kStandardDbPrefix + QStringLiteral("20172018");
}

QString build_conn_string(const QString& server, const QString& database, const QString& user,
                          const QString& password, DatabaseKeySpacing spacing) {
    const QString database_key = spacing == DatabaseKeySpacing::BlankAfterEquals ? QStringLiteral(" ;DATABASE= ")
                                                                                  : QStringLiteral(" ;DATABASE=");
    return QStringLiteral("DRIVER={MySQL ODBC 3.51 Driver};SERVER=") + server + database_key + database +
           QStringLiteral(";UID=") + user + QStringLiteral(";PWD=") + password + QStringLiteral(";OPTION=3;PORT=3306;");
}

QString conn_string_for(const QString& server, const QString& database, DatabaseKeySpacing spacing) {
    const InstallSettings s = install_settings();
    return build_conn_string(server, database, s.db_user, s.db_password, spacing);
}

DbParams server_params(const QString& database) { return database_params(install_settings(), server_address, database); }

bool is_first_run() {
    for (const QString& f : {kIpFile, kSmsMessageFile, kSmsPortFile})
        if (QFileInfo::exists(paths::map(f))) return false;
    return true;
}

void create_installation_files() {
    QDir().mkpath(paths::map(kInstallFolder));
    write_text_file(paths::map(kIpFile), QByteArrayLiteral("127.0.0.1\r\n"));
    write_text_file(paths::map(kSmsMessageFile), QByteArrayLiteral("\r\n"));
    write_text_file(paths::map(kSmsPortFile), QByteArrayLiteral("1\r\n"));
}

bool run_startup() {
    // Message boxes without a title of their own carry the program's title, start-up's own
    // failure message included.
    set_program_title(kProgramTitle);
    declare_report_feeds();
    // Templates that read a year-database table head their pages with the firm logged into.
    reports::set_firm_head_source([] {
        return QVariantMap{{QStringLiteral("comp_name"), company_name},
                           {QStringLiteral("add1"), company_address1},
                           {QStringLiteral("add2"), company_address2},
                           {QStringLiteral("add3"), company_address3}};
    });
    const bool ok = run_guarded([] { startup_steps(); });
    if (!ok) end_program(1);
    return ok;
}

int Main() {
    std::unique_ptr<QApplication> own_app;
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "tavro";
        static char* argv[] = {name, nullptr};
        own_app = std::make_unique<QApplication>(argc, argv);
    }
    if (!run_startup()) return 1;
    return QApplication::exec();
}

} // namespace tavro
