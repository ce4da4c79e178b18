/*
 * Registers small drawings by name and asks for them as images at different scales. A picture is
 * drawn when first requested at a scale and reused after that, which a counter inside the drawing
 * closure reveals. Names that are unknown and scales that make no sense give a null image.
 */
#include "BuiltinPictures.h"
#include "GraphicsContext.h"

#include <gtest/gtest.h>

namespace {

TEST(BuiltinPictures, DrawsARegisteredPictureOncePerScaleAndKeepsTheFirstOfTwoRegistrations)
{
    int drawings = 0;
    const builtinpictures::Artwork square{Size{4, 3}, [&](GraphicsContext &gc) {
                                              ++drawings;
                                              gc.fillRect(Rect(0, 0, 4, 3));
                                          }};
    ASSERT_TRUE(builtinpictures::add(QStringLiteral("test_square"), square));
    // The name is taken, so this is refused; the sizes of 4 x 3 below show that the first artwork
    // stayed.
    EXPECT_FALSE(builtinpictures::add(QStringLiteral("test_square"),
                                      {Size{9, 9}, [](GraphicsContext &) {}}));
    EXPECT_TRUE(builtinpictures::contains(QStringLiteral("test_square")));
    EXPECT_TRUE(builtinpictures::names().contains(QStringLiteral("test_square")));

    const Image one = builtinpictures::imageNamed(QStringLiteral("test_square"), 1);
    const Image two = builtinpictures::imageNamed(QStringLiteral("test_square"), 2);
    EXPECT_EQ(one.size(), (Size{4, 3}));
    EXPECT_EQ(two.size(), (Size{4, 3}));
    EXPECT_EQ(one.qimage().size(), QSize(4, 3));
    EXPECT_EQ(two.qimage().size(), QSize(8, 6));
    // The last pixel of the 8 x 6 image is filled only if the drawing was scaled along with the
    // bitmap.
    EXPECT_EQ(qAlpha(two.qimage().pixel(7, 5)), 255) << "drawn in black, opaque";
    EXPECT_EQ(builtinpictures::imageNamed(QStringLiteral("test_square"), 2), two);
    // Three requests at two scales: the repeated one at 2 did not draw again.
    EXPECT_EQ(drawings, 2);
}

TEST(BuiltinPictures, UnknownNamesAndBadScalesGiveNoPicture)
{
    EXPECT_TRUE(builtinpictures::imageNamed(QStringLiteral("no_such_picture"), 1).isNull());
    // Registered so that only the scale can be the reason for the null images below.
    builtinpictures::add(QStringLiteral("test_dot"), {Size{1, 1}, [](GraphicsContext &) {}});
    EXPECT_TRUE(builtinpictures::imageNamed(QStringLiteral("test_dot"), 0).isNull());
    // NaN fails every ordered comparison, so a test such as scale <= 0 would not catch it.
    EXPECT_TRUE(builtinpictures::imageNamed(QStringLiteral("test_dot"), std::nan("")).isNull());
    EXPECT_FALSE(builtinpictures::add(QString(), {Size{1, 1}, [](GraphicsContext &) {}}));
}

} // namespace
