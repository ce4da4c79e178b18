/*
 * Tests the start window through its controller: the recent skins list, the create, open and close
 * buttons, dropped files, dragging and hover pictures. The fixture starts the shell with scripted
 * dialogs and a recording account, so a test sets the history or queues panel answers, acts on the
 * controller, and reads the outcome from the delegate, the window's visibility and the recorded
 * alerts. A successful open hides the start window and puts the delegate into editing.
 */
#include "ShellTestSupport.h"

#include "ZVAppDelegate.h"
#include "ZVHistoryTableView.h"
#include "ZVInitBGImageView.h"
#include "ZVInitCustomButton.h"
#include "ZVInitWindowController.h"
#include "ZVWindowPlacement.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

class StartWindow : public ShellTest
{
protected:
    ZVInitWindowController *controller() const { return delegate()->initWindowController(); }
    ZVHistoryTableView *list() const { return controller()->historyTableView(); }
};

TEST_F(StartWindow, TheRecentSkinsListOpensAPackageOrSaysItIsDamaged)
{
    const QString good = makePackage(QStringLiteral("good.zvsk"), QStringLiteral("good"));
    const QString bad = makeDamagedPackage(QStringLiteral("bad.zvsk"));
    account.history = {bad, good};
    // The history field is plain data that notifies nobody, so the list has to be told to read it
    // again.
    controller()->reloadHistory();
    ASSERT_EQ(list()->count(), 2);
    EXPECT_EQ(list()->record(0).path, bad);
    EXPECT_EQ(list()->record(1).name, QStringLiteral("good"));
    EXPECT_EQ(list()->item(1)->toolTip(), good);
    EXPECT_EQ(list()->currentRow(), 0);

    // The damaged one: the alert, the list built anew from what the account store has now.
    account.history = {good};
    // Opens the current row, which is 0, the damaged package. The history was changed just before
    // without a reload, so a count of 1 afterwards shows that the failed open rebuilt the list.
    controller()->open();
    EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("您所选择的皮肤文件已损坏，请检查皮肤文件")});
    EXPECT_EQ(list()->count(), 1);
    EXPECT_TRUE(controller()->window()->isVisible());
    EXPECT_FALSE(delegate()->isEditing());

    list()->setCurrentRow(0);
    controller()->open();
    EXPECT_TRUE(delegate()->isEditing());
    EXPECT_FALSE(controller()->window()->isVisible());
    EXPECT_EQ(delegate()->saveSkinPath(), good);
}

TEST_F(StartWindow, TheCreateButtonOpensTheDefaultSkin)
{
    QTest::mouseClick(controller()->createBtn(), Qt::LeftButton);
    EXPECT_TRUE(delegate()->isEditing());
    EXPECT_FALSE(controller()->window()->isVisible());
    EXPECT_EQ(delegate()->curSkinName(), QStringLiteral("未命名.zvsk"));
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

TEST_F(StartWindow, TheOpenButtonUsesTheOpenPanelAndTheCloseButtonQuits)
{
    // The open button takes this one queued answer. Without it the scripted panel would record a
    // failure, and an answer left over would fail in TearDown.
    dialogs.openPanels.push_back(ScriptedDialogs::cancelledIn(path(QString())));
    QTest::mouseClick(controller()->openBtn(), Qt::LeftButton);
    EXPECT_FALSE(delegate()->isEditing());
    QTest::mouseClick(controller()->closeBtn(), Qt::LeftButton);
    // The fixture's terminate handler only counts, so the test survives the quit.
    EXPECT_EQ(terminated, 1);
}

TEST_F(StartWindow, ADroppedFileMustEndInZvsk)
{
    EXPECT_TRUE(ZVInitBGImageView::acceptsDraggedFiles({QStringLiteral("/a/b.zvsk")}));
    // A wrong first file refuses the drop even though a fitting one follows it.
    EXPECT_FALSE(ZVInitBGImageView::acceptsDraggedFiles({QStringLiteral("/a/b.png"), QStringLiteral("/a/b.zvsk")}));
    EXPECT_FALSE(ZVInitBGImageView::acceptsDraggedFiles({}));
    // Without a dot the test passes, and the open then fails.
    const QString noDot = makeDamagedPackage(QStringLiteral("skinzvsk"));
    EXPECT_TRUE(ZVInitBGImageView::acceptsDraggedFiles({noDot}));
    controller()->openSkinAtPath(noDot);
    EXPECT_EQ(dialogs.alerts.size(), 1);
    EXPECT_FALSE(delegate()->isEditing());
}

TEST_F(StartWindow, DraggingTheWindowStopsAtTheTopOfTheScreen)
{
    QWidget *window = controller()->window();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window->move(screen.left() + 100, screen.top() + 100);
    // The grab point lies (50, 20) inside the frame. That offset is kept for the whole drag, and
    // the window goes to the pointer minus the offset.
    const QPoint grab = window->frameGeometry().topLeft() + QPoint(50, 20);
    controller()->mouseDown(grab);
    EXPECT_EQ(controller()->initialLocation(), QPoint(50, 20));
    // Relative to the screen, x becomes 100 + 30 = 130, while y would be 100 - 500 = -400 and is
    // held at the top edge, 0.
    controller()->mouseDragged(grab + QPoint(30, -500));
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(screen.left() + 130, screen.top()));
    // Measured from the grab point again, not from the last position: x returns to 100 and y is
    // 100 + 300 = 400, with nothing left over from the stopped move.
    controller()->mouseDragged(grab + QPoint(0, 300));
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(screen.left() + 100, screen.top() + 400));
}

TEST(WindowPlacement, CentredAcrossAndAboveTheMiddle)
{
    // y-up: x = SW/2 - WW/2, D = SH/2 - WH/2, lower edge D + ceil(D/2) above the screen's.
    EXPECT_EQ(windowplacement::topLeft(QSize(1000, 800), QSize(400, 200)), QPoint(300, 150));
    // With odd sizes D = 300.5 and ceil(150.25) = 151, so the lower edge is 451.5. The top, 801 -
    // 451.5 - 200 = 149.5, drops to 149, and x = 300.5 to 300.
    EXPECT_EQ(windowplacement::topLeft(QSize(1001, 801), QSize(400, 200)), QPoint(300, 149));
    // A window larger than the screen is not clamped: D = -50 puts the lower edge at -75 and the
    // top at 300 + 75 - 400 = -25.
    EXPECT_EQ(windowplacement::topLeft(QSize(400, 300), QSize(500, 400)), QPoint(-50, -25));
}

TEST_F(StartWindow, ButtonsShowTheirHoverPicture)
{
    ZVInitCustomButton *button = controller()->createBtn();
    EXPECT_EQ(button->shownPicture(), QStringLiteral("init_create_normal"));
    // The events are sent by hand, so the result does not depend on where the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(button->shownPicture(), QStringLiteral("init_create_hover"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(button->shownPicture(), QStringLiteral("init_create_normal"));
}

} // namespace
