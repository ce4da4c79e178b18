/*
 * Drives the sidebar's swatch bar, hover button and panel with synthetic Qt events, then checks a
 * counting listener and exact pixels of grabbed pictures. The swatch tests share one fixture
 * struct that builds the bar, shows it and then sets up its tracking areas, in that order, because
 * a hidden bar sets up none. Moves and leaves are sent straight to the widget, so they don't
 * depend on the real cursor.
 */
#include "AppearanceTestSupport.h"
#include "ZVBgBarView.h"
#include "ZVChangeBgView.h"
#include "ZVSidebarView.h"
#include "ZVTrackingView.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Implements both delegates, so the same counter serves the bar and the button; a test reads the
// counts to tell a repeated call from a single one.
struct Listener : ZVTrackingViewDelegate, ZVChangeBgViewDelegate
{
    int colourChanges = 0;
    int hides = 0;
    int shows = 0;
    void selectedColorDidChange() override { ++colourChanges; }
    void hidenBgColorBar() override { ++hides; }
    void showBgColorBar() override { ++shows; }
};

// A bar of seven swatch places, 20 points apart, as the Appearance page lays it out.
struct Bar
{
    Bar()
    {
        bar.setGeometry(0, 0, 160, 28);
        // Swatches are 20 wide and start 21 apart, so one pixel lies between neighbours: the first
        // covers x 6 to 25, the seventh 132 to 151, inside the 160 of the bar.
        for (int i = 0; i < 7; ++i)
            (new ZVBgBarView(&bar))->setGeometry(6 + 21 * i, 4, 20, 20);
        bar.setDelegate(&listener);
        bar.show();
        bar.setupTrackingAreas();
    }
    void moveTo(QPoint p)
    {
        QMouseEvent moved(QEvent::MouseMove, p, bar.mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&bar, &moved);
    }
    void leave()
    {
        QEvent left(QEvent::Leave);
        QApplication::sendEvent(&bar, &left);
    }
    // The middle of swatch place i (from 1).
    static QPoint swatch(int i) { return QPoint(16 + 21 * (i - 1), 14); }

    // Declared before the bar so that it is destroyed after it: the delegate the bar was given
    // outlives the bar.
    Listener listener;
    ZVTrackingView bar;
};

TEST(TrackingView, SwatchColours)
{
    // Index 8, the id reported when the pointer is on no swatch, still has a colour, the same as
    // swatch 7. Just outside the range, 0 and 9 give none.
    const std::pair<int, QRgb> cases[] = {{1, qRgb(255, 255, 255)}, {2, qRgb(155, 153, 158)}, {3, qRgb(204, 225, 152)},
                                          {4, qRgb(132, 204, 201)}, {5, qRgb(140, 151, 203)}, {6, qRgb(143, 130, 188)},
                                          {7, qRgb(196, 144, 191)}, {8, qRgb(196, 144, 191)}};
    for (const auto &[index, rgb] : cases)
        EXPECT_EQ(ZVTrackingView::colorForViewIndex(index)->toQColor().rgb(), rgb) << index;
    EXPECT_FALSE(ZVTrackingView::colorForViewIndex(0).has_value());
    EXPECT_FALSE(ZVTrackingView::colorForViewIndex(9).has_value());
    EXPECT_EQ(ZVTrackingView().whichTrackedID(), 1);
}

TEST(TrackingView, HoveringChoosesAndLeavingKeepsTheColour)
{
    Bar b;
    b.moveTo(QPoint(2, 2)); // the bar's own area: no colour
    EXPECT_EQ(b.bar.whichTrackedID(), 8);
    EXPECT_EQ(b.listener.colourChanges, 0);
    // Swatch 4 covers x 69 to 88 with its middle at 79, so the 3-pixel step further down ends at
    // 82, still inside.
    b.moveTo(Bar::swatch(4));
    EXPECT_EQ(b.bar.whichTrackedID(), 4);
    EXPECT_EQ(b.listener.colourChanges, 1);
    EXPECT_EQ(b.bar.currentSelectColor(), *ZVTrackingView::colorForViewIndex(4));
    b.moveTo(Bar::swatch(4) + QPoint(3, 0)); // within the same swatch: nothing new
    EXPECT_EQ(b.listener.colourChanges, 1);
    b.leave(); // out of the swatch and out of the bar: no swatch is current, no colour changes
    EXPECT_EQ(b.bar.whichTrackedID(), 8);
    EXPECT_EQ(b.listener.colourChanges, 1);
    EXPECT_EQ(b.listener.hides, 0); // the bar stays open
}

TEST(TrackingView, AClickHidesAndKeepsTheSwatch)
{
    Bar b;
    b.moveTo(Bar::swatch(3));
    // The hide is reported on the press, before any release arrives.
    QTest::mousePress(&b.bar, Qt::LeftButton, {}, Bar::swatch(3));
    EXPECT_EQ(b.listener.hides, 1);
    b.bar.removeTrackingAreas(); // as the sidebar does before sliding it back
    QTest::mouseRelease(&b.bar, Qt::LeftButton, {}, Bar::swatch(3));
    b.leave();
    // With the areas gone, the leave no longer resets the id to 8 as it does in the hover test, so
    // the clicked swatch stays current.
    EXPECT_EQ(b.bar.whichTrackedID(), 3);

    // Hidden, it sets up no areas.
    b.bar.hide();
    b.bar.setupTrackingAreas();
    EXPECT_FALSE(b.bar.isTracking());
}

TEST(TrackingView, RingsTheCurrentSwatchAndAnswersAsAGroup)
{
    Bar b;
    b.bar.setWhichTrackedID(5);
    const QImage shot = b.bar.grab().toImage();
    appearancetest::saveSnapshot(shot, QStringLiteral("swatch-bar"));
    // Top-left corners of swatches 5 and 2, (90, 4) and (27, 4). Offsets of 1 or 2 from them hit
    // the border, an offset of 10 the fill.
    const QPoint five(6 + 21 * 4, 4), two(6 + 21 * 1, 4);
    EXPECT_EQ(shot.pixel(five + QPoint(2, 10)), qRgb(255, 255, 255)); // the ring
    EXPECT_EQ(shot.pixel(five + QPoint(10, 10)), qRgb(140, 151, 203));
    EXPECT_EQ(shot.pixel(two + QPoint(1, 10)), qRgb(236, 236, 236)); // a plain swatch's edge
    EXPECT_EQ(shot.pixel(two + QPoint(10, 10)), qRgb(155, 153, 158));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&b.bar);
    ASSERT_TRUE(accessible);
    EXPECT_EQ(accessible->role(), QAccessible::Grouping);
}

TEST(ChangeBgView, EnteringShowsTheBarAndTheHoverLook)
{
    Listener listener;
    ZVChangeBgView button;
    button.resize(40, 35);
    button.setDelegate(&listener);
    button.setContentColor(Color::deviceRGB(1, 0, 0));
    // Grabbed before the enter event, so that the hover look has a plain one to differ from.
    const QImage plain = button.grab().toImage();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(button.trackEntered());
    EXPECT_EQ(listener.shows, 1);
    const QImage hover = button.grab().toImage();
    appearancetest::saveSnapshot(hover, QStringLiteral("current-colour-hover"));
    // The swatch in the middle of R = (3, 0, 29, 29): its colour in both looks.
    EXPECT_EQ(plain.pixel(17, 35 - 15), qRgb(255, 0, 0));
    EXPECT_EQ(hover.pixel(17, 35 - 15), qRgb(255, 0, 0));
    // Heights are counted from the bottom edge, so 35 - 3 is row 32. The point (5, 3) lies inside
    // R but away from the swatch, where the two looks differ.
    EXPECT_EQ(hover.pixel(5, 35 - 3), qRgb(88, 88, 88)); // the hover face
    EXPECT_NE(plain.pixel(5, 35 - 3), qRgb(88, 88, 88));
    // Resets the entered state without any leave event.
    button.setDisplay();
    EXPECT_FALSE(button.trackEntered());
}

TEST(SidebarView, PanelWithItsSeparator)
{
    ZVSidebarView panel;
    panel.resize(42, 300);
    const QImage shot = panel.grab().toImage();
    EXPECT_EQ(shot.pixel(20, 150), qRgb(49, 51, 55));
    // The separator is two adjacent rows counted from the bottom: the lighter at row 262 from the
    // top, the darker just above it at 261.
    EXPECT_EQ(shot.pixel(20, 300 - 38), qRgb(60, 61, 65));
    EXPECT_EQ(shot.pixel(20, 300 - 39), qRgb(32, 34, 39));
}

} // namespace
