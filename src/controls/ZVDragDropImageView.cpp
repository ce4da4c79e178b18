/*
 * Holds one picture that can arrive by drop or file dialog and leave by being dragged out.
 * addImage() and performDrop() store it with setDragInImg() and then send dragIn() to the
 * delegate. beginDrag() blocks until the drag is over and hands its end point to
 * draggingSessionEnded(), which clears the picture and sends dragOut() if it was released outside.
 * m_mouseDragged links the mouse events to that session. Picture rectangles count y upwards, mouse
 * positions downwards.
 */
#include "ZVDragDropImageView.h"

#include "AttributedString.h"
#include "PoofEffect.h"
#include "Screen.h"
#include "ZVControlColors.h"
#include "ZVControlPictures.h"
#include "ZVShellPictures.h"
#include "ZVYUp.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QUrl>
#include <QVariantAnimation>

#include <cmath>

const QString ZVDragDropImageView::kDragType = QStringLiteral("local.zorvi.pinyin.cocoadraganddrop");

namespace {

// One function shared by all wells, created on first use. While it is empty, addImage() opens the
// real file dialog.
ZVDragDropImageView::OpenPanel &openPanel()
{
    static ZVDragDropImageView::OpenPanel panel;
    return panel;
}

// Likewise shared; while empty, beginDrag() runs a real QDrag.
ZVDragDropImageView::DragRunner &dragRunner()
{
    static ZVDragDropImageView::DragRunner runner;
    return runner;
}

AttributedString wellText(const QString &text, double size, const Color &color)
{
    return AttributedString(text, {{TextAttributes::font, QVariant::fromValue(Font::named(QStringLiteral("Lucida Grande"), size))},
                                   {TextAttributes::foregroundColor, QVariant::fromValue(color)}});
}

bool isWell(const QObject *object)
{
    // Compares the exact class, so an object of a subclass does not count as a well. Null gives
    // false.
    return object && object->metaObject() == &ZVDragDropImageView::staticMetaObject;
}

// The first dropped file that a well takes: a picture file of a supported type that reads.
// The picture shown is read from that same file.
QString pictureFileOf(const QMimeData *data, Image *image = nullptr)
{
    // For a text file, a damaged PNG and a good JPEG, in that order, the JPEG is taken.
    for (const QUrl &url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (!ZVDragDropImageView::isPictureFile(path))
            continue;
        // The suffix alone does not prove that a picture is readable, so the file is loaded. This
        // also happens when a drag enters, through acceptsDrag().
        const Image picture = Image::fromFile(path);
        if (picture.isNull())
            continue;
        if (image)
            *image = picture;
        return path;
    }
    return QString();
}

} // namespace

bool ZVDragDropImageView::isPictureFile(const QString &path)
{
    const QFileInfo info(path);
    // Rejects folders, even one named like a picture.
    if (!info.isFile())
        return false;
    const QString suffix = info.suffix().toLower();
    return suffix == QLatin1String("png") || suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")
           || suffix == QLatin1String("gif");
}

void ZVDragDropImageView::setOpenPanelForTesting(OpenPanel panel)
{
    openPanel() = std::move(panel);
}

void ZVDragDropImageView::setDragRunnerForTesting(DragRunner runner)
{
    dragRunner() = std::move(runner);
}

ZVDragDropImageView::ZVDragDropImageView(const QRect &frame, const Image &backgroundImage, QWidget *parent)
    : QWidget(parent), m_backgroundImg(backgroundImage)
{
    setGeometry(frame);
    setAcceptDrops(true);
    m_addImg = controlpictures::imageNamed(QStringLiteral("drag_drop_add"));
    m_ants = new QVariantAnimation(this);
    // The phase runs through 15 units, the length of one dash plus one gap, so the end of a loop
    // meets its start without a jump. 10000 loops of 750 ms last a little over two hours.
    m_ants->setStartValue(0.0);
    m_ants->setEndValue(15.0);
    m_ants->setDuration(750);
    m_ants->setLoopCount(10000);
    connect(m_ants, &QVariantAnimation::valueChanged, this, [this](const QVariant &phase) {
        m_dashPhase = phase.toDouble();
        update();
    });
}

void ZVDragDropImageView::setDragInImg(const Image &image)
{
    m_dragInImg = image;
    if (!image.isNull())
        m_currentDrawRect = adjustDragedInImage(image.size(), Rect(0, 0, width(), height()), 25);
    update();
}

void ZVDragDropImageView::setDisplayInfo(const QString &text)
{
    m_displayInfo = text;
    update();
}

void ZVDragDropImageView::setDetailInfo(const QString &text)
{
    m_detailInfo = text;
    update();
}

void ZVDragDropImageView::setMatched(bool matched)
{
    m_matched = matched;
    update();
}

void ZVDragDropImageView::setHasAddImage(bool hasAddImg)
{
    m_hasAddImg = hasAddImg;
    update();
}

// Leaves the background, the texts and the matched state as they are, and does not tell the
// delegate.
void ZVDragDropImageView::resetCurrentView()
{
    m_dragInImg = Image();
    m_sourceFile.clear();
    m_mouseDragged = false;
    m_hasAddImg = true;
    m_disable = false;
    update();
}

void ZVDragDropImageView::addImage()
{
    QString path;
    if (openPanel()) {
        path = openPanel()();
    } else {
        path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                            QStringLiteral("*.png *.jpg *.jpeg *.gif"));
    }
    const QFileInfo info(path);
    // A cancelled dialog gives an empty path and changes nothing.
    if (path.isEmpty() || !info.exists() || info.isDir())
        return;
    const Image picture = Image::fromFile(path);
    setDragInImg(picture);
    if (picture.isNull())
        return;
    // Stored before dragIn() so that the delegate finds the path already set. The null source
    // marks a picture that did not come from a drag.
    m_sourceFile = path;
    if (m_delegate)
        m_delegate->dragIn(this, nullptr);
}

bool ZVDragDropImageView::acceptsDrag(const QMimeData *data, QObject *source) const
{
    // A well refuses its own picture, so dropping it back where it came from changes nothing.
    if (source == this || !data)
        return false;
    const bool acceptable = !pictureFileOf(data).isEmpty() || data->hasFormat(kDragType);
    return acceptable && !m_disable;
}

void ZVDragDropImageView::performDrop(const QMimeData *data, QObject *source)
{
    m_highlighted = false;
    if (source != this && data) {
        Image picture;
        // File URLs come first; the private picture data is looked at only when the drop has none.
        if (data->hasUrls()) {
            const QString path = pictureFileOf(data, &picture);
            if (!path.isEmpty()) {
                m_sourceFile = path;
                setDragInImg(picture);
            }
        } else if (data->hasFormat(kDragType)) {
            picture = Image::fromQImage(QImage::fromData(data->data(kDragType)));
            // The picture arrived as bytes, so no file belongs to it.
            m_sourceFile.clear();
            setDragInImg(picture);
        }
        // Tests the picture of this drop, not m_dragInImg, so one already shown does not cause a
        // false report.
        if (!picture.isNull() && m_delegate)
            m_delegate->dragIn(this, source);
    }
    // A source is known only for drags begun in this application. If it is no well and this well
    // is still empty, the poof shows that nothing was kept.
    if (source && !isWell(source) && m_dragInImg.isNull())
        showPoof(QCursor::pos());
    stopMarching();
    m_mouseDragged = false;
    update();
}

// The caller owns the result: beginDrag() deletes it after a replacement runner, while QDrag takes
// it over in setMimeData().
QMimeData *ZVDragDropImageView::dragData() const
{
    // Only the drag carries the picture: the user's clipboard is left alone.
    auto *data = new QMimeData;
    data->setData(kDragType, m_dragInImg.pngData());
    return data;
}

void ZVDragDropImageView::beginDrag()
{
    startMarching();
    QMimeData *data = dragData();
    DragEnd end;
    if (dragRunner()) {
        end = dragRunner()(this, data);
        delete data;
    } else {
        QDrag drag(this);
        drag.setMimeData(data);
        QPixmap pixmap = shellpictures::pixmap(m_dragInImg);
        // Flipped to Qt's downward y, because the hot spot is measured against the mouse position.
        const QRectF shown = yup::toWidget(m_currentDrawRect, height());
        if (!pixmap.isNull() && shown.width() > 0 && shown.height() > 0) {
            // Scaled to the size shown in the well, in device pixels: 100 x 50 at a ratio of 2
            // becomes 200 x 100.
            pixmap = pixmap.scaled(shown.size().toSize() * pixmap.devicePixelRatio(), Qt::IgnoreAspectRatio,
                                   Qt::SmoothTransformation);
            drag.setPixmap(pixmap);
            // Keeps the picture under the pointer where it was grabbed: a press at (40, 30) on a
            // picture whose corner is at (10, 5) gives (30, 25).
            drag.setHotSpot(m_pressPoint - shown.topLeft().toPoint());
        }
        drag.exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        end.globalPoint = QCursor::pos();
        // The target is null when the drop landed in another application or nowhere, which counts
        // as not on a well.
        end.onWell = isWell(drag.target());
    }
    draggingSessionEnded(end.globalPoint, end.onWell);
}

void ZVDragDropImageView::draggingSessionEnded(const QPoint &endPoint, bool onWell)
{
    stopMarching();
    // Release outside is enough to take the picture out, whether or not anything accepted it.
    // Released inside, the picture stays.
    if (!rect().contains(mapFromGlobal(endPoint)) && m_mouseDragged) {
        setDragInImg(Image());
        // Sent after clearing, so the delegate sees an empty well.
        if (m_delegate)
            m_delegate->dragOut(this);
        if (!onWell)
            showPoof(endPoint);
    }
    m_mouseDragged = false;
    unsetCursor();
}

void ZVDragDropImageView::showPoof(const QPoint &globalPoint)
{
    // Delayed until control is back in the event loop, outside the drag or drop handling. The
    // point is copied and the context is the application, so the effect still appears if the well
    // is deleted meanwhile.
    QTimer::singleShot(0, qApp, [globalPoint] { PoofEffect::show(Screen::fromGlobal(QPointF(globalPoint)), Size{32, 32}); });
}

void ZVDragDropImageView::startMarching()
{
    m_marching = true;
    // A second call while the animation runs must not restart it, or the dashes would jump.
    if (m_ants->state() != QAbstractAnimation::Running)
        m_ants->start();
    update();
}

void ZVDragDropImageView::stopMarching()
{
    m_marching = false;
    m_ants->stop();
    update();
}

void ZVDragDropImageView::mousePressEvent(QMouseEvent *event)
{
    m_pressPoint = event->position().toPoint();
    m_doubleClicked = false;
    m_movedSincePress = false;
}

void ZVDragDropImageView::mouseMoveEvent(QMouseEvent *event)
{
    // m_mouseDragged keeps further moves with the button held from starting a second drag.
    if (!(event->buttons() & Qt::LeftButton) || m_mouseDragged)
        return;
    // Small tremors below the system's drag distance still count as a click.
    if ((event->position().toPoint() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
        return;
    m_mouseDragged = true;
    // Kept apart from m_mouseDragged, which the end of the drag resets inside beginDrag(). This
    // flag lasts until the next press, so a release after the drag does not open the file dialog.
    m_movedSincePress = true;
    if (!m_disable && !m_dragInImg.isNull())
        beginDrag();
}

void ZVDragDropImageView::mouseDoubleClickEvent(QMouseEvent *)
{
    // Qt sends this event in place of the second press, so the flag survives until the release
    // that follows.
    m_doubleClicked = true;
}

void ZVDragDropImageView::mouseReleaseEvent(QMouseEvent *event)
{
    // The release that ends a drag, or follows a double click, is no click.
    const bool click = event->button() == Qt::LeftButton && !m_doubleClicked && !m_movedSincePress;
    m_mouseDragged = false;
    if (click && !m_disable)
        addImage();
}

void ZVDragDropImageView::dragEnterEvent(QDragEnterEvent *event)
{
    // The well only copies, so a source that does not offer copying is refused.
    if (!acceptsDrag(event->mimeData(), event->source()) || !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return;
    }
    m_highlighted = true;
    startMarching();
    // Set explicitly so that a source that proposed a move is told copy and has no reason to
    // remove its original.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ZVDragDropImageView::dragLeaveEvent(QDragLeaveEvent *)
{
    m_highlighted = false;
    // During a drag begun here the outline keeps marching until the session ends.
    if (!m_mouseDragged)
        stopMarching();
}

void ZVDragDropImageView::dropEvent(QDropEvent *event)
{
    performDrop(event->mimeData(), event->source());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// Shrinks a picture to fit but does not enlarge it. A 200 x 150 well with a text height of 25
// leaves an area of 190 x 120 at (5, 25). There 100 x 60 stays as it is at (50, 55), 400 x 100
// becomes 190 x 47.5 at (5, 61), and 100 x 240 becomes 50 x 120 at (75, 25).
Rect ZVDragDropImageView::adjustDragedInImage(Size imageSize, const Rect &rect, double fontHeight)
{
    const Rect area(rect.origin.x + 5, rect.origin.y + fontHeight, rect.size.width - 10,
                    rect.size.height - fontHeight - 5);
    Size size = imageSize;
    Point origin;
    const bool fits = size.width <= area.size.width && size.height <= area.size.height;
    const float imageRatio = float(size.width) / float(size.height);
    const float areaRatio = float(area.size.width) / float(area.size.height);
    if (fits) {
        origin = Point{midX(area) - size.width / 2, midY(area) - size.height / 2};
    } else if (imageRatio > areaRatio && size.width > area.size.width) {
        size = Size{area.size.width, size.height * area.size.width / size.width};
        origin = Point{area.origin.x, midY(area) - size.height / 2};
    } else {
        // Reached only when the height is too large: a relatively wider picture that is no wider
        // than the area would have fitted.
        size = Size{size.width * area.size.height / size.height, area.size.height};
        origin = Point{midX(area) - size.width / 2, area.origin.y};
    }
    // Only the origin is cut to whole units; the size keeps its fraction, so the proportions hold.
    return Rect(std::trunc(origin.x), std::trunc(origin.y), size.width, size.height);
}

void ZVDragDropImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    drawWell(&painter);
    if (m_marching) {
        QPen pen(Qt::white, 2);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setDashPattern({5, 2.5}); // 10 on, 5 off, in units of the pen's width
        // Halved because the offset, like the pattern, is in pen widths of 2: a phase of 15 is
        // 7.5, exactly one dash and gap.
        pen.setDashOffset(m_dashPhase / 2);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()), 5, 5);
    }
}

void ZVDragDropImageView::drawWell(QPainter *painter)
{
    yup::Context gc(painter, this);
    const Rect bounds(0, 0, width(), height());
    if (!m_backgroundImg.isNull())
        gc.drawImage(m_backgroundImg, bounds);

    const double midY_ = midY(bounds);
    if (m_dragInImg.isNull()) {
        AttributedString title = wellText(m_displayInfo, 16, controlcolors::rgb255(241, 241, 241));
        AttributedString detail = wellText(m_detailInfo, 12, controlcolors::rgb255(107, 109, 111));
        Point titleAt{(bounds.size.width - title.size().width) / 2, midY_ + 10};
        Point detailAt{(bounds.size.width - detail.size().width) / 2, midY_ - 10};
        // Fails when the title is wider than the well, as its x is then negative, or when the well
        // is too low: at a height of 80 the tested y is 40 + 10 + 40 = 90.
        if (!pointInRect(Point{titleAt.x, titleAt.y + 40}, bounds)) {
            // Too small a well: smaller texts, closer together.
            title = wellText(m_displayInfo, 12, controlcolors::rgb255(241, 241, 241));
            detail = wellText(m_detailInfo, 10, controlcolors::rgb255(107, 109, 111));
            titleAt = Point{(bounds.size.width - title.size().width) / 2, midY_ + 5};
            detailAt = Point{(bounds.size.width - detail.size().width) / 2, midY_ - 15};
        }
        title.drawAtPoint(gc, titleAt);
        detail.drawAtPoint(gc, detailAt);
        // The add picture appears only in an empty well, 10 from the right and bottom edges.
        if (m_hasAddImg && !m_addImg.isNull()) {
            const Size add = m_addImg.size();
            gc.drawImage(m_addImg, Rect(bounds.size.width - 10 - add.width, 10, add.width, add.height));
        }
    } else {
        const AttributedString detail =
            wellText(m_detailInfo, 12,
                     m_matched ? controlcolors::rgb255(112, 113, 115) : controlcolors::rgb255(230, 165, 64));
        detail.drawAtPoint(gc, Point{(bounds.size.width - detail.size().width) / 2, 6});
        // Recomputed at each paint because the well may have been resized since the picture was
        // set; beginDrag() uses the stored result.
        m_currentDrawRect = adjustDragedInImage(m_dragInImg.size(), bounds, 25);
        gc.drawImage(m_dragInImg, m_currentDrawRect);
    }
}
