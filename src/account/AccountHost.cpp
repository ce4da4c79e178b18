/*
 * Sends an address to the installed opener, which gets it unparsed, or else to the desktop's
 * browser.
 */
#include "AccountHost.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

std::function<void(const QString &)> &opener()
{
    static std::function<void(const QString &)> current;
    return current;
}

} // namespace

namespace accounthost {

void openUrl(const QString &address)
{
    if (opener()) {
        opener()(address);
        return;
    }
    // Strict parsing rejects an address with, say, a raw space; nothing opens then, and the caller
    // is not told.
    const QUrl url = QUrl::fromEncoded(address.toUtf8(), QUrl::StrictMode);
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

void setUrlOpener(std::function<void(const QString &)> replacement)
{
    opener() = std::move(replacement);
}

} // namespace accounthost
