#pragma once

// What a FrameUpdateTask asks of the view it plays frames for.
class FrameUpdateProtocol
{
public:
    virtual ~FrameUpdateProtocol() = default;
    // Whether the view can still be seen; the animation stops at the next step when it cannot.
    virtual bool isVisible() const = 0;
    // The view should show the frame the task handed out last (FrameUpdateTask::currentFrameIndex).
    virtual void drawCurrentFrame() = 0;
};
