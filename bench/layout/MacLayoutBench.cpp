// Laying out a whole candidate window from a skin model with the Mac engine: giving the window
// a skin (pictures, styles, decorative views), and the layout and update that follow every
// keystroke, alone and with drawing the window.

#include "../../tests/layout/macengine/SkinBuilder.h"

#include "ZVCandidatesView3.h"

#include <benchmark/benchmark.h>

namespace {

// A window over eight candidates (five on the page) with the test skin, a shadow and three
// decorative pictures.
struct Window
{
    TestCandidates model;
    std::unique_ptr<ZVCandidatesView3> window;
    QSharedPointer<MemoryPictures> pictures = testPictures();
    QSharedPointer<ZVCandViewNode> skin = testSkin();

    Window()
    {
        model.list = QStringList{"你好", "拟好", "你", "泥", "妮", "尼", "倪", "逆"};
        window = std::make_unique<ZVCandidatesView3>(Rect(0, 0, 1, 1));
        window->setDataSource(&model);
        skin->bgNode()->setShadowNode(shadowNode(4, Point{0, -3}));
        skin->setCharNodesArr({imageLayer({"deco.png"}, 11, padding(6, 0, 6, 0), 4),
                               imageLayer({"tall.png"}, 23, padding(0, 20, 0, 0), 4),
                               imageLayer({"deco.png"}, 32, nullptr, 0)});
        window->setMacSkin(skin, pictures);
    }
};

void BM_MacSetSkin(benchmark::State &state)
{
    Window w;
    for (auto _ : state)
        w.window->setMacSkin(w.skin, w.pictures);
}
BENCHMARK(BM_MacSetSkin)->Unit(benchmark::kMicrosecond);

void BM_MacLayoutAndUpdate(benchmark::State &state)
{
    Window w;
    qint32 selected = 0;
    for (auto _ : state) {
        w.model.selected = selected++ % 5;
        w.window->updateView();
    }
}
BENCHMARK(BM_MacLayoutAndUpdate)->Unit(benchmark::kMicrosecond);

void BM_MacLayoutUpdateAndDraw(benchmark::State &state)
{
    Window w;
    qint32 selected = 0;
    for (auto _ : state) {
        w.model.selected = selected++ % 5;
        w.window->updateView();
        benchmark::DoNotOptimize(w.window->capture(w.window->bounds(), 2));
    }
}
BENCHMARK(BM_MacLayoutUpdateAndDraw)->Unit(benchmark::kMicrosecond);

} // namespace
