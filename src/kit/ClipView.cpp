/*
 * Scrolls by changing its bounds origin while the document view stays put. Scroll requests,
 * resizes and document frame changes all pass through constrainScrollPoint() and then call the
 * change handler, even if the origin came out the same.
 */
#include "ClipView.h"

#include <algorithm>

ClipView::ClipView(const Rect &frame) : View(frame) {}

ClipView::~ClipView() = default;

void ClipView::setDocumentView(View *view)
{
    // Setting the current view again must stop here, or it would be deleted and then used.
    if (view == m_documentView)
        return;
    // The observation ends before its view is deleted.
    m_documentFrame.reset();
    delete m_documentView.data();
    m_documentView = view;
    if (view) {
        addSubview(view);
        m_documentFrame = kvo::observe(view, QStringLiteral("frame"), KVONew,
                                       [this](const KVChange &) { documentFrameChanged(); });
    }
    documentFrameChanged();
}

Rect ClipView::documentVisibleRect() const
{
    if (!m_documentView)
        return Rect();
    return intersectionRect(m_documentView->convertRectFromView(bounds(), this), m_documentView->bounds());
}

Point ClipView::constrainScrollPoint(Point origin) const
{
    const Size document = m_documentView ? m_documentView->frame().size : Size();
    const Size clip = bounds().size;
    const Point documentOrigin = m_documentView ? m_documentView->frame().origin : Point();
    // A clip width of 100 over a document of 300 allows offsets 0 to 200, so 250 becomes 200; a
    // smaller document allows only 0.
    const double maxX = std::max(0.0, document.width - clip.width);
    const double maxY = std::max(0.0, document.height - clip.height);
    return Point{documentOrigin.x + std::clamp(origin.x - documentOrigin.x, 0.0, maxX),
                 documentOrigin.y + std::clamp(origin.y - documentOrigin.y, 0.0, maxY)};
}

void ClipView::scrollToPoint(Point origin)
{
    setBoundsOrigin(constrainScrollPoint(origin));
    changed();
}

void ClipView::resizeSubviewsWithOldSize(Size oldSize)
{
    View::resizeSubviewsWithOldSize(oldSize);
    // A new clip size changes the allowed range, so the origin is checked again.
    documentFrameChanged();
}

void ClipView::documentFrameChanged()
{
    setBoundsOrigin(constrainScrollPoint(visibleOrigin()));
    changed();
}

void ClipView::changed()
{
    if (m_changeHandler)
        m_changeHandler();
}
