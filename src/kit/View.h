#pragma once

#include "Cursor.h"
#include "DragAndDrop.h"
#include "Geometry.h"
#include "Image.h"
#include "KVObject.h"
#include "Layer.h"
#include "TrackingArea.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class KeyEvent;
class MouseEvent;
class ViewAnimator;
class Window;

// A node of the view tree, y up. The frame is in the superview's coordinates (in a flipped
// superview its origin is the view's top-left corner, y counted down from the superview's top);
// the bounds are (0, 0, frame size). Subviews are ordered back to front: the last one is drawn
// on top and hit first. A superview owns its subviews (QObject parent); a removed view belongs
// to the caller again. Every view has a layer (anchor point (0, 0), clipping to its bounds)
// that holds the geometry: see layer().
//
// Subclasses draw in drawRect() and take events in the mouse and key handlers; a handler that
// does not take an event passes it to the next responder by calling the base implementation.
class View : public KVObject
{
    Q_OBJECT
    Q_PROPERTY(Rect frame READ frame WRITE setFrame)
    Q_PROPERTY(bool hidden READ isHidden WRITE setHidden)
    Q_PROPERTY(double alphaValue READ alphaValue WRITE setAlphaValue)
    Q_PROPERTY(QVariant tagObj READ tagObj WRITE setTagObj)

public:
    enum AutoresizingMask {
        NotSizable = 0,
        MinXMargin = 1,
        WidthSizable = 2,
        MaxXMargin = 4,
        MinYMargin = 8,
        HeightSizable = 16,
        MaxYMargin = 32,
    };
    enum class Ordering { Below, Above };

    explicit View(const Rect &frame = Rect());
    ~View() override;

    // Geometry. A change of the frame is reported to key-value observers of "frame".
    Rect frame() const;
    void setFrame(const Rect &frame);
    void setFrameOrigin(Point origin);
    void setFrameSize(Size size);
    Rect bounds() const;
    // The bounds origin is (0, 0) unless moved: then the point shown at the lower-left corner
    // (the top-left corner of a flipped view), so the subviews shift the other way (scrolling).
    void setBoundsOrigin(Point origin);
    // Default false: the origin is the lower-left corner and y grows upwards.
    virtual bool isFlipped() const { return false; }
    // The bounds as far as they are not cut off by the superviews' bounds.
    Rect visibleRect() const;

    bool isHidden() const;
    void setHidden(bool hidden);
    bool isHiddenOrHasHiddenAncestor() const;
    double alphaValue() const;
    void setAlphaValue(double alpha);

    // Margins and sizes that follow the superview's size changes (AutoresizingMask bits).
    int autoresizingMask() const { return m_autoresizingMask; }
    void setAutoresizingMask(int mask) { m_autoresizingMask = mask; }
    bool autoresizesSubviews() const { return m_autoresizesSubviews; }
    void setAutoresizesSubviews(bool on) { m_autoresizesSubviews = on; }
    // Called when the frame size changed: resizes each subview by its mask.
    virtual void resizeSubviewsWithOldSize(Size oldSize);
    // The flexible parts of each axis share the superview's size change evenly.
    virtual void resizeWithOldSuperviewSize(Size oldSize);

    // The tree.
    View *superview() const { return m_superview; }
    QList<View *> subviews() const;
    // Appends on top; a view that is already a subview moves to the top.
    void addSubview(View *view);
    // Directly above or below `relativeTo` (a subview); null: above all or below all.
    void addSubview(View *view, Ordering place, View *relativeTo);
    void removeFromSuperview();
    bool isDescendantOf(const View *view) const;
    // The window holding this view's tree, or null.
    Window *window() const;

    // Drawing: called with the whole bounds, on the current GraphicsContext (y up unless the
    // view is flipped, clipped to the bounds), before the subviews are drawn. The default
    // draws nothing.
    virtual void drawRect(const Rect &dirtyRect);
    // Whether drawRect() draws anything. A plain View does not (it only holds its subviews);
    // a subclass that draws nothing itself says so, and then neither a window nor a capture
    // keeps or makes a drawing for it, however large it is.
    virtual bool drawsContent() const;
    // Marks the view to be drawn again; the window draws once for all marks.
    void setNeedsDisplay(bool needed = true);
    void setNeedsDisplayInRect(const Rect &rect);
    bool needsDisplay() const { return m_needsDisplay; }
    // The view and its subviews with their layers (sublayers, shadows, masks; not this view's
    // own position, transform or opacity), drawn into one picture of `rect` (bounds
    // coordinates) at `scale` pixels per point; the picture's point size is the rect's size.
    // Also for a view that is in no window. Animated values are taken at the clock's time.
    Image capture(const Rect &rect, double scale) const;
    // At the window's backing scale factor (the main screen's when there is no window).
    Image capture(const Rect &rect) const;

    // Conversion between views; a null view means the window's coordinates (for a view in no
    // window: those of its topmost superview's superview).
    Point convertPointFromView(Point point, const View *view) const;
    Point convertPointToView(Point point, const View *view) const;
    Rect convertRectFromView(const Rect &rect, const View *view) const;
    Rect convertRectToView(const Rect &rect, const View *view) const;
    // To and from the screen, y up; through the window (unchanged without one).
    Point convertPointToScreen(Point point) const;
    Rect convertRectToScreen(const Rect &rect) const;

    // The deepest visible view whose frame holds `point` (in the superview's coordinates),
    // topmost subview first; null when the point misses this view. A point on the top edge of
    // an unflipped frame lies in it, one on its bottom edge does not (the pixel under the
    // pointer counts).
    virtual View *hitTest(Point point);
    // The containment hit testing uses: x in [minX, maxX); y in (minY, maxY] for an unflipped
    // rect, [minY, maxY) for a flipped one.
    static bool mouseInRect(Point point, const Rect &rect, bool flipped);

    // Events. The defaults pass the event on to the next responder.
    virtual void mouseDown(const MouseEvent &event);
    virtual void mouseDragged(const MouseEvent &event);
    virtual void mouseUp(const MouseEvent &event);
    virtual void mouseMoved(const MouseEvent &event);
    virtual void mouseEntered(const MouseEvent &event);
    virtual void mouseExited(const MouseEvent &event);
    virtual void keyDown(const KeyEvent &event);
    virtual void keyUp(const KeyEvent &event);
    // The superview; the content view's next responder is its window.
    View *nextResponder() const { return m_superview; }
    // Default false: the view cannot become its window's first responder.
    virtual bool acceptsFirstResponder() const { return false; }

    // The pointer's shape over the view; none leaves it to the superview (the window's
    // default is the arrow).
    std::optional<CursorShape> cursor() const { return m_cursor; }
    void setCursor(std::optional<CursorShape> shape);
    // The shape at a point of the bounds; the default answers cursor(). Asked by the window
    // for the deepest view under the pointer, then up its superviews until one answers.
    virtual std::optional<CursorShape> cursorAtPoint(Point point) const;

    // Tracking areas report entering, leaving and moves of the pointer to their owners.
    void addTrackingArea(const TrackingAreaPtr &area);
    void removeTrackingArea(const TrackingAreaPtr &area);
    QList<TrackingAreaPtr> trackingAreas() const { return m_trackingAreas; }

    // Drag and drop, as a destination: the deepest view under the pointer registered for one of
    // the dragged types receives these.
    void registerForDraggedTypes(const QStringList &types);
    void unregisterDraggedTypes();
    QStringList registeredDraggedTypes() const { return m_draggedTypes; }
    virtual DragOperation draggingEntered(const DraggingInfo &info);
    // Default: what draggingEntered answered.
    virtual DragOperation draggingUpdated(const DraggingInfo &info);
    virtual void draggingExited(const DraggingInfo &info);
    virtual bool prepareForDragOperation(const DraggingInfo &info);
    virtual bool performDragOperation(const DraggingInfo &info);
    virtual void concludeDragOperation(const DraggingInfo &info);

    // As a source: drags `item` from this view, starting with the event that began the drag
    // (a mouse-down or mouse-dragged event); returns when the drag is over, after
    // draggingSessionEnded() was called.
    DragOperation beginDraggingSession(const DragItem &item, const MouseEvent &event,
                                       DragOperation allowed = DragOperation::Every);
    // Where the drag ended, on the screen and in this view's window, and what was done.
    virtual void draggingSessionEnded(const DraggingEnd &end);

    // The layer holding this view's geometry. Changing its anchor point keeps its position,
    // so the frame moves; its frame, hidden flag and opacity are the view's.
    Layer *layer() const { return m_layer.get(); }
    LayerPtr layerPtr() const { return m_layer; }

    // Frame changes that animate: the animator sets the frame step by step on the clock.
    ViewAnimator animator();
    // Animations the animator uses for a key ("frameOrigin", "frameSize", "frame") instead of
    // its default (linear, the current AnimationContext's duration).
    QMap<QString, AnimationPtr> animations() const { return m_animations; }
    void setAnimations(const QMap<QString, AnimationPtr> &animations) { m_animations = animations; }
    AnimationPtr animationForKey(const QString &key) const { return m_animations.value(key); }

    // Any object the owner wants to keep with the view; setting it is reported to observers.
    QVariant tagObj() const { return m_tagObj; }
    void setTagObj(const QVariant &tag);

private:
    friend class Window;
    friend class LayerRenderer;

    void insertSubview(View *view, std::size_t layerIndex);
    void detachFromSuperview();
    void setWindowOfTree(Window *window);
    Point toSuperview(Point p) const;
    Point fromSuperview(Point p) const;
    bool superviewIsFlipped() const { return m_superview && m_superview->isFlipped(); }

    // The drawing a window keeps between frames; a capture neither uses nor refreshes it.
    struct KeptDrawing
    {
        QImage image;
        QRect used;
        double scale = 0;
        bool valid = false;
    };

    LayerPtr m_layer;
    KeptDrawing m_keptDrawing;
    View *m_superview = nullptr;
    Window *m_window = nullptr; // set on the window's content view only
    int m_autoresizingMask = NotSizable;
    bool m_autoresizesSubviews = true;
    bool m_needsDisplay = true;
    QList<TrackingAreaPtr> m_trackingAreas;
    QStringList m_draggedTypes;
    DragOperation m_dragOperation = DragOperation::None;
    QMap<QString, AnimationPtr> m_animations;
    QVariant m_tagObj;
    std::optional<CursorShape> m_cursor;
};
