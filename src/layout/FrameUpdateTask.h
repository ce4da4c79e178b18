#pragma once

#include "AnimFrame.h"
#include "AnimationFrames.h"

#include <QSharedPointer>
#include <QtGlobal>

class FrameUpdateProtocol;

// One running animation: steps through a frame list on the main queue, waiting each frame's own
// delay, and asks its delegate to redraw after every step. The task keeps its own play
// position, so several tasks may play the same AnimationFrames without disturbing each other.
// Main thread only; destroying the task cancels its pending step.
class FrameUpdateTask
{
public:
    // The shortest wait between two steps whatever a frame's delay says, so that a looping
    // picture with zero delays cannot keep the main thread busy.
    static constexpr qint64 minimumStepMs = 20;

    FrameUpdateTask() = default;
    ~FrameUpdateTask();
    FrameUpdateTask(const FrameUpdateTask &) = delete;
    FrameUpdateTask &operator=(const FrameUpdateTask &) = delete;

    const QSharedPointer<AnimationFrames> &frames() const { return m_frames; }
    // Also starts the new frames from their first frame.
    void setFrames(const QSharedPointer<AnimationFrames> &frames);

    // Stores the (not owned) delegate; without frames nothing else happens, otherwise the task
    // runs and takes its first step now. Running again continues from the task's position.
    void runWithDelegate(FrameUpdateProtocol *delegate);
    // One step: the next frame, a redraw, and for a list of two or more frames the next step
    // after the frame's delay, if the delegate is still visible and there was a frame.
    void refreshFrame();
    // Takes the next frame at the task's position.
    void updateFrame();
    // A scheduled step does nothing once the task is stopped.
    void stop();
    bool isRunning() const { return m_running; }

    // The frame on screen (null before the first step and after the end of a list that does
    // not loop) and its index in the frames (-1 before the first step).
    const AnimFrame &currentFrame() const { return m_currFrame; }
    int currentFrameIndex() const { return m_position - 1; }

private:
    void cancelPendingStep();

    QSharedPointer<AnimationFrames> m_frames;
    AnimFrame m_currFrame;
    FrameUpdateProtocol *m_delegate = nullptr;
    bool m_running = false;
    int m_position = 0;
    quint64 m_pendingStep = 0;
};
