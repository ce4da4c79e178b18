/*
 * Holds one attributed text and paints it either whole or with its first two characters left
 * blank.
 */
#include "ZVTextLayer.h"

#include "GraphicsContext.h"
#include "ZVCandidateRunLog.h"

namespace {
constexpr qint64 kLog = candlog::kTextViewLogType;
}

ZVTextLayer::ZVTextLayer(const Rect &frame)
    : View(frame)
{
}

void ZVTextLayer::setString(const AttributedString &string)
{
    ZVCAND_LOG_VALUE(kLog, "string", string.string());
    if (string == m_string)
        return;
    m_string = string;
    // Because a new text resets the offset, a caller wanting another offset must call
    // setDrawOffset after setString.
    m_drawOffset = Point{0, 1};
    setNeedsDisplay();
}

void ZVTextLayer::drawRect(const Rect &dirtyRect)
{
    View::drawRect(dirtyRect);
    ZVCAND_LOG_VALUE(kLog, "type", m_type);
    GraphicsContext *gc = GraphicsContext::current();
    if (!gc)
        return;
    if (m_type == 1) {
        m_string.drawAtPoint(*gc, m_drawOffset);
        return;
    }
    // Guards the ranges below, which need two characters to skip.
    if (m_string.length() < 2)
        return;
    // The rest starts where it would stand in the whole text: for "1.词" with a label 11 wide and
    // offset (0, 1), "词" is drawn at (11, 1).
    const double labelWidth = m_string.sizeOfRange(TextRange{0, 2}).width;
    m_string.substring(TextRange{2, m_string.length() - 2})
        .drawAtPoint(*gc, Point{m_drawOffset.x + labelWidth, m_drawOffset.y});
}
