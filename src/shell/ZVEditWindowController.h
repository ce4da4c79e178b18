#pragma once

#include "KeyValueObserving.h"
#include "ZVDragWindow.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QAbstractButton;
class QAction;
class QMenuBar;
class QToolButton;

// The edit window's controller: the four pages ("外观", "通知", "检查", "信息") behind a
// toolbar of tab buttons, the Publish item ("发布") that the Info page adds, the title kept in
// step with the document's name and modified state, the close button of a modified document
// and the save question on closing.
//
// The pages live in the layers above the shell: each comes from the factory registered for
// its tag (setPageFactory, installed by the application). A tag without a factory shows an
// empty page. A page widget may declare these invokable methods, which the window calls:
//   Q_INVOKABLE void showViewController()       each time the page is shown
//   Q_INVOKABLE void refreshView()              the Info page (tag 3), each time it is shown
//   Q_INVOKABLE void popUpLoginView(QWidget *window)  the Info page: open the login sheet
//   Q_INVOKABLE void setMenuClick(bool fromMenu)      the Info page: how the login was asked for
//   Q_INVOKABLE void popUploadView(QWidget *window)   the Info page: open the publish sheet
//
// Main thread only.
class ZVEditWindowController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPageCount = 4;
    static constexpr int kCustomCloseTag = 10;

    // Makes the page of `tag` (0 Appearance, 1 Notifications, 2 Check, 3 Info); the window
    // takes the widget. Takes effect for windows made afterwards; null removes the factory.
    using PageFactory = std::function<QWidget *()>;
    static void setPageFactory(int tag, PageFactory factory);

    ZVEditWindowController();
    ~ZVEditWindowController() override;

    ZVDragWindow *window() const { return m_window; }
    void setMenuBar(QMenuBar *menuBar);

    void setup();
    // Switches to the page of the sender's tag.
    void changeViewController(QAbstractButton *sender);
    void changeViewControllerWithTag(qint64 tag);
    void setToolbarState(qint64 tag);
    void displayView(qint64 tag);
    void setEditPanelName();
    void popUpLoginView();
    void setPublishItem();
    // The save question on closing; true lets the window close (the editor then quits).
    bool windowShouldClose();
    void pushCloseBtn();
    void setCloseBtn();

    QString editWinName() const { return m_editWinName; }
    bool needSave() const { return m_needSave; }
    qint64 selectTag() const { return m_selectTag; }
    // The page widget of a tag (an empty page without a factory), or null for another tag.
    QWidget *page(qint64 tag) const;
    QToolButton *tabButton(qint64 tag) const;
    QToolButton *publishButton() const { return m_publishBtn; }

    // The toolbar's items: the four tabs by default; after them, on the Info page, a flexible
    // space and "tab_publish".
    static QStringList toolbarDefaultItemIdentifiers();
    QStringList toolbarItemIdentifiers() const;

private:
    struct ToolbarItem
    {
        QString identifier;
        QAction *action = nullptr;
    };

    void windowDidLoad();
    // The close button of a modified document in place of the standard one, or back.
    void showCloseButtons();
    // The item for an identifier of the toolbar, made once; null for an unknown identifier.
    QAction *toolbarItem(const QString &identifier);
    void insertToolbarItem(const QString &identifier);
    void removeToolbarItemsAfterTabs();
    void observeValue(const QString &keyPath, const QVariant &newValue);
    void invokeOnPage(qint64 tag, const char *method, QWidget *window = nullptr, const bool *flag = nullptr);

    QPointer<ZVDragWindow> m_window;
    QString m_editWinName;
    QVector<QWidget *> m_viewControllers;
    QVector<QToolButton *> m_tabButtons;
    QToolButton *m_publishBtn = nullptr;
    qint64 m_selectTag = -1;
    bool m_needSave = false;
    QList<ToolbarItem> m_toolbarItems;
    QStringList m_shownItems;
    KVObservation m_nameObservation;
    KVObservation m_needSaveObservation;
};
