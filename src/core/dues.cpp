#include "core/dues.h"

#include "core/state.h"
#include "platform/clock/clock.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/vb.h"

namespace tavro {
namespace {

const QString kJournal = QStringLiteral("JEB");
// Date order of the dues rows; rows of one date keep the order they were filed in.
const QString kDateOrder = QStringLiteral("STR_TO_DATE(expiry, '%d/%m/%Y'), id");

// The raw bill rows are gathered in this connection's private dddd1, then grouped into dddd.
void stage(Db& db, const QString& select_expiry_firm_amt_gross, const QVariantList& binds) {
    db.execute(QStringLiteral("INSERT INTO dddd1 (expiry, firm, amt, name, gross_amt) "
                              "SELECT x.expiry, x.firm, x.amt, ' ', x.gross FROM (") +
                   select_expiry_firm_amt_gross + QStringLiteral(") x"),
               binds);
}

void stage_sales(Db& db, const QString& party, int firm) {
    stage(db,
          QStringLiteral("SELECT date AS expiry, %1 AS firm, SUM(net_amt) AS amt, SUM(amt) AS gross FROM ").arg(firm) +
              sql::table(QStringLiteral("sale"), firm) + QStringLiteral(" WHERE client_code = ? GROUP BY date"),
          {party});
}

// Loading-bill journals: one bill per voucher date, dated by the loading-book day in ref_no.
void stage_journals(Db& db, const QString& party, int firm) {
    stage(db,
          QStringLiteral("SELECT MIN(ref_no) AS expiry, %1 AS firm, SUM(debit_amt) AS amt, SUM(debit_amt) AS gross FROM ")
                  .arg(firm) +
              sql::table(QStringLiteral("cash"), firm) +
              QStringLiteral(" WHERE debit_acc = ? AND type = ? GROUP BY vdate"),
          {party, kJournal});
}

void group_into_dues(Db& db) {
    db.execute(QStringLiteral("INSERT INTO dddd (expiry, firm, amt, name, gross_amt) "
                              "SELECT expiry, firm, SUM(amt), ' ', SUM(gross_amt) FROM dddd1 "
                              "GROUP BY expiry, firm ORDER BY expiry, firm"));
}

// Running totals in date order, the bills covered by the credit removed, the first bill left
// partly paid, and the running total of what remains. False when a bill has no date.
bool knock_off(Db& db, double credit, const QString& age_base) {
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM dddd WHERE expiry = ''")).toInt() > 0) return false;
    db.execute(QStringLiteral("UPDATE dddd d JOIN (SELECT id, SUM(amt) OVER (ORDER BY ") + kDateOrder +
                   QStringLiteral(" ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS run FROM dddd) r ON d.id = r.id "
                                  "SET d.balance = r.run, d.days = COALESCE(DATEDIFF(STR_TO_DATE(?, '%d/%m/%Y'), "
                                  "STR_TO_DATE(d.expiry, '%d/%m/%Y')), 0)"),
               {age_base});
    db.execute(QStringLiteral("DELETE FROM dddd WHERE balance <= ?"), {credit});
    if (credit > 0) {
        // Every remaining running total exceeds the credit: only the first bill is part paid;
        // the other bills of its date show their own amount.
        const auto first = db.records(QStringLiteral("SELECT id, expiry FROM dddd ORDER BY balance, id LIMIT 1"));
        if (!first.empty()) {
            const QVariant id = first.front().value(0);
            db.execute(QStringLiteral("UPDATE dddd SET balance = balance - ?, name = 'XX' WHERE id = ?"), {credit, id});
            db.execute(QStringLiteral("UPDATE dddd SET balance = 0, name = 'X' WHERE expiry = ? AND id <> ?"),
                       {first.front().value(1), id});
        }
    }
    db.execute(QStringLiteral("UPDATE dddd SET balance = amt WHERE name <> 'XX' AND balance > amt"));
    db.execute(QStringLiteral("UPDATE dddd SET balance = amt WHERE name = 'X' AND balance = 0"));
    db.execute(QStringLiteral("UPDATE dddd d JOIN (SELECT id, SUM(balance) OVER (ORDER BY ") + kDateOrder +
               QStringLiteral(" ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS run FROM dddd) r ON d.id = r.id "
                              "SET d.final = r.run"));
    return true;
}

void start_build(Db& db) {
    prepare_scratch_table(db, QStringLiteral("dddd1"));
    db.execute(QStringLiteral("DELETE FROM dddd"));
}

} // namespace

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
    db.transaction([&] {
        start_build(db);
        stage(db,
              QStringLiteral("SELECT date_stamp AS expiry, firm, amount AS amt, amount AS gross FROM client_open "
                             "WHERE client_id = ? AND firm = ?"),
              {rq.party, rq.firm});
        for (int n = 1; n <= 7; ++n) stage_sales(db, rq.party, n);
        if ((rq.variant == QLatin1String("L-VQD") || rq.variant == QLatin1String("QJ")) && rq.settings.round_off == 1) {
            // The opening and sales of one date become one bill, rounded by round_amount.
            const QVariant last = db.scalar(QStringLiteral("SELECT MAX(id) FROM dddd1"));
            if (!last.isNull()) {
                db.execute(QStringLiteral("INSERT INTO dddd1 (expiry, firm, amt, name, gross_amt) "
                                          "SELECT expiry, 0, FLOOR(t) + (t - FLOOR(t) > ?), ' ', g FROM "
                                          "(SELECT expiry, SUM(amt) AS t, SUM(gross_amt) AS g FROM dddd1 GROUP BY expiry "
                                          "ORDER BY expiry) x"),
                           {rq.settings.round_paise});
                db.execute(QStringLiteral("DELETE FROM dddd1 WHERE id <= ?"), {last});
            }
        }
        for (int n = 1; n <= 7; ++n) stage_journals(db, rq.party, n);
        if (manual)
            // Hand-fed cash sales: the party's debit vouchers are bills. The loading-bill journals
            // are bills already, by their loading-book day.
            stage(db,
                  QStringLiteral("SELECT vdate AS expiry, %1 AS firm, debit_amt AS amt, debit_amt AS gross FROM ")
                          .arg(rq.firm) +
                      cash + QStringLiteral(" WHERE debit_acc = ? AND type <> ?"),
                  {rq.party, kJournal});
        group_into_dues(db);
        db.execute(QStringLiteral("DELETE FROM dddd WHERE STR_TO_DATE(expiry, '%d/%m/%Y') >= STR_TO_DATE(?, '%d/%m/%Y')"),
                   {rq.as_of});

        const QString before = QStringLiteral("STR_TO_DATE(vdate, '%d/%m/%Y') < STR_TO_DATE(?, '%d/%m/%Y')");
        double receipts = sql::total(db,
                                     QStringLiteral("SELECT SUM(credit_amt + disc + extra) FROM ") + cash +
                                         QStringLiteral(" WHERE credit_acc = ? AND ") + before,
                                     {rq.party, rq.as_of});
        if (!manual)
            receipts -= sql::total(db,
                                   QStringLiteral("SELECT SUM(debit_amt + disc + extra) FROM ") + cash +
                                       QStringLiteral(" WHERE debit_acc = ? AND ") + before + QStringLiteral(" AND type <> ?"),
                                   {rq.party, rq.as_of, kJournal});

        if (!knock_off(db, receipts, rq.as_of)) {
            out.outcome = DuesOutcome::UndatedBill;
            return;
        }
        db.execute(QStringLiteral("UPDATE dddd SET name = ''"));
        const QVariant last_final = db.scalar(
            QStringLiteral("SELECT final FROM dddd ORDER BY STR_TO_DATE(expiry, '%d/%m/%Y') DESC, id DESC LIMIT 1"));
        out.total = last_final.isNull() ? 0.0 : last_final.toDouble();
    });
    return out;
}

namespace {
void show_dues_message(DuesOutcome outcome) {
    if (outcome == DuesOutcome::UndatedBill)
        msg_box(QStringLiteral("Error in Above customer"), vbOKOnly, vbInformation, QStringLiteral("Error Processing"));
    else if (outcome == DuesOutcome::NoSetupRow)
        msg_box(QStringLiteral("Error Contract Developer"));
}
} // namespace

WorkTableLock build_party_dues(Db& db) {
    petty_mode = false;
    DuesBuild b = build_party_dues(PartyDuesRequest::from_state(), db);
    if (b.outcome == DuesOutcome::Built)
        party_dues_total = b.total;
    else
        show_dues_message(b.outcome);
    return std::move(b.lock);
}

// ---- Kalams over firms ----------------------------------------------------------------------

DuesBuild build_rounded_dues(const RoundedDuesRequest& rq, Db& db) {
    DuesBuild out;
    out.lock = WorkTableLock(db, WorkTables::Dues);
    db.transaction([&] {
        start_build(db);
        const auto setup_rows = db.records(QStringLiteral("SELECT split_date FROM setup LIMIT 1"));
        if (setup_rows.empty()) {
            out.outcome = DuesOutcome::NoSetupRow;
            return;
        }
        const QString split = setup_rows.front().value(0).toString();
        for (int n = rq.first_firm; n <= rq.last_firm; ++n)
            stage(db,
                  QStringLiteral("SELECT date_stamp AS expiry, firm, amount AS amt, extra AS gross FROM client_open "
                                 "WHERE client_id = ? AND firm = ?"),
                  {rq.party, n});
        for (int n = rq.first_firm; n <= rq.last_firm; ++n) stage_sales(db, rq.party, n);
        if (rq.settings.round_off == 1)
            // Each date's opening and sales total to the whole rupee, a half always upward; the
            // difference goes to the date's first row.
            db.execute(QStringLiteral("UPDATE dddd1 t JOIN (SELECT MIN(id) AS id, FLOOR(SUM(amt) + 0.5) - SUM(amt) AS diff "
                                      "FROM dddd1 GROUP BY expiry) r ON t.id = r.id SET t.amt = t.amt + r.diff"));
        for (int n = rq.first_firm; n <= rq.last_firm; ++n) stage_journals(db, rq.party, n);
        for (int n = rq.first_firm; n <= rq.last_firm; ++n) {
            const QString cash = sql::table(QStringLiteral("cash"), n);
            stage(db,
                  QStringLiteral("SELECT vdate AS expiry, %1 AS firm, debit_amt AS amt, 0 AS gross FROM ").arg(n) + cash +
                      QStringLiteral(" WHERE debit_acc = ?"),
                  {rq.party});
            stage(db,
                  QStringLiteral("SELECT vdate AS expiry, %1 AS firm, d5 AS amt, 0 AS gross FROM ").arg(n) + cash +
                      QStringLiteral(" WHERE credit_acc = ? AND d5 > 0"),
                  {rq.party});
        }
        db.execute(QStringLiteral("UPDATE dddd1 SET firm = ? WHERE ") + sql::dated_upto(QStringLiteral("expiry")),
                   {rq.login_firm, split});
        group_into_dues(db);

        double credit = 0;
        for (int n = rq.first_firm; n <= rq.last_firm; ++n)
            credit += sql::total(db,
                                 QStringLiteral("SELECT SUM(credit_amt + disc + extra) FROM ") +
                                     sql::table(QStringLiteral("cash"), n) + QStringLiteral(" WHERE credit_acc = ?"),
                                 {rq.party});
        if (!knock_off(db, credit, format_date(rq.today))) {
            out.outcome = DuesOutcome::UndatedBill;
            return;
        }
        db.execute(QStringLiteral("UPDATE dddd SET amt = ROUND(amt), final = ROUND(final), balance = ROUND(balance)"));
        // The advance receipts of firms 1 to 3.
        double advance = 0;
        bool any_advance = false;
        for (int n = 1; n <= 3; ++n) {
            const QVariant v = db.scalar(QStringLiteral("SELECT SUM(credit_amt) FROM ") +
                                             sql::table(QStringLiteral("cash"), n) +
                                             QStringLiteral(" WHERE credit_acc = ? AND vdate_stamp = '1'"),
                                         {rq.party});
            if (!v.isNull()) {
                advance += v.toDouble();
                any_advance = true;
            }
        }
        if (any_advance) db.execute(QStringLiteral("UPDATE dddd SET advance = advance + ?"), {advance});
        db.execute(QStringLiteral("UPDATE dddd SET name = '', mobile1 = '', mobile2 = '', code = ?"), {rq.party});
    });
    return out;
}

namespace {
WorkTableLock rounded_dues_for(const QString& party, int first, int last, Db& db) {
    RoundedDuesRequest rq;
    rq.party = party;
    rq.first_firm = first;
    rq.last_firm = last;
    rq.login_firm = firm_no;
    rq.settings = ProcedureSettings::current();
    rq.today = clock::today();
    DuesBuild b = build_rounded_dues(rq, db);
    show_dues_message(b.outcome);
    return std::move(b.lock);
}
} // namespace

WorkTableLock build_rounded_dues(const QString& party, Db& db) {
    return rounded_dues_for(party, 1, ProcedureSettings::current().tot_firms, db);
}

WorkTableLock build_rounded_dues_in_firm(const QString& party, int firm, Db& db) {
    return rounded_dues_for(party, firm, firm, db);
}

} // namespace tavro
