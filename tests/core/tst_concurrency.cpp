// Two workstations running the same procedure at the same moment each get what they would get
// alone. One workstation (this thread, on db_conn) builds and is still reading its result while
// a second one (a thread with a connection of its own) runs the same procedure for other
// inputs: the second must wait for the shared work tables, and the first must read its own rows.
#include <QtTest>

#include <QElapsedTimer>
#include <atomic>
#include <functional>
#include <optional>
#include <thread>

#include "core/balances.h"
#include "core/crates.h"
#include "core/dues.h"
#include "procedure_fixture.h"
#include "support/test_db.h"

using namespace tavro;
using namespace tavro::fixture;

namespace {

constexpr int kRounds = 4;

QString rows_of(Db& db, const QString& sql) {
    QStringList out;
    for (const QSqlRecord& r : db.records(sql)) {
        QStringList cells;
        for (int i = 0; i < r.count(); ++i) cells << r.value(i).toString();
        out << cells.join(QLatin1Char(':'));
    }
    return out.join(QLatin1Char(';'));
}

// One procedure for one of two inputs (who = 0 or 1), and what a screen reads after it.
struct Procedure {
    std::function<WorkTableLock(Db&, int who)> build;
    QString read_sql;
};

const QString kParties[2] = {QStringLiteral("A"), QStringLiteral("B")};

Procedure party_dues() {
    return {[](Db& db, int who) {
                PartyDuesRequest rq;
                rq.party = kParties[who];
                rq.as_of = QStringLiteral("30/04/2020");
                rq.firm = 1;
                rq.settings = ProcedureSettings::current();
                return std::move(build_party_dues(rq, db).lock);
            },
            QStringLiteral("SELECT expiry, firm, amt, balance, final FROM dddd ORDER BY id")};
}

Procedure group_balances() {
    return {[](Db& db, int who) {
                BalanceRun r;
                r.group = QStringLiteral("J61");
                r.as_of = QStringLiteral("30/04/2020");
                r.firm = who + 1;
                r.settings = ProcedureSettings::current();
                return recompute_group_balances(r, db);
            },
            QStringLiteral("SELECT code, opening, debit_amt, credit_amt, balance FROM tbl_client ORDER BY code")};
}

Procedure crate_ledger() {
    return {[](Db& db, int who) { return build_crate_ledger(kParties[who], QStringLiteral("Name ") + kParties[who], 1, db); },
            QStringLiteral("SELECT date, packing, issue, balance, code FROM caret_dddd ORDER BY id")};
}

Procedure crate_party() {
    return {[](Db& db, int who) { return build_crate_party(who + 1, db); },
            QStringLiteral("SELECT code, `open`, `sale`, `iss`, `rec`, `bal` FROM caret_party ORDER BY id")};
}

} // namespace

class TstConcurrency : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;

    // Runs a second workstation's procedure on its own thread and connection, and waits until it
    // has either finished or stands waiting for a server lock.
    class SecondDesk {
    public:
        SecondDesk(const DbParams& params, const std::function<QString(Db&)>& work, int round) {
            thread_ = std::thread([this, params, work, round] {
                try {
                    Db conn(QStringLiteral("second_desk_%1").arg(round));
                    conn.open(params);
                    connection_id_ = conn.scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
                    result_ = work(conn);
                } catch (const std::exception& e) {
                    result_ = QStringLiteral("failed: ") + QString::fromUtf8(e.what());
                }
                done_ = true;
            });
        }
        ~SecondDesk() { join(); }
        // True when the second desk waits for a lock that the first holds (false: it finished).
        bool waits_for_lock(Db& observer) {
            QElapsedTimer t;
            t.start();
            while (!done_ && t.elapsed() < 20000) {
                const qint64 id = connection_id_;
                if (id != 0 &&
                    observer.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE id = ? "
                                                   "AND state = 'User lock'"),
                                    {id}).toInt() > 0)
                    return true;
                std::this_thread::yield();
            }
            return false;
        }
        QString result() {
            join();
            return result_;
        }

    private:
        void join() {
            if (thread_.joinable()) thread_.join();
        }
        std::thread thread_;
        std::atomic<qint64> connection_id_{0};
        std::atomic<bool> done_{false};
        QString result_;
    };

    // For each round: the first desk builds for one input and holds its result; the second desk
    // starts the same procedure for the other input; the first desk reads, then lets go; the
    // second reads. Both must read what they read when they ran alone.
    void race(const Procedure& p) {
        QString alone[2];
        for (int who = 0; who < 2; ++who) {
            WorkTableLock hold = p.build(db_conn, who);
            alone[who] = rows_of(db_conn, p.read_sql);
        }
        QVERIFY2(alone[0] != alone[1], "the two inputs must give different results");
        for (int round = 0; round < kRounds; ++round) {
            const int first = round % 2;
            const int second = 1 - first;
            std::optional<SecondDesk> desk;   // declared first: on a failure the hold goes first
            WorkTableLock hold = p.build(db_conn, first);
            desk.emplace(tdb->params(), [&p, second](Db& db) {
                WorkTableLock own = p.build(db, second);
                return rows_of(db, p.read_sql);
            }, round);
            QVERIFY2(desk->waits_for_lock(db_conn), "the second desk did not wait for the first one's tables");
            QCOMPARE(rows_of(db_conn, p.read_sql), alone[first]);
            hold.release();
            QCOMPARE(desk->result(), alone[second]);
        }
    }

private slots:
    void initTestCase() {
        tdb = std::make_unique<TestDatabase>(QStringLiteral("concurrency"));
        settings({{"tot_firms", "2"}, {"round_paise", "0.50"}});
        party(QStringLiteral("A"), QStringLiteral("J61"));
        party(QStringLiteral("B"), QStringLiteral("J61"));
        insert(QStringLiteral("packing"), {{"name", "CRATE A"}});
        for (int d = 1; d <= 20; ++d) {
            const QString date = QStringLiteral("%1/04/2020").arg(d, 2, 10, QLatin1Char('0'));
            line(QStringLiteral("sale"), 1, {{"client_code", "A"}, {"date", date}, {"net_amt", 100 + d}, {"amt", 100}});
            line(QStringLiteral("sale"), 2, {{"client_code", "A"}, {"date", date}, {"net_amt", 7}, {"amt", 7},
                                             {"pkg_code", "CRATE A"}, {"bag", 1}});
            line(QStringLiteral("sale"), 1, {{"client_code", "B"}, {"date", date}, {"net_amt", 30 * d}, {"amt", 30}});
            line(QStringLiteral("sale"), 1, {{"client_code", d % 2 ? "A" : "B"}, {"date", date}, {"pkg_code", "CRATE A"},
                                             {"bag", d}});
        }
        line(QStringLiteral("cash"), 1, {{"credit_acc", "A"}, {"credit_amt", 450}, {"vdate", "25/04/2020"}});
        line(QStringLiteral("cash"), 1, {{"credit_acc", "B"}, {"credit_amt", 1000}, {"vdate", "25/04/2020"}});
        line(QStringLiteral("caretr"), 1, {{"client_code", "A"}, {"pkg_code", "CRATE A"}, {"bag", 12}});
        line(QStringLiteral("caretr"), 1, {{"client_code", "B"}, {"pkg_code", "CRATE A"}, {"bag", 25}});
    }
    void cleanupTestCase() { tdb.reset(); }

    void dues_of_two_parties() { race(party_dues()); }
    void balances_of_two_firms() { race(group_balances()); }
    void crate_ledgers_of_two_parties() { race(crate_ledger()); }
    void crate_statements_of_two_firm_counts() { race(crate_party()); }

    // A scratch table is private to its connection: no lock, and still no mixing, and the shared
    // table of that name is never written.
    void scratch_tables_are_private() {
        prepare_scratch_table(db_conn, QStringLiteral("dddd1"));
        db_conn.execute(QStringLiteral("INSERT INTO dddd1 (expiry, amt) VALUES ('01/04/2020', 10)"));
        SecondDesk desk(tdb->params(), [](Db& db) {
            prepare_scratch_table(db, QStringLiteral("dddd1"));
            db.execute(QStringLiteral("INSERT INTO dddd1 (expiry, amt) VALUES ('02/04/2020', 20), ('03/04/2020', 30)"));
            return rows_of(db, QStringLiteral("SELECT expiry, CAST(amt AS SIGNED) FROM dddd1 ORDER BY id"));
        }, 99);
        QCOMPARE(desk.result(), QStringLiteral("02/04/2020:20;03/04/2020:30"));
        QCOMPARE(rows_of(db_conn, QStringLiteral("SELECT expiry, CAST(amt AS SIGNED) FROM dddd1 ORDER BY id")), QStringLiteral("01/04/2020:10"));
        const std::unique_ptr<Db> other = tdb->second_connection();
        QCOMPARE(other->scalar(QStringLiteral("SELECT COUNT(*) FROM dddd1")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TstConcurrency)
#include "tst_concurrency.moc"
