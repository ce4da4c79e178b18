/*
 * Draws a one-line tip with two picture buttons and passes their clicks to a delegate. The owner
 * sets the pictures, skin colour and delegate first, then calls calcMaxWidthWithWidth, which
 * builds the text, stores the left offset, sets the frame and shows the view. drawRect later works
 * from that stored text and offset, and it also moves the two click areas under the pictures it
 * has drawn. The width sum in the first method and the x positions in the second therefore have to
 * use the same gaps.
 */
#include "ZVScrollTipView.h"

#include "GraphicsContext.h"
#include "PushButton.h"
#include "ScreenScale.h"
#include "TextAttributes.h"
#include "ZVCandTextView.h"
#include "ZVCandidateRunLog.h"
#include "ZVCandidateTexts.h"

#include <cmath>

namespace {

constexpr qint64 kLog = candlog::kScrollTipLogType;
constexpr double kBarHeight = 30;

} // namespace

ZVScrollTipView::ZVScrollTipView(const Rect &frame)
    : View(frame)
{
    setup();
}

void ZVScrollTipView::setup()
{
    ZVCAND_LOG_BEG(kLog);
    m_oldVerBtn = new PushButton();
    m_oldVerBtn->setAction([this] { useOldVersion(); });
    m_newVerBtn = new PushButton();
    m_newVerBtn->setAction([this] { useScrollMode(); });
    addSubview(m_oldVerBtn);
    addSubview(m_newVerBtn);
    m_isRetina = ScreenScale::shared().isRetina();
    ZVCAND_LOG_VALUE(kLog, "scaleFactor", ScreenScale::shared().factor());
}

void ZVScrollTipView::setSkinColor(const Color &color)
{
    if (color != m_skinColor)
        m_skinColor = color;
}

// With no delegate an empty attribute map is looked up, so the colour is whatever colorOf gives
// for a map without a colour entry.
Color ZVScrollTipView::selectedColor() const
{
    return TextAttributes::colorOf(m_delegate ? m_delegate->onSelectedCandsAttr() : QVariantMap());
}

// Measures the old-version picture alone; the other picture is drawn into a rectangle of the same
// size. A 112 x 44 pixel picture gives 56 x 22 points on a Retina screen.
Size ZVScrollTipView::buttonSize() const
{
    double w = m_oldVerCGImg.pixelsWide();
    double h = m_oldVerCGImg.pixelsHigh();
    if (m_isRetina) {
        w *= 0.5;
        h *= 0.5;
    }
    return Size{w, h};
}

QVariantMap ZVScrollTipView::labelAttributes(const Color &color) const
{
    return {{TextAttributes::font, QVariant::fromValue(candtext::tipFont(10))},
            {TextAttributes::foregroundColor, QVariant::fromValue(color)}};
}

float ZVScrollTipView::calcMaxWidthWithWidth(float width, float height, float offsetX)
{
    ZVCAND_LOG_VALUE(kLog, "width", width);
    ZVCAND_LOG_VALUE(kLog, "height", height);
    m_offsetX = std::trunc(offsetX);
    ZVCAND_LOG_VALUE(kLog, "offsetX", m_offsetX);
    m_tipAttr.insert(TextAttributes::font, QVariant::fromValue(candtext::tipFont(14)));
    m_tipAttr.insert(TextAttributes::foregroundColor, QVariant::fromValue(selectedColor()));
    m_tipStr = AttributedString(candtext::kScrollTip, m_tipAttr);
    const float w = float(buttonSize().width);
    // Left offset, text, gap 14, button, gap 14, button, right margin 12. With a text 100 wide,
    // offset 8 and buttons 56 wide this is 260: the buttons start at 122 and 192, and the second
    // ends at 248. Change these gaps together with those in drawRect.
    const float result = float(m_tipStr.size().width) + m_offsetX + 14 + w + 14 + w + 12;
    setFrame(Rect(0, std::trunc(height), result, kBarHeight));
    setHidden(false);
    setNeedsDisplay();
    return result;
}

void ZVScrollTipView::drawRect(const Rect &dirtyRect)
{
    View::drawRect(dirtyRect);
    ZVCAND_LOG_BEG(kLog);
    GraphicsContext *gc = GraphicsContext::current();
    if (!gc)
        return;
    const Font font = TextAttributes::fontOf(m_tipAttr);
    // The tip's own font needs a small vertical correction: 2 points for the tip text and 1 point
    // for the button labels. Another font gets none.
    const double a = font.fontName() == candtext::kTipFontName ? 1 : 0;
    const Size text = m_tipStr.size();
    m_tipStr.drawAtPoint(*gc, Point{std::trunc(double(m_offsetX)),
                                    std::trunc((kBarHeight - text.height) * 0.5 + 2 * a)});

    const Size button = buttonSize();
    const double y = (kBarHeight - button.height) * 0.5;
    struct Button
    {
        PushButton *area;
        const Image &picture;
        const QString &label;
        Color color;
    };
    const double x1 = text.width + m_offsetX + 14;
    const Button buttons[2] = {
        {m_oldVerBtn, m_oldVerCGImg, candtext::kScrollTipOldVersion, selectedColor()},
        {m_newVerBtn, m_newVerCGImg, candtext::kScrollTipNewVersion, m_skinColor},
    };
    double x = x1;
    for (const Button &b : buttons) {
        const Rect r(x, y, button.width, button.height);
        // Without a picture the label is still drawn and the click area still placed.
        if (!b.picture.isNull())
            gc->drawImage(b.picture, r);
        const AttributedString label(b.label, labelAttributes(b.color));
        const Size ls = label.size();
        label.drawAtPoint(*gc, Point{std::ceil((button.width - ls.width) * 0.5 + x),
                                     std::ceil((kBarHeight - ls.height) * 0.5 + a)});
        // Only a real change: moving a view asks for another redraw.
        if (b.area->frame() != r)
            b.area->setFrame(r);
        x += button.width + 14;
    }
}

void ZVScrollTipView::useOldVersion()
{
    ZVCAND_LOG_BEG(kLog);
    // The delegate is a QPointer, so a click after the text view has been destroyed finds null and
    // does nothing.
    if (m_delegate)
        m_delegate->useOldVersion();
}

void ZVScrollTipView::useScrollMode()
{
    ZVCAND_LOG_BEG(kLog);
    if (m_delegate)
        m_delegate->useScrollMode();
}
