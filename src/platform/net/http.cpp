#include "platform/net/http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace tavro::http {

Response get(const QString& url, int timeout_ms) {
    Response res;
    // Tolerant: blanks and other loose characters in a query are encoded, not refused.
    const QUrl u = QUrl(url.trimmed(), QUrl::TolerantMode);
    if (!u.isValid() || u.scheme().isEmpty() || u.host().isEmpty()) {
        res.error = QStringLiteral("Invalid address \"%1\"").arg(url);
        return res;
    }
    if (timeout_ms <= 0) timeout_ms = 30000;

    QNetworkAccessManager nam;
    QNetworkRequest req(u);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = nam.get(req);

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timed_out = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timed_out = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeout_ms);
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (timed_out) {
        res.error = QStringLiteral("No answer from %1 within %2 s").arg(u.host()).arg(timeout_ms / 1000.0);
    } else {
        res.status = status.isValid() ? status.toInt() : 0;
        res.body = reply->readAll();
        // An HTTP error status still is an answer: the caller reads status and body.
        if (reply->error() != QNetworkReply::NoError && res.status == 0) res.error = reply->errorString();
    }
    delete reply;
    return res;
}

} // namespace tavro::http
