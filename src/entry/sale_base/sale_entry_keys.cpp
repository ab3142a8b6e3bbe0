// The keyboard side of the sale-entry base: the keys of the line fields (the profile's focus
// table), the form-wide keys, and what the fields do as they take and leave the focus.
#include <QTimer>
#include <QWidget>

#include "core/balances.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "entry/sale_base/sale_entry_form.h"
#include "masters/party_search_quick.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/form.h"
#include "platform/text/vb.h"

namespace tavro::sale {

namespace {

// Shown on the form: a field inside a hidden frame cannot take the focus either.
bool shown(const Control& c) {
    return c.widget() && c.form() && c.widget()->isVisibleTo(c.form());
}

bool can_take(const Control& c, FlowReach reach) {
    switch (reach) {
    case FlowReach::Visible: return shown(c);
    case FlowReach::VisibleEnabled:
    case FlowReach::Any: return shown(c) && c.enabled();
    case FlowReach::Show:
    case FlowReach::AsEnter: return true;
    }
    return false;
}

} // namespace

bool SaleEntryForm::flow_condition(FlowWhen when) const {
    switch (when) {
    case FlowWhen::Always: return true;
    case FlowWhen::StockAsk: return STK_ASK.value() == 1;
    case FlowWhen::CheckPacking: return check_pkg.value() == 1;
    case FlowWhen::CrateMode: return mode_.is_crate();
    case FlowWhen::RateOnly: return rate_only_entry;
    case FlowWhen::ModeLoad: return mode_.is("LOAD");
    case FlowWhen::ModeSale: return mode_.is("SALE");
    case FlowWhen::ModeBikri: return mode_.is("BIKRI");
    case FlowWhen::SpecialBuyer: {
        const QString code = txt_clnt_code.text().trimmed().toUpper();
        return code == QLatin1String("SPECIAL") || code == QLatin1String("LOAD");
    }
    case FlowWhen::LoadingTrade: return trad_type.list_index() == 2;
    case FlowWhen::FieldFilled: return true;   // decided by the field, where the rule is followed
    }
    return false;
}

bool SaleEntryForm::follow_focus_rule(const QString& field, int key) {
    for (const FocusRule& rule : profile_.focus_rules) {
        if (rule.key != key || field != QLatin1String(rule.field)) continue;
        for (const FlowStep& step : rule.steps) {
            Control* target = control(QString::fromLatin1(step.target));
            if (!target || !can_take(*target, step.reach)) continue;
            if (step.when == FlowWhen::FieldFilled) {
                auto* box = dynamic_cast<TextBox*>(control(field));
                if (!box || box->text().isEmpty()) continue;
            } else if (!flow_condition(step.when)) {
                continue;
            }
            if (step.reach == FlowReach::AsEnter) return follow_focus_rule(target->name(), vbKeyReturn);
            if (step.reach == FlowReach::Show) target->set_visible(true);
            if (step.red) {
                target->set_back_color(vbRed);
                target->set_fore_color(vbWhite);
            }
            target->set_focus();
            return true;
        }
        return false;
    }
    return false;
}

void SaleEntryForm::field_key_down(Control& field, int& key, int shift) {
    if (&field == &txt_rate || &field == &txt_other) compute_entry_line();
    if (shift != 0) return;
    if (key == vbKeyF2 && (&field == &cmb_client_name || &field == &Cash_name)) {
        // The quick party search adds a buyer (or a cash party); the list takes it at once.
        key = 0;
        new_party_requested = true;
        ComboBox& box = static_cast<ComboBox&>(field);
        const bool cash = &field == &Cash_name;
        quick_party_search(this, {QString::fromLatin1(cash ? "33" : "3"), box.text(), true, {},
                                  [this, &box, cash](const QString& code, const QString&) {
                                      load_customers();
                                      const auto& codes = cash ? cash_party_codes : customer_codes;
                                      for (int i = 0; i < static_cast<int>(codes.size()); ++i)
                                          if (codes[i] == code) box.set_list_index(i);
                                  }});
        return;
    }
    if (&field == &txt_clnt_code && key == vbKeyF2) {
        key = 0;
        client_form_mode = 1;
        if (!::tavro::show_form(QStringLiteral("frm_client")))
            msg_box(QStringLiteral("frm_client is not available in this version"), vbOKOnly, vbInformation);
        return;
    }
    if (&field == &txt_clnt_code && key == vbKeyF3) {
        key = 0;
        search_kind = QStringLiteral("2");
        return;
    }
    // Esc on the open list only closes the list.
    if (&field == &cmb_client_name && key == vbKeyEscape && !cmb_client_name.dropped()) {
        key = 0;
        if (msg_box(QStringLiteral("Realy Wants to Exit   Entry"), vbYesNo, vbQuestion, QStringLiteral("Exit Sale Enry")) == vbYes) {
            refused_ = true;   // the question is asked; the closing asks no more
            QTimer::singleShot(0, this, [this] { unload(); });
        }
        return;
    }
    if (key != vbKeyReturn && key != vbKeyUp && key != vbKeyLeft) return;
    bool ruled = false;
    for (const FocusRule& r : profile_.focus_rules) ruled = ruled || (r.key == key && field.name() == QLatin1String(r.field));
    if (!ruled) return;
    cancel_pending_tab();
    if (key == vbKeyReturn && &field == &txt_clnt_code) {
        if (!txt_clnt_code.text().trimmed().isEmpty()) txt_clnt_code_Enter();
    }
    // A list takes its choice with the key first; the focus moves once the key is done.
    const QString name = field.name();
    QTimer::singleShot(0, this, [this, name, key] {
        if (name == QLatin1String("cmb_client_name")) {
            trad_type.set_visible(false);
            cmb_load_cust.set_visible(false);
        }
        follow_focus_rule(name, key);
    });
    // Up and Left move the focus, not the caret or the list's choice.
    if (key != vbKeyReturn) key = 0;
}

void SaleEntryForm::run_form_action(FormAction action) {
    switch (action) {
    case FormAction::FocusPacking: cmb_pkg.set_focus(); break;
    case FormAction::FocusLot: cmb_stock.set_focus(); break;
    case FormAction::ExitAndExpenses:
        Command1_Click();
        if (!discarded() && loaded()) save_expense_panel();
        break;
    case FormAction::DaySummary: open_with(QStringLiteral("DSUMM"), QStringLiteral("tstk_no"), txt_set_no.text()); break;
    case FormAction::HideBalance:
        if (Control* frame = control(QStringLiteral("bal_frame"))) frame->set_visible(false);
        break;
    case FormAction::CrateDayCollection:
        crate_day_collection = true;
        if (Control* c = control(QStringLiteral("txt_pdate")))
            open_with(QStringLiteral("caret_summ"), QStringLiteral("Text3"), static_cast<TextBox*>(c)->text());
        break;
    case FormAction::RateOnly:
        rate_only_entry = true;
        lbl_rate.set_back_color(rgb(255, 0, 0));
        lbl_rate.set_fore_color(vbWhite);
        break;
    case FormAction::RateAndWeights:
        rate_only_entry = false;
        lbl_rate.set_back_color(rgb(0, 192, 192));
        break;
    }
}

void SaleEntryForm::open_with(const QString& form_name, const QString& box, const QString& text) {
    Form* other = form_by_name(form_name);
    if (!other) {
        msg_box(form_name + QStringLiteral(" is not available in this version"), vbOKOnly, vbInformation);
        return;
    }
    other->load();
    if (auto* b = dynamic_cast<TextBox*>(other->control(box))) b->set_text(text);
    other->show_form();
}

// "E&xit && Set Expenses": the crate and opening modes, and an empty arrival box, only close.
void SaleEntryForm::Command1_Click() {
    // The settlement panel's controls, where the screen has them.
    if (Control* rates = control(QStringLiteral("rate_frame"))) rates->set_visible(false);
    if (auto* misc = dynamic_cast<TextBox*>(control(QStringLiteral("txt_misc_perc")))) misc->set_text(QString());
    if (auto* misc_label = dynamic_cast<Label*>(control(QStringLiteral("lbl_exp6"))); misc_label && variant_code == QLatin1String("XJ"))
        misc_label->set_caption(QStringLiteral("Commission"));
    if (mode_.is_crate() || mode_.kind == ModeKind::Open || val(txt_set_no.text()) <= 0) {
        unload();
        return;
    }
    open_expense_panel();
}

// The buyer taken: the code, the buyer's balance, and the cash party box for a cash sale.
void SaleEntryForm::cmb_client_name_LostFocus() {
    const int i = cmb_client_name.list_index();
    if (i < 0 || i >= static_cast<int>(customer_codes.size())) return;
    cmb_client_name.set_back_color(vbWhite);
    txt_clnt_code.set_text(customer_codes[i]);
    party_balance_amount = 0;
    party_balance_kind = QStringLiteral("J61");
    party_balance(txt_clnt_code.text());
    lbl_bal.set_caption(cstr(party_balance_amount));
    const bool cash = txt_clnt_code.text() == QLatin1String("CASHSALE") &&
                      !(mode_.exactly("trans") || mode_.exactly("bikri") || mode_.exactly("load"));
    Cash_name.set_visible(cash);
    lbl_cash.set_visible(cash);
}

// A lot browsed or left brings its packing (when it has one) and its item's rate type.
void SaleEntryForm::take_lot_packing() {
    const int l = cmb_stock.list_index();
    if (l < 0 || l >= static_cast<int>(lots.size())) return;
    const QString packing = lots[l].packing.trimmed();
    if (!packing.isEmpty()) {
        for (int p = 0; p < cmb_pkg.list_count(); ++p)
            if (cmb_pkg.list(p).trimmed().compare(packing, Qt::CaseInsensitive) == 0) cmb_pkg.set_list_index(p);
    }
}

void SaleEntryForm::show_average_weight() {
    const double qty = val(txt_qty.text()), gross = val(txt_gwt.text());
    if (qty > 0 && gross > 0) avgwt.set_caption(format_number(gross / qty, QStringLiteral("######.#0")));
}

// The loading customer is asked only for the loading trade.
void SaleEntryForm::trad_type_Click() {
    cmb_load_cust.set_visible(trad_type.list_index() == 2);
}

void SaleEntryForm::chk_marka_Click() {
    const bool on = chk_marka.value() == 1;
    txt_marka.set_visible(on);
    lbl_marka.set_visible(on);
    if (!on) return;
    txt_marka.set_enabled(true);
    // A bikri line is marked, not coded: the marka box takes the code box's place.
    if (mode_.is("BIKRI")) {
        take_place_of(txt_marka, txt_clnt_code);
        take_place_of(lbl_marka, lbl_Code);
    }
    if (cmb_client_name.visible() && cmb_client_name.enabled()) cmb_client_name.set_focus();
}

} // namespace tavro::sale
