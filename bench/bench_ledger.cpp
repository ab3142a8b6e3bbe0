// The party ledger on a busy firm's year: 20,000 parties, 1,000,000 sale lines, 200,000
// vouchers; one customer buys on 2,500 lines. Times one busy customer's View (database work and
// grid fill apart, with the statement count), its PDF statement, and the ledgers of all parties
// to PDF in one run with a progress line (TAVRO_BENCH_PARTIES limits the count).
//
//   cmake --build <build> --target bench_ledger && <build>/bin/bench_ledger
// The server comes from TAVRO_TEST_DB_HOST / _PORT / _USER / _PASSWORD, as for the tests.
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include "core/state.h"
#include "ledgers/base/ledger_display.h"
#include "ledgers/base/ledger_outputs.h"
#include "ledgers/base/statement_batch.h"
#include "ledgers/ledger/ledger_profile.h"
#include "ledgers/statement_pdf.h"
#include "pdf/pdf_fixture.h"
#include "support/test_db.h"

using namespace tavro;
using namespace tavro::ledgers;

namespace {

// The year's size; --small (the test run) shrinks it so the benchmark keeps working.
int kParties = 20000;
int kSaleLines = 1000000;
int kVouchers = 200000;
QTextStream out(stdout);

void build_year(Db& db) {
    QElapsedTimer t;
    t.start();
    db.execute(QStringLiteral("INSERT INTO tbl_client (code, name, client_group, intr_code3, intr_name3) "
                              "SELECT CONCAT('C', seq), CONCAT('Customer ', seq), 'J61', '', '' FROM seq_1_to_%1").arg(kParties));
    db.execute(QStringLiteral("INSERT INTO client_open (client_id, amount, firm) SELECT CONCAT('C', seq), seq % 500, 1 FROM seq_1_to_%1")
                   .arg(kParties));
    // Every 400th line is the busy customer's (2,500 lines); the rest spread over the others.
    db.execute(QStringLiteral("INSERT INTO sale1 (date, client_code, item_code, bag, nwt, rate, amt, net_amt, stk_no) "
                              "SELECT DATE_FORMAT(DATE '2026-04-01' + INTERVAL (seq DIV %2) % 365 DAY, '%d/%m/%Y'), "
                              "IF(seq % 400 = 0, 'C1', CONCAT('C', 2 + seq % (%2 - 1))), 'APPLE', 1 + seq % 7, 10, 4.5, "
                              "100 + seq % 900, 100 + seq % 900, seq % 5000 FROM seq_1_to_%1")
                   .arg(kSaleLines)
                   .arg(kParties));
    db.execute(QStringLiteral("INSERT INTO cash1 (voc_no, vdate, type, debit_acc, credit_acc, dname, cname, debit_amt, credit_amt, disc) "
                              "SELECT seq, DATE_FORMAT(DATE '2026-04-01' + INTERVAL seq % 365 DAY, '%d/%m/%Y'), 'CR', 'CA3', "
                              "IF(seq % 500 = 0, 'C1', CONCAT('C', 1 + seq % %2)), 'CASH', 'Customer', 1000, 1000, seq % 3 FROM seq_1_to_%1")
                   .arg(kVouchers)
                   .arg(kParties));
    db.execute(QStringLiteral("ANALYZE TABLE tbl_client, client_open, sale1, cash1"));
    out << QStringLiteral("year built in %1 s\n").arg(t.elapsed() / 1000.0, 0, 'f', 1);
    out.flush();
}

LedgerParty party_of(const QString& code) {
    LedgerParty p;
    p.code = code;
    p.group = QStringLiteral("J61");
    p.name = QStringLiteral("Customer ") + code.mid(1);
    p.list_text = p.name;
    return p;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1 && QString::fromLatin1(argv[1]) == QLatin1String("--small")) {
        kParties = 200;
        kSaleLines = 5000;
        kVouchers = 1000;
    }
    TestDatabase tdb(QStringLiteral("bench_ledger"));
    build_year(db_conn);
    firm_no = 1;
    fin_year = QStringLiteral("20262027");
    LedgerTable table(db_conn);
    LedgerRequest req;
    req.all_range = true;
    req.year_text = fin_year;
    req.today = QDate(2026, 12, 17);
    LedgerGrid grid;
    set_ledger_grid_heads(grid);

    // One busy customer: median of five Views.
    std::vector<double> db_ms, grid_ms;
    int statements = 0;
    size_t lines = 0;
    LedgerResult res;
    for (int i = 0; i < 5; ++i) {
        req.party = party_of(QStringLiteral("C1"));
        QElapsedTimer t;
        t.start();
        const int before = table.statements();
        LedgerBuild b(table, req);
        build_ledger(b, party_ledger_profile());
        res = show_ledger(table, req);
        db_ms.push_back(t.nsecsElapsed() / 1e6);
        statements = table.statements() - before;
        t.restart();
        fill_ledger_grid(grid, res, b);
        grid_ms.push_back(t.nsecsElapsed() / 1e6);
        lines = res.rows.size();
    }
    std::sort(db_ms.begin(), db_ms.end());
    std::sort(grid_ms.begin(), grid_ms.end());
    out << QStringLiteral("busy customer: %1 lines, database %2 ms, grid %3 ms, %4 statements\n")
               .arg(lines).arg(db_ms[2], 0, 'f', 1).arg(grid_ms[2], 0, 'f', 1).arg(statements);

    QTemporaryDir dir;
    const QString afm = pdftest::afm_dir();
    StatementParty sp{QStringLiteral("C1"), QStringLiteral("Customer 1"), {}, {}, {}};
    QElapsedTimer t;
    t.start();
    write_statement_pdf(statement_of(res, sp, {}, req.today), dir.filePath(QStringLiteral("c1.pdf")), afm);
    out << QStringLiteral("busy customer's PDF statement: %1 ms\n").arg(t.nsecsElapsed() / 1e6, 0, 'f', 1);
    out.flush();

    const int parties = qEnvironmentVariableIsSet("TAVRO_BENCH_PARTIES") ? qEnvironmentVariableIntValue("TAVRO_BENCH_PARTIES") : kParties;
    std::vector<LedgerParty> list;
    for (int n = 1; n <= parties; ++n) list.push_back(party_of(QStringLiteral("C%1").arg(n)));
    const StatementBatch batch{dir.path(), afm, {}, req.today};
    t.restart();
    const int written = write_party_statements(table, party_ledger_profile(), req, list, batch, [&](int done, int total) {
        if (done % 1000 == 0 || done == total) {
            out << QStringLiteral("\rall parties to PDF: %1 / %2, %3 s").arg(done).arg(total).arg(t.elapsed() / 1000.0, 0, 'f', 1);
            out.flush();
        }
        return true;
    });
    out << QStringLiteral("\nall %1 parties to PDF (%2 files): %3 s\n").arg(parties).arg(written).arg(t.elapsed() / 1000.0, 0, 'f', 1);
    return 0;
}
