// A dialog that a test did not script fails the running test function (and is answered with
// Cancel/No so the code under test can finish) instead of throwing out of the test program.
// Installed when the program starts; the support files reference it, so any test program that
// uses the support library gets it.
#include "platform/dialogs/dialogs.h"

#include <QtTest>

namespace tavro::test {
namespace {

const bool installed = [] {
    ScriptedDialogs::set_failure_hook([](const QString& what) {
        QTest::qFail(qPrintable(QStringLiteral("ScriptedDialogs: ") + what), __FILE__, __LINE__);
    });
    return true;
}();

} // namespace

bool unscripted_dialogs_fail_gently() { return installed; }

} // namespace tavro::test
