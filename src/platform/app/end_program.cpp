#include "platform/app/end_program.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <cstdlib>

namespace tavro {
namespace {
std::function<void(int)> end_hook;
std::function<bool(const QString&)> open_hook;
bool requested = false;
} // namespace

void end_program(int code) {
    requested = true;
    if (end_hook) {
        end_hook(code);
        return;
    }
    if (QCoreApplication::instance()) {
        QCoreApplication::exit(code);
    }
    std::exit(code);
}

void set_end_program_hook(std::function<void(int)> hook) { end_hook = std::move(hook); }
bool end_program_requested() { return requested; }
void reset_end_program_requested() { requested = false; }

bool shell_open(const QString& path_or_url) {
    if (open_hook) return open_hook(path_or_url);
    QUrl url = QUrl::fromUserInput(path_or_url);
    return QDesktopServices::openUrl(url);
}

void set_shell_open_hook(std::function<bool(const QString&)> hook) { open_hook = std::move(hook); }

} // namespace tavro
