#include "crates/crate_entry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSqlRecord>
#include <QTimer>
#include <cmath>

#include "core/crates.h"
#include "core/report_feeds.h"
#include "core/setup_access.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/utils.h"
#include "crates/crate_lines.h"
#include "crates/crate_prints.h"
#include "platform/db/db.h"
#include "platform/dbf/dbf.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/vb.h"

namespace tavro::crates {

using sale::SaleEntryProfile;

namespace {

const QString kCratePrefix = QStringLiteral("CRATE");

// Grid heads of a crate screen: the sale entry's, crates and their packing named as such; every
// column but Sno hidden except those given a width.
std::vector<sale::GridHead> crate_grid_heads(std::initializer_list<std::pair<int, int>> widths) {
    std::vector<sale::GridHead> heads = sale::daily_sale_profile().grid_heads;
    heads[8].head = heads[8].load_head = "Crate Qty";
    heads[25].head = heads[25].load_head = "Crate Marka";
    for (auto& h : heads) h.bikri_width = h.crate_width = sale::kSameWidth;
    for (size_t i = 1; i < heads.size(); ++i) heads[i].width = 0;
    heads[0].width = 500;
    for (auto [col, width] : widths) heads[size_t(col)].width = width;
    return heads;
}

const QStringList kCrateFocusChain{"txt_date",  "txt_clnt_code",  "cmb_client_name", "txt_qty",
                                   "txt_rate",  "txt_crt_reason", "cmd_submit",      "cmd_update"};

// The crate line's keyboard flow: party, crates, rate, remark, then the button. The packing is
// picked with F5 or the mouse; Enter there goes on to the rate.
std::vector<sale::FocusRule> crate_focus_rules() {
    using W = sale::FlowWhen;
    using R = sale::FlowReach;
    return {
        {"txt_date", vbKeyReturn, {{W::Always, "cmb_client_name", R::Visible}}},
        {"txt_clnt_code", vbKeyReturn, {{W::Always, "cmb_client_name", R::Any}}},
        {"cmb_client_name", vbKeyReturn, {{W::Always, "txt_qty", R::Any}}},
        {"txt_qty", vbKeyReturn, {{W::Always, "txt_rate", R::Any}}},
        {"txt_qty", vbKeyUp, {{W::Always, "cmb_client_name", R::VisibleEnabled}}},
        {"cmb_pkg", vbKeyReturn, {{W::Always, "txt_rate", R::Visible}}},
        {"txt_rate", vbKeyReturn,
         {{W::Always, "txt_crt_reason", R::Visible}, {W::Always, "cmd_update", R::Visible}, {W::Always, "cmd_submit", R::Visible}}},
        {"txt_rate", vbKeyUp, {{W::Always, "txt_qty", R::Any}}},
        {"txt_crt_reason", vbKeyReturn, {{W::Always, "cmd_update", R::Visible}, {W::Always, "cmd_submit", R::Visible}}},
    };
}

// The crate entry screen in a crate mode.
const SaleEntryProfile& crate_entry_profile() {
    static const SaleEntryProfile p = [] {
        SaleEntryProfile s;
        s.form_caption = QStringLiteral("Crate Entries");
        s.grid_heads = crate_grid_heads({{2, 1500}, {4, 3500}, {8, 1500}, {25, 2500}, {29, 1500}});
        s.focus_chain = kCrateFocusChain;
        s.focus_rules = crate_focus_rules();
        s.form_keys = sale::daily_sale_profile().form_keys;
        s.charges = [](const sale::EntryMode&, const QString&) -> sale::ChargeFunction { return compute_crate_line; };
        return s;
    }();
    return p;
}

// The crate entry screen in a sale mode: the sale entry as it is, under its own caption.
const SaleEntryProfile& crate_screen_sale_profile() {
    static const SaleEntryProfile p = [] {
        SaleEntryProfile s = sale::daily_sale_profile();
        s.form_caption = QStringLiteral("Entry");
        return s;
    }();
    return p;
}

// The crate entries form: the voucher's lines with date, party, crates and amount.
const SaleEntryProfile& crate_voucher_profile() {
    static const SaleEntryProfile p = [] {
        SaleEntryProfile s = crate_entry_profile();
        s.grid_heads = crate_grid_heads({{1, 1000}, {2, 1500}, {4, 5000}, {8, 1500}, {25, 2500}});
        for (size_t i = 15; i < s.grid_heads.size(); ++i) s.grid_heads[i].head = s.grid_heads[i].load_head = nullptr;
        s.grid_heads[8].head = s.grid_heads[8].load_head = "Bag";
        s.grid_heads[14].head = s.grid_heads[14].load_head = "Amt";
        return s;
    }();
    return p;
}

QString opened_mode() { return entry_table.trimmed().isEmpty() ? QStringLiteral("CARETR") : entry_table; }

const SaleEntryProfile& profile_for(const QString& mode_text) {
    return sale::entry_mode(mode_text).is_crate() ? crate_entry_profile() : crate_screen_sale_profile();
}

} // namespace

sale::ChargeFigures compute_crate_line(const sale::ChargeInputs& in, const sale::ChargeRules&) {
    sale::ChargeFigures f;
    f.net_wt = in.gross - in.bags * in.katt;
    f.amount = std::round((f.net_wt > 0 ? f.net_wt : in.bags) * in.rate * 100) / 100;
    f.rate_caption = in.previous_rate_caption;
    f.labour = in.labour;
    f.weighing = in.weighing;
    f.net = f.amount;
    return f;
}

// ---- The crate variant of the sale-entry screen ---------------------------------------------

CrateEntryForm::CrateEntryForm(const SaleEntryProfile& profile, const QString& mode_text)
    : SaleEntryForm(profile, mode_text) {
    crate_reason.set_caption(QStringLiteral("Remark/Rct No(Manual)"));
    QGridLayout* g = extra_row();
    g->addWidget(small_packing, 0, 0);
    g->addWidget(print_voc, 0, 1);
    g->addWidget(crate_list, 1, 0, 1, 7);
    crate_list.set_visible(false);
    small_packing.on_click([this] { load_bardana_rates(); });
    print_voc.on_click([this] { print_voc_Click(); });
    // Firm HKX works with the four option boxes ticked: leaving the number box ticks them again,
    // also after the clerk cleared them. Numbers from 99999 up are crate journals.
    txt_set_no.on_lost_focus([this] {
        if (variant_code == QLatin1String("HKX"))
            for (CheckBox* b : {&qty_check, &chk_marka, &STK_ASK, &check_pkg}) b->set_value(1);
        if (!mode().is_crate()) return;
        if (val(txt_set_no.text()) > 99998) lbl_Set_no.set_caption(QStringLiteral("Caret Journal"));
        else set_entry_mode_captions();
    });
}

void CrateEntryForm::Form_Activate() {
    set_caption(kProgramTitle + QStringLiteral("     ") + company_name + QStringLiteral(" ( ") +
                QString::number(fin_start_year) + QLatin1Char('-') + QString::number(fin_end_year) + QLatin1Char(')'));
    load_customers();
    txt_set_no.set_focus();
}

QGridLayout* CrateEntryForm::extra_row() {
    auto* outer = static_cast<QGridLayout*>(layout());
    auto* g = new QGridLayout;
    outer->addLayout(g, outer->rowCount(), 0, 1, outer->columnCount());
    return g;
}

void CrateEntryForm::Form_Load() {
    // The parties a crate list starts on: farmers for issues, customers otherwise.
    (mode().kind == sale::ModeKind::CrateIssue ? Option2 : Option1).set_value(true);
    SaleEntryForm::Form_Load();
}

// Crate modes (beside what the base hides there): agent, charges and the sale-only ticks hidden,
// "Small Packing" shown.
void CrateEntryForm::set_entry_mode_fields() {
    SaleEntryForm::set_entry_mode_fields();
    const bool crate = mode().is_crate();
    small_packing.set_visible(crate);
    if (!crate) return;
    for (Control* c : std::initializer_list<Control*>{
             &cmb_agent, &txt_Rate2, &LBR_CHG, &txt_lbr,
             &txt_tulai, &txt_mtax, &txt_comm, &txt_dal, &txt_user_charge, &txt_bardana, &txt_other, &txt_disc,
             &txt_marka, &cmb_reason, &Cash_name, &mtax_check, &comm_check, &brd_chk, &imported, &net_Rate,
             &stklabel, &diff_label})
        c->set_visible(false);
}

// The next free voucher number of the mode's crate table, journals left out; taken at the first
// save.
void CrateEntryForm::show_last_arrival_no() {
    if (!mode().is_crate()) {
        SaleEntryForm::show_last_arrival_no();
        return;
    }
    proposed_number = next_crate_number(db_conn, mode().table_base, firm_no);
    txt_set_no.set_text(QString::number(proposed_number));
}

void CrateEntryForm::start_new_voucher() {
    show_last_arrival_no();
    open_arrival = proposed_number;
    grid_show.set_rows(1);
    show_bill_totals();
}

// "Small Packing": the crate packings listed without their "CRATE" head.
void CrateEntryForm::load_bardana_rates() {
    SaleEntryForm::load_bardana_rates();
    if (!mode().is_crate() || small_packing.value() != 1) return;
    for (int i = 0; i < cmb_pkg.list_count(); ++i) cmb_pkg.set_list(i, cmb_pkg.list(i).mid(5, 25).trimmed());
}

// Crate lines come from no lot: one placeholder entry.
void CrateEntryForm::show_arrival_lots() {
    if (!mode().is_crate()) {
        SaleEntryForm::show_arrival_lots();
        return;
    }
    lots = {sale::LotEntry{QStringLiteral("1"), QString(), QStringLiteral("1"), QStringLiteral("1"), 1, 1, 1, 1, 0}};
    cmb_stock.clear();
    cmb_stock.add_item(QStringLiteral("No Item"));
    cmb_stock.set_list_index(0);
}

// The pick shows the family's crates; Enter then goes on to the crate count.
void CrateEntryForm::customer_picked() { show_family_crate_balances(); }

// The crates the picked party's family holds, per crate packing, over the firms the settings
// name (the current firm alone with "Caret in Individual Firm").
void CrateEntryForm::show_family_crate_balances() {
    const int i = cmb_client_name.list_index();
    if (i < 0 || i >= int(customer_codes.size())) return;
    const QString code = customer_codes[size_t(i)];
    const QString family = db_conn.scalar(QStringLiteral("SELECT family_code FROM tbl_client WHERE code = ? LIMIT 1"),
                                          {code}).toString();
    std::vector<int> firms;
    if (setup_int(QStringLiteral("caret_ind")) == 1) firms = {firm_no};
    else
        for (int f = 1; f <= std::max(1, setup_int(QStringLiteral("tot_firms"))); ++f) firms.push_back(f);
    const QStringList lines =
        crate_balance_lines(family_crate_balances(db_conn, family_party_codes(db_conn, code, family), firms));
    crate_list.clear();
    for (const QString& l : lines) crate_list.add_item(l);
    crate_list.set_visible(!lines.isEmpty());
}

sale::SaleLine CrateEntryForm::line_from_fields() const {
    sale::SaleLine l = SaleEntryForm::line_from_fields();
    if (!mode().is_crate()) return l;
    l.cash_code.reset();
    l.cash_name = txt_crt_reason.text();
    l.item_code.clear();
    l.lot_id = QStringLiteral("1");
    if (small_packing.value() == 1) l.packing = kCratePrefix + QLatin1Char(' ') + cmb_pkg.text().trimmed();
    return l;
}

// A new voucher's number is taken at its first save, under the series lock: when another clerk
// took the proposed number meanwhile, the voucher moves on to the next free one.
qint64 CrateEntryForm::save_line(const sale::SaleLine& line, std::optional<qint64> id) {
    qint64 saved = 0;
    if (mode().is_crate() && !id && proposed_number != 0 && line.stk_no == proposed_number) {
        NamedLock lock(db_conn, crate_series_lock(mode().table_base, firm_no));
        sale::SaleLine taken = line;
        taken.stk_no = next_crate_number(db_conn, mode().table_base, firm_no);
        saved = SaleEntryForm::save_line(taken, id);
        proposed_number = 0;
        if (taken.stk_no != open_arrival) {
            open_arrival = taken.stk_no;
            txt_set_no.set_text(QString::number(open_arrival));
        }
    } else {
        saved = SaleEntryForm::save_line(line, id);
    }
    // The next manual receipt number is proposed.
    bool numeric = false;
    const qint64 remark = txt_crt_reason.text().trimmed().toLongLong(&numeric);
    if (mode().is_crate() && numeric) txt_crt_reason.set_text(QString::number(remark + 1));
    return saved;
}

// A journal line goes with its other half: both rows of the journal, in one transaction. What
// makes it a journal is the stored line itself (sale_type 99), not the size of its number.
bool CrateEntryForm::remove_line(qint64 id) {
    if (mode().is_crate()) {
        const auto rows = db_conn.records(QStringLiteral("SELECT stk_no, sale_type FROM %1 WHERE id = ?")
                                              .arg(quoted_identifier(firm_table_name(mode().table_base, firm_no))),
                                          {id});
        if (!rows.empty() && rows.front().value(1).toInt() == kJournalSaleType) {
            msg_box(QStringLiteral("This will Delete Complete Jounal Voucher"), vbOKOnly, vbInformation,
                    QStringLiteral("Caret(Journal) Delete Information"));
            return delete_crate_journal(db_conn, firm_no, rows.front().value(0).toLongLong()) > 0;
        }
    }
    return SaleEntryForm::remove_line(id);
}

void CrateEntryForm::load_entry_line(qint64 id) {
    SaleEntryForm::load_entry_line(id);
    if (!mode().is_crate()) return;
    const auto rows = db_conn.records(QStringLiteral("SELECT cash_name, pkg_code FROM %1 WHERE id = ?")
                                          .arg(quoted_identifier(firm_table_name(mode().table_base, firm_no))),
                                      {id});
    if (rows.empty()) return;
    txt_crt_reason.set_text(rows.front().value(0).toString());
    // A line saved under "Small Packing" names its packing with the "CRATE " head.
    const QString stored = rows.front().value(1).toString().trimmed().toUpper();
    for (int i = 0; i < cmb_pkg.list_count(); ++i) {
        const QString listed = cmb_pkg.list(i).trimmed().toUpper();
        if (listed == stored || kCratePrefix + QLatin1Char(' ') + listed == stored) cmb_pkg.set_list_index(i);
    }
}

// The voucher in the dbill feed through its template.
void CrateEntryForm::print_voucher_feed(const QString& report) {
    crep.set_report_file_name(QStringLiteral("c:\\tavrox\\report\\") + report);
    crep.set_data_files(0, QStringLiteral("c:\\tavrox\\dbill.dbf"));
    crep.set_formulas(0, QString());
    crep.set_action(1);
}

// ---- caret_entry -------------------------------------------------------------------------------

caret_entry::caret_entry() : WithSettlement(profile_for(opened_mode()), opened_mode()) {
    Command1.set_caption(QStringLiteral("E&xit"));
    // The crate screen prints the farmer's bill from the expense panel only, and has no balance
    // list, lot recount, cold-store or bikri buttons.
    for (CommandButton* b : {&settlement.Command2, &settlement.Command3, &settlement.Command13, &settlement.Command11,
                             &settlement.Command4})
        b->set_visible(false);
    QGridLayout* g = extra_row();
    g->addWidget(cmd_voc_style, 0, 0);
    cmd_voc_style.on_click([] {
        entry_table = QStringLiteral("CARETR");
        sell_from_arrival = false;
        sell_packing.clear();
        ::tavro::show_form(QStringLiteral("caret_voc_new"));
    });
}

void caret_entry::Form_Activate() {
    settlement.fill_crate_kinds();
    CrateEntryForm::Form_Activate();
}

// The crate voucher of the grid line the clerk stands on.
void caret_entry::print_voc_Click() {
    const int r = grid_show.row();
    if (r < 1 || r >= grid_show.rows()) {
        msg_box(QStringLiteral("Choose the line to print in the grid."), vbOKOnly, vbInformation);
        return;
    }
    crate_party_name = grid_show.text_matrix(r, 4);
    write_crate_voucher_row(dbf_db, val(txt_set_no.text()), grid_show.text_matrix(r, 2), crate_party_name,
                            grid_show.text_matrix(r, 25), val(grid_show.text_matrix(r, 8)), QStringLiteral("."),
                            company_name);
    print_voucher_feed(QStringLiteral("crt_voc.rpt"));
}

TAVRO_REGISTER_FORM(caret_entry)

// ---- caret_voc_new -----------------------------------------------------------------------------

caret_voc_new::caret_voc_new() : CrateEntryForm(crate_voucher_profile(), opened_mode()) {
    lbl_Set_no.set_caption(QStringLiteral("Voc No"));
    small_packing.set_enabled(false);
    Command1.set_visible(false);   // its own "E&xit" below
    // The voucher number box takes voucher numbers only: Enter lists the voucher, Esc on no
    // number closes the form.
    txt_set_no.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) {
            k = 0;
            txt_set_no_Enter();
        } else if (k == vbKeyEscape && val(txt_set_no.text()) == 0) {
            k = 0;
            QTimer::singleShot(0, this, [this] { unload(); });
        }
    });
    QGridLayout* g = extra_row();
    g->addWidget(Command4, 0, 0);
    Command4.on_click([this] { unload(); });
    // A party other than the last one starts a new voucher (a line open for change stays where
    // it is); then the list's code is taken as on the sale entry.
    cmb_client_name.on_lost_focus([this] {
        const QString party = cmb_client_name.text().trimmed().toUpper();
        if (party != last_party_name.trimmed().toUpper()) {
            last_party_name = cmb_client_name.text();
            if (!editing_line && open_arrival != 0 && grid_show.rows() > 1) start_new_voucher();
        }
        cmb_client_name_LostFocus();
    });
}

void caret_voc_new::txt_set_no_Enter() {
    bool numeric = false;
    txt_set_no.text().trimmed().toLongLong(&numeric);
    if (!numeric) return;
    open_arrival_box();
    if (open_arrival != 0 && grid_show.rows() <= 1)
        msg_box(QStringLiteral("Data Not found"), vbOKOnly, vbInformation, QStringLiteral("Data not found"));
}

void caret_voc_new::Form_Activate() {
    if (setup_int(QStringLiteral("agent")) == 1) Command4.set_visible(false);
    CrateEntryForm::Form_Activate();
}

void caret_voc_new::Form_KeyDown(int& key_code, int shift) {
    if (key_code == vbKeyF7) {
        key_code = 0;
        unload();
        return;
    }
    CrateEntryForm::Form_KeyDown(key_code, shift);
}

// Every line of the voucher with the crates of the voucher in words and, beside each line, the
// crate balance of that line's party up to the line's date.
void caret_voc_new::print_voc_Click() {
    const QString feed = QStringLiteral("dbill");
    ensure_report_feed(feed, dbf_db);
    dbf_db.clear(feed);
    double total = 0;
    for (int r = 1; r < grid_show.rows(); ++r) total += val(grid_show.text_matrix(r, 8));
    const QString words = amount_in_words(total).mid(6).left(100);
    std::vector<QVariantList> rows;
    for (int r = 1; r < grid_show.rows(); ++r) {
        const QString date = grid_show.text_matrix(r, 2);
        const double balance = crate_balance_by_packing(grid_show.text_matrix(r, 3), date, 0, 0).total;
        const QDate d = QDate::fromString(date.trimmed(), QStringLiteral("dd/MM/yyyy"));
        rows.push_back({val(txt_set_no.text()), d.isValid() ? QVariant(d) : QVariant(), grid_show.text_matrix(r, 4),
                        grid_show.text_matrix(r, 25), val(grid_show.text_matrix(r, 8)), QStringLiteral("."),
                        company_name, words, balance});
    }
    dbf_db.insert_rows(feed,
                       {QStringLiteral("inv_no"), QStringLiteral("inv_date"), QStringLiteral("cname"),
                        QStringLiteral("packing"), QStringLiteral("qty"), QStringLiteral("city"),
                        QStringLiteral("comp_name"), QStringLiteral("mit_name"), QStringLiteral("rate1")},
                       rows);
    print_voucher_feed(QStringLiteral("crt_voc_new.rpt"));
}

TAVRO_REGISTER_FORM(caret_voc_new)

} // namespace tavro::crates
