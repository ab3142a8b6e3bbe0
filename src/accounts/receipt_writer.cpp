// The receipt writer: checks, numbers under the store's locks, voucher rows, kept slips.
#include "accounts/receipt_writer.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/clock/clock.h"
#include "platform/db/schema.h"
#include "platform/text/vb.h"

namespace {

// The kept slip rows of receipts, one table for all firms of the year: a reprint matches on
// firm, voucher type, number and date, so two firms' receipts of one number, or a cash and a bank
// receipt of one number on one day, never print as one.
tavro::schema::Declare t_dbill{"dbill", false, R"(
  `id` INT NOT NULL AUTO_INCREMENT,
  `firm` INT NOT NULL DEFAULT 0,
  `type` VARCHAR(5) NOT NULL DEFAULT '',
  `inv_no` INT NOT NULL DEFAULT 0,
  `inv_date` VARCHAR(10) NOT NULL DEFAULT '',
  `qty` DECIMAL(20,3) NOT NULL DEFAULT 0,
  `amt` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `mit_name` VARCHAR(200) NOT NULL DEFAULT '',
  `cust_name` VARCHAR(300) NOT NULL DEFAULT '',
  `discount` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `city` VARCHAR(250) NOT NULL DEFAULT '',
  `rate1` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `rate2` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `rate3` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `other_p` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `expiry` VARCHAR(25) NOT NULL DEFAULT '',
  `advance` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `free` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `days` INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`),
  KEY `dbill_voucher` (`firm`, `type`, `inv_no`, `inv_date`))",
                                 tavro::schema::kTableOptions};

} // namespace

namespace tavro {

namespace {

constexpr double kAmountLimit = 1e12;

bool amount_ok(double x) { return std::isfinite(x) && x >= 0 && x <= kAmountLimit; }

VoucherRow stored_row(const ReceiptPosting& p, const ReceiptRow& r, int voc_no, const QString& time_text) {
    VoucherRow v;
    v.voc_no = voc_no;
    v.vdate = trim(p.vdate);
    v.ref_no = r.ref_no;
    v.debit_acc = trim(r.debit_code);
    v.credit_acc = trim(r.credit_code);
    v.dname = r.debit_name;
    v.cname = r.credit_name;
    v.udhar = r.udhar;
    v.f_acc = r.f_acc.isEmpty() ? v.credit_acc : r.f_acc;
    v.credit_amt = v.debit_amt = r.amount;
    v.disc = std::fabs(r.disc);
    v.firm = r.firm != 0 ? r.firm : p.firm;
    v.type = trim(r.type).toUpper();
    v.mtype = r.mtype.isEmpty() ? v.type : r.mtype;
    v.narration = r.narration;
    v.sno = 1;
    v.exchange = time_text;
    v.multi = r.multi;
    v.nift_date = r.nift_date;
    for (int i = 0; i < 6; ++i) v.d[i] = r.d[i];
    v.vdate_stamp = r.vdate_stamp;
    v.extra = r.extra;
    v.interest = r.interest;
    return v;
}

// The first number of a run of n free numbers, one per row type: the proposal when free.
int take_numbers(Db& db, const QString& table, const std::vector<ReceiptRow>& rows, int proposed) {
    auto taken = [&](int no, const QString& type) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table +
                             QStringLiteral(" WHERE type = ? AND voc_no = ? FOR UPDATE"),
                         {type, no})
                   .toInt() > 0;
    };
    if (proposed > 0) {
        bool free = true;
        for (size_t i = 0; i < rows.size() && free; ++i)
            free = !taken(proposed + int(i), trim(rows[i].type).toUpper());
        if (free) return proposed;
    }
    int next = 1;
    for (const ReceiptRow& r : rows)
        next = std::max(next, db.scalar(QStringLiteral("SELECT COALESCE(MAX(voc_no), 0) + 1 FROM ") + table +
                                            QStringLiteral(" WHERE type = ? FOR UPDATE"),
                                        {trim(r.type).toUpper()})
                                  .toInt());
    return next;
}

QString slip_type(const ReceiptPosting& p) {
    return trim(p.slip_type.isEmpty() && !p.rows.empty() ? p.rows.front().type : p.slip_type).toUpper();
}

void insert_slip(Db& db, const ReceiptPosting& p, int voc_no, const KeptSlipRow& s) {
    db.execute(QStringLiteral("INSERT INTO dbill (firm, type, inv_no, inv_date, qty, amt, mit_name, cust_name, discount, city, "
                              "rate1, rate2, rate3, other_p, expiry, advance, free, days) VALUES "
                              "(?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {p.firm, slip_type(p), voc_no, trim(p.vdate), s.amt, s.mit_name, s.cust_name, s.discount, s.city, s.rate1, s.rate2,
                s.rate3, s.other_p, s.expiry, s.advance, s.free, s.days});
}

} // namespace

ReceiptOutcome check_posting(const ReceiptPosting& p) {
    if (p.rows.empty() && p.slips.empty() && !p.within) return ReceiptOutcome::NoRows;
    if (!is_date(p.vdate)) return ReceiptOutcome::BadDate;
    for (const ReceiptRow& r : p.rows) {
        if (!is_voucher_type(trim(r.type).toUpper())) return ReceiptOutcome::BadType;
        if (trim(r.debit_code).isEmpty() || trim(r.credit_code).isEmpty()) return ReceiptOutcome::NoParty;
        if (!amount_ok(r.amount) || !std::isfinite(r.disc) || std::fabs(r.disc) > kAmountLimit ||
            !std::isfinite(r.extra) || !std::isfinite(r.interest))
            return ReceiptOutcome::BadAmount;
        for (double x : r.d)
            if (!std::isfinite(x)) return ReceiptOutcome::BadAmount;
    }
    return ReceiptOutcome::Stored;
}

ReceiptPosted post_receipt(const ReceiptPosting& p, Db& db) {
    ReceiptPosted out;
    out.outcome = check_posting(p);
    if (out.outcome != ReceiptOutcome::Stored) return out;
    const QString table = voucher_table(p.firm, false);
    // Every type's lock, in one order, so two desks never wait on each other crosswise.
    QStringList types;
    for (const ReceiptRow& r : p.rows)
        if (!types.contains(trim(r.type).toUpper())) types << trim(r.type).toUpper();
    types.sort();
    std::vector<std::unique_ptr<NamedLock>> locks;
    for (const QString& t : types) locks.push_back(std::make_unique<NamedLock>(db, voucher_number_lock(table, t)));
    const QString time_text = clock::time_of_day().toString(QStringLiteral("HH:mm:ss"));
    db.transaction([&] {
        // Slips without rows (a settlement that books nothing) keep the number shown.
        out.voc_no = p.rows.empty() ? p.proposed_no : take_numbers(db, table, p.rows, p.proposed_no);
        for (size_t i = 0; i < p.rows.size(); ++i) {
            const int no = out.voc_no + int(i);
            out.numbers.push_back(no);
            out.ids.push_back(insert_voucher_row(db, table, stored_row(p, p.rows[i], no, time_text)));
        }
        for (const KeptSlipRow& s : p.slips) insert_slip(db, p, out.voc_no, s);
        if (p.within) p.within(db, out.voc_no);
    });
    return out;
}

int proposed_receipt_number(int firm, const QString& type, Db& db) {
    return next_voucher_number(firm, false, trim(type).toUpper(), db);
}

QString receipt_refusal_text(ReceiptOutcome outcome) {
    switch (outcome) {
    case ReceiptOutcome::Stored: return {};
    case ReceiptOutcome::NoRows: return QStringLiteral("Nothing to save");
    case ReceiptOutcome::BadType: return QStringLiteral("Please Select Payment Mode Cash or bank again");
    case ReceiptOutcome::NoParty: return QStringLiteral("Party or payment account not selected");
    case ReceiptOutcome::BadDate: return QStringLiteral("Invalid Date");
    case ReceiptOutcome::BadAmount: return QStringLiteral("Invalid Amount");
    }
    return {};
}

} // namespace tavro
