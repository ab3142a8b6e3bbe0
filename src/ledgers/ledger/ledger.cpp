#include "ledgers/ledger/ledger.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSqlQuery>
#include <QTextStream>
#include <QVBoxLayout>

#include "core/state.h"
#include "core/utils.h"
#include "ledgers/base/ledger_display.h"
#include "ledgers/base/ledger_outputs.h"
#include "ledgers/base/ledger_text.h"
#include "ledgers/base/two_sided.h"
#include "ledgers/dues/ledger_dues.h"
#include "ledgers/ledger/ledger_profile.h"
#include "ledgers/statement_pdf.h"
#include "platform/app/end_program.h"
#include "platform/clock/clock.h"
#include "platform/dbf/dbf.h"
#include "platform/dialogs/dialogs.h"
#include "platform/files/paths.h"
#include "platform/forms/registry.h"
#include "platform/sheets/workbook.h"
#include "platform/text/vb.h"

namespace tavro {

using namespace ledgers;

ledger::ledger() {
    set_caption(QStringLiteral("financial Ledger"));
    set_key_preview(true);
    grid_show = new LedgerGrid(this);
    auto* top = new QGridLayout;
    top->addWidget(cmb_name, 0, 0, 1, 3);
    top->addWidget(txt_code, 0, 3);
    top->addWidget(Label1, 1, 0, 1, 2);
    top->addWidget(zmobile, 1, 2, 1, 2);
    top->addWidget(txt_dt1, 2, 0);
    top->addWidget(txt_dt2, 2, 1);
    top->addWidget(Check1, 2, 2);
    top->addWidget(Check2, 2, 3);
    top->addWidget(cmd_save, 2, 4);
    auto* options = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Option1, Option2, chk_parcha, merge, without, Amanat, mbal_check, print_view})
        options->addWidget(w);
    Frame1.widget()->setLayout(options);
    dues = std::make_unique<LedgerDues>(
        this, LedgerDues::Hooks{crep, chk_parcha, ind_firm_udhar, comp_udhar_btn,
                                [this] { return LedgerDues::Party{party.code, party.name, party.mobile, cmb_name.text()}; },
                                [this] { return parse_date_text(txt_dt2.text()).value_or(clock::today()); }, grid_show,
                                [this] { return table.get(); }});
    // The dues side follows every View through the same hook as any other host of the ledger.
    after_view.push_back([this] {
        if (chk_parcha.value() == 1) dues->show_parcha();
    });
    auto* bulk = new QHBoxLayout;
    bulk->addWidget(comp_udhar_btn);
    bulk->addWidget(ind_firm_udhar);
    bulk->addWidget(dues->bulk_widget());
    Frame2.widget()->setLayout(bulk);
    Frame2.set_visible(false);
    comp_udhar_btn.set_visible(false);
    ind_firm_udhar.set_visible(false);
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Command3, Command10, Command11, Command2, Command1, cmd_pdf, exl_rpt, Command6})
        buttons->addWidget(w);
    auto* totals = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{txt_debt, txt_cred, lbl_debit, lbl_Credit, txt_balnce, Text1}) totals->addWidget(w);
    Text1.set_text(QStringLiteral("Text1"));
    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(Frame1);
    v->addWidget(Frame2);
    v->addWidget(dues->options_widget());
    v->addWidget(grid_show, 1);
    v->addLayout(totals);
    v->addLayout(buttons);
    Option2.set_value(true);

    cmb_name.on_click([this] { cmb_name_Click(); });
    cmb_name.on_lost_focus([this] { cmb_name_LostFocus(); });
    cmb_name.on_key_down([this](int& k, int s) { cmb_name_KeyDown(k, s); });
    txt_code.on_lost_focus([this] { cmb_name.set_text(txt_code.text()); });
    Check1.on_click([this] { Check1_Click(); });
    cmd_save.on_click([this] { cmd_save_Click(); });
    Option2.on_click([this] { set_ledger_grid_heads(*grid_show); });
    Command2.on_click([this] { Command2_Click(); });
    Command1.on_click([this] { Command1_Click(); });
    cmd_pdf.on_click([this] { cmd_pdf_Click(); });
    exl_rpt.on_click([this] { exl_rpt_Click(); });
    Command6.on_click([this] { Command6_Click(); });
    Command3.on_click([this] { dues->Command3_Click(); });
    Command10.on_click([this] { dues->Command10_Click(); });
    Command11.on_click([this] { dues->Command11_Click(); });
}

ledger::~ledger() = default;

void ledger::Form_Load() {
    view_count = 0;
    bulk_mode = false;
    txt_dt1.set_mask(QStringLiteral("99/99/9999"));
    txt_dt2.set_mask(QStringLiteral("##/##/####"));
    const QDate start = year_start(fin_year);
    txt_dt1.set_text(start.isValid() ? format_date(start) : format_date(clock::today()));
    txt_dt2.set_text(format_date(clock::today()));
    set_ledger_grid_heads(*grid_show);
    fill_party_list();
    dues->fill_cities();
    dues->fill_cash_accounts();
    grid_show->set_col_width(6, 1500);
    report_template = QStringLiteral("gled");
    Check1.set_value(1);
}

void ledger::Form_Activate() {
    if (view_count > 0) cmd_save_Click();
    set_caption(QStringLiteral("Financial Ledger ") + QString(20, QLatin1Char(' ')) + company_name + QStringLiteral("(") +
                (login_fin_year.isEmpty() ? fin_year : login_fin_year) + QStringLiteral(")"));
}

void ledger::Form_KeyDown(int& key_code, int shift) {
    if (shift == vbCtrlMask && key_code == 'P') print_view.set_value(print_view.value() == 1 ? 0 : 1);
    else if (shift == vbCtrlMask && key_code == '2') show_ledger_detail();
    else if (shift == vbCtrlMask && key_code == '9') show_ledger_daywise();
    else if (key_code == vbKeyF7) ::tavro::show_form(QStringLiteral("led_vqd"));
    else if (key_code == vbKeyF8) ::tavro::show_form(QStringLiteral("led_bill"));
}

void ledger::fill_party_list() {
    cmb_name.clear();
    parties.clear();
    QSqlQuery q = db_conn.query(QStringLiteral("SELECT %1 FROM tbl_client WHERE ").arg(kPartyColumns) +
                                    (petty_mode ? QStringLiteral("client_group = 'J611'") : QStringLiteral("client_group <> 'J611'")) +
                                    QStringLiteral(" ORDER BY name"));
    while (q.next()) {
        const LedgerParty p = party_from_row(q);
        cmb_name.add_item(p.list_text);
        parties.push_back(p);
    }
}

void ledger::cmb_name_Click() {
    const int i = cmb_name.list_index();
    if (i < 0 || size_t(i) >= parties.size()) return;
    party = parties[size_t(i)];
    Label1.set_caption(party.name);
    zmobile.set_caption(QStringLiteral("Mobile No = ") + party.mobile);
    opening_date = party.open_date;
    party_opening = 0;
    txt_cred.set_text({});
    txt_debt.set_text({});
    txt_balnce.set_text({});
    Amanat.set_visible(party.group == QLatin1String("C54"));
    const bool customer = party.group == QLatin1String("J61") || party.group == QLatin1String("J611") || party.group == QLatin1String("J612");
    for (CommandButton* b : {&Command3, &Command10, &Command11}) b->set_visible(customer);
}

void ledger::cmb_name_LostFocus() {
    const int i = cmb_name.list_index();
    if (i < 0 || size_t(i) >= parties.size()) return;
    if (parties[size_t(i)].lock == QLatin1String("YES")) {
        msg_box(QStringLiteral("This Account Cannot Be viewed Now"), vbOKOnly, vbInformation, QStringLiteral("Access Denied"));
        grid_show->clear_rows();
        cmb_name.set_focus();
        return;
    }
    party.code = parties[size_t(i)].code;
}

void ledger::cmb_name_KeyDown(int& key_code, int) {
    if (key_code != vbKeyReturn) return;
    if (Check2.value() == 1) cmd_save_Click();
    else cmd_save.set_focus();
}

void ledger::Check1_Click() {
    const bool all = Check1.value() == 1;
    txt_dt1.set_enabled(!all);
    txt_dt2.set_enabled(!all);
}

LedgerRequest ledger::view_request() const {
    LedgerRequest r;
    r.party = party;
    r.all_range = Check1.value() == 1;
    r.from = txt_dt1.text();
    r.to = txt_dt2.text();
    r.summ = Option1.value();
    r.petty = petty_mode;
    r.merge = merge.value() == 1;
    r.without = without.value() == 1;
    r.amanat = Amanat.value() == 1;
    r.firm = firm_no;
    r.year_text = login_fin_year.isEmpty() ? fin_year : login_fin_year;
    r.variant = variant_code;
    r.commission_firm = commission_firm;
    r.today = clock::today();
    return r;
}

void ledger::cmd_save_Click() {
    ++view_count;
    alternate_view = false;
    LedgerRequest req = view_request();
    // Both window dates are checked before anything is emptied.
    if (!req.all_range) {
        const auto from = parse_date_text(req.from), to = parse_date_text(req.to);
        if (!from || !to) {
            msg_box(QStringLiteral("INVALID DATE"), vbOKOnly, vbInformation, QStringLiteral("Invalid Date"));
            return;
        }
        if (*from > *to) {
            msg_box(QStringLiteral("The From date is after the To date"), vbOKOnly, vbInformation, QStringLiteral("Invalid Date"));
            return;
        }
    }
    const Refusal refusal = view_refusal(req);
    if (refusal.refused() && refusal.title != QLatin1String("Ledger Module")) {
        msg_box(refusal.text, vbOKOnly, vbInformation, refusal.title);
        return;
    }
    grid_show->clear_rows();
    if (!table) table = std::make_unique<LedgerTable>(db_conn);
    table->forget_catalogue();
    table->prepare();
    last_result = {};
    viewed_party = party;
    if (refusal.refused()) {
        msg_box(refusal.text, vbOKOnly, vbNoIcon, refusal.title);
        return;
    }
    set_ledger_grid_heads(*grid_show);
    LedgerBuild build(*table, req);
    build_ledger(build, party_ledger_profile());
    if (build.message.isEmpty() && req.merge && !bulk_mode && !party.family_code.trimmed().isEmpty())
        merge_family_ledgers(build, party_ledger_profile(), [this](const LedgerParty& member) { select_merged_member(member); });
    report_template = build.report_template;
    if (build.party_opening != 0 || !build.opening_date.isEmpty()) {
        party_opening = build.party_opening;
        opening_date = build.opening_date;
    }
    if (!build.message.isEmpty()) {
        msg_box(build.message);
        return;
    }
    if (party.family() == QLatin1String("PURSALE") && !bulk_mode) print_purchase_sale_statement();
    last_result = show_ledger(*table, req);
    fill_ledger_grid(*grid_show, last_result, build);
    if (!last_result.rows.empty()) show_totals(last_result.debit_total, last_result.credit_total);
    if (!build.notice.isEmpty()) msg_box(build.notice);
    for (const auto& hook : after_view) hook();
}

// The list moves to the member whose rows are added, and the clerk sees which one it is.
void ledger::select_merged_member(const LedgerParty& member) {
    for (size_t i = 0; i < parties.size(); ++i)
        if (parties[i].code.trimmed().toUpper() == member.code.trimmed().toUpper()) {
            cmb_name.set_list_index(int(i));
            party = parties[i];
            break;
        }
    msg_box(member.code);
}

QString ledger::window_from() const {
    return Check1.value() == 1 ? format_date(year_start(view_request().year_text)) : txt_dt1.text();
}

QString ledger::window_to() const {
    return Check1.value() == 1 ? format_date(year_end(view_request().year_text)) : txt_dt2.text();
}

void ledger::add_dues_control(QWidget* w) {
    if (!dues_bar) {
        dues_bar = new QHBoxLayout;
        static_cast<QVBoxLayout*>(layout())->addLayout(dues_bar);
    }
    dues_bar->addWidget(w);
}

void ledger::show_totals(double debit, double credit) {
    txt_cred.set_text(format_number(credit, kBalanceAmount));
    txt_debt.set_text(format_number(debit, kBalanceAmount));
    const double net = val(txt_debt.text()) - val(txt_cred.text());
    txt_balnce.set_text(closing_text(net));
    lbl_debit.set_visible(net > 0);
    lbl_Credit.set_visible(net < 0);
    txt_balnce.set_visible(net != 0);
}

void ledger::show_two_sided(bool daywise) {
    if (!table) return;
    alternate_view = true;
    LedgerRequest req = view_request();
    req.party = viewed_party;
    apply_window(*table, req);
    const std::vector<LedgerRow> rows = table->rows();
    const QDate first = year_start(req.year_text);
    const auto last = parse_date_text(req.to);
    const TwoSided t = daywise ? daywise_view(rows, first, last ? *last : QDate()) : detail_view(rows, viewed_party.group);
    set_two_sided_heads(*grid_show, daywise);
    grid_show->fill(t.rows, 1);
    old_ledger_rows = t.old_ledger_rows;
    show_totals(t.debit_total, t.credit_total);
}

void ledger::show_ledger_detail() { show_two_sided(false); }
void ledger::show_ledger_daywise() { show_two_sided(true); }

void ledger::print_old_ledger() {
    write_old_ledger_feed(*grid_show, old_ledger_rows, company_name, Text1.text(), dbf_db);
    crep.set_data_files(0, QStringLiteral("C:\\TAVROX\\old_led.dbf"));
    crep.set_report_file_name(QStringLiteral("C:\\TAVROX\\REPORT\\led_old.RPT"));
    crep.set_action(1);
}

void ledger::print_purchase_sale_statement() {
    LedgerRequest req = view_request();
    if (req.all_range) {   // the whole financial year
        req.from = format_date(year_start(req.year_text));
        req.to = format_date(year_end(req.year_text));
    }
    PrintHead head;
    head.comp_name = company_name;
    head.comp_add1 = company_address1;
    head.comp_add2 = company_address2;
    write_purchase_sale_feed(db_conn, firm_no, req.from, req.to, head, dbf_db);
    for (const char* t : {"pursale", "pursaler"}) {
        crep.set_report_file_name(QStringLiteral("c:\\tavrox\\report\\") + QLatin1String(t) + QStringLiteral(".rpt"));
        crep.set_data_files(0, QStringLiteral("c:\\tavrox\\out.dbf"));
        crep.set_action(1);
    }
}

void ledger::Command2_Click() {
    if (alternate_view) {
        print_old_ledger();
        return;
    }
    if (!table) {
        msg_box(QStringLiteral("Please View a ledger first"), vbOKOnly, vbInformation, QStringLiteral("Ledger Module"));
        return;
    }
    PrintHead head{viewed_party.group, viewed_party.family_code, viewed_party.name, mbal_check.value() == 1,
                   company_name, company_address1, company_address2};
    write_ledger_feed(*table, head, firm_no, dbf_db);
    crep.set_report_file_name(QStringLiteral("c:\\tavrox\\report\\") + report_template + QStringLiteral(".rpt"));
    crep.set_data_files(0, QStringLiteral("c:\\tavrox\\out.dbf"));
    crep.set_destination(print_view.value() == 1 ? 0 : 1);
    crep.discard_saved_data();
    crep.set_formulas(0, QStringLiteral("mdate = '") + txt_dt1.text() + QStringLiteral(" To ") + txt_dt2.text() + QStringLiteral("'"));
    crep.set_action(1);
}

void ledger::Command1_Click() {
    shell_open(paths::map(QStringLiteral("c:\\TAVROX\\ledger_rpt.txt")));
}

void ledger::cmd_pdf_Click() {
    StatementParty p;
    if (viewed_party.code.isEmpty() || !find_statement_party(db_conn, viewed_party.code, p)) {
        msg_box(QStringLiteral("No party is viewed: the statement was not written"), vbOKOnly, vbInformation, QStringLiteral("PDF Report"));
        return;
    }
    p.name = viewed_party.list_text;
    try {
        write_statement_pdf(statement_of(last_result, p, exchange_name, clock::today()), statement_pdf_path(), statement_font_folder());
    } catch (const std::exception& e) {
        msg_box(QString::fromStdString(e.what()), vbOKOnly, vbExclamation, QStringLiteral("PDF Report"));
    }
}

void ledger::exl_rpt_Click() {
    const QString address = company_address1 + company_address2 + company_address3;
    last_text_report = ledger_text_report(*grid_show, exchange_name, clock::today(), company_name, address);
    QFile f(paths::map(QStringLiteral("c:\\TAVROX\\ledger_rpt.txt")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        msg_box(QStringLiteral("The text report cannot be written: ") + f.fileName(), vbOKOnly, vbExclamation, QStringLiteral("Excel"));
        return;
    }
    QTextStream out(&f);
    for (const QString& l : last_text_report) out << l << '\n';
    f.close();
    last_workbook = std::make_unique<Workbook>();
    fill_ledger_workbook(*last_workbook, *grid_show, exchange_name, clock::today(), company_name, address);
    try {
        last_workbook->show();
    } catch (const WorkbookError& e) {
        msg_box(e.text(), vbOKOnly, vbExclamation, QStringLiteral("Excel"));
    }
}

void ledger::Command6_Click() { unload(); }

TAVRO_REGISTER_FORM(ledger)

} // namespace tavro
