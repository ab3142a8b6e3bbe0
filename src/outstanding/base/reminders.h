#pragma once
// Reminder SMS of the outstanding views: the reminder list made from the outstanding list for a
// day count, the texts (as data of the view), and the sending run that skips and counts a
// customer without a usable number or a message that did not go, instead of stopping.
#include <QString>
#include <functional>
#include <vector>

#include "outstanding/base/outstanding_list.h"
#include "outstanding/base/profile.h"

namespace tavro::outstanding {

enum class ReminderKind { Kalam, LatePayment };   // "Sms Only" / "Total Due Sms"

struct ReminderRow {
    QString code, name, mobile;
    double prev = 0;              // older than the day count: the amounts past the first bucket
    double kalam = 0;             // exactly the day count: first-bucket amounts
    double extra = 0;             // younger: first-bucket amounts
    double total = 0;
    QString last_date;            // Kalam: the last kalam's date; LatePayment: the first kalam's
    QString kdate;                // the last kalam exactly as old (LatePayment: at least as old)
    QString final_date;           // LatePayment: the last kalam's date
};

// One row per customer of the list, mobile numbers from the party master by code.
std::vector<ReminderRow> reminder_rows(const OutstandingList& list, int day_count, ReminderKind kind, Db& db = db_conn);

// The text of a row; empty when the row gets no reminder of that kind.
QString reminder_text(const ReminderRow& row, ReminderKind kind, const OutstandingProfile& profile);

struct ReminderRun {
    int sent = 0;
    int skipped = 0;              // qualifying rows without a usable mobile number
    int failed = 0;               // the modem was not given the text
    QStringList not_sent;         // names
    QString message() const;      // "Sent Successfully" only when nothing was skipped or failed
};

// Sends each qualifying row through send(number, text) (which returns whether it went).
ReminderRun send_reminders(const std::vector<ReminderRow>& rows, ReminderKind kind, const OutstandingProfile& profile,
                           const std::function<bool(const QString& number, const QString& text)>& send);

} // namespace tavro::outstanding
