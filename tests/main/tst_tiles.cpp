// The tile menu: each tile sets its presets and opens its screen through the form registry (a
// screen not in this version answers with a message), the shortcuts, the special logins, and
// the all-party crate balance list behind "All Balance".
#include <QtTest>

#include <QApplication>
#include <QDir>
#include <QVBoxLayout>

#include "main/crate_balance_list.h"
#include "main/frm_main.h"
#include "main/tile_box.h"
#include "main/tiles.h"
#include "main_fixture.h"
#include "platform/dbf/dbf.h"
#include "platform/reports/report_control.h"

using namespace tavro;

namespace {

// A stand-in screen: the controls the menu touches, and what it saw when it loaded.
template <int N>
class Stub : public Form {
public:
    Stub() {
        auto* l = new QVBoxLayout(this);
        for (Control* c : std::initializer_list<Control*>{&lbl_name, &common_frame, &under_frame, &lbl_qlty, &stk_grid})
            l->addWidget(*c);
        under_frame.set_visible(false);
    }
    Label lbl_name{this, "lbl_name", ""};
    Frame common_frame{this, "common_frame", ""};
    Frame under_frame{this, "under_frame", ""};
    Label lbl_qlty{this, "lbl_qlty", "Quality"};
    Label stk_grid{this, "stk_grid", ""};
    QString table_at_load;

protected:
    void Form_Load() override { table_at_load = entry_table; }
};

// Stubs under the names of the screens the tests open.
const QStringList kStubNames{"caret_entry", "frm_entry",  "stk_arrival", "multi_arrival", "multi_bikri_module",
                             "order",       "sale",       "pur_analysis", "frm_user_ryts", "led_bill",
                             "led_vqd",     "voucher",    "outstand_new", "outstand",      "out_caret",
                             "caret_summ",  "dukan",      "challan",      "caret_party",   "led_zu",
                             "ledger"};

template <int... I>
void register_stubs(std::integer_sequence<int, I...>) {
    (register_form_class<Stub<I>>(kStubNames[I]), ...);
}

Form* stub(const QString& name) { return form_by_name(name); }
bool shown(const QString& name) {
    Form* f = stub(name);
    return f && f->loaded() && f->isVisible();
}

// Screens that no stub stands for, with the tile that opens them, for the message.
struct Unbuilt {
    const char* frame_tile;   // the side-menu picture that shows the tile's frame
    const char* picture;
    const char* form;
    const char* caption;
};
const Unbuilt kUnbuiltCandidates[] = {
    {"Image71", "Image21", "led_Crt", "Party Ledger"},
    {"Image71", "Image38", "caret_bal", "Crate/Marka Balance"},
    {"Image71", "Image1", "crt_stk", "Stock Register"},
    {"Image13", "Image63", "arrival_sms", "Farmer SMS"},
    {"Image13", "Image61", "cashdep", "Cash Deposit Summary"},
};

} // namespace

class TstTiles : public QObject {
    Q_OBJECT
    test::MainFixture fx;

    frm_main& logged_in(const QString& user = QStringLiteral("CLERK")) {
        frm_main& m = test::fresh_main();
        test::log_in(m, user, QStringLiteral("pw"));
        if (m.login_frame.visible()) QTest::qFail("the login did not go through", __FILE__, __LINE__);
        return m;
    }

private slots:
    void initTestCase() {
        fx.start(QStringLiteral("tiles"));
        register_stubs(std::make_integer_sequence<int, 21>());
        QCOMPARE(kStubNames.size(), 21);
    }
    void cleanupTestCase() {
        test::discard_main();
        fx.stop();
    }
    void init() {
        fx.reset();
        for (const QString& n : kStubNames)
            if (Form* f = stub(n); f && f->loaded()) f->unload();
        test::settle();
        test::add_firm(QStringLiteral("COMP1"), QStringLiteral("FIRST"), 0);
        test::add_user(QStringLiteral("CLERK"), QStringLiteral("pw"));
        test::add_user(QStringLiteral("ADMIN"), QStringLiteral("pw"));
    }

    // Every tile shows a picture and a caption; one whose screen is missing is greyed and still
    // answers with its message; the whole tile is the click target; the keys walk and open them.
    void tiles_look_and_act_like_tiles() {
        ScriptedDialogs dialogs;
        frm_main& m = logged_in();
        m.resize(1600, 1000);
        const auto boxes = m.findChildren<TileBox*>();
        QVERIFY(boxes.size() >= int(tiles::tile_table().size()) - 1);
        int greyed = 0;
        for (const tiles::TileDef& t : tiles::tile_table()) {
            if (t.picture.isEmpty()) continue;
            auto* img = qobject_cast<Image*>(m.tile(t.picture));
            QVERIFY2(img && img->has_picture(), qPrintable(t.picture));
            auto* box = qobject_cast<TileBox*>(img->widget()->parentWidget());
            QVERIFY2(box && !box->caption().isEmpty(), qPrintable(t.picture));
            QCOMPARE(box->available(), tiles::tile_available(t));
            if (!box->available()) ++greyed;
        }
        QVERIFY(greyed > 0);   // screens of later versions
        QVERIFY(tiles::tile_available(tiles::tile_table().front()));   // a frame switch always is

        // "Quit" and the crates module's tile say what they are.
        QStringList captions;
        for (TileBox* b : boxes) captions << b->caption();
        QVERIFY(captions.contains(QStringLiteral("Quit")));
        QVERIFY(captions.contains(QStringLiteral("Crates Module")));

        // By keys: Enter on "Arrival N Sale" shows its frame; Right from "Stock Arrival" reaches
        // "Sale Entry", whose Enter names its own screen.
        const auto box_of = [&m](const QString& picture) {
            return qobject_cast<TileBox*>(m.tile(picture)->widget()->parentWidget());
        };
        m.show_frame(QStringLiteral("master_frame"));
        box_of(QStringLiteral("Image45"))->setFocus();
        test::enter();
        QVERIFY(m.daily_transactions.visible());
        box_of(QStringLiteral("Image15"))->setFocus();
        QVERIFY(box_of(QStringLiteral("Image15"))->hasFocus());
        test::right();
        QCOMPARE(QApplication::focusWidget(), box_of(QStringLiteral("sale_image")));
        dialogs.clear();
        test::enter();
        QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Sale Entry is not available in this version")});
        // Left goes back; Down leaves the row.
        test::left();
        QCOMPARE(QApplication::focusWidget(), box_of(QStringLiteral("Image15")));
        test::down();
        QVERIFY(QApplication::focusWidget() != box_of(QStringLiteral("Image15")));

        // The caption of a tile whose caption had no action opens what its picture opens.
        dialogs.clear();
        test::click(*m.tile(QStringLiteral("Image13")));   // "Daily Reports"
        test::click(*m.tile(QStringLiteral("Label92")));   // "Farmer SMS"
        QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Farmer SMS is not available in this version")});
    }

    // What the clerk sees: pictures and captions in the tile menu (an image one can look at).
    void tile_menu_screenshot() {
        ScriptedDialogs dialogs;
        frm_main& m = logged_in();
        m.resize(1600, 1000);
        m.show_frame(QStringLiteral("daily_transactions"));
        test::settle();
        const QImage shot = m.grab().toImage();
        QVERIFY(!shot.isNull());
        const QString file = QDir(QDir::tempPath()).filePath(QStringLiteral("tavro-tile-menu.png"));
        QVERIFY(shot.save(file));
        // The drawn pictures are there: pixels of the arrival tiles' orange.
        int orange = 0;
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2) {
                const QColor c = shot.pixelColor(x, y);
                if (c.red() > 200 && c.green() > 90 && c.green() < 150 && c.blue() < 60) ++orange;
            }
        QVERIFY2(orange > 200, qPrintable(QString::number(orange)));
    }

    void crate_tiles_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("mode");
        QTest::newRow("Crate Issue picture") << "Image46" << "CARETI";
        QTest::newRow("Crate Receive caption") << "Label53" << "CARETR";
        QTest::newRow("Crate Open picture") << "Image17" << "CARETO";
    }
    void crate_tiles() {
        QFETCH(QString, control);
        QFETCH(QString, mode);
        ScriptedDialogs dialogs;
        frm_main& m = logged_in();
        sell_from_arrival = true;
        sell_packing = QStringLiteral("CRATE-BIG");
        test::click(*m.tile(QStringLiteral("Image71")));   // "Crate Entries"
        QVERIFY(m.crates_frame.visible() && !m.master_frame.visible());
        test::click(*m.tile(control));
        QVERIFY(shown(QStringLiteral("caret_entry")));
        QCOMPARE(entry_table, mode);
        QVERIFY(!sell_from_arrival);
        QVERIFY(sell_packing.isEmpty());
        QCOMPARE(stub(QStringLiteral("caret_entry"))->border_style(), 1);
        QCOMPARE(static_cast<Stub<0>*>(stub(QStringLiteral("caret_entry")))->table_at_load, mode);
        QVERIFY(dialogs.shown().empty());
    }

    void shortcuts_open_their_tiles() {
        ScriptedDialogs dialogs;
        frm_main& m = logged_in();
        test::press(Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(entry_table, QStringLiteral("CARETR"));
        QVERIFY(shown(QStringLiteral("caret_entry")));

        set_setup_value(QStringLiteral("multi_farmer"), 1);
        reload_parties = true;
        test::show_and_activate(m);
        test::press(Qt::Key_A, Qt::ControlModifier);   // as "Stock &Arrival"
        QVERIFY(shown(QStringLiteral("stk_arrival")));
        QCOMPARE(setup_int(QStringLiteral("multi_farmer")), 0);
        QVERIFY(!reload_parties);

        test::show_and_activate(m);
        test::press(Qt::Key_U, Qt::ControlModifier);   // as "Bikri M&ult"
        QVERIFY(shown(QStringLiteral("multi_bikri_module")));
        QCOMPARE(entry_table, QStringLiteral("bikri"));
        QVERIFY(bikri_mode);
        QCOMPARE(setup_int(QStringLiteral("multi_farmer")), 1);

        test::show_and_activate(m);
        test::press(Qt::Key_M, Qt::ControlModifier);   // as "Sale &Multi"
        QVERIFY(shown(QStringLiteral("multi_arrival")));
        QCOMPARE(entry_table, QStringLiteral("SALE"));
        QVERIFY(!bikri_mode);

        // F8: two ledgers, the combined one last.
        preset_party = QStringLiteral("RAM");
        ledger_from_outstanding = true;
        test::show_and_activate(m);
        test::f_key(8);
        QVERIFY(shown(QStringLiteral("led_bill")) && shown(QStringLiteral("led_vqd")));
        QVERIFY(preset_party.isEmpty());
        QVERIFY(!ledger_from_outstanding);
        QVERIFY(dialogs.shown().empty());
    }

    void unbuilt_screen_gives_a_message() {
        const Unbuilt* pick = nullptr;
        for (const Unbuilt& u : kUnbuiltCandidates)
            if (!form_by_name(QString::fromLatin1(u.form))) {
                pick = &u;
                break;
            }
        if (!pick) QSKIP("every candidate screen is built now");
        ScriptedDialogs dialogs;
        frm_main& m = logged_in();
        test::click(*m.tile(QString::fromLatin1(pick->frame_tile)));
        test::click(*m.tile(QString::fromLatin1(pick->picture)));
        QCOMPARE(dialogs.messages(),
                 QStringList{QString::fromLatin1(pick->caption) + QStringLiteral(" is not available in this version")});
        QVERIFY(m.isVisible());
        QCOMPARE(tiles::not_available_text(QStringLiteral("Crate &Issue")),
                 QStringLiteral("Crate Issue is not available in this version"));
        QCOMPARE(tiles::plain_caption(QStringLiteral("Arrival && Sale")), QStringLiteral("Arrival & Sale"));
    }

    void master_opener_sets_the_editor() {
        ScriptedDialogs dialogs;
        frm_main& m = logged_in();
        test::click(*m.tile(QStringLiteral("Image6")));   // "&Packing type"
        QCOMPARE(master_table, QStringLiteral("packing"));
        auto* f = static_cast<Stub<1>*>(stub(QStringLiteral("frm_entry")));
        QVERIFY(shown(QStringLiteral("frm_entry")));
        QCOMPARE(f->caption(), QStringLiteral("Packing"));
        QCOMPARE(f->lbl_name.caption(), QStringLiteral("Packing Module"));
        QCOMPARE(f->common_frame.caption(), QStringLiteral("Packing types"));
        // Another master while the editor is open: the same window takes the new table and
        // captions; it is not loaded again.
        entry_table = QStringLiteral("not at load");
        test::click(*m.tile(QStringLiteral("Image12")));   // "&Quality Types"
        QCOMPARE(master_table, QStringLiteral("quality"));
        QCOMPARE(static_cast<Stub<1>*>(stub(QStringLiteral("frm_entry"))), f);
        QCOMPARE(f->caption(), QStringLiteral("Quality"));
        QCOMPARE(f->lbl_name.caption(), QStringLiteral("Quality Module"));
        QCOMPARE(f->common_frame.caption(), QStringLiteral("Quality"));
        QVERIFY(f->table_at_load != entry_table);
        // The cold-store arrival tile names the quality box "Chamber".
        test::click(*m.tile(QStringLiteral("Label33")));   // "Cold Store Sale"
        QVERIFY(m.cold_sale_frame.visible());
        test::click(*m.tile(QStringLiteral("Image55")));
        QCOMPARE(static_cast<Stub<2>*>(stub(QStringLiteral("stk_arrival")))->lbl_qlty.caption(), QStringLiteral("Chamber"));
    }

    void users_tile_needs_the_administrator() {
        {
            ScriptedDialogs dialogs;
            frm_main& m = logged_in();
            test::click(*m.tile(QStringLiteral("Image7")));
            QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("You are not authorise to use this module")});
            QCOMPARE(dialogs.shown()[0].title, QStringLiteral("Access Denied"));
            QVERIFY(!shown(QStringLiteral("frm_user_ryts")));
            // The Setup and Company Details pictures refuse everyone.
            dialogs.clear();
            test::click(*m.tile(QStringLiteral("Image10")));
            QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("You are not authorise to use this module")});
        }
        ScriptedDialogs dialogs;
        frm_main& m = logged_in(QStringLiteral(" admin "));
        test::click(*m.tile(QStringLiteral("Image7")));
        QVERIFY(dialogs.shown().empty());
        QVERIFY(shown(QStringLiteral("frm_user_ryts")));
    }

    // The financial frame's "&Ledger": picture and caption open different ledgers by variant.
    void ledger_tile_data() {
        QTest::addColumn<QString>("firm_code");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("form");
        QTest::newRow("picture, VQD") << "VQD" << "Image36" << "led_bill";
        QTest::newRow("picture, ZU") << "ZU" << "Image36" << "led_vqd";
        QTest::newRow("picture, other") << "QTF" << "Image36" << "led_vqd";
        QTest::newRow("caption, VQD") << "VQD" << "Label42" << "led_vqd";
        QTest::newRow("caption, ZU") << "ZU" << "Label42" << "led_zu";
        QTest::newRow("caption, other") << "QTF" << "Label42" << "ledger";
    }
    void ledger_tile() {
        QFETCH(QString, firm_code);
        QFETCH(QString, control);
        QFETCH(QString, form);
        db_conn.execute(QStringLiteral("update setup set firm_code = ?"), {firm_code});
        ScriptedDialogs dialogs;
        frm_main& m = logged_in();
        QCOMPARE(variant_code, firm_code);
        petty_mode = true;
        test::click(*m.tile(QStringLiteral("Image48")));   // "Financial Reports"
        QVERIFY(m.financial_frame.visible());
        test::click(*m.tile(control));
        for (const QString& n : {QStringLiteral("led_bill"), QStringLiteral("led_vqd"), QStringLiteral("led_zu"),
                                 QStringLiteral("ledger")})
            QCOMPARE(shown(n), n == form);
        QVERIFY(!petty_mode);
        QVERIFY(dialogs.shown().empty());
        variant_code.clear();
    }

    void order_book_tile_data() {
        QTest::addColumn<int>("cont_type");
        QTest::addColumn<QString>("form");
        QTest::newRow("order-book firm") << 6 << "order";
        QTest::newRow("other firm") << 1 << "sale";
    }
    void order_book_tile() {
        QFETCH(int, cont_type);
        QFETCH(QString, form);
        db_conn.execute(QStringLiteral("update company set cont_type = ?"), {cont_type});
        ScriptedDialogs dialogs;
        frm_main& m = logged_in();
        if (Form* o = stub(QStringLiteral("order")); o && o->loaded()) o->unload();
        test::settle();
        test::click(*m.tile(QStringLiteral("Image45")));   // "Arrival N Sale"
        test::click(*m.tile(QStringLiteral("order_image")));
        QVERIFY(shown(form));
        QCOMPARE(entry_table, QStringLiteral("sale"));
    }

    void pur_sale_analysis_is_logged() {
        ScriptedDialogs dialogs;
        frm_main& m = logged_in();
        test::click(*m.tile(QStringLiteral("Image45")));
        test::click(*m.tile(QStringLiteral("Label22")));   // the caption: no log
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from logr")).toInt(), 0);
        test::click(*m.tile(QStringLiteral("Image18")));
        QVERIFY(shown(QStringLiteral("pur_analysis")));
        const auto rows = db_conn.records(QStringLiteral("select * from logr"));
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].value("user").toString(), QStringLiteral("CLERK"));
        QCOMPARE(rows[0].value("date").toString(), QStringLiteral("15/02/2021"));
        QCOMPARE(rows[0].value("action").toString(), QStringLiteral("New Entry"));
        QCOMPARE(rows[0].value("module_id").toString(), QStringLiteral("37"));
        QCOMPARE(rows[0].value("module_name").toString(), QStringLiteral("Purchase Sale analysis"));
        QCOMPARE(rows[0].value("remark").toString(), QStringLiteral("No Remark"));
    }

    void special_logins_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("firm_code");
        QTest::addColumn<int>("catg");
        QTest::addColumn<QString>("sms");
        QTest::addColumn<QStringList>("forms");
        QTest::addColumn<bool>("main_visible");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<QString>("message");
        QTest::newRow("udhar, any case and blanks") << " udhar " << "" << 1 << "" << QStringList{"voucher"} << false << false << "";
        QTest::newRow("QE") << "QE" << "" << 1 << "" << QStringList{"challan"} << true << false << "";
        QTest::newRow("UV in QTF") << "UV" << "QTF" << 1 << "" << QStringList{"outstand_new"} << true << false << "";
        QTest::newRow("UV in ZU opens nothing") << "UV" << "ZU" << 1 << "" << QStringList{} << true << false << "";
        QTest::newRow("WQP sends everyone to dukan") << "ADMIN" << "WQP" << 1 << "" << QStringList{"dukan"} << false << false << "";
        QTest::newRow("TORVEL in VQD") << "TORVEL" << "VQD" << 1 << "" << QStringList{"outstand", "out_caret"} << true << false << "";
        QTest::newRow("TORVEL outside the commission firm")
            << "TORVEL" << "VQD" << 0 << "" << QStringList{} << true << true << "Please Open Commission Firm Only";
        QTest::newRow("KBE") << "KBE" << "" << 1 << "KBE" << QStringList{"caret_summ"} << false << false << "";
        QTest::newRow("installation of KBE, other user") << "ADMIN" << "" << 1 << " kbe " << QStringList{} << true << true << "";
        QTest::newRow("ACC outside ZU") << "ACC" << "" << 1 << "" << QStringList{} << true << false << "";
        QTest::newRow("TOSK") << "TOSK" << "" << 1 << "" << QStringList{"caret_party"} << false << false << "";
    }
    void special_logins() {
        QFETCH(QString, user);
        QFETCH(QString, firm_code);
        QFETCH(int, catg);
        QFETCH(QString, sms);
        QFETCH(QStringList, forms);
        QFETCH(bool, main_visible);
        QFETCH(bool, ends);
        QFETCH(QString, message);
        test::add_user(user.trimmed().toUpper(), QStringLiteral("pw"));
        db_conn.execute(QStringLiteral("update company set catg = ?"), {catg});
        db_conn.execute(QStringLiteral("update setup set firm_code = ?"), {firm_code});
        db_conn.execute(QStringLiteral("insert into caret_view (packing, mark) values ('CRATE-BIG', 0)"));
        sms_text = sms;
        ScriptedDialogs dialogs;
        frm_main& m = test::fresh_main();
        test::log_in(m, user, QStringLiteral("pw"));
        QCOMPARE(m.login_frame.visible(), false);
        for (const QString& f : forms) QVERIFY2(shown(f), qPrintable(f));
        for (const QString& n : kStubNames)
            if (!forms.contains(n)) QVERIFY2(!shown(n), qPrintable(n));
        QCOMPARE(m.isVisible(), main_visible);
        QCOMPARE(end_program_requested(), ends);
        QCOMPARE(dialogs.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (user == QLatin1String("KBE")) {
            QVERIFY(!crate_summary_popup);
            QCOMPARE(db_conn.scalar(QStringLiteral("select mark from caret_view")).toInt(), 1);
        }
        if (user == QLatin1String("QE")) QCOMPARE(entry_table, QStringLiteral("Challan"));
    }

    void commission_agency_of_dddqj() {
        // Outside firm 1 of 2014-15 the installation dddQJ works in commission agency.
        db_conn.execute(QStringLiteral("update setup set firm_code = 'dddQJ', comm_agency = 0"));
        ScriptedDialogs dialogs;
        frm_main& m = logged_in();
        QVERIFY(!m.login_frame.visible());
        QCOMPARE(setup_int(QStringLiteral("comm_agency")), 1);
        QCOMPARE(db_conn.scalar(QStringLiteral("select comm_agency from setup")).toInt(), 0);
    }

    void all_balance_list_data() {
        QTest::addColumn<QString>("city");
        QTest::addColumn<bool>("agency");
        QTest::addColumn<bool>("new_format");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("fresh");   // a fresh installation: no feed file yet
        const QStringList pune{"GITA|BIG|-2", "MOHAN|BIG|3", "RAM|BIG|9"};
        const QStringList every{"GITA|BIG|-2", "MOHAN|BIG|3", "RAM|BIG|9", "SHYAM| SMALL|4", "SHYAM|X|2"};
        QTest::newRow("every city") << "" << false << false << every << false;
        QTest::newRow("one city, typed in small letters") << "pune" << false << true << pune << false;
        QTest::newRow("every firm in commission agency")
            << "PUNE" << true << false << QStringList{"GITA|BIG|-2", "MOHAN|BIG|3", "RAM|BIG|109"} << false;
        QTest::newRow("fresh installation without the feed file") << "" << false << false << every << true;
    }
    void all_balance_list() {
        QFETCH(QString, city);
        QFETCH(bool, agency);
        QFETCH(bool, new_format);
        QFETCH(QStringList, lines);
        QFETCH(bool, fresh);
        for (const auto& [code, name, town] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
                 {"P1", "RAM", "PUNE"}, {"P2", "SHYAM", "NASIK"}, {"P3", "*HIDDEN", "PUNE"}, {"P4", "GITA", " pune "},
                 {"C1", "MOHAN", "PUNE"}, {"CASHSALE", "CASH SALE", "PUNE"}})
            db_conn.execute(QStringLiteral("insert into tbl_client (code, name, city) values (?, ?, ?)"), {code, name, town});
        auto line = [](const char* table, const char* client, const char* cash, const char* pkg, int bag) {
            db_conn.execute(QStringLiteral("insert into %1 (client_code, cash_code, pkg_code, bag) values (?, ?, ?, ?)")
                                .arg(QString::fromLatin1(table)),
                            {client, cash, pkg, bag});
        };
        line("careto1", "P1", "", "CRATE-BIG", 5);        // an opening counts as crates out
        line("sale1", "P1", "", "CRATE-BIG", 10);
        line("sale1", "P1", "", "BAG", 7);                // not a crate
        line("sale1", "CASHSALE", "C1", "CRATE-BIG", 3);  // counted for the cash buyer
        line("sale1", "P2", "", "CARATE SMALL", 4);
        line("sale1", "P3", "", "CRATE-BIG", 1);          // a name beginning "*" is not printed
        line("sale1", "X9", "", "CRATE-BIG", 5);          // not in the party master
        line("careti1", "P2", "", "KRATE-X", 2);
        line("caretr1", "P1", "", "CRATE-BIG", 6);
        line("caretr1", "P4", "", "CRATE-BIG", 2);        // only receipts: a negative balance
        line("sale2", "P1", "", "CRATE-BIG", 100);        // another firm
        db_conn.execute(QStringLiteral("update setup set comm_agency = ?, total_firm = 2"), {agency ? 1 : 0});
        if (fresh) {
            QFile::remove(dbf_db.file_path(QStringLiteral("dbill")));
            QVERIFY(!dbf_db.exists(QStringLiteral("dbill")));
        } else {
            // An older feed file with only some of the columns, and the lines of the last print.
            QFile::remove(dbf_db.file_path(QStringLiteral("dbill")));
            dbf::write_file(dbf_db.file_path(QStringLiteral("dbill")),
                            {DbfField::text("cust_name", 60), DbfField::text("packing", 100), DbfField::number("qty", 12, 2),
                             DbfField::number("rate1", 12, 2), DbfField::number("rate2", 12, 2),
                             DbfField::number("rate3", 12, 2)},
                            {{QStringLiteral("OLD LINE"), QString(), 1, 0, 0, 0}});
        }

        reports::CapturedReports reports;
        ScriptedDialogs dialogs;
        frm_main& m = logged_in();
        dialogs.type(city);
        m.Newf.set_value(new_format ? 1 : 0);
        test::click(*m.tile(QStringLiteral("Image71")));
        test::click(*m.tile(QStringLiteral("all_bal")));

        QVERIFY2(dialogs.shown().size() == 2, qPrintable(dialogs.messages().join(" | ")));
        QCOMPARE(dialogs.shown()[0].text, QStringLiteral("Please Enter City Name"));
        QCOMPARE(dialogs.shown()[1].text, city);
        QStringList got;
        for (const DbfRecord& r : dbf_db.rows(QStringLiteral("dbill"))) {
            got << r.value("cust_name").toString() + "|" + r.value("packing").toString() + "|" +
                       QString::number(r.value("qty").toDouble());
            QCOMPARE(r.value("rate1").toDouble(), 0.0);
        }
        got.sort();
        QCOMPARE(got, lines);
        QCOMPARE(reports.runs().size(), size_t(1));
        QVERIFY(reports.runs()[0].report_file_name.endsWith(new_format ? "crbalnew.rpt" : "cr_bal.rpt"));
        QCOMPARE(reports.runs()[0].data_file, QStringLiteral("c:\\tavrox\\dbill.dbf"));
        QVERIFY2(reports.runs()[0].ok, qPrintable(reports.runs()[0].error));
        // The feed has the whole layout that the other prints write, also after an older file.
        const DbfFields fields = dbf_db.fields(QStringLiteral("dbill"));
        for (const char* column : {"cust_name", "qty", "inv_date", "comp_name", "transporte"})
            QVERIFY2(std::any_of(fields.begin(), fields.end(),
                                 [&](const DbfField& f) { return f.name.compare(column, Qt::CaseInsensitive) == 0; }),
                     column);
        // The progress counts every named line, the one not printed too.
        QVERIFY(m.caption().endsWith(QStringLiteral(" / ") + QString::number(lines.size() + 1)));
    }
};

QTEST_MAIN(TstTiles)
#include "tst_tiles.moc"
