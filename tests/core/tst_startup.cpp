// Start-up: configuration files, database names, the connection text, the failure path and a
// whole start-up (and first run) against the test server.
#include <QtTest>

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include "core/access_code.h"
#include "core/firm.h"
#include "core/passwords.h"
#include "core/setup_access.h"
#include "core/startup.h"
#include "core/state.h"
#include "platform/app/end_program.h"
#include "platform/clock/clock.h"
#include "platform/db/install_settings.h"
#include "platform/db/local_server.h"
#include "platform/dialogs/dialogs.h"
#include "platform/files/paths.h"
#include "platform/forms/registry.h"
#include "platform/text/vb.h"
#include "support/test_db.h"
#include "support/test_env.h"

using namespace tavro;

namespace {

// A fresh installation root with the configuration files of a working installation and the
// database settings of the test server; MYDATA.TXT, when given, in a program folder of its own.
struct Installation {
    TestHome home;
    QTemporaryDir program_dir;
    explicit Installation(const QByteArray& ip = "127.0.0.1\r\n") {
        home.write_file(kIpFile, ip);
        home.write_file(kSmsMessageFile, "Your bill is ready\r\n");
        home.write_file(kSmsPortFile, " 3 \r\n");
        const DbParams server = test_server_params();
        save_install_settings({server.user, server.password, server.port, false});
        paths::set_program_dir(program_dir.path());
    }
    ~Installation() { paths::set_program_dir({}); }
    void write_prefix(const QByteArray& line) const {
        QFile f(program_dir.path() + "/MYDATA.TXT");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(line);
    }
};

// Watches the program's end and every dialog for the life of a test.
struct Watch {
    ScriptedDialogs dialogs;
    int end_code = -1;
    Watch() {
        reset_end_program_requested();
        set_end_program_hook([this](int code) { end_code = code; });
    }
    ~Watch() { set_end_program_hook({}); }
};

} // namespace

class TstStartup : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        server_address.clear();
        db_prefix.clear();
        startup_db_name.clear();
        if (db_conn.is_open()) db_conn.close();
    }

    void server_address_is_the_last_value_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("two lines") << QByteArray("10.0.0.5\r\n10.0.0.9\r\n") << QStringList{"10.0.0.5", "10.0.0.9"};
        QTest::newRow("comma") << QByteArray("10.0.0.5,10.0.0.7") << QStringList{"10.0.0.5", "10.0.0.7"};
        QTest::newRow("quoted") << QByteArray("\"server one\" , \"10.0.0.3\"\n")
                                << QStringList{"server one", "10.0.0.3"};
        QTest::newRow("blanks around") << QByteArray("  dbhost  \r\n") << QStringList{"dbhost"};
        QTest::newRow("empty lines passed over") << QByteArray("10.0.0.5\r\n\r\n\r\n") << QStringList{"10.0.0.5"};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
    }
    void server_address_is_the_last_value() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, values);
        QCOMPARE(delimited_values(content), values);

        TestHome home;
        home.write_file(kIpFile, content);
        read_server_address();
        QCOMPARE(server_address, values.isEmpty() ? QString() : values.last());
    }

    void missing_address_file_is_file_not_found() {
        TestHome home;
        try {
            read_server_address();
            QFAIL("no error");
        } catch (const VbError& e) {
            QCOMPARE(e.number(), 53);
        }
    }

    void port_conversion_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("port");
        QTest::newRow("blanks around") << " 3 " << 3;
        QTest::newRow("not a number") << "COM3" << 0;
        QTest::newRow("half down to even") << "4.5" << 4;
        QTest::newRow("half up to even") << "5.5" << 6;
        QTest::newRow("trailing text") << "12abc" << 12;
    }
    void port_conversion() {
        QFETCH(QString, line);
        QFETCH(int, port);
        QCOMPARE(port_from_text(line), port);
    }

    void port_outside_sixteen_bits_overflows() {
        QVERIFY_THROWS_EXCEPTION(VbError, port_from_text("40000"));
    }

    void database_name_by_date_and_prefix_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("database");
        QTest::newRow("prefix") << QDate(2021, 2, 15) << true << "qd_tavro_mis_" << "qd_tavro_mis_20202021";
        QTest::newRow("prefix, early year") << QDate(2015, 2, 15) << true << "qd_" << "qd_20202021";
        QTest::newRow("2021") << QDate(2021, 2, 15) << false << "" << "tavro_mis_20202021";
        QTest::newRow("Feb 2015") << QDate(2015, 2, 15) << false << "" << "tavro_mis_20172018";
        QTest::newRow("Mar 2015") << QDate(2015, 3, 31) << false << "" << "tavro_mis_20172018";
        QTest::newRow("Apr 2015") << QDate(2015, 4, 15) << false << "" << "tavro_mis_20202021";
        QTest::newRow("Jan 2016") << QDate(2016, 1, 10) << false << "" << "tavro_mis_20202021";
    }
    void database_name_by_date_and_prefix() {
        QFETCH(QDate, today);
        QFETCH(bool, present);
        QFETCH(QString, prefix);
        QFETCH(QString, database);
        QCOMPARE(startup_database_for(today, present, prefix), database);
    }

    void connection_text() {
        QCOMPARE(build_conn_string("10.0.0.9", "tavro_mis_20202021", "root", "pw", DatabaseKeySpacing::BlankAfterEquals),
                 QString("DRIVER={MySQL ODBC 3.51 Driver};SERVER=10.0.0.9 ;DATABASE= tavro_mis_20202021;UID=root;"
                         "PWD=pw;OPTION=3;PORT=3306;"));
        QCOMPARE(build_conn_string("h", "qd_20202021", "u", "p", DatabaseKeySpacing::NoBlank),
                 QString("DRIVER={MySQL ODBC 3.51 Driver};SERVER=h ;DATABASE=qd_20202021;UID=u;PWD=p;OPTION=3;PORT=3306;"));
    }

    void server_params_from_the_address_and_the_settings() {
        TestHome home;
        save_install_settings({"clerk", "pw1", 3310, false});
        server_address = "10.0.0.9";
        const DbParams p = server_params("tavro_mis_20202021");
        QCOMPARE(p.host, QString("10.0.0.9"));
        QCOMPARE(p.port, 3310);
        QCOMPARE(p.user, QString("clerk"));
        QCOMPARE(p.password, QString("pw1"));
        QCOMPARE(p.database, QString("tavro_mis_20202021"));
        QCOMPARE(conn_string_for(server_address, p.database, DatabaseKeySpacing::BlankAfterEquals),
                 QString("DRIVER={MySQL ODBC 3.51 Driver};SERVER=10.0.0.9 ;DATABASE= tavro_mis_20202021;UID=clerk;"
                         "PWD=pw1;OPTION=3;PORT=3306;"));
    }

    void file_exists_only_for_readable_files() {
        TestHome home;
        const QString file = home.write_file("c:\\tavrox\\a.txt", "x");
        QVERIFY(file_exists(file));
        QVERIFY(file_exists("C:\\TAVROX\\A.TXT"));   // old path, any case
        QVERIFY(!file_exists(home.file("c:\\tavrox")));
        QVERIFY(!file_exists(""));
        QVERIFY(!file_exists(home.file("c:\\tavrox\\missing.txt")));
        QFile::setPermissions(file, QFileDevice::WriteOwner);
        if (!QFile(file).open(QIODevice::ReadOnly)) QVERIFY(!file_exists(file));   // not when running as root
    }

    void startup_failure_shows_one_message_and_ends_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");   // "-" removes the file
        QTest::addColumn<int>("number");
        QTest::newRow("no message.txt") << kSmsMessageFile << QByteArray("-") << 53;
        QTest::newRow("empty message.txt") << kSmsMessageFile << QByteArray() << 62;
        QTest::newRow("empty port.txt") << kSmsPortFile << QByteArray() << 62;
        QTest::newRow("port overflow") << kSmsPortFile << QByteArray("99999\r\n") << 6;
        QTest::newRow("no IP.DAT") << kIpFile << QByteArray("-") << 53;
    }
    void startup_failure_shows_one_message_and_ends() {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(int, number);
        Installation inst;
        if (content == "-")
            QFile::remove(inst.home.file(file));
        else
            inst.home.write_file(file, content);
        Watch watch;

        set_program_title("Tavro");
        QVERIFY(!run_startup());
        QCOMPARE(int(watch.dialogs.shown().size()), 1);
        QVERIFY2(watch.dialogs.shown().front().text.contains(QString::number(number)),
                 qPrintable(watch.dialogs.shown().front().text));
        QCOMPARE(watch.dialogs.shown().front().title, kProgramTitle);   // the failure carries the program's title
        QVERIFY(end_program_requested());
        QVERIFY(watch.end_code != 0);
        QVERIFY(!db_conn.is_open());
    }

    void unreachable_server_ends_start_up() {
        Installation inst("\"127.0.0.1\"\r\n");
        InstallSettings s = install_settings();
        s.db_port = 1;   // nothing listens there
        save_install_settings(s);
        inst.write_prefix("tvt_nowhere_\r\n");
        Watch watch;
        QVERIFY(!run_startup());
        QCOMPARE(int(watch.dialogs.shown().size()), 1);
        QVERIFY(end_program_requested());
    }

    void bad_prefix_is_refused() {
        Installation inst;
        inst.write_prefix("x`; drop database y; --\r\n");
        Watch watch;
        QVERIFY(!run_startup());
        QCOMPARE(int(watch.dialogs.shown().size()), 1);
        QVERIFY(!db_conn.is_open());
    }

    void whole_start_up_on_the_prefix_database() {
        const QString prefix = unique_test_database_name("st") + "_";
        TestDatabaseOptions options;
        options.name = prefix + "20202021";
        options.open_db_conn = false;
        TestDatabase tdb(options);
        {
            std::unique_ptr<Db> db = tdb.second_connection();
            db->execute("insert into parameter (code, field_name, field_value) values ('MTAX', 'Mandi', 1.50), "
                        "(' comm ', 'Commission', 6)");
            db->execute("insert into setup (agent, round_paise, firm_code, total_firm) values (5, 0.5, 'KT', 3)");
            db->execute("insert into company (code, name, active, priority) values ('F1', 'FIRM ONE', 1, 0)");
        }
        Installation inst(test_server_params().host.toLatin1() + "\r\n");
        inst.write_prefix("  " + prefix.toLatin1() + "  \r\n");
        FixedClock clock("15/02/2021");
        Watch watch;

        const bool main_window_built = registered_forms().contains("frm_main", Qt::CaseInsensitive);
        QCOMPARE(run_startup(), main_window_built);
        if (!main_window_built) {
            QCOMPARE(int(watch.dialogs.shown().size()), 1);
            QVERIFY(watch.dialogs.shown().front().text.contains("frm_main"));
        }

        QCOMPARE(server_address, test_server_params().host);
        QCOMPARE(sms_text, QString("Your bill is ready"));
        QCOMPARE(sms_port, 3);
        QCOMPARE(today_text, QString("15/02/2021"));
        QCOMPARE(db_prefix, prefix);
        QCOMPARE(startup_db_name, prefix + "20202021");
        QVERIFY(conn_string.startsWith("DRIVER={MySQL ODBC 3.51 Driver};SERVER=" + server_address + " ;DATABASE= " +
                                       prefix + "20202021;UID="));
        QVERIFY(conn_string.endsWith(";OPTION=3;PORT=3306;"));
        QVERIFY(db_conn.is_open());
        QCOMPARE(db_conn.database_name(), prefix + "20202021");
        QCOMPARE(search_kind, QString("0"));
        QCOMPARE(program_title(), kProgramTitle);
        QCOMPARE(date_format, QString("dd/mm/yyyy"));
        QCOMPARE(param_mtax, 1.5);
        QCOMPARE(param_comm, 6.0);
        QCOMPARE(access_code, access_code_for(QDate(2021, 2, 15)));
        QVERIFY(setup_hide_on_load);
        QCOMPARE(setup_int("agent"), 1);
        QCOMPARE(variant_code, QString("KT"));
        QCOMPARE(setup_int("tot_firms"), 3);
        QCOMPARE(setup_text("txt_mtax"), QString("1.5"));
        if (main_window_built) {
            QCOMPARE(int(watch.dialogs.shown().size()), 0);
            QVERIFY(!end_program_requested());
        }
    }

    void first_run_makes_the_installation_and_the_demo_books() {
        const QString host = test_server_params().host;
        if (!is_local_address(host)) QSKIP("the first run writes this machine's address");
        TestHome home;
        QTemporaryDir program_dir;
        paths::set_program_dir(program_dir.path());
        const DbParams server = test_server_params();
        save_install_settings({server.user, server.password, server.port, false});
        const QString prefix = unique_test_database_name("fr") + "_";
        {
            QFile f(program_dir.path() + "/MYDATA.TXT");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(prefix.toLatin1() + "\r\n");
        }
        TestDatabaseOptions options;
        options.with_schema = false;
        options.open_db_conn = false;
        TestDatabase guard(options, "frg");   // drops the demo database with it
        guard.also_drop(prefix + "20202021");
        const QString this_year = prefix + financial_year_of(clock::today().year(), clock::today().month());
        guard.also_drop(this_year);
        QVERIFY(is_first_run());
        Watch watch;

        run_startup();
        paths::set_program_dir({});

        QVERIFY(QFile::exists(home.file(kIpFile)));
        QVERIFY(QFile::exists(home.file(kSmsMessageFile)));
        QVERIFY(QFile::exists(home.file(kSmsPortFile)));
        QCOMPARE(sms_port, 1);
        QCOMPARE(sms_text, QString());
        QVERIFY(!is_first_run());
        QCOMPARE(db_conn.database_name(), prefix + "20202021");
        QCOMPARE(db_conn.scalar("select count(*) from company where active = 1").toInt(), 1);
        QVERIFY(db_conn.scalar("select count(*) from tbl_client").toInt() >= 3);
        QCOMPARE(db_conn.scalar("select count(*) from rep_name").toInt(), 9);
        const QString stored = db_conn.scalar("select password from `user` where name = 'ADMIN'").toString();
        QVERIFY(stored.startsWith("pbkdf2-sha256$"));
        QVERIFY(check_password(stored, " admin "));
        // The first password is an installation setting that the clerk can see and change.
        QCOMPARE(QSettings(paths::settings_file(), QSettings::IniFormat).value("demo/admin_password").toString(),
                 QString("ADMIN"));
        QVERIFY(param_mtax > 0);   // the demo's parameters were loaded
        QVERIFY(!access_code.isEmpty());
        // The login offers the year holding today first: its books are there, with the ADMIN user
        // and an account-group tree for new parties.
        Db year("first_run_year");
        year.open(database_params(install_settings(), server.host, this_year));
        QCOMPARE(year.scalar("select count(*) from `user` where name = 'ADMIN'").toInt(), 1);
        QVERIFY(year.scalar("select count(*) from acgroup where ordno = 'J61'").toInt() == 1);
        year.close();
    }

    void access_code_depends_on_the_installation() {
        QString first, first_next_day;
        {
            TestHome home;
            first = access_code_for(QDate(2021, 2, 15));
            QCOMPARE(first.size(), 8);
            QCOMPARE(access_code_for(QDate(2021, 2, 15)), first);   // stable for the day
            first_next_day = access_code_for(QDate(2021, 2, 16));
            QVERIFY(first_next_day != first);
        }
        TestHome other;
        QVERIFY(access_code_for(QDate(2021, 2, 15)) != first);   // another secret, another code
    }

    void access_code_is_asked_masked_and_shown_to_admin_only() {
        TestHome home;
        access_code = access_code_for(QDate(2021, 2, 15));
        ScriptedDialogs dialogs;
        dialogs.type(access_code.toLower());
        QVERIFY(!ask_access_code());   // exact text only
        dialogs.type(access_code);
        QVERIFY(ask_access_code());
        QCOMPARE(dialogs.shown().front().kind, ShownDialog::Masked);
        QCOMPARE(dialogs.shown().front().text, QString("Enter Password"));
        QVERIFY(!dialogs.shown().front().text.contains(access_code));

        dialogs.clear();
        user_is_admin = false;
        QVERIFY(!show_access_code());
        QVERIFY(!dialogs.messages().join(' ').contains(access_code));
        user_is_admin = true;
        QVERIFY(show_access_code());
        QVERIFY(dialogs.messages().last().contains(access_code));
        user_is_admin = false;
    }
};

QTEST_MAIN(TstStartup)
#include "tst_startup.moc"
