#include "ZVUserInfo.h"

#include "AccountTexts.h"
#include "NotificationCenter.h"
#include "PropertyList.h"
#include "UserDefaults.h"
#include "Value.h"
#include "ZVCredentialStore.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QStringList &secretKeys()
{
    static const QStringList keys{ZVUserInfo::kCurrentUserToken, ZVUserInfo::kCurrentDict};
    return keys;
}

} // namespace

ZVUserInfo &ZVUserInfo::sharedInstance()
{
    static ZVUserInfo *store = new ZVUserInfo(defaultStorePath(), ZVCredentialStore::system());
    return *store;
}

QString ZVUserInfo::defaultStorePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/Zorvi/SkinEditor/userInfo.plist");
}

ZVUserInfo::ZVUserInfo(QString storePath, ZVCredentialStore &credentials)
    : m_storePath(std::move(storePath)), m_credentials(credentials)
{
    const QVariant read = PropertyList::read(m_storePath);
    if (value::isDictionary(read))
        m_loginDic = read.toMap();
    for (const QString &key : secretKeys()) {
        // A value still in the file wins; it moves to the credential store at the next write.
        if (m_loginDic.contains(key))
            continue;
        const QString secret = m_credentials.read(key);
        if (!secret.isNull()) {
            m_loginDic.insert(key, secret);
            m_storedSecrets.insert(key, secret);
        }
    }
}

void ZVUserInfo::setLoginDicValue(const QVariant &value, const QString &key)
{
    if (value::isNone(value))
        m_loginDic.remove(key);
    else
        m_loginDic.insert(key, value);
    write();
}

void ZVUserInfo::write()
{
    QVariantMap file = m_loginDic;
    for (const QString &key : secretKeys())
        file.remove(key);
    QDir().mkpath(QFileInfo(m_storePath).absolutePath());
    PropertyList::write(m_storePath, file);
    qInfo(" save accs data to : %s", qPrintable(m_storePath));

    for (const QString &key : secretKeys()) {
        const QVariant secret = m_loginDic.value(key);
        if (value::isEqual(secret, m_storedSecrets.value(key)))
            continue;
        // What the credential store refuses stays in memory and is tried again at the next write.
        if (secret.isValid() ? m_credentials.write(key, secret.toString()) : m_credentials.remove(key)) {
            if (secret.isValid())
                m_storedSecrets.insert(key, secret);
            else
                m_storedSecrets.remove(key);
        }
    }
}

bool ZVUserInfo::userLogin() const
{
    return m_loginDic.value(kCurrentUserState).toString() == QStringLiteral("1");
}

QString ZVUserInfo::userName() const
{
    return m_loginDic.value(kCurrentUser).toString();
}

void ZVUserInfo::logOut()
{
    // The secrets leave memory and the credential store with the login; the account name stays.
    m_loginDic.insert(kCurrentUserState, QStringLiteral("0"));
    for (const QString &key : secretKeys()) {
        m_loginDic.remove(key);
        // Also a secret this run never read (a file's copy won over it at the start).
        if (m_credentials.remove(key))
            m_storedSecrets.remove(key);
    }
    write();
    NotificationCenter::defaultCenter().post(accounttexts::kEditorLogOut);
}

QList<ZVHistoryData> ZVUserInfo::historyData() const
{
    QList<ZVHistoryData> records;
    for (const QString &path : UserDefaults::standard().value(kRecentDocumentsKey).toStringList()) {
        // A package that was moved or deleted is not offered.
        if (path.isEmpty() || !QFileInfo(path).isFile())
            continue;
        ZVHistoryData record;
        record.path = path;
        record.name = QFileInfo(path).fileName().remove(QStringLiteral(".zvsk"));
        records.append(record);
    }
    return records;
}

void ZVUserInfo::addHistory(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList recent = UserDefaults::standard().value(kRecentDocumentsKey).toStringList();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > kMaxRecentDocuments)
        recent.removeLast();
    UserDefaults::standard().setValue(kRecentDocumentsKey, recent);
}
