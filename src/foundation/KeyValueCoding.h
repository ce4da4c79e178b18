#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

// Key-value coding over declared properties (Q_PROPERTY). A key names a property; a key path is
// dot-separated keys that step through objects (a QObject pointer or a QSharedPointer<T> of a
// QObject-derived T) and into dictionary entries (a KVDictionary or a QVariantMap). Unknown keys
// read as none and are never created as dynamic properties.
//
// A model class needs nothing beyond Q_OBJECT and its Q_PROPERTYs: Qt registers the
// QSharedPointer<T> -> QObject* converter the first time the shared pointer's meta type id is
// taken, which objectFromVariant does.
namespace kvc {

// The object a value holds: a QObject pointer, or a shared pointer to a QObject-derived class;
// else nullptr.
QObject *objectFromVariant(const QVariant &value);

// The names of the properties the class itself declares, in declaration order; those of its
// base classes are left out.
QStringList ownPropertyNames(const QMetaObject *metaObject);

// The property's value, or the entry when the object is a KVDictionary; none for an unknown key.
QVariant valueForKey(QObject *object, const QString &key);
QVariant valueForKeyPath(QObject *object, const QString &keyPath);
// Steps along keys[from...] from the object or dictionary that `holder` holds; none as soon as
// a step finds neither.
QVariant valueForKeyPath(const QVariant &holder, const QStringList &keys, qsizetype from = 0);

// Writes through the property's setter (which reports the change); on a KVDictionary, sets the
// entry (none removes it). Refuses, returning false and changing nothing: an unknown or
// read-only key, a value that does not convert to the property's type, the null object into a
// property that is not QVariant-typed, and none into a number. None into another type writes
// its empty value (empty text, null pointer).
bool setValueForKey(QObject *object, const QString &key, const QVariant &value);
// A path whose last steps run into a QVariantMap property writes the changed map back through
// that property's setter, so it is reported as a change of the whole map. A KVDictionary is
// changed in place and reports only the entry.
bool setValueForKeyPath(QObject *object, const QString &keyPath, const QVariant &value);

} // namespace kvc
