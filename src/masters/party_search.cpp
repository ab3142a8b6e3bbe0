#include "masters/party_search.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSqlRecord>
#include <QTimer>

#include "core/state.h"
#include "platform/db/db.h"

namespace tavro {

int party_kind() { return int(val(search_kind)); }

QString like_prefix(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return escaped + QLatin1Char('%');
}

int fill_party_rows(FlexGrid& grid, const std::vector<QSqlRecord>& rows, int first_col, bool number_rows) {
    const int n = int(rows.size());
    if (n >= grid.rows()) grid.set_rows(n + 1);
    int r = 1;
    for (const QSqlRecord& rec : rows) {
        if (number_rows) grid.set_text_matrix(r, 0, QString::number(r));
        for (int i = 0; i < rec.count() && i + first_col < grid.cols(); ++i)
            if (!rec.isNull(i)) grid.set_text_matrix(r, i + first_col, rec.value(i).toString());
        ++r;
    }
    return n;
}

PartySearchForm::PartySearchForm(Style style) : style_(std::move(style)) {
    set_key_preview(true);
    // Enter moves as each field's own handler says, not along a flow.
    set_enter_moves(false);
    grid_search.set_fixed_cols(0);
    newadd.set_back_color(kButtonIdleColour);

    // As designed: "Automatic" ticked and hidden, "Add New" chosen and hidden, Link hidden.
    code_auto.set_value(1);
    code_auto.set_visible(false);
    Option1.set_value(true);
    Option1.set_visible(false);
    Option2.set_visible(false);
    link_check.set_visible(false);
    link_list.set_visible(false);

    txt_name.on_key_down([this](int& k, int s) { txt_name_KeyDown(k, s); });
    txt_name.on_key_up([this](int&, int) { txt_name_KeyUp(); });
    txt_name.on_got_focus([this] {
        if (Option2.value()) txt_code.set_text(QString());
    });
    txt_code.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) txt_name.set_focus();
    });
    txt_code.on_key_up([this](int&, int) { txt_code_KeyUp(); });
    txt_code.on_got_focus([this] {
        if (Option2.value()) txt_name.set_text(QString());
    });
    txt_mob.on_key_up([this](int&, int) { txt_mob_KeyUp(); });
    txt_mob.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) txt_mob_Enter();
    });
    cmb_acc_group.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) Combo1.set_focus();
    });
    cmb_acc_group.on_lost_focus([this] { on_group_lost_focus(); });
    Combo1.on_key_down([this](int& k, int s) { Combo1_KeyDown(k, s); });
    Combo1.on_lost_focus([this] { txt_city.set_enabled(Combo1.list_index() == 0); });
    txt_city.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) focus_newadd();
        else if (k == vbKeyUp) Combo1.set_focus();
    });
    newadd.on_got_focus([this] { newadd.set_back_color(vbYellow); });
    newadd.on_lost_focus([this] { newadd.set_back_color(kButtonIdleColour); });
    newadd.on_click([this] { on_newadd(); });
    Command1.on_click([this] { unload(); });
    link_check.on_click([this] { link_check_Click(); });
    code_auto.on_click([this] { code_auto_Click(); });
    grid_search.on_key_down([this](int& k, int) {
        if (k == vbKeyReturn) on_grid_enter();
    });
    grid_search.on_click([this] { on_grid_click(); });
    grid_search.on_dbl_click([this] { on_grid_click(); });
}

void PartySearchForm::Form_Load() {
    fill_group_list();
    // Centred on the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        adjustSize();
        const QRect area = screen->availableGeometry();
        QWidget::move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    set_kind_group_code();
    if (!style_.caption.isEmpty()) {
        set_caption(style_.caption);
    } else {
        switch (party_kind()) {
        case 1: set_caption(QStringLiteral("Farmer Search")); break;
        case 2: set_caption(QStringLiteral("Sub-Farmer Search")); break;
        case 3: set_caption(QStringLiteral("Customer Search")); break;
        case 33: set_caption(QStringLiteral("Patty Search")); break;
        case 331: set_caption(QStringLiteral("Loading Customer Search")); break;
        case 4: set_caption(QStringLiteral("Agent Search")); break;
        case 5: set_caption(QStringLiteral("Transport Search")); break;
        case 6: set_caption(QStringLiteral("Sender Search")); break;
        case 7: set_caption(QStringLiteral("Cold Search")); break;
        case 303: set_caption(QStringLiteral("Agent")); break;
        default: set_caption(QStringLiteral("Client Searching")); break;
        }
    }
    after_load();
}

void PartySearchForm::Form_Activate() {
    link_check.set_visible(party_kind() == 2);
    fill_city_list();
    txt_name.set_focus();
}

void PartySearchForm::Form_KeyDown(int& key_code, int) {
    if (key_code == vbKeyEscape) {
        key_code = 0;
        unload();
    } else if (key_code == vbKeyF3) {
        on_f3();
    }
}

void PartySearchForm::fill_group_list() {
    cmb_acc_group.clear();
    group_codes.clear();
    if (style_.all_groups_entry) {
        cmb_acc_group.add_item(QStringLiteral("<ALL>"));
        group_codes.push_back(QStringLiteral("DD"));
    }
    for (const QSqlRecord& r : db_conn.records(QStringLiteral("Select parnam, ordno from acgroup order by parnam"))) {
        cmb_acc_group.add_item(r.value(0).toString());
        group_codes.push_back(r.value(1).toString());
    }
    if (cmb_acc_group.list_count() > 0) cmb_acc_group.set_list_index(0);
}

void PartySearchForm::fill_city_list() {
    Combo1.clear();
    const auto rows = db_conn.records(QStringLiteral(
        "select DISTINCT NAME AS NAME  from region where length(name) > 0 GROUP BY NAME order by name  "));
    if (style_.all_cities_entry) {
        Combo1.add_item(QStringLiteral("<All>"));
    } else if (!rows.empty()) {
        Combo1.add_item(QStringLiteral("< Add New City ->"));
    }
    for (const QSqlRecord& r : rows) Combo1.add_item(r.value(0).toString());
    if (Combo1.list_count() > 0) Combo1.set_list_index(0);
}

void PartySearchForm::reset_grid() {
    grid_search.clear();
    set_party_grid_heads();
}

void PartySearchForm::shape_grid(int rows, std::initializer_list<std::pair<const char*, int>> heads) {
    grid_search.set_rows(rows);
    grid_search.set_cols(int(heads.size()));
    int c = 0;
    for (const auto& [head, width] : heads) {
        grid_search.set_text_matrix(0, c, QString::fromLatin1(head));
        if (width >= 0) grid_search.set_col_width(c, width);
        ++c;
    }
}

PartyFilter PartySearchForm::party_list_filter() const {
    PartyFilter f;
    f.conditions << QStringLiteral("id > 0");
    const QString name = trim(txt_name.text());
    if (!name.isEmpty()) f.add(QStringLiteral("name like ?"), like_prefix(ucase(name)));
    return f;
}

void PartySearchForm::list_parties(const char* columns, const PartyFilter& f, const QString& order) {
    reset_grid();
    const auto rows = db_conn.records(QStringLiteral("select ") + QLatin1String(columns) +
                                          QStringLiteral(" from tbl_client where ") + f.where() + order,
                                      f.binds);
    grid_search.set_rows(fill_party_rows(grid_search, rows, 0, false) + 3);
}

void PartySearchForm::set_kind_group_code() {
    switch (party_kind()) {
    case 1: kind_group_code = QStringLiteral("C54"); break;
    case 2: kind_group_code = QStringLiteral("C541"); break;
    case 3: kind_group_code = QStringLiteral("J61"); break;
    case 33: kind_group_code = QStringLiteral("J611"); break;
    case 331: kind_group_code = QStringLiteral("J612"); break;
    case 4: kind_group_code = QStringLiteral("C55"); break;
    case 5: kind_group_code = QStringLiteral("C56"); break;
    case 6: kind_group_code = QStringLiteral("C57"); break;
    case 7: kind_group_code = QStringLiteral("C58"); break;
    case 51:
        if (style_.purchase_kinds) kind_group_code = QStringLiteral("C51");
        break;
    case 303:
        if (style_.purchase_kinds) kind_group_code = QStringLiteral("C55");
        break;
    case 99:
        Option1.set_visible(false);
        Option2.set_visible(false);
        if (hides_newadd_for_pick()) newadd.set_visible(false);
        code_auto.set_value(1);
        code_auto_Click();
        code_auto.set_visible(false);
        break;
    default: break;
    }
}

void PartySearchForm::code_auto_Click() {
    const bool manual = code_auto.value() != 1;
    lbl_code.set_visible(manual);
    txt_code.set_visible(manual);
}

void PartySearchForm::link_check_Click() {
    if (link_check.value() != 1) {
        link_list.set_visible(false);
        return;
    }
    link_list.set_visible(true);
    const auto rows =
        style_.link_by_family
            ? db_conn.records(QStringLiteral("select name, code from tbl_client where client_group = 'C541' and "
                                             "family_code = ? order by name"),
                              {parent_party_code})
            : db_conn.records(QStringLiteral("select name, code from tbl_client where client_group = 'C541' order by name "));
    if (rows.empty() && !style_.link_by_family) return;
    link_list.clear();
    link_party_codes.clear();
    for (const QSqlRecord& r : rows) {
        link_list.add_item(r.value(0).toString());
        link_party_codes.push_back(r.value(1).toString());
    }
}

void PartySearchForm::txt_name_KeyDown(int& key_code, int) {
    if (key_code == vbKeyF12) {
        on_f12();
    } else if (key_code == vbKeyReturn) {
        if (cmb_acc_group.visible()) cmb_acc_group.set_focus();
        else Combo1.set_focus();
    }
}

void PartySearchForm::Combo1_KeyDown(int& key_code, int) {
    if (key_code == vbKeyLeft) {
        txt_name.set_focus();
        return;
    }
    if (key_code != vbKeyReturn) return;
    if (Combo1.list_index() == 0) {
        txt_city.set_text(QString());
        if (style_.all_cities_entry) {
            // "<All>": no city to copy; list again from the button.
            focus_newadd();
            return;
        }
        txt_city.set_enabled(true);
        txt_city.set_focus();
    } else {
        txt_city.set_text(Combo1.text());
        focus_newadd();
    }
}

void PartySearchForm::focus_after_change(Control& control) {
    QTimer::singleShot(0, this, [&control] { control.set_focus(); });
}

void PartySearchForm::focus_newadd() {
    if (newadd.visible() && newadd.enabled()) newadd.set_focus();
}

} // namespace tavro
