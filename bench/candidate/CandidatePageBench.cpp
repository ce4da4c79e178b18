// A candidate window's hot path: a page of 36 candidates (one row of 36, or four scroll rows of
// nine) laid out and shown, and the laid-out view drawn as a window draws it. Each iteration
// alternates between two candidate lists, as typing does, so every cell gets a new text.
//
// BM_CandiLayout36 / BM_ScrollLayout36: updateCandidates and the layout with its showing steps.
// BM_DrawPage36/scale: the whole candidate text view drawn afresh (capture) at 1x and 2x.
// BM_KeystrokePage36: layout and drawing together at 2x.

#include "TextAttributes.h"
#include "ZVCandTextView.h"
#include "ZVCandidateDataSourceProtocol.h"
#include "ZVCandidateDelegateProtocol.h"

#include <benchmark/benchmark.h>


#include <array>

namespace {

// Fixed answers for the view under test: two lists of 40 candidates, of which `current` picks one.
// Apart from that switch, the values stay the same during a run, so iterations differ by text and
// selection alone.
class PageModel : public ZVCandidateDataSourceProtocol
{
public:
    std::array<QStringList, 2> lists;
    // Index into `lists`, so it must stay 0 or 1. It also serves as the selected candidate, which
    // makes the highlight move whenever the list changes.
    int current = 0;
    quint64 pageSize = 36;
    bool scroll = false;

    PageModel()
    {
        const QStringList words{"输入", "法", "皮肤", "编辑器", "候选", "窗口", "翻页", "云", "表情",
                                "联系人", "shurufa", "候选词很长的一个", "的", "是", "了", "在"};
        // The step of 7 walks through the 16 words in mixed order, and the shift of 3 gives the
        // two lists a different word at the same place. For i = 1 the first list takes word 7
        // ("云1") and the second word 10 ("shurufa1"). The appended number keeps repeated words
        // distinct.
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < 40; ++i)
                lists[size_t(k)] << words[(i * 7 + k * 3) % words.size()] + QString::number(i);
    }
    // XOR with 1 flips between 0 and 1, so two calls return to the first list.
    void next() { current ^= 1; }

    QStringList candidates() override { return lists[size_t(current)]; }
    qint32 selectedCandIndex() override { return current; }
    QString pinyinText() override { return QString(); }
    quint64 displayCursorLocation() override { return 0; }
    bool fetchMoreCandidates() override { return false; }
    qint32 cloudCandidateStatus() override { return 23; }
    qint32 cloudScrollCandidateStatus() override { return 23; }
    Font userPreferedFont() override { return Font(); }
    quint64 candPageSize() override { return pageSize; }
    bool urlMode() override { return false; }
    bool numMode() override { return false; }
    bool singleLineMod() override { return false; }
    // No page before and one after: the view stands on the first page of a list longer than the
    // page, 40 candidates against 36 or 9.
    bool pageUp() override { return false; }
    bool pageDown() override { return true; }
    QString currentSkinPath() override { return QString(); }
    bool candAnimation() override { return false; }
    qint64 curRow() override { return 0; }
    // Both scroll questions are answered from one flag, so the view cannot see a half-switched
    // state.
    bool isScrollCandi() override { return scroll; }
    bool currentScrollCandiState() override { return scroll; }
    bool shouldShowSingleUrl() override { return false; }
    void setShowSingleUrl(qint64) override {}
    bool respondsTo(Optional) const override { return true; }
    // Must agree with the number of entries the constructor puts into each list.
    qint64 candidatesCount() override { return 40; }
    // Candidate 3 carries the emoji tip. The relative and the absolute index agree because the
    // current row is 0.
    QList<qint64> emojiWithTipCandidateIndexs() override { return {3}; }
    QList<qint64> emojiWithTipCandidateAbsoluteIndexs() override { return {3}; }
    qint64 tipShowTimes() override { return 3; }
};

// Takes the view's callbacks and drops them, so no work of a real owner enters the timings.
class Owner : public ZVCandidateDelegateProtocol
{
public:
    void selecteCandidateAtIndex(qint32) override {}
    void setCanPageUp(bool) override {}
    void setCanPageDown(bool) override {}
    void prepareDeleteWordAtIndex(qint64) override {}
    void submitDeleteWord() override {}
};

// The view wired to its model and delegate. Both are declared before the view, so they are built
// before it and destroyed after it.
struct Page
{
    PageModel model;
    Owner owner;
    ZVCandTextView view{Rect(0, 0, 1200, 160)};

    explicit Page(bool scroll)
    {
        // A row holds nine candidates in scroll mode, while the plain layout puts 36 on one page.
        // Page size and scroll flag have to be set together, before the first layout reads them.
        model.pageSize = scroll ? 9 : 36;
        model.scroll = scroll;
        view.setDataSource(&model);
        view.setDelegate(&owner);
        const auto style = [](const char *font, const Color &color) {
            return QVariantMap{{TextAttributes::font, QVariant::fromValue(Font::named(font, 16))},
                               {TextAttributes::foregroundColor, QVariant::fromValue(color)}};
        };
        view.setCandiStyle(style("PingFangSC-Regular", Color::deviceRGB(0.2, 0.2, 0.2)),
                           style("PingFangSC-Regular", Color::deviceRGB(0.9, 0.3, 0.1)));
        view.setSkinColor(Color::deviceRGB(1, 1, 1));
    }
    ~Page()
    {
        // Detaches the view from the model and the delegate while both still exist, so its own
        // destruction starts without pointers to them.
        view.setDataSource(nullptr);
        view.setDelegate(nullptr);
    }
    Rect layout()
    {
        // The order matters: the list is switched first, then the view fetches it, then the layout
        // places the new texts. The first call therefore shows list 1, not list 0.
        model.next();
        view.updateCandidates();
        const Rect r = model.scroll ? view.scrollCandiLayout() : view.candiLayout();
        // Gives the view the size the layout produced, so a later capture of its bounds covers the
        // page instead of the initial 1200 x 160 area.
        view.setFrameSize(r.size);
        return r;
    }
};

void BM_CandiLayout36(benchmark::State &state)
{
    Page page(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(page.layout());
    // Read after the loop, so the counter describes the last page laid out and adds nothing to the
    // time.
    state.counters["cells"] = page.view.currentPageCandidatesCount();
}
BENCHMARK(BM_CandiLayout36)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ScrollLayout36(benchmark::State &state)
{
    Page page(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(page.layout());
    state.counters["cells"] = double(page.view.numOfCandi());
}
BENCHMARK(BM_ScrollLayout36)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_DrawPage36(benchmark::State &state)
{
    Page page(false);
    // One layout before the timed loop gives the view its texts and final size. The loop then
    // draws the same page repeatedly, without layout cost.
    page.layout();
    const double scale = double(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(page.view.capture(page.view.bounds(), scale));
}
BENCHMARK(BM_DrawPage36)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_KeystrokePage36(benchmark::State &state)
{
    Page page(false);
    for (auto _ : state) {
        page.layout();
        benchmark::DoNotOptimize(page.view.capture(page.view.bounds(), 2));
    }
}
BENCHMARK(BM_KeystrokePage36)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
