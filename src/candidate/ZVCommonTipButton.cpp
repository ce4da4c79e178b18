/*
 * Draws a push button with a picture and a title, both centred, over what PushButton draws. The
 * setters store the picture, title or text attributes and ask for a redraw, and drawRect() reads
 * them all, so they may be called in any order. setFont() and setTextColor() change one attribute,
 * whereas setTitleAttrDict() replaces them all, defaults included.
 */
#include "ZVCommonTipButton.h"

#include "AttributedString.h"
#include "GraphicsContext.h"
#include "TextAttributes.h"
#include "ZVCandidateTexts.h"

namespace {
constexpr double kTitleFontSize = 10;
} // namespace

ZVCommonTipButton::ZVCommonTipButton(const Rect &frame)
    : PushButton(frame)
{
    initSetting();
}

void ZVCommonTipButton::initSetting()
{
    m_titleAttrDict = {
        {TextAttributes::foregroundColor, QVariant::fromValue(Color::white())},
        {TextAttributes::font, QVariant::fromValue(candtext::tipFont(kTitleFontSize))},
    };
}

void ZVCommonTipButton::setBgImg(const Image &image)
{
    // A null image clears the picture.
    m_bgImg = image.isNull() ? Image() : image.copy();
    setNeedsDisplay();
}

void ZVCommonTipButton::setTitleStr(const std::optional<QString> &title)
{
    m_titleStr = title;
    setNeedsDisplay();
}

void ZVCommonTipButton::setTitleAttrDict(const QVariantMap &attributes)
{
    m_titleAttrDict = attributes;
    setNeedsDisplay();
}

void ZVCommonTipButton::setFont(const Font &font)
{
    m_titleAttrDict.insert(TextAttributes::font, QVariant::fromValue(font));
    setNeedsDisplay();
}

void ZVCommonTipButton::setTextColor(const Color &color)
{
    m_titleAttrDict.insert(TextAttributes::foregroundColor, QVariant::fromValue(color));
    setNeedsDisplay();
}

Size ZVCommonTipButton::getTextVisibleSize(const QString &text, const Font &font)
{
    QVariantMap attributes;
    // With a null font the text is measured without a font attribute, not with the button's own
    // font.
    if (!font.isNull())
        attributes.insert(TextAttributes::font, QVariant::fromValue(font));
    return AttributedString(text, attributes).size();
}

void ZVCommonTipButton::drawRect(const Rect &dirtyRect)
{
    PushButton::drawRect(dirtyRect);
    GraphicsContext *gc = GraphicsContext::current();
    if (!gc)
        return;
    const Rect b = bounds();
    if (!m_bgImg.isNull()) {
        const Size s = m_bgImg.size();
        // Drawn unscaled, so a picture 30 wide on a button 20 wide starts at x -5.
        gc->drawImage(m_bgImg,
                      Rect((b.size.width - s.width) * 0.5, (b.size.height - s.height) * 0.5, s.width, s.height));
    }
    if (m_titleStr) {
        const AttributedString title(*m_titleStr, m_titleAttrDict);
        const Size s = title.size();
        double y = (b.size.height - s.height) * 0.5;
        // The tip font sits one unit lower: a title 14 high on a button of 24 goes to y 4 instead
        // of 5.
        if (TextAttributes::fontOf(m_titleAttrDict).fontName() == candtext::kTipFontName)
            y -= 1;
        title.drawAtPoint(*gc, Point{(b.size.width - s.width) * 0.5, y});
    }
}
