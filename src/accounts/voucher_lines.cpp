// The voucher form's lines: loading a voucher into the grid, numbering, adding, updating and
// deleting a line through the voucher store, totals, the net amount and the date rules.
#include <QSqlRecord>

#include "accounts/voucher.h"
#include "core/access_code.h"
#include "core/firm.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "core/utils.h"
#include "platform/clock/clock.h"

namespace tavro {

namespace {
constexpr int kGridRows = 100;
constexpr int kGridCols = 20;
const char* const kHeads[] = {"s_no.", "Acc/Code", "name", "Reference No.", "Debit", "Credit", "Disc", "Net", "Narration", "Firm"};
QString amount_text(double x) { return format_number(x, QStringLiteral("#########.#0")); }
} // namespace

void voucher::set_voucher_grid_heads() {
    grid_show.set_rows(kGridRows);
    grid_show.set_cols(kGridCols);
    for (int c = 0; c < 10; ++c) grid_show.set_text_matrix(0, c, QString::fromLatin1(kHeads[c]));
    for (int r = 1; r < grid_show.rows(); ++r) grid_show.set_text_matrix(r, 0, QString::number(r));
    grid_show.set_col_width(0, 500);
    grid_show.set_col_width(2, 4500);
    const bool disc_shown = disc_frame.visible();
    grid_show.set_col_width(3, disc_shown ? 0 : 1000);
    grid_show.set_col_width(6, disc_shown ? 1000 : 0);
    grid_show.set_col_width(7, txt_disc.visible() ? 1500 : 0);
    grid_show.set_col_width(8, 4500);
    grid_show.set_col_width(9, 200);
    for (int c : {10, 11, 12}) grid_show.set_col_width(c, 0);
}

void voucher::load_voucher() {
    const QString type = cmb_type.text();
    const int no = int(val(txt_voc_no.text()));
    if (type.isEmpty() || !is_voucher_type(type)) return;
    const auto lines = load_voucher_lines(firm_no, petty_voucher, no, type, db_conn);
    if (lines.empty()) {
        new_voucher_no = no;
        return;
    }
    const bool receipt = is_receipt_type(type);
    QString previous = lines.front().row.vdate;
    int r = 1;
    for (const StoredVoucherLine& s : lines) {
        const VoucherRow& v = s.row;
        txt_voc_no.set_text(QString::number(v.voc_no));
        txt_date.set_text(v.vdate);
        loaded_account_name = receipt ? v.dname : v.cname;
        cmb_name.set_text(loaded_account_name);
        lbl_name.set_caption(receipt ? QStringLiteral("Debit Name") : QStringLiteral("Credit Name"));
        lbl_cd.set_caption(receipt ? QStringLiteral("Debit Code") : QStringLiteral("Credit Code"));
        select_main_account();
        txt_cd.set_text(account_code);
        grid_show.set_text_matrix(0, 1, receipt ? QStringLiteral("Credit ACC") : QStringLiteral("Debit ACC"));
        grid_show.set_col_width(4, receipt ? 0 : 1500);
        grid_show.set_col_width(5, receipt ? 1500 : 0);
        if (r >= grid_show.rows()) grid_show.set_rows(r + 1);
        grid_show.set_text_matrix(r, 1, receipt ? v.credit_acc : v.debit_acc);
        grid_show.set_text_matrix(r, 2, receipt ? v.cname : v.dname);
        grid_show.set_text_matrix(r, 3, v.ref_no);
        grid_show.set_text_matrix(r, 4, amount_text(v.debit_amt + v.disc));
        grid_show.set_text_matrix(r, 5, amount_text(v.credit_amt + v.disc));
        grid_show.set_text_matrix(r, 6, cstr(v.disc));
        grid_show.set_text_matrix(r, 7, cstr(v.debit_amt));
        grid_show.set_text_matrix(r, 8, v.narration);
        grid_show.set_text_matrix(r, 9, QString::number(v.firm));
        grid_show.set_text_matrix(r, 11, txt_cd.text());
        grid_show.set_text_matrix(r, 12, QString::number(s.id));
        grid_show.set_text_matrix(r, 13, v.vdate);
        if (receipt && type != QLatin1String("JED") && trim(s.vdate_stamp) == QLatin1String("1"))
            grid_show.set_text_matrix(r, 14, QStringLiteral("ADvance"));
        if (!trim(v.nift_date).isEmpty()) grid_show.set_text_matrix(r, 15, v.nift_date);
        if (!trim(v.vdate_r).isEmpty() && trim(v.vdate_r).toUpper() != QLatin1String("MIX")) {
            const QVariant name =
                db_conn.scalar(QStringLiteral("SELECT name FROM tbl_client WHERE code = ? LIMIT 1"), {v.vdate_r});
            grid_show.set_text_matrix(r, 16, name.toString());
            grid_show.set_text_matrix(r, 17, v.vdate_r);
        }
        if (v.vdate != previous) {
            previous = v.vdate;
            grid_show.set_row(r);
            grid_show.set_col(13);
            grid_show.set_cell_back_color(vbRed);
            grid_show.set_cell_fore_color(vbWhite);
        }
        ++r;
        if (r > 90) grid_show.set_rows(grid_show.rows() + 1);
    }
    grid_show.set_row(1);
    txt_debit.set_visible(true);
    show_voucher_total();
}

void voucher::select_main_account() {
    for (int i = 0; i < cmb_name.list_count() && i < int(account_codes.size()); ++i) {
        if (cmb_name.list(i) != loaded_account_name) continue;
        account_code = account_codes[size_t(i)];
        cmb_name.set_list_index(i);
        return;
    }
}

void voucher::set_side_captions() {
    const bool receipt = receipt_side();
    lbl_name.set_caption(receipt ? QStringLiteral("Debit Name") : QStringLiteral("Credit Name"));
    lbl_cd.set_caption(receipt ? QStringLiteral("Debit Code") : QStringLiteral("Credit Code"));
    lbl_Code.set_caption(receipt ? QStringLiteral("Credit Code") : QStringLiteral("Debit Code"));
    grid_show.set_text_matrix(0, 1, receipt ? QStringLiteral("Credit Acc") : QStringLiteral("Debit Acc"));
    grid_show.set_col_width(4, receipt ? 0 : 1500);
    grid_show.set_col_width(5, receipt ? 1500 : 0);
    txt_dbt.set_visible(!receipt);
    lbl_debit.set_visible(!receipt);
    txt_credit_amt.set_visible(receipt);
    lbl_Credit.set_visible(receipt);
}

void voucher::clear_line_fields() {
    lbl_fname1.set_caption(QString());
    if (cmb_type.text() != QLatin1String("JEB")) txt_ref.set_text(QString());
    txt_dbt.set_text(QString());
    txt_credit_amt.set_text(QString());
    if (narcopy.value() != 1) txt_narr.set_text(QString());
    txt_amnt.set_text(QString());
    txt_disc.set_text(QString());
}

void voucher::next_voucher_number() {
    txt_debit.set_text(QString());
    next_line_row = 1;
    const QString type = cmb_type.text();
    if (is_voucher_type(type)) txt_voc_no.set_text(QString::number(tavro::next_voucher_number(firm_no, petty_voucher, type, db_conn)));
    // Firm ZU proposes the date of the voucher saved last; the others today.
    txt_date.set_text(variant_code == QLatin1String("ZU") && !last_voucher_date.isEmpty() ? last_voucher_date
                                                                                           : format_date(clock::today()));
    if (type.isEmpty()) return;
    set_side_captions();
    grid_show.clear();
    set_voucher_grid_heads();
    set_side_captions();
    load_voucher();
    txt_voc_no.set_focus();
}

void voucher::store_line_count() {
    const QString type = cmb_type.text();
    if (!is_voucher_type(type) || txt_voc_no.text().isEmpty()) return;
    tavro::store_line_count(firm_no, petty_voucher, int(val(txt_voc_no.text())), type, db_conn);
}

void voucher::show_voucher_total() {
    credit_total = debit_total = 0;
    for (int r = 1; r < grid_show.rows(); ++r) {
        debit_total += val(grid_show.text_matrix(r, 4));
        credit_total += val(grid_show.text_matrix(r, 5));
    }
    txt_debit.set_visible(true);
    txt_debit.set_text(amount_text(credit_total != 0 ? credit_total : debit_total));
}

void voucher::show_line_net() {
    double amount = val(txt_dbt.text());
    if (amount == 0) amount = val(txt_credit_amt.text());
    const double net = line_net(amount, val(txt_disc.text()));
    if (cmb_type.text() != QLatin1String("JEB") && setup_text(QStringLiteral("firm_code")) != QLatin1String("WX"))
        txt_ref.set_text(cstr(net));
    mnet.set_caption(cstr(net));
    set_caption(cstr(amount) + QStringLiteral(" / ") + txt_disc.text() + QStringLiteral("/") + mnet.caption() +
                QStringLiteral("(") + txt_credit_amt.text() + QStringLiteral("-") + txt_dbt.text() + QStringLiteral(")"));
}

VoucherLine voucher::gather_line() const {
    VoucherLine l;
    l.firm = firm_no;
    l.petty = petty_voucher;
    l.type = cmb_type.text();
    l.voc_no = int(val(txt_voc_no.text()));
    l.vdate = trim(txt_date.text());
    l.main_code = txt_cd.text();
    l.main_name = cmb_name.text();
    l.party_code = txt_code.text();
    l.party_name = cmb_name1.text();
    // The party's own group decides the credit collection mark and the sub-party mark.
    const int p = cmb_name1.list_index();
    l.party_group = p >= 0 && p < int(party_groups.size()) ? party_groups[size_t(p)] : party_group;
    l.amount = val(txt_dbt.text());
    if (l.amount == 0) l.amount = val(txt_credit_amt.text());
    l.disc = val(txt_disc.text());
    l.disc_firm = disc_frame.visible() && cmb_firm.list_index() >= 0 ? cmb_firm.list_index() + 1 : firm_no;
    l.reference = txt_ref.text();
    l.kind = ReceiptKind(std::max(0, rct_type.list_index()));
    l.sub_party_split = sub_party_mode && sub_click.value() == 1 && cmb_sub.list_index() >= 0;
    l.narration = txt_narr.text();
    l.balance_text = txt_amnt.text();
    l.nift_date = txt_nift_date.text();
    for (int i = 0; i < 6; ++i) l.d[i] = val(dsc[size_t(i)]->text());
    return l;
}

bool voucher::check_entry_fields() {
    if (nift_check.value() == 1 && txt_date.text() == txt_nift_date.text()) {
        msg_box(QStringLiteral("Cannot Save This entry as Nift Date and Voucher Date is same"), vbOKOnly, vbInformation,
                QStringLiteral("Invalid Nift Date "));
        return false;
    }
    if (txt_code.text().isEmpty()) {
        msg_box(QStringLiteral("Please Select Account Name properly Again"), vbOKOnly, vbCritical, QStringLiteral("No Account Selected"));
        cmb_name.set_focus();
        return false;
    }
    if (cmb_type.text() == QLatin1String("JEB") && !is_date(txt_ref.text())) {
        msg_box(QStringLiteral("Please Enter Prpoper Bikri Date"), vbOKOnly, vbCritical, QStringLiteral("Invalid Date"));
        txt_ref.set_focus();
        return false;
    }
    if (!is_date(txt_date.text()) || !check_entry_date(txt_date.text())) {
        msg_box(QStringLiteral("Please Enter Proper Date "), vbOKOnly, vbCritical, QStringLiteral("Invalid Date"));
        return false;
    }
    return true;
}

void voucher::show_refusal(const VoucherSave& s) {
    TextBox& amount_box = txt_credit_amt.visible() ? txt_credit_amt : txt_dbt;
    switch (s.outcome) {
    case VoucherOutcome::Stored:
    case VoucherOutcome::LineMissing: return;
    case VoucherOutcome::NoParty:
        msg_box(QStringLiteral("Please Select Account Name properly Again"), vbOKOnly, vbCritical, QStringLiteral("No Account Selected"));
        cmb_name.set_focus();
        return;
    case VoucherOutcome::BadType:
        msg_box(QStringLiteral("Please Select the Voucher Type"), vbOKOnly, vbCritical, QStringLiteral("Invalid Voucher Type"));
        return;
    case VoucherOutcome::BadDate:
        msg_box(QStringLiteral("Please Enter Proper Date "), vbOKOnly, vbCritical, QStringLiteral("Invalid Date"));
        txt_date.set_focus();
        return;
    case VoucherOutcome::BadBikriDate:
        msg_box(QStringLiteral("Please Enter Prpoper Bikri Date"), vbOKOnly, vbCritical, QStringLiteral("Invalid Date"));
        txt_ref.set_focus();
        return;
    case VoucherOutcome::BadAmount:
        msg_box(QStringLiteral("Please Enter Proper Amount (above 0, below 1,00,00,00,00,00,000)"), vbOKOnly, vbCritical,
                QStringLiteral("Invalid Amount"));
        amount_box.set_focus();
        return;
    case VoucherOutcome::NoBikri:
        msg_box(QStringLiteral("No Bikri Entry Found for this Date"), vbOKOnly, vbCritical, QStringLiteral("Wrong Entry"));
        return;
    case VoucherOutcome::BikriReceived:
        msg_box(QStringLiteral("Bikri Already Received of Amount -> ") + cstr(s.received_amount), vbOKOnly, vbCritical,
                QStringLiteral("Duplicate Entry"));
        if (msg_box(QStringLiteral("Do You Want to Delete Previous Entry"), vbYesNo, vbQuestion,
                    QStringLiteral("Duplicate Entry Correction")) != vbYes)
            return;
        // The earlier receipt goes with its voucher rows, so the day is booked once when the
        // clerk submits the line again.
        if (ask_access_code()) delete_bikri_receipt(firm_no, trim(txt_code.text()), txt_ref.text(), db_conn);
        return;
    }
}

void voucher::after_save() {
    grid_show.clear();
    set_voucher_grid_heads();
    set_side_captions();
    load_voucher();
    show_voucher_total();
    rct_type.set_list_index(0);
    clear_line_fields();
    for (auto& d : dsc) d->set_text(QString());
    cmd_submit.set_enabled(true);
    cmd_update.set_enabled(false);
    txt_code.set_text(QString());
    if (variant_code == QLatin1String("ZDV")) {
        const QString type = cmb_type.text();
        if (type == QLatin1String("CR") || type == QLatin1String("CP") || type == QLatin1String("BR") ||
            type == QLatin1String("BP"))
            start_type(type);
    }
    cmb_name1.set_focus();
}

void voucher::cmd_submit_Click() {
    if (!check_entry_fields()) return;
    lbl_fname1.set_caption(cmb_name1.text());
    VoucherSaveRequest rq{gather_line(), trim(grid_show.text_matrix(1, 1)).isEmpty()};
    const VoucherSave s = store_voucher_line(rq, db_conn);
    if (s.outcome != VoucherOutcome::Stored) {
        show_refusal(s);
        return;
    }
    last_voucher_date = rq.line.vdate;
    if (s.voc_no != rq.line.voc_no) {
        // Another desk took the proposed number meanwhile: this voucher went under the next.
        msg_box(QStringLiteral("Voucher No. ") + QString::number(rq.line.voc_no) +
                    QStringLiteral(" was taken meanwhile; this voucher is saved as No. ") + QString::number(s.voc_no),
                vbOKOnly, vbInformation, QStringLiteral("Voucher Number"));
        txt_voc_no.set_text(QString::number(s.voc_no));
    }
    after_save();
}

void voucher::cmd_update_Click() {
    delete_by_key = false;
    delete_voucher_line();
    show_voucher_total();
}

void voucher::delete_line_by_key() {
    delete_by_key = true;
    delete_voucher_line();
    show_voucher_total();
}

void voucher::delete_voucher_line() {
    if (delete_by_key) {
        if (msg_box(QStringLiteral("Do You Really Want To Delete This Record?"), vbYesNo, vbQuestion, QStringLiteral("Confirmation")) !=
            vbYes) {
            clear_line_fields();
            return;
        }
        const int id = int(val(grid_show.text_matrix(grid_show.row(), 12)));
        tavro::delete_voucher_line(firm_no, petty_voucher, id, db_conn);
        cmd_update.set_visible(false);
        cmd_submit.set_enabled(true);
    } else {
        // The edited line replaces the loaded one in one step; a refusal keeps the old row.
        if (!check_entry_fields()) return;
        lbl_fname1.set_caption(cmb_name1.text());
        VoucherSaveRequest rq{gather_line(), false};
        VoucherSave s = replace_voucher_line(loaded_line_id, rq, db_conn);
        if (s.outcome == VoucherOutcome::LineMissing) s = store_voucher_line(rq, db_conn);
        if (s.outcome != VoucherOutcome::Stored) {
            show_refusal(s);
            return;
        }
        last_voucher_date = rq.line.vdate;
        renumber_voucher_lines(firm_no, petty_voucher, s.voc_no, rq.line.type, db_conn);
        cmd_update.set_visible(false);
        cmd_submit.set_enabled(true);
    }
    for (auto& d : dsc) d->set_text(QString());
    grid_show.clear();
    set_voucher_grid_heads();
    set_side_captions();
    load_voucher();
    clear_line_fields();
}

void voucher::grid_show_DblClick() {
    const int r = grid_show.row();
    if (r < 1) return;
    txt_cd.set_text(grid_show.text_matrix(r, 11));
    if (trim(txt_cd.text()).isEmpty()) return;
    loaded_line_id = int(val(grid_show.text_matrix(r, 12)));
    cmd_submit.set_visible(false);
    cmd_update.set_visible(true);
    cmd_update.set_enabled(true);
    auto find = [](const std::vector<QString>& codes, const QString& code) {
        for (size_t i = 0; i < codes.size(); ++i)
            if (codes[i] == code) return int(i);
        return 0;
    };
    const int a = find(account_codes, txt_cd.text());
    if (a < cmb_name.list_count()) cmb_name.set_list_index(a);
    const QString party = grid_show.text_matrix(r, 1);
    txt_code.set_text(party);
    const int p = find(party_codes, party);
    if (p < cmb_name1.list_count()) cmb_name1.set_list_index(p);
    if (party.isEmpty()) return;
    cmd_update.set_enabled(true);
    cmd_submit.set_enabled(false);
    txt_code.set_text(party);
    lbl_fname1.set_caption(grid_show.text_matrix(r, 2));
    txt_ref.set_text(grid_show.text_matrix(r, 3));
    if (disc_frame.visible()) {
        txt_disc.set_text(grid_show.text_matrix(r, 6));
        mnet.set_caption(grid_show.text_matrix(r, 7));
    }
    // The amount before discount: the Debit or Credit cell of the line's side.
    txt_dbt.set_text(grid_show.text_matrix(r, receipt_side() ? 5 : 4));
    txt_credit_amt.set_text(grid_show.text_matrix(r, receipt_side() ? 5 : 4));
    txt_narr.set_text(grid_show.text_matrix(r, 8));
    if (!trim(grid_show.text_matrix(r, 15)).isEmpty()) {
        txt_nift_date.set_text(grid_show.text_matrix(r, 15));
        nift_check.set_value(1);
    } else {
        nift_check.set_value(0);
        txt_nift_date.set_text(QString());
    }
    if (grid_show.text_matrix(r, 13).size() == 10) txt_date.set_text(grid_show.text_matrix(r, 13));
    if (!grid_show.text_matrix(r, 16).isEmpty()) {
        cmb_sub.set_text(grid_show.text_matrix(r, 16));
        sub_click.set_value(1);
        cmb_sub.set_visible(true);
    }
    rct_type.set_list_index(grid_show.text_matrix(r, 14).left(1).toUpper() == QLatin1String("A") ? 1 : 0);
    int f = int(val(grid_show.text_matrix(r, 9)));
    if (loaded_line_id != 0) {
        if (const auto stored = load_voucher_line(firm_no, petty_voucher, loaded_line_id, db_conn)) {
            for (int i = 0; i < 6; ++i) dsc[size_t(i)]->set_text(stored->row.d[i] == 0 ? QString() : cstr(stored->row.d[i]));
            // The line's receipt kind comes from its own stamp and reference.
            if (stored->row.ref_no == QLatin1String("LREC")) rct_type.set_list_index(2);
            txt_amnt.set_text(stored->row.balance);
        }
    }
    if (f < 0) f = 1;
    if (f - 1 < cmb_firm.list_count()) cmb_firm.set_list_index(f - 1);
    if (r > 1 && grid_show.text_matrix(r - 1, 2).isEmpty()) cmb_name1.set_visible(true);
}

void voucher::txt_voc_no_KeyDown(int& key_code, int) {
    auto open_number = [this] {
        grid_show.clear();
        set_voucher_grid_heads();
        set_side_captions();
        load_voucher();
    };
    if (key_code == vbKeyReturn) {
        if (txt_voc_no.text().isEmpty()) return;
        open_number();
        txt_date.set_focus();
    } else if (key_code == vbKeyPageUp) {
        const int n = int(val(txt_voc_no.text()));
        if (n < 2) return;
        txt_voc_no.set_text(QString::number(n - 1));
        open_number();
        txt_voc_no.set_focus();
    } else if (key_code == vbKeyPageDown) {
        const int n = int(val(txt_voc_no.text()));
        if (n >= new_voucher_no) return;
        txt_voc_no.set_text(QString::number(n + 1));
        open_number();
        txt_voc_no.set_focus();
    }
}

void voucher::txt_date_KeyDown(int& key_code, int) {
    if (key_code == vbKeyReturn) {
        if (!txt_date.text().isEmpty()) cmb_name.set_focus();
        return;
    }
    if (key_code != vbKeyF2) return;
    const QString answer = input_box(QStringLiteral("Please Enter new Date in proper format dd/mm/yyy"), QString(), QString());
    if (!is_date(answer)) return;
    const QDate first(fin_year.left(4).toInt(), 4, 1), last(fin_year.mid(4, 4).toInt(), 3, 31);
    const auto changed = redate_voucher(firm_no, petty_voucher, int(val(txt_voc_no.text())), cmb_type.text(), answer,
                                        first, last, db_conn);
    if (!changed) {
        msg_box(QStringLiteral("Please Enter Proper Date "), vbOKOnly, vbCritical, QStringLiteral("Invalid Date"));
        return;
    }
    if (*changed == 0) {
        msg_box(QStringLiteral("No saved line of this voucher to re-date"), vbOKOnly, vbInformation, QStringLiteral("Re-date"));
        return;
    }
    msg_box(QStringLiteral("Over please reopen the voucher") + QStringLiteral(" (") + QString::number(*changed) +
            QStringLiteral(" lines re-dated)"));
}

void voucher::txt_date_LostFocus() {
    if (variant_code != QLatin1String("ZU")) return;
    const auto d = parse_date_text(txt_date.text());
    const auto lo = parse_date_text(from_date), hi = parse_date_text(to_date);
    if (!d || (hi && *d > *hi) || (lo && *d < *lo)) {
        msg_box(QStringLiteral("Date is Out of Selected Date Range"), vbOKOnly, vbInformation, QStringLiteral("Date out of Range"));
        txt_date.set_focus();
    }
}

void voucher::txt_ref_LostFocus() {
    const QString type = cmb_type.text();
    if ((type != QLatin1String("BP") && type != QLatin1String("CP")) ||
        setup_text(QStringLiteral("firm_code")) != QLatin1String("WX") || is_date(txt_ref.text()) ||
        val(txt_credit_amt.text()) <= 0)
        return;
    if (txt_group.caption() == QLatin1String("FARMERS") && party_balance_shown + val(txt_credit_amt.text()) > 0)
        txt_ref.set_focus();
}

void voucher::dsc_LostFocus(int) {
    txt_disc.set_text(cstr(val(dsc[0]->text()) + val(dsc[1]->text()) + val(dsc[2]->text())));
    if (cmb_firm.visible()) cmb_firm.set_focus();
}

} // namespace tavro
