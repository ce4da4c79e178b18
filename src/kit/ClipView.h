#pragma once

#include "KeyValueObserving.h"
#include "View.h"

#include <functional>

// Shows part of a larger document view, its one subview, and scrolls over it by moving its
// own bounds origin: the visible origin is the document point shown at the clip view's
// lower-left corner (y up), kept between (0, 0) and the document's size less the clip view's.
// A document smaller than the clip view sits at its lower-left corner. The document view
// changes its own frame (size) as it likes; the clip view follows and keeps the visible origin
// in range.
class ClipView : public View
{
    Q_OBJECT

public:
    explicit ClipView(const Rect &frame = Rect());
    ~ClipView() override;

    View *documentView() const { return m_documentView; }
    // Takes the view over (the previous document view is deleted) at its frame; null leaves
    // the clip view empty.
    void setDocumentView(View *view);

    Point visibleOrigin() const { return bounds().origin; }
    // The document's part that shows, in the document's coordinates.
    Rect documentVisibleRect() const;
    // The nearest visible origin the document allows.
    Point constrainScrollPoint(Point origin) const;
    void scrollToPoint(Point origin);

    // Called after the visible origin, the clip view's size or the document's frame changed
    // (scroll bars follow it).
    void setChangeHandler(std::function<void()> handler) { m_changeHandler = std::move(handler); }

    void resizeSubviewsWithOldSize(Size oldSize) override;
    bool drawsContent() const override { return false; }

private:
    void documentFrameChanged();
    void changed();

    QPointer<View> m_documentView;
    KVObservation m_documentFrame;
    std::function<void()> m_changeHandler;
};
