/*
 * Keeps account secrets in the desktop's Secret Service through blocking libsecret calls, one item
 * for each key. Reading, writing and removing all ask reachable first and give up quietly when it
 * says no. An error from libsecret is logged with the key and the message but without the secret,
 * and comes back as a null string or false.
 */
#include "ZVCredentialStore.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDebug>

// libsecret's headers use "signals" as a field name, which Qt defines as a keyword.
#undef signals
#include <libsecret/secret.h>

namespace {

const SecretSchema *schema()
{
    // Store, lookup and clear share this schema, and its name takes part in the match, so changing
    // the name or the attribute leaves items stored earlier unfound. The null entry ends the
    // attribute list.
    static const SecretSchema s = {
        "local.zorvi.SkinEditor.Account",
        SECRET_SCHEMA_NONE,
        {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SecretSchemaAttributeType(0)}}};
    return &s;
}

class SecretServiceStore final : public ZVCredentialStore
{
public:
    QString read(const QString &key) override
    {
        if (!reachable())
            return QString();
        GError *error = nullptr;
        // The attributes are name and value pairs closed by a null pointer; the temporary UTF-8
        // bytes live until the call returns.
        gchar *secret = secret_password_lookup_sync(schema(), nullptr, &error, "key", key.toUtf8().constData(),
                                                    nullptr);
        if (error) {
            qWarning("credential store: cannot read %s: %s", qPrintable(key), error->message);
            g_error_free(error);
            return QString();
        }
        // No error and no secret means that no item has this key, which the caller sees as the
        // same null string as a failure.
        if (!secret)
            return QString();
        // Copied before the release, since secret_password_free wipes the memory.
        QString result = QString::fromUtf8(secret);
        secret_password_free(secret);
        return result;
    }

    bool write(const QString &key, const QString &secret) override
    {
        if (!reachable())
            return false;
        const QByteArray label = QByteArrayLiteral("Skin editor account: ") + key.toUtf8();
        GError *error = nullptr;
        // An item that already has this key is replaced, so there is no need to remove it first.
        const gboolean stored =
            secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.constData(),
                                       secret.toUtf8().constData(), nullptr, &error, "key", key.toUtf8().constData(),
                                       nullptr);
        if (error) {
            qWarning("credential store: cannot write %s: %s", qPrintable(key), error->message);
            g_error_free(error);
            return false;
        }
        return stored;
    }

    bool remove(const QString &key) override
    {
        if (!reachable())
            return false;
        GError *error = nullptr;
        // The call's own result is left aside: it is false when nothing matched, and removing an
        // absent key counts as success here.
        secret_password_clear_sync(schema(), nullptr, &error, "key", key.toUtf8().constData(), nullptr);
        if (error) {
            qWarning("credential store: cannot remove %s: %s", qPrintable(key), error->message);
            g_error_free(error);
            return false;
        }
        return true;
    }

private:
    // Asked before every call, so that no call waits on a bus or a service that is not there
    // (libsecret would try to start one).
    static bool reachable()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected() || !bus.interface())
            return false;
        const QString service = QStringLiteral("org.freedesktop.secrets");
        // A running service settles the question; otherwise one that the bus can start on demand
        // is enough.
        if (bus.interface()->isServiceRegistered(service))
            return true;
        return bus.interface()->activatableServiceNames().value().contains(service);
    }
};

} // namespace

ZVCredentialStore &ZVCredentialStore::system()
{
    static SecretServiceStore store;
    return store;
}
