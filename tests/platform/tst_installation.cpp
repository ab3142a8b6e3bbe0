// The installation's settings file and the self-managed database server.
#include "platform/db/db.h"
#include "platform/db/install_settings.h"
#include "platform/db/local_server.h"
#include "platform/files/paths.h"
#include "support/test_env.h"

#include <QFile>
#include <QSettings>
#include <QTcpServer>
#include <QtTest>

#include <csignal>

using namespace tavro;

namespace {

int free_port() {
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0)) return 0;
    return s.serverPort();
}

qint64 private_server_pid() {
    QFile f(local_server_dir() + QStringLiteral("/mariadbd.pid"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
}

// Stops the private server a test started, whatever the test's outcome.
struct StopPrivateServer {
    ~StopPrivateServer() {
        const qint64 pid = private_server_pid();
        if (pid <= 0) return;
        ::kill(static_cast<pid_t>(pid), SIGTERM);
        QDeadlineTimer deadline(30000);
        while (::kill(static_cast<pid_t>(pid), 0) == 0 && !deadline.hasExpired()) QThread::msleep(50);
    }
};

} // namespace

class TstInstallation : public QObject {
    Q_OBJECT

private slots:
    void settings_written_with_defaults() {
        TestHome home;
        const InstallSettings s = install_settings();
        QCOMPARE(s.db_user, QStringLiteral("root"));
        QCOMPARE(s.db_password, QStringLiteral("kandelup"));
        QCOMPARE(s.db_port, 3306);
        QVERIFY(s.manage_local_server);
        const QString file = paths::settings_file();
        QCOMPARE(file, home.path() + QStringLiteral("/tavrox/tavro.ini"));
        QVERIFY(QFile::exists(file));
        // It holds a password: its owner only.
        QCOMPARE(QFile::permissions(file) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        QSettings ini(file, QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("database/user")).toString(), QStringLiteral("root"));
        QCOMPARE(ini.value(QStringLiteral("database/port")).toInt(), 3306);
    }

    void settings_read_as_written_data() {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("manage");
        QTest::addColumn<int>("expected_port");
        QTest::addColumn<bool>("expected_manage");
        QTest::newRow("changed") << "3310" << "false" << 3310 << false;
        QTest::newRow("no") << "3306" << "no" << 3306 << false;
        QTest::newRow("zero") << "3306" << "0" << 3306 << false;
        QTest::newRow("true") << "3306" << "true" << 3306 << true;
        QTest::newRow("port not a number") << "abc" << "yes" << 3306 << true;
        QTest::newRow("port out of range") << "70000" << "yes" << 3306 << true;
    }
    void settings_read_as_written() {
        QFETCH(QString, port);
        QFETCH(QString, manage);
        QFETCH(int, expected_port);
        QFETCH(bool, expected_manage);
        TestHome home;
        home.write_file(QStringLiteral("c:\\tavrox\\tavro.ini"),
                        "[database]\nuser=clerk\npassword=\"p;a=ss'\\\\x\"\nport=" + port.toLatin1() +
                            "\nmanage_local_server=" + manage.toLatin1() + "\n");
        const InstallSettings s = install_settings();
        QCOMPARE(s.db_user, QStringLiteral("clerk"));
        QCOMPARE(s.db_password, QStringLiteral("p;a=ss'\\x"));
        QCOMPARE(s.db_port, expected_port);
        QCOMPARE(s.manage_local_server, expected_manage);
    }

    void settings_saved_and_read_back() {
        TestHome home;
        InstallSettings s;
        s.db_user = QStringLiteral("office");
        s.db_password = QStringLiteral("a \"b\" ;#c");
        s.db_port = 3309;
        s.manage_local_server = false;
        save_install_settings(s);
        const InstallSettings r = install_settings();
        QCOMPARE(r.db_user, s.db_user);
        QCOMPARE(r.db_password, s.db_password);
        QCOMPARE(r.db_port, 3309);
        QCOMPARE(r.manage_local_server, false);
        const DbParams p = database_params(r, QStringLiteral(" 10.0.0.9 "), QStringLiteral("tavro_mis_20202021"));
        QCOMPARE(p.host, QStringLiteral("10.0.0.9"));
        QCOMPARE(p.port, 3309);
        QCOMPARE(p.user, s.db_user);
        QCOMPARE(p.password, s.db_password);
        QCOMPARE(p.database, QStringLiteral("tavro_mis_20202021"));
    }

    void local_addresses_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("local");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("localhost") << "LocalHost" << true;
        QTest::newRow("loopback") << "127.0.0.1" << true;
        QTest::newRow("other loopback") << " 127.1.2.3 " << true;
        QTest::newRow("office server") << "10.0.0.9" << false;
        QTest::newRow("name") << "server1" << false;
        QTest::newRow("not quite loopback") << "127.0.0.1.example.com" << false;
    }
    void local_addresses() {
        QFETCH(QString, host);
        QFETCH(bool, local);
        QCOMPARE(is_local_address(host), local);
    }

    void answering_server_is_left_alone() {
        TestHome home;
        QTcpServer listener;
        QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
        const int port = listener.serverPort();
        QVERIFY(server_answers(QStringLiteral("localhost"), port));
        ensure_local_server(QStringLiteral("127.0.0.1"), port, QStringLiteral("root"), QStringLiteral("x"));
        // Another machine's address is never ours to start.
        ensure_local_server(QStringLiteral("10.0.0.9"), free_port(), QStringLiteral("root"), QStringLiteral("x"));
        QVERIFY(!QFile::exists(local_server_dir() + QStringLiteral("/data")));
        listener.close();
        QVERIFY(!server_answers(QStringLiteral("127.0.0.1"), port, 500));
    }

    void foreign_data_folder_is_not_overwritten() {
        TestHome home;
        QVERIFY(QDir().mkpath(local_server_dir() + QStringLiteral("/data/something")));
        try {
            ensure_local_server(QStringLiteral("127.0.0.1"), free_port(), QStringLiteral("root"), QStringLiteral("x"));
            QFAIL("started over a foreign folder");
        } catch (const std::runtime_error& e) {
            QVERIFY(QString::fromUtf8(e.what()).contains(QLatin1String("holds no database server data")));
        }
        QVERIFY(QFile::exists(local_server_dir() + QStringLiteral("/data/something")));
    }

    void private_server_started_once_with_accounts() {
        TestHome home;
        StopPrivateServer stop;
        const int port = free_port();
        QVERIFY(port > 0);
        const QString password = QStringLiteral("s3cr'et\\ \"x\"");
        ensure_local_server(QStringLiteral("localhost"), port, QStringLiteral("clerk"), password);
        QVERIFY(server_answers(QStringLiteral("127.0.0.1"), port));
        const qint64 pid = private_server_pid();
        QVERIFY(pid > 0);

        DbParams p;
        p.host = QStringLiteral("127.0.0.1");
        p.port = port;
        p.user = QStringLiteral("clerk");
        p.password = password;
        Db clerk(QStringLiteral("tst_private_clerk"));
        clerk.open(p);   // would refuse a server that compares table names by case
        QCOMPARE(clerk.scalar(QStringLiteral("SELECT @@lower_case_table_names")).toInt(), 1);
        QCOMPARE(clerk.scalar(QStringLiteral("SELECT @@bind_address")).toString(), QStringLiteral("127.0.0.1"));
        clerk.execute(QStringLiteral("CREATE DATABASE tst_private"));   // full rights

        // No root account is left without the password.
        Db root(QStringLiteral("tst_private_root"));
        p.user = QStringLiteral("root");
        p.password.clear();
        QVERIFY_THROWS_EXCEPTION(DbError, root.open(p));
        p.password = password;
        root.open(p);

        // The next start finds the running server and changes nothing.
        ensure_local_server(QStringLiteral("127.0.0.1"), port, QStringLiteral("clerk"), password);
        QCOMPARE(private_server_pid(), pid);

        // After the server has stopped (a restart of the machine), the next start brings the
        // same data back up, accounts and books included.
        clerk.close();
        root.close();
        ::kill(static_cast<pid_t>(pid), SIGTERM);
        QTRY_VERIFY_WITH_TIMEOUT(::kill(static_cast<pid_t>(pid), 0) != 0, 30000);
        QVERIFY(!server_answers(QStringLiteral("127.0.0.1"), port, 500));
        ensure_local_server(QStringLiteral("127.0.0.1"), port, QStringLiteral("clerk"), password);
        QVERIFY(private_server_pid() != pid);
        p.user = QStringLiteral("clerk");
        clerk.open(p);
        QVERIFY(clerk.scalar(QStringLiteral("SHOW DATABASES LIKE 'tst_private'")).isValid());
    }
};

QTEST_GUILESS_MAIN(TstInstallation)
#include "tst_installation.moc"
