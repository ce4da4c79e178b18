#pragma once

#include "KVObject.h"
#include "ZVSKinEditorSkinObject.h"
#include "ZVSkinEditorSourceLoader.h"
#include "ZVWorkFolders.h"

#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

struct Notification;
class ZVEditWindowController;
class ZVInitWindowController;
class ZVMainMenu;

// The application's delegate: the owner of the one open skin document and of the shared state
// that pages and loaders reach by key path ("skinObject.skinData...."). It runs the start-up,
// shows the start and edit windows and carries out the document lifecycle (new, open, save,
// save as, close, quit), copies imported pictures into the work folder and drives the account
// menu. Every property is observable.
//
// Each document lives in a work folder of its own (ZVWorkFolders): a package is installed into
// a fresh folder, and only a package that opened takes the place of the open document, whose
// folder goes then. A save that is cancelled or fails counts as Cancel wherever the save
// question was asked.
//
// The layers above the shell are reached through shellservices (statistics, pingback,
// account) and the edit window's page factories; alerts and panels through shelldialogs.
// Main thread only.
class ZVAppDelegate : public KVObject
{
    Q_OBJECT
    Q_PROPERTY(QSharedPointer<ZVSKinEditorSkinObject> skinObject READ skinObject WRITE setSkinObject)
    Q_PROPERTY(QSharedPointer<ZVSkinEditorSourceLoader> srcLoader READ srcLoader WRITE setSrcLoader)
    Q_PROPERTY(QString sourceTmpPath READ sourceTmpPath WRITE setSourceTmpPath)
    Q_PROPERTY(QString curSkinName READ curSkinName WRITE setCurSkinName)
    Q_PROPERTY(QString saveSkinPath READ saveSkinPath WRITE setSaveSkinPath)
public:
    // The one delegate of the running editor.
    static ZVAppDelegate *sharedDelegate();
    ~ZVAppDelegate() override;

    // The open skin; set only by the editor skin loader.
    QSharedPointer<ZVSKinEditorSkinObject> skinObject() const { return m_skinObject; }
    void setSkinObject(const QSharedPointer<ZVSKinEditorSkinObject> &value);
    // The editor's picture source of the open skin, or null before a skin is loaded.
    QSharedPointer<ZVSkinEditorSourceLoader> srcLoader() const { return m_srcLoader; }
    void setSrcLoader(const QSharedPointer<ZVSkinEditorSourceLoader> &value);
    // The open document's work folder, ending with "/".
    QString sourceTmpPath() const { return m_sourceTmpPath; }
    void setSourceTmpPath(const QString &value);
    // The document's name shown as the edit window's title; "未命名.zvsk" while untitled.
    QString curSkinName() const { return m_curSkinName; }
    void setCurSkinName(const QString &value);
    // The document's package; empty while the skin is untitled.
    QString saveSkinPath() const { return m_saveSkinPath; }
    void setSaveSkinPath(const QString &value);
    // The current main window: the start window or the edit window (the parent of sheets).
    QWidget *window() const { return m_window; }
    void setWindow(QWidget *window) { m_window = window; }
    // Whether the edit window is the current window (a document is open).
    bool isEditing() const;

    // ---- start-up and windows
    // Starts the pingback and the minutes of use, shows the start window, makes this run's
    // work folder and subscribes to the picture import and the login notifications.
    void applicationDidFinishLaunching();
    void showInitWindow();
    void showEditWindow();
    // A new work folder (see ZVWorkFolders), ending with "/"; "" when none can be made.
    QString tmpPath();
    // Removes this run's work folders and those of editors that are no longer running.
    void cleanTmpPath();
    // Cleans up, adds the minutes of this run and ends the application.
    void closeApp();

    // ---- menu actions
    void creatNewSkin();
    void openSkin();
    // Saves the document; true when it was written (then the feature summary is recorded).
    bool saveSkin();
    void saveSkinTo();
    void closeWin();
    void undo();
    void uploadSkin();
    void attendTast();
    void LoginState();
    void registerState();

    // ---- document operations
    // The save question. True when the caller may replace or close the document: "不保存", a
    // titled clean document (not asked), or "保存" when the document was written; false for
    // "取消" and for a save that was cancelled or failed.
    bool isOpenNewSkin();
    // The open panel: the chosen packages, or empty after a cancel.
    QStringList openFile();
    // Saves the document: true when written. Only while the edit window is the current
    // window; an untitled document asks for its path first.
    bool isSaveSkin();
    // The save panel of an untitled document: the chosen path, or empty after a cancel.
    QString saveFile();
    // Opens a package as the document; true when it is open. A package that does not open
    // leaves the open document, its work folder and its undo history as they were.
    bool loadData(const QString &path);
    // Starts a new untitled document from the built-in default skin; a default skin that does
    // not open leaves the open document as it was.
    bool resetData();
    // Opens a package the user handed over (dropped on a window, chosen in the start window's
    // list, named on the command line): the save question when a document is open, then
    // loadData; the package is then shown in the edit window (the start window goes), or the
    // damaged-file alert tells that it did not open. True when it is open.
    bool openPackage(const QString &path);
    // Opens a web page in the user's browser without waiting (urlopener).
    void openUrlWithUrlString(const QString &address);
    // Copies an imported picture into the work folder's "Skin" under its new name.
    void saveImageToTmpPath(const Notification &notification);
    // Titles the account items by the login state.
    void setDisplayMenu();
    // A package handed to the editor from outside (the command line, another start of the
    // editor): the missing-file alert, or openPackage. Always true.
    bool applicationOpenFile(const QString &path);

    // ---- parts of the application
    // The main menu, made on first use; the edit window shows it.
    ZVMainMenu *mainMenu();
    // The window controllers, made on first use and kept for the rest of the run.
    ZVInitWindowController *initWindowController();
    ZVEditWindowController *editWindowController();
    // The edit window, or null before it was made.
    QWidget *editWindow() const;

    // What ends the application (default: QCoreApplication::quit); tests replace it.
    void setTerminateHandler(std::function<void()> handler);

private:
    ZVAppDelegate();

    // Shows the window in front as the current one; the file and account menus show only
    // while `editing`.
    void bringForward(QWidget *window, bool editing);
    // The start window goes and the edit window shows the document just opened or made.
    void showOpenedDocument();

    // Installs the package into a fresh work folder and opens it there; on success that folder
    // becomes the document's and the previous one goes, on failure the fresh one goes.
    bool openInFreshWorkFolder(const QString &package, qint64 installFlag);
    // loadData, then the edit window or the damaged-file alert.
    bool openWithoutAsking(const QString &path);
    bool writeDocument(const QString &path);
    // Writes the document to `path`, which becomes its package (its name, the new-skin count,
    // the recent list); false when nothing was written.
    bool saveUnderNewPath(const QString &path);
    QString panelStartDirectory(const QString &fallback) const;
    void rememberPanelDirectory(const QString &startDirectory, const QString &directory);
    void openAccountPage(const QString &skinSitePath);

    QSharedPointer<ZVSKinEditorSkinObject> m_skinObject;
    QSharedPointer<ZVSkinEditorSourceLoader> m_srcLoader;
    QString m_sourceTmpPath;
    QString m_curSkinName;
    QString m_saveSkinPath;
    QPointer<QWidget> m_window;
    ZVWorkFolders m_workFolders;
    QPointer<ZVMainMenu> m_mainMenu;
    std::unique_ptr<ZVInitWindowController> m_initWindowController;
    std::unique_ptr<ZVEditWindowController> m_editWindowController;
    std::function<void()> m_terminate;
};
