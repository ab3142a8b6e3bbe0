#include "main/management.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/setup_access.h"
#include "core/state.h"
#include "main/tiles.h"
#include "platform/clock/clock.h"
#include "platform/db/db.h"

namespace tavro {

namespace {

const QString kMoney = QStringLiteral("##########.#0");
const int kTotalsRow = 11;

QString today_text_now() { return format_date(clock::today()); }

// The day as a date for the statements; no date (NULL) when the text is none.
QVariant day_value(const QString& text) {
    const auto d = parse_date_text(text);
    return d ? QVariant(*d) : QVariant();
}

void tick(Form& f, const QString& name) {
    if (auto* box = qobject_cast<CheckBox*>(f.control(name))) box->set_value(1);
}

} // namespace

std::array<FirmCashSale, 7> all_firm_cash_sale(const QString& day_text) {
    std::array<FirmCashSale, 7> out{};
    const QVariant day = day_value(day_text);
    for (int n = 1; n <= 7; ++n) {
        FirmCashSale& f = out[n - 1];
        const auto sale = db_conn.records(
            QStringLiteral("select sum(net_amt), sum(amt) from %1 where str_to_date(`date`, '%d/%m/%Y') = ? "
                           "and client_code = 'CASHSALE'")
                .arg(firm_table_name(QStringLiteral("sale"), n)),
            {day});
        if (!sale.empty() && !sale.front().isNull(0)) {
            f.sale = sale.front().value(0).toDouble();
            f.disc = sale.front().value(1).toDouble() * 2 / 100;
        }
        f.net = f.sale - f.disc;
        const auto rec = db_conn.records(
            QStringLiteral("select sum(debit_amt), sum(disc) from %1 where str_to_date(vdate, '%d/%m/%Y') = ? "
                           "and `type` = 'CR'")
                .arg(firm_table_name(QStringLiteral("cash"), n)),
            {day});
        if (!rec.empty() && !rec.front().isNull(0)) {
            f.cash_rec = rec.front().value(0).toDouble();
            f.rec_disc = rec.front().value(1).toDouble();
        }
        f.udhar_rec = f.cash_rec + f.rec_disc;
    }
    return out;
}

manage::manage() {
    set_caption(QStringLiteral("Management Reports"));
    lay_out();

    for (Control* c : {static_cast<Control*>(&cap_client), static_cast<Control*>(&Image51)})
        c->on_click([this] { Command1_Click(); });
    for (Control* c : {static_cast<Control*>(&Label2), static_cast<Control*>(&Image8)})
        c->on_click([this] { show_cash_sale_panel(); });
    auto opens = [](std::initializer_list<Control*> controls, const QString& form, const QString& caption) {
        for (Control* c : controls) c->on_click([form, caption] { tiles::open_screen(form, caption); });
    };
    opens({&Label1, &Image18}, QStringLiteral("led_club"), Label1.caption());
    opens({&Label4, &Image1}, QStringLiteral("led_farmer_sub"), Label4.caption());
    opens({&Label5, &Image2}, QStringLiteral("grp_bal"), Label5.caption());
    opens({&Label6, &Image3}, QStringLiteral("IFSC_CODE"), Label6.caption());
    opens({&Image6}, QStringLiteral("grp_bal_new"), QStringLiteral("GROUP BALANCE NEW"));
    opens({&Image7}, QStringLiteral("all_firm_balance"), QStringLiteral("GROUP BALANCE Latest"));
    opens({&Image5}, QStringLiteral("led_out_new"), QStringLiteral("Ledger T"));
    Image29.on_click([this] { open_balance(QStringLiteral("T")); });
    Image39.on_click([this] { open_balance(QStringLiteral("R")); });
    Image31.on_click([this] { open_balance(QStringLiteral("P")); });
    Image28.on_click([this] { open_balance(QStringLiteral("B")); });
    Command2.on_click([this] { open_multi_arrival(); });
    Command8.on_click([this] { open_cash_book(); });

    Text1.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) Command6.set_focus();
    });
    Command6.on_click([this] { Command6_Click(); });
    Command5.on_click([this] { Frame1.set_visible(false); });
    set_enter_moves(false);
}

manage::~manage() = default;

TAVRO_REGISTER_FORM(manage)

void manage::lay_out() {
    auto* outer = new QVBoxLayout(this);
    lbl_heading.set_font_bold(true);
    outer->addWidget(lbl_heading);
    auto* tiles_grid = new QGridLayout;
    outer->addLayout(tiles_grid);
    int n = 0;
    auto tile = [&](Image& image, QWidget* caption) {
        auto* box = new QHBoxLayout;
        image.widget()->setMinimumSize(32, 32);
        box->addWidget(image);
        box->addWidget(caption, 1);
        tiles_grid->addLayout(box, n / 3, n % 3);
        ++n;
    };
    // A caption beside a picture that alone reacts.
    auto caption_of = [this](Image& image, const QString& text) -> QWidget* {
        image.set_tool_tip(tiles::plain_caption(text));
        captions_.push_back(std::make_unique<Label>(this, QStringLiteral("cap_") + image.name(), text));
        return *captions_.back();
    };
    for (auto [image, label] : {std::pair<Image*, Label*>{&Image51, &cap_client}, {&Image8, &Label2},
                                {&Image18, &Label1}, {&Image1, &Label4}, {&Image2, &Label5}, {&Image3, &Label6}}) {
        image->set_tool_tip(tiles::plain_caption(label->caption()));
        tile(*image, *label);
    }
    tile(Image6, caption_of(Image6, QStringLiteral("GROUP BALANCE NEW")));
    tile(Image7, caption_of(Image7, QStringLiteral("GROUP BALANCE Latest")));
    tile(Image5, caption_of(Image5, QStringLiteral("Ledger T")));
    tile(Image29, caption_of(Image29, QStringLiteral("&Trial Balance")));
    tile(Image39, caption_of(Image39, QStringLiteral("Trading A/C")));
    tile(Image31, caption_of(Image31, QStringLiteral("P && L")));
    tile(Image28, caption_of(Image28, QStringLiteral("B&alacne Sheet")));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command2);
    buttons->addWidget(Command8);
    buttons->addStretch(1);
    outer->addLayout(buttons);

    auto* panel = new QGridLayout(Frame1.widget());
    panel->addWidget(Text1, 0, 0);
    panel->addWidget(Command6, 0, 1);
    panel->addWidget(Command5, 0, 2);
    panel->addWidget(Text2, 0, 3);
    Text2.set_visible(false);   // receives today's date; nothing reads it
    panel->addWidget(g, 1, 0, 1, 4);
    outer->addWidget(Frame1, 1);
}

void manage::Form_Load() {
    Frame1.set_visible(false);
    // The day handed to the cash book before the panel is ever opened.
    Text1.set_text(today_text_now());
}

void manage::show_cash_sale_panel() {
    Text1.set_text(today_text_now());
    Text2.set_text(today_text_now());
    Frame1.set_visible(true);
    Text1.set_focus();
}

void manage::Command6_Click() {
    g.clear();
    g.set_rows(100);
    g.set_cols(15);
    const std::pair<int, const char*> heads[] = {{0, "Sno"},       {1, "Firm"}, {2, "Sale"},     {3, "Disc"},
                                                 {4, "Net"},       {6, "Udhar Rec"}, {7, "Disc"}, {8, "Cash Rec"}};
    for (auto [c, h] : heads) g.set_text_matrix(0, c, QLatin1String(h));
    for (int n = 1; n <= 7; ++n) g.set_text_matrix(n, 1, firm_branch_code[n]);

    const auto firms = all_firm_cash_sale(Text1.text());
    std::array<double, 9> totals{};
    for (int n = 1; n <= 7; ++n) {
        const FirmCashSale& f = firms[n - 1];
        const std::pair<int, double> figures[] = {{2, f.sale},      {3, f.disc},     {4, f.net},
                                                  {6, f.udhar_rec}, {7, f.rec_disc}, {8, f.cash_rec}};
        for (auto [c, v] : figures) {
            g.set_text_matrix(n, c, format_number(v, kMoney));
            totals[c] += v;
        }
    }
    for (int c : {2, 3, 4, 6, 7, 8}) g.set_text_matrix(kTotalsRow, c, format_number(totals[c], kMoney));
}

void manage::Command1_Click() {
    Frame1.set_visible(false);
    tiles::open_screen(QStringLiteral("ledger"), cap_client.caption(), [](Form& f) {
        tiles::set_control_visible(f, QStringLiteral("Frame1"), false);
        tiles::set_control_visible(f, QStringLiteral("Frame2"), true);
        f.set_caption(QStringLiteral("Complete Outstanding Preperation"));
        for (const char* hidden : {"Check1", "Check2", "merge", "chk_parcha", "Amanat", "without", "vcheck",
                                   "Crate_clieck", "check_sms", "type_frame", "mnarr", "Label4", "lbl_Credit",
                                   "lbl_debit", "txt_debt", "txt_cred", "txt_balnce", "Command7", "Command12",
                                   "comp_udhar_btn"})
            tiles::set_control_visible(f, QLatin1String(hidden), false);
        petty_mode = false;
        tiles::set_control_visible(f, QStringLiteral("comp_udhar_btn"), true);
        tick(f, QStringLiteral("chk_parcha"));
        tiles::set_control_visible(f, QStringLiteral("chk_parcha"), true);
        tiles::set_control_visible(f, QStringLiteral("ind_firm_udhar"), true);
    });
}

void manage::open_balance(const QString& mode) {
    balance_mode = mode;
    tiles::open_screen(QStringLiteral("frm_balance"), QStringLiteral("Balance"));
}

void manage::open_multi_arrival() {
    set_setup_value(QStringLiteral("multi_farmer"), 1);
    reload_parties = false;
    bikri_mode = false;
    entry_table = QStringLiteral("SALE");
    tiles::open_screen(QStringLiteral("multi_arrival_latest"), Command2.caption(), {}, true);
}

void manage::open_cash_book() {
    cash_book_kind = 1;
    const QString day = Text1.text();
    tiles::open_screen(QStringLiteral("gNEWCASHBK"), Command8.caption(), [day](Form& f) {
        if (auto* box = qobject_cast<TextBox*>(f.control(QStringLiteral("Text1")))) box->set_text(day);
        tick(f, QStringLiteral("Check1"));
        tick(f, QStringLiteral("udhar_collection"));
    });
}

} // namespace tavro
