#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QUrl>

class QNetworkAccessManager;

// Requests that the caller waits for. The wait is a local event loop that leaves user input
// queued until the reply is in (so nothing can be clicked twice), with a transfer time-out, so
// a service that never answers does not hang the editor. On the main thread pass
// accountnet::mainManager(); on a worker thread a manager made on that thread.
struct HttpResult
{
    // A response arrived (any status); false for a transport failure or a time-out.
    bool completed = false;
    // The HTTP status, 0 without a response.
    int status = 0;
    QByteArray body;

    // A response with a 2xx status.
    bool succeeded() const { return completed && status >= 200 && status < 300; }
};

namespace synchttp {

HttpResult get(QNetworkAccessManager &manager, const QUrl &url, int timeoutMs);
// Any verb with a body (the publish form's POST, for instance); the request's own headers go
// along as set.
HttpResult send(QNetworkAccessManager &manager, QNetworkRequest request, const QByteArray &verb,
                const QByteArray &body, int timeoutMs);

} // namespace synchttp

namespace accountnet {

// The process's network access manager on the main thread. Its cookie jar is the one store of
// cookies that the account and skin-site requests share.
QNetworkAccessManager &mainManager();

} // namespace accountnet
