/*
 * Times two costs of drawing a candidate window: stretching a picture and measuring text. A small
 * patterned picture is stretched over a wide strip, once in nine parts with fixed corners and once
 * as a single draw, at 1 and 2 pixels per point. The two share picture and destination size, so
 * their difference shows the price of the split. The text benchmark measures a page of labelled
 * cells built beforehand.
 */
#include "AttributedString.h"
#include "BitmapContext.h"
#include "Image.h"

#include <benchmark/benchmark.h>

namespace {

// A 60 x 40 point picture at `scale` with a visible pattern, so scaling does real work.
Image picture(double scale)
{
    const int w = int(60 * scale), h = int(40 * scale);
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixelColor(x, y, QColor((x * 7) % 256, (y * 5) % 256, 128, 200 + (x + y) % 56));
    Image image = Image::fromQImage(img);
    // Fixes the size in points whatever the pixel count, so the same source rectangles fit at
    // scale 2, where the picture has 120 x 80 pixels.
    image.setSize(Size{60, 40});
    return image;
}

// The nine parts of a picture of `size` around `center`, laid into `dst`.
void nineParts(const Size &size, const Rect &center, const Rect &dst, Rect src[9], Rect out[9])
{
    // Four edges bound three columns or rows. A 60 x 40 picture with centre (10, 10, 40, 20) has x
    // edges 0, 10, 50, 60 and y edges 0, 10, 30, 40.
    const double sx[4] = {0, center.origin.x, maxX(center), size.width};
    const double sy[4] = {0, center.origin.y, maxY(center), size.height};
    const double right = size.width - maxX(center), top = size.height - maxY(center);
    // The outer parts keep their size and the middle takes the rest: a width of 1000 gives edges
    // 0, 10, 990, 1000. `dst` must be at least as large as the outer parts together, or the middle
    // becomes negative.
    const double dx[4] = {dst.origin.x, dst.origin.x + sx[1], maxX(dst) - right, maxX(dst)};
    const double dy[4] = {dst.origin.y, dst.origin.y + sy[1], maxY(dst) - top, maxY(dst)};
    for (int i = 0; i < 9; ++i) {
        // Parts run column by column. Part 4 is the centre, here stretched from 40 x 20 to 980 x
        // 180.
        const int c = i / 3, r = i % 3;
        src[i] = Rect(sx[c], sy[r], sx[c + 1] - sx[c], sy[r + 1] - sy[r]);
        out[i] = Rect(dx[c], dy[r], dx[c + 1] - dx[c], dy[r + 1] - dy[r]);
    }
}

void BM_NinePartDrawing(benchmark::State &state)
{
    const double scale = double(state.range(0));
    const Image image = picture(scale);
    BitmapContext context(int(1000 * scale), int(200 * scale), BitmapContext::Format::PremultipliedRGBA, scale);
    Rect src[9], dst[9];
    nineParts(image.size(), Rect(10, 10, 40, 20), Rect(0, 0, 1000, 200), src, dst);
    for (auto _ : state) {
        // The context is not cleared between iterations, so each pass blends over the previous
        // one.
        for (int i = 0; i < 9; ++i)
            context.drawImage(image, dst[i], src[i]);
        benchmark::DoNotOptimize(context.bytes());
    }
}
BENCHMARK(BM_NinePartDrawing)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SingleDrawImage(benchmark::State &state)
{
    const double scale = double(state.range(0));
    const Image image = picture(scale);
    BitmapContext context(int(1000 * scale), int(200 * scale), BitmapContext::Format::PremultipliedRGBA, scale);
    for (auto _ : state) {
        // Stretches the whole picture, corners included, over the area the nine parts fill.
        context.drawImage(image, Rect(0, 0, 1000, 200));
        benchmark::DoNotOptimize(context.bytes());
    }
}
BENCHMARK(BM_SingleDrawImage)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One page of 36 candidate cells: label plus candidate, Chinese in a Latin font.
void BM_MeasureCandidatePage(benchmark::State &state)
{
    const QVariantMap attributes{{TextAttributes::font, QVariant::fromValue(Font::named("Helvetica", 16))},
                                 {TextAttributes::foregroundColor, QVariant::fromValue(Color::black())}};
    const QStringList words = {QStringLiteral("输入法"), QStringLiteral("候选"), QStringLiteral("skin"),
                               QStringLiteral("皮肤编辑器"), QStringLiteral("中文abc"), QStringLiteral("好")};
    std::vector<AttributedString> cells;
    // Labels cycle through 1 to 9 and words through six entries, so cell 10 reads "2.中文abc" and
    // the texts repeat after 18 cells. One-digit labels keep the label and its dot at two
    // characters, which the range below relies on.
    for (int i = 0; i < 36; ++i)
        cells.emplace_back(QStringLiteral("%1.%2").arg(i % 9 + 1).arg(words[i % words.size()]), attributes);
    for (auto _ : state) {
        double width = 0;
        // Measures each cell twice, whole and for its label alone. The sum keeps both results in
        // use.
        for (const AttributedString &cell : cells)
            width += cell.size().width + cell.sizeOfRange(TextRange{0, 2}).width;
        benchmark::DoNotOptimize(width);
    }
}
BENCHMARK(BM_MeasureCandidatePage)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
