// The shared text, number, date and grid helpers.
#include <QtTest>

#include "core/firm.h"
#include "core/passwords.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "core/utils.h"
#include "platform/dbf/dbf.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "support/test_env.h"

using namespace tavro;

class TstUtils : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        clear_setup_values();
        login_name.clear();
        fin_year.clear();
    }

    void amount_in_words_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("crore lakhs thousand paise")
            << 12345678.50
            << "Rupees One Crore Twenty Three Lakhs Forty Five Thousand Six Hundred Seventy Eight And Fifty Paise Only";
        QTest::newRow("one lakh") << 100000.0 << "Rupees One Lakh Only";
        QTest::newRow("ten lakhs") << 1000000.0 << "Rupees Ten Lakhs Only";
        QTest::newRow("zero groups skipped") << 20000005.0 << "Rupees Two Crores Five Only";
        QTest::newRow("five paise") << 1500.05 << "Rupees One Thousand Five Hundred And Five Paise Only";
        QTest::newRow("hundred one") << 101.0 << "Rupees One Hundred One Only";
        QTest::newRow("hundred ten") << 110.0 << "Rupees One Hundred Ten Only";
        QTest::newRow("teens") << 19.0 << "Rupees Nineteen Only";
        QTest::newRow("tens and units") << 99.0 << "Rupees Ninety Nine Only";
        QTest::newRow("thousands never plural") << 99000.0 << "Rupees Ninety Nine Thousand Only";
        QTest::newRow("paise only") << 0.75 << "Rupees And Seventy Five Paise Only";
        QTest::newRow("zero") << 0.0 << "Rupees Only";
        QTest::newRow("negative words no rupees") << -12.50 << "Rupees And Fifty Paise Only";
        QTest::newRow("largest crore count") << 9999999999.0
                                             << "Rupees Nine Hundred Ninety Nine Crores Ninety Nine Lakhs "
                                                "Ninety Nine Thousand Nine Hundred Ninety Nine Only";
        QTest::newRow("thousand crore") << 10000000000.0 << "Rupees One Thousand Crores Only";
    }
    void amount_in_words() {
        QFETCH(double, amount);
        QFETCH(QString, words);
        const double before = amount;
        QCOMPARE(tavro::amount_in_words(amount), words);
        QCOMPARE(amount, before);
    }

    void hundreds_in_words_edges() {
        QCOMPARE(hundreds_in_words(0), QString());
        QCOMPARE(hundreds_in_words(-5), QString());
        QCOMPARE(hundreds_in_words(20), QString("Twenty "));
        QCOMPARE(hundreds_in_words(999), QString("Nine Hundred Ninety Nine "));
    }

    void round_amount_by_round_paise_data() {
        QTest::addColumn<QString>("round_paise");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("expected");
        QTest::newRow("half stays down") << "0.50" << 10.50 << 10.0;
        QTest::newRow("above half up") << "0.50" << 10.51 << 11.0;
        QTest::newRow("negative up to whole") << "0.50" << -10.30 << -10.0;
        QTest::newRow("negative half down") << "0.50" << -10.50 << -11.0;
        QTest::newRow("whole stays") << "0.50" << 7.0 << 7.0;
        QTest::newRow("empty: any fraction up") << "" << 10.01 << 11.0;
        QTest::newRow("empty: whole stays") << "" << 10.0 << 10.0;
        QTest::newRow("not numeric counts as 0") << "abc" << 3.2 << 4.0;
        QTest::newRow("at the threshold despite binary noise") << "0.30" << 10.30 << 10.0;
        QTest::newRow("a paisa above the threshold") << "0.30" << 10.31 << 11.0;
    }
    void round_amount_by_round_paise() {
        QFETCH(QString, round_paise);
        QFETCH(double, amount);
        QFETCH(double, expected);
        set_setup_value("round_paise", round_paise);
        double x = amount;
        QCOMPARE(round_amount(x), expected);
        QCOMPARE(x, expected);   // stored back into the argument
        QCOMPARE(round_amount(amount + 0), expected);
    }

    void fit_and_repeat_text_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        QTest::newRow("padded after trim") << " Bag " << 6 << "Bag   ";
        QTest::newRow("cut") << "Bags of onion" << 6 << "Bags o";
        QTest::newRow("leading blanks stay when cut") << "  Bags of onion" << 6 << "  Bags";
        QTest::newRow("exact") << "abc" << 3 << "abc";
        QTest::newRow("width 0") << "abc" << 0 << "";
    }
    void fit_and_repeat_text() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, expected);
        QCOMPARE(fit_text(text, width), expected);
    }

    void repeat_text_counts() {
        QCOMPARE(repeat_text(3, "-"), QString("---"));
        QCOMPARE(repeat_text(0, "-"), QString());
        QCOMPARE(repeat_text(-2, "-"), QString());
        QCOMPARE(repeat_text(2, ""), QString());
    }

    void cell_names_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("name");
        QTest::newRow("C5") << 5 << 3 << "C5";
        QTest::newRow("Z1") << 1 << 26 << "Z1";
        QTest::newRow("AA10") << 10 << 27 << "AA10";
        QTest::newRow("AZ2") << 2 << 52 << "AZ2";
        QTest::newRow("ZZ7") << 7 << 702 << "ZZ7";
    }
    void cell_names() {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, name);
        QCOMPARE(cell_name(row, col), name);
    }

    void check_entry_date_within_the_year_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::newRow("first day") << "ram" << "01/04/2020" << true;
        QTest::newRow("last day") << "ram" << "31/03/2021" << true;
        QTest::newRow("day before") << "ram" << "31/03/2020" << false;
        QTest::newRow("day after") << "ram" << "01/04/2021" << false;
        QTest::newRow("short form") << "ram" << "1/4/2020" << false;
        QTest::newRow("no such day") << "ram" << "31/02/2021" << false;
        QTest::newRow("blanks around") << "ram" << " 15/08/2020 " << true;
        QTest::newRow("by date, not text") << "ram" << "02/01/2021" << true;
        QTest::newRow("Y2K passes anything") << "y2k" << "nonsense" << true;
        QTest::newRow("Y2K with blank is not Y2K") << " Y2K" << "nonsense" << false;
    }
    void check_entry_date_within_the_year() {
        QFETCH(QString, login);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        fin_year = "20202021";
        login_name = login;
        QCOMPARE(check_entry_date(text), ok);
    }

    void stripe_grid_colours_column_4() {
        Form host;
        FlexGrid grid(&host, "g");
        grid.set_cols(6);
        grid.set_rows(4);
        for (int r = 1; r < 4; ++r)
            for (int c = 0; c < 6; ++c) {
                grid.set_row(r);
                grid.set_col(c);
                grid.set_cell_back_color(255);
            }
        auto colour = [&](int r, int c) {
            grid.set_row(r);
            grid.set_col(c);
            return grid.cell_back_color();
        };

        stripe_grid(grid, 0, 0);
        QCOMPARE(grid.row(), 3);
        QCOMPARE(grid.col(), 4);
        QCOMPARE(colour(1, 4), kStripeOdd);
        QCOMPARE(colour(2, 4), kStripeEven);
        QCOMPARE(colour(3, 4), kStripeOdd);
        QCOMPARE(colour(2, 3), 255);   // other columns untouched

        for (int r = 1; r < 4; ++r) {
            grid.set_row(r);
            grid.set_col(4);
            grid.set_cell_back_color(255);
        }
        stripe_grid(grid, 1, 2);
        QCOMPARE(colour(2, 4), kStripeEven);
        QCOMPARE(colour(1, 4), 255);
        QCOMPARE(colour(3, 4), 255);
    }

    void stripe_grid_needs_two_rows() {
        Form host;
        FlexGrid grid(&host, "g");
        grid.set_cols(5);
        grid.set_rows(1);
        stripe_grid(grid, 0, 0);   // nothing to colour, no failure
        QCOMPARE(grid.rows(), 1);
    }

    void make_topmost_keeps_the_window_where_it_is() {
        QWidget w;
        w.setGeometry(100, 120, 300, 200);
        w.show();
        const QRect before = w.geometry();
        make_topmost(&w);
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(w.isVisible());
        QCOMPARE(w.geometry().size(), before.size());
        make_topmost(nullptr);   // nothing to do
    }

    void passwords_are_salted_hashes_of_the_trimmed_capitals() {
        const QString a = hash_password("Secret");
        const QString b = hash_password("Secret");
        QVERIFY(a.startsWith("pbkdf2-sha256$100000$"));   // a slow derivation, stored with its count
        QVERIFY(a != b);   // a fresh salt each time
        QVERIFY(!a.contains("Secret", Qt::CaseInsensitive));
        bool rehash = true;
        QVERIFY(check_password(a, "  secret ", &rehash));
        QVERIFY(!rehash);
        QVERIFY(!check_password(a, "secret1"));
        QVERIFY(!check_password(a, ""));
        // A row of older books still holding the clear text: accepted, to be rehashed.
        QVERIFY(check_password("Secret", " SECRET", &rehash));
        QVERIFY(rehash);
        QVERIFY(!check_password("Secret", "other", &rehash));
        QVERIFY(!rehash);
        QVERIFY(!check_password("sha256$00$00", "sha256$00$00"));   // a hash is never clear text
    }

    void stored_password_forms_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::addColumn<bool>("rehash");
        // PBKDF2-HMAC-SHA256 of "SECRET" with salt "salt", 2 rounds: checked with the count it carries,
        // and rehashed because the count is below today's.
        const QString two_rounds =
            "pbkdf2-sha256$2$73616c74$77e285fea40df030b0a62ac093f3f5d843970d2bdfbbf4fed1315972556af24e";
        QTest::newRow("pbkdf2, few rounds") << two_rounds << " secret" << true << true;
        QTest::newRow("pbkdf2, wrong text") << two_rounds << "secrets" << false << false;
        QTest::newRow("pbkdf2, damaged count") << QString(two_rounds).replace("$2$", "$x$") << "secret" << false << false;
        QTest::newRow("pbkdf2, absurd count") << QString(two_rounds).replace("$2$", "$999999999$") << "secret" << false
                                              << false;
        // One round of salted SHA-256 of the earlier version: accepted once, then rehashed.
        const QString old = "sha256$00ff$dbc1bb4f83d6c16f8479e4984f10e044d847a028077444330e3003d3f936bbeb";
        QTest::newRow("sha256 of before") << old << "Secret" << true << true;
        QTest::newRow("sha256 of before, wrong text") << old << "Secre" << false << false;
    }
    void stored_password_forms() {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QFETCH(bool, rehash);
        bool needs = !rehash;
        QCOMPARE(check_password(stored, typed, &needs), matches);
        QCOMPARE(needs, rehash);
        // Today's hash of a typed password never asks to be rehashed.
        bool again = true;
        QVERIFY(check_password(hash_password(typed), typed, &again));
        QVERIFY(!again);
    }

    void firm_tables_and_database_names() {
        firm_no = 3;
        QCOMPARE(firm_table("sale"), QString("sale3"));
        QCOMPARE(checked_year_text("20202021"), QString("20202021"));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, checked_year_text("20202022"));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, checked_year_text("2020-2021"));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, checked_db_prefix("qd_`x"));
        QCOMPARE(firm_database_name("qd", "20202021"), QString("qd_20202021"));
        db_prefix.clear();
        QCOMPARE(year_database_name("20192020"), QString("tavro_mis_20192020"));
        db_prefix = "ab1_";
        QCOMPARE(year_database_name("20192020"), QString("ab1_20192020"));
        db_prefix.clear();
        QCOMPARE(financial_year_of(2021, 3), QString("20202021"));
        QCOMPARE(financial_year_of(2021, 4), QString("20212022"));
    }

    void set_report_header_stamps_every_row() {
        TestHome home;
        DbfDatabase feeds(home.file("c:\\tavrox"));
        const DbfFields fields = {DbfField::text("comp_name", 60), DbfField::text("add1", 60),
                                  DbfField::text("add2", 60),      DbfField::text("add3", 60),
                                  DbfField::text("cont_r", 60),    DbfField::text("cont_f", 60),
                                  DbfField::text("cont_m", 60),    DbfField::number("amt", 12, 2)};
        feeds.ensure("dbill", fields);
        feeds.insert("dbill", {"amt"}, {10.0});
        feeds.insert("dbill", {"amt"}, {20.0});
        dbf_db.open(home.file("c:\\tavrox"));
        company_name = "DEMO FIRM";
        company_address1 = "A1";
        company_address2 = "A2";
        company_address3 = "A3";
        company_contact1 = "C1";
        company_contact2 = "C2";

        set_report_header();

        const auto rows = feeds.rows("dbill");
        QCOMPARE(int(rows.size()), 2);
        for (const auto& r : rows) {
            QCOMPARE(r["comp_name"].toString(), QString("DEMO FIRM"));
            QCOMPARE(r["add1"].toString(), QString("A1"));
            QCOMPARE(r["add3"].toString(), QString("A3"));
            QCOMPARE(r["cont_r"].toString(), QString("C1"));
            QCOMPARE(r["cont_f"].toString(), QString("C2"));
            QCOMPARE(r["cont_m"].toString(), QString("C1"));   // the first contact line again
        }
        QCOMPARE(rows[1]["amt"].toDouble(), 20.0);
    }
};

QTEST_MAIN(TstUtils)
#include "tst_utils.moc"
