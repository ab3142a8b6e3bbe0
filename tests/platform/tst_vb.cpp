// Conversions that must give the old program's figures and dates.
#include <QtTest>

#include "platform/text/vb.h"

using namespace tavro;

class TstVb : public QObject {
    Q_OBJECT
private slots:
    void val_reads_the_leading_number_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("digits then letters") << "12abc" << 12.0;
        QTest::newRow("letters first") << "COM3" << 0.0;
        QTest::newRow("blanks around") << " 3 " << 3.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("decimal") << "0.50" << 0.5;
        QTest::newRow("leading point") << ".75" << 0.75;
        QTest::newRow("negative") << "-12.5" << -12.5;
        QTest::newRow("exponent") << "-1.5e2x" << -150.0;
        QTest::newRow("blank inside") << "1 000" << 1000.0;
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("bare sign") << "-" << 0.0;
        QTest::newRow("e without digits") << "5e" << 5.0;
    }
    void val_reads_the_leading_number() {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(val(text), expected);
    }

    void cint_rounds_halves_to_even_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("4.5") << 4.5 << 4;
        QTest::newRow("5.5") << 5.5 << 6;
        QTest::newRow("-4.5") << -4.5 << -4;
        QTest::newRow("2.51") << 2.51 << 3;
        QTest::newRow("upper bound") << 32767.0 << 32767;
        QTest::newRow("lower bound") << -32768.0 << -32768;
        QTest::newRow("rounds into range") << 32767.4 << 32767;
    }
    void cint_rounds_halves_to_even() {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(cint(value), expected);
    }

    void cint_overflows_outside_sixteen_bits() {
        for (double v : {32768.0, 32767.5, -32768.6, 1e10}) {
            try {
                cint(v);
                QFAIL(qPrintable(QString("no overflow for %1").arg(v)));
            } catch (const VbError& e) {
                QCOMPARE(e.number(), 6);
                QCOMPARE(e.text(), QString("Overflow"));
            }
        }
        QCOMPARE(clng(40000.5), 40000);
        QVERIFY_THROWS_EXCEPTION(VbError, clng(3e9));
    }

    void format_number_patterns_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no leading zero") << 0.5 << "##########.#0" << ".50";
        QTest::newRow("two places") << 1234.5 << "##########.#0" << "1234.50";
        QTest::newRow("half up on decimal form") << 2.675 << "0.00" << "2.68";
        QTest::newRow("negative") << -3.456 << "#0.00" << "-3.46";
        QTest::newRow("negative rounds to zero") << -0.001 << "0.00" << "0.00";
        QTest::newRow("grouping") << 1234567.891 << "#,##0.00" << "1,234,567.89";
        QTest::newRow("whole") << 2.5 << "0" << "3";
        QTest::newRow("optional places dropped") << 1.5 << "##########.0#" << "1.5";
        QTest::newRow("carry into integer") << 9.999 << "0.00" << "10.00";
        QTest::newRow("zero with hash") << 0.0 << "##########.#0" << ".00";
    }
    void format_number_patterns() {
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(format_number(value, pattern), expected);
    }

    void cstr_gives_the_shortest_text_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("trailing zeros dropped") << 1.50 << "1.5";
        QTest::newRow("fraction") << 0.75 << "0.75";
        QTest::newRow("whole") << 100.0 << "100";
        QTest::newRow("negative") << -12.5 << "-12.5";
        QTest::newRow("fifteen digits") << 0.1 + 0.2 << "0.3";
        QTest::newRow("large") << 1e20 << "100000000000000000000";
    }
    void cstr_gives_the_shortest_text() {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(cstr(value), expected);
    }

    void dates_are_strict_dd_mm_yyyy_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "01/04/2020" << true;
        QTest::newRow("leap day") << "29/02/2020" << true;
        QTest::newRow("blanks around") << " 31/03/2021 " << true;
        QTest::newRow("one-digit parts") << "1/4/2020" << false;
        QTest::newRow("no such day") << "31/02/2021" << false;
        QTest::newRow("not a leap year") << "29/02/2021" << false;
        QTest::newRow("month 13") << "01/13/2020" << false;
        QTest::newRow("dashes") << "01-04-2020" << false;
        QTest::newRow("year first") << "2020/04/01" << false;
        QTest::newRow("empty") << "" << false;
    }
    void dates_are_strict_dd_mm_yyyy() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(is_date(text), valid);
    }

    void date_text_and_weekday() {
        QCOMPARE(format_date(QDate(2021, 2, 5)), QString("05/02/2021"));
        QCOMPARE(format_date(QDate(2021, 2, 5), "yyyy-mm-dd"), QString("2021-02-05"));
        QCOMPARE(parse_date_text("05/02/2021"), std::optional<QDate>(QDate(2021, 2, 5)));
        QCOMPARE(weekday(QDate(2021, 2, 7)), 1);   // a Sunday
        QCOMPARE(weekday(QDate(2021, 2, 13)), 7);  // a Saturday
    }

    void text_slices_and_trims() {
        QCOMPARE(trim("  a b \t"), QString("a b \t"));   // blanks only, as of old
        QCOMPARE(mid("20202021", 5, 4), QString("2021"));
        QCOMPARE(mid("abc", 0, 2), QString("ab"));
        QCOMPARE(mid("abc", 5), QString());
        QCOMPARE(left("abc", -1), QString());
        QCOMPARE(right("abc", 5), QString("abc"));
    }
};

QTEST_GUILESS_MAIN(TstVb)
#include "tst_vb.moc"
