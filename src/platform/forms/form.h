#pragma once
// The Form base of every screen. A screen derives from Form, holds its controls as members
// (named as the screen names them), builds its layout in its constructor, connects its handlers
// there too, and overrides the Form_* events it has:
//
//   class frm_x : public tavro::Form {
//   public:
//       frm_x() {
//           set_caption("Example");
//           auto* g = new QGridLayout(this);
//           g->addWidget(txt_a, 0, 0); g->addWidget(cmb_b, 0, 1); ...
//           txt_a.on_lost_focus([this] { txt_a_LostFocus(); });
//           set_flow({&txt_a, &cmb_b, &cmd_save});       // Enter moves along this flow
//       }
//       TextBox txt_a{this, "txt_a"};
//       ComboBox cmb_b{this, "cmb_b", vbComboDropdownList};
//       CommandButton cmd_save{this, "cmd_save", "&Save"};
//   protected:
//       void Form_Load() override { ... }
//   };
//   TAVRO_REGISTER_FORM(frm_x)              (in the .cpp; see registry.h)
//
// Creating a form does not load it. load() runs Form_Load once; showing a form that is not
// loaded loads it first. Each form class has one default instance, form<frm_x>(); showing a form
// that is already open brings it to the front and activates it, nothing more.
#include "platform/forms/control.h"
#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <typeindex>
#include <utility>
#include <vector>

namespace tavro {

// Why a form is being unloaded (the QueryUnload argument).
enum UnloadMode { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3 };
// Window states.
enum WindowState { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // --- lifecycle -------------------------------------------------------------------------
    bool loaded() const { return loaded_; }
    // Runs Form_Load once (again only after an unload). A handler error is shown and the form
    // counts as loaded.
    void load();
    // Loads if needed and shows the form. Modeless: returns at once; an open form is brought to
    // the front. Modal: returns when the form is hidden or unloaded.
    void show_form(bool modal = false);
    void show_modal() { show_form(true); }
    // Hides the form (ends a modal show); it stays loaded.
    void hide_form();
    // QueryUnload, then Unload; either may cancel (returns false). Unloading hides the form and
    // ends a modal show. The default instance is then discarded (deleted once control returns
    // to the event loop): the next form<frm_x>() starts afresh, as the old program did.
    bool unload(int unload_mode = vbFormCode);
    bool is_modal_shown() const { return modal_loop_ != nullptr; }
    // Unloaded as the default instance and waiting to be freed: none of its handlers runs again.
    bool discarded() const { return discarded_; }

    // A part embedded in the form (the SMS block) takes part in closing it without the form
    // forwarding anything: before the form's own Form_QueryUnload, each hook runs in the order
    // added, with the same cancel flag and unload mode. A hook that sets cancel refuses the
    // unload; the hooks after it and the form's own Form_QueryUnload then do not run.
    // Returns an id for remove_query_unload_hook (a part that goes before the form removes its
    // hook).
    using QueryUnloadHook = std::function<void(int& cancel, int unload_mode)>;
    int add_query_unload_hook(QueryUnloadHook hook);
    void remove_query_unload_hook(int id);

    // --- members ---------------------------------------------------------------------------
    QString caption() const { return windowTitle(); }
    void set_caption(const QString& text) { setWindowTitle(text); }
    QString name() const { return objectName(); }
    bool key_preview() const { return key_preview_; }
    void set_key_preview(bool on) { key_preview_ = on; }
    int back_color() const { return back_color_; }
    void set_back_color(int colour);
    // Twips, on the screen.
    int left() const;
    int top() const;
    int width_twips() const;
    int height_twips() const;
    void move_twips(int left, int top, int width = -1, int height = -1);
    int window_state() const;
    void set_window_state(int state);
    // 0 none, 1 fixed single, 2 sizable (default), 3 fixed dialog.
    int border_style() const { return border_style_; }
    void set_border_style(int style);
    // Focus colours of text boxes and combos (yellow in, white out); on unless turned off.
    bool focus_colours() const { return focus_colours_; }
    void set_focus_colours(bool on) { focus_colours_ = on; }
    // The control that has the focus (null when none of the kit's).
    Control* active_control() const;
    // The control that last took the focus on this form (kept while another window is active).
    Control* logical_focus() const { return logical_focus_; }
    // All controls of the form, in creation order.
    const std::vector<Control*>& controls() const { return controls_; }
    Control* control(const QString& name) const;

    // --- keyboard flow ("send Tab on Enter") ----------------------------------------------
    // Enter in a control of the flow moves the focus to the next control of the flow that is
    // visible and enabled (wrapping round), after the control's own KeyDown/KeyPress handlers
    // have run, from the control that has the focus then.
    void set_flow(std::initializer_list<Control*> controls);
    void set_flow(const std::vector<Control*>& controls);
    const std::vector<Control*>& flow() const { return flow_; }
    bool enter_moves() const { return enter_moves_; }
    void set_enter_moves(bool on) { enter_moves_ = on; }
    // Moves the focus on from the focused control: at the end of the key being handled when
    // called from a key handler, else at once. Without a flow, Qt's tab order is used.
    void send_tab();
    // Drops a move that Enter or send_tab has queued for the key being handled.
    void cancel_pending_tab() { tab_pending_ = false; }
    // The next control of the flow after `from` that can take the focus (null when none).
    Control* next_in_flow(Control* from, bool backwards = false) const;

protected:
    // --- events (override what the screen has) ---------------------------------------------
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_QueryUnload(int& cancel, int unload_mode) { (void)cancel; (void)unload_mode; }
    virtual void Form_Unload(int& cancel) { (void)cancel; }
    virtual void Form_Resize() {}
    // With key_preview on, these see every key before the control that has the focus; keys that
    // reach the form itself (no control focused) always come here.
    virtual void Form_KeyDown(int& key_code, int shift) { (void)key_code; (void)shift; }
    virtual void Form_KeyUp(int& key_code, int shift) { (void)key_code; (void)shift; }
    virtual void Form_KeyPress(int& key_ascii) { (void)key_ascii; }

    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;

private:
    friend class Control;
    void add_control(Control* c);
    void remove_control(Control* c);
    void note_activated();
    void run_deactivate();
    void bring_to_front();
    void apply_tab_order();
    // Key routing used by the controls.
    void key_down_preview(int& key_code, int shift);
    void key_up_preview(int& key_code, int shift);
    void key_press_preview(int& key_ascii);
    void begin_key();
    void end_key(int key_code, Control* source, bool consumed);
    void move_focus_on();
    bool press_default_or_cancel(int key_code);

    bool loaded_ = false;
    bool key_preview_ = false;
    bool focus_colours_ = true;
    bool enter_moves_ = true;
    bool tab_pending_ = false;
    int key_depth_ = 0;
    int back_color_ = 0;
    int border_style_ = 2;
    bool unloading_ = false;
    bool discarded_ = false;
    QEventLoop* modal_loop_ = nullptr;
    std::vector<Control*> controls_;
    std::vector<Control*> flow_;
    Control* logical_focus_ = nullptr;
    std::vector<std::pair<int, QueryUnloadHook>> query_unload_hooks_;
    int next_hook_id_ = 0;
};

namespace detail {
Form* default_instance(std::type_index type, const std::function<Form*()>& make);
Form* existing_instance(std::type_index type);
// Drops the form from the default instances; true when it was one.
bool forget_instance(Form* form);
// Key translation shared by the controls and the forms.
int vb_key_code(const QKeyEvent* e);
int vb_shift(Qt::KeyboardModifiers m);
int vb_key_ascii(const QKeyEvent* e, int key_code);
} // namespace detail

// The default instance of a form class: created on first touch (not loaded).
template <class T>
T& form()
{
    return static_cast<T&>(*detail::default_instance(typeid(T), [] { return static_cast<Form*>(new T); }));
}
// The default instance if it exists (null otherwise); never creates it.
template <class T>
T* form_if_exists()
{
    return static_cast<T*>(detail::existing_instance(typeid(T)));
}

// Forms that are loaded now (the old Forms collection), in loading order.
std::vector<Form*> loaded_forms();

} // namespace tavro
