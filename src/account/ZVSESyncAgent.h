#pragma once

#include "ZVError.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

class QNetworkAccessManager;
class ZVUserInfo;

// The account service client: asks for a login token with the account name and the password
// digest, records a successful login in the account store, gives an account that logs in for
// the first time a per-user data folder of the input method, and looks up its nickname on the
// skin site.
//
// Main thread only. The token request and the nickname lookup are waited for (5 seconds at
// most each) in a local event loop that keeps user input queued meanwhile.
class ZVSESyncAgent
{
public:
    static inline const QString kErrorDomain = QStringLiteral("getTokenErrorDomain");
    static constexpr int kNetErrorCode = 7;
    // The client's own code for a login without an account service to ask (no usable root).
    static constexpr int kNoServiceErrorCode = 8;
    static constexpr int kRequestTimeoutMs = 5000;

    // The agent of the running editor, over the shared account store and the input method's
    // folder <generic data folder>/Zorvi/InputMethod; created on first use.
    static ZVSESyncAgent &sharedInstance();
    static QString defaultInputMethodFolder();

    // An agent over `store`, with the per-user folders in <inputMethodFolder>/ZorviPY.users
    // and their template in <inputMethodFolder>/ZorviPY; requests go through `network` (the
    // main manager when null).
    ZVSESyncAgent(ZVUserInfo &store, QString inputMethodFolder, QNetworkAccessManager *network = nullptr);
    ZVSESyncAgent(const ZVSESyncAgent &) = delete;
    ZVSESyncAgent &operator=(const ZVSESyncAgent &) = delete;

    // The account store the agent records its logins in.
    ZVUserInfo &store() const { return m_store; }

    // The login: true when the service gave a token. On failure posts "kEditorUserLoginNetErr"
    // (no answer from the service), "kEditorUserLoginNoService" (no service set up) or
    // "kEditorUserLoginPswErr" (refused) first.
    bool submitUser(const QString &name, const QString &passDigest);
    // The token, or a null string: with an error for no answer (code 7), no service set up
    // (code 8) or an error code in the reply, without one for an unusable token.
    QString getTokenWithNameAndPass(const QString &name, const QString &passDigest, ZVError *error = nullptr);
    // The nickname the skin site gives the account; "" when the lookup fails, a null string when
    // the reply is not GB 18030 text.
    QString getUserNicenameWithName(const QString &name);

    // The full path of the account's existing per-user folder, or a null string.
    QString getUserDirectoryFromStatByUserName(const QString &name) const;
    // The folder names recorded in every account record.
    QStringList getAllDirectoryAlreadyInAccs() const;
    // Creates and fills a new per-user folder; its name ("%08x"), or a null string.
    QString creatUserDirectoryByUserName(const QString &name);

    QString getCurrentUserName();
    // The secrets are read from the store each time, so a logout leaves no copy of them here.
    QString getCurrentUserPass() const;
    QString getCurrentUserToken() const;
    // The per-user folder name of the last login in this run, or a null string.
    QString currentUserId() const { return m_currentUserId; }

    // The two 16-character halves of a 32-character text swapped; "" for any other length.
    static QString getUserPassForReal(const QString &text);
    // Error code (decimal text) -> name.
    static const QVariantMap &getUserLoginErrors();
    // The password digest: MD5 of the text's UTF-8 bytes up to the first zero byte, as 32
    // lower-case hexadecimal digits.
    static QString returnMD5Hash(const QString &text);

private:
    QString usersFolder() const;
    QNetworkAccessManager &network() const;

    ZVUserInfo &m_store;
    QString m_inputMethodFolder;
    QNetworkAccessManager *m_network;
    QString m_currentUserName;
    QString m_currentUserId;
};
