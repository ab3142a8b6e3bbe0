// Backup and restore: the backup target, the batch file started with its two arguments, and a
// restore that says what it really did.
#include <QtTest>

#include <QProcess>
#include <QStandardPaths>

#include "core/state.h"
#include "main/backup.h"
#include "support/test_env.h"
#include "platform/files/paths.h"
#include "fresh_form.h"
#include "support/keys.h"

using namespace tavro;

class TstBackup : public QObject {
    Q_OBJECT
    std::unique_ptr<TestHome> home;

    static backres& fresh_window() { return test::fresh_form<backres>(); }
    // A backup archive holding the named files (each with its own name as content).
    QString make_archive(const QString& archive_name, const QStringList& files) {
        const QString zip = QStandardPaths::findExecutable(QStringLiteral("zip"));
        if (zip.isEmpty()) return {};
        QDir work(home->path());
        work.mkpath(QStringLiteral("src"));
        const QString archive = home->file(QStringLiteral("c:\\backup\\Wed\\") + archive_name);
        QStringList args{QStringLiteral("-j"), QStringLiteral("-q"), archive};
        QDir().mkpath(QFileInfo(archive).path());
        for (const QString& f : files) {
            const QString p = work.filePath(QStringLiteral("src/") + f);
            QFile out(p);
            if (!out.open(QIODevice::WriteOnly)) return {};
            out.write(f.toLatin1());
            out.close();
            args << p;
        }
        if (QProcess::execute(zip, args) != 0) return {};
        return archive;
    }
    static QString read_file(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

private slots:
    void init() {
        home = std::make_unique<TestHome>();
        user_is_admin = true;
        access_code = QStringLiteral("C0DE1234");
    }
    void cleanup() {
        if (auto* f = form_if_exists<backres>()) f->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        home.reset();
    }

    void target_data() {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("target");
        const QDate wed(2020, 4, 15);
        QTest::newRow("afternoon") << QDateTime(wed, QTime(14, 35, 7)) << "c:\\backup\\Wed\\15-041-3";
        QTest::newRow("same digits later") << QDateTime(wed, QTime(19, 30, 0)) << "c:\\backup\\Wed\\15-041-3";
        QTest::newRow("morning") << QDateTime(wed, QTime(9, 5, 0)) << "c:\\backup\\Wed\\15-040-0";
        QTest::newRow("sunday") << QDateTime(QDate(2020, 4, 19), QTime(23, 59, 0)) << "c:\\backup\\Sun\\19-042-5";
    }
    void target() {
        QFETCH(QDateTime, at);
        QFETCH(QString, target);
        QCOMPARE(backup_target(at), target);
    }

    void backup_starts_the_batch_file() {
        FixedClock clock(QDateTime(QDate(2020, 4, 15), QTime(14, 35, 7)));
        const QString script = home->write_file(
            QStringLiteral("c:\\dataex\\pkzip\\myzip.bat"),
            "#!/bin/sh\nprintf '%s\\n' \"$1\" \"$2\" > \"$(dirname \"$0\")/args.tmp\"\n"
            "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args.txt\"\n");
        QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
        ScriptedDialogs dialogs;
        backres& f = fresh_window();
        test::click(f.back);
        const QString args_file = QFileInfo(script).dir().filePath(QStringLiteral("args.txt"));
        QVERIFY(test::wait_until([&] { return QFile::exists(args_file); }, 10000));
        const QStringList args = read_file(args_file).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(args, (QStringList{paths::map(QStringLiteral("c:\\backup\\Wed\\15-041-3")),
                                    paths::map(QStringLiteral("c:\\dataex\\*.pdf"))}));
        QVERIFY(QDir(home->file(QStringLiteral("c:\\backup\\Wed"))).exists());
        QVERIFY(dialogs.messages().isEmpty());
    }

    void backup_without_the_batch_file_says_so() {
        ScriptedDialogs dialogs;
        backres& f = fresh_window();
        test::click(f.back);
        QVERIFY(dialogs.last_message().startsWith(QStringLiteral("No backup was taken")));
    }

    void restore_is_for_the_administrator() {
        user_is_admin = false;
        ScriptedDialogs dialogs;
        backres& f = fresh_window();
        test::click(f.rest);
        QCOMPARE(dialogs.last_message(), QStringLiteral("You are not authorise to use this module"));
        QCOMPARE(dialogs.shown().size(), size_t(1));
    }

    void restore_cancelled_or_declined_shows_nothing_more() {
        ScriptedDialogs dialogs;
        backres& f = fresh_window();
        dialogs.choose_file(QString());   // Cancel
        test::click(f.rest);
        QCOMPARE(dialogs.messages().size(), 0);
        QCOMPARE(dialogs.shown().back().title, QStringLiteral("Common Dialog Example"));
        dialogs.choose_file(QStringLiteral("c:\\backup\\Wed\\15-041-3.zip"));
        dialogs.answer(vbNo);
        test::click(f.rest);
        QCOMPARE(dialogs.last_message(),
                 QStringLiteral("You have Selected ( 15-041-3.zip )  to Restore Data\n Proceed"));
        QCOMPARE(dialogs.shown().back().title, QStringLiteral("Data Restore Process"));
        QCOMPARE(dialogs.messages().size(), 1);
        // Yes, then a wrong operator code: nothing.
        dialogs.choose_file(QStringLiteral("c:\\backup\\Wed\\15-041-3.zip"));
        dialogs.answer(vbYes);
        dialogs.type(QStringLiteral("nope"));
        test::click(f.rest);
        QCOMPARE(dialogs.messages().size(), 2);
    }

    void restore_puts_the_statements_back() {
        const QString archive = make_archive(QStringLiteral("15-041-3.zip"), {"a.pdf", "B.PDF", "notes.txt"});
        if (archive.isEmpty()) QSKIP("no zip program here to make an archive");
        if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) QSKIP("no unzip program here");
        home->write_file(QStringLiteral("c:\\dataex\\a.pdf"), "changed since");
        ScriptedDialogs dialogs;
        backres& f = fresh_window();
        dialogs.choose_file(archive);
        dialogs.answer(vbYes);
        dialogs.type(access_code);
        test::click(f.rest);
        QVERIFY2(dialogs.last_message().startsWith(QStringLiteral("Restore Sussecfully")),
                 qPrintable(dialogs.last_message()));
        QVERIFY(dialogs.last_message().contains(QStringLiteral("2 statement file(s)")));
        QCOMPARE(read_file(home->file(QStringLiteral("c:\\dataex\\a.pdf"))), QStringLiteral("a.pdf"));
        QCOMPARE(read_file(home->file(QStringLiteral("c:\\dataex\\B.PDF"))), QStringLiteral("B.PDF"));
        QVERIFY(!QFile::exists(home->file(QStringLiteral("c:\\dataex\\notes.txt"))));
    }

    void restore_that_cannot_restore_says_so_data() {
        QTest::addColumn<QString>("case_");
        QTest::newRow("no extracting program") << "no unzip";
        QTest::newRow("no statements in the archive") << "no pdf";
        QTest::newRow("not an archive") << "broken";
    }
    void restore_that_cannot_restore_says_so() {
        QFETCH(QString, case_);
        QString archive;
        if (case_ == QLatin1String("broken")) {
            archive = home->write_file(QStringLiteral("c:\\backup\\Wed\\x.zip"), "this is no zip file");
        } else {
            archive = make_archive(QStringLiteral("x.zip"), {"notes.txt"});
            if (archive.isEmpty()) QSKIP("no zip program here to make an archive");
        }
        if (case_ != QLatin1String("no unzip") && QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
            QSKIP("no unzip program here");
        ScriptedDialogs dialogs;
        backres& f = fresh_window();
        if (case_ == QLatin1String("no unzip")) f.unzip_program = home->file(QStringLiteral("c:\\nowhere\\unzip"));
        dialogs.choose_file(archive);
        dialogs.answer(vbYes);
        dialogs.type(access_code);
        test::click(f.rest);
        QVERIFY2(dialogs.last_message().startsWith(QStringLiteral("Nothing was restored from ( x.zip )")),
                 qPrintable(dialogs.last_message()));
        QVERIFY(!dialogs.messages().join(QString()).contains(QStringLiteral("Sussecfully")));
    }
};

QTEST_MAIN(TstBackup)
#include "tst_backup.moc"
