/*
 * Follows a skin document through its life: new, open, save, save as, picture import, closing and
 * quitting, with the account menu at the end. The tests act on the shared delegate and observe the
 * document object, its work folder on disk, the undo stack, the remembered folder and the recorded
 * statistics. Answers and panels are queued before the action that needs them. A table-driven part
 * covers the save question for combinations of titled, modified and answer.
 */
#include "ShellTestSupport.h"

#include "NotificationCenter.h"
#include "UserDefaults.h"
#include "ZVAppDelegate.h"
#include "ZVBGLayerNode.h"
#include "ZVCandViewNode.h"
#include "ZVEditWindowController.h"
#include "ZVImageImportNotification.h"
#include "ZVInitWindowController.h"
#include "ZVMainMenu.h"
#include "ZVShellTexts.h"
#include "ZVSkinEditorSkinFileUtility.h"
#include "ZVUndoStack.h"
#include "ZVWorkFolders.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QUrl>

#include <functional>

namespace {

using Answer = ZVShellDialogs::SaveAnswer;

class DocumentLifecycle : public ShellTest
{
protected:
    // The name stored inside the skin, which is independent of the file name: a package can be
    // first.zvsk and hold the name "一".
    QString skinName() const
    {
        return delegate()->skinObject()->skinData()->additInfo()->value(QStringLiteral("SkinName")).toString();
    }
    void edit() const { delegate()->skinObject()->skinData()->candViewNode()->bgNode()->setLevel(7); }
    // Asks the delegate each time, because the folder changes with the document. A test that wants
    // to compare keeps the earlier value. The path ends with a slash, so callers append names
    // directly.
    QString workFolder() const { return delegate()->sourceTmpPath(); }
    // Starts a test from a document that has a file. A failed ASSERT leaves only this helper, not
    // the test that called it.
    void openTitled(const QString &fileName, const QString &name)
    {
        ASSERT_TRUE(delegate()->openPackage(makePackage(fileName, name)));
        ASSERT_TRUE(delegate()->isEditing());
    }
    void newUntitled()
    {
        delegate()->creatNewSkin();
        ASSERT_TRUE(delegate()->isEditing());
    }
};

TEST_F(DocumentLifecycle, NewStartsFromTheDefaultSkinAndSavingMakesItTitled)
{
    // The start-up: the pingback, then the minutes of use, then a work folder.
    EXPECT_EQ(statistics.calls, (QStringList{"startPingback", "pbStartUsing"}));
    // Kept now because the new document replaces this folder and removes it from disk.
    const QString startFolder = workFolder();
    EXPECT_TRUE(QFileInfo(startFolder).isDir());
    newUntitled();
    EXPECT_EQ(delegate()->curSkinName(), QStringLiteral("未命名.zvsk"));
    EXPECT_TRUE(delegate()->saveSkinPath().isEmpty());
    EXPECT_EQ(skinName(), QString());
    // The document has a work folder of its own; the one of the start is gone.
    EXPECT_NE(workFolder(), startFolder);
    EXPECT_FALSE(QFileInfo::exists(startFolder));
    EXPECT_TRUE(QFileInfo::exists(workFolder() + QStringLiteral("Skin/skin.plist")));
    EXPECT_TRUE(dialogs.questions.isEmpty()) << "nothing to ask from the start window";

    edit();
    const QString target = path(QStringLiteral("saved/mine.zvsk"));
    QDir().mkpath(path(QStringLiteral("saved")));
    // The skin has no path yet, so saving asks for one. No folder has been remembered so far, and
    // the panel therefore starts in the home folder.
    dialogs.savePanels.push_back(ScriptedDialogs::chose(target));
    EXPECT_TRUE(delegate()->saveSkin());
    EXPECT_EQ(dialogs.savePanelOptions.at(0).startDirectory, QDir::homePath());
    EXPECT_EQ(delegate()->saveSkinPath(), target);
    EXPECT_EQ(delegate()->curSkinName(), QStringLiteral("mine.zvsk"));
    EXPECT_FALSE(ZVUndoStack::sharedInstance()->needSave());
    EXPECT_EQ(account.history, QStringList{target});
    // The first save of a new skin is reported with these two calls, a later save of the titled
    // skin with "pbEditSKin".
    EXPECT_TRUE(statistics.calls.contains(QStringLiteral("pbNewSkin")));
    EXPECT_TRUE(statistics.calls.contains(QStringLiteral("pbSkinInfo ") + target));
    // The panel's new folder is remembered.
    EXPECT_EQ(UserDefaults::standard().value(QStringLiteral("savePath")).toString(),
              QUrl::fromLocalFile(path(QStringLiteral("saved"))).toString());

    // A titled document saves where it is, without a panel.
    edit();
    // The level is already 7 from the edit before the first save; going to 8 makes sure that the
    // skin differs from what was written.
    delegate()->skinObject()->skinData()->candViewNode()->bgNode()->setLevel(8);
    EXPECT_TRUE(delegate()->saveSkin());
    EXPECT_TRUE(statistics.calls.contains(QStringLiteral("pbEditSKin ") + target));

    // Opened again, it is the same skin.
    const QVariantMap saved = ZVSkinEditorSkinFileUtility::skinPlist(*delegate()->skinObject());
    // The property list is taken before this call, since opening replaces the skin object. The
    // save just made leaves nothing to ask about.
    ASSERT_TRUE(delegate()->openPackage(target));
    EXPECT_EQ(ZVSkinEditorSkinFileUtility::skinPlist(*delegate()->skinObject()), saved);
    EXPECT_TRUE(statistics.calls.contains(QStringLiteral("setHasSaveSkin 0")));
}

// One row of the table: the state of the document, the user's answers and the expected outcome.
struct QuestionCase
{
    // Becomes the test name once its punctuation and spaces are replaced, so it has to stay unique
    // after that.
    const char *what;
    bool titled;
    bool modified;
    // Empty when no question is expected.
    std::vector<Answer> answers;
    // The save panel of an untitled skin after "保存": true confirms it, false cancels it.
    bool confirmPanel;
    QString question; // "" when nothing is asked
    // True when New may replace the document, false when it has to stay.
    bool goesOn;
};

class SaveQuestion : public DocumentLifecycle, public testing::WithParamInterface<QuestionCase>
{
};

// New is the probe: it replaces the document only when the question lets it.
TEST_P(SaveQuestion, DecidesWhetherTheDocumentMayGo)
{
    const QuestionCase &c = GetParam();
    if (c.titled)
        openTitled(QStringLiteral("titled.zvsk"), QStringLiteral("titled"));
    else
        newUntitled();
    if (c.modified)
        edit();
    const auto document = delegate()->skinObject();
    const QString folder = workFolder();
    for (Answer answer : c.answers)
        dialogs.saveAnswers.push_back(answer);
    // A panel is queued only where one will be shown: a titled skin saves to its own file, and the
    // other answers do not save. The check for an empty list comes before front(), which has no
    // valid result on an empty vector.
    const bool savesThroughPanel = !c.titled && !c.answers.empty() && c.answers.front() == Answer::Save;
    if (savesThroughPanel)
        dialogs.savePanels.push_back(c.confirmPanel ? ScriptedDialogs::chose(path(QStringLiteral("new.zvsk")))
                                                    : ScriptedDialogs::cancelledIn(path(QString())));

    // For a modified titled skin answered with Cancel, the question appears once and the same
    // object and folder remain. With DontSave the object is replaced and the old folder is
    // removed.
    delegate()->creatNewSkin();
    EXPECT_EQ(dialogs.questions, c.question.isEmpty() ? QStringList() : QStringList{c.question});
    EXPECT_EQ(delegate()->skinObject() != document, c.goesOn);
    // A document that stays keeps its work folder and its modified state.
    EXPECT_EQ(QFileInfo::exists(folder), !c.goesOn);
    // Compared only when the document stayed, because otherwise the stack describes the new
    // document.
    if (!c.goesOn) {
        EXPECT_EQ(ZVUndoStack::sharedInstance()->needSave(), c.modified);
    }
}

// The modified wording takes precedence: an untitled skin with changes gets this one, and the next
// is for an untitled skin without changes.
const QString kModified = QStringLiteral("是否保存对当前皮肤文件的修改？");
const QString kUntitled = QStringLiteral("是否保存当前皮肤文件？");

// A clean titled skin is the one case without a question. Cancelling the panel after Save counts
// as a refusal, so those rows end in false. The panel flag has no effect in rows that are titled
// or do not answer Save.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveQuestion,
    testing::Values(QuestionCase{"clean titled: not asked", true, false, {}, false, {}, true},
                    QuestionCase{"modified titled, save", true, true, {Answer::Save}, false, kModified, true},
                    QuestionCase{"modified titled, do not save", true, true, {Answer::DontSave}, false, kModified, true},
                    QuestionCase{"modified titled, cancel", true, true, {Answer::Cancel}, false, kModified, false},
                    QuestionCase{"clean untitled, save", false, false, {Answer::Save}, true, kUntitled, true},
                    QuestionCase{"clean untitled, save, panel cancelled", false, false, {Answer::Save}, false, kUntitled,
                                 false},
                    QuestionCase{"modified untitled, save, panel cancelled", false, true, {Answer::Save}, false,
                                 kModified, false},
                    QuestionCase{"modified untitled, do not save", false, true, {Answer::DontSave}, false, kModified,
                                 true}),
    [](const testing::TestParamInfo<QuestionCase> &info) {
        // GoogleTest accepts only letters, digits and underscores in these names: "clean titled:
        // not asked" becomes "clean_titled__not_asked".
        std::string name = info.param.what;
        // The cast is needed because std::isalnum is undefined for negative char values.
        for (char &c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(DocumentLifecycle, APackageThatDoesNotOpenLeavesTheDocumentAsItWas)
{
    openTitled(QStringLiteral("good.zvsk"), QStringLiteral("good"));
    edit();
    const auto document = delegate()->skinObject();
    const QString folder = workFolder();
    // The file list and the undo count are recorded so that a failed open can be shown to leave
    // the working copy and the history untouched.
    const QStringList files = shelltest::tree(folder);
    const qsizetype steps = ZVUndoStack::sharedInstance()->count();

    const QString damaged = makeDamagedPackage(QStringLiteral("damaged.zvsk"));
    // The document stays modified after each failure and the question comes back, so every round
    // queues its own answer.
    for (const QString &package : {damaged, path(QStringLiteral("missing.zvsk"))}) {
        dialogs.saveAnswers.push_back(Answer::DontSave);
        EXPECT_FALSE(delegate()->openPackage(package));
    }
    // Through this route a missing file gives the same text as a damaged one.
    EXPECT_EQ(dialogs.alerts, QStringList(2, QStringLiteral("您所选择的皮肤文件已损坏，请检查皮肤文件")));
    EXPECT_EQ(delegate()->skinObject(), document);
    EXPECT_EQ(workFolder(), folder);
    EXPECT_EQ(shelltest::tree(folder), files);
    EXPECT_EQ(ZVUndoStack::sharedInstance()->count(), steps);
    EXPECT_TRUE(ZVUndoStack::sharedInstance()->needSave());
    EXPECT_EQ(delegate()->curSkinName(), QStringLiteral("good.zvsk"));
    // Nothing of the failed opens is left in the work folders.
    EXPECT_EQ(QDir(ZVWorkFolders::parentFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

TEST_F(DocumentLifecycle, OpeningFromOutsideAndFromTheMenu)
{
    // From outside: a missing file, and the start window's document.
    EXPECT_TRUE(delegate()->applicationOpenFile(path(QStringLiteral("nowhere.zvsk"))));
    EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("当前打开皮肤不存在")});
    EXPECT_FALSE(delegate()->isEditing());
    const QString first = makePackage(QStringLiteral("first.zvsk"), QStringLiteral("一"));
    const QString second = makePackage(QStringLiteral("second.zvsk"), QStringLiteral("二"));
    // No answer is queued: leaving the start window asks nothing.
    EXPECT_TRUE(delegate()->applicationOpenFile(first));
    EXPECT_TRUE(delegate()->isEditing());
    EXPECT_FALSE(delegate()->initWindowController()->window()->isVisible());
    EXPECT_EQ(skinName(), QStringLiteral("一"));

    // The menu posts "kEditorSkinChanged" before it asks, also when the user then cancels;
    // the open panel starts in the Downloads folder and remembers a folder it was cancelled in.
    int changes = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("kEditorSkinChanged"), nullptr,
                                                    [&](const Notification &) { ++changes; });
    edit();
    // The first attempt stops at the question, so no panel is shown, yet the notification has been
    // posted.
    dialogs.saveAnswers.push_back(Answer::Cancel);
    delegate()->openSkin();
    EXPECT_EQ(changes, 1);
    // The second attempt passes the question and is cancelled in the panel. The document is still
    // the modified first one, which is why the third attempt needs another DontSave.
    dialogs.saveAnswers.push_back(Answer::DontSave);
    dialogs.openPanels.push_back(ScriptedDialogs::cancelledIn(path(QStringLiteral("elsewhere"))));
    delegate()->openSkin();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(dialogs.openPanelStarts.at(0), QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    EXPECT_EQ(UserDefaults::standard().value(QStringLiteral("savePath")).toString(),
              QUrl::fromLocalFile(path(QStringLiteral("elsewhere"))).toString());
    EXPECT_EQ(skinName(), QStringLiteral("一")) << "a cancelled panel opens nothing";

    dialogs.saveAnswers.push_back(Answer::DontSave);
    dialogs.openPanels.push_back(ScriptedDialogs::chose(second));
    delegate()->openSkin();
    // The folder is stored as a file URL but handed to the panel as a plain path.
    EXPECT_EQ(dialogs.openPanelStarts.at(1), path(QStringLiteral("elsewhere")));
    EXPECT_EQ(skinName(), QStringLiteral("二"));
    EXPECT_EQ(delegate()->saveSkinPath(), second);
    // The most recently opened file comes first.
    EXPECT_EQ(account.history, (QStringList{second, first}));
    // The handler refers to the local counter, so it is removed before the test returns.
    NotificationCenter::defaultCenter().removeObserver(&observer);
}

TEST_F(DocumentLifecycle, SaveNeedsTheEditWindowAndSaveAsWorksAnywhere)
{
    EXPECT_FALSE(delegate()->isSaveSkin()) << "nothing is saved from the start window";
    openTitled(QStringLiteral("a.zvsk"), QStringLiteral("a"));
    // A marker value. If save as read it, the panel would start in x; if save as wrote it, the
    // last comparison would find another folder.
    UserDefaults::standard().setValue(QStringLiteral("savePath"), QUrl::fromLocalFile(path(QStringLiteral("x"))).toString());

    const QString copy = path(QStringLiteral("copy.zvsk"));
    // A cancelled panel changes neither the document's path nor the remembered folder, although it
    // was cancelled in y.
    dialogs.savePanels.push_back(ScriptedDialogs::cancelledIn(path(QStringLiteral("y"))));
    delegate()->saveSkinTo();
    EXPECT_EQ(delegate()->saveSkinPath(), path(QStringLiteral("a.zvsk")));
    dialogs.savePanels.push_back(ScriptedDialogs::chose(copy));
    delegate()->saveSkinTo();
    EXPECT_EQ(dialogs.savePanelOptions.at(0).startDirectory, QDir::homePath());
    EXPECT_EQ(dialogs.savePanelOptions.at(0).title, QStringLiteral("保存为"));
    EXPECT_EQ(dialogs.savePanelOptions.at(0).nameFieldLabel, QStringLiteral("保存为："));
    EXPECT_EQ(delegate()->saveSkinPath(), copy);
    EXPECT_EQ(delegate()->curSkinName(), QStringLiteral("copy.zvsk"));
    EXPECT_TRUE(QFileInfo(copy).isFile());
    // Save as neither reads nor writes the remembered folder.
    EXPECT_EQ(UserDefaults::standard().value(QStringLiteral("savePath")).toString(),
              QUrl::fromLocalFile(path(QStringLiteral("x"))).toString());
    // Save as does not report the skin information that the first plain save of a new skin
    // reports.
    EXPECT_FALSE(statistics.calls.contains(QStringLiteral("pbSkinInfo ") + copy));

    // A save that cannot write says so and leaves the document modified.
    edit();
    // Its parent folders do not exist, so the write fails. The path must still be that of the last
    // good copy, and the skin must still count as modified.
    const QString unwritable = path(QStringLiteral("no/such/folder/b.zvsk"));
    dialogs.savePanels.push_back(ScriptedDialogs::chose(unwritable));
    delegate()->saveSkinTo();
    EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("皮肤文件保存失败，请检查保存位置")});
    EXPECT_EQ(delegate()->saveSkinPath(), copy);
    EXPECT_TRUE(ZVUndoStack::sharedInstance()->needSave());
}

TEST_F(DocumentLifecycle, AnImportedPictureIsCopiedIntoTheWorkingCopy)
{
    newUntitled();
    const QString source = path(QStringLiteral("photo.png"));
    // The two sources differ in width, 4 against 8, which later tells whose pixels lie under a
    // shared name.
    QImage(4, 4, QImage::Format_ARGB32).save(source);
    const QString other = path(QStringLiteral("other.png"));
    QImage(8, 8, QImage::Format_ARGB32).save(other);
    // Goes through the notification and not a direct call. The file checks follow at once, so the
    // copy has to be finished when post returns.
    const auto import = [](const QString &file, const QString &name) {
        NotificationCenter::defaultCenter().post(imageimport::kSkinEndoterSaveImageToTmpPath, nullptr,
                                                 {{imageimport::kSkinImagePath, file}, {imageimport::kSkinImageName, name}});
    };
    import(source, QStringLiteral("1.000001.png"));
    import(other, QStringLiteral("1.000001.png")); // a name that is taken keeps its file
    import(other, QStringLiteral("../escape.png"));
    import(path(QStringLiteral("gone.png")), QStringLiteral("2.png"));
    // Width 4 shows that the second import did not replace the first. The name starting with "../"
    // would have landed one level up, in the work folder itself, so that place is checked. A
    // source that does not exist leaves no file behind.
    const QString skin = workFolder() + QStringLiteral("Skin/");
    EXPECT_EQ(QImage(skin + QStringLiteral("1.000001.png")).width(), 4);
    EXPECT_FALSE(QFileInfo::exists(workFolder() + QStringLiteral("escape.png")));
    EXPECT_FALSE(QFileInfo::exists(skin + QStringLiteral("2.png")));
}

TEST_F(DocumentLifecycle, ClosingTheStartWindowQuitsAndCleansOnlyUnusedWorkFolders)
{
    // Plays a second running editor. It stays in scope to the end of the test, so its folder is in
    // use while the clean-up runs.
    ZVWorkFolders otherEditor;
    const QString running = otherEditor.create();
    const QString mine = workFolder();
    // Made directly on disk with no owner, as a folder left behind would be. The parent path has
    // no trailing slash, unlike the work folder's.
    const QString crashed = ZVWorkFolders::parentFolder() + QStringLiteral("/20200101000000");
    QDir().mkpath(crashed + QStringLiteral("/Skin"));
    // Closing the start window quits once and removes this editor's own folder and the ownerless
    // one, but not the folder still held by the other object.
    delegate()->closeWin();
    EXPECT_EQ(terminated, 1);
    EXPECT_FALSE(QFileInfo::exists(mine));
    EXPECT_FALSE(QFileInfo::exists(crashed));
    EXPECT_TRUE(QFileInfo::exists(running));
    EXPECT_EQ(statistics.calls.last(), QStringLiteral("pbEndUsing"));
}

TEST_F(DocumentLifecycle, AccountMenu)
{
    openTitled(QStringLiteral("a.zvsk"), QStringLiteral("a"));
    ZVMainMenu *menu = delegate()->mainMenu();
    // Items 1 and 3 are shown while a document is edited; the end of the test checks that going
    // back to the start window hides them.
    EXPECT_TRUE(menu->isItemVisible(1));
    EXPECT_TRUE(menu->isItemVisible(3));
    EXPECT_EQ(menu->accountItemWithTag(3)->text(), QStringLiteral("登录"));
    EXPECT_EQ(menu->accountItemWithTag(4)->text(), QStringLiteral("注册"));
    menu->accountItemWithTag(4)->trigger();
    EXPECT_EQ(openedPages, QList<QUrl>{QUrl(QStringLiteral("https://skins.test/mac/proxy/?f=signup"))});

    account.loggedIn = true;
    // An ampersand in a Qt action text marks a shortcut letter, so the menu has to double it:
    // "R&D" is shown from "R&&D".
    account.name = QStringLiteral("R&D");
    // Posted after the account fields are set, because the menu takes its texts from them when it
    // hears of the login.
    NotificationCenter::defaultCenter().post(QStringLiteral("kEditorLoginSuccess"));
    EXPECT_EQ(menu->accountItemWithTag(3)->text(), QStringLiteral("R&&D 个人中心"));
    EXPECT_EQ(menu->accountItemWithTag(4)->text(), QStringLiteral("注销"));
    menu->accountItemWithTag(3)->trigger();
    menu->mySkinsAction()->trigger();
    menu->tasksAction()->trigger();
    // Skips the sign-up page opened earlier, leaving the three opened after the login in the order
    // of the triggers.
    EXPECT_EQ(openedPages.mid(1), (QList<QUrl>{QUrl(QStringLiteral("https://accounts.test/skins/ucenter.php")),
                                               QUrl(QStringLiteral("https://accounts.test/skins/myskins.php")),
                                               QUrl(QStringLiteral("https://accounts.test/skins/task.php"))}));
    // The same item that opened the sign-up page before the login now logs out.
    menu->accountItemWithTag(4)->trigger();
    EXPECT_EQ(account.logOuts, 1);

    delegate()->showInitWindow();
    EXPECT_FALSE(menu->isItemVisible(1));
    EXPECT_FALSE(menu->isItemVisible(3));
}

} // namespace
