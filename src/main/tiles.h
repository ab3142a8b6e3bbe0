#pragma once
// The tile menu of the main window: how a tile opens its screen (presets, properties set on the
// screen before it shows, the screen through the form registry), and the table of every tile of
// the menu with its caption and actions.
#include <QString>
#include <QStringList>
#include <functional>
#include <type_traits>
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

// One tile of the menu: a picture with a caption under it, in one of the frames of the main
// window. The picture and the caption label are controls of the window when named; a tile without
// a label control still shows its caption. An action left empty does nothing ("no action").
using Action = std::function<void(frm_main&)>;
// An action and the screens (registered form names) it may open; none: it opens no screen
// (switches a frame, quits, ...).
struct Act {
    Act() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Act>>>
    Act(F&& f, QStringList opens = {}) : run(std::forward<F>(f)), screens(std::move(opens)) {}
    Action run;
    QStringList screens;
};
struct TileDef {
    QString frame;          // menu_left, low_frame, master_frame, daily_transactions, ...
    QString picture;        // Image control name, or empty
    QString label;          // caption label name, or empty
    QString caption;
    Action picture_action;
    Action label_action;
    bool hidden = false;    // hidden from the start
    QStringList screens;    // what the tile opens (empty: nothing that could be missing)
};
const std::vector<TileDef>& tile_table();
// Whether the tile can open its screen in this version (a tile that opens no screen can).
bool tile_available(const TileDef& tile);
// The action of the whole tile (a click on it outside its caption, Enter): the picture's, or the
// caption's where the picture has none.
Action tile_action(const TileDef& tile);

} // namespace tiles
} // namespace tavro
