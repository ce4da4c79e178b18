/*
 * Drives push buttons and a text field and checks the clicks, frames and pixels that result. The
 * mouse tests hang a button under a plain content view and send events through the window, so hit
 * testing takes part as well. A press starts at the mouse-down and is settled by the mouse-up, so
 * the order of the events matters. The sizing test needs no window and compares frames with the
 * measured text.
 */
#include "ImagePushButton.h"
#include "PushButton.h"
#include "TextAttributes.h"
#include "TextField.h"
#include "ViewTestSupport.h"
#include "Window.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Image picture(const Color &color)
{
    return Image::drawn(Size{8, 8}, 1, [&](GraphicsContext &gc) {
        gc.setFillColor(color);
        gc.fillRect(Rect(0, 0, 8, 8));
    });
}

AttributedString title(const QString &text)
{
    return AttributedString(text, {{TextAttributes::font, QVariant::fromValue(Font::named("Helvetica", 12))}});
}

TEST(PushButton, ClicksOnlyWhenThePressIsReleasedInside)
{
    Window window(Rect(0, 0, 100, 60));
    window.setContentView(new View(Rect(0, 0, 100, 60)));
    auto *button = new PushButton(Rect(10, 10, 40, 20));
    window.contentView()->addSubview(button);
    int clicks = 0;
    button->setAction([&] { ++clicks; });

    // The button covers x 10 to 50 and y 10 to 30 of the window, so (20, 20) hits it and (80, 50)
    // misses.
    const Point inside{20, 20};
    const Point outside{80, 50};
    window.sendEvent(MouseEvent(MouseEvent::Type::MouseDown, inside, &window));
    EXPECT_TRUE(button->isHighlighted());
    window.sendEvent(MouseEvent(MouseEvent::Type::MouseDragged, outside, &window));
    EXPECT_FALSE(button->isHighlighted()) << "the pressed look follows the pointer";
    window.sendEvent(MouseEvent(MouseEvent::Type::MouseUp, outside, &window));
    EXPECT_EQ(clicks, 0);

    window.sendEvent(MouseEvent(MouseEvent::Type::MouseDown, inside, &window));
    window.sendEvent(MouseEvent(MouseEvent::Type::MouseUp, inside, &window));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isHighlighted());
    button->performClick();
    EXPECT_EQ(clicks, 2);
}

TEST(PushButton, LabelsSizeToTheirTextInWholePoints)
{
    const AttributedString text = title(QStringLiteral("stdev"));
    const Size s = text.size();

    // The 1 by 1 frame shows that the new size comes from the text, while the origin (5, 6) must
    // stay. A text 30.2 wide would give a button 31 wide.
    PushButton button(Rect(5, 6, 1, 1));
    button.setAttributedTitle(text);
    button.sizeToFit();
    EXPECT_EQ(button.frame(), Rect(5, 6, std::ceil(s.width), std::ceil(s.height)));

    TextField field(Rect(5, 6, 1, 1));
    field.setAttributedStringValue(text);
    field.sizeToFit();
    // The margin is added on both sides after the width is rounded; the height gets none.
    EXPECT_EQ(field.frame(), Rect(5, 6, std::ceil(s.width) + 2 * TextField::kHorizontalMargin, std::ceil(s.height)));
}

TEST(ImagePushButton, ShowsItsAlternatePictureWhilePressed)
{
    Window window(Rect(0, 0, 40, 40));
    window.setContentView(new View(Rect(0, 0, 40, 40)));
    auto *button = new ImagePushButton(Rect(0, 0, 20, 20));
    window.contentView()->addSubview(button);
    const Image normal = picture(Color::deviceRGB(1, 0, 0));
    const Image pressed = picture(Color::deviceRGB(0, 0, 1));
    button->setImage(normal);
    EXPECT_EQ(button->shownImage(), normal) << "no alternate: the picture stays";

    button->setAlternateImage(pressed);
    // Cleared first, so that a mark found after the press comes from the press and not from
    // setting the pictures.
    button->setNeedsDisplay(false);
    window.sendEvent(MouseEvent(MouseEvent::Type::MouseDown, Point{10, 10}, &window));
    EXPECT_EQ(button->shownImage(), pressed);
    EXPECT_TRUE(button->needsDisplay()) << "the window draws the pressed look";
    const QImage shot = button->capture(button->bounds(), 1).qimage();
    EXPECT_EQ(shot.pixelColor(10, 10), QColor(0, 0, 255)) << "drawn in the middle";
    // The 8 x 8 picture centred in 20 x 20 bounds covers 6 to 14 both ways, so (2, 2) stays
    // transparent.
    EXPECT_EQ(shot.pixelColor(2, 2).alpha(), 0);
    button->setNeedsDisplay(false);
    window.sendEvent(MouseEvent(MouseEvent::Type::MouseUp, Point{10, 10}, &window));
    EXPECT_EQ(button->shownImage(), normal);
    EXPECT_TRUE(button->needsDisplay());
}

} // namespace
