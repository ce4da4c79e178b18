/*
 * Takes a skin from an open package to the skin site through the editor's own windows: the Info
 * page, the login sheet, the publish sheet with its web page, and the upload. A fake service plays
 * both the account server and the site, and the upload it recorded is compared with the saved
 * package. Login is checked right after the click, while page loading and upload run on the event
 * loop and are waited for.
 */
#include "AccountTexts.h"
#include "FakeSkinService.h"
#include "MemoryCredentialStore.h"
#include "NotificationCenter.h"
#include "ShellTestSupport.h"
#include "WebEngineTesting.h"
#include "ZVAppDelegate.h"
#include "ZVAppPublishHost.h"
#include "ZVEditWindowController.h"
#include "ZVLoginView.h"
#include "ZVSESyncAgent.h"
#include "ZVSheetWindow.h"
#include "ZVTextField.h"
#include "ZVUploadViewController.h"
#include "ZVUserInfo.h"
#include "ZVWebPage.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The part of a multipart body named `field`: the bytes between its header block and its own
// closing delimiter.
QByteArray partData(const QByteArray &body, const QByteArray &field)
{
    // An unknown field or a missing delimiter gives an empty result. The search text for the end
    // includes the line break before the delimiter, so that break is not taken as data, and the 4
    // skips the blank line that ends the headers.
    const qsizetype header = body.indexOf("name=\"" + field + "\"");
    const qsizetype start = body.indexOf("\r\n\r\n", header) + 4;
    const qsizetype end = body.indexOf("\r\n--------------------ZorviSkinEditorBoundary--", start);
    return header < 0 || end < 0 ? QByteArray() : body.mid(start, end - start);
}

// The running editor with the Info page on its fourth tab, the account and skin site of the
// tests, and an account store in memory.
class PublishFromTheEditor : public ShellTest
{
protected:
    void SetUp() override
    {
        webenginetesting::allowRunningAsRoot();
        store = std::make_unique<ZVUserInfo>(path(QStringLiteral("userInfo.plist")), credentials);
        agent = std::make_unique<ZVSESyncAgent>(*store, path(QStringLiteral("im")));
        // Index 3 is the fourth tab, counted from 0. The page gets the host and the agent, so the
        // agent is made first, and the factory is registered before the base class sets up the
        // shell.
        ZVEditWindowController::setPageFactory(3, [this] { return new ZVUploadViewController(host, agent.get()); });
        ShellTest::SetUp();
        service.configure();
        NotificationCenter::defaultCenter().addObserver(&listener, QString(), nullptr, [this](const Notification &n) {
            if (n.name.startsWith(QStringLiteral("kEditorUpload")) || n.name == accounttexts::kEditorLoginSuccess)
                notices.append(n.name);
        });
    }
    void TearDown() override
    {
        // The base class goes first, while host and agent still exist. The factory is then taken
        // away because it captures this fixture, which is about to be destroyed.
        ShellTest::TearDown();
        ZVEditWindowController::setPageFactory(3, nullptr);
    }

    FakeSkinService service;
    MemoryCredentialStore credentials;
    std::unique_ptr<ZVUserInfo> store;
    std::unique_ptr<ZVSESyncAgent> agent;
    ZVAppPublishHost host;
    QObject listener;
    QStringList notices;
};

} // namespace

TEST_F(PublishFromTheEditor, ThePublishItemLogsInSavesAndUploadsTheSkin)
{
    const QString package = makePackage(QStringLiteral("blue.zvsk"), QStringLiteral("蓝色天空"));
    ASSERT_TRUE(delegate()->openPackage(package));
    ZVEditWindowController *edit = delegate()->editWindowController();
    ASSERT_TRUE(edit->window()->isVisible());

    // The Info tab shows the skin's texts and the Publish item.
    QTest::mouseClick(edit->tabButton(3), Qt::LeftButton);
    auto *page = qobject_cast<ZVUploadViewController *>(edit->page(3));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    EXPECT_EQ(page->skinName()->text(), QStringLiteral("蓝色天空"));
    ASSERT_NE(edit->publishButton(), nullptr);
    auto *description = qobject_cast<QPlainTextEdit *>(page->skinDescription()->textField());
    ASSERT_NE(description, nullptr);
    QTest::keyClicks(description, QStringLiteral("Blue & clear"));
    EXPECT_EQ(delegate()->skinObject()->skinData()->authorInfo()->value(QStringLiteral("SkinDescription")),
              QVariant(QStringLiteral("Blue & clear")));

    // Not logged in: the login sheet over the edit window; logging in saves and goes on to the
    // site's page in the publish sheet.
    QTest::mouseClick(edit->publishButton(), Qt::LeftButton);
    ASSERT_TRUE(page->loginWin()->isVisible());
    EXPECT_EQ(page->loginWin()->parentWidget(), edit->window());
    page->loginView()->nameField()->setText(service.account);
    page->loginView()->passwordField()->setText(QStringLiteral("secret"));
    // The checks below follow without a wait, so the login, the save and the opening of the
    // publish sheet have to be finished when the click returns.
    QTest::mouseClick(page->loginView()->loginBtn(), Qt::LeftButton);
    EXPECT_FALSE(page->loginWin()->isVisible());
    ASSERT_TRUE(page->uploadWin()->isVisible());
    EXPECT_EQ(service.requestsTo("/skins/api/macupload/index.php").size(), 1);
    EXPECT_FALSE(edit->needSave()); // saved before publishing

    QString loaded;
    // A failed load clears the path, and the path is compared below, so the end of some other
    // page's load does not count as success.
    QObject::connect(page->webPage(), &QWebEnginePage::loadFinished, &listener,
                     [&](bool ok) { loaded = ok ? page->webPage()->url().path() : QString(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded == QStringLiteral("/skins/api/macupload/index.php"); }, 30000));
    // Presses the page's own upload button by script; the notices below tell when the upload is
    // through.
    webenginetesting::evaluate(*page->webPage(), QStringLiteral("document.getElementById('upload').click(); 1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.contains(accounttexts::kEditorUploadSuccess); }, 30000))
        << notices.join(' ').toStdString();
    EXPECT_EQ(notices.first(), accounttexts::kEditorLoginSuccess);
    EXPECT_TRUE(notices.contains(accounttexts::kEditorUploadBegin));

    // The site got the saved package and the two previews the renderer made of it.
    const auto uploads = service.requestsTo("/skins/api/macupload/upload.php");
    ASSERT_EQ(uploads.size(), 1);
    QFile saved(package);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // EXPECT_TRUE with == keeps a mismatch from printing the bytes of two whole packages.
    EXPECT_TRUE(partData(uploads[0].body, "filedata") == saved.readAll());
    for (const QByteArray &field : {QByteArray("imgdata1"), QByteArray("imgdata2")}) {
        QBuffer jpeg;
        jpeg.setData(partData(uploads[0].body, field));
        QImageReader reader(&jpeg);
        // The format is read from the data itself, as the buffer has no file name. An unreadable
        // image has width -1 and fails the width check too.
        EXPECT_EQ(reader.format(), QByteArray("jpeg")) << field.toStdString();
        EXPECT_GT(reader.size().width(), 20) << field.toStdString();
    }
    EXPECT_FALSE(page->uploadIndicatorWin()->isVisible());
    EXPECT_FALSE(page->uploadWin()->isVisible());
}
