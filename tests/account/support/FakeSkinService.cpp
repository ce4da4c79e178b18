/*
 * Handlers on one local server play the whole sign-in and upload conversation: token, nickname,
 * publish form, authentication, redirects, home page and upload. They read the public fields when
 * a request arrives, so a test may change the account, the token or the answers between requests.
 * configure() has to run before the editor's code looks up its service addresses, since it is what
 * leads that code here.
 */
#include "FakeSkinService.h"

#include "AccountSettings.h"
#include "UserDefaults.h"
#include "ZVSESyncAgent.h"

#include <QStringEncoder>

using Request = LocalHttpServer::Request;
using Response = LocalHttpServer::Response;

namespace {

// The cookie is valid for the path "/", so one set under /act/ is also sent to the upload
// interface under /skins/.
Response redirect(const QByteArray &location, const QByteArray &cookie = QByteArray())
{
    Response response{302, QByteArray(), {{"Location", location}}};
    if (!cookie.isEmpty())
        response.headers.append({"Set-Cookie", cookie + "; Path=/"});
    return response;
}

Response html(const QByteArray &body)
{
    return {200, body, {{"Content-Type", "text/html; charset=utf-8"}}};
}

} // namespace

FakeSkinService::FakeSkinService() : passwordDigest(ZVSESyncAgent::returnMD5Hash(QStringLiteral("secret")))
{
    // The password is expected as its MD5 digest. A match answers "0|" and the token, anything
    // else just "3".
    m_server.route("/act/gettoken", [this](const Request &r) {
        const bool known = r.queryValue(QStringLiteral("userid")) == account
                           && r.queryValue(QStringLiteral("password")) == passwordDigest;
        return Response{200, known ? "0|" + token.toUtf8() : QByteArray("3")};
    });
    // The nickname goes out as GB18030 bytes, so a client that reads it as UTF-8 gets a wrong
    // name.
    m_server.route("/dict/nickname.php", [](const Request &) {
        return Response{200, QStringEncoder("GB18030").encode(QStringLiteral("小明"))};
    });
    // The page does not define ExOperations itself; its buttons work only where the host of the
    // page supplies that object.
    m_server.route("/skins/api/macupload/index.php", [this](const Request &) {
        return html("<html><body><p>上传你的皮肤</p>"
                    "<button id='upload' onclick=\"ExOperations.uploadSkin_('" + skinId.toUtf8() + "')\">上传</button>"
                    "<a id='close' href='#' onclick='ExOperations.closeWin()'>关闭</a></body></html>");
    });
    m_server.route("/act/authtoken", [this](const Request &r) {
        const bool valid = r.queryValue(QStringLiteral("userid")) == account && r.queryValue(QStringLiteral("token")) == token;
        const QByteArray next = root().toUtf8() + "/act/authpass";
        // A wrong account or token is refused whatever `auth` says.
        if (!valid || auth == Auth::Refuse)
            return redirect(next + "?status=1");
        switch (auth) {
        // "0x" starts like the success value 0 without being equal to it.
        case Auth::StatusWithMore:
            return redirect(next + "?status=0x");
        case Auth::NoStatus:
            return redirect(next + "?state=0");
        case Auth::NoRedirect:
            return Response{200, "signed in"};
        // /act/stop answers 200, so the chain ends after one redirect and the site cookie is never
        // set.
        case Auth::OneRedirect:
            return redirect(root().toUtf8() + "/act/stop?status=0", kAuthCookie);
        default:
            return redirect(next + "?from=auth&status=0", kAuthCookie);
        }
    });
    m_server.route("/act/stop", [](const Request &) { return Response{200, "stopped"}; });
    m_server.route("/act/authpass", [this](const Request &) {
        return redirect(root().toUtf8() + "/home/", kSiteCookie);
    });
    m_server.route("/home/", [](const Request &) { return html("<html><body>my skins</body></html>"); });
    // Statuses are used up from the front, one per upload. A 507 carries a body of 64 KiB in place
    // of the short "done".
    m_server.route("/skins/api/macupload/upload.php", [this](const Request &) {
        const int status = uploadStatuses.isEmpty() ? 200 : uploadStatuses.takeFirst();
        return Response{status, status == 507 ? QByteArray(64 * 1024, 'x') : QByteArray("done")};
    });
}

void FakeSkinService::configure() const
{
    // The defaults are shared by the whole process and each service has its own port, so every new
    // service needs its own call.
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setValue(accountsettings::kAccountServiceRootKey, root());
    defaults.setValue(accountsettings::kSkinSiteRootKey, root());
    defaults.setValue(accountsettings::kProfilePagesRootKey, root() + QStringLiteral("/home"));
}

QList<Request> FakeSkinService::requestsTo(const QByteArray &path) const
{
    QList<Request> matching;
    for (const Request &request : m_server.requests()) {
        if (request.path() == path)
            matching.append(request);
    }
    return matching;
}
