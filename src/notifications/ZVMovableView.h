#pragma once

#include "Image.h"
#include "View.h"
#include "ZVNotiUtil.h"

#include <QPointer>

#include <memory>
#include <optional>

class AnimationGroup;
class Animation;
class QAbstractScrollArea;
class ZVMovableView;

// A view that can say whether the mouse button went down on it (the shown views of a stage).
class ZVSelectableView
{
public:
    virtual ~ZVSelectableView() = default;
    virtual bool isSelected() const = 0;
};

// Hears where the user dragged a movable view's shown view.
class ZVMovableViewDelegate
{
public:
    virtual ~ZVMovableViewDelegate() = default;
    virtual void movableView(ZVMovableView *view, Point showViewOrigin) = 0;
};

// The preview of a notification, in two nested roles: the stage shows the notification over
// a backdrop, and the notification is a second movable view whose backdrop is the
// notification picture and whose shown view is its text. While its shown view may be moved,
// the user drags it inside the bounds with the mouse and the delegate hears the new origin.
// On request the view plays the shown view's entry and exit animations in an endless loop
// with one-second pauses between them.
class ZVMovableView : public View, public ZVSelectableView
{
    Q_OBJECT

public:
    explicit ZVMovableView(const Rect &frame = Rect());
    ~ZVMovableView() override;

    Image backgroundImage() const { return m_backgroundImage; }
    // The same picture changes nothing. A picture as wide as the view is drawn as it is;
    // another is drawn unscaled against the bottom-right corner of a picture of the view's
    // size, made now (a later resize keeps it).
    void setBackgroundImage(const Image &image);
    // What drawRect draws at (0, 0).
    Image renderedBackground() const { return m_renderedBackground; }
    void drawRect(const Rect &dirtyRect) override;

    View *showView() const { return m_showView; }
    // Adds a new shown view (the old one leaves the tree and goes back to its owner), scrolls
    // the enclosing scroll view to its right end, then clamps the shown view into the bounds
    // (also for the same view). Only the user's drags are reported to the delegate: building a
    // preview never writes a position back into the skin.
    void setShowView(View *view);
    // Sets the movable flag and the value it returns to after an animation.
    void setShowViewMovable(bool movable);
    bool isShowViewMovable() const { return m_movable; }
    // From a mouse-down in the view to the mouse-up.
    bool isSelected() const override { return m_isSelected; }

    // Stored only.
    void setDrawTwoLines(bool on) { m_drawTwoLines = on; }
    bool drawTwoLines() const { return m_drawTwoLines; }
    void setTwoLinesPoint(Point point) { m_twoLinesPoint = point; }
    Point twoLinesPoint() const { return m_twoLinesPoint; }

    ZVMovableViewDelegate *delgate() const { return m_delegate; }
    // Not owned.
    void setDelgate(ZVMovableViewDelegate *delegate) { m_delegate = delegate; }

    // The animation loop of the shown view: entry animation, one second shown, exit
    // animation, one second hidden, and again. A code without an animation shows or hides the
    // view at once.
    void animate(const ZVNotiUtil::AnimationPair &pair);
    void stopAnimation();
    // animate() with the pair given last; nothing before the first.
    void restartAnimation();
    std::optional<ZVNotiUtil::AnimationPair> animationPair() const { return m_animationPair; }
    // Whether the loop runs (from animate() to stopAnimation()).
    bool isAnimating() const { return m_animating; }

    // The group of a code from the open skin's picture source, for the shown view over this
    // view; null for a code without an animation.
    std::shared_ptr<AnimationGroup> getAnimationIn(qint64 code) const;
    std::shared_ptr<AnimationGroup> getAnimationOut(qint64 code) const;

    // The shown view's last settled frame.
    Rect settledFrame() const { return m_settledFrame; }
    // The scroll area whose content shows this view's window, or null.
    QAbstractScrollArea *enclosingScrollView() const;

    void mouseDown(const MouseEvent &event) override;
    void mouseDragged(const MouseEvent &event) override;
    void mouseUp(const MouseEvent &event) override;

private:
    Point windowPointInView(const MouseEvent &event) const;
    void adjustShowViewOrigin();
    void updateShowViewFrame();
    void scrollToTopRight();

    void showAnimation();
    void addDisappearTimer();
    void disappearAnimation();
    void addShowTimer();
    void animationDidStop(Animation &animation, bool finished, quint64 generation);
    void removeTimer();
    void clearAllAnimation();
    // Runs `step` at the next turn of the main queue unless the loop was restarted or
    // stopped meanwhile.
    void performLater(void (ZVMovableView::*step)());

    Image m_backgroundImage;
    Image m_renderedBackground;
    QPointer<View> m_showView;
    Rect m_settledFrame;
    bool m_movable = false;
    bool m_movableSetting = false;
    bool m_showViewSelected = false;
    Point m_mouseOffset;
    bool m_isSelected = false;
    bool m_drawTwoLines = false;
    Point m_twoLinesPoint;
    quint64 m_timer = 0;
    std::optional<ZVNotiUtil::AnimationPair> m_animationPair;
    std::shared_ptr<AnimationGroup> m_inGroup;
    std::shared_ptr<AnimationGroup> m_outGroup;
    // Counts loop starts and stops: callbacks of an earlier loop are dropped.
    quint64 m_generation = 0;
    bool m_animating = false;
    ZVMovableViewDelegate *m_delegate = nullptr;
};
