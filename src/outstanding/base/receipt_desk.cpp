// The receipt desk: checks, the posting through the receipt writer, the rebuild after commit.
#include "outstanding/base/receipt_desk.h"

#include <QSqlRecord>
#include <cmath>

#include "core/kalam_engine.h"
#include "core/utils.h"
#include "platform/text/vb.h"

namespace tavro::outstanding {

namespace {

const QString kAdvanceCode = QStringLiteral("ZADV");
const QString kDiscCode = QStringLiteral("ZDISC");

DeskResult refusal(const QString& message, const QString& title) {
    DeskResult r;
    r.message = message;
    r.title = title;
    return r;
}

// A typed amount: nullopt when the text is no plain number.
std::optional<double> amount_of(const QString& text) {
    bool ok = false;
    const double v = trim(text).toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QString template_for(const OutstandingProfile& p, SlipPurpose purpose) {
    if (!p.book_variant_template.isEmpty()) return p.book_variant_template;
    const auto it = p.slip_templates.find(purpose);
    return it == p.slip_templates.end() ? QString() : it->second;
}

// A slip row's head: the customer, the narration, the amount in words and the firms' discounts.
KeptSlipRow slip_head(const QString& party, const QString& narration, const QString& words, const double rates[3]) {
    KeptSlipRow s;
    s.mit_name = party;
    s.cust_name = narration;
    s.city = words;
    s.rate1 = rates[0];
    s.rate2 = rates[1];
    s.rate3 = rates[2];
    return s;
}

QString narration_of(const QString& remark, bool first_account, const QString& account_name) {
    return first_account ? remark : remark + QStringLiteral("    ") + account_name;
}

// Posts through the writer; after the commit names the slip's template and rebuilds the party.
DeskResult finish(const OutstandingProfile& profile, const ReceiptPosting& p, DeskResult r, const QString& party,
                  const PartyRebuild& rebuild, Db& db) {
    r.posted = post_receipt(p, db);
    if (r.posted.outcome != ReceiptOutcome::Stored)
        return refusal(receipt_refusal_text(r.posted.outcome), QStringLiteral("Error Saving"));
    r.saved = true;
    r.template_name = template_for(profile, r.purpose);
    if (rebuild) r.rebuilt_rows = rebuild(trim(party), db);
    return r;
}

} // namespace

bool date_in_year(const QString& date, const QDate& from, const QDate& to) {
    const auto d = parse_date_text(date);
    return d && (!from.isValid() || *d >= from) && (!to.isValid() || *d <= to);
}

std::vector<PaymentAccount> payment_accounts(Db& db) {
    std::vector<PaymentAccount> out;
    for (const char* group : {"J2", "J1"})
        for (const QSqlRecord& r : db.records(
                 QStringLiteral("SELECT code, name FROM tbl_client WHERE client_group = ? ORDER BY name, code"),
                 {QString::fromLatin1(group)}))
            out.push_back({trim(r.value(0).toString()), trim(r.value(1).toString()),
                           group[1] == '2' ? AccountKind::Cash : AccountKind::Bank});
    // Only the first choice is cash; a second cash account books as a bank.
    for (size_t i = 1; i < out.size(); ++i) out[i].kind = AccountKind::Bank;
    out.push_back({kAdvanceCode, QStringLiteral("Advance Adjustment"), AccountKind::AdvanceAdjustment});
    out.push_back({kDiscCode, QStringLiteral("Disc Adjustment"), AccountKind::DiscAdjustment});
    return out;
}

QString receipt_type(const PaymentAccount& account, bool pay_and_clear) {
    switch (account.kind) {
    case AccountKind::Cash: return pay_and_clear ? QStringLiteral("CP") : QStringLiteral("CR");
    case AccountKind::Bank: return pay_and_clear ? QStringLiteral("BP") : QStringLiteral("BR");
    default: return QStringLiteral("JEC");
    }
}

std::optional<ReceiptEntry> entry_from_list(const OutstandingList& list, int row, const OutstandingProfile& profile,
                                            double interest_rate, int firm, const QString& date) {
    if (row < 0 || row >= int(list.rows.size()) || list.rows[size_t(row)].kind != RowKind::Kalam) return std::nullopt;
    const int head = list.block_of(row);
    ReceiptEntry e;
    e.firm = firm;
    e.date = date;
    e.party_code = list.rows[size_t(head)].code;
    e.party_name = list.rows[size_t(head)].name;
    double interest = 0;
    for (int i = head + 1; i <= row; ++i) {
        const ListRow& k = list.rows[size_t(i)];
        if (k.kind != RowKind::Kalam) continue;
        double kalam_interest = 0;
        if (k.days >= profile.interest.free_days)
            kalam_interest = round_even(k.days * (k.balance * interest_rate / 100.0 / 365.0));
        interest += kalam_interest;
        e.kalams.push_back({k.date, k.balance, k.disc_total, kalam_interest});
        e.entry_due += k.balance;
        e.disc += k.disc_total;
        for (size_t f = 0; f < 3 && f < k.disc.size(); ++f) e.disc_firm[f] += k.disc[f];
    }
    e.interest = round_even(interest);
    if (const auto a = list.advances.find(e.party_code); a != list.advances.end()) e.pending_advance = a->second;
    e.due_text = QString::number(e.entry_due, 'f', 2);
    e.received_text = QString::number(receipt_net(e), 'f', 2);
    return e;
}

double receipt_net(const ReceiptEntry& e) {
    const double due = amount_of(e.due_text).value_or(0);
    return due - std::fabs(e.disc) - e.advance_shown - e.extra + (e.with_interest ? e.interest : 0);
}

PartyRebuild one_firm_rebuild(const OutstandingProfile& profile, int firm, bool advance_apart, QDate today) {
    return [=](const QString& code, Db& db) {
        kalam::Request rq;
        rq.party = code;
        rq.bill_firms = {profile.first_bill_firm, profile.last_bill_firm};
        rq.receipt_firms = {firm, firm};
        rq.opening_firms = {firm, firm};
        rq.advance_apart = advance_apart;
        rq.as_of = today;
        rq.whole_rupees = true;
        const kalam::Run run = kalam::build(rq, kalam::Destination::OutView, db);
        return run.undated.isEmpty() ? run.rows : -1;
    };
}

SingleReceiptDesk::SingleReceiptDesk(OutstandingProfile profile, PartyRebuild rebuild)
    : profile_(std::move(profile)), rebuild_(std::move(rebuild)) {}

DeskResult SingleReceiptDesk::check(const ReceiptEntry& e) const {
    if (trim(e.account.code).isEmpty())
        return refusal(QStringLiteral("Please Select Payment Mode Cash or bank again"),
                       QStringLiteral("Payment mode not selected Properly"));
    if (e.nift) {
        if (trim(e.nift_date) == trim(e.date))
            return refusal(QStringLiteral("Cannot Save This entry as Nift Date and Current Date is same"),
                           QStringLiteral("Invalid Nift Date "));
        if (!is_date(e.nift_date)) return refusal(QStringLiteral("Invalid Nift Date "), QStringLiteral("Wrong Nift Date "));
    }
    if (e.choice == ReceiptChoice::Unset)
        return refusal(QStringLiteral("Cannot Save This Stataus Unknown"), QStringLiteral("Error Saving"));
    if (!e.first_account && trim(e.remark).isEmpty())
        return refusal(QStringLiteral("Please enter Cheque No"), QStringLiteral("Bank Receipt Entry "));
    if (trim(e.party_code).isEmpty())
        return refusal(QStringLiteral("Please Select Party Name"), QStringLiteral("No Party Slected"));
    // Bad input the desk never stores: a missing, non-numeric, zero or negative amount.
    const auto received = amount_of(e.received_text);
    if (!received || *received <= 0 || *received > 1e12)
        return refusal(QStringLiteral("Please enter the Amount Received"), QStringLiteral("Invalid Amount"));
    if (e.disc < 0 || !std::isfinite(e.disc) || e.disc > e.entry_due + 1e-9)
        return refusal(QStringLiteral("Discount is more than the Amount Due"), QStringLiteral("Invalid Discount"));
    if (!date_in_year(e.date, e.year_from, e.year_to))
        return refusal(QStringLiteral("Invalid Date"), QStringLiteral("Invalid Date"));
    return {};
}

DeskResult SingleReceiptDesk::post(const ReceiptEntry& e, Db& db) {
    DeskResult r = check(e);
    if (!r.message.isEmpty()) return r;
    const double received = *amount_of(e.received_text);
    const double due_value = amount_of(e.due_text).value_or(0);
    const bool on_account = e.choice == ReceiptChoice::Advance || std::fabs(due_value - e.entry_due) > 1e-9 ||
                            e.other_party || e.kalams.empty();
    if (!on_account && e.advance_shown != 0)
        return refusal(QStringLiteral("Please Adjust Advance "), QStringLiteral("Advance Kalam Receipt Error"));
    const QString narration = narration_of(e.remark, e.first_account, e.account.name);

    ReceiptRow row;
    row.type = receipt_type(e.account);
    row.ref_no = QStringLiteral("LREC");
    row.debit_code = e.account.code;
    row.debit_name = e.account.name;
    row.credit_code = e.party_code;
    row.credit_name = e.party_name;
    row.amount = received;
    row.disc = std::fabs(e.disc);
    row.udhar = 1;
    row.vdate_stamp = e.choice == ReceiptChoice::Kalam ? QStringLiteral("0") : QStringLiteral("1");
    row.narration = narration;
    row.mtype = QStringLiteral("CR");
    row.multi = profile_.entry_mark;
    row.nift_date = e.nift ? trim(e.nift_date) : QString();
    for (int i = 0; i < 3; ++i) row.d[i] = e.disc_firm[i];
    row.d[3] = e.disc_extra;
    row.d[4] = e.with_interest ? e.interest : 0;
    row.extra = e.extra;

    ReceiptPosting p;
    p.firm = e.firm;
    p.vdate = e.date;
    p.proposed_no = e.proposed_no;
    p.rows.push_back(row);
    const QString words = amount_in_words(received);
    if (on_account) {
        r.purpose = SlipPurpose::OnAccount;
        KeptSlipRow s = slip_head(e.party_name, narration, words, e.disc_firm);
        s.amt = due_value;
        s.discount = -e.disc;
        s.other_p = e.with_interest ? e.interest : 0;
        r.slips.push_back(s);   // printed only: an on-account slip is not kept
    } else {
        r.purpose = SlipPurpose::Kalam;
        const double factor = e.disc_choice == 1 ? 0 : e.disc_choice == 2 ? 2 : 1;
        for (const EntryKalam& k : e.kalams) {
            KeptSlipRow s = slip_head(e.party_name, narration, words, e.disc_firm);
            s.amt = k.due;
            s.discount = k.discount * factor;
            s.other_p = e.with_interest ? e.interest : 0;
            s.expiry = k.date;
            s.advance = e.advance_shown;
            s.free = e.extra;
            p.slips.push_back(s);
        }
        r.slips = p.slips;
    }
    return finish(profile_, p, std::move(r), e.party_code, rebuild_, db);
}

DeskResult post_detail_receipt(const OutstandingProfile& profile, const DetailPosting& dp, const PartyRebuild& rebuild,
                               Db& db) {
    if (trim(dp.party_code).isEmpty())
        return refusal(QStringLiteral("Please Select Party Name"), QStringLiteral("No Party Slected"));
    if (!date_in_year(dp.date, dp.year_from, dp.year_to))
        return refusal(QStringLiteral("Invalid Date"), QStringLiteral("Invalid Date"));
    if (dp.account_index < 0 || dp.account_index >= int(dp.accounts.size()))
        return refusal(QStringLiteral("Please Select Payment Mode Cash or bank again"),
                       QStringLiteral("Payment mode not selected Properly"));
    const Detail& d = dp.detail;
    const PaymentAccount& account = dp.accounts[size_t(dp.account_index)];
    const bool first_account = dp.account_index == 0;
    const QString narration = narration_of(dp.remark, first_account, account.name);
    const double n = d.amount_to_pay;
    const double fd[3] = {d.firm_discount.size() > 0 ? d.firm_discount[0] : 0,
                          d.firm_discount.size() > 1 ? d.firm_discount[1] : 0,
                          d.firm_discount.size() > 2 ? d.firm_discount[2] : 0};

    DeskResult r;
    ReceiptPosting p;
    p.firm = dp.firm;
    p.vdate = dp.date;
    p.proposed_no = dp.proposed_no;
    auto base_row = [&](const QString& type, const QString& ref) {
        ReceiptRow row;
        row.type = type;
        row.ref_no = ref;
        row.multi = profile.detail_mark;
        row.narration = narration;
        return row;
    };
    // The customer credited with the amount, the discount, its firm shares, interest and extra.
    auto settlement = [&](const QString& type, const QString& ref, const PaymentAccount& from, double amount) {
        ReceiptRow row = base_row(type, ref);
        row.debit_code = from.code;
        row.debit_name = from.name;
        row.credit_code = dp.party_code;
        row.credit_name = dp.party_name;
        row.amount = amount;
        row.disc = std::fabs(d.discount);
        row.udhar = 1;
        for (int i = 0; i < 3; ++i) row.d[i] = fd[i];
        row.d[4] = dp.with_interest ? d.interest : 0;
        row.extra = dp.extra;
        return row;
    };
    if (n >= 0) {
        // A receipt for what is still to pay (0 included): cash, or a bank for any other choice.
        ReceiptRow row =
            settlement(first_account ? QStringLiteral("CR") : QStringLiteral("BR"), QStringLiteral("LREC"), account, n);
        row.mtype = QStringLiteral("CR");
        p.rows.push_back(row);
        r.purpose = SlipPurpose::DetailReceipt;
    } else if (dp.description == DetailDescription::AdvanceAdjustment) {
        const double amount = std::fabs(n);
        // The adjustment accounts: the advance choice and the discount choice after it.
        PaymentAccount adv{kAdvanceCode, QStringLiteral("Advance Adjustment"), AccountKind::AdvanceAdjustment};
        PaymentAccount disc{kDiscCode, QStringLiteral("Disc Adjustment"), AccountKind::DiscAdjustment};
        for (const PaymentAccount& a : dp.accounts) {
            if (a.kind == AccountKind::AdvanceAdjustment) adv = a;
            if (a.kind == AccountKind::DiscAdjustment) disc = a;
        }
        if (d.discount != 0) {
            ReceiptRow row = settlement(QStringLiteral("JEC"), QStringLiteral("LREC-0"), disc, 0);
            row.narration = QStringLiteral("Disc Adjustment");
            p.rows.push_back(row);
        }
        ReceiptRow reversal = base_row(QStringLiteral("JED"), QStringLiteral("LREC-1"));
        reversal.debit_code = dp.party_code;
        reversal.debit_name = dp.party_name;
        reversal.credit_code = adv.code;
        reversal.credit_name = adv.name;
        reversal.f_acc = dp.party_code;
        reversal.amount = amount;
        p.rows.push_back(reversal);
        ReceiptRow credit = base_row(QStringLiteral("JEC"), QStringLiteral("LREC-2"));
        credit.debit_code = adv.code;
        credit.debit_name = adv.name;
        credit.credit_code = dp.party_code;
        credit.credit_name = dp.party_name;
        credit.amount = amount;
        credit.vdate_stamp = QStringLiteral("1");
        p.rows.push_back(credit);
        r.purpose = SlipPurpose::AdvanceAdjustment;
    } else {
        r.purpose = SlipPurpose::PayAndClear;   // nothing booked: slips, marks and counter only
    }

    const QString words = amount_in_words(std::fabs(n));
    for (int i = 0; i <= d.cut && i < int(d.kalams.size()); ++i) {
        const DetailKalam& k = d.kalams[size_t(i)];
        if (trim(k.date).isEmpty()) continue;
        KeptSlipRow s = slip_head(dp.party_name, narration, words, fd);
        s.amt = k.net;
        s.discount = k.disc_earned;
        s.other_p = dp.with_interest ? d.interest : 0;
        s.expiry = k.date;
        s.advance = d.advance;
        s.free = dp.extra;
        s.days = k.rec_days;
        p.slips.push_back(s);
    }
    r.slips = p.slips;
    const int surplus_rows = p.rows.empty() ? 0 : 1;   // the advance credit written now keeps its '1'
    const QString table = voucher_table(dp.firm, false);
    p.within = [&](Db& tx, int first_no) {
        // The advances the cut used become kalam payments; a surplus credited now stays an advance.
        QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET vdate_stamp = '0' WHERE credit_acc = ?");
        QVariantList binds{trim(dp.party_code)};
        if (r.purpose == SlipPurpose::AdvanceAdjustment && surplus_rows) {
            sql += QStringLiteral(" AND NOT (ref_no = 'LREC-2' AND type = 'JEC' AND voc_no = ?)");
            binds << first_no + int(p.rows.size()) - 1;
        }
        tx.execute(sql, binds);
        tx.execute(QStringLiteral("UPDATE setup SET tulai_chg = tulai_chg + 1"));
        store_detail_cut(d, first_no, tx);
    };
    return finish(profile, p, std::move(r), dp.party_code, rebuild, db);
}

} // namespace tavro::outstanding
