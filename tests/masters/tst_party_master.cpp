// The party master as a clerk uses it: new parties with codes made from the name (always a free
// code), stored parties edited without losing their category and agency link, the mobile-number
// check, the save's refusals, the opening grid, the card pictures and the two-book save.
#include <QtTest>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <memory>

#include "core/form_bridge.h"
#include "core/state.h"
#include "masters/frm_client.h"
#include "masters_fixture.h"
#include "platform/db/schema.h"
#include "platform/files/paths.h"
#include "support/test_db.h"
#include "support/test_env.h"

using namespace tavro;

class TstPartyMaster : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<TestHome> home;
    std::unique_ptr<FixedClock> clock;

    frm_client& open_master() {
        client_form_mode = 1;
        return test::fresh_form<frm_client>();
    }

    // Types a code into the code field and leaves it with Enter (the loader runs).
    void enter_code(frm_client& f, const QString& code) {
        test::focus(f.txt_code);
        f.txt_code.set_text(QString());
        test::type(code);
        test::enter();
    }

    int rows(const QString& sql, const QVariantList& binds = {}) { return db_conn.scalar(sql, binds).toInt(); }
    // Types text in any script as a keyboard layout of that script does: one key event per
    // character, carrying the character (the test library's key names are ASCII only).
    static void type_script(Control& box, const QString& text) {
        test::focus(box);
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(test::key_target(), &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(test::key_target(), &release);
        }
        test::settle();
    }

private slots:
    void initTestCase() {
        home = std::make_unique<TestHome>();
        tdb = std::make_unique<TestDatabase>(QStringLiteral("party"));
        clock = std::make_unique<FixedClock>(QStringLiteral("05/01/2021"));
    }
    void cleanupTestCase() {
        delete form_if_exists<frm_client>();
        clock.reset();
        tdb.reset();
        home.reset();
    }
    void init() {
        tdb->db();
        tdb->clear_tables();
        clear_setup_values();
        variant_code.clear();
        db_prefix.clear();
        other_book_no = 0;
        test::add_party_master_lists();
    }

    void new_party_code_is_free_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("firm_code");
        QTest::addColumn<QString>("expected");
        // Three parties on file: the usual code is R4.
        QTest::newRow("count + 1") << QStringList{"A1", "B2", "C3"} << QString() << QStringLiteral("R4");
        QTest::newRow("count names a held code") << QStringList{"A1", "B2", "R4"} << QString() << QStringLiteral("R5");
        QTest::newRow("next ones held too") << QStringList{"R4", "r5", "R6"} << QString() << QStringLiteral("R7");
        QTest::newRow("firm code in front") << QStringList{"A1", "B2", "KTR4"} << QStringLiteral("KT")
                                             << QStringLiteral("KTR5");
    }
    void new_party_code_is_free() {
        QFETCH(QStringList, codes);
        QFETCH(QString, firm_code);
        QFETCH(QString, expected);
        for (const QString& c : codes) test::add_party(c, QStringLiteral("PARTY ") + c);
        set_setup_value(QStringLiteral("firm_code"), firm_code);
        ScriptedDialogs dialogs;
        frm_client& f = open_master();
        QVERIFY(f.txt_code.has_focus());

        test::type(f.txt_name, QStringLiteral("ramesh"));
        QCOMPARE(f.txt_name.text(), QStringLiteral("RAMESH"));   // typed in capitals
        test::enter();
        QCOMPARE(f.txt_code.text(), expected);
        QCOMPARE(f.party_state, 1);
        QVERIFY(test::combo_has_keys(f.cmb_acc_group));
        test::choose(f.cmb_acc_group, QStringLiteral("CUSTOMERS"));
        test::type(f.txt_address, QStringLiteral("main road"));
        test::click(f.cmd_submit);

        QVERIFY(dialogs.messages().isEmpty());
        QCOMPARE(test::party_count(expected), 1);
        QCOMPARE(test::party_value(expected, "name").toString(), QStringLiteral("RAMESH"));
        QCOMPARE(test::party_value(expected, "address1").toString(), QStringLiteral("MAIN ROAD"));
        QCOMPARE(test::party_value(expected, "client_group").toString(), QStringLiteral("J61"));
        QCOMPARE(test::party_value(expected, "acc_group").toString(), QStringLiteral("CUSTOMERS"));
        QCOMPARE(test::party_value(expected, "state").toString(), QStringLiteral("MAHARASHTRA"));   // the active state
        QCOMPARE(test::party_value(expected, "catg").toString(), QStringLiteral("Nornal"));
        QCOMPARE(test::party_value(expected, "acc_open_date").toString(), QStringLiteral("2021-01-05"));
        QCOMPARE(test::party_value(expected, "cont_type").toString(), QStringLiteral("Normal"));
        QCOMPARE(test::party_value(expected, "enbl_mail").toString(), QStringLiteral("no"));
        QCOMPARE(test::party_value(expected, "intr_code3").toString(), QString());
        QCOMPARE(test::party_value(expected, "intr_name3").toString(), QStringLiteral("<- Select Commision Agency ->"));
        // The form is ready for the next party; "Code Required" is off, so the name comes first.
        QVERIFY(f.txt_code.text().isEmpty() && f.txt_name.text().isEmpty());
        QVERIFY(f.txt_name.has_focus());
    }

    void code_not_on_file_starts_a_new_party_of_its_own_family() {
        set_setup_value(QStringLiteral("iscode"), 1);
        test::add_party(QStringLiteral("OLD1"), QStringLiteral("OLD PARTY"));
        ScriptedDialogs dialogs;
        frm_client& f = open_master();
        enter_code(f, QStringLiteral("old1"));
        QCOMPARE(f.party_state, 2);
        QCOMPARE(f.loaded_code, QStringLiteral("OLD1"));
        QVERIFY(f.Command2.visible());

        // Party B right after party A shows nothing of A.
        enter_code(f, QStringLiteral("n7"));
        QCOMPARE(f.party_state, 1);
        QCOMPARE(f.txt_code.text(), QStringLiteral("N7"));
        QCOMPARE(f.txt_familycode.text(), QStringLiteral("N7"));
        QVERIFY(f.txt_name.text().isEmpty());
        QVERIFY(!f.Command2.visible() && !f.Image1.visible());
        test::type(f.txt_name, QStringLiteral("new man"));
        test::click(f.cmd_submit);
        QCOMPARE(test::party_value(QStringLiteral("N7"), "family_code").toString(), QStringLiteral("N7"));
        QVERIFY(f.txt_code.has_focus());   // "Code Required"
    }

    void typing_a_stored_name_opens_that_party() {
        test::add_party(QStringLiteral("S1"), QStringLiteral("SURESH"));
        test::add_party(QStringLiteral("S2"), QStringLiteral("OTHER"));
        ScriptedDialogs dialogs;
        frm_client& f = open_master();
        test::type(f.txt_name, QStringLiteral(" suresh "));
        test::enter();
        QCOMPARE(f.txt_code.text(), QStringLiteral("S1"));
        QCOMPARE(f.party_state, 2);
        QCOMPARE(f.loaded_code, QStringLiteral("S1"));
        test::click(f.cmd_submit);
        QCOMPARE(test::party_count(QStringLiteral("S1")), 1);
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from tbl_client")).toInt(), 2);
    }

    void edit_keeps_category_and_agency_link() {
        test::add_party(QStringLiteral("AG1"), QStringLiteral("AGENCY ONE"), QStringLiteral("C51"));
        test::add_party(QStringLiteral("AG2"), QStringLiteral("AGENCY TWO"), QStringLiteral("C51"));
        test::add_party(QStringLiteral("SP1"), QStringLiteral("SUB ONE"), QStringLiteral("C541"));
        db_conn.execute(QStringLiteral(
            "insert into tbl_client (code, name, client_group, acc_group, catg, enbl_mail, intr_code3, intr_name3, "
            "branch_code, pan, exchange, opening, intr_code1, intr_per1) values ('P1', 'PRAKASH', 'J61', 'CUSTOMERS', "
            "'Rishky', 'yes', 'AG2', 'AGENCY TWO', 'SP1', 'PAN77', '4444', 1500, 'INT1', 2.5)"));
        ScriptedDialogs dialogs;
        frm_client& f = open_master();
        enter_code(f, QStringLiteral("p1"));
        QCOMPARE(f.cmb_catg.text(), QStringLiteral("Rishky"));
        QCOMPARE(f.cmb_name.text(), QStringLiteral("AGENCY TWO"));
        QVERIFY(f.opt_mail_yes.value());
        QCOMPARE(f.link_check.back_color(), int(vbRed));

        // The clerk looks at another screen and comes back: the party's choices stay.
        Form other;
        test::show_and_activate(other);
        test::show_and_activate(f);
        QCOMPARE(f.cmb_catg.text(), QStringLiteral("Rishky"));
        QCOMPARE(f.cmb_name.text(), QStringLiteral("AGENCY TWO"));
        QVERIFY(f.opt_mail_yes.value());

        test::focus(f.txt_address);
        test::type(QStringLiteral("new street"));
        test::click(f.cmd_submit);
        QVERIFY(dialogs.messages().isEmpty());
        QCOMPARE(test::party_count(QStringLiteral("P1")), 1);
        QCOMPARE(test::party_value(QStringLiteral("P1"), "address1").toString(), QStringLiteral("NEW STREET"));
        QCOMPARE(test::party_value(QStringLiteral("P1"), "catg").toString(), QStringLiteral("Rishky"));
        QCOMPARE(test::party_value(QStringLiteral("P1"), "enbl_mail").toString(), QStringLiteral("yes"));
        QCOMPARE(test::party_value(QStringLiteral("P1"), "intr_code3").toString(), QStringLiteral("AG2"));
        QCOMPARE(test::party_value(QStringLiteral("P1"), "intr_name3").toString(), QStringLiteral("AGENCY TWO"));
        QCOMPARE(test::party_value(QStringLiteral("P1"), "branch_code").toString(), QStringLiteral("SP1"));   // Link not ticked
        QCOMPARE(test::party_value(QStringLiteral("P1"), "pan").toString(), QStringLiteral("PAN77"));
        QCOMPARE(test::party_value(QStringLiteral("P1"), "exchange").toString(), QStringLiteral("4444"));
        QCOMPARE(test::party_value(QStringLiteral("P1"), "intr_code1").toString(), QStringLiteral("INT1"));   // carried
        QCOMPARE(test::party_value(QStringLiteral("P1"), "intr_per1").toDouble(), 2.5);
        QCOMPARE(test::party_value(QStringLiteral("P1"), "opening").toDouble(), 1500.0);   // not the form's

        // The next party starts clean: nothing of P1's choices is carried into it.
        QCOMPARE(f.cmb_catg.text(), QStringLiteral("Nornal"));
        QVERIFY(!f.opt_mail_yes.value());
        QVERIFY(f.pan.text().isEmpty() && f.exchange.text().isEmpty());
        test::type(f.txt_name, QStringLiteral("fresh"));
        test::enter();
        test::click(f.cmd_submit);
        QCOMPARE(db_conn.scalar(QStringLiteral("select catg from tbl_client where name = 'FRESH'")).toString(),
                 QStringLiteral("Nornal"));
        QCOMPARE(db_conn.scalar(QStringLiteral("select intr_code3 from tbl_client where name = 'FRESH'")).toString(),
                 QString());
    }

    void mobile_number_check_data() {
        QTest::addColumn<QString>("code");     // party loaded (stored) or made (new)
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("holder");   // empty: accepted
        QTest::newRow("held as mobile") << "NEW1" << "9876543210" << "MOBILE MAN";
        QTest::newRow("held as a code") << "NEW1" << "9000000001" << "CODE MAN";
        QTest::newRow("own stored mobile") << "M1" << "9876543210" << "";
        QTest::newRow("equal to own code") << "9000000001" << "9000000001" << "";
        QTest::newRow("blanks only") << "NEW1" << "   " << "";
        QTest::newRow("free number") << "NEW1" << "9111111111" << "";
    }
    void mobile_number_check() {
        QFETCH(QString, code);
        QFETCH(QString, mobile);
        QFETCH(QString, holder);
        test::add_party(QStringLiteral("M1"), QStringLiteral("MOBILE MAN"), QStringLiteral("J61"),
                        QStringLiteral("9876543210"));
        test::add_party(QStringLiteral("9000000001"), QStringLiteral("CODE MAN"));
        ScriptedDialogs dialogs;
        frm_client& f = open_master();
        enter_code(f, code);
        test::focus(f.txt_short);
        f.txt_short.set_text(QString());
        test::type(mobile);
        test::enter();
        if (holder.isEmpty()) {
            QVERIFY(dialogs.messages().isEmpty());
            QCOMPARE(f.txt_short.text(), mobile);
        } else {
            QCOMPARE(dialogs.messages(),
                     QStringList{QStringLiteral("This Mobile Number is  Already Registerd for \n") + holder});
            QCOMPARE(dialogs.shown()[0].title, QStringLiteral("Worng Mobile no Entered"));
            QCOMPARE(dialogs.shown()[0].icon, int(vbCritical));
            QVERIFY(f.txt_short.text().isEmpty());
            QVERIFY(f.txt_short.has_focus());
        }
    }

    void save_refusals_write_nothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("group typed, not chosen") << "group" << "Please Select Account Group";
        QTest::newRow("two sub-parties") << "link" << "Name is linked to more than One Sub-party , Pleas ecorrect";
        QTest::newRow("empty code") << "code" << "";
        QTest::newRow("code taken meanwhile") << "taken"
                                              << "The code X5 already belongs to OTHER CLERK'S. Please give another code.";
    }
    void save_refusals_write_nothing() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        test::add_party(QStringLiteral("SP1"), QStringLiteral("SUB ONE"), QStringLiteral("C541"));
        test::add_party(QStringLiteral("SP2"), QStringLiteral("SUB TWO"), QStringLiteral("C541"));
        ScriptedDialogs dialogs;
        frm_client& f = open_master();
        enter_code(f, QStringLiteral("x5"));
        test::type(f.txt_name, QStringLiteral("x man"));
        if (kind == QLatin1String("group")) {
            f.cmb_acc_group.set_text(QStringLiteral("NO SUCH GROUP"));
            QCOMPARE(f.cmb_acc_group.list_index(), -1);
        } else if (kind == QLatin1String("link")) {
            test::click(f.link_check);
            QCOMPARE(f.link_list.list_count(), 2);
            f.link_list.set_selected(0, true);
            f.link_list.set_selected(1, true);
        } else if (kind == QLatin1String("code")) {
            test::focus(f.txt_address);   // leaving the name with the code still there
            f.txt_code.set_text(QString());
        } else {
            test::add_party(QStringLiteral("X5"), QStringLiteral("OTHER CLERK'S"));
        }
        const int before = db_conn.scalar(QStringLiteral("select count(*) from tbl_client")).toInt();
        test::click(f.cmd_submit);
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from tbl_client")).toInt(), before);
        QCOMPARE(dialogs.last_message(), message);
        if (kind == QLatin1String("code") || kind == QLatin1String("taken")) QVERIFY(f.txt_code.has_focus());
        QCOMPARE(f.txt_name.text(), QStringLiteral("X MAN"));   // the form keeps its fields
    }

    void link_to_one_sub_party() {
        test::add_party(QStringLiteral("SP1"), QStringLiteral("SUB ONE"), QStringLiteral("C541"));
        test::add_party(QStringLiteral("SP2"), QStringLiteral("SUB TWO"), QStringLiteral("C541"));
        test::add_party(QStringLiteral("L1"), QStringLiteral("LINKED"));
        ScriptedDialogs dialogs;
        frm_client& f = open_master();
        enter_code(f, QStringLiteral("L1"));
        QVERIFY(f.link_check.back_color() != int(vbRed));   // no link stored
        test::click(f.link_check);
        f.link_list.set_selected(1, true);
        test::click(f.cmd_submit);
        QCOMPARE(test::party_value(QStringLiteral("L1"), "branch_code").toString(), QStringLiteral("SP2"));

        // "Show Only Linked" for a party without a link leaves the list as it was.
        enter_code(f, QStringLiteral("SP1"));
        test::click(f.link_check);
        QCOMPARE(f.link_list.list_count(), 2);
        test::click(f.only_linked);
        QCOMPARE(f.link_list.list_count(), 2);
        test::click(f.only_linked);
        test::click(f.link_check);
        QVERIFY(!f.link_list.visible());

        // "Show Only Linked" lists the linked sub-party alone; "Remove Sub Party Link" clears it.
        frm_client& g = open_master();
        QPointer<frm_client> gp(&g);
        enter_code(g, QStringLiteral("L1"));
        QCOMPARE(g.linked_code, QStringLiteral("SP2"));
        test::click(g.only_linked);
        QCOMPARE(g.link_list.list_count(), 1);
        QVERIFY(g.link_list.selected(0));
        test::click(g.Command4);
        QCOMPARE(dialogs.last_message(), QStringLiteral("Linked Removed"));
        QCOMPARE(test::party_value(QStringLiteral("L1"), "branch_code").toString(), QString());
        QVERIFY(!gp || !gp->loaded());
    }

    void code_series_hint() {
        for (int i = 1; i <= 12; ++i) test::add_party(QStringLiteral("AB%1").arg(i), QStringLiteral("P%1").arg(i));
        test::add_party(QStringLiteral("ABX1"), QStringLiteral("PX"));
        ScriptedDialogs dialogs;
        frm_client& f = open_master();
        test::type(f.txt_code, QStringLiteral("ab"));
        QVERIFY(f.hint.visible());
        QCOMPARE(f.hint.caption(), QStringLiteral(" Next Available Series 14"));
        test::type(QStringLiteral("1"));
        QVERIFY(!f.hint.visible());
        test::backspace();
        QVERIFY(f.hint.visible());
        test::backspace();
        test::backspace();
        QVERIFY(f.txt_code.text().isEmpty());
        QVERIFY(!f.hint.visible());   // an empty code field shows none
    }

    void save_goes_on_data() {
        QTest::addColumn<QString>("code");    // typed into the code field
        QTest::addColumn<QString>("state");   // typed into the state list; empty: the listed state
        QTest::addColumn<QString>("stored_state");
        QTest::newRow("state typed, not chosen") << "T1" << "GOA" << "GOA";
        QTest::newRow("code of blanks") << "   " << "" << "MAHARASHTRA";
    }
    void save_goes_on() {
        QFETCH(QString, code);
        QFETCH(QString, state);
        QFETCH(QString, stored_state);
        ScriptedDialogs dialogs;
        frm_client& f = open_master();
        enter_code(f, code);
        test::type(f.txt_name, QStringLiteral("going on"));
        if (!state.isEmpty()) {
            f.cmb_state.set_text(state);
            QCOMPARE(f.cmb_state.list_index(), -1);
        }
        test::click(f.cmd_submit);
        QVERIFY(dialogs.messages().isEmpty());
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from tbl_client where name = 'GOING ON'")).toInt(), 1);
        QCOMPARE(db_conn.scalar(QStringLiteral("select concat('[', code, ']') from tbl_client where name = 'GOING ON'"))
                     .toString(),
                 QLatin1Char('[') + code + QLatin1Char(']'));   // stored unchanged, not trimmed
        QCOMPARE(db_conn.scalar(QStringLiteral("select state from tbl_client where name = 'GOING ON'")).toString(),
                 stored_state);
    }

    void exit_saves_nothing_and_the_next_opening_loads() {
        test::add_party(QStringLiteral("E1"), QStringLiteral("EXISTING"));
        ScriptedDialogs dialogs;
        frm_client& f = open_master();
        QPointer<frm_client> fp(&f);
        test::type(f.txt_code, QStringLiteral("e1"));
        // Exit straight from the code field: the form closes without loading, saving or asking.
        test::click(f.Command1);
        test::settle();
        QVERIFY(!fp || (!fp->loaded() && fp->party_state == 0));
        QVERIFY(dialogs.shown().empty());
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from tbl_client")).toInt(), 1);

        frm_client& g = open_master();
        enter_code(g, QStringLiteral("e1"));
        QCOMPARE(g.party_state, 2);
        QCOMPARE(g.txt_name.text(), QStringLiteral("EXISTING"));
    }

    void two_book_code_suffix_data() {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("book");   // book_no: the other book of the pair
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("code");
        QTest::newRow("ZU customer, book 1") << "ZU" << 1 << "CUSTOMERS" << "R2-c2";
        QTest::newRow("ZU customer, book 2") << "ZU" << 2 << "CUSTOMERS" << "R2-c1";
        QTest::newRow("ZU farmer") << "ZU" << 1 << "FARMERS" << "R2";
        QTest::newRow("other variant, customer") << "KT" << 1 << "CUSTOMERS" << "R2";
    }
    void two_book_code_suffix() {
        QFETCH(QString, variant);
        QFETCH(int, book);
        QFETCH(QString, group);
        QFETCH(QString, code);
        variant_code = variant;
        other_book_no = book;
        test::add_party(QStringLiteral("C1"), QStringLiteral("CUSTOMER ONE"));
        ScriptedDialogs dialogs;
        frm_client& f = open_master();
        test::type(f.txt_name, QStringLiteral("ramesh"));
        test::enter();
        test::choose(f.cmb_acc_group, group);
        test::focus(f.txt_address);
        QCOMPARE(f.txt_code.text(), code);
        QCOMPARE(f.party_state, 1);

        // A stored customer keeps its code when the group list is left.
        enter_code(f, QStringLiteral("C1"));
        QCOMPARE(f.party_state, 2);
        test::choose(f.cmb_acc_group, QStringLiteral("CUSTOMERS"));
        test::focus(f.txt_address);
        QCOMPARE(f.txt_code.text(), QStringLiteral("C1"));
    }

    void opening_grid_shows_the_logged_in_firm() {
        firm_no = 2;
        ScriptedDialogs dialogs;
        frm_client& f = open_master();
        auto check = [&] {
            QCOMPARE(f.grid_opening.rows(), 10);
            QCOMPARE(f.grid_opening.cols(), 4);
            QCOMPARE(f.grid_opening.text_matrix(0, 3), QStringLiteral("Opening"));
            QCOMPARE(f.grid_opening.text_matrix(1, 0), QStringLiteral("1"));
            QCOMPARE(f.grid_opening.text_matrix(1, 2), QStringLiteral("SECOND FIRM"));
            QVERIFY(!f.grid_opening.text_matrix(1, 1).isEmpty());
            QVERIFY(f.grid_opening.text_matrix(1, 3).isEmpty());
            QVERIFY(f.grid_opening.text_matrix(2, 2).isEmpty());
            QCOMPARE(f.grid_opening.col_width(1), 0);
        };
        check();
        test::type(f.txt_name, QStringLiteral("grid man"));
        test::enter();
        test::click(f.cmd_submit);
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from tbl_client where name = 'GRID MAN'")).toInt(), 1);
        check();
    }

    void city_list_adds_and_fills_the_city() {
        ScriptedDialogs dialogs;
        frm_client& f = open_master();
        test::focus(f.txt_address3);
        QVERIFY(f.List1.visible());
        // The leading row asks for a new city; the name is stored as typed.
        test::down();
        QVERIFY(f.List1.has_focus());
        dialogs.type(QStringLiteral("Shri Ram's Nagar"));
        test::enter();
        QCOMPARE(dialogs.last_message(), QStringLiteral("Added Successfully"));
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from region where name = ?"), {QStringLiteral("Shri Ram's Nagar")})
                     .toInt(),
                 1);
        // A city row fills City and moves on to the state list.
        f.List1.set_list_index(2);
        test::focus(f.List1);
        test::enter();
        QCOMPARE(f.txt_address3.text(), f.List1.list(2));
        QVERIFY(test::combo_has_keys(f.cmb_state));
    }

    void card_picture_is_copied_under_the_party_id() {
        test::add_party(QStringLiteral("PIC"), QStringLiteral("PICTURE MAN"));
        const int id = test::party_value(QStringLiteral("PIC"), "id").toInt();
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString source = home->path() + QStringLiteral("/card.jpg");
        QVERIFY(img.save(source, "JPG") || img.save(source, "PNG"));
        ScriptedDialogs dialogs;
        frm_client& f = open_master();
        enter_code(f, QStringLiteral("PIC"));
        QVERIFY(f.Command2.visible());

        dialogs.choose_file(QString());   // cancelled: nothing written
        test::click(f.Command2);
        const QString aadhar = paths::map(QStringLiteral("d:\\client\\A%1.JPG").arg(id));
        QVERIFY(!QFile::exists(aadhar));

        dialogs.choose_file(source);
        test::click(f.Command2);
        QVERIFY(QFile::exists(aadhar));
        QVERIFY(f.Image1.has_picture());
        QVERIFY(!f.Image2.has_picture());
        QCOMPARE(dialogs.shown().back().title, QStringLiteral("Select Image file"));

        // Loaded again, the party shows its picture (the file name's case does not matter).
        frm_client& g = open_master();
        enter_code(g, QStringLiteral("PIC"));
        QVERIFY(g.Image1.has_picture());
        // The next party loaded shows none of this party's pictures.
        test::add_party(QStringLiteral("NOPIC"), QStringLiteral("NO PICTURE"));
        enter_code(g, QStringLiteral("NOPIC"));
        QVERIFY(g.Image1.visible());
        QVERIFY(!g.Image1.has_picture() && !g.Image2.has_picture());
    }

    void keyboard_walk_to_save_data() {
        QTest::addColumn<int>("iscode");   // "Code Required"
        QTest::addColumn<QString>("code");   // typed into the code field; empty: made from the name
        QTest::addColumn<QString>("after");  // the field with the focus after Enter on Save
        QTest::newRow("name first") << 0 << "" << "txt_name";
        QTest::newRow("code required") << 1 << "" << "txt_code";
        QTest::newRow("empty code refused") << 0 << " " << "txt_code";
    }
    void keyboard_walk_to_save() {
        QFETCH(int, iscode);
        QFETCH(QString, code);
        QFETCH(QString, after);
        set_setup_value(QStringLiteral("iscode"), iscode);
        ScriptedDialogs dialogs;
        frm_client& f = open_master();
        test::type(f.txt_name, QStringLiteral("enter man"));
        QCOMPARE(f.txt_name.back_color(), 14737632);   // the field being typed in is light grey
        QCOMPARE(f.txt_code.back_color(), 16777215);
        test::enter();
        QCOMPARE(test::focused(f), static_cast<Control*>(&f.cmb_acc_group));
        QCOMPARE(f.cmb_acc_group.back_color(), 14737632);
        QCOMPARE(f.txt_name.back_color(), 16777215);
        f.cmb_acc_group.close_up();
        test::focus(f.txt_address);
        test::type(QStringLiteral("abc"));
        QCOMPARE(f.txt_address.text(), QStringLiteral("ABC"));
        test::focus(f.txt_email);
        test::type(QStringLiteral("ab@x.com"));
        QCOMPARE(f.txt_email.text(), QStringLiteral("AB@X.COM"));
        test::focus(f.txt_short);   // no colour handling of its own: the e-mail stays grey
        QCOMPARE(f.txt_email.text(), QStringLiteral("ab@x.com"));
        QCOMPARE(f.txt_email.back_color(), 14737632);
        QCOMPARE(f.txt_short.back_color(), 16777215);
        if (!code.isEmpty()) f.txt_code.set_text(QString());   // the code removed again
        // "Mark" Yes, Enter: "Block" Yes; Enter: Save; Enter saves.
        test::focus(f.opt_ctcl_yes);
        test::enter();
        QCOMPARE(test::focused(f), static_cast<Control*>(&f.opt_alw_yes));
        test::enter();
        QCOMPARE(test::focused(f), static_cast<Control*>(&f.cmd_submit));
        test::enter();
        test::settle();
        QCOMPARE(test::focused(f) ? test::focused(f)->name() : QString(), after);
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from tbl_client where name = 'ENTER MAN'")).toInt(),
                 code.isEmpty() ? 1 : 0);
    }

    void name_field_function_keys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("opened");
        QTest::newRow("F2 party search dialog") << 2 << "new_code";
        QTest::newRow("F3 party edit dialog") << 3 << "client_edit";
        QTest::newRow("F12 party search form") << 12 << "search";
    }
    void name_field_function_keys() {
        QFETCH(int, key);
        QFETCH(QString, opened);
        ScriptedDialogs dialogs;
        frm_client& f = open_master();
        search_kind = QStringLiteral("0");
        reload_parties = true;
        test::focus(f.txt_name);
        test::f_key(key);
        test::settle();
        Form* shown = loaded_form(opened);
        QVERIFY(shown);
        if (key == 2) {
            QCOMPARE(search_kind, QStringLiteral("99"));
            QVERIFY(!reload_parties);
        }
        shown->unload();
        test::settle();
    }

    void two_book_customer_is_written_into_both_books() {
        // The other book: a second year database with the same tables.
        const QString other_db = tdb->name() + QStringLiteral("_b2");
        tdb->also_drop(other_db);
        {
            Db maker(QStringLiteral("other_maker"));
            DbParams p = tdb->params();
            p.database.clear();
            maker.open(p);
            maker.execute(QStringLiteral("drop database if exists ") + quoted_identifier(other_db));
            schema::create_year_database(maker, other_db, 1);
        }
        DbParams op = tdb->params();
        op.database = other_db;
        other_book_conn.open(op);
        variant_code = QStringLiteral("ZU");
        db_prefix = QStringLiteral("books_1_");
        other_book_no = 1;
        set_setup_value(QStringLiteral("firm_code"), QStringLiteral("ZU"));
        test::add_party(QStringLiteral("AG1"), QStringLiteral("AGENCY ONE"), QStringLiteral("C51"));

        ScriptedDialogs dialogs;
        frm_client& f = open_master();
        test::type(f.txt_name, QStringLiteral("ramesh"));
        test::enter();
        QCOMPARE(f.txt_code.text(), QStringLiteral("ZUR2"));   // first group listed: no customer yet
        test::choose(f.cmb_acc_group, QStringLiteral("CUSTOMERS"));
        QCOMPARE(f.txt_code.text(), QStringLiteral("ZUR2-c2"));   // leaving the group list on J61
        test::choose(f.cmb_catg, QStringLiteral("Rishky"));
        f.exchange.set_text(QStringLiteral("123412341234"));
        f.pan.set_text(QStringLiteral("ABCDE1234F"));
        test::click(f.opt_mail_yes);
        test::choose(f.cmb_name, QStringLiteral("AGENCY ONE"));
        test::click(f.cmd_submit);
        QVERIFY(dialogs.messages().isEmpty());

        QCOMPARE(test::party_value(QStringLiteral("ZUR2-c2"), "catg").toString(), QStringLiteral("Rishky"));
        QCOMPARE(test::party_value(QStringLiteral("ZUR2-c2"), "intr_code3").toString(), QStringLiteral("AG1"));
        auto other = [&](const char* column) {
            return other_book_conn.scalar(QStringLiteral("select ") + quoted_identifier(QString::fromLatin1(column)) +
                                              QStringLiteral(" from tbl_client where code = 'ZUR2-c2'"));
        };
        QCOMPARE(other_book_conn.scalar(QStringLiteral("select count(*) from tbl_client")).toInt(), 1);
        QCOMPARE(other("name").toString(), QStringLiteral("RAMESH"));
        QCOMPARE(other("client_group").toString(), QStringLiteral("J61"));
        QCOMPARE(other("pan").toString(), QStringLiteral("ABCDE1234F"));
        QCOMPARE(other("catg").toString(), QString());        // not written there
        QCOMPARE(other("exchange").toString(), QString());
        QCOMPARE(other("intr_code3").toString(), QString());  // the link the party had when loaded: none

        // A party of another group is written into the current book only.
        test::type(f.txt_name, QStringLiteral("farmer"));
        test::enter();
        test::choose(f.cmb_acc_group, QStringLiteral("FARMERS"));
        test::click(f.cmd_submit);
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from tbl_client where name = 'FARMER'")).toInt(), 1);
        QCOMPARE(other_book_conn.scalar(QStringLiteral("select count(*) from tbl_client")).toInt(), 1);
        other_book_conn.close();
    }

    // Text as the clerk types it is text as stored: Hindi names saved and found, a box that
    // takes no more than its column holds, an impossible date refused, older latin1 books
    // converted without losing a byte (codes that differ by an accent stay apart).
    void hindi_party_saved_and_found() {
        const QString name = QStringLiteral("रमेश कुमार");
        test::add_party(QStringLiteral("S1"), QStringLiteral("SURESH"));
        ScriptedDialogs dialogs;
        frm_client& f = open_master();
        type_script(f.txt_name, name);
        test::enter();
        const QString code = f.txt_code.text();
        test::choose(f.cmb_acc_group, QStringLiteral("CUSTOMERS"));
        type_script(f.txt_address, QStringLiteral("गांधी रोड"));
        test::click(f.cmd_submit);
        QCOMPARE(dialogs.messages(), QStringList());
        QCOMPARE(rows(QStringLiteral("select count(*) from tbl_client where name = ?"), {name}), 1);
        QCOMPARE(db_conn.scalar(QStringLiteral("select address1 from tbl_client where name = ?"), {name}).toString(),
                 QStringLiteral("गांधी रोड"));
        // Found by its own text only, not along with every other party.
        QCOMPARE(rows(QStringLiteral("select count(*) from tbl_client where name like ?"), {QStringLiteral("रमेश%")}), 1);
        if (!code.isEmpty()) QCOMPARE(test::party_value(code, "name").toString(), name);
    }

    void a_box_takes_what_its_column_holds() {
        ScriptedDialogs dialogs;
        frm_client& f = open_master();
        const int width = schema::column_width(QStringLiteral("tbl_client"), QStringLiteral("name"));
        QCOMPARE(width, 200);
        QCOMPARE(f.txt_name.max_length(), width);
        QCOMPARE(f.txt_code.max_length(), schema::column_width(QStringLiteral("tbl_client"), QStringLiteral("code")));
        test::focus(f.txt_name);
        test::type(QString(width + 50, QLatin1Char('a')));
        QCOMPARE(f.txt_name.text(), QString(width, QLatin1Char('A')));
        // Registry look-ups: per-firm names, unknown columns and tables.
        QVERIFY(schema::column_width(QStringLiteral("stock1"), QStringLiteral("item")) > 0);
        QCOMPARE(schema::column_width(QStringLiteral("tbl_client"), QStringLiteral("no_such")), 0);
        QCOMPARE(schema::column_width(QStringLiteral("no_such_table"), QStringLiteral("name")), 0);
    }

    void impossible_date_is_refused() {
        ScriptedDialogs dialogs;
        frm_client& f = open_master();
        test::type(f.txt_name, QStringLiteral("mohan"));
        test::enter();
        test::choose(f.cmb_acc_group, QStringLiteral("CUSTOMERS"));
        f.dt_acc_open_date.set_text(QStringLiteral("31/02/2026"));
        test::click(f.cmd_submit);
        QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Invalid Date")});
        QCOMPARE(rows(QStringLiteral("select count(*) from tbl_client where name = 'MOHAN'")), 0);
        QVERIFY(f.dt_acc_open_date.has_focus());
        // Put right, the same party saves with its date.
        dialogs.clear();
        f.dt_acc_open_date.set_text(QStringLiteral("28/02/2026"));
        test::click(f.cmd_submit);
        QCOMPARE(dialogs.messages(), QStringList());
        QCOMPARE(db_conn.scalar(QStringLiteral("select acc_open_date from tbl_client where name = 'MOHAN'")).toString(),
                 QStringLiteral("2026-02-28"));
    }

    void latin1_books_are_converted_byte_for_byte() {
        // A table of an older version, in latin1, with codes that only an accent tells apart.
        db_conn.execute(QStringLiteral("drop table if exists old_groups"));
        db_conn.execute(QStringLiteral("create table old_groups (code VARCHAR(10) NOT NULL, name VARCHAR(50) NOT NULL, "
                                       "UNIQUE KEY code_key (code)) ENGINE=InnoDB DEFAULT CHARSET=latin1"));
        db_conn.execute(QStringLiteral("insert into old_groups values (?, ?), (?, ?)"),
                        {QStringLiteral("Ä"), QStringLiteral("Bäcker ©"), QStringLiteral("A"), QStringLiteral("plain")});
        const QStringList converted = schema::convert_text_columns(db_conn);
        QVERIFY(converted.contains(QStringLiteral("old_groups"), Qt::CaseInsensitive));
        QCOMPARE(db_conn.scalar(QStringLiteral("select collation_name from information_schema.columns where "
                                               "table_schema = database() and table_name = 'old_groups' and "
                                               "column_name = 'code'")).toString(),
                 QLatin1String(schema::kTextCollation));
        QCOMPARE(db_conn.scalar(QStringLiteral("select name from old_groups where code = ?"), {QStringLiteral("Ä")}).toString(),
                 QStringLiteral("Bäcker ©"));
        QCOMPARE(rows(QStringLiteral("select count(*) from old_groups where code = 'A'")), 1);
        QCOMPARE(rows(QStringLiteral("select count(*) from old_groups where code = 'a'")), 1);   // case still ignored
        // Now it holds any script, and a second run finds nothing left to do.
        db_conn.execute(QStringLiteral("insert into old_groups values ('क', 'किसान')"));
        QCOMPARE(db_conn.scalar(QStringLiteral("select name from old_groups where code = 'क'")).toString(),
                 QStringLiteral("किसान"));
        QCOMPARE(schema::convert_text_columns(db_conn), QStringList());
        db_conn.execute(QStringLiteral("drop table old_groups"));
    }
};

QTEST_MAIN(TstPartyMaster)
#include "tst_party_master.moc"
