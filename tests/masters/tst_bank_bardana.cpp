// The bank accounts of the ledgers (save, search, sort) and the date-wise bardana rates (add with
// its checks, change, delete, date order).
#include <QtTest>

#include <memory>

#include "core/state.h"
#include "masters/bank_details.h"
#include "masters/bardana.h"
#include "masters_fixture.h"
#include "support/keys.h"
#include "support/test_db.h"
#include "support/test_env.h"

using namespace tavro;

namespace {

QStringList grid_column(FlexGrid& g, int col) {
    QStringList out;
    for (int r = 1; r < g.rows() && !g.text_matrix(r, col).isEmpty(); ++r) out << g.text_matrix(r, col);
    return out;
}

void add_account(const QString& code, const QString& name, const QString& bank, const QString& party,
                 const QString& ifsc = {}) {
    db_conn.execute(QStringLiteral("insert into client_bank (code, name, bank, party, ifsc) values (?, ?, ?, ?, ?)"),
                    {code, name, bank, party, ifsc});
}

void add_rate(const QString& date, const QString& rate) {
    db_conn.execute(QStringLiteral("insert into bardana (date, rate) values (?, ?)"), {date, rate});
}

QStringList rates() {
    QStringList out;
    for (const QSqlRecord& r : db_conn.records(QStringLiteral("select date, rate from bardana order by id")))
        out << r.value(0).toString() + QLatin1Char('=') + r.value(1).toString();
    return out;
}

} // namespace

class TstBankBardana : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;

private slots:
    void initTestCase() { tdb = std::make_unique<TestDatabase>(QStringLiteral("bank_bardana")); }
    void cleanupTestCase() {
        delete form_if_exists<IFSC_CODE>();
        delete form_if_exists<Bardana_set>();
        tdb.reset();
    }
    void init() {
        tdb->db();
        tdb->clear_tables();
    }

    // ---- bank accounts -------------------------------------------------------------------------

    void bank_form_saves_accounts() {
        test::add_party(QStringLiteral("C1"), QStringLiteral("RAMLAL"));
        test::add_party(QStringLiteral("C2"), QStringLiteral("GOPAL"));
        QVERIFY(show_form(QStringLiteral("IFSC_CODE")));
        auto& f = *form_if_exists<IFSC_CODE>();
        delete &f;
        auto& b = test::fresh_form<IFSC_CODE>();
        QCOMPARE(b.caption(), QStringLiteral("BANK DETAIL of LEDGERS"));
        QCOMPARE(b.cmb_name.list(0), QStringLiteral("***   Not Applicable ***"));
        QCOMPARE(b.cmb_name.list(1), QStringLiteral("GOPAL"));
        QCOMPARE(b.cmb_name.list_index(), 0);
        QCOMPARE(b.Combo1.text(), QStringLiteral("Name"));
        QCOMPARE(b.Combo2.text(), QStringLiteral("Name"));
        QCOMPARE(b.g.rows(), 2);   // nothing stored yet

        // Not applicable: code NA with that text as the link.
        b.txt_bank.set_text(QStringLiteral("SBI"));
        b.txt_accno.set_text(QStringLiteral("1001"));
        b.txt_ifsc.set_text(QStringLiteral("SBIN0001"));
        b.txt_party.set_text(QStringLiteral("ZED TRADERS"));
        b.txt_short.set_text(QStringLiteral("ZT"));
        b.txt_branch.set_text(QStringLiteral("MAIN"));
        test::click(b.Command3);
        QVERIFY(b.txt_party.has_focus());
        QVERIFY(b.txt_party.text().isEmpty() && b.txt_accno.text().isEmpty() && b.txt_ifsc.text().isEmpty() &&
                b.txt_branch.text().isEmpty());
        QCOMPARE(b.txt_bank.text(), QStringLiteral("SBI"));
        QCOMPARE(b.txt_short.text(), QStringLiteral("ZT"));
        // A ledger's account, and one without a holder (stored, never listed).
        test::choose(b.cmb_name, QStringLiteral("RAMLAL"));
        b.txt_party.set_text(QStringLiteral("AMIT"));
        b.txt_bank.set_text(QStringLiteral("HDFC"));
        test::click(b.Command3);
        test::click(b.Command3);
        const auto rows = db_conn.records(QStringLiteral("select code, name, bank, accno, ifsc, party, short, branch "
                                                         "from client_bank order by id"));
        QCOMPARE(int(rows.size()), 3);
        QCOMPARE(rows[0].value(0).toString(), QStringLiteral("NA"));
        QCOMPARE(rows[0].value(1).toString(), QStringLiteral("***   Not Applicable ***"));
        QCOMPARE(rows[0].value(3).toString(), QStringLiteral("1001"));
        QCOMPARE(rows[0].value(7).toString(), QStringLiteral("MAIN"));
        QCOMPARE(rows[1].value(0).toString(), QStringLiteral("C1"));
        QCOMPARE(rows[1].value(1).toString(), QStringLiteral("RAMLAL"));
        QVERIFY(rows[2].value(5).toString().isEmpty());
        QCOMPARE(grid_column(b.g, 1), (QStringList{"AMIT", "ZED TRADERS"}));
        QCOMPARE(b.g.text_matrix(1, 6), QStringLiteral("RAMLAL"));
        QCOMPARE(b.g.rows(), 20000);
    }

    void bank_search_and_sort_data() {
        QTest::addColumn<int>("search");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("sort");
        QTest::addColumn<QStringList>("holders");
        QTest::newRow("all by name") << 0 << "" << 0 << QStringList{"AMIT", "BABU", "CHINTU"};
        QTest::newRow("spaces only: all") << 0 << "   " << 1 << QStringList{"CHINTU", "AMIT", "BABU"};
        QTest::newRow("holder contains") << 0 << "IN" << 0 << QStringList{"CHINTU"};
        QTest::newRow("leading space kept") << 0 << " IN" << 0 << QStringList{};
        QTest::newRow("bank") << 1 << "hdfc" << 0 << QStringList{"AMIT", "BABU"};
        QTest::newRow("IFSC") << 2 << "0002" << 0 << QStringList{"BABU"};
        QTest::newRow("linked ledger") << 4 << "RAML" << 0 << QStringList{"AMIT", "CHINTU"};
    }
    void bank_search_and_sort() {
        QFETCH(int, search);
        QFETCH(QString, text);
        QFETCH(int, sort);
        QFETCH(QStringList, holders);
        test::add_party(QStringLiteral("C1"), QStringLiteral("RAMLAL"));
        add_account(QStringLiteral("C1"), QStringLiteral("RAMLAL"), QStringLiteral("HDFC"), QStringLiteral("AMIT"),
                    QStringLiteral("HDFC0001"));
        add_account(QStringLiteral("NA"), QStringLiteral("***   Not Applicable ***"), QStringLiteral("HDFC BANK"),
                    QStringLiteral("BABU"), QStringLiteral("HDFC0002"));
        add_account(QStringLiteral("C1"), QStringLiteral("RAMLAL"), QStringLiteral("AXIS"), QStringLiteral("CHINTU"));
        auto& b = test::fresh_form<IFSC_CODE>();
        QCOMPARE(grid_column(b.g, 1), (QStringList{"AMIT", "BABU", "CHINTU"}));   // the table's order
        b.Combo1.set_list_index(search);
        b.Combo2.set_list_index(sort);
        b.Text1.set_text(text);
        test::click(b.Command1);
        QCOMPARE(grid_column(b.g, 1), holders);
        QCOMPARE(b.g.text_matrix(0, 1), QStringLiteral("Name"));
    }

    void bank_form_without_ledgers() {
        add_account(QStringLiteral("NA"), QStringLiteral("x"), QStringLiteral("SBI"), QStringLiteral("OLD"));
        auto& b = test::fresh_form<IFSC_CODE>();
        QCOMPARE(b.cmb_name.list_count(), 0);
        QCOMPARE(b.Combo1.list_count(), 0);
        QVERIFY(b.g.rows() < 2 || b.g.text_matrix(1, 1).isEmpty());
        b.txt_party.set_text(QStringLiteral("NEW"));
        test::click(b.Command3);
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from client_bank")).toInt(), 1);
    }

    // ---- bardana rates -------------------------------------------------------------------------

    void bardana_adds_with_checks_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        QTest::newRow("plain") << "05/06/2020" << "12" << "" << "05/06/2020=12";
        QTest::newRow("leading number of the rate") << "05/06/2020" << "12.5abc" << "" << "05/06/2020=12.5";
        QTest::newRow("negative rate") << "05/06/2020" << "-3" << "" << "05/06/2020=-3";
        QTest::newRow("date stored") << " 01/04/2020 " << "9" << "Entry Already Exist" << "";
        QTest::newRow("not a date") << "31/02/2021" << "9" << "Invalid Date Format" << "";
        QTest::newRow("short date") << "1/4/2020" << "9" << "Invalid Date Format" << "";
        QTest::newRow("no rate") << "05/06/2020" << "abc" << "Invalid Rate" << "";
        QTest::newRow("zero rate") << "05/06/2020" << "0" << "Invalid Rate" << "";
    }
    void bardana_adds_with_checks() {
        QFETCH(QString, date);
        QFETCH(QString, rate);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        add_rate(QStringLiteral("01/04/2020"), QStringLiteral("10"));
        FixedClock clock(QStringLiteral("15/07/2020"));
        auto& f = test::fresh_form<Bardana_set>();
        QCOMPARE(f.my_name.text(), QStringLiteral("15/07/2020"));
        f.my_name.set_text(date);
        f.txt_rate.set_text(rate);
        ScriptedDialogs dialogs;
        test::click(f.Command3);
        QCOMPARE(dialogs.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
        QStringList expected{QStringLiteral("01/04/2020=10")};
        if (!stored.isEmpty()) expected << stored;
        QCOMPARE(rates(), expected);
        if (message.isEmpty()) {
            QVERIFY(f.my_name.text().isEmpty() && f.txt_rate.text().isEmpty());
            QVERIFY(f.my_name.has_focus());
            QCOMPARE(f.g.rows(), 2 + 3);
        }
        if (message == QLatin1String("Entry Already Exist")) {
            QCOMPARE(dialogs.shown()[0].title, QStringLiteral("Duplicate Entry"));
            QVERIFY(f.my_name.has_focus());
        }
    }

    void bardana_change_and_delete() {
        add_rate(QStringLiteral("10/05/2020"), QStringLiteral("7"));
        add_rate(QStringLiteral("01/04/2020"), QStringLiteral("5"));
        add_rate(QStringLiteral("02/01/2021"), QStringLiteral("9"));
        auto& f = test::fresh_form<Bardana_set>();
        QCOMPARE(grid_column(f.g, 2), (QStringList{"01/04/2020", "10/05/2020", "02/01/2021"}));
        QCOMPARE(f.g.rows(), 3 + 3);

        // The head row and an empty row choose nothing.
        test::click_cell(f.g, 5, 2);
        test::dbl_click_cell(f.g, 5, 2);
        QCOMPARE(f.Command3.caption(), QStringLiteral("&SAVE"));

        test::click_cell(f.g, 2, 2);
        test::dbl_click_cell(f.g, 2, 2);
        QCOMPARE(f.Command3.caption(), QStringLiteral("&Update"));
        QCOMPARE(f.my_name.text(), QStringLiteral("10/05/2020"));
        QCOMPARE(f.txt_rate.text(), QStringLiteral("7"));
        f.txt_rate.set_text(QStringLiteral("7.25"));
        ScriptedDialogs dialogs;
        test::click(f.Command3);
        QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Updated")});
        QCOMPARE(dialogs.shown()[0].title, QStringLiteral("Update Confirmation"));
        QCOMPARE(rates(), (QStringList{"10/05/2020=7.25", "01/04/2020=5", "02/01/2021=9"}));
        QCOMPARE(f.Command3.caption(), QStringLiteral("&Save"));
        QVERIFY(f.my_name.text().isEmpty());

        // After a change the next save adds again.
        f.my_name.set_text(QStringLiteral("03/03/2021"));
        f.txt_rate.set_text(QStringLiteral("4"));
        test::click(f.Command3);
        QCOMPARE(rates().size(), 4);

        // A row deleted meanwhile is not reported as updated.
        dialogs.clear();
        test::click_cell(f.g, 1, 2);
        test::dbl_click_cell(f.g, 1, 2);
        db_conn.execute(QStringLiteral("delete from bardana where date = '01/04/2020'"));
        test::click(f.Command3);
        QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Entry Not Found")});
        QCOMPARE(f.Command3.caption(), QStringLiteral("&Save"));
        QCOMPARE(rates().size(), 3);

        // Delete asks first.
        dialogs.clear();
        test::click_cell(f.g, 1, 2);
        QCOMPARE(f.g.text_matrix(1, 2), QStringLiteral("10/05/2020"));
        dialogs.answer(vbNo);
        test::press(Qt::Key_Delete);
        QCOMPARE(rates().size(), 3);
        dialogs.answer(vbYes);
        test::press(Qt::Key_Delete);
        QCOMPARE(dialogs.messages(),
                 (QStringList{QStringLiteral("Sure want to delete this entry"), QStringLiteral("Sure want to delete this entry")}));
        QCOMPARE(dialogs.shown()[0].title, QStringLiteral("Confirm Deletion"));
        QCOMPARE(rates(), (QStringList{"02/01/2021=9", "03/03/2021=4"}));
        QCOMPARE(grid_column(f.g, 2), (QStringList{"02/01/2021", "03/03/2021"}));
    }
};

QTEST_MAIN(TstBankBardana)
#include "tst_bank_bardana.moc"
