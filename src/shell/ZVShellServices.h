#pragma once

#include "ZVHistoryData.h"

#include <QList>
#include <QString>

// What the shell needs from the layers above it: the statistics store and the pingback, the
// account store with its recent-skin list, and the addresses of the account pages. The shell
// only declares them; the application installs the implementations at start-up
// (shellservices::setStatistics / setAccount). Until one is installed the shell counts
// nothing, knows no account and keeps no recent list.
//
// Main thread only.
class ZVStatisticsService
{
public:
    virtual ~ZVStatisticsService() = default;

    virtual void startPingback() {}
    // The minutes of use: noted at start-up, added up when the editor quits.
    virtual void pbStartUsing() {}
    virtual void pbEndUsing() {}
    // Cleared when a package is opened: the new and edited counters count once per document.
    virtual void setHasSaveSkin(bool) {}
    // A titled document was saved at `packagePath`.
    virtual void pbEditSKin(const QString &) {}
    // An untitled document was saved, or a document was saved under a new name.
    virtual void pbNewSkin() {}
    // The feature summary of the open skin, saved at `packagePath`.
    virtual void pbSkinInfo(const QString &) {}
};

class ZVAccountService
{
public:
    virtual ~ZVAccountService() = default;

    virtual bool userLogin() const { return false; }
    virtual QString userName() const { return {}; }
    // Logs the account out; the store posts "kEditorLogOut".
    virtual void logOut() {}
    // The recent skins, most recent first.
    virtual QList<ZVHistoryData> historyData() const { return {}; }
    virtual void addHistory(const QString &) {}
    // The account service's token-login address that leads on to the skin site's page at
    // `skinSitePath` (e.g. "/skins/ucenter.php"), every value of its query escaped; empty
    // when the services are not configured.
    virtual QString tokenLoginPage(const QString &) const { return {}; }
    // The skin site's sign-up page; empty when not configured.
    virtual QString signUpPage() const { return {}; }
};

namespace shellservices {

// The installed services (not owned; they must outlive their use). Null puts back the
// defaults, which do nothing.
void setStatistics(ZVStatisticsService *service);
void setAccount(ZVAccountService *service);
ZVStatisticsService &statistics();
ZVAccountService &account();

} // namespace shellservices
