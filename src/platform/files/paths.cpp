#include "platform/files/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tavro::paths {
namespace {
QString home_dir;
QString prog_dir;

// Finds an entry of dir whose name equals name without regard to case.
QString match_component(const QString& dir, const QString& name) {
    QDir d(dir);
    if (d.exists(name)) return name;
    const auto entries = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const auto& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return e;
    return name;
}
} // namespace

QString home() {
    if (home_dir.isEmpty()) {
        const QByteArray env = qgetenv("TAVRO_HOME");
        if (!env.isEmpty())
            home_dir = QString::fromLocal8Bit(env);
        else
            home_dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/tavro";
        QDir().mkpath(home_dir);
    }
    return home_dir;
}

void set_home(const QString& dir) {
    home_dir = dir;
    if (!dir.isEmpty()) QDir().mkpath(dir);
}

QString map(const QString& windows_path) {
    QString p = windows_path.trimmed();
    p.replace('\\', '/');
    QString rest;
    if (p.size() >= 2 && p[1] == ':' && p[0].isLetter()) {
        rest = p.mid(2);
    } else if (QDir::isAbsolutePath(p)) {
        return QDir::cleanPath(p);
    } else {
        rest = p;
    }
    const QStringList parts = rest.split('/', Qt::SkipEmptyParts);
    QString cur = home();
    for (const auto& part : parts) {
        cur += '/' + match_component(cur, part);
    }
    return QDir::cleanPath(cur);
}

QString program_dir() {
    if (!prog_dir.isEmpty()) return prog_dir;
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

void set_program_dir(const QString& dir) { prog_dir = dir; }

QString settings_file() { return map("c:\\tavrox\\tavro.ini"); }

} // namespace tavro::paths
