// The voucher store: numbers, lines, the loading book of the bikri receipt, sub-party payments.
#include "accounts/voucher_store.h"

#include <set>

#include <QSqlRecord>
#include <cmath>
#include <functional>

#include "platform/text/vb.h"

namespace tavro {

namespace {

const QStringList kReceiptTypes{QStringLiteral("CR"), QStringLiteral("BR"), QStringLiteral("JED")};
const QStringList kAllTypes{QStringLiteral("CR"), QStringLiteral("CP"),  QStringLiteral("BR"), QStringLiteral("BP"),
                            QStringLiteral("CT"), QStringLiteral("JED"), QStringLiteral("JEC"), QStringLiteral("JEB")};
constexpr double kAmountLimit = 1e12;

// A refusal met inside a transaction: thrown to roll back, caught outside it.
struct Refusal {
    VoucherOutcome outcome;
    double amount = 0;
};

bool is_bikri(const QString& type) { return type == QLatin1String("JEB"); }

bool amount_ok(double x) { return std::isfinite(x) && std::fabs(x) <= kAmountLimit; }

VoucherOutcome check_line(const VoucherLine& l) {
    if (!is_voucher_type(l.type)) return VoucherOutcome::BadType;
    if (trim(l.party_code).isEmpty()) return VoucherOutcome::NoParty;
    if (is_bikri(l.type) && !is_date(l.reference)) return VoucherOutcome::BadBikriDate;
    if (!is_date(l.vdate)) return VoucherOutcome::BadDate;
    if (!amount_ok(l.amount) || l.amount <= 0 || !amount_ok(l.disc) || l.disc < 0) return VoucherOutcome::BadAmount;
    return VoucherOutcome::Stored;
}

int max_sno(Db& db, const QString& table, int voc_no, const QString& type) {
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(sno), 0) FROM ") + table +
                         QStringLiteral(" WHERE voc_no = ? AND type = ?"),
                     {voc_no, type})
        .toInt();
}

// The bikri receipt in the loading book: the day must be booked (l1) and not yet received (l3).
void record_bikri(Db& db, const VoucherLine& l) {
    const QString customer = trim(l.party_code);
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM l1 WHERE date = ? AND client_code = ?"), {l.reference, customer})
            .toInt() == 0)
        throw Refusal{VoucherOutcome::NoBikri};
    const QVariant earlier = db.scalar(
        QStringLiteral("SELECT amt FROM l3 WHERE date = ? AND client_code = ? LIMIT 1 FOR UPDATE"), {l.reference, customer});
    if (earlier.isValid()) throw Refusal{VoucherOutcome::BikriReceived, earlier.toDouble()};
    try {
        db.execute(QStringLiteral("INSERT INTO l3 (client_code, date, rec_date, amt) VALUES (?, ?, ?, ?)"),
                   {customer, l.reference, l.vdate, l.amount});
    } catch (const DbError& e) {
        if (e.number() != 1062) throw;   // another desk received the day a moment ago
        throw Refusal{VoucherOutcome::BikriReceived,
                      db.scalar(QStringLiteral("SELECT amt FROM l3 WHERE date = ? AND client_code = ? LIMIT 1"),
                                {l.reference, customer})
                          .toDouble()};
    }
    db.execute(QStringLiteral("UPDATE l1 SET bikri_r_date = ?, bikri = ? WHERE client_code = ? AND date = ?"),
               {l.vdate, l.amount, customer, l.reference});
}

// Undo of a stored JEB row's receipt: its customer is the debit account, its day the reference.
void undo_bikri(Db& db, const VoucherRow& row) {
    if (!is_bikri(row.type) || !is_date(row.ref_no)) return;
    db.execute(QStringLiteral("UPDATE l1 SET bikri_r_date = '', bikri = 0 WHERE client_code = ? AND date = ?"),
               {row.debit_acc, row.ref_no});
    db.execute(QStringLiteral("DELETE FROM l3 WHERE client_code = ? AND date = ? AND rec_date = ?"),
               {row.debit_acc, row.ref_no, row.vdate});
}

StoredVoucherLine read_line(const QSqlRecord& rec) {
    StoredVoucherLine s;
    auto t = [&](const char* c) { return rec.value(QLatin1String(c)).toString(); };
    auto n = [&](const char* c) { return rec.value(QLatin1String(c)).toDouble(); };
    s.id = rec.value(QStringLiteral("id")).toInt();
    VoucherRow& r = s.row;
    r.voc_no = rec.value(QStringLiteral("voc_no")).toInt();
    r.vdate = t("vdate");
    r.ref_no = t("ref_no");
    r.debit_acc = t("debit_acc");
    r.credit_acc = t("credit_acc");
    r.dname = t("dname");
    r.udhar = int(n("udhar"));
    r.cname = t("cname");
    r.f_acc = t("f_acc");
    r.credit_amt = n("credit_amt");
    r.debit_amt = n("debit_amt");
    r.disc = n("disc");
    r.firm = int(n("firm"));
    r.type = t("type");
    r.vdate_r = t("vdate_r");
    r.narration = t("narration");
    r.mtype = t("mtype");
    r.balance = t("balance");
    r.sno = int(n("sno"));
    r.comp = n("comp");
    r.exchange = t("exchange");
    r.multi = int(n("multi"));
    r.nift_date = t("nift_date");
    const char* parts[6] = {"d1", "d2", "d3", "d4", "d5", "d6"};
    for (int i = 0; i < 6; ++i) r.d[i] = n(parts[i]);
    r.l_v_no = int(n("l_v_no"));
    r.vdate_stamp = t("vdate_stamp");
    r.extra = n("extra");
    r.interest = n("interest");
    s.vdate_stamp = r.vdate_stamp;
    return s;
}

// Runs fn in one transaction and turns a refusal into its outcome.
VoucherSave guarded(Db& db, const std::function<VoucherSave()>& fn) {
    VoucherSave result;
    try {
        db.transaction([&] { result = fn(); });
    } catch (const Refusal& r) {
        result = VoucherSave{};
        result.outcome = r.outcome;
        result.received_amount = r.amount;
    }
    return result;
}

} // namespace

QString voucher_number_lock(const QString& table, const QString& type) {
    return QStringLiteral("tavro_voucher_no_") + table + QLatin1Char('_') + type;
}

int insert_voucher_row(Db& db, const QString& table, const VoucherRow& r) {
    QSqlQuery q = db.query(
        QStringLiteral("INSERT INTO ") + table +
            QStringLiteral(" (voc_no, vdate, ref_no, debit_acc, credit_acc, dname, udhar, cname, f_acc, credit_amt, "
                           "debit_amt, disc, firm, type, vdate_r, narration, mtype, balance, sno, comp, exchange, multi, "
                           "nift_date, d1, d2, d3, d4, d5, d6, l_v_no, vdate_stamp, extra, interest) VALUES "
                           "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {r.voc_no, r.vdate, r.ref_no, r.debit_acc, r.credit_acc, r.dname, r.udhar, r.cname, r.f_acc, r.credit_amt,
         r.debit_amt, r.disc, r.firm, r.type, r.vdate_r, r.narration, r.mtype, r.balance, r.sno, r.comp, r.exchange,
         r.multi, r.nift_date, r.d[0], r.d[1], r.d[2], r.d[3], r.d[4], r.d[5], r.l_v_no, r.vdate_stamp, r.extra,
         r.interest});
    return q.lastInsertId().toInt();
}

bool is_receipt_type(const QString& type) { return kReceiptTypes.contains(type); }
bool is_voucher_type(const QString& type) { return kAllTypes.contains(type); }

QString voucher_table(int firm, bool petty) {
    return firm_table_name(petty ? QStringLiteral("pcash") : QStringLiteral("cash"), firm);
}

VoucherRow voucher_row(const VoucherLine& l) {
    VoucherRow r;
    const bool receipt = is_receipt_type(l.type);
    const QString party_code = trim(l.party_code);
    r.voc_no = l.voc_no;
    r.vdate = l.vdate;
    r.ref_no = l.kind == ReceiptKind::Collection ? QStringLiteral("LREC") : l.reference;
    r.debit_acc = receipt ? l.main_code : party_code;
    r.credit_acc = receipt ? party_code : l.main_code;
    r.dname = receipt ? l.main_name : l.party_name;
    r.cname = receipt ? l.party_name : l.main_name;
    // Credit collection of the day: a receipt from a party of the customers' group itself.
    r.udhar = receipt && trim(l.party_group).toUpper() == QLatin1String("J61") ? 1 : 0;
    r.f_acc = l.main_code;
    r.credit_amt = r.debit_amt = line_net(l.amount, l.disc);
    r.disc = l.disc;
    r.firm = l.disc_firm > 0 ? l.disc_firm : l.firm;
    r.type = r.mtype = l.type;
    r.vdate_r = l.sub_party_split ? QStringLiteral("MIX") : l.sub_party_code;
    r.narration = l.narration;
    r.balance = l.balance_text;
    r.sno = l.sno;
    r.comp = 0;
    r.multi = 1;
    r.nift_date = l.nift_date;
    for (int i = 0; i < 6; ++i) r.d[i] = l.d[i];
    r.l_v_no = trim(l.party_group).toUpper() == QLatin1String("C541") ? 1 : 0;
    r.vdate_stamp = l.kind == ReceiptKind::Advance ? QStringLiteral("1") : QStringLiteral("0");
    return r;
}

int next_voucher_number(int firm, bool petty, const QString& type, Db& db) {
    const QString table = voucher_table(firm, petty);
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(voc_no), 0) + 1 FROM ") + table + QStringLiteral(" WHERE type = ?"),
                     {type})
        .toInt();
}

VoucherSave store_voucher_line(const VoucherSaveRequest& request, Db& db) {
    const VoucherLine& l = request.line;
    if (const VoucherOutcome o = check_line(l); o != VoucherOutcome::Stored) return VoucherSave{o};
    const QString table = voucher_table(l.firm, l.petty);
    std::optional<NamedLock> numbering;
    if (request.starts_voucher) numbering.emplace(db, voucher_number_lock(table, l.type));
    return guarded(db, [&] {
        VoucherRow row = voucher_row(l);
        if (request.starts_voucher) {
            const bool taken = row.voc_no <= 0 ||
                               db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table +
                                             QStringLiteral(" WHERE type = ? AND voc_no = ? FOR UPDATE"),
                                         {l.type, row.voc_no})
                                       .toInt() > 0;
            if (taken)
                row.voc_no = db.scalar(QStringLiteral("SELECT COALESCE(MAX(voc_no), 0) + 1 FROM ") + table +
                                           QStringLiteral(" WHERE type = ? FOR UPDATE"),
                                       {l.type})
                                 .toInt();
        }
        if (row.sno <= 0) row.sno = max_sno(db, table, row.voc_no, l.type) + 1;
        if (is_bikri(l.type)) record_bikri(db, l);
        VoucherSave s;
        s.voc_no = row.voc_no;
        s.sno = row.sno;
        s.id = insert_voucher_row(db, table, row);
        return s;
    });
}

VoucherSave replace_voucher_line(int id, const VoucherSaveRequest& request, Db& db) {
    const VoucherLine& l = request.line;
    if (const VoucherOutcome o = check_line(l); o != VoucherOutcome::Stored) return VoucherSave{o};
    const QString table = voucher_table(l.firm, l.petty);
    return guarded(db, [&] {
        const auto old = db.records(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE id = ? FOR UPDATE"), {id});
        if (old.empty()) throw Refusal{VoucherOutcome::LineMissing};
        const StoredVoucherLine was = read_line(old.front());
        undo_bikri(db, was.row);
        db.execute(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE id = ?"), {id});
        VoucherRow row = voucher_row(l);
        if (row.voc_no <= 0) row.voc_no = was.row.voc_no;
        if (row.sno <= 0) row.sno = was.row.sno;
        if (is_bikri(l.type)) record_bikri(db, l);
        VoucherSave s;
        s.voc_no = row.voc_no;
        s.sno = row.sno;
        s.id = insert_voucher_row(db, table, row);
        return s;
    });
}

VoucherOutcome delete_voucher_line(int firm, bool petty, int id, Db& db) {
    const QString table = voucher_table(firm, petty);
    return guarded(db, [&] {
               const auto old =
                   db.records(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE id = ? FOR UPDATE"), {id});
               if (old.empty()) throw Refusal{VoucherOutcome::LineMissing};
               const StoredVoucherLine was = read_line(old.front());
               undo_bikri(db, was.row);
               db.execute(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE id = ?"), {id});
               renumber_voucher_lines(firm, petty, was.row.voc_no, was.row.type, db);
               return VoucherSave{};
           })
        .outcome;
}

int delete_bikri_receipt(int firm, const QString& customer, const QString& bikri_date, Db& db) {
    const QString table = voucher_table(firm, false);
    int removed = 0;
    db.transaction([&] {
        // The earlier receipt's voucher rows, then the lines left in their vouchers renumbered.
        const auto rows = db.records(QStringLiteral("SELECT DISTINCT voc_no FROM ") + table +
                                         QStringLiteral(" WHERE type = 'JEB' AND debit_acc = ? AND ref_no = ?"),
                                     {customer, bikri_date});
        removed = db.execute(QStringLiteral("DELETE FROM ") + table +
                                 QStringLiteral(" WHERE type = 'JEB' AND debit_acc = ? AND ref_no = ?"),
                             {customer, bikri_date});
        for (const QSqlRecord& r : rows)
            renumber_voucher_lines(firm, false, r.value(0).toInt(), QStringLiteral("JEB"), db);
        db.execute(QStringLiteral("DELETE FROM l3 WHERE client_code = ? AND date = ?"), {customer, bikri_date});
        db.execute(QStringLiteral("UPDATE l1 SET bikri_r_date = '', bikri = 0 WHERE client_code = ? AND date = ?"),
                   {customer, bikri_date});
    });
    return removed;
}

void renumber_voucher_lines(int firm, bool petty, int voc_no, const QString& type, Db& db) {
    const QString table = voucher_table(firm, petty);
    db.transaction([&] {
        db.execute(QStringLiteral("SET @voucher_sno := 0"));
        db.execute(QStringLiteral("UPDATE ") + table +
                       QStringLiteral(" SET sno = (@voucher_sno := @voucher_sno + 1) WHERE voc_no = ? AND type = ? "
                                      "ORDER BY sno, id"),
                   {voc_no, type});
    });
}

RenumberCount renumber_vouchers_by_date(int firm, bool petty, const QString& type, bool keep_credit_receipts, Db& db) {
    const QString table = voucher_table(firm, petty);
    const QString kind = type.trimmed().toUpper();
    NamedLock numbering(db, voucher_number_lock(table, kind));
    RenumberCount count;
    db.transaction([&] {
        const auto vouchers = db.records(QStringLiteral("SELECT voc_no, MAX(udhar <> 0) FROM %1 WHERE UPPER(TRIM(type)) = ? "
                                                        "GROUP BY voc_no ORDER BY MIN(vdate_dt) IS NULL, MIN(vdate_dt), MIN(id)")
                                             .arg(table),
                                         {kind});
        std::set<int> kept;
        if (keep_credit_receipts)
            for (const QSqlRecord& v : vouchers)
                if (v.value(1).toInt() == 1) kept.insert(v.value(0).toInt());
        std::vector<std::pair<int, int>> moves;   // old number, new number
        int next = 1;
        for (const QSqlRecord& v : vouchers) {
            const int old_no = v.value(0).toInt();
            if (kept.count(old_no)) continue;
            while (kept.count(next)) ++next;
            if (old_no != next) moves.emplace_back(old_no, next);
            ++next;
            ++count.vouchers;
        }
        if (moves.empty()) return;
        db.execute(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS voucher_renumber (old_no INT NOT NULL PRIMARY KEY, "
                                  "new_no INT NOT NULL) ENGINE=InnoDB"));
        db.execute(QStringLiteral("DELETE FROM voucher_renumber"));
        for (size_t i = 0; i < moves.size(); i += 500) {
            QStringList values;
            QVariantList binds;
            for (size_t j = i; j < std::min(moves.size(), i + 500); ++j) {
                values << QStringLiteral("(?, ?)");
                binds << moves[j].first << moves[j].second;
            }
            db.execute(QStringLiteral("INSERT INTO voucher_renumber (old_no, new_no) VALUES ") + values.join(QLatin1Char(',')),
                       binds);
        }
        count.changed = db.execute(QStringLiteral("UPDATE %1 t JOIN voucher_renumber m ON m.old_no = t.voc_no SET t.voc_no = "
                                                  "m.new_no WHERE UPPER(TRIM(t.type)) = ?")
                                       .arg(table),
                                   {kind});
        if (!petty)
            db.execute(QStringLiteral("UPDATE %1 s JOIN voucher_renumber m ON m.old_no = s.vno SET s.vno = m.new_no WHERE "
                                      "UPPER(TRIM(s.vtype)) = ?")
                           .arg(quoted_identifier(firm_table_name(QStringLiteral("sub_pmt"), firm))),
                       {kind});
        db.execute(QStringLiteral("DELETE FROM voucher_renumber"));
    });
    return count;
}

int store_line_count(int firm, bool petty, int voc_no, const QString& type, Db& db) {
    const QString table = voucher_table(firm, petty);
    int n = 0;
    db.transaction([&] {
        n = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE voc_no = ? AND type = ?"),
                      {voc_no, type})
                .toInt();
        db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET no_rec = ? WHERE voc_no = ? AND type = ?"),
                   {n, voc_no, type});
    });
    return n;
}

std::optional<int> redate_voucher(int firm, bool petty, int voc_no, const QString& type, const QString& new_date,
                                  const QDate& first, const QDate& last, Db& db) {
    const auto d = parse_date_text(new_date);
    if (!d) return std::nullopt;
    if ((first.isValid() && *d < first) || (last.isValid() && *d > last)) return std::nullopt;
    return db.execute(QStringLiteral("UPDATE ") + voucher_table(firm, petty) +
                          QStringLiteral(" SET vdate = ? WHERE voc_no = ? AND type = ?"),
                      {format_date(*d), voc_no, type});
}

std::vector<StoredVoucherLine> load_voucher_lines(int firm, bool petty, int voc_no, const QString& type, Db& db) {
    std::vector<StoredVoucherLine> out;
    for (const QSqlRecord& rec : db.records(QStringLiteral("SELECT * FROM ") + voucher_table(firm, petty) +
                                                QStringLiteral(" WHERE voc_no = ? AND type = ? ORDER BY sno, id"),
                                            {voc_no, type}))
        out.push_back(read_line(rec));
    return out;
}

std::optional<StoredVoucherLine> load_voucher_line(int firm, bool petty, int id, Db& db) {
    const auto recs =
        db.records(QStringLiteral("SELECT * FROM ") + voucher_table(firm, petty) + QStringLiteral(" WHERE id = ?"), {id});
    if (recs.empty()) return std::nullopt;
    return read_line(recs.front());
}

// ---- Sub-party payments ----------------------------------------------------------------------

int add_sub_payment(int firm, const SubPayment& p, Db& db) {
    const double a = p.dramt != 0 ? p.dramt : p.cramt;
    if (a == 0 || !amount_ok(a)) return 0;
    QSqlQuery q = db.query(QStringLiteral("INSERT INTO ") + firm_table_name(QStringLiteral("sub_pmt"), firm) +
                               QStringLiteral(" (vno, date, sub_code, name, dramt, cramt, fcode, fname, vtype, old_voc, "
                                              "old_amt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {p.vno, p.date, p.sub_code, p.name, a > 0 ? a : 0.0, a < 0 ? a : 0.0, p.fcode, p.fname, p.vtype,
                            p.old_voc, p.old_amt});
    return q.lastInsertId().toInt();
}

std::vector<SubPayment> sub_payments(int firm, int vno, const QString& vtype, Db& db) {
    std::vector<SubPayment> out;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT * FROM ") + firm_table_name(QStringLiteral("sub_pmt"), firm) +
                                              QStringLiteral(" WHERE vno = ? AND vtype = ? ORDER BY id"),
                                          {vno, vtype})) {
        SubPayment p;
        p.id = r.value(QStringLiteral("id")).toInt();
        p.vno = r.value(QStringLiteral("vno")).toInt();
        p.vtype = r.value(QStringLiteral("vtype")).toString();
        p.date = r.value(QStringLiteral("date")).toString();
        p.sub_code = r.value(QStringLiteral("sub_code")).toString();
        p.name = r.value(QStringLiteral("name")).toString();
        p.fcode = r.value(QStringLiteral("fcode")).toString();
        p.fname = r.value(QStringLiteral("fname")).toString();
        p.dramt = r.value(QStringLiteral("dramt")).toDouble();
        p.cramt = r.value(QStringLiteral("cramt")).toDouble();
        p.old_voc = r.value(QStringLiteral("old_voc")).toString();
        p.old_amt = r.value(QStringLiteral("old_amt")).toDouble();
        out.push_back(p);
    }
    return out;
}

void delete_sub_payment(int firm, int id, Db& db) {
    db.execute(QStringLiteral("DELETE FROM ") + firm_table_name(QStringLiteral("sub_pmt"), firm) +
                   QStringLiteral(" WHERE id = ?"),
               {id});
}

std::optional<std::vector<int>> parse_voucher_list(const QString& text) {
    std::vector<int> out;
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QString p = part.trimmed();
        bool ok = false;
        const int n = p.toInt(&ok);
        if (!ok || n <= 0) return std::nullopt;
        out.push_back(n);
    }
    if (out.empty()) return std::nullopt;
    return out;
}

std::optional<double> merged_voucher_amount(int firm, const std::vector<int>& numbers, const QString& type, Db& db) {
    if (numbers.empty()) return std::nullopt;
    QString marks;
    QVariantList binds{type};
    for (int n : numbers) {
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        binds << n;
    }
    const QVariant sum = db.scalar(QStringLiteral("SELECT SUM(debit_amt) FROM ") + voucher_table(firm, false) +
                                       QStringLiteral(" WHERE type = ? AND voc_no IN (") + marks + QLatin1Char(')'),
                                   binds);
    if (!sum.isValid() || sum.isNull()) return std::nullopt;
    return sum.toDouble();
}

} // namespace tavro
