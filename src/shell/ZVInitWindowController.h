#pragma once

#include "ZVInitWindow.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class ZVHistoryTableView;
class ZVInitBGImageView;
class ZVInitCustomButton;

// The start window's controller: the create, open and close buttons, the list of recently
// used skins (a double click opens one; its tool tip is the package's path), a package dropped
// on the window, and moving the borderless window with the mouse, never above the top of its
// screen. Opening a document closes the start window (it is not shown again); closing it
// quits the editor.
//
// Main thread only.
class ZVInitWindowController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kWidth = 420;
    static constexpr int kHeight = 520;

    ZVInitWindowController();
    ~ZVInitWindowController() override;

    ZVInitWindow *window() const { return m_window; }
    ZVHistoryTableView *historyTableView() const { return m_historyTableView; }
    ZVInitCustomButton *createBtn() const { return m_createBtn; }
    ZVInitCustomButton *openBtn() const { return m_openBtn; }
    ZVInitCustomButton *closeBtn() const { return m_closeBtn; }
    ZVInitBGImageView *backgroundView() const { return m_backgroundView; }

    // Fills the list with the account store's recent skins, selects the first and gives every
    // row its package's path as tool tip (addTooltips).
    void reloadHistory();
    void addTooltips();
    // Opens the selected recent skin.
    void open();
    void pushDownCreatBtn();
    void pushDownOpenBtn();
    // Quits the editor.
    void close();
    bool windowShouldClose();
    // Opens a package; on failure the damaged-file alert and a fresh list.
    void openSkinAtPath(const QString &path);
    // Puts the start window away when a document starts (without quitting).
    void closeWindow();

    // Moving the window: the pointer's global position at a press and at each drag.
    void mouseDown(const QPoint &globalPosition);
    void mouseDragged(const QPoint &globalPosition);
    QPoint initialLocation() const { return m_initialLocation; }

private:
    void windowDidLoad();

    QPointer<ZVInitWindow> m_window;
    ZVInitBGImageView *m_backgroundView = nullptr;
    ZVHistoryTableView *m_historyTableView = nullptr;
    ZVInitCustomButton *m_createBtn = nullptr;
    ZVInitCustomButton *m_openBtn = nullptr;
    ZVInitCustomButton *m_closeBtn = nullptr;
    QPoint m_initialLocation;
};
