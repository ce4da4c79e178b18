#pragma once

#include "Geometry.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QScreen>

// A display. Screen coordinates are global and y up: the origin is the lower-left corner of
// the primary screen. A null Screen stands for "no screen" (its frames are zero, its scale 1).
class Screen
{
public:
    Screen() = default;
    explicit Screen(QScreen *screen) : m_screen(screen) {}

    // In the system's order, the primary screen first.
    static QList<Screen> screens();
    // The screen of the window that has the keyboard focus, else the primary screen.
    static Screen mainScreen();

    bool isNull() const { return m_screen.isNull(); }
    QScreen *qscreen() const { return m_screen; }

    Rect frame() const;
    // Without the areas the desktop keeps for its panels.
    Rect visibleFrame() const;
    // Pixels per point (1 or 2, possibly fractional); the forced value while one is set.
    // "Retina" means a factor above 1.
    double backingScaleFactor() const;

    // The screens' scale factor as the layers ask whether they draw for Retina: the screens in
    // order up to the first whose factor is above 1 (a screen that cannot tell counts as 1 and
    // ends the walk); the last factor seen, or -1 when there is no screen at all. Asked anew at
    // every call (ScreenScale keeps an answer).
    static float scaleFactorOfScreens();

    // Makes every screen report `scale` (0: their own again); for tests.
    static void setBackingScaleFactorForTesting(double scale);

    // Between Qt's global coordinates (y down from the primary screen's top-left corner) and
    // screen coordinates.
    static Point fromGlobal(const QPointF &p);
    static QPointF toGlobal(Point p);
    static Rect fromGlobal(const QRectF &r);
    static QRectF toGlobal(const Rect &r);

    friend bool operator==(const Screen &a, const Screen &b) { return a.m_screen == b.m_screen; }

private:
    QPointer<QScreen> m_screen;
};
