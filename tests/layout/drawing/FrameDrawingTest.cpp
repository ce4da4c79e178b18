#include "AnimationFrames.h"

#include "BitmapContext.h"

#include <gtest/gtest.h>

namespace {

Image solid(QRgb colour)
{
    QImage pixels(4, 4, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(colour);
    return Image::fromQImage(pixels);
}

// What a frame list draws into a 4 x 4 bitmap: the colour in its middle, 0 for nothing.
QRgb drawnColour(const std::function<void(const Rect &)> &draw)
{
    BitmapContext bitmap(4, 4);
    GraphicsContext::Scope current(bitmap);
    draw(Rect(0, 0, 4, 4));
    return bitmap.qimage().pixel(2, 2);
}

TEST(FrameDrawing, DrawsTheFrameAtAnIndexOrTheOneHandedOutLast)
{
    const QRgb red = qRgba(255, 0, 0, 255), green = qRgba(0, 255, 0, 255), blue = qRgba(0, 0, 255, 255);
    AnimationFrames frames;
    for (QRgb c : {red, green, blue})
        frames.addFrame(solid(c), 100);
    auto at = [&](int index) { return drawnColour([&](const Rect &r) { frames.drawFrameAtIndext(index, r); }); };
    auto current = [&] { return drawnColour([&](const Rect &r) { frames.drawCurrentFrameInRect(r); }); };

    EXPECT_EQ(at(1), green);
    EXPECT_EQ(at(-1), 0u);
    EXPECT_EQ(at(3), 0u);
    EXPECT_EQ(current(), 0u);  // nothing handed out yet
    frames.nextFrame();
    EXPECT_EQ(current(), red);
    // A list that does not loop stays on its last frame.
    for (int i = 0; i < 4; ++i)
        frames.nextFrame();
    EXPECT_EQ(current(), blue);
}

TEST(FrameDrawing, UsesTheStretchDescription)
{
    // Red edges of one pixel around a blue centre of 2 x 2; tiled both ways into 8 x 8 the centre
    // stays blue throughout, and the stretch type chooses tiling.
    QImage pixels(4, 4, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(qRgba(255, 0, 0, 255));
    pixels.setPixel(1, 1, qRgba(0, 0, 255, 255));
    pixels.setPixel(2, 1, qRgba(0, 255, 0, 255));
    pixels.setPixel(1, 2, qRgba(0, 0, 255, 255));
    pixels.setPixel(2, 2, qRgba(0, 255, 0, 255));
    AnimationFrames frames;
    frames.addFrame(Image::fromQImage(pixels), 0);
    frames.setScaleTpyeWithCenterRect(Rect(1, 1, 2, 2), 1, 0);

    BitmapContext bitmap(8, 4);
    GraphicsContext::Scope current(bitmap);
    frames.drawFrameAtIndext(0, Rect(0, 0, 8, 4));
    // Tiled across: blue, green, blue, green, blue, green along the middle row.
    for (int x = 1; x < 7; ++x)
        EXPECT_EQ(bitmap.qimage().pixel(x, 1), x % 2 ? qRgba(0, 0, 255, 255) : qRgba(0, 255, 0, 255)) << x;
}

} // namespace
