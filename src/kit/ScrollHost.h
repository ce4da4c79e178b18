#pragma once

#include <QWidget>

#include <memory>

class ClipView;
class QScrollBar;
class View;
class Window;
class WindowHost;

// A scrolling view of a document on screen: a window whose content view is a ClipView, shown
// through a WindowHost that fills the widget, with a vertical scroll bar on the right and a
// horizontal one at the bottom, each enabled while the document is larger than the view along
// it (always shown, so the view keeps its size whatever the document's). The scroll bars, the
// mouse wheel and ClipView::scrollToPoint move the same origin.
class ScrollHost : public QWidget
{
    Q_OBJECT

public:
    explicit ScrollHost(QWidget *parent = nullptr);
    ~ScrollHost() override;

    Window *window() const { return m_window.get(); }
    WindowHost *host() const { return m_host; }
    ClipView *clipView() const { return m_clipView; }
    // Takes the view over as the clip view's document.
    void setDocumentView(View *view);

    QScrollBar *horizontalScrollBar() const { return m_horizontal; }
    QScrollBar *verticalScrollBar() const { return m_vertical; }

signals:
    // The visible origin, the clip view's size or the document's frame changed.
    void clipViewChanged();

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    void syncScrollBars();
    void scrollBarMoved();

    std::unique_ptr<Window> m_window;
    ClipView *m_clipView = nullptr;
    WindowHost *m_host = nullptr;
    QScrollBar *m_horizontal = nullptr;
    QScrollBar *m_vertical = nullptr;
    bool m_syncing = false;
};
