#include "entry/arrival_base/arrival_store.h"

#include <QSqlRecord>

#include "core/report_feeds.h"
#include "entry/sale_base/line_store.h"
#include "core/state.h"
#include "platform/dbf/dbf.h"
#include "platform/text/vb.h"

namespace tavro::arrival {

namespace {

// The sale screens' store: the line and the recount of its lot and arrival, in one transaction.
class StorePoster : public SaleLinePoster {
public:
    qint64 post_line(Db& db, const QString& table_base, int firm, const sale::SaleLine& line) override {
        return sale::SaleLineStore(db, sale::entry_mode(table_base), firm).save(line);
    }
};

std::unique_ptr<SaleLinePoster>& poster_slot() {
    static std::unique_ptr<SaleLinePoster> p = std::make_unique<StorePoster>();
    return p;
}

QString number_text(qint64 n) { return QString::number(n); }

} // namespace

SaleLinePoster& sale_line_poster() { return *poster_slot(); }
void set_sale_line_poster(std::unique_ptr<SaleLinePoster> poster) {
    if (poster) poster_slot() = std::move(poster);
}

ArrivalStore::ArrivalStore(Db& db, const ArrivalProfile& profile, int firm) : db_(db), profile_(profile), firm_(firm) {}

QString ArrivalStore::table(const QString& base) const { return firm_table_name(base, firm_); }

qint64 ArrivalStore::next_number() {
    return db_.scalar(QStringLiteral("SELECT COALESCE(MAX(stk_no), 0) + 1 FROM ") + table(profile_.header_table))
        .toLongLong();
}

std::optional<QSqlRecord> ArrivalStore::header(qint64 stk_no) {
    auto rows = db_.records(QStringLiteral("SELECT * FROM %1 WHERE stk_no = ? LIMIT 1").arg(table(profile_.header_table)),
                            {stk_no});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

std::vector<QSqlRecord> ArrivalStore::lots(qint64 stk_no) {
    return db_.records(QStringLiteral("SELECT * FROM %1 WHERE s_no = ? ORDER BY id").arg(table(profile_.lot_table)), {stk_no});
}

qint64 ArrivalStore::write_header(Header& h, bool is_new, bool& renumbered) {
    const QString t = table(profile_.header_table);
    renumbered = false;
    if (is_new) {
        // Another clerk may have stored this number since it was offered: take the next free one.
        if (db_.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE stk_no = ?").arg(t), {h.stk_no}).toInt() > 0) {
            h.stk_no = next_number();
            renumbered = true;
        }
    }
    QStringList cols = {"stk_no", "date", "g_ldgr", "s_code", "c_code", "t_code", "date_r", "pur_flag"};
    QVariantList v = {h.stk_no, h.date, h.g_ldgr, h.s_code, h.c_code, h.t_code, h.date_r, h.pur_flag};
    if (h.pur_flag == 1) {
        cols << "pur_exp_auto";
        v << h.pur_exp_auto;
    }
    cols << "pur_type" << "bag_sold" << "lot_ret" << "lot_cold" << "lot_load" << "stk_comp" << "no_print"
         << "gross_sale" << "tot_exp" << "net_sale" << "f_Date_stamp" << "truck_no" << "gate_pass_no" << "tavro_tax"
         << "commision" << "multi_f" << "exp_sub" << "bill_sub" << "f_name" << "s_name" << "c_name" << "t_name"
         << "pur_gross" << "pur_truck" << "pur_majuri" << "pur_other" << "pur_net" << "lot_no" << "f_date_r" << "item"
         << "f_date_u";
    v << h.pur_type << h.bag_sold << h.lot_ret << h.lot_cold << h.lot_load << h.stk_comp << h.no_print << h.gross_sale
      << h.tot_exp << h.net_sale << cstr(h.bikri_amount) << h.truck_no << h.gate_pass_no << h.tavro_tax << h.commision
      << profile_.multi_f << h.exp_sub << h.bill_sub << h.f_name << h.s_name << h.c_name << h.t_name << h.pur_gross
      << h.pur_truck << h.pur_majuri << h.pur_other << h.pur_net << h.lot_no << h.remark << h.first_item.left(100)
      << h.f_date_u;
    int found = 0;
    if (!is_new) {
        // In place: the columns other screens keep (date_stamp, f_date, date_u) stay as stored.
        QStringList sets;
        for (int i = 1; i < cols.size(); ++i) sets << cols[i] + QStringLiteral(" = ?");
        QVariantList bv = v.mid(1);
        bv << h.stk_no;
        found = db_.execute(QStringLiteral("UPDATE %1 SET %2 WHERE stk_no = ?").arg(t, sets.join(", ")), bv);
    }
    if (found == 0) {
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
        db_.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t, cols.join(", "), marks.join(", ")), v);
    }
    if (!h.g_ldgr.isEmpty())
        db_.execute(QStringLiteral("UPDATE tbl_client SET intr_per1 = ?, intr_per2 = ? WHERE code = ?"),
                    {h.per1, h.per2, h.g_ldgr});
    return h.stk_no;
}

void ArrivalStore::refresh_items(qint64 stk_no) {
    const QVariant items = db_.scalar(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT item ORDER BY item) FROM %1 WHERE s_no = ?")
                                          .arg(table(profile_.lot_table)),
                                      {stk_no});
    if (!items.isNull())
        db_.execute(QStringLiteral("UPDATE %1 SET item = LEFT(?, 100) WHERE stk_no = ?").arg(table(profile_.header_table)),
                    {items.toString(), stk_no});
}

void ArrivalStore::under_number_lock(bool is_new, const std::function<void()>& run) {
    if (!is_new) {
        run();
        return;
    }
    NamedLock lock(db_, QStringLiteral("arrival_number_") + table(profile_.header_table));
    run();
}

StoreResult ArrivalStore::save_header(Header header, bool is_new) {
    StoreResult r;
    auto run = [&] {
        db_.transaction([&] {
            r.stk_no = write_header(header, is_new, r.renumbered);
            refresh_items(r.stk_no);
        });
    };
    under_number_lock(is_new, run);
    return r;
}

StoreResult ArrivalStore::store_lot(Header header, bool is_new, const Lot& lot, const QString& old_key,
                                    bool expense_lot_only) {
    StoreResult r;
    const QString lots_t = table(profile_.lot_table);
    auto run = [&] {
        db_.transaction([&] {
            r.stk_no = write_header(header, is_new, r.renumbered);
            r.key = lot_key(number_text(r.stk_no), lot.party_code, lot.item, lot.lot_no, lot.bags, lot.weight, lot.packing,
                            QString::number(lot.row));
            const double bag = val(lot.bags), wt = val(lot.weight);
            QStringList cols = {"party", "sub_code", "unique_code", "item", "lot_no", "bag", "wt", "packing", "quality",
                                "crate_type"};
            QVariantList v = {lot.party, QStringLiteral("NO-SUB"), r.key, lot.item, lot.lot_no, bag, wt, lot.packing,
                              lot.quality, lot.crate_type};
            for (size_t i = 0; i < profile_.expenses.size(); ++i) {
                cols << QString::fromLatin1(profile_.expenses[i].column);
                v << (i < lot.expenses.size() ? lot.expenses[i] : 0.0);
            }
            cols << "pur_rate" << "pur_amt" << "comm_ret" << "truck_rokra" << "s_no" << "truck_no";
            v << lot.pur_rate << lot.pur_amt << lot.row << 0 << r.stk_no << lot.truck_no;
            int found = 0;
            if (lot.id > 0 || !old_key.isEmpty()) {
                QStringList sets;
                for (const auto& c : cols) sets << c + QStringLiteral(" = ?");
                // What is sold stays sold: the balance follows the new bag count.
                sets << QStringLiteral("bal_qty = bag - sold") << QStringLiteral("bal_wt = wt - sold_wt");
                QVariantList bv = v;
                bv << r.stk_no;
                QString where = QStringLiteral("s_no = ? AND ");
                if (lot.id > 0) {
                    where += QStringLiteral("id = ?");
                    bv << lot.id;
                } else {
                    where += QStringLiteral("unique_code = ?");
                    bv << old_key;
                }
                found = db_.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(lots_t, sets.join(", "), where), bv);
                r.lot_id = lot.id;
            }
            if (found == 0) {
                cols << "bal_qty" << "bal_wt";
                v << bag << wt;
                QStringList marks;
                for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
                db_.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(lots_t, cols.join(", "), marks.join(", ")), v);
                r.lot_id = db_.scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toLongLong();
            }
            if (!old_key.isEmpty() && old_key != r.key)
                db_.execute(QStringLiteral("UPDATE %1 SET unique_code = ? WHERE unique_code = ?").arg(table(profile_.sale_table)),
                            {r.key, old_key});
            if (expense_lot_only) {
                const qint64 first =
                    db_.scalar(QStringLiteral("SELECT MIN(id) FROM %1 WHERE s_no = ?").arg(lots_t), {r.stk_no}).toLongLong();
                QStringList zero;
                for (const auto& e : profile_.expenses) zero << QString::fromLatin1(e.column) + QStringLiteral(" = 0");
                db_.execute(QStringLiteral("UPDATE %1 SET %2 WHERE s_no = ? AND id <> ?").arg(lots_t, zero.join(", ")),
                            {r.stk_no, first});
                if (first != r.lot_id) {
                    QStringList sets;
                    QVariantList bv;
                    for (size_t i = 0; i < profile_.expenses.size(); ++i) {
                        sets << QString::fromLatin1(profile_.expenses[i].column) + QStringLiteral(" = ?");
                        bv << (i < lot.expenses.size() ? lot.expenses[i] : 0.0);
                    }
                    bv << first;
                    db_.execute(QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(lots_t, sets.join(", ")), bv);
                }
            }
            refresh_items(r.stk_no);
        });
    };
    under_number_lock(is_new, run);
    return r;
}

ArrivalStore::DeleteResult ArrivalStore::delete_lot(qint64 stk_no, qint64 lot_id) {
    DeleteResult result = DeleteResult::Deleted;
    const QString lots_t = table(profile_.lot_table);
    db_.transaction([&] {
        auto rows = db_.records(QStringLiteral("SELECT unique_code, lot_no FROM %1 WHERE s_no = ? AND id = ? FOR UPDATE").arg(lots_t),
                                {stk_no, lot_id});
        if (rows.empty()) {
            result = DeleteResult::NotFound;
            return;
        }
        const QString key = rows.front().value(0).toString();
        const QString lot_no = rows.front().value(1).toString();
        const int sales = db_.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE (unique_code = ? AND unique_code <> '') OR "
                                                    "(stk_no = ? AND UPPER(TRIM(lot_id)) = UPPER(TRIM(?)) AND TRIM(?) <> '')")
                                         .arg(table(profile_.sale_table)),
                                     {key, stk_no, lot_no, lot_no})
                              .toInt();
        if (sales > 0) {
            result = DeleteResult::HasSales;
            return;
        }
        if (db_.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE s_no = ?").arg(lots_t), {stk_no}).toInt() <= 1) {
            result = DeleteResult::LastLot;
            return;
        }
        db_.execute(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(lots_t), {lot_id});
        db_.execute(QStringLiteral("UPDATE %1 SET lot_no = (SELECT ROUND(COALESCE(SUM(bag), 0)) FROM %2 WHERE s_no = ?) "
                                   "WHERE stk_no = ?")
                        .arg(table(profile_.header_table), lots_t),
                    {stk_no, stk_no});
        refresh_items(stk_no);
    });
    return result;
}

void ArrivalStore::save_lot_expenses(qint64 stk_no, const std::vector<double>& values) {
    const QString lots_t = table(profile_.lot_table);
    db_.transaction([&] {
        const QVariant first = db_.scalar(QStringLiteral("SELECT MIN(id) FROM %1 WHERE s_no = ?").arg(lots_t), {stk_no});
        if (first.isNull()) return;
        QStringList sets;
        QVariantList bv;
        for (size_t i = 0; i < profile_.expenses.size(); ++i) {
            sets << QString::fromLatin1(profile_.expenses[i].column) + QStringLiteral(" = ?");
            bv << (i < values.size() ? values[i] : 0.0);
        }
        sets << QStringLiteral("truck_rokra = 0");
        bv << first;
        db_.execute(QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(lots_t, sets.join(", ")), bv);
    });
}

void ArrivalStore::set_sale_type(qint64 stk_no) {
    db_.execute(QStringLiteral("UPDATE %1 s JOIN %2 h ON h.stk_no = s.stk_no SET s.sale_type = IF(h.pur_flag = 1, 1, 0) "
                               "WHERE s.stk_no = ?")
                    .arg(table(profile_.sale_table), table(profile_.header_table)),
                {stk_no});
}

std::vector<QSqlRecord> ArrivalStore::ratios(qint64 sno) {
    return db_.records(QStringLiteral("SELECT * FROM %1 WHERE sno = ? ORDER BY name").arg(table(profile_.ratio_table)), {sno});
}

std::optional<Ratio> ArrivalStore::ratio_for(qint64 sno, const QString& packing) {
    auto rows = db_.records(QStringLiteral("SELECT name, majuri, trk_bag, trk_wt, bardana FROM %1 "
                                           "WHERE UPPER(TRIM(name)) = UPPER(TRIM(?)) AND sno = ? LIMIT 1")
                                .arg(table(profile_.ratio_table)),
                            {packing, sno});
    if (rows.empty()) return std::nullopt;
    const auto& r = rows.front();
    return Ratio{r.value(0).toString(), r.value(1).toDouble(), r.value(2).toDouble(), r.value(3).toDouble(),
                 r.value(4).toDouble()};
}

bool ArrivalStore::replace_ratios(qint64 sno, const std::vector<Ratio>& rows, double post, double sutli,
                                  int bardana_this_truck) {
    if (sno <= 0) return false;
    const QString t = table(profile_.ratio_table);
    db_.transaction([&] {
        db_.execute(QStringLiteral("DELETE FROM %1 WHERE sno = ?").arg(t), {sno});
        for (const auto& r : rows)
            db_.execute(QStringLiteral("INSERT INTO %1 (name, majuri, trk_bag, trk_wt, bardana, post, sutli, "
                                       "bardana_this_truck, sno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                            .arg(t),
                        {r.name, r.majuri, r.trk_bag, r.trk_wt, r.bardana, post, sutli, bardana_this_truck, sno});
    });
    return true;
}

bool ArrivalStore::delete_ratios(qint64 sno) {
    if (sno <= 0) return false;
    db_.execute(QStringLiteral("DELETE FROM %1 WHERE sno = ?").arg(table(profile_.ratio_table)), {sno});
    return true;
}

// Empties dbill, writes one row per row the query returns (its columns in the order of cols) and
// the company head on every row.
int ArrivalStore::fill_dbill(const QString& sql, const QStringList& cols, qint64 stk_no) {
    ensure_report_feed(QStringLiteral("dbill"));
    dbf_db.clear(QStringLiteral("dbill"));
    std::vector<QVariantList> feed;
    for (const auto& r : db_.records(sql, {stk_no})) {
        QVariantList v;
        for (int i = 0; i < cols.size(); ++i) v << r.value(i);
        feed.push_back(v);
    }
    dbf_db.insert_rows(QStringLiteral("dbill"), cols, feed);
    dbf_db.update(QStringLiteral("dbill"), {{"comp_name", company_name},
                                            {"add1", company_address1},
                                            {"add2", company_address2},
                                            {"add3", company_address3}});
    return int(feed.size());
}

int ArrivalStore::fill_lot_statement(qint64 stk_no, const QString& farmer, const QString& truck) {
    const int n = fill_dbill(QStringLiteral("SELECT s_no, party, packing, item, bag, wt, gross_sale, tot_exp, net_sale, majuri, post, "
                                            "transport, misc, sutli, bank_exp, gwt, dwt, sold_wt FROM %1 WHERE s_no = ? ORDER BY id")
                                 .arg(table(profile_.lot_table)),
                             {"inv_no", "cust_name", "unit", "mit_name", "qty", "free", "gross_amt", "tot_exp", "net_amt",
                              "majuri", "post", "trans_chg", "other_chg", "sutli", "bank_exp", "gwt", "dwt", "nwt"},
                             stk_no);
    dbf_db.update(QStringLiteral("dbill"), {{"cname", farmer}, {"truck_no", truck + QStringLiteral(" ")}});
    return n;
}

int ArrivalStore::fill_sale_lines(qint64 stk_no) {
    return fill_dbill(QStringLiteral("SELECT stk_no, name, pkg_code, item_code, bag, nwt, gross_amt, 0, net_amt, tulai, loading, "
                                     "mtax, comm, dal, bardana, other_chg, cash_name, dwt, gwt FROM %1 WHERE stk_no = ? ORDER BY id")
                          .arg(table(profile_.sale_table)),
                      {"inv_no", "cust_name", "unit", "mit_name", "qty", "free", "gross_amt", "tot_exp", "net_amt", "tulai",
                       "loading", "mtax", "comm", "dal", "bardana", "other_chg", "cash_name", "dwt", "gwt"},
                      stk_no);
}

std::optional<std::pair<double, double>> ArrivalStore::sale_sums(qint64 stk_no) {
    auto rows = db_.records(QStringLiteral("SELECT SUM(bag), SUM(nwt) FROM %1 WHERE stk_no = ?").arg(table(profile_.sale_table)),
                            {stk_no});
    if (rows.empty() || rows.front().value(0).isNull()) return std::nullopt;
    return std::pair{rows.front().value(0).toDouble(), rows.front().value(1).toDouble()};
}

void ArrivalStore::add_region_if_missing(const QString& name) {
    if (db_.scalar(QStringLiteral("SELECT COUNT(*) FROM region WHERE UPPER(TRIM(name)) = UPPER(TRIM(?))"), {name}).toInt() == 0)
        db_.execute(QStringLiteral("INSERT INTO region (name) VALUES (?)"), {name});
}

} // namespace tavro::arrival
