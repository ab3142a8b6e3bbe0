#include "platform/db/local_server.h"

#include "platform/db/db.h"
#include "platform/db/install_settings.h"
#include "platform/files/paths.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QThread>

#include <algorithm>
#include <stdexcept>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <unistd.h>
#endif

namespace tavro {
namespace {

constexpr int kInstallTimeoutMs = 180'000;
constexpr int kStartTimeoutMs = 90'000;
constexpr int kAccessDenied = 1045;

[[noreturn]] void fail(const QString& text) { throw std::runtime_error(text.toStdString()); }

QString loopback(const QString& host) {
    const QString h = host.trimmed();
    return (h.isEmpty() || h.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
               ? QStringLiteral("127.0.0.1")
               : h;
}

QString find_program(const QStringList& names) {
    static const QStringList system_dirs{QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin"),
                                         QStringLiteral("/usr/bin"), QStringLiteral("/usr/local/bin"),
                                         QStringLiteral("/usr/libexec")};
    for (const QString& n : names) {
        QString p = QStandardPaths::findExecutable(n);
        if (p.isEmpty()) p = QStandardPaths::findExecutable(n, system_dirs);
        if (!p.isEmpty()) return p;
    }
    return {};
}

bool running_as_root() {
#ifdef Q_OS_UNIX
    return ::geteuid() == 0;
#else
    return false;
#endif
}

bool process_alive(qint64 pid) {
    if (pid <= 0) return false;
#ifdef Q_OS_UNIX
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#else
    return true;   // no cheap check: the wait's deadline decides
#endif
}

QString data_dir(const QString& dir) { return dir + QStringLiteral("/data"); }
QString pid_file(const QString& dir) { return dir + QStringLiteral("/mariadbd.pid"); }
QString error_log(const QString& dir) { return dir + QStringLiteral("/mariadbd.err"); }
QString accounts_marker(const QString& dir) { return dir + QStringLiteral("/accounts-set"); }

// A socket path must stay short (about 100 bytes); a deep installation folder gets one in the
// temporary folder instead, named after the folder.
QString socket_file(const QString& dir) {
    const QString s = dir + QStringLiteral("/mariadbd.sock");
    if (s.toLocal8Bit().size() <= 100) return s;
    const QByteArray h = QCryptographicHash::hash(dir.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QDir::tempPath() + QStringLiteral("/tavro-") + QString::fromLatin1(h) + QStringLiteral(".sock");
}

QString tail_of(const QString& file, int lines = 12) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    if (f.size() > 16384) f.seek(f.size() - 16384);
    QStringList all = QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (all.size() > lines) all = all.mid(all.size() - lines);
    return all.join(QLatin1Char('\n'));
}

QString with_log(const QString& text, const QString& log) {
    const QString t = tail_of(log);
    return t.isEmpty() ? text : text + QStringLiteral("\n\nLast lines of %1:\n%2").arg(QDir::toNativeSeparators(log), t);
}

qint64 pid_from_file(const QString& dir) {
    QFile f(pid_file(dir));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return f.readAll().trimmed().toLongLong();
}

// Creates the system tables. Done in a folder beside data/ and renamed at the end, so that an
// interrupted first run leaves no half-made data folder behind.
void install_data(const QString& dir) {
    const QString installer = find_program({QStringLiteral("mariadb-install-db"), QStringLiteral("mysql_install_db")});
    if (installer.isEmpty())
        fail(QStringLiteral("The database server's installer (mariadb-install-db) was not found. "
                            "Install the package mariadb-server."));
    const QString fresh = dir + QStringLiteral("/data.new");
    QDir(fresh).removeRecursively();
    const QString log = dir + QStringLiteral("/install.log");
    QStringList args{QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + fresh,
                     QStringLiteral("--auth-root-authentication-method=normal"), QStringLiteral("--skip-test-db")};
    if (running_as_root()) args << QStringLiteral("--user=root");
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardOutputFile(log);
    p.start(installer, args);
    if (!p.waitForStarted()) fail(QStringLiteral("Could not run %1: %2").arg(installer, p.errorString()));
    if (!p.waitForFinished(kInstallTimeoutMs)) {
        p.kill();
        p.waitForFinished();
        fail(with_log(QStringLiteral("Setting up the private database server's data folder took too long."), log));
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        fail(with_log(QStringLiteral("Setting up the private database server's data folder in %1 failed.")
                          .arg(QDir::toNativeSeparators(fresh)),
                      log));
    if (!QDir().rename(fresh, data_dir(dir)))
        fail(QStringLiteral("Could not move %1 to %2.").arg(fresh, data_dir(dir)));
}

qint64 start_server(const QString& dir, int port) {
    const QString server = find_program({QStringLiteral("mariadbd"), QStringLiteral("mysqld")});
    if (server.isEmpty())
        fail(QStringLiteral("The database server program (mariadbd) was not found. Install the package mariadb-server."));
    QStringList args{QStringLiteral("--no-defaults"),
                     QStringLiteral("--datadir=") + data_dir(dir),
                     QStringLiteral("--port=%1").arg(port),
                     QStringLiteral("--bind-address=127.0.0.1"),
                     QStringLiteral("--socket=") + socket_file(dir),
                     QStringLiteral("--pid-file=") + pid_file(dir),
                     QStringLiteral("--log-error=") + error_log(dir),
                     QStringLiteral("--lower-case-table-names=1"),
                     QStringLiteral("--character-set-server=utf8mb4"),
                     QStringLiteral("--collation-server=utf8mb4_uca1400_as_ci")};
    args << server_sizing_args(machine_memory_bytes(), install_settings().server_memory_percent);
    if (running_as_root()) args << QStringLiteral("--user=root");
    QProcess p;
    p.setProgram(server);
    p.setArguments(args);
    p.setWorkingDirectory(dir);
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(dir + QStringLiteral("/mariadbd.out"), QIODevice::Append);
    qint64 pid = 0;
    if (!p.startDetached(&pid)) fail(QStringLiteral("Could not start %1.").arg(server));
    return pid;
}

void wait_until_answers(const QString& dir, int port, qint64 pid) {
    QDeadlineTimer deadline(kStartTimeoutMs);
    while (!server_answers(QStringLiteral("127.0.0.1"), port, 250)) {
        if (!process_alive(pid)) {
            // The detached start forks once more: the server's own id is in its pid file.
            const qint64 server_pid = pid_from_file(dir);
            if (server_pid > 0 && server_pid != pid && process_alive(server_pid)) {
                pid = server_pid;
                continue;
            }
            if (server_answers(QStringLiteral("127.0.0.1"), port, 250)) return;
            fail(with_log(QStringLiteral("The private database server stopped while starting."), error_log(dir)));
        }
        if (deadline.hasExpired())
            fail(with_log(QStringLiteral("The private database server did not answer on port %1 within %2 seconds.")
                              .arg(port)
                              .arg(kStartTimeoutMs / 1000),
                          error_log(dir)));
        QThread::msleep(100);
    }
}

// First use: every root account and the configured user get the configured password. Touches
// only the server whose data folder is ours; returns false for any other.
bool set_accounts(const QString& dir, int port, const QString& user, const QString& password) {
    Db admin(QStringLiteral("tavro_local_server_setup"));
    DbParams p;
    p.host = QStringLiteral("127.0.0.1");
    p.port = port;
    p.user = QStringLiteral("root");
    try {
        admin.open(p);   // the fresh server's root has no password yet
    } catch (const DbError& e) {
        if (e.number() != kAccessDenied) throw;
        // An earlier run got as far as setting root's password.
        p.user = user;
        p.password = password;
        admin.open(p);
    }
    const QString served = QDir(admin.scalar(QStringLiteral("SELECT @@datadir")).toString()).canonicalPath();
    if (served.isEmpty() || served != QDir(data_dir(dir)).canonicalPath()) return false;
    const QString pw = admin.quoted_literal(password);
    auto account = [&](const QString& u, const QString& h) {
        return admin.quoted_literal(u) + QLatin1Char('@') + admin.quoted_literal(h);
    };
    for (const QSqlRecord& r : admin.records(QStringLiteral("SELECT user, host FROM mysql.user WHERE user = 'root'")))
        admin.execute(QStringLiteral("ALTER USER %1 IDENTIFIED BY %2").arg(account(r.value(0).toString(), r.value(1).toString()), pw));
    if (user != QLatin1String("root")) {
        for (const QString h : {QStringLiteral("localhost"), QStringLiteral("127.0.0.1")}) {
            const QString a = account(user, h);
            admin.execute(QStringLiteral("CREATE USER IF NOT EXISTS %1 IDENTIFIED BY %2").arg(a, pw));
            admin.execute(QStringLiteral("ALTER USER %1 IDENTIFIED BY %2").arg(a, pw));
            admin.execute(QStringLiteral("GRANT ALL PRIVILEGES ON *.* TO %1 WITH GRANT OPTION").arg(a));
        }
    }
    admin.close();
    return true;
}

} // namespace

bool is_local_address(const QString& host) {
    const QString h = host.trimmed();
    if (h.isEmpty() || h.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    static const QRegularExpression v4(QStringLiteral("^127(\\.\\d{1,3}){3}$"));
    return v4.match(h).hasMatch();
}

bool server_answers(const QString& host, int port, int timeout_ms) {
    QTcpSocket s;
    s.connectToHost(loopback(host), static_cast<quint16>(port));
    const bool ok = s.waitForConnected(timeout_ms);
    s.abort();
    return ok;
}

qint64 machine_memory_bytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long page_size = sysconf(_SC_PAGE_SIZE);
    return pages > 0 && page_size > 0 ? qint64(pages) * page_size : 0;
}

QStringList server_sizing_args(qint64 machine_bytes, int percent) {
    constexpr qint64 kMiB = 1024 * 1024;
    // A year of a busy market (a million sale lines and their keys) is about 1 GiB: the buffer
    // pool takes the share of memory, at least the server's default 128 MiB; temporary tables of
    // the per-party sums stay in memory up to a sixteenth of it.
    const qint64 share_mib = machine_bytes > 0 ? machine_bytes / kMiB * std::clamp(percent, 1, 90) / 100 : 0;
    const qint64 pool = std::max<qint64>(share_mib, 128);
    const qint64 temp = std::clamp<qint64>(pool / 16, 32, 1024);
    const qint64 log = std::clamp<qint64>(pool / 4, 96, 2048);
    return {QStringLiteral("--innodb-buffer-pool-size=%1M").arg(pool),
            QStringLiteral("--innodb-log-file-size=%1M").arg(log),
            QStringLiteral("--tmp-table-size=%1M").arg(temp),
            QStringLiteral("--max-heap-table-size=%1M").arg(temp),
            // Every committed change is on disk before the commit returns.
            QStringLiteral("--innodb-flush-log-at-trx-commit=1"),
            QStringLiteral("--innodb-doublewrite=1")};
}

QString local_server_dir() { return paths::home() + QStringLiteral("/mysql"); }

void ensure_local_server(const QString& host, int port, const QString& user, const QString& password) {
    if (!is_local_address(host)) return;
    if (port <= 0 || port > 65535) fail(QStringLiteral("The database port %1 is not a valid port number.").arg(port));
    const QString dir = local_server_dir();
    // A server of ours that was started but never got its accounts (the program was stopped in
    // between) is finished now; any other server that answers is left alone.
    auto accounts_pending = [&] {
        return process_alive(pid_from_file(dir)) && !QFileInfo::exists(accounts_marker(dir));
    };
    if (server_answers(host, port) && !accounts_pending()) return;
    if (user.trimmed().isEmpty()) fail(QStringLiteral("The database user setting is empty."));

    if (!QDir().mkpath(dir))
        fail(QStringLiteral("Could not create the folder %1 for the private database server.").arg(QDir::toNativeSeparators(dir)));

    // Two copies of the program starting at once must not both set the server up.
    QLockFile lock(dir + QStringLiteral("/start.lock"));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(kInstallTimeoutMs + kStartTimeoutMs))
        fail(QStringLiteral("Another copy of the program is starting the private database server; try again in a moment."));

    if (!server_answers(host, port)) {
        if (!QFileInfo::exists(data_dir(dir) + QStringLiteral("/mysql"))) {
            if (QFileInfo::exists(data_dir(dir)))
                fail(QStringLiteral("The folder %1 exists but holds no database server data; move it away and start again.")
                         .arg(QDir::toNativeSeparators(data_dir(dir))));
            QFile::remove(accounts_marker(dir));
            install_data(dir);
        }
        wait_until_answers(dir, port, start_server(dir, port));
    }
    if (QFileInfo::exists(accounts_marker(dir))) return;
    bool done = false;
    try {
        done = set_accounts(dir, port, user, password);
    } catch (const DbError& e) {
        fail(QStringLiteral("Could not set the database accounts of the private server: %1").arg(e.text()));
    }
    if (!done) return;
    QFile marker(accounts_marker(dir));
    if (marker.open(QIODevice::WriteOnly)) marker.write("accounts set from the installation settings\n");
}

} // namespace tavro
