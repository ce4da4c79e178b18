// Drawing one skin picture in nine parts into a 600 x 120 candidate-window background, the way
// every frame of the window's pictures is drawn.

#include "AnimationFrames.h"
#include "BitmapContext.h"

#include <benchmark/benchmark.h>

namespace {

// A 60 x 40 background with a 20 x 10 centre, stretch type from the benchmark's argument
// (0 stretch both ways, 3 tile both ways), at 1 or 2 pixels per point.
QSharedPointer<AnimationFrames> background(int scaleTpye, int scale)
{
    QImage pixels(60 * scale, 40 * scale, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            pixels.setPixel(x, y, qRgba(x * 4 % 256, y * 6 % 256, (x ^ y) % 256, 255));
    auto frames = QSharedPointer<AnimationFrames>::create(float(scale));
    frames->addFrame(Image::fromQImage(pixels), 0);
    frames->setScaleTpyeWithCenterRect(Rect(20, 15, 20, 10), scaleTpye >> 1, scaleTpye & 1);
    return frames;
}

void BM_NinePartDraw600x120(benchmark::State &state)
{
    const int scaleTpye = int(state.range(0));
    const int scale = int(state.range(1));
    const auto frames = background(scaleTpye, scale);
    BitmapContext bitmap(600 * scale, 120 * scale, BitmapContext::Format::PremultipliedRGBA, scale);
    GraphicsContext::Scope current(bitmap);
    for (auto _ : state) {
        frames->drawFrameAtIndext(0, Rect(0, 0, 600, 120));
        benchmark::DoNotOptimize(bitmap.bytes());
    }
    state.SetLabel(scaleTpye == 0 ? "stretch" : "tile");
}

BENCHMARK(BM_NinePartDraw600x120)->ArgsProduct({{0, 3}, {1, 2}})->Unit(benchmark::kMicrosecond);

} // namespace
