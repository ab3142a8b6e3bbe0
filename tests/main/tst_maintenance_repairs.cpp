// The arrival, sale, party and voucher repairs, and the two check forms, on small fixtures.
#include <QtTest>

#include "main/data_corrupt.h"
#include "main/error_form.h"
#include "main/maintenance.h"
#include "main/maintenance_repairs.h"
#include "maintenance_fixture.h"

using namespace tavro;
namespace m = tavro::maintenance;
using test::count;
using test::scalar;

namespace {

void exec(const QString& sql, const QVariantList& binds = {}) { db_conn.execute(sql, binds); }

void arrival(int firm, int stk_no, const QVariantList& more = {}, const QString& more_columns = {}) {
    QString cols = QStringLiteral("stk_no");
    QString marks = QStringLiteral("?");
    QVariantList binds{stk_no};
    if (!more_columns.isEmpty()) {
        cols += QStringLiteral(", ") + more_columns;
        for (int i = 0; i < more.size(); ++i) marks += QStringLiteral(", ?");
        binds += more;
    }
    exec(QStringLiteral("insert into stock1%1 (%2) values (%3)").arg(firm).arg(cols, marks), binds);
}

void sale_line(int firm, const QString& columns, const QVariantList& values, const QString& table = QStringLiteral("sale")) {
    exec(QStringLiteral("insert into %1%2 (%3) values (%4)")
             .arg(table)
             .arg(firm)
             .arg(columns, QStringList(values.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
         values);
}

void check(const m::RunReport& r) { QVERIFY2(r.completed(), qPrintable(r.error_text + QStringLiteral(" / ") + r.refused_statement)); }

} // namespace

class TstMaintenanceRepairs : public QObject {
    Q_OBJECT
    test::MaintenanceFixture fx;

private slots:
    void initTestCase() { fx.start(QStringLiteral("mrepair")); }
    void cleanupTestCase() {
        delete form_if_exists<data_corrupt>();
        delete form_if_exists<error>();
        fx.stop();
    }
    void init() {
        fx.reset();
        // Tests of books with a party code held twice drop the unique key; the next gets it back.
        exec(QStringLiteral("alter table tbl_client drop key tbl_client_code, add unique key tbl_client_code (code)"));
    }
    // A book from before party codes were a unique key.
    void older_party_book() {
        exec(QStringLiteral("alter table tbl_client drop key tbl_client_code, add key tbl_client_code (code)"));
    }

    // ---- Arrivals and sale lines ---------------------------------------------------------------

    void sale_type_follows_the_arrival() {
        for (int firm : {1, 7}) {
            arrival(firm, 10, {1}, QStringLiteral("pur_flag"));
            arrival(firm, 11, {0}, QStringLiteral("pur_flag"));
            sale_line(firm, QStringLiteral("stk_no, sale_type"), {10, 0});
            sale_line(firm, QStringLiteral("stk_no, sale_type"), {11, 1});
            sale_line(firm, QStringLiteral("stk_no, sale_type"), {99, 5});
        }
        check(m::sale_type());
        for (int firm : {1, 7}) {
            const QString t = QStringLiteral("sale%1").arg(firm);
            QCOMPARE(scalar(QStringLiteral("select group_concat(sale_type order by stk_no) from ") + t).toString(),
                     QStringLiteral("1,0,5"));
        }
        QVERIFY(fx.dialogs->shown().empty());
    }

    void zu_error_without_findings() {
        arrival(1, 1);
        exec(QStringLiteral("insert into stock21 (s_no) values (1)"));
        QStringList listed{QStringLiteral("stale")};
        check(m::zu_error(listed));
        QVERIFY(listed.isEmpty());
        QCOMPARE(fx.dialogs->shown().size(), size_t(1));
        QCOMPARE(fx.dialogs->shown()[0].text, QStringLiteral("No Error Found"));
        QCOMPARE(fx.dialogs->shown()[0].title, QStringLiteral("Data Error Check"));
        QCOMPARE(fx.dialogs->shown()[0].icon, int(vbInformation));
        QCOMPARE(count(QStringLiteral("stock11"), QStringLiteral("date_stamp = '0'")), 1);
    }

    void zu_error_makes_missing_lots() {
        firm_no = 2;
        arrival(2, 4);
        exec(QStringLiteral("insert into stock22 (s_no, sub_code) values (4, 'F1')"));
        arrival(2, 5);
        arrival(2, 6);
        sale_line(2, QStringLiteral("stk_no, item_code, lot_id, pkg_code"), {5, "MANGO", "L1", "BOX"});
        exec(QStringLiteral("insert into stk_exp2 (stk_no, party, truck_no, `date`, date_comp, majuri, interest, truck_rokra) "
                            "values (5, 'RAMU', 'MH12', '01/05/2020', '09/05/2020', 40, 7, 3)"));
        QStringList listed;
        check(m::zu_error(listed));
        QCOMPARE(listed, (QStringList{"5", "6"}));
        QVERIFY(fx.dialogs->shown().empty());
        const auto lot5 = db_conn.records(QStringLiteral("select * from stock22 where s_no = 5"));
        QCOMPARE(lot5.size(), size_t(1));
        QCOMPARE(lot5[0].value("sub_code").toString(), QStringLiteral("NO-SUB"));
        QCOMPARE(lot5[0].value("item").toString(), QStringLiteral("MANGO"));
        QCOMPARE(lot5[0].value("packing").toString(), QStringLiteral("BOX"));
        QCOMPARE(lot5[0].value("quality").toString(), QStringLiteral("good"));
        QCOMPARE(lot5[0].value("party").toString(), QStringLiteral("RAMU"));
        QCOMPARE(lot5[0].value("f_Date").toString(), QStringLiteral("09/05/2020"));
        QCOMPARE(lot5[0].value("majuri").toDouble(), 40.0);
        QCOMPARE(lot5[0].value("interst").toDouble(), 7.0);
        QCOMPARE(lot5[0].value("comm_ret").toDouble(), 1.0);
        // Neither sale lines nor a summary: the row holds only its number and "NO-SUB".
        const auto lot6 = db_conn.records(QStringLiteral("select * from stock22 where s_no = 6"));
        QCOMPARE(lot6.size(), size_t(1));
        QCOMPARE(lot6[0].value("item").toString(), QString());
        QCOMPARE(lot6[0].value("comm_ret").toDouble(), 0.0);
        QCOMPARE(scalar(QStringLiteral("select group_concat(date_stamp order by stk_no) from stock12")).toString(),
                 QStringLiteral("1,0,0"));
        QCOMPARE(count(QStringLiteral("stock21")), 0);   // other firms untouched
    }

    void loading_lines_take_the_customer_name() {
        exec(QStringLiteral("insert into tbl_client (code, name) values ('L1', 'LOADER ONE')"));
        for (int firm : {1, 7}) {
            sale_line(firm, QStringLiteral("pursale_type, load_cust, unique_code"), {"LOAD", "L1", "old"});
            sale_line(firm, QStringLiteral("pursale_type, load_cust, unique_code"), {"LOAD", "NOPE", "keep"});
            sale_line(firm, QStringLiteral("pursale_type, load_cust, unique_code"), {"SALE", "L1", "other"});
        }
        check(m::load_customer_names());
        QCOMPARE(count(QStringLiteral("sale7"), QStringLiteral("unique_code = 'LOADER ONE'")), 1);
        QCOMPARE(count(QStringLiteral("sale7"), QStringLiteral("unique_code in ('keep', 'other')")), 2);
        QVERIFY(fx.dialogs->shown().empty());

        exec(QStringLiteral("update sale1 set unique_code = 'old' where load_cust = 'L1'"));
        check(m::test_re());
        QCOMPARE(count(QStringLiteral("sale1"), QStringLiteral("unique_code = 'LOADER ONE'")), 1);
        QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("Over")});
    }

    void completion_date_of_complete_arrivals() {
        arrival(1, 1, {1, "old"}, QStringLiteral("stk_comp, date_r"));
        arrival(1, 2, {0, "open"}, QStringLiteral("stk_comp, date_r"));
        arrival(1, 3, {1, "none"}, QStringLiteral("stk_comp, date_r"));
        for (const char* d : {"05/04/2020", "20/04/2020", "10/04/2020", "31/02/2020"})
            for (int stk : {1, 2}) sale_line(1, QStringLiteral("stk_no, `date`"), {stk, d});
        check(m::completion_dates());
        QCOMPARE(scalar(QStringLiteral("select group_concat(date_r order by stk_no) from stock11")).toString(),
                 QStringLiteral("20/04/2020,open,none"));
    }

    void net_proceeds_by_sale_and_bikri() {
        arrival(3, 1, {1, 100}, QStringLiteral("stk_comp, tot_exp"));   // complete, same figures
        arrival(3, 2, {0, 100}, QStringLiteral("stk_comp, tot_exp"));   // incomplete
        arrival(3, 3, {1, 10, "x", "y"}, QStringLiteral("stk_comp, tot_exp, date_stamp, f_date_stamp"));
        for (int stk : {1, 2}) {
            sale_line(3, QStringLiteral("stk_no, amt"), {stk, 600});
            sale_line(3, QStringLiteral("stk_no, amt"), {stk, 400});
            sale_line(3, QStringLiteral("stk_no, amt"), {stk, 1000}, QStringLiteral("bikri"));
        }
        sale_line(3, QStringLiteral("stk_no, amt"), {3, 50}, QStringLiteral("bikri"));
        check(m::net_proceeds_stamps());
        const auto rows = db_conn.records(QStringLiteral("select date_stamp, f_date_stamp from stock13 order by stk_no"));
        QCOMPARE(rows[0].value(0).toDouble(), 900.0);
        QCOMPARE(rows[0].value(1).toString(), QString());
        QCOMPARE(rows[1].value(0).toDouble(), 900.0);
        QCOMPARE(rows[1].value(1).toDouble(), 900.0);
        // Bikri lines without sale lines: the bikri figure stays.
        QCOMPARE(rows[2].value(0).toString(), QString());
        QCOMPARE(rows[2].value(1).toDouble(), 40.0);
    }

    void bags_sold_and_completion() {
        arrival(1, 1, {40, 0, 0}, QStringLiteral("lot_no, bag_sold, stk_comp"));
        arrival(1, 2, {30, 7, 0}, QStringLiteral("lot_no, bag_sold, stk_comp"));
        sale_line(1, QStringLiteral("stk_no, bag"), {1, 25});
        sale_line(1, QStringLiteral("stk_no, bag"), {1, 15});
        check(m::bags_sold());
        QCOMPARE(scalar(QStringLiteral("select concat(bag_sold, '/', stk_comp) from stock11 where stk_no = 1")).toString(),
                 QStringLiteral("40/1"));
        QCOMPARE(scalar(QStringLiteral("select concat(bag_sold, '/', stk_comp) from stock11 where stk_no = 2")).toString(),
                 QStringLiteral("7/0"));
    }

    void stock_summaries_emptied_when_not_kept_apart() {
        set_setup_value(QStringLiteral("stk_Exp_seperate"), 0);
        for (int firm : {1, 2}) exec(QStringLiteral("insert into stk_exp%1 (stk_no) values (1)").arg(firm));
        exec(QStringLiteral("insert into stock21 (s_no, majuri) values (1, 5)"));
        check(m::stk_exp_all());
        QCOMPARE(count(QStringLiteral("stk_exp1")), 0);
        QCOMPARE(count(QStringLiteral("stk_exp2")), 1);
        QVERIFY(fx.dialogs->shown().empty());
    }

    void stock_summaries_rebuilt() {
        set_setup_value(QStringLiteral("stk_Exp_seperate"), 1);
        set_setup_value(QStringLiteral("tot_firms"), QStringLiteral("2"));
        arrival(1, 10, {"01/04/2020", "HARI", "MH12", "ONION", 1, 1},
                QStringLiteral("`date`, f_name, truck_no, item, stk_comp, pur_flag"));
        exec(QStringLiteral("insert into stock21 (s_no, majuri, post, interst, truck_rokra, agent_charge) values "
                            "(10, 10, 1, 2, 3, 0.5), (10, 20, 0, 0, 0, 0.25), (11, 5, 0, 0, 0, 0)"));
        sale_line(1, QStringLiteral("stk_no, amt, `date`"), {10, 1000, "02/04/2020"});
        sale_line(1, QStringLiteral("stk_no, amt, `date`"), {10, 500, "15/04/2020"});
        sale_line(1, QStringLiteral("stk_no, amt, `date`"), {10, 1, "09/04/2020"});
        exec(QStringLiteral("insert into stock22 (s_no, majuri) values (1, 9)"));
        QStringList seen;
        check(m::stk_exp_all([&](const QString& s) { seen << s; }));
        QCOMPARE(seen, (QStringList{"10", "11"}));
        QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("Over Today Work")});

        const auto r10 = db_conn.records(QStringLiteral("select * from stk_exp1 where stk_no = 10"));
        QCOMPARE(r10.size(), size_t(1));
        QCOMPARE(r10[0].value("no_sub_party").toInt(), 2);
        QCOMPARE(r10[0].value("majuri").toDouble(), 30.0);
        QCOMPARE(r10[0].value("interest").toDouble(), 2.0);
        QCOMPARE(r10[0].value("agent_charge").toDouble(), 0.75);
        QCOMPARE(r10[0].value("tot_Exp").toDouble(), 36.0);   // agent_charge not in it
        QCOMPARE(r10[0].value("gross_sale").toDouble(), 1501.0);
        QCOMPARE(r10[0].value("net_sale").toDouble(), 1465.0);
        QCOMPARE(r10[0].value("party").toString(), QStringLiteral("HARI"));
        QCOMPARE(r10[0].value("manual_sno").toInt(), 10);
        QCOMPARE(r10[0].value("date_comp").toString(), QStringLiteral("15/04/2020"));
        QCOMPARE(scalar(QStringLiteral("select date_r from stock11 where stk_no = 10")).toString(), QStringLiteral("15/04/2020"));
        // Lots without a header or sale lines.
        const auto r11 = db_conn.records(QStringLiteral("select * from stk_exp1 where stk_no = 11"));
        QCOMPARE(r11[0].value("gross_sale").toDouble(), 0.0);
        QCOMPARE(r11[0].value("net_sale").toDouble(), -5.0);
        QCOMPARE(r11[0].value("party").toString(), QString());
        QCOMPARE(count(QStringLiteral("stk_exp2")), 1);
    }

    // The rebuild first makes the work table's row number anew; without the table it stops there.
    void stock_summaries_need_their_work_table() {
        set_setup_value(QStringLiteral("stk_Exp_seperate"), 1);
        exec(QStringLiteral("insert into stk_exp1 (stk_no) values (77)"));
        exec(QStringLiteral("insert into mtemp_sale_led (id, amt) values (5, 1)"));
        check(m::stk_exp_all());
        QCOMPARE(scalar(QStringLiteral("select id from mtemp_sale_led")).toInt(), 0);
        QCOMPARE(count(QStringLiteral("stk_exp1"), QStringLiteral("stk_no = 77")), 0);

        exec(QStringLiteral("insert into stk_exp1 (stk_no) values (77)"));
        exec(QStringLiteral("rename table mtemp_sale_led to mtemp_sale_led_away"));
        fx.dialogs->clear();
        const m::RunReport r = m::stk_exp_all();
        exec(QStringLiteral("rename table mtemp_sale_led_away to mtemp_sale_led"));
        QVERIFY(r.refused);
        QVERIFY(r.refused_statement.contains(QStringLiteral("mtemp_sale_led")));
        QCOMPARE(count(QStringLiteral("stk_exp1"), QStringLiteral("stk_no = 77")), 1);
        QVERIFY(fx.dialogs->messages().isEmpty());
    }

    void vqd_rounds_lots_from_2019_on() {
        set_setup_value(QStringLiteral("stk_Exp_seperate"), 1);
        set_setup_value(QStringLiteral("tot_firms"), QStringLiteral("1"));
        set_setup_value(QStringLiteral("firm_code"), QStringLiteral("VQD"));
        arrival(1, 1);
        exec(QStringLiteral("insert into stock21 (s_no, gross_sale, tot_exp, agent_charge) values (1, 100.40, 0, 5)"));
        fin_start_year = 2018;
        check(m::stk_exp_all());
        QCOMPARE(scalar(QStringLiteral("select agent_charge from stock21")).toDouble(), 5.0);
        fin_start_year = 2019;
        check(m::stk_exp_all());
        QCOMPARE(scalar(QStringLiteral("select agent_charge from stock21")).toDouble(), -0.4);
        QCOMPARE(scalar(QStringLiteral("select net_sale from stock11")).toDouble(), 100.0);
    }

    void lot_expenses_from_the_sale_mode() {
        exec(QStringLiteral("insert into stock21 (s_no, majuri, comm_ret, tot_exp) values (1, 0, 1, 0), (1, 7, 1, 0), (2, 0, 0, 0)"));
        exec(QStringLiteral("insert into bstock21 (s_no, majuri, interst, truck_rokra) values (1, 10, 1, 4), (1, 5, 1, 4), (2, 3, 0, 0)"));
        set_setup_value(QStringLiteral("firm_code"), QStringLiteral("TQZ"));
        check(m::bikri_sale_mis());
        QCOMPARE(scalar(QStringLiteral("select sum(tot_exp) from stock21")).toDouble(), 0.0);
        set_setup_value(QStringLiteral("firm_code"), QStringLiteral("ZU"));
        check(m::bikri_sale_mis());
        const auto first = db_conn.records(QStringLiteral("select majuri, interst, truck_rokra from stock21 order by id limit 1"));
        QCOMPARE(first[0].value(0).toDouble(), 15.0);
        QCOMPARE(first[0].value(1).toDouble(), 2.0);
        QCOMPARE(first[0].value(2).toDouble(), 4.0);   // one lot's, not the sum
        QCOMPARE(count(QStringLiteral("stock21"), QStringLiteral("majuri = 7 and tot_exp = 7")), 1);   // had expenses
        QCOMPARE(count(QStringLiteral("stock21"), QStringLiteral("s_no = 2 and majuri = 0")), 1);      // not complete
    }

    void cash_sale_discount() {
        for (int firm : {1, 5}) {
            sale_line(firm, QStringLiteral("client_code, amt, disc"), {"CASHSALE", 250, 0});
            sale_line(firm, QStringLiteral("client_code, amt, disc"), {"C1", 250, 0});
        }
        check(m::cash_discount_2());
        QCOMPARE(scalar(QStringLiteral("select sum(disc) from sale5")).toDouble(), 0.0);
        set_setup_value(QStringLiteral("cash_disc_2"), 1);
        check(m::cash_discount_2());
        QCOMPARE(scalar(QStringLiteral("select disc from sale5 where client_code = 'CASHSALE'")).toDouble(), 5.0);
        QCOMPARE(scalar(QStringLiteral("select disc from sale1 where client_code = 'C1'")).toDouble(), 0.0);
    }

    void special_moves_after_the_split_day() {
        exec(QStringLiteral("insert into tbl_client (code, name) values ('SPECIAL-5', 'SPECIAL FIVE')"));
        sale_line(4, QStringLiteral("client_code, `date`, name"), {"SPECIAL", "21/09/2019", "S"});
        sale_line(4, QStringLiteral("client_code, `date`, name"), {"SPECIAL", "22/09/2019", "S"});
        check(m::special_after_split());
        QCOMPARE(scalar(QStringLiteral("select client_code from sale4 where `date` = '21/09/2019'")).toString(), QStringLiteral("SPECIAL"));
        QCOMPARE(scalar(QStringLiteral("select concat(client_code, '|', name) from sale4 where `date` = '22/09/2019'")).toString(),
                 QStringLiteral("SPECIAL-5|SPECIAL FIVE"));
    }

    void short_summary_rebuild() {
        set_setup_value(QStringLiteral("stk_Exp_seperate"), 1);
        arrival(6, 3, {"07/06/2020", 99}, QStringLiteral("`date`, tot_exp"));
        exec(QStringLiteral("insert into stock26 (s_no, majuri, interst, cold_bhada) values (3, 4, 6, 100), (3, 1, 1, 100)"));
        check(m::stk_exp_update());
        const auto r = db_conn.records(QStringLiteral("select * from stk_exp6"));
        QCOMPARE(r.size(), size_t(1));
        QCOMPARE(r[0].value("majuri").toDouble(), 5.0);
        QCOMPARE(r[0].value("cold_bhada").toDouble(), 7.0);
        QCOMPARE(r[0].value("date").toString(), QStringLiteral("07/06/2020"));
        QCOMPARE(r[0].value("tot_Exp").toDouble(), 0.0);
    }

    // A firm's table that the database lacks ends the run where it is named.
    void missing_firm_table_ends_the_run() {
        exec(QStringLiteral("rename table sale4 to sale4_away"));
        sale_line(1, QStringLiteral("client_code, amt"), {"CASHSALE", 100});
        set_setup_value(QStringLiteral("cash_disc_2"), 1);
        const m::RunReport r = m::cash_discount_2();
        exec(QStringLiteral("rename table sale4_away to sale4"));
        QVERIFY(r.refused);
        QVERIFY(r.refused_statement.contains(QStringLiteral("sale4")));
        QCOMPARE(r.ran.size(), 3);
        QCOMPARE(scalar(QStringLiteral("select disc from sale1")).toDouble(), 2.0);   // what ran stays
        QVERIFY(m::refusal_text(r).contains(QStringLiteral("3 statement(s) ran before it")));
    }

    // ---- Parties and openings ------------------------------------------------------------------

    void openings_tagged_named_and_stamped() {
        const QString earlier = fx.other_database(QStringLiteral("y1314"));
        exec(QStringLiteral("create table %1 like client_open").arg(m::qualified_table(earlier, QStringLiteral("client_open"))));
        exec(QStringLiteral("insert into %1 (client_id) values ('A')").arg(m::qualified_table(earlier, QStringLiteral("client_open"))));
        fx.set_other_year("opening_stamp_database", earlier);
        exec(QStringLiteral("insert into tbl_client (code, name) values ('A', 'ANAND')"));
        exec(QStringLiteral("insert into client_open (client_id, name, date_r) values ('A', 'OLD', ''), ('B', 'BEE', 'x')"));
        check(m::opening_repair());
        QCOMPARE(scalar(QStringLiteral("select group_concat(concat(name, ':', date_r) order by client_id) from client_open")).toString(),
                 QStringLiteral("ANAND:0,BEE:x"));
        QCOMPARE(scalar(QStringLiteral("select date_stamp from %1").arg(m::qualified_table(earlier, QStringLiteral("client_open")))).toString(),
                 QStringLiteral("01/04/2013"));
    }

    void lost_farmers_made_again() {
        set_setup_value(QStringLiteral("tot_firms"), QStringLiteral("2"));
        exec(QStringLiteral("insert into tbl_client (code, name, client_group) values ('F2', 'KNOWN', 'J61'), ('C9', 'CUST', 'J61;')"));
        arrival(1, 1, {"F1", "FIRST NAME"}, QStringLiteral("g_ldgr, f_name"));
        arrival(2, 1, {"F1", "SECOND NAME"}, QStringLiteral("g_ldgr, f_name"));
        arrival(2, 2, {"F2", "KNOWN ELSEWHERE"}, QStringLiteral("g_ldgr, f_name"));
        arrival(1, 3, {"", "NO CODE"}, QStringLiteral("g_ldgr, f_name"));
        arrival(3, 4, {"F3", "BEYOND THE FIRMS"}, QStringLiteral("g_ldgr, f_name"));
        check(m::lost_farmers());
        QCOMPARE(fx.dialogs->messages(), (QStringList{"Over", "Done"}));
        QVERIFY(end_program_requested());
        QCOMPARE(count(QStringLiteral("tbl_client"), QStringLiteral("code = 'F1'")), 1);
        QCOMPARE(scalar(QStringLiteral("select concat(name, '|', client_group, '|', acc_group) from tbl_client where code = 'F1'")).toString(),
                 QStringLiteral("SECOND NAME|C54|FARMERS"));
        QCOMPARE(count(QStringLiteral("tbl_client"), QStringLiteral("code = 'F2'")), 1);
        QCOMPARE(count(QStringLiteral("tbl_client"), QStringLiteral("code in ('', 'F3')")), 0);
        QCOMPARE(scalar(QStringLiteral("select client_group from tbl_client where code = 'C9'")).toString(), QStringLiteral("J61"));
    }

    void duplicate_advance_codes() {
        exec(QStringLiteral("insert into adv_src (Adv_Src_Code) values ('Y'), ('X'), ('X'), ('Z'), ('X')"));
        check(m::adv_src_duplicates());
        QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("Over")});
        QCOMPARE(scalar(QStringLiteral("select group_concat(id order by id) from adv_src")).toString(), QStringLiteral("1,2,4"));
        fx.dialogs->clear();
        check(m::adv_src_duplicates());
        QVERIFY(fx.dialogs->shown().empty());
    }

    void group_names_from_the_group_codes() {
        exec(QStringLiteral("insert into acgroup (ordno, parnam) values ('J61', 'SUNDRY DEBTORS')"));
        exec(QStringLiteral("insert into tbl_client (code, client_group, acc_group) values ('A', 'J61', ''), ('B', 'C54', 'KEEP')"));
        check(m::group_update());
        QCOMPARE(scalar(QStringLiteral("select group_concat(acc_group order by code) from tbl_client")).toString(),
                 QStringLiteral("SUNDRY DEBTORS,KEEP"));
    }

    void unused_customers_deleted() {
        set_setup_value(QStringLiteral("tot_firms"), QStringLiteral("8"));
        exec(QStringLiteral("create table if not exists sale8 like sale1"));
        exec(QStringLiteral("insert into tbl_client (code, client_group, balance) values ('C1', 'J61', 500), ('C2', 'J61', 0), "
                            "('C3', 'J61', 0), ('C4', 'J61', 0), ('C5', 'J61', 0), ('C8', 'J61', 0), ('F1', 'C54', 0)"));
        sale_line(2, QStringLiteral("client_code"), {"C1"});
        exec(QStringLiteral("insert into client_open (client_id) values ('C3')"));
        exec(QStringLiteral("insert into cash5 (debit_acc, credit_acc) values ('CA3', 'C4')"));
        sale_line(6, QStringLiteral("client_code"), {"C5"}, QStringLiteral("careto"));
        sale_line(8, QStringLiteral("client_code"), {"C8"});
        check(m::all_code());
        QCOMPARE(scalar(QStringLiteral("select group_concat(code order by code) from tbl_client")).toString(),
                 QStringLiteral("C1,C3,C4,C5,C8,F1"));
        QCOMPARE(scalar(QStringLiteral("select balance from tbl_client where code = 'C1'")).toDouble(), 1.0);
        exec(QStringLiteral("drop table sale8"));
    }

    void names_from_buyers_then_farmers() {
        exec(QStringLiteral("insert into tbl_client (code, name) values ('P1', ''), ('P2', ''), ('P3', ''), ('P4', 'HAS')"));
        arrival(2, 1, {"P1", "AS FARMER"}, QStringLiteral("g_ldgr, f_name"));
        sale_line(2, QStringLiteral("client_code, name"), {"P1", "AS BUYER"});
        arrival(6, 1, {"P2", "FARMER TWO"}, QStringLiteral("g_ldgr, f_name"));
        arrival(7, 1, {"P3", "BEYOND SIX"}, QStringLiteral("g_ldgr, f_name"));
        arrival(1, 1, {"P4", "OTHER"}, QStringLiteral("g_ldgr, f_name"));
        check(m::name_update());
        QCOMPARE(scalar(QStringLiteral("select group_concat(name order by code) from tbl_client")).toString(),
                 QStringLiteral("AS BUYER,FARMER TWO,,HAS"));
        QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("over")});
    }

    void senders_made_again() {
        exec(QStringLiteral("insert into tbl_client (code, name, client_group) values ('S0', 'GONE', 'C57'), ('S2', 'CUSTOMER', 'J61')"));
        arrival(1, 1, {"S1", "SENDER ONE"}, QStringLiteral("s_code, s_name"));
        arrival(6, 1, {"S1", "SENDER ONE"}, QStringLiteral("s_code, s_name"));
        arrival(3, 1, {"S2", "SENDER TWO"}, QStringLiteral("s_code, s_name"));
        arrival(2, 1, {"", ""}, QStringLiteral("s_code, s_name"));
        check(m::sender());
        QCOMPARE(scalar(QStringLiteral("select group_concat(concat(code, ':', name) order by code) from tbl_client "
                                       "where client_group = 'C57'"))
                     .toString(),
                 QStringLiteral("S1:SENDER ONE"));
        // The customer keeps its code and name: a code is never held twice.
        QCOMPARE(count(QStringLiteral("tbl_client"), QStringLiteral("code = 'S2'")), 1);
        QCOMPARE(scalar(QStringLiteral("select name from tbl_client where code = 'S2'")).toString(), QStringLiteral("CUSTOMER"));
        QCOMPARE(count(QStringLiteral("tbl_client"), QStringLiteral("code = ''")), 0);
    }

    void duplicate_codes_removed() {
        check(m::remove_duplicate());
        QVERIFY(fx.dialogs->shown().empty());
        older_party_book();
        exec(QStringLiteral("insert into tbl_client (code, name, dupl) values ('A', 'ONE', 5), ('X', 'FIRST', 0), "
                            "('X', 'SECOND', 0), ('X', 'THIRD', 0)"));
        check(m::remove_duplicate());
        QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("Over")});
        QCOMPARE(scalar(QStringLiteral("select group_concat(concat(name, ':', dupl) order by id) from tbl_client")).toString(),
                 QStringLiteral("ONE:0,FIRST:2"));
    }

    void mobile_numbers_from_the_old_master() {
        exec(QStringLiteral("drop table if exists old_client"));
        exec(QStringLiteral("create table old_client (code varchar(20) not null, short_code varchar(20) not null)"));
        exec(QStringLiteral("insert into old_client values ('A', '9800000001'), ('B', '9800000002')"));
        exec(QStringLiteral("insert into tbl_client (code, short_code) values ('A', ''), ('B', '9999999999')"));
        check(m::tel_no_update());
        QCOMPARE(scalar(QStringLiteral("select group_concat(short_code order by code) from tbl_client")).toString(),
                 QStringLiteral("9800000001,9999999999"));
        QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("over")});
        exec(QStringLiteral("drop table old_client"));
    }

    // A repair that deletes or rewrites is for the administrator with the operator code.
    void repairs_ask_for_the_administrator_data() {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("runs");
        QTest::newRow("clerk") << false << QString() << false;
        QTest::newRow("wrong code") << true << QStringLiteral("WRONG") << false;
        QTest::newRow("cancelled") << true << QString() << false;
        QTest::newRow("administrator with the code") << true << test::kOperatorCode << true;
    }
    void repairs_ask_for_the_administrator() {
        QFETCH(bool, admin);
        QFETCH(QString, typed);
        QFETCH(bool, runs);
        if (!admin) fx.clerk();
        older_party_book();
        exec(QStringLiteral("insert into tbl_client (code, name) values ('X', 'A'), ('X', 'B')"));
        if (admin) fx.dialogs->type(typed);
        QVERIFY(run_maintenance_action(QStringLiteral("Command68")));
        QCOMPARE(count(QStringLiteral("tbl_client")), runs ? 1 : 2);
        QStringList expected;
        if (!admin) expected << QStringLiteral("You are not authorise to use this module");
        if (runs) expected << QStringLiteral("Over");
        QCOMPARE(fx.dialogs->messages(), expected);
        if (admin) {
            QCOMPARE(fx.dialogs->shown().front().kind, ShownDialog::Masked);
            QCOMPARE(fx.dialogs->shown().front().text, QStringLiteral("Enter Password"));
        }
    }

    // ---- The voucher names check ---------------------------------------------------------------

    void voucher_names_listed_by_side() {
        exec(QStringLiteral("insert into tbl_client (code, name) values ('A', 'ANIL'), ('B', 'BABU')"));
        exec(QStringLiteral("insert into cash1 (voc_no, type, debit_acc, dname, credit_acc, cname, credit_amt) values "
                            "(1, 'CR', 'CA3', 'CASH', 'A', 'ANIL', 10), (2, 'CR', 'CA3', 'CASH', 'B', 'OLD BABU', 20)"));
        auto& f = form<error>();
        f.load();
        f.Command1_Click();
        QVERIFY(fx.dialogs->shown().empty());
        QCOMPARE(f.mgrid.text_matrix(0, 4), QStringLiteral("Voc no "));
        QCOMPARE(f.mgrid.text_matrix(1, 0), QString());
        QCOMPARE(f.mgrid.text_matrix(3, 0), QStringLiteral("3"));
        QCOMPARE(f.mgrid.text_matrix(3, 1), QStringLiteral("B"));
        QCOMPARE(f.mgrid.text_matrix(3, 6), QStringLiteral("OLD BABU"));
        QCOMPARE(f.mgrid.text_matrix(3, 7).toDouble(), 20.0);
        QCOMPARE(f.mgrid.rows(), 7);
        QCOMPARE(f.mgrid.col_width(2), 4500);

        exec(QStringLiteral("update cash1 set cname = 'BABU' where voc_no = 2"));
        f.Command1_Click();
        QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("No Data Corruption Found")});
    }

    void voucher_codes_from_names() {
        exec(QStringLiteral("insert into tbl_client (code, name) values ('A', 'ANIL'), ('N', '')"));
        exec(QStringLiteral("insert into cash1 (voc_no, debit_acc, dname, credit_acc, cname) values "
                            "(1, 'OLD', ' ANIL ', 'KEEP', ''), (2, 'Q', 'NOBODY', 'OLD', 'ANIL')"));
        auto& f = form<error>();
        f.load();
        fx.clerk();
        f.Command3_Click();
        QCOMPARE(count(QStringLiteral("cash1"), QStringLiteral("debit_acc = 'OLD'")), 1);
        fx.reset();
        exec(QStringLiteral("insert into tbl_client (code, name) values ('A', 'ANIL'), ('N', '')"));
        exec(QStringLiteral("insert into cash1 (voc_no, debit_acc, dname, credit_acc, cname) values "
                            "(1, 'OLD', ' ANIL ', 'KEEP', ''), (2, 'Q', 'NOBODY', 'OLD', 'ANIL')"));
        fx.dialogs->type(test::kOperatorCode);
        f.Command3_Click();
        QCOMPARE(fx.dialogs->messages(), QStringList{QStringLiteral("Repaired")});
        QCOMPARE(scalar(QStringLiteral("select group_concat(concat(debit_acc, '/', credit_acc) order by voc_no) from cash1")).toString(),
                 QStringLiteral("A/KEEP,Q/A"));
    }

    // ---- The arrival-number check --------------------------------------------------------------

    void arrival_number_gaps_data() {
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QStringList>("beside");   // column 2 of rows 1.., as many as numbers
        QTest::addColumn<QString>("message");
        QTest::newRow("gap after 3") << QList<int>{1, 2, 3, 7, 8} << QStringList{"", "", "456", "", ""} << QString();
        QTest::newRow("no gap") << QList<int>{4, 5, 6} << QStringList{"", "", ""} << QString();
        QTest::newRow("no lots") << QList<int>{} << QStringList{} << QStringLiteral("No Data Corruption Found");
    }
    void arrival_number_gaps() {
        QFETCH(QList<int>, numbers);
        QFETCH(QStringList, beside);
        QFETCH(QString, message);
        for (int n : numbers) exec(QStringLiteral("insert into stock21 (s_no) values (?), (?)"), {n, n});
        auto& f = form<data_corrupt>();
        f.load();
        f.Command1_Click();
        QCOMPARE(f.mgrid.text_matrix(0, 1), QStringLiteral("Stk No"));
        QCOMPARE(fx.dialogs->messages(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (numbers.isEmpty()) return;
        QCOMPARE(f.mgrid.rows(), int(numbers.size()) + 4);
        for (int r = 1; r <= numbers.size(); ++r) {
            QCOMPARE(f.mgrid.text_matrix(r, 0), QString::number(r));
            QCOMPARE(f.mgrid.text_matrix(r, 1), QString::number(numbers[r - 1]));
            QCOMPARE(f.mgrid.text_matrix(r, 2), beside[r - 1]);
        }
    }

    void missing_numbers_text() {
        QCOMPARE(m::missing_between(4, 8), QStringLiteral("567"));
        QCOMPARE(m::missing_between(4, 5), QString());
        QCOMPARE(m::missing_between(9, 0), QString());
        const QString huge = m::missing_between(0, 50'000'000'000LL);
        QVERIFY(huge.endsWith(QStringLiteral("...")));
        QVERIFY(huge.size() < 5000);
    }
};

QTEST_MAIN(TstMaintenanceRepairs)
#include "tst_maintenance_repairs.moc"
