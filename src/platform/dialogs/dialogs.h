#pragma once
// The dialogs service: every message box and input box of the program goes through here, so that
// tests can queue the answers and read back every message shown.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace tavro {

// Buttons and icons keep the old numeric values so the Parts' combinations read the same.
enum MsgButtons { vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5 };
enum MsgIcon { vbNoIcon = 0, vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64 };
// Answers.
enum MsgResult { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// Shows a message box; title empty means the program's name.
MsgResult msg_box(const QString& text, int buttons = vbOKOnly, int icon = vbNoIcon, const QString& title = {});
// Asks for a line of text; Cancel gives the empty text.
QString input_box(const QString& prompt, const QString& title = {}, const QString& default_text = {});
// Asks for a line of text in a masked (password) box; Cancel gives the empty text.
QString masked_input(const QString& prompt, const QString& title = {});

struct ShownDialog {
    enum Kind { Message, Input, Masked } kind;
    QString text;      // message or prompt
    QString title;
    int buttons = 0;
    int icon = 0;
};

// The scripted double: while installed, nothing is shown; answers are taken from the queues
// (a message with no queued answer gets OK, or Yes for Yes/No boxes; an input gets the empty text)
// and every dialog is recorded.
class ScriptedDialogs {
public:
    ScriptedDialogs();   // installs itself
    ~ScriptedDialogs();  // uninstalls
    void answer(MsgResult r) { msg_answers.push_back(r); }
    void type(const QString& s) { input_answers.push_back(s); }
    const std::vector<ShownDialog>& shown() const { return shown_; }
    QStringList messages() const;   // texts of the message boxes, in order
    void clear() { shown_.clear(); }

    std::deque<MsgResult> msg_answers;
    std::deque<QString> input_answers;
    std::vector<ShownDialog> shown_;
};

// Shows one run-time error message ("Run-time error N" style) for an untrapped failure.
void show_error(int number, const QString& text);

} // namespace tavro
