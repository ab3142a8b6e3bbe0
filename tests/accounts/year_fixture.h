#pragma once
// The worked year of a small office (one firm): accounts and groups, openings, three arrivals
// (one sold out in April, one bought, one of March completed on the 30th), their sales, lot
// expenses and vouchers; and the request of a balance-screen run on it.
#include <QDir>
#include <QFile>

#include "accounts/balance_statement.h"
#include "core/procedure_fixture.h"
#include "core/state.h"
#include "support/test_env.h"

namespace tavro::year {

using namespace tavro::fixture;

inline const QString kYearEnd = QStringLiteral("31/03/2021");
inline const QString kBeforeCompletion = QStringLiteral("27/03/2021");

inline void group(const QString& ordno, const QString& name) {
    insert(QStringLiteral("acgroup"), {{"ordno", ordno}, {"parnam", name}});
}

inline void account(const QString& code, const QString& name, const QString& grp, const QString& family = {}) {
    party(code, grp, {{"name", name}, {"acc_group", grp}, {"family_code", family}});
}

inline void sale(const QString& date, const QString& customer, int stk_no, double amt, double comm, double mtax,
                 double loading, int sale_type = 0) {
    line(QStringLiteral("sale"), 1,
         {{"date", date}, {"client_code", customer}, {"stk_no", stk_no}, {"amt", amt}, {"gross_amt", amt}, {"comm", comm},
          {"mtax", mtax}, {"loading", loading}, {"net_amt", amt + comm + mtax + loading}, {"sale_type", sale_type}});
}

inline void voucher(const QString& date, const QString& debit, const QString& credit, double amount, QVariantMap more = {}) {
    more.insert(QStringLiteral("vdate"), date);
    more.insert(QStringLiteral("debit_acc"), debit);
    more.insert(QStringLiteral("credit_acc"), credit);
    more.insert(QStringLiteral("debit_amt"), amount);
    more.insert(QStringLiteral("credit_amt"), amount);
    line(QStringLiteral("cash"), 1, more);
}

// An arrival: its header, its expense line and its per-arrival summary, completed on date_r.
inline void arrival(int stk_no, const QString& farmer, const QString& date, const QString& date_r, bool bought,
                    double gross, double majuri, double transport, double pur_net = 0) {
    const double exp = majuri + transport;
    line(QStringLiteral("stock1"), 1,
         {{"stk_no", stk_no}, {"date", date}, {"g_ldgr", farmer}, {"date_r", date_r}, {"pur_flag", bought ? 1 : 0},
          {"stk_comp", 1}, {"gross_sale", gross}, {"tot_exp", exp}, {"net_sale", gross - exp}, {"pur_net", pur_net}});
    if (exp != 0)
        line(QStringLiteral("stock2"), 1,
             {{"s_no", stk_no}, {"date", date}, {"comm_ret", 1}, {"majuri", majuri}, {"transport", transport}});
    line(QStringLiteral("stk_exp"), 1,
         {{"stk_no", stk_no}, {"party", farmer}, {"date", date}, {"date_comp", date_r}, {"gross_sale", gross},
          {"tot_Exp", exp}, {"net_sale", gross - exp}, {"stk_comp", 1}, {"pur_flag", bought ? 1 : 0}, {"majuri", majuri},
          {"transport", transport}});
}

inline void build_year() {
    settings({{"tot_firms", "1"}, {"round_off", "1"}});
    firm_no = 1;
    commission_firm = false;
    variant_code.clear();
    company_name = QStringLiteral("Tavro Traders");
    company_address1 = QStringLiteral("Main Market");
    db_conn.execute(QStringLiteral("INSERT INTO setup (code, split_date) VALUES (1, '31/03/2020')"));
    group(QStringLiteral("J61"), QStringLiteral("Sundry Debtors"));
    group(QStringLiteral("C54"), QStringLiteral("Farmers"));
    group(QStringLiteral("C51"), QStringLiteral("Suppliers"));
    group(QStringLiteral("Q"), QStringLiteral("Direct Expenses"));
    group(QStringLiteral("R"), QStringLiteral("Indirect Expenses"));
    group(QStringLiteral("K1"), QStringLiteral("Cash"));
    group(QStringLiteral("L1"), QStringLiteral("Capital"));
    account(QStringLiteral("CA3"), QStringLiteral("Cash"), QStringLiteral("K1"));
    account(QStringLiteral("CAP"), QStringLiteral("Capital"), QStringLiteral("L1"));
    account(QStringLiteral("NPRFLOSS"), QStringLiteral("Net Profit and Loss"), QStringLiteral("L1"));
    account(QStringLiteral("C1"), QStringLiteral("Customer One"), QStringLiteral("J61"));
    account(QStringLiteral("C2"), QStringLiteral("Customer Two"), QStringLiteral("J61"));
    account(QStringLiteral("C3"), QStringLiteral("Customer O'Neil"), QStringLiteral("J61"));
    account(QStringLiteral("F1"), QStringLiteral("Farmer One"), QStringLiteral("C54"));
    account(QStringLiteral("F2"), QStringLiteral("Farmer Two"), QStringLiteral("C54"));
    account(QStringLiteral("S1"), QStringLiteral("Supplier One"), QStringLiteral("C51"));
    account(QStringLiteral("RENT"), QStringLiteral("Rent"), QStringLiteral("R"));
    account(QStringLiteral("DISC"), QStringLiteral("Discount"), QStringLiteral("R"), QStringLiteral("DISC"));
    account(QStringLiteral("ROUND"), QStringLiteral("Round Off"), QStringLiteral("R"), QStringLiteral("ROUND"));
    for (const auto& [code, amount] : {std::pair{"CA3", 50000.0}, {"C1", 1000.0}, {"CAP", -51000.0}})
        insert(QStringLiteral("client_open"), {{"client_id", code}, {"firm", 1}, {"amount", amount}});
    arrival(1, QStringLiteral("F1"), QStringLiteral("05/04/2020"), QStringLiteral("10/04/2020"), false, 10000, 200, 400);
    arrival(2, QStringLiteral("S1"), QStringLiteral("12/04/2020"), QStringLiteral("15/04/2020"), true, 6000, 0, 0, 5000);
    arrival(3, QStringLiteral("F2"), QStringLiteral("20/03/2021"), QStringLiteral("30/03/2021"), false, 5000, 100, 150);
    sale(QStringLiteral("08/04/2020"), QStringLiteral("C1"), 1, 6000, 300, 60, 40);
    sale(QStringLiteral("10/04/2020"), QStringLiteral("C2"), 1, 4000, 200, 40, 20.50);   // day total 4260.50 -> 4261
    sale(QStringLiteral("15/04/2020"), QStringLiteral("C1"), 2, 6000, 0, 0, 0, 1);
    sale(QStringLiteral("25/03/2021"), QStringLiteral("C2"), 3, 3000, 150, 30, 0);
    sale(QStringLiteral("30/03/2021"), QStringLiteral("C3"), 3, 2000, 100, 20, 0);
    voucher(QStringLiteral("20/04/2020"), QStringLiteral("CA3"), QStringLiteral("C1"), 5990, {{"disc", 10}});
    voucher(QStringLiteral("25/04/2020"), QStringLiteral("F1"), QStringLiteral("CA3"), 9400);
    voucher(QStringLiteral("30/04/2020"), QStringLiteral("S1"), QStringLiteral("CA3"), 5000);
    voucher(QStringLiteral("01/05/2020"), QStringLiteral("RENT"), QStringLiteral("CA3"), 1200);
    voucher(QStringLiteral("10/05/2020"), QStringLiteral("CA3"), QStringLiteral("C2"), 4300, {{"d5", 39.50}});
}

inline BalanceStatementRun year_run(QChar kind, const QString& as_on, bool two_column = false) {
    BalanceStatementRun run;
    run.statement.kind = kind;
    run.statement.as_on = as_on;
    run.statement.firm = 1;
    run.statement.settings = BalanceSettings::current();
    run.statement.two_column = two_column;
    run.update = true;
    return run;
}

// The report templates that ship with the program, in the installation's report folder.
inline void install_templates(const TestHome& home) {
    const QDir shipped(QStringLiteral(TAVRO_SOURCE_DIR "/reports"));
    for (const QString& f : shipped.entryList({QStringLiteral("*.rpt")}, QDir::Files)) {
        QFile in(shipped.filePath(f));
        if (in.open(QIODevice::ReadOnly)) home.write_file(QStringLiteral("c:\\tavrox\\report\\") + f, in.readAll());
    }
}

} // namespace tavro::year
