/*
 * Finds a place beside the candidate window for the function list and shows it there without
 * activating it. showAtPosition collects the visible frames of the screens, visibleFrameForRect
 * picks one of them and adjustWindowPosition derives the list's frame inside it. These two are
 * static and work on plain rectangles, so they can be called without a window on screen. The
 * coordinates have y growing upwards until the finished frame is converted for the Qt host widget.
 */
#include "ZVVModeFuncListsWindow.h"

#include "View.h"
#include "WindowHost.h"
#include "ZVVModeFuncListsView.h"

ZVVModeFuncListsWindow *ZVVModeFuncListsWindow::sharedInstance()
{
    // Never destroyed: its host is a top-level widget that must not outlive the application
    // object in a static destructor.
    static ZVVModeFuncListsWindow *const window = new ZVVModeFuncListsWindow();
    return window;
}

ZVVModeFuncListsWindow::ZVVModeFuncListsWindow(const Rect &contentRect)
    : Window(contentRect)
{
    // Both views start at the origin because they are placed in the window's own coordinates; only
    // the size of contentRect matters to them.
    setContentView(new View(Rect(Point(), contentRect.size)));
    m_vModeView = new ZVVModeFuncListsView(Rect(Point(), contentRect.size));
    contentView()->addSubview(m_vModeView);

    // A host of our own, so that the window is a floating panel from the start: it never
    // takes the focus, stays on top and casts no shadow.
    m_panelHost = std::make_unique<WindowHost>(this, nullptr);
    // Changing window flags hides a widget that is already visible, so they are set here, before
    // the first show.
    m_panelHost->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                           | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
    m_panelHost->setAttribute(Qt::WA_ShowWithoutActivating);
    m_panelHost->setAttribute(Qt::WA_TranslucentBackground);
    m_panelHost->setFocusPolicy(Qt::NoFocus);
}

// Defined here because the header only declares WindowHost, and the unique_ptr needs the complete
// type to delete it.
ZVVModeFuncListsWindow::~ZVVModeFuncListsWindow() = default;

Rect ZVVModeFuncListsWindow::adjustWindowPosition(const Rect &candidateRect, const Screen &screen)
{
    return adjustWindowPosition(candidateRect, screen.isNull() ? Rect() : screen.visibleFrame());
}

// Example with a visible frame of (0, 0, 1440, 900): a candidate window at (100, 500, 300, 80)
// gives x = 420 and y = 580 - 330 = 250. At (900, 100, 300, 80) the right side would end at 1585,
// so x becomes 900 - 365 - 20 = 515, and y = -150 is below the frame, so y becomes 100.
Rect ZVVModeFuncListsWindow::adjustWindowPosition(const Rect &r, const Rect &v)
{
    double x = r.origin.x + r.size.width + 20;
    double y = r.origin.y + r.size.height - kHeight;
    if (v.origin.x + v.size.width < x + kWidth)
        x = r.origin.x - kWidth - 20;
    if (y < v.origin.y)
        y = r.origin.y;
    return Rect(x, y, kWidth, kHeight);
}

Rect ZVVModeFuncListsWindow::visibleFrameForRect(const Rect &r, const QList<Rect> &frames, int mainIndex)
{
    if (frames.isEmpty())
        return Rect();
    // An index outside the list falls back to the first frame.
    const Rect main = frames.value(mainIndex, frames.first());
    if (frames.size() == 1)
        return main;
    for (const Rect &v : frames) {
        if (r.origin.x >= v.origin.x && v.origin.x + v.size.width >= r.origin.x + r.size.width
            && r.origin.y >= v.origin.y && v.origin.y + v.size.height >= r.origin.y + r.size.height)
            return v;
    }
    // A candidate window across two screens: the list goes where most of it is.
    const Rect *best = nullptr;
    double bestArea = 0;
    for (const Rect &v : frames) {
        const Rect part = intersectionRect(r, v);
        const double area = part.size.width * part.size.height;
        // The strict comparison lets the earlier frame win a tie and keeps a zero overlap from
        // being chosen. A window with 100 of its 300 points on one screen and 200 on the next goes
        // to the second.
        if (area > bestArea) {
            bestArea = area;
            best = &v;
        }
    }
    return best ? *best : main;
}

void ZVVModeFuncListsWindow::showAtPosition(const Rect &candidateRect)
{
    const QList<Screen> screens = Screen::screens();
    const Screen main = Screen::mainScreen();
    QList<Rect> frames;
    // Stays 0, the first screen, if the main screen is not found in the list.
    int mainIndex = 0;
    for (int i = 0; i < screens.size(); ++i) {
        frames.append(screens[i].visibleFrame());
        if (screens[i] == main)
            mainIndex = i;
    }
    const Rect frame = adjustWindowPosition(candidateRect, visibleFrameForRect(candidateRect, frames, mainIndex));
    setFrame(frame);
    // The window keeps the frame in its own coordinates, while the host needs Qt's global ones in
    // whole pixels.
    m_panelHost->setGeometry(Screen::toGlobal(frame).toRect());
    setNeedsRedraw();
    m_panelHost->show();
    m_panelHost->raise();
}

void ZVVModeFuncListsWindow::closeWin()
{
    // Only the host is hidden; the window and its view remain for the next showAtPosition.
    m_panelHost->hide();
}
