/*
 * Keeps work sorted by the pair of due time and id, with a second index from id to due time that
 * lets cancel() find the pair; both must change together.
 */
#include "TimerQueue.h"

#include <atomic>

void TimerQueue::Item::run() const
{
    // A null pointer alone could also mean that no context was given, hence the separate flag.
    if (hasContext && context.isNull())
        return;
    if (work)
        work();
}

quint64 TimerQueue::nextId()
{
    static std::atomic<quint64> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void TimerQueue::add(Item item)
{
    const quint64 id = item.id;
    const qint64 due = item.due;
    m_dueById.insert(id, due);
    m_items.emplace(std::make_pair(due, id), std::move(item));
}

void TimerQueue::cancel(quint64 id)
{
    const auto it = m_dueById.constFind(id);
    if (it == m_dueById.cend())
        return;
    // Must come first, as it still needs the due time from the index entry.
    m_items.erase({it.value(), id});
    m_dueById.erase(it);
}

void TimerQueue::clear()
{
    m_items.clear();
    m_dueById.clear();
}

std::optional<TimerQueue::Item> TimerQueue::takeDue(qint64 now, quint64 maxId)
{
    if (m_items.empty())
        return std::nullopt;
    const auto first = m_items.begin();
    if (first->first.first > now || first->first.second > maxId)
        return std::nullopt;
    Item item = std::move(first->second);
    m_items.erase(first);
    m_dueById.remove(item.id);
    return item;
}
