#pragma once

#include <memory>

// For holders that do not own what they point at (a view and its model, a loader and the views
// it fills, where the other side usually owns the holder): an interface that derives from
// Guarded lets such a holder see that its object is gone, since a GuardedPointer to a destroyed
// object reads as null.
class Guarded
{
public:
    Guarded() = default;
    // A copy is another object: it gets its own token.
    Guarded(const Guarded &) {}
    Guarded &operator=(const Guarded &) { return *this; }

    std::weak_ptr<const void> aliveToken() const { return m_alive; }

private:
    std::shared_ptr<const char> m_alive = std::make_shared<const char>();
};

// A non-owning pointer to an object whose class derives from Guarded; null once the object has
// been destroyed (its Guarded part, that is: the pointer still reads while the object's own
// destructor runs).
template <class T>
class GuardedPointer
{
public:
    GuardedPointer() = default;
    GuardedPointer(T *object) : m_object(object)
    {
        if (object)
            m_alive = static_cast<const Guarded *>(object)->aliveToken();
    }

    T *get() const { return m_alive.expired() ? nullptr : m_object; }
    operator T *() const { return get(); }
    T *operator->() const { return get(); }

private:
    T *m_object = nullptr;
    std::weak_ptr<const void> m_alive;
};
