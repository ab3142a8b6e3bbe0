// Crate openings, issues and receipts keyed on the crate entry screen as a clerk keys them, for
// a family of buyers: stored rows, voucher numbers, the family's crate balance on a pick; bad
// counts refused with the line kept; a refused change staying open; journals deleted whole and
// only by what the line is; the crate entries form's voucher print with each party's balance;
// the screen in a sale mode settling a worked truck, and in the crate modes settling nothing.
#include <QApplication>
#include <QProcess>
#include <QSqlRecord>
#include <QtTest>

#include "core/state.h"
#include "crates/crate_entry.h"
#include "crates/crate_lines.h"
#include "platform/dbf/dbf.h"
#include "platform/dialogs/dialogs.h"
#include "platform/reports/report_control.h"
#include "../core/procedure_fixture.h"
#include "../entry/settle_fixture.h"
#include "crate_test_helpers.h"
#include "support/keys.h"
#include "support/test_db.h"
#include "support/test_env.h"

using namespace tavro;
using namespace tavro::fixture;
namespace t = tavro::test;

namespace {

using test::rows;

template <class F>
void close_form() {
    if (auto* f = form_if_exists<F>()) {
        ScriptedDialogs d;
        d.answer(vbYes);
        f->unload();
        delete f;
    }
    t::settle();
}

// Opens the screen in a mode, as the main window's crate tiles do.
template <class F>
F& open_in(const QString& mode) {
    close_form<F>();
    entry_table = mode;
    F& f = form<F>();
    t::show_and_activate(f);
    return f;
}

struct Keyed {
    QString code;
    QString crates;
    QString packing;
    QString rate;
    QString remark;
};

// One crate line: party code and Enter (the list opens on the party), Enter (picked: the family
// balance shows and the focus moves to the count), the crates, the packing, the rate, the remark.
void key_line(crates::CrateEntryForm& f, const Keyed& k) {
    if (QApplication::activePopupWidget()) t::esc();   // the party list left open by the last save
    // Leaving the party list writes its code into the code box: the clerk clears it there.
    t::focus(f.txt_clnt_code);
    f.txt_clnt_code.set_text(QString());
    t::type(k.code);
    t::enter();
    t::enter();
    QCOMPARE(t::focused(f), static_cast<Control*>(&f.txt_qty));
    t::type(k.crates);
    if (!k.packing.isEmpty()) t::choose(f.cmb_pkg, k.packing);
    t::type(f.txt_rate, k.rate);
    f.txt_crt_reason.set_text(k.remark);
    t::click(f.cmd_submit);
}

void open_number(crates::CrateEntryForm& f, const QString& number) {
    f.txt_set_no.set_text(QString());
    t::type(f.txt_set_no, number);
    t::enter();
}

} // namespace

class TstCrateEntry : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<TestHome> home;

private slots:
    void initTestCase() {
        tdb = std::make_unique<TestDatabase>(QStringLiteral("crate_entry"));
        home = std::make_unique<TestHome>();
        fin_year = QStringLiteral("20202021");
        fin_start_year = 2020;
        fin_end_year = 2021;
        today_text = QStringLiteral("10/04/2020");
        firm_no = 1;
    }
    void init() {
        tdb->clear_tables();
        // Party codes are keyed (the code box shows); the screen wants its cash parties listed.
        settings({{"tot_firms", 2}, {"iscode", 1}});
        dbf_db.open(home->file(QStringLiteral("c:\\tavrox")));
        party(QStringLiteral("B1"), QStringLiteral("J61"), {{"name", QStringLiteral("ANIL")}, {"family_code", QStringLiteral("FAM")}});
        party(QStringLiteral("B2"), QStringLiteral("J61"), {{"name", QStringLiteral("BABU")}, {"family_code", QStringLiteral("FAM")}});
        party(QStringLiteral("B3"), QStringLiteral("J61"), {{"name", QStringLiteral("CHANDU")}});
        party(QStringLiteral("F1"), QStringLiteral("C54"), {{"name", QStringLiteral("FARMER ONE")}});
        party(QStringLiteral("CP1"), QStringLiteral("J611"), {{"name", QStringLiteral("CASH PARTY")}});
        for (const char* p : {"CRATE 20 KG", "CRATE BIG", "JUTE"}) insert(QStringLiteral("packing"), {{"name", QString::fromLatin1(p)}});
    }
    void cleanup() {
        close_form<caret_entry>();
        close_form<caret_voc_new>();
    }
    void cleanupTestCase() {
        tdb.reset();
        home.reset();
    }

    // Openings, then issues, then receipts for a family of two buyers and a third buyer.
    void openings_issues_and_receipts_for_a_family() {
        ScriptedDialogs dialogs;
        caret_entry& o = open_in<caret_entry>(QStringLiteral("CARETO"));
        QVERIFY(o.caption().contains(QStringLiteral("( 2020-2021)")));
        QCOMPARE(o.lbl_Set_no.caption(), QStringLiteral("Crate Opening"));
        QCOMPARE(o.Label5.caption(), QStringLiteral("Caret Opening"));
        QVERIFY(!o.txt_gwt.visible() && !o.cmb_stock.visible() && !o.txt_mtax.visible());
        QVERIFY(o.settlement.crate_Frame.visible() && o.crate_reason.visible());
        QCOMPARE(o.txt_set_no.text(), QStringLiteral("1"));
        t::enter();
        QCOMPARE(o.cmb_pkg.list_count(), 2);   // crate packings only
        key_line(o, {"B1", "10", "CRATE 20 KG", "", "17"});
        QCOMPARE(o.txt_crt_reason.text(), QStringLiteral("18"));   // the next receipt number
        key_line(o, {"B2", "5", "CRATE BIG", "", "18"});
        key_line(o, {"B3", "3", "CRATE BIG", "2", ""});
        QCOMPARE(rows("SELECT stk_no, client_code, name, bag, pkg_code, cash_name, lot_id, item_code, stk_id, sale_type, "
                      "date, amt FROM careto1 ORDER BY id"),
                 QStringLiteral("1:B1:ANIL:10:CRATE 20 KG:17:1::99:0:10/04/2020:0;"
                                "1:B2:BABU:5:CRATE BIG:18:1::99:0:10/04/2020:0;"
                                "1:B3:CHANDU:3:CRATE BIG::1::99:0:10/04/2020:6"));
        QCOMPARE(o.grid_show.rows(), 4);
        QCOMPARE(o.grid_show.text_matrix(0, 8), QStringLiteral("Crate Qty"));
        QCOMPARE(o.grid_show.text_matrix(0, 25), QStringLiteral("Crate Marka"));
        QCOMPARE(o.grid_show.col_width(12), 0);
        QCOMPARE(o.grid_show.text_matrix(1, 29), QStringLiteral("17"));   // the remark
        QCOMPARE(o.gqty.caption(), QStringLiteral("18"));

        // Issues: the screen opens on the farmers; the clerk turns to the customers.
        caret_entry& i = open_in<caret_entry>(QStringLiteral("CARETI"));
        QCOMPARE(i.lbl_Set_no.caption(), QStringLiteral("Crate Issue"));
        QVERIFY(i.Option2.value());
        QCOMPARE(i.cmb_client_name.list_count(), 1);
        t::enter();
        t::click(i.Option3);
        QCOMPARE(i.cmb_client_name.list_count(), 5);
        t::click(i.Option1);
        QCOMPARE(i.cmb_client_name.list_count(), 3);
        key_line(i, {"B1", "7", "CRATE 20 KG", "", ""});
        // Another window sets its own mode meanwhile: this screen's lines still go to the issues.
        entry_table = QStringLiteral("sale");
        key_line(i, {"B2", "4", "CRATE BIG", "", ""});
        QCOMPARE(rows("SELECT stk_no, client_code, bag, pkg_code FROM careti1 ORDER BY id"),
                 QStringLiteral("1:B1:7:CRATE 20 KG;1:B2:4:CRATE BIG"));
        QCOMPARE(number("SELECT COUNT(*) FROM sale1"), 0.0);

        // Receipts, the second under "Small Packing".
        caret_entry& r = open_in<caret_entry>(QStringLiteral("CARETR"));
        QCOMPARE(r.Label5.caption(), QStringLiteral("Caret Receive Entry"));
        t::enter();
        key_line(r, {"B2", "6", "CRATE BIG", "", "R-1"});
        t::click(r.small_packing);
        QCOMPARE(r.cmb_pkg.list(0), QStringLiteral("20 KG"));
        key_line(r, {"B1", "2", "20 KG", "", ""});
        QCOMPARE(rows("SELECT client_code, bag, pkg_code, cash_name FROM caretr1 ORDER BY id"),
                 QStringLiteral("B2:6:CRATE BIG:R-1;B1:2:CRATE 20 KG:"));

        // Picking a buyer shows what the family holds: 10 + 7 - 2 of 20 KG, 5 + 4 - 6 big.
        const QString dashes(37, QLatin1Char('-'));
        if (QApplication::activePopupWidget()) t::esc();
        t::focus(r.txt_clnt_code);
        r.txt_clnt_code.set_text(QString());
        t::type(QStringLiteral("B2"));
        t::enter();
        t::enter();
        QStringList shown;
        for (int k = 0; k < r.crate_list.list_count(); ++k) shown << r.crate_list.list(k);
        QCOMPARE(shown, (QStringList{"CRATE 20 KG -> 15", "CRATE BIG -> 3", "", dashes, "Total      -> 18"}));
        // The third buyer alone.
        if (QApplication::activePopupWidget()) t::esc();
        t::focus(r.txt_clnt_code);
        r.txt_clnt_code.set_text(QString());
        t::type(QStringLiteral("B3"));
        t::enter();
        t::enter();
        QCOMPARE(r.crate_list.list(0), QStringLiteral("CRATE BIG -> 3"));
        QVERIFY(dialogs.messages().isEmpty());
    }

    // The crate line's Enter flow: party, crates, rate, remark, button; Up goes back.
    void the_crate_line_keyboard_flow() {
        struct Case {
            const char* field;
            Qt::Key key;
            const char* next;
        };
        const Case cases[] = {
            {"txt_clnt_code", Qt::Key_Return, "cmb_client_name"},
            {"txt_qty", Qt::Key_Return, "txt_rate"},
            {"cmb_pkg", Qt::Key_Return, "txt_rate"},
            {"txt_rate", Qt::Key_Return, "txt_crt_reason"},
            {"txt_crt_reason", Qt::Key_Return, "cmd_submit"},
            {"txt_rate", Qt::Key_Up, "txt_qty"},
            {"txt_qty", Qt::Key_Up, "cmb_client_name"},
        };
        ScriptedDialogs dialogs;
        caret_entry& f = open_in<caret_entry>(QStringLiteral("CARETR"));
        t::enter();
        for (const Case& c : cases) {
            if (QApplication::activePopupWidget()) t::esc();
            t::focus(*f.control(QString::fromLatin1(c.field)));
            t::press(c.key);
            Control* now = t::focused(f);
            const QByteArray at = QByteArray(c.field) + " key " + QByteArray::number(int(c.key)) + " to " + c.next;
            QVERIFY2(now && now->name() == QLatin1String(c.next), at + ", is at " + (now ? now->name().toLatin1() : "nothing"));
        }
    }

    // The proposed number is only taken at the first save: a clerk who saved under it first
    // keeps it, and this voucher moves on to the next free number.
    void a_voucher_number_is_taken_at_the_first_save() {
        ScriptedDialogs dialogs;
        line(QStringLiteral("careti"), 1, {{"stk_no", 4}, {"client_code", "B3"}, {"bag", 1}});
        line(QStringLiteral("careti"), 1, {{"stk_no", 99999}, {"client_code", "B3"}, {"bag", 1}, {"sale_type", 99}});
        caret_entry& f = open_in<caret_entry>(QStringLiteral("CARETI"));
        QCOMPARE(f.txt_set_no.text(), QStringLiteral("5"));   // journals left out
        t::enter();
        t::click(f.Option1);
        line(QStringLiteral("careti"), 1, {{"stk_no", 5}, {"client_code", "B3"}, {"bag", 2}});   // another desk
        key_line(f, {"B1", "8", "CRATE BIG", "", ""});
        QCOMPARE(f.txt_set_no.text(), QStringLiteral("6"));
        key_line(f, {"B1", "1", "CRATE BIG", "", ""});   // the voucher's next line joins it
        QCOMPARE(rows("SELECT stk_no, client_code, bag FROM careti1 WHERE client_code = 'B1' ORDER BY id"),
                 QStringLiteral("6:B1:8;6:B1:1"));
        QCOMPARE(f.grid_show.rows(), 3);
    }

    // A line without a count or a party is not saved and nothing is said; a count that is no
    // number or is negative, a party no one holds and a date outside the year are refused with
    // their messages. The typed line stays.
    void bad_crate_lines_are_refused_with_the_line_kept_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("crates");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message");
        QTest::newRow("no crates") << "B1" << "" << "10/04/2020" << "";
        QTest::newRow("not a number") << "B1" << "ten" << "10/04/2020" << "Bags must be a number.";
        QTest::newRow("negative") << "B1" << "-3" << "10/04/2020" << "Bags cannot be negative.";
        QTest::newRow("zero") << "B1" << "0" << "10/04/2020" << "";
        QTest::newRow("no party") << "" << "4" << "10/04/2020" << "";
        QTest::newRow("party nobody holds") << "ZZ" << "4" << "10/04/2020" << "No buyer has the code ZZ.";
        QTest::newRow("date outside the year") << "B1" << "4" << "10/04/2021" << "Please Enter Proper Date";
    }
    void bad_crate_lines_are_refused_with_the_line_kept() {
        QFETCH(QString, code);
        QFETCH(QString, crates);
        QFETCH(QString, date);
        QFETCH(QString, message);
        ScriptedDialogs dialogs;
        caret_entry& f = open_in<caret_entry>(QStringLiteral("CARETR"));
        t::enter();
        f.txt_date.set_text(date);
        f.txt_clnt_code.set_text(code);
        f.txt_qty.set_text(crates);
        t::click(f.cmd_submit);
        QCOMPARE(dialogs.last_message(), message);
        QCOMPARE(number("SELECT COUNT(*) FROM caretr1"), 0.0);
        QCOMPARE(f.txt_qty.text(), crates);
        QCOMPARE(f.txt_date.text(), date);
    }

    // A count of part of a crate is saved as typed.
    void part_counts_are_saved_as_typed() {
        ScriptedDialogs dialogs;
        caret_entry& f = open_in<caret_entry>(QStringLiteral("CARETR"));
        t::enter();
        for (const char* crates : {"0.5", "2.5"}) {
            f.txt_date.set_text(QStringLiteral("10/04/2020"));
            f.txt_clnt_code.set_text(QStringLiteral("B1"));
            f.txt_qty.set_text(QString::fromLatin1(crates));
            t::click(f.cmd_submit);
        }
        QCOMPARE(rows("SELECT bag FROM caretr1 ORDER BY id"), QStringLiteral("0.5;2.5"));
    }

    // A refused change says why and stays open with what was typed; a sound one is written.
    void a_refused_update_keeps_the_change_open() {
        ScriptedDialogs dialogs;
        caret_entry& f = open_in<caret_entry>(QStringLiteral("CARETO"));
        t::enter();
        key_line(f, {"B1", "10", "CRATE BIG", "", "5"});
        const qint64 id = f.grid_show.text_matrix(1, 1).toLongLong();
        t::esc();
        t::click_cell(f.grid_show, 1, 2);
        t::enter();
        QVERIFY(f.editing_line);
        QCOMPARE(f.txt_crt_reason.text(), QStringLiteral("5"));
        f.txt_qty.set_text(QStringLiteral("12"));
        f.txt_date.set_text(QStringLiteral("10/04/2021"));
        t::click(f.cmd_update);
        QCOMPARE(dialogs.last_message(), QStringLiteral("Please Enter Proper Date"));
        QVERIFY(f.editing_line);
        QCOMPARE(f.txt_qty.text(), QStringLiteral("12"));
        QVERIFY(f.cmd_update.visible());
        QCOMPARE(number("SELECT bag FROM careto1 WHERE id = ?", {id}), 10.0);
        f.txt_date.set_text(QStringLiteral("10/04/2020"));
        t::click(f.cmd_update);
        QVERIFY(!f.editing_line);
        QCOMPARE(rows("SELECT bag, cash_name, pkg_code FROM careto1"), QStringLiteral("12:5:CRATE BIG"));
    }

    // Journal 100000 and an ordinary issue voucher 100000 side by side: the ordinary line goes
    // alone; a journal line takes its other half with it.
    void journal_lines_go_whole_and_only_journals() {
        ScriptedDialogs dialogs;
        line(QStringLiteral("careti"), 1, {{"stk_no", 100000}, {"client_code", "B1"}, {"name", "ANIL"}, {"bag", 3}, {"sale_type", 99}, {"date", "05/04/2020"}});
        line(QStringLiteral("caretr"), 1, {{"stk_no", 100000}, {"client_code", "B2"}, {"name", "BABU"}, {"bag", 3}, {"sale_type", 99}, {"date", "05/04/2020"}});
        line(QStringLiteral("careti"), 1, {{"stk_no", 100000}, {"client_code", "B3"}, {"name", "CHANDU"}, {"bag", 4}, {"sale_type", 0}, {"date", "06/04/2020"}});
        caret_entry& f = open_in<caret_entry>(QStringLiteral("CARETI"));
        for (const auto& [number, caption] : {std::pair{"99998", "Crate Issue"}, {"99999", "Caret Journal"}}) {
            t::focus(f.txt_set_no);
            f.txt_set_no.set_text(QString::fromLatin1(number));
            t::focus(f.txt_date);
            QCOMPARE(f.lbl_Set_no.caption(), QString::fromLatin1(caption));
        }
        open_number(f, QStringLiteral("100000"));
        QCOMPARE(f.grid_show.rows(), 3);
        auto delete_row_of = [&](const QString& code) {
            for (int r = 1; r < f.grid_show.rows(); ++r)
                if (f.grid_show.text_matrix(r, 3) == code) {
                    t::click_cell(f.grid_show, r, 2);
                    dialogs.answer(vbYes);
                    t::press(Qt::Key_Delete);
                    return;
                }
            QFAIL("line not listed");
        };
        delete_row_of(QStringLiteral("B3"));
        QVERIFY(!dialogs.messages().contains(QStringLiteral("This will Delete Complete Jounal Voucher")));
        QCOMPARE(number("SELECT COUNT(*) FROM careti1") + number("SELECT COUNT(*) FROM caretr1"), 2.0);
        delete_row_of(QStringLiteral("B1"));
        QCOMPARE(dialogs.last_message(), QStringLiteral("This will Delete Complete Jounal Voucher"));
        QCOMPARE(number("SELECT COUNT(*) FROM careti1") + number("SELECT COUNT(*) FROM caretr1"), 0.0);
    }

    // Firm HKX keeps its four option boxes ticked: leaving the number box ticks them again, also
    // after the clerk cleared them; another firm's boxes are left as the clerk set them.
    void firm_hkx_ticks_its_option_boxes_on_leaving_the_number() {
        ScriptedDialogs dialogs;
        const QString firm = variant_code;
        for (const QString code : {QStringLiteral("HKX"), QStringLiteral("KT")}) {
            variant_code = code;
            caret_entry& f = open_in<caret_entry>(QStringLiteral("CARETI"));
            const std::initializer_list<CheckBox*> boxes{&f.qty_check, &f.chk_marka, &f.STK_ASK, &f.check_pkg};
            for (CheckBox* b : boxes) b->set_value(0);
            t::focus(f.txt_set_no);
            t::focus(f.txt_date);
            for (CheckBox* b : boxes) QCOMPARE(b->value(), code == QLatin1String("HKX") ? 1 : 0);
        }
        variant_code = firm;
    }

    // The crate entries form: lines of one voucher, a new party starting the next voucher, and
    // the voucher print with the crates in words and each line's own party balance.
    void crate_entries_voucher_and_its_print() {
        ScriptedDialogs dialogs;
        line(QStringLiteral("careto"), 1, {{"stk_no", 1}, {"client_code", "B1"}, {"bag", 20}, {"pkg_code", "CRATE BIG"}, {"date", "01/04/2020"}});
        line(QStringLiteral("careto"), 1, {{"stk_no", 1}, {"client_code", "B3"}, {"bag", 9}, {"pkg_code", "CRATE BIG"}, {"date", "01/04/2020"}});
        caret_voc_new& f = open_in<caret_voc_new>(QString());   // opened as a receipt voucher
        QCOMPARE(f.lbl_Set_no.caption(), QStringLiteral("Crate Rec"));
        QCOMPARE(f.txt_set_no.text(), QStringLiteral("1"));
        QVERIFY(!f.Command1.visible());
        t::enter();
        QCOMPARE(dialogs.last_message(), QStringLiteral("Data Not found"));   // nothing stored under 1 yet
        QCOMPARE(dialogs.shown().back().title, QStringLiteral("Data not found"));
        key_line(f, {"B1", "10", "CRATE BIG", "", ""});
        f.txt_date.set_text(QStringLiteral("11/04/2020"));
        key_line(f, {"B1", "12", "CRATE BIG", "", ""});
        QCOMPARE(rows("SELECT stk_no, client_code, bag, date FROM caretr1 ORDER BY id"),
                 QStringLiteral("1:B1:10:10/04/2020;1:B1:12:11/04/2020"));

        QTemporaryDir pdfs;
        reports::CapturedReports captured(pdfs.path());
        QFile tpl(QStringLiteral(TAVRO_SOURCE_DIR "/reports/crt_voc_new.rpt"));
        QVERIFY(tpl.open(QIODevice::ReadOnly));
        home->write_file(QStringLiteral("c:\\tavrox\\report\\crt_voc_new.rpt"), tpl.readAll());
        t::click(f.print_voc);
        QStringList printed;
        for (const auto& r : dbf_db.rows(QStringLiteral("dbill")))
            printed << QStringList{r["inv_no"].toString(), r["cname"].toString().trimmed(), r["qty"].toString(),
                                   r["rate1"].toString(), r["mit_name"].toString().trimmed()}
                           .join('/');
        // B1: 20 opened, 10 back by the 10th, 22 back by the 11th.
        QCOMPARE(printed, (QStringList{"1/ANIL/10/10/Twenty Two Only", "1/ANIL/12/-2/Twenty Two Only"}));
        QVERIFY(captured.runs().back().ok);
        if (!QStandardPaths::findExecutable("pdftotext").isEmpty()) {
            const QString text = test::pdf_text(captured.runs().back().pdf_file);
            QVERIFY2(text.contains(QStringLiteral("Twenty Two Only")) && text.contains(QStringLiteral("ANIL")), qPrintable(text));
        }

        // Another party starts the next voucher.
        if (QApplication::activePopupWidget()) t::esc();
        t::focus(f.txt_clnt_code);
        f.txt_clnt_code.set_text(QString());
        t::type(QStringLiteral("B3"));
        t::enter();
        t::enter();
        QCOMPARE(f.txt_set_no.text(), QStringLiteral("2"));
        QCOMPARE(f.grid_show.rows(), 1);
        t::type(f.txt_qty, QStringLiteral("4"));
        t::click(f.cmd_submit);
        QCOMPARE(rows("SELECT stk_no, client_code, bag FROM caretr1 WHERE client_code = 'B3'"), QStringLiteral("2:B3:4"));
    }

    // In a sale mode the screen is the sale entry: lots of an arrival, a sale line posted to its lot.
    void in_a_sale_mode_the_screen_sells_from_an_arrival() {
        ScriptedDialogs dialogs;
        line(QStringLiteral("stock1"), 1, {{"stk_no", 125}, {"date", "05/04/2020"}, {"f_name", "RAMESH"}});
        line(QStringLiteral("stock2"), 1, {{"s_no", 125}, {"lot_no", "A12"}, {"bag", 50}, {"wt", 2500}, {"bal_qty", 50},
                                           {"item", "POTATO"}, {"party", "RAMESH"}});
        caret_entry& f = open_in<caret_entry>(QStringLiteral("sale"));
        QVERIFY(f.txt_gwt.visible() && !f.settlement.crate_Frame.visible() && !f.crate_reason.visible());
        open_number(f, QStringLiteral("125"));
        QCOMPARE(f.cmb_stock.list_count(), 1);
        t::focus(f.txt_clnt_code);
        f.txt_clnt_code.set_text(QString());
        t::type(QStringLiteral("B3"));
        t::enter();
        f.txt_qty.set_text(QStringLiteral("5"));
        f.txt_gwt.set_text(QStringLiteral("250"));
        f.txt_rate.set_text(QStringLiteral("20"));
        t::click(f.cmd_submit);
        QCOMPARE(rows("SELECT client_code, lot_id, bag, nwt, amt, stk_no FROM sale1"), QStringLiteral("B3:A12:5:250:5000:125"));
        QCOMPARE(number("SELECT sold FROM stock21 WHERE s_no = 125"), 5.0);
    }

    // The crate modes settle nothing: no expense tick, the party list yellow; F7 asks to quit and,
    // kept open, stores nothing and asks nothing more; "E&xit" closes the screen.
    void crate_modes_settle_nothing() {
        ScriptedDialogs dialogs;
        worked_truck();   // an arrival under the crate voucher's number
        caret_entry& f = open_in<caret_entry>(QStringLiteral("CARETR"));
        QVERIFY(!f.settlement.Check2.visible());
        QVERIFY(f.settlement.crate_Frame.visible());
        QCOMPARE(f.settlement.cmb_crt_type.list_index(), 0);
        QCOMPARE(f.cmb_client_name.back_color(), vbYellow);
        QCOMPARE(f.Command1.caption(), QStringLiteral("E&xit"));
        QVERIFY(!f.settlement.Command2.visible() && !f.settlement.Command4.visible());
        open_number(f, QString::number(kTruck));
        key_line(f, {"B1", "3", "CRATE BIG", "", ""});
        const int shown = int(dialogs.shown().size());
        dialogs.answer(vbNo);
        if (QApplication::activePopupWidget()) t::esc();
        t::f_key(7);
        QCOMPARE(int(dialogs.shown().size()), shown + 1);
        QCOMPARE(dialogs.last_message(), QStringLiteral("Are you sure you want to quit?"));
        QVERIFY(f.loaded() && !f.discarded());
        QVERIFY(!f.settlement.exp_frame.visible());
        QCOMPARE(rows("SELECT stk_comp, tot_exp, no_print FROM stock11"), QStringLiteral("0:0:0"));
        QCOMPARE(rows("SELECT stk_no, bag FROM caretr1"), QStringLiteral("501:3"));
        dialogs.answer(vbYes);
        t::click(f.Command1);
        t::settle();
        QCOMPARE(form_if_exists<caret_entry>(), nullptr);
    }

    // In a sale mode the screen settles a truck as the sale entry does: "<" sums its sales rate
    // by rate, Ctrl+D re-dates its lines, F7 saves its stored expenses and completes it, and
    // "Print" in the expense panel saves the typed expenses and prints the farmer's bill.
    void in_a_sale_mode_the_screen_settles_the_arrival() {
        ScriptedDialogs dialogs;
        QTemporaryDir out;
        reports::CapturedReports captured(out.path());
        QFile tpl(QStringLiteral(TAVRO_SOURCE_DIR "/reports/fbill.rpt"));
        QVERIFY(tpl.open(QIODevice::ReadOnly));
        home->write_file(QStringLiteral("c:\\tavrox\\report\\fbill.rpt"), tpl.readAll());
        company_name = QStringLiteral("SHREE TRADERS");
        worked_truck();
        caret_entry& f = open_in<caret_entry>(QStringLiteral("sale"));
        QVERIFY(f.settlement.Check2.visible() && !f.settlement.crate_Frame.visible());
        open_number(f, QString::number(kTruck));
        QCOMPARE(f.open_arrival, kTruck);

        t::click(f.settlement.bik_btn);
        QCOMPARE(f.settlement.txt_sms.text(),
                 QStringLiteral("Sale Detail is(60/3000/12/36000),(25/1250/11/13750),(15/750/10/7500),SHREE TRADERS Thanks"));
        QCOMPARE(f.settlement.avg_grid.text_matrix(5, 4), QStringLiteral("57250"));

        f.dt_Edit.set_text(QStringLiteral("04/06/2020"));
        t::focus(f.dt_Edit);
        t::press(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(rows("SELECT DISTINCT date FROM sale1"), QStringLiteral("04/06/2020"));

        QVERIFY(f.settlement.rate_frame.visible());
        t::f_key(7);
        QVERIFY(f.loaded() && !f.discarded());
        QVERIFY(!f.settlement.rate_frame.visible());
        QCOMPARE(rows("SELECT stk_comp, gross_sale, bag_sold FROM stock11"), QStringLiteral("1:57250:100"));
        QCOMPARE(f.open_arrival, 0);
        QVERIFY(captured.runs().empty());

        open_number(f, QString::number(kTruck));
        t::click(f.settlement.Check2);
        QVERIFY(f.settlement.exp_frame.visible());
        f.settlement.box("mjr_Exp").set_text(QStringLiteral("1000"));
        f.settlement.box("tran_exp").set_text(QStringLiteral("5000"));
        t::click(f.settlement.Command8);
        QCOMPARE(int(captured.runs().size()), 1);
        QVERIFY2(captured.runs()[0].ok, qPrintable(captured.runs()[0].error));
        QVERIFY(captured.runs()[0].template_file.endsWith(QStringLiteral("fbill.rpt")));
        QCOMPARE(rows("SELECT tot_exp, net_sale, no_print FROM stock11"), QStringLiteral("6000:51250:1"));
        company_name.clear();
    }

    // A save refused at the operator code (the bikri does not match the sale) prints no bill
    // and stores nothing; the arrival stays open with what was typed.
    void a_refused_save_prints_no_bill() {
        ScriptedDialogs dialogs;
        reports::CapturedReports captured;
        worked_truck();
        truck_line(QStringLiteral("bikri"), QStringLiteral("A1"), 100, 5000, 12, QStringLiteral("RAMESH PATIL"),
                   QStringLiteral("02/06/2020"));   // bikri 60,000 against a sale of 57,250
        caret_entry& f = open_in<caret_entry>(QStringLiteral("sale"));
        open_number(f, QString::number(kTruck));
        t::click(f.settlement.Check2);
        f.settlement.box("mjr_Exp").set_text(QStringLiteral("1000"));
        dialogs.type(QStringLiteral("WRONG"));
        t::click(f.settlement.Command8);
        QVERIFY(dialogs.messages().contains(QStringLiteral("Please Check Entry ")));
        QVERIFY(captured.runs().empty());
        QCOMPARE(rows("SELECT stk_comp, tot_exp, no_print FROM stock11"), QStringLiteral("0:0:0"));
        QCOMPARE(f.open_arrival, kTruck);
        QCOMPARE(f.settlement.box("mjr_Exp").text(), QStringLiteral("1000"));
    }

    // The crate statement of a date from the screen's print gateway.
    void crate_statement_from_the_screen() {
        ScriptedDialogs dialogs;
        line(QStringLiteral("careti"), 1, {{"stk_no", 1}, {"client_code", "B1"}, {"name", "ANIL"}, {"bag", 6}, {"pkg_code", "CRATE BIG"}, {"date", "10/04/2020"}});
        caret_entry& f = open_in<caret_entry>(QStringLiteral("CARETI"));
        reports::CapturedReports captured;
        t::choose(f.settlement.cmb_crt_type, QStringLiteral("Issue"));
        t::click(f.settlement.Command10);
        QCOMPARE(captured.runs().back().report_file_name, QStringLiteral("c:\\tavrox\\report\\crt_Rep.rpt"));
        QCOMPARE(captured.runs().back().formulas.value(0), QStringLiteral("mtype = 'Crate Issue Details     Date =    10/04/2020 Firm  '"));
        const auto fed = dbf_db.rows(QStringLiteral("dbill"));
        QCOMPARE(int(fed.size()), 1);
        QCOMPARE(fed.front()["qty"].toDouble(), 6.0);

        // The crate voucher of one grid line.
        open_number(f, QStringLiteral("1"));
        t::click_cell(f.grid_show, 1, 2);
        t::click(f.print_voc);
        QCOMPARE(captured.runs().back().report_file_name, QStringLiteral("c:\\tavrox\\report\\crt_voc.rpt"));
        const auto voucher = dbf_db.rows(QStringLiteral("dbill"));
        QCOMPARE(int(voucher.size()), 1);
        QCOMPARE(voucher.front()["cname"].toString().trimmed(), QStringLiteral("ANIL"));
        QCOMPARE(voucher.front()["packing"].toString().trimmed(), QStringLiteral("CRATE BIG"));
        QCOMPARE(voucher.front()["inv_date"].toDate(), QDate(2020, 4, 10));
        QCOMPARE(voucher.front()["qty"].toDouble(), 6.0);
    }
};

QTEST_MAIN(TstCrateEntry)
#include "tst_crate_entry.moc"
