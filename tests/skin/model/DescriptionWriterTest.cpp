/*
 * Takes a skin description through the model and back out through the writer, and compares the
 * result with what went in. The small builders put together text-valued dictionaries, `fixture`
 * joins them into a whole skin, and `skinObjectFrom` turns such a map into the model the writer
 * reads. Picture names depend on the files in the current skin folder, so the tests that build a
 * model set up a `SkinFolder` first. The remaining tests cover picture naming on its own, the
 * values written for absent sections, and the rule that writing must not change the model.
 */
#include "KeyValueObserving.h"
#include "PropertyList.h"
#include "SkinTestSupport.h"
#include "TextAttributes.h"
#include "ZVSkinEditorSkinFileUtility.h"
#include "ZVSkinPictureNames.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using Names = ZVSkinPictureNames;
using Kind = ZVSkinPictureNames::Kind;
using Writer = ZVSkinEditorSkinFileUtility;

// The values are texts, numbers included, because the writer's output is compared with these maps
// directly. The defaults describe a picture without a stretch area, which is also how the writer
// describes an empty place in a page button layer.
QVariantMap pictureDict(const QString &name, const QString &size, const QString &center = QStringLiteral("0,0,0,0"),
                        const QString &typeH = QStringLiteral("0"), const QString &typeV = QStringLiteral("0"))
{
    return {{QStringLiteral("ImgName"), name},
            {QStringLiteral("ScalSize"), size},
            {QStringLiteral("StretchCenter"), center},
            {QStringLiteral("StretchTypeH"), typeH},
            {QStringLiteral("StretchTypeV"), typeV}};
}

// `Available` is "1" or "0" as text. The color has three channels up to 255 and then an alpha with
// two decimals; an alpha of "1" in place of "1.00" would not match what the writer gives.
QVariantMap shadowDict(const QString &available, const QString &color, const QString &offset, const QString &radius)
{
    return {{QStringLiteral("Available"), available},
            {QStringLiteral("Color"), color},
            {QStringLiteral("Offset"), offset},
            {QStringLiteral("Radius"), radius}};
}

// The writer does not treat a normal and a highlighted style as independent: font name, size and
// style of the highlighted one come from the normal one. Fixtures that should come back unchanged
// must therefore use the same three values for both.
QVariantMap styleDict(const QString &name, const QString &size, const QString &style, const QString &color)
{
    return {{QStringLiteral("FontName"), name},
            {QStringLiteral("FontSize"), size},
            {QStringLiteral("FontStyle"), style},
            {QStringLiteral("FontColor"), color}};
}

// The shadow is fixed to the switched-off one that a layer gets when its description has none, so
// shadows with real values are covered by the trunk image and the text layer instead.
QVariantMap layerDict(const QString &padding, const QString &alignment, const QString &level,
                      const QVariantList &components)
{
    return {{QStringLiteral("Padding"), padding},
            {QStringLiteral("Alignment"), alignment},
            {QStringLiteral("Level"), level},
            {QStringLiteral("Shadow"), shadowDict("0", "0,0,0,1.00", "0,0", "0")},
            {QStringLiteral("Component"), components}};
}

// Gives the four pictures of a page button, numbered from 0: "pageup_" leads to pageup_0.png up to
// pageup_3.png. These names are already canonical, so the writer must leave them as they are.
QVariantList buttonPictures(const QString &prefix)
{
    QVariantList out;
    for (int k = 0; k < 4; ++k)
        out.append(pictureDict(QStringLiteral("%1%2.png").arg(prefix).arg(k), "24,24", "0,0,24,24"));
    return out;
}

// A skin description as the editor writes it: every section, text values throughout. The
// decorative picture "star.png" is the one name that is not canonical.
QVariantMap fixture()
{
    // `Style` and `HotStyle` differ only in color. With another font name, size or style in
    // `HotStyle` the round trip would fail, since the writer replaces those three with the values
    // from `Style`.
    const QVariantMap textLayer{
        {QStringLiteral("Level"), "1"},
        {QStringLiteral("Padding"), "8,10,8,10"},
        {QStringLiteral("Shadow"), shadowDict("1", "0,0,0,0.25", "2,-2", "6")},
        {QStringLiteral("Style"), styleDict("Helvetica", "16", "0|0", "51,51,51,1.00")},
        {QStringLiteral("HotStyle"), styleDict("Helvetica", "16", "0|0", "255,255,255,1.00")},
        {QStringLiteral("HotBgColor"), "0,122,255,1.00"},
        {QStringLiteral("HotBgPadding"), "2,4,2,4"}};
    // The trunk picture has an empty `StretchTypeH` next to a "1", so an empty text is covered as
    // well as a number. Decorative pictures are counted across layers: chars_0.png has index 0,
    // star.png 1, chars_2.png 2 and chars_def.png 3. The last keeps its name because a built-in
    // default is not renumbered.
    const QVariantMap skinInfo{
        {QStringLiteral("TrunkImageInfo"),
         QVariantMap{{QStringLiteral("Level"), "0"},
                     {QStringLiteral("CurOffset"), "3,-4"},
                     {QStringLiteral("Shadow"), shadowDict("1", "0,0,0,0.50", "0,-3", "8")},
                     {QStringLiteral("ImgNode"), pictureDict("skin.png", "200,60", "10,10,180,40", "", "1")}}},
        {QStringLiteral("FontSetting"), textLayer},
        {QStringLiteral("PageUpInfo"), layerDict("4,30,0,0", "13", "2", buttonPictures("pageup_"))},
        {QStringLiteral("PageDownInfo"), layerDict("4,8,0,0", "13", "2", buttonPictures("pagedown_"))},
        {QStringLiteral("Characterization"),
         QVariantList{layerDict("0,0,0,0", "11", "3", {pictureDict("chars_0.png", "16,16")}),
                      layerDict("-5,0,0,12", "33", "4",
                                {pictureDict("star.png", "20,20"), pictureDict("chars_2.png", "8,8")}),
                      layerDict("0,0,0,0", "22", "5", {pictureDict("chars_def.png", "10,10")})}}};
    const QVariantMap growlText = styleDict("DejaVuSans-Bold", "14", "2|0", "217,217,217,1.00");
    // The growl types 0 and 5 and the humming type 2 leave gaps between the filled slots, so the
    // writer has to skip empty slots and still write the right `Type`. The growl state of type 5
    // uses the default picture, whose name must not become growl_5.png.
    const QVariantMap notificationInfo{
        {QStringLiteral("GrowlNotif"),
         QVariantList{QVariantMap{{QStringLiteral("Type"), "0"},
                                  {QStringLiteral("Hidden"), "1"},
                                  {QStringLiteral("TextPos"), "20,17"},
                                  {QStringLiteral("AnimIn"), "101"},
                                  {QStringLiteral("AnimOut"), "102"},
                                  {QStringLiteral("TextAttr"), growlText},
                                  {QStringLiteral("ImgNode"), pictureDict("growl_0.png", "120,40")}},
                      QVariantMap{{QStringLiteral("Type"), "5"},
                                  {QStringLiteral("Hidden"), "1"},
                                  {QStringLiteral("TextPos"), "12,9"},
                                  {QStringLiteral("AnimIn"), "105"},
                                  {QStringLiteral("AnimOut"), "106"},
                                  {QStringLiteral("TextAttr"), growlText},
                                  {QStringLiteral("ImgNode"), pictureDict("growl_def.png", "120,40")}}}},
        {QStringLiteral("HummingNotif"),
         QVariantList{QVariantMap{{QStringLiteral("Type"), "2"},
                                  {QStringLiteral("Hidden"), "0"},
                                  {QStringLiteral("TextPos"), "20,17"},
                                  {QStringLiteral("Offset"), "7,6"},
                                  {QStringLiteral("AnimIn"), "303"},
                                  {QStringLiteral("AnimOut"), "304"},
                                  {QStringLiteral("TextAttr"), styleDict("Helvetica", "12", "0|0", "255,255,255,1.00")},
                                  {QStringLiteral("ImgNode"), pictureDict("humming_2.png", "60,30")}}}},
        {QStringLiteral("BannerNotif"),
         QVariantMap{{QStringLiteral("TitleAttr"), styleDict("DejaVuSans-Bold", "13", "2|0", "0,0,0,1.00")},
                     {QStringLiteral("ContentAttr"), styleDict("Helvetica", "12", "0|0", "80,80,80,1.00")},
                     {QStringLiteral("TitlePos"), "10,8"},
                     {QStringLiteral("ContentPos"), "0,0"},
                     {QStringLiteral("AnimIn"), "201"},
                     {QStringLiteral("AnimOut"), "202"},
                     {QStringLiteral("ImgNode"), pictureDict("banner.png", "300,80", "20,20,260,40", "1", "1")}}},
        {QStringLiteral("AuthorSpecifiedNotification"), "3"}};
    // `MiniumSupportVersion` has to be "2.9" here: the writer puts that value in place of an older
    // one such as "2.5", and the description would not come back unchanged. The non-ASCII texts
    // check that the encoding survives the file.
    return {{QStringLiteral("SkinInfo"), skinInfo},
            {QStringLiteral("NotificationInfo"), notificationInfo},
            {QStringLiteral("AuthorInfo"),
             QVariantMap{{QStringLiteral("AuthorName"), "作者"}, {QStringLiteral("AuthorMail"), "a@example.org"},
                         {QStringLiteral("SinaWeibo"), "w"}, {QStringLiteral("TencentWeibo"), "t"}}},
            {QStringLiteral("AdditionalInfo"),
             QVariantMap{{QStringLiteral("ProtocolVersion"), "1.0.0"}, {QStringLiteral("MiniumSupportVersion"), "2.9"},
                         {QStringLiteral("SkinName"), "测试皮肤"}, {QStringLiteral("SkinVersion"), "1.2"},
                         {QStringLiteral("AssignedSkinID"), "1001"}, {QStringLiteral("TipInformation"), "提示"}}}};
}

// A picture node keeps only file names that exist in the folder, and the writer derives its names
// from those, so a file left out here changes the written description. Some pictures exist in one
// size only, such as humming_2 with just the "@2x" file. The "_def" pictures need no entry because
// built-in defaults are accepted without a file.
const QStringList kFixtureFiles{"skin.png",      "skin@2x.png",     "pageup_0.png",   "pageup_1.png",
                                "pageup_2.png",  "pageup_3.png",    "pagedown_0.png", "pagedown_1.png",
                                "pagedown_2.png", "pagedown_3.png", "chars_0.png",    "star.png",
                                "chars_2.png",   "chars_2@2x.png",  "growl_0.png",    "humming_2@2x.png",
                                "banner.png",    // what a saved package holds for "star.png":
                                "chars_1.png"};

// The nodes find their picture files through the skin folder set at that time. Call this only
// after the `SkinFolder` for the test exists, or names other than the built-in defaults come out
// empty.
QSharedPointer<ZVSKinEditorSkinObject> skinObjectFrom(const QVariantMap &plist)
{
    return QSharedPointer<ZVSKinEditorSkinObject>::create(QSharedPointer<ZVSkinData>::create(plist));
}

// Compares at three points: the written map against the fixture, the model read from it against
// the first model, and a second writing against the first.
TEST(DescriptionWriter, WritesBackWhatItReadsWithCanonicalPictureNames)
{
    skintest::SkinFolder folder(kFixtureFiles);
    const QString path = QDir(folder.path()).filePath(QStringLiteral("skin.plist"));
    // Going through a real file gives the model the value types that the property list reader
    // produces, not the ones of the map built in memory. Without the file nothing below would mean
    // anything, hence the assertion.
    ASSERT_TRUE(PropertyList::write(path, fixture()));
    const QVariantMap read = PropertyList::read(path).toMap();
    const auto skinObject = skinObjectFrom(read);

    // Qt's maps and lists return nested values as copies. Each level is therefore taken out,
    // changed and put back from the innermost outwards; leaving out one of the inserts would lose
    // the new name.
    QVariantMap expected = fixture();
    QVariantMap skinInfo = expected.value(QStringLiteral("SkinInfo")).toMap();
    QVariantList chars = skinInfo.value(QStringLiteral("Characterization")).toList();
    QVariantMap layer = chars.at(1).toMap();
    QVariantList components = layer.value(QStringLiteral("Component")).toList();
    QVariantMap renamed = components.at(0).toMap();
    // One picture in the layer before it and none ahead of it in its own layer give star.png the
    // index 1, and its extension is kept.
    renamed.insert(QStringLiteral("ImgName"), QStringLiteral("chars_1.png"));
    components[0] = renamed;
    layer.insert(QStringLiteral("Component"), components);
    chars[1] = layer;
    skinInfo.insert(QStringLiteral("Characterization"), chars);
    expected.insert(QStringLiteral("SkinInfo"), skinInfo);

    const QVariantMap written = Writer::skinPlist(*skinObject);
    // Comparing a list of differences with an empty list makes a failure print what differs, which
    // is easier to use than two whole maps.
    EXPECT_EQ(skintest::plistDifferences(written, expected), QStringList());

    // Read again, the written description gives the same model; only the renamed picture
    // differs (its file is there under the canonical name).
    const auto reread = skinObjectFrom(PropertyList::readData(PropertyList::toData(written)).toMap());
    // `imgName` comes from the description and `seNormalImageName` from the file found for it, so
    // one renaming shows up twice. The "@2x" name is not in the list because the folder has no
    // such file for star or chars_1, which leaves it empty in both models.
    EXPECT_EQ(skintest::modelDifferences(skinObject.data(), reread.data()),
              QStringList({"skinData.candViewNode.charNodesArr[1].imageNodes[0].imgName",
                           "skinData.candViewNode.charNodesArr[1].imageNodes[0].seNormalImageName"}));
    // Canonical names must map to themselves. If they did not, each saving of a skin would rename
    // its pictures again.
    EXPECT_EQ(skintest::plistDifferences(Writer::skinPlist(*reread), written), QStringList());
}

struct NameCase
{
    // Decides the stem of the name, for example "growl_" or "chars_", and what is returned when
    // the node has no picture.
    Kind kind;
    // Is -1 for the background and the banner, whose names carry no number.
    int index;
    // Either of the two names may be empty, as for a picture that exists in one size only.
    QString normal;
    QString retina;
    // Stays empty for a page button without a picture, while a background or growl without one
    // gets its default name.
    QString expected;
};

class CanonicalNames : public testing::TestWithParam<NameCase>
{
};

// The names are set on the node directly, which bypasses the search for files, so these cases need
// no skin folder.
TEST_P(CanonicalNames, ComeFromTheFirstUsableNameOrTheDefault)
{
    const NameCase &c = GetParam();
    ZVImageNode node;
    node.setSeNormalImageName(c.normal);
    node.setSeRetinaImageName(c.retina);
    EXPECT_EQ(Names::imageName(c.kind, c.index, &node), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CanonicalNames,
    testing::Values(NameCase{Kind::Background, -1, "1699.5.png", "1699.5@2x.png", "skin.png"},
                    NameCase{Kind::Background, -1, "skin_def.png", "skin_def@2x.png", "skin_def.png"},
                    NameCase{Kind::Background, -1, "", "", "skin_def.png"},
                    // A default 1x picture with a custom "@2x" one takes the latter's extension.
                    NameCase{Kind::Growl, 2, "growl_def.png", "a.png", "growl_2.png"},
                    NameCase{Kind::Growl, 3, "", "", "growl_def.png"},
                    NameCase{Kind::Humming, 4, "", "a@2x.gif", "humming_4.gif"},
                    NameCase{Kind::Humming, 1, "noextension", "", "humming_1"},
                    NameCase{Kind::PageUp, 1, "p.jpg", "", "pageup_1.jpg"},
                    NameCase{Kind::PageUp, 2, "", "", ""},
                    NameCase{Kind::PageDown, 0, "", "x@2x.gif", "pagedown_0.gif"},
                    NameCase{Kind::Decorative, 5, "c.png", "", "chars_5.png"},
                    NameCase{Kind::Decorative, 0, "chars_def.png", "chars_def@2x.png", "chars_def.png"},
                    NameCase{Kind::Banner, -1, "b.jpeg", "", "banner.jpeg"}));

TEST(DescriptionWriter, DecorativePictureNamesNeverCollide)
{
    skintest::SkinFolder folder({"a.png", "b.png", "c.png", "d.png"});
    // Two layers with two pictures each. Numbering that started again in each layer would give
    // chars_0.png and chars_1.png twice, and one picture would overwrite another.
    const QVariantMap plist{
        {QStringLiteral("SkinInfo"),
         QVariantMap{{QStringLiteral("Characterization"),
                      QVariantList{layerDict("0,0,0,0", "11", "0", {pictureDict("a.png", "1,1"), pictureDict("b.png", "1,1")}),
                                   layerDict("0,0,0,0", "11", "1",
                                             {pictureDict("c.png", "1,1"), pictureDict("d.png", "1,1")})}}}}};
    const auto skinObject = skinObjectFrom(plist);
    QStringList written;
    // Collects the names in the order of layers and of pictures within them, which is the order
    // the numbers must follow.
    for (const QVariant &layer : Writer::characterization(*skinObject->skinData()).toList()) {
        for (const QVariant &picture : layer.toMap().value(QStringLiteral("Component")).toList())
            written.append(picture.toMap().value(QStringLiteral("ImgName")).toString());
    }
    EXPECT_EQ(written, QStringList({"chars_0.png", "chars_1.png", "chars_2.png", "chars_3.png"}));

    // The package writer's list of pictures uses the same indexes.
    QStringList listed;
    // If the two sides counted differently, the description would name a file that the package
    // holds under another name. Comparing the whole lists works because this skin has no pictures
    // besides the decorative ones.
    for (const Names::Picture &picture : Names::pictures(*skinObject->skinData()))
        listed.append(Names::imageName(picture.kind, picture.index, picture.node.data()));
    EXPECT_EQ(listed, written);
}

// Covers two kinds of absence that give different output: a section with no node at all, and a
// node that exists but has nothing in it.
TEST(DescriptionWriter, MissingPartsAreWrittenAsPlaceholdersAndZeroValues)
{
    skintest::SkinFolder folder;
    // An empty `PageUpInfo` still creates a node, whereas the absent `PageDownInfo` leaves none.
    // The growl state has only its type, so its other values are defaults.
    const auto skinObject = skinObjectFrom(QVariantMap{
        {QStringLiteral("SkinInfo"), QVariantMap{{QStringLiteral("PageUpInfo"), QVariantMap()}}},
        {QStringLiteral("NotificationInfo"),
         QVariantMap{{QStringLiteral("GrowlNotif"), QVariantList{QVariantMap{{QStringLiteral("Type"), "1"}}}}}}});
    const ZVSkinData &skin = *skinObject->skinData();
    // A layer read without components already holds four placeholder nodes. Removing them forces
    // the writer to supply the four itself.
    skin.candViewNode()->pageUpNode()->setImageNodes({});

    const QVariantMap placeholder = pictureDict("", "0,0");
    const QVariantList placeholders{placeholder, placeholder, placeholder, placeholder};
    const QVariantMap pageDown = Writer::pageDownInfo(skin);
    // Without a node the plain values are empty texts, but the shadow is switched on with radius
    // 5. That differs from the page-up case below, where the node exists and its own switched-off
    // shadow is written.
    EXPECT_EQ(pageDown, (QVariantMap{{QStringLiteral("Padding"), ""},
                                     {QStringLiteral("Alignment"), ""},
                                     {QStringLiteral("Level"), ""},
                                     {QStringLiteral("Shadow"), shadowDict("1", "0,0,0,1.00", "0,0", "5")},
                                     {QStringLiteral("Component"), placeholders}}));
    const QVariantMap pageUp = Writer::pageUpInfo(skin);
    EXPECT_EQ(pageUp.value(QStringLiteral("Component")).toList(), placeholders);
    EXPECT_EQ(pageUp.value(QStringLiteral("Shadow")).toMap(), shadowDict("0", "0,0,0,1.00", "0,0", "0"));

    // The trunk image is written even when the skin has none, with the default picture name. Its
    // stretch types are empty here, not "0" as in the button placeholders.
    EXPECT_EQ(Writer::trunkImageInfo(skin),
              (QVariantMap{{QStringLiteral("Level"), "0"},
                           {QStringLiteral("CurOffset"), "0,0"},
                           {QStringLiteral("Shadow"), shadowDict("0", "0,0,0,1.00", "0,0", "0")},
                           {QStringLiteral("ImgNode"), pictureDict("skin_def.png", "0,0", "0,0,0,0", "", "")}}));
    // An invalid value stands for a section that has nothing to write. Decorations behave
    // differently and give an empty list.
    EXPECT_FALSE(Writer::fontSetting(skin).isValid());
    EXPECT_EQ(Writer::characterization(skin).toList(), QVariantList());
    EXPECT_FALSE(Writer::bannerNotif(skin).isValid());
    // The seven empty slots must not turn into entries, so exactly one remains. The size is
    // asserted because `at(0)` on an empty list is not allowed.
    const QVariantList growl = Writer::growlNotif(skin, false);
    ASSERT_EQ(growl.size(), 1);
    EXPECT_EQ(growl.at(0).toMap().value(QStringLiteral("ImgNode")).toMap().value(QStringLiteral("ImgName")),
              QVariant(QStringLiteral("growl_def.png")));

    const QVariantMap plist = Writer::skinPlist(*skinObject);
    // These two sections are left out altogether when the model has no data for them, not written
    // as empty dictionaries.
    EXPECT_FALSE(plist.contains(QStringLiteral("AuthorInfo")));
    EXPECT_FALSE(plist.contains(QStringLiteral("AdditionalInfo")));
    EXPECT_EQ(plist.value(QStringLiteral("NotificationInfo")).toMap().value(QStringLiteral("AuthorSpecifiedNotification")),
              QVariant(QStringLiteral("0")));
}

// The writer adjusts the highlighted style and the supported version on the way out. This test
// shows both changes in the output and checks that neither reaches the model.
TEST(DescriptionWriter, WritesFromCopiesAndLeavesTheModelAsItWas)
{
    skintest::SkinFolder folder;
    const QVariantMap plist{
        {QStringLiteral("SkinInfo"),
         QVariantMap{{QStringLiteral("FontSetting"),
                      QVariantMap{{QStringLiteral("Style"), styleDict("DejaVuSans", "18", "0|0", "0,0,0,1.00")},
                                  {QStringLiteral("HotStyle"), styleDict("DejaVuSans-Bold", "12", "2|0", "255,0,0,1.00")}}}}},
        {QStringLiteral("AdditionalInfo"), QVariantMap{{QStringLiteral("MiniumSupportVersion"), "2.5"}}}};
    const auto skinObject = skinObjectFrom(plist);
    const ZVSkinData &skin = *skinObject->skinData();
    // Both maps are values of their own, so a later change in the model cannot alter them and hide
    // itself from the comparison at the end.
    const QVariantMap hotStyle = skin.candViewNode()->candLayerNode()->hotStyle();
    const QVariantMap additional = skin.additInfo()->toMap();

    // Counting reports also catches a writer that changes the model and then restores it, which
    // comparing values before and after would miss.
    int reports = 0;
    const KVObservation styleObservation = kvo::observe(skin.candViewNode()->candLayerNode().data(),
                                                        QStringLiteral("hotStyle"), KVONew, [&](const KVChange &) { ++reports; });
    const KVObservation infoObservation = kvo::observe(skin.additInfo().data(), QStringLiteral("MiniumSupportVersion"),
                                                       KVONew, [&](const KVChange &) { ++reports; });
    const QVariantMap written = Writer::skinPlist(*skinObject);

    const QVariantMap font = written.value(QStringLiteral("SkinInfo")).toMap().value(QStringLiteral("FontSetting")).toMap();
    const QVariantMap hot = font.value(QStringLiteral("HotStyle")).toMap();
    // Name, size and style follow `Style`, so 12 becomes 18 and "2|0" becomes "0|0". The color
    // stays the highlighted style's own.
    EXPECT_EQ(hot.value(QStringLiteral("FontName")), font.value(QStringLiteral("Style")).toMap().value(QStringLiteral("FontName")));
    EXPECT_EQ(hot.value(QStringLiteral("FontSize")), QVariant(QStringLiteral("18")));
    EXPECT_EQ(hot.value(QStringLiteral("FontStyle")), QVariant(QStringLiteral("0|0")));
    EXPECT_EQ(hot.value(QStringLiteral("FontColor")), QVariant(QStringLiteral("255,0,0,1.00")));
    EXPECT_EQ(written.value(QStringLiteral("AdditionalInfo")).toMap().value(QStringLiteral("MiniumSupportVersion")),
              QVariant(QStringLiteral("2.9")));

    // Zero also confirms that registering the two observers does not itself count as a report.
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(value::isEqual(skin.candViewNode()->candLayerNode()->hotStyle(), hotStyle));
    EXPECT_EQ(skin.additInfo()->toMap(), additional);
}

} // namespace
