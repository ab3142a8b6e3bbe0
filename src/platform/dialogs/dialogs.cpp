#include "platform/dialogs/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

namespace tavro {

namespace {

ScriptedDialogs*& installed()
{
    static ScriptedDialogs* current = nullptr;
    return current;
}

std::function<void(const QString&)>& failure_hook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

// Without a display nobody can answer a real dialog: a double takes over, so that a test that
// forgot its script fails instead of waiting for ever.
ScriptedDialogs* script()
{
    if (installed()) return installed();
    if (QGuiApplication::platformName() == QLatin1String("offscreen") || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        static std::unique_ptr<ScriptedDialogs> implicit;
        if (!implicit) implicit = std::make_unique<ScriptedDialogs>();
        return implicit.get();
    }
    return nullptr;
}

QString& title_setting()
{
    static QString title = QStringLiteral("Tavro");
    return title;
}

QString shown_title(const QString& title)
{
    return title.isEmpty() ? title_setting() : title;
}

QString describe(const ShownDialog& d)
{
    static const char* kinds[] = {"message box", "input box", "masked input box", "file dialog"};
    return QStringLiteral("unexpected %1 with no queued answer: \"%2\" (title \"%3\", buttons %4)")
        .arg(QLatin1String(kinds[d.kind]), d.text, d.title)
        .arg(d.buttons);
}

// Records the dialog as unexpected and reports it; returns normally only under a failure hook.
void unexpected(ScriptedDialogs* s, const ShownDialog& d)
{
    s->unexpected_.push_back(d);
    const QString what = describe(d);
    if (failure_hook())
        failure_hook()(what);
    else
        throw UnexpectedDialog(what.toStdString());
}

MsgResult cancel_answer(int buttons)
{
    switch (buttons) {
    case vbOKCancel: case vbYesNoCancel: case vbRetryCancel: return vbCancel;
    case vbYesNo: return vbNo;
    case vbAbortRetryIgnore: return vbAbort;
    default: return vbOK;
    }
}

MsgResult real_msg_box(const QString& text, int buttons, int icon, const QString& title, int default_button)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct Choice { const char* caption; MsgResult result; QMessageBox::ButtonRole role; };
    std::vector<Choice> choices;
    switch (buttons) {
    case vbOKCancel: choices = {{"OK", vbOK, QMessageBox::AcceptRole}, {"Cancel", vbCancel, QMessageBox::RejectRole}}; break;
    case vbAbortRetryIgnore:
        choices = {{"&Abort", vbAbort, QMessageBox::RejectRole}, {"&Retry", vbRetry, QMessageBox::AcceptRole}, {"&Ignore", vbIgnore, QMessageBox::AcceptRole}};
        break;
    case vbYesNoCancel:
        choices = {{"&Yes", vbYes, QMessageBox::YesRole}, {"&No", vbNo, QMessageBox::NoRole}, {"Cancel", vbCancel, QMessageBox::RejectRole}};
        break;
    case vbYesNo: choices = {{"&Yes", vbYes, QMessageBox::YesRole}, {"&No", vbNo, QMessageBox::NoRole}}; break;
    case vbRetryCancel: choices = {{"&Retry", vbRetry, QMessageBox::AcceptRole}, {"Cancel", vbCancel, QMessageBox::RejectRole}}; break;
    default: choices = {{"OK", vbOK, QMessageBox::AcceptRole}}; break;
    }
    std::vector<QPushButton*> made;
    for (const Choice& c : choices) made.push_back(box.addButton(QString::fromLatin1(c.caption), c.role));
    box.setDefaultButton(made[size_t(std::min<int>(default_button, int(made.size()) - 1))]);
    // Esc gives Cancel where there is one, the only button of an OK box, nothing otherwise.
    const MsgResult esc = cancel_answer(buttons);
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].result == esc && (buttons != vbYesNo && buttons != vbAbortRetryIgnore)) box.setEscapeButton(made[i]);
    box.exec();
    for (size_t i = 0; i < made.size(); ++i)
        if (box.clickedButton() == made[i]) return choices[i].result;
    return esc;
}

QString qt_filter(const QString& filter)
{
    // "Text (*.txt)|*.txt|All|*.*" pairs a description with its patterns; a bare "*.csv" is both.
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (parts.size() < 2) return filter;
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << QStringLiteral("%1 (%2)").arg(parts[i].section(QLatin1Char('('), 0, 0).trimmed(), patterns);
    }
    return out.join(QStringLiteral(";;"));
}

} // namespace

QString program_title() { return title_setting(); }
void set_program_title(const QString& title) { title_setting() = title; }

void show_notice(const std::optional<Notice>& notice) {
    if (notice) msg_box(notice->text, notice->buttons, notice->icon, notice->title);
}

MsgResult msg_box(const QString& text, int buttons, int icon, const QString& title)
{
    const int set = buttons & 7;
    const int shown_icon = icon ? icon : (buttons & 0x70);
    const int default_button = (buttons & 0x300) >> 8;
    const QString t = shown_title(title);
    if (ScriptedDialogs* s = script()) {
        ShownDialog d{ShownDialog::Message, text, t, set, shown_icon};
        s->shown_.push_back(d);
        if (set == vbOKOnly) return vbOK;
        if (s->msg_answers.empty()) {
            unexpected(s, d);
            return cancel_answer(set);
        }
        MsgResult r = s->msg_answers.front();
        s->msg_answers.pop_front();
        return r;
    }
    return real_msg_box(text, set, shown_icon, t, default_button);
}

namespace {

QString ask_text(ShownDialog::Kind kind, const QString& prompt, const QString& title, const QString& default_text)
{
    const QString t = shown_title(title);
    if (ScriptedDialogs* s = script()) {
        ShownDialog d{kind, prompt, t, vbOKCancel, 0};
        s->shown_.push_back(d);
        if (s->input_answers.empty()) {
            unexpected(s, d);
            return {};
        }
        QString r = s->input_answers.front();
        s->input_answers.pop_front();
        return r;
    }
    bool ok = false;
    const QString r = QInputDialog::getText(QApplication::activeWindow(), t, prompt,
                                            kind == ShownDialog::Masked ? QLineEdit::Password : QLineEdit::Normal,
                                            default_text, &ok);
    return ok ? r : QString();
}

} // namespace

QString input_box(const QString& prompt, const QString& title, const QString& default_text)
{
    return ask_text(ShownDialog::Input, prompt, title, default_text);
}

QString masked_input(const QString& prompt, const QString& title)
{
    return ask_text(ShownDialog::Masked, prompt, title, {});
}

QString choose_file(bool save, const QString& title, const QString& filter, const QString& start)
{
    const QString t = title.isEmpty() ? (save ? QStringLiteral("Save As") : QStringLiteral("Open")) : title;
    if (ScriptedDialogs* s = script()) {
        ShownDialog d{ShownDialog::File, filter, t, save ? 1 : 0, 0};
        s->shown_.push_back(d);
        if (s->file_answers.empty()) {
            unexpected(s, d);
            return {};
        }
        QString r = s->file_answers.front();
        s->file_answers.pop_front();
        return r;
    }
    return save ? QFileDialog::getSaveFileName(QApplication::activeWindow(), t, start, qt_filter(filter))
                : QFileDialog::getOpenFileName(QApplication::activeWindow(), t, start, qt_filter(filter));
}

void show_error(int number, const QString& text)
{
    msg_box(QStringLiteral("Run-time error '%1':\n\n%2").arg(number).arg(text), vbOKOnly, vbCritical);
}

// --- the scripted double ----------------------------------------------------------------------

ScriptedDialogs::ScriptedDialogs() : previous_(installed())
{
    installed() = this;
}

ScriptedDialogs::~ScriptedDialogs()
{
    if (installed() == this) installed() = previous_;
    if (pending() > 0)
        qWarning("ScriptedDialogs: %d queued answer(s) never used", pending());
}

ScriptedDialogs* ScriptedDialogs::current()
{
    return installed();
}

void ScriptedDialogs::set_failure_hook(std::function<void(const QString&)> hook)
{
    failure_hook() = std::move(hook);
}

QStringList ScriptedDialogs::messages() const
{
    QStringList out;
    for (const ShownDialog& d : shown_)
        if (d.kind == ShownDialog::Message) out << d.text;
    return out;
}

QString ScriptedDialogs::last_message() const
{
    const QStringList m = messages();
    return m.isEmpty() ? QString() : m.last();
}

} // namespace tavro
