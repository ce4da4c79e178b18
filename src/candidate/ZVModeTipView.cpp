/*
 * Fills three subviews with the texts of one mode, fits them to their contents and places them
 * from the stored offset. Both modes share layout(); what differs between them is passed in a
 * ModeTexts. The view's own frame is left alone, and the caller gets the rect that the block
 * needs.
 */
#include "ZVModeTipView.h"

#include "AttributedString.h"
#include "PushButton.h"
#include "TextAttributes.h"
#include "TextField.h"
#include "ZVCandidateRunLog.h"
#include "ZVCandidateTexts.h"

#include <cmath>

namespace {

constexpr qint64 kLog = candlog::kModeTipLogType;

Color tipGrey() { return Color::deviceRGB(0.4, 0.4, 0.4, 1); }
Color tipOrange() { return Color::deviceRGB(242 / 255.0, 121 / 255.0, 4 / 255.0, 1); }

QVariantMap style(const Font &font, const Color &color)
{
    return {{TextAttributes::font, QVariant::fromValue(font)},
            {TextAttributes::foregroundColor, QVariant::fromValue(color)}};
}

} // namespace

// What one mode hands to layout(). The texts are held by reference, so a value must not outlive
// the strings it was made from.
struct ZVModeTipView::ModeTexts
{
    const QString &longTip;
    const QString &shortTip;
    bool shortTipFaint;
    const QString &button;
    // This text is never shown; its width decides where the button starts.
    const QString &measure;
    float gap;
    // Added to the offset's y for the short line, and so for everything placed from it.
    float lift;
    bool buttonOnLongTip;
};

ZVModeTipView::ZVModeTipView(const Rect &frame)
    : View(frame)
{
    setup();
}

void ZVModeTipView::setup()
{
    ZVCAND_LOG_BEG(kLog);
    m_fontSize = 12;
    const Font font = candtext::tipFont(m_fontSize);
    ZVCAND_LOG_VALUE(kLog, "fontName", font.fontName());
    ZVCAND_LOG_VALUE(kLog, "fontSize", m_fontSize);
    m_candsAttr = style(font, tipGrey());
    m_onSelectedCandsAttr = style(font, tipOrange());
    m_transCandsAttr = style(font, tipGrey().withAlpha(0.5));
    m_longTipView = new TextField();
    m_shortTipView = new TextField();
    m_formulaListBtn = new PushButton();
    addSubview(m_longTipView);
    addSubview(m_shortTipView);
    addSubview(m_formulaListBtn);
    m_offset = Point{3, 0};
}

// Only the styles change here. Texts already shown keep their font until the next layout builds
// them again.
void ZVModeTipView::setFont(const Font &font)
{
    ZVCAND_LOG_BEG(kLog);
    if (font.isNull())
        return;
    const QVariant tipFont = QVariant::fromValue(font.withSize(m_fontSize));
    m_candsAttr.insert(TextAttributes::font, tipFont);
    m_onSelectedCandsAttr.insert(TextAttributes::font, tipFont);
    m_transCandsAttr.insert(TextAttributes::font, tipFont);
}

Rect ZVModeTipView::layoutVModeTipView()
{
    ZVCAND_LOG_BEG(kLog);
    return layout(ModeTexts{candtext::kVModeLongTip, candtext::kVModeShortTip, true,
                            candtext::kVModeButton, candtext::kVModeMeasure, 12, 0, true});
}

Rect ZVModeTipView::layoutUmodeTipView()
{
    ZVCAND_LOG_BEG(kLog);
    return layout(ModeTexts{candtext::kUModeLongTip, candtext::kUModeShortTip, false,
                            candtext::kUModeButton, candtext::kUModeMeasure, 16, 6, false});
}

Rect ZVModeTipView::layout(const ModeTexts &t)
{
    m_longTipView->setAttributedStringValue(AttributedString(t.longTip, m_candsAttr));
    m_shortTipView->setAttributedStringValue(
        AttributedString(t.shortTip, t.shortTipFaint ? m_transCandsAttr : m_candsAttr));
    m_formulaListBtn->setAttributedTitle(AttributedString(t.button, m_onSelectedCandsAttr));
    // Fitting has to follow the new texts and come before the frames are read, as every position
    // below depends on the fitted sizes.
    m_longTipView->sizeToFit();
    m_shortTipView->sizeToFit();
    m_formulaListBtn->sizeToFit();

    // Half of the button's height beyond 12, rounded up: a height of 19 gives ceil(3.5) = 4.
    const float pad = std::ceil(float((m_formulaListBtn->frame().size.height - 12) * 0.5));
    // The lowered offset is stored. With a pad of 4, an offset of 10 becomes 6, and a second
    // layout without a new setOffset() would make it 2.
    if (m_offset.y > pad)
        m_offset.y -= pad;
    const double x0 = m_offset.x;
    const double y0 = m_offset.y + t.lift;

    m_shortTipView->setFrameOrigin(Point{x0, y0});
    const double shortHeight = m_shortTipView->frame().size.height;
    const double longY = y0 + std::ceil(float((shortHeight + t.gap) - 2 * pad));
    m_longTipView->setFrameOrigin(Point{m_shortTipView->frame().origin.x, longY});
    const double measured = AttributedString(t.measure, m_candsAttr).size().width;
    // A measured width of 100.3 and a left offset of 3 put the button at ceil(102.3) + 3 = 106.
    const double buttonX = std::ceil(float(measured + 2)) + x0;
    m_formulaListBtn->setFrameOrigin(Point{buttonX, t.buttonOnLongTip ? longY : y0});

    // Starting at the origin makes the result take in the left and bottom offsets as well as the
    // subviews.
    Rect result = unionRect(Rect(0, 0, 1, 1), m_shortTipView->frame());
    result = unionRect(result, m_formulaListBtn->frame());
    result = unionRect(result, m_longTipView->frame());
    // Repeats the left offset as room on the right.
    result.size.width += m_offset.x;
    if (m_offset.y > 0)
        result.size.width += 10 - pad;
    ZVCAND_LOG_VALUE(kLog, "end rect", result);
    return result;
}
