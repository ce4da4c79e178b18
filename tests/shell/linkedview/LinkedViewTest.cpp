/*
 * Checks that waking a widget tree swaps a linked-view placeholder for the widget that a
 * registered factory makes for its controller name. The test registers one factory, builds four
 * placeholders under one page, calls nib::awake, delivers the deferred deletions and then looks up
 * the results by object name.
 */
#include "NibLoading.h"
#include "ZVLinkedView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(LinkedView, APlaceholderGivesWayToTheViewOfTheNamedPage)
{
    QStringList madeFrom;
    ZVLinkedView::registerController(QStringLiteral("TestPage"), [&](const QString &xib) {
        madeFrom << xib;
        auto *view = new QLabel(QStringLiteral("page"));
        // The interface name becomes the object name, so the findChild calls below can tell the
        // two made views apart.
        view->setObjectName(xib);
        return view;
    });

    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    QPointer<ZVLinkedView> inLayout = new ZVLinkedView;
    inLayout->setXibName(QStringLiteral("InLayout"));
    inLayout->setControllerName(QStringLiteral("TestPage"));
    layout->addWidget(inLayout);
    // By geometry: the view takes the placeholder's frame.
    QPointer<ZVLinkedView> placed = new ZVLinkedView(&page);
    placed->setGeometry(10, 20, 30, 40);
    placed->setXibName(QStringLiteral("Placed"));
    placed->setControllerName(QStringLiteral("TestPage"));
    // An unknown page and a placeholder without an interface file stay as they are.
    auto *unknown = new ZVLinkedView(&page);
    unknown->setXibName(QStringLiteral("X"));
    unknown->setControllerName(QStringLiteral("NoSuchPage"));
    auto *noFile = new ZVLinkedView(&page);
    noFile->setControllerName(QStringLiteral("TestPage"));

    nib::awake(&page);
    // No event loop runs here, so a placeholder released with deleteLater would still be alive in
    // the isNull checks without this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(madeFrom, (QStringList{"InLayout", "Placed"}));
    EXPECT_TRUE(inLayout.isNull());
    EXPECT_TRUE(placed.isNull());
    auto *fromLayout = page.findChild<QLabel *>(QStringLiteral("InLayout"));
    ASSERT_TRUE(fromLayout);
    EXPECT_EQ(layout->indexOf(fromLayout), 0);
    auto *fromGeometry = page.findChild<QLabel *>(QStringLiteral("Placed"));
    ASSERT_TRUE(fromGeometry);
    EXPECT_EQ(fromGeometry->geometry(), QRect(10, 20, 30, 40));
    EXPECT_EQ(unknown->parentWidget(), &page);
    EXPECT_EQ(noFile->parentWidget(), &page);
    // The factory holds a reference to the local madeFrom, so it must not stay registered after
    // the test.
    ZVLinkedView::unregisterController(QStringLiteral("TestPage"));
}

} // namespace
