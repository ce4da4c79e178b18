/*
 * Logs a user in at the account service and keeps the result in the shared login store. submitUser
 * drives it: it fetches a token with a blocking request, finds the account's folder or makes one
 * from the input method's template, records the account and only then makes it the current user. A
 * failed token request ends this path with a notification, before any folder or account record is
 * touched. The token and login state are written by the token request itself, ahead of the other
 * entries.
 */
#include "ZVSESyncAgent.h"

#include "AccountSettings.h"
#include "AccountTexts.h"
#include "CFormat.h"
#include "FileManager.h"
#include "IniTextDecoder.h"
#include "NumberText.h"
#include "PathText.h"
#include "QueryText.h"
#include "SyncHttp.h"
#include "ZVInputMethodUtils.h"
#include "ZVUserInfo.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QStringList kSkippedTemplateFiles{QStringLiteral("pub.dat"), QStringLiteral("stat2.dat"),
                                        QStringLiteral("userexC.log")};

// The folder name a record's "kUserDirectory" stands for: its last path component, and only a
// plain name (never "." or ".."), so a record cannot point outside the users folder.
QString recordFolderName(const QVariant &value)
{
    const QString name = pathtext::lastComponent(value.toString());
    return pathtext::isPlainFileName(name) ? name : QString();
}

} // namespace

ZVSESyncAgent &ZVSESyncAgent::sharedInstance()
{
    static ZVSESyncAgent *agent = new ZVSESyncAgent(ZVUserInfo::sharedInstance(), defaultInputMethodFolder());
    return *agent;
}

QString ZVSESyncAgent::defaultInputMethodFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/Zorvi/InputMethod");
}

ZVSESyncAgent::ZVSESyncAgent(ZVUserInfo &store, QString inputMethodFolder, QNetworkAccessManager *network)
    : m_store(store), m_inputMethodFolder(std::move(inputMethodFolder)), m_network(network)
{
    // Takes up the user stored by an earlier login, so the name is known before any new one.
    m_currentUserName = m_store.loginDic().value(ZVUserInfo::kCurrentUser).toString();
}

QNetworkAccessManager &ZVSESyncAgent::network() const
{
    return m_network ? *m_network : accountnet::mainManager();
}

QString ZVSESyncAgent::usersFolder() const
{
    return m_inputMethodFolder + QStringLiteral("/ZorviPY.users");
}

QString ZVSESyncAgent::getTokenWithNameAndPass(const QString &name, const QString &passDigest, ZVError *error)
{
    using namespace accountsettings;
    // Fails before any request is sent and leaves the stored login state as it was.
    if (accountServiceRoot().isEmpty()) {
        ZVError::report(error, kErrorDomain, kNoServiceErrorCode,
                        {{cformat("%d", kNoServiceErrorCode), QStringLiteral("UserLoginNoAccountService")}});
        return QString();
    }
    const QUrl url = querytext::address(accountServiceRoot(), QByteArrayLiteral("/act/gettoken"),
                                        querytext::query({{"userid", name},
                                                          {"password", passDigest},
                                                          {"appid", cformat("%d", kAppId)},
                                                          {"livetime", cformat("%d", kTokenLifetime)},
                                                          {"authtype", QStringLiteral("1")}}));
    const HttpResult reply = synchttp::get(network(), url, kRequestTimeoutMs);
    // An error status is no answer of the token service either (a proxy's or server's error
    // page), however its text reads.
    if (!reply.succeeded()) {
        // The stored state is not changed here either, so a dropped connection does not turn a
        // stored "1" into "0". submitUser picks its notification by this code.
        ZVError::report(error, kErrorDomain, kNetErrorCode,
                        {{QStringLiteral("7"), getUserLoginErrors().value(QStringLiteral("7"))}});
        return QString();
    }

    // The answer's line breaks would otherwise end up in the token or in the error key.
    const QString text = QString::fromUtf8(reply.body).remove(QLatin1Char('\n'));
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    if (bar >= 0) {
        const qsizetype next = text.indexOf(QLatin1Char('|'), bar + 1);
        // Takes the text between the first and second bar, or all the rest without a second. For
        // "0|abc|x" bar is 1 and next is 5, so 3 characters from position 2 give "abc".
        const QString token = text.mid(bar + 1, next < 0 ? -1 : next - bar - 1);
        // The service grants a token only as "0|<token>"; any other status before the bar, or
        // an empty token, is no login.
        const bool granted = bar == 1 && text.front() == QLatin1Char('0');
        // Tokens of 2 to 249 characters are taken; "0|a" is refused just like a status other than
        // 0.
        if (granted && token.size() >= 2 && token.size() < 250) {
            m_store.setLoginDicValue(QStringLiteral("1"), ZVUserInfo::kCurrentUserState);
            m_store.setLoginDicValue(token, ZVUserInfo::kCurrentUserToken);
            return token;
        }
        // Only the state changes; a token stored earlier stays. The error is left as the caller
        // passed it, so a caller must go by the null return.
        m_store.setLoginDicValue(QStringLiteral("0"), ZVUserInfo::kCurrentUserState);
        return QString();
    }

    m_store.setLoginDicValue(QStringLiteral("0"), ZVUserInfo::kCurrentUserState);
    // Without a bar the answer is an error number: "3" reports code 3 with the wrong-password
    // text. A number outside the table is still reported as the code, with empty info.
    const int code = numtext::intValue(text);
    const QString codeText = cformat("%d", code);
    QVariantMap info;
    if (getUserLoginErrors().contains(codeText))
        info.insert(text, getUserLoginErrors().value(codeText));
    ZVError::report(error, kErrorDomain, code, info);
    return QString();
}

bool ZVSESyncAgent::submitUser(const QString &name, const QString &passDigest)
{
    ZVError error;
    const QString token = getTokenWithNameAndPass(name, passDigest, &error);
    if (token.isNull()) {
        using namespace accounttexts;
        // Only the connection and missing-service codes have notices of their own; any other
        // failure ends in the password notice.
        SendNotification(error.code() == kNetErrorCode       ? kEditorUserLoginNetErr
                         : error.code() == kNoServiceErrorCode ? kEditorUserLoginNoService
                                                               : kEditorUserLoginPswErr);
        return false;
    }

    QString folderName;
    // An account whose recorded folder is gone from disk counts as new here: it gets another
    // folder and its record is replaced.
    const QString existing = getUserDirectoryFromStatByUserName(name);
    if (!existing.isNull()) {
        // The lookup returns a full path, while m_currentUserId holds the bare folder name.
        folderName = pathtext::lastComponent(existing);
    } else {
        folderName = creatUserDirectoryByUserName(name);
        const QString nickname = getUserNicenameWithName(name);
        QVariantMap record{{ZVUserInfo::kNickName, nickname.isNull() ? name : nickname}};
        // A folder that could not be made does not fail the login. The record then lacks the
        // entry, so the next login tries to make one again.
        if (!folderName.isNull())
            record.insert(ZVUserInfo::kUserDirectory, folderName);
        // This map is a copy; it has to be written back whole for the new record to count and the
        // other accounts to stay.
        QVariantMap accounts = m_store.loginDic().value(ZVUserInfo::kAccounts).toMap();
        accounts.insert(name, record);
        m_store.setLoginDicValue(accounts, ZVUserInfo::kAccounts);
    }

    m_currentUserName = name;
    m_store.setLoginDicValue(name, ZVUserInfo::kCurrentUser);
    // The digest is stored with its halves swapped; getCurrentUserPass swaps them back.
    m_store.setLoginDicValue(getUserPassForReal(passDigest), ZVUserInfo::kCurrentDict);
    m_currentUserId = folderName;
    return true;
}

QString ZVSESyncAgent::getUserNicenameWithName(const QString &name)
{
    const QUrl url = querytext::address(accountsettings::skinSiteRoot(), QByteArrayLiteral("/dict/nickname.php"),
                                        querytext::query({{"uid", name}}));
    const HttpResult reply = synchttp::get(network(), url, kRequestTimeoutMs);
    // An error page is no nickname.
    if (!reply.succeeded())
        return QStringLiteral("");
    // The site answers in GB18030. Bytes that cannot be decoded give a null text, for which
    // submitUser puts the login name.
    const std::optional<QByteArray> utf8 = initext::utf8FromGB18030(reply.body);
    if (!utf8)
        return QString();
    return QString::fromUtf8(*utf8);
}

QString ZVSESyncAgent::getUserDirectoryFromStatByUserName(const QString &name) const
{
    const QVariantMap record =
        m_store.loginDic().value(ZVUserInfo::kAccounts).toMap().value(name).toMap();
    const QString folder = recordFolderName(record.value(ZVUserInfo::kUserDirectory));
    if (folder.isEmpty())
        return QString();
    const QString path = usersFolder() + QLatin1Char('/') + folder;
    // Null rather than a stale path, since submitUser takes null as the sign to make a folder.
    return fileman::isDirectory(path) ? path : QString();
}

QStringList ZVSESyncAgent::getAllDirectoryAlreadyInAccs() const
{
    QStringList folders;
    const QVariantMap accounts = m_store.loginDic().value(ZVUserInfo::kAccounts).toMap();
    for (const QVariant &record : accounts) {
        const QVariant folder = record.toMap().value(ZVUserInfo::kUserDirectory);
        if (folder.isValid())
            folders.append(folder.toString());
    }
    return folders;
}

QString ZVSESyncAgent::creatUserDirectoryByUserName(const QString &)
{
    // Numbers in the records count as taken even when their folders are missing, so no two
    // accounts come to share one. The last component is compared because a record may hold a whole
    // path.
    QStringList taken;
    for (const QString &folder : getAllDirectoryAlreadyInAccs())
        taken.append(pathtext::lastComponent(folder));

    // Starts at "00000001" and takes the first free number. After the highest 32-bit value the
    // counter wraps to 0, which ends the loop.
    for (quint32 number = 1; number != 0; ++number) {
        const QString folderName = cformat("%08x", number);
        const QString path = usersFolder() + QLatin1Char('/') + folderName;
        const QFileInfo info(path);
        // exists() follows links and is false for a dangling one, so links are tested separately.
        if (info.exists() || info.isSymLink() || taken.contains(folderName))
            continue;
        // The users folder itself is the input method's; it is not made here.
        if (!QDir().mkdir(path)) {
            // Reached also when the users folder is missing, since mkdir makes only the last
            // level.
            qWarning("cannot create the per-user folder %s", qPrintable(path));
            return QString();
        }
        const QString templateFolder = m_inputMethodFolder + QStringLiteral("/ZorviPY");
        // A missing template folder gives an empty list; the new folder then stays empty and still
        // counts as made.
        const QFileInfoList entries =
            QDir(templateFolder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo &entry : entries) {
            const QString entryName = entry.fileName();
            // Filters only files at the top of the template; a folder is copied even when its name
            // starts with a dot.
            if (!entry.isDir() && (entryName.startsWith(QLatin1Char('.')) || kSkippedTemplateFiles.contains(entryName)))
                continue;
            if (!fileman::copyItem(entry.filePath(), path + QLatin1Char('/') + entryName)) {
                qWarning("cannot fill the per-user folder %s", qPrintable(path));
                return QString();
            }
        }
        return folderName;
    }
    return QString();
}

QString ZVSESyncAgent::getCurrentUserName()
{
    // The store is asked only while no name is cached; submitUser sets both together.
    if (m_currentUserName.isEmpty())
        m_currentUserName = m_store.loginDic().value(ZVUserInfo::kCurrentUser).toString();
    return m_currentUserName;
}

QString ZVSESyncAgent::getCurrentUserPass() const
{
    return getUserPassForReal(m_store.loginDic().value(ZVUserInfo::kCurrentDict).toString());
}

QString ZVSESyncAgent::getCurrentUserToken() const
{
    return m_store.loginDic().value(ZVUserInfo::kCurrentUserToken).toString();
}

QString ZVSESyncAgent::getUserPassForReal(const QString &text)
{
    // Swapping the 16-character halves twice restores the text, so one function serves both
    // storing and reading. Any length but 32 gives an empty text, not null.
    if (text.size() != 32)
        return QStringLiteral("");
    return text.mid(16) + text.left(16);
}

const QVariantMap &ZVSESyncAgent::getUserLoginErrors()
{
    // Keyed by the code's decimal text, as "%d" prints it. Entry "7" also serves a request that
    // got no usable answer.
    static const QVariantMap table{
        {QStringLiteral("1"), QStringLiteral("UserLoginFeedBackWrongPram")},
        {QStringLiteral("2"), QStringLiteral("UserLoginFeedBackUserNoExist")},
        {QStringLiteral("3"), QStringLiteral("UserLoginFeedBackWrongPassword")},
        {QStringLiteral("4"), QStringLiteral("UserLoginGetTokenOuterNoActivate")},
        {QStringLiteral("5"), QStringLiteral("UserLoginFeedBackFileNotExist")},
        {QStringLiteral("6"), QStringLiteral("UserLoginGetTokenServerError")},
        {QStringLiteral("7"), QStringLiteral("UserLoginGetTokenNetError")},
    };
    return table;
}

QString ZVSESyncAgent::returnMD5Hash(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    // Hashes only up to the first zero byte, as for a C string: "ab", a zero and "c" hash like
    // "ab". The result is 32 lowercase hex digits.
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}
