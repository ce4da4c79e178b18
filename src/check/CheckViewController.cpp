/*
 * Switches between the font check and the edge check and delays their costly rebuilding until they
 * are looked at. The tab bar asks this object for its tab count and images and reports a choice
 * through didSelect. Two stale flags, raised by showViewController and lowered by didSelect,
 * decide whether a page reloads the skin before it appears.
 */
#include "CheckViewController.h"

#include "NibLoading.h"
#include "ZVCheckEdgeViewController.h"
#include "ZVCheckFontViewController.h"
#include "ZVCheckPictures.h"
#include "ZVCheckTexts.h"
#include "ZVTabImages.h"

#include "ui_CheckViewController.h"

CheckViewController::CheckViewController(QWidget *parent) : QWidget(parent)
{
    // The pages are made before nib::awake because awakeFromNib moves them into the custom view.
    m_edgePage = new ZVCheckEdgeViewController;
    m_fontPage = new ZVCheckFontViewController;
    Ui::CheckViewController ui;
    ui.setupUi(this);
    m_switchTabBar = ui.switchTabBar;
    m_customView = ui.customView;
    nib::awake(this);
}

CheckViewController::~CheckViewController() = default;

void CheckViewController::awakeFromNib()
{
    m_switchTabBar->setDataSource(this);
    m_switchTabBar->setDelegate(this);
    for (QWidget *page : {static_cast<QWidget *>(m_fontPage), static_cast<QWidget *>(m_edgePage)}) {
        // The new parent takes ownership. The explicit hide keeps a page from appearing along with
        // its parent before a tab is selected.
        page->setParent(m_customView);
        page->move(0, 0);
        page->hide();
    }
}

void CheckViewController::showViewController()
{
    // The flags go up before the selection, so that the current tab's check is rebuilt at once and
    // the other one when its tab is chosen.
    m_shouldReloadFont = true;
    m_shouldReloadEdge = true;
    m_switchTabBar->selectButtonAtIndex(m_currentTabIndex);
}

qint64 CheckViewController::numberOfTabButton(ZVCustomTabBar *)
{
    return 2;
}

Image CheckViewController::normalImageOfTabButton(ZVCustomTabBar *, qint64 index)
{
    // Keeps the table lookup within the two tabs that numberOfTabButton reports.
    if (index < 0 || index > 1)
        return Image();
    return checkpictures::imageNamed(QLatin1String(checkpictures::kTabNames[index]));
}

Image CheckViewController::activeImageOfTabButton(ZVCustomTabBar *, qint64 index)
{
    if (index < 0 || index > 1)
        return Image();
    return tabimages::activeImage(checkpictures::kTabSize, checktexts::kTabs[index]);
}

void CheckViewController::didSelect(ZVCustomTabBar *, qint64 index)
{
    // Only direct children are hidden, so widgets inside a page keep their own visibility.
    for (QWidget *child : m_customView->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->hide();
    m_currentTabIndex = index;
    if (index == 0) {
        if (m_shouldReloadFont) {
            m_shouldReloadFont = false;
            m_fontPage->loadCandViews();
        }
        m_fontPage->show();
    } else if (index == 1) {
        if (m_shouldReloadEdge) {
            m_shouldReloadEdge = false;
            m_edgePage->loadCandView();
        }
        m_edgePage->show();
    }
}
