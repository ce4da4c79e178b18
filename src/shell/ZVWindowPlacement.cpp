/*
 * Works out a window's position from sizes alone and moves the window there, with its frame
 * counted in.
 */
#include "ZVWindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace windowplacement {

QPoint topLeft(const QSize &screen, const QSize &window)
{
    const double x = screen.width() / 2.0 - window.width() / 2.0;
    const double d = screen.height() / 2.0 - window.height() / 2.0;
    // For a 600x400 window on a 1440x900 screen, x is 420, d is 250 and y is 375, so top is 125,
    // half the centred 250.
    const double y = d + std::ceil(d / 2);
    // y is the window's lower edge above the screen's lower edge.
    const double top = screen.height() - (y + window.height());
    return QPoint(int(std::floor(x)), int(std::floor(top)));
}

void place(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window->move(topLeft(screen->geometry().size(), window->frameGeometry().size()));
}

} // namespace windowplacement
