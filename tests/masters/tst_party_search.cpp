// The party search family: the quick dialog's searches, its add and the hand-back to the entry
// screen that opened it, the pick for the party master, the two-book customer; the search and
// edit form's lists, edit and bank accounts; the listing form's filters and print.
#include <QtTest>

#include <QApplication>
#include <QVBoxLayout>
#include <memory>

#include "core/state.h"
#include "masters/bank_details.h"
#include "masters/party_search_edit.h"
#include "masters/party_search_list.h"
#include "masters/party_search_quick.h"
#include "entry_stand_in.h"
#include "masters_fixture.h"
#include "platform/db/schema.h"
#include "platform/dbf/dbf.h"
#include "platform/reports/report_control.h"
#include "support/keys.h"
#include "support/test_db.h"
#include "support/test_env.h"

using namespace tavro;

namespace {

// The party master as far as the pick needs it: a code box.
class PartyMasterStandIn : public Form {
public:
    PartyMasterStandIn() {
        auto* l = new QVBoxLayout(this);
        l->addWidget(txt_code);
        l->addWidget(txt_name);
    }
    TextBox txt_code{this, "txt_code"};
    TextBox txt_name{this, "txt_name"};
};
const bool stand_in_registered = register_form_class<PartyMasterStandIn>(QStringLiteral("frm_client"));

struct Party {
    QString code, name, group, mobile, city, address1 = {}, address2 = {}, address3 = {}, family = {}, tin = {};
};

void add(const Party& p) {
    const QString acc = db_conn.scalar(QStringLiteral("select parnam from acgroup where ordno = ?"), {p.group}).toString();
    db_conn.execute(QStringLiteral("insert into tbl_client (code, name, client_group, acc_group, short_code, city, "
                                   "address1, address2, address3, family_code, tin, intr_code3, intr_name3) "
                                   "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '')"),
                    {p.code, p.name, p.group, acc, p.mobile, p.city, p.address1, p.address2, p.address3, p.family, p.tin});
}

// The names in a grid column, rows 1 down to the first empty one.
QStringList column(FlexGrid& g, int col) {
    QStringList out;
    for (int r = 1; r < g.rows() && !g.text_matrix(r, col).isEmpty(); ++r) out << g.text_matrix(r, col);
    return out;
}

template <class F>
void discard() {
    if (auto* f = form_if_exists<F>()) {
        f->hide();
        delete f;
    }
}

} // namespace

class TstPartySearch : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<TestHome> home;

    new_code& open_quick(const QString& kind, const QString& text = {}) {
        discard<new_code>();
        new_code& d = quick_party_search(nullptr, {kind, text});
        test::show_and_activate(d);
        return d;
    }

private slots:
    void initTestCase() {
        QVERIFY(stand_in_registered);
        home = std::make_unique<TestHome>();
        tdb = std::make_unique<TestDatabase>(QStringLiteral("party_search"));
    }
    void cleanupTestCase() {
        discard<new_code>();
        discard<client_edit>();
        discard<search>();
        other_book_conn.close();
        tdb.reset();
        home.reset();
    }
    void init() {
        tdb->db();
        tdb->clear_tables();
        variant_code.clear();
        search_kind = QStringLiteral("3");
        other_book_no = 0;
        reload_parties = false;
        new_party_code.clear();
        new_party_name.clear();
        parent_party_code.clear();
        test::add_group(QStringLiteral("CUSTOMERS"), QStringLiteral("J61"), QStringLiteral("J6"));
        test::add_group(QStringLiteral("FARMERS"), QStringLiteral("C54"), QStringLiteral("C5"));
        test::add_group(QStringLiteral("SUB PARTIES"), QStringLiteral("C541"), QStringLiteral("C54"));
        test::add_group(QStringLiteral("BANKS"), QStringLiteral("J1"), QStringLiteral("J"));
        for (const char* city : {"PUNE", "NASIK"})
            db_conn.execute(QStringLiteral("insert into region (name) values (?)"), {QString::fromLatin1(city)});
        add({"F1", "RAMESH", "C54", "9811", "PUNE"});
        add({"F2", "RAJU", "C54", "9822", "NASIK"});
        add({"F3", "SURESH", "C54", "7000", "PUNE"});
        add({"C1", "RAMLAL", "J61", "9833", "PUNE"});
        add({"C2", "50% TRADERS", "J61", "", "PUNE"});
        add({"C3", "50X TRADERS", "J61", "", "PUNE"});
    }

    // ---- the quick dialog --------------------------------------------------------------------

    void quick_searches_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("farmers by name") << "1" << "txt_name" << "RA" << QStringList{"F2", "F1"};
        QTest::newRow("customers by name") << "3" << "txt_name" << "RA" << QStringList{"C1"};
        QTest::newRow("% typed is a character") << "3" << "txt_name" << "50%" << QStringList{"C2"};
        QTest::newRow("_ typed is a character") << "3" << "txt_name" << "50_" << QStringList{};
        QTest::newRow("pick kind: all groups") << "99" << "txt_name" << "RAM" << QStringList{"F1", "C1"};
        QTest::newRow("any account: all groups") << "101" << "txt_name" << "RAM" << QStringList{"F1", "C1"};
        QTest::newRow("farmers by mobile") << "1" << "txt_mob" << "98" << QStringList{"F1", "F2"};
        QTest::newRow("codes of every group") << "1" << "txt_code" << "C" << QStringList{"C1", "C2", "C3"};
    }
    void quick_searches() {
        QFETCH(QString, kind);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        new_code& d = open_quick(kind);
        test::type(*qobject_cast<TextBox*>(d.control(box)), typed);
        QStringList got = column(d.grid_search, 2);
        if (box != QLatin1String("txt_name")) {
            got.sort();
            codes.sort();
        }
        QCOMPARE(got, codes);
        QCOMPARE(d.grid_search.text_matrix(0, 2), QStringLiteral("Code"));
        QCOMPARE(d.grid_search.text_matrix(0, 5), box == QLatin1String("txt_mob") ? QStringLiteral("Mobile No") : QStringLiteral("City"));
    }

    void quick_dialog_by_kind() {
        new_code& d = open_quick(QStringLiteral("1"));
        QCOMPARE(d.caption(), QStringLiteral("Farmer Search"));
        QVERIFY(!d.cmb_acc_group.visible() && !d.link_check.visible());
        QVERIFY(d.txt_code.visible() && d.newadd.visible());
        QVERIFY(d.txt_name.has_focus());
        QCOMPARE(d.Combo1.list(0), QStringLiteral("< Add New City ->"));
        QCOMPARE(d.Combo1.list(1), QStringLiteral("NASIK"));
        // Typing a name suggests its first letter and the party count + 1; a digit first, nothing.
        test::type(d.txt_name, QStringLiteral("Bh"));
        QCOMPARE(d.txt_code.text(), QStringLiteral("B7"));
        d.txt_name.set_text(QString());
        test::type(d.txt_name, QStringLiteral("9X"));
        QCOMPARE(d.txt_code.text(), QStringLiteral("B7"));
        // A code already held moves on to the next free one.
        add({"S8", "SOMEONE", "J1", "", ""});
        d.txt_name.set_text(QString());
        test::type(d.txt_name, QStringLiteral("Sa"));
        QCOMPARE(d.txt_code.text(), QStringLiteral("S9"));

        // F3 anywhere in the dialog opens the search and edit form.
        test::f_key(3);
        QVERIFY(form_if_exists<client_edit>() && form_if_exists<client_edit>()->isVisible());
        discard<client_edit>();

        new_code& pick = open_quick(QStringLiteral("99"));
        QCOMPARE(pick.caption(), QStringLiteral("Client Searching"));
        QVERIFY(!pick.newadd.visible() && !pick.txt_code.visible() && !pick.code_auto.visible());
        new_code& any = open_quick(QStringLiteral("101"));
        QVERIFY(any.cmb_acc_group.visible());
        QCOMPARE(any.cmb_acc_group.list(0), QStringLiteral("BANKS"));
        // The empty region table: no "< Add New City ->" either.
        db_conn.execute(QStringLiteral("delete from region"));
        new_code& sub = open_quick(QStringLiteral("2"));
        QCOMPARE(sub.caption(), QStringLiteral("Sub-Farmer Search"));
        QVERIFY(sub.link_check.visible());
        QCOMPARE(sub.Combo1.list_count(), 0);
    }

    // F2 in an entry screen's party field: the dialog opens on the typed text, the clerk adds the
    // party with its mobile number and a new city, and the screen gets it back.
    void add_and_hand_back() {
        discard<new_code>();
        test::EntryStandIn entry;
        test::show_and_activate(entry);
        test::type(entry.cmb_party, QStringLiteral("Gop"));
        test::f_key(2);
        new_code* d = form_if_exists<new_code>();
        QVERIFY(d && d->isVisible());
        QVERIFY(test::wait_until([&] { return d->txt_name.has_focus(); }));
        QCOMPARE(search_kind, QStringLiteral("3"));
        QCOMPARE(d->caption(), QStringLiteral("Customer Search"));
        QCOMPARE(d->txt_name.text(), QStringLiteral("Gop"));
        QCOMPARE(d->txt_code.text(), QStringLiteral("G7"));

        ScriptedDialogs dialogs;
        test::type(QStringLiteral("al"));
        test::type(d->txt_mob, QStringLiteral("9876"));
        test::focus(d->txt_name);
        test::enter();   // to the city list (the group list is not shown)
        QCOMPARE(test::focused(*d), &d->Combo1);
        QCOMPARE(d->Combo1.list_index(), 0);
        test::enter();   // "< Add New City ->": the city box
        QVERIFY(d->txt_city.has_focus() && d->txt_city.enabled());
        test::type(QStringLiteral("SATARA"));
        test::enter();
        QVERIFY(d->newadd.has_focus());
        QCOMPARE(d->newadd.back_color(), int(vbYellow));
        test::enter();

        QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Added Sucsessfully")});
        const auto row = db_conn.records(QStringLiteral("select code, name, short_code, city, client_group, acc_group "
                                                        "from tbl_client where name = 'Gopal'"));
        QCOMPARE(int(row.size()), 1);
        QCOMPARE(row[0].value(0).toString(), QStringLiteral("G7"));
        QCOMPARE(row[0].value(2).toString(), QStringLiteral("9876"));
        QCOMPARE(row[0].value(3).toString(), QStringLiteral("SATARA"));
        QCOMPARE(row[0].value(4).toString(), QStringLiteral("J61"));
        QCOMPARE(row[0].value(5).toString(), QStringLiteral("CUSTOMERS"));
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from region where name = 'SATARA'")).toInt(), 1);
        // Handed back: to the screen and in the public state.
        QCOMPARE(entry.added, QStringList{QStringLiteral("G7")});
        QCOMPARE(entry.cmb_party.text(), QStringLiteral("Gopal"));
        QVERIFY(reload_parties);
        QCOMPARE(new_party_code, QStringLiteral("G7"));
        QCOMPARE(new_party_name, QStringLiteral("Gopal"));
        // Ready for the next party: boxes empty, the new city listed at once.
        QVERIFY(d->txt_name.text().isEmpty() && d->txt_code.text().isEmpty());
        QVERIFY(d->txt_name.has_focus());
        QCOMPARE(d->Combo1.list(3), QStringLiteral("SATARA"));
        QCOMPARE(d->Combo1.list_index(), 0);

        // A city chosen from the list is the party's city and adds no region row.
        test::type(d->txt_name, QStringLiteral("Hari"));
        test::choose(d->Combo1, QStringLiteral("NASIK"));
        test::enter();
        QCOMPARE(d->txt_city.text(), QStringLiteral("NASIK"));
        test::click(d->newadd);
        QCOMPARE(test::party_value(QStringLiteral("H8"), QStringLiteral("city")).toString(), QStringLiteral("NASIK"));
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from region")).toInt(), 3);
        QCOMPARE(entry.added.size(), 2);

        test::esc();
        QVERIFY(!form_if_exists<new_code>() || !form_if_exists<new_code>()->isVisible());
    }

    // Enter in the city list: a chosen city goes to the city box and on to "&Add New" when it is
    // shown; without any region row a city typed into the list's own text is the party's city.
    void quick_city_enter_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("regions");
        QTest::addColumn<QString>("city");
        QTest::addColumn<bool>("added");
        QTest::newRow("pick kind: focus stays in the list") << "99" << true << "NASIK" << false;
        QTest::newRow("no cities: typed city taken") << "3" << false << "WAI" << true;
    }
    void quick_city_enter() {
        QFETCH(QString, kind);
        QFETCH(bool, regions);
        QFETCH(QString, city);
        QFETCH(bool, added);
        if (!regions) db_conn.execute(QStringLiteral("delete from region"));
        new_code& d = open_quick(kind, QStringLiteral("Hari"));
        if (regions) {
            test::choose(d.Combo1, city);
        } else {
            QCOMPARE(d.Combo1.list_count(), 0);
            test::focus(d.Combo1);
            test::type(city);
            test::enter();
        }
        QCOMPARE(d.txt_city.text(), city);
        if (!added) {
            QCOMPARE(test::focused(d), &d.Combo1);
            return;
        }
        QVERIFY(d.newadd.has_focus());
        ScriptedDialogs dialogs;
        test::enter();
        QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Added Sucsessfully")});
        QCOMPARE(test::party_value(QStringLiteral("H7"), QStringLiteral("city")).toString(), city);
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from region")).toInt(), 0);
    }

    void add_refused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank name") << "  " << "X1" << "Cannot Save Blank Name:";
        QTest::newRow("name of another group") << " ramesh " << "X1" << "Name or code already Exist";
        QTest::newRow("code held") << "NEW ONE" << "c1 " << "Name or code already Exist";
        QTest::newRow("no code") << "9 STAR" << "" << "Cannot Save blank entries";
    }
    void add_refused() {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QFETCH(QString, message);
        new_code& d = open_quick(QStringLiteral("3"));
        d.txt_name.set_text(name);
        d.txt_code.set_text(code);
        const int before = db_conn.scalar(QStringLiteral("select count(*) from tbl_client")).toInt();
        ScriptedDialogs dialogs;
        test::click(d.newadd);
        QCOMPARE(dialogs.messages(), QStringList{message});
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from tbl_client")).toInt(), before);
        QVERIFY(!reload_parties);
    }

    void add_without_account_group_stores_nothing() {
        db_conn.execute(QStringLiteral("delete from acgroup where ordno = 'J61'"));
        new_code& d = open_quick(QStringLiteral("3"), QStringLiteral("Mohan"));
        ScriptedDialogs dialogs;
        test::click(d.newadd);
        QCOMPARE(dialogs.shown().size(), size_t(1));
        QCOMPARE(dialogs.shown()[0].text, QStringLiteral("Error Occured Pl Contact Service Provider"));
        QCOMPARE(dialogs.shown()[0].title, QStringLiteral("Acc Group Not Found"));
        QCOMPARE(test::party_count(QStringLiteral("M7")), 0);
    }

    void any_account_takes_the_chosen_group() {
        new_code& d = open_quick(QStringLiteral("101"), QStringLiteral("Union Bank"));
        test::choose(d.cmb_acc_group, QStringLiteral("BANKS"));
        ScriptedDialogs dialogs;
        test::click(d.newadd);
        QCOMPARE(test::party_value(QStringLiteral("U7"), QStringLiteral("client_group")).toString(), QStringLiteral("J1"));
        QCOMPARE(test::party_value(QStringLiteral("U7"), QStringLiteral("acc_group")).toString(), QStringLiteral("BANKS"));
    }

    void sub_farmer_takes_family_and_link() {
        add({"S1", "SUB ONE", "C541", "", "", {}, {}, {}, "F1"});
        add({"S2", "SUB TWO", "C541", "", "", {}, {}, {}, "F2"});
        discard<new_code>();
        new_code& d = quick_party_search(nullptr, {QStringLiteral("2"), QStringLiteral("Kisan"), true, QStringLiteral("F1")});
        test::show_and_activate(d);
        test::click(d.link_check);
        QVERIFY(d.link_list.visible());
        QCOMPARE(d.link_list.list_count(), 2);   // every sub-party, whoever's
        d.link_list.set_list_index(1);
        ScriptedDialogs dialogs;
        test::click(d.newadd);
        const QString code = QStringLiteral("K9");
        QCOMPARE(test::party_value(code, QStringLiteral("client_group")).toString(), QStringLiteral("C541"));
        QCOMPARE(test::party_value(code, QStringLiteral("family_code")).toString(), QStringLiteral("F1"));
        QCOMPARE(test::party_value(code, QStringLiteral("branch_code")).toString(), QStringLiteral("S2"));
    }

    void pick_for_the_party_master() {
        auto& master = form<PartyMasterStandIn>();
        test::show_and_activate(master);
        new_code& d = open_quick(QStringLiteral("99"));
        test::type(d.txt_name, QStringLiteral("SUR"));
        QCOMPARE(column(d.grid_search, 2), QStringList{QStringLiteral("F3")});
        QCOMPARE(d.grid_search.text_matrix(1, 4), QStringLiteral("FARMERS"));   // the group's name
        test::click_cell(d.grid_search, 1, 3);
        QCOMPARE(master.txt_code.text(), QStringLiteral("F3"));
        QVERIFY(test::wait_until([&] { return master.txt_code.has_focus(); }));
        QVERIFY(!form_if_exists<new_code>() || !form_if_exists<new_code>()->isVisible());
        master.hide();
        delete &master;
    }

    // A two-book firm's customer goes into both books under a code that names the other book.
    void two_book_customer_data() {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("in_other_book");
        QTest::addColumn<bool>("boxes_emptied");
        QTest::newRow("ZU customer") << "ZU" << "3" << "G100-c2"
                                     << QStringList{"Added Sucsessfully", "Added Sucsessfully 2"} << true << true;
        QTest::newRow("other firm") << "KT" << "3" << "G100" << QStringList{"Added Sucsessfully"} << false << true;
        QTest::newRow("ZU farmer") << "ZU" << "1" << "G100" << QStringList{"Added Sucsessfully"} << false << false;
    }
    void two_book_customer() {
        QFETCH(QString, variant);
        QFETCH(QString, kind);
        QFETCH(QString, code);
        QFETCH(QStringList, messages);
        QFETCH(bool, in_other_book);
        QFETCH(bool, boxes_emptied);
        for (int i = 7; i <= 99; ++i) add({QStringLiteral("P%1").arg(i), QStringLiteral("PARTY %1").arg(i), "J1", "", ""});
        const QString other = tdb->name() + QStringLiteral("_b2");
        tdb->also_drop(other);
        other_book_conn.open(tdb->params());
        schema::create_year_database(other_book_conn, other, 1);
        other_book_conn.execute(QStringLiteral("delete from tbl_client"));
        other_book_conn.execute(QStringLiteral("delete from region"));
        variant_code = variant;
        other_book_no = 1;

        new_code& d = open_quick(kind, QStringLiteral("Gopal"));
        QCOMPARE(d.txt_code.text(), code);
        d.Combo1.set_list_index(0);
        d.txt_city.set_text(QStringLiteral("WAI"));
        ScriptedDialogs dialogs;
        test::click(d.newadd);
        QCOMPARE(dialogs.messages(), messages);
        QCOMPARE(test::party_count(code), 1);
        const auto there = other_book_conn.records(QStringLiteral("select code, city, client_group, short_code, acc_group "
                                                                  "from tbl_client"));
        QCOMPARE(int(there.size()), in_other_book ? 1 : 0);
        if (in_other_book) {
            QCOMPARE(there[0].value(0).toString(), code);
            QCOMPARE(there[0].value(1).toString(), QStringLiteral("WAI"));
            QCOMPARE(there[0].value(2).toString(), QStringLiteral("J61"));
            QCOMPARE(there[0].value(4).toString(), QString());
            QCOMPARE(other_book_conn.scalar(QStringLiteral("select count(*) from region where name = 'WAI'")).toInt(), 1);
        }
        QCOMPARE(d.txt_name.text().isEmpty(), boxes_emptied);
        QCOMPARE(d.txt_code.text().isEmpty(), boxes_emptied);
        other_book_conn.close();
    }

    // ---- the search and edit form ------------------------------------------------------------

    void edit_form_lists_and_filters() {
        discard<client_edit>();
        search_kind = QStringLiteral("3");
        client_edit& f = test::fresh_form<client_edit>();
        QCOMPARE(f.caption(), QStringLiteral("Ledger Edit Module"));
        QCOMPARE(column(f.grid_search, 2),
                 (QStringList{"50% TRADERS", "50X TRADERS", "RAJU", "RAMESH", "RAMLAL", "SURESH"}));
        QCOMPARE(f.grid_search.rows(), 6 + 3);
        QVERIFY(f.cmb_acc_group.visible());

        test::type(f.txt_name, QStringLiteral("ra"));
        QCOMPARE(column(f.grid_search, 2), (QStringList{"RAJU", "RAMESH", "RAMLAL"}));
        test::click(f.citywise);
        test::choose(f.Combo1, QStringLiteral("NASIK"));
        test::click(f.newadd);
        QCOMPARE(column(f.grid_search, 2), QStringList{"RAJU"});
        QVERIFY(f.grid_search.has_focus());

        f.txt_name.set_text(QString());
        test::click(f.viewall);
        f.txt_mob.set_text(QStringLiteral("98"));
        test::click(f.newadd);
        QCOMPARE(column(f.grid_search, 2), (QStringList{"RAJU", "RAMESH", "RAMLAL"}));
        f.txt_mob.set_text(QString());

        db_conn.execute(QStringLiteral("update tbl_client set family_code = 'FB', tin = '2' where code = 'C1'"));
        db_conn.execute(QStringLiteral("update tbl_client set family_code = 'FB', tin = '1' where code = 'F3'"));
        db_conn.execute(QStringLiteral("update tbl_client set family_code = 'FA', tin = '9' where code = 'F2'"));
        test::click(f.familycode);
        test::click(f.newadd);
        QCOMPARE(column(f.grid_search, 1), (QStringList{"F2", "F3", "C1"}));

        test::click(f.groupwise);
        test::choose(f.cmb_acc_group, QStringLiteral("CUSTOMERS"));   // Enter leaves the list: listed again
        QVERIFY(f.grid_search.has_focus());
        QCOMPARE(column(f.grid_search, 1), (QStringList{"C2", "C3", "C1"}));

        test::type(f.txt_code, QStringLiteral("F"));
        QCOMPARE(column(f.grid_search, 1), (QStringList{"F1", "F2", "F3"}));
        QCOMPARE(f.grid_search.text_matrix(1, 5), QStringLiteral("9811"));
        // A row of the code search is taken like any other.
        test::click_cell(f.grid_search, 2, 2);
        test::enter();
        QCOMPARE(f.txt_code.text(), QStringLiteral("F2"));
        QCOMPARE(f.txt_name.text(), QStringLiteral("RAJU"));
        QCOMPARE(f.edited_party_id, test::party_value(QStringLiteral("F2"), QStringLiteral("id")).toDouble());
    }

    void edit_form_changes_four_fields() {
        client_edit& f = test::fresh_form<client_edit>();
        test::click_cell(f.grid_search, 4, 2);   // RAMESH
        QCOMPARE(f.grid_search.text_matrix(4, 1), QStringLiteral("F1"));
        test::enter();
        QCOMPARE(f.edited_party_id, test::party_value(QStringLiteral("F1"), QStringLiteral("id")).toDouble());
        QCOMPARE(f.txt_code.text(), QStringLiteral("F1"));
        QVERIFY(!f.main_frame.enabled() && f.comm_edit.visible());
        QVERIFY(f.txt_mob.has_focus());
        f.txt_mob.set_text(QStringLiteral(" 99999x "));
        test::enter();
        test::type(QStringLiteral("fam1"));
        test::enter();
        test::type(QStringLiteral("gst9"));
        test::enter();
        test::type(QStringLiteral("ramu"));
        ScriptedDialogs dialogs;
        test::enter();   // "&Edit" shows and takes the focus
        QVERIFY(f.comm_edit.has_focus());
        test::enter();
        QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Record Changed")});
        QCOMPARE(dialogs.shown()[0].title, QStringLiteral("Record changed Successfuly"));
        const auto r = db_conn.records(QStringLiteral("select short_code, family_code, tin, address3, name, city, "
                                                      "client_group from tbl_client where code = 'F1'"));
        QCOMPARE(r[0].value(0).toString(), QStringLiteral("99999X"));
        QCOMPARE(r[0].value(1).toString(), QStringLiteral("FAM1"));
        QCOMPARE(r[0].value(2).toString(), QStringLiteral("GST9"));
        QCOMPARE(r[0].value(3).toString(), QStringLiteral("RAMU"));
        QCOMPARE(r[0].value(4).toString(), QStringLiteral("RAMESH"));
        QCOMPARE(r[0].value(5).toString(), QStringLiteral("PUNE"));
        QCOMPARE(r[0].value(6).toString(), QStringLiteral("C54"));
        QVERIFY(f.main_frame.enabled() && !f.comm_edit.visible());
        QCOMPARE(f.txt_family.text(), QStringLiteral("fam1"));   // kept
        QVERIFY(f.txt_mob.text().isEmpty());

        // "&Edit" again without taking a row changes nobody (the last party is not overwritten).
        dialogs.clear();
        test::focus(f.txt_alias);
        test::enter();
        test::enter();
        QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Record Not Found")});
        QCOMPARE(test::party_value(QStringLiteral("F1"), QStringLiteral("short_code")).toString(), QStringLiteral("99999X"));
    }

    void edit_form_bank_accounts() {
        client_edit& f = test::fresh_form<client_edit>();
        test::click_cell(f.grid_search, 6, 2);   // SURESH
        test::enter();
        QCOMPARE(f.txt_code.text(), QStringLiteral("F3"));
        test::click(f.Command2);
        QVERIFY(f.bframe.visible());
        QVERIFY(f.txt_bank.text().isEmpty());
        f.txt_bank.set_text(QStringLiteral("SBI"));
        f.txt_accno.set_text(QStringLiteral("111"));
        f.txt_ifsc.set_text(QStringLiteral("SBIN0001"));
        f.txt_party.set_text(QStringLiteral("SURESH K"));
        f.txt_short.set_text(QStringLiteral("SK"));
        test::click(f.Command3);
        QVERIFY(f.txt_accno.text().isEmpty() && f.txt_party.text().isEmpty());
        QCOMPARE(f.txt_bank.text(), QStringLiteral("SBI"));
        test::click(f.Command3);
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from client_bank where code = 'F3' and name = 'SURESH' "
                                               "and bank = 'SBI'")).toInt(),
                 2);
        test::click(f.Command4);
        QVERIFY(!f.bframe.visible());
        f.txt_bank.set_text(QString());
        test::click(f.Command2);
        QCOMPARE(f.txt_bank.text(), QStringLiteral("SBI"));
        QCOMPARE(f.txt_ifsc.text(), QStringLiteral("SBIN0001"));
        QCOMPARE(f.txt_accno.text(), QStringLiteral("111"));
    }

    // ---- the listing form --------------------------------------------------------------------

    void listing_filters() {
        db_conn.execute(QStringLiteral("update tbl_client set address2 = 'SONGAON' where code in ('F1', 'C1')"));
        db_conn.execute(QStringLiteral("update tbl_client set address2 = 'SONI' where code = 'F2'"));
        search& f = test::fresh_form<search>();
        QCOMPARE(f.Combo1.list(0), QStringLiteral("<All>"));
        QCOMPARE(f.Combo1.list(1), QStringLiteral("NASIK"));
        QCOMPARE(f.cmb_acc_group.list(0), QStringLiteral("<ALL>"));
        QCOMPARE(f.group_codes[0], QStringLiteral("DD"));
        QCOMPARE(column(f.grid_search, 2).size(), 6);
        QVERIFY(!f.txt_code.visible() && !f.txt_city.visible());

        f.txt_Add1.set_text(QStringLiteral("SON"));
        test::type(f.txt_name, QStringLiteral("ra"));
        QCOMPARE(column(f.grid_search, 2), (QStringList{"RAJU", "RAMESH", "RAMLAL"}));
        f.txt_Add1.set_text(QStringLiteral("SONG"));
        test::type(f.txt_name, QStringLiteral("m"));
        QCOMPARE(column(f.grid_search, 2), (QStringList{"RAMESH", "RAMLAL"}));

        // A city chosen, then leaving the group list lists again with the city.
        f.txt_name.set_text(QString());
        f.txt_Add1.set_text(QString());
        test::choose(f.Combo1, QStringLiteral("NASIK"));
        test::choose(f.cmb_acc_group, QStringLiteral("<ALL>"));
        QCOMPARE(column(f.grid_search, 2), QStringList{"RAJU"});
        QVERIFY(test::combo_has_keys(f.Combo1));   // Enter in the group list moves on to the cities
        test::choose(f.Combo1, QStringLiteral("<All>"));
        test::choose(f.cmb_acc_group, QStringLiteral("FARMERS"));
        QCOMPARE(column(f.grid_search, 2), (QStringList{"RAJU", "RAMESH", "SURESH"}));

        // The keyboard walk: name, group, city, "&Referesh", the list.
        f.Combo1.close_up();
        test::focus(f.txt_name);
        test::enter();
        QVERIFY(test::combo_has_keys(f.cmb_acc_group));
        test::choose(f.cmb_acc_group, QStringLiteral("<ALL>"));
        QVERIFY(test::combo_has_keys(f.Combo1));
        test::choose(f.Combo1, QStringLiteral("PUNE"));
        QVERIFY(f.newadd.has_focus());
        test::enter();
        QVERIFY(f.grid_search.has_focus());
        QCOMPARE(column(f.grid_search, 2), (QStringList{"50% TRADERS", "50X TRADERS", "RAMESH", "RAMLAL", "SURESH"}));
    }

    void listing_print() {
        db_conn.execute(QStringLiteral("update tbl_client set address1 = 'MAIN RD', address2 = 'SONGAON', "
                                       "address3 = 'BHAU' where code = 'F1'"));
        dbf_db.open(home->file(QStringLiteral("c:\\tavrox")));
        QFile tpl(QStringLiteral(TAVRO_SOURCE_DIR "/reports/listing.rpt"));
        QVERIFY(tpl.open(QIODevice::ReadOnly));
        home->write_file(QStringLiteral("c:\\tavrox\\report\\listing.rpt"), tpl.readAll());
        reports::CapturedReports captured;
        search& f = test::fresh_form<search>();
        test::choose(f.cmb_acc_group, QStringLiteral("FARMERS"));
        test::click(f.newadd);
        QCOMPARE(column(f.grid_search, 2).size(), 3);
        ScriptedDialogs dialogs;
        test::click(f.Command2);
        const DbfRows rows = dbf_db.rows(QStringLiteral("dbill"));
        QCOMPARE(int(rows.size()), 5);
        QCOMPARE(rows[1]["cust_name"].toString(), QStringLiteral("RAMESH"));
        QCOMPARE(rows[1]["city"].toString(), QStringLiteral("PUNE"));
        QCOMPARE(rows[1]["address1"].toString(), QStringLiteral("SONGAON"));
        QCOMPARE(rows[1]["address2"].toString(), QStringLiteral("MAIN RD"));
        QCOMPARE(rows[1]["cont_pers"].toString(), QStringLiteral("9811"));
        QCOMPARE(rows[1]["cont_no"].toString(), QStringLiteral("BHAU"));
        QVERIFY(rows[3]["cust_name"].toString().isEmpty() && rows[4]["cust_name"].toString().isEmpty());
        QCOMPARE(int(captured.runs().size()), 1);
        QCOMPARE(captured.runs()[0].report_file_name, QStringLiteral("c:\\tavrox\\report\\listing.rpt"));
        QVERIFY2(captured.runs()[0].ok, qPrintable(captured.runs()[0].error));
        QVERIFY(dialogs.messages().isEmpty());
        // A second print replaces the feed.
        test::click(f.Command2);
        QCOMPARE(dbf_db.count(QStringLiteral("dbill")), 5);
    }
};

QTEST_MAIN(TstPartySearch)
#include "tst_party_search.moc"
