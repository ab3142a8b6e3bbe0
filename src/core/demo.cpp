#include "core/demo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "core/passwords.h"
#include "platform/db/db.h"
#include "platform/db/schema.h"
#include "platform/files/paths.h"

namespace tavro {
namespace {

// The first password of the demo books' ADMIN: an installation setting (written with its
// default on first use, so that it can be seen and changed before the first start).
QString demo_admin_password() {
    const QString file = paths::settings_file();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings ini(file, QSettings::IniFormat);
    const QString key = QStringLiteral("demo/admin_password");
    if (!ini.contains(key)) {
        ini.setValue(key, QStringLiteral("ADMIN"));
        ini.sync();
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return ini.value(key).toString();
}

} // namespace

void create_demo_database(Db& db, const QString& database) {
    schema::create_year_database(db, database);
    if (db.scalar(QStringLiteral("select count(*) from company")).toInt() > 0) return;

    db.transaction([&] {
        db.execute(QStringLiteral("insert into company (code, name, address1, city, type, cont_type, active, "
                                  "priority, branch_code, allow, catg) values (?, ?, ?, ?, ?, ?, 1, 0, ?, '0', 1)"),
                   {"DEMO", "DEMO COMMISSION AGENT", "SHOP NO 1, MANDI", "INDORE", "Commision Agent", 0, "D"});

        const struct {
            const char* code;
            const char* name;
            double value;
        } params[] = {{"STAX", "Service Tax", 0},     {"MTAX", "Mandi Tax", 1.5},   {"COMM", "Commission", 6},
                      {"USER", "User Charge", 0},     {"ORDER", "Order", 0},        {"LBRU", "Unloading Labour", 2},
                      {"LBRL", "Loading Labour", 2},  {"LBRT", "Tulai", 1},         {"DAL", "Dalali", 1},
                      {"INT", "Interest", 18}};
        for (const auto& p : params)
            db.execute(QStringLiteral("insert into parameter (code, field_name, field_value) values (?, ?, ?)"),
                       {p.code, p.name, p.value});

        db.execute(QStringLiteral("insert into setup (total_firm, round_paise, firm_code) values (1, 0.5, '')"));

        const char* const groups[] = {"Detail Report", "Summary",   "Cash/Credit",       " Sartau",         "Desawar ",
                                      "Tavro Tax ",    "Customers", "Complete Arrivals", "Udhar Collection"};
        for (int i = 0; i < 9; ++i)
            db.execute(QStringLiteral("insert into rep_name (sno, name) values (?, ?)"), {i + 1, groups[i]});

        // A small account-group tree, so that parties and groups can be added at once.
        const struct {
            const char* name;
            const char* code;
            const char* parent;
        } acgroups[] = {{"ASSETS", "J", ""},          {"CURRENT ASSETS", "J6", "J"},    {"SUNDRY DEBTORS", "J61", "J6"},
                        {"LIABILITIES", "C", ""},     {"CURRENT LIABILITIES", "C5", "C"}, {"FARMERS", "C54", "C5"},
                        {"SUNDRY CREDITORS", "C51", "C5"}};
        for (const auto& g : acgroups)
            db.execute(QStringLiteral("insert into acgroup (`parnam`, `ordno`, `grup`, `primary`) values (?, ?, ?, 'N')"),
                       {g.name, g.code, g.parent});

        const QString admin = hash_password(demo_admin_password());
        db.execute(QStringLiteral("insert into `user` (name, password, l_login) values ('ADMIN', ?, ?)"), {admin, admin});

        const struct {
            const char* code;
            const char* name;
            const char* city;
            const char* group;
            const char* group_name;
        } parties[] = {{"CASHSALE", "CASH SALE", "INDORE", "J61", "SUNDRY DEBTORS"},
                       {"RAMESH", "RAMESH TRADERS", "INDORE", "J61", "SUNDRY DEBTORS"},
                       {"SURESH", "SURESH FRUIT CO", "DEWAS", "J61", "SUNDRY DEBTORS"},
                       {"MOHAN", "MOHAN LAL PATEL", "SANWER", "C54", "FARMERS"},
                       {"KISHAN", "KISHAN SINGH", "MHOW", "C54", "FARMERS"}};
        for (const auto& p : parties)
            db.execute(QStringLiteral("insert into tbl_client (code, name, city, client_group, acc_group, family_code, "
                                      "intr_code3, intr_name3) values (?, ?, ?, ?, ?, ?, '', '')"),
                       {p.code, p.name, p.city, p.group, p.group_name, p.code});
    });
}

} // namespace tavro
