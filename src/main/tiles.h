#pragma once
// The tile menu of the main window: how a tile opens its screen (presets, properties set on the
// screen before it shows, the screen through the form registry), and the table of every tile of
// the menu with its caption and actions.
#include <QString>
#include <functional>
#include <vector>

namespace tavro {

class Form;
class frm_main;

namespace tiles {

// "<caption> is not available in this version", with the caption's access-key marks removed.
QString not_available_text(const QString& caption);
// The caption as the clerk reads it: "&" marks removed ("&&" stays one "&"), blanks trimmed.
QString plain_caption(const QString& caption);

// Entry presets X: entry_table := X, sell_from_arrival := False, sell_packing := empty text.
void entry_presets(const QString& table);
// The same, with the target form's border style set to fixed single between sell_from_arrival
// and sell_packing (touching the form loads it, so its Form_Load sees the presets so far).
// Returns false (with the message) when the form is not in this version.
bool entry_presets_with_border(const QString& table, const QString& form, const QString& caption);

// Opens a screen through the form registry, modeless: before_show runs on the form's instance
// first (setting a property of a form that is not loaded loads it); load_first loads it
// explicitly before that ("loads and shows"). A screen not in this version shows the message
// not_available_text(caption) and returns false.
bool open_screen(const QString& form, const QString& caption,
                 const std::function<void(Form&)>& before_show = {}, bool load_first = false);

// Helpers for before_show: a control of the target by name (ignored when the target has none);
// captions are set with core's set_control_caption(Form&, ...).
void set_control_visible(Form& form, const QString& control, bool visible);

// A readable name of the screens that the special logins open, for the message.
QString screen_title(const QString& form);

// One tile of the menu: a picture with a caption label under it (either may be absent), in one
// of the frames of the main window. An action left empty does nothing ("no action").
using Action = std::function<void(frm_main&)>;
struct TileDef {
    QString frame;          // menu_left, low_frame, master_frame, daily_transactions, ...
    QString picture;        // Image control name, or empty
    QString label;          // caption label name, or empty
    QString caption;
    Action picture_action;
    Action label_action;
    bool hidden = false;    // hidden from the start
};
const std::vector<TileDef>& tile_table();

} // namespace tiles
} // namespace tavro
