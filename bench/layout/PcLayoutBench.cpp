// Laying out a whole candidate window from a "skin.ini" skin with the PC engine: giving the
// window the skin (pictures, fonts, colours, buttons), and the layout and update that follow
// every keystroke, alone and with drawing the window.

#include "../../tests/support/CandidateWindowFakes.h"
#include "../../tests/layout/pcengine/PcSkinFolder.h"

#include "ZVCandidatesView3.h"

#include <benchmark/benchmark.h>

namespace {

// A window over eight candidates (five on the page) with a skin folder: a 120 x 70 background
// with 20-point borders, drawn page arrows, the passport and menu buttons in the window's
// top-right cell and two custom buttons on the candidate grid.
struct Window
{
    TestCandidates model;
    std::unique_ptr<ZVCandidatesView3> window;
    PcSkinFolder folder;
    std::unique_ptr<_ZVSkinSetting> setting;
    QSharedPointer<ZVSkinSourceLoader> source;

    Window()
    {
        model.list = QStringList{"你好", "拟好", "你", "泥", "妮", "尼", "倪", "逆"};
        model.pinyin = QStringLiteral("nihao");
        model.single = false;
        window = std::make_unique<ZVCandidatesView3>(Rect(0, 0, 1, 1));
        window->setDataSource(&model);
        folder.picture("bg.png", 120, 70, QColor(250, 240, 220));
        folder.picture("pp.png", 16, 16, QColor(200, 40, 40));
        folder.picture("menu.png", 16, 16, QColor(40, 160, 40));
        folder.picture("c.png", 12, 12, QColor(40, 40, 200));
        folder.ini("[General]\nskin_id=bench\n[Display]\nfont_size=16\nzhongwen_color=FF8000\n"
                   "[Scheme_H1]\npic=bg.png\nlayout_horizontal=0,20,20\nlayout_vertical=0,20,20\n"
                   "pinyin_marge=6,4,12,30\nzhongwen_marge=6,8,12,10\nseparator=B07030,8,8\n"
                   "passport_display=1\npassport=pp.png\npassport_align=6,0,0,8,1,0,2,0,3,0\n"
                   "menu_display=1\nmenu=menu.png\nmenu_align=6,0,0,28,1,0,2,0,3,0\n"
                   "custom_cnt=2\n"
                   "custom0_display=1\ncustom0=c.png\ncustom0_align=0,0,0,0,0,0,0,0,6,2\n"
                   "custom1_display=1\ncustom1=c.png\ncustom1_align=2,0,4,0,1,0,1,0,1,2\n");
        setting = folder.setting();
        source = folder.source();
        window->setPcSkin(*setting, source);
    }
};

void BM_PcSetSkin(benchmark::State &state)
{
    Window w;
    for (auto _ : state)
        w.window->setPcSkin(*w.setting, w.source);
}
BENCHMARK(BM_PcSetSkin)->Unit(benchmark::kMicrosecond);

void BM_PcLayoutAndUpdate(benchmark::State &state)
{
    Window w;
    qint32 selected = 0;
    for (auto _ : state) {
        w.model.selected = selected++ % 5;
        w.window->updateView();
    }
}
BENCHMARK(BM_PcLayoutAndUpdate)->Unit(benchmark::kMicrosecond);

void BM_PcLayoutUpdateAndDraw(benchmark::State &state)
{
    Window w;
    qint32 selected = 0;
    for (auto _ : state) {
        w.model.selected = selected++ % 5;
        w.window->updateView();
        benchmark::DoNotOptimize(w.window->capture(w.window->bounds(), 2));
    }
}
BENCHMARK(BM_PcLayoutUpdateAndDraw)->Unit(benchmark::kMicrosecond);

} // namespace
