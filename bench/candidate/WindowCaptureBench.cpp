// What the preview renderer pays for one picture of the candidate window: capturing a page of
// nine candidates of the fixture Mac skin (a background with a shadow, four decorative pictures,
// page buttons) at 2 pixels per point, laid out, updated and drawn afresh. Beside it, in the same
// iterations, one drawImage of a picture of the same pixel size into a bitmap context: the
// counter "vsDrawImage" is how many such draws one capture costs, a figure that holds better
// than the times on a busy machine. The program's main (CandidatePageBench.cpp) makes the
// application.

#include "../../tests/support/CandidateWindowFakes.h"
#include "../../tests/support/SkinFixtures.h"

#include "BitmapContext.h"
#include "View.h"
#include "Window.h"
#include "ZVCandidatesView3.h"
#include "ZVSkinLoader.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

double seconds(const std::chrono::steady_clock::duration &d)
{
    return std::chrono::duration<double>(d).count();
}

void BM_WindowCapture9At2x(benchmark::State &state)
{
    QTemporaryDir dir;
    skinfixture::MacSkin skin;
    skin.shadow = state.range(0) != 0;
    skinfixture::writeMacSkin(dir.path(), skin);
    TestCandidates model;
    model.list = QStringList{"输入法", "皮肤", "编辑器", "候选", "窗口", "翻页", "shurufa", "的", "是"};
    model.pageSize = 9;
    model.selected = 1;

    // The window off screen in a window of 2 pixels per point.
    Window host(Rect(0, 0, 400, 100));
    host.setBackingScaleFactor(2);
    host.setContentView(new View(Rect(0, 0, 400, 100)));
    auto *window = new ZVCandidatesView3(Rect(0, 0, 1, 1));
    host.contentView()->addSubview(window);
    window->setDataSource(&model);
    ZVSkinLoader loader;
    loader.setAnnouncer(nullptr);
    loader.setCandiView(window);
    if (!loader.loadSkinAtPath(dir.path(), nullptr, false)) {
        state.SkipWithError("the fixture skin does not load");
        return;
    }
    const Image picture = window->capture();
    BitmapContext context(picture.pixelsWide(), picture.pixelsHigh(), BitmapContext::Format::PremultipliedRGBA, 2);
    const Rect whole(Point(), picture.size());

    double captureSeconds = 0;
    double drawSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(window->capture());
        const auto captured = std::chrono::steady_clock::now();
        context.drawImage(picture, whole);
        benchmark::DoNotOptimize(context.bytes());
        const auto drawn = std::chrono::steady_clock::now();
        captureSeconds += seconds(captured - start);
        drawSeconds += seconds(drawn - captured);
        state.SetIterationTime(seconds(captured - start));
    }
    state.counters["vsDrawImage"] = drawSeconds > 0 ? captureSeconds / drawSeconds : 0;
    state.counters["pixels"] = double(picture.pixelsWide()) * picture.pixelsHigh();
}
// shadow:1 is the fixture skin as it is; shadow:0 the same without the window's shadow, which
// shows what the shadow's compositing costs.
BENCHMARK(BM_WindowCapture9At2x)->ArgName("shadow")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
