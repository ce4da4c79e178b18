/*
 * Sends mouse and key events to a window and compares the order in which its views record them.
 * The views write into one shared list, which take() empties between steps, so an expected list
 * holds what happened since the last call. Mouse points are in window coordinates. A view made
 * with a final false records an event and lets it go on to its superview. The key code mapping is
 * tested on KeyEvent alone, without a window.
 */
#include "TrackingArea.h"
#include "ViewTestSupport.h"
#include "Window.h"

#include <gtest/gtest.h>

namespace {

// A 100 x 100 window at (200, 300) on the screen with a plain content view.
class EventTest : public testing::Test
{
protected:
    EventTest() : window(Rect(200, 300, 100, 100))
    {
        content = new RecordingView("content", Rect(0, 0, 100, 100), &log, false);
        window.setContentView(content);
    }

    void mouse(MouseEvent::Type type, double x, double y)
    {
        window.sendEvent(MouseEvent(type, Point{x, y}, &window));
    }
    void down(double x, double y) { mouse(MouseEvent::Type::MouseDown, x, y); }
    void drag(double x, double y) { mouse(MouseEvent::Type::MouseDragged, x, y); }
    void up(double x, double y) { mouse(MouseEvent::Type::MouseUp, x, y); }
    void move(double x, double y) { mouse(MouseEvent::Type::MouseMoved, x, y); }
    QStringList take()
    {
        QStringList l = log;
        log.clear();
        return l;
    }

    // Declared before the window so that it is destroyed after it, because the views write to this
    // list through a pointer.
    QStringList log;
    Window window;
    RecordingView *content = nullptr;
};

} // namespace

TEST_F(EventTest, DragAndUpFollowTheViewThatTookTheDown)
{
    auto *below = new RecordingView("below", Rect(10, 10, 50, 50), &log);
    auto *above = new RecordingView("above", Rect(30, 30, 50, 50), &log);
    content->addSubview(below);
    content->addSubview(above);

    // Both siblings contain (40, 40): below spans 10 to 60 and above 30 to 80. The one added later
    // lies on top and gets the press.
    down(40, 40);
    drag(95, 95); // off the view that took the down, over nothing else
    drag(15, 15); // over the other sibling
    up(5, 5);
    EXPECT_EQ(take(), QStringList({"above down", "above dragged", "above dragged", "above up"}));
    // This is a screen point: the window origin (200, 300) plus (40, 40). The drags and the
    // release leave it alone.
    EXPECT_EQ(MouseEvent::lastMouseDownLocation(), (Point{240, 340}));

    down(20, 20);
    up(20, 20);
    EXPECT_EQ(take(), QStringList({"below down", "below up"}));
}

TEST_F(EventTest, AnEventPassedOnReachesTheSuperview)
{
    auto *outer = new RecordingView("outer", Rect(10, 10, 80, 80), &log);
    auto *inner = new RecordingView("inner", Rect(10, 10, 20, 20), &log, false);
    outer->addSubview(inner);
    content->addSubview(outer);

    // The frame of inner is in outer's coordinates, so it spans 20 to 40 in the window and (25,
    // 25) lies in both.
    down(25, 25);
    drag(26, 26);
    up(26, 26);
    EXPECT_EQ(take(), QStringList({"inner down", "outer down", "inner dragged", "outer dragged",
                                   "inner up", "outer up"}));
    // Nothing takes it: it reaches the content view and ends at the window.
    down(95, 95);
    EXPECT_EQ(take(), QStringList({"content down"}));
}

TEST_F(EventTest, TrackingAreasReportEnteringMovingAndLeaving)
{
    auto *hover = new RecordingView("hover", Rect(20, 20, 40, 40), &log);
    // The empty rectangle is no limit here, because InVisibleRect makes the area follow the
    // visible part of the view.
    hover->addTrackingArea(TrackingArea::create(
        Rect(), TrackingArea::MouseEnteredAndExited | TrackingArea::MouseMoved
                    | TrackingArea::ActiveAlways | TrackingArea::InVisibleRect, hover));
    auto *corner = new RecordingView("corner", Rect(70, 70, 30, 30), &log);
    // This rectangle is in the view's coordinates: 0 to 10 becomes 70 to 80 in the window. Without
    // MouseMoved the area reports just entering and leaving.
    const TrackingAreaPtr cornerArea = TrackingArea::create(
        Rect(0, 0, 10, 10), TrackingArea::MouseEnteredAndExited | TrackingArea::ActiveAlways, corner,
        {{"whichTracker", 3}});
    corner->addTrackingArea(cornerArea);
    content->addSubview(hover);
    content->addSubview(corner);

    move(10, 10);
    move(30, 30);
    move(35, 35);
    move(75, 75);
    move(95, 95); // inside the corner view, outside its area
    EXPECT_EQ(take(), QStringList({"hover entered", "hover moved", "hover moved", "hover exited",
                                   "corner entered", "corner exited"}));

    // The visible-rect area follows the view's visible part; a hidden view's area reports leaving.
    hover->setFrame(Rect(80, 0, 40, 40)); // half outside the window's content
    // The view now spans 80 to 120, of which 80 to 100 shows, so 110 lies in its frame and yet
    // outside its area.
    move(110, 10);
    EXPECT_TRUE(take().isEmpty());
    move(90, 10);
    EXPECT_EQ(take(), QStringList({"hover entered", "hover moved"}));
    hover->setHidden(true);
    move(91, 10);
    EXPECT_EQ(take(), QStringList({"hover exited"}));

    // While the button is held an area without the drag option waits for the release.
    down(50, 50);
    drag(75, 75);
    EXPECT_EQ(take(), QStringList({"content down", "content dragged"}));
    up(75, 75);
    EXPECT_EQ(take(), QStringList({"content up", "corner entered"}));
    // The pointer is still inside when the area goes, and no exit is reported for it, neither now
    // nor at the next move.
    corner->removeTrackingArea(cornerArea);
    move(50, 50);
    EXPECT_TRUE(take().isEmpty());
    window.pointerLeft();
    EXPECT_TRUE(take().isEmpty());
}

TEST_F(EventTest, KeysGoUpTheResponderChainFromTheFirstResponder)
{
    auto *field = new RecordingView("field", Rect(0, 0, 50, 50), &log, false);
    auto *box = new RecordingView("box", Rect(0, 0, 10, 10), &log);
    content->addSubview(field);
    content->addSubview(box);
    const KeyEvent tab(KeyEvent::Type::KeyDown, Qt::Key_Tab);
    EXPECT_FALSE(window.sendEvent(tab)); // no first responder: the window's, not handled
    EXPECT_TRUE(take().isEmpty());

    EXPECT_FALSE(window.makeFirstResponder(field)); // does not accept
    field->acceptsFocus = true;
    down(30, 30); // a mouse-down makes an accepting view first responder
    EXPECT_EQ(window.firstResponder(), field);
    take();
    EXPECT_FALSE(window.sendEvent(tab));
    EXPECT_EQ(take(), QStringList({"field keyDown", "content keyDown"}));

    box->acceptsFocus = true;
    ASSERT_TRUE(window.makeFirstResponder(box));
    EXPECT_TRUE(window.sendEvent(KeyEvent(KeyEvent::Type::KeyUp, Qt::Key_Left)));
    EXPECT_EQ(take(), QStringList({"box keyUp"}));
    box->removeFromSuperview();
    EXPECT_EQ(window.firstResponder(), nullptr);
    // Once out of its superview the view is the test's to delete; the window has already dropped
    // it as first responder.
    delete box;

    View elsewhere;
    EXPECT_FALSE(window.makeFirstResponder(&elsewhere));
}

struct KeyCase
{
    int key;
    Qt::KeyboardModifiers modifiers;
    int code;
    unsigned flags;
};

// GoogleTest finds this through the argument's namespace and uses it to describe a case, instead
// of dumping the bytes of the struct.
inline void PrintTo(const KeyCase &c, std::ostream *os)
{
    *os << "key " << c.key;
}

class KeyCodes : public testing::TestWithParam<KeyCase>
{
};

TEST_P(KeyCodes, MapTheEditorsKeysAndModifiers)
{
    const KeyEvent e(KeyEvent::Type::KeyUp, GetParam().key, GetParam().modifiers);
    EXPECT_EQ(e.keyCode(), GetParam().code);
    EXPECT_EQ(e.modifierFlags(), GetParam().flags);
}

// Backspace and Delete share one code, and A, which has no code here, gives -1 while its modifier
// still counts. Flags add up: Shift's 0x20000 and the 0x100000 from Qt's Control make 0x120000.
INSTANTIATE_TEST_SUITE_P(Keys, KeyCodes, testing::Values(
    KeyCase{Qt::Key_Tab, {}, 48, 0}, KeyCase{Qt::Key_Backspace, {}, 51, 0},
    KeyCase{Qt::Key_Delete, {}, 51, 0}, KeyCase{Qt::Key_Left, Qt::ShiftModifier, 123, 0x20000},
    KeyCase{Qt::Key_Right, {}, 124, 0}, KeyCase{Qt::Key_Down, {}, 125, 0},
    KeyCase{Qt::Key_Up, Qt::ShiftModifier | Qt::ControlModifier, 126, 0x120000},
    KeyCase{Qt::Key_A, Qt::AltModifier, -1, 0x80000}));
