#pragma once

#include "Image.h"
#include "ZVCustomTabButton.h"

#include <QList>
#include <QWidget>

class QAbstractScrollArea;
class ZVCustomTabBar;

// Supplies the tabs. A data source that does not answer a request says so with answers...().
class ZVCustomTabBarDataSource
{
public:
    virtual ~ZVCustomTabBarDataSource() = default;
    virtual bool answersNumberOfTabButton() const { return true; }
    virtual qint64 numberOfTabButton(ZVCustomTabBar *bar) = 0;
    // Both picture requests, or neither.
    virtual bool answersTabButtonImages() const { return true; }
    virtual Image normalImageOfTabButton(ZVCustomTabBar *bar, qint64 index) = 0;
    virtual Image activeImageOfTabButton(ZVCustomTabBar *bar, qint64 index) = 0;
};

class ZVCustomTabBarDelegate
{
public:
    virtual ~ZVCustomTabBarDelegate() = default;
    virtual void didSelect(ZVCustomTabBar *bar, qint64 index) = 0;
};

// A row of picture tabs, left to right at their pictures' sizes, one of them active. Inside a
// scroll area it scrolls by whole tabs (the stops) and never shows scroll bars.
class ZVCustomTabBar : public QWidget, public ZVCustomTabButtonDelegate
{
    Q_OBJECT

public:
    explicit ZVCustomTabBar(QWidget *parent = nullptr);
    ~ZVCustomTabBar() override;

    ZVCustomTabBarDataSource *dataSource() const { return m_dataSource; }
    // Stores the data source and builds the tabs (once per bar).
    void setDataSource(ZVCustomTabBarDataSource *dataSource);
    ZVCustomTabBarDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZVCustomTabBarDelegate *delegate) { m_delegate = delegate; }

    // Activates tab `index` (the delegate hears of it) and scrolls so that the tab before it
    // shows at the left edge; nothing for an index past the last tab.
    void selectButtonAtIndex(qint64 index);
    // One stop left or right; false when the bar is not inside a scroll area.
    bool goLeft();
    bool goRight();

    void buttonClicked(ZVCustomTabButton *button) override;

    qint64 tabCount() const { return m_tabCount; }
    const QList<ZVCustomTabButton *> &tabButtons() const { return m_tabButtons; }
    ZVCustomTabButton *currentButton() const { return m_currentBtn; }
    const QList<float> &stops() const { return m_pointArray; }
    // The scroll area the bar is the content of, or null.
    QAbstractScrollArea *scrollView() const;

private:
    void scrollTo(double x);

    qint64 m_tabCount = 0;
    QList<ZVCustomTabButton *> m_tabButtons;
    ZVCustomTabButton *m_currentBtn = nullptr;
    QList<float> m_pointArray;
    ZVCustomTabBarDataSource *m_dataSource = nullptr;
    ZVCustomTabBarDelegate *m_delegate = nullptr;
};
