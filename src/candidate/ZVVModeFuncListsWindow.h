#pragma once

#include "Geometry.h"
#include "Screen.h"
#include "Window.h"

#include <QList>

#include <memory>

class WindowHost;
class ZVVModeFuncListsView;

// The floating window beside the candidate window that lists the V-mode calculator's
// functions (one shared instance, 365 x 330 points). It is borderless, transparent around its
// picture, stays above other windows and is shown without taking the keyboard focus.
class ZVVModeFuncListsWindow : public Window
{
    Q_OBJECT
public:
    static constexpr double kWidth = 365;
    static constexpr double kHeight = 330;

    // Made on first use; lives for the rest of the process.
    static ZVVModeFuncListsWindow *sharedInstance();

    explicit ZVVModeFuncListsWindow(const Rect &contentRect = Rect(0, 0, kWidth, kHeight));
    ~ZVVModeFuncListsWindow() override;

    ZVVModeFuncListsView *vModeView() const { return m_vModeView; }

    // Places the window beside `candidateRect` (the candidate window's frame, screen
    // coordinates) on the screen that shows it, and shows it.
    void showAtPosition(const Rect &candidateRect);
    // Hides the window.
    void closeWin();

    // The window's frame for `candidateRect` on a screen: 20 points right of it with the tops
    // aligned; left of it when the right side leaves the screen's visible frame; bottoms
    // aligned when the top alignment falls below the screen. A null screen counts as the zero
    // visible frame.
    static Rect adjustWindowPosition(const Rect &candidateRect, const Screen &screen);
    static Rect adjustWindowPosition(const Rect &candidateRect, const Rect &visibleFrame);
    // The visible frame of the screen the window goes to, for screens with these visible
    // frames (in order) of which `mainIndex` is the main one: with one screen the main one;
    // with more, the first that holds `candidateRect` entirely, else the one that holds the
    // largest part of it, else the main one. The zero rect without screens.
    static Rect visibleFrameForRect(const Rect &candidateRect, const QList<Rect> &visibleFrames, int mainIndex);

private:
    ZVVModeFuncListsView *m_vModeView = nullptr;
    std::unique_ptr<WindowHost> m_panelHost;
};
