#include "crates/crate_vouchers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSqlRecord>

#include "crates/crate_prints.h"
#include "core/state.h"
#include "core/utils.h"
#include "platform/clock/clock.h"
#include "platform/db/db.h"
#include "platform/dbf/dbf.h"

namespace tavro {

bool crate_save_only = false;
QString preset_crate_packing;

namespace {

const QString kWrongEntry = QStringLiteral("Wrong Entry");
const QString kTemplate = QStringLiteral("c:\\tavrox\\report\\crt_voc.rpt");

// The quantity as the voucher takes it: a number, not zero (negative and fractional pass).
std::optional<double> crate_quantity(const QString& text) {
    bool ok = false;
    const double q = text.trimmed().toDouble(&ok);
    if (!ok || q == 0) return std::nullopt;
    return q;
}

} // namespace

CrateVoucherForm::CrateVoucherForm(crates::CrateVoucher::Kind kind, const QString& caption) : kind_(kind) {
    set_caption(caption);
    auto* outer = new QVBoxLayout(this);
    grid_ = new QGridLayout;
    outer->addLayout(grid_);
    grid_->addWidget(lbl_date, 0, 0);
    grid_->addWidget(rct_Date, 0, 1);
    grid_->addWidget(lbl_no, 0, 2);
    grid_->addWidget(lrct_no, 0, 3);
    grid_->addWidget(mlabel, 1, 0, 1, 4);
    grid_->addWidget(lbl_type, 3, 0);
    grid_->addWidget(Combo1, 3, 1, 1, 3);
    grid_->addWidget(lbl_qty, 4, 0);
    grid_->addWidget(txt_qty, 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);
    outer->addLayout(buttons);
    Command1.set_visible(false);
    rct_Date.set_max_length(10);

    Combo1.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) txt_qty.set_focus();
    });
    Combo1.on_lost_focus([this] {
        if (!crate_type_valid()) wrong_entry(Combo1);
    });
    txt_qty.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) Command2.set_focus();
        else if (k == vbKeyUp) Combo1.set_focus();
    });
    Command1.on_click([this] { Command1_Click(); });
    Command2.on_click([this] { Command2_Click(); });
    Command3.on_click([this] { unload(); });
}

crates::CrateVoucher& CrateVoucherForm::voucher() {
    if (!voucher_) voucher_ = std::make_unique<crates::CrateVoucher>(db_conn, kind_, firm_no);
    return *voucher_;
}

void CrateVoucherForm::Form_Load() {
    // A fresh voucher: a number proposed now and taken at the first save.
    voucher_.reset();
    lrct_no.set_caption(QString::number(voucher().number()));
    mlabel.set_caption(crate_party_name);
    rct_Date.set_text(format_date(clock::today()));
    fill_crate_types();
    txt_qty.set_text(QString());
}

void CrateVoucherForm::fill_crate_types() {
    Combo1.clear();
    int preset = 0;
    int i = 0;
    const QString wanted = preset_crate_packing.trimmed().toUpper();
    for (const QSqlRecord& r :
         db_conn.records(QStringLiteral("select * from packing where ucase(mid(name,1,5)) = 'CRATE' order by name"))) {
        const QString name = r.value(QStringLiteral("name")).toString();
        Combo1.add_item(name);
        if (!wanted.isEmpty() && name.trimmed().toUpper() == wanted) preset = i;
        ++i;
    }
    if (Combo1.list_count() > 0) Combo1.set_list_index(preset);
    // Firm code VQD: the clerk picks the crate type every time.
    if (variant_code == QLatin1String("VQD")) Combo1.set_text(QString());
}

void CrateVoucherForm::Form_Activate() {
    if (crate_save_only) Command2.set_caption(QStringLiteral("&Save"));
    Combo1.set_focus();
}

bool CrateVoucherForm::crate_type_valid() const {
    return !Combo1.text().trimmed().isEmpty() && Combo1.list_index() >= 0;
}

void CrateVoucherForm::wrong_entry(Control& field) {
    msg_box(kWrongEntry, vbOKOnly, vbCritical, kWrongEntry);
    field.set_focus();
}

void CrateVoucherForm::Command1_Click() {
    voucher_saved = false;
    const std::optional<double> qty = crate_quantity(txt_qty.text());
    if (!qty) {
        wrong_entry(txt_qty);
        return;
    }
    if (!crate_type_valid()) {
        wrong_entry(Combo1);
        return;
    }
    if (!line_complete()) return;
    write_line(*qty);
    lrct_no.set_caption(QString::number(voucher().number()));
    voucher_saved = true;
}

void CrateVoucherForm::clear_for_next_line() {
    txt_qty.set_text(QString());
    if (Combo1.list_count() > 0) Combo1.set_list_index(0);
}

void CrateVoucherForm::Command2_Click() {
    voucher_saved = false;
    Command1_Click();
    if (!voucher_saved) return;
    if (crate_save_only) {
        // The number and date stay: the next line joins this voucher.
        msg_box(QStringLiteral("saved"), vbOKOnly, vbInformation, QStringLiteral("Saved"));
        clear_for_next_line();
        return;
    }
    crates::write_crate_voucher_row(dbf_db, val(lrct_no.caption()), rct_Date.text(), crate_party_name, Combo1.text(),
                                    val(txt_qty.text()), amount_in_words(val(txt_qty.text())).trimmed().mid(7).left(50),
                                    company_name);
    crep.set_report_file_name(kTemplate);
    crep.set_data_files(0, QStringLiteral("c:\\tavrox\\dbill.dbf"));
    if (reports::find_template(kTemplate).isEmpty()) {
        msg_box(QStringLiteral("Voucher Saved Cannot Print"), vbOKOnly, vbInformation,
                QStringLiteral("Print Error"));
        unload();
        return;
    }
    crep.set_window_state(2);
    crep.set_action(1);
    clear_for_next_line();
    Form_Load();
}

// ---- Crate issue voucher ----------------------------------------------------------------------

caret_issue::caret_issue() : CrateVoucherForm(crates::CrateVoucher::Kind::Issue, QStringLiteral("Caret Issue Voucher")) {}

void caret_issue::write_line(double qty) {
    voucher().save_issue({crate_party_code, crate_party_name, qty, Combo1.text(), rct_Date.text(), QString()});
}

TAVRO_REGISTER_FORM(caret_issue)

// ---- Crate journal voucher --------------------------------------------------------------------

caret_Journal::caret_Journal()
    : CrateVoucherForm(crates::CrateVoucher::Kind::Journal, QStringLiteral("Caret Journal")) {
    auto* sides = new QHBoxLayout;
    sides->addWidget(Option1);
    sides->addWidget(Option2);
    sides->addWidget(drcr);
    grid()->addLayout(sides, 2, 0, 1, 2);
    grid()->addWidget(cmb_name, 2, 2, 1, 2);
    Option1.on_click([this] { show_journal_side(); });
    Option2.on_click([this] { show_journal_side(); });
    cmb_name.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) Combo1.set_focus();
    });
}

void caret_Journal::Form_Activate() {
    load_journal_parties();
    if (crate_save_only) Command2.set_caption(QStringLiteral("&Save"));
    Option1.set_value(true);
    Option1.set_focus();
    show_journal_side();
}

void caret_Journal::show_journal_side() {
    if (Option1.value()) drcr.set_caption(QStringLiteral("Credit"));
    else if (Option2.value()) drcr.set_caption(QStringLiteral("Debit"));
}

void caret_Journal::load_journal_parties() {
    cmb_name.clear();
    party_codes.clear();
    party_names.clear();
    for (const QSqlRecord& r : db_conn.records(QStringLiteral("select code, name, acc_group from tbl_client order by name"))) {
        cmb_name.add_item(fit_text(r.value(1).toString(), 40) + QStringLiteral("    ") + r.value(2).toString());
        party_codes.push_back(r.value(0).toString());
        party_names.push_back(r.value(1).toString());
    }
    if (cmb_name.list_count() > 0) cmb_name.set_list_index(0);
}

bool caret_Journal::line_complete() {
    // A journal needs a listed counter-party; typed text that is no party is refused.
    const int i = cmb_name.list_index();
    if (i >= 0 && i < int(party_codes.size())) return true;
    wrong_entry(cmb_name);
    return false;
}

void caret_Journal::write_line(double qty) {
    const int i = cmb_name.list_index();
    const crates::CrateLine ledger_party{crate_party_code, crate_party_name, qty, Combo1.text(), rct_Date.text(), {}};
    const crates::CrateLine counter{party_codes[size_t(i)], party_names[size_t(i)], qty, Combo1.text(), rct_Date.text(), {}};
    if (Option2.value()) voucher().save_journal(counter, ledger_party);
    else voucher().save_journal(ledger_party, counter);
}

TAVRO_REGISTER_FORM(caret_Journal)

} // namespace tavro
