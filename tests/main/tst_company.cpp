// The firm master: the firm list, looking a firm up by its code, adding and changing firms as a
// clerk types them, and the main window listing what was added.
#include <QtTest>

#include "main/company.h"
#include "main/frm_main.h"
#include "main_fixture.h"

using namespace tavro;

class TstCompany : public QObject {
    Q_OBJECT
    test::MainFixture fx;

    company& fresh_master() {
        if (auto* c = form_if_exists<company>()) {
            c->hide();
            delete c;
        }
        auto& c = form<company>();
        test::show_and_activate(c);
        return c;
    }

    QSqlRecord firm_row(const QString& code) {
        const auto rows = db_conn.records(QStringLiteral("select * from company where code = ?"), {code});
        if (rows.size() != 1) QTest::qFail(qPrintable(QStringLiteral("%1 rows of %2").arg(rows.size()).arg(code)), __FILE__, __LINE__);
        return rows.empty() ? QSqlRecord() : rows.front();
    }

private slots:
    void initTestCase() {
        fx.start(QStringLiteral("company"));
    }
    void cleanupTestCase() {
        delete form_if_exists<company>();
        test::discard_main();
        fx.stop();
    }
    void init() {
        fx.reset();
        db_conn.execute(QStringLiteral("insert into state (name, active) values ('MAHARASHTRA', 1), ('GUJARAT', 1), "
                                       "('ZANZIBAR', 0)"));
        test::add_firm(QStringLiteral("COMP2"), QStringLiteral("SECOND TRADERS"), 1);
        test::add_firm(QStringLiteral("COMP1"), QStringLiteral("First Traders"), 0, 1, 6);
        test::add_firm(QStringLiteral("OLD"), QStringLiteral("CLOSED FIRM"), 2, 0);
    }

    void lists_on_load() {
        company& c = fresh_master();
        QCOMPARE(c.caption(), QStringLiteral("Company Informatin"));
        QCOMPARE(c.g.rows(), 3);
        QCOMPARE(c.g.text_matrix(0, 1), QStringLiteral("FIMR ID"));
        QCOMPARE(c.g.text_matrix(1, 0), QStringLiteral("1"));
        QCOMPARE(c.g.text_matrix(1, 2), QStringLiteral("COMP1"));
        QCOMPARE(c.g.text_matrix(2, 3), QStringLiteral("SECOND TRADERS"));
        QCOMPARE(c.cmb_type.list_count(), 7);
        QCOMPARE(c.cmb_type.list(6), QStringLiteral("Order Booker"));
        // Active states by name, the last one chosen.
        QCOMPARE(c.cmb_state.list_count(), 2);
        QCOMPARE(c.cmb_state.text(), QStringLiteral("MAHARASHTRA"));
        QVERIFY(!c.firm_exists);
    }

    void no_active_firm() {
        db_conn.execute(QStringLiteral("update company set active = 0"));
        company& c = fresh_master();
        for (int r = 1; r < c.g.rows(); ++r)
            for (int col = 0; col < c.g.cols(); ++col) QVERIFY(c.g.text_matrix(r, col).isEmpty());
        QCOMPARE(c.cmb_type.list_count(), 7);
        QCOMPARE(c.cmb_state.list_count(), 2);
        QCOMPARE(c.cmb_state.text(), QStringLiteral("MAHARASHTRA"));
    }

    void add_a_firm_by_keyboard() {
        company& c = fresh_master();
        test::type(c.txt_code, QStringLiteral(" comp3 "));
        test::enter();   // leaving the code box looks it up: a new firm
        QVERIFY(c.txt_name.has_focus());
        QVERIFY(!c.firm_exists);
        QCOMPARE(c.txt_code.text(), QStringLiteral(" comp3 "));
        test::type(QStringLiteral("Third Traders"));
        test::enter();
        test::choose(c.cmb_type, QStringLiteral("Order Booker"));
        test::enter();
        QVERIFY(c.txt_address.has_focus());
        test::type(QStringLiteral("12 Mandi Road"));
        test::enter();
        test::enter();   // second and third lines may stay empty
        test::enter();
        QVERIFY(c.txt_address3.has_focus());
        test::type(QStringLiteral("Pune"));
        test::enter();
        QVERIFY(c.cmb_state.has_focus() || c.cmb_state.dropped());
        test::choose(c.cmb_state, QStringLiteral("GUJARAT"));
        QVERIFY(c.txt_phone.has_focus());
        test::type(QStringLiteral("020-555"));
        test::enter();
        test::type(QStringLiteral("Info@Third.IN"));
        test::enter();   // leaving the box puts the address in small letters
        QCOMPARE(c.txt_email.text(), QStringLiteral("info@third.in"));
        QVERIFY(c.txt_tin.has_focus());
        test::type(QStringLiteral("27AAA"));
        test::enter();
        test::type(QStringLiteral("AAAPA1234A"));
        c.bank1.set_text(QStringLiteral("STATE BANK"));
        c.acno2.set_text(QStringLiteral("998877"));
        test::click(c.cmd_submit);

        const QSqlRecord r = firm_row(QStringLiteral("COMP3"));
        QCOMPARE(r.value("name").toString(), QStringLiteral("Third Traders"));
        QCOMPARE(r.value("address1").toString(), QStringLiteral("12 Mandi Road"));
        QCOMPARE(r.value("city").toString(), QStringLiteral("Pune"));
        QCOMPARE(r.value("state").toString(), QStringLiteral("GUJARAT"));
        QCOMPARE(r.value("email").toString(), QStringLiteral("info@third.in"));
        QCOMPARE(r.value("type").toString(), QStringLiteral("Order Booker"));
        QCOMPARE(r.value("cont_type").toInt(), 6);
        QCOMPARE(r.value("tin").toString(), QStringLiteral("27AAA"));
        QCOMPARE(r.value("pan").toString(), QStringLiteral("AAAPA1234A"));
        QCOMPARE(r.value("intr_code1").toString(), QStringLiteral("STATE BANK"));
        QCOMPARE(r.value("intr_name3").toString(), QStringLiteral("998877"));
        // A new firm is listed at login with the next firm number.
        QCOMPARE(r.value("active").toInt(), 1);
        QCOMPARE(r.value("priority").toInt(), 3);

        // After the save: the typed fields empty, the type and bank fields kept, focus in the code.
        QVERIFY(c.txt_code.text().isEmpty() && c.txt_name.text().isEmpty() && c.txt_pan.text().isEmpty());
        QCOMPARE(c.cmb_type.text(), QStringLiteral("Order Booker"));
        QCOMPARE(c.bank1.text(), QStringLiteral("STATE BANK"));
        QCOMPARE(c.cmb_state.text(), QStringLiteral("MAHARASHTRA"));
        QVERIFY(c.txt_code.has_focus());
        QVERIFY(c.firm_exists);
        QCOMPARE(c.g.rows(), 3);   // the list is read when the form opens

        // The main window lists the new firm.
        frm_main& m = test::fresh_main();
        QCOMPARE(m.cmb_company.list_count(), 3);
        QCOMPARE(m.cmb_company.list(2), QStringLiteral("Third Traders"));
    }

    void change_a_firm() {
        company& c = fresh_master();
        test::type(c.txt_code, QStringLiteral("comp1"));
        test::enter();
        QVERIFY(c.firm_exists);
        QCOMPARE(c.txt_name.text(), QStringLiteral("FIRST TRADERS"));
        QCOMPARE(c.txt_address.text(), QStringLiteral("First Traders Road"));
        QCOMPARE(c.bank2.text(), QStringLiteral("Bank of COMP1"));
        QCOMPARE(c.cmb_type.text(), QStringLiteral("Order Booker"));
        c.txt_address3.set_text(QStringLiteral("Nasik"));
        test::click(c.cmd_submit);
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from company")).toInt(), 3);
        const QSqlRecord r = firm_row(QStringLiteral("COMP1"));
        QCOMPARE(r.value("city").toString(), QStringLiteral("Nasik"));
        QCOMPARE(r.value("name").toString(), QStringLiteral("FIRST TRADERS"));
        QCOMPARE(r.value("cont_type").toInt(), 6);
        QCOMPARE(r.value("type").toString(), QStringLiteral("Order Booker"));
        QCOMPARE(r.value("priority").toInt(), 0);
    }

    void double_click_loads_a_firm() {
        company& c = fresh_master();
        test::dbl_click_cell(c.g, 2, 3);
        QCOMPARE(c.txt_code.text(), QStringLiteral("COMP2"));
        QCOMPARE(c.txt_name.text(), QStringLiteral("SECOND TRADERS"));
        QVERIFY(c.firm_exists);
    }

    void save_needs_code_and_name() {
        company& c = fresh_master();
        test::click(c.cmd_submit);
        QVERIFY(c.txt_code.has_focus());
        // A code of blanks counts as none.
        c.txt_code.set_text(QStringLiteral("   "));
        c.txt_name.set_text(QStringLiteral("BLANK"));
        test::click(c.cmd_submit);
        QVERIFY(c.txt_code.has_focus());
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from company")).toInt(), 3);
        c.txt_name.set_text(QString());
        c.txt_code.set_text(QStringLiteral("COMP9"));
        test::click(c.cmd_submit);
        QVERIFY(c.txt_name.has_focus());
        QCOMPARE(db_conn.scalar(QStringLiteral("select count(*) from company")).toInt(), 3);
        // With no type chosen the firm is stored without one.
        c.txt_name.set_text(QStringLiteral("NINTH"));
        test::click(c.cmd_submit);
        const QSqlRecord r = firm_row(QStringLiteral("COMP9"));
        QCOMPARE(r.value("type").toString(), QString());
        QCOMPARE(r.value("cont_type").toInt(), -1);
    }
};

QTEST_MAIN(TstCompany)
#include "tst_company.moc"
