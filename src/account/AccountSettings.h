#pragma once

#include <QString>
#include <QStringList>

// Where the outside services are and the few other facts of the account code that belong to
// the installation, read from the user defaults (UserDefaults) on the main thread. No service
// has a built-in address: with a root unset, requests to that service fail at once.
namespace accountsettings {

// Root addresses: scheme, host and optional port, e.g. "https://accounts.example.net"; a
// closing "/" does not matter. The account service, the skin site and its profile pages see
// the account's name, digest, token and cookies, so their roots must be https; plain http is
// taken only for a loopback address (127.0.0.1, [::1]), and any other root counts as unset.
inline const QString kAccountServiceRootKey = QStringLiteral("AccountServiceRoot");
inline const QString kSkinSiteRootKey = QStringLiteral("SkinSiteRoot");
// Where the token authentication sends the browser on to (the account's pages on the skin
// site), e.g. "https://skins.example.net/home".
inline const QString kProfilePagesRootKey = QStringLiteral("ProfilePagesRoot");
// The pingback root, e.g. "https://stats.example.net/".
inline const QString kPingbackRootKey = QStringLiteral("PingbackRoot");
// The maker's mail domain and its common misspellings (a list), for the login sheet's tips.
inline const QString kMailDomainKey = QStringLiteral("MakerMailDomain");
inline const QString kMailDomainMisspellingsKey = QStringLiteral("MakerMailDomainMisspellings");
// The folder the pingback looks in for crash reports ("*.crash" files); default /var/crash.
inline const QString kCrashReportsFolderKey = QStringLiteral("CrashReportsFolder");

// The application id the account service knows the editor by.
inline constexpr int kAppId = 1105;
// The lifetime in seconds asked for a login token.
inline constexpr int kTokenLifetime = 3600;

// An https root, or an http one on a loopback address.
bool isSecureRoot(const QString &root);

// The roots; "" when unset or not secure.
QString accountServiceRoot();
QString skinSiteRoot();
// The profile pages' root, ending in "/"; "" when unset or not secure.
QString profilePagesRoot();
QString pingbackRoot();
QString mailDomain();
QStringList mailDomainMisspellings();
QString crashReportsFolder();

} // namespace accountsettings
