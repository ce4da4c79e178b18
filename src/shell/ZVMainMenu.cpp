/*
 * Builds the whole menu bar in the constructor and ties each item to a method of the application
 * delegate. Top-level menus and account items keep their tags in two separate tables, which the
 * lookups and visibility calls read.
 */
#include "ZVMainMenu.h"

#include "ZVAppDelegate.h"
#include "ZVShellTexts.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace {

// The delegate is looked up when the item fires, not when the menu is built. Result accepts
// methods of any return type; the returned value is dropped. The item is also the connection's
// context, so the connection ends with it.
template <typename Result>
QAction *addItem(QMenu *menu, const QString &title, const QKeySequence &shortcut, Result (ZVAppDelegate::*action)())
{
    QAction *item = menu->addAction(title);
    item->setShortcut(shortcut);
    QObject::connect(item, &QAction::triggered, item, [action] { (ZVAppDelegate::sharedDelegate()->*action)(); });
    return item;
}

} // namespace

ZVMainMenu::ZVMainMenu(QWidget *parent) : QMenuBar(parent)
{
    // Keeps the bar inside its window even on platforms with a global menu bar.
    setNativeMenuBar(false);

    QMenu *file = addMenu(shelltexts::kFileMenu);
    m_newSkin = addItem(file, shelltexts::kNewSkinItem, QKeySequence::New, &ZVAppDelegate::creatNewSkin);
    m_open = addItem(file, shelltexts::kOpenItem, QKeySequence::Open, &ZVAppDelegate::openSkin);
    file->addSeparator();
    m_save = addItem(file, shelltexts::kSaveItem, QKeySequence::Save, &ZVAppDelegate::saveSkin);
    m_saveAs = addItem(file, shelltexts::kSaveAsItem, QKeySequence::SaveAs, &ZVAppDelegate::saveSkinTo);
    file->addSeparator();
    m_close = addItem(file, shelltexts::kCloseItem, QKeySequence::Close, &ZVAppDelegate::closeWin);
    // Closing the document ends the editor, so quitting is the same action.
    m_quit = addItem(file, shelltexts::kQuitItem, QKeySequence::Quit, &ZVAppDelegate::closeWin);
    m_items.insert(1, file->menuAction());

    // This menu gets no tag, so setItemVisible cannot reach it.
    QMenu *edit = addMenu(shelltexts::kEditMenu);
    m_undo = addItem(edit, shelltexts::kUndoItem, QKeySequence::Undo, &ZVAppDelegate::undo);

    QMenu *account = addMenu(shelltexts::kAccountMenu);
    // Tag 3 here is independent of tag 3 in m_items below.
    m_accountItems.insert(3, addItem(account, shelltexts::kLogInItem, {}, &ZVAppDelegate::LoginState));
    m_accountItems.insert(4, addItem(account, shelltexts::kSignUpItem, {}, &ZVAppDelegate::registerState));
    account->addSeparator();
    m_mySkins = addItem(account, shelltexts::kMySkinsItem, {}, &ZVAppDelegate::uploadSkin);
    m_tasks = addItem(account, shelltexts::kTasksItem, {}, &ZVAppDelegate::attendTast);
    m_items.insert(3, account->menuAction());
}

void ZVMainMenu::setItemVisible(int tag, bool visible)
{
    if (QAction *item = m_items.value(tag))
        item->setVisible(visible);
}

bool ZVMainMenu::isItemVisible(int tag) const
{
    // Reads the action's own flag, which can be true while the window itself is hidden.
    const QAction *item = m_items.value(tag);
    return item && item->isVisible();
}
