// Reminder lists, texts and the sending run.
#include "outstanding/base/reminders.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <map>

#include "platform/text/vb.h"

namespace tavro::outstanding {

namespace {

QString money(double x) { return format_number(x, QStringLiteral("#########.#0")); }

bool usable_number(const QString& n) {
    static const QRegularExpression digits(QStringLiteral("^\\+?\\d{6,15}$"));
    return digits.match(trim(n)).hasMatch();
}

} // namespace

std::vector<ReminderRow> reminder_rows(const OutstandingList& list, int day_count, ReminderKind kind, Db& db) {
    std::map<QString, QString> mobiles;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT code, short_code FROM tbl_client WHERE TRIM(short_code) <> ''")))
        mobiles[trim(r.value(0).toString())] = trim(r.value(1).toString());
    const bool late = kind == ReminderKind::LatePayment;
    std::vector<ReminderRow> out;
    for (const ListRow& r : list.rows) {
        if (r.kind == RowKind::Name) {
            ReminderRow x;
            x.code = r.code;
            x.name = r.name;
            if (auto m = mobiles.find(trim(r.code)); m != mobiles.end()) x.mobile = m->second;
            out.push_back(x);
            continue;
        }
        if (r.kind != RowKind::Kalam || out.empty()) continue;
        ReminderRow& x = out.back();
        const double first = r.bucket == 0 ? r.balance : 0, later = r.bucket > 0 ? r.balance : 0;
        if (late && x.last_date.isEmpty()) x.last_date = r.date;
        if (day_count > r.days) {
            x.extra += first;
        } else if (day_count == r.days) {
            x.kalam += first;
            x.kdate = r.date;
        } else {
            x.prev += later;
            if (late) x.kdate = r.date;
        }
        if (late) x.final_date = r.date;
        else x.last_date = r.date;
        x.total = x.kalam + x.prev + x.extra;
    }
    return out;
}

QString reminder_text(const ReminderRow& x, ReminderKind kind, const OutstandingProfile& profile) {
    const double P = x.prev, K = x.kalam, X = x.extra;
    if (kind == ReminderKind::Kalam) {
        if (K <= 5) return {};
        QString part;
        if (P > 0 && X == 0)
            part = QStringLiteral(" Kalams till %1 of Rs %2 is Overdue. Total Outstanding is %3 as on %4.Please Pay Urgent to Avoid Interest.")
                       .arg(x.kdate, money(K + P), money(P + K), x.last_date);
        else if (P > 0 && X > 0)
            part = QStringLiteral("Total Overdue is Rs %1 till %2. Total Outstanding till %3 is Rs %4.Please Pay Urgent to Avoid Interest.")
                       .arg(money(P + K), x.kdate, x.last_date, money(X + K + P));
        else if (P == 0 && X > 0)
            part = QStringLiteral(" Kalam(%1 Rs %2 is Due )  Total Outstanding till %3 is Rs %4.Pl Pay Tommorrow")
                       .arg(x.kdate, money(K), x.last_date, money(X + K));
        else if (P == 0 && X == 0)
            part = QStringLiteral(" Kalam(%1 Rs %2 is Due )  Total Outstanding is %3 as on %4 Pl Pay Tommorrow")
                       .arg(x.kdate, money(K), money(P + K), x.last_date);
        return profile.reminder_overdue_text + part + QStringLiteral(" E&O.E");
    }
    if (K != 0) return {};
    QString part;
    if (P > 5 && X == 0)
        part = QStringLiteral(" Total Late Payment Outstanding is Rs %1. Total Outstanding till %2 is Rs %3. Please Pay Urgently.E&OE")
                   .arg(money(P), x.final_date, money(P));
    else if (P > 0 && X > 0)
        part = QStringLiteral(" Total Late Payment Outstanding is Rs %1. Total Outstanding till %2 is Rs %3. Please Pay Urgently.E&OE")
                   .arg(money(P), x.final_date, money(P + X));
    else
        return {};
    return profile.reminder_total_text + x.name + part;
}

QString ReminderRun::message() const {
    if (skipped == 0 && failed == 0) return QStringLiteral("Sent Successfully");
    return QStringLiteral("%1 sent, %2 without a mobile number, %3 failed: %4")
        .arg(sent)
        .arg(skipped)
        .arg(failed)
        .arg(not_sent.join(QStringLiteral(", ")));
}

ReminderRun send_reminders(const std::vector<ReminderRow>& rows, ReminderKind kind, const OutstandingProfile& profile,
                           const std::function<bool(const QString&, const QString&)>& send) {
    ReminderRun run;
    for (const ReminderRow& x : rows) {
        const QString text = reminder_text(x, kind, profile);
        if (text.isEmpty()) continue;
        if (!usable_number(x.mobile)) {
            ++run.skipped;
            run.not_sent << x.name;
            continue;
        }
        if (send(trim(x.mobile), text)) {
            ++run.sent;
        } else {
            ++run.failed;
            run.not_sent << x.name;
        }
    }
    return run;
}

} // namespace tavro::outstanding
