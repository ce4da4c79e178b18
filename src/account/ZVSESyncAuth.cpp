/*
 * Runs a chain of GET requests, one in flight at a time, and turns each finished reply into either
 * the next hop or the end of the run. authToken resets the counter and calls send, send ties the
 * reply to hopFinished, and hopFinished calls send again until no further hop is due. m_reply
 * holds the request in flight, and clearing it is what makes a late signal count for nothing.
 */
#include "ZVSESyncAuth.h"

#include "AccountSettings.h"
#include "CFormat.h"
#include "QueryText.h"
#include "SyncHttp.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

ZVSESyncAuth::ZVSESyncAuth(QNetworkAccessManager *network, QObject *parent) : QObject(parent), m_network(network) {}

ZVSESyncAuth::~ZVSESyncAuth()
{
    cancelAuthentication();
}

QNetworkAccessManager &ZVSESyncAuth::network() const
{
    return m_network ? *m_network : accountnet::mainManager();
}

QUrl ZVSESyncAuth::authAddress(const QString &token, const QString &acc)
{
    using namespace accountsettings;
    return querytext::address(accountServiceRoot(), QByteArrayLiteral("/act/authtoken"),
                              querytext::query({{"appid", cformat("%d", kAppId)},
                                                {"userid", acc},
                                                {"token", token},
                                                {"livetime", cformat("%d", kTokenLifetime)},
                                                {"authtype", QStringLiteral("3")},
                                                {"ru", profilePagesRoot()}}));
}

void ZVSESyncAuth::authToken(const QString &token, const QString &acc)
{
    // A second call replaces a run still under way, and the replaced run ends without a report.
    cancelAuthentication();
    m_redirects = 0;
    send(authAddress(token, acc));
}

void ZVSESyncAuth::send(const QUrl &url)
{
    if (!url.isValid()) {
        // No usable account service: as if it did not answer, after the caller has returned.
        QMetaObject::invokeMethod(this, [this] { authenticationEnded(m_redirects, true); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(url);
    // With automatic redirects Qt would follow the chain itself and hopFinished would see just the
    // last answer.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(kRequestTimeoutMs);
    m_reply = network().get(request);
    connect(m_reply, &QNetworkReply::finished, this, &ZVSESyncAuth::hopFinished);
}

void ZVSESyncAuth::hopFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply || sender() != reply)
        return;
    // Cleared before the virtual calls below, so isAuthenticating is already false inside them and
    // a new run can start there.
    m_reply = nullptr;
    reply->deleteLater();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A missing status means that no HTTP answer came; an answer such as 404 has one and ends the
    // run with `failed` false.
    if (!status.isValid()) {
        authenticationEnded(m_redirects, true);
        return;
    }
    const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    const int code = status.toInt();
    // The 20th redirect is still followed, as the counter is 19 when it arrives; a 21st ends the
    // run with `redirects` 20 and `failed` false.
    if (code < 300 || code >= 400 || !target.isValid() || m_redirects >= kMaxRedirects) {
        authenticationEnded(m_redirects, false);
        return;
    }
    ++m_redirects;
    if (!redirectReceived(*reply, m_redirects))
        return;
    // The target may be relative, so it is resolved against the address that answered.
    send(reply->url().resolved(target));
}

void ZVSESyncAuth::cancelAuthentication()
{
    if (QNetworkReply *reply = m_reply) {
        // Cleared and disconnected first, because abort emits finished at once and would otherwise
        // lead into hopFinished.
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}
