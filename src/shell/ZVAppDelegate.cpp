/*
 * Holds the open skin document and moves the application between its start window and its edit
 * window. Opening or creating a skin unpacks a package into a fresh work folder, and saving writes
 * that folder and the skin object back to a package. The save path is the key state: while it is
 * empty the document is untitled, and saving has to ask for a place first. Actions that would drop
 * the current document go through isOpenNewSkin(), which may save it or stop the action. Posted
 * notifications bring in imported pictures and changes of the account's login state, and both are
 * handled on the main thread.
 */
#include "ZVAppDelegate.h"

#include "CFormat.h"
#include "FileManager.h"
#include "MainQueue.h"
#include "NotificationCenter.h"
#include "PathText.h"
#include "UserDefaults.h"
#include "ZVEditWindowController.h"
#include "ZVError.h"
#include "ZVImageImportNotification.h"
#include "ZVInitWindowController.h"
#include "ZVMainMenu.h"
#include "ZVShellDialogs.h"
#include "ZVShellServices.h"
#include "ZVShellTexts.h"
#include "ZVSkinEditorSkinFileUtility.h"
#include "ZVSkinEditorSkinLoader.h"
#include "ZVUndoManager.h"
#include "ZVUndoStack.h"
#include "ZVUrlOpener.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

namespace {

const QString kSavePathKey = QStringLiteral("savePath");
// Ends in a slash because file names are appended to it directly.
const QString kSkinFolder = QStringLiteral("Skin/");

// The menu tags: 1 the file menu, 3 the account menu (its items 3 and 4). No menu has tag 2,
// which both phases hide.
constexpr int kFileMenuTag = 1;
constexpr int kAccountMenuTag = 3;
constexpr int kAccountFirstItemTag = 3;
constexpr int kAccountSecondItemTag = 4;
constexpr qint64 kAppearancePage = 0;
constexpr qint64 kInfoPage = 3;
// The install flags of a package the user opened and of the built-in default skin.
constexpr qint64 kUserPackage = 1;
constexpr qint64 kDefaultPackage = 0;

// On the main thread the work runs at once, before this returns; from any other thread it is
// queued and the caller goes on without waiting. Whatever the work needs must therefore be
// captured by value.
void runOnMainThread(std::function<void()> work)
{
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        work();
    else
        mainqueue::async(std::move(work));
}

} // namespace

ZVAppDelegate *ZVAppDelegate::sharedDelegate()
{
    // Created at the first call and never deleted, so the pointer stays valid for the whole
    // process.
    static ZVAppDelegate *delegate = new ZVAppDelegate;
    return delegate;
}

ZVAppDelegate::ZVAppDelegate() : m_curSkinName(shelltexts::kUntitledName)
{
}

ZVAppDelegate::~ZVAppDelegate()
{
    // The registered callbacks capture this object, so they must not outlive it.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void ZVAppDelegate::setSkinObject(const QSharedPointer<ZVSKinEditorSkinObject> &value)
{
    assign("skinObject", m_skinObject, value);
}

void ZVAppDelegate::setSrcLoader(const QSharedPointer<ZVSkinEditorSourceLoader> &value)
{
    assign("srcLoader", m_srcLoader, value);
}

void ZVAppDelegate::setSourceTmpPath(const QString &value)
{
    assign("sourceTmpPath", m_sourceTmpPath, value);
}

void ZVAppDelegate::setCurSkinName(const QString &value)
{
    assign("curSkinName", m_curSkinName, value);
}

void ZVAppDelegate::setSaveSkinPath(const QString &value)
{
    assign("saveSkinPath", m_saveSkinPath, value);
}

bool ZVAppDelegate::isEditing() const
{
    // True only while the edit window is the one last brought forward. An edit window that was
    // created but not shown does not count, and with no window at all the answer is false.
    return m_window && m_window == editWindow();
}

// ---- start-up and windows ------------------------------------------------------------------

void ZVAppDelegate::applicationDidFinishLaunching()
{
    shellservices::statistics().startPingback();
    shellservices::statistics().pbStartUsing();
    showInitWindow();
    // The work folder is made before the picture observer is registered, so an import posted
    // straight afterwards has somewhere to go. Should the folder be missing then,
    // saveImageToTmpPath() tries once more to make it.
    setSourceTmpPath(tmpPath());

    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver(this, imageimport::kSkinEndoterSaveImageToTmpPath, nullptr,
                       [this](const Notification &notification) {
                           // The notification is copied into the work, since the queued call may
                           // run after the posting has returned.
                           runOnMainThread([this, notification] { saveImageToTmpPath(notification); });
                       });
    // The account store may post these from a worker thread; the menu is the main thread's.
    for (const QString &name : {shelltexts::kEditorLoginSuccess, shelltexts::kEditorLogOut})
        center.addObserver(this, name, nullptr, [this](const Notification &) { runOnMainThread([this] { setDisplayMenu(); }); });
}

ZVMainMenu *ZVAppDelegate::mainMenu()
{
    if (!m_mainMenu)
        m_mainMenu = new ZVMainMenu;
    return m_mainMenu;
}

ZVInitWindowController *ZVAppDelegate::initWindowController()
{
    if (!m_initWindowController)
        m_initWindowController = std::make_unique<ZVInitWindowController>();
    return m_initWindowController.get();
}

ZVEditWindowController *ZVAppDelegate::editWindowController()
{
    // The window and its menu bar are set up together at the first request. The menu itself may be
    // older, because bringForward() already needs it for the start window.
    if (!m_editWindowController) {
        m_editWindowController = std::make_unique<ZVEditWindowController>();
        m_editWindowController->setMenuBar(mainMenu());
    }
    return m_editWindowController.get();
}

QWidget *ZVAppDelegate::editWindow() const
{
    // Asks without creating: null until editWindowController() has been called, which lets
    // isEditing() test for the window without side effects.
    return m_editWindowController ? m_editWindowController->window() : nullptr;
}

void ZVAppDelegate::bringForward(QWidget *window, bool editing)
{
    window->show();
    window->raise();
    window->activateWindow();
    // From here on isEditing() and the dialogs' parent follow this window. The file and account
    // menus are then shown for the edit window and hidden for the start window.
    setWindow(window);
    mainMenu()->setItemVisible(kFileMenuTag, editing);
    mainMenu()->setItemVisible(kAccountMenuTag, editing);
}

void ZVAppDelegate::showInitWindow()
{
    bringForward(initWindowController()->window(), false);
}

void ZVAppDelegate::showEditWindow()
{
    ZVEditWindowController *controller = editWindowController();
    bringForward(controller->window(), true);
    // The account items are retitled at each showing, so they match the login state of this
    // moment.
    setDisplayMenu();
    controller->changeViewControllerWithTag(kAppearancePage);
}

void ZVAppDelegate::showOpenedDocument()
{
    if (m_initWindowController)
        m_initWindowController->closeWindow();
    showEditWindow();
    // repaint() draws immediately instead of queuing a paint event, so the new document is visible
    // before the caller continues.
    window()->repaint();
}

QString ZVAppDelegate::tmpPath()
{
    return m_workFolders.create();
}

void ZVAppDelegate::cleanTmpPath()
{
    m_workFolders.removeUnused();
}

void ZVAppDelegate::closeApp()
{
    if (!m_sourceTmpPath.isEmpty())
        cleanTmpPath();
    shellservices::statistics().pbEndUsing();
    // A handler set through setTerminateHandler() replaces the quit of the event loop; the
    // clean-up and the statistics call above run either way.
    if (m_terminate)
        m_terminate();
    else
        QCoreApplication::quit();
}

void ZVAppDelegate::setTerminateHandler(std::function<void()> handler)
{
    m_terminate = std::move(handler);
}

// ---- menu actions --------------------------------------------------------------------------

void ZVAppDelegate::creatNewSkin()
{
    // Posted before the question below, so observers hear of it even when the user then cancels.
    NotificationCenter::defaultCenter().post(shelltexts::kEditorSkinChanged);
    if (isEditing() && !isOpenNewSkin())
        return;
    // The windows change only after the default skin has been loaded; if that fails, the current
    // document and window stay as they are.
    if (resetData())
        showOpenedDocument();
}

void ZVAppDelegate::openSkin()
{
    NotificationCenter::defaultCenter().post(shelltexts::kEditorSkinChanged);
    if (isEditing() && !isOpenNewSkin())
        return;
    const QStringList paths = openFile();
    if (!paths.isEmpty())
        openWithoutAsking(paths.first());
}

bool ZVAppDelegate::saveSkin()
{
    if (!isSaveSkin())
        return false;
    // Read after the save on purpose: for an untitled document the path is empty until
    // isSaveSkin() has stored the chosen one.
    shellservices::statistics().pbSkinInfo(m_saveSkinPath);
    return true;
}

void ZVAppDelegate::saveSkinTo()
{
    ZVShellDialogs::SavePanelOptions options;
    // This panel starts in the home folder each time, and the folder picked here is not
    // remembered, unlike in saveFile(). After a successful write the document belongs to the new
    // path, so later saves go there.
    options.startDirectory = QDir::homePath();
    options.title = shelltexts::kSaveAsTitle;
    options.nameFieldLabel = shelltexts::kSaveAsLabel;
    const ZVShellDialogs::PanelResult result = shelldialogs::provider().runSavePanel(window(), options);
    if (!result.accepted || result.paths.isEmpty())
        return;
    saveUnderNewPath(result.paths.first());
}

void ZVAppDelegate::closeWin()
{
    // The question is asked only while editing; from the start window the application closes
    // directly.
    if (!isEditing() || isOpenNewSkin())
        closeApp();
}

void ZVAppDelegate::undo()
{
    ZVUndoManager::sharedUndoManager()->undo();
}

void ZVAppDelegate::openAccountPage(const QString &skinSitePath)
{
    const QString address = shellservices::account().tokenLoginPage(skinSitePath);
    if (!address.isEmpty())
        openUrlWithUrlString(address);
}

void ZVAppDelegate::uploadSkin()
{
    openAccountPage(shelltexts::kMySkinsPage);
}

void ZVAppDelegate::attendTast()
{
    openAccountPage(shelltexts::kTaskPage);
}

void ZVAppDelegate::LoginState()
{
    if (!shellservices::account().userLogin()) {
        // This creates the edit window's controller if there is none yet, and the page is switched
        // before the login view is asked for.
        editWindowController()->changeViewControllerWithTag(kInfoPage);
        NotificationCenter::defaultCenter().post(shelltexts::kEditorPopUpLoginView);
        return;
    }
    openAccountPage(shelltexts::kUserCentrePage);
}

void ZVAppDelegate::registerState()
{
    // One action with two meanings: signed out it opens the sign-up page, signed in it logs out.
    // setDisplayMenu() picks the item titles by the same test.
    if (!shellservices::account().userLogin()) {
        const QString address = shellservices::account().signUpPage();
        if (!address.isEmpty())
            openUrlWithUrlString(address);
        return;
    }
    shellservices::account().logOut();
}

// ---- document operations -------------------------------------------------------------------

bool ZVAppDelegate::isOpenNewSkin()
{
    // Answers whether the current document may be let go. Unmodified with a save path: yes,
    // without asking. Unmodified but untitled: the user is still asked, as nothing is on disk
    // under a chosen name. Modified: the user is asked in other words.
    const bool modified = ZVUndoStack::sharedInstance()->needSave();
    if (!modified && !m_saveSkinPath.isEmpty())
        return true;
    const QString question = modified ? shelltexts::kSaveModifiedQuestion : shelltexts::kSaveUntitledQuestion;
    switch (shelldialogs::provider().askSave(window(), question)) {
    // A cancelled save panel or a failed write gives false here, which stops the calling action
    // just as Cancel does.
    case ZVShellDialogs::SaveAnswer::Save:
        // The document is let go only once it is written.
        return saveSkin();
    case ZVShellDialogs::SaveAnswer::DontSave:
        return true;
    case ZVShellDialogs::SaveAnswer::Cancel:
        break;
    }
    return false;
}

QString ZVAppDelegate::panelStartDirectory(const QString &fallback) const
{
    // The folder is stored as the text of a file URL. A missing or non-file value is not a local
    // file, so the fallback is used.
    const QUrl remembered(UserDefaults::standard().value(kSavePathKey).toString());
    if (remembered.isLocalFile() && !remembered.toLocalFile().isEmpty())
        return remembered.toLocalFile();
    return fallback;
}

void ZVAppDelegate::rememberPanelDirectory(const QString &startDirectory, const QString &directory)
{
    // Both paths are cleaned before comparing, so "/a/b/" and "/a/b" count as the same folder. If
    // the user stayed in the start folder nothing is stored, and a fallback start does not become
    // a remembered one.
    if (directory.isEmpty() || QDir::cleanPath(directory) == QDir::cleanPath(startDirectory))
        return;
    UserDefaults &defaults = UserDefaults::standard();
    defaults.remove(kSavePathKey);
    defaults.setValue(kSavePathKey, QUrl::fromLocalFile(directory).toString());
    defaults.synchronize();
}

QStringList ZVAppDelegate::openFile()
{
    const QString start = panelStartDirectory(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    const ZVShellDialogs::PanelResult result = shelldialogs::provider().runOpenPanel(window(), start);
    // The folder is remembered after a cancel too.
    rememberPanelDirectory(start, result.directory);
    return result.accepted ? result.paths : QStringList();
}

QString ZVAppDelegate::saveFile()
{
    ZVShellDialogs::SavePanelOptions options;
    options.startDirectory = panelStartDirectory(QDir::homePath());
    const ZVShellDialogs::PanelResult result = shelldialogs::provider().runSavePanel(window(), options);
    // A cancel answers an empty path and leaves the remembered folder alone; openFile() remembers
    // it in both cases.
    if (!result.accepted || result.paths.isEmpty())
        return {};
    rememberPanelDirectory(options.startDirectory, result.directory);
    return result.paths.first();
}

// Writes the work folder and skin object to the path without touching the save path or the skin
// name; the callers change those after success. A failure has already been shown to the user when
// this returns false.
bool ZVAppDelegate::writeDocument(const QString &path)
{
    ZVError error;
    if (ZVSkinEditorSkinFileUtility::writeFile(path, m_sourceTmpPath, m_skinObject.data(), &error))
        return true;
    qWarning("Saving the skin to %s failed: %s", qPrintable(path),
             qPrintable(error.userInfo().value(QStringLiteral("message")).toString()));
    // The document stays modified; the user is told that nothing was written.
    shelldialogs::provider().alert(window(), shelltexts::kSaveFailed);
    return false;
}

// Performs the save, in spite of its name. Without a save path it asks for one and takes the
// new-path route; otherwise it overwrites the known package. False means not editing, cancelled or
// not written.
bool ZVAppDelegate::isSaveSkin()
{
    if (!isEditing())
        return false;
    if (m_saveSkinPath.isEmpty()) {
        const QString path = saveFile();
        return !path.isEmpty() && saveUnderNewPath(path);
    }
    if (!writeDocument(m_saveSkinPath))
        return false;
    shellservices::statistics().pbEditSKin(m_saveSkinPath);
    shellservices::account().addHistory(m_saveSkinPath);
    return true;
}

bool ZVAppDelegate::saveUnderNewPath(const QString &path)
{
    // Path and name move only after the write succeeded, so a failed "save as" leaves the document
    // tied to its former file.
    if (!writeDocument(path))
        return false;
    setSaveSkinPath(path);
    setCurSkinName(pathtext::lastComponent(path));
    shellservices::statistics().pbNewSkin();
    shellservices::account().addHistory(path);
    return true;
}

bool ZVAppDelegate::openInFreshWorkFolder(const QString &package, qint64 installFlag)
{
    // The package is unpacked beside the current work folder, not over it, so a damaged package
    // cannot spoil the files of the open skin.
    const QString fresh = tmpPath();
    if (fresh.isEmpty())
        return false;
    // Loading is tried only when installing succeeded. If either step fails, the fresh folder is
    // removed and the current work folder stays in use.
    if (!ZVSkinEditorSkinFileUtility::installSkin(package, installFlag, fresh)
        || !ZVSkinEditorSkinLoader::defaultLoader().loadSkinAtPath(fresh)) {
        m_workFolders.remove(fresh);
        return false;
    }
    // The switch comes before the removal, so the work path never names a deleted folder. With
    // "/w/1/" open and "/w/2/" fresh, the path becomes "/w/2/" and then "/w/1/" is removed.
    const QString previous = m_sourceTmpPath;
    setSourceTmpPath(fresh);
    if (!previous.isEmpty())
        m_workFolders.remove(previous);
    return true;
}

bool ZVAppDelegate::loadData(const QString &path)
{
    // The path is made absolute because it is kept as the save path and in the history, where a
    // relative one would change meaning with the current directory. An empty path is refused
    // before any folder is made.
    const QString absolute = path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
    if (absolute.isEmpty() || !openInFreshWorkFolder(absolute, kUserPackage))
        return false;
    shellservices::statistics().setHasSaveSkin(false);
    setCurSkinName(pathtext::lastComponent(absolute));
    setSaveSkinPath(absolute);
    shellservices::account().addHistory(absolute);
    return true;
}

bool ZVAppDelegate::resetData()
{
    if (!openInFreshWorkFolder(ZVSkinEditorSkinLoader::defaultSkinPackage(), kDefaultPackage))
        return false;
    setCurSkinName(shelltexts::kUntitledName);
    // The empty path marks the document as untitled: the first save asks for a place, so the
    // built-in package is not written over.
    setSaveSkinPath(QString());
    return true;
}

bool ZVAppDelegate::openWithoutAsking(const QString &path)
{
    // On failure only the alert appears; name, save path and shown window are still those of the
    // previous document.
    if (!loadData(path)) {
        shelldialogs::provider().alert(window(), shelltexts::kDamagedSkin);
        return false;
    }
    showOpenedDocument();
    return true;
}

bool ZVAppDelegate::openPackage(const QString &path)
{
    if (isEditing() && !isOpenNewSkin())
        return false;
    return openWithoutAsking(path);
}

void ZVAppDelegate::openUrlWithUrlString(const QString &address)
{
    if (!urlopener::open(address, m_sourceTmpPath))
        qWarning("Not a web address: %s", qPrintable(address));
}

void ZVAppDelegate::saveImageToTmpPath(const Notification &notification)
{
    const QString source = notification.userInfo.value(imageimport::kSkinImagePath).toString();
    const QString name = notification.userInfo.value(imageimport::kSkinImageName).toString();
    // Covers an import that arrives while there is no work folder. If none can be made, the test
    // below drops the picture.
    if (m_sourceTmpPath.isEmpty())
        setSourceTmpPath(tmpPath());
    const QFileInfo sourceInfo(source);
    if (source.isEmpty() || !sourceInfo.isFile() || m_sourceTmpPath.isEmpty())
        return;
    // The name becomes a file of the working copy: nothing that leads out of "Skin".
    if (!pathtext::isPlainFileName(name)) {
        qWarning("Picture import refused: \"%s\" is no plain file name", qPrintable(name));
        return;
    }
    // No separator is added, so the work path has to end in a slash: "/w/1/" gives "/w/1/Skin/",
    // while "/w/1" would give "/w/1Skin/".
    const QString folder = m_sourceTmpPath + kSkinFolder;
    if (!fileman::createDirectory(folder))
        return;
    // A name that the working copy holds already keeps its file.
    fileman::copyItem(sourceInfo.canonicalFilePath(), folder + name);
}

void ZVAppDelegate::setDisplayMenu()
{
    ZVMainMenu *menu = mainMenu();
    QAction *first = menu->accountItemWithTag(kAccountFirstItemTag);
    QAction *second = menu->accountItemWithTag(kAccountSecondItemTag);
    const ZVAccountService &account = shellservices::account();
    if (account.userLogin()) {
        // An "&" in the name is text, not a menu mnemonic.
        const QString name = account.userName().replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The byte array made by toUtf8() lives until the end of this statement, so its pointer
        // must not be kept beyond the call.
        first->setText(cformat(shelltexts::kPersonalCentreFormat.toUtf8().constData(), name));
        second->setText(shelltexts::kLogOutItem);
    } else {
        first->setText(shelltexts::kLogInItem);
        second->setText(shelltexts::kSignUpItem);
    }
}

bool ZVAppDelegate::applicationOpenFile(const QString &path)
{
    const QString absolute = path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
    // A missing file is reported here, apart from the damaged-skin alert of openWithoutAsking(),
    // and before the user is asked about saving the current document.
    if (absolute.isEmpty() || !QFileInfo::exists(absolute)) {
        shelldialogs::provider().alert(window(), shelltexts::kMissingSkin);
        return true;
    }
    // The result is dropped: the request counts as handled even when the user cancels or the
    // package cannot be loaded, since openWithoutAsking() shows its own alert.
    openPackage(absolute);
    return true;
}
