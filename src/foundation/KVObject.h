#pragma once

#include "KeyValueObserving.h"

#include <QObject>

// Base of observable model objects. A subclass declares its Q_PROPERTYs with READ and WRITE
// (not MEMBER: key-value coding writes through the setter, and only the setter reports) and
// writes each setter as one assign() call.
class KVObject : public QObject
{
    Q_OBJECT

public:
    explicit KVObject(QObject *parent = nullptr);
    ~KVObject() override;

protected:
    // Stores `value` and reports the assignment with the old and the new value, also when they
    // are equal.
    template <typename T>
    void assign(const char *key, T &field, const std::type_identity_t<T> &value)
    {
        kvo::assign(this, key, field, value);
    }
};
