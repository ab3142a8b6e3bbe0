// The ledger's receipt frame (a receipt from the party on screen, saved through the one receipt
// writer) and the clerk's actions on the ledger grid and the parcha grid.
#include "ledgers/dues/ledger_dues.h"

#include "accounts/receipt_writer.h"
#include "core/balances.h"
#include "core/report_feeds.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "core/utils.h"
#include "platform/clock/clock.h"
#include "platform/dbf/dbf.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/registry.h"
#include "platform/text/vb.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace tavro::ledgers {

using namespace dues;

namespace {

// Routes a widget's events to a function (true: handled).
class EventHook : public QObject {
public:
    EventHook(QObject* parent, std::function<bool(QEvent*)> f) : QObject(parent), f_(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override { return f_(e); }

private:
    std::function<bool(QEvent*)> f_;
};

int current_row(const QTableView* view) { return view->currentIndex().isValid() ? view->currentIndex().row() + 1 : 0; }

QString plain(double v) { return QString::number(v, 'g', 15); }

const QString kSaleTypes[] = {QStringLiteral("SALE"), QStringLiteral("SP"), QStringLiteral("OPENING")};

} // namespace

void LedgerDues::build_receipt_frame(Form* host) {
    rct_type.add_item(QStringLiteral("Kalam"));
    rct_type.add_item(QStringLiteral("Advance"));
    rct_type.set_list_index(0);
    auto* g = new QGridLayout;
    int c = 0;
    for (const auto& [label, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"Date", txt_date}, {"Vno", txt_vno}, {"Debit Acc", cmb_party}, {"Amount", txt_amt}}) {
        g->addWidget(new QLabel(QString::fromLatin1(label)), 0, c);
        g->addWidget(w, 1, c++);
    }
    g->addWidget(rct_type, 1, c++);
    g->addWidget(lbl_disc, 0, c);
    g->addWidget(txt_disc, 1, c++);
    g->addWidget(new QLabel(QStringLiteral("Firm.")), 0, c);
    g->addWidget(cmb_firm, 1, c++);
    g->addWidget(txt_narr, 2, 0, 1, c);
    auto* d = new QGridLayout;
    for (int k = 0; k < 5; ++k) {
        cap_firm[size_t(k)] = std::make_unique<Label>(host, QStringLiteral("cap_firm%1").arg(k), QStringLiteral("Firm1"));
        tamt[size_t(k)] = std::make_unique<TextBox>(host, k == 4 ? QStringLiteral("TAMT5") : QStringLiteral("tamt%1").arg(k + 1));
        tdisc[size_t(k)] = std::make_unique<TextBox>(host, k == 4 ? QStringLiteral("TDISC5") : QStringLiteral("tdisc%1").arg(k + 1));
        d->addWidget(*cap_firm[size_t(k)], 0, k);
        d->addWidget(*tamt[size_t(k)], 1, k);
        d->addWidget(*tdisc[size_t(k)], 2, k);
    }
    disc_frame.widget()->setLayout(d);
    auto* buttons = new QHBoxLayout;
    for (QWidget* b : std::initializer_list<QWidget*>{Command4, Command8, Command9}) buttons->addWidget(b);
    auto* v = new QVBoxLayout;
    v->addLayout(g);
    v->addWidget(disc_frame);
    v->addLayout(buttons);
    vframe.widget()->setLayout(v);
    vframe.set_visible(false);
    Command12.set_visible(false);
    lbl_disc.set_visible(false);
    txt_disc.set_visible(false);
    cmb_firm.set_visible(false);
    for (Label* l : {&Adv_deposit, &advance_kat, &lpayment, &ldisc, &lint}) l->set_visible(false);

    vcheck.on_click([this] { vcheck_Click(); });
    cmb_party.on_click([this] { cmb_party_Click(); });
    cmb_party.on_lost_focus([this] { cmb_party_Click(); });
    Command4.on_click([this] { (void)Command4_Click(); });
    Command8.on_click([this] { Command8_Click(); });
    Command9.on_click([this] { Command9_Click(); });
    Command12.on_click([this] { Command12_Click(); });
    Command7.on_click([this] { Command7_Click(); });
    Command14.on_click([] { (void)::tavro::show_form(QStringLiteral("led_bank")); });
    install_grid_events();
}

void LedgerDues::install_grid_events() {
    // The parcha grid: a click, a double-click or Enter brings up "&Recive Pmt".
    QObject::connect(pgrid, &QAbstractItemView::clicked, pgrid, [this] { pgrid_Click(); });
    pgrid->viewport()->installEventFilter(new EventHook(pgrid, [this](QEvent* e) {
        if (e->type() == QEvent::MouseButtonDblClick) {
            pgrid_Click();
            Command12.widget()->setFocus();
        }
        return false;
    }));
    pgrid->installEventFilter(new EventHook(pgrid, [this](QEvent* e) {
        if (e->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        pgrid_Click();
        Command12.widget()->setFocus();
        return true;
    }));
    LedgerGrid* grid = h_.grid;
    if (!grid) return;
    QObject::connect(grid, &QAbstractItemView::clicked, grid, [this, grid] { grid_show_Click(current_row(grid)); });
    grid->viewport()->installEventFilter(new EventHook(grid, [this, grid](QEvent* e) {
        if (e->type() == QEvent::MouseButtonDblClick) grid_show_DblClick(current_row(grid));
        return false;
    }));
    grid->installEventFilter(new EventHook(grid, [this, grid](QEvent* e) {
        if (e->type() != QEvent::KeyPress) return false;
        int key = 0;
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: key = vbKeyReturn; break;
        case Qt::Key_Space: key = vbKeySpace; break;
        case Qt::Key_F6: key = vbKeyF6; break;
        case Qt::Key_F7: key = vbKeyF7; break;
        default: return false;
        }
        grid_show_KeyDown(key, current_row(grid));
        return true;
    }));
}

// ---- Receipt entry ------------------------------------------------------------------------

void LedgerDues::fill_cash_accounts() {
    cmb_party.clear();
    cash_account_codes.clear();
    for (const QSqlRecord& r : db_conn.records(
             QStringLiteral("SELECT code, name FROM tbl_client WHERE client_group IN ('J1', 'J2') ORDER BY name"))) {
        cash_account_codes.push_back(r.value(0).toString());
        cmb_party.add_item(r.value(1).toString());
    }
    if (!cash_account_codes.empty()) cmb_party.set_list_index(0);
}

void LedgerDues::next_receipt_voucher_no() {
    const QString series = cmb_party.list_index() <= 0 ? QStringLiteral("CR") : QStringLiteral("BR");
    txt_vno.set_text(QString::number(proposed_receipt_number(firm_no, series, db_conn)));
}

void LedgerDues::vcheck_Click() {
    txt_date.set_text(format_date(clock::today()));
    txt_amt.set_text({});
    txt_vno.set_text({});
    const bool discount = setup_int(QStringLiteral("discount")) != 0;
    for (Control* c : std::initializer_list<Control*>{&txt_disc, &lbl_disc, &cmb_firm}) c->set_visible(discount);
    if (vcheck.value() == 1) {
        if (cash_account_codes.empty()) fill_cash_accounts();
        next_receipt_voucher_no();
        vframe.set_visible(true);
        txt_amt.widget()->setFocus();
    } else {
        vframe.set_visible(false);
    }
}

void LedgerDues::cmb_party_Click() {
    if (vframe.visible()) next_receipt_voucher_no();
}

bool LedgerDues::Command4_Click() {
    const Party p = h_.party();
    const int account = cmb_party.list_index();
    bool numeric = false;
    const double amount = txt_amt.text().trimmed().toDouble(&numeric);
    QString refusal;
    if (p.code.isEmpty())
        refusal = QStringLiteral("Choose the party first.");
    else if (account < 0 || size_t(account) >= cash_account_codes.size())
        refusal = QStringLiteral("Please Define Proper Bank/Cash  Accounts");
    else if (!numeric || amount <= 0)
        refusal = QStringLiteral("Enter the amount received.");
    else if (!parse_date_text(txt_date.text()))
        refusal = QStringLiteral("INVALID DATE");
    if (!refusal.isEmpty()) {
        msg_box(refusal, vbOKOnly, vbInformation, QStringLiteral("Receipt"));
        return false;
    }
    ReceiptRow row;
    row.type = account == 0 ? QStringLiteral("CR") : QStringLiteral("BR");
    row.ref_no = QStringLiteral("LREC");
    row.debit_code = cash_account_codes[size_t(account)];
    row.debit_name = cmb_party.text();
    row.credit_code = p.code;
    row.credit_name = p.name;
    row.amount = amount;
    row.disc = val(txt_disc.text());
    row.firm = -1;
    row.vdate_stamp = rct_type.list_index() == 1 ? QStringLiteral("1") : QStringLiteral("0");
    row.narration = txt_narr.text();
    for (int k = 0; k < 5; ++k) row.d[k + 1] = val(tdisc[size_t(k)]->text());
    ReceiptPosting posting;
    posting.firm = firm_no;
    posting.vdate = txt_date.text();
    posting.proposed_no = txt_vno.text().trimmed().toInt();
    posting.rows.push_back(row);
    const ReceiptPosted r = post_receipt(posting, db_conn);
    if (r.outcome != ReceiptOutcome::Stored) {
        msg_box(receipt_refusal_text(r.outcome), vbOKOnly, vbInformation, QStringLiteral("Receipt"));
        return false;
    }
    last_receipt_no = r.voc_no;
    txt_vno.set_text(QString::number(r.voc_no));
    for (auto& t : tdisc) t->set_text({});
    vcheck.set_value(0);
    vcheck_Click();
    return true;
}

void LedgerDues::Command8_Click() {
    const bool print = msg_box(QStringLiteral("Want to Print This Voucher"), vbYesNo, vbQuestion, QStringLiteral("Voucher Print")) == vbYes;
    // What is printed is what was saved: its number and its date.
    const QString date = txt_date.text(), narration = txt_narr.text();
    const double amount = val(txt_amt.text()), discount = val(txt_disc.text());
    if (!Command4_Click() || !print) return;
    ensure_report_feed(QStringLiteral("dbill"));
    dbf_db.clear(QStringLiteral("dbill"));
    const auto day = parse_date_text(date);
    dbf_db.insert(QStringLiteral("dbill"),
                  {QStringLiteral("inv_no"), QStringLiteral("inv_date"), QStringLiteral("qty"), QStringLiteral("amt"),
                   QStringLiteral("mit_name"), QStringLiteral("cust_name"), QStringLiteral("discount"), QStringLiteral("city")},
                  {last_receipt_no, day ? QVariant(*day) : QVariant(), 0, amount, h_.party().name, narration, discount,
                   amount_in_words(amount)});
    h_.crep.set_report_file_name(QStringLiteral("c:\\tavrox\\report\\ncheck.rpt"));
    h_.crep.set_data_files(0, QStringLiteral("c:\\tavrox\\dbill.dbf"));
    h_.crep.set_formulas(0, QString());
    h_.crep.set_destination(1);
    h_.crep.set_action(1);
}

void LedgerDues::Command9_Click() {
    vcheck.set_value(0);
    vcheck_Click();
    vcheck.widget()->setFocus();
}

void LedgerDues::Command12_Click() {
    const int firms = std::min(5, ProcedureSettings::current().tot_firms);
    for (int k = 1; k <= firms; ++k) cap_firm[size_t(k - 1)]->set_caption(firm_branch_code[size_t(k)]);
    const int row = current_row(pgrid);
    msg_box(pgrid->text_matrix(row, 5));
    disc_frame.set_visible(ProcedureSettings::current().cash_sale_manual == 1);
    for (auto& t : tdisc) t->set_text({});
    for (int i = row; i >= 1; --i) {
        if (val(pgrid->text_matrix(i, 7)) == 0) break;
        receipt_kalam_date = pgrid->text_matrix(i, 1);
        add_kalam_firm_discounts();
    }
    vcheck.set_value(1);
    vcheck_Click();
}

void LedgerDues::add_kalam_firm_discounts() {
    LedgerGrid* g = h_.grid;
    const auto kalam_day = parse_date_text(receipt_kalam_date);
    if (!g || !kalam_day) return;
    for (int r = g->data_rows(); r >= 1; --r) {
        const auto d = parse_date_text(g->text_matrix(r, 1));
        if (!d) continue;
        if (*d < *kalam_day) break;
        if (*d != *kalam_day) continue;
        const int k = int(val(g->text_matrix(r, 20)));
        if (k >= 1 && k <= 4) {
            TextBox& box = *tdisc[size_t(k - 1)];
            box.set_text(plain(val(box.text()) + val(g->text_matrix(r, 18)) / 100));
        }
    }
}

// ---- Grid actions -------------------------------------------------------------------------

void LedgerDues::Command7_Click() {
    if (!h_.grid) return;
    const HoldingLabels labels = mark_holding(*h_.grid, holding);
    Adv_deposit.set_caption(labels.advance);
    Adv_deposit.set_visible(!labels.advance.isEmpty());
    advance_kat.set_caption(labels.holding);
    advance_kat.set_visible(!labels.holding.isEmpty());
    if (holding.row > 0 && holding.row < h_.grid->rows())
        h_.grid->scrollTo(h_.grid->model()->index(holding.row - 1, 0), QAbstractItemView::PositionAtTop);
}

void LedgerDues::grid_show_Click(int row) {
    if (h_.grid) mnarr.set_caption(h_.grid->text_matrix(row, 14));
}

void LedgerDues::grid_show_DblClick(int row) {
    if (!h_.grid) return;
    const auto [debit, credit] = grid_totals(*h_.grid, row);
    drtotal.set_caption(plain(debit));
    crtotal.set_caption(plain(credit));
}

void LedgerDues::grid_show_KeyDown(int key_code, int row) {
    LedgerGrid* g = h_.grid;
    if (!g || row < 1 || row > g->data_rows()) return;
    const QString type = g->text_matrix(row, 2).trimmed().toUpper();
    const QString cash = sql::table(QStringLiteral("cash"), firm_no);
    const Party p = h_.party();
    if (key_code == vbKeyReturn) {
        // Only the voucher lines open a voucher; the reference is read whole.
        if (std::find(std::begin(kSaleTypes), std::end(kSaleTypes), type) != std::end(kSaleTypes)) return;
        bool ok = false;
        const int number = g->text_matrix(row, 4).trimmed().toInt(&ok);
        if (!ok) return;
        open_voucher = true;
        open_voucher_type = g->text_matrix(row, 2);
        open_voucher_no = number;
        if (!::tavro::show_form(QStringLiteral("voucher"))) msg_box(QStringLiteral("voucher is not available in this version"));
    } else if (key_code == vbKeySpace) {
        toggle_mark(*g, row, marks);
        for (int k = 0; k < 5; ++k) {
            tamt[size_t(k)]->set_text(plain(marks.firm_amount[size_t(k)]));
            tdisc[size_t(k)]->set_text(plain(marks.firm_discount[size_t(k)]));
        }
        const auto show = [](Label& l, double v) {
            l.set_caption(format_number(v, QStringLiteral("#########.#0")));
            l.set_visible(std::abs(v) > 0.0000001);
        };
        show(lpayment, marks.total);
        show(ldisc, marks.discount);
        show(lint, marks.interest);
    } else if (key_code == vbKeyF6) {
        const QString new_type = val(g->text_matrix(row, 15)) == 1 ? QStringLiteral("0") : QStringLiteral("1");
        if (msg_box(QStringLiteral("Are u Sure want to Change the Entry type"), vbYesNo, vbQuestion, QStringLiteral("Change Type")) != vbYes)
            return;
        // Only a receipt of this party in the firm's book changes.
        bool ok = false;
        const qlonglong id = g->text_matrix(row, 16).trimmed().toLongLong(&ok);
        const int changed = ok ? db_conn.execute(QStringLiteral("UPDATE ") + cash +
                                                     QStringLiteral(" SET vdate_stamp = ? WHERE id = ? AND credit_acc = ?"),
                                                 {new_type, id, p.code})
                               : 0;
        if (changed == 0) {
            msg_box(QStringLiteral("This line is not a receipt of this party."), vbOKOnly, vbInformation, QStringLiteral("Change Type"));
            return;
        }
        g->set_text_matrix(row, 15, new_type);
    } else if (key_code == vbKeyF7) {
        if (msg_box(QStringLiteral("Are u Sure want to Adjust all Advance Entries into Payment"), vbYesNo, vbQuestion,
                    QStringLiteral("Change Type")) != vbYes)
            return;
        db_conn.execute(QStringLiteral("UPDATE ") + cash + QStringLiteral(" SET vdate_stamp = '0' WHERE credit_acc = ?"), {p.code});
    }
}

void LedgerDues::Command10_Click() {
    LedgerTable* t = h_.table ? h_.table() : nullptr;
    ensure_report_feed(QStringLiteral("out"));
    dbf_db.clear(QStringLiteral("out"));
    if (!t) return;
    const QString name = quoted_identifier(t->name());
    // The heading rows of an earlier press go first, so a second press prints the same.
    t->execute(QStringLiteral("DELETE FROM ") + name + QStringLiteral(" WHERE LEFT(TRIM(f8), 1) = '-'"));
    if (vxq_date.value() == 1) {
        if (h_.grid) holding.date = h_.grid->text_matrix(current_row(h_.grid), 1);
    } else {
        for (const auto& [amount, title] : {std::pair{holding.amount, QStringLiteral("Cr Bal. Last Kalam")},
                                            std::pair{holding.advance, QStringLiteral("Advance Deposit")}})
            if (amount != 0)
                t->insert({QStringLiteral("f8"), QStringLiteral("f2"), QStringLiteral("f4")},
                          {QStringLiteral("-") + plain(amount), holding.date, title});
    }
    const auto from = parse_date_text(holding.date);
    std::vector<QVariantList> rows;
    int n = 0;
    for (const LedgerRow& r : t->rows()) {
        const auto day = parse_date_text(r[2]);
        if (r[8].isEmpty() || !from || !day || *day < *from) continue;
        rows.push_back({*day, n++, QLatin1Char(' ') + r[5], val(r[8]), val(r[9]), val(r[16]), 0, val(r[12]), val(r[13]),
                        val(r[14]), r[6], r[4], r[11], company_name, company_address1, company_address2});
    }
    dbf_db.insert_rows(QStringLiteral("out"),
                       {QStringLiteral("ldate"), QStringLiteral("ordno"), QStringLiteral("particular"), QStringLiteral("debit"),
                        QStringLiteral("credit"), QStringLiteral("balance"), QStringLiteral("days"), QStringLiteral("bags"),
                        QStringLiteral("wt"), QStringLiteral("rate"), QStringLiteral("pkg"), QStringLiteral("firm"),
                        QStringLiteral("name"), QStringLiteral("comp_name"), QStringLiteral("comp_add1"), QStringLiteral("comp_add2")},
                       rows);
    h_.crep.set_report_file_name(QStringLiteral("c:\\tavrox\\report\\CPARCHA.rpt"));
    h_.crep.set_destination(0);
    h_.crep.set_data_files(0, QStringLiteral("c:\\tavrox\\out.dbf"));
    h_.crep.discard_saved_data();
    h_.crep.set_formulas(0, QStringLiteral("''"));
    h_.crep.set_action(1);
}

void LedgerDues::pgrid_Click() { Command12.set_visible(true); }

} // namespace tavro::ledgers
