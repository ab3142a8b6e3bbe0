// The balance screen's Show run and the trial-balance screen's run on a busy firm's year:
// 20,000 parties, 1,000,000 sale lines, 200,000 vouchers and 100,000 arrivals with their lots.
// The Show run is timed against the very statements it sent, replayed by hand on the connection
// (taken from the server's general log: no lock, no transaction, no helpers), and its statement
// count is compared at a tenth of the data and at the whole; two runs at once are checked to wait
// for each other and to give what each gives alone.
//
//   cmake --build <build> --target bench_balances && <build>/bin/bench_balances [scale]
// scale (default 1) multiplies the data. The server comes from TAVRO_TEST_DB_HOST / _PORT /
// _USER / _PASSWORD, as for the tests.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlRecord>
#include <QTextStream>
#include <thread>

#include "accounts/balance_statement.h"
#include "core/setup_access.h"
#include "support/test_db.h"

using namespace tavro;

namespace {

const QString kAsOf = QStringLiteral("31/03/2021");
QTextStream out(stdout);

struct Size {
    int parties, sale_lines, vouchers, arrivals;
};

// Rows first..last of a year (so the year can be grown from a tenth to the whole).
void add_rows(Db& db, const Size& s, int part_from, int part_to, int parts) {
    auto range = [&](int total) {
        const long long from = 1 + (long long)total * part_from / parts;
        const long long to = (long long)total * part_to / parts;
        return QStringLiteral("seq_%1_to_%2").arg(from).arg(to);
    };
    db.execute(QStringLiteral("INSERT INTO sale1 (date, client_code, stk_no, amt, gross_amt, comm, mtax, loading, net_amt, "
                              "sale_type, agent, dal) SELECT DATE_FORMAT(DATE '2020-04-01' + INTERVAL (seq DIV %2) % 365 DAY, "
                              "'%d/%m/%Y'), IF(seq % 20 = 0, 'CASHSALE', IF(seq % 100 = 1, 'SPECIAL', CONCAT('C', 1 + seq % %2))), "
                              "1 + seq % %3, 100 + seq % 900, 100 + seq % 900, 5, 1, 0.5, 106.5 + seq % 900, 0, '', 0 FROM %1")
                   .arg(range(s.sale_lines))
                   .arg(s.parties)
                   .arg(s.arrivals));
    db.execute(QStringLiteral("INSERT INTO cash1 (vdate, type, debit_acc, credit_acc, debit_amt, credit_amt, disc, extra, d5) "
                              "SELECT DATE_FORMAT(DATE '2020-04-01' + INTERVAL seq % 365 DAY, '%d/%m/%Y'), 'CR', 'CA3', "
                              "CONCAT('C', 1 + seq % %2), 1000 + seq % 5000, 1000 + seq % 5000, seq % 3, seq % 2, seq % 5 "
                              "FROM %1")
                   .arg(range(s.vouchers))
                   .arg(s.parties));
    const QString arrivals = range(s.arrivals);
    db.execute(QStringLiteral("INSERT INTO stock11 (stk_no, date, g_ldgr, date_r, pur_flag, stk_comp, gross_sale, tot_exp, "
                              "net_sale, pur_net) SELECT seq, DATE_FORMAT(DATE '2020-04-01' + INTERVAL seq % 360 DAY, '%d/%m/%Y'), "
                              "CONCAT('F', 1 + seq % 2000), DATE_FORMAT(DATE '2020-04-03' + INTERVAL seq % 360 DAY, '%d/%m/%Y'), "
                              "seq % 10 = 0, seq % 10 < 7, 5000, 300, 4700, IF(seq % 10 = 0, 4000, 0) FROM %1")
                   .arg(arrivals));
    db.execute(QStringLiteral("INSERT INTO stock21 (s_no, date, comm_ret, majuri, transport) SELECT seq, "
                              "DATE_FORMAT(DATE '2020-04-01' + INTERVAL seq % 360 DAY, '%d/%m/%Y'), 1, 100, 200 FROM %1")
                   .arg(arrivals));
    db.execute(QStringLiteral("INSERT INTO stk_exp1 (stk_no, party, date, date_comp, gross_sale, tot_Exp, net_sale, stk_comp, "
                              "pur_flag, majuri, transport) SELECT stk_no, g_ldgr, date, date_r, gross_sale, tot_exp, net_sale, "
                              "stk_comp, pur_flag, 100, 200 FROM stock11 WHERE stk_no BETWEEN %1 AND %2")
                   .arg(1 + (long long)s.arrivals * part_from / parts)
                   .arg((long long)s.arrivals * part_to / parts));
}

void build_masters(Db& db, const Size& s) {
    db.execute(QStringLiteral("INSERT INTO acgroup (ordno, parnam) VALUES ('J61', 'Sundry Debtors'), ('C54', 'Farmers'), "
                              "('Q', 'Direct Expenses'), ('R', 'Indirect Expenses'), ('K1', 'Cash')"));
    db.execute(QStringLiteral("INSERT INTO tbl_client (code, name, client_group, acc_group, intr_code3, intr_name3) "
                              "SELECT CONCAT('C', seq), CONCAT('Customer ', seq), 'J61', 'Sundry Debtors', '', '' FROM seq_1_to_%1")
                   .arg(s.parties));
    db.execute(QStringLiteral("INSERT INTO tbl_client (code, name, client_group, acc_group, intr_code3, intr_name3) "
                              "SELECT CONCAT('F', seq), CONCAT('Farmer ', seq), 'C54', 'Farmers', '', '' FROM seq_1_to_2000"));
    db.execute(QStringLiteral("INSERT INTO tbl_client (code, name, client_group, acc_group, family_code, intr_code3, intr_name3) "
                              "VALUES ('CA3', 'Cash', 'K1', 'Cash', '', '', ''), ('ROUND', 'Round Off', 'R', '', 'ROUND', '', ''), "
                              "('DISC', 'Discount', 'R', '', 'DISC', '', ''), ('FARAK', 'Farak', 'R', '', 'FARAK', '', '')"));
    db.execute(QStringLiteral("INSERT INTO client_open (client_id, amount, firm) SELECT code, 100, 1 FROM tbl_client"));
    db.execute(QStringLiteral("INSERT INTO client_open_2 (client_id, amount, firm) SELECT code, 100, 1 FROM tbl_client"));
    db.execute(QStringLiteral("INSERT INTO setup (code, split_date) VALUES (1, '31/03/2020')"));
}

BalanceStatementRun show_run() {
    BalanceStatementRun run;
    run.statement = StatementRequest::from_state(QLatin1Char('T'), kAsOf);
    run.statement.firm = 1;
    run.statement.commission_firm = false;
    run.update = true;
    return run;
}

double ms(const std::function<void()>& work) {
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

// The statements one Show run sends, from the server's general log.
QStringList logged_run(Db& db) {
    db.execute(QStringLiteral("SET GLOBAL log_output = 'TABLE'"));
    db.execute(QStringLiteral("TRUNCATE mysql.general_log"));
    db.execute(QStringLiteral("SET GLOBAL general_log = 1"));
    { BalanceStatementResult r = run_balance_statement(show_run(), db); }
    db.execute(QStringLiteral("SET GLOBAL general_log = 0"));
    QStringList statements;
    for (const QSqlRecord& r : db.records(QStringLiteral(
             "SELECT CONVERT(argument USING utf8mb4) FROM mysql.general_log WHERE thread_id = CONNECTION_ID() "
             "AND command_type IN ('Query', 'Execute') ORDER BY event_time")))
        statements << r.value(0).toString();
    // The run's own statements: the log's switches and the lock and transaction stay out.
    statements.removeIf([](const QString& s) {
        const QString t = s.trimmed().toUpper();
        return t.startsWith(QLatin1String("SET GLOBAL")) || t.contains(QLatin1String("GET_LOCK")) ||
               t.contains(QLatin1String("RELEASE_LOCK")) || t.contains(QLatin1String("GENERAL_LOG")) ||
               t == QLatin1String("START TRANSACTION") || t == QLatin1String("BEGIN") || t == QLatin1String("COMMIT");
    });
    return statements;
}

QString totals(const StatementListing& l) {
    const StatementRow& t = l.rows[size_t(l.listed_rows + 2)];
    return t[7] + QLatin1Char('/') + t[8];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const double scale = argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 1.0;
    const Size s{int(20000 * scale), int(1000000 * scale), int(200000 * scale), int(100000 * scale)};
    TestDatabase tdb(QStringLiteral("bench_balances"));
    Db& db = tdb.db();
    const QVariant pool = db.scalar(QStringLiteral("SELECT @@innodb_buffer_pool_size / 1048576"));
    const QVariant tmp = db.scalar(QStringLiteral("SELECT @@tmp_table_size / 1048576"));
    out << QStringLiteral("server: buffer pool %1 MB, tmp tables %2 MB\n").arg(pool.toString(), tmp.toString());
    set_setup_value(QStringLiteral("tot_firms"), QStringLiteral("1"));
    set_setup_value(QStringLiteral("round_off"), 1);
    build_masters(db, s);

    // A tenth of the year, then the whole: the run's statement count must not grow.
    add_rows(db, s, 0, 1, 10);
    { BalanceStatementResult first = run_balance_statement(show_run(), db); }   // makes the head accounts
    const int tenth_statements = int(logged_run(db).size());
    QElapsedTimer built;
    built.start();
    add_rows(db, s, 1, 10, 10);
    db.execute(QStringLiteral("ANALYZE TABLE tbl_client, sale1, cash1, stock11, stock21, stk_exp1"));
    out << QStringLiteral("year: %1 parties, %2 sale lines, %3 vouchers, %4 arrivals (rest built in %5 s)\n")
               .arg(s.parties).arg(s.sale_lines).arg(s.vouchers).arg(s.arrivals).arg(built.elapsed() / 1000.0, 0, 'f', 1);
    out.flush();

    const QStringList statements = logged_run(db);
    out << QStringLiteral("statements of one Show run: %1 at a tenth of the data, %2 at the whole\n")
               .arg(tenth_statements)
               .arg(statements.size());
    QString lone;
    const double run_ms = ms([&] {
        BalanceStatementResult r = run_balance_statement(show_run(), db);
        lone = totals(r.listing);
    });
    const double hand_ms = ms([&] {
        for (const QString& st : statements) {
            if (st.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) db.records(st);
            else db.execute(st);
        }
    });
    out << QStringLiteral("Show run, trial balance:   %1 ms; the same statements by hand %2 ms; ratio %3\n")
               .arg(run_ms, 0, 'f', 0)
               .arg(hand_ms, 0, 'f', 0)
               .arg(run_ms / hand_ms, 0, 'f', 2);
    out << QStringLiteral("  trial balance totals Cr/Dr %1\n").arg(lone);
    out.flush();

    StatementRequest trial = StatementRequest::from_state(QLatin1Char('T'), kAsOf);
    trial.firm = 1;
    trial.open_only = true;
    const double trial_ms = ms([&] { BalanceStatementResult r = run_trial_statement(trial, true, db); });
    out << QStringLiteral("trial_balance_2, trial balance: %1 ms\n").arg(trial_ms, 0, 'f', 0);
    out.flush();

    // Two desks at once: each on its own connection and thread.
    QStringList both(2);
    double each_ms[2] = {0, 0};
    const double two_ms = ms([&] {
        std::vector<std::thread> desks;
        for (int i = 0; i < 2; ++i)
            desks.emplace_back([&, i] {
                Db desk(QStringLiteral("desk%1").arg(i));
                desk.open(tdb.params());
                each_ms[i] = ms([&] {
                    BalanceStatementResult r = run_balance_statement(show_run(), desk);
                    both[i] = totals(r.listing);
                });
                desk.close();
            });
        for (std::thread& t : desks) t.join();
    });
    out << QStringLiteral("two Show runs at once: %1 ms in all (%2 ms and %3 ms); each as alone: %4\n")
               .arg(two_ms, 0, 'f', 0)
               .arg(each_ms[0], 0, 'f', 0)
               .arg(each_ms[1], 0, 'f', 0)
               .arg(both[0] == lone && both[1] == lone ? QStringLiteral("yes") : QStringLiteral("NO"));
    return 0;
}
