#pragma once
// The test program's surroundings: a private installation folder and a fixed clock.
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <optional>

namespace tavro {

// A temporary installation root (<home>) for the life of the object: paths::set_home points at
// it (with its "tavrox" folder made), the previous root comes back afterwards. Lets a test write
// the files that the program reads ("c:\tavrox\IP.DAT" and so on).
class TestHome {
public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    QString path() const;
    // paths::map of an old-style path, e.g. "c:\\tavrox\\IP.DAT".
    QString file(const QString& windows_path) const;
    // Writes text (Latin-1, as the old program's files are) to the mapped path, making folders.
    // Returns the real path.
    QString write_file(const QString& windows_path, const QByteArray& content) const;

private:
    QTemporaryDir dir_;
    QString previous_;
};

// Fixes tavro::clock at a moment for the life of the object, then returns to the system clock.
class FixedClock {
public:
    explicit FixedClock(const QDateTime& at);
    // dd/mm/yyyy day at 10:00.
    explicit FixedClock(const QString& day_text);
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
    // Moves the fixed moment.
    void set(const QDateTime& at);
};

namespace test {
// An unscripted dialog fails the running test function instead of throwing (dialog_failure.cpp);
// installed at start-up in every program that links this file or the key helpers.
bool unscripted_dialogs_fail_gently();
} // namespace test

} // namespace tavro
