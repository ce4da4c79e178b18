#pragma once

#include "ZVCustomTabBar.h"

#include <QWidget>

class NotiBannerViewController;
class NotiGrowlViewController;
class NotiHummingViewController;

// The Notifications page of the edit window ("通知"): the growl, humming and banner editors
// behind a tab bar of three wide tabs, the growl editor first.
class NotificationViewController : public QWidget, public ZVCustomTabBarDataSource, public ZVCustomTabBarDelegate
{
    Q_OBJECT

public:
    // Makes the three editors and loads the interface file "NotificationViewController".
    explicit NotificationViewController(QWidget *parent = nullptr);
    ~NotificationViewController() override;

    Q_INVOKABLE void awakeFromNib();

    qint64 numberOfTabButton(ZVCustomTabBar *bar) override;
    Image normalImageOfTabButton(ZVCustomTabBar *bar, qint64 index) override;
    Image activeImageOfTabButton(ZVCustomTabBar *bar, qint64 index) override;
    // Shows the editor of that tab: 0 growl, 1 humming, 2 banner; another index none.
    void didSelect(ZVCustomTabBar *bar, qint64 index) override;

    ZVCustomTabBar *switchTabBar() const { return m_switchTabBar; }
    QWidget *customView() const { return m_customView; }
    NotiGrowlViewController *growlViewController() const { return m_growl; }
    NotiHummingViewController *hummingViewController() const { return m_humming; }
    NotiBannerViewController *bannerViewController() const { return m_banner; }

private:
    NotiGrowlViewController *m_growl = nullptr;
    NotiHummingViewController *m_humming = nullptr;
    NotiBannerViewController *m_banner = nullptr;
    ZVCustomTabBar *m_switchTabBar = nullptr;
    QWidget *m_customView = nullptr;
};
