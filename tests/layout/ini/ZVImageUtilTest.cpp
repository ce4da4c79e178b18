/*
 * Paints with the drawing helpers into small bitmaps and reads single pixels back, then checks the
 * rounding, zoom and font helpers by their return values. The drawing helpers take no target: they
 * paint into the bitmap whose GraphicsContext::Scope is alive, so a scope is opened before the
 * call. Drawing uses y-up coordinates, while pixel() counts rows from the top, so row numbers are
 * flipped when reading.
 */
#include "ZVImageUtil.h"
#include "ZVTextUtil.h"

#include "BitmapContext.h"
#include "GraphicsContext.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Alpha of the pixel whose lower-left corner is (x, y) in y-up points; the pixels chosen below
// lie wholly inside or outside the triangles, away from their smoothed edges.
int alphaAt(const BitmapContext &bitmap, int x, int y)
{
    // In a bitmap 16 high, y-up 7 is row 16 - 1 - 7 = 8.
    return bitmap.pixel(x, bitmap.height() - 1 - y).alpha;
}

TEST(ZVImageUtil, ArrowTriangles)
{
    const Color red = Color::calibratedRGB(1, 0, 0);
    struct Case {
        bool left;
        std::vector<Point> inside, outside;
    } cases[] = {
        // Tip (0, 8), corners (8, 12) and (8, 4).
        {true, {{3, 7}, {6, 7}, {6, 9}}, {{9, 8}, {4, 11}, {4, 4}, {0, 0}}},
        // Tip (12, 8), corners (4, 12) and (4, 4).
        {false, {{8, 7}, {5, 7}, {5, 9}}, {{2, 8}, {7, 11}, {7, 4}, {11, 15}}},
    };
    // A new bitmap per case keeps the first triangle's pixels out of the second check.
    for (const Case &c : cases) {
        BitmapContext bitmap(12, 16);
        GraphicsContext::Scope scope(bitmap);
        (c.left ? ZVFillLeftArrowTriangle : ZVFillRightArrowTriangle)(red, Rect(0, 0, 12, 16));
        for (const Point &p : c.inside)
            EXPECT_EQ(alphaAt(bitmap, int(p.x), int(p.y)), 255) << c.left << " " << p.x << "," << p.y;
        // For the left arrow, (4, 11) is outside because at x = 5 the upper edge has only reached
        // 8 + 5 / 2 = 10.5.
        for (const Point &p : c.outside)
            EXPECT_EQ(alphaAt(bitmap, int(p.x), int(p.y)), 0) << c.left << " " << p.x << "," << p.y;
        // The same flip as in alphaAt(), written out for the height of 16.
        EXPECT_EQ(bitmap.pixel(int(c.inside[0].x), 15 - int(c.inside[0].y)).red, 255);
        // The helper leaves its colour behind as the context's fill colour, so later fills in the
        // same context use it unless they set their own.
        EXPECT_EQ(bitmap.fillColor(), red);
    }
}

TEST(ZVImageUtil, EmptyRectDrawsNothing)
{
    // Zero height, zero width and a negative width all count as empty.
    for (const Rect &r : {Rect(0, 0, 12, 0), Rect(0, 0, 0, 16), Rect(0, 0, -12, 16)}) {
        BitmapContext bitmap(12, 16);
        GraphicsContext::Scope scope(bitmap);
        ZVFillLeftArrowTriangle(Color::black(), r);
        ZVFillRightArrowTriangle(Color::black(), r);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 12; ++x)
                ASSERT_EQ(bitmap.pixel(x, y).alpha, 0);
        }
    }
    ZVFillLeftArrowTriangle(Color::black(), Rect(0, 0, 12, 16)); // no context: nothing
}

TEST(ZVTextUtil, FindMatchedFontName)
{
    // Only an exact name finds its partner: a null name, other letter case, a full-width first
    // letter and an unlisted name all end at LucidaGrande.
    const std::pair<QString, QString> cases[] = {
        {QString(), QStringLiteral("LucidaGrande")},
        {QStringLiteral("黑体"), QStringLiteral("Hei")},
        {QStringLiteral("Arial"), QStringLiteral("Helvetica")},
        {QStringLiteral("arial"), QStringLiteral("LucidaGrande")},
        {QStringLiteral("Ａrial"), QStringLiteral("LucidaGrande")},
        {QStringLiteral("宋体"), QStringLiteral("LucidaGrande")},
    };
    for (const auto &[name, font] : cases)
        EXPECT_EQ(ZVFindMatchedFontName(name), font) << name.toStdString();
}

TEST(ZVImageUtil, Even)
{
    // The pairs fit rounding to a whole number and then raising a positive odd result by one: 2.5
    // gives 3, then 4, while 4.4 gives 4 and stays. A negative odd result is kept, as -3.2 shows.
    const std::pair<double, double> cases[] = {{2.5, 4}, {3.4, 4}, {4.4, 4}, {-3.2, -3}, {0.4, 0}, {1, 2}};
    for (const auto &[in, out] : cases)
        EXPECT_EQ(ZVEven(in), out) << in;
}

TEST(ZVImageUtil, ZoomAndRealSize)
{
    // The odd width makes the rounding visible when the picture is halved.
    QImage pixels(41, 30, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::red);
    const Image image = Image::fromQImage(pixels);
    EXPECT_EQ(ZVImageZoom(image, 1.0), image);
    const Image zoomed = ZVImageZoom(image, 0.5);
    EXPECT_FALSE(zoomed == image);
    // 41 * 0.5 = 20.5 becomes 21, and 30 * 0.5 = 15 needs no rounding.
    EXPECT_EQ(zoomed.size(), (Size{21, 15}));
    // Zooming builds a new image and leaves the source at its own size.
    EXPECT_EQ(image.size(), (Size{41, 30}));
    EXPECT_TRUE(ZVImageZoom(Image(), 2.0).isNull());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.png"));
    ASSERT_TRUE(pixels.save(path));
    EXPECT_EQ(ZVImageRealSizeAtPath(path), (Size{41, 30}));
    // A file that can't be read gives a default Size, not an error.
    EXPECT_EQ(ZVImageRealSizeAtPath(dir.filePath(QStringLiteral("missing.png"))), Size());
}

// A 2 x 1 picture: red left, blue right.
Image twoColumns()
{
    QImage pixels(2, 1, QImage::Format_ARGB32_Premultiplied);
    pixels.setPixel(0, 0, qRgb(255, 0, 0));
    pixels.setPixel(1, 0, qRgb(0, 0, 255));
    return Image::fromQImage(pixels);
}

TEST(ZVImageUtil, RenderTilesAndCuts)
{
    // Tiled along x, fixed along y: R B R B R, the last piece cut; nothing above the picture.
    BitmapContext bitmap(6, 2);
    GraphicsContext::Scope scope(bitmap);
    bitmap.setFillColor(Color::white());
    bitmap.fillRect(Rect(0, 0, 6, 2));
    // Mode 1 repeats the picture and mode 2 draws one copy at its own size, here for x and y in
    // that order. The 5-wide destination holds two whole copies and the red half of a third, and
    // column 5 keeps its white.
    ZVImageRender(twoColumns(), 1, 2, Rect(0, 0, 2, 1), Rect(0, 0, 5, 2));
    const char expected[] = "RBRBRW";
    for (int x = 0; x < 6; ++x) {
        // Row 1 is the lower of the two rows, where the 1-high picture lies.
        const BitmapContext::Pixel p = bitmap.pixel(x, 1);
        // White has red and blue both at 255, so 'R' and 'B' also require the other component to
        // be 0; a blended pixel ends as '?'.
        const char got = p.red == 255 && p.blue == 0 ? 'R' : p.blue == 255 && p.red == 0 ? 'B'
                                                              : p.red == 255 && p.blue == 255 ? 'W' : '?';
        EXPECT_EQ(got, expected[x]) << x;
        EXPECT_EQ(bitmap.pixel(x, 0).green, 255) << x; // top row untouched (white)
    }
}

TEST(ZVImageUtil, RenderFixedCopiesTheOverlap)
{
    BitmapContext bitmap(4, 1);
    GraphicsContext::Scope scope(bitmap);
    bitmap.setFillColor(Color::white());
    bitmap.fillRect(Rect(0, 0, 4, 1));
    // Fixed both ways: only the first column of the picture reaches the 1-wide destination.
    ZVImageRender(twoColumns(), 2, 2, Rect(0, 0, 2, 1), Rect(1, 0, 1, 1));
    // Green alone tells the white background (255) from both picture colours (0), so columns 0 and
    // 2 prove that nothing spilled over the destination.
    EXPECT_EQ(bitmap.pixel(0, 0).green, 255);
    EXPECT_EQ(bitmap.pixel(1, 0).red, 255);
    EXPECT_EQ(bitmap.pixel(1, 0).green, 0);
    EXPECT_EQ(bitmap.pixel(2, 0).green, 255);
    // Zero-sized rects draw nothing.
    ZVImageRender(twoColumns(), 0, 0, Rect(0, 0, 2, 1), Rect(0, 0, 0, 1));
    EXPECT_EQ(bitmap.pixel(0, 0).green, 255);
}

TEST(ZVImageUtil, RenderInCenterOfRect)
{
    BitmapContext bitmap(10, 3);
    GraphicsContext::Scope scope(bitmap);
    // The 2 x 1 picture starts at (10 - 2) / 2 = 4 and (3 - 1) / 2 = 1, so it covers columns 4 and
    // 5 of the middle row.
    ZVImageRenderInCenterOfRect(twoColumns(), Rect(0, 0, 10, 3));
    EXPECT_EQ(bitmap.pixel(4, 1).red, 255);
    EXPECT_EQ(bitmap.pixel(5, 1).blue, 255);
    EXPECT_EQ(bitmap.pixel(3, 1).alpha, 0);
    EXPECT_EQ(bitmap.pixel(4, 0).alpha, 0);
}

} // namespace

namespace {

TEST(ZVTextUtil, TextHeights)
{
    const Font font = Font::systemFont(16);
    ASSERT_FALSE(font.isNull());
    // A null font has no height, and text drawn with it has none either.
    EXPECT_EQ(ZVHeightForFont(Font()), 0);
    EXPECT_EQ(ZVHeightForStringDrawing(QStringLiteral("Test"), Font(), 100), 0);
    const double line = ZVHeightForFont(font);
    EXPECT_GT(line, 16);
    EXPECT_GT(ZVHeightForFont(font.withSize(32)), line);
    // Text that fits the width is exactly as high as its lines, so both functions must measure a
    // line alike.
    EXPECT_EQ(ZVHeightForStringDrawing(QStringLiteral("Test"), font, 1000), line);
    EXPECT_EQ(ZVHeightForStringDrawing(QStringLiteral("Test\nTest"), font, 1000), 2 * line);
    const QString sentence = QStringLiteral("a few words that need several lines when narrow");
    EXPECT_GT(ZVHeightForStringDrawing(sentence, font, 60), 2 * line);
}

TEST(ZVTextUtil, FontForHeight)
{
    const Font twelve = Font::systemFont(12);
    const double height = ZVHeightForFont(twelve);
    const Font found = ZVGetSystemFontForHeight(height);
    ASSERT_FALSE(found.isNull());
    EXPECT_EQ(found.familyName(), twelve.familyName());
    // The search need not land on exactly 12 points, so the height may differ by up to half a
    // unit.
    EXPECT_NEAR(ZVHeightForFont(found), height, 0.5);
    // An unknown family gives a null font and no substitute.
    EXPECT_TRUE(ZVGetFontForHeight(QStringLiteral("No Such Font Anywhere"), 20).isNull());
    EXPECT_TRUE(ZVGetSystemFontForHeight(7).isNull()); // no size of at least 8 to try
}

} // namespace
