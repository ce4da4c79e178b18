#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <optional>
#include <utility>

// Delayed work in due order (equal times in the order scheduled), shared by the main queue's
// real timer and the test clock. Used on the main thread only.
class TimerQueue
{
public:
    struct Item
    {
        quint64 id = 0;
        qint64 due = 0;
        std::function<void()> work;
        QPointer<QObject> context;
        bool hasContext = false;

        // Runs the work unless its context has been destroyed.
        void run() const;
    };

    // Ids grow with every call, across all queues.
    static quint64 nextId();

    void add(Item item);
    void cancel(quint64 id);
    void clear();
    bool isEmpty() const { return m_items.empty(); }
    qsizetype size() const { return qsizetype(m_items.size()); }
    qint64 nextDue() const { return m_items.begin()->first.first; }
    // Takes the earliest item when it is due at `now` and was scheduled with an id up to
    // `maxId`.
    std::optional<Item> takeDue(qint64 now, quint64 maxId);

private:
    std::map<std::pair<qint64, quint64>, Item> m_items;
    QHash<quint64, qint64> m_dueById;
};
