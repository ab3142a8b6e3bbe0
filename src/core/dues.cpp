#include "core/dues.h"

#include "core/state.h"
#include "platform/clock/clock.h"
#include "core/kalam.h"
#include "core/kalam_engine.h"
#include "platform/db/date_column.h"
#include "platform/text/vb.h"

#include <QSqlRecord>
#include <cmath>

namespace tavro {
namespace {

const QString kJournal = QStringLiteral("JEB");

// A party's sale bills of a firm: one per date (amounts to the paisa, as the dues rows keep them).
QString sales_of(int firm) {
    return QStringLiteral("SELECT date AS expiry, %1 AS firm, ROUND(SUM(net_amt), 2) AS amt, ROUND(SUM(amt), 2) AS gross "
                          "FROM ")
               .arg(firm) +
           sql::table(QStringLiteral("sale"), firm) + QStringLiteral(" WHERE client_code = ? GROUP BY date");
}

// Loading-bill journals: one bill per voucher date, dated by the loading-book day in ref_no.
QString journals_of(int firm) {
    return QStringLiteral("SELECT MIN(ref_no) AS expiry, %1 AS firm, ROUND(SUM(debit_amt), 2) AS amt, "
                          "ROUND(SUM(debit_amt), 2) AS gross FROM ")
               .arg(firm) +
           sql::table(QStringLiteral("cash"), firm) + QStringLiteral(" WHERE debit_acc = ? AND type = ? GROUP BY vdate");
}

// Settles the bills of dddd against the credit, oldest first (kalam::knock_off): the bills it
// covers are removed, the rest keep what is still due (balance), its running total (final) and
// their age in days on age_base. A fixed number of statements, however many bills the party has.
// False when a bill has no real date (the build stops).
bool knock_off(Db& db, double credit, const QString& age_base, double* total = nullptr) {
    const auto rows = db.records(QStringLiteral("SELECT id, ") + dates::col(QStringLiteral("expiry")) +
                                 QStringLiteral(", amt FROM dddd ORDER BY ") + dates::col(QStringLiteral("expiry")) +
                                 QStringLiteral(", id"));
    std::vector<kalam::Kalam> kalams;
    kalams.reserve(rows.size());
    for (const QSqlRecord& r : rows) {
        if (r.isNull(1)) return false;
        kalams.push_back({r.value(1).toDate(), r.value(2).toDouble()});
    }
    const kalam::Settlement settled = kalam::knock_off(kalams, credit);
    if (total) *total = settled.outstanding;
    const QDate base = dates::value(age_base).toDate();

    QStringList kept_ids, values;
    QVariantList binds;
    double running = 0;
    for (size_t i = 0; i < kalams.size(); ++i) {
        if (!kalams[i].open) continue;
        running += kalams[i].outstanding;
        kept_ids << QString::number(rows[i].value(0).toLongLong());
        values << QStringLiteral("(?, ?, ?, ?, '')");
        binds << rows[i].value(0) << kalams[i].outstanding << std::round(running * 100) / 100
              << (base.isValid() ? kalams[i].date.daysTo(base) : 0);
    }
    if (kept_ids.isEmpty()) {
        db.execute(QStringLiteral("DELETE FROM dddd"));
    } else {
        db.execute(QStringLiteral("DELETE FROM dddd WHERE id NOT IN (") + kept_ids.join(QLatin1Char(',')) +
                   QLatin1Char(')'));
    }
    if (!values.isEmpty())
        db.execute(QStringLiteral("INSERT INTO dddd (id, balance, final, days, name) VALUES ") +
                       values.join(QLatin1Char(',')) +
                       QStringLiteral(" ON DUPLICATE KEY UPDATE balance = VALUES(balance), final = VALUES(final), "
                                      "days = VALUES(days), name = VALUES(name)"),
                   binds);
    return true;
}

} // namespace

std::optional<Notice> dues_notice(DuesOutcome outcome) {
    if (outcome == DuesOutcome::UndatedBill)
        return Notice{QStringLiteral("Error in Above customer"), vbOKOnly, vbInformation, QStringLiteral("Error Processing")};
    if (outcome == DuesOutcome::NoSetupRow) return Notice{QStringLiteral("Error Contract Developer")};
    return std::nullopt;
}

// ---- One party before a date ----------------------------------------------------------------

PartyDuesRequest PartyDuesRequest::from_state() {
    PartyDuesRequest r;
    r.party = statement_party_code;
    r.as_of = statement_date;
    r.firm = firm_no;
    r.variant = variant_code;
    r.settings = ProcedureSettings::current();
    return r;
}

DuesBuild build_party_dues(const PartyDuesRequest& rq, Db& db) {
    DuesBuild out;
    out.lock = WorkTableLock(db, WorkTables::Dues);
    const bool manual = rq.settings.cash_sale_manual == 1;
    const QString cash = sql::table(QStringLiteral("cash"), rq.firm);
    const QVariant before_date = dates::value(rq.as_of);
    // Every bill of the party in one statement: the opening and the sales (with the daily
    // round-off of variants L-VQD and QJ, the opening and sales of a date as one bill of firm 0,
    // rounded by round_amount), the loading-bill journals by their loading-book day, and with
    // hand-fed cash sales the party's other debit vouchers.
    QStringList bills;
    QVariantList binds;
    QStringList opening_and_sales{QStringLiteral("SELECT date_stamp AS expiry, firm, ROUND(amount, 2) AS amt, "
                                                 "ROUND(amount, 2) AS gross FROM client_open WHERE client_id = ? AND firm = ?")};
    QVariantList opening_and_sales_binds{rq.party, rq.firm};
    for (int n = 1; n <= 7; ++n) {
        opening_and_sales << sales_of(n);
        opening_and_sales_binds << rq.party;
    }
    if ((rq.variant == QLatin1String("L-VQD") || rq.variant == QLatin1String("QJ")) && rq.settings.round_off == 1) {
        bills << QStringLiteral("SELECT expiry, 0 AS firm, FLOOR(t) + (t - FLOOR(t) > ?) AS amt, g AS gross FROM "
                                "(SELECT expiry, SUM(amt) AS t, SUM(gross) AS g FROM (") +
                     opening_and_sales.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") o GROUP BY expiry) r");
        binds << rq.settings.round_paise << opening_and_sales_binds;
    } else {
        bills << opening_and_sales;
        binds << opening_and_sales_binds;
    }
    for (int n = 1; n <= 7; ++n) {
        bills << journals_of(n);
        binds << rq.party << kJournal;
    }
    if (manual) {
        bills << QStringLiteral("SELECT vdate, %1, ROUND(debit_amt, 2), ROUND(debit_amt, 2) FROM ").arg(rq.firm) + cash +
                     QStringLiteral(" WHERE debit_acc = ? AND type <> ?");
        binds << rq.party << kJournal;
    }
    db.transaction([&] {
        db.execute(QStringLiteral("DELETE FROM dddd"));
        db.execute(QStringLiteral("INSERT INTO dddd (expiry, firm, amt, name, gross_amt) "
                                  "SELECT expiry, firm, SUM(amt), ' ', SUM(gross) FROM (") +
                       bills.join(QStringLiteral(" UNION ALL ")) +
                       QStringLiteral(") x GROUP BY expiry, firm ORDER BY expiry, firm"),
                   binds);
        // Only the bills before the date (none when the date is not a real one); a bill without a
        // real date stays and stops the build.
        db.execute(QStringLiteral("DELETE FROM dddd WHERE ") + dates::col(QStringLiteral("expiry")) +
                       QStringLiteral(" IS NOT NULL AND NOT COALESCE(") + dates::before(QStringLiteral("expiry")) +
                       QStringLiteral(", FALSE)"),
                   {before_date});

        // Receipts before the date, less (unless cash sales are hand-fed) the party's payments.
        QString credit = QStringLiteral("SELECT credit_amt + disc + extra AS a FROM ") + cash +
                         QStringLiteral(" WHERE credit_acc = ? AND ") + dates::before(QStringLiteral("vdate"));
        QVariantList credit_binds{rq.party, before_date};
        if (!manual) {
            credit += QStringLiteral(" UNION ALL SELECT -(debit_amt + disc + extra) FROM ") + cash +
                      QStringLiteral(" WHERE debit_acc = ? AND ") + dates::before(QStringLiteral("vdate")) +
                      QStringLiteral(" AND type <> ?");
            credit_binds << rq.party << before_date << kJournal;
        }
        const double receipts =
            sql::total(db, QStringLiteral("SELECT SUM(a) FROM (") + credit + QStringLiteral(") c"), credit_binds);
        if (!knock_off(db, receipts, rq.as_of, &out.total)) out.outcome = DuesOutcome::UndatedBill;
    });
    return out;
}

DuesBuild build_party_dues(Db& db) {
    petty_mode = false;
    DuesBuild b = build_party_dues(PartyDuesRequest::from_state(), db);
    if (b.outcome == DuesOutcome::Built) party_dues_total = b.total;
    return b;
}

// ---- Kalams over firms ----------------------------------------------------------------------

DuesBuild build_rounded_dues(const RoundedDuesRequest& rq, Db& db) {
    DuesBuild out;
    out.lock = WorkTableLock(db, WorkTables::Dues);
    db.execute(QStringLiteral("DELETE FROM dddd"));
    const auto setup_rows = db.records(QStringLiteral("SELECT split_date FROM setup LIMIT 1"));
    if (setup_rows.empty()) {
        out.outcome = DuesOutcome::NoSetupRow;
        return out;
    }
    // The firms' openings, sales (rounded per day), loading-bill journals, payments and d5
    // charges are kalams; their receipts are knocked off; the advances of firms 1 to 3 shown.
    kalam::Request k;
    k.party = rq.party;
    k.bill_firms = k.receipt_firms = k.opening_firms = {rq.first_firm, rq.last_firm};
    k.advance_firms = kalam::FirmRange{1, 3};
    k.payments = kalam::Payments::AsKalams;
    k.day_round_off = rq.settings.round_off == 1;
    k.split_date = dates::value(setup_rows.front().value(0).toString()).toDate();
    k.split_firm = rq.login_firm;
    k.as_of = rq.today;
    k.whole_rupees = true;
    const kalam::Run run = kalam::build(k, kalam::Destination::Scratch, db);
    if (!run.undated.isEmpty()) out.outcome = DuesOutcome::UndatedBill;
    out.total = run.outstanding;
    return out;
}

namespace {
DuesBuild rounded_dues_for(const QString& party, int first, int last, Db& db) {
    RoundedDuesRequest rq;
    rq.party = party;
    rq.first_firm = first;
    rq.last_firm = last;
    rq.login_firm = firm_no;
    rq.settings = ProcedureSettings::current();
    rq.today = clock::today();
    return build_rounded_dues(rq, db);
}
} // namespace

DuesBuild build_rounded_dues(const QString& party, Db& db) {
    return rounded_dues_for(party, 1, ProcedureSettings::current().tot_firms, db);
}

DuesBuild build_rounded_dues_in_firm(const QString& party, int firm, Db& db) {
    return rounded_dues_for(party, firm, firm, db);
}

} // namespace tavro
