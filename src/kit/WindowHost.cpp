/*
 * Stands between Qt's widget events and one Window: the mouse and drag handlers turn positions
 * into window coordinates and build the kit's own events, and for keys and drags the window's
 * answer decides whether Qt's event is accepted. Size flows both ways: resizing the widget writes
 * the window's stored size, while sizeHint() offers that size times the zoom. Window and host
 * point at each other, and the constructor and destructor here keep both links in step.
 */
#include "WindowHost.h"

#include "AnimationScheduler.h"
#include "Cursor.h"
#include "KeyEvent.h"
#include "LayerRenderer.h"
#include "MouseEvent.h"
#include "Screen.h"
#include "View.h"
#include "Window.h"

#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <cmath>

namespace {

Qt::DropActions toQt(DragOperation op)
{
    Qt::DropActions actions;
    if (unsigned(op & DragOperation::Copy))
        actions |= Qt::CopyAction;
    // Qt has no counterpart for the last three, so they count as a move. A mask of Copy and
    // Generic gives copy and move, and fromQt() later reports such a move as Move, not as Generic.
    if (unsigned(op & (DragOperation::Move | DragOperation::Generic | DragOperation::Delete | DragOperation::Private)))
        actions |= Qt::MoveAction;
    if (unsigned(op & DragOperation::Link))
        actions |= Qt::LinkAction;
    return actions;
}

DragOperation fromQt(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction:
        return DragOperation::Copy;
    case Qt::MoveAction:
        return DragOperation::Move;
    case Qt::LinkAction:
        return DragOperation::Link;
    default:
        return DragOperation::None;
    }
}

// The first of copy, move and link that the operation allows.
Qt::DropAction preferred(Qt::DropActions actions)
{
    for (Qt::DropAction a : {Qt::CopyAction, Qt::MoveAction, Qt::LinkAction})
        if (actions & a)
            return a;
    return Qt::IgnoreAction;
}

// The view of this process a drag came from, while it runs.
View *g_dragSource = nullptr;

} // namespace

WindowHost::WindowHost(Window *window, QWidget *parent) : QWidget(parent), m_window(window)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    if (window) {
        // Deleting the old host writes its screen frame back to the window and clears m_host,
        // which its destructor does only while m_host still points to it. So this comes before the
        // new link is set.
        if (window->m_host && window->m_host != this && window->m_ownsHost)
            delete window->m_host.data();
        window->m_host = this;
        window->m_ownsHost = false;
        const Size s = window->m_frame.size;
        resize(int(std::ceil(s.width)), int(std::ceil(s.height)));
        applyWindowLevel(window->m_level);
    }
}

void WindowHost::applyWindowLevel(qint64 level)
{
    if (!isWindow())
        return;
    const bool onTop = level > Window::kNormalWindowLevel;
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    if (QWindow *native = windowHandle()) {
        // A window already made takes the new stacking as it is: hiding and showing it again
        // (as setWindowFlags() does) would break a drag that runs from it.
        overrideWindowFlags(flags);
        native->setFlags(flags);
    } else {
        setWindowFlags(flags);
    }
}

Window *WindowHost::hostedWindow() const
{
    return m_window;
}

WindowHost::~WindowHost()
{
    // The window may be shown by another host by now, and then its state is not reset here.
    // Otherwise the place on screen is saved, so frame() still answers with it once the host is
    // gone.
    if (m_window && m_window->m_host == this) {
        m_window->m_frame = windowFrame();
        m_window->m_host = nullptr;
        m_window->m_ownsHost = false;
    }
}

void WindowHost::setZoom(double zoom)
{
    // windowPointFromWidget() and resizeEvent() divide by the zoom, so it must stay above zero.
    // The window's size is not changed here; updateGeometry() only tells a layout that the size
    // hint is new.
    if (zoom <= 0 || zoom == m_zoom)
        return;
    m_zoom = zoom;
    updateGeometry();
    update();
}

void WindowHost::setScrollOrigin(Point origin)
{
    m_scrollOrigin = origin;
    update();
}

QSize WindowHost::sizeHint() const
{
    if (!m_window)
        return QWidget::sizeHint();
    const Size s = m_window->m_frame.size;
    return QSize(int(std::ceil(s.width * m_zoom)), int(std::ceil(s.height * m_zoom)));
}

Point WindowHost::windowPointFromWidget(const QPointF &p) const
{
    // Qt counts y down from the top, the window up from the bottom. With height 100, zoom 2 and
    // scroll origin (10, 20), the widget point (40, 60) becomes x 10 + 40 / 2 = 30 and y 20 + (100
    // - 60) / 2 = 40; widgetPointFromWindow() turns that back into (40, 60).
    return Point{m_scrollOrigin.x + p.x() / m_zoom, m_scrollOrigin.y + (height() - p.y()) / m_zoom};
}

QPointF WindowHost::widgetPointFromWindow(Point p) const
{
    return QPointF((p.x - m_scrollOrigin.x) * m_zoom, height() - (p.y - m_scrollOrigin.y) * m_zoom);
}

Rect WindowHost::windowFrame() const
{
    const Point origin = Screen::fromGlobal(mapToGlobal(widgetPointFromWindow(Point())));
    const Size size = m_window ? m_window->m_frame.size : Size();
    return Rect(origin, size);
}

void WindowHost::paintEvent(QPaintEvent *)
{
    if (!m_window)
        return;
    const double dpr = devicePixelRatioF();
    // The backing image has one pixel per device pixel: 101 units at a ratio of 1.5 need 151.5,
    // rounded up to 152. It is reused between paints of the same size, so old content has to be
    // cleared first.
    const QSize pixels(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)));
    if (m_backing.size() != pixels)
        m_backing = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_backing.fill(Qt::transparent);
    LayerRenderer::renderWindow(m_backing, *m_window, dpr * m_zoom, m_scrollOrigin);
    m_backing.setDevicePixelRatio(dpr);
    QPainter p(this);
    p.drawImage(QPointF(0, 0), m_backing);
}

void WindowHost::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_window)
        return;
    const Size s{width() / m_zoom, height() / m_zoom};
    // Stored directly, since Window::setFrame() would set the geometry of an owned host again from
    // inside its own resize. A width of 300 at zoom 1.5 makes the window 200 wide.
    m_window->m_frame.size = s;
    if (View *content = m_window->contentView())
        content->setFrame(Rect(Point(), s));
}

void WindowHost::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    AnimationScheduler::instance().wake();
}

void WindowHost::sendMouse(QMouseEvent *event, int type, int clickCount)
{
    if (!m_window)
        return;
    MouseEvent e(MouseEvent::Type(type), windowPointFromWidget(event->position()), m_window,
                 clickCount, event->modifiers());
    m_window->sendEvent(e);
}

void WindowHost::updateCursor(const QPointF &position)
{
    if (!m_window)
        return;
    const Qt::CursorShape shape = cursor::toQt(m_window->cursorAt(windowPointFromWidget(position)));
    if (cursor().shape() != shape)
        setCursor(shape);
}

void WindowHost::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    m_clickCount = 1;
    // A view's handler may delete this host, so its members are used afterwards only if the weak
    // pointer still holds.
    const QPointer<WindowHost> self(this);
    sendMouse(event, int(MouseEvent::Type::MouseDown), m_clickCount);
    if (self)
        updateCursor(event->position());
}

void WindowHost::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    // Qt sends the second press of a double click here instead of to mousePressEvent(). The count
    // stays 2 for the drags and the release that follow, and the next ordinary press sets it back
    // to 1.
    m_clickCount = 2;
    sendMouse(event, int(MouseEvent::Type::MouseDown), m_clickCount);
}

void WindowHost::mouseMoveEvent(QMouseEvent *event)
{
    const bool dragging = event->buttons() & Qt::LeftButton;
    const QPointer<WindowHost> self(this);
    sendMouse(event, int(dragging ? MouseEvent::Type::MouseDragged : MouseEvent::Type::MouseMoved),
              dragging ? m_clickCount : 0);
    if (self && !dragging)
        updateCursor(event->position());
}

void WindowHost::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    const QPointer<WindowHost> self(this);
    sendMouse(event, int(MouseEvent::Type::MouseUp), m_clickCount);
    if (self)
        updateCursor(event->position());
}

void WindowHost::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // While the left button is held, the pressed view goes on receiving drags from outside the
    // host. The tracking pass of the release settles the areas instead.
    if (m_window && !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        m_window->pointerLeft();
}

void WindowHost::keyPressEvent(QKeyEvent *event)
{
    if (!m_window) {
        event->ignore();
        return;
    }
    KeyEvent e(KeyEvent::Type::KeyDown, event->key(), event->modifiers(), event->text(),
               event->isAutoRepeat(), m_window);
    event->setAccepted(m_window->sendEvent(e));
}

void WindowHost::keyReleaseEvent(QKeyEvent *event)
{
    // A held key repeats presses only; its release comes once, at the end.
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    if (!m_window) {
        event->ignore();
        return;
    }
    KeyEvent e(KeyEvent::Type::KeyUp, event->key(), event->modifiers(), event->text(), false,
               m_window);
    event->setAccepted(m_window->sendEvent(e));
}

bool WindowHost::focusNextPrevChild(bool)
{
    // Qt asks this before it treats Tab as a focus change; false lets the key go on to
    // keyPressEvent().
    return false;
}

DraggingInfo WindowHost::draggingInfo(const QMimeData *mime, const QPointF &position) const
{
    DraggingInfo info;
    if (mime)
        for (const QString &format : mime->formats())
            info.data.insert(format, mime->data(format));
    info.location = windowPointFromWidget(position);
    info.source = g_dragSource;
    return info;
}

void WindowHost::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event);
}

void WindowHost::dragMoveEvent(QDragMoveEvent *event)
{
    if (!m_window) {
        event->ignore();
        return;
    }
    DraggingInfo info = draggingInfo(event->mimeData(), event->position());
    info.sourceMask = DragOperation::None;
    if (event->possibleActions() & Qt::CopyAction)
        info.sourceMask = info.sourceMask | DragOperation::Copy;
    if (event->possibleActions() & Qt::MoveAction)
        info.sourceMask = info.sourceMask | DragOperation::Move | DragOperation::Generic;
    if (event->possibleActions() & Qt::LinkAction)
        info.sourceMask = info.sourceMask | DragOperation::Link;
    // The view's answer is cut down to what the source offers: copy and move against an offer of
    // move and link leaves move. With nothing in common the drag is refused at this point.
    const Qt::DropAction action = preferred(toQt(m_window->draggingUpdated(info)) & event->possibleActions());
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void WindowHost::dragLeaveEvent(QDragLeaveEvent *)
{
    if (m_window)
        m_window->draggingExited(DraggingInfo());
}

void WindowHost::dropEvent(QDropEvent *event)
{
    if (!m_window) {
        event->ignore();
        return;
    }
    if (m_window->performDragOperation(draggingInfo(event->mimeData(), event->position())))
        event->acceptProposedAction();
    else
        event->ignore();
}

DraggingEnd WindowHost::runDrag(const DragRequest &request)
{
    auto *drag = new QDrag(this);
    auto *mime = new QMimeData;
    for (auto it = request.item.data.begin(); it != request.item.data.end(); ++it)
        mime->setData(it.key(), it.value());
    drag->setMimeData(mime);

    const Image &image = request.item.image;
    if (!image.isNull() && request.source) {
        const Rect inWindow = request.source->convertRectToView(request.item.imageFrame, nullptr);
        // Window y runs up, so the picture's top edge is at maxY. The hot spot is the distance
        // from that corner to the start: a corner at (40, 60) and a start at (50, 75) give (10,
        // 15), which keeps the picture placed under the pointer as it was in the window.
        const QPointF topLeft = widgetPointFromWindow(Point{minX(inWindow), maxY(inWindow)});
        const QPointF start = widgetPointFromWindow(request.startLocation);
        const double dpr = devicePixelRatioF();
        const QSize size(int(std::ceil(inWindow.size.width * m_zoom * dpr)),
                         int(std::ceil(inWindow.size.height * m_zoom * dpr)));
        if (!size.isEmpty()) {
            QPixmap pixmap = QPixmap::fromImage(image.qimage().scaled(size, Qt::IgnoreAspectRatio,
                                                                      Qt::SmoothTransformation));
            pixmap.setDevicePixelRatio(dpr);
            drag->setPixmap(pixmap);
            drag->setHotSpot((start - topLeft).toPoint());
        }
    }

    View *previousSource = g_dragSource;
    // exec() blocks in an event loop of its own, and draggingInfo() reads this source meanwhile.
    // Afterwards the earlier value is put back instead of null, in case one drag runs inside
    // another.
    g_dragSource = request.source;
    const QPointer<WindowHost> self(this);
    const Qt::DropAction action = drag->exec(toQt(request.allowed), preferred(toQt(request.allowed)));
    g_dragSource = previousSource;

    DraggingEnd end;
    end.screenPoint = Screen::fromGlobal(QPointF(QCursor::pos()));
    end.operation = fromQt(action);
    // The host may have been deleted during the drag, so the weak pointer is tested before the
    // member m_window is read.
    if (self && m_window)
        end.windowPoint = m_window->convertPointFromScreen(end.screenPoint);
    return end;
}
