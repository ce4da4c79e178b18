#include "PackageTestSupport.h"

#include "PropertyList.h"
#include "TempRoot.h"
#include "ZVSkinEditorSkinFileUtility.h"
#include "ZVSkinFileErrors.h"
#include "ZVSkinPathHelper.h"
#include "ZVUndoStack.h"
#include "ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Utility = ZVSkinEditorSkinFileUtility;
using packagetest::readBytes;
using packagetest::writeBytes;

// The values in these builders are text, numbers included, as in the description itself. The two
// stretch types differ, so a save that mixed them up would show in the round trip.
QVariantMap picture(const QString &name)
{
    return {{QStringLiteral("ImgName"), name},
            {QStringLiteral("ScalSize"), QStringLiteral("24,24")},
            {QStringLiteral("StretchCenter"), QStringLiteral("4,4,16,16")},
            {QStringLiteral("StretchTypeH"), QStringLiteral("1")},
            {QStringLiteral("StretchTypeV"), QStringLiteral("2")}};
}

QVariantMap shadow()
{
    return {{QStringLiteral("Available"), QStringLiteral("1")},
            {QStringLiteral("Color"), QStringLiteral("0,0,0,0.25")},
            {QStringLiteral("Offset"), QStringLiteral("0,-2")},
            {QStringLiteral("Radius"), QStringLiteral("4")}};
}

// The position of a name in the list matters for page up and page down: the third picture of page
// up is gathered as "pageup_2".
QVariantMap layer(const QString &level, const QStringList &pictures)
{
    QVariantList components;
    for (const QString &name : pictures)
        components.append(picture(name));
    return {{QStringLiteral("Padding"), QStringLiteral("1,2,3,4")},
            {QStringLiteral("Alignment"), QStringLiteral("22")},
            {QStringLiteral("Level"), level},
            {QStringLiteral("Shadow"), shadow()},
            {QStringLiteral("Component"), components}};
}

QVariantMap style(const QString &color)
{
    return {{QStringLiteral("FontName"), QStringLiteral("Helvetica")},
            {QStringLiteral("FontSize"), QStringLiteral("16")},
            {QStringLiteral("FontStyle"), QStringLiteral("0|0")},
            {QStringLiteral("FontColor"), color}};
}

// The type, not the place in the list, ends up in the gathered name: the second growl state has
// type 5, and its picture becomes "growl_5.png".
QVariantMap state(int type, const QString &hidden, const QString &name)
{
    return {{QStringLiteral("Type"), QString::number(type)},
            {QStringLiteral("Hidden"), hidden},
            {QStringLiteral("TextPos"), QStringLiteral("20,17")},
            {QStringLiteral("Offset"), QStringLiteral("7,6")},
            {QStringLiteral("AnimIn"), QStringLiteral("303")},
            {QStringLiteral("AnimOut"), QStringLiteral("304")},
            {QStringLiteral("TextAttr"), style(QStringLiteral("255,255,255,1.00"))},
            {QStringLiteral("ImgNode"), picture(name)}};
}

QVariantMap additionalInfo()
{
    return {{QStringLiteral("ProtocolVersion"), QStringLiteral("1.0.0")},
            {QStringLiteral("MiniumSupportVersion"), QStringLiteral("2.9")},
            {QStringLiteral("SkinName"), QStringLiteral("测试皮肤")},
            {QStringLiteral("SkinVersion"), QStringLiteral("1.0")}};
}

// A skin with every kind of picture, named as imported pictures are (by time), some with an
// "@2x" twin; a built-in decorative picture and an unused imported picture besides.
QVariantMap fullSkin()
{
    // Character pictures are numbered through all layers together. The first layer gives chars_0
    // and chars_1, and the only picture of the second becomes chars_2. The "chars_def.png" of the
    // third layer keeps its name and takes no file.
    const QVariantMap skinInfo{
        {QStringLiteral("TrunkImageInfo"),
         QVariantMap{{QStringLiteral("Level"), QStringLiteral("0")},
                     {QStringLiteral("CurOffset"), QStringLiteral("3,-4")},
                     {QStringLiteral("Shadow"), shadow()},
                     {QStringLiteral("ImgNode"), picture(QStringLiteral("100.png"))}}},
        {QStringLiteral("FontSetting"),
         QVariantMap{{QStringLiteral("Level"), QStringLiteral("1")},
                     {QStringLiteral("Padding"), QStringLiteral("8,10,8,10")},
                     {QStringLiteral("Shadow"), shadow()},
                     {QStringLiteral("Style"), style(QStringLiteral("51,51,51,1.00"))},
                     {QStringLiteral("HotStyle"), style(QStringLiteral("255,255,255,1.00"))},
                     {QStringLiteral("HotBgColor"), QStringLiteral("0,122,255,1.00")},
                     {QStringLiteral("HotBgPadding"), QStringLiteral("2,4,2,4")}}},
        {QStringLiteral("PageUpInfo"), layer("2", {"101.png", "102.png", "103.png", "104.png"})},
        {QStringLiteral("PageDownInfo"), layer("3", {"111.png", "112.png", "113.png", "114.png"})},
        {QStringLiteral("Characterization"),
         QVariantList{layer("4", {"121.png", "122.gif"}), layer("5", {"123.png"}), layer("6", {"chars_def.png"})}}};
    // Growl and humming use different types, 0 and 5 against 2 and 7, so a picture gathered for
    // the wrong kind would get a name that is not expected.
    const QVariantMap notificationInfo{
        {QStringLiteral("GrowlNotif"),
         QVariantList{state(0, "1", QStringLiteral("131.png")), state(5, "1", QStringLiteral("132.png"))}},
        {QStringLiteral("HummingNotif"),
         QVariantList{state(2, "0", QStringLiteral("141.png")), state(7, "0", QStringLiteral("142.png"))}},
        {QStringLiteral("BannerNotif"),
         QVariantMap{{QStringLiteral("TitleAttr"), style(QStringLiteral("0,0,0,1.00"))},
                     {QStringLiteral("ContentAttr"), style(QStringLiteral("80,80,80,1.00"))},
                     {QStringLiteral("TitlePos"), QStringLiteral("10,8")},
                     {QStringLiteral("ContentPos"), QStringLiteral("0,0")},
                     {QStringLiteral("AnimIn"), QStringLiteral("201")},
                     {QStringLiteral("AnimOut"), QStringLiteral("202")},
                     {QStringLiteral("ImgNode"), picture(QStringLiteral("151.png"))}}},
        {QStringLiteral("AuthorSpecifiedNotification"), QStringLiteral("3")}};
    return {{QStringLiteral("SkinInfo"), skinInfo},
            {QStringLiteral("NotificationInfo"), notificationInfo},
            {QStringLiteral("AuthorInfo"), QVariantMap{{QStringLiteral("AuthorName"), QStringLiteral("作者")}}},
            {QStringLiteral("AdditionalInfo"), additionalInfo()}};
}

// These are 26 files, of which 25 are sources in kFullSkinGathered; "999.png" is the one left
// over. "chars_def.png" is missing here although fullSkin() names it, so a save must succeed
// without that file.
const QStringList kFullSkinFiles{"100.png", "100@2x.png", "101.png", "101@2x.png", "102.png", "103.png",
                                 "103@2x.png", "104.png", "111.png", "112.png", "113.png", "114.png",
                                 "121.png", "121@2x.png", "122.gif", "123.png", "123@2x.png", "131.png",
                                 "131@2x.png", "132.png", "141.png", "141@2x.png", "142.png", "151.png",
                                 "151@2x.png", "999.png"};

// Which source each gathered picture of fullSkin() comes from.
const QMap<QString, QString> kFullSkinGathered{
    {"skin.png", "100.png"},        {"skin@2x.png", "100@2x.png"},   {"pageup_0.png", "101.png"},
    {"pageup_0@2x.png", "101@2x.png"}, {"pageup_1.png", "102.png"},  {"pageup_2.png", "103.png"},
    {"pageup_2@2x.png", "103@2x.png"}, {"pageup_3.png", "104.png"},  {"pagedown_0.png", "111.png"},
    {"pagedown_1.png", "112.png"},  {"pagedown_2.png", "113.png"},   {"pagedown_3.png", "114.png"},
    {"chars_0.png", "121.png"},     {"chars_0@2x.png", "121@2x.png"}, {"chars_1.gif", "122.gif"},
    {"chars_2.png", "123.png"},     {"chars_2@2x.png", "123@2x.png"}, {"growl_0.png", "131.png"},
    {"growl_0@2x.png", "131@2x.png"}, {"growl_5.png", "132.png"},    {"humming_2.png", "141.png"},
    {"humming_2@2x.png", "141@2x.png"}, {"humming_7.png", "142.png"}, {"banner.png", "151.png"},
    {"banner@2x.png", "151@2x.png"}};

// The content carries the file's own name, so a gathered file still tells its source after
// renaming: "skin.png" must hold "picture 100.png". It is no image data, and a save takes it all
// the same.
QByteArray pictureBytes(const QString &name)
{
    return "picture " + name.toUtf8();
}

// A work folder whose path has blanks, quotes and Chinese characters, holding the working copy
// "Skin" with the given pictures, and the skin object read from it.
class PackageWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TempRoot::setPathForTesting(m_dir.filePath(QStringLiteral("root")));
        work = m_dir.filePath(QStringLiteral("work 'one' \"two\" 皮肤"));
        skinFolder = work + QStringLiteral("/Skin");
        dest = m_dir.filePath(QStringLiteral("saved 皮肤 'x'.zvsk"));
        // Starts each test with unsaved changes, so that a successful save has a mark to clear and
        // a failed one has a mark to keep.
        ZVUndoStack::sharedInstance()->setNeedSave(true);
    }

    // Both settings point into the temporary folder, which is deleted with the fixture, so they
    // must not carry over to the next test.
    void TearDown() override
    {
        ZVSkinPathHelper::defaultHelper().setPathToSkin(QString());
        TempRoot::setPathForTesting(QString());
    }

    // Puts the files in place and points the path helper at them before the skin object is built.
    // Files from an earlier call stay in the folder, so a test that needs a picture gone has to
    // remove it itself.
    QSharedPointer<ZVSKinEditorSkinObject> load(const QVariantMap &plist, const QStringList &files)
    {
        for (const QString &name : files)
            writeBytes(skinFolder + u'/' + name, pictureBytes(name));
        ZVSkinPathHelper::defaultHelper().setPathToSkin(skinFolder);
        return QSharedPointer<ZVSKinEditorSkinObject>::create(QSharedPointer<ZVSkinData>::create(plist));
    }

    // writeFile() creates this folder in the work folder, next to "Skin".
    QString gathered() const { return work + QStringLiteral("/TMP"); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QString work;
    QString skinFolder;
    QString dest;

private:
    QTemporaryDir m_dir;
};

// Sorted again after the addition, because names() and entryNames() return sorted lists and the
// comparison depends on order.
QStringList withDescription(QStringList names)
{
    names.append(QStringLiteral("skin.plist"));
    names.sort();
    return names;
}

TEST_F(PackageWriterTest, RoundTripKeepsTheSkinAndOnlyThePicturesInUse)
{
    const auto skinObject = load(fullSkin(), kFullSkinFiles);
    ZVError error;
    // The error's message is printed on failure, as the false result alone would not tell which
    // step of the save went wrong.
    ASSERT_TRUE(Utility::writeFile(dest, work, skinObject.data(), &error)) << error.userInfo().value("message").toString().toStdString();
    EXPECT_FALSE(ZVUndoStack::sharedInstance()->needSave());

    // One entry "Skin", itself the archive of the description and the gathered pictures.
    const QByteArray package = readBytes(dest);
    EXPECT_EQ(packagetest::entryNames(package), QStringList{"Skin"});
    // The entry's content is a complete archive of its own, so it can be listed and read in the
    // same way as the package.
    const QByteArray inner = ZipArchive::readEntry(package, QStringLiteral("Skin"));
    // Comparing the whole list also proves what is absent: neither "999.png" nor "chars_def.png"
    // is packed.
    EXPECT_EQ(packagetest::entryNames(inner), withDescription(kFullSkinGathered.keys()));
    for (auto it = kFullSkinGathered.cbegin(); it != kFullSkinGathered.cend(); ++it)
        EXPECT_EQ(ZipArchive::readEntry(inner, it.key()), pictureBytes(it.value())) << it.key().toStdString();
    // The work folder keeps the gathered folder with its archive; the package has moved on.
    QStringList gatheredNames = withDescription(kFullSkinGathered.keys());
    // The inner archive stays among the gathered files under its entry name, without an extension.
    gatheredNames.append(QStringLiteral("Skin"));
    gatheredNames.sort();
    EXPECT_EQ(packagetest::names(gathered()), gatheredNames);

    const QString installed = path(QStringLiteral("installed 皮肤"));
    // The destination folder does not exist yet, so this install also has to create it.
    ASSERT_TRUE(Utility::installSkin(dest, 1, installed, &error));
    EXPECT_EQ(PropertyList::read(installed + QStringLiteral("/active.plist")).toMap(),
              (QVariantMap{{QStringLiteral("active"), QStringLiteral("1")}}));
    // Moved to the installed copy before the second skin object is built, the same order that
    // load() keeps.
    ZVSkinPathHelper::defaultHelper().setPathToSkin(installed + QStringLiteral("/Skin"));
    const auto reloadedData = Utility::initSkinFile(installed + QStringLiteral("/Skin"), &error);
    ASSERT_TRUE(reloadedData);
    const auto reloaded = QSharedPointer<ZVSKinEditorSkinObject>::create(reloadedData);

    // The same skin, except that its pictures now have their canonical names.
    QStringList differences;
    // Only differences in picture names are dropped, for example "100.png" against "skin.png". A
    // difference in any other field stays in the list and fails the test.
    for (const QString &difference : skintest::modelDifferences(skinObject.data(), reloaded.data())) {
        if (!difference.endsWith(QLatin1String("imgName")) && !difference.endsWith(QLatin1String("ImageName")))
            differences.append(difference);
    }
    EXPECT_EQ(differences, QStringList{});
    // The two descriptions need no such filter: skinPlist() must give the same result for the
    // original object, with its imported names, and for the reloaded one.
    EXPECT_EQ(skintest::plistDifferences(Utility::skinPlist(*skinObject), Utility::skinPlist(*reloaded)), QStringList{});
    const auto background = reloadedData->candViewNode()->bgNode()->imgNode();
    EXPECT_EQ(background->seNormalImageName(), QStringLiteral("skin.png"));
    EXPECT_EQ(background->seRetinaImageName(), QStringLiteral("skin@2x.png"));
    const auto chars = reloadedData->candViewNode()->charNodesArr();
    // The second picture of the first layer keeps its own extension, so it is "chars_1.gif" and
    // not a png.
    EXPECT_EQ(chars.at(0)->imageNodes().at(1)->seNormalImageName(), QStringLiteral("chars_1.gif"));
    EXPECT_EQ(chars.at(2)->imageNodes().at(0)->imgName(), QStringLiteral("chars_def.png"));
}

TEST_F(PackageWriterTest, GathersOnlyNamesThatAreRealPictures)
{
    // Page up: a 1-character name whose twin has 4 characters, a 2-character name with its
    // 5-character twin, a 1x picture only, an "@2x" picture only. The background has no picture
    // name, so its files stay behind; no growl state, yet humming and banner are gathered.
    QVariantMap plist = fullSkin();
    // toMap() returns a copy, so each changed inner map has to be inserted into its parent again
    // to take effect.
    QVariantMap skinInfo = plist.value("SkinInfo").toMap();
    // The index still counts the entry that is not gathered: "a" gives no file, yet "ab" after it
    // becomes "pageup_1" and not "pageup_0".
    skinInfo.insert("PageUpInfo", layer("2", {"a", "ab", "1.gif", "x.png"}));
    skinInfo.insert("Characterization", QVariantList{layer("4", {"chars_def.png"})});
    plist.insert("SkinInfo", skinInfo);
    QVariantMap notificationInfo = plist.value("NotificationInfo").toMap();
    notificationInfo.remove("GrowlNotif");
    plist.insert("NotificationInfo", notificationInfo);
    const auto skinObject =
        load(plist, {"100.png", "100@2x.png", "a", "a@2x", "ab", "ab@2x", "1.gif", "x@2x.png", "111.png", "112.png",
                     "113.png", "114.png", "141.png", "142.png", "151.png"});
    // Cleared in the object after loading, so the save has to follow the object's current state
    // and not the description it was built from.
    skinObject->skinData()->candViewNode()->bgNode()->imgNode()->setImgName(QString());

    // The save succeeds although "x.png" itself is absent: its "@2x" twin is there, and one of the
    // two is enough.
    ASSERT_TRUE(Utility::writeFile(dest, work, skinObject.data()));
    EXPECT_EQ(packagetest::names(gathered()),
              (QStringList{"Skin", "banner.png", "humming_2.png", "humming_7.png", "pagedown_0.png", "pagedown_1.png",
                           "pagedown_2.png", "pagedown_3.png", "pageup_1", "pageup_1@2x", "pageup_2.gif",
                           "pageup_3@2x.png", "skin.plist"}));
    // The built-in picture is checked in the written description, since it leaves no file in the
    // folder to look for.
    const QVariantMap written = PropertyList::read(gathered() + QStringLiteral("/skin.plist")).toMap();
    const QVariantList chars = written.value("SkinInfo").toMap().value("Characterization").toList();
    EXPECT_EQ(chars.at(0).toMap().value("Component").toList().at(0).toMap().value("ImgName"),
              QVariant(QStringLiteral("chars_def.png")));
}

TEST_F(PackageWriterTest, OnlyTheExactBuiltInPicturesAreLeftToTheApplication)
{
    // The description keeps "chars_def.png" as it is and renames every other name, "_def"
    // names included, so those must be in the working copy or the save fails.
    for (const char *name : {"mine_def.png", "chars_def.gif"}) {
        // Each round starts from a fresh description. Neither name is in kFullSkinFiles, so this
        // one picture is all that stands in the way of the save.
        QVariantMap plist = fullSkin();
        QVariantMap skinInfo = plist.value("SkinInfo").toMap();
        skinInfo.insert("Characterization", QVariantList{layer("4", {name})});
        plist.insert("SkinInfo", skinInfo);
        const auto skinObject = load(plist, kFullSkinFiles);
        ZVError error;
        EXPECT_FALSE(Utility::writeFile(dest, work, skinObject.data(), &error)) << name;
        EXPECT_EQ(error.code(), skinerrors::kPictureMissing) << name;
        // The error names the picture as the description had it, not by the canonical name it
        // would have received.
        EXPECT_EQ(error.userInfo().value(skinerrors::kPictureKey), QVariant(QString::fromLatin1(name)));
    }
}

TEST_F(PackageWriterTest, EachSaveRebuildsTheGatheredFolder)
{
    const auto skinObject = load(fullSkin(), kFullSkinFiles);
    ASSERT_TRUE(Utility::writeFile(dest, work, skinObject.data()));
    // Stands for a leftover in the gathered folder. The first save also left "banner.png" there,
    // so the second has two files to get rid of.
    writeBytes(gathered() + QStringLiteral("/stray.png"), "stray");
    // Removing the banner takes its picture out of use, although "151.png" and its twin are still
    // in the working copy.
    skinObject->skinData()->setBannerNode(nullptr);
    ASSERT_TRUE(Utility::writeFile(dest, work, skinObject.data()));

    const QStringList names = packagetest::names(gathered());
    EXPECT_FALSE(names.contains("banner.png"));
    EXPECT_FALSE(names.contains("stray.png"));
    // The folder and the package are checked separately, because the inner archive is itself a
    // file in that folder and an old one could survive there.
    EXPECT_FALSE(packagetest::entryNames(ZipArchive::readEntry(readBytes(dest), "Skin")).contains("banner.png"));
}

TEST_F(PackageWriterTest, FailedSaveLeavesTheOldPackageAndTheDocumentModified)
{
    writeBytes(dest, "old package");
    const auto skinObject = load(fullSkin(), kFullSkinFiles);

    // Must run before any other save in this test: the check below relies on the gathered folder
    // not having been created yet.
    EXPECT_FALSE(Utility::writeFile(dest, work, nullptr));
    EXPECT_FALSE(QFile::exists(gathered()));

    // A picture the description names has gone from the working copy.
    QFile::remove(skinFolder + QStringLiteral("/122.gif"));
    ZVError error;
    EXPECT_FALSE(Utility::writeFile(dest, work, skinObject.data(), &error));
    EXPECT_EQ(error.domain(), skinerrors::kSaveDomain);
    EXPECT_EQ(error.code(), skinerrors::kPictureMissing);
    EXPECT_EQ(error.userInfo().value(skinerrors::kPictureKey), QVariant(QStringLiteral("122.gif")));
    EXPECT_EQ(readBytes(dest), "old package");
    // The mark set in SetUp() must still be there, or the changes would count as saved although
    // the old package is unchanged.
    EXPECT_TRUE(ZVUndoStack::sharedInstance()->needSave());

    // The destination's folder refuses new files.
    writeBytes(skinFolder + QStringLiteral("/122.gif"), pictureBytes("122.gif"));
    const QString folder = QFileInfo(dest).absolutePath() + QStringLiteral("/read-only");
    const QString readOnlyDest = folder + QStringLiteral("/skin.zvsk");
    writeBytes(readOnlyDest, "old package");
    // Search permission is kept so that the old package can still be reached; only creating,
    // renaming and deleting entries in the folder is refused.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
        // Limited to this block so that the thread has its former rights again before the
        // permissions are changed back.
        packagetest::WithoutPermissionOverride asUser;
        // Cleared because it still holds the missing picture from the save above, which could hide
        // a call that sets no error.
        error = ZVError();
        EXPECT_FALSE(Utility::writeFile(readOnlyDest, work, skinObject.data(), &error));
    }
    // Write permission has to return before the test ends, or the temporary folder could not be
    // deleted with its content.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(error.domain(), skinerrors::kSaveDomain);
    EXPECT_EQ(error.code(), skinerrors::kWriteFailed);
    // The old package must be the only entry, so a failed save may leave no partly written file
    // beside it.
    EXPECT_EQ(packagetest::names(folder), QStringList{"skin.zvsk"});
    EXPECT_EQ(readBytes(readOnlyDest), "old package");
    EXPECT_TRUE(ZVUndoStack::sharedInstance()->needSave());
}

} // namespace
