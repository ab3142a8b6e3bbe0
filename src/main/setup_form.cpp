#include "main/setup_form.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSqlRecord>

#include "core/access_code.h"
#include "core/setup_access.h"
#include "core/state.h"
#include "main/maintenance.h"
#include "main/maintenance_runner.h"
#include "main/parameters.h"
#include "main/tiles.h"
#include "platform/db/db.h"

namespace tavro {

namespace {

int field_index(const QSqlRecord& r, const char* column) {
    for (int i = 0; i < r.count(); ++i)
        if (r.fieldName(i).compare(QLatin1String(column), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Columns that "&Apply" stores as 1 for any ticked or greyed box.
bool stored_as_one_or_zero(const char* column) {
    const QLatin1String c(column);
    return c == QLatin1String("code") || c == QLatin1String("nwt") || c == QLatin1String("agent");
}

// The entry styles, by list index.
const char* const kEntryStyles[] = {"General", "Multi", "Bill", "G+M", "All"};

} // namespace

setup::setup() {
    set_caption(QStringLiteral("Setup Module"));
    lay_out();
    connect_settings();

    Command1.on_click([this] { setup_Command1_Click(); });
    Command4.on_click([this] { setup_Command4_Click(); });
    Command3.on_click([this] { setup_Command3_Click(); });
    Command6.on_click([this] { setup_Command6_Click(); });
    Command7.on_click([this] { setup_Command7_Click(); });
    Command46.on_click([this] { setup_Command46_Click(); });
    Command76.on_click([this] { setup_Command76_Click(); });
}

setup::~setup() {
    if (loaded()) set_setup_watcher({});
}

TAVRO_REGISTER_FORM(setup)

// Every setting control, and the value boxes beside them, write the store when the clerk
// changes them (the store's own writes arrive through mirror() and are not written back).
void setup::connect_settings() {
    for (Control* c : controls()) {
        if (auto* box = qobject_cast<CheckBox*>(c)) {
            box->on_click([this, box] { note_change(*box); });
        } else if (auto* text = qobject_cast<TextBox*>(c)) {
            text->on_change([this, text] { note_change(*text); });
        }
    }
    ent_style.on_click([this] { note_change(ent_style); });
}

QVariant setup::control_value(Control& c) const {
    if (auto* box = qobject_cast<CheckBox*>(&c)) return box->value();
    if (auto* text = qobject_cast<TextBox*>(&c)) return text->text();
    if (auto* combo = qobject_cast<ComboBox*>(&c)) return combo->list_index();
    return {};
}

void setup::note_change(Control& c) {
    if (mirroring_ || !loaded()) return;
    if (&c == &tulai) tulai_edited_ = true;
    set_setup_value(c.name(), control_value(c));
}

void setup::mirror(const QString& name, const QVariant& value) {
    Control* c = control(name);
    if (!c) return;
    ++mirroring_;
    if (auto* box = qobject_cast<CheckBox*>(c)) {
        // A flag outside 0..2 (never written by the program) shows as ticked.
        const int v = value.toInt();
        box->set_value(v < 0 || v > 2 ? 1 : v);
    } else if (auto* text = qobject_cast<TextBox*>(c)) {
        text->set_text(value.toString());
    } else if (auto* combo = qobject_cast<ComboBox*>(c)) {
        // An entry style outside the list counts as "General".
        const int i = value.toInt();
        combo->set_list_index(i >= 0 && i < combo->list_count() ? i : 0);
    }
    --mirroring_;
    // The store holds what the control shows.
    const QVariant shown = control_value(*c);
    if (shown != value && shown.toString() != value.toString()) set_setup_value(name, shown);
}

void setup::Form_Load() {
    tulai_edited_ = false;
    ent_style.clear();
    for (const char* s : kEntryStyles) ent_style.add_item(QLatin1String(s));
    set_setup_watcher([this](const QString& name, const QVariant& value) { mirror(name, value); });
    // The row into the store, and through it into the controls; variant_code and param_mtax too.
    load_setup_values();

    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        QWidget::move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 2);
    }
    if (setup_hide_on_load) hide_form();
}

void setup::Form_Activate() {
    op_frame.set_visible(user_is_admin);
    Frame1.set_visible(user_is_admin);
    const bool voucher_no = variant_code == QLatin1String("ZU") || variant_code == QLatin1String("VQD");
    Label2.set_caption(voucher_no ? QStringLiteral("voc No") : QStringLiteral("tulai"));
}

void setup::Form_Unload(int& cancel) {
    (void)cancel;
    set_setup_watcher({});
    // The next reader sees the table again (the form re-created from it, unseen); when the table
    // cannot be read, the settings in force stay and the clerk is told.
    if (db_conn.is_open()) {
        try {
            reload_setup_values();
        } catch (const std::exception& e) {
            msg_box(QStringLiteral("The settings could not be read again; the settings in use are kept.\n") +
                        QString::fromLocal8Bit(e.what()),
                    vbOKOnly, vbExclamation, QStringLiteral("Settings"));
        }
    } else {
        clear_setup_values();
    }
}

void setup::store_settings() {
    db_conn.transaction([this] {
        const auto rows = db_conn.records(QStringLiteral("select * from setup limit 1 for update"));
        const QSqlRecord shape = rows.empty() ? db_conn.query(QStringLiteral("select * from setup limit 0")).record()
                                              : rows.front();
        QStringList columns;
        QVariantList values;
        auto add = [&](const SetupColumn& col) {
            Control* c = control(QLatin1String(col.control));
            if (!c || field_index(shape, col.column) < 0) return;
            // The receipt number is advanced and stored by the collection desks while the form
            // is loaded: keep the table's number unless the clerk changed it here.
            if (QLatin1String(col.column) == QLatin1String("tulai_chg") && !tulai_edited_ && !rows.empty()) return;
            QVariant v = control_value(*c);
            if (stored_as_one_or_zero(col.column)) v = v.toInt() != 0 ? 1 : 0;
            columns << QLatin1String(col.column);
            values << v;
        };
        for (const SetupColumn& col : setup_columns()) add(col);
        for (const SetupColumn& col : setup_optional_columns()) add(col);
        if (columns.isEmpty()) return;

        QStringList quoted;
        for (const QString& c : columns) quoted << quoted_identifier(c);
        if (rows.empty()) {
            db_conn.execute(QStringLiteral("insert into setup (%1) values (%2)")
                                .arg(quoted.join(QStringLiteral(", ")),
                                     QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                            values);
        } else {
            QStringList sets;
            for (const QString& q : quoted) sets << q + QStringLiteral(" = ?");
            db_conn.execute(QStringLiteral("update setup set %1 limit 1").arg(sets.join(QStringLiteral(", "))), values);
        }
    });
}

void setup::setup_Command1_Click() {
    store_settings();
    msg_box(QStringLiteral("Applied"), vbOKOnly, vbInformation, QStringLiteral("System Parameters"));
    unload();
}

void setup::setup_Command4_Click() { unload(); }

void setup::setup_Command3_Click() {
    if (ask_access_code()) tiles::open_screen(QStringLiteral("data_corrupt"), Command3.caption());
}

void setup::setup_Command6_Click() { tiles::open_screen(QStringLiteral("error"), Command6.caption()); }

void setup::setup_Command7_Click() {
    // The merge rewrites every firm's party codes: for the administrator with the code only.
    if (maintenance::operator_allowed()) tiles::open_screen(QStringLiteral("merge"), Command7.caption());
    unload();
}

void setup::setup_Command46_Click() { tiles::open_screen(QStringLiteral("frm_parameter"), Command46.caption()); }

void setup::setup_Command76_Click() { update_user_charge(nuser.text()); }

void setup::run_maintenance(CommandButton& b) {
    if (!run_maintenance_action(b.name())) msg_box(tiles::not_available_text(b.caption()));
}

} // namespace tavro
