#include "core/dues.h"

#include "core/state.h"
#include "platform/clock/clock.h"
#include "core/kalam_engine.h"
#include "platform/db/date_column.h"
#include "platform/text/vb.h"


namespace tavro {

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
    // Sales and loading-bill journals of firms 1 to 7, the opening of the firm (with the daily
    // round-off of variants L-VQD and QJ, a day's opening and sales as one bill of firm 0), with
    // hand-fed cash sales the party's other debit vouchers; the firm's receipts, less (unless cash
    // sales are hand-fed) its payments. Only bills and receipts before the date: none when the
    // date is not a real one, and a bill without a real date stays and stops the build.
    kalam::Request k;
    k.party = rq.party;
    k.bill_firms = {1, 7};
    k.receipt_firms = {rq.firm, rq.firm};
    k.opening_firms = {rq.firm, rq.firm};
    k.advance_firms = kalam::FirmRange{1, 0};   // no advance column here
    k.manual_cash_sale = rq.settings.cash_sale_manual == 1;
    k.manual_firm = rq.firm;
    if ((rq.variant == QLatin1String("L-VQD") || rq.variant == QLatin1String("QJ")) && rq.settings.round_off == 1)
        k.day_bill_paise = rq.settings.round_paise;
    const QVariant as_of = dates::value(rq.as_of);
    k.before = as_of.isNull() ? QDate(1, 1, 1) : as_of.toDate();
    k.as_of = as_of.isNull() ? QDate() : as_of.toDate();
    kalam::Run run = kalam::build(k, kalam::Destination::Scratch, db);
    DuesBuild out;
    out.lock = std::move(run.lock);
    out.total = run.outstanding;
    if (!run.undated.isEmpty()) out.outcome = DuesOutcome::UndatedBill;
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
