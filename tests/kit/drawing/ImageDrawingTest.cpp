/*
 * Draws small two-coloured pictures into pixel targets and reads single pixels back to check
 * placement, orientation, source rects, blending, shadows and file reading. Drawing coordinates
 * run upwards unless the context is flipped, while pixel rows are counted from the top, so many
 * expected rows come from subtracting y from the target height. The parameterized tests repeat the
 * same drawing for three kinds of target, through a helper that must finish painting before its
 * image is read. The Image tests then cover shared handles, point size against pixel size, and
 * encoding.
 */
#include "BitmapContext.h"
#include "GraphicsContext.h"
#include "Image.h"
#include "PixelHelpers.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using pixels::isColor;

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// Three ways of drawing into a 40 x 40 pixel target: a y-up bitmap, a context made flipped,
// and a y-up bitmap turned flipped by its transform (as a flipped view does).
enum class Orientation { YUp, FlippedContext, FlippedByTransform };

// Owns the image, the painter on it and the context on the painter. Members are destroyed in
// reverse order, so the context goes before the painter and the painter before the image it paints
// on.
struct Target
{
    QImage image{40, 40, QImage::Format_RGBA8888_Premultiplied};
    QPainter painter;
    std::unique_ptr<GraphicsContext> context;

    explicit Target(Orientation o)
    {
        // A new QImage holds undefined pixels, and the tests rely on untouched ones having alpha
        // 0.
        image.fill(Qt::transparent);
        painter.begin(&image);
        context = std::make_unique<GraphicsContext>(&painter, 40, 1, o == Orientation::FlippedContext);
        if (o == Orientation::FlippedByTransform) {
            // Maps y to 40 - y: the origin moves to the top edge and y then grows downwards, so
            // the context has to notice the flip from its transform.
            context->translate(0, 40);
            context->scale(1, -1);
        }
    }
    // Row counted from the top.
    QColor at(int x, int row)
    {
        // The context uses the painter, so it is released first, and painting ends before pixels
        // are read. Nothing can be drawn after the first call, but further reads are fine.
        context.reset();
        if (painter.isActive())
            painter.end();
        return image.pixelColor(x, row);
    }
};

} // namespace

class Upright : public testing::TestWithParam<Orientation> {};

TEST_P(Upright, PictureLandsUprightInItsQuarter)
{
    const bool flipped = GetParam() != Orientation::YUp;
    Target t(GetParam());
    EXPECT_EQ(t.context->isFlipped(), flipped);
    // (0, 0, 20, 20) is the lower-left quarter in y-up space and the upper-left one when flipped.
    t.context->drawImage(pixels::twoTone(8, 8, kRed, kBlue), Rect(0, 0, 20, 20));
    // The picture fills 20 rows starting here, ten of each colour, so the samples at +2 and +17
    // fall well inside the red and the blue half.
    const int top = flipped ? 0 : 20;
    EXPECT_EQ(t.at(10, top + 2), kRed);   // the picture's top half on top
    EXPECT_EQ(t.at(10, top + 17), kBlue);
    // Samples the quarter directly above or below the picture, which a wrong flip would have
    // painted.
    EXPECT_EQ(t.at(10, flipped ? 30 : 10).alpha(), 0);
    EXPECT_EQ(t.at(30, top + 10).alpha(), 0);
}

TEST_P(Upright, SourceRectIsInThePicturesOwnYUpPoints)
{
    Target t(GetParam());
    // The lower half of the picture (y from 0 to h/2) is its blue half.
    t.context->drawImage(pixels::twoTone(8, 8, kRed, kBlue), Rect(0, 0, 40, 40), Rect(0, 0, 8, 4));
    // Blue at both ends shows that the blue half alone was stretched over the target; a source
    // rect read from the top would give red.
    EXPECT_EQ(t.at(20, 1), kBlue);
    EXPECT_EQ(t.at(20, 38), kBlue);
}

INSTANTIATE_TEST_SUITE_P(Orientations, Upright,
                         testing::Values(Orientation::YUp, Orientation::FlippedContext,
                                         Orientation::FlippedByTransform));

TEST(ImageDrawing, PointSizeSetsTheSourceScale)
{
    // 40 x 30 pixels shown as 20 x 15 points: a source rect in points picks pixels at twice that.
    QImage img(40, 30, QImage::Format_ARGB32);
    img.fill(kBlue);
    for (int x = 0; x < 20; ++x)
        for (int y = 15; y < 30; ++y)
            img.setPixelColor(x, y, kRed); // the lower-left quarter as seen
    // The image rows 15 to 29 painted red are its lower half, which is y from 0 to 7.5 in points
    // once the size is set.
    Image picture = Image::fromQImage(img);
    picture.setSize(Size{20, 15});
    BitmapContext b(20, 20);
    // The source rect doubles to 20 x 15 pixels, exactly the red quarter. Treated as pixels it
    // would still be red, so the second draw below, with its offset source, matters as well.
    b.drawImage(picture, Rect(0, 0, 10, 10), Rect(0, 0, 10, 7.5));
    EXPECT_TRUE(isColor(b.pixel(5, 15), 255, 0, 0, 255));
    // Takes the upper-right quarter, which is blue, and puts it in the upper-right of the target;
    // y from 10 to 20 there means rows 0 to 9.
    b.drawImage(picture, Rect(10, 10, 10, 10), Rect(10, 7.5, 10, 7.5));
    EXPECT_TRUE(isColor(b.pixel(15, 5), 0, 0, 255, 255));
}

TEST(ImageDrawing, OpacityAndCompositeOperation)
{
    QImage half(4, 4, QImage::Format_ARGB32);
    half.fill(QColor(0, 0, 255, 128));
    const Image translucent = Image::fromQImage(half);
    BitmapContext b(8, 4);
    b.setFillColor(Color::deviceRGB(1, 0, 0));
    b.fillRect(Rect(0, 0, 8, 4));
    b.drawImage(translucent, Rect(0, 0, 4, 4), Rect(), CompositeOp::Copy);
    b.drawImage(translucent, Rect(4, 0, 4, 4), Rect(), CompositeOp::SourceOver);
    // Copy replaces the red, leaving the premultiplied source: blue 255 * 128 / 255 = 128 with
    // alpha 128.
    EXPECT_TRUE(isColor(b.pixel(1, 1), 0, 0, 128, 128));
    // Source-over keeps 255 - 128 = 127 of the red beneath, and the result stays opaque.
    EXPECT_TRUE(isColor(b.pixel(5, 1), 127, 0, 128, 255));

    BitmapContext faded(4, 4);
    faded.drawImage(pixels::twoTone(4, 4, kRed, kRed), Rect(0, 0, 4, 4), Rect(), CompositeOp::SourceOver, 0.5);
    EXPECT_TRUE(isColor(faded.pixel(2, 2), 128, 0, 0, 128));
}

TEST(ImageDrawing, ShadowFallsBelowThePicture)
{
    BitmapContext b(40, 40);
    b.saveGState();
    // The offset is in y-up space, so -6 moves the shadow down the image.
    b.setShadow(Size{0, -6}, 0, Color::black());
    b.drawImage(pixels::twoTone(10, 10, kRed, kRed), Rect(15, 15, 10, 10));
    b.restoreGState();
    b.drawImage(pixels::twoTone(5, 5, kBlue, kBlue), Rect(0, 30, 5, 5)); // no shadow after restore
    EXPECT_TRUE(isColor(b.pixel(20, 20), 255, 0, 0, 255));
    EXPECT_TRUE(isColor(b.pixel(20, 28), 0, 0, 0, 255));  // 6 points lower: rows 25..30 from the top
    // Above the picture, where a shadow with the wrong sign would fall.
    EXPECT_EQ(b.pixel(20, 12).alpha, 0);
    EXPECT_TRUE(isColor(b.pixel(2, 7), 0, 0, 255, 255));
    // The blue picture covers rows 5 to 9, so a leftover shadow would reach rows 11 to 15 and show
    // up here.
    EXPECT_EQ(b.pixel(2, 13).alpha, 0);

    BitmapContext blurred(40, 40);
    blurred.setShadow(Size{0, 0}, 4, Color::black());
    blurred.drawImage(pixels::twoTone(10, 10, kRed, kRed), Rect(15, 15, 10, 10));
    // The picture ends at row 24. With no offset, alpha here can come from the blur alone, and it
    // must be partial.
    const int soft = blurred.pixel(20, 25).alpha; // just outside the picture
    EXPECT_GT(soft, 30);
    EXPECT_LT(soft, 220);
    EXPECT_EQ(blurred.pixel(20, 38).alpha, 0);
}

TEST(Image, IsAHandleWithASeparatePointSize)
{
    Image a = pixels::twoTone(41, 30, kRed, kBlue);
    EXPECT_EQ(a.size(), (Size{41, 30}));
    Image same = a;
    Image other = a.copy();
    // Assigning an Image shares it, so the new size shows through "a" as well; copy() detached
    // "other" beforehand. The pixel count stays 41.
    same.setSize(Size{20.5, 15});
    EXPECT_EQ(a.size(), (Size{20.5, 15}));
    EXPECT_EQ(other.size(), (Size{41, 30}));
    EXPECT_EQ(a.pixelsWide(), 41);
    EXPECT_EQ(a, same);
    EXPECT_NE(a, other);
    EXPECT_EQ(QVariant::fromValue(a), QVariant::fromValue(same));
    EXPECT_TRUE(Image::fromQImage(QImage()).isNull());
}

TEST(Image, DrawnAtAScaleIsYUpAndCurrent)
{
    GraphicsContext *seen = nullptr;
    const Image img = Image::drawn(Size{10, 5.5}, 2, [&](GraphicsContext &c) {
        seen = GraphicsContext::current();
        c.setFillColor(Color::deviceRGB(0, 1, 0));
        c.fillRect(Rect(0, 0, 10, 2));
    });
    EXPECT_NE(seen, nullptr);
    // The context is current only while the callback runs, so the pointer kept in "seen" is good
    // for a null check but must not be used.
    EXPECT_EQ(GraphicsContext::current(), nullptr);
    EXPECT_EQ(img.size(), (Size{10, 5.5}));
    EXPECT_EQ(img.pixelsWide(), 20);
    // 5.5 points at scale 2 make 11 pixels. The fill, 2 points high, covers the bottom four rows,
    // 7 to 10, so row 6 is the first clear one.
    EXPECT_EQ(img.pixelsHigh(), 11);
    EXPECT_EQ(img.qimage().pixelColor(5, 10), QColor(0, 255, 0)); // bottom row
    EXPECT_EQ(img.qimage().pixelColor(5, 6).alpha(), 0);
    EXPECT_EQ(img.qimage().pixelColor(5, 0).alpha(), 0);
}

TEST(Image, PngDataRoundTrips)
{
    const Image img = pixels::twoTone(6, 4, kRed, QColor(0, 0, 255, 100));
    QImage back;
    ASSERT_TRUE(back.loadFromData(img.pngData(), "png"));
    EXPECT_EQ(back.size(), QSize(6, 4));
    EXPECT_EQ(back.pixelColor(0, 0), kRed);
    EXPECT_NEAR(back.pixelColor(0, 3).alpha(), 100, 1);
}

// A GIF of two 2 x 1 frames, red then blue.
static QByteArray twoFrameGif()
{
    const unsigned char bytes[] = {
        'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0,     // screen, 2-colour table
        255, 0, 0, 0, 0, 255,                                  // red, blue
        0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, 2, 0x04, 0x0A, 0,  // frame: indexes 0, 0
        0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, 2, 0x4C, 0x0A, 0,  // frame: indexes 1, 1
        0x3B};
    // The length is passed explicitly because the data contains zero bytes, and QByteArray copies
    // it out of the local array.
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

TEST(Image, ReadsTheFormatsQtReads)
{
    QTemporaryDir dir;
    const QImage source = pixels::twoTone(8, 6, kRed, kBlue).qimage();
    for (const char *format : {"png", "jpg", "tiff", "bmp"}) {
        const QString path = dir.filePath(QStringLiteral("picture.") + format);
        ASSERT_TRUE(QImageWriter(path, format).write(source)) << format;
        const Image img = Image::fromFile(path);
        ASSERT_FALSE(img.isNull()) << format;
        EXPECT_EQ(img.size(), (Size{8, 6})) << format;
        // JPEG is lossy, so the colours are held to a threshold instead of being compared exactly.
        EXPECT_GT(img.qimage().pixelColor(4, 0).red(), 200) << format;
        EXPECT_GT(img.qimage().pixelColor(4, 5).blue(), 200) << format;
    }
    QFile gif(dir.filePath("frames.gif"));
    ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
    gif.write(twoFrameGif());
    // Closing flushes the data, which has to be on disk before the file is read back.
    gif.close();
    const Image first = Image::fromFile(gif.fileName());
    ASSERT_FALSE(first.isNull());
    // A file with several frames yields its first one, the red frame.
    EXPECT_EQ(first.qimage().pixelColor(1, 0), kRed);

    QFile junk(dir.filePath("junk.png"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    EXPECT_TRUE(Image::fromFile(junk.fileName()).isNull());
    EXPECT_TRUE(Image::fromFile(dir.filePath("missing.png")).isNull());
}
