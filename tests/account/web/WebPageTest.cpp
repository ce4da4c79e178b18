/*
 * Loads pages into a real web engine view and checks which of them can call the script object, and
 * what the calls cause. A call travels from page script through the web page to ZVExOperations,
 * which posts a notification that the fixture records. Two local servers give a trusted origin and
 * a foreign one, and a temporary folder holds the trusted local pages. Script results and notices
 * arrive asynchronously, so the tests wait for a load before they evaluate script and give notices
 * time before they compare them. The last tests cover key handling and the file chooser.
 */
#include "AccountTexts.h"
#include "LocalHttpServer.h"
#include "NotificationCenter.h"
#include "WebEngineTesting.h"
#include "ZVExOperations.h"
#include "ZVWebPage.h"
#include "ZVWebView.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using webenginetesting::evaluate;
using webenginetesting::waitForLoad;

namespace {

LocalHttpServer::Response html(const QByteArray &body)
{
    return {200, body, {{"Content-Type", "text/html; charset=utf-8"}}};
}

// A web view with the publish sheet's script object, trusting one local server's origin and a
// folder of local pages; it records the notices the object posts.
class WebPage : public testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come before the first view is made, because the engine reads its sandbox settings
        // when it starts.
        webenginetesting::allowRunningAsRoot();
        packagePath = folder.filePath(QStringLiteral("saved.zvsk"));
        QFile package(packagePath);
        ASSERT_TRUE(package.open(QIODevice::WriteOnly));
        package.write("zip");
        package.close();
        // The path is handed over as a callback, and the file behind it can vanish later: one test
        // deletes the package between two calls of the same method.
        operations = std::make_unique<ZVExOperations>([this] { return packagePath; });
        view = std::make_unique<ZVWebView>();
        // The view is the page's parent and deletes it. The page holds a plain pointer to the
        // operations, which are declared before the view and therefore outlive it.
        page = new ZVWebPage(operations.get(), QStringLiteral("ExOperations"), ZVExOperations::scriptMethods(),
                             view.get());
        view->setPage(page);
        view->resize(700, 420);
        view->show();
        // Only the first server's origin and this folder are trusted; `elsewhere` is left out on
        // purpose of the tests that use it.
        page->setTrusted({ZVWebPage::originOf(QUrl(site.root()))}, folder.path());
        NotificationCenter::defaultCenter().addObserver(&listener, QString(), nullptr, [this](const Notification &n) {
            notices.append(n.name);
            userInfos.append(n.userInfo);
        });
    }

    // Calls the object the way the site's page does and gives the `expected` notices time to
    // arrive (and any further ones a moment more).
    QStringList callFromPage(const QString &script, int expected = 1)
    {
        // Clears the names but not userInfos, so the two lists stop matching by index after the
        // first call; read the newest entry with last().
        notices.clear();
        evaluate(*page, script);
        // A function that returns a value cannot use ASSERT, so a timeout is recorded and the
        // notices that came are returned.
        if (expected > 0)
            EXPECT_TRUE(QTest::qWaitFor([&] { return notices.size() >= expected; }, 20000));
        // With 0 expected this is the only wait, so an empty result means that nothing arrived
        // within 200 ms.
        QTest::qWait(200);
        return notices;
    }

    QTemporaryDir folder;
    QString packagePath;
    LocalHttpServer site;
    LocalHttpServer elsewhere;
    std::unique_ptr<ZVExOperations> operations;
    std::unique_ptr<ZVWebView> view;
    // Owned by the view.
    ZVWebPage *page = nullptr;
    QObject listener;
    QStringList notices;
    QList<QVariantMap> userInfos;
};

// Sends the call event directly, without going through the ExOperations object, so it also works
// as a probe on pages where that object is undefined. The closing 1 gives the script a plain
// result.
const QString kForgedCall = QStringLiteral(
    "document.dispatchEvent(new CustomEvent('zv-script-object-call',"
    " {detail: JSON.stringify({method: 'closeWin', args: []})})); 1");

} // namespace

TEST_F(WebPage, TheSkinSitesPagesReachTheScriptObject)
{
    site.route("/form", [](const LocalHttpServer::Request &) { return html("<html><body>form</body></html>"); });
    page->load(QUrl(site.root() + QStringLiteral("/form")));
    ASSERT_TRUE(waitForLoad(*page));
    EXPECT_EQ(evaluate(*page, QStringLiteral("typeof ExOperations.uploadSkin_")).toString(), QStringLiteral("function"));
    // The page's own world has no way to the channel itself.
    EXPECT_EQ(evaluate(*page, QStringLiteral("typeof qt")).toString(), QStringLiteral("undefined"));

    EXPECT_EQ(callFromPage(QStringLiteral("ExOperations.uploadSkin_('4711'); 1")),
              QStringList{accounttexts::kEditorUploadSkin});
    EXPECT_EQ(userInfos.last(), (QVariantMap{{accounttexts::kSkinIDKey, QStringLiteral("4711")}}));
    // Both methods post the same notice, so two are awaited; waiting for one could miss the second
    // call.
    EXPECT_EQ(callFromPage(QStringLiteral("ExOperations.cancelUpload(); ExOperations.closeWin(); 1"), 2),
              (QStringList{accounttexts::kEditorUploadCancel, accounttexts::kEditorUploadCancel}));
    EXPECT_EQ(callFromPage(QStringLiteral("ExOperations.loadNetErrorHtml(); 1")),
              QStringList{accounttexts::kEditorUploadNetErr});
    // Only the four methods: nothing else of the object answers, also not through the event.
    EXPECT_EQ(callFromPage(QStringLiteral(
                  "document.dispatchEvent(new CustomEvent('zv-script-object-call',"
                  " {detail: JSON.stringify({method: 'deleteLater', args: []})})); 1"), 0),
              QStringList());
    // deleteLater is a slot that QObject itself brings along. Had the call above reached it, the
    // object would be gone, so a working call now shows that it is still there.
    EXPECT_EQ(callFromPage(QStringLiteral("ExOperations.uploadSkin_('9'); 1")), QStringList{accounttexts::kEditorUploadSkin});

    // The package gone: the upload request answers that it is missing.
    QFile::remove(packagePath);
    EXPECT_EQ(callFromPage(QStringLiteral("ExOperations.uploadSkin_('4711'); 1")),
              QStringList{accounttexts::kEditorUploadFileMissing});
}

TEST_F(WebPage, TheEditorsOwnPagesReachTheScriptObjectAndHtmlWithTheSitesAddressDoesToo)
{
    QFile local(folder.filePath(QStringLiteral("offline.html")));
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.write("<html><body><a onclick='ExOperations.closeWin()'>close</a></body></html>");
    // Closed before loading, so that the engine finds the whole content on disk.
    local.close();
    page->load(QUrl::fromLocalFile(local.fileName()));
    ASSERT_TRUE(waitForLoad(*page));
    EXPECT_EQ(callFromPage(QStringLiteral("ExOperations.closeWin(); 1")), QStringList{accounttexts::kEditorUploadCancel});

    // The site's reply to the publish form is shown with the form's address as its own.
    page->setHtml(QStringLiteral("<html><body>reply</body></html>"),
                  QUrl(site.root() + QStringLiteral("/skins/api/macupload/index.php")));
    ASSERT_TRUE(waitForLoad(*page));
    // The server has no route for that address; the base URL passed to setHtml() is what gives the
    // page its trusted origin.
    EXPECT_EQ(callFromPage(QStringLiteral("ExOperations.closeWin(); 1")), QStringList{accounttexts::kEditorUploadCancel});
}

TEST_F(WebPage, OtherOriginsAndTheirFramesSeeNoScriptObject)
{
    // A frame of another origin inside a page of the site reports what it sees to its parent.
    elsewhere.route("/frame", [](const LocalHttpServer::Request &) {
        // The forged call goes out before the message to the parent, so once the parent has the
        // message the call has already been tried.
        return html("<html><body><script>"
                    "document.dispatchEvent(new CustomEvent('zv-script-object-call',"
                    " {detail: JSON.stringify({method: 'closeWin', args: []})}));"
                    "parent.postMessage(typeof window.ExOperations + ',' + typeof qt, '*');"
                    "</script></body></html>");
    });
    // Captured by value below, because the route handler runs later, when the page is requested.
    const QByteArray frame = (elsewhere.root() + QStringLiteral("/frame")).toUtf8();
    site.route("/with-frame", [frame](const LocalHttpServer::Request &) {
        // The listener stands before the iframe, so the frame's message cannot come too early. The
        // empty start value lets the test tell "no message yet" from an answer.
        return html("<html><body><script>window.seen = '';"
                    "addEventListener('message', (e) => { window.seen = e.data; });</script>"
                    "<iframe src='" + frame + "'></iframe></body></html>");
    });
    page->load(QUrl(site.root() + QStringLiteral("/with-frame")));
    ASSERT_TRUE(waitForLoad(*page));
    // A finished load does not mean that the message has been delivered, so the value is polled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !evaluate(*page, QStringLiteral("window.seen")).toString().isEmpty(); }, 20000));
    EXPECT_EQ(evaluate(*page, QStringLiteral("window.seen")).toString(), QStringLiteral("undefined,undefined"));
    EXPECT_TRUE(notices.isEmpty());

    // A page of another origin, also one the site's page navigates to.
    elsewhere.route("/page", [](const LocalHttpServer::Request &) { return html("<html><body>other</body></html>"); });
    site.route("/leave", [](const LocalHttpServer::Request &) { return html("<html><body>site</body></html>"); });
    page->load(QUrl(site.root() + QStringLiteral("/leave")));
    ASSERT_TRUE(waitForLoad(*page));
    // The page leaves by its own script, not through load(), so access has to end with the
    // navigation and not just with a new load from the editor.
    evaluate(*page, QStringLiteral("location.href = '%1/page'; 1").arg(elsewhere.root()));
    ASSERT_TRUE(waitForLoad(*page));
    // Without this check a failed navigation would leave the site's page in place, and the checks
    // below would examine the wrong page.
    ASSERT_EQ(page->url(), QUrl(elsewhere.root() + QStringLiteral("/page")));
    EXPECT_EQ(evaluate(*page, QStringLiteral("typeof window.ExOperations + ',' + typeof qt")).toString(),
              QStringLiteral("undefined,undefined"));
    EXPECT_EQ(callFromPage(kForgedCall, 0), QStringList());

    // A local file outside the editor's folder.
    QTemporaryDir other;
    // A file address alone gives no access: the same kind of page inside the trusted folder does
    // reach the object.
    QFile file(other.filePath(QStringLiteral("page.html")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body>file</body></html>");
    file.close();
    page->load(QUrl::fromLocalFile(file.fileName()));
    ASSERT_TRUE(waitForLoad(*page));
    EXPECT_EQ(evaluate(*page, QStringLiteral("typeof window.ExOperations")).toString(), QStringLiteral("undefined"));
    EXPECT_EQ(callFromPage(kForgedCall, 0), QStringList());
}

TEST_F(WebPage, EditingKeysStayInThePage)
{
    // The editor's Undo shortcut must not fire while the form has the keys.
    QMainWindow window;
    auto *undo = new QAction(QStringLiteral("撤销"), &window);
    undo->setShortcut(QKeySequence::Undo);
    // An application-wide shortcut is live whichever widget has the focus, so it competes with the
    // page for Ctrl+Z.
    undo->setShortcutContext(Qt::ApplicationShortcut);
    window.addAction(undo);
    int undone = 0;
    QObject::connect(undo, &QAction::triggered, [&] { ++undone; });
    view->setParent(&window);
    window.setCentralWidget(view.get());
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    page->setHtml(QStringLiteral("<html><body><input id='f'></body></html>"), QUrl(site.root()));
    ASSERT_TRUE(waitForLoad(*page));
    // The engine takes keys in an inner widget that the view names as its focus proxy, so events
    // sent to the view itself would miss the page.
    QWidget *keys = view->focusProxy();
    ASSERT_NE(keys, nullptr);
    EXPECT_FALSE(keys->acceptDrops());
    keys->setFocus();
    evaluate(*page, QStringLiteral("document.getElementById('f').focus(); 1"));
    const auto field = [&] { return evaluate(*page, QStringLiteral("document.getElementById('f').value")).toString(); };
    // The engine takes keys a moment after the page got the focus.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Presses X again on each poll until one arrives, so the field may hold several letters
        // and is emptied before the real text is typed.
        QTest::keyClick(keys, Qt::Key_X);
        return !field().isEmpty();
    }, 20000));
    evaluate(*page, QStringLiteral("document.getElementById('f').value = ''; 1"));
    QTest::keyClicks(keys, QStringLiteral("abc"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return field() == QStringLiteral("abc"); }, 20000));

    QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
    // Any change from "abc" counts, because the engine decides how much of the typing one undo
    // takes back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return field() != QStringLiteral("abc"); }, 20000));
    EXPECT_EQ(undone, 0);
    // The window deletes its central widget, and the unique_ptr owns the view as well, so the view
    // is taken out before the window is destroyed.
    view->setParent(nullptr);
}

TEST_F(WebPage, AFileInputTakesOnlyExistingPictures)
{
    // Makes chooseFiles callable from the test and takes over the constructors.
    struct OpenFiles : ZVWebPage
    {
        using ZVWebPage::chooseFiles;
        using ZVWebPage::ZVWebPage;
    };
    QObject object;
    OpenFiles files(&object, QStringLiteral("X"), {});
    const QString picture = folder.filePath(QStringLiteral("a.png"));
    // Creates an empty file: the temporary closes at the end of the statement, and the content
    // plays no part in the checks.
    QFile(picture).open(QIODevice::WriteOnly);
    QStringList answer;
    bool askedForMany = false;
    // Replaces the panel and captures locals by reference, so the test can change `answer` between
    // calls and has to remove the hook before it ends.
    ZVWebPage::setOpenPanelForTesting([&](bool multiple) {
        askedForMany = multiple;
        return answer;
    });
    answer = {picture, folder.filePath(QStringLiteral("gone.png"))};
    // When several files may be chosen and the first exists, the list comes back whole, gone.png
    // included.
    EXPECT_EQ(files.chooseFiles(QWebEnginePage::FileSelectOpenMultiple, {}, {}), answer);
    EXPECT_TRUE(askedForMany);
    answer = {folder.filePath(QStringLiteral("gone.png")), picture};
    // When one file is asked for and the first is gone, nothing is returned; the existing second
    // one does not take its place.
    EXPECT_TRUE(files.chooseFiles(QWebEnginePage::FileSelectOpen, {}, {}).isEmpty());
    // An empty list is what a cancelled panel gives.
    answer = {};
    EXPECT_TRUE(files.chooseFiles(QWebEnginePage::FileSelectOpen, {}, {}).isEmpty());
    ZVWebPage::setOpenPanelForTesting(nullptr);
}
