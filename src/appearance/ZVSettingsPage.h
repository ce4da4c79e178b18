#pragma once

#include "Image.h"
#include "ZVAppDelegate.h"
#include "ZVCustomTabBar.h"

#include <QList>
#include <QWidget>

// Base of the Appearance page's settings pages: a row of tabs over a host of tab views, one
// shown at a time, and the switch to the picture-import tab (tab 0) when a picture file is
// held over the element's row in the element list ("kSkinReceiveImage") while the page shows.
// `_appDelegate` is the root of the key paths through which the pages follow a new skin.
class ZVSettingsPage : public QWidget, public ZVCustomTabBarDataSource, public ZVCustomTabBarDelegate
{
    Q_OBJECT
    Q_PROPERTY(ZVAppDelegate *_appDelegate READ appDelegate CONSTANT)

public:
    explicit ZVSettingsPage(QWidget *parent = nullptr);
    ~ZVSettingsPage() override;

    ZVAppDelegate *appDelegate() const;

    // Shows the view of tab `index` and hides the others; nothing for another index.
    void changeSettingView(qint64 index);
    // "kSkinReceiveImage": while the page is not hidden, tab 0 is selected and shown.
    void setChangeView();

    // The tab bar's data source and delegate, answering only for the page's own bar.
    qint64 numberOfTabButton(ZVCustomTabBar *bar) override;
    Image normalImageOfTabButton(ZVCustomTabBar *bar, qint64 index) override;
    Image activeImageOfTabButton(ZVCustomTabBar *bar, qint64 index) override;
    void didSelect(ZVCustomTabBar *bar, qint64 index) override;

    ZVCustomTabBar *settingTabBar() const { return m_tabBar; }
    qint64 shownTab() const { return m_shownTab; }

protected:
    struct Tab
    {
        Image normal;
        Image active;
        QWidget *view = nullptr;
    };
    // Makes the tabs (the bar takes the page as data source and delegate) and shows tab 0.
    void setUpTabs(ZVCustomTabBar *bar, const QList<Tab> &tabs);

private:
    ZVCustomTabBar *m_tabBar = nullptr;
    QList<Tab> m_tabs;
    qint64 m_shownTab = -1;
};
