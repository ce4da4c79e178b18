/*
 * Plays an animation by letting each step schedule the next one through mainqueue. Frames have to
 * be set before runWithDelegate, which otherwise only stores the delegate. m_pendingStep holds the
 * waiting step's handle, with 0 for none.
 */
#include "FrameUpdateTask.h"

#include "FrameUpdateProtocol.h"
#include "MainQueue.h"

#include <algorithm>

FrameUpdateTask::~FrameUpdateTask()
{
    // The scheduled step captures this, so it must not outlive the task.
    cancelPendingStep();
}

void FrameUpdateTask::setFrames(const QSharedPointer<AnimationFrames> &frames)
{
    m_frames = frames;
    m_position = 0;
    m_currFrame = AnimFrame();
}

void FrameUpdateTask::runWithDelegate(FrameUpdateProtocol *delegate)
{
    m_delegate = delegate;
    if (!m_frames)
        return;
    // A step still pending from an earlier run would otherwise step a second time.
    cancelPendingStep();
    m_running = true;
    refreshFrame();
}

void FrameUpdateTask::refreshFrame()
{
    if (!m_running || !m_frames)
        return;
    updateFrame();
    if (m_delegate)
        m_delegate->drawCurrentFrame();
    if (m_frames->isSingleFrame())
        return;
    // A delay of 0 waits 20 ms, one of 100 stays 100.
    const qint64 delay = std::max<qint64>(m_currFrame.delayTime(), minimumStepMs);
    m_pendingStep = mainqueue::after(delay, [this] {
        // Cleared first, because refreshFrame below may store a new handle here.
        m_pendingStep = 0;
        if (m_running)
            m_running = m_delegate && m_delegate->isVisible();
        if (m_running && !m_currFrame.isNull())
            refreshFrame();
        else
            m_running = false;
    });
}

void FrameUpdateTask::updateFrame()
{
    m_currFrame = m_frames ? m_frames->nextFrame(m_position) : AnimFrame();
}

void FrameUpdateTask::stop()
{
    m_running = false;
    cancelPendingStep();
}

void FrameUpdateTask::cancelPendingStep()
{
    if (m_pendingStep != 0) {
        mainqueue::cancel(m_pendingStep);
        m_pendingStep = 0;
    }
}
