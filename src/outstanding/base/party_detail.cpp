// The party detail: discount per kalam, advance set-off oldest first, interest, amount to pay.
#include "outstanding/base/party_detail.h"

#include <QSqlRecord>
#include <cmath>

#include "accounts/voucher_store.h"
#include "platform/db/date_column.h"
#include "platform/text/vb.h"

namespace tavro::outstanding {

namespace {

int days_between(const QString& from, const QString& to) {
    const auto a = parse_date_text(trim(from));
    const auto b = parse_date_text(trim(to));
    return a && b ? int(a->daysTo(*b)) : 0;
}

} // namespace

Detail compute_detail(const DetailInput& in, const OutstandingProfile& profile) {
    Detail d;
    d.kalams = in.kalams;
    d.advance = in.advance;
    const int window = in.cash_customer ? in.cash_disc_days : profile.discount.window_days;
    const QString today = format_date(in.today);
    const size_t nf = size_t(std::max(profile.discount.last_firm, 0));

    // The kalams: gross, discount by the chosen rate, balance, running due.
    double due = 0;
    for (DetailKalam& k : d.kalams) {
        k.gross = k.net = 0;
        for (const FirmPart& p : k.parts) {
            k.gross += p.gross;
            k.net += p.balance;
        }
        DiscountRule rule = profile.discount;
        rule.window_days = std::numeric_limits<int>::max();   // the window applies at the set-off
        k.disc = kalam_discounts(k.parts, k.day_gross, 0, rule, in.rate);
        k.disc_total = 0;
        for (double& x : k.disc) {
            x = round_even(x);
            k.disc_total += x;
        }
        due += k.net;
        k.total_due = due;
    }
    d.total = due;
    auto due_as_of = [&](const DetailKalam& k, const QString& date, int* days) {
        *days = days_between(k.date, date);
        return *days <= window ? k.net - k.disc_total : k.net;
    };

    // The advance receipts against the kalams, oldest first.
    size_t k = 0;
    double available = 0, net_due = 0;
    for (const AdvanceReceipt& r : in.receipts) {
        available += r.amount;
        if (!is_date(trim(r.date))) break;
        if (k >= d.kalams.size()) break;
        int days = 0;
        while (k < d.kalams.size() && available >= due_as_of(d.kalams[k], r.date, &days) - 1e-9) {
            DetailKalam& x = d.kalams[k];
            const double kd = due_as_of(x, r.date, &days);
            x.cleared = true;
            x.rec_date = trim(r.date);
            x.rec_days = days;
            x.disc_earned = days <= window ? x.disc_total : 0;
            net_due += x.net - x.disc_earned;
            x.net_due = net_due;
            available -= kd;
            x.bal = available;
            ++k;
        }
    }
    d.leftover = available;
    // The open kalams, as if paid today.
    double owed = -available;
    for (size_t i = k; i < d.kalams.size(); ++i) {
        DetailKalam& x = d.kalams[i];
        int days = 0;
        const double kd = due_as_of(x, today, &days);
        x.rec_days = days;
        x.disc_earned = days <= window ? x.disc_total : 0;
        net_due += x.net - x.disc_earned;
        x.net_due = net_due;
        owed += kd;
        x.bal = owed;
    }

    // The cut: running discount, firm shares and interest up to the chosen kalam.
    d.firm_discount.assign(nf, 0.0);
    if (d.kalams.empty()) {
        d.net_balance = -d.advance;
        d.amount_to_pay = d.net_balance - in.extra;
        return d;
    }
    d.cut = in.cut >= 0 && in.cut < int(d.kalams.size()) ? in.cut : int(d.kalams.size()) - 1;
    const int limit = in.cash_customer ? in.cash_int_days : profile.interest.free_days;
    double running = 0;
    for (int i = 0; i <= d.cut; ++i) {
        DetailKalam& x = d.kalams[size_t(i)];
        running += x.disc_earned;
        x.running_disc = running;
        if (x.disc_earned != 0)
            for (size_t f = 0; f < nf && f < x.disc.size(); ++f) d.firm_discount[f] += x.disc[f];
        if (x.rec_days >= limit) {
            x.interest = round_even(x.rec_days * (x.net * in.interest_rate / 100.0 / 365.0));
            d.interest += x.interest;
        }
    }
    d.discount = running;
    d.kalam_amount = d.kalams[size_t(d.cut)].total_due;
    d.net_balance = d.kalam_amount - d.advance;
    d.amount_to_pay = d.net_balance - d.discount - in.extra + (in.with_interest ? d.interest : 0);
    return d;
}

std::vector<AdvanceReceipt> party_advances(int firm, const QString& code, Db& db) {
    std::vector<AdvanceReceipt> out;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT vdate, credit_amt FROM ") + voucher_table(firm, false) +
                                          QStringLiteral(" WHERE credit_acc = ? AND vdate_stamp = '1' ORDER BY ") +
                                          dates::col(QStringLiteral("vdate")) + QStringLiteral(", id"),
                                          {trim(code)}))
        out.push_back({trim(r.value(0).toString()), r.value(1).toDouble()});
    return out;
}

int apply_advances(const QString& source_table, int firm, const QString& code, Db& db) {
    std::vector<AdvanceReceipt> left = party_advances(firm, code, db);
    if (left.empty()) return 0;
    const QString table = checked_identifier(source_table);
    int marked = 0;
    db.transaction([&] {
        const auto rows = db.records(QStringLiteral("SELECT id, expiry, amt FROM ") + table +
                                         QStringLiteral(" WHERE code = ? ORDER BY ") + dates::col(QStringLiteral("expiry")) +
                                         QStringLiteral(", firm, id FOR UPDATE"),
                                     {trim(code)});
        size_t i = 0;
        for (const QSqlRecord& r : rows) {
            if (i >= left.size() || left[i].amount <= 0) break;
            const double a = r.value(2).toDouble();
            QString cleared = left[i].date;
            double uncovered = 0;
            if (a <= left[i].amount) {
                left[i].amount -= a;
            } else {
                double covered = left[i].amount;
                while (a > covered && left[i].amount > 0) {
                    if (++i >= left.size() || left[i].amount <= 0) break;
                    covered += left[i].amount;
                    cleared = left[i].date;
                }
                uncovered = std::max(0.0, a - covered);
                if (i < left.size()) left[i].amount = covered - a;
            }
            const auto k = parse_date_text(trim(r.value(1).toString()));
            const auto c = parse_date_text(cleared);
            if (uncovered == 0 && k && c && k->daysTo(*c) <= 11)
                marked += db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET days = 10 WHERE id = ?"),
                                     {r.value(0)});
        }
    });
    return marked;
}

void store_detail_cut(const Detail& d, int voucher_no, Db& db) {
    db.transaction([&] {
        db.execute(QStringLiteral("DELETE FROM adv_cut"));
        for (int i = 0; i <= d.cut && i < int(d.kalams.size()); ++i) {
            const DetailKalam& k = d.kalams[size_t(i)];
            db.execute(QStringLiteral("INSERT INTO adv_cut (date, gross, net, total_due, disc, days, net_due, interest, rec_date, "
                                      "balance, vno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {k.date, k.gross, k.net, k.total_due, k.disc_earned, k.rec_days, k.net_due, k.interest, k.rec_date,
                        k.bal, voucher_no});
        }
    });
}

std::optional<DetailInput> load_detail_input(const OutstandingProfile& profile, int firm, const QString& code,
                                             Db& db) {
    const QString table = checked_identifier(profile.source_table);
    DetailInput in;
    in.party_code = trim(code);
    const auto rows = db.records(
        QStringLiteral("SELECT name, expiry, firm, gross_amt, balance, days, advance, day_gross FROM (SELECT o.*, "
                       "SUM(o.gross_amt) OVER (PARTITION BY o.expiry) AS day_gross, o.expiry_dt FROM ") +
            table + QStringLiteral(" o WHERE o.code = ?) t WHERE balance <> 0 ORDER BY ") +
            dates::col(QStringLiteral("expiry")) + QStringLiteral(", firm, id"),
        {in.party_code});
    if (rows.empty()) return std::nullopt;
    in.party_name = rows.front().value(0).toString();
    in.advance = rows.front().value(6).toDouble();
    for (const QSqlRecord& r : rows) {
        const QString date = r.value(1).toString();
        if (in.kalams.empty() || in.kalams.back().date != date) {
            DetailKalam k;
            k.date = date;
            k.age = r.value(5).toInt();
            k.day_gross = r.value(7).toDouble();
            in.kalams.push_back(k);
        }
        in.kalams.back().parts.push_back({r.value(2).toInt(), r.value(3).toDouble(), r.value(4).toDouble()});
    }
    const QString cash = voucher_table(firm, false);
    for (const QSqlRecord& r : db.records(
             QStringLiteral("SELECT IF(TRIM(nift_date) <> '', nift_date, vdate) AS d, credit_amt + disc FROM ") + cash +
             QStringLiteral(" WHERE credit_acc = ? AND vdate_stamp = '1' AND credit_amt IS NOT NULL"),
             {in.party_code})) {
        in.receipts.push_back({trim(r.value(0).toString()), r.value(1).toDouble()});
    }
    std::stable_sort(in.receipts.begin(), in.receipts.end(), [](const AdvanceReceipt& a, const AdvanceReceipt& b) {
        const auto x = parse_date_text(a.date), y = parse_date_text(b.date);
        return x.value_or(QDate()) < y.value_or(QDate());
    });
    return in;
}

} // namespace tavro::outstanding
