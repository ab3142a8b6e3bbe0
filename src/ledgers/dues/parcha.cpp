#include "ledgers/dues/parcha.h"

#include "core/balances.h"
#include "core/kalam_engine.h"
#include "platform/text/vb.h"

#include <cmath>

namespace tavro::ledgers::dues {
namespace {

const QString kAmount = QStringLiteral("#########.#0");
const QString kDeposit = QStringLiteral("##########.#0");

QString amount(double v) { return format_number(v, kAmount); }
// To the nearest rupee, a half to the even rupee.
double even_rupee(double v) { return std::nearbyint(v); }
// A bill's whole rupees, and one more when its paise exceed the threshold.
double bill_rupees(double v, double paise) {
    const double whole = std::floor(v);
    return v - whole > paise ? whole + 1 : whole;
}

} // namespace

QStringList parcha_heads() {
    return {QStringLiteral("Sno"),       QStringLiteral("Date"),  QStringLiteral("Gross Amt"), QStringLiteral("Net Amt"),
            QStringLiteral("Deposit"),   QStringLiteral("Final Bal."), QStringLiteral("Days"), QStringLiteral("Upto 11"),
            QStringLiteral("12-20"),     QStringLiteral("21-30"), QStringLiteral("31 & Above")};
}

std::vector<int> parcha_widths(bool filled) {
    if (filled) return {500, 1200, 0, 1200, 0, 0, 0, 0, 0, 0, 0};
    return {500, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200};
}

ParchaGrid parcha_grid(const std::vector<DuesLine>& lines, const Rounding& rounding) {
    ParchaGrid g;
    g.buckets.assign(std::size(kalam::kParchaAgeing) + 1, 0.0);
    int n = 0;
    for (const DuesLine& l : lines) {
        QStringList row;
        for (int c = 0; c < 11; ++c) row << QString();
        row[0] = QString::number(++n);
        row[1] = l.expiry;
        const double deposit = l.amt - l.balance;
        if (rounding.round_off) {
            row[2] = amount(even_rupee(l.gross));
            row[3] = amount(bill_rupees(l.amt, rounding.round_paise));
            if (std::abs(deposit) > 0.004) row[4] = format_number(even_rupee(deposit), kDeposit);
            row[5] = amount(even_rupee(l.final));
        } else {
            row[2] = amount(l.gross);
            row[3] = amount(l.amt);
            if (std::abs(deposit) > 0.004) row[4] = format_number(deposit, kDeposit);
            row[5] = amount(l.final);
        }
        row[6] = format_number(l.days, QStringLiteral("####"));
        const int b = kalam::age_bucket(l.days, kalam::kParchaAgeing);
        row[7 + b] = amount(l.amt);
        g.buckets[size_t(b)] += l.amt;
        g.outstanding += l.balance;
        g.rows.push_back(row);
    }
    g.outstanding = std::round(g.outstanding * 100.0) / 100.0;
    if (rounding.round_off) g.outstanding = even_rupee(g.outstanding);
    for (int c = 0; c < 11; ++c) g.totals << QString();
    g.totals[1] = QStringLiteral("Total");
    g.totals[3] = amount(g.outstanding);
    for (size_t b = 0; b < g.buckets.size(); ++b) g.totals[7 + int(b)] = amount(g.buckets[b]);
    return g;
}

QString dues_message(const std::vector<DuesLine>& lines) {
    QString m = QStringLiteral("Dear sir, Your Balance is ");
    for (const DuesLine& l : lines)
        m += QStringLiteral("(") + l.expiry.left(5) + QStringLiteral(" Rs ") + QString::number(l.amt, 'g', 15) +
             QStringLiteral(")  ");
    return m;
}

QString dues_sms(const std::vector<DuesLine>& lines, double outstanding, const QString& company) {
    return dues_message(lines) + QStringLiteral(" Net Bal. = ") + format_number(outstanding, kDeposit) +
           QStringLiteral(" Thanks.") + company;
}

QStringList sms_parts(const QString& message) {
    if (message.trimmed().size() <= 120) return {message};
    return {message.left(116), message.mid(116, 220)};
}

QString last_payment_note(const QString& party, int firm, Db& db) {
    const QVariant last = db.scalar(QStringLiteral("SELECT MAX(vdate_dt) FROM ") + sql::table(QStringLiteral("cash"), firm) +
                                        QStringLiteral(" WHERE credit_acc = ?"),
                                    {party});
    if (last.isNull() || !last.toDate().isValid()) return QStringLiteral("  ");
    return QStringLiteral("Last Pmt Recv on ..") + last.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace tavro::ledgers::dues
