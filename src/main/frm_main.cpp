#include "main/frm_main.h"

#include <QGridLayout>
#include <QLabel>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QSqlRecord>
#include <QVBoxLayout>

#include "core/activity_log.h"
#include "core/firm.h"
#include "core/loaders.h"
#include "core/setup_access.h"
#include "core/startup.h"
#include "core/state.h"
#include "main/crate_balance_list.h"
#include "main/login.h"
#include "main/tile_box.h"
#include "main/tiles.h"
#include "masters/party_record.h"
#include "platform/app/end_program.h"
#include "platform/clock/clock.h"
#include "platform/text/vb.h"

namespace tavro {

namespace {
const int kLoginBackColour = rgb(100, 149, 237);
const int kMaxListedFirms = 10;   // entries 1 to 10 of the firm lists

QString text_of(const QSqlRecord& r, const char* column) {
    const QVariant v = r.value(QString::fromLatin1(column));
    return v.isNull() ? QString() : v.toString();
}
} // namespace

frm_main::frm_main() {
    set_enter_moves(false);   // the login pane has its own Enter path
    set_key_preview(true);    // the menu's shortcuts
    build_layout();
    build_tiles();

    cmb_company.on_click([this] { cmb_company_Click(); });
    cmb_fin.on_click([this] { cmb_fin_Click(); });
    cmb_company.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) tuname.set_focus();
    });
    tuname.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) TPASS.set_focus();
        else if (k == vbKeyUp) cmb_company.set_focus();
    });
    TPASS.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) cmb_fin.set_focus();
        else if (k == vbKeyUp) tuname.set_focus();
    });
    cmb_fin.on_key_down([this](int& k, int) {
        if (k != vbKeyReturn) return;
        if (variant_code == QLatin1String("ZU")) gdate1.set_focus();
        else Command2_Click();
    });
    gdate1.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) gdate2.set_focus();
    });
    gdate2.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) Command2_Click();
    });
    Command2.on_click([this] { Command2_Click(); });
    Image27.on_click([this] { Command2_Click(); });
    Command3.on_click([this] { unload(); });
    img_Exit.on_click([this] { unload(); });
    Command1.on_click([] { end_program(); });
    Timer1.on_timer([this] { Timer1_Timer(); });
    // The login pane's two links open the books; they work only behind a login, as the menu does.
    Label15.on_click([this] {
        if (logged_in()) tiles::open_screen(QStringLiteral("cntrct_grid"), QStringLiteral("Contract Grid"));
    });
    Label55.on_click([this] {
        if (logged_in()) show_frame(QStringLiteral("daily_transactions"));
    });
    Label33.on_click([this] { show_frame(QStringLiteral("cold_sale_frame")); });
    Label33.on_mouse_move([this](int, int, int, int) { Label33.set_fore_color(65280); });
    Label33.on_mouse_down([this](int, int, int, int) { Label33.set_fore_color(16576); });
    Label28.on_mouse_up([this](int, int, int, int) { show_frame(QStringLiteral("master_frame")); });
    Label74.on_click([this] { run_tile_picture(QStringLiteral("Image39")); });

    show_loading_tile = [this] {
        if (Control* c = tile(QStringLiteral("img_load"))) c->set_visible(true);
    };
}

frm_main::~frm_main() { show_loading_tile = nullptr; }

// --- layout ------------------------------------------------------------------------------------

void frm_main::build_layout() {
    auto* root = new QGridLayout(this);

    auto* head = new QHBoxLayout;
    head->addWidget(myimage);
    head->addWidget(cap1);
    head->addWidget(cap2, 1);
    head->addWidget(top_shape);
    root->addLayout(head, 0, 0, 1, 2);

    root->addWidget(menu_left, 1, 0);
    // The content frames share one place (the working position); one is visible at a time.
    auto* work = new QGridLayout;
    for (Frame* f : {&login_frame, &master_frame, &daily_transactions, &financial_frame, &crates_frame, &stkframe,
                     &reportframe, &cold_sale_frame})
        work->addWidget(*f, 0, 0);
    root->addLayout(work, 1, 1);
    root->setColumnStretch(1, 1);
    root->setRowStretch(1, 1);
    root->addWidget(low_frame, 2, 0, 1, 2);

    // Login pane, in the order of the keyboard path.
    auto* g = new QGridLayout(login_frame.widget());
    g->addWidget(Label72, 0, 0, 1, 3);
    g->addWidget(Label15, 1, 0, 1, 3);
    g->addWidget(Label70, 2, 0);
    g->addWidget(cmb_company, 2, 1, 1, 2);
    g->addWidget(Label69, 3, 0);
    g->addWidget(tuname, 3, 1, 1, 2);
    g->addWidget(Label68, 4, 0);
    g->addWidget(TPASS, 4, 1, 1, 2);
    g->addWidget(Label71, 5, 0);
    g->addWidget(cmb_fin, 5, 1);
    g->addWidget(cmb_lang, 5, 2);
    auto* d = new QHBoxLayout(date_Frame.widget());
    d->addWidget(Label55);
    d->addWidget(gdate1);
    d->addWidget(gdate2);
    g->addWidget(date_Frame, 6, 0, 1, 3);
    auto* b = new QHBoxLayout;
    b->addWidget(Image27);
    b->addWidget(Command2);
    b->addWidget(Command3);
    b->addWidget(Command1);
    b->addWidget(img_Exit);
    g->addLayout(b, 7, 0, 1, 3);
    g->addWidget(progress1, 8, 0, 1, 3);
    TPASS.set_password_char(QStringLiteral("*"));
    date_Frame.set_visible(false);

    new QVBoxLayout(menu_left.widget());
    new QHBoxLayout(low_frame.widget());
    for (Frame* f : {&master_frame, &daily_transactions, &financial_frame, &crates_frame, &stkframe, &reportframe,
                     &cold_sale_frame})
        new QGridLayout(f->widget());
}

namespace {

// Each part of the menu has a colour of its own for its tile pictures.
QColor tile_colour(const QString& frame) {
    static const QHash<QString, QColor> colours{
        {QStringLiteral("menu_left"), QColor(0x1e, 0x88, 0xe5)},        {QStringLiteral("low_frame"), QColor(0x54, 0x6e, 0x7a)},
        {QStringLiteral("master_frame"), QColor(0x43, 0xa0, 0x47)},     {QStringLiteral("daily_transactions"), QColor(0xef, 0x6c, 0x00)},
        {QStringLiteral("financial_frame"), QColor(0x8e, 0x24, 0xaa)},  {QStringLiteral("crates_frame"), QColor(0x6d, 0x4c, 0x41)},
        {QStringLiteral("stkframe"), QColor(0x00, 0x89, 0x7b)},         {QStringLiteral("reportframe"), QColor(0xc6, 0x28, 0x28)},
        {QStringLiteral("cold_sale_frame"), QColor(0x03, 0x9b, 0xe5)}};
    return colours.value(frame, QColor(0x60, 0x7d, 0x8b));
}

// A tile's caption: centred, whole words on up to two lines; grey when the screen is missing.
void style_tile_caption(QWidget& w, bool available) {
    if (auto* l = qobject_cast<QLabel*>(&w)) {
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setWordWrap(true);
    }
    if (!available) {
        QPalette pal = w.palette();
        pal.setColor(QPalette::WindowText, QColor(140, 140, 140));
        w.setPalette(pal);
    }
}

void add_to_frame(Frame& frame, QWidget* w) {
    QLayout* l = frame.widget()->layout();
    if (auto* grid = qobject_cast<QGridLayout*>(l)) {
        const int n = grid->count();
        grid->addWidget(w, n / 5, n % 5);
    } else {
        l->addWidget(w);
    }
}

} // namespace

void frm_main::build_tiles() {
    // Headings and the extra controls of the frames.
    add_to_frame(daily_transactions, lbl_general);
    add_to_frame(daily_transactions, lbl_multi);
    add_to_frame(menu_left, Label33);
    Label33.set_fore_color(16576);
    add_to_frame(stkframe, Label28);
    add_to_frame(cold_sale_frame, Label74);

    for (const tiles::TileDef& t : tiles::tile_table()) {
        Frame* frame = content_frame(t.frame);
        if (!frame) continue;
        const bool available = tiles::tile_available(t);
        const QString caption = tiles::plain_caption(t.caption);
        auto* box = new TileBox(caption, tile_colour(t.frame), available);
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(4, 4, 4, 4);
        v->setSpacing(2);
        const tiles::Action whole = tiles::tile_action(t);
        if (whole) box->on_activate([this, whole] { whole(*this); });
        Control* picture = nullptr;
        if (!t.picture.isEmpty()) {
            auto img = std::make_unique<Image>(this, t.picture);
            img->label()->setPixmap(TileBox::picture(caption, tile_colour(t.frame), available));
            img->widget()->setMinimumSize(56, 56);
            img->widget()->setFocusPolicy(Qt::NoFocus);
            img->set_tool_tip(box->toolTip().isEmpty() ? caption : box->toolTip());
            picture = img.get();
            v->addWidget(*img, 0, Qt::AlignHCenter);
            tiles_.insert(t.picture.toLower(), img.get());
            tile_controls_.push_back(std::move(img));
        }
        if (!t.label.isEmpty()) {
            auto lbl = std::make_unique<Label>(this, t.label, t.caption);
            // A caption without an action of its own opens what the whole tile opens.
            const tiles::Action act = t.label_action ? t.label_action : whole;
            if (act) lbl->on_click([this, act] { act(*this); });
            lbl->widget()->setFocusPolicy(Qt::NoFocus);
            style_tile_caption(*lbl->widget(), available);
            v->addWidget(*lbl);
            tiles_.insert(t.label.toLower(), lbl.get());
            tile_controls_.push_back(std::move(lbl));
        } else if (!caption.isEmpty()) {
            // A tile without a caption control still says what it is.
            auto* plain = new QLabel(caption, box);
            style_tile_caption(*plain, available);
            v->addWidget(plain);
        }
        if (picture && t.picture_action) {
            const tiles::Action act = t.picture_action;
            picture->on_click([this, act] { act(*this); });
        }
        add_to_frame(*frame, box);
        if (t.hidden) box->setVisible(false);
    }

    add_to_frame(daily_transactions, tabstock);
    add_to_frame(financial_frame, openprf);
    add_to_frame(financial_frame, gsub_led_bikri);
    add_to_frame(crates_frame, Newf);
    openprf.on_click([] {
        entry_table = QStringLiteral("open_prf");
        sell_from_arrival = false;
        tiles::open_screen(QStringLiteral("prf_open"), QStringLiteral("Prev Prf"));
    });
}

Control* frm_main::tile(const QString& name) const {
    if (Control* c = tiles_.value(name.toLower())) return c;
    return control(name);
}

Frame* frm_main::content_frame(const QString& name) {
    for (Frame* f : {&menu_left, &low_frame, &master_frame, &daily_transactions, &financial_frame, &crates_frame,
                     &stkframe, &reportframe, &cold_sale_frame})
        if (f->name() == name) return f;
    return nullptr;
}

void frm_main::run_tile_picture(const QString& picture) {
    for (const tiles::TileDef& t : tiles::tile_table())
        if (t.picture == picture && t.picture_action) t.picture_action(*this);
}

// --- content frames ----------------------------------------------------------------------------

void frm_main::hide_content_frames() {
    for (Frame* f : {&master_frame, &daily_transactions, &financial_frame, &crates_frame, &stkframe, &reportframe,
                     &cold_sale_frame})
        f->set_visible(false);
}

void frm_main::place_content_frames() {
    // The frames share the working position of the layout (beside the side menu, under the
    // head); nothing moves them away from it.
}

void frm_main::hide_work_frames() {
    for (Frame* f : {&master_frame, &daily_transactions, &reportframe, &financial_frame}) f->set_visible(false);
}

void frm_main::show_frame(const QString& frame_name) {
    hide_content_frames();
    place_content_frames();
    if (Frame* f = content_frame(frame_name)) f->set_visible(true);
}

void frm_main::show_masters_frame() {
    hide_content_frames();
    master_frame.set_visible(true);
    place_content_frames();
}

// --- load, activate, unload --------------------------------------------------------------------

QString frm_main::firm_caption() const {
    return kProductTitle + QStringLiteral("     ") + company_name + QStringLiteral(" ( ") +
           QString::number(fin_start_year) + QLatin1Char('-') + QString::number(fin_end_year) + QLatin1Char(')');
}

void frm_main::Form_Load() {
    cmb_lang.clear();
    cmb_lang.add_item(QStringLiteral("English"));
    cmb_lang.add_item(QStringLiteral("Hindi"));
    cmb_lang.add_item(QStringLiteral("Panjabi"));
    cmb_lang.set_list_index(0);
    cmb_lang.set_enabled(false);

    set_back_color(kLoginBackColour);
    login_frame.set_back_color(kLoginBackColour);

    const QDate today = clock::today();
    gdate1.set_text(format_date(today.addDays(-7)));
    gdate2.set_text(format_date(today));
    if (variant_code == QLatin1String("ZU")) date_Frame.set_visible(true);

    exchange_segment = 0;
    fill_company_list();
    if (end_program_requested()) return;

    if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
    hide_content_frames();

    const login::YearBounds fy = login::financial_year_bounds(today);
    fin_start_year = fy.start;
    fin_end_year = fy.end;

    // The years up to the one that holds today; the current one is chosen.
    cmb_fin.clear();
    for (const QString& y : login::financial_years(today)) cmb_fin.add_item(y);
    cmb_fin.set_list_index(cmb_fin.list_count() - 1);

    Timer1.set_interval(5000);
    Timer1.set_enabled(true);

    login_frame.set_visible(true);
    login_frame.set_enabled(true);
    hide_work_frames();
    menu_left.set_visible(false);
    low_frame.set_visible(false);
    myimage.set_visible(false);
    cap1.set_visible(false);
    cap2.set_visible(false);
}

void frm_main::fill_company_list() {
    cmb_company.clear();
    const auto rows = db_conn.records(QStringLiteral("select * from company where active = 1 order by priority"));
    if (rows.empty()) {
        msg_box(QStringLiteral("Please Contact Software Vendor"), vbOKOnly, vbCritical,
                QStringLiteral("No Active Company Defined"));
        end_program();
        return;
    }
    // The firm lists hold ten firms; further active rows are not offered.
    const int n = std::min<int>(static_cast<int>(rows.size()), kMaxListedFirms);
    for (int r = 0; r < n; ++r) {
        const QSqlRecord& row = rows[r];
        cmb_company.add_item(text_of(row, "name"));
        company_list_name[r + 1] = text_of(row, "name");
        company_list_address1[r + 1] = text_of(row, "address1");
        company_list_type[r + 1] = text_of(row, "type");
        company_list_cont_type[r + 1] = text_of(row, "cont_type");
        company_list_contact1[r + 1] = text_of(row, "intr_name1");
        company_list_contact2[r + 1] = text_of(row, "intr_name2");
        company_list_contact3[r + 1] = text_of(row, "intr_name3");
        company_list_priority[r] = cint(val(text_of(row, "priority")));
        company_list_code[r] = text_of(row, "code");
        if (!row.value(QStringLiteral("branch_code")).isNull()) {
            firm_branch_code[r + 1] = text_of(row, "branch_code");
            firm_name[r + 1] = text_of(row, "name");
        }
    }
    cmb_company.set_list_index(0);
}

void frm_main::cmb_company_Click() {
    const int pos = cmb_company.list_index();
    if (pos < 0 || pos >= static_cast<int>(company_list_code.size())) return;
    login_company_code = company_list_code[pos];
    firm_no = company_list_priority[pos] + 1;
    company_name = cmb_company.text();
    set_caption(firm_caption());
}

void frm_main::cmb_fin_Click() { fin_year = cmb_fin.text(); }

void frm_main::Form_Activate() {
    set_caption(firm_caption());
    if (Control* c = tile(QStringLiteral("img_load"))) c->set_visible(true);
    const int style = setup_int(QStringLiteral("ent_style"));
    const bool general = style == 0 || style == 3 || style == 4;
    const bool multi = style == 1 || style == 3 || style == 4;
    for (const char* n : {"Image15", "sale_image", "Label14", "Label16", "lbl_general"})
        if (Control* c = tile(QString::fromLatin1(n))) c->set_visible(general);
    for (const char* n : {"Image19", "Image44", "Label32", "Label51", "lbl_multi"})
        if (Control* c = tile(QString::fromLatin1(n))) c->set_visible(multi);
    if (login_frame.visible()) cmb_company.set_focus();
}

void frm_main::Form_Unload(int& cancel) {
    if (msg_box(QStringLiteral("Are you sure you want to quit?"), vbYesNo, vbQuestion, QStringLiteral("K.E.R.T.U ")) ==
        vbNo) {
        cancel = 1;
        return;
    }
    end_program();
}

void frm_main::Timer1_Timer() {
    if (progress1.value() < 100) progress1.set_value(progress1.value() + 20);
    else progress1.set_value(0);
}

// --- login ---------------------------------------------------------------------------------------

void frm_main::Command2_Click() {
    const QString year = cmb_fin.text();
    const QString database = login::year_database(year);
    // A year whose books are not on the server: say so and stay at the login pane.
    if (!login::database_exists(database)) {
        msg_box(QStringLiteral("The books of the year %1 are not on the server (database %2).").arg(year, database),
                vbOKOnly, vbCritical, QStringLiteral("Login Attempt Failed"));
        cmb_fin.set_focus();
        return;
    }

    set_back_color(vbWhite);
    login_frame.set_back_color(vbWhite);
    two_book_firm = variant_code == QLatin1String("ZU");
    other_book_db.clear();
    if (!trim(db_prefix).isEmpty() && two_book_firm) {
        const login::OtherBook ob = login::other_book_of(db_prefix, year);
        other_book_no = ob.other_book_no;
        first_book = ob.first_book;
        other_book_db = ob.other_book_db;
        other_book_conn.open(server_params(other_book_db));
    }
    login_fin_year = year;
    caption_fin_year = year;
    set_caption(kProductTitle + QStringLiteral("     ") + company_name + QStringLiteral(" ( ") + caption_fin_year +
                QLatin1Char(')'));

    conn_string = conn_string_for(server_address, database, DatabaseKeySpacing::NoBlank);
    db_conn.use_database(database);

    from_date = gdate1.text();
    to_date = gdate2.text();
    login_name = tuname.text();
    if (ucase(login_name) == QLatin1String("Y2K")) {
        from_date = QStringLiteral("01/04/1980");
        to_date = QStringLiteral("01/04/2025");
    }
    show_notice(load_parameters());
    reload_setup_form();
    upgrade_schema();
    // Books from before party and group codes were unique keys: the key is added when no code is
    // held twice; otherwise the clerk is told which codes to correct.
    const QStringList parties = ensure_unique_code_key(db_conn, QStringLiteral("tbl_client"),
                                                       QStringLiteral("tbl_client_code"), QStringLiteral("code"));
    if (!parties.isEmpty())
        msg_box(QStringLiteral("These party codes are held by more than one party: ") +
                    parties.join(QStringLiteral(", ")) +
                    QStringLiteral(".\nCorrect them in the party master (or merge the accounts)."),
                vbOKOnly, vbExclamation, QStringLiteral("Duplicate Code"));
    const QStringList groups = ensure_unique_code_key(db_conn, QStringLiteral("acgroup"), QStringLiteral("acgroup_ordno"),
                                                      QStringLiteral("ordno"));
    if (!groups.isEmpty())
        msg_box(QStringLiteral("These account group codes are held by more than one group: ") +
                    groups.join(QStringLiteral(", ")) + QStringLiteral("."),
                vbOKOnly, vbExclamation, QStringLiteral("Duplicate Code"));
    complete_login();
}

void frm_main::complete_login() {
    const std::optional<int> id = login::check_user(tuname.text(), TPASS.text());
    if (!id) {
        msg_box(QStringLiteral("Invalid User"), vbOKOnly, vbCritical, QStringLiteral("Login Attempt Failed"));
        tuname.set_text(QString());
        tuname.set_focus();
        TPASS.set_text(QString());
        return;
    }
    user_name = ucase(trim(tuname.text()));
    user_id = *id;

    show_notice(set_exchange_tables());
    show_notice(load_parameters());
    show_notice(load_report_names());

    company_code = login_company_code;
    show_notice(load_company());

    const QString year = cmb_fin.text();
    fin_start_year = static_cast<int>(val(mid(year, 1, 4)));
    fin_end_year = static_cast<int>(val(mid(year, 5, 4)));
    user_is_admin = ucase(trim(tuname.text())) == QLatin1String("ADMIN");

    login::reset_voucher_stamps();

    activateWindow();
    setFocus();
    ++login_count;

    Timer1.set_interval(150);
    Timer1_Timer();

    login::check_exp_ratio_columns(firm_no);

    login_frame.set_visible(false);
    menu_left.set_visible(true);
    show_masters_frame();
    if (Control* c = tile(QStringLiteral("img_quit"))) c->set_visible(true);
    low_frame.set_visible(true);
    myimage.set_visible(true);
    cap1.set_visible(true);
    cap2.set_visible(true);

    const bool order_firm = firm_no >= 0 && firm_no < static_cast<int>(company_list_cont_type.size()) &&
                            val(company_list_cont_type[firm_no]) == 6;
    if (order_firm) {
        tiles::entry_presets(QStringLiteral("sale"));
        tiles::open_screen(QStringLiteral("order"), tiles::screen_title(QStringLiteral("order")));
    } else if (auto* l = qobject_cast<Label*>(tile(QStringLiteral("Label40")))) {
        l->set_caption(QStringLiteral("Sale Entry"));
    }

    log_user = ucase(trim(tuname.text()));
    login_firm_no = firm_no;

    special_logins();
}

bool frm_main::logged_in() const { return !login_frame.visible(); }

bool frm_main::commission_check() {
    if (commission_firm) return true;
    msg_box(QStringLiteral("Please Open Commission Firm Only"), vbOKOnly, vbInformation,
            QStringLiteral("Wrong Firm Selection"));
    end_program();
    return false;
}

void frm_main::special_logins() {
    const QString n = log_user;
    // Opens one module; the main window goes out of sight only when the module came up.
    auto open_module = [this](const QString& form, bool hide_main) {
        if (tiles::open_screen(form, tiles::screen_title(form)) && hide_main) hide_form();
    };

    // Step 1: module names; the first that applies ends the login.
    if (n == QLatin1String("UV")) {
        if (variant_code == QLatin1String("QTF") || variant_code == QLatin1String("VQD"))
            open_module(QStringLiteral("outstand_new"), false);
        else if (variant_code == QLatin1String("WZK"))
            open_module(QStringLiteral("outstand_new_wzk"), false);
        else if (variant_code == QLatin1String("TQZ") || variant_code == QLatin1String("QJ") ||
                 variant_code == QLatin1String("TXV"))
            open_module(QStringLiteral("outstand_byq"), false);
        return;
    }
    if (n == QLatin1String("QE")) {
        entry_table = QStringLiteral("Challan");
        open_module(QStringLiteral("challan"), false);
        return;
    }
    if (n == QLatin1String("CASH")) {
        entry_table = QStringLiteral("sale_summ");
        open_module(QStringLiteral("challan_summ"), false);
        return;
    }
    if (n == QLatin1String("TRIAL")) {
        open_module(QStringLiteral("trial"), false);
        return;
    }
    if (n == QLatin1String("YB") || n == QLatin1String("WX") || setup_text(QStringLiteral("firm_code")) == QLatin1String("WQP")) {
        open_module(QStringLiteral("dukan"), true);
        return;
    }
    if (n == QLatin1String("WQV") || n == QLatin1String("Y2K")) {
        open_module(QStringLiteral("y2k"), true);
        return;
    }
    if (n == QLatin1String("AUDIT")) {
        open_module(QStringLiteral("audit"), true);
        return;
    }
    if (n == QLatin1String("D2U")) {
        open_module(QStringLiteral("bikri_only"), true);
        return;
    }
    if (n == QLatin1String("SALE")) {
        open_module(setup_int(QStringLiteral("agent")) != 0 ? QStringLiteral("sale_bill_byq") : QStringLiteral("sale_bill"),
                    true);
        return;
    }
    if (n == QLatin1String("UDHAR")) {
        open_module(QStringLiteral("voucher"), true);
        return;
    }

    // Step 2: names tied to the commission firm; each rule on its own.
    if (n == QLatin1String("TORVEL")) {
        if (!commission_check()) return;
        open_module(variant_code == QLatin1String("VQD") ? QStringLiteral("outstand") : QStringLiteral("outstand_new"), false);
    }
    if (n == QLatin1String("PALU") || n == QLatin1String("TORVEL")) {
        if (!commission_check()) return;
        open_module(QStringLiteral("out_caret"), false);
    }
    if (n == QLatin1String("KBE")) {
        if (!commission_check()) return;
        hide_form();
        crate_summary_popup = false;
        db_conn.execute(QStringLiteral("update caret_view set mark  = 1"));
        if (!tiles::open_screen(QStringLiteral("caret_summ"), tiles::screen_title(QStringLiteral("caret_summ"))))
            show_form();
    }
    if (n == QLatin1String("JXO")) {
        if (!commission_check()) return;
        open_module(QStringLiteral("out_caret"), false);
    }
    if (n == QLatin1String("TOSK") || n == QLatin1String("VELMO")) {
        if (!commission_check()) return;
        hide_form();
        if (!tiles::open_screen(QStringLiteral("caret_party"), tiles::screen_title(QStringLiteral("caret_party"))))
            show_form();
    }
    if (n == QLatin1String("ACC") && variant_code == QLatin1String("ZU")) {
        if (!commission_check()) return;
        open_module(QStringLiteral("led_zu"), false);
    }

    // Step 3: closing rules.
    if (ucase(trim(sms_text)) == QLatin1String("KBE") && n != QLatin1String("KBE")) {
        end_program();
        return;
    }
    if (variant_code == QLatin1String("dddQJ"))
        set_setup_value(QStringLiteral("comm_agency"), (cmb_fin.text() == QLatin1String("20142015") && firm_no == 1) ? 0 : 1);
}

void frm_main::open_cash_book() {
    const QString form = (setup_int(QStringLiteral("agent")) != 1 && setup_text(QStringLiteral("firm_code")) != QLatin1String("BYQ"))
                             ? QStringLiteral("gNEWCASHBK")
                             : QStringLiteral("aNEWCASHBK");
    tiles::open_screen(form, tiles::screen_title(form));
}

// --- keyboard ------------------------------------------------------------------------------------

void frm_main::log_out() {
    login_frame.set_visible(true);
    cmb_company.set_focus();
    low_frame.set_visible(false);
    menu_left.set_visible(false);
    myimage.set_visible(false);
    set_back_color(kLoginBackColour);
    login_frame.set_back_color(kLoginBackColour);
    cap2.set_visible(false);
    hide_work_frames();
    // The next person at the desk types a password of their own.
    TPASS.set_text(QString());
}

void frm_main::Form_KeyDown(int& key_code, int shift) {
    if (key_code == vbKeyEscape) {
        unload();
        return;
    }
    // The menu's shortcuts work only behind a login.
    if (!logged_in()) return;
    const bool ctrl = shift == vbCtrlMask;
    if (ctrl) {
        switch (key_code) {
        case 'Y': run_tile_picture(QStringLiteral("Image51")); break;
        case 'F': tiles::open_screen(QStringLiteral("search"), QStringLiteral("Party Search")); break;
        case 'T': tiles::open_screen(QStringLiteral("led_tavro"), QStringLiteral("Ledger")); break;
        case 'L': run_tile_picture(QStringLiteral("Image36")); break;
        case 'D': run_tile_picture(QStringLiteral("Image24")); break;
        case 'I': run_tile_picture(QStringLiteral("Image46")); break;
        case 'R': run_tile_picture(QStringLiteral("Image47")); break;
        case 'A': run_tile_picture(QStringLiteral("Image15")); break;
        case 'S': run_tile_picture(QStringLiteral("sale_image")); break;
        case 'B':
            msg_box(QStringLiteral("Please Select Another Option"), vbOKOnly, vbCritical, QStringLiteral("Access Denied"));
            break;
        case 'M': run_tile_picture(QStringLiteral("Image19")); break;
        case 'U': run_tile_picture(QStringLiteral("Image44")); break;
        case 'N': run_tile_picture(QStringLiteral("img_mtm")); break;
        case 'H': tiles::open_screen(QStringLiteral("led_out_new"), QStringLiteral("Customer Ledger")); break;
        case 'O': tiles::open_screen(QStringLiteral("ledger_tavro"), QStringLiteral("Outstanding")); break;
        default: break;
        }
    }
    if (key_code == vbKeyF1) log_out();
    if (key_code == vbKeyF8) {
        preset_party.clear();
        ledger_from_outstanding = false;
        tiles::open_screen(QStringLiteral("led_bill"), QStringLiteral("Bill-wise Ledger"));
        preset_party.clear();
        tiles::open_screen(QStringLiteral("led_vqd"), QStringLiteral("Combined Ledger"));
    }
    if (key_code == vbKeyF12) {
        preset_party.clear();
        tiles::open_screen(QStringLiteral("led_int"), QStringLiteral("Ledger with Interest"));
    }
}

// --- all-party crate balance list ----------------------------------------------------------------

void frm_main::all_bal_Click() {
    sum_crate_balances();
    const QString city = input_box(QStringLiteral("Please Enter City Name"));
    msg_box(city, vbOKOnly);
    const std::vector<CrateBalanceLine> lines = named_crate_balances(city);
    write_crate_balance_feed(lines, [this](int n, int total) {
        set_caption(QString::number(n) + QStringLiteral(" / ") + QString::number(total));
    });
    crep.set_data_files(0, QStringLiteral("c:\\tavrox\\dbill.dbf"));
    crep.set_report_file_name(crate_balance_template(Newf.value() == 1));
    crep.set_action(1);
}

TAVRO_REGISTER_FORM(frm_main)

} // namespace tavro
