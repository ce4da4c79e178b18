#pragma once

#include "LocalHttpServer.h"

#include <QList>
#include <QString>

// The account service and the skin site as the editor talks to them, on one local server:
// the token request and the nickname lookup, the publish form (its reply is a page whose
// button asks the editor to upload), the token authentication with its two redirects that set
// the site's cookies, the profile pages and the upload interface, whose answers the test sets.
class FakeSkinService
{
public:
    // How the token authentication answers.
    enum class Auth { Accept, Refuse, StatusWithMore, NoStatus, NoRedirect, OneRedirect };

    FakeSkinService();

    // Points the editor's settings (AccountServiceRoot, SkinSiteRoot, ProfilePagesRoot) here.
    void configure() const;
    QString root() const { return m_server.root(); }
    LocalHttpServer &server() { return m_server; }

    // The requests to one path, in order.
    QList<LocalHttpServer::Request> requestsTo(const QByteArray &path) const;

    QString account = QStringLiteral("me@zorvi.example");
    QString passwordDigest;
    QString token = QStringLiteral("tok-0123456789");
    QString skinId = QStringLiteral("S-4711");
    Auth auth = Auth::Accept;
    // The upload's answers, one per request; 200 when none is left.
    QList<int> uploadStatuses;

    static inline const QByteArray kAuthCookie = QByteArrayLiteral("zvauth=granted");
    static inline const QByteArray kSiteCookie = QByteArrayLiteral("zvsite=session-1");

private:
    LocalHttpServer m_server;
};
