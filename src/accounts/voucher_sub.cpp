// The voucher form's sub-party payments: a farmer's cash or bank payment split among his
// sub-parties (sub_pmt rows of the voucher), earlier vouchers merged in, the total made the line.
#include "accounts/voucher.h"
#include "core/state.h"

namespace tavro {

void voucher::set_sub_grid_heads() {
    subg.clear();
    subg.set_rows(200);
    subg.set_cols(5);
    subg.set_text_matrix(0, 0, QStringLiteral("Sno"));
    subg.set_text_matrix(0, 1, QStringLiteral("Name"));
    subg.set_text_matrix(0, 2, QStringLiteral("Amt"));
    subg.set_col_width(0, 200);
    subg.set_col_width(1, 3500);
    subg.set_col_width(2, 1200);
}

void voucher::Command5_Click() {
    const double a = val(txt_amt.text());
    SubPayment p;
    p.vno = int(val(txt_voc_no.text()));
    p.vtype = cmb_type.text();
    p.date = txt_date.text();
    p.name = cmb_sub.text();
    p.fname = cmb_name1.text();
    p.fcode = txt_code.text();
    p.old_voc = old_voc.text();
    p.old_amt = val(old_amt_adjust.caption());
    p.dramt = a;
    const int pos = cmb_sub.list_index();
    // A sub-party must be one of the list: a typed name has no code.
    if (a != 0 && pos >= 0 && pos < int(sub_party_codes.size())) p.sub_code = sub_party_codes[size_t(pos)];
    if (p.sub_code.isEmpty() || add_sub_payment(firm_no, p, db_conn) == 0) {
        msg_box(QStringLiteral("Cannot Save Voucher"), vbOKOnly, vbInformation);
        return;
    }
    sub_payment_added = true;
    show_sub_payments();
    txt_amt.set_text(QString());
    cmb_sub.set_focus();
    txt_amt.set_visible(false);
}

void voucher::show_sub_payments() {
    const auto rows = sub_payments(firm_no, int(val(txt_voc_no.text())), cmb_type.text(), db_conn);
    if (!sub_payment_added) set_sub_grid_heads();
    if (rows.empty()) {
        sub_frame.set_visible(false);
        sub_click.set_value(0);
        sub_click.set_enabled(true);
        grid_show.set_enabled(true);
        return;
    }
    sub_frame.set_visible(true);
    sub_click.set_value(1);
    sub_click.set_enabled(false);
    grid_show.set_enabled(false);
    set_sub_grid_heads();
    double total = 0;
    int k = 1;
    for (const SubPayment& p : rows) {
        subg.set_text_matrix(k, 0, QString::number(k));
        subg.set_text_matrix(k, 1, p.name);
        subg.set_text_matrix(k, 2, cstr(p.dramt));
        subg.set_text_matrix(k, 3, QString::number(p.id));
        if (p.old_amt > 0) old_amt_adjust.set_caption(cstr(p.old_amt));
        cmb_sub.set_text(p.name);
        cmb_name1.set_text(p.fname);
        txt_code.set_text(p.fcode);
        total += p.dramt;
        ++k;
    }
    if (!sub_parties_loaded) load_farmer_sub_parties();
    sub_amt.set_caption(format_number(total, QStringLiteral("##########.#0")));
    txt_dbt.set_text(cstr(total - val(old_amt_adjust.caption())));
    txt_dbt.set_enabled(false);
    if (!sub_payment_added) {
        cmb_sub.set_visible(true);
        cmb_sub.set_focus();
    }
}

void voucher::Command8_Click() {
    old_voucher_amount = 0;
    // The merge list is parsed into numbers; anything else is refused rather than guessed.
    const auto numbers = parse_voucher_list(old_voc.text());
    if (!numbers) {
        msg_box(QStringLiteral("Please Enter Voucher Numbers separated by commas (12,15)"), vbOKOnly, vbInformation,
                QStringLiteral("Merge Detail"));
        old_voc.set_focus();
        return;
    }
    const QString type = Option1.value() ? QStringLiteral("CP") : QStringLiteral("BP");
    if (const auto sum = merged_voucher_amount(firm_no, *numbers, type, db_conn)) old_voucher_amount = *sum;
    mframe.set_visible(false);
    old_amt_adjust.set_caption(format_number(old_voucher_amount, QStringLiteral("##########.#0")));
}

void voucher::Command6_Click() {
    if (val(sub_amt.caption()) == 0) return;
    txt_dbt.set_text(sub_amt.caption());
    mnet.set_caption(txt_dbt.text());
    sub_frame.set_visible(false);
    if (!trim(grid_show.text_matrix(1, 4)).isEmpty()) {
        grid_show.set_row(1);
        grid_show_DblClick();
        txt_dbt.set_text(cstr(val(sub_amt.caption()) - val(old_amt_adjust.caption())));
        cmd_update_Click();
        msg_box(QStringLiteral("Added "), vbOKOnly, vbInformation, QStringLiteral("Save Status"));
    } else {
        cmd_submit_Click();
        msg_box(QStringLiteral("Entry Updated Successfully "), vbOKOnly, vbInformation, QStringLiteral("Updation Complete"));
    }
    const QString type = cmb_type.text();
    if (type == QLatin1String("CP") || type == QLatin1String("BP") || type == QLatin1String("CR") ||
        type == QLatin1String("BR"))
        start_type(type);
}

} // namespace tavro
