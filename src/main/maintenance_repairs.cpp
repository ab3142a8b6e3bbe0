#include "main/maintenance_repairs.h"

#include <QSqlQuery>

#include "core/lot_charges.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "entry/settlement/completion.h"
#include "platform/app/end_program.h"
#include "platform/dialogs/dialogs.h"

namespace tavro::maintenance {
namespace {

constexpr int kFixedFirms = 7;

// The quoted per-firm table of a fixed base name.
QString T(const char* base, int firm) { return quoted_identifier(per_firm_table(QLatin1String(base), firm)); }

int total_firms() { return setup_int(QStringLiteral("tot_firms")); }

// One row per arrival number of a line table: (stk_no, sum of column).
QString sums_by_arrival(const QString& table, const char* column) {
    return QStringLiteral("(select stk_no, sum(%1) as amt from %2 group by stk_no)").arg(QLatin1String(column), table);
}

// A sale line's date as a date (NULL when it does not read as day/month/year).
const char* const kLineDate = "str_to_date(`date`, '%d/%m/%Y')";

// Fills the firm's stk_exp from its lots: one row per arrival number with the sums.
void fill_stock_expenses(Steps& s, int n) { s.exec(settle::stock_expense_rows_sql(T("stk_exp", n), T("stock2", n), false)); }

} // namespace

// ---- Arrivals and sale lines -------------------------------------------------------------------

RunReport sale_type(Db& db) {
    return run_steps(db, [](Steps& s) {
        for_firms(kFixedFirms, [&](int n) {
            for (int flag : {1, 0})
                s.exec(QStringLiteral("update %1 a, %2 b set a.sale_type = %3 where a.stk_no = b.stk_no and b.pur_flag = %3")
                           .arg(T("sale", n), T("stock1", n))
                           .arg(flag));
        });
    });
}

RunReport zu_error(QStringList& listed, Db& db) {
    listed.clear();
    return run_steps(db, [&](Steps& s) {
        const QString stock1 = T("stock1", firm_no), stock2 = T("stock2", firm_no);
        s.exec(QStringLiteral("update %1 set date_stamp = '0'").arg(stock1));
        s.exec(QStringLiteral("update %1 a, %2 b set a.date_stamp = '1' where b.s_no = a.stk_no").arg(stock1, stock2));
        QSqlQuery q = s.db().query(
            QStringLiteral("select stk_no from %1 where left(trim(date_stamp), 1) = '0' order by stk_no").arg(stock1));
        while (q.next()) listed << q.value(0).toString();
        if (listed.isEmpty()) {
            msg_box(QStringLiteral("No Error Found"), vbOKOnly, vbInformation, QStringLiteral("Data Error Check"));
            s.exec(QStringLiteral("update %1 set date_stamp = '0'").arg(stock1));
            return;
        }
        const QString sale = T("sale", firm_no), stk_exp = T("stk_exp", firm_no);
        QStringList copied;
        for (const char* c : {"majuri", "post", "sutli", "bank_exp", "transport", "misc", "advance", "cold_bhada",
                              "cold_majuri", "cold_truck_load", "cold_truck_unload", "bardana", "truck_rokra"})
            copied << QStringLiteral("a.%1 = b.%1").arg(QLatin1String(c));
        for (const QString& entry : listed) {
            const qint64 n = entry.toLongLong();
            s.exec(QStringLiteral("insert into %1 (s_no, sub_code) values (?, 'NO-SUB')").arg(stock2), {n});
            s.exec(QStringLiteral("update %1 a, %2 b set a.item = b.item_code, a.lot_no = b.lot_id, a.packing = b.pkg_code, "
                                  "a.quality = 'good' where a.s_no = ? and b.stk_no = ?")
                       .arg(stock2, sale),
                   {n, n});
            s.exec(QStringLiteral("update %1 a, %2 b set a.party = b.party, a.truck_no = b.truck_no, a.`date` = b.`date`, "
                                  "a.f_Date = b.date_comp, %3, a.interst = b.interest, a.comm_ret = 1 "
                                  "where a.s_no = ? and b.stk_no = ?")
                       .arg(stock2, stk_exp, copied.join(QStringLiteral(", "))),
                   {n, n});
        }
    });
}

namespace {
void set_load_customer_names(Steps& s, int n) {
    s.exec(QStringLiteral("update %1 a, tbl_client b set a.unique_code = b.name "
                          "where a.pursale_type = 'LOAD' and b.code = a.load_cust")
               .arg(T("sale", n)));
}
} // namespace

RunReport load_customer_names(Db& db) {
    return run_steps(db, [](Steps& s) { for_firms(kFixedFirms, [&](int n) { set_load_customer_names(s, n); }); });
}

RunReport test_re(Db& db) {
    return run_steps(db, [](Steps& s) { set_load_customer_names(s, firm_no); }, QStringLiteral("Over"));
}

RunReport completion_dates(Db& db) {
    return run_steps(db, [](Steps& s) {
        // The last sale line's date of each arrival: the latest that reads as a date.
        s.exec(QStringLiteral("update %1 a join (select stk_no, max(%3) as last_date from %2 group by stk_no) d "
                              "on a.stk_no = d.stk_no set a.date_r = date_format(d.last_date, '%d/%m/%Y') "
                              "where a.stk_comp = 1 and d.last_date is not null")
                   .arg(T("stock1", firm_no), T("sale", firm_no), QLatin1String(kLineDate)));
    });
}

RunReport net_proceeds_stamps(Db& db) {
    return run_steps(db, [](Steps& s) {
        for_firms(kFixedFirms, [&](int n) {
            s.exec(QStringLiteral("update %1 set f_date_stamp = '', date_stamp = ''").arg(T("stock1", n)));
        });
        for_firms(kFixedFirms, [&](int n) {
            const QString stock1 = T("stock1", n);
            s.exec(QStringLiteral("update %1 a join %2 d on a.stk_no = d.stk_no set a.date_stamp = d.amt")
                       .arg(stock1, sums_by_arrival(T("sale", n), "amt")));
            s.exec(QStringLiteral("update %1 a join %2 d on a.stk_no = d.stk_no set a.f_date_stamp = d.amt")
                       .arg(stock1, sums_by_arrival(T("bikri", n), "amt")));
            s.exec(QStringLiteral("update %1 set f_date_stamp = f_date_stamp - tot_exp where length(f_date_stamp) > 0").arg(stock1));
            s.exec(QStringLiteral("update %1 set date_stamp = date_stamp - tot_exp where length(date_stamp) > 0").arg(stock1));
        });
        for_firms(kFixedFirms, [&](int n) {
            s.exec(QStringLiteral("update %1 set f_date_stamp = '' where stk_comp = 1 and length(date_stamp) > 0 "
                                  "and f_date_stamp = date_stamp")
                       .arg(T("stock1", n)));
        });
    });
}

RunReport bags_sold(Db& db) {
    return run_steps(db, [](Steps& s) {
        const QString stock1 = T("stock1", firm_no), sale = T("sale", firm_no);
        const bool any = s.db().scalar(QStringLiteral("select count(*) from %1").arg(sale)).toLongLong() > 0;
        s.exec(QStringLiteral("update %1 a join %2 d on a.stk_no = d.stk_no set a.bag_sold = d.amt")
                   .arg(stock1, sums_by_arrival(sale, "bag")));
        if (any) s.exec(QStringLiteral("update %1 set stk_comp = 1 where bag_sold = lot_no").arg(stock1));
    });
}

RunReport stk_exp_all(const Progress& progress, Db& db) {
    return run_steps(db, [&](Steps& s) {
        if (setup_text(QStringLiteral("firm_code")).trimmed() == QLatin1String("VQD") && fin_start_year >= 2019) {
            s.exec(QStringLiteral("update %1 set agent_charge = 0").arg(T("stock2", firm_no)));
            recompute_lot_charges_in_firm(0, firm_no, s.db());
            s.report().ran << QStringLiteral("(lot rounding recomputed for firm %1)").arg(firm_no);
        }
        s.drop_column(QStringLiteral("mtemp_sale_led"), QStringLiteral("id"));
        s.add_columns(QStringLiteral("mtemp_sale_led"), {number_column(QStringLiteral("id"), QStringLiteral("BIGINT(10)"))},
                      QStringLiteral("FIRST"));

        const bool separate = setup_int(QStringLiteral("stk_Exp_seperate")) != 0;
        const bool bikri_stamps = variant_code == QLatin1String("TQZ") || variant_code == QLatin1String("ZU");
        for (int n = 1; n <= total_firms(); ++n) {
            const QString stk = T("stk_exp", n);
            if (!separate) {
                // Expenses are not kept apart: the summaries are emptied and that is all.
                s.exec(QStringLiteral("delete from %1").arg(stk));
                return;
            }
            s.exec(QStringLiteral("delete from %1").arg(stk));
            fill_stock_expenses(s, n);
            s.exec(QStringLiteral("update %1 a, %2 b set a.`date` = b.`date`, a.party = b.f_name, a.truck_no = b.truck_no, "
                                  "a.item = b.item, a.stk_comp = b.stk_comp, a.pur_flag = b.pur_flag where a.stk_no = b.stk_no")
                       .arg(stk, T("stock1", n)));
            s.exec(QStringLiteral("update %1 a join %2 d on a.stk_no = d.stk_no set a.gross_sale = d.amt")
                       .arg(stk, sums_by_arrival(T("sale", n), "amt")));
            s.exec(QStringLiteral("update %1 set tot_Exp = majuri + post + sutli + bank_exp + transport + misc + advance + "
                                  "cold_bhada + cold_majuri + cold_truck_load + cold_truck_unload + interest + bardana + "
                                  "truck_rokra")
                       .arg(stk));
            s.exec(QStringLiteral("update %1 set net_sale = gross_sale - tot_Exp").arg(stk));
            if (bikri_stamps)
                s.exec(QStringLiteral("update %1 a join %2 d on a.stk_no = d.stk_no set a.f_date_stamp = d.amt")
                           .arg(T("stock1", n), sums_by_arrival(T("bikri", n), "amt")));
        }

        // The last sale date of every arrival of the current firm, as the line holds it: one
        // statement per table instead of three per arrival (a busy year has thousands of them).
        const QString stk = T("stk_exp", firm_no), sale = T("sale", firm_no), stock1 = T("stock1", firm_no);
        const QString last_dates =
            QStringLiteral("(select stk_no, `date` from (select stk_no, `date`, row_number() over "
                           "(partition by stk_no order by %2 desc, id desc) as rn from %1) l where rn = 1)")
                .arg(sale, QLatin1String(kLineDate));
        s.exec(QStringLiteral("update %1 a join %2 d on a.stk_no = d.stk_no set a.date_comp = d.`date`").arg(stk, last_dates));
        s.exec(QStringLiteral("update %1 a join %2 d on a.stk_no = d.stk_no join %3 e on e.stk_no = a.stk_no "
                              "set a.date_r = d.`date`")
                   .arg(stock1, last_dates, stk));
        // The caption still walks through the arrivals treated, ending on the last.
        if (progress) {
            QSqlQuery q = s.db().query(QStringLiteral("select stk_no from %1 order by stk_no").arg(stk));
            while (q.next()) progress(QString::number(q.value(0).toLongLong()));
        }
        msg_box(QStringLiteral("Over Today Work"));
    });
}

RunReport bikri_sale_mis(Db& db) {
    return run_steps(db, [](Steps& s) {
        if (setup_text(QStringLiteral("firm_code")).trimmed() != QLatin1String("ZU")) {
            s.pass_over(QStringLiteral("firm code is not ZU"));
            return;
        }
        const QString stock2 = T("stock2", firm_no);
        s.exec(QStringLiteral("update %1 set tot_exp = majuri + post + sutli + bank_exp + misc + transport + advance + "
                              "interst + cold_bhada + cold_majuri + cold_truck_load + cold_truck_unload + bardana")
                   .arg(stock2));
        // Lots without expenses that are marked complete take their arrival's expenses of the
        // multi-party sale mode (truck_rokra of one lot of it, the others summed).
        QStringList sums, sets;
        for (const char* c : {"transport", "majuri", "post", "sutli", "bank_exp", "bardana", "misc", "advance", "interst",
                              "cold_majuri", "cold_bhada", "cold_truck_load", "cold_truck_unload", "agent_charge"}) {
            sums << QStringLiteral("coalesce(sum(%1), 0) as %1").arg(QLatin1String(c));
            sets << QStringLiteral("a.%1 = d.%1").arg(QLatin1String(c));
        }
        sums << QStringLiteral("coalesce(max(truck_rokra), 0) as truck_rokra");
        sets << QStringLiteral("a.truck_rokra = d.truck_rokra");
        s.exec(QStringLiteral("update %1 a join (select s_no, %2 from %3 group by s_no) d on a.s_no = d.s_no "
                              "set %4 where a.tot_exp = 0 and a.comm_ret = 1")
                   .arg(stock2, sums.join(QStringLiteral(", ")), T("bstock2", firm_no), sets.join(QStringLiteral(", "))));
    });
}

RunReport cash_discount_2(Db& db) {
    return run_steps(db, [](Steps& s) {
        if (setup_int(QStringLiteral("cash_disc_2")) == 0) {
            s.pass_over(QStringLiteral("\"Flat Cash Discount 2%\" is not ticked"));
            return;
        }
        for_firms(kFixedFirms, [&](int n) {
            s.exec(QStringLiteral("update %1 set disc = amt * 2 / 100 where client_code = 'CASHSALE'").arg(T("sale", n)));
        });
    });
}

RunReport special_after_split(Db& db) {
    return run_steps(db, [](Steps& s) {
        for_firms(kFixedFirms, [&](int n) {
            const QString sale = T("sale", n);
            s.exec(QStringLiteral("update %1 set client_code = 'SPECIAL-5' where client_code = 'SPECIAL' "
                                  "and %2 > str_to_date('21/09/2019', '%d/%m/%Y')")
                       .arg(sale, QLatin1String(kLineDate)));
            s.exec(QStringLiteral("update %1 a, tbl_client b set a.name = b.name "
                                  "where a.client_code = 'SPECIAL-5' and b.code = 'SPECIAL-5'")
                       .arg(sale));
        });
    });
}

RunReport stk_exp_update(Db& db) {
    return run_steps(db, [](Steps& s) {
        const bool separate = setup_int(QStringLiteral("stk_Exp_seperate")) != 0;
        for (int n = 1; n <= kFixedFirms; ++n) {
            const QString stk = T("stk_exp", n);
            s.exec(QStringLiteral("delete from %1").arg(stk));
            if (!separate) return;
            s.exec(QStringLiteral("insert into %1 (stk_no, majuri, transport, post, sutli, misc, bank_exp, bardana, cold_bhada) "
                                  "select s_no, sum(majuri), sum(transport), sum(post), sum(sutli), sum(misc), sum(bank_exp), "
                                  "sum(bardana), sum(interst) from %2 group by s_no")
                       .arg(stk, T("stock2", n)));
            s.exec(QStringLiteral("update %1 a, %2 b set a.`date` = b.`date` where a.stk_no = b.stk_no").arg(stk, T("stock1", n)));
        }
    });
}

// ---- Parties and openings ----------------------------------------------------------------------

RunReport opening_repair(Db& db) {
    const QString stamped = other_year_databases().opening_stamp;
    return run_steps(db, [&](Steps& s) {
        s.exec(QStringLiteral("update client_open set date_r = '0' where length(date_r) = 0"));
        s.exec(QStringLiteral("update client_open a , tbl_client b set a.name = b.name where a.client_id = b.code"));
        s.exec(QStringLiteral("UPDATE %1 SET `date_stamp` = '01/04/2013'")
                   .arg(qualified_table(stamped, QStringLiteral("client_open"))));
    });
}

RunReport lost_farmers(Db& db) {
    RunReport report = run_steps(db, [](Steps& s) {
        const QString fix_group = QStringLiteral("update tbl_client set client_group = 'J61' where client_group = 'J61;'");
        s.exec(fix_group);
        // The farmer codes of the arrivals that no party row holds, each once, with the name of
        // the arrival of the highest firm that names it. Arrivals without a farmer code make none.
        s.exec(QStringLiteral("drop temporary table if exists lost_farmer_work"));
        s.exec(QStringLiteral("create temporary table lost_farmer_work (`code` VARCHAR(100) NOT NULL DEFAULT '', "
                              "`name` VARCHAR(200) NOT NULL DEFAULT '')"));
        const int last = total_firms();
        QStringList codes;
        for (int n = 1; n <= last; ++n) codes << QStringLiteral("select g_ldgr as code from %1").arg(T("stock1", n));
        if (!codes.isEmpty()) {
            s.exec(QStringLiteral("insert into lost_farmer_work (code) select distinct u.code from (%1) u "
                                  "where length(trim(u.code)) > 0 "
                                  "and not exists (select 1 from tbl_client c where c.code = u.code)")
                       .arg(codes.join(QStringLiteral(" union all "))));
        }
        for (int n = 1; n <= last; ++n)
            s.exec(QStringLiteral("update lost_farmer_work a, %1 b set a.name = b.f_name where b.g_ldgr = a.code").arg(T("stock1", n)));
        msg_box(QStringLiteral("Over"));
        s.exec(QStringLiteral("insert into tbl_client (code, name, client_group, acc_group) "
                              "select code, name, 'C54', 'FARMERS' from lost_farmer_work"));
        msg_box(QStringLiteral("Done"));
        s.exec(fix_group);
        s.exec(QStringLiteral("drop temporary table if exists lost_farmer_work"));
    });
    // The program ends after this repair, so that every screen starts again from the masters.
    if (report.completed()) end_program();
    return report;
}

RunReport adv_src_duplicates(const Progress& progress, Db& db) {
    return run_steps(db, [&](Steps& s) {
        QStringList codes;
        {
            QSqlQuery q = s.db().query(QStringLiteral(
                "select Adv_Src_Code from adv_src group by Adv_Src_Code having count(*) > 1 order by Adv_Src_Code"));
            while (q.next()) codes << q.value(0).toString();
        }
        if (codes.isEmpty()) return;
        for (const QString& code : codes) {
            const QVariant first = s.db().scalar(QStringLiteral("select min(id) from adv_src where Adv_Src_Code = ?"), {code});
            const QString del = QStringLiteral("delete from adv_src where Adv_Src_Code = ? and id <> ?");
            if (progress) progress(QStringLiteral("delete from adv_src where Adv_Src_Code = '%1' and id <> %2").arg(code, first.toString()));
            s.exec(del, {code, first});
        }
        msg_box(QStringLiteral("Over"));
    });
}

RunReport group_update(Db& db) {
    return run_steps(db, [](Steps& s) {
        s.exec(QStringLiteral("update tbl_client a , acgroup b set a.acc_group = b.parnam where a.client_group = b.ordno"));
    });
}

RunReport all_code(Db& db) {
    return run_steps(db, [](Steps& s) {
        s.exec(QStringLiteral("update tbl_client set balance = 0 "));
        // Later firms than the fixed seven are marked too where their tables exist, so that no
        // customer with lines only there is deleted.
        const int last = std::max(kFixedFirms, total_firms());
        for (int n = 1; n <= last; ++n) {
            const bool required = n <= kFixedFirms;
            auto mark = [&](const char* base, const char* column) {
                const QString table = per_firm_table(QLatin1String(base), n);
                if (!required && !s.table_exists(table)) return;
                s.exec(QStringLiteral("update tbl_client a, %1 b set a.balance = 1 where a.code = b.%2")
                           .arg(quoted_identifier(table), QLatin1String(column)));
            };
            for (const char* base : {"sale", "careti", "caretr", "careto"}) mark(base, "client_code");
            mark("cash", "debit_acc");
            mark("cash", "credit_acc");
        }
        s.exec(QStringLiteral("update tbl_client a , client_open    b  set a.balance = 1 where a.code = b.client_id"));
        s.exec(QStringLiteral("delete from tbl_client where balance = 0 and client_group = 'J61'"));
    });
}

RunReport name_update(Db& db) {
    return run_steps(
        db,
        [](Steps& s) {
            // A buyer's name wins over a farmer's; a party named in one firm is not looked up in
            // the later ones.
            for_firms(6, [&](int n) {
                s.exec(QStringLiteral("update tbl_client a, %1 b set a.name = b.name "
                                      "where length(a.name) = 0 and b.client_code = a.code and length(b.name) > 0")
                           .arg(T("sale", n)));
                s.exec(QStringLiteral("update tbl_client a, %1 b set a.name = b.f_name "
                                      "where length(a.name) = 0 and b.g_ldgr = a.code")
                           .arg(T("stock1", n)));
            });
        },
        QStringLiteral("over"));
}

RunReport sender(Db& db) {
    return run_steps(db, [](Steps& s) {
        s.exec(QStringLiteral("delete from tbl_client where client_group = 'C57'"));
        QStringList codes;
        for_firms(6, [&](int n) { codes << QStringLiteral("select s_code as code from %1").arg(T("stock1", n)); });
        // Arrivals without a sender make no party; a code another party holds is left to it (a
        // party code is held once).
        s.exec(QStringLiteral("insert into tbl_client (code, client_group) select distinct u.code, 'C57' from (%1) u "
                              "where length(trim(u.code)) > 0 and not exists (select 1 from tbl_client c where "
                              "c.code = u.code)")
                   .arg(codes.join(QStringLiteral(" union all "))));
        for_firms(6, [&](int n) {
            s.exec(QStringLiteral("update tbl_client a, %1 b set a.name = b.s_name where length(a.name) = 0 and a.code = b.s_code")
                       .arg(T("stock1", n)));
        });
    });
}

RunReport remove_duplicate(Db& db) {
    return run_steps(db, [](Steps& s) {
        const QString held_twice = QStringLiteral("(select code, min(id) as first_id from tbl_client group by code having count(*) > 1)");
        s.exec(QStringLiteral("update tbl_client set dupl = 0"));
        const int rows = s.exec(QStringLiteral("update tbl_client a join %1 d on a.code = d.code set a.dupl = 1").arg(held_twice));
        if (rows == 0) return;
        s.exec(QStringLiteral("update tbl_client a join %1 d on a.id = d.first_id set a.dupl = 2").arg(held_twice));
        s.exec(QStringLiteral("delete from tbl_client where dupl = 1"));
        msg_box(QStringLiteral("Over"));
    });
}

RunReport tel_no_update(Db& db) {
    return run_steps(
        db,
        [](Steps& s) {
            s.exec(QStringLiteral("update tbl_Client a , old_client b set a.short_code = b.short_code "
                                  "where a.code = b.code and length(a.short_code) = 0 "));
        },
        QStringLiteral("over"));
}

// ---- The voucher names check -------------------------------------------------------------------

std::vector<VoucherNameMismatch> voucher_name_mismatches(bool debit_side, Db& db) {
    const QString acc = debit_side ? QStringLiteral("debit_acc") : QStringLiteral("credit_acc");
    const QString name = debit_side ? QStringLiteral("dname") : QStringLiteral("cname");
    const QString amt = debit_side ? QStringLiteral("debit_amt") : QStringLiteral("credit_amt");
    QSqlQuery q = db.query(QStringLiteral("select b.code, b.name, a.type, a.voc_no, a.%2, a.%3, a.%4 from %1 a, tbl_client b "
                                          "where a.%2 = b.code and a.%3 <> b.name order by a.id")
                               .arg(T("cash", firm_no), acc, name, amt));
    std::vector<VoucherNameMismatch> out;
    while (q.next()) {
        out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                       q.value(4).toString(), q.value(5).toString(), q.value(6).toString()});
    }
    return out;
}

RunReport repair_voucher_codes(Db& db) {
    return run_steps(
        db,
        [](Steps& s) {
            const QString cash = T("cash", firm_no);
            // A line without a stored name keeps its code (it would take a nameless party's).
            s.exec(QStringLiteral("update %1 a, tbl_client b set a.debit_acc = b.code "
                                  "where length(trim(a.dname)) > 0 and trim(a.dname) = trim(b.name)")
                       .arg(cash));
            s.exec(QStringLiteral("update %1 a, tbl_client b set a.credit_acc = b.code "
                                  "where length(trim(a.cname)) > 0 and trim(a.cname) = trim(b.name)")
                       .arg(cash));
        },
        QStringLiteral("Repaired"));
}

// ---- The arrival-number check ------------------------------------------------------------------

std::vector<qint64> lot_arrival_numbers(Db& db) {
    std::vector<qint64> out;
    QSqlQuery q = db.query(QStringLiteral("select distinct s_no from %1 order by s_no").arg(T("stock2", firm_no)));
    while (q.next()) out.push_back(q.value(0).toLongLong());
    return out;
}

QString missing_between(qint64 a, qint64 b) {
    // A mistyped arrival number can open a gap of millions: the cell names the first thousand.
    constexpr qint64 kMostShown = 1000;
    QString text;
    for (qint64 n = a + 1; n < b; ++n) {
        if (n - a > kMostShown) {
            text += QStringLiteral("...");
            break;
        }
        text += QString::number(n);
    }
    return text;
}

} // namespace tavro::maintenance
