#pragma once
// Ending the whole program goes through here, so that tests can see it instead of exiting.
#include <QString>
#include <functional>

namespace tavro {

// Ends the program with code. From inside the event loop it leaves every loop (the handler that
// called it finishes first) and main returns; with no loop running it closes the connections and
// exits at once. Under a test hook, calls the hook instead and returns.
void end_program(int code = 0);
// What main does after the event loop, before the application object goes: closes every
// database connection in order.
void shut_down();
// SIGTERM, SIGINT and SIGHUP (the session ending) end the event loop with status 0, as a quit.
void quit_on_termination_signals();
// Tests install a hook; an empty function restores the real behaviour.
void set_end_program_hook(std::function<void(int)> hook);
// True once end_program was called (tests).
bool end_program_requested();
void reset_end_program_requested();

// Opens a file or address in the desktop's program (shell open). Tests record the requests.
bool shell_open(const QString& path_or_url);
void set_shell_open_hook(std::function<bool(const QString&)> hook);

} // namespace tavro
