// The day's collection list and the deletion of a receipt with its posting.
#include "outstanding/base/day_collection.h"

#include <QSqlRecord>

#include "accounts/voucher_store.h"
#include "core/report_feeds.h"
#include "platform/dbf/dbf.h"
#include "platform/text/vb.h"

namespace tavro::outstanding {

DayCollection day_collection(int firm, const QString& date, Db& db) {
    DayCollection d;
    for (const QSqlRecord& r : db.records(
             QStringLiteral("SELECT id, voc_no, type, ref_no, cname, credit_acc, credit_amt, disc, d5, extra, exchange, "
                            "dname, narration FROM ") +
                 voucher_table(firm, false) +
                 QStringLiteral(" WHERE vdate = ? AND LEFT(ref_no, 4) = 'LREC' ORDER BY type DESC, voc_no, id"),
             {trim(date)})) {
        CollectionRow c;
        c.id = r.value(0).toInt();
        c.voc_no = r.value(1).toInt();
        c.type = r.value(2).toString();
        c.ref_no = r.value(3).toString();
        c.party = r.value(4).toString();
        c.party_code = r.value(5).toString();
        c.received = r.value(6).toDouble();
        c.disc = r.value(7).toDouble();
        c.interest = r.value(8).toDouble();
        c.extra = r.value(9).toDouble();
        c.time = r.value(10).toString();
        c.via = r.value(11).toString() + QStringLiteral("  ") + r.value(12).toString();
        c.credited = c.received + c.disc - c.interest + c.extra;
        // The advance reversal credits the adjustment account: it takes back what the credit leg adds.
        if (c.party_code == QLatin1String("ZADV")) {
            c.received = -c.received;
            c.credited = -c.credited;
        }
        d.received += c.received;
        d.disc += c.disc;
        d.interest += c.interest;
        d.credited += c.credited;
        d.extra += c.extra;
        d.rows.push_back(c);
    }
    return d;
}

DeletedReceipt delete_collection_receipt(int firm, int id, Db& db) {
    DeletedReceipt out;
    const QString table = voucher_table(firm, false);
    db.transaction([&] {
        const auto rows = db.records(QStringLiteral("SELECT voc_no, vdate, ref_no, credit_acc, debit_acc, exchange, type FROM ") +
                                         table + QStringLiteral(" WHERE id = ? AND LEFT(ref_no, 4) = 'LREC' FOR UPDATE"),
                                     {id});
        if (rows.empty()) return;
        const QSqlRecord& r = rows.front();
        const int voc_no = r.value(0).toInt();
        const QString vdate = r.value(1).toString();
        const QString ref = r.value(2).toString();
        out.party_code = ref == QLatin1String("LREC-1") ? r.value(4).toString() : r.value(3).toString();
        int first_no = voc_no;
        QString first_type = r.value(6).toString();
        if (ref.startsWith(QLatin1String("LREC-"))) {
            // The legs of one adjustment: written together (same day and time) for the same
            // customer under consecutive numbers.
            const QString group = QStringLiteral(" WHERE vdate = ? AND exchange = ? AND ref_no LIKE 'LREC-%' AND "
                                                 "(credit_acc = ? OR debit_acc = ?) AND voc_no BETWEEN ? AND ?");
            const QVariantList binds{vdate, r.value(5), out.party_code, out.party_code, voc_no - 2, voc_no + 2};
            const auto first = db.records(QStringLiteral("SELECT voc_no, type FROM ") + table + group +
                                              QStringLiteral(" ORDER BY voc_no LIMIT 1"),
                                          binds);
            if (!first.empty()) {
                first_no = first.front().value(0).toInt();
                first_type = first.front().value(1).toString();
            }
            out.rows = db.execute(QStringLiteral("DELETE FROM ") + table + group, binds);
        } else {
            out.rows = db.execute(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE id = ?"), {id});
        }
        out.slips = db.execute(QStringLiteral("DELETE FROM dbill WHERE firm = ? AND type = ? AND inv_no = ? AND inv_date = ?"),
                               {firm, trim(first_type).toUpper(), first_no, vdate});
    });
    return out;
}

int write_receipt_summary(int firm, const QString& date, const QString& company, const QString& address, Db& db) {
    const QString table = voucher_table(firm, false);
    const QString d = trim(date);
    std::vector<QSqlRecord> rows;
    QSqlRecord totals;
    {
        NamedLock lock(db, QStringLiteral("tavro_aprint"));
        db.transaction([&] {
            db.execute(QStringLiteral("DELETE FROM aprint"));
            db.execute(QStringLiteral("INSERT INTO aprint (inv_no, inv_date, qty, mit_name, it_code, batch, amt, dname, cname, "
                                      "firm, disc, type, d1, d2, d3, d4, d5, interest, extra) SELECT voc_no, vdate, val_ref, "
                                      "narration, debit_acc, credit_acc, debit_amt, dname, cname, firm, disc, type, d1, d2, d3, "
                                      "d4, vdate_stamp, d5, extra FROM (SELECT *, 0 AS val_ref FROM ") +
                           table +
                           QStringLiteral(" WHERE vdate = ? AND LEFT(ref_no, 4) = 'LREC' AND (type IN ('CR', 'BR') OR disc <> 0) "
                                          "ORDER BY id) v"),
                       {d});
            rows = db.records(QStringLiteral("SELECT * FROM aprint"));
            totals = db.records(QStringLiteral("SELECT COALESCE(SUM(d1), 0), COALESCE(SUM(d2), 0), COALESCE(SUM(d3), 0), "
                                               "COALESCE(SUM(d4), 0), COALESCE(SUM(d5), 0) FROM ") +
                                table + QStringLiteral(" WHERE vdate = ?"),
                                {d})
                         .front();
        });
    }
    const QString feed = QStringLiteral("dbill");
    ensure_report_feed(feed);
    dbf_db.clear(feed);
    const auto day = parse_date_text(d);
    std::vector<QVariantList> out;
    for (const QSqlRecord& r : rows) {
        auto v = [&](const char* c) { return r.value(QLatin1String(c)); };
        out.push_back({v("inv_no"), day ? QVariant(*day) : QVariant(), v("qty"), v("mit_name"), v("it_code"), v("batch"),
                       v("amt"), v("cname"), v("dname"), v("type"), v("firm"), v("disc"), v("d1"), v("d2"), v("d3"),
                       v("d5").toString().toDouble(), v("interest"), v("extra"), totals.value(0), totals.value(1),
                       totals.value(2), totals.value(3), totals.value(4), company, address,
                       QStringLiteral("Receipt Summary For Date =  ") + d, QStringLiteral("Cash and Bank Receipt")});
    }
    dbf_db.insert_rows(feed,
                       {QStringLiteral("inv_no"), QStringLiteral("inv_date"), QStringLiteral("qty"), QStringLiteral("mit_name"),
                        QStringLiteral("it_code"), QStringLiteral("batch"), QStringLiteral("amt"), QStringLiteral("cname"),
                        QStringLiteral("cust_name"), QStringLiteral("company"), QStringLiteral("rate1"),
                        QStringLiteral("discount"), QStringLiteral("taxable"), QStringLiteral("taxpaid"),
                        QStringLiteral("taxfree"), QStringLiteral("advance"), QStringLiteral("other_p"),
                        QStringLiteral("other_m"), QStringLiteral("rate2"), QStringLiteral("rate3"),
                        QStringLiteral("trade_rate"), QStringLiteral("net_amt"), QStringLiteral("net_amt_r"),
                        QStringLiteral("comp_name"), QStringLiteral("add1"), QStringLiteral("add2"), QStringLiteral("add3")},
                       out);
    return int(out.size());
}

} // namespace tavro::outstanding
