#pragma once

#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QMenuBar;
class QToolBar;
class QVBoxLayout;
class ZVSkinEditorTitleView;

// The edit window: a frameless window with its own title bar (the backdrop
// ZVSkinEditorTitleView, the close button at the top left, the title), the main menu, the
// toolbar and the content view that holds the pages. It takes a dropped skin package, and it
// posts every key that no widget inside took as "kKeyDownEvent" / "kKeyUpEvent" with itself as
// object and the event under "event" (a QSharedPointer<KeyEvent>); a held key gives repeated
// key-downs and one key-up. Dragging the title bar or the toolbar moves the window.
class ZVDragWindow : public QWidget
{
    Q_OBJECT
public:
    // The least size of the pages' area, and the title row above the menu and the toolbar.
    static constexpr int kWidth = 1000;
    static constexpr int kContentHeight = 640;
    static constexpr int kTitleRowHeight = 22;
    // Where the title bar's close buttons sit (the top-left corner).
    static constexpr QRect kCloseButtonFrame{8, 4, 14, 14};

    explicit ZVDragWindow(QWidget *parent = nullptr);

    ZVSkinEditorTitleView *titleView() const { return m_titleView; }
    QToolBar *toolBar() const { return m_toolBar; }
    QWidget *contentView() const { return m_contentView; }
    // The close button of the title bar.
    QAbstractButton *standardCloseButton() const { return m_standardClose; }
    // A child of the window with that "tag" property (the custom close button is 10), or null.
    QWidget *viewWithTag(int tag) const;
    // Shows the main menu under the title row; the window takes it.
    void setMenuBar(QMenuBar *menuBar);
    QMenuBar *menuBar() const { return m_menuBar; }

    // Asked when the window is to close (its close button, the window manager); true closes.
    void setShouldClose(std::function<bool()> shouldClose) { m_shouldClose = std::move(shouldClose); }
    // Asked with the dropped package's path; true when the drop was taken.
    void setDropHandler(std::function<void(const QString &)> handler) { m_dropHandler = std::move(handler); }

    // True when a drag that carries these files is to be taken: any of them ends in ".zvsk".
    static bool acceptsDraggedFiles(const QStringList &paths);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void postKey(QKeyEvent *event, bool down);

    ZVSkinEditorTitleView *m_titleView = nullptr;
    QAbstractButton *m_standardClose = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QMenuBar *m_menuBar = nullptr;
    QToolBar *m_toolBar = nullptr;
    QWidget *m_contentView = nullptr;
    std::function<bool()> m_shouldClose;
    std::function<void(const QString &)> m_dropHandler;
    QStringList m_draggedFiles;
    bool m_moving = false;
    QPoint m_moveOffset;
};
