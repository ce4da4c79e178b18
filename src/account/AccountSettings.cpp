/*
 * Reads the installation's account settings from the user defaults and turns them into addresses,
 * names and a folder. Each getter looks its key up afresh and trims the text; for a root it also
 * drops closing slashes. The account service, skin site and profile page roots must then pass
 * isSecureRoot or come back empty, so a caller sees a refused root just as it sees an unset one.
 */
#include "AccountSettings.h"

#include "UserDefaults.h"

#include <QHostAddress>
#include <QUrl>

namespace {

QString text(const QString &key)
{
    return UserDefaults::standard().value(key).toString().trimmed();
}

QString withoutTrailingSlashes(QString root)
{
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root;
}

// The root of `key` when it may carry the account's secrets, else "" (with a warning for one
// that is set but refused).
QString secureRoot(const QString &key)
{
    const QString root = withoutTrailingSlashes(text(key));
    if (root.isEmpty() || accountsettings::isSecureRoot(root))
        return root;
    qWarning("%s is ignored: the address must be https (plain http only on this machine)", qPrintable(key));
    return QString();
}

} // namespace

namespace accountsettings {

bool isSecureRoot(const QString &root)
{
    // StrictMode makes a malformed address invalid instead of letting QUrl repair it, and the host
    // test refuses text that parses without naming a server.
    const QUrl url(root, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("https"))
        return true;
    if (scheme != QStringLiteral("http"))
        return false;
    return QHostAddress(url.host()).isLoopback();
}

QString accountServiceRoot()
{
    return secureRoot(kAccountServiceRootKey);
}

QString skinSiteRoot()
{
    return secureRoot(kSkinSiteRootKey);
}

QString profilePagesRoot()
{
    const QString root = secureRoot(kProfilePagesRootKey);
    // secureRoot has taken the slashes off, so exactly one ends the result.
    return root.isEmpty() ? root : root + QLatin1Char('/');
}

QString pingbackRoot()
{
    return withoutTrailingSlashes(text(kPingbackRootKey));
}

QString mailDomain()
{
    return text(kMailDomainKey);
}

QStringList mailDomainMisspellings()
{
    QStringList result;
    // The ini file gives one entry as a text and several as a list.
    for (const QString &entry : UserDefaults::standard().value(kMailDomainMisspellingsKey).toStringList()) {
        const QString trimmed = entry.trimmed();
        if (!trimmed.isEmpty())
            result.append(trimmed);
    }
    return result;
}

QString crashReportsFolder()
{
    const QString folder = text(kCrashReportsFolderKey);
    return folder.isEmpty() ? QStringLiteral("/var/crash") : folder;
}

} // namespace accountsettings
