#pragma once

#include <QString>

// Where the account's secrets (the login token and the password digest) are kept: never in a
// plain file. The system store is the desktop's Secret Service (GNOME Keyring, KWallet) over
// D-Bus; tests use a store of their own.
class ZVCredentialStore
{
public:
    virtual ~ZVCredentialStore() = default;

    // A null string when the secret is absent or the store cannot be reached.
    virtual QString read(const QString &key) = 0;
    // False when the store cannot be reached; the caller then keeps the secret in memory only.
    virtual bool write(const QString &key, const QString &secret) = 0;
    virtual bool remove(const QString &key) = 0;

    // The Secret Service of the user's session. Unreachable (every call fails at once) without
    // a session bus or a running Secret Service.
    static ZVCredentialStore &system();
};
