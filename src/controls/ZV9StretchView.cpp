/*
 * Keeps a rectangle in picture points and four lines in drawn points in step, with m_factor
 * converting between the two. getLegalImage makes the fitted picture and may change m_factor, and
 * placeLines then derives the lines from the rectangle. Mouse positions are turned into points of
 * the drawn picture, matched to a line on press and passed to dragTo, which goes back through
 * setStretchRect, so drags and outside writes share the same range checks and change reports. In
 * play mode an animated child view covers the editor and the mouse handlers return early.
 */
#include "ZV9StretchView.h"

#include "GraphicsContext.h"
#include "ZVControlColors.h"
#include "ZVControlPictures.h"
#include "ZVImageView.h"
#include "ZVPictureButton.h"
#include "ZVUndoManager.h"
#include "ZVYUp.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

bool isResonable(double distance)
{
    // The cast cuts towards zero, so the reach is the same on both sides: 1.9 and -1.9 become 1
    // and -1 and pass, 2.0 does not.
    return std::abs(int(distance)) < 2;
}

} // namespace

ZV9StretchView::ZV9StretchView(QWidget *parent) : ZVBindableView(parent)
{
    // Moves must arrive without a pressed button too, or no line would light up under the pointer.
    setMouseTracking(true);
    m_playView = new ZVImageView(this);
    // The play view covers the editor completely.
    QPalette palette = m_playView->palette();
    palette.setColor(QPalette::Window, controlcolors::backdrop().toQColor());
    m_playView->setPalette(palette);
    // Without its own fill the child would let the editor's lines show through.
    m_playView->setAutoFillBackground(true);
    m_playTimer = new QTimer(this);
    m_playTimer->setInterval(controlpictures::kPlayFrameMs);
    connect(m_playTimer, &QTimer::timeout, this, [this] {
        const QList<Image> frames = controlpictures::playFrames();
        // Wraps after the last frame; with three frames the index runs 0, 1, 2, 0. The list must
        // hold at least one frame, here and for first() below.
        m_playFrame = (m_playFrame + 1) % int(frames.size());
        m_playView->setImage(frames.at(m_playFrame));
    });
    m_playView->setImage(controlpictures::playFrames().first());

    m_playButton = new ZVPictureButton(this);
    m_editButton = new ZVPictureButton(this);
    connect(m_playButton, &QAbstractButton::clicked, this, [this] { modeChanged(m_playButton); });
    connect(m_editButton, &QAbstractButton::clicked, this, [this] { modeChanged(m_editButton); });
    resize(300, 200);
    layoutSubviews();
    // Starts in edit mode. This call also gives both buttons their first pictures, so it must
    // follow their creation.
    modeChanged(m_editButton);
}

Image ZV9StretchView::backgroundImage()
{
    // Drawn once, on the first call, and shared afterwards: a one-point dot on a plain ground,
    // which the brush in paintEvent repeats over the view.
    static const Image tile = Image::drawn(Size{4, 4}, 1, [](GraphicsContext &gc) {
        gc.setFillColor(controlcolors::rgb255(86, 90, 99));
        gc.fillRect(Rect(0, 0, 4, 4));
        gc.setFillColor(controlcolors::rgb255(45, 47, 52));
        gc.fillRect(Rect(3, 1, 1, 1));
    });
    return tile;
}

void ZV9StretchView::layoutSubviews()
{
    const double H = height();
    m_playView->setGeometry(rect());
    // Measured y up, so the buttons hang from the top edge. At height 200 the play button covers
    // 169 to 195 and the edit button 138 to 164, with gaps of 5 points.
    yup::setFrame(m_playButton, Rect(5, H - 31, 26, 26));
    yup::setFrame(m_editButton, Rect(5, H - 31 - 31, 26, 26));
}

void ZV9StretchView::resizeEvent(QResizeEvent *event)
{
    ZVBindableView::resizeEvent(event);
    layoutSubviews();
    // The picture is fitted to the view's size; a view laid out later fits it again.
    if (!m_image.isNull()) {
        // getLegalImage leaves the factor alone when the picture fits, so an old reduction must be
        // cleared first. The lines are then placed again from the unchanged rectangle, and a
        // resize reports no change to the bindings.
        m_factor = 1.0;
        m_legalImage = getLegalImage(m_image, Size{double(width()), double(height())});
        placeLines();
    }
}

void ZV9StretchView::modeChanged(QObject *sender)
{
    if (sender == m_playButton) {
        m_playView->show();
        m_playView->raise();
        // The play view covers the whole area, so the buttons have to be raised after it to stay
        // visible and clickable.
        m_playButton->raise();
        m_editButton->raise();
        m_playTimer->start();
        m_playButton->setImage(controlpictures::imageNamed(QStringLiteral("9stretch_play_active")));
        m_editButton->setImage(controlpictures::imageNamed(QStringLiteral("9stretch_edit_normal")));
        m_playMode = true;
    } else if (sender == m_editButton) {
        m_playView->hide();
        // m_playFrame is kept, so the next play goes on from the frame where this one stopped.
        m_playTimer->stop();
        m_playButton->setImage(controlpictures::imageNamed(QStringLiteral("9stretch_play_normal")));
        m_editButton->setImage(controlpictures::imageNamed(QStringLiteral("9stretch_edit_active")));
        m_playMode = false;
    }
}

Image ZV9StretchView::getLegalImage(const Image &image, Size size)
{
    if (image.isNull())
        return Image();
    const Size picture = image.size();
    qDebug().noquote() << "image.size =" << describe(picture);
    if (picture.width <= size.width && picture.height <= size.height)
        return image;
    // The smaller ratio keeps the proportions and fits both axes. A 400 x 360 picture in a 300 x
    // 200 view gives 280/400 = 0.7 and 180/360 = 0.5, so it is drawn at 0.5 as 200 x 180.
    m_factor = std::min((size.width - 20) / picture.width, (size.height - 20) / picture.height);
    const Size scaled{picture.width * m_factor, picture.height * m_factor};
    // The copy keeps the pixel density of the source, and never goes below one pixel per point.
    const double scale = std::max(1.0, image.pixelsPerPoint());
    return Image::drawn(scaled, scale, [&](GraphicsContext &gc) {
        gc.drawImage(image, Rect(0, 0, scaled.width, scaled.height));
    });
}

void ZV9StretchView::setImage(const Image &image)
{
    // Setting the same picture again reports nothing, so a value coming back through a binding
    // ends here.
    if (image == m_image)
        return;
    const Image old = m_image;
    m_image = image;
    m_factor = 1.0;
    m_legalImage = getLegalImage(image, Size{double(width()), double(height())});
    kvo::didChangeValueForKey(this, "image", QVariant::fromValue(old), QVariant::fromValue(image));
    update();
}

void ZV9StretchView::setStretchRect(const Rect &input)
{
    const Size picture = m_image.isNull() ? Size() : m_image.size();
    Rect rect = input;
    // Each axis is judged alone. In a picture 100 wide, x -5 with width 40 becomes x 0 with width
    // 100, while y and the height stay as given.
    if (rect.origin.x < 0 || rect.origin.x > picture.width || rect.size.width < 0 || rect.size.width > picture.width) {
        rect.origin.x = 0;
        rect.size.width = picture.width;
    }
    if (rect.origin.y < 0 || rect.origin.y > picture.height || rect.size.height < 0
        || rect.size.height > picture.height) {
        rect.origin.y = 0;
        rect.size.height = picture.height;
    }
    // Compared after the correction, so an input that is corrected to the current rectangle counts
    // as no change and is not reported.
    if (rect == m_stretchRect)
        return;
    const Rect old = m_stretchRect;
    m_stretchRect = rect;
    // The lines move before the report, so an observer that reads them finds them matching the new
    // rectangle.
    placeLines();
    kvo::didChangeValueForKey(this, "stretchRect", QVariant::fromValue(old), QVariant::fromValue(rect));
    update();
}

void ZV9StretchView::placeLines()
{
    const Rect &r = m_stretchRect;
    m_lower = m_factor * r.origin.y;
    m_upper = m_factor * (r.origin.y + r.size.height);
    // The vertical lines are held inside the drawn picture. With factor 1 and a width of 100, x 80
    // and width 40 put the right line at 100, not 120.
    m_left = std::max(0.0, m_factor * r.origin.x);
    m_right = std::min(m_factor * (r.origin.x + r.size.width), m_legalImage.size().width);
}

Point ZV9StretchView::pictureOrigin() const
{
    const Size legal = m_legalImage.size();
    // Centres the picture: 200 x 180 in a 300 x 200 view starts at (50, 10).
    return Point{(width() - legal.width) / 2, (height() - legal.height) / 2};
}

Point ZV9StretchView::pointInImage(const QPointF &widgetPoint) const
{
    // The event's own position in this view, so the view may sit anywhere in its window.
    const Point inView = yup::fromWidget(widgetPoint, height());
    const Point origin = pictureOrigin();
    // The result may be negative or lie beyond the picture, which hit testing accepts and dragTo
    // clamps.
    return Point{inView.x - origin.x, inView.y - origin.y};
}

int ZV9StretchView::determineDragLine(Point p) const
{
    // Only x counts here, so a vertical line can be caught along its whole length, also outside
    // the picture. Where left and right coincide the answer is Left, and dragTo hands over to
    // Right once the pointer moves that way.
    if (isResonable(m_left - p.x))
        return Left;
    if (isResonable(m_right - p.x))
        return Right;
    if (isResonable(m_lower - p.y))
        return Lower;
    if (isResonable(m_upper - p.y))
        return Upper;
    return None;
}

void ZV9StretchView::mousePressEvent(QMouseEvent *event)
{
    if (m_playMode || event->button() != Qt::LeftButton)
        return;
    // The undo segment opens on every left press, even when no line is hit, and stays open until
    // the release, so all rectangle changes of one drag fall inside it.
    ZVUndoManager::sharedUndoManager()->startSegTagObj(this);
    m_segmentOpen = true;
    m_selectedLine = determineDragLine(pointInImage(event->position()));
}

void ZV9StretchView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_playMode)
        return;
    const Point p = pointInImage(event->position());
    // The hovered line is not looked up again while the button is down, so a fast drag keeps its
    // highlight even when the pointer runs ahead of the line.
    if (event->buttons() & Qt::LeftButton) {
        if (m_selectedLine != None)
            dragTo(p);
        return;
    }
    const int line = determineDragLine(p);
    // Cursor and repaint are touched only when the pointer reaches a different line or leaves one.
    if (line == m_hoveredLine)
        return;
    m_hoveredLine = line;
    if (line == Lower || line == Upper)
        setCursor(Qt::SizeVerCursor);
    else if (line == Left || line == Right)
        setCursor(Qt::SizeHorCursor);
    else
        setCursor(Qt::ArrowCursor);
    update();
}

void ZV9StretchView::dragTo(Point p)
{
    const Size legal = m_legalImage.size();
    // Clamping to the drawn picture keeps the line from being dragged off it when the pointer goes
    // further.
    const double x = std::clamp(p.x, 0.0, legal.width);
    const double y = std::clamp(p.y, 0.0, legal.height);
    // A line stops at its partner and hands the drag over to it.
    switch (m_selectedLine) {
    case Lower:
        // With the lower line at 50 and the upper at 80, a pointer at 90 puts the lower line at 80
        // and selects Upper. The rectangle has height 0 for that moment, and the next move carries
        // the upper line on. The order lower <= upper therefore holds, and the other three cases
        // work alike.
        if (y > m_upper) {
            m_lower = m_upper;
            m_selectedLine = m_hoveredLine = Upper;
        } else {
            m_lower = y;
        }
        break;
    case Upper:
        if (y < m_lower) {
            m_upper = m_lower;
            m_selectedLine = m_hoveredLine = Lower;
        } else {
            m_upper = y;
        }
        break;
    case Left:
        if (x > m_right) {
            m_left = m_right;
            m_selectedLine = m_hoveredLine = Right;
        } else {
            m_left = x;
        }
        break;
    case Right:
        if (x < m_left) {
            m_right = m_left;
            m_selectedLine = m_hoveredLine = Left;
        } else {
            m_right = x;
        }
        break;
    default:
        return;
    }
    // Back to picture points: at factor 0.5, lines at 20 and 70 give x 40 and width 100.
    setStretchRect(Rect(m_left / m_factor, m_lower / m_factor, (m_right - m_left) / m_factor,
                        (m_upper - m_lower) / m_factor));
    // A hand-over can change the highlighted line while the rectangle stays the same;
    // setStretchRect then returns early without a repaint.
    update();
}

void ZV9StretchView::mouseReleaseEvent(QMouseEvent *event)
{
    // m_segmentOpen pairs each end with a start, so a release without an accepted press closes
    // nothing.
    if (m_playMode || event->button() != Qt::LeftButton || !m_segmentOpen)
        return;
    m_segmentOpen = false;
    ZVUndoManager::sharedUndoManager()->endSegTagObj(this);
}

void ZV9StretchView::leaveEvent(QEvent *event)
{
    ZVBindableView::leaveEvent(event);
    if (m_playMode)
        return;
    // No further move arrives once the pointer is outside, so the highlight has to be cleared
    // here.
    m_hoveredLine = None;
    setCursor(Qt::ArrowCursor);
    update();
}

void ZV9StretchView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The backdrop goes first, through the painter itself; everything after it is drawn through
    // the y-up context.
    painter.fillRect(rect(), QBrush(backgroundImage().qimage()));
    yup::Context gc(&painter, this);
    const double W = width();
    const double H = height();
    const Point origin = pictureOrigin();
    if (!m_legalImage.isNull()) {
        const Size legal = m_legalImage.size();
        gc.drawImage(m_legalImage, Rect(origin.x, origin.y, legal.width, legal.height));
    }
    // The hovered line takes the highlight colour in place of the colour of its pair.
    const auto lineColour = [this](int line, const Color &normal) {
        return m_hoveredLine == line ? controlcolors::rgb255(255, 25, 140) : normal;
    };
    gc.setLineWidth(1);
    for (const auto &[line, offset] : {std::pair{int(Lower), m_lower}, std::pair{int(Upper), m_upper}}) {
        gc.setStrokeColor(lineColour(line, controlcolors::rgb255(40, 220, 175)));
        // The offsets count from the picture's corner, so its origin is added, while the line
        // itself spans the whole view.
        gc.strokeLine(Point{0, origin.y + offset}, Point{W, origin.y + offset});
    }
    for (const auto &[line, offset] : {std::pair{int(Left), m_left}, std::pair{int(Right), m_right}}) {
        gc.setStrokeColor(lineColour(line, controlcolors::rgb255(220, 175, 40)));
        gc.strokeLine(Point{origin.x + offset, 0}, Point{origin.x + offset, H});
    }
    // The frame comes last so that it covers the ends of the lines.
    gc.setStrokeColor(controlcolors::rgb255(4, 4, 4));
    gc.setLineWidth(2);
    gc.strokeRect(Rect(0, 0, W, H));
}
