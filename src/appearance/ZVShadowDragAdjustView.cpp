/*
 * Lets the user drag a cross and a ring around it, and draws both. The Qt event handlers turn
 * positions into coordinates with the origin in the middle and y up, then pass them to
 * mouseEntered(), mouseMoved(), mouseDown(), mouseDragged() and mouseUp(). Those sort the pointer
 * into flags for ring, inside and outside, which decide whether a drag changes the radius or the
 * centre and how the parts are painted. The border state, derived from the centre and the
 * control's size, limits how the centre may follow the pointer. An undo segment is opened on a
 * press and closed on its release.
 */
#include "ZVShadowDragAdjustView.h"

#include "GraphicsContext.h"
#include "Path.h"
#include "ZVControlColors.h"
#include "ZVUndoManager.h"
#include "ZVYUp.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <cstdint>

using controlcolors::rgb255;

namespace {

Path circle(Point centre, double radius)
{
    Path path;
    path.arc(centre, radius, 0, 360);
    path.close();
    return path;
}

} // namespace

ZVShadowDragAdjustView::ZVShadowDragAdjustView(QWidget *parent) : ZVBindableView(parent)
{
    setComponentColor();
    // Without tracking Qt sends moves only while a button is held, and the ring and cross could
    // not light up under a hovering pointer.
    setMouseTracking(true);
}

void ZVShadowDragAdjustView::setComponentColor()
{
    const Color purple = rgb255(146, 46, 106);
    m_crossColor = purple;
    m_outerColor = purple;
    m_outerAltColor = purple;
    m_innerAltColor = purple;
    m_innerColor = rgb255(181, 181, 181);
    m_crossAltColor = rgb255(181, 181, 181);
    update();
}

void ZVShadowDragAdjustView::setShadowPageLook()
{
    // The colour setters do not ask for a repaint, but the radius setters do. As update() only
    // schedules the painting, that paint already uses the colours set below.
    setOuterRadius(30);
    setInnerRadius(10);
    setOuterColor(rgb255(75, 148, 210));
    setOuterAltColor(rgb255(75, 148, 210));
    setOuterFillColor(rgb255(214, 214, 214, 0.5));
    setOuterFillAltColor(rgb255(144, 186, 218));
    setInnerColor(rgb255(148, 148, 148));
    setCrossAltColor(rgb255(94, 167, 217));
    setCrossColor(rgb255(94, 167, 217));
}

void ZVShadowDragAdjustView::setBgImg(const Image &image)
{
    kvo::assign(this, "bgImg", m_bgImg, image);
    update();
}

void ZVShadowDragAdjustView::setCenterPoint(const Point &point)
{
    // Takes the point as it is, without a limit, and leaves the border state alone. Whoever moves
    // the centre from outside a drag calls updateView() afterwards.
    kvo::assign(this, "centerPoint", m_centerPoint, point);
    update();
}

void ZVShadowDragAdjustView::setOuterRadius(qint64 radius)
{
    kvo::assign(this, "outerRadius", m_outerRadius, radius);
    update();
}

void ZVShadowDragAdjustView::setInnerRadius(qint64 radius)
{
    kvo::assign(this, "innerRadius", m_innerRadius, radius);
    update();
}

void ZVShadowDragAdjustView::setOuterColor(const Color &c) { kvo::assign(this, "outerColor", m_outerColor, c); }
void ZVShadowDragAdjustView::setOuterAltColor(const Color &c) { kvo::assign(this, "outerAltColor", m_outerAltColor, c); }
void ZVShadowDragAdjustView::setOuterFillColor(const Color &c) { kvo::assign(this, "outerFillColor", m_outerFillColor, c); }
void ZVShadowDragAdjustView::setOuterFillAltColor(const Color &c)
{
    kvo::assign(this, "outerFillAltColor", m_outerFillAltColor, c);
}
void ZVShadowDragAdjustView::setInnerColor(const Color &c) { kvo::assign(this, "innerColor", m_innerColor, c); }
void ZVShadowDragAdjustView::setCrossColor(const Color &c) { kvo::assign(this, "crossColor", m_crossColor, c); }
void ZVShadowDragAdjustView::setCrossAltColor(const Color &c) { kvo::assign(this, "crossAltColor", m_crossAltColor, c); }
void ZVShadowDragAdjustView::setInnerAltColor(const Color &c) { kvo::assign(this, "innerAltColor", m_innerAltColor, c); }
void ZVShadowDragAdjustView::setCrossLineLength(qint64 length)
{
    kvo::assign(this, "crossLineLength", m_crossLineLength, length);
}
void ZVShadowDragAdjustView::setCrossLineWidth(qint64 width)
{
    kvo::assign(this, "crossLineWidth", m_crossLineWidth, width);
}

void ZVShadowDragAdjustView::setEnable(bool enable)
{
    kvo::assign(this, "enable", m_enable, enable);
    // A disabled control hears no hover events.
    setMouseTracking(enable);
    update();
}

Point ZVShadowDragAdjustView::controlPoint(const QPointF &widgetPoint) const
{
    // In a control 200 wide and 120 high, the widget point (150, 20) becomes (50, 40).
    return Point{widgetPoint.x() - width() / 2.0, height() / 2.0 - widgetPoint.y()};
}

Rect ZVShadowDragAdjustView::controlBounds() const
{
    return Rect(-width() / 2.0, -height() / 2.0, width(), height());
}

double ZVShadowDragAdjustView::distanceFromPoint(Point a, Point b)
{
    // Each difference is cut to a whole number before the root is taken: (3.9, 4.9) counts as 3
    // and 4 and gives 5.
    const double dx = std::abs(double(std::int32_t(a.x - b.x)));
    const double dy = std::abs(double(std::int32_t(a.y - b.y)));
    return std::sqrt(dx * dx + dy * dy);
}

int ZVShadowDragAdjustView::innerCircleOnBoarder() const
{
    const Rect bounds = controlBounds();
    // The circle counts as touching an edge 5 points before it gets there. With inner radius 10 in
    // a control 200 high, whose top is at 100, a centre at y 86 reaches 101 and gives Top.
    const double reach = double(m_innerRadius) + 5;
    const Point c = m_centerPoint;
    auto out = [&](Point p) { return !pointInRect(p, bounds); };
    const bool top = out(Point{c.x, c.y + reach});
    const bool bottom = out(Point{c.x, c.y - reach});
    const bool left = out(Point{c.x - reach, c.y});
    const bool right = out(Point{c.x + reach, c.y});
    // Corners are tested before single sides, since a corner also meets the condition of each of
    // its sides and would be reported as just one of them.
    if (top && left)
        return TopLeft;
    if (bottom && left)
        return BottomLeft;
    if (left)
        return Left;
    if (right && top)
        return TopRight;
    if (right && bottom)
        return BottomRight;
    if (right)
        return Right;
    if (top)
        return Top;
    if (bottom)
        return Bottom;
    return NoBorder;
}

void ZVShadowDragAdjustView::updateView()
{
    m_borderState = innerCircleOnBoarder();
    update();
}

void ZVShadowDragAdjustView::classifyPointer(Point p)
{
    const double d = std::trunc(distanceFromPoint(p, m_centerPoint));
    const double r = double(m_outerRadius);
    // With a ring of 30, whole distances from 27 to 33 are on the ring, those up to 25 are inside
    // and the rest are outside. The ring branch leaves m_onInnerLine as it was, so both flags can
    // be true at once; mouseDragged() therefore looks at the ring first.
    if (r - 4 < d && d < r + 4) {
        m_onOuterLine = true;
        m_outCircle = false;
    } else if (d <= r - 5) {
        m_onInnerLine = true;
        m_onOuterLine = false;
        m_outCircle = false;
    } else {
        m_outCircle = true;
        m_onOuterLine = false;
        m_onInnerLine = false;
    }
}

void ZVShadowDragAdjustView::mouseEntered(Point p)
{
    m_inArea = true;
    classifyPointer(p);
}

void ZVShadowDragAdjustView::mouseMoved(Point p)
{
    classifyPointer(p);
    update();
}

void ZVShadowDragAdjustView::mouseExited()
{
    m_inArea = false;
    // While the button is held the flags must survive leaving the control: followPointer() needs
    // m_onInnerLine, and mouseDragged() needs m_onOuterLine, to carry on with the same drag
    // outside.
    if (m_mouseDown)
        return;
    m_outCircle = true;
    m_onOuterLine = false;
    m_onInnerLine = false;
    updateView();
}

void ZVShadowDragAdjustView::mouseDown(Point p)
{
    if (!m_enable)
        return;
    if (m_onOuterLine) {
        // A press on the ring at once brings it to the pointer's distance, cut to a whole number:
        // 30.8 gives 30.
        setOuterRadius(qint64(distanceFromPoint(p, m_centerPoint)));
        m_adjustRadius = true;
    }
    m_mouseDown = true;
    // Tells mouseUp() that there is a segment to close, so a start is never closed twice.
    m_gestureOpen = true;
    ZVUndoManager::sharedUndoManager()->startSegTagObj(this);
    update();
}

void ZVShadowDragAdjustView::mouseDragged(Point p)
{
    // Moves during a drag do not sort the pointer again, except when it comes back into the
    // control, so a ring once grabbed stays grabbed while its radius changes.
    if (m_onOuterLine) {
        setOuterRadius(qint64(distanceFromPoint(p, m_centerPoint)));
        m_adjustRadius = true;
        update();
    }
    // Once the radius has been changed, the centre stays put until the button is released.
    if (m_adjustRadius)
        return;
    if (m_inArea)
        m_borderState = innerCircleOnBoarder();
    followPointer(p);
    // Worked out again for the new centre, so that the painted edge lines and the next step of the
    // drag match it.
    m_borderState = innerCircleOnBoarder();
    update();
}

// The cross follows the pointer, except away from an edge its circle touches.
void ZVShadowDragAdjustView::followPointer(Point p)
{
    const Point c = m_centerPoint;
    // Both read m_centerPoint afresh, while c is the centre before the move, so in a corner the
    // two can add up. At TopLeft with c (-90, 86), a pointer at (-80, 70) gives first (-90, 70)
    // and then (-80, 70); a pointer at (-95, 70) moves y alone.
    auto yFollows = [&] { setCenterPoint(Point{m_centerPoint.x, p.y}); };
    auto xFollows = [&] { setCenterPoint(Point{p.x, m_centerPoint.y}); };
    switch (m_borderState) {
    // Away from the edges the cross moves only if the pointer was inside the ring, so a drag begun
    // outside it moves nothing.
    case NoBorder:
        if (m_onInnerLine)
            setCenterPoint(p);
        break;
    // With y up, a smaller y leads away from the top edge. From c (10, 86), a pointer at (20, 80)
    // is followed fully, one at (20, 90) gives (20, 86), and one at the same height moves nothing.
    case Top:
        if (p.y < c.y)
            setCenterPoint(p);
        else if (p.y > c.y)
            setCenterPoint(Point{p.x, c.y});
        break;
    case Bottom:
        if (p.y > c.y)
            setCenterPoint(p);
        else if (p.y < c.y)
            setCenterPoint(Point{p.x, c.y});
        break;
    // The sides work like Top with the axes exchanged: toward the edge x is kept and the cross
    // slides along it, away from the edge it follows in both directions.
    case Left:
        if (p.x < c.x)
            setCenterPoint(Point{c.x, p.y});
        else if (p.x > c.x)
            setCenterPoint(p);
        break;
    case Right:
        if (p.x > c.x)
            setCenterPoint(Point{c.x, p.y});
        else if (p.x < c.x)
            setCenterPoint(p);
        break;
    case TopLeft:
        if (p.y < c.y)
            yFollows();
        if (p.x > c.x)
            xFollows();
        break;
    case TopRight:
        if (p.y < c.y)
            yFollows();
        if (p.x < c.x)
            xFollows();
        break;
    case BottomLeft:
        if (p.y > c.y)
            yFollows();
        if (p.x > c.x)
            xFollows();
        break;
    case BottomRight:
        if (p.y > c.y)
            yFollows();
        if (p.x < c.x)
            xFollows();
        break;
    default:
        break;
    }
}

void ZVShadowDragAdjustView::mouseUp()
{
    m_adjustRadius = false;
    m_mouseDown = false;
    if (m_gestureOpen) {
        m_gestureOpen = false;
        ZVUndoManager::sharedUndoManager()->endSegTagObj(this);
    }
    update();
}

void ZVShadowDragAdjustView::enterEvent(QEnterEvent *event)
{
    ZVBindableView::enterEvent(event);
    // Qt delivers entering and leaving even with tracking off, so setEnable() alone does not stop
    // them and the state is tested here and in leaveEvent().
    if (m_enable)
        mouseEntered(controlPoint(event->position()));
}

void ZVShadowDragAdjustView::leaveEvent(QEvent *event)
{
    ZVBindableView::leaveEvent(event);
    if (m_enable)
        mouseExited();
}

void ZVShadowDragAdjustView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return ZVBindableView::mousePressEvent(event);
    mouseDown(controlPoint(event->position()));
}

void ZVShadowDragAdjustView::mouseMoveEvent(QMouseEvent *event)
{
    const Point p = controlPoint(event->position());
    if (!m_mouseDown) {
        if (!m_enable)
            return;
        // A move always follows the entry; one that comes without it is the entry.
        if (!m_inArea)
            mouseEntered(p);
        mouseMoved(p);
        return;
    }
    // While a button is held the pointer stays with this control; its leaving and coming back
    // are told here, as they are while hovering.
    const bool inside = pointInRect(p, controlBounds());
    if (inside != m_inArea) {
        if (inside)
            mouseEntered(p);
        else
            mouseExited();
    }
    mouseDragged(p);
}

void ZVShadowDragAdjustView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return ZVBindableView::mouseReleaseEvent(event);
    // Tests m_mouseDown and not m_enable: a gesture begun before the control was disabled still
    // closes its undo segment, and a press refused while disabled has none to close.
    if (m_mouseDown)
        mouseUp();
}

void ZVShadowDragAdjustView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    yup::Context gc(&painter, this);
    if (!m_bgImg.isNull())
        gc.drawImage(m_bgImg, yup::boundsOf(this));
    // A disabled control shows its background alone, without ring or cross.
    if (!m_enable)
        return;
    // From here on the origin is the middle of the control, the same system as controlPoint(), so
    // m_centerPoint is drawn without conversion. The background comes before this, as its
    // rectangle is not measured from the middle.
    gc.translate(width() / 2.0, height() / 2.0);
    // The ring goes first because it is filled and would otherwise cover the inner circle and the
    // cross.
    drawOuterCircle(gc);
    drawInnerCircle(gc);
    drawCrossLine(gc);
    drawLineByState(gc);
}

void ZVShadowDragAdjustView::drawOuterCircle(GraphicsContext &gc) const
{
    const Path ring = circle(m_centerPoint, double(m_outerRadius));
    // The fill changes only while the radius is being dragged, whereas the line already thickens
    // when the pointer is over the ring.
    gc.setFillColor(m_adjustRadius ? m_outerFillAltColor : m_outerFillColor);
    gc.fillPath(ring);
    gc.setStrokeColor(m_onOuterLine ? m_outerAltColor : m_outerColor);
    gc.setLineWidth(m_onOuterLine ? 4 : 1);
    gc.strokePath(ring);
}

void ZVShadowDragAdjustView::drawInnerCircle(GraphicsContext &gc) const
{
    gc.setStrokeColor(m_innerColor);
    gc.setLineWidth(1);
    gc.strokePath(circle(m_centerPoint, double(m_innerRadius)));
}

void ZVShadowDragAdjustView::drawCrossLine(GraphicsContext &gc) const
{
    const Point c = m_centerPoint;
    const double l = double(m_crossLineLength);
    gc.setStrokeColor(m_onInnerLine ? m_crossAltColor : m_crossColor);
    gc.setLineWidth(m_onInnerLine ? 3 : 1);
    gc.strokeLine(Point{c.x - l, c.y}, Point{c.x + l, c.y});
    gc.setLineWidth(m_onInnerLine ? 4 : 1);
    gc.strokeLine(Point{c.x, c.y - l}, Point{c.x, c.y + l});
}

void ZVShadowDragAdjustView::drawLineByState(GraphicsContext &gc) const
{
    gc.setStrokeColor(m_crossColor);
    gc.setLineWidth(1);
    // A corner gets the lines of both its sides, and with no edge touched nothing is drawn.
    switch (m_borderState) {
    case Top:
        drawTopLine(gc);
        break;
    case Left:
        drawLeftLine(gc);
        break;
    case Right:
        drawRightLine(gc);
        break;
    case Bottom:
        drawBottomLine(gc);
        break;
    case TopLeft:
        drawTopLine(gc);
        drawLeftLine(gc);
        break;
    case TopRight:
        drawTopLine(gc);
        drawRightLine(gc);
        break;
    case BottomLeft:
        drawBottomLine(gc);
        drawLeftLine(gc);
        break;
    case BottomRight:
        drawBottomLine(gc);
        drawRightLine(gc);
        break;
    default:
        break;
    }
}

void ZVShadowDragAdjustView::drawTopLine(GraphicsContext &gc) const
{
    const Point c = m_centerPoint;
    const double r = double(m_innerRadius), l = double(m_crossLineLength);
    // Touches the inner circle at its top: for centre (10, 86) and inner radius 10 it lies at y
    // 96.
    gc.strokeLine(Point{c.x - l, c.y + r}, Point{c.x + l, c.y + r});
}

void ZVShadowDragAdjustView::drawBottomLine(GraphicsContext &gc) const
{
    const Point c = m_centerPoint;
    const double r = double(m_innerRadius), l = double(m_crossLineLength);
    gc.strokeLine(Point{c.x - l, c.y - r}, Point{c.x + l, c.y - r});
}

void ZVShadowDragAdjustView::drawLeftLine(GraphicsContext &gc) const
{
    const Point c = m_centerPoint;
    const double r = double(m_innerRadius);
    // The upright lines take their length from the inner radius and not from the cross: centre
    // (-90, 0) with radius 10 gives a line from (-100, -10) to (-100, 10).
    gc.strokeLine(Point{c.x - r, c.y - r}, Point{c.x - r, c.y + r});
}

void ZVShadowDragAdjustView::drawRightLine(GraphicsContext &gc) const
{
    const Point c = m_centerPoint;
    const double r = double(m_innerRadius);
    gc.strokeLine(Point{c.x + r, c.y - r}, Point{c.x + r, c.y + r});
}
