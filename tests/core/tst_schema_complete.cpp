// The canonical schema against a fresh year database: every declared table is made (per-firm
// ones for firms 1 to 7), the tables the code works on are there with the columns it relies on,
// and the tables whose rows are copied by position ("insert into a select * from b") agree.
#include "core/firm.h"
#include "core/state.h"
#include "platform/db/db.h"
#include "platform/db/schema.h"
#include "support/test_db.h"

#include <QSet>
#include <QSqlQuery>
#include <QtTest>

using namespace tavro;

namespace {

QSet<QString> tables_of_database() {
    QSet<QString> out;
    QSqlQuery q = db_conn.query(QStringLiteral("select lower(table_name) from information_schema.tables "
                                               "where table_schema = database() and table_type = 'BASE TABLE'"));
    while (q.next()) out.insert(q.value(0).toString());
    return out;
}

// "name type" per column, in table order.
QStringList columns_of(const QString& table) {
    QStringList out;
    QSqlQuery q = db_conn.query(QStringLiteral("select lower(column_name), lower(column_type) from information_schema.columns "
                                               "where table_schema = database() and table_name = lower(?) "
                                               "and extra not like '%INVISIBLE%' order by ordinal_position"),
                                {table});
    while (q.next()) out << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
    return out;
}

QStringList names_only(const QStringList& columns) {
    QStringList out;
    for (const QString& c : columns) out << c.section(QLatin1Char(' '), 0, 0);
    return out;
}

} // namespace

class TstSchemaComplete : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;

private slots:
    void initTestCase() { tdb = std::make_unique<TestDatabase>(QStringLiteral("schema")); }
    void init() { tdb->clear_tables(); }
    void cleanupTestCase() { tdb.reset(); }

    // Every declaration gives its tables, and running the declarations again on a database that
    // has them changes nothing.
    // A book made by an earlier version lacks columns added since: at login they come back with
    // their declared defaults, in per-firm tables too, and the rows are kept.
    void missing_columns_are_added() {
        db_conn.execute(QStringLiteral("INSERT INTO sale2 (date, client_code, net_amt) VALUES ('02/04/2020', 'A', 10)"));
        db_conn.execute(QStringLiteral("ALTER TABLE sale2 DROP COLUMN net_amt_r, DROP COLUMN pkg_code"));
        db_conn.execute(QStringLiteral("ALTER TABLE tbl_client DROP COLUMN short_code"));
        schema::ensure_declared_columns(db_conn);
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT CONCAT(net_amt, '|', net_amt_r, '|', pkg_code, '|', client_code) FROM sale2"))
                     .toString(),
                 QStringLiteral("10.00000|0.00000||A"));
        QCOMPARE(db_conn.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = "
                                               "DATABASE() AND table_name = 'tbl_client' AND column_name = 'short_code'"))
                     .toInt(),
                 1);
        schema::ensure_declared_columns(db_conn);   // a second run changes nothing
    }

    void every_declaration_made() {
        QVERIFY(schema::knows(QStringLiteral("sale")) && schema::knows(QStringLiteral("led_out")));
        QSet<QString> expected;
        for (const schema::TableDecl& t : schema::tables()) {
            if (t.per_firm)
                for (int n = 1; n <= schema::kFirmCount; ++n) expected.insert(t.name + QString::number(n));
            else
                expected.insert(t.name);
        }
        const QSet<QString> have = tables_of_database();
        const QSet<QString> missing = expected - have;
        QVERIFY2(missing.isEmpty(), qPrintable(QStringList(missing.begin(), missing.end()).join(QStringLiteral(", "))));

        const QStringList before = columns_of(QStringLiteral("led_out"));
        schema::create_all(tdb->db());
        QCOMPARE(tables_of_database(), have);
        QCOMPARE(columns_of(QStringLiteral("led_out")), before);
    }

    // Tables the program's code reads or writes, with the columns (and types) that the code or
    // the settings form's maintenance buttons expect, so that a button finds them in place.
    void tables_the_code_uses_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");   // "name type", or a bare name when any type will do
        auto row = [](const char* table, QStringList columns) {
            QTest::newRow(table) << QString::fromLatin1(table) << columns;
        };
        row("led_out", {"f16 varchar(255)", "f17 int(4)", "f20 int(11)", "f22 varchar(10)", "f23 varchar(10)"});
        row("led_outs", {"f17 int(4)", "f22 varchar(10)", "f23 varchar(10)"});
        row("due_new", {"id int(20)", "advance double(20,2)"});
        row("sin_view", {"id int(20)", "advance double(20,2)", "code varchar(50)", "mobile1 varchar(12)", "mobile2 varchar(12)"});
        row("msumm", {"party", "code", "d4", "mobile1 varchar(12)", "mobile2 varchar(12)"});
        row("mdet", {"advance", "code", "mobile1 varchar(12)", "mobile2 varchar(12)"});
        row("aprint", {"inv_no", "disc decimal(20,3)", "d5 decimal(10,2)", "extra"});
        row("nyear_open", {"id int(10)", "client_id", "extra"});
        row("exp_ratio1", {"sno", "name", "bardana_this_truck", "cold_rent double(20,2)", "bank_exp int(1)",
                           "trk_on_gross int(1)", "union_exp int(1)"});
        row("exp_ratio7", {"cold_rent double(20,2)", "union_exp int(1)"});
        firm_no = 2;   // the login's touch-up works on the table of the firm logged in
        QTest::newRow("the firm's exp_ratio") << firm_table(QStringLiteral("exp_ratio")) << QStringList{"bank_exp"};
        row("b1_1", {"client_code", "sale_id bigint(20)", "tot_item int(10)", "billno", "new_billno"});
        row("b1_7", {"tot_item int(10)"});
        row("b2_3", {"date", "client_code", "sale_id", "firm", "billno", "new_billno"});
        row("bstock21", {"s_no", "truck_rokra", "interst", "agent_charge"});
        row("l2", {"date", "client_code", "labour", "transport", "other"});
        row("l3", {"client_code", "date", "rec_date", "amt"});
        row("adv_src", {"id", "adv_src_code"});
    }
    void tables_the_code_uses() {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        const QStringList have = columns_of(table);
        QVERIFY2(!have.isEmpty(), qPrintable(table + QStringLiteral(" is missing")));
        const QStringList names = names_only(have);
        for (const QString& c : columns) {
            const bool found = c.contains(QLatin1Char(' ')) ? have.contains(c) : names.contains(c);
            QVERIFY2(found, qPrintable(QStringLiteral("%1: no %2 in %3").arg(table, c, have.join(QStringLiteral(", ")))));
        }
    }

    // The ledger key follows f16 and numbers the rows; the fold table has the same layout.
    void ledger_key_after_f16() {
        const QStringList names = names_only(columns_of(QStringLiteral("led_out")));
        QCOMPARE(names.size(), 23);
        QCOMPARE(names.indexOf(QStringLiteral("f17")), names.indexOf(QStringLiteral("f16")) + 1);
        Db& db = tdb->db();
        db.execute(QStringLiteral("insert into led_out (f2) values ('01/04/2020'), ('02/04/2020')"));
        QCOMPARE(db.scalar(QStringLiteral("select group_concat(f17 order by f17) from led_out")).toString(), QStringLiteral("1,2"));
        QCOMPARE(db.scalar(QStringLiteral("select concat('[', f1, '][', f22, ']') from led_out limit 1")).toString(),
                 QStringLiteral("[][]"));   // a column left out reads as empty text
    }

    // Rows copied whole from one table into another land column for column.
    void positional_copies_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("marker");   // a text column set in the source row
        QTest::newRow("out_view to sin_view") << "out_view" << "sin_view" << "name";
        QTest::newRow("out_view to mdet") << "out_view" << "mdet" << "mobile2";
        QTest::newRow("out_view to due_new") << "out_view" << "due_new" << "code";
        QTest::newRow("due_new back to out_view") << "due_new" << "out_view" << "name";
        QTest::newRow("dddd to out_view") << "dddd" << "out_view" << "expiry";
        QTest::newRow("led_outs to led_out") << "led_outs" << "led_out" << "f23";
        QTest::newRow("led_out to led_outs") << "led_out" << "led_outs" << "f19";
        QTest::newRow("bstock2 lot to stock2") << "bstock21" << "stock21" << "sub_code";
        QTest::newRow("next year's openings") << "nyear_open" << "client_open" << "date_r";
    }
    void positional_copies() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, marker);
        QCOMPARE(names_only(columns_of(to)), names_only(columns_of(from)));
        Db& db = tdb->db();
        const QString m = QStringLiteral("MARK");
        db.execute(QStringLiteral("insert into %1 (%2) values (?)").arg(quoted_identifier(from), quoted_identifier(marker)), {m});
        db.execute(QStringLiteral("insert into %1 select * from %2").arg(quoted_identifier(to), quoted_identifier(from)));
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from %1 where %2 = ?").arg(quoted_identifier(to), quoted_identifier(marker)),
                           {m})
                     .toInt(),
                 1);
    }

    // A staged opening (id 0) takes the next number of the openings it joins.
    void staged_openings_numbered_where_they_land() {
        Db& db = tdb->db();
        db.execute(QStringLiteral("insert into client_open (client_id) values ('A'), ('B')"));
        db.execute(QStringLiteral("insert into nyear_open (client_id) values ('C'), ('D')"));
        db.execute(QStringLiteral("insert into client_open select * from nyear_open"));
        QCOMPARE(db.scalar(QStringLiteral("select group_concat(id order by id) from client_open")).toString(), QStringLiteral("1,2,3,4"));
    }
};

QTEST_GUILESS_MAIN(TstSchemaComplete)
#include "tst_schema_complete.moc"
