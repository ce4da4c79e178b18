#pragma once

#include "ZVCustomTabBar.h"

#include <QWidget>

class ZVCheckEdgeViewController;
class ZVCheckFontViewController;

// The Check page of the edit window ("检查"): the font check (tab 0) and the edge check
// (tab 1) behind a tab bar of two tabs. Each check is built from the open skin the first time
// its tab shows after the page was shown again.
class CheckViewController : public QWidget, public ZVCustomTabBarDataSource, public ZVCustomTabBarDelegate
{
    Q_OBJECT

public:
    // Makes both checks and loads the interface file "CheckViewController".
    explicit CheckViewController(QWidget *parent = nullptr);
    ~CheckViewController() override;

    Q_INVOKABLE void awakeFromNib();
    // The edit window shows the page: both checks are stale; the current tab shows again.
    Q_INVOKABLE void showViewController();

    qint64 numberOfTabButton(ZVCustomTabBar *bar) override;
    Image normalImageOfTabButton(ZVCustomTabBar *bar, qint64 index) override;
    Image activeImageOfTabButton(ZVCustomTabBar *bar, qint64 index) override;
    // Shows the check of the tab, rebuilt first when it is stale; another index shows none.
    void didSelect(ZVCustomTabBar *bar, qint64 index) override;

    qint64 currentTabIndex() const { return m_currentTabIndex; }
    bool shouldReloadFont() const { return m_shouldReloadFont; }
    bool shouldReloadEdge() const { return m_shouldReloadEdge; }
    ZVCustomTabBar *switchTabBar() const { return m_switchTabBar; }
    QWidget *customView() const { return m_customView; }
    ZVCheckFontViewController *fontViewController() const { return m_fontPage; }
    ZVCheckEdgeViewController *edgeViewController() const { return m_edgePage; }

private:
    ZVCheckEdgeViewController *m_edgePage = nullptr;
    ZVCheckFontViewController *m_fontPage = nullptr;
    qint64 m_currentTabIndex = 0;
    bool m_shouldReloadFont = true;
    bool m_shouldReloadEdge = true;
    ZVCustomTabBar *m_switchTabBar = nullptr;
    QWidget *m_customView = nullptr;
};
