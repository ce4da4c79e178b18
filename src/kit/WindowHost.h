#pragma once

#include "DragAndDrop.h"
#include "Geometry.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class QMimeData;
class Window;

// Shows a Window on screen: paints its layer tree (scaled by the zoom, scrolled so that the
// window point scrollOrigin() sits at the lower-left corner) and hands mouse, key and drag
// events to it, converting Qt's top-left coordinates into the window's y-up ones here.
// Resizing the host resizes the window to the host's size divided by the zoom. The pointer
// takes the shape the views under it ask for (View::cursorAtPoint), after every move without
// the button and at every press and release; during a drag it keeps the shape of the press. Key events
// that no view takes are ignored, so they go on to the parent widgets; Tab reaches the window
// instead of moving the focus; a held key reports one key-up.
class WindowHost : public QWidget
{
    Q_OBJECT

public:
    explicit WindowHost(Window *window, QWidget *parent = nullptr);
    ~WindowHost() override;

    Window *hostedWindow() const;

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    Point scrollOrigin() const { return m_scrollOrigin; }
    void setScrollOrigin(Point origin);

    // The window's size times the zoom.
    QSize sizeHint() const override;

    Point windowPointFromWidget(const QPointF &p) const;
    QPointF widgetPointFromWindow(Point p) const;
    // Where the window's origin lies on the screen, with the window's size.
    Rect windowFrame() const;

    // Stacks a top-level host above the other windows for a level above normal (see
    // Window::level()); nothing for a host inside another widget.
    void applyWindowLevel(qint64 level);

    // Runs a drag from this host (used by DragSession); blocks until it ends.
    DraggingEnd runDrag(const DragRequest &request);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    friend class Window;

    void sendMouse(QMouseEvent *event, int type, int clickCount);
    // Shows the shape the views ask for under the pointer.
    void updateCursor(const QPointF &position);
    DraggingInfo draggingInfo(const QMimeData *mime, const QPointF &position) const;

    QPointer<Window> m_window;
    double m_zoom = 1.0;
    Point m_scrollOrigin;
    int m_clickCount = 1;
    QImage m_backing;
};
