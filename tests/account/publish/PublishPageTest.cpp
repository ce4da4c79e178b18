/*
 * Runs the publish page with a real web view and the editor's own requests against a fake skin
 * service, while FakeHost stands in for the main window, the save and the alerts. A test fills in
 * the skin's texts, posts the form or starts an upload by skin id, and follows the result through
 * the requests the service received, the kEditor notices and the address of the last page loaded.
 * Uploads and page loads finish later, so tests wait for a notice or a page before they check the
 * sheets. The edited skin lives in the shared app delegate, so SetUp() puts one there and
 * TearDown() takes it out again.
 */
#include "AccountSettings.h"
#include "AccountTestSupport.h"
#include "AccountTexts.h"
#include "ApplicationResources.h"
#include "FakeSkinService.h"
#include "KVDictionary.h"
#include "MemoryCredentialStore.h"
#include "NotificationCenter.h"
#include "SyncHttp.h"
#include "TestPaths.h"
#include "UserDefaults.h"
#include "WebEngineTesting.h"
#include "ZVAppDelegate.h"
#include "ZVLoginView.h"
#include "ZVPublishHost.h"
#include "ZVSESyncAgent.h"
#include "ZVSheetWindow.h"
#include "ZVTextField.h"
#include "ZVUploadViewController.h"
#include "ZVUserInfo.h"
#include "ZVWebPage.h"
#include "ZVWebView.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using webenginetesting::evaluate;

namespace {

// The application around the page: a window, a saved package beside a work folder, a save
// that answers as the test says, and the alerts it was asked to show.
class FakeHost : public ZVPublishHost
{
public:
    QWidget *window() const override { return mainWindow; }
    QString saveSkinPath() const override { return packagePath; }
    // Each call counts, also one that reports failure, so a test can tell a save that was
    // cancelled from one that was not asked for.
    bool isSaveSkin() override
    {
        ++saves;
        return saveSucceeds;
    }
    // The paths are handed over as functions that read the host when called, so a path changed
    // later is still seen. They capture this, so the host has to outlive whatever holds the
    // source.
    ZVSkinUploadSource uploadSource() const override
    {
        ZVSkinUploadSource source;
        source.workFolder = [this] { return workFolder; };
        source.packagePath = [this] { return packagePath; };
        // Ignores the path it is given; the two pictures differ in colour and height, so they
        // cannot be mistaken for each other.
        source.previews = [](const QString &) {
            return std::pair{solidPicture(40, 20, Qt::red), solidPicture(40, 60, Qt::blue)};
        };
        return source;
    }
    void alert(QWidget *, const QString &message) override { alerts.append(message); }

    QWidget *mainWindow = nullptr;
    QString packagePath;
    QString workFolder;
    bool saveSucceeds = true;
    int saves = 0;
    QStringList alerts;
};

// An empty map leaves its key out of the plist altogether, which gives a skin without that
// dictionary rather than one with an empty dictionary.
QSharedPointer<ZVSKinEditorSkinObject> skinWith(const QVariantMap &additional, const QVariantMap &author)
{
    QVariantMap plist;
    if (!additional.isEmpty())
        plist.insert(QStringLiteral("AdditionalInfo"), additional);
    if (!author.isEmpty())
        plist.insert(QStringLiteral("AuthorInfo"), author);
    return QSharedPointer<ZVSKinEditorSkinObject>::create(QSharedPointer<ZVSkinData>::create(plist));
}

// Replaces the field's text key by key, so that the field's limits act on each character as they
// do for a user. The inner widget has to be a QLineEdit or a QPlainTextEdit; with any other the
// second cast gives null.
void type(ZVTextField *field, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(field->textField())) {
        line->selectAll();
        QTest::keyClicks(line, text);
    } else {
        auto *plain = qobject_cast<QPlainTextEdit *>(field->textField());
        plain->selectAll();
        QTest::keyClicks(plain, text);
    }
}

// The page over a fake application, the fake service, an account store in memory that is
// logged in, and the notices posted.
class PublishPage : public testing::Test
{
protected:
    void SetUp() override
    {
        // Chromium does not start as root while its sandbox is on, so this is settled before the
        // page brings up the web engine.
        webenginetesting::allowRunningAsRoot();
        UserDefaults::useFileForTesting(dir.filePath(QStringLiteral("defaults.ini")));
        // The resources come from the source tree. cleanPath() folds the two ".." steps: a data
        // folder /x/tests/data gives /x/src/app/resources.
        appresources::setResourcePathForTesting(QDir::cleanPath(testpaths::dataDir() + QStringLiteral("/../../src/app/resources")));
        service.configure();
        store = std::make_unique<ZVUserInfo>(dir.filePath(QStringLiteral("userInfo.plist")), credentials);
        agent = std::make_unique<ZVSESyncAgent>(*store, dir.filePath(QStringLiteral("im")));
        // The upload needs a logged-in account. If this fails, gtest skips the test body but still
        // calls TearDown(), which therefore has to work without a page.
        ASSERT_TRUE(agent->submitUser(service.account, service.passwordDigest));

        host.workFolder = dir.filePath(QStringLiteral("local.zorvi.skinEditer/work-1/"));
        // Creates the work folder on the way to its TMP subfolder.
        ASSERT_TRUE(QDir().mkpath(host.workFolder + QStringLiteral("TMP")));
        host.packagePath = dir.filePath(QStringLiteral("saved.zvsk"));
        // Not a real archive: the tests look only at the file name that is sent and at whether the
        // file exists.
        QFile package(host.packagePath);
        ASSERT_TRUE(package.open(QIODevice::WriteOnly));
        package.write("PK package");
        package.close();
        window.resize(1000, 700);
        window.show();
        host.mainWindow = &window;

        // The skin has to be in place before the page is built, because the page takes its first
        // texts from it without a refreshView().
        ZVAppDelegate::sharedDelegate()->setSkinObject(
            skinWith({{"SkinName", "蓝色天空"}, {"SkinVersion", "1.2"}}, {{"AuthorName", "小明"}}));
        page = std::make_unique<ZVUploadViewController>(host, agent.get());
        // Keeps only the latest load that succeeded; waitForPage() compares its address.
        QObject::connect(page->webPage(), &QWebEnginePage::loadFinished, &listener, [this](bool ok) {
            if (ok)
                loadedPage = page->webPage()->url().toString();
        });
        // This one observer receives notices of several names. The handler keeps those that start
        // with kEditor and leaves out the progress bar's, which tell nothing about the outcome.
        NotificationCenter::defaultCenter().addObserver(&listener, QString(), nullptr, [this](const Notification &n) {
            if (n.name.startsWith(QStringLiteral("kEditor")) && n.name != accounttexts::kEditorUpdateProgressBar)
                notices.append(n.name);
        });
    }
    void TearDown() override
    {
        // The page is destroyed while the host, the agent and the skin it works with still exist.
        page.reset();
        ZVAppDelegate::sharedDelegate()->setSkinObject(nullptr);
        appresources::setResourcePathForTesting(QString());
        UserDefaults::useFileForTesting(QString());
    }

    // Reads the skin that is set at the moment of the call, so after a change of skin it answers
    // for the new one. Any name but "additInfo" means the author's dictionary, and a missing
    // dictionary gives an invalid value.
    QVariant model(const char *dictionary, const QString &key) const
    {
        const auto data = ZVAppDelegate::sharedDelegate()->skinObject()->skinData();
        const auto dict = qstrcmp(dictionary, "additInfo") == 0 ? data->additInfo() : data->authorInfo();
        return dict ? dict->value(key) : QVariant();
    }
    // Waits until the web view has loaded a page whose address ends with `ending` (since the
    // last wait).
    bool waitForPage(const QString &ending)
    {
        // A page that finished loading before the call counts too, as long as no other wait came
        // in between. The address is cleared even after a timeout, so an old load cannot satisfy
        // the next wait. This matters where two outcomes in a row show uploadError.html.
        const bool loaded = QTest::qWaitFor([&] { return loadedPage.endsWith(ending); }, 20000);
        loadedPage.clear();
        return loaded;
    }
    void click(const QString &id)
    {
        // The closing 1 becomes the value of the script in place of the undefined that click()
        // gives. The id is pasted between single quotes, so it must not contain one.
        evaluate(*page->webPage(), QStringLiteral("document.getElementById('%1').click(); 1").arg(id));
    }

    // Declared so that destruction, which runs from the bottom up, removes the agent before the
    // store and the store before its credentials.
    QTemporaryDir dir;
    FakeSkinService service;
    MemoryCredentialStore credentials;
    std::unique_ptr<ZVUserInfo> store;
    std::unique_ptr<ZVSESyncAgent> agent;
    QMainWindow window;
    FakeHost host;
    std::unique_ptr<ZVUploadViewController> page;
    QObject listener;
    QStringList notices;
    QString loadedPage;
};

} // namespace

TEST_F(PublishPage, TheInfoFieldsWriteTheSkinModelWithinTheirLimits)
{
    EXPECT_EQ(page->skinName()->text(), QStringLiteral("蓝色天空"));
    EXPECT_EQ(page->skinVersion()->text(), QStringLiteral("1.2"));
    EXPECT_EQ(page->skinAuthor()->text(), QStringLiteral("小明"));
    // The skin has no AuthorMail key, and the field shows that as an empty text.
    EXPECT_EQ(page->authroEMail()->text(), QString());
    const struct
    {
        ZVTextField *field;
        QString placeholder;
    } placeholders[] = {
        {page->skinName(), "Zorvi Mac 皮肤"}, {page->skinVersion(), "1.0"}, {page->skinAuthor(), "Zorvi输入法"},
        {page->skinDescription(), "在这里介绍一下你制作的皮肤吧！"},
    };
    for (const auto &p : placeholders) {
        const QWidget *edit = p.field->textField();
        // The placeholder is read from whichever of the two widget types the field holds.
        const QString shown = qobject_cast<const QLineEdit *>(edit) ? qobject_cast<const QLineEdit *>(edit)->placeholderText()
                                                                    : qobject_cast<const QPlainTextEdit *>(edit)->placeholderText();
        EXPECT_EQ(shown, p.placeholder);
        EXPECT_EQ(edit->palette().color(QPalette::PlaceholderText), QColor(165, 165, 165));
    }

    // Typed text goes to its key, cut to the field's length; the version keeps digits and points.
    const struct
    {
        ZVTextField *field;
        QString typed;
        const char *dictionary;
        QString key;
        QString stored;
    } edits[] = {
        {page->skinName(), QString(60, QLatin1Char('n')), "additInfo", "SkinName", QString(50, QLatin1Char('n'))},
        {page->skinVersion(), "v2.0b..1", "additInfo", "SkinVersion", "2.0.1"},
        {page->skinAuthor(), "Ming", "authorInfo", "AuthorName", "Ming"},
        {page->authroEMail(), "ming@example.net", "authorInfo", "AuthorMail", "ming@example.net"},
        {page->skinDescription(), QString(420, QLatin1Char('d')), "authorInfo", "SkinDescription", QString(400, QLatin1Char('d'))},
    };
    // The version "v2.0b..1" first loses v and b, which leaves "2.0..1"; of two points in a row
    // only one is kept, giving "2.0.1". Both the model and the field are checked, so a text may
    // not be cut in one and stay whole in the other.
    for (const auto &e : edits) {
        SCOPED_TRACE(e.key.toStdString());
        type(e.field, e.typed);
        EXPECT_EQ(model(e.dictionary, e.key).toString(), e.stored);
        EXPECT_EQ(e.field->text(), e.stored);
    }
    EXPECT_EQ(page->skinNameStr(), QString(50, QLatin1Char('n')));
    if (const QString out = qEnvironmentVariable("ACCOUNT_TEST_SNAPSHOTS"); !out.isEmpty())
        page->grab().save(out + QStringLiteral("/info-page.png"));

    // A skin without author information gets it when something is typed; showing the page
    // again after another skin was opened shows that skin's texts, "" for a missing key.
    ZVAppDelegate::sharedDelegate()->setSkinObject(skinWith({{"SkinName", "夜"}}, {}));
    page->refreshView();
    EXPECT_EQ(page->skinName()->text(), QStringLiteral("夜"));
    EXPECT_EQ(page->skinVersion()->text(), QString());
    EXPECT_EQ(page->skinDescription()->text(), QString());
    type(page->skinAuthor(), QStringLiteral("Hua"));
    EXPECT_EQ(model("authorInfo", "AuthorName").toString(), QStringLiteral("Hua"));
}

TEST_F(PublishPage, ASkinWithoutNameOrDescriptionIsNotSent)
{
    const struct
    {
        QString name, description;
        bool sent;
    } cases[] = {
        {"", "说明", false},
        {"名称", "", false},
        {"   ", "说明", true}, // spaces are a name
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString() + "|" + c.description.toStdString());
        host.alerts.clear();
        // The service keeps the requests of earlier cases, so each case counts from here.
        const qsizetype before = service.requestsTo("/skins/api/macupload/index.php").size();
        page->setSkinNameStr(c.name);
        page->setSkinDescriptionStr(c.description);
        page->popUploadView(&window);
        // Read without a wait: the form has reached the service by the time popUploadView()
        // returns.
        EXPECT_EQ(service.requestsTo("/skins/api/macupload/index.php").size() - before, c.sent ? 1 : 0);
        EXPECT_EQ(host.alerts, c.sent ? QStringList() : QStringList{"请填写“皮肤名称”和“皮肤说明”的相关信息"});
        EXPECT_EQ(page->uploadWin()->isVisible(), c.sent);
        // Hides the sheet again, so the next case cannot pass on a sheet left open by this one.
        page->endSheet();
    }
}

TEST_F(PublishPage, PublishesTheSavedSkinThroughTheSitesPage)
{
    page->setSkinNameStr(QStringLiteral("蓝色天空"));
    // Each special character here would spoil the form if sent as it is: "&" would end the value,
    // "+" would be read as a space and "%" would start an escape.
    page->setSkinDescriptionStr(QStringLiteral("a&b=c+d 100%"));
    page->setAuthroEmailStr(QStringLiteral("ming+skins@example.net"));
    page->popUploadView(&window);

    // The form, each value as typed.
    const auto forms = service.requestsTo("/skins/api/macupload/index.php");
    ASSERT_EQ(forms.size(), 1);
    EXPECT_EQ(forms[0].method, QByteArray("POST"));
    EXPECT_EQ(forms[0].headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    // The form's body is written like a query. Placed behind "/?" in a copy of the request, it can
    // be read with queryValue(), which also undoes the escaping.
    LocalHttpServer::Request asQuery = forms[0];
    asQuery.target = "/?" + forms[0].body;
    const std::pair<const char *, QString> values[] = {
        {"name", "蓝色天空"},     {"version", "1.2"}, {"author", "小明"}, {"email", "ming+skins@example.net"},
        {"desc", "a&b=c+d 100%"}, {"userid", service.account},
    };
    for (const auto &[key, value] : values)
        EXPECT_EQ(asQuery.queryValue(QString::fromLatin1(key)), value) << key;

    // The site's page in the publish sheet; its button asks for the upload.
    EXPECT_TRUE(page->uploadWin()->isVisible());
    EXPECT_EQ(page->uploadWin()->contentView(), page->webView());
    EXPECT_EQ(page->uploadWin()->parentWidget(), &window);
    ASSERT_TRUE(waitForPage(QStringLiteral("/skins/api/macupload/index.php")));
    click(QStringLiteral("upload"));
    // The click travels from the page to the editor, so the start of the upload has to be waited
    // for. The publish sheet has closed by then, leaving room for the progress sheet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.contains(accounttexts::kEditorUploadBegin); }, 20000));
    EXPECT_FALSE(page->uploadWin()->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.contains(accounttexts::kEditorUploadSuccess); }, 20000));
    const auto uploads = service.requestsTo("/skins/api/macupload/upload.php");
    ASSERT_EQ(uploads.size(), 1);
    // The id was not set by the test; it came from the service's page through its button.
    EXPECT_EQ(uploads[0].queryValue(QStringLiteral("skinid")), service.skinId);
    // The quotes enclose the bare file name, so the path of the local folder is not sent.
    EXPECT_TRUE(uploads[0].body.contains("filename=\"saved.zvsk\"\r\n"));
    EXPECT_FALSE(page->uploadIndicatorWin()->isVisible());
    EXPECT_FALSE(page->uploadWin()->isVisible());

    // The site's pages and the editor's requests share their cookies: the login cookies the
    // upload got reach the pages, and a cookie a page sets goes with the next form.
    page->popUploadView(&window);
    ASSERT_TRUE(waitForPage(QStringLiteral("/skins/api/macupload/index.php")));
    EXPECT_TRUE(evaluate(*page->webPage(), QStringLiteral("document.cookie")).toString().contains(FakeSkinService::kSiteCookie));
    evaluate(*page->webPage(), QStringLiteral("document.cookie = 'fromPage=1; path=/'; 1"));
    // The web engine reports a cookie set by a script some time later, so the editor's cookie jar
    // is polled until it arrives.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QNetworkCookie &cookie : accountnet::mainManager().cookieJar()->cookiesForUrl(QUrl(service.root())))
                if (cookie.name() == "fromPage")
                    return true;
            return false;
        },
        20000));
    page->popUploadView(&window);
    // This is the third form of the test, after the first publish and the one that opened the page
    // for the cookie check; index 2 is therefore the one sent after the page set its cookie.
    ASSERT_EQ(service.requestsTo("/skins/api/macupload/index.php").size(), 3);
    EXPECT_TRUE(service.requestsTo("/skins/api/macupload/index.php")[2].headers.value("cookie").contains("fromPage=1"));
}

TEST_F(PublishPage, EveryOutcomeHasItsPage)
{
    page->setSkinDescriptionStr(QStringLiteral("说明"));
    const struct
    {
        // One status for each try of the upload: 413, 417 and 507 settle the outcome with the
        // first answer, while a 500 does so only after three.
        QList<int> statuses;
        QString outcome;
        QString page;
    } cases[] = {
        {{413}, accounttexts::kEditorUploadFileTooBig, "fileTooBig.html"},
        {{417}, accounttexts::kEditorUploadServerMaintain, "serverMaintain.html"},
        {{507}, accounttexts::kEditorUploadSuccessButServerFail, "uploadError.html"},
        {{500, 500, 500}, accounttexts::kEditorUploadFail, "uploadError.html"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page.toStdString());
        service.uploadStatuses = c.statuses;
        // Each case waits for the same begin notice, so one left over from the case before would
        // end the wait too early.
        notices.clear();
        // Goes straight to the upload, without the form and the site's page.
        page->postSkinById(service.skinId);
        ASSERT_TRUE(QTest::qWaitFor([&] { return notices.contains(accounttexts::kEditorUploadBegin); }, 20000));
        EXPECT_TRUE(page->uploadIndicatorWin()->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([&] { return notices.contains(c.outcome); }, 20000));
        // The notice and the end of the page's load come at separate times, so each has its own
        // wait.
        ASSERT_TRUE(waitForPage(QLatin1Char('/') + c.page));
        EXPECT_FALSE(page->uploadIndicatorWin()->isVisible());
        EXPECT_TRUE(page->uploadWin()->isVisible());
        if (const QString out = qEnvironmentVariable("ACCOUNT_TEST_SNAPSHOTS"); !out.isEmpty()) {
            // A finished load does not mean that the page has been painted; the pause gives it
            // time to appear in the picture.
            QTest::qWait(500);
            page->uploadWin()->grab().save(out + QStringLiteral("/result-") + c.page + QStringLiteral(".png"));
        }
        // The result page reaches the script object too: its button closes the sheet.
        click(QStringLiteral("close"));
        // The click is passed on from the web page, so the sheet closes a little later than the
        // call.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->uploadWin()->isVisible(); }, 20000));
    }

    // The package gone before the site's page asks for the upload.
    page->popUploadView(&window);
    ASSERT_TRUE(waitForPage(QStringLiteral("/skins/api/macupload/index.php")));
    QFile::remove(host.packagePath);
    click(QStringLiteral("upload"));
    ASSERT_TRUE(waitForPage(QStringLiteral("/fileMissing.html")));
    EXPECT_TRUE(page->uploadWin()->isVisible());

    // No site to post the form to.
    UserDefaults::standard().setValue(accountsettings::kSkinSiteRootKey, LocalHttpServer::closedRoot());
    // The page was built with the old address, so the new one takes effect only because it is read
    // from the defaults when the form is sent. This case stands last, since the site can no longer
    // be reached after it.
    page->popUploadView(&window);
    ASSERT_TRUE(waitForPage(QStringLiteral("/offline.html")));
    EXPECT_TRUE(page->uploadWin()->isVisible());
}

TEST_F(PublishPage, ARefusedTokenLogsOutAndAsksForTheLogin)
{
    // SetUp() has already logged in, so the account looks valid until the upload tries to use its
    // token.
    service.auth = FakeSkinService::Auth::Refuse;
    page->postSkinById(service.skinId);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.contains(accounttexts::kEditorPopUpLoginView); }, 20000));
    EXPECT_FALSE(store->userLogin());
    EXPECT_TRUE(agent->getCurrentUserToken().isEmpty());
    // Needs no wait of its own: the log-out notice is already there when the request for the login
    // arrives.
    EXPECT_TRUE(notices.contains(accounttexts::kEditorLogOut));
    EXPECT_FALSE(page->uploadWin()->isVisible());
    // The token is refused before any of the package is sent.
    EXPECT_TRUE(service.requestsTo("/skins/api/macupload/upload.php").isEmpty());
}

TEST_F(PublishPage, ALoginGoesOnToPublishOnlyFromThePublishItem)
{
    page->setSkinDescriptionStr(QStringLiteral("说明"));
    const struct
    {
        // Tells the page where the login was asked for; it has to be set before the login
        // succeeds, because the success decides whether publishing goes on.
        bool menuClick;
        bool saveSucceeds;
        int saves;
        bool publishSheet;
    } cases[] = {
        {true, true, 0, false},  // from the account menu: nothing more
        {false, true, 1, true},  // from the Publish item: saved, then the site's page
        {false, false, 1, false}, // a save that was cancelled opens nothing
    };
    for (const auto &c : cases) {
        // The host counts over all cases, so the count starts again from zero for each.
        host.saves = 0;
        host.saveSucceeds = c.saveSucceeds;
        page->setMenuClick(c.menuClick);
        page->popUpLoginView(&window);
        EXPECT_TRUE(page->loginWin()->isVisible());
        page->loginView()->nameField()->setText(service.account);
        page->loginView()->passwordField()->setText(QStringLiteral("secret"));
        // The login runs to its end within this call, including the save and the opening of the
        // publish sheet, so the checks below need no wait.
        page->loginView()->login();
        EXPECT_FALSE(page->loginWin()->isVisible());
        EXPECT_EQ(host.saves, c.saves);
        EXPECT_EQ(page->uploadWin()->isVisible(), c.publishSheet);
        // Closes a publish sheet the case may have opened; otherwise it would still be visible in
        // the next one, which expects none.
        page->endSheet();
    }
}
