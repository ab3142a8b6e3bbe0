// The program binary itself, started on a virtual screen against the test server and told to
// quit: it ends with status 0, its connections closed in order (no crash in the teardown).
#include "platform/db/db.h"
#include "platform/db/install_settings.h"
#include "support/test_db.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QSqlRecord>
#include <QtTest>

#include <csignal>

using namespace tavro;

class TestQuit : public QObject {
    Q_OBJECT

private slots:
    void quit_ends_with_status_zero()
    {
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/tavro");
        if (!QFileInfo(program).isExecutable()) QSKIP("the program is not built beside the tests");

        TestHome home;
        const DbParams server = test_server_params();
        InstallSettings settings;
        settings.db_user = server.user;
        settings.db_password = server.password;
        settings.db_port = server.port;
        settings.manage_local_server = false;
        save_install_settings(settings);

        // A first run makes the demo books; those this run made go again at the end.
        Db admin(QStringLiteral("tst_quit_admin"));
        admin.open(server);
        const auto existing = [&admin] {
            QStringList names;
            for (const QSqlRecord& r : admin.records(QStringLiteral("SHOW DATABASES LIKE 'tavro\\_mis\\_%'")))
                names << r.value(0).toString();
            return names;
        };
        const QStringList before = existing();

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TAVRO_HOME"), home.path());
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, {});
        QVERIFY(p.waitForStarted());
        // Up once the first run has written its files and the login has its books.
        const QString ip_file = home.file(QStringLiteral("c:\\tavrox\\IP.DAT"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(ip_file) && !existing().isEmpty(), 60000);
        QTest::qWait(500);
        QVERIFY2(p.state() == QProcess::Running, p.readAll().constData());
        ::kill(pid_t(p.processId()), SIGTERM);
        QVERIFY2(p.waitForFinished(60000), "the program did not end");
        const QByteArray output = p.readAll();
        QVERIFY2(p.exitStatus() == QProcess::NormalExit, output.constData());
        QCOMPARE(p.exitCode(), 0);

        for (const QString& name : existing())
            if (!before.contains(name)) admin.execute(QStringLiteral("DROP DATABASE ") + quoted_identifier(name));
    }
};

QTEST_GUILESS_MAIN(TestQuit)
#include "tst_quit.moc"
