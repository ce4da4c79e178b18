#pragma once

#include "ZVCredentialStore.h"

#include <QMap>

// A credential store in memory; `reachable` false makes it refuse everything like a session
// without a Secret Service.
class MemoryCredentialStore : public ZVCredentialStore
{
public:
    QString read(const QString &key) override { return reachable ? secrets.value(key) : QString(); }
    bool write(const QString &key, const QString &secret) override
    {
        if (reachable)
            secrets.insert(key, secret);
        return reachable;
    }
    bool remove(const QString &key) override
    {
        if (reachable)
            secrets.remove(key);
        return reachable;
    }

    QMap<QString, QString> secrets;
    bool reachable = true;
};
