/*
 * Hosts the three notification editors in one container and shows one at a time. The tab bar asks
 * this object for the number of tabs and their pictures, and didSelect() turns a tab index into
 * the visible editor. The tab pictures and the editor array share one index order.
 */
#include "NotificationViewController.h"

#include "NibLoading.h"
#include "NotiBannerViewController.h"
#include "NotiGrowlViewController.h"
#include "NotiHummingViewController.h"
#include "ZVNotiPageSupport.h"
#include "ZVNotiPictures.h"
#include "ZVNotificationTexts.h"
#include "ZVTabImages.h"

#include "ui_NotificationViewController.h"

#include <iterator>

NotificationViewController::NotificationViewController(QWidget *parent) : QWidget(parent)
{
    // awakeFromNib() uses all three editors and both outlets, so they are set before nib::awake().
    m_growl = new NotiGrowlViewController;
    m_humming = new NotiHummingViewController;
    m_banner = new NotiBannerViewController;
    Ui::NotificationViewController ui;
    ui.setupUi(this);
    m_switchTabBar = ui.switchTabBar;
    m_customView = ui.customView;
    nib::awake(this);
}

NotificationViewController::~NotificationViewController() = default;

void NotificationViewController::awakeFromNib()
{
    notipage::stylePage(this);
    m_switchTabBar->setDataSource(this);
    m_switchTabBar->setDelegate(this);
    for (QWidget *editor : {static_cast<QWidget *>(m_growl), static_cast<QWidget *>(m_humming),
                            static_cast<QWidget *>(m_banner)}) {
        // The editors were made without a parent; from here m_customView owns and deletes them.
        editor->setParent(m_customView);
        editor->move(0, 0);
        editor->hide();
    }
    m_switchTabBar->selectButtonAtIndex(0);
}

qint64 NotificationViewController::numberOfTabButton(ZVCustomTabBar *)
{
    return qint64(std::size(notipictures::kPageTabNames));
}

Image NotificationViewController::normalImageOfTabButton(ZVCustomTabBar *, qint64 index)
{
    if (index < 0 || index >= qint64(std::size(notipictures::kPageTabNames)))
        return Image();
    return notipictures::imageNamed(QString::fromLatin1(notipictures::kPageTabNames[index]));
}

Image NotificationViewController::activeImageOfTabButton(ZVCustomTabBar *, qint64 index)
{
    if (index < 0 || index >= qint64(std::size(notipictures::kPageTabNames)))
        return Image();
    // The bound above is the size of kPageTabNames, so kPageTabs needs at least as many entries.
    return tabimages::activeImage(notipictures::kPageTabSize, notitexts::kPageTabs[index]);
}

void NotificationViewController::didSelect(ZVCustomTabBar *, qint64 index)
{
    // Direct children only: a widget hidden explicitly inside an editor would stay hidden when
    // that editor is shown again.
    for (QWidget *child : m_customView->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->hide();
    QWidget *const editors[] = {m_growl, m_humming, m_banner};
    if (index >= 0 && index < qint64(std::size(editors)))
        editors[index]->show();
}
