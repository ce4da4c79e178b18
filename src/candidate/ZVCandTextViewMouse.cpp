// Clicks, hover, tips and deleting a candidate by dragging it out of the window.

#include "ZVCandTextView.h"

#include "AnimationContext.h"
#include "GraphicsContext.h"
#include "MouseEvent.h"
#include "PoofEffect.h"
#include "Screen.h"
#include "ViewAnimator.h"
#include "Window.h"
#include "ZVCandidateDataSourceProtocol.h"
#include "ZVCandidateDelegateProtocol.h"
#include "ZVCandidateRunLog.h"
#include "ZVCandidateTexts.h"
#include "ZVTextLayer.h"

#include <QBuffer>
#include <QImageWriter>

namespace {

constexpr qint64 kLog = candlog::kTextViewLogType;

// Where the last mouse press of the process happened, in the pressed view's coordinates.
Point g_lastPressPoint;

// Returns an empty array when the picture cannot be encoded, so the caller stores empty data
// instead of a partial file.
QByteArray tiffData(const Image &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "tiff");
    if (!writer.write(picture.qimage()))
        return QByteArray();
    return bytes;
}

} // namespace

// Turns a point into a cell number on the visible page, kMoreDateFormatsIndex or -1. Callers that
// need the position in the whole list add m_startIndex themselves.
qint32 ZVCandTextView::pointToCandidateIdx(Point point) const
{
    ZVCAND_LOG_VALUE(kLog, "inViewPoint", point);
    // The zero point means "nowhere"; mouseExited passes it to end the hover.
    if (point == Point())
        return -1;
    qint32 index = -1;
    if (point.x != 0 && point.y != 0) {
        const qint64 n = cellCount();
        for (qint32 i = 0; i < n; ++i) {
            if (pointInRect(point, m_candRectArray[size_t(i)])) {
                index = i;
                break;
            }
        }
    }
    // Tested last, so the date area wins where it overlaps a cell. A point with one zero
    // coordinate skips the cells but still gets this test.
    if (m_isVMode && m_isDateFormat && pointInRect(point, m_moreDateRect))
        index = kMoreDateFormatsIndex;
    return index;
}

// Asks the data source once per cell and remembers the answer, since each mouse move comes through
// here. -1 means not asked yet, 1 yes and 0 no; a missing data source or method counts as no.
// showScrollCandidates sets the slots back to -1 when they get new candidates.
bool ZVCandTextView::removableCandiAtIdx(qint32 index)
{
    if (!isCell(index))
        return false;
    qint32 &cached = m_candCanRemove[size_t(index)];
    if (cached == -1) {
        ZVCAND_LOG_VALUE(kLog, "cidx", index);
        using Optional = ZVCandidateDataSourceProtocol::Optional;
        cached = m_dataSource && m_dataSource->respondsTo(Optional::canRemoveCandidateAtIndx)
                         && m_dataSource->canRemoveCandidateAtIndx(index)
                     ? 1
                     : 0;
    }
    return cached == 1;
}

// Works like removableCandiAtIdx, with a cache of its own.
bool ZVCandTextView::canShowTipsAtIndex(qint32 index)
{
    if (!isCell(index))
        return false;
    qint32 &cached = m_candCanShowTips[size_t(index)];
    if (cached == -1) {
        ZVCAND_LOG_VALUE(kLog, "index", index);
        using Optional = ZVCandidateDataSourceProtocol::Optional;
        cached = m_dataSource && m_dataSource->respondsTo(Optional::canShowTipsCandidateAtIndex)
                         && m_dataSource->canShowTipsCandidateAtIndex(index)
                     ? 1
                     : 0;
    }
    return cached == 1;
}

// Tries the targets from the most specific to the least: tip marks, then cells with their
// fix-first marks, then the link to more addresses. A click that hits none of them goes to the
// base class.
void ZVCandTextView::mouseUp(const MouseEvent &event)
{
    if (!m_mouseResponsible)
        return ZVShadowView::mouseUp(event);
    const Point p = convertPointFromView(event.locationInWindow(), nullptr);
    // With style 1 a click on a mark opens the tip; with style 0 hovering does. The marks lie
    // inside their cells, so testing the cells first would select the candidate instead.
    if (m_fetchMoreActionStyle == 1) {
        if (!m_emojiMarkIdxs.isEmpty() && pointInRect(p, m_fetchMoreMarkRect[1])) {
            for (qint64 cell : m_emojiMarkIdxs)
                showCandiTip(qint32(cell));
            return;
        }
        if (m_addressMarkIdx != -1 && pointInRect(p, m_fetchMoreMarkRect[0])) {
            showCandiTip(m_addressMarkIdx);
            return;
        }
    }
    const qint64 n = cellCount();
    for (qint32 i = 0; i < n; ++i) {
        if (!pointInRect(p, m_candRectArray[size_t(i)]))
            continue;
        // Selecting and fixing work with the position in the whole list: the third cell of a page
        // that starts at 9 is 9 + 2 = 11.
        const qint64 absolute = m_startIndex + i;
        const bool adding = pointInRect(p, m_fixingFirstRect);
        if (adding || pointInRect(p, m_fixedFirstRect)) {
            if (m_dataSource) {
                if (adding)
                    m_dataSource->addFixFirst(absolute);
                else
                    m_dataSource->removeFixFirst(absolute);
            }
            // The answers of canFixFirst and hasFixFirst may have changed with this click, so the
            // next hover over the same cell must ask again.
            m_lastHoveredIdx = -1;
            if (m_delegate)
                m_delegate->refreshWindow();
        } else if (m_delegate) {
            m_delegate->selecteCandidateAtIndex(qint32(absolute));
        }
        return;
    }
    if (pointInRect(p, m_moreWebMailRect)) {
        showAllUrlCands();
        return;
    }
    ZVShadowView::mouseUp(event);
}

void ZVCandTextView::mouseDown(const MouseEvent &event)
{
    if (m_mouseResponsible) {
        // Kept for updateDraggedCandLayer, which starts a drag only from the cell where the button
        // went down.
        g_lastPressPoint = convertPointFromView(event.locationInWindow(), nullptr);
        const qint32 index = pointToCandidateIdx(g_lastPressPoint);
        // The deletion is announced on the press, before it is known whether a drag follows.
        // draggingSessionEnded then submits it without naming a word.
        if (removableCandiAtIdx(index) && m_delegate)
            m_delegate->prepareDeleteWordAtIndex(index);
    }
    ZVShadowView::mouseDown(event);
}

void ZVCandTextView::mouseMoved(const MouseEvent &event)
{
    if (m_mouseResponsible)
        candiHoverCheckAtPoint(convertPointFromView(event.locationInWindow(), nullptr));
}

void ZVCandTextView::mouseExited(const MouseEvent &)
{
    if (!m_mouseResponsible)
        return;
    // Coming back to the same cell asks again whether it can be fixed first, whether or not a
    // tip was open when the pointer left.
    m_lastHoveredIdx = -1;
    // The zero point gives index -1, which closes an open tip and lowers a raised cell.
    candiHoverCheckAtPoint(Point());
}

// The scroll rows cover more than one page, so marks are looked up there by position in the whole
// list. Otherwise the page positions stored by candiLayout are used.
bool ZVCandTextView::opensTipOnHover(qint32 index)
{
    if (!m_dataSource)
        return false;
    using Optional = ZVCandidateDataSourceProtocol::Optional;
    bool emoji = false;
    bool contact = false;
    if (m_isScrollCandi && m_currentScrollCandiState) {
        const qint64 absolute = m_startIndex + index;
        emoji = m_dataSource->respondsTo(Optional::emojiWithTipCandidateAbsoluteIndexs)
                && m_dataSource->emojiWithTipCandidateAbsoluteIndexs().contains(absolute);
        contact = m_dataSource->respondsTo(Optional::contactCandidateAbsoluteIndex)
                  && m_dataSource->contactCandidateAbsoluteIndex() == absolute;
    } else {
        emoji = m_emojiMarkIdxs.contains(qint64(index));
        contact = index == m_addressMarkIdx;
    }
    return emoji || contact || m_dataSource->isPhoneCandidateAtIndex(index);
}

// Runs on each mouse move. It moves the tip from the old cell to the new one, asks once per newly
// entered cell for a fix-first mark, and finally raises the cell if its candidate can be removed.
// Tips and fix-first marks belong to style 0; raising works with both styles.
void ZVCandTextView::candiHoverCheckAtPoint(Point point)
{
    const qint32 index = pointToCandidateIdx(point);
    const bool tips = canShowTipsAtIndex(index);
    const bool removable = removableCandiAtIdx(index);
    if (m_fetchMoreActionStyle == 0) {
        if (index != m_onMarkedIdx) {
            // The old tip has to be closed first, because markAreaOut reads m_onMarkedIdx and
            // markAreaIn overwrites it.
            if (m_onMarkedIdx != -1)
                markAreaOut();
            if (isCell(index) && (tips || opensTipOnHover(index)))
                markAreaIn(index);
            else if (index == kMoreDateFormatsIndex)
                markAreaIn(index);
            // Reached when a marked cell has been left. If no cell was marked, the outer test
            // fails for -1 and the last hovered cell is kept.
            if (index == -1)
                m_lastHoveredIdx = -1;
        }
        // The fix-first mark of the hovered cell comes with the next layout.
        if (isCell(index) && index != m_lastHoveredIdx && m_dataSource) {
            const qint64 absolute = m_startIndex + index;
            if (m_dataSource->canFixFirst(absolute)) {
                m_lastHoveredIdx = index;
                m_fixingFirstIdx = index;
                if (m_delegate)
                    m_delegate->refreshWindow();
                // Raising is skipped this time. The next move over the same cell finds
                // m_lastHoveredIdx equal to index, passes this block and reaches floatCells.
                return;
            }
            if (m_dataSource->hasFixFirst(absolute)) {
                m_lastHoveredIdx = index;
                m_fixedFirstIdx = index;
                if (m_delegate)
                    m_delegate->refreshWindow();
                return;
            }
            // Neither answer was yes; remembering the cell keeps further moves inside it from
            // asking again.
            m_lastHoveredIdx = index;
        }
    }
    floatCells(index, removable);
}

void ZVCandTextView::floatCells(qint32 hovered, bool removable)
{
    const bool raise = removable && isCell(hovered);
    // The raised cell must stay inside the view.
    if (raise && frame().size.height == m_layoutRect.size.height)
        setFrameSize(Size{frame().size.width, frame().size.height + m_floatOffsetY});
    const qint64 n = cellCount();
    AnimationContext::runAnimationGroup([&] {
        for (qint32 i = 0; i < n; ++i) {
            ZVTextLayer *cell = m_candLayers[size_t(i)];
            if (!cell)
                continue;
            // Starts from the laid-out rect and not from the layer's present frame, so raising
            // does not add up and a cell raised earlier returns to its place.
            Rect frame = m_candRectArray[size_t(i)];
            if (raise && i == hovered)
                frame.origin.y += m_floatOffsetY;
            cell->animator().setFrame(frame);
        }
    });
}

void ZVCandTextView::markAreaIn(qint32 index)
{
    m_onMarkedIdx = index;
    showCandiTip(index);
}

void ZVCandTextView::markAreaOut()
{
    // The index is passed on before it is reset below. The reset also happens when the delegate
    // has no closing method, otherwise the cell would stay marked.
    if (m_delegate && m_delegate->respondsTo(ZVCandidateDelegateProtocol::Optional::closeCandidateTipsAtIndex))
        m_delegate->closeCandidateTipsAtIndex(m_onMarkedIdx);
    m_onMarkedIdx = -1;
}

void ZVCandTextView::showCandiTip(qint32 index)
{
    ZVCAND_LOG_VALUE(kLog, "candiIdx", index);
    if (!m_delegate || !m_delegate->respondsTo(ZVCandidateDelegateProtocol::Optional::showCandidateTips))
        return;
    Rect screenRect;
    // The date area has no cell of its own, so its tip is placed by the whole window; without a
    // window the rect stays empty.
    if (index == kMoreDateFormatsIndex) {
        if (window())
            screenRect = window()->frame();
    } else {
        if (index < 0 || index >= kMaxCells)
            return;
        // The cell's text without its two-character label.
        const Rect cell = m_candRectArray[size_t(index)];
        const ZVTextLayer *view = m_candLayers[size_t(index)];
        const AttributedString text = view ? view->string() : AttributedString();
        const double textWidth = text.size().width;
        // The tip is aligned with the candidate and not with its number. A cell at x = 47 with a
        // text width of 60 and a label of 14 gives x = 61 and width 46. A text shorter than two
        // characters counts as all label, which leaves width 0.
        const double labelWidth = text.length() >= 2 ? text.sizeOfRange(TextRange{0, 2}).width : textWidth;
        screenRect = convertRectToScreen(
            Rect(cell.origin.x + labelWidth, cell.origin.y, textWidth - labelWidth, cell.size.height));
    }
    m_delegate->showCandidateTips(screenRect, index);
}

// Picks the layer when the pointer is over a removable cell and the press was in that same cell.
// Otherwise the earlier pick stays, so a drag that has moved off its cell still has its layer.
ZVTextLayer *ZVCandTextView::updateDraggedCandLayer(Point point)
{
    m_draggedLayerIdx = pointToCandidateIdx(point);
    // The removable test comes first because it rejects -1, which must not reach the arrays.
    if (removableCandiAtIdx(m_draggedLayerIdx)
        && pointInRect(g_lastPressPoint, m_candRectArray[size_t(m_draggedLayerIdx)]))
        m_draggedLayer = m_candLayers[size_t(m_draggedLayerIdx)];
    return m_draggedLayer;
}

void ZVCandTextView::mouseDragged(const MouseEvent &event)
{
    if (!m_mouseResponsible)
        return ZVShadowView::mouseDragged(event);
    if (window())
        m_windowLevel = window()->level();
    // The layer may be deleted while the drag session runs. The guarded pointer then becomes null,
    // which is why it is tested again before the opacity is restored.
    const QPointer<ZVTextLayer> cell = updateDraggedCandLayer(convertPointFromView(event.locationInWindow(), nullptr));
    if (!cell)
        return;
    // The window stays above everything while its candidate is dragged over other windows.
    if (window())
        window()->setLevel(Window::kFloatingWindowLevel);

    const double scale = window() ? window()->backingScaleFactor() : Screen::mainScreen().backingScaleFactor();
    const Rect cellBounds = cell->bounds();
    // Captured before the opacity drops to 0.3, so the dragged picture is fully opaque while the
    // cell left behind looks faded.
    const Image look = cell->capture(cellBounds, scale);
    const Image picture = Image::drawn(cellBounds.size, scale, [&](GraphicsContext &gc) {
        gc.setShadow(Size{0, -1}, 2, Color::black());
        gc.drawImage(look, cellBounds);
    });
    DragItem item;
    item.data.insert(candtext::kDraggedTypeCandidate, tiffData(picture));
    item.image = picture;
    item.imageFrame = Rect(cell->frame().origin, cellBounds.size);
    cell->setAlphaValue(0.3);
    beginDraggingSession(item, event);
    if (cell)
        cell->setAlphaValue(1);
    // Clears the pick so that the next drag has to find its own cell.
    m_draggedLayer = nullptr;
    m_draggedLayerIdx = -1;
}

void ZVCandTextView::draggingSessionEnded(const DraggingEnd &end)
{
    // Restored before the drop is judged, so a cancelled drag gets its level back too.
    if (window())
        window()->setLevel(m_windowLevel);
    const Point drop = end.windowPoint;
    if (!isDragOut(drop))
        return;
    const Point centre = window() ? window()->convertPointToScreen(drop) : end.screenPoint;
    // The puff scales with the text: font size 16 gives a square of 32.
    const double side = 2 * fontSize();
    PoofEffect::show(centre, Size{side, side});
    if (m_delegate)
        m_delegate->submitDeleteWord();
}

bool ZVCandTextView::isDragOut(Point windowPoint) const
{
    // The sub-views' frames are in the superview's coordinates: compare the drop point there.
    const View *container = superview();
    // Without a superview there are no neighbours to test, so leaving the view's own bounds is
    // enough.
    if (!container)
        return !pointInRect(convertPointFromView(windowPoint, nullptr), bounds());
    const Point inContainer = container->convertPointFromView(windowPoint, nullptr);
    for (const View *view : container->subviews()) {
        // A drop on a neighbouring view counts as inside just like a drop on this one, and nothing
        // is deleted.
        if (pointInRect(inContainer, view->frame()))
            return false;
    }
    return true;
}
