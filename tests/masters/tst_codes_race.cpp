// Codes that two clerks can ask for at once: party codes and account-group codes are taken as one
// step with the save (a unique key behind it), a new party never writes over another clerk's, and
// books from before the unique keys get them at login or name the codes held twice.
#include <QtTest>

#include <atomic>
#include <thread>

#include "masters/account_groups.h"
#include "masters/party_record.h"
#include "support/test_db.h"

using namespace tavro;

namespace {

PartyColumns party(const QString& code, const QString& name) {
    return {{QStringLiteral("code"), code}, {QStringLiteral("name"), name}, {QStringLiteral("client_group"), QStringLiteral("J61")}};
}

int count(const QString& sql, const QVariantList& binds = {}) { return db_conn.scalar(sql, binds).toInt(); }

// Runs work(db, clerk) for two clerks at once, each on a connection of its own, and returns the
// failures they met.
QStringList two_clerks(const DbParams& params, const std::function<void(Db&, int)>& work) {
    QStringList failures[2];
    std::atomic<int> ready{0};
    auto clerk = [&](int who) {
        try {
            Db db(QStringLiteral("clerk_%1").arg(who));
            db.open(params);
            ++ready;
            while (ready < 2) std::this_thread::yield();
            work(db, who);
        } catch (const std::exception& e) {
            failures[who] << QString::fromUtf8(e.what());
        }
    };
    std::thread a(clerk, 0), b(clerk, 1);
    a.join();
    b.join();
    return failures[0] + failures[1];
}

} // namespace

class TstCodesRace : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;

private slots:
    void initTestCase() { tdb = std::make_unique<TestDatabase>(QStringLiteral("codes")); }
    void cleanupTestCase() { tdb.reset(); }
    void init() { tdb->clear_tables(); }

    void a_new_party_never_writes_over_another() {
        insert_party(db_conn, party(QStringLiteral("R1"), QStringLiteral("RAM")));
        // The code was free when this clerk's screen suggested it; another clerk stored it first.
        QVERIFY_THROWS_EXCEPTION(DuplicatePartyCode, insert_party(db_conn, party(QStringLiteral("R1"), QStringLiteral("RAVI"))));
        QCOMPARE(count(QStringLiteral("select count(*) from tbl_client")), 1);
        QCOMPARE(db_conn.scalar(QStringLiteral("select name from tbl_client where code = 'R1'")).toString(),
                 QStringLiteral("RAM"));
        // With a way to the next code, the party is stored under it.
        const QString stored = insert_party(db_conn, party(QStringLiteral("R1"), QStringLiteral("RAVI")), [] {
            return next_free_party_code(db_conn, QStringLiteral("RAVI"), QString(), QString());
        });
        QCOMPARE(stored, QStringLiteral("R2"));
        QCOMPARE(db_conn.scalar(QStringLiteral("select name from tbl_client where code = 'R2'")).toString(),
                 QStringLiteral("RAVI"));
        // A change of code onto another party's code changes nothing.
        QVERIFY_THROWS_EXCEPTION(DuplicatePartyCode,
                                 update_party(db_conn, QStringLiteral("R2"), party(QStringLiteral("R1"), QStringLiteral("X"))));
        QCOMPARE(count(QStringLiteral("select count(*) from tbl_client where name = 'X'")), 0);
    }

    void two_clerks_adding_parties_get_distinct_codes() {
        constexpr int kEach = 25;
        const QStringList failures = two_clerks(tdb->params(), [](Db& db, int who) {
            for (int i = 0; i < kEach; ++i) {
                const QString name = QStringLiteral("MOHAN %1 %2").arg(who).arg(i);
                auto next = [&] { return next_free_party_code(db, name, QString(), QString()); };
                insert_party(db, party(next(), name), next);
            }
        });
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
        QCOMPARE(count(QStringLiteral("select count(*) from tbl_client")), 2 * kEach);
        QCOMPARE(count(QStringLiteral("select count(distinct code) from tbl_client")), 2 * kEach);
    }

    void two_clerks_adding_groups_get_distinct_codes() {
        db_conn.execute(QStringLiteral("insert into acgroup (parnam, ordno, grup) values ('ASSETS', 'A', '')"));
        constexpr int kEach = 20;
        const QStringList failures = two_clerks(tdb->params(), [](Db& db, int who) {
            for (int i = 0; i < kEach; ++i) {
                int number = direct_child_number(db, QStringLiteral("A"));
                add_group(
                    db, [&] { return free_group_code(db, QStringLiteral("A"), number); },
                    [&](const QString&) {
                        insert_group(db, QStringLiteral("GROUP %1 %2").arg(who).arg(i), QStringLiteral("A"), number);
                    });
            }
        });
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
        QCOMPARE(count(QStringLiteral("select count(*) from acgroup where grup = 'A'")), 2 * kEach);
        QCOMPARE(count(QStringLiteral("select count(distinct ordno) from acgroup")), 2 * kEach + 1);
    }

    void older_books_get_the_unique_keys_or_name_the_codes_held_twice() {
        for (const char* sql : {"alter table tbl_client drop key tbl_client_code, add key tbl_client_code (code)",
                                "alter table acgroup drop key acgroup_ordno, add key acgroup_ordno (ordno)"})
            db_conn.execute(QString::fromLatin1(sql));
        db_conn.execute(QStringLiteral("insert into tbl_client (code, name) values ('K1', 'A'), ('K1', 'B'), ('K2', 'C')"));
        db_conn.execute(QStringLiteral("insert into acgroup (parnam, ordno) values ('X', 'B1'), ('Y', 'B2')"));
        QCOMPARE(ensure_unique_code_key(db_conn, "tbl_client", "tbl_client_code", "code"), QStringList{"K1"});
        QCOMPARE(ensure_unique_code_key(db_conn, "acgroup", "acgroup_ordno", "ordno"), QStringList{});
        QVERIFY_THROWS_EXCEPTION(DbError, db_conn.execute(QStringLiteral("insert into acgroup (parnam, ordno) values ('Z', 'B1')")));
        // Once corrected, the next login adds the key.
        db_conn.execute(QStringLiteral("update tbl_client set code = 'K3' where name = 'B'"));
        QCOMPARE(ensure_unique_code_key(db_conn, "tbl_client", "tbl_client_code", "code"), QStringList{});
        QVERIFY_THROWS_EXCEPTION(DbError, db_conn.execute(QStringLiteral("insert into tbl_client (code, name) values ('K2', 'D')")));
        QCOMPARE(ensure_unique_code_key(db_conn, "tbl_client", "tbl_client_code", "code"), QStringList{});
    }
};

QTEST_GUILESS_MAIN(TstCodesRace)
#include "tst_codes_race.moc"
