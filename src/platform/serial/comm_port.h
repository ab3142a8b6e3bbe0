#pragma once
// The serial port as the screens drive it: a port number, a settings text ("19200,N,8,1"),
// handshaking, RTS and DTR lines, receive and send thresholds, and opening last; writes go out
// whole; received bytes raise the on_comm event (kind 2) and are taken with input().
//
// Port numbers name devices through the installation settings file (<home>/tavrox/tavro.ini):
// the key "serial/com<N>" (e.g. com5=/dev/ttyUSB0 under [serial]) gives the device of COM port N.
// Without such a key, COM N is "COMN" on Windows and /dev/ttyS<N-1> elsewhere (COM1 = /dev/ttyS0,
// the usual naming of serial ports on Unix). A USB modem (/dev/ttyUSB0, /dev/ttyACM0) needs the
// key. Port numbers run from 1 to 255.
#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <stdexcept>

namespace tavro {

// Error numbers of the serial layer (the old serial control's numbers, which the firm's support
// people know).
inline constexpr int kCommInvalidPort = 8002;     // no such port / device
inline constexpr int kCommPortOpen = 8005;        // already open, or held by another program
inline constexpr int kCommNotAvailable = 8010;    // the device cannot be used (open failed otherwise)
inline constexpr int kCommNotOpen = 8012;         // write to a closed port
inline constexpr int kCommWriteFailed = 8015;     // a write did not go out
inline constexpr int kCommBadSettings = 380;      // "Invalid property value": settings text

// A failure of the serial layer: its error number and description.
class SerialError : public std::runtime_error {
public:
    SerialError(int number, const QString& text)
        : std::runtime_error(QStringLiteral("%1 - %2").arg(number).arg(text).toStdString()), number_(number), text_(text) {}
    int number() const { return number_; }
    QString text() const { return text_; }
private:
    int number_;
    QString text_;
};

namespace serial {
// The device of COM port n (see above).
QString device_for_port(int n);
} // namespace serial

class CommPort : public QObject {
    Q_OBJECT
public:
    // Event kinds, with the old serial control's codes.
    enum Event {
        comEvSend = 1, comEvReceive = 2, comEvCTS = 3, comEvDSR = 4, comEvCD = 5, comEvRing = 6, comEvEOF = 7,
        comEventBreak = 1001, comEventCTSTO = 1002, comEventDSRTO = 1003, comEventFrame = 1004,
        comEventOverrun = 1006, comEventCDTO = 1007, comEventRxOver = 1008, comEventRxParity = 1009,
        comEventTxFull = 1010, comEventDCB = 1011
    };
    // Handshaking values.
    enum Handshake { comNone = 0, comXOnXoff = 1, comRTS = 2, comRTSXOnXOff = 3 };

    explicit CommPort(QObject* parent = nullptr);
    ~CommPort() override;

    // Settings take effect at the next opening (lines and thresholds also while open).
    void set_comm_port(int n);
    int comm_port() const { return port_number_; }
    // "baud,parity,data bits,stop bits", parity N/E/O/M/S in either case. Throws SerialError for
    // text of another form.
    void set_settings(const QString& settings);
    QString settings() const { return settings_; }
    void set_handshaking(int mode);
    void set_rts_enable(bool on);
    void set_dtr_enable(bool on);
    void set_rthreshold(int n) { rthreshold_ = n; }
    void set_sthreshold(int n) { sthreshold_ = n; }
    void set_input_mode(int mode) { input_mode_ = mode; }   // 0 text, 1 bytes: input() gives bytes either way
    void set_input_len(int n) { input_len_ = n; }           // 0: a read takes everything that waits

    // Opens (the device of the port number, with every setting) or closes. Opening throws
    // SerialError when the port number is not a port, the device is missing or in use.
    void set_port_open(bool open);
    bool port_open() const;

    // Writes the bytes and waits until they have left (at most a few seconds). Throws
    // SerialError when the port is closed or the write fails.
    void output(const QByteArray& bytes);
    // Takes what waits in the input (all of it, or at most input_len bytes).
    QByteArray input();
    // Waits up to timeout_ms for input to arrive (receive events are raised meanwhile), then
    // takes what waits, as input() does. Empty when nothing came or the port is closed.
    QByteArray read(int timeout_ms);
    int in_buffer_count() const;

    // Kind of the last event.
    int comm_event() const { return event_; }
    // Raises on_comm with the given kind (the layer's own reports come through here).
    void raise_event(int kind);

    // The device the port number maps to (for messages).
    QString device() const;

signals:
    void on_comm();

private:
    void apply_lines();
    [[noreturn]] void write_failed();

    QSerialPort port_;
    int port_number_ = 1;
    QString settings_ = QStringLiteral("9600,N,8,1");
    int handshaking_ = comNone;
    bool rts_ = false;
    bool dtr_ = false;
    int rthreshold_ = 0;
    int sthreshold_ = 0;
    int input_mode_ = 0;
    int input_len_ = 0;
    int event_ = 0;
};

} // namespace tavro
