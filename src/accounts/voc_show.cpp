#include "accounts/voc_show.h"

#include <QGridLayout>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QVBoxLayout>

#include "core/state.h"

namespace tavro {

namespace {
constexpr int kIdCol = 13;   // hidden: the row's id, which a mark is saved by
const char* const kHeads[] = {"s_no.", "Voucher No.", "credit Acc/Code", "Credit name", "Debit Acc/Code", "Debit Name",
                              "Reference No.", "Debit", "Credit", "Narration", "Type", "Confirm", "S_No"};
QString list_amount(double x) { return x == 0 ? QString() : format_number(x, QStringLiteral("######.#0")); }
} // namespace

voc_show::voc_show() {
    set_caption(QStringLiteral("Cash Show"));
    set_enter_moves(false);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(cash_show_frame);
    auto* g = new QGridLayout(cash_show_frame.widget());
    g->addWidget(lbl_date, 0, 0);
    g->addWidget(txt_date, 0, 1);
    g->addWidget(lbl_type, 0, 2);
    g->addWidget(cmb_type, 0, 3);
    g->addWidget(confirm_frame, 0, 4);
    auto* c = new QGridLayout(confirm_frame.widget());
    c->addWidget(lbl_confirm, 0, 0);
    c->addWidget(opt_yes, 0, 1);
    c->addWidget(opt_no, 0, 2);
    g->addWidget(grid_show, 1, 0, 1, 5);
    grid_show.widget()->setMinimumSize(700, 300);
    g->addWidget(txt_debit, 2, 3);
    g->addWidget(txt_credit, 2, 4);
    txt_date.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn && !txt_date.text().isEmpty()) cmb_type.set_focus();
    });
    cmb_type.on_key_down([this](int& k, int) {
        if (k != vbKeyReturn) return;
        grid_show.clear();
        set_confirm_list_heads();
        list_day_vouchers();
    });
    grid_show.on_click([this] { grid_show_Click(); });
    grid_show.on_key_down([this](int& k, int s) { grid_show_KeyDown(k, s); });
}

void voc_show::Form_Load() {
    set_confirm_list_heads();
    for (const char* t : {"CR", "CP", "BR", "BP", "CT", "JED", "JEC"}) cmb_type.add_item(QString::fromLatin1(t));
}

void voc_show::Form_Activate() {
    grid_show.clear();
    set_confirm_list_heads();
    list_day_vouchers();
}

void voc_show::set_confirm_list_heads() {
    grid_show.set_rows(200);
    grid_show.set_cols(kIdCol + 1);
    for (int c = 0; c < 13; ++c) grid_show.set_text_matrix(0, c, QString::fromLatin1(kHeads[c]));
    for (int r = 1; r < grid_show.rows(); ++r) grid_show.set_text_matrix(r, 0, QString::number(r));
    grid_show.set_col_width(kIdCol, 0);
}

QString voc_show::confirm_table() {
    static const QRegularExpression kCashTable(QStringLiteral("^cash[0-9]*$"), QRegularExpression::CaseInsensitiveOption);
    if (!kCashTable.match(exch_cash_table).hasMatch()) {
        msg_box(QStringLiteral("No exchange cash book is open: log in to MCX or NSE-FO to confirm vouchers"), vbOKOnly,
                vbInformation, QStringLiteral("Cash Show"));
        return {};
    }
    const QString t = quoted_identifier(exch_cash_table);
    db_conn.execute(QStringLiteral("ALTER TABLE ") + t +
                    QStringLiteral(" ADD COLUMN IF NOT EXISTS confirm_y_n VARCHAR(3) NOT NULL DEFAULT 'no'"));
    return t;
}

void voc_show::list_day_vouchers() {
    const QString table = confirm_table();
    if (table.isEmpty()) return;
    QString sql = QStringLiteral("SELECT voc_no, credit_acc, cname, debit_acc, dname, ref_no, debit_amt, credit_amt, "
                                 "narration, type, confirm_y_n, sno, id FROM ") +
                  table + QStringLiteral(" WHERE vdate = ?");
    QVariantList binds{txt_date.text()};
    if (opt_no.value()) sql += QStringLiteral(" AND confirm_y_n = 'no'");
    else if (opt_yes.value()) sql += QStringLiteral(" AND confirm_y_n = 'yes'");
    if (cmb_type.list_index() >= 0) {
        sql += QStringLiteral(" AND type = ? ORDER BY voc_no");
        binds << cmb_type.text();
    }
    const auto rows = db_conn.records(sql, binds);
    double debit = 0, credit = 0;
    int r = 1;
    for (const QSqlRecord& rec : rows) {
        if (r >= grid_show.rows()) grid_show.set_rows(r + 1);
        auto text = [&](int i) { return rec.isNull(i) ? QString() : rec.value(i).toString(); };
        grid_show.set_text_matrix(r, 1, text(0));
        for (int i = 1; i <= 5; ++i) grid_show.set_text_matrix(r, i + 1, text(i));
        grid_show.set_text_matrix(r, 7, list_amount(rec.value(6).toDouble()));
        grid_show.set_text_matrix(r, 8, list_amount(rec.value(7).toDouble()));
        grid_show.set_text_matrix(r, 9, text(8));
        grid_show.set_text_matrix(r, 10, text(9));
        grid_show.set_text_matrix(r, 11, text(10));
        grid_show.set_text_matrix(r, 12, text(11));
        grid_show.set_text_matrix(r, kIdCol, text(12));
        debit += val(format_number(rec.value(6).toDouble(), QStringLiteral("######.#0")));
        credit += val(format_number(rec.value(7).toDouble(), QStringLiteral("######.#0")));
        ++r;
    }
    if (rows.empty()) return;
    txt_debit.set_text(format_number(debit, QStringLiteral("######.#0")));
    txt_credit.set_text(format_number(credit, QStringLiteral("######.#0")));
}

void voc_show::grid_show_Click() {
    const int r = grid_show.row();
    if (r < 1 || grid_show.text_matrix(r, 1).isEmpty()) return;
    const MsgResult a = msg_box(QStringLiteral("This Record is Confirm Or Not ? "), vbYesNoCancel, vbQuestion,
                                QStringLiteral("confirm Record"));
    if (a == vbCancel) return;
    grid_show.set_text_matrix(r, 11, a == vbYes ? QStringLiteral("yes") : QStringLiteral("no"));
    save_confirm_mark();
}

void voc_show::save_confirm_mark() {
    const QString table = confirm_table();
    if (table.isEmpty()) return;
    // The line is found by its own id: a line of the same number on another day keeps its mark.
    const int r = grid_show.row();
    db_conn.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET confirm_y_n = ? WHERE id = ?"),
                    {grid_show.text_matrix(r, 11), grid_show.text_matrix(r, kIdCol).toInt()});
}

void voc_show::grid_show_KeyDown(int& key_code, int) {
    if (key_code != vbKeyReturn) return;
    const int r = grid_show.row();
    if (r < 1 || grid_show.text_matrix(r, 1).isEmpty()) return;
    open_voucher = true;
    open_voucher_type = grid_show.text_matrix(r, 10);
    open_voucher_no = grid_show.text_matrix(r, 1).toInt();
    if (!tavro::show_form(QStringLiteral("voucher"))) msg_box(QStringLiteral("voucher is not available in this version"));
}

TAVRO_REGISTER_FORM(voc_show)

} // namespace tavro
