/*
 * Hands a drag to the first that can take it: the runner a test has set, else the host of the
 * source's visible window, else nobody, in which case a result with no operation is made up on the
 * spot.
 */
#include "DragAndDrop.h"

#include "View.h"
#include "Window.h"
#include "WindowHost.h"

namespace {
DragSession::Runner &testRunner()
{
    static DragSession::Runner runner;
    return runner;
}
} // namespace

DraggingEnd DragSession::run(const DragRequest &request)
{
    if (testRunner())
        return testRunner()(request);
    Window *window = request.source ? request.source->window() : nullptr;
    if (window && window->isVisible())
        return window->host()->runDrag(request);
    DraggingEnd end;
    end.windowPoint = request.startLocation;
    // With no window there is nothing to convert by, so the start location stands for the screen
    // point too.
    end.screenPoint = window ? window->convertPointToScreen(request.startLocation) : request.startLocation;
    return end;
}

void DragSession::setRunnerForTesting(Runner runner)
{
    testRunner() = std::move(runner);
}
