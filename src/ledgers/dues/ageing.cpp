#include "ledgers/dues/ageing.h"

#include "core/balances.h"
#include "core/kalam_engine.h"
#include "core/state.h"
#include "core/utils.h"
#include "ledgers/base/ledger_text.h"
#include "platform/clock/clock.h"
#include "platform/db/schema.h"

#include <QSqlRecord>
#include <algorithm>

namespace tavro::ledgers::dues {
namespace {

// One row per customer with dues: the six buckets, the latest open bill's day, the total.
schema::Declare t_due{"due", false, R"(
  `code` VARCHAR(50) NOT NULL DEFAULT '',
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  `d0_7` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `d7_14` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `d14_21` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `d21_30` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `d30_45` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `d45_abv` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `last_sale_date` VARCHAR(10) NOT NULL DEFAULT '',
  `tot_amt` DECIMAL(20,2) NOT NULL DEFAULT 0,
  KEY `due_code` (`code`))",
                       schema::kTableOptions};

const QStringList kBuckets{"d0_7", "d7_14", "d14_21", "d21_30", "d30_45", "d45_abv"};

DbfField txt(const char* name, int width) { return DbfField::text(QString::fromLatin1(name), width); }
DbfField num(const char* name) { return DbfField::number(QString::fromLatin1(name), 15, 2); }

DbfFields due_fields() {
    DbfFields f{txt("code", 50), txt("name", 100)};
    for (const QString& b : kBuckets) f.push_back(DbfField::number(b, 15, 2));
    f.push_back(num("tot_amt"));
    for (const char* h : {"comp_name", "add1", "add2", "add3"}) f.push_back(txt(h, 100));
    return f;
}

DbfFields comp_ud_fields() {
    DbfFields f{txt("name", 100)};
    for (int k = 1; k <= 7; ++k) f.push_back(DbfField::number(QStringLiteral("bal%1").arg(k), 15, 2));
    f.push_back(num("totak"));
    return f;
}

// "SUM(IF(<days in bucket b>, <value>, 0))" for the buckets of the limits.
QStringList bucket_sums(std::span<const int> starts, const QString& days, const QString& value) {
    QStringList out;
    const int n = int(starts.size());
    for (int b = 0; b <= n; ++b) {
        QStringList cond;
        if (b > 0) cond << QStringLiteral("%1 >= %2").arg(days).arg(starts[b - 1]);
        if (b < n) cond << QStringLiteral("%1 < %2").arg(days).arg(starts[b]);
        out << QStringLiteral("SUM(IF(%1, %2, 0))").arg(cond.join(QStringLiteral(" AND ")), value);
    }
    return out;
}

} // namespace

AgeingOptions AgeingOptions::from_state() {
    const ProcedureSettings s = ProcedureSettings::current();
    AgeingOptions o;
    o.firm_no = ::tavro::firm_no;
    o.comm_agency = s.comm_agency == 1;
    o.tot_firms = std::max(1, s.tot_firms);
    o.today = clock::today();
    o.year_start = ::tavro::ledgers::year_start(fin_year);
    return o;
}

int build_dues_ageing(const AgeingOptions& o, Db& db) {
    // Sales and receipts of the same firms; the firm's openings (dated by their own day, else the
    // year's first); every receipt and payment counts; oldest first, pooled.
    kalam::Request rq;
    rq.party = o.party;
    rq.bill_firms = o.comm_agency ? kalam::FirmRange{1, o.tot_firms} : kalam::FirmRange{o.firm_no, o.firm_no};
    rq.receipt_firms = rq.bill_firms;
    rq.opening_firms = {o.firm_no, o.firm_no};
    rq.opening_fallback = o.year_start;
    rq.journals = false;
    rq.advance_firms = kalam::FirmRange{1, 0};
    rq.as_of = o.today;
    const kalam::Run run = kalam::build(rq, kalam::Destination::Scratch, db);
    int rows = 0;
    NamedLock hold(db, QStringLiteral("due"));
    db.transaction([&] {
        db.execute(QStringLiteral("DELETE FROM due"));
        rows = db.execute(QStringLiteral("INSERT INTO due (code, name, ") + kBuckets.join(QStringLiteral(", ")) +
                          QStringLiteral(", last_sale_date) SELECT code, MIN(name), ") +
                          bucket_sums(kDuesAgeing, QStringLiteral("days"), QStringLiteral("balance")).join(QStringLiteral(", ")) +
                          QStringLiteral(", DATE_FORMAT(MAX(expiry_dt), '%d/%m/%Y') FROM dddd GROUP BY code"));
    });
    return rows;
}

bool write_ageing_feed(Db& db, DbfDatabase& dbf) {
    dbf.ensure(QStringLiteral("due"), due_fields());
    dbf.clear(QStringLiteral("due"));
    db.execute(QStringLiteral("UPDATE due SET tot_amt = ") + kBuckets.join(QStringLiteral(" + ")));
    std::vector<QVariantList> rows;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT code, name, ") + kBuckets.join(QStringLiteral(", ")) +
                                          QStringLiteral(", tot_amt FROM due ORDER BY name, code"))) {
        QVariantList v;
        for (int i = 0; i < r.count(); ++i) v << r.value(i);
        v << company_name << company_address1 << company_address2 << company_address3;
        rows.push_back(v);
    }
    if (rows.empty()) return false;
    QStringList cols{QStringLiteral("code"), QStringLiteral("name")};
    cols << kBuckets << QStringLiteral("tot_amt") << QStringLiteral("comp_name") << QStringLiteral("add1")
         << QStringLiteral("add2") << QStringLiteral("add3");
    dbf.insert_rows(QStringLiteral("due"), cols, rows);
    return true;
}

int write_firm_summary_feed(Db& db, DbfDatabase& dbf) {
    dbf.ensure(QStringLiteral("comp_ud"), comp_ud_fields());
    dbf.clear(QStringLiteral("comp_ud"));
    QString sums;
    for (int k = 1; k <= 7; ++k) sums += QStringLiteral(", SUM(IF(firm = %1, balance, 0))").arg(k);
    std::vector<QVariantList> rows;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT MIN(name)") + sums +
                                          QStringLiteral(" FROM out_view GROUP BY UPPER(TRIM(name)) ORDER BY 1"))) {
        QVariantList v{r.value(0)};
        double total = 0;
        for (int k = 1; k <= 7; ++k) {
            v << r.value(k).toDouble();
            total += r.value(k).toDouble();
        }
        v << total;
        rows.push_back(v);
    }
    QStringList cols{QStringLiteral("name")};
    for (int k = 1; k <= 7; ++k) cols << QStringLiteral("bal%1").arg(k);
    cols << QStringLiteral("totak");
    if (!rows.empty()) dbf.insert_rows(QStringLiteral("comp_ud"), cols, rows);
    return int(rows.size());
}

} // namespace tavro::ledgers::dues
