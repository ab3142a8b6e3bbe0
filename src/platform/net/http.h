#pragma once
// Blocking HTTP GET for the SMS and receipt scripts: the request runs in a local event loop that
// keeps the windows painted but takes no keys or clicks meanwhile, and it ends at the latest
// after the timeout.
#include <QByteArray>
#include <QString>

namespace tavro::http {

struct Response {
    int status = 0;        // HTTP status code; 0 when no answer came (refused, timed out, bad address)
    QByteArray body;       // the body as received (also for error statuses such as 404)
    QString error;         // empty when an answer came; else what went wrong, in words
    bool ok() const { return error.isEmpty() && status >= 200 && status < 300; }
};

// Fetches url with GET. Redirects are followed. timeout_ms <= 0 means the default of 30 s.
Response get(const QString& url, int timeout_ms = 30000);

} // namespace tavro::http
