#include "platform/app/end_program.h"

#include "platform/db/db.h"

#include <QApplication>
#include <QDesktopServices>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <cstdlib>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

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
    // Inside the event loop: every loop is left and main returns, which closes what is open in
    // order. Exiting from here would tear the connections down after Qt's database layer.
    if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0) {
        QCoreApplication::exit(code);
        return;
    }
    shut_down();
    std::exit(code);
}

void shut_down() {
    // While Qt's database layer is still there.
    close_all_connections();
}

void set_end_program_hook(std::function<void(int)> hook) { end_hook = std::move(hook); }
bool end_program_requested() { return requested; }
void reset_end_program_requested() { requested = false; }

#ifdef Q_OS_UNIX
namespace {
int signal_pipe[2] = {-1, -1};

void on_signal(int) {
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(signal_pipe[1], &c, 1);
}
} // namespace

void quit_on_termination_signals() {
    if (signal_pipe[0] >= 0 || !QCoreApplication::instance()) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signal_pipe) != 0) return;
    auto* notifier = new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        notifier->setEnabled(false);
        char c = 0;
        [[maybe_unused]] const auto n = ::read(signal_pipe[0], &c, 1);
        // The session is ending: leave the loops until the main one has ended too (a signal
        // that came while a start-up message was up would otherwise leave it running).
        auto* again = new QTimer(QCoreApplication::instance());
        QObject::connect(again, &QTimer::timeout, [] { QCoreApplication::exit(0); });
        again->start(50);
        QCoreApplication::exit(0);
    });
    struct sigaction sa {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
}
#else
void quit_on_termination_signals() {}
#endif

bool shell_open(const QString& path_or_url) {
    if (open_hook) return open_hook(path_or_url);
    QUrl url = QUrl::fromUserInput(path_or_url);
    return QDesktopServices::openUrl(url);
}

void set_shell_open_hook(std::function<bool(const QString&)> hook) { open_hook = std::move(hook); }

} // namespace tavro
