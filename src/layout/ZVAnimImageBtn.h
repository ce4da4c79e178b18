#pragma once

#include "MouseEvent.h"
#include "TrackingArea.h"
#include "ZVAnimImageView.h"
#include "ZVBitmap.h"

#include <functional>
#include <optional>

// A skin button: an animated picture with separate looks under the pointer, while pressed and
// when inactive (and an active and an inactive look in V-mode), a hit mask made from the
// opaque pixels of its first frame, and a click action.
//
// The button shows a look when its task plays that very frame object. The mask decides the
// pressed and the hover look only: the click action runs for every mouse-up the responsive
// button receives inside its bounds (a release outside them gives the click up). A button that
// is not responsive passes every mouse event on.
class ZVAnimImageBtn : public ZVAnimImageView
{
    Q_OBJECT
    // The looks of the other states; setting one is reported to key-value observers.
    Q_PROPERTY(QSharedPointer<AnimationFrames> hoverAniFrames READ hoverAniFrames WRITE setHoverAnimationFrames)
    Q_PROPERTY(QSharedPointer<AnimationFrames> pressAniFrames READ pressAniFrames WRITE setOnPressAnimationFrames)
    Q_PROPERTY(QSharedPointer<AnimationFrames> inactiveAniFrames READ inactiveAniFrames
                   WRITE setInactiveAniFramesAnimationFrames)

public:
    enum Status { Active = 0, Inactive = -1 };

    explicit ZVAnimImageBtn(const Rect &frame = Rect());
    ~ZVAnimImageBtn() override;

    // The normal look; the hit mask is made from its first frame's picture (no frames: no
    // mask, and no point hits).
    void setAnimationFrames(const QSharedPointer<AnimationFrames> &frames) override;

    QSharedPointer<AnimationFrames> hoverAniFrames() const { return m_hoverAniFrames; }
    // A responsive button with a hover look tracks the pointer over its bounds; without a
    // hover look the tracking goes.
    void setHoverAnimationFrames(const QSharedPointer<AnimationFrames> &frames);
    QSharedPointer<AnimationFrames> pressAniFrames() const { return m_pressAniFrames; }
    void setOnPressAnimationFrames(const QSharedPointer<AnimationFrames> &frames);
    QSharedPointer<AnimationFrames> inactiveAniFrames() const { return m_inactiveAniFrames; }
    void setInactiveAniFramesAnimationFrames(const QSharedPointer<AnimationFrames> &frames);
    QSharedPointer<AnimationFrames> vModeActiveAniFrames() const { return m_vModeActiveAniFrames; }
    void setVModeActiveAniFrames(const QSharedPointer<AnimationFrames> &frames);
    QSharedPointer<AnimationFrames> vModeInactiveAniFrames() const { return m_vModeInactiveAniFrames; }
    void setVModeInactiveAniFrames(const QSharedPointer<AnimationFrames> &frames);

    // The size of the V-mode arrow, 6 x 9.
    Size vmodeSize() const { return m_vRect.size; }

    // Status Active plays the normal look, Inactive the inactive look; a look that is not set,
    // or another status, leaves what is shown.
    void showAnimations() override;
    // The same choice between the V-mode looks.
    void showVModeAnimations();
    // Inactive for true, active for false, then showAnimations().
    void setInactive(bool inactive);
    int status() const { return m_status; }
    void setStatus(int status) { m_status = status; }

    void setOnClickAction(std::function<void()> action) { m_onClickAct = std::move(action); }

    bool mouseResponsible() const { return m_mouseResponsible; }
    // Turning it on tracks the pointer over the bounds (once); turning it off ends the
    // tracking and the button's dragged types.
    void setMouseResponsible(bool responsible);

    // The hit mask: one bit per point of the first frame, row 0 at the top.
    const std::optional<ZVBitmap> &touchPoints() const { return m_touchPoints; }
    // The mask bit under a point of the button's own coordinates (y up): column trunc(x), row
    // trunc(frame height - y).
    bool hitCheck(Point point) const;
    // hitCheck() of the event's location.
    bool mouseHitCheck(const MouseEvent &event) const;

    void mouseDown(const MouseEvent &event) override;
    void mouseUp(const MouseEvent &event) override;
    void mouseMoved(const MouseEvent &event) override;
    void mouseEntered(const MouseEvent &event) override;
    void mouseExited(const MouseEvent &event) override;

private:
    bool showsLook(const QSharedPointer<AnimationFrames> &look) const;
    void installTrackingArea();
    void removeTrackingArea();

    QSharedPointer<AnimationFrames> m_hoverAniFrames;
    QSharedPointer<AnimationFrames> m_pressAniFrames;
    QSharedPointer<AnimationFrames> m_inactiveAniFrames;
    QSharedPointer<AnimationFrames> m_vModeInactiveAniFrames;
    QSharedPointer<AnimationFrames> m_vModeActiveAniFrames;
    Rect m_vRect{0, 0, 6, 9};
    int m_status = Active;
    std::function<void()> m_onClickAct;
    std::optional<ZVBitmap> m_touchPoints;
    TrackingAreaPtr m_trackingArea;
    bool m_mouseResponsible = true;
    bool m_mouseEntered = false;
};
