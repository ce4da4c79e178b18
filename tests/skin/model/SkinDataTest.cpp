/*
 * Checks how a whole skin is assembled from its description: states go into slots by type,
 * information sections are kept, and missing sections give no node. The skin object built on top
 * takes its two text switches from the states in slot zero. The last test covers the shared path
 * helper that answers whether a file exists in the current skin folder.
 */
#include "SkinTestSupport.h"
#include "ZVSKinEditorSkinObject.h"
#include "ZVSkinPathHelper.h"

#include <gtest/gtest.h>

namespace {

// An invalid `type` leaves the key out, so a state without a type can be tested too. The type may
// be a number or a text.
QVariantMap state(const QVariant &type, const QString &textPos, bool hidden = false)
{
    QVariantMap dict{{QStringLiteral("TextPos"), textPos}, {QStringLiteral("Hidden"), hidden ? "1" : "0"}};
    if (type.isValid())
        dict.insert(QStringLiteral("Type"), type);
    return dict;
}

QVariantMap withStates(const QVariantList &growl, const QVariantList &humming = {})
{
    return {{QStringLiteral("NotificationInfo"),
             QVariantMap{{QStringLiteral("GrowlNotif"), growl}, {QStringLiteral("HummingNotif"), humming}}}};
}

TEST(SkinData, PlacesEachStateInTheSlotOfItsType)
{
    // The text "3" and the number 3 mean the same slot, and the later state replaces the earlier
    // one, so "2,2" remains. Types 9 and -1 lie outside the eight slots, one state has no type,
    // and the last entry is no dictionary; all four are dropped.
    const ZVSkinData skin(withStates({state(QStringLiteral("3"), "1,1"), state(3, "2,2"), state(9, "3,3"),
                                      state(-1, "4,4"), state(QVariant(), "5,5"), QStringLiteral("a string")},
                                     {state(0, "6,6")}));
    ASSERT_EQ(skin.growlArr().size(), 8);
    ASSERT_EQ(skin.hummingArr().size(), 8);
    // Empty slots hold a null value, so the array keeps its eight places and an index is still the
    // type.
    for (int slot = 0; slot < 8; ++slot) {
        EXPECT_EQ(value::isNull(skin.growlArr().at(slot)), slot != 3) << slot;
        EXPECT_EQ(value::isNull(skin.hummingArr().at(slot)), slot != 0) << slot;
    }
    ASSERT_TRUE(skin.growlState(3));
    EXPECT_EQ(skin.growlState(3)->textPos(), (Point{2, 2}));
    EXPECT_EQ(skin.growlState(3)->type(), 3);
    ASSERT_TRUE(skin.hummingState(0));
    // An index past the last slot gives a null pointer and does not have to be checked by the
    // caller.
    EXPECT_FALSE(skin.growlState(8));
}

// The slot arrays exist even without a notification section, which lets callers go through all
// eight without asking first.
TEST(SkinData, MissingSectionsGiveEmptySlotsAndNoNodes)
{
    const ZVSkinData skin{QVariantMap{}};
    EXPECT_FALSE(skin.candViewNode());
    EXPECT_FALSE(skin.bannerNode());
    EXPECT_FALSE(skin.additInfo());
    EXPECT_FALSE(skin.authorInfo());
    EXPECT_EQ(skin.defaultNotification(), 0u);
    for (int slot = 0; slot < 8; ++slot) {
        EXPECT_TRUE(value::isNull(skin.growlArr().at(slot)));
        EXPECT_TRUE(value::isNull(skin.hummingArr().at(slot)));
    }
}

TEST(SkinData, KeepsTheInformationSectionsAndGivesAMissingSkinVersion)
{
    const ZVSkinData skin(QVariantMap{
        {QStringLiteral("AdditionalInfo"), QVariantMap{{QStringLiteral("ProtocolVersion"), QStringLiteral("1.0.0")}}},
        {QStringLiteral("AuthorInfo"), QVariantMap{{QStringLiteral("AuthorName"), QStringLiteral("某人")}}},
        {QStringLiteral("NotificationInfo"),
         QVariantMap{{QStringLiteral("AuthorSpecifiedNotification"), QStringLiteral("4")}}}});
    // The missing `SkinVersion` is added as an empty text and the other entry is left alone. A
    // version that is present is kept, as the second skin below shows.
    EXPECT_EQ(skin.additInfo()->toMap(), (QVariantMap{{QStringLiteral("ProtocolVersion"), QStringLiteral("1.0.0")},
                                                      {QStringLiteral("SkinVersion"), QStringLiteral("")}}));
    EXPECT_EQ(skin.authorInfo()->value(QStringLiteral("AuthorName")).toString(), QStringLiteral("某人"));
    EXPECT_EQ(skin.defaultNotification(), 4u);

    const ZVSkinData versioned(QVariantMap{
        {QStringLiteral("AdditionalInfo"), QVariantMap{{QStringLiteral("SkinVersion"), QStringLiteral("1.2")}}}});
    EXPECT_EQ(versioned.additInfo()->value(QStringLiteral("SkinVersion")).toString(), QStringLiteral("1.2"));
}

// In the first skin only slot one is hidden, and the switch stays off. In the second, slot zero is
// hidden and slot one is not, and the switch is on.
TEST(SkinObject, SwitchesStartFromTheStatesInSlotZero)
{
    const auto slotOneHidden = QSharedPointer<ZVSkinData>::create(withStates({state(1, "0,0", true)}));
    EXPECT_FALSE(ZVSKinEditorSkinObject(slotOneHidden).growlTextHidden());

    const auto slotZeroHidden = QSharedPointer<ZVSkinData>::create(
        withStates({state(0, "0,0", true), state(1, "0,0", false)}, {state(0, "0,0", true)}));
    const ZVSKinEditorSkinObject object(slotZeroHidden);
    EXPECT_TRUE(object.growlTextHidden());
    EXPECT_TRUE(object.hummingTextHidden());
    EXPECT_EQ(object.skinData(), slotZeroHidden);
}

TEST(SkinPathHelper, AnswersForTheFolderSetLast)
{
    // The helper is one object shared by the whole process, so the path is cleared first to be
    // independent of earlier tests.
    ZVSkinPathHelper &helper = ZVSkinPathHelper::defaultHelper();
    helper.setPathToSkin(QString());
    EXPECT_FALSE(helper.fileExistInSkin(QStringLiteral("a.png")));
    {
        skintest::SkinFolder first({"a.png"});
        EXPECT_TRUE(helper.fileExistInSkin(QStringLiteral("a.png")));
        EXPECT_FALSE(helper.fileExistInSkin(QStringLiteral("b.png")));
        // The first folder still exists here, so a.png is refused because the path has moved on
        // and not because the file is gone.
        skintest::SkinFolder second({"b.png"});
        EXPECT_FALSE(helper.fileExistInSkin(QStringLiteral("a.png")));
        EXPECT_TRUE(helper.fileExistInSkin(QStringLiteral("b.png")));
    }
    // With both folders out of scope, no answer from the second one may linger.
    EXPECT_FALSE(helper.fileExistInSkin(QStringLiteral("b.png")));
}

} // namespace
