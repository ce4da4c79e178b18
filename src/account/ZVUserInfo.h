#pragma once

#include "ZVHistoryData.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class ZVCredentialStore;

// The account store: the account dictionary kept in "userInfo.plist" (the current account, its
// logged-in state, one record per account that has logged in on this machine), and the list of
// recently used skins. The login token ("kCurrentUserToken") and the password digest
// ("kCurrentDict") are held in the dictionary in memory like the other keys, but they are kept
// in the credential store and never written to the file; a file that still holds them is read,
// and they move to the credential store (and out of the file) at the next write. When the
// credential store cannot be reached they stay in memory for this run only.
//
// Main thread only.
class ZVUserInfo
{
public:
    // Keys of the account dictionary.
    static inline const QString kCurrentUser = QStringLiteral("kCurrentUser");
    static inline const QString kCurrentUserState = QStringLiteral("kCurrentUserState");
    static inline const QString kCurrentUserToken = QStringLiteral("kCurrentUserToken");
    static inline const QString kCurrentDict = QStringLiteral("kCurrentDict");
    static inline const QString kAccounts = QStringLiteral("kAccounts");
    // Keys of an account record.
    static inline const QString kNickName = QStringLiteral("kNickName");
    static inline const QString kUserDirectory = QStringLiteral("kUserDirectory");
    // The user default that holds the recent skins, most recent first.
    static inline const QString kRecentDocumentsKey = QStringLiteral("RecentDocuments");
    static constexpr int kMaxRecentDocuments = 10;

    // The store of the running editor: <generic data folder>/Zorvi/SkinEditor/userInfo.plist
    // with the system credential store; created on first use.
    static ZVUserInfo &sharedInstance();
    static QString defaultStorePath();

    // A store over the file and the credential store; reads both now.
    ZVUserInfo(QString storePath, ZVCredentialStore &credentials);
    ZVUserInfo(const ZVUserInfo &) = delete;
    ZVUserInfo &operator=(const ZVUserInfo &) = delete;

    QString storePath() const { return m_storePath; }
    QVariantMap loginDic() const { return m_loginDic; }
    // Sets the key (none removes it) and writes the store at once.
    void setLoginDicValue(const QVariant &value, const QString &key);

    // "kCurrentUserState" is "1".
    bool userLogin() const;
    QString userName() const;
    // Sets the state "0", removes the token and the password digest (here and in the credential
    // store), writes the store and posts "kEditorLogOut".
    void logOut();

    // The recent skins that still exist, most recent first.
    QList<ZVHistoryData> historyData() const;
    // Puts the package first in the recent list (once; at most kMaxRecentDocuments entries).
    void addHistory(const QString &path);

private:
    void write();

    QString m_storePath;
    ZVCredentialStore &m_credentials;
    QVariantMap m_loginDic;
    // The secrets as the credential store holds them (a key absent: not stored there).
    QVariantMap m_storedSecrets;
};
