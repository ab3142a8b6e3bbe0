#include "ledgers/dues/dues_build.h"

#include "core/balances.h"
#include "core/report_feeds.h"
#include "core/state.h"
#include "core/utils.h"
#include "platform/db/date_column.h"

#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace tavro::ledgers::dues {
namespace {

const QString kDuesColumns = QStringLiteral("expiry, firm, amt, balance, final, gross_amt, days, advance, code, name, mobile1");

const QString kBillOrder = QStringLiteral("expiry_dt, firm, id");

} // namespace

std::vector<DuesLine> read_dues_lines(const QString& table, const QString& order, Db& db) {
    std::vector<DuesLine> out;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT ") + kDuesColumns + QStringLiteral(", expiry_dt FROM ") +
                                          table + QStringLiteral(" ORDER BY ") + order)) {
        DuesLine l;
        l.expiry = r.value(0).toString();
        l.firm = r.value(1).toInt();
        l.amt = r.value(2).toDouble();
        l.balance = r.value(3).toDouble();
        l.final = r.value(4).toDouble();
        l.gross = r.value(5).toDouble();
        l.days = r.value(6).toInt();
        l.advance = r.value(7).toDouble();
        l.code = r.value(8).toString();
        l.name = r.value(9).toString();
        l.mobile = r.value(10).toString();
        l.date = r.isNull(11) ? QDate() : r.value(11).toDate();
        out.push_back(std::move(l));
    }
    return out;
}

void write_dues_feed(const std::vector<DuesLine>& lines, bool append, DbfDatabase& dbf) {
    ensure_report_feed(QStringLiteral("dddd"), dbf);
    if (!append) dbf.clear(QStringLiteral("dddd"));
    std::vector<QVariantList> rows;
    rows.reserve(lines.size());
    for (const DuesLine& l : lines)
        rows.push_back({l.date.isValid() ? QVariant(l.date) : QVariant(), l.amt, l.balance, l.final, l.name, l.gross, l.days,
                        l.firm, l.advance, l.code, l.mobile, QString()});
    dbf.insert_rows(QStringLiteral("dddd"),
                    {QStringLiteral("expiry"), QStringLiteral("amt"), QStringLiteral("balance"), QStringLiteral("final"),
                     QStringLiteral("name"), QStringLiteral("gross_amt"), QStringLiteral("days"), QStringLiteral("firm"),
                     QStringLiteral("advance"), QStringLiteral("code"), QStringLiteral("mobile1"), QStringLiteral("mobile2")},
                    rows);
}

DuesOptions DuesOptions::from_state() {
    const ProcedureSettings s = ProcedureSettings::current();
    DuesOptions o;
    o.tot_firms = std::max(1, s.tot_firms);
    o.comm_agency = s.comm_agency == 1;
    o.firm_no = ::tavro::firm_no;
    o.round_off = s.round_off == 1;
    o.petty = petty_mode;
    if (variant_code == QLatin1String("QJ")) o.round_paise = s.round_paise;
    return o;
}

kalam::Request dues_request(const QString& party, const DuesOptions& o) {
    const int last = std::max(1, o.tot_firms);
    kalam::Request rq;
    rq.party = party;
    rq.bill_firms = o.comm_agency ? kalam::FirmRange{1, last} : kalam::FirmRange{o.firm_no, o.firm_no};
    rq.receipt_firms = {1, last};
    rq.opening_firms = {1, last};
    rq.advance_firms = kalam::FirmRange{1, last};
    rq.per_firm = o.per_firm;
    rq.payments = kalam::Payments::AsKalams;
    rq.day_round_off = o.round_off;
    rq.whole_rupees = o.round_off;
    rq.rupee_paise = o.round_paise;
    rq.even_halves = true;
    rq.split_date = o.split_date;
    rq.split_firm = o.firm_no;
    rq.advance_apart = o.advance_apart;
    rq.as_of = o.as_of;
    rq.petty = o.petty;
    rq.journals = !o.petty;
    return rq;
}

PartyDues build_party(const QString& party, const DuesOptions& options, bool append_feed, Db& db, DbfDatabase& dbf) {
    PartyDues out;
    const kalam::Request rq = dues_request(party, options);
    {
        const kalam::Run run = kalam::build(rq, kalam::Destination::Scratch, db);
        if (!run.undated.isEmpty()) {
            out.undated = true;
            return out;
        }
        out.lines = read_dues_lines(QStringLiteral("dddd"), kBillOrder, db);
    }
    if (options.to_out_view) (void)kalam::build(rq, kalam::Destination::OutView, db);
    for (const DuesLine& l : out.lines) out.total += l.balance;
    out.total = std::round(out.total * 100.0) / 100.0;
    if (!out.lines.empty()) out.advance = out.lines.front().advance;
    write_dues_feed(out.lines, append_feed, dbf);
    return out;
}

// ---- Complete outstanding -----------------------------------------------------------------

CompleteResult complete_outstanding(const CompleteOptions& co, Db& db, DbfDatabase& dbf) {
    CompleteResult res;
    DuesOptions o = co.dues;
    o.comm_agency = true;   // every firm's sales, passed to the build (the setting is left alone)
    o.petty = false;
    kalam::Request rq = dues_request(QString(), o);
    rq.city = co.city;
    res.customers = sql::total(db,
                               QStringLiteral("SELECT COUNT(*) FROM tbl_client WHERE client_group = 'J61' AND code <> '' AND "
                                              "code NOT IN ('CASHSALE', 'SPECIAL') AND (? = '' OR UPPER(TRIM(city)) = UPPER(TRIM(?)))"),
                               {co.city, co.city});
    // The run replaces the whole table in one transaction: customers of other cities or gone from
    // the master go.
    rq.whole_view = true;
    const kalam::Run run = kalam::build(rq, kalam::Destination::OutView, db);
    res.rows = run.rows;
    res.outstanding = run.outstanding;
    res.undated = run.undated;

    if (co.parity_check) {
        // Stored balance above 2 against the dues less the advance receipts of the login firm.
        const QString cash = sql::table(QStringLiteral("cash"), o.firm_no);
        for (const QSqlRecord& r : db.records(
                 QStringLiteral("SELECT c.code, c.name, c.acc_group, c.balance, COALESCE(d.due, 0), COALESCE(a.adv, 0) "
                                "FROM tbl_client c LEFT JOIN (SELECT code, SUM(balance) AS due FROM out_view GROUP BY code) d "
                                "ON d.code = c.code LEFT JOIN (SELECT credit_acc, SUM(credit_amt) AS adv FROM ") +
                     cash +
                     QStringLiteral(" WHERE vdate_stamp = '1' GROUP BY credit_acc) a ON a.credit_acc = c.code "
                                    "WHERE c.client_group = 'J61' AND c.code NOT IN ('CASHSALE', 'SPECIAL') AND c.balance > 2 "
                                    "AND (? = '' OR UPPER(TRIM(c.city)) = UPPER(TRIM(?))) ORDER BY c.name"),
                 {co.city, co.city})) {
            const double pending = r.value(4).toDouble() - r.value(5).toDouble();
            if (std::abs(std::floor(r.value(3).toDouble() - pending)) > 2)
                res.disagreeing << fit_text(r.value(1).toString(), 40) + QStringLiteral("    ") + r.value(2).toString();
        }
    }

    // The feed takes out_view's rows (each with the advance of every firm, as out_view has it).
    write_dues_feed(read_dues_lines(QStringLiteral("out_view"), QStringLiteral("name, code, ") + kBillOrder, db), false, dbf);

    // The copies are read by other workstations: each under its named lock.
    NamedLock hold(db, QStringLiteral("out_view")), hold_sin(db, QStringLiteral("sin_view")),
        hold_full(db, QStringLiteral("full_view"));
    db.transaction([&] {
        if (co.variant == QLatin1String("VQD") || co.variant == QLatin1String("ZU")) {
            db.execute(QStringLiteral("DELETE FROM sin_view"));
            db.execute(QStringLiteral("INSERT INTO sin_view SELECT * FROM out_view"));
        }
        if (co.risky_marks) {
            db.execute(QStringLiteral("UPDATE out_view SET mobile2 = ''"));
            db.execute(QStringLiteral("UPDATE out_view o JOIN tbl_client c ON c.code = o.code SET o.mobile2 = 'R' "
                                      "WHERE UPPER(TRIM(c.catg)) LIKE 'R%'"));
        }
        if (co.firm_code == QLatin1String("TQZ")) {
            db.execute(QStringLiteral("DELETE FROM full_view"));
            db.execute(QStringLiteral("INSERT INTO full_view SELECT * FROM out_view"));
        }
    });
    return res;
}

QString bulk_template(bool summary, const QString& variant, bool first_book) {
    if (variant == QLatin1String("ZU"))
        return first_book ? QStringLiteral("c:\\tavrox\\report\\bulk_ud1.rpt") : QStringLiteral("c:\\tavrox\\report\\bulk_ud2.rpt");
    return summary ? QStringLiteral("c:\\tavrox\\report\\bulk_uds.rpt") : QStringLiteral("c:\\tavrox\\report\\bulk_ud.rpt");
}

// ---- Mobile outstanding -------------------------------------------------------------------

int mobile_outstanding(int firm, Db& db) {
    // The four buckets of the complete outstanding, as SQL over out_view.days.
    QStringList buckets;
    const auto& starts = kalam::kCompleteOutstandingAgeing;
    const int n = int(std::size(starts));
    for (int b = 0; b <= n; ++b) {
        QString cond;
        if (b > 0) cond = QStringLiteral("days >= %1").arg(starts[b - 1]);
        if (b < n) cond += (cond.isEmpty() ? QString() : QStringLiteral(" AND ")) + QStringLiteral("days < %1").arg(starts[b]);
        buckets << QStringLiteral("SUM(IF(%1, balance, 0))").arg(cond);
    }
    const QString cash = sql::table(QStringLiteral("cash"), firm);
    int rows = 0;
    NamedLock hold(db, QStringLiteral("msumm"));   // other workstations read msumm and mdet
    db.transaction([&] {
        db.execute(QStringLiteral("DELETE FROM msumm"));
        db.execute(QStringLiteral("DELETE FROM mdet"));
        // One row per party (by code) with a non-zero balance: total, buckets, advance.
        rows = db.execute(QStringLiteral("INSERT INTO msumm (party, amt, code, d1, d2, d3, d4, advance) "
                                         "SELECT code, SUM(balance), code, ") +
                          buckets.join(QStringLiteral(", ")) +
                          QStringLiteral(", MAX(advance) FROM out_view WHERE balance <> 0 GROUP BY code"));
        db.execute(QStringLiteral("INSERT INTO mdet SELECT * FROM out_view WHERE balance <> 0"));
        db.execute(QStringLiteral("UPDATE msumm m JOIN tbl_client c ON c.code = m.code "
                                  "SET m.party = COALESCE(c.name, m.party), m.mobile1 = COALESCE(LEFT(c.short_code, 12), ''), "
                                  "m.last_sale = COALESCE(c.city, '')"));
        db.execute(QStringLiteral("UPDATE mdet m JOIN tbl_client c ON c.code = m.code SET m.name = COALESCE(c.name, m.name)"));
        db.execute(QStringLiteral("UPDATE msumm m JOIN (SELECT credit_acc, MAX(vdate_dt) AS last FROM ") + cash +
                   QStringLiteral(" WHERE credit_acc <> '' GROUP BY credit_acc) p ON p.credit_acc = m.code "
                                  "SET m.last_pmt = DATE_FORMAT(p.last, '%d/%m/%Y') WHERE p.last IS NOT NULL"));
    });
    return rows;
}

} // namespace tavro::ledgers::dues
