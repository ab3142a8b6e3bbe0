// One exchange client's openings by exchange: the grid of active exchanges with the stored
// openings and their total, the editor that fills the Opening column downwards, and the save,
// which replaces only the openings the screen shows and keeps every other row of the client.
#include <QtTest>

#include <memory>

#include "core/state.h"
#include "masters/client_open.h"
#include "masters_fixture.h"
#include "support/keys.h"
#include "support/test_db.h"

using namespace tavro;

namespace {

void add_client(const QString& code, const QString& name, const QString& acc_group = QStringLiteral("CLIENTS")) {
    db_conn.execute(QStringLiteral("insert into tbl_client (code, name, acc_group, opening, intr_code3, intr_name3) "
                                   "values (?, ?, ?, 999, '', '')"),
                    {code, name, acc_group});
}

void add_exchange(int id, const QString& name, int active) {
    db_conn.execute(QStringLiteral("insert into exchange (id, name, active) values (?, ?, ?)"), {id, name, active});
}

// A client_open row as any writer leaves it.
void add_opening(const QString& client, double amount, const QString& exchange, int firm = 0,
                 const QString& date_r = {}) {
    db_conn.execute(QStringLiteral("insert into client_open (client_id, amount, exchange, firm, date_r, date_stamp) "
                                   "values (?, ?, ?, ?, ?, '01/04/2020')"),
                    {client, amount, exchange, firm, date_r});
}

QStringList openings_column(frm_single_clint_opening& f) {
    QStringList out;
    for (int r = 1; r <= f.exchange_count + 1; ++r) out << f.grid_opening.text_matrix(r, 3);
    return out;
}

// The client's rows, "exchange=amount/firm/date_r", in id order.
QStringList stored(const QString& client) {
    QStringList out;
    for (const QSqlRecord& r : db_conn.records(QStringLiteral("select exchange, amount, firm, date_r from client_open "
                                                              "where client_id = ? order by id"),
                                               {client}))
        out << QStringLiteral("%1=%2/%3/%4")
                   .arg(r.value(0).toString(), QString::number(r.value(1).toDouble()), r.value(2).toString(),
                        r.value(3).toString());
    return out;
}

} // namespace

class TstClientOpen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;

    frm_single_clint_opening& open_for(const QString& name) {
        auto& f = test::fresh_form<frm_single_clint_opening>();
        test::choose(f.cmb_name, name);
        test::click(f.cmd_view);
        return f;
    }

private slots:
    void initTestCase() { tdb = std::make_unique<TestDatabase>(QStringLiteral("client_open")); }
    void cleanupTestCase() {
        delete form_if_exists<frm_single_clint_opening>();
        tdb.reset();
    }
    void init() {
        tdb->db();
        tdb->clear_tables();
        add_client(QStringLiteral("K2"), QStringLiteral("BHARAT"));
        add_client(QStringLiteral("K1"), QStringLiteral("ANIL"));
        add_client(QStringLiteral("F1"), QStringLiteral("A FARMER"), QStringLiteral("FARMERS"));
        add_exchange(1, QStringLiteral("MCX"), 1);
        add_exchange(2, QStringLiteral("NSE"), 1);
        add_exchange(3, QStringLiteral("OLDX"), 0);
        add_exchange(4, QStringLiteral("NCDEX"), 1);
    }

    void view_shows_the_active_exchanges() {
        add_opening(QStringLiteral("K1"), 100, QStringLiteral("MCX"));
        add_opening(QStringLiteral("K1"), 50, QStringLiteral("NCDEX"));
        add_opening(QStringLiteral("K1"), 30, QStringLiteral("OLDX"));       // an exchange no longer in use
        add_opening(QStringLiteral("K1"), 500, QString(), 1, QStringLiteral("5"));   // the firm's opening entry
        add_opening(QStringLiteral("K2"), 70, QStringLiteral("MCX"));
        auto& f = test::fresh_form<frm_single_clint_opening>();
        QCOMPARE(f.caption(), QStringLiteral("Single Client Opening"));
        QCOMPARE(f.cmb_name.list_count(), 2);
        QCOMPARE(f.cmb_name.list(0), QStringLiteral("ANIL"));
        QCOMPARE(f.grid_opening.col_width(1), 0);
        QCOMPARE(f.exchange_count, 3);
        QCOMPARE(f.grid_opening.text_matrix(4, 2), QStringLiteral("TOTAL"));
        QCOMPARE(f.grid_opening.text_matrix(31, 0), QStringLiteral("31"));

        ScriptedDialogs dialogs;
        test::click(f.cmd_view);
        QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Please Select Name")});

        test::choose(f.cmb_name, QStringLiteral("ANIL"));
        QCOMPARE(f.client_code, QStringLiteral("K1"));
        test::click(f.cmd_view);
        QCOMPARE(openings_column(f), (QStringList{"100", "", "50", "150"}));
        QVERIFY(!f.txt_entry.visible());
    }

    void same_exchange_twice_counts_both() {
        add_opening(QStringLiteral("K1"), 10, QStringLiteral("MCX"));
        add_opening(QStringLiteral("K1"), 20, QStringLiteral("MCX"));
        auto& f = open_for(QStringLiteral("ANIL"));
        QCOMPARE(openings_column(f), (QStringList{"20", "", "", "30"}));
    }

    // Two active exchanges of one name both take its opening (counted twice in the total); a gap
    // in the stored openings stays a gap, and Save writes the openings on both sides of it.
    void same_name_exchanges_and_gaps() {
        add_exchange(5, QStringLiteral("MCX"), 1);
        add_opening(QStringLiteral("K1"), 100, QStringLiteral("NSE"));
        add_opening(QStringLiteral("K1"), 40, QStringLiteral("MCX"));
        auto& f = open_for(QStringLiteral("ANIL"));
        QCOMPARE(f.exchange_count, 4);
        QCOMPARE(openings_column(f), (QStringList{"40", "100", "", "40", "180"}));
        db_conn.execute(QStringLiteral("delete from exchange where id = 5"));
        db_conn.execute(QStringLiteral("delete from client_open where exchange = 'MCX'"));
        add_opening(QStringLiteral("K1"), 40, QStringLiteral("NCDEX"));
        test::click(f.cmd_view);
        QCOMPARE(openings_column(f), (QStringList{"", "100", "40", "140"}));
        add_opening(QStringLiteral("K1"), 60, QStringLiteral("MCX"));
        db_conn.execute(QStringLiteral("delete from client_open where exchange = 'NSE'"));
        test::click(f.cmd_view);
        QCOMPARE(openings_column(f), (QStringList{"60", "", "40", "100"}));
        test::click(f.cmd_save);
        QCOMPARE(stored(QStringLiteral("K1")), (QStringList{"MCX=60/0/", "NCDEX=40/0/"}));
        QCOMPARE(openings_column(f), (QStringList{"60", "", "40", "100"}));
        QCOMPARE(test::party_value(QStringLiteral("K1"), QStringLiteral("opening")).toDouble(), 100.0);
    }

    void editor_fills_downwards() {
        add_opening(QStringLiteral("K1"), 100, QStringLiteral("MCX"));
        auto& f = open_for(QStringLiteral("ANIL"));
        // Below an empty cell the editor does not open.
        test::click_cell(f.grid_opening, 3, 3);
        QVERIFY(!f.txt_entry.visible());
        test::click_cell(f.grid_opening, 2, 3);
        QVERIFY(f.txt_entry.visible() && f.txt_entry.has_focus());
        test::enter();   // an empty editor does not move
        QCOMPARE(f.grid_opening.row(), 2);
        test::type(QStringLiteral("-25"));
        QCOMPARE(f.grid_opening.text_matrix(2, 3), QStringLiteral("-25"));
        test::enter();
        QCOMPARE(f.grid_opening.row(), 3);
        QVERIFY(f.txt_entry.visible());
        test::type(QStringLiteral("40"));
        test::enter();   // the last exchange: the editor goes
        QVERIFY(!f.txt_entry.visible());
        QCOMPARE(openings_column(f), (QStringList{"100", "-25", "40", "100"}));
        // A click on the TOTAL row hides the editor too.
        test::click_cell(f.grid_opening, 1, 3);
        QVERIFY(f.txt_entry.visible());
        test::click_cell(f.grid_opening, 4, 3);
        QVERIFY(!f.txt_entry.visible());
    }

    // Save writes the shown openings back and leaves every other row of the client alone: the
    // firms' opening entries, an exchange no longer active, other clients.
    void save_keeps_other_rows() {
        add_opening(QStringLiteral("K1"), 500, QString(), 1, QStringLiteral("5"));
        add_opening(QStringLiteral("K1"), 100, QStringLiteral("MCX"));
        add_opening(QStringLiteral("K1"), -20, QString(), 2, QStringLiteral("99"));
        add_opening(QStringLiteral("K1"), 30, QStringLiteral("OLDX"));
        add_opening(QStringLiteral("K1"), 7, QStringLiteral("mcx"));     // not the grid's exchange name
        add_opening(QStringLiteral("K1"), 10, QStringLiteral("NCDEX"));
        add_opening(QStringLiteral("K1"), 15, QStringLiteral("NCDEX"));
        add_opening(QStringLiteral("K2"), 70, QStringLiteral("MCX"));
        auto& f = open_for(QStringLiteral("ANIL"));
        QCOMPARE(openings_column(f), (QStringList{"100", "", "15", "125"}));
        test::click_cell(f.grid_opening, 2, 3);
        test::type(QStringLiteral("25.5"));
        test::enter();
        f.txt_entry.set_text(QStringLiteral("60"));
        test::click(f.cmd_save);

        QCOMPARE(stored(QStringLiteral("K1")),
                 (QStringList{"=500/1/5", "=-20/2/99", "OLDX=30/0/", "mcx=7/0/", "MCX=100/0/", "NSE=25.5/0/",
                              "NCDEX=60/0/"}));
        QCOMPARE(stored(QStringLiteral("K2")), QStringList{"MCX=70/0/"});
        QCOMPARE(openings_column(f), (QStringList{"100", "25.5", "60", "185.5"}));
        QCOMPARE(test::party_value(QStringLiteral("K1"), QStringLiteral("opening")).toDouble(), 185.5);
        QCOMPARE(test::party_value(QStringLiteral("K2"), QStringLiteral("opening")).toDouble(), 999.0);
        // The rows written carry the day of entry and nothing of the other writers' columns.
        const auto r = db_conn.records(QStringLiteral("select `date`, name, company, date_stamp, extra, firm "
                                                      "from client_open where exchange = 'NSE'"));
        QCOMPARE(r[0].value(0).toString(), db_conn.scalar(QStringLiteral("select date_format(now(), '%Y-%m-%d')")).toString());
        QVERIFY(r[0].value(1).toString().isEmpty() && r[0].value(2).toString().isEmpty() &&
                r[0].value(3).toString().isEmpty());
        QCOMPARE(r[0].value(4).toInt(), 0);
        QVERIFY(!f.txt_entry.visible());
    }

    void save_without_client_or_clients() {
        auto& f = test::fresh_form<frm_single_clint_opening>();
        ScriptedDialogs dialogs;
        test::click(f.cmd_save);
        QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Please Select Name")});
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from client_open")).toInt(), 0);

        db_conn.execute(QStringLiteral("delete from tbl_client"));
        db_conn.execute(QStringLiteral("update exchange set active = 0"));
        delete form_if_exists<frm_single_clint_opening>();
        auto& g = form<frm_single_clint_opening>();
        g.load();
        QCOMPARE(dialogs.messages().last(), QStringLiteral("record not found"));
        QCOMPARE(g.cmb_name.list_count(), 0);
        QCOMPARE(g.exchange_count, 0);
        QVERIFY(g.grid_opening.text_matrix(1, 2).isEmpty());
    }
};

QTEST_MAIN(TstClientOpen)
#include "tst_client_open.moc"
