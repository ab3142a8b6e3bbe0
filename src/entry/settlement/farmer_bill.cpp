#include "entry/settlement/farmer_bill.h"

#include <QSqlRecord>
#include <cmath>
#include <vector>

#include "core/report_feeds.h"
#include "core/utils.h"
#include "entry/settlement/arrival_figures.h"
#include "platform/db/date_column.h"
#include "platform/db/db.h"
#include "platform/dbf/dbf.h"
#include "platform/text/vb.h"

namespace tavro::settle {

namespace {

const QString kReportFolder = QStringLiteral("c:\\tavrox\\report\\");

// A date text of the books as the feed's date column takes it (nothing when it is no date).
QVariant feed_date(const QString& text) {
    const auto d = parse_date_text(text);
    return d ? QVariant(*d) : QVariant();
}

QString T(const QString& base, int firm) { return quoted_identifier(firm_table_name(base, firm)); }

// The 51 columns of a bill row, in the order they are written.
const QStringList& bill_columns() {
    static const QStringList c = {
        "inv_no",   "cust_name", "unit",     "inv_date",  "expiry",   "mit_name",   "qty",       "free",
        "amt",      "tot_exp",   "net_amt",  "tulai",     "loading",  "trans_chg",  "bardana",   "dal",
        "mtax",     "comm",      "rate",     "cname",     "lot_no",   "agent",      "fcode",     "gwt",
        "dwt",      "nwt",       "farmer",   "truck_no",  "majuri",   "post",       "sutli",     "bank_exp",
        "truck_exp", "misc",     "fbardana", "interest",  "st_date",  "advance",    "cold_bhada", "cold_lbr",
        "cold_load", "cold_unl", "rate1",    "rate2",     "rate3",    "company",    "s_tax",     "trademark",
        "packing",  "tel_mob1",  "tel_mob2",
        // The company head, on every row.
        "comp_name", "add1", "add2", "add3", "city", "cont_r", "cont_m", "cont_e"};
    return c;
}

} // namespace

QString farmer_bill_template(const BillTemplateChoice& c) {
    if (c.mode.is("LOAD")) return kReportFolder + QStringLiteral("lbill.rpt");
    QString name = QStringLiteral("fbill.rpt");
    switch (c.format) {
    case BillFormat::Detailed: break;
    case BillFormat::RateWise: name = QStringLiteral("fbillr.rpt"); break;
    case BillFormat::Average: name = QStringLiteral("fbilla.rpt"); break;
    case BillFormat::LotAndRate: name = QStringLiteral("fbill_lr.rpt"); break;
    }
    if (c.company_allow) name = QStringLiteral("fbill") + QString::number(c.firm) + QStringLiteral(".rpt");
    if (c.pending_confirmed && c.agent_setting) name = QStringLiteral("hfbill.rpt");
    return kReportFolder + name;
}

FarmerBill write_farmer_bill(Db& db, DbfDatabase& feeds, const FarmerBillRequest& rq) {
    FarmerBill bill;
    const QString feed = QStringLiteral("dbill");
    ensure_report_feed(feed, feeds);
    feeds.clear(feed);
    bill.error = QStringLiteral("Please Re-check and correct this arrival Entry no = ") + QString::number(rq.stk_no);

    const ArrivalFigures f = arrival_figures(db, rq.firm, rq.mode, rq.stk_no);
    bill.source_table = f.bikri_gross != 0 ? QStringLiteral("bikri") : rq.mode.table_base;
    if (bill.source_table.isEmpty()) return bill;
    const auto lines = db.records(QStringLiteral("SELECT * FROM %1 WHERE `stk_no` = ? ORDER BY `id`").arg(T(bill.source_table, rq.firm)),
                                  {rq.stk_no});
    if (lines.empty()) return bill;
    const auto heads = db.records(QStringLiteral("SELECT * FROM %1 WHERE `stk_no` = ? LIMIT 1").arg(T(QStringLiteral("stock1"), rq.firm)),
                                  {rq.stk_no});
    const auto lots = db.records(QStringLiteral("SELECT * FROM %1 WHERE `s_no` = ? AND `comm_ret` = 1 ORDER BY `id` LIMIT 1")
                                     .arg(T(QStringLiteral("stock2"), rq.firm)),
                                 {rq.stk_no});
    if (heads.empty() || lots.empty()) return bill;
    const QSqlRecord& h = heads.front();
    const QSqlRecord& lot = lots.front();
    auto hs = [&](const char* c) { return h.value(QLatin1String(c)).toString(); };
    auto ln = [&](const char* c) { return lot.value(QLatin1String(c)).toDouble(); };

    for (const QSqlRecord& l : lines) {
        const double rate = l.value("rate").toDouble(), rate2 = l.value("rate2").toDouble();
        if (rate2 > 0 && rate2 != rate) bill.second_rate = true;
    }
    const QString expiry = hs("date_r").trimmed().isEmpty() ? hs("date") : hs("date_r");
    const std::optional<ArrivalExpenses> ex = load_lot_expenses(db, rq.firm, rq.stk_no);
    bill.expenses = ex ? ex->total() : 0;
    bill.gross = f.gross;
    // The net in words: the bikri's when it has one, else the sale's, without its sign.
    const double bikri_net = f.bikri_gross != 0 ? f.bikri_gross - bill.expenses : 0;
    bill.net = bikri_net != 0 ? bikri_net : f.gross - bill.expenses;
    bill.words = amount_in_words(std::fabs(bill.net));

    std::vector<QVariantList> rows;
    rows.reserve(lines.size());
    for (const QSqlRecord& l : lines) {
        auto s = [&](const char* c) { return l.value(QLatin1String(c)).toString(); };
        auto n = [&](const char* c) { return l.value(QLatin1String(c)).toDouble(); };
        double amount = n("amt");
        double rate = n("rate");
        if (bill.second_rate) {
            rate = n("rate2");
            amount = n("nwt") == 0 ? n("bag") * rate : (rq.agent_setting ? n("nwt") * rate / 40 : n("nwt") * rate);
        }
        const QString lot_no = rq.agent_setting ? lot.value("lot_no").toString()
                                                : (s("marka").trimmed().isEmpty() ? s("lot_id") : s("marka"));
        rows.push_back({n("stk_no"), s("name"), s("pkg_code"), feed_date(s("date")), feed_date(expiry), s("item_code"),
                        n("bag"), n("nwt"), amount, n("disc"), n("net_amt"), n("tulai"), n("loading"), n("other_chg"),
                        n("bardana"), n("dal"), n("mtax"), n("comm"), rate, s("cash_name"), lot_no, s("agent"), s("fcode"),
                        n("gwt"), n("dwt"), n("nwt"), hs("f_name"), hs("truck_no"), ln("majuri"), ln("post"), ln("sutli"),
                        ln("bank_exp"), ln("transport"), ln("misc"), ln("bardana"), ln("interst"), feed_date(hs("date")),
                        ln("advance"), ln("cold_bhada"), ln("cold_majuri"), ln("cold_truck_load"), ln("cold_truck_unload"),
                        val(hs("lot_ret")), val(hs("lot_cold")), val(hs("lot_load")), hs("f_date_r"), val(hs("lot_no")),
                        rq.branch_code, s("pkg_code"), hs("s_name"), hs("c_name"), rq.company_name, rq.address1,
                        rq.address2, rq.address3, bill.words, rq.contact1, rq.contact2, rq.contact3});
    }
    feeds.insert_rows(feed, bill_columns(), rows);
    bill.rows = int(rows.size());
    bill.ok = true;
    bill.error.clear();
    return bill;
}

void count_bill_print(Db& db, int firm, const QString& line_table, qint64 stk_no) {
    const QString stock1 = T(QStringLiteral("stock1"), firm);
    db.transaction([&] {
        db.execute(QStringLiteral("SELECT `stk_no` FROM %1 WHERE `stk_no` = ? FOR UPDATE").arg(stock1), {stk_no});
        const auto r = db.records(QStringLiteral("SELECT COALESCE(SUM(`bag`), 0), DATE_FORMAT(MAX(%2), '%d/%m/%Y') "
                                                 "FROM %1 WHERE `stk_no` = ?")
                                      .arg(T(line_table, firm), dates::col(QStringLiteral("date"))),
                                  {stk_no});
        const QString last = r.front().value(1).toString();
        db.execute(QStringLiteral("UPDATE %1 SET `bag_sold` = ?, `f_date` = ?, `date_r` = ?, `no_print` = `no_print` + 1 "
                                  "WHERE `stk_no` = ?")
                       .arg(stock1),
                   {r.front().value(0).toDouble(), last, last, stk_no});
    });
}

} // namespace tavro::settle
