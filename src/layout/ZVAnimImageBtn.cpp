/*
 * Switches an animated button between its looks in response to status changes and mouse events.
 * The look on screen is not stored separately: handlers compare the current task's frames with
 * each look and move on only from the looks they expect. Presses and moves also have to pass the
 * hit mask, while entering, leaving and releasing do not. Events a handler does not take go to the
 * base view.
 */
#include "ZVAnimImageBtn.h"

#include "ZVDrawingUtils.h"

#include <cmath>

ZVAnimImageBtn::ZVAnimImageBtn(const Rect &frame) : ZVAnimImageView(frame) {}

ZVAnimImageBtn::~ZVAnimImageBtn() = default;

void ZVAnimImageBtn::setAnimationFrames(const QSharedPointer<AnimationFrames> &frames)
{
    // The base call comes first because firstFrame() reads the frames it stores; the other order
    // would build the mask from the previous picture.
    ZVAnimImageView::setAnimationFrames(frames);
    m_touchPoints = ZVDrawingUtils::transparentBitmapForImage(firstFrame());
}

void ZVAnimImageBtn::setHoverAnimationFrames(const QSharedPointer<AnimationFrames> &frames)
{
    assign("hoverAniFrames", m_hoverAniFrames, frames);
    // Storing a look does not display it; only the tracking changes here, and the look appears on
    // a later mouse move.
    if (!frames)
        removeTrackingArea();
    else if (m_mouseResponsible)
        installTrackingArea();
}

void ZVAnimImageBtn::setOnPressAnimationFrames(const QSharedPointer<AnimationFrames> &frames)
{
    assign("pressAniFrames", m_pressAniFrames, frames);
}

void ZVAnimImageBtn::setInactiveAniFramesAnimationFrames(const QSharedPointer<AnimationFrames> &frames)
{
    assign("inactiveAniFrames", m_inactiveAniFrames, frames);
}

void ZVAnimImageBtn::setVModeActiveAniFrames(const QSharedPointer<AnimationFrames> &frames)
{
    // Stored by plain assignment, unlike the looks above that go through assign(), as the V-mode
    // looks are not declared as properties.
    m_vModeActiveAniFrames = frames;
}

void ZVAnimImageBtn::setVModeInactiveAniFrames(const QSharedPointer<AnimationFrames> &frames)
{
    m_vModeInactiveAniFrames = frames;
}

void ZVAnimImageBtn::showAnimations()
{
    if (m_status == Active && aniFrames())
        showFrames(aniFrames());
    else if (m_status == Inactive && m_inactiveAniFrames)
        showFrames(m_inactiveAniFrames);
}

void ZVAnimImageBtn::showVModeAnimations()
{
    if (m_status == Active && m_vModeActiveAniFrames)
        showFrames(m_vModeActiveAniFrames);
    else if (m_status == Inactive && m_vModeInactiveAniFrames)
        showFrames(m_vModeInactiveAniFrames);
}

void ZVAnimImageBtn::setInactive(bool inactive)
{
    m_status = inactive ? Inactive : Active;
    showAnimations();
}

void ZVAnimImageBtn::setMouseResponsible(bool responsible)
{
    m_mouseResponsible = responsible;
    if (responsible) {
        installTrackingArea();
    } else {
        unregisterDraggedTypes();
        removeTrackingArea();
    }
}

void ZVAnimImageBtn::installTrackingArea()
{
    // Keeps a single area however often tracking is requested, by the hover setter or by
    // setMouseResponsible().
    if (m_trackingArea)
        return;
    m_trackingArea = TrackingArea::create(bounds(),
                                          TrackingArea::MouseEnteredAndExited | TrackingArea::MouseMoved
                                              | TrackingArea::ActiveAlways | TrackingArea::InVisibleRect,
                                          this);
    addTrackingArea(m_trackingArea);
}

void ZVAnimImageBtn::removeTrackingArea()
{
    if (!m_trackingArea)
        return;
    // The qualification is needed: this class's own removeTrackingArea() without arguments hides
    // the View method.
    View::removeTrackingArea(m_trackingArea);
    m_trackingArea.reset();
}

bool ZVAnimImageBtn::hitCheck(Point point) const
{
    if (!m_touchPoints)
        return false;
    const double column = std::trunc(point.x);
    // Turns the y-up point into a row counted from the top. With a height of 20, y = 19.5 gives
    // row 0 and y = 0.5 gives row 19.
    const double row = std::trunc(frame().size.height - point.y);
    return m_touchPoints->bitAt(qint64(column), qint64(row));
}

bool ZVAnimImageBtn::mouseHitCheck(const MouseEvent &event) const
{
    return hitCheck(convertPointFromView(event.locationInWindow(), nullptr));
}

bool ZVAnimImageBtn::showsLook(const QSharedPointer<AnimationFrames> &look) const
{
    // Compares object identity, not content. A null look never counts as shown, so callers may
    // pass looks that are not set.
    return look && currTask() && currTask()->frames() == look;
}

void ZVAnimImageBtn::mouseDown(const MouseEvent &event)
{
    if (!m_mouseResponsible || !mouseHitCheck(event))
        return ZVAnimImageView::mouseDown(event);
    // The pressed look replaces only the normal or hover look, so a button showing its inactive or
    // a V-mode look keeps it.
    if (m_pressAniFrames && (showsLook(aniFrames()) || showsLook(m_hoverAniFrames)))
        showFrames(m_pressAniFrames);
}

void ZVAnimImageBtn::mouseMoved(const MouseEvent &event)
{
    if (!m_mouseResponsible || !mouseHitCheck(event))
        return ZVAnimImageView::mouseMoved(event);
    // Starting only from the normal look keeps a pressed look in place while the pointer moves,
    // and keeps later moves from requesting the hover look again.
    if (m_hoverAniFrames && showsLook(aniFrames()))
        showFrames(m_hoverAniFrames);
}

void ZVAnimImageBtn::mouseEntered(const MouseEvent &event)
{
    if (!m_mouseResponsible)
        return ZVAnimImageView::mouseEntered(event);
    // Only notes that the pointer is inside; the hover look waits for mouseMoved(), where the mask
    // is tested.
    m_mouseEntered = true;
}

void ZVAnimImageBtn::mouseExited(const MouseEvent &event)
{
    if (!m_mouseResponsible)
        return ZVAnimImageView::mouseExited(event);
    // Cleared before the look is tested, so that a press dragged off the button returns to the
    // normal look on release, not to the hover look.
    m_mouseEntered = false;
    if (!showsLook(m_hoverAniFrames))
        return ZVAnimImageView::mouseExited(event);
    showFrames(aniFrames());
}

void ZVAnimImageBtn::mouseUp(const MouseEvent &event)
{
    if (!m_mouseResponsible)
        return ZVAnimImageView::mouseUp(event);
    // Runs before the click checks, so the pressed look ends even when no action is set or the
    // release falls outside the bounds.
    if (showsLook(m_pressAniFrames)) {
        // Without a hover look the normal one comes back, never an empty view.
        const bool hover = m_mouseEntered && m_hoverAniFrames;
        showFrames(hover ? m_hoverAniFrames : aniFrames());
    }
    if (!m_onClickAct)
        return ZVAnimImageView::mouseUp(event);
    // A press dragged off the button and released outside it is a click given up.
    if (!pointInRect(convertPointFromView(event.locationInWindow(), nullptr), bounds()))
        return;
    // The action may replace this button's action or the button itself.
    const std::function<void()> action = m_onClickAct;
    action();
}
