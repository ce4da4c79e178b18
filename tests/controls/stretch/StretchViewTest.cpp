/*
 * Checks the view that lays draggable stretch lines over a picture. The stretch rect is given and
 * read in picture points, while the lines and the mouse work on the picture as drawn, scaled and
 * with y pointing up. The Editor fixture turns such points into mouse events. A drag leaves its
 * trace on the shared undo stack, so each Editor starts by emptying it.
 */
#include "GeometryPrinting.h"
#include "GraphicsContext.h"
#include "ZV9StretchView.h"
#include "ZVPictureButton.h"
#include "ZVSegObj.h"
#include "ZVUndoStack.h"

#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

Image picture(double w, double h)
{
    return Image::drawn(Size{w, h}, 1, [=](GraphicsContext &gc) {
        gc.setFillColor(Color::white());
        gc.fillRect(Rect(0, 0, w, h));
    });
}

// A view of 200 x 200 with a 100 x 100 picture: drawn unscaled, its lower-left corner at
// (50, 50) of the view.
struct Editor
{
    explicit Editor(Rect rect = Rect(20, 20, 60, 60))
    {
        view.resize(200, 200);
        view.setImage(picture(100, 100));
        view.setStretchRect(rect);
        // Cleared last, because the stack is shared: elements from earlier tests or from this
        // set-up would spoil the counts.
        ZVUndoStack::sharedInstance()->clear();
    }
    // A point in drawn-picture coordinates (y up) as a widget position.
    static QPointF at(double x, double y) { return QPointF(50 + x, 200 - (50 + y)); }
    // Follows Qt's convention: a move names no button of its own, only those held down, and a
    // release comes with none held.
    void send(QEvent::Type type, QPointF p, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, p, view.mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
        QApplication::sendEvent(&view, &e);
    }
    void press(double x, double y) { send(QEvent::MouseButtonPress, at(x, y), Qt::LeftButton); }
    void drag(double x, double y) { send(QEvent::MouseMove, at(x, y), Qt::LeftButton); }
    void release(double x, double y) { send(QEvent::MouseButtonRelease, at(x, y), Qt::NoButton); }

    ZV9StretchView view;
};

TEST(StretchView, FitsALargePictureAndKeepsTheRectInPicturePoints)
{
    ZV9StretchView view;
    view.resize(150, 150);
    view.setImage(picture(200, 100));
    // The width decides: 130 / 200 = 0.65, so 20 of the view's 150 points stay free.
    EXPECT_DOUBLE_EQ(view.factor(), 0.65);
    EXPECT_EQ(view.legalImage().size(), (Size{130, 65}));
    view.setStretchRect(Rect(100, 50, 50, 20));
    EXPECT_EQ(view.stretchRect(), Rect(100, 50, 50, 20));
    EXPECT_DOUBLE_EQ(view.leftLine(), 65);
    EXPECT_DOUBLE_EQ(view.upperLine(), 0.65 * 70);

    // A picture that fits exactly is not scaled.
    const Image exact = picture(150, 150);
    view.setImage(exact);
    EXPECT_EQ(view.legalImage(), exact);
}

TEST(StretchView, ReplacesPartsOutsideThePictureByItsWholeExtent)
{
    ZV9StretchView view;
    view.resize(100, 100);
    view.setImage(picture(46, 22));
    // Horizontal and vertical parts are judged separately: x = -1 replaces x and width by 0 and 46
    // but leaves y = 5 and height 10 alone. A width or height above the picture's own, such as 50
    // against 46, counts as outside too.
    const std::pair<Rect, Rect> cases[] = {
        {Rect(-1, 5, 10, 10), Rect(0, 5, 46, 10)},
        {Rect(3, 4, 50, 30), Rect(0, 0, 46, 22)},
        {Rect(40, 2, 20, 3), Rect(40, 2, 20, 3)}, // x + width may pass the edge
    };
    for (const auto &[given, kept] : cases) {
        view.setStretchRect(given);
        EXPECT_EQ(view.stretchRect(), kept);
    }
    // ... but the right line is never drawn beyond the picture.
    EXPECT_DOUBLE_EQ(view.rightLine(), 46);
}

TEST(StretchView, DragsALineAsOneUndoStepAndNeverCrossesItsPartner)
{
    Editor editor;
    // One point above the lower line at 20 and far from the vertical ones; as a widget position
    // this is (100, 129).
    editor.press(50, 21);
    EXPECT_EQ(editor.view.selectedLine(), ZV9StretchView::Lower);
    editor.drag(20, 50);
    EXPECT_EQ(editor.view.stretchRect(), Rect(20, 50, 60, 30));
    // Past the upper line: the lower line stops there and the upper one takes over.
    editor.drag(20, 90);
    EXPECT_EQ(editor.view.stretchRect(), Rect(20, 80, 60, 0));
    EXPECT_EQ(editor.view.selectedLine(), ZV9StretchView::Upper);
    editor.drag(20, 95);
    EXPECT_EQ(editor.view.stretchRect(), Rect(20, 80, 60, 15));
    // Clamped into the picture.
    editor.drag(20, 150);
    EXPECT_EQ(editor.view.stretchRect(), Rect(20, 80, 60, 20));
    editor.release(20, 150);

    ZVUndoStack *stack = ZVUndoStack::sharedInstance();
    // Four moves leave only two elements, one opening and one closing the step, with the opening
    // one further down.
    ASSERT_EQ(stack->count(), 2);
    const auto open = stack->elementFromTop(1).value<QSharedPointer<ZVSegObj>>();
    const auto close = stack->topElem().value<QSharedPointer<ZVSegObj>>();
    ASSERT_TRUE(open && close);
    EXPECT_EQ(open->type(), 0);
    EXPECT_EQ(close->type(), 1);
    EXPECT_EQ(open->obj(), &editor.view);
}

TEST(StretchView, PrefersTheLeftLineWhereLinesMeet)
{
    Editor editor;
    // The left and the lower line are both 1.9 points away from this point, and the left one wins.
    EXPECT_EQ(editor.view.determineDragLine(Point{21.9, 21.9}), ZV9StretchView::Left);
    EXPECT_EQ(editor.view.determineDragLine(Point{50, 78.1}), ZV9StretchView::Upper);
    EXPECT_EQ(editor.view.determineDragLine(Point{50, 50}), ZV9StretchView::None);
}

TEST(StretchView, IgnoresTheMouseWhilePlaying)
{
    Editor editor;
    QTest::mouseClick(editor.view.playButton(), Qt::LeftButton);
    EXPECT_TRUE(editor.view.isPlayMode());
    // While editing, this press would take hold of a line.
    editor.press(20, 21);
    editor.drag(20, 50);
    editor.release(20, 50);
    EXPECT_EQ(editor.view.stretchRect(), Rect(20, 20, 60, 60));
    EXPECT_EQ(ZVUndoStack::sharedInstance()->count(), 0);
    QTest::mouseClick(editor.view.editButton(), Qt::LeftButton);
    EXPECT_FALSE(editor.view.isPlayMode());
}

} // namespace
