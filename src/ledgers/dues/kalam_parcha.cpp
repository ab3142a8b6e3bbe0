#include "ledgers/dues/kalam_parcha.h"

#include "core/balances.h"
#include "platform/db/date_column.h"

#include <QSqlRecord>
#include <algorithm>

namespace tavro::ledgers::dues {

KalamParcha kalam_parcha(const KalamParchaRequest& rq, Db& db) {
    kalam::Request k;
    k.party = rq.party;
    k.bill_firms = {1, std::max(1, rq.tot_firms)};
    k.receipt_firms = {rq.firm_no, rq.firm_no};
    k.opening_firms = {rq.firm_no, rq.firm_no};
    k.opening_fallback = rq.year_start;
    k.journals = false;
    k.advance_firms = kalam::FirmRange{1, 0};
    k.petty = k.petty_receipts = rq.petty;
    KalamParcha out;
    {
        const kalam::Run run = kalam::build(k, kalam::Destination::Scratch, db);
        out.lines = read_dues_lines(QStringLiteral("dddd"), QStringLiteral("expiry_dt, firm, id"), db);
    }
    out.kalams = int(out.lines.size());
    // Advance deposits of every firm of the sales, as negative lines that settle nothing here.
    for (int n = 1; n <= std::max(1, rq.tot_firms); ++n)
        for (const QSqlRecord& r : db.records(QStringLiteral("SELECT vdate, vdate_dt, credit_amt + disc FROM ") +
                                                  sql::table(QStringLiteral("cash"), n) +
                                                  QStringLiteral(" WHERE credit_acc = ? AND TRIM(vdate_stamp) = '1'"),
                                              {rq.party})) {
            DuesLine l;
            l.expiry = r.value(0).toString();
            l.date = r.isNull(1) ? QDate() : r.value(1).toDate();
            l.amt = -r.value(2).toDouble();
            out.lines.push_back(l);
        }
    std::stable_sort(out.lines.begin(), out.lines.end(), [](const DuesLine& a, const DuesLine& b) { return a.date < b.date; });
    for (DuesLine& l : out.lines) {
        l.code = rq.party;
        l.name = rq.name;
    }
    return out;
}

void write_kalam_parcha_feed(const KalamParcha& p, DbfDatabase& dbf) { write_dues_feed(p.lines, false, dbf); }

} // namespace tavro::ledgers::dues
