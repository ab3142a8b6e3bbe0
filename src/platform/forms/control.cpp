#include "platform/forms/control.h"

#include "platform/db/db.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/form.h"
#include "platform/text/vb.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace tavro {

QColor to_qcolor(int colour)
{
    return QColor(colour & 255, (colour >> 8) & 255, (colour >> 16) & 255);
}

int from_qcolor(const QColor& colour)
{
    return rgb(colour.red(), colour.green(), colour.blue());
}

namespace {
int handler_depth = 0;

std::vector<QPointer<QObject>>& waiting_deletion()
{
    static std::vector<QPointer<QObject>> list;
    return list;
}
} // namespace

HandlerScope::HandlerScope() { ++handler_depth; }

HandlerScope::~HandlerScope()
{
    if (--handler_depth > 0) return;
    // The outermost handler has returned: what it unloaded goes when control is back in the
    // event loop (deleteLater posted here is not run by a loop that a later handler opens
    // at this level, only by the one dispatching now or an outer one).
    auto list = std::move(waiting_deletion());
    waiting_deletion().clear();
    for (const QPointer<QObject>& o : list)
        if (o) o->deleteLater();
}

bool HandlerScope::active() { return handler_depth > 0; }

void delete_when_idle(QObject* obj)
{
    if (!obj) return;
    if (handler_depth > 0)
        waiting_deletion().emplace_back(obj);
    else
        obj->deleteLater();
}

bool run_guarded(const std::function<void()>& handler)
{
    if (!handler) return true;
    HandlerScope scope;
    try {
        handler();
        return true;
    } catch (const UnexpectedDialog&) {
        throw;   // a test's script is wrong: let it stop the test loudly
    } catch (const DbError& e) {
        show_error(e.number(), e.text());
    } catch (const VbError& e) {
        show_error(e.number(), e.text());
    } catch (const std::exception& e) {
        show_error(0, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        show_error(0, QStringLiteral("Unknown error"));
    }
    return false;
}

namespace detail {

// The old key code of a Qt key event (0 when it has none).
int vb_key_code(const QKeyEvent* e)
{
    const int k = e->key();
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return keypad ? vbKeyNumpad0 + (k - Qt::Key_0) : k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return vbKeyF1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Return: case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Tab: case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_Pause: return vbKeyPause;
    case Qt::Key_Asterisk: return keypad ? vbKeyMultiply : 56;
    case Qt::Key_Plus: return keypad ? vbKeyAdd : 187;
    case Qt::Key_Minus: return keypad ? vbKeySubtract : 189;
    case Qt::Key_Period: return keypad ? vbKeyDecimal : 190;
    case Qt::Key_Slash: return keypad ? vbKeyDivide : 191;
    // Shifted digits keep their digit's code, punctuation the keyboard's codes.
    case Qt::Key_Exclam: return 49;
    case Qt::Key_At: return 50;
    case Qt::Key_NumberSign: return 51;
    case Qt::Key_Dollar: return 52;
    case Qt::Key_Percent: return 53;
    case Qt::Key_AsciiCircum: return 54;
    case Qt::Key_Ampersand: return 55;
    case Qt::Key_ParenLeft: return 57;
    case Qt::Key_ParenRight: return 48;
    case Qt::Key_Semicolon: case Qt::Key_Colon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma: case Qt::Key_Less: return 188;
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Greater: return 190;
    case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash: case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return 222;
    default: return 0;
    }
}

int vb_shift(Qt::KeyboardModifiers m)
{
    return ((m & Qt::ShiftModifier) ? vbShiftMask : 0) | ((m & Qt::ControlModifier) ? vbCtrlMask : 0)
        | ((m & Qt::AltModifier) ? vbAltMask : 0);
}

// The character code that KeyPress sees for a key (0: no KeyPress for this key).
int vb_key_ascii(const QKeyEvent* e, int key_code)
{
    switch (key_code) {
    case vbKeyReturn: return 13;
    case vbKeyEscape: return 27;
    case vbKeyBack: return 8;
    case vbKeyTab: case vbKeyDelete: case vbKeyInsert: case vbKeyHome: case vbKeyEnd:
    case vbKeyPageUp: case vbKeyPageDown: case vbKeyLeft: case vbKeyRight: case vbKeyUp: case vbKeyDown:
        return 0;
    default: break;
    }
    if (key_code >= vbKeyF1 && key_code <= vbKeyF12) return 0;
    if ((e->modifiers() & Qt::ControlModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
        return e->key() - Qt::Key_A + 1;
    if (e->modifiers() & Qt::AltModifier) return 0;
    const QString t = e->text();
    if (t.isEmpty()) return 0;
    const int c = t.at(0).unicode();
    return (c >= 32 && c != 127) ? c : 0;
}

} // namespace detail

namespace {
using detail::vb_key_code;
using detail::vb_shift;
using detail::vb_key_ascii;

int vb_button(Qt::MouseButtons b)
{
    return ((b & Qt::LeftButton) ? vbLeftButton : 0) | ((b & Qt::RightButton) ? vbRightButton : 0)
        | ((b & Qt::MiddleButton) ? vbMiddleButton : 0);
}

// A drop-down list opening, a message box or another window taking the keyboard and giving it
// back is not a change of the focused control on the form; the first focus a window gives is.
bool counts_as_focus_in(const QFocusEvent* e, const Control* c, const Form* form)
{
    if (e->reason() == Qt::PopupFocusReason) return false;
    if (e->reason() == Qt::ActiveWindowFocusReason) return form && form->logical_focus() != c;
    return true;
}

bool counts_as_focus_out(const QFocusEvent* e)
{
    return e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason;
}

// The control that wraps a widget (its main widget only).
const char* const kControlProperty = "tavro_control";

Control* control_of(const QWidget* w)
{
    return qobject_cast<Control*>(w->property(kControlProperty).value<QObject*>());
}

// >0 while a control deletes its widget: focus moves that the deletion causes are no clerk's
// moves, and no handler runs for them (the form may be half destroyed).
int widgets_going = 0;

} // namespace

Control::Control(Form* form, const QString& name, QWidget* widget) : form_(form), widget_(widget)
{
    setObjectName(name);
    if (widget_) {
        widget_->setObjectName(name);
        widget_->setProperty(kControlProperty, QVariant::fromValue<QObject*>(this));
        widget_->installEventFilter(this);
        back_color_ = from_qcolor(widget_->palette().color(QPalette::Window));
        fore_color_ = from_qcolor(widget_->palette().color(QPalette::WindowText));
    }
    if (form_) form_->add_control(this);
}

Control::~Control()
{
    if (form_) form_->remove_control(this);
    if (!widget_) return;
    QWidget* w = widget_.data();
    // Widgets of other controls laid out inside this one (a frame's or a tab page's fields) go
    // with it, whatever order the controls are destroyed in: their controls let go of them first.
    for (QWidget* inner : w->findChildren<QWidget*>())
        if (Control* c = control_of(inner); c && c != this && c->widget_ == inner) c->release_widget();
    release_widget();
    ++widgets_going;
    delete w;
    --widgets_going;
}

void Control::release_widget()
{
    for (const QPointer<QWidget>& x : watched_)
        if (x) x->removeEventFilter(this);
    watched_.clear();
    if (widget_) {
        widget_->removeEventFilter(this);
        widget_->setProperty(kControlProperty, QVariant());
        // Nothing the widget or its parts signal from now on (while being destroyed) reaches
        // this control's handlers.
        QObject::disconnect(widget_, nullptr, this, nullptr);
        for (QObject* part : widget_->findChildren<QObject*>()) QObject::disconnect(part, nullptr, this, nullptr);
    }
    widget_ = nullptr;
    if (form_ && form_->logical_focus_ == this) form_->logical_focus_ = nullptr;
}

void Control::set_name(const QString& name)
{
    setObjectName(name);
    if (widget_) widget_->setObjectName(name);
}

void Control::watch(QWidget* w)
{
    if (!w) return;
    w->installEventFilter(this);
    watched_.push_back(w);
}

bool Control::owns(QWidget* w) const
{
    if (!w || !widget_) return false;
    if (w == widget_ || widget_->isAncestorOf(w)) return true;
    // The control's own drop-down window (a combo's list) is part of it.
    for (const QPointer<QWidget>& x : watched_)
        if (x && (x == w || x->isAncestorOf(w) || (x->window() != widget_->window() && x->window()->isAncestorOf(w))))
            return true;
    return false;
}

bool Control::enabled() const { return widget_->isEnabled(); }
void Control::set_enabled(bool on) { widget_->setEnabled(on); }

bool Control::visible() const
{
    return !(widget_->testAttribute(Qt::WA_WState_ExplicitShowHide) && widget_->testAttribute(Qt::WA_WState_Hidden));
}

void Control::set_visible(bool on) { widget_->setVisible(on); }

void Control::set_back_color(int colour)
{
    back_color_ = colour;
    apply_colours();
}

void Control::set_fore_color(int colour)
{
    fore_color_ = colour;
    apply_colours();
}

void Control::apply_colours()
{
    QPalette pal = widget_->palette();
    pal.setColor(QPalette::Window, to_qcolor(back_color_));
    pal.setColor(QPalette::Base, to_qcolor(back_color_));
    pal.setColor(QPalette::WindowText, to_qcolor(fore_color_));
    pal.setColor(QPalette::Text, to_qcolor(fore_color_));
    widget_->setPalette(pal);
    widget_->setAutoFillBackground(true);
}

bool Control::font_bold() const { return widget_->font().bold(); }
void Control::set_font_bold(bool on)
{
    QFont f = widget_->font();
    f.setBold(on);
    widget_->setFont(f);
}
double Control::font_size() const { return widget_->font().pointSizeF(); }
void Control::set_font_size(double points)
{
    QFont f = widget_->font();
    if (points > 0) f.setPointSizeF(points);
    widget_->setFont(f);
}
QString Control::font_name() const { return widget_->font().family(); }
void Control::set_font_name(const QString& family)
{
    QFont f = widget_->font();
    f.setFamily(family);
    widget_->setFont(f);
}

bool Control::tab_stop() const { return widget_->focusPolicy() & Qt::TabFocus; }
void Control::set_tab_stop(bool on) { widget_->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }
QString Control::tool_tip() const { return widget_->toolTip(); }
void Control::set_tool_tip(const QString& text) { widget_->setToolTip(text); }

int Control::left() const { return px_to_twips(widget_->x()); }
int Control::top() const { return px_to_twips(widget_->y()); }
int Control::width() const { return px_to_twips(widget_->width()); }
int Control::height() const { return px_to_twips(widget_->height()); }
void Control::set_left(int twips) { widget_->move(twips_to_px(twips), widget_->y()); }
void Control::set_top(int twips) { widget_->move(widget_->x(), twips_to_px(twips)); }
void Control::set_width(int twips) { widget_->resize(twips_to_px(twips), widget_->height()); }
void Control::set_height(int twips) { widget_->resize(widget_->width(), twips_to_px(twips)); }

void Control::move(int left_twips, int top_twips, int width_twips, int height_twips)
{
    widget_->move(twips_to_px(left_twips), twips_to_px(top_twips));
    if (width_twips >= 0 || height_twips >= 0)
        widget_->resize(width_twips >= 0 ? twips_to_px(width_twips) : widget_->width(),
                        height_twips >= 0 ? twips_to_px(height_twips) : widget_->height());
}

void Control::take_focus(Qt::FocusReason reason)
{
    if (!widget_->isEnabled() || !widget_->isVisibleTo(widget_->window())) return;
    QWidget* win = widget_->window();
    if (win->isVisible() && !win->isActiveWindow()) win->activateWindow();
    widget_->setFocus(reason);
}

bool Control::has_focus() const
{
    QWidget* f = QApplication::focusWidget();
    return f && (f == widget_ || widget_->isAncestorOf(f) || f->focusProxy() == widget_);
}

bool Control::focus_colours() const
{
    if (focus_colours_ >= 0) return focus_colours_ == 1;
    return default_focus_colours() && (!form_ || form_->focus_colours());
}

void Control::fire(const Handler& h)
{
    if (h) run_guarded(h);
}

void Control::deliver(QObject* target, QEvent* event)
{
    const bool was = in_delivery_;
    in_delivery_ = true;
    QCoreApplication::sendEvent(target, event);
    in_delivery_ = was;
}

bool Control::eventFilter(QObject* watched, QEvent* event)
{
    if (widgets_going) return false;
    // A form that was unloaded and waits to be freed runs no more handlers.
    if (form_ && form_->discarded()) return false;
    HandlerScope scope;
    // A key being delivered may move the focus (Tab): that move is seen like any other, but the
    // key itself reaches the widget untouched.
    const QEvent::Type type = event->type();
    if (in_delivery_ && type != QEvent::FocusIn && type != QEvent::FocusOut) return false;
    switch (type) {
    case QEvent::FocusIn:
        if (watched == widget_ && counts_as_focus_in(static_cast<QFocusEvent*>(event), this, form_)) {
            // The control that had the focus before a message box or another window took it may
            // never get it back (the focus comes back to this one, or a click landed here while
            // the form was inactive): it leaves now, before this one enters.
            if (Control* before = form_ ? form_->logical_focus_ : nullptr; before && before != this) {
                QPointer<Control> self(this);
                before->raise_lost_focus();
                if (!self || !has_focus()) return false;   // its LostFocus sent the focus elsewhere
            }
            if (form_) form_->logical_focus_ = this;
            if (focus_colours()) set_back_color(vbYellow);
            got_focus_hook();
            fire(got_focus_);
        }
        return false;
    case QEvent::FocusOut:
        // A control whose place another already took (see FocusIn) has had its LostFocus.
        if (watched == widget_ && counts_as_focus_out(static_cast<QFocusEvent*>(event)) && !owns(QApplication::focusWidget())
            && !(form_ && form_->logical_focus_ && form_->logical_focus_ != this))
            raise_lost_focus();
        return false;
    case QEvent::ShortcutOverride: {
        // Keys the handlers must see are not taken as shortcuts by anyone else first.
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter || ke->key() == Qt::Key_Escape) {
            ke->accept();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress:
        return handle_key_press(watched, event);
    case QEvent::KeyRelease:
        return handle_key_release(event);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick:
        return handle_mouse(event);
    default:
        return false;
    }
}

void Control::raise_lost_focus()
{
    if (form_ && form_->logical_focus_ == this) form_->logical_focus_ = nullptr;
    if (focus_colours()) set_back_color(vbWhite);
    lost_focus_hook();
    fire(lost_focus_);
}

bool Control::handle_key_press(QObject* target, QEvent* event)
{
    auto* ke = static_cast<QKeyEvent*>(event);
    const int original_code = vb_key_code(ke);
    int code = original_code;
    const int shift = vb_shift(ke->modifiers());
    QPointer<Control> self(this);
    Form* f = form_;
    QPointer<Form> form_alive(f);
    if (f) f->begin_key();
    if (f && original_code == vbKeyReturn && shift == 0 && f->enter_moves_
        && std::find(f->flow_.begin(), f->flow_.end(), this) != f->flow_.end())
        f->tab_pending_ = true;

    const bool taken = pre_key_hook(original_code, shift);
    bool consumed = false;
    if (code) {
        if (f && f->key_preview_) f->key_down_preview(code, shift);
        if (self && code && key_down_) run_guarded([&] { key_down_(code, shift); });
        consumed = (code == 0);
    }
    if (!self) {   // a handler destroyed the control
        if (form_alive) form_alive->end_key(original_code, nullptr, true);
        event->accept();
        return true;
    }
    int ascii = consumed ? 0 : vb_key_ascii(ke, original_code);
    const int original_ascii = ascii;
    if (ascii) {
        if (f && f->key_preview_) f->key_press_preview(ascii);
        if (self && ascii && key_press_) run_guarded([&] { key_press_(ascii); });
        if (ascii == 0) consumed = true;
    }
    if (!self) {
        if (form_alive) form_alive->end_key(original_code, nullptr, true);
        event->accept();
        return true;
    }
    if (taken) {
        consumed = true;
    } else if (!consumed && !key_hook(original_code, shift)) {
        if (ascii != original_ascii && ascii >= 32) {
            // The handler changed the character: type that one instead.
            const QChar ch(ascii);
            const int key = ch.toUpper().unicode() >= 'A' && ch.toUpper().unicode() <= 'Z'
                ? int(Qt::Key_A + (ch.toUpper().unicode() - 'A')) : int(ch.unicode());
            QKeyEvent replaced(QEvent::KeyPress, key, ke->modifiers() & ~Qt::ShiftModifier, QString(ch));
            deliver(target, &replaced);
        } else {
            deliver(target, event);
        }
    } else if (!consumed) {
        consumed = true;   // the control took the key itself
    }
    if (form_alive) form_alive->end_key(original_code, self ? this : nullptr, consumed);
    event->accept();   // handled here: not passed on to the parents
    return true;
}

bool Control::handle_key_release(QEvent* event)
{
    auto* ke = static_cast<QKeyEvent*>(event);
    int code = vb_key_code(ke);
    if (!code) return false;
    const int shift = vb_shift(ke->modifiers());
    QPointer<Control> self(this);
    if (form_ && form_->key_preview_) form_->key_up_preview(code, shift);
    if (self && code && key_up_) run_guarded([&] { key_up_(code, shift); });
    if (!self || code == 0) {
        event->accept();
        return true;
    }
    return false;
}

bool Control::handle_mouse(QEvent* event)
{
    auto* me = static_cast<QMouseEvent*>(event);
    const int shift = vb_shift(me->modifiers());
    const int x = px_to_twips(int(me->position().x()));
    const int y = px_to_twips(int(me->position().y()));
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse_down_) run_guarded([&] { mouse_down_(vb_button(me->button()), shift, x, y); });
        break;
    case QEvent::MouseButtonRelease:
        if (mouse_up_) run_guarded([&] { mouse_up_(vb_button(me->button()), shift, x, y); });
        if (click_on_release_ && me->button() == Qt::LeftButton && widget_
            && widget_->rect().contains(me->position().toPoint()))
            fire(click_);
        break;
    case QEvent::MouseButtonDblClick:
        if (dbl_click_on_mouse_ && me->button() == Qt::LeftButton) fire(dbl_click_);
        break;
    case QEvent::MouseMove:
        if (mouse_move_) run_guarded([&] { mouse_move_(vb_button(me->buttons()), shift, x, y); });
        break;
    default:
        break;
    }
    return false;
}

} // namespace tavro
