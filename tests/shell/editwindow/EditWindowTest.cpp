/*
 * Drives the edit window through clicks, key strokes, drops and close requests, and reads the
 * outcome from titles, visible pages, toolbar items and recorded calls. A global environment
 * installs the page factories before any test runs, and the fixture then opens a package, which
 * brings up the edit window. Dialogs are scripted: a test queues its answers before the action
 * that asks for them, and they are used up in order.
 */
#include "ShellTestSupport.h"

#include "KeyEvent.h"
#include "NotificationCenter.h"
#include "ZVAppDelegate.h"
#include "ZVBGLayerNode.h"
#include "ZVCandViewNode.h"
#include "ZVDragWindow.h"
#include "ZVEditWindowController.h"
#include "ZVSkinEditorTitleView.h"
#include "ZVUndoStack.h"

#include <QAbstractButton>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <QUrl>

namespace {

// A page of the edit window as the layers above the shell make them: it counts the calls the
// window makes on it.
class TestPage : public QWidget
{
    Q_OBJECT
public:
    // Kept in call order with arguments, so one list comparison checks sequence, count and values.
    QStringList calls;
    // Being invokable puts these methods in the meta-object, where they can be called by name
    // without knowledge of this class. That needs the moc output included at the end of the file.
    Q_INVOKABLE void showViewController() { calls << QStringLiteral("showViewController"); }
    Q_INVOKABLE void refreshView() { calls << QStringLiteral("refreshView"); }
    Q_INVOKABLE void popUpLoginView(QWidget *window)
    {
        calls << QStringLiteral("popUpLoginView ") + QString::fromLatin1(window->metaObject()->className());
    }
    // A bool formats as 0 or 1, hence "setMenuClick 0" in the expectations.
    Q_INVOKABLE void setMenuClick(bool fromMenu) { calls << QStringLiteral("setMenuClick %1").arg(fromMenu); }
    Q_INVOKABLE void popUploadView(QWidget *) { calls << QStringLiteral("popUploadView"); }
};

// The pages are installed before the edit window is first made, as the application does.
class PageFactories : public testing::Environment
{
public:
    void SetUp() override
    {
        // Tabs 1 and 2 get no factory on purpose: a test relies on tab 1 showing an empty page of
        // another type.
        ZVEditWindowController::setPageFactory(0, [] { return new TestPage; });
        ZVEditWindowController::setPageFactory(3, [] { return new TestPage; });
    }
};
// GoogleTest takes ownership of the environment and calls its SetUp before the first test.
// Registering from a namespace-scope initializer does this before main starts.
const auto *const kPages = testing::AddGlobalTestEnvironment(new PageFactories);

class EditWindow : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(delegate()->openPackage(makePackage(QStringLiteral("name.zvsk"), QStringLiteral("n"))));
        controller = delegate()->editWindowController();
        info = qobject_cast<TestPage *>(controller->page(3));
        ASSERT_TRUE(info);
        // Opening the package may already have called the page; clearing the list lets a test
        // count its own calls only.
        info->calls.clear();
    }
    ZVDragWindow *window() const { return controller->window(); }
    // A level change is enough to make the document count as modified.
    void edit() const { delegate()->skinObject()->skinData()->candViewNode()->bgNode()->setLevel(4); }
    QWidget *customClose() const { return window()->viewWithTag(ZVEditWindowController::kCustomCloseTag); }

    ZVEditWindowController *controller = nullptr;
    TestPage *info = nullptr;
};

TEST_F(EditWindow, PagesComeFromTheirFactoriesAndTheInfoPageAddsPublish)
{
    EXPECT_TRUE(qobject_cast<TestPage *>(controller->page(0)));
    ASSERT_TRUE(controller->page(1));
    EXPECT_FALSE(qobject_cast<TestPage *>(controller->page(1))) << "an empty page without a factory";
    EXPECT_EQ(controller->selectTag(), 0);
    EXPECT_TRUE(controller->page(0)->isVisible());
    const QStringList tabs{"tab_facade", "tab_notifacation", "tab_checkout", "tab_message"};
    EXPECT_EQ(controller->toolbarItemIdentifiers(), tabs);

    // A click on the Info tab shows the page before it refreshes it, hides the previous page and
    // moves the checked state along.
    QTest::mouseClick(controller->tabButton(3), Qt::LeftButton);
    EXPECT_EQ(controller->selectTag(), 3);
    EXPECT_EQ(info->calls, (QStringList{"showViewController", "refreshView"}));
    EXPECT_TRUE(info->isVisible());
    EXPECT_FALSE(controller->page(0)->isVisible());
    EXPECT_TRUE(controller->tabButton(3)->isChecked());
    EXPECT_FALSE(controller->tabButton(0)->isChecked());
    EXPECT_EQ(controller->toolbarItemIdentifiers(), tabs + QStringList({"flexibleSpace", "tab_publish"}));
    // Four tabs, a flexible space and the publish item make six. A second selection must not
    // append the last two again.
    controller->changeViewControllerWithTag(3);
    EXPECT_EQ(controller->toolbarItemIdentifiers().size(), 6) << "choosing it again adds nothing";
    QCoreApplication::processEvents(); // the toolbar lays its items out
    EXPECT_TRUE(controller->publishButton()->isVisible());

    QTest::mouseClick(controller->tabButton(2), Qt::LeftButton);
    EXPECT_EQ(controller->toolbarItemIdentifiers(), tabs);
    QCoreApplication::processEvents();
    EXPECT_FALSE(controller->publishButton()->isVisible());
    EXPECT_TRUE(controller->page(2)->isVisible());
}

TEST_F(EditWindow, PublishNeedsALoginAndASavedSkin)
{
    controller->changeViewControllerWithTag(3);
    info->calls.clear();
    // Without a login the click clears the menu flag and then asks for the login sheet on this
    // window; the upload view is not reached.
    QTest::mouseClick(controller->publishButton(), Qt::LeftButton);
    EXPECT_EQ(info->calls, (QStringList{"setMenuClick 0", "popUpLoginView ZVDragWindow"}));

    account.loggedIn = true;
    info->calls.clear();
    edit();
    // The modified skin has a file already, so it is saved without a panel before the upload view
    // opens.
    QTest::mouseClick(controller->publishButton(), Qt::LeftButton);
    EXPECT_EQ(info->calls, (QStringList{"setMenuClick 0", "popUploadView"}));
    EXPECT_FALSE(ZVUndoStack::sharedInstance()->needSave()) << "saved first";

    // The account menu's login item asks the Info page for the login sheet.
    account.loggedIn = false;
    info->calls.clear();
    // From the menu the order is the reverse of the publish click: the sheet first, then the flag,
    // now 1.
    delegate()->LoginState();
    EXPECT_EQ(info->calls, (QStringList{"popUpLoginView ZVDragWindow", "setMenuClick 1"}));
}

TEST_F(EditWindow, TheTitleAndTheCloseButtonFollowTheDocument)
{
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("name.zvsk"));
    ASSERT_TRUE(customClose());
    EXPECT_FALSE(customClose()->isVisible());
    EXPECT_TRUE(window()->standardCloseButton()->isVisible());

    // One edit changes three things together: the title gains its suffix, the custom close button
    // appears and the standard one hides. The save below has to undo all three.
    edit();
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("name.zvsk — 已编辑"));
    EXPECT_EQ(controller->editWinName(), window()->windowTitle());
    EXPECT_TRUE(customClose()->isVisible());
    EXPECT_FALSE(window()->standardCloseButton()->isVisible());

    ASSERT_TRUE(delegate()->saveSkin());
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("name.zvsk"));
    EXPECT_FALSE(customClose()->isVisible());
    EXPECT_TRUE(window()->standardCloseButton()->isVisible());

    // A skin saved under the name "未命名.zvsk" is titled all the same: closing it asks nothing.
    const QString untitledName = path(QStringLiteral("未命名.zvsk"));
    // This is also the name a new skin carries, so the check shows that having a path, and not the
    // name, makes a skin titled.
    dialogs.savePanels.push_back(ScriptedDialogs::chose(untitledName));
    delegate()->saveSkinTo();
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("未命名.zvsk"));
    EXPECT_TRUE(controller->windowShouldClose());
    EXPECT_EQ(terminated, 1);
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

TEST_F(EditWindow, ClosingAModifiedSkinAsksAndACancelledSaveKeepsIt)
{
    delegate()->creatNewSkin(); // untitled, clean
    edit();
    const QString folder = delegate()->sourceTmpPath();
    // The first close attempt uses up Cancel. The click on the custom button uses up Save, which
    // leads to a panel because the skin is untitled, and that panel is cancelled. Both attempts
    // must keep the document, its folder and its modified state.
    dialogs.saveAnswers = {ZVShellDialogs::SaveAnswer::Cancel, ZVShellDialogs::SaveAnswer::Save};
    dialogs.savePanels.push_back(ScriptedDialogs::cancelledIn(path(QString())));
    EXPECT_FALSE(controller->windowShouldClose());
    QTest::mouseClick(qobject_cast<QAbstractButton *>(customClose()), Qt::LeftButton);
    EXPECT_EQ(dialogs.questions, QStringList(2, QStringLiteral("是否保存对当前皮肤文件的修改？")));
    EXPECT_EQ(terminated, 0);
    EXPECT_TRUE(QFileInfo::exists(folder));
    EXPECT_TRUE(ZVUndoStack::sharedInstance()->needSave());

    // Closing through the widget itself takes the same decision path: the changes are dropped, the
    // application quits once and the work folder goes.
    dialogs.saveAnswers = {ZVShellDialogs::SaveAnswer::DontSave};
    EXPECT_TRUE(window()->close());
    EXPECT_EQ(terminated, 1);
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(EditWindow, AnUntitledCleanSkinIsOfferedTheSavePanelAndClosesEitherWay)
{
    delegate()->creatNewSkin();
    // A clean untitled skin goes straight to the panel without a question, and cancelling that
    // panel does not stop the close. For the modified skin in the test above, a cancelled panel
    // did stop it.
    dialogs.savePanels.push_back(ScriptedDialogs::cancelledIn(path(QString())));
    EXPECT_TRUE(controller->windowShouldClose());
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(dialogs.savePanelOptions.size(), 1);
    EXPECT_EQ(terminated, 1);
}

TEST_F(EditWindow, KeysNoWidgetTookArePosted)
{
    QList<std::pair<QString, int>> posts;
    QObject observer;
    for (const QString &name : {QStringLiteral("kKeyDownEvent"), QStringLiteral("kKeyUpEvent")}) {
        // The handler copies the name, since the loop variable refers into a temporary list, but
        // holds the result list by reference.
        NotificationCenter::defaultCenter().addObserver(
            &observer, name, window(), [&posts, name](const Notification &n) {
                posts.append({name, n.userInfo.value(QStringLiteral("event")).value<QSharedPointer<KeyEvent>>()->keyCode()});
            });
    }
    // The posted codes are not Qt key values: Tab arrives as 48 and Left as 123, the latter also
    // with Shift held. Each click gives a key-down followed by a key-up.
    QTest::keyClick(window(), Qt::Key_Tab);
    QTest::keyClick(window(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(posts, (QList<std::pair<QString, int>>{
                         {"kKeyDownEvent", 48}, {"kKeyUpEvent", 48}, {"kKeyDownEvent", 123}, {"kKeyUpEvent", 123}}));
    // Removed while the list the handlers write to is still in scope.
    NotificationCenter::defaultCenter().removeObserver(&observer);
}

TEST_F(EditWindow, APackageDroppedOnTheWindowOpensLikeAnyOther)
{
    // Follows Qt's own sequence, in which a drop is delivered only after an accepted enter. The
    // result tells whether the enter was accepted, not whether the file opened: the damaged
    // package below also gives true.
    const auto drop = [&](const QString &file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        const QPoint at(200, 200);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window(), &enter);
        const bool accepted = enter.isAccepted();
        if (accepted) {
            QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window(), &dropped);
        }
        return accepted;
    };
    EXPECT_FALSE(drop(path(QStringLiteral("picture.png"))));
    const QString other = makePackage(QStringLiteral("other.zvsk"), QStringLiteral("other"));
    // Makes the document modified, so that the drop has to ask first and uses up the queued
    // answer.
    edit();
    dialogs.saveAnswers = {ZVShellDialogs::SaveAnswer::DontSave};
    EXPECT_TRUE(drop(other));
    EXPECT_EQ(delegate()->saveSkinPath(), other);
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("other.zvsk"));

    // The document opened by the previous drop is clean, so no answer is queued here. The failed
    // open raises the alert and keeps the previous path.
    EXPECT_TRUE(drop(makeDamagedPackage(QStringLiteral("bad.zvsk"))));
    EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("您所选择的皮肤文件已损坏，请检查皮肤文件")});
    EXPECT_EQ(delegate()->saveSkinPath(), other);
}

} // namespace

#include "EditWindowTest.moc"
