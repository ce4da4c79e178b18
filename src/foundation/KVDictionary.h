#pragma once

#include "KVObject.h"

#include <QSharedPointer>
#include <QStringList>
#include <QVariantMap>

// A mutable dictionary shared by reference (QSharedPointer<KVDictionary>). Key-value coding
// steps into it by key, and each entry is observable like a property: setValue reports the
// change of that key (and emits valueChanged, for whoever follows every key, also keys added
// later), setValueSilently changes it in place without telling anyone.
class KVDictionary : public KVObject
{
    Q_OBJECT

public:
    explicit KVDictionary(QObject *parent = nullptr);
    ~KVDictionary() override;

    static QSharedPointer<KVDictionary> fromMap(const QVariantMap &map);

    // None when the key is absent.
    QVariant value(const QString &key) const;
    // None removes the entry.
    void setValue(const QString &key, const QVariant &value);
    void setValueSilently(const QString &key, const QVariant &value);
    // Same as setValue with none.
    void remove(const QString &key);
    // Sorted by UTF-16 code units.
    QStringList keys() const;
    QVariantMap toMap() const;

signals:
    void valueChanged(const QString &key);

private:
    QVariantMap m_entries;
};
