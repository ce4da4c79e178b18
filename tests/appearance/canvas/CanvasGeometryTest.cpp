/*
 * Drives a canvas through synthetic mouse gestures and direct calls, then compares view frames,
 * the skin's nodes and the undo stack. A test shows a sample skin, sets a zoom or a selection, and
 * lets the fixture turn a content point into pointer events. Gesture distances are screen points
 * while frames, handles and cursor offsets are content points, so expected values divide a drag by
 * the zoom. The y axis runs upwards, which gives vertical offsets and top paddings their sign. The
 * undo manager and stack are shared singletons that the fixture empties after a test.
 */
#include "CanvasFixture.h"

#include "Cursor.h"
#include "NotificationCenter.h"
#include "TextAttributes.h"
#include "ZVAnimBackgroundView.h"
#include "ZVAnimImageBtn.h"
#include "ZVCandTextView.h"
#include "ZVAppearanceNotifications.h"
#include "ZVFontSizeVernierBar.h"
#include "ZVTextView.h"

#include <cmath>

namespace {

// The element indexes the canvas announces.
struct Announcements : QObject
{
    // Collects the index out of the notification's user info, in order of arrival, so a test can
    // check both which element was announced and how often.
    Announcements()
    {
        NotificationCenter::defaultCenter().addObserver(this, appearancenotification::kEditorViewSubViewSelected, nullptr,
                                                        [this](const Notification &n) {
                                                            indexes.append(n.userInfo.value(appearancenotification::kIndex).toInt());
                                                        });
    }
    QList<int> indexes;
};

// Adds up the booleans over the indexes 0 to 8. These number a three by three grid row by row from
// the bottom left: the tests take 0 as the bottom-left corner, 3 as the left middle and 8 as the
// top-right corner.
int drawnHandles(const ZVCandiEditorSelectedView *frame)
{
    int count = 0;
    for (int i = 0; i < 9; ++i)
        count += frame->drawsHandle(i);
    return count;
}

// Reads the size from the font stored in a node's style map, so the model can be compared with
// what the text view reports.
double fontSizeOf(const QVariantMap &style)
{
    return TextAttributes::fontOf(style).pointSize();
}

} // namespace

TEST_F(Canvas, ShowingASkinPutsTheWindowBesideTheMarkWithTheCursorOffset)
{
    show(sampleSkin());
    const Rect shown = canvas->candiRect();
    const Rect mark = canvas->pyRect();
    // The skin's cursor offset (3.6, 7.2) truncated: right of and below the text cursor.
    EXPECT_EQ(minX(shown) - maxX(mark), 3);
    EXPECT_EQ(minY(mark) - maxY(shown), 7);
    // The stored offset keeps its fractions although the frames show it as (3, 7); a drag later
    // replaces it with one measured from the frames.
    EXPECT_EQ(canvas->cursorOffset(), (Point{3.6, 7.2}));
    EXPECT_EQ(canvas->pinyinMarkLayer()->frame(), mark);
    // Both sit in the middle of the canvas.
    const Rect content = canvas->contentRect();
    // The tolerance of one point leaves room for frames that lie on whole points.
    EXPECT_NEAR(midX(content), midX(canvas->bounds()), 1);
    EXPECT_NEAR(midY(content), midY(canvas->bounds()), 1);
    EXPECT_TRUE(frame()->isHidden());
    EXPECT_EQ(window()->firstResponder(), canvas);
}

struct ElementCase
{
    const char *element;
    // A type value of ZVCandiEditorSelectedView, held as an int to compare with what the frame
    // reports.
    int kind;
    // How many of the nine handle positions the outline should draw.
    int handles;
};

// Runs with a pair of element case and zoom; the two value lists are combined, so 4 elements at 2
// zooms make 8 runs.
class CanvasSelection : public Canvas, public testing::WithParamInterface<std::tuple<ElementCase, float>>
{
};

TEST_P(CanvasSelection, OutlinesEachKindOfElementWithItsHandles)
{
    const auto [c, zoom] = GetParam();
    // The decoration hangs from the top-left corner (align 11) at level 4, with a left and a top
    // padding of 2.
    show(sampleSkin({decoration(QStringLiteral("deco.png"), 11, 4, padding(2, 0, 2, 0))}));
    canvas->setZoom(zoom);
    // The views exist only after the skin is shown, so the parameter carries a name that is
    // resolved to a view here.
    const QMap<QString, View *> elements{{"background", candiView()->bgView()},
                                         {"candidates", candiView()->candisView()},
                                         {"page-up", candiView()->pageUpBtn()},
                                         {"decoration", decorationView(0)}};
    View *element = elements.value(QString::fromLatin1(c.element));
    // Frames are in content points and don't change with the zoom; onScreen multiplies them when
    // the press is sent.
    const Rect r = element->frame();
    // A point of the element that no element above it covers.
    const Point at = element == candiView()->bgView() ? Point{minX(r) + 2, minY(r) + 2} : centre(r);
    // Listening starts after the skin is shown and zoomed, so the list holds just what the gesture
    // announces.
    Announcements heard;
    press(onScreen(at));
    release(onScreen(at));

    ASSERT_EQ(canvas->selectedView(), element);
    // One entry for press and release together: letting go must not announce the selection a
    // second time.
    EXPECT_EQ(heard.indexes, QList<int>{int(candiView()->subviews().indexOf(element))});
    EXPECT_EQ(canvas->selectedViewIndex(), heard.indexes.value(0));
    EXPECT_EQ(frame()->type(), c.kind);
    EXPECT_EQ(frame()->currentAntsRect(), r);
    EXPECT_EQ(frame()->antsLayer()->frame(), r);
    EXPECT_EQ(drawnHandles(frame()), c.handles);
    EXPECT_EQ(frame()->fontSizeBar()->isHidden(), c.kind != ZVCandiEditorSelectedView::CandidateText);
    // The 2.5 is half a mark's side, which puts the mark's middle on the corner.
    if (c.kind == ZVCandiEditorSelectedView::FreeResize) {
        // Centred on the corners and the edges' middles.
        EXPECT_EQ(frame()->mark(0).origin, (Point{minX(r) - 2.5, minY(r) - 2.5}));
        EXPECT_EQ(frame()->mark(8).origin, (Point{maxX(r) - 2.5, maxY(r) - 2.5}));
        // The middle of the edge is truncated to a whole point before the mark is centred on it: a
        // height of 25 gives 12, so the mark starts 9.5 above the bottom edge.
        EXPECT_EQ(frame()->mark(5).origin.y, minY(r) - 2.5 + std::trunc(float(r.size.height) / 2));
    }
    // One screen point wide whatever the zoom.
    EXPECT_DOUBLE_EQ(frame()->antsLayer()->lineWidth() * zoom, 1);
    // Widths and dashes are divided by the zoom because the layer is scaled with the canvas. At
    // zoom 2 the line is 0.5 wide and its dashes are trunc(4 / 2) = 2 content points, which show
    // as 1 and 4 on screen.
    EXPECT_EQ(frame()->antsLayer()->lineDashPattern(), (QList<double>{std::trunc(4 / zoom), std::trunc(4 / zoom)}));
}

INSTANTIATE_TEST_SUITE_P(
    Elements, CanvasSelection,
    testing::Combine(testing::Values(ElementCase{"background", ZVCandiEditorSelectedView::FreeResize, 8},
                                     ElementCase{"candidates", ZVCandiEditorSelectedView::CandidateText, 0},
                                     ElementCase{"page-up", ZVCandiEditorSelectedView::MoveOnly, 0},
                                     ElementCase{"decoration", ZVCandiEditorSelectedView::MoveOnly, 0}),
                     testing::Values(1.0f, 2.0f)));

TEST_F(Canvas, AtZoomTwoAPressHitsTheContentUnderThePointer)
{
    show(sampleSkin());
    canvas->setZoom(2);
    View *pageDown = candiView()->pageDownBtn();
    const Point p = centre(pageDown->frame());
    // Twice the point is no element at all: the pointer is divided by the zoom.
    View *unzoomed = nullptr;
    // Takes a content point, so passing the zoomed one imitates a press whose position was not
    // divided.
    canvas->wholeRectAndTouchedView(onScreen(p), &unzoomed);
    // Guards the test's meaning: if the undivided point also hit the button, the press below would
    // succeed even without the division.
    ASSERT_NE(unzoomed, pageDown);
    press(onScreen(p));
    release(onScreen(p));
    EXPECT_EQ(canvas->selectedView(), pageDown);
    // The lookup itself works in content points, whatever the zoom.
    EXPECT_EQ(canvas->touchedViewAtPoint(p), pageDown);
}

// Both pictures are centred (align 22), so the middle of the lower one is covered by the upper
// one.
TEST_F(Canvas, OfOverlappingElementsTheOneOnTopIsSelected)
{
    show(sampleSkin({decoration(QStringLiteral("wide.png"), 22, 5), decoration(QStringLiteral("deco.png"), 22, 4)}));
    // Level 5 lies above level 4, whatever the list's order.
    View *top = decorationView(0);
    // Without an overlap the press below would not tell the stacking order apart from plain hit
    // testing.
    ASSERT_TRUE(intersectsRect(top->frame(), decorationView(1)->frame()));
    press(onScreen(centre(decorationView(1)->frame())));
    EXPECT_EQ(canvas->selectedView(), top);
}

TEST_F(Canvas, ADecorationDraggedAtZoomTwoMovesByHalfThePointerInOneUndoStep)
{
    show(sampleSkin({decoration(QStringLiteral("deco.png"), 11, 4, padding(2, 0, 2, 0))}));
    canvas->setZoom(2);
    View *deco = decorationView(0);
    const QSharedPointer<ZVImageLayerNode> node = skin->charNodesArr().first();
    const Rect before = deco->frame();
    const Rect bg = candiView()->bgView()->frame();
    const Point offsetBefore = skin->bgNode()->cursorOffset();
    // Selected beforehand, so that the press takes hold of the selection and the gesture is a
    // drag.
    canvas->selectView(deco);

    dragContent(centre(before), 10, 5);

    // (10, 5) screen points are (5, 2.5) points of the skin; the frame keeps whole points.
    const Rect after(before.origin.x + 5, std::trunc(before.origin.y + 2.5), 8, 8);
    EXPECT_EQ(deco->frame(), after);
    EXPECT_EQ(frame()->currentAntsRect(), after);
    // Written back as Part of the model: still top-left, the paddings from the background's
    // left and top edges.
    EXPECT_EQ(node->align(), 11);
    // The left padding of 2 grows by the 5 points moved, to 7. The top padding is taken from the
    // upper edges, so it shrinks when the picture rises.
    EXPECT_EQ(node->padding()->leftPadding(), qint64(minX(after) - minX(bg)));
    EXPECT_EQ(node->padding()->topPadding(), qint64(maxY(bg) - maxY(after)));
    // A gesture writes the canvas's cursor offset back as well, even when the picture is what
    // moved.
    EXPECT_EQ(skin->bgNode()->cursorOffset(), canvas->cursorOffset());

    undo()->undo();
    EXPECT_EQ(node->padding()->leftPadding(), 2);
    EXPECT_EQ(node->padding()->topPadding(), 2);
    EXPECT_EQ(deco->frame(), before);
    // Paddings and offset come back with the same undo, so they must lie in one segment of the
    // stack.
    EXPECT_EQ(skin->bgNode()->cursorOffset(), offsetBefore);
    // Nothing is left over: zooming and selecting recorded no steps of their own.
    EXPECT_EQ(stack()->count(), 0);
}

TEST_F(Canvas, ResizingTheBackgroundStopsAtItsPictureSize)
{
    show(sampleSkin());
    View *bg = candiView()->bgView();
    // The marks belong to the outline of the selected view, so a view has to be selected before
    // its handles can be dragged.
    canvas->selectView(bg);
    const Rect before = bg->frame();
    // The bottom-left handle far inwards: the top and right edges stay, the picture's 60 x 40
    // is the least.
    dragContent(centre(frame()->mark(0)), 1000, 1000);
    // The origin follows from the fixed top-right corner: with the right edge at 200 the least
    // width of 60 puts the left edge at 140. A drag past the limit must not push the far edges
    // along.
    EXPECT_EQ(bg->frame(), Rect(maxX(before) - 60, maxY(before) - 40, 60, 40));
    // The left-middle handle outwards: the background grows to the left.
    canvas->selectView(bg);
    const Rect small = bg->frame();
    dragContent(centre(frame()->mark(3)), -30, 0);
    // Origin and width change by the same 30 points in opposite directions, which keeps the right
    // edge in place; a middle handle leaves the height alone.
    EXPECT_EQ(bg->frame(), Rect(minX(small) - 30, minY(small), small.size.width + 30, small.size.height));
}

TEST_F(Canvas, TheWindowAndTheMarkFollowThePointerInContentPoints)
{
    show(sampleSkin());
    const Point start = canvas->cursorOffset();
    ASSERT_EQ(start, (Point{3.6, 7.2}));
    // Beside the window, inside its outer border: a window drag. The offset is measured from
    // the frames: the skin's (3, 7), truncated as shown, moved by (30, -10).
    const Rect shown = canvas->candiRect();
    dragContent(Point{maxX(shown) + 5, midY(shown)}, 30, 10);
    // The offset counts downwards while y runs upwards: raising the window by 10 turns a gap of 7
    // into -3.
    EXPECT_EQ(canvas->cursorOffset(), (Point{33, -3}));
    EXPECT_EQ(skin->bgNode()->cursorOffset(), canvas->cursorOffset());

    canvas->setZoom(2);
    const Point zoomed = canvas->cursorOffset();
    const Rect movedWindow = canvas->candiRect();
    dragContent(Point{maxX(movedWindow) + 5, midY(movedWindow)}, 60, 20);
    // At zoom 2 the (60, 20) on screen are (30, 10) content points, again with the vertical sign
    // turned.
    EXPECT_EQ(canvas->cursorOffset(), (Point{zoomed.x + 30, zoomed.y - 10}));

    // The mark too moves by the pointer's distance divided by the zoom.
    const Point markStart = canvas->cursorOffset();
    const Rect mark = canvas->pyRect();
    dragContent(centre(mark), 20, 0);
    EXPECT_EQ(canvas->pyRect(), offsetRect(mark, 10, 0));
    EXPECT_EQ(canvas->pinyinMarkLayer()->frame(), canvas->pyRect());
    // The offset runs from the mark to the window, so moving the mark right by 10 narrows it by
    // 10, the opposite of moving the window.
    EXPECT_EQ(canvas->cursorOffset(), (Point{markStart.x - 10, markStart.y}));
}

// Moving the window and moving the mark both end in a changed cursor offset, so undo has to know
// which of the two to put back. The offset goes from (3, 7) as shown to (33, -3) and then (23,
// -3); the frames are compared because the offset alone can't tell the cases apart.
TEST_F(Canvas, UndoMovesBackWhatTheGestureMoved)
{
    show(sampleSkin());
    const Rect shown = canvas->candiRect();
    const Rect mark = canvas->pyRect();
    dragContent(Point{maxX(shown) + 5, midY(shown)}, 30, 10);
    const Rect movedWindow = candiView()->bgView()->frame();
    dragContent(centre(mark), 10, 0);
    ASSERT_EQ(canvas->pyRect(), offsetRect(mark, 10, 0));

    // The mark drag's offset: the mark goes back, the window stays.
    undo()->undo();
    // Both frames are checked: shifting the window instead of the mark would restore the same
    // offset and still be wrong.
    EXPECT_EQ(canvas->pyRect(), mark);
    EXPECT_EQ(candiView()->bgView()->frame(), movedWindow);
    // The window drag's offset: the window goes back.
    undo()->undo();
    EXPECT_EQ(canvas->pyRect(), mark);
    EXPECT_EQ(canvas->candiRect(), shown);
}

// The knob travels on screen: 3 screen points per size, whatever the zoom.
struct VernierCase
{
    float zoom;
    double dx; // screen points
    // The font size expected after the drag, starting from 16.
    double size;
};

class CanvasVernier : public Canvas, public testing::WithParamInterface<VernierCase>
{
};

// Drags the knob of the size bar and expects the text view, both text styles of the node and the
// outline to agree on the new size.
TEST_P(CanvasVernier, StepsTheFontSizeByOnePerThreePointsWithinItsRange)
{
    const VernierCase c = GetParam();
    show(sampleSkin());
    canvas->setZoom(c.zoom);
    ZVCandTextView *text = candiView()->candisView();
    canvas->selectView(text);
    ZVFontSizeVernierBar *bar = frame()->fontSizeBar();
    // The knob of size 16 stands 12 screen points along the bar.
    const Rect knob = bar->vernierRect();
    // (16 - 12) x 3 = 12 points from the least size, plus 1 where the scale begins.
    ASSERT_EQ(minX(knob), 13);
    // The bar's frame is in content points but the knob's rectangle is in screen points within the
    // bar, so only the knob's part is divided by the zoom.
    const Point onKnob{minX(bar->frame()) + midX(knob) / c.zoom, minY(bar->frame()) + midY(knob) / c.zoom};
    dragContent(onKnob, c.dx, 0);

    EXPECT_DOUBLE_EQ(text->fontSize(), c.size);
    EXPECT_DOUBLE_EQ(fontSizeOf(skin->candLayerNode()->style()), c.size);
    EXPECT_DOUBLE_EQ(fontSizeOf(skin->candLayerNode()->hotStyle()), c.size);
    // A new size changes the text's layout, and the view's frame has to follow or the outline
    // would no longer fit.
    EXPECT_EQ(text->frame().size, text->layoutRect().size);
    EXPECT_EQ(frame()->currentAntsRect(), text->frame());

    undo()->undo();
    EXPECT_DOUBLE_EQ(fontSizeOf(skin->candLayerNode()->style()), 16);
    EXPECT_DOUBLE_EQ(text->fontSize(), 16);
}

// From 16, a drag of 9 gives 9 / 3 = 3 sizes more at either zoom, and 18 gives 6. A drag of 8
// gives 2.67, of which 2 whole steps count. The drags of 1000 run into the ends of the range, 96
// and 12.
INSTANTIATE_TEST_SUITE_P(Steps, CanvasVernier,
                         testing::Values(VernierCase{1, 9, 19}, VernierCase{2, 9, 19}, VernierCase{2, 18, 22},
                                         VernierCase{1, 8, 18},
                                         VernierCase{1, 1000, 96}, VernierCase{2, -1000, 12}));

TEST_F(Canvas, TheHandToolPansAndChangesNothing)
{
    show(sampleSkin());
    canvas->setZoom(3);
    // Switching editing off is what turns the pointer into the hand.
    canvas->setEditable(false);
    ClipView *clip = host->clipView();
    clip->scrollToPoint(Point{100, 100});
    const Point offset = canvas->cursorOffset();
    EXPECT_EQ(window()->cursorAt(Point{10, 10}), CursorShape::OpenHand);

    // The middle of the visible part keeps the fixture's press from scrolling first, which would
    // spoil the expected origin.
    const Point at = centre(canvas->visibleRect());
    press(at);
    EXPECT_EQ(cursor::pushed(), CursorShape::ClosedHand);
    drag(Point{at.x - 20, at.y - 30});
    // The pointer moves by (-20, -30), so the origin goes from (100, 100) to (120, 130).
    release(Point{at.x - 20, at.y - 30});
    // The canvas follows the pointer: its origin moves the other way.
    EXPECT_EQ(clip->visibleOrigin(), (Point{120, 130}));
    // The closed hand pushed by the press has to be popped by the release, or it would stay on the
    // cursor stack.
    EXPECT_FALSE(cursor::isPushed());
    EXPECT_EQ(canvas->cursorOffset(), offset);
    // Only the gesture's empty segment: undoing it costs nothing.
    EXPECT_EQ(stack()->count(), 2);
    undo()->undo();
    EXPECT_EQ(stack()->count(), 0);
    EXPECT_TRUE(frame()->isHidden());
}

TEST_F(Canvas, ZoomingKeepsTheVisibleCentre)
{
    show(sampleSkin());
    ClipView *clip = host->clipView();
    const Rect visible = canvas->visibleRect();
    const Size init = canvas->initFrame().size;
    canvas->setZoom(2);
    EXPECT_EQ(canvas->frame().size, (Size{init.width * 2, init.height * 2}));
    // The old middle is doubled and half the unzoomed canvas size taken off: a middle of 200 and a
    // width of 400 give 400 - 200 = 200.
    EXPECT_EQ(clip->visibleOrigin(), (Point{midX(visible) * 2 - init.width / 2, midY(visible) * 2 - init.height / 2}));
    EXPECT_EQ(canvas->layer()->sublayerTransform(), Transform3D::scaling(2, 2, 1));
    // The same zoom again changes nothing.
    clip->scrollToPoint(Point{10, 10});
    // The view was scrolled away first, so a repeated call that centred again would show in the
    // origin.
    canvas->setZoom(2);
    EXPECT_EQ(clip->visibleOrigin(), (Point{10, 10}));
}

TEST_F(Canvas, ContentLargerThanTheCanvasGetsAMarginAtEveryZoom)
{
    show(sampleSkin());
    const double w = canvas->contentRect().size.width;
    canvas->setZoom(2);
    // The first case fits and is just doubled. In the second the content is wider than the canvas,
    // so 55 content points are added on both sides: with w = 200 the widths are 2 x 210 = 420 and
    // 400 + 220 = 620.
    const struct {
        double initialWidth;
        double canvasWidth;
    } cases[] = {{w + 10, 2 * (w + 10)}, {w - 10, 2 * w + 2 * 2 * 55}};
    for (const auto &c : cases) {
        // The size adjustment works from the initial frame, so that is replaced before the call.
        canvas->setInitFrame(Rect(0, 0, c.initialWidth, 300));
        canvas->sizeAjust();
        EXPECT_DOUBLE_EQ(canvas->frame().size.width, c.canvasWidth) << c.initialWidth;
        EXPECT_EQ(candiView()->frame(), canvas->frame());
    }
    // Centred in content points: the margins are equal.
    canvas->centerAjust();
    const Rect content = canvas->contentRect();
    // Half the frame's width is the canvas width in content points, as the zoom is still 2.
    EXPECT_NEAR(minX(content), canvas->frame().size.width / 2 - maxX(content), 1);
}

TEST_F(Canvas, ThreeHundredDecorationsLoadDrawAndSelect)
{
    QList<QSharedPointer<ZVImageLayerNode>> many;
    // Pictures, alignments (11, 22, 33) and paddings repeat, but the levels 4 + i are all
    // different, so the stacking order is settled and the last picture lies on top.
    for (int i = 0; i < 300; ++i)
        many.append(decoration(i % 2 ? QStringLiteral("deco.png") : QStringLiteral("wide.png"), 11 + (i % 3) * 11,
                               4 + i, padding(i % 30, i % 20, i % 10, i % 5)));
    show(sampleSkin(many));
    ASSERT_EQ(candiView()->adorningViews().size(), 300);
    const QList<View *> elements = candiView()->subviews();
    // The 300 pictures and the skin's 5 fixed elements.
    ASSERT_EQ(elements.size(), 305);

    const Image shot = canvas->capture(canvas->bounds(), 1);
    EXPECT_EQ(shot.pixelsWide(), int(canvas->frame().size.width));
    for (qint32 i = 0; i < elements.size(); ++i) {
        canvas->selectCandiSubViewAtIndex(i);
        ASSERT_EQ(canvas->selectedView(), elements.at(i));
    }
    // The last one (on top) follows a drag like any other.
    View *last = elements.last();
    // The loop above ended on this element, so it is still selected and the press starts its drag.
    const Rect before = last->frame();
    dragContent(centre(before), 3, -4);
    EXPECT_EQ(last->frame(), offsetRect(before, 3, -4));
}
