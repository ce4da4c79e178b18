#pragma once

#include "ZVShellServices.h"

// The shell's services over the account layer: the statistics store and the pingback, the
// account store, and the addresses of the account service's and skin site's pages.
class AppStatistics : public ZVStatisticsService
{
public:
    void startPingback() override;
    void pbStartUsing() override;
    void pbEndUsing() override;
    void setHasSaveSkin(bool value) override;
    void pbEditSKin(const QString &packagePath) override;
    void pbNewSkin() override;
    void pbSkinInfo(const QString &packagePath) override;
};

class AppAccount : public ZVAccountService
{
public:
    bool userLogin() const override;
    QString userName() const override;
    void logOut() override;
    QList<ZVHistoryData> historyData() const override;
    void addHistory(const QString &path) override;
    QString tokenLoginPage(const QString &skinSitePath) const override;
    QString signUpPage() const override;

    // The token-login address for these values: the account service's "/act/authtoken" with
    // the application id, the account, its token, the lifetime, the login kind and the skin
    // site's page to go on to ("ru"), each value escaped on its own. Empty when either root
    // is not an absolute address.
    static QString tokenLoginAddress(const QString &serviceRoot, const QString &siteRoot, const QString &user,
                                     const QString &token, const QString &skinSitePath);
};

namespace appservices {

// Installs the services, the account views' page opener and the edit window's page factories;
// before the application delegate starts.
void install();

} // namespace appservices
