#include "main/tiles.h"

#include <QHash>

#include "core/activity_log.h"
#include "core/form_bridge.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "main/frm_main.h"
#include "platform/app/end_program.h"
#include "platform/clock/clock.h"
#include "platform/forms/kit.h"
#include "platform/text/vb.h"

namespace tavro::tiles {

QString plain_caption(const QString& caption) {
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out.simplified();
}

QString not_available_text(const QString& caption) {
    return plain_caption(caption) + QStringLiteral(" is not available in this version");
}

void entry_presets(const QString& table) {
    entry_table = table;
    sell_from_arrival = false;
    sell_packing.clear();
}

namespace {

bool say_not_available(const QString& caption) {
    msg_box(not_available_text(caption), vbOKOnly, vbInformation);
    return false;
}

} // namespace

bool entry_presets_with_border(const QString& table, const QString& form, const QString& caption) {
    entry_table = table;
    sell_from_arrival = false;
    Form* f = form_by_name(form);
    if (!f) return say_not_available(caption);
    f->load();
    f->set_border_style(1);
    sell_packing.clear();
    return true;
}

bool open_screen(const QString& form, const QString& caption, const std::function<void(Form&)>& before_show,
                 bool load_first) {
    Form* f = form_by_name(form);
    if (!f) return say_not_available(caption);
    if (load_first) f->load();
    if (before_show) {
        // Touching a property of a form loads it first, as it always did.
        f->load();
        before_show(*f);
    }
    f->show_form();
    return true;
}

void set_control_visible(Form& form, const QString& control, bool visible) {
    if (Control* c = form.control(control)) c->set_visible(visible);
}

QString screen_title(const QString& form) {
    static const QHash<QString, QString> titles{
        {"outstand", "Customer Outstanding"},
        {"outstand_new", "All-Firm Outstanding"},
        {"outstand_new_wzk", "Kalam Outstanding"},
        {"outstand_byq", "Kalam Outstanding"},
        {"out_caret", "Outstanding with Crates"},
        {"challan", "Challan Entry"},
        {"challan_summ", "Cash Sale Summary"},
        {"trial", "Trial Balance"},
        {"dukan", "Dukan Menu"},
        {"y2k", "Y2K Menu"},
        {"audit", "Audit Menu"},
        {"bikri_only", "Bikri Menu"},
        {"sale_bill", "Sale Bill Entry"},
        {"sale_bill_byq", "Sale Bill Entry"},
        {"voucher", "Vouchers"},
        {"caret_summ", "Crate Outstanding Register"},
        {"caret_party", "Crate Party Analysis"},
        {"led_zu", "Financial Ledger"},
        {"order", "Order Book"},
        {"company", "Company Details"},
        {"gNEWCASHBK", "Cash Book"},
        {"aNEWCASHBK", "Cash Book"},
    };
    return titles.value(form, form);
}

namespace {

// --- action builders -------------------------------------------------------------------------

Act open(const QString& form, const QString& caption) {
    return {[=](frm_main&) { open_screen(form, caption); }, {form}};
}

Act entry(const QString& table, const QString& form, const QString& caption) {
    return {[=](frm_main&) {
                entry_presets(table);
                open_screen(form, caption);
            },
            {form}};
}

Act entry_bordered(const QString& table, const QString& form, const QString& caption) {
    return {[=](frm_main&) {
                if (entry_presets_with_border(table, form, caption)) open_screen(form, caption);
            },
            {form}};
}

Action frame(const QString& name) {
    return [=](frm_main& m) { m.show_frame(name); };
}

// The generic master editor on one master table; captions set on it before it shows.
Act master_opener(const QString& table, const QString& form_caption, const QString& lbl_name,
                     const QString& common_frame, const QString& tile_caption, bool symbol = false) {
    return {[=](frm_main&) {
                master_table = table;
                open_screen(QStringLiteral("frm_entry"), tile_caption, [=](Form& f) {
                    if (symbol) set_control_visible(f, QStringLiteral("under_frame"), true);
                    else f.set_caption(form_caption);
                    set_control_caption(f, QStringLiteral("lbl_name"), lbl_name);
                    set_control_caption(f, QStringLiteral("common_frame"), common_frame);
                });
            },
            {QStringLiteral("frm_entry")}};
}

// The single-party arrival forms: multi_farmer 0, no party just added; loaded, then shown.
Act single_arrival(const QString& form, const QString& caption, bool chamber = false) {
    return {[=](frm_main&) {
                set_setup_value(QStringLiteral("multi_farmer"), 0);
                reload_parties = false;
                std::function<void(Form&)> before;
                if (chamber)
                    before = [](Form& f) { set_control_caption(f, QStringLiteral("lbl_qlty"), QStringLiteral("Chamber")); };
                open_screen(form, caption, before, true);
            },
            {form}};
}

// The multi-party arrival form, as sale or as farmer sale issue (bikri).
Act multi_arrival(bool bikri, const QString& caption) {
    const QString form = bikri ? QStringLiteral("multi_bikri_module") : QStringLiteral("multi_arrival");
    return {[=](frm_main&) {
                set_setup_value(QStringLiteral("multi_farmer"), 1);
                reload_parties = false;
                bikri_mode = bikri;
                entry_table = bikri ? QStringLiteral("bikri") : QStringLiteral("SALE");
                open_screen(form, caption, {}, true);
            },
            {form}};
}

Act cash_book(int kind) {
    return {[=](frm_main& m) {
                cash_book_kind = kind;
                m.open_cash_book();
            },
            {QStringLiteral("gNEWCASHBK"), QStringLiteral("aNEWCASHBK")}};
}

void refuse_setup_picture() { msg_box(QStringLiteral("You are not authorise to use this module"), vbOKOnly); }

// A tile whose picture and caption do the same.
TileDef same(const char* frame, const char* picture, const char* label, const char* caption, Act act,
             bool hidden = false) {
    return {frame, picture, label, caption, act.run, act.run, hidden, act.screens};
}
// A tile whose caption has no action of its own: the picture's serves the whole tile.
TileDef picture_only(const char* frame, const char* picture, const char* label, const char* caption, Act act,
                     bool hidden = false) {
    return {frame, picture, label, caption, act.run, {}, hidden, act.screens};
}
// A tile whose picture and caption do different things.
TileDef split(const char* frame, const char* picture, const char* label, const char* caption, Act picture_act,
              Act label_act) {
    return {frame, picture, label, caption, picture_act.run, label_act.run, false,
            picture_act.screens + label_act.screens};
}

Act crate_entry(const QString& table, const QString& caption) {
    return entry_bordered(table, QStringLiteral("caret_entry"), caption);
}

Act style1_sale() {
    return {[](frm_main&) {
        entry_presets(QStringLiteral("sale"));
        open_screen(ucase(trim(login_name)) == QLatin1String("HZM") ? QStringLiteral("trading_fxw")
                                                                     : QStringLiteral("frm_trading"),
                    QStringLiteral("Sale   (Style 1)"));
    },
            {QStringLiteral("trading_fxw"), QStringLiteral("frm_trading")}};
}

Act bills() {
    return {[](frm_main&) {
        batch_billing = false;
        entry_presets(QStringLiteral("bill"));
        open_screen(QStringLiteral("ncbill"), QStringLiteral("Bills"));
    },
            {QStringLiteral("ncbill")}};
}

Act opening() {
    return {[](frm_main&) {
        entry_table = QStringLiteral("open");
        sell_from_arrival = false;
        open_screen(QStringLiteral("opening"), QStringLiteral("&Opening"));
    },
            {QStringLiteral("opening")}};
}

Act party_master() {
    return {[](frm_main&) {
        client_form_mode = 1;
        open_screen(QStringLiteral("frm_client"), QStringLiteral("&Ledger"));
    },
            {QStringLiteral("frm_client")}};
}

Act sub_ledger() {
    return {[](frm_main& m) {
        sub_ledger_bikri = m.gsub_led_bikri.value() == 1;
        open_screen(QStringLiteral("led_sub"), QStringLiteral("Sub Led"));
    },
            {QStringLiteral("led_sub")}};
}

Act loading_send() {
    return {[](frm_main&) {
        set_setup_value(QStringLiteral("multi_farmer"), 0);
        reload_parties = false;
        open_screen(QStringLiteral("stk_load"), QStringLiteral("Loading Send"), {}, true);
    },
            {QStringLiteral("stk_load")}};
}

// "&Ledger" picture of the financial frame (also Ctrl+L).
Act financial_ledger_picture() {
    return {[](frm_main&) {
        preset_party.clear();
        petty_mode = false;
        if (variant_code == QLatin1String("VQD")) {
            ledger_from_outstanding = false;
            open_screen(QStringLiteral("led_bill"), QStringLiteral("&Ledger"));
        } else {
            open_screen(QStringLiteral("led_vqd"), QStringLiteral("&Ledger"));
        }
    },
            {QStringLiteral("led_bill"), QStringLiteral("led_vqd")}};
}

Act financial_ledger_caption() {
    return {[](frm_main&) {
        if (variant_code == QLatin1String("ZU")) {
            open_screen(QStringLiteral("led_zu"), QStringLiteral("&Ledger"));
            petty_mode = false;
        } else if (variant_code != QLatin1String("VQD")) {
            petty_mode = false;
            open_screen(QStringLiteral("ledger"), QStringLiteral("&Ledger"));
        } else {
            open_screen(QStringLiteral("led_vqd"), QStringLiteral("&Ledger"));
            petty_mode = false;
        }
    },
            {QStringLiteral("led_zu"), QStringLiteral("ledger"), QStringLiteral("led_vqd")}};
}

Act pur_sale_analysis_logged() {
    return {[](frm_main&) {
        open_screen(QStringLiteral("pur_analysis"), QStringLiteral("Pur-Sale Analysis"));
        log_date = format_date(clock::today());
        log_time = clock::time_of_day().toString(QStringLiteral("hh:mm:ss"));
        log_action = QStringLiteral("New Entry");
        log_module_id = QStringLiteral("37");
        log_module_name = QStringLiteral("Purchase Sale analysis");
        log_remark = QStringLiteral("No Remark");
        write_log();
    },
            {QStringLiteral("pur_analysis")}};
}

// The order book of an order-book firm; any other firm's tile is "Sale Entry" and opens the sale.
Act order_book() {
    return {[](frm_main&) {
                entry_presets(QStringLiteral("sale"));
                // The per-firm list holds firm numbers 0 to 10; a higher number is no order-book firm.
                const bool order_firm = firm_no >= 0 && firm_no < static_cast<int>(company_list_cont_type.size()) &&
                                        val(company_list_cont_type[firm_no]) == 6;
                if (order_firm) open_screen(QStringLiteral("order"), QStringLiteral("Order Book"));
                else open_screen(QStringLiteral("sale"), QStringLiteral("Sale Entry"));
            },
            {QStringLiteral("order"), QStringLiteral("sale")}};
}

Act transfer_outward() {
    return {[](frm_main&) {
        const QString caption = QStringLiteral("Transfer Outward");
        entry_table = QStringLiteral("trans");
        Form* f = form_by_name(QStringLiteral("frm_daily"));
        if (!f) {
            open_screen(QStringLiteral("frm_daily"), caption);
            return;
        }
        f->load();
        set_control_visible(*f, QStringLiteral("stk_grid"), false);
        sell_from_arrival = false;
        f->set_border_style(1);
        sell_packing.clear();
        f->show_form();
    },
            {QStringLiteral("frm_daily")}};
}

Act with_mode(const char* mode, const char* form, const char* caption) {
    const QString m = QString::fromLatin1(mode);
    const QString f = QString::fromLatin1(form);
    const QString c = QString::fromLatin1(caption);
    return {[=](frm_main&) {
                balance_mode = m;
                open_screen(f, c);
            },
            {f}};
}

} // namespace

const std::vector<TileDef>& tile_table() {
    static const std::vector<TileDef> table{
        // Side menu.
        same("menu_left", "Image34", "Label56", "Masters", frame("master_frame")),
        same("menu_left", "Image45", "Label73", "Arrival N Sale", frame("daily_transactions")),
        same("menu_left", "Image71", "Label75", "Crate Entries", frame("crates_frame")),
        picture_only("menu_left", "Image84", "Label77", "Stock Transfer", frame("stkframe")),
        picture_only("menu_left", "Image80", "Label76", "Accounting",
                     {[](frm_main&) {
                          open_voucher = false;
                          open_screen(QStringLiteral("voucher"), QStringLiteral("Accounting"));
                      },
                      {QStringLiteral("voucher")}}),
        picture_only("menu_left", "Image13", "Label12", "Daily Reports", frame("reportframe")),

        // Bottom strip.
        picture_only("low_frame", "Image48", "Label64", "Financial Reports", frame("financial_frame")),
        picture_only("low_frame", "Image65", "Label65", "Management Repotrs", open("manage", "Management Repotrs")),
        picture_only("low_frame", "Image66", "Label67", "Messaging Services", open("sms", "Messaging Services"), true),
        picture_only("low_frame", "img_quit", "", "&Quit", [](frm_main&) { end_program(); }),
        picture_only("low_frame", "Image87", "Label80", "Mobile Connectivity", {}, true),
        picture_only("low_frame", "Image68", "Label79", "Web Services", {}, true),
        picture_only("low_frame", "Image67", "Label78", "Customer Service", {}, true),

        // Masters.
        same("master_frame", "Image51", "cap_client", "&Ledger", party_master()),
        picture_only("master_frame", "Image2", "Label8", "Account Group", open("frm_accgroup", "Account Group")),
        picture_only("master_frame", "Image8", "lbl_Image8", "&Items",
                     master_opener("item", "Item Module", "Item Module", "Items", "&Items")),
        picture_only("master_frame", "Image6", "lbl_Image6", "&Packing type",
                     master_opener("packing", "Packing", "Packing Module", "Packing types", "&Packing type")),
        picture_only("master_frame", "Image12", "lbl_Image12", "&Quality Types",
                     master_opener("quality", "Quality", "Quality Module", "Quality", "&Quality Types")),
        picture_only("master_frame", "Image5", "lbl_Image5", "&City Master",
                     master_opener("region", "Region Module", "Enter Region Name", "Region", "&City Master")),
        picture_only("master_frame", "Image4", "Label3", "&Symbol",
                     master_opener("symbol", "", "Enter Symbol Name", "Symbol", "&Symbol", true), true),
        picture_only("master_frame", "Image7", "Label6", "&Users",
                     {[](frm_main&) {
                          if (!user_is_admin) {
                              msg_box(QStringLiteral("You are not authorise to use this module"), vbOKOnly,
                                      vbInformation, QStringLiteral("Access Denied"));
                              return;
                          }
                          open_screen(QStringLiteral("frm_user_ryts"), QStringLiteral("&Users"));
                      },
                      {QStringLiteral("frm_user_ryts")}}),
        split("master_frame", "Image11", "Label10", "Setup", [](frm_main&) { refuse_setup_picture(); },
              {[](frm_main&) {
                   setup_hide_on_load = false;
                   open_screen(QStringLiteral("setup"), QStringLiteral("Setup"));
               },
               {QStringLiteral("setup")}}),
        split("master_frame", "Image10", "Label9", "Company Details", [](frm_main&) { refuse_setup_picture(); },
              open("company", "Company Details")),

        // Arrival and sale.
        same("daily_transactions", "Image15", "Label14", "Stock &Arrival", single_arrival("stk_arrival", "Stock &Arrival")),
        same("daily_transactions", "sale_image", "Label16", "&Sale Entry", entry_bordered("sale", "frm_daily", "&Sale Entry")),
        picture_only("daily_transactions", "Image19", "Label32", "Sale &Multi", multi_arrival(false, "Sale &Multi")),
        same("daily_transactions", "Image44", "Label51", "Bikri M&ult", multi_arrival(true, "Bikri M&ult")),
        picture_only("daily_transactions", "Image3", "Label7", "Purchase", entry("pur", "pur_new", "Purchase")),
        same("daily_transactions", "img_sale", "Label59", "Sale   (Style 1)", style1_sale()),
        split("daily_transactions", "Image28", "Label35", "Sale   (Style 2) ", entry("sale", "sale_new", "Sale   (Style 2) "),
              with_mode("P", "frm_balance", "Sale   (Style 2) ")),
        picture_only("daily_transactions", "Image41", "Label37", "Sale   (Style 3) ",
                     {[](frm_main&) {
                          open_screen(setup_text(QStringLiteral("firm_code")) == QLatin1String("WZK")
                                          ? QStringLiteral("sale_cold_wzk_new")
                                          : QStringLiteral("sale_bill"),
                                      QStringLiteral("Sale   (Style 3) "));
                      },
                      {QStringLiteral("sale_cold_wzk_new"), QStringLiteral("sale_bill")}}),
        picture_only("daily_transactions", "Image64", "Label93", "Sale  Style    (All) ",
                     entry("sale", "trading_fxw", "Sale  Style    (All) ")),
        picture_only("daily_transactions", "img_load", "mnuorder", "Loading", entry("load", "frm_loading", "Loading")),
        picture_only("daily_transactions", "Image58", "Label84", "Order Sale", entry("sale", "order_Sale", "Order Sale")),
        same("daily_transactions", "order_image", "Label40", "Order Book", order_book()),
        split("daily_transactions", "img_mtm", "Label23", "Arrival a&Nalysis",
              {[](frm_main&) {
                   open_screen(variant_code == QLatin1String("ZU") ? QStringLiteral("parrival") : QStringLiteral("arrival"),
                               QStringLiteral("Arrival a&Nalysis"));
               },
               {QStringLiteral("parrival"), QStringLiteral("arrival")}},
              open("arrival", "Arrival a&Nalysis")),
        split("daily_transactions", "Image18", "Label22", "Pur-Sale Analysis", pur_sale_analysis_logged(),
              open("pur_analysis", "Pur-Sale Analysis")),
        same("daily_transactions", "Image23", "Label62", "Bills", bills()),

        // Financial reports.
        same("financial_frame", "Image35", "Label41", "Ca&sh Book", cash_book(1)),
        picture_only("financial_frame", "Image40", "Label44", "&Bank book", cash_book(2)),
        picture_only("financial_frame", "Image37", "Label43", "&Journal Book", cash_book(3)),
        same("financial_frame", "Image26", "Label45", "&Check List", open("ACC_LIST", "&Check List")),
        same("financial_frame", "Image25", "Label63", "&Opening", opening()),
        split("financial_frame", "Image59", "Label85", "&Cash Book Summary", open("cashsumm_it", "&Cash Book Summary"),
              open("cashsumm", "&Cash Book Summary")),
        split("financial_frame", "Image36", "Label42", "&Ledger", financial_ledger_picture(), financial_ledger_caption()),
        same("financial_frame", "petty_led_mage", "Label57", "Sub Led", sub_ledger()),

        // Crates.
        same("crates_frame", "Image46", "Label52", "Crate &Issue", crate_entry("CARETI", "Crate &Issue")),
        same("crates_frame", "Image47", "Label53", "Crate &Receive", crate_entry("CARETR", "Crate &Receive")),
        same("crates_frame", "Image17", "Label30", "Crate &Open", crate_entry("CARETO", "Crate &Open")),
        picture_only("crates_frame", "Image21", "Label1", "Party Ledger", open("led_Crt", "Party Ledger")),
        picture_only("crates_frame", "Image38", "Label58", "Crate/Marka Balance", open("caret_bal", "Crate/Marka Balance")),
        same("crates_frame", "Image1", "Label19", "Stock Register", open("crt_stk", "Stock Register")),
        same("crates_frame", "Image78", "all_bal", "All Balance", [](frm_main& m) { m.all_bal_Click(); }),
        picture_only("crates_frame", "Image9", "", "Crates Module",
                     master_opener("crate", "Crate Module", "Crates Module", "Crates", "Crates Module")),

        // Stock transfer. Transfer Inward keeps the mode last set, as the sale entry expects.
        picture_only("stkframe", "Image43", "Label25", "Transfer Outward", transfer_outward()),
        picture_only("stkframe", "Image42", "Label21", "Transfer Inward",
                     {[](frm_main&) {
                          open_screen(QStringLiteral("frm_daily"), QStringLiteral("Transfer Inward"),
                                      [](Form& f) { f.set_caption(QStringLiteral("Stock Transfer Inward From cold")); });
                      },
                      {QStringLiteral("frm_daily")}}),
        same("stkframe", "Image75", "Label27", "Loading Send", loading_send()),
        picture_only("stkframe", "Image32", "Label20", "Loading Receive", entry("LOAD", "load_Rec", "Loading Receive")),
        picture_only("stkframe", "Image77", "Label50", "Balance Report", open("frm_prf_loss", "Balance Report")),
        picture_only("stkframe", "Image76", "Label47", "Balance Report", {}),

        // Reports.
        same("reportframe", "Image24", "Label17", "Daily Reports", open("gen_rep", "Daily Reports")),
        split("reportframe", "Image16", "Label39", "Bulk  Beejak Printing", open("bulk_print", "Bulk  Beejak Printing"),
              open("gen_rep", "Bulk  Beejak Printing")),
        split("reportframe", "Image30", "Label46", "Management Reports", open("management", "Management Reports"),
              open("gen_rep", "Management Reports")),
        picture_only("reportframe", "Image20", "Label54", "Caret+Amt Ledger", open("led_crt_amt", "Caret+Amt Ledger")),
        same("reportframe", "Image29", "Label36", "Corrections", entry("sale", "correction", "Corrections")),
        picture_only("reportframe", "Image61", "Label90", "Cash Deposit Summary", open("cashdep", "Cash Deposit Summary")),
        // The customers' outstanding dues view.
        picture_only("reportframe", "Image62", "Label91", "Customer Out", open("outstand", "Customer Out")),
        picture_only("reportframe", "Image63", "Label92", "Farmer SMS", open("arrival_sms", "Farmer SMS")),

        // Cold store.
        picture_only("cold_sale_frame", "Image55", "Label81", "Stock &Arrival",
                     single_arrival("stk_arrival", "Stock &Arrival", true)),
        picture_only("cold_sale_frame", "dsale", "Label82", "Sales Entry", entry("sale", "sale_cold", "Sales Entry")),
        picture_only("cold_sale_frame", "Image57", "Label83", "New funda", entry("sale", "sale_cold_new", "New funda")),
        split("cold_sale_frame", "Image39", "Label49", "Caret+Amt Ledger", open("led_crt_amt", "Caret+Amt Ledger"),
              multi_arrival(false, "Sale &Multi")),
        split("cold_sale_frame", "Image31", "Label38", "Bardana Set", open("Bardana_set", "Bardana Set"),
              with_mode("B", "frm_balance", "Bardana Set")),
    };
    return table;
}

bool tile_available(const TileDef& tile) {
    if (tile.screens.isEmpty()) return true;
    const QStringList known = registered_forms();
    for (const QString& f : tile.screens)
        if (known.contains(f, Qt::CaseInsensitive)) return true;
    return false;
}

Action tile_action(const TileDef& tile) { return tile.picture_action ? tile.picture_action : tile.label_action; }

} // namespace tavro::tiles
