/*
 * Runs windows inside real Qt widgets and checks both directions: Qt mouse, key and drag events
 * going in, and pixels, window flags and drag results coming out. Qt counts y down from the top
 * while windows and screens count it up from the bottom, so many expected points are flipped by a
 * height. The forced backing scale and the drag runner are set through static calls and outlive a
 * test, so the tests that set them put them back.
 */
#include "DragAndDrop.h"
#include "PoofEffect.h"
#include "Screen.h"
#include "ScreenScale.h"
#include "TestClock.h"
#include "ViewTestSupport.h"
#include "Window.h"
#include "WindowHost.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const Color kRed = Color::deviceRGB(1, 0, 0);

// Notes the keys that reach it, as a parent widget of a host.
class KeyParent : public QWidget
{
public:
    QStringList keys;

protected:
    // The base class is not called, as QWidget's own handler would ignore the event and let it go
    // further up.
    void keyPressEvent(QKeyEvent *e) override { keys.append(QString("press %1").arg(e->key())); }
    void keyReleaseEvent(QKeyEvent *e) override { keys.append(QString("release %1").arg(e->key())); }
};

// A destination for one dragged type that notes what it is told.
class DropView : public ColorView
{
public:
    explicit DropView(const Rect &frame, QStringList *log) : ColorView(frame), m_log(log)
    {
        registerForDraggedTypes({"zvDraggedTypeCandidate"});
    }
    DragOperation draggingEntered(const DraggingInfo &info) override
    {
        // The location is in window coordinates: a drag at (60, 60) is logged as 60,60 although
        // the view starts at (50, 50).
        m_log->append(QString("entered %1,%2").arg(info.location.x).arg(info.location.y));
        return DragOperation::Copy;
    }
    void draggingExited(const DraggingInfo &) override { m_log->append("exited"); }
    bool performDragOperation(const DraggingInfo &info) override
    {
        m_log->append("perform " + QString::fromLatin1(info.data.value("zvDraggedTypeCandidate")));
        return true;
    }
    void concludeDragOperation(const DraggingInfo &) override { m_log->append("conclude"); }

private:
    QStringList *m_log;
};

class SourceView : public ColorView
{
public:
    using ColorView::ColorView;
    void draggingSessionEnded(const DraggingEnd &end) override { ended = end; ++ends; }
    DraggingEnd ended;
    int ends = 0;
};

} // namespace

TEST(WindowHost, ConvertsQtCoordinatesOnceAndHonoursTheZoom)
{
    QStringList log;
    Window window(Rect(0, 0, 100, 100));
    window.setContentView(new ColorView(Rect(0, 0, 100, 100)));
    auto *target = new RecordingView("target", Rect(10, 10, 20, 20), &log);
    window.contentView()->addSubview(target);
    WindowHost host(&window);
    host.show();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(host.size(), QSize(100, 100));

    // The flip is the host height less y: 100 - 85 = 15, inside the target's 10 to 30. The last
    // click gives 100 - 65 = 35, just above it.
    QTest::mousePress(&host, Qt::LeftButton, {}, QPoint(15, 85)); // window (15, 15)
    QTest::mouseMove(&host, QPoint(95, 5));
    QTest::mouseRelease(&host, Qt::LeftButton, {}, QPoint(95, 5));
    QTest::mouseClick(&host, Qt::LeftButton, {}, QPoint(15, 65)); // window (15, 35): misses
    EXPECT_EQ(log, QStringList({"target down", "target dragged", "target up"}));
    EXPECT_EQ(host.windowPointFromWidget(QPointF(15, 85)), (Point{15, 15}));

    // With zoom 2 the 200 wide widget still shows a 100 wide window. (30, 170) becomes (30 / 2,
    // (200 - 170) / 2) = (15, 15), and the scroll origin (10, 5) is added after that, giving (25,
    // 20).
    host.setZoom(2);
    host.resize(200, 200);
    EXPECT_EQ(window.frame().size, (Size{100, 100}));
    EXPECT_EQ(host.windowPointFromWidget(QPointF(30, 170)), (Point{15, 15}));
    host.setScrollOrigin(Point{10, 5});
    EXPECT_EQ(host.windowPointFromWidget(QPointF(30, 170)), (Point{25, 20}));
    EXPECT_EQ(host.widgetPointFromWindow(Point{25, 20}), QPointF(30, 170));
}

TEST(WindowHost, PaintsTheTreeScaled)
{
    Window window(Rect(0, 0, 100, 100));
    window.setContentView(new ColorView(Rect(0, 0, 100, 100)));
    auto *red = new ColorView(Rect(10, 10, 20, 20), kRed);
    window.contentView()->addSubview(red);
    WindowHost host(&window);
    host.show();
    QImage shot = host.grab().toImage();
    // Red spans 10 to 30 in the window, which is columns 10 to 30 and rows 70 to 90 in the
    // picture; row 60 is window y 40.
    EXPECT_EQ(shot.pixelColor(20, 80), QColor(255, 0, 0));
    EXPECT_NE(shot.pixelColor(20, 60), QColor(255, 0, 0));

    host.setZoom(2);
    host.resize(200, 200);
    shot = host.grab().toImage();
    // Doubled, red spans columns 20 to 60 and rows 140 to 180. Columns 59 and 61 lie on either
    // side of its right edge, so a slightly wrong scale would show.
    EXPECT_EQ(shot.pixelColor(25, 175), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(59, 141), QColor(255, 0, 0));
    EXPECT_NE(shot.pixelColor(61, 141), QColor(255, 0, 0));

    // Marks are coalesced into one drawing.
    QApplication::processEvents();
    const int before = red->draws;
    red->setNeedsDisplay();
    red->setNeedsDisplay();
    // A layer change marks the view too, so three marks in a row must add one draw.
    red->layer()->setBackgroundColor(Color::white());
    QApplication::processEvents();
    EXPECT_EQ(red->draws, before + 1);

    // A capture in between draws afresh and leaves the window's kept drawing to be renewed.
    red->setColor(Color::deviceRGB(0, 0, 1));
    // If the capture used up the mark left by setColor, the host would go on showing the old red.
    window.contentView()->capture(window.contentView()->bounds(), 1);
    host.setZoom(1);
    host.resize(100, 100);
    EXPECT_EQ(host.grab().toImage().pixelColor(20, 80), QColor(0, 0, 255));
}

TEST(WindowHost, DeliversKeysAndPassesOnWhatNoViewTakes)
{
    QStringList log;
    KeyParent parent;
    Window window(Rect(0, 0, 50, 50));
    window.setContentView(new ColorView(Rect(0, 0, 50, 50)));
    auto *field = new RecordingView("field", Rect(0, 0, 50, 50), &log);
    field->acceptsFocus = true;
    window.contentView()->addSubview(field);
    auto *host = new WindowHost(&window, &parent);
    parent.show();
    host->setFocus();

    // A key that no view handles is left ignored, and Qt then offers it to the parent widget.
    // 16777217 is Qt::Key_Tab in decimal.
    QTest::keyClick(host, Qt::Key_Tab); // no view is first responder yet: goes on
    EXPECT_EQ(parent.keys, QStringList({"press 16777217", "release 16777217"}));
    ASSERT_TRUE(window.makeFirstResponder(field));
    QTest::keyClick(host, Qt::Key_Tab); // Tab reaches the window instead of moving the focus
    EXPECT_EQ(log, QStringList({"field keyDown", "field keyUp"}));

    // A held key: repeated presses, one release.
    log.clear();
    // The last argument marks an automatic repeat. The repeated press is passed on and the
    // repeated release is dropped, so the view does not take the key as let go while it is still
    // held.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(host, &press);
    QApplication::sendEvent(host, &repeatRelease);
    EXPECT_EQ(log, QStringList({"field keyDown"}));
}

// A level above normal keeps a window of its own host above the other windows; a host inside
// another widget only keeps the value.
TEST(WindowHost, ALevelAboveNormalStaysOnTopOfOtherWindows)
{
    Window window(Rect(10, 10, 50, 40));
    window.orderFront();
    WindowHost *host = window.host();
    ASSERT_NE(host, nullptr);
    const auto onTop = [host] { return host->windowFlags().testFlag(Qt::WindowStaysOnTopHint); };
    EXPECT_EQ(window.level(), Window::kNormalWindowLevel);
    EXPECT_FALSE(onTop());
    window.setLevel(Window::kFloatingWindowLevel);
    EXPECT_TRUE(onTop());
    // Qt hides a widget when its window flags change, so the host has to be shown again after the
    // new level is applied.
    EXPECT_TRUE(host->isVisible()) << "a shown window stays shown";
    window.setLevel(Window::kNormalWindowLevel);
    EXPECT_FALSE(onTop());

    QWidget parent;
    Window embedded(Rect(0, 0, 20, 20));
    auto *inside = new WindowHost(&embedded, &parent);
    embedded.setLevel(Window::kFloatingWindowLevel);
    EXPECT_EQ(embedded.level(), Window::kFloatingWindowLevel);
    EXPECT_FALSE(inside->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(parent.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // A host made later for a raised window starts on top.
    Window raised(Rect(0, 0, 20, 20));
    // No host exists yet, so the window keeps the level and the host that orderFront makes picks
    // it up.
    raised.setLevel(Window::kFloatingWindowLevel);
    raised.orderFront();
    EXPECT_TRUE(raised.host()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(DragAndDrop, DropsReachTheDeepestRegisteredView)
{
    QStringList log;
    Window window(Rect(0, 0, 100, 100));
    window.setContentView(new ColorView(Rect(0, 0, 100, 100)));
    auto *well = new DropView(Rect(50, 50, 50, 50), &log);
    auto *inner = new ColorView(Rect(0, 0, 20, 20)); // not registered: its superview takes the drop
    well->addSubview(inner);
    window.contentView()->addSubview(well);
    WindowHost host(&window);
    host.show();

    QMimeData mime;
    mime.setData("zvDraggedTypeCandidate", "TIFF");
    // Widget (60, 40) is window (60, 60), inside inner's 50 to 70, so the search meets an
    // unregistered view first and ends at well.
    QDragEnterEvent enter(QPoint(60, 40), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(&host, &enter);
    EXPECT_TRUE(enter.isAccepted());
    // Window (10, 90) is outside well, so the move is refused and an exit is logged. The return
    // below is a plain move event and still counts as entering.
    QDragMoveEvent away(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(&host, &away);
    EXPECT_FALSE(away.isAccepted());
    QDragMoveEvent back(QPoint(60, 40), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(&host, &back);
    QDropEvent drop(QPointF(60, 40), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(&host, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(log, QStringList({"entered 60,60", "exited", "entered 60,60", "perform TIFF", "conclude"}));

    // Other types pass by.
    log.clear();
    QMimeData other;
    other.setData("text/plain", "x");
    QDragEnterEvent wrongType(QPoint(60, 40), Qt::CopyAction, &other, Qt::LeftButton, {});
    QApplication::sendEvent(&host, &wrongType);
    EXPECT_FALSE(wrongType.isAccepted());
    well->unregisterDraggedTypes();
    EXPECT_EQ(window.draggingUpdated(DraggingInfo{{{"zvDraggedTypeCandidate", "x"}}, Point{60, 60}}),
              DragOperation::None);
    EXPECT_TRUE(log.isEmpty());
}

TEST(DragAndDrop, SourceLearnsWhereTheDragEnded)
{
    Window window(Rect(100, 100, 80, 40));
    window.setContentView(new ColorView(Rect(0, 0, 80, 40)));
    auto *source = new SourceView(Rect(10, 10, 20, 20));
    window.contentView()->addSubview(source);
    const MouseEvent start(MouseEvent::Type::MouseDragged, Point{15, 15}, &window);
    DragItem item;
    item.data.insert("zvDraggedTypeCandidate", "picture");
    item.imageFrame = Rect(0, 0, 20, 20);

    // Not on screen: over at once where it began, nothing done.
    EXPECT_EQ(source->beginDraggingSession(item, start), DragOperation::None);
    EXPECT_EQ(source->ends, 1);
    EXPECT_EQ(source->ended.windowPoint, (Point{15, 15}));
    EXPECT_EQ(source->ended.screenPoint, (Point{115, 115}));

    DragRequest seen;
    // The runner takes the place of the real drag, which would wait for the user. It captures seen
    // by reference, so it has to be taken out before seen goes out of scope.
    DragSession::setRunnerForTesting([&](const DragRequest &r) {
        seen = r;
        // The first point is on the screen, the second in the window: 500 less the window origin
        // 100 is 400.
        return DraggingEnd{Point{500, 500}, Point{400, 400}, DragOperation::Delete};
    });
    EXPECT_EQ(source->beginDraggingSession(item, start, DragOperation::Delete), DragOperation::Delete);
    DragSession::setRunnerForTesting(nullptr);
    EXPECT_EQ(seen.source, source);
    EXPECT_EQ(seen.item.data.value("zvDraggedTypeCandidate"), QByteArray("picture"));
    EXPECT_EQ(seen.startLocation, (Point{15, 15}));
    EXPECT_EQ(source->ends, 2);
    EXPECT_EQ(source->ended.windowPoint, (Point{400, 400}));
}

TEST(DragAndDrop, PoofPlaysBrieflyWhereItIsShown)
{
    // Installed before the effect starts, so that its timing runs on the test clock and the test
    // need not wait.
    auto clock = TestClock::install();
    PoofEffect::show(Screen::fromGlobal(QPointF(100, 100)), Size{32, 32});
    QWidget *poof = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "PoofEffect" && w->isVisible())
            poof = w;
    ASSERT_NE(poof, nullptr);
    EXPECT_EQ(poof->geometry(), QRect(84, 84, 32, 32));
    EXPECT_FALSE(poof->testAttribute(Qt::WA_Disabled));
    clock->advance(300);
    EXPECT_FALSE(poof->isVisible());
}

TEST(Screens, UseYUpCoordinatesAndAForcedScale)
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    const QRect g = primary->geometry();
    const Screen main = Screen::mainScreen();
    EXPECT_EQ(main.frame(), Rect(g.x(), 0, g.width(), g.height()));
    // QRect::bottom() is the last row inside, one less than the edge, hence the + 1. On a screen
    // 800 high starting at 0, Qt's y 20 becomes 780, and a 10 high rectangle at the bottom gets
    // the Qt top 790.
    EXPECT_EQ(Screen::fromGlobal(QPointF(10, 20)), (Point{10, double(g.bottom() + 1 - 20)}));
    EXPECT_EQ(Screen::toGlobal(Rect(0, 0, 10, 10)), QRectF(0, g.height() - 10, 10, 10));
    EXPECT_FALSE(Screen::screens().isEmpty());

    View loose(Rect(0, 0, 10, 10));
    Window window(Rect(0, 0, 10, 10));
    // The forced factor reaches the screen, the window and a view without a window: 10 points
    // captured at 2 give 20 pixels.
    Screen::setBackingScaleFactorForTesting(2);
    EXPECT_EQ(main.backingScaleFactor(), 2);
    EXPECT_EQ(window.backingScaleFactor(), 2);
    EXPECT_EQ(loose.capture(loose.bounds()).pixelsWide(), 20);
    window.setBackingScaleFactor(1);
    EXPECT_EQ(window.backingScaleFactor(), 1);
    Screen::setBackingScaleFactorForTesting(0);
    EXPECT_EQ(main.backingScaleFactor(), primary->devicePixelRatio());
}

TEST(Screens, AKeptScaleIsAskedOnceUntilForgotten)
{
    Screen::setBackingScaleFactorForTesting(2);
    ScreenScale screens(ScreenScale::Query::Screens);
    ScreenScale main(ScreenScale::Query::MainScreen);
    EXPECT_EQ(Screen::scaleFactorOfScreens(), 2);
    // Asking while 2 is forced fills both kept values; the later change to 1 does not reach them
    // until they are forgotten.
    EXPECT_TRUE(screens.isRetina());
    EXPECT_TRUE(main.isRetina());

    Screen::setBackingScaleFactorForTesting(1);
    EXPECT_EQ(Screen::scaleFactorOfScreens(), 1) << "the query itself keeps nothing";
    EXPECT_TRUE(screens.isRetina());
    EXPECT_EQ(main.factor(), 2);
    screens.forgetForTesting();
    main.forgetForTesting();
    EXPECT_FALSE(screens.isRetina());
    EXPECT_EQ(main.factor(), 1);
    Screen::setBackingScaleFactorForTesting(0);
}
