#include "platform/db/install_settings.h"

#include "platform/files/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace tavro {
namespace {

const char* const kUser = "database/user";
const char* const kPassword = "database/password";
const char* const kPort = "database/port";
const char* const kManage = "database/manage_local_server";
const char* const kMemory = "database/server_memory_percent";

InstallSettings defaults() {
    InstallSettings s;
    s.db_user = QStringLiteral("root");
    s.db_password = QStringLiteral("kandelup");
    s.db_port = 3306;
    s.manage_local_server = true;
    return s;
}

// The file holds a password: readable by its owner only.
void restrict_to_owner(const QString& file) {
    if (QFileInfo::exists(file)) QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

InstallSettings install_settings() {
    const QString file = paths::settings_file();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings ini(file, QSettings::IniFormat);
    const InstallSettings d = defaults();
    bool wrote = false;
    auto ensure = [&](const char* key, const QVariant& value) {
        if (!ini.contains(QLatin1String(key))) {
            ini.setValue(QLatin1String(key), value);
            wrote = true;
        }
    };
    ensure(kUser, d.db_user);
    ensure(kPassword, d.db_password);
    ensure(kPort, d.db_port);
    ensure(kManage, d.manage_local_server);
    ensure(kMemory, d.server_memory_percent);

    InstallSettings s;
    s.db_user = ini.value(QLatin1String(kUser), d.db_user).toString();
    s.db_password = ini.value(QLatin1String(kPassword), d.db_password).toString();
    bool ok = false;
    s.db_port = ini.value(QLatin1String(kPort), d.db_port).toInt(&ok);
    if (!ok || s.db_port <= 0 || s.db_port > 65535) s.db_port = d.db_port;
    const QString manage = ini.value(QLatin1String(kManage), d.manage_local_server).toString().trimmed().toLower();
    s.manage_local_server = !(manage == QLatin1String("false") || manage == QLatin1String("0") ||
                              manage == QLatin1String("no") || manage == QLatin1String("off"));
    s.server_memory_percent = ini.value(QLatin1String(kMemory), d.server_memory_percent).toInt(&ok);
    if (!ok || s.server_memory_percent < 1 || s.server_memory_percent > 90) s.server_memory_percent = d.server_memory_percent;
    if (wrote) {
        ini.sync();
        restrict_to_owner(file);
    }
    return s;
}

void save_install_settings(const InstallSettings& settings) {
    const QString file = paths::settings_file();
    QDir().mkpath(QFileInfo(file).absolutePath());
    {
        QSettings ini(file, QSettings::IniFormat);
        ini.setValue(QLatin1String(kUser), settings.db_user);
        ini.setValue(QLatin1String(kPassword), settings.db_password);
        ini.setValue(QLatin1String(kPort), settings.db_port);
        ini.setValue(QLatin1String(kManage), settings.manage_local_server);
        ini.setValue(QLatin1String(kMemory), settings.server_memory_percent);
        ini.sync();
    }
    restrict_to_owner(file);
}

DbParams database_params(const InstallSettings& settings, const QString& host, const QString& database) {
    DbParams p;
    p.host = host.trimmed();
    p.port = settings.db_port;
    p.user = settings.db_user;
    p.password = settings.db_password;
    p.database = database;
    return p;
}

} // namespace tavro
