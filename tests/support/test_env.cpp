#include "support/test_env.h"

#include "platform/clock/clock.h"
#include "platform/files/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavro {
namespace {

// Every test program gets an installation root of its own, so that programs running side by
// side never share files and nothing lands in the user's real installation.
struct ProgramHome {
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/tavro-test-home-XXXXXX")};
    ProgramHome() {
        if (dir.isValid()) {
            paths::set_home(dir.path());
            QDir(dir.path()).mkpath(QStringLiteral("tavrox"));
        }
    }
};
const ProgramHome program_home;
const bool gentle_dialog_failures = test::unscripted_dialogs_fail_gently();

} // namespace

// Referenced from the other support files so that the program's home is always linked in.
const QString& test_program_home() {
    static const QString p = program_home.dir.path();
    return p;
}

TestHome::TestHome() : dir_(QDir::tempPath() + QStringLiteral("/tavro-test-XXXXXX")) {
    previous_ = paths::home();
    paths::set_home(dir_.path());
    QDir(dir_.path()).mkpath(QStringLiteral("tavrox"));
}

TestHome::~TestHome() { paths::set_home(previous_); }

QString TestHome::path() const { return dir_.path(); }

QString TestHome::file(const QString& windows_path) const { return paths::map(windows_path); }

QString TestHome::write_file(const QString& windows_path, const QByteArray& content) const {
    const QString p = file(windows_path);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("TestHome: cannot write %s", qPrintable(p));
    f.write(content);
    return p;
}

FixedClock::FixedClock(const QDateTime& at) { clock::fix(at); }

FixedClock::FixedClock(const QString& day_text) {
    const QDate d = QDate::fromString(day_text, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) qFatal("FixedClock: \"%s\" is not a dd/mm/yyyy date", qPrintable(day_text));
    clock::fix(QDateTime(d, QTime(10, 0)));
}

FixedClock::~FixedClock() { clock::fix(std::nullopt); }

void FixedClock::set(const QDateTime& at) { clock::fix(at); }

} // namespace tavro
