// The management panel: the all-firm cash-sale summary of a day and the presets handed to the
// forms it opens.
#include <QtTest>
#include <QVBoxLayout>

#include "core/setup_access.h"
#include "core/state.h"
#include "main/management.h"
#include "platform/forms/registry.h"
#include "main_fixture.h"
#include "fresh_form.h"
#include "support/keys.h"

using namespace tavro;

namespace {

// The combined cash book as far as the panel's preset reaches it.
class CashBookStandIn : public Form {
public:
    CashBookStandIn() {
        auto* l = new QVBoxLayout(this);
        l->addWidget(Text1);
        l->addWidget(Check1);
        l->addWidget(udhar_collection);
    }
    TextBox Text1{this, "Text1"};
    CheckBox Check1{this, "Check1", "Cash + Bank Book + Journal"};
    CheckBox udhar_collection{this, "udhar_collection", "Udhar Collection Combined (Cash + Bank)"};
};

} // namespace

class TstManagement : public QObject {
    Q_OBJECT
    test::MainFixture fx;
    std::unique_ptr<FixedClock> fixed;

    static manage& fresh_panel() { return test::fresh_form<manage>(); }
    static void sale_line(int firm, const QString& date, const QString& client, double amt, double net) {
        db_conn.execute(QStringLiteral("insert into %1 (`date`, client_code, amt, net_amt) values (?, ?, ?, ?)")
                            .arg(firm_table_name(QStringLiteral("sale"), firm)),
                        {date, client, amt, net});
    }
    static void voucher(int firm, const QString& date, const QString& type, double debit, double disc) {
        db_conn.execute(QStringLiteral("insert into %1 (vdate, `type`, debit_amt, disc) values (?, ?, ?, ?)")
                            .arg(firm_table_name(QStringLiteral("cash"), firm)),
                        {date, type, debit, disc});
    }
    static QStringList row_of(manage& f, int r) {
        QStringList out;
        for (int c : {1, 2, 3, 4, 6, 7, 8}) out << f.g.text_matrix(r, c);
        return out;
    }

private slots:
    void initTestCase() {
        fx.start(QStringLiteral("manage"));
        // Registered now, after every form of the program, so the stand-in is the one opened.
        register_form_class<CashBookStandIn>(QStringLiteral("gNEWCASHBK"));
    }
    void cleanupTestCase() {
        if (auto* f = form_if_exists<manage>()) f->unload();
        fx.stop();
    }
    void init() {
        fx.reset();
        fixed = std::make_unique<FixedClock>(QStringLiteral("15/04/2020"));
        for (int n = 1; n <= 7; ++n) firm_branch_code[n] = QStringLiteral("B%1").arg(n);
        sale_line(1, QStringLiteral("15/04/2020"), QStringLiteral("CASHSALE"), 1000, 1050);
        sale_line(1, QStringLiteral("15/04/2020"), QStringLiteral("CASHSALE"), 0.4, 0.5);
        sale_line(1, QStringLiteral("15/04/2020"), QStringLiteral("P001"), 500, 520);
        sale_line(1, QStringLiteral("14/04/2020"), QStringLiteral("CASHSALE"), 700, 710);
        sale_line(3, QStringLiteral("15/04/2020"), QStringLiteral("CASHSALE"), 200, 210);
        voucher(1, QStringLiteral("15/04/2020"), QStringLiteral("CR"), 500, 10);
        voucher(1, QStringLiteral("15/04/2020"), QStringLiteral("CP"), 900, 0);
        voucher(7, QStringLiteral("15/04/2020"), QStringLiteral("CR"), 0.25, 0);
    }
    void cleanup() { fixed.reset(); }

    void cash_sale_summary_of_the_day() {
        manage& f = fresh_panel();
        QVERIFY(!f.Frame1.visible());
        test::click(f.Label2);
        QVERIFY(f.Frame1.visible());
        QVERIFY(f.Text1.has_focus());
        QCOMPARE(f.Text1.text(), QStringLiteral("15/04/2020"));
        test::enter();   // on to "&View", nothing built yet
        QVERIFY(f.Command6.has_focus());
        QVERIFY(f.g.rows() < 100);   // not built yet
        test::click(f.Command6);
        QCOMPARE(f.g.text_matrix(0, 6), QStringLiteral("Udhar Rec"));
        QCOMPARE(f.g.text_matrix(0, 5), QString());
        QCOMPARE(row_of(f, 1), (QStringList{"B1", "1050.50", "20.01", "1030.49", "510.00", "10.00", "500.00"}));
        QCOMPARE(row_of(f, 2), (QStringList{"B2", ".00", ".00", ".00", ".00", ".00", ".00"}));
        QCOMPARE(row_of(f, 3), (QStringList{"B3", "210.00", "4.00", "206.00", ".00", ".00", ".00"}));
        QCOMPARE(row_of(f, 7), (QStringList{"B7", ".00", ".00", ".00", ".25", ".00", ".25"}));
        QCOMPARE(row_of(f, 11), (QStringList{"", "1260.50", "24.01", "1236.49", "510.25", "10.00", "500.25"}));
        QCOMPARE(f.g.text_matrix(8, 2), QString());
        test::click(f.Command5);
        QVERIFY(!f.Frame1.visible());
    }

    void a_day_that_is_no_date_matches_nothing() {
        manage& f = fresh_panel();
        test::click(f.Image8);
        f.Text1.set_text(QStringLiteral("31/02/2020"));
        test::click(f.Command6);
        QCOMPARE(row_of(f, 1), (QStringList{"B1", ".00", ".00", ".00", ".00", ".00", ".00"}));
        QCOMPARE(row_of(f, 11), (QStringList{"", ".00", ".00", ".00", ".00", ".00", ".00"}));
    }

    void presets_before_the_opened_forms() {
        ScriptedDialogs dialogs;
        manage& f = fresh_panel();
        set_setup_value(QStringLiteral("multi_farmer"), 0);
        reload_parties = true;
        bikri_mode = true;
        test::click(f.Command2);
        QCOMPARE(setup_int(QStringLiteral("multi_farmer")), 1);
        QVERIFY(!reload_parties);
        QVERIFY(!bikri_mode);
        QCOMPARE(entry_table, QStringLiteral("SALE"));
        test::click(f.Image39);
        QCOMPARE(balance_mode, QStringLiteral("R"));
    }

    void cash_book_takes_the_day_typed_in_the_panel() {
        ScriptedDialogs dialogs;
        manage& f = fresh_panel();
        test::click(f.Label2);
        f.Text1.set_text(QStringLiteral("10/04/2020"));
        cash_book_kind = 3;
        test::click(f.Command8);
        auto& book = form<CashBookStandIn>();
        QVERIFY(book.loaded());
        QCOMPARE(book.Text1.text(), QStringLiteral("10/04/2020"));
        QCOMPARE(book.Check1.value(), 1);
        QCOMPARE(book.udhar_collection.value(), 1);
        QCOMPARE(cash_book_kind, 1);
        QCOMPARE(dialogs.messages().size(), 0);
        book.unload();
    }
};

QTEST_MAIN(TstManagement)
#include "tst_management.moc"
