#include "platform/forms/controls.h"

#include "platform/clock/clock.h"
#include "platform/dialogs/dialogs.h"
#include "platform/files/paths.h"
#include "platform/db/schema.h"
#include "platform/forms/form.h"
#include "platform/text/vb.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>

namespace tavro {

namespace {

[[noreturn]] void invalid_value()
{
    throw VbError(380, QStringLiteral("Invalid property value"));
}

Qt::Alignment text_alignment(int align)
{
    switch (align) {
    case vbRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case vbCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// A caption as the old controls drew it: "&Save" underlines S, "&&" is one ampersand.
QString shown_caption(const QString& caption)
{
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i;
        }
        out += caption[i];
    }
    return out;
}

QWidget* parent_of(Form* form) { return form; }

// Sets the widget's palette roles for the control's colours.
void paint(QWidget* w, std::initializer_list<QPalette::ColorRole> back, std::initializer_list<QPalette::ColorRole> fore,
           int back_colour, int fore_colour)
{
    QPalette pal = w->palette();
    for (auto r : back) pal.setColor(r, to_qcolor(back_colour));
    for (auto r : fore) pal.setColor(r, to_qcolor(fore_colour));
    w->setPalette(pal);
}

// Position of an item in a sorted list (the old lists sorted without regard to case).
int sorted_position(const std::function<QString(int)>& item, int count, const QString& text)
{
    int pos = 0;
    while (pos < count && QString::compare(item(pos), text, Qt::CaseInsensitive) <= 0) ++pos;
    return pos;
}

// The widget of a list box. Qt makes the first row current when a list without one takes the
// focus from the keyboard; the old list chose nothing and raised no Click: the focus leaves the
// list as it was.
class ListBoxWidget : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void focusInEvent(QFocusEvent* e) override
    {
        if (currentIndex().isValid()) {
            QListWidget::focusInEvent(e);
            return;
        }
        const QSignalBlocker quiet(this);
        QListWidget::focusInEvent(e);
        if (currentIndex().isValid()) selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
};

} // namespace

// =============================================================================================
// TextBox

TextBox::TextBox(Form* form, const QString& name, bool multi_line)
    : Control(form, name, multi_line ? static_cast<QWidget*>(new QPlainTextEdit(parent_of(form)))
                                     : static_cast<QWidget*>(new QLineEdit(parent_of(form)))),
      multi_line_(multi_line)
{
    back_color_ = from_qcolor(widget_->palette().color(QPalette::Base));
    fore_color_ = from_qcolor(widget_->palette().color(QPalette::Text));
    if (auto* le = line_edit())
        connect(le, &QLineEdit::textChanged, this, [this] { fire(change_); });
    else
        connect(text_edit(), &QPlainTextEdit::textChanged, this, [this] { fire(change_); });
    if (multi_line) watch(text_edit()->viewport());
}

QLineEdit* TextBox::line_edit() const { return multi_line_ ? nullptr : static_cast<QLineEdit*>(widget_.data()); }
QPlainTextEdit* TextBox::text_edit() const { return multi_line_ ? static_cast<QPlainTextEdit*>(widget_.data()) : nullptr; }

namespace {
QString qt_mask(const QString& mask, const QString& prompt);
bool fits_mask(const QString& mask, const QString& text);
bool nothing_typed(const QString& mask, const QString& shown);
} // namespace

QString TextBox::text() const
{
    if (auto* le = line_edit()) {
        if (!le->inputMask().isEmpty() && nothing_typed(input_mask_, le->displayText())) return {};
        return le->text();
    }
    // Lines end in carriage return and line feed, as the old multi-line box gave them.
    return text_edit()->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void TextBox::set_text(const QString& text)
{
    if (text == this->text()) return;
    if (auto* le = line_edit()) {
        if (!input_mask_.isEmpty()) {
            const bool fits = text.isEmpty() || fits_mask(input_mask_, text);
            le->setInputMask(fits ? qt_mask(input_mask_, QStringLiteral("_")) : QString());
        }
        le->setText(text);
    } else
        text_edit()->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TextBox::set_input_mask(const QString& mask)
{
    QLineEdit* le = line_edit();
    if (!le || mask == input_mask_) return;
    const QString keep = text();
    input_mask_ = mask;
    le->setInputMask(QString());
    le->setText(QString());
    set_text(keep);
    if (keep.isEmpty() && !mask.isEmpty()) le->setInputMask(qt_mask(mask, QStringLiteral("_")));
}

int TextBox::sel_start() const
{
    if (auto* le = line_edit()) return le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
    return text_edit()->textCursor().selectionStart();
}

void TextBox::set_sel_start(int pos)
{
    pos = std::clamp(pos, 0, int(text().size()));
    if (auto* le = line_edit()) {
        le->deselect();
        le->setCursorPosition(pos);
    } else {
        QTextCursor c = text_edit()->textCursor();
        c.setPosition(pos);
        text_edit()->setTextCursor(c);
    }
}

int TextBox::sel_length() const
{
    if (auto* le = line_edit()) return int(le->selectedText().size());
    const QTextCursor c = text_edit()->textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void TextBox::set_sel_length(int length)
{
    const int start = sel_start();
    length = std::clamp(length, 0, int(text().size()) - start);
    if (auto* le = line_edit()) {
        le->setSelection(start, length);
    } else {
        QTextCursor c = text_edit()->textCursor();
        c.setPosition(start);
        c.setPosition(start + length, QTextCursor::KeepAnchor);
        text_edit()->setTextCursor(c);
    }
}

QString TextBox::sel_text() const
{
    if (auto* le = line_edit()) return le->selectedText();
    return text_edit()->textCursor().selectedText();
}

void TextBox::set_sel_text(const QString& text)
{
    if (auto* le = line_edit())
        le->insert(text);
    else
        text_edit()->insertPlainText(text);
}

void TextBox::select_all()
{
    if (auto* le = line_edit())
        le->selectAll();
    else
        text_edit()->selectAll();
}

int TextBox::max_length() const { return max_length_; }

void TextBox::set_max_length(int length)
{
    max_length_ = std::max(0, length);
    if (auto* le = line_edit()) le->setMaxLength(max_length_ > 0 ? max_length_ : 32767);
}

void TextBox::bind_column(const QString& table, const QString& column)
{
    const int width = schema::column_width(table, column);
    set_max_length(width);
    // Wide enough to show what a short column holds whole (a 10-digit mobile number, "CRATE
    // 20KG"); a long one shows its first dozen characters or so and scrolls.
    if (width > 0 && line_edit())
        widget_->setMinimumWidth(widget_->fontMetrics().horizontalAdvance(QLatin1Char('W')) * std::min(width, 14) * 3 / 4 + 16);
}

bool TextBox::locked() const
{
    return line_edit() ? line_edit()->isReadOnly() : text_edit()->isReadOnly();
}

void TextBox::set_locked(bool on)
{
    if (auto* le = line_edit())
        le->setReadOnly(on);
    else
        text_edit()->setReadOnly(on);
}

QString TextBox::password_char() const { return password_char_; }

void TextBox::set_password_char(const QString& ch)
{
    password_char_ = ch.left(1);
    if (auto* le = line_edit()) le->setEchoMode(password_char_.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

int TextBox::alignment() const { return alignment_; }

void TextBox::set_alignment(int align)
{
    alignment_ = align;
    if (auto* le = line_edit()) le->setAlignment(text_alignment(align));
}

void TextBox::apply_colours()
{
    paint(widget_, {QPalette::Base}, {QPalette::Text}, back_color_, fore_color_);
}

// =============================================================================================
// ComboBox

ComboBox::ComboBox(Form* form, const QString& name, int style) : Control(form, name, new QComboBox(parent_of(form)))
{
    QComboBox* cb = combo();
    cb->setInsertPolicy(QComboBox::NoInsert);
    cb->setMaxVisibleItems(15);
    back_color_ = vbWhite;
    set_style(style);
    // The drop-down list's keys are the combo's keys.
    watch(cb->view());
    connect(cb, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (quiet_) return;
        list_index_ = index;
        fire(click_);
    });
}

QComboBox* ComboBox::combo() const { return static_cast<QComboBox*>(widget_.data()); }

void ComboBox::set_style(int style)
{
    style_ = style;
    QComboBox* cb = combo();
    const QString keep = text();
    ++quiet_;
    cb->setEditable(style != vbComboDropdownList);
    if (QLineEdit* le = cb->lineEdit()) {
        cb->setCompleter(nullptr);   // the old combos did not complete typed text
        le->setReadOnly(locked_);
        disconnect(edited_);
        edited_ = connect(le, &QLineEdit::textEdited, this, [this](const QString& typed) {
            if (quiet_) return;
            list_index_ = find_exact(typed);
            fire(change_);
        });
        if (list_index_ < 0) le->setText(keep);
    }
    cb->setCurrentIndex(list_index_);
    --quiet_;
    apply_colours();
}

int ComboBox::find_exact(const QString& text) const
{
    for (int i = 0; i < list_count(); ++i)
        if (QString::compare(combo()->itemText(i), text, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString ComboBox::text() const
{
    if (QLineEdit* le = combo()->lineEdit()) return le->text();
    return list_index_ >= 0 ? combo()->itemText(list_index_) : QString();
}

void ComboBox::set_text(const QString& text)
{
    const QString before = this->text();
    const int idx = find_exact(text);
    ++quiet_;
    combo()->setCurrentIndex(idx);
    list_index_ = idx;
    if (QLineEdit* le = combo()->lineEdit()) le->setText(idx >= 0 ? combo()->itemText(idx) : text);
    --quiet_;
    if (style_ != vbComboDropdownList && this->text() != before) fire(change_);
}

void ComboBox::add_item(const QString& item, int index)
{
    const int count = list_count();
    if (index > count) invalid_value();
    int pos = index >= 0 ? index : count;
    if (sorted_ && index < 0) pos = sorted_position([this](int i) { return combo()->itemText(i); }, count, item);
    const QString keep = text();
    ++quiet_;
    combo()->insertItem(pos, item);
    item_data_.insert(item_data_.begin() + pos, 0);
    if (list_index_ >= pos) ++list_index_;
    // Adding never chooses an item (Qt would choose the first one added).
    combo()->setCurrentIndex(list_index_);
    if (QLineEdit* le = combo()->lineEdit(); le && list_index_ < 0) le->setText(keep);
    --quiet_;
    new_index_ = pos;
}

void ComboBox::remove_item(int index)
{
    if (index < 0 || index >= list_count()) invalid_value();
    const QString keep = text();
    ++quiet_;
    combo()->removeItem(index);
    item_data_.erase(item_data_.begin() + index);
    if (list_index_ == index)
        list_index_ = -1;
    else if (list_index_ > index)
        --list_index_;
    combo()->setCurrentIndex(list_index_);
    if (QLineEdit* le = combo()->lineEdit(); le && list_index_ < 0) le->setText(keep);
    --quiet_;
}

void ComboBox::clear()
{
    ++quiet_;
    combo()->clear();
    if (QLineEdit* le = combo()->lineEdit()) le->clear();
    --quiet_;
    item_data_.clear();
    list_index_ = -1;
    new_index_ = -1;
}

QString ComboBox::list(int index) const
{
    return index >= 0 && index < list_count() ? combo()->itemText(index) : QString();
}

void ComboBox::set_list(int index, const QString& item)
{
    if (index < 0) invalid_value();
    if (index >= list_count()) {
        add_item(item);
        return;
    }
    ++quiet_;
    combo()->setItemText(index, item);
    --quiet_;
}

int ComboBox::list_count() const { return combo()->count(); }

void ComboBox::set_list_index(int index)
{
    if (index < -1 || index >= list_count()) invalid_value();
    choose(index, true);
}

void ComboBox::choose(int index, bool raise)
{
    ++quiet_;
    combo()->setCurrentIndex(index);
    if (QLineEdit* le = combo()->lineEdit()) le->setText(index >= 0 ? combo()->itemText(index) : QString());
    --quiet_;
    list_index_ = index;
    if (raise) fire(click_);
}

int ComboBox::item_data(int index) const
{
    if (index < 0 || index >= int(item_data_.size())) invalid_value();
    return item_data_[size_t(index)];
}

void ComboBox::set_item_data(int index, int value)
{
    if (index < 0 || index >= int(item_data_.size())) invalid_value();
    item_data_[size_t(index)] = value;
}

int ComboBox::sel_start() const
{
    QLineEdit* le = combo()->lineEdit();
    if (!le) return 0;
    return le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
}

void ComboBox::set_sel_start(int pos)
{
    if (QLineEdit* le = combo()->lineEdit()) {
        le->deselect();
        le->setCursorPosition(pos);
    }
}

int ComboBox::sel_length() const
{
    QLineEdit* le = combo()->lineEdit();
    return le ? int(le->selectedText().size()) : 0;
}

void ComboBox::set_sel_length(int length)
{
    if (QLineEdit* le = combo()->lineEdit()) le->setSelection(sel_start(), length);
}

int ComboBox::max_length() const
{
    QLineEdit* le = combo()->lineEdit();
    return le && le->maxLength() != 32767 ? le->maxLength() : 0;
}

void ComboBox::set_max_length(int length)
{
    if (QLineEdit* le = combo()->lineEdit()) le->setMaxLength(length > 0 ? length : 32767);
}

void ComboBox::set_locked(bool on)
{
    locked_ = on;
    if (QLineEdit* le = combo()->lineEdit()) le->setReadOnly(on);
}

void ComboBox::drop_down()
{
    if (locked_ || dropped()) return;
    fire(drop_down_);
    combo()->showPopup();
    // The list shows the chosen item, or the first that begins with the typed text.
    int row = list_index_;
    if (row < 0 && !text().isEmpty())
        for (int i = 0; i < list_count() && row < 0; ++i)
            if (combo()->itemText(i).startsWith(text(), Qt::CaseInsensitive)) row = i;
    // Nothing highlighted when nothing is chosen: the first Down goes to the first item.
    combo()->view()->setCurrentIndex(row >= 0 ? combo()->model()->index(row, 0) : QModelIndex());
    navigated_ = false;
}

void ComboBox::close_up()
{
    if (dropped()) combo()->hidePopup();
}

bool ComboBox::dropped() const
{
    return combo()->view() && combo()->view()->isVisible();
}

void ComboBox::apply_colours()
{
    paint(widget_, {QPalette::Base, QPalette::Button}, {QPalette::Text, QPalette::ButtonText}, back_color_, fore_color_);
}

void ComboBox::got_focus_hook()
{
    if (!drop_on_focus_ || locked_) return;
    // After the focus change has settled: the list opens over the combo that has the focus.
    QTimer::singleShot(0, this, [this] {
        if (widget_ && widget_->hasFocus() && list_count() > 0) drop_down();
    });
}

bool ComboBox::pre_key_hook(int key_code, int shift)
{
    (void)shift;
    if (key_code != vbKeyReturn || !dropped()) return false;
    // Enter in the open list: the item is chosen (Click) and the list closes before the
    // handlers see the key, so they read the choice.
    QComboBox* cb = combo();
    const QModelIndex cur = cb->view()->currentIndex();
    const bool pick = cur.isValid() && (navigated_ || style_ == vbComboDropdownList);
    cb->hidePopup();
    if (pick) choose(cur.row(), true);
    return true;
}

bool ComboBox::key_hook(int key_code, int shift)
{
    if (!dropped()) return false;
    QComboBox* cb = combo();
    switch (key_code) {
    case vbKeyEscape:
        cb->hidePopup();
        return true;
    case vbKeyTab: {
        cb->hidePopup();
        QKeyEvent tab(QEvent::KeyPress, shift & vbShiftMask ? Qt::Key_Backtab : Qt::Key_Tab,
                      shift & vbShiftMask ? Qt::ShiftModifier : Qt::NoModifier);
        deliver(cb, &tab);
        return true;
    }
    default:
        return false;
    }
}

void ComboBox::deliver(QObject* target, QEvent* event)
{
    QComboBox* cb = combo();
    auto* ke = static_cast<QKeyEvent*>(event);
    if (target == cb->view() && event->type() == QEvent::KeyPress) {
        switch (ke->key()) {
        case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
            navigated_ = true;
            Control::deliver(target, event);
            return;
        default:
            break;
        }
        if (QLineEdit* le = cb->lineEdit()) {
            // Typing with the list open edits the text; the list follows the typed text.
            Control::deliver(le, event);
            navigated_ = false;
            const QString typed = le->text();
            for (int i = 0; i < list_count() && !typed.isEmpty(); ++i) {
                if (cb->itemText(i).startsWith(typed, Qt::CaseInsensitive)) {
                    cb->view()->setCurrentIndex(cb->model()->index(i, 0));
                    break;
                }
            }
            return;
        }
    }
    Control::deliver(target, event);
}

// =============================================================================================
// ListBox

ListBox::ListBox(Form* form, const QString& name, int style)
    : Control(form, name, new ListBoxWidget(parent_of(form))), style_(style)
{
    QListWidget* lw = list_widget();
    back_color_ = vbWhite;
    lw->setSelectionMode(QAbstractItemView::SingleSelection);
    watch(lw->viewport());
    connect(lw, &QListWidget::currentRowChanged, this, [this] {
        if (!quiet_) fire(click_);
    });
    connect(lw, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (quiet_ || style_ != vbListBoxCheckbox) return;
        const int row = list_widget()->row(item);
        if (item_check_) run_guarded([&] { item_check_(row); });
    });
}

QListWidget* ListBox::list_widget() const { return static_cast<QListWidget*>(widget_.data()); }

void ListBox::add_item(const QString& item, int index)
{
    const int count = list_count();
    if (index > count) invalid_value();
    int pos = index >= 0 ? index : count;
    if (sorted_ && index < 0) pos = sorted_position([this](int i) { return list_widget()->item(i)->text(); }, count, item);
    ++quiet_;
    auto* it = new QListWidgetItem(item);
    it->setData(Qt::UserRole, 0);
    if (style_ == vbListBoxCheckbox) {
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    list_widget()->insertItem(pos, it);
    --quiet_;
    new_index_ = pos;
}

void ListBox::remove_item(int index)
{
    if (index < 0 || index >= list_count()) invalid_value();
    ++quiet_;
    delete list_widget()->takeItem(index);
    --quiet_;
}

void ListBox::clear()
{
    ++quiet_;
    list_widget()->clear();
    --quiet_;
    new_index_ = -1;
}

QString ListBox::list(int index) const
{
    return index >= 0 && index < list_count() ? list_widget()->item(index)->text() : QString();
}

void ListBox::set_list(int index, const QString& item)
{
    if (index < 0) invalid_value();
    if (index >= list_count()) {
        add_item(item);
        return;
    }
    ++quiet_;
    list_widget()->item(index)->setText(item);
    --quiet_;
}

int ListBox::list_count() const { return list_widget()->count(); }
int ListBox::list_index() const { return list_widget()->currentRow(); }

void ListBox::set_list_index(int index)
{
    if (index < -1 || index >= list_count()) invalid_value();
    QListWidget* lw = list_widget();
    if (index < 0) {
        lw->setCurrentRow(-1);
        lw->clearSelection();
        return;
    }
    if (multi_select_ == vbMultiSelectNone)
        lw->setCurrentRow(index);
    else
        lw->setCurrentRow(index, QItemSelectionModel::NoUpdate);
}

QString ListBox::text() const { return list(list_index()); }

int ListBox::item_data(int index) const
{
    if (index < 0 || index >= list_count()) invalid_value();
    return list_widget()->item(index)->data(Qt::UserRole).toInt();
}

void ListBox::set_item_data(int index, int value)
{
    if (index < 0 || index >= list_count()) invalid_value();
    list_widget()->item(index)->setData(Qt::UserRole, value);
}

bool ListBox::selected(int index) const
{
    if (index < 0 || index >= list_count()) invalid_value();
    QListWidgetItem* it = list_widget()->item(index);
    return style_ == vbListBoxCheckbox ? it->checkState() == Qt::Checked : it->isSelected();
}

void ListBox::set_selected(int index, bool on)
{
    if (index < 0 || index >= list_count()) invalid_value();
    QListWidgetItem* it = list_widget()->item(index);
    if (style_ == vbListBoxCheckbox)
        it->setCheckState(on ? Qt::Checked : Qt::Unchecked);   // raises ItemCheck, as a click does
    else
        it->setSelected(on);
}

int ListBox::sel_count() const
{
    int n = 0;
    for (int i = 0; i < list_count(); ++i) n += selected(i) ? 1 : 0;
    return n;
}

void ListBox::set_multi_select(int mode)
{
    multi_select_ = mode;
    list_widget()->setSelectionMode(mode == vbMultiSelectSimple     ? QAbstractItemView::MultiSelection
                                     : mode == vbMultiSelectExtended ? QAbstractItemView::ExtendedSelection
                                                                     : QAbstractItemView::SingleSelection);
}

int ListBox::top_index() const
{
    const QModelIndex top = list_widget()->indexAt(QPoint(2, 2));
    return top.isValid() ? top.row() : 0;
}

void ListBox::set_top_index(int index)
{
    if (QListWidgetItem* it = list_widget()->item(index)) list_widget()->scrollToItem(it, QAbstractItemView::PositionAtTop);
}

// =============================================================================================
// CheckBox, OptionButton

CheckBox::CheckBox(Form* form, const QString& name, const QString& caption)
    : Control(form, name, new QCheckBox(caption, parent_of(form)))
{
    connect(check_box(), &QCheckBox::stateChanged, this, [this] {
        if (!quiet_) fire(click_);
    });
    // A clerk's click only ticks or unticks; the greyed state comes from code.
    connect(check_box(), &QCheckBox::clicked, this, [this] { check_box()->setTristate(false); });
    dbl_click_on_mouse_ = false;
}

QCheckBox* CheckBox::check_box() const { return static_cast<QCheckBox*>(widget_.data()); }
QString CheckBox::caption() const { return check_box()->text(); }
void CheckBox::set_caption(const QString& text) { check_box()->setText(text); }

int CheckBox::value() const
{
    switch (check_box()->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void CheckBox::set_value(int value)
{
    if (value < 0 || value > 2) invalid_value();
    if (value == 2) check_box()->setTristate(true);
    check_box()->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

OptionButton::OptionButton(Form* form, const QString& name, const QString& caption)
    : Control(form, name, new QRadioButton(caption, parent_of(form)))
{
    connect(radio(), &QRadioButton::toggled, this, [this](bool on) {
        if (on && !quiet_) fire(click_);
    });
    dbl_click_on_mouse_ = false;
}

QRadioButton* OptionButton::radio() const { return static_cast<QRadioButton*>(widget_.data()); }
QString OptionButton::caption() const { return radio()->text(); }
void OptionButton::set_caption(const QString& text) { radio()->setText(text); }
bool OptionButton::value() const { return radio()->isChecked(); }

void OptionButton::set_value(bool on)
{
    if (on) {
        radio()->setChecked(true);
        return;
    }
    // Unticking the chosen option leaves its group with none chosen.
    radio()->setAutoExclusive(false);
    radio()->setChecked(false);
    radio()->setAutoExclusive(true);
}

// =============================================================================================
// Frame, Label, Image, CommandButton

Frame::Frame(Form* form, const QString& name, const QString& caption)
    : Control(form, name, new QGroupBox(caption, parent_of(form)))
{
    click_on_release_ = true;
}

QGroupBox* Frame::group_box() const { return static_cast<QGroupBox*>(widget_.data()); }
QString Frame::caption() const { return group_box()->title(); }
void Frame::set_caption(const QString& text) { group_box()->setTitle(text); }

Label::Label(Form* form, const QString& name, const QString& caption)
    : Control(form, name, new QLabel(parent_of(form)))
{
    click_on_release_ = true;
    back_style_ = 1;
    set_caption(caption);
}

QLabel* Label::label() const { return static_cast<QLabel*>(widget_.data()); }
QString Label::caption() const { return label()->property("tavro_caption").toString(); }

void Label::set_caption(const QString& text)
{
    label()->setProperty("tavro_caption", text);
    label()->setText(shown_caption(text));
}

void Label::set_alignment(int align)
{
    alignment_ = align;
    label()->setAlignment(text_alignment(align));
}

bool Label::word_wrap() const { return label()->wordWrap(); }
void Label::set_word_wrap(bool on) { label()->setWordWrap(on); }

void Label::set_back_style(int style)
{
    back_style_ = style;
    apply_colours();
}

void Label::apply_colours()
{
    paint(widget_, {QPalette::Window}, {QPalette::WindowText}, back_color_, fore_color_);
    widget_->setAutoFillBackground(back_style_ == 1);
}

Image::Image(Form* form, const QString& name) : Control(form, name, new QLabel(parent_of(form)))
{
    click_on_release_ = true;
    label()->setAlignment(Qt::AlignCenter);
}

QLabel* Image::label() const { return static_cast<QLabel*>(widget_.data()); }

bool Image::load_picture(const QString& path)
{
    QPixmap pm;
    if (path.isEmpty() || !pm.load(path)) {
        clear_picture();
        return false;
    }
    picture_path_ = path;
    label()->setPixmap(pm);
    update_pixmap();
    return true;
}

void Image::clear_picture()
{
    picture_path_.clear();
    label()->clear();
}

bool Image::has_picture() const { return !label()->pixmap().isNull(); }

void Image::set_stretch(bool on)
{
    stretch_ = on;
    update_pixmap();
}

void Image::update_pixmap()
{
    label()->setScaledContents(stretch_);
}

CommandButton::CommandButton(Form* form, const QString& name, const QString& caption)
    : Control(form, name, new QPushButton(caption, parent_of(form)))
{
    button()->setAutoDefault(true);   // Enter on a focused button presses it
    dbl_click_on_mouse_ = false;
    connect(button(), &QPushButton::clicked, this, [this] { fire(click_); });
}

QPushButton* CommandButton::button() const { return static_cast<QPushButton*>(widget_.data()); }
QString CommandButton::caption() const { return button()->text(); }
void CommandButton::set_caption(const QString& text) { button()->setText(text); }

void CommandButton::set_default(bool on)
{
    default_ = on;
    button()->setDefault(on);
}

void CommandButton::set_cancel(bool on) { cancel_ = on; }

void CommandButton::press()
{
    if (enabled()) fire(click_);
}

void CommandButton::apply_colours()
{
    paint(widget_, {QPalette::Button}, {QPalette::ButtonText}, back_color_, fore_color_);
}

// =============================================================================================
// Timer

Timer::Timer(Form* form, const QString& name) : QObject(nullptr), form_(form)
{
    setObjectName(name);
    connect(&qtimer_, &QTimer::timeout, this, [this] { tick(); });
}

void Timer::set_interval(int ms)
{
    interval_ = std::max(0, ms);
    restart();
}

void Timer::set_enabled(bool on)
{
    enabled_ = on;
    restart();
}

void Timer::restart()
{
    qtimer_.stop();
    if (enabled_ && interval_ > 0) qtimer_.start(interval_);
}

void Timer::tick()
{
    if (form_ && form_->discarded()) return;   // its form was unloaded
    if (timer_) run_guarded(timer_);
}

// =============================================================================================
// MaskEdBox

namespace {

// One place of a mask: an input place or a literal.
struct MaskPlace {
    bool input;
    QChar ch;   // the mask character (input) or the literal
};

std::vector<MaskPlace> mask_places(const QString& mask)
{
    std::vector<MaskPlace> out;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == QLatin1Char('\\') && i + 1 < mask.size()) {
            out.push_back({false, mask[++i]});
        } else if (QStringLiteral("9#Aa?&C").contains(c)) {
            out.push_back({true, c});
        } else {
            out.push_back({false, c});
        }
    }
    return out;
}

// Whether a character may stand in an input place of the mask (a blank is an empty place).
bool fits_place(QChar mask_char, QChar c)
{
    if (c == QLatin1Char(' ')) return true;
    switch (mask_char.unicode()) {
    case '9': return c.isDigit();
    case '#': return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-');
    case 'A': case 'a': return c.isLetterOrNumber();
    case '?': return c.isLetter();
    default: return true;
    }
}

// The same mask in Qt's input-mask language (every place optional, as in the old box).
QString qt_mask(const QString& mask, const QString& prompt)
{
    QString out;
    for (const MaskPlace& p : mask_places(mask)) {
        if (p.input) {
            switch (p.ch.unicode()) {
            case '9': out += QLatin1Char('0'); break;
            case '#': out += QLatin1Char('#'); break;
            case 'A': case 'a': out += QLatin1Char('n'); break;
            case '?': out += QLatin1Char('a'); break;
            default: out += QLatin1Char('x'); break;
            }
        } else {
            if (QStringLiteral("AaNnXx90Dd#HhBb><!{}[]\\;").contains(p.ch)) out += QLatin1Char('\\');
            out += p.ch;
        }
    }
    return mask.isEmpty() ? QString() : out + QLatin1Char(';') + (prompt.isEmpty() ? QStringLiteral("_") : prompt.left(1));
}

// Whether a text is laid out like the mask: its literals in their places, each input place
// holding a character the place takes.
bool fits_mask(const QString& mask, const QString& text)
{
    const auto places = mask_places(mask);
    if (text.size() != qsizetype(places.size())) return false;
    for (size_t i = 0; i < places.size(); ++i) {
        const QChar c = text[qsizetype(i)];
        if (places[i].input ? !fits_place(places[i].ch, c) : c != places[i].ch) return false;
    }
    return true;
}

// Whether the box shows only the mask's literals and empty places.
bool nothing_typed(const QString& mask, const QString& shown)
{
    const auto places = mask_places(mask);
    for (size_t i = 0; i < places.size() && i < size_t(shown.size()); ++i) {
        const QChar c = shown[qsizetype(i)];
        if (places[i].input && c != QLatin1Char('_') && c != QLatin1Char(' ')) return false;
    }
    return true;
}

} // namespace

MaskEdBox::MaskEdBox(Form* form, const QString& name, const QString& mask)
    : Control(form, name, new QLineEdit(parent_of(form)))
{
    back_color_ = from_qcolor(widget_->palette().color(QPalette::Base));
    fore_color_ = from_qcolor(widget_->palette().color(QPalette::Text));
    connect(line_edit(), &QLineEdit::textChanged, this, [this] { fire(change_); });
    set_mask(mask);
}

QLineEdit* MaskEdBox::line_edit() const { return static_cast<QLineEdit*>(widget_.data()); }

void MaskEdBox::set_mask(const QString& mask)
{
    mask_ = mask;
    line_edit()->setInputMask(qt_mask(mask_, prompt_));
}

void MaskEdBox::set_prompt_char(const QString& ch)
{
    prompt_ = ch.isEmpty() ? QStringLiteral("_") : ch.left(1);
    const QString keep = clip_text();
    line_edit()->setInputMask(qt_mask(mask_, prompt_));
    set_text(keep);
}

QString MaskEdBox::text() const
{
    if (mask_.isEmpty()) return line_edit()->text();
    // Every place shown: literals, typed characters, and the prompt where nothing is typed.
    const QString shown = line_edit()->displayText();
    const auto places = mask_places(mask_);
    QString out;
    for (size_t i = 0; i < places.size(); ++i) {
        QChar c = i < size_t(shown.size()) ? shown[qsizetype(i)] : prompt_[0];
        if (places[i].input && c == QLatin1Char(' ')) c = prompt_[0];
        out += places[i].input ? c : places[i].ch;
    }
    return out;
}

void MaskEdBox::set_text(const QString& text)
{
    if (mask_.isEmpty()) {
        line_edit()->setText(text);
        return;
    }
    const auto places = mask_places(mask_);
    QString value;
    if (text.size() == qsizetype(places.size())) {
        // A text laid out like the mask: literals must match, prompts are empty places.
        for (size_t i = 0; i < places.size(); ++i) {
            const QChar c = text[qsizetype(i)];
            if (!places[i].input) {
                if (c != places[i].ch) invalid_value();
                value += c;
            } else {
                const QChar v = c == prompt_[0] ? QChar(QLatin1Char(' ')) : c;
                if (!fits_place(places[i].ch, v)) invalid_value();
                value += v;
            }
        }
    } else {
        // Only the typed places ("05012021"), or the empty text.
        int n = 0;
        for (const MaskPlace& p : places) n += p.input ? 1 : 0;
        if (!text.isEmpty() && text.size() != n) invalid_value();
        qsizetype k = 0;
        for (const MaskPlace& p : places) {
            if (!p.input) {
                value += p.ch;
                continue;
            }
            const QChar v = k < text.size() ? text[k++] : QChar(QLatin1Char(' '));
            if (!fits_place(p.ch, v)) invalid_value();
            value += v;
        }
    }
    line_edit()->setText(value);
}

QString MaskEdBox::clip_text() const
{
    if (mask_.isEmpty()) return line_edit()->text();
    const QString shown = text();
    const auto places = mask_places(mask_);
    QString out;
    for (size_t i = 0; i < places.size() && i < size_t(shown.size()); ++i)
        if (places[i].input && shown[qsizetype(i)] != prompt_[0]) out += shown[qsizetype(i)];
    return out;
}

int MaskEdBox::sel_start() const
{
    return line_edit()->hasSelectedText() ? line_edit()->selectionStart() : line_edit()->cursorPosition();
}

void MaskEdBox::set_sel_start(int pos)
{
    line_edit()->deselect();
    line_edit()->setCursorPosition(pos);
}

int MaskEdBox::sel_length() const { return int(line_edit()->selectedText().size()); }
void MaskEdBox::set_sel_length(int length) { line_edit()->setSelection(sel_start(), length); }
int MaskEdBox::max_length() const { return max_length_ ? max_length_ : int(mask_places(mask_).size()); }
void MaskEdBox::set_max_length(int length) { max_length_ = std::max(0, length); }
bool MaskEdBox::locked() const { return line_edit()->isReadOnly(); }
void MaskEdBox::set_locked(bool on) { line_edit()->setReadOnly(on); }

void MaskEdBox::apply_colours()
{
    paint(widget_, {QPalette::Base}, {QPalette::Text}, back_color_, fore_color_);
}

// =============================================================================================
// DTPicker, MonthView

DTPicker::DTPicker(Form* form, const QString& name) : Control(form, name, new QDateEdit(parent_of(form)))
{
    QDateEdit* de = date_edit();
    de->setCalendarPopup(true);
    de->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    de->setDate(clock::today());
    connect(de, &QDateEdit::dateChanged, this, [this] {
        if (!quiet_) fire(change_);
    });
    connect(de->calendarWidget(), &QCalendarWidget::clicked, this, [this] { fire(close_up_); });
}

QDateEdit* DTPicker::date_edit() const { return static_cast<QDateEdit*>(widget_.data()); }
QDate DTPicker::value() const { return date_edit()->date(); }

void DTPicker::set_value(const QDate& date)
{
    if (!date.isValid()) invalid_value();
    ++quiet_;
    date_edit()->setDate(date);
    --quiet_;
}

QString DTPicker::format() const { return date_edit()->displayFormat(); }
void DTPicker::set_format(const QString& qt_pattern) { date_edit()->setDisplayFormat(qt_pattern); }
QString DTPicker::text() const { return date_edit()->text(); }
QDate DTPicker::min_date() const { return date_edit()->minimumDate(); }
void DTPicker::set_min_date(const QDate& date) { date_edit()->setMinimumDate(date); }
QDate DTPicker::max_date() const { return date_edit()->maximumDate(); }
void DTPicker::set_max_date(const QDate& date) { date_edit()->setMaximumDate(date); }

MonthView::MonthView(Form* form, const QString& name) : Control(form, name, new QCalendarWidget(parent_of(form)))
{
    QCalendarWidget* cal = calendar();
    cal->setGridVisible(true);
    cal->setSelectedDate(clock::today());
    auto picked = [this](const QDate& d) {
        if (date_click_) run_guarded([&] { date_click_(d); });
        fire(click_);
    };
    connect(cal, &QCalendarWidget::clicked, this, picked);
    connect(cal, &QCalendarWidget::activated, this, picked);
    connect(cal, &QCalendarWidget::selectionChanged, this, [this] { fire(change_); });
}

QCalendarWidget* MonthView::calendar() const { return static_cast<QCalendarWidget*>(widget_.data()); }
QDate MonthView::value() const { return calendar()->selectedDate(); }

void MonthView::set_value(const QDate& date)
{
    if (!date.isValid()) invalid_value();
    calendar()->setSelectedDate(date);
}

// =============================================================================================
// ProgressBar, TabStrip

ProgressBar::ProgressBar(Form* form, const QString& name) : Control(form, name, new QProgressBar(parent_of(form)))
{
    progress_bar()->setRange(0, 100);
    progress_bar()->setValue(0);
}

QProgressBar* ProgressBar::progress_bar() const { return static_cast<QProgressBar*>(widget_.data()); }
int ProgressBar::min() const { return progress_bar()->minimum(); }
void ProgressBar::set_min(int v) { progress_bar()->setMinimum(v); }
int ProgressBar::max() const { return progress_bar()->maximum(); }
void ProgressBar::set_max(int v) { progress_bar()->setMaximum(v); }
int ProgressBar::value() const { return progress_bar()->value(); }

void ProgressBar::set_value(int v)
{
    if (v < min() || v > max()) invalid_value();
    progress_bar()->setValue(v);
}

TabStrip::TabStrip(Form* form, const QString& name) : Control(form, name, new QTabWidget(parent_of(form)))
{
    connect(tab_widget(), &QTabWidget::currentChanged, this, [this](int index) {
        const int previous = previous_;
        previous_ = index;
        if (tab_click_) run_guarded([&] { tab_click_(previous); });
        fire(click_);
    });
}

QTabWidget* TabStrip::tab_widget() const { return static_cast<QTabWidget*>(widget_.data()); }

int TabStrip::add_tab(const QString& caption)
{
    const int index = tab_widget()->addTab(new QWidget, caption);
    if (previous_ < 0) previous_ = tab_widget()->currentIndex();
    return index;
}

int TabStrip::tabs() const { return tab_widget()->count(); }

void TabStrip::set_tabs(int count)
{
    while (tabs() < count) add_tab(QStringLiteral("Tab %1").arg(tabs()));
    while (tabs() > count && count >= 1) {
        QWidget* page = tab_widget()->widget(tabs() - 1);
        tab_widget()->removeTab(tabs() - 1);
        delete page;
    }
}

QString TabStrip::tab_caption(int index) const { return tab_widget()->tabText(index); }
void TabStrip::set_tab_caption(int index, const QString& caption) { tab_widget()->setTabText(index, caption); }
bool TabStrip::tab_visible(int index) const { return tab_widget()->isTabVisible(index); }
void TabStrip::set_tab_visible(int index, bool on) { tab_widget()->setTabVisible(index, on); }
bool TabStrip::tab_enabled(int index) const { return tab_widget()->isTabEnabled(index); }
void TabStrip::set_tab_enabled(int index, bool on) { tab_widget()->setTabEnabled(index, on); }
int TabStrip::tab() const { return tab_widget()->currentIndex(); }

void TabStrip::set_tab(int index)
{
    if (index < 0 || index >= tabs()) invalid_value();
    tab_widget()->setCurrentIndex(index);
}

QWidget* TabStrip::page(int index) const { return tab_widget()->widget(index); }

// =============================================================================================
// CommonDialog

CommonDialog::CommonDialog(Form* form, const QString& name) : QObject(nullptr), form_(form)
{
    setObjectName(name);
}

QString CommonDialog::file_title() const { return QFileInfo(file_name).fileName(); }

bool CommonDialog::show_open() { return show(false); }
bool CommonDialog::show_save() { return show(true); }

bool CommonDialog::show(bool save)
{
    QString dir = init_dir;
    if (dir.contains(QLatin1Char(':')) || dir.contains(QLatin1Char('\\'))) dir = paths::map(dir);
    QString start = file_name;
    if (!dir.isEmpty() && (start.isEmpty() || QFileInfo(start).isRelative()))
        start = start.isEmpty() ? dir : dir + QLatin1Char('/') + start;
    const QString chosen = choose_file(save, dialog_title, filter, start);
    if (chosen.isEmpty()) {
        if (cancel_error) throw VbError(32755, QStringLiteral("Cancel was selected."));
        return false;
    }
    file_name = chosen;
    return true;
}

} // namespace tavro
