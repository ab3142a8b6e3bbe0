#pragma once
// A fake GSM modem on a pseudo-terminal: the program opens the terminal's device as its serial
// port (mapped from a COM number in the installation settings); the fake records every byte it
// receives, with the time it came, and answers AT commands as a text-mode modem does.
// Runs in the test's own thread through a socket notifier, so it answers while the code under
// test hands control to the event loop.
#include "platform/files/paths.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QSocketNotifier>
#include <QString>
#include <QtTest>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace tavro::test {

class FakeModem {
public:
    struct Chunk {
        QByteArray bytes;
        qint64 at_ms;   // since the fake was made
    };

    // answer(line) gives the reply to one command (CR ends a command, Ctrl-Z ends a message);
    // the default answers as a modem that accepts everything.
    std::function<QByteArray(const QByteArray&)> answer = default_answer;
    bool silent = false;   // answer nothing at all

    FakeModem() {
        char name[256] = {};
        if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
            qFatal("openpty failed");
        }
        device_ = QString::fromLocal8Bit(name);
        // Raw from the start, so that nothing is echoed or translated before the port is set up
        // (the serial layer puts these settings back when it closes).
        termios t{};
        ::tcgetattr(slave_, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(slave_, TCSANOW, &t);
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        clock_.start();
        notifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { take(); });
    }
    ~FakeModem() {
        notifier_.reset();
        ::close(master_);
        ::close(slave_);   // kept open so the terminal survives the program's closes
    }
    FakeModem(const FakeModem&) = delete;
    FakeModem& operator=(const FakeModem&) = delete;

    QString device() const { return device_; }

    // Maps COM port n to this modem in the installation settings of the current <home>.
    void map_com_port(int n) const {
        QSettings ini(paths::settings_file(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("serial/com%1").arg(n), device_);
        ini.sync();
    }

    // Everything received so far, in order.
    QByteArray received() const {
        QByteArray all;
        for (const auto& c : chunks_) all += c.bytes;
        return all;
    }
    const QList<Chunk>& chunks() const { return chunks_; }
    // Milliseconds since the fake was made (the clock of Chunk::at_ms).
    qint64 now_ms() const { return clock_.elapsed(); }
    // When the received stream first reached `length` bytes (ms since the fake was made).
    qint64 time_at_length(qsizetype length) const {
        qsizetype total = 0;
        for (const auto& c : chunks_) {
            total += c.bytes.size();
            if (total >= length) return c.at_ms;
        }
        return -1;
    }
    // Reads what waits now (also without the event loop).
    void poll() { take(); }
    // Sends bytes to the program unasked.
    void send(const QByteArray& bytes) { (void)!::write(master_, bytes.constData(), size_t(bytes.size())); }
    void clear() { chunks_.clear(); pending_.clear(); }

    static QByteArray default_answer(const QByteArray& cmd) {
        if (cmd.startsWith("AT+CMGS=")) return "\r\n> ";
        if (cmd.endsWith('\x1a')) return "\r\n+CMGS: 17\r\n\r\nOK\r\n";
        if (cmd.startsWith("AT+CMGR=")) return "\r\n+CMGR: \"REC READ\",\"+919876543210\"\r\nHello\r\n\r\nOK\r\n";
        if (cmd.startsWith("AT")) return "\r\nOK\r\n";
        return "\r\nERROR\r\n";
    }

private:
    void take() {
        char buf[4096];
        for (;;) {
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0) break;
            const QByteArray bytes(buf, qsizetype(n));
            chunks_ << Chunk{bytes, clock_.elapsed()};
            pending_ += bytes;
        }
        // Commands end at CR; a message ends at Ctrl-Z (or is dropped at Esc).
        for (;;) {
            const qsizetype cr = pending_.indexOf('\r');
            const qsizetype z = pending_.indexOf('\x1a');
            qsizetype end = -1;
            if (cr >= 0 && (z < 0 || cr < z)) end = cr;
            else if (z >= 0) end = z;
            if (end < 0) break;
            QByteArray cmd = pending_.left(end + (pending_[end] == '\x1a' ? 1 : 0));
            pending_.remove(0, end + 1);
            if (pending_.startsWith('\n')) pending_.remove(0, 1);
            if (!silent && answer) {
                const QByteArray reply = answer(cmd);
                if (!reply.isEmpty()) send(reply);
            }
        }
    }

    int master_ = -1;
    int slave_ = -1;
    QString device_;
    QElapsedTimer clock_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QList<Chunk> chunks_;
    QByteArray pending_;
};

} // namespace tavro::test
