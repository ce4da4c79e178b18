/*
 * Starts the application's services inside the test process and drives one document through its
 * real windows, menus and dialogs, from creation to quitting. Paths, settings, the link opener and
 * the quit action are redirected before the launch, so the run stays in a temporary folder.
 * Dialogs block the code that opens them; a timer therefore answers them from a queue, and a test
 * has to queue its answers in order before it triggers the action. Afterwards it compares titles,
 * the model and the files on disk.
 */
#include "AppServices.h"
#include "ShellTestSupport.h"

#include "ApplicationResources.h"
#include "KeyValueCoding.h"
#include "TempRoot.h"
#include "UserDefaults.h"
#include "ZVAppDelegate.h"
#include "ZVDragWindow.h"
#include "ZVEditWindowController.h"
#include "ZVHistoryTableView.h"
#include "ZVInitCustomButton.h"
#include "ZVInitWindowController.h"
#include "ZVMainMenu.h"
#include "ZVSkinEditorSkinFileUtility.h"
#include "ZVUndoStack.h"
#include "ZVUrlOpener.h"
#include "ZVWorkFolders.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace {

// Answers the real modal dialogs the editor opens, one scripted answer per dialog, and keeps
// what each one said.
class DialogAnswers : public QObject
{
public:
    DialogAnswers()
    {
        // The timer keeps firing in the event loop that a modal dialog runs, which is how an
        // answer gets in while the test waits inside trigger() or mouseClick().
        connect(&m_poll, &QTimer::timeout, this, &DialogAnswers::answerShown);
        m_poll.start(10);
    }
    // A leftover answer means that an expected dialog did not open. EXPECT is used because ASSERT
    // cannot stand in a destructor.
    ~DialogAnswers() override { EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " dialogs did not come"; }

    // The message box's button with this text.
    void click(const QString &button)
    {
        // Runs later, when the dialog is up, so a failed assertion leaves this lambda and not the
        // test.
        m_answers.push_back([this, button](QWidget *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            ASSERT_TRUE(box) << "expected a message box";
            messages << box->text();
            for (QAbstractButton *b : box->buttons()) {
                if (b->text() == button) {
                    b->click();
                    return;
                }
            }
            // Without the named button the box is still closed, or the code that opened it would
            // wait on.
            ADD_FAILURE() << "no button " << button.toStdString();
            box->reject();
        });
    }
    // The file panel: type the path and confirm, or cancel (empty path).
    void choose(const QString &path)
    {
        m_answers.push_back([this, path](QWidget *dialog) {
            auto *panel = qobject_cast<QFileDialog *>(dialog);
            ASSERT_TRUE(panel) << "expected a file panel";
            panelTitles << panel->windowTitle();
            if (path.isEmpty()) {
                panel->reject();
                return;
            }
            // As a user does: the name typed into the panel's field, then Return.
            panel->setDirectory(QFileInfo(path).absolutePath());
            // The object name of the name field in Qt's own file dialog; a native panel has no
            // such child.
            auto *field = panel->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(field);
            field->setText(QFileInfo(path).fileName());
            QTest::keyClick(field, Qt::Key_Return);
        });
    }

    QStringList messages;
    QStringList panelTitles;

private:
    void answerShown()
    {
        QWidget *modal = QApplication::activeModalWidget();
        // Waits for the next tick while there is no new visible dialog. An answered dialog can
        // remain the active one for a moment, and without the comparison it would use up the
        // answer meant for the next.
        if (!modal || modal == m_answered || !modal->isVisible() || m_answers.empty())
            return;
        m_answered = modal;
        // Taken off the queue before it runs, so a tick that arrives while the answer is at work
        // finds the following entry and not this one again.
        auto answer = std::move(m_answers.front());
        m_answers.pop_front();
        answer(modal);
    }

    QTimer m_poll;
    std::deque<std::function<void(QWidget *)>> m_answers;
    // Turns null when the dialog is deleted, so a later dialog at the same address is not mistaken
    // for the answered one.
    QPointer<QWidget> m_answered;
};

// Matches the exact text, including the single "…" character, and records a failure when nothing
// fits.
QAction *menuItem(const QString &text)
{
    const QList<QAction *> actions = ZVAppDelegate::sharedDelegate()->mainMenu()->findChildren<QAction *>();
    for (QAction *action : actions) {
        if (action->text() == text)
            return action;
    }
    ADD_FAILURE() << "no menu item " << text.toStdString();
    return nullptr;
}

class EndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The redirections come before install() and the launch, which then find the test's
        // folders and settings in place.
        TempRoot::setPathForTesting(m_dir.filePath(QStringLiteral("root")));
        appresources::setResourcePathForTesting(QStringLiteral(APP_RESOURCES_DIR));
        UserDefaults::useFileForTesting(m_dir.filePath(QStringLiteral("defaults.ini")));
        // Swallows links, so no browser opens.
        urlopener::setOpenerForTesting([](const QUrl &) {});
        appservices::install();
        // Counts the requests to quit, so the test process goes on running.
        delegate()->setTerminateHandler([this] { ++terminated; });
        delegate()->applicationDidFinishLaunching();
    }
    void TearDown() override
    {
        // Needs the test's root, so it runs before TempRoot is switched back.
        delegate()->cleanTmpPath();
        delegate()->setTerminateHandler(nullptr);
        urlopener::setOpenerForTesting(nullptr);
        UserDefaults::useFileForTesting(QString());
        appresources::setResourcePathForTesting(QString());
        TempRoot::setPathForTesting(QString());
    }

    static ZVAppDelegate *delegate() { return ZVAppDelegate::sharedDelegate(); }
    static QString title() { return delegate()->editWindow()->windowTitle(); }
    // Changes the value by key path; the test sees such a change in the title and can take it back
    // with Undo.
    static void edit(int level)
    {
        ASSERT_TRUE(kvc::setValueForKeyPath(delegate(), QStringLiteral("skinObject.skinData.candViewNode.bgNode.level"),
                                            level));
    }
    // A plain map of the whole skin, so two states can be compared with ==.
    static QVariantMap model() { return ZVSkinEditorSkinFileUtility::skinPlist(*delegate()->skinObject()); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    int terminated = 0;

private:
    QTemporaryDir m_dir;
};

TEST_F(EndToEnd, ADocumentFromNewToCloseThroughTheRealWindows)
{
    // Lives for the whole test, so its destructor checks the queue after the last step. The steps
    // build on one another and cannot be reordered.
    DialogAnswers answers;

    // New from the start window.
    QTest::mouseClick(delegate()->initWindowController()->createBtn(), Qt::LeftButton);
    // Stops here without a window, because title() dereferences it.
    ASSERT_TRUE(delegate()->editWindow() && delegate()->editWindow()->isVisible());
    EXPECT_FALSE(delegate()->initWindowController()->window()->isVisible());
    EXPECT_EQ(title(), QStringLiteral("未命名.zvsk"));
    EXPECT_EQ(delegate()->skinObject()->skinData()->candViewNode()->bgNode()->imgNode()->imgName(),
              QStringLiteral("skin_def.png"));

    edit(5);
    EXPECT_EQ(title(), QStringLiteral("未命名.zvsk — 已编辑"));

    // Save as writes a package; opened again, it is the same skin.
    const QString saved = path(QStringLiteral("我的皮肤.zvsk"));
    answers.choose(saved);
    menuItem(QStringLiteral("另存为…"))->trigger();
    EXPECT_EQ(answers.panelTitles, QStringList{QStringLiteral("保存为")});
    ASSERT_TRUE(QFileInfo(saved).isFile());
    EXPECT_EQ(title(), QStringLiteral("我的皮肤.zvsk"));
    // The start window's recent list offers it first.
    ZVInitWindowController *start = delegate()->initWindowController();
    start->reloadHistory();
    ASSERT_GE(start->historyTableView()->count(), 1);
    EXPECT_EQ(start->historyTableView()->record(0).path, saved);
    EXPECT_EQ(start->historyTableView()->record(0).name, QStringLiteral("我的皮肤"));
    // Taken after the save, as the state that reopening the package has to reproduce.
    const QVariantMap written = model();
    // No answer about saving is queued, because the document has no changes at this point.
    answers.choose(saved);
    menuItem(QStringLiteral("打开…"))->trigger();
    EXPECT_EQ(delegate()->saveSkinPath(), saved);
    EXPECT_EQ(model(), written);
    EXPECT_EQ(delegate()->skinObject()->skinData()->candViewNode()->bgNode()->level(), 5);

    // Undo back past a save leaves the document modified.
    edit(6);
    menuItem(QStringLiteral("保存"))->trigger();
    EXPECT_EQ(title(), QStringLiteral("我的皮肤.zvsk"));
    // The file holds level 6 and the undo returns the model to 5, so model and file differ again
    // although the save came last.
    menuItem(QStringLiteral("撤销"))->trigger();
    EXPECT_EQ(delegate()->skinObject()->skinData()->candViewNode()->bgNode()->level(), 5);
    EXPECT_TRUE(ZVUndoStack::sharedInstance()->needSave());
    EXPECT_EQ(title(), QStringLiteral("我的皮肤.zvsk — 已编辑"));

    // A damaged package shows the alert and leaves the open skin exactly as it was.
    const QString damaged = path(QStringLiteral("damaged.zvsk"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Starts with the signature of a zip entry but holds no archive behind it, so looking at the
    // first bytes alone would not reveal the damage.
    file.write("PK\x03\x04 not a package");
    file.close();
    // The object itself is kept beside the snapshot: the checks below want the same document, not
    // an equal one loaded anew.
    const auto document = delegate()->skinObject();
    const QVariantMap before = model();
    const QString folder = delegate()->sourceTmpPath();
    const QStringList files = shelltest::tree(folder);
    // In the order the dialogs appear: the question about changes, the file panel, the alert.
    answers.click(QStringLiteral("不保存"));
    answers.choose(damaged);
    answers.click(QStringLiteral("确定"));
    menuItem(QStringLiteral("打开…"))->trigger();
    EXPECT_EQ(answers.messages.mid(0, 2), (QStringList{QStringLiteral("是否保存对当前皮肤文件的修改？"),
                                                       QStringLiteral("您所选择的皮肤文件已损坏，请检查皮肤文件")}));
    EXPECT_EQ(delegate()->skinObject(), document);
    EXPECT_EQ(model(), before);
    EXPECT_EQ(delegate()->sourceTmpPath(), folder);
    EXPECT_EQ(shelltest::tree(folder), files);
    // Still marked as edited: answering "不保存" does not discard the changes when the opening fails.
    EXPECT_EQ(title(), QStringLiteral("我的皮肤.zvsk — 已编辑"));

    // Close with changes asks; Cancel in the save panel keeps the document and its folder.
    answers.click(QStringLiteral("不保存"));
    menuItem(QStringLiteral("新建皮肤"))->trigger();
    EXPECT_EQ(title(), QStringLiteral("未命名.zvsk"));
    edit(9);
    // The path ends with a separator, which is why "Skin/skin.plist" is appended directly below.
    const QString untitledFolder = delegate()->sourceTmpPath();
    auto *window = static_cast<ZVDragWindow *>(delegate()->editWindow());
    auto *close = qobject_cast<QAbstractButton *>(window->viewWithTag(ZVEditWindowController::kCustomCloseTag));
    ASSERT_TRUE(close && close->isVisible());
    // Saving an untitled document asks for a file name, so a panel follows the box; the empty path
    // cancels it, and with it the closing.
    answers.click(QStringLiteral("保存"));
    answers.choose(QString());
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(answers.messages.last(), QStringLiteral("是否保存对当前皮肤文件的修改？"));
    EXPECT_EQ(terminated, 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(QFileInfo(untitledFolder + QStringLiteral("Skin/skin.plist")).isFile());
    EXPECT_EQ(delegate()->skinObject()->skinData()->candViewNode()->bgNode()->level(), 9);

    // Quitting without saving removes the work folders.
    answers.click(QStringLiteral("不保存"));
    menuItem(QStringLiteral("退出"))->trigger();
    EXPECT_EQ(terminated, 1);
    // Also covers the folders of the documents opened earlier in this test, not just the last one.
    EXPECT_TRUE(QDir(ZVWorkFolders::parentFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
