/*
 * Moves several views in step by interpolating each frame between its two ends, as one client of
 * the scheduler. startAnimation() registers step(), which sets the frames and returns the time of
 * its next call, or -1 when done. A nonzero m_clientId marks a running animation, and finish()
 * clears it both at the end and on a stop.
 */
#include "ViewAnimation.h"

#include "AnimationScheduler.h"
#include "Clock.h"
#include "View.h"

#include <algorithm>
#include <cmath>

ViewAnimation::ViewAnimation(const QList<Target> &targets) : m_targets(targets) {}

ViewAnimation::~ViewAnimation()
{
    if (m_clientId)
        AnimationScheduler::instance().removeClient(m_clientId);
}

void ViewAnimation::startAnimation()
{
    // A restart drops the old client without calling the did-stop handler.
    if (m_clientId)
        AnimationScheduler::instance().removeClient(m_clientId);
    m_startMs = double(Clock::nowMs());
    for (const Target &t : m_targets)
        if (t.view)
            t.view->setFrame(t.startFrame);
    m_clientId = AnimationScheduler::instance().addClient([this](qint64 now) { return step(now); });
}

void ViewAnimation::stopAnimation()
{
    if (!m_clientId)
        return;
    AnimationScheduler::instance().removeClient(m_clientId);
    finish(false);
}

qint64 ViewAnimation::step(qint64 nowMs)
{
    const double elapsed = (double(nowMs) - m_startMs) / 1000.0;
    const double raw = m_duration > 0 ? std::min(1.0, elapsed / m_duration) : 1.0;
    const double f = m_curve.valueAt(raw);
    for (const Target &t : m_targets) {
        if (!t.view)
            continue;
        const Rect &a = t.startFrame, &b = t.endFrame;
        auto lerp = [f](double x, double y) { return x + (y - x) * f; };
        t.view->setFrame(raw >= 1 ? b
                                  : Rect(lerp(a.origin.x, b.origin.x), lerp(a.origin.y, b.origin.y),
                                         lerp(a.size.width, b.size.width),
                                         lerp(a.size.height, b.size.height)));
    }
    if (raw >= 1) {
        finish(true);
        return -1;
    }
    // Rounded up: from 1000 over 0.3333 s the end is 1333.3, and a step at 1333 would still find
    // raw below 1.
    const qint64 endMs = qint64(std::ceil(m_startMs + m_duration * 1000));
    return std::min(nowMs + AnimationScheduler::frameMs, endMs);
}

void ViewAnimation::finish(bool finished)
{
    // Cleared first, so a handler that calls startAnimation() keeps the new id.
    m_clientId = 0;
    if (m_didStop)
        m_didStop(finished);
}
