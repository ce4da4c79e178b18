/*
 * Connects the editor's shell to its account, statistics and page classes. AppStatistics and
 * AppAccount hold no data of their own here: their methods forward to shared instances or build
 * web addresses from the account dictionary and settings. install hands one object of each to the
 * shell and registers the page factories, so it has to run before the edit window makes its pages.
 */
#include "AppServices.h"

#include "AccountHost.h"
#include "AccountSettings.h"
#include "CFormat.h"
#include "CheckViewController.h"
#include "NotificationViewController.h"
#include "QueryText.h"
#include "ZVAppConfig.h"
#include "ZVAppDelegate.h"
#include "ZVAppPublishHost.h"
#include "ZVEditWindowController.h"
#include "ZVFacadeViewController.h"
#include "ZVSEPingback.h"
#include "ZVUploadViewController.h"
#include "ZVUserInfo.h"

// This goes straight to the pingback object; the other statistics calls go through ZVAppConfig.
void AppStatistics::startPingback()
{
    ZVSEPingback::sharedInstance().startPingback();
}

void AppStatistics::pbStartUsing()
{
    ZVAppConfig::sharedInstance().pbStartUsing();
}

void AppStatistics::pbEndUsing()
{
    ZVAppConfig::sharedInstance().pbEndUsing();
}

void AppStatistics::setHasSaveSkin(bool value)
{
    ZVAppConfig::sharedInstance().setHasSaveSkin(value);
}

void AppStatistics::pbEditSKin(const QString &packagePath)
{
    ZVAppConfig::sharedInstance().pbEditSKin(packagePath);
}

void AppStatistics::pbNewSkin()
{
    ZVAppConfig::sharedInstance().pbNewSkin();
}

void AppStatistics::pbSkinInfo(const QString &packagePath)
{
    ZVAppConfig::sharedInstance().pbSkinInfo(packagePath);
}

bool AppAccount::userLogin() const
{
    return ZVUserInfo::sharedInstance().userLogin();
}

// A name does not mean a login: logOut keeps the account name, so userLogin has to be asked
// separately.
QString AppAccount::userName() const
{
    return ZVUserInfo::sharedInstance().userName();
}

void AppAccount::logOut()
{
    ZVUserInfo::sharedInstance().logOut();
}

// Can be shorter than the stored list, because entries whose file is gone are skipped but not
// removed from it.
QList<ZVHistoryData> AppAccount::historyData() const
{
    return ZVUserInfo::sharedInstance().historyData();
}

// The path is made absolute before duplicates are removed. With 10 entries held, a new one pushes
// out the oldest; an empty path is ignored.
void AppAccount::addHistory(const QString &path)
{
    ZVUserInfo::sharedInstance().addHistory(path);
}

// Works from its arguments and the account settings alone, without reading the login. The page
// address is built first because it becomes a parameter of the service address; if either is
// invalid the result is empty.
QString AppAccount::tokenLoginAddress(const QString &serviceRoot, const QString &siteRoot, const QString &user,
                                      const QString &token, const QString &skinSitePath)
{
    const QUrl page = querytext::address(siteRoot, skinSitePath.toUtf8());
    if (!page.isValid())
        return {};
    const QUrl address = querytext::address(
        serviceRoot, QByteArrayLiteral("/act/authtoken"),
        querytext::query({{"appid", cformat("%d", accountsettings::kAppId)},
                          {"userid", user},
                          {"token", token},
                          {"livetime", cformat("%d", accountsettings::kTokenLifetime)},
                          {"authtype", QStringLiteral("1")},
                          {"ru", QString::fromUtf8(page.toEncoded())}}));
    return address.isValid() ? QString::fromUtf8(address.toEncoded()) : QString();
}

QString AppAccount::tokenLoginPage(const QString &skinSitePath) const
{
    // One copy of the dictionary supplies both user and token. The login state is not checked
    // here: after a logout the user remains and the token is empty.
    const QVariantMap login = ZVUserInfo::sharedInstance().loginDic();
    return tokenLoginAddress(accountsettings::accountServiceRoot(), accountsettings::skinSiteRoot(),
                             login.value(ZVUserInfo::kCurrentUser).toString(),
                             login.value(ZVUserInfo::kCurrentUserToken).toString(), skinSitePath);
}

QString AppAccount::signUpPage() const
{
    const QUrl url = querytext::address(accountsettings::skinSiteRoot(), QByteArrayLiteral("/mac/proxy/"),
                                        querytext::query({{"f", QStringLiteral("signup")}}));
    return url.isValid() ? QString::fromUtf8(url.toEncoded()) : QString();
}

namespace appservices {

void install()
{
    // Static because the shell is given plain pointers that must stay valid after install returns.
    static AppStatistics statistics;
    static AppAccount account;
    shellservices::setStatistics(&statistics);
    shellservices::setAccount(&account);
    // The delegate is looked up when an address is opened, not during install.
    accounthost::setUrlOpener(
        [](const QString &address) { ZVAppDelegate::sharedDelegate()->openUrlWithUrlString(address); });
    // The pages of the edit window: each page's layer registers its factory here, one line per
    // tab (0 Appearance, 1 Notifications, 2 Check, 3 Info and Publish). A tab without a factory
    // shows an empty page.
    ZVEditWindowController::setPageFactory(0, [] { return new ZVFacadeViewController; });
    ZVEditWindowController::setPageFactory(1, [] { return new NotificationViewController; });
    ZVEditWindowController::setPageFactory(2, [] { return new CheckViewController; });
    // The pages refer to this host without owning it, so it must outlive them; being static, it
    // also needs no capture in the factory. With no agent passed, the page uses the shared one.
    static ZVAppPublishHost publishHost;
    ZVEditWindowController::setPageFactory(3, [] { return new ZVUploadViewController(publishHost); });
}

} // namespace appservices
