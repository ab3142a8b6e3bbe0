#include "support/keys.h"
#include "support/test_env.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTableWidget>
#include <QtTest>

namespace tavro::test {

namespace {

void key(Qt::Key k, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = key_target();
    if (!target) {
        QTest::qFail("no widget has the keyboard focus", __FILE__, __LINE__);
        return;
    }
    QTest::keyPress(target, k, modifiers);
    settle();
    // The release goes where the focus is now, as at the desk.
    if (QWidget* now = key_target()) QTest::keyRelease(now, k, modifiers);
    settle();
}

} // namespace

void settle()
{
    (void)unscripted_dialogs_fail_gently();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void later(std::function<void()> fn)
{
    QTimer::singleShot(0, qApp, std::move(fn));
}

bool wait_until(const std::function<bool()>& cond, int timeout_ms)
{
    return QTest::qWaitFor(cond, timeout_ms);
}

void show_and_activate(Form& form)
{
    form.show_form(false);
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form, 3000))
        QTest::qFail(qPrintable(QStringLiteral("form %1 did not become active").arg(form.name())), __FILE__, __LINE__);
    settle();
}

void focus(Control& control)
{
    control.set_focus();
    settle();
}

Control* focused(Form& form)
{
    return form.active_control();
}

QWidget* key_target()
{
    if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

void type(const QString& text)
{
    for (const QChar ch : text) {
        QWidget* target = key_target();
        if (!target) {
            QTest::qFail("no widget has the keyboard focus", __FILE__, __LINE__);
            return;
        }
        const char c = ch.toLatin1();
        QTest::keyPress(target, c);
        settle();
        if (QWidget* now = key_target()) QTest::keyRelease(now, c);
        settle();
    }
}

void type(Control& control, const QString& text)
{
    focus(control);
    type(text);
}

void press(Qt::Key k, Qt::KeyboardModifiers modifiers) { key(k, modifiers); }
void enter() { key(Qt::Key_Return, Qt::NoModifier); }
void tab() { key(Qt::Key_Tab, Qt::NoModifier); }
void back_tab() { key(Qt::Key_Backtab, Qt::ShiftModifier); }
void esc() { key(Qt::Key_Escape, Qt::NoModifier); }
void up() { key(Qt::Key_Up, Qt::NoModifier); }
void down() { key(Qt::Key_Down, Qt::NoModifier); }
void left() { key(Qt::Key_Left, Qt::NoModifier); }
void right() { key(Qt::Key_Right, Qt::NoModifier); }
void backspace() { key(Qt::Key_Backspace, Qt::NoModifier); }

void f_key(int n)
{
    if (n < 1 || n > 12) {
        QTest::qFail("f_key: 1..12", __FILE__, __LINE__);
        return;
    }
    key(Qt::Key(Qt::Key_F1 + (n - 1)), Qt::NoModifier);
}

void click(Control& control)
{
    QWidget* w = control.widget();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    settle();
}

void dbl_click(Control& control)
{
    QWidget* w = control.widget();
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    settle();
}

void choose(ComboBox& combo, int index)
{
    if (index < 0 || index >= combo.list_count()) {
        QTest::qFail(qPrintable(QStringLiteral("choose: %1 has no item %2").arg(combo.name()).arg(index)), __FILE__, __LINE__);
        return;
    }
    if (!combo.has_focus()) focus(combo);
    if (!combo.dropped()) {
        combo.drop_down();
        settle();
    }
    QAbstractItemView* view = combo.combo()->view();
    int at = view->currentIndex().isValid() ? view->currentIndex().row() : -1;
    if (at == index && combo.list_index() == index) {
        enter();
        return;
    }
    if (at < 0) {
        down();
        at = view->currentIndex().row();
    }
    while (at < index) {
        down();
        at = view->currentIndex().row();
    }
    while (at > index) {
        up();
        at = view->currentIndex().row();
    }
    enter();
}

void choose(ComboBox& combo, const QString& text)
{
    for (int i = 0; i < combo.list_count(); ++i) {
        if (combo.list(i) == text) {
            choose(combo, i);
            return;
        }
    }
    QTest::qFail(qPrintable(QStringLiteral("choose: %1 does not list \"%2\"").arg(combo.name(), text)), __FILE__, __LINE__);
}

namespace {

QPoint cell_centre(FlexGrid& grid, int row, int col)
{
    QTableWidget* t = grid.table();
    t->scrollTo(t->model()->index(row, col));
    return t->visualRect(t->model()->index(row, col)).center();
}

} // namespace

void click_cell(FlexGrid& grid, int row, int col)
{
    const QPoint p = cell_centre(grid, row, col);
    QTest::mouseClick(grid.table()->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    settle();
}

void dbl_click_cell(FlexGrid& grid, int row, int col)
{
    const QPoint p = cell_centre(grid, row, col);
    QTest::mouseDClick(grid.table()->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    settle();
}

} // namespace tavro::test
