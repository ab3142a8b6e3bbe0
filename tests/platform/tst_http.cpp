// Blocking GET against a small HTTP server on 127.0.0.1 served from the same event loop.
#include "platform/net/http.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace tavro;

namespace {

// Answers each request with a canned reply, or keeps silent; records the request lines.
class LocalServer : public QObject {
public:
    QByteArray reply;          // sent after the request head; empty: never answer
    QList<QByteArray> requests;

    LocalServer() {
        QVERIFY(server_.listen(QHostAddress::LocalHost, 0));
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    buffers_[s] += s->readAll();
                    if (!buffers_[s].contains("\r\n\r\n")) return;
                    requests << buffers_[s].left(buffers_[s].indexOf("\r\n"));
                    if (reply.isEmpty()) return;
                    s->write(reply);
                    s->disconnectFromHost();
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    quint16 port() const { return server_.serverPort(); }

private:
    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> buffers_;
};

QByteArray http_reply(const QByteArray& status_line, const QByteArray& body) {
    return status_line + "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

class TstHttp : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void request_line_keeps_query();
    void silent_server_times_out();
    void no_server_or_bad_address_data();
    void no_server_or_bad_address();
};

void TstHttp::answers_data() {
    QTest::addColumn<QByteArray>("status_line");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("ok");
    QTest::newRow("200 with body") << QByteArray("HTTP/1.1 200 OK") << QByteArray("Sent 3 sms") << 200 << true;
    QTest::newRow("200 empty") << QByteArray("HTTP/1.1 200 OK") << QByteArray() << 200 << true;
    // An error status is still an answer: status and body reach the caller, no error text.
    QTest::newRow("404 with body") << QByteArray("HTTP/1.1 404 Not Found") << QByteArray("no such script") << 404 << false;
    QTest::newRow("500") << QByteArray("HTTP/1.1 500 Internal Server Error") << QByteArray("db down") << 500 << false;
}

void TstHttp::answers() {
    QFETCH(QByteArray, status_line);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(bool, ok);
    LocalServer server;
    server.reply = http_reply(status_line, body);
    const http::Response r = http::get(server.url("/send_sms/smsserver.php"), 5000);
    QCOMPARE(r.status, status);
    QCOMPARE(r.body, body);
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    QCOMPARE(r.ok(), ok);
}

void TstHttp::request_line_keeps_query() {
    LocalServer server;
    server.reply = http_reply("HTTP/1.1 200 OK", "ok");
    const http::Response r =
        http::get(server.url("/send_sms/smsfarmer.php?database=tavro_mis_20202021&&firm_no=1"), 5000);
    QCOMPARE(r.status, 200);
    QCOMPARE(server.requests.size(), 1);
    QCOMPARE(server.requests[0], QByteArray("GET /send_sms/smsfarmer.php?database=tavro_mis_20202021&&firm_no=1 HTTP/1.1"));
}

void TstHttp::silent_server_times_out() {
    LocalServer server;   // accepts and never answers
    QElapsedTimer t;
    t.start();
    const http::Response r = http::get(server.url("/web_voc.php"), 300);
    QVERIFY(t.elapsed() >= 250);
    QVERIFY(t.elapsed() < 5000);
    QCOMPARE(r.status, 0);
    QVERIFY(r.body.isEmpty());
    QVERIFY(!r.error.isEmpty());
    QVERIFY(!r.ok());
    QCOMPARE(server.requests.size(), 1);
}

void TstHttp::no_server_or_bad_address_data() {
    QTest::addColumn<QString>("url");
    quint16 closed_port;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        closed_port = probe.serverPort();
    }
    QTest::newRow("refused") << QStringLiteral("http://127.0.0.1:%1/x.php").arg(closed_port);
    QTest::newRow("no scheme") << QStringLiteral("127.0.0.1/x.php");
    QTest::newRow("empty") << QString();
}

void TstHttp::no_server_or_bad_address() {
    QFETCH(QString, url);
    const http::Response r = http::get(url, 3000);
    QCOMPARE(r.status, 0);
    QVERIFY(!r.error.isEmpty());
    QVERIFY(!r.ok());
}

QTEST_GUILESS_MAIN(TstHttp)
#include "tst_http.moc"
