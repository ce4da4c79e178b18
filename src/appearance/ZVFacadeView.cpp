/*
 * Accepts a drag only when packageOf finds a package in it, and applies the same test on entering,
 * moving and dropping. An accepted drop goes to the shared app delegate, which does the opening.
 * The two properties are just held here and are written through kvo::assign under their property
 * names.
 */
#include "ZVFacadeView.h"

#include "ZVAppDelegate.h"
#include "ZVControlColors.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>

ZVFacadeView::ZVFacadeView(QWidget *parent) : ZVBindableView(parent)
{
    setAcceptDrops(true);
    // The page's own backdrop, darker than the panels on it.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, controlcolors::rgb255(24, 25, 27).toQColor());
    setPalette(palette);
    // The Window colour set above is painted by Qt only when auto fill is on.
    setAutoFillBackground(true);
}

void ZVFacadeView::setCandViewNode(const QSharedPointer<ZVCandViewNode> &node)
{
    kvo::assign(this, "candViewNode", m_candViewNode, node);
}

void ZVFacadeView::setSkinName(const QString &name)
{
    kvo::assign(this, "skinName", m_skinName, name);
}

QString ZVFacadeView::packageOf(const QMimeData *data)
{
    if (!data || !data->hasUrls() || data->urls().isEmpty())
        return QString();
    // Later files in the drag are not looked at, and the ending is compared with regard to case.
    const QUrl first = data->urls().first();
    const QString path = first.isLocalFile() ? first.toLocalFile() : QString();
    return path.endsWith(QLatin1String("zvsk")) ? path : QString();
}

void ZVFacadeView::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event);
}

void ZVFacadeView::dragMoveEvent(QDragMoveEvent *event)
{
    if (packageOf(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ZVFacadeView::dropEvent(QDropEvent *event)
{
    const QString package = packageOf(event->mimeData());
    if (package.isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    // The drag is answered first, because opening can stop to ask about saving.
    event->accept();
    ZVAppDelegate::sharedDelegate()->openPackage(package);
}
