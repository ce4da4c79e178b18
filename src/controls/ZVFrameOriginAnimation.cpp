/*
 * Moves a widget along a path by the clock. play records the start time and calls step, which
 * places the widget and queues itself again until the duration is over. The position comes from
 * elapsed time, so a late step jumps ahead instead of stretching the move.
 */
#include "ZVFrameOriginAnimation.h"

#include "Clock.h"
#include "MainQueue.h"

#include <QWidget>

#include <cmath>
#include <utility>

namespace {

constexpr qint64 kFrameMs = 16;

} // namespace

ZVFrameOriginAnimation *ZVFrameOriginAnimation::forKey(QWidget *widget, const QString &key)
{
    return widget ? widget->findChild<ZVFrameOriginAnimation *>(key, Qt::FindDirectChildrenOnly) : nullptr;
}

ZVFrameOriginAnimation::ZVFrameOriginAnimation(QWidget *widget, const QString &key, QList<QPointF> path,
                                               qint64 durationMs)
    : QObject(widget), m_widget(widget), m_path(std::move(path)), m_durationMs(std::max<qint64>(durationMs, 1))
{
    setObjectName(key);
}

void ZVFrameOriginAnimation::play(QPointF endOrigin, std::function<void()> finished)
{
    m_end = endOrigin;
    m_finished = std::move(finished);
    m_startMs = Clock::nowMs();
    // Without this the queued step of the earlier play would run beside the new chain.
    if (m_running)
        mainqueue::cancel(m_pending);
    m_running = true;
    step();
}

void ZVFrameOriginAnimation::step()
{
    const double t = double(Clock::nowMs() - m_startMs) / double(m_durationMs);
    if (t >= 1 || m_path.size() < 2) {
        m_running = false;
        m_widget->move(qRound(m_end.x()), qRound(m_end.y()));
        // The callback is taken out and m_running cleared first, so finished can itself call play
        // with a new callback.
        if (const std::function<void()> finished = std::exchange(m_finished, {}))
            finished();
        return;
    }
    const double segments = double(m_path.size() - 1);
    // With three points and t = 0.75, t * segments is 1.5: index 1, halfway to the last point. The
    // limit keeps index + 1 inside the path.
    const int index = std::min(int(std::floor(t * segments)), int(m_path.size()) - 2);
    const double local = t * segments - index;
    const QPointF at = m_path[index] + (m_path[index + 1] - m_path[index]) * local;
    m_widget->move(qRound(at.x()), qRound(at.y()));
    m_pending = mainqueue::after(kFrameMs, [this] { step(); }, this);
}
