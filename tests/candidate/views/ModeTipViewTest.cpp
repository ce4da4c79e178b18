/*
 * The tests lay out the mode tip, which is a short line, a longer explanation and a button, and
 * compare the frames with positions worked out from the measured sizes. The V-mode and the U-mode
 * have a layout call each, which places the subviews, may lower the tip's offset and returns the
 * block's rect. The helpers read the subviews' frames and the offset, so they give meaningful
 * values only after a layout.
 */
#include "PushButton.h"
#include "TextAttributes.h"
#include "TextField.h"
#include "ZVModeTipView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The block's rect as the layout answers it, from the subviews' frames.
Rect expectedBlock(const ZVModeTipView &tip, double pad)
{
    // The union starts from a 1 x 1 rect at the origin, so the block reaches back to the origin
    // even though the subviews begin at the offset.
    Rect r = unionRect(Rect(0, 0, 1, 1), tip.shortTipView()->frame());
    r = unionRect(r, tip.formulaListBtn()->frame());
    r = unionRect(r, tip.longTipView()->frame());
    // The left offset is added once more, which leaves the same margin on the right. The y tested
    // next is the one the layout has already lowered: with a pad of 4 the block gets 10 - 4 = 6
    // points wider.
    r.size.width += tip.offset().x;
    if (tip.offset().y > 0)
        r.size.width += 10 - pad;
    return r;
}

double buttonPad(const ZVModeTipView &tip)
{
    // Half of the button's height beyond 12 points, rounded up: 19 gives 3.5 and so 4. Going
    // through float first drops tiny double excesses that would otherwise round up a whole point.
    return std::ceil(float((tip.formulaListBtn()->frame().size.height - 12) * 0.5));
}

TEST(ModeTip, VModeLaysTheShortLineUnderTheExplanationAndTheButtonBesideItsLastLine)
{
    ZVModeTipView tip(Rect(0, 0, 400, 120));
    EXPECT_EQ(tip.offset(), (Point{3, 0}));
    const Rect r = tip.layoutVModeTipView();
    const double pad = buttonPad(tip);
    EXPECT_EQ(tip.offset(), (Point{3, 0})) << "0 is not greater than the pad";
    EXPECT_EQ(tip.shortTipView()->frame().origin, (Point{3, 0}));
    const double shortHeight = tip.shortTipView()->frame().size.height;
    // y grows upwards here, so the larger y puts the explanation above the short line.
    const double longY = std::ceil(float(shortHeight + 12 - 2 * pad));
    EXPECT_EQ(tip.longTipView()->frame().origin, (Point{3, longY}));
    const double measured = AttributedString(". v+算式（如：v1+1）", tip.candsAttr()).size().width;
    // The button starts 2 points after the measured text, rounded up, and then moves by the left
    // offset of 3.
    EXPECT_EQ(tip.formulaListBtn()->frame().origin, (Point{std::ceil(float(measured + 2)) + 3, longY}));
    EXPECT_EQ(tip.formulaListBtn()->attributedTitle().string(), QStringLiteral("查看函数列表"));
    EXPECT_EQ(tip.longTipView()->attributedStringValue().string().count('\r'), 3);
    EXPECT_EQ(r, expectedBlock(tip, pad));
}

TEST(ModeTip, AnOffsetAboveThePadIsLoweredAndWidensTheBlock)
{
    ZVModeTipView tip(Rect(0, 0, 400, 120));
    tip.setOffset(Point{3, 8});
    const Rect r = tip.layoutUmodeTipView();
    const double pad = buttonPad(tip);
    // The offset is lowered only when it exceeds the pad, so the expectations below need this to
    // hold. With a pad of 4 the offset becomes 4 and the short line stands at 4 + 6 = 10.
    ASSERT_LT(pad, 8);
    EXPECT_EQ(tip.offset(), (Point{3, 8 - pad}));
    EXPECT_EQ(tip.shortTipView()->frame().origin, (Point{3, 8 - pad + 6}));
    EXPECT_EQ(tip.formulaListBtn()->frame().origin.y, 8 - pad + 6) << "on the short line in the U-mode";
    EXPECT_EQ(tip.formulaListBtn()->attributedTitle().string(), QStringLiteral("手写输入"));
    EXPECT_EQ(r, expectedBlock(tip, pad));
}

TEST(ModeTip, TheTipKeepsItsOwnSizeAndColours)
{
    ZVModeTipView tip;
    tip.setFont(Font::named("DejaVuSerif", 20));
    for (const QVariantMap &style : {tip.candsAttr(), tip.onSelectedCandsAttr(), tip.transCandsAttr()}) {
        // The family is taken from the font that was set, but its size of 20 is not.
        EXPECT_EQ(TextAttributes::fontOf(style).pointSize(), 12);
        EXPECT_EQ(TextAttributes::fontOf(style).fontName(), QStringLiteral("DejaVuSerif"));
    }
    EXPECT_EQ(TextAttributes::colorOf(tip.onSelectedCandsAttr()),
              Color::deviceRGB(242 / 255.0, 121 / 255.0, 4 / 255.0));
    EXPECT_EQ(TextAttributes::colorOf(tip.transCandsAttr()), Color::deviceRGB(0.4, 0.4, 0.4, 0.5));
}

} // namespace
