#pragma once
// The dialogs service: every message box and input box of the program goes through here, so that
// tests can queue the answers and read back every message shown.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace tavro {

// Buttons and icons keep the old numeric values so the Parts' combinations read the same.
// Icons and default-button flags may also be added into the buttons argument (vbYesNo + vbQuestion).
enum MsgButtons { vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5 };
enum MsgIcon { vbNoIcon = 0, vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64 };
enum MsgDefaultButton { vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512 };
// Answers.
enum MsgResult { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The program's title, shown by dialogs whose title is empty ("Tavro" until set).
QString program_title();
void set_program_title(const QString& title);

// Shows a message box; title empty means the program's title.
MsgResult msg_box(const QString& text, int buttons = vbOKOnly, int icon = vbNoIcon, const QString& title = {});
// A message that a procedure hands back for its screen to show: procedures show none themselves,
// so they run the same on any thread, in a benchmark or in a test.
struct Notice {
    QString text;
    int buttons = vbOKOnly;
    int icon = vbNoIcon;
    QString title;
};
// Shows the notice as a message box, when there is one.
void show_notice(const std::optional<Notice>& notice);

// Asks for a line of text; Cancel gives the empty text.
QString input_box(const QString& prompt, const QString& title = {}, const QString& default_text = {});
// Asks for a line of text in a masked (password) box; Cancel gives the empty text.
QString masked_input(const QString& prompt, const QString& title = {});
// Asks for a file to open or save. filter is "Text (*.txt)|*.txt|All|*.*" or a bare "*.csv";
// start is the proposed name or folder. Cancel gives the empty text.
QString choose_file(bool save, const QString& title, const QString& filter, const QString& start = {});

struct ShownDialog {
    enum Kind { Message, Input, Masked, File } kind;
    QString text;      // message, prompt, or a file dialog's filter
    QString title;     // as shown (an empty title shows as the program's title)
    int buttons = 0;   // the button set (0..5)
    int icon = 0;
};

// Raised by the scripted double when a dialog needs an answer that the test did not queue and no
// failure hook is installed. The event dispatcher lets it through, so the test stops loudly.
class UnexpectedDialog : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The scripted double: while installed, nothing is shown, every dialog is recorded, and answers
// come from the queues:
// - an OK-only message needs no answer (it takes none from the queue);
// - any other message box takes the next queued answer; an input or masked box the next typed
//   text; a file dialog the next chosen file (an empty text is Cancel);
// - a dialog that needs an answer when its queue is empty is a test failure: it is recorded in
//   unexpected(), reported through the failure hook (tests/support installs one that fails the
//   running test function) and then answered with Cancel (No for Yes/No, the empty text); with
//   no hook it throws UnexpectedDialog. Nothing ever waits for a clerk.
// When none is installed and the program runs without a display (offscreen), one is installed
// implicitly, so a forgotten script fails instead of hanging.
class ScriptedDialogs {
public:
    ScriptedDialogs();   // installs itself (the newest one wins)
    ~ScriptedDialogs();  // uninstalls
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;
    void answer(MsgResult r) { msg_answers.push_back(r); }
    void type(const QString& s) { input_answers.push_back(s); }
    void choose_file(const QString& path) { file_answers.push_back(path); }
    const std::vector<ShownDialog>& shown() const { return shown_; }
    QStringList messages() const;   // texts of the message boxes, in order
    QString last_message() const;   // text of the last message box ("" when none)
    void clear() { shown_.clear(); unexpected_.clear(); }
    // Dialogs that needed an answer nobody queued.
    const std::vector<ShownDialog>& unexpected() const { return unexpected_; }
    // Queued answers not used yet.
    int pending() const { return int(msg_answers.size() + input_answers.size() + file_answers.size()); }

    // The one installed now (null when none).
    static ScriptedDialogs* current();
    // Called with a description of each unexpected dialog; empty function: throw UnexpectedDialog.
    static void set_failure_hook(std::function<void(const QString&)> hook);

    std::deque<MsgResult> msg_answers;
    std::deque<QString> input_answers;
    std::deque<QString> file_answers;
    std::vector<ShownDialog> shown_;
    std::vector<ShownDialog> unexpected_;

private:
    ScriptedDialogs* previous_ = nullptr;
};

// Shows one run-time error message ("Run-time error N" style) for an untrapped failure.
void show_error(int number, const QString& text);

} // namespace tavro
