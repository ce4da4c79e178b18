/*
 * Runs the edit window: it fills the toolbar with tabs, stacks one page per tab in the content
 * view and shows the page of the selected tag. The tag is the shared index of the page table, the
 * factories, the tab buttons and the pages, so their order must agree. Pages are called by method
 * name, which lets them come from factories without their classes being known here. The delegate's
 * document name and the undo stack's needSave are observed and drive the title and the choice of
 * close button. Factories have to be registered before a controller is constructed, because the
 * constructor builds the pages.
 */
#include "ZVEditWindowController.h"

#include "NotificationCenter.h"
#include "ZVAppDelegate.h"
#include "ZVDragWindow.h"
#include "ZVInitCustomButton.h"
#include "ZVShellDialogs.h"
#include "ZVShellPictures.h"
#include "ZVShellServices.h"
#include "ZVShellTexts.h"
#include "ZVUndoStack.h"
#include "ZVWindowPlacement.h"

#include <QAction>
#include <QGridLayout>
#include <QIcon>
#include <QMetaMethod>
#include <QToolBar>
#include <QToolButton>

#include <array>

namespace {

struct PageInfo
{
    QString identifier;
    QString label;
};

// The position in this table is the page's tag and also its place in the toolbar, so reordering
// the rows changes which page kInfoPage means.
const std::array<PageInfo, ZVEditWindowController::kPageCount> &pageInfos()
{
    static const std::array<PageInfo, ZVEditWindowController::kPageCount> infos{{
        {shelltexts::kTabFacade, shelltexts::kFacadeLabel},
        {shelltexts::kTabNotification, shelltexts::kNotificationLabel},
        {shelltexts::kTabCheck, shelltexts::kCheckLabel},
        {shelltexts::kTabMessage, shelltexts::kMessageLabel},
    }};
    return infos;
}

// One table for the whole program, made on first use, so a factory can be registered before any
// controller exists.
std::array<ZVEditWindowController::PageFactory, ZVEditWindowController::kPageCount> &factories()
{
    static std::array<ZVEditWindowController::PageFactory, ZVEditWindowController::kPageCount> table;
    return table;
}

// The tag of the fourth row of pageInfos, the kTabMessage page; it alone brings the publish button
// into the toolbar and is refreshed whenever it is displayed.
constexpr qint64 kInfoPage = 3;

QIcon tabIcon(const QString &identifier, double scale)
{
    QIcon icon;
    // Off and On are the unchecked and checked states of the button, so the picture follows the
    // selected tab without further code.
    icon.addPixmap(shellpictures::pixmap(identifier + QLatin1String("_normal"), scale), QIcon::Normal, QIcon::Off);
    icon.addPixmap(shellpictures::pixmap(identifier + QLatin1String("_active"), scale), QIcon::Normal, QIcon::On);
    return icon;
}

QToolButton *makeTabButton(const QString &identifier, const QString &label, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(label);
    button->setIcon(tabIcon(identifier, parent->devicePixelRatioF()));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // A click on a tab leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setObjectName(identifier);
    return button;
}

// True only for methods known to Qt's meta-object system (signals, slots, invokables), inherited
// ones included. Asking first lets a page leave out a method without a failed call.
bool declares(const QObject *object, const char *signature)
{
    return object && object->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(signature)) >= 0;
}

} // namespace

// A tag outside the table is ignored. A later call for the same tag replaces the factory, but
// pages that were already built stay as they are.
void ZVEditWindowController::setPageFactory(int tag, PageFactory factory)
{
    if (tag >= 0 && tag < kPageCount)
        factories()[size_t(tag)] = std::move(factory);
}

ZVEditWindowController::ZVEditWindowController()
{
    // The window has no parent, so the destructor has to delete it; its pages and buttons go with
    // it as its children.
    m_window = new ZVDragWindow;
    m_window->setShouldClose([this] { return windowShouldClose(); });
    // A dropped package opens the way every package does: the save question first, and the
    // damaged-file alert when it does not open (the open document then stays as it was).
    m_window->setDropHandler([](const QString &path) { ZVAppDelegate::sharedDelegate()->openPackage(path); });
    for (qint64 tag = 0; tag < kPageCount; ++tag) {
        const PageInfo &info = pageInfos()[size_t(tag)];
        QToolButton *button = makeTabButton(info.identifier, info.label, m_window);
        button->setCheckable(true);
        button->setProperty("tag", tag);
        connect(button, &QToolButton::clicked, this, [this, button] { changeViewController(button); });
        m_tabButtons.append(button);
    }
    m_publishBtn = makeTabButton(shelltexts::kTabPublish, shelltexts::kPublishLabel, m_window);
    // Shown only once the Info page puts it into the toolbar.
    m_publishBtn->hide();
    // Comes last because it puts the tab and publish buttons made above into the toolbar.
    windowDidLoad();
}

ZVEditWindowController::~ZVEditWindowController()
{
    // The observer's callback captures this controller, so it must be gone before the controller
    // is.
    NotificationCenter::defaultCenter().removeObserver(this);
    delete m_window;
}

void ZVEditWindowController::setMenuBar(QMenuBar *menuBar)
{
    m_window->setMenuBar(menuBar);
}

// The order matters: the toolbar and pages are filled first, the style is applied before the size
// is computed from it, and the window is placed once its size is known. The custom close button
// has to exist before the final call picks which button to show.
void ZVEditWindowController::windowDidLoad()
{
    setup();
    m_window->ensurePolished();
    m_window->adjustSize();
    windowplacement::place(m_window);
    ZVAppDelegate *delegate = ZVAppDelegate::sharedDelegate();
    m_nameObservation = kvo::observe(delegate, QStringLiteral("curSkinName"), KVONew | KVOInitial,
                                     [this](const KVChange &change) { observeValue(QStringLiteral("curSkinName"), change.newValue); });
    setCloseBtn();
    // Taken over before observing, so the initial notification finds no difference and returns
    // early; that is why showCloseButtons is called explicitly below.
    m_needSave = ZVUndoStack::sharedInstance()->needSave();
    m_needSaveObservation = kvo::observe(ZVUndoStack::sharedInstance(), QStringLiteral("needSave"), KVONew | KVOInitial,
                                         [this](const KVChange &change) { observeValue(QStringLiteral("needSave"), change.newValue); });
    showCloseButtons();
}

// Both buttons share one spot, and just one of them is visible: the custom one while there are
// unsaved edits, the standard one otherwise.
void ZVEditWindowController::showCloseButtons()
{
    if (QWidget *custom = m_window->viewWithTag(kCustomCloseTag))
        custom->setVisible(m_needSave);
    m_window->standardCloseButton()->setVisible(!m_needSave);
}

void ZVEditWindowController::setup()
{
    NotificationCenter::defaultCenter().addObserver(this, shelltexts::kEditorPopUpLoginView, nullptr,
                                                    [this](const Notification &) { popUpLoginView(); });
    m_editWinName = ZVAppDelegate::sharedDelegate()->curSkinName();
    setEditPanelName();

    for (const QString &identifier : toolbarDefaultItemIdentifiers())
        insertToolbarItem(identifier);

    auto *pages = new QGridLayout(m_window->contentView());
    pages->setContentsMargins(0, 0, 0, 0);
    for (qint64 tag = 0; tag < kPageCount; ++tag) {
        const PageFactory &factory = factories()[size_t(tag)];
        QWidget *page = factory ? factory() : nullptr;
        // Until the page's library provides it, the tab shows an empty page.
        if (!page)
            page = new QWidget;
        page->setParent(m_window->contentView());
        // All pages share one grid cell; displayView hides all but one, so they replace each other
        // in place.
        pages->addWidget(page, 0, 0);
        m_viewControllers.append(page);
    }
    m_selectTag = 0;
    // The first page is set up directly, because changeViewControllerWithTag(0) would return at
    // once with tag 0 already selected.
    setToolbarState(0);
    displayView(0);
}

// Makes the item's action on the first request and returns the same one afterwards; removing an
// item only hides it, so its button and connections survive. An action joins the end of the
// toolbar when it is made, so the order of first requests fixes the order on screen. An unknown
// identifier gives null.
QAction *ZVEditWindowController::toolbarItem(const QString &identifier)
{
    for (const ToolbarItem &item : m_toolbarItems) {
        if (item.identifier == identifier)
            return item.action;
    }
    QToolBar *toolBar = m_window->toolBar();
    QAction *action = nullptr;
    for (qint64 tag = 0; tag < kPageCount; ++tag) {
        if (identifier == pageInfos()[size_t(tag)].identifier)
            action = toolBar->addWidget(m_tabButtons[tag]);
    }
    if (identifier == shelltexts::kFlexibleSpace) {
        auto *space = new QWidget(toolBar);
        space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        action = toolBar->addWidget(space);
    } else if (identifier == shelltexts::kTabPublish) {
        connect(m_publishBtn, &QToolButton::clicked, this, &ZVEditWindowController::setPublishItem,
                Qt::UniqueConnection);
        action = toolBar->addWidget(m_publishBtn);
    }
    if (!action)
        return nullptr;
    // A new item starts hidden; insertToolbarItem makes it visible and records it as shown.
    action->setVisible(false);
    m_toolbarItems.append({identifier, action});
    return action;
}

void ZVEditWindowController::insertToolbarItem(const QString &identifier)
{
    if (QAction *action = toolbarItem(identifier)) {
        action->setVisible(true);
        m_shownItems.append(identifier);
    }
}

// Takes items off the end until only the tabs are left: with four tabs, the spacer and the publish
// button, six items become four. Recorded items already have an action, so the lookup cannot give
// null here.
void ZVEditWindowController::removeToolbarItemsAfterTabs()
{
    while (m_shownItems.size() > kPageCount) {
        toolbarItem(m_shownItems.takeLast())->setVisible(false);
    }
}

QStringList ZVEditWindowController::toolbarDefaultItemIdentifiers()
{
    QStringList identifiers;
    for (const PageInfo &info : pageInfos())
        identifiers.append(info.identifier);
    return identifiers;
}

QStringList ZVEditWindowController::toolbarItemIdentifiers() const
{
    return m_shownItems;
}

QWidget *ZVEditWindowController::page(qint64 tag) const
{
    return tag >= 0 && tag < m_viewControllers.size() ? m_viewControllers[tag] : nullptr;
}

QToolButton *ZVEditWindowController::tabButton(qint64 tag) const
{
    return tag >= 0 && tag < m_tabButtons.size() ? m_tabButtons[tag] : nullptr;
}

void ZVEditWindowController::changeViewController(QAbstractButton *sender)
{
    changeViewControllerWithTag(sender->property("tag").toLongLong());
    // A click on the checked tab unchecks it, and the call above returns early for the current
    // tag, so the check is put back here.
    sender->setChecked(true);
}

void ZVEditWindowController::changeViewControllerWithTag(qint64 tag)
{
    if (tag == m_selectTag)
        return;
    m_selectTag = tag;
    // The extra items are dropped on every change and added again only for the Info page, which
    // keeps them from appearing twice.
    removeToolbarItemsAfterTabs();
    if (tag == kInfoPage && m_shownItems.size() == kPageCount) {
        insertToolbarItem(shelltexts::kFlexibleSpace);
        insertToolbarItem(shelltexts::kTabPublish);
    }
    setToolbarState(tag);
    displayView(tag);
}

void ZVEditWindowController::setToolbarState(qint64 tag)
{
    if (tag < 0 || tag >= kPageCount)
        return;
    // The buttons are in no exclusive group, so this loop keeps one checked. setChecked does not
    // emit clicked, so it does not start another page change.
    for (qint64 i = 0; i < kPageCount; ++i)
        m_tabButtons[i]->setChecked(i == tag);
}

// The arguments choose the signature: a window calls method(QWidget*), otherwise a flag calls
// method(bool), and with neither it calls method(). If both are given the window wins. A missing
// page or a page without that exact signature is passed over silently.
void ZVEditWindowController::invokeOnPage(qint64 tag, const char *method, QWidget *window, const bool *flag)
{
    QWidget *target = page(tag);
    if (!target)
        return;
    if (window) {
        if (declares(target, QByteArray(method) + "(QWidget*)"))
            QMetaObject::invokeMethod(target, method, Q_ARG(QWidget *, window));
    } else if (flag) {
        if (declares(target, QByteArray(method) + "(bool)"))
            QMetaObject::invokeMethod(target, method, Q_ARG(bool, *flag));
    } else if (declares(target, QByteArray(method) + "()")) {
        QMetaObject::invokeMethod(target, method);
    }
}

void ZVEditWindowController::displayView(qint64 tag)
{
    for (QWidget *page : m_viewControllers)
        page->hide();
    QWidget *shown = page(tag);
    if (!shown)
        return;
    // The page is told and, for the Info page, refreshed while still hidden, so it appears with
    // its content up to date.
    invokeOnPage(tag, "showViewController");
    if (tag == kInfoPage)
        invokeOnPage(tag, "refreshView");
    shown->show();
}

void ZVEditWindowController::setEditPanelName()
{
    m_window->setWindowTitle(m_editWinName);
    m_window->update();
}

// Runs on the login notification and addresses the Info page whichever tab is shown. The flag is
// true here and false from the publish button, so the page can tell the two ways apart.
void ZVEditWindowController::popUpLoginView()
{
    invokeOnPage(kInfoPage, "popUpLoginView", m_window);
    const bool fromMenu = true;
    invokeOnPage(kInfoPage, "setMenuClick", nullptr, &fromMenu);
}

void ZVEditWindowController::setPublishItem()
{
    QStringList pages;
    for (const QWidget *page : m_viewControllers)
        pages.append(QString::fromLatin1(page->metaObject()->className()));
    qDebug("%s", shelltexts::kPublishTrace);
    qDebug("%s", qPrintable(pages.join(QStringLiteral(", "))));

    const bool fromMenu = false;
    invokeOnPage(kInfoPage, "setMenuClick", nullptr, &fromMenu);
    // Without a login the click ends at the login view; nothing here resumes the upload
    // afterwards.
    if (!shellservices::account().userLogin()) {
        invokeOnPage(kInfoPage, "popUpLoginView", m_window);
        return;
    }
    // The skin is saved first (through the save panel while untitled); a cancelled or failed
    // save ends it here.
    if (ZVAppDelegate::sharedDelegate()->isSaveSkin())
        invokeOnPage(kInfoPage, "popUploadView", m_window);
}

// Serves the window's close event and the custom close button alike. True means that closeApp has
// been called; false, after Cancel or a save that was not written, means that the application goes
// on with the document still open.
bool ZVEditWindowController::windowShouldClose()
{
    ZVAppDelegate *delegate = ZVAppDelegate::sharedDelegate();
    if (m_needSave) {
        switch (shelldialogs::provider().askSave(m_window, shelltexts::kSaveModifiedQuestion)) {
        case ZVShellDialogs::SaveAnswer::Save:
            // The edits are written or the window stays.
            if (!delegate->saveSkin())
                return false;
            delegate->closeApp();
            return true;
        case ZVShellDialogs::SaveAnswer::DontSave:
            delegate->closeApp();
            return true;
        case ZVShellDialogs::SaveAnswer::Cancel:
            break;
        }
        return false;
    }
    // A clean untitled skin is offered the save panel; it closes either way.
    if (delegate->saveSkinPath().isEmpty())
        delegate->saveSkin();
    delegate->closeApp();
    return true;
}

// The answer is not needed: closing runs through closeApp, and a refusal leaves the window as it
// is.
void ZVEditWindowController::pushCloseBtn()
{
    windowShouldClose();
}

void ZVEditWindowController::setCloseBtn()
{
    if (m_window->viewWithTag(kCustomCloseTag))
        return;
    auto *button = new ZVInitCustomButton(QStringLiteral("enit_close_btn"), QStringLiteral("enit_close_btn"), m_window);
    // Takes the standard button's place exactly, so swapping the two does not shift anything in
    // the title bar.
    button->setGeometry(m_window->standardCloseButton()->geometry());
    button->setProperty("tag", kCustomCloseTag);
    connect(button, &QAbstractButton::clicked, this, &ZVEditWindowController::pushCloseBtn);
    button->hide();
}

// Rebuilds the title from the delegate's current name, so the edited suffix is never appended
// twice. A rename keeps the suffix while edits are unsaved. For needSave only a real change
// counts: further edits to a document already modified return early, leaving the title and buttons
// alone.
void ZVEditWindowController::observeValue(const QString &keyPath, const QVariant &newValue)
{
    const QString name = ZVAppDelegate::sharedDelegate()->curSkinName();
    if (keyPath == QLatin1String("curSkinName")) {
        m_editWinName = m_needSave ? name + shelltexts::kEditedSuffix : name;
        setEditPanelName();
        return;
    }
    const bool modified = newValue.toBool();
    if (modified == m_needSave)
        return;
    m_needSave = modified;
    m_editWinName = modified ? name + shelltexts::kEditedSuffix : name;
    setEditPanelName();
    showCloseButtons();
}
