// The voucher form's prints: the receipt of the current line (dbill -> rcheck<firm>) and the
// party's dues statement.
#include "accounts/voucher.h"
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
    // The statement is built by the shared oldest-first dues service, which this version of the
    // program does not offer yet.
    msg_box(QStringLiteral("The dues statement (parcha) is not available in this version"), vbOKOnly, vbInformation,
            QStringLiteral("Parcha"));
}

} // namespace tavro
