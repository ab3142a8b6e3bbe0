#include "platform/serial/comm_port.h"

#include "platform/files/paths.h"

#include <QDeadlineTimer>
#include <QSettings>

namespace tavro {
namespace serial {

QString device_for_port(int n) {
    QSettings ini(paths::settings_file(), QSettings::IniFormat);
    const QString mapped = ini.value(QStringLiteral("serial/com%1").arg(n)).toString().trimmed();
    if (!mapped.isEmpty()) return mapped;
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(n);
#else
    return QStringLiteral("/dev/ttyS%1").arg(n - 1);
#endif
}

} // namespace serial

namespace {

struct LineSettings {
    qint32 baud = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits data = QSerialPort::Data8;
    QSerialPort::StopBits stop = QSerialPort::OneStop;
};


LineSettings parse_settings(const QString& text) {
    const QStringList p = text.split(',');
    auto bad = [&] { return SerialError(kCommBadSettings, QStringLiteral("Invalid port settings \"%1\"").arg(text)); };
    if (p.size() != 4) throw bad();
    LineSettings s;
    bool ok = false;
    s.baud = p[0].trimmed().toInt(&ok);
    if (!ok || s.baud <= 0) throw bad();
    const QString parity = p[1].trimmed().toUpper();
    if (parity == "N") s.parity = QSerialPort::NoParity;
    else if (parity == "E") s.parity = QSerialPort::EvenParity;
    else if (parity == "O") s.parity = QSerialPort::OddParity;
    else if (parity == "M") s.parity = QSerialPort::MarkParity;
    else if (parity == "S") s.parity = QSerialPort::SpaceParity;
    else throw bad();
    const int data = p[2].trimmed().toInt(&ok);
    if (!ok || data < 5 || data > 8) throw bad();
    s.data = QSerialPort::DataBits(data);
    const QString stop = p[3].trimmed();
    if (stop == "1") s.stop = QSerialPort::OneStop;
    else if (stop == "1.5") s.stop = QSerialPort::OneAndHalfStop;
    else if (stop == "2") s.stop = QSerialPort::TwoStop;
    else throw bad();
    return s;
}

constexpr int write_wait_ms = 5000;

} // namespace

CommPort::CommPort(QObject* parent) : QObject(parent) {
    connect(&port_, &QSerialPort::readyRead, this, [this] {
        if (rthreshold_ > 0) raise_event(comEvReceive);
    });
    connect(&port_, &QSerialPort::bytesWritten, this, [this] {
        if (sthreshold_ > 0 && port_.bytesToWrite() == 0) raise_event(comEvSend);
    });
}

CommPort::~CommPort() {
    if (port_.isOpen()) port_.close();
}

void CommPort::set_comm_port(int n) {
    if (port_.isOpen()) throw SerialError(kCommPortOpen, QStringLiteral("Port already open"));
    port_number_ = n;
}

void CommPort::set_settings(const QString& settings) {
    const LineSettings s = parse_settings(settings);
    settings_ = settings;
    if (port_.isOpen()) {
        port_.setBaudRate(s.baud);
        port_.setParity(s.parity);
        port_.setDataBits(s.data);
        port_.setStopBits(s.stop);
    }
}

void CommPort::set_handshaking(int mode) {
    if (mode < comNone || mode > comRTSXOnXOff)
        throw SerialError(kCommBadSettings, QStringLiteral("Invalid handshaking %1").arg(mode));
    handshaking_ = mode;
    if (port_.isOpen()) apply_lines();
}

void CommPort::set_rts_enable(bool on) {
    rts_ = on;
    if (port_.isOpen()) apply_lines();
}

void CommPort::set_dtr_enable(bool on) {
    dtr_ = on;
    if (port_.isOpen()) apply_lines();
}

QString CommPort::device() const { return serial::device_for_port(port_number_); }

void CommPort::apply_lines() {
    switch (handshaking_) {
    case comRTS:
    case comRTSXOnXOff:
        port_.setFlowControl(QSerialPort::HardwareControl);
        break;
    case comXOnXoff:
        port_.setFlowControl(QSerialPort::SoftwareControl);
        break;
    default:
        port_.setFlowControl(QSerialPort::NoFlowControl);
        break;
    }
    // Under hardware handshaking the driver moves RTS itself. Line changes that a device does not
    // support (a pseudo-terminal has no modem lines) are not failures of the port.
    port_.setDataTerminalReady(dtr_);
    if (port_.flowControl() != QSerialPort::HardwareControl) port_.setRequestToSend(rts_);
    port_.clearError();
}

void CommPort::set_port_open(bool open) {
    if (!open) {
        if (!port_.isOpen()) return;
        if (port_.bytesToWrite() > 0) port_.waitForBytesWritten(write_wait_ms);
        port_.close();
        return;
    }
    if (port_.isOpen()) throw SerialError(kCommPortOpen, QStringLiteral("Port already open"));
    if (port_number_ < 1 || port_number_ > 255)
        throw SerialError(kCommInvalidPort, QStringLiteral("Invalid port number %1").arg(port_number_));
    const LineSettings s = parse_settings(settings_);
    const QString dev = device();
    port_.setPortName(dev);
    port_.setBaudRate(s.baud);
    port_.setParity(s.parity);
    port_.setDataBits(s.data);
    port_.setStopBits(s.stop);
    if (!port_.open(QIODevice::ReadWrite)) {
        const int number = port_.error() == QSerialPort::DeviceNotFoundError ? kCommInvalidPort
                           : port_.error() == QSerialPort::PermissionError   ? kCommPortOpen
                                                                             : kCommNotAvailable;
        const QString text = QStringLiteral("COM%1 (%2): %3").arg(port_number_).arg(dev, port_.errorString());
        port_.clearError();
        throw SerialError(number, text);
    }
    apply_lines();
}

bool CommPort::port_open() const { return port_.isOpen(); }

void CommPort::output(const QByteArray& bytes) {
    if (!port_.isOpen()) throw SerialError(kCommNotOpen, QStringLiteral("The device is not open"));
    if (bytes.isEmpty()) return;
    if (port_.write(bytes) != bytes.size()) write_failed();
    const QDeadlineTimer deadline(write_wait_ms);
    while (port_.bytesToWrite() > 0 && !deadline.hasExpired()) {
        if (!port_.waitForBytesWritten(int(deadline.remainingTime()))) break;
    }
    if (port_.error() == QSerialPort::WriteError || port_.error() == QSerialPort::ResourceError) write_failed();
    if (port_.bytesToWrite() > 0) {
        port_.clear(QSerialPort::Output);   // drop what is stuck, so that closing does not wait again
        throw SerialError(kCommWriteFailed, QStringLiteral("The modem took no data (timeout)"));
    }
}

void CommPort::write_failed() {
    const QString text = port_.errorString();
    port_.clearError();
    throw SerialError(kCommWriteFailed, text);
}

QByteArray CommPort::input() {
    if (!port_.isOpen()) return {};
    return input_len_ > 0 ? port_.read(input_len_) : port_.readAll();
}

QByteArray CommPort::read(int timeout_ms) {
    if (!port_.isOpen()) return {};
    if (port_.bytesAvailable() == 0) port_.waitForReadyRead(timeout_ms);
    return input();
}

int CommPort::in_buffer_count() const { return port_.isOpen() ? int(port_.bytesAvailable()) : 0; }

void CommPort::raise_event(int kind) {
    event_ = kind;
    emit on_comm();
}

} // namespace tavro
