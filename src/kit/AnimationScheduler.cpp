/*
 * Drives all timed work from a single pending timer, set for the earliest moment a watched layer
 * or a client needs. Registering or waking asks schedule() for a tick at once; tick() finishes due
 * animations, steps the clients, gathers the earliest time wanted and hands it back to schedule().
 * When nothing wants a time, no timer is set and ticking rests until the next request.
 */
#include "AnimationScheduler.h"

#include "Clock.h"
#include "Layer.h"
#include "MainQueue.h"
#include "Window.h"

#include <algorithm>

AnimationScheduler &AnimationScheduler::instance()
{
    static AnimationScheduler scheduler;
    return scheduler;
}

quint64 AnimationScheduler::addClient(Step step)
{
    const quint64 id = m_nextClientId++;
    m_clients.emplace(id, std::move(step));
    schedule(Clock::nowMs());
    return id;
}

void AnimationScheduler::removeClient(quint64 id)
{
    m_clients.erase(id);
}

void AnimationScheduler::watch(Layer *layer)
{
    if (m_layers.insert(layer).second)
        schedule(Clock::nowMs());
}

void AnimationScheduler::unwatch(Layer *layer)
{
    m_layers.erase(layer);
}

void AnimationScheduler::wake()
{
    schedule(Clock::nowMs());
}

void AnimationScheduler::schedule(qint64 dueMs)
{
    // A stored -1 means no request yet, so it must not enter std::min, where it would beat any
    // real time.
    if (m_ticking) {
        // The running tick schedules the next one.
        m_pendingDueMs = m_pendingDueMs < 0 ? dueMs : std::min(m_pendingDueMs, dueMs);
        return;
    }
    const qint64 now = Clock::nowMs();
    dueMs = std::max(dueMs, now);
    // A timer whose work was dropped without running (its test clock went away) is gone.
    if (m_timer && m_timerAlive.expired())
        m_timer = 0;
    // A timer due no later is kept, because its tick gathers the wanted times afresh: with one due
    // at 100, a request for 116 changes nothing, while 90 replaces it.
    if (m_timer && m_dueMs <= dueMs)
        return;
    if (m_timer)
        mainqueue::cancel(m_timer);
    m_dueMs = dueMs;
    // After this call only the queued work holds the token, so m_timerAlive expires when that work
    // is destroyed, run or not.
    const auto alive = std::make_shared<int>(0);
    m_timerAlive = alive;
    m_timer = mainqueue::after(dueMs - now, [this, alive] {
        // Cleared before tick(), or the schedule() at its end would take the fired timer for a
        // pending one.
        m_timer = 0;
        m_dueMs = -1;
        tick();
    });
}

void AnimationScheduler::tick()
{
    m_ticking = true;
    m_pendingDueMs = -1;
    const qint64 now = Clock::nowMs();
    qint64 next = -1;
    auto want = [&next](qint64 t) {
        if (t >= 0)
            next = next < 0 ? t : std::min(next, t);
    };

    // A stop handler may add, remove or destroy layers: each is looked up again before use.
    const std::vector<Layer *> layers(m_layers.begin(), m_layers.end());
    for (Layer *layer : layers) {
        if (!m_layers.count(layer))
            continue;
        // Holds a shared layer alive in case a stop handler releases its last other owner.
        const std::shared_ptr<Layer> keep = layer->weak_from_this().lock();
        layer->finishDue(now);
        if (!m_layers.count(layer))
            continue;
        bool running = false;
        const qint64 end = layer->nextEnd(&running);
        if (!running) {
            m_layers.erase(layer);
            continue;
        }
        want(end);
        // A layer off screen needs no frames, only the tick at its next end.
        if (Window *window = layer->window(); window && window->isVisible()) {
            window->setNeedsRedraw();
            want(now + frameMs);
        }
    }

    // Steps may add or remove clients, so the ids are copied first; a client added now waits for
    // the next tick.
    std::vector<quint64> ids;
    for (const auto &[id, step] : m_clients)
        ids.push_back(id);
    for (quint64 id : ids) {
        auto it = m_clients.find(id);
        if (it == m_clients.end())
            continue;
        const Step step = it->second; // the step may remove itself
        const qint64 t = step(now);
        if (t < 0)
            m_clients.erase(id);
        else
            want(t);
    }
    m_ticking = false;
    want(m_pendingDueMs);
    // A time not after now becomes now + 1, so a clock standing still can't tick forever within
    // one millisecond.
    if (next >= 0)
        schedule(next <= now ? now + 1 : next);
}
