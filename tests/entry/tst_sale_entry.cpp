// The daily sale screen driven as a clerk drives it: a market morning on one arrival (ten lines
// for four buyers across two lots, one changed, one moved to the other lot, one deleted) with
// every stored figure checked; bad input refused with the fields kept; arrivals that must not
// open; a party master without parties.
#include <QtTest>

#include <cmath>

#include "core/state.h"
#include "entry/daily_sale.h"
#include "masters/party_search_quick.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/vb.h"
#include "sale_fixture.h"
#include "support/keys.h"
#include "support/test_db.h"

using namespace tavro;
using namespace tavro::fixture;
namespace t = tavro::test;

namespace {

struct Expected {
    QString buyer;
    QString lot;
    double bags, gross, rate;
    double amount() const { return gross * rate; }
};

double round2(double v) { return std::round(v * 100) / 100; }

} // namespace

class TstSaleEntry : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;

    void market() {
        tdb->clear_tables();
        for (int i = 1; i <= 4; ++i)
            party(QStringLiteral("B%1").arg(i), QStringLiteral("J61"), {{"name", QStringLiteral("BUYER %1").arg(QChar('A' + i - 1))}});
        party(QStringLiteral("AG1"), QStringLiteral("C55"), {{"name", QStringLiteral("AGENT ONE")}});
        insert(QStringLiteral("packing"), {{"name", QStringLiteral("JUTE")}, {"brd_per_bag", 2}});
        insert(QStringLiteral("item"), {{"name", QStringLiteral("POTATO")}, {"rate_type", 1}});
        arrival(1, 125, {{"date", QStringLiteral("02/06/2020")}, {"tavro_tax", 1}, {"commision", 1}, {"tot_exp", 300}});
        lot(1, 125, QStringLiteral("A12"), 50, 2500, {{"party", QStringLiteral("RAMESH")}, {"comm_ret", 1}});
        lot(1, 125, QStringLiteral("B7"), 30, 1500, {{"party", QStringLiteral("RAMESH")}, {"comm_ret", 2}});
    }

    frm_daily& open_form() {
        frm_daily& f = form<frm_daily>();
        t::show_and_activate(f);
        f.txt_set_no.set_text(QString());
        t::type(f.txt_set_no, QStringLiteral("125"));
        t::enter();
        return f;
    }

    // A line keyed as the clerk keys it: code, Enter (the buyer list opens on that buyer), Enter
    // (on to the lot list), the lot, Enter on the agent list, then bags, gross weight and rate.
    void enter_line(frm_daily& f, const Expected& e) {
        t::esc();   // the buyer list left open by the last save
        f.txt_clnt_code.set_text(QString());
        t::type(f.txt_clnt_code, e.buyer);
        t::enter();
        QCOMPARE(t::focused(f), static_cast<Control*>(&f.cmb_client_name));
        t::enter();
        t::choose(f.cmb_stock, e.lot == QLatin1String("A12") ? 0 : 1);
        QCOMPARE(t::focused(f), static_cast<Control*>(&f.cmb_agent));
        t::enter();
        QCOMPARE(t::focused(f), static_cast<Control*>(&f.txt_qty));
        t::type(QString::number(e.bags));
        t::type(f.txt_gwt, QString::number(e.gross));
        t::type(f.txt_rate, QString::number(e.rate));
        t::click(f.cmd_submit);
    }

    // After a save the buyer list is open again: Esc closes it, then a click on the line.
    void to_line(frm_daily& f, qint64 id) {
        t::esc();
        for (int r = 1; r < f.grid_show.rows(); ++r)
            if (f.grid_show.text_matrix(r, 1).toLongLong() == id) t::click_cell(f.grid_show, r, 2);
        QCOMPARE(t::focused(f), static_cast<Control*>(&f.grid_show));
    }

private slots:
    void initTestCase() {
        tdb = std::make_unique<TestDatabase>(QStringLiteral("sale_entry"));
        fin_year = QStringLiteral("20202021");
        firm_no = 1;
        entry_table = QStringLiteral("sale");
        param_mtax = 1;
        param_comm = 6;
        param_user = 0.5;
        param_dal = 2;
    }
    void init() { market(); }
    void cleanup() {
        if (auto* f = form_if_exists<frm_daily>()) {
            ScriptedDialogs d;
            d.answer(vbYes);
            f->unload();
        }
    }
    void cleanupTestCase() { tdb.reset(); }

    void a_market_morning() {
        ScriptedDialogs dialogs;
        frm_daily& f = open_form();
        QCOMPARE(f.open_arrival, 125);
        QCOMPARE(f.cmb_stock.list_count(), 2);
        QCOMPARE(f.Label5.caption(), QStringLiteral("Sale Entry   Sale Entry  Sale Entry   Sale Entry "));
        std::vector<Expected> lines = {
            {"B1", "A12", 5, 250, 20}, {"B2", "A12", 4, 200, 21}, {"B3", "B7", 3, 150, 19}, {"B4", "A12", 6, 300, 20},
            {"B1", "B7", 2, 100, 22},  {"B2", "B7", 5, 250, 18},  {"B3", "A12", 7, 350, 20}, {"B4", "B7", 1, 50, 25},
            {"B1", "A12", 3, 150, 20}, {"B2", "A12", 2, 100, 20},
        };
        for (const Expected& e : lines) enter_line(f, e);
        QCOMPARE(number("SELECT COUNT(*) FROM sale1"), 10.0);
        QCOMPARE(f.grid_show.rows(), 11);
        std::vector<qint64> ids;
        for (const auto& r : db_conn.records("SELECT id FROM sale1 ORDER BY id")) ids.push_back(r.value(0).toLongLong());

        // Change the fourth line: 8 bags, 400 gross.
        to_line(f, ids[3]);
        t::enter();
        QVERIFY(f.editing_line);
        QVERIFY(f.cmd_update.visible());
        f.txt_qty.set_text(QString());
        t::type(f.txt_qty, QStringLiteral("8"));
        f.txt_gwt.set_text(QString());
        t::type(f.txt_gwt, QStringLiteral("400"));
        t::click(f.cmd_update);
        lines[3].bags = 8;
        lines[3].gross = 400;
        QVERIFY(!f.editing_line);

        // Move the fifth line from lot B7 to lot A12.
        to_line(f, ids[4]);
        t::enter();
        t::choose(f.cmb_stock, 0);
        t::click(f.cmd_update);
        lines[4].lot = "A12";

        // Delete the eighth line.
        to_line(f, ids[7]);
        dialogs.answer(vbYes);
        t::press(Qt::Key_Delete);
        QCOMPARE(dialogs.messages().last(), QStringLiteral("Are u sure Want to delete Entry"));

        // Every stored figure.
        QCOMPARE(number("SELECT COUNT(*) FROM sale1"), 9.0);
        double sold_a = 0, sold_b = 0, gross = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i == 7) {
                QCOMPARE(number("SELECT COUNT(*) FROM sale1 WHERE id = ?", {ids[i]}), 0.0);
                continue;
            }
            const Expected& e = lines[i];
            const auto row = db_conn.records(
                "SELECT client_code, lot_id, bag, gwt, nwt, rate, amt, mtax, comm, user_charge, dal, net_amt, net_amt_r, "
                "stk_no, stk_id, sale_type, item_code, ag_code FROM sale1 WHERE id = ?", {ids[i]}).front();
            const QByteArray at = "line " + QByteArray::number(int(i) + 1);
            const double amt = e.amount();
            QVERIFY2(row.value(0).toString() == e.buyer, at);
            QVERIFY2(row.value(1).toString() == e.lot, at);
            QVERIFY2(row.value(2).toDouble() == e.bags, at);
            QVERIFY2(row.value(3).toDouble() == e.gross && row.value(4).toDouble() == e.gross, at);
            QVERIFY2(row.value(6).toDouble() == amt, at);
            QVERIFY2(row.value(7).toDouble() == round2(amt / 100), at + " fee");
            QVERIFY2(row.value(8).toDouble() == round2(amt * 6 / 100), at + " commission");
            QVERIFY2(std::abs(row.value(9).toDouble() - round2(amt * 0.5 / 100)) < 0.006, at + " user charge");
            QVERIFY2(row.value(10).toDouble() == 0, at + " brokerage");
            const double net = round2(amt + round2(amt / 100) + round2(amt * 6 / 100) + amt * 0.5 / 100);
            QVERIFY2(std::abs(row.value(11).toDouble() - net) < 0.006, at + " net " + QByteArray::number(row.value(11).toDouble()));
            QVERIFY2(row.value(12).toDouble() == row.value(11).toDouble(), at);
            QVERIFY2(row.value(13).toLongLong() == 125 && row.value(14).toInt() == 99 && row.value(15).toInt() == 0, at);
            QVERIFY2(row.value(16).toString() == QLatin1String("POTATO"), at);
            (e.lot == QLatin1String("A12") ? sold_a : sold_b) += e.bags;
            gross += amt;
        }
        QCOMPARE(number("SELECT sold FROM stock21 WHERE lot_no = 'A12'"), sold_a);
        QCOMPARE(number("SELECT bal_qty FROM stock21 WHERE lot_no = 'A12'"), 50 - sold_a);
        QCOMPARE(number("SELECT sold FROM stock21 WHERE lot_no = 'B7'"), sold_b);
        QCOMPARE(number("SELECT bal_qty FROM stock21 WHERE lot_no = 'B7'"), 30 - sold_b);
        QCOMPARE(number("SELECT bag_sold FROM stock11 WHERE stk_no = 125"), sold_a + sold_b);
        QCOMPARE(number("SELECT gross_sale FROM stock11 WHERE stk_no = 125"), gross);
        QCOMPARE(number("SELECT net_sale FROM stock11 WHERE stk_no = 125"), gross - 300);
        QCOMPARE(f.gqty.caption(), QString::number(sold_a + sold_b));
        QVERIFY(dialogs.unexpected().empty());
    }

    void bad_input_is_refused_and_kept_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("bags not a number") << "txt_qty" << "abc" << "Bags must be a number.";
        QTest::newRow("bags negative") << "txt_qty" << "-5" << "Bags cannot be negative.";
        QTest::newRow("bags absurd") << "txt_qty" << "1e12" << "Bags is too large.";
        QTest::newRow("gross absurd") << "txt_gwt" << "1e12" << "Gross weight is too large.";
        QTest::newRow("rate empty") << "txt_rate" << "" << "Rate is required.";
        QTest::newRow("rate zero") << "txt_rate" << "0" << "Rate is required.";
        QTest::newRow("rate negative") << "txt_rate" << "-20" << "Rate cannot be negative.";
        QTest::newRow("buyer nobody holds") << "txt_clnt_code" << "ZZZ" << "No buyer has the code ZZZ.";
        QTest::newRow("date outside the year") << "txt_date" << "02/06/2019" << "Please Enter Proper Date";
        QTest::newRow("date impossible") << "txt_date" << "31/02/2021" << "Please Enter Proper Date";
    }
    void bad_input_is_refused_and_kept() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        ScriptedDialogs dialogs;
        frm_daily& f = open_form();
        enter_line(f, {"B1", "A12", 5, 250, 20});
        QCOMPARE(number("SELECT COUNT(*) FROM sale1"), 1.0);
        t::type(f.txt_clnt_code, QStringLiteral("B2"));
        t::enter();
        f.txt_qty.set_text(QStringLiteral("4"));
        f.txt_gwt.set_text(QStringLiteral("200"));
        f.txt_rate.set_text(QStringLiteral("21"));
        auto* target = dynamic_cast<TextBox*>(f.control(box));
        QVERIFY(target);
        target->set_text(text);
        t::click(f.cmd_submit);
        QCOMPARE(dialogs.last_message(), message);
        QCOMPARE(number("SELECT COUNT(*) FROM sale1"), 1.0);
        QCOMPARE(number("SELECT sold FROM stock21 WHERE lot_no = 'A12'"), 5.0);
        Control* focused = t::focused(f);
        QVERIFY(focused);
        QCOMPARE(focused->name(), box);
        QCOMPARE(target->text(), text);
    }

    void wrong_operator_code_refuses_the_opening() {
        arrival(1, 130, {{"multi_f", 1}});
        lot(1, 130, QStringLiteral("M1"), 10, 0, {{"party", QStringLiteral("X")}});
        ScriptedDialogs dialogs;
        frm_daily& f = form<frm_daily>();
        t::show_and_activate(f);
        dialogs.answer(vbYes);
        dialogs.type(QStringLiteral("WRONGCODE"));
        f.txt_set_no.set_text(QString());
        t::type(f.txt_set_no, QStringLiteral("130"));
        t::enter();
        QCOMPARE(f.open_arrival, 0);
        QCOMPARE(f.cmb_stock.list_count(), 0);
        QCOMPARE(dialogs.last_message(), QStringLiteral("Wrong password: the arrival is not opened."));
        QVERIFY(form_if_exists<frm_daily>());   // the program and the form go on
    }

    void no_to_a_printed_bill_leaves_nothing_of_the_last_arrival() {
        arrival(1, 131, {{"no_print", 2}});
        lot(1, 131, QStringLiteral("P1"), 10, 0, {{"party", QStringLiteral("X")}});
        ScriptedDialogs dialogs;
        frm_daily& f = open_form();
        QCOMPARE(f.cmb_stock.list_count(), 2);
        dialogs.answer(vbNo);
        f.txt_set_no.set_text(QString());
        t::type(f.txt_set_no, QStringLiteral("131"));
        t::enter();
        QCOMPARE(f.open_arrival, 0);
        QCOMPARE(f.cmb_stock.list_count(), 0);
        QCOMPARE(f.cmb_agent.list_count(), 0);
        QCOMPARE(f.grid_show.rows(), 1);
        // Nothing can be saved under the refused number.
        f.txt_qty.set_text(QStringLiteral("5"));
        t::click(f.cmd_submit);
        QCOMPARE(number("SELECT COUNT(*) FROM sale1"), 0.0);
    }

    void long_arrival_numbers_are_kept_whole() {
        arrival(1, 1234567);
        lot(1, 1234567, QStringLiteral("L1"), 10, 500, {{"party", QStringLiteral("X")}});
        ScriptedDialogs dialogs;
        frm_daily& f = form<frm_daily>();
        t::show_and_activate(f);
        f.txt_set_no.set_text(QString());
        t::type(f.txt_set_no, QStringLiteral("1234567"));
        t::enter();
        QCOMPARE(f.open_arrival, 1234567);
        enter_line(f, {"B1", "A12", 5, 250, 20});
        QCOMPARE(number("SELECT stk_no FROM sale1"), 1234567.0);
        QCOMPARE(number("SELECT sold FROM stock21 WHERE s_no = 1234567"), 5.0);
    }

    void stock_warning_reads_the_balance_at_save_time() {
        ScriptedDialogs dialogs;
        frm_daily& f = open_form();
        // Another clerk sells 45 of lot A12's 50 bags after this screen opened the arrival.
        sale::SaleLineStore other(db_conn, sale::entry_mode(QStringLiteral("sale")), 1);
        sale::SaleLine l;
        l.client_code = QStringLiteral("B4");
        l.date = QStringLiteral("02/06/2020");
        l.lot_id = QStringLiteral("A12");
        l.bags = 45;
        l.stk_no = 125;
        other.save(l);
        t::esc();
        t::choose(f.cmb_stock, 0);
        t::enter();   // the agent list: on to the bags
        QCOMPARE(t::focused(f), static_cast<Control*>(&f.txt_qty));
        t::type(QStringLiteral("10"));
        dialogs.answer(vbOK);
        t::focus(f.txt_gwt);
        QCOMPARE(dialogs.last_message(), QStringLiteral("No Stock Available for sale"));
        // Within the balance: no warning.
        dialogs.clear();
        f.txt_qty.set_text(QString());
        t::type(f.txt_qty, QStringLiteral("5"));
        t::focus(f.txt_gwt);
        QVERIFY(dialogs.messages().isEmpty());
    }

    void the_mode_is_taken_when_the_form_is_made() {
        ScriptedDialogs dialogs;
        frm_daily& f = open_form();
        entry_table = QStringLiteral("bikri");   // another opener changes the global meanwhile
        enter_line(f, {"B1", "A12", 5, 250, 20});
        entry_table = QStringLiteral("sale");
        QCOMPARE(number("SELECT COUNT(*) FROM sale1"), 1.0);
        QCOMPARE(number("SELECT COUNT(*) FROM bikri1"), 0.0);
    }

    void answering_no_keeps_the_line() {
        ScriptedDialogs dialogs;
        frm_daily& f = open_form();
        enter_line(f, {"B1", "A12", 5, 250, 20});
        t::esc();
        t::click_cell(f.grid_show, 1, 2);
        dialogs.answer(vbNo);
        t::press(Qt::Key_Delete);
        QCOMPARE(number("SELECT COUNT(*) FROM sale1"), 1.0);
        QCOMPARE(number("SELECT sold FROM stock21 WHERE lot_no = 'A12'"), 5.0);
    }

    void transfers_count_as_returned_or_sent_to_cold() {
        entry_table = QStringLiteral("trans");
        ScriptedDialogs dialogs;
        frm_daily& f = open_form();
        entry_table = QStringLiteral("sale");
        QVERIFY(!f.txt_mtax.visible() && !f.txt_comm.visible() && !f.txt_dal.visible());
        QCOMPARE(f.Label5.caption(), QStringLiteral("Stock Transfer Entry"));
        QVERIFY(f.cmb_reason.visible());
        t::choose(f.cmb_reason, 0);
        enter_line(f, {"B1", "A12", 4, 0, 0});
        t::esc();
        t::choose(f.cmb_reason, 1);
        enter_line(f, {"B1", "B7", 6, 0, 0});
        QCOMPARE(number("SELECT COUNT(*) FROM trans1"), 2.0);
        QCOMPARE(number("SELECT lot_ret FROM stock11 WHERE stk_no = 125"), 4.0);
        QCOMPARE(number("SELECT lot_cold FROM stock11 WHERE stk_no = 125"), 6.0);
        QCOMPARE(number("SELECT bal_qty FROM stock21 WHERE lot_no = 'B7'"), 24.0);
    }

    void lot_number_mode_finds_the_arrivals_of_a_lot() {
        arrival(1, 1234567);
        lot(1, 1234567, QStringLiteral("A12"), 10, 0, {{"party", QStringLiteral("SURESH")}});
        ScriptedDialogs dialogs;
        frm_daily& f = form<frm_daily>();
        t::show_and_activate(f);
        t::focus(f.txt_set_no);
        t::press(Qt::Key_L);
        QCOMPARE(f.lbl_Set_no.caption(), QStringLiteral("Lot No"));
        QVERIFY(f.txt_set_no.text().isEmpty());
        t::type(QStringLiteral(" a12 "));
        t::enter();
        QCOMPARE(f.lot_candidates.size(), size_t(2));
        QCOMPARE(f.lot_candidates[0].stk_no, 1234567);   // newest first, the number whole
        QCOMPARE(f.lot_candidates[0].party, QStringLiteral("SURESH"));
        QCOMPARE(f.lot_candidates[1].stk_no, 125);
        QCOMPARE(f.open_arrival, 0);
        f.lot_chosen(1234567);
        QCOMPARE(f.lbl_Set_no.caption(), QStringLiteral("Arrival No"));
        t::enter();
        QCOMPARE(f.open_arrival, 1234567);
        // A lot number nobody holds.
        t::focus(f.txt_set_no);
        t::press(Qt::Key_L);
        t::type(QStringLiteral("NOPE"));
        t::enter();
        QCOMPARE(dialogs.last_message(), QStringLiteral("Lot No Not Found"));
        QVERIFY(f.lot_candidates.empty());
    }

    void proposes_the_next_arrival_number() {
        ScriptedDialogs dialogs;
        form<frm_daily>().load();
        QCOMPARE(form<frm_daily>().txt_set_no.text(), QStringLiteral("1"));
        dialogs.answer(vbYes);
        form<frm_daily>().unload();
        line(QStringLiteral("sale"), 1, {{"stk_no", 57}});
        line(QStringLiteral("sale"), 1, {{"stk_no", 9}});
        form<frm_daily>().load();
        QCOMPARE(form<frm_daily>().txt_set_no.text(), QStringLiteral("58"));
    }

    void f2_adds_a_buyer_and_picks_it() {
        ScriptedDialogs dialogs;
        frm_daily& f = open_form();
        t::esc();
        t::focus(f.cmb_client_name);
        t::f_key(2);
        new_code* quick = form_if_exists<new_code>();
        QVERIFY(quick);
        QCOMPARE(search_kind, QStringLiteral("3"));
        party(QStringLiteral("B9"), QStringLiteral("J61"), {{"name", QStringLiteral("BUYER NEW")}});
        quick->on_added(QStringLiteral("B9"), QStringLiteral("BUYER NEW"));
        QCOMPARE(f.cmb_client_name.text(), QStringLiteral("BUYER NEW"));
        QCOMPARE(f.txt_clnt_code.text(), QStringLiteral("B9"));
        dialogs.answer(vbYes);
        quick->unload();
    }

    void day_grid_of_five_lines_never_decides_the_counters() {
        ScriptedDialogs dialogs;
        frm_daily& f = open_form();
        t::esc();
        t::click(f.last_five);
        const std::vector<Expected> lines = {{"B1", "A12", 1, 50, 20}, {"B2", "B7", 2, 100, 20}, {"B3", "A12", 3, 150, 20},
                                             {"B4", "B7", 4, 200, 20}, {"B1", "A12", 5, 250, 20}, {"B2", "B7", 6, 300, 20},
                                             {"B3", "A12", 7, 350, 20}};
        for (const Expected& e : lines) enter_line(f, e);
        QCOMPARE(f.grid_show.rows(), 6);
        QCOMPARE(f.grid_show.text_matrix(5, 8), QStringLiteral("7"));
        QCOMPARE(number("SELECT bag_sold FROM stock11 WHERE stk_no = 125"), 28.0);
        QCOMPARE(number("SELECT gross_sale FROM stock11 WHERE stk_no = 125"), 28000.0);
        QCOMPARE(number("SELECT sold FROM stock21 WHERE lot_no = 'A12'"), 16.0);
        // Ordered by party: every line again, BUYER A's first.
        t::esc();
        t::click(f.last_five);
        t::choose(f.cmb_search, 3);
        t::enter();
        QCOMPARE(f.grid_show.rows(), 8);
        QCOMPARE(f.grid_show.text_matrix(1, 3), QStringLiteral("B1"));
        QCOMPARE(f.grid_show.text_matrix(7, 3), QStringLiteral("B4"));
    }

    void loading_line_keeps_its_profit() {
        entry_table = QStringLiteral("load");
        ScriptedDialogs dialogs;
        frm_daily& f = open_form();
        entry_table = QStringLiteral("sale");
        QVERIFY(f.txt_mtax.visible() && !f.txt_lbr.visible());
        t::esc();
        f.txt_clnt_code.set_text(QString());
        t::type(f.txt_clnt_code, QStringLiteral("B1"));
        t::enter();
        t::enter();
        t::choose(f.cmb_stock, 0);
        t::enter();
        t::type(QStringLiteral("10"));
        t::type(f.txt_gwt, QStringLiteral("520"));
        t::type(f.txt_dwt, QStringLiteral("2"));
        t::type(f.txt_rate, QStringLiteral("100"));
        t::type(f.txt_mtax, QStringLiteral("8"));        // received bags
        t::type(f.txt_bardana, QStringLiteral("120"));   // received rate
        t::type(f.txt_other, QStringLiteral("50"));
        QCOMPARE(f.lbl_amt.caption(), QStringLiteral("50000.00"));
        QCOMPARE(f.lbl_net_amt.caption(), QStringLiteral("1010.00"));
        QCOMPARE(f.diff_label.caption(), QStringLiteral("Profit          -48990.00"));
        t::click(f.cmd_submit);
        const auto row = db_conn.records("SELECT amt, net_amt, disc, mtax, bardana, bag FROM load1").front();
        QCOMPARE(row.value(0).toDouble(), 50000.0);
        QCOMPARE(row.value(1).toDouble(), 1010.0);
        QCOMPARE(row.value(2).toDouble(), -48990.0);
        QCOMPARE(row.value(3).toDouble(), 8.0);
        QCOMPARE(row.value(4).toDouble(), 120.0);
        QCOMPARE(number("SELECT lot_load FROM stock11 WHERE stk_no = 125"), 10.0);
        QCOMPARE(number("SELECT bal_qty FROM stock21 WHERE lot_no = 'A12'"), 40.0);
    }

    void rate_from_a_bulk_amount_and_imported_rates_data() {
        QTest::addColumn<QString>("bags");
        QTest::addColumn<QString>("gross");
        QTest::addColumn<bool>("is_imported");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("bulk");
        QTest::addColumn<QString>("result");
        QTest::newRow("bulk by net weight") << "8" << "400" << false << "0" << "1000" << "2.5";
        QTest::newRow("bulk per bag") << "8" << "0" << false << "0" << "1000" << "125";
        QTest::newRow("bulk refused") << "8" << "400" << false << "0" << "abc" << "0";
        QTest::newRow("imported rate revised") << "10" << "500" << true << "100" << "" << "94.33553";
    }
    void rate_from_a_bulk_amount_and_imported_rates() {
        QFETCH(QString, bags);
        QFETCH(QString, gross);
        QFETCH(bool, is_imported);
        QFETCH(QString, rate);
        QFETCH(QString, bulk);
        QFETCH(QString, result);
        ScriptedDialogs dialogs;
        frm_daily& f = open_form();
        t::esc();
        if (is_imported) t::click(f.imported);
        f.txt_qty.set_text(bags);
        f.txt_gwt.set_text(gross);
        f.compute_entry_line();
        if (!bulk.isEmpty()) dialogs.type(bulk);
        f.txt_rate.set_text(QString());
        t::type(f.txt_rate, rate);
        t::focus(f.txt_other);
        QCOMPARE(val(f.txt_rate.text()), val(result));
        if (is_imported) {
            QCOMPARE(f.imported_amount, 100.0 * 500);
            QCOMPARE(f.txt_rate.back_color(), vbRed);
        }
    }

    void crate_entry_needs_no_arrival() {
        entry_table = QStringLiteral("CARETI");
        today_text = QStringLiteral("05/06/2020");
        ScriptedDialogs dialogs;
        frm_daily& f = form<frm_daily>();
        t::show_and_activate(f);
        entry_table = QStringLiteral("sale");
        f.txt_set_no.set_text(QString());
        t::type(f.txt_set_no, QStringLiteral("999"));
        t::enter();
        QVERIFY(dialogs.messages().isEmpty());
        QCOMPARE(f.txt_date.text(), QStringLiteral("05/06/2020"));
        QCOMPARE(f.cmb_stock.list_count(), 1);
        QCOMPARE(f.cmb_stock.text(), QStringLiteral("No Item"));
        enter_line(f, {"B1", "A12", 4, 0, 10});
        QCOMPARE(number("SELECT COUNT(*) FROM careti1 WHERE stk_no = 999 AND lot_id = '1' AND bag = 4"), 1.0);
        QCOMPARE(number("SELECT SUM(sold) FROM stock21"), 0.0);
    }

    void no_ledger_refuses_the_form() {
        db_conn.execute("DELETE FROM tbl_client");
        ScriptedDialogs dialogs;
        frm_daily& f = form<frm_daily>();
        f.show_form();
        QVERIFY(t::wait_until([] { return form_if_exists<frm_daily>() == nullptr; }));
        QCOMPARE(dialogs.messages().first(), QStringLiteral("No Ledger Defined"));
    }
};

QTEST_MAIN(TstSaleEntry)
#include "tst_sale_entry.moc"
