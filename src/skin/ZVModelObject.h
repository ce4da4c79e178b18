#pragma once

#include "KVObject.h"
#include "KeyValueCoding.h"

#include <QEnableSharedFromThis>
#include <QSharedPointer>

// Base of the skin model's objects. They are observable (KVObject) and always owned by
// QSharedPointer, so that an object reached through a raw pointer (an observation callback)
// can be retained by whoever keeps it, such as an undo record. It declares no properties of
// its own: the property walks treat it as the root class.
class ZVModelObject : public KVObject, public QEnableSharedFromThis<ZVModelObject>
{
    Q_OBJECT
public:
    ZVModelObject() = default;

    // The shared pointer owning the model object that a pointer or a value (a QObject pointer
    // or a shared pointer) refers to, cast to T; null when there is no such object.
    template <typename T = ZVModelObject>
    static QSharedPointer<T> sharedObject(QObject *object)
    {
        auto *model = qobject_cast<ZVModelObject *>(object);
        return model ? qSharedPointerObjectCast<T>(model->sharedFromThis()) : nullptr;
    }
    template <typename T = ZVModelObject>
    static QSharedPointer<T> sharedObject(const QVariant &value)
    {
        return sharedObject<T>(kvc::objectFromVariant(value));
    }

protected:
    // A shallow copy: a new object of the same class whose declared properties (of every
    // class between this one and the root) hold the same values, children shared.
    template <typename T>
    static QSharedPointer<T> shallowCopy(const T &source)
    {
        auto copy = QSharedPointer<T>::create();
        copyDeclaredProperties(source, *copy);
        return copy;
    }

private:
    static void copyDeclaredProperties(const QObject &from, QObject &to);
};
