/*
 * Builds single model nodes from small dictionaries and checks what they make of good, missing and
 * wrongly typed values. Picture nodes also depend on the files in the current skin folder, so
 * those tests create a `SkinFolder` before the node. Layers, the candidate window and the
 * notification nodes are checked for their defaults, for which sections create child nodes, and
 * for how copies share them.
 */
#include "SkinTestSupport.h"
#include "TextAttributes.h"
#include "ZVBannerNode.h"
#include "ZVCandViewNode.h"
#include "ZVHummingStateNode.h"
#include "ZVSkinData.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using skintest::SkinFolder;

struct NameCase
{
    // A variant and not a text, so that a value of the wrong type can be tried: the number 7 must
    // read as no name.
    QVariant imgName;
    QStringList files;
    // The name as the node keeps it. It survives when no file exists, unlike the two names below,
    // which are then empty.
    QString imgNameRead;
    QString normal;
    QString retina;
};

class PictureNames : public testing::TestWithParam<NameCase>
{
};

// Runs each case twice, on a node by itself and on the trunk picture of a whole skin, because the
// two find their files in different ways and must agree.
TEST_P(PictureNames, KeepOnlyTheFileNamesThatExistInTheSkinFolder)
{
    const NameCase &c = GetParam();
    SkinFolder folder(c.files);
    const QVariantMap picture{{QStringLiteral("ImgName"), c.imgName}};
    const ZVImageNode node(picture);
    EXPECT_EQ(node.imgName(), c.imgNameRead);
    EXPECT_EQ(node.seNormalImageName(), c.normal);
    EXPECT_EQ(node.seRetinaImageName(), c.retina);

    // A whole skin looks its names up in one reading of the folder, with the same answers.
    const ZVSkinData skin(QVariantMap{
        {QStringLiteral("SkinInfo"),
         QVariantMap{{QStringLiteral("TrunkImageInfo"), QVariantMap{{QStringLiteral("ImgNode"), picture}}}}}});
    const ZVImageNode &inSkin = *skin.candViewNode()->bgNode()->imgNode();
    EXPECT_EQ(inSkin.seNormalImageName(), c.normal);
    EXPECT_EQ(inSkin.seRetinaImageName(), c.retina);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureNames,
    testing::Values(NameCase{"a.png", {"a.png", "a@2x.png"}, "a.png", "a.png", "a@2x.png"},
                    NameCase{"a.png", {"a@2x.png"}, "a.png", "", "a@2x.png"},
                    NameCase{"a.png", {}, "a.png", "", ""},
                    // A built-in default picture is taken without looking for its files.
                    NameCase{"chars_def.png", {}, "chars_def.png", "chars_def.png", "chars_def@2x.png"},
                    // Only the final extension is the extension.
                    NameCase{"a.png.png", {"a.png.png", "a.png@2x.png"}, "a.png.png", "a.png.png", "a.png@2x.png"},
                    NameCase{"x.pngy.png", {"x.pngy@2x.png"}, "x.pngy.png", "", "x.pngy@2x.png"},
                    NameCase{"name", {"name", "name@2x"}, "name", "name", "name@2x"},
                    NameCase{"", {}, "", "", ""}, NameCase{QVariant(7), {}, "", "", ""}));

// A name must be a plain file name within the folder. Here even `imgName` is emptied, while a
// plain name whose file is missing keeps it.
TEST(PictureNames, NamesThatLeaveTheSkinFolderAreNoPicture)
{
    SkinFolder folder({"inside.png"});
    QDir(folder.path()).mkdir(QStringLiteral("sub"));
    // This file and inside.png really exist, so "sub/a.png" and the absolute path are refused for
    // their form and not because nothing was found.
    skintest::touch(folder.path() + QStringLiteral("/sub"), {"a.png"});
    const QString outside = QDir(folder.path()).filePath(QStringLiteral("inside.png"));
    for (const QString &name : {QStringLiteral("../inside.png"), QStringLiteral("sub/a.png"), outside,
                                QStringLiteral("."), QStringLiteral(".."), QStringLiteral("sub\\a.png")}) {
        const ZVImageNode node(QVariantMap{{QStringLiteral("ImgName"), name}});
        EXPECT_TRUE(node.imgName().isEmpty()) << name.toStdString();
        EXPECT_TRUE(node.seNormalImageName().isEmpty()) << name.toStdString();
        EXPECT_TRUE(node.seRetinaImageName().isEmpty()) << name.toStdString();
    }
}

QVariantMap picture(const QString &name)
{
    return {{QStringLiteral("ImgName"), name}, {QStringLiteral("ScalSize"), QStringLiteral("30,20")}};
}

// Each dictionary overwrites the flag, so order matters: "a.png" followed by an empty name gives
// true, an empty name followed by "abcd.png" gives false. Entries that are not dictionaries
// neither count as pictures nor touch the flag. If no dictionary remains, the flag is false and
// the layer has four placeholders.
TEST(ImageLayer, TheLastDictionaryComponentDecidesIsDefaultImg)
{
    const struct
    {
        QVariantList components;
        bool isDefault;
        int pictures;
    } cases[] = {{{picture("a.png"), picture("")}, true, 2},
                 {{picture(""), picture("abcd.png")}, false, 2},
                 {{picture("a.b")}, true, 1},
                 {{picture("a.b"), QStringLiteral("not a picture")}, true, 1},
                 {{QStringLiteral("not a picture")}, false, 4},
                 {{}, false, 4}};
    for (const auto &c : cases) {
        const ZVImageLayerNode layer(QVariantMap{{QStringLiteral("Component"), c.components}});
        EXPECT_EQ(layer.isDefaultImg(), c.isDefault);
        EXPECT_EQ(layer.imageNodes().size(), c.pictures);
    }
}

TEST(ImageLayer, WithoutComponentsHoldsFourPlaceholdersAndAlwaysAShadow)
{
    // The alignment is given as text and the level as a number; both must read as integers.
    const ZVImageLayerNode layer(QVariantMap{{QStringLiteral("Alignment"), QStringLiteral("22")},
                                             {QStringLiteral("Level"), 3},
                                             {QStringLiteral("Padding"), QStringLiteral("1,2,3,4")}});
    EXPECT_EQ(layer.align(), 22);
    EXPECT_EQ(layer.level(), 3);
    EXPECT_EQ(layer.padding()->dStr(), QStringLiteral("1,2,3,4"));
    ASSERT_EQ(layer.imageNodes().size(), 4);
    for (const auto &node : layer.imageNodes()) {
        EXPECT_TRUE(node->imgName().isEmpty());
        EXPECT_EQ(node->scalSize(), Size{});
    }
    // A layer read from a dictionary gets a shadow even if none is described, so callers can use
    // it without a null check. That does not hold for a layer made with the default constructor,
    // as checked below.
    ASSERT_TRUE(layer.shadowNode());
    EXPECT_FALSE(layer.shadowNode()->available());
    EXPECT_EQ(layer.shadowNode()->radius(), 0);
    EXPECT_EQ(layer.shadowNode()->offset(), Point{});
    EXPECT_EQ(layer.shadowNode()->color(), Color::calibratedRGB(0, 0, 0, 1));

    // A padding that is not a text is no padding; a layer made in code has no shadow.
    EXPECT_FALSE(ZVImageLayerNode(QVariantMap{{QStringLiteral("Padding"), 5}}).padding());
    EXPECT_FALSE(ZVImageLayerNode().shadowNode());
    EXPECT_TRUE(ZVImageLayerNode().imageNodes().isEmpty());
}

// Numbers and texts are both accepted. " +007" is true in spite of the blank, the sign and the
// leading zeros, while a missing value or one of an unsuitable type is false.
TEST(Flags, ReadNumbersAndTexts)
{
    const struct
    {
        QVariant hidden;
        bool expected;
    } cases[] = {{1, true}, {QStringLiteral("1"), true}, {QStringLiteral("YES"), true}, {QStringLiteral("true"), true},
                 {QStringLiteral(" +007"), true}, {0, false}, {QStringLiteral("0"), false}, {QStringLiteral("NO"), false},
                 {QVariant(), false}, {QVariantMap(), false}};
    for (const auto &c : cases)
        EXPECT_EQ(ZVGrowlStateNode(QVariantMap{{QStringLiteral("Hidden"), c.hidden}}).textHidden(), c.expected)
            << value::describe(c.hidden).toStdString();
}

// What counts is whether the value is a dictionary, not whether it has content: an empty
// `PageUpInfo` creates a node, a text for `TrunkImageInfo` does not. In the decorations a text is
// passed over without leaving a gap, so three entries give two layers with levels 5 and 6.
TEST(CandidateWindow, BuildsTheSectionsThatAreDictionaries)
{
    const ZVCandViewNode empty{QVariantMap()};
    EXPECT_FALSE(empty.bgNode());
    EXPECT_FALSE(empty.candLayerNode());
    EXPECT_FALSE(empty.pageUpNode());
    EXPECT_FALSE(empty.pageDownNode());
    EXPECT_TRUE(empty.charNodesArr().isEmpty());

    const ZVCandViewNode node(QVariantMap{
        {QStringLiteral("TrunkImageInfo"), QStringLiteral("not a dictionary")},
        {QStringLiteral("PageUpInfo"), QVariantMap()},
        {QStringLiteral("Characterization"),
         QVariantList{QStringLiteral("skipped"), QVariantMap{{QStringLiteral("Level"), 5}},
                      QVariantMap{{QStringLiteral("Level"), 6}}}}});
    EXPECT_FALSE(node.bgNode());
    EXPECT_TRUE(node.pageUpNode());
    ASSERT_EQ(node.charNodesArr().size(), 2);
    EXPECT_EQ(node.charNodesArr().at(0)->level(), 5);
    EXPECT_EQ(node.charNodesArr().at(1)->level(), 6);
}

// The copy is a new object that points to the same child nodes. A change to a child through one of
// them is therefore seen through the other.
TEST(CandidateWindow, ACopySharesItsChildren)
{
    auto node = QSharedPointer<ZVCandViewNode>::create(
        QVariantMap{{QStringLiteral("TrunkImageInfo"), QVariantMap{{QStringLiteral("Level"), 1}}}});
    const auto copy = node->copy();
    EXPECT_NE(copy, node);
    copy->bgNode()->setLevel(9);
    EXPECT_EQ(node->bgNode()->level(), 9);

    const auto layer = QSharedPointer<ZVImageLayerNode>::create();
    node->addCharNode(layer);
    node->addCharNode(QSharedPointer<ZVImageLayerNode>::create());
    // Removal goes by identity. A newly made layer with the same content is not in the list, so
    // both entries stay.
    node->removeCharNode(QSharedPointer<ZVImageLayerNode>::create());
    ASSERT_EQ(node->charNodesArr().size(), 2);
    node->removeCharNode(layer);
    ASSERT_EQ(node->charNodesArr().size(), 1);
    EXPECT_NE(node->charNodesArr().first(), layer);
}

// An empty dictionary gives usable defaults, and they differ by kind: growl text is grey, humming
// text is white.
TEST(NotificationNodes, DefaultsFollowTheirValueTypes)
{
    // Channels given as 0 to 255 in a description become fractions of 1 in the model, so 217 is
    // 217/255.
    const Color grey = Color::calibratedRGB(217 / 255.0, 217 / 255.0, 217 / 255.0, 1);
    const ZVGrowlStateNode growl{QVariantMap()};
    EXPECT_EQ(growl.textPos(), (Point{20, 17}));
    EXPECT_EQ(growl.textAttrDict().value(TextAttributes::foregroundColor).value<Color>(), grey);

    const ZVHummingStateNode humming{QVariantMap()};
    EXPECT_EQ(humming.cursorOffset(), (Point{7, 6}));
    EXPECT_EQ(humming.textPos(), (Point{20, 17}));
    EXPECT_EQ(humming.textAttrDict().value(TextAttributes::foregroundColor).value<Color>(),
              Color::calibratedRGB(1, 1, 1, 1));

    // "5" has only one of the two numbers a position needs, so the result is `Point{}` and not a
    // point with x set to 5.
    const ZVBannerNode banner(QVariantMap{{QStringLiteral("TitlePos"), QStringLiteral("5")},
                                          {QStringLiteral("ContentPos"), QStringLiteral("3,4")}});
    EXPECT_EQ(banner.titlePos(), Point{});
    EXPECT_EQ(banner.contentPos(), (Point{3, 4}));
    EXPECT_EQ(banner.titleAttrDict().value(TextAttributes::foregroundColor).value<Color>(), grey);
    EXPECT_FALSE(banner.bgImg());
}

} // namespace
