#pragma once

#include <QHash>
#include <QMenuBar>

class QAction;
class QMenu;

// The editor's main menu: "文件" (tag 1: new, open, save, save as, close, quit), "编辑" (undo) and
// "账号" (tag 3: the account items, with the sub-item tags 3 "登录" / "<name> 个人中心" and
// 4 "注册" / "注销", and the skin site's "我的皮肤" and "皮肤任务"). The menu belongs to the edit
// window; the application delegate shows and hides the tagged menus by the phase it is in. No
// menu has tag 2, which both phases hide.
class ZVMainMenu : public QMenuBar
{
    Q_OBJECT
public:
    explicit ZVMainMenu(QWidget *parent = nullptr);

    // The top-level menu's action with that tag (1 or 3), or null.
    QAction *itemWithTag(int tag) const { return m_items.value(tag); }
    // The account menu's item with that tag (3 or 4), or null.
    QAction *accountItemWithTag(int tag) const { return m_accountItems.value(tag); }
    // Shows or hides the top-level menu with that tag; an unknown tag changes nothing.
    void setItemVisible(int tag, bool visible);
    bool isItemVisible(int tag) const;

    QAction *newSkinAction() const { return m_newSkin; }
    QAction *openAction() const { return m_open; }
    QAction *saveAction() const { return m_save; }
    QAction *saveAsAction() const { return m_saveAs; }
    QAction *closeAction() const { return m_close; }
    QAction *quitAction() const { return m_quit; }
    QAction *undoAction() const { return m_undo; }
    QAction *mySkinsAction() const { return m_mySkins; }
    QAction *tasksAction() const { return m_tasks; }

private:
    QHash<int, QAction *> m_items;
    QHash<int, QAction *> m_accountItems;
    QAction *m_newSkin = nullptr;
    QAction *m_open = nullptr;
    QAction *m_save = nullptr;
    QAction *m_saveAs = nullptr;
    QAction *m_close = nullptr;
    QAction *m_quit = nullptr;
    QAction *m_undo = nullptr;
    QAction *m_mySkins = nullptr;
    QAction *m_tasks = nullptr;
};
