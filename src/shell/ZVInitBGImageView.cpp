/*
 * Paints the start window's background and takes skin packages dropped on it. Entering drags and
 * drops go through the same path extraction and the same test, and an accepted drop passes its
 * first path to the handler.
 */
#include "ZVInitBGImageView.h"

#include "ZVShellPictures.h"
#include "ZVShellTexts.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

namespace {

QStringList localFiles(const QMimeData *data)
{
    QStringList files;
    if (!data)
        return files;
    // A URL that is not a local file becomes an empty string but keeps its place, which is why
    // acceptsDraggedFiles also checks the first path for emptiness.
    for (const QUrl &url : data->urls())
        files.append(url.toLocalFile());
    return files;
}

} // namespace

ZVInitBGImageView::ZVInitBGImageView(QWidget *parent) : QWidget(parent)
{
    setAcceptDrops(true);
}

bool ZVInitBGImageView::acceptsDraggedFiles(const QStringList &paths)
{
    // Further files are not looked at, and the ending is compared case-sensitively.
    return !paths.isEmpty() && !paths.first().isEmpty() && paths.first().endsWith(shelltexts::kPackageExtension);
}

void ZVInitBGImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPixmap background = shellpictures::pixmap(QStringLiteral("init_bg"), devicePixelRatioF());
    // Stretches the whole picture over the widget; the source rectangle is in the pixmap's own
    // pixels.
    painter.drawPixmap(QRectF(rect()), background, QRectF(background.rect()));
}

void ZVInitBGImageView::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptsDraggedFiles(localFiles(event->mimeData()))) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ZVInitBGImageView::dropEvent(QDropEvent *event)
{
    const QStringList files = localFiles(event->mimeData());
    if (!acceptsDraggedFiles(files)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (m_dropHandler)
        m_dropHandler(files.first());
}
