#pragma once
// The operator access code asked before destructive or correcting operations.
//
// The code changes every day and cannot be worked out from the date alone: it is the first eight
// characters, upper-case hexadecimal, of HMAC-SHA256 of the day ("yyyymmdd") keyed with the
// installation's secret, kept as `admin/access_secret` in the installation settings file and
// made at random on first use. The administrator learns the day's code with
// `tavro --access-code` on the installation's machine, or show_access_code() in a session.
#include <QDate>
#include <QString>

#include "platform/dialogs/dialogs.h"

namespace tavro {

// The code for a day (start-up computes today's into access_code).
QString access_code_for(const QDate& day);
// Asks "Enter Password" in a masked box (with the title given, if any); True when the answer
// equals access_code exactly.
bool ask_access_code(const QString& title = {});
// True for the administrator (the user ADMIN); anyone else is shown "You are not authorise to
// use this module" (with the icon given) and gets False.
bool refuse_unless_admin(int icon = vbCritical);
// Shows today's code to the administrator (user_is_admin); for anyone else shows
// "You are not authorise to use this module" and nothing more. Returns whether it was shown.
bool show_access_code();

} // namespace tavro
