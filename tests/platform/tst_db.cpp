// The database layer against a real server: bound values, the lenient session, transactions,
// named locks, checked table names and the schema registry.
#include "platform/db/db.h"
#include "platform/db/schema.h"
#include "support/test_db.h"

#include <QtTest>

using namespace tavro;

namespace {

// The session's modes as a sorted list (the server lists them in its own order).
QStringList session_modes(Db& db) {
    QStringList m = db.scalar(QStringLiteral("SELECT @@SESSION.sql_mode")).toString().split(QLatin1Char(','));
    m.sort();
    return m;
}
QStringList session_modes_expected() {
    QStringList m = QString::fromLatin1(kSessionSqlMode).split(QLatin1Char(','));
    m.sort();
    return m;
}

// Tables of this test program only, declared the way the areas declare theirs.
const schema::Declare t_per_firm{"tst_db_perfirm", true,
                                 "`code` VARCHAR(10) NOT NULL DEFAULT '',\n"
                                 "`zeta` DOUBLE DEFAULT 0,\n"
                                 "`alpha` INT DEFAULT 0,\n"
                                 "`mid` DATE NULL,\n"
                                 "KEY `code` (`code`)"};
const char* const shared_body = "`id` INT NOT NULL AUTO_INCREMENT PRIMARY KEY,\n"
                                "`txt` VARCHAR(40) NOT NULL,\n"
                                "`qty` INT NOT NULL,\n"
                                "`amount` DOUBLE NULL";
const schema::Declare t_shared{"tst_db_shared", false, shared_body};

int count_rows(Db& db, const QString& where = QStringLiteral("1=1"), const QVariantList& binds = {}) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tst_db_shared WHERE ") + where, binds).toInt();
}

} // namespace

class TstDb : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;

private slots:
    void initTestCase() { tdb = std::make_unique<TestDatabase>(QStringLiteral("db")); }
    void init() { tdb->clear_tables(); }
    void cleanupTestCase() { tdb.reset(); }

    void bound_values_round_trip_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("quote") << QStringLiteral("O'Brien");
        QTest::newRow("double quote") << QStringLiteral("say \"hi\"");
        QTest::newRow("backslash") << QStringLiteral("c:\\tavrox\\");
        QTest::newRow("trailing backslash quote") << QStringLiteral("x\\'");
        QTest::newRow("injection") << QStringLiteral("'); DROP TABLE tst_db_shared; --");
        QTest::newRow("question mark") << QStringLiteral("? and ?");
        QTest::newRow("non-ascii") << QStringLiteral("Grüße ₹");
        QTest::newRow("empty") << QString();
    }
    void bound_values_round_trip() {
        QFETCH(QString, text);
        Db& db = tdb->db();
        db.execute(QStringLiteral("INSERT INTO tst_db_shared (txt, qty) VALUES (?, ?)"), {text, 3});
        const auto rows = db.records(QStringLiteral("SELECT txt, qty FROM tst_db_shared WHERE txt = ?"), {text});
        QCOMPARE(rows.size(), size_t(1));
        // A null text is taken as the empty text a text box gives, not as NULL.
        QCOMPARE(rows[0].value(QStringLiteral("txt")).toString(), text.isNull() ? QStringLiteral("") : text);
        QCOMPARE(rows[0].value(QStringLiteral("qty")).toInt(), 3);
        // The quoted literal (for statements that take no bound values) round-trips too.
        QCOMPARE(db.scalar(QStringLiteral("SELECT ") + db.quoted_literal(text)).toString(),
                 text.isNull() ? QStringLiteral("") : text);
    }

    void invalid_variant_binds_null() {
        Db& db = tdb->db();
        db.execute(QStringLiteral("INSERT INTO tst_db_shared (txt, qty, amount) VALUES (?, ?, ?)"),
                   {QStringLiteral("a"), 1, QVariant()});
        QVERIFY(db.scalar(QStringLiteral("SELECT amount IS NULL FROM tst_db_shared")).toBool());
        QVERIFY(!db.scalar(QStringLiteral("SELECT txt FROM tst_db_shared WHERE qty = 99")).isValid());
    }

    void affected_rows_count_rows_found() {
        Db& db = tdb->db();
        db.execute(QStringLiteral("INSERT INTO tst_db_shared (txt, qty) VALUES ('a', 1), ('b', 1)"));
        // Rows that already hold the value still count, as the old connection reported them.
        QCOMPARE(db.execute(QStringLiteral("UPDATE tst_db_shared SET qty = ? WHERE txt = ?"), {1, QStringLiteral("a")}), 1);
        QCOMPARE(db.execute(QStringLiteral("DELETE FROM tst_db_shared")), 2);
    }

    void lenient_session() {
        Db& db = tdb->db();
        QCOMPARE(session_modes(db), session_modes_expected());
        // A date text that is empty or no real day converts to NULL, not to a zero date.
        for (const char* text : {"", "00/00/0000", "00/04/2020", "abc"})
            QVERIFY(db.scalar(QStringLiteral("SELECT STR_TO_DATE(?, '%d/%m/%Y')"), {QString::fromLatin1(text)}).isNull());
        QCOMPARE(db.scalar(QStringLiteral("SELECT STR_TO_DATE('05/04/2020', '%d/%m/%Y')")).toDate(), QDate(2020, 4, 5));
        // Omitted NOT NULL columns take silent defaults; long texts are cut.
        db.execute(QStringLiteral("INSERT INTO tst_db_shared (amount) VALUES (?)"), {1.5});
        db.execute(QStringLiteral("INSERT INTO tst_db_shared (txt, qty) VALUES (?, 2)"), {QString(50, QLatin1Char('x'))});
        const auto rows = db.records(QStringLiteral("SELECT txt, qty FROM tst_db_shared ORDER BY id"));
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows[0].value(0).toString(), QStringLiteral(""));
        QCOMPARE(rows[0].value(1).toInt(), 0);
        QCOMPARE(rows[1].value(0).toString(), QString(40, QLatin1Char('x')));
        // Plain columns beside GROUP BY.
        QCOMPARE(db.scalar(QStringLiteral("SELECT txt FROM tst_db_shared GROUP BY qty ORDER BY qty DESC")).toString(),
                 QString(40, QLatin1Char('x')));
    }

    void table_names_without_case() {
        QVERIFY_THROWS_EXCEPTION(DbError, check_table_name_case(0));
        check_table_name_case(1);
        check_table_name_case(2);
        try {
            check_table_name_case(0);
        } catch (const DbError& e) {
            QVERIFY(e.text().contains(QLatin1String("lower_case_table_names")));
        }
        Db& db = tdb->db();
        db.execute(QStringLiteral("INSERT INTO TST_DB_Shared (txt, qty) VALUES ('a', 1)"));
        QCOMPARE(count_rows(db), 1);
    }

    void errors_carry_number_and_text_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("number");
        QTest::newRow("syntax") << QStringLiteral("SELEC 1") << 1064;
        QTest::newRow("no such table") << QStringLiteral("SELECT * FROM no_such_table") << 1146;
        QTest::newRow("no such column") << QStringLiteral("SELECT nope FROM tst_db_shared") << 1054;
    }
    void errors_carry_number_and_text() {
        QFETCH(QString, sql);
        QFETCH(int, number);
        try {
            tdb->db().query(sql);
            QFAIL("no error");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), number);
            QVERIFY(!e.text().isEmpty());
            QVERIFY(QString::fromUtf8(e.what()).contains(QString::number(number)));
        }
    }

    void unreachable_server_is_an_error() {
        DbParams p = test_server_params();
        p.port = 1;   // nothing listens there
        Db other(QStringLiteral("tst_unreachable"));
        try {
            other.open(p);
            QFAIL("opened");
        } catch (const DbError& e) {
            QVERIFY(e.number() == 2002 || e.number() == 2003);
        }
        QVERIFY(!other.is_open());
        QVERIFY_THROWS_EXCEPTION(DbError, other.query(QStringLiteral("SELECT 1")));
    }

    void wrong_password_is_refused() {
        DbParams p = tdb->params();
        p.password += QStringLiteral("-wrong");
        Db other(QStringLiteral("tst_wrong_password"));
        try {
            other.open(p);
            QFAIL("opened");
        } catch (const DbError& e) {
            QCOMPARE(e.number(), 1045);
            QVERIFY(!e.text().contains(p.password));
        }
    }

    void transaction_commits_and_rolls_back_on_throw() {
        Db& db = tdb->db();
        auto other = tdb->second_connection();
        db.transaction([&] {
            db.execute(QStringLiteral("INSERT INTO tst_db_shared (txt, qty) VALUES ('a', 1)"));
            QVERIFY(db.in_transaction());
            QCOMPARE(count_rows(*other), 0);   // not visible before the commit
        });
        QVERIFY(!db.in_transaction());
        QCOMPARE(count_rows(*other), 1);

        QVERIFY_THROWS_EXCEPTION(std::runtime_error, db.transaction([&] {
            db.execute(QStringLiteral("INSERT INTO tst_db_shared (txt, qty) VALUES ('b', 2)"));
            throw std::runtime_error("save failed half way");
        }));
        QVERIFY(!db.in_transaction());
        QCOMPARE(count_rows(db), 1);
        // A failing statement rolls back what came before it in the same transaction.
        QVERIFY_THROWS_EXCEPTION(DbError, db.transaction([&] {
            db.execute(QStringLiteral("INSERT INTO tst_db_shared (txt, qty) VALUES ('c', 3)"));
            db.execute(QStringLiteral("INSERT INTO no_such_table VALUES (1)"));
        }));
        QCOMPARE(count_rows(db), 1);
    }

    void nested_transactions_join_the_outer() {
        Db& db = tdb->db();
        auto other = tdb->second_connection();
        db.transaction([&] {
            db.execute(QStringLiteral("INSERT INTO tst_db_shared (txt, qty) VALUES ('outer', 1)"));
            db.transaction([&] { db.execute(QStringLiteral("INSERT INTO tst_db_shared (txt, qty) VALUES ('inner', 2)")); });
            QVERIFY(db.in_transaction());
            QCOMPARE(count_rows(*other), 0);   // the inner commit did not commit
        });
        QCOMPARE(count_rows(*other), 2);
    }

    void inner_failure_rolls_back_the_outer() {
        Db& db = tdb->db();
        // The outer part catches the inner failure and carries on; the whole must still not be
        // committed, and the caller hears of it.
        QVERIFY_THROWS_EXCEPTION(DbError, db.transaction([&] {
            db.execute(QStringLiteral("INSERT INTO tst_db_shared (txt, qty) VALUES ('outer', 1)"));
            try {
                db.transaction([&] {
                    db.execute(QStringLiteral("INSERT INTO tst_db_shared (txt, qty) VALUES ('inner', 2)"));
                    throw std::runtime_error("inner failed");
                });
            } catch (const std::runtime_error&) {
            }
            db.execute(QStringLiteral("INSERT INTO tst_db_shared (txt, qty) VALUES ('after', 3)"));
        }));
        QVERIFY(!db.in_transaction());
        QCOMPARE(count_rows(db), 0);
        // The connection is usable again afterwards.
        db.transaction([&] { db.execute(QStringLiteral("INSERT INTO tst_db_shared (txt, qty) VALUES ('next', 4)")); });
        QCOMPARE(count_rows(db), 1);
    }

    void named_lock_between_connections() {
        Db& db = tdb->db();
        auto other = tdb->second_connection();
        {
            NamedLock held(db, QStringLiteral("stock_work"));
            try {
                NamedLock second(*other, QStringLiteral("stock_work"), 0);
                QFAIL("the lock was had twice");
            } catch (const DbError& e) {
                QCOMPARE(e.number(), 1205);
            }
            // Another name is free.
            NamedLock unrelated(*other, QStringLiteral("ledger_work"), 0);
        }
        NamedLock after_release(*other, QStringLiteral("stock_work"), 0);
    }

    void named_lock_waits_for_release() {
        Db& db = tdb->db();
        auto held = std::make_unique<NamedLock>(db, QStringLiteral("wait_work"));
        // A workstation waiting for the lock gets it as soon as it is released, not at its
        // timeout. The wait blocks, so it runs on a thread with a connection of its own.
        std::atomic<bool> got{false};
        std::unique_ptr<QThread> waiter(QThread::create([&] {
            Db w(QStringLiteral("tst_lock_waiter"));
            w.open(tdb->params());
            NamedLock l(w, QStringLiteral("wait_work"), 20);
            got = true;
        }));
        waiter->start();
        QTest::qWait(300);
        QVERIFY(!got.load());
        QElapsedTimer t;
        t.start();
        held.reset();
        QTRY_VERIFY_WITH_TIMEOUT(got.load(), 10000);
        waiter->wait();
        QVERIFY(t.elapsed() < 10000);
    }

    void firm_table_names_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("firm");
        QTest::addColumn<QString>("expected");   // empty: refused
        QTest::newRow("firm 1") << QStringLiteral("tst_db_perfirm") << 1 << QStringLiteral("tst_db_perfirm1");
        QTest::newRow("firm 7, other case") << QStringLiteral("TST_DB_PerFirm") << 7 << QStringLiteral("tst_db_perfirm7");
        QTest::newRow("unknown") << QStringLiteral("no_such_base") << 1 << QString();
        QTest::newRow("not per firm") << QStringLiteral("tst_db_shared") << 1 << QString();
        QTest::newRow("injection") << QStringLiteral("tst_db_perfirm1; DROP TABLE x") << 1 << QString();
        QTest::newRow("quote") << QStringLiteral("tst_db_perfirm`") << 1 << QString();
        QTest::newRow("empty") << QString() << 1 << QString();
        QTest::newRow("firm 0") << QStringLiteral("tst_db_perfirm") << 0 << QString();
        QTest::newRow("negative firm") << QStringLiteral("tst_db_perfirm") << -1 << QString();
    }
    void firm_table_names() {
        QFETCH(QString, base);
        QFETCH(int, firm);
        QFETCH(QString, expected);
        if (expected.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, firm_table_name(base, firm));
        } else {
            QCOMPARE(firm_table_name(base, firm), expected);
        }
    }

    void identifiers_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("year database") << QStringLiteral("tavro_mis_20202021") << true;
        QTest::newRow("dollar") << QStringLiteral("a$b") << true;
        QTest::newRow("space") << QStringLiteral("a b") << false;
        QTest::newRow("backquote") << QStringLiteral("a`b") << false;
        QTest::newRow("dot") << QStringLiteral("db.table") << false;
        QTest::newRow("dash") << QStringLiteral("qd-tavro") << false;
        QTest::newRow("too long") << QString(65, QLatin1Char('a')) << false;
        QTest::newRow("empty") << QString() << false;
    }
    void identifiers() {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        if (plain) {
            QCOMPARE(checked_identifier(name), name);
            QCOMPARE(quoted_identifier(name), QLatin1Char('`') + name + QLatin1Char('`'));
        } else {
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, checked_identifier(name));
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, quoted_identifier(name));
        }
    }

    void schema_creates_per_firm_tables_in_order() {
        Db& db = tdb->db();
        // Running it again over an existing database changes nothing and fails nothing.
        schema::create_all(db);
        schema::create_all(db);
        const auto tables = db.records(
            QStringLiteral("SELECT table_name, engine FROM information_schema.tables WHERE table_schema = ? "
                           "AND table_name LIKE 'tst\\_db\\_perfirm%' ORDER BY table_name"),
            {tdb->name()});
        QStringList names;
        for (const auto& r : tables) {
            names << r.value(0).toString();
            QCOMPARE(r.value(1).toString(), QStringLiteral("InnoDB"));
        }
        QCOMPARE(names, (QStringList{"tst_db_perfirm1", "tst_db_perfirm2", "tst_db_perfirm3", "tst_db_perfirm4",
                                     "tst_db_perfirm5", "tst_db_perfirm6", "tst_db_perfirm7"}));
        QStringList columns;
        for (const auto& r : db.records(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE "
                                                       "table_schema = ? AND table_name = 'tst_db_perfirm4' "
                                                       "ORDER BY ordinal_position"),
                                        {tdb->name()}))
            columns << r.value(0).toString();
        QCOMPARE(columns, (QStringList{"code", "zeta", "alpha", "mid"}));
        QVERIFY(schema::knows(QStringLiteral("TST_DB_SHARED")));
        QVERIFY(!schema::is_per_firm(QStringLiteral("tst_db_shared")));
        QVERIFY(schema::is_per_firm(QStringLiteral("tst_db_perfirm")));
    }

    void schema_keeps_existing_rows() {
        Db& db = tdb->db();
        db.execute(QStringLiteral("INSERT INTO tst_db_perfirm2 (code) VALUES (?)"), {QStringLiteral("P1")});
        schema::create_all(db);
        QCOMPARE(db.scalar(QStringLiteral("SELECT code FROM tst_db_perfirm2")).toString(), QStringLiteral("P1"));
    }

    void schema_declarations_must_agree() {
        // The same table declared again identically is fine; differently is a programming error.
        const QString body = QString::fromUtf8(shared_body);
        const auto before = schema::tables().size();
        schema::declare({QStringLiteral("TST_DB_SHARED"), false, body, QString()});
        QCOMPARE(schema::tables().size(), before);
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 schema::declare({QStringLiteral("tst_db_shared"), false, QStringLiteral("`id` INT"), QString()}));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, schema::declare({QStringLiteral("tst_db_shared"), true, body, QString()}));
    }

    void use_database_switches_and_keeps_session_mode() {
        const QString other_name = unique_test_database_name(QStringLiteral("db_switch"));
        tdb->also_drop(other_name);
        Db& db = tdb->db();
        db.execute(QStringLiteral("CREATE DATABASE ") + quoted_identifier(other_name));
        db.use_database(other_name);
        QCOMPARE(db.scalar(QStringLiteral("SELECT DATABASE()")).toString(), other_name);
        QCOMPARE(db.database_name(), other_name);
        QCOMPARE(session_modes(db), session_modes_expected());
        QCOMPARE(tdb->db().database_name(), tdb->name());   // the fixture puts it back
    }
};

QTEST_GUILESS_MAIN(TstDb)
#include "tst_db.moc"
