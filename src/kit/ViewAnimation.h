#pragma once

#include "Geometry.h"
#include "TimingFunction.h"

#include <QList>
#include <QPointer>

#include <functional>

class View;

// Moves views from a start frame to an end frame over a duration, several at once and without
// blocking: the model frames change at every step on the clock. Stopping leaves the views
// where they are; destroying a running animation stops it.
class ViewAnimation
{
public:
    struct Target
    {
        QPointer<View> view;
        Rect startFrame;
        Rect endFrame;
    };

    explicit ViewAnimation(const QList<Target> &targets = {});
    ~ViewAnimation();
    ViewAnimation(const ViewAnimation &) = delete;
    ViewAnimation &operator=(const ViewAnimation &) = delete;

    QList<Target> targets() const { return m_targets; }
    void setTargets(const QList<Target> &targets) { m_targets = targets; }
    // Seconds; 0.5 by default.
    double duration() const { return m_duration; }
    void setDuration(double seconds) { m_duration = seconds; }
    // Ease in and out by default.
    TimingFunction curve() const { return m_curve; }
    void setCurve(const TimingFunction &curve) { m_curve = curve; }
    // Called with true at the end, with false when stopped before it.
    void setDidStop(std::function<void(bool finished)> handler) { m_didStop = std::move(handler); }

    // Puts every view at its start frame and runs; a running animation starts over.
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return m_clientId != 0; }

private:
    qint64 step(qint64 nowMs);
    void finish(bool finished);

    QList<Target> m_targets;
    double m_duration = 0.5;
    TimingFunction m_curve = TimingFunction::easeInEaseOut();
    std::function<void(bool)> m_didStop;
    double m_startMs = 0;
    quint64 m_clientId = 0;
};
