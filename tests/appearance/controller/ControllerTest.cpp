/*
 * Exercises the controller between the open skin, the canvas, the keyboard and the notification
 * centre. Most tests send a key release or call the controller, then check that frames, paddings,
 * selection and undo steps agree; the last one sends real Qt events through an edit window
 * instead. An element's index is its place in the canvas's drawing order, and -1 stands for no
 * selection. The sample skin has five fixed elements and the fixture adds one decorative picture,
 * hence the counts of 5 and 6.
 */
#include "ControllerFixture.h"

#include "KeyValueCoding.h"
#include "WindowHost.h"
#include "ZVDragWindow.h"
#include "ZVAnimBackgroundView.h"
#include "ZVAnimImageBtn.h"
#include "ZVAnimImageView.h"
#include "ZVCandTextView.h"
#include "ZVSkinEditorSkinFileUtility.h"

#include <QTest>
#include <QVBoxLayout>

TEST_F(Controller, ShowsTheOpenSkinAndStartsAgainAtZoomOneForANewOne)
{
    ASSERT_EQ(canvas()->candViewNode(), skin());
    EXPECT_EQ(candiView()->adorningViews().size(), 1);
    controller->zoomIn();
    controller->zoomIn();
    EXPECT_FLOAT_EQ(canvas()->zoom(), 3);
    // Zoom 3 is the upper end: the command is reported as unavailable, and calling it regardless
    // leaves the zoom alone.
    EXPECT_FALSE(controller->canZoomIn());
    controller->zoomIn();
    EXPECT_FLOAT_EQ(canvas()->zoom(), 3);
    // Selects something so that opening the next skin has a selection to clear.
    canvas()->selectCandiSubViewAtIndex(0);

    open(sampleSkin());
    EXPECT_FLOAT_EQ(canvas()->zoom(), 1);
    EXPECT_TRUE(controller->canZoomIn());
    EXPECT_FALSE(controller->canZoomOut());
    EXPECT_EQ(canvas()->candViewNode(), skin());
    EXPECT_TRUE(candiView()->adorningViews().isEmpty());
    EXPECT_EQ(canvas()->selectedView(), nullptr);
    // The new node is observed: a settings page's change reaches the canvas.
    skin()->pageUpNode()->setAlign(31);
    EXPECT_EQ(candiView()->pageUpBtn()->frame().origin.x, minX(candiView()->bgView()->frame()));

    // The same holds at the lower end, where zooming out stays at 1.
    controller->zoomOut();
    EXPECT_FLOAT_EQ(canvas()->zoom(), 1);
}

TEST_F(Controller, ArrowKeysMoveTheShownSelectionOneUndoStepEach)
{
    View *pageUp = candiView()->pageUpBtn();
    const Rect start = pageUp->frame();
    const Rect bg = candiView()->bgView()->frame();
    // Nothing selected: nothing moves.
    keyUp(Qt::Key_Right);
    EXPECT_EQ(pageUp->frame(), start);
    // A key without a selection must not leave an empty step on the stack either.
    EXPECT_EQ(stack()->count(), 0);

    canvas()->selectCandiSubView(pageUp);
    // Shift makes the step 10 points; the plain arrow below moves by 1.
    keyUp(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(pageUp->frame(), offsetRect(start, -10, 0));
    EXPECT_EQ(skin()->pageUpNode()->align(), 13);
    // The alignment stays 13, so the place is still measured from the right edge: moving left by
    // 10 raises the padding from 4 to 14.
    EXPECT_EQ(skin()->pageUpNode()->padding()->rightPadding(), qint64(maxX(bg) - maxX(start) + 10));
    keyUp(Qt::Key_Down);
    EXPECT_EQ(pageUp->frame(), offsetRect(start, -10, -1));
    // Moving down widens the gap to the top edge by 1, from 4 to 5.
    EXPECT_EQ(skin()->pageUpNode()->padding()->topPadding(), 5);
    EXPECT_EQ(canvas()->selectedView(), pageUp);

    undo()->undo();
    EXPECT_EQ(pageUp->frame(), offsetRect(start, -10, 0));
    undo()->undo();
    EXPECT_EQ(pageUp->frame(), start);
    EXPECT_EQ(skin()->pageUpNode()->padding()->rightPadding(), 4);
    EXPECT_EQ(stack()->count(), 0);
}

TEST_F(Controller, TabWalksTheElementsInDrawingOrder)
{
    Heard announced(appearancenotification::kEditorViewSubViewSelected);
    const qsizetype count = elements().size();
    QList<int> walked;
    // Runs one time more than there are elements, so the last Tab has to wrap round.
    for (qsizetype i = 0; i <= count; ++i) {
        keyUp(Qt::Key_Tab);
        walked.append(canvas()->selectedViewIndex());
        EXPECT_EQ(canvas()->selectedView(), elements().value(walked.last()));
    }
    QList<int> expected;
    for (int i = 0; i < count; ++i)
        expected.append(i);
    expected.append(0); // after the last, the first again
    EXPECT_EQ(walked, expected);
    // One announcement per Tab, the wrapping one included.
    EXPECT_EQ(announced.infos.size(), count + 1);
    EXPECT_EQ(announced.senders.value(0), canvas());

    // A click on empty canvas deselects; Tab starts from the first again.
    canvas()->selectCandiSubViewAtIndex(3);
    canvas()->selectCandiSubViewAtIndex(-1);
    EXPECT_EQ(canvas()->selectedViewIndex(), -1);
    keyUp(Qt::Key_Tab);
    EXPECT_EQ(canvas()->selectedViewIndex(), 0);
}

TEST_F(Controller, DeleteRemovesOnlyTheShownDecorativePicture)
{
    Heard removed(undonotification::kRemovedAdoringView);
    View *deco = candiView()->adorningViews().first();
    // Noted while the picture is selectable by index; the refused deletions below leave it valid.
    const qint32 index = qint32(elements().indexOf(deco));

    // The candidates are a fixed part of the skin, so the delete key must leave them.
    canvas()->selectCandiSubView(candiView()->candisView());
    keyUp(Qt::Key_Backspace);
    EXPECT_EQ(elements().size(), 6);
    // Selected, then deselected: the hidden selection is not deleted.
    canvas()->selectCandiSubView(deco);
    canvas()->selectCandiSubViewAtIndex(-1);
    keyUp(Qt::Key_Delete);
    EXPECT_EQ(elements().size(), 6);
    EXPECT_TRUE(removed.infos.isEmpty());

    canvas()->selectCandiSubViewAtIndex(index);
    keyUp(Qt::Key_Delete);
    EXPECT_EQ(elements().size(), 5);
    EXPECT_TRUE(skin()->charNodesArr().isEmpty());
    // Other parts of the editor learn of the deletion from this notification, so it comes once,
    // with the controller as its sender.
    ASSERT_EQ(removed.senders.size(), 1);
    EXPECT_EQ(removed.senders.first(), controller.get());
    EXPECT_EQ(canvas()->selectedViewIndex(), -1);
    // Nothing is selected now: another Delete deletes nothing.
    keyUp(Qt::Key_Delete);
    EXPECT_EQ(removed.senders.size(), 1);
    // Refused because no decorative picture is left at index 0, and below because the index lies
    // one past the end.
    EXPECT_FALSE(controller->removeAdorningWithIndex(0));
    EXPECT_FALSE(controller->removeAdorningWithIndex(qint32(elements().size())));
}

TEST_F(Controller, KeysAreIgnoredWhileTheCanvasDoesNotHaveThemOrIsNotShown)
{
    View *pageUp = candiView()->pageUpBtn();
    canvas()->selectCandiSubView(pageUp);
    const Rect start = pageUp->frame();
    // The selection stays, but without the keyboard focus the key must not reach it.
    canvas()->window()->makeFirstResponder(nullptr);
    keyUp(Qt::Key_Up);
    EXPECT_EQ(pageUp->frame(), start);
    // The outline view counts as part of the canvas: with the focus there, the arrow works and
    // moves the button up by 1.
    canvas()->window()->makeFirstResponder(canvas()->antsView());
    keyUp(Qt::Key_Up);
    EXPECT_EQ(pageUp->frame(), offsetRect(start, 0, 1));
    controller->view()->hide();
    // The focus is unchanged, so the hidden view alone is what stops this key.
    keyUp(Qt::Key_Up);
    EXPECT_EQ(pageUp->frame(), offsetRect(start, 0, 1));
}

TEST_F(Controller, AnAddedAndDeletedPictureUndoesBackToTheStartAndStaysObserved)
{
    // The whole skin as a property list, to show at the end that undo leaves no trace in the
    // model.
    const QVariantMap start = ZVSkinEditorSkinFileUtility::skinPlist(*skinObject);
    const qsizetype count = elements().size();
    const QSharedPointer<ZVImageLayerNode> added = controller->addAdorning();
    ASSERT_TRUE(added);
    // The level equals the number of elements before the addition, which places the new picture on
    // top.
    EXPECT_EQ(added->level(), count);
    EXPECT_EQ(added->align(), 22);
    EXPECT_EQ(added->padding()->leftPadding(), 20);
    EXPECT_EQ(added->imageNodes().first()->imgName(), QStringLiteral("chars_def.png"));
    EXPECT_EQ(added->imageNodes().first()->seRetinaImageName(), QStringLiteral("chars_def@2x.png"));
    View *view = canvas()->selectedView();
    ASSERT_TRUE(view);
    EXPECT_EQ(elements().last(), view);
    EXPECT_EQ(view->frame().size, (Size{12, 12}));
    // With the centred alignment 22 the left padding of 20 does not shift the picture.
    EXPECT_EQ(centre(view->frame()), centre(candiView()->bgView()->frame()));

    ASSERT_TRUE(controller->removeAdorningWithIndex(qint32(elements().indexOf(view))));
    EXPECT_EQ(elements().size(), count);

    undo()->undo(); // the deletion: the picture comes back
    ASSERT_EQ(candiView()->adorningViews().size(), 2);
    View *restored = candiView()->adorningViews().last();
    // Undoing the deletion also selects the picture that came back.
    EXPECT_EQ(canvas()->selectedView(), restored);
    // Observed again at once: a settings page's padding moves it.
    added->setAlign(21);
    // With align 21 the picture is measured from the left edge, so the padding now counts. The two
    // setters make two undo steps, taken back by the two calls below.
    added->padding()->setLeftPadding(5);
    EXPECT_EQ(minX(restored->frame()), minX(candiView()->bgView()->frame()) + 5);
    undo()->undo();
    undo()->undo();
    EXPECT_EQ(centre(restored->frame()), centre(candiView()->bgView()->frame()));

    // The fourth undo reaches the first step, after the deletion, the padding and the alignment.
    undo()->undo(); // the addition
    EXPECT_EQ(candiView()->adorningViews().size(), 1);
    EXPECT_EQ(ZVSkinEditorSkinFileUtility::skinPlist(*skinObject), start);
    EXPECT_EQ(stack()->count(), 0);
}

TEST_F(Controller, FollowsTheElementListButNotItsOwnAnnouncements)
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.post(appearancenotification::kEditorViewSubViewSelected, nullptr, {{appearancenotification::kIndex, 2}});
    EXPECT_EQ(canvas()->selectedView(), elements().at(2));
    // An announcement sent by the canvas itself is ignored, so index 3 changes nothing; answering
    // it would make the canvas react to its own selection.
    center.post(appearancenotification::kEditorViewSubViewSelected, canvas(), {{appearancenotification::kIndex, 3}});
    EXPECT_EQ(canvas()->selectedView(), elements().at(2));
    center.post(appearancenotification::kEditorViewSubViewSelected, nullptr, {{appearancenotification::kIndex, -1}});
    EXPECT_EQ(canvas()->selectedView(), nullptr);

    // New levels from the list: the window stacks them again.
    View *deco = candiView()->adorningViews().first();
    // Setting the level changes the model; the notification that follows is what makes the views
    // restack.
    skin()->charNodesArr().first()->setLevel(0);
    center.post(appearancenotification::kEditorViewUpdateViewsLevel);
    // Level 0 is below the other elements but still above the background, so the picture comes
    // right after it.
    EXPECT_EQ(elements().indexOf(deco), elements().indexOf(candiView()->bgView()) + 1);
}

TEST_F(Controller, HandsOutTheSkinsPicturesWithTheirNamesAndScale)
{
    // Carries both names, the plain one and the @2x one, as a node does whose picture exists in
    // two resolutions.
    auto twin = ZVImageNode::withImageName(QStringLiteral("chars_def@2x.png"));
    twin->setSeNormalImageName(QStringLiteral("chars_def.png"));
    twin->setSeRetinaImageName(QStringLiteral("chars_def@2x.png"));
    const QSharedPointer<AnimationFrames> frames = controller->animationFramesByImageNode(twin);
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->uid(), QStringLiteral("chars_def@2x.png"));
    // The 24 x 24 pixels of the @2x file are reported as 12 x 12 points.
    EXPECT_EQ(frames->size(), (Size{12, 12}));
    EXPECT_EQ(controller->animationFramesByName(QStringLiteral("bg.png"))->uid(), QStringLiteral("bg.png"));
    EXPECT_TRUE(controller->fileExistInSkin(QStringLiteral("deco.png")));
    // A name without a file in the skin folder gives a null result.
    EXPECT_FALSE(controller->animationFramesByImageNode(ZVImageNode::withImageName(QStringLiteral("none.png"))));
}

TEST_F(Controller, TheCanvasOnScreenTakesClicksDragsAndKeys)
{
    // In the edit window, which posts the keys no view takes.
    ZVDragWindow editWindow;
    auto *layout = new QVBoxLayout(editWindow.contentView());
    layout->addWidget(controller->view());
    editWindow.show();
    QApplication::processEvents();
    WindowHost *host = controller->scrollHost()->host();
    // Goes from content to window to widget coordinates and rounds to whole pixels, as Qt's test
    // functions take integer points.
    const auto widgetPoint = [&](Point content) {
        return host->widgetPointFromWindow(canvas()->convertPointToView(content, nullptr)).toPoint();
    };

    View *deco = candiView()->adorningViews().first();
    const Rect before = deco->frame();
    const QPoint at = widgetPoint(centre(before));
    QTest::mousePress(host, Qt::LeftButton, {}, at);
    EXPECT_EQ(canvas()->selectedView(), deco);
    QTest::mouseRelease(host, Qt::LeftButton, {}, at);
    // A second press on the selection drags it; Qt's y runs down.
    QTest::mousePress(host, Qt::LeftButton, {}, at);
    // The event names no button as its cause but the left one as held down, which is how Qt
    // describes a move during a drag.
    QMouseEvent dragged(QEvent::MouseMove, at + QPoint(6, -4), host->mapToGlobal(at + QPoint(6, -4)), Qt::NoButton,
                        Qt::LeftButton, {});
    QApplication::sendEvent(host, &dragged);
    QTest::mouseRelease(host, Qt::LeftButton, {}, at + QPoint(6, -4));
    // Four widget pixels up, written as -4, raise the frame by 4 in the canvas's upward y.
    EXPECT_EQ(deco->frame(), offsetRect(before, 6, 4));
    // The left padding of 2 plus the 6 points dragged.
    EXPECT_EQ(skin()->charNodesArr().first()->padding()->leftPadding(), 8);

    // Sent to the host widget, so this time the key has to travel through the edit window before
    // the controller hears of it.
    QTest::keyClick(host, Qt::Key_Left);
    EXPECT_EQ(deco->frame(), offsetRect(before, 5, 4));
    QTest::keyClick(host, Qt::Key_Delete);
    EXPECT_TRUE(candiView()->adorningViews().isEmpty());
    // The window is destroyed at the end of this test and would delete its child widgets. Taking
    // the view out first leaves it to the controller, which the fixture destroys later.
    layout->removeWidget(controller->view());
    controller->view()->setParent(nullptr);
}
