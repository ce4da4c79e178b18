/*
 * Keeps one shown view inside its own bounds, lets the mouse drag it and loops its entry and exit
 * animations. A drag starts only when the shown view says it was pressed, and each move goes
 * through the clamp that also records the settled frame. The loop is driven by stop callbacks and
 * one-second timers, which call each other in turn: entry, pause, exit, pause. A generation number
 * makes stop callbacks and queued steps of an ended loop do nothing, and stopping puts the shown
 * view back in its settled frame.
 */
#include "ZVMovableView.h"

#include "AnimationGroup.h"
#include "GraphicsContext.h"
#include "MainQueue.h"
#include "MouseEvent.h"
#include "Window.h"
#include "WindowHost.h"
#include "ZVAppDelegate.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

const QString kIn = QStringLiteral("In");
const QString kOut = QStringLiteral("Out");

// Compares the meta-object itself, so a subclass with its own Q_OBJECT does not count, as it would
// with qobject_cast. Null gives false.
bool isExactlyMovable(const View *view)
{
    return view && view->metaObject() == &ZVMovableView::staticMetaObject;
}

} // namespace

ZVMovableView::ZVMovableView(const Rect &frame) : View(frame) {}

ZVMovableView::~ZVMovableView()
{
    removeTimer();
    ++m_generation;
}

void ZVMovableView::setBackgroundImage(const Image &image)
{
    if (image == m_backgroundImage)
        return;
    m_backgroundImage = image;
    const Size size = bounds().size;
    const Size picture = image.size();
    // Only the widths are compared, so a picture of equal width and another height is also used
    // unchanged. A null picture clears the drawing.
    if (image.isNull() || picture.width == size.width) {
        m_renderedBackground = image;
    } else {
        // Unscaled against the bottom-right corner; at the picture's own pixel density.
        const double density = std::max(1.0, image.pixelsPerPoint());
        // In a view 300 wide, a picture 200 wide starts at x 100; one 400 wide starts at x -100
        // and loses its left 100 points.
        m_renderedBackground = Image::drawn(size, density, [&](GraphicsContext &gc) {
            image.draw(gc, Rect(size.width - picture.width, 0, picture.width, picture.height));
        });
    }
    setNeedsDisplay();
}

void ZVMovableView::drawRect(const Rect &)
{
    if (m_renderedBackground.isNull())
        return;
    if (GraphicsContext *gc = GraphicsContext::current())
        m_renderedBackground.draw(*gc, Rect(Point{0, 0}, m_renderedBackground.size()));
}

void ZVMovableView::setShowView(View *view)
{
    if (view != m_showView) {
        // The old view may have been given another parent meanwhile, and must then stay there.
        if (m_showView && m_showView->superview() == this)
            m_showView->removeFromSuperview();
        m_showView = view;
        if (view)
            addSubview(view);
        scrollToTopRight();
    }
    adjustShowViewOrigin();
}

void ZVMovableView::setShowViewMovable(bool movable)
{
    // A call during a running loop takes effect at once, since the drag code reads only m_movable.
    m_movable = movable;
    m_movableSetting = movable;
}

QAbstractScrollArea *ZVMovableView::enclosingScrollView() const
{
    // Climbs from the window's host widget to its parent and on to the scroll area. The last test
    // rejects a parent that is some other child of the area and not its viewport.
    Window *w = window();
    WindowHost *host = w ? w->host() : nullptr;
    QWidget *viewport = host ? host->parentWidget() : nullptr;
    auto *area = viewport ? qobject_cast<QAbstractScrollArea *>(viewport->parentWidget()) : nullptr;
    return area && area->viewport() == viewport ? area : nullptr;
}

void ZVMovableView::scrollToTopRight()
{
    QAbstractScrollArea *area = enclosingScrollView();
    if (!area)
        return;
    // To the document point (own width, 0): as far right as that goes, and the bottom edge of
    // the y-up document at the bottom of the viewport.
    QScrollBar *horizontal = area->horizontalScrollBar();
    horizontal->setValue(std::clamp(int(frame().size.width), horizontal->minimum(), horizontal->maximum()));
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
}

Point ZVMovableView::windowPointInView(const MouseEvent &event) const
{
    // Dragging uses only differences of these points, so the view's own coordinates serve.
    return convertPointFromView(event.locationInWindow(), nullptr);
}

void ZVMovableView::adjustShowViewOrigin()
{
    if (!m_showView)
        return;
    const Size bounds = this->bounds().size;
    const Rect frame = m_showView->frame();
    const double w = frame.size.width;
    const double h = frame.size.height;
    double x = frame.origin.x;
    double y = frame.origin.y;
    if (x < 0)
        x = 0;
    if (x > bounds.width - w)
        x = bounds.width - w;
    if (y < 0)
        y = 0;
    if (y > bounds.height - h)
        y = bounds.height - h;
    // A view larger than the bounds keeps its left and top edges in sight. At 400 wide in 300 the
    // clamp above gives x -100, which becomes 0 here; at 250 high in 200, y is -50 and the
    // overflow lies below.
    if (w > bounds.width)
        x = 0;
    if (h > bounds.height)
        y = bounds.height - h;
    // stopAnimation() returns the view to this frame, so it must hold the clamped place and never
    // one taken in mid-animation.
    m_settledFrame = Rect(x, y, w, h);
    m_showView->setFrame(m_settledFrame);
}

void ZVMovableView::updateShowViewFrame()
{
    if (m_delegate && m_showView)
        m_delegate->movableView(this, m_showView->frame().origin);
}

void ZVMovableView::mouseDown(const MouseEvent &event)
{
    m_isSelected = true;
    if (m_movable && m_showView) {
        const Point point = windowPointInView(event);
        m_showViewSelected = false;
        // Relies on the shown view having handled the press first and passed it on. One that is
        // not a ZVSelectableView cannot be dragged.
        if (auto *selectable = dynamic_cast<ZVSelectableView *>(m_showView.data()))
            m_showViewSelected = selectable->isSelected();
        if (m_showViewSelected) {
            const Point origin = m_showView->frame().origin;
            // The distance from the origin to the grip: a press at x 50 on a view at 30 keeps 20,
            // so a drag to 75 puts it at 55. Returning here keeps the press from the parent, so
            // dragging the text does not also drag the notification on the stage.
            m_mouseOffset = Point{point.x - origin.x, point.y - origin.y};
            return;
        }
    }
    View::mouseDown(event);
}

void ZVMovableView::mouseDragged(const MouseEvent &event)
{
    if (m_movable && m_showViewSelected && m_showView) {
        const Point point = windowPointInView(event);
        m_showView->setFrameOrigin(Point{point.x - m_mouseOffset.x, point.y - m_mouseOffset.y});
        // The clamp comes before the report, so the delegate hears the corrected origin and not
        // the raw mouse position.
        adjustShowViewOrigin();
        updateShowViewFrame();
        return;
    }
    View::mouseDragged(event);
}

void ZVMovableView::mouseUp(const MouseEvent &event)
{
    m_isSelected = false;
    m_showViewSelected = false;
    View::mouseUp(event);
}

std::shared_ptr<AnimationGroup> ZVMovableView::getAnimationIn(qint64 code) const
{
    // Without a loader the result is null, which the loop treats like a code without an animation.
    const auto loader = ZVAppDelegate::sharedDelegate()->srcLoader();
    return loader ? loader->animationGroupByType(code, m_showView.data(), const_cast<ZVMovableView *>(this))
                  : nullptr;
}

std::shared_ptr<AnimationGroup> ZVMovableView::getAnimationOut(qint64 code) const
{
    return getAnimationIn(code);
}

void ZVMovableView::animate(const ZVNotiUtil::AnimationPair &pair)
{
    m_animationPair = pair;
    // Stopping first puts the shown view back in its settled place, so the groups below are not
    // made for a view in mid-motion.
    stopAnimation();
    // This must follow stopAnimation(), which turns dragging back on. The nested view is locked
    // too, so that its text cannot be dragged while the notification moves.
    m_movable = false;
    if (isExactlyMovable(m_showView))
        static_cast<ZVMovableView *>(m_showView.data())->m_movable = false;
    // Nothing plays without a shown view, but the pair is already kept for restartAnimation().
    if (!m_showView)
        return;

    m_animating = true;
    ++m_generation;
    const quint64 generation = m_generation;
    // The handler holds the view weakly and carries its own generation, because a group can report
    // after the view is gone or a newer loop has begun.
    const QPointer<ZVMovableView> self(this);
    const auto handler = [self, generation](Animation &animation, bool finished) {
        if (self)
            self->animationDidStop(animation, finished, generation);
    };
    m_inGroup = getAnimationIn(pair.animIn);
    if (m_inGroup)
        m_inGroup->setDidStop(handler);
    m_outGroup = getAnimationOut(pair.animOut);
    if (m_outGroup)
        m_outGroup->setDidStop(handler);
    showAnimation();
}

void ZVMovableView::restartAnimation()
{
    if (m_animationPair)
        animate(*m_animationPair);
}

void ZVMovableView::showAnimation()
{
    if (!m_showView)
        return;
    m_showView->setAlphaValue(1);
    // Without an entry group no stop callback would come, so the pause is started here to keep the
    // loop going. disappearAnimation() does the same for a missing exit.
    if (m_inGroup)
        m_showView->layer()->addAnimation(*m_inGroup, kIn);
    else
        addDisappearTimer();
}

void ZVMovableView::addDisappearTimer()
{
    removeTimer();
    m_timer = mainqueue::after(1000, [this] {
        // The timer has fired, so its id is dropped before the next step, which may store a new
        // one.
        m_timer = 0;
        disappearAnimation();
    }, this);
}

void ZVMovableView::disappearAnimation()
{
    if (!m_showView)
        return;
    if (m_outGroup)
        m_showView->layer()->addAnimation(*m_outGroup, kOut);
    else
        addShowTimer();
}

void ZVMovableView::addShowTimer()
{
    removeTimer();
    // Alpha 0 keeps the view out of sight during the pause; showAnimation() sets it back to 1.
    if (m_showView)
        m_showView->setAlphaValue(0);
    m_timer = mainqueue::after(1000, [this] {
        m_timer = 0;
        showAnimation();
    }, this);
}

void ZVMovableView::animationDidStop(Animation &animation, bool finished, quint64 generation)
{
    // A group of an earlier loop: its delegate was cleared when the loop ended.
    if (generation != m_generation || !m_showView)
        return;
    m_showView->setAlphaValue(1);
    // An animation cut short ends the chain: no further step is queued.
    if (!finished)
        return;
    Layer *layer = m_showView->layer();
    // The handler is shared by both groups, so the one that ended is recognised by the key under
    // which the layer holds it.
    if (layer->animationForKey(kIn).get() == &animation) {
        performLater(&ZVMovableView::addDisappearTimer);
    } else if (layer->animationForKey(kOut).get() == &animation) {
        // These exits slide the view away; kept, they would hold it there through the entry.
        const qint64 out = m_animationPair ? m_animationPair->animOut : 0;
        if (out == 110 || out == 210)
            layer->removeAnimation(kOut);
        performLater(&ZVMovableView::addShowTimer);
    }
}

void ZVMovableView::performLater(void (ZVMovableView::*step)())
{
    const quint64 generation = m_generation;
    mainqueue::after(0, [this, generation, step] {
        if (generation == m_generation)
            (this->*step)();
    }, this);
}

void ZVMovableView::removeTimer()
{
    if (m_timer)
        mainqueue::cancel(m_timer);
    m_timer = 0;
}

void ZVMovableView::clearAllAnimation()
{
    removeTimer();
    if (m_showView)
        m_showView->layer()->removeAllAnimations();
}

void ZVMovableView::stopAnimation()
{
    if (isExactlyMovable(m_showView))
        static_cast<ZVMovableView *>(m_showView.data())->m_movable = true;
    clearAllAnimation();
    // Raised even when no loop runs, so that a step still waiting in the queue no longer matches.
    ++m_generation;
    m_animating = false;
    m_movable = m_movableSetting;
    if (!m_showView)
        return;
    // Back to the view's own drawing and geometry, as before the loop prepared its layer.
    Layer *layer = m_showView->layer();
    layer->setTransform(Transform3D::identity());
    layer->setZPosition(0);
    layer->setAnchorPoint(Point{0, 0});
    // An all-zero frame is the state before the first clamp; setting it would shrink the view to
    // nothing.
    if (!isZeroRect(m_settledFrame))
        m_showView->setFrame(m_settledFrame);
    m_showView->setHidden(false);
    m_showView->setAlphaValue(1);
}
