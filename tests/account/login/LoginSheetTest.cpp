/*
 * Drives the login sheet against a local HTTP server that plays the account service, with the
 * defaults, the account store and the sync agent all kept in a temporary folder. A test queues the
 * service's answer, fills the two fields, starts a login and then reads the tip, the count of
 * success notices and the position of the shaken view. Time comes from a TestClock, so the login
 * after Return and the shake move on only when a test advances it. The service address is read
 * from the defaults at login, which lets one view be tried against several addresses.
 */
#include "AccountHost.h"
#include "AccountSettings.h"
#include "AccountTexts.h"
#include "HyperStateButton.h"
#include "LocalHttpServer.h"
#include "MemoryCredentialStore.h"
#include "NotificationCenter.h"
#include "TestClock.h"
#include "UserDefaults.h"
#include "ZVFrameOriginAnimation.h"
#include "ZVLoginView.h"
#include "ZVSESyncAgent.h"
#include "ZVSheetWindow.h"
#include "ZVUserInfo.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class LoginSheet : public testing::Test
{
protected:
    void SetUp() override
    {
        // The switch to the temporary file comes before the first write, so none of the values
        // below reach the user's real defaults.
        UserDefaults::useFileForTesting(dir.filePath(QStringLiteral("defaults.ini")));
        UserDefaults &defaults = UserDefaults::standard();
        defaults.setValue(accountsettings::kAccountServiceRootKey, server.root());
        defaults.setValue(accountsettings::kSkinSiteRootKey, QStringLiteral("https://skins.example.net/"));
        defaults.setValue(accountsettings::kMailDomainKey, QStringLiteral("zorvi.example"));
        // An account that ends in one of these two domains gets the tip about the right suffix
        // instead of the one about a wrong password.
        defaults.setValue(accountsettings::kMailDomainMisspellingsKey,
                          QStringList{"zorvi.exmaple", "zorvy.example"});
        store = std::make_unique<ZVUserInfo>(dir.filePath(QStringLiteral("userInfo.plist")), credentials);
        agent = std::make_unique<ZVSESyncAgent>(*store, dir.filePath(QStringLiteral("im")));
        view = std::make_unique<ZVLoginView>(nullptr, agent.get());
        view->show();
        NotificationCenter::defaultCenter().addObserver(&listener, accounttexts::kEditorLoginSuccess, nullptr,
                                                        [this](const Notification &) { ++successes; });
    }
    void TearDown() override
    {
        // The view goes first, while the agent it points to and the test defaults are still in
        // place.
        view.reset();
        UserDefaults::useFileForTesting(QString());
        // The opener set by the link test captures a local list by reference, so it must not
        // outlive that test.
        accounthost::setUrlOpener(nullptr);
    }
    void type(const QString &name, const QString &password)
    {
        view->nameField()->setText(name);
        view->passwordField()->setText(password);
    }

    // Members are destroyed from the bottom up: the view before its agent, the agent before the
    // store, the store before the credentials it refers to.
    TestClock clock;
    QTemporaryDir dir;
    LocalHttpServer server;
    MemoryCredentialStore credentials;
    std::unique_ptr<ZVUserInfo> store;
    std::unique_ptr<ZVSESyncAgent> agent;
    std::unique_ptr<ZVLoginView> view;
    QObject listener;
    int successes = 0;
};

} // namespace

TEST_F(LoginSheet, ReturnInEitherFieldLogsIn)
{
    for (QLineEdit *field : {view->nameField(), view->passwordField()}) {
        SCOPED_TRACE(field == view->nameField() ? "name field" : "password field");
        const int before = successes;
        // The server keeps the requests of both passes, so the old count is also the index of the
        // first request this pass adds.
        const qsizetype requests = server.requests().size();
        server.enqueue(200, "0|token-abc");
        type(QStringLiteral("me@zorvi.example"), QString()); // an empty password is digested too
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(server.requests().size(), requests); // a moment later
        // Return only schedules the login; one millisecond of test time is enough to let it run.
        clock.advance(1);
        // Has to be an ASSERT: the next check indexes the list and would run past its end if
        // nothing had arrived.
        ASSERT_GT(server.requests().size(), requests);
        EXPECT_EQ(server.requests()[requests].queryValue(QStringLiteral("password")),
                  QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
        EXPECT_EQ(successes, before + 1);
        EXPECT_TRUE(view->tipInfo()->text().isEmpty());
        EXPECT_TRUE(store->userLogin());
    }
}

TEST_F(LoginSheet, FailedLoginsShowTheirTipAndShake)
{
    // Answering uses the local server, Offline an address where nothing listens, and NotSetUp an
    // empty address.
    enum Service { Answering, Offline, NotSetUp };
    const struct
    {
        const char *name;
        Service service;
        QString tip;
    } cases[] = {
        {"zhangsan", Answering, accounttexts::mailFormatTip},
        {"me@zorvi.exmaple", Answering, QStringLiteral("登录失败,账号是否为@zorvi.example为后缀?")},
        {"me@zorvy.example", Answering, QStringLiteral("登录失败,账号是否为@zorvi.example为后缀?")},
        {"me@zorvi.example", Answering, accounttexts::wrongPasswordTip},
        {"me@zorvi.example", Offline, QStringLiteral("未检测到联网状态,请先联\u2EB4")},
        {"me@zorvi.example", NotSetUp, QStringLiteral("未设置账号服务,暂时无法登录")},
    };
    QWidget *shaken = view->shakeView();
    const QPoint origin = shaken->pos();
    ZVFrameOriginAnimation *firstAnimation = nullptr;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        UserDefaults::standard().setValue(accountsettings::kAccountServiceRootKey,
                                          c.service == Offline    ? LocalHttpServer::closedRoot()
                                          : c.service == NotSetUp ? QString()
                                                                  : server.root());
        // The same answer is queued for each row, so the difference between the tips comes from
        // the account and the address alone.
        server.enqueue(200, "2");
        type(QString::fromUtf8(c.name), QStringLiteral("wrong"));
        // Called directly, login() needs no clock step, and its tip can be read at once.
        view->login();
        EXPECT_EQ(view->tipInfo()->text(), c.tip);
        EXPECT_EQ(successes, 0);

        // The shake swings about 10.5 points each way and comes back.
        int least = 0, most = 0;
        // The position is read before each of the 30 steps (30 x 16 = 480 ms); the check after the
        // loop then sees the view at 480 ms, at rest again.
        for (int t = 0; t < 480; t += 16) {
            least = std::min(least, shaken->x() - origin.x());
            most = std::max(most, shaken->x() - origin.x());
            clock.advance(16);
        }
        // The limits lie below the full swing because positions are whole points and a sample
        // every 16 ms can miss the peak.
        EXPECT_LE(least, -9);
        EXPECT_GE(most, 9);
        EXPECT_EQ(shaken->pos(), origin);
        // The animation is still found under its key after it has stopped, which is what lets the
        // next failure start the same one again.
        ZVFrameOriginAnimation *animation = ZVFrameOriginAnimation::forKey(shaken, QStringLiteral("frameOrigin"));
        ASSERT_NE(animation, nullptr);
        EXPECT_FALSE(animation->isRunning());
        if (!firstAnimation)
            firstAnimation = animation;
        EXPECT_EQ(animation, firstAnimation); // made once, reused
    }
    EXPECT_EQ(shaken->findChildren<ZVFrameOriginAnimation *>().size(), 1);

    // A second failed login while the sheet is still shaking shakes it again and leaves it
    // where it rests.
    server.enqueue(200, "3");
    view->login();
    clock.advance(48);
    // The second failure has to come while the view is off its place. A shake that took the
    // current position as its origin would then end at least 5 points too far left.
    ASSERT_LE(shaken->x(), origin.x() - 5); // on its first swing
    server.enqueue(200, "3");
    view->login();
    clock.advance(480);
    EXPECT_EQ(shaken->pos(), origin);
}

TEST_F(LoginSheet, EndingTheSheetEmptiesIt)
{
    type(QStringLiteral("me"), QStringLiteral("secret"));
    // Puts a text into the tip, so that the check for an empty one below has something to prove.
    view->showNetErr();
    NotificationCenter::defaultCenter().post(accounttexts::kEditorUserEndLoginSheet);
    EXPECT_EQ(view->nameField()->text(), QStringLiteral("me")); // on the main queue
    // Runs the clearing that the notice only queued.
    clock.runPending();
    EXPECT_TRUE(view->nameField()->text().isEmpty());
    EXPECT_TRUE(view->passwordField()->text().isEmpty());
    EXPECT_TRUE(view->tipInfo()->text().isEmpty());
    EXPECT_TRUE(view->indicator()->isHidden());
}

TEST_F(LoginSheet, LinksOpenTheServicesPages)
{
    QStringList opened;
    // Addresses are collected instead of opened, so no browser starts.
    accounthost::setUrlOpener([&](const QString &address) { opened.append(address); });
    QTest::mouseClick(view->retriveBtn(), Qt::LeftButton);
    QTest::mouseClick(view->registBtn(), Qt::LeftButton);
    const QString root = server.root();
    // Percent-encoding turns each ":" and "/" of the root into %3A and %2F, so the whole root
    // stays one value in the query.
    EXPECT_EQ(opened, (QStringList{root + "/web/findpwd?ru=" + QString::fromLatin1(QUrl::toPercentEncoding(root))
                                       + "&client_id=1105",
                                   "https://skins.example.net/mac/proxy/?f=signup"}));

    // Hovering shows the hover picture and lets the window follow the pointer until it leaves.
    HyperStateButton *link = view->retriveBtn();
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    ASSERT_FALSE(view->hasMouseTracking());
    // Enter and leave are sent straight to the link, so the result does not depend on where the
    // real pointer is.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(link, &enter);
    EXPECT_EQ(link->shownImage(), link->photo2());
    EXPECT_NE(link->photo2(), link->photo1());
    EXPECT_TRUE(view->hasMouseTracking());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    EXPECT_EQ(link->shownImage(), link->photo1());
    EXPECT_FALSE(view->hasMouseTracking());
}

TEST_F(LoginSheet, IsShownAsASheetOfTheWindow)
{
    QMainWindow window;
    window.resize(800, 600);
    window.show();
    ZVSheetWindow sheet(QSize(ZVLoginView::kWidth, ZVLoginView::kHeight), QStringLiteral("登录"));
    // SetUp() showed the view as a window of its own. Hidden here, it can pass the isVisible()
    // check below only if the sheet shows it.
    view->hide();
    sheet.setContentView(view.get());
    sheet.beginSheet(&window);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.parentWidget(), &window);
    EXPECT_EQ(sheet.windowModality(), Qt::WindowModal);
    // Written as numbers rather than with the view's constants, so a change of the constants is
    // noticed.
    EXPECT_EQ(view->geometry(), QRect(0, 0, 395, 186));
    EXPECT_TRUE(view->isVisible());

    if (const QString out = qEnvironmentVariable("ACCOUNT_TEST_SNAPSHOTS"); !out.isEmpty()) {
        view->showPswWrong();
        sheet.grab().save(out + QStringLiteral("/login-sheet.png"));
    }

    int closed = 0;
    QObject::connect(&sheet, &ZVSheetWindow::sheetClosed, [&] { ++closed; });
    sheet.close();
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(closed, 1);
    // A QWidget deletes its children. A view still inside the sheet would be deleted with it, and
    // once more by the fixture's unique_ptr.
    sheet.setContentView(nullptr); // the view goes back to its owner
    EXPECT_EQ(view->parentWidget(), nullptr);
}
