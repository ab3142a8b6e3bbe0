#pragma once
// Ending the whole program goes through here, so that tests can see it instead of exiting.
#include <QString>
#include <functional>

namespace tavro {

// Ends the program (quits the event loop and exits with code). Under a test hook, calls the hook
// instead and returns.
void end_program(int code = 0);
// Tests install a hook; an empty function restores the real behaviour.
void set_end_program_hook(std::function<void(int)> hook);
// True once end_program was called (tests).
bool end_program_requested();
void reset_end_program_requested();

// Opens a file or address in the desktop's program (shell open). Tests record the requests.
bool shell_open(const QString& path_or_url);
void set_shell_open_hook(std::function<bool(const QString&)> hook);

} // namespace tavro
