#pragma once

#include <QtGlobal>

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <vector>

class Layer;

// Drives everything that moves with time from the foundation's clock (mainqueue::after), so a
// TestClock steps it: layers' animations end on time and windows showing running animations
// redraw about 60 times a second; clients (view frame animations) are stepped the same way.
class AnimationScheduler
{
public:
    static AnimationScheduler &instance();

    // A client step answers the next time it wants to run (clock milliseconds), or -1 when it
    // is done and should be dropped.
    using Step = std::function<qint64(qint64 nowMs)>;
    quint64 addClient(Step step);
    void removeClient(quint64 id);

    // A layer that has animations; dropped by itself once none is running.
    void watch(Layer *layer);
    void unwatch(Layer *layer);
    // Runs a step soon (a window showing layers has appeared).
    void wake();

    // The interval between frames while something runs on screen.
    static constexpr qint64 frameMs = 16;

private:
    AnimationScheduler() = default;
    void tick();
    void schedule(qint64 dueMs);

    std::set<Layer *> m_layers;
    std::map<quint64, Step> m_clients;
    quint64 m_nextClientId = 1;
    quint64 m_timer = 0;
    qint64 m_dueMs = -1;
    qint64 m_pendingDueMs = -1;
    std::weak_ptr<void> m_timerAlive;
    bool m_ticking = false;
};
