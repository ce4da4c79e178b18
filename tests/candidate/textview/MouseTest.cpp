/*
 * Sends mouse events through a window to a candidate view and reads the outcome from the logs of a
 * fake model and a fake delegate. A layout has to come before any event, because the points to
 * click are taken from the cell rects it produced. The views around the candidate view note
 * presses and releases, which shows whether an event was used up or passed on. The drag tests
 * replace the drag session with a function that ends at a chosen point, so no real drag is run.
 */
#include "CandidateFakes.h"

#include "MouseEvent.h"
#include "TestClock.h"
#include "Window.h"

#include <gtest/gtest.h>

namespace {

// Notes the mouse events that reach it.
class RecordingView : public View
{
public:
    using View::View;
    QStringList events;
    // Neither override calls the base class, so an event noted here is not handed on by this view.
    void mouseDown(const MouseEvent &) override { events << "down"; }
    void mouseUp(const MouseEvent &) override { events << "up"; }
};

// A window whose content view holds a candidate window view (`frame`), which holds the
// candidate text view at (20, 10) and a sibling to its right.
class CandidateMouse : public testing::Test
{
protected:
    Window window{Rect(100, 100, 500, 120)};
    RecordingView *content = new RecordingView(Rect(0, 0, 500, 120));
    RecordingView *candidateWindow = new RecordingView(Rect(0, 0, 480, 100));
    View *sibling = new View(Rect(400, 10, 60, 40));
    FakeDataSource model;
    FakeDelegate owner;
    ZVCandTextView *view = new ZVCandTextView(Rect(20, 10, 360, 40));
    std::unique_ptr<TestClock> clock = TestClock::install();

    void SetUp() override
    {
        window.setContentView(content);
        content->addSubview(candidateWindow);
        candidateWindow->addSubview(view);
        candidateWindow->addSubview(sibling);
        view->setDataSource(&model);
        view->setDelegate(&owner);
        view->setCandiStyle(normalStyle(), hotStyle());
        // Twelve candidates on pages of five: a selection of 5 or 7 puts the view on the second
        // page, where cell and absolute indexes differ.
        for (int i = 0; i < 12; ++i)
            model.list << QStringLiteral("c%1").arg(i);
    }
    void TearDown() override
    {
        // The window is declared before the model and the delegate, so it is destroyed after them.
        // Clearing both pointers keeps the view from reaching objects that are already gone.
        view->setDataSource(nullptr);
        view->setDelegate(nullptr);
    }
    // As an engine does: the view takes the laid-out rect's size.
    void layout()
    {
        // updateCandidates() picks the page and candiLayout() builds its rects, so the order is
        // fixed. Picking the page also logs paging flags to the delegate; the log is cleared last
        // so that tests see just what the mouse caused.
        view->updateCandidates();
        view->setFrameSize(view->candiLayout().size);
        owner.log.clear();
    }
    // The middle of cell i in window coordinates.
    Point cellPoint(int i) const
    {
        const Rect r = view->candRect(i);
        return view->convertPointToView(Point{midX(r), midY(r)}, nullptr);
    }
    Point inView(Point p) const { return view->convertPointToView(p, nullptr); }
    void send(MouseEvent::Type type, Point p) { window.sendEvent(MouseEvent(type, p, &window)); }
    void click(Point p)
    {
        send(MouseEvent::Type::MouseDown, p);
        send(MouseEvent::Type::MouseUp, p);
    }
};

TEST_F(CandidateMouse, AClickOnACellSelectsItsAbsoluteIndexAndStopsThere)
{
    model.selected = 7;
    layout();
    // Candidate 7 puts the start of the page at 5, so cell 2 is candidate 5 + 2 = 7.
    click(cellPoint(2));
    EXPECT_EQ(owner.log, QStringList{"select 7"});
    EXPECT_EQ(candidateWindow->events, QStringList{"down"}) << "the press goes on, the click does not";

    candidateWindow->events.clear();
    owner.log.clear();
    const Rect last = view->candRect(4);
    click(inView(Point{maxX(last) + 5, midY(last)}));
    EXPECT_TRUE(owner.log.isEmpty());
    EXPECT_EQ(candidateWindow->events, (QStringList{"down", "up"})) << "between cells it goes on";
}

TEST_F(CandidateMouse, PointsOnEitherAxisLieInNoCell)
{
    layout();
    const Rect first = view->candRect(0);
    ASSERT_EQ(first.origin.y, -1);
    // The cell starts at y = -1, so 0 lies within its rect and is still refused: a coordinate of 0
    // counts as no position.
    EXPECT_EQ(view->pointToCandidateIdx(Point{midX(first), 0}), -1);
    EXPECT_EQ(view->pointToCandidateIdx(Point{midX(first), 1}), 0);
    EXPECT_EQ(view->pointToCandidateIdx(Point{}), -1);
}

TEST_F(CandidateMouse, TheFixFirstMarkAddsTheCandidate)
{
    model.selected = 5;
    layout();
    // The index is a cell on the page, and it is used up by the layout that follows, which leaves
    // the mark's rect behind. With the page starting at 5, cell 1 is reported as candidate 6.
    view->setFixingFirstIdx(1);
    layout();
    const Rect mark = view->fixingFirstRect();
    click(inView(Point{midX(mark), midY(mark)}));
    EXPECT_EQ(model.log.filter("FixFirst"), QStringList{"addFixFirst 6"});
    // The log holds no "select": the mark is tested before the cell beneath it. The hovered index
    // is dropped too, so the next hover asks the model again.
    EXPECT_EQ(owner.log, QStringList{"refresh"});
    EXPECT_EQ(view->lastHoveredIdx(), -1);
}

TEST_F(CandidateMouse, TipStyleOneOpensEveryEmojiTipFromTheMark)
{
    model.emojiTipCells = {0, 2};
    view->setFetchMoreActionStyle(1);
    layout();
    const Rect mark = view->fetchMoreMarkRect(1);
    // The click lands on the mark of cell 0 but opens the tips of cells 0 and 2 alike.
    click(inView(Point{midX(mark), midY(mark)}));
    EXPECT_EQ(owner.log, (QStringList{"showTip 0", "showTip 2"}));

    owner.log.clear();
    // No new layout is needed, since the style is read when the click arrives. The same point now
    // counts as part of cell 0.
    view->setFetchMoreActionStyle(0);
    click(inView(Point{midX(mark), midY(mark)}));
    EXPECT_EQ(owner.log, QStringList{"select 0"}) << "with style 0 the click selects";
}

TEST_F(CandidateMouse, HoverOpensTipsAndLeavingClosesThemAndLowersTheCell)
{
    model.withTips = {1};
    model.removable = {1};
    layout();
    const double height = view->frame().size.height;
    send(MouseEvent::Type::MouseMoved, cellPoint(1));
    ASSERT_EQ(owner.log, QStringList{"showTip 1"});
    // The tip covers the cell's text without its label, on the screen.
    const Rect cell = view->candRect(1);
    const AttributedString text = view->candLayer(1)->string();
    // The range covers the label "2.". With a label 14 wide in a text 40 wide, the tip's rect
    // starts 14 into the cell and is 26 wide.
    const double labelWidth = text.sizeOfRange(TextRange{0, 2}).width;
    EXPECT_EQ(owner.tipRects.value(0),
              view->convertRectToScreen(Rect(cell.origin.x + labelWidth, cell.origin.y,
                                             text.size().width - labelWidth, cell.size.height)));
    // The rise is animated, so the clock has to run past its end before the frames are compared.
    // The same holds for the way down after the exit.
    clock->advance(300);
    EXPECT_EQ(view->candLayer(1)->frame().origin.y, cell.origin.y + view->floatOffsetY()) << "a removable cell rises";
    EXPECT_EQ(view->frame().size.height, height + view->floatOffsetY()) << "and the view grows to hold it";

    owner.log.clear();
    view->mouseExited(MouseEvent(MouseEvent::Type::MouseExited, Point{}, &window));
    EXPECT_EQ(owner.log, QStringList{"closeTip 1"});
    EXPECT_EQ(view->onMarkedIdx(), -1);
    EXPECT_EQ(view->lastHoveredIdx(), -1);
    clock->advance(300);
    EXPECT_EQ(view->candLayer(1)->frame(), cell);
}

// Leaving the view forgets the cell last asked about, with or without a tip open and with
// either tip style: coming back to it asks again.
TEST_F(CandidateMouse, LeavingTheViewForgetsTheHoveredCell)
{
    for (const qint32 style : {0, 1}) {
        SCOPED_TRACE(style);
        view->setFetchMoreActionStyle(style);
        layout();
        // Both rounds start from no hovered cell, so the second does not inherit anything from the
        // first.
        view->setLastHoveredIdx(-1);
        send(MouseEvent::Type::MouseMoved, cellPoint(2));
        if (style == 0)
            EXPECT_EQ(view->lastHoveredIdx(), 2);
        else
            view->setLastHoveredIdx(2); // style 1 leaves fix-first hovering to clicks
        view->mouseExited(MouseEvent(MouseEvent::Type::MouseExited, Point{}, &window));
        EXPECT_EQ(view->lastHoveredIdx(), -1);
    }
    // Cell 2 was the last one hovered before the exit. Had its index been kept, this move would
    // count as staying in the cell and no question would be logged.
    model.log.clear();
    view->setFetchMoreActionStyle(0);
    send(MouseEvent::Type::MouseMoved, cellPoint(2));
    EXPECT_EQ(model.log.filter("canFixFirst"), QStringList{"canFixFirst 2"});
}

TEST_F(CandidateMouse, HoveringACellAsksForItsFixFirstMarkOnce)
{
    model.selected = 5;
    model.fixable = {7};
    layout();
    const Rect r = view->candRect(1);
    // Both points lie in cell 1, 2 to either side of its middle. The second move finds the same
    // cell and asks nothing; the question names the absolute index 5 + 1 = 6.
    send(MouseEvent::Type::MouseMoved, inView(Point{midX(r) - 2, midY(r)}));
    send(MouseEvent::Type::MouseMoved, inView(Point{midX(r) + 2, midY(r)}));
    EXPECT_EQ(model.log.filter("canFixFirst"), QStringList{"canFixFirst 6"});

    send(MouseEvent::Type::MouseMoved, cellPoint(2));
    // The model allows candidate 7, but the view keeps the cell's index, 7 - 5 = 2.
    EXPECT_EQ(view->fixingFirstIdx(), 2);
    EXPECT_EQ(owner.log, QStringList{"refresh"}) << "the next layout shows the mark";
}

class CandidateDrag : public CandidateMouse
{
protected:
    QList<DragRequest> drags;
    // Where the drag ends, in window coordinates. The runner converts it to the screen as a real
    // drag reports it.
    Point dropAt;
    // -1 is neither an alpha nor a level that these tests expect, so a runner that was not called
    // cannot pass for a correct one.
    double alphaWhileDragged = -1;
    qint64 levelWhileDragged = -1;

    void SetUp() override
    {
        CandidateMouse::SetUp();
        model.removable = {1, 3};
        layout();
        // The runner reads alpha and window level while the view waits for the drag, the one
        // moment when the temporary values can be seen. It reports no operation for any drop, so
        // the place of the drop alone decides about deletion.
        DragSession::setRunnerForTesting([this](const DragRequest &r) {
            drags << r;
            alphaWhileDragged = view->candLayer(1)->alphaValue();
            levelWhileDragged = window.level();
            return DraggingEnd{window.convertPointToScreen(dropAt), dropAt, DragOperation::None};
        });
    }
    void TearDown() override
    {
        // The runner captures this fixture, so it is removed before the fixture goes; a later drag
        // would otherwise call into a dead object.
        DragSession::setRunnerForTesting(nullptr);
        CandidateMouse::TearDown();
    }
    void dragFrom(int pressed, int dragged)
    {
        // The drag takes the release: no mouse-up follows it.
        send(MouseEvent::Type::MouseDown, cellPoint(pressed));
        send(MouseEvent::Type::MouseDragged, cellPoint(dragged));
    }
};

TEST_F(CandidateDrag, ARemovableCellDroppedOutsideIsDeleted)
{
    // An unusual starting level shows that the view restores the earlier one rather than a fixed
    // default.
    window.setLevel(1);
    // This point is beyond the candidate window's 480 by 100 but still within the window, so
    // leaving the candidate window is enough to delete.
    dropAt = Point{490, 110};
    dragFrom(1, 1);
    ASSERT_EQ(drags.size(), 1);
    EXPECT_EQ(drags[0].source, view);
    EXPECT_TRUE(drags[0].item.data.value("zvDraggedTypeCandidate").startsWith("II*")) << "TIFF data";
    EXPECT_EQ(drags[0].item.imageFrame.origin, view->candRect(1).origin);
    EXPECT_EQ(alphaWhileDragged, 0.3);
    EXPECT_EQ(view->candLayer(1)->alphaValue(), 1);
    EXPECT_EQ(levelWhileDragged, Window::kFloatingWindowLevel) << "above every window while dragged";
    EXPECT_EQ(window.level(), 1) << "back to its own level";
    EXPECT_EQ(owner.log, (QStringList{"prepareDelete 1", "submitDelete"}));
}

TEST_F(CandidateDrag, ADropOnTheCandidateWindowDeletesNothing)
{
    // The candidate window does not sit at the window's origin: its views are hit where they
    // are on screen.
    candidateWindow->setFrameOrigin(Point{0, 60});
    // The sibling lies outside the text view but inside the candidate window. The point is
    // converted after the move, so it follows the sibling to its new place.
    dropAt = sibling->convertPointToView(Point{5, 5}, nullptr);
    dragFrom(1, 1);
    ASSERT_EQ(drags.size(), 1);
    EXPECT_EQ(owner.log, QStringList{"prepareDelete 1"});
}

TEST_F(CandidateDrag, ADragMustStartOnTheRemovableCellThatWasPressed)
{
    // Three ways to fail: cells 3 and 1 are both removable but differ, cell 2 is the same cell
    // twice but not removable, and the last drag starts on cell 2 and moves onto a removable one.
    dragFrom(3, 1);
    dragFrom(2, 2);
    dragFrom(2, 1);
    EXPECT_TRUE(drags.isEmpty());
    EXPECT_EQ(window.level(), Window::kNormalWindowLevel) << "no drag, no raise";
}

TEST_F(CandidateMouse, WithoutMouseResponseEverythingGoesToTheViewsBehind)
{
    layout();
    view->setMouseResponsible(false);
    EXPECT_TRUE(view->trackingAreas().isEmpty());
    EXPECT_TRUE(view->registeredDraggedTypes().isEmpty());
    click(cellPoint(1));
    EXPECT_TRUE(owner.log.isEmpty());
    EXPECT_EQ(candidateWindow->events, (QStringList{"down", "up"}));

    view->setMouseResponsible(true);
    // The repeated call must not add a second tracking area, which would report the same move
    // twice.
    view->setMouseResponsible(true);
    EXPECT_EQ(view->trackingAreas().size(), 1);
    EXPECT_EQ(view->registeredDraggedTypes(), QStringList{"zvDraggedTypeCandidate"});
}

} // namespace
