/*
 * Switches a settings page between its tab views and supplies the tab bar with its pictures. After
 * setUpTabs() the bar asks this object for the number of tabs and their images, and a selection it
 * reports reaches changeSettingView() through didSelect(). The notification observed since
 * construction leads back to tab 0 through setChangeView().
 */
#include "ZVSettingsPage.h"

#include "NotificationCenter.h"
#include "ZVAppDelegate.h"
#include "ZVAppearanceNotifications.h"

#include <QPalette>

ZVSettingsPage::ZVSettingsPage(QWidget *parent) : QWidget(parent)
{
    // Captions in light grey on the pages' dark panels, dimmed while disabled.
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor(191, 191, 191));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(82, 84, 84));
    setPalette(palette);
    NotificationCenter::defaultCenter().addObserver(this, appearancenotification::kSkinReceiveImage, nullptr,
                                                    [this](const Notification &) { setChangeView(); });
}

ZVSettingsPage::~ZVSettingsPage()
{
    // The observer's block captures this, so it has to be removed before the object goes.
    NotificationCenter::defaultCenter().removeObserver(this);
}

ZVAppDelegate *ZVSettingsPage::appDelegate() const
{
    return ZVAppDelegate::sharedDelegate();
}

void ZVSettingsPage::setUpTabs(ZVCustomTabBar *bar, const QList<Tab> &tabs)
{
    // Both fields are set before the bar gets its data source: the callbacks compare the bar with
    // m_tabBar and read m_tabs, and would answer zero tabs otherwise.
    m_tabBar = bar;
    m_tabs = tabs;
    bar->setDelegate(this);
    bar->setDataSource(this);
    bar->selectButtonAtIndex(0);
}

void ZVSettingsPage::changeSettingView(qint64 index)
{
    if (index < 0 || index >= m_tabs.size())
        return;
    for (qint64 i = 0; i < m_tabs.size(); ++i) {
        // A tab may come without a view; choosing it then just hides the others.
        if (QWidget *view = m_tabs.at(i).view)
            view->setHidden(i != index);
    }
    m_shownTab = index;
}

void ZVSettingsPage::setChangeView()
{
    // isHidden() tells the page's own state: a page that is not hidden itself but sits in a hidden
    // parent still switches.
    if (isHidden() || !m_tabBar)
        return;
    m_tabBar->selectButtonAtIndex(0);
    changeSettingView(0);
}

qint64 ZVSettingsPage::numberOfTabButton(ZVCustomTabBar *bar)
{
    return bar == m_tabBar ? m_tabs.size() : 0;
}

Image ZVSettingsPage::normalImageOfTabButton(ZVCustomTabBar *bar, qint64 index)
{
    if (bar != m_tabBar || index < 0 || index >= m_tabs.size())
        return Image();
    return m_tabs.at(index).normal;
}

Image ZVSettingsPage::activeImageOfTabButton(ZVCustomTabBar *bar, qint64 index)
{
    if (bar != m_tabBar || index < 0 || index >= m_tabs.size())
        return Image();
    return m_tabs.at(index).active;
}

void ZVSettingsPage::didSelect(ZVCustomTabBar *bar, qint64 index)
{
    if (bar == m_tabBar)
        changeSettingView(index);
}
