/*
 * Draws into small bitmaps and reads single pixels back to check coordinates, storage formats,
 * clipping, compositing, strokes and gradients. Drawing uses points with y running up, while
 * pixel() and bytes() count rows from the top, so a point row y shows up in pixel row height - 1 -
 * y at scale 1. Most expected values are worked out from that flip and from colours multiplied by
 * their alpha.
 */
#include "BitmapContext.h"
#include "Path.h"
#include "PixelHelpers.h"

#include <gtest/gtest.h>

using pixels::isColor;
using Format = BitmapContext::Format;

TEST(BitmapContext, RowsRunTopFirstWhileDrawingIsYUp)
{
    BitmapContext b(6, 4);
    b.setFillColor(Color::deviceRGB(0, 1, 0));
    b.fillRect(Rect(0, 0, 6, 1)); // the bottom row
    EXPECT_TRUE(isColor(b.pixel(3, 3), 0, 255, 0, 255));
    EXPECT_EQ(b.pixel(3, 0).alpha, 0);
    // Rows are stepped by bytesPerRow(), as a row may be longer than its samples. Byte 1 is the
    // green sample of the first pixel.
    const uchar *bottomRow = b.bytes() + 3 * b.bytesPerRow();
    EXPECT_EQ(bottomRow[1], 255);
    EXPECT_EQ(b.colorAt(3, 3), Color::deviceRGB(0, 1, 0, 1));
    // Coordinates outside the bitmap give a default pixel instead of reading memory.
    EXPECT_EQ(b.pixel(-1, 0), BitmapContext::Pixel());
    EXPECT_EQ(b.pixel(6, 0), BitmapContext::Pixel());

    BitmapContext empty(5, 0); // drawing into no pixels is harmless
    empty.fillRect(Rect(0, 0, 5, 5));
    EXPECT_EQ(empty.height(), 0);
    EXPECT_EQ(empty.pixel(0, 0), BitmapContext::Pixel());
    EXPECT_TRUE(empty.image().isNull());
}

TEST(BitmapContext, FormatsStoreTheirSamples)
{
    // half is red at alpha 128 drawn into each format. Premultiplied stores red as 255 * 128 / 255
    // = 128, RGBA keeps 255, and RGB, having no alpha, shows the red blended onto opaque black.
    // clear is the neighbour that nothing was drawn on.
    struct { Format format; int samples; BitmapContext::Pixel half, clear; } cases[] = {
        {Format::PremultipliedRGBA, 4, {128, 0, 0, 128}, {0, 0, 0, 0}},
        {Format::RGBA, 4, {255, 0, 0, 128}, {0, 0, 0, 0}},
        {Format::RGB, 3, {128, 0, 0, 255}, {0, 0, 0, 255}},
    };
    for (const auto &c : cases) {
        BitmapContext b(2, 1, c.format);
        EXPECT_EQ(b.samplesPerPixel(), c.samples);
        b.setFillColor(Color::deviceRGB(1, 0, 0, 128 / 255.0));
        b.fillRect(Rect(0, 0, 1, 1));
        EXPECT_TRUE(isColor(b.pixel(0, 0), c.half.red, c.half.green, c.half.blue, c.half.alpha)) << int(c.format);
        EXPECT_EQ(b.pixel(1, 0), c.clear) << int(c.format);
    }
}

TEST(BitmapContext, TransparentPixelsReadAsZeroWhenPremultiplied)
{
    // A picture holding fully transparent red, copied into a premultiplied bitmap.
    QImage red(2, 2, QImage::Format_RGBA8888);
    red.fill(QColor(255, 0, 0, 0));
    // Premultiplying by an alpha of 0 wipes out the red, so the hidden colour must not come
    // through.
    const BitmapContext b = BitmapContext::fromImage(Image::fromQImage(red));
    EXPECT_EQ(b.pixel(1, 1), (BitmapContext::Pixel{0, 0, 0, 0}));
}

TEST(BitmapContext, ClearAndConversionToImage)
{
    // 10 x 10 pixels at scale 2 make a drawing area of 5 x 5 points.
    BitmapContext b(10, 10, Format::PremultipliedRGBA, 2);
    b.setFillColor(Color::deviceRGB(0, 0, 1));
    b.fillRect(Rect(0, 0, 5, 5)); // points: the whole bitmap
    // 2.5 points are 5 pixels, so columns 0 to 4 of rows 5 to 9 are cleared: pixel (2, 7) lies
    // inside, (7, 7) and (2, 2) outside.
    b.clear(Rect(0, 0, 2.5, 2.5));  // its lower-left quarter
    EXPECT_EQ(b.pixel(2, 7).alpha, 0);
    EXPECT_TRUE(isColor(b.pixel(7, 7), 0, 0, 255, 255));
    EXPECT_TRUE(isColor(b.pixel(2, 2), 0, 0, 255, 255));

    const Image img = b.image();
    EXPECT_EQ(img.size(), (Size{5, 5}));
    EXPECT_EQ(img.pixelsWide(), 10);
    b.fillRect(Rect(0, 0, 5, 5)); // later drawing does not reach the picture
    EXPECT_EQ(img.qimage().pixelColor(2, 7).alpha(), 0);
    // The new bitmap takes its width from the picture's 10 pixels, not from its size of 5 points.
    const BitmapContext back = BitmapContext::fromImage(img);
    EXPECT_EQ(back.width(), 10);
    EXPECT_EQ(back.pixel(2, 7).alpha, 0);
    EXPECT_TRUE(isColor(back.pixel(7, 2), 0, 0, 255, 255));
}

TEST(GraphicsContext, TintingByATemplatesAlpha)
{
    // A 4 x 2 point template at 1x and 2x: opaque left half, transparent right half,
    // half-transparent bottom-right point.
    for (int scale : {1, 2}) {
        QImage mask(4 * scale, 2 * scale, QImage::Format_ARGB32);
        mask.fill(Qt::transparent);
        for (int y = 0; y < 2 * scale; ++y)
            for (int x = 0; x < 4 * scale; ++x)
                if (x < 2 * scale)
                    mask.setPixelColor(x, y, QColor(10, 20, 30, 255));
                else if (x >= 3 * scale && y >= scale)
                    mask.setPixelColor(x, y, QColor(0, 0, 0, 128));
        Image templ = Image::fromQImage(mask);
        // Gives the template the same size in points at both scales, so its 8 x 4 pixels at 2x
        // cover the same area as 4 x 2 at 1x.
        templ.setSize(Size{4, 2});

        BitmapContext b(4 * scale, 2 * scale, Format::PremultipliedRGBA, scale);
        b.saveGState();
        b.clipToMask(Rect(0, 0, 4, 2), templ);
        b.setFillColor(Color::calibratedRGB(1, 0.5, 0));
        b.fillRect(Rect(0, 0, 4, 2));
        b.restoreGState();
        // Takes a point counted from the top left and reads the first pixel of its block.
        auto at = [&](int x, int y) { return b.pixel(x * scale, y * scale); };
        EXPECT_TRUE(isColor(at(0, 0), 255, 128, 0, 255)) << scale;
        EXPECT_TRUE(isColor(at(1, 1), 255, 128, 0, 255)) << scale;
        EXPECT_EQ(at(2, 0), BitmapContext::Pixel()) << scale;
        // The fill colour (255, 128, 0) scaled by the mask's alpha of 128 gives (128, 64, 0, 128).
        // The template's own colours play no part.
        EXPECT_TRUE(isColor(at(3, 1), 128, 64, 0, 128)) << scale;

        b.setFillColor(Color::deviceRGB(0, 0, 1)); // the mask ended with the state
        b.fillRect(Rect(0, 0, 4, 2));
        EXPECT_TRUE(isColor(at(2, 0), 0, 0, 255, 255)) << scale;
    }
}

TEST(GraphicsContext, ClipAndStateAreRestored)
{
    BitmapContext b(10, 10);
    b.saveGState();
    b.clipToRect(Rect(0, 0, 5, 10));
    b.setFillColor(Color::deviceRGB(1, 0, 0));
    b.setCompositeOp(CompositeOp::Copy);
    // Fills the full width, yet pixel 7 stays empty: the clip ends at 5 and holds for Copy too.
    b.fillRect(Rect(0, 0, 10, 10));
    EXPECT_EQ(b.pixel(7, 5).alpha, 0);
    b.restoreGState();
    EXPECT_EQ(b.fillColor(), Color::black());
    EXPECT_EQ(b.compositeOp(), CompositeOp::SourceOver);
    b.fillRect(Rect(0, 0, 10, 10));
    EXPECT_TRUE(isColor(b.pixel(7, 5), 0, 0, 0, 255));

    // Copy replaces what lies below, source-over blends.
    b.setFillColor(Color::deviceRGB(0, 0, 1, 0.5));
    b.fillRect(Rect(0, 0, 5, 10));
    b.setCompositeOp(CompositeOp::Copy);
    b.fillRect(Rect(5, 0, 5, 10));
    // The left half blends half blue over opaque black, so alpha stays 255. The right half takes
    // the premultiplied source as it is, alpha 128 included.
    EXPECT_TRUE(isColor(b.pixel(2, 5), 0, 0, 128, 255));
    EXPECT_TRUE(isColor(b.pixel(7, 5), 0, 0, 128, 128));
}

TEST(GraphicsContext, ArcsRunCounterClockwiseInYUpSpace)
{
    // A 20 x 10 band whose bottom corners are rounded with radius 4.
    BitmapContext b(20, 10);
    Path p;
    p.moveTo({0, 10});
    // Runs from (0, 4) down to (4, 0). The next arc starts at (16, 0), and the gap between them
    // becomes the straight bottom edge.
    p.arc({4, 4}, 4, 180, 270);
    p.arc({16, 4}, 4, 270, 0);
    p.lineTo({20, 10});
    p.close();
    b.setFillColor(Color::deviceRGB(1, 0, 0));
    b.fillPath(p);
    EXPECT_EQ(b.pixel(0, 9).alpha, 0);  // bottom-left corner cut
    EXPECT_EQ(b.pixel(19, 9).alpha, 0); // bottom-right corner cut
    EXPECT_EQ(b.pixel(10, 9).alpha, 255);
    EXPECT_EQ(b.pixel(0, 0).alpha, 255);
    EXPECT_EQ(b.pixel(19, 0).alpha, 255);
    EXPECT_EQ(pixels::inkBounds(b), QRect(0, 0, 20, 10));
}

TEST(GraphicsContext, StrokesAndRoundedRects)
{
    BitmapContext b(20, 20);
    b.setStrokeColor(Color::deviceRGB(0, 0, 0));
    // Width 1 around y = 10.5 covers 10 to 11, which is pixel row 20 - 1 - 10 = 9. Centred on a
    // whole number, the line would be spread over two rows.
    b.strokeLine({0, 10.5}, {20, 10.5}); // default width 1: one full row
    EXPECT_EQ(b.pixel(10, 9).alpha, 255);
    EXPECT_EQ(b.pixel(10, 8).alpha, 0);
    b.setLineWidth(0.6);
    b.strokeLine({0, 2.5}, {20, 2.5});
    EXPECT_NEAR(b.pixel(10, 17).alpha, 153, 3);

    BitmapContext r(20, 20);
    r.fillRoundedRect(Rect(0, 0, 20, 20), 6, 6);
    EXPECT_EQ(r.pixel(0, 0).alpha, 0);
    EXPECT_EQ(r.pixel(10, 0).alpha, 255);
    EXPECT_EQ(r.pixel(0, 10).alpha, 255);
}

TEST(GraphicsContext, GradientAngleFollowsYUpSpace)
{
    // At -90 degrees the gradient runs downwards in y-up space, so the first colour, red, is on
    // top; at 90 it is at the bottom.
    struct { double angle; bool redOnTop; } cases[] = {{-90, true}, {90, false}};
    for (const auto &c : cases) {
        BitmapContext b(4, 20);
        b.drawLinearGradient(Path::rect(Rect(0, 0, 4, 20)), Color::deviceRGB(1, 0, 0), Color::deviceRGB(0, 0, 1), c.angle);
        const BitmapContext::Pixel top = b.pixel(2, 0);
        EXPECT_EQ(top.red > top.blue, c.redOnTop) << c.angle;
        EXPECT_EQ(b.pixel(2, 19).red > b.pixel(2, 19).blue, !c.redOnTop) << c.angle;
    }
}
