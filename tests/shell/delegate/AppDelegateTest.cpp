/*
 * Checks that an observer on a long key path, from the shared delegate down to one node's level,
 * stays attached when the whole skin is replaced, and that the delegate's other properties answer
 * by key. A helper builds skins with a known level, so the list of reported values shows which
 * skin each report came from.
 */
#include "KeyValueCoding.h"
#include "KeyValueObserving.h"
#include "ZVAppDelegate.h"

#include <gtest/gtest.h>

namespace {

QSharedPointer<ZVSKinEditorSkinObject> skinWithLevel(int level)
{
    const QVariantMap plist{{QStringLiteral("SkinInfo"),
                             QVariantMap{{QStringLiteral("TrunkImageInfo"), QVariantMap{{QStringLiteral("Level"), level}}}}}};
    return QSharedPointer<ZVSKinEditorSkinObject>::create(QSharedPointer<ZVSkinData>::create(plist));
}

TEST(AppDelegate, PagesFollowTheOpenSkinByKeyPath)
{
    ZVAppDelegate *delegate = ZVAppDelegate::sharedDelegate();
    delegate->setSkinObject(skinWithLevel(1));
    QVariantList seen;
    // The initial option reports level 1 at once, replacing the skin reports 2, and the edit
    // inside the new skin reports 3. That last value would be missing if the observer were still
    // tied to the old nodes.
    const KVObservation observation =
        kvo::observe(delegate, QStringLiteral("skinObject.skinData.candViewNode.bgNode.level"), KVONew | KVOInitial,
                     [&](const KVChange &change) { seen.append(change.newValue); });

    const auto next = skinWithLevel(2);
    delegate->setSkinObject(next);
    next->skinData()->candViewNode()->bgNode()->setLevel(3);
    EXPECT_EQ(seen, (QVariantList{1, 2, 3}));

    // The picture source and the work folder are reachable and observable by key too.
    auto loader = QSharedPointer<ZVSkinEditorSourceLoader>::create();
    int reports = 0;
    const KVObservation loaderObservation =
        kvo::observe(delegate, QStringLiteral("srcLoader"), KVONew, [&](const KVChange &) { ++reports; });
    delegate->setSrcLoader(loader);
    ASSERT_TRUE(kvc::setValueForKey(delegate, QStringLiteral("sourceTmpPath"), QStringLiteral("/work/")));
    EXPECT_EQ(reports, 1);
    // Comparing raw pointers shows that the key yields the very loader that was set.
    EXPECT_EQ(kvc::objectFromVariant(kvc::valueForKey(delegate, QStringLiteral("srcLoader"))), loader.data());
    EXPECT_EQ(delegate->sourceTmpPath(), QStringLiteral("/work/"));
}

} // namespace
