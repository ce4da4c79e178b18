/*
 * Registers handlers with a notification centre, posts to it and compares the tags the handlers
 * append to a shared log. The cases cover matching by name and sender, removal in its several
 * forms, changes made while a post is being delivered, and posts from another thread. An observer
 * is a plain QObject that serves as the key for removal and whose destruction ends its
 * registrations.
 */
#include "NotificationCenter.h"
#include "QtPrinters.h"

#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

// Each test uses its own centre, so nothing leaks from one test into the next.
class NotificationCenterTest : public testing::Test
{
protected:
    // The handler ignores the notification and logs only its tag, so the log shows which
    // registration was called even when one observer has several.
    void observe(QObject *observer, const QString &name, QObject *sender, const QString &tag)
    {
        center.addObserver(observer, name, sender,
                           [this, tag](const Notification &) { log.append(tag); });
    }

    NotificationCenter center;
    QStringList log;
};

TEST_F(NotificationCenterTest, DeliversInRegistrationOrderToMatchingObservers)
{
    QObject a, b, c, d, s1, s2;
    Notification received;
    center.addObserver(&a, QStringLiteral("N"), nullptr, [&](const Notification &n) {
        received = n;
        log.append(QStringLiteral("a"));
    });
    // An empty name matches every name, as a null sender matches every sender.
    observe(&b, QString(), nullptr, QStringLiteral("b any name"));
    observe(&c, QStringLiteral("N"), &s1, QStringLiteral("c from s1"));
    observe(&d, QStringLiteral("Other"), nullptr, QStringLiteral("d"));
    // Same observer, name and sender as the first registration: the two are not merged, and both
    // handlers are called.
    observe(&a, QStringLiteral("N"), nullptr, QStringLiteral("a again"));

    const QVariantMap info{{QStringLiteral("key"), QStringLiteral("value")}};
    center.post(QStringLiteral("N"), &s1, info);
    EXPECT_EQ(log, QStringList({"a", "b any name", "c from s1", "a again"}));
    EXPECT_EQ(received.name, QStringLiteral("N"));
    EXPECT_EQ(received.object, &s1);
    EXPECT_EQ(received.userInfo, info);

    log.clear();
    // The same post from s2 skips c, which is bound to s1, and replaces the earlier userInfo with
    // an empty one.
    center.post(QStringLiteral("N"), &s2);
    EXPECT_EQ(log, QStringList({"a", "b any name", "a again"}));
    EXPECT_TRUE(received.userInfo.isEmpty());
}

TEST_F(NotificationCenterTest, RemovalByNameBySenderAndByDestruction)
{
    QObject a, s1, s2;
    auto b = std::make_unique<QObject>();
    observe(&a, QStringLiteral("N"), &s1, QStringLiteral("a N s1"));
    observe(&a, QStringLiteral("N"), &s2, QStringLiteral("a N s2"));
    observe(&a, QStringLiteral("M"), nullptr, QStringLiteral("a M"));
    observe(b.get(), QStringLiteral("M"), nullptr, QStringLiteral("b M"));
    // Clears the log before each round, so a result holds just the handlers still registered, in
    // the order N from s1, N from s2, then M.
    const auto postAll = [&] {
        log.clear();
        center.post(QStringLiteral("N"), &s1);
        center.post(QStringLiteral("N"), &s2);
        center.post(QStringLiteral("M"));
        return log;
    };
    center.removeObserver(&a, QStringLiteral("N"), &s1);
    EXPECT_EQ(postAll(), QStringList({"a N s2", "a M", "b M"}));
    // Leaving out the sender also removes the registration bound to s2, while the one for M stays.
    center.removeObserver(&a, QStringLiteral("N"));
    EXPECT_EQ(postAll(), QStringList({"a M", "b M"}));
    b.reset();
    EXPECT_EQ(postAll(), QStringList({"a M"}));
    center.removeObserver(&a);
    center.removeObserver(&a);
    EXPECT_TRUE(postAll().isEmpty());
}

TEST_F(NotificationCenterTest, HandlersMayAddAndRemoveObserversWhileCalled)
{
    QObject a, b, added;
    auto doomed = std::make_unique<QObject>();
    center.addObserver(&a, QStringLiteral("N"), nullptr, [&](const Notification &) {
        log.append(QStringLiteral("a"));
        // True only during the first post, so the second one just logs and shows the effect of the
        // changes.
        if (doomed) {
            center.removeObserver(&b);
            doomed.reset(); // removed by its destruction
            observe(&added, QStringLiteral("N"), nullptr, QStringLiteral("added"));
        }
    });
    observe(&b, QStringLiteral("N"), nullptr, QStringLiteral("b"));
    observe(doomed.get(), QStringLiteral("N"), nullptr, QStringLiteral("doomed"));

    // b and doomed are gone before their turn and must be skipped, even though the post had
    // already begun. The observer added meanwhile first hears the next post.
    center.post(QStringLiteral("N"));
    EXPECT_EQ(log, QStringList({"a"}));
    log.clear();
    center.post(QStringLiteral("N"));
    EXPECT_EQ(log, QStringList({"a", "added"}));
}

TEST_F(NotificationCenterTest, PostFromAnotherThreadIsDeliveredOnThatThread)
{
    QObject a;
    QThread *deliveredOn = nullptr;
    QThread *postedOn = nullptr;
    center.addObserver(&a, QStringLiteral("N"), nullptr,
                       [&](const Notification &) { deliveredOn = QThread::currentThread(); });
    std::thread worker([&] {
        postedOn = QThread::currentThread();
        center.post(QStringLiteral("N"));
    });
    worker.join();
    // Without this check, two null pointers would pass the comparison below.
    ASSERT_NE(postedOn, nullptr);
    EXPECT_EQ(deliveredOn, postedOn);
    EXPECT_NE(deliveredOn, QThread::currentThread());
}

} // namespace
