/*
 * Checks the scroll tip by itself: its size, the click areas of its two buttons and where their
 * answers go. makeTip fixes the screen scale before it builds the tip and makes the fixture's
 * candidate text view its delegate, which passes answers on to the fake model and owner. The
 * buttons get their areas when the tip is drawn, so the tests capture it before they read or click
 * them.
 */
#include "CandidateFakes.h"

#include "MouseEvent.h"
#include "PushButton.h"
#include "Screen.h"
#include "ScreenScale.h"
#include "Window.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Image picture(int width, int height)
{
    QImage pixels(width, height, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::black);
    return Image::fromQImage(pixels);
}

class ScrollTip : public testing::Test
{
protected:
    void TearDown() override
    {
        Screen::setBackingScaleFactorForTesting(0);
        ScreenScale::shared().forgetForTesting();
    }
    // A tip made on screens of `scale`, over a candidate text view.
    std::unique_ptr<ZVScrollTipView> makeTip(double scale)
    {
        Screen::setBackingScaleFactorForTesting(scale);
        ScreenScale::shared().forgetForTesting();
        auto tip = std::make_unique<ZVScrollTipView>();
        tip->setDelegate(f.view);
        tip->setOldVerCGImg(picture(48, 20));
        tip->setNewVerCGImg(picture(48, 20));
        return tip;
    }
    double tipTextWidth() const
    {
        QVariantMap style{{TextAttributes::font, QVariant::fromValue(Font::named("PingFangSC-Regular", 14))}};
        return textSize(QStringLiteral("卷轴模式，全新翻页体验"), style).width;
    }
    TextViewFixture f;
};

TEST_F(ScrollTip, SizesItselfAndPlacesTheButtonsAtHalfTheirPixelsOnRetina)
{
    auto tip = makeTip(2);
    EXPECT_TRUE(tip->isRetina());
    const double text = tipTextWidth();
    const float width = tip->calcMaxWidthWithWidth(500, 20.7f, 10.6f);
    // 24 is half of the 48 pixel picture. The parts besides the text add up to 98, and the passed
    // width of 500 plays no part in the expected value.
    EXPECT_FLOAT_EQ(width, float(text + 10 + 14 + 24 + 14 + 24 + 12));
    EXPECT_EQ(tip->frame(), Rect(0, 20, width, 30));
    EXPECT_FALSE(tip->isHidden());

    tip->capture(tip->bounds(), 1); // the click areas follow the drawing
    const double x1 = text + 10 + 14;
    // The buttons stand in the middle of the 30 high tip: (30 - 10) / 2 = 10.
    EXPECT_EQ(tip->oldVerButton()->frame(), Rect(x1, 10, 24, 10));
    EXPECT_EQ(tip->newVerButton()->frame(), Rect(x1 + 24 + 14, 10, 24, 10));
    EXPECT_EQ(TextAttributes::colorOf(tip->tipAttr()), Color::deviceRGB(1, 0, 0)) << "the selected colour";
}

TEST_F(ScrollTip, DrawsThePicturesAtTheirPixelSizeOnOrdinaryScreens)
{
    auto tip = makeTip(1);
    tip->calcMaxWidthWithWidth(0, 0, 0);
    tip->capture(tip->bounds(), 1);
    EXPECT_EQ(tip->oldVerButton()->frame().size, (Size{48, 20}));
}

TEST_F(ScrollTip, ItsButtonsAnswerThroughTheCandidateTextView)
{
    auto tip = makeTip(1);
    tip->calcMaxWidthWithWidth(0, 0, 3);
    Window window(Rect(0, 0, 400, 30));
    window.setContentView(new View(Rect(0, 0, 400, 30)));
    // The tip joins the window's view tree next, so the unique_ptr has to let go of it; `shown` is
    // a plain pointer for the rest of the test.
    ZVScrollTipView *shown = tip.release();
    window.contentView()->addSubview(shown);
    shown->capture(shown->bounds(), 1);
    const auto click = [&](PushButton *button) {
        // The frame is in the tip's coordinates while mouse events carry window coordinates, hence
        // the conversion, where null stands for the window.
        const Rect r = button->frame();
        const Point p = shown->convertPointToView(Point{midX(r), midY(r)}, nullptr);
        window.sendEvent(MouseEvent(MouseEvent::Type::MouseDown, p, &window));
        window.sendEvent(MouseEvent(MouseEvent::Type::MouseUp, p, &window));
    };
    click(shown->oldVerButton());
    EXPECT_EQ(f.model.log, (QStringList{"setTipShowTimes 3", "setScrollMode 0"}));
    EXPECT_EQ(f.owner.log, QStringList{"refresh"});
    f.model.log.clear();
    click(shown->newVerButton());
    EXPECT_EQ(f.model.log, QStringList{"setTipShowTimes 3"});

    shown->setDelegate(nullptr);
    f.model.log.clear();
    click(shown->oldVerButton());
    EXPECT_TRUE(f.model.log.isEmpty());
}

TEST(ModeTipButton, OpensHandwritingFromTheUModeTip)
{
    TextViewFixture f;
    f.view->setShouldUModeTip(true);
    f.view->modeTipView()->formulaListBtn()->performClick();
    EXPECT_EQ(f.owner.log, QStringList{"handwriting"});
    // The owner now declines optional calls, and openFuncListWindow has to find that out before it
    // asks.
    f.owner.answersOptional = false;
    f.owner.log.clear();
    f.view->openFuncListWindow();
    EXPECT_TRUE(f.owner.log.isEmpty()) << "only asked when the owner answers it";
}

} // namespace
