#include "ViewTestSupport.h"

#include "ImageCompare.h"
#include "LayerRenderer.h"
#include "Window.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const Color kRed = Color::deviceRGB(1, 0, 0);
const Color kBlue = Color::deviceRGB(0, 0, 1);

LayerPtr coloredLayer(const Rect &frame, const Color &color)
{
    const LayerPtr layer = Layer::create();
    layer->setFrame(frame);
    layer->setBackgroundColor(color);
    return layer;
}

} // namespace

struct RowsCase
{
    bool flipped;
    int firstRow;
    int lastRow;
};

inline void PrintTo(const RowsCase &c, std::ostream *os)
{
    *os << (c.flipped ? "flipped" : "unflipped");
}

class CaptureRows : public testing::TestWithParam<RowsCase>
{
};

TEST_P(CaptureRows, PlaceTheSubviewByTheSuperviewsOrientation)
{
    ColorView super(Rect(0, 0, 100, 100), Color::clear(), GetParam().flipped);
    super.addSubview(new ColorView(Rect(10, 10, 20, 20), kRed));
    const Image image = super.capture(super.bounds(), 1);
    ASSERT_EQ(image.pixelsWide(), 100);
    ASSERT_EQ(image.pixelsHigh(), 100);
    EXPECT_EQ(opaqueRows(image, 20), std::make_pair(GetParam().firstRow, GetParam().lastRow));
    EXPECT_EQ(opaqueColumns(image, GetParam().firstRow), std::make_pair(10, 29));
    EXPECT_EQ(pixel(image, 15, GetParam().firstRow), QColor(255, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Orientation, CaptureRows,
                         testing::Values(RowsCase{false, 70, 89}, RowsCase{true, 10, 29}));

TEST(Capture, DrawsTheWholeTreeOnceAtTheScaleAskedFor)
{
    ColorView root(Rect(50, 50, 40, 20), Color::white());
    auto *shown = new ColorView(Rect(0, 0, 10, 10), kRed);
    auto *hidden = new ColorView(Rect(10, 0, 10, 10), kBlue);
    auto *hiddenChild = new ColorView(Rect(0, 0, 5, 5), kBlue);
    auto *outside = new ColorView(Rect(35, 15, 20, 20), kBlue); // sticks out of the root
    hidden->addSubview(hiddenChild);
    hidden->setHidden(true);
    root.addSubview(shown);
    root.addSubview(hidden);
    root.addSubview(outside);

    const Image image = root.capture(Rect(0, 0, 40, 20), 2);
    EXPECT_EQ(image.size(), (Size{40, 20}));
    EXPECT_EQ(image.pixelsWide(), 80);
    EXPECT_EQ(image.pixelsHigh(), 40);
    EXPECT_EQ(pixel(image, 5, 35), QColor(255, 0, 0));      // the red square at the lower left
    EXPECT_EQ(pixel(image, 25, 35), QColor(255, 255, 255)); // the hidden subtree draws nothing
    EXPECT_EQ(pixel(image, 75, 5), QColor(0, 0, 255));
    EXPECT_EQ(hiddenChild->draws, 0);
    EXPECT_EQ(shown->draws, 1);
    EXPECT_EQ(shown->lastDirtyRect, shown->bounds());
    EXPECT_FALSE(shown->needsDisplay());

    // A sub-rect, and the part of a subview beyond its superview's bounds is cut off.
    const Image part = root.capture(Rect(30, 10, 20, 20), 1);
    EXPECT_EQ(pixel(part, 7, 12), QColor(0, 0, 255));
    EXPECT_EQ(pixel(part, 15, 12).alpha(), 0);
}

TEST(Capture, OpacityAppliesToTheComposedSubtree)
{
    View root(Rect(0, 0, 30, 10));
    auto *group = new View(Rect(0, 0, 30, 10));
    group->addSubview(new ColorView(Rect(0, 0, 20, 10), kRed));
    group->addSubview(new ColorView(Rect(10, 0, 20, 10), kBlue));
    group->setAlphaValue(0.5);
    root.addSubview(group);
    const Image image = root.capture(root.bounds(), 1);
    EXPECT_NEAR(pixel(image, 15, 5).alpha(), 128, 2); // not 0.75: the overlap is composed first
    EXPECT_NEAR(pixel(image, 15, 5).blue(), 255, 2);
    // The captured view's own opacity is not applied.
    EXPECT_EQ(pixel(group->capture(group->bounds(), 1), 15, 5), QColor(0, 0, 255));
}

TEST(Capture, PlainLayersInterleaveWithSubviewsAndFollowZPosition)
{
    View root(Rect(0, 0, 30, 10));
    auto *red = new ColorView(Rect(0, 0, 20, 10), kRed);
    root.addSubview(red);
    const LayerPtr blue = coloredLayer(Rect(10, 0, 20, 10), kBlue);
    root.layer()->addSublayer(blue);
    EXPECT_EQ(pixel(root.capture(root.bounds(), 1), 15, 5), QColor(0, 0, 255));
    root.layer()->insertSublayerBelow(blue, red->layer());
    EXPECT_EQ(pixel(root.capture(root.bounds(), 1), 15, 5), QColor(255, 0, 0));
    blue->setZPosition(1);
    EXPECT_EQ(pixel(root.capture(root.bounds(), 1), 15, 5), QColor(0, 0, 255));
}

struct GravityCase
{
    ContentsGravity gravity;
    int firstColumn;
    int lastColumn;
    int firstRow;
    int lastRow;
};

inline void PrintTo(const GravityCase &c, std::ostream *os)
{
    *os << "gravity " << int(c.gravity);
}

class ContentsGravityTest : public testing::TestWithParam<GravityCase>
{
};

TEST_P(ContentsGravityTest, FitsThePictureIntoTheBounds)
{
    QImage green(10, 10, QImage::Format_ARGB32_Premultiplied);
    green.fill(QColor(0, 255, 0));
    View root(Rect(0, 0, 40, 20));
    const LayerPtr layer = Layer::create();
    layer->setFrame(Rect(0, 0, 40, 20));
    layer->setContents(Image::fromQImage(green));
    layer->setContentsGravity(GetParam().gravity);
    root.layer()->addSublayer(layer);
    const Image image = root.capture(root.bounds(), 1);
    EXPECT_EQ(opaqueColumns(image, 10), std::make_pair(GetParam().firstColumn, GetParam().lastColumn));
    EXPECT_EQ(opaqueRows(image, 20), std::make_pair(GetParam().firstRow, GetParam().lastRow));
}

INSTANTIATE_TEST_SUITE_P(Gravities, ContentsGravityTest, testing::Values(
    GravityCase{ContentsGravity::Resize, 0, 39, 0, 19},
    GravityCase{ContentsGravity::ResizeAspect, 10, 29, 0, 19},
    GravityCase{ContentsGravity::Center, 15, 24, 5, 14}));

TEST(Capture, ShadowIsCastOutsideTheBoundsByTheComposedSubtree)
{
    View root(Rect(0, 0, 100, 100));
    auto *shadowed = new View(Rect(30, 40, 40, 40)); // draws nothing itself
    shadowed->addSubview(new ColorView(Rect(0, 0, 40, 40), kBlue));
    Layer *layer = shadowed->layer();
    layer->setShadowColor(Color::black());
    layer->setShadowOpacity(1);
    layer->setShadowRadius(4);
    layer->setShadowOffset(Size{0, -10});
    root.addSubview(shadowed);

    // Still clipping to its bounds: no shadow outside.
    Image image = root.capture(root.bounds(), 1);
    EXPECT_EQ(pixel(image, 50, 65).alpha(), 0);

    layer->setMasksToBounds(false);
    image = root.capture(root.bounds(), 1);
    // The view covers rows 20..59; the shadow lies 10 points lower, blurred at its edges.
    EXPECT_EQ(pixel(image, 50, 40), QColor(0, 0, 255));
    EXPECT_GT(pixel(image, 50, 64).alpha(), 200); // inside the moved shadow, below the view
    EXPECT_EQ(pixel(image, 50, 64).blue(), 0);
    EXPECT_GT(pixel(image, 50, 70).alpha(), 40);  // its blurred lower edge
    EXPECT_LT(pixel(image, 50, 70).alpha(), 220);
    EXPECT_EQ(pixel(image, 50, 85).alpha(), 0);
    EXPECT_LT(pixel(image, 50, 16).alpha(), 10);  // above: the shadow went down
    EXPECT_EQ(layer->shadowRadius(), 4);
    EXPECT_EQ(layer->shadowOffset(), (Size{0, -10}));

    // The shadow of the captured view itself is part of its picture.
    const Image own = shadowed->capture(Rect(-10, -20, 60, 70), 1);
    EXPECT_GT(pixel(own, 30, 55).alpha(), 200);
}

namespace {

// A view with a shadow whose content reaches 10 points beyond its bounds (the red part), at
// (50, 40) in a 200 x 150 window, optionally masked.
struct ShadowedScene
{
    Window window{Rect(0, 0, 200, 150)};
    View *shadowed = new View(Rect(50, 40, 90, 60));

    explicit ShadowedScene(bool masked, const Color &color = Color::deviceRGB(0.9, 0.9, 0.95, 0.85))
    {
        window.setContentView(new View(Rect(0, 0, 200, 150)));
        Layer *layer = shadowed->layer();
        layer->setMasksToBounds(false);
        layer->setShadowColor(Color::deviceRGB(0.1, 0, 0.3));
        layer->setShadowOpacity(0.8);
        layer->setShadowRadius(6);
        layer->setShadowOffset(Size{3, -4});
        shadowed->addSubview(new ColorView(Rect(0, 0, 90, 60), color));
        shadowed->addSubview(new ColorView(Rect(70, 45, 30, 25), kRed));
        if (masked) {
            const LayerPtr mask = coloredLayer(Rect(-10, 15, 80, 70), Color::deviceRGB(0, 0, 0, 0.6));
            mask->setCornerRadius(12);
            layer->setMask(mask);
        }
        window.contentView()->addSubview(shadowed);
    }

    // The window as its host draws it, at 2 pixels per point.
    QImage drawn() const
    {
        QImage target(400, 300, QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::transparent);
        LayerRenderer::renderWindow(target, window, 2, Point());
        return target;
    }
};

struct CutCase
{
    const char *name;
    Rect rect; // in the shadowed view's bounds
    bool masked;
};

inline void PrintTo(const CutCase &c, std::ostream *os)
{
    *os << c.name;
}

class CaptureOfAShadowedView : public testing::TestWithParam<CutCase>
{
};

} // namespace

// The captured view's own shadow and mask are composited as a window composites them, and the
// picture shows exactly its rect of that, whether the rect leaves out content that casts a
// shadow into it or reaches beyond everything drawn. (The rects keep all content within the
// shadow's reach, 13.5 points here: content further out casts nothing into the picture, so
// the picture's blur is made of the same blocks as the window's.)
TEST_P(CaptureOfAShadowedView, IsThePartOfTheWindowItCovers)
{
    const ShadowedScene scene(GetParam().masked);
    const Rect r = GetParam().rect;
    const QImage shot = scene.shadowed->capture(r, 2).qimage();
    const QRect inWindow(int((50 + r.origin.x) * 2), int((150 - 40 - maxY(r)) * 2), int(r.size.width * 2),
                         int(r.size.height * 2));
    const QString difference = imagecompare::firstDifference(shot, scene.drawn().copy(inWindow));
    EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rects, CaptureOfAShadowedView,
                         testing::Values(CutCase{"bounds", Rect(0, 0, 90, 60), false},
                                         CutCase{"beyond the shadow", Rect(-30, -30, 160, 130), false},
                                         CutCase{"inset", Rect(5, 5, 85, 58), false},
                                         CutCase{"masked bounds", Rect(0, 0, 90, 60), true},
                                         CutCase{"masked beyond", Rect(-30, -30, 160, 130), true}));

// Compositing reuses its offscreen pixels from one picture to the next: a small picture taken
// after a large one of other colours is the one taken before it.
TEST(Capture, AComposedPictureShowsNothingOfTheOneBefore)
{
    const ShadowedScene small(false);
    const Rect part(10, 10, 40, 30);
    const QImage first = small.shadowed->capture(part, 2).qimage();
    const ShadowedScene large(true, Color::deviceRGB(0.2, 0.7, 0.1));
    large.shadowed->capture(Rect(-40, -40, 200, 160), 3);
    large.drawn();
    const QImage again = small.shadowed->capture(part, 2).qimage();
    const QString difference = imagecompare::firstDifference(again, first);
    EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
}

TEST(Capture, MaskLayerCutsTheWholeSubtree)
{
    View root(Rect(0, 0, 100, 100));
    auto *masked = new View(Rect(0, 0, 100, 100));
    masked->addSubview(new ColorView(Rect(0, 0, 100, 100), kRed));
    const LayerPtr mask = coloredLayer(Rect(0, 0, 100, 60), kBlue);
    masked->layer()->setMask(mask);
    root.addSubview(masked);

    Image image = root.capture(root.bounds(), 1);
    EXPECT_EQ(opaqueRows(image, 50), std::make_pair(40, 99));
    EXPECT_EQ(pixel(image, 50, 70), QColor(255, 0, 0));

    // The mask's alpha scales what shows; moving the mask (as a slide does) moves the cut.
    mask->setOpacity(0.5);
    mask->setPosition(Point{50, 70});
    image = root.capture(root.bounds(), 1);
    EXPECT_EQ(opaqueRows(image, 50), std::make_pair(-1, -1));
    EXPECT_NEAR(pixel(image, 50, 10).alpha(), 128, 2);
    EXPECT_EQ(pixel(image, 50, 80).alpha(), 0);
}

TEST(Capture, PerspectiveRotationAboutXDrawsATrapezoid)
{
    View root(Rect(0, 0, 100, 100));
    const LayerPtr card = coloredLayer(Rect(20, 20, 60, 60), kRed);
    Transform3D perspective;
    perspective.m34 = 0.00618;
    card->setTransform(rotate(perspective, -M_PI / 4, 1, 0, 0));
    root.layer()->addSublayer(card);

    const Image image = root.capture(root.bounds(), 1);
    const auto [top, bottom] = opaqueRows(image, 50);
    ASSERT_GE(top, 0);
    EXPECT_LT(bottom - top + 1, 50); // foreshortened from 60
    const auto topEdge = opaqueColumns(image, top + 1);
    const auto bottomEdge = opaqueColumns(image, bottom - 1);
    const int topWidth = topEdge.second - topEdge.first + 1;
    const int bottomWidth = bottomEdge.second - bottomEdge.first + 1;
    EXPECT_GT(topWidth, bottomWidth + 10); // the upper edge came nearer
    EXPECT_NEAR((topEdge.first + topEdge.second) / 2.0, 49.5, 1.0);
    EXPECT_NEAR((bottomEdge.first + bottomEdge.second) / 2.0, 49.5, 1.0);
}

TEST(Capture, SublayerTransformScalesTheContentAboutTheAnchor)
{
    View canvas(Rect(0, 0, 100, 100));
    canvas.addSubview(new ColorView(Rect(10, 10, 10, 10), kRed));
    canvas.layer()->setSublayerTransform(Transform3D::scaling(2, 2, 1));
    const Image image = canvas.capture(canvas.bounds(), 1);
    EXPECT_EQ(opaqueRows(image, 30), std::make_pair(60, 79));
    EXPECT_EQ(opaqueColumns(image, 70), std::make_pair(20, 39));
}

namespace {

// A container whose drawRect must never be needed.
class Container : public ColorView
{
public:
    using ColorView::ColorView;
    bool drawsContent() const override { return false; }
};

} // namespace

TEST(Capture, ContainersThatDrawNothingAreNeverAskedToDraw)
{
    Window window(Rect(0, 0, 100, 100));
    window.setContentView(new View(Rect(0, 0, 100, 100)));
    auto *container = new Container(Rect(0, 0, 100, 100), kRed);
    container->addSubview(new ColorView(Rect(10, 10, 20, 20), kBlue));
    container->layer()->setShadowOpacity(1);
    container->layer()->setMasksToBounds(false);
    window.contentView()->addSubview(container);

    QImage target(100, 100, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    LayerRenderer::renderWindow(target, window, 1, Point());
    const Image shot = window.contentView()->capture(window.contentView()->bounds(), 1);
    EXPECT_EQ(container->draws, 0);
    // Its sublayers and their shadow still show; nothing else of its bounds does.
    EXPECT_EQ(target.pixelColor(20, 80), QColor(0, 0, 255));
    EXPECT_EQ(pixel(shot, 20, 80), QColor(0, 0, 255));
    EXPECT_GT(pixel(shot, 20, 91).alpha(), 0); // the shadow, 3 points below
    EXPECT_EQ(pixel(shot, 80, 20).alpha(), 0);
    EXPECT_EQ(target.pixelColor(80, 20).alpha(), 0);
}
