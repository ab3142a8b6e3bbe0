// Receipt slips on the report feed dbill.
#include "outstanding/base/slips.h"

#include <QSqlRecord>

#include "core/report_feeds.h"
#include "core/utils.h"
#include "platform/dbf/dbf.h"
#include "platform/reports/report_control.h"
#include "platform/text/vb.h"

namespace tavro::outstanding {

namespace {

QVariant date_value(const QString& text) {
    const auto d = parse_date_text(trim(text).left(10));
    return d ? QVariant(*d) : QVariant();
}

} // namespace

void write_slip_feed(const std::vector<KeptSlipRow>& rows, int voc_no, const QString& date) {
    const QString feed = QStringLiteral("dbill");
    ensure_report_feed(feed);
    dbf_db.clear(feed);
    const QStringList cols{QStringLiteral("inv_no"),   QStringLiteral("inv_date"), QStringLiteral("qty"),
                           QStringLiteral("amt"),      QStringLiteral("mit_name"), QStringLiteral("cust_name"),
                           QStringLiteral("discount"), QStringLiteral("city"),     QStringLiteral("rate1"),
                           QStringLiteral("rate2"),    QStringLiteral("rate3"),    QStringLiteral("other_p"),
                           QStringLiteral("expiry"),   QStringLiteral("advance"),  QStringLiteral("free"),
                           QStringLiteral("days")};
    std::vector<QVariantList> out;
    for (const KeptSlipRow& s : rows)
        out.push_back({voc_no, date_value(date), 0, s.amt, s.mit_name, s.cust_name, s.discount, s.city, s.rate1, s.rate2,
                       s.rate3, s.other_p, date_value(s.expiry), s.advance, s.free, s.days});
    dbf_db.insert_rows(feed, cols, out);
    set_report_header();
}

bool print_slip(ReportControl& crep, const QString& template_name, bool view) {
    crep.set_report_file_name(QStringLiteral("c:\\tavrox\\report\\") + template_name + QStringLiteral(".rpt"));
    crep.set_data_files(0, QStringLiteral("c:\\tavrox\\dbill.dbf"));
    crep.set_destination(view ? 0 : 1);
    return crep.set_action(1);
}

std::vector<KeptSlipRow> kept_slip_rows(int firm, const QString& type, int voc_no, const QString& date, Db& db) {
    std::vector<KeptSlipRow> out;
    for (const QSqlRecord& r : db.records(
             QStringLiteral("SELECT amt, mit_name, cust_name, discount, city, rate1, rate2, rate3, other_p, expiry, advance, "
                            "free, days FROM dbill WHERE firm = ? AND type = ? AND inv_no = ? AND inv_date = ? "
                            "ORDER BY id"),
             {firm, trim(type).toUpper(), voc_no, trim(date)})) {
        KeptSlipRow s;
        s.amt = r.value(0).toDouble();
        s.mit_name = r.value(1).toString();
        s.cust_name = r.value(2).toString();
        s.discount = r.value(3).toDouble();
        s.city = r.value(4).toString();
        s.rate1 = r.value(5).toDouble();
        s.rate2 = r.value(6).toDouble();
        s.rate3 = r.value(7).toDouble();
        s.other_p = r.value(8).toDouble();
        s.expiry = r.value(9).toString();
        s.advance = r.value(10).toDouble();
        s.free = r.value(11).toDouble();
        s.days = r.value(12).toInt();
        out.push_back(s);
    }
    return out;
}

} // namespace tavro::outstanding
