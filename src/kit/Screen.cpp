/*
 * Reads frames and scales from Qt's screens and converts between Qt's y-down global coordinates
 * and y-up screen coordinates. The conversions mirror y about flipBase(), so one formula serves
 * both directions, and the base is asked anew at every call, so it follows a change of the primary
 * screen. A single forced scale, shared by all Screen objects, overrides the real ones.
 */
#include "Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace {

double g_forcedScale = 0;

// The primary screen's top edge in Qt's coordinates and its height: y up = top + height - y.
double flipBase()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return 0;
    const QRect g = primary->geometry();
    return g.top() + g.height();
}

} // namespace

QList<Screen> Screen::screens()
{
    QList<Screen> list;
    for (QScreen *s : QGuiApplication::screens())
        list.append(Screen(s));
    return list;
}

Screen Screen::mainScreen()
{
    if (QWindow *focus = QGuiApplication::focusWindow(); focus && focus->screen())
        return Screen(focus->screen());
    return Screen(QGuiApplication::primaryScreen());
}

Rect Screen::frame() const
{
    return m_screen ? fromGlobal(QRectF(m_screen->geometry())) : Rect();
}

Rect Screen::visibleFrame() const
{
    return m_screen ? fromGlobal(QRectF(m_screen->availableGeometry())) : Rect();
}

double Screen::backingScaleFactor() const
{
    if (g_forcedScale > 0)
        return g_forcedScale;
    return m_screen ? m_screen->devicePixelRatio() : 1.0;
}

float Screen::scaleFactorOfScreens()
{
    float factor = -1;
    for (const Screen &screen : screens()) {
        if (screen.isNull())
            return 1;
        factor = float(screen.backingScaleFactor());
        // Factors of 1, 1.5 and 2 give 1.5: the first above 1 wins, not the largest.
        if (factor > 1)
            break;
    }
    return factor;
}

void Screen::setBackingScaleFactorForTesting(double scale)
{
    // Zero and negative values both turn the forcing off.
    g_forcedScale = scale > 0 ? scale : 0;
}

Point Screen::fromGlobal(const QPointF &p)
{
    return Point{p.x(), flipBase() - p.y()};
}

QPointF Screen::toGlobal(Point p)
{
    return QPointF(p.x, flipBase() - p.y);
}

Rect Screen::fromGlobal(const QRectF &r)
{
    // The origin moves from the top-left to the lower-left corner, so the height counts too: with
    // a base of 1080, y 100 and height 200 become y 780.
    return Rect(r.x(), flipBase() - (r.y() + r.height()), r.width(), r.height());
}

QRectF Screen::toGlobal(const Rect &r)
{
    return QRectF(r.origin.x, flipBase() - (r.origin.y + r.size.height), r.size.width,
                  r.size.height);
}
