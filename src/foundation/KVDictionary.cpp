/*
 * Stores the entries in one QVariantMap and announces each setValue twice, first to key-value
 * observers of that key, then through the valueChanged signal. remove goes the same way, while
 * setValueSilently only touches the map.
 */
#include "KVDictionary.h"

KVDictionary::KVDictionary(QObject *parent)
    : KVObject(parent)
{
}

KVDictionary::~KVDictionary() = default;

QSharedPointer<KVDictionary> KVDictionary::fromMap(const QVariantMap &map)
{
    auto dictionary = QSharedPointer<KVDictionary>::create();
    dictionary->m_entries = map;
    return dictionary;
}

QVariant KVDictionary::value(const QString &key) const
{
    return m_entries.value(key);
}

void KVDictionary::setValue(const QString &key, const QVariant &value)
{
    // The old value must be read before the write replaces it; without observers nobody needs it
    // and the lookup is skipped.
    if (kvo::isObserved(this)) {
        const QVariant oldValue = m_entries.value(key);
        setValueSilently(key, value);
        kvo::didChangeValueForKey(this, key, oldValue, value);
    } else {
        setValueSilently(key, value);
    }
    emit valueChanged(key);
}

void KVDictionary::setValueSilently(const QString &key, const QVariant &value)
{
    if (value.isValid())
        m_entries.insert(key, value);
    else
        m_entries.remove(key);
}

void KVDictionary::remove(const QString &key)
{
    setValue(key, QVariant());
}

QStringList KVDictionary::keys() const
{
    return m_entries.keys();
}

QVariantMap KVDictionary::toMap() const
{
    return m_entries;
}
