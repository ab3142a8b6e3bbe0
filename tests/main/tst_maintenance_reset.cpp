// The year reset ("Blank"), the typed statement ("Query") and the table repair ("Repair").
#include <QtTest>

#include "main/maintenance.h"
#include "main/maintenance_reset.h"
#include "maintenance_fixture.h"

using namespace tavro;
namespace m = tavro::maintenance;
using test::count;
using test::scalar;

namespace {

void exec(const QString& sql, const QVariantList& binds = {}) { db_conn.execute(sql, binds); }

// One row in every table that "Blank" empties, for firms 1 to 3, and in the tables it keeps.
void fill_year() {
    for (int n = 1; n <= 3; ++n) {
        for (const char* base : {"sale", "bikri", "cash", "stock1", "stock2", "careti", "caretr", "trans", "load", "stk_exp",
                                 "pur", "sub_pmt", "careto", "sale_summ", "challan", "pcash"})
            exec(QStringLiteral("insert into %1%2 () values ()").arg(QLatin1String(base)).arg(n));
        exec(QStringLiteral("insert into l%1 () values ()").arg(n));
    }
    exec(QStringLiteral("insert into client_open (client_id) values ('A')"));
    exec(QStringLiteral("insert into tbl_client (code, name) values ('A', 'ANIL')"));
}

int rows_in(const QString& table) { return count(table); }

} // namespace

class TstMaintenanceReset : public QObject {
    Q_OBJECT
    test::MaintenanceFixture fx;

private slots:
    void initTestCase() {
        fx.start(QStringLiteral("mreset"));
    }
    void cleanupTestCase() { fx.stop(); }
    void init() { fx.reset(); }

    void blank_asks_first_data() {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("confirm");   // 0: not asked
        QTest::addColumn<bool>("emptied");
        QTest::newRow("clerk") << false << QString() << 0 << false;
        QTest::newRow("wrong code") << true << QStringLiteral("nope") << 0 << false;
        QTest::newRow("cancelled code") << true << QString() << 0 << false;
        QTest::newRow("answered No") << true << test::kOperatorCode << int(vbNo) << false;
        QTest::newRow("answered Yes") << true << test::kOperatorCode << int(vbYes) << true;
    }
    void blank_asks_first() {
        QFETCH(bool, admin);
        QFETCH(QString, typed);
        QFETCH(int, confirm);
        QFETCH(bool, emptied);
        fill_year();
        set_setup_value(QStringLiteral("tot_firms"), QStringLiteral("2"));
        conn_string = QStringLiteral("DRIVER={MySQL ODBC 3.51 Driver};SERVER=10.0.0.5 ;DATABASE= tavro_mis_20202021;"
                                     "UID=root;PWD=s3cret;OPTION=3;PORT=3306;");
        if (!admin) fx.clerk();
        if (admin) fx.dialogs->type(typed);
        if (confirm) fx.dialogs->answer(MsgResult(confirm));
        QVERIFY(run_maintenance_action(QStringLiteral("Command12")));
        QCOMPARE(fx.dialogs->pending(), 0);

        for (int n : {1, 2})
            for (const char* base : {"sale", "bikri", "cash", "stock1", "stock2", "careti", "caretr", "trans", "load", "stk_exp",
                                     "pur", "sub_pmt", "careto", "sale_summ", "l"})
                QCOMPARE(rows_in(QLatin1String(base) + QString::number(n)), emptied ? 0 : 1);
        QCOMPARE(rows_in(QStringLiteral("client_open")), emptied ? 0 : 1);
        // Never touched: firm 3, the masters, challans and petty cash.
        QCOMPARE(rows_in(QStringLiteral("sale3")), 1);
        QCOMPARE(rows_in(QStringLiteral("l3")), 1);
        QCOMPARE(rows_in(QStringLiteral("tbl_client")), 1);
        QCOMPARE(rows_in(QStringLiteral("challan1")), 1);
        QCOMPARE(rows_in(QStringLiteral("pcash2")), 1);

        if (admin) {
            // The code is asked in a masked box under the button's own title.
            const ShownDialog& asked = fx.dialogs->shown().front();
            QCOMPARE(int(asked.kind), int(ShownDialog::Masked));
            QCOMPARE(asked.text, QStringLiteral("Enter Password"));
            QCOMPARE(asked.title, QStringLiteral("Password Change"));
        }
        if (confirm) {
            const QStringList shown = fx.dialogs->messages();
            QCOMPARE(shown.size(), 2);
            QVERIFY(shown[0].contains(QStringLiteral("PWD=********")));
            QVERIFY(!shown[0].contains(QStringLiteral("s3cret")));
            QCOMPARE(shown[1], QStringLiteral("confirm"));
        } else if (admin) {
            QVERIFY(fx.dialogs->messages().isEmpty());
        }
    }

    // A table that an older database never had (bstock2 here) is passed over.
    void blank_passes_over_missing_tables() {
        fill_year();
        set_setup_value(QStringLiteral("tot_firms"), QStringLiteral("1"));
        fx.dialogs->answer(vbYes);
        exec(QStringLiteral("rename table bstock21 to bstock21_away"));
        const m::RunReport r = m::blank_year();
        exec(QStringLiteral("rename table bstock21_away to bstock21"));
        QVERIFY(r.completed());
        QVERIFY(r.passed_over.join(QLatin1Char('|')).contains(QStringLiteral("bstock21")));
        QCOMPARE(rows_in(QStringLiteral("stock21")), 0);
    }

    void typed_statement() {
        exec(QStringLiteral("insert into tbl_client (code, name) values ('A', 'ANIL')"));
        const QString update = QStringLiteral("update tbl_client set name = 'ANIL KUMAR' where code = 'A'");

        fx.dialogs->answer(vbNo);
        QVERIFY(m::run_typed_statement(update).completed());
        QCOMPARE(scalar(QStringLiteral("select name from tbl_client")).toString(), QStringLiteral("ANIL"));
        QCOMPARE(fx.dialogs->messages(), (QStringList{update, "update query"}));
        QCOMPARE(fx.dialogs->shown()[1].title, QStringLiteral("Confirm Execute query"));

        fx.dialogs->clear();
        fx.dialogs->answer(vbYes);
        QVERIFY(m::run_typed_statement(update).completed());
        QCOMPARE(scalar(QStringLiteral("select name from tbl_client")).toString(), QStringLiteral("ANIL KUMAR"));
        QCOMPARE(fx.dialogs->last_message(), QStringLiteral("Done"));
        QCOMPARE(fx.dialogs->shown().back().icon, int(vbInformation));

        fx.dialogs->clear();
        fx.dialogs->answer(vbYes);
        QVERIFY(m::run_typed_statement(QStringLiteral("select * from tbl_client")).completed());
        QCOMPARE(fx.dialogs->last_message(), QStringLiteral("Done"));

        // A statement the server refuses: its message, and no "Done".
        fx.dialogs->clear();
        fx.dialogs->answer(vbYes);
        const m::RunReport r = m::run_typed_statement(QStringLiteral("update no_such_table set x = 1"));
        QVERIFY(r.refused);
        QVERIFY(r.error_text.contains(QStringLiteral("no_such_table")));
        QVERIFY(!fx.dialogs->messages().contains(QStringLiteral("Done")));
    }

    void typed_statement_for_the_administrator_only() {
        fx.clerk();
        QVERIFY(run_maintenance_action(QStringLiteral("Command19")));
        QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("You are not authorise to use this module")});
    }

    void repair_clears_parties_without_code_or_name() {
        exec(QStringLiteral("insert into tbl_client (code, name) values ('', 'NO CODE'), ('B', ''), ('C', '   '), ('D', 'DINESH')"));
        exec(QStringLiteral("insert into led_out (f1) values ('x')"));
        firm_no = 2;
        fx.dialogs->type(test::kOperatorCode);
        QVERIFY(run_maintenance_action(QStringLiteral("Command21")));
        QVERIFY(fx.dialogs->messages().isEmpty());
        QCOMPARE(scalar(QStringLiteral("select group_concat(code order by code) from tbl_client")).toString(), QStringLiteral("C,D"));
        QCOMPARE(rows_in(QStringLiteral("led_out")), 0);

        const m::RunReport r = m::repair_tables();
        QVERIFY(r.completed());
        QVERIFY(r.ran.contains(QStringLiteral("repair table careto2")));
        QVERIFY(r.ran.contains(QStringLiteral("repair table tbl_client")));
    }

    void masked_connection_text() {
        QCOMPARE(m::masked_connection_string(QStringLiteral("UID=root;PWD=abc;OPTION=3;")),
                 QStringLiteral("UID=root;PWD=********;OPTION=3;"));
        QCOMPARE(m::masked_connection_string(QStringLiteral("UID=root")), QStringLiteral("UID=root"));
    }
};

QTEST_MAIN(TstMaintenanceReset)
#include "tst_maintenance_reset.moc"
