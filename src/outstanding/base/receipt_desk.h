#pragma once
// The receipt desk of the outstanding views: what the clerk entered, checked, posted through
// the one receipt writer (voucher rows, kept slips, marks: one transaction), then the customer's
// kalams rebuilt through the kalam engine after the commit. A desk is a strategy: the one-firm
// single entry here; the per-firm seven-row desk of the all-firm views is another.
//
//   SingleReceiptDesk desk(profile, rebuild);
//   DeskResult r = desk.post(entry, db);
//   if (!r.saved) msg_box(r.message, ..., r.title); else print r.slips with r.template_name
#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "accounts/receipt_writer.h"
#include "outstanding/base/party_detail.h"
#include "outstanding/base/profile.h"

namespace tavro::outstanding {

enum class AccountKind { Cash, Bank, AdvanceAdjustment, DiscAdjustment };

struct PaymentAccount {
    QString code;
    QString name;
    AccountKind kind = AccountKind::Cash;
};

// The payment choices in the desk's order: the cash accounts (J2) then the bank accounts (J1),
// then "Advance Adjustment" (ZADV) and "Disc Adjustment" (ZDISC). Only the first counts as cash.
std::vector<PaymentAccount> payment_accounts(Db& db = db_conn);
// The receipt's voucher type for a payment choice: CR / BR (CP / BP when paying and clearing),
// JEC for the adjustments.
QString receipt_type(const PaymentAccount& account, bool pay_and_clear = false);

// A kalam taken into the receipt entry (from the list), oldest first.
struct EntryKalam {
    QString date;
    double due = 0;               // its balance
    double discount = 0;          // its total cash discount (1 % figures)
    double interest = 0;
};

enum class ReceiptChoice { Unset, Kalam, Advance };

struct ReceiptEntry {
    int firm = 1;
    QString date;                 // today, "dd/mm/yyyy"
    PaymentAccount account;
    bool first_account = true;    // the first payment choice (the cash account)
    int proposed_no = 0;
    QString party_code, party_name;
    QString received_text;        // what the clerk received (net)
    QString due_text;             // the amount due box as the clerk left it
    double entry_due = 0;         // the amount due of the kalams taken into the entry
    ReceiptChoice choice = ReceiptChoice::Unset;
    double disc = 0;              // total discount
    double disc_firm[3] = {0, 0, 0};
    double disc_extra = 0;
    int disc_choice = 0;          // 0 "1%", 1 "0%", 2 "2%"
    bool with_interest = false;
    double interest = 0;
    double extra = 0;             // extra deduction
    QString remark;               // cheque number of a bank receipt
    bool nift = false;
    QString nift_date;
    std::vector<EntryKalam> kalams;
    double pending_advance = 0;
    bool other_party = false;     // taken through "Other Collection"
    double advance_shown = 0;     // the advance the entry shows
    QDate year_from, year_to;     // the books' year (invalid: not checked)
};

// The entry opened on a kalam row of the list: the customer's kalams from the oldest down to
// that row, their due, discount and firm shares, the interest of those at or past the free days,
// and his advance. nullopt on a row that is not a kalam.
std::optional<ReceiptEntry> entry_from_list(const OutstandingList& list, int row, const OutstandingProfile& profile,
                                            double interest_rate, int firm, const QString& date);
// What is received: due - |discount| - advance shown - extra, plus the interest when ticked.
double receipt_net(const ReceiptEntry& entry);

struct DeskResult {
    bool saved = false;
    QString message, title;       // a refusal
    ReceiptPosted posted;
    SlipPurpose purpose = SlipPurpose::Kalam;
    QString template_name;
    std::vector<KeptSlipRow> slips;   // what the slip prints
    int rebuilt_rows = 0;         // -1: a bill of the customer has no real date, nothing rebuilt
};

// The message of a rebuild that met a bill without a real date.
inline constexpr const char* kUndatedBill = "Error in Above customer";

// Rebuilds one customer's kalams in the outstanding table after a posting; returns the rows
// written, or -1 when a bill of his has no real date (his previous rows then stay).
using PartyRebuild = std::function<int(const QString& code, Db& db)>;
// The one-firm rebuild: sales of the profile's firms, openings and receipts of the firm.
PartyRebuild one_firm_rebuild(const OutstandingProfile& profile, int firm, bool advance_apart, QDate today);

class ReceiptDesk {
public:
    virtual ~ReceiptDesk() = default;
    virtual DeskResult post(const ReceiptEntry& entry, Db& db) = 0;
};

class SingleReceiptDesk : public ReceiptDesk {
public:
    SingleReceiptDesk(OutstandingProfile profile, PartyRebuild rebuild);
    DeskResult post(const ReceiptEntry& entry, Db& db) override;
    // The checks alone: an empty message when the entry may be posted.
    DeskResult check(const ReceiptEntry& entry) const;

private:
    OutstandingProfile profile_;
    PartyRebuild rebuild_;
};

// The posting from the party detail: a receipt for what is to pay, or the journals of an
// advance adjustment, the slips per kalam of the cut, the advances the cut used marked as kalam
// payments and the receipt counter, in one transaction; then the rebuild.
enum class DetailDescription { AdvanceAdjustment, PayAndClear };

struct DetailPosting {
    int firm = 1;
    QString date;
    std::vector<PaymentAccount> accounts;     // the payment choices (for the adjustment accounts)
    int account_index = 0;                    // the chosen payment choice
    int proposed_no = 0;
    DetailDescription description = DetailDescription::AdvanceAdjustment;
    QString remark;
    Detail detail;                            // computed, cut where the clerk chose
    bool with_interest = false;
    double extra = 0;
    QString party_code, party_name;
    QDate year_from, year_to;                 // the books' year (invalid: not checked)
};

// Whether a "dd/mm/yyyy" date is a real day inside the books' year (bounds may be invalid).
bool date_in_year(const QString& date, const QDate& from, const QDate& to);

DeskResult post_detail_receipt(const OutstandingProfile& profile, const DetailPosting& posting,
                               const PartyRebuild& rebuild, Db& db = db_conn);

} // namespace tavro::outstanding
