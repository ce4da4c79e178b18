#include "ZVBitmap.h"
#include "ZVDrawingUtils.h"

#include "BitmapContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Pixel (x, y counted from the bottom) of a coded picture carries its own coordinates, so a
// drawn pixel tells which source pixel landed there.
int code(int index)
{
    return 10 + 20 * index;
}

Image codedPicture(int width, int height)
{
    QImage pixels(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x)
            pixels.setPixel(x, row, qRgba(code(x), code(height - 1 - row), 0, 255));
    return Image::fromQImage(pixels);
}

// The nine-part drawing into a bitmap of the destination's size.
QImage drawn(int width, int height, const std::function<void()> &draw, bool flipped = false)
{
    BitmapContext bitmap(width, height);
    GraphicsContext::Scope current(bitmap);
    if (flipped) {
        bitmap.translate(0, height);
        bitmap.scale(1, -1);
    }
    draw();
    return bitmap.qimage().copy();
}

// The source index a drawn channel value stands for, -1 for a transparent pixel.
int sourceIndex(QRgb rgba, bool vertical)
{
    if (qAlpha(rgba) == 0)
        return -1;
    const int value = vertical ? qGreen(rgba) : qRed(rgba);
    return (value - 10) / 20;
}

// Along the middle row (or, vertically, the middle column counted from the bottom).
std::vector<int> sourceIndices(const QImage &bitmap, bool vertical)
{
    std::vector<int> indices;
    const int length = vertical ? bitmap.height() : bitmap.width();
    for (int i = 0; i < length; ++i) {
        const QRgb p = vertical ? bitmap.pixel(bitmap.width() / 2, bitmap.height() - 1 - i)
                                : bitmap.pixel(i, bitmap.height() / 2);
        indices.push_back(sourceIndex(qUnpremultiply(p), vertical));
    }
    return indices;
}

// Empty when the two are the same (each channel within `tolerance`), else where they first
// differ.
std::string difference(const QImage &a, const QImage &b, int tolerance = 0)
{
    auto near = [tolerance](QRgb p, QRgb q) {
        return std::abs(qRed(p) - qRed(q)) <= tolerance && std::abs(qGreen(p) - qGreen(q)) <= tolerance
               && std::abs(qBlue(p) - qBlue(q)) <= tolerance && std::abs(qAlpha(p) - qAlpha(q)) <= tolerance;
    };
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!near(a.pixel(x, y), b.pixel(x, y)))
                return QStringLiteral("(%1, %2): %3 vs %4")
                    .arg(x).arg(y).arg(a.pixel(x, y), 8, 16, QLatin1Char('0')).arg(b.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .toStdString();
    return {};
}

std::vector<int> run(int from, int to)
{
    std::vector<int> v;
    for (int i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(ZVBitmap, PackedRowsOfBits)
{
    ZVBitmap mask(16, 3);
    EXPECT_EQ(mask.byteCols(), 3);  // one byte more than needed on a multiple of 8
    EXPECT_EQ(mask.byteRows(), 3);
    EXPECT_EQ(mask.byteLen(), 9);
    mask.setBit(1, 9, 1);
    EXPECT_EQ(mask.bytes()[4], 0x02);
    EXPECT_TRUE(mask.bitAt(9, 1));
    mask.setBit(7, 0, 2);
    mask.setBit(1, 16, 0);
    mask.setBit(1, -1, 0);
    mask.setBit(1, 0, 3);
    EXPECT_FALSE(mask.bitAt(16, 0));
    EXPECT_FALSE(mask.bitAt(-1, 0));
    EXPECT_EQ(mask.debug(), QStringLiteral("0000000000000000\n"
                                           "0000000001000000\n"
                                           "1000000000000000\n"));
    mask.setBit(0, 9, 1);
    EXPECT_EQ(mask.bytes()[4], 0);
    EXPECT_FALSE(ZVBitmap().bitAt(0, 0));
}

TEST(NinePartSplit, PartsAreNumberedColumnByColumnFromTheBottom)
{
    std::array<Rect, 9> parts{};
    ZVDrawingUtils::rectsOf9PartWithCenterRect(Rect(2, 3, 4, 5), Rect(100, 200, 10, 12), parts);
    const std::array<Rect, 9> expected{
        Rect(100, 200, 2, 3), Rect(100, 203, 2, 5), Rect(100, 208, 2, 4),
        Rect(102, 200, 4, 3), Rect(102, 203, 4, 5), Rect(102, 208, 4, 4),
        Rect(106, 200, 4, 3), Rect(106, 203, 4, 5), Rect(106, 208, 4, 4),
    };
    EXPECT_EQ(parts, expected);

    // Edges in single precision.
    ZVDrawingUtils::rectsOf9PartWithCenterRect(Rect(0.1, 0, 1, 1), Rect(0, 0, 2, 2), parts);
    EXPECT_EQ(parts[3].origin.x, double(0.1f));

    // A centre reaching past the rect leaves the table as it was.
    std::array<Rect, 9> untouched{};
    untouched.fill(Rect(1, 1, 1, 1));
    const auto before = untouched;
    ZVDrawingUtils::rectsOf9PartWithCenterRect(Rect(5, 0, 6, 1), Rect(0, 0, 10, 10), untouched);
    ZVDrawingUtils::rectsOf9PartWithCenterRect(Rect(0, 9, 1, 2), Rect(0, 0, 10, 10), untouched);
    EXPECT_EQ(untouched, before);
}

struct TilingCase
{
    const char *name;
    bool vertical;
    int style;
    int centreLength;  // destination length of the middle band
    std::vector<int> expected;  // source index per destination pixel along the axis
};

class NinePartTiling : public ::testing::TestWithParam<TilingCase>
{
};

// A 12-pixel picture with one-pixel edges: a 10-long centre, tiled or stretched along one axis.
TEST_P(NinePartTiling, LaysSourcePartsAlongTheAxis)
{
    const TilingCase &c = GetParam();
    const int length = c.centreLength + 2;
    const Image picture = c.vertical ? codedPicture(3, 12) : codedPicture(12, 3);
    const Rect centre = c.vertical ? Rect(1, 1, 1, 10) : Rect(1, 1, 10, 1);
    const int width = c.vertical ? 3 : length;
    const int height = c.vertical ? length : 3;
    const QImage out = drawn(width, height, [&] {
        ZVDrawingUtils::draw9PatchImage(picture, centre, Rect(0, 0, width, height), c.vertical ? 0 : c.style,
                                        c.vertical ? c.style : 0);
    });
    const std::vector<int> seen = sourceIndices(out, c.vertical);
    if (!c.expected.empty()) {
        EXPECT_EQ(seen, c.expected);
        return;
    }
    // Stretched: the ends of the band are the ends of the source, no source pixel comes twice.
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 11);
    EXPECT_EQ(seen[1], 1);
    EXPECT_EQ(seen[std::size_t(length) - 2], 10);
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i], seen[i - 1]) << "at " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NinePartTiling,
    ::testing::Values(
        // Three tiles, the last 5 wide from the left 5 of the source centre.
        TilingCase{"TileInto25", false, 1, 25, std::vector<int>{0} + run(1, 10) + run(1, 10) + run(1, 5) + std::vector<int>{11}},
        TilingCase{"TileInto20", false, 1, 20, std::vector<int>{0} + run(1, 10) + run(1, 10) + std::vector<int>{11}},
        // The last row keeps the lower edge of the source centre.
        TilingCase{"TileUpInto25", true, 1, 25, std::vector<int>{0} + run(1, 10) + run(1, 10) + run(1, 5) + std::vector<int>{11}},
        // A shorter band shows the start of one tile.
        TilingCase{"TileInto4", false, 1, 4, std::vector<int>{0} + run(1, 4) + std::vector<int>{11}},
        TilingCase{"Stretch0Into25", false, 0, 25, {}},
        TilingCase{"Stretch2Into25", false, 2, 25, {}},
        TilingCase{"Stretch2UpInto25", true, 2, 25, {}}),
    [](const ::testing::TestParamInfo<TilingCase> &info) { return std::string(info.param.name); });

TEST(NinePartDrawing, NarrowDestinations)
{
    const Image picture = codedPicture(12, 3);
    const Rect centre(4, 1, 4, 1);  // edges of 4 on the left and right
    // Narrower than both edges: the centre is skipped, the right edge takes what is left.
    std::vector<int> seen = sourceIndices(
        drawn(6, 3, [&] { ZVDrawingUtils::draw9PatchImage(picture, centre, Rect(0, 0, 6, 3), 1, 1); }), false);
    EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 4), run(0, 3));
    for (int x : {4, 5}) {
        EXPECT_GE(seen[std::size_t(x)], 8);
        EXPECT_LE(seen[std::size_t(x)], 11);
    }
    // Narrower than the left edge: nothing.
    seen = sourceIndices(
        drawn(3, 3, [&] { ZVDrawingUtils::draw9PatchImage(picture, centre, Rect(0, 0, 3, 3), 1, 1); }), false);
    EXPECT_EQ(seen, std::vector<int>(3, -1));
}

// Centres the drawing adjusts give the same pixels as the centre they stand for.
TEST(NinePartDrawing, AdjustedCentres)
{
    const Image picture = codedPicture(12, 6);
    const Rect dst(0, 0, 31, 17);
    auto nine = [&](Rect centre, int h, int v) {
        return drawn(31, 17, [&] { ZVDrawingUtils::draw9PatchImage(picture, centre, dst, h, v); });
    };
    const QImage wholeStretched = drawn(31, 17, [&] { GraphicsContext::current()->drawImage(picture, dst); });
    struct Case {
        const char *what;
        QImage got;
        QImage expected;
    } cases[] = {
        {"a centre starting beyond the picture is the whole picture", nine(Rect(20, 1, 5, 2), 0, 0), wholeStretched},
        {"a centre reaching past the picture is cut at its edge", nine(Rect(4, 1, 100, 2), 1, 1), nine(Rect(4, 1, 8, 2), 1, 1)},
        {"negative components count as 0", nine(Rect(-3, -2, 5, 3), 1, 1), nine(Rect(0, 0, 5, 3), 1, 1)},
        // Tiling a source part under one pixel would take tens of thousands of tiles.
        {"a source under one pixel is stretched", nine(Rect(1, 1, 0.001, 2), 1, 1), nine(Rect(1, 1, 0.001, 2), 0, 1)},
        {"a source under one pixel high is stretched", nine(Rect(1, 1, 3, 0.0004), 1, 1), nine(Rect(1, 1, 3, 0.0004), 1, 0)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(difference(c.got, c.expected), "") << c.what;
}

TEST(NinePartDrawing, RepresentationIsStretchedAndIgnoresFlipping)
{
    const Image picture = codedPicture(12, 6);
    const Rect centre(2, 2, 3, 2);
    const Rect dst(0, 0, 40, 20);
    const QImage rep = drawn(40, 20, [&] { ZVDrawingUtils::draw9PatchImageRep(picture, centre, dst); });
    EXPECT_EQ(difference(rep, drawn(40, 20, [&] { ZVDrawingUtils::draw9PatchImage(picture, centre, dst); })), "");
    // In a flipped context the picture keeps the user space's orientation: upside down.
    const QImage flippedRep = drawn(40, 20, [&] { ZVDrawingUtils::draw9PatchImageRep(picture, centre, dst); }, true);
    // (Scaled sampling of the mirrored rows may round a channel by one.)
    EXPECT_EQ(difference(flippedRep, rep.mirrored(false, true), 1), "");
    const QImage flippedImage = drawn(40, 20, [&] { ZVDrawingUtils::draw9PatchImage(picture, centre, dst); }, true);
    EXPECT_NE(difference(flippedImage, flippedRep, 1), "");
}

QImage transparent(int width, int height)
{
    QImage pixels(width, height, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    return pixels;
}

Image withOpaque(QImage pixels, std::initializer_list<QPoint> opaque, Size points = Size())
{
    for (QPoint p : opaque)
        pixels.setPixel(p, qRgba(0, 0, 255, 255));
    Image image = Image::fromQImage(pixels);
    if (!isZeroSize(points))
        image.setSize(points);
    return image;
}

TEST(HitMask, OneBitPerPointFromTheTopRow)
{
    const std::initializer_list<QPoint> opaque{{0, 0}, {2, 0}, {3, 0}, {4, 2}, {6, 4}, {7, 5}};
    QImage rgb(3, 2, QImage::Format_RGB32);
    rgb.fill(Qt::black);
    struct Case {
        const char *what;
        Image picture;
        QString mask;
    } cases[] = {
        // Twice as many pixels as points: every other pixel, odd ones never read.
        {"scale 2", withOpaque(transparent(8, 6), opaque, Size{4, 3}), "1100\n0010\n0001\n"},
        {"scale 1", withOpaque(transparent(8, 6), opaque),
         "10110000\n00000000\n00001000\n00000000\n00000010\n00000001\n"},
        // Fewer pixels than points: the pixel size.
        {"enlarged", withOpaque(transparent(2, 2), {{1, 0}}, Size{4, 4}), "01\n00\n"},
        {"no alpha", Image::fromQImage(rgb), "111\n111\n"},
        {"translucent", withOpaque(transparent(2, 1), {}), "00\n"},
    };
    for (const Case &c : cases) {
        const std::optional<ZVBitmap> mask = ZVDrawingUtils::transparentBitmapForImage(c.picture);
        ASSERT_TRUE(mask) << c.what;
        EXPECT_EQ(mask->debug(), c.mask) << c.what;
    }
    QImage faint = transparent(1, 1);
    faint.setPixel(0, 0, qRgba(0, 0, 0, 1));
    EXPECT_EQ(ZVDrawingUtils::transparentBitmapForImage(Image::fromQImage(faint))->debug(), QStringLiteral("1\n"));
    EXPECT_FALSE(ZVDrawingUtils::transparentBitmapForImage(Image()));
}

// 20 x 30 pixels: opaque from row 10 down, from column 5, except row 10 itself from column 8.
QImage steppedBlock(int scale)
{
    QImage pixels = transparent(20 * scale, 30 * scale);
    for (int y = 10 * scale; y < 30 * scale; ++y)
        for (int x = (y < 11 * scale ? 8 : 5) * scale; x < 16 * scale; ++x)
            pixels.setPixel(x, y, qRgba(255, 0, 0, 255));
    return pixels;
}

TEST(TopmostOpaquePoint, CoarseThenFineScan)
{
    Image retina = Image::fromQImage(steppedBlock(2));
    retina.setSize(Size{20, 30});
    QImage rgb(20, 30, QImage::Format_RGB32);
    rgb.fill(Qt::white);
    QImage lowRows = transparent(20, 10);  // opaque rows 7 to 9 only, between coarse rows 5 and 10
    for (int y = 7; y < 10; ++y)
        lowRows.setPixel(3, y, qRgba(0, 0, 0, 255));
    const Image block = Image::fromQImage(steppedBlock(1));
    struct Case {
        const char *what;
        Image picture;
        Rect rect;
        Point expected;
    } cases[] = {
        // Coarse rows 3, 8, 13 hit at 13; the fine scan from row 9 finds row 10.
        {"opaque from y0 + 7", block, Rect(0, 3, 20, 27), Point{8, 10}},
        {"opaque at y0", block, Rect(0, 10, 20, 20), Point{8, 10}},
        {"columns of the rect only", block, Rect(10, 3, 5, 27), Point{10, 10}},
        {"twice the pixels", retina, Rect(0, 3, 20, 27), Point{8, 10}},
        {"rows the coarse scan never reaches", Image::fromQImage(lowRows), Rect(0, 0, 20, 10), Point()},
        {"nothing opaque in the rect", block, Rect(0, 0, 20, 9), Point()},
        // The search stays inside the picture.
        {"a rect reaching outside", block, Rect(-7, -4, 100, 100), Point{8, 10}},
        {"a rect wholly outside", block, Rect(100, 100, 5, 5), Point()},
        {"a rect beyond the last row", block, Rect(0, 25, 20, 30), Point{5, 25}},
        {"no alpha", Image::fromQImage(rgb), Rect(2, 3, 5, 5), Point{2, 3}},
        {"empty rect", block, Rect(0, 12, 20, 0), Point()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZVDrawingUtils::topUntransparencePointInRect(c.rect, c.picture), c.expected) << c.what;
    EXPECT_EQ(ZVDrawingUtils::topUntransparencePointInRect(Rect(0, 0, 5, 5), Image()), Point());
}

} // namespace
