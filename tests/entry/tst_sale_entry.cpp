// The daily sale screen driven as a clerk drives it: a market morning on one arrival (ten lines
// for four buyers across two lots, one changed, one moved to the other lot, one deleted) with
// every stored figure checked; bad input refused with the fields kept; arrivals that must not
// open; a party master without parties.
#include <QGridLayout>
#include <QtTest>

#include <cmath>
#include <functional>

#include "core/setup_access.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/utils.h"
#include "entry/daily_sale.h"
#include "masters/party_search_quick.h"
#include "platform/app/end_program.h"
#include "platform/dialogs/dialogs.h"
#include "platform/sheets/workbook.h"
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

// A control of the screen's settlement panel that the base reaches by name; made here on the form
// when the screen has none.
template <class C>
C& panel_control(frm_daily& f, const char* name, std::vector<std::unique_ptr<Control>>& made) {
    if (auto* c = dynamic_cast<C*>(f.control(QString::fromLatin1(name)))) return *c;
    made.push_back(std::make_unique<C>(&f, QString::fromLatin1(name)));
    return static_cast<C&>(*made.back());
}

// Widths are kept in whole pixels of 15 twips.
bool width_is(const FlexGrid& grid, int col, int twips) { return std::abs(grid.col_width(col) - twips) < 15; }

} // namespace

class TstSaleEntry : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;

    void market() {
        tdb->clear_tables();
        for (int i = 1; i <= 4; ++i)
            party(QStringLiteral("B%1").arg(i), QStringLiteral("J61"), {{"name", QStringLiteral("BUYER %1").arg(QChar('A' + i - 1))}});
        party(QStringLiteral("AG1"), QStringLiteral("C55"), {{"name", QStringLiteral("AGENT ONE")}});
        party(QStringLiteral("CP1"), QStringLiteral("J611"), {{"name", QStringLiteral("CASH PARTY")}});
        insert(QStringLiteral("packing"), {{"name", QStringLiteral("JUTE")}, {"brd_per_bag", 2}});
        insert(QStringLiteral("item"), {{"name", QStringLiteral("POTATO")}, {"rate_type", 1}});
        arrival(1, 125, {{"date", QStringLiteral("02/06/2020")}, {"tavro_tax", 1}, {"commision", 1}, {"tot_exp", 300}});
        lot(1, 125, QStringLiteral("A12"), 50, 2500, {{"party", QStringLiteral("RAMESH")}, {"comm_ret", 1}});
        lot(1, 125, QStringLiteral("B7"), 30, 1500, {{"party", QStringLiteral("RAMESH")}, {"comm_ret", 2}});
    }

    frm_daily& open_form() {
        frm_daily& f = form<frm_daily>();
        t::show_and_activate(f);
        f.STK_ASK.set_value(1);   // the buyer leads to the lot
        f.txt_set_no.set_text(QString());
        t::type(f.txt_set_no, QStringLiteral("125"));
        t::enter();
        return f;
    }

    // A line keyed as the clerk keys it: code, Enter (the buyer list opens on that buyer), Enter
    // (on to the lot list), the lot, Enter on the agent list (where the mode has one), then bags,
    // gross weight (where the mode weighs) and rate.
    void enter_line(frm_daily& f, const Expected& e) {
        t::esc();   // the buyer list left open by the last save
        key_code(f, e.buyer);
        t::enter();
        QCOMPARE(t::focused(f), static_cast<Control*>(&f.cmb_client_name));
        t::enter();
        if (f.cmb_stock.visible()) t::choose(f.cmb_stock, e.lot == QLatin1String("A12") ? 0 : 1);
        if (f.cmb_agent.visible()) {
            QCOMPARE(t::focused(f), static_cast<Control*>(&f.cmb_agent));
            t::enter();
        }
        QCOMPARE(t::focused(f), static_cast<Control*>(&f.txt_qty));
        t::type(QString::number(e.bags));
        if (f.txt_gwt.visible()) t::type(f.txt_gwt, QString::number(e.gross));
        t::type(f.txt_rate, QString::number(e.rate));
        t::click(f.cmd_submit);
    }

    // A buyer code typed afresh into the code box (leaving the buyer box writes its code there).
    void key_code(frm_daily& f, const QString& code) {
        t::focus(f.txt_clnt_code);
        f.txt_clnt_code.set_text(QString());
        t::type(code);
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
        // Separate weights and buyer codes; rates per quintal (no agent setting).
        for (const char* s : {"netwt", "iscode"}) set_setup_value(QString::fromLatin1(s), 1);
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
        QCOMPARE(f.grid_show.cell_back_color(), vbYellow);   // its rate and weights marked
        QCOMPARE(f.grid_show.col(), 11);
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
        QTest::newRow("date emptied") << "txt_date" << "" << "Please Enter Proper Date";   // the masked box reads empty
        QTest::newRow("date unpadded, outside the year") << "txt_date" << "2/6/2019" << "Please Enter Proper Date";
    }
    void bad_input_is_refused_and_kept() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        ScriptedDialogs dialogs;
        frm_daily& f = open_form();
        enter_line(f, {"B1", "A12", 5, 250, 20});
        QCOMPARE(number("SELECT COUNT(*) FROM sale1"), 1.0);
        key_code(f, QStringLiteral("B2"));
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
        t::choose(f.cmb_stock, 0);   // on to the bags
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
        QVERIFY(f.new_party_requested);
        dialogs.answer(vbYes);
        quick->unload();
    }

    void day_grid_of_five_lines_never_decides_the_counters() {
        ScriptedDialogs dialogs;
        frm_daily& f = open_form();
        t::esc();
        t::click(f.donotrefresh);
        QVERIFY(f.last_five.visible() && f.last_five.value() == 1);
        const std::vector<Expected> lines = {{"B1", "A12", 1, 50, 20}, {"B2", "B7", 2, 100, 20}, {"B3", "A12", 3, 150, 20},
                                             {"B4", "B7", 4, 200, 20}, {"B1", "A12", 5, 250, 20}, {"B2", "B7", 6, 300, 20},
                                             {"B3", "A12", 7, 350, 20}};
        for (const Expected& e : lines) enter_line(f, e);
        QCOMPARE(f.grid_show.rows(), 6);
        QCOMPARE(f.grid_show.text_matrix(1, 8), QStringLiteral("7"));   // newest first
        QCOMPARE(f.grid_show.text_matrix(5, 8), QStringLiteral("3"));
        QCOMPARE(number("SELECT bag_sold FROM stock11 WHERE stk_no = 125"), 28.0);
        QCOMPARE(number("SELECT gross_sale FROM stock11 WHERE stk_no = 125"), 28000.0);
        QCOMPARE(number("SELECT sold FROM stock21 WHERE lot_no = 'A12'"), 16.0);
        // Ordered by party: every line again, BUYER A's first.
        t::esc();
        t::click(f.donotrefresh);
        QVERIFY(!f.last_five.visible() && f.grid_show.visible());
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
        key_code(f, QStringLiteral("B1"));
        t::enter();
        t::enter();
        t::choose(f.cmb_stock, 0);
        if (f.cmb_agent.visible()) t::enter();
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
        insert(QStringLiteral("packing"), {{"name", QStringLiteral("CRATE SMALL")}});
        ScriptedDialogs dialogs;
        frm_daily& f = form<frm_daily>();
        t::show_and_activate(f);
        entry_table = QStringLiteral("sale");
        f.txt_set_no.set_text(QString());
        t::type(f.txt_set_no, QStringLiteral("999"));
        t::enter();
        QVERIFY(dialogs.messages().isEmpty());
        QCOMPARE(f.txt_date.text(), QStringLiteral("05/06/2020"));
        QCOMPARE(f.txt_date.input_mask(), QStringLiteral("99/99/9999"));
        QCOMPARE(f.cmb_stock.list_count(), 1);
        QCOMPARE(f.cmb_stock.text(), QStringLiteral("No Item"));
        enter_line(f, {"B1", "A12", 4, 0, 10});
        QCOMPARE(number("SELECT COUNT(*) FROM careti1 WHERE stk_no = 999 AND lot_id = '1' AND bag = 4"), 1.0);
        QCOMPARE(number("SELECT SUM(sold) FROM stock21"), 0.0);
    }

    // The keyboard flow, key by key: where the focus goes from each field, and what sends it
    // elsewhere (a tick, a hidden field, the buyer's code, Ctrl+N).
    void keyboard_flow_key_by_key() {
        struct Case {
            const char* field;
            Qt::Key key;
            const char* next;
            std::function<void(frm_daily&)> before = {};
        };
        auto hide = [](const char* name) { return [name](frm_daily& f) { f.control(name)->set_visible(false); }; };
        const std::vector<Case> cases = {
            {"txt_date", Qt::Key_Return, "cmb_client_name"},
            {"txt_clnt_code", Qt::Key_Return, "cmb_client_name"},
            {"cmb_client_name", Qt::Key_Return, "cmb_stock"},
            {"cmb_client_name", Qt::Key_Return, "cmb_agent", [](frm_daily& f) { f.STK_ASK.set_value(0); }},
            {"cmb_client_name", Qt::Key_Return, "txt_qty",
             [](frm_daily& f) {
                 f.STK_ASK.set_value(0);
                 f.cmb_agent.set_visible(false);
             }},
            {"cmb_client_name", Qt::Key_Return, "trad_type",
             [](frm_daily& f) {
                 for (int i = 0; i < static_cast<int>(f.customer_codes.size()); ++i)
                     if (f.customer_codes[i] == QLatin1String("SPECIAL")) f.cmb_client_name.set_list_index(i);
             }},
            {"trad_type", Qt::Key_Return, "txt_qty"},
            {"trad_type", Qt::Key_Return, "cmb_load_cust", [](frm_daily& f) { f.trad_type.set_list_index(2); }},
            {"cmb_load_cust", Qt::Key_Return, "txt_qty"},
            {"txt_trd_type", Qt::Key_Return, "txt_qty", [](frm_daily& f) { f.txt_trd_type.set_text(QStringLiteral("K")); }},
            {"txt_trd_type", Qt::Key_Return, "txt_trd_type"},   // empty: stays
            {"cmb_stock", Qt::Key_Return, "cmb_agent"},
            {"cmb_stock", Qt::Key_Return, "txt_qty", hide("cmb_agent")},
            {"cmb_agent", Qt::Key_Return, "txt_qty"},
            {"txt_qty", Qt::Key_Return, "txt_gwt"},
            {"txt_qty", Qt::Key_Return, "cmb_pkg", [](frm_daily& f) { f.check_pkg.set_value(1); }},
            {"txt_qty", Qt::Key_Return, "txt_rate", [](frm_daily& f) { f.rate_only_entry = true; }},
            {"txt_qty", Qt::Key_Up, "cmb_client_name"},
            {"txt_qty", Qt::Key_Up, "cmb_stock", hide("cmb_client_name")},
            {"cmb_pkg", Qt::Key_Return, "txt_gwt", [](frm_daily& f) { f.cmb_pkg.set_list_index(0); }},
            {"txt_gwt", Qt::Key_Return, "txt_dwt"},
            {"txt_gwt", Qt::Key_Return, "txt_rate", hide("txt_dwt")},
            {"txt_gwt", Qt::Key_Up, "txt_qty"},
            {"txt_dwt", Qt::Key_Return, "txt_rate"},
            {"txt_rate", Qt::Key_Return, "LBR_CHG"},
            {"txt_rate", Qt::Key_Return, "txt_lbr", hide("LBR_CHG")},
            {"txt_rate", Qt::Key_Up, "txt_gwt"},
            {"LBR_CHG", Qt::Key_Return, "txt_lbr"},
            {"LBR_CHG", Qt::Key_Return, "LBR_CHG", hide("txt_lbr")},
            {"txt_lbr", Qt::Key_Return, "txt_bardana"},
            {"txt_lbr", Qt::Key_Return, "txt_other", hide("txt_bardana")},
            {"txt_mtax", Qt::Key_Return, "txt_comm"},
            {"txt_mtax", Qt::Key_Left, "txt_lbr"},
            {"txt_comm", Qt::Key_Return, "txt_bardana"},
            {"txt_bardana", Qt::Key_Return, "txt_other"},
            {"txt_other", Qt::Key_Up, "txt_bardana"},
            {"txt_other", Qt::Key_Return, "cmd_submit"},   // no cash party, marka or reason box
            {"txt_other", Qt::Key_Return, "Cash_name", [](frm_daily& f) { f.Cash_name.set_visible(true); }},
            {"txt_other", Qt::Key_Return, "txt_marka", [](frm_daily& f) { f.chk_marka.set_value(1); }},
            {"txt_other", Qt::Key_Return, "txt_crt_reason", [](frm_daily& f) { f.crate_reason.set_visible(true); }},
            {"txt_other", Qt::Key_Return, "cmd_update",
             [](frm_daily& f) {
                 f.cmd_submit.set_visible(false);
                 f.cmd_update.set_visible(true);
             }},
            {"Cash_name", Qt::Key_Return, "cmd_submit", [](frm_daily& f) { f.Cash_name.set_visible(true); }},
            {"txt_marka", Qt::Key_Return, "cmd_submit", [](frm_daily& f) { f.chk_marka.set_value(1); }},
            {"txt_crt_reason", Qt::Key_Return, "cmd_submit", [](frm_daily& f) { f.crate_reason.set_visible(true); }},
        };
        party(QStringLiteral("SPECIAL"), QStringLiteral("J61"), {{"name", QStringLiteral("SPECIAL SALE")}});
        for (const Case& c : cases) {
            ScriptedDialogs dialogs;
            frm_daily& f = open_form();
            f.cmb_agent.set_visible(true);
            f.txt_rate.set_text(QStringLiteral("20"));   // a rate: no bulk amount asked
            if (c.before) c.before(f);
            if (f.cmb_client_name.dropped()) t::esc();
            Control* field = f.control(QString::fromLatin1(c.field));
            field->set_visible(true);
            t::focus(*field);
            t::press(c.key);
            const QByteArray at = QByteArray(c.field) + " key " + QByteArray::number(int(c.key)) + " to " + c.next;
            Control* now = t::focused(f);
            QVERIFY2(now && now->name() == QLatin1String(c.next), at + ", is at " + (now ? now->name().toLatin1() : "nothing"));
            dialogs.answer(vbYes);
            f.unload();
        }
    }

    void keyboard_flow_of_the_modes_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("next");
        QTest::newRow("crate bags go to the rate") << "CARETI" << "txt_qty" << "txt_rate";
        QTest::newRow("loading labour goes to the received bags") << "load" << "txt_lbr" << "txt_mtax";
        QTest::newRow("bikri marka goes to the bags") << "bikri" << "txt_marka" << "txt_qty";
        QTest::newRow("sale marka from the cash party box") << "sale" << "Cash_name" << "txt_marka";
    }
    void keyboard_flow_of_the_modes() {
        QFETCH(QString, mode);
        QFETCH(QString, field);
        QFETCH(QString, next);
        entry_table = mode;
        ScriptedDialogs dialogs;
        frm_daily& f = open_form();
        entry_table = QStringLiteral("sale");
        f.chk_marka.set_value(1);
        f.check_pkg.set_value(0);   // the crate modes tick it: the packing would come first
        if (f.cmb_client_name.dropped()) t::esc();
        t::focus(f.txt_other);   // the buyer box left: it shows the cash party box as the buyer says
        Control* c = f.control(field);
        c->set_visible(true);
        t::focus(*c);
        t::enter();
        QCOMPARE(t::focused(f)->name(), next);
        if (next == QLatin1String("txt_marka") && mode == QLatin1String("sale")) {
            QCOMPARE(f.txt_marka.back_color(), vbRed);
            QCOMPARE(f.txt_marka.fore_color(), vbWhite);
        }
    }

    void calendar_gives_the_arrival_date() {
        ScriptedDialogs dialogs;
        frm_daily& f = form<frm_daily>();
        t::show_and_activate(f);
        QVERIFY(f.mview.visible());
        f.mview.set_value(QDate(2020, 6, 3));
        t::focus(f.mview);
        t::enter();
        QCOMPARE(f.dt_Edit.text(), QStringLiteral("03/06/2020"));
        f.txt_set_no.set_text(QStringLiteral("125"));
        t::focus(f.txt_set_no);
        t::enter();
        QVERIFY(!f.mview.visible());   // the day grid takes its place
    }

    void f7_on_an_open_arrival_keeps_the_form() {
        ScriptedDialogs dialogs;
        std::vector<std::unique_ptr<Control>> made;
        frm_daily& f = form<frm_daily>();
        Label& misc = panel_control<Label>(f, "lbl_exp6", made);
        open_form();
        const QString firm = variant_code;
        variant_code = QStringLiteral("XJ");
        t::f_key(7);
        variant_code = firm;
        t::settle();
        QVERIFY(form_if_exists<frm_daily>());
        QCOMPARE(misc.caption(), QStringLiteral("Commission"));
        QVERIFY(dialogs.messages().isEmpty());
    }

    void form_keys() {
        ScriptedDialogs dialogs;
        frm_daily& f = open_form();
        t::esc();
        t::focus(f.txt_qty);
        t::f_key(5);
        QCOMPARE(t::focused(f), static_cast<Control*>(&f.cmb_pkg));
        t::esc();
        f.cmb_pkg.set_list_index(-1);
        t::f_key(6);   // the packing box is not left without a packing
        QCOMPARE(t::focused(f), static_cast<Control*>(&f.cmb_pkg));
        t::choose(f.cmb_pkg, 0);
        QCOMPARE(t::focused(f), static_cast<Control*>(&f.txt_gwt));
        t::f_key(6);
        QCOMPARE(t::focused(f), static_cast<Control*>(&f.cmb_stock));
        t::esc();
        std::vector<std::unique_ptr<Control>> made;
        Frame& balance = panel_control<Frame>(f, "bal_frame", made);
        balance.set_visible(true);
        t::press(Qt::Key_H, Qt::ControlModifier);
        QVERIFY(!balance.visible());
        t::press(Qt::Key_N, Qt::ControlModifier);
        QVERIFY(f.rate_only_entry);
        QCOMPARE(f.lbl_rate.back_color(), rgb(255, 0, 0));
        QCOMPARE(f.lbl_rate.fore_color(), vbWhite);
        t::press(Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!f.rate_only_entry);
        QCOMPARE(f.lbl_rate.back_color(), rgb(0, 192, 192));
        QCOMPARE(f.lbl_rate.fore_color(), vbWhite);
        // Esc in the buyer box asks; No keeps the form.
        t::focus(f.cmb_client_name);
        t::esc();   // closes the list
        dialogs.answer(vbNo);
        t::esc();
        QCOMPARE(dialogs.last_message(), QStringLiteral("Realy Wants to Exit   Entry"));
        t::settle();
        QVERIFY(form_if_exists<frm_daily>());
        // Screens of later parts open by name, or say they are not there.
        t::f_key(11);
        QCOMPARE(dialogs.last_message(), QStringLiteral("DSUMM is not available in this version"));
        // F7 with no arrival number closes the form.
        f.txt_set_no.set_text(QString());
        dialogs.answer(vbYes);
        t::f_key(7);
        QVERIFY(t::wait_until([] { return form_if_exists<frm_daily>() == nullptr; }));
    }

    // What the fields do as the clerk leaves them: average weight, the WY gross weight from the
    // lot's weight per bag, a required quantity, the cash party box, firm KT's truck number.
    void fields_as_they_are_left() {
        party(QStringLiteral("CASHSALE"), QStringLiteral("J61"), {{"name", QStringLiteral("CASH SALE")}});
        ScriptedDialogs dialogs;
        frm_daily& f = open_form();
        t::esc();
        f.txt_qty.set_text(QStringLiteral("10"));
        t::type(f.txt_gwt, QStringLiteral("505"));
        t::focus(f.txt_other);
        QCOMPARE(f.avgwt.caption(), QStringLiteral("50.50"));
        f.txt_qty.set_text(QStringLiteral("0"));
        t::focus(f.txt_gwt);
        t::focus(f.txt_other);
        QCOMPARE(f.avgwt.caption(), QStringLiteral("50.50"));   // no bags: left as it was
        // Firm WY: the gross weight from the lot's weight per bag (the lot list keeps the lot weight).
        const QString firm = variant_code;
        variant_code = QStringLiteral("WY");
        f.cmb_stock.set_list_index(1);   // B7: weight 1500
        f.txt_gwt.set_text(QString());
        f.txt_qty.set_text(QString());
        t::type(f.txt_qty, QStringLiteral("2"));
        t::focus(f.txt_other);
        QCOMPARE(f.txt_gwt.text(), QStringLiteral("3000"));
        variant_code = firm;
        // A required quantity left empty: back to it.
        f.qty_check.set_value(1);
        f.txt_qty.set_text(QString());
        t::focus(f.txt_qty);
        t::focus(f.txt_other);
        t::settle();
        QCOMPARE(t::focused(f), static_cast<Control*>(&f.txt_qty));
        f.qty_check.set_value(0);
        // The cash party box for the cash sale buyer only; another buyer takes the first cash party.
        for (int i = 0; i < static_cast<int>(f.customer_codes.size()); ++i)
            if (f.customer_codes[i] == QLatin1String("CASHSALE")) f.cmb_client_name.set_list_index(i);
        QVERIFY(f.Cash_name.visible() && f.lbl_cash.visible());
        f.cmb_client_name.set_list_index(0);
        QVERIFY(!f.Cash_name.visible());
        QCOMPARE(f.Cash_name.list_index(), 0);
        // Firm KT: a buyer picked asks for the truck number.
        variant_code = QStringLiteral("KT");
        f.cmb_client_name.set_list_index(1);
        variant_code = firm;
        QVERIFY(f.crate_reason.visible());
        QCOMPARE(f.crate_reason.caption(), QStringLiteral("Truck no"));
    }

    void grid_heads_and_widths_per_mode_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("off_setting");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("head");
        QTest::newRow("sale: number") << "sale" << "" << 0 << 500 << "Sno";
        QTest::newRow("sale: name") << "sale" << "" << 4 << 3000 << "Name";
        QTest::newRow("sale: marka hidden") << "sale" << "" << 7 << 0 << "Marka";
        QTest::newRow("sale: fee") << "sale" << "" << 16 << 800 << "M.tax";
        QTest::newRow("sale: packing") << "sale" << "" << 25 << 1500 << "";
        QTest::newRow("bikri: no date") << "bikri" << "" << 2 << 0 << "Date";
        QTest::newRow("bikri: no charges") << "bikri" << "" << 16 << 0 << "M.tax";
        QTest::newRow("bikri: no labour") << "bikri" << "" << 15 << 0 << "Lbr(tl+load)";
        QTest::newRow("crate: bags") << "CARETI" << "" << 8 << 1500 << "Bag";
        QTest::newRow("crate: no weight") << "CARETI" << "" << 9 << 0 << "Gross Wt";
        QTest::newRow("crate: date") << "CARETI" << "" << 2 << 1000 << "Date";
        QTest::newRow("crate: amount") << "CARETI" << "" << 14 << 1500 << "Gross Amt";
        QTest::newRow("LOAD: received bags") << "LOAD" << "" << 16 << 800 << "Bags";
        QTest::newRow("LOAD: blank head") << "LOAD" << "" << 18 << -1 << "     ";
        QTest::newRow("LOAD: profit") << "LOAD" << "" << 22 << -1 << "Profit";
        QTest::newRow("LOAD: amount") << "LOAD" << "" << 14 << -1 << "Amt";
        QTest::newRow("no code: code hidden") << "sale" << "iscode" << 3 << 0 << "Code";
        QTest::newRow("no code: second rate hidden") << "sale" << "iscode" << 13 << 0 << "Rate2";
        QTest::newRow("no agent: brokerage hidden") << "sale" << "agent" << 18 << 0 << "Dal.";
        QTest::newRow("no net weight: the weight is net") << "sale" << "netwt" << 9 << 1000 << "Net Wt";
        QTest::newRow("no net weight: katt hidden") << "sale" << "netwt" << 10 << 0 << "katt Wt";
    }
    void grid_heads_and_widths_per_mode() {
        QFETCH(QString, mode);
        QFETCH(QString, off_setting);
        QFETCH(int, col);
        QFETCH(int, width);
        QFETCH(QString, head);
        entry_table = mode;
        if (!off_setting.isEmpty()) set_setup_value(off_setting, 0);
        ScriptedDialogs dialogs;
        frm_daily& f = form<frm_daily>();
        f.load();
        entry_table = QStringLiteral("sale");
        if (!off_setting.isEmpty()) set_setup_value(off_setting, 1);
        QCOMPARE(f.grid_show.cols(), 31);
        QCOMPARE(f.grid_show.text_matrix(0, col), head);
        if (width >= 0) QVERIFY2(width_is(f.grid_show, col, width), qPrintable(QString::number(f.grid_show.col_width(col))));
    }

    void day_grid_cells_looks_and_export() {
        line(QStringLiteral("sale"), 1, {{"stk_no", 125}, {"date", "02/06/2020"}, {"client_code", "CASHSALE"}, {"name", "CASH"},
                                         {"cash_name", "  RAVI  "}, {"lot_id", "A12"}, {"bag", 2}, {"gwt", 0.5}, {"dwt", 2.5},
                                         {"rate", 110}, {"rate2", 120}, {"amt", 55}});
        line(QStringLiteral("sale"), 1, {{"stk_no", 125}, {"date", "02/06/2020"}, {"client_code", "SPECIAL"}, {"name", "TRADER"},
                                         {"pursale_type", "LOAD"}, {"unique_code", " MOHAN "}, {"lot_id", "A12"}, {"bag", 3},
                                         {"gwt", 1234.5}, {"rate", 20}, {"rate2", 20}, {"amt", 24690}});
        line(QStringLiteral("sale"), 1, {{"stk_no", 125}, {"date", "02/06/2020"}, {"client_code", "SPECIAL"}, {"name", "TRADER"},
                                         {"pursale_type", "load"}, {"unique_code", "MOHAN"}, {"lot_id", "B7"}, {"bag", 1}});
        ScriptedDialogs dialogs;
        frm_daily& f = open_form();
        QCOMPARE(f.grid_show.rows(), 4);
        QCOMPARE(f.grid_show.text_matrix(1, 4), QStringLiteral("CASH -> RAVI"));
        QCOMPARE(f.grid_show.text_matrix(2, 4), QStringLiteral("TRADER -> MOHAN"));
        QCOMPARE(f.grid_show.text_matrix(3, 4), QStringLiteral("TRADER"));   // the trade type in small letters
        QCOMPARE(f.grid_show.text_matrix(1, 9), QStringLiteral(".50"));
        QCOMPARE(f.grid_show.text_matrix(2, 9), QStringLiteral("1234.50"));
        QCOMPARE(f.grid_show.text_matrix(1, 10), QStringLiteral("2.5"));
        // A second rate unlike the first marks the rate cell.
        QCOMPARE(f.grid_show.text_matrix(0, 13), QStringLiteral("RF"));
        QVERIFY(width_is(f.grid_show, 13, 700));
        QVERIFY(f.rate2_differs);
        f.grid_show.set_row(1);
        f.grid_show.set_col(12);
        QCOMPARE(f.grid_show.cell_back_color(), vbRed);
        f.grid_show.set_col(4);   // rows striped
        QCOMPARE(f.grid_show.cell_back_color(), kStripeOdd);
        f.grid_show.set_row(2);
        QCOMPARE(f.grid_show.cell_back_color(), kStripeEven);
        QCOMPARE(f.gqty.caption(), QStringLiteral("6"));
        QCOMPARE(f.bal_label.caption(), QStringLiteral("74"));   // 80 bags in the lots
        QCOMPARE(f.last_line_date, QStringLiteral("02/06/2020"));
        // The looks.
        t::click(f.Option4);
        QVERIFY(width_is(f.grid_show, 9, 1000));
        QVERIFY(width_is(f.grid_show, 7, 0));
        t::click(f.Option5);
        QVERIFY(width_is(f.grid_show, 9, 0));
        QVERIFY(width_is(f.grid_show, 6, 1200));
        QVERIFY(width_is(f.grid_show, 5, 800));
        // "Dont Refresh" without "show last 5": a fill only hides the grid.
        t::click(f.donotrefresh);
        f.last_five.set_value(0);
        f.show_entry_lines();
        QVERIFY(!f.grid_show.visible());
        QVERIFY(!f.Frame3.visible());
        t::click(f.donotrefresh);
        QVERIFY(f.grid_show.visible() && f.Frame3.visible());
        QCOMPARE(f.grid_show.rows(), 4);
        // Export: every row, heads first, into a workbook handed to the spreadsheet program.
        QString opened;
        set_shell_open_hook([&opened](const QString& path) {
            opened = path;
            return true;
        });
        t::click(f.Command15);
        set_shell_open_hook({});
        QVERIFY(f.exported);
        QVERIFY(!opened.isEmpty());
        const Worksheet& sheet = f.exported->active_sheet();
        QCOMPARE(sheet.text(QStringLiteral("A1")), QStringLiteral("Sno"));
        QCOMPARE(sheet.last_row(), 4);
        for (int c = 0; c < f.grid_show.cols(); ++c) QCOMPARE(sheet.text(2, c + 1), f.grid_show.text_matrix(1, c));
        QFile::remove(opened);
        // Back in the arrival box the grid is laid out afresh.
        t::focus(f.txt_set_no);
        QCOMPARE(f.grid_show.text_matrix(0, 13), QStringLiteral("Rate2"));
    }

    void mode_captions_and_lists_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("reasons");   // the reason list, "|" between, the chosen one in []
        QTest::addColumn<QString>("banner");
        QTest::newRow("sale") << "sale" << "" << "Sale Entry   Sale Entry  Sale Entry   Sale Entry ";
        QTest::newRow("trans") << "trans" << "[Return / Khot]|Send to Cold" << "Stock Transfer Entry";
        QTest::newRow("load") << "load" << "Return / Khot|Send to Cold|[Sale]" << "Stock Transfer Entry";
        QTest::newRow("bikri") << "bikri" << "" << "Bikri Entry";
        QTest::newRow("crate issue") << "CARETI" << "" << "Caret Issue Entry";
        QTest::newRow("crate receipt") << " caretr " << "" << "Caret Receive Entry";
        QTest::newRow("crate opening") << "CARETO" << "" << "Caret Opening";
    }
    void mode_captions_and_lists() {
        QFETCH(QString, mode);
        QFETCH(QString, reasons);
        QFETCH(QString, banner);
        entry_table = mode;
        ScriptedDialogs dialogs;
        frm_daily& f = open_form();   // keying an arrival sets the captions again
        entry_table = QStringLiteral("sale");
        QCOMPARE(f.Label5.caption(), banner);
        QCOMPARE(f.cmb_reason.visible(), !reasons.isEmpty());
        if (!reasons.isEmpty()) {
            QStringList listed;
            for (int i = 0; i < f.cmb_reason.list_count(); ++i)
                listed << (i == f.cmb_reason.list_index() ? "[" + f.cmb_reason.list(i) + "]" : f.cmb_reason.list(i));
            QCOMPARE(listed.join('|'), reasons);
            QCOMPARE(f.lbl_reason.caption(), QStringLiteral("Transfer Reason"));
            QVERIFY(!f.Cash_name.visible());
        }
        const QString m = mode.trimmed().toUpper();
        if (m == QLatin1String("LOAD")) {
            QCOMPARE(f.lbl_tavrotax.caption(), QStringLiteral("Bags"));
            QCOMPARE(f.lbl_commision.caption(), QStringLiteral("Net Wt."));
            QCOMPARE(f.Label3.caption(), QStringLiteral("Iss Amt"));
            // The net total shows where the hidden bardana total stood, after the commission total.
            QLayout* totals = f.Frame3.widget()->layout();
            QVERIFY(totals->indexOf(f.gnetamt) > totals->indexOf(f.gcomm));
            QVERIFY(!f.gbrd.visible() && f.gnetamt.visible());
        }
        if (m == QLatin1String("TRANS")) QVERIFY(!f.cmb_agent.visible() && !f.cmb_pkg.visible() && f.cmb_client_name.visible());
        if (m == QLatin1String("BIKRI")) {
            QVERIFY(!f.cmb_client_name.visible() && !f.txt_date.visible() && f.txt_marka.visible());
            // The marka box stands in the code box's cell, just before the buyer's.
            auto* grid = qobject_cast<QGridLayout*>(f.layout());
            QVERIFY(grid);
            int mr, mc, br, bc, rs, cs;
            grid->getItemPosition(grid->indexOf(f.txt_marka), &mr, &mc, &rs, &cs);
            grid->getItemPosition(grid->indexOf(f.cmb_client_name), &br, &bc, &rs, &cs);
            QCOMPARE(mr, br);
            QCOMPARE(mc, bc - 1);
        }
        if (m.startsWith(QLatin1String("CARET"))) {
            QVERIFY(!f.cmb_stock.visible() && !f.txt_gwt.visible() && f.crate_reason.visible());
            std::vector<std::unique_ptr<Control>> made;
            TextBox& crate_date = panel_control<TextBox>(f, "txt_pdate", made);
            crate_date.set_visible(true);
            t::focus(crate_date);
            crate_day_collection = false;
            t::f_key(3);
            QVERIFY(crate_day_collection);
            crate_day_collection = false;
            QCOMPARE(dialogs.last_message(), QStringLiteral("caret_summ is not available in this version"));
            QCOMPARE(f.lbl_Set_no.caption(), m == QLatin1String("CARETR") ? QStringLiteral("Crate Rec")
                                             : m == QLatin1String("CARETO") ? QStringLiteral("Crate Opening")
                                                                            : QStringLiteral("Crate Issue"));
        }
        QVERIFY(f.caption().startsWith(kProgramTitle));
    }

    void settings_switch_fields_off() {
        for (const char* s : {"agent", "netwt", "iscode"}) set_setup_value(QString::fromLatin1(s), 0);
        const QString firm = variant_code;
        variant_code = QStringLiteral("KT");
        set_setup_value(QStringLiteral("tulai"), QStringLiteral("3"));
        ScriptedDialogs dialogs;
        frm_daily& f = form<frm_daily>();
        f.load();
        for (const char* s : {"netwt", "iscode"}) set_setup_value(QString::fromLatin1(s), 1);
        variant_code = firm;
        QVERIFY(!f.cmb_agent.visible() && !f.lbl_agent.visible());
        QVERIFY(!f.txt_dwt.visible() && !f.txt_nwt.visible());
        QCOMPARE(f.lbl_gwt.caption(), QStringLiteral("Net Wt"));
        QVERIFY(!f.txt_clnt_code.visible() && !f.lbl_Code.visible());
        QVERIFY(!f.txt_tulai.visible());
        QVERIFY(f.LBR_CHG.visible());
        QCOMPARE(f.LBR_CHG.text(), QStringLiteral("3"));
        QCOMPARE(f.lbl_dalali.caption(), QStringLiteral("B.CHG"));
    }

    void party_lists_keep_codes_beside_names() {
        insert(QStringLiteral("tbl_client"), {{"code", "NN"}, {"name", " "}, {"client_group", "J61"}});   // no name: not listed
        party(QStringLiteral("L1"), QStringLiteral("J612"), {{"name", QStringLiteral("LOADER ONE")}});
        party(QStringLiteral("F1"), QStringLiteral("C54"), {{"name", QStringLiteral("FARMER ONE")}, {"acc_group", "FARMS"}});
        ScriptedDialogs dialogs;
        frm_daily& f = form<frm_daily>();
        f.load();
        QCOMPARE(f.cmb_client_name.list_count(), 4);
        QCOMPARE(static_cast<int>(f.customer_codes.size()), 4);
        for (int i = 0; i < 4; ++i) QCOMPARE(f.cmb_client_name.list(i), QStringLiteral("BUYER %1").arg(QChar('A' + i)));
        QCOMPARE(f.customer_codes[3], QStringLiteral("B4"));
        // Without their own list the loading customers are the buyers.
        QCOMPARE(f.cmb_load_cust.list_count(), 4);
        set_setup_value(QStringLiteral("load_cust"), 1);
        f.load_customers();
        set_setup_value(QStringLiteral("load_cust"), 0);
        QCOMPARE(f.cmb_load_cust.list_count(), 1);
        QCOMPARE(f.loading_customer_codes.front(), QStringLiteral("L1"));
        QCOMPARE(f.Cash_name.list(0), QStringLiteral("CASH PARTY"));
        QCOMPARE(f.cash_party_codes.front(), QStringLiteral("CP1"));
        dialogs.answer(vbYes);
        f.unload();
        t::settle();
        // Crate modes: the farmers on request; no cash party at all is said.
        db_conn.execute("DELETE FROM tbl_client WHERE client_group = 'J611'");
        entry_table = QStringLiteral("CARETI");
        frm_daily& c = form<frm_daily>();
        c.load();
        entry_table = QStringLiteral("sale");
        QCOMPARE(dialogs.last_message(), QStringLiteral("No Petty Customer Available for Sale"));
        QVERIFY(c.actype.visible());
        t::click(c.Option2);
        QCOMPARE(c.cmb_client_name.list_count(), 1);
        QCOMPARE(c.customer_codes.front(), QStringLiteral("F1"));
        // Every account: the party picked shows its group.
        t::click(c.Option3);
        QVERIFY(c.cmb_client_name.list_count() > 5);
        for (int i = 0; i < static_cast<int>(c.customer_codes.size()); ++i)
            if (c.customer_codes[i] == QLatin1String("F1")) c.cmb_client_name.set_list_index(i);
        QVERIFY(c.lbl_group.visible());
        QCOMPARE(c.lbl_group.caption(), QStringLiteral("FARMS"));
    }

    void packings_and_their_bardana_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("truck_flag");   // -1: the arrival has no rate rows
        QTest::addColumn<QString>("listed");   // name:bardana, the chosen one in []
        QTest::newRow("master, the handed-over packing chosen") << "sale" << -1 << "CRATE BIG:0|[JUTE:0]|PLASTIC:0";
        QTest::newRow("the truck's own rates") << "sale" << 1 << "[JUTE:4]|NET:2.5";
        QTest::newRow("first rate row without the flag") << "sale" << 0 << "CRATE BIG:0|[JUTE:0]|PLASTIC:0";
        QTest::newRow("crate modes: crate packings") << "CARETI" << 1 << "[CRATE BIG:0]";
    }
    void packings_and_their_bardana() {
        QFETCH(QString, mode);
        QFETCH(int, truck_flag);
        QFETCH(QString, listed);
        for (const char* name : {"PLASTIC", "CRATE BIG"}) insert(QStringLiteral("packing"), {{"name", QString::fromLatin1(name)}});
        if (truck_flag >= 0) {
            line(QStringLiteral("exp_ratio"), 1, {{"sno", 125}, {"name", "JUTE"}, {"bardana", 4}, {"bardana_this_truck", truck_flag}});
            line(QStringLiteral("exp_ratio"), 1, {{"sno", 125}, {"name", "NET"}, {"bardana", 2.5}, {"bardana_this_truck", 1}});
        }
        sell_packing = QStringLiteral(" jute ");
        entry_table = mode;
        ScriptedDialogs dialogs;
        frm_daily& f = open_form();
        entry_table = QStringLiteral("sale");
        sell_packing.clear();
        QStringList got;
        for (int i = 0; i < f.cmb_pkg.list_count(); ++i) {
            const QString item = f.cmb_pkg.list(i) + ":" + cstr(f.bardana_per_bag[i]);
            got << (i == f.cmb_pkg.list_index() ? "[" + item + "]" : item);
        }
        QCOMPARE(got.join('|'), listed);
        QCOMPARE(f.check_pkg.value(), mode == QLatin1String("CARETI") ? 1 : 0);
    }

    void trading_line_keeps_its_trade_type() {
        party(QStringLiteral("LOAD"), QStringLiteral("J61"), {{"name", QStringLiteral("LOADING SALE")}});
        ScriptedDialogs dialogs;
        frm_daily& f = open_form();
        t::esc();
        f.txt_clnt_code.set_text(QString());
        key_code(f, QStringLiteral("load"));
        t::enter();
        t::enter();
        QCOMPARE(t::focused(f), static_cast<Control*>(&f.trad_type));
        t::down();
        t::down();
        t::enter();
        QCOMPARE(t::focused(f), static_cast<Control*>(&f.cmb_load_cust));
        t::choose(f.cmb_load_cust, QStringLiteral("BUYER C"));
        QCOMPARE(t::focused(f), static_cast<Control*>(&f.txt_qty));
        t::type(QStringLiteral("2"));
        t::type(f.txt_gwt, QStringLiteral("100"));
        t::type(f.txt_rate, QStringLiteral("20"));
        t::click(f.cmd_submit);
        const auto row = db_conn.records("SELECT id, pursale_type, load_cust, unique_code FROM sale1").front();
        QCOMPARE(row.value(1).toString(), QStringLiteral("LOAD"));
        QCOMPARE(row.value(2).toString(), QStringLiteral("B3"));
        QCOMPARE(row.value(3).toString(), QStringLiteral("BUYER C"));
        f.trad_type.set_list_index(0);
        f.load_entry_line(row.value(0).toLongLong());
        QCOMPARE(f.trad_type.list_index(), 2);
        QVERIFY(f.cmb_load_cust.visible());
        QCOMPARE(f.cmb_load_cust.text(), QStringLiteral("BUYER C"));
    }

    void bikri_sale_limit_data() {
        QTest::addColumn<double>("bikri_amount");
        QTest::addColumn<bool>("warned");
        QTest::newRow("equal to the sale") << 1000.0 << false;
        QTest::newRow("a paisa more") << 1000.01 << true;
    }
    void bikri_sale_limit() {
        QFETCH(double, bikri_amount);
        QFETCH(bool, warned);
        line(QStringLiteral("sale"), 1, {{"stk_no", 125}, {"date", "02/06/2020"}, {"lot_id", "A12"}, {"bag", 5}, {"amt", 1000}});
        line(QStringLiteral("bikri"), 1, {{"stk_no", 125}, {"date", "02/06/2020"}, {"lot_id", "A12"}, {"bag", 5}, {"amt", bikri_amount}});
        entry_table = QStringLiteral("bikri");
        ScriptedDialogs dialogs;
        frm_daily& f = open_form();
        entry_table = QStringLiteral("sale");
        QCOMPARE(f.sale_limit, 1000.0);
        QCOMPARE(dialogs.messages().contains(QStringLiteral("Sale figure is Crossing Limit")), warned);
    }

    void print_button_turns_red_when_every_bag_is_accounted() {
        db_conn.execute("UPDATE stock11 SET lot_no = 10, lot_ret = 2, lot_cold = 1, lot_load = 3 WHERE stk_no = 125");
        ScriptedDialogs dialogs;
        std::vector<std::unique_ptr<Control>> made;
        frm_daily& f = form<frm_daily>();
        CommandButton& print = panel_control<CommandButton>(f, "Command2", made);
        open_form();
        QCOMPARE(print.back_color(), vbWhite);
        enter_line(f, {"B1", "A12", 4, 200, 20});
        QCOMPARE(print.back_color(), vbRed);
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
