/*
 * Keeps the text, its attributes and the attributed string built from both, which layoutRect()
 * measures and drawRect() paints with the caret. The update methods pull from the data source and
 * go through the setters, so text given directly takes the same path. A text, font or colour
 * change rebuilds the string; a caret move only redraws.
 */
#include "ZVPinyinTextView.h"

#include "GraphicsContext.h"
#include "TextAttributes.h"
#include "ZVCandidateDataSourceProtocol.h"
#include "ZVCandidateRunLog.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr qint64 kLog = 35;
} // namespace

ZVPinyinTextView::ZVPinyinTextView(const Rect &frame)
    : View(frame)
{
    setup();
}

void ZVPinyinTextView::setup()
{
    ZVCAND_LOG_BEG(kLog);
    m_strAttr.clear();
}

void ZVPinyinTextView::setDataSource(ZVCandidateDataSourceProtocol *dataSource)
{
    ZVCAND_LOG_BEG(kLog);
    m_dataSource = dataSource;
}

void ZVPinyinTextView::updatePinyinText()
{
    ZVCAND_LOG_BEG(kLog);
    // Without a data source the text becomes empty, which clears the line.
    setText(m_dataSource ? m_dataSource->pinyinText() : QString());
}

void ZVPinyinTextView::updateCursorLocation()
{
    ZVCAND_LOG_BEG(kLog);
    setCursorLocation(m_dataSource ? qint64(m_dataSource->displayCursorLocation()) : 0);
}

void ZVPinyinTextView::setCursorLocation(qint64 location)
{
    m_cursorLocation = location;
    setNeedsDisplay();
}

void ZVPinyinTextView::setText(const QString &text)
{
    ZVCAND_LOG_VALUE(kLog, "txt", text);
    m_str = text;
    updateAttributeString();
}

void ZVPinyinTextView::setFont(const Font &font)
{
    ZVCAND_LOG_VALUE(kLog, "fontName", font.fontName());
    ZVCAND_LOG_VALUE(kLog, "fontSize", font.pointSize());
    // A null font removes the attribute, so an empty line then has height 0 in layoutRect().
    if (font.isNull())
        m_strAttr.remove(TextAttributes::font);
    else
        m_strAttr.insert(TextAttributes::font, QVariant::fromValue(font));
    updateAttributeString();
}

void ZVPinyinTextView::setTextColor(const Color &color)
{
    ZVCAND_LOG_BEG(kLog);
    m_strAttr.insert(TextAttributes::foregroundColor, QVariant::fromValue(color));
    updateAttributeString();
}

void ZVPinyinTextView::updateAttributeString()
{
    ZVCAND_LOG_BEG(kLog);
    setNeedsDisplay();
    if (m_str.isEmpty()) {
        // No string, rather than an empty one, is what layoutRect() and drawRect() test for.
        m_attrStr.reset();
        return;
    }
    AttributedString text(m_str, m_strAttr);
    // The default index of -1 fades nothing. With type 1 and index 2, "nihao" gets a faded "h".
    // Set both before the text, since their setters do not rebuild.
    if (m_type == 1 && m_tempPointIndex >= 0 && m_tempPointIndex < text.length()) {
        // Starts from all the attributes, so the faded character keeps the font of its neighbours.
        QVariantMap faded = m_strAttr;
        faded.insert(TextAttributes::foregroundColor,
                     QVariant::fromValue(TextAttributes::colorOf(m_strAttr).withAlpha(0.5)));
        text.setAttributes(faded, TextRange{int(m_tempPointIndex), 1});
    }
    m_attrStr = text;
}

Rect ZVPinyinTextView::layoutRect()
{
    ZVCAND_LOG_BEG(kLog);
    if (m_attrStr) {
        const Size s = m_attrStr->size();
        // A text 41.3 by 16.2 gives 46 by 17.
        m_layoutRect = Rect(0, 0, std::ceil(float(s.width + 4)), std::ceil(float(s.height)));
    } else {
        // Without a font attribute there is no size to take.
        const QVariant font = m_strAttr.value(TextAttributes::font);
        const double height = font.canConvert<Font>() ? font.value<Font>().pointSize() : 0;
        m_layoutRect = Rect(0, 0, 0, height);
    }
    return m_layoutRect;
}

void ZVPinyinTextView::drawRect(const Rect &)
{
    ZVCAND_LOG_BEG(kLog);
    GraphicsContext *gc = GraphicsContext::current();
    if (!gc)
        return;
    const Rect b = bounds();
    double prefixWidth = 0;
    if (m_attrStr) {
        m_attrStr->drawInRect(*gc, b);
        // The cursor and the text are updated separately, so the position may lie outside the
        // text; a negative one counts as 0.
        const qint64 caret = std::clamp<qint64>(m_cursorLocation, 0, m_attrStr->length());
        prefixWidth = m_attrStr->substring(TextRange{0, int(caret)}).size().width;
    }
    // The half point centres a one-point line on a single column instead of straddling two. A
    // prefix 23.8 wide puts the caret at 23.5.
    const double x = std::trunc(prefixWidth) + 0.5;
    gc->setStrokeColor(TextAttributes::colorOf(m_strAttr));
    gc->strokeLine(Point{x, 0}, Point{x, b.size.height});
}
