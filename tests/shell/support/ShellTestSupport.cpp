/*
 * Runs the application shell in a test with its outside world replaced. SetUp redirects folders,
 * settings, dialogs, services and the page opener to the fixture, resets the shared delegate and
 * undo stack, and then launches the shell; TearDown undoes this and checks that the scripted
 * answers were used up. The dialogs take answers from the front of their queues and log each
 * request, while the package helpers make good and damaged skin files for the tests to open.
 */
#include "ShellTestSupport.h"

#include "ApplicationResources.h"
#include "NotificationCenter.h"
#include "TempRoot.h"
#include "UserDefaults.h"
#include "ZVAppDelegate.h"
#include "ZVBGLayerNode.h"
#include "ZVCandViewNode.h"
#include "ZVEditWindowController.h"
#include "ZVImageNode.h"
#include "ZVInitWindowController.h"
#include "ZVSkinEditorSkinFileUtility.h"
#include "ZVSkinEditorSkinLoader.h"
#include "ZVSkinPathHelper.h"
#include "ZVUndoStack.h"
#include "ZVUrlOpener.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>

// The question is logged before the queue is looked at, so an unexpected one is kept too. An empty
// queue fails the test and answers Cancel, because front() on an empty deque is undefined.
ZVShellDialogs::SaveAnswer ScriptedDialogs::askSave(QWidget *, const QString &message)
{
    questions << message;
    if (saveAnswers.empty()) {
        ADD_FAILURE() << "unexpected save question: " << message.toStdString();
        return SaveAnswer::Cancel;
    }
    const SaveAnswer answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

void ScriptedDialogs::alert(QWidget *, const QString &message)
{
    alerts << message;
}

// Answers in the order queued. With nothing queued the test fails and the caller gets a default
// PanelResult, so the shell code can still run to its end.
ZVShellDialogs::PanelResult ScriptedDialogs::runOpenPanel(QWidget *, const QString &startDirectory)
{
    openPanelStarts << startDirectory;
    if (openPanels.empty()) {
        ADD_FAILURE() << "unexpected open panel";
        return {};
    }
    const PanelResult result = openPanels.front();
    openPanels.pop_front();
    return result;
}

ZVShellDialogs::PanelResult ScriptedDialogs::runSavePanel(QWidget *, const SavePanelOptions &options)
{
    savePanelOptions << options;
    if (savePanels.empty()) {
        ADD_FAILURE() << "unexpected save panel";
        return {};
    }
    const PanelResult result = savePanels.front();
    savePanels.pop_front();
    return result;
}

// For "/a/b.zvsk" the result is confirmed, holds that one path and names "/a" as the folder.
ZVShellDialogs::PanelResult ScriptedDialogs::chose(const QString &path)
{
    return {true, {path}, QFileInfo(path).absolutePath()};
}

ZVShellDialogs::PanelResult ScriptedDialogs::cancelledIn(const QString &folder)
{
    return {false, {}, folder};
}

// Builds the records afresh from the paths on each call, in the same order. The name drops only
// the last suffix, so "a.b.zvsk" is listed as "a.b".
QList<ZVHistoryData> RecordingAccount::historyData() const
{
    QList<ZVHistoryData> records;
    for (const QString &path : history)
        records.append({QFileInfo(path).completeBaseName(), path, QString()});
    return records;
}

// Keeps each path once with the latest first: adding b to [a, b] gives [b, a].
void RecordingAccount::addHistory(const QString &path)
{
    history.removeAll(path);
    history.prepend(path);
}

// The replacements must be in place before the launch at the end, because the launch already
// creates a work folder and may use the services. The delegate and the undo stack are shared by
// all tests in the process, so what an earlier test left in them is reset here.
void ShellTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    TempRoot::setPathForTesting(path(QStringLiteral("root")));
    // APP_RESOURCES_DIR has to be a string literal supplied by the build, since QStringLiteral
    // does not accept a variable.
    appresources::setResourcePathForTesting(QStringLiteral(APP_RESOURCES_DIR));
    UserDefaults::useFileForTesting(path(QStringLiteral("defaults.ini")));
    shelldialogs::setProvider(&dialogs);
    shellservices::setStatistics(&statistics);
    shellservices::setAccount(&account);
    urlopener::setOpenerForTesting([this](const QUrl &url) { openedPages << url; });
    ZVAppDelegate *app = delegate();
    app->setTerminateHandler([this] { ++terminated; });
    ZVUndoStack::sharedInstance()->clear();
    app->setCurSkinName(QStringLiteral("未命名.zvsk"));
    app->setSaveSkinPath(QString());
    app->setSourceTmpPath(QString());
    // The start-up: the start window, a work folder, the delegate's subscriptions.
    app->applicationDidFinishLaunching();
}

void ShellTest::TearDown()
{
    ZVAppDelegate *app = delegate();
    // The launch subscribes the delegate anew for each test. Without this removal the
    // subscriptions would carry over into the next one.
    NotificationCenter::defaultCenter().removeObserver(app);
    // The work folder is cleaned while the delegate still knows its path and before the temporary
    // root is put back.
    app->cleanTmpPath();
    app->setSourceTmpPath(QString());
    app->setTerminateHandler(nullptr);
    // The edit window may be missing when a test never left the start window.
    if (QWidget *edit = app->editWindow())
        edit->hide();
    app->initWindowController()->window()->hide();
    // The opener, the services and the dialogs refer to members of this fixture, so they are
    // detached before it is destroyed.
    urlopener::setOpenerForTesting(nullptr);
    shellservices::setAccount(nullptr);
    shellservices::setStatistics(nullptr);
    shelldialogs::setProvider(nullptr);
    UserDefaults::useFileForTesting(QString());
    appresources::setResourcePathForTesting(QString());
    TempRoot::setPathForTesting(QString());
    // An answer left in a queue means that a dialog the test expected was never shown.
    EXPECT_TRUE(dialogs.saveAnswers.empty()) << "save answers left unused";
    EXPECT_TRUE(dialogs.openPanels.empty()) << "open panels left unused";
    EXPECT_TRUE(dialogs.savePanels.empty()) << "save panels left unused";
}

ZVAppDelegate *ShellTest::delegate() const
{
    return ZVAppDelegate::sharedDelegate();
}

// Unpacks the default skin into a folder of its own, adds a picture in one colour, changes the
// skin name and the background in the loaded model, and packs the folder again. A failed install
// returns an empty path; a failed write is recorded as a test failure, but the path is still
// returned.
QString ShellTest::makePackage(const QString &fileName, const QString &name, QRgb colour)
{
    const QString work = path(QStringLiteral("source-") + fileName);
    ZVError error;
    if (!ZVSkinEditorSkinFileUtility::installSkin(ZVSkinEditorSkinLoader::defaultSkinPackage(), 0, work, &error)) {
        ADD_FAILURE() << "the default skin does not install: " << error.code();
        return {};
    }
    const QString skin = work + QStringLiteral("/Skin");
    QImage picture(30, 20, QImage::Format_ARGB32);
    picture.fill(colour);
    picture.save(skin + QStringLiteral("/bg.png"));
    ZVSkinPathHelper &helper = ZVSkinPathHelper::defaultHelper();
    const QString previous = helper.pathToSkin();
    // The shared helper points at the unpacked skin only while its model is read, and then gets
    // its earlier path back, so an open skin is not disturbed.
    helper.setPathToSkin(skin);
    const auto skinObject =
        QSharedPointer<ZVSKinEditorSkinObject>::create(ZVSkinEditorSkinFileUtility::initSkinFile(skin));
    helper.setPathToSkin(previous);
    skinObject->skinData()->additInfo()->setValue(QStringLiteral("SkinName"), name);
    const auto background = skinObject->skinData()->candViewNode()->bgNode()->imgNode();
    background->setSeNormalImageName(QStringLiteral("bg.png"));
    background->setImgName(QStringLiteral("bg.png"));
    const QString package = path(fileName);
    if (!ZVSkinEditorSkinFileUtility::writeFile(package, work, skinObject.data(), &error))
        ADD_FAILURE() << "cannot write " << package.toStdString() << ": " << error.code();
    return package;
}

QString ShellTest::makeDamagedPackage(const QString &fileName)
{
    const QString package = path(fileName);
    QFile file(package);
    file.open(QIODevice::WriteOnly);
    // The file starts with the ZIP signature but no archive follows, so looking at the first four
    // bytes alone would not reject it.
    file.write("PK\x03\x04 this is no archive");
    return package;
}

QStringList shelltest::tree(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(folder).relativeFilePath(it.next());
    // QDirIterator promises no order, so sorting is what makes two listings comparable.
    entries.sort();
    return entries;
}
