#include "platform/forms/form.h"

#include "platform/forms/controls.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <algorithm>

namespace tavro {

namespace {

std::vector<QPointer<Form>>& loaded_list()
{
    static std::vector<QPointer<Form>> list;
    return list;
}

// The form whose Form_Activate ran last (Activate runs again only when another form was active
// in between, or the form was hidden).
QPointer<Form>& last_active()
{
    static QPointer<Form> form;
    return form;
}

} // namespace

std::vector<Form*> loaded_forms()
{
    std::vector<Form*> out;
    for (const auto& f : loaded_list())
        if (f && f->loaded()) out.push_back(f.data());
    return out;
}

Form::Form(QWidget* parent) : QWidget(parent, parent ? Qt::Widget : Qt::Window)
{
    back_color_ = from_qcolor(palette().color(QPalette::Window));
}

Form::~Form()
{
    detail::forget_instance(this);
    if (modal_loop_) modal_loop_->quit();
    auto& list = loaded_list();
    list.erase(std::remove(list.begin(), list.end(), QPointer<Form>(this)), list.end());
    // Controls that outlive the form (not members) must not call back into it.
    for (Control* c : controls_) c->form_ = nullptr;
}

void Form::add_control(Control* c) { controls_.push_back(c); }

void Form::remove_control(Control* c)
{
    if (logical_focus_ == c) logical_focus_ = nullptr;
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
    flow_.erase(std::remove(flow_.begin(), flow_.end(), c), flow_.end());
}

Control* Form::control(const QString& name) const
{
    for (Control* c : controls_)
        if (c->name().compare(name, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

void Form::load()
{
    if (loaded_) return;
    loaded_ = true;
    auto& list = loaded_list();
    list.erase(std::remove(list.begin(), list.end(), QPointer<Form>()), list.end());
    list.emplace_back(this);
    run_guarded([this] { Form_Load(); });
}

void Form::show_form(bool modal)
{
    QPointer<Form> self(this);
    load();
    if (!self || !loaded_) return;   // Form_Load unloaded it
    if (isVisible()) {
        bring_to_front();
        note_activated();
        return;
    }
    apply_tab_order();
    if (modal) setWindowModality(Qt::ApplicationModal);
    show();
    bring_to_front();
    if (!self) return;
    note_activated();
    if (!modal || !self || !isVisible()) return;
    QEventLoop loop;
    modal_loop_ = &loop;
    loop.exec();
    if (self) {
        modal_loop_ = nullptr;
        setWindowModality(Qt::NonModal);
    }
}

void Form::bring_to_front()
{
    // Without a display there is no stacking to change.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) raise();
    activateWindow();
}

void Form::apply_tab_order()
{
    // Controls given a tab_index go first, in that order; the others keep their creation order.
    std::vector<Control*> order;
    for (Control* c : controls_)
        if (c->widget() && c->has_tab_index()) order.push_back(c);
    if (order.empty()) return;
    std::stable_sort(order.begin(), order.end(), [](Control* a, Control* b) { return a->tab_index() < b->tab_index(); });
    for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1]->widget(), order[i]->widget());
}

void Form::hide_form()
{
    hide();
}

bool Form::unload(int unload_mode)
{
    if (unloading_) return false;
    QPointer<Form> self(this);
    if (loaded_) {
        int cancel = 0;
        // A copy: a hook may add or remove hooks.
        const auto hooks = query_unload_hooks_;
        for (const auto& [id, hook] : hooks) {
            run_guarded([&] { hook(cancel, unload_mode); });
            if (!self) return true;
            if (cancel) return false;
        }
        run_guarded([&] { Form_QueryUnload(cancel, unload_mode); });
        if (!self) return true;
        if (cancel) return false;
        run_guarded([&] { Form_Unload(cancel); });
        if (!self) return true;
        if (cancel) return false;
    }
    unloading_ = true;
    loaded_ = false;
    logical_focus_ = nullptr;
    auto& list = loaded_list();
    list.erase(std::remove(list.begin(), list.end(), QPointer<Form>(this)), list.end());
    if (last_active() == this) last_active() = nullptr;
    hide();
    if (modal_loop_) modal_loop_->quit();
    const bool was_default = detail::forget_instance(this);
    unloading_ = false;
    if (was_default) {
        // Discarded: its controls raise nothing more, and it is freed only once no handler is
        // running (the one that unloaded it may go on, open a message box, ...).
        discarded_ = true;
        delete_when_idle(this);
    }
    return true;
}

int Form::add_query_unload_hook(QueryUnloadHook hook)
{
    const int id = ++next_hook_id_;
    query_unload_hooks_.emplace_back(id, std::move(hook));
    return id;
}

void Form::remove_query_unload_hook(int id)
{
    std::erase_if(query_unload_hooks_, [id](const auto& h) { return h.first == id; });
}

void Form::set_back_color(int colour)
{
    back_color_ = colour;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, to_qcolor(colour));
    setPalette(pal);
    setAutoFillBackground(true);
}

int Form::left() const { return px_to_twips(x()); }
int Form::top() const { return px_to_twips(y()); }
int Form::width_twips() const { return px_to_twips(QWidget::width()); }
int Form::height_twips() const { return px_to_twips(QWidget::height()); }

void Form::move_twips(int left, int top, int width, int height)
{
    QWidget::move(twips_to_px(left), twips_to_px(top));
    if (width >= 0 || height >= 0)
        resize(width >= 0 ? twips_to_px(width) : QWidget::width(), height >= 0 ? twips_to_px(height) : QWidget::height());
}

int Form::window_state() const
{
    if (windowState() & Qt::WindowMinimized) return vbMinimized;
    if (windowState() & Qt::WindowMaximized) return vbMaximized;
    return vbNormal;
}

void Form::set_window_state(int state)
{
    setWindowState(state == vbMinimized ? Qt::WindowMinimized : state == vbMaximized ? Qt::WindowMaximized : Qt::WindowNoState);
}

void Form::set_border_style(int style)
{
    border_style_ = style;
}

Control* Form::active_control() const
{
    QWidget* fw = focusWidget();
    if (!fw) return nullptr;
    // The control whose own widget has the focus; else the innermost control holding it (a
    // combo's line edit, a grid's viewport), never a frame or tab strip around it.
    Control* best = nullptr;
    for (Control* c : controls_) {
        QWidget* w = c->widget();
        if (!w) continue;
        if (fw == w || fw->focusProxy() == w) return c;
        if (w->isAncestorOf(fw) && (!best || best->widget()->isAncestorOf(w))) best = c;
    }
    return best;
}

// --- keyboard flow ------------------------------------------------------------------------

void Form::set_flow(std::initializer_list<Control*> controls)
{
    flow_.assign(controls.begin(), controls.end());
}

void Form::set_flow(const std::vector<Control*>& controls)
{
    flow_ = controls;
}

Control* Form::next_in_flow(Control* from, bool backwards) const
{
    auto it = std::find(flow_.begin(), flow_.end(), from);
    if (it == flow_.end()) return nullptr;
    const int n = int(flow_.size());
    const int start = int(it - flow_.begin());
    for (int step = 1; step < n; ++step) {
        Control* c = flow_[size_t(((backwards ? start - step : start + step) % n + n) % n)];
        QWidget* w = c->widget();
        if (w && w->isEnabled() && w->isVisibleTo(const_cast<Form*>(this)) && w->focusPolicy() != Qt::NoFocus)
            return c;
    }
    return nullptr;
}

void Form::send_tab()
{
    if (key_depth_ > 0)
        tab_pending_ = true;
    else
        move_focus_on();
}

void Form::move_focus_on()
{
    if (flow_.empty()) {
        focusNextChild();
        return;
    }
    if (Control* next = next_in_flow(active_control())) next->take_focus(Qt::TabFocusReason);
}

void Form::begin_key()
{
    if (key_depth_++ == 0) tab_pending_ = false;
}

void Form::end_key(int key_code, Control* source, bool consumed)
{
    if (--key_depth_ > 0) return;
    if (tab_pending_) {
        tab_pending_ = false;
        move_focus_on();
        return;
    }
    if (!consumed && !dynamic_cast<CommandButton*>(source)) press_default_or_cancel(key_code);
}

bool Form::press_default_or_cancel(int key_code)
{
    if (key_code != vbKeyReturn && key_code != vbKeyEscape) return false;
    for (Control* c : controls_) {
        auto* b = dynamic_cast<CommandButton*>(c);
        if (!b || !b->widget() || !b->enabled() || !b->widget()->isVisibleTo(this)) continue;
        if ((key_code == vbKeyReturn && b->is_default()) || (key_code == vbKeyEscape && b->is_cancel())) {
            b->press();
            return true;
        }
    }
    return false;
}

void Form::key_down_preview(int& key_code, int shift)
{
    run_guarded([&] { Form_KeyDown(key_code, shift); });
}

void Form::key_up_preview(int& key_code, int shift)
{
    run_guarded([&] { Form_KeyUp(key_code, shift); });
}

void Form::key_press_preview(int& key_ascii)
{
    run_guarded([&] { Form_KeyPress(key_ascii); });
}

void Form::keyPressEvent(QKeyEvent* e)
{
    if (discarded_) return;
    HandlerScope scope;
    if (key_depth_ > 0) {   // a control's key that its widget passed on: already handled
        e->ignore();
        return;
    }
    QPointer<Form> self(this);
    int code = detail::vb_key_code(e);
    const int original = code;
    const int shift = detail::vb_shift(e->modifiers());
    begin_key();
    bool consumed = false;
    if (code) {
        key_down_preview(code, shift);
        consumed = code == 0;
    }
    if (self && !consumed) {
        int ascii = detail::vb_key_ascii(e, original);
        if (ascii) {
            key_press_preview(ascii);
            consumed = ascii == 0;
        }
    }
    if (self) end_key(original, nullptr, consumed);
}

void Form::keyReleaseEvent(QKeyEvent* e)
{
    if (discarded_) return;
    HandlerScope scope;
    if (key_depth_ > 0) {
        e->ignore();
        return;
    }
    int code = detail::vb_key_code(e);
    if (code) key_up_preview(code, detail::vb_shift(e->modifiers()));
}

// --- window events --------------------------------------------------------------------------

void Form::note_activated()
{
    if (!loaded_ || discarded_ || last_active() == this) return;
    QPointer<Form> previous = last_active();
    last_active() = this;
    if (previous && previous->loaded_) previous->run_deactivate();
    run_guarded([this] { Form_Activate(); });
}

void Form::run_deactivate()
{
    run_guarded([this] { Form_Deactivate(); });
}

void Form::closeEvent(QCloseEvent* e)
{
    HandlerScope scope;
    if (unloading_ || !loaded_ || discarded_) {
        e->accept();
        return;
    }
    if (unload(vbFormControlMenu))
        e->accept();
    else
        e->ignore();
}

void Form::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (loaded_ && !discarded_) run_guarded([this] { Form_Resize(); });
}

bool Form::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::DeferredDelete:
        // A nested event loop (a message box of a handler still running) must not free the
        // form under that handler: it waits until the handlers have returned.
        if (HandlerScope::active()) {
            delete_when_idle(this);
            return true;
        }
        break;
    case QEvent::WindowActivate:
        note_activated();
        break;
    case QEvent::Hide:
        if (last_active() == this) last_active() = nullptr;
        if (modal_loop_ && !isVisible()) modal_loop_->quit();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

} // namespace tavro
