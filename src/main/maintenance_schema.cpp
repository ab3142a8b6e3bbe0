#include "main/maintenance_schema.h"

#include "core/setup_access.h"
#include "core/state.h"
#include "platform/dialogs/dialogs.h"

namespace tavro::maintenance {
namespace {

constexpr int kFixedFirms = 7;

// Runs fn for every firm of the fixed seven.
// Adds columns to one base table of every firm, then the next base table ("family first").
void add_family_first(Steps& s, const QStringList& bases, const QList<Column>& columns, int last = kFixedFirms) {
    for (const QString& base : bases) for_firms(last, [&](int n) { s.add_columns(per_firm_table(base, n), columns); });
}

Confirm yes_no(const QString& title) {
    return [title](const QString& text) { return msg_box(text, vbYesNo, vbNoIcon, title) == vbYes; };
}

Column decimal(const QString& name, int digits, int scale) {
    return number_column(name, QStringLiteral("DECIMAL(%1,%2)").arg(digits).arg(scale));
}
Column dbl(const QString& name) { return number_column(name, QStringLiteral("DOUBLE(20,2)")); }
Column integer(const QString& name, int width) { return number_column(name, QStringLiteral("INT(%1)").arg(width)); }

} // namespace

// ---- Tables made -----------------------------------------------------------------------------

RunReport rnd_table(Db& db) {
    return run_steps(db, [](Steps& s) { s.create_declared(QStringLiteral("temp_round"), QStringLiteral("temp_round")); });
}

RunReport bal_stk(Db& db) {
    return run_steps(db, [](Steps& s) { s.create_declared(QStringLiteral("bal_stk"), QStringLiteral("bal_stk")); });
}

RunReport stk_exp_all_table_recreate(Db& db) {
    return run_steps(
        db,
        [](Steps& s) {
            auto remake = [&](const QString& table) {
                s.drop_table(table);
                s.create_declared(QStringLiteral("stk_exp"), table);
            };
            for_firms(kFixedFirms, [&](int n) { remake(per_firm_table(QStringLiteral("stk_exp"), n)); });
            remake(QStringLiteral("temp_stk_exp"));
        },
        QStringLiteral("Over"));
}

RunReport sub_code_table(Db& db) {
    const QString database = other_year_databases().sub_code;
    return run_steps(db, [&](Steps& s) {
        s.create_declared(QStringLiteral("sub_led"), QStringLiteral("sub_led"), checked_identifier(database));
    });
}

RunReport sub_pmt(Db& db) {
    return run_steps(db, [](Steps& s) {
        for_firms(kFixedFirms, [&](int n) {
            s.create_declared(QStringLiteral("sub_pmt"), per_firm_table(QStringLiteral("sub_pmt"), n));
        });
    });
}

RunReport client_bank(Db& db) {
    return run_steps(db, [](Steps& s) {
        s.change_columns(QStringLiteral("tbl_client"), {decimal(QStringLiteral("opening"), 20, 2)});
        s.change_columns(QStringLiteral("client_open"), {decimal(QStringLiteral("amount"), 20, 2)});
        s.create_declared(QStringLiteral("client_bank"), QStringLiteral("client_bank"));
    });
}

RunReport sms_setting(Db& db) {
    return run_steps(db, [](Steps& s) {
        for (const char* t : {"sms", "sms_log", "group_sms", "group_sms_log", "farmer_sms", "farmer_sms_log"})
            s.create_declared(QLatin1String(t), QLatin1String(t));
    });
}

RunReport lbr_data(Db& db) {
    return run_steps(db, [](Steps& s) { s.create_declared(QStringLiteral("lbr_data"), QStringLiteral("lbr_data")); });
}

RunReport new_pur(Db& db) {
    const QString database = other_year_databases().new_pur;
    return run_steps(db, [&](Steps& s) {
        s.create_declared(QStringLiteral("pur"), per_firm_table(QStringLiteral("pur"), 4), checked_identifier(database));
    });
}

RunReport make_area(Db& db) {
    return run_steps(db, [](Steps& s) { s.create_declared(QStringLiteral("area"), QStringLiteral("area")); });
}

RunReport drop_area(Db& db) {
    return run_steps(db, [](Steps& s) { s.drop_table(QStringLiteral("area")); });
}

RunReport all_customer(Db& db) {
    const QString database = other_year_databases().all_customer;
    return run_steps(
        db,
        [&](Steps& s) {
            s.create_declared(QStringLiteral("cust_all"), QStringLiteral("cust_all"), checked_identifier(database));
            s.add_columns(QStringLiteral("cust_all"), {decimal(QStringLiteral("f9"), 20, 2), decimal(QStringLiteral("total"), 20, 2)});
        },
        QStringLiteral("Done"));
}

// ---- Columns changed -------------------------------------------------------------------------

RunReport add_agent_codes(Db& db) {
    return run_steps(
        db,
        [](Steps& s) {
            add_family_first(s,
                             {QStringLiteral("trans"), QStringLiteral("careti"), QStringLiteral("caretr"),
                              QStringLiteral("load"), QStringLiteral("bikri"), QStringLiteral("sale")},
                             {text_column(QStringLiteral("ag_code"), 10), text_column(QStringLiteral("pkg_cd"), 10)});
            // The agent's name matches a party's on its first 20 characters, trimmed; a line
            // without an agent is left alone (it would match a party without a name).
            for_firms(kFixedFirms, [&](int n) {
                s.exec(QStringLiteral("update %1 a, tbl_client b set a.ag_code = b.code "
                                      "where length(trim(a.agent)) > 0 "
                                      "and ucase(trim(left(a.agent, 20))) = ucase(trim(left(b.name, 20)))")
                           .arg(quoted_identifier(per_firm_table(QStringLiteral("sale"), n))));
            });
        },
        QStringLiteral("sdf"));
}

RunReport pursale(Db& db) {
    return run_steps(db, [](Steps& s) {
        const QList<Column> cols = {integer(QStringLiteral("billno"), 10), text_column(QStringLiteral("new_billno"), 10),
                                    text_column(QStringLiteral("user"), 20), text_column(QStringLiteral("time"), 10),
                                    text_column(QStringLiteral("user_date"), 13)};
        s.add_columns(QStringLiteral("temp_sale"), cols);
        add_family_first(s,
                         {QStringLiteral("sale"), QStringLiteral("trans"), QStringLiteral("load"), QStringLiteral("bikri"),
                          QStringLiteral("careti"), QStringLiteral("caretr")},
                         cols);
        s.add_columns(QStringLiteral("temp_sale1"), cols);
        s.add_columns(QStringLiteral("temp_sale2"), cols);
    });
}

RunReport interest(Db& db) {
    return run_steps(db, [](Steps& s) {
        for_firms(kFixedFirms, [&](int n) {
            s.add_columns(per_firm_table(QStringLiteral("cash"), n), {dbl(QStringLiteral("interest"))}, {}, yes_no({}));
        });
    });
}

RunReport cash_load(Db& db) {
    return run_steps(db, [](Steps& s) {
        const Confirm ask = yes_no(QStringLiteral("D"));
        for_firms(kFixedFirms, [&](int n) {
            s.add_columns(per_firm_table(QStringLiteral("b1_"), n), {integer(QStringLiteral("tot_item"), 10)}, {}, ask);
            const QString clear = QStringLiteral("update %1 set cash_code = '' , cash_name = '' where client_code <> 'CASHSALE'")
                                      .arg(per_firm_table(QStringLiteral("sale"), n));
            if (ask(clear))
                s.exec(clear);
            else
                s.pass_over(QStringLiteral("declined: ") + clear);
        });
    });
}

RunReport stk_exp_truck_no(Db& db) {
    return run_steps(db, [](Steps& s) {
        add_family_first(s, {QStringLiteral("stk_exp")}, {text_column(QStringLiteral("truck_no"), 50)});
    });
}

RunReport crate_open(Db& db) {
    return run_steps(db, [](Steps& s) {
        auto ask = [](const QString& text) {
            return [text](const QString&) {
                return msg_box(text, vbYesNo, vbNoIcon, QStringLiteral("Crate Entry")) == vbYes;
            };
        };
        s.add_columns(QStringLiteral("packing"), {integer(QStringLiteral("opening"), 10)}, {}, ask(QStringLiteral("Packing add")));
        s.add_columns(QStringLiteral("item"), {integer(QStringLiteral("opening"), 10)}, {}, ask(QStringLiteral("Item add")));
    });
}

RunReport widen_arrival_item(Db& db) {
    return run_steps(db, [](Steps& s) {
        s.change_columns(per_firm_table(QStringLiteral("stock1"), firm_no), {text_column(QStringLiteral("item"), 100)});
    });
}

RunReport f17(Db& db) {
    return run_steps(db, [](Steps& s) {
        const QStringList tables = {QStringLiteral("led_out"), QStringLiteral("led_outs")};
        for (const QString& t : tables) s.drop_column(t, QStringLiteral("f17"));
        for (const QString& t : tables)
            s.add_columns(t, {{QStringLiteral("f17"), QStringLiteral("INT(4) NOT NULL AUTO_INCREMENT PRIMARY KEY")}},
                          QStringLiteral("AFTER `f16`"));
    });
}

RunReport advance(Db& db) {
    return run_steps(db, [](Steps& s) {
        for (int firm : {2, 1})
            s.change_columns(per_firm_table(QStringLiteral("stock2"), firm), {text_column(QStringLiteral("Lot_no"), 100)});
        s.add_columns(QStringLiteral("client_open"), {integer(QStringLiteral("extra"), 1)});
        const QStringList dues = {QStringLiteral("dddd"), QStringLiteral("dddd1"), QStringLiteral("due_new"),
                                  QStringLiteral("out_view"), QStringLiteral("sin_view")};
        for (const QString& t : dues)
            s.add_columns(t, {{QStringLiteral("id"), QStringLiteral("INT(20) NOT NULL AUTO_INCREMENT PRIMARY KEY")}});
        for (const QString& t : dues) s.add_columns(t, {dbl(QStringLiteral("advance"))});
    });
}

RunReport cold_rent(Db& db) {
    return run_steps(db, [](Steps& s) { add_family_first(s, {QStringLiteral("exp_ratio")}, {dbl(QStringLiteral("cold_rent"))}); });
}

RunReport cash_extra(Db& db) {
    return run_steps(db, [](Steps& s) {
        add_family_first(s, {QStringLiteral("cash")}, {decimal(QStringLiteral("interest"), 20, 2)});
        add_family_first(s, {QStringLiteral("cash")}, {decimal(QStringLiteral("extra"), 20, 2)});
    });
}

RunReport cash_nift(Db& db) {
    return run_steps(db, [](Steps& s) { add_family_first(s, {QStringLiteral("cash")}, {text_column(QStringLiteral("nift_date"), 11)}); });
}

RunReport led_type(Db& db) {
    return run_steps(db, [](Steps& s) {
        s.add_columns(QStringLiteral("setup"), {integer(QStringLiteral("led_type"), 1)});
        s.exec(QStringLiteral("update setup set led_type = 1"));
    });
}

RunReport f22(Db& db) {
    return run_steps(db, [](Steps& s) {
        for (const char* col : {"f22", "f23"})
            for (const char* t : {"led_out", "led_outs"}) s.add_columns(QLatin1String(t), {text_column(QLatin1String(col), 10)});
    });
}

RunReport client_open_amount(Db& db) {
    return run_steps(db, [](Steps& s) { s.change_columns(QStringLiteral("client_open"), {decimal(QStringLiteral("amount"), 20, 2)}); });
}

RunReport link_code(Db& db) {
    // The comparison is exact: only the variant code WKH reaches firm 8.
    const int last = variant_code == QLatin1String("WKH") ? 8 : kFixedFirms;
    return run_steps(db, [last](Steps& s) {
        const QList<Column> cols = {text_column(QStringLiteral("sub_name"), 100), integer(QStringLiteral("link"), 1)};
        for_firms(last, [&](int n) {
            for (const char* base : {"stock2", "sale", "careto", "careti", "caretr", "bikri"})
                s.add_columns(per_firm_table(QLatin1String(base), n), cols);
        });
    });
}

RunReport sub_led_link(Db& db) {
    return run_steps(db, [](Steps& s) {
        s.add_columns(QStringLiteral("sub_led"), {integer(QStringLiteral("link"), 1), text_column(QStringLiteral("LINK_CODE"), 50)});
    });
}

RunReport add_user_charge(Db& db) {
    return run_steps(db, [](Steps& s) {
        const QList<Column> cols = {decimal(QStringLiteral("user_charge"), 20, 2)};
        add_family_first(s,
                         {QStringLiteral("sale"), QStringLiteral("bikri"), QStringLiteral("careto"), QStringLiteral("caretr"),
                          QStringLiteral("careti"), QStringLiteral("load"), QStringLiteral("trans")},
                         cols);
        for (const char* t : {"temp_sale", "temp_sale1", "temp_sale2"}) s.add_columns(QLatin1String(t), cols);
    });
}

RunReport pur_exp_auto(Db& db) {
    return run_steps(db, [](Steps& s) { add_family_first(s, {QStringLiteral("stock1")}, {integer(QStringLiteral("pur_Exp_auto"), 1)}); });
}

RunReport disc_decimal(Db& db) {
    return run_steps(db, [](Steps& s) { s.change_columns(QStringLiteral("aprint"), {decimal(QStringLiteral("disc"), 20, 3)}); });
}

RunReport language(Db& db) {
    return run_steps(db, [](Steps& s) {
        s.drop_column(QStringLiteral("setup"), QStringLiteral("language"));
        s.add_columns(QStringLiteral("setup"), {integer(QStringLiteral("language"), 1)});
    });
}

RunReport item_wise_tax(Db& db) {
    return run_steps(db, [](Steps& s) {
        const QList<Column> rates = {decimal(QStringLiteral("comm"), 10, 2), decimal(QStringLiteral("mtax"), 10, 2)};
        s.add_columns(QStringLiteral("item"), rates);
        s.add_columns(QStringLiteral("packing"), rates);
        s.add_columns(QStringLiteral("item"), {decimal(QStringLiteral("bardana"), 10, 2)});
        s.add_columns(QStringLiteral("packing"), {decimal(QStringLiteral("bardana"), 10, 2)});
    });
}

RunReport dues_columns(Db& db) {
    return run_steps(db, [](Steps& s) {
        const Column mobile1 = text_column(QStringLiteral("mobile1"), 12), mobile2 = text_column(QStringLiteral("mobile2"), 12);
        for (const char* t : {"dddd", "dddd1", "sin_view", "out_view"})
            s.add_columns(QLatin1String(t), {text_column(QStringLiteral("code"), 50), mobile1, mobile2});
        s.add_columns(QStringLiteral("msumm"), {mobile1, mobile2});
        s.add_columns(QStringLiteral("mdet"), {decimal(QStringLiteral("advance"), 20, 2), mobile1, mobile2});
    });
}

RunReport caret_view_days(Db& db) {
    return run_steps(
        db,
        [](Steps& s) {
            for (const char* t : {"caret_dddd", "caret_view"})
                s.add_columns(QLatin1String(t), {number_column(QStringLiteral("days"), QStringLiteral("BIGINT(10)")),
                                                 integer(QStringLiteral("mark"), 1)});
        },
        QStringLiteral("Over"));
}

RunReport majuri_two(Db& db) {
    return run_steps(db, [](Steps& s) { s.add_columns(QStringLiteral("setup"), {decimal(QStringLiteral("majuri_two"), 10, 2)}); });
}

RunReport marka_width(Db& db) {
    const int last = setup_int(QStringLiteral("tot_firms"));
    return run_steps(db, [last](Steps& s) {
        for_firms(last, [&](int n) {
            for (const char* base : {"load", "sale"})
                s.change_columns(per_firm_table(QLatin1String(base), n), {text_column(QStringLiteral("marka"), 100)});
        });
    });
}

RunReport split_date(Db& db) {
    return run_steps(db, [](Steps& s) {
        s.add_columns(QStringLiteral("setup"), {text_column(QStringLiteral("split_date"), 10)});
        s.exec(QStringLiteral("update setup set split_date = '31/03/2017'"));
    });
}

RunReport aadhar(Db& db) {
    return run_steps(db, [](Steps& s) {
        s.add_columns(QStringLiteral("tbl_client"), {text_column(QStringLiteral("aadhar"), 20)});
        s.add_columns(QStringLiteral("tbl_client"), {integer(QStringLiteral("dupl"), 20)});
    });
}

RunReport mobile_width(Db& db) {
    return run_steps(db, [](Steps& s) { s.change_columns(QStringLiteral("caret_party"), {text_column(QStringLiteral("mobile"), 15)}); });
}

RunReport caret_party(Db& db) {
    return run_steps(db, [](Steps& s) {
        s.add_columns(QStringLiteral("caret_party"), {text_column(QStringLiteral("family_code"), 20), text_column(QStringLiteral("tin"), 10)});
    });
}

RunReport update_new_multi(Db& db) {
    return run_steps(db, [](Steps& s) {
        for_firms(kFixedFirms, [&](int n) {
            s.add_columns(per_firm_table(QStringLiteral("stock2"), n), {decimal(QStringLiteral("rate"), 20, 2)}, QStringLiteral("AFTER `bag`"));
        });
    });
}

RunReport create_width(Db& db) {
    return run_steps(db, [](Steps& s) {
        for_firms(kFixedFirms, [&](int n) {
            const QString caretr = per_firm_table(QStringLiteral("caretr"), n);
            s.change_columns(caretr, {text_column(QStringLiteral("client_code"), 100), text_column(QStringLiteral("name"), 200)});
            // A receipt without a name is left alone (it would take a nameless party's code).
            s.exec(QStringLiteral("update %1 a, tbl_client b set a.client_code = b.code "
                                  "where length(a.name) > 0 and a.name = b.name")
                       .arg(quoted_identifier(caretr)));
        });
    });
}

RunReport new_year_open(Db& db) {
    return run_steps(db, [](Steps& s) {
        s.add_columns(QStringLiteral("nyear_open"), {integer(QStringLiteral("id"), 10)}, QStringLiteral("FIRST"));
    });
}

} // namespace tavro::maintenance
