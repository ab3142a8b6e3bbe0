// Crate work on a busy year: 20,000 customers in families of four, 1,000,000 sale lines (5 % in
// crate packings), 20,000 crate openings, 100,000 issues and 100,000 receipts, and a few lines
// in firms 2 to 7. Timed: the family crate balance of a customer pick (7 firms x 4 tables), the
// next voucher number, saving a crate line on the screen (grid append included), the crate
// statement of a date, and the crate entries voucher print of 20 lines.
//
//   <build>/bin/bench_crates [--small]
// The server comes from TAVRO_TEST_DB_HOST / _PORT / _USER / _PASSWORD, as for the tests.
#include <QApplication>
#include <QTextStream>

#include "bench_common.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "crates/crate_entry.h"
#include "crates/crate_lines.h"
#include "crates/crate_prints.h"
#include "platform/dbf/dbf.h"
#include "platform/dialogs/dialogs.h"
#include "platform/reports/report_control.h"
#include "support/test_db.h"
#include "support/test_env.h"

using namespace tavro;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bench::Size size = bench::year_size(app.arguments());
    const int crate_rows = size.sale_lines / 10;   // issues and receipts each
    QTextStream out(stdout);
    TestDatabase tdb(QStringLiteral("bench_crates"));
    TestHome home;
    dbf_db.open(home.file(QStringLiteral("c:\\tavrox")));
    Db& db = db_conn;
    firm_no = 1;
    fin_year = QStringLiteral("20202021");
    today_text = QStringLiteral("10/04/2020");
    set_setup_value(QStringLiteral("tot_firms"), 7);
    const QString seq = QStringLiteral("seq_1_to_%1");
    db.execute(QStringLiteral("INSERT INTO tbl_client (code, name, client_group, family_code) SELECT CONCAT('C', seq), "
                              "CONCAT('Customer ', seq), 'J61', CONCAT('F', seq DIV 4) FROM %1")
                   .arg(seq.arg(size.parties)));
    db.execute(QStringLiteral("INSERT INTO packing (name) VALUES ('CRATE 20 KG'), ('CRATE BIG'), ('CRATE SMALL'), "
                              "('CRATE RED'), ('CRATE BLUE'), ('JUTE')"));
    // Crate packing by line number: 1 in 20 sale lines, every crate line.
    const QString pkg = QStringLiteral("ELT(1 + seq % 5, 'CRATE 20 KG', 'CRATE BIG', 'CRATE SMALL', 'CRATE RED', 'CRATE BLUE')");
    db.execute(QStringLiteral("INSERT INTO sale1 (date, client_code, name, pkg_code, bag, stk_no, cash_code, load_cust) "
                              "SELECT CONCAT(LPAD(1 + seq % 28, 2, '0'), '/04/2020'), CONCAT('C', 1 + seq % %2), 'Customer', "
                              "IF(seq % 20 = 0, %3, 'JUTE'), 1 + seq % 3, 1 + seq DIV 40, '', '' FROM %1")
                   .arg(seq.arg(size.sale_lines))
                   .arg(size.parties)
                   .arg(pkg));
    auto crates = [&](const char* table, int rows, int firm) {
        db.execute(QStringLiteral("INSERT INTO %1%2 (date, client_code, name, pkg_code, bag, stk_no, lot_id, stk_id) "
                                  "SELECT CONCAT(LPAD(1 + seq % 28, 2, '0'), '/04/2020'), CONCAT('C', 1 + seq % %3), "
                                  "'Customer', %4, 1 + seq % 7, 1 + seq DIV 5, '1', 99 FROM %5")
                       .arg(QLatin1String(table))
                       .arg(firm)
                       .arg(size.parties)
                       .arg(pkg, seq.arg(rows)));
    };
    crates("careto", size.parties, 1);
    crates("careti", crate_rows, 1);
    crates("caretr", crate_rows, 1);
    for (int f = 2; f <= 7; ++f)
        for (const char* t : {"sale", "careto", "careti", "caretr"}) crates(t, 100, f);
    out << QStringLiteral("year: %1 parties, %2 sale lines, %3 issues and receipts each (firm 1)\n")
               .arg(size.parties)
               .arg(size.sale_lines)
               .arg(crate_rows);

    const QStringList family = crates::family_party_codes(db, QStringLiteral("C5"), QStringLiteral("F1"));
    const double balance = bench::time_ms(size.runs * 3, [&] {
        crates::family_crate_balances(db, family, {1, 2, 3, 4, 5, 6, 7});
    });
    const double number = bench::time_ms(size.runs * 3, [&] { crates::next_crate_number(db, QStringLiteral("careti"), 1); });

    ScriptedDialogs dialogs;
    reports::CapturedReports captured;
    entry_table = QStringLiteral("CARETI");
    caret_entry& f = form<caret_entry>();
    f.show_form();
    f.txt_set_no.set_text(QStringLiteral("999999"));
    f.open_arrival_box();
    f.Option1.set_value(true);
    f.cmb_client_name.set_list_index(0);   // the family's crates show
    const double save = bench::time_ms(size.runs * 3, [&] {
        f.txt_qty.set_text(QStringLiteral("5"));
        static_cast<sale::SaleEntryForm&>(f).cmd_submit_Click();
    });
    const double pick = bench::time_ms(size.runs * 3, [&] { f.show_family_crate_balances(); });

    crates::CrateStatementRequest rq;
    rq.date = QStringLiteral("10/04/2020");
    rq.kind = crates::CrateStatementKind::Issue;
    const double statement = bench::time_ms(size.runs, [&] { crates::write_crate_statement(db, dbf_db, rq); });

    entry_table = QStringLiteral("CARETR");
    caret_voc_new& v = form<caret_voc_new>();
    v.show_form();
    v.txt_set_no.set_text(QStringLiteral("999999"));
    v.open_arrival_box();
    v.cmb_client_name.set_list_index(0);
    for (int i = 0; i < 20; ++i) {
        v.txt_qty.set_text(QString::number(1 + i % 4));
        static_cast<sale::SaleEntryForm&>(v).cmd_submit_Click();
    }
    const double print = bench::time_ms(size.runs, [&] { v.print_voc_Click(); });

    out << QStringLiteral("family crate balance, 7 firms x 4 tables: %1 ms (on the screen's pick: %2 ms)\n")
               .arg(balance, 0, 'f', 1)
               .arg(pick, 0, 'f', 1)
           << QStringLiteral("next voucher number: %1 ms\n").arg(number, 0, 'f', 2)
           << QStringLiteral("save a crate line with the grid: %1 ms\n").arg(save, 0, 'f', 1)
           << QStringLiteral("crate statement of a date: %1 ms\n").arg(statement, 0, 'f', 1)
           << QStringLiteral("crate entries print of 20 lines: %1 ms\n").arg(print, 0, 'f', 1);
    const int saved = db.scalar(QStringLiteral("SELECT COUNT(*) FROM careti1 WHERE stk_no = 999999")).toInt() +
                      db.scalar(QStringLiteral("SELECT COUNT(*) FROM caretr1 WHERE stk_no = 999999")).toInt();
    if (saved != size.runs * 3 + 20) {
        out << QStringLiteral("lines saved: %1, expected %2\n").arg(saved).arg(size.runs * 3 + 20);
        return 1;
    }
    return 0;
}
