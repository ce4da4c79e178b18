/*
 * Holds a fixed number of text cells, made when first filled, over a background that paints the
 * row and selection highlights. Filling a cell stores its rect only; layoutTextLayer() applies the
 * rects, so it must follow changes to the cells, the row size or the background frame.
 */
#include "ZVScrollBackgroundView.h"

#include "GraphicsContext.h"
#include "ZVCandidateRunLog.h"
#include "ZVTextLayer.h"

namespace {
constexpr qint64 kLog = candlog::kTextViewLogType;
}

ZVScrollBackgroundView::ZVScrollBackgroundView(const Rect &frame)
    : View(frame)
{
}

void ZVScrollBackgroundView::setRowSize(qint64 rowSize)
{
    ZVCAND_LOG_VALUE(kLog, "rowSize", rowSize);
    m_rowSize = rowSize;
}

void ZVScrollBackgroundView::setTextLayerFrame(const Rect &frame, Point drawOffset,
                                               const AttributedString &string, qint64 index)
{
    ZVCAND_LOG_BEG(kLog);
    if (index < 0 || index >= kCellCount)
        return;
    QPointer<ZVTextLayer> &cell = m_textLayer[size_t(index)];
    // The pointer turns null if the layer is destroyed elsewhere, and a fresh cell is then made.
    if (!cell) {
        cell = new ZVTextLayer();
        cell->setType(1);
        addSubview(cell);
    }
    cell->setString(string);
    cell->setDrawOffset(drawOffset);
    m_textLayerRect[size_t(index)] = frame;
}

void ZVScrollBackgroundView::layoutTextLayer()
{
    ZVCAND_LOG_BEG(kLog);
    for (int i = 0; i < kCellCount; ++i) {
        ZVTextLayer *cell = m_textLayer[size_t(i)];
        if (!cell)
            continue;
        if (i < m_rowSize) {
            // Moves the rect into this view's coordinates: x 110 with a background origin of 100
            // becomes 10.
            cell->setFrame(offsetRect(m_textLayerRect[size_t(i)], -m_bgFrame.origin.x, -m_bgFrame.origin.y));
            cell->setHidden(false);
            cell->setNeedsDisplay();
        } else {
            // Cells past the row's end are kept for reuse by a longer row.
            cell->setHidden(true);
        }
    }
}

ZVTextLayer *ZVScrollBackgroundView::textLayer(int index) const
{
    return index >= 0 && index < kCellCount ? m_textLayer[size_t(index)].data() : nullptr;
}

Rect ZVScrollBackgroundView::textLayerRect(int index) const
{
    return index >= 0 && index < kCellCount ? m_textLayerRect[size_t(index)] : Rect();
}

void ZVScrollBackgroundView::drawRect(const Rect &dirtyRect)
{
    View::drawRect(dirtyRect);
    ZVCAND_LOG_BEG(kLog);
    if (!m_currentScrollState)
        return;
    GraphicsContext *gc = GraphicsContext::current();
    if (!gc)
        return;
    // The row is filled first, so that the selected candidate's highlight lies on top of it.
    gc->setFillColor(m_scrollSelRowHighlightColor);
    gc->fillRoundedRect(m_rowRc, 4, 4);
    gc->setFillColor(m_scrollSelCandHighlightColor);
    gc->fillRoundedRect(m_selCandRc, 4, 4);
}
