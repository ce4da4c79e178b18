/*
 * Shows a skin's candidate window beside a sample composition on a zoomable canvas, where elements
 * can be selected and the distance between window and composition changed by dragging. Positions
 * are kept in content points; a layer transform does the zooming, and pointer positions are
 * divided by the zoom before use. The rects of the mark and of the window are the shared state:
 * the cursor offset is derived from them, and they have to be brought up to date before the canvas
 * is sized and centred. A press opens an undo segment tagged with the object it touched, the
 * release closes it, and undoing reads that tag to know which part to move back. When editing is
 * off, the same mouse events scroll the canvas instead.
 */
#include "ZVCandiEditorView.h"

#include "ClipView.h"
#include "KeyValueCoding.h"
#include "MouseEvent.h"
#include "NotificationCenter.h"
#include "TextAttributes.h"
#include "Transaction.h"
#include "Window.h"
#include "ZVAnimBackgroundView.h"
#include "ZVAnimImageBtn.h"
#include "ZVBGLayerNode.h"
#include "ZVBorderView.h"
#include "ZVCandTextView.h"
#include "ZVCandViewNode.h"
#include "ZVCandiEditorSelectedView.h"
#include "ZVAppearanceNotifications.h"
#include "ZVGuideLayer.h"
#include "ZVSkinEditorCandiView.h"
#include "ZVTextView.h"
#include "ZVUndoManager.h"

#include <cmath>

namespace {

// Room around the content on each side, in content points, once it outgrows the canvas.
constexpr double kMargin = 55;
// How far the outer border reaches beyond the window or the mark.
constexpr double kOuterBorderOutset = 15;

Point truncated(Point p)
{
    // Rounds towards zero, so -2.7 becomes -2 and not -3.
    return Point{std::trunc(p.x), std::trunc(p.y)};
}

Rect scaled(const Rect &r, double k)
{
    return Rect(r.origin.x * k, r.origin.y * k, r.size.width * k, r.size.height * k);
}

ZVUndoManager *undoManager()
{
    return ZVUndoManager::sharedUndoManager();
}

} // namespace

ZVCandiEditorView::ZVCandiEditorView(const Rect &frame) : View(frame), m_initFrame(frame)
{
    // The mark and the window are added before the selection frame and the borders, so that these
    // lie above them.
    setupPinyinMark();
    setupCandidateWindow();

    m_antsView = new ZVCandiEditorSelectedView(Rect());
    m_antsView->setDelegate(this);
    addSubview(m_antsView);
    m_outerBorderLayer = ZVBorderView::outerBorder();
    addSubview(m_outerBorderLayer);
    m_borderLayer = ZVBorderView::border();
    addSubview(m_borderLayer);
    // Both hiding calls need the frame and the two borders to exist already.
    m_antsView->hideFrame();
    hideBorders();

    m_gudLayer = ZVGuideLayer::create();
    m_gudLayer->setAnchorPoint(Point{0, 0});
    m_gudLayer->setHidden(true);
    layer()->addSublayer(m_gudLayer);

    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver(this, undonotification::kFinishAutoUndo, nullptr,
                       [this](const Notification &) { undoFinished(); });
    // The canvas needs these events for its hover borders: mouseMoved places them and mouseExited
    // takes them away.
    m_trackingArea = TrackingArea::create(Rect(),
                                          TrackingArea::InVisibleRect | TrackingArea::ActiveAlways
                                              | TrackingArea::MouseMoved | TrackingArea::MouseEnteredAndExited,
                                          this);
    addTrackingArea(m_trackingArea);
}

ZVCandiEditorView::~ZVCandiEditorView()
{
    removeObserversToSkinNode();
    // The observer's handler holds a plain pointer to this canvas, so it must not outlive it.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void ZVCandiEditorView::setupPinyinMark()
{
    // The sample composition "ce'shi" with its caret, the composition thickly underlined.
    const QString mark = QStringLiteral("ce'shi|");
    AttributedString text(mark, {{TextAttributes::font, QVariant::fromValue(Font::systemFont(18))},
                                 {TextAttributes::foregroundColor, QVariant::fromValue(Color::black())}});
    // The range stops one short of the end, which leaves the caret without an underline: 6 of the
    // 7 characters are marked.
    text.addAttributes({{TextAttributes::underline, int(TextAttributes::UnderlineThick)}},
                       TextRange{0, int(mark.size()) - 1});
    // In whole points, so that the offsets measured from it are whole too.
    const Size size = text.size();
    m_pinyinMarkLayer = new ZVTextView(Rect(0, 0, std::ceil(size.width) - 3, std::ceil(size.height)));
    m_pinyinMarkLayer->setAttributedString(text);
    addSubview(m_pinyinMarkLayer);
    m_pyRect = m_pinyinMarkLayer->frame();
}

void ZVCandiEditorView::setupCandidateWindow()
{
    m_candiView = new ZVSkinEditorCandiView(Rect(0, 0, 400, 500));
    m_candiView->setDisableShadowLengthPadding(true);
    // The buttons and the candidates are only a picture here. With their own mouse handling off, a
    // press on them can select the element.
    m_candiView->pageUpBtn()->setMouseResponsible(false);
    m_candiView->pageDownBtn()->setMouseResponsible(false);
    ZVCandTextView *candidates = m_candiView->candisView();
    for (const TrackingAreaPtr &area : candidates->trackingAreas())
        candidates->removeTrackingArea(area);
    addSubview(m_candiView);
}

void ZVCandiEditorView::showCandiNode(const QSharedPointer<ZVCandViewNode> &node,
                                      const QSharedPointer<ZVCandidateDataSourceProtocol> &dataSource,
                                      const QSharedPointer<ZVSkinLayoutSourceLoaderProtocol> &sourceLoader)
{
    m_candViewNode = node;
    m_candiView->showSkin(node, sourceLoader);
    m_candiView->setCandiDataSource(dataSource);
    m_sourceLoader = sourceLoader;

    // The mark goes back to the origin first, because the window is about to be placed relative to
    // it.
    m_pyRect.origin = Point();
    m_pinyinMarkLayer->setFrame(m_pyRect);

    m_candiRect = m_candiView->updateView();
    m_candiView->setFrame(bounds());

    // The window beside the mark, as the input method shows it beside the text cursor.
    const Point anchor = m_candiView->anchorPoint();
    // The frames must be captured after updateView has laid them out and before the move, which
    // starts from the captured ones.
    captureCandiSubviewRects();
    // The window's left edge lands anchor.x to the right of the mark and its top edge anchor.y
    // above the mark's bottom. With a mark 60 wide, a window 200 high laid out at the origin and
    // an anchor of (5, -4), the shift is (65, -204), so the left edge is at 65 and the top at -4.
    m_candiRect = moveAllCandiViewsWithOffset(Point{anchor.x + maxX(m_pyRect),
                                                    anchor.y - (minY(m_pyRect) + m_candiRect.size.height)});

    centerAjust();
    if (Window *w = window())
        w->makeFirstResponder(this);
    deselect();
    // Stored directly and not through setCursorOffset, since the window has just been placed. A
    // skin without a background node counts as a zero offset.
    m_cursorOffset = node && node->bgNode() ? node->bgNode()->cursorOffset() : Point();
}

void ZVCandiEditorView::captureCandiSubviewRects()
{
    // The frames are kept by position in the subview list, so no subview may be added, removed or
    // reordered between a capture and the moves that rely on it.
    m_capturedCandiSubRects.clear();
    for (const View *sub : m_candiView->subviews())
        m_capturedCandiSubRects.append(sub->frame());
}

Rect ZVCandiEditorView::moveAllCandiViewsWithOffset(Point offset)
{
    Rect whole;
    const QList<View *> subs = m_candiView->subviews();
    for (qsizetype i = 0; i < subs.size() && i < m_capturedCandiSubRects.size(); ++i) {
        // Offsets count from the captured frames, not from the current ones. A drag can therefore
        // pass its total distance at every event, and the truncation does not add up.
        Rect moved = offsetRect(m_capturedCandiSubRects.at(i), offset.x, offset.y);
        moved.origin = truncated(moved.origin);
        subs.at(i)->setFrame(moved);
        whole = unionRect(whole, moved);
    }
    return whole;
}

Rect ZVCandiEditorView::wholeRectAndTouchedView(Point point, View **touched) const
{
    Rect whole;
    for (View *sub : m_candiView->subviews()) {
        const Rect frame = sub->frame();
        whole = unionRect(whole, frame);
        // A zero point means that only the whole rect is wanted. The last hit wins, which is the
        // subview added latest; with no hit the caller's pointer is left alone, so it has to start
        // out null.
        if (touched && !isZeroPoint(point) && pointInRect(point, frame))
            *touched = sub;
    }
    return whole;
}

Rect ZVCandiEditorView::outerBorderRectFromWholeRect(const Rect &rect) const
{
    // The mark's rect can go through the same conversion as the window's, because sizeAjust keeps
    // the candidate view at the canvas's origin.
    return insetRect(m_candiView->convertRectToView(rect, this), -kOuterBorderOutset, -kOuterBorderOutset);
}

void ZVCandiEditorView::sizeAjust()
{
    m_contentRect = unionRect(m_pyRect, m_candiRect);
    double width = m_initFrame.size.width * m_zoom;
    double height = m_initFrame.size.height * m_zoom;
    const float contentWidth = float(m_contentRect.size.width * m_zoom);
    const float contentHeight = float(m_contentRect.size.height * m_zoom);
    if (contentWidth > width)
        width = contentWidth + 2 * kMargin * m_zoom;
    if (contentHeight > height)
        height = contentHeight + 2 * kMargin * m_zoom;
    setFrame(Rect(0, 0, width, height));
    m_candiView->setFrame(Rect(0, 0, width, height));
}

void ZVCandiEditorView::centerAjust()
{
    // Moving the content during a gesture on the selection frame would pull the element from under
    // the pointer and spoil the rects recorded at the press.
    if (m_antsView->mouseOn())
        return;
    sizeAjust();
    // The content's place in content points: its margins there are half of what the canvas
    // leaves at this zoom.
    const Size size = frame().size;
    // The shift is the wanted margin less the present origin. A canvas 800 wide at zoom 2 holds
    // 400 content points, so content 300 wide at x 20 gets a margin of 50 and moves by 30.
    const double dx = float((size.width / m_zoom - m_contentRect.size.width) / 2) - m_contentRect.origin.x;
    const double dy = float((size.height / m_zoom - m_contentRect.size.height) / 2) - m_contentRect.origin.y;
    if (dx == 0 && dy == 0)
        return;
    m_pyRect = offsetRect(m_pyRect, dx, dy);
    m_pyRect.origin = truncated(m_pyRect.origin);
    m_pinyinMarkLayer->setFrame(m_pyRect);
    captureCandiSubviewRects();
    // The window takes the same shift as the mark, so centring leaves the cursor offset alone.
    m_candiRect = moveAllCandiViewsWithOffset(Point{dx, dy});
    m_contentRect = unionRect(m_pyRect, m_candiRect);
    if (!m_outerBorderLayer->isHidden())
        m_outerBorderLayer->setFrame(offsetRect(m_outerBorderLayer->frame(), dx, dy));
    // The selected element has moved with the window, so its outline has to be placed again.
    if (!m_antsView->isHidden())
        m_antsView->autoUpdateAnts();
    setNeedsDisplay();
}

void ZVCandiEditorView::canvasCheck()
{
    // The window's rect is measured again from the subviews, because resizing an element or
    // undoing a change alters their frames without touching the stored rect.
    m_candiRect = wholeRectAndTouchedView(Point(), nullptr);
    const Rect content = scaled(unionRect(m_pyRect, m_candiRect), m_zoom);
    const Rect smallest = scaled(m_initFrame, m_zoom);
    // While the content fits the smallest canvas and the canvas has that size, nothing is centred,
    // so an element dropped off centre stays where it was put. Otherwise the canvas grows or
    // shrinks to suit.
    if (containsRect(smallest, content) && frame() == smallest)
        return;
    centerAjust();
}

void ZVCandiEditorView::selectCandiSubViewAtIndex(qint32 index)
{
    const QList<View *> subs = m_candiView->subviews();
    // An index outside the list, such as the -1 that stands for no selection, clears the
    // selection.
    if (index < 0 || index >= subs.size()) {
        deselect();
        return;
    }
    selectView(subs.at(index));
}

void ZVCandiEditorView::selectCandiSubView(View *view)
{
    if (view && view->superview() == m_candiView)
        selectView(view);
    else
        deselect();
}

void ZVCandiEditorView::deselect()
{
    m_antsView->hideFrame();
    // The frame still remembers its last view after this; only its visibility and the index tell
    // that nothing is selected.
    m_antsView->setFrame(Rect());
    m_selectedViewIndex = -1;
}

void ZVCandiEditorView::selectView(View *view)
{
    if (!view || view->superview() != m_candiView) {
        deselect();
        return;
    }
    int kind = ZVCandiEditorSelectedView::MoveOnly;
    Size minimum;
    if (view == m_candiView->candisView()) {
        m_antsView->setFontSize(float(m_candiView->candisView()->fontSize()));
        kind = ZVCandiEditorSelectedView::CandidateText;
    } else if (view == m_candiView->bgView()) {
        // The background may not be made smaller than this size. Other elements get a zero
        // minimum, as their kinds have no resize handles.
        minimum = m_candiView->bgView()->maxImageSize();
        kind = ZVCandiEditorSelectedView::FreeResize;
    }
    m_antsView->setLimitMinSize(minimum);
    const Rect rect = m_candiView->convertRectToView(view->frame(), this);
    // A view already selected with the same outline keeps its state; the calls below still show
    // the frame again if it was hidden.
    if (m_antsView->selectedView() != view || m_antsView->currentAntsRect() != rect)
        m_antsView->selectView(view, rect, kind);
    m_antsView->setFrame(frame());
    m_antsView->showFrame();
    hideBorders();
    m_selectedViewIndex = qint32(m_candiView->subviews().indexOf(view));
}

View *ZVCandiEditorView::selectedView() const
{
    // The frame's visibility has to be checked because deselect does not clear the view it holds.
    return m_antsView->isHidden() ? nullptr : m_antsView->selectedView();
}

void ZVCandiEditorView::sendSubViewSelectedNotification(qint32 index)
{
    // Sent for presses on the canvas, with -1 when no element was hit. Selecting through
    // selectCandiSubViewAtIndex or selectCandiSubView posts nothing.
    NotificationCenter::defaultCenter().post(appearancenotification::kEditorViewSubViewSelected, this,
                                             {{appearancenotification::kIndex, index}});
}

void ZVCandiEditorView::setZoom(float zoom)
{
    if (zoom == m_zoom)
        return;
    const float oldZoom = m_zoom;
    // The zoom must be above zero, since the ratio, the border widths and the pointer positions
    // are all divided by it.
    const double k = double(zoom) / oldZoom;
    // Read before the frame changes, as the scrolling at the end needs the area that was visible
    // at the old zoom.
    const Rect visible = visibleRect();
    m_zoom = zoom;

    Transaction::begin();
    Transaction::setDisableActions(true);
    m_antsView->setZoom(zoom);
    layer()->setSublayerTransform(Transform3D::scaling(zoom, zoom, 1));
    Transaction::commit();
    setNeedsDisplay();

    // The borders are scaled with the content, so dividing by the zoom keeps their corners and
    // widths the same on screen.
    m_outerBorderLayer->setCornerRadius(6 / zoom);
    m_outerBorderLayer->setBorderWidth(4 / zoom);
    m_borderLayer->setCornerRadius(2 / zoom);
    m_borderLayer->setBorderWidth(1 / zoom);
    m_outerBorderLayer->setNeedsDisplay();
    m_borderLayer->setNeedsDisplay();

    setFrame(scaled(frame(), k));
    if (auto *clip = qobject_cast<ClipView *>(superview())) {
        // Keeps the middle of the visible area in the middle. With 100 to 700 visible and an
        // initial width of 600, doubling the zoom moves the centre from 400 to 800, so the canvas
        // scrolls to 500.
        clip->scrollToPoint(Point{(minX(visible) + visible.size.width / 2) * k - m_initFrame.size.width / 2,
                                  (minY(visible) + visible.size.height / 2) * k - m_initFrame.size.height / 2});
    }
}

void ZVCandiEditorView::setEditable(bool editable)
{
    m_editable = editable;
    if (!editable) {
        addSubview(m_outerBorderLayer);
        m_gudLayer->removeFromSuperlayer();
        layer()->addSublayer(m_gudLayer);
        m_outerBorderLayer->setHidden(true);
        m_gudLayer->setHidden(true);
        deselect();
    }
    // With editing off the selection frame passes its events on, so a press over it can pan the
    // canvas too.
    m_antsView->setMouseResponsible(editable);
}

void ZVCandiEditorView::setOffsetWithoutUpdateUI(Point offset)
{
    // Storing the offset before writing the model matters: a setCursorOffset call with this same
    // value then returns at once and does not lay out again what the drag has already placed.
    m_cursorOffset = offset;
    if (m_candViewNode)
        kvc::setValueForKeyPath(m_candViewNode.data(), QStringLiteral("bgNode.cursorOffset"),
                                QVariant::fromValue(offset));
}

void ZVCandiEditorView::setCursorOffset(Point offset)
{
    if (offset == m_cursorOffset)
        return;
    // Placed from the offset itself (truncated, as a skin is shown), not moved by the
    // difference: undoing a drag puts back exactly what was there.
    const Point whole = truncated(offset);
    QObject *undoing = undoManager()->segTagObj();
    if (undoing && undoing == m_pinyinMarkLayer) {
        // This is the drag's formula solved for the mark. With the window's left edge at 200 and
        // its top at 300, an offset of (10, 5) and a mark 60 wide, the mark goes to x 130 and y
        // 305.
        const Rect moved(minX(m_candiRect) - whole.x - m_pyRect.size.width, maxY(m_candiRect) + whole.y,
                         m_pyRect.size.width, m_pyRect.size.height);
        m_pyRect = moved;
        if (m_pinyinMarkLayer->frame() != moved)
            m_pinyinMarkLayer->setFrame(moved);
    } else if (!undoing || undoing == this) {
        captureCandiSubviewRects();
        m_candiRect = moveAllCandiViewsWithOffset(Point{maxX(m_pyRect) + whole.x - minX(m_candiRect),
                                                        minY(m_pyRect) - whole.y - maxY(m_candiRect)});
        View *background = m_candiView->bgView();
        // The outline follows the moved background, but a hidden frame is not shown by this.
        m_antsView->selectView(background, m_candiView->convertRectToView(background->frame(), this),
                               ZVCandiEditorSelectedView::FreeResize);
    }
    m_cursorOffset = offset;
}

void ZVCandiEditorView::hideBorders()
{
    m_outerBorderLayer->setHidden(true);
    m_borderLayer->setHidden(true);
}

void ZVCandiEditorView::undoFinished()
{
    // Undoing may have changed element frames, so the window's rect and the canvas size have to be
    // worked out again.
    canvasCheck();
}

View *ZVCandiEditorView::touchedViewAtPoint(Point point)
{
    View *touched = nullptr;
    // The whole rect is of no use here; the call is made for the hit test alone.
    wholeRectAndTouchedView(m_candiView->convertPointFromView(point, this), &touched);
    return touched;
}

void ZVCandiEditorView::antsViewTouched()
{
    // The gesture's segment ends (at the canvas's mouse-up) with the tag it starts with.
    m_touchedObj = m_antsView->selectedView();
    undoManager()->startSegTagObj(m_touchedObj);
}

Point ZVCandiEditorView::contentPoint(const MouseEvent &event) const
{
    const Point p = convertPointFromView(event.locationInWindow(), nullptr);
    return Point{p.x / m_zoom, p.y / m_zoom};
}

std::optional<CursorShape> ZVCandiEditorView::cursorAtPoint(Point point) const
{
    if (!m_editable)
        return m_pan.active ? CursorShape::ClosedHand : CursorShape::OpenHand;
    return View::cursorAtPoint(point);
}

void ZVCandiEditorView::mouseDown(const MouseEvent &event)
{
    if (Window *w = window())
        w->makeFirstResponder(this);
    m_touchedObj = nullptr;

    if (!m_editable) {
        // Panning: the pointer drags the canvas under it until the button is released.
        cursor::push(CursorShape::ClosedHand);
        m_pan.active = true;
        m_pan.location = event.locationInWindow();
        auto *clip = qobject_cast<ClipView *>(superview());
        // Dragging scrolls from this origin. Without a clip view there is nothing to scroll, and
        // panDragged returns early.
        m_pan.origin = clip ? clip->visibleOrigin() : Point();
        return;
    }

    const Point p = contentPoint(event);
    const Point q = m_candiView->convertPointFromView(p, this);
    View *touched = nullptr;
    const Rect whole = wholeRectAndTouchedView(q, &touched);
    // Zero marks a drag as not started. Both points are cleared at each press, so mouseDragged
    // cannot go on with the previous gesture.
    m_candiBorderTouchedPoint = Point();
    m_pinyinTouchedPoint = Point();
    if (touched) {
        selectView(touched);
        sendSubViewSelectedNotification(qint32(m_candiView->subviews().indexOf(touched)));
    } else {
        // The selection is hidden at the release and not here, so the frame stays up while the
        // window or the mark is dragged.
        m_setAntsViewAsHidden = true;
        if (pointInRect(p, outerBorderRectFromWholeRect(whole))) {
            captureCandiSubviewRects();
            m_candiBorderTouchedPoint = event.locationInWindow();
            m_outerBorderLayer->setHighLight(true);
            // The tag tells setCursorOffset what to move on undo: the canvas stands for the
            // window, the mark's view for the mark. Where the two borders overlap, the window is
            // taken.
            m_touchedObj = this;
        } else if (pointInRect(p, outerBorderRectFromWholeRect(m_pyRect))) {
            m_capturedPinyinRect = m_pinyinMarkLayer->frame();
            m_pinyinTouchedPoint = event.locationInWindow();
            m_outerBorderLayer->setHighLight(true);
            m_touchedObj = m_pinyinMarkLayer;
        }
        sendSubViewSelectedNotification(-1);
    }
    // A press on an element has selected it by now, so the selection frame supplies the tag.
    if (!m_touchedObj)
        m_touchedObj = m_antsView->selectedView();
    undoManager()->startSegTagObj(m_touchedObj);
}

void ZVCandiEditorView::mouseDragged(const MouseEvent &event)
{
    if (m_pan.active)
        return panDragged(event);
    if (!m_editable)
        return View::mouseDragged(event);

    const Point loc = event.locationInWindow();
    Rect moved;
    if (!isZeroPoint(m_pinyinTouchedPoint)) {
        // The mark follows the pointer in content points, as the window does.
        m_pyRect = offsetRect(m_capturedPinyinRect, (loc.x - m_pinyinTouchedPoint.x) / m_zoom,
                              (loc.y - m_pinyinTouchedPoint.y) / m_zoom);
        m_pyRect.origin = truncated(m_pyRect.origin);
        moved = m_pyRect;
    } else if (!isZeroPoint(m_candiBorderTouchedPoint)) {
        m_candiRect = moveAllCandiViewsWithOffset(Point{(loc.x - m_candiBorderTouchedPoint.x) / m_zoom,
                                                        (loc.y - m_candiBorderTouchedPoint.y) / m_zoom});
        moved = m_candiRect;
    } else {
        return;
    }
    const Rect border = insetRect(moved, -kOuterBorderOutset, -kOuterBorderOutset);
    // Movements too small to change the truncated position leave the border and the mark's view
    // untouched.
    if (m_outerBorderLayer->frame() != border) {
        m_outerBorderLayer->setFrame(border);
        if (!isZeroPoint(m_pinyinTouchedPoint))
            m_pinyinMarkLayer->setFrame(m_pyRect);
    }
    // The offset runs from the mark's right edge to the window's left edge, and from the window's
    // top to the mark's bottom. A mark ending at x 190 with its bottom at 305, and a window at 200
    // with its top at 300, give (10, 5).
    setOffsetWithoutUpdateUI(Point{minX(m_candiRect) - maxX(m_pyRect), minY(m_pyRect) - maxY(m_candiRect)});
}

void ZVCandiEditorView::panDragged(const MouseEvent &event)
{
    auto *clip = qobject_cast<ClipView *>(superview());
    if (!clip)
        return;
    const Point loc = event.locationInWindow();
    // The origin moves against the pointer: 10 to the left scrolls 10 to the right, so the content
    // stays under the hand.
    m_pan.origin = Point{m_pan.origin.x + (m_pan.location.x - loc.x), m_pan.origin.y + (m_pan.location.y - loc.y)};
    clip->scrollToPoint(m_pan.origin);
    // The origin is read back because the clip view may stop at an edge. Otherwise the surplus
    // would add up, and the pointer would have to travel it back before the canvas moved again.
    m_pan.origin = clip->visibleOrigin();
    m_pan.location = loc;
}

void ZVCandiEditorView::endPan()
{
    m_pan.active = false;
    // Matches the push in mouseDown. The release tests the pan flag and not the editing state, so
    // the two stay paired even if editing is switched on during a pan.
    cursor::pop();
    // The release belongs to the pan: its segment holds nothing.
    if (!m_touchedObj)
        m_touchedObj = m_antsView->selectedView();
    undoManager()->startSegTagObj(m_touchedObj);
    undoManager()->endSegTagObj(m_touchedObj);
}

void ZVCandiEditorView::mouseUp(const MouseEvent &event)
{
    if (m_pan.active)
        return endPan();
    // The segment has to close with the tag it was opened with, so this comes before the selection
    // is hidden. If the touched object no longer exists, the selected view is used.
    undoManager()->endSegTagObj(m_touchedObj ? m_touchedObj.data() : m_antsView->selectedView());
    if (m_setAntsViewAsHidden) {
        deselect();
        m_setAntsViewAsHidden = false;
    }
    // Must be cleared before canvasCheck, because centerAjust refuses to move anything while the
    // flag is set.
    m_antsView->setMouseOn(false);
    m_gudLayer->setHidden(true);
    if (!m_editable)
        return View::mouseUp(event);
    m_outerBorderLayer->setHighLight(false);
    canvasCheck();
}

void ZVCandiEditorView::mouseMoved(const MouseEvent &event)
{
    if (!m_editable)
        return View::mouseMoved(event);
    const Point p = contentPoint(event);
    // The selected element already has an outline, so no hover border is drawn inside it.
    if (!m_antsView->isHidden() && pointInRect(p, m_antsView->currentAntsRect())) {
        hideBorders();
        return;
    }
    View *touched = nullptr;
    const Rect whole = wholeRectAndTouchedView(m_candiView->convertPointFromView(p, this), &touched);
    if (touched) {
        const Rect r = m_candiView->convertRectToView(touched->frame(), this);
        // The border stands 2 points outside the element on each side, hence the 4 added to both
        // lengths.
        m_borderLayer->setFrame(Rect(std::trunc(minX(r) - 2), std::trunc(minY(r) - 2), r.size.width + 4,
                                     r.size.height + 4));
        addSubview(m_borderLayer);
        m_borderLayer->setHidden(false);
        m_outerBorderLayer->setHidden(true);
        return;
    }
    const Rect around = outerBorderRectFromWholeRect(whole);
    const Rect aroundMark = outerBorderRectFromWholeRect(m_pyRect);
    if (pointInRect(p, around) || pointInRect(p, aroundMark)) {
        // The window is preferred over the mark, as in mouseDown, so the border shown belongs to
        // the part that a press would take.
        m_outerBorderLayer->setFrame(pointInRect(p, around) ? around : aroundMark);
        addSubview(m_outerBorderLayer);
        m_outerBorderLayer->setHidden(false);
    } else {
        m_outerBorderLayer->setHidden(true);
    }
    m_borderLayer->setHidden(true);
}

void ZVCandiEditorView::mouseExited(const MouseEvent &event)
{
    // A border left behind would point at nothing the pointer is over.
    if (m_editable && !m_outerBorderLayer->highLight())
        hideBorders();
    View::mouseExited(event);
}

void ZVCandiEditorView::resizeWithOldSuperviewSize(Size)
{
    if (!superview())
        return;
    // The smallest canvas follows the superview's present size and is stored unzoomed; sizeAjust
    // and canvasCheck apply the zoom to it.
    m_initFrame = Rect(Point(), superview()->bounds().size);
    canvasCheck();
}
