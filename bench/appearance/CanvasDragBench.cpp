// One step of dragging a decorative picture on the canvas at zoom 2, as the window delivers
// it: the selection frame moves the picture, the canvas writes its alignment, paddings and the
// cursor offset into the skin model (observed for undo), the model's change places the picture
// again, and the window is drawn as its host draws a frame (at 1 and 2 pixels per point).
// The budget is an eighth of a 60 Hz frame; kit's BM_RedrawWindow figures of the same run
// stand beside it.

#include "AppearanceFixture.h"
#include "ClipView.h"
#include "LayerRenderer.h"
#include "MouseEvent.h"
#include "TestClock.h"
#include "Window.h"
#include "ZVCandiEditorView.h"
#include "ZVSkinEditorCandiView.h"
#include "ZVUndoManager.h"
#include "ZVUndoStack.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The canvas in a 600 x 400 window as its scroll view holds it, showing the sample skin with
// three decorative pictures, zoomed to 2, the first picture selected and pressed.
struct Stage
{
    std::unique_ptr<TestClock> clock = TestClock::install();
    Window window{Rect(0, 0, 600, 400)};
    ClipView *clip = new ClipView(Rect(0, 0, 600, 400));
    ZVCandiEditorView *canvas = new ZVCandiEditorView(Rect(0, 0, 600, 400));
    QSharedPointer<ZVSKinEditorSkinObject> skinObject;
    Point start;

    Stage()
    {
        window.setContentView(clip);
        clip->setDocumentView(canvas);
        const QSharedPointer<ZVCandViewNode> skin =
            sampleSkin({decoration(QStringLiteral("deco.png"), 11, 4, padding(2, 0, 2, 0)),
                        decoration(QStringLiteral("wide.png"), 33, 5, padding(0, 6, 0, 3)),
                        decoration(QStringLiteral("tall.png"), 23, 6, padding(0, 2, 3, 0))});
        skinObject = undoableSkin(skin);
        canvas->showCandiNode(skin, QSharedPointer<ZVSkinEditorCandiDataSource>::create(), samplePictures());
        canvas->addObserversToSkinNode();
        clock->advance(200);
        canvas->setZoom(2);
        View *picture = canvas->candiView()->adorningViews().first();
        canvas->selectView(picture);
        const Rect frame = picture->frame();
        const Point onCanvas{midX(frame) * 2, midY(frame) * 2};
        clip->scrollToPoint(Point{onCanvas.x - 300, onCanvas.y - 200});
        start = canvas->convertPointToView(onCanvas, nullptr);
        window.sendEvent(MouseEvent(MouseEvent::Type::MouseDown, start, &window));
    }
    ~Stage()
    {
        window.sendEvent(MouseEvent(MouseEvent::Type::MouseUp, start, &window));
        ZVUndoManager::sharedUndoManager()->setSkinObj(nullptr);
        ZVUndoStack::sharedInstance()->clear();
    }
};

void BM_CanvasDragStepAtZoom2(benchmark::State &state)
{
    const double scale = double(state.range(0));
    Stage stage;
    QImage target(int(600 * scale), int(400 * scale), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        // Back and forth across the picture's neighbourhood, a screen point or two a step.
        const double dx = double(step % 40 < 20 ? step % 20 : 20 - step % 20);
        ++step;
        stage.window.sendEvent(MouseEvent(MouseEvent::Type::MouseDragged,
                                          Point{stage.start.x + dx, stage.start.y + dx / 2}, &stage.window));
        target.fill(Qt::transparent);
        LayerRenderer::renderWindow(target, stage.window, scale, Point());
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["budget_ms"] = 1000.0 / 60 / 8;
}
BENCHMARK(BM_CanvasDragStepAtZoom2)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
