#include "entry/sale_base/sale_entry_form.h"

#include <QGridLayout>
#include <QTimer>
#include <cmath>

#include "core/access_code.h"
#include "masters/party_search_quick.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "core/utils.h"
#include "platform/db/date_column.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/vb.h"

namespace tavro::sale {

namespace {
const QString kAmountFormat = QStringLiteral("###########.#0");
// Figures beyond this are typing slips, not produce.
constexpr double kLargestFigure = 1e9;
} // namespace

SaleEntryForm::SaleEntryForm(const SaleEntryProfile& profile, const QString& mode_text)
    : profile_(profile), mode_(entry_mode(mode_text)) {
    set_key_preview(true);
    lay_out();
    txt_set_no.on_key_down([this](int& k, int) {
        if (k == 'L' || k == 'S') {
            lot_number_mode = k == 'L';
            txt_set_no.set_back_color(lot_number_mode ? rgb(0, 0, 255) : rgb(255, 255, 0));
            txt_set_no.set_fore_color(lot_number_mode ? rgb(255, 0, 0) : vbBlack);
            lbl_Set_no.set_caption(lot_number_mode ? QStringLiteral("Lot No") : QStringLiteral("Arrival No"));
            txt_set_no.set_text(QString());
            k = 0;
        } else if (k == vbKeyReturn) {
            if (lot_number_mode) find_lot_by_number();
            else open_arrival_box();
            k = 0;
        } else if (k == vbKeyEscape && val(txt_set_no.text()) == 0) {
            k = 0;
            QTimer::singleShot(0, this, [this] { unload(); });
        }
    });
    txt_clnt_code.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) txt_clnt_code_Enter();
    });
    cmb_client_name.on_click([this] {
        const int i = cmb_client_name.list_index();
        if (i >= 0 && i < static_cast<int>(customer_codes.size())) txt_clnt_code.set_text(customer_codes[i]);
        const bool cash = txt_clnt_code.text() == QLatin1String("CASHSALE");
        Cash_name.set_visible(cash);
        customer_picked();
    });
    // F2: the quick party search adds a buyer (or a cash party); the list takes it at once.
    auto quick_add = [this](ComboBox& box, const char* kind) {
        box.on_key_down([this, &box, kind](int& k, int) {
            if (k != vbKeyF2) return;
            k = 0;
            quick_party_search(this, {QString::fromLatin1(kind), box.text(), true, {},
                                      [this, &box](const QString& code, const QString&) {
                                          load_customers();
                                          const auto& codes = &box == &Cash_name ? cash_party_codes : customer_codes;
                                          for (int i = 0; i < static_cast<int>(codes.size()); ++i)
                                              if (codes[i] == code) box.set_list_index(i);
                                      }});
        });
    };
    quick_add(cmb_client_name, "3");
    quick_add(Cash_name, "33");
    mtax_check.on_click([this] { compute_entry_line(); });
    comm_check.on_click([this] { compute_entry_line(); });
    txt_qty.on_lost_focus([this] { txt_qty_LostFocus(); });
    txt_rate.on_lost_focus([this] { txt_rate_LostFocus(); });
    for (TextBox* box : {&txt_qty, &txt_gwt, &txt_dwt, &txt_rate, &LBR_CHG, &txt_lbr, &txt_tulai, &txt_other,
                         &txt_bardana, &txt_mtax, &txt_comm, &txt_dal})
        box->on_key_up([this](int&, int) { compute_entry_line(); });
    cmd_submit.on_click([this] { cmd_submit_Click(); });
    cmd_update.on_click([this] { cmd_update_Click(); });
    Command1.on_click([this] { Command1_Click(); });
    grid_show.on_key_down([this](int& k, int) {
        const int r = grid_show.row();
        if (r < 1 || r >= grid_show.rows()) return;
        const qint64 id = grid_show.text_matrix(r, 1).toLongLong();
        if (id <= 0) return;
        if (k == vbKeyReturn) {
            load_entry_line(id);
            k = 0;
        } else if (k == vbKeyDelete) {
            edit_line_id = id;
            delete_entry_line();
            k = 0;
        }
    });
    grid_show.on_dbl_click([this] {
        const int r = grid_show.row();
        if (r >= 1 && r < grid_show.rows() && grid_show.text_matrix(r, 1).toLongLong() > 0)
            load_entry_line(grid_show.text_matrix(r, 1).toLongLong());
    });
    apply_focus_chain();
}

void SaleEntryForm::apply_focus_chain() {
    std::vector<Control*> flow;
    for (const QString& name : profile_.focus_chain)
        if (Control* c = control(name)) flow.push_back(c);
    set_flow(flow);
}


void SaleEntryForm::lay_out() {
    auto* g = new QGridLayout(this);
    g->addWidget(Label5, 0, 0, 1, 8);
    int r = 1;
    g->addWidget(lbl_Set_no, r, 0);
    g->addWidget(txt_set_no, r, 1);
    g->addWidget(dt_Edit, r, 2);
    g->addWidget(dfarmer, r, 3);
    g->addWidget(dtransport, r, 4);
    g->addWidget(mtax_check, r, 5);
    g->addWidget(comm_check, r, 6);
    ++r;
    const std::vector<std::pair<const char*, Control*>> fields = {
        {"Date", &txt_date},     {"Code", &txt_clnt_code},   {"Customer", &cmb_client_name},
        {"Available Lot/Stock", &cmb_stock}, {"Agent", &cmb_agent}, {"Qty ", &txt_qty},
        {"Packing", &cmb_pkg},   {"Gross. WT", &txt_gwt},    {"Katt  Wt", &txt_dwt},
        {"Net    Wt.", &txt_nwt}, {"Rate", &txt_rate},        {"Rate2", &txt_Rate2},
        {"Labour/Bag", &LBR_CHG}, {"Labour", &txt_lbr},       {"Tulai", &txt_tulai},
        {"M. Tax", &txt_mtax},   {"Comm.", &txt_comm},       {"Dalali", &txt_dal},
        {"User Charge", &txt_user_charge}, {"Bardana", &txt_bardana}, {"Other", &txt_other},
        {"Discount", &txt_disc}, {"Cash Party Name", &Cash_name}, {"Marka", &txt_marka}, {"Reason", &cmb_reason}};
    int c = 0;
    for (const auto& [caption, control] : fields) {
        g->addWidget(new QLabel(QString::fromLatin1(caption), this), r, c);
        g->addWidget(*control, r + 1, c);
        if (++c == 8) {
            c = 0;
            r += 2;
        }
    }
    r += 2;
    g->addWidget(lbl_amt, r, 0);
    g->addWidget(lbl_net_amt, r, 1);
    g->addWidget(diff_label, r, 2);
    g->addWidget(brd_chk, r, 3);
    g->addWidget(imported, r, 4);
    g->addWidget(net_Rate, r, 5);
    g->addWidget(cmd_submit, r, 6);
    g->addWidget(cmd_update, r, 7);
    ++r;
    g->addWidget(grid_show, r, 0, 1, 8);
    ++r;
    g->addWidget(gqty, r, 0);
    g->addWidget(ggamt, r, 1);
    g->addWidget(stklabel, r, 2);
    g->addWidget(cmb_search, r, 3);
    g->addWidget(last_five, r, 4);
    g->addWidget(Command1, r, 5);
    for (const char* item : {"", "Lot No", "Marka", "Party", "Item"}) cmb_search.add_item(QString::fromLatin1(item));
    cmb_search.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) show_entry_lines();
    });
    last_five.on_click([this] { show_entry_lines(); });
    cmd_update.set_visible(false);
    txt_Rate2.set_visible(false);
    Cash_name.set_visible(false);
}

void SaleEntryForm::Form_Load() {
    set_caption(profile_.form_caption + QStringLiteral("          ") + company_name);
    if (!check_ledger_defined()) {
        // Nothing to sell to: the form does not open (the program goes on).
        refused_ = true;
        QTimer::singleShot(0, this, [this] { unload(); });
        return;
    }
    rules.mtax = param_mtax;
    rules.comm = param_comm;
    rules.user = param_user;
    rules.dal = param_dal;
    rules.lbrl = param_lbrl;
    rules.lbrt = param_lbrt;
    rules.agent_setting = setup_int(QStringLiteral("agent")) == 1;
    rules.load_tulai = setup_int(QStringLiteral("Load_tulai")) == 1;
    const QString firm_code = setup_text(QStringLiteral("firm_code")).trimmed();
    rules.kt = firm_code == QLatin1String("KT");
    rules.vwq = firm_code == QLatin1String("VWQ");
    load_charge_rates(db_conn, rules);
    grid_show.set_cols(static_cast<int>(profile_.grid_heads.size()));
    grid_show.set_rows(1);
    grid_show.set_fixed_rows(1);
    const bool load = mode_.kind == ModeKind::Load;
    for (int i = 0; i < static_cast<int>(profile_.grid_heads.size()); ++i) {
        const GridHead& h = profile_.grid_heads[i];
        const char* head = load ? h.load_head : h.head;
        if (head) grid_show.set_text_matrix(0, i, QString::fromLatin1(head));
        if (h.width >= 0) grid_show.set_col_width(i, h.width);
    }
    set_entry_mode_fields();
    show_last_arrival_no();
    load_customers();
}

// The next arrival number: one past the highest the mode's lines carry (1 when none).
void SaleEntryForm::show_last_arrival_no() {
    if (mode_.table_base.isEmpty()) return;
    const QVariant last = db_conn.scalar(
        QStringLiteral("SELECT MAX(stk_no) FROM %1").arg(firm_table_name(mode_.table_base, firm_no)));
    txt_set_no.set_text(QString::number(last.isNull() ? 1 : last.toLongLong() + 1));
}

// What the mode shows: transfers carry no market fee, commission or brokerage and say why the
// bags leave; loading lines use the fee and commission boxes for the received bags and weight.
void SaleEntryForm::set_entry_mode_fields() {
    if (mode_.kind == ModeKind::Sale) Label5.set_caption(QStringLiteral("Sale Entry   Sale Entry  Sale Entry   Sale Entry "));
    else if (mode_.exactly("bikri")) Label5.set_caption(QStringLiteral("Bikri Entry"));
    else if (mode_.exactly("trans") || mode_.exactly("load")) Label5.set_caption(QStringLiteral("Stock Transfer Entry"));
    const bool transfer = mode_.exactly("trans") || mode_.exactly("load");
    for (TextBox* b : {&txt_mtax, &txt_comm, &txt_dal}) b->set_visible(!transfer);
    cmb_reason.set_visible(mode_.kind == ModeKind::Trans);
    cmb_reason.clear();
    cmb_reason.add_item(QStringLiteral("Return / Khot"));
    cmb_reason.add_item(QStringLiteral("Send to Cold"));
    cmb_reason.on_click([this] { transfer_is_return = cmb_reason.list_index() == 0; });
    if (mode_.kind == ModeKind::Load) {
        txt_mtax.set_visible(true);
        txt_comm.set_visible(true);
        txt_lbr.set_visible(false);
    }
}

void SaleEntryForm::Form_Unload(int& cancel) {
    if (refused_) return;
    if (msg_box(QStringLiteral("Are you sure you want to quit?"), vbYesNo, vbQuestion,
                QStringLiteral("Tavro MIS ")) == vbNo)
        cancel = 1;
}

void SaleEntryForm::Form_KeyDown(int& key_code, int shift) {
    if (key_code == vbKeyF5 && shift == 0) {
        cmb_pkg.set_focus();
        key_code = 0;
    } else if (key_code == vbKeyF6 && shift == 0) {
        cmb_stock.set_focus();
        key_code = 0;
    } else if (key_code == vbKeyF7 && shift == 0) {
        key_code = 0;
        Command1_Click();
        if (!discarded() && loaded()) save_expense_panel();
    } else if (key_code == vbKeyF11 && shift == 0) {
        // The lot day-summary screen opens when this version has it.
        if (!::tavro::show_form(QStringLiteral("DSUMM")))
            msg_box(QStringLiteral("DSUMM is not available in this version"), vbOKOnly, vbInformation);
        key_code = 0;
    }
}

// "E&xit && Set Expenses": the crate and opening modes, and an empty arrival box, only close.
void SaleEntryForm::Command1_Click() {
    // The settlement panel's controls, where the screen has them.
    if (Control* rates = control(QStringLiteral("rate_frame"))) rates->set_visible(false);
    if (auto* misc_label = dynamic_cast<Label*>(control(QStringLiteral("lbl_exp6"))); misc_label && variant_code == QLatin1String("XJ"))
        misc_label->set_caption(QStringLiteral("Commission"));
    if (mode_.is_crate() || mode_.kind == ModeKind::Open || val(txt_set_no.text()) <= 0) {
        unload();
        return;
    }
    open_expense_panel();
}

bool SaleEntryForm::check_ledger_defined() {
    if (db_conn.scalar(QStringLiteral("SELECT 1 FROM tbl_client LIMIT 1")).isValid()) return true;
    msg_box(QStringLiteral("No Ledger Defined"), vbOKOnly, vbInformation, QStringLiteral("Operational Error"));
    return false;
}

void SaleEntryForm::close_arrival() {
    open_arrival = 0;
    lots.clear();
    cmb_stock.clear();
    agent_codes.clear();
    cmb_agent.clear();
    editing_line = false;
    cmd_update.set_visible(false);
    cmd_submit.set_visible(true);
    grid_show.set_rows(1);
    gqty.set_caption(QString());
    ggamt.set_caption(QString());
    stklabel.set_caption(QString());
    dfarmer.set_caption(QString());
    dtransport.set_caption(QString());
    arrival_closed();
}

void SaleEntryForm::open_arrival_box() {
    tax_warning_off = false;
    const QString text = txt_set_no.text().trimmed();
    bool numeric = false;
    const qint64 stk_no = text.toLongLong(&numeric);
    if (!numeric || stk_no <= 0) return;
    close_arrival();
    const auto rows = db_conn.records(
        QStringLiteral("SELECT * FROM %1 WHERE stk_no = ? LIMIT 1").arg(firm_table_name(QStringLiteral("stock1"), firm_no)),
        {stk_no});
    if (rows.empty() && mode_.is_crate()) {
        // Crate lines need no arrival: an empty entry for today with the placeholder lot.
        open_arrival = stk_no;
        txt_date.set_text(today_text);
        load_customers();
        load_bardana_rates();
        lots = {LotEntry{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), 1, 1, 1, 1, 0}};
        cmb_stock.add_item(QStringLiteral("No Item"));
        cmb_stock.set_list_index(0);
        show_entry_lines();
        txt_date.set_focus();
        return;
    }
    if (rows.empty()) {
        msg_box(QStringLiteral("No Arrival entry found"), vbOKOnly, vbInformation, QStringLiteral("No Arrival Defined"));
        txt_set_no.set_focus();
        return;
    }
    const QSqlRecord& h = rows.front();
    if (variant_code == QLatin1String("ZU") && val(h.value(QStringLiteral("date_Stamp")).toString().trimmed()) == 1) {
        msg_box(QStringLiteral("You Cant Change This Entry as Party ledger already credited"), vbOKOnly, vbInformation,
                QStringLiteral("Entry Access Denied"));
        txt_set_no.set_focus();
        return;
    }
    if (h.value(QStringLiteral("multi_f")).toInt() == 1 && !mode_.is_crate()) {
        msg_box(QStringLiteral("This Entry Has been done on Multiple Arrival Module\rPlease Open General Arrival  Module"),
                vbOKOnly, vbCritical, QStringLiteral("Wrong Module Selection"));
        if (msg_box(QStringLiteral("Sure Want to Change The Entry type"), vbYesNo, vbNoIcon,
                    QStringLiteral("Confirm Change entry")) == vbYes &&
            !ask_access_code(QStringLiteral("Password Change"))) {
            // A wrong code refuses the opening; other screens keep their work.
            msg_box(QStringLiteral("Wrong password: the arrival is not opened."), vbOKOnly, vbExclamation,
                    QStringLiteral("Password Change"));
            txt_set_no.set_focus();
            return;
        }
    }
    if (!mode_.is_crate() && h.value(QStringLiteral("no_print")).toInt() > 0 &&
        msg_box(QStringLiteral("Bill has been Already Printed\rWant to Open this entry for modification"), vbYesNo,
                vbNoIcon, QStringLiteral("Entry change/view confirmation")) == vbNo) {
        // Not opened: nothing of an earlier arrival stays behind to be saved under this number.
        txt_set_no.set_focus();
        return;
    }
    open_arrival = stk_no;
    dt_Edit.set_text(h.value(QStringLiteral("date")).toString());
    txt_date.set_text(mode_.is_crate() ? today_text : h.value(QStringLiteral("date")).toString());
    dfarmer.set_caption(h.value(QStringLiteral("f_name")).toString());
    dtransport.set_caption(h.value(QStringLiteral("t_name")).toString());
    purchased_arrival = h.value(QStringLiteral("pur_flag")).toInt() == 1;
    mtax_check.set_value(h.value(QStringLiteral("tavro_tax")).toInt() == 1 ? 1 : 0);
    comm_check.set_value(h.value(QStringLiteral("commision")).toInt() == 1 ? 1 : 0);
    stock_warning_off = false;
    load_agents();
    show_entry_lines();
    editing_line = false;
    arrival_opened(h);
    txt_date.set_focus();
}

void SaleEntryForm::find_lot_by_number() {
    lot_candidates.clear();
    for (const auto& r : db_conn.records(
             QStringLiteral("SELECT s_no, party FROM %1 WHERE UPPER(TRIM(lot_no)) = UPPER(TRIM(?)) ORDER BY s_no DESC")
                 .arg(firm_table_name(QStringLiteral("stock2"), firm_no)),
             {txt_set_no.text()}))
        lot_candidates.push_back({r.value(0).toLongLong(), r.value(1).toString()});
    if (lot_candidates.empty()) {
        msg_box(QStringLiteral("Lot No Not Found"), vbOKOnly, vbInformation, QStringLiteral("Lot Not found"));
        return;
    }
    // The pick list reads lot_candidates and answers with lot_chosen.
    if (!::tavro::show_form(QStringLiteral("lot_search")))
        msg_box(QStringLiteral("lot_search is not available in this version"), vbOKOnly, vbInformation);
}

void SaleEntryForm::lot_chosen(qint64 stk_no) {
    lot_number_mode = false;
    lbl_Set_no.set_caption(QStringLiteral("Arrival No"));
    txt_set_no.set_text(QString::number(stk_no));
    txt_set_no.set_focus();
}

void SaleEntryForm::load_customers() {
    customer_codes.clear();
    cmb_client_name.clear();
    QStringList marks;
    QVariantList binds;
    for (const QString& g : customer_groups()) {
        marks << QStringLiteral("?");
        binds << g;
    }
    const QString where = marks.isEmpty() ? QStringLiteral("name IS NOT NULL")
                                          : QStringLiteral("client_group IN (%1)").arg(marks.join(QLatin1Char(',')));
    for (const auto& r : db_conn.records(QStringLiteral("SELECT code, name FROM tbl_client WHERE %1 ORDER BY name").arg(where),
                                         binds)) {
        customer_codes.push_back(r.value(0).toString());
        cmb_client_name.add_item(r.value(1).toString());
    }
    cash_party_codes = {QString()};
    Cash_name.clear();
    Cash_name.add_item(QString());
    for (const auto& r : db_conn.records(
             QStringLiteral("SELECT code, name FROM tbl_client WHERE client_group = ? ORDER BY name"),
             {profile_.cash_party_group})) {
        cash_party_codes.push_back(r.value(0).toString());
        Cash_name.add_item(r.value(1).toString());
    }
}

void SaleEntryForm::show_arrival_lots() {
    lots.clear();
    cmb_stock.clear();
    const auto rows = db_conn.records(
        QStringLiteral("SELECT l.lot_no, l.item, l.packing, l.party, l.bag, l.bal_qty, l.wt, 0, "
                       "COALESCE(i.rate_type, 0) FROM %1 l LEFT JOIN item i ON UPPER(TRIM(i.name)) = UPPER(TRIM(l.item)) "
                       "WHERE l.s_no = ? ORDER BY l.comm_ret, l.id")
            .arg(firm_table_name(QStringLiteral("stock2"), firm_no)),
        {open_arrival});
    double listed = 0;
    for (const auto& r : rows) {
        if (r.value(3).toString().isEmpty()) continue;
        LotEntry e{r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                   r.value(4).toDouble(), r.value(5).toDouble(), r.value(6).toDouble(), r.value(7).toDouble(),
                   r.value(8).toInt()};
        listed += e.bags;
        QString text = ::tavro::left(e.item, 11).trimmed();
        text += repeat_text(13 - e.item.trimmed().size(), QStringLiteral(" "));
        const QString q = cstr(mode_.exactly("bikri") ? e.bags : e.balance);
        text += q + repeat_text(6 - q.size(), QStringLiteral(" ")) + e.party;
        cmb_stock.add_item(text);
        lots.push_back(e);
    }
    if (rows.empty())
        msg_box(QStringLiteral("No stock Available for Sale"), vbOKOnly, vbCritical, QStringLiteral("item not Found"));
    if (!lots.empty()) cmb_stock.set_list_index(0);
    stklabel.set_caption(format_number(listed, QStringLiteral("####")));
}

void SaleEntryForm::load_agents() {
    load_customers();
    show_arrival_lots();
    agent_codes = {QString()};
    cmb_agent.clear();
    cmb_agent.add_item(QString());   // the first entry stands for no agent
    for (const auto& r : db_conn.records(
             QStringLiteral("SELECT code, name FROM tbl_client WHERE client_group = ? AND name <> '' ORDER BY name"),
             {profile_.agent_group})) {
        agent_codes.push_back(r.value(0).toString());
        cmb_agent.add_item(r.value(1).toString());
    }
    cmb_agent.set_list_index(0);
    load_bardana_rates();
}

void SaleEntryForm::load_bardana_rates() {
    bardana_per_bag.clear();
    cmb_pkg.clear();
    for (const auto& r : db_conn.records(QStringLiteral("SELECT name, brd_per_bag FROM packing ORDER BY name"))) {
        cmb_pkg.add_item(r.value(0).toString());
        bardana_per_bag.push_back(r.value(1).toDouble());
    }
}

void SaleEntryForm::compute_entry_line() {
    ChargeInputs in;
    in.date = parse_date_text(txt_date.text()).value_or(QDate());
    in.bags = val(txt_qty.text());
    in.gross = val(txt_gwt.text());
    in.katt = val(txt_dwt.text());
    in.rate = val(txt_rate.text());
    in.labour_per_bag = val(LBR_CHG.text());
    in.labour = val(txt_lbr.text());
    in.weighing = val(txt_tulai.text());
    in.bardana = val(txt_bardana.text());
    in.other = val(txt_other.text());
    in.discount = val(txt_disc.text());
    in.previous_amount = val(lbl_amt.caption());
    in.previous_rate_caption = lbl_rate.caption();
    in.tax_ticked = in.charge_mtax = mtax_check.value() == 1;
    in.charge_comm = comm_check.value() == 1;
    in.bardana_ticked = brd_chk.value() == 1;
    in.imported = imported.value() == 1;
    in.net_rate = net_Rate.value() == 1;
    in.agent_chosen = cmb_agent.list_index() > 0;
    const int p = cmb_pkg.list_index();
    in.packing_chosen = p >= 0;
    in.bardana_per_bag = p >= 0 && p < static_cast<int>(bardana_per_bag.size()) ? bardana_per_bag[p] : 0;
    in.editing = editing_line;
    in.purchased_arrival = purchased_arrival;
    const int l = cmb_stock.list_index();
    in.rate_type = l >= 0 && l < static_cast<int>(lots.size()) ? lots[l].rate_type : 0;
    in.imported_amount = imported_amount;
    in.received_bags = val(txt_mtax.text());
    in.received_net_wt = val(txt_comm.text());
    in.received_rate = val(txt_bardana.text());
    const QString firm_code = setup_text(QStringLiteral("firm_code")).trimmed();
    const ChargeFunction fn = profile_.charges(mode_, firm_code);
    const ChargeFigures f = fn(in, rules);

    if (f.user_notice && !user_charge_warned && fn == compute_general) {
        user_charge_warned = true;
        msg_box(kUserNoticeText, vbOKOnly, vbInformation, kUserNoticeTitle);
    }
    if (!f.fee_notice.isEmpty() && !tax_warning_off &&
        msg_box(fee_notice_text(f.fee_notice), vbYesNo, vbNoIcon, kFeeNoticeTitle) == vbNo)
        tax_warning_off = true;

    txt_nwt.set_text(cstr(f.net_wt));
    lbl_amt.set_caption(format_number(f.amount, kAmountFormat));
    lbl_rate.set_caption(f.rate_caption);
    txt_lbr.set_text(cstr(f.labour));
    if (mode_.kind == ModeKind::Load) {
        lbl_net_amt.set_caption(format_number(f.net, kAmountFormat));
        diff_label.set_caption(QStringLiteral("Profit          ") + format_number(f.profit, kAmountFormat));
        return;
    }
    txt_tulai.set_text(cstr(f.weighing));
    txt_mtax.set_text(f.market_fee == 0 ? QStringLiteral("0") : format_number(f.market_fee, kAmountFormat));
    txt_comm.set_text(f.commission == 0 ? QStringLiteral("0") : format_number(f.commission, kAmountFormat));
    txt_user_charge.set_text(cstr(f.user_charge));
    txt_dal.set_text(f.brokerage == 0 ? QStringLiteral("0") : format_number(f.brokerage, QStringLiteral("########.#0")));
    if (f.bardana_look != BardanaLook::Unchanged) {
        txt_bardana.set_text(cstr(f.bardana));
        txt_bardana.set_back_color(f.bardana_look == BardanaLook::Computed ? vbRed : vbGreen);
        if (f.bardana_look == BardanaLook::Computed) txt_bardana.set_fore_color(vbWhite);
    }
    lbl_net_amt.set_caption(rules.vwq ? format_number(f.net, QStringLiteral("#########.#0"))
                                      : format_number(f.net, kAmountFormat));
}

void SaleEntryForm::txt_clnt_code_Enter() {
    const QString code = txt_clnt_code.text().trimmed();
    for (int i = 0; i < static_cast<int>(customer_codes.size()); ++i)
        if (customer_codes[i].compare(code, Qt::CaseInsensitive) == 0) {
            cmb_client_name.set_list_index(i);
            return;
        }
}

void SaleEntryForm::txt_qty_LostFocus() {
    // The warning reads the lot's balance now, so another clerk's sales count.
    if (stock_warning_off || editing_line || open_arrival == 0 || mode_.kind != ModeKind::Sale) return;
    const int l = cmb_stock.list_index();
    if (l < 0 || l >= static_cast<int>(lots.size())) return;
    SaleLineStore store(db_conn, mode_, firm_no);
    const auto balance = store.lot_balance(open_arrival, lots[l].lot_no);
    if (balance && val(txt_qty.text()) > *balance) {
        if (msg_box(QStringLiteral("No Stock Available for sale"), vbOKCancel, vbExclamation,
                    QStringLiteral("Stock Error")) == vbCancel)
            stock_warning_off = true;
    }
}

// An imported rate is revised down by 5.66447 % (the user charge then falls on the amount at the
// imported rate); a rate left at 0 may come from a bulk amount.
void SaleEntryForm::txt_rate_LostFocus() {
    imported_amount = 0;
    if (imported.value() == 1) {
        const bool revise = !editing_line || msg_box(QStringLiteral("Want to Revise Imported Rate"), vbYesNo, vbNoIcon,
                                                     QStringLiteral("Rate Revision")) == vbYes;
        if (revise) {
            const double rate = val(txt_rate.text());
            imported_amount = rate * val(txt_nwt.text());
            txt_rate.set_text(format_number(rate - rate * 5.66447 / 100, QStringLiteral("#######.#00000")));
            txt_rate.set_back_color(vbRed);
        }
    } else {
        txt_rate.set_back_color(vbWhite);
    }
    if (mode_.exactly("load") || mode_.exactly("trans") || mode_.is_crate()) return;
    if (val(txt_rate.text()) == 0) {
        const double amount = val(input_box(QStringLiteral("Enter bulk Amount"), QStringLiteral("amount")));
        if (amount > 0) {
            const double nwt = val(txt_nwt.text()), qty = val(txt_qty.text());
            if (nwt > 0) txt_rate.set_text(cstr(amount / nwt));
            else if (qty > 0) txt_rate.set_text(cstr(amount / qty));
        }
    }
    compute_entry_line();
}

bool SaleEntryForm::number_box_ok(TextBox& box, const QString& what, bool required) {
    const QString t = box.text().trimmed();
    bool ok = true;
    const double v = t.isEmpty() ? 0 : t.toDouble(&ok);
    QString problem;
    if (!ok) problem = what + QStringLiteral(" must be a number.");
    else if (v < 0) problem = what + QStringLiteral(" cannot be negative.");
    else if (v > kLargestFigure || !std::isfinite(v)) problem = what + QStringLiteral(" is too large.");
    else if (required && v == 0) problem = what + QStringLiteral(" is required.");
    if (problem.isEmpty()) return true;
    msg_box(problem, vbOKOnly, vbExclamation, QStringLiteral("Wrong Figure"));
    box.set_focus();
    return false;
}

bool SaleEntryForm::figures_are_sound() {
    const bool rate_needed = mode_.kind == ModeKind::Sale;
    return number_box_ok(txt_qty, QStringLiteral("Bags"), false) && number_box_ok(txt_gwt, QStringLiteral("Gross weight"), false) &&
           number_box_ok(txt_dwt, QStringLiteral("Katt weight"), false) &&
           number_box_ok(txt_rate, QStringLiteral("Rate"), rate_needed) &&
           number_box_ok(LBR_CHG, QStringLiteral("Labour per bag"), false) &&
           number_box_ok(txt_other, QStringLiteral("Other charges"), false) &&
           number_box_ok(txt_bardana, QStringLiteral("Bardana"), false);
}

SaleLine SaleEntryForm::line_from_fields() const {
    SaleLine l;
    l.client_code = txt_clnt_code.text();
    l.name = cmb_client_name.text();
    l.date = txt_date.text();
    const bool kt = setup_text(QStringLiteral("firm_code")).trimmed() == QLatin1String("KT");
    const int cash = Cash_name.list_index();
    if (!kt && !mode_.is_crate()) {
        const bool cash_sale = l.client_code == QLatin1String("CASHSALE") && cash > 0;
        l.cash_code = cash_sale ? cash_party_codes[cash] : QString();
        l.cash_name = cash_sale ? Cash_name.text() : QString();
    }
    l.agent = cmb_agent.text();
    const int a = cmb_agent.list_index();
    if (a > 0 && a < static_cast<int>(agent_codes.size())) l.ag_code = agent_codes[a];
    const int lot = cmb_stock.list_index();
    if (lot >= 0 && lot < static_cast<int>(lots.size())) {
        l.lot_id = lots[lot].lot_no;
        l.item_code = lots[lot].item;
    }
    l.marka = txt_marka.text();
    const QString u = l.client_code.trimmed().toUpper();
    if (u != QLatin1String("SPECIAL") && u != QLatin1String("LOAD")) l.trade_type = QString();
    l.packing = cmb_pkg.text();
    l.bags = val(txt_qty.text());
    l.gross_wt = val(txt_gwt.text());
    l.katt_per_bag = val(txt_dwt.text());
    l.net_wt = val(txt_nwt.text());
    l.rate = val(txt_rate.text());
    const double rate2 = val(txt_Rate2.text());
    l.rate2 = !txt_Rate2.visible() || rate2 == 0 ? l.rate : rate2;
    l.amount = val(lbl_amt.caption());
    l.market_fee = val(txt_mtax.text());
    l.commission = val(txt_comm.text());
    l.brokerage = val(txt_dal.text());
    l.weighing = val(txt_tulai.text());
    l.labour = val(txt_lbr.text());
    l.discount = mode_.kind == ModeKind::Load ? val(lbl_net_amt.caption()) - val(lbl_amt.caption()) : val(txt_disc.text());
    l.bardana = val(txt_bardana.text());
    l.user_charge = val(txt_user_charge.text());
    l.other_charges = val(txt_other.text());
    l.net_amount = val(lbl_net_amt.caption());
    l.stk_no = open_arrival;
    l.purchased_arrival = purchased_arrival;
    return l;
}

void SaleEntryForm::cmd_submit_Click() {
    if (open_arrival == 0) {
        msg_box(QStringLiteral("Open an arrival first."), vbOKOnly, vbInformation);
        txt_set_no.set_focus();
        return;
    }
    if (txt_qty.text().trimmed().isEmpty() && txt_gwt.text().trimmed().isEmpty()) return;
    if (!check_entry_date(txt_date.text()) || !is_date(txt_date.text())) {
        msg_box(QStringLiteral("Please Enter Proper Date"), vbOKOnly, vbInformation, QStringLiteral("Date Error"));
        txt_date.set_focus();
        return;
    }
    if (!figures_are_sound()) return;
    compute_entry_line();
    const bool exempt = mode_.exactly("load") || mode_.exactly("trans");
    if (!exempt && val(lbl_amt.caption()) == 0 && val(txt_qty.text()) == 0 && val(txt_nwt.text()) == 0) return;
    const QString code = txt_clnt_code.text().trimmed();
    if (code.isEmpty()) {
        cmb_client_name.set_focus();
        return;
    }
    bool known = false;
    for (const QString& c : customer_codes) known = known || c.compare(code, Qt::CaseInsensitive) == 0;
    if (!known && code != QLatin1String("CASHSALE")) {
        msg_box(QStringLiteral("No buyer has the code ") + code + QStringLiteral("."), vbOKOnly, vbExclamation,
                QStringLiteral("Wrong Code"));
        txt_clnt_code.set_focus();
        return;
    }
    try {
        save_line(line_from_fields(), editing_line ? std::optional<qint64>(edit_line_id) : std::nullopt);
    } catch (const LineRefused& e) {
        msg_box(e.message(), vbOKOnly);
        cmb_stock.set_focus();
        return;
    }
    if (editing_line) {
        editing_line = false;
        edit_line_id = -1;
        cmd_update.set_visible(false);
        cmd_submit.set_visible(true);
    }
    clear_bill_line();
    txt_marka.set_text(QString());
    show_entry_lines();
    const int keep = cmb_stock.list_index();
    show_arrival_lots();
    if (keep >= 0 && keep < cmb_stock.list_count()) cmb_stock.set_list_index(keep);
    if (cmb_client_name.visible()) cmb_client_name.set_focus();
    else txt_qty.set_focus();
}

qint64 SaleEntryForm::save_line(const SaleLine& line, std::optional<qint64> id) {
    SaleLineStore store(db_conn, mode_, firm_no);
    return store.save(line, id, transfer_is_return);
}

bool SaleEntryForm::remove_line(qint64 id) {
    SaleLineStore store(db_conn, mode_, firm_no);
    return store.remove(id);
}

void SaleEntryForm::cmd_update_Click() {
    if (!editing_line) return;
    cmd_submit_Click();
    // A refused change stays open with what was typed, the focus where the refusal put it.
    if (!editing_line) grid_show.set_focus();
}

void SaleEntryForm::load_entry_line(qint64 id) {
    const auto rows = db_conn.records(
        QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(firm_table_name(mode_.table_base, firm_no)), {id});
    if (rows.empty()) return;
    const QSqlRecord& r = rows.front();
    editing_line = true;
    edit_line_id = id;
    cmd_submit.set_visible(false);
    cmd_update.set_visible(true);
    auto s = [&r](const char* c) { return r.value(QString::fromLatin1(c)).toString(); };
    auto n = [&r](const char* c) { return cstr(r.value(QString::fromLatin1(c)).toDouble()); };
    txt_clnt_code.set_text(s("client_code"));
    int at = 0;
    for (int i = 0; i < static_cast<int>(customer_codes.size()); ++i)
        if (customer_codes[i] == s("client_code")) at = i;
    if (!customer_codes.empty()) cmb_client_name.set_list_index(at);
    at = 0;
    for (int i = 0; i < static_cast<int>(lots.size()); ++i)
        if (lots[i].lot_no.trimmed().toUpper() == s("lot_id").trimmed().toUpper()) at = i;
    if (!lots.empty()) cmb_stock.set_list_index(at);
    at = 0;
    for (int i = 1; i < cmb_agent.list_count(); ++i)
        if (::tavro::left(cmb_agent.list(i), 15).trimmed().toUpper() == ::tavro::left(s("agent"), 15).trimmed().toUpper()) at = i;
    if (cmb_agent.list_count() > 0) cmb_agent.set_list_index(at);
    at = -1;
    for (int i = 0; i < cmb_pkg.list_count(); ++i)
        if (cmb_pkg.list(i).trimmed().toUpper() == s("pkg_code").trimmed().toUpper()) at = i;
    cmb_pkg.set_list_index(at);
    txt_date.set_text(s("date"));
    txt_marka.set_text(s("marka"));
    txt_qty.set_text(n("bag"));
    txt_gwt.set_text(n("gwt"));
    txt_dwt.set_text(n("dwt"));
    txt_nwt.set_text(n("nwt"));
    txt_rate.set_text(n("rate"));
    txt_Rate2.set_text(n("rate2"));
    txt_tulai.set_text(n("tulai"));
    txt_lbr.set_text(n("loading"));
    txt_mtax.set_text(n("mtax"));
    txt_comm.set_text(n("comm"));
    txt_dal.set_text(n("dal"));
    txt_bardana.set_text(n("bardana"));
    txt_disc.set_text(mode_.kind == ModeKind::Load ? QStringLiteral("0") : n("disc"));
    txt_other.set_text(n("other_chg"));
    txt_user_charge.set_text(n("user_charge"));
    lbl_amt.set_caption(format_number(r.value(QStringLiteral("amt")).toDouble(), kAmountFormat));
    compute_entry_line();
    txt_qty.set_focus();
}

void SaleEntryForm::delete_entry_line() {
    if (msg_box(QStringLiteral("Are u sure Want to delete Entry"), vbYesNo, vbNoIcon,
                QStringLiteral("Deletion confirmation")) != vbYes)
        return;
    cmd_update.set_visible(false);
    cmd_submit.set_visible(true);
    remove_line(edit_line_id);
    editing_line = false;
    edit_line_id = -1;
    show_entry_lines();
    show_arrival_lots();
}

void SaleEntryForm::clear_bill_line() {
    for (TextBox* b : {&txt_qty, &txt_rate, &txt_Rate2, &txt_gwt, &txt_nwt, &txt_mtax, &txt_comm, &txt_lbr,
                       &txt_bardana, &txt_other, &txt_dal})
        b->set_text(QString());
    lbl_amt.set_caption(QString());
    lbl_net_amt.set_caption(QString());
    if (cmb_agent.visible() && cmb_agent.enabled() && cmb_agent.list_count() > 0) cmb_agent.set_list_index(0);
}

void SaleEntryForm::show_entry_lines() {
    grid_show.set_rows(1);
    if (open_arrival == 0) return;
    // The chosen order (lot, marka, party or item, then entry), or the last five lines entered.
    static const char* const orders[] = {"id", "lot_id, id", "marka, id", "name, id", "item_code, id"};
    const int o = std::clamp(cmb_search.list_index(), 0, 4);
    QString sql = QStringLiteral(
                      "SELECT id, date, client_code, name, lot_id, item_code, marka, bag, gwt, dwt, nwt, rate, rate2, "
                      "amt, tulai + loading, mtax, comm, dal, bardana, user_charge, net_amt, disc, other_chg, agent, "
                      "pkg_code, tulai, loading, stk_id, cash_name, cash_code FROM %1 WHERE stk_no = ?")
                      .arg(firm_table_name(mode_.table_base, firm_no));
    if (last_five.value() == 1)
        sql = QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(" ORDER BY id DESC LIMIT 5) last ORDER BY id");
    else
        sql += QStringLiteral(" ORDER BY ") + QLatin1String(orders[o]);
    const auto rows = db_conn.records(sql, {open_arrival});
    grid_show.set_rows(static_cast<int>(rows.size()) + 1);
    int r = 1;
    for (const auto& rec : rows) {
        grid_show.set_text_matrix(r, 0, QString::number(r));
        for (int c = 0; c < rec.count(); ++c) {
            const QVariant v = rec.value(c);
            const bool text = v.typeId() == QMetaType::QString;
            grid_show.set_text_matrix(r, c + 1, text ? v.toString() : cstr(v.toDouble()));
        }
        ++r;
    }
    show_bill_totals();
}

void SaleEntryForm::show_bill_totals() {
    double bags = 0, amount = 0;
    for (int r = 1; r < grid_show.rows(); ++r) {
        bags += val(grid_show.text_matrix(r, 8));
        amount += val(grid_show.text_matrix(r, 14));
    }
    gqty.set_caption(cstr(bags));
    ggamt.set_caption(format_number(amount, kAmountFormat));
}

} // namespace tavro::sale
