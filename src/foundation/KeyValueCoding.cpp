/*
 * Resolves keys to Qt properties or dictionary entries and reads or writes through them. Reads
 * walk a path forward, holding one value at a time. Writes recurse: setOnObject and setInHolder
 * call each other or themselves down to the last key, and a changed map, being a copy, is handed
 * back up until the setter of the nearest object takes it.
 */
#include "KeyValueCoding.h"

#include "KVDictionary.h"
#include "Value.h"

#include <QMetaProperty>

namespace {

// Property names are ASCII identifiers; converting on the stack keeps lookups free of
// allocations.
int propertyIndex(const QMetaObject *metaObject, QStringView key)
{
    constexpr qsizetype maxLength = 127;
    char name[maxLength + 1];
    if (key.isEmpty() || key.size() > maxLength)
        return -1;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char16_t c = key[i].unicode();
        // Only ASCII can match, and a zero character would end the C string early: "a", zero, "b"
        // would otherwise find a property named "a".
        if (c == 0 || c > 127)
            return -1;
        name[i] = char(c);
    }
    name[key.size()] = '\0';
    return metaObject->indexOfProperty(name);
}

bool isNumberType(QMetaType type)
{
    // Every enumeration has a type id of its own, so enumerations are recognised by flag and
    // cannot be listed in the switch.
    if (type.flags() & QMetaType::IsEnumeration)
        return true;
    switch (type.id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool writeProperty(QObject *object, const QMetaProperty &property, const QVariant &value)
{
    if (!property.isWritable())
        return false;
    const QMetaType type = property.metaType();
    // A QVariant property takes whatever comes, none and the null object included, so this has to
    // precede the checks that refuse them.
    if (type == QMetaType::fromType<QVariant>())
        return property.write(object, value);
    if (value::isNull(value))
        return false;
    if (!value.isValid()) {
        if (isNumberType(type))
            return false;
        // A QVariant built from a type alone holds that type's default value, for example empty
        // text for a QString property.
        return property.write(object, QVariant(type));
    }
    QVariant converted = value;
    // convert works on the copy and a failure returns before the write, so the property keeps its
    // value. Text "12" reaches an int property as 12; "abc" is refused.
    if (converted.metaType() != type && !converted.convert(type))
        return false;
    return property.write(object, converted);
}

bool setOnObject(QObject *object, const QStringList &keys, qsizetype index, const QVariant &value);

// Sets keys[index...] inside the object or map that `holder` holds. A map is a value, so it is
// changed in `holder` and *replaced tells the caller to write it back.
bool setInHolder(QVariant &holder, const QStringList &keys, qsizetype index, const QVariant &value,
                 bool *replaced)
{
    *replaced = false;
    // An object is changed in place, so *replaced stays false and the enclosing maps need no
    // rewriting.
    if (QObject *object = kvc::objectFromVariant(holder))
        return setOnObject(object, keys, index, value);
    if (!value::isDictionary(holder))
        return false;
    QVariantMap map = holder.toMap();
    const QString &key = keys.at(index);
    if (index == keys.size() - 1) {
        if (value.isValid())
            map.insert(key, value);
        else
            map.remove(key);
    } else {
        QVariant entry = map.value(key);
        bool entryReplaced = false;
        if (!setInHolder(entry, keys, index + 1, value, &entryReplaced))
            return false;
        // Something deeper, an object, took the value itself; this map still holds the same
        // reference to it.
        if (!entryReplaced)
            return true;
        map.insert(key, entry);
    }
    // With "style.font.size", where style is a map property and font a map in it, size goes into a
    // copy of font, font into a copy of style, and setOnObject then writes style through its
    // setter.
    holder = map;
    *replaced = true;
    return true;
}

bool setOnObject(QObject *object, const QStringList &keys, qsizetype index, const QVariant &value)
{
    const QString &key = keys.at(index);
    if (index == keys.size() - 1)
        return kvc::setValueForKey(object, key, value);
    QVariant child = kvc::valueForKey(object, key);
    bool replaced = false;
    if (!setInHolder(child, keys, index + 1, value, &replaced))
        return false;
    return !replaced || kvc::setValueForKey(object, key, child);
}

} // namespace

namespace kvc {

QObject *objectFromVariant(const QVariant &value)
{
    const QMetaType type = value.metaType();
    // The flags are tested first so that only pointer types to QObject classes reach the
    // conversion below.
    if (!(type.flags() & (QMetaType::PointerToQObject | QMetaType::SharedPointerToQObject)))
        return nullptr;
    return value.value<QObject *>();
}

QStringList ownPropertyNames(const QMetaObject *metaObject)
{
    QStringList names;
    if (!metaObject)
        return names;
    // propertyOffset is the index of the first property that the class declares itself; inherited
    // ones have lower indexes.
    for (int i = metaObject->propertyOffset(); i < metaObject->propertyCount(); ++i)
        names.append(QString::fromLatin1(metaObject->property(i).name()));
    return names;
}

QVariant valueForKey(QObject *object, const QString &key)
{
    if (!object)
        return {};
    if (auto *dictionary = qobject_cast<KVDictionary *>(object))
        return dictionary->value(key);
    const QMetaObject *metaObject = object->metaObject();
    const int index = propertyIndex(metaObject, key);
    if (index < 0)
        return {};
    return metaObject->property(index).read(object);
}

// When `from` equals the number of keys the loop does not run and the holder itself is the answer.
QVariant valueForKeyPath(const QVariant &holder, const QStringList &keys, qsizetype from)
{
    QVariant current = holder;
    for (qsizetype i = from; i < keys.size(); ++i) {
        if (QObject *object = objectFromVariant(current))
            current = valueForKey(object, keys.at(i));
        else if (value::isDictionary(current))
            current = current.toMap().value(keys.at(i));
        else
            return {};
    }
    return current;
}

QVariant valueForKeyPath(QObject *object, const QString &keyPath)
{
    if (!keyPath.contains(QLatin1Char('.')))
        return valueForKey(object, keyPath);
    return valueForKeyPath(QVariant::fromValue(object), keyPath.split(QLatin1Char('.')));
}

bool setValueForKey(QObject *object, const QString &key, const QVariant &value)
{
    if (!object)
        return false;
    if (auto *dictionary = qobject_cast<KVDictionary *>(object)) {
        dictionary->setValue(key, value);
        return true;
    }
    const QMetaObject *metaObject = object->metaObject();
    const int index = propertyIndex(metaObject, key);
    if (index < 0)
        return false;
    return writeProperty(object, metaObject->property(index), value);
}

bool setValueForKeyPath(QObject *object, const QString &keyPath, const QVariant &value)
{
    if (!object)
        return false;
    // Splitting gives at least one key even for an empty path, so index 0 exists.
    return setOnObject(object, keyPath.split(QLatin1Char('.')), 0, value);
}

} // namespace kvc
