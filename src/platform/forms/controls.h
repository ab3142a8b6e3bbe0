#pragma once
// The controls of the kit. Each wraps one Qt widget (reachable through widget() or the typed
// accessor) and offers the members the screens use with their old meaning. Getters are named
// after the property (text(), list_index()), setters set_<property>(). Indexes of list items and
// grid cells start at 0, as they always did.
#include "platform/forms/control.h"
#include <QDate>
#include <QStringList>
#include <QTimer>
#include <vector>

// The wrapped widgets, for the typed accessors (line_edit(), combo(), label(), ...).
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace tavro {

// ---------------------------------------------------------------------------------------------
// Text box: one line (QLineEdit) or, when built multi-line, a QPlainTextEdit. Change is raised
// whenever the text changes, by typing or by code (as it always was).
class TextBox : public Control {
    Q_OBJECT
public:
    explicit TextBox(Form* form, const QString& name = {}, bool multi_line = false);
    QString text() const;
    void set_text(const QString& text);
    int sel_start() const;
    void set_sel_start(int pos);
    int sel_length() const;
    void set_sel_length(int length);
    QString sel_text() const;
    void set_sel_text(const QString& text);   // replaces the selection
    void select_all();
    int max_length() const;                   // 0: no limit
    void set_max_length(int length);
    // The box holds what the column holds: at most its declared width (schema registry), so what
    // the clerk sees is what is stored. A column the registry does not know sets no limit.
    void bind_column(const QString& table, const QString& column);
    bool locked() const;                      // read-only, still focusable
    void set_locked(bool on);
    QString password_char() const;            // empty: text shown as typed
    void set_password_char(const QString& ch);
    int alignment() const;                    // VbAlign
    void set_alignment(int align);
    // Input mask of a one-line box, in the masked edit box's language ("99/99/9999" for a date):
    // typing fills the places and skips the literals. An untouched box reads as the empty text; a
    // text set from code that does not fit the mask is shown and read exactly as given (the mask
    // waits for the next text that fits, or for the box to be emptied).
    QString input_mask() const { return input_mask_; }
    void set_input_mask(const QString& mask);
    bool multi_line() const { return multi_line_; }
    QLineEdit* line_edit() const;             // null when multi-line
    QPlainTextEdit* text_edit() const;        // null when single-line
protected:
    bool default_focus_colours() const override { return true; }
    void apply_colours() override;
private:
    bool multi_line_ = false;
    int max_length_ = 0;
    int alignment_ = vbLeftJustify;
    QString password_char_;
    QString input_mask_;
};

// ---------------------------------------------------------------------------------------------
// Combo box. Style vbComboDropdown (0) takes typed text; vbComboDropdownList (2) only chooses.
// list_index is -1 when nothing is chosen (typed text that matches no pick leaves it -1).
// Click is raised when an item is chosen: from the list, by the arrow keys, or whenever code sets
// list_index (also to the index it already has, and to -1, which clears the choice: the handler
// then reads list_index -1).
// Change is raised when text is typed or set from code. By default the list drops down when the
// combo takes the focus; Enter in the open list chooses the item the clerk moved to with the
// arrow keys (typed text alone only shows the first item that begins with it).
enum ComboStyle { vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };

class ComboBox : public Control {
    Q_OBJECT
public:
    explicit ComboBox(Form* form, const QString& name = {}, int style = vbComboDropdown);
    int style() const { return style_; }
    void set_style(int style);
    // Dropdown style: the edit text. Dropdown-list style: the chosen item's text ("" when none).
    QString text() const;
    // Selects the item whose text equals it (ignoring case) without raising Click; a dropdown
    // combo otherwise takes the text with list_index -1; a dropdown list then has no choice.
    void set_text(const QString& text);
    void add_item(const QString& item, int index = -1);
    void remove_item(int index);
    void clear();
    QString list(int index) const;            // "" outside the list
    void set_list(int index, const QString& item);
    int list_count() const;
    int list_index() const { return list_index_; }
    void set_list_index(int index);           // raises Click; -1 clears the choice (and the text) first
    int item_data(int index) const;
    void set_item_data(int index, int value);
    int new_index() const { return new_index_; }   // index of the last item added
    bool sorted() const { return sorted_; }
    void set_sorted(bool on) { sorted_ = on; }
    int sel_start() const;
    void set_sel_start(int pos);
    int sel_length() const;
    void set_sel_length(int length);
    int max_length() const;
    void set_max_length(int length);
    bool locked() const { return locked_; }
    void set_locked(bool on);
    // The drop-down list.
    bool drop_on_focus() const { return drop_on_focus_; }
    void set_drop_on_focus(bool on) { drop_on_focus_ = on; }
    void drop_down();
    void close_up();
    bool dropped() const;
    void on_drop_down(Handler h) { drop_down_ = std::move(h); }
    QComboBox* combo() const;
protected:
    bool default_focus_colours() const override { return true; }
    void apply_colours() override;
    void got_focus_hook() override;
    bool pre_key_hook(int key_code, int shift) override;
    bool key_hook(int key_code, int shift) override;
    void deliver(QObject* target, QEvent* event) override;
private:
    void choose(int index, bool raise);
    int find_exact(const QString& text) const;
    int style_ = vbComboDropdown;
    int list_index_ = -1;
    int new_index_ = -1;
    bool sorted_ = false;
    bool locked_ = false;
    bool drop_on_focus_ = true;
    bool navigated_ = false;   // the clerk moved in the open list with the arrow keys
    int quiet_ = 0;   // >0 while code changes the widget
    Handler drop_down_;
    std::vector<int> item_data_;
    QMetaObject::Connection edited_;
};

// ---------------------------------------------------------------------------------------------
// List box; style vbListBoxCheckbox (1) shows a tick box per item. selected(i) is the tick of a
// check-style list, else whether item i is selected (several may be, with multi_select).
enum ListStyle { vbListBoxStandard = 0, vbListBoxCheckbox = 1 };
enum MultiSelect { vbMultiSelectNone = 0, vbMultiSelectSimple = 1, vbMultiSelectExtended = 2 };

class ListBox : public Control {
    Q_OBJECT
public:
    explicit ListBox(Form* form, const QString& name = {}, int style = vbListBoxStandard);
    int style() const { return style_; }
    void add_item(const QString& item, int index = -1);
    void remove_item(int index);
    void clear();
    QString list(int index) const;
    void set_list(int index, const QString& item);
    int list_count() const;
    int list_index() const;
    void set_list_index(int index);           // raises Click
    QString text() const;                     // the current item's text
    int item_data(int index) const;
    void set_item_data(int index, int value);
    int new_index() const { return new_index_; }
    bool selected(int index) const;
    void set_selected(int index, bool on);
    int sel_count() const;
    int multi_select() const { return multi_select_; }
    void set_multi_select(int mode);
    int top_index() const;
    void set_top_index(int index);
    bool sorted() const { return sorted_; }
    void set_sorted(bool on) { sorted_ = on; }
    // ItemCheck of a check-style list: the item whose tick changed.
    void on_item_check(std::function<void(int index)> h) { item_check_ = std::move(h); }
    QListWidget* list_widget() const;
private:
    int style_ = vbListBoxStandard;
    int multi_select_ = vbMultiSelectNone;
    int new_index_ = -1;
    bool sorted_ = false;
    int quiet_ = 0;
    std::function<void(int)> item_check_;
};

// ---------------------------------------------------------------------------------------------
// Check box: value 0 unticked, 1 ticked, 2 greyed. Setting the value from code raises Click
// when it changes, as a clerk's click does.
class CheckBox : public Control {
    Q_OBJECT
public:
    explicit CheckBox(Form* form, const QString& name = {}, const QString& caption = {});
    QString caption() const;
    void set_caption(const QString& text);
    int value() const;
    void set_value(int value);
    QCheckBox* check_box() const;
private:
    int quiet_ = 0;
};

// Option button: a round button; those sharing a parent (a frame or the form) exclude each other.
// Setting it true from code raises Click.
class OptionButton : public Control {
    Q_OBJECT
public:
    explicit OptionButton(Form* form, const QString& name = {}, const QString& caption = {});
    QString caption() const;
    void set_caption(const QString& text);
    bool value() const;
    void set_value(bool on);
    QRadioButton* radio() const;
private:
    int quiet_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Frame: a captioned container (QGroupBox); give it a layout and put controls in it. Hiding or
// disabling it hides or disables what it holds.
class Frame : public Control {
    Q_OBJECT
public:
    explicit Frame(Form* form, const QString& name = {}, const QString& caption = {});
    QString caption() const;
    void set_caption(const QString& text);
    QGroupBox* group_box() const;
};

// Label: a caption; Click/DblClick and the mouse events work on it.
class Label : public Control {
    Q_OBJECT
public:
    explicit Label(Form* form, const QString& name = {}, const QString& caption = {});
    QString caption() const;
    void set_caption(const QString& text);
    int alignment() const { return alignment_; }
    void set_alignment(int align);
    bool word_wrap() const;
    void set_word_wrap(bool on);
    // 0 transparent, 1 opaque (back_color painted).
    int back_style() const { return back_style_; }
    void set_back_style(int style);
    QLabel* label() const;
protected:
    void apply_colours() override;
private:
    int alignment_ = vbLeftJustify;
    int back_style_ = 0;
};

// Image: a picture from a file; stretch fits it to the control's size.
class Image : public Control {
    Q_OBJECT
public:
    explicit Image(Form* form, const QString& name = {});
    // Loads the picture (a path as the Parts give it is mapped by the caller); false when the file
    // cannot be read, and the picture is then empty.
    bool load_picture(const QString& path);
    void clear_picture();
    bool has_picture() const;
    QString picture_path() const { return picture_path_; }
    bool stretch() const { return stretch_; }
    void set_stretch(bool on);
    QLabel* label() const;
private:
    void update_pixmap();
    QString picture_path_;
    bool stretch_ = false;
};

// Command button. Enter on a focused button presses it. The form's default button is pressed by
// Enter anywhere on the form (unless another button has the focus), the cancel button by Esc.
class CommandButton : public Control {
    Q_OBJECT
public:
    explicit CommandButton(Form* form, const QString& name = {}, const QString& caption = {});
    QString caption() const;
    void set_caption(const QString& text);
    bool is_default() const { return default_; }
    void set_default(bool on);
    bool is_cancel() const { return cancel_; }
    void set_cancel(bool on);
    // Presses the button from code (Value = True): raises Click when enabled.
    void press();
    QPushButton* button() const;
protected:
    void apply_colours() override;
private:
    bool default_ = false;
    bool cancel_ = false;
};

// ---------------------------------------------------------------------------------------------
// Timer: raises its Timer event every interval milliseconds while enabled and interval > 0.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(Form* form, const QString& name = {});
    int interval() const { return interval_; }
    void set_interval(int ms);
    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    void on_timer(Handler h) { timer_ = std::move(h); }
    // Raises the Timer event once, now (as one tick would).
    void tick();
private:
    void restart();
    QPointer<Form> form_;
    QTimer qtimer_;
    int interval_ = 0;
    bool enabled_ = true;
    Handler timer_;
};

// ---------------------------------------------------------------------------------------------
// Masked edit box. The mask uses 9 (digit), # (digit or sign), A (letter or digit), ? (letter),
// & or C (any character); other mask characters are literals ("99/99/9999" for a date).
// text() gives what is shown, empty places as the prompt character: "__/__/____" when empty,
// "05/01/2021" when full; clip_text() drops the literals and the empty places.
// set_text() takes a text that fits the mask (with or without its literals).
class MaskEdBox : public Control {
    Q_OBJECT
public:
    explicit MaskEdBox(Form* form, const QString& name = {}, const QString& mask = {});
    QString mask() const { return mask_; }
    void set_mask(const QString& mask);
    QString text() const;
    void set_text(const QString& text);
    QString clip_text() const;
    QString prompt_char() const { return prompt_; }
    void set_prompt_char(const QString& ch);
    int sel_start() const;
    void set_sel_start(int pos);
    int sel_length() const;
    void set_sel_length(int length);
    int max_length() const;
    void set_max_length(int length);
    bool locked() const;
    void set_locked(bool on);
    QLineEdit* line_edit() const;
protected:
    bool default_focus_colours() const override { return true; }
    void apply_colours() override;
private:
    QString mask_;
    QString prompt_ = QStringLiteral("_");
    int max_length_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Date picker: value is a date (today by the program's clock at first); the format is a Qt date
// pattern ("dd/MM/yyyy" by default). Change is raised when the clerk changes the value (not when
// code sets it); close_up when a day is picked in the calendar.
class DTPicker : public Control {
    Q_OBJECT
public:
    explicit DTPicker(Form* form, const QString& name = {});
    QDate value() const;
    void set_value(const QDate& date);
    QString format() const;
    void set_format(const QString& qt_pattern);
    QString text() const;                      // the value as the format shows it
    QDate min_date() const;
    void set_min_date(const QDate& date);
    QDate max_date() const;
    void set_max_date(const QDate& date);
    void on_close_up(Handler h) { close_up_ = std::move(h); }
    QDateEdit* date_edit() const;
private:
    Handler close_up_;
    int quiet_ = 0;
};

// Month view: a calendar. DateClick is raised when the clerk picks a day (click or Enter);
// Click/Change as usual.
class MonthView : public Control {
    Q_OBJECT
public:
    explicit MonthView(Form* form, const QString& name = {});
    QDate value() const;
    void set_value(const QDate& date);
    void on_date_click(std::function<void(const QDate&)> h) { date_click_ = std::move(h); }
    QCalendarWidget* calendar() const;
private:
    std::function<void(const QDate&)> date_click_;
};

// ---------------------------------------------------------------------------------------------
class ProgressBar : public Control {
    Q_OBJECT
public:
    explicit ProgressBar(Form* form, const QString& name = {});
    int min() const;
    void set_min(int v);
    int max() const;
    void set_max(int v);
    int value() const;
    void set_value(int v);    // outside min..max: an "Invalid property value" error, as before
    QProgressBar* progress_bar() const;
};

// Tab strip with pages (the tabbed dialog): tab() is the current tab (0-based); page(i) is the
// container to lay out tab i's controls in. Click is raised when the current tab changes
// (by the clerk or from code).
class TabStrip : public Control {
    Q_OBJECT
public:
    explicit TabStrip(Form* form, const QString& name = {});
    int add_tab(const QString& caption);       // returns its index
    int tabs() const;
    void set_tabs(int count);                  // adds or removes tabs at the end
    QString tab_caption(int index) const;
    void set_tab_caption(int index, const QString& caption);
    bool tab_visible(int index) const;
    void set_tab_visible(int index, bool on);
    bool tab_enabled(int index) const;
    void set_tab_enabled(int index, bool on);
    int tab() const;
    void set_tab(int index);
    QWidget* page(int index) const;
    // Click receives the tab that was current before.
    void on_tab_click(std::function<void(int previous_tab)> h) { tab_click_ = std::move(h); }
    QTabWidget* tab_widget() const;
private:
    int previous_ = -1;
    std::function<void(int)> tab_click_;
};

// ---------------------------------------------------------------------------------------------
// File dialog (open/save). Not a widget. Under tests the choice comes from the scripted dialogs
// (ScriptedDialogs::choose_file). Cancel leaves file_name unchanged and returns false; with
// cancel_error set, Cancel throws the old error 32755 "Cancel was selected.".
class CommonDialog : public QObject {
    Q_OBJECT
public:
    explicit CommonDialog(Form* form, const QString& name = {});
    QString filter;          // "Text (*.txt)|*.txt|All (*.*)|*.*" or plain "*.csv"
    int filter_index = 1;
    QString file_name;       // proposed name in, chosen path out
    QString init_dir;
    QString dialog_title;
    int flags = 0;
    bool cancel_error = false;
    QString file_title() const;   // the chosen file's name without its folder
    bool show_open();
    bool show_save();
private:
    bool show(bool save);
    Form* form_ = nullptr;
};

} // namespace tavro
