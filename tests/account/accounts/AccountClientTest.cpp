/*
 * Drives the account client against a local HTTP server and checks what it sends, what it keeps
 * and which notices it posts. A test queues replies in the order the client will ask for them,
 * calls the agent, then looks at the recorded requests, the store, the credential store and the
 * property list on disk. Opening a second store over the same path and credentials shows what a
 * later run of the program would find.
 */
#include "AccountSettings.h"
#include "AccountTexts.h"
#include "LocalHttpServer.h"
#include "MemoryCredentialStore.h"
#include "NotificationCenter.h"
#include "PropertyList.h"
#include "UserDefaults.h"
#include "ZVSESyncAgent.h"
#include "ZVSkinEditorLoginUtility.h"
#include "ZVUserInfo.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Settings pointing at a local server, an account store in a temporary folder, and the
// notices the client posts.
class AccountClient : public testing::Test
{
protected:
    // The defaults move to a file in the temporary folder before setRoots writes to them, so the
    // roots land there and not in the user's own settings.
    void SetUp() override
    {
        UserDefaults::useFileForTesting(dir.filePath(QStringLiteral("defaults.ini")));
        setRoots(server.root());
        NotificationCenter::defaultCenter().addObserver(&listener, QString(), nullptr, [this](const Notification &n) {
            if (n.name.startsWith(QStringLiteral("kEditor")))
                notices.append(n.name);
        });
    }
    void TearDown() override { UserDefaults::useFileForTesting(QString()); }

    // Both services get one root, so token and nickname requests end up in the same server list
    // and tests can rely on their order there.
    void setRoots(const QString &root)
    {
        UserDefaults::standard().setValue(accountsettings::kAccountServiceRootKey, root);
        UserDefaults::standard().setValue(accountsettings::kSkinSiteRootKey, root);
    }
    QString storePath() const { return dir.filePath(QStringLiteral("store/userInfo.plist")); }
    QString imFolder() const { return dir.filePath(QStringLiteral("InputMethod")); }
    std::unique_ptr<ZVUserInfo> openStore() { return std::make_unique<ZVUserInfo>(storePath(), credentials); }
    QVariantMap storeFile() const { return PropertyList::read(storePath()).toMap(); }

    QTemporaryDir dir;
    LocalHttpServer server;
    MemoryCredentialStore credentials;
    QObject listener;
    QStringList notices;
};

// 32 characters with unlike halves, so a swap of the halves shows: the stored form is
// fedcba9876543210 followed by 0123456789abcdef.
const QString kDigest = QStringLiteral("0123456789abcdef") + QStringLiteral("fedcba9876543210");

} // namespace

// A refused token sets the login state to 0 without an error, a bare number becomes the error code
// as well, and a failed transfer reports code 7 but leaves the state alone.
TEST_F(AccountClient, TokenRepliesAreReadStrictly)
{
    struct Case
    {
        const char *name;
        int status;
        QByteArray reply;
        QString token;      // null: refused
        QString state;      // "kCurrentUserState" afterwards; null: unchanged
        qint64 code;        // 0: no error
        QVariantMap info;
    };
    // One character too long: the cases accept 249 characters and refuse 250, and at the other end
    // they refuse a single one.
    const QByteArray longToken(250, 't');
    // The text before the first bar has to be 0, and the token runs to the next bar or the end. In
    // the second case the text between the bars is ab, a line feed and cd, which becomes abcd.
    const Case cases[] = {
        {"token", 200, "0|tok-123", "tok-123", "1", 0, {}},
        {"token up to the second bar, line feeds dropped", 200, "0|ab\ncd|rest\n", "abcd", "1", 0, {}},
        {"longest token", 200, "0|" + longToken.left(249), QString::fromLatin1(longToken.left(249)), "1", 0, {}},
        {"token of one character", 200, "0|x", QString(), "0", 0, {}},
        {"token of 250 characters", 200, "0|" + longToken, QString(), "0", 0, {}},
        {"empty token", 200, "0|", QString(), "0", 0, {}},
        {"token without the success status", 200, "ERR|oops", QString(), "0", 0, {}},
        {"token after another status", 200, "1|abcdef", QString(), "0", 0, {}},
        {"token without a status", 200, "|abcdef", QString(), "0", 0, {}},
        {"error code in the table", 200, "3", QString(), "0", 3, {{"3", "UserLoginFeedBackWrongPassword"}}},
        {"error code not in the table", 200, "9", QString(), "0", 9, {}},
        {"error page of the server", 502, "<html>0|bad gateway|</html>", QString(), QString(), 7,
         {{"7", "UserLoginGetTokenNetError"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto store = openStore();
        // The cases share one store file, so the state starts from a value other than 0 and 1. If
        // it is still there afterwards, the call left the state untouched.
        store->setLoginDicValue(QStringLiteral("before"), ZVUserInfo::kCurrentUserState);
        ZVSESyncAgent agent(*store, imFolder());
        server.enqueue(c.status, c.reply);
        ZVError error;
        EXPECT_EQ(agent.getTokenWithNameAndPass(QStringLiteral("me"), kDigest, &error), c.token);
        EXPECT_EQ(store->loginDic().value(ZVUserInfo::kCurrentUserState).toString(),
                  c.state.isNull() ? QStringLiteral("before") : c.state);
        EXPECT_EQ(error.code(), c.code);
        EXPECT_EQ(error.userInfo(), c.info);
        if (c.code) {
            EXPECT_EQ(error.domain(), QStringLiteral("getTokenErrorDomain"));
        }
        if (!c.token.isNull()) {
            EXPECT_EQ(agent.getCurrentUserToken(), c.token);
        }
    }

    // A service that does not answer is a network error; one that is not set up (no root, or a
    // root that is neither https nor on this machine) is asked nothing. The state stays.
    const struct
    {
        QString root;
        int code;
        QString notice;
    } unreachable[] = {
        {LocalHttpServer::closedRoot(), 7, accounttexts::kEditorUserLoginNetErr},
        {QString(), 8, accounttexts::kEditorUserLoginNoService},
        {QStringLiteral("http://accounts.example.net"), 8, accounttexts::kEditorUserLoginNoService},
        {QStringLiteral("ftp://127.0.0.1"), 8, accounttexts::kEditorUserLoginNoService},
    };
    for (const auto &c : unreachable) {
        SCOPED_TRACE(c.root.toStdString());
        setRoots(c.root);
        notices.clear();
        auto store = openStore();
        store->setLoginDicValue(QStringLiteral("before"), ZVUserInfo::kCurrentUserState);
        ZVSESyncAgent agent(*store, imFolder());
        ZVError error;
        EXPECT_TRUE(agent.getTokenWithNameAndPass(QStringLiteral("me"), kDigest, &error).isNull());
        EXPECT_EQ(error.code(), c.code);
        // Two calls are made for each root but one notice is expected: submitUser posts it, while
        // fetching the token directly reports through the error alone.
        EXPECT_FALSE(agent.submitUser(QStringLiteral("me"), kDigest));
        EXPECT_EQ(notices, QStringList{c.notice});
        EXPECT_EQ(store->loginDic().value(ZVUserInfo::kCurrentUserState), QVariant("before"));
    }
    // https is accepted for another host, plain http for the loopback address with a port. The
    // last host begins with localhost but belongs to another domain, so comparing just the start
    // of the name would let it through.
    EXPECT_TRUE(accountsettings::isSecureRoot(QStringLiteral("https://accounts.example.net")));
    EXPECT_TRUE(accountsettings::isSecureRoot(QStringLiteral("http://[::1]:8080")));
    EXPECT_FALSE(accountsettings::isSecureRoot(QStringLiteral("http://localhost.example.net")));
}

TEST_F(AccountClient, ValuesReachTheServiceAsTheyWereTyped)
{
    auto store = openStore();
    ZVSESyncAgent agent(*store, imFolder());
    server.enqueue(200, "3");
    // Left unescaped, & would start a new parameter and + could be read as a space. The last
    // character is three bytes in UTF-8, hence %E5%90%8D in the target.
    const QString name = QStringLiteral("a+b&c=d@example.net 名");
    agent.getTokenWithNameAndPass(name, kDigest);
    ASSERT_EQ(server.requests().size(), 1);
    const LocalHttpServer::Request &request = server.requests().first();
    EXPECT_EQ(request.method, QByteArray("GET"));
    EXPECT_EQ(request.path(), QByteArray("/act/gettoken"));
    // The raw target is compared as well, because queryValue gives back the decoded text and would
    // not show how it was escaped.
    EXPECT_TRUE(request.target.startsWith("/act/gettoken?userid=a%2Bb%26c%3Dd%40example.net%20%E5%90%8D&password="))
        << request.target.toStdString();
    EXPECT_EQ(request.queryValue(QStringLiteral("userid")), name);
    EXPECT_EQ(request.queryValue(QStringLiteral("password")), kDigest);
    EXPECT_EQ(request.queryValue(QStringLiteral("appid")), QStringLiteral("1105"));
    EXPECT_EQ(request.queryValue(QStringLiteral("livetime")), QStringLiteral("3600"));
    EXPECT_EQ(request.queryValue(QStringLiteral("authtype")), QStringLiteral("1"));
    // A refusal gives the password notice.
    server.enqueue(200, "0|x");
    EXPECT_FALSE(agent.submitUser(name, kDigest));
    EXPECT_EQ(notices, QStringList{accounttexts::kEditorUserLoginPswErr});
}

// The agent has to pick a free folder number, fill the folder from the template and store the
// nickname; a login after a restart then has to reuse all of it.
TEST_F(AccountClient, FirstLoginMakesTheInputMethodFolderAndRecord)
{
    const QString users = imFolder() + QStringLiteral("/ZorviPY.users");
    const QString templ = imFolder() + QStringLiteral("/ZorviPY");
    // Folder 1 exists on disk and folder 2 is named only in another account's record below. Both
    // count as taken, so the new account gets 00000003.
    ASSERT_TRUE(QDir().mkpath(users + QStringLiteral("/00000001")));
    ASSERT_TRUE(QDir().mkpath(templ + QStringLiteral("/dict")));
    // Of these, dict/words.txt and user.dat reach the new folder; the hidden file, pub.dat,
    // stat2.dat and userexC.log must stay behind.
    for (const char *file : {"dict/words.txt", "user.dat", ".hidden", "pub.dat", "stat2.dat", "userexC.log"}) {
        QFile f(templ + QLatin1Char('/') + QLatin1String(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    auto store = openStore();
    // Another account's record already names folder 2 (as a whole path, read by its last part).
    store->setLoginDicValue(QVariantMap{{"other", QVariantMap{{"kUserDirectory", users + "/00000002"}}}},
                            ZVUserInfo::kAccounts);
    ZVSESyncAgent agent(*store, imFolder());

    // Replies are used up in the order of the requests: first the token, then the nickname, whose
    // bytes are GB18030 and not UTF-8.
    server.enqueue(200, "0|tok-1");
    server.enqueue(200, QStringEncoder("GB18030").encode(QStringLiteral("小明")));
    ASSERT_TRUE(agent.submitUser(QStringLiteral("me@example.net"), kDigest));
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[1].path(), QByteArray("/dict/nickname.php"));
    EXPECT_EQ(server.requests()[1].queryValue(QStringLiteral("uid")), QStringLiteral("me@example.net"));

    EXPECT_EQ(agent.currentUserId(), QStringLiteral("00000003"));
    // Hidden entries are listed too, otherwise a copied .hidden would go unnoticed.
    EXPECT_EQ(QDir(users + QStringLiteral("/00000003")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"dict", "user.dat"}));
    EXPECT_TRUE(QFile::exists(users + QStringLiteral("/00000003/dict/words.txt")));
    const QVariantMap record =
        store->loginDic().value(ZVUserInfo::kAccounts).toMap().value(QStringLiteral("me@example.net")).toMap();
    // The whole map is compared, so an extra key fails too. The folder is stored by its last part,
    // 00000003, and not as a path like the other account's.
    EXPECT_EQ(record, (QVariantMap{{"kNickName", QStringLiteral("小明")}, {"kUserDirectory", "00000003"}}));
    EXPECT_TRUE(ZVSkinEditorLoginUtility(*store).userLogin());
    EXPECT_EQ(store->userName(), QStringLiteral("me@example.net"));
    EXPECT_EQ(agent.getCurrentUserPass(), kDigest);

    // The secrets are in the credential store only; the digest is kept with its halves swapped.
    EXPECT_EQ(credentials.secrets.value(ZVUserInfo::kCurrentUserToken), QStringLiteral("tok-1"));
    EXPECT_EQ(credentials.secrets.value(ZVUserInfo::kCurrentDict), ZVSESyncAgent::getUserPassForReal(kDigest));
    EXPECT_FALSE(storeFile().contains(ZVUserInfo::kCurrentUserToken));
    EXPECT_FALSE(storeFile().contains(ZVUserInfo::kCurrentDict));
    EXPECT_EQ(storeFile().value(ZVUserInfo::kCurrentUserState), QVariant("1"));

    // The next run sees the login; a second login keeps folder and nickname (no lookup).
    auto again = openStore();
    ZVSESyncAgent next(*again, imFolder());
    EXPECT_EQ(next.getCurrentUserToken(), QStringLiteral("tok-1"));
    EXPECT_EQ(next.getCurrentUserPass(), kDigest);
    server.enqueue(200, "0|tok-2");
    ASSERT_TRUE(next.submitUser(QStringLiteral("me@example.net"), kDigest));
    // Two requests came from the first login and one from this token; a nickname lookup would make
    // it four.
    EXPECT_EQ(server.requests().size(), 3);
    EXPECT_EQ(next.currentUserId(), QStringLiteral("00000003"));
    EXPECT_EQ(again->loginDic().value(ZVUserInfo::kAccounts).toMap().value(QStringLiteral("me@example.net")).toMap(),
              record);
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(AccountClient, LoginWithoutTheInputMethodFolderStillSucceeds)
{
    auto store = openStore();
    ZVSESyncAgent agent(*store, imFolder()); // no "ZorviPY.users"
    server.enqueue(200, "0|tok");
    server.enqueue(404, "not here"); // the nickname lookup fails: an empty nickname
    ASSERT_TRUE(agent.submitUser(QStringLiteral("me"), kDigest));
    EXPECT_TRUE(agent.currentUserId().isNull());
    // The record holds an empty nickname and no kUserDirectory at all, which goes with the null
    // user id above. Neither gap turns the login into a failure.
    EXPECT_EQ(store->loginDic().value(ZVUserInfo::kAccounts).toMap().value(QStringLiteral("me")).toMap(),
              (QVariantMap{{"kNickName", ""}}));
}

TEST_F(AccountClient, SecretsNeverReachTheFile)
{
    // A file written by an older editor still holds both secrets: they are read, and move to
    // the credential store at the next write.
    QDir().mkpath(QFileInfo(storePath()).absolutePath());
    ASSERT_TRUE(PropertyList::write(storePath(), QVariantMap{{"kCurrentUser", "me"},
                                                             {"kCurrentUserState", "1"},
                                                             {"kCurrentUserToken", "old-token"},
                                                             {"kCurrentDict", "short"}}));
    // The file says old-token and the credential store older-token: the file's value wins and
    // replaces the other at the next write.
    credentials.secrets.insert(ZVUserInfo::kCurrentUserToken, QStringLiteral("older-token"));
    {
        auto store = openStore();
        ZVSESyncAgent agent(*store, imFolder());
        EXPECT_EQ(agent.getCurrentUserToken(), QStringLiteral("old-token"));
        EXPECT_EQ(agent.getCurrentUserPass(), QString("")); // not 32 characters
        store->setLoginDicValue(QStringLiteral("x"), QStringLiteral("kUnrelated"));
        EXPECT_EQ(credentials.secrets.value(ZVUserInfo::kCurrentUserToken), QStringLiteral("old-token"));

        // A login, then a logout: the token and the digest leave memory and the credential
        // store; the account name stays.
        server.enqueue(200, "0|tok-new");
        ASSERT_TRUE(agent.submitUser(QStringLiteral("me"), kDigest));
        EXPECT_EQ(credentials.secrets.value(ZVUserInfo::kCurrentDict), ZVSESyncAgent::getUserPassForReal(kDigest));
        notices.clear();
        store->logOut();
        EXPECT_EQ(notices, QStringList{accounttexts::kEditorLogOut});
        EXPECT_TRUE(credentials.secrets.isEmpty());
        EXPECT_FALSE(store->loginDic().contains(ZVUserInfo::kCurrentUserToken));
        EXPECT_FALSE(store->loginDic().contains(ZVUserInfo::kCurrentDict));
        EXPECT_EQ(agent.getCurrentUserToken(), QString());
        EXPECT_EQ(agent.getCurrentUserPass(), QString(""));
        EXPECT_EQ(agent.getCurrentUserName(), QStringLiteral("me"));
    }
    QVariantMap written = storeFile();
    // The login above added an account record; it is taken out so that the rest can be compared as
    // a whole, which proves that no secret key is left.
    written.remove(ZVUserInfo::kAccounts);
    EXPECT_EQ(written, (QVariantMap{{"kCurrentUser", "me"}, {"kCurrentUserState", "0"}, {"kUnrelated", "x"}}));
    EXPECT_FALSE(openStore()->userLogin());
    EXPECT_TRUE(openStore()->loginDic().value(ZVUserInfo::kCurrentUserToken).isNull());

    // Without a reachable credential store the secrets live in memory for this run only.
    MemoryCredentialStore offline;
    offline.reachable = false;
    ZVUserInfo store(dir.filePath(QStringLiteral("offline/userInfo.plist")), offline);
    store.setLoginDicValue(QStringLiteral("tok"), ZVUserInfo::kCurrentUserToken);
    EXPECT_EQ(store.loginDic().value(ZVUserInfo::kCurrentUserToken), QVariant("tok"));
    // The raw bytes are searched as well as the parsed list, so the token would also be found
    // under an unexpected key. The file exists even though the secret was the one value set.
    QFile file(store.storePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("tok"));
    EXPECT_TRUE(PropertyList::read(store.storePath()).toMap().isEmpty());
}

TEST_F(AccountClient, RecentSkins)
{
    auto store = openStore();
    EXPECT_TRUE(store->historyData().isEmpty());
    QTemporaryDir skins;
    ASSERT_TRUE(skins.isValid());
    // Creates an empty file, as the history leaves out entries whose file does not exist, and
    // returns its path.
    const auto package = [&](const QString &name) {
        const QString path = skins.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        return path;
    };
    // Twelve packages go in, then s5 again and one more. The newest come first and s5 moves up
    // without a second entry: my.copy, s5, s11 down to s6, s4, s3, which makes ten. If s5 stayed
    // in its old place too, the last entry would be s4.
    for (int i = 0; i < 12; ++i)
        store->addHistory(package(QStringLiteral("s%1.zvsk").arg(i)));
    store->addHistory(package(QStringLiteral("s5.zvsk")));
    store->addHistory(package(QStringLiteral("my.zvsk.copy.zvsk")));
    QList<ZVHistoryData> history = store->historyData();
    ASSERT_EQ(history.size(), ZVUserInfo::kMaxRecentDocuments);
    // Both .zvsk parts drop out of the name, while the path keeps them.
    EXPECT_EQ(history[0].name, QStringLiteral("my.copy"));
    EXPECT_EQ(history[0].path, skins.filePath(QStringLiteral("my.zvsk.copy.zvsk")));
    EXPECT_EQ(history[1].name, QStringLiteral("s5"));
    EXPECT_EQ(history[2].name, QStringLiteral("s11"));
    EXPECT_EQ(history.last().name, QStringLiteral("s3"));

    // A package that is gone is not offered.
    QFile::remove(skins.filePath(QStringLiteral("s11.zvsk")));
    history = store->historyData();
    ASSERT_EQ(history.size(), ZVUserInfo::kMaxRecentDocuments - 1);
    EXPECT_EQ(history[2].name, QStringLiteral("s10"));
}

TEST(PasswordDigest, IsTheMD5OfTheUTF8Text)
{
    EXPECT_EQ(ZVSESyncAgent::returnMD5Hash(QString()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(ZVSESyncAgent::returnMD5Hash(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(ZVSESyncAgent::returnMD5Hash(QStringLiteral("密码")),
              ZVSESyncAgent::returnMD5Hash(QString::fromUtf8("\xE5\xAF\x86\xE7\xA0\x81")));
    // The explicit length 5 keeps the zero character in the string. Hashing stops there, so the
    // result equals that of ab.
    EXPECT_EQ(ZVSESyncAgent::returnMD5Hash(QString::fromUtf8("ab\0cd", 5)), ZVSESyncAgent::returnMD5Hash("ab"));
    EXPECT_EQ(ZVSESyncAgent::getUserPassForReal(ZVSESyncAgent::getUserPassForReal(kDigest)), kDigest);
}
