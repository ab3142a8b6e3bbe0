// Line charges: the general computation, the ZDV firm's and the loading mode's, on the worked
// figures of the sale screen, and the dated market-fee and user-charge rates.
#include <QtTest>

#include <functional>

#include "entry/sale_base/charges.h"
#include "platform/text/vb.h"

using namespace tavro;
using namespace tavro::sale;

namespace {

QDate d(const char* text) { return parse_date_text(QString::fromLatin1(text)).value_or(QDate()); }

// Parameters of the worked example: MTAX 1, COMM 6, USER 0.5, DAL 2, with today's dated rates.
ChargeRules base_rules() {
    ChargeRules r;
    r.mtax = 1;
    r.comm = 6;
    r.user = 0.5;
    r.dal = 2;
    r.fee_brackets = {{QDate(), d("05/08/2013"), 1.6, QStringLiteral(" Tavro Tax = 1.6 %")},
                      {d("06/08/2013"), d("30/06/2015"), 0.01, QStringLiteral(" Tavro Tax = .01 %")}};
    r.user_brackets = {{QDate(), d("06/08/2019"), 1.5, QStringLiteral("Prevous Day entry")}};
    return r;
}

// Ten bags, gross 505, katt 0.5, rate 20 on 10/10/2019, "Tax" and "Comm" ticked.
ChargeInputs base_line() {
    ChargeInputs in;
    in.date = d("10/10/2019");
    in.bags = 10;
    in.gross = 505;
    in.katt = 0.5;
    in.rate = 20;
    in.tax_ticked = in.charge_mtax = in.charge_comm = true;
    in.rate_type = 1;
    return in;
}

struct Case {
    const char* name;
    std::function<ChargeFigures(const ChargeInputs&, const ChargeRules&)> run;
    std::function<void(ChargeInputs&, ChargeRules&)> setup;
    // Expected: net wt, amount, fee, commission, user charge, brokerage, bardana, net; caption.
    double nwt, amount, fee, comm, user, dal, bardana, net;
    const char* caption;
    const char* fee_notice;
    bool user_notice;
};

} // namespace

class TstSaleCharges : public QObject {
    Q_OBJECT

private slots:
    void figures_of_the_worked_cases() {
        const auto G = compute_general;
        const auto Z = compute_zdv;
        auto none = [](ChargeInputs&, ChargeRules&) {};
        const std::vector<Case> cases = {
            {"general worked example", G, none, 500, 10000, 100, 600, 50, 0, 0, 10750, "Rate", "", false},
            {"per bag when no net weight", G, [](ChargeInputs& i, ChargeRules&) { i.gross = 0; i.katt = 0; i.rate = 25; },
             0, 250, 2.5, 15, 1.25, 0, 0, 268.75, "Rate", "", false},
            {"negative net weight keeps the amount", G,
             [](ChargeInputs& i, ChargeRules&) { i.gross = 4; i.previous_amount = 1000; i.previous_rate_caption = "Rate/40"; },
             -1, 1000, 10, 60, 5, 0, 0, 1075, "Rate/40", "", false},
            {"user charge 1.5 % before 07/08/2019", G, [](ChargeInputs& i, ChargeRules&) { i.date = d("06/08/2019"); },
             500, 10000, 100, 600, 150, 0, 0, 10850, "Rate", "", true},
            {"user charge parameter from 07/08/2019", G, [](ChargeInputs& i, ChargeRules&) { i.date = d("07/08/2019"); },
             500, 10000, 100, 600, 50, 0, 0, 10750, "Rate", "", false},
            {"purchased arrival bears no user charge, notice still", G,
             [](ChargeInputs& i, ChargeRules&) { i.date = d("06/08/2019"); i.purchased_arrival = true; },
             500, 10000, 100, 600, 0, 0, 0, 10700, "Rate", "", true},
            {"Tax unticked: no fee, no user charge", G,
             [](ChargeInputs& i, ChargeRules&) { i.tax_ticked = i.charge_mtax = false; },
             500, 10000, 0, 600, 0, 0, 0, 10600, "Rate", "", false},
            // The 1.6 % bracket applies on its own dates (it used to be overwritten by .01 %).
            {"fee 1.6 % before 06/08/2013", G, [](ChargeInputs& i, ChargeRules&) { i.date = d("05/08/2013"); },
             500, 10000, 160, 600, 150, 0, 0, 10910, "Rate", " Tavro Tax = 1.6 %", true},
            {"fee .01 % from 06/08/2013 to 30/06/2015", G, [](ChargeInputs& i, ChargeRules&) { i.date = d("01/03/2014"); },
             500, 10000, 1, 600, 150, 0, 0, 10751, "Rate", " Tavro Tax = .01 %", true},
            {"fee parameter from 01/07/2015", G, [](ChargeInputs& i, ChargeRules&) { i.date = d("01/07/2015"); },
             500, 10000, 100, 600, 150, 0, 0, 10850, "Rate", "", true},
            {"agent setting: rate per 40, first agent no brokerage", G,
             [](ChargeInputs&, ChargeRules& r) { r.agent_setting = true; },
             500, 250, 2.5, 15, 1.25, 0, 0, 268.75, "Rate/40", "", false},
            {"agent setting: a chosen agent earns DAL", G,
             [](ChargeInputs& i, ChargeRules& r) { r.agent_setting = true; i.agent_chosen = true; },
             500, 250, 2.5, 15, 1.25, 5, 0, 273.75, "Rate/40", "", false},
            {"item rate type 2 is per 40", G, [](ChargeInputs& i, ChargeRules&) { i.rate_type = 2; },
             500, 250, 2.5, 15, 1.25, 0, 0, 268.75, "Rate/40", "", false},
            {"firm KT: brokerage with no agent", G, [](ChargeInputs&, ChargeRules& r) { r.kt = true; },
             500, 10000, 100, 600, 50, 200, 0, 10950, "Rate", "", false},
            {"bardana per bag of the packing", G,
             [](ChargeInputs& i, ChargeRules&) { i.bardana_ticked = i.packing_chosen = true; i.bardana_per_bag = 3.5; },
             500, 10000, 100, 600, 50, 0, 35, 10785, "Rate", "", false},
            {"a line open for change keeps its bardana", G,
             [](ChargeInputs& i, ChargeRules&) {
                 i.bardana_ticked = i.packing_chosen = true; i.bardana_per_bag = 3.5; i.editing = true; i.bardana = 12;
             },
             500, 10000, 100, 600, 50, 0, 12, 10762, "Rate", "", false},
            {"labour, weighing, other and discount", G,
             [](ChargeInputs& i, ChargeRules& r) {
                 r.load_tulai = true; r.lbrl = 4; r.lbrt = 1; i.labour_per_bag = 9; i.other = 7; i.discount = 2;
             },
             500, 10000, 100, 600, 50, 0, 0, 10805, "Rate", "", false},
            {"Net Rate folds the charges", G, [](ChargeInputs& i, ChargeRules&) { i.net_rate = true; },
             500, 10750, 0, 0, 0, 0, 0, 10750, "Rate", "", false},
            {"imported amount replaces the base", G,
             [](ChargeInputs& i, ChargeRules&) { i.imported = true; i.imported_amount = 9434; },
             500, 10000, 100, 600, 47.17, 0, 0, 9481.17, "Rate", "", false},
            // ZDV: bardana 3 a bag in the base, brokerage 1 % whatever DAL holds.
            {"ZDV worked example", Z,
             [](ChargeInputs& i, ChargeRules&) { i.date = d("15/07/2015"); i.gross = 520; i.katt = 2; i.rate = 12; i.packing_chosen = true; },
             500, 6000, 60.3, 361.8, 30.15, 60.3, 30, 6542.55, "Rate", "", false},
            {"ZDV agent setting per 40", Z,
             [](ChargeInputs& i, ChargeRules& r) { i.date = d("15/07/2015"); i.gross = 520; i.katt = 2; i.rate = 12; r.agent_setting = true; },
             500, 150, 1.5, 9, 0.75, 1.5, 0, 162.75, "Rate/40", "", false},
            {"ZDV no user charge January to June up to 2015", Z,
             [](ChargeInputs& i, ChargeRules&) { i.date = d("15/03/2015"); },
             500, 10000, 1, 600, 0, 100, 0, 10701, "Rate", " Tavro Tax = .01 %", false},
            {"ZDV user charge in the second half of 2014", Z,
             [](ChargeInputs& i, ChargeRules&) { i.date = d("15/09/2014"); },
             500, 10000, 1, 600, 50, 100, 0, 10751, "Rate", " Tavro Tax = .01 %", false},
            {"ZDV imported line", Z,
             [](ChargeInputs& i, ChargeRules&) { i.imported = true; i.imported_amount = 1000; },
             500, 10000, 100, 600, 5, 100, 0, 1105, "Rate", "", false},
        };
        for (const Case& c : cases) {
            ChargeInputs in = base_line();
            ChargeRules r = base_rules();
            c.setup(in, r);
            const ChargeFigures f = c.run(in, r);
            const QByteArray n = c.name;
            auto near = [](double a, double b) { return std::abs(a - b) < 0.005; };
            QVERIFY2(near(f.net_wt, c.nwt), n + " net wt " + QByteArray::number(f.net_wt));
            QVERIFY2(near(f.amount, c.amount), n + " amount " + QByteArray::number(f.amount));
            QVERIFY2(near(f.market_fee, c.fee), n + " fee " + QByteArray::number(f.market_fee));
            QVERIFY2(near(f.commission, c.comm), n + " commission " + QByteArray::number(f.commission));
            QVERIFY2(near(f.user_charge, c.user), n + " user charge " + QByteArray::number(f.user_charge));
            QVERIFY2(near(f.brokerage, c.dal), n + " brokerage " + QByteArray::number(f.brokerage));
            QVERIFY2(near(f.bardana, c.bardana), n + " bardana " + QByteArray::number(f.bardana));
            QVERIFY2(near(f.net, c.net), n + " net " + QByteArray::number(f.net, 'f', 2));
            QVERIFY2(f.rate_caption == QLatin1String(c.caption), n + " caption " + f.rate_caption.toUtf8());
            QVERIFY2(f.fee_notice == QLatin1String(c.fee_notice), n + " fee notice " + f.fee_notice.toUtf8());
            QVERIFY2(f.user_notice == c.user_notice, n + " user notice");
        }
    }

    void whole_rupee_net_of_firm_vwq() {
        ChargeRules r = base_rules();
        r.vwq = true;
        ChargeInputs in = base_line();
        in.other = 0.5;   // 10750.5
        QCOMPARE(compute_general(in, r).net, 10750.0);
        in.other = 1.5;   // 10751.5
        QCOMPARE(compute_general(in, r).net, 10752.0);
    }

    void zdv_never_changes_the_brokerage_parameter() {
        ChargeRules r = base_rules();
        r.dal = 5;
        compute_zdv(base_line(), r);
        QCOMPARE(r.dal, 5.0);
    }

    void bardana_colours() {
        ChargeRules r = base_rules();
        ChargeInputs in = base_line();
        QCOMPARE(compute_general(in, r).bardana_look, BardanaLook::Typed);
        in.bardana_ticked = in.packing_chosen = true;
        QCOMPARE(compute_general(in, r).bardana_look, BardanaLook::Computed);
        in.editing = true;
        QCOMPARE(compute_general(in, r).bardana_look, BardanaLook::Unchanged);
    }

    void loading_mode_profit_data() {
        QTest::addColumn<bool>("agent");
        QTest::addColumn<double>("bags");
        QTest::addColumn<double>("gross");
        QTest::addColumn<double>("katt");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("rec_bags");
        QTest::addColumn<double>("rec_nwt");
        QTest::addColumn<double>("rec_rate");
        QTest::addColumn<double>("other");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("received");
        QTest::addColumn<double>("profit");
        QTest::newRow("taken by weight") << false << 10.0 << 520.0 << 2.0 << 100.0 << 0.0 << 0.0 << 0.0 << 0.0 << 50000.0 << 0.0 << -50000.0;
        QTest::newRow("taken per 40") << true << 10.0 << 520.0 << 2.0 << 100.0 << 0.0 << 0.0 << 0.0 << 0.0 << 1250.0 << 0.0 << -1250.0;
        QTest::newRow("no net weight: per bag") << false << 10.0 << 20.0 << 2.0 << 100.0 << 0.0 << 0.0 << 0.0 << 0.0 << 1000.0 << 0.0 << -1000.0;
        QTest::newRow("received per bag with other") << false << 10.0 << 20.0 << 2.0 << 100.0 << 8.0 << 0.0 << 120.0 << 50.0 << 1000.0 << 1010.0 << 10.0;
        QTest::newRow("received by weight per 40") << true << 10.0 << 520.0 << 2.0 << 100.0 << 8.0 << 480.0 << 120.0 << 0.0 << 1250.0 << 1440.0 << 190.0;
        QTest::newRow("negative received weight") << false << 10.0 << 20.0 << 2.0 << 100.0 << 8.0 << -1.0 << 120.0 << 5.0 << 1000.0 << 5.0 << -995.0;
    }
    void loading_mode_profit() {
        QFETCH(bool, agent);
        ChargeRules r;
        r.agent_setting = agent;
        ChargeInputs in;
        QFETCH(double, bags);
        QFETCH(double, gross);
        QFETCH(double, katt);
        QFETCH(double, rate);
        QFETCH(double, rec_bags);
        QFETCH(double, rec_nwt);
        QFETCH(double, rec_rate);
        QFETCH(double, other);
        in.bags = bags;
        in.gross = gross;
        in.katt = katt;
        in.rate = rate;
        in.received_bags = rec_bags;
        in.received_net_wt = rec_nwt;
        in.received_rate = rec_rate;
        in.other = other;
        const ChargeFigures f = compute_load(in, r);
        QTEST(f.amount, "amount");
        QTEST(f.received_amount, "received");
        QTEST(f.profit, "profit");
    }

    void brackets_take_both_ends() {
        const ChargeRules r = base_rules();
        QCOMPARE(bracket_for(r.fee_brackets, d("05/08/2013"))->rate, 1.6);
        QCOMPARE(bracket_for(r.fee_brackets, d("06/08/2013"))->rate, 0.01);
        QCOMPARE(bracket_for(r.fee_brackets, d("30/06/2015"))->rate, 0.01);
        QVERIFY(!bracket_for(r.fee_brackets, d("01/07/2015")));
        QVERIFY(!bracket_for(r.fee_brackets, QDate()));
    }
};

QTEST_MAIN(TstSaleCharges)
#include "tst_sale_charges.moc"
