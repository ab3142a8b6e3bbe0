#include "ledgers/base/ledger_base.h"

#include <QSqlQuery>
#include <cmath>

#include "core/setup_access.h"
#include "core/utils.h"
#include "ledgers/base/ledger_text.h"
#include "platform/db/date_column.h"
#include "platform/text/vb.h"

namespace tavro::ledgers {

int LedgerParty::account_firm() const {
    static const QStringList firm_families{"FIRM", "PURFIRM", "PUR_SALE", "SALE_PUR", "PUR_COLD", "SALE_COLD",
                                           "PUR_LOAD", "SALE_LOAD", "PUR_GEN", "SALE_GEN"};
    return firm_families.contains(family()) ? firm_number : 0;
}

LedgerSettings LedgerSettings::current() {
    LedgerSettings s;
    s.comm_agency = setup_int(QStringLiteral("comm_agency")) == 1;
    s.agent = setup_int(QStringLiteral("agent")) == 1;
    s.cash_sale_manual = setup_int(QStringLiteral("cash_sale_manual")) == 1;
    s.stk_exp_separate = setup_int(QStringLiteral("stk_Exp_seperate")) == 1;
    s.cash_disc_2 = setup_int(QStringLiteral("cash_disc_2")) == 1;
    s.cash_here = setup_int(QStringLiteral("cash_here")) == 1;
    s.round_off = setup_int(QStringLiteral("round_off")) == 1;
    s.round_paise = setup_number(QStringLiteral("round_paise"));
    s.tot_firms = std::max(1, setup_int(QStringLiteral("tot_firms")));
    return s;
}

std::vector<int> LedgerBuild::firms_with(const QString& base, int first, int last) {
    const std::vector<int>& have = table.firm_tables(base);
    std::vector<int> out;
    for (int f = first; f <= last; ++f)
        if (std::find(have.begin(), have.end(), f) != have.end()) out.push_back(f);
    return out;
}

double LedgerResult::net() const {
    return val(format_number(debit_total, kBalanceAmount)) - val(format_number(credit_total, kBalanceAmount));
}

Refusal view_refusal(const LedgerRequest& req) {
    const QString family = req.party.family();
    static const QString wrong = QStringLiteral("This Account is not working in this firm");
    static const QString wrong_title = QStringLiteral("Wrong Account Selection");
    if (family == QLatin1String("CMF") && req.commission_firm) return {wrong, wrong_title};
    if (family == QLatin1String("FIRM") && req.party.firm_number == req.firm) return {wrong, wrong_title};
    if (req.party.code == QLatin1String("CA3"))
        return {QStringLiteral("Please Check Cash Book for this Account"), QStringLiteral("Ledger Module")};
    return {};
}

namespace {

// The party's own rows: opening, vouchers, and the lines of its group or its head builders.
void add_party_rows(LedgerBuild& b, const LedgerProfile& profile) {
    if (profile.opening) profile.opening(b);
    if (!b.message.isEmpty()) return;
    if (profile.vouchers) profile.vouchers(b);
    if (!b.message.isEmpty()) return;
    bool matched = false;
    for (const GroupBranch& g : profile.groups)
        if (g.applies(b)) {
            g.run(b);
            matched = true;
            break;
        }
    if (!matched)
        for (const Builder& h : profile.heads) {
            h(b);
            if (!b.message.isEmpty()) return;
        }
}

} // namespace

void build_ledger(LedgerBuild& b, const LedgerProfile& profile) {
    b.table.prepare();
    b.report_template = QStringLiteral("gled");   // every View starts from the general layout
    add_party_rows(b, profile);
    if (!b.message.isEmpty()) return;
    for (const Builder& a : profile.after) a(b);
}

const QString kPartyColumns = QStringLiteral("code, client_group, name, address1, short_code, family_code, tin, acc_open_date, allow, acc_group");

LedgerParty party_from_row(const QSqlQuery& q) {
    LedgerParty p;
    p.code = q.value(0).toString();
    p.group = q.value(1).toString();
    p.name = q.value(2).toString();
    p.address = q.value(3).toString();
    p.mobile = q.value(4).toString();
    p.family_code = q.value(5).toString();
    p.firm_number = int(val(q.value(6).toString()));
    p.open_date = q.value(7).toString();
    p.lock = q.value(8).isNull() ? QStringLiteral("NO") : q.value(8).toString().toUpper();
    p.list_text = fit_text(p.name, 40) + QStringLiteral("    ") + q.value(9).toString();
    return p;
}

std::vector<LedgerParty> family_members(Db& db, const LedgerParty& party) {
    std::vector<LedgerParty> out;
    if (party.family_code.trimmed().isEmpty()) return out;
    QSqlQuery q = db.query(QStringLiteral("SELECT %1 FROM tbl_client WHERE family_code = ? AND code <> ? ORDER BY id").arg(kPartyColumns),
                           {party.family_code, party.code});
    while (q.next()) out.push_back(party_from_row(q));
    return out;
}

void merge_family_ledgers(LedgerBuild& b, const LedgerProfile& profile, const std::function<void(const LedgerParty&)>& on_member) {
    b.table.count_statement();
    for (const LedgerParty& member : family_members(b.db(), b.req.party)) {
        if (on_member) on_member(member);
        LedgerRequest req = b.req;
        req.party = member;
        LedgerBuild m(b.table, req, b.settings);
        m.report_template = b.report_template;
        add_party_rows(m, profile);
        b.report_template = m.report_template;
        b.farmer_layout = m.farmer_layout;
        b.sub_party_layout = m.sub_party_layout;
        b.bill_detail_layout = m.bill_detail_layout;
        for (const auto& [c, w] : m.grid.widths) b.grid.widths[c] = w;
        for (const auto& [c, h] : m.grid.headings) b.grid.headings[c] = h;
        if (!m.notice.isEmpty()) b.notice = m.notice;
        if (!m.message.isEmpty()) {
            b.message = m.message;
            return;
        }
    }
}

namespace {

// Folds the rows into one per date: the date's debit and credit sums, in date order.
void fold_by_date(LedgerTable& t) {
    const QString lo = quoted_identifier(t.name()), los = quoted_identifier(t.fold_name());
    t.empty(t.fold_name());
    const QString dr = QStringLiteral("SUM(%1)").arg(sql_value(QStringLiteral("f8")));
    const QString cr = QStringLiteral("SUM(%1)").arg(sql_value(QStringLiteral("f9")));
    t.execute(QStringLiteral("INSERT INTO %1 (f2, f3, f4, f8, f9, f11, f20) SELECT MIN(f2), '', '', "
                             "IF(%3 = 0, '', %4), IF(%5 = 0, '', %6), MIN(f11), MIN(f20) FROM %2 "
                             "GROUP BY f2_dt, IF(f2_dt IS NULL, f2, '') ORDER BY f2_dt")
                  .arg(los, lo, dr, sql_amount(dr), cr, sql_amount(cr)));
    t.empty(t.name());
    t.execute(QStringLiteral("INSERT INTO %1 (f2, f3, f4, f8, f9, f11, f20) SELECT f2, f3, f4, f8, f9, f11, f20 FROM %2 ORDER BY f17")
                  .arg(lo, los));
}

} // namespace

void apply_window(LedgerTable& t, const LedgerRequest& req) {
    const QString lo = quoted_identifier(t.name());
    if (!req.all_range) {
        t.execute(QStringLiteral("UPDATE %1 SET f8 = '0' WHERE f8 = ''").arg(lo));
        t.execute(QStringLiteral("UPDATE %1 SET f9 = '0' WHERE f9 = ''").arg(lo));
        t.count_statement();
        QSqlQuery q = t.db().query(QStringLiteral("SELECT COUNT(*), SUM(%2) - SUM(%3) FROM %1 WHERE ")
                                           .arg(lo, sql_value(QStringLiteral("f8")), sql_value(QStringLiteral("f9"))) +
                                       dates::before(QStringLiteral("f2")),
                                   {dates::value(req.from)});
        double opening = 0;
        if (q.next() && q.value(0).toInt() > 0) opening = std::round(q.value(1).toDouble() * 100) / 100;
        if (opening != 0) {
            const Sides s = sides_of(opening, false, kOpeningAmount);
            t.insert({QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("f3"), QStringLiteral("f4"), QStringLiteral("f20"),
                      QStringLiteral("f11"), QStringLiteral("f8"), QStringLiteral("f9")},
                     {QString(), req.from, QStringLiteral("Opening"), QStringLiteral("Opening"), -100, req.party.list_text, s.debit,
                      s.credit});
        }
        t.execute(QStringLiteral("DELETE FROM %1 WHERE ").arg(lo) + dates::before(QStringLiteral("f2")) + QStringLiteral(" OR ") +
                      dates::after(QStringLiteral("f2")),
                  {dates::value(req.from), dates::value(req.to)});
    }
    if (req.summ) fold_by_date(t);
}

LedgerResult show_ledger(LedgerTable& t, const LedgerRequest& req, bool write_balances) {
    apply_window(t, req);
    const QString lo = quoted_identifier(t.name());
    // The running balance adds the two-decimal amounts the grid shows, in ledger order.
    const QString step = QStringLiteral("ROUND(%1, 2) - ROUND(%2, 2)").arg(sql_value(QStringLiteral("f8")), sql_value(QStringLiteral("f9")));
    if (write_balances)
        t.execute(QStringLiteral("UPDATE %1 d JOIN (SELECT f17, SUM(%2) OVER (ORDER BY f2_dt, f20, f17) AS b FROM %1) r "
                             "ON r.f17 = d.f17 SET d.f16 = %3")
                  .arg(lo, step, sql_number_text(QStringLiteral("ROUND(r.b, 2)"))));

    LedgerResult res;
    res.rows = t.rows();
    double b = 0;
    for (const LedgerRow& r : res.rows) {
        const double d = val(r[8]), c = val(r[9]);
        res.debit_total += d;
        res.credit_total += c;
        b += val(format_number(d, kCellAmount)) - val(format_number(c, kCellAmount));
        b = std::round(b * 100) / 100;
        res.balances.push_back(b);
    }
    return res;
}

} // namespace tavro::ledgers
