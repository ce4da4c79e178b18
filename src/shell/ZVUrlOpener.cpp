/*
 * Checks an address, then sends it to the test opener if one is set, else to the desktop portal,
 * else to a forwarding page. The portal call is asynchronous, so its failure arrives later in the
 * watcher's handler, which falls back to the same page. A true result from open therefore means
 * the address was accepted, not that a browser showed it; a page that can't be written is just
 * logged.
 */
#include "ZVUrlOpener.h"

#include "PathText.h"
#include "TempRoot.h"
#include "UniqueFileName.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFile>

namespace {

// One function-local object shared by open and setOpenerForTesting, built on first use.
std::function<void(const QUrl &)> &testOpener()
{
    static std::function<void(const QUrl &)> opener;
    return opener;
}

// A page only this user can read that forwards the browser to the address.
void openThroughForwardingPage(const QUrl &url, const QString &privateFolder)
{
    const QString folder = privateFolder.isEmpty() ? TempRoot::path() : privateFolder;
    const QString page = pathtext::appendingComponent(folder, QStringLiteral(".page-")
                                                                  + uniquefilename::fromPath(QStringLiteral("p.html")));
    const QString target = url.toString(QUrl::FullyEncoded).toHtmlEscaped();
    QFile file(page);
    // NewOnly refuses a name that already exists, and the permissions are narrowed before the
    // address is written, so the text never sits in a file with wider access.
    if (folder.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        qWarning("urlopener: cannot write a forwarding page in %s", qPrintable(folder));
        return;
    }
    // The address is HTML-escaped because it lands inside quoted attributes. A single arg call
    // fills the three places without rescanning the percent escapes in the address itself.
    file.write(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                              "<meta http-equiv=\"refresh\" content=\"0; url=%1\"></head>"
                              "<body><a href=\"%1\">%1</a></body></html>\n")
                   .arg(target)
                   .toUtf8());
    file.close();
    QDesktopServices::openUrl(QUrl::fromLocalFile(page));
}

} // namespace

namespace urlopener {

bool open(const QString &address, const QString &privateFolder)
{
    const QUrl url = QUrl::fromEncoded(address.toUtf8(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return false;
    if (testOpener()) {
        testOpener()(url);
        return true;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openThroughForwardingPage(url, privateFolder);
        return true;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.OpenURI"), QStringLiteral("OpenURI"));
    call << QString() << url.toString(QUrl::FullyEncoded) << QVariantMap();
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
    // The handler captures copies, as open has returned by the time the reply comes. The watcher
    // is still emitting here, hence deleteLater rather than delete.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [url, privateFolder](QDBusPendingCallWatcher *finished) {
                         if (finished->isError())
                             openThroughForwardingPage(url, privateFolder);
                         finished->deleteLater();
                     });
    return true;
}

void setOpenerForTesting(std::function<void(const QUrl &)> opener)
{
    testOpener() = std::move(opener);
}

} // namespace urlopener
