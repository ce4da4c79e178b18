#include "ClipView.h"
#include "Cursor.h"
#include "ScrollHost.h"
#include "ViewTestSupport.h"
#include "Window.h"
#include "WindowHost.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Asks for a resize arrow over its left half.
class HalfArrowView : public ColorView
{
public:
    using ColorView::ColorView;
    std::optional<CursorShape> cursorAtPoint(Point p) const override
    {
        if (p.x < bounds().size.width / 2)
            return CursorShape::ResizeLeftRight;
        return View::cursorAtPoint(p);
    }
};

} // namespace

TEST(ClipView, ScrollsOverItsDocumentWithinItsSize)
{
    Window window(Rect(0, 0, 100, 80));
    auto *clip = new ClipView(Rect(0, 0, 100, 80));
    window.setContentView(clip);
    auto *document = new ColorView(Rect(0, 0, 300, 200));
    auto *mark = new ColorView(Rect(150, 120, 10, 10), Color::deviceRGB(1, 0, 0));
    document->addSubview(mark);
    clip->setDocumentView(document);

    const struct {
        Point asked;
        Point origin;
    } cases[] = {{{50, 40}, {50, 40}}, {{-10, 500}, {0, 120}}, {{250, -3}, {200, 0}}};
    for (const auto &c : cases) {
        clip->scrollToPoint(c.asked);
        EXPECT_EQ(clip->visibleOrigin(), c.origin) << describe(c.asked).toStdString();
        EXPECT_EQ(clip->documentVisibleRect(), Rect(c.origin, Size{100, 80}));
    }

    // Scrolled to (150, 120): the mark sits at the clip view's lower-left corner, where the
    // pointer finds it and the picture shows it.
    clip->scrollToPoint(Point{150, 120});
    EXPECT_EQ(clip->hitTest(Point{5, 5}), mark);
    EXPECT_EQ(mark->convertPointToView(Point(), nullptr), (Point{0, 0}));
    const Image shot = clip->capture(clip->bounds(), 1);
    EXPECT_EQ(pixel(shot, 5, 75), QColor(255, 0, 0));
    EXPECT_EQ(pixel(shot, 15, 75).alpha(), 0);

    // A document that shrinks pulls the origin back into range, and the handler hears of it.
    int changes = 0;
    clip->setChangeHandler([&changes] { ++changes; });
    document->setFrame(Rect(0, 0, 120, 90));
    EXPECT_EQ(clip->visibleOrigin(), (Point{20, 10}));
    EXPECT_GE(changes, 1);
}

TEST(ScrollHost, ScrollBarsAndClipViewMoveTogether)
{
    ScrollHost scroll;
    scroll.resize(200, 150);
    auto *document = new ColorView(Rect(0, 0, 600, 500));
    scroll.setDocumentView(document);
    scroll.show();
    QApplication::processEvents();
    ClipView *clip = scroll.clipView();
    const Size view = clip->bounds().size;
    ASSERT_GT(view.width, 100);
    EXPECT_EQ(scroll.horizontalScrollBar()->maximum(), int(600 - view.width));
    EXPECT_EQ(scroll.verticalScrollBar()->maximum(), int(500 - view.height));
    // The view starts at the document's lower-left corner: the vertical bar, counting from
    // the top, at its end.
    EXPECT_EQ(scroll.verticalScrollBar()->value(), scroll.verticalScrollBar()->maximum());

    scroll.verticalScrollBar()->setValue(0);
    EXPECT_EQ(clip->visibleOrigin().y, 500 - view.height);
    clip->scrollToPoint(Point{40, 0});
    EXPECT_EQ(scroll.horizontalScrollBar()->value(), 40);
    EXPECT_EQ(scroll.verticalScrollBar()->value(), scroll.verticalScrollBar()->maximum());

    // A document that fits needs no scrolling; the view keeps its size.
    document->setFrame(Rect(0, 0, 50, 50));
    EXPECT_FALSE(scroll.horizontalScrollBar()->isEnabled());
    EXPECT_FALSE(scroll.verticalScrollBar()->isEnabled());
    EXPECT_EQ(clip->bounds().size, view);
    EXPECT_EQ(clip->visibleOrigin(), (Point{0, 0}));
}

TEST(ViewFrame, ChangesAreReportedToObservers)
{
    ColorView view(Rect(0, 0, 10, 10));
    QList<Rect> seen;
    KVObservation observation = kvo::observe(&view, QStringLiteral("frame"), KVONew,
                                             [&seen](const KVChange &c) { seen.append(c.newValue.value<Rect>()); });
    view.setFrame(Rect(0, 0, 10, 10));
    view.setFrameOrigin(Point{3, 4});
    view.setFrameSize(Size{5, 6});
    EXPECT_EQ(seen, (QList<Rect>{Rect(3, 4, 10, 10), Rect(3, 4, 5, 6)}));
}

TEST(Cursors, TheViewUnderThePointerChoosesTheShape)
{
    Window window(Rect(0, 0, 100, 100));
    window.setContentView(new ColorView(Rect(0, 0, 100, 100)));
    auto *hand = new ColorView(Rect(0, 50, 100, 50));
    hand->setCursor(CursorShape::OpenHand);
    auto *inner = new ColorView(Rect(10, 10, 20, 20)); // no shape of its own
    hand->addSubview(inner);
    window.contentView()->addSubview(hand);
    auto *arrows = new HalfArrowView(Rect(0, 0, 100, 50));
    window.contentView()->addSubview(arrows);

    const struct {
        Point at;
        CursorShape shape;
    } cases[] = {{{80, 80}, CursorShape::OpenHand},
                 {{15, 65}, CursorShape::OpenHand},
                 {{20, 20}, CursorShape::ResizeLeftRight},
                 {{70, 20}, CursorShape::Arrow}};
    for (const auto &c : cases)
        EXPECT_EQ(window.cursorAt(c.at), c.shape) << describe(c.at).toStdString();

    // On screen the host shows it after a move, and a pushed shape stands over everything.
    WindowHost host(&window);
    host.show();
    QTest::mouseMove(&host, QPoint(80, 20)); // window (80, 80)
    EXPECT_EQ(host.cursor().shape(), Qt::OpenHandCursor);
    QTest::mouseMove(&host, QPoint(20, 80)); // window (20, 20)
    EXPECT_EQ(host.cursor().shape(), Qt::SizeHorCursor);

    cursor::push(CursorShape::ClosedHand);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ClosedHandCursor);
    EXPECT_EQ(cursor::pushed(), CursorShape::ClosedHand);
    cursor::pop();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(cursor::isPushed());
}
