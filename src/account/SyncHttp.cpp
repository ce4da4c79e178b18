/*
 * Makes network requests look synchronous. Both get and send end in wait, which runs a local event
 * loop until the reply finishes and then copies status and body into an HttpResult. Timers and
 * other non-input events still run during that loop, so the caller's state can change before the
 * call returns.
 */
#include "SyncHttp.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

// Statuses 4xx and 5xx come back as reply errors in these ranges; the response is complete.
bool isHttpStatusError(QNetworkReply::NetworkError error)
{
    return (error >= QNetworkReply::ContentAccessDenied && error < QNetworkReply::ProtocolUnknownError)
           || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

HttpResult wait(QNetworkReply *reply)
{
    // A finished reply has already sent its signal, so a loop started for it would never quit.
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    HttpResult result;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    // A status alone is not enough: a connection that breaks in mid-body can already have one, yet
    // its error lies outside the HTTP ranges and the result stays incomplete.
    if (status.isValid() && (error == QNetworkReply::NoError || isHttpStatusError(error))) {
        result.completed = true;
        result.status = status.toInt();
        result.body = reply->readAll();
    }
    reply->deleteLater();
    return result;
}

} // namespace

namespace synchttp {

HttpResult get(QNetworkAccessManager &manager, const QUrl &url, int timeoutMs)
{
    return send(manager, QNetworkRequest(url), QByteArrayLiteral("GET"), QByteArray(), timeoutMs);
}

HttpResult send(QNetworkAccessManager &manager, QNetworkRequest request, const QByteArray &verb,
                const QByteArray &body, int timeoutMs)
{
    if (!request.url().isValid())
        return HttpResult();
    // The time-out aborts the reply, which makes it finish and so ends the loop in wait.
    request.setTransferTimeout(timeoutMs);
    QNetworkReply *reply = body.isNull() ? manager.sendCustomRequest(request, verb)
                                         : manager.sendCustomRequest(request, verb, body);
    return wait(reply);
}

} // namespace synchttp

namespace accountnet {

QNetworkAccessManager &mainManager()
{
    // Made on first use on the main thread and kept for the life of the process.
    static QNetworkAccessManager *manager = new QNetworkAccessManager;
    return *manager;
}

} // namespace accountnet
