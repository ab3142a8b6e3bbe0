#pragma once
// The base of every control of the kit: a Qt widget wrapped with the members and events that the
// screens use, in the old platform's terms (integer colours, twips, key codes, KeyAscii).
//
// A screen declares its controls as members of its Form, named as the screen names them:
//     TextBox txt_qty{this, "txt_qty"};
// and connects handlers tersely:
//     txt_qty.on_key_press([this](int& k) { txt_qty_KeyPress(k); });
// A control converts to QWidget*, so it goes straight into a Qt layout: grid->addWidget(txt_qty, 0, 1).
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <vector>

namespace tavro {

class Form;

// Old colour values: blue-green-red order in one integer (65535 yellow, 255 red).
inline constexpr int vbBlack = 0;
inline constexpr int vbRed = 255;
inline constexpr int vbGreen = 65280;
inline constexpr int vbYellow = 65535;
inline constexpr int vbBlue = 16711680;
inline constexpr int vbMagenta = 16711935;
inline constexpr int vbCyan = 16776960;
inline constexpr int vbWhite = 16777215;
constexpr int rgb(int r, int g, int b) { return (r & 255) | ((g & 255) << 8) | ((b & 255) << 16); }
QColor to_qcolor(int colour);
int from_qcolor(const QColor& colour);

// Twips: 15 to a pixel at normal density.
inline constexpr int kTwipsPerPixel = 15;
constexpr int twips_to_px(int twips) { return twips / kTwipsPerPixel; }
constexpr int px_to_twips(int px) { return px * kTwipsPerPixel; }

// Key codes as the old KeyDown/KeyUp handlers see them (letters are their capital's code,
// digits 48..57, whatever the shift state).
enum VbKey {
    vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyShift = 16, vbKeyControl = 17, vbKeyMenu = 18,
    vbKeyPause = 19, vbKeyEscape = 27, vbKeySpace = 32, vbKeyPageUp = 33, vbKeyPageDown = 34,
    vbKeyEnd = 35, vbKeyHome = 36, vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40,
    vbKeyInsert = 45, vbKeyDelete = 46, vbKey0 = 48, vbKey9 = 57, vbKeyA = 65, vbKeyZ = 90,
    vbKeyNumpad0 = 96, vbKeyNumpad9 = 105, vbKeyMultiply = 106, vbKeyAdd = 107, vbKeySubtract = 109,
    vbKeyDecimal = 110, vbKeyDivide = 111,
    vbKeyF1 = 112, vbKeyF2, vbKeyF3, vbKeyF4, vbKeyF5, vbKeyF6, vbKeyF7, vbKeyF8, vbKeyF9, vbKeyF10,
    vbKeyF11, vbKeyF12
};
// The Shift argument of KeyDown/KeyUp/mouse events.
enum VbShift { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };
// Mouse buttons of the mouse events.
enum VbButton { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
// Text alignment of text boxes, labels and grid columns.
enum VbAlign { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };

// Runs one event handler. An exception escaping it (a database error, an old run-time error, any
// std::exception) ends the operation with one message through show_error; the program carries on.
// Returns false when the handler threw.
bool run_guarded(const std::function<void()>& handler);

// Marks code of the kit or of a screen running on behalf of an event (a handler, the kit's own
// event routing). While any such code is on the stack, a form unloaded there is kept alive: it
// goes once the outermost of them has returned, so no handler ever runs on a freed form, however
// many message boxes or nested event loops it opens after the unload.
class HandlerScope {
public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
    // True while any handler is running.
    static bool active();
};
// Deletes obj once no handler is running (at once from the event loop when none is).
void delete_when_idle(QObject* obj);

using Handler = std::function<void()>;
using KeyHandler = std::function<void(int& key_code, int shift)>;
using KeyPressHandler = std::function<void(int& key_ascii)>;
using MouseHandler = std::function<void(int button, int shift, int x_twips, int y_twips)>;

class Control : public QObject {
    Q_OBJECT
public:
    // form may be null for a control that lives outside a form (tests).
    Control(Form* form, const QString& name, QWidget* widget);
    ~Control() override;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    QWidget* widget() const { return widget_; }
    operator QWidget*() const { return widget_; }
    Form* form() const { return form_; }

    QString name() const { return objectName(); }
    void set_name(const QString& name);

    bool enabled() const;
    void set_enabled(bool on);
    // Visible as the old property: the control's own flag, whether or not its form is shown.
    bool visible() const;
    void set_visible(bool on);
    int back_color() const { return back_color_; }
    virtual void set_back_color(int colour);
    int fore_color() const { return fore_color_; }
    virtual void set_fore_color(int colour);
    bool font_bold() const;
    void set_font_bold(bool on);
    double font_size() const;
    void set_font_size(double points);
    QString font_name() const;
    void set_font_name(const QString& family);
    // The old tab order: controls given an index are visited in index order (set before the form
    // is shown; the declaration order stands otherwise). Enter follows the form's flow, not this.
    int tab_index() const { return tab_index_ < 0 ? 0 : tab_index_; }
    void set_tab_index(int index) { tab_index_ = std::max(0, index); }
    bool has_tab_index() const { return tab_index_ >= 0; }
    bool tab_stop() const;
    void set_tab_stop(bool on);
    QString tool_tip() const;
    void set_tool_tip(const QString& text);
    QVariant tag() const { return tag_; }
    void set_tag(const QVariant& value) { tag_ = value; }
    // Position and size in twips, relative to the parent widget.
    int left() const;
    int top() const;
    int width() const;
    int height() const;
    void set_left(int twips);
    void set_top(int twips);
    void set_width(int twips);
    void set_height(int twips);
    void move(int left_twips, int top_twips, int width_twips = -1, int height_twips = -1);

    // Gives the keyboard focus to the control (and activates its window). A hidden or disabled
    // control cannot take it: nothing happens.
    void set_focus() { take_focus(Qt::OtherFocusReason); }
    bool has_focus() const;
    // Whether this control turns yellow when it takes the focus and white when it leaves
    // (text boxes, combos and masked boxes do, unless the form or the control turns it off).
    bool focus_colours() const;
    void set_focus_colours(bool on) { focus_colours_ = on ? 1 : 0; }

    // Events. One handler per event; connecting again replaces it.
    void on_got_focus(Handler h) { got_focus_ = std::move(h); }
    void on_lost_focus(Handler h) { lost_focus_ = std::move(h); }
    // key_code set to 0 by a handler swallows the key (no KeyPress, the control does not see it).
    void on_key_down(KeyHandler h) { key_down_ = std::move(h); }
    void on_key_up(KeyHandler h) { key_up_ = std::move(h); }
    // key_ascii set to 0 swallows the character; set to another code, that character is typed.
    void on_key_press(KeyPressHandler h) { key_press_ = std::move(h); }
    void on_click(Handler h) { click_ = std::move(h); }
    void on_change(Handler h) { change_ = std::move(h); }
    void on_dbl_click(Handler h) { dbl_click_ = std::move(h); }
    void on_mouse_down(MouseHandler h) { mouse_down_ = std::move(h); }
    void on_mouse_up(MouseHandler h) { mouse_up_ = std::move(h); }
    void on_mouse_move(MouseHandler h) { mouse_move_ = std::move(h); }

    // Raise an event from code, as the control would (guarded like any event).
    void raise_click() { fire(click_); }
    void raise_change() { fire(change_); }
    void raise_dbl_click() { fire(dbl_click_); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Watch one more widget of the control (a combo's drop-down list, a grid's viewport):
    // its key, focus and mouse events count as the control's.
    void watch(QWidget* w);
    void fire(const Handler& h);
    // The widget's colour roles that back_color paints (Base for inputs, Window otherwise).
    virtual void apply_colours();
    // Hooks for the derived controls, called around the events (not guarded: keep them small).
    virtual void got_focus_hook() {}
    virtual void lost_focus_hook() {}
    // Called before the handlers see a key; return true when the control has dealt with it (the
    // handlers still run, the widget does not get it).
    virtual bool pre_key_hook(int key_code, int shift) { (void)key_code; (void)shift; return false; }
    // Called for a key press that the handlers let through, before the widget sees it; return
    // true to consume it.
    virtual bool key_hook(int key_code, int shift) { (void)key_code; (void)shift; return false; }
    virtual bool default_focus_colours() const { return false; }
    // Delivers a key event to the widget (through the widget's own handling).
    virtual void deliver(QObject* target, QEvent* event);

    Form* form_ = nullptr;
    QPointer<QWidget> widget_;
    Handler got_focus_, lost_focus_, click_, change_, dbl_click_;
    KeyHandler key_down_, key_up_;
    KeyPressHandler key_press_;
    MouseHandler mouse_down_, mouse_up_, mouse_move_;
    int back_color_ = vbWhite;
    int fore_color_ = vbBlack;
    int tab_index_ = -1;   // -1: never given
    int focus_colours_ = -1;   // -1: as the control kind and the form decide
    QVariant tag_;
    bool click_on_release_ = false;   // Click from a mouse release (labels, pictures, frames)
    bool dbl_click_on_mouse_ = true;  // DblClick from the mouse's double click

    // Whether a widget is part of this control (its widget, children, or watched widgets).
    bool owns(QWidget* w) const;

private:
    // Focus as by a Tab key (the flow's moves): a text box's text is then all selected.
    void take_focus(Qt::FocusReason reason);
    std::vector<QPointer<QWidget>> watched_;
    bool handle_key_press(QObject* target, QEvent* event);
    bool handle_key_release(QEvent* event);
    bool handle_mouse(QEvent* event);
    // White again, LostFocus; the form's focus is nobody's until the next control takes it.
    void raise_lost_focus();
    // Lets go of the widget without deleting it (another control is deleting it): no event of
    // it reaches this control any more, and widget() is null from then on.
    void release_widget();
    bool in_delivery_ = false;
    friend class Form;
};

} // namespace tavro
