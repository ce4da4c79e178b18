#include "AccountSettings.h"

#include "UserDefaults.h"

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

} // namespace

namespace accountsettings {

QString accountServiceRoot()
{
    return withoutTrailingSlashes(text(kAccountServiceRootKey));
}

QString skinSiteRoot()
{
    return withoutTrailingSlashes(text(kSkinSiteRootKey));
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
