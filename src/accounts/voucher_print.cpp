// The voucher form's prints: the receipt of the current line (dbill -> rcheck<firm>) and the
// party's dues statement.
#include "accounts/voucher.h"
#include "accounts/voucher_parcha.h"
#include "core/report_feeds.h"
#include "core/state.h"
#include "core/utils.h"
#include "platform/dbf/dbf.h"

namespace tavro {

void voucher::print_voucher_receipt() {
    if (msg_box(QStringLiteral("Want to Print This Voucher"), vbYesNo, vbQuestion, QStringLiteral("Voucher Print")) != vbYes) return;
    ensure_report_feed(QStringLiteral("dbill"));
    dbf_db.clear(QStringLiteral("dbill"));
    const int r = grid_show.row();
    auto cell = [&](int c) { return r >= 0 && r < grid_show.rows() ? grid_show.text_matrix(r, c) : QString(); };
    mnet.set_caption(cstr(val(cell(5)) - val(cell(6))));
    const auto day = parse_date_text(txt_date.text());
    dbf_db.insert(QStringLiteral("dbill"),
                  {QStringLiteral("inv_no"), QStringLiteral("inv_date"), QStringLiteral("qty"), QStringLiteral("amt"),
                   QStringLiteral("mit_name"), QStringLiteral("cust_name"), QStringLiteral("discount"), QStringLiteral("city")},
                  {val(txt_voc_no.text()), day ? QVariant(*day) : QVariant(), val(cell(3)), val(cell(5)), cell(2), cell(8),
                   val(cell(6)), amount_in_words(val(mnet.caption()))});
    set_report_header();
    crep.set_report_file_name(QStringLiteral("c:\\tavrox\\report\\rcheck") + QString::number(firm_no) +
                              QStringLiteral(".rpt"));
    crep.set_destination(0);
    crep.set_window_state(2);
    if (print_preview.value() == 0) crep.set_destination(1);
    crep.set_action(1);
    cmd_cr_Click();
}

void voucher::print_party_parcha() {
    ParchaRequest rq;
    rq.party = txt_code.text();
    rq.firm = firm_no;
    rq.petty = petty_mode;
    rq.first_year = fin_year.left(4).toInt();
    const std::vector<ParchaRow> rows = party_parcha_rows(rq, db_conn);
    ensure_report_feed(QStringLiteral("dddd"));
    dbf_db.clear(QStringLiteral("dddd"));
    if (rows.empty()) {
        msg_box(QStringLiteral("No Record"));
        return;
    }
    std::vector<QVariantList> feed;
    for (const ParchaRow& r : rows) feed.push_back({r.date, r.amt, r.balance, r.final_total, QString()});
    dbf_db.insert_rows(QStringLiteral("dddd"),
                       {QStringLiteral("expiry"), QStringLiteral("amt"), QStringLiteral("balance"), QStringLiteral("final"),
                        QStringLiteral("name")},
                       feed);
    crep.set_report_file_name(QStringLiteral("C:\\tavrox\\report\\parcha.rpt"));
    crep.set_data_files(0, QStringLiteral("c:\\tavrox\\dddd.dbf"));
    crep.set_action(1);
}

} // namespace tavro
