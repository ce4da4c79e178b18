// Full redraw of a candidate-window-sized tree: a 600 x 120 point window holding 50 views
// (background, cells with text, buttons with pictures), one shadowed layer and 10 layers under
// running animations, drawn into a cleared picture as a host does for each frame. The budget is
// an eighth of a 60 Hz frame. BM_RedrawWindow is a frame of a running animation (views keep
// their drawings); BM_RedrawWindowAllMarked marks every view for display first, so each one
// draws again.

#include "AttributedString.h"
#include "BasicAnimation.h"
#include "GraphicsContext.h"
#include "LayerRenderer.h"
#include "TestClock.h"
#include "TextAttributes.h"
#include "View.h"
#include "Window.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>

namespace {

// Paints the panel behind the cells: a filled rounded shape, its border and a dividing line.
class BackgroundView : public View
{
public:
    using View::View;
    void drawRect(const Rect &) override
    {
        GraphicsContext *gc = GraphicsContext::current();
        gc->setFillColor(Color::deviceRGB(0.97, 0.97, 0.98));
        // The half-point inset puts the border's path on pixel centres at one pixel per point and
        // keeps it off the view's edge.
        gc->fillRoundedRect(insetRect(bounds(), 0.5, 0.5), 6, 6);
        gc->setStrokeColor(Color::grey(0.6));
        gc->strokeRoundedRect(insetRect(bounds(), 0.5, 0.5), 6, 6);
        gc->strokeLine(Point{10, 40}, Point{bounds().size.width - 10, 40});
    }
};

class CellView : public View
{
public:
    CellView(const Rect &frame, const AttributedString &text) : View(frame), m_text(text) {}
    void drawRect(const Rect &) override
    {
        GraphicsContext *gc = GraphicsContext::current();
        // An empty text selects the cheap variant, a translucent fill. One class can thus stand
        // for both the labelled and the plain cells of the scene.
        if (!m_text.string().isEmpty()) {
            m_text.drawAtPoint(*gc, Point{0, 1});
        } else {
            gc->setFillColor(Color::deviceRGB(0.2, 0.4, 0.9, 0.15));
            gc->fillRoundedRect(bounds(), 3, 3);
        }
    }

private:
    AttributedString m_text;
};

class PictureView : public View
{
public:
    PictureView(const Rect &frame, const Image &image) : View(frame), m_image(image) {}
    void drawRect(const Rect &) override { GraphicsContext::current()->drawImage(m_image, bounds()); }

private:
    Image m_image;
};

Image makePicture(int w, int h)
{
    QImage pixels(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the area around the disc must be cleared first.
    pixels.fill(Qt::transparent);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2) < w * h / 5)
                pixels.setPixelColor(x, y, QColor(40, 120, 230));
    return Image::fromQImage(pixels);
}

// Builds the tree that `redraw` draws. Members are constructed in order, so the test clock is in
// place before the window and its animations exist, and it outlives them.
struct Scene
{
    std::unique_ptr<TestClock> clock = TestClock::install();
    Window window{Rect(0, 0, 600, 120)};

    Scene()
    {
        auto *content = new View(Rect(0, 0, 600, 120));
        window.setContentView(content);
        // The candidate window with the skin's shadow, inset to leave it room.
        auto *shadowed = new View(Rect(10, 10, 580, 100));
        Layer *layer = shadowed->layer();
        // The shadow lies outside the layer's bounds, so clipping to them would cut it off.
        layer->setMasksToBounds(false);
        layer->setShadowColor(Color::black());
        layer->setShadowOpacity(0.5);
        layer->setShadowRadius(5);
        layer->setShadowOffset(Size{0, -3});
        content->addSubview(shadowed);

        shadowed->addSubview(new BackgroundView(Rect(0, 0, 580, 100)));
        const Image picture = makePicture(24, 24);
        const QVariantMap attributes{{TextAttributes::font, QVariant::fromValue(Font::systemFont(16))},
                                     {TextAttributes::foregroundColor, QVariant::fromValue(Color::black())}};
        // Starts at 2 for the shadowed view and its background. The content view is left out, as
        // it is by `findChildren`, which returns descendants only.
        int views = 2;
        for (int i = 0; i < 45; ++i, ++views) {
            // A grid of nine columns and five rows: cell 10 sits in column 1, row 1, at (74, 25).
            // The last cell ends at (566, 92), inside the 580 x 100 panel.
            const Rect frame(12 + (i % 9) * 62, 8 + (i / 9) * 17, 58, 16);
            // The first ten cells get text; the other 35 take the filled variant.
            const AttributedString text = i < 10 ? AttributedString(QString("%1.候选").arg(i + 1), attributes)
                                                 : AttributedString();
            shadowed->addSubview(new CellView(frame, text));
        }
        // Continues the count from 47, which adds three pictures at x = 480, 510 and 540.
        for (; views < 50; ++views)
            shadowed->addSubview(new PictureView(Rect(480 + (views - 47) * 30, 70, 24, 24), picture));

        // Ten marks that move for ever, as the cloud and fetch-more marks do.
        for (int i = 0; i < 10; ++i) {
            const LayerPtr mark = Layer::create();
            mark->setFrame(Rect(20 + i * 50, 60, 14, 10));
            mark->setContents(picture);
            // Fits the square picture into the 14 x 10 frame without distortion, so it appears as
            // 10 x 10.
            mark->setContentsGravity(ContentsGravity::ResizeAspect);
            BasicAnimation bob(QStringLiteral("position"));
            // A layer's position is by default its centre. The start (27 + i * 50, 65) is
            // therefore the middle of the frame set above, and the mark travels 20 points from
            // there.
            bob.setFromValue(QVariant::fromValue(Point{27.0 + i * 50, 65}));
            bob.setToValue(QVariant::fromValue(Point{27.0 + i * 50, 85}));
            bob.setDuration(0.8);
            // The number of iterations is not known beforehand. An animation that ended would
            // leave later frames with less work than earlier ones.
            bob.setRepeatCount(Animation::repeatForever);
            mark->addAnimation(bob, "bob");
            shadowed->layer()->addSublayer(mark);
        }
    }
};

void redraw(benchmark::State &state, bool markAll)
{
    const double scale = double(state.range(0));
    Scene scene;
    QImage target(int(600 * scale), int(120 * scale), QImage::Format_ARGB32_Premultiplied);
    // Collected once before the loop, so searching the tree is not timed.
    const QList<View *> views = scene.window.contentView()->findChildren<View *>();
    for (auto _ : state) {
        // A fixed step of the test clock moves the animations equally in each iteration, however
        // fast the machine runs.
        scene.clock->advance(16);
        // The marking happens inside the timed loop, so its own small cost is part of the second
        // benchmark's figure.
        if (markAll)
            for (View *v : views)
                v->setNeedsDisplay();
        // Clears the previous frame; otherwise the shadow and the translucent cells would build up
        // from one iteration to the next.
        target.fill(Qt::transparent);
        LayerRenderer::renderWindow(target, scene.window, scale, Point());
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["views"] = double(views.size());
    // About 2.08 ms. It is reported beside the measured time and is not enforced.
    state.counters["budget_ms"] = 1000.0 / 60 / 8;
}

void BM_RedrawWindow(benchmark::State &state)
{
    redraw(state, false);
}
BENCHMARK(BM_RedrawWindow)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RedrawWindowAllMarked(benchmark::State &state)
{
    redraw(state, true);
}
BENCHMARK(BM_RedrawWindowAllMarked)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
