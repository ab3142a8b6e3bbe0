#include "ledgers/dues/ledger_dues.h"

#include "core/balances.h"
#include "core/state.h"
#include "ledgers/dues/ageing.h"
#include "ledgers/dues/crate_outstanding.h"
#include "ledgers/dues/kalam_parcha.h"
#include "ledgers/base/ledger_text.h"
#include "core/crates.h"
#include "platform/clock/clock.h"
#include "ledgers/dues/parcha.h"
#include "platform/db/date_column.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/vb.h"

#include <QHBoxLayout>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace tavro::ledgers {

using namespace dues;

LedgerDues::LedgerDues(Form* host, Hooks hooks)
    : out_view(host, QStringLiteral("out_view"), QStringLiteral("View")),
      check_sms(host, QStringLiteral("check_sms"), QStringLiteral("SMS")),
      adv_cut(host, QStringLiteral("adv_cut"), QStringLiteral("Show Adv Seperate")),
      pframe(host, QStringLiteral("pframe"), QStringLiteral("Outstanding List")),
      mclick(host, QStringLiteral("mclick"), QStringLiteral("mobile  Outstanding")),
      cmobile(host, QStringLiteral("cmobile"), QStringLiteral("Mobile")),
      Rishky(host, QStringLiteral("Rishky"), QStringLiteral("Mark Rishky Customer")),
      cmb_city(host, QStringLiteral("cmb_city"), vbComboDropdownList),
      bulk_summary(host, QStringLiteral("bulk_summary"), QStringLiteral("Summary")),
      parity_check(host, QStringLiteral("parity_check"), QStringLiteral("Check")),
      List1(host, QStringLiteral("List1")),
      Command15(host, QStringLiteral("Command15"), QStringLiteral("Kalam Print (All Firm)")),
      Command16(host, QStringLiteral("Command16"), QStringLiteral("Kalam Print (Firm Wise)")),
      Command17(host, QStringLiteral("Command17"), QStringLiteral("Summary Firm Wise")),
      Command19(host, QStringLiteral("Command19"), QStringLiteral("Summary Firm Wise New")),
      Command5(host, QStringLiteral("Command5"), QStringLiteral("Test")),
      Command13(host, QStringLiteral("Command13"), QStringLiteral("Caret Outstanding Old")),
      Command18(host, QStringLiteral("Command18"), QStringLiteral("Caret Outstanding New")),
      Crate_clieck(host, QStringLiteral("Crate_clieck"), QStringLiteral("Crate")),
      crate_list(host, QStringLiteral("crate_list")),
      smsframe(host, QStringLiteral("smsframe")),
      sms(host, sms_modem::Options{}),
      vcheck(host, QStringLiteral("vcheck"), QStringLiteral("Voucher")),
      Command12(host, QStringLiteral("Command12"), QStringLiteral("&Recive Pmt")),
      vframe(host, QStringLiteral("vframe")),
      txt_date(host, QStringLiteral("txt_date")),
      txt_vno(host, QStringLiteral("txt_vno")),
      cmb_party(host, QStringLiteral("cmb_party"), vbComboDropdownList),
      txt_amt(host, QStringLiteral("txt_amt")),
      rct_type(host, QStringLiteral("rct_type"), vbComboDropdownList),
      txt_narr(host, QStringLiteral("txt_narr")),
      lbl_disc(host, QStringLiteral("lbl_disc"), QStringLiteral("Disc.")),
      txt_disc(host, QStringLiteral("txt_disc")),
      cmb_firm(host, QStringLiteral("cmb_firm"), vbComboDropdownList),
      disc_frame(host, QStringLiteral("disc_frame"), QStringLiteral("Discount Details")),
      Command4(host, QStringLiteral("Command4"), QStringLiteral("&Save")),
      Command8(host, QStringLiteral("Command8"), QStringLiteral("&Print")),
      Command9(host, QStringLiteral("Command9"), QStringLiteral("&Exit")),
      vxq_date(host, QStringLiteral("vxq_date"), QStringLiteral("Check3")),
      Command7(host, QStringLiteral("Command7"), QStringLiteral("Command7")),
      Command14(host, QStringLiteral("Command14"), QStringLiteral("Bank Statemenet")),
      Adv_deposit(host, QStringLiteral("Adv_deposit")),
      advance_kat(host, QStringLiteral("advance_kat")),
      mnarr(host, QStringLiteral("mnarr")),
      drtotal(host, QStringLiteral("drtotal")),
      crtotal(host, QStringLiteral("crtotal")),
      lpayment(host, QStringLiteral("lpayment")),
      ldisc(host, QStringLiteral("ldisc")),
      lint(host, QStringLiteral("lint")),
      h_(std::move(hooks)) {
    out_view.set_value(1);
    adv_cut.set_value(1);
    h_.ind_firm_udhar.set_value(1);
    pgrid = new LedgerGrid(pframe.widget(), QStringLiteral("pgrid"));
    auto* pl = new QVBoxLayout;
    pl->addWidget(pgrid);
    pframe.widget()->setLayout(pl);
    pframe.set_visible(false);
    build_receipt_frame(host);
    auto* sl = new QVBoxLayout;
    sl->addWidget(sms.panel());
    smsframe.widget()->setLayout(sl);
    smsframe.set_visible(false);
    sms.set_frame(&smsframe);
    mclick.on_click([this] { mclick_Click(); });
    Command15.on_click([this] { Command15_Click(); });
    Command16.on_click([this] { Command16_Click(); });
    Command17.on_click([this] { Command17_Click(); });
    Command19.on_click([this] { Command19_Click(); });
    Command5.on_click([this] { Command5_Click(); });
    Command13.on_click([this] { Command13_Click(); });
    Command18.on_click([this] { Command18_Click(); });
    Crate_clieck.on_click([this] { Crate_clieck_Click(); });
    crate_list.set_visible(false);
    h_.comp_udhar_btn.on_click([this] { comp_udhar_btn_Click(); });
    h_.chk_parcha.on_click([this] { pframe.set_visible(h_.chk_parcha.value() == 1); });
}

QWidget* LedgerDues::options_widget() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    auto* boxes = new QHBoxLayout;
    for (QWidget* c : std::initializer_list<QWidget*>{out_view, check_sms, adv_cut, Command5, Crate_clieck, crate_list}) boxes->addWidget(c);
    boxes->addStretch();
    v->addLayout(boxes);
    auto* marks_row = new QHBoxLayout;
    for (QWidget* c : std::initializer_list<QWidget*>{vxq_date, Command7, Command14, Adv_deposit, advance_kat, mnarr, drtotal, crtotal,
                                                      lpayment, ldisc, lint, vcheck})
        marks_row->addWidget(c);
    marks_row->addStretch();
    v->addLayout(marks_row);
    auto* p = new QHBoxLayout;
    p->addWidget(pframe, 1);
    p->addWidget(Command12);
    v->addLayout(p);
    v->addWidget(vframe);
    v->addWidget(smsframe);
    return w;
}

QWidget* LedgerDues::bulk_widget() {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget* c : std::initializer_list<QWidget*>{mclick, cmobile, Rishky, cmb_city, bulk_summary, parity_check, Command15, Command16,
                                                      Command17, Command19, Command13, Command18, List1})
        h->addWidget(c);
    return w;
}

void LedgerDues::fill_cities() {
    cmb_city.clear();
    cmb_city.add_item(QStringLiteral("<All city>"));
    for (const QSqlRecord& r : db_conn.records(QStringLiteral(
             "SELECT DISTINCT UPPER(TRIM(city)) FROM tbl_client WHERE client_group = 'J61' AND TRIM(city) <> '' ORDER BY 1")))
        cmb_city.add_item(r.value(0).toString());
    cmb_city.set_list_index(0);
}

DuesOptions LedgerDues::options() const {
    DuesOptions o = DuesOptions::from_state();
    o.per_firm = h_.ind_firm_udhar.value() == 1;
    o.advance_apart = adv_cut.value() == 1;
    o.split_date = split_date;
    o.as_of = h_.as_of();
    o.to_out_view = out_view.value() == 1;
    return o;
}

dues::PartyDues LedgerDues::build(bool to_view) {
    const Party p = h_.party();
    DuesOptions o = options();
    o.to_out_view = o.to_out_view && to_view;
    last = build_party(p.code, o);
    if (last.undated) {
        msg_box(QStringLiteral("Error in Above customer"), vbOKOnly, vbInformation, QStringLiteral("Error Processing"));
        return last;
    }
    dues_message = dues::dues_message(last.lines);
    return last;
}

void LedgerDues::fill_grid(const dues::PartyDues& d) {
    const ProcedureSettings s = ProcedureSettings::current();
    const ParchaGrid g = parcha_grid(d.lines, {s.round_off == 1, s.round_paise});
    pgrid->set_cols(11);
    const QStringList heads = parcha_heads();
    for (int c = 0; c < 11; ++c) pgrid->set_text_matrix(0, c, heads[c]);
    std::vector<QStringList> rows = g.rows;
    rows.push_back(QStringList(QVector<QString>(11)));
    rows.push_back(QStringList(QVector<QString>(11)));
    rows.push_back(g.totals);
    pgrid->fill(rows, 0);
    const std::vector<int> widths = parcha_widths(true);
    for (int c = 0; c < 11; ++c) pgrid->set_col_width(c, widths[size_t(c)]);
    pframe.set_visible(true);
    pgrid->setFocus();
}

bool LedgerDues::show_parcha() {
    pgrid->clear_rows();
    const dues::PartyDues d = build(true);
    if (d.undated || d.lines.empty()) return false;
    fill_grid(d);
    return true;
}

void LedgerDues::Command3_Click() {
    pgrid->clear_rows();
    const Party p = h_.party();
    if (p.code.isEmpty()) return;
    const dues::PartyDues d = build(true);
    if (d.undated) return;
    // Decided from the party's own dues, never from the balance box of an earlier View.
    if (d.lines.empty()) {
        msg_box(QStringLiteral("Nothing Pending"));
        return;
    }
    last_payment_note = dues::last_payment_note(p.code, firm_no);
    if (check_sms.value() == 1) {
        ask_send_sms(dues_sms(d.lines, d.total, company_name), p.mobile);
        return;
    }
    h_.crep.set_formulas(0, QStringLiteral("last_pmt = '") + last_payment_note + QStringLiteral("'"));
    h_.crep.set_report_file_name(QStringLiteral("C:\\tavrox\\report\\parcha.rpt"));
    h_.crep.set_destination(0);
    h_.crep.set_data_files(0, QStringLiteral("c:\\tavrox\\dddd.dbf"));
    h_.crep.set_action(1);
}

void LedgerDues::ask_send_sms(const QString& message, const QString& number) {
    sms.txtNumber.set_text(number);
    smsframe.set_visible(true);
    int asked = 0, sent = 0;
    for (const QString& part : sms_parts(message)) {
        sms.txtMessage.set_text(part);
        if (msg_box(QStringLiteral("Want to Send SMS to this Person"), vbYesNo, vbNoIcon, QStringLiteral("SMS Permission")) != vbYes)
            continue;
        ++asked;
        sms.btnSend_Click();
        if (sms.last_send_ok()) ++sent;
    }
    smsframe.set_visible(false);
    if (asked == 0) return;
    if (sent == asked)
        msg_box(QStringLiteral("Sent Successfully"));
    else
        msg_box(QStringLiteral("%1 of %2 messages sent; %3 not sent").arg(sent).arg(asked).arg(asked - sent), vbOKOnly,
                vbExclamation);
}

void LedgerDues::comp_udhar_btn_Click() {
    const auto setup = db_conn.records(QStringLiteral("SELECT split_date FROM setup LIMIT 1"));
    if (setup.empty()) {
        msg_box(QStringLiteral("Error Contract Developer"));
        return;
    }
    split_date = dates::value(setup.front().value(0).toString()).toDate();
    h_.chk_parcha.set_value(1);
    CompleteOptions co;
    co.dues = options();
    co.dues.to_out_view = true;
    co.city = cmb_city.list_index() > 0 ? cmb_city.text() : QString();
    co.parity_check = parity_check.value() == 1;
    co.risky_marks = Rishky.value() == 1;
    co.variant = variant_code;
    co.firm_code = ProcedureSettings::current().firm_code;
    const CompleteResult r = complete_outstanding(co);
    if (r.customers == 0) return;
    for (const QString& t : r.disagreeing) List1.add_item(t);
    h_.crep.set_report_file_name(bulk_template(bulk_summary.value() == 1, variant_code, first_book));
    h_.crep.set_data_files(0, QString());
    h_.crep.set_formulas(0, QString());
    h_.crep.set_destination(0);
    h_.crep.set_window_state(2);
    h_.crep.set_action(1);
    if (cmobile.value() == 1) mclick_Click();
    if (!r.undated.isEmpty())
        msg_box(QStringLiteral("Left out, a bill without a date: ") + r.undated.join(QStringLiteral(", ")), vbOKOnly,
                vbInformation, QStringLiteral("Error Processing"));
}

void LedgerDues::mclick_Click() {
    (void)mobile_outstanding(firm_no);
    msg_box(QStringLiteral("Over"));
}

void LedgerDues::run_report(const QString& file, const QString& data) {
    h_.crep.set_report_file_name(file);
    h_.crep.set_data_files(0, data);
    h_.crep.set_formulas(0, QString());
    h_.crep.set_destination(0);
    h_.crep.set_action(1);
}

void LedgerDues::Command15_Click() {
    run_report(QStringLiteral("C:\\tavrox\\report\\bulk_ud.rpt"), QStringLiteral("c:\\tavrox\\dddd.dbf"));
}

void LedgerDues::Command16_Click() {
    run_report(QStringLiteral("C:\\tavrox\\report\\bulk_Det.rpt"), QStringLiteral("c:\\tavrox\\dddd.dbf"));
}

void LedgerDues::Command17_Click() {
    run_report(QStringLiteral("C:\\tavrox\\report\\bulk_new.rpt"), QStringLiteral("c:\\tavrox\\dddd.dbf"));
}

void LedgerDues::Command19_Click() {
    if (write_firm_summary_feed() == 0) return;
    run_report(QStringLiteral("C:\\tavrox\\report\\blk_all.rpt"), QStringLiteral("c:\\tavrox\\comp_ud.dbf"));
}

void LedgerDues::Command5_Click() {
    petty_mode = false;
    AgeingOptions o = AgeingOptions::from_state();
    const Party p = h_.party();
    o.party = p.box_text.trimmed().isEmpty() ? QString() : p.code;
    (void)build_dues_ageing(o);
    if (!write_ageing_feed()) {
        msg_box(QStringLiteral("No Record"));
        return;
    }
    h_.crep.set_report_file_name(QStringLiteral("c:\\tavrox\\report\\age.rpt"));
    h_.crep.set_data_files(0, QStringLiteral("c:\\tavrox\\due.dbf"));
    h_.crep.set_formulas(0, QString());
    h_.crep.set_action(1);
}

void LedgerDues::Command11_Click() {
    const Party p = h_.party();
    if (p.code.isEmpty()) return;
    KalamParchaRequest rq;
    rq.party = p.code;
    rq.name = p.name;
    rq.firm_no = firm_no;
    rq.tot_firms = std::max(1, ProcedureSettings::current().tot_firms);
    rq.year_start = year_start(fin_year);
    rq.petty = petty_mode;
    const KalamParcha k = kalam_parcha(rq);
    // Decided from the party's own kalams, never from the balance box of an earlier View.
    if (k.lines.empty()) {
        msg_box(QStringLiteral("Nothing Pending"));
        return;
    }
    write_kalam_parcha_feed(k);
    run_report(QStringLiteral("C:\\tavrox\\report\\parchak.rpt"), QStringLiteral("c:\\tavrox\\dddd.dbf"));
}

void LedgerDues::Command13_Click() {
    const CrateOutstanding r = build_crate_outstanding(firm_no, ProcedureSettings::current(), clock::today());
    if (r.customers == 0) return;
    msg_box(QStringLiteral("Done"), vbOKOnly, vbInformation, QStringLiteral("Caret outstanding Prepared"));
}

void LedgerDues::Command18_Click() {
    (void)build_crate_party();
    msg_box(QStringLiteral("Done"), vbOKOnly, vbInformation, QStringLiteral("Caret outstanding Prepared"));
}

void LedgerDues::Crate_clieck_Click() {
    if (Crate_clieck.value() != 1) {
        crate_list.set_visible(false);
        return;
    }
    const QStringList entries =
        dues::crate_list(h_.party().code, firm_no, ProcedureSettings::current().caret_ind == 1);
    crate_list.clear();
    for (const QString& e : entries) crate_list.add_item(e);
    crate_list.set_visible(!entries.isEmpty());
    if (!entries.isEmpty()) crate_list.set_list_index(0);
}

} // namespace tavro::ledgers
